// The automatic ceiling surfaces and the attic room: corner points of the
// designed trusses grouped into outlines, ordered, cleaned and turned into
// ceiling planes or the faces of the room.
#include "roofgen/tests/LookerFixture.h"

#include "core/GPointArray.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxView.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RAutoSurfaces.h"
#include "trussdata/RChord.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLRecorder.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A generator that hands the pipeline given nodes instead of truss corners.
class CGivenNodes : public CAutomaticSurfaces
{
public:
    // The nodes come by value and are moved in, so a test can pass a temporary list or keep its
    // own copy.
    CGivenNodes(CKapDoc* pDoc, std::vector<CRSurfaceNode> aNodes) : CAutomaticSurfaces(pDoc), m_aNodes(std::move(aNodes))
    {
    }
    using CAutomaticSurfaces::vOrderRing;
    using CAutomaticSurfaces::vRemoveNested;
    using CAutomaticSurfaces::vSnapToFaces;
    // Holds a copy of the rings handed to vBuildSurfaces; several tests also pass it to
    // vCollectRings directly as the list to fill.
    CRSurfaceRings m_built;

protected:
    // The truss is ignored: the first call hands over the whole list and empties it, so a second
    // truss in the document cannot add the same nodes again.
    void vAddTrussNodes(CRTruss*, CRSurfaceRing& ring) override
    {
        ring.insert(ring.end(), m_aNodes.begin(), m_aNodes.end());
        m_aNodes.clear();
    }
    // Puts every ring on the list to be ordered, so no test depends on a rule that picks among
    // them.
    void vSelectRingsToOrder(CRSurfaceRings& rings, std::vector<int>& aList) override
    {
        for (size_t r = 0; r < rings.size(); ++r)
            aList.push_back(int(r));
    }
    // Records the rings in place of making planes, so the document gets no roof planes from this
    // generator.
    void vBuildSurfaces(CRSurfaceRings& rings) override { m_built = rings; }

private:
    std::vector<CRSurfaceNode> m_aNodes;
};

// Sets the working point and the original point to the same position, as for a node that no step
// has moved yet.
CRSurfaceNode Node(double x, double y, double z = 2400.0)
{
    CRSurfaceNode node;
    node.pnt = node.orig = CGPoint(x, y, z);
    return node;
}

// Keeps the corners in the order given, which matters to the tests of crossing and ordering. Each
// height is taken from the point, so the 2400 default of Node does not apply here.
CRSurfaceRing Ring(const std::vector<CGPoint>& aPnts)
{
    CRSurfaceRing ring;
    for (const CGPoint& p : aPnts)
        ring.push_back(Node(p.x, p.y, p.z));
    return ring;
}

// Owns the wall type that the walls made by pAddWall point to, so those walls must be gone before
// the fixture's members are destroyed; TearDown sees to that.
class AutoSurfaces : public LookerDocTest
{
protected:
    void SetUp() override
    {
        LookerDocTest::SetUp();
        doc.SetPathName("D:\\jobs\\ceiling\\ceiling.kqp");
        // The walls' own types: the test owns them.
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        m_type.vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
    }
    void TearDown() override
    {
        // The walls were allocated by pAddWall and are deleted here, while the document and m_type
        // still exist. Emptying the array afterwards keeps the base TearDown from meeting pointers
        // to deleted walls.
        CRObAr& aWalls = *doc.pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
        LookerDocTest::TearDown();
    }
    // The document's array holds the pointer and the fixture's TearDown deletes the wall, so a
    // test must not delete the returned wall itself.
    CRWall* pAddWall(const CGPoint& a, const CGPoint& b)
    {
        auto* p = new CRWall;
        p->vSetDefaults();
        p->pWallType = &m_type;
        p->nRef = 1;
        p->nDir = 2;
        p->PntStart = a;
        p->PntEnd = b;
        // Both ends get the same heights, 0 to 2400, so the wall top is level and meets the
        // underside of the ceiling member that pCeilingTruss makes.
        for (short n = 0; n < 2; ++n)
        {
            p->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            p->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        }
        doc.pGetWallAr()->Add(p);
        return p;
    }
    // Walls through the corners, linked end to end into a closed chain.
    void vWalls(const std::vector<CGPoint>& aCorners)
    {
        std::vector<CRWall*> w;
        // The remainder brings the last wall back to the first corner: with four corners, wall 3
        // runs from corner 3 to corner 0.
        for (size_t i = 0; i < aCorners.size(); ++i)
            w.push_back(pAddWall(aCorners[i], aCorners[(i + 1) % aCorners.size()]));
        // Linking needs a second pass because the last wall links to the first and each link needs
        // both walls to exist. End 1 of a wall points to the next wall, and end 0 of that one
        // points back.
        for (size_t i = 0; i < w.size(); ++i)
        {
            w[i]->vSetLink(1, CRWall::LINK_END, w[(i + 1) % w.size()]);
            w[(i + 1) % w.size()]->vSetLink(0, CRWall::LINK_END, w[i]);
        }
    }
    // A member of the kind between two stations along the truss, from the
    // lower to the upper height, in model heights.
    static void vMember(CRTruss* pTruss, int nKind, double x0, double x1, double z0, double z1, double z2 = -1.0,
                        double z3 = -1.0)
    {
        // The outline is stored relative to the height of the design origin while callers give
        // model heights, so the origin's z is taken off each corner below: with an origin at 100,
        // a height of 2400 is stored as 2300.
        CGPoint o;
        pTruss->GetDesignOrigin(o, short(nGetPlacementRef(*pTruss)), 0);
        auto* p = new CRChord;
        p->m_nMemberKind = nKind;
        // A negative height means not given, and the far end then copies the near end, which makes
        // a level member. A real height below zero therefore cannot be passed for the far end.
        if (z2 < 0.0)
            z2 = z1;
        if (z3 < 0.0)
            z3 = z0;
        // The corners run round the member: near lower, far lower, far upper, near upper. That is
        // why z3, the lower height at the far end, comes before z2, the upper one.
        for (const CGPoint& v : {CGPoint(x0, 0, z0), CGPoint(x1, 0, z3), CGPoint(x1, 0, z2), CGPoint(x0, 0, z1)})
            p->m_SiteCutOutline.m_aPnts.Add(CGPoint(v.x, v.y, v.z - o.z));
        pTruss->m_aChords.Add(p);
    }
    // A truss across the building in y at x, with a ceiling member from wall
    // face to wall face at 2400 and chords reaching over the walls.
    CRTruss* pCeilingTruss(double x, double y0, double y1)
    {
        // The truss reaches 300 past both walls, so stations count from y0 - 300. For walls at 0
        // and 6000 the length is 6600.
        CRTruss* t = pTruss(CGPoint(x, y0 - 300.0), CGPoint(x, y1 + 300.0));
        t->m_dWidth = 45.0;
        const double dLength = y1 - y0 + 600.0;
        // Stations 500 to 6100 of a 6600 truss are y = 200 to 5800, which is face to face between
        // walls 200 thick.
        vMember(t, 4, 500.0, dLength - 500.0, 2400.0, 2445.0);
        vMember(t, 2, 0.0, dLength, 2400.0, 2500.0);
        // The sloping chord covers only the first half, rising from 2500-2600 at the end to
        // 4900-5000 at the middle.
        vMember(t, 1, 0.0, dLength / 2, 2500.0, 2600.0, 5000.0, 4900.0);
        return t;
    }
    std::vector<CRRoofPlane*> CeilingPlanes()
    {
        // Collects the document's own planes, not copies, so the pointers must not be used once a
        // later step has removed or rebuilt the ceilings. Asking for the surface count first keeps
        // surface 0 from being read on a plane that has none, and the kind check leaves out the
        // roof that a test placed itself.
        std::vector<CRRoofPlane*> a;
        CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
            if (CRRoofPlane* p = pPlanes->pGetPlane(i); p->nGetSurfaceCount() > 0 &&
                                                         p->pGetSurface(0)->nGetSurfaceKind() == CRRoofSurface::KIND_AUTO_CEILING)
                a.push_back(p);
        return a;
    }
    CRWallType m_type;
};

// A corner of an upstairs truss goes out to the face of an upstairs wall;
// a ground-floor wall nearer in plan is another storey's, unless the
// project takes walls of all storeys.
TEST_F(AutoSurfaces, ACornerGoesOutToAWallFaceOfItsOwnStorey)
{
    CRTruss* t = pTruss(CGPoint(5000, 0), CGPoint(5000, 6000));
    t->m_dWidth = 45.0;
    t->vSetLayer(2);
    // Both walls run from y = -1000 to 7000, parallel to the truss and past both its ends, so they
    // differ only in distance and storey.
    auto pWall = [&](double x, int nLayer) {
        CRWall* p = pAddWall(CGPoint(x, -1000), CGPoint(x, 7000));
        p->vSetLayer(nLayer);
        return p;
    };
    CRWall* pGround = pWall(6000.0, 1);
    CRWall* pUpstairs = pWall(7000.0, 2);
    struct Case
    {
        short nAllStoreys;
        CRWall* pFace;
    };
    for (const Case& c : {Case{0, pUpstairs}, Case{1, pGround}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        // Item 164 decides which walls count: at 0 only those of the truss's storey, so the wall
        // at 7000 is met; at 1 those of all storeys, so the nearer one at 6000 is.
        doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        // Corners 0 and 3 lie on the truss at x = 5000 and the other two at 2000, so outwards for
        // the truss corners is towards larger x, where the walls stand. Only those two are given
        // the truss and checked.
        CRSurfaceRing ring = Ring({{5000, 1000}, {2000, 1000}, {2000, 5000}, {5000, 5000}});
        ring[0].truss = ring[3].truss = t;
        CGivenNodes gen(&doc, {});
        gen.vSnapToFaces(ring);
        CGLine extent;
        t->GetExtentLine(extent);
        // The side nearest the middle of the truss is the wall face turned towards it, which is
        // where the corners must end.
        const CGLine face = c.pFace->GetNearestSideLine(extent.GetMidPnt());
        EXPECT_NEAR(ring[0].pnt.x, face.m_ptStart.x, 1e-6);
        EXPECT_NEAR(ring[3].pnt.x, face.m_ptStart.x, 1e-6);
    }
}

// A ground-floor truss between an upstairs truss and the upstairs wall, in
// plan, does not stop the upstairs ceiling short of the wall face while
// storeys are kept apart; taking every storey, it does.
TEST_F(AutoSurfaces, OnlyATrussOfItsOwnStoreyStopsACornerShortOfTheWall)
{
    CRTruss* t = pTruss(CGPoint(5000, 0), CGPoint(5000, 6000));
    t->m_dWidth = 45.0;
    t->vSetLayer(2);
    // At x = 6500 this truss stands between the upstairs truss at 5000 and the wall at 7000, and
    // it is longer than the upstairs truss at both ends.
    CRTruss* pGroundTruss = pTruss(CGPoint(6500, -500), CGPoint(6500, 6500));
    pGroundTruss->m_dWidth = 45.0;
    pGroundTruss->vSetLayer(1);
    CRWall* pUpstairs = pAddWall(CGPoint(7000, -1000), CGPoint(7000, 7000));
    pUpstairs->vSetLayer(2);
    CGLine extent;
    t->GetExtentLine(extent);
    const double dWallFace = pUpstairs->GetNearestSideLine(extent.GetMidPnt()).m_ptStart.x;
    CGLine side0, side2;
    t->GetSideLine(side0, 0);
    t->GetSideLine(side2, 2);
    // The larger x of the two sides is the face turned towards the wall, whichever side number
    // that happens to be. It belongs to the upstairs truss itself: when blocked, the corner stays
    // at its own truss.
    const double dTrussFace = std::max(side0.m_ptStart.x, side2.m_ptStart.x);
    struct Case
    {
        short nAllStoreys;
        double dExpected;
    };
    for (const Case& c : {Case{0, dWallFace}, Case{1, dTrussFace}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        CRSurfaceRing ring = Ring({{5000, 1000}, {2000, 1000}, {2000, 5000}, {5000, 5000}});
        ring[0].truss = ring[3].truss = t;
        CGivenNodes gen(&doc, {});
        gen.vSnapToFaces(ring);
        EXPECT_NEAR(ring[0].pnt.x, c.dExpected, 1e-6);
        EXPECT_NEAR(ring[3].pnt.x, c.dExpected, 1e-6);
    }
}

TEST_F(AutoSurfaces, ShuffledCornersAreOrderedCounterClockwiseAndAPointOnAnEdgeGoes)
{
    // The truss gives the collecting step something to ask for nodes; its own corners play no part
    // because CGivenNodes ignores it.
    pTruss(CGPoint(0, 0), CGPoint(1000, 0));
    // The node at (1500, 0) lies on the edge from (0, 0) to (3000, 0), so four of the five stay
    // and enclose 3000 x 3000 = 9.0e6.
    CGivenNodes gen(&doc, {Node(0, 0), Node(3000, 3000), Node(1500, 0), Node(0, 3000), Node(3000, 0)});
    gen.vCollectRings(gen.m_built);
    ASSERT_EQ(gen.m_built.size(), 1u);
    const CRSurfaceRing& ring = gen.m_built[0];
    ASSERT_EQ(ring.size(), 4u) << "the middle of the lower edge lies on it";
    CGPointArray aPolygon;
    vGetRingPolygon(ring, aPolygon);
    EXPECT_FALSE(aPolygon.bIsClockwise());
    EXPECT_NEAR(aPolygon.dGetArea(), 9.0e6, 1.0);
}

TEST_F(AutoSurfaces, NodesFarApartWithNothingInCommonMakeSeparateRings)
{
    pTruss(CGPoint(0, 0), CGPoint(1000, 0));
    // The two groups of three lie 18000 apart in x and share neither truss nor plane, so distance
    // alone decides.
    CGivenNodes gen(&doc, {Node(0, 0), Node(2000, 0), Node(2000, 2000), Node(20000, 0), Node(22000, 0),
                           Node(22000, 2000)});
    gen.vCollectRings(gen.m_built);
    ASSERT_EQ(gen.m_built.size(), 2u);
    EXPECT_EQ(gen.m_built[0].size(), 3u);
    EXPECT_EQ(gen.m_built[1].size(), 3u);

    // The same nodes under one roof plane belong together whatever the distance.
    CRRoofPlane plane;
    std::vector<CRSurfaceNode> aNodes{Node(0, 0), Node(2000, 0), Node(2000, 2000), Node(20000, 0)};
    // All four nodes point to the one plane, which outweighs the gap of 18000 before the last
    // node.
    for (CRSurfaceNode& node : aNodes)
        node.plane = &plane;
    CGivenNodes linked(&doc, aNodes);
    CRSurfaceRings rings{CRSurfaceRing(aNodes.begin(), aNodes.end())};
    // Grouping changes the list in place: one ring goes in, and it must come out neither split nor
    // short of a node.
    linked.vGroupNodes(rings);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].size(), 4u);
}

TEST_F(AutoSurfaces, NodesOfAnotherHeightSplitOff)
{
    CGivenNodes gen(&doc, {});
    // Three nodes lie at 2400 and the third of the four at 3000. The ring at 2400 keeps its place
    // in the list and the odd node follows as a ring of its own.
    CRSurfaceRings rings{Ring({{0, 0, 2400}, {2000, 0, 2400}, {2000, 2000, 3000}, {0, 2000, 2400}})};
    gen.vSplitByHeight(rings);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].size(), 3u);
    ASSERT_EQ(rings[1].size(), 1u);
    EXPECT_EQ(rings[1][0].pnt.z, 3000.0);
}

TEST_F(AutoSurfaces, TheOrderNeverTurnsBack)
{
    CGivenNodes gen(&doc, {});
    // Nearest to (1000, 0) is the point behind it, which would turn back.
    CRSurfaceRing ring = Ring({{0, 0}, {1000, 0}, {-1000, 50}, {1000, 2500}});
    // From (1000, 0) the point (-1000, 50) is about 2001 away and (1000, 2500) is 2500 away. Going
    // by distance alone would pick the first and run back over the edge just made, so the farther
    // one must come next.
    gen.vOrderRing(ring);
    EXPECT_TRUE(ring[2].pnt.bNear2D(CGPoint(1000, 2500)));
    EXPECT_TRUE(ring[3].pnt.bNear2D(CGPoint(-1000, 50)));
}

TEST_F(AutoSurfaces, ShortCrossingAndNestedRingsAreDropped)
{
    CGivenNodes gen(&doc, {});
    // The first ring has only two corners and encloses nothing. In the second the edges (0,
    // 0)-(1000, 1000) and (1000, 0)-(0, 1000) cross at (500, 500). The third has the same four
    // corners in a proper order and stays.
    CRSurfaceRings rings{Ring({{0, 0}, {1000, 0}}),
                         Ring({{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}}),
                         Ring({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})};
    gen.vRemoveInvalidRings(rings);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0][2].pnt.x, 1000.0);

    // The triangle between 4000 and 5000 lies wholly inside the square of 9000. Four corners in
    // the ring that is left show that the outer one was kept.
    CRSurfaceRings nested{Ring({{0, 0}, {9000, 0}, {9000, 9000}, {0, 9000}}),
                          Ring({{4000, 4000}, {5000, 4000}, {5000, 5000}})};
    gen.vRemoveNested(nested);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0].size(), 4u);
}

TEST_F(AutoSurfaces, AProjectWithoutTrussesGetsNoCeilingOrRoom)
{
    vWalls({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    // The constructor does the whole job and puts its planes in the document, so the object is not
    // used again. The attic room also works in its constructor but keeps its faces in itself.
    CAutoCeilingSurfaces ceilings(&doc);
    EXPECT_TRUE(CeilingPlanes().empty());
    CRAtticRoomspace room(&doc);
    EXPECT_TRUE(room.m_aFaces.empty());
}

TEST_F(AutoSurfaces, ARoomClosedByItsWallsUnderARoofFollowsTheWallFaces)
{
    vWalls({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    // A level roof at 5000 covers the whole room. It is needed for the ceiling: the same walls and
    // trusses without it give none.
    pSurface({{0, 0, 5000}, {10000, 0, 5000}, {10000, 6000, 5000}, {0, 6000, 5000}}, 0.0);
    for (double x = 1000; x <= 9000; x += 1000)
        pCeilingTruss(x, 0, 6000);
    // Wall 0 runs along y = 0, so the side nearest the middle of the room is its inner face and
    // the y of that line is the face's offset.
    CGLine inner = static_cast<CRWall*>(doc.pGetWallAr()->GetAt(0))->GetNearestSideLine(CGPoint(5000, 3000));
    CAutoCeilingSurfaces ceilings(&doc);
    const std::vector<CRRoofPlane*> aPlanes = CeilingPlanes();
    ASSERT_EQ(aPlanes.size(), 1u) << "strips straight below the chords have no plan area";
    CRRoofSurface* pSurface = aPlanes[0]->pGetSurface(0);
    CGPointArray aOutline;
    aPlanes[0]->vGetOutline(aOutline);
    ASSERT_EQ(aOutline.GetSize(), 4);
    const double d = inner.m_ptStart.y; // the faces lie this far inside the reference lines
    // One offset serves all four corners because all walls share one type: with an offset of 200
    // they would be (200, 200) to (9800, 5800). Searching for each corner leaves the outline free
    // to start anywhere and run either way.
    for (const CGPoint& c : {CGPoint(d, d), CGPoint(10000 - d, d), CGPoint(10000 - d, 6000 - d), CGPoint(d, 6000 - d)})
        EXPECT_GE(aOutline.iFindPnt(c), 0) << c.x << ", " << c.y;
    EXPECT_NEAR(pSurface->m_dPlaneAngle, 0.0, 1e-9);
    EXPECT_NEAR(pSurface->dGetBaseHeight(0), pSurface->dGetBaseHeight(1), 1e-9);
}

// Upstairs trusses over the walls of the floor below: while storeys are
// kept apart (164 = 0) those walls carry no ceiling of theirs; taking every
// storey the ceiling follows the walls' faces as on one floor.
TEST_F(AutoSurfaces, ACeilingFollowsOnlyTheWallsOfItsTrussesStorey)
{
    vWalls({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    for (INT_PTR i = 0; i < doc.pGetWallAr()->GetSize(); ++i)
        static_cast<CRWall*>(doc.pGetWallAr()->GetAt(i))->vSetLayer(1);
    pSurface({{0, 0, 5000}, {10000, 0, 5000}, {10000, 6000, 5000}, {0, 6000, 5000}}, 0.0);
    for (double x = 1000; x <= 9000; x += 1000)
        pCeilingTruss(x, 0, 6000)->vSetLayer(2);
    struct Case
    {
        short nAllStoreys;
        size_t nCeilings;
    };
    for (const Case& c : {Case{0, 0u}, Case{1, 1u}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        CAutoCeilingSurfaces ceilings(&doc);
        const std::vector<CRRoofPlane*> aPlanes = CeilingPlanes();
        EXPECT_EQ(aPlanes.size(), c.nCeilings);
        // Removes what this case made so that the next starts without ceilings. The loop runs over
        // a separate list, so taking planes out of the document does not disturb it.
        for (CRRoofPlane* pPlane : aPlanes)
            pPlane->vRemoveAndDelete();
    }
}

// Walls that close a room with no roof surface over it leave the trusses'
// corners as they came: they follow no wall run and make no ceiling.
TEST_F(AutoSurfaces, AClosedRoomWithoutARoofOverItGetsNoCeiling)
{
    vWalls({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    // Same walls and trusses as in the test of the closed room, so the missing roof surface is the
    // only difference.
    for (double x = 1000; x <= 9000; x += 1000)
        pCeilingTruss(x, 0, 6000);
    CAutoCeilingSurfaces ceilings(&doc);
    EXPECT_TRUE(CeilingPlanes().empty());
}

TEST_F(AutoSurfaces, TheModelUpdateRebuildsTheCeilingOnlyWhenTheProjectAsksForIt)
{
    vWalls({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    pSurface({{0, 0, 5000}, {10000, 0, 5000}, {10000, 6000, 5000}, {0, 6000, 5000}}, 0.0);
    for (double x = 1000; x <= 9000; x += 1000)
        pCeilingTruss(x, 0, 6000);
    // Item 359 switches the ceiling in the model update. It is tried off, on, on again and off, so
    // the test covers making, replacing and removing.
    doc.pGetCommon()->vSetInt(359, 0);
    doc.vUpdateModel(0);
    EXPECT_TRUE(CeilingPlanes().empty());
    doc.pGetCommon()->vSetInt(359, 1);
    doc.vUpdateModel(0);
    ASSERT_EQ(CeilingPlanes().size(), 1u);
    doc.vUpdateModel(0);
    EXPECT_EQ(CeilingPlanes().size(), 1u) << "made afresh, not added again";
    // 2400 is the underside of the ceiling members that pCeilingTruss places.
    EXPECT_NEAR(CeilingPlanes()[0]->pGetSurface(0)->dGetBaseHeight(0), 2400.0, 1e-6);
    // Switching the item off must also clear the ceiling that is already there at the next update,
    // not just stop new ones.
    doc.pGetCommon()->vSetInt(359, 0);
    doc.vUpdateModel(0);
    EXPECT_TRUE(CeilingPlanes().empty());
}

class AtticRoom : public AutoSurfaces
{
protected:
    void TearDown() override
    {
        // The view is a member of this fixture, so the document must let go of it before the base
        // TearDown runs. A test that never asked for the view has nothing to remove.
        if (m_bViewAdded)
            doc.RemoveView(&m_view);
        AutoSurfaces::TearDown();
    }
    // The 3D view the renderer draws for; it shows the project's document.
    CView& DocView()
    {
        if (!m_bViewAdded)
        {
            // In MFC a document with this flag set deletes itself when its last view is removed.
            // The document here belongs to the fixture, so the flag must be off before TearDown
            // takes the view out.
            doc.m_bAutoDelete = FALSE;
            doc.AddView(&m_view);
            m_bViewAdded = true;
        }
        return m_view;
    }
    struct CDocView : CView
    {
        // OnDraw is pure virtual in CView, so it needs a body before the view can be created; the
        // tests call the renderer directly.
        void OnDraw(CDC*) override {}
    } m_view;
    bool m_bViewAdded = false;
    // An attic truss across the building in y at x: room sides standing at
    // 1500 from either end, the room's ceiling at 4500.
    CRTruss* pAtticTruss(double x, bool bAttic = true)
    {
        // The truss is 6600 long from y = -300, so station 1500 is y = 1200. Passing false for
        // bAttic leaves the members as they are and clears only the mark, which is then the sole
        // difference.
        CRTruss* t = pTruss(CGPoint(x, -300.0), CGPoint(x, 6300.0));
        t->m_dWidth = 45.0;
        t->vSetDormer(bAttic ? 1 : 0);
        const double dLength = 6600.0;
        vMember(t, 4, 0.0, dLength, 2400.0, 2600.0);
        // The room sides stand on the floor at 2600 and end at 4000, while the ceiling member
        // starts 1000 further in at 4500. The faces that join these two heights are the slopes.
        vMember(t, 9, 1500.0, 1545.0, 2600.0, 4000.0);
        vMember(t, 8, dLength - 1545.0, dLength - 1500.0, 2600.0, 4000.0);
        vMember(t, 7, 2500.0, dLength - 2500.0, 4500.0, 4545.0);
        return t;
    }
};

TEST_F(AtticRoom, TwoAtticTrussesEncloseAFloorACeilingTwoSidesAndTwoSlopes)
{
    pAtticTruss(1000);
    pAtticTruss(2000);
    CRAtticRoomspace room(&doc);
    // The faces come in a fixed order: floor, ceiling, then a side and its slope for each of the
    // two sides, so 2 + 2 x 2 = 6.
    ASSERT_EQ(room.m_aFaces.size(), 6u) << "the two sides of one truss have nothing between them";
    const CRAtticRoomspace::CRFace& floor = room.m_aFaces[0];
    ASSERT_EQ(floor.aOutline.GetSize(), 4);
    // Normals point into the room: up from the floor and, below, down from the ceiling.
    EXPECT_EQ(floor.vNormal.z, 1.0);
    for (INT_PTR i = 0; i < floor.aOutline.GetSize(); ++i)
        EXPECT_NEAR(floor.aOutline[i].z, 2600.0, 1e-6);
    const CRAtticRoomspace::CRFace& ceiling = room.m_aFaces[1];
    EXPECT_EQ(ceiling.vNormal.z, -1.0);
    for (INT_PTR i = 0; i < ceiling.aOutline.GetSize(); ++i)
        EXPECT_NEAR(ceiling.aOutline[i].z, 4500.0, 1e-6);
    // Steps through the pairs 2-3 and 4-5. The check for six faces has to stop the test on
    // failure, as f + 1 would otherwise run past the end.
    for (size_t f = 2; f < room.m_aFaces.size(); f += 2)
    {
        const CRAtticRoomspace::CRFace& side = room.m_aFaces[f];
        EXPECT_NEAR(side.vNormal.z, 0.0, 1e-9);
        EXPECT_NEAR(side.vNormal.dLength(), 1.0, 1e-9);
        // The side stands from the floor up to the top of the room side.
        EXPECT_NEAR(side.aOutline[0].z, 4000.0, 1e-6);
        EXPECT_NEAR(side.aOutline[1].z, 2600.0, 1e-6);
        const CRAtticRoomspace::CRFace& slope = room.m_aFaces[f + 1];
        EXPECT_NEAR(slope.vNormal.dLength(), 1.0, 1e-9);
    }
}

TEST_F(AtticRoom, TrussesThatAreNoAtticGiveNoRoomAndAnUpdateDropsTheCachedOne)
{
    pAtticTruss(1000, false);
    pAtticTruss(2000, false);
    // The first request builds the room and caches it even when it is empty, which is what the
    // next check relies on.
    EXPECT_TRUE(doc.pGetAtticRoomSpace()->m_aFaces.empty());
    for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
        static_cast<CRTruss*>(doc.pGetTrussAr()->GetAt(i))->vSetDormer(1);
    EXPECT_TRUE(doc.pGetAtticRoomSpace()->m_aFaces.empty()) << "kept until the next update";
    // The update only drops the cached room and leaves the pointer null; the request after it
    // builds the new one with the trusses' current marks.
    doc.vUpdateModel(0);
    EXPECT_EQ(doc.m_pAtticRoomspace, nullptr);
    EXPECT_EQ(doc.pGetAtticRoomSpace()->m_aFaces.size(), 6u);
}
// The 3D view's pass: with show-mode flag 79 off it draws nothing and leaves
// the document's cached room as it is (none made, one made kept).
TEST_F(AtticRoom, TheViewsPassSkipsTheRoomWithItsFlagOffAndLeavesTheCacheAlone)
{
    pAtticTruss(1000);
    pAtticTruss(2000);
    CView& view = DocView();
    CRShowMode show;
    // The renderer is given the address of show, and the same renderer serves every pass below
    // while the flag is switched between them.
    CRRenderer renderer(&view, &show);
    // Each call draws into a fresh recorder, so the count covers that one pass and not those
    // before it.
    auto nDrawn = [&] {
        CGLRecorder rec;
        CGLSinkScope scope(&rec);
        renderer.vDrawAtticRooms(CRRenderer::nModeFull);
        return rec.aPrims.size();
    };
    // The flag is off first, while nothing is cached; once the room had been drawn, a null pointer
    // could no longer show that the pass builds none.
    show.vSetFlag(79, 0);
    EXPECT_EQ(nDrawn(), 0u);
    EXPECT_EQ(doc.m_pAtticRoomspace, nullptr) << "no room is built for a view that does not show it";
    show.vSetFlag(79, 1);
    EXPECT_GT(nDrawn(), 0u);
    CRAtticRoomspace* pCached = doc.m_pAtticRoomspace;
    ASSERT_NE(pCached, nullptr);
    show.vSetFlag(79, 0);
    EXPECT_EQ(nDrawn(), 0u);
    EXPECT_EQ(doc.m_pAtticRoomspace, pCached) << "the cached room stays";
}

TEST_F(AtticRoom, TheRoomIsDrawnTranslucentGreenFaceByFaceOnScreenWhenShownForADocument)
{
    pAtticTruss(1000);
    pAtticTruss(2000);
    // This room is built here and drawn directly, so the document's cache is not involved.
    CRAtticRoomspace room(&doc);
    ASSERT_FALSE(room.m_aFaces.empty());
    CView& view = DocView();
    CRShowMode show;
    // The recorder logs state changes as a word and the number of the GL constant, so the texts to
    // look for are put together the same way.
    const std::string strBlendOff = "Disable " + std::to_string(GL_BLEND);
    const std::string strBlendOn = "Enable " + std::to_string(GL_BLEND);
    const struct
    {
        const char* pszName;
        bool bShown;
        int nMode;
        bool bWithView;
        bool bDrawn;
    } cases[] = {
        {"shown on screen", true, CRRenderer::nModeFull, true, true},
        {"shown in the reduced drawing", true, CRRenderer::nModeReduced, true, true},
        {"not shown", false, CRRenderer::nModeFull, true, false},
        {"written to the scene text", true, CRRenderer::nModeExport, true, false},
        {"renderer without a document", true, CRRenderer::nModeFull, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        show.vSetFlag(79, c.bShown ? 1 : 0);
        CRRenderer renderer(c.bWithView ? &view : nullptr, &show);
        CGLRecorder rec;
        {
            // The inner block ends the redirection to the recorder before the results are read.
            CGLSinkScope scope(&rec);
            room.vDrawGL(&renderer, c.nMode);
        }
        // An empty recording has no log entries for the order checks below, so these cases end
        // here.
        if (!c.bDrawn)
        {
            EXPECT_TRUE(rec.aPrims.empty());
            continue;
        }
        for (const std::string& strOff : {"Disable " + std::to_string(GL_LIGHTING),
                                          "Disable " + std::to_string(GL_TEXTURE_2D),
                                          "Disable " + std::to_string(GL_CULL_FACE)})
        {
            const int nOff = rec.nLogIndex(strOff);
            // A missing entry gives a negative index, which would pass the less-than check after
            // it, so presence is required first.
            ASSERT_GE(nOff, 0) << strOff;
            EXPECT_LT(nOff, rec.nLogIndex("Begin " + std::to_string(GL_LINES)));
        }
        const int nFirstBegin = int(std::find_if(rec.aLog.begin(), rec.aLog.end(),
                                                 [](const std::string& e) { return e.rfind("Begin ", 0) == 0; }) -
                                    rec.aLog.begin());
        const int nDepthOff = rec.nLogIndex("DepthOff");
        EXPECT_TRUE(nDepthOff >= 0 && nDepthOff < nFirstBegin) << "translucent faces write no depth";
        // Fills and outlines share one colour, green 190 / 255 or about 0.745 with alpha 0.3; the
        // outlines differ only in being drawn with blending off.
        for (const CGLPrimitive& prim : rec.aPrims)
        {
            EXPECT_NEAR(prim.aColor[0], 0.0, 1e-9);
            EXPECT_NEAR(prim.aColor[1], 190.0 / 255.0, 1e-6);
            EXPECT_NEAR(prim.aColor[2], 0.0, 1e-9);
            EXPECT_NEAR(prim.aColor[3], 0.3, 1e-6);
        }
        // Each face is filled, then outlined without blending, with its own normal.
        int nFrom = nFirstBegin;
        // Counts through the primitives once across all faces, in step with nFrom, which does the
        // same for the log.
        size_t nPrim = 0;
        for (const CRAtticRoomspace::CRFace& face : room.m_aFaces)
        {
            // The searches start at nFrom, so they find this face's entries and not those of a
            // face before it. The order wanted is fill, blending off, lines, blending on.
            const int nOff = rec.nLogIndex(strBlendOff, nFrom);
            const int nLines = rec.nLogIndex("Begin " + std::to_string(GL_LINES), nFrom);
            const int nOn = rec.nLogIndex(strBlendOn, nFrom);
            ASSERT_GE(nOff, 0);
            const auto itFill = std::find_if(rec.aLog.begin() + nFrom, rec.aLog.end(),
                                             [](const std::string& e) { return e.rfind("Begin ", 0) == 0; });
            EXPECT_LT(itFill - rec.aLog.begin(), nOff) << "filled first";
            EXPECT_LT(nOff, nLines);
            EXPECT_LT(nLines, nOn) << "blending again after the outline";
            // Moves past the end of this face's entries, so the next face is matched against its
            // own.
            nFrom = nOn + 1;
            // A fill may take several primitives, so everything up to the next set of lines
            // belongs to this face and must carry its normal.
            while (nPrim < rec.aPrims.size() && rec.aPrims[nPrim].nMode != GL_LINES)
            {
                EXPECT_LT(rec.aPrims[nPrim].vNormal.dDist3D(face.vNormal), 1e-9);
                ++nPrim;
            }
            // Stops the test if the primitives ran out during the fill, because the next line
            // reads the outline at this index.
            ASSERT_LT(nPrim, rec.aPrims.size());
            const CGLPrimitive& outline = rec.aPrims[nPrim++];
            EXPECT_LT(outline.vNormal.dDist3D(face.vNormal), 1e-9);
            // GL_LINES takes two vertices for each edge, so an outline of 4 corners gives 8
            // vertices, and vertex 2 * i is the start of edge i, the corner i of the face.
            ASSERT_EQ(outline.aLocal.size(), size_t(2 * face.aOutline.GetSize()));
            for (INT_PTR i = 0; i < face.aOutline.GetSize(); ++i)
                EXPECT_LT(outline.aLocal[size_t(2 * i)].dDist3D(face.aOutline[i]), 1e-9) << i;
        }
        EXPECT_EQ(nPrim, rec.aPrims.size()) << "nothing drawn but the faces";
    }
}

} // namespace
