/*
 * Sorts freshly framed members into groups of like ones and gives each group one mark from the
 * document's formats. The input array doubles as the work list: a group is taken out of it before
 * the next one is formed.
 */
#include "bracing/RNewMemberMarks.h"

#include "app/KapDoc.h"
#include "construction/SameTypeTrusses.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"

#include <cmath>

namespace kvnewmembermarks
{
constexpr double dWidthTolerance = 5.0;
constexpr short nBracingFamily = 4;
} // namespace kvnewmembermarks

void vKeepSameWidth(CRTruss* pMember, CRTrussAr& aMembers)
{
    // Runs backwards so that a removal shifts only entries already checked.
    for (INT_PTR i = aMembers.GetSize() - 1; i >= 0; --i)
    {
        CRTruss* q = aMembers.pGetTruss(i);
        if (q != nullptr &&
            std::fabs(q->m_dLadderSpacing - pMember->m_dLadderSpacing) > kvnewmembermarks::dWidthTolerance)
            aMembers.RemoveAt(i);
    }
}

void vAssignMarksToNewTrusses(CKapDoc* pDoc, CRTrussAr& aNew)
{
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    while (aNew.GetSize() > 0)
    {
        CRTruss* p = aNew.pGetTruss(0);
        if (p == nullptr)
        {
            aNew.RemoveAt(0);
            continue;
        }
        CRTrussAr aLike;
        vCollectSameTypeAndLength(p, aNew, aLike);
        if (p->m_Type.m_nFamily == kvnewmembermarks::nBracingFamily)
            vKeepSameWidth(p, aLike);
        // Matches by pointer and removes the whole group, since the outer loop ends only when the
        // array is empty.
        for (INT_PTR i = 0; i < aLike.GetSize(); ++i)
            for (INT_PTR k = aNew.GetSize() - 1; k >= 0; --k)
                if (aNew.GetAt(k) == aLike.GetAt(i))
                    aNew.RemoveAt(k);
        // Without a document the group gets an empty mark.
        const CString strMark = pFormats != nullptr ? pFormats->GetNextMark(p->nGetTypeIndex(pDoc)) : CString();
        for (INT_PTR i = 0; i < aLike.GetSize(); ++i)
            aLike.pGetTruss(i)->vSetMark(strMark);
    }
}
