// The project's 3D window inside the main window: the 3D view beside the
// truss list, the 3D toolbar, the active 3D command, and the commands that
// switch what the 3D view shows. The command handling that the separate 3D
// window shares lives in the toolbar-functions mixin.
#pragma once

#include <memory>

#include "app/KapMDIChildFrame.h"
#include "platform/afx/ui/AfxFrame.h"

class CCmdTarget;
class CCmdUI;
class CKapDoc;
class CR3DView;
class CRCommand3D;
class CRShowMode;
class CRToolBar;

class CRThreeDToolbarFunctions
{
public:
    CRThreeDToolbarFunctions();
    virtual ~CRThreeDToolbarFunctions();

    virtual CDocument* pGetDocument() = 0;
    virtual CR3DView* pGet3DView() = 0;
    // The command being handled; its first parameter is the command id.
    virtual const MSG* pGetCurrentMessage() = 0;
    virtual LRESULT nSendToFrame(UINT nMessage, WPARAM wParam, LPARAM lParam) = 0;
    // Toolbar 340 from resource 339 at the top of the frame: 0, or -1 when
    // it cannot be made.
    virtual int nCreateToolbar(CWnd* pFrame);
    virtual bool bCreateToolBar(CWnd* pParent);

    CRToolBar* pGetToolBar() const { return m_pToolBar.get(); }

    // The display commands both 3D windows share. The command handlers take
    // their id from the message being handled.
    // The show commands of walls, roof surfaces, trusses and bracing.
    void vToggleShowFlag(UINT nId);
    void OnShowFlag();
    void OnUpdateShowFlag(CCmdUI* pCmdUI);
    void OnWallMode();
    void OnUpdateWallMode(CCmdUI* pCmdUI);
    void OnRoofMode();
    void OnUpdateRoofMode(CCmdUI* pCmdUI);
    void OnTrussMode();
    void OnUpdateTrussMode(CCmdUI* pCmdUI);
    void OnDeckingMode();
    void OnUpdateDeckingMode(CCmdUI* pCmdUI);
    void OnZTolerance();
    void OnUpdateZTolerance(CCmdUI* pCmdUI);
    void OnLevel();
    void OnUpdateLevel(CCmdUI* pCmdUI);
    void OnAtticRoom();
    void OnUpdateAtticRoom(CCmdUI* pCmdUI);
    void OnContourLines();
    void OnUpdateContourLines(CCmdUI* pCmdUI);
    void OnElevation();
    void OnUpdateElevation(CCmdUI* pCmdUI);
    void OnElevationAngle();
    void OnElevationDirection();
    void OnUpdateElevationDirection(CCmdUI* pCmdUI);

    // The frames hand every command and update to this first; true when one
    // of the shared commands took it.
    BOOL bOnToolbarCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    CKapDoc* pGetKapDoc();
    CRShowMode* pGet3DShowMode();
    // Enabled while the document is a project, not a template.
    bool bForProject();
    // Command 32987 to the view, then the view drawn at once.
    void vRefreshView();
    void vMarkChanged();
    bool bFlagOfCommand(UINT nId);
    void vSetFlag(int n, bool bOn);
    UINT nCurrentCommand();
    // The wall and roof drawing kinds: the master switch, or one of lines,
    // solid and a third way, switching the other two off.
    void vOnSurfaceKind(UINT nId, int nMasterFlag, UINT nShowId, UINT nLinesId, UINT nSolidId,
                        const int (&anOff)[3][2]);

    std::unique_ptr<CRToolBar> m_pToolBar;
};

class CRThreeDFrame : public CKapMDIChildFrame, public CRThreeDToolbarFunctions
{
    DECLARE_DYNCREATE(CRThreeDFrame)
public:
    CRThreeDFrame();
    ~CRThreeDFrame() override;

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The mixin's side.
    CDocument* pGetDocument() override;
    CR3DView* pGet3DView() override;
    const MSG* pGetCurrentMessage() override { return GetCurrentMessage(); }
    LRESULT nSendToFrame(UINT nMessage, WPARAM wParam, LPARAM lParam) override;

    // CKapChildFrame.
    CWnd* pGetView() override;
    void vToggleOption() override;
    CRShowMode* pGetShowMode() override;

    // The previous command is deleted; the new one works in this frame's
    // 3D view.
    void vSetActive3DCommand(CRCommand3D* pCommand);
    CRCommand3D* pGetActive3DCommand() const { return m_pActive3DCommand; }
    // Whether a plan-editing command of the main frame is off while this
    // window is active.
    static bool bIsDisabledIn3D(UINT nID);

    CCreateContext m_createContext;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnZoomFull();
    afx_msg void OnZoomPrevious();
    afx_msg void OnWindow3D();
    afx_msg void OnUpdateWindow3D(CCmdUI* pCmdUI);
    afx_msg void OnSelectAll();
    afx_msg void OnObjectInformation();
    afx_msg void OnUpdateObjectInformation(CCmdUI* pCmdUI);
    afx_msg BOOL OnSelectionMode(UINT nId);
    afx_msg void OnUpdateSelectionMode(CCmdUI* pCmdUI);
    afx_msg BOOL OnDisplayAllLayers(UINT nId);
    afx_msg void OnUpdateDisplayAllLayers(CCmdUI* pCmdUI);
    afx_msg BOOL OnSnapToggle(UINT nId);
    afx_msg void OnUpdateSnapToggle(CCmdUI* pCmdUI);
    afx_msg BOOL OnInfillLevel(UINT nId);
    afx_msg void OnUpdateInfillLevel(CCmdUI* pCmdUI);
    afx_msg void OnMeasureDistance();
    afx_msg void OnUpdateMeasureDistance(CCmdUI* pCmdUI);
    afx_msg void OnSeparateWindow();
    afx_msg void OnStepDone();
    afx_msg void OnEndCommand();
    afx_msg void OnCancel();

protected:
    CRCommand3D* m_pActive3DCommand = nullptr;
    DECLARE_MESSAGE_MAP()
};
