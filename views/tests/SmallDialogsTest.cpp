// The small dialogs beside the object model on the program's own templates:
// the "Zoom to" stepper over a plan view, the save-and-upload question and
// the colour chooser of the object context menu.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RChooseColorDlg.h"
#include "core/RObject.h"
#include "core/RSaveUploadConfirm.h"
#include "core/RSelAr.h"
#include "core/RSelectTrussDlg.h"
#include "core/RZoomToDialog.h"
#include "dialogs/TextVariables.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "views/tests/ViewTestSupport.h"
#include "printing/RPrintColor.h"
#include "project/RChamferWarningDlg.h"
#include "runtime/WindowHelpers.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace kv_smalldialogstest {

// Each test gets its own frame, document and plan view. Dialog templates and texts come from the
// resource library, and the test driver answers the dialogs.
class SmallDialogs : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
    HINSTANCE m_hOldResources = nullptr;

    void SetUp() override
    {
        // The static keeps the library loaded from one test to the next, so it is loaded once and
        // its handle stays valid.
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_hLibrary);
        CKvTestDriver::Install();
        // Clears what earlier tests left in the driver. The tests that count the dialogs shown
        // rely on starting from zero.
        CKvTestDriver::Reset();

        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        m_pView = DYNAMIC_DOWNCAST(CKapView, pOpenChildView(m_pMain, m_pDoc, RUNTIME_CLASS(CKapView)));
        ASSERT_NE(m_pView, nullptr);
        // The world origin in the client's middle.
        CRect rc;
        m_pView->GetClientRect(&rc);
        CClientDC dc(m_pView);
        // The conversion below depends on the mapping mode and scroll position, so the device
        // context has to be prepared first.
        m_pView->OnPrepareDC(&dc);
        CPoint ptMiddle(rc.Width() / 2, rc.Height() / 2);
        dc.DPtoLP(&ptMiddle);
        m_pView->transform.ptOffset.x = ptMiddle.x;
        // The transform subtracts its y offset, hence the opposite sign.
        m_pView->transform.ptOffset.y = -ptMiddle.y;
    }
    void TearDown() override
    {
        // A dialog or message box nobody had an answer for fails the test here, before the driver
        // is removed.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Uninstall();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        // Put back last, after the windows that use the library's resources are gone. Otherwise
        // later tests would look for their resources in this library.
        AfxSetResourceHandle(m_hOldResources);
    }
    CView* NewChild(CKapDoc* pDoc, CRuntimeClass* pViewClass) { return pOpenChildView(m_pMain, pDoc, pViewClass); }
    // Makes a segment 40 wide and 30 high that starts at x. The document lists it, but a test that
    // takes it out again with vRemoveDrawingObject has to delete it itself.
    CSegment* Add(double x)
    {
        auto* p = new CSegment(CGPoint(x, 0), CGPoint(x + 40, 30));
        m_pDoc->vAddObject(p, 0);
        return p;
    }
    static void Press(CRZoomToDialog& dlg, int nId) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }
    CObject* Selected() const
    {
        CRSelAr* pSel = m_pDoc->pGetSelection();
        // Null means that nothing or more than one object is selected, so a comparison with an
        // object also checks that it is selected alone.
        return pSel->GetSize() == 1 ? pSel->GetAt(0) : nullptr;
    }
};

TEST_F(SmallDialogs, ZoomToStepsThroughTheObjectsAndSkipsDeletedOnes)
{
    CRZoomToDialog dlg(m_pMain);
    ASSERT_TRUE(dlg.Create(CRZoomToDialog::IDD, m_pMain));
    CSegment* pFirst = Add(-200);
    CSegment* pSecond = Add(300);

    // One object: both step buttons off, the view on it.
    CObArray aOne;
    aOne.Add(pFirst);
    // The same object is handed over twice on purpose; the stepper's list keeps it once.
    aOne.Add(pFirst);
    dlg.vSetObjects(aOne);
    EXPECT_EQ(dlg.m_list.GetSize(), 1);
    EXPECT_FALSE(dlg.GetDlgItem(CRZoomToDialog::IDC_NEXT)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(CRZoomToDialog::IDC_PREV)->IsWindowEnabled());
    // The segment runs from -200 to -160, so its middle is at -180.
    EXPECT_NEAR(m_pView->transform.ptOrigin.x, -180, 1.5);

    CObArray aTwo;
    aTwo.Add(pFirst);
    aTwo.Add(pSecond);
    dlg.vSetObjects(aTwo);
    // No object is current yet, so the first step forward lands on the first in the list.
    EXPECT_EQ(dlg.m_nCur, -1);
    EXPECT_TRUE(dlg.GetDlgItem(CRZoomToDialog::IDC_NEXT)->IsWindowEnabled());
    // Both objects in view: from -200 to 340 in x.
    EXPECT_NEAR(m_pView->transform.ptOrigin.x, 70, 1.5);

    std::vector<CObject*> aShown;
    // Three steps over two objects show that stepping wraps round to the beginning.
    for (int i = 0; i < 3; ++i) {
        Press(dlg, CRZoomToDialog::IDC_NEXT);
        aShown.push_back(Selected());
    }
    EXPECT_EQ(aShown, (std::vector<CObject*>{pFirst, pSecond, pFirst}));
    // Zoomed onto the selected one, which fills three quarters of the view.
    const CGRect rcVisible = m_pView->rcGetVisibleWorld();
    EXPECT_NEAR(m_pView->transform.ptOrigin.x, -180, 1.5);
    const double dWidth = std::fabs(rcVisible.right - rcVisible.left);
    const double dHeight = std::fabs(rcVisible.top - rcVisible.bottom);
    // Filling three quarters takes a view 40 / 0.75 = 53.3 wide and 30 / 0.75 = 40 high. The view
    // has its own proportions, so only the tighter direction fits exactly and gives a ratio of 1.
    // The other shows more of the world, which is why the smaller ratio counts.
    EXPECT_NEAR(std::min(dWidth / (40 / 0.75), dHeight / (30 / 0.75)), 1.0, 0.05);
    // The first object is current, so stepping back wraps round to the last.
    Press(dlg, CRZoomToDialog::IDC_PREV);
    EXPECT_EQ(Selected(), pSecond);

    // A deleted object is skipped; with none left nothing changes.
    m_pDoc->vRemoveDrawingObject(pFirst);
    // The step passes over the removed first object and comes round to the second again.
    Press(dlg, CRZoomToDialog::IDC_NEXT);
    EXPECT_EQ(Selected(), pSecond);
    m_pDoc->vRemoveDrawingObject(pSecond);
    // With both objects removed the search has to end without a hit. It then leaves the current
    // index as well as the selection alone.
    const int nCur = dlg.m_nCur;
    Press(dlg, CRZoomToDialog::IDC_NEXT);
    EXPECT_EQ(Selected(), pSecond);
    EXPECT_EQ(dlg.m_nCur, nCur);

    // Closing hides the stepper and keeps its list.
    dlg.ShowWindow(SW_SHOW);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsWindowVisible());
    // Removed objects are passed over while stepping but not taken out of the list, so both are
    // still counted.
    EXPECT_EQ(dlg.m_list.GetSize(), 2);
    // The dialog goes before the segments are deleted, because its list still points to them.
    dlg.DestroyWindow();
    delete pFirst;
    delete pSecond;
}

TEST_F(SmallDialogs, TheFramesZoomToCommandMakesTheStepperOnceAndKeepsIt)
{
    CSegment* pFirst = Add(-200);
    CSegment* pSecond = Add(300);
    m_pMain->SendMessage(WM_COMMAND, 33308);
    ASSERT_NE(m_pMain->m_pZoomToWnd, nullptr);
    CRZoomToDialog* pDlg = m_pMain->m_pZoomToWnd;
    // The command creates the dialog even without a selection, but does not show it.
    EXPECT_FALSE(pDlg->IsWindowVisible()) << "nothing selected";

    CObArray aChanged;
    m_pDoc->pGetSelection()->vSelectWithParents(pFirst, aChanged);
    m_pDoc->pGetSelection()->vSelectWithParents(pSecond, aChanged);
    m_pMain->SendMessage(WM_COMMAND, 33308);
    // The second command uses the dialog made by the first one and fills it with the two selected
    // objects.
    EXPECT_EQ(m_pMain->m_pZoomToWnd, pDlg);
    EXPECT_TRUE(pDlg->IsWindowVisible());
    EXPECT_EQ(pDlg->m_list.GetSize(), 2);
    m_pDoc->vRemoveDrawingObject(pFirst);
    m_pDoc->vRemoveDrawingObject(pSecond);
    // The document and its selection both give up the segments before they are deleted, so closing
    // the window does not meet dangling pointers.
    m_pDoc->pGetSelection()->vClear();
    delete pFirst;
    delete pSecond;
}

TEST_F(SmallDialogs, SaveUploadQuestionKeepsTheBoxForBothAnswers)
{
    struct Case
    {
        bool bTick;
        // The first case is the telling one: a tick is kept even when the question is answered
        // with Cancel.
        bool bYes;
    } cases[] = {{true, false}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        CRSaveUploadConfirm dlg;
        // Capturing by reference is fine here, as the script runs inside DoModal below while the
        // case still exists.
        CKvTestDriver::AnswerDialog(CRSaveUploadConfirm::IDD, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), CString("Halvaro"));
            EXPECT_EQ(s.GetCheck(CRSaveUploadConfirm::IDC_DONT_SHOW), UINT(BST_UNCHECKED));
            if (c.bTick)
                s.Click(CRSaveUploadConfirm::IDC_DONT_SHOW);
            if (c.bYes)
                s.Ok();
            else
                s.Cancel();
        });
        EXPECT_EQ(dlg.DoModal(), c.bYes ? IDOK : IDCANCEL);
        EXPECT_EQ(dlg.m_bDontShowAgain, c.bTick ? 1 : 0);
    }
}

TEST_F(SmallDialogs, ColourChooserSwitchesTheOutputColourOnOkOnly)
{
    CRPrintColor a, b;
    a.crColor = RGB(255, 0, 0);
    b.crColor = RGB(0, 0, 255);
    b.bUse = true;
    CRPrintColorPtrAr aColors;
    aColors.Add(&a);
    aColors.Add(&b);
    // Cancel has to come first. It leaves the switch of a off, so the second dialog again opens
    // with differing switches. After OK both would be on and the box would not be undecided.
    for (bool bOk : {false, true}) {
        CRChooseColorDlg dlg(aColors);
        EXPECT_EQ(dlg.m_aPrintColors.GetSize(), 2);
        CKvTestDriver::AnswerDialog(CRChooseColorDlg::IDD, [&](CKvDialogScript& s) {
            // The switches differ: the box is undecided.
            EXPECT_EQ(s.GetCheck(1796), UINT(BST_INDETERMINATE));
            // The order in which an undecided box changes on clicks is left open. Three clicks go
            // through all its states, and the limit keeps a box that does not react from looping
            // forever.
            for (int i = 0; i < 3 && s.GetCheck(1796) != BST_CHECKED; ++i)
                s.Click(1796);
            EXPECT_EQ(s.GetCheck(1796), UINT(BST_CHECKED));
            if (bOk)
                s.Ok();
            else
                s.Cancel();
        });
        EXPECT_EQ(dlg.DoModal(), bOk ? IDOK : IDCANCEL);
        EXPECT_EQ(a.bUse, bOk);
        EXPECT_TRUE(b.bUse);
        // Differing colours stay each object's own.
        EXPECT_EQ(a.crColor, RGB(255, 0, 0));
        EXPECT_EQ(b.crColor, RGB(0, 0, 255));
    }
}

// Switches that agree make the box a plain one showing them, which a click
// turns off; switches that differ leave it undecided, and OK without a
// click leaves each its own.
TEST_F(SmallDialogs, TheOutputColourBoxShowsAgreeingSwitchesAndLeavesDifferingOnesAlone)
{
    const struct
    {
        const char* pszName;
        bool bUseA, bUseB;
        UINT nShown;
        bool bClick;
        bool bAfterA, bAfterB;
    } aCases[] = {
        {"both on, clicked once", true, true, BST_CHECKED, true, false, false},
        {"both off, untouched", false, false, BST_UNCHECKED, false, false, false},
        {"differing, untouched", false, true, BST_INDETERMINATE, false, false, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // New colours for each case, since a confirmed dialog writes its answer into them.
        CRPrintColor a, b;
        a.bUse = c.bUseA;
        b.bUse = c.bUseB;
        CRPrintColorPtrAr aColors;
        aColors.Add(&a);
        aColors.Add(&b);
        CRChooseColorDlg dlg(aColors);
        CKvTestDriver::AnswerDialog(CRChooseColorDlg::IDD, [&](CKvDialogScript& s) {
            // Two equal switches give their common value; unequal ones give the undecided state,
            // which OK must not write back to either.
            EXPECT_EQ(s.GetCheck(1796), c.nShown);
            if (c.bClick)
            {
                s.Click(1796);
                EXPECT_EQ(s.GetCheck(1796), UINT(BST_UNCHECKED)) << "a plain box has no undecided state";
            }
            s.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(a.bUse, c.bAfterA);
        EXPECT_EQ(b.bUse, c.bAfterB);
    }
}

TEST_F(SmallDialogs, RefreshReachesOnlyTheFramesOfTheDocument)
{
    auto* pMine = dynamic_cast<CCommandCountView*>(NewChild(m_pDoc, RUNTIME_CLASS(CCommandCountView)));
    auto* pOtherDoc = new CKapDoc;
    auto* pOther = dynamic_cast<CCommandCountView*>(NewChild(pOtherDoc, RUNTIME_CLASS(CCommandCountView)));
    ASSERT_NE(pMine, nullptr);
    ASSERT_NE(pOther, nullptr);
    // The count goes up in the view of this document alone, although both views sit in the same
    // main window.
    vRefreshDocViews(m_pDoc);
    EXPECT_EQ(pMine->m_nRefreshes, 1);
    EXPECT_EQ(pOther->m_nRefreshes, 0);
    // Without a document nothing is refreshed.
    vRefreshDocViews(nullptr);
    EXPECT_EQ(pMine->m_nRefreshes, 1);
}

TEST_F(SmallDialogs, NoHelpProgramMeansNoHandCursor) { EXPECT_EQ(hGetHandCursor(), nullptr); }

TEST_F(SmallDialogs, TrussPickerListsTheCandidatesByIndexAndSkipsEmptyOnes)
{
    CRTruss a, c;
    a.m_strMark = "T1";
    c.m_strMark = "T3";
    c.m_Type = CRTrussType(1, 0);
    // T1 runs under the picked point with its top 2400 over its design origin.
    a.m_Pnt[0] = CGPoint(0, 20, 0);
    a.m_Pnt[1] = CGPoint(6000, 20, 0);
    auto* pChord = new CRChord;
    // An upright outline in the x-z plane, 18000 long and 2400 high. The picked point at x = 10
    // lies well inside its length.
    for (const CGPoint& v : {CGPoint(-9000, 0, 0), CGPoint(9000, 0, 0), CGPoint(9000, 0, 2400), CGPoint(-9000, 0, 2400)})
        pChord->m_SiteCutOutline.m_aPnts.Add(v);
    a.m_aChords.Add(pChord);
    CGPoint o;
    a.GetDesignOrigin(o, short(nGetPlacementRef(a)), 0);
    CString strFirst;
    // The level in the label is measured from the design origin: with an origin at z = 0 the entry
    // would read "T1 - Main 2400mm".
    strFirst.Format("T1 - Main %.0fmm", o.z + 2400.0);
    CObArray aTrusses;
    aTrusses.Add(&a);
    // The empty place takes up index 1 of the array but no row of the list. Rows and array indexes
    // therefore differ from here on.
    aTrusses.Add(nullptr);
    aTrusses.Add(&c);
    CRSelectTrussDlg dlg(&aTrusses, CGPoint(10, 20));
    CKvTestDriver::AnswerDialog(CRSelectTrussDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Select support"));
        EXPECT_EQ(s.GetCount(CRSelectTrussDlg::IDC_TRUSSES), 2);
        // Each candidate shows its mark and the project's name of its type, and
        // its top level where it has members at the point.
        EXPECT_EQ(s.GetItemText(CRSelectTrussDlg::IDC_TRUSSES, 0), strFirst) << "with its top at the point";
        EXPECT_EQ(s.GetItemText(CRSelectTrussDlg::IDC_TRUSSES, 1), CString("T3 - Column"));
        EXPECT_EQ(s.GetSelection(CRSelectTrussDlg::IDC_TRUSSES), 0);
        s.Select(CRSelectTrussDlg::IDC_TRUSSES, 1);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The choice is an index into the array handed over: row 1 of the list is T3, which stands at
    // index 2.
    EXPECT_EQ(dlg.m_nChoice, 2);

    CKvTestDriver::AnswerDialog(CRSelectTrussDlg::IDD, [&](CKvDialogScript& s) {
        s.Select(CRSelectTrussDlg::IDC_TRUSSES, 0);
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel keeps the choice of the first run. Row 0 would have given index 0.
    EXPECT_EQ(dlg.m_nChoice, 2);
}

TEST_F(SmallDialogs, AProjectWarningTurnedOffStaysAwayForThatProjectOnly)
{
    // The number under which the document remembers that this warning was turned off.
    const int nSetting = 259;
    CKvTestDriver::AnswerDialog(CRChamferWarningDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Roof"));
        // No mark was given to the message, so its place stays empty between two blanks.
        EXPECT_EQ(s.GetText(CRChamferWarningDlg::IDC_MESSAGE), CString("Chamfer for trussmark  is not symmetrical."));
        s.Click(CRChamferWarningDlg::IDC_DONT_SHOW);
        s.Ok();
    });
    vShowProjectWarning(m_pDoc, nSetting, 64445);
    EXPECT_EQ(m_pDoc->nGetCommonInt(nSetting), 1);
    // The setting is now 1, so the second call returns without a dialog and the count stays at
    // one.
    vShowProjectWarning(m_pDoc, nSetting, 64445);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);

    CKapDoc other;
    CKvTestDriver::AnswerDialog(CRChamferWarningDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
    vShowProjectWarning(&other, nSetting, 64445);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
    // OK without the tick does not store anything, so this project would show the warning again.
    EXPECT_EQ(other.nGetCommonInt(nSetting), 0);

    // Batches switch the warnings off: nothing is shown, the answer is OK.
    vSetChamferWarning(false);
    CRChamferWarningDlg dlg(48);
    dlg.m_strMark = "T7";
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The switch is shared by the whole program, so it must be turned on again for the dialog
    // below and for later tests.
    vSetChamferWarning(true);
    // Still two, so the DoModal above answered IDOK without opening a dialog.
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);

    CKvTestDriver::AnswerDialog(CRChamferWarningDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRChamferWarningDlg::IDC_MESSAGE), CString("Chamfer for trussmark T7 is not symmetrical."));
        EXPECT_TRUE(s.IsVisible(CRChamferWarningDlg::IDC_ICON));
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bDontShowAgain, 0);
}

// Texts ask how many pixels a height covers, each time they are drawn; the
// answer follows the view through resizing, zooming, scrolling and a change
// of mapping as a freshly prepared device context gives it.
TEST_F(SmallDialogs, APixelLengthFollowsTheViewsSizeZoomScrollAndMapping)
{
    // The steps build on each other: each changes the view as the one before left it, so their
    // order is part of the test.
    struct Step
    {
        const char* pszWhat;
        std::function<void(CKapView&)> fChange;
    };
    const Step steps[] = {
        {"as opened", [](CKapView&) {}},
        {"zoomed in", [](CKapView& v) { v.transform.dScaleX *= 2.5; }},
        {"a larger area", [](CKapView& v) { v.SetScrollSizes(MM_LOMETRIC, CSize(60000, 60000)); }},
        {"scrolled", [](CKapView& v) { v.ScrollToPosition(CPoint(3001, 2003)); }},
        {"resized", [this](CKapView&) { m_pMain->MoveWindow(0, 0, 900, 640); }},
        {"fitted to the window", [](CKapView& v) { v.SetScaleToFitSize(CSize(5000, 4000)); }},
        {"rotated", [](CKapView& v) { v.transform.dAngle = 0.5; }},
    };
    for (const Step& step : steps)
    {
        step.fChange(*m_pView);
        CRect rcClient;
        m_pView->GetClientRect(&rcClient);
        const CGRect rcWorld = m_pView->rcGetVisibleWorld();
        const double dWorldWidth = std::fabs(rcWorld.right - rcWorld.left);
        // A width of zero would make the expected values below meaningless, so the test stops
        // here.
        ASSERT_GT(dWorldWidth, 0.0) << step.pszWhat;
        for (double dLength : {1.0, 37.5, 1000.0})
        {
            // With a client 600 pixels wide showing 3000 world units, a length of 37.5 covers 7.5
            // pixels. The whole number is cut to 7, while dWorldToPixels keeps 7.5.
            EXPECT_EQ(nGetPixelLength(nullptr, m_pView, dLength), int(rcClient.Width() / dWorldWidth * dLength))
                << step.pszWhat << ", " << dLength;
            EXPECT_DOUBLE_EQ(dWorldToPixels(nullptr, m_pView, dLength), rcClient.Width() / dWorldWidth * dLength)
                << step.pszWhat << ", " << dLength;
        }
    }
}

} // namespace kv_smalldialogstest
