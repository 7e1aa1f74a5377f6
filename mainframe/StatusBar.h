// The main frame's status bar: a message pane whose texts can be switched
// off and whose coordinate texts can be copied, and an information pane the
// user shows or hides separately for the plan windows and the 3D window.
#pragma once

#include "platform/afx/ui/AfxBars.h"

class CRStatusBar : public CStatusBar
{
    DECLARE_DYNCREATE(CRStatusBar)
public:
    enum
    {
        ID_COPY_X = 3216,
        ID_COPY_Y = 3217,
        ID_COPY_XY = 3218,
        ID_CLEAR_COPY = 3219,
        IDR_MESSAGE_MENU = 3220,
        IDR_INFO_MENU = 513,
        ID_INFO_SETTINGS = 514,
        IDS_NOT_APPROVED = 63170
    };

    CRStatusBar();
    ~CRStatusBar() override;

    // Section "InfoSettings" of the application INI file.
    void vLoadSettings();
    void vSaveSettings();

    BOOL bInfoVisible() const { return m_bInfoVisible; }
    void vSetInfoVisible(BOOL bShow);
    void vSetInfoVisible3D(BOOL bShow);
    // A plan view or the 3D view became active: its own choice applies again.
    void vApplyInfoVisible();
    void vApplyInfoVisible3D();
    void vEnableTexts(BOOL bOn) { m_bTextsOn = bOn; }
    // Every text that reaches the message pane is shown again.
    void vSetResetFlag() { m_bTextsOn = 1; }
    // The coordinates last copied from the message pane, when there are any.
    BOOL bGetCopiedCoordinates(double& dX, double& dY) const;

    BOOL m_bTextsOn = 1;
    BOOL m_bSkipNextText = 0;
    BOOL m_bInfoVisible = 1;
    BOOL m_bInfoVisible3D = 1;
    int m_nInfoWidth = 33;
    BYTE m_bCopied = 0;
    double m_dCopiedX = 0;
    double m_dCopiedY = 0;

    afx_msg LRESULT OnSetBarText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCopyX();
    afx_msg void OnCopyY();
    afx_msg void OnCopyXY();
    afx_msg void OnClearCopy();
    afx_msg void OnInfoSettings();
    afx_msg void OnUpdateCopyX(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCopyY(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCopyXY(CCmdUI* pCmdUI);
    afx_msg void OnUpdateClearCopy(CCmdUI* pCmdUI);

protected:
    void vApplyInfoPane(BOOL bShow);
    void vCopyCoordinate(UINT nID);
    void vOpenPaneMenu(UINT nMenuId, CPoint point);
    DECLARE_MESSAGE_MAP()
};
