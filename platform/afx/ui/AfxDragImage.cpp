// The image drag and the list view's drag picture: a frameless window of
// its own shows the picture beside the pointer while a drag lasts.
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace kvdragimage {

// The ImageList_ functions share this one record, so one drag runs at a time; a non-null hList
// marks it as begun.
struct DragState
{
    HIMAGELIST hList = nullptr;
    POINT ptHotSpot{};
    POINT ptPos{};
    // The window whose client coordinates ptPos is in; null means ptPos is already a screen
    // position.
    HWND hLock = nullptr;
    // Clears itself if the label is destroyed elsewhere, so a null test is enough before each use.
    QPointer<QLabel> pWindow;
};

DragState& state()
{
    static DragState s;
    return s;
}

POINT toScreen(HWND hLock, POINT pt)
{
    if (hLock)
        ClientToScreen(hLock, &pt);
    return pt;
}

void place()
{
    DragState& s = state();
    if (!s.pWindow)
        return;
    // The hot spot is the pointer's place inside the picture: a pointer at screen (300, 200) with
    // hot spot (10, 8) puts the window at (290, 192).
    POINT pt = toScreen(s.hLock, s.ptPos);
    s.pWindow->move(pt.x - s.ptHotSpot.x, pt.y - s.ptHotSpot.y);
}

} // namespace kvdragimage

BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot)
{
    if (iTrack < 0 || iTrack >= ImageList_GetImageCount(himlTrack))
        return FALSE;
    // Removes the label of a drag that was never ended. A bad index returns before this and leaves
    // a running drag alone.
    ImageList_EndDrag();
    HICON hIcon = ImageList_GetIcon(himlTrack, iTrack, ILD_NORMAL);
    QImage* pImg = kvui::imageOfHandle(hIcon);
    if (!pImg) {
        DestroyIcon(hIcon);
        return FALSE;
    }
    kvdragimage::DragState& s = kvdragimage::state();
    s.hList = himlTrack;
    s.ptHotSpot = {dxHotspot, dyHotspot};
    auto* pWindow = new QLabel;
    // Transparent for input, so the mouse reaches the window under the picture and not the picture
    // itself.
    pWindow->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    pWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    // The label keeps a pixmap of its own, so the icon can be destroyed below.
    pWindow->setPixmap(QPixmap::fromImage(*pImg));
    pWindow->resize(pImg->size());
    s.pWindow = pWindow;
    DestroyIcon(hIcon);
    return TRUE;
}

BOOL ImageList_DragEnter(HWND hwndLock, int x, int y)
{
    kvdragimage::DragState& s = kvdragimage::state();
    if (!s.hList || !s.pWindow)
        return FALSE;
    s.hLock = hwndLock;
    s.ptPos = {x, y};
    kvdragimage::place();
    s.pWindow->show();
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y)
{
    kvdragimage::DragState& s = kvdragimage::state();
    if (!s.hList)
        return FALSE;
    s.ptPos = {x, y};
    kvdragimage::place();
    return TRUE;
}

BOOL ImageList_DragLeave(HWND)
{
    kvdragimage::DragState& s = kvdragimage::state();
    if (!s.hList || !s.pWindow)
        return FALSE;
    s.pWindow->hide();
    return TRUE;
}

void ImageList_EndDrag()
{
    kvdragimage::DragState& s = kvdragimage::state();
    // Deleting null does nothing, so this may run with no drag under way; ImageList_BeginDrag
    // relies on that.
    delete s.pWindow.data();
    s.pWindow = nullptr;
    s.hList = nullptr;
    s.hLock = nullptr;
}

HIMAGELIST ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot)
{
    kvdragimage::DragState& s = kvdragimage::state();
    if (ppt)
        *ppt = kvdragimage::toScreen(s.hLock, s.ptPos);
    if (pptHotspot)
        *pptHotspot = s.ptHotSpot;
    return s.hList;
}

BOOL CImageList::DragEnter(CWnd* pWndLock, POINT point) { return ImageList_DragEnter(pWndLock ? pWndLock->GetSafeHwnd() : nullptr, point.x, point.y); }

BOOL CImageList::DragLeave(CWnd* pWndLock) { return ImageList_DragLeave(pWndLock ? pWndLock->GetSafeHwnd() : nullptr); }

// Draws the item's text into a bitmap as large as its rectangle and returns it as a list of one
// picture, which the caller owns. Null means the item has no area or a drawing object could not be
// made; lpPoint is written only on success.
CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    CRect rc;
    if (!GetItemRect(nItem, &rc, 0) || rc.Width() <= 0 || rc.Height() <= 0)
        return nullptr;
    CClientDC dcWnd(this);
    CDC dc;
    CBitmap bmp;
    if (!dc.CreateCompatibleDC(&dcWnd) || !bmp.CreateCompatibleBitmap(&dcWnd, rc.Width(), rc.Height()))
        return nullptr;
    CBitmap* pOldBmp = dc.SelectObject(&bmp);
    CRect rcText(0, 0, rc.Width(), rc.Height());
    dc.FillSolidRect(&rcText, GetSysColor(COLOR_WINDOW));
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkMode(TRANSPARENT);
    rcText.left += 2;
    dc.DrawText(GetItemText(nItem, 0), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The bitmap must leave the DC before the image list reads it and before both objects are
    // destroyed.
    dc.SelectObject(pOldBmp);
    auto* pList = new CImageList;
    if (!pList->Create(rc.Width(), rc.Height(), ILC_COLOR32, 1, 0) || pList->Add(&bmp, static_cast<CBitmap*>(nullptr)) < 0) {
        delete pList;
        return nullptr;
    }
    if (lpPoint)
        *lpPoint = rc.TopLeft();
    return pList;
}

BOOL CListCtrl::RedrawItems(int, int)
{
    // Repaints the whole control whatever range is asked for.
    Invalidate(FALSE);
    return TRUE;
}
