#include "mainframe/PaintingDockBar.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

IMPLEMENT_DYNAMIC(CPaintingDockBar, CDockBar)

BEGIN_MESSAGE_MAP(CPaintingDockBar, CDockBar)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CPaintingDockBar::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
