// The wall property sheet driven through its real pages: shared values shown,
// differing ones left empty and untouched, OK writing, Cancel keeping.
#include "RWallTestSupport.h"

#include "core/RSelAr.h"
#include "project/RCommon.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "views/ParsedEdit.h"
#include "walls/RWallSheet.h"

#include <cstdlib>
#include <functional>

namespace
{

// Every test queues a script for the sheet, opens it through a wall and then checks the walls
// themselves. Setting 239 starts at 0, so a test that needs the straps page must set it to 1
// before opening the sheet.
class WallSheet : public WallDocTest
{
protected:
    void SetUp() override
    {
        WallDocTest::SetUp();
        CKvTestDriver::Install();
        m_doc.pGetCommon()->vSetInt(239, 0);
        // The settings the sheet's links open are the active project's.
        vSetForcedDoc(&m_doc);
    }
    // The forced project is released before the base class tears down, so that the active project
    // no longer points at m_doc by then.
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        CKvTestDriver::Reset();
        WallDocTest::TearDown();
    }
    // Queues the script and then opens the sheet, which runs it; true means the sheet was left
    // with OK. A null selection edits the one wall alone.
    bool bRun(CRWall* pFirst, CRSelAr* pSel, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(238, [fn](CKvDialogScript& s) { fn(s); });
        return pFirst->bEditProperties(pSel) != 0;
    }
    // A click of the mouse on a link of the sheet's page shown now.
    static void vClickLink(CKvDialogScript& s, int nID)
    {
        auto* pSheet = dynamic_cast<CPropertySheet*>(s.GetDialog());
        CPropertyPage* pPage = pSheet != nullptr ? pSheet->GetActivePage() : nullptr;
        HWND hLink = pPage != nullptr ? ::GetDlgItem(pPage->GetSafeHwnd(), nID) : HWND(nullptr);
        ASSERT_NE(hLink, HWND(nullptr));
        ::SendMessage(hLink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        ::SendMessage(hLink, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        // Lets messages the click has posted be handled before the script goes on.
        s.Pump();
    }
    // Joins the end of a to the start of b, with pointer and flag set on both walls, so that a run
    // edit can reach one from the other.
    static void vLinkEnds(CRWall* a, CRWall* b)
    {
        a->vSetLink(1, CRWall::LINK_END, b);
        b->vSetLink(0, CRWall::LINK_END, a);
        a->vSetLinked(1, 1);
        b->vSetLinked(0, 1);
    }
};

TEST_F(WallSheet, OneWallShowsItsValuesAndOkWithoutChangesKeepsThem)
{
    CRWall* p = pAddWall(0, 0, 4000, 0);
    // Values other than the usual ones, so that an OK that wrote back defaults would be noticed.
    p->dRefOffset = 12.5;
    p->nRef = 1;
    p->nDir = 2;
    ASSERT_TRUE(bRun(p, nullptr, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Wall"));
        EXPECT_FALSE(s.SelectTab(AFX_IDC_TAB_CONTROL, 3)) << "no straps page while setting 239 is 0";
        s.SelectTab(AFX_IDC_TAB_CONTROL, 0);
        EXPECT_EQ(s.GetSelection(1022), 0);
        EXPECT_EQ(s.GetText(1112), CString("0"));
        EXPECT_EQ(s.GetText(1114), CString("2400"));
        EXPECT_EQ(s.GetText(1093), CString("12.5"));
        EXPECT_EQ(s.GetCheck(1027), (UINT)BST_CHECKED);
        // The radio shown depends on side and direction together: stored side 1 is radio 1032 for
        // direction 2 and radio 1029 for direction 1.
        EXPECT_EQ(s.GetCheck(1032), (UINT)BST_CHECKED) << "side 1 mirrored for direction 2";
        EXPECT_FALSE(s.IsEnabled(1326)) << "one-layer type";
        EXPECT_FALSE(s.IsVisible(1949)) << "not a closed chain";
        EXPECT_TRUE(s.IsVisible(1272));
        // The link's settings, left with Cancel, change nothing.
        CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& pref) { pref.Cancel(); });
        vClickLink(s, 1272);
        // Changing the direction moves the tick on screen from 1032 to 1029, and changing it back
        // returns it. The stored side stays 1 throughout, as the checks after OK confirm.
        s.Click(1026);
        EXPECT_EQ(s.GetCheck(1029), (UINT)BST_CHECKED) << "direction change mirrors the side";
        s.Click(1027);
        EXPECT_EQ(s.GetCheck(1032), (UINT)BST_CHECKED);
        s.Ok();
    }));
    EXPECT_EQ(p->nRef, 1);
    EXPECT_EQ(p->nDir, 2);
    EXPECT_DOUBLE_EQ(p->dRefOffset, 12.5);
    EXPECT_DOUBLE_EQ(p->dGetRawZ(1, CRWall::LEVEL_UPPER), 2400.0);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

// The section picture follows the chosen type and the direction radios, the
// direction picture the radios: one layer 553, two layers 555, two with
// support 557, each one more for direction 2; direction 548 or 549.
TEST_F(WallSheet, TheWallTypePicturesFollowTheTypeAndTheDirection)
{
    // Added after the single and the cavity type, so it is entry 2 in the type list used by the
    // steps below.
    CRWallType* pFree = pAddType("Free", 300.0, {20.0, 100.0, 50.0, 90.0});
    pFree->vSetSupport(false);
    m_pCavity->vSetSupport(true);
    CRWall* p = pAddWall(0, 0, 4000, 0);
    // Walls from pAddWall have direction 2, and the first step expects the pictures for direction
    // 1.
    p->nDir = 1;
    ASSERT_FALSE(bRun(p, nullptr, [&](CKvDialogScript& s) {
        auto* pSheet = dynamic_cast<CRWallSheet*>(s.GetDialog());
        ASSERT_NE(pSheet, nullptr);
        const CRWallProp1& page = pSheet->m_page1;
        // The steps build on each other, since each one changes either type or direction and keeps
        // the rest. For example, "two layers without support" still has direction 2 from the step
        // before: 555 + 1 = 556, with direction picture 549.
        struct Step
        {
            const char* pszName;
            std::function<void()> fn;
            UINT nSection, nDirection;
        } const aSteps[] = {
            {"opened on the one-layer type", [] {}, 553, 548},
            {"two layers with support", [&] { s.Select(1022, 1); }, 557, 548},
            {"direction 2", [&] { s.Click(1027); }, 558, 549},
            {"two layers without support", [&] { s.Select(1022, 2); }, 556, 549},
            {"direction 1 again", [&] { s.Click(1026); }, 555, 548},
            {"one layer", [&] { s.Select(1022, 0); }, 553, 548},
        };
        for (const Step& step : aSteps)
        {
            step.fn();
            EXPECT_EQ(page.m_nSectionPicture, step.nSection) << step.pszName;
            EXPECT_EQ(page.m_nDirectionPicture, step.nDirection) << step.pszName;
        }
        s.Cancel();
    }));
}

// "Automatic dimensioning settings..." opens the settings on the defaults of
// new walls, with neither this link nor the wall types button on them; what
// is confirmed there is the project's, while the walls being edited keep
// their own values.
TEST_F(WallSheet, TheDimensioningLinkOpensTheDefaultsOfNewWalls)
{
    CRCommon& common = *m_doc.pGetCommon();
    common.vSetReal(2, 2400.0);
    CRWall* p = pAddWall(0, 0, 4000, 0);
    // Cleared after the set-up, so that the modified flag found at the end can come only from what
    // the dialogs did.
    m_doc.SetModifiedFlag(FALSE);
    // Set inside the inner script. Without it, the test could not tell a link that opened nothing
    // from one that worked.
    bool bDefaultsShown = false;
    ASSERT_FALSE(bRun(p, nullptr, [&](CKvDialogScript& s) {
        CKvTestDriver::AnswerDialog(238, [&](CKvDialogScript& pref) {
            bDefaultsShown = true;
            EXPECT_EQ(pref.GetCaption(), CString("Settings roof"));
            EXPECT_FALSE(pref.IsVisible(1272));
            EXPECT_FALSE(pref.IsVisible(1571));
            EXPECT_EQ(pref.GetText(1114), CString("2400"));
            pref.SetText(1114, "2700");
            pref.Ok();
        });
        vClickLink(s, 1272);
        // The settings were confirmed with 2700, but the sheet behind them is editing a wall and
        // must not pick up the new default.
        EXPECT_EQ(s.GetText(1114), CString("2400")) << "the wall's own value";
        s.Cancel();
    }));
    EXPECT_TRUE(bDefaultsShown);
    // The settings' OK stands even though the sheet itself was cancelled: the default is 2700 and
    // the wall still has 2400.
    EXPECT_DOUBLE_EQ(common.dGetReal(2), 2700.0);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_DOUBLE_EQ(p->dGetRawZ(1, CRWall::LEVEL_UPPER), 2400.0);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

TEST_F(WallSheet, DifferingHeightsShowEmptyStayUnlessTypedAndTypingSetsTheWholeRun)
{
    // Three walls in a chain, a to b to c. The selection holds a and b, so c can be changed only
    // by way of the run.
    CRWall* a = pAddWall(0, 0, 4000, 0);
    CRWall* b = pAddWall(4000, 0, 4000, 3000);
    CRWall* c = pAddWall(4000, 3000, 0, 3000);
    vLinkEnds(a, b);
    vLinkEnds(b, c);
    b->vSetZ(0, CRWall::LEVEL_LOWER, 100.0);
    b->vSetZ(1, CRWall::LEVEL_LOWER, 100.0);
    b->dPlateDiff = 5.0;
    CRSelAr sel;
    sel.Add(a);
    sel.Add(b);
    ASSERT_TRUE(bRun(a, &sel, [](CKvDialogScript& s) {
        // The lower edges are 0 and 100, and the plate differences differ too, so both fields are
        // empty. An empty field means "differs" and must not be written as 0 on OK.
        EXPECT_EQ(s.GetText(1112), CString(""));
        EXPECT_EQ(s.GetText(1114), CString("2400"));
        EXPECT_EQ(s.GetText(1326), CString(""));
        s.Ok();
    }));
    EXPECT_DOUBLE_EQ(b->dGetRawZ(0, CRWall::LEVEL_LOWER), 100.0) << "empty field keeps the heights";
    EXPECT_DOUBLE_EQ(a->dGetRawZ(0, CRWall::LEVEL_LOWER), 0.0);

    // Typing a value makes the field count again, and 250 goes to both ends of every wall in the
    // run.
    ASSERT_TRUE(bRun(a, &sel, [](CKvDialogScript& s) {
        s.SetText(1112, "250");
        s.Ok();
    }));
    for (CRWall* w : {a, b, c})
        for (short n = 0; n < 2; ++n)
            EXPECT_DOUBLE_EQ(w->dGetRawZ(n, CRWall::LEVEL_LOWER), 250.0) << "the run wall c too";
}

TEST_F(WallSheet, CancelChangesNothing)
{
    CRWall* p = pAddWall(0, 0, 4000, 0);
    // Touches the run page and the member page, since each holds edits of its own that Cancel has
    // to discard.
    EXPECT_FALSE(bRun(p, nullptr, [](CKvDialogScript& s) {
        s.SetText(1112, "777");
        s.Click(1026);
        s.Select(1022, 1);
        s.SelectTab(AFX_IDC_TAB_CONTROL, 1);
        s.SetText(1107, "-50");
        s.Cancel();
    }));
    EXPECT_DOUBLE_EQ(p->dGetRawZ(0, CRWall::LEVEL_LOWER), 0.0);
    // Direction 1 was clicked in the sheet; the wall keeps its 2.
    EXPECT_EQ(p->nDir, 2);
    EXPECT_EQ(p->pGetType(), m_pSingle);
    EXPECT_DOUBLE_EQ(p->PntStart.x, 0.0);
}

TEST_F(WallSheet, MemberPageMovesLinkedUnselectedWallAndItsFirewallRule)
{
    // The third type added, so it is entry 2 in the list the member page selects from.
    CRWallType* pFire = pAddType("Fire", 200.0, {0.0, 200.0});
    pFire->m_nKind = CRWallType::KIND_FIREWALL;
    CRWall* a = pAddWall(0, 0, 4000, 0);
    CRWall* b = pAddWall(4000, 0, 4000, 3000);
    vLinkEnds(a, b);
    // Wall a is joined to b but not selected, so any change to a must come through the joint.
    CRSelAr sel;
    sel.Add(b);
    ASSERT_TRUE(bRun(b, &sel, [](CKvDialogScript& s) {
        s.SelectTab(AFX_IDC_TAB_CONTROL, 1);
        EXPECT_EQ(s.GetText(1107), CString("4000"));
        EXPECT_EQ(s.GetCheck(1418), (UINT)BST_UNCHECKED);
        EXPECT_EQ(s.GetItemText(2192, 2), CString("Headwall"));
        // Choosing a firewall ticks and locks 1418, the cutting of trusses, and ticks 1419, the
        // height from the roof. The latter disables the upper edge field, since the roof now
        // decides it.
        s.Select(1111, 2);
        EXPECT_EQ(s.GetCheck(1418), (UINT)BST_CHECKED);
        EXPECT_FALSE(s.IsEnabled(1418));
        EXPECT_EQ(s.GetCheck(1419), (UINT)BST_CHECKED);
        EXPECT_FALSE(s.IsEnabled(1110)) << "upper edge from the roof";
        EXPECT_FALSE(s.IsEnabled(1481)) << "no own colour yet";
        // Ticking the box for an own colour is what makes the colour button usable.
        s.Click(1796);
        EXPECT_TRUE(s.IsEnabled(1481));
        s.SetText(1107, "4100");
        s.Select(2192, 1);
        s.SelectTab(AFX_IDC_TAB_CONTROL, 0);
        // The run still contains a, which is "Single", so the first page goes on showing that
        // type. On OK this page must not overwrite the firewall chosen for b.
        EXPECT_EQ(s.GetSelection(1022), 0) << "wall a of the run keeps the run page on its type";
        s.Ok();
    }));
    EXPECT_EQ(b->pGetType(), pFire);
    EXPECT_EQ(a->pGetType(), m_pSingle) << "the member page wins only for the selected wall";
    EXPECT_EQ(b->bCutTruss, 1);
    EXPECT_EQ(b->nHeightFromRoof, 1);
    EXPECT_EQ(b->nGetCategory(), 1);
    // The shared corner moves from 4000 to 4100 on both walls: the start of b and the end of a.
    // Otherwise the joint would come apart.
    EXPECT_DOUBLE_EQ(b->PntStart.x, 4100.0);
    EXPECT_DOUBLE_EQ(a->PntEnd.x, 4100.0) << "the unselected wall follows";
    EXPECT_TRUE(b->PrintColor.bUse);
    EXPECT_FALSE(a->PrintColor.bUse);
}

// A wall drawn the other way round meets the edited wall with its start, so
// its start follows the edited corner and takes the corner's linked flag.
TEST_F(WallSheet, AWallJoinedStartToStartFollowsAtItsStart)
{
    // Both walls start at the origin, so the joint connects index 0 with index 0. Code that took a
    // neighbour to be joined at its other end would move the wrong point.
    CRWall* a = pAddWall(0, 0, 4000, 0);
    CRWall* b = pAddWall(0, 0, 0, 3000);
    a->vSetLink(0, CRWall::LINK_END, b);
    b->vSetLink(0, CRWall::LINK_END, a);
    a->vSetLinked(0, 1);
    b->vSetLinked(0, 1);
    // The far end of b carries the flag without a wall behind it. It is there to show that
    // clearing the flag at the corner leaves this one alone.
    b->vSetLinked(1, 1);
    CRSelAr sel;
    sel.Add(a);
    ASSERT_TRUE(bRun(a, &sel, [](CKvDialogScript& s) {
        s.SelectTab(AFX_IDC_TAB_CONTROL, 1);
        s.SetText(1107, "100");
        s.Ok();
    }));
    EXPECT_DOUBLE_EQ(b->PntStart.x, 100.0);
    EXPECT_DOUBLE_EQ(b->PntEnd.x, 0.0);
    EXPECT_DOUBLE_EQ(b->PntEnd.y, 3000.0) << "its far end stays";
    ASSERT_TRUE(bRun(a, &sel, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 2));
        // Clicks until the box is clear, at most three times, which is enough to pass through
        // every state of a box with two or three. The limit keeps a box that does not react from
        // looping for ever.
        for (int i = 0; i < 3 && s.GetCheck(1036) != BST_UNCHECKED; ++i)
            s.Click(1036);
        ASSERT_EQ(s.GetCheck(1036), (UINT)BST_UNCHECKED);
        s.Ok();
    }));
    EXPECT_EQ(b->bLinked[0], 0);
    EXPECT_EQ(b->bLinked[1], 1) << "its far end keeps its own flag";
}

TEST_F(WallSheet, EndConditionAndStrapsPages)
{
    // Has to be set before the sheet is opened, as the sheet decides by it whether there is a
    // straps page.
    m_doc.pGetCommon()->vSetInt(239, 1);
    CRWall* p = pAddWall(0, 0, 4000, 0);
    ASSERT_TRUE(bRun(p, nullptr, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 2));
        EXPECT_FALSE(s.IsEnabled(1036)) << "no linked wall at the start";
        EXPECT_EQ(s.GetText(1000), CString("90.00"));
        // Types only the plate extension at the start; the angle shown as "90.00" must come back
        // from OK as 90.
        s.SetText(1001, "35");
        s.Ok();
    }));
    EXPECT_DOUBLE_EQ(p->dGetPlateExt(0), 35.0);
    EXPECT_DOUBLE_EQ(p->dGetEndAngle(0), 90.0);

    // Only "Straps" is opened besides the first page, so its ids are unique.
    ASSERT_TRUE(bRun(p, nullptr, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 3)) << "setting 239 adds the straps page";
        EXPECT_FALSE(s.IsEnabled(1000));
        // The count can be typed only after "by hand" is ticked. Ids 1000 and 1036 also exist on
        // the end condition page, where they mean something else.
        s.Click(1036);
        EXPECT_TRUE(s.IsEnabled(1000));
        s.SetText(1000, "3");
        s.Ok();
    }));
    // The flag query counts from 1 and the count array from 0, so flag 1 belongs to element 0.
    EXPECT_TRUE(p->bIsGableStrapSet(1));
    EXPECT_EQ(p->nGableStraps[0], 3);
}

// The number fields take only what a number of their kind may hold: lengths
// (on "Wall type", "Member" and "End condition") digits, a point and a minus,
// the strap counts digits only.
TEST_F(WallSheet, NumberFieldsTakeOnlyTheCharactersOfTheirKind)
{
    m_doc.pGetCommon()->vSetInt(239, 1);
    CRWall* p = pAddWall(0, 0, 4000, 0);
    const WORD nLength = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
    const WORD nCount = CParsedEdit::ALLOW_DIGITS;
    // A field is named by page and id together, because ids 1000 to 1003 on page 2 partly return
    // on page 3 with a different kind of number.
    struct Field
    {
        int nTab, nID;
        WORD nAllow;
    } const aFields[] = {
        {0, 1112, nLength}, {0, 1114, nLength}, {0, 1326, nLength}, {0, 1093, nLength},
        {1, 1420, nLength}, {1, 1107, nLength}, {1, 1108, nLength}, {1, 1005, nLength}, {1, 1008, nLength},
        {1, 1109, nLength}, {1, 1110, nLength}, {1, 1012, nLength}, {1, 1014, nLength},
        {2, 1000, nLength}, {2, 1002, nLength}, {2, 1001, nLength}, {2, 1003, nLength},
        {3, 1000, nCount},  {3, 1001, nCount},  {3, 1002, nCount},
    };
    ASSERT_FALSE(bRun(p, nullptr, [&](CKvDialogScript& s) {
        auto* pSheet = dynamic_cast<CPropertySheet*>(s.GetDialog());
        ASSERT_NE(pSheet, nullptr);
        for (const Field& f : aFields)
        {
            // A page's controls exist only once the page has been shown, so each tab is selected
            // before its field is fetched.
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, f.nTab));
            CPropertyPage* pPage = pSheet->GetActivePage();
            ASSERT_NE(pPage, nullptr);
            auto* pEdit = dynamic_cast<CParsedEdit*>(pPage->GetDlgItem(f.nID));
            // The cast succeeds only if the page has attached its own edit class to the control; a
            // plain edit box would give null here.
            ASSERT_NE(pEdit, nullptr) << "page " << f.nTab << ", field " << f.nID;
            EXPECT_EQ(pEdit->nAllow, f.nAllow) << "page " << f.nTab << ", field " << f.nID;
        }
        s.Cancel();
    }));
}

// A count left over from before (the wall's trusses changed since) is not
// what the page shows; ticking "by hand" without typing keeps the shown one.
TEST_F(WallSheet, TickingStrapsByHandKeepsTheCountThePageShowed)
{
    m_doc.pGetCommon()->vSetInt(239, 1);
    CRWall* p = pAddWall(0, 0, 4000, 0);
    // Stale counts of 7 and 5, chosen to differ from the 0 the page works out, so that the result
    // shows which of the two was kept.
    p->nGableStraps[0] = 7;
    p->nGableStraps[1] = 5;
    ASSERT_TRUE(bRun(p, nullptr, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 3));
        EXPECT_EQ(s.GetText(1000), CString("0")) << "no truss beside the wall";
        s.Click(1036);
        s.Click(1039);
        // Emptying the fields stands for ticking without typing. OK then stores the 0 that was
        // shown, neither the old 7 and 5 nor an error.
        s.SetText(1000, "");
        s.SetText(1001, "");
        s.Ok();
    }));
    EXPECT_TRUE(p->bIsGableStrapSet(1));
    EXPECT_TRUE(p->bIsGableStrapSet(2));
    EXPECT_EQ(p->nGableStraps[0], 0);
    EXPECT_EQ(p->nGableStraps[1], 0);
    EXPECT_EQ(p->nGetCeilingStraps(&m_doc), 0);
}

TEST_F(WallSheet, PreferenceModeEditsTheProjectDefaults)
{
    CRCommon& common = *m_doc.pGetCommon();
    common.vSetReal(3, 0.0);
    common.vSetReal(2, 2400.0);
    // Integer 2 is the direction and integer 1 the side. With 2 and 1, radio 1032 is ticked, just
    // as for a wall with these values.
    common.vSetInt(2, 2);
    common.vSetInt(1, 1);
    CRWallProp1 page;
    // The mode has to be set before the sheet opens, since it decides whether the page works on
    // the project's defaults or on walls. The page is declared before the sheet, so it is still
    // alive when the sheet is destroyed.
    page.m_bPrefMode = true;
    CRPropertySheet sheet("Preferences");
    sheet.AddPage(&page);
    CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(1022), 0) << "the current wall type";
        EXPECT_FALSE(s.IsVisible(1272)) << "no dimensioning link for the defaults";
        EXPECT_FALSE(s.IsVisible(1571));
        EXPECT_EQ(s.GetText(1114), CString("2400"));
        EXPECT_EQ(s.GetCheck(1032), (UINT)BST_CHECKED);
        s.Select(1022, 1);
        s.SetText(1114, "2700");
        // Switching to direction 1 moves the tick on screen, yet only the direction changes in the
        // project, from 2 to 1.
        s.Click(1026);
        s.Ok();
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(m_doc.pGetCurrentWallType(), m_pCavity);
    EXPECT_DOUBLE_EQ(common.dGetReal(2), 2700.0);
    EXPECT_EQ(common.nGetInt(2), 1);
    EXPECT_EQ(common.nGetInt(1), 1) << "the side shown mirrored, stored as it is";
}

} // namespace
