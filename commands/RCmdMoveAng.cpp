#include "commands/RCmdMoveAng.h"

#include <cmath>

#include "app/KapDoc.h"
#include "commands/RCmdRotate.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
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
        if (pFrame != nullptr && !bOnSideOf(pFrame->m_ptButton, dMoveAngle))
        {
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
        vRotateCGPoint(CGPoint(0, 0, 0), ptCentre, -dMoveAngle, ptTurned);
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
        dLastDistance = dValue;
        if (bClicked && pRefObj != nullptr)
        {
            const double dDirection = pRefObj->dGetTextAngle();
            dMoveAngle = bOnSideOf(pClick->ptCur, dDirection) ? dDirection : dDirection + 180.0;
        }
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc != nullptr && pSel != nullptr)
        {
            CWaitCursor wait;
            pDoc->vStoreUndoStep(nCmdID);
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
