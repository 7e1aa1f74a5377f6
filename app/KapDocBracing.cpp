// The document's bracing records.
#include "app/KapDoc.h"
#include "app/RProjectData.h"

CRBraceSettings* CKapDoc::pGetBraceSettings() const { return m_pProjectData->m_pBraceSettings; }

CRBattenData* CKapDoc::pGetBattenData(int nKind) const
{
    return nKind >= 0 && nKind < 4 ? m_pProjectData->m_apBattens[nKind] : nullptr;
}
