// Enhanced metafiles: the records are written in the Windows layout (little
// endian, 32-bit aligned), so stored pictures are the bytes other programs
// read; playing maps the picture's frame onto the target rectangle.
#include "platform/afx/ui/AfxMetaFile.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxDC_p.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kvdc {

// These numbers are stored in the pictures and fixed by the metafile format. A kind ending in 16
// holds the same data as its plain namesake, with 16-bit points.
enum : DWORD {
    kEmrHeader = 1, kEmrPolygon = 3, kEmrPolyline = 4, kEmrPolyPolyline = 7, kEmrPolyPolygon = 8,
    kEmrSetWindowExt = 9, kEmrSetWindowOrg = 10, kEmrSetViewportExt = 11, kEmrSetViewportOrg = 12, kEmrEof = 14,
    kEmrSetPixel = 15, kEmrSetMapMode = 17, kEmrSetBkMode = 18, kEmrSetPolyFillMode = 19, kEmrSetRop2 = 20,
    kEmrSetStretchBltMode = 21, kEmrSetTextAlign = 22, kEmrSetTextColor = 24, kEmrSetBkColor = 25, kEmrMoveTo = 27,
    kEmrExcludeClipRect = 29, kEmrIntersectClipRect = 30, kEmrSaveDC = 33, kEmrRestoreDC = 34,
    kEmrSelectObject = 37, kEmrCreatePen = 38, kEmrCreateBrush = 39, kEmrDeleteObject = 40, kEmrEllipse = 42,
    kEmrRectangle = 43, kEmrRoundRect = 44, kEmrArc = 45, kEmrChord = 46, kEmrPie = 47, kEmrLineTo = 54,
    kEmrSetArcDirection = 57, kEmrExtSelectClipRgn = 75, kEmrBitBlt = 76, kEmrStretchDIBits = 81,
    kEmrExtCreateFont = 82, kEmrExtTextOutW = 84, kEmrPolygon16 = 86, kEmrPolyline16 = 87,
    kEmrPolyPolyline16 = 90, kEmrPolyPolygon16 = 91, kEmrDibPatternBrush = 94, kEmrExtCreatePen = 95,
};

// Size of the header with its micrometre fields; the description, if there is one, starts at this
// offset.
constexpr size_t kHeaderSize = 108;

class ByteWriter
{
public:
    std::vector<uint8_t> b;
    // Shifting puts the low byte first whatever the host's byte order: 0x0102 becomes 02 01 00 00.
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void u16(uint16_t v)
    {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    }
    void f32(float f)
    {
        uint32_t v;
        // Copies the bit pattern; a cast would convert the value to a whole number.
        std::memcpy(&v, &f, 4);
        u32(v);
    }
    // QRect's right and bottom are inclusive, as the format's bounds are: a 10 by 10 rectangle at
    // the origin is written as 0, 0, 9, 9.
    void rect(const QRect& r)
    {
        i32(r.left());
        i32(r.top());
        i32(r.right());
        i32(r.bottom());
    }
    // Points as 16-bit pairs when the record kind is the 16-bit one.
    void points(const POINT* pts, int n, bool b16)
    {
        for (int i = 0; i < n; ++i) {
            if (b16) {
                // The casts drop the high bits, so the caller must have checked the points with
                // fits16.
                u16(uint16_t(int16_t(pts[i].x)));
                u16(uint16_t(int16_t(pts[i].y)));
            } else {
                i32(pts[i].x);
                i32(pts[i].y);
            }
        }
    }
    // Pads to a multiple of 4 counted from the start of this buffer, so 6 bytes become 8. It
    // aligns a field inside a record because the 8 bytes add puts in front keep the alignment.
    void pad()
    {
        while (b.size() % 4)
            b.push_back(0);
    }
};

// Holds a picture while it is drawn. Only the records after the header are kept here: the header
// needs the total size, the bounds and the handle count, so finish writes it last.
struct MetaRecorder
{
    std::vector<uint8_t> records;
    DWORD nRecords = 0;
    // Index 0 stands for the metafile itself, so objects are numbered from 1.
    DWORD nNextHandle = 1;
    // The create record each object was given, so that an object changed
    // or replaced at the same address gets a handle of its own.
    std::map<GdiObj*, std::pair<DWORD, std::vector<uint8_t>>> handles;
    // Indexes given back by deleted objects; the lowest is given out first,
    // so the records depend on what was drawn, never on where an object
    // happened to live in memory.
    std::set<DWORD> freeHandles;
    // Union, in device pixels, of what the drawing calls reported through metaExtend; empty until
    // something is drawn.
    QRect rcBounds;
    // Set when the caller gave a frame; otherwise finish derives one from rcBounds.
    bool bFrame = false;
    RECT rcFrame {};
    std::string strFile; // the program path the picture is written to
    std::string strDesc;
    // The resolution and size used when there is no reference device.
    int nDpiX = 96, nDpiY = 96;
    QSize szDevice {1920, 1080};

    void add(DWORD type, const std::vector<uint8_t>& payload)
    {
        ByteWriter w;
        w.u32(type);
        w.u32(uint32_t(8 + payload.size()));
        w.b.insert(w.b.end(), payload.begin(), payload.end());
        w.pad();
        // The size must include the padding, so the field at byte 4 is overwritten once the length
        // is final: a payload of 5 bytes gives 13, is padded to 16, and 16 is stored.
        uint32_t n = uint32_t(w.b.size());
        std::memcpy(&w.b[4], &n, 4);
        records.insert(records.end(), w.b.begin(), w.b.end());
        ++nRecords;
    }
};

struct EnhMeta
{
    // The complete picture, header included, exactly as it is saved or handed out.
    std::vector<uint8_t> bytes;
};

namespace {

HandleTable<EnhMeta>& metas()
{
    // The table is not destroyed at exit, so handles still work in the destructors of static
    // objects.
    static auto& t = *new HandleTable<EnhMeta>;
    return t;
}

EnhMeta* metaOf(HENHMETAFILE h) { return metas().find(h); }

HENHMETAFILE newMeta(std::vector<uint8_t> bytes) { return metas().add<HENHMETAFILE>(new EnhMeta {std::move(bytes)}); }

// Each point counts as one pixel, so a single point or a level line has bounds that are not empty.
// With n of 0 the result is empty.
QRect devBounds(DCRec* p, const POINT* pts, int n)
{
    QRect r;
    for (int i = 0; i < n; ++i)
        r |= QRect(toDevice(p->st, pts[i].x, pts[i].y), QSize(1, 1));
    return r;
}

// One point outside the 16-bit range sends the whole record to the 32-bit form, as a record cannot
// mix the two.
bool fits16(const POINT* pts, int n)
{
    for (int i = 0; i < n; ++i)
        if (pts[i].x < -32768 || pts[i].x > 32767 || pts[i].y < -32768 || pts[i].y > 32767)
            return false;
    return true;
}

// Writes a 40-byte bitmap header to bmi and the pixels to bits, apart because the records store an
// offset and a size for each. At 4 bytes a pixel the rows need no padding: a 3 by 2 image gives 24
// bytes.
void dibOf(const QImage& src, ByteWriter& bmi, ByteWriter& bits)
{
    // The loop below reads rows as QRgb values, which this format guarantees.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    bmi.u32(40);
    bmi.i32(img.width());
    bmi.i32(img.height()); // bottom-up
    bmi.u16(1);
    bmi.u16(32);
    bmi.u32(BI_RGB);
    bmi.u32(uint32_t(img.width() * img.height() * 4));
    for (int i = 0; i < 4; ++i)
        bmi.u32(0);
    // A positive height in the header means that the bottom row comes first.
    for (int y = img.height() - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            bits.b.push_back(uint8_t(qBlue(row[x])));
            bits.b.push_back(uint8_t(qGreen(row[x])));
            bits.b.push_back(uint8_t(qRed(row[x])));
            // The fourth byte is unused in this bitmap format, so transparency is not kept.
            bits.b.push_back(0);
        }
    }
}

// Gives the create record's payload without the handle index, which metaSelect puts in front.
// Leaving the index out lets metaSelect compare two payloads to see whether an object changed. The
// offsets inside do count the index.
std::vector<uint8_t> createRecordOf(GdiObj* o, DWORD& type)
{
    ByteWriter w;
    switch (o->kind) {
    case ObjKind::Pen:
        // Bits beyond the plain style, such as a geometric pen or its caps and joins, fit only in
        // the extended pen record.
        if (o->dwPenStyle & ~PS_STYLE_MASK) {
            type = kEmrExtCreatePen;
            for (int i = 0; i < 4; ++i)
                w.u32(0); // no brush bitmap
            w.u32(o->dwPenStyle);
            w.u32(uint32_t(o->nPenWidth));
            w.u32(BS_SOLID);
            w.u32(o->color);
            w.u32(0);
            w.u32(0);
        } else {
            type = kEmrCreatePen;
            w.u32(o->dwPenStyle);
            w.i32(o->nPenWidth);
            // The width is stored as a point, of which only x counts.
            w.i32(0);
            w.u32(o->color);
        }
        break;
    case ObjKind::Brush:
        if (o->nBrushStyle == BS_PATTERN && !o->pattern.isNull()) {
            type = kEmrDibPatternBrush;
            ByteWriter bmi, bits;
            dibOf(o->pattern, bmi, bits);
            w.u32(DIB_RGB_COLORS);
            // The bitmap header follows 8 bytes of type and size, 4 of handle index and 20 for the
            // five fields written here, so it starts at 32 and the pixels at 32 + 40 = 72.
            w.u32(32);
            w.u32(uint32_t(bmi.b.size()));
            w.u32(uint32_t(32 + bmi.b.size()));
            w.u32(uint32_t(bits.b.size()));
            w.b.insert(w.b.end(), bmi.b.begin(), bmi.b.end());
            w.b.insert(w.b.end(), bits.b.begin(), bits.b.end());
        } else {
            type = kEmrCreateBrush;
            w.u32(o->nBrushStyle);
            w.u32(o->color);
            w.u32(uint32_t(o->nHatch));
        }
        break;
    case ObjKind::Font: {
        type = kEmrExtCreateFont;
        const LOGFONT& lf = o->lf;
        w.i32(lf.lfHeight);
        w.i32(lf.lfWidth);
        w.i32(lf.lfEscapement);
        w.i32(lf.lfOrientation);
        w.i32(lf.lfWeight);
        for (BYTE v : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                       lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily})
            w.b.push_back(v);
        // The last place is written as zero so that a name filling the array still ends. The
        // payload is 20 + 8 + 64 = 92 bytes, the amount playRecord requires.
        for (int i = 0; i < LF_FACESIZE; ++i)
            w.u16(i < LF_FACESIZE - 1 ? KvCp1252ToUnicode((unsigned char)lf.lfFaceName[i]) : 0);
        break;
    }
    // Type 0 tells metaSelect to record nothing; a region reaches the picture through
    // metaClipRegion.
    case ObjKind::Region: type = 0; break;
    }
    return w.b;
}

} // namespace

// Takes device pixels and grows the picture's bounds, from which finish derives the frame when the
// caller gave none.
void metaExtend(DCRec* p, const QRect& rc)
{
    if (!p->pMeta || rc.isEmpty())
        return;
    // A wide pen reaches half its width beyond the figure's outline.
    int nGrow = 0;
    if (GdiObj* pen = p->st.pPen; pen && (pen->dwPenStyle & PS_STYLE_MASK) != PS_NULL && pen->nPenWidth > 1)
        nGrow = (std::abs(toDevice(p->st, pen->nPenWidth, 0).x() - toDevice(p->st, 0, 0).x()) + 1) / 2;
    p->pMeta->rcBounds |= rc.adjusted(-nGrow, -nGrow, nGrow, nGrow);
}

// Serves records whose payload is just 32-bit values. It leaves the bounds alone, so a record that
// draws needs metaExtend as well.
void metaRecord(DCRec* p, DWORD dwType, std::initializer_list<int32_t> params)
{
    if (!p->pMeta)
        return;
    ByteWriter w;
    for (int32_t v : params)
        w.i32(v);
    p->pMeta->add(dwType, w.b);
}

void metaClipRegion(DCRec* p, const QRegion& rgn, int nMode)
{
    if (!p->pMeta)
        return;
    // The region travels as its rectangles (right and bottom exclusive), in
    // the device units of the reference device, as GDI stores it.
    auto rectl = [](ByteWriter& w, const QRect& r) {
        w.i32(r.left());
        w.i32(r.top());
        w.i32(r.right() + 1);
        w.i32(r.bottom() + 1);
    };
    uint32_t nCount = uint32_t(rgn.rectCount());
    ByteWriter w;
    // Size of the region data: a 32-byte header and 16 bytes for each rectangle, so two rectangles
    // give 64. An empty region gives 32 and not 0, because playRecord takes 0 as no region at all.
    w.u32(32 + nCount * 16);
    w.i32(nMode);
    w.u32(32);
    w.u32(1); // rectangles
    w.u32(nCount);
    w.u32(nCount * 16);
    if (nCount)
        rectl(w, rgn.boundingRect());
    else
        w.b.insert(w.b.end(), 16, 0);
    for (const QRect& r : rgn)
        rectl(w, r);
    p->pMeta->add(kEmrExtSelectClipRgn, w.b);
}

// Makes sure the object has a create record before the record that selects it. An unchanged object
// keeps its index and gets no second create record.
void metaSelect(DCRec* p, GdiObj* o)
{
    MetaRecorder* m = p->pMeta.get();
    if (!m || !o)
        return;
    ByteWriter w;
    if (o->bStock) {
        // The high bit marks a stock object, which needs no create record: index 7 becomes
        // 0x80000007.
        w.u32(0x80000000u | uint32_t(o->nStockIndex));
        m->add(kEmrSelectObject, w.b);
        return;
    }
    DWORD type = 0;
    std::vector<uint8_t> create = createRecordOf(o, type);
    if (!type)
        return;
    auto it = m->handles.find(o);
    DWORD ih;
    if (it != m->handles.end() && it->second.second == create) {
        ih = it->second.first;
    } else {
        // Comes before an index is chosen: it records the deletion and gives the old index back,
        // which may then be handed out again at once. It also erases the entry, so the iterator is
        // not used after it.
        if (it != m->handles.end())
            metaForget(p, o);
        if (!m->freeHandles.empty()) {
            ih = *m->freeHandles.begin();
            m->freeHandles.erase(m->freeHandles.begin());
        } else {
            ih = m->nNextHandle++;
        }
        ByteWriter c;
        c.u32(ih);
        c.b.insert(c.b.end(), create.begin(), create.end());
        m->add(type, c.b);
        m->handles[o] = {ih, create};
    }
    w.u32(ih);
    m->add(kEmrSelectObject, w.b);
}

// Has to run when an object dies, or its index stays taken and the address may later stand for
// another object. An object that was not recorded leaves no trace.
void metaForget(DCRec* p, GdiObj* o)
{
    MetaRecorder* m = p->pMeta.get();
    if (!m)
        return;
    auto it = m->handles.find(o);
    if (it == m->handles.end())
        return;
    const DWORD ih = it->second.first;
    m->handles.erase(it);
    ByteWriter w;
    w.u32(ih);
    m->add(kEmrDeleteObject, w.b);
    m->freeHandles.insert(ih);
}

void metaPoints(DCRec* p, DWORD dwType, const POINT* pts, int n)
{
    MetaRecorder* m = p->pMeta.get();
    if (!m)
        return;
    QRect rc = devBounds(p, pts, n);
    // Just the picture's bounds grow by the pen width; the record itself keeps the bounds of the
    // bare points.
    metaExtend(p, rc);
    bool b16 = fits16(pts, n);
    ByteWriter w;
    w.rect(rc);
    w.u32(uint32_t(n));
    w.points(pts, n, b16);
    // Callers name the 16-bit kind, and the 32-bit one replaces it when a point does not fit. A
    // kind other than kEmrPolygon16 is taken as a polyline.
    DWORD type = b16 ? dwType : (dwType == kEmrPolygon16 ? kEmrPolygon : kEmrPolyline);
    m->add(type, w.b);
}

void metaPolyPoints(DCRec* p, DWORD dwType, const POINT* pts, const int* counts, int nPolys)
{
    MetaRecorder* m = p->pMeta.get();
    if (!m)
        return;
    // The points of all figures lie one after another in pts, so the sum of counts tells how many
    // there are.
    int nTotal = 0;
    for (int i = 0; i < nPolys; ++i)
        nTotal += counts[i];
    QRect rc = devBounds(p, pts, nTotal);
    metaExtend(p, rc);
    bool b16 = fits16(pts, nTotal);
    ByteWriter w;
    w.rect(rc);
    w.u32(uint32_t(nPolys));
    w.u32(uint32_t(nTotal));
    for (int i = 0; i < nPolys; ++i)
        w.u32(uint32_t(counts[i]));
    w.points(pts, nTotal, b16);
    DWORD type = dwType;
    if (!b16)
        type = dwType == kEmrPolyPolygon16 ? kEmrPolyPolygon : kEmrPolyPolyline;
    m->add(type, w.b);
}

void metaText(DCRec* p, int x, int y, UINT nOptions, const RECT* pRect, const char* psz, int n, const QRect& rcText)
{
    MetaRecorder* m = p->pMeta.get();
    if (!m)
        return;
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(p));
    QRect rc = rcText;
    if (pRect) {
        // The rectangle's right and bottom are exclusive, so its last pixel is one less.
        POINT rr[] = {{pRect->left, pRect->top}, {pRect->right - 1, pRect->bottom - 1}};
        rc |= devBounds(p, rr, 2);
    }
    metaExtend(p, rc);
    ByteWriter w;
    w.rect(rc);
    w.u32(1); // compatible graphics mode
    w.f32(0);
    w.f32(0);
    w.i32(x);
    w.i32(y);
    w.u32(uint32_t(n));
    // The string follows 8 bytes of type and size and 68 bytes of fields. Three characters take 6
    // bytes, padded to 8, which puts the widths at 76 + 8 = 84; the pad call after the string must
    // agree with this sum.
    uint32_t offString = 76;
    uint32_t offDx = offString + uint32_t((2 * n + 3) / 4 * 4);
    w.u32(offString);
    w.u32(nOptions);
    if (pRect) {
        w.i32(pRect->left);
        w.i32(pRect->top);
        w.i32(pRect->right);
        w.i32(pRect->bottom);
    } else {
        for (int i = 0; i < 4; ++i)
            w.i32(0);
    }
    w.u32(offDx);
    for (int i = 0; i < n; ++i)
        w.u16(KvCp1252ToUnicode((unsigned char)psz[i]));
    w.pad();
    // Each character is measured alone, one width for each. Playing does not use them: playRecord
    // hands ExtTextOut no spacing.
    for (int i = 0; i < n; ++i)
        w.i32(pDC->GetTextExtent(psz + i, 1).cx);
    m->add(kEmrExtTextOutW, w.b);
}

void metaPatBlt(DCRec* p, const RECT& rc, DWORD dwRop)
{
    MetaRecorder* m = p->pMeta.get();
    if (!m)
        return;
    POINT corners[] = {{rc.left, rc.top}, {rc.right - 1, rc.bottom - 1}};
    QRect b = devBounds(p, corners, 2);
    metaExtend(p, b);
    ByteWriter w;
    w.rect(b);
    w.i32(rc.left);
    w.i32(rc.top);
    w.i32(rc.right - rc.left);
    w.i32(rc.bottom - rc.top);
    w.u32(dwRop);
    w.i32(0);
    w.i32(0);
    // The identity transform for the source, then six zeros. The last zero is the size of the
    // source pixels, by which playRecord knows that there is no source picture.
    for (float f : {1.f, 0.f, 0.f, 1.f, 0.f, 0.f})
        w.f32(f);
    for (int i = 0; i < 6; ++i)
        w.u32(0);
    m->add(kEmrBitBlt, w.b);
}

void metaImage(DCRec* p, const RECT& rc, const QImage& img, DWORD dwRop)
{
    MetaRecorder* m = p->pMeta.get();
    if (!m)
        return;
    // Without an image the record becomes a block transfer that has no source.
    if (img.isNull()) {
        metaPatBlt(p, rc, dwRop);
        return;
    }
    POINT corners[] = {{rc.left, rc.top}, {rc.right - 1, rc.bottom - 1}};
    QRect b = devBounds(p, corners, 2);
    metaExtend(p, b);
    ByteWriter bmi, bits;
    dibOf(img, bmi, bits);
    ByteWriter w;
    w.rect(b);
    w.i32(rc.left);
    w.i32(rc.top);
    w.i32(0);
    w.i32(0);
    w.i32(img.width());
    w.i32(img.height());
    // The fixed part is 8 bytes of type and size and 18 fields of 4, so the bitmap header starts
    // at 80 and the pixels at 80 + 40 = 120.
    w.u32(80);
    w.u32(uint32_t(bmi.b.size()));
    w.u32(uint32_t(80 + bmi.b.size()));
    w.u32(uint32_t(bits.b.size()));
    w.u32(DIB_RGB_COLORS);
    w.u32(dwRop);
    // The target's size comes this late in the record, far from its position; playRecord finds it
    // at values 16 and 17.
    w.i32(rc.right - rc.left);
    w.i32(rc.bottom - rc.top);
    w.b.insert(w.b.end(), bmi.b.begin(), bmi.b.end());
    w.b.insert(w.b.end(), bits.b.begin(), bits.b.end());
    m->add(kEmrStretchDIBits, w.b);
}

namespace {

// Adds the end record to m and then builds the header, whose counts and sizes must include that
// record. It may run just once for a recorder.
std::vector<uint8_t> finish(MetaRecorder& m)
{
    // The end record: no palette.
    {
        ByteWriter e;
        e.u32(0);
        // The offset is where a palette would start, and 20 is this record's own size, repeated as
        // its last field.
        e.u32(16);
        e.u32(20);
        m.add(kEmrEof, e.b);
    }
    QRect b = m.rcBounds;
    // Hundredths of a millimetre for each pixel, an inch being 2540 of them: about 26.46 at 96
    // dpi.
    double kx = 2540.0 / m.nDpiX, ky = 2540.0 / m.nDpiY;
    RECT frame = m.rcFrame;
    // The frame's edges are inclusive. Pixels 0 to 95 at 96 dpi end at 96 * 26.458 = 2540, so the
    // right edge is 2539.
    if (!m.bFrame) {
        if (b.isEmpty())
            frame = {0, 0, 0, 0};
        else
            frame = {LONG(std::lround(b.left() * kx)), LONG(std::lround(b.top() * ky)),
                     LONG(std::lround((b.right() + 1) * kx)) - 1, LONG(std::lround((b.bottom() + 1) * ky)) - 1};
    }
    std::vector<uint16_t> desc;
    // CreateEnhMetaFile marks the zeros of the description with \x01; here they turn back into
    // zeros.
    for (char c : m.strDesc)
        desc.push_back(c == '\x01' ? 0 : KvCp1252ToUnicode((unsigned char)c));
    ByteWriter h;
    h.u32(kEmrHeader);
    // The description is rounded up to 4 bytes to keep the records aligned: 5 characters take 10
    // bytes, stored as 12, for a header of 120.
    uint32_t nHeader = uint32_t(kHeaderSize + (desc.size() * 2 + 3) / 4 * 4);
    h.u32(nHeader);
    // No drawing is written as bounds whose right and bottom lie before left and top, since 0, 0,
    // 0, 0 would mean one pixel.
    if (b.isEmpty())
        h.rect(QRect(QPoint(0, 0), QPoint(-1, -1)));
    else
        h.rect(b);
    h.i32(frame.left);
    h.i32(frame.top);
    h.i32(frame.right);
    h.i32(frame.bottom);
    h.u32(ENHMETA_SIGNATURE);
    h.u32(0x10000);
    h.u32(uint32_t(nHeader + m.records.size()));
    // The header counts as a record too.
    h.u32(m.nRecords + 1);
    // One more than the highest index used, which counts the reserved index 0 as well.
    h.u16(uint16_t(m.nNextHandle));
    h.u16(0);
    h.u32(uint32_t(desc.size()));
    h.u32(desc.empty() ? 0 : uint32_t(kHeaderSize));
    h.u32(0);
    h.i32(m.szDevice.width());
    h.i32(m.szDevice.height());
    // Millimetres here and micrometres further down: 1920 pixels at 96 dpi are 508 and 508000.
    // PlayEnhMetaFile prefers the finer figure.
    h.i32(int(std::lround(m.szDevice.width() * 25.4 / m.nDpiX)));
    h.i32(int(std::lround(m.szDevice.height() * 25.4 / m.nDpiY)));
    // No pixel format and no OpenGL records.
    h.u32(0);
    h.u32(0);
    h.u32(0);
    h.i32(int(std::lround(m.szDevice.width() * 25400.0 / m.nDpiX)));
    h.i32(int(std::lround(m.szDevice.height() * 25400.0 / m.nDpiY)));
    for (uint16_t c : desc)
        h.u16(c);
    h.pad();
    h.b.insert(h.b.end(), m.records.begin(), m.records.end());
    return h.b;
}

// Reads little-endian values from bytes it does not own. A value that does not fit inside them
// reads as 0, so a field that must not silently be 0 needs a check with ok first.
struct Reader
{
    const uint8_t* p;
    size_t n;
    bool ok(size_t off, size_t len) const { return off + len <= n; }
    uint32_t u32(size_t off) const
    {
        if (!ok(off, 4))
            return 0;
        return uint32_t(p[off]) | uint32_t(p[off + 1]) << 8 | uint32_t(p[off + 2]) << 16 | uint32_t(p[off + 3]) << 24;
    }
    int32_t i32(size_t off) const { return int32_t(u32(off)); }
    int16_t i16(size_t off) const { return ok(off, 2) ? int16_t(uint16_t(p[off] | p[off + 1] << 8)) : 0; }
    uint16_t u16(size_t off) const { return uint16_t(i16(off)); }
};

// Accepts a picture when its header has the signature and a walk from record to record meets the
// end record. 88 bytes are the smallest header, without the later fields.
bool validMeta(const uint8_t* pb, size_t n)
{
    Reader r {pb, n};
    if (n < 88 || r.u32(0) != kEmrHeader || r.u32(40) != ENHMETA_SIGNATURE)
        return false;
    // Every record must lie inside the bytes, and the last one ends them.
    size_t off = 0;
    while (off < n) {
        uint32_t nSize = r.u32(off + 4);
        // The minimum of 8 also makes every step move forward, so the walk comes to an end.
        if (nSize < 8 || nSize % 4 || !r.ok(off, nSize))
            return false;
        if (r.u32(off) == kEmrEof)
            return true;
        off += nSize;
    }
    return false;
}

// Returns no points when they do not all lie inside the data. The check comes before reserve, so a
// huge count in a damaged record allocates nothing.
std::vector<POINT> readPoints(const Reader& r, size_t off, uint32_t n, bool b16)
{
    std::vector<POINT> pts;
    if (!r.ok(off, size_t(n) * (b16 ? 4 : 8)))
        return pts;
    pts.reserve(n);
    for (uint32_t i = 0; i < n; ++i)
        pts.push_back(b16 ? POINT {r.i16(off + i * 4), r.i16(off + i * 4 + 2)}
                          : POINT {r.i32(off + i * 8), r.i32(off + i * 8 + 4)});
    return pts;
}

// Replays one record through the ordinary drawing calls of pDC. The table holds the objects the
// picture created, under the indexes its records use. Most values are read with I(k), the k-th
// 32-bit value after type and size, while offsets stored in a record count from its start.
void playRecord(CDC* pDC, const Reader& r, size_t off, uint32_t nSize, std::vector<HGDIOBJ>& table)
{
    DWORD type = r.u32(off);
    size_t d = off + 8;
    auto I = [&](int k) { return r.i32(d + size_t(k) * 4); };
    auto handle = [&](uint32_t ih) -> HGDIOBJ {
        // The high bit marks a stock object, as metaSelect writes it. An index without an object
        // gives null.
        if (ih & 0x80000000u)
            return GetStockObject(int(ih & 0x7FFFFFFFu));
        return ih < table.size() ? table[ih] : nullptr;
    };
    // Grows the table as needed. An object still held under the index is deleted first, since a
    // slot has room for just one.
    auto store = [&](uint32_t ih, HGDIOBJ h) {
        if (ih >= 0x10000)
            return;
        if (ih >= table.size())
            table.resize(ih + 1, nullptr);
        if (table[ih])
            DeleteObject(table[ih]);
        table[ih] = h;
    };
    switch (type) {
    case kEmrSetWindowExt: pDC->SetWindowExt(I(0), I(1)); break;
    case kEmrSetWindowOrg: pDC->SetWindowOrg(I(0), I(1)); break;
    case kEmrSetViewportExt: pDC->SetViewportExt(I(0), I(1)); break;
    case kEmrSetViewportOrg: pDC->SetViewportOrg(I(0), I(1)); break;
    case kEmrSetMapMode: pDC->SetMapMode(I(0)); break;
    case kEmrSetBkMode: pDC->SetBkMode(I(0)); break;
    case kEmrSetPolyFillMode: pDC->SetPolyFillMode(I(0)); break;
    case kEmrSetRop2: pDC->SetROP2(I(0)); break;
    case kEmrSetStretchBltMode: pDC->SetStretchBltMode(I(0)); break;
    case kEmrSetTextAlign: pDC->SetTextAlign(UINT(I(0))); break;
    case kEmrSetTextColor: pDC->SetTextColor(COLORREF(I(0))); break;
    case kEmrSetBkColor: pDC->SetBkColor(COLORREF(I(0))); break;
    case kEmrSetArcDirection: pDC->SetArcDirection(I(0)); break;
    case kEmrMoveTo: pDC->MoveTo(I(0), I(1)); break;
    case kEmrLineTo: pDC->LineTo(I(0), I(1)); break;
    case kEmrSetPixel: pDC->SetPixel(I(0), I(1), COLORREF(I(2))); break;
    case kEmrExcludeClipRect: pDC->ExcludeClipRect(I(0), I(1), I(2), I(3)); break;
    case kEmrIntersectClipRect: pDC->IntersectClipRect(I(0), I(1), I(2), I(3)); break;
    case kEmrExtSelectClipRgn: {
        uint32_t cbData = uint32_t(I(0));
        int nMode = I(1);
        // No region data with RGN_COPY takes the clip away; with another mode there is nothing to
        // combine.
        if (cbData == 0) {
            if (nMode == RGN_COPY)
                pDC->SelectClipRgn(nullptr);
            break;
        }
        size_t hdr = d + 8;
        uint32_t cbHeader = r.u32(hdr), nCount = r.u32(hdr + 8);
        DCRec* q = dcOf(pDC->m_hDC);
        // The count must fit both the size the record states and the bytes that are there before
        // the loop relies on it.
        if (!q || cbHeader < 32 || nCount > cbData / 16 || !r.ok(hdr + cbHeader, size_t(nCount) * 16))
            break;
        // Reference-device pixels land where the picture is being played.
        const DCState& s = q->st;
        QRegion rgn;
        for (uint32_t i = 0; i < nCount; ++i) {
            size_t o = hdr + cbHeader + size_t(i) * 16;
            double x1 = r.i32(o) * s.dPostSx + s.dPostDx, y1 = r.i32(o + 4) * s.dPostSy + s.dPostDy;
            double x2 = r.i32(o + 8) * s.dPostSx + s.dPostDx, y2 = r.i32(o + 12) * s.dPostSy + s.dPostDy;
            // A mirrored target has a negative scale that swaps the edges, so they are sorted
            // again. With scale 2 and offset 5, 10 to 20 becomes 25 to 45, held as pixels 25 to
            // 44.
            int l = int(std::lround(std::min(x1, x2))), t = int(std::lround(std::min(y1, y2)));
            int rr = int(std::lround(std::max(x1, x2))), b = int(std::lround(std::max(y1, y2)));
            if (rr > l && b > t)
                rgn |= QRect(QPoint(l, t), QPoint(rr - 1, b - 1));
        }
        // An empty region is created and its content replaced, because the rectangles are already
        // in the target's device pixels.
        CRgn tmp;
        tmp.CreateRectRgn(0, 0, 0, 0);
        if (GdiObj* pObj = objOf(tmp.m_hObject))
            pObj->rgn = rgn;
        pDC->SelectClipRgn(&tmp, nMode);
        break;
    }
    case kEmrSaveDC: pDC->SaveDC(); break;
    // PlayEnhMetaFile empties the stack of saved states first, so the picture restores just what
    // it saved itself.
    case kEmrRestoreDC: pDC->RestoreDC(I(0)); break;
    case kEmrEllipse: pDC->Ellipse(I(0), I(1), I(2), I(3)); break;
    case kEmrRectangle: pDC->Rectangle(I(0), I(1), I(2), I(3)); break;
    case kEmrRoundRect: pDC->RoundRect(I(0), I(1), I(2), I(3), I(4), I(5)); break;
    case kEmrArc: pDC->Arc(I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7)); break;
    case kEmrChord: pDC->Chord(I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7)); break;
    case kEmrPie: pDC->Pie(I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7)); break;
    case kEmrPolygon:
    case kEmrPolyline:
    case kEmrPolygon16:
    case kEmrPolyline16: {
        bool b16 = type == kEmrPolygon16 || type == kEmrPolyline16;
        // The points follow 16 bytes of bounds and a 4-byte count.
        std::vector<POINT> pts = readPoints(r, d + 20, uint32_t(I(4)), b16);
        if (pts.empty())
            break;
        if (type == kEmrPolygon || type == kEmrPolygon16)
            pDC->Polygon(pts.data(), int(pts.size()));
        else
            pDC->Polyline(pts.data(), int(pts.size()));
        break;
    }
    case kEmrPolyPolygon:
    case kEmrPolyPolyline:
    case kEmrPolyPolygon16:
    case kEmrPolyPolyline16: {
        bool b16 = type == kEmrPolyPolygon16 || type == kEmrPolyPolyline16;
        uint32_t nPolys = uint32_t(I(4)), nTotal = uint32_t(I(5));
        if (!r.ok(d + 24, size_t(nPolys) * 4))
            break;
        std::vector<int> counts;
        uint32_t nSum = 0;
        for (uint32_t i = 0; i < nPolys; ++i) {
            counts.push_back(r.i32(d + 24 + i * 4));
            nSum += uint32_t(counts.back());
        }
        std::vector<POINT> pts = readPoints(r, d + 24 + nPolys * 4, nTotal, b16);
        // The figures share one point array, so counts that add up to more than the points read
        // would lead past its end.
        if (pts.size() != nTotal || nSum != nTotal)
            break;
        if (type == kEmrPolyPolygon || type == kEmrPolyPolygon16) {
            pDC->PolyPolygon(pts.data(), counts.data(), int(nPolys));
        } else {
            std::vector<DWORD> dc(counts.begin(), counts.end());
            pDC->PolyPolyline(pts.data(), dc.data(), int(nPolys));
        }
        break;
    }
    case kEmrCreatePen: store(uint32_t(I(0)), CreatePen(I(1), I(2), COLORREF(I(4)))); break;
    case kEmrExtCreatePen: {
        // Values 1 to 4 are the place of a brush bitmap and are not read; the pen's own fields
        // start at 5.
        LOGBRUSH lb {UINT(I(7)), COLORREF(I(8)), ULONG_PTR(I(9))};
        store(uint32_t(I(0)), ExtCreatePen(DWORD(I(5)), DWORD(I(6)), &lb, 0, nullptr));
        break;
    }
    case kEmrCreateBrush: {
        LOGBRUSH lb {UINT(I(1)), COLORREF(I(2)), ULONG_PTR(I(3))};
        store(uint32_t(I(0)), CreateBrushIndirect(&lb));
        break;
    }
    case kEmrDibPatternBrush: {
        uint32_t offBmi = uint32_t(I(2)), offBits = uint32_t(I(4)), cbBits = uint32_t(I(5));
        // The 40-byte bitmap header and all the pixel bytes must lie inside the data before either
        // is touched.
        if (!r.ok(off + offBmi, 40) || !r.ok(off + offBits, cbBits))
            break;
        auto* bmi = reinterpret_cast<const BITMAPINFO*>(r.p + off + offBmi);
        BITMAPINFOHEADER h;
        std::memcpy(&h, bmi, sizeof h);
        // Draw the pattern's pixels into a bitmap through the DIB reader.
        HBITMAP hbm = CreateCompatibleBitmap(nullptr, h.biWidth, std::abs(h.biHeight));
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = mem.SelectObject(hbm);
        mem.StretchDIBits(0, 0, h.biWidth, std::abs(h.biHeight), 0, 0, h.biWidth, std::abs(h.biHeight),
                          r.p + off + offBits, bmi, DIB_RGB_COLORS, SRCCOPY);
        // The bitmap has to leave the DC before it can be deleted. The brush keeps its own copy of
        // the pattern, so the bitmap can go afterwards.
        mem.SelectObject(hOld);
        mem.DeleteDC();
        store(uint32_t(I(0)), CreatePatternBrush(hbm));
        DeleteObject(hbm);
        break;
    }
    case kEmrExtCreateFont: {
        // Type and size, the handle index and the 92 bytes of font data; a shorter record creates
        // no font.
        if (nSize < 8 + 4 + 92)
            break;
        LOGFONT lf {};
        size_t f = d + 4;
        lf.lfHeight = r.i32(f);
        lf.lfWidth = r.i32(f + 4);
        lf.lfEscapement = r.i32(f + 8);
        lf.lfOrientation = r.i32(f + 12);
        lf.lfWeight = r.i32(f + 16);
        BYTE* bytes[] = {&lf.lfItalic, &lf.lfUnderline, &lf.lfStrikeOut, &lf.lfCharSet, &lf.lfOutPrecision,
                         &lf.lfClipPrecision, &lf.lfQuality, &lf.lfPitchAndFamily};
        for (int i = 0; i < 8; ++i)
            *bytes[i] = r.p[f + 20 + i];
        // Stops at the zero that ends the name. A character outside the code page becomes a
        // question mark, and the last byte stays zero from the initialisation.
        for (int i = 0; i < LF_FACESIZE - 1; ++i) {
            int c = KvUnicodeToCp1252(r.u16(f + 28 + i * 2));
            lf.lfFaceName[i] = char(c < 0 ? '?' : c);
            if (!lf.lfFaceName[i])
                break;
        }
        store(uint32_t(I(0)), CreateFontIndirect(&lf));
        break;
    }
    case kEmrSelectObject:
        // An index that holds no object leaves the current selection in place.
        if (HGDIOBJ h = handle(uint32_t(I(0))))
            pDC->SelectObject(h);
        break;
    case kEmrDeleteObject: {
        uint32_t ih = uint32_t(I(0));
        if (ih < table.size() && table[ih]) {
            DeleteObject(table[ih]);
            // Clearing the slot keeps the clean-up at the end of PlayEnhMetaFile from deleting the
            // object a second time.
            table[ih] = nullptr;
        }
        break;
    }
    case kEmrExtTextOutW: {
        int x = I(7), y = I(8);
        uint32_t n = uint32_t(I(9)), offString = uint32_t(I(10));
        UINT nOptions = UINT(I(11));
        RECT rc {I(12), I(13), I(14), I(15)};
        if (!r.ok(off + offString, size_t(n) * 2))
            break;
        std::string s;
        // One byte for each 16-bit unit, so the string keeps the length n that is passed on.
        for (uint32_t i = 0; i < n; ++i) {
            int c = KvUnicodeToCp1252(r.u16(off + offString + i * 2));
            s.push_back(char(c < 0 ? '?' : c));
        }
        // metaText writes zeros when there was no rectangle, so it is passed on only when an
        // option uses it.
        bool bRect = nOptions & (ETO_OPAQUE | ETO_CLIPPED);
        pDC->ExtTextOut(x, y, nOptions, bRect ? &rc : nullptr, s.c_str(), UINT(n), nullptr);
        break;
    }
    // Value 22 is the size of the source pixels, which metaPatBlt writes as 0.
    case kEmrBitBlt:
        // Only blocks without a source picture are written here.
        if (I(22) == 0)
            pDC->PatBlt(I(4), I(5), I(6), I(7), DWORD(I(8)));
        break;
    case kEmrStretchDIBits: {
        uint32_t offBmi = uint32_t(I(10)), offBits = uint32_t(I(12)), cbBits = uint32_t(I(13));
        if (!r.ok(off + offBmi, 40) || !r.ok(off + offBits, cbBits))
            break;
        BITMAPINFOHEADER h;
        std::memcpy(&h, r.p + off + offBmi, sizeof h);
        std::vector<uint8_t> bmi(r.p + off + offBmi, r.p + off + offBits);
        // The target's position is in values 4 and 5 but its size in 16 and 17; the part of the
        // image to show is in 6 to 9.
        pDC->StretchDIBits(I(4), I(5), I(16), I(17), I(6), I(7), I(8), I(9), r.p + off + offBits,
                           reinterpret_cast<const BITMAPINFO*>(bmi.data()), DIB_RGB_COLORS, DWORD(I(15)));
        break;
    }
    // An unknown record is skipped, as the caller steps on by its size.
    default: break;
    }
}

} // namespace

} // namespace kvdc

using namespace kvdc;

// Starts a picture: the returned DC carries a recorder that the drawing functions write to until
// CloseEnhMetaFile. The reference DC gives just the resolution and size.
HDC CreateEnhMetaFile(HDC hdcRef, LPCSTR lpFilename, const RECT* lprc, LPCSTR lpDesc)
{
    kvui::ensureToolkit();
    auto m = std::make_shared<MetaRecorder>();
    if (DCRec* ref = dcOf(hdcRef)) {
        m->nDpiX = ref->nDpiX;
        m->nDpiY = ref->nDpiY;
        CDC* pRef = CDC::FromHandle(hdcRef);
        m->szDevice = QSize(pRef->GetDeviceCaps(HORZRES), pRef->GetDeviceCaps(VERTRES));
    }
    if (lpFilename && *lpFilename)
        m->strFile = lpFilename;
    if (lprc) {
        m->bFrame = true;
        m->rcFrame = *lprc;
    }
    if (lpDesc) {
        // The description is two texts, each ended by a zero, and a final zero.
        const char* q = lpDesc;
        // An empty text ends the loop early. "App", "Pic" and the final zero are kept as
        // App\x01Pic\x01\x01, nine characters.
        for (int i = 0; i < 2 && *q; ++i) {
            size_t len = std::strlen(q);
            m->strDesc.append(q, len);
            m->strDesc.push_back('\x01');
            q += len + 1;
        }
        m->strDesc.push_back('\x01');
    }
    HDC h = makeDeviceDC(nullptr, m->nDpiX, m->nDpiY, m->szDevice, m->szDevice, QPoint(0, 0), DT_METAFILE);
    dcOf(h)->pMeta = m;
    return h;
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc)
{
    DCRec* p = dcOf(hdc);
    if (!p || !p->pMeta)
        return nullptr;
    // This reference keeps the recorder alive while the DC that shares it is deleted.
    std::shared_ptr<MetaRecorder> m = p->pMeta;
    DeleteDC(hdc);
    std::vector<uint8_t> bytes = finish(*m);
    // The DC is already gone here, so when the file cannot be written the picture is lost too.
    if (!m->strFile.empty() && !KvWriteWholeFile(m->strFile.c_str(), bytes.data(), bytes.size()))
        return nullptr;
    return newMeta(std::move(bytes));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE h)
{
    return metas().free(h);
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE h, LPCSTR lpFileName)
{
    EnhMeta* p = metaOf(h);
    if (!p)
        return nullptr;
    // The file is written first; if that fails, no copy is made.
    if (lpFileName && *lpFileName && !KvWriteWholeFile(lpFileName, p->bytes.data(), p->bytes.size()))
        return nullptr;
    return newMeta(p->bytes);
}

HENHMETAFILE GetEnhMetaFile(LPCSTR lpFileName)
{
    if (!lpFileName)
        return nullptr;
    std::ifstream f(KvToHostPath(lpFileName), std::ios::binary);
    if (!f)
        return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The file passes the same checks as bytes from memory, so one that is empty or cut short
    // gives null.
    return SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
}

UINT GetEnhMetaFileBits(HENHMETAFILE h, UINT nSize, BYTE* lpData)
{
    EnhMeta* p = metaOf(h);
    if (!p)
        return 0;
    // A null buffer asks for the size. A buffer that is too small gets nothing, not a part.
    if (!lpData)
        return UINT(p->bytes.size());
    if (nSize < p->bytes.size())
        return 0;
    std::memcpy(lpData, p->bytes.data(), p->bytes.size());
    return UINT(p->bytes.size());
}

HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pb)
{
    if (!pb || !validMeta(pb, nSize))
        return nullptr;
    Reader r {pb, nSize};
    // Bytes beyond the size the header states are dropped.
    size_t n = std::min<size_t>(nSize, r.u32(48));
    return newMeta(std::vector<uint8_t>(pb, pb + n));
}

UINT GetEnhMetaFileHeader(HENHMETAFILE h, UINT nSize, ENHMETAHEADER* lpHeader)
{
    EnhMeta* p = metaOf(h);
    if (!p)
        return 0;
    if (!lpHeader)
        return UINT(sizeof(ENHMETAHEADER));
    if (nSize < sizeof(ENHMETAHEADER))
        return 0;
    Reader r {p->bytes.data(), p->bytes.size()};
    ENHMETAHEADER& e = *lpHeader;
    e = ENHMETAHEADER {};
    e.iType = r.u32(0);
    e.nSize = r.u32(4);
    e.rclBounds = {r.i32(8), r.i32(12), r.i32(16), r.i32(20)};
    e.rclFrame = {r.i32(24), r.i32(28), r.i32(32), r.i32(36)};
    e.dSignature = r.u32(40);
    e.nVersion = r.u32(44);
    e.nBytes = r.u32(48);
    e.nRecords = r.u32(52);
    e.nHandles = r.u16(56);
    e.nDescription = r.u32(60);
    e.offDescription = r.u32(64);
    e.nPalEntries = r.u32(68);
    e.szlDevice = {r.i32(72), r.i32(76)};
    e.szlMillimeters = {r.i32(80), r.i32(84)};
    // Older headers end before these fields. They then stay zero, and PlayEnhMetaFile falls back
    // to whole millimetres.
    if (e.nSize >= 100) {
        e.cbPixelFormat = r.u32(88);
        e.offPixelFormat = r.u32(92);
        e.bOpenGL = r.u32(96);
    }
    if (e.nSize >= 108)
        e.szlMicrometers = {r.i32(100), r.i32(104)};
    return UINT(sizeof(ENHMETAHEADER));
}

// Plays the records with the DC's state replaced by a fresh one, whose extra scale and offset
// carry reference pixels onto the target, and then puts everything back. Each return before the
// state is replaced leaves the DC untouched.
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT* lprect)
{
    DCRec* p = dcOf(hdc);
    EnhMeta* m = metaOf(hmf);
    if (!p || !m || !lprect)
        return FALSE;
    ENHMETAHEADER h;
    GetEnhMetaFileHeader(hmf, sizeof h, &h);
    if (h.szlDevice.cx <= 0 || h.szlDevice.cy <= 0 || h.szlMillimeters.cx <= 0 || h.szlMillimeters.cy <= 0)
        return FALSE;
    // The picture's frame (hundredths of a millimetre, inclusive) lands on
    // the target rectangle: reference pixels go to millimetres and from the
    // frame to the rectangle's device pixels.
    // Whole millimetres are too coarse for a small reference device: the
    // micrometre size, when the header has it, gives the true resolution.
    double umx = h.szlMicrometers.cx > 0 ? h.szlMicrometers.cx : h.szlMillimeters.cx * 1000.0;
    double umy = h.szlMicrometers.cy > 0 ? h.szlMicrometers.cy : h.szlMillimeters.cy * 1000.0;
    // Hundredths of a millimetre for each reference pixel, the unit of the frame: 508000 / 10 /
    // 1920 is about 26.46.
    double kx = umx / 10.0 / h.szlDevice.cx;
    double ky = umy / 10.0 / h.szlDevice.cy;
    // The edges are inclusive, so 0 to 2539 is 2540 wide.
    double fw = h.rclFrame.right + 1 - h.rclFrame.left, fh = h.rclFrame.bottom + 1 - h.rclFrame.top;
    // A frame without area has nothing to show, which counts as success.
    if (fw <= 0 || fh <= 0)
        return TRUE;
    // The target is mapped with the caller's settings, before they are replaced. A mirrored
    // mapping makes dw or dh negative, and the picture is mirrored with it.
    QPoint a = toDevice(p->st, lprect->left, lprect->top), b = toDevice(p->st, lprect->right, lprect->bottom);
    double dw = b.x() - a.x(), dh = b.y() - a.y();
    DCState saved = p->st;
    std::vector<DCState> savedStack = p->saved;
    int nDpiX = p->nDpiX, nDpiY = p->nDpiY;
    // The picture starts from default settings and stock objects, so the caller's pen, colours or
    // mapping do not affect it. Only the bitmap being drawn on is carried over.
    DCState fresh;
    fresh.pPen = static_cast<GdiObj*>(GetStockObject(BLACK_PEN));
    fresh.pBrush = static_cast<GdiObj*>(GetStockObject(WHITE_BRUSH));
    fresh.pFont = static_cast<GdiObj*>(GetStockObject(SYSTEM_FONT));
    fresh.hBitmap = saved.hBitmap;
    // The target's clip bounds the whole picture, whatever clip regions the
    // picture selects (a reset included), as GDI's meta region does.
    bool bBase = p->bBase;
    QRegion rgnBase = p->rgnBase;
    if (saved.bClip) {
        p->rgnBase = p->bBase ? p->rgnBase & saved.rgnClip : saved.rgnClip;
        p->bBase = true;
    }
    // A frame of 2540 on a target 192 pixels wide gives 26.458 * 192 / 2540 = 2, so each reference
    // pixel covers two. The offsets put the frame's left and top edge on the target's corner.
    fresh.dPostSx = kx * dw / fw;
    fresh.dPostSy = ky * dh / fh;
    fresh.dPostDx = a.x() - h.rclFrame.left * dw / fw;
    fresh.dPostDy = a.y() - h.rclFrame.top * dh / fh;
    p->st = fresh;
    p->saved.clear();
    // The records' fixed mapping modes are in the reference device's units.
    p->nDpiX = int(std::lround(h.szlDevice.cx * 25400.0 / umx));
    // Gives back the reference resolution: 1920 * 25400 / 508000 is 96.
    p->nDpiY = int(std::lround(h.szlDevice.cy * 25400.0 / umy));
    CDC* pDC = CDC::FromHandle(hdc);
    Reader r {m->bytes.data(), m->bytes.size()};
    std::vector<HGDIOBJ> table;
    // The first record after the header starts where the header's stated size ends.
    size_t off = r.u32(4);
    while (off + 8 <= m->bytes.size()) {
        uint32_t type = r.u32(off), nSize = r.u32(off + 4);
        // A damaged record stops the playing; what was drawn before it stays and the state is
        // still restored.
        if (nSize < 8 || !r.ok(off, nSize) || type == kEmrEof)
            break;
        playRecord(pDC, r, off, nSize, table);
        off += nSize;
    }
    // The caller's state returns before the picture's objects are deleted, so none of them is
    // still selected at that point.
    p->st = saved;
    p->saved = savedStack;
    p->bBase = bBase;
    p->rgnBase = rgnBase;
    p->nDpiX = nDpiX;
    p->nDpiY = nDpiY;
    // Objects the picture created without deleting them.
    for (HGDIOBJ o : table)
        if (o)
            DeleteObject(o);
    return TRUE;
}

BOOL CDC::PlayMetaFile(HENHMETAFILE hEnhMF, LPCRECT lpBounds) { return PlayEnhMetaFile(m_hDC, hEnhMF, lpBounds); }

IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

CMetaFileDC::~CMetaFileDC()
{
    // A recording that was not closed is ended and its picture dropped. A file named at creation
    // is still written, because closing does that.
    if (m_hDC)
        DeleteEnhMetaFile(CloseEnhanced());
}

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCTSTR lpszFileName, LPCRECT lpBounds, LPCTSTR lpszDescription)
{
    return Attach(CreateEnhMetaFile(pDCRef ? pDCRef->m_hDC : nullptr, lpszFileName, lpBounds, lpszDescription));
}

HENHMETAFILE CMetaFileDC::CloseEnhanced()
{
    if (!m_hDC)
        return nullptr;
    // Detach takes the DC away from the object first, since CloseEnhMetaFile deletes it. The
    // caller owns the returned handle.
    return CloseEnhMetaFile(Detach());
}
