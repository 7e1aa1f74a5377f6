#include "app/KapMDIChildFrame.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxCodePage.h"
#include "mainframe/MainFrame.h"
#include "platform/winrt/WinRtActivation.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxView.h"
#include "project/RLayerToolbar.h"
#include "runtime/RecentActions.h"

IMPLEMENT_DYNCREATE(CKapMDIChildFrame, CGMaxChildWnd)

BEGIN_MESSAGE_MAP(CKapMDIChildFrame, CGMaxChildWnd)
    ON_WM_MDIACTIVATE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND(ID_TRUSS_LIST, OnTrussList)
    ON_UPDATE_COMMAND_UI(ID_TRUSS_LIST, OnUpdateTrussList)
    ON_COMMAND(ID_LAYER, OnLayer)
    ON_UPDATE_COMMAND_UI(ID_LAYER, OnUpdateLayer)
    ON_COMMAND(ID_LAYER_BACKGROUND, OnLayerBackground)
    ON_COMMAND(ID_REFRESH, OnRefresh)
    ON_COMMAND(ID_EXPORT_DXF, OnExportDxf)
    ON_COMMAND(ID_EXPORT_3D_TEXT, OnExport3DText)
    ON_COMMAND(ID_EXPORT_VIEWER, OnExportViewerPackage)
    ON_COMMAND(ID_EXPORT, OnExport)
END_MESSAGE_MAP()

CKapMDIChildFrame::CKapMDIChildFrame() = default;
CKapMDIChildFrame::~CKapMDIChildFrame()
{
    if (m_pTab != nullptr)
        m_pTab->Release();
}

int CKapMDIChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (m_pTab == nullptr)
        if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            m_pTab = pMain->pAddDocumentTab();
    return CGMaxChildWnd::OnCreate(lpCreateStruct);
}

void CKapMDIChildFrame::OnDestroy()
{
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); pMain != nullptr && m_pTab != nullptr)
        pMain->vRemoveDocumentTab(m_pTab);
    if (m_pTab != nullptr)
        m_pTab->Release();
    m_pTab = nullptr;
    CGMaxChildWnd::OnDestroy();
}

void CKapMDIChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CGMaxChildWnd::OnUpdateFrameTitle(bAddToTitle);
    if (m_pTab == nullptr || m_hWnd == nullptr)
        return;
    // The document's tab reads as its window does.
    CString strTitle;
    GetWindowText(strTitle);
    std::wstring strHeader;
    for (int i = 0; i < strTitle.GetLength(); ++i)
        strHeader += wchar_t(KvCp1252ToUnicode((unsigned char)strTitle[i]));
    m_pTab->SetValue(L"Header", strHeader);
}

CDocument* CKapMDIChildFrame::pGetDocument() { return GetActiveDocument(); }
CView* CKapMDIChildFrame::pGetActiveView() { return GetActiveView(); }

void CKapMDIChildFrame::vInvalidateRect(const RECT* pRect, BOOL bErase)
{
    // The views are windows of their own inside the frame: a change the
    // frame is told to show (a new light) must reach them too.
    if (m_hWnd != nullptr)
        RedrawWindow(pRect, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | (bErase ? RDW_ERASE : 0u));
}

void CKapMDIChildFrame::vActivate(int nCmdShow) { ActivateFrame(nCmdShow); }

void CKapMDIChildFrame::vInvalidate()
{
    if (m_hWnd != nullptr)
        Invalidate();
}

CRShowMode* CKapMDIChildFrame::pGetShowMode() { return nullptr; }

BOOL CKapMDIChildFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    vAddRecentCommand("c", wParam, lParam);
    // The layer toolbar sends its layer as the notification code, which the
    // command routing would take for a control notification.
    if (LOWORD(wParam) == ID_LAYER_CHOSEN)
    {
        vOnLayerChosen(HIWORD(wParam));
        return TRUE;
    }
    return CGMaxChildWnd::OnCommand(wParam, lParam);
}

void CKapMDIChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CGMaxChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
    {
        if (bActivate)
        {
            pMain->vSelectDocumentTab(m_pTab);
            pMain->vHideZoomToWindow();
            // Only the first project window after none brings the document
            // tools; going from one window to another leaves the bars as the
            // user set them.
            if (pDeactivateWnd == nullptr)
                pMain->vOnDocumentActivation(true);
        }
        else if (pActivateWnd == nullptr)
            pMain->vOnDocumentActivation(false); // the last document window went
    }
    auto* pDoc = dynamic_cast<CKapDoc*>(pGetDocument());
    if (!bActivate || pDoc == nullptr)
        return;
    // The layer toolbar always shows the layers of the window in front.
    if (CRLayerToolbar* pToolbar = pFindLayerToolbar())
    {
        pToolbar->vFillLayers(pDoc->pGetLayers());
        pToolbar->vSelectLayer(m_nCurLayer);
    }
}

void CKapMDIChildFrame::OnSize(UINT nType, int cx, int cy)
{
    CGMaxChildWnd::OnSize(nType, cx, cy);
    vCheckDpiChange(this, GetDpiForWindow());
}

void CKapMDIChildFrame::OnTrussList() { vToggleList(); }

void CKapMDIChildFrame::OnUpdateTrussList(CCmdUI* pCmdUI) { pCmdUI->SetCheck(bIsListShown() ? 1 : 0); }

void CKapMDIChildFrame::OnLayer() { vLayerDialog(-1); }

void CKapMDIChildFrame::OnUpdateLayer(CCmdUI* pCmdUI)
{
    auto* pDoc = dynamic_cast<CKapDoc*>(pGetDocument());
    pCmdUI->Enable(pDoc != nullptr && pDoc->bUseLayers());
}

void CKapMDIChildFrame::OnLayerBackground() { vLayerDialog(1); }

void CKapMDIChildFrame::OnRefresh()
{
    CWnd* pView = pGetView();
    if (pView == nullptr || pView->m_hWnd == nullptr)
        return;
    pView->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
    pView->Invalidate();
}
