// The wall under a roof surface's eaves: which wall carries the base line,
// the overhang measured to it and set through the base limit lines, the
// overhang that gives a height above the wall, and the slope symbols.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cmath>
#include <memory>

namespace kvroofsurfacewallstest
{

// Tangent of the 30 degree pitch given to pAddSurface in SetUp. The expected base heights are
// worked out with it, so the two have to change together.
constexpr double dTan30 = 0.57735026918962576;
// Index of the document setting that picks what the overhang is measured to: 1 takes the wall's
// outer face, 0 the line from PntStart to PntEnd. Tests that depend on the choice set it
// themselves.
constexpr int nMeasureToOuterFace = 169;

// Fixture with one sloped surface over an outline reaching from y = -600 to 6000 and no walls.
// Each test adds the walls it needs, mostly along y = 0, so the surface sticks out past them
// towards negative y.
struct SurfaceWalls : public ::testing::Test
{
    CKapDoc doc;
    // The walls keep a plain pointer to this type, so it has to stay alive as long as they are
    // used.
    std::unique_ptr<CRWallType> pType;
    CRRoofPlane* pPlane = nullptr;
    CRRoofSurface* pSurface = nullptr;

    void SetUp() override
    {
        // The forced document is set before any wall type, plane or surface is made, and TearDown
        // clears it because doc ends with the fixture.
        vSetForcedDoc(&doc);
        pType = std::make_unique<CRWallType>();
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        pType->vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
        pPlane = pAddClosedPlane(doc, {{-1000, -600}, {11000, -600}, {11000, 6000}, {-1000, 6000}}, 1);
        pSurface = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(0), 30.0);
        // Both ends get the same height, so the base line starts level, and 2400 is also the wall
        // top that pAddWall sets.
        pSurface->vSetBaseHeight(0, 2400);
        pSurface->vSetBaseHeight(1, 2400);
    }
    void TearDown() override { vSetForcedDoc(nullptr); }

    CRWall* pAddWall(const CGPoint& a, const CGPoint& b)
    {
        auto* pWall = new CRWall;
        // The defaults go in first; the type, reference, direction, end points and tops set below
        // would otherwise be overwritten.
        pWall->vSetDefaults();
        pWall->pWallType = pType.get();
        pWall->nRef = 1;
        pWall->nDir = 2;
        pWall->PntStart = a;
        pWall->PntEnd = b;
        for (short n = 0; n < 2; ++n)
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        doc.pGetWallAr()->Add(pWall);
        return pWall;
    }
    // Read afresh on each call, since the base point moves with the overhang. For a wall on y = 0
    // the overhang is this value negated: a base at -800 overhangs by 800.
    double dBaseY() const { return pSurface->m_Base1Pnt.y; }
};

TEST_F(SurfaceWalls, TheBaseWallIsTheNearestParallelWallUnderTheSurface)
{
    EXPECT_EQ(pSurface->pGetBaseWall(&doc), nullptr) << "no walls";
    pAddWall(CGPoint(0, 0), CGPoint(0, 5000));             // square to the base line
    pAddWall(CGPoint(0, -3000), CGPoint(10000, -3000));    // outside the surface
    CRWall* pInner = pAddWall(CGPoint(0, 3000), CGPoint(10000, 3000));
    // The inner wall wins although it stands 3000 up the slope, because the other two are ruled
    // out by direction and by position.
    EXPECT_EQ(pSurface->pGetBaseWall(&doc), pInner);
    CRWall* pEaves = pAddWall(CGPoint(10000, 0), CGPoint(0, 0)); // reversed still counts
    EXPECT_EQ(pSurface->pGetBaseWall(&doc), pEaves);
    EXPECT_EQ(pSurface->pGetBaseWall(nullptr), nullptr);
    EXPECT_DOUBLE_EQ(pSurface->dGetOverhang(&doc), pSurface->dGetOverhangAtWall(&doc, pEaves));
}

// A two-storey project: the ground floor's wall (layer 0, top 2400) stands
// under the upstairs wall (layer 1, top 5200) that carries the upstairs roof,
// both along the eaves. While storeys are kept apart (setting 164 at 0) the
// roof's base wall, the wall parallel to its eaves and the wall point the
// height above the wall is measured from are the upstairs wall's; while
// storeys carry one another the first of the two listed still wins.
TEST_F(SurfaceWalls, TheWallUnderTheEavesIsOneOfTheRoofsStorey)
{
    pPlane->vSetLayer(1);
    pSurface->vSetBaseHeight(0, 5200);
    pSurface->vSetBaseHeight(1, 5200);
    // The ground floor's wall must be added first: the case with storeys together expects the
    // earlier of two equally near walls.
    CRWall* pGround = pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    // Same end points as the wall below, so distance cannot decide between them and only the layer
    // or the list order can.
    CRWall* pUpper = pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    pUpper->vSetLayer(1);
    for (short n = 0; n < 2; ++n)
    {
        pUpper->vSetZ(n, CRWall::LEVEL_LOWER, 2400.0);
        pUpper->vSetZ(n, CRWall::LEVEL_UPPER, 5200.0);
    }
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        CRWall* pExpected;
        double dWallTop;
    } aCases[] = {
        {"storeys apart", 0, pUpper, 5200.0},
        {"storeys carry one another", 1, pGround, 2400.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        doc.vSetCommonInt(164, c.nStoreysCarry);
        EXPECT_EQ(pSurface->pGetBaseWall(&doc), c.pExpected);
        EXPECT_EQ(pSurface->pGetParallelWall(&doc, CGPoint(5000, -50)), c.pExpected);
        CGPoint ptWall;
        ASSERT_TRUE(pSurface->bGetWallPnt(&doc, ptWall));
        EXPECT_NEAR(ptWall.z, c.dWallTop, 1e-6) << "the height above the wall is measured from its top";
        CGPoint ptSupport;
        ASSERT_TRUE(pSurface->bGetSupportPnt(&doc, ptSupport));
        EXPECT_NEAR(ptSupport.z, c.dWallTop, 1e-6);
    }
}

TEST_F(SurfaceWalls, SettingTheOverhangMovesTheEavesAndLowersTheBaseHeights)
{
    pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    doc.vSetCommonInt(nMeasureToOuterFace, 0);
    EXPECT_NEAR(pSurface->dGetWallDistance(&doc), -dBaseY(), 1e-6) << "measured to the wall's middle";
    // Kept as the starting value, so the expected drop in height comes from the distance really
    // moved.
    const double dBefore = pSurface->dGetWallDistance(&doc);

    pSurface->vSetOverhangTo(&doc, dBefore + 0.4);
    EXPECT_NEAR(pSurface->dGetWallDistance(&doc), dBefore, 1e-9) << "under half a millimetre nothing moves";

    pSurface->vSetOverhangTo(&doc, 800);
    EXPECT_NEAR(pSurface->dGetWallDistance(&doc), 800, 1e-6);
    EXPECT_NEAR(dBaseY(), -800, 1e-6);
    // The roof plane stays where it is and the eaves slide down it. From a start of 600, going to
    // 800 lowers the base by 200 * 0.577 = 115.5, to about 2284.5.
    EXPECT_NEAR(pSurface->dGetBaseHeight(0), 2400 - (800 - dBefore) * dTan30, 1e-6);
    EXPECT_NEAR(pSurface->dGetBaseHeight(1), pSurface->dGetBaseHeight(0), 1e-9);
}

// The overhang dialog's rule: the overhang to the base wall becomes the one
// asked for, whichever wall the caller names.
TEST_F(SurfaceWalls, TheOverhangAskedForIsTakenAgainstTheBaseWall)
{
    CRWall* pEaves = pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    const double dBefore = pSurface->dGetOverhang(&doc);
    const double dHeight = pSurface->dGetBaseHeight(0);
    // The cases run one after another on the same surface, yet each is checked against the
    // starting overhang and height, so an error carried over from an earlier case would show. An
    // overhang smaller than the start raises the base height.
    struct Case { double dAsked, dExpected; } aCases[] = {{dBefore + 0.3, dBefore}, {300, 300}, {650, 650}};
    for (const Case& c : aCases)
    {
        pSurface->vSetOverhang(&doc, pEaves, c.dAsked);
        EXPECT_NEAR(pSurface->dGetOverhang(&doc), c.dExpected, 1e-6) << c.dAsked;
        EXPECT_NEAR(pSurface->dGetBaseHeight(0), dHeight - (c.dExpected - dBefore) * dTan30, 1e-6) << c.dAsked;
    }
    pSurface->vSetOverhang(&doc, nullptr, 500);
    EXPECT_NEAR(pSurface->dGetOverhang(&doc), 500, 1e-6) << "without a wall named";
}

TEST_F(SurfaceWalls, TheOuterFaceSettingMeasuresToTheWallOutline)
{
    CRWall* pWall = pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    CGPoint ptCross;
    ASSERT_TRUE(pSurface->bGetWallCross(pWall, ptCross));
    CGPoint aCorners[4];
    pWall->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
    // The eaves lie towards negative y, so the smallest corner y belongs to the face nearest to
    // them.
    const double dNearFace = std::min({aCorners[0].y, aCorners[1].y, aCorners[2].y, aCorners[3].y});
    EXPECT_NEAR(ptCross.y, dNearFace, 1e-6) << "the face that looks at the eaves";
    // 5000 is the middle of the wall and also of the outline, which runs from -1000 to 11000.
    EXPECT_NEAR(ptCross.x, 5000, 1e-6);

    doc.vSetCommonInt(nMeasureToOuterFace, 1);
    CGPoint ptWall;
    ASSERT_TRUE(pSurface->bGetWallPntOf(&doc, ptWall));
    EXPECT_NEAR(ptWall.y, ptCross.y, 1e-9);
    doc.vSetCommonInt(nMeasureToOuterFace, 0);
    ASSERT_TRUE(pSurface->bGetWallPntOf(&doc, ptWall));
    EXPECT_NEAR(ptWall.y, 0, 1e-9);
}

TEST_F(SurfaceWalls, TheHeightAboveTheWallMovesTheEavesOnly)
{
    pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    const double dWant = 300;
    pSurface->vSetHeightAboveWall(&doc, 0.0, dWant);
    EXPECT_NEAR(pSurface->dGetOverhangForHeight(&doc, dWant), 0.0, 1e-6);
    // Unlike vSetOverhangTo, this shifts the eaves sideways at an unchanged height, so the whole
    // slope moves over the wall and its height there changes.
    EXPECT_DOUBLE_EQ(pSurface->dGetBaseHeight(0), 2400) << "the base heights stay";

    // The first argument is the part of the overhang left unapplied: asking again for the same
    // height then reports 150 still to go, not 0.
    pSurface->vSetHeightAboveWall(&doc, 150.0, dWant);
    EXPECT_NEAR(pSurface->dGetOverhangForHeight(&doc, dWant), 150.0, 1e-6) << "the offset is kept back";
}

TEST_F(SurfaceWalls, FlatOrWalllessSurfacesChangeNothing)
{
    const double dY = dBaseY();
    pSurface->vSetOverhangTo(&doc, 900);
    pSurface->vSetHeightAboveWall(&doc, 0, 300);
    EXPECT_DOUBLE_EQ(dBaseY(), dY) << "no wall";
    EXPECT_EQ(pSurface->dGetOverhangForHeight(&doc, 300), 0.0);

    // With a wall in place, the zero pitch set next is the only reason left for nothing to happen.
    // On a level surface no sideways shift changes the height over the wall.
    pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    pSurface->m_dPlaneAngle = 0.0;
    EXPECT_EQ(pSurface->dGetWallDistance(&doc), 0.0);
    EXPECT_EQ(pSurface->dGetOverhangForHeight(&doc, 300), 0.0);
    pSurface->vSetHeightAboveWall(&doc, 0, 300);
    EXPECT_DOUBLE_EQ(dBaseY(), dY);
}

TEST_F(SurfaceWalls, OnlyASlopedBaseOffersTheSecondSymbol)
{
    pSurface->vBuildSlopeSymbols(nullptr);
    // The second anchor can be read even while its symbol is not on offer, so the same point
    // serves for both checks.
    const CGPoint ptSecond = pSurface->GetSymbolAnchor(1);
    EXPECT_EQ(pSurface->nGetNearestSymbol(ptSecond), 0) << "level base heights";

    pSurface->vSetBaseHeight(1, 2600);
    // The symbols are not built again after the height change: whether the second one is offered
    // follows the base heights at the time of the call.
    EXPECT_EQ(pSurface->nGetNearestSymbol(ptSecond), 1);
    EXPECT_EQ(pSurface->nGetNearestSymbol(pSurface->GetSymbolAnchor(0)), 0);

    CGPointArray aPnts;
    pSurface->vGetSymbolPnts(1, aPnts);
    EXPECT_EQ(aPnts.GetSize(), pSurface->m_aSymbol2.GetSize());
}

} // namespace kvroofsurfacewallstest
