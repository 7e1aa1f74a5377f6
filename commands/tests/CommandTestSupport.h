// A main window with its input bar and one plan window on a new project,
// for the tests that drive a command through its input steps as the user
// would: a point entered, a typed entry executed.
#pragma once

#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCommand.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "project/RLayers.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/tests/ViewTestSupport.h"

// A plan window as the document template opens it, whose frame keeps the
// plan's display flags; null when it cannot be made.
inline CChildFrame* pOpenFramedPlan(CMainFrame* pMain, CKapDoc* pDoc)
{
    auto* pFrame = new CChildFrame;
    return pOpenViewIn(pFrame, pMain, pDoc, RUNTIME_CLASS(CKapView), CRect(0, 0, 600, 400)) != nullptr ? pFrame
                                                                                                      : nullptr;
}

// Opens a framed plan window and makes it the main window's active one, for
// the tests of what "the active window shows"; call it under
// ASSERT_NO_FATAL_FAILURE.
inline void vOpenActiveFramedPlan(CMainFrame* pMain, CKapDoc* pDoc, CChildFrame*& pFrame)
{
    pFrame = pOpenFramedPlan(pMain, pDoc);
    ASSERT_NE(pFrame, nullptr);
    AfxPumpPendingMessages();
    ASSERT_EQ(pMain->MDIGetActive(), pFrame);
}

// The kinds of layer a plan window may or may not draw: the first is the
// window's current layer (hidden in the table, drawn all the same), then
// normal and background layers shown and hidden; with all layers shown only
// the hidden background layer stays out of sight.
struct SLayerKind
{
    const char* szName;
    bool bVisible, bBackground;
    bool bDrawnAlone, bDrawnWithAllLayers;
};
inline constexpr SLayerKind g_aLayerKinds[] = {
    {"current, hidden", false, false, true, true},
    {"normal, shown", true, false, true, true},
    {"normal, hidden", false, false, false, true},
    {"background, shown", true, true, true, true},
    {"background, hidden", false, true, false, false},
};
// Adds a layer of each kind to the table, in the order above, every visible
// layer drawn (not the current one alone); the layer ids come back.
inline std::vector<int> aAddLayerKinds(CRLayers& layers)
{
    layers.vSetCurrentOnly(false);
    std::vector<int> aIds;
    for (const SLayerKind& kind : g_aLayerKinds)
    {
        const int nId = layers.nAddLayer(kind.szName, kind.bBackground);
        layers.vSetLayer(nId, kind.szName, kind.bVisible, kind.bBackground);
        aIds.push_back(nId);
    }
    return aIds;
}

class CommandViewTest : public RuntimeDriverTest
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;

    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 800, 600);
        AfxGetApp()->m_pMainWnd = m_pMain;
        // The input bar holds what the user types.
        auto* pBar = new CRToolEntry;
        ASSERT_TRUE(pBar->Create(m_pMain, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRToolEntry::ID_BAR));
        ASSERT_TRUE(pBar->bCreateFields());
        m_pDoc = new CKapDoc;
        m_pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        m_pView->SetFocus();
    }
    void TearDown() override
    {
        AfxPumpPendingMessages();
        vDropCommands(*m_pMain);
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        RuntimeDriverTest::TearDown();
    }
    // The current step completed, as a click or a readable entry completes it.
    void vComplete()
    {
        m_pMain->SendMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
        AfxPumpPendingMessages();
    }
    void vEnter(double x, double y)
    {
        ASSERT_NE(m_pView->pInput, nullptr);
        *m_pView->pInput->pGetPoint() = CGPoint(x, y);
        vComplete();
    }
    // A press or release reported by the plan view's selection step at a
    // world point, as the mouse button gives it.
    void vSelectionButton(const CGPoint& pt, bool bDown)
    {
        auto* pStep = dynamic_cast<CRInpSel*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
        ASSERT_NE(pStep, nullptr);
        pStep->bPressed = bDown ? 1 : 0;
        pStep->ptCur = pt;
        m_pMain->m_pCommand->vDo();
        AfxPumpPendingMessages();
    }
    // A command of the main window, as a toolbar button or key sends it.
    void vSend(UINT nID)
    {
        m_pMain->SendMessage(WM_COMMAND, nID, 0);
        AfxPumpPendingMessages();
    }
    // The prompt of the plan view's current step; empty without one.
    CString strPrompt()
    {
        CRInput* pStep = m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr;
        return pStep != nullptr ? pStep->csPrompt : CString();
    }
    // Enter on a step that leaves its entry to the command (empty: the default).
    void vExecuteTyped(const char* pszText)
    {
        CRInput::vSetInputText(pszText);
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_EXECUTE, 0);
        AfxPumpPendingMessages();
        CRInput::vSetInputText("");
    }
};
