// The truss region settings dialog run headless: what it shows, how typed
// values and choices reach the settings, when the preview is redrawn, what
// Cancel gives back, and the picture the preview draws.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "construction/RRegionFiller.h"
#include "construction/RTrussFromPolyDlg.h"
#include "core/GPointArray.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "project/SettingsResolver.h"
#include "runtime/tests/DriverTestSupport.h"
#include "trussdata/TrussType.h"

namespace trussfrompolydlgtest
{
// Opens the truss region settings dialog modally, lets a queued script work its controls and
// compares the settings with what was typed. The dialog writes into the one settings object that
// rGetRegionSettings returns while it is still open, so the checks run both inside the script and
// after DoModal. That object outlives a test, so the fixture saves it, starts from known values
// and puts it back at the end. Redraws are counted by a derived dialog that overrides vRepaint and
// still passes the call on.
class CountingDlg : public CRTrussFromPolyDlg
{
public:
    using CRTrussFromPolyDlg::CRTrussFromPolyDlg;
    int nRepaints = 0;

protected:
    void vRepaint() override
    {
        ++nRepaints;
        CRTrussFromPolyDlg::vRepaint();
    }
};

class TrussFromPolyDlgTest : public RuntimeDriverTest
{
protected:
    CKapDoc doc;
    CRRegionSettings saved;
    CGPointArray aRegion;

    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        vSetForcedDoc(&doc);
        vSetSetting(2, 21, 0);
        saved = rGetRegionSettings();
        CRRegionSettings& s = rGetRegionSettings();
        s = CRRegionSettings();
        s.nTrussType = nGetFlatTypeIndex(0, 0);
        s.dSpacing = 600.0;
        // A 10000 by 5000 rectangle, given by its four corners without repeating the first.
        for (const CGPoint& p : {CGPoint(0, 0), CGPoint(10000, 0), CGPoint(10000, 5000), CGPoint(0, 5000)})
            aRegion.Add(p);
    }
    void TearDown() override
    {
        rGetRegionSettings() = saved;
        // The document is a member and lives until after TearDown, so the pointer is dropped while
        // it is still valid.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
};

TEST_F(TrussFromPolyDlgTest, ShowsTheSettingsAndOkTakesWhatWasChosen)
{
    CountingDlg dlg("Draw truss region", aRegion);
    CKvTestDriver::AnswerDialog(CRTrussFromPolyDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Draw truss region");
        EXPECT_GT(s.GetCount(CRTrussFromPolyDlg::IDC_TRUSS_TYPE), 0);
        EXPECT_GE(s.GetSelection(CRTrussFromPolyDlg::IDC_TRUSS_TYPE), 0);
        ASSERT_EQ(s.GetCount(CRTrussFromPolyDlg::IDC_DIRECTION), 2);
        EXPECT_EQ(s.GetItemText(CRTrussFromPolyDlg::IDC_DIRECTION, 1), "Perpendicular");
        ASSERT_EQ(s.GetCount(CRTrussFromPolyDlg::IDC_METHOD), 3);
        EXPECT_EQ(s.GetItemText(CRTrussFromPolyDlg::IDC_METHOD, 1), "Centre");
        EXPECT_EQ(s.GetSelection(CRTrussFromPolyDlg::IDC_METHOD), 0);
        // Compared as a number, so 600 and 600.00 would both do.
        EXPECT_EQ(atof(s.GetText(CRTrussFromPolyDlg::IDC_SPACING)), 600.0);
        EXPECT_FALSE(s.IsEnabled(CRTrussFromPolyDlg::IDC_OFFSET_CENTRE)) << "only for the centre method";
        s.Select(CRTrussFromPolyDlg::IDC_METHOD, 1);
        EXPECT_TRUE(s.IsEnabled(CRTrussFromPolyDlg::IDC_OFFSET_CENTRE));
        EXPECT_EQ(rGetRegionSettings().nMethod, 1) << "the method takes effect at once";
        s.Select(CRTrussFromPolyDlg::IDC_DIRECTION, 1);
        s.Click(CRTrussFromPolyDlg::IDC_AT_RIGHT);
        s.SetText(CRTrussFromPolyDlg::IDC_SPACING, "450");
        s.SetText(CRTrussFromPolyDlg::IDC_OFFSET_LEFT, "-25.5");
        // An emptied field counts as 0 and does not stop OK.
        s.SetText(CRTrussFromPolyDlg::IDC_OFFSET_CENTRE, "");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const CRRegionSettings& r = rGetRegionSettings();
    EXPECT_EQ(r.nDirection, 1);
    EXPECT_EQ(r.nMethod, 1);
    EXPECT_EQ(r.bTrussAtRight, 1);
    EXPECT_EQ(r.bTrussAtLeft, 0);
    EXPECT_DOUBLE_EQ(r.dSpacing, 450.0);
    EXPECT_DOUBLE_EQ(r.dOffsetLeft, -25.5);
    EXPECT_DOUBLE_EQ(r.dOffsetCentre, 0.0);
}

TEST_F(TrussFromPolyDlgTest, ATinySpacingIsTakenWithoutRedrawingThePreview)
{
    CountingDlg dlg("Draw truss region", aRegion);
    CKvTestDriver::AnswerDialog(CRTrussFromPolyDlg::IDD, [&](CKvDialogScript& s) {
        // Taken inside the script, after the dialog has opened, so that redraws made while opening
        // are not mistaken for those caused by typing.
        const int nBefore = dlg.nRepaints;
        // At spacing 5 the 5000 side would hold about 1000 trusses, at 50 about 100. The value is
        // stored both times, but the preview follows just for the second.
        s.SetText(CRTrussFromPolyDlg::IDC_SPACING, "5");
        EXPECT_DOUBLE_EQ(rGetRegionSettings().dSpacing, 5.0);
        EXPECT_EQ(dlg.nRepaints, nBefore);
        s.SetText(CRTrussFromPolyDlg::IDC_SPACING, "50");
        EXPECT_DOUBLE_EQ(rGetRegionSettings().dSpacing, 50.0);
        EXPECT_GT(dlg.nRepaints, nBefore);
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(TrussFromPolyDlgTest, CancelGivesTheSettingsBackButKeepsTheTrussType)
{
    CRTrussFromPolyDlg dlg("Draw truss region", aRegion);
    // -1 stands for a script that did not get as far as choosing a type.
    int nChosenType = -1;
    CKvTestDriver::AnswerDialog(CRTrussFromPolyDlg::IDD, [&](CKvDialogScript& s) {
        ASSERT_GT(s.GetCount(CRTrussFromPolyDlg::IDC_TRUSS_TYPE), 1);
        s.Select(CRTrussFromPolyDlg::IDC_TRUSS_TYPE, 1);
        // Read from the settings and not from the list, since a place in the list need not be the
        // type's index.
        nChosenType = rGetRegionSettings().nTrussType;
        s.SetText(CRTrussFromPolyDlg::IDC_SPACING, "1200");
        s.Select(CRTrussFromPolyDlg::IDC_METHOD, 2);
        s.Click(CRTrussFromPolyDlg::IDC_AT_LEFT);
        s.SetText(CRTrussFromPolyDlg::IDC_OFFSET_RIGHT, "300");
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    const CRRegionSettings& r = rGetRegionSettings();
    EXPECT_DOUBLE_EQ(r.dSpacing, 600.0);
    EXPECT_EQ(r.nMethod, 0);
    EXPECT_EQ(r.bTrussAtLeft, 0);
    EXPECT_DOUBLE_EQ(r.dOffsetRight, 0.0);
    // Without this the next check would also pass if the choice had changed nothing.
    EXPECT_NE(nChosenType, nGetFlatTypeIndex(0, 0));
    EXPECT_EQ(r.nTrussType, nChosenType);
}

TEST_F(TrussFromPolyDlgTest, ThePreviewDrawsTheRegionAndItsTrusses)
{
    // Across the height of 5000 this leaves room for trusses at 2000 and 4000; the next, at 6000,
    // falls outside the region.
    rGetRegionSettings().dSpacing = 2000;
    CRTrussFromPolyDlg dlg("Draw truss region", aRegion);
    CKvTestDriver::AnswerDialog(CRTrussFromPolyDlg::IDD, [&](CKvDialogScript& s) {
        CWnd* pButton = s.GetDialog()->GetDlgItem(CRTrussFromPolyDlg::IDC_PREVIEW);
        ASSERT_NE(pButton, nullptr);
        CRect rc;
        pButton->GetClientRect(&rc);
        // A second button object, not shown, works out the same mapping from world to client
        // points from the same region and rectangle. The region is set first because the fit is
        // made from it.
        CRFillerResultButton fit;
        fit.vSetRegion(&aRegion);
        fit.vFitView(rc);
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
        // The region's bottom edge, a truss at 2000 and 4000 (y up), and the
        // empty band between them.
        const POINT ptEdge = fit.ptToClient(CGPoint(5000, 0));
        const POINT ptTruss = fit.ptToClient(CGPoint(5000, 2000));
        const POINT ptBetween = fit.ptToClient(CGPoint(5000, 3000));
        // The view reaches at least a fifth of the region's height beyond it, here 1000 below, so
        // y -900 is outside the region but still on the button.
        const POINT ptOutside = fit.ptToClient(CGPoint(5000, -900));
        EXPECT_GT(ptEdge.y, ptTruss.y) << "world y runs up the button";
        EXPECT_EQ(CKvTestDriver::ScreenPixel(pButton->GetSafeHwnd(), ptEdge), RGB(0, 0, 0));
        EXPECT_EQ(CKvTestDriver::ScreenPixel(pButton->GetSafeHwnd(), ptTruss), RGB(0, 0, 0));
        EXPECT_EQ(CKvTestDriver::ScreenPixel(pButton->GetSafeHwnd(), ptBetween), crFace);
        EXPECT_EQ(CKvTestDriver::ScreenPixel(pButton->GetSafeHwnd(), ptOutside), crFace);
        s.Cancel();
    });
    dlg.DoModal();
}
} // namespace trussfrompolydlgtest
