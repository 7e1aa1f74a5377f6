// The project's undo steps: whole-document snapshots in memory, each with
// the command that was about to change the document.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxTempl.h"

#include <vector>


class CRUndoManager
{
public:
    CRUndoManager() = default;
    ~CRUndoManager();
    CRUndoManager(const CRUndoManager&) = delete;
    CRUndoManager& operator=(const CRUndoManager&) = delete;

    // Where an edit begins: the active document as it is now becomes the
    // step Undo goes back to (nothing while undo is switched off). The
    // answer says whether a step was added.
    bool bRecordStep(UINT nCmdId, int nFlags);
    // Where that edit is cancelled: drops only the step its own record
    // added, never one the user made before, so the records and the drops
    // come in pairs.
    void vDiscardRecordedStep();
    // Where an edit was accepted that may have changed nothing (a sheet
    // closed with OK as it was opened): the step its record added goes
    // again when the project is as that step holds it, so Undo offers only
    // real changes.
    void vDropRecordedStepIfUnchanged();

    // The snapshot at the position is deleted and taken out of the list.
    void vRemoveStep(int nPos);
    void vClear();

    // Snapshots the active document (without previews and background) with
    // its current wall type. Steps above the current position (the redo
    // steps) go, the oldest goes beyond the limit; a negative position keeps
    // the snapshot as the newest state instead of adding it.
    bool bStoreStep(UINT nCmdId, int nPos);
    void vUndo();
    void vRedo();
    // Back to the last step, which is then forgotten: for commands that
    // took a step and end without a change.
    void vStepBack();
    // Reloads the active document from the snapshot at the position; at or
    // past the end from the newest state, which is then deleted.
    void vRestoreStep(int nPos);

    // Appends a snapshot made elsewhere (the manager owns it from here).
    void vAddStep(CMemFile* pStep, UINT nCmdId);
    int nGetStepCount() const { return (int)m_arSteps.GetSize(); }
    // Edits begun and not cancelled: every record counts, also one that added
    // no snapshot.
    int nGetRecordCount() const { return (int)m_arRecorded.size(); }

    short m_nMax = 10;
    short m_nInd = 0;
    int m_bEnabled = 1;
    CMemFile* m_pTop = nullptr;
    CArray<CMemFile*, CMemFile*> m_arSteps;
    CUIntArray m_arCmdIds;

private:
    // Per open record, the snapshot it added (none when it added nothing).
    std::vector<CMemFile*> m_arRecorded;
};
