// Undo steps come and go in pairs: a cancelled edit drops only what its own
// start recorded, never a step the user made before, also when edits nest.
#include <gtest/gtest.h>

#include <tuple>

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"

TEST(UndoManager, ACancelledEditKeepsTheStepsMadeBefore)
{
    CKapDoc doc;
    CRUndoManager* pUndo = doc.pGetUndoManager();
    doc.vDiscardUndoStep();
    EXPECT_EQ(pUndo->m_nInd, 0);

    // Two accepted edits that made snapshots, then nested cancelled ones.
    for (UINT nCmd : {32771u, 32772u})
    {
        doc.vStoreUndoStep(nCmd);
        pUndo->vAddStep(new CMemFile, nCmd);
    }
    doc.vStoreUndoStep(920);
    doc.vStoreUndoStep(1579);
    doc.vDiscardUndoStep();
    doc.vDiscardUndoStep();
    doc.vDiscardUndoStep();
    EXPECT_EQ(pUndo->nGetStepCount(), 2);
    EXPECT_EQ(pUndo->m_nInd, 2);
    EXPECT_EQ(pUndo->m_arCmdIds[1], 32772u);
}

TEST(UndoManager, RemovingAStepOutsideTheListIsRefusedAndClearEmptiesAll)
{
    CRUndoManager undo;
    undo.vAddStep(new CMemFile, 1);
    undo.vAddStep(new CMemFile, 2);
    for (int nPos : {-1, 2})
    {
        SCOPED_TRACE(nPos);
        bool bRefused = false;
        try
        {
            undo.vRemoveStep(nPos);
        }
        catch (CInvalidArgException* e)
        {
            bRefused = true;
            e->Delete();
        }
        EXPECT_TRUE(bRefused);
    }
    undo.vRemoveStep(0);
    EXPECT_EQ(undo.nGetStepCount(), 1);
    EXPECT_EQ(undo.m_arCmdIds[0], 2u);
    undo.m_pTop = new CMemFile;
    undo.vClear();
    EXPECT_EQ(std::make_tuple(undo.nGetStepCount(), (int)undo.m_nInd, undo.m_pTop),
              std::make_tuple(0, 0, (CMemFile*)nullptr));
}
