// The print preview of the plan view: the framework's preview where the
// user also arranges the sheet (moves the drawing and its details, draws,
// edits and deletes details), and its variant that shows one cassette a page.
#pragma once

#include "platform/afx/ui/AfxPreview.h"

class CObject;
class CRDetail;
class CRDocAsDetail;
class CRPvCommand;

class CRPreviewView : public CPreviewView
{
    DECLARE_DYNCREATE(CRPreviewView)
public:
    enum { ID_MOVE = 32873, ID_DETAIL = 32946, ID_REMOVE_ALL_DETAILS = 33108, ID_SHOW_3D_DETAILS = 33172,
           ID_RESET_POSITION = 32895, ID_DELETE = 32947, ID_PROPERTIES = 32948, ID_DRAWING_PREFERENCES = 33105,
           ID_LAYER = 32983, ID_RESET = 33130, ID_ROOF_SETTINGS = 32872, ID_PRINT_SETUP = 32949,
           ID_APP_PRINT_SETUP = 57606, COMMON_SHOW_3D_DETAILS = 183, ID_3D_DETAIL = 33104 };
    // Takes the active document's whole-drawing detail; the move command is active.
    CRPreviewView();
    ~CRPreviewView() override;

    // The status line's first pane keeps its text over the preview's own page texts.
    void OnDraw(CDC* pDC) override;
    // The whole drawing's detail onto a preview page.
    void vDrawWholeDrawing(CDC* pDC, CPrintInfo* pInfo);
    // The first detail whose frame holds the page point, else the whole
    // drawing when its frame does; none otherwise.
    virtual CRDetail* pGetItemAt(POINT ptPage);
    // The whole drawing's frame in page units.
    RECT rcWholeDrawingOnPage();
    // A client point on a page in page units, and the number of that page;
    // false off the pages.
    bool bClientToPage(POINT ptClient, POINT& ptPage, UINT* pnPage = nullptr);
    CRect rcPageToClient(const RECT& rcPage);
    // The new command replaces (and deletes) the active one.
    void vSetCommand(CRPvCommand* pCommand);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    // While its menu is open the selected item's frame shows inverted.
    afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnMoveCommand();
    afx_msg void OnDetailCommand();
    afx_msg void OnUpdateMoveCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDetailCommand(CCmdUI* pCmdUI);
    afx_msg void On3dDetailCommand();
    afx_msg void OnUpdate3dDetailCommand(CCmdUI* pCmdUI);
    afx_msg void OnRemoveAllDetails();
    afx_msg void OnShow3dDetails();
    afx_msg void OnUpdateShow3dDetails(CCmdUI* pCmdUI);
    afx_msg void OnResetPosition();
    afx_msg void OnDeleteDetail();
    afx_msg void OnDetailProperties();
    afx_msg void OnDetailDrawingPreferences();
    afx_msg void OnDetailLayer();
    afx_msg void OnDetailReset();
    afx_msg void OnRoofSettings();
    // The application's print setup, then the pages again for the printer it chose.
    afx_msg void OnPrintSetup();

    CRPvCommand* pCommand = nullptr;
    // The item whose context menu is open, and its command after.
    CRDetail* pSelected = nullptr;
    CRDocAsDetail* pWholeDrawing = nullptr;

protected:
    // After an edit of the selected item: the document changed, the preview shows it.
    void vAfterItemEdit(bool bChanged);
    void vInvertSelectedFrame();

    DECLARE_MESSAGE_MAP()
};

class CRCassettePreviewView : public CRPreviewView
{
    DECLARE_DYNCREATE(CRCassettePreviewView)
public:
    CRCassettePreviewView() = default;
    // Each page shows one cassette of the plan view's cassette print: the
    // item under a point of a page is that cassette; none off the pages.
    CObject* pGetCassetteAt(POINT ptClient);
    // Print prints the cassettes of the plan view the preview shows.
    afx_msg void OnPreviewPrint();
    // The cassette pages keep the arrow: no zoom cursor over them.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // A cassette page's menu offers its Delete.
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    // The selected page leaves the print; its cassette stays in the project.
    afx_msg void OnDeleteCassette();

    // The cassette whose page menu is open, and its command after; not owned.
    CObject* pSelectedCassette = nullptr;

    DECLARE_MESSAGE_MAP()
};
