// Undo steps come and go in pairs: a cancelled edit drops only what its own
// start recorded, never a step the user made before, also when edits nest.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "commands/RCommand.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "walls/RWallType.h"

// The tests cover the undo list at two levels: the manager's own calls and the document's store
// and discard hooks, which edits use. Storing puts a snapshot and its command ID in the list. Undo
// and redo move the index m_nInd through it, and m_pTop keeps the newest state while older ones
// are shown. Tests that restore a state first make their document the forced active one. The last
// test adds a main window with a running command to see how an undo treats it.
TEST(UndoManager, ACancelledEditKeepsTheStepsMadeBefore)
{
    CKapDoc doc;
    CRUndoManager* pUndo = doc.pGetUndoManager();
    pUndo->m_bEnabled = 1;
    pUndo->m_nMax = 10;
    // Discarding with nothing stored must not take the index below 0.
    doc.vDiscardUndoStep();
    EXPECT_EQ(pUndo->m_nInd, 0);

    // Two accepted edits, then nested cancelled ones.
    for (UINT nCmd : {32771u, 32772u})
        doc.vStoreUndoStep(nCmd);
    // The inner edit 1579 starts inside 920. Each discard takes off one step, the newest first, so
    // both go and 32771 and 32772 remain.
    doc.vStoreUndoStep(920);
    doc.vStoreUndoStep(1579);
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
    // With two steps the valid positions are 0 and 1, so these are the nearest values outside on
    // either side.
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
            // MFC exceptions are thrown as pointers, and the handler that ends one has to release
            // it with Delete.
            e->Delete();
        }
        EXPECT_TRUE(bRefused);
    }
    undo.vRemoveStep(0);
    EXPECT_EQ(undo.nGetStepCount(), 1);
    EXPECT_EQ(undo.m_arCmdIds[0], 2u);
    // This is set by hand because no undo has run; clearing must drop the saved newest state along
    // with the steps.
    undo.m_pTop = new CMemFile;
    undo.vClear();
    EXPECT_EQ(std::make_tuple(undo.nGetStepCount(), (int)undo.m_nInd, undo.m_pTop),
              std::make_tuple(0, 0, (CMemFile*)nullptr));
}

namespace
{
// The active document for the manager while a test runs.
struct CForcedDocForTest
{
    // Declare this after the document: it is then destroyed first, and the forced pointer never
    // outlives its document.
    explicit CForcedDocForTest(CKapDoc* pDoc) { vSetForcedDoc(pDoc); }
    ~CForcedDocForTest() { vSetForcedDoc(nullptr); }
};

// The state is spread over a number, a text and a pointer into an array, so a restore that misses
// one of them shows up. The old wall types are deleted before the array is emptied, since
// RemoveAll only drops the pointers. The current type must then be set again because it pointed at
// a deleted one.
void vSetState(CKapDoc& doc, short nDesignCode, const char* pszJob, const char* pszWallType)
{
    doc.eDesignCode = nDesignCode;
    doc.m_asString[4] = pszJob;
    for (INT_PTR i = 0; i < doc.pGetWallTypeAr()->GetSize(); ++i)
        delete doc.pGetWallTypeAr()->GetAt(i);
    doc.pGetWallTypeAr()->RemoveAll();
    doc.pGetWallTypeAr()->Add(new CRWallType("Base", 100.0, 0.0, 0.0, 0));
    doc.pGetWallTypeAr()->Add(new CRWallType(pszWallType, 200.0, 0.0, 0.0, 0));
    doc.vSetCurrentWallType(doc.pGetWallTypeAr()->GetAt(1));
}

// The current wall type is compared by name, because the restored object need not be at the old
// address. A null pointer reads as "none".
std::tuple<int, CString, CString> tState(const CKapDoc& doc)
{
    const CRWallType* pCurrent = doc.pGetCurrentWallType();
    return {doc.eDesignCode, doc.strGetJobText(4), pCurrent != nullptr ? pCurrent->m_strName : CString("none")};
}
} // namespace

TEST(UndoManager, UndoAndRedoWalkThroughTheSnapshotsAndTheNewestState)
{
    CKapDoc doc;
    CForcedDocForTest forced(&doc);
    CRUndoManager* pUndo = doc.pGetUndoManager();
    pUndo->m_bEnabled = 1;
    pUndo->m_nMax = 10;
    vSetState(doc, 1, "first", "A");
    // Each step holds the state before an edit: step 0 gets "first" and step 1 gets "second",
    // while "third" exists only in the document.
    ASSERT_TRUE(pUndo->bStoreStep(32771, 0));
    EXPECT_EQ(doc.m_bStepStored, 1);
    vSetState(doc, 2, "second", "B");
    pUndo->bStoreStep(32772, 0);
    vSetState(doc, 3, "third", "C");
    // The flag is cleared so that the check below shows the undo itself marking the document as
    // modified.
    doc.SetModifiedFlag(FALSE);

    // The first undo has to save "third" in m_pTop before it loads step 1, or redo could never get
    // back to it.
    pUndo->vUndo();
    EXPECT_EQ(tState(doc), std::make_tuple(2, CString("second"), CString("B")));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_NE(pUndo->m_pTop, nullptr);
    pUndo->vUndo();
    EXPECT_EQ(tState(doc), std::make_tuple(1, CString("first"), CString("A")));
    EXPECT_EQ(pUndo->m_nInd, 0);
    pUndo->vUndo();  // nothing older
    EXPECT_EQ(tState(doc), std::make_tuple(1, CString("first"), CString("A")));

    pUndo->vRedo();
    EXPECT_EQ(tState(doc), std::make_tuple(2, CString("second"), CString("B")));
    // The second redo passes the last step, so it loads the saved newest state, releases it and
    // puts the index back at 2.
    pUndo->vRedo();
    EXPECT_EQ(tState(doc), std::make_tuple(3, CString("third"), CString("C")));
    EXPECT_EQ(pUndo->m_pTop, nullptr);
    EXPECT_EQ(pUndo->m_nInd, 2);

    // A new edit after an undo drops the steps that could be redone.
    pUndo->vUndo();
    // The undo left the index at 1. The new step takes that place: the count stays 2, slot 1
    // changes from 32772 to 32773 and the saved newest state goes.
    pUndo->bStoreStep(32773, 0);
    EXPECT_EQ(pUndo->nGetStepCount(), 2);
    EXPECT_EQ(pUndo->m_arCmdIds[1], 32773u);
    EXPECT_EQ(pUndo->m_pTop, nullptr);
}

TEST(UndoManager, StoringBeyondTheLimitDropsTheOldestAndStepBackForgetsTheLastStep)
{
    CKapDoc doc;
    CForcedDocForTest forced(&doc);
    CRUndoManager* pUndo = doc.pGetUndoManager();
    pUndo->m_bEnabled = 1;
    pUndo->m_nMax = 10;
    // With a limit of 10 the list settles at 11 steps. Of the twelve stored, 1000 to 1011, only
    // 1000 is dropped, so the first ID is 1001.
    for (UINT n = 0; n < 12; ++n)
    {
        doc.eDesignCode = (short)n;
        pUndo->bStoreStep(1000 + n, 0);
    }
    EXPECT_EQ(pUndo->nGetStepCount(), 11);
    EXPECT_EQ(pUndo->m_nInd, 11);
    EXPECT_EQ(pUndo->m_arCmdIds[0], 1001u);

    doc.eDesignCode = 99;
    // The last snapshot was taken at design code 11, so 99 gives way to 11. The step is removed
    // too and cannot be redone.
    pUndo->vStepBack();
    EXPECT_EQ(doc.eDesignCode, 11);
    EXPECT_EQ(pUndo->nGetStepCount(), 10);
    EXPECT_EQ(pUndo->m_nInd, 10);

    // A disabled manager leaves the document alone.
    pUndo->m_bEnabled = 0;
    doc.eDesignCode = 50;
    pUndo->vUndo();
    pUndo->vStepBack();
    EXPECT_EQ(doc.eDesignCode, 50);
}

TEST(UndoManager, EveryEditHookIsOneStepBackAndACancelledEditLeavesNoneBehind)
{
    CKapDoc doc;
    CForcedDocForTest forced(&doc);
    CRUndoManager* pUndo = doc.pGetUndoManager();
    pUndo->m_bEnabled = 1;
    pUndo->m_nMax = 10;
    vSetState(doc, 1, "first", "A");
    doc.vStoreUndoStep(32774);
    vSetState(doc, 2, "second", "B");
    doc.vStoreUndoStep(32775);
    vSetState(doc, 3, "third", "C");
    // A dialog opened and cancelled: its step goes again.
    doc.vStoreUndoStep(32816);
    // The discard removes only the dialog's step. The document still reports a stored step, since
    // two real ones remain.
    doc.vDiscardUndoStep();
    EXPECT_EQ(pUndo->nGetStepCount(), 2);
    EXPECT_EQ(doc.m_bStepStored, 1);

    pUndo->vUndo();
    EXPECT_EQ(tState(doc), std::make_tuple(2, CString("second"), CString("B")));
    pUndo->vUndo();
    EXPECT_EQ(tState(doc), std::make_tuple(1, CString("first"), CString("A")));
    // Two redos reach "third", which shows that the discarded step neither took a place in the
    // list nor spoiled the newest state.
    pUndo->vRedo();
    pUndo->vRedo();
    EXPECT_EQ(tState(doc), std::make_tuple(3, CString("third"), CString("C")));

    // With undo switched off in the settings no snapshot is taken.
    pUndo->m_bEnabled = 0;
    doc.vStoreUndoStep(32773);
    EXPECT_EQ(pUndo->nGetStepCount(), 2);
}

namespace
{
// Notes what the document tells it around an undo; it may refuse undoing.
class CUndoWatchCommand : public CRCommand
{
public:
    explicit CUndoWatchCommand(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    // Deletion is logged so that the test can see whether a command was destroyed or merely set
    // aside.
    ~CUndoWatchCommand() override { m_pLog->push_back("deleted"); }
    void vOnDocRestored() override { m_pLog->push_back("before"); }
    void vAfterDocRestored() override
    {
        // The entry tells whether the command is already the active one again when this call
        // comes.
        m_pLog->push_back(pGetActiveCommand() == this ? "after, active" : "after, parked");
    }
    bool bRefreshAfterUndo() override { return true; }
    void vRefreshAfterUndo() override { m_pLog->push_back("refresh"); }
    bool bAllowUndo() override { return m_bAllow; }
    std::vector<std::string>* m_pLog;
    bool m_bAllow = true;
};
} // namespace

TEST(UndoManager, TheRunningCommandIsParkedAroundUndoAndMayRefuseIt)
{
    CKapDoc doc;
    CForcedDocForTest forced(&doc);
    CRUndoManager* pUndo = doc.pGetUndoManager();
    pUndo->m_bEnabled = 1;
    pUndo->m_nMax = 10;
    vSetState(doc, 1, "first", "A");
    ASSERT_TRUE(pUndo->bStoreStep(32771, 0));
    vSetState(doc, 2, "second", "B");

    CWinApp app("UndoTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    std::vector<std::string> log;
    auto* pCommand = new CUndoWatchCommand(&log);
    frame.m_pCommand = pCommand;
    // The queued command has its own log, so its deletion does not mix with the running command's
    // entries.
    std::vector<std::string> queuedLog;
    frame.m_aCommandQueue.Add(new CUndoWatchCommand(&queuedLog));

    // A refusal must leave the document as it is and call none of the logged hooks.
    pCommand->m_bAllow = false;
    doc.OnEditUndo();
    EXPECT_EQ(tState(doc), std::make_tuple(2, CString("second"), CString("B")));
    EXPECT_TRUE(log.empty());

    pCommand->m_bAllow = true;
    doc.OnEditUndo();
    EXPECT_EQ(tState(doc), std::make_tuple(1, CString("first"), CString("A")));
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after, active", "refresh"}));
    EXPECT_EQ(frame.m_pCommand, pCommand);
    // Parking empties the queue: what waited was meant for the old model.
    EXPECT_EQ(frame.m_aCommandQueue.GetSize(), 0);
    EXPECT_EQ(queuedLog, std::vector<std::string>{"deleted"});
    // The log is declared after the frame and so is destroyed before it. The command writes to the
    // log as it dies, so it is taken from the frame and deleted while the log still exists.
    frame.m_pCommand = nullptr;
    delete pCommand;
    app.m_pMainWnd = nullptr;
}
