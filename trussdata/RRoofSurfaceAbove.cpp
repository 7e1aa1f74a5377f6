// Which roof surface lies on a member, the roof height over each of its
// ends, and a plank lying across it.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMarks.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "trussdata/RDesignValues.h"

#include <cmath>
#include <vector>

namespace
{
// Finds what lies over a member by plan geometry: the roof height at each end, the roof surface it
// belongs to, and a plank crossing it. pGetRoofSurface takes the heights at both ends, tests the
// point midway between them, and turns to pGetValleySurface when a valley member matches nothing
// there. These searches walk the surfaces in array order through one helper, which does nothing
// for a null document. pGetCrossingPlank stands apart: it walks the trusses and may reuse a list
// kept per thread.
template <typename F>
void vForEachRoofSurface(CKapDoc* pDoc, F f)
{
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        for (int k = 0; pPlane != nullptr && k < pPlane->nGetSurfaceCount(); ++k)
            if (CRRoofSurface* pSurface = pPlane->pGetSurface(k))
                f(pPlane, pSurface);
    }
}

double dSurfaceHeight(const CRRoofSurface* pSurface, const CGPoint& pt)
{
    CGPoint p = pt;
    pSurface->GetSurfacePnt(p);
    return p.z;
}
} // namespace

// Direction does not matter, so differences of 0, 180 and 360 degrees all count, each within
// 0.005. Angles 359.998 and 0.001 differ by 359.997, which is 0.003 from 360, and so are parallel.
bool bParallelPlanAngles(double dAngle, double dOther)
{
    const double d = std::fabs(dAngle - dOther);
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

// Looks for the height in three steps, each tried only when the one before found nothing: surfaces
// holding the middle of the end, surfaces touched across the member's width, then whole planes.
// dHeight stays 0 when all three fail, so a caller cannot tell that from a real height of 0.
void CRTruss::vGetRoofHeightAtEnd(CKapDoc* pDoc, int nEnd, CGPoint& ptResult, double& dHeight)
{
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    dHeight = 0.0;
    CGPoint aOutline[6];
    int nCount = 0;
    vGetPlanOutline(aOutline, &nCount);
    const double dAngle = dGetAngle();
    int nBest = 0;
    double dBest = 0.0;
    for (int i = 0; i < nCount; ++i)
    {
        // Turning the corner back by the member's angle makes x the distance along the member, so
        // an end's outermost corner has the largest or smallest x.
        const double x = ptRotatedAbout(m_Pnt[0], aOutline[i], -dAngle).x;
        if (i == 0 || (nEnd == 1 ? x > dBest : x < dBest))
        {
            nBest = i;
            dBest = x;
        }
    }
    const CGPoint ptEnd = nCount > 0 ? aOutline[nBest] : m_Pnt[nEnd == 1 ? 1 : 0];

    CGPoint ptSide0, ptSide2, ptCross0, ptCross2;
    GetSidePnt(ptSide0, -1, 0, 0);
    GetSidePnt(ptSide2, -1, 0, 2);
    // A skewed end has its outermost corner on one side; squaring across from it to both long
    // sides and halving gives a point at mid-width. A failed intersection falls back to the
    // corner.
    if (iIntersectDirsPnt(ptEnd, dAngle + 90.0, ptSide0, dAngle, ptCross0) == 0)
        ptCross0 = ptEnd;
    if (iIntersectDirsPnt(ptEnd, dAngle + 90.0, ptSide2, dAngle, ptCross2) == 0)
        ptCross2 = ptEnd;
    ptResult = CGPoint((ptCross0.x + ptCross2.x) / 2.0, (ptCross0.y + ptCross2.y) / 2.0, ptEnd.z);

    bool bOnSurface = false;
    vForEachRoofSurface(pDoc, [&](CRRoofPlane*, CRRoofSurface* pSurface) {
        if (!pSurface->bIsInside(ptResult))
            return;
        const double z = dSurfaceHeight(pSurface, ptResult);
        // The flag, not the initial 0, marks the first hit, so a surface below height 0 is still
        // taken; after that the highest wins.
        if (!bOnSurface || z > dHeight)
            dHeight = z;
        bOnSurface = true;
    });
    if (bOnSurface)
        return;

    bool bCrossed = false;
    vForEachRoofSurface(pDoc, [&](CRRoofPlane*, CRRoofSurface* pSurface) {
        CGPointArray aPairs;
        if (!pSurface->bGetSegmentsInside(ptCross0, ptCross2, aPairs))
            return;
        for (INT_PTR i = 0; i < aPairs.GetSize(); ++i)
        {
            const double z = dSurfaceHeight(pSurface, aPairs[i]);
            if (!bCrossed || z > dHeight)
                dHeight = z;
            bCrossed = true;
        }
    });
    if (bCrossed)
        return;
    // Here the first plane that answers wins, not the highest, and it is asked at the corner, not
    // at mid-width.
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
    {
        double z = 0.0;
        if (pPlanes->pGetPlane(i) != nullptr && pPlanes->pGetPlane(i)->bGetHeightAt(ptEnd, z))
        {
            dHeight = z;
            return;
        }
    }
}

CRRoofSurface* CRTruss::pGetRoofSurface(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    const bool bValley = m_Type.m_nFamily == 0 && m_Type.m_nVariant == 4;
    CGPoint ptEnd1, ptEnd0;
    double dHeight1 = 0.0, dHeight0 = 0.0;
    vGetRoofHeightAtEnd(pDoc, 1, ptEnd1, dHeight1);
    vGetRoofHeightAtEnd(pDoc, 0, ptEnd0, dHeight0);
    // Only the start's flag is read. When it is set, the lower end is the target: roof heights of
    // 2400 and 3100 give 2400, and a surface at 2500 over the middle beats one at 5000.
    const double dReference = m_bEndFollowsLine[0] != 0 ? std::min(dHeight0, dHeight1) : m_dEndHeight[0];
    const CGPoint ptTest((ptEnd0.x + ptEnd1.x) / 2.0, (ptEnd0.y + ptEnd1.y) / 2.0, 0.0);
    const double dAngle = dGetAngle();

    CRRoofSurface* pBest = nullptr;
    double dBest = 0.0;
    vForEachRoofSurface(pDoc, [&](CRRoofPlane*, CRRoofSurface* pSurface) {
        if (bValley && pSurface->nGetSurfaceKind() == 1)
            return;
        if (!bParallelPlanAngles(pSurface->GetBaseLine().dGetAngle(), dAngle) || !pSurface->bIsInside(ptTest))
            return;
        const double d = std::fabs(dSurfaceHeight(pSurface, ptTest) - dReference);
        if (pBest == nullptr || d < dBest)
        {
            pBest = pSurface;
            dBest = d;
        }
    });
    if (pBest == nullptr && bValley)
        pBest = pGetValleySurface(pDoc, this);
    return pBest;
}

// Serves members with an end on a sloping surface line: among the kind 0 surfaces having that line
// as an edge, it takes the one whose base runs most nearly along the member. End 1 is tried only
// when end 0 yields none.
CRRoofSurface* pGetValleySurface(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    CObArray aSurfaces;
    vForEachRoofSurface(pDoc, [&](CRRoofPlane*, CRRoofSurface* pSurface) {
        if (pSurface->nGetSurfaceKind() == 0)
            aSurfaces.Add(pSurface);
    });
    const double dAngle = pTruss->dGetAngle();
    for (short nEnd = 0; nEnd < 2; ++nEnd)
    {
        auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(pTruss->m_pEndObject[nEnd]);
        if (pTruss->m_nEndCode[nEnd] < 100 || pLine == nullptr)
            continue;
        CGPoint pt1, pt2;
        pLine->vGetPnts(pt1, pt2);
        if (std::fabs(pt1.z - pt2.z) < 1.0)
            continue;
        CRRoofSurface* pBest = nullptr;
        double dBest = 0.0;
        for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        {
            auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces[i]);
            const CGPointArray& aPoly = pSurface->pGetPolygon();
            const INT_PTR n = aPoly.GetSize();
            bool bShares = false;
            // The line's points must be neighbouring corners, in either direction. Adding n keeps
            // the index from going negative: with n 4 and k 0 the neighbours are 3 and 1.
            for (INT_PTR k = 0; k < n && !bShares; ++k)
                bShares = aPoly[k].bNear2D(pt1) &&
                          (aPoly[(k + n - 1) % n].bNear2D(pt2) || aPoly[(k + 1) % n].bNear2D(pt2));
            if (!bShares)
                continue;
            CGPoint b1, b2;
            pSurface->vGetBase1Pnt(b1);
            pSurface->bGetBase2Pnt(b2);
            // Folds the difference into 0 to 90, since either direction along a line will do: 350
            // against 10 gives 340, then 160, then 20.
            double d = std::fmod(std::fabs(CGLine(b1, b2).dGetAngle() - dAngle), 180.0);
            if (d > 90.0)
                d = 180.0 - d;
            if (pBest == nullptr || d < dBest)
            {
                pBest = pSurface;
                dBest = d;
            }
        }
        if (pBest != nullptr)
            return pBest;
    }
    return nullptr;
}

namespace kvplanks
{
// The planks of an array in its order: writing a house's design files asks
// each truss for a plank crossing it, and a scan of every truss per file
// made the write grow with the square of the house. Kept for a
// CRDesignWriteBurst, in which no truss changes its kind.
struct SPlanks
{
    CRBurstArrayView view;
    std::vector<CRTruss*> aPlanks;
};
thread_local SPlanks g_planks;

// Small arrays are scanned: the list would cost what the scan does, and
// so does the first ask of a burst, which may be its only one.
constexpr INT_PTR nListFrom = 48;
constexpr int nListAtAsk = 2;
} // namespace kvplanks

CRTruss* CRTruss::pGetCrossingPlank(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return nullptr;
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    kvplanks::SPlanks& planks = kvplanks::g_planks;
    if (const int nAsk = aTrusses.GetSize() >= kvplanks::nListFrom ? planks.view.nAsk(aTrusses) : 0;
        nAsk >= kvplanks::nListAtAsk)
    {
        // Filled on the second ask only and reused from the third on, so it relies on nAsk
        // starting over when the array changes. Array order is kept, so the list gives the same
        // first match as the scan below.
        if (nAsk == kvplanks::nListAtAsk)
        {
            planks.aPlanks.clear();
            for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
                if (CRTruss* pOther = aTrusses.pGetTruss(i); pOther != nullptr && pOther->m_Type.m_nFamily == 3)
                    planks.aPlanks.push_back(pOther);
        }
        CGPoint pt;
        for (CRTruss* pOther : planks.aPlanks)
            if (pOther != this && pDoc->bOnOneStorey(this, pOther) &&
                bIntersectSegments(m_Pnt[0], m_Pnt[1], pOther->m_Pnt[0], pOther->m_Pnt[1], pt))
                return pOther;
        return nullptr;
    }
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        CGPoint pt;
        // A plank lies on a member of its own storey: the floor below's
        // plank crossing it in plan does not while storeys are kept apart.
        if (pOther != nullptr && pOther != this && pOther->m_Type.m_nFamily == 3 && pDoc->bOnOneStorey(this, pOther) &&
            bIntersectSegments(m_Pnt[0], m_Pnt[1], pOther->m_Pnt[0], pOther->m_Pnt[1], pt))
            return pOther;
    }
    return nullptr;
}
