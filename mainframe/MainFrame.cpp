#include "mainframe/MainFrame.h"

#include "commands/RCommand.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

CMainFrame::~CMainFrame() { delete m_pCommand; }

CRCommand* pGetActiveCommand()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_pCommand : nullptr;
}
