// The design progress dialog follows the frame.
#include "mainframe/MainFrame.h"

#include "views/RProgress.h"

void CMainFrame::OnMove(int x, int y)
{
    CMDIFrameWnd::OnMove(x, y);
    CRProgress::pGetInstance()->vPlace();
}
