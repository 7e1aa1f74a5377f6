#include "app/RChangedTrussLists.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"

namespace kvchangedtrusses
{
constexpr short nFamilyLooseTimber = 5;
}

void CRChangedTrussLists::vClearTrussLists()
{
    for (CRTrussAr* pList : {static_cast<CRTrussAr*>(this), &m_aCarried, &m_aLoose})
    {
        pList->RemoveAll();
        pList->m_aNames.RemoveAll();
    }
}

void CRChangedTrussLists::vAddUnique(CRTrussAr& aList, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (aList.GetAt(i) == pTruss)
            return;
    aList.Add(pTruss);
}

void CRChangedTrussLists::vAddReturnTruss(CKapDoc*, CRTruss* pTruss)
{
    if (pTruss == nullptr || pTruss->m_Type.m_nFamily == kvchangedtrusses::nFamilyLooseTimber || !pTruss->bHasReturn())
        return;
    vAddUnique(*this, pTruss);
}

void CRChangedTrussLists::vCollectCarried(CKapDoc* pDoc, CRTruss* pTruss, CRTrussAr& aCarried, CRTrussAr& aLoose)
{
    CObArray aOut, aLooseOut;
    pTruss->vGetCarriedTrusses(pDoc->pGetTrussAr(), &aOut, &aLooseOut);
    for (INT_PTR i = 0; i < aOut.GetSize(); ++i)
        vAddUnique(aCarried, static_cast<CRTruss*>(aOut[i]));
    for (INT_PTR i = 0; i < aLooseOut.GetSize(); ++i)
        vAddUnique(aLoose, static_cast<CRTruss*>(aLooseOut[i]));
}

void CRChangedTrussLists::vCollectLoadedTrusses(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CRTruss* pTruss = pGetTruss(i))
            vCollectCarried(pDoc, pTruss, m_aCarried, m_aLoose);
}

void CRChangedTrussLists::vFlagLoadChanges(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CRTruss* pTruss = pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        CRTrussAr aCarried, aLoose;
        vCollectCarried(pDoc, pTruss, aCarried, aLoose);
        if (aLoose.GetSize() > 0 && !pTruss->bLoadTransferMatches(pDoc))
            pTruss->m_nLoadChanged = 1;
    }
}

void CRChangedTrussLists::vGetLoadedByMark(const CString& strMark, CObArray& aResult) const
{
    vGetTrussesByMark(m_aCarried, strMark, aResult);
}

void CRChangedTrussLists::vGetLoadedMarks(CStringArray& aMarks) const { vGetTrussMarks(m_aCarried, aMarks); }

void CRChangedTrussLists::vTrace(CKapDoc* pDoc, CStringArray& aLines) const
{
    const CRTrussAr* pOrdinary = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (const CRTrussAr* pList : {static_cast<const CRTrussAr*>(this), &m_aLoose})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        {
            const CRTruss* pTruss = pList->pGetTruss(i);
            if (pTruss == nullptr)
                continue;
            int nIndex = -1;
            for (INT_PTR j = 0; pOrdinary != nullptr && j < pOrdinary->GetSize(); ++j)
                if (pOrdinary->GetAt(j) == pTruss)
                    nIndex = int(j);
            CString strLine;
            strLine.Format("\t%s, #%d", (LPCTSTR)pTruss->m_strMark, nIndex);
            aLines.Add(strLine);
        }
}
