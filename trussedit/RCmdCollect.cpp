// Grouping trusses under a master's mark, and the copy commands that pick
// target trusses the same way and share the source's design with them.
#include "trussedit/RCmdMarks.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "loads/RDesignFileImport.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ZolWindow.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/RMsgBox.h"

// Each class names its direct base, so a run-time class test for CRCmdCollect also accepts the
// three copy commands.
IMPLEMENT_DYNAMIC(CRCmdCollect, CRCmdSel)
IMPLEMENT_DYNAMIC(CRCmdCopyZqp, CRCmdCollect)
IMPLEMENT_DYNAMIC(CRCmdCopyPlate, CRCmdCopyZqp)
IMPLEMENT_DYNAMIC(CRCmdCopyThing, CRCmdCopyZqp)

namespace kvcmdcollect
{
enum : UINT
{
    IDS_SPECIFY_TRUSS = 62450,
    IDS_SELECT_TRUSSES = 62476,
    IDS_FILE_EXISTS = 62508,
    ID_PROPERTIES = 32800,
    ID_STEP_BACK = 32801,
    ID_MAIN_MENU = 129,
    ID_DESIGN_MENU = 290,
};
enum : int
{
    nTypeTruss = 4,
    nTypeGroupMark = 10,
    nShowTrusses = 6,
    nShowMarks = 10,
    nLinkMatching = 100,
    nMarkQuantities = 254,
    nUpdateTrusses = 8,
    nUpdateDesignState = 128,
    nModeNormal = 0,
    nModeMaster = 6,
    nZolCopyPlate = 23,
};

CRSelAr* pSelection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
}

void vSelectedTrusses(CObArray& aTrusses)
{
    // Trusses are only added to the array; without an active document it stays as it was.
    if (CRSelAr* pSel = pSelection())
        vGetObjectsOfType(*pSel, nTypeTruss, aTrusses);
}

// Gives null for an element that is not a truss, so callers test the result before using it.
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// The list-only truss of the project that holds the per-mark quantity of
// this mark and kind.
CRTruss* pFindListTruss(CKapDoc* pDoc, const CRTruss* pTruss)
{
    CRObAr* pList = pDoc->pGetBasicTrussAr();
    for (INT_PTR i = 0; pList != nullptr && i < pList->GetSize(); ++i)
    {
        auto* pBasic = dynamic_cast<CRTruss*>(pList->GetAt(i));
        // Mark and family must both agree, since one mark can stand in the list for more than one
        // family.
        if (pBasic != nullptr && pBasic->m_strMark.CompareNoCase(pTruss->m_strMark) == 0 &&
            pBasic->m_Type.m_nFamily == pTruss->m_Type.m_nFamily)
            return pBasic;
    }
    return nullptr;
}

// The group-mark kind joins the view's pick filter for one pick; the
// filter is as it was afterwards.
class CRGroupMarkPick
{
public:
    explicit CRGroupMarkPick(CRPointBuffer& buffer) : m_buffer(buffer)
    {
        // The copy has to be taken before the extra kind is added, or the kind would stay in the
        // filter after the pick.
        m_aSaved.Copy(buffer.GetTypes());
        buffer.vAddType(nTypeGroupMark);
    }
    ~CRGroupMarkPick()
    {
        // The filter is rebuilt from the copy when the object goes out of scope, so an early
        // return from the pick restores it too.
        m_buffer.vClearTypes();
        for (INT_PTR i = 0; i < m_aSaved.GetSize(); ++i)
            m_buffer.vAddType(m_aSaved[i]);
    }
    CRGroupMarkPick(const CRGroupMarkPick&) = delete;
    CRGroupMarkPick& operator=(const CRGroupMarkPick&) = delete;

private:
    // Held by reference, so the buffer must outlive this object; it is meant as a local around a
    // single search.
    CRPointBuffer& m_buffer;
    CWordArray m_aSaved;
};

CString strMenuText(UINT nCmdID, UINT nMenuId) { return strGetCommandText(nCmdID, 0, nMenuId); }

CString strLoad(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}
} // namespace kvcmdcollect

void vShowTrussesAndMarks()
{
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    if (pFrame == nullptr)
        return;
    if (!pFrame->bShowFlag(kvcmdcollect::nShowTrusses))
    {
        // The mark flag is set first, without drawing, so that the one drawing started by the
        // truss flag can show both.
        pFrame->vSetShowFlag(kvcmdcollect::nShowMarks, 1);
        vSwitchOnShowFlag(kvcmdcollect::nShowTrusses, &CKapDoc::vDrawTrusses);
    }
    else
        vSwitchOnShowFlag(kvcmdcollect::nShowMarks, &CKapDoc::vDrawTrusses);
}

void vClearActiveSelection()
{
    CRSelAr* pSel = kvcmdcollect::pSelection();
    if (pSel == nullptr)
        return;
    // Without the notice to the frames, they would not learn that the selection is now empty.
    pSel->vDeselectAll();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vNotifyFrames(pSel);
}

void vUpdateActiveViews()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
}

void vDrawTrussesInMode(const CObArray& aTrusses, int nMode)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || aTrusses.GetSize() == 0)
        return;
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    // Views drawn from the OpenGL display cache repaint from it.
    if (pActive->bCache2D && pApp != nullptr && pApp->m_bUseOpenGL2D)
    {
        pActive->Invalidate();
        return;
    }
    CClientDC dc(pActive);
    // This drawing happens outside the view's own paint handling, so the device context has to be
    // given the view's origin and mapping here.
    pActive->OnPrepareDC(&dc);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    // A truss drawn normally again erases its highlight.
    if (pFrame != nullptr && nMode == 0)
        pFrame->m_bEraseDraw = 1;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvcmdcollect::pTrussAt(aTrusses, i))
            pTruss->vDraw(&dc, &context, nMode, 0);
    // The flag belongs to the main frame and outlives this call; left on, it would also affect
    // whatever is drawn next.
    if (pFrame != nullptr)
        pFrame->m_bEraseDraw = 0;
}

void vDrawTrussInMode(CRTruss* pTruss, int nMode)
{
    if (pTruss == nullptr)
        return;
    CObArray aOne;
    aOne.Add(pTruss);
    vDrawTrussesInMode(aOne, nMode);
}

// --- CRCmdCollect -------------------------------------------------------

CRCmdCollect::CRCmdCollect(UINT nID) : CRCmdSel(nID)
{
    vShowTrussesAndMarks();
    vShowCommandText(nID, kvcmdcollect::ID_MAIN_MENU);
    // The command starts itself: step 0 asks for the master truss.
    nStep = 0;
    vDo();
}

// For commands that already have their source. It does not call vDo, because a call from this
// constructor would run CRCmdCollect's version and ask for a master; the derived constructor sets
// m_pMaster first and then starts its own steps.
CRCmdCollect::CRCmdCollect(UINT nID, CRSourceGiven) : CRCmdSel(nID)
{
    vShowTrussesAndMarks();
    vShowCommandText(nID, kvcmdcollect::ID_DESIGN_MENU);
}

UINT CRCmdCollect::nGetPromptId() { return kvcmdcollect::IDS_SELECT_TRUSSES; }

CRTruss* pPickTrussAt(CKapView* pView, const CGPoint& pt)
{
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (pActive == nullptr)
        return nullptr;
    pActive->vResetCaches();
    CRObject* pObject = nullptr;
    WORD nType = 0;
    bool bFound = false;
    {
        // The inner block ends the widened filter straight after the search, before the result is
        // judged.
        kvcmdcollect::CRGroupMarkPick pick(pActive->pointBuffer);
        bFound = pActive->pointBuffer.pFindObject(pt, false, pObject, nType) && pObject != nullptr;
    }
    // The type is read from the object found, not from nType, and anything but a truss counts as a
    // miss.
    if (!bFound || nGetObjectTypeID(pObject) != kvcmdcollect::nTypeTruss)
        return nullptr;
    return dynamic_cast<CRTruss*>(pObject);
}

// The master is refused because it gives the group its mark and cannot also be a member to be
// changed.
bool CRCmdCollect::bAccept(CRObject* pObject)
{
    return pObject != nullptr && pObject != m_pMaster && nGetObjectTypeID(pObject) == kvcmdcollect::nTypeTruss;
}

void CRCmdCollect::vSelectAt(const CGPoint& pt)
{
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (pActive == nullptr)
        return;
    // The base class does the selecting while this object is alive, so its search also sees group
    // marks.
    kvcmdcollect::CRGroupMarkPick pick(pActive->pointBuffer);
    CRCmdSel::vSelectAt(pt);
}

void CRCmdCollect::vSelectWindow(const CGRect& rc, bool bCrossing, double dWinAngle)
{
    CRCmdSel::vSelectWindow(rc, bCrossing, dWinAngle);
    CRSelAr* pSel = kvcmdcollect::pSelection();
    if (pSel == nullptr)
        return;
    // The window takes everything inside; what the command cannot take
    // leaves the selection again, the master keeping its own look.
    CObArray aDeselected;
    // Runs backwards because deselecting an entry shifts those after it, and a forward loop would
    // step over the next one.
    for (INT_PTR i = pSel->GetSize() - 1; i >= 0; --i)
        if (!bAccept(dynamic_cast<CRObject*>(pSel->GetAt(i))))
            pSel->vDeselectAt(i, aDeselected);
    CObArray aNormal;
    // The master is left out here because drawing it normally would erase its highlight; it is
    // drawn again in its own mode below.
    for (INT_PTR i = 0; i < aDeselected.GetSize(); ++i)
        if (aDeselected[i] != m_pMaster && dynamic_cast<CRTruss*>(aDeselected[i]) != nullptr)
            aNormal.Add(aDeselected[i]);
    vDrawTrussesInMode(aNormal, kvcmdcollect::nModeNormal);
    vDrawTrussInMode(m_pMaster, kvcmdcollect::nModeMaster);
}

void CRCmdCollect::vSelectionStep()
{
    // The selection command's own press-and-release handling, with this
    // command's acceptance.
    const short nOwnStep = nStep;
    nStep = 1;
    CRCmdSel::vDo();
    nStep = nOwnStep;
}

// Step 0 asks for the master, step 1 tests the point given, and step 2 collects trusses until the
// command is executed or escaped. A point that hits no truss asks again and stays in step 1.
void CRCmdCollect::vDo()
{
    using namespace kvcmdcollect;
    switch (nStep)
    {
    case 0:
        vGiveStep(new CRInpPoint(IDS_SPECIFY_TRUSS, 2));
        nStep = 1;
        break;
    case 1:
        if (CRTruss* pTruss = pPickTrussAt(pView, ptTakePoint()))
        {
            m_pMaster = pTruss;
            vDrawTrussInMode(m_pMaster, nModeMaster);
            vGiveStep(new CRInpSel(IDS_SELECT_TRUSSES));
            nStep = 2;
        }
        else
            vGiveStep(new CRInpPoint(IDS_SPECIFY_TRUSS, 2));
        break;
    case 2: vSelectionStep(); break;
    default: break;
    }
}

void CRCmdCollect::vStartAgain()
{
    // nStep has to be 0 before the posted message arrives, so that the command begins again at its
    // first step.
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdCollect::vOnExecute()
{
    using namespace kvcmdcollect;
    CKapDoc* pDoc = pGetActiveDoc();
    // In step 1 no master has been chosen, so there is no mark to give.
    if (nStep == 1 || m_pMaster == nullptr || pDoc == nullptr)
        return;
    // The undo step is stored before the first change, so that it holds the trusses with their old
    // marks.
    pDoc->vStoreUndoStep(nCmdID);
    pDoc->vSetModified(false);
    const CString strMark = m_pMaster->m_strMark;
    CObArray aTrusses;
    vSelectedTrusses(aTrusses);
    // Runs while the selected trusses still carry their old marks; the loop below gives them the
    // new one.
    vCollectIntoMark(pDoc, aTrusses, strMark);
    const bool bLinkMatching = pDoc->nGetCommonInt(nLinkMatching) != 0;
    const bool bMarkQuantities = pDoc->nGetCommonInt(nMarkQuantities) != 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aTrusses, i);
        // The master may be in the list and is passed over, since it would only be copied onto
        // itself.
        if (pTruss == nullptr || pTruss == m_pMaster)
            continue;
        pTruss->vSetMark(strMark);
        pTruss->vCopyDesignData(m_pMaster);
        // When the setting is off, the master's load spacing value is taken over as well;
        // otherwise each truss keeps its own.
        if (!bLinkMatching)
            pTruss->m_dLoadCC = m_pMaster->dGetLoadCC();
        // When quantities are kept per mark, the truss takes over the quantity and the no-active
        // state of the list truss. The search goes by the truss's mark, so it has to come after
        // vSetMark.
        if (bMarkQuantities)
            if (CRTruss* pListed = pFindListTruss(pDoc, pTruss))
            {
                pTruss->vSetTypeNoActive(pListed->bTypeNoActive() ? 1 : 0);
                pTruss->m_nQuantity = pListed->nGetQuantity();
            }
    }
    m_pMaster = nullptr;
    vClearActiveSelection();
    pDoc->vUpdateModel(nUpdateTrusses);
    pDoc->UpdateAllViews(nullptr);
    // Trusses have left their former marks, so the order may hold entries no truss uses any
    // longer; this can only be told after the remarking.
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vRemoveUnused(pDoc);
    vStartAgain();
}

void CRCmdCollect::vOnEscape()
{
    // Before a master is picked, escape ends the command. Later it drops the master and the
    // selection and returns to the first step, so leaving from there takes a second escape.
    if (nStep == 1)
    {
        vEndCommand();
        return;
    }
    vStopRubberBand();
    vClearActiveSelection();
    // The highlight has to be removed while m_pMaster still points to the truss.
    vDrawTrussInMode(m_pMaster, kvcmdcollect::nModeNormal);
    m_pMaster = nullptr;
    vUpdateActiveViews();
    vStartAgain();
}

// A repaint of the view would lose the highlight, so the master is drawn again in its mode.
void CRCmdCollect::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    if (m_pMaster != nullptr && pDC != nullptr && pContext != nullptr)
        m_pMaster->vDraw(pDC, pContext, kvcmdcollect::nModeMaster, 0);
}

void CRCmdCollect::vTerminate()
{
    // The picks put the view's filter back themselves.
    vStopRubberBand();
    vClearActiveSelection();
    vDrawTrussInMode(m_pMaster, kvcmdcollect::nModeNormal);
}

bool CRCmdCollect::bInUse(UINT nID)
{
    return nID != kvcmdcollect::ID_PROPERTIES && nID != kvcmdcollect::ID_STEP_BACK;
}

// Keeps the master's number instead of its pointer, because restoring the document can replace the
// truss objects. It must run while m_pMaster is still valid, and -1 means there was no master.
void CRCmdCollect::vOnDocRestored() { m_nMasterNo = m_pMaster != nullptr ? m_pMaster->m_nUniqueId : -1; }

void CRCmdCollect::vAfterDocRestored()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The number is looked up in the restored document. If the truss is not there, the command
    // starts again instead of holding on to an old pointer.
    m_pMaster = pDoc != nullptr && m_nMasterNo >= 0 ? pFindTrussByNo(pDoc->pGetAllTrussAr(), m_nMasterNo) : nullptr;
    if (m_pMaster == nullptr)
        vStartAgain();
}

bool CRCmdCollect::bOfferObjectMenu(CRObject* pObject) { return pObject != m_pMaster; }

bool CRCmdCollect::bAllowObject(CRObject* pObject) { return pObject != m_pMaster; }

// --- CRCmdCopyZqp -------------------------------------------------------

CRCmdCopyZqp::CRCmdCopyZqp(UINT nID, CRTruss* pSource) : CRCmdCollect(nID, CRSourceGiven{})
{
    // The source must be set before vDo, whose step 0 draws it highlighted.
    m_pMaster = pSource;
    if (auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()))
        pFrame->vCopyDesignFiles(pSource, pGetActiveDoc());
    nStep = 0;
    vDo();
}

bool CRCmdCopyZqp::bAcceptTarget(CRTruss* pTruss)
{
    // A truss with the source's mark already shares its design, so it is no target. Unlike the
    // mark searches elsewhere, this comparison is case-sensitive.
    return pTruss != nullptr && pTruss != m_pMaster &&
           (m_pMaster == nullptr || pTruss->m_strMark != m_pMaster->m_strMark);
}

bool CRCmdCopyZqp::bAccept(CRObject* pObject)
{
    return CRCmdCollect::bAccept(pObject) && bAcceptTarget(dynamic_cast<CRTruss*>(pObject));
}

void CRCmdCopyZqp::vDo()
{
    using namespace kvcmdcollect;
    // The source is known from the start, so the command goes from step 0 directly to selecting in
    // step 2, and step 1 is never entered.
    if (nStep == 0)
    {
        vDrawTrussInMode(m_pMaster, nModeMaster);
        vGiveStep(new CRInpSel(IDS_SELECT_TRUSSES));
        nStep = 2;
        return;
    }
    if (nStep == 2)
        vSelectionStep();
}

void CRCmdCopyZqp::vTakeTargets(CStringArray& aTargets)
{
    CObArray aTrusses;
    kvcmdcollect::vSelectedTrusses(aTrusses);
    CStringArray aMarks;
    // Works with marks instead of trusses, because a design is copied once per mark however many
    // of its trusses are selected.
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (m_pMaster == nullptr || aMarks[i] != m_pMaster->m_strMark)
            aTargets.Add(aMarks[i]);
    // The selection is used up here: a second call would find no targets.
    vClearActiveSelection();
}

void CRCmdCopyZqp::vOnExecute()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_pMaster == nullptr || pDoc == nullptr)
        return;
    CStringArray aTargets;
    vTakeTargets(aTargets);
    const CString strSource = m_pMaster->GetDesignFilePath(pDoc);
    CStringArray aNames, aDataFiles;
    m_pMaster->GetDesignFileName(pDoc, &aNames);
    m_pMaster->vGetTempDataFiles(pDoc, aDataFiles);
    vDrawTrussInMode(m_pMaster, kvcmdcollect::nModeNormal);
    // The last argument switches on the question before an existing design file is replaced. With
    // no targets, nothing is copied.
    vCopyDesignToMarks(pDoc, nCmdID, strSource, aNames, aDataFiles, aTargets, true);
    pDoc->UpdateAllViews(nullptr);
    vEndCommand();
}

void CRCmdCopyZqp::vOnEscape()
{
    CRSelAr* pSel = kvcmdcollect::pSelection();
    // With trusses selected, escape clears only the selection and keeps the source; with none
    // selected it ends the command.
    if (pSel != nullptr && pSel->GetSize() > 0)
    {
        vStopRubberBand();
        vClearActiveSelection();
        vUpdateActiveViews();
        vStartAgain();
        return;
    }
    vDrawTrussInMode(m_pMaster, kvcmdcollect::nModeNormal);
    vEndCommand();
}

void CRCmdCopyZqp::vSendDesignNames(int nZolCode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_pMaster == nullptr || pDoc == nullptr)
        return;
    CStringArray aTargets;
    vTakeTargets(aTargets);
    // Without a target no message goes to the design program, and the command just ends.
    if (aTargets.GetSize() == 0)
    {
        pDoc->UpdateAllViews(nullptr);
        vEndCommand();
        return;
    }
    CRDesignLinks* pLinks = pDoc->pGetDesignLinks();
    CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    // Each design is written as it stands now, so the design program copies
    // between up-to-date files.
    auto strWrittenName = [&](const CString& strMark) -> CString {
        CRTruss* pTruss = pFindTrussByName(strMark, aAll, 0, false);
        // A mark that no truss carries is passed on as it is, with no file written.
        if (pTruss == nullptr)
            return strMark;
        if (pLinks != nullptr)
            pLinks->vWriteDesignFiles(pTruss, pDoc, 1, 0, 0);
        // The design's own name goes first, and the mark stands in when there is none.
        return pTruss->m_strDesignName.IsEmpty() ? pTruss->m_strMark : pTruss->m_strDesignName;
    };
    for (INT_PTR i = 0; i < aTargets.GetSize(); ++i)
        aTargets[i] = strWrittenName(aTargets[i]);
    // The source comes first and the targets follow: source S1 with targets T2 and T3 is sent as
    // "S1|T2|T3". All targets have been written by now, and the source is written while this text
    // is put together.
    const CString strText = strWrittenName(m_pMaster->m_strMark) + "|" + strJoinStrings(aTargets, "|");
    if (auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()))
        pFrame->vSendZolCommand(vFindZolWindow(0, 1, 0, 1), nZolCode, strText, true);
    pDoc->UpdateAllViews(nullptr);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
    vEndCommand();
}

// --- CRCmdCopyPlate and CRCmdCopyThing ----------------------------------

CRCmdCopyPlate::CRCmdCopyPlate(UINT nID, CRTruss* pSource) : CRCmdCopyZqp(nID, pSource) {}

bool CRCmdCopyPlate::bAcceptTarget(CRTruss* pTruss)
{
    // The base test comes first because it refuses null, which the second call could not take.
    return CRCmdCopyZqp::bAcceptTarget(pTruss) && pTruss->bHasDesignFile();
}

void CRCmdCopyPlate::vOnExecute() { vSendDesignNames(kvcmdcollect::nZolCopyPlate); }

CRCmdCopyThing::CRCmdCopyThing(UINT nID, CRTruss* pSource, int nZolCode)
    : CRCmdCopyZqp(nID, pSource), m_nZolCode(nZolCode)
{
}

bool CRCmdCopyThing::bAcceptTarget(CRTruss* pTruss)
{
    return CRCmdCopyZqp::bAcceptTarget(pTruss) && pTruss->bHasDesignFile();
}

// Differs from the plate command only in the code sent, which the creator passes in.
void CRCmdCopyThing::vOnExecute() { vSendDesignNames(m_nZolCode); }

// --- copying design files onto marks ------------------------------------

int nAskCopyDesignFile(const CString& strSource, const CString& strTarget, bool bAsk, bool bOneTarget, UINT nCmdID)
{
    using namespace kvcmdcollect;
    // With asking off or no file at the target, the copy goes ahead and the answer is IDYES. No
    // and Cancel come back without copying; every other answer copies.
    int nAnswer = IDYES;
    if (bAsk && CRFileStatus::bExists(strTarget))
    {
        CString strText;
        strText.Format(strLoad(IDS_FILE_EXISTS), (LPCTSTR)strTarget.Left(60));
        CRMsgBox box(strText, strMenuText(nCmdID, ID_DESIGN_MENU), 32);
        // With a single target there are no further files for an answer to all to cover.
        if (bOneTarget)
            box.nDisabledId = CRMsgBox::IDC_ALL;
        nAnswer = (int)box.DoModal();
        if (nAnswer == IDNO || nAnswer == IDCANCEL)
            return nAnswer;
    }
    // FALSE lets CopyFileA replace an existing file, which is wanted once the user has agreed or
    // asking is off.
    CopyFileA(strSource, strTarget, FALSE);
    return nAnswer;
}

void vCopyDesignToMarks(CKapDoc* pDoc, UINT nCmdID, const CString& strSourcePath, const CStringArray& aSourceNames,
                        const CStringArray& aSourceDataFiles, const CStringArray& aTargetMarks, bool bAsk)
{
    using namespace kvcmdcollect;
    if (pDoc == nullptr)
        return;
    CRDesignFileImport import(pDoc, strSourcePath, aSourceNames, aSourceDataFiles);
    import.vPrepareTargets(aTargetMarks);
    for (INT_PTR m = 0; m < aTargetMarks.GetSize(); ++m)
    {
        CObArray aTrusses;
        vGetTrussesByMark(*pDoc->pGetAllTrussAr(), aTargetMarks[m], aTrusses);
        // The first truss stands for its mark when the target path is worked out; a mark without
        // trusses is passed over.
        CRTruss* pFirst = aTrusses.GetSize() > 0 ? pTrussAt(aTrusses, 0) : nullptr;
        if (pFirst == nullptr)
            continue;
        const CString strTarget = pFirst->GetDesignFilePath(pDoc);
        // The target is the source file itself, so there is nothing to copy.
        if (strTarget.CompareNoCase(strSourcePath) == 0)
            continue;
        const int nAnswer = nAskCopyDesignFile(strSourcePath, strTarget, bAsk, aTargetMarks.GetSize() == 1, nCmdID);
        // Cancel stops the remaining marks, but those already done stay copied, so the model and
        // the order are brought up to date before leaving.
        if (nAnswer == IDCANCEL)
        {
            pDoc->UpdateAllViews(nullptr);
            pDoc->vUpdateModel(nUpdateDesignState);
            if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
                pOrder->vUpdate(pDoc);
            return;
        }
        // An answer for all turns the question off for the marks that follow; this one has already
        // been copied.
        if (nAnswer == CRMsgBox::IDC_ALL)
            bAsk = false;
        import.vImportGroup(nAnswer != IDNO, aTrusses);
        // Reached after a No as well: the import is then told false, and the data is still read
        // again and the trusses refreshed.
        pDoc->vReadZqiData(pFirst->m_strMark);
        import.vRefreshTrusses(aTrusses, true);
    }
    pDoc->vUpdateModel(nUpdateDesignState);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
}

// --- the tool table's creators ------------------------------------------

namespace kvcmdcollect
{
CRTruss* pFirstSelectedTruss(bool bOneMarkOnly)
{
    CObArray aTrusses;
    vSelectedTrusses(aTrusses);
    if (aTrusses.GetSize() == 0)
        return nullptr;
    // With bOneMarkOnly, several trusses may be selected as long as they share one mark; two marks
    // would leave it open which design is meant.
    if (bOneMarkOnly)
    {
        CStringArray aMarks;
        vGetTrussMarks(aTrusses, aMarks);
        if (aMarks.GetSize() != 1)
            return nullptr;
    }
    return pTrussAt(aTrusses, 0);
}
} // namespace kvcmdcollect

CRCommand* pCreateCopyPlateCommand(UINT nID)
{
    CRTruss* pSource = kvcmdcollect::pFirstSelectedTruss(false);
    // With no truss selected there is no source, and null tells the caller that no command was
    // created.
    return pSource != nullptr ? new CRCmdCopyPlate(nID, pSource) : nullptr;
}

CRCommand* pCreateCopyLoadCombinationsCommand(UINT nID)
{
    CRTruss* pSource = kvcmdcollect::pFirstSelectedTruss(false);
    return pSource != nullptr ? new CRCmdCopyThing(nID, pSource, 48) : nullptr;
}

CRCommand* pCreateCopyDesignCommand(UINT nID)
{
    // Unlike the two creators above, this one refuses a selection with several marks instead of
    // taking its first truss.
    CRTruss* pSource = kvcmdcollect::pFirstSelectedTruss(true);
    return pSource != nullptr ? new CRCmdCopyZqp(nID, pSource) : nullptr;
}
