#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/SingleInstance.h"
#include "commands/RCommand.h"
#include "core/RZoomToDialog.h"
#include "designlink/RZolAutoNew.h"
#include "mainframe/MainFrameToolMap.h"
#include "mainframe/RXamlIslandHost.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/bcmenu/BCMenu.h"
#include "dialogs/ExecPropDlg.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "project/AppFlags.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "runtime/TypeSelect.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"
#include "views/RProgress.h"
#include "designlink/ViewDrawing.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_MOVING()
    ON_WM_TIMER()
    ON_WM_ACTIVATEAPP()
    ON_WM_POWERBROADCAST()
    ON_MESSAGE(CMainFrame::WM_FRAME_QUERY_8003, OnFrameQuery8003)
    ON_COMMAND(CMainFrame::ID_TEST_FLAGS, OnTestFlags)
    ON_COMMAND(32952, OnWindow3D)
    ON_COMMAND(32861, OnZolNew)
    ON_COMMAND(32864, OnZolDesign)
    ON_COMMAND(32989, OnZolAutoNew)
    ON_COMMAND(33065, OnZolAutoNewDesign)
    ON_COMMAND(33005, OnZolAutoNewDone)
    ON_COMMAND(32862, OnZolOpen)
    ON_COMMAND(33320, OnExportToProduction)
    ON_UPDATE_COMMAND_UI(33320, OnUpdateExportToProduction)
    ON_COMMAND(32886, OnAutoFitMacro)
    ON_COMMAND(33368, OnAutoFitConnected)
    ON_UPDATE_COMMAND_UI(33368, OnUpdateAutoFitConnected)
    ON_COMMAND(33190, OnSaveInNewFolder)
    ON_COMMAND(888, OnChangeCode)
    ON_UPDATE_COMMAND_UI(888, OnUpdateChangeCode)
    ON_COMMAND(3199, OnCacheManager)
    ON_COMMAND(33255, OnTimeToggle)
    ON_MESSAGE(CMainFrame::WM_NEW_PROJECT_SET_UP, OnNewFromTemplateDone)
    ON_COMMAND(32944, OnOpenArchiveFile)
    ON_COMMAND(3085, OnSearchProject)
    ON_COMMAND(33003, OnWriteDesignFilesOfSelection)
    ON_COMMAND(32894, OnGeneralImport)
    ON_COMMAND(33081, OnImportTrussDrawings)
    ON_UPDATE_COMMAND_UI(32905, OnUpdateQuorrelImport)
    ON_COMMAND(32905, OnQuorrelImport)
    ON_COMMAND(2347, OnQuorrelImport)
    ON_UPDATE_COMMAND_UI(33382, OnUpdatePublish3DLayout)
    ON_COMMAND_RANGE(943, 944, OnDesignState)
    ON_COMMAND_RANGE(984, 984, OnDesignState)
    ON_UPDATE_COMMAND_UI_RANGE(943, 944, OnUpdateDesignState)
    ON_UPDATE_COMMAND_UI_RANGE(984, 984, OnUpdateDesignState)
    ON_COMMAND(32892, OnPrintJobs)
    ON_COMMAND(33272, OnResetDeflectionLimits)
    ON_COMMAND(33194, OnOverhangMacro)
    ON_COMMAND(33192, OnLockTimbers)
    ON_COMMAND_RANGE(CMainFrame::ID_COPY_ALL, CMainFrame::ID_CUT_ALL, OnCopyOrCutAll)
    ON_UPDATE_COMMAND_UI(CMainFrame::ID_COPY_ALL, OnUpdateCopyOrCut)
    ON_UPDATE_COMMAND_UI(CMainFrame::ID_CUT_ALL, OnUpdateCopyOrCut)
    ON_COMMAND(CMainFrame::ID_QTY_IN_TRUSS_LIST, OnQtyInTrussList)
    ON_UPDATE_COMMAND_UI(CMainFrame::ID_QTY_IN_TRUSS_LIST, OnUpdateQtyInTrussList)
    ON_COMMAND(CMainFrame::ID_SHOW_GRID, OnShowGrid)
    ON_UPDATE_COMMAND_UI(CMainFrame::ID_SHOW_GRID, OnUpdateShowGrid)
    ON_COMMAND_RANGE(CMainFrame::ID_UPDATE_QUOTE_INFO, CMainFrame::ID_UPDATE_QUOTE_INFO, OnRefreshDesignData)
    ON_COMMAND_RANGE(CMainFrame::ID_UPDATE_3D_INFO, CMainFrame::ID_UPDATE_3D_INFO, OnRefreshDesignData)
    ON_COMMAND_RANGE(CMainFrame::ID_UPDATE_PREVIOUS_VERSION, CMainFrame::ID_UPDATE_PREVIOUS_VERSION, OnRefreshDesignData)
    ON_COMMAND(CMainFrame::ID_STOP_DESIGN_RUN, OnStopDesignRun)
    ON_COMMAND(CMainFrame::ID_CLOSE_CACHED_PROFILES, OnCloseCachedProfiles)
    ON_COMMAND(CMainFrame::ID_LAYOUT_AUTO_UPDATE, OnToggleLayoutAutoUpdate)
    ON_UPDATE_COMMAND_UI(CMainFrame::ID_LAYOUT_AUTO_UPDATE, OnUpdateToggleLayoutAutoUpdate)
    ON_COMMAND(CMainFrame::ID_RESET_TOOLBARS, OnResetToolbars)
    ON_COMMAND_RANGE(CMainFrame::ID_WEB_SITE, CMainFrame::ID_WEB_SITE, OnWebSite)
    ON_COMMAND_RANGE(CMainFrame::ID_ONLINE_SUPPORT, CMainFrame::ID_ONLINE_FORUM, OnWebSite)
    ON_COMMAND_RANGE(847, 887, OnWebSiteEntry)
    ON_COMMAND(3154, OnImportDxfTrusses)
    ON_COMMAND(33287, OnImportAllDxfTrusses)
    ON_COMMAND_RANGE(33236, 33237, OnTimeCase)
    ON_COMMAND_RANGE(33249, 33252, OnTimeCase)
    ON_COMMAND(CMainFrame::ID_OPEN_TRUSS_PDF, OnOpenTrussPdf)
    ON_COMMAND(CMainFrame::ID_DRAW_ONE_3D_OBJECT, OnDraw3DObject)
    ON_COMMAND(CMainFrame::ID_GROUP, OnGroup)
    ON_COMMAND(CMainFrame::ID_GROUP_ALL_DRAWING, OnGroupAllDrawingObjects)
    ON_COMMAND(CMainFrame::ID_UNGROUP, OnUngroup)
    ON_COMMAND(CMainFrame::ID_UNGROUP_ALL, OnUngroupAll)
    ON_COMMAND(CMainFrame::ID_IMPORTED_GROUPS_ON, OnImportedGroupsOn)
    ON_COMMAND(CMainFrame::ID_IMPORTED_GROUPS_OFF, OnImportedGroupsOff)
    ON_COMMAND(CMainFrame::ID_MOVE_TO_BACKGROUND_LAYERS, OnMoveToBackgroundLayers)
    ON_COMMAND(CMainFrame::ID_WALL_TYPE_SETTINGS, OnWallTypeSettings)
    ON_COMMAND(33257, OnImportTrussFiles)
    ON_COMMAND_EX(CMainFrame::ID_PROPERTIES_BRACING, OnPropertiesDefaults)
    ON_COMMAND_EX(CMainFrame::ID_PROPERTIES_DECKING, OnPropertiesDefaults)
    ON_COMMAND_EX(CMainFrame::ID_PROPERTIES_CASSETTE, OnPropertiesDefaults)
    ON_COMMAND_RANGE(CMainFrame::ID_PROJECT_MODE_FIRST, CMainFrame::ID_PROJECT_MODE_LAST, OnProjectMode)
    ON_UPDATE_COMMAND_UI_RANGE(CMainFrame::ID_PROJECT_MODE_FIRST, CMainFrame::ID_PROJECT_MODE_LAST, OnUpdateProjectMode)
    ON_COMMAND(CMainFrame::ID_SWITCH_FLOOR_MODE, OnSwitchFloorMode)
    ON_COMMAND(CMainFrame::ID_TIME_REDRAW, OnTimeRedraw)
    ON_COMMAND(CMainFrame::ID_TIME_MODEL_UPDATE, OnTimeModelUpdate)
    ON_COMMAND(CMainFrame::ID_TEST_ASSERTS, OnTestAsserts)
    ON_COMMAND(CMainFrame::ID_CRASH_TEST, OnCrashTest)
    ON_COMMAND(CMainFrame::ID_TEST_PRINT, OnTestPrint)
    ON_COMMAND(CMainFrame::ID_DEBUG_QUOTE, OnDebugQuote)
    ON_COMMAND(CMainFrame::ID_RUN_TEST_SCRIPT, OnRunTestScript)
    ON_COMMAND(CMainFrame::ID_RUN_DESIGN_TEST, OnRunDesignTest)
    ON_COMMAND_RANGE(CMainFrame::ID_RUN_CHECK_FIRST, CMainFrame::ID_RUN_CHECK_LAST, OnRunCheck)
    ON_COMMAND(CMainFrame::ID_BATCH_NEXT_PROJECT, OnBatchNextProject)
    ON_COMMAND(32876, vOnDeleteDesignResults)
    ON_COMMAND(33034, OnAutomaticBracing)
    ON_COMMAND(33014, OnAutomaticDimensioning)
    ON_COMMAND(33239, OnCreateWallPanels)
    ON_UPDATE_COMMAND_UI(33034, OnUpdateAutomaticBracing)
    ON_COMMAND(33187, OnWindBracing)
    ON_COMMAND(33018, OnDeleteInfillSections)
    ON_COMMAND(33021, OnDeleteInfillMembers)
    ON_COMMAND(33022, OnDeleteInfillSectionsOfTruss)
    ON_COMMAND(33228, OnNoggins)
    ON_COMMAND(33326, OnNogginsBetweenTrusses)
    ON_COMMAND(33313, OnPerimeterNoggins)
    ON_COMMAND(33062, OnDimensionCassettes)
    ON_COMMAND(33308, OnZoomTo)
    ON_COMMAND(ID_WINDOW_NEW, OnNewWindow)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnArrangeWindows)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnArrangeWindows)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnArrangeWindows)
    ON_COMMAND(CMainFrame::ID_ARRANGE_PLAN_3D, OnArrangePlan3D)
    ON_UPDATE_COMMAND_UI(CMainFrame::ID_ARRANGE_PLAN_3D, OnUpdateArrangePlan3D)
    ON_COMMAND(CMainFrame::ID_SETTINGS_DRAWING_OBJECTS, OnSettingsDrawingObjects)
    ON_COMMAND(CMainFrame::ID_PROPERTIES_GRID, OnPropertiesGrid)
    ON_COMMAND(CMainFrame::ID_PAPER_SPACE_PROPERTIES, OnPaperSpaceProperties)
    ON_COMMAND(CMainFrame::ID_SETTINGS_ROOF, OnSettingsRoof)
    ON_COMMAND(CMainFrame::ID_SETTINGS_TRUSS, OnSettingsTruss)
    ON_COMMAND(CMainFrame::ID_SETTINGS_TRUSS_SIMPLIFIED, OnSettingsTrussSimplified)
    ON_COMMAND(CMainFrame::ID_SETTINGS_TRUSS_KEYED, OnSettingsTrussKeyed)
    ON_COMMAND(CMainFrame::ID_SIMPLIFIED_TRUSS_INPUT, OnSimplifiedTrussInput)
    ON_COMMAND(33191, OnObjectColour)
    ON_COMMAND_RANGE(32774, 32775, OnSelectionCommand)
    ON_COMMAND_RANGE(2490, 2491, OnSelectionCommand)
    ON_UPDATE_COMMAND_UI_RANGE(2490, 2491, OnUpdateLockViewPorts)
    ON_COMMAND_RANGE(33339, 33339, OnSelectionCommand)
    ON_COMMAND_RANGE(33183, 33183, OnSelectionCommand)
    ON_COMMAND_RANGE(3157, 3157, OnSelectionCommand)
    ON_COMMAND_RANGE(32898, 32898, OnSelectionCommand)
    ON_COMMAND_RANGE(32878, 32878, OnSelectionCommand)
    ON_COMMAND_RANGE(33001, 33001, OnSelectionCommand)
    ON_COMMAND_RANGE(33006, 33006, OnSelectionCommand)
    ON_COMMAND_RANGE(33134, 33134, OnSelectionCommand)
    ON_COMMAND_RANGE(2367, 2370, OnSelectionCommand)
    ON_COMMAND_RANGE(32885, 32885, OnSelectionCommand)
    ON_COMMAND_RANGE(33291, 33291, OnSelectionCommand)
    ON_COMMAND_RANGE(3162, 3162, OnSelectionCommand)
    ON_COMMAND_RANGE(32776, 32776, OnSelectionCommand)
    ON_COMMAND_RANGE(32899, 32899, OnSelectionCommand)
    ON_COMMAND(CMainFrame::ID_PASTE_OBJECTS, OnPasteObjects)
    ON_UPDATE_COMMAND_UI(CMainFrame::ID_PASTE_OBJECTS, OnUpdatePasteObjects)
    ON_COMMAND_RANGE(33294, 33296, OnSelectionCommand)
    ON_COMMAND_RANGE(32939, 32939, OnSelectionCommand)
    ON_COMMAND_RANGE(33193, 33193, OnSelectionCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32774, 32775, OnUpdateSelectionCommand)
    ON_COMMAND(32773, OnDeleteSelection)
    ON_COMMAND_RANGE(893, 893, OnRoofOrCeiling)
    ON_COMMAND_RANGE(33189, 33189, OnRoofOrCeiling)
    ON_COMMAND_RANGE(3095, 3095, OnRoofOrCeiling)
    ON_COMMAND(32998, OnDeleteConstructionLines)
    ON_COMMAND(32854, OnDeleteFromList)
    ON_COMMAND(32816, OnEditProperties)
    ON_COMMAND(32986, OnChooseLayer)
    ON_COMMAND(3150, OnChooseDisplayLevel)
    ON_COMMAND_RANGE(3151, 3152, OnEditViewPorts)
    ON_COMMAND_RANGE(33078, 33079, OnDrawingOrder)
    ON_COMMAND_RANGE(32884, 32884, OnSelectAll)
    ON_COMMAND_RANGE(33019, 33019, OnSelectAll)
    ON_COMMAND(33013, OnExtendWall)
    ON_COMMAND(981, OnImageFile)
    ON_UPDATE_COMMAND_UI_RANGE(3150, 3152, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33078, 33079, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(32816, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(32878, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(32885, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(32893, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(32986, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(33191, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(32776, OnUpdateCopyOrCut)
    ON_UPDATE_COMMAND_UI(32899, OnUpdateCopyOrCut)
    ON_UPDATE_COMMAND_UI(33001, OnUpdateProjectPerpendicular)
    ON_UPDATE_COMMAND_UI(32939, OnUpdateSplitCircle)
    ON_COMMAND_RANGE(32893, 32893, OnSelectionCommand)
    ON_COMMAND(33262, OnPrintCassettes)
    ON_UPDATE_COMMAND_UI(33262, OnUpdatePrintCassettes)
    ON_COMMAND(33253, OnCassetteFromSelectionDialog)
    ON_COMMAND(32792, OnCassetteFromSelection)
    ON_COMMAND(33261, OnAddToCassette)
    ON_COMMAND(33263, OnExportCassettesDxf)
    ON_COMMAND(33351, OnAssignToCassette)
    ON_COMMAND(33338, OnDissolveDeckingBoundaries)
    ON_COMMAND(33270, OnClearLoadAreaExclusions)
    ON_COMMAND(32990, OnJoinSplitBoundaries)
    ON_COMMAND(33160, OnRoofOverhang)
    ON_COMMAND(33047, OnCalculateOverhang)
    ON_COMMAND(32896, OnConvertCombinedSurfaces)
    ON_MESSAGE(CMainFrame::WM_RUN_IMPORT_MACROS, OnRunImportMacros)
    ON_MESSAGE(CMainFrame::WM_IMPORT_NEXT_FILE, OnImportNextFile)
    ON_WM_DROPFILES()
    ON_COMMAND(33095, OnFindNewTrusses)
    ON_COMMAND(33231, OnReadDesignTables)
    ON_REGISTERED_MESSAGE(CMainFrame::nKapMacroMessage, OnMacroMessage)
    ON_UPDATE_COMMAND_UI(32990, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(33160, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(32896, OnUpdateSelectionCommand)
    ON_COMMAND(989, OnSignDesigned)
    ON_COMMAND(941, OnSignSupervised)
    ON_COMMAND(942, OnSignNotSupervised)
    ON_UPDATE_COMMAND_UI(989, OnUpdateSignDesigned)
    ON_UPDATE_COMMAND_UI(941, OnUpdateSignSupervised)
    ON_UPDATE_COMMAND_UI(942, OnUpdateSignNotSupervised)
    ON_UPDATE_COMMAND_UI_RANGE(32773, 32773, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(32854, OnUpdateSelectionCommand)
    ON_REGISTERED_MESSAGE(g_nHandOverMessage, OnZolCmd)
    ON_COMMAND(3050, OnPrintWizard)
    ON_COMMAND(CMainFrame::ID_PROGRAM_SETTINGS, OnProgramSettings)
    ON_COMMAND(CMainFrame::ID_DELETE_DESIGN_FILES, OnDeleteDesignFiles)
    ON_COMMAND(CMainFrame::ID_COPY_DESIGN_FILES, OnCopyDesignFiles)
    ON_COMMAND(CMainFrame::ID_PASTE_DESIGN_FILES, OnPasteDesignFiles)
    ON_UPDATE_COMMAND_UI(CMainFrame::ID_PASTE_DESIGN_FILES, OnUpdatePasteDesignFiles)
    ON_COMMAND_RANGE(CMainFrame::ID_PROGRAM_FIRST, CMainFrame::ID_PROGRAM_LAST, OnStartProgram)
    ON_UPDATE_COMMAND_UI_RANGE(CMainFrame::ID_PROGRAM_FIRST, CMainFrame::ID_PROGRAM_LAST, OnUpdateStartProgram)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnProgramToolTip)
    ON_COMMAND(32887, OnQuote)
    ON_COMMAND(33103, OnExportChangedTrusses)
    ON_UPDATE_COMMAND_UI(33103, OnUpdateExportChangedTrusses)
    ON_COMMAND(32994, OnPrintPickLists)
    ON_COMMAND(32934, OnPrintProductionDrawings)
    ON_COMMAND(902, OnPrintProductionValleys)
    ON_UPDATE_COMMAND_UI(32934, OnUpdatePrintProductionDrawings)
    ON_UPDATE_COMMAND_UI(902, OnUpdatePrintProductionDrawings)
    ON_COMMAND(33061, OnPrintTrusses)
    ON_COMMAND(1000, vPrintTrussesForMail)
    ON_UPDATE_COMMAND_UI(33061, OnUpdatePrintTrusses)
    ON_COMMAND(32879, OnPrintCuttingBill)
    ON_UPDATE_COMMAND_UI(32879, OnUpdatePrintCuttingBill)
    KV_MAINFRAME_TOOL_ENTRIES
    KV_MAINFRAME_MENU_ENTRIES
    KV_MAINFRAME_TRUSSMARK_ENTRIES
END_MESSAGE_MAP()

CRToolInfoAr CMainFrame::m_aDockTools;
CRToolInfoAr CMainFrame::m_aPreviewTools;
CRToolInfoAr CMainFrame::m_aAllTools;
UINT CMainFrame::nDidOzeMessage = 0;
UINT CMainFrame::nKapMacroMessage = 0;

namespace kvmainframe
{
// Child, visible, at the top with a border below.
constexpr DWORD dwToolbarStyle = 0x50002800;
// Gripper, 3D border, fly-by prompts, tooltips and dynamic size.
constexpr DWORD dwMainBarStyle = 0x004000B4;
constexpr DWORD dwStatusBarStyle = 0x50008200;
constexpr UINT nMinuteTimerPeriod = 60000;
constexpr UINT nLayerComboPlaceholder = 32796;
constexpr int nToolbarColorsFlag = 19;
constexpr int nProgramSlots = 5;

// The accelerator table print preview took from the active child frame.
HACCEL g_hChildAccelBeforePreview = nullptr;
// The menu the frame shows during print preview; owned.
BCMenu* g_pPreviewMenu = nullptr;

CRToolInfo* pNewToolInfo(CToolBar* pToolBar, UINT nShowCommand, UINT nToolbarId, UINT nFlags, UINT nBitmapId,
                         UINT nBarId, int nWidth, int nHeight)
{
    auto* pInfo = new CRToolInfo;
    pInfo->pToolBar = pToolBar;
    pInfo->nShowCommand = nShowCommand;
    pInfo->nToolbarId = WORD(nToolbarId);
    pInfo->nFlags = nFlags;
    pInfo->nBitmapId = nBitmapId;
    pInfo->nBarId = nBarId;
    pInfo->nImageWidth = nWidth;
    pInfo->nImageHeight = nHeight;
    return pInfo;
}

bool bCreateToolbar(CMainFrame* pFrame, CToolBar* pBar, UINT nBarId, UINT nToolbarId)
{
    if (!pBar->CreateEx(pFrame, TBSTYLE_FLAT, dwToolbarStyle, CRect(2, 2, 2, 2), nBarId))
        return false;
    return nToolbarId == 0 || pBar->LoadToolBar(nToolbarId);
}

// The program loads its resource library before it makes the frame; a
// frame made where the library is not loaded (a window that only hosts
// views) gets no bars.
bool bHasFrameResources()
{
    LPCTSTR pszMain = MAKEINTRESOURCE(CMainFrame::IDR_MAINFRAME);
    HINSTANCE hModule = AfxFindResourceHandle(pszMain, RT_TOOLBAR);
    return hModule != nullptr && ::FindResource(hModule, pszMain, RT_TOOLBAR) != nullptr;
}

void vRedrawNow(CWnd* pWnd)
{
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
} // namespace kvmainframe

void CMainFrame::vReadFrameSettings()
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    m_nUseAutoSave = nGetSetting(SETTING_SECTION_SECURITY, 51);
    // Read as 16 bits and widened with its sign.
    m_nCreateBackup = static_cast<short>(nGetSetting(SETTING_SECTION_SECURITY, 50));
    m_nAutoSaveTime = static_cast<short>(nGetSetting(SETTING_SECTION_SECURITY, 52));
    m_nGenerations = nGetSetting(SETTING_SECTION_SECURITY, 56);
    m_bDontConfirmOnDontSaveCache = nGetSetting(SETTING_SECTION_SECURITY, 57) != 0 ? 1 : 0;
    m_bDontConfirmSaveUpload = nGetSetting(SETTING_SECTION_SECURITY, 58) != 0 ? 1 : 0;
    m_nQtyInTrussList = iGetProfileInt("Status", "QtyInTrussList", 0, strIni);
    m_nFastZoomRate = iGetProfileInt("Test", "FastZoomRate", 150, strIni);
    // Only the value 1 switches these on.
    m_bToolTips = iGetProfileInt("Settings", "ToolTipsEnabled", 1, strIni) == 1 ? 1 : 0;
    m_bUseLocalCache = iGetProfileInt("Directories", "UseLocalCache", 0, strIni) == 1 ? 1 : 0;
    m_strLocalCacheFolder = strGetProfileString("Directories", "LocalCacheFolder", "c:\\KAP\\LocalCache", strIni);
    nDidOzeMessage = RegisterWindowMessage("DIDOZE");
    nKapMacroMessage = RegisterWindowMessage("KAPMACRO");
}

CMainFrame::~CMainFrame()
{
    vReleaseXamlBars();
    vAttachTraceFrame(nullptr, nullptr);
    delete m_pCommand;
    for (INT_PTR i = 0; i < m_aCommandQueue.GetSize(); ++i)
        delete m_aCommandQueue[i];
    if (m_pZoomToWnd != nullptr && m_pZoomToWnd->m_hWnd != nullptr)
        m_pZoomToWnd->DestroyWindow();
    delete m_pZoomToWnd;
    m_pCommand = nullptr;
    m_Clipboard.vDeleteAll();
    if (m_bOwnsToolInfos) {
        m_aDockTools.RemoveAll();
        m_aPreviewTools.RemoveAll();
        for (INT_PTR i = 0; i < m_aAllTools.GetSize(); ++i)
            delete m_aAllTools[i];
        m_aAllTools.RemoveAll();
    }
    if (m_pPreviewToolBar != nullptr) {
        if (m_pPreviewToolBar->GetSafeHwnd() != nullptr)
            m_pPreviewToolBar->DestroyWindow();
        delete m_pPreviewToolBar;
        m_pPreviewToolBar = nullptr;
    }
    delete m_pLayoutUpdateGuard;
    m_pLayoutUpdateGuard = nullptr;
    delete m_pAutoNew;
    m_pAutoNew = nullptr;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (AfxGetApp() != nullptr) {
        m_bNewUI = iGetProfileInt("Version", "BRELUI2020", 0, CKapApp::strGetIniPath(TRUE)) != 0 ? 1 : 0;
        SetMenu(nullptr);
        vLoadExtProgs(m_aExecProgs, kvmainframe::nProgramSlots);
        // Every slot of the File menu's external programs is there to be
        // given a program in "Settings program...", which edits only the
        // entries the list holds: a slot never stored starts empty.
        m_aExecProgs.resize(kvmainframe::nProgramSlots);
    }
    CRToolBar::vSetNewUI(m_bNewUI != 0);
    if (kvmainframe::bHasFrameResources() && !bCreateBars())
        return -1;

    // From here on there is always a command, if only one that does nothing.
    delete m_pCommand;
    m_pCommand = new CRCommand;
    SetTimer(ID_TIMER_MINUTE, kvmainframe::nMinuteTimerPeriod, nullptr);
    return 0;
}

bool CMainFrame::bCreateBars()
{
    using namespace kvmainframe;
    // A frame made again in one run (the tests') starts the lists afresh.
    for (INT_PTR i = 0; i < m_aAllTools.GetSize(); ++i)
        delete m_aAllTools[i];
    m_aAllTools.RemoveAll();
    m_aDockTools.RemoveAll();
    m_aPreviewTools.RemoveAll();
    m_bOwnsToolInfos = TRUE;

    m_aDockTools.Add(pNewToolInfo(&m_wndToolBars[TOOLBAR_STANDARD], ID_VIEW_STANDARD, nGetStandardToolbarId(false), 1,
                                  nGetStandardToolbarId(true), ID_BAR_STANDARD, 16, 15));
    m_aDockTools.Add(pNewToolInfo(&m_wndLayerBar, ID_VIEW_LAYERBAR, IDR_LAYER_TOOLBAR, 0, IDB_LAYER_TOOLBAR,
                                  ID_BAR_LAYER, 16, 15));
    m_aAllTools.Add(pNewToolInfo(&m_wndToolBars[TOOLBAR_MAIN], 0, IDR_MAINFRAME, 0, IDB_MAIN_TOOLBAR,
                                 AFX_IDW_TOOLBAR, 16, 15));
    m_aAllTools.Append(m_aDockTools);

    for (INT_PTR i = 0; i < m_aAllTools.GetSize(); ++i) {
        CRToolInfo* pInfo = m_aAllTools[i];
        if (pInfo == nullptr || pInfo->pToolBar == nullptr)
            continue;
        if (!bCreateToolbar(this, pInfo->pToolBar, pInfo->nBarId, pInfo->nToolbarId))
            return false;
    }
    m_wndToolBars[TOOLBAR_MAIN].SetBarStyle(m_wndToolBars[TOOLBAR_MAIN].GetBarStyle() | dwMainBarStyle);

    if (!m_wndLayerBar.bPlaceCombo(nLayerComboPlaceholder, nGetLayerComboWidth(m_hWnd)))
        return false;
    m_InfoSettings.vLoad();

    if (!m_wndStatusBar.Create(this, dwStatusBarStyle, AFX_IDW_STATUS_BAR))
        return false;
    // The texts of the three string ids only give the panes their widths.
    const UINT aIndicators[] = {ID_SEPARATOR, 512, 284, 283};
    if (!m_wndStatusBar.SetIndicators(aIndicators, 4))
        return false;
    // Until the pointer is over an object, a point is taken or the pointer
    // moves over a view, those panes have nothing to say.
    for (int nPane = 1; nPane < 4; ++nPane)
        m_wndStatusBar.SetPaneText(nPane, "", FALSE);
    m_wndStatusBar.vLoadSettings();
    m_nInfoSize = m_wndStatusBar.m_nInfoWidth;

    // Print preview can do without its toolbar.
    auto* pPreview = new CRToolBar;
    if (bCreateToolbar(this, pPreview, ID_BAR_PREVIEW, IDR_PREVIEW_TOOLBAR)) {
        pPreview->ShowWindow(SW_HIDE);
        pPreview->SetBarStyle(pPreview->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        m_pPreviewToolBar = pPreview;
        m_aPreviewTools.Add(
            pNewToolInfo(pPreview, 0, IDR_PREVIEW_TOOLBAR, 0, IDB_PREVIEW_TOOLBAR, ID_BAR_PREVIEW, 16, 15));
    } else {
        if (pPreview->GetSafeHwnd() != nullptr)
            pPreview->DestroyWindow();
        delete pPreview;
    }
    m_aAllTools.Append(m_aPreviewTools);

    vDockToolbars();

    if (!bCreateToolbar(this, &m_wndToolEntry, CRToolEntry::ID_BAR, CRToolEntry::IDR_TOOLENTRY))
        return false;
    m_aAllTools.Add(pNewToolInfo(&m_wndToolEntry, 0, CRToolEntry::IDR_TOOLENTRY, 0, IDB_COMMAND_TOOLBAR,
                                 CRToolEntry::ID_BAR, 12, 12));
    m_wndToolEntry.SetBarStyle(m_wndToolEntry.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    if (!m_wndToolEntry.bCreateFields())
        return false;

    if (!bCreateToolbar(this, &m_wndToolBars[TOOLBAR_XAML_HOST], ID_BAR_XAML_HOST, IDR_XAML_HOST_TOOLBAR))
        return false;
    m_wndToolBars[TOOLBAR_XAML_HOST].vShowInNewUI();

    for (INT_PTR i = 0; i < m_aDockTools.GetSize(); ++i)
        if (m_aDockTools[i] != nullptr && m_aDockTools[i]->pToolBar != nullptr)
            m_aDockTools[i]->pToolBar->ShowWindow(SW_HIDE);
    if (m_bNewUI)
        m_wndToolBars[TOOLBAR_MAIN].ShowWindow(SW_HIDE);
    RecalcLayout();
    return true;
}

void CMainFrame::OnClose()
{
    if (m_pCommand != nullptr && !m_bPreviewMode) {
        m_pCommand->vOnFrameClose();
        delete m_pCommand;
        m_pCommand = nullptr;
        vReplaceCommand(new CRCommand);
    }
    vSaveOpenDocumentList();
    if (m_wndStatusBar.GetSafeHwnd() != nullptr)
        m_wndStatusBar.vSaveSettings();
    m_InfoSettings.vSave();
    vSavePlacement();
    if (m_pZoomToWnd != nullptr) {
        if (m_pZoomToWnd->m_hWnd != nullptr)
            m_pZoomToWnd->DestroyWindow();
        delete m_pZoomToWnd;
        m_pZoomToWnd = nullptr;
    }
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    bool bDpiChanged = false;
    const int nDpi = int(BrelUtils::GetDPI(m_hWnd));
    if (nDpi != m_nDpi && m_nDpi > 0) {
        const float fFactor = float(nDpi) / float(m_nDpi);
        m_nDpi = nDpi;
        CRect rc;
        GetWindowRect(&rc);
        SetWindowPos(nullptr, rc.left, rc.top, int(float(rc.Width()) * fFactor), int(float(rc.Height()) * fFactor),
                     SWP_NOZORDER | SWP_NOREDRAW);
        // The truss list draws its rows at the new size only when painted again.
        if (auto* pChild = dynamic_cast<CKapChildFrame*>(MDIGetActive()))
            if (CRListForm* pList = pChild->pGetListForm())
                pList->Invalidate();
        bDpiChanged = true;
    }
    vRefreshToolbarImages();
    vSizeXamlHostBar();
    CMDIFrameWnd::OnSize(nType, cx, cy);
    CRProgress::pGetInstance()->vPlace();
    // The islands take the width the layout just gave their host toolbar.
    if (m_nIsland1 >= 0)
        pGetIslandHost()->vResize();
    // A design run that froze the plan view still shows it at the new size.
    if (!bSetViewDrawing(true)) {
        kvmainframe::vRedrawNow(pGetActiveKapView());
        bSetViewDrawing(false);
    }
    if (bDpiChanged)
        kvmainframe::vRedrawNow(this);
}

void CMainFrame::OnMoving(UINT fwSide, LPRECT pRect)
{
    CMDIFrameWnd::OnMoving(fwSide, pRect);
    // A running progress window stays on the frame's lower edge while the
    // frame is dragged away.
    CRProgress::pGetInstance()->vPlace();
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    CMDIFrameWnd::OnTimer(nIDEvent);
    // Timer 1 only ticks: the autosave settings are kept but start no save.
    if (nIDEvent == ID_TIMER_ZOOM_REDRAW) {
        kvmainframe::vRedrawNow(pGetActiveKapView());
        KillTimer(ID_TIMER_ZOOM_REDRAW);
    }
}

void CMainFrame::OnActivateApp(BOOL, DWORD) {}

UINT CMainFrame::OnPowerBroadcast(UINT, LPARAM) { return TRUE; }

LRESULT CMainFrame::OnFrameQuery8003(WPARAM, LPARAM) { return 0; }

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && pHeader->code == UINT(NM_CUSTOMDRAW) &&
        CRAppFlags::pInstance()->bGet(kvmainframe::nToolbarColorsFlag)) {
        if (HPEN hPen = hCreateToolbarOutlinePen(pHeader->hwndFrom)) {
            const auto* pDraw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
            CDC* pDC = CDC::FromHandle(pDraw->hdc);
            CRect rc;
            ::GetClientRect(pHeader->hwndFrom, &rc);
            HGDIOBJ hOld = ::SelectObject(pDraw->hdc, hPen);
            pDC->Rectangle(&rc);
            ::SelectObject(pDraw->hdc, hOld);
            ::DeleteObject(hPen);
        }
    }
    return CMDIFrameWnd::OnNotify(wParam, lParam, pResult);
}

void CMainFrame::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    CMDIChildWnd* pChild = MDIGetActive();
    if (bPreview) {
        if (pChild != nullptr) {
            kvmainframe::g_hChildAccelBeforePreview = pChild->m_hAccelTable;
            pChild->m_hAccelTable = nullptr;
            pChild->LoadAccelTable(IDR_PREVIEW_ACCEL);
        }
        Invalidate();
        m_bPreviewMode = TRUE;
        CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
        auto* pMenu = new BCMenu;
        if (pMenu->LoadMenu(IDR_PREVIEW_MENU)) {
            for (INT_PTR i = 0; i < m_aPreviewTools.GetSize(); ++i)
                if (const CRToolInfo* pInfo = m_aPreviewTools[i])
                    pMenu->LoadToolbar(pInfo->nToolbarId, pInfo->nBitmapId);
            pMenu->ConvertMenu();
            delete kvmainframe::g_pPreviewMenu;
            kvmainframe::g_pPreviewMenu = pMenu;
            SetMenu(pMenu);
        } else {
            delete pMenu;
        }
        return;
    }
    if (pChild != nullptr)
        pChild->m_hAccelTable = kvmainframe::g_hChildAccelBeforePreview;
    kvmainframe::g_hChildAccelBeforePreview = nullptr;
    SetMenu(nullptr);
    delete kvmainframe::g_pPreviewMenu;
    kvmainframe::g_pPreviewMenu = nullptr;
    m_bPreviewMode = FALSE;
    CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
}

BOOL CMainFrame::DestroyWindow()
{
    KillTimer(ID_TIMER_MINUTE);
    return CMDIFrameWnd::DestroyWindow();
}

CString CMainFrame::strGetTypeName(int nType) { return strGetObjectTypeName(nType); }

CRCommand* pGetActiveCommand()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_pCommand : nullptr;
}
