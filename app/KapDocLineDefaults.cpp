// The style that the line commands hand on from one new line to the next.
#include "app/KapDoc.h"
#include "app/RProjectData.h"

short CKapDoc::nGetLineType() { return m_pProjectData->m_lineStyle.nGetLineType(pGetCommon()); }
short CKapDoc::nGetLineThickness() { return m_pProjectData->m_lineStyle.nGetThickness(pGetCommon()); }
bool CKapDoc::bGetLineUseColour() { return m_pProjectData->m_lineStyle.bGetUseColour(pGetCommon()); }
COLORREF CKapDoc::crGetLineColour() { return m_pProjectData->m_lineStyle.crGetColour(pGetCommon()); }
int CKapDoc::nGetLineArrows() { return m_pProjectData->m_nRememberedLineArrows; }
void CKapDoc::vSetLineType(short nType) { m_pProjectData->m_lineStyle.nLineType = (WORD)nType; }
void CKapDoc::vSetLineThickness(short nThickness) { m_pProjectData->m_lineStyle.nThickness = (WORD)nThickness; }
void CKapDoc::vSetLineUseColour(bool bUse) { m_pProjectData->m_lineStyle.bUseColour = bUse ? 1 : 0; }
void CKapDoc::vSetLineColour(COLORREF cr) { m_pProjectData->m_lineStyle.vSetColour(cr); }
void CKapDoc::vSetLineArrows(int nArrows) { m_pProjectData->m_nRememberedLineArrows = nArrows; }
