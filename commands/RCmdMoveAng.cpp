/*
 * Moves the selection by a typed distance along a direction taken from one reference object. vDo
 * works in two steps: step 0 finds the object and the angle and asks for the distance, step 1
 * reads it, settles the side, stores an undo step and calls the virtual vMoveAlong. The wall
 * command overrides that call: it stretches the objects, then re-marks the trusses crossing the
 * walls or offers to stub them. For that its constructor records the chains of joined walls while
 * they stand in their old place.
 */
#include "commands/RCmdMoveAng.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/KapDoc.h"
#include "commands/RCmdRotate.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "designlink/TrussMarks.h"
#include "roof/RPlaneLimitLine.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "walls/RWall.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/ClassNames.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdMoveAng, CRCmdMove)

double CRCmdMoveAng::dLastDistance = 0.0;

namespace cmdmoveang
{
constexpr UINT ID_PROMPT_DISTANCE = 62227;
constexpr short KIND_LENGTH = 7;
constexpr WORD TYPE_CONSTRUCTION_CIRCLE = 74;
} // namespace cmdmoveang

CRCmdMoveAng::CRCmdMoveAng(UINT nID, UINT nPrevID, CRSelAr* pSelection, BOOL bPosted)
    : CRCmdMove(nID, nPrevID, pSelection, bPosted, MODE_NORMAL)
{
}

// Takes the dot product of the vector from the label point to pt with the unit vector of the
// direction. With the label at (0, 0) and a direction of 90 degrees, the point (5, -2) gives -2
// and is on the other side; a point exactly on the dividing line gives 0 and counts as on this
// side.
bool CRCmdMoveAng::bOnSideOf(const CGPoint& pt, double dDirection)
{
    CGPoint ptLabel;
    if (pRefObj != nullptr)
        pRefObj->GetLabelPnt(ptLabel);
    return (pt.x - ptLabel.x) * dCosDeg(dDirection) + (pt.y - ptLabel.y) * dSinDeg(dDirection) >= 0.0;
}

void CRCmdMoveAng::vChooseReference()
{
    pRefObj = nullptr;
    bFlipped = 0;
    if (pSel == nullptr || pSel->GetSize() == 0)
        return;
    if (pSel->GetSize() == 1)
    {
        pRefObj = pSel->pGetObject(0);
        if (pRefObj == nullptr)
            return;
        dMoveAngle = pRefObj->dGetTextAngle();
        auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        // The side the object menu was opened on is the side to move to.
        if (pFrame != nullptr && !bOnSideOf(pFrame->ptContext, dMoveAngle))
        {
            // Half a turn reverses the move, 30 degrees becoming 210. The angle is not folded back
            // below 360, and bFlipped is what vDraw hands to vDrawDirection for the arrow.
            dMoveAngle += 180.0;
            bFlipped = 1;
        }
        return;
    }
    INT_PTR nFirst = 0;
    while (nFirst < pSel->GetSize()
           && (pSel->pGetObject(nFirst) == nullptr
               || nGetObjectTypeID(pSel->pGetObject(nFirst)) == cmdmoveang::TYPE_CONSTRUCTION_CIRCLE))
        ++nFirst;
    if (nFirst >= pSel->GetSize())
        return;
    pRefObj = pSel->pGetObject(nFirst);
    dMoveAngle = pRefObj->dGetTextAngle();
    // The outermost object across the direction shows the arrow.
    double dBest = 0.0;
    for (INT_PTR i = nFirst; i < pSel->GetSize(); ++i)
    {
        CRObject* pObject = pSel->pGetObject(i);
        if (pObject == nullptr)
            continue;
        CGPoint ptCentre;
        pObject->GetCentrePnt(ptCentre);
        CGPoint ptTurned;
        // Turning a centre back by the move angle lays the direction on the x axis, so x tells how
        // far along it the centre lies: at 90 degrees the centre (3, 8) turns to (8, -3) and
        // counts as 8.
        vRotateCGPoint(CGPoint(0, 0, 0), ptCentre, -dMoveAngle, ptTurned);
        // The first object sets dBest whatever its sign; otherwise centres at -50 and -20 would
        // both lose to the initial 0. On a tie the earlier object stays.
        if (i == nFirst || ptTurned.x > dBest)
        {
            dBest = ptTurned.x;
            pRefObj = pObject;
        }
    }
}

void CRCmdMoveAng::vDo()
{
    CRInput* pStep = pCurrentStep();
    switch (nStep)
    {
    case 0:
        vChooseReference();
        if (CKapView* pActive = pGetActiveKapView())
            pActive->Invalidate();
        vGiveStep(new CRInpClick(cmdmoveang::ID_PROMPT_DISTANCE, cmdmoveang::KIND_LENGTH, dLastDistance));
        nStep = 1;
        return;
    case 1:
    {
        auto* pClick = dynamic_cast<CRInpClick*>(pStep);
        double dValue = 0.0;
        if (pClick == nullptr)
            return;
        const bool bClicked = pClick->bTakeClick();
        if (!bReadTypedNumber(pClick, dValue))
            return;
        // vMoveAlong takes the distance from this static, so it has to be set before the move.
        dLastDistance = dValue;
        if (bClicked && pRefObj != nullptr)
        {
            // A click settles the side afresh from the object's own angle, replacing the half turn
            // chosen in step 0; a distance entered without a click keeps that earlier angle.
            const double dDirection = pRefObj->dGetTextAngle();
            dMoveAngle = bOnSideOf(pClick->ptCur, dDirection) ? dDirection : dDirection + 180.0;
        }
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc != nullptr && pSel != nullptr)
        {
            CWaitCursor wait;
            // The undo step comes first because vUpdateFloorOpeningsOf may already change
            // openings.
            pDoc->vStoreUndoStep(nCmdID);
            vUpdateFloorOpeningsOf(pSel);
            vMoveAlong();
            vAfterSelectionEdit(pSel, 0);
        }
        vEndAndResumeSelection(nPrevCmd);
        return;
    }
    default:
        return;
    }
}

void CRCmdMoveAng::vMoveAlong()
{
    if (pSel != nullptr)
        pSel->vMovePolar(dMoveAngle, dLastDistance);
}

void CRCmdMoveAng::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCmdMove::vDraw(pDC, pContext);
    if (pRefObj != nullptr && pContext != nullptr)
        pRefObj->vDrawDirection(pDC, pContext, bFlipped);
}

bool CRCmdMoveAng::bOfferObjectMenu(CRObject* pObject) { return pObject != pRefObj; }

// --- CRCmdMoveWallAng ---------------------------------------------------

IMPLEMENT_DYNAMIC(CRCmdMoveWallAng, CRCmdMoveAng)

namespace cmdmovewallang
{
constexpr WORD TYPE_WALL = 2;
constexpr WORD TYPE_LIMIT_LINE = 6;
constexpr short LINK_END_TO_END = 2;
constexpr UINT IDS_STUB_TRUSSES = 64653;
constexpr double CHAIN_TOLERANCE = 0.05;
constexpr double PARALLEL_TOLERANCE = 0.005;
constexpr int STAGE_TRUSSES = 8;
constexpr BYTE STUB_END = 1;

bool bOnChain(const CGPointArray& aChain, const CGPoint& pt)
{
    for (INT_PTR i = 0; i + 1 < aChain.GetSize(); ++i)
        if (dDistPntSegment(pt, aChain[i], aChain[i + 1]) <= CHAIN_TOLERANCE)
            return true;
    return false;
}

// The end of the neighbour that is joined to the wall; -1 when none is.
short nJoinedEnd(const CRWall* pNeighbour, const CRWall* pWall)
{
    for (short n = 0; n < 2; ++n)
        if (pNeighbour->pGetLink(n) == pWall && pNeighbour->nGetLinkType(n) == LINK_END_TO_END)
            return n;
    return -1;
}

// Walks from end n of the wall along the walls joined end to end, handing
// each far end reached to the callback; true when the walk came back to
// the wall it started from.
template <class F> bool bWalk(CRWall* pStart, short n, F&& fnAdd)
{
    CRWall* pCur = pStart;
    // Stops the walk when it runs into a loop that does not pass through pStart; it would
    // otherwise go round without end.
    std::vector<CRWall*> aSeen{pStart};
    while (pCur->bIsLinked(n) && pCur->nGetLinkType(n) == LINK_END_TO_END)
    {
        CRWall* pNext = pCur->pGetLink(n);
        if (pNext == pStart)
            return true;
        const short nIn = nJoinedEnd(pNext, pCur);
        if (nIn < 0 || std::find(aSeen.begin(), aSeen.end(), pNext) != aSeen.end())
            return false;
        aSeen.push_back(pNext);
        fnAdd(pNext->GetEndPnt(short(1 - nIn)));
        pCur = pNext;
        n = short(1 - nIn);
    }
    return false;
}

bool bIsStubCandidate(const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]); pTruss != nullptr && pTruss->m_Type.m_nFamily == 0)
            return true;
    return false;
}

// Sets one end per truss, the one nearer to the line through the wall; with equal distances that
// is end 0.
void vSetStubEnds(const CObArray& aTrusses, const CRWall& wall)
{
    const CGLine line = wall.GetLine();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]))
        {
            const short nEnd = line.dDistToLine(*pTruss->pGetPnt(0)) <= line.dDistToLine(*pTruss->pGetPnt(1)) ? 0 : 1;
            pTruss->vSetEndOption(nEnd, STUB_END);
        }
}

bool bAskStubs()
{
    CString strQuestion;
    strQuestion.LoadString(IDS_STUB_TRUSSES);
    return AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void vSelectAndShow(CKapDoc* pDoc, const CObArray& aTrusses)
{
    if (CRSelAr* pSelection = pDoc->pGetSelection())
    {
        pSelection->RemoveAll();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            pSelection->Add(aTrusses[i]);
    }
    vRedrawDocViews();
}
} // namespace cmdmovewallang

CRCmdMoveWallAng::CRCmdMoveWallAng(UINT nID, UINT nPrevID, CRSelAr* pSelection, BOOL bPosted)
    : CRCmdMoveAng(nID, nPrevID, pSelection, bPosted)
{
    // aWalls and aChains are filled in step, so index w in vProjectTrusses names a wall and its
    // old chain. The chains hold copies of the points and do not follow when the walls are
    // stretched.
    for (INT_PTR i = 0; pSel != nullptr && i < pSel->GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(pSel->pGetObject(i));
            pWall != nullptr && nGetObjectTypeID(pWall) == cmdmovewallang::TYPE_WALL)
        {
            aWalls.push_back(pWall);
            auto* pChain = new CGPointArray;
            vBuildChain(pWall, *pChain);
            aChains.Add(pChain);
        }
}

void CRCmdMoveWallAng::vBuildChain(CRWall* pWall, CGPointArray& aChain)
{
    aChain.RemoveAll();
    if (pWall == nullptr)
        return;
    std::vector<CGPoint> aBefore;
    aChain.Add(pWall->GetEndPnt(0));
    aChain.Add(pWall->GetEndPnt(1));
    // In a ring of four walls the walk adds the far ends of the three others, the last being this
    // wall's own end 1. The chain then has five points and starts and ends at the same one.
    const bool bRing = cmdmovewallang::bWalk(pWall, 0, [&](const CGPoint& p) { aBefore.push_back(p); });
    // The walk yields points going away from the wall, and inserting them at the front reverses
    // them: a wall from (0, 0) to (10, 0) with the far ends (0, 5) and then (-4, 5) before it
    // gives (-4, 5), (0, 5), (0, 0), (10, 0).
    for (const CGPoint& p : aBefore)
        aChain.InsertAt(0, p);
    // A ring was walked all round from the start: the chain is complete.
    if (bRing)
        return;
    cmdmovewallang::bWalk(pWall, 1, [&](const CGPoint& p) { aChain.Add(p); });
}

void CRCmdMoveWallAng::vRemark(CKapDoc* pDoc, const CObArray& aTrusses)
{
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    if (pFormats == nullptr)
        return;
    // The marks are gathered before any is replaced. With five trusses under a mark in the
    // document and two of them in aTrusses, those two get new marks and three keep the old. The
    // comparison by count relies on aTrusses holding trusses of this document without duplicates.
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aAll, aCollected;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), aMarks[m], aAll);
        vGetTrussesByMark(aTrusses, aMarks[m], aCollected);
        // All trusses of a mark moved together keep sharing it.
        if (aCollected.GetSize() == aAll.GetSize())
            continue;
        for (INT_PTR i = 0; i < aCollected.GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(aCollected[i]))
                pTruss->vSetMark(pFormats->GetNextMark(pTruss->nGetTypeIndex(pDoc)));
    }
}

void CRCmdMoveWallAng::vMoveAlong()
{
    for (INT_PTR i = 0; pSel != nullptr && i < pSel->GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
        {
            pObject->vBeginChange();
            pObject->vStretch(dMoveAngle, dLastDistance);
            pObject->vEndChange();
        }
    // Fitting waits until the whole selection is stretched, since it reads the walls and limit
    // lines at their new places.
    if (CKapDoc* pDoc = pGetActiveDoc())
        vProjectTrusses(pDoc);
}

void CRCmdMoveWallAng::vProjectTrusses(CKapDoc* pDoc)
{
    using namespace cmdmovewallang;
    for (size_t w = 0; w < aWalls.size(); ++w)
    {
        CRWall* pWall = aWalls[w];
        const CGLine wallLine = pWall->GetLine();
        CObArray aCrossing;
        // The trusses over the wall are its storey's: while storeys are kept
        // apart an upstairs truss crossing a moved wall of the floor below in
        // plan keeps its mark and its ends.
        CObArray aStorey;
        pDoc->vGetTrussesOnLayerOf(pWall, aStorey);
        for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
        {
            auto* pTruss = dynamic_cast<CRTruss*>(aStorey.GetAt(i));
            CGPoint ptCross;
            if (pTruss != nullptr
                && bIntersectSegments(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1), wallLine.GetPnt(0), wallLine.GetPnt(1), ptCross))
                aCrossing.Add(pTruss);
        }
        if (aCrossing.GetSize() == 0)
            continue;
        // With a chain from (0, 0) to (10, 0) and a wall shifted by 2 across it, the middle (5, 2)
        // is off the chain and the trusses are just re-marked, without a question. A wall whose
        // middle went along the chain, say to (6, 0), goes on to the cases below.
        if (!bOnChain(*aChains[INT_PTR(w)], wallLine.GetMidPnt()))
        {
            vRemark(pDoc, aCrossing);
            continue;
        }
        bool bLimitLine = false;
        for (INT_PTR i = 0; pSel != nullptr && i < pSel->GetSize() && !bLimitLine; ++i)
        {
            auto* pLine = dynamic_cast<CRPlaneLimitLine*>(pSel->pGetObject(i));
            if (pLine == nullptr || nGetObjectTypeID(pLine) != TYPE_LIMIT_LINE)
                continue;
            CGPoint a, b, ptMeet;
            pLine->GetPnt(1, a);
            pLine->GetPnt(2, b);
            const CGLine limit(a, b);
            // remainder folds the difference into -90 to 90 degrees, so lines drawn in opposite
            // directions count as parallel: 179.998 becomes -0.002 and passes.
            const double dTurn = std::fabs(std::remainder(limit.dGetAngle() - wallLine.dGetAngle(), 180.0));
            bLimitLine = dTurn <= PARALLEL_TOLERANCE && pLine->bIntersect(wallLine, ptMeet);
        }
        if (bLimitLine)
        {
            // With a limit line the marks change before the question and whatever its answer;
            // without one they change only on Yes.
            vRemark(pDoc, aCrossing);
            vSelectAndShow(pDoc, aCrossing);
            if (bIsStubCandidate(aCrossing) && bAskStubs())
                vSetStubEnds(aCrossing, *pWall);
            continue;
        }
        vSelectAndShow(pDoc, aCrossing);
        if (bAskStubs())
        {
            vRemark(pDoc, aCrossing);
            vSetStubEnds(aCrossing, *pWall);
        }
    }
    // The chains are used up here while aWalls stays filled, so this method can run only once for
    // a command.
    aChains.vDeleteAll();
    pDoc->vUpdateModel(STAGE_TRUSSES);
}
