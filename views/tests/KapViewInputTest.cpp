// The plan view's messages reach the current input step, the running
// command or the view's own scrolling, and the input step is changed only
// through the view.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/tests/PlanViewTestSupport.h"

#include <string>

namespace kv_kapviewinputtest
{

// An input step that notes what reached it; it consumes keys when asked to.
class CNotingInput : public CRInput
{
public:
    bool bOnLButtonDown(UINT, CPoint) override { m_str += "ldown "; return true; }
    bool bOnLButtonUp(UINT, CPoint) override { m_str += "lup "; return true; }
    bool bOnLButtonDblClk(UINT, CPoint) override { m_str += "ldbl "; return true; }
    bool bOnButtonDown(UINT, CPoint pt) override { m_str += "bdown" + std::to_string(pt.x) + " "; return true; }
    bool bOnButtonUp(UINT, CPoint) override { m_str += "bup "; return true; }
    bool bOnKeyDown(UINT nChar, UINT, UINT) override
    {
        m_str += "key" + std::to_string(nChar) + " ";
        return m_bConsumeKeys;
    }
    void vOnChar(UINT nChar, UINT, UINT) override { m_str += std::string("char") + char(nChar) + " "; }
    bool m_bConsumeKeys = false;
    std::string m_str;
};

class CMoveCommand : public CRCommand
{
public:
    void vOnMouseMove(UINT, CPoint pt) override { m_nLastX = pt.x; ++m_nMoves; }
    int m_nMoves = 0;
    int m_nLastX = -1;
};

class ViewInput : public PlanViewTest
{
protected:
    CNotingInput* m_pInput = nullptr;

    void SetUp() override
    {
        PlanViewTest::SetUp();
        if (HasFatalFailure())
            return;
        vWithoutScrollBars();
        m_pInput = new CNotingInput;
        ASSERT_EQ(CKapView::vSetInput(m_pView, m_pInput, true), 1);
    }
};

TEST_F(ViewInput, ANewViewHasAPlainInputStep)
{
    CKapView* pOther = DYNAMIC_DOWNCAST(CKapView, pOpenChildView(m_pMain, m_pDoc, RUNTIME_CLASS(CKapView)));
    ASSERT_NE(pOther, nullptr);
    ASSERT_NE(pOther->pInput, nullptr);
    EXPECT_FALSE(pOther->pInput->bIsPointInput());
}

TEST_F(ViewInput, ButtonsAndCharactersGoToTheInputStep)
{
    const LPARAM at = MAKELPARAM(40, 30);
    m_pView->SendMessage(WM_LBUTTONDOWN, 0, at);
    m_pView->SendMessage(WM_LBUTTONUP, 0, at);
    m_pView->SendMessage(WM_LBUTTONDBLCLK, 0, at);
    m_pView->SendMessage(WM_RBUTTONDOWN, 0, at);
    m_pView->SendMessage(WM_RBUTTONUP, 0, at);
    m_pView->SendMessage(WM_MBUTTONDOWN, 0, at);
    m_pView->SendMessage(WM_MBUTTONUP, 0, at);
    m_pView->SendMessage(WM_CHAR, 'x', 0);
    EXPECT_EQ(m_pInput->m_str, "ldown lup ldbl bdown40 bup bdown40 bup charx ");

    // Without an input step the same messages do nothing.
    CKapView::vSetInput(m_pView, nullptr, false);
    m_pView->SendMessage(WM_LBUTTONDOWN, 0, at);
    m_pView->SendMessage(WM_CHAR, 'y', 0);
    EXPECT_EQ(m_pInput->m_str, "ldown lup ldbl bdown40 bup bdown40 bup charx ");
    CKapView::vSetInput(m_pView, m_pInput, true);
}

TEST_F(ViewInput, KeysTheStepConsumesNeverScrollTheView)
{
    for (bool bConsume : {true, false})
    {
        SCOPED_TRACE(bConsume);
        m_pInput->m_bConsumeKeys = bConsume;
        m_pInput->m_str.clear();
        const CGPoint before = m_pView->transform.ptOrigin;
        m_pView->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
        EXPECT_EQ(m_pInput->m_str, "key" + std::to_string(VK_LEFT) + " ");
        EXPECT_EQ(m_pView->transform.ptOrigin.x == before.x, bConsume);
    }
}

TEST_F(ViewInput, MouseMovementGoesToTheRunningCommand)
{
    auto* pCommand = new CMoveCommand;
    delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = pCommand;
    m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(55, 10));
    EXPECT_EQ(pCommand->m_nMoves, 1);
    EXPECT_EQ(pCommand->m_nLastX, 55);
    EXPECT_EQ(m_pInput->m_str, "");

    delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = nullptr;
    m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(56, 10));
}

class CZoomOwningCommand : public CRCommand
{
public:
    CZoomOwningCommand() { bOwnsViewZoom = 1; }
    void vOnZoomAll() override { ++m_nZoomAll; }
    int m_nZoomAll = 0;
};

// A double click of the middle button shows the whole drawing; a command
// that keeps the zoom to itself is told instead, and the view stays.
TEST_F(ViewInput, AMiddleDoubleClickZoomsFullOrTellsTheCommandThatOwnsTheZoom)
{
    CSegment segment(CGPoint(0, 0), CGPoint(100000, 50000));
    m_pDoc->pGetDrawingList(0)->AddTail(&segment);
    m_pView->vZoomTo(CGRect(0, 10, 10, 0));
    const double dZoomedIn = m_pView->transform.dScaleX;

    auto* pOwner = new CZoomOwningCommand;
    delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = pOwner;
    m_pView->SendMessage(WM_MBUTTONDBLCLK, MK_MBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(pOwner->m_nZoomAll, 1);
    EXPECT_DOUBLE_EQ(m_pView->transform.dScaleX, dZoomedIn);

    delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = nullptr;
    m_pView->SendMessage(WM_MBUTTONDBLCLK, MK_MBUTTON, MAKELPARAM(20, 20));
    EXPECT_NE(m_pView->transform.dScaleX, dZoomedIn) << "the whole drawing shown";
    EXPECT_EQ(m_pInput->m_str, "") << "the step hears nothing of it";
    m_pDoc->pGetDrawingList(0)->RemoveAll();
}

TEST_F(ViewInput, EscapeAfterAPopupMenuEmptiesTheSelection)
{
    CSegment segment(CGPoint(0, 0), CGPoint(10, 0));
    m_pDoc->pGetDrawingList(0)->AddTail(&segment);
    for (BYTE bMenu : {0, 1})
    {
        SCOPED_TRACE(int(bMenu));
        m_pDoc->pGetSelection()->Add(&segment);
        m_pMain->m_bMenuBusy = bMenu;
        m_pView->SendMessage(WM_KEYUP, VK_ESCAPE, 0);
        EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), bMenu ? 0 : 1);
        EXPECT_EQ(m_pMain->m_bMenuBusy, 0);
        // Any other key leaves the selection alone.
        m_pDoc->pGetSelection()->RemoveAll();
        m_pDoc->pGetSelection()->Add(&segment);
        m_pMain->m_bMenuBusy = 1;
        m_pView->SendMessage(WM_KEYUP, 'A', 0);
        EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 1);
        m_pDoc->pGetSelection()->RemoveAll();
    }
    m_pMain->m_bMenuBusy = 0;
}

TEST_F(ViewInput, SettingTheSameStepWithoutDeletingKeepsIt)
{
    EXPECT_EQ(CKapView::vSetInput(m_pView, m_pInput, false), 1);
    EXPECT_EQ(m_pView->pInput, m_pInput);
    EXPECT_EQ(CKapView::vSetInput(m_pView, m_pInput, true), 1);
    EXPECT_EQ(m_pView->pInput, m_pInput) << "the step it already has is never deleted";
    CRInput spare;
    EXPECT_EQ(CKapView::vSetInput(nullptr, &spare, false), 0);
}

// A step that notes when its own destructor runs.
class CDyingInput : public CRInput
{
public:
    explicit CDyingInput(bool* pbGone) : m_pbGone(pbGone) {}
    ~CDyingInput() override { *m_pbGone = true; }
    bool* m_pbGone;
};

TEST_F(ViewInput, AClosedViewDeletesItsInputStepThroughTheStepsOwnDestructor)
{
    CKapView* pOther = DYNAMIC_DOWNCAST(CKapView, pOpenChildView(m_pMain, m_pDoc, RUNTIME_CLASS(CKapView)));
    ASSERT_NE(pOther, nullptr);
    bool bGone = false;
    ASSERT_EQ(CKapView::vSetInput(pOther, new CDyingInput(&bGone), true), 1);
    CFrameWnd* pFrame = pOther->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->DestroyWindow();
    EXPECT_TRUE(bGone) << "the step was freed without its destructor";
}

} // namespace kv_kapviewinputtest
