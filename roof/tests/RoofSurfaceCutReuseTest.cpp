// The cut run works a surface's cut line with another out once while the
// surface's outline stays as it is, looks candidates up in a set and turns
// the first outline to the base start in one move. Here
// the run is held against the run that works every cut line out anew each
// time it is asked for and walks the lists, on roofs of many kinds: every
// outline must come out the same to the bit.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceCut.h"
#include "roof/tests/ClosedPlane.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace kvroofcutreusetest
{
CRRoofSurface* pAt(const CObArray& a, INT_PTR i) { return static_cast<CRRoofSurface*>(a.GetAt(i)); }

// The cut line as a polyline, worked out anew, the chain walking the list.
bool bCutPolylineAnew(const CRRoofSurface& s, const CRRoofSurface* pOther, const CObArray& aList,
                      CGPointArray& aPolyline)
{
    CGPoint a, b;
    if (!s.bGetCutLine(pOther, a, b, false))
        return false;
    bool bOnEdge = false;
    if (nLocateOnOutline(s.m_Polygon, a, bOnEdge) >= 0 && nLocateOnOutline(s.m_Polygon, b, bOnEdge) >= 0)
    {
        aPolyline.RemoveAll();
        aPolyline.Add(a);
        aPolyline.Add(b);
        return true;
    }
    return s.bGetChainPolyline(pOther, aList, a, b, aPolyline);
}

// The run with the own-plane, parallel-sibling and other-plane cuts made
// one cut line at a time, as they were made before the lines were kept,
// and the first outline turned a step at a time.
void vCutAnew(CObArray& aSet)
{
    const auto vEach = [&aSet](const std::function<void(CRRoofSurface&)>& f) {
        for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
            f(*pAt(aSet, i));
    };
    vRemoveNulls(aSet);
    vEach([](CRRoofSurface& s) { s.vUpdateBasePnts(); });
    vEach([&aSet](CRRoofSurface& s) {
        s.m_aCutCandidates.RemoveAll();
        s.m_aCrossingSurfaces.RemoveAll();
        s.m_aParallelSiblings.RemoveAll();
        // The outline turned to the base start a step at a time.
        s.vFindBaseNeighbours(aSet);
        s.vBuildPolygon(s.m_WorkPolygon);
        const INT_PTR n = s.m_WorkPolygon.GetSize();
        for (INT_PTR k = 0; n > 0 && k <= n && !s.m_WorkPolygon[0].bNear2D(s.m_Base1Pnt); ++k)
        {
            const CGPoint p = s.m_WorkPolygon[0];
            s.m_WorkPolygon.RemoveAt(0);
            s.m_WorkPolygon.Add(p);
        }
        if (n > 0)
            s.m_Polygon = s.m_WorkPolygon;
    });
    vEach([&aSet](CRRoofSurface& s) { s.vCutByBaseNeighbours(aSet); });
    for (INT_PTR i = aSet.GetSize() - 1; i >= 0; --i)
        if (!pAt(aSet, i)->bIsAutoCut())
            aSet.RemoveAt(i);
    vEach([](CRRoofSurface& s) { s.vSortCutCandidates(); });
    vEach([](CRRoofSurface& s) { s.vAddParallelCrossings(); });
    vEach([](CRRoofSurface& s) { s.vCutCrossingsMutually(); });
    vEach([](CRRoofSurface& s) {
        CObArray aCandidates, aChain;
        aCandidates.Append(s.m_aCutCandidates);
        aChain.Append(s.m_aCutCandidates);
        aChain.Append(s.m_aParallelSiblings);
        for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
        {
            CRRoofSurface* pOther = pAt(aCandidates, i);
            CGPointArray aPolyline;
            if (pOther->m_pMyParent != s.m_pMyParent || !bCutPolylineAnew(s, pOther, aChain, aPolyline))
                continue;
            if (s.bIsFlat())
                vCutPolygonKeeping(s.m_Polygon, aPolyline, s, *pOther, GetFlatKeepPnt(s, *pOther, aPolyline));
            else
                vCutPolygon(s.m_Polygon, aPolyline, s, *pOther, 3);
        }
    });
    vEach([](CRRoofSurface& s) {
        CObArray aSiblings, aChain;
        aSiblings.Append(s.m_aParallelSiblings);
        aChain.Append(s.m_aParallelSiblings);
        aChain.Append(s.m_aCutCandidates);
        for (INT_PTR i = 0; i < aSiblings.GetSize(); ++i)
        {
            CGPointArray aPolyline;
            if (bCutPolylineAnew(s, pAt(aSiblings, i), aChain, aPolyline))
                vCutPolygon(s.m_Polygon, aPolyline, s, *pAt(aSiblings, i), 3);
        }
        s.m_aParallelSiblings.RemoveAll();
    });
    vEach([&aSet](CRRoofSurface& s) { s.vCutByCrossings(aSet); });
    vEach([](CRRoofSurface& s) { s.vProjectPnts(s.m_Polygon); });
    vEach([](CRRoofSurface& s) {
        CObArray aCandidates;
        aCandidates.Append(s.m_aCutCandidates);
        for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
        {
            CRRoofSurface* pOther = pAt(aCandidates, i);
            CGPointArray aPolyline;
            if (pOther->m_pMyParent == s.m_pMyParent || !(pOther->bIsFlat() || s.m_bClipConn))
                continue;
            if (bCutPolylineAnew(s, pOther, s.m_aCutCandidates, aPolyline))
                vCutPolygon(s.m_Polygon, aPolyline, s, *pOther, 0, true);
        }
        s.m_aCutCandidates.RemoveAll();
    });
    vEach([&aSet](CRRoofSurface& s) { s.vCutLouvredHip(aSet); });
    vEach([](CRRoofSurface& s) { vCleanPolygon(s.m_Polygon); });
    vEach([](CRRoofSurface& s) { s.vSyncLinesToPolygon(); });
}

// One plane of a roof: its corners, and per side a pitch (90: a gable, no
// surface), a base height and whether it clips at connections.
struct SPlane
{
    std::vector<CGPoint> aCorners;
    std::vector<double> aPitches, aHeights;
    std::vector<int> aClipConn;
};

struct SRoof
{
    const char* pszName;
    std::vector<SPlane> aPlanes;
    unsigned nShuffle = 0; // 0: the set in plane order, else the seed of its order
};

// Every surface of the roof's planes in a document of its own, the set in
// the roof's order, cut by the road given.
struct SBuilt
{
    CKapDoc doc;
    CObArray aSet;
    explicit SBuilt(const SRoof& roof)
    {
        vSetForcedDoc(&doc);
        for (const SPlane& plane : roof.aPlanes)
        {
            CRRoofPlane* p = pAddClosedPlane(doc, plane.aCorners, 1);
            for (short i = 0; i < p->nGetLimitLineCount() && size_t(i) < plane.aPitches.size(); ++i)
            {
                if (plane.aPitches[size_t(i)] == 90.0)
                    continue;
                CRRoofSurface* s = p->pAddSurface(p->m_LimitArea.pGetLine(i), plane.aPitches[size_t(i)]);
                if (s == nullptr)
                    continue;
                s->vSetBaseHeight(0, plane.aHeights[size_t(i)]);
                s->vSetBaseHeight(1, plane.aHeights[size_t(i)]);
                s->m_bClipConn = plane.aClipConn[size_t(i)];
            }
            p->vCollectSurfaces(aSet, true);
            p->m_LimitArea.vUpdate();
        }
        if (roof.nShuffle != 0)
        {
            std::vector<CObject*> a(aSet.GetData(), aSet.GetData() + aSet.GetSize());
            std::shuffle(a.begin(), a.end(), std::mt19937(roof.nShuffle));
            for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
                aSet.SetAt(i, a[size_t(i)]);
        }
    }
    ~SBuilt() { vSetForcedDoc(nullptr); }
};

bool bSameBits(const CGPointArray& a, const CGPointArray& b)
{
    return a.GetSize() == b.GetSize() &&
           (a.GetSize() == 0 || std::memcmp(a.GetData(), b.GetData(), sizeof(CGPoint) * size_t(a.GetSize())) == 0);
}

SPlane plane(std::vector<CGPoint> aCorners, double dPitch, double dHeight, int bClipConn = 0)
{
    SPlane p;
    p.aPitches.assign(aCorners.size(), dPitch);
    p.aHeights.assign(aCorners.size(), dHeight);
    p.aClipConn.assign(aCorners.size(), bClipConn);
    p.aCorners = std::move(aCorners);
    return p;
}

// A star-shaped outline round the centre, of random radii at sorted random
// angles, with random pitches (some gables, some flat) and heights.
SPlane randomPlane(std::mt19937& rng, int nSides, const CGPoint& ptCentre, double dRadius)
{
    std::uniform_real_distribution<double> turn(0.0, 2.0 * M_PI), reach(0.4, 1.0), pitch(15.0, 60.0), kind(0.0, 1.0);
    std::vector<double> aAngles(static_cast<size_t>(nSides));
    for (double& a : aAngles)
        a = turn(rng);
    std::sort(aAngles.begin(), aAngles.end());
    SPlane p;
    for (double a : aAngles)
    {
        const double r = dRadius * reach(rng);
        p.aCorners.emplace_back(std::round(ptCentre.x + r * std::cos(a)), std::round(ptCentre.y + r * std::sin(a)));
        const double k = kind(rng);
        p.aPitches.push_back(k < 0.1 ? 90.0 : k < 0.15 ? 0.0 : std::round(pitch(rng)));
        p.aHeights.push_back(kind(rng) < 0.7 ? 2400.0 : std::round(2000.0 + 800.0 * kind(rng)));
        p.aClipConn.push_back(kind(rng) < 0.5 ? 1 : 0);
    }
    return p;
}

// The regular outline of many sides whose hips all meet at the top, its
// corners rounded as a script writes them: thin surfaces whose cut lines
// graze one another there.
SPlane regularPlane(int nSides, double dRadius, double dPitch)
{
    std::vector<CGPoint> aCorners;
    for (int i = 0; i < nSides; ++i)
    {
        const double a = 2.0 * M_PI * i / nSides;
        aCorners.emplace_back(std::round(dRadius * std::cos(a) * 1000.0) / 1000.0,
                              std::round(dRadius * std::sin(a) * 1000.0) / 1000.0);
    }
    return plane(aCorners, dPitch, 0.0);
}

std::vector<SRoof> aRoofs()
{
    std::vector<SRoof> a;
    std::mt19937 rng(70);
    for (int k = 0; k < 12; ++k)
    {
        SRoof roof{"random planes, some overlapping", {}, unsigned(k % 3 == 0 ? 0 : 1000 + k)};
        const int nPlanes = 1 + k % 3;
        for (int i = 0; i < nPlanes; ++i)
            roof.aPlanes.push_back(randomPlane(rng, 4 + (k * 5 + i * 3) % 17,
                                               CGPoint(6000.0 * i, 2000.0 * (i % 2)), 8000.0 + 1000.0 * i));
        a.push_back(roof);
    }
    a.push_back({"a hip roof with its dormer", {plane({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 30.0, 2400.0),
                                              plane({{4000, -2000}, {6000, -2000}, {6000, 3000}, {4000, 3000}}, 30.0,
                                                    2400.0, 1)}});
    a.push_back({"an L with collinear sides", {plane({{0, 0}, {3000, 0}, {6000, 0}, {10000, 0}, {10000, 6000},
                                                     {5000, 6000}, {5000, 12000}, {0, 12000}, {0, 6000}},
                                                    35.0, 2400.0)}, 5});
    a.push_back({"coincident corners and a side that doubles back",
                 {plane({{0, 0}, {8000, 0}, {8000, 0}, {8000, 5000}, {4000, 5000}, {8000, 5000}, {0, 5000}}, 40.0,
                        2400.0)}});
    a.push_back({"two planes on the same outline", {plane({{0, 0}, {9000, 0}, {9000, 7000}, {0, 7000}}, 25.0, 2400.0, 1),
                                                   plane({{0, 0}, {9000, 0}, {9000, 7000}, {0, 7000}}, 45.0, 2600.0, 1)}});
    const double dNan = std::numeric_limits<double>::quiet_NaN(), dInf = std::numeric_limits<double>::infinity();
    a.push_back({"a corner that is no number", {plane({{0, 0}, {8000, 0}, {dNan, 4000}, {0, 6000}}, 30.0, 2400.0),
                                               plane({{1000, 1000}, {5000, 1000}, {5000, 3000}}, 30.0, 2400.0, 1)}});
    a.push_back({"a corner at infinity", {plane({{0, 0}, {8000, 0}, {dInf, 4000}, {0, 6000}}, 30.0, 2400.0)}});
    a.push_back({"a regular plane of 120 sides, shuffled", {regularPlane(120, 100000.0, 30.0)}, 7});
    return a;
}

TEST(RoofSurfaceCutReuse, EveryOutlineIsTheOneOfEveryCutLineWorkedOutAnew)
{
    for (const SRoof& roof : aRoofs())
    {
        SCOPED_TRACE(roof.pszName);
        SBuilt kept(roof), anew(roof);
        vSetForcedDoc(&kept.doc);
        vCutSurfaces(kept.aSet);
        vSetForcedDoc(&anew.doc);
        vCutAnew(anew.aSet);
        ASSERT_EQ(kept.aSet.GetSize(), anew.aSet.GetSize());
        for (INT_PTR i = 0; i < kept.aSet.GetSize(); ++i)
        {
            const CRRoofSurface* a = pAt(kept.aSet, i);
            const CRRoofSurface* b = pAt(anew.aSet, i);
            EXPECT_TRUE(bSameBits(a->m_Polygon, b->m_Polygon)) << "surface " << i << ": " << a->m_Polygon.GetSize()
                                                               << " points against " << b->m_Polygon.GetSize();
            EXPECT_EQ(a->nGetLineCount(), b->nGetLineCount()) << "surface " << i;
        }
    }
}
} // namespace kvroofcutreusetest
