// The frame of a project's plan window, made by the plan-window template:
// the truss list beside the plan view, and the commands that change what
// the plan shows (display flags, infill level, snap modes, zoom, the
// drawing preferences, the information pane, the object-menu reset).
#pragma once

#include "app/KapMDIChildFrame.h"

class CCmdUI;
class CKapDoc;
class CKapView;

class CChildFrame : public CKapMDIChildFrame
{
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnSetPreviewMode(BOOL bPreview, struct CPrintPreviewState* pState) override;

    void vRedrawView() override;
    CRShowMode* pGetShowMode() override;

    // The plan view in the splitter, none when the pane holds another view.
    CKapView* pGetKapView();
    CKapDoc* pGetKapDoc();

    afx_msg void OnClose();
    afx_msg void OnResetObjectMenus();
    afx_msg void OnUpdateResetObjectMenus(CCmdUI* pCmdUI);
    afx_msg void OnZoomFull();
    afx_msg void OnZoomOut();
    afx_msg void OnZoomPrevious();
    afx_msg void OnObjectInformation();
    afx_msg void OnUpdateObjectInformation(CCmdUI* pCmdUI);
    afx_msg void OnDrawingPreferences();
    afx_msg BOOL OnDisplayToggle(UINT nId);
    afx_msg void OnUpdateDisplayToggle(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShowStuds(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShowCentreLine(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShowTrussView(CCmdUI* pCmdUI);
    afx_msg BOOL OnDisplayAllLayers(UINT nId);
    afx_msg void OnUpdateDisplayAllLayers(CCmdUI* pCmdUI);
    afx_msg BOOL OnInfillLevel(UINT nId);
    afx_msg void OnUpdateInfillLevel(CCmdUI* pCmdUI);
    afx_msg BOOL OnSnapToggle(UINT nId);
    afx_msg void OnUpdateSnapToggle(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()
};
