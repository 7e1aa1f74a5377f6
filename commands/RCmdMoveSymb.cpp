/*
 * Commands that drag symbols, trussmarks, roof slope arrows and dimension lines. They share one
 * cycle in vDo: step 0 asks for a pick, a press in step 1 finds the item, stores an undo step and
 * starts the rubber band, and the release in step 2 applies the drag and starts over with step 0.
 * The symbol command can also stay in step 1 and collect items while Ctrl is held. Escape ends the
 * command when nothing is held; otherwise it cancels the drag, discards the undo step and leaves
 * the command running.
 */
#include "commands/RCmdMoveSymb.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "core/RObject.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "drawing/RMLine.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofSurface.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "views/GMoveObject.h"
#include "views/KapView.h"
#include "views/RMoveArrow.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/RMoveMetalWork.h"

IMPLEMENT_DYNAMIC(CRCmdMoveSymb, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdMoveTrussmark, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdMoveArr, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdMoveMulti, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdMoveMultMLine, CRCmdMoveMulti)

namespace kvcmdmovesymb
{
constexpr UINT ID_PROMPT_SYMBOLS = 62986;
constexpr UINT ID_PROMPT_TRUSSMARK = 64345;
constexpr UINT ID_PROMPT_DETAIL = 64164;
// Drags up to this many device units are clicks: the item goes back to its
// automatic place.
constexpr double dClickDevice = 9.0;
constexpr WORD TYPE_TRUSS = 4;
constexpr WORD TYPE_MLINE = 5;
constexpr WORD TYPE_GROUP_MARK = 10;
constexpr WORD TYPE_ROOF_SURFACE = 3;
constexpr WORD aSurfaceKinds[] = {9};
constexpr WORD DRAW_MLINE = 7;
// The drawn kinds the symbol move picks: group marks, surface symbols,
// labels, trussmarks, metalwork, bracing, texts and dimension lines.
constexpr WORD aSymbolKinds[] = {35, 9, 23, 24, 19, 20, 15, 37, 7};
constexpr WORD aTrussmarkKinds[] = {19, 20};
constexpr int SNAP_SEARCH_BIT = 1;
// Parallel within this many degrees.
constexpr double dParallelDeg = 1.0;
// A dimension line's drawing mode for its outline while it is dragged.
constexpr int nModeDragOutline = 3;

template <size_t N> CRObject* pFindAt(const CGPoint& pt, const WORD (&aKinds)[N], WORD& nKind)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return nullptr;
    CRPointBuffer& buffer = pActive->pointBuffer;
    // The filter sits in the view's own point buffer, so it is cleared after the search; left in
    // place it would narrow the next one too.
    for (WORD n : aKinds)
        buffer.vAddType(n);
    CRObject* pObject = nullptr;
    nKind = 0;
    const bool bFound = buffer.pFindObject(pt, false, pObject, nKind) != 0;
    buffer.vClearTypes();
    return bFound ? pObject : nullptr;
}

// The length of the drag in device units of the active view.
double dDeviceLength(const CGPoint& a, const CGPoint& b)
{
    // Measured on the screen, so the limit between click and drag does not depend on the zoom: 3
    // by 4 units give 5, a click, and 6 by 8 give 10, a drag. Without an active view the length is
    // 0, which counts as a click.
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return 0.0;
    const POINT p = pActive->ptToDevice(a);
    const POINT q = pActive->ptToDevice(b);
    return std::hypot(double(p.x - q.x), double(p.y - q.y));
}

CRInpSel* pSelStep() { return dynamic_cast<CRInpSel*>(pCurrentStep()); }

void vAfterDrag()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vUpdateView();
    pDoc->vSetModified(true);
    pDoc->UpdateAllViews(nullptr);
}

void vDiscardUndo()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vDiscardUndoStep();
}

void vStoreUndo(UINT nID)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vStoreUndoStep(nID);
}

// The height difference is left at 0, so a drag moves items in plan only.
CGPoint ptOffset(const CGPoint& a, const CGPoint& b) { return CGPoint(b.x - a.x, b.y - a.y, 0.0); }

bool bCtrlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool bShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
} // namespace kvcmdmovesymb

// --- CRCmdMoveSymb ------------------------------------------------------

CRCmdMoveSymb::CRCmdMoveSymb(UINT nID, CRSelAr* pSelection)
{
    nCmdID = nID;
    bSnapAids = 0;
    bMarkerOn = 0;
    vShowCommandText(nID, 0);
    if (pSelection != nullptr)
    {
        CRObject* pFirst = pSelection->GetSize() > 0 ? pSelection->pGetObject(0) : nullptr;
        // A marked first object is kept for the first press, which then takes it wherever the
        // mouse is, without a search.
        if (pFirst != nullptr && pFirst->m_bMarked)
            pPreset = pFirst;
        pSelection->RemoveAll();
        delete pSelection;
    }
    nStep = 0;
    vDo();
}

CRCmdMoveSymb::~CRCmdMoveSymb() { vDropCur(); }

// pCur is either held by moveSet as well or owned by this pointer alone, and is deleted here only
// in the second case. Call it before moveSet.vClear: afterwards the set is empty, the item would
// no longer be found in it and would be deleted twice.
void CRCmdMoveSymb::vDropCur()
{
    bool bInSet = false;
    for (INT_PTR i = 0; i < moveSet.aMoveObjs.GetSize() && !bInSet; ++i)
        bInSet = moveSet.aMoveObjs[i] == pCur;
    if (!bInSet)
        delete pCur;
    pCur = nullptr;
}

void CRCmdMoveSymb::vDo()
{
    using namespace kvcmdmovesymb;
    if (nStep == 0)
    {
        vGiveStep(new CRInpSel(ID_PROMPT_SYMBOLS));
        nStep = 1;
        return;
    }
    CRInpSel* pStep = pSelStep();
    if (pStep == nullptr)
        return;
    bButtonDown = pStep->bPressed;
    if (nStep == 1 && bButtonDown)
        vPick(pStep->ptCur);
    else if (nStep == 2 && !bButtonDown)
        vDrop(pStep->ptCur);
}

// Has three outcomes: with Ctrl the picked items join or leave the collection and the step stays
// 1; without Ctrl during collecting, the press drops the collection here; otherwise a plain drag
// begins. The move objects made here belong to this method until the set takes them, so a path
// must hand them over or delete them.
void CRCmdMoveSymb::vPick(const CGPoint& pt)
{
    using namespace kvcmdmovesymb;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRObject* pObject = pPreset;
    pPreset = nullptr;
    if (pObject == nullptr)
    {
        CRSnapMode* pSnap = pDoc->pGetSnapMode();
        const int nOldFlags = pSnap->nGetFlags();
        pSnap->vSetFlags(nOldFlags | SNAP_SEARCH_BIT);
        WORD nKind = 0;
        pObject = pFindAt(pt, aSymbolKinds, nKind);
        pSnap->vSetFlags(nOldFlags);
    }
    CGMoveObject* pMove = pObject != nullptr ? pObject->pNewMoveObject(pt) : nullptr;
    const bool bCtrl = bCtrlDown();
    if (pMove == nullptr)
    {
        // A click beside everything while collecting moves what was collected.
        if (!(bCtrlMode && !bCtrl))
            return;
    }
    else
    {
        pMove->bPicked = 1;
        // While collecting, later picks share the undo step stored at the first, so one undo takes
        // back the whole drag.
        if (!bCtrlMode)
            vStoreUndo(nCmdID);
    }
    CArray<CGMoveObject*, CGMoveObject*> aPicked;
    if (pMove != nullptr)
    {
        aPicked.Add(pMove);
        if (bShiftDown())
            pMove->vAddSimilar(aPicked);
    }
    if (bCtrl)
    {
        bCtrlMode = 1;
        // The item under the mouse decides for the whole group, and has to be looked up before the
        // loop changes the set. If it was not in, missing items are added: with A held, picking B
        // with A and C similar adds B and C and deletes the second object made for A. If it was
        // in, the held ones are toggled.
        const bool bWasIn = pMove != nullptr && moveSet.pFind(pMove) != nullptr;
        for (INT_PTR i = 0; i < aPicked.GetSize(); ++i)
        {
            CGMoveObject* pItem = aPicked[i];
            CGMoveObject* pHeld = moveSet.pFind(pItem);
            if (bWasIn && pHeld != nullptr)
                moveSet.vToggle(pHeld);
            else if (!bWasIn && pHeld == nullptr)
            {
                moveSet.bAdd(pItem);
                continue;
            }
            delete pItem;
        }
        // After a toggle pMove is already deleted, so bWasIn is tested before the set is searched
        // for it.
        pCur = pMove != nullptr && !bWasIn && moveSet.pFind(pMove) == pMove ? pMove : moveSet.pLast();
        // The collection follows the mouse from its first pick once Ctrl is let go.
        if (!bRubberBand)
            vStartRubberBand(pt);
        return;
    }
    nStep = 2;
    // A press without Ctrl closes the collection at this point; what it picked itself is not
    // added.
    if (bCtrlMode)
    {
        for (INT_PTR i = 0; i < aPicked.GetSize(); ++i)
            delete aPicked[i];
        vDrop(pt);
        return;
    }
    vDropCur();
    moveSet.vClear();
    // bAdd has deleted an item it refuses, so pMove must not go on pointing to it.
    for (INT_PTR i = 0; i < aPicked.GetSize(); ++i)
        if (!moveSet.bAdd(aPicked[i]) && aPicked[i] == pMove)
            pMove = nullptr;
    pCur = pMove;
    vStartRubberBand(pt);
}

void CRCmdMoveSymb::vDrop(const CGPoint& ptReleased)
{
    using namespace kvcmdmovesymb;
    // The symbol lands where its straight drag was drawn.
    CGPoint pt = ptReleased;
    if (bShiftDown())
        if (CKapView* pActive = pGetActiveKapView())
            pActive->pointBuffer.vApplyOrtho(ptAnchor, ptReleased, pt);
    const CGPoint vOffset = ptOffset(ptAnchor, pt);
    if (bRubberBand)
        vStopRubberBand();
    if (bCtrlMode && pCur == nullptr)
        pCur = moveSet.pLast();
    bCtrlMode = 0;
    const bool bInSet = pCur != nullptr && moveSet.pFind(pCur) == pCur;
    // Exactly 9 units still count as a click. vMove then gives way to vReset, for the whole set
    // when pCur is in it or null.
    if (dDeviceLength(ptAnchor, pt) > dClickDevice)
    {
        if (bInSet || pCur == nullptr)
        {
            moveSet.vMove(vOffset);
            if (bCtrlDown())
                if (CKapDoc* pDoc = pGetActiveDoc())
                    for (INT_PTR i = 0; i < moveSet.aMoveObjs.GetSize(); ++i)
                        if (CRObject* pObject = moveSet.aMoveObjs[i]->pGetObject())
                            pObject->pCopyAndAdd(*pDoc);
        }
        else
            pCur->vMove(vOffset);
    }
    else if (bInSet || pCur == nullptr)
        moveSet.vReset();
    else
        pCur->vReset();
    vDropCur();
    moveSet.vClear();
    vAfterDrag();
    nStep = 0;
    vDo();
}

void CRCmdMoveSymb::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    const CGPoint vOffset = kvcmdmovesymb::ptOffset(ptAnchor, ptCur);
    // Drawn apart only when the set does not hold it: a second XOR drawing on the same spot would
    // wipe out the first.
    if (pCur != nullptr && moveSet.pFind(pCur) != pCur)
        pCur->vDraw(vOffset);
    moveSet.vDraw(vOffset);
}

void CRCmdMoveSymb::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    // While collecting with Ctrl the picture stays where it is.
    if (bCtrlMode && (nKeyFlags & MK_CONTROL) != 0)
        return;
    // Symbols do not snap; with Shift held the drag keeps straight with the
    // pick, as the straight-lines switch keeps any drawn line straight.
    const BOOL bWasSnapAids = bSnapAids;
    // Set just for the base call and then put back, so the change does not outlive this mouse
    // move.
    bSnapAids = (nKeyFlags & MK_SHIFT) != 0 ? 1 : 0;
    CRCommand::vOnMouseMove(nKeyFlags, pt);
    bSnapAids = bWasSnapAids;
}

void CRCmdMoveSymb::vRestart()
{
    kvcmdmovesymb::vDiscardUndo();
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdMoveSymb::vOnEscape()
{
    if (nStep == 1 && !bCtrlMode)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (bRubberBand)
        vStopRubberBand();
    // The restore needs the items still in the set, so it comes before the set is emptied.
    moveSet.vRestore();
    vDropCur();
    moveSet.vClear();
    bCtrlMode = 0;
    vRestart();
}

void CRCmdMoveSymb::vTerminate()
{
    // An undo step is stored once something has been picked, which means step 2, or step 1 while
    // collecting; only then is there one to discard.
    if (nStep == 2 || (nStep == 1 && bCtrlMode))
    {
        if (bRubberBand)
            vStopRubberBand();
        kvcmdmovesymb::vDiscardUndo();
    }
    vDropCur();
    moveSet.vClear();
}

bool CRCmdMoveSymb::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE; }

bool CRCmdMoveSymb::bOfferObjectMenu(CRObject* pObject) { return pCur == nullptr || pCur->pGetObject() != pObject; }

bool CRCmdMoveSymb::bAllowUndo() { return !bButtonDown; }

// --- CRCmdMoveTrussmark -------------------------------------------------

CRCmdMoveTrussmark::CRCmdMoveTrussmark(UINT nID)
{
    nCmdID = nID;
    vShowCommandText(nID, 0);
    nStep = 0;
    vDo();
}

CRCmdMoveTrussmark::~CRCmdMoveTrussmark() { delete pMark; }

void CRCmdMoveTrussmark::vDo()
{
    using namespace kvcmdmovesymb;
    if (nStep == 0)
    {
        vGiveStep(new CRInpSel(ID_PROMPT_TRUSSMARK));
        nStep = 1;
        return;
    }
    CRInpSel* pStep = pSelStep();
    if (pStep == nullptr)
        return;
    bButtonDown = pStep->bPressed;
    const CGPoint pt = pStep->ptCur;
    if (nStep == 1 && bButtonDown)
    {
        WORD nKind = 0;
        CRObject* pObject = pFindAt(pt, aTrussmarkKinds, nKind);
        if (pObject == nullptr)
            return;
        const WORD nType = nGetObjectTypeID(pObject);
        delete pMark;
        pMark = nullptr;
        // For a truss the trussmark is dragged, while a group mark makes its own move object. For
        // another type pMark stays null and the press is ignored before an undo step is stored, so
        // a miss leaves none behind.
        if (nType == TYPE_TRUSS)
        {
            if (auto* pTruss = dynamic_cast<CRTruss*>(pObject))
                pMark = new CRMoveTrussmark(pTruss);
        }
        else if (nType == TYPE_GROUP_MARK)
            pMark = pObject->pNewMoveObject(pt);
        if (pMark == nullptr)
            return;
        vStoreUndo(nCmdID);
        vStartRubberBand(pt);
        nStep = 2;
        return;
    }
    if (nStep != 2 || bButtonDown)
        return;
    vStopRubberBand();
    if (dDeviceLength(ptAnchor, pt) > dClickDevice)
        pMark->vMove(ptOffset(ptAnchor, pt));
    else
        pMark->vReset();
    delete pMark;
    pMark = nullptr;
    vAfterDrag();
    nStep = 0;
    vDo();
}

void CRCmdMoveTrussmark::vDrawRubberBand()
{
    if (bRubberBand && bRubberVisible && pMark != nullptr)
        pMark->vDraw(kvcmdmovesymb::ptOffset(ptAnchor, ptCur));
}

void CRCmdMoveTrussmark::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (bRubberBand)
        vStopRubberBand();
    if (pMark != nullptr)
        pMark->vRestore();
    delete pMark;
    pMark = nullptr;
    kvcmdmovesymb::vDiscardUndo();
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdMoveTrussmark::vTerminate()
{
    // When the command ends in mid-drag it cleans up as Escape does, but posts no message.
    if (nStep == 2)
    {
        if (bRubberBand)
            vStopRubberBand();
        if (pMark != nullptr)
            pMark->vRestore();
        kvcmdmovesymb::vDiscardUndo();
    }
    delete pMark;
    pMark = nullptr;
}

bool CRCmdMoveTrussmark::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE; }

bool CRCmdMoveTrussmark::bOfferObjectMenu(CRObject* pObject) { return pMark == nullptr || pMark->pGetObject() != pObject; }

bool CRCmdMoveTrussmark::bAllowUndo() { return !bButtonDown; }

// --- CRCmdMoveArr -------------------------------------------------------

int CRCmdMoveArr::s_nArrow = 0;

CRCmdMoveArr::CRCmdMoveArr(UINT nID)
{
    nCmdID = nID;
    vShowCommandText(nID, 0);
    nStep = 0;
    vDo();
}

void CRCmdMoveArr::vDo()
{
    using namespace kvcmdmovesymb;
    if (nStep == 0)
    {
        vGiveStep(new CRInpSel(ID_PROMPT_SYMBOLS));
        nStep = 1;
        return;
    }
    CRInpSel* pStep = pSelStep();
    if (pStep == nullptr)
        return;
    bButtonDown = pStep->bPressed;
    const CGPoint pt = pStep->ptCur;
    if (nStep == 1 && bButtonDown)
    {
        WORD nKind = 0;
        CRObject* pObject = pFindAt(pt, aSurfaceKinds, nKind);
        auto* pFound = dynamic_cast<CRRoofSurface*>(pObject);
        if (pFound == nullptr || nGetObjectTypeID(pObject) != TYPE_ROOF_SURFACE)
            return;
        pSurface = pFound;
        vStoreUndo(nCmdID);
        s_nArrow = pSurface->nGetNearestSymbol(pt);
        // SlopeArrowPnt gives access to the surface's own point, which the rubber band overwrites
        // as it draws; this copy is the base for the offsets and what vPutBack writes back.
        ptArrowStart = SlopeArrowPnt(pSurface, s_nArrow);
        vStartRubberBand(pt);
        nStep = 2;
        return;
    }
    if (nStep != 2 || bButtonDown || pSurface == nullptr)
        return;
    vStopRubberBand();
    const CGPoint vOffset = ptOffset(ptAnchor, pt);
    // With a start of (2, 1) and a drag of (5, 0) the arrow point becomes (7, 1). A click stores
    // (0, 0, 0) in place of a dragged position. Either value is written after the rubber band has
    // stopped, so no drawing overwrites it.
    SlopeArrowPnt(pSurface, s_nArrow) =
        dDeviceLength(ptAnchor, pt) > dClickDevice ? ptArrowStart + vOffset : CGPoint(0, 0, 0);
    pSurface->vUpdate();
    pSurface = nullptr;
    vAfterDrag();
    nStep = 0;
    vDo();
}

void CRCmdMoveArr::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible || pSurface == nullptr)
        return;
    SlopeArrowPnt(pSurface, s_nArrow) = ptArrowStart + kvcmdmovesymb::ptOffset(ptAnchor, ptCur);
    vDrawSlopeArrow(pSurface, s_nArrow);
}

void CRCmdMoveArr::vPutBack()
{
    if (bRubberBand)
        vStopRubberBand();
    if (pSurface != nullptr)
        SlopeArrowPnt(pSurface, s_nArrow) = ptArrowStart;
    pSurface = nullptr;
    kvcmdmovesymb::vDiscardUndo();
}

void CRCmdMoveArr::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vPutBack();
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdMoveArr::vTerminate()
{
    if (nStep == 2)
        vPutBack();
}

bool CRCmdMoveArr::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE; }

bool CRCmdMoveArr::bOfferObjectMenu(CRObject* pObject) { return pObject != pSurface; }

bool CRCmdMoveArr::bAllowUndo() { return !bButtonDown; }

// --- CRCmdMoveMulti, CRCmdMoveMultMLine --------------------------------

CRCmdMoveMulti::CRCmdMoveMulti(UINT nID)
{
    nCmdID = nID;
    vShowCommandText(nID, 0);
    nStep = 0;
    // Inside this constructor a derived bPick is not yet in force; step 0 does not call it, so the
    // later pick goes through the right class.
    vDo();
}

bool CRCmdMoveMulti::bPick(const CGPoint& pt)
{
    static constexpr WORD aKinds[] = {kvcmdmovesymb::DRAW_MLINE};
    WORD nKind = 0;
    pMLine = dynamic_cast<CRMLine*>(kvcmdmovesymb::pFindAt(pt, aKinds, nKind));
    return pMLine != nullptr;
}

CGPoint CRCmdMoveMulti::ptNewCentre(const CGPoint& pt)
{
    using namespace kvcmdmovesymb;
    const CGPoint ptMoved(ptCentreStart.x + pt.x - ptAnchor.x, ptCentreStart.y + pt.y - ptAnchor.y, ptCentreStart.z);
    if (pMLine == nullptr || pMLine->bAdjustTo(pt))
        return ptMoved;
    // Dropped onto a parallel dimension line: it lines up with that one.
    static constexpr WORD aKinds[] = {DRAW_MLINE};
    WORD nKind = 0;
    auto* pOther = dynamic_cast<CRMLine*>(pFindAt(pt, aKinds, nKind));
    if (pOther == nullptr || pOther == pMLine)
        return ptMoved;
    const double dOwn = pMLine->dGetAngle();
    const double dOther = pOther->dGetAngle();
    // Angles near 0 and near 180 are parallel too: 179.5 and 0.3 differ by 179.2, and 180 - 179.2
    // = 0.8 is within the limit.
    const double dDiff = std::fabs(dFoldTo180(dOwn) - dFoldTo180(dOther));
    if (dDiff > dParallelDeg && 180.0 - dDiff > dParallelDeg)
        return ptMoved;
    CGPoint ptOwn, ptOtherCentre;
    pMLine->GetCentrePnt(ptOwn);
    pOther->GetCentrePnt(ptOtherCentre);
    // Where the normal through the own centre meets the other line.
    const double a = (dOther) * 3.14159265358979323846 / 180.0;
    const double n = (dOwn + 90.0) * 3.14159265358979323846 / 180.0;
    const double ux = std::cos(a), uy = std::sin(a), vx = std::cos(n), vy = std::sin(n);
    // This is the cosine of the angle between the two lines, so after the parallel test it is
    // close to 1 or -1; the check below guards the division.
    const double dDet = ux * vy - uy * vx;
    if (std::fabs(dDet) < 1e-12)
        return ptMoved;
    const double dx = ptOwn.x - ptOtherCentre.x, dy = ptOwn.y - ptOtherCentre.y;
    // With both lines level, the own centre at (5, 3) and the other at (0, 10), dx is 5, dy is -7,
    // the determinant is 1 and t is 5, giving (5, 10): the line moves along its normal onto the
    // other.
    const double t = (dx * vy - dy * vx) / dDet;
    return CGPoint(ptOtherCentre.x + t * ux, ptOtherCentre.y + t * uy, ptOwn.z);
}

void CRCmdMoveMulti::vDrawLine()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || pMLine == nullptr)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_PAN);
    context.bSetCollectSnap(false);
    // The drag outline: a line drawn as usual goes back to its distance
    // from its measure points, away from where it is being dragged.
    pMLine->vDraw(&dc, &context, kvcmdmovesymb::nModeDragOutline, 0);
}

void CRCmdMoveMulti::vDo()
{
    if (nStep == 0)
    {
        vGiveStep(new CRInpSel(kvcmdmovesymb::ID_PROMPT_DETAIL));
        nStep = 1;
        return;
    }
    CRInpSel* pStep = kvcmdmovesymb::pSelStep();
    if (pStep == nullptr)
        return;
    const CGPoint pt = pStep->ptCur;
    if (nStep == 1 && pStep->bPressed)
    {
        ptAnchor = pt;
        if (!bPick(pt))
        {
            pMLine = nullptr;
            return;
        }
        kvcmdmovesymb::vStoreUndo(nCmdID);
        // Noted before the rubber band starts, as its drawing changes the line's centre.
        pMLine->GetCentrePnt(ptCentreStart);
        vStartRubberBand(pt);
        nStep = 2;
        return;
    }
    if (nStep != 2 || pStep->bPressed || pMLine == nullptr)
        return;
    vStopRubberBand();
    // vSetPnts places the line for good. Setting just the centre, as the drag does, would not
    // last, since a normal drawing goes back to the distance from the measure points. No click
    // limit applies here: a short drag moves the line too.
    pMLine->vSetPnts(ptNewCentre(pt));
    pMLine->vUpdate();
    pMLine = nullptr;
    kvcmdmovesymb::vAfterDrag();
    nStep = 0;
    vDo();
}

void CRCmdMoveMulti::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible || pMLine == nullptr)
        return;
    pMLine->vSetCentrePnt(ptNewCentre(ptCur));
    vDrawLine();
}

void CRCmdMoveMulti::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (bRubberBand)
        vStopRubberBand();
    // The drag changed nothing but the centre, so putting that back undoes it.
    if (pMLine != nullptr)
        pMLine->vSetCentrePnt(ptCentreStart);
    pMLine = nullptr;
    kvcmdmovesymb::vDiscardUndo();
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdMoveMulti::vTerminate()
{
    if (nStep == 2)
    {
        if (bRubberBand)
            vStopRubberBand();
        if (pMLine != nullptr)
            pMLine->vSetCentrePnt(ptCentreStart);
        kvcmdmovesymb::vDiscardUndo();
    }
    pMLine = nullptr;
}

bool CRCmdMoveMulti::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE; }

// pMLine is set from the pick to the release, so undo is refused while a line is being dragged.
bool CRCmdMoveMulti::bAllowUndo() { return pMLine == nullptr; }

CRCmdMoveMultMLine::CRCmdMoveMultMLine(UINT nID) : CRCmdMoveMulti(nID) {}

// Narrows the base pick to one object type. pMLine is cleared on a mismatch, since bAllowUndo
// takes a set pointer for a running drag.
bool CRCmdMoveMultMLine::bPick(const CGPoint& pt)
{
    if (!CRCmdMoveMulti::bPick(pt))
        return false;
    if (nGetObjectTypeID(pMLine) == kvcmdmovesymb::TYPE_MLINE)
        return true;
    pMLine = nullptr;
    return false;
}
