// Truss ends cut against what they run into: the point of the cut is
// searched against a given member, against the wall under the eaves of the
// roof surface the end lies in, or against a truss with a return span; the
// stored cuts follow the truss on every update.
#include "loads/RTrussEndCuts.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "loads/RTrussAuxData.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceGeom.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/CollectSurfaces.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cfloat>
#include <cmath>
#include <unordered_set>

namespace kvendcuts
{
constexpr double dParallelTol = 0.005;
// Project settings: walls and trusses of every layer take part (164), roof
// surfaces of every layer do (161).
constexpr int nCommonAllLayers = 164;
constexpr int nCommonAllSurfaceLayers = 161;
// The axis crossing must lie this near the found cut point.
constexpr double dCutReach = 300.0;
// Equals a slope of about 0.57 degrees; at or below it the height term of the cut offset is left
// out.
constexpr double dFlatSine = 0.01;

// 0 for a line shorter than the coordinate tolerance in both directions.
double dLineDir(const CGPoint& a, const CGPoint& b)
{
    if (std::fabs(b.x - a.x) < 0.0001 && std::fabs(b.y - a.y) < 0.0001)
        return 0.0;
    return dGetAngle(a, b);
}

// True only for kind 1. The x and y of ptOut are overwritten even when the result is false, while
// its z is kept, so a caller sets the wanted level beforehand.
bool bSegmentsCross(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, CGPoint& ptOut,
                    int& nKind)
{
    double x = 0.0, y = 0.0;
    nKind = iIntersectSegments(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, x, y);
    ptOut = CGPoint(x, y, ptOut.z);
    return nKind == 1;
}

// Left of the directed line through the point.
bool bLeftOf(const CGPoint& ptOn, double dDirection, const CGPoint& p)
{
    // The sign of the cross product decides: for direction 0 through (0, 0), the point (3, 5)
    // gives 5 and is left, (3, -5) gives -5 and is not. A point exactly on the line gives 0 and
    // does not count as left.
    return dCosDeg(dDirection) * (p.y - ptOn.y) - dSinDeg(dDirection) * (p.x - ptOn.x) > 0.0;
}
} // namespace kvendcuts

CGPoint FarthestPolygonPntFromLine(const CGPointArray& aPolygon, const CGLine& line)
{
    CGPoint ptFarthest;
    // Starting below zero lets a vertex that lies on the line itself be taken. Of equally far
    // vertices the first one stays, and an empty polygon gives a default point.
    double dFarthest = -1.0;
    for (INT_PTR i = 0; i < aPolygon.GetSize(); ++i)
    {
        const double d = dDistPntLine(line.m_ptStart, line.m_ptEnd, aPolygon[i]);
        if (d > dFarthest)
        {
            dFarthest = d;
            ptFarthest = aPolygon[i];
        }
    }
    return ptFarthest;
}

// Works in two passes over the surfaces left after filtering: the first one that contains the
// point wins, and only if none does are the eaves tried. Null means that neither pass found one.
CRRoofSurface* pFindRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p, double dDirection, int nLayer)
{
    using namespace kvendcuts;
    if (pDoc == nullptr)
        return nullptr;
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    const bool bAllLayers = pDoc->nGetCommonInt(nCommonAllSurfaceLayers) != 0;
    // Runs from last to first because entries are removed on the way. Afterwards every entry is a
    // CRRoofSurface, which the static casts below rely on.
    for (INT_PTR i = aSurfaces.GetSize() - 1; i >= 0; --i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]);
        if (pSurface == nullptr)
        {
            aSurfaces.RemoveAt(i);
            continue;
        }
        const CGLine base = pSurface->GetBaseLine();
        const double g = dLineDir(base.m_ptStart, base.m_ptEnd);
        // A surface whose base line runs along the given direction is dropped, as is one on
        // another layer unless the project setting admits all layers.
        if (kvsurfgeom::bParallelDirs(g, dDirection, dParallelTol) || (!bAllLayers && pSurface->nGetLayer() != nLayer))
            aSurfaces.RemoveAt(i);
    }
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces[i]); pSurface->bIsInside(p))
            return pSurface;
    // Just outside at the eaves: the surface whose base line the point lies
    // on, nearest the middle of that line.
    CRRoofSurface* pBest = nullptr;
    double dBest = DBL_MAX;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces[i]);
        const CGLine base = pSurface->GetBaseLine();
        const double g = dLineDir(base.m_ptStart, base.m_ptEnd);
        const CGPoint ptFar = FarthestPolygonPntFromLine(pSurface->pGetPolygon(), base);
        // The farthest vertex marks the side on which the surface lies. With a base line from (0,
        // 0) to (10000, 0) and that vertex at y = 4000, a point at y = -0.5 passes, while one at y
        // = -2 is too far from the base line. A surface lying well to the right of its base line
        // is passed over here.
        if (bLeftOf(ptFar, g, p) || dDistPntLine(base.m_ptStart, base.m_ptEnd, p) >= 1.0)
            continue;
        CGPoint ptFoot;
        if (!bGetFootPntOnSegment(base.m_ptStart, base.m_ptEnd, p, ptFoot))
            continue;
        const double dValue = std::min(ptFoot.dDist(base.m_ptStart), ptFoot.dDist(base.m_ptEnd));
        if (dValue < dBest)
        {
            dBest = dValue;
            pBest = pSurface;
        }
    }
    return pBest;
}

// Reduces the given list in place, so callers pass a copy and not the document's own array. With a
// null document or truss the list stays unfiltered.
void vKeepWallsOnLayer(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aWalls)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    // The document's own storey rule, so that the end cut sees the walls
    // every other storey query of the truss sees, whatever non-zero value a
    // stored project gives the setting.
    CObArray aStorey;
    pDoc->vGetWallsForTruss(pTruss, aStorey);
    // Walls are matched by address; the set saves walking the storey list once for every wall.
    std::unordered_set<const CObject*> storey;
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
        storey.insert(aStorey.GetAt(i));
    for (INT_PTR i = aWalls.GetSize() - 1; i >= 0; --i)
        if (storey.count(aWalls[i]) == 0)
            aWalls.RemoveAt(i);
}

// Both ends use the same line between the side points r and s; e only chooses the end from which
// distances are measured. ptResult is written only when a crossing is found.
bool bNearestWallCrossing(const CObArray& aWalls, CRTruss* pTruss, short e, CGPoint& ptResult)
{
    CGPoint r, s;
    pTruss->GetSidePnt(r, -1, 0, 1);
    pTruss->GetSidePnt(s, -1, 1, 1);
    const CGPoint& ptStart = e == 0 ? r : s;
    const double dTruss = pTruss->dGetAngle();
    bool bFound = false;
    double dNearest = DBL_MAX;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls[i]);
        if (pWall == nullptr ||
            kvsurfgeom::bParallelDirs(dGetAngle(pWall->PntStart, pWall->PntEnd), dTruss, kvendcuts::dParallelTol))
            continue;
        CGPointArray aCrossings;
        pWall->nIntersect(r, s, aCrossings, false, false);
        for (INT_PTR k = 0; k < aCrossings.GetSize(); ++k)
        {
            const double d = aCrossings[k].dDist(ptStart);
            if (d < dNearest)
            {
                dNearest = d;
                ptResult = aCrossings[k];
                bFound = true;
            }
        }
    }
    return bFound;
}

CRTruss* CRTruss::pFindTrussAtEnd(CKapDoc* pDoc, short e) const
{
    if (e < 0 || e > 1)
        return nullptr;
    // An end code of 100 or more bypasses the linked object, and a linked object that is not a
    // truss falls through to the cut partner.
    if (m_nEndCode[e] < 100)
        if (auto* pLinked = dynamic_cast<CRTruss*>(m_pEndObject[e]))
            return pLinked;
    // An end cut on site against a crossing truss meets that truss.
    CRTruss* pCut = m_pAux != nullptr ? m_pAux->m_pCutPartner[e] : nullptr;
    // The partner counts only while the document still lists it. The search needs just its
    // address, and without a document it is not returned.
    if (pCut != nullptr && pDoc != nullptr && iFindInArray(*pDoc->pGetAllTrussAr(), pCut) >= 0)
        return pCut;
    return nullptr;
}

// Under a sloping surface the cut comes from the member, the nearest wall or the truss at the end,
// in that order. With a flat surface or none, pMember is ignored and a truss with a return span is
// searched. The z of ptResult is set even if the search then fails.
bool CRTruss::bFindEndCutPoint(CKapDoc* pDoc, short e, CGPoint& ptResult, CRTruss* pMember)
{
    using namespace kvendcuts;
    if (pDoc == nullptr || e < 0 || e > 1)
        return false;
    CGPoint p;
    GetSidePnt(p, -1, e, 1);
    const double d = dGetAngle();
    ptResult.z = m_Pnt[e].z;
    CRRoofSurface* pSurface = pFindRoofSurfaceAt(pDoc, p, d, nGetLayer());
    int nKind = 0;
    if (pSurface != nullptr && !pSurface->bIsFlat())
    {
        if (pMember == nullptr)
            pMember = pFindTrussAtEnd(pDoc, e);
        if (bGetEndOption(e) && pMember != nullptr)
            return bSegmentsCross(m_Pnt[0], m_Pnt[1], pMember->m_Pnt[0], pMember->m_Pnt[1], ptResult, nKind);
        pSurface->GetSurfacePnt(p);
        CObArray aWalls;
        aWalls.Append(*pDoc->pGetWallAr());
        vKeepWallsOnLayer(pDoc, this, aWalls);
        CGPoint q;
        if (!bNearestWallCrossing(aWalls, this, e, q))
        {
            CRTruss* pMet = pFindTrussAtEnd(pDoc, e);
            if (pMet == nullptr)
                return false;
            bSegmentsCross(m_Pnt[0], m_Pnt[1], pMet->m_Pnt[0], pMet->m_Pnt[1], ptResult, nKind);
            return true;
        }
        const double h = !bHasDesignFile() ? m_Dimensions.nGetDim(0) : m_Dimensions.nGetMaxValue(e == 0 ? 1 : 2);
        const double a = pSurface->m_dPlaneAngle;
        const double dSin = dSinDeg(a), dTan = std::tan(a * M_PI / 180.0);
        if (dTan == 0.0)
            return false;
        double c = (q.z - p.z) / dTan;
        // The offset is the plan run in which the slope covers the height difference, plus the
        // width a depth h takes up horizontally. At 30 degrees, a difference of 300 and h = 100
        // give 519.6 + 200 = 719.6.
        if (std::fabs(dSin) > dFlatSine)
            c += h / dSin;
        // A cut outside the end's own half is refused: a truss 8000 long in plan accepts offsets
        // from 0 to 4000.
        if (c < 0.0 || c > dGetPlanLength() / 2.0)
            return false;
        // The direction points from this end into the truss, so c is measured inwards at both
        // ends. The point r lies on the side line, and the perpendicular through it carries the
        // cut onto the axis.
        const double b = ::dGetAngle(m_Pnt[e], m_Pnt[1 - e]);
        const CGPoint r = ptPolarPnt(p, c, b);
        CGPoint ptCut;
        if (iIntersectDirsPnt(r, b + 90.0, m_Pnt[0], b, ptCut) == 0)
            return false;
        ptResult = CGPoint(ptCut.x, ptCut.y, m_Pnt[e].z);
        return true;
    }
    // A flat roof or none: the truss with a return span the end meets first.
    const bool bAllLayers = pDoc->nGetCommonInt(nCommonAllLayers) != 0;
    const CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    CRTruss* pReturn = nullptr;
    double dNearest = DBL_MAX;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        if (pOther == nullptr || pOther == this || !pOther->bHasReturn() ||
            (!bAllLayers && pOther->nGetLayer() != nGetLayer()))
            continue;
        CGPoint x;
        if (!bSegmentsCross(m_Pnt[0], m_Pnt[1], pOther->m_Pnt[0], pOther->m_Pnt[1], x, nKind))
            continue;
        if (const double dDist = x.dDist(m_Pnt[e]); dDist < dNearest)
        {
            dNearest = dDist;
            pReturn = pOther;
        }
    }
    if (pReturn == nullptr)
        return false;
    CGLine axis;
    GetLine(axis);
    bool bFound = false;
    double dFarthest = -1.0;
    // The farther of the two side crossings is kept: with the sides met 500 and 545 from the end,
    // the cut goes to 545. A side without an intersection is skipped.
    for (short nSide : {short(0), short(2)})
    {
        CGLine side;
        pReturn->GetSideLine(side, nSide);
        double x = 0.0, y = 0.0;
        if (iIntersectLines(axis.m_ptStart.x, axis.m_ptStart.y, axis.m_ptEnd.x, axis.m_ptEnd.y, side.m_ptStart.x,
                            side.m_ptStart.y, side.m_ptEnd.x, side.m_ptEnd.y, x, y) == 0)
            continue;
        const CGPoint ptCross(x, y, m_Pnt[e].z);
        if (const double dDist = ptCross.dDist(m_Pnt[e]); dDist > dFarthest)
        {
            dFarthest = dDist;
            ptResult = ptCross;
            bFound = true;
        }
    }
    return bFound;
}

bool CRTruss::bCutEndAgainst(CKapDoc* pDoc, short e, CRTruss* pOther)
{
    if (pOther == nullptr || e < 0 || e > 1)
        return false;
    CGPoint ptCut;
    if (!bFindEndCutPoint(pDoc, e, ptCut, pOther))
        return false;
    CGPoint ptCross;
    // All checks come before the first assignment, so a refused cut leaves the truss unchanged.
    // Axes crossing 250 from the cut point pass, 350 do not.
    if (iIntersectDirsPnt(m_Pnt[0], dGetAngle(), pOther->m_Pnt[0], pOther->dGetAngle(), ptCross) == 0 ||
        ptCross.dDist(ptCut) > kvendcuts::dCutReach)
        return false;
    m_bAllowCutOff = 1;
    CRTrussAuxData* pAux = pGetAuxData();
    pAux->m_bCutOff[e] = 1;
    // Must precede vUpdateEndCuts, which searches without a given member and can find this partner
    // only through the stored entry.
    pAux->m_pCutPartner.vSet(e, pOther);
    pAux->vUpdateEndCuts(pDoc, this);
    return true;
}

void CRTrussAuxData::vUpdateEndCuts(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    if (pTruss->m_bOverhangActive == 0 || !pTruss->bAllowsOverhangCutOff())
        for (int e = 0; e < 2; ++e)
        {
            m_bCutOff[e] = 0;
            m_pCutPartner.vSet(e, nullptr);
        }
    for (short e = 0; e < 2; ++e)
    {
        CGPoint ptCut;
        // The old partner must still be stored during this search, since pFindTrussAtEnd may fall
        // back on it; it is replaced only afterwards.
        if (pTruss->bHasEndCut(e) && pTruss->bFindEndCutPoint(pDoc, e, ptCut, nullptr))
        {
            m_CutPnt[e] = ptCut;
            m_pCutPartner.vSet(e, pTruss->pFindTrussAtEnd(pDoc, e));
            continue;
        }
        // m_CutPnt keeps its old value here, so it means something only while m_bCutOff is set for
        // the end.
        m_bCutOff[e] = 0;
        m_pCutPartner.vSet(e, nullptr);
    }
}

void CRTrussAuxData::vGetEndCutCorners(CRTruss* pTruss, short e, CGPoint aCorners[4], int& nCount) const
{
    nCount = 0;
    if (pTruss == nullptr || e < 0 || e > 1)
        return;
    CGPoint a, b;
    pTruss->GetSidePnt(a, -1, e, 0);
    pTruss->GetSidePnt(b, -1, e, 2);
    const double d = pTruss->dGetAngle();
    CGPoint ptA = a, ptB = b;
    // The cut line is perpendicular to the sides, so it meets both. With sides at y = 0 and y =
    // 45, the end at x = 0 and the cut at x = 400, the corners run (0, 0), (0, 45), (400, 45),
    // (400, 0), an outline that does not cross itself.
    iIntersectDirsPnt(m_CutPnt[e], d + 90.0, b, d, ptB);
    iIntersectDirsPnt(m_CutPnt[e], d + 90.0, a, d, ptA);
    aCorners[0] = a;
    aCorners[1] = b;
    aCorners[2] = ptB;
    aCorners[3] = ptA;
    nCount = 4;
}
