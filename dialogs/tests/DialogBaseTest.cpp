// Anchored controls across size and DPI changes, remembered placements and
// the small services every dialog of the program gets from its base.
#include "DialogsTestSupport.h"

#include "app/TestFlags.h"
#include "dialogs/DlgItemResizer.h"
#include "dialogs/GDlgHelp.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinUser.h"

// Lets gtest print rectangles as numbers in failure messages. It stands outside the unnamed
// namespace because gtest finds it by argument-dependent lookup in the namespace of CRect.
void PrintTo(const CRect& rc, std::ostream* os)
{
    *os << "(" << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom << ")";
}

namespace {

// Child rectangles are converted from screen to client coordinates, so results taken before and
// after a change compare even if the dialog itself moved. The ID must belong to an existing child,
// as the pointer is used directly.
CRect RectIn(const CWnd& parent, int nID)
{
    CRect rc;
    parent.GetDlgItem(nID)->GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

CRect ClientOf(const CWnd& wnd)
{
    CRect rc;
    wnd.GetClientRect(&rc);
    return rc;
}

// The outer size that gives the dialog a client area larger by dx, dy.
void GrowClient(CWnd& wnd, int dx, int dy)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    // The frame keeps its thickness, so dx added to the outer width arrives in full in the client
    // area. Negative values shrink it, and SWP_NOMOVE makes the zero position meaningless.
    wnd.SetWindowPos(nullptr, 0, 0, rc.Width() + dx, rc.Height() + dy, SWP_NOZORDER | SWP_NOMOVE);
}

// Registers controls of the resizable template 9101 with different anchor modes. Read against the
// case table below, a mode is a sum: 1 holds the left edge, 2 the right, 4 the top and 8 the
// bottom. So 11 = 1 + 2 + 8 widens with the dialog and moves down, while 10 = 2 + 8 travels with
// the corner.
class AnchorDlg : public CGDlgHelp
{
public:
    AnchorDlg() : CGDlgHelp(9101) {}
    BOOL OnInitDialog() override
    {
        CGDlgHelp::OnInitDialog();
        vAddResizeItem(9111, 15);
        vAddResizeItem(9112, 11);
        vAddResizeItem(9113, 9);
        vAddResizeItem(9114, 6);
        vAddResizeItem(IDOK, 10);
        vAddResizeItem(IDCANCEL, 0);
        return TRUE;
    }
};

using DialogResizerTest = DialogsTest;

TEST_F(DialogResizerTest, EachAnchorModeFollowsTheEdgesItNames)
{
    AnchorDlg dlg;
    ASSERT_TRUE(dlg.Create(9101));
    EXPECT_EQ(dlg.m_resizer.nGetItemCount(), 5);  // mode 0 registers nothing
    const CRect rcClient = ClientOf(dlg);
    // The reference is the client size at the time of registration. Later sizes are measured
    // against it, so it is checked before anything grows.
    EXPECT_EQ(dlg.m_resizer.nGetReferenceWidth(), rcClient.right);
    EXPECT_EQ(dlg.m_resizer.nGetReferenceHeight(), rcClient.bottom);
    EXPECT_EQ(dlg.m_resizer.nGetReferenceDpi(), 96u);

    struct Case
    {
        int nID;
        // The first four say how each edge behaves when the dialog grows; an edge that is not
        // fixed moves by the full growth. The last two follow from them: a width is kept when left
        // and right both stay or both move.
        bool bLeftFixed, bRightFollows, bTopFixed, bBottomFollows, bWidthKept, bHeightKept;
    };
    const Case cases[] = {
        {9111, true, true, true, true, false, false},    // 15: grows both ways
        {9112, true, true, false, true, false, true},    // 11: wider, moves down
        {9113, true, false, false, true, true, true},    // 9: moves down only
        {9114, false, true, true, false, true, true},    // 6: moves right only
        {IDOK, false, true, false, true, true, true},    // 10: with the corner
        {IDCANCEL, true, false, true, false, true, true}, // not registered
    };
    std::map<int, CRect> before;
    // Taken before the first size change, as both the grown and the restored layout are compared
    // with it.
    for (const Case& c : cases)
        before[c.nID] = RectIn(dlg, c.nID);

    GrowClient(dlg, 120, 70);
    const CRect rcGrown = ClientOf(dlg);
    // The edge checks below add exactly 120 and 70, so they mean nothing unless the client area
    // really grew by that much.
    ASSERT_EQ(rcGrown.right, rcClient.right + 120);
    ASSERT_EQ(rcGrown.bottom, rcClient.bottom + 70);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nID);
        const CRect& b = before[c.nID];
        const CRect a = RectIn(dlg, c.nID);
        // For IDOK, mode 10, left and right both gain 120 and the width stays. For 9111, mode 15,
        // left stays and right gains 120, so the list becomes 120 wider.
        EXPECT_EQ(a.left, c.bLeftFixed ? b.left : b.left + 120);
        EXPECT_EQ(a.right, c.bRightFollows ? b.right + 120 : b.right);
        EXPECT_EQ(a.top, c.bTopFixed ? b.top : b.top + 70);
        EXPECT_EQ(a.bottom, c.bBottomFollows ? b.bottom + 70 : b.bottom);
        if (c.bWidthKept)
        {
            EXPECT_EQ(a.Width(), b.Width());
        }
        if (c.bHeightKept)
        {
            EXPECT_EQ(a.Height(), b.Height());
        }
    }

    // Shrinking back restores the registered layout exactly.
    GrowClient(dlg, -120, -70);
    for (const Case& c : cases)
        EXPECT_EQ(RectIn(dlg, c.nID), before[c.nID]) << c.nID;
    dlg.DestroyWindow();
}

TEST_F(DialogResizerTest, AtAnotherDpiOnlyTheMarginsToTheFarEdgesScale)
{
    AnchorDlg dlg;
    ASSERT_TRUE(dlg.Create(9101));
    const CRect rcClient = ClientOf(dlg);
    const CRect rcOk = RectIn(dlg, IDOK);
    const CRect rcList = RectIn(dlg, 9111);
    // Distances to the right and bottom edges, taken at 96 DPI as the base for the scaled values.
    const int nRightMargin = rcClient.right - rcOk.right;
    const int nBottomMargin = rcClient.bottom - rcOk.bottom;

    CKvTestDriver::SetDpi(144);
    ASSERT_EQ(BrelUtils::GetDPI(dlg.GetSafeHwnd()), 144u);
    // Called directly so that the layout is worked out again at the new DPI without a change of
    // size by the test.
    dlg.m_resizer.vResize(&dlg);
    const CRect rcNow = ClientOf(dlg);
    const CRect rcOkNow = RectIn(dlg, IDOK);
    // 144 / 96 gives the factor 1.5, and the cast drops the fraction: a margin of 7 becomes 10,
    // not 10.5 or 11. The button keeps its size, so its left and top edges shift along with the
    // margins.
    EXPECT_EQ(rcNow.right - rcOkNow.right, (int)(nRightMargin * 1.5));
    EXPECT_EQ(rcNow.bottom - rcOkNow.bottom, (int)(nBottomMargin * 1.5));
    EXPECT_EQ(rcOkNow.Size(), rcOk.Size());
    const CRect rcListNow = RectIn(dlg, 9111);
    EXPECT_EQ(rcListNow.TopLeft(), rcList.TopLeft());  // left and top never scale
    EXPECT_EQ(rcNow.right - rcListNow.right, (int)((rcClient.right - rcList.right) * 1.5));
    CKvTestDriver::SetDpi(0);
    dlg.DestroyWindow();
}

TEST_F(DialogResizerTest, MinimisedOrEmptyNothingMovesAndAMovedControlReturns)
{
    AnchorDlg dlg;
    ASSERT_TRUE(dlg.Create(9101));
    const CRect rcOk = RectIn(dlg, IDOK);

    // A control the owner shifted goes back where its anchor puts it.
    dlg.GetDlgItem(IDOK)->MoveWindow(3, 4, rcOk.Width(), rcOk.Height());
    dlg.m_resizer.vResize(&dlg);
    EXPECT_EQ(RectIn(dlg, IDOK), rcOk);

    // While the parent is minimised the controls stay as they are.
    dlg.GetDlgItem(IDOK)->MoveWindow(3, 4, rcOk.Width(), rcOk.Height());
    // Only the style bit is set, the window keeps its size. The resizer must therefore go by the
    // style: the button stays at 3, 4 until the bit is cleared and vResize runs again.
    dlg.ModifyStyle(0, WS_MINIMIZE);
    dlg.m_resizer.vResize(&dlg);
    EXPECT_EQ(RectIn(dlg, IDOK).TopLeft(), CPoint(3, 4));
    dlg.ModifyStyle(WS_MINIMIZE, 0);
    dlg.m_resizer.vResize(&dlg);
    EXPECT_EQ(RectIn(dlg, IDOK), rcOk);

    // Nothing registered, or only mode 0: no reference, no movement.
    CDlgItemResizer empty;
    // Mode 0 is ignored even for a valid control, so the resizer has no items and its reference
    // width stays 0. Its vResize must then leave the shifted button alone.
    empty.vAddItem(dlg.GetDlgItem(IDOK), 0);
    EXPECT_EQ(empty.nGetItemCount(), 0);
    EXPECT_EQ(empty.nGetReferenceWidth(), 0);
    dlg.GetDlgItem(IDOK)->MoveWindow(3, 4, rcOk.Width(), rcOk.Height());
    empty.vResize(&dlg);
    EXPECT_EQ(RectIn(dlg, IDOK).TopLeft(), CPoint(3, 4));
    dlg.DestroyWindow();
}

// The rectangle at the end of initialisation: where the dialog will show.
template <class Base> class InitRectDlg : public Base
{
public:
    // The key has to be in place before the window is created, because the stored placement is
    // applied during initialisation. The member is reached through this-> since it belongs to a
    // base that depends on the template argument.
    InitRectDlg(const char* pszKey, UINT nID, CWnd* pOwner) : Base(nID, pOwner) { this->m_strPlacementKey = pszKey; }
    BOOL OnInitDialog() override
    {
        // The base applies or centres the placement here, so the rectangle is read after it.
        Base::OnInitDialog();
        this->GetWindowRect(&m_rcInit);
        return TRUE;
    }
    CRect m_rcInit;
};
using PlacedDlg = InitRectDlg<CGDlgHelp>;
using CentredDlg = InitRectDlg<CRDialog>;

// Dialogs open over an owner in the top-left corner of the screen, so that
// centring over it is told apart from the framework's own placement.
class DialogPlacementTest : public DialogsTest
{
protected:
    CDialog m_owner {9101};
    CRect m_rcPlain, m_rcCentred;
    // Measures two reference rectangles with a plain CDialog of the same template and owner as the
    // dialogs under test: where the framework puts it, and where CenterWindow does.
    void SetUp() override
    {
        DialogsTest::SetUp();
        ASSERT_TRUE(m_owner.Create(9101));
        m_owner.SetWindowPos(nullptr, 0, 0, 360, 300, SWP_NOZORDER);
        CDialog plain(9102, &m_owner);
        ASSERT_TRUE(plain.Create(9102, &m_owner));
        plain.GetWindowRect(&m_rcPlain);
        plain.CenterWindow();
        plain.GetWindowRect(&m_rcCentred);
        plain.DestroyWindow();
        // If both places were the same, no test here could tell a centred dialog from an untouched
        // one.
        ASSERT_NE(m_rcPlain, m_rcCentred);
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        DialogsTest::TearDown();
    }
    // Returns the rectangle recorded at initialisation, not the one at closing. The ID must be
    // that of the dialog's template, as the queued answer is meant for that dialog.
    template <class Dlg> CRect RunAndCancel(Dlg& dlg, UINT nID = 9102)
    {
        CKvTestDriver::AnswerDialog(nID, [](CKvDialogScript& s) { s.Cancel(); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        return dlg.m_rcInit;
    }
};

TEST_F(DialogPlacementTest, StoredPlacementIsUsedOnlyWhenItLiesOnThePrimaryScreen)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // A readable placement that fits is applied, and a readable one off the screen leads to
    // centring. Text without exactly four numbers counts as nothing stored and leaves the
    // framework's position.
    enum Expect { Applied, Centred, Untouched };
    struct Case
    {
        const char* pszName;
        std::string strStored;
        Expect expect;
        CRect rcApplied;
    };
    // The stored numbers are left, top, width and height, so "20,30,320,210" ends at 20 + 320 =
    // 340 and 30 + 210 = 240. The far corner must lie strictly inside the screen: with width 300,
    // a left of cxScreen - 301 ends at cxScreen - 1 and is used, while cxScreen - 300 ends on the
    // edge and is centred.
    const Case cases[] = {
        {"on screen", "20,30,320,210", Applied, CRect(20, 30, 340, 240)},
        {"blanks around items", " 21 , 31 ,300 ,200 ", Applied, CRect(21, 31, 321, 231)},
        {"corner just inside", std::to_string(cxScreen - 301) + ",10,300,200", Applied,
         CRect(cxScreen - 301, 10, cxScreen - 1, 210)},
        {"corner on the right edge", std::to_string(cxScreen - 300) + ",10,300,200", Centred, {}},
        {"corner on the bottom edge", "10," + std::to_string(cyScreen - 200) + ",300,200", Centred, {}},
        {"monitor to the left", "-800,10,300,200", Centred, {}},
        {"monitor above", "10,-600,300,200", Centred, {}},
        {"three numbers", "20,30,320", Untouched, {}},
        {"five numbers", "20,30,320,210,1", Untouched, {}},
        {"nothing stored", "", Untouched, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Rewritten for each case, because closing the dialog before it has stored a placement
        // under the same key.
        WriteAppIni(c.strStored.empty() ? std::string() : "[SizeAndPosition]\r\nPlaced=" + c.strStored + "\r\n");
        PlacedDlg dlg("Placed", 9102, &m_owner);
        const CRect rc = RunAndCancel(dlg);
        switch (c.expect)
        {
        case Applied: EXPECT_EQ(rc, c.rcApplied); break;
        case Centred: EXPECT_EQ(rc, m_rcCentred); break;
        case Untouched: EXPECT_EQ(rc, m_rcPlain); break;
        }
    }
}

TEST_F(DialogPlacementTest, ClosingStoresTheFinalWindowRectangle)
{
    PlacedDlg dlg("Anchors", 9101, &m_owner);
    CRect rcFinal;
    CKvTestDriver::AnswerDialog(9101, [&](CKvDialogScript& s) {
        // Moved while the dialog is open, so that the rectangle at closing differs from the one it
        // opened with.
        s.GetDialog()->SetWindowPos(nullptr, 120, 80, 640, 480, SWP_NOZORDER);
        s.GetDialog()->GetWindowRect(&rcFinal);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(rcFinal, CRect(120, 80, 760, 560));
    // Width and height are stored rather than the far corner: 760 - 120 = 640 and 560 - 80 = 480.
    EXPECT_NE(AppIniText().find("[SizeAndPosition]\r\nAnchors=120,80,640,480\r\n"), std::string::npos);

    // The next run of the dialog opens where the last one closed.
    PlacedDlg again("Anchors", 9101, &m_owner);
    // Nothing writes the INI in between, so the rectangle can only come from what the first run
    // stored.
    EXPECT_EQ(RunAndCancel(again, 9101), rcFinal);
}

TEST_F(DialogPlacementTest, OnlyDialogsWithoutAKeyAreCentredByTheProgramsBase)
{
    // Two things decide the outcome, the base class and whether there is a key. Centring needs
    // both the program's base and an empty key.
    struct Case
    {
        const char* pszName;
        bool bRDialog;
        const char* pszKey;
        bool bCentred;
    };
    const Case cases[] = {
        {"help base, key, nothing stored", false, "Fresh", false},
        {"help base, no key", false, "", false},
        {"program base, key, nothing stored", true, "Fresh", false},
        {"program base, no key", true, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        WriteAppIni("");
        // Both dialogs are built but just the chosen one is run, so the INI text checked below
        // comes from that one alone.
        PlacedDlg help(c.pszKey, 9102, &m_owner);
        CentredDlg program(c.pszKey, 9102, &m_owner);
        const CRect rc = c.bRDialog ? RunAndCancel(program) : RunAndCancel(help);
        EXPECT_EQ(rc, c.bCentred ? m_rcCentred : m_rcPlain);
        // A key means the placement is written on closing; no key, nothing.
        EXPECT_EQ(AppIniText().find("SizeAndPosition") != std::string::npos, *c.pszKey != 0);
    }
}

using DialogServicesTest = DialogsTest;

TEST_F(DialogServicesTest, HelpIsSwallowedAndTheCaptionOffersIt)
{
    CentredDlg dlg("", 9102, nullptr);
    ASSERT_TRUE(dlg.Create(9102));
    EXPECT_TRUE(dlg.GetExStyle() & WS_EX_CONTEXTHELP);
    HELPINFO info {};
    info.cbSize = sizeof(info);
    // The TRUE result shows that the dialog itself handled the message.
    EXPECT_EQ(dlg.SendMessage(WM_HELP, 0, (LPARAM)&info), TRUE);
    dlg.DestroyWindow();
}

TEST_F(DialogServicesTest, OnlyResizableDialogsPaintASizeGripInTheCorner)
{
    AnchorDlg sizable;
    ASSERT_TRUE(sizable.Create(9101));
    // The grip rectangle is set while painting, so the message is sent before m_rcSizeGrip is
    // read.
    sizable.SendMessage(WM_PAINT);
    const CRect rcClient = ClientOf(sizable);
    EXPECT_EQ(sizable.m_rcSizeGrip, CRect(rcClient.right - GetSystemMetrics(SM_CXHSCROLL),
                                          rcClient.bottom - GetSystemMetrics(SM_CYVSCROLL), rcClient.right,
                                          rcClient.bottom));
    sizable.DestroyWindow();

    CentredDlg fixed("", 9102, nullptr);
    // Template 9102 is not marked resizable, so painting leaves the grip rectangle empty.
    ASSERT_TRUE(fixed.Create(9102));
    fixed.SendMessage(WM_PAINT);
    EXPECT_TRUE(CRect(fixed.m_rcSizeGrip).IsRectEmpty());
    fixed.DestroyWindow();
}

TEST_F(DialogServicesTest, TestFlag53OfTheMainFrameRevealsHiddenControls)
{
    CDialog mainWnd(9102);
    ASSERT_TRUE(mainWnd.Create(9102));
    CRTestFlags flags;
    // The flags belong to this window, and the window is made the application's main window below.
    // Both links are set up before the dialog runs.
    flags.vSetOwner(&mainWnd);
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &mainWnd;
    for (int nFlag : {0, 1})
    {
        SCOPED_TRACE(nFlag);
        flags.vSet(53, nFlag);
        CentredDlg dlg("", 9102, nullptr);
        // Starts as the opposite of what is expected, so the check fails if the answer never runs.
        bool bVisible = !nFlag;
        CKvTestDriver::AnswerDialog(9102, [&](CKvDialogScript& s) {
            s.Pump();
            // The template creates 9122 hidden, so it can be visible only because the flag
            // revealed it.
            bVisible = s.IsVisible(9122);
            s.Cancel();
        });
        dlg.DoModal();
        EXPECT_EQ(bVisible, nFlag == 1);
    }
    // The application object outlives this test while mainWnd is a local. Both pointers to it are
    // taken back before the window goes.
    AfxGetApp()->m_pMainWnd = pOldMain;
    flags.vSetOwner(nullptr);
    mainWnd.DestroyWindow();
}

TEST_F(DialogServicesTest, ChildRectanglesAreInClientCoordinatesOrAFallback)
{
    CentredDlg dlg("", 9102, nullptr);
    // The 10 by 10 rectangle is the answer for anything that cannot be measured: no window yet, an
    // unknown ID, a null pointer or another window's child.
    EXPECT_EQ(dlg.GetItemRect(IDOK), CRect(0, 0, 10, 10));  // no window yet
    ASSERT_TRUE(dlg.Create(9102));
    CRect rc;
    dlg.GetDlgItem(IDOK)->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    EXPECT_EQ(dlg.GetItemRect(IDOK), rc);
    EXPECT_EQ(dlg.GetChildRect(dlg.GetDlgItem(IDOK)), rc);
    EXPECT_EQ(dlg.GetItemRect(4711), CRect(0, 0, 10, 10));
    CDialog other(9102);
    ASSERT_TRUE(other.Create(9102));
    // The other dialog has a button with the same ID, so it is the parent of the control that must
    // be compared, not the ID.
    EXPECT_EQ(dlg.GetChildRect(other.GetDlgItem(IDOK)), CRect(0, 0, 10, 10));
    EXPECT_EQ(dlg.GetChildRect(nullptr), CRect(0, 0, 10, 10));
    other.DestroyWindow();
    dlg.DestroyWindow();
}

} // namespace
