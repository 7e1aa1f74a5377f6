// The generic edits as a truss makes them: mirroring, trimming to a line,
// following a moved truss, copied references, point picks, extents and the
// on-object test.
#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "loads/RTrussAuxData.h"
#include "project/RCommon.h"
#include "drawing/RGroupmark.h"
#include "floor/RCassette.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"

namespace
{
// Gives the tests a document set as the forced one and a truss lying from 0 to 4000 along x, 45
// thick with one ply. The tests call an edit on the truss directly and read its public fields
// back, so most of them need no truss list. A test that does fill a list of the document with its
// own local objects has to empty it again, since the document outlives them.
class TrussEditOpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vSetForcedDoc(&m_doc);
        vPlace(m_truss, CGPoint(0, 0, 0), CGPoint(4000, 0, 0));
    }
    void TearDown() override
    {
        // A list entry is a bare pointer, often to a truss on a test's stack, so the list is
        // emptied while the document is still the forced one.
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
    }
    // Resets the points, thickness, plies and reference side, but not the type, mark alignment,
    // end links or end markers. A test that reuses m_truss has to set those itself.
    static void vPlace(CRTruss& t, const CGPoint& a, const CGPoint& b)
    {
        t.m_Pnt[0] = a;
        t.m_Pnt[1] = b;
        t.m_dWidth = 45.0;
        t.m_nPlies = 1;
        t.m_nRefLine = 0;
        // The points are written past the truss's own move methods, so an outline computed for the
        // former place must be marked stale here.
        t.m_bPlanOutlineValid = 0;
    }
    // Declared before m_truss, hence destroyed after it: the truss still has its document while it
    // goes away.
    CKapDoc m_doc;
    CRTruss m_truss;
};

TEST_F(TrussEditOpsTest, MirrorKeepsPointsOnTheAxisAndFlipsTheReferenceSide)
{
    // Across a vertical line through point 0: the truss now runs the other way.
    m_truss.m_nMarkAlign = 0;
    // Mirroring about x = 0 turns 4000 into -4000 and leaves point 0 where it is. The direction is
    // reversed, so both the reference side and the mark go from 0 to 2.
    m_truss.vMirror(CGPoint(0, 0, 0), 90.0);
    EXPECT_NEAR(m_truss.m_Pnt[0].x, 0.0, 1e-9);
    EXPECT_NEAR(m_truss.m_Pnt[1].x, -4000.0, 1e-9);
    EXPECT_NEAR(m_truss.m_Pnt[1].y, 0.0, 1e-9);
    EXPECT_EQ(m_truss.m_nRefLine, 2);
    EXPECT_EQ(m_truss.m_nMarkAlign, 2);

    // Across a parallel line: same direction, mark kept, side flipped back.
    vPlace(m_truss, CGPoint(0, 0, 0), CGPoint(4000, 0, 0));
    m_truss.m_nRefLine = 2;
    m_truss.m_nMarkAlign = 0;
    // Mirroring about y = 500 takes y from 0 to 2 * 500 - 0 = 1000 and leaves x alone. The
    // reference side still swaps, 2 to 0, while the mark stays at 0 because the direction did not
    // turn.
    m_truss.vMirror(CGPoint(0, 500, 0), 0.0);
    EXPECT_NEAR(m_truss.m_Pnt[0].y, 1000.0, 1e-9);
    EXPECT_NEAR(m_truss.m_Pnt[1].x, 4000.0, 1e-9);
    EXPECT_EQ(m_truss.m_nRefLine, 0);
    EXPECT_EQ(m_truss.m_nMarkAlign, 0);
}

TEST_F(TrussEditOpsTest, TrimMovesTheEndOnTheGivenSideOrTheNearerOne)
{
    struct Case
    {
        double x;
        // The side counts where the line crosses the truss: at 3000, side 1 moves end 1 and side 0
        // moves end 0. Beyond the truss the nearer end is extended whatever the side says, so 5000
        // with side 0 moves end 1 and -1000 with side 1 moves end 0.
        int nSide;
        double x0, x1;
    };
    const Case cases[] = {
        {3000, 1, 0, 3000},
        {3000, 0, 3000, 4000},
        {5000, 0, 0, 5000},
        {-1000, 1, -1000, 4000},
    };
    for (const Case& c : cases)
    {
        // The trim changes the points in place, so without this a case would start from the length
        // the previous one left.
        vPlace(m_truss, CGPoint(0, 0, 0), CGPoint(4000, 0, 0));
        m_truss.vTrimToLine(CGPoint(c.x, 0, 0), 90.0, c.nSide);
        EXPECT_NEAR(m_truss.m_Pnt[0].x, c.x0, 1e-6) << c.x << " side " << c.nSide;
        EXPECT_NEAR(m_truss.m_Pnt[1].x, c.x1, 1e-6) << c.x << " side " << c.nSide;
    }
    // A parallel line does not trim.
    vPlace(m_truss, CGPoint(0, 0, 0), CGPoint(4000, 0, 0));
    m_truss.vTrimToLine(CGPoint(0, 100, 0), 0.0, 0);
    EXPECT_NEAR(m_truss.m_Pnt[1].x, 4000.0, 1e-9);
    // A marked end becomes fixed once trimmed.
    m_truss.m_dFixedEndMarker[1] = 1.0;
    m_truss.vTrimToLine(CGPoint(3000, 0, 0), 90.0, 1);
    // The trim uses the marker up: it is back at 0 and the end reads state 0.
    EXPECT_EQ(m_truss.nGetEndState(1), 0);
    EXPECT_EQ(m_truss.m_dFixedEndMarker[1], 0.0);
    m_truss.m_dFixedEndMarker[0] = 1.0;
    // Without a trim the marker is turned into end state 2 instead. End 1 lost its marker above,
    // so end 0 is the one concerned here.
    vFixMarkedEnds(m_truss);
    EXPECT_EQ(m_truss.nGetEndState(0), 2);
}

TEST_F(TrussEditOpsTest, OnObjectWithinHalfTheThicknessPlusOne)
{
    // On the centre line the extent runs along the placement points.
    m_truss.m_nRefLine = 1;
    struct Case
    {
        CGPoint p;
        bool bOn;
    };
    // Half of 45 is 22.5, plus 1 gives 23.5, and the limit itself still counts, on both sides. The
    // point at x = 0.2 is well inside that band but too close to the end of the truss to count as
    // on it.
    const Case cases[] = {
        {CGPoint(2000, 23.5, 0), true},
        {CGPoint(2000, -23.5, 0), true},
        {CGPoint(2000, 23.6, 0), false},
        {CGPoint(0.2, 10, 0), false},
        {CGPoint(6000, 0, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_truss.bIsOnObject(c.p), c.bOn) << c.p.x << "," << c.p.y;
    CGPoint x;
    EXPECT_TRUE(m_truss.bIntersect(CGLine(CGPoint(1000, -500, 0), CGPoint(1000, 500, 0)), x));
    EXPECT_NEAR(x.x, 1000.0, 1e-9);
    // The line at 5000 would meet the truss only on its extension past 4000, which is no
    // intersection.
    EXPECT_FALSE(m_truss.bIntersect(CGLine(CGPoint(5000, -500, 0), CGPoint(5000, 500, 0)), x));
    EXPECT_TRUE(m_truss.bHasType(3));
    EXPECT_TRUE(m_truss.bHasType(4));
    EXPECT_FALSE(m_truss.bHasType(2));
}

TEST_F(TrussEditOpsTest, ExtentAndLinkedEndsFollowingAMove)
{
    CRExtent extent;
    m_truss.vUpdateExtents(extent);
    EXPECT_EQ(extent.m_xMax.GetValue(), 4000.0);
    EXPECT_EQ(extent.m_xMin.GetValue(), 0.0);

    // The jack stands at right angles to the truss with end 1 on it and end 0 free.
    CRTruss jack;
    vPlace(jack, CGPoint(1000, -2000, 0), CGPoint(1000, 0, 0));
    jack.vSetEndLink(1, &m_truss, 3);
    // The shift of (0, 300) is applied to the linked end alone, so the jack grows from 2000 to
    // 2300 instead of moving as a whole.
    jack.vFollowMovedTruss(0, 300, &m_truss);
    EXPECT_NEAR(jack.m_Pnt[1].y, 300.0, 1e-9);
    EXPECT_NEAR(jack.m_Pnt[0].y, -2000.0, 1e-9);
    // A truss being changed itself does not follow.
    jack.vBeginMove();
    // A second shift would bring the end to 600. It stays at 300 because the jack is marked as
    // being moved itself.
    jack.vFollowMovedTruss(0, 300, &m_truss);
    EXPECT_NEAR(jack.m_Pnt[1].y, 300.0, 1e-9);
    // The link is held on both sides. The jack dies with this test while m_truss lives on, so the
    // truss must drop its reference too.
    jack.vClearEndLink(1);
    m_truss.vRemoveBackLink(&jack);
}

TEST_F(TrussEditOpsTest, RemovingATrussRecountsItsMarkAndLeavesItsGroupAndCassette)
{
    struct Case
    {
        const char* pszName;
        bool bMainWindow;
        BYTE bLayoutFollows;
        // The quantity of the two trusses that stay: 2 when the recount runs at once, the former 3
        // when it is put off.
        int nExpected;
    };
    const Case aCases[] = {
        {"the layout follows: the other two count two", true, 1, 2},
        {"the layout is held still: the quantity waits", true, 0, 3},
        {"no main window: the quantity waits", false, 1, 3},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CWinApp app("TrussEditOpsTest");
        CMainFrame frame;
        frame.m_bLayoutAutoUpdate = c.bLayoutFollows;
        app.m_pMainWnd = c.bMainWindow ? &frame : nullptr;
        CRTruss aMark[3];
        CRTruss other;
        CRGroupmark group;
        // The cassette is on the heap and is deleted by hand below, after it has been taken out of
        // the document's array.
        auto* pCassette = new CRCassette;
        m_doc.pGetCassetteAr()->Add(pCassette);
        for (int i = 0; i < 3; ++i)
        {
            vPlace(aMark[i], CGPoint(0, 600.0 * i, 0), CGPoint(4000, 600.0 * i, 0));
            aMark[i].m_strMark = "T1";
            aMark[i].m_nQuantity = 3;
            m_doc.pGetTrussAr()->Add(&aMark[i]);
            group.m_aTrusses.Add(&aMark[i]);
        }
        // A truss of another mark serves as the control: its 5 must survive a recount of T1.
        other.m_strMark = "T2";
        other.m_nQuantity = 5;
        m_doc.pGetTrussAr()->Add(&other);
        // The group's list was filled above. This sets the pointer the other way, from truss to
        // group, and the removal has to undo both.
        aMark[1].vSetGroupmark(&group, nullptr);
        pCassette->m_arMembers.Add(&aMark[1]);

        aMark[1].vRemove(&m_doc);

        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 3);
        EXPECT_EQ(aMark[0].m_nQuantity, c.nExpected);
        EXPECT_EQ(aMark[2].m_nQuantity, c.nExpected);
        EXPECT_EQ(other.m_nQuantity, 5);
        // Leaving the group and the cassette does not depend on the window or the layout switch.
        // Only the quantity does.
        EXPECT_EQ(group.aGetTrusses().GetSize(), 2);
        EXPECT_EQ(aMark[1].pGetGroupmark(nullptr), nullptr);
        EXPECT_FALSE(pCassette->bHasMember(&aMark[1]));
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetCassetteAr()->RemoveAll();
        delete pCassette;
        group.m_aTrusses.RemoveAll();
        // The frame is declared after the app and so destroyed first. The app must not keep a
        // pointer to it.
        app.m_pMainWnd = nullptr;
    }
}

// A point pick takes the end nearest in plan (end 0 on a tie); a window pick
// takes each end whose placement point lies inside.
// Rotating a truss recomputes its plan outline at the next look, unless the
// user holds the layout still: then the outline waits for the next update.
TEST_F(TrussEditOpsTest, ARotatedTrussKeepsItsOutlineWhileTheLayoutIsHeldStill)
{
    struct Case
    {
        const char* pszName;
        bool bMainWindow;
        // Matters only with a main window: the last case has 0 here and the outline is recomputed
        // all the same.
        BYTE bLayoutFollows;
        bool bRecomputed;
    };
    const Case aCases[] = {
        {"the layout follows", true, 1, true},
        {"the layout is held still", true, 0, false},
        {"no main window", false, 0, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CWinApp app("TrussEditOpsTest");
        CMainFrame frame;
        frame.m_bLayoutAutoUpdate = c.bLayoutFollows;
        app.m_pMainWnd = c.bMainWindow ? &frame : nullptr;
        vPlace(m_truss, CGPoint(0, 0, 0), CGPoint(4000, 0, 0));
        CGPoint aBefore[6];
        int nBefore = 0;
        // This first look makes the truss compute and keep an outline, which gives the rotation
        // something stale to leave behind.
        m_truss.vGetPlanOutline(aBefore, &nBefore);
        // With no points the maximum below would stay at -1e9 and the held case would pass without
        // showing anything.
        ASSERT_GT(nBefore, 0);
        m_truss.vRotate(CGPoint(0, 0, 0), 90.0);
        CGPoint aAfter[6];
        int nAfter = 0;
        m_truss.vGetPlanOutline(aAfter, &nAfter);
        double dMaxY = -1e9;
        for (int k = 0; k < nAfter; ++k)
            dMaxY = std::max(dMaxY, aAfter[k].y);
        // A quarter turn takes end 1 from (4000, 0) to (0, 4000), so a fresh outline reaches about
        // y = 4000 while the old one stays within a thickness of 0. The limit of 3000 tells them
        // apart clearly.
        EXPECT_EQ(dMaxY > 3000.0, c.bRecomputed) << "the outline's far end at y " << dMaxY;
        app.m_pMainWnd = nullptr;
    }
}

TEST_F(TrussEditOpsTest, PointPicksTakeTheNearestEndOrTheEndsInsideTheWindow)
{
    CRSelPntAr& aPicked = *m_doc.pGetSelPntAr();
    // Reads the picked end numbers in the order they were added, so the expected lists check the
    // order as well.
    auto aEnds = [&aPicked]() {
        std::vector<int> a;
        for (INT_PTR i = 0; i < aPicked.GetSize(); ++i)
            a.push_back(aPicked.pGetRecord(i)->m_nPnt);
        return a;
    };
    struct Case
    {
        const char* pszName;
        CGPoint ptPick;
        std::vector<int> aExpected;
    };
    const Case aNearest[] = {
        {"near end 1", CGPoint(3900, 50), {1}},
        {"near end 0", CGPoint(100, -50), {0}},
        {"half way: end 0", CGPoint(2000, 300), {0}},
    };
    for (const Case& c : aNearest) {
        SCOPED_TRACE(c.pszName);
        aPicked.vDeselectAll();
        m_truss.vSelectNearestPnt(c.ptPick);
        EXPECT_EQ(aEnds(), c.aExpected);
    }
    struct Window
    {
        const char* pszName;
        CGRect rc;
        std::vector<int> aExpected;
    };
    // The last window lies across the middle of the truss but holds neither placement point.
    // Crossing the truss is not enough to pick an end.
    const Window aWindows[] = {
        {"around end 1", CGRect(3500, 500, 4500, -500), {1}},
        {"around both", CGRect(-100, 500, 4100, -500), {0, 1}},
        {"between them", CGRect(1000, 500, 3000, -500), {}},
    };
    for (const Window& w : aWindows) {
        SCOPED_TRACE(w.pszName);
        aPicked.vDeselectAll();
        m_truss.vSelectPntsInRect(w.rc);
        EXPECT_EQ(aEnds(), w.aExpected);
    }
    aPicked.vDeselectAll();
}

TEST_F(TrussEditOpsTest, CopiedReferencesNameTheCopies)
{
    CRTruss other, copy;
    vPlace(other, CGPoint(4000, -1000, 0), CGPoint(4000, 1000, 0));
    CRTruss unrelated;
    m_truss.vSetEndLink(1, &other, 3);
    m_truss.vSetEndLink(0, &unrelated, 3);
    // The two arrays are matched by index: what stands at a place in aOld is replaced by what
    // stands at the same place in aNew.
    CObArray aOld, aNew;
    aOld.Add(&other);
    aNew.Add(&copy);
    m_truss.vUpdateRefs(aOld, aNew);
    // End 1 moves over to the copy. End 0 was linked to a truss outside the copied set, so its
    // link is dropped and its state returns to 0 rather than still pointing at the original.
    EXPECT_EQ(m_truss.pGetEndObject(1), &copy);
    EXPECT_EQ(m_truss.pGetEndObject(0), nullptr);
    EXPECT_EQ(m_truss.nGetEndState(0), 0);
    m_truss.vClearEndLink(1);
    other.vRemoveBackLink(&m_truss);
    unrelated.vRemoveBackLink(&m_truss);
}
} // namespace

namespace
{
TEST_F(TrussEditOpsTest, MetalSupportsStayClearOfTransferPartners)
{
    CRTruss partner;
    vPlace(partner, CGPoint(2000, -1000, 0), CGPoint(2000, 1000, 0));
    partner.m_DesignLine[0] = partner.m_Pnt[0];
    partner.m_DesignLine[1] = partner.m_Pnt[1];
    m_truss.m_DesignLine[0] = m_truss.m_Pnt[0];
    m_truss.m_DesignLine[1] = m_truss.m_Pnt[1];
    // Without a transfer between the two the crossing truss is no obstacle, even 100 from the
    // crossing at x = 2000.
    EXPECT_TRUE(m_truss.bAllowsMetalSupport(CGPoint(2100, 0, 0)));
    CRTransferData entry;
    entry.m_pObject = &partner;
    m_truss.pGetAuxData()->m_aManual.Add(entry);
    // Once the partner is listed, 150 from the crossing is refused and 250 is allowed.
    EXPECT_FALSE(m_truss.bAllowsMetalSupport(CGPoint(2150, 0, 0)));
    EXPECT_TRUE(m_truss.bAllowsMetalSupport(CGPoint(2250, 0, 0)));
    // A valley needs its project setting, a dormer truss is freed by its own.
    m_truss.m_Type = CRTrussType(0, 4);
    m_doc.pGetCommon()->vSetInt(357, 0);
    // The place is 1500 from the partner, so the refusal comes from the setting and not from the
    // clearance.
    EXPECT_FALSE(m_truss.bAllowsMetalSupport(CGPoint(3500, 0, 0)));
    m_truss.m_Type = CRTrussType(0, 6);
    m_doc.pGetCommon()->vSetInt(356, 1);
    // The place lies right on the partner's line. The setting lifts the clearance rule for this
    // type.
    EXPECT_TRUE(m_truss.bAllowsMetalSupport(CGPoint(2000, 0, 0)));
    // The entry points at the local partner, which goes away before m_truss does.
    m_truss.pGetAuxData()->m_aManual.RemoveAll();
}
} // namespace
