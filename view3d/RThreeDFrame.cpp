/*
 * Runs the 3D window's frame: its toolbar, its menu commands and the one active 3D command it
 * owns. OnCmdMsg first greys plan commands, then tries a table of commands kept in
 * CRThreeDToolbarFunctions, then falls back to the base class and its message map. Most display
 * commands change flags in the view's show mode, redraw through vRefreshView and end with
 * vMarkChanged. Update handlers read the same flags back to set check marks. View and document are
 * looked up anew for each command and may be null.
 */
#include "view3d/RThreeDFrame.h"

#include <algorithm>

#include "app/DpiScale.h"
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "commands/RCommand3D.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "drawing/RSnapMode.h"
#include "mainframe/3DPopupFrame.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RToolBar.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "project/AppFlags.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "truss/Truss.h"
#include "trussedit/RListForm.h"
#include "commands/RCmdDistance.h"
#include "view3d/R3DView.h"
#include "view3d/RCmdSel3D.h"
#include "views/KapView.h"

// Lets the framework create the frame from its runtime class by name of the class alone, which
// requires a constructor without arguments.
IMPLEMENT_DYNCREATE(CRThreeDFrame, CKapMDIChildFrame)

namespace kvthreedframe {
// Some of these ids are compared as ranges or subtracted from one another, for instance the level,
// infill and selection ids. Those runs must stay consecutive, and a changed value must still match
// the menu and toolbar resources.
enum
{
    ID_TOOLBAR = 340,
    ID_TOOLBAR_RESOURCE = 339,
    ID_COLOUR_BITMAP = 2531,
    IDS_EXPORT_FILTER = 64814,
    TOOLBAR_STYLE = 0x50002800,
    TOOLBAR_CTRL_FLAT = 0x800,
    TOOLBAR_BAR_STYLES = 0x30,

    ID_ZOOM_FULL = 32787,
    ID_ZOOM_PREVIOUS = 32788,
    ID_WINDOW_3D = 32952,
    ID_SELECT_ALL = 32884,
    ID_OBJECT_INFORMATION = 33051,
    ID_SELECTION_NORMAL = 2349,
    ID_SELECTION_TRUSS = 2351,
    ID_SHOW_WALL = 32807,
    ID_SHOW_WALL_PANEL = 33245,
    ID_SHOW_WALL_SIDES = 32967,
    ID_SHOW_ROOF_SURFACES = 32806,
    ID_SHOW_TRUSSES = 32805,
    ID_SHOW_ATTIC = 33346,
    ID_SHOW_BRACING = 33033,
    ID_SHOW_ALL_BRACING = 33032,
    ID_DISPLAY_ALL_LAYERS = 32982,
    ID_TRUSS_LINES = 32965,
    ID_TRUSS_SOLID = 32966,
    ID_WALL_LINES = 32961,
    ID_WALL_SOLID = 32962,
    ID_WALL_OTHER = 33038,
    ID_ROOF_LINES = 32963,
    ID_ROOF_SOLID = 32964,
    ID_ROOF_TRANSPARENT = 33254,
    ID_DECKING_SOLID = 2303,
    ID_DECKING_TRANSPARENT = 2304,
    ID_DECKING_LINES = 2305,
    ID_DECKING_SHEETS = 32819,
    ID_Z_TOLERANCE_UP = 33041,
    ID_Z_TOLERANCE_DOWN = 33042,
    ID_SNAP_INTERSECTIONS = 32809,
    ID_SNAP_CENTRES = 32811,
    ID_SNAP_ENDS = 32810,
    ID_SNAP_STRAIGHT = 32897,
    ID_LEVEL_ALL = 33043,
    ID_LEVEL_RAFTER = 33045,
    ID_LEVEL_COLLAR = 33307,
    ID_INFILL_ALL = 33023,
    ID_INFILL_RAFTER = 33025,
    ID_ELEVATION = 32971,
    ID_ELEVATION_ANGLE = 32973,
    ID_DIRECTION_0 = 32957,
    ID_DIRECTION_270 = 32960,
    ID_BIRDS_EYE = 32972,
    ID_CONTOUR_LINES = 33260,
    ID_STEP_DONE = 32813,
    ID_END_COMMAND = 32814,
    ID_CANCEL = 32799,
    ID_SELECT = 32771,
    ID_SYNC_LAYERS = 32987,
    ID_MEASURE_DISTANCE = 32785,
    ID_SEPARATE_WINDOW = 32974,
    POPUP_STYLE = 0xcf8000,

    // These number the show mode's flags and are a different set from the command ids above:
    // vSetFlag takes a FLAG_ value, bFlagOfCommand takes an ID_ value. Mixing them up compiles
    // without complaint, as both are plain integers.
    FLAG_TRUSSES = 6,
    FLAG_ROOFS = 7,
    FLAG_WALL_LINES = 19,
    FLAG_ROOF_LINES = 20,
    FLAG_WALL_SOLID = 22,
    FLAG_ROOF_SOLID = 23,
    FLAG_WALLS = 25,
    FLAG_WALL_OTHER = 30,
    FLAG_LEVEL = 37,
    FLAG_ROOF_TRANSPARENT = 58,
    FLAG_DECKING = 66,
    FLAG_DECKING_SOLID = 67,
    FLAG_DECKING_TRANSPARENT = 69,

    COMMON_Z_TOLERANCE = 29,
    APPFLAG_CONTOUR_LINES = 9,
};

// The plan-editing commands of the main frame, which mean nothing while a
// 3D window is in front.
const UINT g_anDisabledIn3D[] = {
    33246, 33029, 32802, 32801, 32800, 32981, 32778, 32779, 32780, 32781, 32782, 32783, 32784, 32771, 32840,
    32791, 32882, 32793, 33028, 33017, 33040, 32841, 32789, 32850, 33059, 32851, 32887, 32896, 32849, 32975,
    32848, 32859, 32836, 32790, 32837, 32839, 32936, 32937, 32938, 32942, 33282, 33286, 33287, 57609, 32869,
    32866, 32867, 32904, 32991, 33080, 33077, 32995, 33046, 32998, 33014, 33039, 33048, 33111, 33129, 33131,
    33132, 33034, 33113, 33114, 33115, 33116, 33221, 33227, 33226, 33248, 33238, 2398,  33118, 33117, 33122,
    33119, 3095,  33229, 32894, 33081, 33257, 33056, 3091,  3089,  3092,  33121, 33120, 33301, 33112, 33313,
};

// Gives null when there is no main window or it is of another class, for instance while the
// program closes, so callers test the result.
CMainFrame* pMainFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

} // namespace kvthreedframe

using namespace kvthreedframe;

// ---- CRThreeDToolbarFunctions -------------------------------------------------

CRThreeDToolbarFunctions::CRThreeDToolbarFunctions() = default;

// The toolbar leaves the main frame's register before it goes, or the main frame would keep a
// pointer to a destroyed bar. The main frame may already be gone, and the bar may have no window;
// both cases are passed over.
CRThreeDToolbarFunctions::~CRThreeDToolbarFunctions()
{
    if (m_pToolBar == nullptr)
        return;
    if (CMainFrame* pMain = pMainFrame())
        pMain->vUnregisterToolbar(m_pToolBar.get());
    if (m_pToolBar->GetSafeHwnd() != nullptr)
        m_pToolBar->DestroyWindow();
}

bool CRThreeDToolbarFunctions::bCreateToolBar(CWnd* pParent)
{
    m_pToolBar = std::make_unique<CRToolBar>();
    // Both steps must succeed. If either fails the pointer is reset, so the destructor and other
    // users see no toolbar rather than a half-made one.
    if (!m_pToolBar->CreateEx(pParent, TOOLBAR_CTRL_FLAT, TOOLBAR_STYLE, CRect(2, 2, 2, 2), ID_TOOLBAR) ||
        !m_pToolBar->LoadToolBar(ID_TOOLBAR_RESOURCE)) {
        m_pToolBar.reset();
        return false;
    }
    m_pToolBar->SetBarStyle(m_pToolBar->GetBarStyle() | TOOLBAR_BAR_STYLES);
    // A toolbar button must exceed its image by 7 pixels in width and 6 in height, so a 16 by 15
    // image needs a 23 by 21 button before scaling.
    m_pToolBar->SetSizes(CSize(nScaleByDpi(16 + 7), nScaleByDpi(15 + 6)), CSize(nScaleByDpi(16), nScaleByDpi(15)));
    if (CMainFrame* pMain = pMainFrame())
        pMain->vRegisterToolbar(m_pToolBar.get(), ID_TOOLBAR, ID_TOOLBAR_RESOURCE, ID_COLOUR_BITMAP);
    return true;
}

// Translates the result into what a WM_CREATE handler returns: 0 goes on, -1 makes the window's
// creation fail.
int CRThreeDToolbarFunctions::nCreateToolbar(CWnd* pFrame) { return bCreateToolBar(pFrame) ? 0 : -1; }

namespace kvthreedframe {
// One row of the dispatch table: an inclusive id range, the handler that carries the command out
// and the one that updates its menu item or button.
struct CSharedCommand
{
    UINT nFirst;
    UINT nLast;
    void (CRThreeDToolbarFunctions::*pfnCommand)();
    void (CRThreeDToolbarFunctions::*pfnUpdate)(CCmdUI*);
};

using F = CRThreeDToolbarFunctions;
// The smaller id must stand first, since a row the other way round matches nothing. That is why
// ID_SHOW_TRUSSES (32805) comes before ID_SHOW_ROOF_SURFACES (32806). A range also catches the ids
// between its ends, so check what lies there before widening one.
const CSharedCommand g_aSharedCommands[] = {
    {ID_SHOW_WALL, ID_SHOW_WALL, &F::OnShowFlag, &F::OnUpdateShowFlag},
    {ID_SHOW_WALL_PANEL, ID_SHOW_WALL_PANEL, &F::OnShowFlag, &F::OnUpdateShowFlag},
    {ID_SHOW_WALL_SIDES, ID_SHOW_WALL_SIDES, &F::OnShowFlag, &F::OnUpdateShowFlag},
    {ID_SHOW_TRUSSES, ID_SHOW_ROOF_SURFACES, &F::OnShowFlag, &F::OnUpdateShowFlag},
    {ID_SHOW_BRACING, ID_SHOW_BRACING, &F::OnShowFlag, &F::OnUpdateShowFlag},
    {ID_SHOW_ALL_BRACING, ID_SHOW_ALL_BRACING, &F::OnShowFlag, &F::OnUpdateShowFlag},
    {ID_WALL_LINES, ID_WALL_SOLID, &F::OnWallMode, &F::OnUpdateWallMode},
    {ID_WALL_OTHER, ID_WALL_OTHER, &F::OnWallMode, &F::OnUpdateWallMode},
    {ID_ROOF_LINES, ID_ROOF_LINES, &F::OnRoofMode, &F::OnUpdateRoofMode},
    {ID_ROOF_TRANSPARENT, ID_ROOF_TRANSPARENT, &F::OnRoofMode, &F::OnUpdateRoofMode},
    {ID_ROOF_SOLID, ID_ROOF_SOLID, &F::OnRoofMode, &F::OnUpdateRoofMode},
    {ID_Z_TOLERANCE_UP, ID_Z_TOLERANCE_DOWN, &F::OnZTolerance, &F::OnUpdateZTolerance},
    {ID_TRUSS_LINES, ID_TRUSS_SOLID, &F::OnTrussMode, &F::OnUpdateTrussMode},
    {ID_CONTOUR_LINES, ID_CONTOUR_LINES, &F::OnContourLines, &F::OnUpdateContourLines},
    {ID_LEVEL_ALL, ID_LEVEL_RAFTER, &F::OnLevel, &F::OnUpdateLevel},
    {ID_LEVEL_COLLAR, ID_LEVEL_COLLAR, &F::OnLevel, &F::OnUpdateLevel},
    {ID_SHOW_ATTIC, ID_SHOW_ATTIC, &F::OnAtticRoom, &F::OnUpdateAtticRoom},
    {ID_DECKING_SOLID, ID_DECKING_LINES, &F::OnDeckingMode, &F::OnUpdateDeckingMode},
    {ID_ELEVATION, ID_ELEVATION, &F::OnElevation, &F::OnUpdateElevation},
    {ID_ELEVATION_ANGLE, ID_ELEVATION_ANGLE, &F::OnElevationAngle, &F::OnUpdateElevationDirection},
    {ID_BIRDS_EYE, ID_BIRDS_EYE, &F::OnElevationDirection, &F::OnUpdateElevationDirection},
    {ID_DIRECTION_0, ID_DIRECTION_270, &F::OnElevationDirection, &F::OnUpdateElevationDirection},
};
} // namespace kvthreedframe

// Looks the id up in the table and calls the matching handler; the first matching row wins. FALSE
// leaves the message to the caller, which passes it on to the base class.
BOOL CRThreeDToolbarFunctions::bOnToolbarCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, void* pExtra,
                                                AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode != (int)CN_COMMAND && nCode != (int)CN_UPDATE_COMMAND_UI)
        return FALSE;
    for (const CSharedCommand& c : g_aSharedCommands) {
        if (nID < c.nFirst || nID > c.nLast)
            continue;
        // With pHandlerInfo set the framework merely asks whether a handler exists, as it does to
        // grey commands without one. The command must not run then, so the target is filled in and
        // TRUE returned.
        if (pHandlerInfo != nullptr) {
            pHandlerInfo->pTarget = pTarget;
            return TRUE;
        }
        if (nCode == (int)CN_UPDATE_COMMAND_UI) {
            if (pExtra == nullptr)
                return FALSE;
            (this->*c.pfnUpdate)(static_cast<CCmdUI*>(pExtra));
        } else
            (this->*c.pfnCommand)();
        return TRUE;
    }
    return FALSE;
}

CKapDoc* CRThreeDToolbarFunctions::pGetKapDoc() { return DYNAMIC_DOWNCAST(CKapDoc, pGetDocument()); }

// The show mode belongs to the view. The pointer is fetched for each use and is not to be kept
// beyond the view's life.
CRShowMode* CRThreeDToolbarFunctions::pGet3DShowMode()
{
    CR3DView* pView = pGet3DView();
    return pView != nullptr ? pView->m_pShowMode.get() : nullptr;
}

// The handlers in the table take no id, so it is read from the message being handled. The low word
// of wParam holds it: 0x000180C5, as an accelerator sends it, gives 0x80C5 = 32965,
// ID_TRUSS_LINES. A handler called directly from another command's handler would therefore see
// that other command's id.
UINT CRThreeDToolbarFunctions::nCurrentCommand()
{
    const MSG* pMsg = pGetCurrentMessage();
    return pMsg != nullptr ? LOWORD(pMsg->wParam) : 0;
}

bool CRThreeDToolbarFunctions::bForProject()
{
    CKapDoc* pDoc = pGetKapDoc();
    return pDoc != nullptr && pDoc->bViewerFile != 0;
}

// Both steps finish before the call returns: SendMessage waits for the view to handle
// ID_SYNC_LAYERS, and RDW_UPDATENOW paints at once. Flags must thus be set before calling this. A
// view without a window is left alone.
void CRThreeDToolbarFunctions::vRefreshView()
{
    CR3DView* pView = pGet3DView();
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    ::SendMessage(pView->GetSafeHwnd(), WM_COMMAND, ID_SYNC_LAYERS, 0);
    pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CRThreeDToolbarFunctions::vMarkChanged()
{
    if (CKapDoc* pDoc = pGetKapDoc())
        pDoc->vSetModified(false);
}

// Takes a command id and lets the show mode find the flag behind it. Without a view the answer is
// false, so update handlers show the item unchecked.
bool CRThreeDToolbarFunctions::bFlagOfCommand(UINT nId)
{
    CRShowMode* pMode = pGet3DShowMode();
    return pMode != nullptr && pMode->uGetByCommand(nId) != 0;
}

void CRThreeDToolbarFunctions::vSetFlag(int n, bool bOn)
{
    if (CRShowMode* pMode = pGet3DShowMode())
        pMode->vSetFlag(n, bOn ? 1 : 0);
}

// Redraws when the show mode reports that it carried out the command; vMarkChanged runs either
// way, even without a view.
void CRThreeDToolbarFunctions::vToggleShowFlag(UINT nId)
{
    CRShowMode* pMode = pGet3DShowMode();
    if (pMode != nullptr && pMode->vOnCommand(nId, pGetKapDoc()))
        vRefreshView();
    vMarkChanged();
}

void CRThreeDToolbarFunctions::OnShowFlag() { vToggleShowFlag(nCurrentCommand()); }

void CRThreeDToolbarFunctions::OnUpdateShowFlag(CCmdUI* pCmdUI)
{
    CRShowMode* pMode = pGet3DShowMode();
    pCmdUI->SetCheck(bFlagOfCommand(pCmdUI->m_nID) ? 1 : 0);
    pCmdUI->Enable(bForProject() && pMode != nullptr && pMode->bIsCommandEnabled(pCmdUI->m_nID));
}

void CRThreeDToolbarFunctions::OnTrussMode()
{
    const UINT nId = nCurrentCommand();
    CRShowMode* pMode = pGet3DShowMode();
    if (pMode == nullptr)
        return;
    // If this way of drawing is already chosen but trusses are hidden, the click brings the
    // trusses back and keeps the choice. Passing it to vOnCommand as well would work on the
    // drawing flag, which is right as it is.
    if (bFlagOfCommand(nId) && !bFlagOfCommand(ID_SHOW_TRUSSES))
        vSetFlag(FLAG_TRUSSES, true);
    else if (pMode->vOnCommand(nId, pGetKapDoc())) {
        vSetFlag(FLAG_TRUSSES, true);
        vRefreshView();
    }
    vMarkChanged();
}

// The drawing flag stays set while trusses are hidden, so the check mark needs both flags.
void CRThreeDToolbarFunctions::OnUpdateTrussMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(bFlagOfCommand(pCmdUI->m_nID) && bFlagOfCommand(ID_SHOW_TRUSSES) ? 1 : 0);
    pCmdUI->Enable(bForProject());
}

// Common logic for walls and roofs. Choosing the way already in use shows or hides the whole
// surface; choosing another one shows the surface and makes that way the sole one. nMasterFlag and
// nShowId must stand for the same surface, the first for writing and the second for reading.
void CRThreeDToolbarFunctions::vOnSurfaceKind(UINT nId, int nMasterFlag, UINT nShowId, UINT nLinesId,
                                              UINT nSolidId, const int (&anOff)[3][2])
{
    CRShowMode* pMode = pGet3DShowMode();
    if (pMode == nullptr)
        return;
    if (bFlagOfCommand(nId)) {
        vSetFlag(nMasterFlag, !bFlagOfCommand(nShowId));
    } else if (pMode->vOnCommand(nId, pGetKapDoc())) {
        // One way of drawing at a time: the other two go off.
        vSetFlag(nMasterFlag, true);
        // Picks the row of flags to clear. For walls, ID_WALL_SOLID gives k = 1, and row 1 clears
        // FLAG_WALL_OTHER and FLAG_WALL_LINES. An id that is neither lines nor solid falls to row
        // 2.
        const int k = nId == nLinesId ? 0 : nId == nSolidId ? 1 : 2;
        vSetFlag(anOff[k][0], false);
        vSetFlag(anOff[k][1], false);
    } else {
        vMarkChanged();
        return;
    }
    vRefreshView();
    vMarkChanged();
}

void CRThreeDToolbarFunctions::OnWallMode()
{
    // Rows stand in the order lines, solid, other, as vOnSurfaceKind indexes them. Each row names
    // the two flags other than its own; their order within the row does not matter.
    const int anOff[3][2] = {{FLAG_WALL_OTHER, FLAG_WALL_SOLID},
                             {FLAG_WALL_OTHER, FLAG_WALL_LINES},
                             {FLAG_WALL_SOLID, FLAG_WALL_LINES}};
    vOnSurfaceKind(nCurrentCommand(), FLAG_WALLS, ID_SHOW_WALL, ID_WALL_LINES, ID_WALL_SOLID, anOff);
}

void CRThreeDToolbarFunctions::OnUpdateWallMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(bFlagOfCommand(pCmdUI->m_nID) && bFlagOfCommand(ID_SHOW_WALL) ? 1 : 0);
    pCmdUI->Enable(bForProject());
}

void CRThreeDToolbarFunctions::OnRoofMode()
{
    const int anOff[3][2] = {{FLAG_ROOF_SOLID, FLAG_ROOF_TRANSPARENT},
                             {FLAG_ROOF_LINES, FLAG_ROOF_TRANSPARENT},
                             {FLAG_ROOF_SOLID, FLAG_ROOF_LINES}};
    vOnSurfaceKind(nCurrentCommand(), FLAG_ROOFS, ID_SHOW_ROOF_SURFACES, ID_ROOF_LINES, ID_ROOF_SOLID, anOff);
}

void CRThreeDToolbarFunctions::OnUpdateRoofMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(bFlagOfCommand(pCmdUI->m_nID) && bFlagOfCommand(ID_SHOW_ROOF_SURFACES) ? 1 : 0);
    pCmdUI->Enable(bForProject());
}

// Unlike walls and roofs, the lines here can be combined with a filled kind: solid and transparent
// exclude each other, while lines have a flag of their own that neither touches.
void CRThreeDToolbarFunctions::OnDeckingMode()
{
    const UINT nId = nCurrentCommand();
    CRShowMode* pMode = pGet3DShowMode();
    if (pMode == nullptr)
        return;
    const bool bOn = bFlagOfCommand(nId);
    if (nId == ID_DECKING_LINES) {
        if (bOn && !bFlagOfCommand(ID_DECKING_SHEETS))
            vSetFlag(FLAG_DECKING, true);
        else if (pMode->vOnCommand(nId, pGetKapDoc())) {
            vSetFlag(FLAG_DECKING, true);
            vRefreshView();
        }
    } else if (bOn) {
        if (!bFlagOfCommand(ID_DECKING_LINES))
            vSetFlag(FLAG_DECKING, !bFlagOfCommand(ID_DECKING_SHEETS));
        // bOn is true in this branch, so !bOn switches the chosen kind off. The master flag above
        // is left alone while lines are on, or the lines would vanish together with the filling.
        vSetFlag(nId == ID_DECKING_SOLID ? FLAG_DECKING_SOLID : FLAG_DECKING_TRANSPARENT, !bOn);
        vRefreshView();
    } else if (pMode->vOnCommand(nId, pGetKapDoc())) {
        vSetFlag(FLAG_DECKING, true);
        vSetFlag(nId == ID_DECKING_SOLID ? FLAG_DECKING_TRANSPARENT : FLAG_DECKING_SOLID, false);
        vRefreshView();
    }
    vMarkChanged();
}

void CRThreeDToolbarFunctions::OnUpdateDeckingMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(bFlagOfCommand(pCmdUI->m_nID) && bFlagOfCommand(ID_DECKING_SHEETS) ? 1 : 0);
    pCmdUI->Enable(bForProject());
}

void CRThreeDToolbarFunctions::OnZTolerance()
{
    // The window's own project takes the new tolerance: a separate 3D window
    // may show another project than the one in front in the main window.
    CKapDoc* pDoc = pGetKapDoc();
    if (pDoc == nullptr)
        return;
    double x = pDoc->pGetCommon()->dGetReal(COMMON_Z_TOLERANCE);
    // A step against the current sign first returns to 0, then counts on by 1. Pressing up from -3
    // gives 0, 1, 2; pressing down from 2 gives 0, -1, -2.
    if (nCurrentCommand() == ID_Z_TOLERANCE_UP)
        x = x < 0 ? 0 : x + 1;
    else
        x = x > 0 ? 0 : x - 1;
    // Stored before the roof command goes out, because that message is handled at once and
    // redraws. It is sent as a real message so that OnRoofMode reads the roof id through
    // nCurrentCommand and not the tolerance id.
    pDoc->pGetCommon()->vSetReal(COMMON_Z_TOLERANCE, x);
    // The tolerance shows only on filled roofs.
    if (!bFlagOfCommand(ID_SHOW_ROOF_SURFACES) || bFlagOfCommand(ID_ROOF_LINES))
        nSendToFrame(WM_COMMAND, ID_ROOF_TRANSPARENT, 0);
    vRefreshView();
    vMarkChanged();
}

void CRThreeDToolbarFunctions::OnUpdateZTolerance(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetKapDoc();
    const double x = pDoc != nullptr ? pDoc->pGetCommon()->dGetReal(COMMON_Z_TOLERANCE) : 0.0;
    const bool bFilled = bFlagOfCommand(ID_ROOF_SOLID) || bFlagOfCommand(ID_ROOF_TRANSPARENT);
    // The two buttons show the sign of the tolerance: 2 checks up, -1 checks down, and 0 checks
    // neither.
    const bool bSign = pCmdUI->m_nID == ID_Z_TOLERANCE_UP ? x > 0 : x < 0;
    pCmdUI->SetCheck(bFlagOfCommand(ID_SHOW_ROOF_SURFACES) && bFilled && bSign ? 1 : 0);
    pCmdUI->Enable(bForProject());
}

void CRThreeDToolbarFunctions::OnLevel()
{
    const UINT nId = nCurrentCommand();
    CRShowMode* pMode = pGet3DShowMode();
    if (pMode == nullptr)
        return;
    vSetFlag(FLAG_TRUSSES, true);
    // The three consecutive ids 33043 to 33045 become levels 0 to 2. The collar id lies apart,
    // where subtracting would give 264, so it is set to 4 by hand.
    pMode->vSetFlag(FLAG_LEVEL, (short)(nId == ID_LEVEL_COLLAR ? 4 : nId - ID_LEVEL_ALL));
    vRefreshView();
    vMarkChanged();
}

void CRThreeDToolbarFunctions::OnUpdateLevel(CCmdUI* pCmdUI)
{
    CRShowMode* pMode = pGet3DShowMode();
    const int nLevel = pMode != nullptr ? pMode->nGetFlag(FLAG_LEVEL) : 0;
    // Reverses the mapping of OnLevel: level 4 belongs to the collar button, level 1 to id 33043 +
    // 1 = 33044. The check mark also needs visible trusses, as OnLevel turns them on together with
    // the level.
    const bool bThis = nLevel == 4 ? pCmdUI->m_nID == ID_LEVEL_COLLAR
                                   : pCmdUI->m_nID != ID_LEVEL_COLLAR && pCmdUI->m_nID == (UINT)(ID_LEVEL_ALL + nLevel);
    pCmdUI->SetCheck(bThis && pMode != nullptr && pMode->uGetFlag(FLAG_TRUSSES) != 0 ? 1 : 0);
}

void CRThreeDToolbarFunctions::OnAtticRoom()
{
    CRShowMode* pMode = pGet3DShowMode();
    if (pMode != nullptr && pMode->vOnCommand(ID_SHOW_ATTIC, pGetKapDoc()))
        vRefreshView();
    vMarkChanged();
}

void CRThreeDToolbarFunctions::OnUpdateAtticRoom(CCmdUI* pCmdUI)
{
    CRShowMode* pMode = pGet3DShowMode();
    pCmdUI->SetCheck(bFlagOfCommand(ID_SHOW_ATTIC) ? 1 : 0);
    pCmdUI->Enable(bForProject() && pMode != nullptr && pMode->bIsCommandEnabled(ID_SHOW_ATTIC));
}

// Held in the CRAppFlags instance and not in this view's show mode, so the setting is not tied to
// one 3D window.
void CRThreeDToolbarFunctions::OnContourLines() { CRAppFlags::pInstance()->vToggle(APPFLAG_CONTOUR_LINES); }

void CRThreeDToolbarFunctions::OnUpdateContourLines(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(CRAppFlags::pInstance()->bGet(APPFLAG_CONTOUR_LINES) ? 1 : 0);
}

void CRThreeDToolbarFunctions::OnElevation()
{
    if (CR3DView* pView = pGet3DView())
        pView->vToggleElevation();
}

void CRThreeDToolbarFunctions::OnUpdateElevation(CCmdUI* pCmdUI)
{
    CR3DView* pView = pGet3DView();
    pCmdUI->SetCheck(pView != nullptr && pView->m_renderer.bIsOrthographic() ? 1 : 0);
}

void CRThreeDToolbarFunctions::OnElevationAngle()
{
    if (CR3DView* pView = pGet3DView())
        pView->vSetElevationAngle();
}

void CRThreeDToolbarFunctions::OnElevationDirection()
{
    CR3DView* pView = pGet3DView();
    if (pView == nullptr)
        return;
    const UINT nId = nCurrentCommand();
    // Choosing the direction already set works as the elevation switch; another direction is
    // handed to the view.
    if ((int)nId == pView->nGetDirectionCommand())
        pView->vToggleElevation();
    else
        pView->vSetOrthoDirection(nId);
}

// Also serves the elevation angle command, which has no lasting state to show and is therefore
// left unchecked.
void CRThreeDToolbarFunctions::OnUpdateElevationDirection(CCmdUI* pCmdUI)
{
    CR3DView* pView = pGet3DView();
    pCmdUI->SetCheck(pCmdUI->m_nID != ID_ELEVATION_ANGLE && pView != nullptr &&
                     (int)pCmdUI->m_nID == pView->nGetDirectionCommand() && pView->m_renderer.bIsOrthographic()
                         ? 1
                         : 0);
}

// ---- CRThreeDFrame ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRThreeDFrame, CKapMDIChildFrame)
    ON_WM_CREATE()
    ON_COMMAND(ID_ZOOM_FULL, OnZoomFull)
    ON_COMMAND(ID_ZOOM_PREVIOUS, OnZoomPrevious)
    ON_COMMAND(ID_WINDOW_3D, OnWindow3D)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_3D, OnUpdateWindow3D)
    ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_OBJECT_INFORMATION, OnObjectInformation)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_INFORMATION, OnUpdateObjectInformation)
    ON_COMMAND_EX_RANGE(ID_SELECTION_NORMAL, ID_SELECTION_TRUSS, OnSelectionMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SELECTION_NORMAL, ID_SELECTION_TRUSS, OnUpdateSelectionMode)
    ON_COMMAND_EX(ID_DISPLAY_ALL_LAYERS, OnDisplayAllLayers)
    ON_UPDATE_COMMAND_UI(ID_DISPLAY_ALL_LAYERS, OnUpdateDisplayAllLayers)
    ON_COMMAND_EX(ID_SNAP_INTERSECTIONS, OnSnapToggle)
    ON_COMMAND_EX(ID_SNAP_CENTRES, OnSnapToggle)
    ON_COMMAND_EX(ID_SNAP_ENDS, OnSnapToggle)
    ON_COMMAND_EX(ID_SNAP_STRAIGHT, OnSnapToggle)
    ON_UPDATE_COMMAND_UI(ID_SNAP_INTERSECTIONS, OnUpdateSnapToggle)
    ON_UPDATE_COMMAND_UI(ID_SNAP_CENTRES, OnUpdateSnapToggle)
    ON_UPDATE_COMMAND_UI(ID_SNAP_ENDS, OnUpdateSnapToggle)
    ON_UPDATE_COMMAND_UI(ID_SNAP_STRAIGHT, OnUpdateSnapToggle)
    ON_COMMAND_EX_RANGE(ID_INFILL_ALL, ID_INFILL_RAFTER, OnInfillLevel)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INFILL_ALL, ID_INFILL_RAFTER, OnUpdateInfillLevel)
    ON_COMMAND(ID_SEPARATE_WINDOW, OnSeparateWindow)
    ON_COMMAND(ID_MEASURE_DISTANCE, OnMeasureDistance)
    ON_UPDATE_COMMAND_UI(ID_MEASURE_DISTANCE, OnUpdateMeasureDistance)
    ON_COMMAND(ID_STEP_DONE, OnStepDone)
    ON_COMMAND(ID_END_COMMAND, OnEndCommand)
    ON_COMMAND(ID_CANCEL, OnCancel)
END_MESSAGE_MAP()

CRThreeDFrame::CRThreeDFrame()
{
    m_strIniSection = "ChildInfo";
    m_strIniKey = "State";
    m_nExportFilterId = IDS_EXPORT_FILTER;
}

// The frame owns the active command. It is deleted here without vTerminate, in contrast to the
// commands ended from the menu.
CRThreeDFrame::~CRThreeDFrame()
{
    delete m_pActive3DCommand;
    m_pActive3DCommand = nullptr;
}

// The base class goes first, and its failure is passed on. A toolbar that cannot be made returns
// -1 as well and stops the frame from being created.
int CRThreeDFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CKapMDIChildFrame::OnCreate(lpcs) == -1)
        return -1;
    return nCreateToolbar(this);
}

BOOL CRThreeDFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Kept by value because the framework's context lasts just for the creation; OnSeparateWindow
    // later builds the new window from this copy.
    if (pContext != nullptr)
        m_createContext = *pContext;
    return bCreateSplitter(pContext, RUNTIME_CLASS(CR3DView));
}

bool CRThreeDFrame::bIsDisabledIn3D(UINT nID)
{
    return std::find(std::begin(g_anDisabledIn3D), std::end(g_anDisabledIn3D), nID) != std::end(g_anDisabledIn3D);
}

// The order matters. A plan command is greyed first and answered with TRUE, so that no later
// handler can enable it again; then comes the shared table, and last the base class with the
// message map of this frame.
BOOL CRThreeDFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Selecting (32771) is on the list too: in 3D the frame's own selection
    // command is the idle state, never the plan's.
    if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra != nullptr && bIsDisabledIn3D(nID)) {
        static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
        return TRUE;
    }
    if (bOnToolbarCmdMsg(this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CKapMDIChildFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CDocument* CRThreeDFrame::pGetDocument() { return CKapMDIChildFrame::pGetDocument(); }

// Gives null when the frame has no view or one of another class, so its users test the result.
CR3DView* CRThreeDFrame::pGet3DView() { return dynamic_cast<CR3DView*>(CKapChildFrame::pGetView()); }

CWnd* CRThreeDFrame::pGetView() { return pGet3DView(); }

LRESULT CRThreeDFrame::nSendToFrame(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(GetSafeHwnd(), nMessage, wParam, lParam);
}

void CRThreeDFrame::vToggleOption()
{
    CRToolBar* pBar = pGetToolBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    // Flips between flat and raised buttons. ModifyStyle without position flags does not repaint,
    // hence the Invalidate below.
    if ((pBar->GetStyle() & TOOLBAR_CTRL_FLAT) != 0)
        pBar->ModifyStyle(TOOLBAR_CTRL_FLAT, 0);
    else
        pBar->ModifyStyle(0, TOOLBAR_CTRL_FLAT);
    pBar->Invalidate();
}

CRShowMode* CRThreeDFrame::pGetShowMode()
{
    CR3DView* pView = pGet3DView();
    return pView != nullptr ? pView->m_pShowMode.get() : nullptr;
}

// Takes ownership of pCommand and deletes the former command, so passing the one already active
// would leave a dangling pointer. It does not terminate the old command; callers do that first.
// Null leaves the frame without a command.
void CRThreeDFrame::vSetActive3DCommand(CRCommand3D* pCommand)
{
    delete m_pActive3DCommand;
    m_pActive3DCommand = pCommand;
    if (pCommand != nullptr && pGetKapDoc() != nullptr)
        pCommand->m_p3DView = pGet3DView();
}

void CRThreeDFrame::OnZoomFull()
{
    if (CR3DView* pView = pGet3DView())
        pView->vZoomFull();
}

void CRThreeDFrame::OnZoomPrevious()
{
    if (CR3DView* pView = pGet3DView())
        pView->vZoomPrevious();
}

void CRThreeDFrame::OnWindow3D()
{
    if (CR3DView* pView = pGet3DView())
        pView->vUnzoom();
    CKapDoc* pDoc = pGetKapDoc();
    if (pDoc == nullptr)
        return;
    // The first plan view found is brought to the front and the function ends there; a new window
    // is made below if the document has none.
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;) {
        auto* pPlan = dynamic_cast<CKapView*>(pDoc->GetNextView(pos));
        if (pPlan == nullptr)
            continue;
        if (auto* pFrame = dynamic_cast<CMDIChildWnd*>(pPlan->GetParentFrame()))
            pFrame->MDIActivate();
        CWnd* pTop = pPlan->GetOwner() != nullptr ? pPlan->GetOwner() : pPlan->GetParent();
        if (pTop != nullptr)
            pTop->BringWindowToTop();
        return;
    }
    CWinApp* pApp = AfxGetApp();
    // The first registered template makes the new window, so the order in which the application
    // registers its templates matters here.
    POSITION pos = pApp != nullptr ? pApp->GetFirstDocTemplatePosition() : nullptr;
    CDocTemplate* pTemplate = pos != nullptr ? pApp->GetNextDocTemplate(pos) : nullptr;
    CFrameWnd* pFrame = pTemplate != nullptr ? pTemplate->CreateNewFrame(pDoc, nullptr) : nullptr;
    if (pFrame == nullptr)
        return;
    // The frame exists but its views are not initialised until this call, which also makes a view
    // active. Asking for the active view and zooming it must therefore come after.
    pTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    pDoc->vUpdateView();
    if (CView* pNew = pFrame->GetActiveView())
        ::SendMessage(pNew->GetSafeHwnd(), WM_COMMAND, ID_ZOOM_FULL, 0);
}

void CRThreeDFrame::OnUpdateWindow3D(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(1);
    pCmdUI->Enable(TRUE);
}

void CRThreeDFrame::OnSelectAll()
{
    CKapDoc* pDoc = pGetKapDoc();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return;
    CRSelAr* pSelection = pDoc->pGetSelection();
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    // Adds to the present selection and skips trusses already in it, so nothing is listed twice.
    // Frames and views are told once, after the loop.
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
        if (CObject* pTruss = pTrusses->GetAt(i); pTruss != nullptr && !bContains(*pSelection, pTruss))
            pSelection->Add(pTruss);
    pDoc->vNotifyFrames(pSelection);
    pDoc->UpdateAllViews(nullptr);
}

void CRThreeDFrame::OnObjectInformation()
{
    CMainFrame* pMain = pMainFrame();
    if (pMain == nullptr)
        return;
    pMain->m_wndStatusBar.vSetInfoVisible3D(!pMain->m_wndStatusBar.m_bInfoVisible3D);
    pMain->m_wndStatusBar.vApplyInfoVisible3D();
}

void CRThreeDFrame::OnUpdateObjectInformation(CCmdUI* pCmdUI)
{
    CMainFrame* pMain = pMainFrame();
    pCmdUI->SetCheck(pMain != nullptr && pMain->m_wndStatusBar.m_bInfoVisible3D ? 1 : 0);
}

BOOL CRThreeDFrame::OnSelectionMode(UINT nId)
{
    // The consecutive ids 2349 to 2351 become modes 0 to 2. The mode is kept by the application,
    // so it is not a setting of this window alone.
    if (CKapApp* pApp = pGetKapApp())
        pApp->vSet3DSelectionMode((int)(nId - ID_SELECTION_NORMAL));
    vRefreshView();
    // The sheets' 3D viewports show the selection the same way.
    if (CKapDoc* pDoc = pGetKapDoc())
        pDoc->vRefresh3DViewPorts();
    // TRUE tells the framework that an ON_COMMAND_EX handler has dealt with the command; FALSE
    // would send it on to further handlers.
    return TRUE;
}

void CRThreeDFrame::OnUpdateSelectionMode(CCmdUI* pCmdUI)
{
    const CKapApp* pApp = pGetKapApp();
    pCmdUI->SetCheck(pApp != nullptr && pApp->m_n3DSelectionMode == (int)(pCmdUI->m_nID - ID_SELECTION_NORMAL));
}

BOOL CRThreeDFrame::OnDisplayAllLayers(UINT nId)
{
    vToggleShowFlag(nId);
    CKapDoc* pDoc = pGetKapDoc();
    if (CRListForm* pList = pGetListForm(); pList != nullptr && pDoc != nullptr) {
        pList->vRefresh(pDoc);
        // Set after the refresh, so that the refilled list shows the document's selection again.
        pList->vSetSelection(*pDoc->pGetSelection());
    }
    return TRUE;
}

void CRThreeDFrame::OnUpdateDisplayAllLayers(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetKapDoc();
    CRShowMode* pMode = pGetShowMode();
    pCmdUI->SetCheck(bFlagOfCommand(pCmdUI->m_nID) ? 1 : 0);
    // The order of the tests protects pDoc: bForProject is false without a document, so the layer
    // tests at the end are not reached with null.
    pCmdUI->Enable(bForProject() && pMode != nullptr && pMode->bIsCommandEnabled(pCmdUI->m_nID) &&
                   pDoc->pGetLayers()->nGetCount() > 1 && pDoc->bUseLayers());
}

BOOL CRThreeDFrame::OnSnapToggle(UINT nId)
{
    if (CKapDoc* pDoc = pGetKapDoc())
        pDoc->pGetSnapMode()->vOnCommand(nId);
    return TRUE;
}

void CRThreeDFrame::OnUpdateSnapToggle(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetKapDoc();
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->pGetSnapMode()->bIsOn(pCmdUI->m_nID) ? 1 : 0);
    pCmdUI->Enable(bForProject());
}

BOOL CRThreeDFrame::OnInfillLevel(UINT nId)
{
    vSetFlag(FLAG_TRUSSES, true);
    // Ids 33023 to 33025 become levels 0 to 2, stored in the same flag that OnLevel writes, so the
    // later choice replaces the earlier one.
    vSetShowFlag(FLAG_LEVEL, (short)(nId - ID_INFILL_ALL));
    vRefreshView();
    vMarkChanged();
    return TRUE;
}

void CRThreeDFrame::OnUpdateInfillLevel(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(0);
    pCmdUI->Enable(FALSE);
}

void CRThreeDFrame::OnSeparateWindow()
{
    auto* pPopup = dynamic_cast<C3DPopupFrame*>(RUNTIME_CLASS(C3DPopupFrame)->CreateObject());
    if (pPopup == nullptr)
        return;
    // Works on a copy, so the stored context keeps its values whatever is cleared here.
    CCreateContext context = m_createContext;
    // Neither this window nor its view may be taken for the new one's.
    context.m_pCurrentFrame = nullptr;
    context.m_pLastView = nullptr;
    if (!pPopup->LoadFrame(ID_TOOLBAR_RESOURCE, POPUP_STYLE, nullptr, &context)) {
        if (pPopup->GetSafeHwnd() == nullptr)
            delete pPopup;
        return;
    }
    // The separate window goes on showing what this one showed.
    CR3DView* pOld = pGet3DView();
    auto* pNew = dynamic_cast<CR3DView*>(pPopup->GetActiveView());
    // The show mode is copied by content, so each view keeps an object of its own and later
    // changes in one window do not reach the other.
    if (pOld != nullptr && pNew != nullptr && pNew != pOld) {
        *pNew->m_pShowMode = *pOld->m_pShowMode;
        // A frame the new window drew while it was made showed what a new
        // window shows: its lists are drawn anew with what it shows now.
        pNew->vDropCachedLists();
        pNew->Invalidate();
    }
    pPopup->SetTitle(GetTitle());
    pPopup->OnUpdateFrameTitle(TRUE);
    pPopup->ShowWindow(SW_SHOW);
    // Comes last: a frame window deletes itself once its window is destroyed, so no member may be
    // touched afterwards. Title and show mode have been handed over by then.
    DestroyWindow();
}

void CRThreeDFrame::OnMeasureDistance()
{
    // The running command gets its chance to finish before vSetActive3DCommand deletes it.
    if (m_pActive3DCommand != nullptr)
        m_pActive3DCommand->pGetCommand()->vTerminate();
    vSetActive3DCommand(new CRCmdDistance3D(ID_MEASURE_DISTANCE));
}

void CRThreeDFrame::OnUpdateMeasureDistance(CCmdUI* pCmdUI)
{
    const bool bActive = m_pActive3DCommand != nullptr &&
                         m_pActive3DCommand->pGetCommand()->nCmdID == ID_MEASURE_DISTANCE;
    pCmdUI->SetCheck(bActive ? 1 : 0);
    pCmdUI->Enable(TRUE);
}

void CRThreeDFrame::OnStepDone()
{
    // Carries out one step; the command remains the active one until it is ended or replaced.
    if (m_pActive3DCommand != nullptr)
        m_pActive3DCommand->pGetCommand()->vDo();
}

void CRThreeDFrame::OnEndCommand()
{
    if (m_pActive3DCommand == nullptr)
        return;
    m_pActive3DCommand->pGetCommand()->vTerminate();
    delete m_pActive3DCommand;
    // Cleared because vSetActive3DCommand deletes whatever this points to and would otherwise
    // delete the old command twice. The selection command then becomes the idle state; with no
    // active command at all, nothing is started.
    m_pActive3DCommand = nullptr;
    vSetActive3DCommand(new CRCmdSel3D(ID_SELECT));
}

void CRThreeDFrame::OnCancel()
{
    // What escape means is left to the command; the frame itself neither deletes nor replaces it
    // here.
    if (m_pActive3DCommand != nullptr)
        m_pActive3DCommand->pGetCommand()->vOnEscape();
}
