// The program's main window: the frame around the document windows. It
// holds the running command of the plan views and the object clipboard.
#pragma once

#include "core/RClipboard.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxFrame.h"

class CRCommand;

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    // The display name of an object type, as the select-by-type menu names it.
    static CString strGetTypeName(int nType);

    // The active command; owned.
    CRCommand* m_pCommand = nullptr;
    // Copies of the objects the copy and cut commands took.
    CRClipboard m_Clipboard;

    // The program-settings record for the settings pages; setting it also
    // stores the values as program settings.
    void vGetProgramSettings(CRLocalCacheSettings& settings) const;
    void vSetProgramSettings(const CRLocalCacheSettings& settings);

    // Whether the plan views show the data tip of the object under the
    // pointer; switching it on refreshes the active plan view's tip.
    void vSetToolTips(bool bOn);
    BYTE m_bToolTips = 1;

private:
    CRLocalCacheSettings m_programSettings;
};

// The main window's active command; none without a main frame.
CRCommand* pGetActiveCommand();
