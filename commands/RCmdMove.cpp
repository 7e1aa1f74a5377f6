/*
 * Moves a selection of objects by a vector that is either entered directly or taken from an origin
 * and a target point, and holds helpers for redrawing, updating and ending around such an edit.
 * Control runs through a step counter: each vDo call consumes the input of the current step and
 * asks for the next, until vApplyMove changes the model and vEnd posts the end. While the target
 * is being picked, a move set owns one drag picture per object and draws them at the cursor's
 * offset. Those pictures must be put back before the real move and cleared after it. The
 * document's coordinate mode decides which route is taken.
 */
#include "commands/RCmdMove.h"

#include <cfloat>
#include <cmath>
#include <ctime>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "drawing/RMLine.h"
#include "floor/RDeckingBoundary.h"
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/GMoveObject.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdMove, CRCommand)

namespace cmdmove
{
constexpr UINT ID_SELECT_OBJECT = 32771;
constexpr UINT ID_SELECT_AREA = 32840;
constexpr UINT ID_MOVE_SETOUT = 33339;
constexpr UINT ID_PROMPT_VECTOR = 62234;
constexpr UINT ID_PROMPT_ORIGIN = 62235;
constexpr UINT ID_PROMPT_TARGET = 62236;
constexpr UINT ID_PROMPT_SETOUT = 62394;
constexpr UINT ID_YES = 62209;
constexpr UINT ID_NO = 62210;
constexpr short KIND_LENGTH = 7;
// The commands started on the selection look their text up here.
constexpr UINT ID_SELECTION_MENU = 288;

double dProcessorMs() { return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

// An inside-out rectangle, so that the first union replaces every side: joined with a left of 0
// and a right of 100, the sides become min(DBL_MAX, 0) = 0 and max(-DBL_MAX, 100) = 100.
CGRect rcEmpty() { return CGRect(DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX); }

// The y axis points up here, so top takes the larger value and bottom the smaller. The added
// rectangle is normalized in a copy first, as swapped sides would corrupt the min and max.
void vUnion(CGRect& rc, const CGRect& add)
{
    CGRect r = add;
    r.vNormalize();
    rc.left = std::min(rc.left, r.left);
    rc.right = std::max(rc.right, r.right);
    rc.top = std::max(rc.top, r.top);
    rc.bottom = std::min(rc.bottom, r.bottom);
}



// Without an active document the mode counts as absolute, so the origin and target route is the
// default.
bool bAbsolute()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc == nullptr || pDoc->nCoordMode == 0;
}
} // namespace cmdmove

// The clock is a replaceable pointer, so the switch to fast drawing can be driven by another time
// source.
double (*CRMoveSet::pfnClockMs)() = cmdmove::dProcessorMs;

bool bIsSelectionCommandId(UINT nID) { return nID == cmdmove::ID_SELECT_OBJECT || nID == cmdmove::ID_SELECT_AREA; }

// The end is posted ahead of the previous command, so that this command finishes before a
// selection command starts again. Any previous command other than the two selection ones is not
// resumed.
void vEndAndResumeSelection(UINT nPrevCmd)
{
    vPostToMain(ID_COMMAND_END);
    if (bIsSelectionCommandId(nPrevCmd))
        vPostToMain(nPrevCmd);
}

void vDrawMarked(CRSelAr* pSel, CDC* pDC, CRDrawContext* pContext)
{
    if (pSel == nullptr || pContext == nullptr)
        return;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
            pObject->vDraw(pDC, pContext, 1, 0);
}

// Takes the pointer by reference and nulls it after the delete, so the command's destructor, which
// deletes the same member, then does nothing.
void vEndSelectionCommand(CRCommand& command, CRSelAr*& pSel)
{
    delete pSel;
    pSel = nullptr;
    command.vStopRubberBand();
    vRedrawDocViews();
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vSetText("");
}

void vGetSelectionObjects(CRSelAr* pSel, CObArray& aObjects)
{
    if (pSel == nullptr)
        return;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
            aObjects.Add(pObject);
}

void vUpdateFloorOpeningsOf(CRSelAr* pSel)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pSel == nullptr)
        return;
    CObArray aObjects;
    vGetSelectionObjects(pSel, aObjects);
    pDoc->vUpdateFloorOpenings(aObjects);
}

// Stages of 0 mean that they are worked out from the objects; if the result is still 0, the model
// update is skipped. The views are refreshed and the document is marked as modified in either
// case.
void vAfterSelectionEdit(CRSelAr* pSel, int nStages, bool bCassettes)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pSel == nullptr)
        return;
    CObArray aObjects;
    vGetSelectionObjects(pSel, aObjects);
    if (nStages == 0)
        nGetDeleteStages(&aObjects, nStages);
    if (nStages != 0)
        pDoc->vUpdateModel(nStages);
    if (bCassettes)
        vUpdateCassettesOf(pDoc, aObjects);
    pDoc->vUpdateView();
    vRedrawDocViews();
    pDoc->vSetModified(true);
}

void vRedrawDocViews()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
}

// --- CRMoveSet ----------------------------------------------------------

CRMoveSet::CRMoveSet() : rcExtent(cmdmove::rcEmpty()), rcLast(cmdmove::rcEmpty()) {}

CRMoveSet::~CRMoveSet() { vClear(); }

// Each object still held gets the vEndChange that pairs with the vBeginChange of bAdd, before its
// entry is deleted. The extent returns to the inside-out rectangle and fast drawing is switched
// off, so the next drag is timed afresh.
void CRMoveSet::vClear()
{
    for (INT_PTR i = 0; i < aMoveObjs.GetSize(); ++i)
    {
        if (CRObject* pObject = aMoveObjs[i]->pGetObject())
            pObject->vEndChange();
        delete aMoveObjs[i];
    }
    aMoveObjs.RemoveAll();
    rcExtent = cmdmove::rcEmpty();
    bExtentDirty = 1;
    bFastDraw = 0;
}

// Two entries match when they are the same pointer or agree in both key and object, so one object
// can be held several times under different keys.
CGMoveObject* CRMoveSet::pFind(CGMoveObject* pMove)
{
    if (pMove == nullptr)
        return nullptr;
    for (INT_PTR i = 0; i < aMoveObjs.GetSize(); ++i)
        if (aMoveObjs[i] == pMove
            || (aMoveObjs[i]->pGetKey() == pMove->pGetKey() && aMoveObjs[i]->pGetObject() == pMove->pGetObject()))
            return aMoveObjs[i];
    return nullptr;
}

// Takes ownership of the entry. One that matches an entry already held is deleted and false comes
// back, so the caller must not touch its pointer afterwards; this also keeps vBeginChange to one
// call per entry.
bool CRMoveSet::bAdd(CGMoveObject* pMove)
{
    if (pMove == nullptr)
        return false;
    if (pFind(pMove) != nullptr)
    {
        delete pMove;
        return false;
    }
    aMoveObjs.Add(pMove);
    if (CRObject* pObject = pMove->pGetObject())
        pObject->vBeginChange();
    bExtentDirty = 1;
    return true;
}

// Adds the entry if no match is held, otherwise takes the match out. Either way the set disposes
// of the argument.
void CRMoveSet::vToggle(CGMoveObject* pMove)
{
    CGMoveObject* pHeld = pFind(pMove);
    if (pHeld == nullptr)
    {
        bAdd(pMove);
        return;
    }
    for (INT_PTR i = 0; i < aMoveObjs.GetSize(); ++i)
        if (aMoveObjs[i] == pHeld)
        {
            aMoveObjs.RemoveAt(i);
            break;
        }
    if (CRObject* pObject = pHeld->pGetObject())
        pObject->vEndChange();
    // The argument may be the held entry itself; the test keeps it from being deleted twice.
    if (pHeld != pMove)
        delete pMove;
    delete pHeld;
    bExtentDirty = 1;
}

CGMoveObject* CRMoveSet::pLast() { return aMoveObjs.GetSize() > 0 ? aMoveObjs[aMoveObjs.GetSize() - 1] : nullptr; }

// Everything here is drawn in XOR, so a second call with the same offset wipes the first. The
// outlines are timed as they are drawn, and once a pass takes dFastDrawMs or longer the set
// changes to dragging a single rectangle until it is cleared.
void CRMoveSet::vDraw(const CGPoint& vOffset)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    // In fast mode only the extent saved at the switch is drawn, shifted by the offset: a left of
    // 100 and an offset of 50 put the edge at 150.
    if (bFastDraw)
    {
        CREraseDC dc(FALSE);
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_PAN);
        context.bSetCollectSnap(false);
        CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
        context.pSelectPen(&pen);
        context.iSetLineType(1, 200.0, 200.0, 0.0, false);
        context.vRectangle(CGPoint(rcLast.left + vOffset.x, rcLast.bottom + vOffset.y),
                           CGPoint(rcLast.right + vOffset.x, rcLast.top + vOffset.y), false);
        context.pSelectPen(nullptr);
        return;
    }
    double dSpent = 0.0;
    for (INT_PTR i = 0; i < aMoveObjs.GetSize(); ++i)
    {
        CRObject* pObject = aMoveObjs[i]->pGetObject();
        if (pObject == nullptr)
            continue;
        // The extent is gathered only while it is marked dirty, and outside the timed section, so
        // its cost does not count towards the switch.
        if (bExtentDirty)
        {
            CGRect rc;
            cmdmove::vUnion(rcExtent, pObject->GetBoundRect(rc));
        }
        const double dStart = pfnClockMs();
        aMoveObjs[i]->vDraw(vOffset);
        dSpent += pfnClockMs() - dStart;
    }
    // A quick pass leaves the outlines on the screen and marks the extent as complete, so later
    // passes skip the gathering.
    if (dSpent < dFastDrawMs)
    {
        bExtentDirty = 0;
        return;
    }
    // Too slow to follow the mouse: the outlines go again, and from now on
    // only the extent is dragged over the objects drawn once in XOR.
    for (INT_PTR i = 0; i < aMoveObjs.GetSize(); ++i)
        if (aMoveObjs[i]->pGetObject() != nullptr)
            aMoveObjs[i]->vDraw(vOffset);
    bFastDraw = 1;
    rcLast = rcExtent;
    {
        CREraseDC dc(FALSE);
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_PAN);
        context.bSetCollectSnap(false);
        for (INT_PTR i = 0; i < aMoveObjs.GetSize(); ++i)
            if (CRObject* pObject = aMoveObjs[i]->pGetObject())
                pObject->vDraw(&dc, &context, 0, 0);
    }
    // With the flag now set, this call takes the rectangle branch and returns, so the recursion is
    // one level deep.
    vDraw(vOffset);
}

void CRMoveSet::vMove(const CGPoint& vOffset)
{
    for (INT_PTR i = 0; i < aMoveObjs.GetSize(); ++i)
        aMoveObjs[i]->vMove(vOffset);
}

void CRMoveSet::vReset()
{
    for (INT_PTR i = 0; i < aMoveObjs.GetSize(); ++i)
        aMoveObjs[i]->vReset();
}

void CRMoveSet::vRestore()
{
    for (INT_PTR i = 0; i < aMoveObjs.GetSize(); ++i)
        aMoveObjs[i]->vRestore();
}

// --- CRCmdMove ----------------------------------------------------------

CRCmdMove::CRCmdMove(UINT nID, UINT nPrevID, CRSelAr* pSelection, BOOL bPosted, int nModeIn)
{
    // The selection passes to the command, which deletes it in vTerminate or in the destructor.
    nPrevCmd = nPrevID;
    nCmdID = nID;
    nMode = nModeIn;
    bKeepSetOut = 1;
    pSel = pSelection;
    // The centres of the dimension lines are noted before any dragging, because a drag picture can
    // move the line itself. Both arrays share one index, and vApplyMove places each line from its
    // noted centre.
    for (INT_PTR i = 0; pSel != nullptr && i < pSel->GetSize(); ++i)
        if (auto* pLine = dynamic_cast<CRMLine*>(pSel->pGetObject(i)))
        {
            CGPoint pt;
            pLine->GetCentrePnt(pt);
            aDimensionLines.Add(pLine);
            aDimensionStarts.Add(pt);
        }
    moveSet.vClear();
    vShowCommandText(nID, cmdmove::ID_SELECTION_MENU);
    nStep = 0;
    if (!bPosted)
        vPostToMain(ID_INPUT_COMPLETE);
}

CRCmdMove::~CRCmdMove() { delete pSel; }

void CRCmdMove::vAskVector()
{
    vGiveStep(new CRInpPair(cmdmove::ID_PROMPT_VECTOR, cmdmove::KIND_LENGTH));
}

void CRCmdMove::vAskOrigin()
{
    vGiveStep(new CRInpPnt(cmdmove::ID_PROMPT_ORIGIN, cmdmove::KIND_LENGTH));
}

// Step 0 asks for the first input, 1 takes the vector or the origin, 2 takes the target, 3 asks
// about the setting-out point and 4 takes that answer. Steps 3 and 4 are reached only in
// MODE_BOUNDARIES, and step 2 only in absolute mode.
void CRCmdMove::vDo()
{
    CKapView* pActive = pGetActiveKapView();
    CRInput* pStep = pCurrentStep();
    switch (nStep)
    {
    case 0:
        if (cmdmove::bAbsolute())
            vAskOrigin();
        else
            vAskVector();
        moveSet.vClear();
        nStep = 1;
        return;
    case 1:
        if (pStep == nullptr || pSel == nullptr)
            return;
        // The relative route has the whole vector after one input, so it has no drag pictures to
        // put back.
        if (!cmdmove::bAbsolute())
        {
            ptMoveVec = *pStep->pGetPoint();
            if (nMode == MODE_BOUNDARIES)
            {
                nStep = 3;
                // Step 3 needs no input of its own, so it is run at once instead of waiting for
                // the next one.
                vDo();
                return;
            }
            vApplyMove();
            vEnd();
            return;
        }
        ptAnchor = *pStep->pGetPoint();
        if (pActive != nullptr)
            pActive->lastPoint.vSet(ptAnchor);
        // Every picture is made relative to the same anchor, so a single offset serves the whole
        // set.
        for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
            if (CRObject* pObject = pSel->pGetObject(i))
                moveSet.bAdd(pObject->pNewMoveObject(ptAnchor));
        vStartRubberBand(ptAnchor);
        vGiveStep(new CRInpPnt(cmdmove::ID_PROMPT_TARGET, cmdmove::KIND_LENGTH));
        nStep = 2;
        return;
    case 2:
    {
        if (pStep == nullptr)
            return;
        const CGPoint ptTarget = *pStep->pGetPoint();
        if (pActive != nullptr)
            pActive->lastPoint.vSet(ptTarget);
        vStopRubberBand();
        // Starts as the picked target, so without an active view the point is used as picked. From
        // an anchor at (1000, 500), a point at (4000, 500) gives the vector (3000, 0).
        CGPoint ptOrtho = ptTarget;
        if (pActive != nullptr)
            pActive->pointBuffer.vApplyOrtho(ptAnchor, ptTarget, ptOrtho);
        ptMoveVec = CGPoint(ptOrtho.x - ptAnchor.x, ptOrtho.y - ptAnchor.y, ptOrtho.z - ptAnchor.z);
        if (nMode == MODE_BOUNDARIES)
        {
            nStep = 3;
            vDo();
            return;
        }
        // The order matters: the pictures go back first, the model is moved next, and the set is
        // cleared last because the restore needs its entries.
        vPutBackDragged();
        vApplyMove();
        moveSet.vClear();
        vEnd();
        return;
    }
    case 3:
        vGiveStep(new CRInpCombo(cmdmove::ID_PROMPT_SETOUT, {cmdmove::ID_YES, cmdmove::ID_NO}, 0, 100, 100));
        nStep = 4;
        return;
    case 4:
    {
        CRToolEntry* pBar = pGetToolEntry();
        // The first entry, yes, keeps the setting-out point with the area; a missing input bar
        // counts as yes.
        bKeepSetOut = pBar == nullptr || pBar->nGetComboSel() == 0 ? 1 : 0;
        if (pBar != nullptr)
            pBar->bRecalcLayout();
        const bool bAbsolute = cmdmove::bAbsolute();
        if (bAbsolute)
            vPutBackDragged();
        vApplyMove();
        if (bAbsolute)
            moveSet.vClear();
        vEnd();
        return;
    }
    default:
        return;
    }
}

// Dimension lines other than angular ones are placed through vSetPnts; angular ones and all other
// objects take the new centre directly. Null is ignored.
void vPlaceCentre(CRObject* pObject, const CGPoint& pt)
{
    if (auto* pLine = dynamic_cast<CRMLine*>(pObject); pLine != nullptr && pLine->m_nType != MLINE_ANGULAR)
        pLine->vSetPnts(pt);
    else if (pObject != nullptr)
        pObject->vSetCentrePnt(pt);
}

void CRCmdMove::vApplyMove()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pSel == nullptr)
        return;
    CWaitCursor wait;
    // The undo step is stored before the first change, so that it holds the state to return to.
    pDoc->vStoreUndoStep(nCmdID);
    // Called while the objects are still at their old place; the update after the edit follows at
    // the end.
    vUpdateFloorOpeningsOf(pSel);
    if (nMode != MODE_SETOUT_ONLY)
    {
        pSel->vMove(ptMoveVec.x, ptMoveVec.y);
        // A dimension line is placed where the move takes it: moved alone it
        // would go back to its distance from measured objects that stayed.
        for (INT_PTR i = 0; i < aDimensionLines.GetSize(); ++i)
            vPlaceCentre(aDimensionLines[i], CGPoint(aDimensionStarts[i].x + ptMoveVec.x,
                                                     aDimensionStarts[i].y + ptMoveVec.y, aDimensionStarts[i].z));
    }
    // A decking area carries its setting-out point along; the sheets lie
    // from that point, so they are laid again only where it moved alone.
    if (nMode == MODE_SETOUT_ONLY || bKeepSetOut == 0)
        for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
            if (auto* pBoundary = dynamic_cast<CRDeckingBoundary*>(pSel->pGetObject(i)))
            {
                // In MODE_SETOUT_ONLY the point alone moves by the vector. Otherwise the area's
                // move has already carried it along and the minus sign takes that back: with a
                // vector of 300 in x, +300 and then -300 leave it where it was.
                const double dSign = nMode == MODE_SETOUT_ONLY ? 1.0 : -1.0;
                pBoundary->m_ptSettingOut.x += dSign * ptMoveVec.x;
                pBoundary->m_ptSettingOut.y += dSign * ptMoveVec.y;
                if (nMode != MODE_SETOUT_ONLY)
                    continue;
                pBoundary->vLayoutComponents();
                pBoundary->vUpdateComponentNames(pDoc);
            }
    vAfterSelectionEdit(pSel, 0, true);
}

void CRCmdMove::vEnd() { vEndAndResumeSelection(nPrevCmd); }

void CRCmdMove::vPutBackDragged()
{
    // A text's or a dimension line's drag picture moved the object itself,
    // and its reset leaves it there: the move would take it twice as far.
    // Putting the pictures back is all: a reset would also set a truss's
    // mark, a label or an arrow back to no offset, losing where the user
    // had placed it by hand, although it moves along with its object.
    moveSet.vRestore();
}

// The pictures are restored before the set is cleared, since clearing deletes the entries that
// know the old state. Unlike vEnd, this does not resume the previous selection command.
void CRCmdMove::vOnEscape()
{
    vStopRubberBand();
    moveSet.vRestore();
    moveSet.vClear();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vDiscardUndoStep();
    vPostToMain(ID_COMMAND_END);
}

void CRCmdMove::vOnExecute() { vDo(); }

void CRCmdMove::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    vDrawMarked(pSel, pDC, pContext);
    CRCommand::vDraw(pDC, pContext);
}

// The pictures are drawn under the same condition as the band, so in XOR both appear and vanish
// together. When only the setting-out point moves, the objects stay put and just the band is
// shown.
void CRCmdMove::vDrawRubberBand()
{
    CRCommand::vDrawRubberBand();
    if (bRubberBand && bRubberVisible && nMode != MODE_SETOUT_ONLY)
        moveSet.vDraw(CGPoint(ptCur.x - ptAnchor.x, ptCur.y - ptAnchor.y, 0.0));
}

void CRCmdMove::vTerminate() { vEndSelectionCommand(*this, pSel); }

bool CRCmdMove::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE; }

// Must be called while the document still holds the old mode, as that is what the new one is
// compared with. Changing to relative drops a drag in progress; either way the command goes back
// to step 1 with the matching prompt, keeping its selection.
void CRCmdMove::vOnCoordMode(int nNewMode)
{
    const bool bWasAbsolute = cmdmove::bAbsolute();
    const bool bToAbsolute = nNewMode == 0;
    if (bWasAbsolute == bToAbsolute)
        return;
    if (!bToAbsolute)
    {
        vStopRubberBand();
        moveSet.vRestore();
        moveSet.vClear();
        vAskVector();
    }
    else
        vAskOrigin();
    nStep = 1;
}

// The menu is offered only for objects outside the selection being moved.
bool CRCmdMove::bOfferObjectMenu(CRObject* pObject) { return pSel == nullptr || iFindInArray(*pSel, pObject) < 0; }

bool CRCmdMove::bAllowUndo() { return false; }
