// The plan view's print preview.
#include "views/RPreviewView.h"

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "views/KapView.h"
#include "views/RDetail.h"
#include "views/RDrawContext.h"

IMPLEMENT_DYNCREATE(CRPreviewView, CPreviewView)
IMPLEMENT_DYNCREATE(CRCassettePreviewView, CRPreviewView)

CRPreviewView::CRPreviewView()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pWholeDrawing = pDoc->pGetDocAsDetail();
}

CRPreviewView::~CRPreviewView() = default;

void CRPreviewView::OnDraw(CDC* pDC)
{
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    const bool bStatus = pMain != nullptr && pMain->m_wndStatusBar.GetSafeHwnd() != nullptr;
    CString strStatus;
    if (bStatus)
        strStatus = pMain->m_wndStatusBar.GetPaneText(0);
    CPreviewView::OnDraw(pDC);
    if (bStatus)
        pMain->m_wndStatusBar.SetPaneText(0, strStatus);
}

void CRPreviewView::vDrawWholeDrawing(CDC* pDC, CPrintInfo* pInfo)
{
    if (pWholeDrawing == nullptr || pDC == nullptr || !pDC->IsKindOf(RUNTIME_CLASS(CPreviewDC)))
        return;
    // The detail draws through the plan view that prints the pages.
    auto* pView = dynamic_cast<CKapView*>(m_pPrintView);
    if (pView == nullptr)
        return;
    CRDrawContext context(pDC, pView, CRDrawContext::OUTPUT_PRINTER);
    pWholeDrawing->vDraw(pDC, pInfo, &context);
}
