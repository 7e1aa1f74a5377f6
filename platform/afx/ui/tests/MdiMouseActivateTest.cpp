// A click in a view of a child that is not the active one brings that child
// forward and makes the clicked view its active view.
#include "FrameFixture.h"

#include "platform/win32/ui/WinUser.h"

using namespace kvframetest;

namespace {

class MdiMouseActivateTest : public FrameTest
{
protected:
    CMDIFrameWnd* m_pMain = nullptr;
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pMain = new CTestMDIFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(kFrameRes));
        m_pMain->MoveWindow(0, 0, 800, 600);
        m_pMain->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_pMain && m_pMain->m_hWnd)
            m_pMain->DestroyWindow();
        FrameTest::TearDown();
    }
    CMDIChildWnd* NewChild(CDocument* pDoc)
    {
        auto* pChild = static_cast<CMDIChildWnd*>(MakeFrame(RUNTIME_CLASS(CTestChild), pDoc, m_pMain));
        if (pChild)
            pChild->InitialUpdateFrame(pDoc, TRUE);
        return pChild;
    }
    LRESULT click(CView* pView)
    {
        return ::SendMessage(pView->m_hWnd, WM_MOUSEACTIVATE, WPARAM(m_pMain->m_hWnd),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    }
};

TEST_F(MdiMouseActivateTest, ClickInAnInactiveChildActivatesIt)
{
    CMDIChildWnd* pOne = NewChild(new CTestDoc);
    CMDIChildWnd* pTwo = NewChild(new CTestDoc);
    ASSERT_TRUE(pOne && pTwo);
    ASSERT_EQ(m_pMain->MDIGetActive(), pTwo);
    CView* pViewOne = pOne->GetActiveView();
    ASSERT_NE(pViewOne, nullptr);

    EXPECT_EQ(click(pViewOne), MA_ACTIVATE);
    EXPECT_EQ(m_pMain->MDIGetActive(), pOne);
    EXPECT_EQ(m_pMain->GetActiveFrame()->GetActiveView(), pViewOne);

    // Clicking the active child again changes nothing.
    EXPECT_EQ(click(pViewOne), MA_ACTIVATE);
    EXPECT_EQ(m_pMain->MDIGetActive(), pOne);
}

} // namespace
