// Ceiling surfaces from the ceiling members of the designed trusses, closed
// along the walls that carry them.
#include <algorithm>
#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GRect.h"
#include "core/PolyGeom.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RAutoSurfaces.h"
#include "truss/Truss.h"
#include "platform/win32/WinProfile.h"
#include "trussdata/RChord.h"
#include "trussdata/RDesignState.h"
#include "trussedit/RoofSurfaceAt.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

namespace kvautoceiling
{
// Makes roof planes of the automatic ceiling kind from the ceiling members of trusses, all during
// construction. vAddTrussNodes gives two nodes per truss. vSelectRingsToOrder fits the rings to
// the walls, either by rebuilding a ring along a closed run of wall lines or, without such a run,
// by dropping hidden nodes and moving the rest onto supporting walls. vBuildSurfaces makes a level
// plane per ring and further planes along its edges, which vAddPlane puts into the document. The
// rings are changed in place, so the fitting must be finished before the planes are built.
constexpr double dMemberTolerance = 10.0;

// The middle of the truss's extent: where the wall faces the truss rests on
// are measured from.
CGPoint GetTrussMiddle(CRTruss* pTruss)
{
    CGLine extent;
    pTruss->GetExtentLine(extent);
    return extent.GetMidPnt();
}

// A truss rests on the walls of its own storey, as its supports do
// everywhere else.
void vGetSupportingWalls(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aWalls)
{
    CObArray aCandidates;
    pDoc->vGetWallsForTruss(pTruss, aCandidates);
    pTruss->vGetSupportingWalls(pDoc, aCandidates, aWalls);
}

bool bLeftOf(const CGLine& line, const CGPoint& p) { return line.bIsLeft(p); }

// The angle between the face's unit normal and the vertical, 0 for a level face.
double dGetTilt(const CGPointArray& aPolygon)
{
    const CGPoint n = vGetUnitNormal(aPolygon);
    // The sign is dropped so that the winding of the polygon does not matter: n.z of 0.5 or -0.5
    // both give 60 degrees. The clamp keeps a value rounded to just above 1 from making acos
    // return NaN.
    const double c = std::clamp(std::fabs(n.z), 0.0, 1.0);
    return std::acos(c) * 180.0 / M_PI;
}
} // namespace kvautoceiling

CAutoCeilingSurfaces::CAutoCeilingSurfaces(CKapDoc* pDoc) : CAutomaticSurfaces(pDoc)
{
    m_dLinkDistance = 3500.0;
    CRSurfaceRings rings;
    {
        // Every truss is asked for its members, a mark's trusses of the same
        // design file: the files are read once, as first found, and one that
        // holds none or is missing is asked once for all of them, and the
        // mark's other trusses are told so by their names.
        KvProfileReadBurst reads;
        CRDesignStateBurst states;
        CRMemberlessPass memberless;
        vCollectRings(rings);
    }
    // The burst objects have ended with the block above, so they cover the collecting of the rings
    // but not the adding of planes to the document.
    vBuildSurfaces(rings);
}

// Only the ceiling members are required. Without them the truss adds no node, while missing top or
// bottom members just leave the third point of a node out.
void CAutoCeilingSurfaces::vAddTrussNodes(CRTruss* pTruss, CRSurfaceRing& ring)
{
    if (m_pDoc == nullptr || pTruss == nullptr || !pTruss->bHasGeometry(m_pDoc))
        return;
    std::vector<const CRChord*> aTop, aBottom, aCeiling;
    for (INT_PTR i = 0; i < pTruss->m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(pTruss->m_aChords[i]);
        if (pChord == nullptr)
            continue;
        if (pChord->m_nMemberKind == 1)
            aTop.push_back(pChord);
        else if (pChord->m_nMemberKind == 2)
            aBottom.push_back(pChord);
        else if (pChord->m_nMemberKind == 4)
            aCeiling.push_back(pChord);
    }
    CGPoint A, B;
    if (!bGetMembersExtremes(aCeiling, pTruss, &A, &B))
        return;
    CGPoint X, Y;
    const bool bX = bGetMembersExtremes(aTop, pTruss, &X, nullptr);
    const bool bY = bGetMembersExtremes(aBottom, pTruss, nullptr, &Y);
    // The pairing is crosswise: the first ceiling extreme goes with the second extreme of the
    // bottom members, the second one with the first extreme of the top members.
    ring.push_back(MakeNode(pTruss, A, CGPoint(), bY ? &Y : nullptr));
    ring.push_back(MakeNode(pTruss, B, CGPoint(), bX ? &X : nullptr));
}

// Follows the wall links from each supporting wall in turn and returns the first run of lines that
// closes; aRun stays empty if none does. For four linked walls whose lines meet at the corners,
// the start line and one line from each of the other three walls close the run with four lines.
void CAutoCeilingSurfaces::vFindWallRun(const CRSurfaceRing& ring, std::vector<CGLine>& aRun)
{
    aRun.clear();
    for (const CRSurfaceNode& node : ring)
    {
        if (node.truss == nullptr)
            continue;
        CObArray aWalls;
        kvautoceiling::vGetSupportingWalls(m_pDoc, node.truss, aWalls);
        const CGPoint ptMiddle = kvautoceiling::GetTrussMiddle(node.truss);
        for (INT_PTR w = 0; w < aWalls.GetSize(); ++w)
        {
            auto* pStart = dynamic_cast<CRWall*>(aWalls[w]);
            if (pStart == nullptr)
                continue;
            std::vector<CGLine> aLines{pStart->GetNearestSideLine(ptMiddle)};
            std::vector<CRWall*> aVisited;
            for (CRWall* pWall = pStart; pWall != nullptr; pWall = pWall->pGetLink(1))
            {
                // Walls linked in a circle would keep the walk going for ever, so it ends at the
                // first wall met twice.
                if (std::find(aVisited.begin(), aVisited.end(), pWall) != aVisited.end())
                    break;
                aVisited.push_back(pWall);
                CRWallType* pType = pWall->pGetType();
                // A supporting wall may continue the run on any of its layers, so they are tried
                // in order; other walls offer layer 0 alone. The max keeps one try for a type
                // without layers.
                const int nLayers = pType != nullptr && pType->bIsSupport() ? std::max(1, pType->nGetLayerCount()) : 1;
                bool bFound = false;
                for (int nLayer = 0; nLayer < nLayers && !bFound; ++nLayer)
                {
                    CGPoint c[4];
                    pWall->vGetOutline(CRWall::OUTLINE_LAYER, c, nLayer);
                    // Both long sides in both directions, because the run may meet a wall from
                    // either end.
                    const CGLine aSides[4] = {CGLine(c[0], c[3]), CGLine(c[3], c[0]), CGLine(c[1], c[2]),
                                              CGLine(c[2], c[1])};
                    for (const CGLine& side : aSides)
                    {
                        const CGLine& last = aLines.back();
                        // The second test rejects the last line reversed. The start wall is walked
                        // first and would otherwise lead the run straight back along itself.
                        if (side.m_ptStart.bNear2D(last.m_ptEnd) && !side.m_ptEnd.bNear2D(last.m_ptStart))
                        {
                            // The push may reallocate the vector and leave the reference last
                            // dangling, so the loop has to be left right after it.
                            aLines.push_back(side);
                            bFound = true;
                            break;
                        }
                    }
                }
                if (aLines.size() >= 3 && aLines.front().m_ptStart.bNear2D(aLines.back().m_ptEnd))
                {
                    aRun = aLines;
                    return;
                }
            }
        }
    }
}

// Only the height of p can change; it stays as it was when the truss has no chord at that place
// within the tolerance.
void CAutoCeilingSurfaces::vSetOuterHeight(const CRSurfaceNode& node, CGPoint& p)
{
    double dHeight = 0.0;
    if (node.truss != nullptr && node.truss->bGetLowestChordHeight(p, dHeight, kvautoceiling::dMemberTolerance))
        p.z = dHeight;
}

// The result has one node per line of the run, whatever the ring held before: ten nodes and four
// lines give four nodes. One old node may serve several corners, and nodes nearest to no corner
// disappear.
void CAutoCeilingSurfaces::vRebuildAlongRun(CRSurfaceRing& ring, const std::vector<CGLine>& aRun)
{
    CRSurfaceRing aNew;
    for (const CGLine& line : aRun)
    {
        const CGPoint& S = line.m_ptStart;
        const auto it = std::min_element(ring.begin(), ring.end(), [&](const CRSurfaceNode& a, const CRSurfaceNode& b) {
            return a.pnt.dDist(S) < b.pnt.dDist(S);
        });
        if (it == ring.end())
            return;
        CRSurfaceNode copy = *it;
        copy.pnt = S;
        CGPoint ptFoot;
        // The node keeps its own orig only if that differs from the corner's height by at least 1,
        // lies left of the wall line and has a foot point on it. Otherwise orig falls onto the
        // corner, and bit 1 of fixed records that.
        if (std::fabs(copy.orig.z - S.z) < 1.0 || !kvautoceiling::bLeftOf(line, copy.orig) ||
            !line.bGetFootPnt(copy.orig, ptFoot))
        {
            copy.orig = S;
            copy.fixed |= 1;
        }
        copy.outer = S;
        vSetOuterHeight(copy, copy.outer);
        copy.bHasOuter = true;
        copy.fixed |= 4;
        aNew.push_back(copy);
    }
    ring = aNew;
}

// A node is hidden when its shortest way to the convex hull crosses an edge between other trusses.
// With the node at (5, 5) and the nearest hull point at (5, 0), an edge from (3, 2) to (7, 2) is
// crossed at (5, 2), and the node goes.
void CAutoCeilingSurfaces::vRemoveHiddenNodes(CRSurfaceRing& ring)
{
    CGPointArray aHull;
    vGetRingPolygon(ring, aHull);
    aHull.vConvexHull();
    // Runs backwards, so that erasing a node does not shift the ones still to be looked at.
    for (int i = int(ring.size()) - 1; i >= 0; --i)
    {
        const CRSurfaceNode& node = ring[size_t(i)];
        if (aHull.GetSize() < 2 || aHull.bIsOnOutline(node.pnt))
            continue;
        const CGPoint ptOut = aHull.GetNearestOutlinePnt(node.pnt);
        bool bCrosses = false;
        for (size_t k = 0; k + 1 < ring.size() && !bCrosses; ++k)
        {
            const CRSurfaceNode& a = ring[k];
            const CRSurfaceNode& b = ring[k + 1];
            // Edges that touch the node's own truss are no obstacle, and below, neither is a mere
            // touch at an edge's end.
            if (a.truss == node.truss || b.truss == node.truss)
                continue;
            CGPoint x;
            if (bIntersectSegments(node.pnt, ptOut, a.pnt, b.pnt, x) && !x.bNear2D(a.pnt) && !x.bNear2D(b.pnt))
                bCrosses = true;
        }
        if (bCrosses)
            ring.erase(ring.begin() + i);
    }
}

// Puts each node on the nearest wall line that has a foot point for it: with feet 900 and 300
// away, the second wins. A node without a truss stays where it is.
void CAutoCeilingSurfaces::vMoveToSupports(CRSurfaceRing& ring)
{
    for (int i = int(ring.size()) - 1; i >= 0; --i)
    {
        CRSurfaceNode& node = ring[size_t(i)];
        if (node.truss == nullptr)
            continue;
        CObArray aWalls;
        kvautoceiling::vGetSupportingWalls(m_pDoc, node.truss, aWalls);
        const CGPoint ptMiddle = kvautoceiling::GetTrussMiddle(node.truss);
        bool bFound = false;
        double dBest = 0.0;
        CGPoint ptBest;
        CGLine lineBest;
        for (INT_PTR w = 0; w < aWalls.GetSize(); ++w)
        {
            auto* pWall = dynamic_cast<CRWall*>(aWalls[w]);
            if (pWall == nullptr)
                continue;
            const CGLine side = pWall->GetNearestSideLine(ptMiddle);
            CGPoint ptFoot;
            if (!side.bGetFootPnt(node.pnt, ptFoot))
                continue;
            const double d = ptFoot.dDist(node.pnt);
            if (!bFound || d < dBest)
            {
                bFound = true;
                dBest = d;
                ptBest = ptFoot;
                lineBest = side;
            }
        }
        if (!bFound)
        {
            // No supporting wall has a foot point for this node, so there is nothing it could rest
            // on and it leaves the ring.
            ring.erase(ring.begin() + i);
            continue;
        }
        node.pnt = ptBest;
        CGPoint ptFoot;
        // The inner point is kept only while it lies left of the chosen wall line and has a foot
        // on it; otherwise it joins the new base point.
        if (!kvautoceiling::bLeftOf(lineBest, node.orig) || !lineBest.bGetFootPnt(node.orig, ptFoot))
            node.orig = ptBest;
        node.outer = ptBest;
        vSetOuterHeight(node, node.outer);
        node.bHasOuter = true;
    }
}

// aList receives just the rings without a closed wall run. Rings with a run are rebuilt here, and
// those skipped for want of a roof are neither rebuilt nor listed.
void CAutoCeilingSurfaces::vSelectRingsToOrder(CRSurfaceRings& rings, std::vector<int>& aList)
{
    if (m_pDoc == nullptr)
        return;
    for (size_t r = 0; r < rings.size(); ++r)
    {
        CRSurfaceRing& ring = rings[r];
        std::vector<CGLine> aRun;
        vFindWallRun(ring, aRun);
        CGPointArray aOutline;
        for (const CGLine& line : aRun)
            aOutline.Add(line.m_ptStart);
        aOutline.vRemoveDuplicates();
        // A closed room of walls with no roof over it keeps its nodes as they are.
        if (aOutline.GetSize() >= 3)
        {
            const CGPoint ptCentre = aOutline.GetBoundRect().GetCentre();
            if (pGetHighestRoofSurfaceAt(m_pDoc, ptCentre) == nullptr)
                continue;
        }
        if (aRun.empty())
            aList.push_back(int(r));
        else
            vRebuildAlongRun(ring, aRun);
    }
    // Hidden nodes are judged by their collected positions, so they must go before the move to the
    // walls changes the ring's shape.
    for (int r : aList)
        vRemoveHiddenNodes(rings[size_t(r)]);
    for (int r : aList)
        vMoveToSupports(rings[size_t(r)]);
}

// aCorners must not be empty, and both base indices must lie within it. They refer to the full
// list, including corners the outline leaves out.
void CAutoCeilingSurfaces::vAddPlane(const CGPointArray& aCorners, int nFirstBase, int nSecondBase, double dHeight0,
                                     double dHeight1)
{
    auto* pPlane = new CRRoofPlane;
    CGPoint ptLast;
    for (INT_PTR i = 0; i < aCorners.GetSize(); ++i)
    {
        // Corners that fell together (a notch closed up) make no limit line.
        if (i > 0 && aCorners[i].bNear2D(ptLast))
            continue;
        pPlane->nAddOutlinePnt(aCorners[i]);
        ptLast = aCorners[i];
    }
    // Closes the outline by repeating the first corner: A, A, B, C is entered as A, B, C, A.
    pPlane->nAddOutlinePnt(aCorners[0]);
    pPlane->vClearEmpty();
    const CGPoint& ptBase1 = aCorners[nFirstBase];
    const CGPoint& ptBase2 = aCorners[nSecondBase];
    CRRoofSurface* pSurface = pPlane->pCreateSurfaceAt(ptBase1);
    if (pSurface == nullptr)
    {
        // The plane is still owned here until vAdd hands it to the document, so a failed surface
        // has to take it along.
        delete pPlane;
        return;
    }
    pSurface->vSetSecondBasePnt(ptBase2, pPlane->pGetLimitLineAt(ptBase2));
    pSurface->vSetAngle(kvautoceiling::dGetTilt(aCorners));
    pSurface->vSetBaseHeight(0, dHeight0);
    pSurface->vSetBaseHeight(1, dHeight1);
    pSurface->m_nSurfaceKind = CRRoofSurface::KIND_AUTO_CEILING;
    pSurface->vRecalculate();
    pPlane->vAdd(m_pDoc);
}

void CAutoCeilingSurfaces::vBuildSurfaces(CRSurfaceRings& rings)
{
    if (m_pDoc == nullptr)
        return;
    for (const CRSurfaceRing& ring : rings)
    {
        const size_t n = ring.size();
        if (n < 3)
            continue;
        CGPointArray aCorners;
        vGetRingPolygon(ring, aCorners);
        // Without a second corner apart from the first in plan there is no
        // base line to build on.
        size_t nSecond = 1;
        // nSecond is found in the ring but used as an index into aCorners, so the polygon must
        // have one corner per node in the same order. If nodes 0 and 1 coincide in plan and node 2
        // lies apart, it ends at 2.
        while (nSecond < n && ring[nSecond].pnt.bNear2D(ring[0].pnt))
            ++nSecond;
        if (nSecond == n)
            continue;
        // Both ends of the base line get the height of the first corner, so the base line is level
        // even if the nodes differ in height.
        vAddPlane(aCorners, 0, int(nSecond), aCorners[0].z, aCorners[0].z);
        for (size_t k = 0; k < n; ++k)
        {
            const CRSurfaceNode& a = ring[k];
            const CRSurfaceNode& b = ring[(k + 1) % n];
            CGPointArray aQuad;
            aQuad.Add(a.pnt);
            aQuad.Add(GetPntAccess(a, 2));
            aQuad.Add(GetPntAccess(b, 2));
            aQuad.Add(b.pnt);
            // An edge whose second points fall onto its base points spans no area and needs no
            // plane. The sign is ignored, as the quad may wind either way.
            if (std::fabs(aQuad.dGetArea()) < 0.001)
                continue;
            // The base line joins the two second points, each with its own height, so unlike the
            // ring's main plane this one may have a sloping base.
            vAddPlane(aQuad, 1, 2, aQuad[1].z, aQuad[2].z);
        }
    }
}
