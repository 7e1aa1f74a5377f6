// The plan view's print preview.
#include "views/RPreviewView.h"

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "dialogs/RPrefSheet.h"
#include "project/RCommon.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RDetail.h"
#include "views/RDrawContext.h"
#include "views/RPreviewCommand.h"

#include <algorithm>
#include <cmath>

// The print preview creates its view from a runtime class, which is why both views need dynamic
// creation and a constructor without arguments.
IMPLEMENT_DYNCREATE(CRPreviewView, CPreviewView)
IMPLEMENT_DYNCREATE(CRCassettePreviewView, CRPreviewView)

BEGIN_MESSAGE_MAP(CRPreviewView, CPreviewView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_WM_ENTERMENULOOP()
    ON_WM_EXITMENULOOP()
    ON_COMMAND(CRPreviewView::ID_MOVE, OnMoveCommand)
    ON_UPDATE_COMMAND_UI(CRPreviewView::ID_MOVE, OnUpdateMoveCommand)
    ON_COMMAND(CRPreviewView::ID_DETAIL, OnDetailCommand)
    ON_UPDATE_COMMAND_UI(CRPreviewView::ID_DETAIL, OnUpdateDetailCommand)
    ON_COMMAND(CRPreviewView::ID_3D_DETAIL, On3dDetailCommand)
    ON_UPDATE_COMMAND_UI(CRPreviewView::ID_3D_DETAIL, OnUpdate3dDetailCommand)
    ON_COMMAND(CRPreviewView::ID_REMOVE_ALL_DETAILS, OnRemoveAllDetails)
    ON_COMMAND(CRPreviewView::ID_SHOW_3D_DETAILS, OnShow3dDetails)
    ON_UPDATE_COMMAND_UI(CRPreviewView::ID_SHOW_3D_DETAILS, OnUpdateShow3dDetails)
    ON_COMMAND(CRPreviewView::ID_RESET_POSITION, OnResetPosition)
    ON_COMMAND(CRPreviewView::ID_DELETE, OnDeleteDetail)
    ON_COMMAND(CRPreviewView::ID_PROPERTIES, OnDetailProperties)
    ON_COMMAND(CRPreviewView::ID_DRAWING_PREFERENCES, OnDetailDrawingPreferences)
    ON_COMMAND(CRPreviewView::ID_LAYER, OnDetailLayer)
    ON_COMMAND(CRPreviewView::ID_RESET, OnDetailReset)
    ON_COMMAND(CRPreviewView::ID_ROOF_SETTINGS, OnRoofSettings)
    ON_COMMAND(CRPreviewView::ID_PRINT_SETUP, OnPrintSetup)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRCassettePreviewView, CRPreviewView)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_WM_SETCURSOR()
    ON_WM_RBUTTONUP()
    ON_COMMAND(CRPreviewView::ID_DELETE, OnDeleteCassette)
END_MESSAGE_MAP()

namespace kvpreviewview {
// Rounds to the nearest integer, halves away from zero, so 5 * 1 / 2 gives 3. The product is
// formed in double and cannot overflow an int; a zero divisor gives -1.
int MulDiv(int n, int nNum, int nDen)
{
    return nDen == 0 ? -1 : int(std::llround(double(n) * double(nNum) / double(nDen)));
}
// Printer device units and page units (0.1 mm) at the printer's resolution.
int nDeviceToPage(int n, int nDpi) { return nDpi > 0 ? MulDiv(n, 254, nDpi) : n; }
// One inch is 254 page units, so at 600 dpi 254 units become 600 dots. A resolution of 0, used
// when there is no printer DC, leaves the number unchanged. Rounding makes the two directions
// inexact inverses: 1 dot at 600 dpi is 0 page units.
int nPageToDevice(int n, int nDpi) { return nDpi > 0 ? MulDiv(n, nDpi, 254) : n; }
} // namespace kvpreviewview

using namespace kvpreviewview;

// The whole drawing is borrowed from the document and not deleted by this view; the command is
// owned. Move is the command a new preview starts with.
CRPreviewView::CRPreviewView()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pWholeDrawing = pDoc->pGetDocAsDetail();
    pCommand = new CRPvCmdMove(this);
}

CRPreviewView::~CRPreviewView() { delete pCommand; }

// Takes ownership of the new command. Deleting the old one also deletes its tracker and, for the
// detail commands, a detail not yet placed. Passing the current command changes nothing, as it
// would be deleted while still in use.
void CRPreviewView::vSetCommand(CRPvCommand* pNew)
{
    if (pNew == pCommand)
        return;
    delete pCommand;
    pCommand = pNew;
}

void CRPreviewView::OnDraw(CDC* pDC)
{
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    const bool bStatus = pMain != nullptr && pMain->m_wndStatusBar.GetSafeHwnd() != nullptr;
    CString strStatus;
    // The base class may write the page number into the status bar while it draws, which would
    // wipe out a command's prompt. The text is therefore read before and put back after.
    if (bStatus)
        strStatus = pMain->m_wndStatusBar.GetPaneText(0);
    CPreviewView::OnDraw(pDC);
    // Has to follow the base call, which paints the page over the tracker's outline.
    if (pCommand != nullptr)
        pCommand->vOnKey(pDC);
    if (bStatus)
        pMain->m_wndStatusBar.SetPaneText(0, strStatus);
}

void CRPreviewView::vDrawWholeDrawing(CDC* pDC, CPrintInfo* pInfo)
{
    // Real printing uses another kind of DC and ends here: a screen rectangle has a meaning in the
    // preview alone.
    if (pWholeDrawing == nullptr || pDC == nullptr || !pDC->IsKindOf(RUNTIME_CLASS(CPreviewDC)))
        return;
    (void)pInfo;
    // The sheet print has drawn the plan on the page already; drawn once
    // more through the detail's own page mapping it would only add a
    // stray copy. What the page needs of it is where it lies on the
    // screen, the rectangle Move drags: the print mapping is still the
    // view's, so its frame is taken under it.
    pWholeDrawing->vUpdateScreenRect(pDC);
}

CRDetail* CRPreviewView::pGetItemAt(POINT ptPage)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    // Details are tried first, because they can lie over the whole drawing, whose rectangle would
    // otherwise catch the point.
    if (CRDetail* pDetail = pDoc->pFindDetailAt(ptPage))
        return pDetail;
    if (pWholeDrawing != nullptr) {
        CRect rc(rcWholeDrawingOnPage());
        // PtInRect finds nothing in a rectangle whose corners are swapped, and the change of y
        // direction can swap them. The right and bottom edges do not count as inside.
        rc.NormalizeRect();
        if (rc.PtInRect(ptPage))
            return pWholeDrawing;
    }
    return nullptr;
}

RECT CRPreviewView::rcWholeDrawingOnPage()
{
    // The whole drawing lies on the page where the print mapping put it;
    // between pages the view maps to the screen again.
    auto* pView = dynamic_cast<CKapView*>(m_pPrintView);
    // The caller must have checked pWholeDrawing. Unless the printed view is also the active one,
    // the frame is returned under the mapping in force.
    if (pView == nullptr || pView != pGetActiveKapView())
        return pWholeDrawing->rcGetFrame();
    CRViewTransform* pScreen = pView->pCurTransform;
    // rcGetFrame works with the view's current transform, so the print transform is put in for
    // this one call. The old pointer must be back before the function goes on, or the view would
    // draw to the screen with the print mapping.
    pView->pCurTransform = &pView->printTransform;
    const RECT rcLogical = pWholeDrawing->rcGetFrame();
    pView->pCurTransform = pScreen;
    // The print mapping counts from the printable area's corner, page
    // points from the paper's.
    CRect rcPage(rcPageToLogical(rcLogical, true));
    // The offsets come from the driver in dots: 100 dots at 600 dpi shift the rectangle by 42 page
    // units, or 4.2 mm. Without a printer DC no shift is made.
    if (m_hPrinterDC != nullptr) {
        const int nDpiX = ::GetDeviceCaps(m_hPrinterDC, LOGPIXELSX);
        const int nDpiY = ::GetDeviceCaps(m_hPrinterDC, LOGPIXELSY);
        rcPage.OffsetRect(nDeviceToPage(::GetDeviceCaps(m_hPrinterDC, PHYSICALOFFSETX), nDpiX),
                          nDeviceToPage(::GetDeviceCaps(m_hPrinterDC, PHYSICALOFFSETY), nDpiY));
    }
    return rcPage;
}

// Converts a mouse position into page units in two steps: FindPageRect replaces the client point
// by one in printer dots on the page it hits, then the resolution turns dots into 0.1 mm. When the
// point is on no page the result is false and ptPage is left untouched, so callers must test the
// result first.
bool CRPreviewView::bClientToPage(POINT ptClient, POINT& ptPage, UINT* pnPage)
{
    CPoint pt(ptClient);
    UINT nPage = 0;
    if (!FindPageRect(pt, nPage))
        return false;
    if (pnPage != nullptr)
        *pnPage = nPage;
    const int nDpiX = m_hPrinterDC ? ::GetDeviceCaps(m_hPrinterDC, LOGPIXELSX) : 0;
    const int nDpiY = m_hPrinterDC ? ::GetDeviceCaps(m_hPrinterDC, LOGPIXELSY) : 0;
    ptPage.x = nDeviceToPage(pt.x, nDpiX);
    ptPage.y = nDeviceToPage(pt.y, nDpiY);
    return true;
}

// The reverse of bClientToPage, worked out for the first page shown. Without page information, or
// with a scale whose divisor is zero, the rectangle comes back unconverted. Two opposite corners
// are converted, so a mirrored rectangle stays mirrored and the caller has to normalize it.
CRect CRPreviewView::rcPageToClient(const RECT& rcPage)
{
    if (m_pPageInfo.empty() || m_pPageInfo[0].sizeScaleRatio.cy == 0)
        return CRect(rcPage);
    const PAGE_INFO& pi = m_pPageInfo[0];
    const int nDpiX = m_hPrinterDC ? ::GetDeviceCaps(m_hPrinterDC, LOGPIXELSX) : 0;
    const int nDpiY = m_hPrinterDC ? ::GetDeviceCaps(m_hPrinterDC, LOGPIXELSY) : 0;
    // Page units go to dots, then to screen pixels by the preview scale, then to the page's place
    // in the window. With 600 dpi, a scale of 1 to 10 and a page starting at x = 20, 254 becomes
    // 600, then 60, then 80.
    auto toClient = [&](int nX, int nY) {
        CPoint pt(MulDiv(nPageToDevice(nX, nDpiX), pi.sizeScaleRatio.cx, pi.sizeScaleRatio.cy),
                  MulDiv(nPageToDevice(nY, nDpiY), pi.sizeScaleRatio.cx, pi.sizeScaleRatio.cy));
        pt += pi.rectScreen.TopLeft();
        // The whole page is visible when zoomed out; in the other zoom states the window may be
        // scrolled and the scroll position has to come off.
        if (m_nZoomState != ZOOM_OUT)
            pt -= GetDeviceScrollPosition();
        return pt;
    };
    const CPoint a = toClient(rcPage.left, rcPage.top), b = toClient(rcPage.right, rcPage.bottom);
    return CRect(a.x, a.y, b.x, b.y);
}

void CRPreviewView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The click goes to the active command instead of the base class, whose own handler would zoom
    // the preview. Clicks beside the page are dropped.
    POINT ptPage;
    if (pCommand != nullptr && bClientToPage(point, ptPage))
        pCommand->vOnButtonDown(nFlags, point, ptPage);
}

void CRPreviewView::OnLButtonUp(UINT nFlags, CPoint point)
{
    POINT ptPage;
    if (pCommand != nullptr && bClientToPage(point, ptPage))
        pCommand->vOnButtonUp(nFlags, point, ptPage);
}

void CRPreviewView::OnMouseMove(UINT nFlags, CPoint point)
{
    // Default window processing comes first, whether or not the cursor is over a page.
    Default();
    POINT ptPage;
    if (pCommand != nullptr && bClientToPage(point, ptPage))
        pCommand->vOnMouseMove(nFlags, point, ptPage);
}

void CRPreviewView::OnRButtonUp(UINT, CPoint point)
{
    POINT ptPage;
    // A click on nothing also clears an earlier selection, so a menu command cannot act on an item
    // picked before.
    pSelected = bClientToPage(point, ptPage) ? pGetItemAt(ptPage) : nullptr;
    if (pSelected == nullptr)
        return;
    CPoint ptScreen(point);
    ClientToScreen(&ptScreen);
    // On a nonzero result pSelected has to stay, since the handlers of the menu commands, such as
    // OnDeleteDetail, read it to know their item.
    if (pSelected->iContextMenu(ptScreen, this) == 0)
        pSelected = nullptr;
}

// Called once when the menu opens and once when it closes; the second inversion removes the first.
// This works as long as pSelected and its rectangle stay the same in between.
void CRPreviewView::vInvertSelectedFrame()
{
    if (pSelected == nullptr || GetSafeHwnd() == nullptr)
        return;
    const RECT rc = pSelected->rcGetRect();
    CClientDC dc(this);
    const int nOldRop = dc.SetROP2(R2_NOT);
    // LineTo leaves out its end point, so each corner is inverted by one line alone and does not
    // cancel itself.
    dc.MoveTo(rc.left, rc.top);
    dc.LineTo(rc.right, rc.top);
    dc.LineTo(rc.right, rc.bottom);
    dc.LineTo(rc.left, rc.bottom);
    dc.LineTo(rc.left, rc.top);
    dc.SetROP2(nOldRop);
}

void CRPreviewView::OnEnterMenuLoop(BOOL) { vInvertSelectedFrame(); }
void CRPreviewView::OnExitMenuLoop(BOOL) { vInvertSelectedFrame(); }

// A new command object is made even if Move is already active, which drops a drag in progress.
void CRPreviewView::OnMoveCommand() { vSetCommand(new CRPvCmdMove(this)); }
void CRPreviewView::OnDetailCommand() { vSetCommand(new CRPvCmdDetail(this)); }

void CRPreviewView::OnUpdateMoveCommand(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(pCommand != nullptr && pCommand->nCommandId == ID_MOVE);
}

void CRPreviewView::OnUpdateDetailCommand(CCmdUI* pCmdUI)
{
    // The check mark relies on the ids agreeing: the default id of CRPvCmdDetail must equal
    // ID_DETAIL, just as CRPv3dDetail's ID_COMMAND must equal ID_3D_DETAIL.
    pCmdUI->SetCheck(pCommand != nullptr && pCommand->nCommandId == ID_DETAIL);
}

void CRPreviewView::On3dDetailCommand() { vSetCommand(new CRPv3dDetail(this)); }

void CRPreviewView::OnUpdate3dDetailCommand(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(pCommand != nullptr && pCommand->nCommandId == ID_3D_DETAIL);
}

void CRPreviewView::OnRemoveAllDetails()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The undo step has to be stored while the details still exist.
    pDoc->vStoreUndoStep(ID_REMOVE_ALL_DETAILS);
    pDoc->vDeleteDetails();
    pDoc->SetModifiedFlag(TRUE);
    Invalidate();
}

void CRPreviewView::OnShow3dDetails()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRCommon* pCommon = pDoc->pGetCommon();
    // A switch kept as a number: a nonzero value becomes 0, and 0 becomes 1.
    pCommon->vSetInt(COMMON_SHOW_3D_DETAILS, pCommon->nGetInt(COMMON_SHOW_3D_DETAILS) != 0 ? 0 : 1);
    Invalidate();
}

void CRPreviewView::OnUpdateShow3dDetails(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->nGetCommonInt(COMMON_SHOW_3D_DETAILS) != 0);
}

void CRPreviewView::OnResetPosition()
{
    if (CKapDoc* pDoc = pGetActiveDoc()) {
        pDoc->m_nPrintOffsetX = 0;
        pDoc->m_nPrintOffsetY = 0;
    }
    Invalidate();
}

void CRPreviewView::OnDeleteDetail()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The whole drawing can be selected like a detail but is not one of the document's details, so
    // it is never deleted here.
    if (pDoc != nullptr && pSelected != nullptr && pSelected != pWholeDrawing) {
        CRObAr* pDetails = pDoc->pGetDetailAr();
        for (INT_PTR i = 0; i < pDetails->GetSize(); ++i) {
            if (pDetails->GetAt(i) == pSelected) {
                // The entry leaves the array before the object is deleted, so the array does not
                // hold a dangling pointer. The loop ends there, as the later entries have moved
                // down by one.
                pDetails->RemoveAt(i);
                delete pSelected;
                break;
            }
        }
    }
    pSelected = nullptr;
    Invalidate();
}

// Ends an edit of the selected item. bChanged is false when the dialog was cancelled or nothing
// was selected; then neither the document nor the page is touched, but the selection is dropped
// all the same.
void CRPreviewView::vAfterItemEdit(bool bChanged)
{
    if (bChanged) {
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->SetModifiedFlag(TRUE);
        Invalidate();
    }
    pSelected = nullptr;
}

void CRPreviewView::OnDetailProperties() { vAfterItemEdit(pSelected != nullptr && pSelected->bEditScale(this)); }
void CRPreviewView::OnDetailDrawingPreferences() { vAfterItemEdit(pSelected != nullptr && pSelected->bEditProperties()); }
void CRPreviewView::OnDetailLayer() { vAfterItemEdit(pSelected != nullptr && pSelected->bEditLayers()); }

void CRPreviewView::OnDetailReset()
{
    // Only the whole drawing has a reset: it follows the view again.
    if (pSelected != nullptr)
        pSelected->vFollowView();
    pSelected = nullptr;
    Invalidate();
}

void CRPreviewView::OnRoofSettings()
{
    CRPrefSheet sheet(strGetCommandText(ID_ROOF_SETTINGS, 0, 0), CRPrefSheet::MODE_PRINT_PREVIEW);
    // Leaving the sheet by anything but OK does not mark the document as changed.
    if (sheet.nDoModalEx(-1) != IDOK)
        return;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->SetModifiedFlag(TRUE);
}

void CRPreviewView::OnPrintSetup()
{
    // SendMessage returns after the setup dialog has closed, so the preview below is rebuilt with
    // the printer chosen there.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, ID_APP_PRINT_SETUP);
    // The old printer DC goes with the old print information.
    delete m_pPreviewDC;
    // The pointers are cleared so that nothing uses the deleted objects before SetPrintView builds
    // new ones for the same view.
    m_pPreviewDC = nullptr;
    m_hPrinterDC = nullptr;
    delete m_pPreviewInfo;
    m_pPreviewInfo = nullptr;
    SetPrintView(m_pPrintView);
    Invalidate();
}

void CRCassettePreviewView::OnPreviewPrint()
{
    // The flag is set on the printed view before the base class starts the print, since the print
    // run has to find it there.
    if (auto* pView = dynamic_cast<CKapView*>(m_pPrintView))
        pView->bPrintCassettes = 1;
    CRPreviewView::OnPreviewPrint();
}

// Answers in place of the base class, so its preview cursor is not set over a cassette page.
BOOL CRCassettePreviewView::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }

// Finds the cassette by the page under the cursor, from the same print list that OnDeleteCassette
// counts its pages with. The result is null when the printed view is not a CKapView, when the
// point is on no page, or when the page number goes past the list.
CObject* CRCassettePreviewView::pGetCassetteAt(POINT ptClient)
{
    auto* pView = dynamic_cast<CKapView*>(m_pPrintView);
    POINT ptPage;
    UINT nPage = 0;
    if (pView == nullptr || !bClientToPage(ptClient, ptPage, &nPage) || nPage == 0)
        return nullptr;
    // The page lays its cassette out in panels of its own: the page, not a
    // point of the plan, says which cassette it is.
    CObArray aCassettes;
    pView->vGetCassettePrintList(aCassettes);
    return nPage <= UINT(aCassettes.GetSize()) ? aCassettes.GetAt(INT_PTR(nPage) - 1) : nullptr;
}

void CRCassettePreviewView::OnRButtonUp(UINT, CPoint point)
{
    pSelectedCassette = pGetCassetteAt(point);
    if (pSelectedCassette == nullptr)
        return;
    CMenu menu;
    // The menu is loaded anew for each click, so the entries removed below are back the next time.
    // They are removed from last to first because deleting by position moves later entries up:
    // taking out entry 3 leaves 0 to 2 where they were.
    CMenu* pPopup = menu.LoadMenu(CRDetail::ID_CONTEXT_MENU) ? menu.GetSubMenu(0) : nullptr;
    if (pPopup == nullptr)
    {
        pSelectedCassette = nullptr;
        return;
    }
    // Of a detail's commands only Delete means anything for a cassette page.
    for (int i = pPopup->GetMenuItemCount() - 1; i >= 0; --i)
        if (pPopup->GetMenuItemID(i) != UINT(ID_DELETE))
            pPopup->DeleteMenu(UINT(i), MF_BYPOSITION);
    // The mouse point is in client coordinates, while a popup menu is placed in screen
    // coordinates.
    CPoint ptScreen(point);
    ClientToScreen(&ptScreen);
    // Without TPM_RETURNCMD the result tells whether the menu could be shown, not which entry was
    // chosen. The command arrives as a message of its own, so pSelectedCassette must stay set for
    // OnDeleteCassette; it also stays set if the menu is dismissed.
    if (pPopup->TrackPopupMenu(TPM_CENTERALIGN | TPM_LEFTBUTTON, ptScreen.x, ptScreen.y, this) == 0)
        pSelectedCassette = nullptr;
}

void CRCassettePreviewView::OnDeleteCassette()
{
    auto* pView = dynamic_cast<CKapView*>(m_pPrintView);
    // The selection is copied and cleared at once, so it is gone on each way out of this function.
    CObject* pCassette = pSelectedCassette;
    pSelectedCassette = nullptr;
    if (pView == nullptr || pCassette == nullptr)
        return;
    // The user takes a page off this print, not a cassette off the project.
    pView->vLeaveOutOfCassettePrint(pCassette);
    CObArray aCassettes;
    // The list is read again after the cassette was left out, because its new length is the new
    // number of pages.
    pView->vGetCassettePrintList(aCassettes);
    const UINT nPages = UINT(aCassettes.GetSize());
    if (nPages == 0)
    {
        // Nothing is left to print.
        OnPreviewClose();
        // Closing the preview destroys this view, so no member may be used after it.
        return;
    }
    if (m_pPreviewInfo != nullptr)
        m_pPreviewInfo->SetMaxPage(nPages);
    // Removing the last page leaves the current number too high: on page 5 of 5 the count drops to
    // 4 and page 4 is shown. On page 2 the number stays, and the cassette that moved up takes its
    // place.
    SetCurrentPage(std::min(m_nCurrentPage, nPages), TRUE);
    Invalidate();
}
