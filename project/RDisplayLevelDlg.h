// Choosing the levels a truss is shown at: rafter, ceiling, collar, or
// following the truss.
#pragma once

#include "dialogs/GDlgHelp.h"

class CRDisplayLevelDlg : public CRDialog
{
public:
    enum { LEVEL_RAFTER = 1, LEVEL_CEILING = 2, LEVEL_COLLAR = 4, LEVEL_FOLLOW = 8 };

    CRDisplayLevelDlg(CWnd* pParentWnd, bool bAllowFollow);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The LEVEL_ bits; -1 on entry means none chosen yet.
    int m_nLevels = -1;
    bool m_bAllowFollow;

protected:
    void vEnableLevels();
    afx_msg void OnFollow();
    DECLARE_MESSAGE_MAP()
};
