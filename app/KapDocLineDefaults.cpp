// The style that the line commands hand on from one new line to the next.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "project/RCommon.h"

namespace kvlinedefaults
{
constexpr WORD nNotRemembered = 0xFFFF;
constexpr int nCommonLineType = 21;
constexpr int nCommonThickness = 22;
constexpr int nCommonUseColour = 31;
constexpr int nCommonColour = 152;
} // namespace kvlinedefaults

short CKapDoc::nGetLineType()
{
    const WORD n = m_pProjectData->m_nRememberedLineType;
    return n != kvlinedefaults::nNotRemembered ? (short)n : pGetCommon()->nGetInt(kvlinedefaults::nCommonLineType);
}

short CKapDoc::nGetLineThickness()
{
    const WORD n = m_pProjectData->m_nRememberedLineThickness;
    return n != kvlinedefaults::nNotRemembered ? (short)n : pGetCommon()->nGetInt(kvlinedefaults::nCommonThickness);
}

bool CKapDoc::bGetLineUseColour()
{
    if (m_pProjectData->m_bLineColourRemembered)
        return m_pProjectData->m_bRememberedLineUseColour != 0;
    return pGetCommon()->bGetFlag(kvlinedefaults::nCommonUseColour) != 0;
}

COLORREF CKapDoc::crGetLineColour()
{
    if (m_pProjectData->m_bLineColourRemembered)
        return m_pProjectData->m_crRememberedLineColour;
    return (COLORREF)pGetCommon()->lGetRoundedReal(kvlinedefaults::nCommonColour);
}

int CKapDoc::nGetLineArrows() { return m_pProjectData->m_nRememberedLineArrows; }
void CKapDoc::vSetLineType(short nType) { m_pProjectData->m_nRememberedLineType = (WORD)nType; }
void CKapDoc::vSetLineThickness(short nThickness) { m_pProjectData->m_nRememberedLineThickness = (WORD)nThickness; }
void CKapDoc::vSetLineUseColour(bool bUse) { m_pProjectData->m_bRememberedLineUseColour = bUse ? 1 : 0; }

void CKapDoc::vSetLineColour(COLORREF cr)
{
    m_pProjectData->m_crRememberedLineColour = cr;
    m_pProjectData->m_bLineColourRemembered = 1;
}

void CKapDoc::vSetLineArrows(int nArrows) { m_pProjectData->m_nRememberedLineArrows = nArrows; }
