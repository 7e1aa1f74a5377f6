// Where lines cross walls: wall-plate cuts for trusses, splits at firewalls
// and truss-cutting walls, and the face tests of members beside walls.
#include "views/DegMath.h"
#include "walls/tests/RWallTestSupport.h"
#include "walls/WallOutlineMemo.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using WallCutsTest = WallDocTest;

TEST_F(WallCutsTest, ASegmentIsCutAtTheBearingLayerOfSupportingWallsOnly)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    CGPointArray a;
    ASSERT_EQ(w->nIntersect(CGPoint(500, -500), CGPoint(500, 500), a, true, false), 1);
    ASSERT_EQ(a.GetSize(), 2);
    ExpectNear2D(a[0], 500, 120, "outer cut");
    ExpectNear2D(a[1], 500, 20, "inner cut");
    // Both points stand at the plate: the design file's support level is the first one's.
    EXPECT_EQ(a[0].z, 2400.0);
    EXPECT_EQ(a[1].z, 2400.0);

    // Ending inside the layer: the face it passes, then its own end.
    a.RemoveAll();
    ASSERT_EQ(w->nIntersect(CGPoint(500, 500), CGPoint(500, 70), a, true, false), 1);
    ExpectNear2D(a[0], 500, 120);
    ExpectNear2D(a[1], 500, 70);
    // A segment that misses a face ends at its own end inside the layer,
    // even where its other end lies nearer the face it crosses.
    struct Inside { CGPoint p, q; double dOuterY, dInnerY; };
    for (const Inside& c : {Inside {CGPoint(500, 130), CGPoint(500, 70), 120, 70},
                            Inside {CGPoint(500, 70), CGPoint(500, 10), 70, 20}})
    {
        a.RemoveAll();
        ASSERT_EQ(w->nIntersect(c.p, c.q, a, true, false), 1) << c.p.y << " to " << c.q.y;
        ASSERT_EQ(a.GetSize(), 2);
        ExpectNear2D(a[0], 500, c.dOuterY, "outer");
        ExpectNear2D(a[1], 500, c.dInnerY, "inner");
    }

    struct Case { const char* pszName; void (*fnSet)(CRWall&); bool bNonSupporting; };
    const Case aCases[] = {
        {"open wall", [](CRWall& x) { x.bOpen = 1; }, false},
        {"firewall", [](CRWall& x) { x.pWallType->m_nKind = CRWallType::KIND_FIREWALL; }, false},
        {"supporting wall asked for non-supporting", [](CRWall&) {}, true},
        {"non-supporting wall", [](CRWall& x) { x.bSupporting = 0; }, false},
    };
    for (const Case& c : aCases)
    {
        CRWall* v = pAddWall(0, 2000, 1000, 2000, pAddType("T", 300.0, {20.0, 100.0}));
        c.fnSet(*v);
        CGPointArray b;
        EXPECT_EQ(v->nIntersect(CGPoint(500, 1500), CGPoint(500, 2500), b, true, c.bNonSupporting), 0) << c.pszName;
        EXPECT_EQ(b.GetSize(), 0) << c.pszName;
    }
}

TEST_F(WallCutsTest, ACrossingIntoWhichTheSegmentOnlyReachesCountsWhereThatEndMay)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        bool bStartMay, bEndMay;
        bool bCrossed;
    };
    const Case aCases[] = {
        {"through the wall", CGPoint(500, -500), CGPoint(500, 500), false, false, true},
        {"its end in the layer, the end may", CGPoint(500, 500), CGPoint(500, 70), false, true, true},
        {"its end in the layer, the end may not", CGPoint(500, 500), CGPoint(500, 70), true, false, false},
        {"its start in the layer, the start may", CGPoint(500, 70), CGPoint(500, 500), true, false, true},
        {"its start in the layer, the start may not", CGPoint(500, 70), CGPoint(500, 500), false, true, false},
        {"beside the wall", CGPoint(1500, -500), CGPoint(1500, 500), true, true, false},
    };
    for (const Case& c : aCases)
    {
        CGPointArray a;
        EXPECT_EQ(w->bGetCrossing(c.a, c.b, c.bStartMay, c.bEndMay, 25.0, a), c.bCrossed) << c.pszName;
        EXPECT_EQ(a.GetSize(), c.bCrossed ? 2 : 0) << c.pszName;
    }
    CGPointArray a;
    ASSERT_TRUE(w->bGetCrossing(CGPoint(500, 500), CGPoint(500, 70), false, true, 25.0, a));
    ExpectNear2D(a[0], 500, 120, "the face it passes");
    ExpectNear2D(a[1], 500, 70, "its own end");
}

TEST_F(WallCutsTest, TheNearestCutAndBearingLayerCut)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    CGPoint p;
    ASSERT_TRUE(w->bGetLayerCrossing(CGPoint(500, 500), CGPoint(500, -500), CRWall::OUTLINE_WALL, p));
    ExpectNear2D(p, 500, 300);
    ASSERT_TRUE(w->bGetLayerCrossing(CGPoint(500, 500), CGPoint(500, -500), CRWall::OUTLINE_LAYER, p));
    ExpectNear2D(p, 500, 120);
    EXPECT_FALSE(w->bGetLayerCrossing(CGPoint(1500, 500), CGPoint(1500, -500), CRWall::OUTLINE_WALL, p));

    // A member whose inner end lies on the wall beyond the bearing layer,
    // reaching past the outside face.
    CGPointArray a;
    EXPECT_TRUE(w->bCutBearingLayer(CGPoint(500, 200), CGPoint(500, 400), true, true, 1.0, a));
    ASSERT_EQ(a.GetSize(), 2);
    ExpectNear2D(a[0], 500, 200);
    ExpectNear2D(a[1], 500, 300);
    EXPECT_EQ(a[0].z, 2400.0);
    EXPECT_EQ(a[1].z, 2400.0);
    a.RemoveAll();
    EXPECT_TRUE(w->bCutBearingLayer(CGPoint(500, 400), CGPoint(500, 200), true, true, 1.0, a));
    ExpectNear2D(a[0], 500, 300, "from the far end the points change places");
    a.RemoveAll();
    EXPECT_FALSE(w->bCutBearingLayer(CGPoint(500, 200), CGPoint(500, 400), false, true, 1.0, a));
    EXPECT_FALSE(w->bCutBearingLayer(CGPoint(500, 50), CGPoint(500, 400), true, true, 1.0, a)) << "end in the layer";
    EXPECT_FALSE(w->bCutBearingLayer(CGPoint(500, -500), CGPoint(500, 500), true, true, 1.0, a)) << "both faces";
}

TEST_F(WallCutsTest, SegmentsAreSplitAtFirewallsAndTrussCuttingWalls)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    CGPoint p, q;
    EXPECT_EQ(w->nCutSegment(CGPoint(500, -500), CGPoint(500, 500), &p, &q), 0);
    w->bCutTruss = 1;
    ASSERT_EQ(w->nCutSegment(CGPoint(500, -500), CGPoint(500, 500), &p, &q), 1);
    ExpectNear2D(p, 500, 70, "bearing centre");
    ExpectNear2D(q, 500, 70);
    EXPECT_EQ(w->nCutSegment(CGPoint(500, -500), CGPoint(500, 500), nullptr, nullptr), 1);

    w->bCutTruss = 0;
    m_pSingle->m_nKind = CRWallType::KIND_FIREWALL;
    ASSERT_EQ(w->nCutSegment(CGPoint(500, -500), CGPoint(500, 500), &p, &q), 1);
    ExpectNear2D(p, 500, 20);
    ExpectNear2D(q, 500, 120);
    EXPECT_EQ(w->nCutSegment(CGPoint(500, 70), CGPoint(500, 120), &p, &q), 0) << "ends on the face";
    EXPECT_EQ(w->nCutSegment(CGPoint(500, 20), CGPoint(500, 120), &p, &q), 0) << "spans exactly the faces";

    // A segment through both faces of a firewall does not cross near its start.
    EXPECT_FALSE(w->bCrossesFaceNearStart(CGPoint(500, -500), CGPoint(500, 500)));
    EXPECT_TRUE(w->bCrossesFaceNearStart(CGPoint(500, -500), CGPoint(500, 70)) !=
                w->bCrossesFaceNearStart(CGPoint(500, 70), CGPoint(500, -500)));
}

TEST_F(WallCutsTest, FaceTestsForMembersBesideTheWall)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    // Touching the layer's outer face from outside, within the wall's height.
    EXPECT_TRUE(w->bTouchesFace(CGPoint(500, 120, 1000), CGPoint(500, 600, 1000)) ||
                w->bTouchesFace(CGPoint(500, 20, 1000), CGPoint(500, -600, 1000)));
    EXPECT_FALSE(w->bTouchesFace(CGPoint(500, 120, 2400), CGPoint(500, 600, 2400))) << "at the upper edge";
    EXPECT_FALSE(w->bTouchesFace(CGPoint(500, 120, 2400), CGPoint(500, -600, 2400)));

    EXPECT_TRUE(w->bIsOnOuterSide(CGPoint(100, 300), CGPoint(900, 300)));
    EXPECT_FALSE(w->bIsOnOuterSide(CGPoint(100, 0), CGPoint(900, 0)));
    EXPECT_TRUE(w->bIsOnOuterSide(CGPoint(100, 120), CGPoint(900, 120)));
    EXPECT_FALSE(w->bIsOnOuterSide(CGPoint(100, 20), CGPoint(900, 20)));
    EXPECT_FALSE(w->bIsOnOuterSide(CGPoint(100, 20), CGPoint(900, 400)));

    EXPECT_TRUE(w->bSegmentTouchesBearing(CGPoint(500, -100), CGPoint(500, 60)));
    EXPECT_TRUE(w->bSegmentTouchesBearing(CGPoint(500, 40), CGPoint(500, 60))) << "inside the layer";
    EXPECT_FALSE(w->bSegmentTouchesBearing(CGPoint(500, 200), CGPoint(500, 280)));

    EXPECT_EQ(w->nGetFaceSide(CGPoint(100, 20), CGPoint(900, 20)), 1);
    EXPECT_EQ(w->nGetFaceSide(CGPoint(900, 20), CGPoint(100, 20)), 2);
    EXPECT_EQ(w->nGetFaceSide(CGPoint(100, 50), CGPoint(900, 50)), 0);

    CGPoint ptFoot;
    double dDist = 0.0;
    ASSERT_TRUE(w->bGetFootOnFace(CGPoint(300, 500), CRWall::SIDE_OUTSIDE, -1, ptFoot, dDist));
    ExpectNear2D(ptFoot, 300, 300);
    EXPECT_NEAR(dDist, 200.0, 1e-9);
    EXPECT_FALSE(w->bGetFootOnFace(CGPoint(1300, 500), CRWall::SIDE_OUTSIDE, -1, ptFoot, dDist));

    CGPoint s, e;
    int nSide = -1;
    ASSERT_TRUE(w->bGetPanelLine(0, s, e, nSide));
    EXPECT_EQ(nSide, 2);
    ExpectNear2D(s, 0, 20);
    ExpectNear2D(e, 1000, 20);
    EXPECT_FALSE(w->bGetPanelLine(1, s, e, nSide));

    EXPECT_FALSE(bIsSinglePlane(m_pSingle));
    m_pSingle->m_nKind = CRWallType::KIND_INNER;
    EXPECT_TRUE(bIsSinglePlane(m_pSingle));
    ExpectNear2D(w->GetFarFacePnt(CGPoint(500, 100), CGPoint(500, 0), false), 500, 10099);
}

TEST_F(WallCutsTest, MitreLinesAndProjectionsOntoAnOutline)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    a->vJoin(1, b, 1);
    CGPoint p;
    double dAngle = 0.0;
    ASSERT_TRUE(a->bGetMitreLine(CRWall::OUTLINE_WALL, 1, p, dAngle));
    ExpectNear2D(p, 1000, 0);
    EXPECT_NEAR(kvdeg::dNorm360(dAngle), 135.0, 1e-9);
    EXPECT_FALSE(a->bGetMitreLine(CRWall::OUTLINE_WALL, 0, p, dAngle));

    CGPointArray aQuad;
    for (const CGPoint& c : {CGPoint(0, 0), CGPoint(0, 300), CGPoint(1000, 300), CGPoint(1000, 0)})
        aQuad.Add(c);
    CGPoint q(500, 1000);
    a->vProjectOnQuad(q, 90.0, aQuad, 1);
    ExpectNear2D(q, 500, 0, "the side nearer the other end wins a tie-free choice");
}


// The quick look that skips a layer far from the line must never change a
// cut: random lines about every corner and edge of linked, skewed, cavity,
// short and zero-length walls, at distances on both sides of each tolerance,
// give the same points, bit for bit and in order, as the full test of every
// layer.
TEST_F(WallCutsTest, TheQuickLookGivesTheFullTestsCutsBitForBit)
{
    std::vector<CRWall*> aWalls;
    // A room of linked corners, one side of cavity walls.
    CRWall* r0 = pAddWall(0, 0, 4000, 0);
    CRWall* r1 = pAddWall(4000, 0, 4000, 3000, m_pCavity);
    CRWall* r2 = pAddWall(4000, 3000, 0, 3000, m_pCavity);
    CRWall* r3 = pAddWall(0, 3000, 0, 0);
    r0->vLinkTo(1, r1);
    r1->vLinkTo(1, r2);
    r2->vLinkTo(1, r3);
    r3->vLinkTo(1, r0);
    aWalls = {r0, r1, r2, r3};
    // A skewed pair meeting at an acute corner, far from the origin.
    CRWall* s0 = pAddWall(90000, 70000, 97000, 73500.25);
    CRWall* s1 = pAddWall(97000, 73500.25, 91000.5, 76000, m_pCavity);
    s0->vLinkTo(1, s1);
    aWalls.push_back(s0);
    aWalls.push_back(s1);
    // A long lone wall, a short one and one of no length.
    aWalls.push_back(pAddWall(-20000, 8000, 30000, 8000.5));
    aWalls.push_back(pAddWall(6000, -3000, 6000.5, -3001));
    aWalls.push_back(pAddWall(-5000, -5000, -5000, -5000));

    std::mt19937 rng(20270104);
    auto dUniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    // Distances about the tolerances of a cut: 0, rounding, 0.05, 1 and 2.
    const double aNear[] = {0.0, 1e-9, 0.0004, 0.0006, 0.04, 0.06, 0.9, 0.999, 1.0, 1.001, 1.1,
                            1.5, 1.9,  1.999,  2.0,    2.001, 2.05, 2.5, 3.0, 5.0, 50.0};
    int nCut = 0, nCompared = 0;
    for (CRWall* pWall : aWalls)
    {
        const int nLayers = pWall->pWallType->nGetLayerCount();
        for (int nLayer = 0; nLayer < nLayers; ++nLayer)
        {
            CGPoint c[4];
            pWall->vGetOutline(CRWall::OUTLINE_LAYER, c, nLayer);
            for (int nTry = 0; nTry < 2000; ++nTry)
            {
                // A point on a corner or an edge, moved off it by a chosen distance.
                const int k = nTry % 4;
                const CGPoint& p = c[k];
                const CGPoint& q = c[(k + 1 + (nTry / 4) % 3) % 4];
                const double t = (nTry / 4) % 2 == 0 ? 0.0 : dUniform(0.0, 1.0);
                const double dOff = aNear[size_t(nTry / 12) % std::size(aNear)];
                const double dOffAngle = dUniform(0.0, 360.0);
                const CGPoint m(p.x + t * (q.x - p.x) + dOff * dCosDeg(dOffAngle),
                                p.y + t * (q.y - p.y) + dOff * dSinDeg(dOffAngle), 0.0);
                // Along the wall (collinear or parallel), across, or any way.
                const double dWall = pWall->dGetAngle();
                const int nWay = int(rng() % 4);
                const double dDir = nWay == 0 ? dWall : nWay == 1 ? dWall + 90.0 : nWay == 2 ? dWall + 0.004
                                                                                              : dUniform(0.0, 360.0);
                // Lines that pass the point, or start or end near it.
                const double dBefore = rng() % 3 == 0 ? 0.0 : dUniform(0.0, 3000.0);
                const double dAfter = rng() % 3 == 0 ? 0.0 : dUniform(0.0, 3000.0);
                const CGPoint a(m.x - dBefore * dCosDeg(dDir), m.y - dBefore * dSinDeg(dDir), 0.0);
                const CGPoint b(m.x + dAfter * dCosDeg(dDir), m.y + dAfter * dSinDeg(dDir), 0.0);
                for (int nMode = 0; nMode < 3; ++nMode)
                {
                    const bool bNeighbours = nMode != 1, bNonSupporting = nMode == 2;
                    CGPointArray aQuick, aFull;
                    const int nQuick = pWall->nIntersectLayers(a, b, aQuick, bNeighbours, bNonSupporting, true);
                    const int nFull = pWall->nIntersectLayers(a, b, aFull, bNeighbours, bNonSupporting, false);
                    ++nCompared;
                    nCut += nFull;
                    ASSERT_EQ(nQuick, nFull) << "wall " << pWall->dGetAngle() << " try " << nTry;
                    ASSERT_EQ(aQuick.GetSize(), aFull.GetSize());
                    for (INT_PTR i = 0; i < aFull.GetSize(); ++i)
                    {
                        const double aq[3] = {aQuick[i].x, aQuick[i].y, aQuick[i].z};
                        const double af[3] = {aFull[i].x, aFull[i].y, aFull[i].z};
                        ASSERT_EQ(std::memcmp(aq, af, sizeof aq), 0) << "point " << i << " try " << nTry;
                    }
                }
            }
        }
    }
    // The lines about the tolerances did meet walls.
    EXPECT_GT(nCut, nCompared / 10);
}

// While a memo of the cuts lives, each ask gives what the measuring gives,
// bit for bit and appended after what the caller's list held: the first ask
// of a wall, line and manner, and every ask again, also for a line one bit
// away from another, another wall on the same line, another manner of asking,
// and an ask of a memo made inside another one.
TEST_F(WallCutsTest, TheCutsKeptWhileNoWallChangesAreTheCutsMeasured)
{
    std::vector<CRWall*> aWalls = {pAddWall(0, 0, 4000, 0), pAddWall(4000, 0, 4000, 3000, m_pCavity),
                                   pAddWall(4000, 3000, 0, 3000, m_pCavity), pAddWall(0, 3000, 0, 0)};
    for (size_t i = 0; i < aWalls.size(); ++i)
        aWalls[i]->vLinkTo(1, aWalls[(i + 1) % aWalls.size()]);
    aWalls.push_back(pAddWall(-2000, 1500.5, 6000, 1500.5));
    std::mt19937 rng(69);
    auto dUniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    std::vector<std::pair<CGPoint, CGPoint>> aLines;
    for (int n = 0; n < 150; ++n)
    {
        const CGPoint a(dUniform(-3000, 7000), dUniform(-3000, 6000), dUniform(0, 300));
        const CGPoint b(dUniform(-3000, 7000), dUniform(-3000, 6000), dUniform(0, 300));
        aLines.push_back({a, b});
        aLines.push_back({a, CGPoint(std::nextafter(b.x, 1e9), b.y, b.z)});
        // Across the room, where most lines cut two walls.
        aLines.push_back({CGPoint(dUniform(500, 3500), -600, 0), CGPoint(dUniform(500, 3500), 3600, 0)});
    }
    const CGPoint ptBefore(-1, -2, -3);
    auto vExpectSame = [&](const CGPointArray& aGot, int nGot, const CGPointArray& aMeasured, int nMeasured) {
        ASSERT_EQ(nGot, nMeasured);
        ASSERT_EQ(aGot.GetSize(), aMeasured.GetSize() + 1);
        EXPECT_EQ(std::memcmp(&aGot[0], &ptBefore, sizeof(CGPoint)), 0);
        for (INT_PTR i = 0; i < aMeasured.GetSize(); ++i)
        {
            const double g[3] = {aGot[i + 1].x, aGot[i + 1].y, aGot[i + 1].z};
            const double m[3] = {aMeasured[i].x, aMeasured[i].y, aMeasured[i].z};
            EXPECT_EQ(std::memcmp(g, m, sizeof g), 0) << "point " << i;
        }
    };
    int nCut = 0;
    CRWallCutMemo outer;
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        // The last round asks a memo made inside the first one.
        std::optional<CRWallCutMemo> inner;
        if (nRound == 2)
            inner.emplace();
        for (size_t nLine = 0; nLine < aLines.size(); ++nLine)
            for (CRWall* pWall : aWalls)
                for (int nMode = 0; nMode < 3; ++nMode)
                {
                    SCOPED_TRACE("round " + std::to_string(nRound) + " line " + std::to_string(nLine) + " mode " +
                                 std::to_string(nMode));
                    const bool bNeighbours = nMode != 1, bNonSupporting = nMode == 2;
                    const auto& [a, b] = aLines[nLine];
                    CGPointArray aMeasured, aGot;
                    aGot.Add(ptBefore);
                    const int nMeasured = pWall->nIntersectLayers(a, b, aMeasured, bNeighbours, bNonSupporting, true);
                    const int nGot = pWall->nIntersect(a, b, aGot, bNeighbours, bNonSupporting);
                    vExpectSame(aGot, nGot, aMeasured, nMeasured);
                    nCut += nMeasured;
                }
    }
    // The lines did cut walls.
    EXPECT_GT(nCut, int(aLines.size()));
}

} // namespace
