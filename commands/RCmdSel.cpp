/*
 * Lets the user build up the document's selection by clicks and drag windows. vDo gives one input
 * step and is then entered for the press, which anchors a rubber band, and for the release, which
 * handles a click or collects through the window. CRCmdSel can tilt its window and so searches a
 * turned point buffer; CRCmdClassSel adds a class test to clicks and windows; CRCmdSelArea marks
 * points of objects with an upright window. The selection lives in the document, not in the
 * command, so the constructors install a fresh one.
 */
#include "commands/RCmdSel.h"
#include "designlink/RSelQuery.h"
#include "commands/RCmdSteps.h"

#include <cmath>

#include "app/KapApp.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObject.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/ClassNames.h"
#include "runtime/MenuHelpers.h"
#include "app/RInputBar.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/DegMath.h"

IMPLEMENT_DYNAMIC(CRCmdSel, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdClassSel, CRCmdSel)
IMPLEMENT_DYNAMIC(CRCmdSelArea, CRCommand)

namespace cmdsel
{
constexpr UINT ID_PROMPT_SELECT = 62232;
constexpr UINT ID_QUERY_MESSAGE = 64353;
constexpr UINT ID_REFRESH_SELECTION = 32987;
constexpr WORD TYPE_TRUSS = 4;
constexpr WORD TYPE_GROUP_MARK = 10;

CKapDoc* pDoc() { return pGetActiveDoc(); }

CRSelAr* pSelection()
{
    CKapDoc* pDocument = pDoc();
    return pDocument != nullptr ? pDocument->pGetSelection() : nullptr;
}

CMainFrame* pMainFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

// Brings an angle into the range from 0 to below 360: 725 gives 5 and, since fmod keeps the sign,
// -30 gives 330 after the correction. A tiny negative value can round to exactly 360 when 360 is
// added, which the last line turns into 0.
double dNormalised(double dDegrees)
{
    double d = std::fmod(dDegrees, 360.0);
    if (d < 0.0)
        d += 360.0;
    return d >= 360.0 ? 0.0 : d;
}

// The direction from a to b in degrees, 0 to 360; 0 for points on top of
// each other.
double dDirection(const CGPoint& a, const CGPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4)
        return 0.0;
    return dNormalised(std::atan2(dy, dx) * 180.0 / 3.14159265358979323846);
}

// A window dragged from right to left is a crossing one, judged in the window's own frame: the end
// is turned back about the start by the window's angle. From (0,0) to (2,-5) at 90 degrees the end
// lands on (-5,-2), so it counts as crossing although the drag went to the right on the drawing.
bool bCrossingFor(const CGPoint& ptStart, const CGPoint& ptEnd, double dWinAngle)
{
    CGPoint ptFrame;
    vRotateCGPoint(ptStart, ptEnd, -dWinAngle, ptFrame);
    return ptStart.x > ptFrame.x;
}

// Views drawn through the OpenGL display cache repaint from their cache;
// drawing into their window would be lost at once.
bool bDrawsThroughOpenGL(CKapView* pView)
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    return pView->bCache2D && pApp != nullptr && pApp->m_bUseOpenGL2D;
}

void vInvalidateDocViews(CKapDoc* pDocument)
{
    if (pDocument == nullptr)
        return;
    for (POSITION pos = pDocument->GetFirstViewPosition(); pos != nullptr;)
    {
        CView* pView = pDocument->GetNextView(pos);
        if (pView == nullptr)
            continue;
        if (DYNAMIC_DOWNCAST(CKapView, pView) == nullptr)
            pView->SendMessage(WM_COMMAND, ID_REFRESH_SELECTION, 0);
        pView->Invalidate();
    }
}

// A window offers what the view offers; a view that narrows nothing offers
// every kind of object it has drawn, so a window takes what the user sees.
void vOfferViewTypes(CRPointBuffer& buffer)
{
    if (buffer.GetTypes().GetSize() == 0)
        buffer.vAddType(0);
}
} // namespace cmdsel

void vShowCommandText(UINT nCommandId, UINT nMenuId)
{
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vSetText(strGetCommandText(nCommandId, 0, nMenuId));
}

// Compares with the first CRObject found and stops at the first difference: 3, 3, 5 gives false.
// An empty array, or one without a CRObject, gives true. bFirst marks that there is no reference
// value yet, since any int could be a real one.
bool bSameValue(PFN_INT_GETTER pfnGetter, const CObArray& aObjects)
{
    bool bFirst = true;
    int nFirst = 0;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(aObjects[i]);
        if (pObject == nullptr)
            continue;
        const int nValue = (pObject->*pfnGetter)();
        if (bFirst)
        {
            nFirst = nValue;
            bFirst = false;
        }
        else if (nValue != nFirst)
            return false;
    }
    return true;
}

// --- CRCmdSel -----------------------------------------------------------

CRCmdSel::CRCmdSel(UINT nID)
{
    nCmdID = nID;
    vShowCommandText(nID, 0);
    if (CKapDoc* pDoc = cmdsel::pDoc())
        pDoc->vSetSelection(new CRSelAr);
    bSnapAids = 0;
    nStep = 0;
    // A virtual call made from here reaches CRCmdSel's own versions, not a derived class's. A
    // derived command with its own prompt must set nStep to 0 and have vDo run again after
    // construction.
    vDo();
}

UINT CRCmdSel::nGetPromptId() { return cmdsel::ID_PROMPT_SELECT; }

// Tests clicks; windows do not come through here but are narrowed by the types and the filter of
// their point buffer.
bool CRCmdSel::bAccept(CRObject* pObject)
{
    return pObject != nullptr && nGetObjectTypeID(pObject) == cmdsel::TYPE_TRUSS;
}

void CRCmdSel::vDo()
{
    if (nStep == 0)
    {
        vGiveStep(new CRInpFunctionDecorator(new CRInpSel(nGetPromptId())));
        bStartRotate = 0;
        nStep = 1;
        return;
    }
    if (nStep != 1)
        return;
    CKapView* pActive = pGetActiveKapView();
    // Step 0 wrapped the selection step in a decorator, so pInput is that wrapper and the CRInpSel
    // has to be fetched through pGetInput.
    CRInput* pStep = pActive != nullptr && pActive->pInput != nullptr ? pActive->pInput->pGetInput() : nullptr;
    auto* pSelStep = dynamic_cast<CRInpSel*>(pStep);
    if (pSelStep == nullptr)
        return;
    bButtonDown = pSelStep->bPressed;
    ptWinEnd = pSelStep->ptCur;
    if (bButtonDown)
    {
        ptWinStart = ptWinEnd;
        // A band left from an earlier press is gone from the screen already.
        bRubberBand = 0;
        dAngle = 0.0;
        dAngleOffset = 0.0;
        vStartRubberBand(ptWinStart);
        return;
    }
    vStopRubberBand();
    if (bIsWindowDrag())
    {
        const bool bCrossing = bIsCrossing();
        CGPoint ptFar;
        // The far corner is turned into the window's frame, where the window is upright and rc can
        // describe it: from (0,0) to (0,5) at 45 degrees it becomes about (3.54, 3.54). The angle
        // is passed along because the point buffer must be turned by the same amount.
        vRotateCGPoint(ptWinStart, ptWinEnd, -dAngle, ptFar);
        CGRect rc(ptWinStart.x, ptWinStart.y, ptFar.x, ptFar.y);
        rc.vNormalize();
        vSelectWindow(rc, bCrossing, dAngle);
    }
    else
        vSelectAt(ptWinStart);
    if (CKapDoc* pDoc = cmdsel::pDoc())
        pDoc->vNotifyFrames(pDoc->pGetSelection());
}

bool CRCmdSel::bIsWindowDrag() const
{
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (pActive == nullptr)
        return false;
    // Measured in device units, so the limit does not depend on the zoom. An offset of 1 in both
    // directions still counts as a click, 2 in either makes a window.
    const POINT a = pActive->ptToDevice(ptWinStart);
    const POINT b = pActive->ptToDevice(ptWinEnd);
    return std::abs(a.x - b.x) > 1 || std::abs(a.y - b.y) > 1;
}

bool CRCmdSel::bIsCrossing() const { return cmdsel::bCrossingFor(ptWinStart, ptWinEnd, dAngle); }

// Holding Shift during a drag tilts the window. A move with Shift leaves a request that vSetCurPos
// takes up; letting go ends the turning but keeps dAngle, so the window stays tilted. The flags
// are set before the base class handles the move.
void CRCmdSel::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    if (bButtonDown)
    {
        if (nKeyFlags & MK_SHIFT)
        {
            if (!bRotating)
                bStartRotate = 1;
        }
        else
            bRotating = 0;
    }
    CRCommand::vOnMouseMove(nKeyFlags, pt);
}

void CRCmdSel::vSetCurPos(const CGPoint& pt)
{
    ptCur = pt;
    const double a = cmdsel::dDirection(ptAnchor, ptCur);
    if (bStartRotate)
    {
        bRotating = 1;
        bStartRotate = 0;
        // The offset keeps the window from jumping when turning starts: at dAngle 0 and a pointer
        // direction of 30 it is -30, so moving on to direction 50 tilts the window by 20.
        dAngleOffset = dAngle - a;
    }
    if (bRotating)
        dAngle = cmdsel::dNormalised(a + dAngleOffset);
    // The window's sides run along dAngle and across it; the two other
    // corners are the drag projected onto them.
    const double ux = dCosDeg(dAngle);
    const double uy = dSinDeg(dAngle);
    const double dx = ptCur.x - ptAnchor.x;
    const double dy = ptCur.y - ptAnchor.y;
    // With the anchor at (0,0), the pointer at (0,5) and 45 degrees, both projections are about
    // 3.54, which puts the side corners at (2.5,2.5) and (-2.5,2.5). At angle 0 they are simply
    // the drag's x and y.
    const double dAlong = dx * ux + dy * uy;
    const double dAcross = -dx * uy + dy * ux;
    ptSide1 = CGPoint(ptAnchor.x + dAlong * ux, ptAnchor.y + dAlong * uy, ptAnchor.z);
    ptSide2 = CGPoint(ptAnchor.x - dAcross * uy, ptAnchor.y + dAcross * ux, ptAnchor.z);
}

void CRCmdSel::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    CREraseDC dc(FALSE);
    // The crossing window is told apart by its dashes. A black dash leaves
    // the drawing as it is and the gaps, filled with the white background,
    // invert it: a white dash would invert the gaps too and look solid.
    CPen penDashed(PS_DASH, 1, RGB(0, 0, 0));
    CPen* pOld = nullptr;
    if (cmdsel::bCrossingFor(ptAnchor, ptCur, dAngle))
        pOld = dc.SelectObject(&penDashed);
    const CGPoint aCorners[5] = {ptAnchor, ptSide1, ptCur, ptSide2, ptAnchor};
    POINT p = pActive->ptToDevice(aCorners[0]);
    dc.MoveTo(p.x, p.y);
    for (int i = 1; i < 5; ++i)
    {
        p = pActive->ptToDevice(aCorners[i]);
        dc.LineTo(p.x, p.y);
    }
    // penDashed is destroyed before dc, and a pen must not be deleted while a device context still
    // holds it, so the old one goes back first.
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}

void CRCmdSel::vSelectWindow(const CGRect& rc, bool bCrossing, double dWinAngle)
{
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (pActive == nullptr)
        return;
    // A separate buffer object, because vSelectInRect turns it and adds and clears types, which is
    // not meant for the view's own.
    CRPointBuffer buffer(pActive->pointBuffer);
    cmdsel::vOfferViewTypes(buffer);
    vSelectInRect(buffer, rc, bCrossing, dWinAngle);
    buffer.vReset();
}

void CRCmdSel::vSelectInRect(CRPointBuffer& buffer, const CGRect& rc, bool bCrossing, double dWinAngle)
{
    CRSelAr* pSel = cmdsel::pSelection();
    if (pSel == nullptr)
        return;
    // The window's own frame: its sides become the axes of the rectangle.
    buffer.vRotate(ptWinStart, -dWinAngle);
    // Added after the caller's vOfferViewTypes has looked at the list. Put in earlier, it would
    // make an empty list look narrowed, and type 0 would not be offered.
    buffer.vAddType(cmdsel::TYPE_GROUP_MARK);
    CObArray aDeselected;
    CObArray aSelected;
    if (buffer.nCollect(bCrossing ? 1 : 0, rc, *pSel, aDeselected, aSelected, 1))
        vRefreshViews(aSelected, aDeselected);
    buffer.vClearTypes();
}

void CRCmdSel::vRefreshViews(const CObArray& aSelected, const CObArray& aDeselected)
{
    CKapDoc* pDoc = cmdsel::pDoc();
    if (pDoc == nullptr)
        return;
    CMainFrame* pFrame = cmdsel::pMainFrame();
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
    {
        CView* pAny = pDoc->GetNextView(pos);
        auto* pPlan = DYNAMIC_DOWNCAST(CKapView, pAny);
        if (pAny == nullptr)
            continue;
        if (pPlan == nullptr)
        {
            pAny->SendMessage(WM_COMMAND, cmdsel::ID_REFRESH_SELECTION, 0);
            pAny->Invalidate();
            continue;
        }
        pPlan->vResetCaches();
        if (cmdsel::bDrawsThroughOpenGL(pPlan))
        {
            pPlan->Invalidate();
            continue;
        }
        CClientDC dc(pPlan);
        pPlan->OnPrepareDC(&dc);
        CRDrawContext context(&dc, pPlan, CRDrawContext::OUTPUT_SCREEN);
        // Only the highlight changes; the objects are in the buffer already.
        context.bSetCollectSnap(false);
        for (INT_PTR i = 0; i < aSelected.GetSize(); ++i)
            if (auto* pObject = dynamic_cast<CRObject*>(aSelected[i]))
                pObject->vDraw(&dc, &context, 1, 0);
        // The flag is raised just for the deselected objects, which are redrawn without highlight,
        // and lowered again before the next view is drawn.
        if (pFrame != nullptr)
            pFrame->m_bEraseDraw = 1;
        for (INT_PTR i = 0; i < aDeselected.GetSize(); ++i)
            if (auto* pObject = dynamic_cast<CRObject*>(aDeselected[i]))
                pObject->vDraw(&dc, &context, 0, 0);
        if (pFrame != nullptr)
            pFrame->m_bEraseDraw = 0;
    }
}

void CRCmdSel::vSelectAt(const CGPoint& pt)
{
    CKapDoc* pDoc = cmdsel::pDoc();
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    CRSelAr* pSel = cmdsel::pSelection();
    if (pDoc == nullptr || pActive == nullptr || pSel == nullptr)
        return;
    pActive->vResetCaches();
    CRObject* pObject = nullptr;
    WORD nType = 0;
    if (!pActive->pointBuffer.pFindObject(pt, false, pObject, nType) || pObject == nullptr || !bAccept(pObject))
        return;
    CObArray aSelected;
    CObArray aDeselected;
    // A click toggles: an object already selected is taken out, another is added along with its
    // parents. Clicks on nothing or on a refused object have returned above and leave the
    // selection unchanged.
    const INT_PTR nAt = iFindInArray(*pSel, pObject);
    if (nAt >= 0)
        pSel->vDeselectAt(nAt, aDeselected);
    else
        pSel->vSelectWithParents(pObject, aSelected);
    vRefreshViews(aSelected, aDeselected);
}

void CRCmdSel::vOnEscape()
{
    vStopRubberBand();
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (pActive != nullptr)
        pActive->vResetCaches();
    CKapDoc* pDoc = cmdsel::pDoc();
    // Escape empties the selection but leaves nStep alone, so the command goes on with the next
    // click.
    if (CRSelAr* pSel = cmdsel::pSelection())
        pSel->vDeselectAll();
    if (pDoc != nullptr)
        pDoc->vNotifyFrames(pDoc->pGetSelection());
    cmdsel::vInvalidateDocViews(pDoc);
}

void CRCmdSel::vOnExecute() {}

void CRCmdSel::vOnCalculator()
{
    CRSelQuery query(AfxGetMainWnd());
    query.DoModal();
}

void CRCmdSel::vTerminate()
{
    vStopRubberBand();
    CRSelAr* pSel = cmdsel::pSelection();
    // With bKeepSelection set the selection outlives the command; the rubber band is taken off in
    // either case.
    if (bKeepSelection || pSel == nullptr || pSel->GetSize() == 0)
        return;
    pSel->vDeselectAll();
    if (CKapDoc* pDoc = cmdsel::pDoc())
        pDoc->vNotifyFrames(pSel);
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIChildWnd* pChild = pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
    if (CView* pChildView = pChild != nullptr ? pChild->GetActiveView() : nullptr)
        pChildView->Invalidate();
}

bool CRCmdSel::bInUse(UINT nID)
{
    CRSelAr* pSel = cmdsel::pSelection();
    return (nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE) && pSel != nullptr && pSel->GetSize() > 0;
}

bool CRCmdSel::bOfferObjectMenu(CRObject* pObject)
{
    CRSelAr* pSel = cmdsel::pSelection();
    return pSel == nullptr || iFindInArray(*pSel, pObject) < 0;
}

UINT CRCmdSel::nMapMessageId(UINT nID) { return nID == ID_INPUT_CALCULATOR ? cmdsel::ID_QUERY_MESSAGE : nID; }

// --- CRCmdClassSel ------------------------------------------------------

namespace cmdsel
{
// The filter's value is only 32 bits wide: the command filtering goes here.
CRCmdClassSel* g_pFilteringCommand = nullptr;

int nClassFilter(const CRPointRecord* pRecord, DWORD)
{
    return g_pFilteringCommand != nullptr && pRecord->m_pObject != nullptr
                   && g_pFilteringCommand->bIsClass(pRecord->m_pObject->GetRuntimeClass())
               ? 1
               : 0;
}
} // namespace cmdsel

CRCmdClassSel::CRCmdClassSel(UINT nID, CRuntimeClass* pClassIn) : CRCmdSel(nID), pClass(pClassIn) {}

CRuntimeClass* CRCmdClassSel::pGetClass() { return pClass; }

bool CRCmdClassSel::bIsClass(const CRuntimeClass* pOther)
{
    const CRuntimeClass* pOwn = pGetClass();
    return pOwn != nullptr && pOther == pOwn;
}

bool CRCmdClassSel::bAccept(CRObject* pObject)
{
    return pObject != nullptr && (pGetClass() == nullptr || pObject->GetRuntimeClass() == pGetClass());
}

void CRCmdClassSel::vSelectWindow(const CGRect& rc, bool bCrossing, double dWinAngle)
{
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (pActive == nullptr)
        return;
    CRPointBuffer buffer(pActive->pointBuffer);
    cmdsel::vOfferViewTypes(buffer);
    // The command must be set before vSelectInRect and cleared after it, together with the filter
    // function, because the filter reads it for the records it tests.
    cmdsel::g_pFilteringCommand = this;
    buffer.vSetFilterFunc(cmdsel::nClassFilter, 0);
    vSelectInRect(buffer, rc, bCrossing, dWinAngle);
    buffer.vSetFilterFunc(nullptr, 0);
    cmdsel::g_pFilteringCommand = nullptr;
    buffer.vReset();
}

void CRCmdClassSel::vOnEscape()
{
    if (CRSelAr* pSel = cmdsel::pSelection())
        pSel->vDeselectAll();
    nStep = 0;
    vEndCommand();
}

void CRCmdClassSel::vOnExecute() { vEndCommand(); }

void CRCmdClassSel::vTerminate()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetFocus();
    if (CRSelAr* pSel = cmdsel::pSelection())
        pSel->vDeselectAll();
    if (nStep == 1)
        if (CRToolEntry* pBar = pGetToolEntry())
            pBar->vSetText("");
}

// --- CRCmdSelArea -------------------------------------------------------

CRCmdSelArea::CRCmdSelArea(UINT nID)
{
    nCmdID = nID;
    vShowCommandText(nID, 0);
    // This command works with a CRSelPntAr rather than a plain CRSelAr, so one has to be in the
    // document before input starts; vAfterDocRestored puts a new one in again.
    if (CKapDoc* pDoc = cmdsel::pDoc())
        pDoc->vSetSelection(new CRSelPntAr);
    bSnapAids = 0;
    nStep = 0;
    vDo();
}

void CRCmdSelArea::vDo()
{
    if (nStep == 0)
    {
        vGiveStep(new CRInpSel(cmdsel::ID_PROMPT_SELECT));
        nStep = 1;
        return;
    }
    if (nStep != 1)
        return;
    CKapView* pActive = pGetActiveKapView();
    auto* pSelStep = dynamic_cast<CRInpSel*>(pActive != nullptr ? pActive->pInput : nullptr);
    if (pSelStep == nullptr)
        return;
    bButtonDown = pSelStep->bPressed;
    ptWinEnd = pSelStep->ptCur;
    if (bButtonDown)
    {
        ptWinStart = ptWinEnd;
        vStartRubberBand(ptWinStart);
        return;
    }
    vStopRubberBand();
    CRSelAr* pSel = cmdsel::pSelection();
    if (pSel == nullptr)
        return;
    const POINT a = pActive->ptToDevice(ptWinStart);
    const POINT b = pActive->ptToDevice(ptWinEnd);
    CObArray aObjects;
    // A drag of more than 2 device units in either direction is a window, and the objects it finds
    // mark their own points inside it. A shorter one is a click, which marks the nearest point of
    // the objects collected at the snapped position.
    if (std::abs(a.x - b.x) > 2 || std::abs(a.y - b.y) > 2)
    {
        CGRect rc(ptWinStart.x, ptWinStart.y, ptWinEnd.x, ptWinEnd.y);
        rc.vNormalize();
        pActive->pointBuffer.nCollectInto(0, rc, aObjects);
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            static_cast<CRObject*>(aObjects[i])->vSelectPntsInRect(rc);
    }
    else
    {
        CGPoint ptSnap = ptWinStart;
        pActive->pointBuffer.nSnapPnt(ptWinStart, ptSnap);
        pActive->pointBuffer.bCollectAtEnd(ptSnap, 0, aObjects);
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            static_cast<CRObject*>(aObjects[i])->vSelectNearestPnt(ptSnap);
    }
    pActive->Invalidate();
}

void CRCmdSelArea::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    // The sides stay parallel to the axes: anchor (1,1) and pointer (4,3) give (1,1), (4,1),
    // (4,3), (1,3).
    const CGPoint aCorners[4] = {ptAnchor, CGPoint(ptCur.x, ptAnchor.y, ptAnchor.z), ptCur,
                                 CGPoint(ptAnchor.x, ptCur.y, ptAnchor.z)};
    vDrawXorLines(aCorners, 4, true);
}

void CRCmdSelArea::vOnEscape()
{
    vStopRubberBand();
    CRSelAr* pSel = cmdsel::pSelection();
    // Escape works in two stages: the first clears what is selected, and with nothing selected it
    // ends the command.
    if (pSel != nullptr && pSel->GetSize() > 0)
    {
        pSel->vDeselectAll();
        cmdsel::vInvalidateDocViews(cmdsel::pDoc());
    }
    else
        vEndCommand();
}

void CRCmdSelArea::vTerminate()
{
    vStopRubberBand();
    if (CRSelAr* pSel = cmdsel::pSelection())
        pSel->vDeselectAll();
}

bool CRCmdSelArea::bInUse(UINT nID)
{
    CRSelAr* pSel = cmdsel::pSelection();
    if (nID == ID_COMMAND_ESCAPE)
        return true;
    return nID == ID_COMMAND_EXECUTE && pSel != nullptr && pSel->GetSize() > 0;
}

void CRCmdSelArea::vAfterDocRestored()
{
    if (CKapDoc* pDoc = cmdsel::pDoc())
        pDoc->vSetSelection(new CRSelPntAr);
}

bool CRCmdSelArea::bOfferObjectMenu(CRObject*)
{
    CRSelAr* pSel = cmdsel::pSelection();
    // Unlike in CRCmdSel, the menu depends on whether something is selected, not on the object it
    // is asked for.
    return pSel != nullptr && pSel->GetSize() > 0;
}

bool CRCmdSelArea::bAllowListSelect() { return false; }
