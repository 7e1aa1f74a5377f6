/*
 * Drags a dimension line, with ptNewPlace giving the same target for the pictures and for the
 * final move. Angular lines move their centre by the offset; other types take the moved pick
 * point, usually snapped. The callers must rule out a null line before asking for the new place.
 */
#include "views/RMoveMLine.h"

#include "app/KapDC.h"
#include "drawing/RMLine.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

namespace kvmovemline
{
// The outline a dimension line draws while it is dragged.
constexpr int nModeErase = 3;
} // namespace kvmovemline

CRMoveMLine::CRMoveMLine(CRMLine* pLine, const CGPoint& ptPick) : CRMoveSnapObject(pLine), ptStart(ptPick)
{
    if (pLine != nullptr)
        pLine->GetCentrePnt(ptCentreStart);
}

CGPoint CRMoveMLine::ptNewPlace(const CGPoint& vOffset)
{
    auto* pLine = static_cast<CRMLine*>(pObj);
    if (pLine->m_nType == MLINE_ANGULAR)
        return ptCentreStart + vOffset;
    const CGPoint p = ptStart + vOffset;
    CKapView* pView = pGetActiveKapView();
    // GetKeyState is negative while the key is held, so Ctrl switches the snapping off.
    if (GetKeyState(VK_CONTROL) < 0 || pView == nullptr)
        return p;
    return pLine->ptSnapPosition(p, pView->pointBuffer);
}

void CRMoveMLine::vDraw(const CGPoint& vOffset)
{
    auto* pLine = static_cast<CRMLine*>(pObj);
    if (pLine == nullptr)
        return;
    CGPoint ptOldCentre;
    pLine->GetCentrePnt(ptOldCentre);
    pLine->vSetCentrePnt(ptNewPlace(vOffset));
    if (CKapView* pView = pGetActiveKapView())
    {
        CREraseDC dc(FALSE);
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
        context.bSetCollectSnap(false);
        pLine->vDraw(&dc, &context, kvmovemline::nModeErase, 0);
    }
    // An angular line gets its centre back after each picture. Other types keep the shifted centre
    // until vMove or vRestore sets it.
    if (pLine->m_nType == MLINE_ANGULAR)
        pLine->vSetCentrePnt(ptOldCentre);
    ptLastOffset = vOffset;
}

void CRMoveMLine::vMove(const CGPoint& vOffset)
{
    auto* pLine = static_cast<CRMLine*>(pObj);
    if (pLine == nullptr)
        return;
    const CGPoint p = ptNewPlace(vOffset);
    if (pLine->m_nType == MLINE_ANGULAR)
        pLine->vSetCentrePnt(p);
    else
        pLine->vSetPnts(p);
}

void CRMoveMLine::vRestore()
{
    auto* pLine = static_cast<CRMLine*>(pObj);
    if (pLine == nullptr)
        return;
    // A level line is put back through vSetPnts, the call vMove placed it with; the other types
    // get just their centre back.
    if (pLine->m_nType == MLINE_LEVEL)
        pLine->vSetPnts(ptCentreStart);
    else
        pLine->vSetCentrePnt(ptCentreStart);
    ptLastOffset = CGPoint();
}
