/*
 * Keeps a map from truss mark to an array in which production set n stands at position n - 1.
 * Filing puts a truss into its slot if that is free; the first one to arrive keeps it, so the
 * order of the vAdd calls matters. Lookup tries the slot, then another truss of the same mark, and
 * at last searches the document's trusses by mark and design-file name. The map owns the arrays,
 * which vClear deletes.
 */
#include "dialogs/RProductionSetIndex.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "project/DesignCodeTests.h"
#include "truss/Truss.h"

namespace kvprodset
{
// The truss whose design-file name sorts first (or last) among the trusses.
CRTruss* pPickByZqpName(CKapDoc* pDoc, const CObArray& aTrusses, bool bLast)
{
    // The names are sorted and the chosen one is resolved back to its truss through the document.
    // Null when none of the trusses yields a name.
    CStringArray aNames;
    vGetZqpNames(aTrusses, &aNames);
    if (aNames.GetSize() == 0)
        return nullptr;
    vSortStrings(aNames);
    return pFindTrussByZqpPath(aNames[bLast ? aNames.GetSize() - 1 : 0], pDoc);
}
}

CRProductionSetIndex::~CRProductionSetIndex() { vClear(); }

void CRProductionSetIndex::vClear()
{
    POSITION pos = GetStartPosition();
    while (pos != nullptr)
    {
        CString strKey;
        CObject* pArray = nullptr;
        GetNextAssoc(pos, strKey, pArray);
        // RemoveAll drops only the pointers, so the arrays have to be deleted before it.
        delete pArray;
    }
    RemoveAll();
}

void CRProductionSetIndex::vAdd(CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    CObject* pArray = nullptr;
    if (Lookup(pTruss->m_strMark, pArray))
        vPlaceInSet(static_cast<CRTrussAr*>(pArray), pTruss);
    else
        vAddNewMark(pTruss->m_strMark, pTruss);
}

// Only for a mark not yet in the map: SetAt would replace an existing array without deleting it.
void CRProductionSetIndex::vAddNewMark(const CString& strMark, CRTruss* pTruss)
{
    auto* pArray = new CRTrussAr;
    SetAt(strMark, pArray);
    vPlaceInSet(pArray, pTruss);
}

void CRProductionSetIndex::vPlaceInSet(CRTrussAr* pArray, CRTruss* pTruss)
{
    const int nSet = pTruss->m_nProductionSet;
    if (nSet >= 1)
    {
        // Set 3 on an empty array makes three slots and fills position 2; the first two stay free
        // for sets 1 and 2.
        if (pArray->GetSize() < nSet)
            pArray->SetSize(nSet);
        if (pArray->GetAt(nSet - 1) == nullptr)
        {
            pArray->SetAt(nSet - 1, pTruss);
            return;
        }
    }
    else if (pArray->GetSize() == 0)
    {
        // A truss without a set (below 1) is filed only as the first of its mark. It then holds
        // position 0, the slot of set 1, and a later truss of set 1 finds it taken.
        pArray->Add(pTruss);
        return;
    }
    pTruss->m_bInProductionSetIndex = 0;
}

CRTruss* CRProductionSetIndex::pFind(CKapDoc* pDoc, const CString& strMark, short nSet) const
{
    CObject* pObject = nullptr;
    if (Lookup(strMark, pObject))
    {
        const auto* pArray = static_cast<const CRTrussAr*>(pObject);
        if (nSet >= 1)
        {
            // The exact slot comes first, then the first filled one: set 4 in an array of two
            // slots gives the truss at position 0, or at 1 if 0 is empty.
            if (nSet <= pArray->GetSize() && pArray->GetAt(nSet - 1) != nullptr)
                return pArray->pGetTruss(nSet - 1);
            for (INT_PTR i = 0; i < pArray->GetSize(); ++i)
                if (pArray->GetAt(i) != nullptr)
                    return pArray->pGetTruss(i);
        }
        else if (pArray->GetSize() > 0 && pArray->GetAt(0) != nullptr)
            return pArray->pGetTruss(0);
    }
    // Without a document only the index can answer.
    if (pDoc == nullptr)
        return nullptr;
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), strMark, aOfMark);
    if (bIsUKCode(pDoc->eDesignCode))
    {
        // Under UK codes the return-span variant, else a multi-ply one, is
        // the truss that production works from.
        CObArray aReturn, aMultiPly;
        for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
        {
            auto* pTruss = static_cast<CRTruss*>(aOfMark[i]);
            if (pTruss->bHasReturn())
                aReturn.Add(pTruss);
            if (pTruss->m_nPlies > 1)
                aMultiPly.Add(pTruss);
        }
        CStringArray aNames;
        vGetZqpNames(aReturn, &aNames);
        // The UK variants take the last name in sort order, while the general case at the end
        // takes the first. A group without any design-file name is passed over.
        if (aNames.GetSize() > 0)
            return kvprodset::pPickByZqpName(pDoc, aReturn, true);
        // aNames is still empty here, because any name from the first group would have ended the
        // search.
        vGetZqpNames(aMultiPly, &aNames);
        if (aNames.GetSize() > 0)
            return kvprodset::pPickByZqpName(pDoc, aMultiPly, true);
    }
    return kvprodset::pPickByZqpName(pDoc, aOfMark, false);
}
