#include "mainframe/ZolWindow.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

CWnd* vFindZolWindow(int, int, int, int)
{
    HWND hZol = FindWindow("ZolWClass", nullptr);
    return hZol != nullptr ? CWnd::FromHandle(hZol) : nullptr;
}
