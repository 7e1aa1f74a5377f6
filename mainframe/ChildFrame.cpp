/*
 * Runs the plan window of a project: it creates the splitter with the plan view, answers the
 * display, level, snap and zoom commands, and takes the separate 3D windows down when it closes.
 * Display and level commands change the show mode held by the view, then redraw; snap commands
 * change the snap mode held by the document. The matching update handlers read the same state back
 * to check and enable the menu entries, so nothing about them is kept in the frame itself.
 */
#include "mainframe/ChildFrame.h"

#include "app/DpiScale.h"
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "dialogs/GContextMenu.h"
#include "dialogs/RDrawAlt.h"
#include "drawing/RShowMode.h"
#include "drawing/RSnapMode.h"
#include "mainframe/3DPopupFrame.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/ui/AfxFrame.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "runtime/Guard.h"
#include "runtime/Profile.h"
#include "trussedit/RListForm.h"
#include "view3d/R3DView.h"
#include "views/KapView.h"

#include <vector>

IMPLEMENT_DYNCREATE(CChildFrame, CKapMDIChildFrame)

namespace kvchildframe2d
{
enum : short
{
    SECTION_STATUS = 3,
    KEY_SCROLL_BAR = 34,
    KEY_SPLITTER = 37,
};
enum
{
    ID_RESET_OBJECT_MENUS = 33184,
    ID_ZOOM_FULL = 32787,
    ID_ZOOM_OUT = 32901,
    ID_ZOOM_PREVIOUS = 32788,
    ID_OBJECT_INFORMATION = 33051,
    ID_DRAWING_PREFERENCES = 32875,
    ID_SHOW_BRACING = 33033,
    ID_SHOW_ALL_BRACING = 33032,
    ID_SHOW_CONSTRUCTION = 32804,
    ID_SHOW_WALL = 32807,
    ID_SHOW_WALL_PANEL = 33245,
    ID_SHOW_STUDS = 33246,
    ID_SHOW_WALL_SIDES = 32967,
    ID_SHOW_ROOF_SURFACES = 32806,
    ID_SHOW_SURFACE_BOUNDARY = 32935,
    ID_SHOW_TRUSSES = 32805,
    ID_SHOW_SUPPORT = 3077,
    ID_SHOW_CENTRE_LINE = 32880,
    ID_SHOW_TRUSS_VIEW = 33127,
    ID_SHOW_TRUSSMARKING = 32808,
    ID_SHOW_DIMENSIONS = 32803,
    ID_DISPLAY_ALL_LAYERS = 32982,
    ID_SHOW_REFERENCE = 33004,
    ID_SHOW_DECKING_AREAS = 32818,
    ID_SHOW_DECKING_SHEETS = 32819,
    // The four level ids must stay consecutive and in this order: OnUpdateInfillLevel finds the
    // entry to check by adding the level to the first.
    ID_LEVEL_ALL = 33023,
    ID_LEVEL_CEILING = 33024,
    ID_LEVEL_RAFTER = 33025,
    ID_LEVEL_COLLAR = 33026,
    ID_SNAP_INTERSECTIONS = 32809,
    ID_SNAP_CENTRES = 32811,
    ID_SNAP_ENDS = 32810,
    ID_SNAP_STRAIGHT = 32897,

    // Indexes of flags in the view's show mode. FLAG_LEVEL holds a level number, 0, 1, 2 or 4,
    // where the others are read as on or off.
    FLAG_TRUSS_VIEW = 5,
    FLAG_TRUSSES = 6,
    FLAG_CENTRE_LINE = 8,
    FLAG_ALL_LAYERS = 26,
    FLAG_LEVEL = 37,
    FLAG_WALL_PANELS = 55,
    FLAG_STUDS = 56,
    MIN_LIST_WIDTH = 10,
};

// Null when the main window is no frame or its status bar is of another type; callers test for it.
CRStatusBar* pGetStatusBar()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CRStatusBar*>(pMain->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr;
}

// The level a command shows: collar level is stored as 4, not 3.
int nLevelOfCommand(UINT nId)
{
    switch (nId)
    {
    case ID_LEVEL_CEILING:
        return 1;
    case ID_LEVEL_RAFTER:
        return 2;
    case ID_LEVEL_COLLAR:
        return 4;
    // Covers ID_LEVEL_ALL, which shows every level and is stored as 0.
    default:
        return 0;
    }
}
} // namespace kvchildframe2d

using namespace kvchildframe2d;

// ON_COMMAND_EX hands the command id to the handler, which lets one function serve a whole group
// of entries. Such a handler returns TRUE to end the routing; FALSE would pass the command on to
// the next target. A new display command needs its entry pair here as well as support in the show
// mode.
BEGIN_MESSAGE_MAP(CChildFrame, CKapMDIChildFrame)
    ON_WM_MDIACTIVATE()
    ON_WM_CLOSE()
    ON_COMMAND(ID_RESET_OBJECT_MENUS, OnResetObjectMenus)
    ON_UPDATE_COMMAND_UI(ID_RESET_OBJECT_MENUS, OnUpdateResetObjectMenus)
    ON_COMMAND(ID_ZOOM_FULL, OnZoomFull)
    ON_COMMAND(ID_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_ZOOM_PREVIOUS, OnZoomPrevious)
    ON_COMMAND(ID_OBJECT_INFORMATION, OnObjectInformation)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_INFORMATION, OnUpdateObjectInformation)
    ON_COMMAND(ID_DRAWING_PREFERENCES, OnDrawingPreferences)
    ON_COMMAND_EX(ID_SHOW_BRACING, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_BRACING, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_ALL_BRACING, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_ALL_BRACING, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_CONSTRUCTION, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_CONSTRUCTION, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_WALL, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_WALL, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_WALL_PANEL, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_WALL_PANEL, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_STUDS, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_STUDS, OnUpdateShowStuds)
    ON_COMMAND_EX(ID_SHOW_WALL_SIDES, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_WALL_SIDES, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_ROOF_SURFACES, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_ROOF_SURFACES, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_SURFACE_BOUNDARY, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_SURFACE_BOUNDARY, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_TRUSSES, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_TRUSSES, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_SUPPORT, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_SUPPORT, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_CENTRE_LINE, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_CENTRE_LINE, OnUpdateShowCentreLine)
    ON_COMMAND_EX(ID_SHOW_TRUSS_VIEW, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_TRUSS_VIEW, OnUpdateShowTrussView)
    ON_COMMAND_EX(ID_SHOW_TRUSSMARKING, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_TRUSSMARKING, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_DIMENSIONS, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_DIMENSIONS, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_DISPLAY_ALL_LAYERS, OnDisplayAllLayers)
    ON_UPDATE_COMMAND_UI(ID_DISPLAY_ALL_LAYERS, OnUpdateDisplayAllLayers)
    ON_COMMAND_EX(ID_SHOW_REFERENCE, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_REFERENCE, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_DECKING_AREAS, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_DECKING_AREAS, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_SHOW_DECKING_SHEETS, OnDisplayToggle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_DECKING_SHEETS, OnUpdateDisplayToggle)
    ON_COMMAND_EX(ID_LEVEL_ALL, OnInfillLevel)
    ON_UPDATE_COMMAND_UI(ID_LEVEL_ALL, OnUpdateInfillLevel)
    ON_COMMAND_EX(ID_LEVEL_CEILING, OnInfillLevel)
    ON_UPDATE_COMMAND_UI(ID_LEVEL_CEILING, OnUpdateInfillLevel)
    ON_COMMAND_EX(ID_LEVEL_RAFTER, OnInfillLevel)
    ON_UPDATE_COMMAND_UI(ID_LEVEL_RAFTER, OnUpdateInfillLevel)
    ON_COMMAND_EX(ID_LEVEL_COLLAR, OnInfillLevel)
    ON_UPDATE_COMMAND_UI(ID_LEVEL_COLLAR, OnUpdateInfillLevel)
    ON_COMMAND_EX(ID_SNAP_INTERSECTIONS, OnSnapToggle)
    ON_UPDATE_COMMAND_UI(ID_SNAP_INTERSECTIONS, OnUpdateSnapToggle)
    ON_COMMAND_EX(ID_SNAP_CENTRES, OnSnapToggle)
    ON_UPDATE_COMMAND_UI(ID_SNAP_CENTRES, OnUpdateSnapToggle)
    ON_COMMAND_EX(ID_SNAP_ENDS, OnSnapToggle)
    ON_UPDATE_COMMAND_UI(ID_SNAP_ENDS, OnUpdateSnapToggle)
    ON_COMMAND_EX(ID_SNAP_STRAIGHT, OnSnapToggle)
    ON_UPDATE_COMMAND_UI(ID_SNAP_STRAIGHT, OnUpdateSnapToggle)
END_MESSAGE_MAP()

CChildFrame::CChildFrame()
{
    m_strIniSection = "ChildInfo";
    m_strIniKey = "State";
    m_nListWidth = 0;
}

CChildFrame::~CChildFrame() = default;

CKapView* CChildFrame::pGetKapView() { return dynamic_cast<CKapView*>(pGetView()); }

CKapDoc* CChildFrame::pGetKapDoc() { return dynamic_cast<CKapDoc*>(GetActiveDocument()); }

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    const BOOL bCreated = bCreateSplitter(pContext, RUNTIME_CLASS(CKapView));
    if (!bCreated)
        return bCreated;
    // A context that names a current frame, as when a new window is opened on an existing one,
    // stops here: the scroll bars, the stored splitter width and the layout DPI are not set up.
    if (pContext != nullptr && pContext->m_pCurrentFrame != nullptr)
        return TRUE;
    if (CKapView* pView = pGetKapView())
        pView->vInitScrollBars();
    // The setting is kept independent of the display and scaled here; m_nLayoutDpi below records
    // the DPI this layout was made for.
    const int nWidth = nScaleByDpi(nGetSetting(SECTION_STATUS, KEY_SPLITTER));
    m_wndSplitter.SetColumnInfo(0, nWidth, MIN_LIST_WIDTH);
    m_nLayoutDpi = nGetDpi();
    // A list pane stored as closed has no usable width. A setting of 0 scales to 0, which is not
    // above the minimum of 10, so m_nListWidth becomes 100 instead of staying 0.
    if (nWidth <= MIN_LIST_WIDTH)
        m_nListWidth = 100;
    return TRUE;
}

void CChildFrame::ActivateFrame(int nCmdShow)
{
    // The view's production arrangement names live in its XAML pane, which
    // this platform does not host; the remembered show state still applies.
    CKapMDIChildFrame::ActivateFrame(nCmdShow);
}

void CChildFrame::OnSetPreviewMode(BOOL bPreview, struct CPrintPreviewState* pState)
{
    // The main window hosts the preview.
    if (auto* pParent = dynamic_cast<CFrameWnd*>(GetMDIFrame()))
        pParent->OnSetPreviewMode(bPreview, pState);
}

void CChildFrame::vRedrawView()
{
    if (CKapView* pView = pGetKapView())
        pView->vRedrawNow();
}

// Points into the view, so it is valid only while the view lives; null without a plan view.
CRShowMode* CChildFrame::pGetShowMode()
{
    CKapView* pView = pGetKapView();
    return pView != nullptr ? &pView->showMode : nullptr;
}

void CChildFrame::OnClose()
{
    // A separate 3D window has no menu of its own: without the plan window
    // nothing would be left to keep or close its project with.
    std::vector<C3DPopupFrame*> aPopups;
    // The popups are collected first and destroyed afterwards, because destroying one takes its
    // view off the document's list and would upset the walk through it.
    if (CDocument* pDoc = GetActiveDocument())
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
            if (auto* pView = dynamic_cast<CR3DView*>(pDoc->GetNextView(pos))) {
                // A 3D view inside another kind of frame is left alone.
                if (auto* pPopup = dynamic_cast<C3DPopupFrame*>(pView->GetParentFrame()))
                    aPopups.push_back(pPopup);
            }
    for (C3DPopupFrame* pPopup : aPopups)
        pPopup->DestroyWindow();
    // Comes last, since the base class may destroy this frame and with it the document.
    CKapMDIChildFrame::OnClose();
}

void CChildFrame::OnResetObjectMenus() { vResetContextMenuUsage(); }

void CChildFrame::OnUpdateResetObjectMenus(CCmdUI* pCmdUI) { pCmdUI->Enable(bHasIntelligentMenus()); }

void CChildFrame::OnZoomFull()
{
    if (CKapView* pView = pGetKapView())
        pView->OnZoomFull();
}

void CChildFrame::OnZoomOut()
{
    if (CKapView* pView = pGetKapView())
        pView->vZoomOut();
}

void CChildFrame::OnZoomPrevious()
{
    if (CKapView* pView = pGetKapView())
        pView->vZoomPrevious();
}

void CChildFrame::OnObjectInformation()
{
    if (CRStatusBar* pBar = pGetStatusBar())
        pBar->vSetInfoVisible(!pBar->bInfoVisible());
}

void CChildFrame::OnUpdateObjectInformation(CCmdUI* pCmdUI)
{
    CRStatusBar* pBar = pGetStatusBar();
    pCmdUI->SetCheck(pBar != nullptr && pBar->bInfoVisible() ? 1 : 0);
}

void CChildFrame::OnDrawingPreferences()
{
    CKapView* pView = pGetKapView();
    if (pView == nullptr)
        return;
    // The sheet works on the view's show mode through the pointer, and the view itself runs the
    // sheet.
    CRDrawAlt sheet(CKapView::strGetDrawingPreferencesCaption(), &pView->showMode, nullptr);
    sheet.vSetStartPage(0);
    pView->vEditDrawingPreferences(sheet);
}

// Serves every plain on/off display entry in the message map; the show mode decides from the id
// which flag changes.
BOOL CChildFrame::OnDisplayToggle(UINT nId)
{
    CKapDoc* pDoc = pGetKapDoc();
    if (CKapView* pView = pGetKapView())
    {
        // The caches go before the show mode changes, so that the redraw below does not use
        // anything prepared under the old settings.
        pView->vResetCaches();
        // The result decides only about the redraw. The project is marked as modified below in
        // either case.
        if (pView->showMode.vOnCommand(nId, pDoc))
        {
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            if (pDoc != nullptr)
                pDoc->vUpdateView(pView);
        }
    }
    // Display settings are part of the project.
    if (pDoc != nullptr)
        pDoc->vSetModified(true);
    return TRUE;
}

void CChildFrame::OnUpdateDisplayToggle(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetKapDoc();
    CRShowMode* pMode = pGetShowMode();
    pCmdUI->SetCheck(pMode != nullptr && pMode->uGetByCommand(pCmdUI->m_nID) != 0 ? 1 : 0);
    // The document and show mode are tested before they are used, so an entry is greyed when
    // either is missing.
    pCmdUI->Enable(pDoc != nullptr && pDoc->bViewerFile != 0 && pMode != nullptr
                   && pMode->bIsCommandEnabled(pCmdUI->m_nID));
}

// Studs are drawn as part of the wall panels, so the entry is greyed while panels are hidden. Its
// check mark still shows the stored flag.
void CChildFrame::OnUpdateShowStuds(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(bShowFlag(FLAG_STUDS) ? 1 : 0);
    pCmdUI->Enable(bShowFlag(FLAG_WALL_PANELS));
}

// Depends on the trusses in the same way: hiding them greys the entry but leaves its flag as it
// was.
void CChildFrame::OnUpdateShowCentreLine(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(bShowFlag(FLAG_CENTRE_LINE) ? 1 : 0);
    pCmdUI->Enable(bShowFlag(FLAG_TRUSSES));
}

void CChildFrame::OnUpdateShowTrussView(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(bShowFlag(FLAG_TRUSS_VIEW) ? 1 : 0);
    // Either of the two is enough, unlike the centre line, which needs the trusses.
    pCmdUI->Enable(bShowFlag(FLAG_TRUSSES) || bShowFlag(FLAG_WALL_PANELS));
}

// Shares the toggle with the other display entries, then brings the list beside the drawing into
// line with the layers now shown.
BOOL CChildFrame::OnDisplayAllLayers(UINT nId)
{
    OnDisplayToggle(nId);
    CKapDoc* pDoc = pGetKapDoc();
    CRListForm* pList = pGetListForm();
    if (pDoc != nullptr && pList != nullptr)
    {
        pList->vRefresh(pDoc);
        // Must follow the refresh, so that the selection is applied to the list's new contents.
        pList->vSetSelection(*pDoc->pGetSelection());
    }
    return TRUE;
}

void CChildFrame::OnUpdateDisplayAllLayers(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetKapDoc();
    CRShowMode* pMode = pGetShowMode();
    pCmdUI->SetCheck(bShowFlag(FLAG_ALL_LAYERS) ? 1 : 0);
    // On top of the usual conditions the project must use layers and have more than one; with a
    // single layer there is nothing to switch.
    pCmdUI->Enable(pDoc != nullptr && pDoc->bViewerFile != 0 && pMode != nullptr
                   && pMode->bIsCommandEnabled(pCmdUI->m_nID) && pDoc->pGetLayers()->nGetCount() > 1
                   && pDoc->bUseLayers());
}

// Stores a level number instead of flipping a flag, so choosing the level already shown changes
// nothing.
BOOL CChildFrame::OnInfillLevel(UINT nId)
{
    CKapView* pView = pGetKapView();
    CKapDoc* pDoc = pGetKapDoc();
    // A missing view is passed over quietly, whereas a view without a document is reported as a
    // failed check.
    if (pView == nullptr || bCheckFailed(pDoc != nullptr))
        return TRUE;
    pView->vResetCaches();
    pView->showMode.vSetFlag(FLAG_LEVEL, short(nLevelOfCommand(nId)));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // No sender is given, so every view of the document is told, this one included;
    // OnDisplayToggle updates its own view alone.
    pDoc->UpdateAllViews(nullptr);
    return TRUE;
}

void CChildFrame::OnUpdateInfillLevel(CCmdUI* pCmdUI)
{
    int nLevel = nGetShowFlag(FLAG_LEVEL);
    // Undoes the gap in the stored numbers. Collar level 4 becomes 3, and 33023 + 3 = 33026 is the
    // collar entry's id; without this step no entry would be checked at collar level.
    if (nLevel == 4)
        nLevel = 3;
    pCmdUI->SetCheck(pCmdUI->m_nID == UINT(ID_LEVEL_ALL + nLevel) ? 1 : 0);
}

BOOL CChildFrame::OnSnapToggle(UINT nId)
{
    // The snap mode belongs to the document, so the change holds for each of its plan windows. It
    // affects later input, not the drawing, hence no redraw.
    if (CKapDoc* pDoc = pGetKapDoc())
        pDoc->pGetSnapMode()->vOnCommand(nId);
    return TRUE;
}

void CChildFrame::OnUpdateSnapToggle(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetKapDoc();
    // Without a document the entry is simply unchecked.
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->pGetSnapMode()->bIsOn(pCmdUI->m_nID) ? 1 : 0);
}
