// A dialog with a framework toolbar along its top edge: the dialog grows by
// the bar and its controls move down, so templates need no room for it. The
// buttons' tool tips and status-bar prompts come from the string table
// ("prompt\ntip").
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/ui/AfxBars.h"

struct NMHDR;

class CGDlgToolBar : public CGDlgHelp
{
public:
    CGDlgToolBar(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void vSavePlacement() override;

    CToolBar m_wndToolBar;
    UINT m_nToolBarId = 0;  // 0: no toolbar

protected:
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// A tool's string "prompt\ntip" split into its two parts; without a newline
// the whole text is the prompt and the tip is empty.
void vSplitToolString(const CString& strText, CString& strPrompt, CString& strTip);
