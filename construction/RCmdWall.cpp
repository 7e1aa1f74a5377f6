/*
 * Draws walls in plan, as a chain of picked points or as a rectangle between two corners, and
 * turns them into project walls. vDo is a state machine on nStep: 0 asks for the first point, 1
 * takes it and falls into 2, which offers the next input, and 3 takes the answer and then commits
 * or loops to 2. Unfinished walls belong to aNewWalls until vCommitChain joins, edits and adds
 * them and empties the array. The ways out must also restore shared state: temporary lines, snap
 * segments, last point, drawing type and the undo flag.
 */
#include "construction/RCmdWall.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "construction/RInpWallPnt.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "designlink/MarkRegroup.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

IMPLEMENT_DYNAMIC(CRCmdWall, CRCommand)

BOOL CRCmdWall::s_bShowProps = 1;

namespace cmdwall
{
constexpr UINT nRectangleId = 33301;
constexpr UINT nStepBackId = 32801;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nFirstCornerPrompt = 2487;
constexpr UINT nToPointPrompt = 62231;
constexpr UINT nOppositeCornerPrompt = 2488;
constexpr short nPointKind = 7;
// The snap kind of drawn walls: later points find the new walls under it.
constexpr short nWallSnapKind = 5;
constexpr short nWallsUnderConstruction = 2;
constexpr int nShowWallsFlag = 25;
constexpr int nWallLinesFlag = 1;
constexpr int nWallSupFlag = 2;
constexpr int nReferenceLineFlag = 3;
constexpr int nWallStage = 1;
// Passed to nClassifyJoint while a point is being picked, when no direction of the chain is known
// yet; vFindChainLinks passes a real angle later.
constexpr double dNoAngle = -9999.0;
// Chains and rings longer than this are taken to be broken.
constexpr int nMaxChain = 10000;
// Nodes whose y differs by no more than this count as level when vMergeOutlines looks for its
// start node.
constexpr double dLevelTolerance = 0.05;
constexpr double dCrossTolerance = 0.0005;

CKapMDIChildFrame* pActiveChild()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

CRWall* pWallAt(const CObArray& aWalls, INT_PTR i) { return static_cast<CRWall*>(aWalls.GetAt(i)); }

// The angle between a wall and a direction, folded into 0 to 90.
double dAcuteAngle(CRWall* pWall, double d)
{
    // Neither the order of the two angles nor the sense in which the wall was drawn matters. A
    // wall at 350 against a direction of 10 gives 340, then -20, then 160 and finally 20; the same
    // wall drawn the other way, at 170, also gives 20.
    double a = std::fabs(pWall->dGetAngle() - d);
    while (a > 180.0)
        a -= 360.0;
    while (a < -180.0)
        a += 360.0;
    if (a >= 180.0)
        a -= 180.0;
    if (a < 0.0)
        a += 180.0;
    if (a > 90.0)
        a = 180.0 - a;
    return a;
}

// Takes W for the link at one end of the chain when it is the better wall.
void vConsiderLink(CRWall* pWall, short k, double d, short& nLink, CRWall*& pLinkWall)
{
    if (k == 0)
        return;
    // While the link held is not of kind 3, the new wall is taken. A held 3 gives way to a 1 or 2,
    // or to another 3 whose wall stands at least as steeply to the direction: one at 80 degrees
    // replaces one at 30. pLinkWall is read only when nLink is 3, so the two must be set and
    // cleared together.
    if (nLink != 3 || (k == 3 && dAcuteAngle(pLinkWall, d) <= dAcuteAngle(pWall, d)) || (k == 1 || k == 2))
    {
        nLink = k;
        pLinkWall = pWall;
    }
}

// The ring of a closed chain followed by its end links, one node per wall;
// none when the chain does not come back to its first wall.
CRTopoPoint* pBuildRing(CRWall* pFirst)
{
    // Follows the link at end 1 from wall to wall and closes the list when it meets pFirst again.
    // The caller owns the nodes and frees them with vDeleteRing; the walls are only referred to.
    CRTopoPoint* pHead = nullptr;
    CRTopoPoint* pTail = nullptr;
    CRWall* pWall = pFirst;
    for (int i = 0; i < nMaxChain && pWall != nullptr; ++i)
    {
        auto* pNode = new CRTopoPoint;
        pNode->pt = pWall->PntStart;
        pNode->pWall = pWall;
        if (pHead == nullptr)
            pHead = pNode;
        else
        {
            pTail->pNext = pNode;
            pNode->pPrev = pTail;
        }
        pTail = pNode;
        pWall = pWall->nGetLinkType(1) == CRWall::LINK_END ? pWall->pGetLink(1) : nullptr;
        if (pWall == pFirst)
        {
            pTail->pNext = pHead;
            pHead->pPrev = pTail;
            return pHead;
        }
    }
    // The chain was open or too long. The list was never closed, so its last pNext is still null
    // and ends this loop.
    for (CRTopoPoint* p = pHead; p != nullptr;)
    {
        CRTopoPoint* pNext = p->pNext;
        delete p;
        p = pNext;
    }
    return nullptr;
}

// Frees the nodes but not their walls. The next pointer is read before the node goes, and the
// head's address is only compared after that, never followed.
void vDeleteRing(CRTopoPoint* pHead)
{
    if (pHead == nullptr)
        return;
    CRTopoPoint* p = pHead;
    do
    {
        CRTopoPoint* pNext = p->pNext;
        delete p;
        p = pNext;
    } while (p != nullptr && p != pHead);
}

// Searches the rings in order for the node that stands for a wall, and gives null when the wall is
// in none of them. Nodes inserted by pNodeAtCrossing are found too, since they are linked into the
// same ring.
CRTopoPoint* pFindNode(CArray<CRTopoPoint*, CRTopoPoint*>& aRings, CRWall* pWall)
{
    for (INT_PTR r = 0; r < aRings.GetSize(); ++r)
    {
        CRTopoPoint* p = aRings[r];
        for (int i = 0; p != nullptr && i < nMaxChain; ++i)
        {
            if (p->pWall == pWall)
                return p;
            p = p->pNext;
            if (p == aRings[r])
                break;
        }
    }
    return nullptr;
}

// The walls of the chain through the wall, following its end links (or its
// start links for an open chain); whether the chain is closed.
bool bCollectChain(CRWall* pWall, CObArray& aChain)
{
    aChain.Add(pWall);
    CRWall* p = pWall;
    for (int i = 0; i < nMaxChain; ++i)
    {
        p = p->nGetLinkType(1) == CRWall::LINK_END ? p->pGetLink(1) : nullptr;
        if (p == nullptr)
            break;
        if (p == pWall)
            return true;
        aChain.Add(p);
    }
    // The chain is open, so the walls before the starting one are still to be collected. They are
    // appended after the later ones, so the array is not in chain order: starting at B in A-B-C
    // gives B, C, A.
    p = pWall;
    for (int i = 0; i < nMaxChain; ++i)
    {
        p = p->nGetLinkType(0) == CRWall::LINK_END ? p->pGetLink(0) : nullptr;
        if (p == nullptr || p == pWall)
            break;
        aChain.Add(p);
    }
    return false;
}

// Splits the wall of the node at X unless X is one of its ends; the node at X.
CRTopoPoint* pNodeAtCrossing(CRTopoPoint* pNode, const CGPoint& X, CKapDoc* pDoc)
{
    CRWall* pWall = pNode->pWall;
    if (X.bNotEqual(pWall->PntStart) && X.bNotEqual(pWall->PntEnd))
    {
        // After the split this wall keeps its node and the piece linked at its end 1 gets a new
        // node directly behind it. Ring order and wall order must stay the same, because the merge
        // walks the nodes but relinks the walls.
        pWall->vSplitAt(pDoc, X);
        CRWall* pPiece = pWall->pGetLink(1);
        auto* pNew = new CRTopoPoint;
        pNew->pt = pPiece != nullptr ? pPiece->PntStart : X;
        pNew->pWall = pPiece;
        pNew->pPrev = pNode;
        pNew->pNext = pNode->pNext;
        if (pNode->pNext != nullptr)
            pNode->pNext->pPrev = pNew;
        pNode->pNext = pNew;
        return pNew;
    }
    // A crossing at an existing corner needs no split. A node stands for the start of its wall, so
    // X at the start is this node and X at the end is the next one.
    if (!X.bNotEqual(pWall->PntStart))
        return pNode;
    return pNode->pNext != nullptr ? pNode->pNext : pNode;
}
} // namespace cmdwall

CRCmdWall::CRCmdWall(UINT nId)
{
    using namespace cmdwall;
    nCmdID = nId;
    nStep = 0;
    vClearLinks();
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a document or a wall type there is nothing to draw with. The command asks to be
    // ended and leaves nStep at 0, with no prompt given.
    if (pDoc == nullptr || !pDoc->bEnsureWallType())
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    pShowProps = &s_bShowProps;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    if (CKapMDIChildFrame* pChild = pActiveChild())
    {
        bool bSwitched = false;
        // New walls have to be visible in the frame they are drawn in. When walls are switched on
        // but none of the three ways of showing them is, one is turned on, and the view is redrawn
        // only if a flag really changed.
        if (!pChild->bShowFlag(nShowWallsFlag))
        {
            pChild->vSetShowFlag(nShowWallsFlag, 1);
            bSwitched = true;
        }
        if (!pChild->bShowFlag(nWallLinesFlag) && !pChild->bShowFlag(nWallSupFlag) &&
            !pChild->bShowFlag(nReferenceLineFlag))
        {
            pChild->vSetShowFlag(nWallSupFlag, 1);
            bSwitched = true;
        }
        if (bSwitched)
            if (CKapView* pActive = pGetActiveKapView())
                pActive->vRedrawNow();
    }
    vDo();
}

// Deletes the walls that were never committed. vCommitChain empties the array once the project has
// its walls, so those are not deleted here.
CRCmdWall::~CRCmdWall()
{
    for (INT_PTR i = 0; i < aNewWalls.GetSize(); ++i)
        delete cmdwall::pWallAt(aNewWalls, i);
    aNewWalls.RemoveAll();
}

bool CRCmdWall::bIsRectangle() const { return nCmdID == cmdwall::nRectangleId; }

CRInpWallPnt* CRCmdWall::pWallInput() const { return dynamic_cast<CRInpWallPnt*>(pCurrentStep()); }

// The corner picked first for a rectangle or an empty chain, otherwise the end of the last wall.
// It is derived from aNewWalls each time, so it stays right after vOnStepBack takes a wall away.
CGPoint CRCmdWall::ptSegmentStart() const
{
    if (bIsRectangle() || aNewWalls.GetSize() == 0)
        return ptFirst;
    return cmdwall::pWallAt(aNewWalls, aNewWalls.GetSize() - 1)->PntEnd;
}

void CRCmdWall::vSetUndoAvailable(BOOL bAvailable)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bStepStored = bAvailable;
}

void CRCmdWall::vSetDrawingType(short nType)
{
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMain->m_nDrawingType = nType;
}

void CRCmdWall::vClearLinks()
{
    m_nLinkStart = m_nLinkEnd = 0;
    pStartWall = pEndWall = nullptr;
}

// Puts the command back to asking for a first point. Callers must already have emptied or handed
// over aNewWalls, since step 0 resets the link fields but does not touch the walls.
void CRCmdWall::vStartOver()
{
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdWall::vDo()
{
    using namespace cmdwall;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    const bool bRect = bIsRectangle();
    switch (nStep)
    {
    case 0:
        m_nLinkStart = 0;
        m_nLinkEnd = 0;
        pStartWall = nullptr;
        // Kept so that escape, termination and stepping back past the first point can restore the
        // view's last point, which each pick overwrites.
        ptSavedLast = pActive->lastPoint.m_pt;
        vAskPoint(bRect ? nFirstCornerPrompt : nSpecifyPointPrompt, nPointKind);
        nStep = 1;
        break;
    case 1:
        vSetDrawingType(nWallsUnderConstruction);
        ptFirst = ptTakePoint();
        pStartWall = CRWall::pPickWallAt(ptFirst);
        // A rectangle keeps link kind 0 here, as vCommitChain does not join its ends to other
        // walls.
        if (!bRect && pStartWall != nullptr)
        {
            m_nLinkStart = pStartWall->nClassifyJoint(ptFirst, dNoAngle);
            pActive->lastPoint.vSet(ptFirst);
        }
        [[fallthrough]];
    case 2:
    {
        const CGPoint S = ptSegmentStart();
        vGiveStep(new CRInpWallPnt(bRect ? nOppositeCornerPrompt : nToPointPrompt, nPointKind, pStartWall, S,
                                   bRect ? 1 : 0));
        vSetUndoAvailable(FALSE);
        vStartRubberBand(S);
        nStep = 3;
        break;
    }
    case 3:
    {
        CRInpWallPnt* pInput = pWallInput();
        if (pInput == nullptr)
            return;
        vStopRubberBand();
        if (bRect)
        {
            const CGPoint P1 = ptFirst;
            const CGPoint P2 = *pInput->pGetPoint();
            CGPointArray aPoints;
            // The corners after P1, in order, ending on P1 itself so that vAddWalls sees a closed
            // run. P1 (0,0) and P2 (6,4) give (6,0), (6,4), (0,4), (0,0), which makes four walls.
            aPoints.Add(CGPoint(P2.x, P1.y, P1.z));
            aPoints.Add(P2);
            aPoints.Add(CGPoint(P1.x, P2.y, P2.z));
            aPoints.Add(P1);
            pActive->lastPoint.vSet(P2);
            if (P1.bNear2D(P2))
            {
                // A rectangle without size makes no walls.
                vSetDrawingType(0);
                vSetUndoAvailable(TRUE);
                vStartOver();
                return;
            }
            vAddWalls(P1, nullptr, aPoints);
            vCommitChain(P2);
            vSetDrawingType(0);
            return;
        }
        CGPointArray aPoints;
        pInput->vGetPoints(aPoints);
        if (aPoints.GetSize() == 0)
            return;
        const CGPoint S = ptSegmentStart();
        CGPoint P = aPoints[aPoints.GetSize() - 1];
        // P is handed to the pick and the joint test and then written back, so the last wall ends
        // on exactly the point that was classified.
        pEndWall = CRWall::pPickWallAt(P);
        m_nLinkEnd = pEndWall != nullptr ? pEndWall->nClassifyJoint(P, dNoAngle) : 0;
        aPoints[aPoints.GetSize() - 1] = P;
        pActive->lastPoint.vSet(P);
        // A point on top of the segment start adds no wall. If the chain already has walls it goes
        // on, and the point may still end it below when it lies on a wall.
        if (!P.bNear2D(S))
        {
            CRWall* pPrevious = aNewWalls.GetSize() > 0 ? pWallAt(aNewWalls, aNewWalls.GetSize() - 1) : nullptr;
            vAddWalls(S, pPrevious, aPoints);
        }
        else if (aNewWalls.GetSize() == 0)
        {
            // The same point twice is no wall: a new first point is asked for.
            vSetDrawingType(0);
            vSetUndoAvailable(TRUE);
            vStartOver();
            return;
        }
        // The chain ends when its last point makes a joint with a wall. Otherwise step 2 offers
        // the next point, starting from the end of the last wall.
        if (m_nLinkEnd != 0 && aNewWalls.GetSize() > 0)
        {
            vCommitChain(P);
            vSetDrawingType(0);
            return;
        }
        nStep = 2;
        vPostToMain(ID_INPUT_COMPLETE);
        break;
    }
    default:
        break;
    }
}

void CRCmdWall::vAddWalls(const CGPoint& ptFrom, CRWall* pPrevious, const CGPointArray& aPoints)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (aPoints.GetSize() == 0)
        return;
    CRWallType* pLastUsed = pDoc != nullptr ? pDoc->pGetLastUsedWallType() : nullptr;
    // Tested before the loop, while ptFrom is still at hand: a run that comes back to its start
    // gets its first wall linked to its last one.
    const bool bCloses = ptFrom.bNear2D(aPoints[aPoints.GetSize() - 1]);
    CGPoint S = ptFrom;
    CRWall* pFirstAdded = nullptr;
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
    {
        const CGPoint& Q = aPoints[i];
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        if (pLastUsed != nullptr)
            pWall->vSetType(pLastUsed);
        pWall->vSetPnt(0, S);
        pWall->vSetPnt(1, Q);
        aNewWalls.Add(pWall);
        if (pActive != nullptr)
            pActive->pointBuffer.vAddSegment(cmdwall::nWallSnapKind, pWall, S, Q);
        const CGPoint aLine[2] = {S, Q};
        // Temporary XOR line: drawing the same line a second time removes it, which is how
        // vDiscardWalls and vOnStepBack clear it.
        vDrawXorLines(aLine, 2, false);
        if (pPrevious != nullptr)
            pWall->vLinkTo(0, pPrevious);
        if (pFirstAdded == nullptr)
            pFirstAdded = pWall;
        S = Q;
        pPrevious = pWall;
    }
    // The last test keeps a run of one wall from being linked to itself.
    if (bCloses && pFirstAdded != nullptr && pPrevious != pFirstAdded)
        pFirstAdded->vLinkTo(0, pPrevious);
}

void CRCmdWall::vFindChainLinks(const CGPoint& A, const CGPoint& B)
{
    CKapDoc* pDoc = pGetActiveDoc();
    vClearLinks();
    if (pDoc == nullptr)
        return;
    // The direction runs from the first point of the whole chain to its last, not along the first
    // or last segment.
    const double d = dGetAngle(A, B);
    // The chain goes on the current layer and joins walls of that storey
    // only: while storeys are kept apart the floor below's wall under its end
    // is no neighbour, and joining it would change that floor's outline.
    CObArray aWalls;
    pDoc->vGetWallsOnLayer(nGetActiveFrameLayer(), aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        CRWall* pWall = cmdwall::pWallAt(aWalls, i);
        // nClassifyJoint takes its point by reference, so each wall gets a fresh copy and is
        // tested against the original end. A wall that joins the start is not considered for the
        // end as well.
        CGPoint a = A;
        const short k = pWall->nClassifyJoint(a, d);
        if (k != 0)
        {
            cmdwall::vConsiderLink(pWall, k, d, m_nLinkStart, pStartWall);
            continue;
        }
        CGPoint b = B;
        cmdwall::vConsiderLink(pWall, pWall->nClassifyJoint(b, d), d, m_nLinkEnd, pEndWall);
    }
}

void CRCmdWall::vConnectEnds()
{
    const INT_PTR n = aNewWalls.GetSize();
    if (n == 0)
        return;
    CRWall* pFirst = cmdwall::pWallAt(aNewWalls, 0);
    CRWall* pLast = cmdwall::pWallAt(aNewWalls, n - 1);
    // Link kind 1 goes with end 0 of the other wall and kind 2 with its end 1. In these two cases
    // the existing wall makes the join and names the new wall's start as kind 1; otherwise the new
    // wall makes it with its own end 0.
    if (m_nLinkStart == 1 && pStartWall != nullptr)
        pStartWall->vJoin(0, pFirst, 1);
    else if (m_nLinkStart == 2 && pStartWall != nullptr)
        pStartWall->vJoin(1, pFirst, 1);
    else
        pFirst->vJoin(0, pStartWall, m_nLinkStart);
    if (pEndWall == nullptr)
        return;
    if (m_nLinkStart == 1)
    {
        if (m_nLinkEnd != 0)
            pLast->vJoin(0, pEndWall, m_nLinkEnd);
    }
    else if (m_nLinkStart == 0 && m_nLinkEnd == 1)
        pEndWall->vJoin(0, pLast, 2);
    else if (m_nLinkStart == 0 && m_nLinkEnd == 2)
        pEndWall->vJoin(1, pLast, 2);
    else
        pLast->vJoin(1, pEndWall, m_nLinkEnd);
}

void CRCmdWall::vCommitChain(const CGPoint&)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr || aNewWalls.GetSize() == 0)
        return;
    const bool bRect = bIsRectangle();
    // Stored before joining and editing change anything, so that a cancelled sheet can drop the
    // step again.
    pDoc->vStoreUndoStep(nCmdID);
    CRWall* pFirst = cmdwall::pWallAt(aNewWalls, 0);
    CRWall* pLast = cmdwall::pWallAt(aNewWalls, aNewWalls.GetSize() - 1);
    if (!bRect)
    {
        // When the chain ends on its own first wall, the links found while picking are kept.
        // Otherwise both ends are looked up again among the walls of the layer, now that the
        // direction is known.
        if (pFirst != pEndWall)
            vFindChainLinks(ptFirst, pLast->PntEnd);
        // A wall met end to end passes its reference and direction settings on to the whole chain,
        // the one at the start taking precedence over the one at the end. The outlines are marked
        // invalid because they depend on these settings.
        CRWall* pModel = (m_nLinkStart == 1 || m_nLinkStart == 2) ? pStartWall
                         : (m_nLinkEnd == 1 || m_nLinkEnd == 2)  ? pEndWall
                                                                 : nullptr;
        if (pModel != nullptr)
            for (INT_PTR i = 0; i < aNewWalls.GetSize(); ++i)
            {
                CRWall* pWall = cmdwall::pWallAt(aNewWalls, i);
                pWall->nRef = pModel->nRef;
                pWall->nDir = pModel->nDir;
                pWall->bOutlineValid = 0;
            }
        vConnectEnds();
    }
    bool bClosed = false;
    if (pShowProps != nullptr && *pShowProps)
    {
        CRSelAr aEdit;
        for (INT_PTR i = 0; i < aNewWalls.GetSize(); ++i)
            aEdit.Add(aNewWalls.GetAt(i));
        // The rectangle tells the sheet that its walls close on themselves.
        if (bRect)
            aEdit.Add(pFirst);
        const bool bOk = pFirst->bEditProperties(&aEdit) != 0;
        aEdit.RemoveAll();
        if (!bOk)
        {
            // vConnectEnds may already have tied the walls to project walls, so they are discarded
            // with the document given, which calls vRemove on each before it is deleted.
            pDoc->vDiscardUndoStep();
            vDiscardWalls(pDoc);
            vClearLinks();
            vSetUndoAvailable(TRUE);
            vStartOver();
            return;
        }
        bClosed = bRect;
    }
    if (bRect)
    {
        // Twice the enclosed area, negative when the walls run counterclockwise with y upwards.
        // Corners (0,0) and (6,4) give -48 and stay as they are; (0,0) and (6,-4) give 48 and each
        // wall is reversed. This has to come before the merge, which follows the walls' direction.
        double dSum = 0.0;
        for (INT_PTR i = 0; i < aNewWalls.GetSize(); ++i)
        {
            const CRWall* pWall = cmdwall::pWallAt(aNewWalls, i);
            dSum += (pWall->PntStart.y + pWall->PntEnd.y) * (pWall->PntEnd.x - pWall->PntStart.x);
        }
        if (dSum > 0.0)
            for (INT_PTR i = 0; i < aNewWalls.GetSize(); ++i)
                cmdwall::pWallAt(aNewWalls, i)->vReverse();
    }
    if (bClosed)
        vMergeOutlines();
    const int nLayer = nGetActiveFrameLayer();
    for (INT_PTR i = 0; i < aNewWalls.GetSize(); ++i)
    {
        CRWall* pWall = cmdwall::pWallAt(aNewWalls, i);
        pWall->vAttachTouching();
        pWall->vAdd(pDoc);
        pWall->vSetLayer(nLayer);
    }
    // Read after the sheet, so a type chosen there is the one vAddWalls gives to the next walls.
    pDoc->vSetLastUsedWallType(pLast->pGetType());
    nRegroupChangedLittra(aNewWalls, *pDoc->pGetTrussAr(), pDoc);
    // The project has the walls now. Emptying the array ends the command's ownership; otherwise
    // the destructor or the next discard would delete walls in use.
    aNewWalls.RemoveAll();
    pDoc->vUpdateModel(cmdwall::nWallStage);
    pDoc->vUpdateView(pActive);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vSetModified(true);
    vSetUndoAvailable(TRUE);
    vClearLinks();
    vStartOver();
}

bool CRCmdWall::bIntersectRings(CRWall* pFirstWall, CRWall* pSecondWall, CArray<CRTopoPoint*, CRTopoPoint*>& aRings)
{
    using namespace cmdwall;
    CKapDoc* pDoc = pGetActiveDoc();
    bool bAny = false;
    CRWall* a = pFirstWall;
    for (int i = 0; a != nullptr && i < nMaxChain; ++i)
    {
        // Compares each wall of one chain with each wall of the other along the end links.
        // Splitting puts the new piece next in the chain, so the loops reach it too and find
        // further crossings on it.
        CRWall* b = pSecondWall;
        for (int j = 0; b != nullptr && j < nMaxChain; ++j)
        {
            double x = 0.0, y = 0.0;
            if (iIntersectSegments(a->PntStart.x, a->PntStart.y, a->PntEnd.x, a->PntEnd.y, b->PntStart.x,
                                   b->PntStart.y, b->PntEnd.x, b->PntEnd.y, x, y) != 0)
            {
                const CGPoint X(x, y, a->PntStart.z);
                CRTopoPoint* pNodeB = pFindNode(aRings, b);
                CRTopoPoint* pNodeA = pFindNode(aRings, a);
                if (pNodeA != nullptr && pNodeB != nullptr)
                {
                    CRTopoPoint* pAtB = pNodeAtCrossing(pNodeB, X, pDoc);
                    pNodeA = pFindNode(aRings, a);
                    CRTopoPoint* pAtA = pNodeAtCrossing(pNodeA, X, pDoc);
                    // The two nodes at the crossing point at each other, which is what lets the
                    // merge change from one ring to the other there.
                    pAtA->pPartner = pAtB;
                    pAtB->pPartner = pAtA;
                    bAny = true;
                }
            }
            b = b->nGetLinkType(1) == CRWall::LINK_END ? b->pGetLink(1) : nullptr;
            if (b == pSecondWall)
                break;
        }
        a = a->nGetLinkType(1) == CRWall::LINK_END ? a->pGetLink(1) : nullptr;
        if (a == pFirstWall)
            break;
    }
    (void)dCrossTolerance;
    return bAny;
}

void CRCmdWall::vMergeOutlines()
{
    using namespace cmdwall;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || aNewWalls.GetSize() == 0)
        return;
    // The first ring is the new rectangle. Other closed chains join it when they cross it, and the
    // outline is then followed from a corner at the bottom, changing rings at crossings. The nodes
    // are working data and are freed at the end.
    CRWall* pFirst = pWallAt(aNewWalls, 0);
    CArray<CRTopoPoint*, CRTopoPoint*> aRings;
    CRTopoPoint* pNewRing = pBuildRing(pFirst);
    if (pNewRing == nullptr)
        return;
    aRings.Add(pNewRing);
    // Only the outlines of the rectangle's storey merge with it while storeys
    // are kept apart: the floor below's walls keep their own joints.
    CObArray aCopy;
    pDoc->vGetWallsOnLayer(nGetActiveFrameLayer(), aCopy);
    CObArray aKeptHeads;
    for (INT_PTR i = 0; i < aCopy.GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(aCopy.GetAt(i));
        CObArray aChain;
        const bool bChainClosed = bCollectChain(pWall, aChain);
        // Takes the rest of this chain off the list so that each chain is handled once. Counting
        // down keeps the indexes valid while entries are removed, and entries up to i stay put for
        // the outer loop.
        for (INT_PTR c = 0; c < aChain.GetSize(); ++c)
            for (INT_PTR k = aCopy.GetSize() - 1; k > i; --k)
                if (aCopy.GetAt(k) == aChain.GetAt(c))
                    aCopy.RemoveAt(k);
        if (!bChainClosed || pWall->nDir != pFirst->nDir)
            continue;
        CRTopoPoint* pRing = pBuildRing(pWall);
        if (pRing == nullptr)
            continue;
        aRings.Add(pRing);
        if (bIntersectRings(pFirst, pWall, aRings))
            aKeptHeads.Add(pWall);
        else
        {
            // No crossing was found, so no partner points into this ring and it can be freed at
            // once. It must leave aRings first, or the final loop would delete it again.
            aRings.RemoveAt(aRings.GetSize() - 1);
            vDeleteRing(pRing);
        }
    }
    // Rings that cross the rectangle may cross each other too, and those crossings also need
    // partner nodes.
    for (INT_PTR i = 0; i < aKeptHeads.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aKeptHeads.GetSize(); ++j)
            bIntersectRings(static_cast<CRWall*>(aKeptHeads[i]), static_cast<CRWall*>(aKeptHeads[j]), aRings);
    if (aRings.GetSize() >= 2)
    {
        CRTopoPoint* pStart = nullptr;
        for (INT_PTR r = 0; r < aRings.GetSize(); ++r)
        {
            CRTopoPoint* p = aRings[r];
            for (int n = 0; p != nullptr && n < nMaxChain; ++n)
            {
                // Lowest node first, and the leftmost among those about level. With (6, 0.03)
                // held, (0, 0) is not lower by more than 0.05 but is level and further left, so it
                // is taken.
                if (pStart == nullptr || p->pt.y < pStart->pt.y - dLevelTolerance ||
                    (std::fabs(p->pt.y - pStart->pt.y) <= dLevelTolerance && p->pt.x < pStart->pt.x))
                    pStart = p;
                p = p->pNext;
                if (p == aRings[r])
                    break;
            }
        }
        CRTopoPoint* pPrevNode = nullptr;
        CRTopoPoint* N = pStart;
        for (int n = 0; N != nullptr && n < nMaxChain; ++n)
        {
            N->bVisited = 1;
            CRTopoPoint* M = N->pPartner;
            // The choice needs a direction to look back along, so no change of ring is made at the
            // start node, which has no previous node yet.
            if (pPrevNode != nullptr && M != nullptr && N->pNext != nullptr && M->pNext != nullptr)
            {
                const CGPoint vBack = pPrevNode->pt - N->pt;
                const CGPoint vZ(0.0, 0.0, 1.0);
                const double alpha = dGetAngleBetween(vBack, N->pNext->pt - N->pt, vZ);
                const double beta = dGetAngleBetween(vBack, M->pNext->pt - N->pt, vZ);
                // Both ways on are measured from the direction back to the previous node, and the
                // smaller angle wins. With 270 along this ring and 90 along the partner's, the
                // walk changes to the partner's ring.
                if (alpha > beta)
                {
                    // The old links on both sides are cleared before the wall arrived on is joined
                    // by its end to the start of the partner's wall. The walk then goes on from
                    // the partner node.
                    pPrevNode->pWall->vClearLink(1);
                    M->pWall->vClearLink(0);
                    pPrevNode->pWall->vJoin(1, M->pWall, 1);
                    N = M;
                }
            }
            pPrevNode = N;
            N = N->pNext;
            if (N == pStart)
                break;
        }
    }
    for (INT_PTR r = 0; r < aRings.GetSize(); ++r)
        vDeleteRing(aRings[r]);
}

void CRCmdWall::vDiscardWalls(CKapDoc* pDoc)
{
    CKapView* pActive = pGetActiveKapView();
    for (INT_PTR i = 0; i < aNewWalls.GetSize(); ++i)
    {
        CRWall* pWall = cmdwall::pWallAt(aNewWalls, i);
        const CGPoint aLine[2] = {pWall->PntStart, pWall->PntEnd};
        // Draws the line again to erase it and takes one snap segment back, matching the one of
        // each that vAddWalls made per wall. Both happen before the wall is deleted.
        vDrawXorLines(aLine, 2, false);
        if (pActive != nullptr)
            pActive->pointBuffer.bRemoveLast();
        if (pDoc != nullptr)
            pWall->vRemove(pDoc);
        delete pWall;
    }
    aNewWalls.RemoveAll();
}

void CRCmdWall::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CKapView* pActive = pGetActiveKapView();
    // A redraw wipes the temporary picture, so the chain is drawn again as one line: n walls give
    // n + 1 points, starting at ptFirst. The snap segments are entered again along with it.
    if (nStep != 1 && pActive != nullptr && aNewWalls.GetSize() > 0)
    {
        CGPointArray aLine;
        aLine.Add(ptFirst);
        for (INT_PTR i = 0; i < aNewWalls.GetSize(); ++i)
        {
            CRWall* pWall = cmdwall::pWallAt(aNewWalls, i);
            aLine.Add(pWall->PntEnd);
            pActive->pointBuffer.vAddSegment(cmdwall::nWallSnapKind, pWall, pWall->PntStart, pWall->PntEnd);
        }
        vDrawXorLines(aLine.GetData(), (int)aLine.GetSize(), false);
    }
    CRCommand::vDraw(pDC, pContext);
}

void CRCmdWall::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    if (CRInpWallPnt* pInput = pWallInput())
        pInput->vDrawPreview(ptAnchor, ptCur);
}

void CRCmdWall::vOnEscape()
{
    // While the first point is awaited, escape ends the command. Later it drops the walls drawn so
    // far and asks for a new first point. No document is passed, as these walls were not added to
    // the project.
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vDiscardWalls(nullptr);
    vStopRubberBand();
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(ptSavedLast);
    vSetUndoAvailable(TRUE);
    vSetDrawingType(0);
    vClearLinks();
    vStartOver();
}

void CRCmdWall::vOnStepBack()
{
    if (nStep == 1)
        return;
    vStopRubberBand();
    CKapView* pActive = pGetActiveKapView();
    const INT_PTR n = aNewWalls.GetSize();
    if (n > 0)
    {
        if (pActive != nullptr)
            pActive->pointBuffer.bRemoveLast();
        CRWall* pRemoved = cmdwall::pWallAt(aNewWalls, n - 1);
        // The end points are copied because the line is erased after the wall has been deleted.
        const CGPoint aLine[2] = {pRemoved->PntStart, pRemoved->PntEnd};
        aNewWalls.RemoveAt(n - 1);
        delete pRemoved;
        CGPoint S = ptFirst;
        if (n > 1)
        {
            CRWall* pNowLast = cmdwall::pWallAt(aNewWalls, n - 2);
            // Clears the link to the wall just deleted; the chain would otherwise keep a dangling
            // pointer. With three walls, index 2 is removed and index 1 becomes the open end from
            // which the rubber band starts again.
            pNowLast->vSetEndLink(1, nullptr);
            S = pNowLast->PntEnd;
        }
        if (pActive != nullptr)
            pActive->lastPoint.vSet(S);
        vDrawXorLines(aLine, 2, false);
        nStep = 2;
        vPostToMain(ID_INPUT_COMPLETE);
        vStartRubberBand(S);
        return;
    }
    // No wall is left to take back, so the first point itself is given up and the command starts
    // over.
    if (pActive != nullptr)
        pActive->lastPoint.vSet(ptSavedLast);
    vSetUndoAvailable(TRUE);
    vSetDrawingType(0);
    vStartOver();
}

void CRCmdWall::vTerminate()
{
    if (pGetActiveDoc() != nullptr)
    {
        if (CKapView* pActive = pGetActiveKapView())
        {
            vSetUndoAvailable(TRUE);
            pActive->lastPoint.vSet(ptSavedLast);
            vSetDrawingType(0);
        }
    }
    if (nStep == 1)
        if (CRToolEntry* pEntry = pGetToolEntry())
            pEntry->vSetText("");
    // Empties aNewWalls, so the destructor finds nothing more to delete.
    vDiscardWalls(nullptr);
    vStopRubberBand();
    ::ReleaseCapture();
    vClearLinks();
    nStep = 0;
}

// Step back is refused while the first point is awaited, in line with vOnStepBack, which does
// nothing then. Other ids are accepted at any step.
bool CRCmdWall::bInUse(UINT nID) { return nID != cmdwall::nStepBackId || nStep != 1; }
