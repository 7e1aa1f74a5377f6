// Private to the platform: what an HDC and a GDI object handle are. The
// printing layer makes DCs over a printer's painter through makeDeviceDC.
#pragma once

#include "platform/afx/ui/AfxDCGdi.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

namespace kvdc {

enum class ObjKind { Pen, Brush, Font, Region };

struct GdiObj
{
    ObjKind kind = ObjKind::Pen;
    bool bStock = false;
    DWORD dwPenStyle = PS_SOLID;
    int nPenWidth = 0;
    COLORREF color = 0;
    UINT nBrushStyle = BS_SOLID;
    int nHatch = 0;
    QImage pattern;
    LOGFONT lf {};
    QRegion rgn;
};

GdiObj* objOf(HGDIOBJ h);

struct DCState
{
    GdiObj* pPen = nullptr;
    GdiObj* pBrush = nullptr;
    GdiObj* pFont = nullptr;
    HBITMAP hBitmap = nullptr;
    int nRop2 = R2_COPYPEN;
    int nBkMode = OPAQUE;
    COLORREF crBk = RGB(255, 255, 255);
    COLORREF crText = RGB(0, 0, 0);
    UINT nAlign = TA_LEFT | TA_TOP;
    int nFillMode = ALTERNATE;
    int nArcDir = AD_COUNTERCLOCKWISE;
    int nStretch = BLACKONWHITE;
    int nMapMode = MM_TEXT;
    POINT ptWinOrg {0, 0};
    POINT ptViewOrg {0, 0};
    SIZE szWinExt {1, 1};
    SIZE szViewExt {1, 1};
    bool bClip = false;
    QRegion rgnClip; // device coordinates
    POINT ptCur {0, 0};
};

// Hooks of a printer DC (page and document steps), set by the printing layer.
struct DeviceHooks
{
    std::function<int(LPCSTR)> startDoc;
    std::function<int()> startPage;
    std::function<int()> endPage;
    std::function<int()> endDoc;
    std::function<int()> abortDoc;
};

struct DCRec
{
    enum class Kind { Window, Memory, Painter, Device };
    Kind kind = Kind::Memory;
    HWND hWnd = nullptr;
    QPainter* pPainter = nullptr; // Painter and Device kinds
    QRegion rgnBase;              // paint region of a paint DC, device coordinates
    bool bBase = false;
    int nDpiX = 96;
    int nDpiY = 96;
    QSize szPage;                 // printable area in pixels (Device)
    QSize szPhysical;             // whole sheet in pixels (Device)
    QPoint ptPhysOffset;          // printable area's offset on the sheet
    int nTechnology = DT_RASDISPLAY;
    DeviceHooks hooks;
    BOOL (*pfnAbort)(HDC, int) = nullptr;
    std::shared_ptr<void> pOwner; // keeps a printer job alive as long as its DC
    DCState st;
    std::vector<DCState> saved;
};

DCRec* dcOf(HDC h);
// A DC that draws through pPainter on a printer or picture device.
HDC makeDeviceDC(QPainter* pPainter, int nDpiX, int nDpiY, QSize szPage, QSize szPhysical, QPoint ptOffset,
                 int nTechnology);
// The image a DC draws into, or null for painter-only devices.
QImage* surfaceOf(DCRec* p);

} // namespace kvdc
