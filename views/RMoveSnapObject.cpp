/*
 * Moves the dragged object itself and draws it on an inverting device. ptLastOffset records the
 * offset at which the object stands now, so vDraw moves it by the difference alone, and vRestore
 * must clear it once the object is back at its start. The two free functions draw an object or a
 * polyline on the active view and do nothing without one.
 */
#include "views/RMoveSnapObject.h"

#include "app/KapDC.h"
#include "core/RObject.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

CRMoveSnapObject::CRMoveSnapObject(CRObject* pObject) : pObj(pObject)
{
    if (pObj != nullptr)
        pObj->GetCentrePnt(ptRefStart);
}

void CRMoveSnapObject::vDraw(const CGPoint& vOffset)
{
    if (pObj == nullptr)
        return;
    // After a picture at (100, 0), one at (130, 20) moves the object by (30, 20). The same offset
    // again moves it by nothing and just inverts it once more.
    pObj->vMove(vOffset.x - ptLastOffset.x, vOffset.y - ptLastOffset.y);
    vDrawInvertedOnActiveView(pObj);
    ptLastOffset = vOffset;
}

void CRMoveSnapObject::vRestore()
{
    if (pObj == nullptr)
        return;
    // The way back is measured from the present centre, not taken from ptLastOffset.
    CGPoint ptNow;
    pObj->GetCentrePnt(ptNow);
    pObj->vMove(ptRefStart.x - ptNow.x, ptRefStart.y - ptNow.y);
    ptLastOffset = CGPoint();
}

void vDrawInvertedOnActiveView(CRObject* pObject)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || pObject == nullptr)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    pObject->vDraw(&dc, &context, 0, 0);
}

void vDrawWhitePolyline(const CGPoint* pPnts, int nCount, bool bClosed)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || nCount < 2)
        return;
    CREraseDC dc(FALSE);
    const POINT p0 = pView->ptToDevice(pPnts[0]);
    dc.MoveTo(p0.x, p0.y);
    for (int i = 1; i < nCount; ++i)
    {
        const POINT p = pView->ptToDevice(pPnts[i]);
        dc.LineTo(p.x, p.y);
    }
    // Four corners give three lines in the loop, and this one is the fourth.
    if (bClosed)
        dc.LineTo(p0.x, p0.y);
}
