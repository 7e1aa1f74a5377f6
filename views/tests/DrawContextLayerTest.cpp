// A plan window's drawing context draws the window's own current layer: the
// layer the user chose for the window, not the first one.
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/RLayers.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/tests/PrintTestSupport.h"
#include "views/tests/ViewTestSupport.h"

namespace kv_drawcontextlayertest {

// Fixture with a real main frame, a document and a plan window opened on it, because the current
// layer under test is kept in the window's child frame.
class DrawContextLayer : public PrintFolderTest
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;

    void SetUp() override
    {
        PrintFolderTest::SetUp();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        m_pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        // The plan window is made the active one, as it is when a user works in it.
        m_pView->GetParentFrame()->ActivateFrame();
    }
    void TearDown() override
    {
        // The application lets go of the frame before it is destroyed, so messages handled during
        // the destruction cannot reach it through m_pMainWnd. The pending messages are then pumped
        // before the base fixture takes down what they may still need.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        PrintFolderTest::TearDown();
    }
};

// Layer 3 is hidden in the table and is shown in both cases just because it is the window's
// current layer. Layer 0 is visible in the table and disappears with the current-only switch.
TEST_F(DrawContextLayer, TheWindowsCurrentLayerIsDrawnAndWithCurrentOnlyTheOthersAreNot)
{
    CRLayers* pLayers = m_pDoc->pGetLayers();
    pLayers->vSetLayer(0, "Ground", true, false);
    pLayers->vSetLayer(3, "Roof", false, false);
    auto* pFrame = dynamic_cast<CKapChildFrame*>(m_pView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    pFrame->m_nCurLayer = 3;
    // Flag 26 shows all layers and leaves a context without a current layer, so it must be off
    // here.
    m_pView->showMode.vSetFlag(26, 0);
    struct Case
    {
        const char* pszName;
        bool bCurrentOnly;
        bool bGroundShown;
    } aCases[] = {{"every visible layer and the current one", false, true}, {"the current layer only", true, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pLayers->vSetCurrentOnly(c.bCurrentOnly);
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        CRDrawContext context(&mem, m_pView, CRDrawContext::OUTPUT_SCREEN);
        EXPECT_TRUE(context.bLayerVisible(3)) << "the window's layer, hidden in the table";
        EXPECT_EQ(context.bLayerVisible(0), c.bGroundShown);
    }
}

} // namespace kv_drawcontextlayertest
