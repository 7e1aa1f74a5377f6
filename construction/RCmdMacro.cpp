/*
 * Takes a wall shape from the dialog to built walls, with nStep as the state: 0 opens the dialog,
 * 1 waits for the insertion point, 2 for the angle, and 3 means done. vDo handles the step it
 * finds and moves on; the constructor makes the first call. In between, vOnMouseMove lets the
 * outline follow the mouse. The outline is drawn in XOR, so a second drawing with the same step,
 * point and angle removes it. While it is visible, a change to any of these belongs between
 * vErasePreview and vDrawPreview.
 */
#include "construction/RCmdMacro.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RPointBuffer.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RWallMacroBas.h"
#include "runtime/DebugTrace.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "walls/RWall.h"
#include "walls/RWallMacroDlg.h"

IMPLEMENT_DYNAMIC(CRCmdMacro, CRCommand)

namespace kvcmdmacro
{
enum : UINT
{
    IDS_SPECIFY_POINT = 62224,
    IDS_SPECIFY_ANGLE = 62225,
    ID_PROPERTIES = 32800,
};
constexpr short nPointFlags = 7;
constexpr short nAngleFlags = 8;
constexpr short nDeveloperMessages = 40;
constexpr int nWallStage = 1;
constexpr double dFreeEndAngle = -9999.0;

// The developer's step messages of flag 40 above 1.
bool bDeveloperMessages()
{
    // dynamic_cast of a null pointer gives null, so without a main window the answer is false. A
    // flag of 1 gives no messages, 2 does.
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr && pFrame->m_TestFlags.nGet(nDeveloperMessages) > 1;
}
} // namespace kvcmdmacro

CRCmdMacro::CRCmdMacro(UINT nID)
{
    vTrace(0, "CRCmdMacro::CRCmdMacro");
    nCmdID = nID;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !pDoc->bEnsureWallType())
    {
        if (kvcmdmacro::bDeveloperMessages())
            AfxMessageBox("Har inga v\xE4ggtyper", MB_OK);
        // Without a document or a wall type the command asks for its own end here, and the dialog
        // is not opened.
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nID, 0));
    nStep = 0;
    vDo();
}

CRCmdMacro::~CRCmdMacro() = default;

void CRCmdMacro::vOnProperties()
{
    vTrace(0, "CRCmdMacro::vOnProperties");
    if (kvcmdmacro::bDeveloperMessages())
        AfxMessageBox("Skapar dialogobjektet", MB_OK);
    CRWallMacroDlg dlg(AfxGetMainWnd());
    if (kvcmdmacro::bDeveloperMessages())
        AfxMessageBox("DoModal", MB_OK);
    if (dlg.DoModal() == IDOK)
    {
        // m_pMacro owns the shape from here on; reset also deletes one chosen earlier.
        m_pMacro.reset(dlg.pTakeMacro());
        if (m_pMacro != nullptr)
            m_pMacro->vSetAngle(m_dAngle);
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->vSetModified(false);
    }
    else
    {
        m_pMacro.reset();
    }
    // Reached after Cancel and after an OK that brought no shape. vDo tests the same pointer and
    // then stays in step 0.
    if (m_pMacro == nullptr)
        vPostToMain(ID_COMMAND_END);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
}

void CRCmdMacro::vAskInsertionPoint()
{
    if (CKapView* pActive = pGetActiveKapView())
        CKapView::vSetInput(pActive, new CRInpPnt(kvcmdmacro::IDS_SPECIFY_POINT, kvcmdmacro::nPointFlags), true);
}

void CRCmdMacro::vDo()
{
    vTrace(0, "CRCmdMacro::vDo");
    CKapView* pActive = pGetActiveKapView();
    switch (nStep)
    {
    case 0:
        vOnProperties();
        if (m_pMacro == nullptr)
            return;
        // The step changes before the drawing, because vDrawMacro draws nothing outside steps 1
        // and 2.
        nStep = 1;
        vDrawPreview();
        vAskInsertionPoint();
        return;
    case 1:
    {
        CRInput* pInput = pActive != nullptr ? pActive->pInput : nullptr;
        if (pInput == nullptr || pInput->pGetPoint() == nullptr)
            return;
        // The outline on screen stands at m_ptCursor, so it is erased while nStep is still 1. In
        // step 2 it is drawn at m_ptInsert instead.
        vErasePreview();
        m_ptInsert = *pInput->pGetPoint();
        // Kept so that Escape in the angle step can give the view its former last point back.
        m_ptSavedLast = pActive->lastPoint.m_pt;
        pActive->lastPoint.vSet(m_ptInsert);
        // A macro started on a wall's free end continues that wall.
        if (CRWall* pWall = CRWall::pPickWallAt(m_ptInsert))
            pWall->nClassifyJoint(m_ptInsert, kvcmdmacro::dFreeEndAngle);
        CKapView::vSetInput(pActive, new CRInpAngle(kvcmdmacro::IDS_SPECIFY_ANGLE, kvcmdmacro::nAngleFlags, m_dAngle, m_ptInsert), true);
        nStep = 2;
        vDrawPreview();
        return;
    }
    case 2:
    {
        CRInput* pInput = pActive != nullptr ? pActive->pInput : nullptr;
        auto* pAngle = pInput != nullptr ? dynamic_cast<CRInpNum*>(pInput->pGetInput()) : nullptr;
        double dAngle = 0.0;
        if (pAngle == nullptr || !bReadStepNumber(pAngle, dAngle))
            return;
        // The visible outline has the angle the shape holds now, so it must go before the entered
        // angle replaces it.
        vErasePreview();
        m_dAngle = dAngle;
        m_pMacro->vSetAngle(m_dAngle);
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc != nullptr)
            pDoc->vStoreUndoStep(nCmdID);
        // The undo step is stored before this call, so that it holds the project without the new
        // walls.
        m_pMacro->vCreate(m_ptInsert);
        if (pDoc != nullptr)
            pDoc->vUpdateModel(kvcmdmacro::nWallStage);
        // The command is done: nothing of it must be drawn again.
        nStep = 3;
        vPostToMain(ID_COMMAND_END);
        if (pDoc != nullptr)
        {
            pDoc->vUpdateView();
            pDoc->vSetModified(false);
        }
        // SendMessage returns only when the zoom has been handled. With nStep at 3, a redraw it
        // causes brings no outline back.
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SendMessage(WM_COMMAND, CKapView::ID_ZOOM_FULL);
        return;
    }
    default:
        return;
    }
}

void CRCmdMacro::vDrawPreview()
{
    if (pGetActiveKapView() == nullptr)
        return;
    CREraseDC dc(FALSE);
    vDrawMacro(&dc);
}

void CRCmdMacro::vDrawMacro(CDC* pDC)
{
    vTrace(0, "CRCmdMacro::vDrawMacro");
    if (m_pMacro == nullptr || (nStep != 1 && nStep != 2))
        return;
    m_pMacro->vDrawPreview(pDC, nStep == 1 ? m_ptCursor : m_ptInsert);
}

void CRCmdMacro::vDraw(CDC*, CRDrawContext*)
{
    vTrace(0, "CRCmdMacro::vDraw");
    vDrawPreview();
}

void CRCmdMacro::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    CKapView* pActive = pGetActiveKapView();
    // With the focus elsewhere the outline stays as drawn and m_ptCursor keeps its value, so the
    // next erase still matches.
    if (pActive == nullptr || CWnd::GetFocus() != pActive)
        return;
    CRCommand::vOnMouseMove(nKeyFlags, pt);
    vErasePreview();
    CKapDC dc(FALSE);
    CPoint ptLogical = pt;
    dc.DPtoLP(&ptLogical);
    const CGPoint ptRaw = pActive->ptToWorld(ptLogical);
    CGPoint ptSnap = ptRaw;
    if (!pActive->pointBuffer.nSnapPnt(ptRaw, ptSnap))
        ptSnap = ptRaw;
    m_ptCursor = ptSnap;
    if (nStep == 2 && m_pMacro != nullptr)
    {
        CGPoint ptOrtho;
        // In the angle step the mouse turns the shape about m_ptInsert. Only the shape's own angle
        // changes here; m_dAngle waits until vDo has read the number.
        pActive->pointBuffer.vApplyOrtho(m_ptInsert, m_ptCursor, ptOrtho);
        m_ptCursor = ptOrtho;
        m_pMacro->vSetAngle(dStepDirection(m_ptInsert, m_ptCursor));
    }
    vDrawPreview();
}

void CRCmdMacro::vOnEscape()
{
    vTrace(0, "CRCmdMacro::vOnEscape");
    vErasePreview();
    if (nStep != 2)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // The erase above still needed the old angle. Cleared earlier, the XOR would have left the
    // turned outline on screen.
    m_dAngle = 0.0;
    if (m_pMacro != nullptr)
        m_pMacro->vSetAngle(0.0);
    vAskInsertionPoint();
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_ptSavedLast);
    m_ptInsert = m_ptCursor;
    nStep = 1;
    vDrawPreview();
}

void CRCmdMacro::vOnExecute()
{
    // In step 1 Enter is ignored, as vDo would otherwise take whatever point the input holds at
    // that moment.
    if (nStep == 2)
        vDo();
}

void CRCmdMacro::vTerminate()
{
    vTrace(0, "CRCmdMacro::vTerminate");
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText("");
}

bool CRCmdMacro::bInUse(UINT nID)
{
    vTrace(0, "CRCmdMacro::bInUse");
    return nID == ID_COMMAND_ESCAPE || nID == kvcmdmacro::ID_PROPERTIES || nID == ID_COMMAND_EXECUTE;
}

CString CRCmdMacro::csGetPosText(const CGPoint& pt, bool bSnapped)
{
    if (nStep != 2)
        return CRCommand::csGetPosText(pt, bSnapped);
    CString str;
    // One decimal, padded to six characters before the degree sign: a direction of 45 shows as two
    // spaces and 45.0.
    str.Format("%6.1f\xB0", dStepDirection(m_ptInsert, pt));
    return str;
}
