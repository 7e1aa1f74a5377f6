#include "designlink/MacroTrussMarks.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RTrussMacroBas.h"

#include <map>

#include <algorithm>
#include <vector>

void vDropRemovedTrusses(CKapDoc* pDoc, CRTrussAr& aTrusses)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr* pAll = pDoc->pGetTrussAr();
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
    {
        CObject* pTruss = aTrusses.GetAt(i);
        bool bHeld = false;
        for (INT_PTR k = 0; k < pAll->GetSize() && !bHeld; ++k)
            bHeld = pAll->GetAt(k) == pTruss;
        if (!bHeld)
            aTrusses.RemoveAt(i);
    }
}

bool vAssignMarksFrom(CRTrussAr& aTrusses, const CGPoint& ptFrom)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    if (pFormats == nullptr)
        return false;
    struct Placed
    {
        CRTruss* pTruss;
        double dDist;
    };
    std::vector<Placed> aOrder;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = aTrusses.pGetTruss(i))
        {
            const CGPoint ptMid((pTruss->m_Pnt[0].x + pTruss->m_Pnt[1].x) / 2,
                                (pTruss->m_Pnt[0].y + pTruss->m_Pnt[1].y) / 2);
            aOrder.push_back({pTruss, ptMid.dDist(ptFrom)});
        }
    std::stable_sort(aOrder.begin(), aOrder.end(), [](const Placed& a, const Placed& b) { return a.dDist < b.dDist; });
    // The old marks of the run must not hold back the numbers they used.
    for (const Placed& placed : aOrder)
        placed.pTruss->m_strMark.Empty();
    for (const Placed& placed : aOrder)
        placed.pTruss->vSetMark(pFormats->GetNextMark(placed.pTruss->nGetTypeIndex(pDoc)));
    return true;
}

void vRemarkMacroTrusses(CKapDoc* pDoc, const CObArray& aMacros)
{
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    if (pFormats == nullptr)
        return;
    CRTrussAr aReported;
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        if (auto* pMacro = dynamic_cast<CRTrussMacroBas*>(aMacros.GetAt(i)))
            pMacro->vGetRemarkTrusses(aReported);
    // One new mark per old one, so trusses that shared a mark still do; each
    // is taken before the next is asked for, so no two old marks meet.
    std::map<CString, bool> mapDone;
    for (INT_PTR i = 0; i < aReported.GetSize(); ++i)
    {
        CRTruss* pTruss = aReported.pGetTruss(i);
        if (pTruss == nullptr || mapDone.count(pTruss->m_strMark) != 0)
            continue;
        const CString strOld = pTruss->m_strMark;
        const CString strNew = pFormats->GetNextMark(pTruss->nGetTypeIndex(pDoc));
        mapDone[strOld] = true;
        mapDone[strNew] = true;
        for (INT_PTR k = i; k < aReported.GetSize(); ++k)
            if (CRTruss* pSame = aReported.pGetTruss(k); pSame != nullptr && pSame->m_strMark == strOld)
                pSame->vSetMark(strNew);
    }
}
