/*
 * Runs jobs that create and design trusses in a separate design program, one command at a time.
 * bStart fills m_aJobTrusses with the trusses of the job and m_aToDo with one truss per mark still
 * to create; bStep then takes the next work from m_aToDo whenever it is called. A true result
 * keeps the job going and false ends it. CRZolAutoNewDesign adds refitting and designing after the
 * creation, and CRZolAutoFitDesign waits for a fit to finish before it designs. Design files are
 * written before a command goes out, since the command carries only names.
 */
#include "designlink/RZolAutoNew.h"

#include "designlink/AutoJobFrame.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "core/RSelAr.h"
#include "designlink/DesignProgramState.h"
#include "designlink/MasterTrusses.h"
#include "designlink/RZolDesignRun.h"
#include "designlink/RZolJoint.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussLookups.h"
#include "designlink/TrussMarks.h"
#include "designlink/ViewDrawing.h"
#include "designlink/ZolConfigFiles.h"
#include "floor/RInfillSection.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RSupportRecord.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RConfirmDlg.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "printing/RefitTrusses.h"
#include "runtime/WindowHelpers.h"
#include "views/RMsgBox.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "project/RCommon.h"
#include "trussedit/RDesignLinks.h"
#include "trussedit/RFindMatching.h"

#include <vector>

namespace kvautonew
{
// These go out to the design program, except CODE_FIT_DONE, which comes in as the nCode of bStep.
enum : int
{
    CODE_CREATE_ONLY = 20,
    CODE_CREATE_DESIGN = 56,
    CODE_CREATE_YES = 27,
    CODE_BATCH_NO = 21,
    CODE_BATCH_YES = 26,
    CODE_PENDING = 39,
    CODE_DONE = 25,
    CODE_FIT_DONE = 110,
};
constexpr UINT ID_DONE = 33005;
constexpr UINT IDS_GABLE_LADDER_CHECK = 33306;
constexpr UINT IDS_REMAINING = 64723;
constexpr UINT IDS_REFIT_TITLE = 64699;
constexpr UINT IDS_REFIT_QUESTION = 64700;
constexpr int nConfirmNew = 0;
constexpr int nStageTrusses = 128;
constexpr int nStageTransfer = 8;
constexpr short nFamilyGableLadder = 6;
constexpr short nFamilySpandrel = 7;
constexpr int nStageAll = 2047;
constexpr short nUpdateAllFlag = 19;
constexpr int nHipsOneByOneSetting = 142;
constexpr int nMatchInfillSetting = 152;
constexpr int nRereadStateSetting = 72;
constexpr int nTypeTruss = 4;
constexpr const char* pszZolClass = "ZolWClass";

bool bIs(const CRTruss* p, int nFamily, int nVariant)
{
    return p->m_Type.m_nFamily == nFamily && p->m_Type.m_nVariant == nVariant;
}
bool bIsPost(const CRTruss* p) { return bIs(p, 5, 10); }
bool bIsPanel(const CRTruss* p) { return p->m_Type.m_nFamily == 9; }

// The members the design program makes from a master truss's design.
bool bInHipGroup(const CRTruss* p) { return p->m_Type.bIsHipGroupFloorJoistOrMetalWeb(); }

bool bUpdateAllFlag()
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr && pFlags->nGet(nUpdateAllFlag) != 0;
}

// Names are separated by a bar, so A1 and B2 become A1|B2. An empty list gives an empty string.
CString strJoinNames(const CStringArray& a)
{
    CString str;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        str += (i > 0 ? "|" : "") + a[i];
    return str;
}

CString strResource(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The user answers in this program while the design program is on top.
void vBringMainFront() { vActivateWindowByClass(pszZolClass, AfxGetMainWnd()); }
} // namespace kvautonew

void vInvalidateChildFrames()
{
    // A frame that holds several views is invalidated once per view, which only marks the same
    // area again.
    for (CKapDoc* pDoc : CKapDoc::aGetOpenDocuments())
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
            if (CView* pView = pDoc->GetNextView(pos))
                if (CFrameWnd* pChild = pView->GetParentFrame())
                    pChild->Invalidate();
}

void vSetMarkUndesigned(CKapDoc* pDoc, const CString& strMark)
{
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), strMark, aOfMark);
    // State 1 means still to be designed; bOfferRemainingDesign takes a state above 1 as finished.
    // The cast relies on vGetTrussesByMark returning nothing but trusses.
    for (INT_PTR k = 0; k < aOfMark.GetSize(); ++k)
        static_cast<CRTruss*>(aOfMark[k])->m_nDesignState = 1;
}

// A truss the active frame does not show is left out, so what the user has hidden is not created.
bool bAutoNewTakes(CKapDoc* pDoc, CRTruss* pTruss)
{
    return pDoc != nullptr && pTruss != nullptr && bIsShownInActiveFrame(pDoc, pTruss) &&
           pTruss->m_Type.bIsDesignable(*pDoc->pGetCommon(), false);
}

CRZolAutoNew::CRZolAutoNew(CMainFrame* pFrame, bool bCreateOnly, bool bViewDrawing)
    : m_bCreateOnly(bCreateOnly ? 1 : 0), m_pFrame(pFrame)
{
    // The drawing switch lies outside this object and holds for the life of the job. The
    // destructor turns it on, whatever it was before.
    bSetViewDrawing(bViewDrawing);
}

CRZolAutoNew::~CRZolAutoNew() { bSetViewDrawing(true); }

// True means the command was handed to the frame, not that the design program has finished it.
// Without its window or without a frame nothing is sent.
bool CRZolAutoNew::bSendToZol(CKapDoc* pDoc, int nCode, const CString& strPayload)
{
    CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1);
    if (pZol == nullptr || m_pFrame == nullptr)
        return false;
    m_pFrame->vSendZolCommand(pZol, nCode, strPayload, true);
    return true;
}

void CRZolAutoNew::vCollectTrusses(CKapDoc* pDoc)
{
    m_bTookAll = 0;
    m_aJobTrusses.RemoveAll();
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (CRObject* pObject = pSelection->pGetObject(i);
                pObject != nullptr && pObject->nIsType(kvautonew::nTypeTruss))
                m_aJobTrusses.Add(pObject);
    // A selection without any truss, for instance walls alone, counts as no selection and takes
    // the whole project.
    if (m_aJobTrusses.GetSize() == 0)
    {
        m_bTookAll = 1;
        m_aJobTrusses.Append(*pDoc->pGetAllTrussAr());
    }
    // Filtering comes after the choice between selection and project. Selected trusses that are
    // all filtered out thus give an empty job and not the whole project.
    vFilterTrusses(pDoc, m_aJobTrusses);
}

namespace kvautonew
{
// One truss stands for its mark, so ten trusses under two marks give at most two entries. With
// bUncreatedOnly the design file of that one truss decides for the mark.
void vPickPerMark(const CRTrussAr& aTrusses, CRTrussAr& aOut, bool bUncreatedOnly)
{
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
        if (CRTruss* pRep = pGetMarkRepresentative(aTrusses, aMarks[m]);
            pRep != nullptr && (!bUncreatedOnly || !pRep->bHasDesignFile()))
            aOut.Add(pRep);
}
} // namespace kvautonew

void CRZolAutoNew::vPickOnePerMark(const CRTrussAr& aTrusses, CRTrussAr& aOut)
{
    kvautonew::vPickPerMark(aTrusses, aOut, false);
}

void CRZolAutoNew::vPickUncreatedPerMark(const CRTrussAr& aTrusses, CRTrussAr& aOut)
{
    kvautonew::vPickPerMark(aTrusses, aOut, true);
}

bool CRZolAutoNew::bStart(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return false;
    vCollectTrusses(pDoc);
    // Compared after the filter. With 40 trusses, 3 of them already created, the list holds 37 and
    // the job does not count as the whole project.
    m_bWholeProject = m_aJobTrusses.GetSize() == pDoc->pGetAllTrussAr()->GetSize() ? 1 : 0;
    m_aToDo.RemoveAll();
    vPickOnePerMark(m_aJobTrusses, m_aToDo);
    // m_aToDo shrinks with each step, so the number at the start is kept for vCollectInfillTrusses
    // and vOnDone.
    m_nStartCount = int(m_aToDo.GetSize());
    return m_aToDo.GetSize() > 0;
}

int CRZolAutoNew::nGetCount() { return int(m_aToDo.GetSize()); }

void CRZolAutoNew::vFilterTrusses(CKapDoc* pDoc, CRTrussAr& aTrusses)
{
    // Runs backwards so that a removal does not shift entries still to be tested. Overrides of
    // this method decide what a job accepts.
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        if (CRTruss* p = aTrusses.pGetTruss(i); p == nullptr || p->bHasDesignFile() || !bAutoNewTakes(pDoc, p))
            aTrusses.RemoveAt(i);
}

bool CRZolAutoNew::bMarksAreValidNames()
{
    CStringArray aMarks;
    vGetTrussMarks(m_aJobTrusses, aMarks);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (!bIsValidShortName(aMarks[i]))
            return false;
    return true;
}

bool CRZolAutoNew::bConfirm()
{
    CStringArray aMarks;
    vGetTrussMarks(m_aJobTrusses, aMarks);
    m_bAnswer = 0;
    // With a single mark there is nothing to choose, and the job goes on with the answer 0.
    if (aMarks.GetSize() < 2)
        return true;
    std::vector<CRTruss*> aList;
    for (INT_PTR i = 0; i < m_aJobTrusses.GetSize(); ++i)
        aList.push_back(m_aJobTrusses.pGetTruss(i));
    CRConfirmDlg dlg(aList, kvautonew::nConfirmNew);
    const INT_PTR nAnswer = dlg.DoModal();
    // Cancel stops the job, while a No lets it run with m_bAnswer 0.
    if (nAnswer == IDCANCEL)
        return false;
    m_bAnswer = nAnswer == IDOK || nAnswer == IDYES ? 1 : 0;
    return true;
}

void CRZolAutoNew::vSetCeilingLevels(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // In the second pass each truss is set again with the results of the complete first pass in
    // place.
    for (int nPass = 0; nPass < 2; ++nPass)
        for (INT_PTR i = 0; i < m_aJobTrusses.GetSize(); ++i)
            if (CRTruss* p = m_aJobTrusses.pGetTruss(i))
                pDoc->bSetTrussRoofLevel(p);
}

// Both lists hold bare pointers, so a truss about to be deleted must be taken out here or later
// steps would use a dangling one. m_nStartCount is left as it was.
void CRZolAutoNew::vForgetTruss(CRTruss* pTruss)
{
    for (CRTrussAr* pList : {&m_aToDo, &m_aJobTrusses})
        for (INT_PTR i = pList->GetSize() - 1; i >= 0; --i)
            if (pList->GetAt(i) == pTruss)
                pList->RemoveAt(i);
}

void CRZolAutoNew::vCollectInfillTrusses(CKapDoc* pDoc, CRTrussAr& aOut)
{
    // A job of at most one mark leaves infill alone unless it covers the whole project.
    if (m_nStartCount <= 1 && !m_bWholeProject)
        return;
    CPBaseAr<CRInfillSection*> aSections;
    vGetInfillSectionsOfTrusses(m_aJobTrusses, aSections);
    CRTrussAr aCollected;
    for (INT_PTR s = 0; s < aSections.GetSize(); ++s)
        if (CRInfillSection* pSection = aSections.GetAt(s))
            for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
                if (CRTruss* p = pSection->m_arMembers.pGetTruss(i); p != nullptr && !p->bHasDesignFile())
                    aCollected.Add(p);
    // Matching runs before one truss per mark is picked, so the pick goes by the marks as they
    // stand afterwards. The links are rebuilt only when matches were found.
    if (aCollected.GetSize() > 0 && pDoc->nGetCommonInt(kvautonew::nMatchInfillSetting) != 0)
    {
        CRFindMatching finder(pDoc);
        CRMatchAr aMatches;
        finder.vFindMatches(aCollected, aCollected, aMatches);
        vApplyMatches(finder, aMatches);
        if (aMatches.GetSize() > 0)
            pDoc->pGetDesignLinks()->vRebuild(pDoc);
    }
    vPickOnePerMark(aCollected, aOut);
}

// Hands over the first match and removes it from the queue, so the caller has to create it. The
// test is a plain function pointer and cannot capture, which is why the document is passed as an
// argument.
CRTruss* CRZolAutoNew::pTakeFirst(bool (*pfnTest)(CKapDoc*, CRTruss*), CKapDoc* pDoc)
{
    for (INT_PTR i = 0; i < m_aToDo.GetSize(); ++i)
        if (CRTruss* p = m_aToDo.pGetTruss(i); p != nullptr && pfnTest(pDoc, p))
        {
            m_aToDo.RemoveAt(i);
            return p;
        }
    return nullptr;
}

CRTruss* CRZolAutoNew::pTakeNextCreatable(CKapDoc* pDoc)
{
    return pTakeFirst(
        [](CKapDoc* d, CRTruss* p) {
            // Asks bIsDesignable with true where bAutoNewTakes passed false. A truss let into the
            // job can therefore fail here and wait for a later choice in bStep.
            return !p->bHasDesignFile() && !kvautonew::bIsPost(p) && !kvautonew::bIsPanel(p) &&
                   p->m_Type.bIsDesignable(*d->pGetCommon(), true);
        },
        pDoc);
}

CRTruss* CRZolAutoNew::pTakeLooseTimber10(CKapDoc* pDoc)
{
    return pTakeFirst([](CKapDoc*, CRTruss* p) { return kvautonew::bIsPost(p) && !p->bHasDesignFile(); }, pDoc);
}

CRTruss* CRZolAutoNew::pTakeWallPanel(CKapDoc* pDoc)
{
    return pTakeFirst([](CKapDoc*, CRTruss* p) { return kvautonew::bIsPanel(p) && !p->bHasDesignFile(); }, pDoc);
}

CRTruss* CRZolAutoNew::pTakeHipWithDormerMaster(CKapDoc* pDoc)
{
    return pTakeFirst(
        [](CKapDoc* d, CRTruss* p) {
            // Fits a truss without a dormer whose master has one. It is created singly, as the
            // batch would start it from a copy of the master's design.
            if (!(kvautonew::bIs(p, 0, 1) || kvautonew::bIs(p, 0, 5)) || p->bHasDormer())
                return false;
            CRTruss* pMaster = pFindMasterTruss(d, p);
            return pMaster != nullptr && pMaster->bHasDormer();
        },
        pDoc);
}

CRTruss* CRZolAutoNew::pTakeHipWithoutMaster(CKapDoc* pDoc)
{
    // When the setting is on, this choice is skipped altogether.
    if (pDoc->nGetCommonInt(kvautonew::nHipsOneByOneSetting) != 0)
        return nullptr;
    // strPrepareBatch drops a truss that has no master, so members of the hip group without one
    // have to be taken before the batch is formed.
    return pTakeFirst(
        [](CKapDoc* d, CRTruss* p) { return kvautonew::bInHipGroup(p) && pFindMasterTruss(d, p) == nullptr; }, pDoc);
}

int CRZolAutoNew::nTakeBatch(CRTrussAr& aBatch)
{
    // Takes all that the earlier choices left, apart from posts and panels. The backward walk
    // makes the removal simple and puts the batch in reverse queue order.
    for (INT_PTR i = m_aToDo.GetSize() - 1; i >= 0; --i)
        if (CRTruss* p = m_aToDo.pGetTruss(i);
            p != nullptr && !p->bHasDesignFile() && !kvautonew::bIsPost(p) && !kvautonew::bIsPanel(p))
        {
            aBatch.Add(p);
            m_aToDo.RemoveAt(i);
        }
    return int(aBatch.GetSize());
}

bool CRZolAutoNew::bStep(CKapDoc* pDoc, int)
{
    using namespace kvautonew;
    // After a batch has gone out, further calls send nothing and answer true, so a repeated
    // message cannot start it twice.
    if (m_bOwnStepSent)
        return true;
    if (pDoc == nullptr)
        return false;
    if (m_aToDo.GetSize() == 0)
    {
        // Infill is looked for only once the queue is empty. Members that have a design file by
        // then are skipped, which lets the job come to an end.
        CRTrussAr aInfill;
        vCollectInfillTrusses(pDoc, aInfill);
        if (aInfill.GetSize() == 0)
        {
            if (bCopyMissingLoadTransfer(pDoc))
                pDoc->vUpdateModel(nStageTrusses);
            // A job that began with nothing to create, or whose count vOnDone has already reset,
            // posts no message.
            if (m_nStartCount > 0)
                if (CWnd* pMain = AfxGetMainWnd())
                    pMain->PostMessage(WM_COMMAND, ID_DONE);
            if (bUpdateAllFlag())
                pDoc->vUpdateModel(nStageAll);
            return false;
        }
        m_aToDo.Append(aInfill);
    }
    // The order matters: the batch copies its masters' design files, so trusses that can be
    // created singly go first. Posts and panels come last.
    CRTruss* pOne = pTakeNextCreatable(pDoc);
    if (pOne == nullptr)
        pOne = pTakeHipWithDormerMaster(pDoc);
    if (pOne == nullptr)
        pOne = pTakeHipWithoutMaster(pDoc);
    if (pOne != nullptr)
    {
        // One truss per call; the rest of the queue waits for the next one.
        vCreateOne(pDoc, pOne);
        return true;
    }
    CRTrussAr aBatch;
    if (nTakeBatch(aBatch) > 0)
        return bCreateBatch(pDoc, aBatch);
    pOne = pTakeLooseTimber10(pDoc);
    if (pOne == nullptr)
        pOne = pTakeWallPanel(pDoc);
    if (pOne != nullptr)
    {
        vCreateOne(pDoc, pOne);
        return true;
    }
    return false;
}

void CRZolAutoNew::vCreateOne(CKapDoc* pDoc, CRTruss* pTruss)
{
    CRSelAr* pSelection = pDoc->pGetSelection();
    if (pSelection != nullptr)
    {
        // vWriteLoadDependency runs with this truss as the sole selection. Afterwards the
        // selection is empty, so what the user had selected is not restored.
        pSelection->vDeselectAll();
        pSelection->Add(pTruss);
    }
    vWriteLoadDependency(pDoc, pTruss);
    if (pSelection != nullptr)
        pSelection->vDeselectAll();
    // A yes in bConfirm outweighs m_bCreateOnly: it sends 27 in either case. Without it the code
    // is 20 for creating only and 56 for creating and designing.
    const int nCode = m_bAnswer ? kvautonew::CODE_CREATE_YES
                                : (m_bCreateOnly ? kvautonew::CODE_CREATE_ONLY : kvautonew::CODE_CREATE_DESIGN);
    vSendTrussCommand(pDoc, pTruss, nCode);
}

void CRZolAutoNew::vSendTrussCommand(CKapDoc* pDoc, CRTruss* pTruss, int nCode)
{
    // The command passes just the design name, so the files must be complete before it is sent.
    pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, 0, 0);
    bSendToZol(pDoc, nCode, pTruss->m_strDesignName);
}

bool CRZolAutoNew::bCreateBatch(CKapDoc* pDoc, CRTrussAr& aBatch)
{
    const CString strNames = strPrepareBatch(pDoc, aBatch);
    // The flag is set only when the command went out. If it did not, the next step works on with
    // what is left in the queue.
    if (bSendToZol(pDoc, m_bAnswer ? kvautonew::CODE_BATCH_YES : kvautonew::CODE_BATCH_NO, strNames))
        m_bOwnStepSent = true;
    return true;
}

CString CRZolAutoNew::strPrepareBatch(CKapDoc* pDoc, CRTrussAr& aBatch)
{
    using namespace kvautonew;
    for (INT_PTR i = aBatch.GetSize() - 1; i >= 0; --i)
    {
        CRTruss* p = aBatch.pGetTruss(i);
        if (p == nullptr || bIsPost(p))
            continue;
        CRTruss* pMaster = pFindMasterTruss(pDoc, p);
        if (pMaster == nullptr)
        {
            // Without a master there is no design to start from. The backward loop allows the
            // removal.
            aBatch.RemoveAt(i);
            continue;
        }
        // The member starts from its master's design and results.
        CopyFile(pMaster->GetDesignFilePath(pDoc), p->GetDesignFilePath(pDoc), FALSE);
        const CString strDesignFile = p->GetDesignFileName(pDoc);
        // Two files are copied, and both replace what the member had.
        CopyFile(pMaster->GetDesignFileName(pDoc), strDesignFile, FALSE);
        // The copied file brings along the master's load transfer. Both the list kept in the
        // document and the section in the file are dropped, so the member does not take over loads
        // that belong to the master.
        vRemoveSupportList(pDoc->pGetLoadTransferMap(), p->m_strDesignName);
        bDeleteProfileSection(strDesignFile, "Load_Trans");
        if (bUseHoistDesign2021())
            bDeleteProfileSection(strDesignFile, "Hoist");
        // The whole mark goes back to undesigned, not just the truss in the batch, because the
        // copied results are the master's.
        vSetMarkUndesigned(pDoc, p->m_strMark);
    }
    if (aBatch.GetSize() == 0)
        return CString();
    CWaitCursor wait;
    const bool bReread = pDoc->nGetCommonInt(nRereadStateSetting) != 0;
    CStringArray aNames;
    for (INT_PTR i = 0; i < aBatch.GetSize(); ++i)
    {
        CRTruss* p = aBatch.pGetTruss(i);
        if (bIsPost(p))
            continue;
        pDoc->pGetDesignLinks()->vWriteDesignFiles(p, pDoc, 1, 2, 0);
        aNames.Add(p->m_strDesignName);
        // Read after the files are written, so the state in memory matches the file.
        if (bReread)
            p->vReadDesignState(pDoc);
    }
    if (bReread && aBatch.GetSize() > 0)
    {
        // The model is updated once after all states are read, and the load dependencies are
        // written on that basis.
        pDoc->vUpdateModel(nStageTrusses);
        CRSelAr* pSelection = pDoc->pGetSelection();
        for (INT_PTR i = 0; i < aBatch.GetSize() && pSelection != nullptr; ++i)
        {
            CRTruss* p = aBatch.pGetTruss(i);
            if (bIsPost(p))
                continue;
            // As in vCreateOne, the truss is selected just for the call that follows.
            pSelection->Add(p);
            vWriteLoadDependency(pDoc, p);
            pSelection->vDeselectAll();
        }
    }
    // The caller's array is emptied as well, since it is passed by reference; the names in the
    // result are what remains of the batch.
    aBatch.RemoveAll();
    return strJoinNames(aNames);
}

void CRZolAutoNew::vOnDone()
{
    using namespace kvautonew;
    // With the design program closed nothing is reported, and m_nStartCount keeps its value.
    if (FindWindow(pszZolClass, nullptr) == nullptr)
        return;
    vInvalidateChildFrames();
    CString strCount;
    strCount.Format("%d", m_nStartCount);
    if (m_pFrame != nullptr)
        m_pFrame->vSendZolCommand(CWnd::FromHandle(FindWindow(pszZolClass, nullptr)), CODE_DONE, strCount, true);
    if (m_nStartCount <= 0)
        return;
    // Reset before the checks, so a second call for the same job stops above and does not repeat
    // them.
    m_nStartCount = 0;
    // Gable ladders of the active document are checked even when they were not in the job. A truss
    // can be listed twice, which does no harm.
    CRTrussAr aCheck;
    aCheck.Append(m_aJobTrusses);
    if (CKapDoc* pDoc = pGetActiveDoc())
        for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
            if (CRTruss* p = pDoc->pGetTrussAr()->pGetTruss(i); p != nullptr && p->m_Type.m_nFamily == nFamilyGableLadder)
                aCheck.Add(p);
    for (INT_PTR i = 0; i < aCheck.GetSize(); ++i)
    {
        CRTruss* p = aCheck.pGetTruss(i);
        if (p == nullptr)
            continue;
        // Holds from a spacing of exactly 1000 upwards. The first truss that meets it shows the
        // message and ends the check.
        if ((p->m_Type.m_nFamily == nFamilyGableLadder || p->bIsMultiple()) && p->dGetSpacing() >= 1000.0)
        {
            AfxMessageBox(IDS_GABLE_LADDER_CHECK, MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (p->m_Type.m_nFamily == nFamilySpandrel && p->nGetGableBracketCount() > 0)
            if (CKapDoc* pDoc = pGetActiveDoc())
            {
                p->bHasGeometry(pDoc);
                p->vUpdateGeometry(pDoc);
            }
    }
}

CRZolAutoNewDesign::CRZolAutoNewDesign(CMainFrame* pFrame, bool bCreateOnly, bool bViewDrawing)
    : CRZolAutoNew(pFrame, bCreateOnly, bViewDrawing)
{
}

bool CRZolAutoNewDesign::bStart(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return false;
    vCollectTrusses(pDoc);
    m_bWholeProject = m_aJobTrusses.GetSize() == pDoc->pGetAllTrussAr()->GetSize() ? 1 : 0;
    m_aToDo.RemoveAll();
    // Queues just the marks still to be created, while m_aJobTrusses keeps the existing trusses
    // for the design. With five marks, two of them created, the queue starts with three.
    vPickUncreatedPerMark(m_aJobTrusses, m_aToDo);
    m_nStartCount = int(m_aToDo.GetSize());
    // It also designs trusses that exist already.
    return m_aJobTrusses.GetSize() > 0;
}

// Counts the trusses of the job, where the base class counts the marks still waiting.
int CRZolAutoNewDesign::nGetCount() { return int(m_aJobTrusses.GetSize()); }

// Null entries stay in the list, unlike in the base class, so loops over m_aJobTrusses have to
// test for null.
void CRZolAutoNewDesign::vFilterTrusses(CKapDoc* pDoc, CRTrussAr& aTrusses)
{
    // Trusses the design program knows stay: this job designs them too,
    // and so does the fit job, which creates nothing.
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        if (CRTruss* p = aTrusses.pGetTruss(i); p != nullptr && !bAutoNewTakes(pDoc, p))
            aTrusses.RemoveAt(i);
}

void CRZolAutoNewDesign::vSetRemainderAnswer(int nValue)
{
    // 2 records that the automatic answer has been used, and a later call cannot arm it again.
    if (m_nRemainderAnswer != 2)
        m_nRemainderAnswer = nValue;
}

void CRZolAutoNewDesign::vStartDesign(CKapDoc* pDoc, bool bAnswer)
{
    // One request at a time; bOfferRemainingDesign clears the flag when another round is wanted.
    if (m_bDesignStarted || pDoc == nullptr)
        return;
    // Set from the start: a warning shown while the design files are written
    // lets messages through, and none of them may start a second request.
    m_bDesignStarted = 1;
    vRunDesignRequest(m_pFrame, pDoc, bAnswer, *this);
}

void CRZolAutoNewDesign::vGetTrussesToDesign(CKapDoc* pDoc, CObArray& aTrusses)
{
    // A designed truss whose load transfer moved since its design file was
    // written is designed again.
    for (INT_PTR i = 0; i < m_aJobTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = m_aJobTrusses.pGetTruss(i);
            pTruss != nullptr && pTruss->bHasDesignFile() && !pTruss->bLoadTransferMatches(pDoc))
            pTruss->m_nDesignState = 1;
    // Without a selection, trusses already designed are left out. Trusses the user selected are
    // all designed, whatever their state.
    if (m_bTookAll)
        vGetNotDesigned(m_aJobTrusses, aTrusses);
    else
        aTrusses.Append(m_aJobTrusses);
}

bool CRZolAutoNewDesign::bStep(CKapDoc* pDoc, int nCode)
{
    using namespace kvautonew;
    // Creating comes first: while the queue holds trusses, the base class does the step. With the
    // flag set it returns true at once.
    if (m_aToDo.GetSize() > 0 || m_bOwnStepSent)
        return CRZolAutoNew::bStep(pDoc, nCode);
    if (pDoc == nullptr)
        return false;
    CRTrussAr aInfill;
    vCollectInfillTrusses(pDoc, aInfill);
    if (aInfill.GetSize() > 0)
    {
        // Infill joins both lists, so it is created now and designed later with the rest.
        m_aJobTrusses.Append(aInfill);
        m_aToDo.Append(aInfill);
        return CRZolAutoNew::bStep(pDoc, nCode);
    }
    if (bCopyMissingLoadTransfer(pDoc))
        pDoc->vUpdateModel(nStageTrusses);
    CRTrussAr aRefit;
    // Cancelling the refit question ends the whole job.
    if (!bOfferRefit(pDoc, aRefit))
        return false;
    if (aRefit.GetSize() > 0)
    {
        // The transfer stage is brought up to date before the fit list is filled.
        pDoc->vUpdateModel(nStageTransfer);
        CRAutoFitList list(m_pFrame, pDoc);
        vFillAutoFitList(list, aRefit);
        if (m_pFrame != nullptr)
            m_pFrame->vRunAutoFit(list, aRefit, m_bAnswer != 0);
        return true;
    }
    if (!m_bDesignStarted)
    {
        if (bUpdateAllFlag())
            pDoc->vUpdateModel(nStageAll);
        vStartDesign(pDoc, false);
        // From here on the test at the top passes each call to the base class, so no second
        // request follows while the flag is set.
        m_bOwnStepSent = true;
        return true;
    }
    // Designs held back earlier go first; the remaining trusses are counted only when none could
    // be sent.
    if (bSendPendingDesigns(pDoc))
        return true;
    if (bOfferRemainingDesign(pDoc))
        return false;
    if (bUpdateAllFlag())
        pDoc->vUpdateModel(nStageAll);
    vStartDesign(pDoc, false);
    m_bOwnStepSent = true;
    return true;
}

bool CRZolAutoNewDesign::bOfferRemainingDesign(CKapDoc* pDoc)
{
    for (INT_PTR i = m_aJobTrusses.GetSize() - 1; i >= 0; --i)
    {
        CRTruss* p = m_aJobTrusses.pGetTruss(i);
        if (p == nullptr)
            continue;
        p->vReadDesignState(pDoc);
        // Finished trusses leave the job, so the next round covers only those still open.
        if (p->m_nDesignState > 1)
            m_aJobTrusses.RemoveAt(i);
    }
    // Designed in several threads, the trusses finish without a word each
    // to the list; it learns their states here.
    if (bZolMultiThreadDesign())
        vRefreshListStates(pDoc);
    if (m_aJobTrusses.GetSize() == 0)
        return true;
    // An answer of 1 lets one further round start without a question and becomes 2. The round
    // after that asks the user again.
    if (m_nRemainderAnswer == 1)
        m_nRemainderAnswer = 2;
    else
    {
        kvautonew::vBringMainFront();
        if (AfxMessageBox(kvautonew::IDS_REMAINING, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return true;
        pDoc->vSetDesignRun(nullptr);
    }
    // Allows vStartDesign to run once more. False tells bStep that a new round is wanted, true
    // that the job is over.
    m_bDesignStarted = 0;
    return false;
}

bool CRZolAutoNewDesign::bOfferRefit(CKapDoc* pDoc, CRTrussAr& aRefit)
{
    using namespace kvautonew;
    CRChangedTrussLists* pChanged = pDoc->pGetChangedTrussAr();
    CRRefitLists lists;
    vCollectRefitTrusses(*pChanged, pDoc, lists);
    CStringArray aMarks;
    vGetRefitMarks(lists, aMarks);
    if (lists.aProcessed.GetSize() > 0)
        vMarkRefitUndesigned(lists, pDoc);
    auto vEmptyChanged = [pChanged] { pChanged->vClearTrussLists(); };
    if (aMarks.GetSize() == 0)
        return true;
    vBringMainFront();
    CStringArray aChosen;
    const INT_PTR nMarks = aMarks.GetSize();
    for (INT_PTR i = 0; i < nMarks; ++i)
    {
        CRTrussAr aOfMark;
        vGetRefitTrussesByMark(lists, aMarks[i], aOfMark);
        // The trusses in question stand out in the drawing while the box is open, and the
        // highlight goes before the answer is looked at.
        pDoc->vHighlightTrusses(aOfMark);
        CString strTitle, strText;
        strTitle.Format(strResource(IDS_REFIT_TITLE), int(i + 1), int(nMarks));
        strText.Format(strResource(IDS_REFIT_QUESTION), (LPCTSTR)aMarks[i]);
        CRMsgBox box(strText, strTitle, 32);
        const INT_PTR nAnswer = box.DoModal();
        pDoc->vUnhighlightTrusses(aOfMark);
        if (nAnswer == IDCANCEL)
        {
            vEmptyChanged();
            return false;
        }
        if (nAnswer == IDYES)
            aChosen.Add(aMarks[i]);
        else if (nAnswer == CRMsgBox::IDC_ALL)
        {
            // Starts at the current mark, so earlier refusals stand. With four marks and the
            // answers Yes, No and All, marks 1, 3 and 4 are chosen.
            for (INT_PTR k = i; k < nMarks; ++k)
                aChosen.Add(aMarks[k]);
            break;
        }
    }
    for (INT_PTR m = 0; m < aChosen.GetSize(); ++m)
    {
        CRTrussAr aOfMark;
        vGetRefitTrussesByMark(lists, aChosen[m], aOfMark);
        // One truss per mark is enough for the fit.
        if (aOfMark.GetSize() > 0)
            aRefit.Add(aOfMark.GetAt(0));
    }
    // Emptied after the choice is complete, so the next step does not ask about the same changes
    // again.
    vEmptyChanged();
    return true;
}

bool CRZolAutoNewDesign::bSendPendingDesigns(CKapDoc* pDoc)
{
    CRDesignLinks* pLinks = pDoc->pGetDesignLinks();
    // With one truss or none there is nothing to wait for, and the split marks are dropped.
    if (m_aJobTrusses.GetSize() <= 1)
    {
        pLinks->vClearSplitMarks();
        return false;
    }
    CStringArray aNames;
    if (!pLinks->bTakePendingDesigns(pDoc, aNames))
        return false;
    // A failed send counts as nothing pending, and bStep moves on to the remaining trusses.
    return bSendToZol(pDoc, kvautonew::CODE_PENDING, kvautonew::strJoinNames(aNames));
}

CRZolAutoFitDesign::CRZolAutoFitDesign(CMainFrame* pFrame) : CRZolAutoNewDesign(pFrame, true, true) {}

bool CRZolAutoFitDesign::bStep(CKapDoc* pDoc, int nCode)
{
    using namespace kvautonew;
    // Any other message leaves the job waiting; true keeps it alive.
    if (nCode != CODE_FIT_DONE)
        return true;
    if (m_bDesignStarted || pDoc == nullptr)
        return false;
    if (bCopyMissingLoadTransfer(pDoc))
        pDoc->vUpdateModel(nStageTrusses);
    if (bUpdateAllFlag())
        pDoc->vUpdateModel(nStageAll);
    // The answer given for the fit is passed on, where the base class starts its design with
    // false.
    vStartDesign(pDoc, m_bAnswer != 0);
    return true;
}

bool CRZolAutoFitDesign::bStartWith(CKapDoc*, const CRTrussAr& aTrusses)
{
    // Takes over the given trusses without filtering them. If all marks have a design file the
    // queue is empty and the result false, though m_aJobTrusses is filled.
    m_aJobTrusses.Append(aTrusses);
    vPickUncreatedPerMark(aTrusses, m_aToDo);
    m_nStartCount = int(m_aToDo.GetSize());
    return m_nStartCount > 0;
}
