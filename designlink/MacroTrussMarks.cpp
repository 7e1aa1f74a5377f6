/*
 * Hands out new marks, either one per truss by distance from a point or one per group of trusses
 * that shared a mark. Both ways work on trusses already placed, and the type's next free mark is
 * asked for only once the order or the grouping is settled.
 */
#include "designlink/MacroTrussMarks.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RTrussMacroBas.h"

#include <algorithm>
#include <vector>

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
            // Distance is taken from the middle of the placement line, so the direction a truss
            // was drawn in does not matter.
            const CGPoint ptMid((pTruss->m_Pnt[0].x + pTruss->m_Pnt[1].x) / 2,
                                (pTruss->m_Pnt[0].y + pTruss->m_Pnt[1].y) / 2);
            aOrder.push_back({pTruss, ptMid.dDist(ptFrom)});
        }
    // Trusses equally far away keep their list order, which makes the numbering repeatable.
    std::stable_sort(aOrder.begin(), aOrder.end(), [](const Placed& a, const Placed& b) { return a.dDist < b.dDist; });
    // The old marks of the run must not hold back the numbers they used.
    for (const Placed& placed : aOrder)
        placed.pTruss->m_strMark.Empty();
    // Each mark is set before the next is requested, so the numbers follow the sorted order.
    for (const Placed& placed : aOrder)
        placed.pTruss->vSetMark(pFormats->GetNextMark(placed.pTruss->nGetTypeIndex(pDoc)));
    return true;
}

void vRenumberLinkedMarks(CKapDoc* pDoc, const CObArray& aGenerators)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr aReported;
    for (INT_PTR i = 0; i < aGenerators.GetSize(); ++i)
        if (auto* pMacro = dynamic_cast<CRTrussMacroBas*>(aGenerators.GetAt(i)))
            pMacro->vGetRemarkTrusses(aReported);
    // One new mark per old one, so trusses that shared a mark still do.
    CStringArray aMarks;
    // The distinct marks are listed before any truss is renumbered, so the loop does not depend on
    // marks it has changed itself.
    vGetTrussMarks(aReported, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aOfMark;
        vGetTrussesByMark(aReported, aMarks[m], aOfMark);
        vGiveGroupNextMark(pDoc, aOfMark);
    }
}
