#include "mainframe/MainFrame.h"

#include "commands/RCommand.h"
#include "runtime/TypeSelect.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_COMMAND(32876, vOnDeleteDesignResults)
END_MESSAGE_MAP()

CMainFrame::~CMainFrame()
{
    vAttachTraceFrame(nullptr, nullptr);
    delete m_pCommand;
}

CString CMainFrame::strGetTypeName(int nType) { return strGetObjectTypeName(nType); }

CRCommand* pGetActiveCommand()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_pCommand : nullptr;
}
