// Pictures on device contexts: alpha-blended bitmaps, icons, the faces of
// push buttons, text and pictures in their disabled state, icons taken from
// files, and image lists of equal-sized pictures.
#pragma once

#include "platform/win32/WinTypes.h"

class CBitmap;
class CDC;
class CWnd;

// ---- alpha blending -----------------------------------------------------------------
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
struct BLENDFUNCTION
{
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
// Blends the source DC's rectangle (stretched) over the destination: with
// AC_SRC_ALPHA each source pixel's alpha counts, times the constant alpha.
BOOL AlphaBlend(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, BLENDFUNCTION ftn);

// ---- frame controls -------------------------------------------------------------------
#define DFC_BUTTON 4
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_FLAT 0x4000
#define DFC_SCROLL 3
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_SCROLLSIZEGRIP 0x0008
// The face of a push button (DFC_BUTTON with DFCS_BUTTONPUSH): the button
// colour inside a raised edge, or a sunken one with DFCS_PUSHED. A check
// box (DFCS_BUTTONCHECK) is a sunken white square, ticked with
// DFCS_CHECKED; the drop-down button of a combo (DFC_SCROLL with
// DFCS_SCROLLCOMBOBOX) is a button face with a downward arrow; a size grip
// (DFCS_SCROLLSIZEGRIP) is the button colour with diagonal ridges towards
// the bottom-right corner, two shadow lines and a highlight each.
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState);

// ---- edges ------------------------------------------------------------------------------
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
// A two-pixel 3D edge inside the rectangle (the sides that nFlags names).
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags);

// ---- icons ---------------------------------------------------------------------------
// Draws the icon at the system icon size with its transparency.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
#define DI_NORMAL 0x0003
BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur, HBRUSH hbrFlicker,
                UINT diFlags);
// The icon nIconIndex of a program, library or icon file: null when the file
// has none, 1 when the file is of no kind that carries icons. nIconIndex -1
// gives the number of icons.
HICON ExtractIcon(HINSTANCE hInst, LPCSTR lpszExeFileName, UINT nIconIndex);
// The icon the desktop shows for the file (by its kind, the generic file
// icon when its kind has none of its own); null when the file is missing.
// *piIcon becomes 0; the path is left as it is.
HICON ExtractAssociatedIcon(HINSTANCE hInst, LPSTR pszIconPath, WORD* piIcon);

// ---- drawn states ----------------------------------------------------------------------
#define DST_COMPLEX 0x0000
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000
typedef BOOL (*DRAWSTATEPROC)(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy);
// Text (lData the text, wData its length, 0 = up to the end) or a bitmap or
// icon (lData the handle) at (x, y); DST_PREFIXTEXT underlines the letter
// after an "&"; DSS_DISABLED embosses it in the shadow and highlight colours.
BOOL DrawState(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData, int x, int y, int cx,
               int cy, UINT uFlags);

// ---- image lists -----------------------------------------------------------------------
#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLORDDB 0x00FE
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_BLEND50 0x0004
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
// A bitmap wider than a cell and no taller is a strip of width / cx
// pictures, each cut out as it is; any other is one picture scaled to fit
// the cell with its proportions kept and centred. Pixels of crMask (or white in the
// monochrome mask) become transparent. Returns the index of the first
// picture added, -1 on failure.
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
// Puts the bitmap's first picture in place of picture i.
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
int ImageList_AddIcon(HIMAGELIST himl, HICON hicon);
BOOL ImageList_Remove(HIMAGELIST himl, int i);
// A new icon of picture i (the caller destroys it).
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
// The image drag: one picture follows the pointer in a window of its own
// while a drag lasts; positions are relative to hwndLock's window (screen
// coordinates with a null window), the hot spot is the point of the picture
// that sits under the pointer.
BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot);
BOOL ImageList_DragEnter(HWND hwndLock, int x, int y);
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragLeave(HWND hwndLock);
void ImageList_EndDrag();
// The list being dragged (null when none), the pointer's position and the hot spot.
HIMAGELIST ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot);

class CImageList
{
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A strip bitmap of the resources cut into pictures cx wide, as high as
    // the bitmap; pixels of crMask are transparent.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    HICON ExtractIcon(int nImage) { return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL BeginDrag(int nImage, POINT ptHotSpot) { return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y); }
    static BOOL DragEnter(CWnd* pWndLock, POINT point);
    static BOOL DragMove(POINT pt) { return ImageList_DragMove(pt.x, pt.y); }
    static BOOL DragLeave(CWnd* pWndLock);
    static void EndDrag() { ImageList_EndDrag(); }
};
