#include "bracing/RNewMemberMarks.h"

#include "app/KapDoc.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"

#include <cmath>

namespace kvnewmembermarks
{
double dExtentLength(CRTruss* pTruss)
{
    CGLine extent;
    return pTruss->GetExtentLine(extent).dLength2D();
}
} // namespace kvnewmembermarks

void vAssignMarksToNewTrusses(CKapDoc* pDoc, CRTrussAr& aNew)
{
    using namespace kvnewmembermarks;
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    while (aNew.GetSize() > 0)
    {
        CRTruss* p = aNew.pGetTruss(0);
        if (p == nullptr)
        {
            aNew.RemoveAt(0);
            continue;
        }
        const double dLength = dExtentLength(p);
        CRTrussAr aLike;
        for (INT_PTR i = aNew.GetSize() - 1; i >= 0; --i)
        {
            CRTruss* q = aNew.pGetTruss(i);
            if (q == nullptr || q->m_Type.m_nFamily != p->m_Type.m_nFamily ||
                q->m_Type.m_nVariant != p->m_Type.m_nVariant || std::fabs(dExtentLength(q) - dLength) >= 0.9)
                continue;
            if (p->m_Type.m_nFamily == 4 && std::fabs(q->m_dWidth - p->m_dWidth) > 5.0)
                continue;
            aLike.InsertAt(0, q);
            aNew.RemoveAt(i);
        }
        const CString strMark = pFormats != nullptr ? pFormats->GetNextMark(p->nGetTypeIndex(pDoc)) : CString();
        for (INT_PTR i = 0; i < aLike.GetSize(); ++i)
            aLike.pGetTruss(i)->vSetMark(strMark);
    }
}
