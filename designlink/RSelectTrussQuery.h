// The question asked for each member in turn while the members connected to
// the selected trusses are fitted: Yes, No, Yes to All or Cancel, with the
// number of members still to come.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

class CSelectTrussQuery : public CDialog
{
public:
    enum { IDD = 3240, IDC_REMAINING = 1193, IDC_YES_TO_ALL = 1096 };
    enum { ANSWER_NONE = 0, ANSWER_YES = 1, ANSWER_NO = 2, ANSWER_ALL = 3, ANSWER_CANCEL = 4 };

    explicit CSelectTrussQuery(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    virtual void OnYes();
    virtual void OnNo();
    void OnCancel() override;

    int m_nAnswer = ANSWER_NONE;
    // Set by the caller before the dialog is shown.
    int m_nRemaining = 0;

protected:
    afx_msg void OnYesToAll();
    DECLARE_MESSAGE_MAP()
};
