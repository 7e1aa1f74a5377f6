// The base of the program's document frames: the first child frame of a run
// opens maximised, or in the show state the last closed one was left in.
#pragma once

#include "platform/afx/ui/AfxFrame.h"

class CGMaxChildWnd : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CGMaxChildWnd)
public:
    CGMaxChildWnd();
    ~CGMaxChildWnd() override;

    void ActivateFrame(int nCmdShow = -1) override;

    // Where the show state is kept in the application INI; set by the
    // derived frame.
    CString m_strIniSection;
    CString m_strIniKey;

protected:
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    DECLARE_MESSAGE_MAP()
};
