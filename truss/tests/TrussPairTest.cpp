// Top hats: the ridge a top hat stands on, where it is placed, its bearings,
// its design-file key, the common-value test, the stored pair records and
// the rule that the first truss owns the pair.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "loads/RSupportData.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <cmath>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
constexpr double dPi = 3.14159265358979323846;

// A truss whose profile is given, as the design supports would give it.
class ProfileTruss : public CRTruss
{
public:
    // Empties the array first, so the caller gets the given profile alone, whatever the array held
    // before. The document and the number play no part in the answer.
    void vGetEndSupports(CKapDoc*, CGPointArray& aPnts, int) override
    {
        aPnts.RemoveAll();
        aPnts.Append(m_aProfile);
    }
    // Two points to a segment, start and end. A corner shared by two segments therefore stands in
    // the list twice.
    CGPointArray m_aProfile;
};

CGPointArray aSegments(std::initializer_list<CGPoint> pts)
{
    CGPointArray a;
    for (const CGPoint& p : pts)
        a.Add(p);
    return a;
}

// Trusses made by pGable belong to m_owned, and the document's list merely points to them. A test
// that makes trusses with a bare new and gives them to the document must end them itself through
// vDelete.
class TrussPairTest : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override
    {
        // The list is emptied before m_owned deletes the trusses, so the document is not left with
        // pointers to them.
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
    }
    // A gable from (0,0) along x: the ridge at x = 5000, 2000 high.
    ProfileTruss* pGable(double dLength, double dWidth = 45.0, short nRef = 0)
    {
        auto* p = new ProfileTruss;
        m_owned.emplace_back(p);
        p->m_Pnt[0] = CGPoint(0, 0, 0);
        p->m_Pnt[1] = CGPoint(dLength, 0, 0);
        p->m_dWidth = dWidth;
        p->m_nRefLine = nRef;
        // The level comes from the truss itself, no walls are asked.
        p->m_bSupportLevelRelative = 1;
        p->m_dSupportLevel = 0.0;
        // The right slope falls 0.4 per unit from the ridge: a length of 10000 ends at 0, one of
        // 8000 at 800. A length under 5000 turns the last segment back; 4000 ends it at 2400, to
        // the left of the ridge.
        p->m_aProfile = aSegments({CGPoint(0, 0, 0), CGPoint(5000, 0, 2000), CGPoint(5000, 0, 2000),
                                   CGPoint(dLength, 0, 2000 - (dLength - 5000) * 0.4)});
        return p;
    }
    // Fills the pair's own fields and does not call vSetPair, so the trusses are not told of the
    // pair and the returned pointer remains its owner.
    std::unique_ptr<CRTrussPair> pPairOf(CRTruss* pFirst, CRTruss* pSecond, short nFixing)
    {
        auto p = std::make_unique<CRTrussPair>();
        p->m_pFirst = pFirst;
        p->m_pSecond = pSecond;
        p->m_nFixing = nFixing;
        return p;
    }
    CKapDoc m_doc;
    // Declared after m_doc and so destroyed before it: the document still exists while the trusses
    // go.
    std::vector<std::unique_ptr<CRTruss>> m_owned;
};

// A ridge is the upper end of a rising segment. If segments follow, the falling one has to start
// at that very point: a start 100 further on gives no ridge. A rise of 0.5 is too little, and a
// flat piece before the gable is passed over.
TEST(TrussRidgeTest, RidgeOfSupportProfiles)
{
    struct Case
    {
        const char* pszName;
        CGPointArray aSegments;
        bool bFound;
        // The ridge point and the slopes on both sides in degrees, a falling side negative. 3000
        // up over 3000 gives 45 on the left and -45 on the right; with no falling side the right
        // slope is 0.
        double x, z, dLeft, dRight;
    };
    const double d45 = 45.0;
    const Case cases[] = {
        {"mono rising", aSegments({CGPoint(0, 0, 0), CGPoint(2000, 0, 2000)}), true, 2000, 2000, d45, 0.0},
        {"mono falling", aSegments({CGPoint(0, 0, 2000), CGPoint(2000, 0, 0)}), false, 0, 0, 0, 0},
        {"mono rising below 1", aSegments({CGPoint(0, 0, 0), CGPoint(2000, 0, 0.5)}), false, 0, 0, 0, 0},
        {"gable", aSegments({CGPoint(0, 0, 0), CGPoint(3000, 0, 3000), CGPoint(3000, 0, 3000), CGPoint(6000, 0, 0)}),
         true, 3000, 3000, d45, -d45},
        {"falling side starts elsewhere",
         aSegments({CGPoint(0, 0, 0), CGPoint(3000, 0, 3000), CGPoint(3100, 0, 3000), CGPoint(6000, 0, 0)}), false, 0,
         0, 0, 0},
        {"flat then gable",
         aSegments({CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 0), CGPoint(2000, 0, 1000),
                    CGPoint(2000, 0, 1000), CGPoint(3000, 0, 0)}),
         true, 2000, 1000, d45, -d45},
        {"nothing", CGPointArray(), false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        CGPoint r;
        // 99 is no expected slope, so the 0 on the right of a mono-pitch must have been written by
        // bFindRidge.
        double a = 99, b = 99;
        EXPECT_EQ(bFindRidge(c.aSegments, r, a, b), c.bFound) << c.pszName;
        if (!c.bFound)
            continue;
        EXPECT_NEAR(r.x, c.x, 1e-9) << c.pszName;
        EXPECT_NEAR(r.z, c.z, 1e-9) << c.pszName;
        EXPECT_NEAR(a, c.dLeft, 1e-9) << c.pszName;
        EXPECT_NEAR(b, c.dRight, 1e-9) << c.pszName;
    }
}

// Both offsets run from the first truss's reference line to the top hat's, counted to the right of
// the first truss: an offset of 36 puts the top hat at y = -36 in the placing test.
TEST_F(TrussPairTest, OffsetsFollowTheReferenceSidesOfBothTrusses)
{
    struct Case
    {
        short r1, r2;
        // dSide lays the top hat against the right face of the first truss, dCentre brings the two
        // centre lines together. For sides 2 and 0 the first truss lies from -90 to 0. The top
        // hat's line is then at -90 - 36 = -126 beside it, or at -45 - 18 = -63 on its centre.
        double dSide, dCentre;
    };
    // t1 = 90 (two plies of 45), t2 = 36.
    const Case cases[] = {
        {0, 0, 36.0, -45.0 + 18.0}, {1, 1, 45.0 + 18.0, 0.0}, {2, 2, 90.0, 45.0 - 18.0},
        {0, 2, 0.0, -45.0 - 18.0},  {2, 0, 90.0 + 36.0, 45.0 + 18.0},
    };
    for (const Case& c : cases)
    {
        ProfileTruss* p1 = pGable(10000, 45.0, c.r1);
        // The offsets use the thickness of all plies, 2 x 45 = 90, not the width of one.
        p1->m_nPlies = 2;
        ProfileTruss* p2 = pGable(4000, 36.0, c.r2);
        auto pair = pPairOf(p1, p2, 0);
        EXPECT_DOUBLE_EQ(pair->dGetSideOffset(), c.dSide) << c.r1 << "," << c.r2;
        EXPECT_DOUBLE_EQ(pair->dGetCentreOffset(), c.dCentre) << c.r1 << "," << c.r2;
    }
}

TEST_F(TrussPairTest, TopHatStandsOverTheRidgeBesideTheFirstTruss)
{
    ProfileTruss* p1 = pGable(10000, 45.0, 0);
    // The 4000 is just a starting length: placing rewrites both ends, and the top hat comes out
    // 7500 long.
    ProfileTruss* p2 = pGable(4000, 36.0, 0);
    auto pair = pPairOf(p1, p2, 0);
    pair->m_dHeightReduction = 500.0;
    pair->vPlaceSecond();
    // e = 2000 - 500 reaches 1500 / 0.4 = 3750 down either slope.
    EXPECT_NEAR(pair->m_dTopHatHeight, 2000.0, 1e-9);
    EXPECT_NEAR(p2->m_Pnt[0].x, 1250.0, 1e-6);
    EXPECT_NEAR(p2->m_Pnt[1].x, 8750.0, 1e-6);
    // Lapped on reference sides 0 and 0: one top-hat thickness beside the line.
    EXPECT_NEAR(p2->m_Pnt[0].y, -36.0, 1e-6);
    EXPECT_NEAR(p2->m_Pnt[1].y, -36.0, 1e-6);
    // The line carries the level of the ridge, although the slope under its end at x = 1250 is
    // only 500 high.
    EXPECT_NEAR(p2->m_Pnt[0].z, 2000.0, 1e-9);

    // Scabbed on the centre lines: the two lines 0.01 apart.
    p1->m_nRefLine = 1;
    p2->m_nRefLine = 1;
    // Fixing and reference sides are read when the top hat is placed, so they have to be set
    // before vPlaceSecond. Placing again starts from the first truss, not from the top hat's last
    // place: y goes from -36 to -0.01. The centre offset for sides 1 and 1 is 0, which leaves just
    // the 0.01.
    pair->vSetFixing(1);
    pair->vPlaceSecond();
    EXPECT_NEAR(p2->m_Pnt[0].y, -0.01, 1e-9);
}

// The reach down a slope is the height left after the reduction divided by the slope, 1500 / 0.4 =
// 3750, but no more than the slope's own run. On the right that is 3000, so the top hat ends at
// 8000 and not at 8750.
TEST_F(TrussPairTest, ExtentsAreCutAtTheTrussEndsAndFlatSidesReachNothing)
{
    // The right slope falls over 3000 only; the top hat would reach 3750.
    ProfileTruss* p1 = pGable(8000);
    ProfileTruss* p2 = pGable(4000);
    auto pair = pPairOf(p1, p2, 0);
    pair->m_dHeightReduction = 500.0;
    pair->vPlaceSecond();
    EXPECT_NEAR(p2->m_Pnt[0].x, 1250.0, 1e-6);
    EXPECT_NEAR(p2->m_Pnt[1].x, 8000.0, 1e-6);

    // A mono-pitch top: the ridge at its high end, nothing to the right.
    p1->m_aProfile = aSegments({CGPoint(0, 0, 0), CGPoint(5000, 0, 2000)});
    // The ridge is worked out from the profile on each placing, so the changed profile takes
    // effect without any other call.
    pair->vPlaceSecond();
    EXPECT_NEAR(p2->m_Pnt[1].x, 5000.0, 1e-6);
    EXPECT_NEAR(p2->m_Pnt[0].x, 1250.0, 1e-6);

    CGPoint r;
    // Here the two values are the reaches to the left and right of the ridge, not the slopes that
    // bFindRidge gives.
    double dLeft = 0, dRight = 0;
    // A level rise within 0.005 degrees of vertical reaches nothing.
    const double dx = 2000.0 / std::tan((90.0 - 0.004) * dPi / 180.0);
    p1->m_aProfile = aSegments({CGPoint(5000 - dx, 0, 0), CGPoint(5000, 0, 2000)});
    // The ridge itself is still found. The run dx is about 0.14 for a rise of 2000, a slope of
    // 89.996 degrees, and just its reach is taken as 0.
    ASSERT_TRUE(pair->bGetRidge(r, dLeft, dRight));
    EXPECT_EQ(dLeft, 0.0);
    EXPECT_EQ(dRight, 0.0);

    // Too much reduction: the top hat keeps its place.
    const CGPoint ptBefore = p2->m_Pnt[0];
    // 2000 - 2500 leaves -500, less than nothing to stand on: bGetRidge refuses and vPlaceSecond
    // returns with both ends untouched.
    pair->m_dHeightReduction = 2500.0;
    EXPECT_FALSE(pair->bGetRidge(r, dLeft, dRight));
    pair->vPlaceSecond();
    EXPECT_TRUE(p2->m_Pnt[0].bEqual(ptBefore));
}

TEST_F(TrussPairTest, BearingsSitOnTheFirstTrussChordsAtBothEnds)
{
    ProfileTruss* p1 = pGable(10000);
    p1->m_Dimensions.vAddEntry(0, 1, 97, "", 0, 0, "");
    // The 97 chosen here is the chord depth of the first truss that comes back below as 97 /
    // sin(a).
    p1->m_Dimensions.vSetDim(0, 97);
    ProfileTruss* p2 = pGable(7500);
    // The slope of the bearings is taken from the top hat's own profile, so it gets one that fits
    // its length: 1500 over 3750, again 0.4.
    p2->m_aProfile = aSegments({CGPoint(0, 0, 0), CGPoint(3750, 0, 1500), CGPoint(3750, 0, 1500), CGPoint(7500, 0, 0)});
    auto pair = pPairOf(p1, p2, 0);
    pair->m_dBearingRise = 100.0;
    pair->m_dLapLength = 0.0;
    CRSupportDataAr aData;
    pair->vAddBearings(aData);
    ASSERT_EQ(aData.GetSize(), 2);
    const double a = std::atan2(1500.0, 3750.0);
    // The slope needs 100 / 0.4 = 250 to climb the rise, and a chord 97 deep cut level at this
    // slope is about 261.18 long. The left bearing starts at about 511.18.
    const double x = 100.0 / std::tan(a) + 97.0 / std::sin(a);
    const double L = p2->dGetLength();
    EXPECT_NEAR(aData[0].m_Start.x, x, 1e-6);
    EXPECT_NEAR(aData[0].m_End.x, x + 100.0, 1e-6);
    // The right bearing mirrors the left one from the far end: with L = 7500 it runs from about
    // 6888.82 to 6988.82. Start stays the smaller station at both ends.
    EXPECT_NEAR(aData[1].m_Start.x, L - x - 100.0, 1e-6);
    EXPECT_NEAR(aData[1].m_End.x, L - x, 1e-6);
    for (INT_PTR i = 0; i < 2; ++i)
    {
        EXPECT_EQ(aData[i].m_nType, 2);
        EXPECT_NEAR(aData[i].m_Start.z, 100.0, 1e-9);
    }

    // Without a ridge of its own the top hat gets no bearings.
    p2->m_aProfile.RemoveAll();
    CRSupportDataAr aNone;
    pair->vAddBearings(aNone);
    EXPECT_EQ(aNone.GetSize(), 0);
}

TEST_F(TrussPairTest, DesignKeyAndCommonValues)
{
    ProfileTruss* p1 = pGable(10000);
    ProfileTruss* p2 = pGable(4000);
    auto pair = pPairOf(p1, p2, 0);
    pair->m_dHeightReduction = 500.0;
    pair->m_dBearingRise = 100.0;
    pair->m_dLapLength = 300.0;
    pair->m_dScabLength = 600.0;
    // The key can be asked for without a pair, and is then the plain "0".
    EXPECT_EQ(CRTrussPair::GetDesignKey(nullptr, p1), "0");
    EXPECT_EQ(CRTrussPair::GetDesignKey(pair.get(), p1), "1,1,500.00,100.00,300.00");
    pair->vSetFixing(1);
    // The last number follows the fixing: the lap length 300 while lapped, the scab length 600
    // once scabbed.
    EXPECT_EQ(CRTrussPair::GetDesignKey(pair.get(), p2), "2,2,500.00,100.00,600.00");
    pair->vSetFixing(7);
    EXPECT_FALSE(pair->bIsScabbed());

    auto other = pPairOf(p1, p2, 0);
    // The other pair differs by 0.4 in the reduction and by 1.0 in the rise. Of the checks listed
    // below, number 2 alone reports a difference, so small differences are let pass.
    other->m_dHeightReduction = 500.4;
    other->m_dBearingRise = 101.0;
    other->m_dLapLength = 300.0;
    other->m_dScabLength = 600.0;
    CObArray aPairs;
    // An empty list counts as equal, there being nothing that differs.
    EXPECT_TRUE(CRTrussPair::bAllEqual(2, aPairs));
    // The array holds bare pointers and deletes nothing; both pairs remain with their unique_ptr.
    aPairs.Add(pair.get());
    aPairs.Add(other.get());
    const struct
    {
        int nCheck;
        // Check 1 holds although one pair was given fixing 7 and the other has 0: neither is
        // scabbed.
        bool bEqual;
    } cases[] = {{1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}, {9, true}};
    for (const auto& c : cases)
        EXPECT_EQ(CRTrussPair::bAllEqual(c.nCheck, aPairs), c.bEqual) << c.nCheck;
    // Now one pair is scabbed and the other is not, so check 1 fails.
    other->m_nFixing = 1;
    EXPECT_FALSE(CRTrussPair::bAllEqual(1, aPairs));
}

TEST_F(TrussPairTest, APairThatCannotBePlacedLeavesTheProjectAsItWas)
{
    struct Case
    {
        const char* pszName;
        bool bRidge;
        // With this set the truss takes its level from walls. The document has none, so no height
        // can be measured and no pair is made, in spite of a good ridge.
        bool bLevelFromWalls;
        // A reduction of 2000 leaves exactly 0 and is still accepted, one of 2400 leaves -400 and
        // is refused.
        double dReduction;
        bool bMade;
    };
    const Case cases[] = {
        {"the ridge stands high enough", true, false, 500.0, true},
        {"the reduction is the whole height", true, false, 2000.0, true},
        {"the reduction is more than the height", true, false, 2400.0, false},
        {"no ridge", false, false, 500.0, false},
        {"no wall under a truss levelled on walls", true, true, 500.0, false},
    };
    for (const Case& c : cases)
    {
        // Not put into m_owned, since the document's list takes the truss and vDelete ends it at
        // the bottom of the loop.
        auto* pFirst = new ProfileTruss;
        pFirst->m_Pnt[1] = CGPoint(8000, 0, 0);
        pFirst->m_bSupportLevelRelative = c.bLevelFromWalls ? 0 : 1;
        pFirst->m_aProfile = c.bRidge ? aSegments({CGPoint(0, 0, 0), CGPoint(4000, 0, 2000), CGPoint(4000, 0, 2000),
                                                   CGPoint(8000, 0, 0)})
                                      : aSegments({CGPoint(0, 0, 0), CGPoint(8000, 0, 0)});
        m_doc.pGetTrussAr()->Add(pFirst);
        // vCreatePair takes the height reduction from common value 55, so this has to be set
        // before the call.
        m_doc.vSetCommonReal(55, c.dReduction);
        pFirst->vCreatePair(&m_doc, "TH1");
        EXPECT_EQ(pFirst->pGetPair() != nullptr, c.bMade) << c.pszName;
        // A refused pair must not leave its top hat behind in the list.
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), c.bMade ? 2 : 1) << c.pszName;
        if (c.bMade)
        {
            const CRTruss* pSecond = pFirst->pGetPair()->pGetSecond();
            // Both slopes are 0.5, so a reduction of 500 reaches 1500 / 0.5 = 3000 to either side:
            // from 1000 to 7000, with the middle at 4000.
            EXPECT_NEAR((pSecond->m_Pnt[0].x + pSecond->m_Pnt[1].x) / 2.0, 4000.0, 1e-6) << c.pszName << ": over the ridge";
        }
        pFirst->vDelete(&m_doc);
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 0) << c.pszName;
    }
}

// A top hat on an upper-floor truss levelled on its walls: the truss stands
// on a wall of its own storey at 5200, and a ground-floor wall at 2400 under
// it in plan is no bearing of it while storeys are kept apart; the height of
// the ridge over the wall support is measured from the same wall.
TEST_F(TrussPairTest, TheTopHatHeightAndTheSupportDropAreMeasuredFromTheWallsOfTheFirstTrussStorey)
{
    CRWallType type;
    CArray<double, double> aLayers;
    aLayers.Add(0.0);
    aLayers.Add(150.0);
    type.vSetGeometry(150.0, aLayers, CRWallType::KIND_OUTER);
    CRWall ground, upper;
    for (auto [pWall, x, nLayer, dLow, dTop] :
         {std::tuple{&ground, 2000.0, 0, 0.0, 2400.0}, std::tuple{&upper, 3000.0, 1, 2400.0, 5200.0}})
    {
        pWall->vSetDefaults();
        pWall->pWallType = &type;
        pWall->nRef = 1;
        pWall->nDir = 2;
        // Both walls cross the truss's line at y = 0, so in plan either could carry it; the storey
        // decides.
        pWall->PntStart = CGPoint(x, -1000, 0);
        pWall->PntEnd = CGPoint(x, 1000, 0);
        pWall->bSupporting = 1;
        for (short n = 0; n < 2; ++n)
        {
            pWall->vSetZ(n, CRWall::LEVEL_LOWER, dLow);
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, dTop);
        }
        pWall->vSetLayer(nLayer);
        m_doc.pGetWallAr()->Add(pWall);
    }
    ProfileTruss* p1 = pGable(10000);
    p1->vSetLayer(1);
    // Undoes what pGable set, so that the walls are asked for the level.
    p1->m_bSupportLevelRelative = 0;
    // The ridge at 5000 + 2000.
    p1->m_dEndHeight[0] = p1->m_dEndHeight[1] = 5000.0;
    ProfileTruss* p2 = pGable(4000, 36.0);
    auto pair = pPairOf(p1, p2, 0);
    // The ridge is at 7000. With storeys kept apart the upper wall counts, 7000 - 5200 = 1800;
    // with setting 164 at 1 the ground-floor wall does, 7000 - 2400 = 4600.
    for (const auto& [nAllStoreys, dHeight] : {std::pair{0, 1800.0}, std::pair{1, 4600.0}})
    {
        m_doc.pGetCommon()->vSetInt(164, nAllStoreys);
        CGPoint r;
        double dLeft = 0.0, dRight = 0.0;
        // This call also writes m_dTopHatHeight, which is checked next, so it has to come first in
        // each turn.
        EXPECT_TRUE(pair->bGetRidge(r, dLeft, dRight)) << nAllStoreys;
        EXPECT_NEAR(pair->m_dTopHatHeight, dHeight, 1e-6) << "setting 164 = " << nAllStoreys;
        // The drop the pair limit (33015) measures is taken the same way.
        double dDrop = 0.0;
        EXPECT_TRUE(p1->bGetWallSupportDrop(&m_doc, dDrop)) << nAllStoreys;
        EXPECT_NEAR(dDrop, dHeight, 1e-6) << "drop, setting 164 = " << nAllStoreys;
    }
    m_doc.pGetCommon()->vSetInt(164, 1);
    // The walls are locals of this test while the document belongs to the fixture, so the list has
    // to let go of them before they are destroyed.
    m_doc.pGetWallAr()->RemoveAll();
}

TEST_F(TrussPairTest, TheFirstTrussOwnsThePairAndItsTopHat)
{
    // A gable the top hat can stand on.
    auto* pFirst = new ProfileTruss;
    pFirst->m_Pnt[1] = CGPoint(8000, 0, 0);
    pFirst->m_bSupportLevelRelative = 1;
    pFirst->m_aProfile =
        aSegments({CGPoint(0, 0, 0), CGPoint(4000, 0, 2000), CGPoint(4000, 0, 2000), CGPoint(8000, 0, 0)});
    m_doc.vSetCommonReal(55, 500.0);
    m_doc.pGetTrussAr()->Add(pFirst);
    pFirst->vCreatePair(&m_doc, "TH1");
    ASSERT_NE(pFirst->pGetPair(), nullptr);
    CRTruss* pSecond = pFirst->pGetPair()->pGetSecond();
    ASSERT_NE(pSecond, nullptr);
    // Both trusses point to one and the same pair object; the second does not get a copy.
    EXPECT_EQ(pSecond->pGetPair(), pFirst->pGetPair());
    EXPECT_EQ(pSecond->m_strMark, "TH1");
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);
    EXPECT_TRUE(pFirst->bIsFree());
    EXPECT_FALSE(pSecond->bIsFree());
    // A second pair is not made.
    CRTrussPair* pPair = pFirst->pGetPair();
    // The call returns without effect when there is a pair already: the same object stays and no
    // truss TH2 is added.
    pFirst->vCreatePair(&m_doc, "TH2");
    EXPECT_EQ(pFirst->pGetPair(), pPair);

    // The top hat is not moved or deleted alone.
    const CGPoint ptBefore = pSecond->m_Pnt[0];
    pSecond->vMove(100, 100);
    pSecond->vMovePolar(0, 100);
    pSecond->vRotate(CGPoint(0, 0, 0), 90);
    EXPECT_TRUE(pSecond->m_Pnt[0].bEqual(ptBefore));
    pSecond->vDelete(&m_doc);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);

    // Other commands act on the first truss instead; Properties keeps it.
    CRSelAr sel;
    sel.Add(pSecond);
    pSecond->vFilterSelection(32774, sel);
    ASSERT_EQ(sel.GetSize(), 1);
    EXPECT_EQ(sel.GetAt(0), pFirst);
    sel.RemoveAll();
    sel.Add(pSecond);
    pSecond->vFilterSelection(32816, sel);
    EXPECT_EQ(sel.GetAt(0), pSecond);
    // With both trusses selected, replacing the second by the first must not list the first twice.
    sel.Add(pFirst);
    pSecond->vFilterSelection(32774, sel);
    ASSERT_EQ(sel.GetSize(), 1);
    EXPECT_EQ(sel.GetAt(0), pFirst);

    // Deleting the first truss takes both.
    pFirst->vDelete(&m_doc);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 0);
}

TEST_F(TrussPairTest, FirstTrussMovesAndTurnsByItself)
{
    ProfileTruss* p = pGable(4000);
    p->vMove(10, -20);
    EXPECT_TRUE(p->m_Pnt[1].bEqual(CGPoint(4010, -20, 0)));
    // A positive angle turns counter-clockwise: the far end, 4000 to the right of (10, -20), goes
    // to 4000 above it, y = 3980.
    p->vRotate(CGPoint(10, -20, 0), 90);
    EXPECT_NEAR(p->m_Pnt[1].x, 10.0, 1e-9);
    EXPECT_NEAR(p->m_Pnt[1].y, 3980.0, 1e-9);
    // With a marked end only that end turns.
    p->m_aMarkedPnts.Add(p->m_Pnt[1]);
    p->vRotate(p->m_Pnt[0], -90);
    EXPECT_NEAR(p->m_Pnt[1].x, 4010.0, 1e-9);
    EXPECT_NEAR(p->m_Pnt[0].x, 10.0, 1e-9);
}

class TrussPairStoreTest : public TrussPairTest
{
protected:
    std::vector<BYTE> aStoreList()
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &m_doc;
            m_doc.pGetTrussAr()->Serialize(ar);
            // Closing writes out what the archive still buffers; before that the file's length and
            // contents would not be complete.
            ar.Close();
        }
        std::vector<BYTE> aBytes((size_t)file.GetLength());
        // Storing left the position at the end of the file, where a read would get nothing.
        file.SeekToBegin();
        file.Read(aBytes.data(), (UINT)aBytes.size());
        return aBytes;
    }
    void vLoad(std::vector<BYTE>& aBytes, CRTrussAr& aInto)
    {
        // The file works on the caller's bytes without copying them, so they have to live until
        // the reading is done. The trusses read belong to the caller, who deletes them.
        CMemFile file(aBytes.data(), (UINT)aBytes.size());
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &m_doc;
        aInto.Serialize(ar);
    }
};

TEST_F(TrussPairStoreTest, PairsComeBackWithBothTrussesAndTheirValues)
{
    m_doc.m_nFormatVersion = 590;
    ProfileTruss* p1 = pGable(10000);
    ProfileTruss* p2 = pGable(4000);
    // A truss without a pair comes first, so that the stored indexes are 1 and 2 and differ from a
    // count that starts at the pair.
    CRTruss plain;
    m_doc.pGetTrussAr()->Add(&plain);
    m_doc.pGetTrussAr()->Add(p1);
    m_doc.pGetTrussAr()->Add(p2);
    auto* pPair = new CRTrussPair;
    pPair->m_pFirst = p1;
    pPair->m_pSecond = p2;
    pPair->vSetFixing(1);
    pPair->m_dBearingRise = 110.0;
    pPair->m_dHeightReduction = 220.0;
    pPair->m_dLapLength = 330.0;
    pPair->m_dScabLength = 440.0;
    // The height is worked out from the ridge and is not among the four stored doubles, so 999
    // must come back as 0.
    pPair->m_dTopHatHeight = 999.0;
    p1->vSetPair(pPair);
    p2->vSetPair(pPair);
    std::vector<BYTE> aBytes = aStoreList();
    // The record: flag 1, fixing, four doubles, the two indexes 1 and 2.
    const size_t nRecord = 2 + 2 + 4 * 8 + 4 + 4;
    // Stops the test before the unsigned subtractions below could wrap round on a short list.
    ASSERT_GE(aBytes.size(), nRecord + 4);
    // The record takes 2 + 2 + 32 + 4 + 4 = 44 bytes and two more bytes follow it, so it is found
    // from the end. The indexes begin 8 and 4 bytes before those two, lowest byte first.
    const size_t nAt = aBytes.size() - 2 - nRecord;
    EXPECT_EQ(aBytes[nAt], 1);
    EXPECT_EQ(aBytes[aBytes.size() - 2 - 8], 1);
    EXPECT_EQ(aBytes[aBytes.size() - 2 - 4], 2);

    CRTrussAr aLoaded;
    vLoad(aBytes, aLoaded);
    ASSERT_EQ(aLoaded.GetSize(), 3);
    CRTruss* q1 = aLoaded.pGetTruss(1);
    CRTruss* q2 = aLoaded.pGetTruss(2);
    ASSERT_NE(q1->pGetPair(), nullptr);
    EXPECT_EQ(aLoaded.pGetTruss(0)->pGetPair(), nullptr);
    EXPECT_TRUE(q1->bIsPairFirst());
    EXPECT_TRUE(q2->bIsPairSecond());
    const CRTrussPair& loaded = *q1->pGetPair();
    EXPECT_TRUE(loaded.bIsScabbed());
    EXPECT_EQ(loaded.m_dBearingRise, 110.0);
    EXPECT_EQ(loaded.m_dHeightReduction, 220.0);
    EXPECT_EQ(loaded.m_dLapLength, 330.0);
    EXPECT_EQ(loaded.m_dScabLength, 440.0);
    EXPECT_EQ(loaded.m_dTopHatHeight, 0.0);
    // Deleting the first of the loaded trusses takes the pair with it.
    delete q1;
    EXPECT_EQ(q2->pGetPair(), nullptr);
    delete q2;
    delete aLoaded.pGetTruss(0);

    // An index beyond the list stops the reading.
    aBytes[aBytes.size() - 2 - 4] = 7;
    CRTrussAr aBad;
    EXPECT_AFX_THROW(vLoad(aBytes, aBad), CInvalidArgException);
    // The trusses read before the exception stay in the list and are deleted here.
    for (INT_PTR i = 0; i < aBad.GetSize(); ++i)
        delete aBad.pGetTruss(i);
    // The truss named plain is a local and is gone by the time TearDown runs, so the list is
    // emptied here already.
    m_doc.pGetTrussAr()->RemoveAll();
    p1->vSetPair(nullptr);
    p2->m_pPair = nullptr;
}
} // namespace
