/*
 * Keeps a list of truss marks together with a position that points at the current entry. vUpdate
 * rebuilds the list from the truss list view, vRemoveUnused prunes it and vMoveAfterCurrent
 * reorders it. The position refers to a node of the list, so it must be cleared or moved whenever
 * that node is removed.
 */
#include "designlink/RZqpOrder.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"
#include "trussedit/RListForm.h"

void CRZqpOrder::vUpdate(CKapDoc* pDoc)
{
    if (pDoc == nullptr) {
        m_aNames.RemoveAll();
        m_posCurrent = nullptr;
        return;
    }
    CRListForm* pList = nullptr;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr && pList == nullptr;)
        pList = dynamic_cast<CRListForm*>(pDoc->GetNextView(pos));
    if (pList == nullptr)
        return;
    CStringArray aTexts;
    pList->vGetLeafTexts(aTexts);
    // Saved as text because RemoveAll invalidates the position. If the mark is no longer listed,
    // Find returns null and there is no current entry.
    const CString strCurrent = m_posCurrent != nullptr ? m_aNames.GetAt(m_posCurrent) : CString();
    m_aNames.RemoveAll();
    m_posCurrent = nullptr;
    CObArray aAll;
    aAll.Append(*pDoc->pGetAllTrussAr());
    for (INT_PTR i = aTexts.GetSize() - 1; i >= 0; --i) {
        const CRTruss* pTruss = pFindTrussByName(aTexts[i], aAll, 0, false);
        if (pTruss == nullptr || !pTruss->bDesignFileExists(pDoc))
            aTexts.RemoveAt(i);
    }
    for (INT_PTR i = 0; i < aTexts.GetSize(); ++i)
        m_aNames.AddTail(aTexts[i]);
    if (!strCurrent.IsEmpty())
        m_posCurrent = m_aNames.Find(strCurrent);
}

void CRZqpOrder::vRemoveUnused(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CObArray aMain;
    aMain.Append(*pDoc->pGetTrussAr());
    for (POSITION pos = m_aNames.GetHeadPosition(); pos != nullptr;) {
        const POSITION posName = pos;
        const CString strName = m_aNames.GetNext(pos);
        CObArray aOfMark;
        vGetTrussesByMark(aMain, strName, aOfMark);
        if (aOfMark.GetSize() > 0)
            continue;
        if (posName == m_posCurrent) {
            // The entry before becomes current, the last one for the first.
            POSITION posPrev = posName;
            m_aNames.GetPrev(posPrev);
            // If A of A, B, C is current and unused, C becomes current. With a single entry the
            // tail is the entry itself, hence the reset to null before it is removed.
            m_posCurrent = posPrev != nullptr ? posPrev : m_aNames.GetTailPosition();
            if (m_posCurrent == posName)
                m_posCurrent = nullptr;
        }
        m_aNames.RemoveAt(posName);
    }
}

void CRZqpOrder::vMoveAfterCurrent(const CString& strMark, CKapDoc* pDoc)
{
    if (m_aNames.IsEmpty())
        vUpdate(pDoc);
    const POSITION pos = m_aNames.Find(strMark);
    if (pos == nullptr || pos == m_posCurrent)
        return;
    const CString strName = m_aNames.GetAt(pos);
    m_aNames.RemoveAt(pos);
    // From A, B, C, D with A current, opening C gives A, C, B, D with C current. Without a current
    // entry the mark goes to the head.
    m_posCurrent = m_posCurrent != nullptr ? m_aNames.InsertAfter(m_posCurrent, strName) : m_aNames.AddHead(strName);
}
