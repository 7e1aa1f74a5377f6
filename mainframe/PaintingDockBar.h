// A dock bar that lets the window class paint its background, so that the
// dock area between and beside the toolbars is never left unpainted.
#pragma once

#include "platform/afx/ui/AfxBars.h"

class CPaintingDockBar : public CDockBar
{
    DECLARE_DYNAMIC(CPaintingDockBar)
public:
    CPaintingDockBar() : CDockBar(FALSE) {}

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

protected:
    DECLARE_MESSAGE_MAP()
};
