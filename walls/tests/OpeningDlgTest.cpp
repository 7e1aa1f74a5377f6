// The property dialogs of openings, run headless: values the edited
// openings share, the enabling rules, and what OK writes back.
#include "trussdata/tests/DesignFileTestSupport.h"

#include "core/RSelAr.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingInventory.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "trussdata/RChord.h"
#include "walls/ROpening.h"
#include "walls/ROpeningDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Shared ground for the dialog tests: the openings a test adds go both into m_doc's opening array
// and into m_sel. The dialog edits the whole of m_sel, while TearDown frees the openings through
// the array, so an opening must be heap-allocated and stand in that array once.
class OpeningDlgTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, since TearDown still needs m_doc to
        // reach the openings.
        DesignFileTest::SetUp();
        CKvTestDriver::Install();
    }
    void TearDown() override
    {
        CKvTestDriver::Reset();
        CRObAr* pOpenings = m_doc.pGetOpeningAr();
        for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
            delete pOpenings->GetAt(i);
        // The array is emptied after the deletes so that the base TearDown finds no pointers to
        // freed openings in it.
        pOpenings->RemoveAll();
        DesignFileTest::TearDown();
    }
    // The outline is made from the sizes a new T starts with. A test that changes the width,
    // height or pitch afterwards must call vMakeOutline() again if it relies on the outline before
    // OK has run.
    template <class T> T* pAdd(double x)
    {
        auto* p = new T;
        p->m_PntOrigin = CGPoint(x, 0, 0);
        p->vMakeOutline();
        m_doc.pGetOpeningAr()->Add(p);
        m_sel.Add(p);
        return p;
    }
    // A rafter opening 1000 square across the straight member, from 1000 to 2000 along it.
    CROpening* pAddRafterOpeningAcross()
    {
        // At -90 degrees the width runs across the member, from y = 500 to y = -500, and the
        // height runs along it, from x = 1000 to x = 2000. That is why the plan length shown for
        // this opening is its m_dHeight.
        auto* o = new CROpening;
        o->m_PntOrigin = CGPoint(1000, 500, 0);
        o->m_dAngle = -90.0;
        o->m_dWidth = 1000.0;
        o->m_dHeight = 1000.0;
        o->m_nLevel = CROpening::LEVEL_RAFTERS;
        o->m_nIntersectMode = CROpening::INTERSECT_INFILL;
        o->m_bDormer = false;
        o->vMakeOutline();
        m_doc.pGetOpeningAr()->Add(o);
        m_sel.Add(o);
        return o;
    }
    // The script has to be registered before bEditProperties() runs, as the dialog takes its
    // answers from it while it is open. pFirst only starts the edit; the values come from and go
    // to the whole selection. The result is true when the dialog was closed by OK. A script that
    // never ran leaves no failed check behind, so tests that ignore the result set a flag or
    // counter inside it.
    bool bRun(CROpening* pFirst, UINT nDialog, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(nDialog, [fn](CKvDialogScript& s) { fn(s); });
        return pFirst->bEditProperties(&m_sel) != 0;
    }
    // What the next bRun() edits. It grows with each opening added, so a test that wants to edit
    // one opening at a time has to empty it in between.
    CRSelAr m_sel;
};

TEST_F(OpeningDlgTest, OpeningsThatDifferShowNothingAndOnlyChosenValuesAreWritten)
{
    CROpening* a = pAdd<CROpening>(0);
    CROpening* b = pAdd<CROpening>(5000);
    // The two openings differ in level, height and loading and agree in width and intersect mode,
    // so one run covers both what is shown and what is left blank.
    a->m_nLevel = CROpening::LEVEL_RAFTERS;
    b->m_nLevel = CROpening::LEVEL_CEILING;
    a->m_dWidth = b->m_dWidth = 900.0;
    a->m_dHeight = 1000.0;
    b->m_dHeight = 1100.0;
    a->m_bLoading = true;
    b->m_bLoading = false;
    a->m_nIntersectMode = b->m_nIntersectMode = CROpening::INTERSECT_SPLIT;
    // Setting 128 holds the default level and 127 the default intersect mode. Both get known
    // values here so that the checks after OK can tell a setting left alone from one rewritten.
    m_doc.pGetCommon()->vSetInt(128, 2);
    m_doc.pGetCommon()->vSetInt(127, 1);
    ASSERT_TRUE(bRun(a, 491, [](CKvDialogScript& s) {
        // These are the level buttons. Rafters against ceiling has no common answer, so none of
        // them may be set; a preset button would be written to both openings at OK.
        for (int nID : {1026, 1027, 1028})
            EXPECT_EQ(s.GetCheck(nID), (UINT)BST_UNCHECKED) << nID;
        EXPECT_EQ(s.GetText(1123), CString("900"));
        EXPECT_EQ(s.GetText(1091), CString("")) << "the heights differ";
        // A two-state box could not express "differs": true on one opening and false on the other
        // needs the third state, which OK then leaves unwritten.
        EXPECT_EQ(s.GetCheck(1036), (UINT)BST_INDETERMINATE);
        EXPECT_EQ(s.GetCheck(1418), (UINT)BST_CHECKED);
        // Only the width and the intersect mode are touched. The height box stays empty, and the
        // checks below expect that to keep 1000 and 1100 apart rather than write a zero.
        s.SetText(1123, "1500");
        s.Click(1622);
        s.Ok();
    }));
    EXPECT_EQ(a->m_nLevel, CROpening::LEVEL_RAFTERS) << "no level chosen keeps each one";
    EXPECT_EQ(b->m_nLevel, CROpening::LEVEL_CEILING);
    EXPECT_EQ(m_doc.pGetCommon()->nGetInt(128), 2);
    EXPECT_DOUBLE_EQ(a->m_dHeight, 1000.0);
    EXPECT_DOUBLE_EQ(b->m_dHeight, 1100.0);
    EXPECT_TRUE(a->m_bLoading);
    EXPECT_FALSE(b->m_bLoading);
    for (CROpening* p : {a, b})
    {
        EXPECT_DOUBLE_EQ(p->m_dWidth, 1500.0);
        EXPECT_EQ(p->m_nIntersectMode, CROpening::INTERSECT_SITE_CUT);
        // The outline follows the new width.
        EXPECT_NEAR(p->m_Outline[0].dDist(p->m_Outline[1]), 1500.0, 1e-6);
    }
    EXPECT_EQ(m_doc.pGetCommon()->nGetInt(127), CROpening::INTERSECT_SITE_CUT) << "the next opening's default";
}

// Without a project on screen OK has no settings to take the choices: it
// writes the values the openings share and the dialog stays open, so the
// level chosen is neither written nor made the next default.
TEST_F(OpeningDlgTest, OkWithoutAProjectWritesTheSharedValuesAndKeepsTheDialogOpen)
{
    CROpening* a = pAdd<CROpening>(0);
    a->m_nLevel = CROpening::LEVEL_RAFTERS;
    a->m_dWidth = 900.0;
    m_doc.pGetCommon()->vSetInt(128, 2);
    // The project is taken away only after the openings and settings are in place, and is put back
    // right after the run, before anything else relies on it.
    vSetForcedDoc(nullptr);
    bool bStillOpen = false;
    const bool bOk = bRun(a, 491, [&](CKvDialogScript& s) {
        s.SetText(1123, "1500");
        s.Click(1027);
        s.Ok();
        // This must be read between Ok() and Cancel(): once Cancel() has closed the dialog, the
        // state OK left behind can no longer be seen.
        bStillOpen = !s.IsEnded();
        s.Cancel();
    });
    vSetForcedDoc(&m_doc);
    EXPECT_TRUE(bStillOpen);
    // The result is false although the width has been written, so a false result does not mean
    // that the openings are unchanged.
    EXPECT_FALSE(bOk) << "closed by Cancel";
    EXPECT_DOUBLE_EQ(a->m_dWidth, 1500.0) << "the shared width is written at OK";
    EXPECT_EQ(a->m_nLevel, CROpening::LEVEL_RAFTERS);
    EXPECT_EQ(m_doc.pGetCommon()->nGetInt(128), 2);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

TEST_F(OpeningDlgTest, TheChoicesEnableThePlacementTrussMarksAndDormer)
{
    // aClicks starts with the level button, which the slope length check relies on, followed by
    // the intersect mode and, for a site cut, the placement. bPlacement covers the four placement
    // controls, bMarks control 1039 and bDormerShown control 1041.
    struct Case
    {
        const char* pszName;
        std::vector<int> aClicks;
        int nSetting100;
        bool bPlacement, bMarks, bDormerShown;
    };
    // Splitting (1418) switches the placement off; infill (1452) and site cut (1622) switch it on.
    // The marks need a split at rafter level, or a site cut with 1031 chosen, and setting 100 at 1
    // turns them off again in the latter case. The dormer box is shown for the rafter level only:
    // rows one and two differ just in the level, and the box goes with it.
    const Case aCases[] = {
        {"split with rafters", {1026, 1418}, 0, false, true, true},
        {"split with both levels", {1028, 1418}, 0, false, false, false},
        {"create infill", {1026, 1452}, 0, true, false, true},
        {"site cut, inactive", {1026, 1622, 1031}, 0, true, true, true},
        {"site cut, inactive, shared marks", {1026, 1622, 1031}, 1, true, false, true},
        {"site cut, spaced", {1026, 1622, 1030}, 0, true, false, true},
        {"ceiling", {1027, 1452}, 0, true, false, false},
    };
    CROpening* o = pAdd<CROpening>(0);
    // The opening starts with a dormer, so hiding the box has to clear it too. Starting from
    // false, the unchecked test below would pass without proving anything.
    o->m_bDormer = true;
    int nShown = 0;
    for (const Case& c : aCases)
    {
        // Set before the dialog opens, because rows four and five make the same clicks and differ
        // only in this setting.
        m_doc.pGetCommon()->vSetInt(100, c.nSetting100);
        bRun(o, 491, [&](CKvDialogScript& s) {
            ++nShown;
            for (int nID : c.aClicks)
                s.Click(nID);
            for (int nID : {1029, 1030, 1031, 1040})
                EXPECT_EQ(s.IsEnabled(nID), c.bPlacement) << c.pszName << " " << nID;
            EXPECT_EQ(s.IsEnabled(1039), c.bMarks) << c.pszName;
            EXPECT_EQ(s.IsVisible(1041), c.bDormerShown) << c.pszName;
            if (!c.bDormerShown)
                EXPECT_EQ(s.GetCheck(1041), (UINT)BST_UNCHECKED) << c.pszName;
            // The slope length goes with a ceiling opening.
            EXPECT_EQ(s.IsVisible(1321), c.aClicks[0] != 1027) << c.pszName;
            // Cancel keeps the clicks out of the opening, so the next row starts from the same
            // state.
            s.Cancel();
        });
    }
    // Shows that the script ran for each row; a dialog that failed to open would otherwise pass
    // without a single check.
    EXPECT_EQ(nShown, (int)std::size(aCases));
}

TEST_F(OpeningDlgTest, PlanAndSlopeLengthFollowEachOtherAndTheCrashDeckBoxEnablesItsFields)
{
    CROpening* o = pAdd<CROpening>(0);
    o->m_nLevel = CROpening::LEVEL_RAFTERS;
    o->m_bDormer = false;
    bool bShown = false;
    bRun(o, 491, [&](CKvDialogScript& s) {
        bShown = true;
        // Without a dormer truss the pitch is 0: both lengths agree.
        s.SetText(1003, "1200");
        EXPECT_EQ(s.GetText(1321), CString("1200"));
        // The second edit goes the opposite way, from the slope length back to the plan length, so
        // neither box is merely a display of the other.
        s.SetText(1321, "900");
        EXPECT_EQ(s.GetText(1003), CString("900"));
        // The new opening has no crash deck, so its fields start disabled and only the click on
        // 33342 opens them.
        EXPECT_FALSE(s.IsEnabled(33343));
        s.Click(33342);
        EXPECT_TRUE(s.IsEnabled(33343));
        EXPECT_TRUE(s.IsEnabled(33363));
        s.Cancel();
    });
    EXPECT_TRUE(bShown);
}

TEST_F(OpeningDlgTest, TheDeckingPitchIsKeptWithinItsLimitsAndAnEmptyPitchChangesNothing)
{
    struct Case
    {
        const char* pszText;
        double dExpected;
    };
    // Empty text keeps the 15 set below, 30 is within the limits and is taken as typed, and 95 and
    // -120 are pulled back to 89 and -89. The limits stay short of 90 degrees, where a pitched
    // plane would stand upright and its tangent would have no value.
    const Case aCases[] = {{"", 15.0}, {"30", 30.0}, {"95", 89.0}, {"-120", -89.0}};
    for (const Case& c : aCases)
    {
        auto* p = pAdd<CRDeckingOpening>(0);
        p->m_dPitch = 15.0;
        p->vMakeOutline();
        ASSERT_TRUE(bRun(p, 533, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(3164), CString("15"));
            s.SetText(3164, c.pszText);
            s.Ok();
        }));
        EXPECT_DOUBLE_EQ(p->m_dPitch, c.dExpected) << c.pszText;
        // Without this the next run would edit the earlier openings as well: after the case that
        // sets 30, the pitches would differ and the box would no longer read 15. The opening
        // itself stays in the document's array, where TearDown frees it.
        m_sel.RemoveAll();
    }
}

TEST_F(OpeningDlgTest, TheFloorSheetWritesItsPageAndTheLumarisBoxLocksTheTopChordChoice)
{
    auto* a = pAdd<CRFloorOpening>(0);
    auto* b = pAdd<CRFloorOpening>(4000);
    // One opening has the two-ply trimmer and the other does not, so the box comes up undecided
    // and must leave both flags as they are; the placement is the same on both and shows as a
    // chosen button.
    a->m_bTwoPlyTrimmer = true;
    b->m_bTwoPlyTrimmer = false;
    a->m_nPlacement = b->m_nPlacement = CROpening::PLACEMENT_MULTIPLE;
    ASSERT_TRUE(bRun(a, 967, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Floor opening"));
        EXPECT_EQ(s.GetCheck(33305), (UINT)BST_INDETERMINATE);
        EXPECT_EQ(s.GetCheck(1029), (UINT)BST_CHECKED);
        // Checked before the click as well, so that the disabled state afterwards is known to come
        // from box 33328.
        EXPECT_TRUE(s.IsEnabled(1027));
        s.Click(33328);
        EXPECT_FALSE(s.IsEnabled(1027)) << "joist-product trimmers are bottom-chord supported";
        s.Click(1030);
        s.Click(1153);
        s.Ok();
    }));
    EXPECT_TRUE(a->m_bTwoPlyTrimmer) << "an undecided box changes nothing";
    EXPECT_FALSE(b->m_bTwoPlyTrimmer);
    for (CRFloorOpening* p : {a, b})
    {
        EXPECT_TRUE(p->m_bLMTrimmer);
        EXPECT_FALSE(p->bIsAutomatic());
        EXPECT_EQ(p->m_nPlacement, CROpening::PLACEMENT_SPACED);
    }
    // Besides both openings, setting 325 takes the placement chosen.
    EXPECT_EQ(m_doc.pGetCommon()->nGetInt(325), CROpening::PLACEMENT_SPACED);
}

// A dormer truss 6000 long with top chords 100 deep rising to 1500 at the
// middle: the underside of the start-side chord is z = x / 2 - 100.
TEST_F(OpeningDlgTest, TheDormerCeilingHeightAndThePlanLengthFollowEachOtherUnderTheTopChord)
{
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(6000, 0, 0);
    // The coordinates are x, z pairs for the four corners of each chord: along the top edge, then
    // back along the underside. The first goes from (0, 0) up to (3000, 1500) and back from (3000,
    // 1400) to (0, -100), so the depth of 100 is measured vertically.
    for (const char* pszLine : {"45,4,0,0,3000,1500,3000,1400,0,-100,0,1", "45,4,3000,1500,6000,0,6000,-100,3000,1400,0,2"})
    {
        auto* pChord = new CRChord;
        pChord->m_strDesignLine = pszLine;
        // bParseLine() works on m_strDesignLine, so the text must be assigned first.
        ASSERT_TRUE(pChord->bParseLine(0));
        m_truss.m_aChords.Add(pChord);
    }
    CROpening* o = pAdd<CROpening>(1000);
    struct Case
    {
        const char* pszName;
        bool bFromStart;
        double dOffset, dLength, dHeight;
    };
    // The far end of the opening decides the height. From the start, 1000 + 1000 = 2000 gives 2000
    // / 2 - 100 = 900. From the end, 6000 - 1000 - 1000 = 4000 lies as far from its heel, so it is
    // 900 again. The last row reaches 500 + 2000 = 2500 and gives 1150.
    const Case aCases[] = {
        {"from the start", true, 1000.0, 1000.0, 900.0},
        {"from the end", false, 1000.0, 1000.0, 900.0},
        {"longer from the start", true, 500.0, 2000.0, 1150.0},
    };
    for (const Case& c : aCases)
    {
        // The dialog is never opened; the members its two conversions work from are set by hand.
        // m_pCopy gets its own copy, so the opening in the document is not touched.
        CROpeningDlg dlg;
        dlg.m_pCopy = std::make_unique<CROpening>(*o);
        dlg.m_pDormerTruss = &m_truss;
        dlg.m_bFromStart = c.bFromStart;
        dlg.m_dOffset = c.dOffset;
        double dHeight = 0.0, dLength = 0.0;
        ASSERT_TRUE(dlg.bCeilingHeightFromLength(c.dLength, dHeight)) << c.pszName;
        EXPECT_NEAR(dHeight, c.dHeight, 1e-6) << c.pszName;
        // The expected height is fed back in and must return the length it came from, which ties
        // the two conversions together as inverses.
        ASSERT_TRUE(dlg.bLengthFromCeilingHeight(c.dHeight, dLength)) << c.pszName;
        EXPECT_NEAR(dLength, c.dLength, 1e-6) << c.pszName;
    }
    // A ceiling lower than the chord at the offset point gives no length;
    // without a dormer truss nothing is measured.
    CROpeningDlg dlg;
    dlg.m_pCopy = std::make_unique<CROpening>(*o);
    dlg.m_pDormerTruss = &m_truss;
    // 3000 is the ridge whichever end the offset is measured from. The underside there is 3000 / 2
    // - 100 = 1400, above the 1200 asked for.
    dlg.m_dOffset = 3000.0;
    double dLength = 0.0, dHeight = 0.0;
    EXPECT_FALSE(dlg.bLengthFromCeilingHeight(1200.0, dLength));
    dlg.m_pDormerTruss = nullptr;
    // The 77 shows whether the output is written. Without a truss this conversion reports success
    // and leaves the length alone, while the opposite one returns false, so true alone does not
    // mean that a length was worked out.
    dLength = 77.0;
    EXPECT_TRUE(dlg.bLengthFromCeilingHeight(1200.0, dLength));
    EXPECT_DOUBLE_EQ(dLength, 77.0);
    EXPECT_FALSE(dlg.bCeilingHeightFromLength(1000.0, dHeight));
}

// The same truss, designed and in the project, under a rafter opening across
// it from 1000 to 2000: the dialog shows the elevation with the chords over
// the opening, and a typed ceiling height sets the plan length.
TEST_F(OpeningDlgTest, ADormerOpeningOverADesignedTrussShowsItsElevationAndTakesItsLengthFromTheCeiling)
{
    PlaceStraightMember();
    // The section is empty: the file is there only so that the truss counts as designed. The
    // chords are added by hand below.
    WriteDesignFile("[Geometry]\n");
    for (const char* pszLine : {"45,4,0,0,3000,1500,3000,1400,0,-100,0,1", "45,4,3000,1500,6000,0,6000,-100,3000,1400,0,2"})
    {
        auto* pChord = new CRChord;
        pChord->m_strDesignLine = pszLine;
        ASSERT_TRUE(pChord->bParseLine(0));
        m_truss.m_aChords.Add(pChord);
    }
    CROpening* o = pAddRafterOpeningAcross();
    // These two conditions are what the elevation depends on, so they are confirmed first; a
    // failure here points to the setup and not to the dialog.
    ASSERT_EQ(o->pGetDormerTruss(&m_doc), &m_truss);
    ASSERT_TRUE(m_truss.bDesignFileExists(&m_doc));
    bool bShown = false;
    bRun(o, 491, [&](CKvDialogScript& s) {
        bShown = true;
        auto* pPreview = dynamic_cast<CRDrawWnd*>(s.GetDialog()->GetDlgItem(32000));
        ASSERT_NE(pPreview, nullptr);
        EXPECT_GT(pPreview->m_aExtraPolygons.GetSize(), 0) << "the top chord over the opening";
        // The points go in pairs, one pair to a dimension, and the second pair is the opening's
        // own extent along the truss.
        ASSERT_EQ(pPreview->m_aDimensions.GetSize(), 4);
        EXPECT_NEAR(pPreview->m_aDimensions[2].x, 1000.0, 1e-6);
        EXPECT_NEAR(pPreview->m_aDimensions[3].x, 2000.0, 1e-6);
        EXPECT_NEAR(pPreview->m_aDimensions[3].z, -150.0, 1e-6) << "under the truss, not on its base line";
        ASSERT_EQ(pPreview->m_aDimensions2.GetSize(), 2) << "the sloped length along the chord";
        // These lie on the top edge of the chord, z = x / 2: 500 at x = 1000 and 1000 at x = 2000.
        EXPECT_NEAR(pPreview->m_aDimensions2[0].z, 500.0, 1e-6);
        EXPECT_NEAR(pPreview->m_aDimensions2[1].z, 1000.0, 1e-6);
        EXPECT_EQ(pPreview->m_strCaption, CString("T1"));
        EXPECT_EQ(s.GetText(1003), CString("1000"));
        // The helper creates the opening without a dormer, so the box is ticked before a ceiling
        // height is typed.
        s.Click(1041);
        // The underside reaches 1150 where x / 2 - 100 = 1150, at x = 2500. The opening starts at
        // 1000, which leaves a length of 1500.
        s.SetText(1322, "1150");
        EXPECT_EQ(s.GetText(1003), CString("1500")) << "the ceiling meets the chord at 2500";
        s.Cancel();
    });
    EXPECT_TRUE(bShown);
    // The array only points to m_truss, which is a member of the fixture, so the entry is removed
    // and not deleted.
    m_doc.pGetTrussAr()->RemoveAll();
}
// The same designed truss with its joints in the design file: the preview
// marks every joint, crosses the end joints, and chains the top chord's
// joints 500 over the ridge and the bottom chord's 1000 under the heel.
TEST_F(OpeningDlgTest, TheDormerPreviewMarksTheTrussJointsAndChainsThemAboveAndBelow)
{
    PlaceStraightMember();
    WriteDesignFile("[Geo_ZOL]\nPoly_no=2\n"
                    "Poly_1=45,4,0,0,3000,1500,3000,1400,0,-100,0,1\n"
                    "Poly_2=45,4,3000,1500,6000,0,6000,-100,3000,1400,0,2\n"
                    "Jnt_No=4\n"
                    "Jnt_1=1,0,0,3,0,0,0\n"
                    "Jnt_2=1,3000,1500,1,3000,1500,0\n"
                    "Jnt_3=1,2000,0,2,2000,0,0\n"
                    "Jnt_4=1,6000,0,3,6000,0,0\n");
    // Reads the joints from the file just written, so it has to follow WriteDesignFile().
    m_doc.vReadZqiData("T1");
    // nKind picks the chain, 1 for the top and 2 for the bottom; the end joints belong to both. aX
    // lists the start and end of each span, so an inner joint appears twice: three joints make two
    // spans and four points. dZ is the chords' extreme height plus the offset: 1500 + 500 = 2000
    // and -100 - 1000 = -1100.
    struct Case
    {
        const char* pszName;
        int nKind;
        double dOffset;
        std::vector<double> aX;
        double dZ;
    };
    // The chords rise to 1500 and fall to -100.
    const Case aCases[] = {
        {"top chain over the ridge", 1, 500.0, {0, 3000, 3000, 6000}, 2000.0},
        {"bottom chain under the heel", 2, -1000.0, {0, 2000, 2000, 6000}, -1100.0},
    };
    for (const Case& c : aCases)
    {
        CGPointArray aPnts;
        EXPECT_TRUE(m_truss.bGetJointDimPnts(&m_doc, c.nKind, c.dOffset, aPnts)) << c.pszName;
        ASSERT_EQ(aPnts.GetSize(), INT_PTR(c.aX.size())) << c.pszName;
        for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        {
            EXPECT_NEAR(aPnts[i].x, c.aX[size_t(i)], 1e-6) << c.pszName << " point " << i;
            EXPECT_NEAR(aPnts[i].z, c.dZ, 1e-6) << c.pszName << " point " << i;
        }
    }
    CROpening* o = pAddRafterOpeningAcross();
    ASSERT_EQ(o->pGetDormerTruss(&m_doc), &m_truss);
    // Looks for one segment in an array of start and end points. Stepping by two keeps the end of
    // one segment from being paired with the start of the next, and the direction counts: q to p
    // is not a match for p to q.
    const auto bHasPair = [](const CGPointArray& a, const CGPoint& p, const CGPoint& q) {
        for (INT_PTR i = 0; i + 1 < a.GetSize(); i += 2)
            if (a[i].dDist3D(p) < 1e-6 && a[i + 1].dDist3D(q) < 1e-6)
                return true;
        return false;
    };
    bool bShown = false;
    bRun(o, 491, [&](CKvDialogScript& s) {
        bShown = true;
        auto* pPreview = dynamic_cast<CRDrawWnd*>(s.GetDialog()->GetDlgItem(32000));
        ASSERT_NE(pPreview, nullptr);
        const CGPointArray& aLines = pPreview->m_aLines;
        // Each joint gets an upright stroke reaching 60 above and below it. The ridge joint sits
        // at z = 1500, hence 1440 to 1560.
        for (double x : {0.0, 2000.0, 6000.0})
            EXPECT_TRUE(bHasPair(aLines, CGPoint(x, 0, -60), CGPoint(x, 0, 60))) << "joint at " << x;
        EXPECT_TRUE(bHasPair(aLines, CGPoint(3000, 0, 1440), CGPoint(3000, 0, 1560))) << "the ridge joint";
        // The level stroke that completes the cross belongs to the end joints only; the check for
        // 1940 to 2060 makes sure the joint at 2000 has none.
        for (double x : {0.0, 6000.0})
            EXPECT_TRUE(bHasPair(aLines, CGPoint(x - 60, 0, 0), CGPoint(x + 60, 0, 0))) << "end joint at " << x;
        EXPECT_FALSE(bHasPair(aLines, CGPoint(1940, 0, 0), CGPoint(2060, 0, 0))) << "an inner joint is no end joint";
        const CGPointArray& aDims = pPreview->m_aDimensions;
        // The preview's chains must lie at the same heights as the two table rows above, one
        // dimension for each span.
        EXPECT_TRUE(bHasPair(aDims, CGPoint(0, 0, 2000), CGPoint(3000, 0, 2000)));
        EXPECT_TRUE(bHasPair(aDims, CGPoint(3000, 0, 2000), CGPoint(6000, 0, 2000)));
        EXPECT_TRUE(bHasPair(aDims, CGPoint(0, 0, -1100), CGPoint(2000, 0, -1100)));
        EXPECT_TRUE(bHasPair(aDims, CGPoint(2000, 0, -1100), CGPoint(6000, 0, -1100)));
        s.Cancel();
    });
    EXPECT_TRUE(bShown);
    m_doc.pGetTrussAr()->RemoveAll();
}

// A design file without geometry: the preview takes the member's outline
// from the file of its mark, as every reader of the design does.
TEST_F(OpeningDlgTest, ThePreviewFallsBackToTheMarkFileForTheDesignedOutline)
{
    PlaceStraightMember();
    // With a design name that differs from the mark, the truss looks to the D7 file first. That
    // file exists but holds no outline, and only the T1 file has one.
    m_truss.m_strDesignName = "D7";
    WriteDesignFile("[Geometry]\n", "D7");
    WriteDesignFile("[Geo_ZOL]\nPoly_no=1\nPoly_1=45,4,0,0,3000,1500,3000,1400,0,-100,0,1\n", "T1");
    // If both names led to the same file, the outline would be found directly and the fallback
    // would go unproved.
    ASSERT_NE(m_truss.GetDesignFileName(&m_doc).CompareNoCase(File("T1")), 0);
    CROpening* o = pAddRafterOpeningAcross();
    ASSERT_EQ(o->pGetDormerTruss(&m_doc), &m_truss);
    ASSERT_TRUE(m_truss.bDesignFileExists(&m_doc));
    bool bShown = false;
    bRun(o, 491, [&](CKvDialogScript& s) {
        bShown = true;
        auto* pPreview = dynamic_cast<CRDrawWnd*>(s.GetDialog()->GetDlgItem(32000));
        ASSERT_NE(pPreview, nullptr);
        // One polygon with four points is exactly Poly_1 of the T1 file, so the outline can only
        // have come from there.
        EXPECT_EQ(pPreview->m_nPolygons, 1);
        EXPECT_EQ(pPreview->m_aDesignPnts.GetSize(), 4);
        s.Cancel();
    });
    EXPECT_TRUE(bShown);
    m_doc.pGetTrussAr()->RemoveAll();
}
} // namespace


// The crash deck as the opening dialog sets it: laid at OK over the opening
// shrunk by the gap, at its level, registered with the project and named; a
// type the inventory lacks lays nothing and leaves the deck; switched off it
// goes. A decking area holding the opening lays itself again round the
// opening's new width.
TEST_F(OpeningDlgTest, TheCrashDeckIsLaidAtOkAndTheDeckingAroundTheOpeningFollowsIt)
{
    const char* const pszDeck = "{0000ABCD-0000-0000-0000-0000000000CD}";
    pGetDeckingInventory()->bAddRecord(pszDeck, "Crash deck", 600.0, 2400.0, 18.0, true, eInvSheet);
    GUID guidDeck{};
    ASSERT_TRUE(bStringToGuid(pszDeck, guidDeck));
    const CRInventoryItem* pItem = nullptr;
    ASSERT_TRUE(pGetDeckingInventory()->bFindItem(eInvSheet, guidDeck, &pItem));
    // The type list is chosen from by its text, so the label is taken from the inventory item
    // instead of being spelled out here.
    const CString strDeck = strGetInventoryItemLabel(pItem);
    CRObAr& aListed = *m_doc.pGetDeckingComponentAr();
    auto bListed = [&](CRDeckingComponent* p) { return iFindInArray(aListed, p) >= 0; };

    CROpening* o = pAdd<CROpening>(0);
    o->m_dWidth = 1200.0;
    o->m_dHeight = 1000.0;
    // pAdd() made the outline from the initial sizes, so it is made again for 1200 by 1000.
    o->vMakeOutline();
    ASSERT_TRUE(bRun(o, 491, [&](CKvDialogScript& s) {
        s.Click(CROpeningBaseItems::IDC_CRASH_DECK);
        s.SetText(CROpeningBaseItems::IDC_CRASH_GAP, "50");
        s.SetText(CROpeningBaseItems::IDC_CRASH_Z, "300");
        EXPECT_TRUE(s.Select(CROpeningBaseItems::IDC_CRASH_TYPE, strDeck));
        s.Ok();
    }));
    ASSERT_GT(o->m_DeckCompAr.GetSize(), 0);
    double dArea = 0.0;
    for (INT_PTR i = 0; i < o->m_DeckCompAr.GetSize(); ++i)
    {
        CRDeckingComponent* p = o->m_DeckCompAr.pGetAt(i);
        EXPECT_TRUE(bListed(p)) << i;
        EXPECT_FALSE(p->m_strName.IsEmpty()) << i;
        EXPECT_EQ(p->pGetOwner(), o) << i;
        for (INT_PTR j = 0; j < p->m_aPnts.GetSize(); ++j)
        {
            const CGPoint& pt = p->m_aPnts[j];
            // The opening spans 0 to 1200 by 0 to 1000, and the gap of 50 comes off each side,
            // leaving 50 to 1150 by 50 to 950.
            EXPECT_TRUE(pt.x > 50.0 - 1e-6 && pt.x < 1150.0 + 1e-6 && pt.y > 50.0 - 1e-6 && pt.y < 950.0 + 1e-6)
                << "inside the gap: " << pt.x << ", " << pt.y;
            EXPECT_NEAR(pt.z, 300.0, 1e-6);
        }
        // The sign of a polygon's area depends on the direction of its corners, so the absolute
        // values are summed; otherwise sheets could cancel each other out.
        dArea += std::fabs(p->m_aPnts.dGetArea());
    }
    EXPECT_NEAR(dArea, 1100.0 * 900.0, 1.0);

    // Collects the component pointers themselves, so the comparison below asks for the same
    // objects and not just for a deck of equal shape.
    auto aDeck = [&] {
        std::vector<CRDeckingComponent*> a;
        for (INT_PTR i = 0; i < o->m_DeckCompAr.GetSize(); ++i)
            a.push_back(o->m_DeckCompAr.pGetAt(i));
        return a;
    };
    const std::vector<CRDeckingComponent*> aLaid = aDeck();
    // A type that was never added to the inventory. OK still succeeds, but there is nothing to lay
    // the deck with.
    o->m_CrashDeckType = GUID{0x42, 0, 0, {}};
    ASSERT_TRUE(bRun(o, 491, [](CKvDialogScript& s) { s.Ok(); }));
    EXPECT_EQ(aDeck(), aLaid) << "an unknown type leaves the deck as it was";

    ASSERT_TRUE(bRun(o, 491, [](CKvDialogScript& s) {
        // The deck is on from the first run, so this click switches it off.
        s.Click(CROpeningBaseItems::IDC_CRASH_DECK);
        s.Ok();
    }));
    EXPECT_FALSE(o->m_bCrashDeck);
    EXPECT_EQ(o->m_DeckCompAr.GetSize(), 0);
    EXPECT_EQ(aListed.GetSize(), 0) << "the crash deck left the project";

    // A decking area round the opening leaves it out, and follows its width.
    o->m_bUseForDecking = true;
    CGPointArray aOutline;
    // The area is 3600 by 2200 and leaves room to the right of the opening, so it still encloses
    // the opening when that grows from 1200 to 2400 wide.
    for (const CGPoint& p : {CGPoint(-600, -600), CGPoint(3000, -600), CGPoint(3000, 1600), CGPoint(-600, 1600)})
        aOutline.Add(p);
    auto* pArea = new CRDeckingBoundary(&m_doc, aOutline, CGPoint(-600, -600), 0.0);
    // The sheet sizes have to be set before vLayoutComponents(), which lays the sheets out. vAdd()
    // then puts the area into the project, where the opening's OK has to find it.
    pArea->m_dSheetWidth = 1800.0;
    pArea->m_dSheetLength = 600.0;
    pArea->vLayoutComponents();
    pArea->vAdd(&m_doc);
    auto dCovered = [&] {
        double d = 0.0;
        for (INT_PTR i = 0; i < pArea->m_arComponents.GetSize(); ++i)
            d += std::fabs(pArea->m_arComponents.pGetAt(i)->m_aPnts.dGetArea());
        return d;
    };
    // 7,920,000 for the whole area less 1,200,000 for the opening leaves 6,720,000. After the
    // widening the opening takes 2,400,000 and 5,520,000 remains, which shows that the sheets were
    // laid again.
    EXPECT_NEAR(dCovered(), 3600.0 * 2200.0 - 1200.0 * 1000.0, 1.0);
    ASSERT_TRUE(bRun(o, 491, [](CKvDialogScript& s) {
        s.SetText(CROpeningBaseItems::IDC_WIDTH, "2400");
        s.Ok();
    }));
    EXPECT_NEAR(dCovered(), 3600.0 * 2200.0 - 2400.0 * 1000.0, 1.0);
    // The sheets laid anew must be listed in the project too, not only held by their area.
    for (INT_PTR i = 0; i < pArea->m_arComponents.GetSize(); ++i)
        EXPECT_TRUE(bListed(pArea->m_arComponents.pGetAt(i))) << i;

    // The fixture's TearDown frees only openings, so the area and its components are deleted here.
    // The inventory is reached through a global function and would carry the record on into later
    // tests.
    CKapDoc::vDeleteAll(*m_doc.pGetDeckingBoundaryAr());
    CKapDoc::vDeleteAll(aListed);
    pGetDeckingInventory()->vClear();
}

// A decking opening's crash deck tilts with the opening: its sheets rise
// across the opening by the pitch, from the deck's level at its first corner.
TEST_F(OpeningDlgTest, APitchedDeckingOpeningsCrashDeckRisesWithIt)
{
    const char* const pszDeck = "{0000ABCD-0000-0000-0000-0000000000CE}";
    pGetDeckingInventory()->bAddRecord(pszDeck, "Crash deck", 600.0, 2400.0, 18.0, true, eInvSheet);
    auto* o = pAdd<CRDeckingOpening>(0);
    o->m_dWidth = 1200.0;
    o->m_dHeight = 1000.0;
    o->m_dPitch = 30.0;
    o->vMakeOutline();
    // The deck is set on the opening directly and laid by vUpdateDecking(), so this covers the
    // geometry without the dialog.
    o->m_bCrashDeck = true;
    o->m_dCrashDeckGap = 50.0;
    o->m_dCrashDeckZ = 300.0;
    ASSERT_TRUE(bStringToGuid(pszDeck, o->m_CrashDeckType));
    o->vUpdateDecking(&m_doc);
    ASSERT_GT(o->m_DeckCompAr.GetSize(), 0);
    // The deck is the opening less the gap, measured along the slope: 900
    // up the slope from its first corner at (50, 50).
    const double dTan = std::tan(30.0 * M_PI / 180.0);
    double dTopY = 0.0, dTopZ = 0.0;
    for (INT_PTR i = 0; i < o->m_DeckCompAr.GetSize(); ++i)
    {
        const CRDeckingComponent* p = o->m_DeckCompAr.pGetAt(i);
        for (INT_PTR j = 0; j < p->m_aPnts.GetSize(); ++j)
        {
            const CGPoint& pt = p->m_aPnts[j];
            // Height is gained along y only: at y = 50 the deck is at 300, and from there it rises
            // by tan 30° for each unit of plan distance.
            EXPECT_NEAR(pt.z, 300.0 + (pt.y - 50.0) * dTan, 1e-6) << "in the pitched plane: " << pt.y;
            dTopY = std::max(dTopY, pt.y);
            dTopZ = std::max(dTopZ, pt.z);
        }
    }
    // 900 along the slope covers 900 * cos 30°, about 779.4, in plan, so the top edge lies at y =
    // 829.4. It climbs 900 * sin 30° = 450, to z = 750. Measuring the 900 in plan instead would
    // put the edge at y = 950.
    EXPECT_NEAR(dTopY, 50.0 + 900.0 * std::cos(30.0 * M_PI / 180.0), 1e-6);
    EXPECT_NEAR(dTopZ, 300.0 + 900.0 * 0.5, 1e-6);
}
