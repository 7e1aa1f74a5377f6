#include "designlink/TrussCrossings.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "designlink/TrussMeasures.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "designlink/TrussMarks.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// A truss meeting the member only at one of its own ends runs up to it; it
// is not crossed.
constexpr double dEndTol = 1.0;

// The two face lines of a member in plan: side 0 and the far side.
void vGetFaces(CRTruss& member, CGPoint aFace0[2], CGPoint aFace2[2])
{
    for (int e = 0; e < 2; ++e)
    {
        member.GetSidePnt(aFace0[e], -1, e, 0);
        member.GetSidePnt(aFace2[e], -1, e, 2);
    }
}

bool bIsCuttingMember(const CRTruss& truss, bool bEveryMember)
{
    const short f = truss.m_Type.m_nFamily, v = truss.m_Type.m_nVariant;
    return bEveryMember || f == 8 || (f == 5 && v == 18);
}
} // namespace

void vSplitAcrossTrusses(CKapDoc* pDoc, int nFamily, int nVariant, CGPointArray& aPnts)
{
    if (pDoc == nullptr || aPnts.GetSize() != 2)
        return;
    const CGPoint a = aPnts[0], b = aPnts[1];
    const double dLength = a.dDist(b);
    if (dLength <= dEndTol)
        return;
    const double dAngle = dGetAngle(a, b);
    const bool bEvery = nFamily == 5 && nVariant == 18;
    std::vector<std::pair<double, double>> aGaps;
    // The member goes on the current layer and is cut by that storey's
    // members: while storeys are kept apart the floor below's joists under
    // it in plan leave it whole.
    CRTrussAr aStorey;
    pDoc->vGetTrussesOnLayer(nGetActiveFrameLayer(), aStorey);
    CRTrussAr* pTrusses = &aStorey;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        CGPoint x;
        if (pTruss == nullptr || !bIsCuttingMember(*pTruss, bEvery) ||
            !bIntersectSegments(a, b, pTruss->m_Pnt[0], pTruss->m_Pnt[1], x))
            continue;
        CGPoint aFace0[2], aFace2[2];
        vGetFaces(*pTruss, aFace0, aFace2);
        CGPoint x0 = a, x2 = a;
        if (iIntersectDirsPnt(a, dAngle, aFace0[0], dGetAngle(aFace0[0], aFace0[1]), x0) == 0 ||
            iIntersectDirsPnt(a, dAngle, aFace2[0], dGetAngle(aFace2[0], aFace2[1]), x2) == 0)
            continue;
        double s0 = dGetStationAlongDir(a, dAngle, x0), s2 = dGetStationAlongDir(a, dAngle, x2);
        if (s0 > s2)
            std::swap(s0, s2);
        aGaps.emplace_back(std::clamp(s0, 0.0, dLength), std::clamp(s2, 0.0, dLength));
    }
    if (aGaps.empty())
        return;
    std::sort(aGaps.begin(), aGaps.end());
    CGPointArray aPieces;
    double dFrom = 0.0;
    auto vPiece = [&](double s, double t) {
        if (t - s <= dEndTol)
            return;
        CGPoint p = ptPolarPnt(a, s, dAngle), q = ptPolarPnt(a, t, dAngle);
        p.z = a.z + (b.z - a.z) * s / dLength;
        q.z = a.z + (b.z - a.z) * t / dLength;
        aPieces.Add(p);
        aPieces.Add(q);
    };
    for (const auto& gap : aGaps)
    {
        vPiece(dFrom, gap.first);
        dFrom = std::max(dFrom, gap.second);
    }
    vPiece(dFrom, dLength);
    aPnts.RemoveAll();
    aPnts.Append(aPieces);
}

// The level the member bears at is the truss level the design program's
// measures give: its fixed level, else where it rests on its supports.
double dGetJoistLevel(CKapDoc* pDoc, CRTruss* pTruss) { return dGetTrussLevel(pDoc, pTruss); }

bool bRegroupTrussMarks(CKapDoc* pDoc, CRTrussAr& aTrusses)
{
    if (pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return false;
    bool bChanged = false;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr || pTruss->m_strMark.IsEmpty())
            continue;
        CObArray aSameMark;
        vGetTrussesByMark(*pDoc->pGetAllTrussAr(), pTruss->m_strMark, aSameMark);
        bool bClash = false;
        for (INT_PTR k = 0; k < aSameMark.GetSize() && !bClash; ++k)
        {
            auto* pOther = static_cast<CRTruss*>(aSameMark.GetAt(k));
            bClash = pOther != pTruss && (!(pOther->m_Type == pTruss->m_Type) ||
                                          std::fabs(pOther->dGetPlanLength() - pTruss->dGetPlanLength()) > 0.1);
        }
        if (!bClash)
            continue;
        pTruss->vSetMark(pDoc->pGetFormats()->GetNextMark(pTruss->nGetTypeIndex(pDoc)));
        bChanged = true;
    }
    return bChanged;
}
