// The program's main window: the frame around the document windows. It
// holds the running command of the plan views and the object clipboard.
#pragma once

#include "app/RInputBar.h"
#include "app/TestFlags.h"
#include "core/GPoint.h"
#include "core/RClipboard.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/AfxColl.h"
#include "mainframe/RToolBar.h"
#include "mainframe/StatusBar.h"
#include "platform/bcmenu/BCMenu.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxFrame.h"
#include "printing/PrintingType.h"
#include "printing/RCutBillRun.h"
#include "project/RInfoSettings.h"
#include "project/RLayerToolbar.h"
#include "runtime/DebugTrace.h"
#include "runtime/MailRequest.h"
#include "designlink/RZolMessage.h"

#include <cstdint>
#include <vector>

class CRCalcSheet;
class CRCommand;
class CRZoomToDialog;
class CRXamlIslandHost;
class IKvXamlElement;
class CKapMDIChildFrame;
class CKapView;
class CRLayoutUpdateGuard;
class CControlBar;
class CDockState;
class CGStopWatch;
class CR3DView;
class CRExecProg;
class CRTruss;
class CKapDoc;
class CDC;

// One toolbar of the main frame: what shows and hides it, where its buttons
// and its pictures come from, and the DPI its pictures were last made for.
struct CRToolInfo
{
    CToolBar* pToolBar = nullptr;
    UINT nShowCommand = 0;
    WORD nToolbarId = 0;
    // Bit 0: the toolbar stays visible in batch runs.
    UINT nFlags = 0;
    UINT nBitmapId = 0;
    UINT nBarId = 0;
    // 0 until the pictures were made once.
    UINT nDpi = 0;
    // At 96 DPI.
    int nImageWidth = 16;
    int nImageHeight = 15;
};
using CRToolInfoAr = CArray<CRToolInfo*, CRToolInfo*>;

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
    // Set while a drawn member is being made: copies made meanwhile leave
    // the support update to the drawing.
    BYTE m_bCreating = 0;

    // The program-settings record for the settings pages; setting it also
    // stores the values as program settings.
    void vGetProgramSettings(CRLocalCacheSettings& settings) const;
    void vSetProgramSettings(const CRLocalCacheSettings& settings);
    // Before a save: the older numbered copies "<name>.<n>.bak" move up one
    // number (as many as the "Generations" setting keeps), the newest copy
    // "<name>.bak" becomes number 1 and takes a copy of the file. Nothing
    // for an empty path or a missing file; a failure throws CFileException.
    void vMakeNumberedBackup(const CString& strPath);
    // Before a file is replaced: as above, but the file itself becomes the
    // newest copy, and the generation count is the one read at start.
    void vRotateBackups(const CString& strPath);
    // Rewrites the open documents in the application INI, the active one last.
    void vSaveOpenDocumentList();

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
    CPendingMailJob m_PendingMailJob;

    // "&Delete design result...": the design program's result folders of the
    // open project or of every project below a folder; only folders beside
    // a project file that hold its design files go, and links are never
    // followed.
    afx_msg void vOnDeleteDesignResults();
    // --- Automatic bracing (MainFrameBracing.cpp) ---
    afx_msg void OnAutomaticBracing();
    afx_msg void OnAutomaticDimensioning();
    // Wall panels along both sides of the selected walls (MainFrameWallPanels.cpp).
    afx_msg void OnCreateWallPanels();
    afx_msg void OnUpdateAutomaticBracing(CCmdUI* pCmdUI);
    // Wind bracing of the selected trusses (MainFrameWindBracing.cpp).
    afx_msg void OnWindBracing();
    // Infill sections of the selected trusses (MainFrameInfill.cpp).
    afx_msg void OnDeleteInfillSections();
    afx_msg void OnDeleteInfillMembers();
    afx_msg void OnDeleteInfillSectionsOfTruss();
    // Trussmark and per-truss commands on the selected trusses
    // (MainFrameTrussmarks.cpp).
    afx_msg void OnShiftTrussmark(UINT nID);
    afx_msg void OnUpdateShiftTrussmark(CCmdUI* pCmdUI);
    afx_msg void OnFindMatchingTrusses();
    afx_msg void OnUnlinkMatchingTrusses();
    afx_msg void OnWriteStrongbackTrussFiles();
    afx_msg void OnReverseTrusses();
    afx_msg void OnDisplaceHipRafter();
    afx_msg void OnTrussPairsBySize();
    afx_msg void OnRemoveTrussPairs();
    afx_msg void OnToggleChordSide();
    afx_msg void OnToggleTrussSetting();
    afx_msg void OnPrintTrussSheets();
    afx_msg void OnRemoveManualCuts();
    afx_msg void OnResetLoadTransfer();
    afx_msg void OnLockLoadTransfer();
    afx_msg void OnUpdateTrussmarkCommand(CCmdUI* pCmdUI);
    // Noggins along load lines, between trusses and along walls (MainFrameNoggins.cpp).
    afx_msg void OnNoggins();
    afx_msg void OnNogginsBetweenTrusses();
    afx_msg void OnPerimeterNoggins();
    // Dimension lines for the selected or the visible cassettes (MainFrameCassettes.cpp).
    afx_msg void OnDimensionCassettes();

    // "&Zoom to..." of the object context menu: the stepper is made once, on
    // the first use, and kept until the frame goes.
    afx_msg void OnZoomTo();
    CRZoomToDialog* m_pZoomToWnd = nullptr;

    // The Window menu (MainFrameWindows.cpp): a new window of the active
    // document, cascading and tiling, and plan and 3D side by side; each
    // zooms the views to their whole drawing afterwards.
    enum { ID_ARRANGE_PLAN_3D = 32999 };
    afx_msg void OnNewWindow();
    afx_msg BOOL OnArrangeWindows(UINT nID);
    afx_msg void OnArrangePlan3D();
    afx_msg void OnUpdateArrangePlan3D(CCmdUI* pCmdUI);

    // "Settings drawing objects...": the drawing-object defaults; every view
    // of the project is updated after OK.
    enum { ID_SETTINGS_DRAWING_OBJECTS = 920, ID_PROPERTIES_GRID = 33131, ID_SETTINGS_ROOF = 32856 };
    afx_msg void OnSettingsDrawingObjects();
    // "Properties grid": the active plan view's drawing options on the snap
    // and grid page.
    afx_msg void OnPropertiesGrid();
    // "Paper &space properties": the active plan view's paper space.
    enum { ID_PAPER_SPACE_PROPERTIES = 33388 };
    afx_msg void OnPaperSpaceProperties();
    // "Settings &roof...": the roof preference sheet with the frame's program
    // settings, which take the program page's values after OK.
    afx_msg void OnSettingsRoof();
    // "Properties bracing.", "&Properties decking", "&Properties cassette":
    // the roof preference sheet narrowed to the project defaults of one kind.
    enum : UINT { ID_PROPERTIES_BRACING = 33031, ID_PROPERTIES_DECKING = 33341, ID_PROPERTIES_CASSETTE = 33349 };
    afx_msg BOOL OnPropertiesDefaults(UINT nID);
    // "&Truss" and "&Floor" (33222 to 33225 stand for the project modes -1
    // to 2) and 33229, which switches between floor and roof mode.
    enum : UINT { ID_PROJECT_MODE_FIRST = 33222, ID_PROJECT_MODE_LAST = 33225, ID_SWITCH_FLOOR_MODE = 33229 };
    afx_msg void OnProjectMode(UINT nID);
    afx_msg void OnUpdateProjectMode(CCmdUI* pCmdUI);
    afx_msg void OnSwitchFloorMode();
    // "Wall &type...": the roof settings on their wall-type page; OK also
    // updates the whole model.
    enum : UINT { ID_WALL_TYPE_SETTINGS = 32789 };
    afx_msg void OnWallTypeSettings();
    // "Import trusses...": the chosen truss design files join the active project.
    afx_msg void OnImportTrussFiles();
    // "Settings &truss...": the truss design settings of the project. 33241
    // offers the simplified truss input as well, 33247 opens on the page of
    // key 1.
    enum : UINT { ID_SETTINGS_TRUSS = 32855, ID_SETTINGS_TRUSS_SIMPLIFIED = 33241, ID_SETTINGS_TRUSS_KEYED = 33247 };
    // The truss settings sheet, with the "S&implified ..." button on request.
    void vShowTrussSettings(bool bSimplified);
    afx_msg void OnSettingsTruss();
    afx_msg void OnSettingsTrussSimplified();
    afx_msg void OnSettingsTrussKeyed();
    // "Simplified Truss Input...": the outside input program, started on the
    // active project's design code.
    enum : UINT { ID_SIMPLIFIED_TRUSS_INPUT = 33097 };
    afx_msg void OnSimplifiedTrussInput();

    // The object type the selection commands act on (0: every type), chosen
    // in the object-type popup of the frame.
    int m_nTypeFilter = 0;
    // "&Colour" of the object menu: the output colours of the selected objects.
    afx_msg void OnObjectColour();
    // Move, rotate, scale and the other commands started on the selection:
    // the objects of the chosen type leave the selection for the command.
    afx_msg void OnSelectionCommand(UINT nID);
    // Paste of the object clipboard's copies.
    enum { ID_PASTE_OBJECTS = 32900 };
    afx_msg void OnPasteObjects();
    afx_msg void OnUpdatePasteObjects(CCmdUI* pCmdUI);
    // "Cop&y all" and "Cut a&ll": copy or cut with the type filter reset.
    enum : UINT { ID_COPY_ALL = 32843, ID_CUT_ALL = 32844 };
    afx_msg void OnCopyOrCutAll(UINT nID);
    // 2490 locks and 2491 unlocks the selected viewports.
    afx_msg void OnUpdateLockViewPorts(CCmdUI* pCmdUI);
    // Enabled while something is selected.
    afx_msg void OnUpdateSelectionCommand(CCmdUI* pCmdUI);
    // "&Delete": the selected objects of the chosen type, as one undo step.
    afx_msg void OnDeleteSelection();
    // "Roof", "Ceiling" and the toggle between them: the kind new roof
    // surfaces take.
    afx_msg void OnRoofOrCeiling(UINT nID);
    // "Delete all constr&uction lines", with space lines and construction circles.
    afx_msg void OnDeleteConstructionLines();
    afx_msg void OnDeleteFromList();
    afx_msg void OnEditProperties();
    afx_msg void OnChooseLayer();
    afx_msg void OnChooseDisplayLevel();
    afx_msg void OnEditViewPorts(UINT nID);
    afx_msg void OnDrawingOrder(UINT nID);
    afx_msg void OnSelectAll(UINT nID);
    afx_msg void OnExtendWall();
    afx_msg void OnImageFile();
    afx_msg void OnUpdateCopyOrCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateProjectPerpendicular(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSplitCircle(CCmdUI* pCmdUI);
    // "Print Cassettes...": the cassette preview, or from it the cassette
    // print job (MainFrameCassettes.cpp).
    afx_msg void OnPrintCassettes();
    afx_msg void OnUpdatePrintCassettes(CCmdUI* pCmdUI);
    // A cassette of the selected trusses and braces: the developer command
    // (32792) adds it as it is, the object menu's (33253) names it and opens
    // its dialog.
    afx_msg void OnCassetteFromSelection();
    afx_msg void OnCassetteFromSelectionDialog();
    afx_msg void OnAddToCassette();
    afx_msg void OnExportCassettesDxf();
    afx_msg void OnAssignToCassette();
    afx_msg void OnDissolveDeckingBoundaries();
    afx_msg void OnClearLoadAreaExclusions();
    afx_msg void OnJoinSplitBoundaries();
    // The overhang of the selected roof surfaces, asked in a dialog.
    afx_msg void OnRoofOverhang();
    // The eaves of the selected roof surfaces moved to give a cantilever
    // for a top chord depth.
    afx_msg void OnCalculateOverhang();
    // Every combined roof plane of the selected roof surfaces split into one
    // manual plane per surface.
    afx_msg void OnConvertCombinedSurfaces();

    // The import queue: full paths, taken from the front one at a time.
    CStringArray m_aMacroFiles;
    void vImportNextFile();
    void vRunMacroBatch();
    // Before a batch an outside tool asked for: the new job it wants made.
    void vFinishConvImport();
    // Runs the design script another program put on the system clipboard
    // as a macro, from a temporary file in the program folder.
    void vPasteScriptText(const CString& strText);
    afx_msg LRESULT OnMacroMessage(WPARAM wParam, LPARAM lParam);
    enum : UINT { WM_RUN_IMPORT_MACROS = 0x8008 };
    afx_msg LRESULT OnRunImportMacros(WPARAM wParam, LPARAM lParam);
    // Posted by the placement of imported objects when it is done with them.
    enum : UINT { WM_IMPORT_NEXT_FILE = 0x8031 };
    afx_msg LRESULT OnImportNextFile(WPARAM wParam, LPARAM lParam);
    // Outside drawing converters: the kind of a file by its extension (0
    // project, 1 design file, 2 archive, 3 DXF, 4 DWG, 5 macro, 6 other).
    static BYTE nGetDrawingFileKind(const CString& strPath);
    int vRunDrawingConverter(const CStringArray& aFiles, const CString& strProgram);
    // File > Import > DXF trusses... (33081): drawings of trusses chosen in
    // a file dialog that offers those of the selected trussmarks, handed to
    // the DXF converter as its batch.
    afx_msg void OnImportTrussDrawings();
    // File > Import > Quorrel... (32905) is taken off its menu while the
    // wall-model tool is missing.
    afx_msg void OnUpdateQuorrelImport(CCmdUI* pCmdUI);
    // File > Import > Quorrel... and its toolbar command (2347): the tool
    // exports the wall model it holds and the queue reads it as a design
    // script, with the wall-model import marked as running.
    afx_msg void OnQuorrelImport();
    void vSetLiveDXFImport(BYTE bLive);
    bool bGetLiveDXFImport();
    // A production-system file (".HMM", ".DXX") made into an import file in
    // its project's folder; on success the name ends in "KQI" instead.
    bool bConvertQuilletFile(CKapDoc* pDoc, CString& strFile);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnFindNewTrusses();
    afx_msg void OnReadDesignTables();
    // Digital signatures of the active project.
    afx_msg void OnSignDesigned();
    afx_msg void OnSignSupervised();
    afx_msg void OnSignNotSupervised();
    afx_msg void OnUpdateSignDesigned(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSignSupervised(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSignNotSupervised(CCmdUI* pCmdUI);

    // Set by the application on every idle pass after the first; commands
    // that start a long operation clear it, and with it the information pane.
    void vSetIdle(int nIdle);
    int m_bIdle = 1;
    // The information about the object under the pointer (none clears it):
    // into the status bar's information pane and, with tips on, beside the
    // pointer in the active plan view.
    void vShowObjectInfo(CObject* pObject, int nType);
    // "&Settings..." of the information pane: which items the information
    // holds and how large it is shown.
    void vEditInfoSettings();
    CRInfoSettings m_InfoSettings;
    // 0 to 100, how much room the information takes: the information pane's
    // share of the status bar.
    int m_nInfoSize = 66;
    // The main window takes the program's window class once that is
    // registered, so that a second start of the program finds it.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // "DIDOZE" of a second start: an open request opens the text it left.
    afx_msg LRESULT OnZolCmd(WPARAM wParam, LPARAM lParam);
    // The print wizard (3050) and the run of the rows it leaves.
    afx_msg void OnPrintWizard();
    // The quotation sheet (32887) of the active project.
    afx_msg void OnQuote();
    afx_msg void OnExportChangedTrusses();
    afx_msg void OnUpdateExportChangedTrusses(CCmdUI* pCmdUI);
    CRPrintingTypeAr m_aPrintingTypes;
    // The 3D output of a wizard row: the active or standard view, or the
    // bookmarks the project lists, in the document's 3D window (opened when
    // it is not); nothing when no 3D window can be had.
    void vPrint3DFromWizard(bool bContinue, bool bPdf, bool bPaper, int nCopies, int nPaperSize, int nOrientation);
    void vPrint3DView(bool bPdf, bool bPaper, int nCopies, int nPaperSize, int nOrientation);
    // The report prints of the Lists menu. With bPreset the print wizard
    // hands in the step's values (printer, PDF, copies, show PDF, paper,
    // orientation); a preset run that prints nothing posts the wizard's
    // continue notice.
    void vPrintPickLists(bool bPreset, int nValue1, int nValue2, int nValue3, int nValue4, int nValue5, int nValue6);
    void vPrintCuttingBill(bool bPreset, int nValue1, int nValue2, int nValue3, int nValue4, int nValue5,
                           bool bSecondMode);
    void vPrintProductionDrawings(bool bValleys, bool bPreset, int nValue1, int nValue2, int nValue3, int nValue4,
                                  int nValue5);
    // The production order's items from the dialog's list, each truss's
    // design files written on the way; false when the user cancels the
    // hidden-layer question, which ends the command.
    bool bBuildProductionItems(CKapDoc* pDoc, const CStringArray& aOrder, bool bValleys, bool bInSet,
                               CStringArray& aItems);
    // The truss print sheet. The five values are PDF, printer, copies, show
    // PDF and "For Viewer"; a preset run (a print-wizard step) and the second
    // mode (the mail's prints) use them and keep none of them, without them
    // the sheet opens with the user's own settings.
    void vPrintTrusses(bool bPreset, int nValue1, int nValue2, int nValue3, int nValue4, int nValue5,
                       bool bSecondMode);
    afx_msg void OnPrintTrusses();
    // Command 1000, posted by the mail command's "Print trusses...": the
    // truss print sheet, after which the mail is no longer pending.
    afx_msg void vPrintTrussesForMail();
    afx_msg void OnUpdatePrintTrusses(CCmdUI* pCmdUI);
    afx_msg void OnPrintProductionDrawings();
    afx_msg void OnPrintProductionValleys();
    afx_msg void OnUpdatePrintProductionDrawings(CCmdUI* pCmdUI);
    afx_msg void OnPrintPickLists();
    afx_msg void OnPrintCuttingBill();
    afx_msg void OnUpdatePrintCuttingBill(CCmdUI* pCmdUI);
    // The running truss design program to send orders to; none is ever
    // reported here, so orders end at this check.
    CWnd* pGetZolProgram(bool bFirstOrder);
    CRCutBillRun m_cutBillRun;
    // Posts the print wizard's continue notice (code 123) to this window.
    void vPostPrintingNext();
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
    CGPoint ptContext;
    // A popup menu has been tracked since the last command; the next left
    // release in a plan view only dismisses the selection.
    BYTE m_bMenuBusy = 0;
    // While an object menu is open: the command id of each of its items (0
    // for separators and submenus), so that its select-by-type entries find
    // the command they belong to.
    CUIntArray m_aMenuCommands;
    // The type of a one-kind selection the object menu was built for.
    int nSelType = 0;
    // The owner-drawn menus of the plan window, of the frame without a
    // project and of the 3D window; the context menu being tracked.
    BCMenu m_menuDoc2D;
    BCMenu m_menuDefault;
    BCMenu m_menu3D;
    CMenu* m_pTrackedMenu = nullptr;
    // Each returns the handle of its menu, which the caller then owns.
    HMENU hBuildDocMenu();
    HMENU hBuildDefaultMenu();
    HMENU hBuild3DMenu();
    // The object popup of the menu bar: its first ten items, then the
    // entries the selection allows.
    void vFillSelectionPopup(CMenu* pPopup);
    // An entry of the object-type popup is enabled when the popup's command
    // is available for that type and the selection holds one of that type.
    void vUpdateTypeItem(CCmdUI* pCmdUI, int nType);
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
    // Command 32814: the active command ends and the next queued one, or a
    // new selection command, follows.
    void vEndActiveCommand();
    // A plan view that becomes active while the plain command of a fresh
    // frame (or of a closed project) is active starts selecting, the idle
    // state every command end leads to. A command running in another plan
    // ends when this one comes in front of it (bFromAnother: a view was
    // deactivated for it), and its plan gets a plain step.
    void vTakePlanToFront(CKapView* pView, bool bFromAnother);
    // The command ids of the step machine, and their update handlers.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Tab and the arrow keys typed in the XAML band's own windows move the
    // keyboard into its islands; the rest goes the frame's way.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Bars, placement and the frame's own window messages ---
    enum : UINT
    {
        IDR_MAINFRAME = 3072,
        IDR_STANDARD_TOOLBAR = 3073,
        IDR_LAYER_TOOLBAR = 376,
        IDR_PREVIEW_TOOLBAR = 330,
        IDR_XAML_HOST_TOOLBAR = 2365,
        IDB_MAIN_TOOLBAR = 309,
        IDB_STANDARD_TOOLBAR = 2503,
        IDB_LAYER_TOOLBAR = 2513,
        IDB_PREVIEW_TOOLBAR = 2532,
        IDB_COMMAND_TOOLBAR = 2521,
        IDR_PREVIEW_ACCEL = 459,
        IDR_PREVIEW_MENU = 291,
        ID_VIEW_STANDARD = 32930,
        ID_VIEW_LAYERBAR = 32984,
        ID_BAR_STANDARD = 1,
        ID_BAR_PREVIEW = 5,
        ID_BAR_LAYER = 6,
        ID_BAR_XAML_HOST = 22,
        ID_TIMER_MINUTE = 1,
        ID_TIMER_ZOOM_REDRAW = 2,
        WM_FRAME_QUERY_8003 = 0x8003,
    };
    enum { NUM_TOOLBARS = 19, TOOLBAR_MAIN = 0, TOOLBAR_STANDARD = 1, TOOLBAR_XAML_HOST = 18 };

    CRStatusBar m_wndStatusBar;
    CRLayerToolbar m_wndLayerBar;
    // The running command's prompt and the line typed coordinates and
    // values go into.
    CRToolEntry m_wndToolEntry;
    // [0] the main toolbar, [1] "Standard", [18] the host of the XAML
    // toolbars; the others never get a window.
    CRToolBar m_wndToolBars[NUM_TOOLBARS];
    // Owned; null when it could not be made.
    CRToolBar* m_pPreviewToolBar = nullptr;
    // The new interface has no menu bar and keeps the classic toolbars hidden.
    BYTE m_bNewUI = 0;
    // The DPI of the main window at the last size change.
    int m_nDpi = 96;
    // Set while a print preview shows; closing then leaves the command alone.
    BOOL m_bPreviewMode = FALSE;
    // Delay before the full redraw after the last mouse-wheel zoom step.
    int m_nFastZoomRate = 150;
    BYTE m_bUseLocalCache = 0;
    CString m_strLocalCacheFolder;
    int m_nQtyInTrussList = 0;
    // Island ids of the document tabs and of the XAML toolbar, -1 for none.
    int m_nIsland1 = -1;
    int m_nIsland2 = -1;
    // The full and the minimal XAML toolbar of the new interface (one
    // reference each), and the tab strip's three handlers: add tab,
    // selection changed, tab close requested.
    IKvXamlElement* m_XamlToolbar = nullptr;
    IKvXamlElement* m_XamlToolbarMin = nullptr;
    int64_t m_aTabTokens[3] = {};

    // --- The XAML band and the document tabs (MainFrameXamlBars.cpp) ---
    // Made once, right after the frame was loaded.
    void vCreateXamlBars();
    // Revokes the tab strip's handlers and lets the toolbars go.
    void vReleaseXamlBars();
    // The program's one island host, owned by the XAML host toolbar.
    CRXamlIslandHost* pGetIslandHost();
    // The tab strip, or null.
    IKvXamlElement* pGetTabView();
    void vSizeXamlHostBar();
    // Lays the islands out again over the host toolbar as the layout placed it.
    void vFitIslandsToHostBar();
    // A new document window's tab, selected; null without a tab strip.
    IKvXamlElement* pAddDocumentTab();
    void vRemoveDocumentTab(IKvXamlElement* pTab);
    void vSelectDocumentTab(IKvXamlElement* pTab);
    void vHideZoomToWindow();
    CKapMDIChildFrame* pFindFrameOfTab(IKvXamlElement* pTab);
    void vOnTabCloseRequested(IKvXamlElement* pTab);
    // Every open document of every template, in template order.
    static void vListKapDocuments(CPtrArray& aDocs);

    // Settings of section "Security" held by the frame. Undo lives in the
    // active document's undo manager; without a document the frame keeps
    // what the settings page gave it.
    int m_nUseUndo = 1;
    short m_nUndoSteps = 10;
    int m_nUseAutoSave = 1;
    int m_nCreateBackup = 1;
    short m_nAutoSaveTime = 3;
    int m_nGenerations = 0;
    BYTE m_bDontConfirmOnDontSaveCache = 0;
    BYTE m_bDontConfirmSaveUpload = 0;
    // Cleared by a read-only sign-in for the rest of the run. (The tool
    // table keeps the save commands disabled in any case.)
    BYTE m_bSaveAllowed = 1;

    // Every toolbar of the frame (and of the 3D windows while they live);
    // the records are owned here, the other two lists only point into it.
    static CRToolInfoAr m_aDockTools;
    static CRToolInfoAr m_aPreviewTools;
    static CRToolInfoAr m_aAllTools;
    // Ids of the registered messages "DIDOZE" and "KAPMACRO".
    static UINT nDidOzeMessage;
    static UINT nKapMacroMessage;
    // A command with its text to the truss design program's window; nothing
    // without a window.
    void vSendZolCommand(CWnd* pZol, int nCode, CString strPayload, bool bToFront);
    // Tells the design program that a folder batch starts (1) or ended (0).
    void vSendBatchState(int nState);
    // Set by each design request: whether it designs every design file of
    // the project; the set of changed trusses starts empty with it.
    void vSetDesignCoversProject(CKapDoc* pDoc, bool bCovers);
    BYTE m_bDesignCoversProject = 0;
    // The running automation job of the truss design program (owned); none
    // while no run is active.
    class CRZolAutoNew* m_pAutoNew = nullptr;
    // Takes the job over: ends an earlier run, collects and checks the job's
    // trusses and takes its first step; a job that does not start is deleted.
    void vStartZolRun(class CRZolAutoNew* pJob);
    void vEndZolRun(bool bDone, CKapDoc* pDoc, const CString& strDesignName, bool bRestore);
    // Hands the list's trusses to the design program to fit (designlink/AutoJobFrame.cpp).
    void vRunAutoFit(class CRAutoFitList& list, const CObArray& aTrusses, bool bConfirmed);
    // Fits the refit trusses, then designs the design trusses as a run.
    void vStartAutoFitDesign(CKapDoc* pDoc, const class CRTrussAr& aRefit, const class CRTrussAr& aDesign);
    // What the design program reported, owned by the frame.
    CRZolMessageAr m_aZolMessages;
    afx_msg void OnZolNew();
    // The selected trusses that have a design file designed in design order.
    afx_msg void OnZolDesign();
    // The truss's design files written and the truss handed to the design
    // program; true only when it was sent.
    bool bZolNewTruss(CRTruss* pTruss, CKapDoc* pDoc);
    afx_msg void OnZolAutoNew();
    afx_msg void OnZolAutoNewDesign();
    afx_msg void OnZolAutoNewDone();
    // Open: the truss, or the master truss of its link set, handed to the
    // design program for editing.
    afx_msg void OnZolOpen();
    // The truss's design files written and its open design name handed
    // over (code 4, or 66 for viewing), then its time case; true when a
    // window was given.
    bool bZolOpenTruss(CRTruss* pTruss, CKapDoc* pDoc, bool bEdit);
    // The changed-truss lists of the document emptied.
    void vResetDesignLists(CKapDoc* pDoc);
    // Passed on to a running AutoNew+Design job.
    void vSetAutoDesignState(int nValue);
    // The running job forgets the truss.
    void vNotifyRunTruss(CRTruss* pTruss);
    // The number the design program knows the time case by: with the 2021
    // hoist design, how many earlier time cases hold the design name's
    // trusses (0 when the time case itself holds none); otherwise the index.
    int nGetZolTimeCaseNumber(int nIndex, const CString& strDesignName);
    // Steps (kind +1 or -1) or jumps (kind 0 to 3) the current time case and
    // tells a running design program which one shows.
    void vStepTimeCase(int nKind, bool bJump);
    afx_msg void OnTimeCase(UINT nID);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The design progress keeps to the window's bottom edge.
    afx_msg void OnMove(int x, int y);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg UINT OnPowerBroadcast(UINT nPowerEvent, LPARAM nEventData);
    afx_msg LRESULT OnFrameQuery8003(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSetPreviewMode(BOOL bPreview, struct CPrintPreviewState* pState) override;
    // While a print preview shows, its bar takes the main toolbar's place.
    void vShowPreviewBars();
    void vHidePreviewBars();
    void vOnDocumentActivation(bool bActivate);
    void vShowDockTools();
    BOOL DestroyWindow() override;
    void GetMessageString(UINT nID, CString& rMessage) const override;

    // Pictures and button sizes of every toolbar whose window's DPI changed.
    void vRefreshToolbarImages();
    // A toolbar of another window (the 3D window's) joins the list, and leaves it.
    void vRegisterToolbar(CToolBar* pToolBar, UINT nShowCommand, UINT nToolbarId, UINT nBitmapId);
    void vUnregisterToolbar(CToolBar* pToolBar);
    // Docking on the sides dwDockStyle names, with dock bars that paint
    // their own background.
    void vEnableDockingPainted(DWORD dwDockStyle);
    // pBar goes into the row of pLeftBar, to its right when the row has room.
    void vDockControlBarRightOf(CControlBar* pBar, CControlBar* pLeftBar);
    // The docking toolbars: every side allowed, "Standard" with the layer
    // toolbar to its right.
    void vDockToolbars();
    void vLoadDockState(LPCSTR lpszProfileName);
    void vSetDockState(const CDockState& state);
    // Pane 1 of the status bar.
    void vSetPromptText(const CString& strText);
    // After a change of the drawing colours.
    void vRepaintToolbars();
    // Section "SizeAndPosition" and "WindowState", key "KAP".
    void vSavePlacement();

    // Developer commands: the test flags and trace output (32796), and the
    // stop-watch timings of redraws (32798) and model updates (32868).
    enum : UINT { ID_TEST_FLAGS = 32796, ID_TIME_REDRAW = 32798, ID_TIME_MODEL_UPDATE = 32868 };
    afx_msg void OnTestFlags();
    afx_msg void OnTimeRedraw();
    afx_msg void OnTimeModelUpdate();
    // Self-tests and debug output: the assertion test (33243), the crash
    // test (32933), the debug print of the selected objects (32877) and the
    // roof quantities of the quotation drawn as counted (33274).
    enum : UINT { ID_TEST_ASSERTS = 33243, ID_CRASH_TEST = 32933, ID_TEST_PRINT = 32877, ID_DEBUG_QUOTE = 33274 };
    afx_msg void OnTestAsserts();
    afx_msg void OnCrashTest();
    afx_msg void OnTestPrint();
    afx_msg void OnDebugQuote();
    // The report of a timing goes to pane 0 of the status bar.
    void vShowTiming(const CGStopWatch& watch);

    // Regression runs, sent to the window by test tools and build machines:
    // a test script (33060), the design-order test (33066), one check on the
    // active project (33082 to 33094) and the folder batch's next project
    // (33232).
    enum : UINT
    {
        ID_RUN_TEST_SCRIPT = 33060,
        ID_RUN_DESIGN_TEST = 33066,
        ID_RUN_CHECK_FIRST = 33082,
        ID_RUN_CHECK_LAST = 33094,
        ID_BATCH_NEXT_PROJECT = 33232
    };
    afx_msg void OnRunTestScript();
    afx_msg void OnRunDesignTest();
    afx_msg void OnRunCheck(UINT nId);
    afx_msg void OnBatchNextProject();
    // Tells the truss design program that a batch starts (1) or ends (0).
    void vNotifyDesignProgramBatch(int nFlag);

    // Command 3105: the PDF sheet of the first selected truss, opened by the
    // desktop; the selection is emptied either way.
    enum : UINT { ID_OPEN_TRUSS_PDF = 3105, nTrussType = 4 };
    afx_msg void OnOpenTrussPdf();
    // Command 33242, which no menu carries: places 3D drawing objects one at
    // a time, as "Draw 3D drawing object" does.
    enum : UINT { ID_DRAW_ONE_3D_OBJECT = 33242 };
    afx_msg void OnDraw3DObject();

    // Groups of drawing objects and the groups of imported drawings, each on
    // the selected objects of the type filter (MainFrameGroups.cpp).
    enum : UINT {
        ID_GROUP = 3062, ID_UNGROUP = 3063, ID_GROUP_ALL_DRAWING = 33275, ID_UNGROUP_ALL = 33276,
        ID_IMPORTED_GROUPS_ON = 2337, ID_IMPORTED_GROUPS_OFF = 2338, ID_MOVE_TO_BACKGROUND_LAYERS = 33259
    };
    afx_msg void OnGroup();
    afx_msg void OnGroupAllDrawingObjects();
    afx_msg void OnUngroup();
    afx_msg void OnUngroupAll();
    afx_msg void OnImportedGroupsOn();
    afx_msg void OnImportedGroupsOff();
    afx_msg void OnMoveToBackgroundLayers();

    // --- The drawing and editing tools of the menus and toolbars ---
    // The command the object-type popup posts again once a type is chosen.
    UINT m_nTypeCommand = 0;
    // An entry of the object-type popup: the type filter becomes its type
    // ("&All": every type) and the popup's command is posted again.
    afx_msg void OnChooseObjectType(UINT nID);
    // The toolbar shown and hidden by the command; its item is checked while
    // the toolbar shows.
    afx_msg void OnToggleToolbar(UINT nID);
    afx_msg void OnUpdateToggleToolbar(CCmdUI* pCmdUI);
    afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnUpdateChooseObjectType(CCmdUI* pCmdUI);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Starts the tool's command; FALSE for an id that is no tool.
    afx_msg BOOL bOnToolCommand(UINT nID);
    // Enable and check state of the tools and of the commands that share
    // their rules.
    afx_msg void OnUpdateToolCommand(CCmdUI* pCmdUI);
    // The shared enable and check rule nRule (1 to 19) for the item.
    void vUpdateByToolRule(CCmdUI* pCmdUI, int nRule);

    // --- The external programs of the File menu (MainFramePrograms.cpp) ---
    // Read from the application INI when the frame is made.
    static std::vector<CRExecProg> m_aExecProgs;
    enum : UINT { ID_PROGRAM_FIRST = 33175, ID_PROGRAM_LAST = 33181, ID_PROGRAM_SETTINGS = 33182 };
    // The entries of the programs submenu, then their icons.
    void vBuildProgramMenu();
    // One icon per program in the bitmap of the programs toolbar [16].
    void vBuildProgramToolbarImages();
    // The menu the frame shows changed: its program entries are brought up to date.
    void OnUpdateFrameMenu(HMENU hMenuAlt = nullptr) override;
    afx_msg void OnProgramSettings();
    afx_msg void OnStartProgram(UINT nID);
    afx_msg void OnUpdateStartProgram(CCmdUI* pCmdUI);
    // A toolbar button of a program is explained by the program's name; a
    // button the running command gives a text of its own by that text's
    // tip; every other button by its command's own tip.
    afx_msg BOOL OnProgramToolTip(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    // The string id the running command shows for a command id (the id
    // itself without a command).
    UINT nMapCommandMessage(UINT nID) const;

    // --- The design files of trusses (MainFrameDesignFiles.cpp) ---
    enum : UINT { ID_DELETE_DESIGN_FILES = 32863, ID_COPY_DESIGN_FILES = 32865, ID_PASTE_DESIGN_FILES = 33171 };
    afx_msg void OnDeleteDesignFiles();
    afx_msg void OnCopyDesignFiles();
    afx_msg void OnPasteDesignFiles();
    afx_msg void OnUpdatePasteDesignFiles(CCmdUI* pCmdUI);
    // The selected trusses' design files go and the trusses, and those linked
    // to them, are not designed any more; unless silent the user confirms.
    void vDeleteDesignFiles(bool bSilent);
    // The truss becomes the source that paste copies from.
    void vCopyDesignFiles(CRTruss* pTruss, CKapDoc* pDoc);
    // The design-file clipboard: the source's design file (empty: nothing
    // copied), its design files and its temporary data files.
    CString m_strZqpSource;
    CStringArray m_aZqpSourceFiles;
    CStringArray m_aZqpSourceDataFiles;

    // --- The 3D window (MainFrame3D.cpp) ---
    // Command 32952: the 3D window of the active document.
    afx_msg void OnWindow3D();
    // Opens the 3D window of the active window's document, or brings its
    // existing one to the front; none (after the failure message) without
    // an active document.
    CR3DView* pOpen3DWindow(bool bActivate);

    // For the view's key release and the input steps.
    bool bIsMenuBusy() const { return m_bMenuBusy != 0; }
    void vClearMenuBusy() { m_bMenuBusy = 0; }
    // Whether the running drawing command creates objects of type nType.
    bool bIsDrawingType(short nType) const { return nType != 0 && nType == m_nDrawingType; }

    // The production set chosen last in a print dialog; printed forms show it
    // after the job number.
    short m_nProductionSet = 1;
    // The chamfer question during a cutting-list printout.
    BYTE m_bAskChamferOnPrint = 0;
    BYTE m_bPrintoutCancelled = 0;
    bool bAskChamferOnPrint() const { return m_bAskChamferOnPrint != 0; }
    void vCancelPrintout() { m_bPrintoutCancelled = 1; }
    // Held from a design command until the run of the design program ends; owned.
    CRLayoutUpdateGuard* m_pLayoutUpdateGuard = nullptr;

    // The hand-over of designed trusses to the production system (33320)
    // and the steps the quotation's export page shares with it.
    static bool bAskBeforeExport();
    static bool bConfirmExport();
    static void vGetExportOptions(CKapDoc* pDoc, struct CRExportOptions& options);
    // Trusses with a quantity and a design file on disc, the selected ones
    // or all; with bSkipHidden those on layers the active window hides go.
    static void vCollectExportTrusses(CKapDoc* pDoc, bool bSelected, bool bSkipHidden, CObArray& aTrusses);
    void vExportTrusses(const struct CRExportTrussesArgs& args);
    // The message id in the production system's message area, -1 when
    // nothing was placed.
    static int nSendVantorMessage(int nCode, const CString& strText);
    // Each program started, then with bWait all of them awaited together.
    static void vRunPrograms(const CString& strPrograms, bool bWait, int* pnWaitResult, const CString& strParameters);
    static void vCheckPlating(CKapDoc* pDoc);
    // The quotation's hand-over: the roof lines of the sheet's roof page
    // when it was set up (else the project's), the quotation export file and
    // the loose pieces; the design program's part needs it running, which
    // it never is here, so the message id stays as given.
    void vSendQuote(CKapDoc* pDoc, CObArray& aTrusses, bool bCurrentLayers, bool bLooseTimber,
                    const CString& strWorksheet, bool bUpload, int& nMessageId, CRCalcSheet* pSheet);
    // Every truss of the combined array, or the selected ones; with the flag
    // only those on layers the active window shows.
    void vCollectQuoteTrusses(CKapDoc* pDoc, bool bSelectedOnly, bool bCurrentLayers, CObArray& aTrusses);
    void vUploadQuoteJob(int nMessageId, CKapDoc* pDoc, bool bClose, CWnd* pSheetWnd);
    static void vFinishUpload(int nWaitResult, CKapDoc* pDoc, bool bHide, CWnd* pHideWnd);
    afx_msg void OnExportToProduction();
    afx_msg void OnUpdateExportToProduction(CCmdUI* pCmdUI);

    // Fitting in the truss design program: the selected trusses (32886),
    // the members linked to them one question at a time (33368), and after
    // a properties edit the trusses on girders whose thickness or ply changed.
    afx_msg void OnAutoFitMacro();
    afx_msg void OnAutoFitConnected();
    afx_msg void OnUpdateAutoFitConnected(CCmdUI* pCmdUI);
    void vCheckPlyChange(CKapDoc* pDoc);
    // One auto-fit list filled from the trusses, confirmed and handed over.
    void vAutoFitTrusses(CKapDoc* pDoc, const CObArray& aTrusses);

    // Moving the open project into a new folder (33190, and the code
    // change): the new-project dialog in its new-folder mode, then the move;
    // a project of the local cache opens its own source first and, from an
    // archive, is packed into a new archive in the chosen folder.
    bool bShowSaveInNewFolder(class CRNewDlg& dlg, BYTE nMode);
    bool bSaveInNewFolder(class CRNewDlg& dlg);
    // After a design-code change: the design files of the command's trusses.
    void vRewriteDesignFilesAfterCodeChange(BYTE bLockTimbers, double dDPLoad);
    // Whether opening the archive would give a project that is open already.
    static bool bIsArchiveProjectOpen(const CString& strArchive);
    afx_msg void OnSaveInNewFolder();
    // "Change code...": the project copied into a new folder and converted
    // to the design code and loads of the change-code dialog.
    afx_msg void OnChangeCode();
    afx_msg void OnUpdateChangeCode(CCmdUI* pCmdUI);
    // Set while a project of the local cache was closed and its source
    // opened in its place.
    BYTE m_bDocumentReopened = 0;
    // The local-cache manager on demand (3199).
    afx_msg void OnCacheManager();
    // "Publish 3D Layout" (33382) is offered only while this is set, which
    // nothing does.
    afx_msg void OnUpdatePublish3DLayout(CCmdUI* pCmdUI);
    BYTE m_bPublish3DLayout = 0;
    // Ten roof-surface display toggles of the active window, timed (33255).
    afx_msg void OnTimeToggle();
    // After a new project was set up (0x8009, 32777; 1 from the document, 0
    // from the application's project made from a template): import
    // settings, archiving, the local cache and the roof wizard.
    enum : UINT { WM_NEW_PROJECT_SET_UP = 0x8009 };
    afx_msg LRESULT OnNewFromTemplateDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOpenArchiveFile();
    afx_msg void OnSearchProject();
    // The selected trusses' design files written; one of them is opened.
    afx_msg void OnWriteDesignFilesOfSelection();
    // Files of the configured import formats, to the converter or as macros.
    afx_msg void OnGeneralImport();

    // Lists of design files handed to the design program in one command:
    // the design state marks (943, 944, 984 and the callers' 945 and 988),
    // print jobs, deflection limits, the overhang macro and the truss
    // drawings' import; the names are the design names of one truss per mark.
    void vSendDesignState(UINT nID);
    afx_msg void OnDesignState(UINT nID);
    afx_msg void OnUpdateDesignState(CCmdUI* pCmdUI);
    afx_msg void OnPrintJobs();
    afx_msg void OnResetDeflectionLimits();
    afx_msg void OnOverhangMacro();
    // State and refresh commands of the settings menus: the quantities in the
    // truss list (33096), the layout grid shown (33132), the design-data
    // refresh for the quotation (33161), the 3D information (32968) and the
    // previous version (917), the stop of a design run (32906), closing
    // the INI files held open (33217) and layout auto update (32907).
    enum : UINT
    {
        ID_LAYOUT_AUTO_UPDATE = 32907,
        ID_QTY_IN_TRUSS_LIST = 33096,
        ID_SHOW_GRID = 33132,
        ID_UPDATE_QUOTE_INFO = 33161,
        ID_UPDATE_3D_INFO = 32968,
        ID_UPDATE_PREVIOUS_VERSION = 917,
        ID_STOP_DESIGN_RUN = 32906,
        ID_CLOSE_CACHED_PROFILES = 33217
    };
    afx_msg void OnQtyInTrussList();
    afx_msg void OnUpdateQtyInTrussList(CCmdUI* pCmdUI);
    afx_msg void OnShowGrid();
    afx_msg void OnUpdateShowGrid(CCmdUI* pCmdUI);
    afx_msg void OnRefreshDesignData(UINT nID);
    afx_msg void OnStopDesignRun();
    afx_msg void OnCloseCachedProfiles();
    afx_msg void OnToggleLayoutAutoUpdate();
    afx_msg void OnUpdateToggleLayoutAutoUpdate(CCmdUI* pCmdUI);
    // "&Reset" of the toolbar menu (33128) and the maker's web site (32931,
    // 3060, 3061).
    enum : UINT { ID_RESET_TOOLBARS = 33128, ID_WEB_SITE = 32931, ID_ONLINE_SUPPORT = 3060, ID_ONLINE_FORUM = 3061 };
    afx_msg void OnResetToolbars();
    afx_msg void OnWebSite(UINT nID);
    // An entry of the installation's web-site lists.
    afx_msg void OnWebSiteEntry(UINT nID);
    // Command 33192: every design file of the selected trusses' marks, for
    // the design program to lock their timbers and fasteners.
    afx_msg void OnLockTimbers();
    afx_msg void OnImportDxfTrusses();
    afx_msg void OnImportAllDxfTrusses();
    // The selected designed trusses' marks, sorted, with bWrite as the
    // design names their files were written under; bCancelled when the
    // user cancelled the hidden-layer question (nothing sorted or written).
    void vCollectDesignedMarks(CStringArray& aNames, bool bWrite, bool& bCancelled);

protected:
    // The settings copy and the INI values the frame reads when it is made.
    void vReadFrameSettings();
    // Toolbars, status bar and docking; false when one of them fails.
    bool bCreateBars();
    // Whether this frame made the toolbar records of the static lists.
    BOOL m_bOwnsToolInfos = FALSE;
    DECLARE_MESSAGE_MAP()
};

// The pen that outlines the toolbar window hWnd while "ToolbarColors" is on;
// null for a toolbar without outline. The caller deletes it.
HPEN hCreateToolbarOutlinePen(HWND hWnd);
// The roof settings from the wall-type commands, started on the wall-type
// page with the frame's program settings.
void vEditSettingsSheet(CMainFrame* pFrame);
// The project-mode command 33222 to 33225 as the value of the mode setting.
short nGetModeCommandValue(UINT nCommand);

// The external programs' menu texts: the index of a command id (-1 for
// 33175), the shortcut text of the n-th program and its display name.
int nGetProgramIndex(UINT nID);
CString strGetProgramShortcut(int n);
CString strGetProgramName(UINT nID);
// The icon, shrunk to 16 x 16 on the button face, at (x, 0) of the target;
// the icon is destroyed.
void vDrawIcon16(CDC* pDC, HICON hIcon, int x);

// The main window's active command; none without a main frame.
CRCommand* pGetActiveCommand();

class CKapDoc;
// The truss design program's window for a design command on the project.
CWnd* pGetZolWnd(CKapDoc* pDoc, int nFlag1, int nFlag2, int nFlag3);
// The design program's window for a command that may start it.
CWnd* pGetZolWndForStart(CKapDoc* pDoc, int nFlag);
// The trace text of a command code of the design-program link: the format
// with the code's name (its number when it has none, nothing for 0) in
// place of "%s".
CString strGetZolCommandName(LPCTSTR pszFormat, UINT nCode);
// The name the design program designs a design file under: with the hoist
// design of 2021, a name that a time case loads is its first variant.
CString strGetTimeCaseDesignName(const CString& strZqpName, CKapDoc* pDoc);
inline CString strGetZolDesignName(const CString& strZqpName, CKapDoc* pDoc)
{
    return strGetTimeCaseDesignName(strZqpName, pDoc);
}
// Every name of the list replaced by its time-case design name.
void vAddTimeCaseSuffixes(CStringArray& aNames, CKapDoc* pDoc);
// Each "?" part of an item that is a trussmark of the trusses becomes that
// truss's design-file name.
void vNamesToDesignNames(CStringArray& aItems, const CObArray& aTrusses);
// Whether the design program shows a dialog of its own, so that it cannot
// take a command now.
bool bZolShowsPopup(CWnd* pZol);

class CObArray;
class CRTrussAr;
// The name Open hands over: the first design name, or with time-case
// variants the second; false for a trussmark that cannot name a file.
bool bGetOpenDesignName(CRTruss* pTruss, CString& strName);
// "IsIntermediate" of section "DIM" in the truss's own design file.
void vWriteIntermediateFlag(CRTruss* pTruss, CKapDoc* pDoc, bool bIntermediate);
// Hip trusses grouped by their setback on side 1 (within 1.0); the groups
// are appended and owned by the caller; trusses without a setback are left out.
void vGroupTrussesByOffset(const CObArray& aTrusses, CArray<CObArray*, CObArray*>& aGroups);
bool bInSameGroup(const CArray<CObArray*, CObArray*>& aGroups, const CRTruss* pFirst, const CRTruss* pSecond);
// The truss whose design file is written for the truss's link set: the
// truss itself, or the master its hip method designs the set from. With
// bAsk the user is asked whether the master is meant (none after Cancel;
// with nFlag, No marks the truss's design as an intermediate step).
CRTruss* pGetMasterTruss(CKapDoc* pDoc, CRTruss* pTruss, CRTrussAr* pTrusses, bool bAsk, int nFlag);
// The truss Open hands over; none when the user cancelled.
CRTruss* pChooseMasterTruss(CKapDoc* pDoc, CRTruss* pTruss, CRTrussAr* pTrusses, bool bSingle, bool bAsk);
// The "Standard" toolbar's bitmap (bBitmap) or its toolbar resource.
UINT nGetStandardToolbarId(bool bBitmap);
