// Private to the platform: what an HDC and a GDI object handle are. The
// printing layer makes DCs over a printer's painter through makeDeviceDC.
#pragma once

#include "platform/afx/ui/AfxDCGdi.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace kvdc {

// The live objects behind one kind of handle: a handle is the object's
// address, and only addresses handed out and not yet freed are valid.
// Tables are made once and never destroyed, so handles stay checkable while
// static objects go away at exit.
template <class T>
class HandleTable
{
public:
    // A 3D window's render thread makes its context current and presents
    // through these handles while the user interface thread makes and frees
    // its own: the table is looked up under a lock.
    template <class H>
    H add(T* p)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_live.insert(p);
        return reinterpret_cast<H>(p);
    }
    T* find(const void* h) const
    {
        auto* p = static_cast<T*>(const_cast<void*>(h));
        // A drawing asks for the same device and the same few pens and fonts
        // for every primitive: the last handles this thread found stay found
        // without the lock until the table frees any handle (an address
        // freed may come back as another object).
        struct Found
        {
            const HandleTable* pTable;
            T* p;
            unsigned nFrees;
        };
        thread_local Found aFound[kFoundKept] {};
        thread_local unsigned nNextFound = 0;
        const unsigned nFrees = m_nFrees.load(std::memory_order_acquire);
        for (const Found& f : aFound)
            if (f.p == p && f.pTable == this && f.nFrees == nFrees)
                return p;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_live.count(p))
                return nullptr;
        }
        aFound[nNextFound++ % kFoundKept] = Found {this, p, nFrees};
        return p;
    }
    // Deletes the object; false for a handle not in the table.
    bool free(const void* h)
    {
        auto* p = static_cast<T*>(const_cast<void*>(h));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_live.erase(p) == 0)
                return false;
            m_nFrees.fetch_add(1, std::memory_order_acq_rel);
        }
        delete p;
        return true;
    }
    const std::unordered_set<T*>& live() const { return m_live; }

private:
    static constexpr unsigned kFoundKept = 4;
    mutable std::mutex m_mutex;
    std::atomic<unsigned> m_nFrees {0};
    std::unordered_set<T*> m_live;
};

enum class ObjKind { Pen, Brush, Font, Region };

struct GdiObj
{
    ObjKind kind = ObjKind::Pen;
    bool bStock = false;
    int nStockIndex = -1;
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
// The toolkit font a control shows for a font handle; false for a handle
// that is no font.
bool widgetFontOf(HGDIOBJ hFont, QFont& font);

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
    // Applied after the viewport mapping: a metafile played into a
    // rectangle lands there through it.
    double dPostSx = 1, dPostSy = 1, dPostDx = 0, dPostDy = 0;
};

struct MetaRecorder;

// Hooks of a printer DC (page and document steps), set by the printing layer.
struct DeviceHooks
{
    // The document's name and, when the caller names one, its output file.
    std::function<int(LPCSTR, LPCSTR)> startDoc;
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
    std::shared_ptr<MetaRecorder> pMeta; // a metafile DC records what it is given
    int nPixelFormat = 0;         // OpenGL pixel format of a memory DC (gl/WGL.cpp)
    DCState st;
    std::vector<DCState> saved;
};

DCRec* dcOf(HDC h);
// A DC that draws through pPainter on a printer or picture device.
HDC makeDeviceDC(QPainter* pPainter, int nDpiX, int nDpiY, QSize szPage, QSize szPhysical, QPoint ptOffset,
                 int nTechnology);
// The image a DC draws into, or null for painter-only devices.
QImage* surfaceOf(DCRec* p);
// How many filled polygons this thread left out under a CFillCoverScope,
// each painted over by the same figure.
unsigned nFillsCovered();
// What printers report as their raster capabilities; -1 = their own.
void setTestPrinterRasterCaps(int nCaps);

// Recording into a metafile DC (AfxMetaFile.cpp). Coordinates are the
// DC's logical units, as the records keep them.
void metaRecord(DCRec* p, DWORD dwType, std::initializer_list<int32_t> params);
void metaSelect(DCRec* p, GdiObj* pObj);
// An object that is deleted, or changed, leaves the picture's handle table
// with a delete record, as the system's own metafiles do.
void metaForget(DCRec* p, GdiObj* pObj);
// A clip region (device units) combined by nMode.
void metaClipRegion(DCRec* p, const QRegion& rgn, int nMode);
void metaPoints(DCRec* p, DWORD dwType, const POINT* pts, int n);
void metaPolyPoints(DCRec* p, DWORD dwType, const POINT* pts, const int* counts, int nPolys);
// rcText: the device pixels the text's box covers, turned and aligned as
// it is drawn (empty for a text of nothing).
void metaText(DCRec* p, int x, int y, UINT nOptions, const RECT* pRect, const char* psz, int n, const QRect& rcText);
void metaPatBlt(DCRec* p, const RECT& rcLogical, DWORD dwRop);
void metaImage(DCRec* p, const RECT& rcLogical, const QImage& img, DWORD dwRop);
// Device extent covered by logical points of the DC (for the header bounds).
void metaExtend(DCRec* p, const QRect& rcDevice);

QPoint toDevice(const DCState& s, int x, int y);
// The same without rounding to whole pixels.
QPointF toDeviceF(const DCState& s, double x, double y);

// Device-independent pixel rows as an image (null for a layout not read).
QImage imageFromDIB(const void* lpBits, const BITMAPINFO* bmi);
// DIB sections (AfxDibSection.cpp); nothing for other bitmaps. Before a DC
// uses the bitmap's image, the caller's writes into the bits reach it;
// after drawing, the image reaches the bits.
void dibBeforeUse(HBITMAP h);
void dibAfterDraw(HBITMAP h);
// GetObject of a DIB section (BITMAP or DIBSECTION); false for others.
bool dibObject(HBITMAP h, int c, void* pv, int& nResult);
void dibFree(HBITMAP h);

} // namespace kvdc
