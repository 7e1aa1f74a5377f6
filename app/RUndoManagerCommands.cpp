// The document's Undo and Redo commands: the manager's step, then the
// refresh of what depends on the reloaded model.
#include "app/KapDoc.h"
#include "app/RUndoManager.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "project/RCommon.h"
#include "runtime/FindFile.h"

BEGIN_MESSAGE_MAP(CKapDoc, CDocument)
    ON_COMMAND(CKapDoc::ID_EDIT_UNDO_STEP, OnEditUndo)
    ON_COMMAND(CKapDoc::ID_EDIT_REDO_STEP, OnEditRedo)
    ON_UPDATE_COMMAND_UI(CKapDoc::ID_EDIT_UNDO_STEP, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(CKapDoc::ID_EDIT_REDO_STEP, OnUpdateEditRedo)
    ON_COMMAND(CKapDoc::ID_FILE_SAVE_ARCHIVE, OnFileSaveArchive)
    ON_COMMAND(CKapDoc::ID_FILE_SAVE_UPLOAD, OnFileSaveUpload)
END_MESSAGE_MAP()

namespace kvundocmd
{
constexpr UINT nDeleteTrussFilesId = 65133;
// The setting that must not take effect while the model is refreshed.
constexpr int nCommonRefreshSetting = 151;

void vListTrussFiles(const CString& strFolder, CStringArray& arFiles)
{
    for (LPCTSTR pszPattern : {"*.zqp", "*.zqi"})
    {
        CGFindFile find(strCombinePath(strFolder, pszPattern));
        CString strName;
        while (find.bFindNext(strName))
            if (strName.CompareNoCase("general.zqi") != 0)
                arFiles.Add(strCombinePath(strFolder, strName));
    }
}
} // namespace kvundocmd

void CKapDoc::vRefreshAfterUndoStep()
{
    const short nSetting = m_common.nGetInt(kvundocmd::nCommonRefreshSetting);
    m_common.vSetInt(kvundocmd::nCommonRefreshSetting, 0);
    vUpdateModel(128);
    m_common.vSetInt(kvundocmd::nCommonRefreshSetting, nSetting);
}

void CKapDoc::OnEditUndo()
{
    const bool bHadTrusses = pGetAllTrussAr()->GetSize() > 0;
    m_pUndoManager->vUndo();
    vRefreshAfterUndoStep();
    if (!bHadTrusses || pGetAllTrussAr()->GetSize() > 0)
        return;
    // Every truss is gone: their design files would only confuse the
    // design program.
    const CString strFolder = strGetJobFolder();
    if (strFolder.IsEmpty())
        return;
    CStringArray arFiles;
    kvundocmd::vListTrussFiles(strFolder, arFiles);
    if (arFiles.GetSize() == 0 || AfxMessageBox(kvundocmd::nDeleteTrussFilesId, MB_YESNO) != IDYES)
        return;
    for (INT_PTR i = 0; i < arFiles.GetSize(); ++i)
        DeleteFile(arFiles[i]);
}

void CKapDoc::OnEditRedo()
{
    m_pUndoManager->vRedo();
    vRefreshAfterUndoStep();
}

void CKapDoc::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bStepStored && m_pUndoManager->m_bEnabled && m_pUndoManager->m_nInd > 0);
}

void CKapDoc::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bStepStored && m_pUndoManager->m_bEnabled
                   && (short)(m_pUndoManager->nGetStepCount() - m_pUndoManager->m_nInd) > 0);
}
