// The 3D window inside the main window: made through its document template
// with toolbar and 3D view, its display and tolerance commands, the plan
// commands it switches off, its idle command, and the way back to the plan.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "commands/RCmdDistance.h"
#include "core/R3DDrawingObject.h"
#include "core/RSelAr.h"
#include "dialogs/RShow3DPage.h"
#include "drawing/RShowMode.h"
#include "view3d/RGLViewState.h"
#include "drawing/RPickMode.h"
#include "mainframe/3DPopupFrame.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RToolBar.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "app/RProjectData.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "runtime/ToolbarPng.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/gl/GLCalls.h"
#include "view3d/R3DView.h"
#include "view3d/RCmdSel3D.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RTemplateMenuShare.h"
#include "view3d/RThreeDFrame.h"
#include "view3d/tests/TexturePictures.h"
#include "views/KapView.h"
#include "views/R3DViewPort.h"
#include "views/RInputSteps.h"
#include "truss/Truss.h"
#include "walls/RWall.h"
#include "floor/RDeckingComponent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

namespace kv_threedframetest {

class ThreeDFrame : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CRThreeDFrame* m_pFrame = nullptr;
    CDocTemplate* m_pTemplate = nullptr;
    CDocTemplate* m_pOldTemplate = nullptr;

    void SetUp() override
    {
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 800, 600);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pTemplate = new CMultiDocTemplate(339, RUNTIME_CLASS(CKapDoc), RUNTIME_CLASS(CRThreeDFrame),
                                            RUNTIME_CLASS(CR3DView));
        m_pOldTemplate = pGetKapApp()->m_p3DTemplate;
        pGetKapApp()->m_p3DTemplate = m_pTemplate;
        m_pDoc = new CKapDoc;
        m_pDoc->bViewerFile = 1;
        m_pictures = std::filesystem::temp_directory_path() / ("kv3dframe-" + std::to_string(std::random_device()()));
        vGiveFixedPicturesOnly(*m_pDoc, strProgramPathOf(m_pictures), m_pictures);
        // The document's 3D view, made the way the program makes it.
        CR3DView* pView = pGetKapApp()->pGetOrCreate3DView(m_pDoc, m_pMain, true);
        ASSERT_NE(pView, nullptr);
        m_pFrame = dynamic_cast<CRThreeDFrame*>(pView->GetParentFrame());
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        pGetKapApp()->m_p3DTemplate = m_pOldTemplate;
        delete m_pTemplate;
        CKvTestDriver::Uninstall();
        std::error_code ec;
        std::filesystem::remove_all(m_pictures, ec);
    }
    std::filesystem::path m_pictures;
    void vCommand(UINT nId) { ::SendMessage(m_pFrame->GetSafeHwnd(), WM_COMMAND, nId, 0); }
    CTestCmdUI update(UINT nId)
    {
        CTestCmdUI state;
        state.m_nID = nId;
        m_pFrame->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state;
    }
    CRShowMode& show() { return *m_pFrame->pGetShowMode(); }
    double dTolerance() { return m_pDoc->pGetCommon()->dGetReal(29); }
    // A beam along x, seen from above, filling the middle of the view's picture.
    void vShowABeam(CR3DView* pView, CR3DDrawingObject& beam) { vShowABeamOf(m_pDoc, pView, beam); }
    void vShowABeamOf(CKapDoc* pDoc, CR3DView* pView, CR3DDrawingObject& beam)
    {
        beam.m_StartPnt = CGPoint(-1000, 0, 0);
        beam.m_EndPnt = CGPoint(1000, 0, 0);
        beam.m_dWidth = 400;
        beam.m_dHeight = 400;
        pDoc->pGet3DObjectAr()->Add(&beam);
        pView->m_pShowMode->vSetFlag(62, 1);
        CRRenderer& r = pView->m_renderer;
        r.dTilt = 0.0;
        r.m_extent.vConsider(CGPoint(-1000, -1000, -200));
        r.m_extent.vConsider(CGPoint(1000, 1000, 200));
        r.vComputeExtents(nullptr);
    }
};

TEST_F(ThreeDFrame, OpensWithToolbarViewAndOneViewPerDocument)
{
    CR3DView* pView = m_pFrame->pGet3DView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(m_pFrame->pGetView(), pView);
    EXPECT_EQ(m_pFrame->pGetShowMode(), pView->m_pShowMode.get());
    CRToolBar* pBar = m_pFrame->pGetToolBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetDlgCtrlID(), 340);
    EXPECT_EQ(pBar->CommandToIndex(32787), 0);
    EXPECT_GE(pBar->CommandToIndex(32972), 0);
    EXPECT_EQ(m_pFrame->m_createContext.m_pCurrentDoc, m_pDoc);
    // The main frame rebuilds its pictures from the colour bitmap for every
    // change of DPI, so that bitmap must be there.
    const CRToolInfo* pInfo = nullptr;
    for (INT_PTR i = 0; i < CMainFrame::m_aAllTools.GetSize(); ++i)
        if (CMainFrame::m_aAllTools[i] != nullptr && CMainFrame::m_aAllTools[i]->pToolBar == pBar)
            pInfo = CMainFrame::m_aAllTools[i];
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->nShowCommand, 340u);
    EXPECT_EQ(pInfo->nToolbarId, 339u);
    EXPECT_EQ(pInfo->nBitmapId, 2531u);
    CBitmap pictures;
    EXPECT_TRUE(bLoadToolbarPng(pInfo->nBitmapId, pictures, nullptr));
    // Asking again finds the window that is there.
    EXPECT_EQ(pGetKapApp()->pGetOrCreate3DView(m_pDoc, m_pMain, true), pView);
}

// F5, the key the 3D window's View menu names for Refresh, reaches the
// frame's refresh there: the view takes its frame's layer set again.
TEST_F(ThreeDFrame, F5RefreshesTheViewAsTheViewMenuSays)
{
    auto* pView = dynamic_cast<CR3DView*>(m_pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(m_pMain->MDIGetActive(), m_pFrame);
    CKvTestDriver::ClearKeys();
    m_pFrame->m_nCurLayer = 7;
    pView->m_renderer.m_pLayerContext = nullptr;
    MSG msg {};
    msg.hwnd = pView->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F5;
    EXPECT_TRUE(m_pMain->PreTranslateMessage(&msg));
    EXPECT_EQ(pView->m_renderer.m_pLayerContext, reinterpret_cast<void*>(intptr_t(7)));
}

TEST_F(ThreeDFrame, DeveloperFlag47PutsThe3DViewAndItsPrintInTestMode)
{
    for (const auto& c : {std::pair<int, int> {0, 2}, {1, 1}, {0, 2}})
    {
        m_pMain->m_TestFlags.vSet(47, c.first);
        EXPECT_EQ(nGet3DViewTestMode(), c.second) << "flag " << c.first;
        EXPECT_EQ(nGetOpenGLPrintMode(), c.second) << "flag " << c.first;
    }
}

TEST_F(ThreeDFrame, ZToleranceStepsThroughZero)
{
    const struct { double dFrom; UINT nId; double dTo; } aCases[] = {
        {-3, 33041, 0}, {0, 33041, 1}, {1, 33041, 2}, {2, 33042, 0}, {0, 33042, -1}, {-1, 33042, -2}};
    for (const auto& c : aCases) {
        m_pDoc->pGetCommon()->vSetReal(29, c.dFrom);
        vCommand(c.nId);
        EXPECT_DOUBLE_EQ(dTolerance(), c.dTo) << c.dFrom << " " << c.nId;
    }
    // With roofs drawn as lines the roofs turn transparent to show it.
    show().vSetFlag(7, 1);
    show().vSetFlag(20, 1);
    show().vSetFlag(23, 0);
    show().vSetFlag(58, 0);
    vCommand(33041);
    EXPECT_EQ(show().uGetFlag(58), 1u);
    EXPECT_EQ(show().uGetFlag(20), 0u);
    EXPECT_DOUBLE_EQ(dTolerance(), 0.0);
    EXPECT_EQ(update(33041).m_nCheck, 0);
    EXPECT_EQ(update(33042).m_nCheck, 0);
    vCommand(33042);
    EXPECT_EQ(update(33041).m_nCheck, 0);
    EXPECT_EQ(update(33042).m_nCheck, 1);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(ThreeDFrame, DeckingModesSwitchTheirFlagsAndTheDeckingItself)
{
    // 66 decking shown, 67 solid, 68 line diagram, 69 transparent.
    CRDeckingComponent decking;
    m_pDoc->pGetDeckingComponentAr()->Add(&decking);
    const struct
    {
        LPCTSTR lpszName;
        UINT nId;
        int anBefore[4];
        int anAfter[4];
        int nCheck;
    } aCases[] = {
        {"solid chosen clears transparent", 2303, {0, 0, 0, 1}, {1, 1, 0, 0}, 1},
        {"transparent chosen clears solid", 2304, {0, 1, 0, 0}, {1, 0, 0, 1}, 1},
        {"solid again hides the decking", 2303, {1, 1, 0, 0}, {0, 0, 0, 0}, 0},
        {"solid again shows hidden decking", 2303, {0, 1, 0, 0}, {1, 0, 0, 0}, 0},
        {"solid again beside the line diagram", 2303, {1, 1, 1, 0}, {1, 0, 1, 0}, 0},
        {"transparent again hides the decking", 2304, {1, 0, 0, 1}, {0, 0, 0, 0}, 0},
        {"line diagram on hidden decking shows it", 2305, {0, 0, 1, 0}, {1, 0, 1, 0}, 1},
        {"line diagram chosen", 2305, {0, 0, 0, 0}, {1, 0, 1, 0}, 1},
        {"line diagram off", 2305, {1, 0, 1, 0}, {1, 0, 0, 0}, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.lpszName);
        for (int i = 0; i < 4; ++i)
            show().vSetFlag(66 + i, c.anBefore[i]);
        m_pDoc->SetModifiedFlag(FALSE);
        vCommand(c.nId);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(show().uGetFlag(66 + i), UINT(c.anAfter[i])) << "flag " << 66 + i;
        EXPECT_TRUE(m_pDoc->IsModified());
        EXPECT_EQ(update(c.nId).m_nCheck, c.nCheck);
    }
    m_pDoc->pGetDeckingComponentAr()->RemoveAll();
}

TEST_F(ThreeDFrame, WallKindsExcludeEachOther)
{
    CRWall wall;
    m_pDoc->pGetWallAr()->Add(&wall);
    show().vSetFlag(19, 1);
    show().vSetFlag(22, 0);
    show().vSetFlag(30, 1);
    show().vSetFlag(25, 0);
    vCommand(32962);
    EXPECT_EQ(show().uGetFlag(22), 1u);
    EXPECT_EQ(show().uGetFlag(19), 0u);
    EXPECT_EQ(show().uGetFlag(30), 0u);
    EXPECT_EQ(show().uGetFlag(25), 1u);
    EXPECT_EQ(update(32962).m_nCheck, 1);
    // The kind that is on hides and shows the walls.
    vCommand(32962);
    EXPECT_EQ(show().uGetFlag(25), 0u);
    EXPECT_EQ(show().uGetFlag(22), 1u);
    EXPECT_EQ(update(32962).m_nCheck, 0);
    m_pDoc->pGetWallAr()->RemoveAll();
}

TEST_F(ThreeDFrame, EachWallKindClearsTheOtherTwoAndHasItsToolbarButton)
{
    CRWall wall;
    m_pDoc->pGetWallAr()->Add(&wall);
    const struct
    {
        LPCTSTR lpszName;
        UINT nId;
        int nFlag;
        int anCleared[2];
    } aCases[] = {
        {"line diagram", 32961, 19, {22, 30}},
        {"solid", 32962, 22, {19, 30}},
        {"plates only", 33038, 30, {19, 22}},
    };
    CRToolBar* pBar = m_pFrame->pGetToolBar();
    ASSERT_NE(pBar, nullptr);
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.lpszName);
        EXPECT_GE(pBar->CommandToIndex(c.nId), 0);
        for (int n : {19, 22, 30})
            show().vSetFlag(n, 1);
        show().vSetFlag(c.nFlag, 0);
        show().vSetFlag(25, 0);
        vCommand(c.nId);
        EXPECT_EQ(show().uGetFlag(c.nFlag), 1u);
        for (int n : c.anCleared)
            EXPECT_EQ(show().uGetFlag(n), 0u) << "flag " << n;
        EXPECT_EQ(show().uGetFlag(25), 1u);
        const CTestCmdUI state = update(c.nId);
        EXPECT_EQ(state.m_nCheck, 1);
        EXPECT_TRUE(state.m_bEnabled);
    }
    m_pDoc->pGetWallAr()->RemoveAll();
    // A file that is not a project offers none of them.
    m_pDoc->bViewerFile = 0;
    for (const auto& c : aCases)
        EXPECT_FALSE(update(c.nId).m_bEnabled) << c.lpszName;
    m_pDoc->bViewerFile = 1;
}

TEST_F(ThreeDFrame, DirectionToolThatIsActiveLeavesTheElevation)
{
    CR3DView* pView = m_pFrame->pGet3DView();
    vCommand(32959);
    ASSERT_TRUE(pView->m_renderer.bIsOrthographic());
    EXPECT_EQ(pView->nGetDirectionCommand(), 32959);
    EXPECT_EQ(update(32959).m_nCheck, 1);
    EXPECT_EQ(update(32957).m_nCheck, 0);
    vCommand(32959);
    EXPECT_FALSE(pView->m_renderer.bIsOrthographic());
    EXPECT_EQ(update(32959).m_nCheck, 0);
}

TEST_F(ThreeDFrame, TemplatesAndPlanCommandsAreOff)
{
    EXPECT_TRUE(update(32805).m_bEnabled);
    EXPECT_TRUE(update(32809).m_bEnabled);
    m_pDoc->bViewerFile = 0;
    for (UINT nId : {32805u, 32807u, 32965u, 32963u, 2303u, 33041u, 32809u})
        EXPECT_FALSE(update(nId).m_bEnabled) << nId;
    for (UINT nId : {32869u, 32771u, 57609u, 33313u})
        EXPECT_FALSE(update(nId).m_bEnabled) << nId;
    EXPECT_FALSE(update(33024).m_bEnabled);
    EXPECT_TRUE(update(32952).m_bEnabled);
}

TEST_F(ThreeDFrame, LevelsAndSelectionModes)
{
    show().vSetFlag(6, 0);
    vCommand(33307);
    EXPECT_EQ(show().uGetFlag(6), 1u);
    EXPECT_EQ(show().uGetFlag(37), 4u);
    EXPECT_EQ(update(33307).m_nCheck, 1);
    EXPECT_EQ(update(33043).m_nCheck, 0);
    vCommand(33044);
    EXPECT_EQ(show().uGetFlag(37), 1u);
    EXPECT_EQ(update(33044).m_nCheck, 1);

    const int nMode = pGetKapApp()->m_n3DSelectionMode;
    vCommand(2350);
    EXPECT_EQ(pGetKapApp()->m_n3DSelectionMode, 1);
    EXPECT_EQ(update(2350).m_nCheck, 1);
    EXPECT_EQ(update(2349).m_nCheck, 0);
    pGetKapApp()->vSet3DSelectionMode(nMode);
}

TEST_F(ThreeDFrame, ASelectionModeRedrawsTheSheets3DViewports)
{
    CR3DViewPort viewPort;
    viewPort.m_bPictureValid = 1;
    m_pDoc->pGetViewPortAr()->Add(&viewPort);
    const int nMode = pGetKapApp()->m_n3DSelectionMode;
    vCommand(2349);
    EXPECT_EQ(pGetKapApp()->m_n3DSelectionMode, 0);
    EXPECT_EQ(viewPort.m_bPictureValid, 0) << "the viewport keeps a picture of the old mode";
    m_pDoc->pGetViewPortAr()->RemoveAll();
    pGetKapApp()->vSet3DSelectionMode(nMode);
}

TEST_F(ThreeDFrame, AllLayersAndAllBracingAreOfferedOnlyWhereTheyCanTakeEffect)
{
    // "Display all layers" needs a second layer and a project that uses layers.
    const struct
    {
        const char* pszName;
        int nExtraLayers;
        BYTE bUseLayers;
        bool bEnabled;
    } aLayerCases[] = {
        {"one layer", 0, 1, false},
        {"two layers", 1, 1, true},
        {"two layers in a project without layers", 1, 0, false},
    };
    CRLayers* pLayers = m_pDoc->pGetLayers();
    for (const auto& c : aLayerCases) {
        pLayers->vRemoveAll();
        pLayers->nAddLayer(CRLayers::strGetStandardName(), false);
        for (int i = 0; i < c.nExtraLayers; ++i)
            pLayers->nAddLayer("Upper floor", false);
        m_pDoc->pGetProjectData()->m_bUseLayers = c.bUseLayers;
        EXPECT_EQ(update(32982).m_bEnabled, c.bEnabled) << c.pszName;
    }
    m_pDoc->pGetProjectData()->m_bUseLayers = 1;
    ASSERT_EQ(pLayers->nGetCount(), 2);
    const UINT uAll = show().uGetFlag(26);
    vCommand(32982);
    EXPECT_EQ(show().uGetFlag(26), uAll != 0 ? 0u : 1u);
    EXPECT_EQ(update(32982).m_nCheck, uAll != 0 ? 0 : 1);
    EXPECT_TRUE(m_pDoc->IsModified());

    // "Show all bracing" only while bracing is shown.
    for (const UINT uBracing : {0u, 1u}) {
        show().vSetFlag(38, (short)uBracing);
        EXPECT_EQ(update(33032).m_bEnabled, uBracing != 0) << "bracing shown " << uBracing;
    }
    show().vSetFlag(39, 0);
    vCommand(33032);
    EXPECT_EQ(show().uGetFlag(39), 1u);
    EXPECT_EQ(update(33032).m_nCheck, 1);
}

TEST_F(ThreeDFrame, EndingTheCommandMakesSelectionActive)
{
    EXPECT_EQ(m_pFrame->pGetActive3DCommand(), nullptr);
    vCommand(32814);
    EXPECT_EQ(m_pFrame->pGetActive3DCommand(), nullptr) << "nothing to end";
    m_pFrame->vSetActive3DCommand(new CRCmdSel3D(32771));
    ASSERT_NE(m_pFrame->pGetActive3DCommand(), nullptr);
    EXPECT_EQ(m_pFrame->pGetActive3DCommand()->m_p3DView, m_pFrame->pGet3DView());
    vCommand(32814);
    auto* pSel = dynamic_cast<CRCmdSel3D*>(m_pFrame->pGetActive3DCommand());
    ASSERT_NE(pSel, nullptr);
    EXPECT_EQ(pSel->nCmdID, 32771u);
    EXPECT_EQ(pSel->nGetPromptId(), 62232u);
}

TEST_F(ThreeDFrame, MeasuringPicksTwoModelPointsAndEndsOnEscape)
{
    // A plate at height 100 across the middle of the picture, from the
    // project's 3D text file.
    CR3DView* pView = m_pFrame->pGet3DView();
    std::string strProgram = "Z:" + (m_pictures / "house.kap").string();
    for (char& c : strProgram)
        if (c == '/')
            c = '\\';
    std::filesystem::create_directories(m_pictures);
    m_pDoc->SetPathName(strProgram.c_str(), FALSE);
    std::ofstream(m_pictures / "house.kqe") << "$WALL\nPoly 1,2,-900,-900,100,900,-900,100,900,900,100,-900,900,100\n";
    pView->m_bReplay = true;
    // The renderer draws only a model with content.
    CR3DDrawingObject beam;
    vShowABeam(pView, beam);
    const CRRenderer& r = pView->m_renderer;
    m_pFrame->MDIActivate();
    ASSERT_EQ(CR3DView::pGetActive(), pView);

    vCommand(32785);
    auto* pMeasure = dynamic_cast<CRCmdDistance3D*>(m_pFrame->pGetActive3DCommand());
    ASSERT_NE(pMeasure, nullptr);
    EXPECT_EQ(update(32785).m_nCheck, 1);
    ASSERT_NE(dynamic_cast<CRInpSel3D*>(pView->pGet3DInput()), nullptr);
    pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);

    CRect rc;
    pView->GetClientRect(&rc);
    {
        CGPoint ptProbe;
        ASSERT_TRUE(pView->bGetCursorPoint(rc.CenterPoint().x, rc.CenterPoint().y, ptProbe))
            << rc.Width() << " x " << rc.Height();
    }
    const CPoint a(rc.CenterPoint().x - 40, rc.CenterPoint().y);
    const CPoint b(rc.CenterPoint().x + 40, rc.CenterPoint().y);
    auto vMouse = [&](UINT nMessage, CPoint pt) {
        SendMessage(pView->GetSafeHwnd(), nMessage, 0, MAKELPARAM(pt.x, pt.y));
        AfxPumpPendingMessages();
    };
    const double dAzimuth = r.dAzimuth;
    vMouse(WM_LBUTTONDOWN, a);
    EXPECT_EQ(pMeasure->nStep, 2) << "the press picked the first point";
    EXPECT_EQ(pView->m_nMode, int(CR3DView::nModeInput));
    vMouse(WM_MOUSEMOVE, b);
    EXPECT_EQ(r.dAzimuth, dAzimuth) << "dragging the pick does not turn the camera";
    vMouse(WM_LBUTTONUP, b);
    EXPECT_EQ(pMeasure->nStep, 1) << "ready for the next measurement";
    EXPECT_GT(pMeasure->ptSecond.x - pMeasure->ptFirst.x, 100.0);
    EXPECT_NEAR(pMeasure->ptSecond.y, pMeasure->ptFirst.y, 5.0);
    EXPECT_NEAR(pMeasure->ptFirst.z, 100.0, 2.0) << "the plate's height";
    EXPECT_NEAR(pMeasure->ptSecond.z, pMeasure->ptFirst.z, 2.0);
    const CString strText = pMeasure->strMeasurement();
    CString strExpected;
    strExpected.Format("Xd=%.2f Yd=", std::fabs(pMeasure->ptSecond.x - pMeasure->ptFirst.x));
    EXPECT_EQ(strText.Find(strExpected), 0) << (LPCTSTR)strText;
    EXPECT_NE(strText.Find(" L="), -1);

    // One point is no distance.
    vMouse(WM_LBUTTONDOWN, a);
    vMouse(WM_LBUTTONUP, a);
    EXPECT_TRUE(pMeasure->strMeasurement().IsEmpty());

    SendMessage(pView->GetSafeHwnd(), WM_CHAR, 27, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(pView->pGet3DInput(), nullptr);
    EXPECT_NE(dynamic_cast<CRCmdSel3D*>(m_pFrame->pGetActive3DCommand()), nullptr);
    EXPECT_EQ(update(32785).m_nCheck, 0);
    // The left button turns the camera again.
    vMouse(WM_LBUTTONDOWN, a);
    EXPECT_EQ(pView->m_nMode, int(CR3DView::nModeOrbit));
    vMouse(WM_LBUTTONUP, a);
    pView->m_bReplay = false;
    m_pDoc->pGetSelection()->RemoveAll();
    m_pDoc->pGet3DObjectAr()->RemoveAll();
}

TEST_F(ThreeDFrame, F3BringsTheOpenPlanWindowToTheFront)
{
    CMultiDocTemplate planTemplate(3071, RUNTIME_CLASS(CKapDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKapView));
    CFrameWnd* pPlan = planTemplate.CreateNewFrame(m_pDoc, nullptr);
    ASSERT_NE(pPlan, nullptr);
    planTemplate.InitialUpdateFrame(pPlan, m_pDoc, TRUE);
    m_pFrame->MDIActivate();
    ASSERT_EQ(m_pMain->MDIGetActive(), m_pFrame);
    int nViews = 0;
    for (POSITION pos = m_pDoc->GetFirstViewPosition(); pos != nullptr; m_pDoc->GetNextView(pos))
        ++nViews;
    vCommand(32952);
    EXPECT_EQ(m_pMain->MDIGetActive(), pPlan);
    int nAfter = 0;
    for (POSITION pos = m_pDoc->GetFirstViewPosition(); pos != nullptr; m_pDoc->GetNextView(pos))
        ++nAfter;
    EXPECT_EQ(nAfter, nViews);
    // From the plan the main frame brings the 3D window back.
    ::SendMessage(m_pMain->GetSafeHwnd(), WM_COMMAND, 32952, 0);
    EXPECT_EQ(m_pMain->MDIGetActive(), m_pFrame);
    pPlan->DestroyWindow();
}

} // namespace kv_threedframetest

namespace kv_threedframetest {

TEST_F(ThreeDFrame, RoofSettingsMarkTheProjectChangedOnOk)
{
    m_pFrame->MDIActivate();
    for (int nResult : {IDCANCEL, IDOK}) {
        m_pDoc->SetModifiedFlag(FALSE);
        CKvTestDriver::AnswerDialog(264, [nResult](CKvDialogScript& s) { nResult == IDOK ? s.Ok() : s.Cancel(); });
        ::SendMessage(m_pFrame->pGet3DView()->GetSafeHwnd(), WM_COMMAND, 32872, 0);
        EXPECT_EQ(m_pDoc->IsModified() != FALSE, nResult == IDOK);
    }
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

// Without a plan view the pick range is the range per cent of the height
// the active 3D window shows at the model's depth; before that window drew a
// frame the range stays as it was.
TEST_F(ThreeDFrame, WithoutAPlanViewThePickRangeFollowsTheHeightThe3DWindowShows)
{
    m_pFrame->MDIActivate();
    CR3DView* pView = m_pFrame->pGet3DView();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pGetActiveKapView(), nullptr);
    CRPickMode* pPick = m_pDoc->pGetPickMode();
    struct Case
    {
        const char* pszName;
        double dHalfHeight;  // of the orthographic picture; 0: no frame drawn
        int nRange;
    } aCases[] = {
        {"a picture 20010 high", 10005.0, 1000},
        {"a picture 999 high", 499.5, 49},
        {"no frame drawn yet", 0.0, 7},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRGLViewState& state = pView->m_viewState;
        state = CRGLViewState();
        if (c.dHalfHeight > 0.0)
        {
            for (int i = 0; i < 16; i += 5)
                state.m_adModelView[i] = 1.0;
            state.m_adProjection[0] = 1.0 / 15000.0;
            state.m_adProjection[5] = 1.0 / c.dHalfHeight;
            state.m_adProjection[10] = -1.0;
            state.m_adProjection[15] = 1.0;
            state.m_anViewport[2] = 800;
            state.m_anViewport[3] = 600;
            state.m_rect = RECT{0, 0, 800, 600};
        }
        pPick->vSetRange(7, 7);
        pPick->vComputeRange();
        int rx = 0, ry = 0;
        ASSERT_TRUE(pPick->bGetRange(rx, ry));
        EXPECT_EQ(rx, c.nRange);
        EXPECT_EQ(ry, c.nRange);
    }
}

// The developers' redraw timing measures the active 3D window too: its view
// first rebuilds what it caches (it takes the frame's layer again then),
// and the time goes to the first status-bar pane.
TEST_F(ThreeDFrame, RedrawTimingDrawsTheActive3DViewAfterRebuildingIt)
{
    m_pFrame->MDIActivate();
    CR3DView* pView = m_pFrame->pGet3DView();
    ASSERT_NE(pView, nullptr);
    m_pFrame->m_nCurLayer = 3;
    pView->m_renderer.m_pLayerContext = nullptr;
    m_pMain->m_wndStatusBar.SetPaneText(0, "");
    CKvTestDriver::AnswerDialog(244, [](CKvDialogScript& s) {
        s.SetText(1059, "2");
        s.Ok();
    });
    ::SendMessage(m_pMain->GetSafeHwnd(), WM_COMMAND, 32798, 0);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    EXPECT_EQ(pView->m_renderer.m_pLayerContext, reinterpret_cast<void*>(intptr_t(3)));
    EXPECT_FALSE(m_pMain->m_wndStatusBar.GetPaneText(0).IsEmpty());
}

} // namespace kv_threedframetest

namespace kv_threedframetest {

TEST_F(ThreeDFrame, DrawingOptionsTakeTheToleranceBack)
{
    m_pFrame->MDIActivate();
    CR3DView* pView = m_pFrame->pGet3DView();
    m_pDoc->pGetCommon()->vSetReal(29, 0.0);
    m_pDoc->SetModifiedFlag(FALSE);
    CKvTestDriver::AnswerDialog(345, [](CKvDialogScript& s) { s.Ok(); });
    ::SendMessage(pView->GetSafeHwnd(), WM_COMMAND, 32874, 0);
    EXPECT_FALSE(m_pDoc->IsModified()) << "nothing changed";
    CKvTestDriver::AnswerDialog(345, [](CKvDialogScript& s) {
        // The sheet opens on the page it was left on, so the 3D page is
        // chosen as its tab is clicked.
        auto* pSheet = DYNAMIC_DOWNCAST(CPropertySheet, s.GetDialog());
        ASSERT_NE(pSheet, nullptr);
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            if (dynamic_cast<CRShow3DPage*>(pSheet->GetPage(i)) != nullptr)
                pSheet->SetActivePage(i);
        ASSERT_NE(dynamic_cast<CRShow3DPage*>(pSheet->GetActivePage()), nullptr);
        s.SetText(1315, "2.5");
        s.Ok();
    });
    ::SendMessage(pView->GetSafeHwnd(), WM_COMMAND, 32875, 0);
    EXPECT_DOUBLE_EQ(dTolerance(), 2.5);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

// The cassette page is the sheet's last in 3D too: a box switched there
// changes what the project shows, as a change on the 3D page does.
TEST_F(ThreeDFrame, DrawingOptionsChangedOnTheCassettePageMarkTheProject)
{
    m_pFrame->MDIActivate();
    CR3DView* pView = m_pFrame->pGet3DView();
    m_pDoc->SetModifiedFlag(FALSE);
    CKvTestDriver::AnswerDialog(345, [](CKvDialogScript& s) {
        auto* pSheet = DYNAMIC_DOWNCAST(CPropertySheet, s.GetDialog());
        ASSERT_NE(pSheet, nullptr);
        pSheet->SetActivePage(pSheet->GetPageCount() - 1);
        ASSERT_EQ(pSheet->GetActivePage()->m_psp.nTemplateId, 3018u);
        s.Click(1976);
        s.Ok();
    });
    ::SendMessage(pView->GetSafeHwnd(), WM_COMMAND, 32874, 0);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

} // namespace kv_threedframetest

namespace kv_threedframetest {

TEST_F(ThreeDFrame, SelectAllAddsTheTrussesNotYetSelected)
{
    CRTruss a, b;
    m_pDoc->pGetTrussAr()->Add(&a);
    m_pDoc->pGetTrussAr()->Add(&b);
    m_pDoc->pGetSelection()->Add(&b);
    vCommand(32884);
    ASSERT_EQ(m_pDoc->pGetSelection()->GetSize(), 2);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetAt(0), &b);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetAt(1), &a);
    m_pDoc->pGetSelection()->RemoveAll();
    m_pDoc->pGetTrussAr()->RemoveAll();
}

} // namespace kv_threedframetest

namespace kv_threedframetest {

// The separate 3D window that holds the document's 3D view, none while the
// view sits in the main window.
C3DPopupFrame* pPopupOf(CKapDoc* pDoc)
{
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
        if (auto* pView = dynamic_cast<CR3DView*>(pDoc->GetNextView(pos)))
            return dynamic_cast<C3DPopupFrame*>(pView->GetParentFrame());
    return nullptr;
}

int n3DViewsOf(CKapDoc* pDoc)
{
    int n = 0;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
        n += dynamic_cast<CR3DView*>(pDoc->GetNextView(pos)) != nullptr ? 1 : 0;
    return n;
}

class SeparateWindow : public ThreeDFrame
{
protected:
    void SetUp() override
    {
        ThreeDFrame::SetUp();
        // Only windows on screen take the front when another one goes.
        m_pMain->ShowWindow(SW_SHOW);
        m_pPlan = m_planTemplate.CreateNewFrame(m_pDoc, nullptr);
        ASSERT_NE(m_pPlan, nullptr);
        m_planTemplate.InitialUpdateFrame(m_pPlan, m_pDoc, TRUE);
        m_pFrame->MDIActivate();
        m_strTitle = m_pFrame->GetTitle();
        vCommand(32974);
        // The 3D frame in the main window is gone with the command.
        m_pFrame = nullptr;
        m_pPopup = pPopupOf(m_pDoc);
        ASSERT_NE(m_pPopup, nullptr);
        m_hPopup = m_pPopup->GetSafeHwnd();
        m_hPlan = m_pPlan->GetSafeHwnd();
    }
    // A handle of a window that went is no proof that the window is gone:
    // the next window made may get the same handle (the separate window's
    // went when its view came back to the main window as a new frame). What
    // is left is asked of the document and the main window instead.
    void TearDown() override
    {
        if (m_pDoc != nullptr)
            if (C3DPopupFrame* pPopup = pPopupOf(m_pDoc))
                pPopup->DestroyWindow();
        for (CMDIChildWnd* pChild : m_pMain->GetChildFrames())
            if (pChild == m_pPlan)
                m_pPlan->DestroyWindow();
        ThreeDFrame::TearDown();
    }
    void vPopupCommand(UINT nId) { ::SendMessage(m_pPopup->GetSafeHwnd(), WM_COMMAND, nId, 0); }
    // A beam in this view and one in a second project's 3D view in the main
    // window; that view, or NULL.
    CR3DView* pShowBeamsHereAndInAnotherProject(CR3DView* pView, CR3DDrawingObject& beam,
                                                CR3DDrawingObject& otherBeam, CKapDoc*& pOther)
    {
        vShowABeam(pView, beam);
        pOther = new CKapDoc;
        pOther->bViewerFile = 1;
        vGiveFixedPicturesOnly(*pOther, strProgramPathOf(m_pictures), m_pictures);
        CR3DView* pOtherView = pGetKapApp()->pGetOrCreate3DView(pOther, m_pMain, true);
        if (pOtherView == nullptr)
            return nullptr;
        vShowABeamOf(pOther, pOtherView, otherBeam);
        // Both record their lists anew in the frames; dropping them waits for
        // a running frame, so it comes first.
        pView->vDropCachedLists();
        pOtherView->vDropCachedLists();
        return pOtherView;
    }
    void vTakeAwayTheBeams(CR3DView* pView, CKapDoc* pOther, CR3DView* pOtherView)
    {
        pOther->pGet3DObjectAr()->RemoveAll();
        m_pDoc->pGet3DObjectAr()->RemoveAll();
        pView->vDropCachedLists();
        pOtherView->vDropCachedLists();
    }
    CTestCmdUI popupUpdate(UINT nId)
    {
        CTestCmdUI state;
        state.m_nID = nId;
        m_pPopup->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state;
    }
    CMultiDocTemplate m_planTemplate{3071, RUNTIME_CLASS(CKapDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKapView)};
    CFrameWnd* m_pPlan = nullptr;
    C3DPopupFrame* m_pPopup = nullptr;
    HWND m_hPopup = nullptr;
    HWND m_hPlan = nullptr;
    CString m_strTitle;
};

TEST_F(SeparateWindow, TakesTheViewOutOfTheMainWindowWithToolbarAndNoMenuBar)
{
    EXPECT_EQ(n3DViewsOf(m_pDoc), 1);
    for (CMDIChildWnd* pChild : m_pMain->GetChildFrames())
        EXPECT_EQ(dynamic_cast<CRThreeDFrame*>(pChild), nullptr) << "no 3D window left in the main window";
    EXPECT_EQ(m_pPopup->GetParent(), nullptr);
    EXPECT_EQ(m_pPopup->GetMenuBarState(), DWORD(AFX_MBS_HIDDEN));
    CWnd* pMenuBar = m_pPopup->GetDlgItem(AFX_IDW_MENUBAR);
    EXPECT_TRUE(pMenuBar == nullptr || !pMenuBar->IsWindowVisible()) << "no menu bar on screen";
    EXPECT_EQ(m_pPopup->GetTitle(), m_strTitle);
    ASSERT_NE(m_pPopup->pGetToolBar(), nullptr);
    EXPECT_EQ(m_pPopup->pGetToolBar()->GetDlgCtrlID(), 340);
    EXPECT_GE(m_pPopup->pGetToolBar()->CommandToIndex(32974), 0);
    EXPECT_EQ(popupUpdate(32974).m_nCheck, 1);
    EXPECT_EQ(m_pMain->MDIGetActive(), m_pPlan) << "the plan window is in front in the main window";
}

TEST_F(SeparateWindow, ItsToolbarSwitchesWhatTheViewShows)
{
    CRShowMode& mode = *m_pPopup->pGetShowMode();
    mode.vSetFlag(6, 0);
    vPopupCommand(33307);
    EXPECT_EQ(mode.uGetFlag(6), 1u);
    EXPECT_EQ(mode.uGetFlag(37), 4u);
    EXPECT_EQ(popupUpdate(33307).m_nCheck, 1);
    vPopupCommand(33044);
    EXPECT_EQ(mode.uGetFlag(37), 1u);

    m_pDoc->pGetCommon()->vSetReal(29, -3);
    vPopupCommand(33041);
    EXPECT_DOUBLE_EQ(dTolerance(), 0.0);
    vPopupCommand(33042);
    EXPECT_DOUBLE_EQ(dTolerance(), -1.0);

    CRWall wall;
    m_pDoc->pGetWallAr()->Add(&wall);
    mode.vSetFlag(19, 1);
    mode.vSetFlag(22, 0);
    vPopupCommand(32962);
    EXPECT_EQ(mode.uGetFlag(22), 1u);
    EXPECT_EQ(mode.uGetFlag(19), 0u);
    EXPECT_EQ(popupUpdate(32962).m_nCheck, 1);
    EXPECT_GE(m_pPopup->pGetToolBar()->CommandToIndex(33038), 0);
    vPopupCommand(33038);
    EXPECT_EQ(mode.uGetFlag(30), 1u);
    EXPECT_EQ(mode.uGetFlag(22), 0u);
    EXPECT_EQ(popupUpdate(33038).m_nCheck, 1);
    EXPECT_TRUE(popupUpdate(33038).m_bEnabled);
    EXPECT_EQ(popupUpdate(32962).m_nCheck, 0);
    m_pDoc->pGetWallAr()->RemoveAll();

    vPopupCommand(32959);
    EXPECT_TRUE(m_pPopup->pGet3DView()->m_renderer.bIsOrthographic());
    EXPECT_EQ(popupUpdate(32959).m_nCheck, 1);
    vPopupCommand(32959);
    EXPECT_FALSE(m_pPopup->pGet3DView()->m_renderer.bIsOrthographic());
    EXPECT_TRUE(m_pDoc->IsModified());
    m_pDoc->SetModifiedFlag(FALSE);
}

TEST_F(SeparateWindow, TheSameCommandThereShowsTheViewInTheMainWindowAgain)
{
    vPopupCommand(32974);
    AfxPumpPendingMessages();
    EXPECT_EQ(pPopupOf(m_pDoc), nullptr);
    EXPECT_EQ(n3DViewsOf(m_pDoc), 1);
    CRThreeDFrame* pBack = nullptr;
    for (CMDIChildWnd* pChild : m_pMain->GetChildFrames())
        if (auto* p = dynamic_cast<CRThreeDFrame*>(pChild))
            pBack = p;
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(m_pMain->MDIGetActive(), pBack);
    m_pFrame = pBack;
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

// Passes every call to OpenGL, but the separate window's render thread
// stops at its first state change, list or named object until the test
// lets the frame go on: a frame that is being drawn for as long as the test
// needs.
class CHeldFrameSink : public CGLSink
{
public:
    void vEnable(GLenum nCap) override
    {
        vHoldOffTheInterfaceThread();
        CGLSink::vEnable(nCap);
    }
    void vCallList(unsigned int nList) override
    {
        vHoldOffTheInterfaceThread();
        CGLSink::vCallList(nList);
    }
    void vNewList(unsigned int nList, GLenum nMode) override
    {
        vHoldOffTheInterfaceThread();
        CGLSink::vNewList(nList, nMode);
    }
    void vBegin(GLenum nMode) override
    {
        if (std::this_thread::get_id() == m_interfaceThread && m_fnInInterfaceFrame) {
            const std::function<void()> fn = std::move(m_fnInInterfaceFrame);
            m_fnInInterfaceFrame = nullptr;
            fn();
        }
        vHoldOffTheInterfaceThread();
        CGLSink::vBegin(nMode);
    }
    // Run once in the middle of a frame the interface thread draws.
    std::function<void()> m_fnInInterfaceFrame;
    // When set, the render thread stops only where it holds true; once let
    // go, it runs m_fnOnResume there.
    std::function<bool()> m_fnHoldWhere;
    std::function<void()> m_fnOnResume;
    void vLoadName(unsigned int nName) override
    {
        vHoldOffTheInterfaceThread();
        CGLSink::vLoadName(nName);
    }
    bool bWaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_bHeld; });
    }
    // The document the frame draws, as it asked for it where it was held.
    CKapDoc* pDocOfTheFrame()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pDocOfTheFrame;
    }
    void vRelease()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bReleased = true;
        m_changed.notify_all();
    }

private:
    void vHoldOffTheInterfaceThread()
    {
        if (std::this_thread::get_id() == m_interfaceThread)
            return;
        if (m_fnHoldWhere && !m_bResumed && !m_fnHoldWhere())
            return;
        CKapDoc* pDoc = pGetActiveDoc();
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_bHeld)
            m_pDocOfTheFrame = pDoc;
        m_bHeld = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_bReleased; });
        if (!m_bResumed && m_fnOnResume)
            m_fnOnResume();
        m_bResumed = true;
    }
    const std::thread::id m_interfaceThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bHeld = false;
    bool m_bReleased = false;
    bool m_bResumed = false;
    CKapDoc* m_pDocOfTheFrame = nullptr;
};

// The separate window's frame draws its document on a thread of its own:
// the interface thread meanwhile asks for its own active document, forces
// one of its own and gets it back unforced, as though no frame were drawn.
TEST_F(SeparateWindow, ItsFrameForcesItsDocumentOnItsOwnThreadOnly)
{
    CR3DView* pView = m_pPopup->pGet3DView();
    ASSERT_NE(pView, nullptr);
    ASSERT_FALSE(bIsDocForced());
    CR3DDrawingObject beam;
    vShowABeam(pView, beam);
    CKapDoc other;
    {
        CHeldFrameSink sink;
        CGLSinkScope scope(&sink);
        pView->vDropCachedLists();
        pView->OnDraw(nullptr);
        ASSERT_TRUE(sink.bWaitUntilHeld()) << "the frame did not begin";
        EXPECT_EQ(sink.pDocOfTheFrame(), m_pDoc) << "the frame draws its own document";
        EXPECT_FALSE(bIsDocForced()) << "the frame forced its document on the interface thread";
        {
            CForcedDocScope forced(&other);
            EXPECT_EQ(pGetActiveDoc(), &other) << "the interface thread's own forcing was lost";
            sink.vRelease();
            CGOpenGLView::vJoinRenderThread();
            EXPECT_EQ(pGetActiveDoc(), &other) << "the frame's end took the interface thread's forcing away";
        }
    }
    EXPECT_FALSE(bIsDocForced()) << "a document stays forced after the frame";
    m_pDoc->pGet3DObjectAr()->RemoveAll();
    pView->vDropCachedLists();
}

// A frame of the separate window that ends while the interface thread draws
// another project's 3D view in the main window leaves that frame its view:
// the faces drawn after it still give the view their snap edges.
TEST_F(SeparateWindow, ItsFrameEndingDuringAFrameOfAnotherViewLeavesThatFrameItsView)
{
    CR3DView* pView = m_pPopup->pGet3DView();
    ASSERT_NE(pView, nullptr);
    CR3DDrawingObject beam, otherBeam;
    CKapDoc* pOther = nullptr;
    CR3DView* pOtherView = pShowBeamsHereAndInAnotherProject(pView, beam, otherBeam, pOther);
    ASSERT_NE(pOtherView, nullptr);
    CR3DView* pSeenInTheOtherFrame = nullptr;
    {
        CHeldFrameSink sink;
        CGLSinkScope scope(&sink);
        pView->OnDraw(nullptr);
        ASSERT_TRUE(sink.bWaitUntilHeld()) << "the frame did not begin";
        sink.m_fnInInterfaceFrame = [&] {
            sink.vRelease();
            CGOpenGLView::vJoinRenderThread();
            pSeenInTheOtherFrame = pCurrent3DView();
        };
        pOtherView->OnDraw(nullptr);
        EXPECT_FALSE(sink.m_fnInInterfaceFrame) << "the other view's frame drew nothing";
        sink.vRelease();
        CGOpenGLView::vJoinRenderThread();
    }
    EXPECT_EQ(pSeenInTheOtherFrame, pOtherView) << "the separate window's frame took the other frame's view away";
    EXPECT_EQ(pCurrent3DView(), nullptr) << "a view stays current after the frames";
    vTakeAwayTheBeams(pView, pOther, pOtherView);
}

// A frame of the separate window held in the middle of a lifted end face
// lifts nothing the interface thread draws meanwhile, and the main window's
// 3D frame of another project, drawn and ended meanwhile, leaves the held
// frame's face lifted.
TEST_F(SeparateWindow, ItsFrameAndAFrameOfAnotherViewLiftTheirOwnEndFacesOnly)
{
    CR3DView* pView = m_pPopup->pGet3DView();
    ASSERT_NE(pView, nullptr);
    CR3DDrawingObject beam, otherBeam;
    CKapDoc* pOther = nullptr;
    CR3DView* pOtherView = pShowBeamsHereAndInAnotherProject(pView, beam, otherBeam, pOther);
    ASSERT_NE(pOtherView, nullptr);
    double dLiftHeld = 0.0;
    double dLiftResumed = 0.0;
    bool bOtherFrameLifted = false;
    {
        CHeldFrameSink sink;
        sink.m_fnHoldWhere = [&] { return (dLiftHeld = dGetEndFaceLift()) != 0.0; };
        sink.m_fnOnResume = [&] { dLiftResumed = dGetEndFaceLift(); };
        CGLSinkScope scope(&sink);
        pView->OnDraw(nullptr);
        ASSERT_TRUE(sink.bWaitUntilHeld()) << "the frame drew no lifted face";
        EXPECT_EQ(dGetEndFaceLift(), 0.0) << "the interface thread sees the render thread's lift";
        sink.m_fnInInterfaceFrame = [&] { bOtherFrameLifted = true; };
        pOtherView->OnDraw(nullptr);
        EXPECT_TRUE(bOtherFrameLifted) << "the other view's frame drew nothing";
        EXPECT_EQ(dGetEndFaceLift(), 0.0) << "the other view's frame left a lift";
        sink.vRelease();
        CGOpenGLView::vJoinRenderThread();
    }
    EXPECT_NE(dLiftHeld, 0.0);
    EXPECT_EQ(dLiftResumed, dLiftHeld) << "the other view's frame reset the held frame's lift";
    vTakeAwayTheBeams(pView, pOther, pOtherView);
}

// What the interface thread does with the view's context while the
// separate window's frame is drawn: a click waits for the frame and then
// selects; a hover tick does not wait, and its next tick shows the outline.
TEST_F(SeparateWindow, AClickDuringAFrameSelectsAfterItAndAHoverTickThenIsTriedAgain)
{
    CR3DView* pView = m_pPopup->pGet3DView();
    ASSERT_NE(pView, nullptr);
    const int nSelectionMode = pGetKapApp()->m_n3DSelectionMode;
    pGetKapApp()->m_n3DSelectionMode = 0;
    CR3DDrawingObject beam;
    beam.m_nTransparency = 0;
    vShowABeam(pView, beam);
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    const CPoint pt = rcClient.CenterPoint();
    ASSERT_EQ(pView->pPickObject(pt.x, pt.y), &beam) << "the beam lies under the click";

    // The frame ends a moment after the click arrived.
    {
        CHeldFrameSink sink;
        CGLSinkScope scope(&sink);
        pView->vDropCachedLists();
        pView->OnDraw(nullptr);
        ASSERT_TRUE(sink.bWaitUntilHeld()) << "the frame did not begin";
        ASSERT_TRUE(CGOpenGLView::bFrameRunning());
        std::thread frameEnds([&sink] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            sink.vRelease();
        });
        ::SendMessage(pView->GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
        ::SendMessage(pView->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        frameEnds.join();
        CGOpenGLView::vJoinRenderThread();
    }
    ASSERT_EQ(m_pDoc->pGetSelection()->GetSize(), 1) << "the click during the frame selected nothing";
    EXPECT_EQ(m_pDoc->pGetSelection()->GetAt(0), &beam);
    m_pDoc->pGetSelection()->RemoveAll();

    // A hover tick during a frame leaves the outline for the next tick.
    {
        CHeldFrameSink sink;
        CGLSinkScope scope(&sink);
        pView->vDropCachedLists();
        pView->OnDraw(nullptr);
        ASSERT_TRUE(sink.bWaitUntilHeld()) << "the frame did not begin";
        pView->m_bHoverShown = false;
        pView->vStartTimer(CR3DView::nTimerHover, 60000);
        ::SendMessage(pView->GetSafeHwnd(), WM_TIMER, CR3DView::nTimerHover, 0);
        EXPECT_FALSE(pView->m_bHoverShown) << "the tick during the frame took the context";
        EXPECT_EQ(pView->m_nTimer, UINT(CR3DView::nTimerHover)) << "the timer was stopped instead of tried again";
        sink.vRelease();
        CGOpenGLView::vJoinRenderThread();
    }
    EXPECT_FALSE(CGOpenGLView::bFrameRunning());
    ::SendMessage(pView->GetSafeHwnd(), WM_TIMER, CR3DView::nTimerHover, 0);
    EXPECT_TRUE(pView->m_bHoverShown) << "the next tick after the frame shows the outline";
    EXPECT_EQ(pView->m_nTimer, 0u);

    m_pDoc->pGet3DObjectAr()->RemoveAll();
    pGetKapApp()->m_n3DSelectionMode = nSelectionMode;
    pView->vDropCachedLists();
}

TEST_F(SeparateWindow, ClosingThePlanWindowClosesItToo)
{
    m_pDoc->SetModifiedFlag(FALSE);
    ::SendMessage(m_hPlan, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(m_hPopup));
    EXPECT_FALSE(::IsWindow(m_hPlan));
    // The document went with its last window.
    m_pDoc = nullptr;
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

} // namespace kv_threedframetest

namespace kv_templatemenusharetest {

// The owner's handles stand in as plain values: only who holds them counts.
TEST(TemplateMenuShare, TheSharerHoldsTheOwnersMenuOnlyWhileTheShareLasts)
{
    CMultiDocTemplate owner(339, nullptr, nullptr, nullptr);
    CMultiDocTemplate sharer(3071, nullptr, nullptr, nullptr);
    owner.m_hMenuShared = reinterpret_cast<HMENU>(0x339);
    owner.m_hAccelTable = reinterpret_cast<HACCEL>(0x340);
    {
        CRTemplateMenuShare share(&owner, &sharer);
        EXPECT_EQ(sharer.m_hMenuShared, owner.m_hMenuShared);
        EXPECT_EQ(sharer.m_hAccelTable, owner.m_hAccelTable);
    }
    EXPECT_EQ(sharer.m_hMenuShared, nullptr);
    EXPECT_EQ(sharer.m_hAccelTable, nullptr);
    EXPECT_EQ(owner.m_hMenuShared, reinterpret_cast<HMENU>(0x339)) << "the owner keeps its own";
    owner.m_hMenuShared = nullptr;
    owner.m_hAccelTable = nullptr;
}

} // namespace kv_templatemenusharetest
