// The program's toolbars: the framework's toolbar, the base of the bars
// that carry controls of their own.
#pragma once

#include "platform/afx/ui/AfxBars.h"

class CRToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CRToolBar)
public:
    CRToolBar() = default;

    // In the new interface the classic toolbars never show: every request
    // to show one hides it again.
    static void vSetNewUI(bool bNewUI) { s_bNewUI = bNewUI; }
    // The bar that carries the XAML band is the new interface's only
    // toolbar: it shows in both interfaces.
    void vShowInNewUI() { m_bShowsInNewUI = true; }

    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnHideAgain(WPARAM wParam, LPARAM lParam);

protected:
    static inline bool s_bNewUI = false;
    bool m_bShowsInNewUI = false;
    DECLARE_MESSAGE_MAP()
};
