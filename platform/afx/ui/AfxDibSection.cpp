// DIB sections: bitmaps whose pixels the program also reaches as raw memory
// in the DIB's own layout. The drawing layer draws into an image; the bits
// follow it after each drawing step (and at GdiFlush, deselection and copies
// out of the bits), and the image follows the bits whenever they changed
// behind its back, which a shadow copy of the last synchronised bits tells.
// Also the one reader of device-independent pixel rows (StretchDIBits).
#include "platform/afx/ui/AfxDC_p.h"

#include "platform/win32/WinError.h"
#include "platform/win32/ui/WinImage_p.h"

#include <cstring>
#include <map>
#include <memory>

namespace kvdc {
namespace dibsec {

// How pixels sit in a row: the bit depth, the masks of a 16- or 32-bit
// layout and the colour table of a paletted one.
struct DibLayout
{
    int nWidth = 0;
    int nHeight = 0;      // rows
    bool bBottomUp = true;
    int nBpp = 0;
    int nStride = 0;
    DWORD dwMask[3] = {0, 0, 0};
    std::vector<QRgb> palette;
};

int maskShift(DWORD m)
{
    int n = 0;
    while (m && !(m & 1)) {
        m >>= 1;
        ++n;
    }
    return n;
}

int maskBits(DWORD m)
{
    m >>= maskShift(m);
    int n = 0;
    while (m & 1) {
        m >>= 1;
        ++n;
    }
    return n;
}

// One channel of a masked pixel as 0..255, the low bits repeating the high
// ones so that full intensity stays full.
int channelOf(DWORD px, DWORD mask)
{
    int nBits = maskBits(mask);
    if (!nBits)
        return 0;
    DWORD v = (px & mask) >> maskShift(mask);
    if (nBits >= 8)
        return int(v >> (nBits - 8));
    int r = int(v << (8 - nBits));
    for (int s = nBits; s < 8; s += nBits)
        r |= int(v << (8 - nBits)) >> s;
    return r & 0xFF;
}

DWORD packChannel(int c, DWORD mask)
{
    int nBits = maskBits(mask);
    if (!nBits)
        return 0;
    DWORD v = nBits >= 8 ? DWORD(c) << (nBits - 8) : DWORD(c) >> (8 - nBits);
    return (v << maskShift(mask)) & mask;
}

// false for a header this layer cannot lay out.
bool layoutOf(const BITMAPINFO* bmi, DibLayout& l)
{
    if (!bmi)
        return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    l.nWidth = h.biWidth;
    l.nHeight = std::abs(h.biHeight);
    l.bBottomUp = h.biHeight > 0;
    l.nBpp = h.biBitCount;
    if (l.nWidth <= 0 || l.nHeight == 0 || h.biSize < sizeof(BITMAPINFOHEADER))
        return false;
    switch (l.nBpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    l.nStride = ((l.nWidth * l.nBpp + 31) / 32) * 4;
    const BYTE* pAfter = reinterpret_cast<const BYTE*>(bmi) + sizeof(BITMAPINFOHEADER);
    if (h.biCompression == BI_BITFIELDS) {
        if (l.nBpp != 16 && l.nBpp != 32)
            return false;
        // The masks follow a plain header, and sit at the same place in the larger ones.
        std::memcpy(l.dwMask, pAfter, sizeof(l.dwMask));
    } else if (h.biCompression == BI_RGB) {
        if (l.nBpp == 16) {
            l.dwMask[0] = 0x7C00;
            l.dwMask[1] = 0x03E0;
            l.dwMask[2] = 0x001F;
        } else {
            l.dwMask[0] = 0xFF0000;
            l.dwMask[1] = 0x00FF00;
            l.dwMask[2] = 0x0000FF;
        }
    } else
        return false;
    if (l.nBpp <= 8) {
        size_t n = h.biClrUsed ? std::min<size_t>(h.biClrUsed, size_t(1) << l.nBpp) : size_t(1) << l.nBpp;
        const auto* pal = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(bmi) + h.biSize);
        for (size_t i = 0; i < n; ++i)
            l.palette.push_back(qRgb(pal[i].rgbRed, pal[i].rgbGreen, pal[i].rgbBlue));
    }
    return true;
}

const BYTE* rowOf(const DibLayout& l, const BYTE* pBits, int y)
{
    return pBits + size_t(l.bBottomUp ? l.nHeight - 1 - y : y) * size_t(l.nStride);
}

void decode(const DibLayout& l, const BYTE* pBits, QImage& img)
{
    auto pal = [&](int i) { return i < int(l.palette.size()) ? l.palette[size_t(i)] : qRgb(0, 0, 0); };
    for (int y = 0; y < l.nHeight; ++y) {
        const BYTE* row = rowOf(l, pBits, y);
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < l.nWidth; ++x) {
            DWORD px = 0;
            switch (l.nBpp) {
            case 1: out[x] = pal((row[x / 8] >> (7 - x % 8)) & 1); continue;
            case 4: out[x] = pal((row[x / 2] >> (x % 2 ? 0 : 4)) & 15); continue;
            case 8: out[x] = pal(row[x]); continue;
            case 24: out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); continue;
            case 16: px = DWORD(row[x * 2]) | DWORD(row[x * 2 + 1]) << 8; break;
            default: std::memcpy(&px, row + x * 4, 4); break;
            }
            out[x] = qRgb(channelOf(px, l.dwMask[0]), channelOf(px, l.dwMask[1]), channelOf(px, l.dwMask[2]));
        }
    }
}

int nearestIndex(const DibLayout& l, QRgb c, std::map<QRgb, int>& cache)
{
    auto it = cache.find(c);
    if (it != cache.end())
        return it->second;
    int nBest = 0;
    long lBest = -1;
    for (size_t i = 0; i < l.palette.size(); ++i) {
        QRgb p = l.palette[i];
        long dr = qRed(p) - qRed(c), dg = qGreen(p) - qGreen(c), db = qBlue(p) - qBlue(c);
        long d = dr * dr + dg * dg + db * db;
        if (lBest < 0 || d < lBest) {
            lBest = d;
            nBest = int(i);
        }
    }
    cache[c] = nBest;
    return nBest;
}

void encode(const DibLayout& l, const QImage& img, BYTE* pBits)
{
    std::map<QRgb, int> cache;
    for (int y = 0; y < l.nHeight; ++y) {
        BYTE* row = const_cast<BYTE*>(rowOf(l, pBits, y));
        const auto* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < l.nWidth; ++x) {
            QRgb c = in[x];
            switch (l.nBpp) {
            case 1: {
                BYTE bit = BYTE(0x80 >> (x % 8));
                row[x / 8] = nearestIndex(l, c, cache) ? BYTE(row[x / 8] | bit) : BYTE(row[x / 8] & ~bit);
                continue;
            }
            case 4: {
                int n = nearestIndex(l, c, cache);
                row[x / 2] = x % 2 ? BYTE((row[x / 2] & 0xF0) | n) : BYTE((row[x / 2] & 0x0F) | (n << 4));
                continue;
            }
            case 8: row[x] = BYTE(nearestIndex(l, c, cache)); continue;
            case 24:
                row[x * 3] = BYTE(qBlue(c));
                row[x * 3 + 1] = BYTE(qGreen(c));
                row[x * 3 + 2] = BYTE(qRed(c));
                continue;
            default: break;
            }
            DWORD px = packChannel(qRed(c), l.dwMask[0]) | packChannel(qGreen(c), l.dwMask[1]) |
                       packChannel(qBlue(c), l.dwMask[2]);
            if (l.nBpp == 16) {
                row[x * 2] = BYTE(px);
                row[x * 2 + 1] = BYTE(px >> 8);
            } else
                std::memcpy(row + x * 4, &px, 4);
        }
    }
}

struct DibSection
{
    DibLayout layout;
    BITMAPINFOHEADER header {};
    std::unique_ptr<BYTE[]> pBits;
    std::vector<BYTE> shadow; // the bits as last synchronised with the image
    bool bImageAhead = false; // drawn into since the bits were last written
    size_t size() const { return size_t(layout.nStride) * size_t(layout.nHeight); }
};

std::map<HBITMAP, std::unique_ptr<DibSection>>& sections()
{
    static auto& m = *new std::map<HBITMAP, std::unique_ptr<DibSection>>;
    return m;
}

DibSection* sectionOf(HBITMAP h)
{
    auto it = sections().find(h);
    return it == sections().end() ? nullptr : it->second.get();
}

void writeBits(DibSection& s, QImage& img)
{
    encode(s.layout, img, s.pBits.get());
    std::memcpy(s.shadow.data(), s.pBits.get(), s.size());
    s.bImageAhead = false;
}

} // namespace dibsec

QImage imageFromDIB(const void* lpBits, const BITMAPINFO* bmi)
{
    using namespace dibsec;
    DibLayout l;
    if (!lpBits || !layoutOf(bmi, l))
        return QImage();
    // Bits of a DIB section hold what was drawn into it.
    for (auto& [h, s] : sections())
        if (s->pBits.get() == lpBits && s->bImageAhead)
            if (QImage* img = kvui::imageOfHandle(h))
                writeBits(*s, *img);
    QImage img(l.nWidth, l.nHeight, QImage::Format_ARGB32);
    decode(l, static_cast<const BYTE*>(lpBits), img);
    return img;
}

void dibBeforeUse(HBITMAP h)
{
    using namespace dibsec;
    DibSection* s = sectionOf(h);
    QImage* img = s ? kvui::imageOfHandle(h) : nullptr;
    if (!img)
        return;
    // The program's own writes into the bits win over drawing not yet written back.
    if (std::memcmp(s->shadow.data(), s->pBits.get(), s->size()) != 0) {
        decode(s->layout, s->pBits.get(), *img);
        std::memcpy(s->shadow.data(), s->pBits.get(), s->size());
    }
    s->bImageAhead = true;
}

void dibAfterDraw(HBITMAP h)
{
    using namespace dibsec;
    DibSection* s = sectionOf(h);
    QImage* img = s && s->bImageAhead ? kvui::imageOfHandle(h) : nullptr;
    if (img)
        writeBits(*s, *img);
}

bool dibObject(HBITMAP h, int c, void* pv, int& nResult)
{
    using namespace dibsec;
    DibSection* s = sectionOf(h);
    if (!s)
        return false;
    dibAfterDraw(h);
    BITMAP bm {0, s->layout.nWidth, s->layout.nHeight, s->layout.nStride, 1, WORD(s->layout.nBpp), s->pBits.get()};
    if (pv && c >= int(sizeof(DIBSECTION))) {
        DIBSECTION ds {};
        ds.dsBm = bm;
        ds.dsBmih = s->header;
        if (s->header.biCompression == BI_BITFIELDS)
            std::memcpy(ds.dsBitfields, s->layout.dwMask, sizeof(ds.dsBitfields));
        *static_cast<DIBSECTION*>(pv) = ds;
        nResult = int(sizeof(DIBSECTION));
    } else if (pv && c >= int(sizeof(BITMAP))) {
        *static_cast<BITMAP*>(pv) = bm;
        nResult = int(sizeof(BITMAP));
    } else
        nResult = pv ? 0 : int(sizeof(DIBSECTION));
    return true;
}

void dibFree(HBITMAP h) { dibsec::sections().erase(h); }

} // namespace kvdc

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD)
{
    if (ppvBits)
        *ppvBits = nullptr;
    kvdc::dibsec::DibLayout l;
    // Palette indexes into the DC's palette have no meaning without palettes.
    if (hSection || usage != DIB_RGB_COLORS || !kvdc::dibsec::layoutOf(pbmi, l)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto s = std::make_unique<kvdc::dibsec::DibSection>();
    s->layout = l;
    s->header = pbmi->bmiHeader;
    s->header.biSize = sizeof(BITMAPINFOHEADER);
    s->header.biSizeImage = DWORD(s->size());
    s->pBits.reset(new BYTE[s->size()]());
    s->shadow.assign(s->size(), 0);
    QImage img(l.nWidth, l.nHeight, QImage::Format_ARGB32);
    kvdc::dibsec::decode(l, s->pBits.get(), img);
    auto h = (HBITMAP)kvui::makeImageHandle(img, kvui::ImageKind::Bitmap);
    if (!h)
        return nullptr;
    if (ppvBits)
        *ppvBits = s->pBits.get();
    kvdc::dibsec::sections()[h] = std::move(s);
    return h;
}

BOOL GdiFlush()
{
    for (auto& [h, s] : kvdc::dibsec::sections())
        kvdc::dibAfterDraw(h);
    return TRUE;
}
