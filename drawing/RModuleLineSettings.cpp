#include "drawing/RModuleLineSettings.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "runtime/TypeSelect.h"


void CRModuleLineSettings::Serialize(CArchive& ar)
{
    SerializeBool(ar, m_bAutomatic);
    SerializeBool(ar, m_bLettersHorizontal);
    SerializeBool(ar, m_bHorzUpwards);
    SerializeBool(ar, m_bVertLeftToRight);
    // The int fields are 32 bits on disk as in memory.
    if (ar.IsStoring())
        ar << m_nHorzSides << m_nVertSides << m_dTextHeight << m_strFont << m_dHorzAngle << m_nLineType
           << m_nThickness << m_strStartLetters << m_strStartNumber;
    else
        ar >> m_nHorzSides >> m_nVertSides >> m_dTextHeight >> m_strFont >> m_dHorzAngle >> m_nLineType
            >> m_nThickness >> m_strStartLetters >> m_strStartNumber;
}

CRModuleLineSettings* CKapDoc::pGetModuleLineSettings()
{
    if (!m_pModuleLineSettings)
        m_pModuleLineSettings.reset(new CRModuleLineSettings);
    return m_pModuleLineSettings.get();
}

void CKapDoc::CRDrawDefaultsDeleter::operator()(CRModuleLineSettings* p) const
{
    delete p;
}
