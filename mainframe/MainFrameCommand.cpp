// The active command of the plan views and the commands queued behind it:
// how a command becomes active, how the frame's command ids drive it, how
// it ends and who follows it. Selecting is the idle state.
#include "mainframe/MainFrame.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "commands/RCmdSel.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DebugTrace.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "view3d/RThreeDFrame.h"

#include <exception>
#include <typeinfo>

namespace framecommand
{
enum : UINT
{
    ID_STEP_BACK = 32801,
    ID_SHOW_PROPS = 32800,
    ID_SELECT_OBJECT = 32771,
    ID_COORD_ABSOLUTE = 32778,
    ID_COORD_RELATIVE = 32780,
    ID_COORD_POLAR = 32779,
    ID_CLOSE_DOCUMENT = 33330,
    ID_TRUSS_MACRO = 32839,
    ID_INPUT_COMBO = 10,
};

int nCoordModeOf(UINT nID)
{
    switch (nID)
    {
    case ID_COORD_ABSOLUTE: return 0;
    case ID_COORD_RELATIVE: return 1;
    case ID_COORD_POLAR: return 2;
    default: return -1;
    }
}

CKapMDIChildFrame* pActiveKapChild(CMainFrame* pFrame)
{
    return DYNAMIC_DOWNCAST(CKapMDIChildFrame, pFrame->MDIGetActive());
}

void vStartSelecting(CMainFrame* pFrame, CKapMDIChildFrame* pChild)
{
    // The view waits with a plain step until the selection command sets its own.
    pChild->vSetInput(new CRInput(true));
    pFrame->vSetCommand(new CRCmdSel(ID_SELECT_OBJECT));
}
} // namespace framecommand

void CMainFrame::vSetCommand(CRCommand* pCommand)
{
    CKapView* pView = pGetActiveKapView();
    if (pCommand == nullptr)
        return;
    if (pView == nullptr)
    {
        // The frame owns what it is given, also what it cannot run.
        if (pCommand != m_pCommand)
            delete pCommand;
        return;
    }
    if (m_pCommand != pCommand)
        delete m_pCommand;
    m_pCommand = pCommand;
    pCommand->pView = pView;
    if (pView->pInput != nullptr && pView->pInput->bIsPointInput())
        pCommand->vInitMarker();
    CMDIChildWnd* pChild = MDIGetActive();
    if (framecommand::pActiveKapChild(this) == nullptr)
        return;
    pChild->SetActiveView(pView, TRUE);
    pView->vResetCaches();
}

void CMainFrame::vQueueCommand(CRCommand* pCommand)
{
    if (pCommand == nullptr)
        return;
    if (pGetActiveKapView() == nullptr)
    {
        // Without a plan in front it has nowhere to run; the frame owns it.
        delete pCommand;
        return;
    }
    if (m_aCommandQueue.GetSize() == 0 && m_pCommand != nullptr && m_pCommand->nCmdID == framecommand::ID_SELECT_OBJECT)
    {
        m_pCommand->vTerminate();
        vSetCommand(pCommand);
        if (m_hWnd != nullptr)
            PostMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
        return;
    }
    pCommand->nStep = 0;
    m_aCommandQueue.Add(pCommand);
}

void CMainFrame::vReplaceCommand(CRCommand* pCommand)
{
    for (INT_PTR i = 0; i < m_aCommandQueue.GetSize(); ++i)
        if (m_aCommandQueue[i] != pCommand)
            delete m_aCommandQueue[i];
    m_aCommandQueue.RemoveAll();
    m_pCommand = pCommand;
}

void CMainFrame::vEndActiveCommand()
{
    if (m_pCommand != nullptr && m_pCommand->nCmdID == framecommand::ID_TRUSS_MACRO && m_TestFlags.nGet(40) > 1)
        AfxMessageBox("Avbryter kommandot", MB_OK);
    if (m_pCommand != nullptr)
        m_pCommand->vTerminate();
    m_nSelectMode = 0;

    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection != nullptr && pSelection->GetSize() > 0 && m_aCommandQueue.GetSize() == 0)
    {
        m_bMenuBusy = 0;
        CKapDC dc(FALSE);
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
        pSelection->vDraw(&dc, &context, 0, 0);
        pSelection->vClear();
    }

    CKapMDIChildFrame* pChild = framecommand::pActiveKapChild(this);
    if (pChild == nullptr)
        return;
    if (m_aCommandQueue.GetSize() > 0)
    {
        CRCommand* pNext = m_aCommandQueue[0];
        m_aCommandQueue.RemoveAt(0);
        vSetCommand(pNext);
        PostMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
        return;
    }
    framecommand::vStartSelecting(this, pChild);
}

void CMainFrame::vTakePlanToFront(CKapView* pView, bool bFromAnother)
{
    // Only the plain command waits for a plan; a parked or running command
    // keeps its place when its own plan comes back to the front. Commands
    // read their clicks through their own plan: one left running or
    // selecting in another plan would take this plan's clicks for that
    // one's, so the idle selection starts afresh here and a running command
    // ends.
    if (m_pCommand == nullptr)
        return;
    const bool bPlain = typeid(*m_pCommand) == typeid(CRCommand);
    const bool bIdle = typeid(*m_pCommand) == typeid(CRCmdSel) && m_pCommand->nCmdID == framecommand::ID_SELECT_OBJECT;
    if (!bPlain && !bIdle && bFromAnother && m_pCommand->pView != pView)
    {
        // Its band and marker lie on its own plan, and the XOR drawing that
        // would take them off goes to the plan in front now: they go with
        // that plan's next picture instead.
        m_pCommand->bRubberVisible = 0;
        m_pCommand->bMarkerShown = 0;
        if (CKapView::bIsOpen(m_pCommand->pView))
        {
            // The command must end whatever its old plan's step does: a
            // command left running there would take this plan's clicks.
            CRInput* pPlain = nullptr;
            const auto vFailed = [&]() {
                if (m_pCommand->pView->pInput != pPlain)
                    delete pPlain;
                vTrace(0, "OnActivateView");
            };
            try
            {
                pPlain = new CRInput(true);
                CKapView::vSetInput(m_pCommand->pView, pPlain, true);
            }
            catch (CException* pError)
            {
                pError->Delete();
                vFailed();
            }
            catch (const std::exception&)
            {
                vFailed();
            }
            m_pCommand->pView->Invalidate();
        }
        m_pCommand->vEndCommand();
        return;
    }
    if (m_aCommandQueue.GetSize() > 0)
        return;
    const bool bIdleElsewhere = bIdle && m_pCommand->pView != nullptr && m_pCommand->pView != pView;
    if (!bPlain && !bIdleElsewhere)
        return;
    if (pView == nullptr || pView != pGetActiveKapView())
        return;
    if (bIdleElsewhere)
    {
        if (CKapView::bIsOpen(m_pCommand->pView))
            CKapView::vSetInput(m_pCommand->pView, new CRInput(true), true);
        m_pCommand->vTerminate();
    }
    if (CKapMDIChildFrame* pChild = framecommand::pActiveKapChild(this))
        framecommand::vStartSelecting(this, pChild);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Any command closes the tracked menu's claim on the next left release.
    m_bMenuBusy = 0;
    if (LOWORD(wParam) != framecommand::ID_CLOSE_DOCUMENT)
        return CMDIFrameWnd::OnCommand(wParam, lParam);
    // The document tabs name a document by its place among the open ones.
    CArray<CKapDoc*, CKapDoc*> aDocs;
    if (CWinApp* pApp = AfxGetApp())
        for (POSITION posTemplate = pApp->GetFirstDocTemplatePosition(); posTemplate != nullptr;)
        {
            CDocTemplate* pTemplate = pApp->GetNextDocTemplate(posTemplate);
            for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr;)
                if (CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, pTemplate->GetNextDoc(pos)))
                    aDocs.Add(pDoc);
        }
    const INT_PTR nIndex = static_cast<INT_PTR>(lParam);
    if (nIndex >= 0 && nIndex < aDocs.GetSize() && aDocs[nIndex]->SaveModified())
        aDocs[nIndex]->OnCloseDocument();
    return TRUE;
}

namespace framecommand
{
// In front, a 3D window steps, ends and cancels its own command.
CRThreeDFrame* p3DFrameWithCommand(CMDIFrameWnd& frame)
{
    auto* p3D = DYNAMIC_DOWNCAST(CRThreeDFrame, frame.MDIGetActive());
    return p3D != nullptr && p3D->pGetActive3DCommand() != nullptr ? p3D : nullptr;
}
} // namespace framecommand

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CRCommand* pCommand = m_pCommand;
    const int nMode = framecommand::nCoordModeOf(nID);
    if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra != nullptr)
    {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (nID == ID_COMMAND_ESCAPE && framecommand::p3DFrameWithCommand(*this) != nullptr)
        {
            pCmdUI->Enable(TRUE);
            return TRUE;
        }
        switch (nID)
        {
        case ID_COMMAND_ESCAPE:
        case ID_COMMAND_EXECUTE:
        case framecommand::ID_STEP_BACK:
            pCmdUI->Enable(pCommand != nullptr && pCommand->bInUse(nID));
            return TRUE;
        case framecommand::ID_SHOW_PROPS:
            pCmdUI->Enable(pCommand != nullptr && pCommand->bInUse(nID));
            pCmdUI->SetCheck(pCommand != nullptr && pCommand->bGetShowProps() ? 1 : 0);
            return TRUE;
        case framecommand::ID_SELECT_OBJECT:
            vUpdateByToolRule(pCmdUI, 3);
            return TRUE;
        case ID_INPUT_CALCULATOR:
            // Handled here rather than in the message map: without this the
            // shown button would stay greyed.
            pCmdUI->Enable(TRUE);
            return TRUE;
        default:
            break;
        }
        if (nMode >= 0)
        {
            // The mode may be chosen at any time, also before a point is
            // asked for; only its tick follows the document. A window in
            // front with a rule of its own (the 3D window) decides first.
            CKapDoc* pDoc = pGetActiveDoc();
            if (!CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                pCmdUI->Enable(TRUE);
            pCmdUI->SetCheck(pDoc != nullptr && pDoc->nCoordMode == nMode ? 1 : 0);
            return TRUE;
        }
        return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    if (nCode == static_cast<int>(CBN_SELCHANGE) && nID == framecommand::ID_INPUT_COMBO)
    {
        if (pCommand != nullptr)
            pCommand->vOnInputSelChange();
        // The choice is made; what follows is typed.
        m_wndToolEntry.vSetFocus();
        return TRUE;
    }
    if (nCode != CN_COMMAND)
        return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (pHandlerInfo != nullptr)
        return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if ((nID == ID_INPUT_COMPLETE || nID == ID_COMMAND_END || nID == ID_COMMAND_ESCAPE) &&
        framecommand::p3DFrameWithCommand(*this) != nullptr)
        return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    switch (nID)
    {
    case ID_INPUT_COMPLETE:
        if (pCommand != nullptr)
            pCommand->vDo();
        return TRUE;
    case ID_COMMAND_END:
        vEndActiveCommand();
        return TRUE;
    case ID_COMMAND_ESCAPE:
        if (pCommand != nullptr)
            pCommand->vOnEscape();
        return TRUE;
    case ID_COMMAND_EXECUTE:
        if (pCommand != nullptr)
            pCommand->vOnExecute();
        return TRUE;
    case framecommand::ID_STEP_BACK:
        if (pCommand != nullptr)
            pCommand->vOnStepBack();
        return TRUE;
    case framecommand::ID_SHOW_PROPS:
        if (pCommand != nullptr)
            pCommand->vSetShowProps(!pCommand->bGetShowProps());
        return TRUE;
    case ID_INPUT_CALCULATOR:
        // The step asked for the calculator; through a decorator it reaches
        // the wrapped step.
        if (CKapView* pView = pGetActiveKapView(); pView != nullptr && pView->pInput != nullptr)
            pView->pInput->vOnCalculator();
        return TRUE;
    case framecommand::ID_SELECT_OBJECT:
        if (pCommand != nullptr)
            pCommand->vTerminate();
        m_nSelectMode = 1;
        vSetCommand(new CRCmdSel(framecommand::ID_SELECT_OBJECT));
        return TRUE;
    default:
        break;
    }
    if (nMode >= 0)
    {
        if (pCommand != nullptr)
            pCommand->vOnCoordMode(nMode);
        // The step shows its prompt for the new mode before the document
        // takes it.
        if (CKapView* pView = pGetActiveKapView(); pView != nullptr && pView->pInput != nullptr)
            pView->pInput->vOnCoordMode(nMode);
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->nCoordMode = static_cast<short>(nMode);
        return TRUE;
    }
    return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
