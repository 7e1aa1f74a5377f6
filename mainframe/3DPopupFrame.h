// The separate 3D window: a window of its own beside the main window that
// shows a project's 3D view with the 3D toolbar and no menu bar. It shares
// the document with the project's plan window, which closes it when it goes.
#pragma once

#include "app/KapChildFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "view3d/RThreeDFrame.h"

class CCmdUI;

class C3DPopupFrame : public CFrameWnd, public CKapChildFrame, public CRThreeDToolbarFunctions
{
    DECLARE_DYNCREATE(C3DPopupFrame)
public:
    C3DPopupFrame();
    ~C3DPopupFrame() override;

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // CKapChildFrame.
    CDocument* pGetDocument() override;
    CView* pGetActiveView() override;
    void vInvalidateRect(const RECT* pRect, BOOL bErase) override;
    void vActivate(int nCmdShow) override;
    void vInvalidate() override;
    CRShowMode* pGetShowMode() override;

    // The toolbar functions' side.
    CR3DView* pGet3DView() override;
    const MSG* pGetCurrentMessage() override { return GetCurrentMessage(); }
    LRESULT nSendToFrame(UINT nMessage, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSeparateWindow();
    afx_msg void OnUpdateSeparateWindow(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()
};
