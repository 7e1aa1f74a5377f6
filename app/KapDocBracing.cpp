// The document's bracing records.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "bracing/RBrace.h"

CRBraceSettings* CKapDoc::pGetBraceSettings() const { return m_pProjectData->m_pBraceSettings; }

CRBattenData* CKapDoc::pGetBattenData(int nKind) const
{
    return nKind >= 0 && nKind < 4 ? m_pProjectData->m_apBattens[nKind] : nullptr;
}

void CKapDoc::vUpdateBraces()
{
    // A copy: an update may take a brace out of the array.
    CObArray aBraces;
    aBraces.Append(m_aBraces);
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(aBraces.GetAt(i)))
            pBrace->vUpdateFromTrusses(this);
}
