// The 3D view in a child window: picking and click selection, the scene
// file replay, and navigation by mouse, keys and the band.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "commands/RCmdSel.h"
#include "core/R3DDrawingObject.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/brelutils/ui/DevilImage.h"
#include "platform/win32/WinPath.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"
#include "platform/gl/GL.h"
#include "view3d/R3DView.h"
#include "view3d/RSetResolutionDlg.h"

#include "view3d/tests/ViewFrameSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

namespace kv_r3dviewtest {

namespace fs = std::filesystem;

// Opens a main frame, a document and a 3D view for each test and puts one beam into the document.
// The tests then drive the view through window messages, with the Shift and Control state and the
// dialog answers coming from CKvTestDriver, and read the result from the view's public members,
// the selection or the drawn pixels. Whatever a test adds to the document from its own stack it
// has to take out again before it returns.
class View3D : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CR3DView* m_pView = nullptr;
    // Owned by the fixture. The document's object array and the selection hold the bare pointer,
    // so both are emptied in TearDown before the beam is deleted.
    CR3DDrawingObject* m_pBeam = nullptr;

    void SetUp() override
    {
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // The selection mode lives in the application object, which outlasts a single test, so its
        // value is kept here and put back in TearDown.
        m_nSelectionMode = pGetKapApp()->m_n3DSelectionMode;
        pGetKapApp()->m_n3DSelectionMode = 0;
        m_pView = DYNAMIC_DOWNCAST(CR3DView, pOpenViewFrame(RUNTIME_CLASS(CR3DView), m_pMain, m_pDoc));
        ASSERT_NE(m_pView, nullptr);
        // A beam along x, seen from above, filling the middle of the picture.
        m_pBeam = new CR3DDrawingObject;
        // The beam is 2000 long and 400 wide and high, centred on the origin. The middle of the
        // picture therefore lies on it, while the picture's corners show the background.
        m_pBeam->m_StartPnt = CGPoint(-1000, 0, 0);
        m_pBeam->m_EndPnt = CGPoint(1000, 0, 0);
        m_pBeam->m_dWidth = 400;
        m_pBeam->m_dHeight = 400;
        m_pBeam->m_nTransparency = 0;
        m_pDoc->pGet3DObjectAr()->Add(m_pBeam);
        m_pView->m_pShowMode->vSetFlag(62, 1);
        CRRenderer& r = m_pView->m_renderer;
        r.dTilt = 0.0;
        // Two opposite corners span a box of 2000 x 2000 x 400 about the origin. They have to be
        // in the extent before vComputeExtents, and because the box is symmetric the camera target
        // starts at 0, which the navigation tests count from.
        r.m_extent.vConsider(CGPoint(-1000, -1000, -200));
        r.m_extent.vConsider(CGPoint(1000, 1000, 200));
        r.vComputeExtents(nullptr);
    }
    void TearDown() override
    {
        // The order matters: the pointers to the beam go before the beam, and the driver stays
        // installed until the messages left over from closing the window have been handled.
        m_pDoc->pGetSelection()->RemoveAll();
        m_pDoc->pGet3DObjectAr()->RemoveAll();
        delete m_pBeam;
        // In MFC a window that is still the application's m_pMainWnd posts a quit message when it
        // is destroyed. Clearing the pointer first keeps that message out of the queue the next
        // test pumps.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        CKvTestDriver::ClearKeys();
        CKvTestDriver::Uninstall();
        pGetKapApp()->m_n3DSelectionMode = m_nSelectionMode;
    }
    int m_nSelectionMode = 0;
    // The centre of the client area, which with the symmetric extent of SetUp is where the beam's
    // middle is drawn.
    CPoint ptCentre() const
    {
        CRect rc;
        m_pView->GetClientRect(&rc);
        return rc.CenterPoint();
    }
    void vSend(UINT nMessage, CPoint pt, WPARAM w = 0)
    {
        // SendMessage returns after the handler has run, so a test can check the view's state on
        // its next line. The key flags in w are 0 unless a test passes them; Shift and Control are
        // set through CKvTestDriver::SetKeyDown instead.
        SendMessage(m_pView->GetSafeHwnd(), nMessage, w, MAKELPARAM(pt.x, pt.y));
    }
    void vKey(UINT nKey) { SendMessage(m_pView->GetSafeHwnd(), WM_KEYDOWN, nKey, 0); }
    // A folder of its own for the project "house.kap"; its program path.
    fs::path dirForProject(const char* pszPrefix, std::string& strProgram)
    {
        // The random number keeps test runs that go on at the same time out of each other's
        // folders. The caller removes the folder.
        const fs::path dir = fs::temp_directory_path() / (pszPrefix + std::to_string(std::random_device()()));
        fs::create_directories(dir);
        // Turns the host path into the drive and backslash form: /tmp/kvsnap-7/house.kap becomes
        // Z:\tmp\kvsnap-7\house.kap. The document gets this form, while the returned path stays in
        // the host's form for the file streams.
        strProgram = "Z:" + (dir / "house.kap").string();
        for (char& c : strProgram)
            if (c == '/')
                c = '\\';
        // In MFC, FALSE keeps the path out of the recent file list.
        m_pDoc->SetPathName(strProgram.c_str(), FALSE);
        return dir;
    }
    // The same with a scene file of one floor square at height 100.
    fs::path dirWithFloorScene(const char* pszPrefix)
    {
        std::string strProgram;
        const fs::path dir = dirForProject(pszPrefix, strProgram);
        // After the two leading numbers the line holds x, y, z for each corner, here four corners
        // at +-900 with z = 100. The stream is a temporary, so the file is closed at the end of
        // this statement and complete when the view reads it.
        std::ofstream(dir / "house.kqe") << "$WALL\nPoly 1,2,-900,-900,100,900,-900,100,900,900,100,-900,900,100\n";
        return dir;
    }
};

TEST_F(View3D, AClickSelectsTheObjectUnderTheCursorAndASecondClickDeselectsIt)
{
    const CPoint pt = ptCentre();
    EXPECT_EQ(m_pView->pPickObject(pt.x, pt.y), m_pBeam);
    // Near the corner there is only background, and the pick answers with null.
    EXPECT_EQ(m_pView->pPickObject(3, 3), nullptr);
    vSend(WM_LBUTTONDOWN, pt);
    vSend(WM_LBUTTONUP, pt);
    ASSERT_EQ(m_pDoc->pGetSelection()->GetSize(), 1);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetAt(0), m_pBeam);
    vSend(WM_LBUTTONDOWN, pt);
    vSend(WM_LBUTTONUP, pt);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    // A move between the button going down and up is a drag.
    vSend(WM_LBUTTONDOWN, pt);
    // The selection is empty at this point, so if the release still counted as a click it would
    // show as one selected object.
    vSend(WM_MOUSEMOVE, CPoint(pt.x + 8, pt.y));
    vSend(WM_LBUTTONUP, CPoint(pt.x + 8, pt.y));
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    // The truss selection mode picks members only.
    pGetKapApp()->m_n3DSelectionMode = 2;
    // The beam is no truss member, so the same click that selected it above must now leave the
    // selection empty.
    vSend(WM_LBUTTONDOWN, pt);
    vSend(WM_LBUTTONUP, pt);
    pGetKapApp()->m_n3DSelectionMode = 0;
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
}

TEST_F(View3D, OrbitTurnsByWholeQuartersAndIgnoresJumps)
{
    CRRenderer& r = m_pView->m_renderer;
    vSend(WM_LBUTTONDOWN, CPoint(100, 100));
    EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeOrbit);
    // The turn counts in whole steps of four pixels, one degree each. Three pixels give nothing;
    // the next position, 7 right and 4 down from the press, gives one degree of azimuth and one of
    // tilt.
    vSend(WM_MOUSEMOVE, CPoint(103, 100));
    EXPECT_EQ(r.dAzimuth, 0.0);
    vSend(WM_MOUSEMOVE, CPoint(107, 104));
    EXPECT_EQ(r.dAzimuth, 1.0);
    EXPECT_EQ(r.dTilt, 1.0);
    // From y = 104 to 420 is a jump of 316 pixels in a single move. It is dropped whole, so the
    // tilt keeps its 1 degree.
    vSend(WM_MOUSEMOVE, CPoint(107, 420));
    EXPECT_EQ(r.dTilt, 1.0);
    vSend(WM_LBUTTONUP, CPoint(107, 104));
    EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeIdle);

    // Shift and Control together start no navigation at all. Letting go of Control alone, further
    // down, leaves Shift held, and that makes the left button a dolly.
    CKvTestDriver::SetKeyDown(VK_SHIFT, true);
    CKvTestDriver::SetKeyDown(VK_CONTROL, true);
    vSend(WM_LBUTTONDOWN, CPoint(100, 100));
    EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeIdle);
    vSend(WM_LBUTTONUP, CPoint(100, 100));
    CKvTestDriver::SetKeyDown(VK_CONTROL, false);
    vSend(WM_LBUTTONDOWN, CPoint(100, 100));
    EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeDolly);
    // Ten pixels down take the target's z from 0 to -300. The four pixels to the right still turn
    // the view, from the 1 degree the orbit left to 2. Shift stays down to the end of the test and
    // is released in TearDown.
    vSend(WM_MOUSEMOVE, CPoint(104, 110));
    EXPECT_EQ(r.m_adTarget[2], -300.0);
    EXPECT_EQ(r.dAzimuth, 2.0);
    vSend(WM_LBUTTONUP, CPoint(104, 110));
}

TEST_F(View3D, KeysMoveTheCameraInABurstAndZoomPreviousGoesBack)
{
    CRRenderer& r = m_pView->m_renderer;
    // One arrow key moves the target by 500 and puts the view into the burst mode, which lasts
    // until its timer fires.
    vKey(VK_LEFT);
    EXPECT_EQ(r.m_adTarget[0], 500.0);
    EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeKeys);
    EXPECT_EQ(m_pView->m_nTimer, (UINT)CR3DView::nTimerBurst);
    // The timer message is sent by hand, so the test neither waits for the real timer nor depends
    // on its timing.
    SendMessage(m_pView->GetSafeHwnd(), WM_TIMER, CR3DView::nTimerBurst, 0);
    EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeIdle);
    // With Shift the arrow tilts by 5 degrees instead of moving the target. With Control held as
    // well, the Down key below changes neither the tilt nor the look pitch.
    CKvTestDriver::SetKeyDown(VK_SHIFT, true);
    vKey(VK_UP);
    EXPECT_EQ(r.dTilt, 5.0);
    CKvTestDriver::SetKeyDown(VK_CONTROL, true);
    vKey(VK_DOWN);
    EXPECT_EQ(r.dTilt, 5.0);
    EXPECT_EQ(r.dLookPitch, 0.0);
    CKvTestDriver::ClearKeys();
    vKey(VK_ADD);
    EXPECT_EQ(r.m_adTarget[2], 500.0);

    // Zoom previous twice comes back to the camera before the first.
    r.m_adTarget[0] = 1.0;
    m_pView->vSaveCamera();
    r.m_adTarget[0] = 2.0;
    // The call exchanges the current camera with the saved one. With 1 saved and 2 current it
    // shows 1 and keeps 2, which is why the second call comes back to 2.
    m_pView->vZoomPrevious();
    EXPECT_EQ(r.m_adTarget[0], 1.0);
    m_pView->vZoomPrevious();
    EXPECT_EQ(r.m_adTarget[0], 2.0);
    vKey(VK_HOME);
    EXPECT_EQ(r.m_adTarget[0], 0.0);
}

TEST_F(View3D, TheEndOfAKeyBurstLeavesADragBegunMeanwhileGoing)
{
    // A drag with the right button (band) or with Shift (pan) begun within
    // the burst's half second: the burst's timer must neither freeze it nor
    // leave the view in the burst when it ends.
    struct Case
    {
        const char* pszName;
        bool bShift;
        int nDragMode;
    } cases[] = {{"band", false, CR3DView::nModeBand}, {"pan", true, CR3DView::nModePan}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The key press sets the burst mode, and the button press that follows replaces it with
        // the drag's own mode while the burst's timer is still due.
        vKey(VK_LEFT);
        ASSERT_EQ(m_pView->m_nMode, CR3DView::nModeKeys);
        CKvTestDriver::SetKeyDown(VK_SHIFT, c.bShift);
        vSend(WM_RBUTTONDOWN, CPoint(100, 100));
        EXPECT_EQ(m_pView->m_nMode, c.nDragMode);
        // The burst ends during the drag. The drag has to go on, and its release must then lead to
        // the idle mode and not back to the burst that was current at the press, because no
        // further timer message would end that burst.
        SendMessage(m_pView->GetSafeHwnd(), WM_TIMER, CR3DView::nTimerBurst, 0);
        EXPECT_EQ(m_pView->m_nMode, c.nDragMode) << "the timer ended the drag";
        vSend(WM_MOUSEMOVE, CPoint(102, 101));
        vSend(WM_RBUTTONUP, CPoint(102, 101));
        EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeIdle) << "left in the burst";
        EXPECT_NE(GetCapture(), m_pView->GetSafeHwnd()) << "the mouse is kept";
        CKvTestDriver::ClearKeys();

        // A drag ended before the timer returns to the burst; the timer then
        // gives the mouse back.
        vKey(VK_LEFT);
        CKvTestDriver::SetKeyDown(VK_SHIFT, c.bShift);
        vSend(WM_RBUTTONDOWN, CPoint(100, 100));
        vSend(WM_MOUSEMOVE, CPoint(102, 101));
        vSend(WM_RBUTTONUP, CPoint(102, 101));
        EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeKeys);
        // Here the release came first, so the view is back in the burst and it falls to the timer
        // to set the idle mode and release the capture.
        SendMessage(m_pView->GetSafeHwnd(), WM_TIMER, CR3DView::nTimerBurst, 0);
        EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeIdle);
        EXPECT_NE(GetCapture(), m_pView->GetSafeHwnd()) << "the mouse is kept after the burst";
        CKvTestDriver::ClearKeys();
    }
}

TEST_F(View3D, ACtrlBandZoomsThePictureWithoutMovingTheCamera)
{
    CRRenderer& r = m_pView->m_renderer;
    CKvTestDriver::SetKeyDown(VK_CONTROL, true);
    vSend(WM_RBUTTONDOWN, CPoint(50, 50));
    // The kind of drag is settled when the button goes down, so the key can be let go before the
    // first move.
    CKvTestDriver::ClearKeys();
    EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeBand);
    vSend(WM_MOUSEMOVE, CPoint(150, 120));
    vSend(WM_RBUTTONUP, CPoint(150, 120));
    EXPECT_EQ(m_pView->m_nZoomed, 1);
    // The zoom is a scale and offset applied to the picture. The camera target staying at 0 is
    // what tells it apart from moving closer to the model.
    EXPECT_GT(m_pView->m_zoom.m_dScale, 1.0);
    EXPECT_EQ(r.m_adTarget[2], 0.0);
    EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeIdle);
    // Minus only undoes the zoom.
    vKey(VK_SUBTRACT);
    EXPECT_EQ(m_pView->m_nZoomed, 0);
    EXPECT_EQ(r.m_adTarget[2], 0.0);
    // A band of 4 pixels zooms nothing.
    CKvTestDriver::SetKeyDown(VK_CONTROL, true);
    vSend(WM_RBUTTONDOWN, CPoint(50, 50));
    vSend(WM_RBUTTONUP, CPoint(54, 53));
    EXPECT_EQ(m_pView->m_nZoomed, 0);
}

TEST_F(View3D, ACtrlBandGrowsInWholePixelsToTheWindowsAspectAboutItsCentre)
{
    // A 300 x 200 picture (aspect 1.5); the band 100 x 71 grows to the
    // width of int(71 * 1.5) = 106, its left edge moving by (100 - 106) / 2.
    m_pView->MoveWindow(0, 0, 300, 200);
    CRect rc;
    m_pView->GetClientRect(&rc);
    // The expected rectangles hold for exactly this size, so the test stops if the client area
    // comes out different from the window size asked for.
    ASSERT_EQ(rc.Width(), 300);
    ASSERT_EQ(rc.Height(), 200);
    struct Case
    {
        // The third case is 200 x 40 and grows to the height int(200 / 1.5) = 133. Its top moves
        // by (40 - 133) / 2 = -46 in whole numbers, from 60 to 14, and its bottom is 14 + 133 =
        // 147.
        const char* pszName;
        CPoint ptStart, ptEnd;
        CRect rcGrown;
    } cases[] = {
        {"taller than the picture: grows in width", {50, 50}, {150, 121}, {47, 50, 153, 121}},
        {"drawn upwards to the left", {150, 121}, {50, 50}, {47, 50, 153, 121}},
        {"wider than the picture: grows in height", {40, 60}, {240, 100}, {40, 14, 240, 147}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::SetKeyDown(VK_CONTROL, true);
        vSend(WM_RBUTTONDOWN, c.ptStart);
        CKvTestDriver::ClearKeys();
        vSend(WM_MOUSEMOVE, c.ptEnd);
        vSend(WM_RBUTTONUP, c.ptEnd);
        ASSERT_EQ(m_pView->m_nZoomed, 1);
        const CRect& g = c.rcGrown;
        // The offsets are shares of the picture, not pixels: a left edge at 47 gives 47 / 300 and
        // a top at 50 gives 50 / 200 = 0.25.
        EXPECT_DOUBLE_EQ(m_pView->m_zoom.m_dOffsetX, g.left / 300.0);
        EXPECT_DOUBLE_EQ(m_pView->m_zoom.m_dOffsetY, g.top / 200.0);
        // Rounding to whole pixels makes the two ratios differ slightly, and the scale is their
        // mean. For the grown band of 106 x 71 they are 300 / 106 = 2.830 and 200 / 71 = 2.817, so
        // the scale is about 2.824.
        EXPECT_DOUBLE_EQ(m_pView->m_zoom.m_dScale, (200.0 / g.Height() + 300.0 / g.Width()) * 0.5);
        // Takes the zoom away again, so that each case starts from the whole picture.
        vKey(VK_SUBTRACT);
        ASSERT_EQ(m_pView->m_nZoomed, 0);
    }
}

TEST_F(View3D, TheBandDrawnToTheLastMoveDecidesBetweenAZoomAndTheContextMenu)
{
    struct Case
    {
        // With the press at (50, 50), the first band measures 2 x 2 after its move, and the
        // distant release does not enlarge it. In the last case the pointer jumps 350 pixels to
        // the right, the move is dropped and no band was drawn, so that release opens the menu
        // too.
        const char* pszName;
        CPoint ptMove, ptRelease;
        bool bZoomed;
    } cases[] = {
        {"a small band let go elsewhere without a move there", {52, 52}, {150, 120}, false},
        {"a drawn band let go where it was drawn", {150, 120}, {150, 120}, true},
        {"a jump of more than 300 pixels never drew the band", {400, 60}, {400, 60}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKvMenuDriver::Reset();
        int nMenus = 0;
        // Stands in for the user: it counts the menus and returns 0, which means that no command
        // was chosen.
        CKvMenuDriver::AnswerPopupMenu([&nMenus](CMenu*) -> UINT {
            ++nMenus;
            return 0;
        });
        CKvTestDriver::SetKeyDown(VK_CONTROL, true);
        vSend(WM_RBUTTONDOWN, CPoint(50, 50));
        CKvTestDriver::ClearKeys();
        vSend(WM_MOUSEMOVE, c.ptMove);
        vSend(WM_RBUTTONUP, c.ptRelease);
        EXPECT_EQ(m_pView->m_nZoomed, c.bZoomed ? 1 : 0);
        EXPECT_EQ(nMenus, c.bZoomed ? 0 : 1) << "the context menu";
        EXPECT_EQ(m_pView->m_nMode, CR3DView::nModeIdle);
        if (c.bZoomed)
            vKey(VK_SUBTRACT);
        CKvMenuDriver::Reset();
    }
}

TEST_F(View3D, AnOrthographicPanMovesTheModelWithThePointerInEveryStandardView)
{
    // Where a model point is drawn in the last frame.
    const auto ptSeen = [this](const CGPoint& p) {
        const CRGLViewState& v = m_pView->m_viewState;
        double x = 0, y = 0, z = 0;
        // gluProject counts y upwards from the bottom of the viewport, while window points count
        // downwards from the top, so y is taken from the rectangle's bottom edge.
        gluProject(p.x, p.y, p.z, v.m_adModelView, v.m_adProjection, v.m_anViewport, &x, &y, &z);
        return CGPoint(x + v.m_rect.left, v.m_rect.bottom - y, 0.0);
    };
    const auto vFrame = [this] {
        // The transforms in m_viewState belong to the last drawn frame. Without a redraw after the
        // camera changes, ptSeen would still use the old ones.
        m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        AfxPumpPendingMessages();
    };
    for (UINT nDirection : {32957u, 32959u, 32958u, 32960u, 32972u})
    {
        SCOPED_TRACE(nDirection);
        m_pView->vSetOrthoDirection(nDirection);
        vFrame();
        // The same model point is projected before and after the pan. In an orthographic view the
        // shift on the screen does not depend on the depth, so one point stands for the whole
        // model.
        const CGPoint ptBefore = ptSeen(CGPoint(500, 0, 0));
        const CPoint ptFrom = ptCentre();
        CKvTestDriver::SetKeyDown(VK_SHIFT, true);
        vSend(WM_RBUTTONDOWN, ptFrom);
        ASSERT_EQ(m_pView->m_nMode, CR3DView::nModePan);
        vSend(WM_MOUSEMOVE, CPoint(ptFrom.x + 30, ptFrom.y + 20));
        vSend(WM_RBUTTONUP, CPoint(ptFrom.x + 30, ptFrom.y + 20));
        CKvTestDriver::ClearKeys();
        vFrame();
        const CGPoint ptAfter = ptSeen(CGPoint(500, 0, 0));
        // The pointer went 30 right and 20 down, and the point has to follow in both directions; a
        // wrong sign in one of the views would show up as a difference of 60 or 40 pixels.
        EXPECT_NEAR(ptAfter.x - ptBefore.x, 30.0, 1.5);
        EXPECT_NEAR(ptAfter.y - ptBefore.y, 20.0, 1.5);
    }
}

TEST_F(View3D, StandardViewsCarryTheirCheckMark)
{
    m_pView->vSetOrthoDirection(32959);
    EXPECT_EQ(m_pView->nGetDirectionCommand(), 32959);
    // The first toggle leaves the elevation for the perspective camera, the second returns to it.
    // The direction chosen before has to survive both.
    m_pView->vToggleElevation();
    EXPECT_FALSE(m_pView->m_renderer.bIsOrthographic());
    m_pView->vToggleElevation();
    EXPECT_TRUE(m_pView->m_renderer.bIsOrthographic());
    EXPECT_EQ(m_pView->nGetDirectionCommand(), 32959);
}

TEST_F(View3D, TheSceneFileIsReplayedInsteadOfTheModel)
{
    std::string strProgram;
    const fs::path dir = dirForProject("kvreplay-", strProgram);
    // The scene file lies beside the project: the four characters of ".kap" are cut off and ".kqe"
    // is put in their place.
    EXPECT_EQ(m_pView->strGetSceneFile(), CString(strProgram.c_str()).Left((int)strProgram.size() - 4) + ".kqe");
    m_pView->m_bReplay = true;
    // No scene file: nothing at all is drawn.
    m_pView->OnUpdate(nullptr, 0, nullptr);
    // The same box as in SetUp. The floor written below reaches to +-900, so within this +-1000
    // box it covers the middle of the picture and leaves the corner pixel white.
    m_pView->m_renderer.m_extent.vConsider(CGPoint(-1000, -1000, -200));
    m_pView->m_renderer.m_extent.vConsider(CGPoint(1000, 1000, 200));
    m_pView->m_renderer.vComputeExtents(nullptr);
    const CPoint pt = ptCentre();
    CClientDC dc(m_pView);
    // The qualified call goes straight to the base class and passes by CR3DView's own override, so
    // the frame is drawn without the work that override does.
    m_pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(dc.GetPixel(pt.x, pt.y), RGB(255, 255, 255));
    // The second Poly has five coordinates after its leading numbers, which is no whole number of
    // points. The frame must still show something in the middle.
    std::ofstream(dir / "house.kqe") << "$WALL\n"
                                        "Poly 1,2,-900,-900,0,900,-900,0,900,900,0,-900,900,0\n"
                                        "Poly 1,2,0,0,0,5,5\n"
                                        "$PLANE\n"
                                        "Poly 1,2,-50,-50,300,50,-50,300,50,50,300\n";
    m_pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);
    EXPECT_NE(dc.GetPixel(pt.x, pt.y), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 255, 255));
    fs::remove_all(dir);
}

TEST_F(View3D, TheElevationAngleIsAskedAndTurnsTheView)
{
    // Set on the camera in use before the elevation mode. The dialog showing 0 and not an angle
    // made from these 30 degrees proves that the elevation camera was taken first.
    m_pView->m_renderer.dAzimuth = 30.0;
    CString strShown;
    // The answer has to be in place before vSetElevationAngle, because the script runs while that
    // call waits in its modal dialog.
    CKvTestDriver::AnswerDialog(347, [&](CKvDialogScript& dlg) {
        strShown = dlg.GetText(1309);
        dlg.SetText(1309, "90");
        dlg.Click(IDOK);
    });
    m_pView->vSetElevationAngle();
    // Entering the elevation mode took the view's elevation camera first.
    EXPECT_TRUE(m_pView->m_renderer.bIsOrthographic());
    EXPECT_EQ(strShown, CString("0")) << "the front is 0, not a full turn";
    // The angle shown and the azimuth run in opposite directions: 90 typed gives 360 - 90 = 270,
    // and the second dialog turns 270 back into 90. Cancel then leaves the azimuth alone.
    EXPECT_EQ(m_pView->m_renderer.dAzimuth, 270.0);
    CKvTestDriver::AnswerDialog(347, [&](CKvDialogScript& dlg) {
        strShown = dlg.GetText(1309);
        dlg.Click(IDCANCEL);
    });
    m_pView->vSetElevationAngle();
    EXPECT_EQ(strShown, CString("90"));
    EXPECT_EQ(m_pView->m_renderer.dAzimuth, 270.0);
}

TEST_F(View3D, TheModelPointUnderTheCursorIsShownInTheStatusBar)
{
    const fs::path dir = dirWithFloorScene("kvcursor-");
    m_pView->m_bReplay = true;
    const CPoint pt = ptCentre();
    m_pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);
    CGPoint ptModel;
    // The point is worked out from the depth drawn at that pixel, so a frame has to be drawn first
    // and the height comes back only nearly exact. Where nothing was drawn there is no depth, and
    // the call returns false.
    ASSERT_TRUE(m_pView->bGetCursorPoint(pt.x, pt.y, ptModel));
    EXPECT_NEAR(ptModel.z, 100.0, 2.0);
    EXPECT_FALSE(m_pView->bGetCursorPoint(2, 2, ptModel));
    fs::remove_all(dir);
    if (m_pMain->m_wndStatusBar.GetSafeHwnd() == nullptr)
        return;
    vSend(WM_MOUSEMOVE, pt);
    // The coordinates are written five characters wide with a comma and a blank between them. A z
    // of 100 becomes "  100", which after the separator gives the three blanks searched for.
    EXPECT_NE(m_pMain->m_wndStatusBar.GetPaneText(3).Find(",   100"), -1)
        << (LPCTSTR)m_pMain->m_wndStatusBar.GetPaneText(3);
}

// A command that counts the calls to vTerminate instead of ending anything, so it can live on a
// test's stack and be looked at afterwards.
struct CEndRecorder : public CRCommand
{
    int m_nEnded = 0;
    void vTerminate() override { ++m_nEnded; }
};

// The frame a right-button drag draws shows over the model, not only over
// the background around it.
TEST_F(View3D, TheDraggedFrameShowsOverTheModel)
{
    const CPoint pt = ptCentre();
    CClientDC dc(m_pView);
    // Looks at the 3 x 3 pixels around the point, because a line one pixel wide may be drawn one
    // pixel beside the computed place.
    const auto bBlackAround = [&](CPoint p) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dc.GetPixel(p.x + dx, p.y + dy) == RGB(0, 0, 0))
                    return true;
        return false;
    };
    m_pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);
    // The beam's face under the frame's left edge, before any frame.
    const CPoint ptOnBeam(pt.x - 60, pt.y);
    // Both checks make the later ones mean something: the spot is neither black nor background
    // before the drag, so black found there afterwards comes from the frame.
    ASSERT_FALSE(bBlackAround(ptOnBeam));
    ASSERT_NE(dc.GetPixel(ptOnBeam.x, ptOnBeam.y), RGB(255, 255, 255)) << "the beam lies there";
    // The frame reaches 60 pixels to each side of the centre and 40 above and below. Its left edge
    // thus runs through ptOnBeam, and the point at -50 lies ten pixels inside it.
    vSend(WM_RBUTTONDOWN, CPoint(pt.x - 60, pt.y - 40));
    vSend(WM_MOUSEMOVE, CPoint(pt.x + 60, pt.y + 40), MK_RBUTTON);
    ASSERT_EQ(m_pView->m_nMode, CR3DView::nModeBand);
    m_pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);
    EXPECT_TRUE(bBlackAround(ptOnBeam)) << "the frame's left edge across the beam";
    EXPECT_TRUE(bBlackAround(CPoint(pt.x + 60, pt.y))) << "the frame's right edge across the beam";
    EXPECT_FALSE(bBlackAround(CPoint(pt.x - 50, pt.y))) << "inside the frame the beam stays as it is";
    // Let go with Escape's help: the band ends without a zoom.
    CKvMenuDriver::Reset();
    CKvMenuDriver::AnswerPopupMenu([](CMenu*) -> UINT { return 0; });
    vSend(WM_RBUTTONUP, CPoint(pt.x - 59, pt.y - 39));
    CKvMenuDriver::Reset();
    m_pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);
    EXPECT_FALSE(bBlackAround(ptOnBeam)) << "the frame goes with the button";
}

TEST_F(View3D, TheCursorTakesANearSnapPointMarkedWithABlueCross)
{
    // A floor at height 100 from a scene file gives the depth under the
    // cursor (the beam is drawn translucent and writes none).
    const fs::path dir = dirWithFloorScene("kvsnap-");
    const CPoint pt = ptCentre();
    // Switches between the two sources of the picture: the scene file, whose floor gives a depth
    // under the cursor, and the document's own model, in whose frame the cross is looked for.
    const auto vDrawReplay = [&](bool bReplay) {
        m_pView->m_bReplay = bReplay;
        m_pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);
    };
    vDrawReplay(true);
    CGPoint ptRaw;
    // The point from the depth alone, before any snapping; the snap line is built around it.
    ASSERT_TRUE(m_pView->bGetDepthPoint(pt.x, pt.y, ptRaw));
    // One snap line whose end lies a little beside the point under the cursor.
    m_pView->m_SnapBuffer.vReset();
    // The near end is 30 units away and so within the pick range of 100 set below. The other end
    // lies 5000 off in x and y and cannot be the one taken.
    const CGPoint ptEnd(ptRaw.x + 30.0, ptRaw.y, ptRaw.z);
    m_pView->m_SnapBuffer.vAddSegment(14, nullptr, ptEnd, CGPoint(ptRaw.x + 5000.0, ptRaw.y + 5000.0, ptRaw.z));
    CGPoint ptCursor;
    // The pick range a 3D window in front gives from what it shows (this
    // test frame is not one the range is read from).
    m_pDoc->pGetPickMode()->vSetRange(100, 100);
    ASSERT_TRUE(m_pView->bGetCursorPoint(pt.x, pt.y, ptCursor));
    // So close a match is only possible if the coordinates come from the snap line itself; the
    // point under the cursor is 30 units away.
    EXPECT_NEAR(ptCursor.x, ptEnd.x, 1e-6);
    EXPECT_NEAR(ptCursor.y, ptEnd.y, 1e-6);
    EXPECT_NEAR(ptCursor.z, ptEnd.z, 1e-6);

    CClientDC dc(m_pView);
    const auto bBlueAround = [&](CPoint p) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dc.GetPixel(p.x + dx, p.y + dy) == RGB(0, 0, 255))
                    return true;
        return false;
    };
    vSend(WM_MOUSEMOVE, pt);
    EXPECT_TRUE(m_pView->m_bSnapped);
    if (m_pMain->m_wndStatusBar.GetSafeHwnd() != nullptr) {
        CString strShown;
        strShown.Format("%5.0f, %5.0f, %5.0f", ptEnd.x, ptEnd.y, ptEnd.z);
        EXPECT_EQ(m_pMain->m_wndStatusBar.GetPaneText(3), strShown);
    }
    // The model's own frame marks the point: the cross runs along x through it.
    vDrawReplay(false);
    EXPECT_TRUE(bBlueAround(pt));

    // With nothing to snap to the cross goes at the next move.
    vDrawReplay(true);
    // Without snap lines the next move is left with the plain depth point, so m_bSnapped goes back
    // to false and the frame after it has no cross.
    m_pView->m_SnapBuffer.vReset();
    vSend(WM_MOUSEMOVE, CPoint(pt.x + 1, pt.y));
    EXPECT_FALSE(m_pView->m_bSnapped);
    vDrawReplay(false);
    EXPECT_FALSE(bBlueAround(pt));
    fs::remove_all(dir);
}

TEST_F(View3D, ADragClearsTheHoveredMember)
{
    // Lives on this test's stack while the view keeps only a pointer to it, so the hover has to be
    // cleared before the test ends. Both button presses are checked to do that.
    CRTruss truss;
    m_pView->m_nHoverHighlight = 1;
    m_pView->vSetHover(&truss, nullptr);
    ASSERT_EQ(m_pView->m_pHoverTruss, &truss);
    vSend(WM_LBUTTONDOWN, ptCentre());
    EXPECT_EQ(m_pView->m_pHoverTruss, nullptr);
    vSend(WM_LBUTTONUP, ptCentre());
    m_pView->vSetHover(&truss, nullptr);
    vSend(WM_RBUTTONDOWN, ptCentre());
    EXPECT_EQ(m_pView->m_pHoverTruss, nullptr);
    // The band is left unfinished: its release would open the context menu.
    m_pView->m_pBand.reset();
    m_pView->m_nMode = m_pView->m_nSavedMode;
    ReleaseCapture();
}

TEST_F(View3D, TheCursorSnapsToTheEndOfAWallsLongEdge)
{
    CRWallType type("Outer", 200.0, 0.0, 0.0, 0);
    CRWall wall;
    wall.pWallType = &type;
    wall.bSupporting = 0;
    wall.PntStart = CGPoint(-1000, -500, 0);
    wall.PntEnd = CGPoint(1000, -500, 0);
    wall.dZ[0][CRWall::LEVEL_UPPER] = wall.dZ[1][CRWall::LEVEL_UPPER] = 150.0;
    // The document now points to a wall on this test's stack. The array has to be emptied before
    // every return, the ones hidden in the ASSERT macros included.
    m_pDoc->pGetWallAr()->Add(&wall);
    // Solid walls, not the line diagram nor the plates only.
    for (const auto& [nFlag, nValue] : {std::pair {25, 1}, std::pair {22, 1}, std::pair {19, 0}, std::pair {30, 0}})
        m_pView->m_pShowMode->vSetFlag(short(nFlag), short(nValue));
    // A full frame draws the wall and records its edges.
    m_pView->OnUpdate(nullptr, 0, nullptr);
    m_pDoc->pGetPickMode()->vSetRange(100, 100);
    // A point of the wall's top a little way in from its start.
    CRect rc;
    m_pView->GetClientRect(&rc);
    CPoint ptNear(-1, -1);
    CGPoint p;
    // Searches every second pixel for a spot on the wall's top, z within 1 of 150, that lies 20 to
    // 50 units in from the end at x = -1000. That is inside the pick range of 100, yet far enough
    // away to tell a snapped point from a raw one.
    for (int y = rc.top; y < rc.bottom && ptNear.x < 0; y += 2)
        for (int x = rc.left; x < rc.right && ptNear.x < 0; x += 2)
            if (m_pView->bGetDepthPoint(x, y, p) && std::fabs(p.z - 150.0) < 1.0 && p.x > -980.0 && p.x < -950.0)
                ptNear = CPoint(x, y);
    if (ptNear.x < 0)
        m_pDoc->pGetWallAr()->RemoveAll();
    ASSERT_GE(ptNear.x, 0) << "the wall's top is in the picture";
    const bool bPoint = m_pView->bGetCursorPoint(ptNear.x, ptNear.y, p);
    // The wall goes before the assertion, since a failing ASSERT returns at once and would leave
    // its pointer in the document.
    m_pDoc->pGetWallAr()->RemoveAll();
    ASSERT_TRUE(bPoint);
    EXPECT_NEAR(p.x, -1000.0, 1e-6);
    EXPECT_NEAR(p.z, 150.0, 1e-6);
}

TEST_F(View3D, EscapeEndsACommandThatHandlesTheViewZoom)
{
    CEndRecorder command;
    command.bOwnsViewZoom = 1;
    CRCommand* pOld = m_pMain->m_pCommand;
    // The frame's own command is set aside and put back at the end, while the recorder on the
    // stack takes its place.
    m_pMain->m_pCommand = &command;
    SendMessage(m_pView->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    // The key handler only posts the request to end the command, so the count stays 0 until the
    // messages are pumped.
    EXPECT_EQ(command.m_nEnded, 0) << "posted, not sent";
    AfxPumpPendingMessages();
    EXPECT_EQ(command.m_nEnded, 1);
    // A command that leaves the zoom to the view keeps running.
    command.bOwnsViewZoom = 0;
    // Set again because ending the command may have put another one in the frame's place for it.
    m_pMain->m_pCommand = &command;
    SendMessage(m_pView->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(command.m_nEnded, 1);
    // A command the frame put there itself is deleted before the old one returns. The recorder is
    // a local variable and must not be deleted, hence the comparison.
    if (m_pMain->m_pCommand != &command)
        delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = pOld;
}

} // namespace kv_r3dviewtest

namespace kv_r3dviewtest {

TEST_F(View3D, ADrawnFrameKeepsItsTransformsForWindowPoints)
{
    EXPECT_EQ(m_pView->m_viewState.m_anViewport[2], 0) << "cleared until the first frame";
    m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect rc;
    m_pView->GetClientRect(&rc);
    EXPECT_EQ(m_pView->m_viewState.m_anViewport[2], rc.Width());
    EXPECT_EQ(m_pView->m_viewState.m_rect.bottom, rc.bottom);
    // The ray through the middle of the picture passes over the beam's middle.
    const CGLine ray = m_pView->m_viewState.GetPickRay(ptCentre());
    const CGPoint d = ray.m_ptEnd - ray.m_ptStart;
    ASSERT_GT(std::fabs(d.z), 1e-9);
    const double t = (0.0 - ray.m_ptStart.z) / d.z;
    EXPECT_NEAR(ray.m_ptStart.x + t * d.x, 0.0, 50.0);
    EXPECT_NEAR(ray.m_ptStart.y + t * d.y, 0.0, 50.0);
}

} // namespace kv_r3dviewtest

namespace kv_r3dviewtest {

TEST_F(View3D, AFullRebuildRecordsTheDrawnFacesOnceAndAReplayKeepsThem)
{
    // Adds up the triangles of all the lists in the map; an entry may hold a null list and then
    // counts as 0.
    auto nTriangles = [&] {
        INT_PTR n = 0;
        for (auto* p = m_pView->m_ChordFaces.PGetFirstAssoc(); p != nullptr; p = m_pView->m_ChordFaces.PGetNextAssoc(p))
            n += p->value != nullptr ? p->value->GetSize() : 0;
        return n;
    };
    m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const INT_PTR nFirst = nTriangles();
    // The beam's two end faces and four sides, two triangles each, in model
    // coordinates: the view measures and picks on its sides too.
    EXPECT_EQ(nFirst, 12);
    CRFaceList* pFaces = nullptr;
    ASSERT_TRUE(m_pView->m_ChordFaces.Lookup(nullptr, pFaces));
    // The beam ends at x = -1000 and x = 1000, so a corner with |x| near 1000 shows that the
    // record holds model coordinates and not pixels.
    const CGPoint& p = pFaces->GetAt(0)->GetAt(0);
    EXPECT_NEAR(std::fabs(p.x), 1000.0, 1.5);
    // From the display list nothing is drawn, so the record stays as it was.
    m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(nTriangles(), nFirst);
    // Forces the lists to be built again, so the faces are drawn and recorded anew. The count must
    // stay at 12; 24 would mean that the old record was not emptied first.
    m_pView->m_renderer.vInvalidateLists();
    m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(nTriangles(), nFirst);
}

} // namespace kv_r3dviewtest

namespace kv_r3dviewtest {

// A 3D window opened on a display of too few colours, or while the
// developers' flag 10 stands in for one, advises more colours once it is
// up; the advice is the information box that can be switched off.
TEST(View3DColourAdvice, ANewWindowAdvisesMoreColoursOnlyWhileTheDisplayHasTooFew)
{
    vUseResourceLibrary();
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
    CMainFrame* pMain = nullptr;
    CKapDoc* pDoc = nullptr;
    ASSERT_NE(pOpenViewFrame(RUNTIME_CLASS(CR3DView), pMain, pDoc), nullptr);
    // The advice comes through a posted message, so the queue has to be emptied before the absence
    // of a dialog proves anything.
    AfxPumpPendingMessages();
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "a display of many colours gets no advice";

    CString strMessage, strBox;
    CKvTestDriver::AnswerDialog(344, [&](CKvDialogScript& s) {
        strMessage = s.GetText(1300);
        strBox = s.GetText(1299);
        s.Ok();
    });
    // Set after the first window is up, so only the window created below sees the display as
    // having too few colours.
    pMain->m_TestFlags.vSet(10, 1);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CR3DView);
    context.m_pCurrentDoc = pDoc;
    // Not deleted here: an MFC frame window deletes itself when it is destroyed, and this one goes
    // with the main frame at the end.
    auto* pChild = new CKapMDIChildFrame;
    ASSERT_TRUE(pChild->Create(nullptr, "3D", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300),
                               pMain, &context));
    pChild->InitialUpdateFrame(pDoc, TRUE);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "the advice waits until the window is up";
    AfxPumpPendingMessages();
    ASSERT_EQ(CKvTestDriver::DialogsShown().size(), size_t(1));
    EXPECT_EQ(strMessage, CString("The 3D-picture demands at least 65000 colours (16-bits) to look good.\n\n"
                                  "Go to the properties for the screen and increase the number of colours."));
    EXPECT_EQ(strBox, CString("&Don't show this message again"));

    AfxGetApp()->m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    AfxPumpPendingMessages();
    CKvTestDriver::Uninstall();
}

// A print or a saved picture of the 3D window renders the scene again off
// screen; the window's cursor still snaps to the model's edges afterwards.
TEST_F(View3D, APrintLeavesTheWindowsSnapPoints)
{
    CRWallType type("Outer", 200.0, 0.0, 0.0, 0);
    CRWall wall;
    wall.pWallType = &type;
    wall.bSupporting = 0;
    wall.PntStart = CGPoint(-1000, -500, 0);
    wall.PntEnd = CGPoint(1000, -500, 0);
    wall.dZ[0][CRWall::LEVEL_UPPER] = wall.dZ[1][CRWall::LEVEL_UPPER] = 150.0;
    m_pDoc->pGetWallAr()->Add(&wall);
    for (const auto& [nFlag, nValue] : {std::pair {25, 1}, std::pair {22, 1}, std::pair {19, 0}, std::pair {30, 0}})
        m_pView->m_pShowMode->vSetFlag(short(nFlag), short(nValue));
    m_pView->OnUpdate(nullptr, 0, nullptr);
    // The counts and results are gathered in variables and checked after the walls have left the
    // document. An ASSERT failing earlier would return with pointers to stack objects still in the
    // array.
    const int nRecorded = m_pView->m_SnapBuffer.nGetCount();
    CBitmap bitmap;
    const bool bRendered = m_pView->bCreateDIB(bitmap, 200, 150, 16, nullptr) && m_pView->bRenderToBitmap(bitmap, nullptr);
    const int nAfterPrint = m_pView->m_SnapBuffer.nGetCount();
    m_pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);
    const int nNextFrame = m_pView->m_SnapBuffer.nGetCount();
    // A second wall while the window draws nothing, then a print: the
    // window's next frame draws and snaps to both walls.
    CRWall second;
    // The second wall has the type, length and height of the first and only lies at y = 500
    // instead of -500. It therefore gives as many snap lines, and the last check can expect twice
    // the count.
    second.pWallType = &type;
    second.bSupporting = 0;
    second.dZ[0][CRWall::LEVEL_UPPER] = second.dZ[1][CRWall::LEVEL_UPPER] = 150.0;
    second.PntStart = CGPoint(-1000, 500, 0);
    second.PntEnd = CGPoint(1000, 500, 0);
    m_pDoc->pGetWallAr()->Add(&second);
    // With the cached lists dropped, the print is the first to draw the changed model. The
    // window's next frame must still record both walls for itself.
    m_pView->vDropCachedLists();
    const bool bRenderedAgain = m_pView->bRenderToBitmap(bitmap, nullptr);
    m_pView->CGOpenGLView::OnUpdate(nullptr, 0, nullptr);
    const int nBothWalls = m_pView->m_SnapBuffer.nGetCount();
    m_pDoc->pGetWallAr()->RemoveAll();
    ASSERT_GT(nRecorded, 0) << "the wall's edges are snap points";
    ASSERT_TRUE(bRendered);
    EXPECT_EQ(nAfterPrint, nRecorded);
    EXPECT_EQ(nNextFrame, nRecorded);
    ASSERT_TRUE(bRenderedAgain);
    EXPECT_EQ(nBothWalls, 2 * nRecorded) << "the frame after the print records the changed model";
}

// "Save as..." with the file type Jpeg writes the picture at the size the
// resolution dialog offers: read back by the program's image reader and by
// file(1), it shows the beam in the middle on the white background.
TEST_F(View3D, SaveAsJpegWritesThePictureAtTheOfferedSize)
{
    const fs::path dir = fs::temp_directory_path() / ("kvjpeg-" + std::to_string(std::random_device()()));
    fs::create_directories(dir);
    const fs::path jpeg = dir / "house.jpg";
    CRect rc;
    m_pView->GetClientRect(&rc);
    // The width is held between 100 and 10000 first and then rounded down to a multiple of four:
    // 803 gives 800. The height follows the window's own proportions and is cut: for 803 x 600 it
    // is 800 * 600 / 803 = 597.
    const int nWidth = std::min(std::max(rc.Width(), 100), 10000) / 4 * 4;
    const int nHeight = int(nWidth * (double(rc.Height()) / rc.Width()));
    CString strOffered;
    // Both dialogs are answered in advance, because the command below returns only after they have
    // been closed and the picture written.
    CKvTestDriver::AnswerDialog(CRSetResolutionDlg::IDD, [&](CKvDialogScript& s) {
        strOffered = s.GetText(CRSetResolutionDlg::IDC_SIZE_TEXT);
        s.Ok();
    });
    const std::string strProgram = KvToProgramPath(jpeg.c_str());
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.Select(1136, "Jpeg"));
        s.SetText(1152, strProgram.c_str());
        s.Ok();
    });
    m_pView->SendMessage(WM_COMMAND, 32969);
    CString strWant;
    strWant.Format("%d x %d", nWidth, nHeight);
    EXPECT_EQ(strOffered, strWant);
    ASSERT_TRUE(fs::exists(jpeg));

    std::string strFile;
    // If the tool gives no output, strFile stays empty and the two checks below fail instead of
    // passing unnoticed.
    if (FILE* f = popen(("file -b '" + jpeg.string() + "'").c_str(), "r")) {
        char sz[512];
        while (fgets(sz, sizeof sz, f) != nullptr)
            strFile += sz;
        pclose(f);
    }
    EXPECT_EQ(strFile.find("JPEG image data"), 0u) << strFile;
    EXPECT_NE(strFile.find(std::to_string(nWidth) + "x" + std::to_string(nHeight)), std::string::npos) << strFile;

    using namespace DevIL;
    const ILuint nImage = iluGenImage();
    // The image functions that follow work on whichever image is bound, so this has to come before
    // the load.
    ilBindImage(nImage);
    ASSERT_TRUE(ilLoadImage(strProgram.c_str()));
    EXPECT_EQ(ilGetInteger(kImageWidth), nWidth);
    EXPECT_EQ(ilGetInteger(kImageHeight), nHeight);
    const int nBytes = ilGetInteger(kImageBytesPerPixel);
    const BYTE* pPixels = ilGetData();
    // Counts on rows without padding between them: at a width of 800 and 3 bytes per pixel, pixel
    // (2, 2) starts at byte (2 * 800 + 2) * 3 = 4806.
    auto pixel = [&](int x, int y) { return pPixels + (size_t(y) * nWidth + x) * nBytes; };
    ASSERT_GE(nBytes, 3);
    const BYTE* pCorner = pixel(2, 2);
    // The three channels are added up and compared with a limit, not with exact colours, since
    // Jpeg compression changes the values slightly.
    EXPECT_GT(pCorner[0] + pCorner[1] + pCorner[2], 3 * 240) << "the background is white";
    const BYTE* pMiddle = pixel(nWidth / 2, nHeight / 2);
    EXPECT_LT(pMiddle[0] + pMiddle[1] + pMiddle[2], 3 * 230) << "the beam lies in the middle";
    ilDeleteImage(nImage);
    fs::remove_all(dir);
}

// The memory question before a large render: none up to 64 MB, then once in
// a program run, whatever was answered.
TEST_F(View3D, TheMemoryQuestionComesAbove64MegabytesAndOnlyOnce)
{
    // A run in which nothing has asked yet.
    pGetKapApp()->m_b3DMemoryAsked = false;
    // 64 itself is still below the question, and it does not use up the one time the question is
    // asked.
    EXPECT_TRUE(m_pView->bConfirmMemory(64));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    CKvTestDriver::AnswerMessageBox("Warning! This operation requires a lot of memory, approximately 65 MB.", IDCANCEL);
    EXPECT_FALSE(m_pView->bConfirmMemory(65)) << "Cancel stops the render";
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    // The low four bits of the type hold the choice of buttons; the mask leaves out the flags for
    // the icon and the default button.
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].nType & 0xF, UINT(MB_OKCANCEL));
    // Although the first answer was Cancel, a later and larger render goes ahead without a
    // question.
    EXPECT_TRUE(m_pView->bConfirmMemory(500));
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "not asked again";
}

// "Copy" puts a picture of the window, as large as its client area, on the
// clipboard.
TEST_F(View3D, CopyPutsThePictureOfTheWindowOnTheClipboard)
{
    // Emptied first, so that a bitmap left there earlier cannot pass for the one copied here.
    if (OpenClipboard(m_pView->GetSafeHwnd())) {
        EmptyClipboard();
        CloseClipboard();
    }
    m_pView->SendMessage(WM_COMMAND, 32970);
    CRect rc;
    m_pView->GetClientRect(&rc);
    ASSERT_TRUE(OpenClipboard(m_pView->GetSafeHwnd()));
    auto hBitmap = HBITMAP(GetClipboardData(CF_BITMAP));
    BITMAP bm {};
    // The handle belongs to the clipboard, so the bitmap is measured while the clipboard is open
    // and is not deleted. With no bitmap there, nGot stays 0.
    const int nGot = hBitmap != nullptr ? GetObject(hBitmap, sizeof(bm), &bm) : 0;
    // Closed before the assertion, so that a failure does not leave the clipboard open for the
    // tests that follow.
    CloseClipboard();
    ASSERT_NE(nGot, 0) << "a bitmap on the clipboard";
    EXPECT_EQ(bm.bmWidth, rc.Width());
    EXPECT_EQ(bm.bmHeight, rc.Height());
}

} // namespace kv_r3dviewtest
