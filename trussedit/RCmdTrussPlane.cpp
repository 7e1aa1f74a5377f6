/*
 * Fills roof surfaces with trusses through a state machine: m_nState names the step, and vDo
 * carries it out and moves the state on. State 0 chooses the macro, state 1 takes clicks on
 * surfaces, and states 10 to 14 collect a surface and points, then fill the planes built from
 * them. Both routes meet in nRunMacro, which generates the trusses and updates the document; its
 * callers store the undo step first, since it stores none itself. The command owns the macro and
 * keeps it from one surface to the next.
 */
#include "trussedit/RCmdTrussPlane.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RSelAr.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "dialogs/RFloat.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/ClassNames.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RFindMatching.h"
#include "trussedit/RTrussMacroBas.h"
#include "trussedit/RTrussMacroDlg.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"

namespace kvcmdtrussplane
{
enum : UINT
{
    IDS_SPECIFY_SURFACE = 60160,
    IDS_CLICK_SURFACE_SYMBOL = 60161,
    IDS_ASK_OUTLINE = 60162,
    IDS_OUTLINE_STATUS = 60163,
    IDS_SPECIFY_POINT = 62532,
    IDS_ASK_FLOOR_JOISTS = 64936,
};
constexpr UINT nStepBackCommand = 32801;
constexpr UINT nInterBeamCommand = 33185;
constexpr short nSurfaceKind = 2;
constexpr short nOutlinePointKind = 7;
constexpr WORD nSurfaceFrameType = 8;
constexpr WORD nSurfaceSymbolType = 9;
constexpr WORD nRoofSurfaceTypeNumber = 3;
constexpr short nCeilingKind = 1;
constexpr int nTrussesFlag = 6;
constexpr int nMatchSetting = 152;
constexpr int nDormerSetting = 147;
constexpr int nFloorJoistSetting = 196;
constexpr int nSpacingReal = 9;
constexpr double dMinDormerSpacing = 601.0;
constexpr int nDialogTraceFlag = 40;
constexpr int nPauseFlag = 14;
constexpr int nTrussStage = 8;
constexpr int nRoofStage = 2;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CMainFrame* pMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

int nTestFlag(int nFlag)
{
    CMainFrame* pMain = pMainFrame();
    return pMain != nullptr ? pMain->m_TestFlags.nGet(nFlag) : 0;
}

// The information pane goes while a macro runs and comes back as it was.
class CInfoPaneHidden
{
public:
    // The visibility is read before the pane is hidden, so a pane that was hidden already stays
    // hidden afterwards. Without a main frame m_pBar stays null and the destructor does nothing.
    CInfoPaneHidden()
    {
        if (CMainFrame* pMain = pMainFrame())
        {
            m_pBar = &pMain->m_wndStatusBar;
            m_bWasVisible = m_pBar->bInfoVisible();
            if (m_pBar->m_hWnd != nullptr)
                m_pBar->vSetInfoVisible(FALSE);
        }
    }
    ~CInfoPaneHidden()
    {
        if (m_pBar != nullptr && m_pBar->m_hWnd != nullptr)
            m_pBar->vSetInfoVisible(m_bWasVisible);
    }
    CInfoPaneHidden(const CInfoPaneHidden&) = delete;
    CInfoPaneHidden& operator=(const CInfoPaneHidden&) = delete;

private:
    CRStatusBar* m_pBar = nullptr;
    BOOL m_bWasVisible = 1;
};

// The roof surface whose frame or symbol the active view drew under the point.
CRRoofSurface* pPickSurfaceAt(const CGPoint& p)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return nullptr;
    CRPointBuffer& buffer = pActive->pointBuffer;
    buffer.vAddType(nSurfaceFrameType);
    buffer.vAddType(nSurfaceSymbolType);
    CRObject* pObject = nullptr;
    WORD nType = 0;
    const bool bFound = buffer.pFindObject(p, false, pObject, nType) != 0;
    // The type list belongs to the view's buffer, so it is emptied before any return; otherwise a
    // later search would inherit these two types.
    buffer.vClearTypes();
    if (!bFound || pObject == nullptr || nGetObjectTypeID(pObject) != nRoofSurfaceTypeNumber)
        return nullptr;
    return dynamic_cast<CRRoofSurface*>(pObject);
}

// Copies the clicked point into p. Without a view, an input or a point it returns false and leaves
// p as it was.
bool bTakeClick(CGPoint& p)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || pActive->pInput == nullptr || pActive->pInput->pGetPoint() == nullptr)
        return false;
    p = *pActive->pInput->pGetPoint();
    return true;
}
} // namespace kvcmdtrussplane

using namespace kvcmdtrussplane;

// An empty array passes, so vRunOnOutline tests the size as well before it takes the first surface
// of the first plane.
bool bAllPlanesHaveSurfaces(const CRRoofPlaneAr& aPlanes)
{
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
        if (const CRRoofPlane* pPlane = aPlanes.pGetPlane(i); pPlane == nullptr || pPlane->nGetSurfaceCount() < 1)
            return false;
    return true;
}

void vRaiseSurfaces(CRRoofPlaneAr& aPlanes, double dHeight)
{
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
        if (CRRoofPlane* pPlane = aPlanes.pGetPlane(i))
            for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
                if (CRRoofSurface* pSurface = pPlane->pGetSurface(k))
                    pSurface->vMoveZ(dHeight);
}

void vRefreshRoofSurfaces(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    // The surfaces are gathered first and deleted afterwards, because a deletion inside the nested
    // loops could change the counts and indices they run on.
    CObArray aSurfaces;
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
        if (CRRoofPlane* pPlane = pPlanes->pGetPlane(i))
            for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
                if (CRRoofSurface* pSurface = pPlane->pGetSurface(k))
                    aSurfaces.Add(pSurface);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        static_cast<CRRoofSurface*>(aSurfaces.GetAt(i))->vDelete(pDoc);
    pDoc->vUpdateModel(nRoofStage);
}

// ---- The command ------------------------------------------------------------------

CRCmdTrussPlane::CRCmdTrussPlane(UINT nId) : m_nCommandId(nId)
{
    nCmdID = nId;
    vSwitchOnShowFlag(nTrussesFlag, &CKapDoc::vDrawTrusses);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    // m_nState is still 0, so the modal macro dialog opens while the object is being constructed.
    vDo();
}

CRCmdTrussPlane::CRCmdTrussPlane(UINT nId, CRTrussMacroBas* pMacro) : m_nCommandId(nId)
{
    nCmdID = nId;
    vSwitchOnShowFlag(nTrussesFlag, &CKapDoc::vDrawTrusses);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    // The command takes ownership here; the caller must not delete the macro.
    m_pMacro.reset(pMacro);
    vAskSurface();
    m_nState = 1;
}

CRCmdTrussPlane::~CRCmdTrussPlane() { vClosePicture(); }

// The window is destroyed while its C++ object still exists, and the object goes after it. A
// second call finds a null pointer and does nothing.
void CRCmdTrussPlane::vClosePicture()
{
    if (m_pPicture != nullptr && m_pPicture->m_hWnd != nullptr)
        m_pPicture->DestroyWindow();
    m_pPicture.reset();
}

void CRCmdTrussPlane::vChooseMacro()
{
    CRTrussMacroDlg dlg;
    const bool bTrace = nTestFlag(nDialogTraceFlag) > 1;
    if (bTrace)
        AfxMessageBox("vSetMode", MB_OK);
    dlg.vSetMode(0);
    if (bTrace)
        AfxMessageBox("DoModal", MB_OK);
    // A cancelled dialog and an OK with nothing selected both give null, and the command is then
    // ended by a message.
    CRTrussMacroBas* pChosen = dlg.DoModal() == IDOK ? dlg.pGetSelectedMacro() : nullptr;
    if (pChosen == nullptr)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    m_pMacro.reset(pChosen);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSetModified(true);
    vAskSurface();
    m_nState = 1;
}

void CRCmdTrussPlane::vAskSurface()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    CRInput* pInput = new CRInpPnt(IDS_SPECIFY_SURFACE, nSurfaceKind);
    // This is the same condition vOfferOutline demands, so the decorated input appears just where
    // an outline is possible.
    if (m_pMacro != nullptr && m_pMacro->nGetInputPntCount() > 0)
        pInput = new CRInpFunctionDecorator(pInput);
    CKapView::vSetInput(pActive, pInput, true);
}

// A step that waits for the user sets its input, moves the state on and returns; a step that can
// go straight on calls vDo again. From state 10, a macro with two input points runs through 10,
// 11, 12, 13, 12, 13, 14 and back to 1.
void CRCmdTrussPlane::vDo()
{
    CKapView* pActive = pGetActiveKapView();
    switch (m_nState)
    {
    case 0:
        vChooseMacro();
        return;
    case 1:
        vTakeSurfaceClick();
        return;
    case 10:
        if (pActive != nullptr)
            CKapView::vSetInput(pActive, new CRInpPnt(IDS_SPECIFY_SURFACE, nSurfaceKind), true);
        m_nState = 11;
        return;
    case 11:
    {
        CGPoint p;
        if (!bTakeClick(p))
            return;
        if (CRRoofSurface* pSurface = pPickSurfaceAt(p))
        {
            m_pSurface = pSurface;
            m_nState = 12;
            vDo();
            return;
        }
        AfxMessageBox(strLoad(IDS_CLICK_SURFACE_SYMBOL), MB_OK);
        if (pActive != nullptr)
            CKapView::vSetInput(pActive, new CRInpPnt(IDS_SPECIFY_SURFACE, nSurfaceKind), true);
        return;
    }
    case 12:
    {
        CString strPrompt;
        // The loaded text is the format string and must hold one integer placeholder. The number
        // shown counts from 1.
        strPrompt.Format(strLoad(IDS_SPECIFY_POINT), m_nPointCount + 1);
        if (pActive != nullptr)
            CKapView::vSetInput(pActive, new CRInpPnt(strPrompt, nOutlinePointKind), true);
        m_nState = 13;
        return;
    }
    case 13:
    {
        CGPoint p;
        if (!bTakeClick(p))
            return;
        m_aPoints.Add(p);
        ++m_nPointCount;
        if (pActive != nullptr)
            pActive->lastPoint.vSet(p);
        vStartRubberBand(p);
        // The count already includes this click: with three input points, counts 1 and 2 go back
        // to the prompt and count 3 goes on to the run.
        m_nState = m_pMacro != nullptr && m_nPointCount < m_pMacro->nGetInputPntCount() ? 12 : 14;
        vDo();
        return;
    }
    case 14:
        vStopRubberBand();
        vClosePicture();
        // The run reads m_aPoints and m_pSurface, so they are cleared after it and not before.
        vRunOnOutline();
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->vUpdateModel(nTrussStage);
        vAfterRun();
        m_pSurface = nullptr;
        m_nPointCount = 0;
        m_aPoints.RemoveAll();
        vAskSurface();
        m_nState = 1;
        return;
    default:
        return;
    }
}

void CRCmdTrussPlane::vTakeSurfaceClick()
{
    CGPoint p;
    if (m_pMacro == nullptr || !bTakeClick(p))
        return;
    CRRoofSurface* pSurface = pPickSurfaceAt(p);
    // A ceiling is treated like a miss: the question is repeated and the state stays 1.
    if (pSurface == nullptr || pSurface->m_nSurfaceKind == nCeilingKind)
    {
        vAskSurface();
        return;
    }
    if (m_pMacro->bAcceptsSurface(pSurface))
    {
        m_pMacro->vSetRoofSurface(pSurface);
        CKapDoc* pDoc = pGetActiveDoc();
        // The undo step has to be stored before the macro changes the document. Any nonzero result
        // keeps it; a 0 discards it, and the outline is offered instead.
        if (pDoc != nullptr)
            pDoc->vStoreUndoStep(m_nCommandId);
        if (nRunMacro() != 0)
        {
            vAfterRun();
            vAskSurface();
            return;
        }
        if (pDoc != nullptr)
            pDoc->vDiscardUndoStep();
    }
    m_pSurface = pSurface;
    vOfferOutline(false);
    // A state below 10 means that the outline was declined or the macro takes no points. Otherwise
    // the state is 12, and asking for a surface would replace the wait for points.
    if (m_nState < 10)
        vAskSurface();
}

// A forced start enters at 10, since the surface has yet to be clicked; after a failed fill it
// enters at 12 with m_pSurface already set. The state test keeps a second request from restarting
// an outline under way.
void CRCmdTrussPlane::vOfferOutline(bool bForced)
{
    if (m_pMacro == nullptr || m_pMacro->nGetInputPntCount() <= 0 || m_nState >= 10)
        return;
    if (!bForced && AfxMessageBox(strLoad(IDS_ASK_OUTLINE), MB_YESNO | MB_ICONQUESTION) == IDNO)
    {
        m_pSurface = nullptr;
        return;
    }
    vClosePicture();
    if (CKapView* pActive = pGetActiveKapView())
    {
        m_pPicture = std::make_unique<CRFloat>();
        if (!m_pPicture->bCreate(pActive, UINT(m_pMacro->nGetInputBitmapID())))
            m_pPicture.reset();
    }
    m_nPointCount = 0;
    m_nState = bForced ? 10 : 12;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdTrussPlane::vOnCalculator() { vOfferOutline(true); }

// A result of 0 becomes 1 unless the macro sets m_bZeroResultFails, so the caller keeps its undo
// step, but the model update and the modified mark belong to a genuine 1. Without a document or a
// macro the result is 0.
int CRCmdTrussPlane::nRunMacro()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pMacro == nullptr)
        return 0;
    CWaitCursor wait;
    CInfoPaneHidden info;
    // The first run passes null, later ones the macro itself. Only a result of 1 clears
    // m_bFirstRun, and vOnDocRestored sets it again.
    int nResult = m_pMacro->nGenerate(m_bFirstRun ? nullptr : m_pMacro.get());
    m_pMacro->vAssignTrussMarks();
    CRTrussAr aNew;
    m_pMacro->vGetTrusses(aNew);
    m_pMacro->vCommitTrusses();
    if (aNew.GetSize() > 0)
        pDoc->m_bTrussMacroPlaced = 1;
    if (pDoc->nGetCommonInt(nMatchSetting) != 0)
        m_pMacro->vMatchNewTrusses(aNew, *pDoc->pGetTrussAr());
    vAskRemoveMarkFiles(aNew);
    pDoc->vRewriteDesignFilesOf(aNew);
    if (nResult == 1)
    {
        m_bFirstRun = 0;
        pDoc->vUpdateModel(nTrussStage);
        pDoc->vSetModified(true);
        pDoc->pGetZqpOrder()->vUpdate(pDoc);
        pDoc->UpdateAllViews(nullptr);
        return nResult;
    }
    pDoc->UpdateAllViews(nullptr);
    if (nResult == 0 && m_pMacro->m_bZeroResultFails == 0)
        nResult = 1;
    return nResult;
}

void CRCmdTrussPlane::vRunOnOutline()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pMacro == nullptr)
        return;
    CMainFrame* pMain = pMainFrame();
    const int nIdle = pMain != nullptr ? pMain->m_bIdle : 1;
    // Filling the described plane is long work: no object information on the way.
    if (pMain != nullptr)
        pMain->vSetIdle(0);
    {
        CInfoPaneHidden info;
        pDoc->vStoreUndoStep(m_nCommandId);
        // The macro sees only the planes it builds; the project's own planes
        // wait aside and come back whatever happens.
        CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
        CObArray aSaved;
        // The pointers are set aside, not the planes copied. An early return before the final
        // Append would leave the project without its planes.
        aSaved.Append(*pPlanes);
        pPlanes->RemoveAll();
        CRRoofPlaneAr aNew;
        m_pMacro->vBuildRoofPlane(m_aPoints, m_pSurface, aNew);
        if (aNew.GetSize() > 0 && bAllPlanesHaveSurfaces(aNew))
        {
            // The new planes are lifted by the base height of the clicked surface: with 2500, a
            // surface built at 0 ends at 2500.
            vRaiseSurfaces(aNew, m_pSurface != nullptr ? m_pSurface->dGetBaseHeight(0) : 0.0);
            pPlanes->Append(aNew);
            pPlanes->vUpdateSurfaces();
            if (nTestFlag(nPauseFlag) != 0)
            {
                pDoc->UpdateAllViews(nullptr);
                AfxMessageBox("Paus", MB_OK);
            }
            m_pMacro->vSetRoofSurface(aNew.pGetPlane(0)->pGetSurface(0));
            nRunMacro();
            vRefreshRoofSurfaces(pDoc);
            // The refresh has deleted the surface the macro was working on, so the macro's pointer
            // to it is cleared.
            m_pMacro->vSetRoofSurface(nullptr);
        }
        else
        {
            // These planes were not appended to the document's list, so they are deleted here.
            for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
                delete aNew.GetAt(i);
            pDoc->vDiscardUndoStep();
        }
        // Planes the refresh left behind without surfaces are gone already;
        // any other leftovers of the outline go with them.
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
            if (iFindInArray(aSaved, pPlanes->GetAt(i)) < 0 && iFindInArray(aNew, pPlanes->GetAt(i)) < 0)
                delete pPlanes->GetAt(i);
        pPlanes->RemoveAll();
        pPlanes->Append(aSaved);
    }
    // The inner block has ended, so the information pane is back before the earlier idle value
    // returns.
    if (pMain != nullptr)
        pMain->vSetIdle(nIdle);
}

void CRCmdTrussPlane::vAfterRun()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pMacro == nullptr)
        return;
    // Both settings must be nonzero and the spacing at least 601: a spacing of 600 returns here,
    // 601 goes on.
    if (pDoc->nGetCommonInt(nDormerSetting) == 0 || pDoc->nGetCommonInt(nFloorJoistSetting) == 0 ||
        pDoc->dGetCommonReal(nSpacingReal) < dMinDormerSpacing)
        return;
    CRTrussAr aTrusses;
    m_pMacro->vGetTrusses(aTrusses);
    CObArray aDormer;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = aTrusses.pGetTruss(i); pTruss != nullptr && pTruss->bHasDormer())
            aDormer.Add(pTruss);
    if (aDormer.GetSize() == 0 || AfxMessageBox(strLoad(IDS_ASK_FLOOR_JOISTS), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    // The selection is replaced, not extended, before the command is posted, so that only the
    // trusses with dormers are selected when it starts.
    if (CRSelAr* pSelection = pDoc->pGetSelection())
    {
        pSelection->RemoveAll();
        pSelection->Append(aDormer);
    }
    if (CKapView* pActive = pGetActiveKapView())
        pActive->vRedrawNow();
    vPostToMain(nInterBeamCommand);
}

void CRCmdTrussPlane::vRestartOutline()
{
    vStopRubberBand();
    m_aPoints.RemoveAll();
    m_nPointCount = 0;
    m_pSurface = nullptr;
    m_nState = 10;
    vDo();
}

void CRCmdTrussPlane::vOnEscape()
{
    // From state 12 on, Escape gives up the surface and the points and asks for a surface again,
    // which leaves the state at 11. A second Escape there ends the command.
    if (m_nState < 12)
    {
        vClosePicture();
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vRestartOutline();
}

void CRCmdTrussPlane::vOnStepBack()
{
    if (m_nState <= 9)
        return;
    if (m_aPoints.GetSize() > 0)
    {
        m_aPoints.RemoveAt(m_aPoints.GetSize() - 1);
        // The count is taken from the array, so that the prompt and the test in state 13 agree
        // with it. With two points stored, one goes, the count becomes 1 and point 2 is asked for
        // again.
        m_nPointCount = (int)m_aPoints.GetSize();
        vStopRubberBand();
        if (m_aPoints.GetSize() > 0)
            vStartRubberBand(m_aPoints[m_aPoints.GetSize() - 1]);
        m_nState = 12;
    }
    else
    {
        m_pSurface = nullptr;
        m_nState = 10;
    }
    vDo();
}

void CRCmdTrussPlane::vTerminate()
{
    vClosePicture();
    vStopRubberBand();
    // From here on m_pMacro is null, which the run methods and vOfferOutline test before they use
    // it.
    m_pMacro.reset();
}

bool CRCmdTrussPlane::bInUse(UINT nID)
{
    // Stepping back is reported as in use from state 12 on, when there is a surface or a point to
    // give up.
    if (nID == nStepBackCommand)
        return m_nState > 11;
    return nID == ID_COMMAND_ESCAPE;
}

UINT CRCmdTrussPlane::nMapMessageId(UINT nID) { return nID == ID_INPUT_CALCULATOR ? IDS_OUTLINE_STATUS : nID; }
