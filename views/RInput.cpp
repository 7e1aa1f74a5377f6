#include "views/RInput.h"

#include <cstdlib>
#include <typeinfo>

#include "app/KapApp.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdButton.h"
#include "commands/RCommand.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/ClassNames.h"
#include "runtime/Guard.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/KapMenu.h"
#include "views/RContextMenus.h"
#include "views/RDrawContext.h"

namespace inputstep
{
CMainFrame* pMainFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

} // namespace inputstep

bool bIsAltDown() { return GetKeyState(VK_MENU) < 0; }

CRInput::CRInput(bool bResetCursor)
{
    CKapView* pView = bResetCursor ? pGetActiveKapView() : nullptr;
    if (pView == nullptr)
        return;
    // The class cursor too, or the next mouse move would bring the
    // previous step's cursor back.
    HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
    SetClassLongPtr(pView->m_hWnd, GCLP_HCURSOR, LONG_PTR(hArrow));
    SetCursor(hArrow);
    if (CRCommand* pCommand = pGetActiveCommand())
        pCommand->vHideMarker();
}

CRInput::~CRInput() = default;

bool CRInput::bToWorld(CPoint pt, CGPoint& ptWorld)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return false;
    CKapDC dc(FALSE);
    pView->OnPrepareDC(&dc);
    dc.DPtoLP(&pt);
    ptWorld = pView->ptToWorld(pt);
    return true;
}

bool CRInput::bIsPointInput() { return false; }
bool CRInput::bOnLButtonDown(UINT, CPoint) { return false; }

bool CRInput::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    CMainFrame* pFrame = inputstep::pMainFrame();
    CKapView* pView = pGetActiveKapView();
    if (pFrame == nullptr || pView == nullptr)
        return false;
    if (pFrame->m_bMenuBusy)
    {
        // The release that closed a popup menu: it takes the selection's
        // markers away and completes nothing.
        pFrame->m_bMenuBusy = 0;
        if (CKapDoc* pDoc = pView->GetDocument(); pDoc != nullptr && pDoc->pGetSelection() != nullptr)
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
            pDoc->pGetSelection()->vDraw(&dc, &context, 0, 0);
            pDoc->pGetSelection()->vClear();
        }
        return true;
    }
    bToWorld(pt, ptCur);
    if (bIsAltDown())
    {
        // Alt sets the reference of relative input and never completes a step.
        CGPoint ptSnapped;
        if (pView->pointBuffer.nSnapPnt(ptCur, ptSnapped))
        {
            ptCur = ptSnapped;
            pView->lastPoint.vSet(ptCur);
            CKapDoc* pDoc = pView->GetDocument();
            vOnCoordMode(pDoc != nullptr ? pDoc->nCoordMode : 0);
        }
        return true;
    }
    nFlags = nKeyFlags;
    return false;
}

bool CRInput::bOnLButtonDblClk(UINT, CPoint pt)
{
    // Only the plain step opens trusses; the other steps have their own use
    // for the second click.
    if (typeid(*this) != typeid(CRInput))
        return false;
    return bOpenTrussAt(pt);
}

bool CRInput::bOpenTrussAt(CPoint pt)
{
    CRCommand* pCommand = pGetActiveCommand();
    if (pCommand != nullptr && nGetObjectTypeID(pCommand) == 70)
        return false;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || !bToWorld(pt, ptCur))
        return false;
    CKapDoc* pDoc = pView->GetDocument();
    CRObject* pObject = nullptr;
    WORD nType = 0;
    pView->pointBuffer.pFindObject(ptCur, false, pObject, nType);
    auto* pTruss = dynamic_cast<CRTruss*>(pObject);
    if (pDoc == nullptr || nType != 4 || pTruss == nullptr || !pTruss->bDesignFileExists(pDoc))
        return true;
    if (CRSelAr* pOld = pDoc->pGetSelection())
        pOld->vDeselectAll();
    auto* pSelection = new CRSelAr;
    pSelection->Add(pTruss);
    pDoc->vSetSelection(pSelection);
    const CString strPdf = pTruss->strGetPdfPath(pDoc);
    if (!strPdf.IsEmpty())
        ShellExecute(nullptr, "open", strPdf, nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

bool CRInput::bOnButtonDown(UINT nKeyFlags, CPoint pt)
{
    bToWorld(pt, ptCur);
    if (pInterrupted != nullptr)
        return true;
    CMainFrame* pFrame = inputstep::pMainFrame();
    CKapView* pView = pGetActiveKapView();
    if (pFrame == nullptr || pView == nullptr)
        return true;
    pInterrupted = pFrame->m_pCommand;
    CRCommand* pButton = nullptr;
    if (nKeyFlags == MK_MBUTTON || (nKeyFlags & MK_SHIFT) != 0)
        pButton = new CRCmdPan(ptCur, pInterrupted);
    else
        pButton = new CRCmdZoom(ptCur, pInterrupted);
    pFrame->vReplaceCommand(pButton);
    pButton->pView = pView;
    return true;
}

bool CRInput::bOnButtonUp(UINT nKeyFlags, CPoint pt)
{
    if (pInterrupted == nullptr)
        return false;
    CMainFrame* pFrame = inputstep::pMainFrame();
    if (pFrame == nullptr)
        return false;
    auto* pButton = dynamic_cast<CRCmdButton*>(pFrame->m_pCommand);
    pFrame->vReplaceCommand(pInterrupted);
    pInterrupted = nullptr;
    bool bClick = false;
    CPoint ptLogical = pt;
    if (pButton != nullptr)
    {
        if (CKapView* pView = pGetActiveKapView())
        {
            CKapDC dc(FALSE);
            pView->OnPrepareDC(&dc);
            dc.DPtoLP(&ptLogical);
        }
        pButton->vOnButtonUp(nKeyFlags, ptLogical.x, ptLogical.y);
        bClick = pButton->bWasClick();
        pButton->vTerminate();
        delete pButton;
    }
    if (bClick)
        vShowContextMenu(ptLogical);
    return true;
}

void CRInput::vShowContextMenu(CPoint ptLogical)
{
    CMainFrame* pFrame = inputstep::pMainFrame();
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pFrame == nullptr || pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return;
    pFrame->ptContext = ptCur;
    CRSelAr* pSelection = pDoc->pGetSelection();
    if (pSelection->GetSize() == 0)
    {
        CRObject* pObject = nullptr;
        WORD nType = 0;
        const int nKind = pView->pointBuffer.pFindObject(ptCur, false, pObject, nType);
        if (nKind == 0)
        {
            vShowWhitespaceMenu(285);
            return;
        }
        if (pObject != nullptr)
        {
            pView->vResetCaches();
            CRCommand* pCommand = pFrame->m_pCommand;
            // A click on the kind of object the running command is drawing
            // means the drawing, not that object.
            if ((pFrame->m_nDrawingType != 0 && nType == WORD(pFrame->m_nDrawingType)) ||
                (pCommand != nullptr && !pCommand->bOfferObjectMenu(pObject)))
            {
                vShowWhitespaceMenu(285);
                return;
            }
            auto* pPicked = new CRSelAr;
            pPicked->Add(pObject);
            pDoc->vSetSelection(pPicked);
            pSelection = pPicked;
            // The truss list marks the picked object as a left click would.
            pDoc->vNotifyFrames(pPicked);
            CKapApp* pApp = pGetKapApp();
            if (!pView->bCache2D || pApp == nullptr || !pApp->m_bUseOpenGL2D)
            {
                // A view that draws straight to the window shows the pick at once.
                CKapDC dc(FALSE);
                CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_HIGHLIGHT);
                pView->bHighlight = 1;
                pPicked->vDraw(&dc, &context, 0, 0);
                pView->bHighlight = 0;
            }
            else
                pView->Invalidate(FALSE);
        }
    }
    if (pSelection->GetSize() > 0 && pSelection->bSameType())
        pFrame->nSelType = nGetObjectTypeID(pSelection->pGetObject(0));
    ptMenuClick = ptLogical;
    CKapMenu menu;
    menu.nTrack(AfxGetMainWnd(), TPM_CENTERALIGN | TPM_LEFTBUTTON);
}

UINT CRInput::nGetFlags() { return nFlags; }
bool CRInput::bOnKeyDown(UINT, UINT, UINT) { return false; }

void CRInput::vOnChar(UINT nChar, UINT, UINT)
{
    if (!bAcceptsChar(nChar))
        return;
    CString strText = csGetInputText();
    CRCommand* pCommand = pGetActiveCommand();
    CMainFrame* pFrame = inputstep::pMainFrame();
    switch (nChar)
    {
    case 8:
        if (pCommand != nullptr)
        {
            pCommand->vOnBackspace();
            if (!strText.IsEmpty())
                strText = strText.Left(strText.GetLength() - 1);
        }
        vSetInputText(strText);
        break;
    case 9:
        if (pCommand != nullptr)
            pCommand->vOnTab();
        vSetInputText(strText);
        break;
    case 13:
        if (pFrame != nullptr)
            pFrame->PostMessage(WM_COMMAND, ID_COMMAND_EXECUTE, 0);
        break;
    case 27:
        if (pInterrupted != nullptr)
            vEndButtonCommand();
        else if (pFrame != nullptr)
            pFrame->PostMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        break;
    default:
        strText += static_cast<char>(nChar);
        vSetInputText(strText);
        break;
    }
}

void CRInput::vOnCoordMode(int) {}

void CRInput::vOnCalculator()
{
    if (CRCommand* pCommand = pGetActiveCommand())
        pCommand->vOnCalculator();
}

CRInput* CRInput::pGetInput() { return this; }
CGPoint* CRInput::pGetPoint() { return &ptCur; }
bool CRInput::bAcceptsChar(UINT nChar) { return nChar == 8 || nChar == 9 || nChar == 13 || nChar == 27; }
bool CRInput::bEvaluate() { return true; }
int CRInput::nGetDefault() { return 0; }

CString CRInput::csGetInputText()
{
    CRToolEntry* pBar = pGetToolEntry();
    return pBar != nullptr ? pBar->strGetText() : CString();
}

void CRInput::vSetInputText(const CString& strText)
{
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vSetEditText(strText);
}

double CRInput::dGetInputNumber() { return std::atof(csGetInputText()); }

bool CRInput::bReadInput(int& nValue)
{
    if (csGetInputText().IsEmpty())
    {
        nValue = nGetDefault();
        return true;
    }
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->vSetPromptText("Not supported.");
    return false;
}

bool CRInput::bGetValue(int& nValue)
{
    int nRead = 0;
    if (!bReadInput(nRead))
        return false;
    nValue = nRead;
    return true;
}

void CRInput::vStartCalculator(CKapDoc* pDoc)
{
    if (pDoc == nullptr || pDoc->nGetCommonInt(114) != 0 || pDoc->nGetCommonInt(208) != 0 ||
        pDoc->nGetCommonInt(253) == 0)
        return;
    if (CMainFrame* pFrame = inputstep::pMainFrame())
        pFrame->PostMessage(WM_COMMAND, ID_INPUT_CALCULATOR, 0);
}

void CRInput::vEndButtonCommand()
{
    CMainFrame* pFrame = inputstep::pMainFrame();
    if (pInterrupted == nullptr || pFrame == nullptr)
        return;
    CRCommand* pButton = pFrame->m_pCommand;
    if (pButton != nullptr && pButton != pInterrupted)
    {
        pButton->vTerminate();
        delete pButton;
    }
    pFrame->vReplaceCommand(pInterrupted);
    pInterrupted = nullptr;
}

CRInputDecorator::CRInputDecorator(CRInput* pInner) : CRInput(false), pWrapped(pInner) {}
CRInputDecorator::~CRInputDecorator() { delete pWrapped; }

bool CRInputDecorator::bIsPointInput() { return pWrapped != nullptr && pWrapped->bIsPointInput(); }
bool CRInputDecorator::bOnLButtonDown(UINT nKeyFlags, CPoint pt)
{
    return pWrapped != nullptr && pWrapped->bOnLButtonDown(nKeyFlags, pt);
}
bool CRInputDecorator::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    return pWrapped != nullptr && pWrapped->bOnLButtonUp(nKeyFlags, pt);
}
bool CRInputDecorator::bOnLButtonDblClk(UINT nKeyFlags, CPoint pt)
{
    return pWrapped != nullptr && pWrapped->bOnLButtonDblClk(nKeyFlags, pt);
}
bool CRInputDecorator::bOnButtonDown(UINT nKeyFlags, CPoint pt)
{
    return pWrapped != nullptr && pWrapped->bOnButtonDown(nKeyFlags, pt);
}
bool CRInputDecorator::bOnButtonUp(UINT nKeyFlags, CPoint pt)
{
    return pWrapped != nullptr && pWrapped->bOnButtonUp(nKeyFlags, pt);
}
UINT CRInputDecorator::nGetFlags() { return pWrapped != nullptr ? pWrapped->nGetFlags() : 0; }
bool CRInputDecorator::bOnKeyDown(UINT nChar, UINT nRepCnt, UINT nKeyFlags)
{
    return pWrapped != nullptr && pWrapped->bOnKeyDown(nChar, nRepCnt, nKeyFlags);
}
void CRInputDecorator::vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags)
{
    if (pWrapped != nullptr)
        pWrapped->vOnChar(nChar, nRepCnt, nKeyFlags);
}
void CRInputDecorator::vOnCoordMode(int nMode)
{
    if (pWrapped != nullptr)
        pWrapped->vOnCoordMode(nMode);
}
void CRInputDecorator::vOnCalculator()
{
    if (pWrapped != nullptr)
        pWrapped->vOnCalculator();
}
CRInput* CRInputDecorator::pGetInput() { return pWrapped; }

CRInpFunctionDecorator::CRInpFunctionDecorator(CRInput* pInner) : CRInputDecorator(pInner)
{
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vOnToolCommand(ID_INPUT_CALCULATOR, FALSE);
}

CRInpFunctionDecorator::~CRInpFunctionDecorator()
{
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vOnToolCommand(ID_INPUT_CALCULATOR, TRUE);
}

CRInpExecDecorator::CRInpExecDecorator(CRInput* pInner) : CRInputDecorator(pInner) {}

void CRInpExecDecorator::vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags)
{
    if (nChar != 13)
    {
        CRInputDecorator::vOnChar(nChar, nRepCnt, nKeyFlags);
        return;
    }
    bExecuted = 1;
    if (CMainFrame* pFrame = inputstep::pMainFrame())
        pFrame->PostMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
}

bool CRInpExecDecorator::bNotExecuted() { return bExecuted == 0; }
