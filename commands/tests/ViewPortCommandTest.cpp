// The viewport commands on a plan view: a dragged model area placed as a
// viewport at scale 1 where the next click is, a frame resized by its
// handles with the shown area following, the shown area scaled by the wheel
// about the model point under the cursor, and one viewport aligned on
// another.
#include "commands/tests/CommandTestSupport.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/RInputBar.h"
#include "commands/RCmdViewPort.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "views/RInputSteps.h"
#include "commands/RBookmark.h"
#include "core/R3dDetail.h"
#include "mainframe/MiniWnd.h"
#include "view3d/R3DView.h"
#include "view3d/tests/TexturePictures.h"
#include "views/R3DViewPort.h"
#include "views/RModelViewPort.h"

namespace viewportcommandtest
{
class ViewPortCommandTest : public CommandViewTest
{
protected:
    // Plays one half of a mouse click without a window message: the button state and point are
    // written into the current step and the command is run. The step must be a CRInpSel, or the
    // assertion fails.
    void vButton(const CGPoint& pt, bool bDown)
    {
        auto* pStep = dynamic_cast<CRInpSel*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
        ASSERT_NE(pStep, nullptr);
        pStep->bPressed = bDown ? 1 : 0;
        pStep->ptCur = pt;
        m_pMain->m_pCommand->vDo();
    }
    // Each half looks up the current step anew, so if the press moves the command on, the release
    // reaches the step that follows.
    void vClick(const CGPoint& pt)
    {
        vButton(pt, true);
        vButton(pt, false);
    }
    CRModelViewPort* pAddViewPort(const CGRect& rcFrame, const CGRect& rcWorld)
    {
        auto* pPort = new CRModelViewPort(rcFrame, rcWorld, &m_pView->showMode, 1);
        // At scale 1 a frame and its shown area have the same size, which lets the tests give both
        // in the same units.
        pPort->vSetScale(1.0);
        pPort->vAdd(m_pDoc);
        return pPort;
    }
    // The caller deletes the returned array. It only refers to the object, so the viewport
    // outlives it, and the tests delete it as soon as the command has been constructed.
    CRSelAr* pSelectionOf(CRObject* pObject)
    {
        auto* pSel = new CRSelAr;
        pSel->Add(pObject);
        return pSel;
    }
    // The order is left, top, right, bottom with y pointing up, so top is the larger of the two y
    // values.
    static void vExpectRect(const CGRect& rc, double l, double t, double r, double b)
    {
        EXPECT_NEAR(rc.left, l, 1e-6);
        EXPECT_NEAR(rc.top, t, 1e-6);
        EXPECT_NEAR(rc.right, r, 1e-6);
        EXPECT_NEAR(rc.bottom, b, 1e-6);
    }
};

TEST_F(ViewPortCommandTest, TheDraggedAreaIsPlacedAtScaleOneCentredOnTheNextClick)
{
    m_pMain->vSetCommand(new CRCmdViewPort(33282));
    AfxPumpPendingMessages();
    vButton(CGPoint(0, 0), true);
    vButton(CGPoint(1000, 500), false);
    // The release only fixes the model area; the viewport waits for the next click.
    EXPECT_EQ(m_pDoc->pGetViewPortAr()->GetSize(), 0);
    vButton(CGPoint(5000, 5000), true);
    ASSERT_EQ(m_pDoc->pGetViewPortAr()->GetSize(), 1) << "the press of the next click places it";
    auto* pPort = dynamic_cast<CRModelViewPort*>(m_pDoc->pGetViewPortAr()->GetAt(0));
    ASSERT_NE(pPort, nullptr);
    // The dragged area is 1000 by 500, so the frame reaches 500 to each side of 5000 in x and 250
    // in y: 4500 to 5500 and 4750 to 5250.
    vExpectRect(pPort->rcGetFrame(), 4500, 5250, 5500, 4750);
    vExpectRect(pPort->m_rcWorld, 0, 500, 1000, 0);
    EXPECT_DOUBLE_EQ(pPort->dGetScale(), 1.0);
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 1) << "the command goes on with the next viewport";
    // The placing click's release starts nothing in the next step.
    m_pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 1);
    EXPECT_EQ(m_pDoc->pGetViewPortAr()->GetSize(), 1);
    m_pMain->m_pCommand->vOnEscape();
    AfxPumpPendingMessages();
    EXPECT_EQ(dynamic_cast<CRCmdViewPort*>(m_pMain->m_pCommand), nullptr)
        << "Escape after a placed viewport ends the command";
}

TEST_F(ViewPortCommandTest, ADragPlacesA3DViewPortSeenFromTheChosenBookmark)
{
    vGiveFixedPicturesOnly(*m_pDoc, "C:\\tex", DrivePath("c/tex"));
    for (const char* pszName : {"North", "Ridge"})
    {
        auto* pBookmark = new CRBookmark;
        pBookmark->m_strName = pszName;
        // North gets 1 and Ridge 2 in the same flag, so the viewport's flag value later tells
        // which bookmark it was given.
        pBookmark->m_showMode.vSetFlag(5, pszName[0] == 'R' ? 2 : 1);
        m_pDoc->pGetBookmarkAr()->Add(pBookmark);
    }
    vSend(33286);
    ASSERT_NE(dynamic_cast<CRCmd3DViewPort*>(m_pMain->m_pCommand), nullptr) << "the tool starts the command";
    // The answer is set up before the drag because the dialog opens inside the release handled by
    // vButton.
    CKvTestDriver::AnswerDialog(CR3dDetailDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetItemText(CR3dDetailDlg::IDC_BOOKMARK, 0), "(default)");
        EXPECT_EQ(s.GetItemText(CR3dDetailDlg::IDC_BOOKMARK, 2), "Ridge");
        EXPECT_TRUE(s.Select(CR3dDetailDlg::IDC_BOOKMARK, 2));
        s.Ok();
    });
    vButton(CGPoint(0, 0), true);
    vButton(CGPoint(1000, 500), false);
    ASSERT_EQ(m_pDoc->pGetViewPortAr()->GetSize(), 1) << "placed at the release, where it was dragged";
    auto* pPort = dynamic_cast<CR3DViewPort*>(m_pDoc->pGetViewPortAr()->GetAt(0));
    ASSERT_NE(pPort, nullptr);
    vExpectRect(pPort->rcGetFrame(), 0, 500, 1000, 0);
    // The list starts with "(default)", so row 2 is the second bookmark, which has index 1.
    EXPECT_EQ(pPort->m_nBookmark, 1);
    EXPECT_EQ(pPort->pGetShowMode()->nGetFlag(5), 2) << "the bookmark's display flags";
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 1) << "ready for the next viewport";

    // Cancel in the bookmark dialog places nothing.
    CKvTestDriver::AnswerDialog(CR3dDetailDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    vButton(CGPoint(2000, 0), true);
    vButton(CGPoint(3000, 500), false);
    EXPECT_EQ(m_pDoc->pGetViewPortAr()->GetSize(), 1);
}

TEST_F(ViewPortCommandTest, HandlesResizeTheFrameAndTheShownAreaFollowsIt)
{
    // The expected values pair a handle drag with both rectangles. An edge goes to the release
    // point and the shown area's edge moves by the same amount: with the top going from 1000 to
    // 1400, the shown top goes from 11000 to 11400. A side handle ignores the other coordinate, so
    // the x of 1500 in the first case changes nothing.
    struct Case
    {
        const char* pszName;
        CGPoint ptPress;
        CGPoint ptRelease;
        CGRect rcFrame;
        CGRect rcWorld;
    };
    // Frame (0, 1000)-(2000, 0) showing (10000, 11000)-(12000, 10000).
    const Case aCases[] = {
        {"top keeps left, right and bottom", CGPoint(1000, 1000), CGPoint(1500, 1400), CGRect(0, 1400, 2000, 0),
         CGRect(10000, 11400, 12000, 10000)},
        {"left side", CGPoint(0, 500), CGPoint(-300, 900), CGRect(-300, 1000, 2000, 0),
         CGRect(9700, 11000, 12000, 10000)},
        {"bottom-left corner", CGPoint(100, 100), CGPoint(-100, -200), CGRect(-100, 1000, 2000, -200),
         CGRect(9900, 11000, 12000, 9800)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRModelViewPort* pPort = pAddViewPort(CGRect(0, 1000, 2000, 0), CGRect(10000, 11000, 12000, 10000));
        CRSelAr* pSel = pSelectionOf(pPort);
        m_pMain->vSetCommand(new CRCmdResizeViewPort(3162, pSel));
        // The command already has what it needs from the selection, and deleting the array leaves
        // the viewport alone.
        delete pSel;
        AfxPumpPendingMessages();
        // A press 250 or more from every handle does nothing.
        vButton(CGPoint(1000, 500), true);
        // The middle of the frame is 500 below the top handle at (1000, 1000) and 1000 from the
        // left one at (0, 500), so the command stays in its first step.
        EXPECT_EQ(m_pMain->m_pCommand->nStep, 1);
        vButton(CGPoint(1000, 500), false);
        vButton(c.ptPress, true);
        EXPECT_EQ(m_pMain->m_pCommand->nStep, 2);
        vButton(c.ptRelease, false);
        // The corner case shows that the handle lands on the release point and is not shifted by
        // the drag: pressed at (100, 100), 100 off the corner in each direction, and released at
        // (-100, -200), it leaves the corner at exactly (-100, -200).
        vExpectRect(pPort->rcGetFrame(), c.rcFrame.left, c.rcFrame.top, c.rcFrame.right, c.rcFrame.bottom);
        vExpectRect(pPort->m_rcWorld, c.rcWorld.left, c.rcWorld.top, c.rcWorld.right, c.rcWorld.bottom);
        vSend(ID_COMMAND_ESCAPE);
    }
}

TEST_F(ViewPortCommandTest, ThreeWheelStepsUpScaleByOnePointThreeThreeOneAboutThePointUnderTheCursor)
{
    CRModelViewPort* pPort = pAddViewPort(CGRect(0, 1000, 2000, 0), CGRect(10000, 11000, 12000, 10000));
    CRSelAr* pSel = pSelectionOf(pPort);
    auto* pCommand = new CRCmdViewPortRegion(33183, pSel);
    delete pSel;
    m_pMain->vSetCommand(pCommand);
    AfxPumpPendingMessages();
    // The cursor over a pixel of the view, as the wheel message gives it.
    POINT p{300, 200};
    // The pixel is turned into logical and then world coordinates while p is still in client
    // coordinates; ClientToScreen below changes p in place to the screen position the wheel
    // handler takes.
    CKapDC dc(FALSE);
    CPoint ptLogical(p.x, p.y);
    dc.DPtoLP(&ptLogical);
    const CGPoint ptSheetBack = m_pView->ptToWorld(ptLogical);
    m_pView->ClientToScreen(&p);
    const CGPoint ptModel = pCommand->ptToModel(ptSheetBack);
    for (int i = 0; i < 3; ++i)
        pCommand->vOnMouseWheel(0, 120, p);
    // Each step of 120 multiplies the scale by 1.1, and 1.1 cubed is 1.331.
    EXPECT_NEAR(pPort->dGetScale(), 1.331, 1e-9);
    // The same sheet point must still show the same model point; scaling about the frame's centre
    // would shift it.
    const CGPoint ptAfter = pCommand->ptToModel(ptSheetBack);
    EXPECT_NEAR(ptAfter.x, ptModel.x, 1e-6);
    EXPECT_NEAR(ptAfter.y, ptModel.y, 1e-6);

    // A typed scale of 0 or below is ignored.
    CRInput::vSetInputText("-2");
    pCommand->vOnExecute();
    // The input text is set through a static call, not on one step, so it is emptied again before
    // anything else can read it.
    CRInput::vSetInputText("");
    EXPECT_NEAR(pPort->dGetScale(), 1.331, 1e-9);
}

TEST_F(ViewPortCommandTest, TheCameraOfA3DViewPortIsEditedInAWindowOverItsFrame)
{
    vGiveFixedPicturesOnly(*m_pDoc, "C:\\tex", DrivePath("c/tex"));
    auto* pPort = new CR3DViewPort(CGRect(-2000, 1500, 2000, -1500), &m_pView->showMode);
    pPort->vAdd(m_pDoc);
    // Marked valid beforehand, so that finding 0 after Escape proves that ending the command
    // dropped the old picture.
    pPort->m_bPictureValid = 1;
    m_pDoc->pGetSelection()->Add(pPort);
    // The id is the one the wheel test gives to the command for model viewports; with a 3D
    // viewport selected it starts the camera command instead.
    vSend(33183);
    auto* pCommand = dynamic_cast<CRCmd3DViewPortRegion*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr) << "a 3D viewport selected: its camera is edited";
    EXPECT_EQ(pCommand->bOwnsViewZoom, 1);
    ASSERT_NE(pCommand->pWindow, nullptr);
    EXPECT_EQ(pCommand->pWindow->GetParent(), m_pView);
    EXPECT_EQ(pCommand->pWindow->GetDlgCtrlID(), 100);
    CRect rcWindow;
    pCommand->pWindow->GetWindowRect(&rcWindow);
    // GetWindowRect gives screen coordinates, while rcDevice is compared in those of the view's
    // client area.
    m_pView->ScreenToClient(&rcWindow);
    EXPECT_EQ(rcWindow, pCommand->rcDevice) << "over the frame";
    // Two empty rectangles would also compare equal above, so the width is checked too.
    EXPECT_GT(rcWindow.Width(), 0);
    ASSERT_NE(pCommand->pGet3DView(), nullptr);
    // Without bookmarks the window's camera becomes the first one.
    ASSERT_EQ(m_pDoc->pGetBookmarkAr()->GetSize(), 1);
    EXPECT_EQ(pPort->m_nBookmark, 0);

    // The window follows the frame when the plan zooms.
    m_pView->transform.dScaleX *= 0.5;
    pCommand->vOnZoomTo();
    pCommand->pWindow->GetWindowRect(&rcWindow);
    m_pView->ScreenToClient(&rcWindow);
    EXPECT_EQ(rcWindow, pCommand->rcDevice);

    pCommand->pGet3DView()->m_renderer.dAzimuth += 30.0;
    // Copied before Escape, because the command and its 3D view are not to be used once the
    // command has ended.
    const double dAzimuth = pCommand->pGet3DView()->m_renderer.dAzimuth;
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CRCmd3DViewPortRegion*>(m_pMain->m_pCommand), nullptr) << "Escape ends it";
    EXPECT_EQ(pPort->m_bPictureValid, 0) << "the next drawing shows the new camera";
    EXPECT_NEAR(m_pDoc->pGetBookmarkAr()->pGetBookmark(0)->m_adViewPoint[2], dAzimuth, 1e-9)
        << "the camera went into the bookmark";
}

TEST_F(ViewPortCommandTest, AligningVerticallyMovesTheShownAreaByTheDifferenceOfTheOffsets)
{
    CRModelViewPort* pA = pAddViewPort(CGRect(0, 1000, 1000, 0), CGRect(0, 1000, 1000, 0));
    CRModelViewPort* pB = pAddViewPort(CGRect(2000, 1000, 3000, 0), CGRect(3000, 1000, 4000, 0));
    // No drawing takes place here, so the pick buffer is given the bottom edge of each frame by
    // hand; the clicks at y 0 land on these segments.
    m_pView->pointBuffer.vAddSegment(40, pA, CGPoint(0, 0), CGPoint(1000, 0));
    m_pView->pointBuffer.vAddSegment(40, pB, CGPoint(2000, 0), CGPoint(3000, 0));
    m_pMain->vSetCommand(new CmdAlignViewPort2D(32904));
    AfxPumpPendingMessages();
    vClick(CGPoint(500, 0));
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 2);
    vButton(CGPoint(2500, 0), true);
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 2) << "the press waits for the release";
    vButton(CGPoint(2500, 0), false);
    ASSERT_EQ(m_pMain->m_pCommand->nStep, 3);
    pGetToolEntry()->vSetComboSel(1);
    vSend(ID_COMMAND_EXECUTE);
    // The first viewport shows x 0 at sheet x 0, an offset of 0, and the second shows 3000 at
    // 2000, an offset of 1000. The first one's area therefore moves by 1000 in x, while the second
    // is the reference and stays.
    vExpectRect(pA->m_rcWorld, 1000, 1000, 2000, 0);
    vExpectRect(pB->m_rcWorld, 3000, 1000, 4000, 0);
}
} // namespace viewportcommandtest
