// New hands one trussmark to the truss design program. AutoNew (F9) and
// AutoNew+Design (F10): the frame starts the job over the selected trusses,
// or the whole project, keeps it as the running job and ends it when it has
// nothing left or a new run replaces it.
#include "mainframe/MainFrame.h"
#include "script/FolderBatch.h"

#include "app/KapApp.h"
#include "app/DesignRunRecord.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/DesignOrder.h"
#include "designlink/DesignProgramState.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/RZolDesignRun.h"
#include "designlink/TrussMarks.h"
#include "designlink/ViewDrawing.h"
#include "loads/RHoistLoadDesign.h"
#include "designlink/ZolConfigFiles.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "views/RProgress.h"
#include "runtime/Profile.h"
#include "runtime/RecentActions.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"

namespace kvautojobs
{
constexpr UINT IDS_BAD_NAME = 62966;
constexpr int nCodeStartDesign = 50;
constexpr int nCodeNewTruss = 3;
constexpr UINT IDS_NO_DESIGN_ORDER = 64663;
constexpr int nNoUpdateShowFlag = 29;
constexpr int nStageTrusses = 128;
constexpr int nTypeTruss = 4;
constexpr int nStageAll = 2047;

bool bUpdateRoofDuringDesign()
{
    if (AfxGetApp() == nullptr)
        return false;
    return iGetProfileInt("Settings", "UpdateRoofDuringDesign", 0, CKapApp::strGetIniPath(TRUE)) > 0;
}
} // namespace kvautojobs

void CMainFrame::OnZolNew()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    pSelection->vDeselectAll();
    pDoc->UpdateAllViews(nullptr);
    if (aMarks.GetSize() != 1)
        return;
    bZolNewTruss(static_cast<CRTruss*>(aTrusses[0]), pDoc);
}

bool CMainFrame::bZolNewTruss(CRTruss* pTruss, CKapDoc* pDoc)
{
    if (pTruss == nullptr || pDoc == nullptr)
        return false;
    if (!bIsValidDesignName(pTruss->m_strMark))
    {
        AfxMessageBox(kvautojobs::IDS_BAD_NAME, MB_OK);
        return false;
    }
    pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, 0, 0);
    CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1);
    if (pZol == nullptr)
        return false;
    vSendZolCommand(pZol, kvautojobs::nCodeNewTruss, pTruss->m_strDesignName, true);
    return true;
}

void CMainFrame::OnZolDesign()
{
    using namespace kvautojobs;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    auto* pRun = new CRZolDesignRun(this, false, true, pDoc);
    pDoc->vSetDesignRun(pRun);
    CWaitCursor wait;
    CKapChildFrame* pChild = pGetActiveKapFrame();
    if (pChild == nullptr || !pChild->bShowFlag(nNoUpdateShowFlag))
        pDoc->vUpdateModel(nStageTrusses);
    pDoc->vPrepareDesignFiles();
    CGOpenProfiles keep;
    vKeepDesignProfilesOpen(pDoc, keep);
    CObArray aTrusses;
    if (CRSelAr* pSelection = pDoc->pGetSelection())
    {
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (CRObject* pObject = pSelection->pGetObject(i);
                pObject != nullptr && pObject->nIsType(nTypeTruss) && static_cast<CRTruss*>(pObject)->bHasDesignFile())
                aTrusses.Add(pObject);
        pSelection->vDeselectAll();
    }
    CStringArray aOrder, aAnalysis;
    vGetDesignOrder(pDoc, aTrusses, aOrder, aAnalysis);
    if (aOrder.GetSize() == 0)
    {
        AfxMessageBox(IDS_NO_DESIGN_ORDER, MB_OK);
        vGetTrussMarks(aTrusses, aOrder);
    }
    vSetDesignCoversProject(pDoc, pRun->bCoversProject(aOrder, *pDoc->pGetAllTrussAr()));
    CObArray aNamed;
    for (INT_PTR i = 0; i < aOrder.GetSize(); ++i)
        vGetTrussesByZqpName(*pDoc->pGetAllTrussAr(), aOrder[i], aNamed);
    pRun->vPrepareDesignFiles(aAnalysis, aOrder);
    vAddTimeCaseSuffixes(aAnalysis, pDoc);
    vAddTimeCaseSuffixes(aOrder, pDoc);
    // While the user decides, the design program or whoever else looks finds
    // the design files written on disk, not waiting in the cache.
    keep.vCloseAll();
    if (!pRun->bAskDesign(aOrder, aNamed))
        return;
    const CString strRequest =
        bZolMultiThreadDesign() ? pRun->strBuildRequest(aOrder, aAnalysis) : strBuildPlainRequest(aOrder, aAnalysis);
    // The bar and the plan view wait for the design program only when there
    // is one to report back: without it nothing would ever move the bar,
    // close it or let the view draw again, and the bar would cover the status
    // bar as if a design were running.
    const bool bZol = pGetZolWnd(pDoc, 0, 0, 0) != nullptr;
    if (bZol)
    {
        vOpenDesignProgress(this, nGetDesignNameCount() > 0 ? nGetDesignNameCount()
                                                            : int(aOrder.GetSize() + aAnalysis.GetSize()));
        bSetViewDrawing(bUpdateRoofDuringDesign());
    }
    if (!m_bLayoutAutoUpdate)
    {
        delete m_pLayoutUpdateGuard;
        m_pLayoutUpdateGuard = new CRLayoutUpdateGuard;
        pDoc->vUpdateModel(nStageAll);
    }
    pRun->vSendRequest(strRequest);
}

void CMainFrame::OnZolAutoNew() { vStartZolRun(new CRZolAutoNew(this, true, true)); }

void CMainFrame::OnZolAutoNewDesign()
{
    // The run holds the plan view only while a design program can end it.
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bZol = pGetZolWnd(pDoc, 1, 0, 1) != nullptr;
    vStartZolRun(new CRZolAutoNewDesign(this, false, !bZol || kvautojobs::bUpdateRoofDuringDesign()));
    // A run that no design program carries on would wait for ever, its full
    // progress bar over the status bar until Stop is pressed: its design
    // files are written, so it ends here; a batch goes on with its next
    // project.
    if (m_pAutoNew != nullptr && !bZol)
    {
        vEndZolRun(true, pDoc, CString(), true);
        CRProgress::pGetInstance()->vClose();
    }
    if (bBatchAwaitsRun() && m_pAutoNew == nullptr)
        vBatchRunEnded();
}

void CMainFrame::vStartZolRun(CRZolAutoNew* pJob)
{
    using namespace kvautojobs;
    if (pJob == nullptr)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    vEndZolRun(false, pDoc, CString(), false);
    if (pDoc == nullptr)
    {
        delete pJob;
        return;
    }
    if (!m_bLayoutAutoUpdate)
    {
        delete m_pLayoutUpdateGuard;
        m_pLayoutUpdateGuard = new CRLayoutUpdateGuard;
        pDoc->vUpdateModel(nStageAll);
    }
    pDoc->vPrepareDesignRun();
    const bool bWork = pJob->bStart(pDoc);
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        pSelection->vDeselectAll();
    pDoc->UpdateAllViews(nullptr);
    if (!bWork)
    {
        delete pJob;
        return;
    }
    if (!pJob->bMarksAreValidNames())
    {
        AfxMessageBox(IDS_BAD_NAME, MB_OK);
        delete pJob;
        return;
    }
    if (!pJob->bConfirm() || pJob->nGetCount() <= 0)
    {
        delete pJob;
        return;
    }
    pJob->vSetCeilingLevels(pDoc);
    m_pAutoNew = pJob;
    // While the run lasts, each truss searches the layout for its supports
    // once; the answers go when the run ends.
    pGetDesignRunRecord(pDoc)->bSetRunActive(true);
    // A designing job asks for the window of a design command; a creating
    // one for the design program's window of the document.
    const bool bDesignJob = dynamic_cast<CRZolAutoNewDesign*>(pJob) != nullptr;
    CWnd* pZol = bDesignJob ? pGetZolWnd(pDoc, 1, 0, 1) : pGetZolWndForStart(pDoc, 1);
    if (bDesignJob && pZol != nullptr)
        vSendZolCommand(pZol, nCodeStartDesign, CString(), true);
    pDoc->m_bDesignRunFinished = 0;
    if (!pJob->bStep(pDoc, 0))
        vEndZolRun(true, pDoc, CString(), true);
}

void CMainFrame::vEndZolRun(bool bDone, CKapDoc* pDoc, const CString& strDesignName, bool bRestore)
{
    if (m_pAutoNew == nullptr && bRestore)
        bSetViewDrawing(true);
    delete m_pLayoutUpdateGuard;
    m_pLayoutUpdateGuard = nullptr;
    if (m_pAutoNew != nullptr)
        // The frame runs one job at a time; whichever project it ran for,
        // the project's cached supports are now out of date.
        for (CKapDoc* pOpen : CKapDoc::aGetOpenDocuments())
            if (pOpen->m_pAutoDesign == nullptr)
                pGetDesignRunRecord(pOpen)->bSetRunActive(false);
    delete m_pAutoNew;
    m_pAutoNew = nullptr;
    if (bDone && pDoc != nullptr)
    {
        pDoc->m_bDesignRunFinished = 1;
        // Trusses the run designed may now lie on each other: the update
        // that follows looks for them.
        pDoc->m_bOverlapCheck = 1;
        pDoc->vFinishDesignRun();
        // The run may have designed rafters for one dead load where the job
        // gives two; the designer hears of it now, while the run is fresh.
        vCheckRafterLoads(pDoc);
        if (!strDesignName.IsEmpty())
        {
            const CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
            for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
                if (CRTruss* pTruss = aTrusses.pGetTruss(i);
                    pTruss != nullptr && pTruss->m_strDesignName.CompareNoCase(strDesignName) == 0)
                {
                    bZolOpenTruss(pTruss, pDoc, bUseHoistDesign2021());
                    break;
                }
        }
    }
    if (pDoc != nullptr)
        pDoc->pGetDesignLinks()->vClearSplitMarks();
    if (bDone)
        vBatchRunEnded();
}

void CMainFrame::vSetAutoDesignState(int nValue)
{
    if (auto* pDesign = dynamic_cast<CRZolAutoNewDesign*>(m_pAutoNew))
        pDesign->vSetRemainderAnswer(nValue);
}

void CMainFrame::vNotifyRunTruss(CRTruss* pTruss)
{
    if (m_pAutoNew != nullptr)
        m_pAutoNew->vForgetTruss(pTruss);
}

void CMainFrame::OnZolAutoNewDone()
{
    if (m_pAutoNew == nullptr)
        return;
    // The end of a run talks to the design program and may go on with more
    // trusses: a crash in there must show that it was here.
    vAddRecentCommand("OnZolAutoNewDone", 0, 0);
    m_pAutoNew->vOnDone();
    vAddRecentCommand("OnZolAutoNewDone, exit", 0, 0);
}
