// The frame of a window that shows a project inside the main window.
#pragma once

#include "platform/afx/ui/AfxFrame.h"

class CKapMDIChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CKapMDIChildFrame)
public:
    CKapMDIChildFrame() = default;

    // The layer this window works on: new objects drawn here go to it.
    int m_nCurLayer = 0;
};
