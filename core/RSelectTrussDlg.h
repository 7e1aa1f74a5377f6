// The truss picker: when several trusses meet the end of a truss, the user
// chooses the one to link it to.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/ui/AfxDialog.h"

class CObArray;

class CRSelectTrussDlg : public CDialog
{
public:
    enum { IDD = 568, IDC_TRUSSES = 1022, IDS_CAPTION_AND_LABEL = 63154 };

    CRSelectTrussDlg(CObArray* pTrusses, const CGPoint& ptPick, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CObArray* m_pTrusses;
    CGPoint m_ptPick;
    // After OK the index into m_pTrusses of the chosen truss, -1 for none;
    // Cancel leaves it alone.
    int m_nChoice = -1;
};
