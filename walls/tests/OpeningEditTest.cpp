// Openings as the editing commands and the plan view use them: moving,
// turning, mirroring, copying, corner picks, cut points, side members, the
// decking-opening plane and crash-deck rectangle, and the plan symbol.
#include "runtime/tests/RuntimeTestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "core/RPointBuffer.h"
#include "platform/afx/ui/AfxDC.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "walls/ROpening.h"

#include <gtest/gtest.h>

namespace {

// The corners in m_Outline are derived from the origin, angle and sizes, so vMakeOutline has to
// run after all four are set. A test that changes one of these fields later must call it again, or
// it compares against old corners.
CROpening MakeOpening(double x, double y, double dAngle, double dWidth = 1200.0, double dHeight = 1000.0)
{
    CROpening o;
    o.m_PntOrigin = CGPoint(x, y, 0.0);
    o.m_dAngle = dAngle;
    o.m_dWidth = dWidth;
    o.m_dHeight = dHeight;
    o.vMakeOutline();
    return o;
}

// Compares z as well as x and y, so a flat outline must also stay at height 0. The checks are
// non-fatal, which lets a loop over four corners report each wrong one.
void ExpectNear(const CGPoint& a, const CGPoint& b, double dTol = 1e-6)
{
    EXPECT_NEAR(a.x, b.x, dTol);
    EXPECT_NEAR(a.y, b.y, dTol);
    EXPECT_NEAR(a.z, b.z, dTol);
}

TEST(OpeningEdit, OutlineRunsWidthAlongTheAngleAndHeightToItsLeft)
{
    // At 90 degrees the width direction is +y and its left is -x. Corner 1 is therefore (100, 100
    // + 1200) and corner 2 is (100 - 1000, 1300).
    CROpening o = MakeOpening(100.0, 100.0, 90.0);
    // Fatal on purpose: the lines below index up to corner 3.
    ASSERT_EQ(o.m_Outline.GetSize(), 4);
    ExpectNear(o.m_Outline[0], CGPoint(100.0, 100.0, 0.0));
    ExpectNear(o.m_Outline[1], CGPoint(100.0, 1300.0, 0.0));
    ExpectNear(o.m_Outline[2], CGPoint(-900.0, 1300.0, 0.0));
    ExpectNear(o.m_Outline[3], CGPoint(-900.0, 100.0, 0.0));
    // A negative size turns the rectangle over instead of being refused.
    CROpening flipped = MakeOpening(0.0, 0.0, 0.0, 1200.0, -1000.0);
    ExpectNear(flipped.m_Outline[2], CGPoint(1200.0, -1000.0, 0.0));
}

TEST(OpeningEdit, MoveAndRotateCarryEveryCornerAndTheInsertionPoint)
{
    CROpening o = MakeOpening(0.0, 0.0, 0.0);
    // vMove takes x and y offsets, so corner 2 goes from (1200, 1000) to (1300, 1000).
    o.vMove(100.0, 0.0);
    ExpectNear(o.m_PntOrigin, CGPoint(100.0, 0.0, 0.0));
    ExpectNear(o.m_Outline[2], CGPoint(1300.0, 1000.0, 0.0));
    // vMovePolar takes the angle first and the distance second: 50 at 90 degrees lifts the origin
    // corner from (100, 0) to (100, 50).
    o.vMovePolar(90.0, 50.0);
    ExpectNear(o.m_Outline[0], CGPoint(100.0, 50.0, 0.0));

    // Turning about its own insertion point leaves the origin at (100, 50) and swings corner 1
    // from 1200 to the right of it to 1200 above it, at (100, 1250).
    o.vRotate(o.m_PntOrigin, 90.0);
    EXPECT_NEAR(o.m_dAngle, 90.0, 1e-9);
    ExpectNear(o.m_Outline[1], CGPoint(100.0, 1250.0, 0.0));
    // The stored sizes and angle rebuild the turned rectangle.
    CGPointArray aTurned;
    // The turned corners are copied out before vMakeOutline overwrites them. Comparing the two
    // sets shows that vRotate changed the corners and the stored angle in step; if only one had
    // changed, the next rebuild would make the opening jump.
    o.vGetOutline(aTurned);
    o.vMakeOutline();
    for (int i = 0; i < 4; ++i)
        ExpectNear(o.m_Outline[i], aTurned[i]);
}

TEST(OpeningEdit, MirrorTurnsTheAngleAndHeightSoTheOutlineRebuildsReflected)
{
    CROpening o = MakeOpening(100.0, 200.0, 30.0);
    // The axis passes through the given point at the given angle, here the x axis, so y changes
    // sign and 30 degrees becomes -30.
    o.vMirror(CGPoint(0.0, 0.0, 0.0), 0.0);
    // The angle is brought into 0 to 360 first, so both -30 and 330 pass.
    EXPECT_NEAR(std::fmod(o.m_dAngle + 360.0, 360.0), 330.0, 1e-9);
    // A reflection swaps left and right, but the outline always lays the height to the left of the
    // width. Only a negated height puts it on the mirrored side when the outline is rebuilt.
    EXPECT_DOUBLE_EQ(o.m_dHeight, -1000.0);
    CGPointArray aMirrored;
    o.vGetOutline(aMirrored);
    ExpectNear(o.m_PntOrigin, CGPoint(100.0, -200.0, 0.0));
    o.vMakeOutline();
    for (int i = 0; i < 4; ++i)
        ExpectNear(o.m_Outline[i], aMirrored[i]);
}

TEST(OpeningEdit, DuplicatesKeepTheirKind)
{
    CKapDoc doc;
    CRObAr aOld, aNew;
    CRFloorOpening floor;
    floor.m_nStairTop = 3;
    CRDeckingOpening deck(CGPoint(), 0.0, 25.0);
    // pDuplicate returns a new object that the caller owns, typed as the base class. The casts
    // below give null if a derived opening was copied as a plain one, which would lose fields such
    // as the stair top or the pitch.
    std::unique_ptr<CRObject> pFloor(floor.pDuplicate(doc, aOld, aNew));
    std::unique_ptr<CRObject> pDeck(deck.pDuplicate(doc, aOld, aNew));
    auto* pFloorCopy = dynamic_cast<CRFloorOpening*>(pFloor.get());
    auto* pDeckCopy = dynamic_cast<CRDeckingOpening*>(pDeck.get());
    ASSERT_NE(pFloorCopy, nullptr);
    ASSERT_NE(pDeckCopy, nullptr);
    EXPECT_EQ(pFloorCopy->m_nStairTop, 3);
    EXPECT_DOUBLE_EQ(pDeckCopy->m_dPitch, 25.0);
    // The source outline is read without a call to vMakeOutline, so this relies on the constructor
    // having built the corners.
    ExpectNear(pDeckCopy->m_Outline[2], deck.m_Outline[2]);
}

TEST(OpeningEdit, CornerPicksWithinHalfAMillimetre)
{
    CROpening o = MakeOpening(0.0, 0.0, 0.0);
    // The pick is 0.4 away from corner 2 at (1200, 1000) and hits; the one at 1200.6 further down
    // is 0.6 away and returns null. The part number is the corner's index in the outline.
    std::unique_ptr<CRID> pNear(o.pGetID(CGPoint(1200.4, 1000.0, 0.0)));
    ASSERT_NE(pNear, nullptr);
    EXPECT_EQ(pNear->nGetPart(), 2);
    std::unique_ptr<CRID> pClone(pNear->pClone());
    CGPoint p;
    // The ID gives the exact corner, not the point that was picked.
    ExpectNear(pClone->GetPnt(p), CGPoint(1200.0, 1000.0, 0.0));
    // The ID and its clone each hold a reference to the opening. Both are declared after it, so
    // they are destroyed first and release it while it still exists.
    EXPECT_EQ(o.nGetRefCount(), 2);
    EXPECT_EQ(o.pGetID(CGPoint(1200.6, 1000.0, 0.0)), nullptr);
    CGPoint centre;
    o.GetCentrePnt(centre);
    // The centre point of an opening is its insertion point, a corner, and not the middle of the
    // rectangle at (600, 500).
    ExpectNear(centre, o.m_PntOrigin);
}

// Distances are measured from the line's start, the smaller one first. Starting at x = -500, the
// sides at 0 and 1200 are 500 and 1700 away; starting at 2000 and running back, they are 800 and
// 2000 away. The diagonal enters exactly at corner 0 and leaves through the top side at (1000,
// 1000), so just one crossing is clear of the corners and it does not count as a cut.
TEST(OpeningEdit, CutPointsNeedTwoCrossingsAwayFromCorners)
{
    const CROpening o = MakeOpening(0.0, 0.0, 0.0);
    struct Case
    {
        const char* pszName;
        CGLine line;
        bool bCut;
        double dNear, dFar;
    };
    const Case aCases[] = {
        {"straight across", CGLine(CGPoint(-500.0, 500.0), CGPoint(2000.0, 500.0)), true, 500.0, 1700.0},
        {"from the far side", CGLine(CGPoint(2000.0, 500.0), CGPoint(-500.0, 500.0)), true, 800.0, 2000.0},
        {"through a corner", CGLine(CGPoint(-100.0, -100.0), CGPoint(1300.0, 1300.0)), false, 0.0, 0.0},
        {"ending inside", CGLine(CGPoint(-500.0, 500.0), CGPoint(600.0, 500.0)), false, 0.0, 0.0},
        {"missing", CGLine(CGPoint(-500.0, 1500.0), CGPoint(2000.0, 1500.0)), false, 0.0, 0.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        double dNear = -1.0, dFar = -1.0;
        EXPECT_EQ(o.bGetCutPnts(c.line, dNear, dFar), c.bCut);
        // The distances are checked only for a cut; the test promises nothing about their values
        // when the result is false.
        if (c.bCut)
        {
            EXPECT_NEAR(dNear, c.dNear, 1e-6);
            EXPECT_NEAR(dFar, c.dFar, 1e-6);
        }
    }
}

TEST(OpeningEdit, OnlyInfillWithInactivePlacementHasNoActivePlacement)
{
    CROpening o;
    for (int nMode = 0; nMode < 3; ++nMode)
        for (int nPlacement = 0; nPlacement < 3; ++nPlacement)
        {
            o.m_nIntersectMode = nMode;
            o.m_nPlacement = nPlacement;
            // Of the nine pairs only mode 1 with placement 2 gives false; either value alone still
            // leaves the placement active. The message names the pair, which the loops would
            // otherwise hide.
            EXPECT_EQ(o.bHasActivePlacement(), !(nMode == 1 && nPlacement == 2)) << nMode << "/" << nPlacement;
        }
}

TEST(OpeningEdit, SideMembersAreTheNearestOnBothSidesOutsideTheOpening)
{
    // Width 1200 along x from (0, 0); members run along y.
    CROpening o = MakeOpening(0.0, 0.0, 0.0, 1200.0, 1000.0);
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    CRTrussAr aTrusses;
    // aOwned keeps the members alive while aTrusses holds plain pointers to them. Each member is
    // allocated separately, so its address stays valid when the vector grows. The members run from
    // y = -3000 to 4000, well past the opening at both ends.
    auto add = [&](double x, short nFamily = 0) {
        aOwned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = aOwned.back().get();
        p->m_Type.m_nFamily = nFamily;
        p->m_Pnt[0] = CGPoint(x, -3000.0);
        p->m_Pnt[1] = CGPoint(x, 4000.0);
        aTrusses.Add(p);
        return p;
    };
    add(600.0);                         // crosses the middle: inside
    CRTruss* pRight = add(1300.0);
    add(1900.0);
    CRTruss* pLeft = add(-100.0);
    // This one is nearer to the opening than the member at -100, so pLeft is found only if family
    // 5 is filtered out before distances are compared.
    add(-10.0, 5);                      // loose timber never counts
    add(-700.0);
    CRTruss* pL = nullptr;
    CRTruss* pR = nullptr;
    o.vGetSideTrussesByWidth(aTrusses, pL, pR);
    // Left of the line across the centre, in the width direction's reverse.
    EXPECT_EQ(pL, pLeft);
    EXPECT_EQ(pR, pRight);

    CRTrussAr aOneSide;
    aOneSide.Add(pRight);
    // The result is all or nothing: with no member on the left, the right one is not returned
    // either. Both pointers still hold the finds of the first call, so they must be set to null
    // and not just left alone.
    o.vGetSideTrussesByWidth(aOneSide, pL, pR);
    EXPECT_EQ(pL, nullptr);
    EXPECT_EQ(pR, nullptr);
}

TEST(OpeningEdit, AnOpeningWhollyBetweenTwoLinesBecomesManual)
{
    CROpening o = MakeOpening(0.0, 0.0, 0.0);
    const CGLine left(CGPoint(-100.0, -500.0), CGPoint(-100.0, 2000.0));
    const CGLine right(CGPoint(1300.0, -500.0), CGPoint(1300.0, 2000.0));
    const CGLine shortRight(CGPoint(1300.0, 500.0), CGPoint(1300.0, 2000.0));
    // The short line starts at y = 500 while the opening spans 0 to 1000, so the lower half has no
    // line beside it. This call comes first because a flag already set by the full-length pair
    // would hide its result.
    o.vSetManualIfBetween(left, shortRight);
    EXPECT_FALSE(o.m_bManual);
    o.vSetManualIfBetween(left, right);
    EXPECT_TRUE(o.m_bManual);
}

TEST(OpeningEdit, AddAndRemoveKeepTheOpeningListAndInvalidList)
{
    CKapDoc doc;
    CROpening normal = MakeOpening(0.0, 0.0, 0.0);
    // A width of 2000000 is too large, yet the opening still joins the opening list; it is entered
    // in the invalid list in addition.
    CROpening huge = MakeOpening(0.0, 0.0, 0.0, 2000000.0);
    normal.vAdd(&doc);
    huge.vAdd(&doc);
    EXPECT_EQ(doc.pGetOpeningAr()->GetSize(), 2);
    ASSERT_EQ(doc.pGetInvalidObjects()->GetSize(), 1);
    EXPECT_EQ(doc.pGetInvalidObjects()->GetAt(0), &huge);
    huge.vRemove(&doc);
    normal.vRemove(&doc);
    // Removing an opening that is no longer listed must do nothing.
    normal.vRemove(&doc);
    EXPECT_EQ(doc.pGetOpeningAr()->GetSize(), 0);
    // The lists hold plain addresses of the two local openings, which are destroyed before the
    // document, so both lists are emptied while the openings still exist.
    doc.pGetInvalidObjects()->RemoveAll();
}

TEST(OpeningEdit, RemoveFromArrayTakesEachElementOutOnce)
{
    CROpening a, b, c;
    CObArray aA, aB;
    aA.Add(&a);
    aA.Add(&c);
    aB.Add(&a);
    aB.Add(&b);
    aB.Add(&a);
    aB.Add(&c);
    // The second array is the one that changes. Each entry of aA takes out one match, so {a, b, a,
    // c} less {a, c} leaves {b, a}: the first a goes and the later one stays.
    vRemoveFromArray(aA, aB);
    ASSERT_EQ(aB.GetSize(), 2);
    EXPECT_EQ(aB.GetAt(0), &b);
    EXPECT_EQ(aB.GetAt(1), &a);
}

TEST(OpeningEdit, DeckingOpeningLiesInItsPitchedPlane)
{
    // The arguments after the point are the plan angle and then the pitch. The sizes are set
    // afterwards, so the outline has to be rebuilt before it is read.
    CRDeckingOpening o(CGPoint(0.0, 0.0, 0.0), 90.0, 30.0);
    o.m_dWidth = 1200.0;
    o.m_dHeight = 1000.0;
    o.vMakeOutline();
    ASSERT_EQ(o.m_Outline.GetSize(), 4);
    // The width side runs level along y.
    ExpectNear(o.m_Outline[1], CGPoint(0.0, 1200.0, 0.0));
    // The height side runs towards negative x and rises at 30 degrees.
    const double c = std::cos(30.0 * M_PI / 180.0), s = std::sin(30.0 * M_PI / 180.0);
    // The height is measured on the slope, so its plan length shrinks by the cosine: 1000 at 30
    // degrees gives about 866 across and 500 up.
    ExpectNear(o.m_Outline[3], CGPoint(-1000.0 * c, 0.0, 1000.0 * s));
    ExpectNear(o.m_Outline[2], CGPoint(-1000.0 * c, 1200.0, 1000.0 * s));
    // Building the pitched outline must leave the stored plan angle as it was.
    EXPECT_DOUBLE_EQ(o.m_dAngle, 90.0);
}

TEST(OpeningEdit, CrashDeckRectangleLiesTheGapInside)
{
    CROpening o = MakeOpening(0.0, 0.0, 0.0, 1200.0, 1000.0);
    o.m_dCrashDeckGap = 50.0;
    CGPointArray aDeck;
    o.vGetCrashDeckPolygon(aDeck);
    ASSERT_EQ(aDeck.GetSize(), 4);
    ExpectNear(aDeck[0], CGPoint(50.0, 50.0, 0.0));
    // The deck goes round the opposite way to the outline: its second corner lies along the height
    // side, where the outline's second corner lies along the width.
    ExpectNear(aDeck[1], CGPoint(50.0, 950.0, 0.0));
    ExpectNear(aDeck[2], CGPoint(1150.0, 950.0, 0.0));
    ExpectNear(aDeck[3], CGPoint(1150.0, 50.0, 0.0));
}

TEST(OpeningEdit, AnOpeningWithoutCrashDeckLosesItsDeckAtTheNextUpdate)
{
    CKapDoc doc;
    // On the heap, because the opening is still in the document's list when the test ends.
    CROpening* pOpening = new CROpening;
    pOpening->vAdd(&doc);
    CRObject* pDeck = new CRMeasObj;
    doc.vAddDeckingComponent(pDeck);
    // The deck piece is recorded twice, in the document and in the opening's own array. An update
    // that drops it has to clear both, or one list would keep a pointer to a removed piece.
    pOpening->vAddDeckComponent(pDeck);
    pOpening->m_bCrashDeck = true;
    // With the crash deck switched on, the same update that later removes the piece must leave it
    // in place.
    doc.vUpdateModel(0x08);
    EXPECT_EQ(pOpening->m_DeckCompAr.GetSize(), 1);
    pOpening->m_bCrashDeck = false;
    doc.vUpdateModel(0x01);
    EXPECT_EQ(pOpening->m_DeckCompAr.GetSize(), 1) << "only stages 4 and 8 apply openings";
    doc.vUpdateModel(0x08);
    EXPECT_EQ(pOpening->m_DeckCompAr.GetSize(), 0);
    EXPECT_EQ(doc.pGetDeckingComponentAr()->GetSize(), 0);
}

TEST(OpeningEdit, TrussRectangleFollowsTheRunAndJoinsOpeningsInLine)
{
    CKapDoc doc;
    CROpening* pA = new CROpening;
    pA->m_dWidth = 1000.0;
    pA->m_dHeight = 600.0;
    pA->vMakeOutline();
    pA->vAdd(&doc);
    CGPointArray aRect;
    // The rectangle's first side runs along the given angle. At 0 degrees it matches the opening's
    // own outline, corner for corner.
    pA->vGetTrussRect(&doc, 0.0, aRect);
    ASSERT_EQ(aRect.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        ExpectNear(aRect[i], pA->m_Outline[i]);

    // Along a run at 90 degrees the same rectangle starts at the run's lowest corner.
    pA->vGetTrussRect(&doc, 90.0, aRect);
    // At 90 degrees the run goes up and its left is -x, so the rectangle starts at (1000, 0), goes
    // up by 600 and then left by 1000. The array still held the corners of the previous call, so
    // vGetTrussRect replaces its content and does not append.
    ExpectNear(aRect[0], CGPoint(1000.0, 0.0, 0.0));
    ExpectNear(aRect[1], CGPoint(1000.0, 600.0, 0.0));
    ExpectNear(aRect[2], CGPoint(0.0, 600.0, 0.0));

    // A second opening further along the run, overlapping it, widens the
    // rectangle along the run; its height across the run does not count.
    CROpening* pB = new CROpening;
    pB->m_PntOrigin = CGPoint(800.0, 100.0, 0.0);
    pB->m_dWidth = 700.0;
    pB->m_dHeight = 900.0;
    pB->vMakeOutline();
    pB->vAdd(&doc);
    pA->vGetTrussRect(&doc, 0.0, aRect);
    // The second opening spans x from 800 to 1500 and y from 100 to 1000. The joined rectangle
    // grows along the run to 1500 but keeps the first opening's 600 across it.
    ExpectNear(aRect[1], CGPoint(1500.0, 0.0, 0.0));
    ExpectNear(aRect[2], CGPoint(1500.0, 600.0, 0.0));
    // A neighbour with spaced placement is not joined, so the rectangle shrinks back to 1000.
    pB->m_nPlacement = CROpening::PLACEMENT_SPACED;
    pA->vGetTrussRect(&doc, 0.0, aRect);
    ExpectNear(aRect[1], CGPoint(1000.0, 0.0, 0.0));
}

TEST(OpeningEdit, MembersAlongTheSidesOfTheTrussRectangle)
{
    CKapDoc doc;
    CROpening o = MakeOpening(0.0, 0.0, 0.0, 1200.0, 1000.0);
    CRTruss side;
    side.m_dWidth = 45.0;
    // With a width of 45 this member's near face lies 17.5 from the opening's side at x = 0. The
    // far member at -100 leaves 77.5 and no longer counts as lying along the side.
    side.m_Pnt[0] = CGPoint(-40.0, -2000.0);
    side.m_Pnt[1] = CGPoint(-40.0, 3000.0);
    CRTruss crossing;
    crossing.m_dWidth = 45.0;
    crossing.m_Pnt[0] = CGPoint(600.0, -2000.0);
    crossing.m_Pnt[1] = CGPoint(600.0, 3000.0);
    CRTruss far;
    far.m_dWidth = 45.0;
    far.m_Pnt[0] = CGPoint(-100.0, -2000.0);
    far.m_Pnt[1] = CGPoint(-100.0, 3000.0);
    // Without a roof surface the run follows corners 0 to 1: the sides run along y.
    EXPECT_TRUE(o.bTrussAlongEdge(&doc, &side));
    EXPECT_FALSE(o.bTrussAlongEdge(&doc, &crossing));
    EXPECT_FALSE(o.bTrussAlongEdge(&doc, &far));
    double dHalf = 0.0;
    // The opening was never added to the document, so the query works from the opening it is
    // called on. The sides along y are 1000 long, hence a half length of 500.
    ASSERT_TRUE(o.bGetHalfLengthAlongTruss(&doc, &side, dHalf));
    EXPECT_NEAR(dHalf, 500.0, 1e-9);
    EXPECT_FALSE(o.bGetHalfLengthAlongTruss(&doc, &crossing, dHalf));
}

// The members' queries see the rectangle the opening is applied with: the
// run of the lowest roof surface under the insertion point, never a
// ceiling lying lower there with its base the other way.
TEST(OpeningEdit, TheRectangleOfTheMembersQueriesFollowsTheRoofTheOpeningIsAppliedTo)
{
    CKapDoc doc;
    CRRoofPlane* pPlane =
        pAddClosedPlane(doc, {CGPoint(-5000, -5000), CGPoint(5000, -5000), CGPoint(5000, 5000), CGPoint(-5000, 5000)}, 0);
    // The roof's base runs along x at 2400; the ceiling's along y at 0.
    pAddTestSurface(doc, pPlane,
                    {CGPoint(-5000, -5000, 2400), CGPoint(5000, -5000, 2400), CGPoint(5000, 5000, 2400),
                     CGPoint(-5000, 5000, 2400)},
                    30.0, CRRoofSurface::KIND_ROOF);
    pAddTestSurface(doc, pPlane,
                    {CGPoint(5000, -5000, 0), CGPoint(5000, 5000, 0), CGPoint(-5000, 5000, 0), CGPoint(-5000, -5000, 0)},
                    0.0, CRRoofSurface::KIND_CEILING);
    CROpening o = MakeOpening(0.0, 0.0, 0.0, 1200.0, 1000.0);
    CGPointArray aRect;
    o.vGetTrussRectForTruss(&doc, aRect);
    ASSERT_EQ(aRect.GetSize(), 4);
    // The first corner tells the two surfaces apart: with the ceiling's base along y the rectangle
    // would start at (1200, 0).
    ExpectNear(aRect[0], CGPoint(0.0, 0.0, 0.0));
    ExpectNear(aRect[1], CGPoint(1200.0, 0.0, 0.0));
    ExpectNear(aRect[2], CGPoint(1200.0, 1000.0, 0.0));

    // A member of the run along the opening's left side: half the opening's
    // extent along the members.
    CRTruss side;
    side.m_dWidth = 45.0;
    side.m_Pnt[0] = CGPoint(-40.0, -2000.0);
    side.m_Pnt[1] = CGPoint(-40.0, 3000.0);
    double dHalf = 0.0;
    // This also depends on the roof being chosen. With the run turned to y the sides would run
    // along x, and this member would lie along neither.
    ASSERT_TRUE(o.bGetHalfLengthAlongTruss(&doc, &side, dHalf));
    EXPECT_NEAR(dHalf, 500.0, 1e-9);
}

TEST(OpeningEdit, WhichMembersAnOpeningActsOn)
{
    struct Case
    {
        short nFamily, nVariant;
        bool bCeiling, bRoof, bFloor;
    };
    // The columns are family, variant, the ceiling flag passed in, and the results expected for a
    // roof and for a floor opening. No row is true for both kinds. Family 2 variant 2 appears
    // twice because only the flag decides whether a roof opening acts on it.
    const Case aCases[] = {
        {0, 0, false, true, false}, {0, 4, true, true, false}, {2, 2, false, false, false},
        {2, 2, true, true, false},  {2, 1, true, false, false}, {5, 7, true, false, false},
        {8, 0, false, false, true}, {10, 3, true, false, true},
    };
    CROpening roof;
    CRFloorOpening floor;
    for (const Case& c : aCases)
    {
        CRTruss truss;
        truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        EXPECT_EQ(roof.bAffectsTruss(&truss, c.bCeiling), c.bRoof) << c.nFamily << "," << c.nVariant;
        EXPECT_EQ(floor.bAffectsTruss(&truss, c.bCeiling), c.bFloor) << c.nFamily << "," << c.nVariant;
    }
}

// Draws openings into a memory bitmap and reads back what they registered in the view's point
// buffer, so no pixels are compared. SetUp joins document, view and device context; TearDown takes
// them apart in reverse.
class OpeningDrawTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        // A document with auto-delete set deletes itself when its last view is removed. Here m_doc
        // owns it, so RemoveView in TearDown would otherwise lead to a second delete.
        m_doc->m_bAutoDelete = FALSE;
        m_doc->AddView(&m_view);
        m_view.transform.dScaleX = 0.1;
        m_view.transform.dScaleY = 0.1;
        ASSERT_TRUE(m_mem.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&m_mem, 400, 400));
        // The previous bitmap is kept so that TearDown can put it back: GDI does not delete a
        // bitmap that is still selected into a device context.
        m_pOldBitmap = m_mem.SelectObject(&m_bmp);
    }
    void TearDown() override
    {
        m_mem.SelectObject(m_pOldBitmap);
        m_mem.DeleteDC();
        // The view is a member and outlives the document, so it is detached before the document
        // goes.
        m_doc->RemoveView(&m_view);
        m_doc.reset();
        RuntimeDrivesTest::TearDown();
    }
    // The segments the opening registered for snapping.
    std::vector<CGLine> aDraw(CROpening& o, int nMode)
    {
        // The buffer collects records across draws; without the reset, segments of an earlier call
        // would be counted again.
        m_view.pointBuffer.vReset();
        CRDrawContext context(&m_mem, &m_view, CRDrawContext::OUTPUT_SCREEN);
        o.vDraw(&m_mem, &context, nMode, 0);
        std::vector<CGLine> aLines;
        for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
        {
            const CRPointRecord* r = m_view.pointBuffer.pGetRecord(i);
            if (r->m_pObject == &o && r->m_nDrawType == 14 && r->m_nKind == CRPointRecord::SEGMENT)
                aLines.emplace_back(r->m_pnt1, r->m_pnt2);
        }
        return aLines;
    }
    static bool bHas(const std::vector<CGLine>& a, const CGPoint& p, const CGPoint& q)
    {
        // Accepts a segment drawn in either direction and compares in plan only, ignoring z.
        for (const CGLine& l : a)
            if ((l.m_ptStart.bNear2D(p) && l.m_ptEnd.bNear2D(q)) || (l.m_ptStart.bNear2D(q) && l.m_ptEnd.bNear2D(p)))
                return true;
        return false;
    }
    std::unique_ptr<CKapDoc> m_doc;
    CKapView m_view;
    CDC m_mem;
    CBitmap m_bmp;
    CBitmap* m_pOldBitmap = nullptr;
};

// A loaded stair's stringers draw a circle of the root of their dead and
// imposed load each, only where that exceeds 1; loads below 1 at both draw
// none.
TEST_F(OpeningDrawTest, AStairsStringerLoadsDrawCirclesOfTheRootOfTheirLoad)
{
    // The radius is the root of dead plus imposed load: 100 + 44 gives 12, 9 + 7 gives 4 and 16 +
    // 9 gives 5. The second stringer of the one-loaded row sums to 0.5 and gets no circle, and the
    // row below 1 sums to 0.9 and 0.5.
    const struct
    {
        const char* pszName;
        double adDead[2], adImposed[2];
        std::vector<double> aRadii;
    } aCases[] = {
        {"no loads", {0, 0}, {0, 0}, {}},
        {"both below 1", {0.5, 0.3}, {0.4, 0.2}, {}},
        {"one loaded", {100, 0}, {44, 0.5}, {12}},
        {"both loaded", {9, 16}, {7, 9}, {4, 5}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRFloorOpening o;
        o.m_PntOrigin = CGPoint(0, 0, 0);
        o.m_dWidth = 2000.0;
        o.m_dHeight = 1000.0;
        o.vMakeOutline();
        o.m_bLoading = true;
        o.m_nStairType = 0;
        o.m_nStairTop = 1;
        for (int n = 0; n < 2; ++n)
        {
            o.m_adLoadPos[n] = 100.0;
            o.m_adDeadLoad[n] = c.adDead[n];
            o.m_adImposedLoad[n] = c.adImposed[n];
        }
        CGPoint pt1, pt2;
        // Confirms that the stair has stringers at all, so that an empty list in the first two
        // rows comes from the loads and not from missing stringers.
        ASSERT_TRUE(o.bGetStringerPnts(pt1, pt2));
        m_view.pointBuffer.vReset();
        CRDrawContext context(&m_mem, &m_view, CRDrawContext::OUTPUT_SCREEN);
        o.vDraw(&m_mem, &context, 0, 0);
        std::vector<double> aRadii;
        for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
        {
            const CRPointRecord* r = m_view.pointBuffer.pGetRecord(i);
            if (r->m_pObject == &o && r->m_nKind == CRPointRecord::CIRCLE)
                aRadii.push_back(r->m_dRadius);
        }
        // Fatal because the radii are then compared by index, which also requires the first
        // stringer's circle to be registered before the second's.
        ASSERT_EQ(aRadii.size(), c.aRadii.size());
        for (size_t i = 0; i < aRadii.size(); ++i)
            EXPECT_NEAR(aRadii[i], c.aRadii[i], 1e-9);
    }
}

TEST_F(OpeningDrawTest, TheLevelDecidesTheDiagonalsAndErasingRegistersNothing)
{
    CROpening o = MakeOpening(0.0, 0.0, 0.0);
    struct Case
    {
        const char* pszName;
        int nLevel;
        bool bRafterDiagonal, bCeilingDiagonal;
    };
    const Case aCases[] = {
        {"rafters", CROpening::LEVEL_RAFTERS, true, false},
        {"ceiling", CROpening::LEVEL_CEILING, false, true},
        {"both", CROpening::LEVEL_BOTH, true, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The level does not affect the corners, so one opening serves all cases without
        // rebuilding its outline.
        o.m_nLevel = c.nLevel;
        for (int nMode : {0, 1})
        {
            const std::vector<CGLine> aLines = aDraw(o, nMode);
            // The four sides are always there and each flag adds 0 or 1: five segments for one
            // level, six for both.
            EXPECT_EQ(aLines.size(), 4u + c.bRafterDiagonal + c.bCeilingDiagonal);
            // The outline holds four points without repeating the first, so the side from corner 3
            // back to corner 0 is the one a plain walk along the array would miss.
            EXPECT_TRUE(bHas(aLines, o.m_Outline[3], o.m_Outline[0]));
            EXPECT_EQ(bHas(aLines, o.m_Outline[0], o.m_Outline[2]), c.bRafterDiagonal);
            EXPECT_EQ(bHas(aLines, o.m_Outline[1], o.m_Outline[3]), c.bCeilingDiagonal);
        }
        // aDraw empties the buffer before drawing, so this shows that mode 3 adds no segments of
        // the opening; it does not show that earlier ones are taken out.
        EXPECT_TRUE(aDraw(o, 3).empty());
    }
}

} // namespace
