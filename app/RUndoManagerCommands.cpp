// The document's Undo and Redo commands: the manager's step, then the
// refresh of what depends on the reloaded model.
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"

#include "commands/RCommand.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "app/RProjectData.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "project/RCommon.h"
#include "project/RLayerToolbar.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <map>
#include <set>
#include <string>

BEGIN_MESSAGE_MAP(CKapDoc, CDocument)
    ON_COMMAND(CKapDoc::ID_EDIT_UNDO_STEP, OnEditUndo)
    ON_COMMAND(CKapDoc::ID_EDIT_REDO_STEP, OnEditRedo)
    ON_UPDATE_COMMAND_UI(CKapDoc::ID_EDIT_UNDO_STEP, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(CKapDoc::ID_EDIT_REDO_STEP, OnUpdateEditRedo)
    // The project's own Save and Save As, not the framework's: they export
    // the quotation, run the follow-up program, offer the earlier formats
    // and move the lock.
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(CKapDoc::ID_FILE_SAVE_ARCHIVE, OnFileSaveArchive)
    ON_COMMAND(CKapDoc::ID_FILE_SAVE_UPLOAD, OnFileSaveUpload)
    ON_COMMAND(986, OnSignatures)
    ON_COMMAND(994, OnSendMail)
    ON_UPDATE_COMMAND_UI(994, OnUpdateSendMail)
    ON_UPDATE_COMMAND_UI(986, OnUpdateSignatures)
    ON_COMMAND(32941, OnLooseTimber)
    ON_COMMAND(33233, OnSelectBackground)
    ON_UPDATE_COMMAND_UI(33233, OnUpdateBackgroundCommand)
    ON_COMMAND(33234, OnDeleteBackground)
    ON_UPDATE_COMMAND_UI(33234, OnUpdateBackgroundCommand)
    ON_COMMAND(33258, OnConvertBackground)
    ON_UPDATE_COMMAND_UI(33258, OnUpdateBackgroundCommand)
    ON_COMMAND(33235, OnToggleBackground)
    ON_UPDATE_COMMAND_UI(33235, OnUpdateToggleBackground)
    ON_COMMAND(32838, OnSaveDxf)
END_MESSAGE_MAP()

namespace kvundocmd
{
// The setting that must not take effect while the model is refreshed.
constexpr int nCommonRefreshSetting = 151;

// The trusses waiting for their design files to be written wait on through
// an undo: the reload and its refresh neither add to nor take from the list.
class CPendingUpdatesAside
{
public:
    explicit CPendingUpdatesAside(CRProjectData* pData)
        : m_pData(pData), m_pList(pData != nullptr ? pData->m_pPendingTrussUpdates : nullptr)
    {
        if (m_pData != nullptr)
            m_pData->m_pPendingTrussUpdates = nullptr;
    }
    ~CPendingUpdatesAside()
    {
        if (m_pData != nullptr)
            m_pData->m_pPendingTrussUpdates = m_pList;
    }
    CPendingUpdatesAside(const CPendingUpdatesAside&) = delete;
    CPendingUpdatesAside& operator=(const CPendingUpdatesAside&) = delete;

private:
    CRProjectData* m_pData;
    CRPendingTrussUpdates* m_pList;
};

// A step brings the project's girder flags and plies back, not the design
// files the general page wrote them into; their next read-back would give the
// trusses the undone choice again. The values per design file before the
// step: a file whose trusses disagree is left as it lies. A step may also
// split a design in two or join two (link matching): a file is written by
// what its trusses hold after the step, and one they do not agree on is left
// alone; a file of a name the project did not have before is compared with
// what it says for the girder, and keeps its own plies.
class CDesignKeysAcrossStep
{
public:
    explicit CDesignKeysAcrossStep(CKapDoc& doc) : m_doc(doc) { vCollect(m_before); }
    // Each design file whose trusses the step gave another girder or other
    // plies says so.
    void vWriteChanged()
    {
        std::map<std::string, SFile> after;
        vCollect(after);
        for (const auto& [strFile, state] : after)
        {
            const auto it = m_before.find(strFile);
            if (state.nGirder >= 0)
            {
                const int nWas = it != m_before.end() ? it->second.nGirder : state.pTruss->nGirderKeyInFile(&m_doc);
                if (nWas >= 0 && nWas != state.nGirder)
                    state.pTruss->vWriteGirderKey(&m_doc);
            }
            if (state.bDepthAgrees && it != m_before.end() && it->second.bDepthAgrees &&
                it->second.strDepth != state.strDepth)
                state.pTruss->vWritePliesKey(&m_doc);
        }
    }

private:
    struct SFile
    {
        int nGirder = 0; // -1 where the trusses disagree
        CString strDepth;
        bool bDepthAgrees = true;
        const CRTruss* pTruss = nullptr; // the first of them
    };
    void vCollect(std::map<std::string, SFile>& files) const
    {
        CRTrussAr& aAll = *m_doc.pGetAllTrussAr();
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
            if (const CRTruss* pTruss = aAll.pGetTruss(i))
            {
                const int nGirder = pTruss->bHasReturn() ? 1 : 0;
                const CString strDepth = pTruss->strDepthValue();
                const auto [it, bNew] = files.emplace(strKey(*pTruss), SFile{nGirder, strDepth, true, pTruss});
                if (bNew)
                    continue;
                if (it->second.nGirder != nGirder)
                    it->second.nGirder = -1;
                if (it->second.strDepth != strDepth)
                    it->second.bDepthAgrees = false;
            }
    }
    std::string strKey(const CRTruss& truss) const
    {
        CString strFile = truss.GetDesignFileName(&m_doc);
        strFile.MakeUpper();
        return std::string(LPCTSTR(strFile));
    }
    CKapDoc& m_doc;
    // Only the values count: the trusses before the step are not the ones after it.
    std::map<std::string, SFile> m_before;
};

// The running command may hold objects an undo would pull away from it.
bool bCommandAllowsUndo()
{
    CRCommand* pCommand = pGetActiveCommand();
    return pCommand == nullptr || pCommand->bAllowUndo();
}
} // namespace kvundocmd

void CKapDoc::vRefreshAfterUndoStep()
{
    const short nSetting = m_common.nGetInt(kvundocmd::nCommonRefreshSetting);
    m_common.vSetInt(kvundocmd::nCommonRefreshSetting, 0);
    m_pProjectData->vUpdateTimeCases(this);
    pGetZqpOrder()->vUpdate(this);
    // A restored load area knows the trusses it leaves out only as indexes
    // and has no covered trusses yet; the stages below leave load areas
    // alone, so without this the area would load every truss and offer no
    // exclusion until some later edit.
    vUpdateLoadAreas();
    vUpdateModel(128);
    if (CRCommand* pCommand = pGetActiveCommand(); pCommand != nullptr && pCommand->bRefreshAfterUndo())
        pCommand->vRefreshAfterUndo();
    // The step may hold other layers than the toolbar offers: a layer made
    // since would stay on offer, one deleted since would be missing.
    if (CRLayerToolbar* pToolbar = CKapChildFrame::pFindLayerToolbar())
    {
        pToolbar->vFillLayers(pGetLayers());
        if (CKapChildFrame* pFrame = pGetActiveKapFrame())
            pToolbar->vSelectLayer(pFrame->m_nCurLayer);
    }
    m_common.vSetInt(kvundocmd::nCommonRefreshSetting, nSetting);
}

void CKapDoc::OnEditUndo()
{
    if (!kvundocmd::bCommandAllowsUndo())
        return;
    const bool bHadTrusses = pGetAllTrussAr()->GetSize() > 0;
    {
        kvundocmd::CPendingUpdatesAside aside(m_pProjectData);
        kvundocmd::CDesignKeysAcrossStep designKeys(*this);
        m_pUndoManager->vUndo();
        vRefreshAfterUndoStep();
        designKeys.vWriteChanged();
    }
    if (!bHadTrusses || pGetAllTrussAr()->GetSize() > 0)
        return;
    // Every truss is gone: their design files would only confuse the
    // design program.
    vAskDeleteTrussFiles(strGetJobFolder());
}

void CKapDoc::OnEditRedo()
{
    if (!kvundocmd::bCommandAllowsUndo())
        return;
    kvundocmd::CPendingUpdatesAside aside(m_pProjectData);
    kvundocmd::CDesignKeysAcrossStep designKeys(*this);
    m_pUndoManager->vRedo();
    vRefreshAfterUndoStep();
    designKeys.vWriteChanged();
}

void CKapDoc::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bUndoEnabled && m_bStepStored && m_pUndoManager->m_bEnabled && m_pUndoManager->m_nInd > 0 &&
                   kvundocmd::bCommandAllowsUndo());
}

void CKapDoc::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bUndoEnabled && m_bStepStored && m_pUndoManager->m_bEnabled
                   && (short)(m_pUndoManager->nGetStepCount() - m_pUndoManager->m_nInd) > 0
                   && kvundocmd::bCommandAllowsUndo());
}
