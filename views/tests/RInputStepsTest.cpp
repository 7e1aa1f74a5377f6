// The input steps on a real plan view inside the main window, with its
// status bar: what completes each step as the main window receives it, the
// prompts they show and the values the commands read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/RLastPoint.h"

namespace kv_inputstepstest
{
const char* kStepsScript = R"kvr(
strings
  62882 "LP %5.0f,%5.0f"
end
)kvr";

// The main window of the tests: it notes the commands the steps post in
// place of the running command's handlers.
class CStepsFrame : public CMainFrame
{
public:
    std::vector<UINT> aPosted;
    afx_msg void OnStep() { aPosted.push_back(32813); }
    afx_msg void OnExecute() { aPosted.push_back(32802); }
    afx_msg void OnEscape() { aPosted.push_back(32799); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStepsFrame, CMainFrame)
    ON_COMMAND(32813, OnStep)
    ON_COMMAND(32802, OnExecute)
    ON_COMMAND(32799, OnEscape)
END_MESSAGE_MAP()

class InputSteps : public ::testing::Test
{
protected:
    CWinApp* m_pApp = nullptr;
    CStepsFrame* m_pMain = nullptr;
    CRStatusBar* m_pStatus = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
    HINSTANCE m_hOldResources = nullptr;

    void SetUp() override
    {
        static HMODULE s_hModule = nullptr;
        if (s_hModule == nullptr)
        {
            char err[256] = {};
            s_hModule = KvLoadResourceScript("inputsteps", kStepsScript, err, sizeof(err));
            ASSERT_NE(s_hModule, nullptr) << err;
        }
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_hModule);

        m_pMain = new CStepsFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 900, 500);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pStatus = new CRStatusBar;
        m_pStatus->m_bAutoDelete = TRUE;
        ASSERT_TRUE(m_pStatus->Create(m_pMain));
        const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
        m_pStatus->SetIndicators(ids, 4);
        m_pMain->RecalcLayout();

        m_pDoc = new CKapDoc;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
        context.m_pCurrentDoc = m_pDoc;
        auto* pChild = new CMDIChildWnd;
        ASSERT_TRUE(pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300),
                                   m_pMain, &context));
        pChild->InitialUpdateFrame(m_pDoc, TRUE);
        m_pView = DYNAMIC_DOWNCAST(CKapView, pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        ASSERT_EQ(pGetActiveKapView(), m_pView);
        m_pView->transform.dScaleX = 1.0;
        m_pView->lastPoint.m_pt = CGPoint(1000.0, 2000.0, 50.0);
        AfxPumpPendingMessages();
        m_pMain->aPosted.clear();
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        if (m_pMain != nullptr)
            m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        AfxSetResourceHandle(m_hOldResources);
    }

    // What the main window received since the last look.
    std::vector<UINT> aPosted()
    {
        AfxPumpPendingMessages();
        std::vector<UINT> a = m_pMain->aPosted;
        m_pMain->aPosted.clear();
        return a;
    }
    // The client pixel that shows a world point.
    CPoint ptDevice(const CGPoint& pt)
    {
        CKapDC dc(FALSE);
        POINT p = m_pView->ptToDevice(pt);
        dc.LPtoDP(&p, 1);
        return CPoint(p.x, p.y);
    }
    COLORREF crAt(CPoint pt)
    {
        CClientDC dc(m_pView);
        return dc.GetPixel(pt.x, pt.y);
    }
    void vWhiten()
    {
        CClientDC dc(m_pView);
        CRect rc;
        m_pView->GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(255, 255, 255));
    }
};

TEST_F(InputSteps, TheLastPointMovesItsCrossAndShowsItselfInThirdPane)
{
    vWhiten();
    m_pView->lastPoint.vSet(CGPoint(10.0, -20.0, 3.0));
    EXPECT_EQ(m_pView->lastPoint.m_pt.x, 10.0);
    EXPECT_EQ(m_pView->lastPoint.m_pt.z, 3.0);
    EXPECT_STREQ(m_pStatus->GetPaneText(2), "LP    10,  -20");
    // The cross's arms end a few pixels off the point in x and y.
    const CPoint ptNew = ptDevice(CGPoint(10.0, -20.0, 0.0));
    EXPECT_NE(crAt(ptNew + CPoint(2, 2)), RGB(255, 255, 255));
    // Moving on takes the cross with it: the old place is clean again.
    m_pView->lastPoint.vSet(CGPoint(-50.0, 60.0, 0.0));
    EXPECT_EQ(crAt(ptNew + CPoint(2, 2)), RGB(255, 255, 255));
    EXPECT_STREQ(m_pStatus->GetPaneText(2), "LP   -50,   60");
}

} // namespace kv_inputstepstest
