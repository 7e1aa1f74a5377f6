// The display colour page of the drawing options in 2D mode: the program's
// display colours listed in their usual order, each changed, reset or all
// reset at once, and two switches that belong to the display.
#pragma once

#include "dialogs/RPropPage.h"
#include "view3d/RRGBListCtrl.h"

#include <vector>

class CRShowColor : public CRPropPage
{
public:
    CRShowColor();

    void vEditColor();
    void vUpdateResetAll();

    BOOL OnInitDialog() override;
    void OnOK() override;

    CRRGBListCtrl m_list;
    // The plan view redraws its toolbars and itself after OK when set.
    int m_bChanged = 0;
    // The colour number of each row.
    std::vector<short> m_anRowIds;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnListRequest(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEdit();
    afx_msg void OnReset();
    afx_msg void OnResetAll();
    afx_msg void OnToolbarColors();
    DECLARE_MESSAGE_MAP()

private:
    int nSelectedRow() const;
    bool bRowIsDefault(int nRow) const;
    void vSetRowColor(int nRow, COLORREF cr);
};
