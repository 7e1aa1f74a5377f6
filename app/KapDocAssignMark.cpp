// Giving trusses a mark and member type chosen by the user, as the unique
// trussmark command does.
#include "app/KapDoc.h"

#include "designlink/MarkFiles.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

void CKapDoc::vAssignMark(const CObArray& aTrusses, const CString& strMark, int nTypeIndex, int nDesignCase,
                          CObArray& aChanged)
{
    if (strMark.IsEmpty())
        return;
    // A mark already in the project keeps the letter case it has there.
    const CString strStored = strGetStoredMark(strMark, *pGetAllTrussAr());
    CObArray aMoving;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
            pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strStored) != 0)
            aMoving.Add(pTruss);
    // Marks that only these trusses carried lose their last member: their
    // design files may go before the trusses move.
    vAskRemoveMarkFiles(aMoving);
    vCollectIntoMark(this, aTrusses, strStored);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (pTruss == nullptr)
            continue;
        const bool bNewMark = pTruss->m_strMark != strStored;
        const short nOldFamily = pTruss->m_Type.m_nFamily;
        const bool bNewType = nTypeIndex >= 0 && pTruss->nGetTypeIndex(this) != nTypeIndex;
        if (bNewType)
            pTruss->vSetTypeIndex(nTypeIndex);
        pTruss->vSetDesignCase(nDesignCase);
        pTruss->vSetMark(strStored);
        // A member of another family carries other loads: the project's
        // defaults replace what the old kind had.
        if (bNewType && pTruss->m_Type.m_nFamily != nOldFamily)
        {
            pTruss->vApplyDocumentDefaults(this, false);
            pTruss->vEnsureLoadArrays();
        }
        if (bNewMark || bNewType)
            aChanged.Add(pTruss);
    }
}
