// The truss region command on a real plan view: it brings the trusses into
// view, takes the project's spacing when it has none, fills each closed
// region at once or after its dialog, and creates nothing on Cancel.
#include "construction/tests/ConstructionTestSupport.h"

#include "app/KapMDIChildFrame.h"
#include "mainframe/ChildFrame.h"
#include "construction/RCmdTrussRegion.h"
#include "construction/RTrussFromPolyDlg.h"
#include "project/RCommon.h"
#include "project/SettingsResolver.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

#include <cstdlib>

namespace trussregioncommandtest
{
class TrussRegionCommandTest : public PlanFrameCommandTest
{
protected:
    CRRegionSettings saved;

    void SetUp() override
    {
        PlanFrameCommandTest::SetUp();
        m_pDoc->bViewerFile = 1;
        // Design files of the marks live beside the project, inside the test's own drives.
        m_pDoc->SetPathName("D:\\jobs\\region\\region.kqp", FALSE);
        vSetSetting(2, 21, 0);
        saved = rGetRegionSettings();
        rGetRegionSettings() = CRRegionSettings();
        rGetRegionSettings().nTrussType = nGetFlatTypeIndex(0, 0);
        m_pDoc->pGetCommon()->vSetReal(9, 1200.0);
        m_pDoc->pGetCommon()->vSetReal(10, 45.0);
    }
    void TearDown() override
    {
        rGetRegionSettings() = saved;
        CRCmdTrussFromPoly::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    CKapMDIChildFrame* pChild() { return DYNAMIC_DOWNCAST(CKapMDIChildFrame, m_pView->GetParentFrame()); }
    CRCmdTrussFromPoly* pStart()
    {
        auto* pCommand = new CRCmdTrussFromPoly(33117);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    // 10000 by 5000, closed on its first point.
    void vDrawRectangle()
    {
        for (const CGPoint& p : {CGPoint(0, 0), CGPoint(10000, 0), CGPoint(10000, 5000), CGPoint(0, 5000),
                                 CGPoint(0, 0)})
            vEnter(p.x, p.y);
    }
    INT_PTR nTrusses() { return m_pDoc->pGetTrussAr()->GetSize(); }
};

TEST_F(TrussRegionCommandTest, WithoutTheDialogAClosedRegionIsFilledAtOnce)
{
    pChild()->vSetShowFlag(6, 0);
    CRCmdTrussFromPoly::s_bShowProps = 0;
    CRCmdTrussFromPoly* pCommand = pStart();
    EXPECT_TRUE(pChild()->bShowFlag(6)) << "the trusses are shown";
    EXPECT_DOUBLE_EQ(rGetRegionSettings().dSpacing, 1200.0) << "the project's truss spacing";
    EXPECT_EQ(pCommand->nStep, 1);
    vDrawRectangle();
    // 1200, 2400, 3600 and 4800 from the first side.
    ASSERT_EQ(nTrusses(), 4);
    EXPECT_NEAR(m_pDoc->pGetTrussAr()->pGetTruss(3)->pGetPnt(0)->y, 4800.0, 1e-6);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_pMain->m_pCommand, pCommand) << "the next region follows";
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

TEST_F(TrussRegionCommandTest, TheDialogDecidesAndCancelCreatesNothing)
{
    rGetRegionSettings().dSpacing = 600.0;
    CRCmdTrussFromPoly* pCommand = pStart();
    EXPECT_DOUBLE_EQ(rGetRegionSettings().dSpacing, 600.0) << "a spacing of the run stays";
    bool bPreviewWhileOpen = false;
    CKvTestDriver::AnswerDialog(CRTrussFromPolyDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Draw truss region");
        bPreviewWhileOpen = pCommand->m_bPreview;
        s.SetText(CRTrussFromPolyDlg::IDC_SPACING, "2000");
        s.Cancel();
    });
    vDrawRectangle();
    EXPECT_TRUE(bPreviewWhileOpen);
    EXPECT_FALSE(pCommand->m_bPreview);
    EXPECT_EQ(nTrusses(), 0);
    EXPECT_DOUBLE_EQ(rGetRegionSettings().dSpacing, 600.0);
    EXPECT_TRUE(m_pView->lastPoint.m_pt.bEqual(CGPoint(0, 0)));

    CKvTestDriver::AnswerDialog(CRTrussFromPolyDlg::IDD, [&](CKvDialogScript& s) {
        s.SetText(CRTrussFromPolyDlg::IDC_SPACING, "2000");
        s.Ok();
    });
    vDrawRectangle();
    // 2000 and 4000.
    ASSERT_EQ(nTrusses(), 2);
    EXPECT_NEAR(m_pDoc->pGetTrussAr()->pGetTruss(1)->pGetPnt(0)->y, 4000.0, 1e-6);
    EXPECT_DOUBLE_EQ(m_pDoc->pGetTrussAr()->pGetTruss(0)->dGetLoadCC(), 2000.0);
}

// While the dialog's preview is on, the region is drawn with an arrow head on
// its first edge, 30 device units either side and 36 ahead of the edge's
// middle, pointing from its first point to its second.
TEST_F(TrussRegionCommandTest, ThePreviewDrawsAnArrowOnTheFirstEdgeTowardsItsSecondPoint)
{
    CRCmdTrussFromPoly* pCommand = pStart();
    for (const CGPoint& p : {CGPoint(50, 50), CGPoint(250, 50), CGPoint(250, 200), CGPoint(50, 200)})
        pCommand->aVertices.Add(p);
    CRViewTransform transform;
    transform.dScaleX = transform.dScaleY = 1.0;
    CRViewTransform* pKept = m_pView->pCurTransform;
    m_pView->pCurTransform = &transform;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&mem, 300, 300));
    CBitmap* pOld = mem.SelectObject(&bitmap);
    // The middle of the arrow's sides from the edge's middle (150, 50) to its
    // tip (186, 50), and its base across the edge at x 150.
    const POINT aArrow[] = {{168, 65}, {168, 35}, {150, 70}, {150, 30}};
    for (bool bPreview : {false, true})
    {
        SCOPED_TRACE(bPreview ? "preview on" : "preview off");
        pCommand->m_bPreview = bPreview;
        mem.FillSolidRect(0, 0, 300, 300, RGB(255, 255, 255));
        pCommand->vDraw(&mem, nullptr);
        for (const POINT& pt : aArrow)
            EXPECT_EQ(mem.GetPixel(pt.x, pt.y) == RGB(0, 0, 0), bPreview) << pt.x << "," << pt.y;
        EXPECT_EQ(mem.GetPixel(192, 50), bPreview ? RGB(0, 0, 0) : RGB(255, 255, 255)) << "the first edge";
        EXPECT_EQ(mem.GetPixel(168, 50 + 20), RGB(255, 255, 255)) << "inside the arrow";
    }
    mem.SelectObject(pOld);
    m_pView->pCurTransform = pKept;
    pCommand->aVertices.RemoveAll();
    pCommand->m_bPreview = false;
}

// Typing a spacing into the dialog takes it at once but draws the dialog and
// its preview again only when the spacing could make a picture: 5 leaves
// them as they were, 50 draws them again.
TEST_F(TrussRegionCommandTest, ASpacingOf50DrawsThePreviewAgainAndOneOf5DoesNot)
{
    rGetRegionSettings().dSpacing = 600.0;
    pStart();
    struct
    {
        const char* pszSpacing;
        bool bDrawn;
    } const aCases[] = {{"5", false}, {"50", true}, {"-5", false}, {"-50", true}};
    CKvTestDriver::AnswerDialog(CRTrussFromPolyDlg::IDD, [&](CKvDialogScript& s) {
        CWnd* pDlg = s.GetDialog();
        for (const auto& c : aCases)
        {
            SCOPED_TRACE(c.pszSpacing);
            ::ValidateRect(pDlg->m_hWnd, nullptr);
            ASSERT_FALSE(::GetUpdateRect(pDlg->m_hWnd, nullptr, FALSE));
            pDlg->SetDlgItemText(CRTrussFromPolyDlg::IDC_SPACING, c.pszSpacing);
            EXPECT_DOUBLE_EQ(rGetRegionSettings().dSpacing, std::atof(c.pszSpacing));
            EXPECT_EQ(::GetUpdateRect(pDlg->m_hWnd, nullptr, FALSE) != FALSE, c.bDrawn);
        }
        s.Cancel();
    });
    vDrawRectangle();
    EXPECT_EQ(nTrusses(), 0);
}

TEST_F(TrussRegionCommandTest, TheMainFrameStartsItAndAnOpenRegionIsNotFilled)
{
    CRCmdTrussFromPoly::s_bShowProps = 0;
    m_pMain->SendMessage(WM_COMMAND, 33117, 0);
    AfxPumpPendingMessages();
    auto* pCommand = dynamic_cast<CRCmdTrussFromPoly*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr);
    vEnter(0, 0);
    vEnter(10000, 0);
    vEnter(10000, 0);
    EXPECT_EQ(nTrusses(), 0) << "two points make no region";
    EXPECT_EQ(pCommand->nStep, 1);
}

// Only the method "Centre" uses the centre offset; Cancel puts back every
// value the dialog opened with but the truss type chosen in it.
TEST_F(TrussRegionCommandTest, CancelRestoresTheLayoutButKeepsTheChosenTrussType)
{
    rGetRegionSettings().dSpacing = 600.0;
    const int nFirstType = rGetRegionSettings().nTrussType;
    int nChosenType = nFirstType;
    pStart();
    CKvTestDriver::AnswerDialog(CRTrussFromPolyDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(CRTrussFromPolyDlg::IDC_OFFSET_CENTRE));
        ASSERT_TRUE(s.Select(CRTrussFromPolyDlg::IDC_METHOD, "Centre"));
        EXPECT_TRUE(s.IsEnabled(CRTrussFromPolyDlg::IDC_OFFSET_CENTRE));
        ASSERT_GT(s.GetCount(CRTrussFromPolyDlg::IDC_TRUSS_TYPE), 1);
        const int nOther = s.GetSelection(CRTrussFromPolyDlg::IDC_TRUSS_TYPE) == 0 ? 1 : 0;
        ASSERT_TRUE(s.Select(CRTrussFromPolyDlg::IDC_TRUSS_TYPE, nOther));
        nChosenType = int(static_cast<CComboBox*>(s.GetDialog()->GetDlgItem(CRTrussFromPolyDlg::IDC_TRUSS_TYPE))
                              ->GetItemData(nOther));
        s.SetText(CRTrussFromPolyDlg::IDC_SPACING, "2000");
        s.SetText(CRTrussFromPolyDlg::IDC_OFFSET_LEFT, "300");
        s.Cancel();
    });
    vDrawRectangle();
    EXPECT_EQ(nTrusses(), 0);
    const CRRegionSettings& settings = rGetRegionSettings();
    EXPECT_DOUBLE_EQ(settings.dSpacing, 600.0);
    EXPECT_DOUBLE_EQ(settings.dOffsetLeft, 0.0);
    EXPECT_EQ(settings.nMethod, CRRegionSettings::METHOD_LEFT);
    EXPECT_NE(nChosenType, nFirstType);
    EXPECT_EQ(settings.nTrussType, nChosenType) << "the type chosen stays chosen";
}
} // namespace trussregioncommandtest

// The dialog's preview fits the region, grown by a fifth of its size on
// every side, into the button: the tighter direction fills it, the region
// sits in the middle and the world's y runs up the button.
TEST(TrussRegionPreview, TheRegionFillsThePreviewLessAFifthOnEachSideOfItsTighterDirection)
{
    struct
    {
        const char* pszName;
        double dWidth, dHeight;
        int nLeft, nTop, nRight, nBottom; // where the region's box lies in the button
    } const aCases[] = {
        // 1000 by 500 in 300 by 300: the width is the tighter, 1400 across 300.
        {"wide", 1000.0, 500.0, 43, 96, 257, 204},
        // 500 by 1000: the height is the tighter.
        {"tall", 500.0, 1000.0, 96, 43, 204, 257},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGPointArray aRegion;
        for (const CGPoint& p : {CGPoint(2000, 3000), CGPoint(2000 + c.dWidth, 3000),
                                 CGPoint(2000 + c.dWidth, 3000 + c.dHeight), CGPoint(2000, 3000 + c.dHeight)})
            aRegion.Add(p);
        CRFillerResultButton button;
        button.vSetRegion(&aRegion);
        button.vFitView(RECT{0, 0, 300, 300});
        const POINT ptLowLeft = button.ptToClient(aRegion[0]);
        const POINT ptHighRight = button.ptToClient(aRegion[2]);
        EXPECT_NEAR(ptLowLeft.x, c.nLeft, 1);
        EXPECT_NEAR(ptLowLeft.y, c.nBottom, 1) << "the region's low side lies at the bottom";
        EXPECT_NEAR(ptHighRight.x, c.nRight, 1);
        EXPECT_NEAR(ptHighRight.y, c.nTop, 1);
    }
}

