// The mini window's 3D picture: made on the active plan window's document,
// filling the window as it is resized, and an empty window where no view
// could be made.
#include "ChildFrameTestSupport.h"

#include "mainframe/MiniWnd.h"
#include "platform/afx/ui/AfxView.h"
#include "view3d/R3DView.h"
#include "view3d/tests/TexturePictures.h"

namespace {

// A view whose window is always refused.
class CKvRefusedView : public CView
{
    DECLARE_DYNCREATE(CKvRefusedView)
public:
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CKvRefusedView, CView)

class MiniWndTest : public ChildFrameTestBase
{
};

TEST_F(MiniWndTest, TheViewShowsTheActiveDocumentAndFollowsTheWindowSize)
{
    vGiveFixedPicturesOnly(*m_pDoc, "C:\\tex", DrivePath("c/tex"));
    CChildFrame* pPlan = pOpenFrame();
    ASSERT_NE(pPlan, nullptr);
    m_pMain->MDIActivate(pPlan);
    CMiniWnd mini;
    ASSERT_TRUE(mini.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), pPlan, 1));
    CR3DView* pView = dynamic_cast<CR3DView*>(mini.pGetView());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), m_pDoc);
    EXPECT_EQ(pView->GetParent(), &mini);
    EXPECT_EQ(pView->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_BORDER), DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER));

    mini.MoveWindow(0, 0, 320, 240);
    CRect rcClient, rcView;
    mini.GetClientRect(&rcClient);
    pView->GetWindowRect(&rcView);
    mini.ScreenToClient(&rcView);
    EXPECT_EQ(rcView, rcClient);
    mini.DestroyWindow();
}

TEST_F(MiniWndTest, AViewThatCannotBeMadeLeavesTheWindowEmpty)
{
    CMiniWnd mini;
    ASSERT_TRUE(mini.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), m_pMain, 1));
    CView* pMade = mini.pGetView();
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pCreateChildView(&mini, RUNTIME_CLASS(CKvRefusedView), CRect(0, 0, 10, 10), nullptr), nullptr);
    EXPECT_EQ(mini.pGetView(), pMade) << "a failed view is not kept";
    mini.MoveWindow(0, 0, 100, 80);
    mini.DestroyWindow();
}

} // namespace
