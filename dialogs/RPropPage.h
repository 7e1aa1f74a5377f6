// The base of the program's property pages: check boxes bound to the
// application flags, anchored controls, a validation asked before the sheet
// accepts OK, and no Help button.
#pragma once

#include "dialogs/DlgItemResizer.h"
#include "platform/afx/ui/AfxPropSheet.h"

#include <utility>
#include <vector>

class CRPropPage : public CPropertyPage
{
public:
    CRPropPage(UINT nIDTemplate, UINT nIDCaption = 0);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Asked for every page of the sheet when the user presses OK, also for
    // pages never shown (they have no window, and must answer true).
    virtual bool bValidate();

    // Bindings are made before the page window exists.
    void vAddFlagCheck(int nCheckID, int nFlag);
    void vAddResizeItem(int nID, int nMode);
    void vAddResizable(int nID, int nMode) { vAddResizeItem(nID, nMode); }

    std::vector<std::pair<int, int>> m_arFlagChecks;
    CDlgItemResizer m_resizer;

protected:
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnShowAllControls(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
