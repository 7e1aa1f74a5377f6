// The program's main window: the frame around the document windows. It
// holds the running command of the plan views and the object clipboard.
#pragma once

#include "app/TestFlags.h"
#include "core/GPoint.h"
#include "core/RClipboard.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxFrame.h"
#include "runtime/DebugTrace.h"
#include "runtime/MailRequest.h"

class CRCommand;
class CRZoomToDialog;

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    // Reads the test and trace settings and hands the trace settings and
    // the test flags over as the main frame's.
    CMainFrame();
    ~CMainFrame() override;

    // The display name of an object type, as the select-by-type menu names it.
    static CString strGetTypeName(int nType);

    // The active command; owned.
    CRCommand* m_pCommand = nullptr;
    // Layout auto update (command 32907): while it is off the model update
    // recomputes nothing.
    BYTE m_bLayoutAutoUpdate = 1;
    // Copies of the objects the copy and cut commands took.
    CRClipboard m_Clipboard;
    // Set while objects are drawn again to take their selection highlight
    // away; texts then also wipe their frame.
    int m_bEraseDraw = 0;

    // The program-settings record for the settings pages; setting it also
    // stores the values as program settings.
    void vGetProgramSettings(CRLocalCacheSettings& settings) const;
    void vSetProgramSettings(const CRLocalCacheSettings& settings);
    // Before a save: the older numbered copies "<name>.<n>.bak" move up one
    // number (as many as the "Generations" setting keeps), the newest copy
    // "<name>.bak" becomes number 1 and takes a copy of the file. Nothing
    // for an empty path or a missing file; a failure throws CFileException.
    void vMakeNumberedBackup(const CString& strPath);

    // Whether the plan views show the data tip of the object under the
    // pointer; switching it on refreshes the active plan view's tip.
    void vSetToolTips(bool bOn);
    BYTE m_bToolTips = 1;

    // Section "Test" of the program settings: "Flag" (a "," list of flag
    // numbers, each with an optional ":" and value), "File2", "Unit", "Level".
    void vReadTestSettings();
    CRTestFlags m_TestFlags;
    CRTraceSettings m_traceSettings;
    // The document's mail command leaves its request here.
    CRMailRequest m_mailRequest;

    // "&Delete design result...": the design program's result folders of the
    // open project or of every project below a folder; only folders beside
    // a project file that hold its design files go, and links are never
    // followed.
    afx_msg void vOnDeleteDesignResults();

    // "&Zoom to..." of the object context menu: the stepper is made once, on
    // the first use, and kept until the frame goes.
    afx_msg void OnZoomTo();
    CRZoomToDialog* m_pZoomToDlg = nullptr;

    // "Settings drawing objects...": the drawing-object defaults; every view
    // of the project is updated after OK.
    enum { ID_SETTINGS_DRAWING_OBJECTS = 920, ID_PROPERTIES_GRID = 33131, ID_SETTINGS_ROOF = 32856 };
    afx_msg void OnSettingsDrawingObjects();
    // "Properties grid": the active plan view's drawing options on the snap
    // and grid page.
    afx_msg void OnPropertiesGrid();
    // "Settings &roof...": the roof preference sheet with the frame's program
    // settings, which take the program page's values after OK.
    afx_msg void OnSettingsRoof();
    // Repaints the tool and status bars, e.g. after the display colours changed.
    void vRedrawBars();

    // The object type the selection commands act on (0: every type), chosen
    // in the object-type popup of the frame.
    int m_nTypeFilter = 0;
    bool bPassesTypeFilter(const CObject* pObject) const;
    // "&Colour" of the object menu: the output colours of the selected objects.
    afx_msg void OnObjectColour();

    // Set by the application on every idle pass after the first.
    void vSetIdle(int nIdle) { m_nIdle = nIdle; }
    int m_nIdle = 0;
    // The main window takes the program's window class once that is
    // registered, so that a second start of the program finds it.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // "DIDOZE" of a second start: an open request opens the text it left.
    afx_msg LRESULT OnHandOver(WPARAM wParam, LPARAM lParam);
    // At start-up: the show state of [WindowState] "KAP" (1 normal, anything
    // but 1 maximised) and, for a normal window, the place of
    // [SizeAndPosition] "KAP"; then the window is shown.
    void vRestorePlacement();

    // --- The active command and the commands waiting for it ---
    // Pending commands, owned; the first one runs next.
    CTypedPtrArray<CPtrArray, CRCommand*> m_aCommandQueue;
    // 0 after a command ended, 1 after "Select object", 2 after "Select area".
    short m_nSelectMode = 0;
    // The world point of the last right click that opened a context menu.
    CGPoint m_ptButton;
    // A popup menu has been tracked since the last command; the next left
    // release in a plan view only dismisses the selection.
    BYTE m_bMenuBusy = 0;
    // The object type the running drawing command creates; 0 none.
    short m_nDrawingType = 0;
    // Makes the command active, deleting the previous one (terminate it
    // first where it needs ending); nothing without an active plan view.
    void vSetCommand(CRCommand* pCommand);
    // Starts the command at once while selecting is idle, else queues it.
    void vQueueCommand(CRCommand* pCommand);
    // Empties the queue and makes the command (or none) active without
    // ending or deleting the previous one, which the caller keeps.
    void vReplaceCommand(CRCommand* pCommand);
    void vSwapCommand(CRCommand* pCommand) { vReplaceCommand(pCommand); }
    // Command 32814: the active command ends and the next queued one, or a
    // new selection command, follows.
    void vEndActiveCommand();
    // The command ids of the step machine, and their update handlers.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CRLocalCacheSettings m_programSettings;
};

// The main window's active command; none without a main frame.
CRCommand* pGetActiveCommand();
