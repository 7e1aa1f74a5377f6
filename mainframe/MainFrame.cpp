#include "mainframe/MainFrame.h"

#include "app/SingleInstance.h"
#include "commands/RCommand.h"
#include "core/RZoomToDialog.h"
#include "runtime/TypeSelect.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_COMMAND(32876, vOnDeleteDesignResults)
    ON_COMMAND(33308, OnZoomTo)
    ON_COMMAND(CMainFrame::ID_SETTINGS_DRAWING_OBJECTS, OnSettingsDrawingObjects)
    ON_COMMAND(CMainFrame::ID_PROPERTIES_GRID, OnPropertiesGrid)
    ON_COMMAND(CMainFrame::ID_SETTINGS_ROOF, OnSettingsRoof)
    ON_COMMAND(33191, OnObjectColour)
    ON_REGISTERED_MESSAGE(g_nHandOverMessage, OnHandOver)
END_MESSAGE_MAP()

CMainFrame::~CMainFrame()
{
    vAttachTraceFrame(nullptr, nullptr);
    delete m_pCommand;
    for (INT_PTR i = 0; i < m_aCommandQueue.GetSize(); ++i)
        delete m_aCommandQueue[i];
    if (m_pZoomToDlg != nullptr && m_pZoomToDlg->m_hWnd != nullptr)
        m_pZoomToDlg->DestroyWindow();
    delete m_pZoomToDlg;
}

CString CMainFrame::strGetTypeName(int nType) { return strGetObjectTypeName(nType); }

CRCommand* pGetActiveCommand()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_pCommand : nullptr;
}
