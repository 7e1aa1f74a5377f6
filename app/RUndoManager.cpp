#include "app/RUndoManager.h"
#include "app/KapDoc.h"

#include "platform/afx/AfxArchive.h"
#include "commands/RCommand.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "walls/RWallType.h"

#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"

#include <memory>
#include <vector>

namespace
{
// Records a cancelled edit never discards keep their entries; a bound keeps
// a long session of accepted edits from piling them up.
constexpr size_t nMaxOpenRecordsUm = 64;

// How far each truss's design has come lives beside the project, in the
// design files and in memory; the step keeps it so that the layout that
// follows an undo sees the trusses as they were, not as files say now.
void vStoreDesignStates(CArchive& ar, CKapDoc& doc)
{
    CRTrussAr* pTrusses = doc.pGetTrussAr();
    ar << (int32_t)pTrusses->GetSize();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        ar << pTrusses->pGetTruss(i)->m_nDesignState;
}

void vRestoreDesignStates(CArchive& ar, CKapDoc& doc)
{
    CRTrussAr* pTrusses = doc.pGetTrussAr();
    int32_t nCount = 0;
    ar >> nCount;
    for (int32_t i = 0; i < nCount; ++i)
    {
        short nState = 0;
        ar >> nState;
        if (i < pTrusses->GetSize())
            pTrusses->pGetTruss(i)->m_nDesignState = nState;
    }
}

// The active project as a step holds it: without previews and background,
// with its current wall type and the trusses' design states.
CMemFile* pSnapshot(CKapDoc& doc)
{
    auto* pStep = new CMemFile(1024);
    CArchive ar(pStep, CArchive::store, 1024);
    ar.m_pDocument = &doc;
    const int nStorePreviews = doc.m_nStorePreviews;
    doc.m_nStorePreviews = 0;
    doc.Serialize(ar);
    doc.m_nStorePreviews = nStorePreviews;
    ar << (short)iFindInArray(*doc.pGetWallTypeAr(), doc.pGetCurrentWallType());
    vStoreDesignStates(ar, doc);
    ar.Close();
    return pStep;
}

// The running command and the view's input step stay out of the way while
// the model is reloaded under them, and come back at the step they had
// reached; whatever the reload made active has no place beside them.
class CParkedCommand
{
public:
    explicit CParkedCommand(CKapView* pView)
        : m_pFrame(DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd())), m_pView(pView)
    {
        m_pCommand = m_pFrame != nullptr ? m_pFrame->m_pCommand : nullptr;
        m_pInput = m_pView != nullptr ? m_pView->pInput : nullptr;
        if (m_pCommand != nullptr)
            m_pCommand->vOnDocRestored();
        if (m_pView != nullptr)
            CKapView::vSetInput(m_pView, nullptr, false);
        if (m_pFrame != nullptr)
            m_pFrame->vReplaceCommand(nullptr);
    }
    ~CParkedCommand()
    {
        if (m_pFrame != nullptr)
        {
            if (m_pFrame->m_pCommand != nullptr && m_pFrame->m_pCommand != m_pCommand)
                delete m_pFrame->m_pCommand;
            m_pFrame->vReplaceCommand(m_pCommand);
        }
        if (m_pView != nullptr)
            CKapView::vSetInput(m_pView, m_pInput, m_pView->pInput != m_pInput);
    }
    CRCommand* pGetCommand() const { return m_pCommand; }
    CParkedCommand(const CParkedCommand&) = delete;
    CParkedCommand& operator=(const CParkedCommand&) = delete;

private:
    CMainFrame* m_pFrame;
    CKapView* m_pView;
    CRCommand* m_pCommand = nullptr;
    CRInput* m_pInput = nullptr;
};

bool bSameBytes(CMemFile& a, CMemFile& b)
{
    if (a.GetLength() != b.GetLength())
        return false;
    a.SeekToBegin();
    b.SeekToBegin();
    std::vector<BYTE> aBytes(size_t(a.GetLength())), bBytes(size_t(b.GetLength()));
    a.Read(aBytes.data(), UINT(aBytes.size()));
    b.Read(bBytes.data(), UINT(bBytes.size()));
    return aBytes == bBytes;
}
}

CRUndoManager::~CRUndoManager()
{
    vClear();
}

bool CRUndoManager::bRecordStep(UINT nCmdId, int nFlags)
{
    (void)nFlags;
    CMemFile* pAdded = nullptr;
    if (m_bEnabled && bStoreStep(nCmdId, 0) && m_nInd > 0)
        pAdded = m_arSteps[m_nInd - 1];
    if (m_arRecorded.size() >= nMaxOpenRecordsUm)
        m_arRecorded.erase(m_arRecorded.begin());
    m_arRecorded.push_back(pAdded);
    return pAdded != nullptr;
}

void CRUndoManager::vDiscardRecordedStep()
{
    if (m_arRecorded.empty())
        return;
    CMemFile* pRecorded = m_arRecorded.back();
    m_arRecorded.pop_back();
    if (!m_bEnabled || pRecorded == nullptr)
        return;
    for (int i = 0; i < nGetStepCount(); ++i)
    {
        if (m_arSteps[i] != pRecorded)
            continue;
        vRemoveStep(i);
        if (m_nInd > i)
            --m_nInd;
        return;
    }
}

void CRUndoManager::vDropRecordedStepIfUnchanged()
{
    if (m_arRecorded.empty() || m_arRecorded.back() == nullptr || !m_bEnabled)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    std::unique_ptr<CMemFile> pNow(pSnapshot(*pDoc));
    if (bSameBytes(*m_arRecorded.back(), *pNow))
        vDiscardRecordedStep();
}

void CRUndoManager::vAddStep(CMemFile* pStep, UINT nCmdId)
{
    m_arSteps.InsertAt(m_nInd, pStep);
    m_arCmdIds.InsertAt(m_nInd, nCmdId);
    ++m_nInd;
}

void CRUndoManager::vRemoveStep(int nPos)
{
    if (nPos < 0 || nPos >= nGetStepCount())
        AfxThrowInvalidArgException();
    CMemFile* pStep = m_arSteps[nPos];
    for (CMemFile*& p : m_arRecorded)
        if (p == pStep)
            p = nullptr;
    delete pStep;
    m_arSteps.RemoveAt(nPos);
    m_arCmdIds.RemoveAt(nPos);
}

void CRUndoManager::vClear()
{
    for (int i = 0; i < nGetStepCount(); ++i)
        delete m_arSteps[i];
    m_arSteps.RemoveAll();
    m_arCmdIds.RemoveAll();
    delete m_pTop;
    m_pTop = nullptr;
    m_nInd = 0;
    m_arRecorded.clear();
}

bool CRUndoManager::bStoreStep(UINT nCmdId, int nPos)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CMemFile* pStep = pSnapshot(*pDoc);
    pDoc->m_bStepStored = 1;

    if (m_nInd < nGetStepCount())
    {
        delete m_pTop;
        m_pTop = nullptr;
        while (nGetStepCount() > m_nInd)
            vRemoveStep(nGetStepCount() - 1);
    }
    if (m_nInd > m_nMax)
    {
        vRemoveStep(0);
        --m_nInd;
    }
    if (nPos < 0)
    {
        delete m_pTop;
        m_pTop = pStep;
        return true;
    }
    vAddStep(pStep, nCmdId);
    return true;
}

void CRUndoManager::vUndo()
{
    if (!m_bEnabled || nGetStepCount() == 0 || m_nInd <= 0)
        return;
    if (m_nInd == nGetStepCount())
        bStoreStep(0, -1);
    --m_nInd;
    vRestoreStep(m_nInd);
}

void CRUndoManager::vRedo()
{
    if (!m_bEnabled || nGetStepCount() > m_nMax + 1 || m_nInd > nGetStepCount())
        return;
    ++m_nInd;
    vRestoreStep(m_nInd);
}

void CRUndoManager::vStepBack()
{
    if (!m_bEnabled || nGetStepCount() == 0 || m_nInd <= 0)
        return;
    --m_nInd;
    vRestoreStep(m_nInd);
    vRemoveStep(m_nInd);
}

void CRUndoManager::vRestoreStep(int nPos)
{
    CWaitCursor wait;
    const bool bTop = nPos >= nGetStepCount();
    CMemFile* pStep = bTop ? m_pTop : (nPos >= 0 ? m_arSteps[nPos] : nullptr);
    if (pStep == nullptr)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pStep->SeekToBegin();
    CKapView* pView = pGetActiveKapView();
    CRCommand* pCommand = nullptr;
    {
        CParkedCommand parked(pView);
        pCommand = parked.pGetCommand();
        CArchive ar(pStep, CArchive::load, 1024);
        ar.m_pDocument = pDoc;
        const int nStorePreviews = pDoc->m_nStorePreviews;
        pDoc->m_nStorePreviews = 0;
        // The snapshot is the whole project as this program wrote it, also
        // for a project that came as a viewer package: read as a package, the
        // trusses would lose their mark records (types, loads) and links.
        const BYTE bViewerFile = pDoc->bViewerFile;
        pDoc->bViewerFile = 0;
        pDoc->DeleteContents();
        pDoc->Serialize(ar);
        pDoc->bViewerFile = bViewerFile;
        pDoc->m_nStorePreviews = nStorePreviews;
        short nWallType = -1;
        ar >> nWallType;
        CRWallTypeAr* pTypes = pDoc->pGetWallTypeAr();
        pDoc->vSetCurrentWallType(nWallType >= 0 && nWallType < pTypes->GetSize() ? pTypes->GetAt(nWallType) : nullptr);
        vRestoreDesignStates(ar, *pDoc);
        ar.Close();
        if (bTop)
        {
            delete m_pTop;
            m_pTop = nullptr;
        }
        pDoc->vRefreshTrussMetalWork();
    }
    if (pCommand != nullptr)
        pCommand->vAfterDocRestored();
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pView);
    pDoc->vSetModified(true);
}
