// Undo and Redo in the main window: what the window shows follows the
// reloaded project.
#include <gtest/gtest.h>

#include <vector>

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "commands/tests/CommandTestSupport.h"
#include "project/RLayerToolbar.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"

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
} // namespace
