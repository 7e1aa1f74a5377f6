/*
 * Writes and reads the section-line settings as one flat run of archive fields, with two later
 * groups of fields present only from format 343 and format 561 on.
 */
#include "drawing/RSectionSettings.h"

#include "platform/afx/AfxArchive.h"

namespace
{
constexpr int nFormatLineStyleSs = 343;
constexpr int nFormatSupportSs = 561;
}

void CRSectionSettings::Serialize(CArchive& ar, int nFormatVersion)
{
    if (ar.IsStoring())
    {
        ar << m_dTextHeight << m_strFont << (int32_t)m_nSymbol << m_dSymbolSize << (int32_t)m_bUseUpperLimit
           << (int32_t)m_bUseLowerLimit << m_dUpperLimit << m_dLowerLimit << m_strStartMark;
        if (nFormatVersion >= nFormatLineStyleSs)
            ar << (int32_t)m_nLineType << (int32_t)m_nLineThickness;
        if (nFormatVersion >= nFormatSupportSs)
            ar << (BYTE)(m_bShowSupport ? 1 : 0) << m_dSupportSize;
        return;
    }
    // The int members travel as int32_t, so they are read into n32 first. The order must match the
    // storing branch field by field, since the archive holds no field names.
    int32_t n32 = 0;
    ar >> m_dTextHeight >> m_strFont;
    ar >> n32;
    m_nSymbol = n32;
    ar >> m_dSymbolSize;
    ar >> n32;
    m_bUseUpperLimit = n32;
    ar >> n32;
    m_bUseLowerLimit = n32;
    ar >> m_dUpperLimit >> m_dLowerLimit >> m_strStartMark;
    if (nFormatVersion >= nFormatLineStyleSs)
    {
        ar >> n32;
        m_nLineType = n32;
        ar >> n32;
        m_nLineThickness = n32;
    }
    if (nFormatVersion >= nFormatSupportSs)
    {
        BYTE b = 0;
        ar >> b >> m_dSupportSize;
        m_bShowSupport = b != 0;
    }
}
