/*
 * Splits objects either at a picked point or where a picked line crosses them, and asks for the
 * next pick after each split until the command is ended. vDo is a step machine driven by nStep:
 * one state asks for a point, the next reads it and hands it on. Both ways then run alike: collect
 * candidates from the active view, let vChooseKind narrow them, store an undo step, split trusses
 * as a group and the rest one by one, mark the cuts and refresh through vFinish. The list of cut
 * points must stay index for index in step with the candidates.
 */
#include "commands/RCmdSplitObject.h"

#include <cmath>
#include <set>

#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/RObject.h"
#include "core/RPointBuffer.h"
#include "designlink/TrussSplit.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "view3d/R3DView.h"

IMPLEMENT_DYNAMIC(CRCmdSplitObject, CRCommand)

namespace kvcmdsplit
{
constexpr UINT ID_PROMPT_POINT = 64923;
constexpr UINT ID_PROMPT_POINT1 = 64924;
constexpr UINT ID_PROMPT_POINT2 = 64925;
constexpr UINT ID_TYPE_MENU = 289;
constexpr UINT ID_ALL_TYPES = 32817;
constexpr UINT ID_UPDATE_3D = 32987;
constexpr short KIND_LENGTH = 7;
constexpr int FLAG_PLANES = 12;
constexpr int FLAG_SURFACES = 7;
constexpr int FLAG_LIMITS = 51;
constexpr WORD TYPE_TRUSS = 4;
constexpr WORD TYPE_LIMIT_LINE = 6;
constexpr WORD TYPE_POLYGON = 85;
constexpr WORD TYPE_DECKING_AREA = 92;
constexpr int COMMON_TICK_LENGTH = 9;
constexpr double dCircleRadius = 50.0;
constexpr COLORREF MARK_COLOUR = 0xFF0000;
constexpr int ALL_STAGES = 2047;

// Owns the kind menu: every kind it lists is offered.
class CKindMenuOwner : public CWnd
{
public:
    BOOL OnCmdMsg(UINT, int nCode, void* pExtra, AFX_CMDHANDLERINFO*) override
    {
        // The update request is answered with Enable(TRUE) whatever the item. TRUE is returned for
        // other codes too, so a message that reaches this window counts as handled and is routed
        // no further.
        if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra != nullptr)
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
};

// Half a side of the pick square: it grows with the visible width.
double dPickHalfSide(CKapView* pView)
{
    // The result is in world units: a visible width of 11000 gives 11000 / 11000 + 0.09 = 1.09, a
    // width of 1100 gives 0.19. The constant keeps the square from shrinking to nothing when
    // zoomed far in, and fabs makes the order of left and right irrelevant.
    const CGRect rcVisible = pView->rcGetVisibleWorld();
    return std::fabs(rcVisible.right - rcVisible.left) / 11000.0 + 0.09;
}
} // namespace kvcmdsplit

CRCmdSplitObject::CRCmdSplitObject(UINT nID)
{
    using namespace kvcmdsplit;
    nCmdID = nID;
    vShowCommandText(nID, 0);
    // Planes are switched on only if surfaces or limits are shown without them. bPlanesSwitchedOn
    // records that this command did it, so vTerminate leaves alone planes that were already
    // visible.
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
        if ((pFrame->bShowFlag(FLAG_SURFACES) || pFrame->bShowFlag(FLAG_LIMITS)) && !pFrame->bShowFlag(FLAG_PLANES))
        {
            vSwitchOnShowFlag(FLAG_PLANES, &CKapDoc::vDrawPlanes);
            bPlanesSwitchedOn = 1;
        }
    // The step must be set before vDo, which then asks for the first point at once.
    nStep = STEP_POINT;
    vDo();
}

void CRCmdSplitObject::vAskPoint(UINT nPromptId)
{
    vGiveStep(new CRInpFunctionDecorator(new CRInpPnt(nPromptId, kvcmdsplit::KIND_LENGTH)));
}

void CRCmdSplitObject::vDo()
{
    using namespace kvcmdsplit;
    // The point is read from the current step, so each reading state copies it before the next
    // step is given. States 1, 11 and 12 return without changing nStep while no point is there, so
    // a later call simply tries again.
    CRInput* pStep = pCurrentStep();
    switch (nStep)
    {
    case STEP_POINT:
        vAskPoint(ID_PROMPT_POINT);
        nStep = 1;
        return;
    case 1:
    {
        if (pStep == nullptr || pStep->pGetPoint() == nullptr)
            return;
        const CGPoint p = *pStep->pGetPoint();
        if (CKapView* pActive = pGetActiveKapView())
            pActive->lastPoint.vSet(p);
        vSplitAtPoint(p);
        // Going back to the asking state and calling vDo nests only one level, because that state
        // asks and returns.
        nStep = STEP_POINT;
        vDo();
        return;
    }
    case STEP_LINE:
        vAskPoint(ID_PROMPT_POINT1);
        nStep = 11;
        return;
    case 11:
        if (pStep == nullptr || pStep->pGetPoint() == nullptr)
            return;
        // The start is kept in a member because the end arrives in a later call of vDo; the rubber
        // band is anchored at it meanwhile.
        ptLineStart = *pStep->pGetPoint();
        vAskPoint(ID_PROMPT_POINT2);
        vStartRubberBand(ptLineStart);
        nStep = 12;
        return;
    case 12:
    {
        if (pStep == nullptr || pStep->pGetPoint() == nullptr)
            return;
        vStopRubberBand();
        const CGPoint p = *pStep->pGetPoint();
        if (CKapView* pActive = pGetActiveKapView())
            pActive->lastPoint.vSet(p);
        vSplitAlongLine(ptLineStart, p);
        nStep = STEP_LINE;
        vDo();
        return;
    }
    default:
        return;
    }
}

void CRCmdSplitObject::vOnCalculator()
{
    // Toggles between the two ways of splitting. The states below STEP_LINE belong to the point
    // way; from the line way the rubber band has to be stopped first, since state 12 may have left
    // it running.
    if (nStep < STEP_LINE)
        nStep = STEP_LINE;
    else
    {
        vStopRubberBand();
        nStep = STEP_POINT;
    }
    vDo();
}

void CRCmdSplitObject::vOnEscape()
{
    // With the first line point already given, escape drops only that point and asks for it again.
    // In every other state it ends the command.
    if (nStep == 12)
    {
        vStopRubberBand();
        nStep = STEP_LINE;
        vDo();
        return;
    }
    vPostToMain(ID_COMMAND_END);
}

void CRCmdSplitObject::vTerminate()
{
    if (bPlanesSwitchedOn)
        if (CKapChildFrame* pFrame = pGetActiveKapFrame())
        {
            pFrame->vSetShowFlag(kvcmdsplit::FLAG_PLANES, 0);
            pFrame->vInvalidateRect(nullptr, TRUE);
        }
    vStopRubberBand();
}

bool CRCmdSplitObject::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE; }

// Narrows the candidates in place to the kind picked from a popup menu at the cursor. Choosing all
// types keeps the whole list; dismissing the menu, or failing to load or show it, leaves nChosen
// at 0 and empties the list, which the callers treat as nothing to split. pPoints may be null;
// otherwise it is cut down in parallel.
void CRCmdSplitObject::vChooseKind(CObArray& aCandidates, CGPointArray* pPoints)
{
    using namespace kvcmdsplit;
    std::set<WORD> kinds;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
        kinds.insert(nGetObjectTypeID(aCandidates[i]));
    // With one kind or none there is nothing to choose, so the list stays as it is and no menu
    // appears.
    if (kinds.size() <= 1)
        return;
    std::set<UINT> offered;
    for (WORD n : kinds)
        if (const UINT nId = nTypeSelectCommand(n))
            offered.insert(nId);
    CMenu menu;
    UINT nChosen = 0;
    if (menu.LoadMenu(ID_TYPE_MENU))
        if (CMenu* pPopup = menu.GetSubMenu(0))
        {
            // Deleting by position shifts the later items, so the loop runs from the end.
            // Separators report id 0, which is never in offered, so they go as well.
            for (int i = int(pPopup->GetMenuItemCount()) - 1; i >= 0; --i)
            {
                const UINT nId = pPopup->GetMenuItemID(i);
                if (nId != ID_ALL_TYPES && offered.count(nId) == 0)
                    pPopup->DeleteMenu(UINT(i), MF_BYPOSITION);
            }
            POINT ptCursor{0, 0};
            GetCursorPos(&ptCursor);
            // A window of its own owns the menu: the frames would grey the
            // kinds by the rules of their selection menus, which know
            // nothing of these candidates.
            kvcmdsplit::CKindMenuOwner owner;
            if (owner.CreateEx(0, WC_STATIC, "", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0))
            {
                // TPM_RETURNCMD makes the call return the chosen id instead of sending a command,
                // and 0 if the menu is dismissed.
                nChosen = UINT(pPopup->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, ptCursor.x,
                                                       ptCursor.y, &owner));
                owner.DestroyWindow();
            }
        }
    const WORD nKeep = nChosen != 0 && nChosen != ID_ALL_TYPES ? nGetSelectCommandType(nChosen) : WORD(0);
    for (INT_PTR i = aCandidates.GetSize() - 1; i >= 0 && nChosen != ID_ALL_TYPES; --i)
    {
        // The test for 0 matters because nKeep is also 0 after a dismissed menu, and an object of
        // type 0 would otherwise be kept.
        if (nChosen != 0 && nGetObjectTypeID(aCandidates[i]) == nKeep)
            continue;
        aCandidates.RemoveAt(i);
        if (pPoints != nullptr && i < pPoints->GetSize())
            pPoints->RemoveAt(i);
    }
    // A limit line split by choice, "&All" included, keeps the planes on
    // after the command.
    if (nChosen != 0 && bPlanesSwitchedOn)
        for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
            if (nGetObjectTypeID(aCandidates[i]) == TYPE_LIMIT_LINE)
                bPlanesSwitchedOn = 0;
}

// Trusses are split together by the truss code, in candidate order.
void CRCmdSplitObject::vTakeTrusses(CObArray& aCandidates, CGPointArray* pPoints, CObArray& aTrusses)
{
    // Walking backwards makes removal harmless to the indices still to come, and inserting at the
    // front restores the order: from truss A, line L, truss B it takes B, then A, giving A, B and
    // leaving L.
    for (INT_PTR i = aCandidates.GetSize() - 1; i >= 0; --i)
        if (nGetObjectTypeID(aCandidates[i]) == kvcmdsplit::TYPE_TRUSS)
        {
            aTrusses.InsertAt(0, aCandidates[i]);
            aCandidates.RemoveAt(i);
            if (pPoints != nullptr && i < pPoints->GetSize())
                pPoints->RemoveAt(i);
        }
}

void CRCmdSplitObject::vSplitAtPoint(const CGPoint& p)
{
    using namespace kvcmdsplit;
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr || pDoc == nullptr)
        return;
    const double d = dPickHalfSide(pView);
    CObArray aCandidates;
    // The square only gathers what lies near the point; the loop below then keeps the objects that
    // bIsOnObject confirms. The larger y comes first in the rectangle.
    pView->pointBuffer.nCollectInto(1, CGRect(p.x - d, p.y + d, p.x + d, p.y - d), aCandidates);
    for (INT_PTR i = aCandidates.GetSize() - 1; i >= 0; --i)
        if (!static_cast<CRObject*>(aCandidates[i])->bIsOnObject(p))
            aCandidates.RemoveAt(i);
    vChooseKind(aCandidates, nullptr);
    if (aCandidates.GetSize() == 0)
        return;
    // Stored after the empty check and before the first change, so a missed pick or a dismissed
    // menu adds no undo step, and one step covers all objects split by this pick.
    pDoc->vStoreUndoStep(nCmdID);
    CObArray aTrusses;
    vTakeTrusses(aCandidates, nullptr, aTrusses);
    if (aTrusses.GetSize() > 0)
        nSplitTrussesAtPoint(p, aTrusses, pDoc);
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        auto* pObject = static_cast<CRObject*>(aCandidates[i]);
        pObject->vSplitAt(pDoc, p);
        const WORD nType = nGetObjectTypeID(pObject);
        // These two types get a circle around the point; the others get a tick across their own
        // direction.
        if (nType == TYPE_POLYGON || nType == TYPE_DECKING_AREA)
            vMarkCircle(p);
        else
            vMarkTick(pObject, p);
    }
    vFinish(aTrusses.GetSize() > 0);
}

void CRCmdSplitObject::vSplitAlongLine(const CGPoint& a, const CGPoint& b)
{
    using namespace kvcmdsplit;
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr || pDoc == nullptr)
        return;
    const CGLine line(a, b);
    CObArray aCandidates;
    pView->pointBuffer.vCollectCrossing(line, aCandidates);
    CGPointArray aPoints;
    // Sized up front so that each cut point can be set at its candidate's index. A candidate
    // without an intersection is removed from both arrays, which moves the entries already filled
    // behind it down together.
    aPoints.SetSize(aCandidates.GetSize());
    for (INT_PTR i = aCandidates.GetSize() - 1; i >= 0; --i)
    {
        CGPoint ptCut;
        if (static_cast<CRObject*>(aCandidates[i])->bIntersect(line, ptCut))
            aPoints.SetAt(i, ptCut);
        else
        {
            aCandidates.RemoveAt(i);
            aPoints.RemoveAt(i);
        }
    }
    vChooseKind(aCandidates, &aPoints);
    if (aCandidates.GetSize() == 0)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    CObArray aTrusses;
    vTakeTrusses(aCandidates, &aPoints, aTrusses);
    if (aTrusses.GetSize() > 0)
        nSplitTrussesByLine(line, aTrusses, pDoc);
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        auto* pObject = static_cast<CRObject*>(aCandidates[i]);
        // Each object is split at its own intersection with the line, not at a common point.
        pObject->vSplitAt(pDoc, aPoints[i]);
        vMarkTick(pObject, aPoints[i]);
    }
    vFinish(aTrusses.GetSize() > 0);
}

void CRCmdSplitObject::vMarkTick(CRObject* pObject, const CGPoint& p)
{
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr || pDoc == nullptr || pObject == nullptr)
        return;
    // Half the length goes to each side of p. The angle is converted from degrees, and (-sin, cos)
    // is the normal to the object: at 0 degrees it is (0, 1), so a length of 10 draws from y + 5
    // to y - 5 at the same x.
    const double h = pDoc->dGetCommonReal(kvcmdsplit::COMMON_TICK_LENGTH) / 2.0;
    const double dAngle = pObject->dGetAngle() * 3.14159265358979323846 / 180.0;
    const double nx = -std::sin(dAngle), ny = std::cos(dAngle);
    CKapDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    CPen pen(PS_SOLID, 1, kvcmdsplit::MARK_COLOUR);
    context.pSelectPen(&pen);
    context.vLine(CGPoint(p.x + h * nx, p.y + h * ny, p.z), CGPoint(p.x - h * nx, p.y - h * ny, p.z));
    // The pen is declared after the context and so is destroyed before it; the context is given
    // nullptr while the pen still exists.
    context.pSelectPen(nullptr);
}

void CRCmdSplitObject::vMarkCircle(const CGPoint& p)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    CKapDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    CPen pen(PS_SOLID, 1, kvcmdsplit::MARK_COLOUR);
    context.pSelectPen(&pen);
    context.vCircle(p, kvcmdsplit::dCircleRadius, false);
    context.pSelectPen(nullptr);
}

void CRCmdSplitObject::vFinish(bool bTrussesSplit)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The model is updated before any view is redrawn, so that the views draw the state after the
    // split.
    pDoc->vUpdateModel(kvcmdsplit::ALL_STAGES);
    pDoc->vSetModified(true);
    if (CKapView* pView = pGetActiveKapView())
        pView->vRedrawNow();
    // After a truss split every view of the document is updated. Otherwise, beyond the active view
    // redrawn above, only the 3D views are told; dynamic_cast gives null for the others, which are
    // skipped.
    if (bTrussesSplit)
    {
        pDoc->UpdateAllViews(nullptr);
        return;
    }
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos != nullptr)
    {
        auto* pOther = dynamic_cast<CR3DView*>(pDoc->GetNextView(pos));
        if (pOther == nullptr)
            continue;
        // SendMessage returns only after the view has handled the command, so the repaint is
        // requested after that.
        pOther->SendMessage(WM_COMMAND, kvcmdsplit::ID_UPDATE_3D, 0);
        pOther->Invalidate();
    }
}
