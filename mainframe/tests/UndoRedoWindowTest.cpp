// Undo and Redo in the main window: what the window shows follows the
// reloaded project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "loads/RSupportRecord.h"
#include "commands/tests/CommandTestSupport.h"
#include "project/RLayerToolbar.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "views/RInputCoord.h"

namespace
{
class UndoInTheMainWindow : public CommandViewTest
{
protected:
    // The layer ids the toolbar offers (by name), and the one it shows.
    static std::vector<int> aOffered(CRLayerToolbar& bar)
    {
        std::vector<int> a;
        for (int i = 0; i < bar.m_wndCombo.GetCount(); ++i)
            a.push_back(int(bar.m_wndCombo.GetItemData(i)));
        const int nSel = bar.m_wndCombo.GetCurSel();
        a.push_back(nSel >= 0 ? int(bar.m_wndCombo.GetItemData(nSel)) : -1);
        return a;
    }
};

// Undoing the layer dialog takes its new layer out of the layer toolbar
// again, and redo brings it back; the toolbar keeps the window's layer.
TEST_F(UndoInTheMainWindow, UndoAndRedoGiveTheLayerToolbarTheLayersOfTheStep)
{
    CRLayerToolbar& bar = m_pMain->m_wndLayerBar;
    ASSERT_EQ(CKapChildFrame::pFindLayerToolbar(), &bar);
    CRLayers& layers = *m_pDoc->pGetLayers();
    layers.vRemoveAll();
    layers.vSetLayer(0, "Standard", true, false);
    layers.vSetLayer(3, "Attic", true, false);
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->m_nCurLayer = 3;
    m_pDoc->pGetUndoManager()->m_bEnabled = 1;
    m_pDoc->vStoreUndoStep(32983);
    layers.vSetLayer(6, "Walls", true, false);
    bar.vFillLayers(&layers);
    bar.vSelectLayer(3);
    ASSERT_EQ(aOffered(bar), (std::vector<int>{3, 0, 6, 3}));

    m_pMain->SendMessage(WM_COMMAND, CKapDoc::ID_EDIT_UNDO_STEP);
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pDoc->pGetLayers()->nGetCount(), 2) << "the step is back";
    EXPECT_EQ(aOffered(bar), (std::vector<int>{3, 0, 3}));
    m_pMain->SendMessage(WM_COMMAND, CKapDoc::ID_EDIT_REDO_STEP);
    AfxPumpPendingMessages();
    EXPECT_EQ(aOffered(bar), (std::vector<int>{3, 0, 6, 3}));
}

// A command that notes what it sees while an undo reloads the project under
// it.
class CNotingCommand : public CRCommand
{
public:
    explicit CNotingCommand(CKapView* pView) : m_pView(pView) {}
    void vOnDocRestored() override { m_aSeen.push_back("before"); }
    void vAfterDocRestored() override
    {
        m_aSeen.push_back(pGetActiveCommand() == this ? "after, active" : "after, parked");
        m_bInputBackAfter = m_pView->pInput == m_pInput;
    }
    bool bRefreshAfterUndo() override { return true; }
    void vRefreshAfterUndo() override
    {
        CKapDoc* pDoc = pGetActiveDoc();
        m_aSeen.push_back(pDoc->pGetPendingTrussUpdates() == nullptr ? "refresh, no pending list" : "refresh, pending list");
    }
    CKapView* m_pView;
    CRInput* m_pInput = nullptr;
    bool m_bInputBackAfter = false;
    std::vector<std::string> m_aSeen;
};

// Undo and Redo under a running command: the command is told before and
// after the reload and is active again with the view's input step, and the
// trusses waiting for their design files still wait, untouched by the
// reload and its refresh.
TEST_F(UndoInTheMainWindow, TheRunningCommandItsInputAndThePendingTrussesOutlastUndoAndRedo)
{
    m_pDoc->pGetUndoManager()->m_bEnabled = 1;
    m_pDoc->pGetPendingTrussUpdates()->Add("T1");
    m_pDoc->vStoreUndoStep(32983);
    auto* pCommand = new CNotingCommand(m_pView);
    // The idle selection the plan started goes first: replacing keeps it.
    vDropCommands(*m_pMain);
    m_pMain->vReplaceCommand(pCommand);
    auto* pInput = new CRInpPnt(64519, 7);
    CKapView::vSetInput(m_pView, pInput, true);
    pCommand->m_pInput = pInput;

    for (UINT nCommand : {UINT(CKapDoc::ID_EDIT_UNDO_STEP), UINT(CKapDoc::ID_EDIT_REDO_STEP)})
    {
        SCOPED_TRACE(nCommand);
        pCommand->m_aSeen.clear();
        m_pMain->SendMessage(WM_COMMAND, nCommand);
        AfxPumpPendingMessages();
        EXPECT_EQ(pCommand->m_aSeen,
                  (std::vector<std::string>{"before", "after, active", "refresh, no pending list"}));
        EXPECT_TRUE(pCommand->m_bInputBackAfter);
        EXPECT_EQ(m_pMain->m_pCommand, pCommand);
        EXPECT_EQ(m_pView->pInput, pInput);
        ASSERT_NE(m_pDoc->pGetPendingTrussUpdates(), nullptr);
        ASSERT_EQ(m_pDoc->pGetPendingTrussUpdates()->GetSize(), 1);
        EXPECT_EQ(m_pDoc->pGetPendingTrussUpdates()->GetAt(0), CString("T1"));
    }
}
} // namespace
