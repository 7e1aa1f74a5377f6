#include "views/KapView.h"

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CKapView, CScrollView)

BEGIN_MESSAGE_MAP(CKapView, CScrollView)
    ON_COMMAND(CKapView::ID_DRAWING_PREFERENCES, OnDrawingPreferences)
END_MESSAGE_MAP()

namespace kapview
{
// The plan view's logical area: 1.5 m by 1.5 m in tenths of a millimetre.
constexpr int AREA_SIZE = 15000;

void vSuppressSelection(CRSelAr* pSelection, BYTE bSuppress)
{
    if (pSelection == nullptr)
        return;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (CRObject* pObject = pSelection->pGetObject(i))
            pObject->m_bDrawSuppressed = bSuppress;
}
} // namespace kapview

CKapView::CKapView() = default;

CKapView::~CKapView() = default;

CKapDoc* CKapView::GetDocument() const { return DYNAMIC_DOWNCAST(CKapDoc, (CObject*)m_pDocument); }

int CKapView::iSetBkMode(CDC* pDC, int nMode) { return pDC != nullptr ? pDC->SetBkMode(nMode) : -1; }

void CKapView::vShowStatusFields()
{
    // The plan view's information fields belong to the main frame's status
    // bar; without a status bar there is nothing to show.
}

void CKapView::vCopySettingsFrom(CRBaseView* pOther)
{
    CKapView* pView = dynamic_cast<CKapView*>(pOther);
    if (pView == nullptr || pView == this)
        return;
    bRecentre = pView->bRecentre;
    showMode = pView->showMode;
    transform = pView->transform;
    printTransform = pView->printTransform;
}

void CKapView::vSetScaleY(double dScaleY)
{
    pCurTransform->m_dScaleY = dScaleY;
    bRecentre = 1;
}

CGRect CKapView::rcDeviceToWorld(const RECT& rc) { return pCurTransform->rcToWorld(rc); }

void CKapView::OnInitialUpdate()
{
    bRecentre = 1;
    SetScrollSizes(MM_LOMETRIC, CSize(kapview::AREA_SIZE, kapview::AREA_SIZE));
    CScrollView::OnInitialUpdate();
}

void CKapView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    vResetPointBufferAndCaches();
    CScrollView::OnUpdate(pSender, lHint, pHint);
}

void CKapView::vResetPointBufferAndCaches() { pointBuffer.vReset(); }

void CKapView::OnDraw(CDC* pDC)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDC == nullptr)
        return;
    // What the buffer holds must be exactly what this pass draws.
    vResetPointBufferAndCaches();
    CRect rcClient;
    GetClientRect(&rcClient);
    if (bScreenOutput)
    {
        pDC->DPtoLP(&rcClient);
        pDC->FillSolidRect(&rcClient, RGB(255, 255, 255));
    }
    else
        pDC->DPtoLP(&rcClient);
    CRDrawContext context(pDC, this, CRDrawContext::OUTPUT_SCREEN);
    // The selection is drawn last in its own look; the passes leave it out.
    CRSelAr* pSelection = pDoc->pGetSelection();
    kapview::vSuppressSelection(pSelection, 1);
    vDrawLayerPasses(pDC, &context, rcClient);
    if (bScreenOutput)
        pDoc->vDrawSelection(pDC, &context, 1, 0);
    kapview::vSuppressSelection(pSelection, 0);
}

CGRect CKapView::rcGetVisibleWorld()
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CRect rc;
    GetClientRect(&rc);
    dc.DPtoLP(&rc);
    return rcDeviceToWorld(rc);
}

void CKapView::vZoomTo(const CGRect& rcWorld)
{
    ptPrevOrigin = transform.m_ptOrigin;
    dPrevScale = transform.m_dScale;
    const CGRect rcVisible = rcGetVisibleWorld();
    const double dVisibleWidth = std::fabs(rcVisible.right - rcVisible.left);
    const double dVisibleHeight = std::fabs(rcVisible.top - rcVisible.bottom);
    const double a = dVisibleWidth > 0 ? std::fabs(rcWorld.right - rcWorld.left) / dVisibleWidth : 0.0;
    const double b = dVisibleHeight > 0 ? std::fabs(rcWorld.top - rcWorld.bottom) / dVisibleHeight : 0.0;
    const double dLarger = std::max(a, b);
    if (dLarger > 0)
        transform.m_dScale /= dLarger;
    transform.m_ptOrigin = rcWorld.GetCentre();
    if (transform.bScrollBars)
        vCentreScrollOffset();
    Invalidate(TRUE);
    UpdateWindow();
    if (CRCommand* pCommand = pGetActiveCommand(); pCommand != nullptr && pCommand->bOwnsViewZoom)
        pCommand->vOnZoomTo();
}

void CKapView::vCentreScrollOffset()
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CRect rc;
    GetClientRect(&rc);
    dc.DPtoLP(&rc);
    const int nHalfArea = kapview::AREA_SIZE / 2;
    ScrollToPosition(CPoint(nHalfArea - rc.Width() / 2, -rc.Height() / 2 - nHalfArea));
}

void CKapView::vZoomToObjects(const CObArray& aObjects, double dFill)
{
    CKapDoc* pDoc = GetDocument();
    if (dFill <= 0 || pDoc == nullptr)
        return;
    CGRect rcAll;
    bool bAny = false;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i) {
        auto* pObject = dynamic_cast<CRObject*>(aObjects[i]);
        if (pObject == nullptr || !pDoc->bHasObject(pObject))
            continue;
        CGRect rc;
        pObject->GetBoundRect(rc);
        if (bAny)
            rcAll.vUnion(rc);
        else
            rcAll = rc;
        bAny = true;
    }
    if (!bAny || rcAll.bIsEmpty())
        return;
    const double dGrow = 1.0 / dFill - 1.0;
    rcAll.vInflate(std::fabs(rcAll.right - rcAll.left) * dGrow / 2, std::fabs(rcAll.top - rcAll.bottom) * dGrow / 2);
    vZoomTo(rcAll);
}

void CKapView::vRefreshToolTip()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame == nullptr || !pFrame->m_bToolTips)
        return;
    if (dataTip.m_hWnd == nullptr && dataTip.Create(this, TTS_ALWAYSTIP) == 0)
        return;
    dataTip.vActivate(false);
    EnableToolTips(FALSE);
}

CKapView* pGetActiveKapView()
{
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIChildWnd* pChild = pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
    return pChild != nullptr ? DYNAMIC_DOWNCAST(CKapView, pChild->GetActiveView()) : nullptr;
}
