/*
 * Remembers the quantity a truss mark had when last recorded, compares it with the quantity now,
 * and has the design files of differing marks written again. vListChangedMarks does the comparison
 * for both bHasChanged and vGetChanged. Neither of them updates the record, so a changed mark is
 * reported again until vRecordTruss or vRecordAll stores its new quantity. The writing itself goes
 * through a function pointer registered from outside.
 */
#include "dialogs/RQuoteTracker.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <cstdlib>

namespace kvquote
{
// Returns a reference, so the setter assigns the same pointer that vWrite calls. It is null until
// a writer is registered, and until then vWrite does nothing.
PFN_WRITE_LINKED_DESIGN_FILES& pfnWriter()
{
    static PFN_WRITE_LINKED_DESIGN_FILES s_pfn = nullptr;
    return s_pfn;
}

void vWrite(CKapDoc* pDoc, CRTruss* pTruss, int n1, int n2, int n3)
{
    if (pDoc != nullptr && pTruss != nullptr && pfnWriter() != nullptr)
        pfnWriter()(pDoc, pTruss, n1, n2, n3);
}
}

void vSetLinkedDesignFileWriter(PFN_WRITE_LINKED_DESIGN_FILES pfn) { kvquote::pfnWriter() = pfn; }

void vGetQuotedTrusses(CKapDoc* pDoc, CObArray& aDesigned)
{
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(pAll->GetAt(i)); pTruss != nullptr && pTruss->bHasDesignFile())
            aDesigned.Add(pTruss);
}

CRQuoteTracker::CRQuoteTracker(CKapDoc* pDoc) : m_pDoc(pDoc) { m_mapQuantities.InitHashTable(10); }

void CRQuoteTracker::vRecordTruss(CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    // The map holds strings only, so the quantity is kept as decimal text and read back with atoi.
    // The comparison must pass the same argument to nGetQuantity, or unchanged marks would differ.
    CString strQuantity;
    strQuantity.Format("%d", pTruss->nGetQuantity(true));
    m_mapQuantities.SetAt(pTruss->m_strMark, strQuantity);
}

void CRQuoteTracker::vRecordAll(const CObArray& aTrusses)
{
    // Goes by mark, not by truss, so the quantity comes from the truss the document lookup finds,
    // the one vListChangedMarks compares with later.
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        vRecordTruss(pFindTrussByName(aMarks[i], *m_pDoc->pGetAllTrussAr(), 0, false));
}

void CRQuoteTracker::vListChangedMarks(const CObArray& aTrusses, CStringArray& aMarks) const
{
    // The list starts with the marks of the trusses given, and unchanged ones are struck off. A
    // mark with no record is never struck off and so counts as new.
    vGetTrussMarks(aTrusses, aMarks);
    POSITION pos = m_mapQuantities.GetStartPosition();
    while (pos != nullptr)
    {
        CString strMark, strQuantity;
        m_mapQuantities.GetNextAssoc(pos, strMark, strQuantity);
        // The index is looked up afresh for each key, since RemoveAt shifts the later marks.
        const int i = iFindString(aMarks, strMark);
        if (i < 0)
            continue;
        CRTruss* pTruss = pFindTrussByName(strMark, *m_pDoc->pGetAllTrussAr(), 0, false);
        if (pTruss == nullptr)
            continue;
        // With "5" recorded, a quantity of 5 strikes the mark off and 6 leaves it listed. A
        // recorded mark whose truss has no design file is struck off too.
        if (!pTruss->bHasDesignFile() || pTruss->nGetQuantity(true) == std::atoi(strQuantity))
            aMarks.RemoveAt(i);
    }
}

bool CRQuoteTracker::bHasChanged(const CObArray& aTrusses) const
{
    CStringArray aMarks;
    vListChangedMarks(aTrusses, aMarks);
    return aMarks.GetSize() > 0;
}

void CRQuoteTracker::vGetChanged(const CObArray& aTrusses, CStringArray& aChanged)
{
    CStringArray aMarks;
    vListChangedMarks(aTrusses, aMarks);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        for (INT_PTR j = 0; j < aTrusses.GetSize(); ++j)
        {
            auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(j));
            if (pTruss != nullptr && pTruss->m_strMark == aMarks[i])
            {
                kvquote::vWrite(m_pDoc, pTruss, 1, 1, 0);
                // The mark gives way to the file name in place. The break must follow, or the next
                // trusses would be compared with the file name.
                aMarks[i] = pTruss->m_strDesignName;
                break;
            }
        }
    aChanged.Append(aMarks);
}

void CRQuoteTracker::vUpdate(const CStringArray& aDesignNames)
{
    // The list names design files (vGetChanged): a truss whose file has
    // another name than its mark is found by its file. The design program
    // has no window to tell here: its files are enough.
    for (INT_PTR i = 0; i < aDesignNames.GetSize(); ++i)
        kvquote::vWrite(m_pDoc, pFindTrussByName(aDesignNames[i], *m_pDoc->pGetAllTrussAr(), 0, true), 1, 0, 0);
}

CString CRQuoteTracker::strMapMark(const CString& strMark, const CStringList& lstOld, const CStringList& lstNew)
{
    POSITION posOld = lstOld.GetHeadPosition();
    POSITION posNew = lstNew.GetHeadPosition();
    // The lists are read in step and the first match wins. With A, B becoming B, C, mark A gives B
    // and is not carried on to C.
    while (posOld != nullptr && posNew != nullptr)
    {
        const CString& strOld = lstOld.GetNext(posOld);
        const CString& strNew = lstNew.GetNext(posNew);
        if (strOld == strMark)
            return strNew;
    }
    return strMark;
}

void CRQuoteTracker::vRenameMarks(const CStringList& lstOld, const CStringList& lstNew)
{
    vRenameKeys(m_mapQuantities, lstOld, lstNew);
}

void CRQuoteTracker::vRenameKeys(CMapStringToString& map, const CStringList& lstOld, const CStringList& lstNew)
{
    // Through a copy, so that marks swapping their names never meet.
    CMapStringToString mapOld;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr)
    {
        CString strMark, strQuantity;
        map.GetNextAssoc(pos, strMark, strQuantity);
        mapOld.SetAt(strMark, strQuantity);
    }
    map.RemoveAll();
    pos = mapOld.GetStartPosition();
    while (pos != nullptr)
    {
        CString strMark, strQuantity;
        mapOld.GetNextAssoc(pos, strMark, strQuantity);
        map.SetAt(strMapMark(strMark, lstOld, lstNew), strQuantity);
    }
}
