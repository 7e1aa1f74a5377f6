#include "mainframe/MiniWnd.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "view3d/R3DView.h"
#include "views/KapView.h"

IMPLEMENT_DYNAMIC(CMiniWnd, CWnd)

BEGIN_MESSAGE_MAP(CMiniWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMiniWnd::CMiniWnd() = default;

CMiniWnd::~CMiniWnd() = default;

CView* pCreateChildView(CMiniWnd* pParent, CRuntimeClass* pClass, const RECT& rect, CCreateContext* pContext)
{
    if (pParent == nullptr || pClass == nullptr)
        return nullptr;
    CView* pView = nullptr;
    try {
        pView = dynamic_cast<CView*>(pClass->CreateObject());
    } catch (CMemoryException* pException) {
        pException->Delete();
        return nullptr;
    }
    if (pView == nullptr)
        return nullptr;
    // A view whose window fails is deleted by the framework on the way out,
    // so it is not touched again here.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent, 0, pContext))
        return nullptr;
    pParent->m_pView = pView;
    return pView;
}

int CMiniWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect rcClient;
    GetClientRect(&rcClient);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CR3DView);
    // Callers run from a plan window; without one the active document is
    // the nearest match.
    CKapView* pActive = pGetActiveKapView();
    context.m_pCurrentDoc = pActive != nullptr ? pActive->GetDocument() : pGetActiveDoc();
    if (CView* pView = pCreateChildView(this, RUNTIME_CLASS(CR3DView), rcClient, &context)) {
        pView->ShowWindow(SW_SHOW);
        pView->OnInitialUpdate();
        pView->SetActiveWindow();
    }
    return 0;
}

BOOL CMiniWnd::OnEraseBkgnd(CDC*) { return FALSE; }

void CMiniWnd::OnPaint()
{
    // The view covers the whole client area and draws itself.
    CPaintDC dc(this);
}

void CMiniWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
        m_pView->MoveWindow(0, 0, cx, cy, TRUE);
}
