// Reading a bitmap's pixels back as device-independent rows. The host has
// no palette devices, so the colour table of a paletted layout is the one a
// palette-less display offers: black and white, the 16 standard colours, or
// the 20 fixed colours around a colour cube and a grey ramp.
#include "platform/afx/ui/AfxDC_p.h"

#include "platform/win32/WinError.h"
#include "platform/win32/ui/WinImage_p.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace kvdc {
namespace dibits {

void setQuad(RGBQUAD& q, int r, int g, int b)
{
    q.rgbRed = BYTE(r);
    q.rgbGreen = BYTE(g);
    q.rgbBlue = BYTE(b);
    q.rgbReserved = 0;
}

const BYTE s_abStandard16[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// The ten fixed colours at each end of a 256-entry table.
const BYTE s_abFixedLow[10][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},
                                  {0, 0, 128},   {128, 0, 128}, {0, 128, 128},   {192, 192, 192},
                                  {192, 220, 192}, {166, 202, 240}};
const BYTE s_abFixedHigh[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
                                   {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};

void fillColourTable(RGBQUAD* pTable, int nBpp)
{
    if (nBpp == 1) {
        setQuad(pTable[0], 0, 0, 0);
        setQuad(pTable[1], 255, 255, 255);
    } else if (nBpp == 4) {
        for (int i = 0; i < 16; ++i)
            setQuad(pTable[i], s_abStandard16[i][0], s_abStandard16[i][1], s_abStandard16[i][2]);
    } else {
        for (int i = 0; i < 10; ++i) {
            setQuad(pTable[i], s_abFixedLow[i][0], s_abFixedLow[i][1], s_abFixedLow[i][2]);
            setQuad(pTable[246 + i], s_abFixedHigh[i][0], s_abFixedHigh[i][1], s_abFixedHigh[i][2]);
        }
        int n = 10;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    setQuad(pTable[n++], r * 51, g * 51, b * 51);
        // The cube already holds black and white; the ramp fills the steps between its greys.
        for (int i = 0; n < 246; ++i, ++n) {
            int v = 8 + i * 12;
            setQuad(pTable[n], v, v, v);
        }
    }
}

void fillMasks(BITMAPINFO* pbmi, int nBpp)
{
    auto* pdw = reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(pbmi) + sizeof(BITMAPINFOHEADER));
    if (nBpp == 16) {
        pdw[0] = 0xF800;
        pdw[1] = 0x07E0;
        pdw[2] = 0x001F;
    } else {
        pdw[0] = 0xFF0000;
        pdw[1] = 0x00FF00;
        pdw[2] = 0x0000FF;
    }
}

bool layoutSupported(const BITMAPINFOHEADER& h)
{
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 24: return h.biCompression == BI_RGB;
    case 16: case 32: return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
    default: return false;
    }
}

} // namespace dibits
} // namespace kvdc

int GetDIBits(HDC, HBITMAP hbm, UINT uStart, UINT cLines, void* lpvBits, BITMAPINFO* lpbmi, UINT usage)
{
    using namespace kvdc::dibits;
    BITMAP bm {};
    // Palette indexes need a palette device, which the host never is.
    if (!lpbmi || usage != DIB_RGB_COLORS || lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
        !kvui::imageOfHandle(hbm) || !GetObject(hbm, sizeof(BITMAP), &bm)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    bool bTopDown = h.biHeight < 0;
    if (!lpvBits && h.biBitCount == 0) {
        h.biBitCount = WORD(bm.bmBitsPixel * bm.bmPlanes);
        h.biCompression = BI_RGB;
    }
    if (!layoutSupported(h)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    h.biWidth = bm.bmWidth;
    h.biHeight = bTopDown ? -bm.bmHeight : bm.bmHeight;
    h.biPlanes = 1;
    int nStride = ((bm.bmWidth * h.biBitCount + 31) / 32) * 4;
    h.biSizeImage = DWORD(nStride) * DWORD(bm.bmHeight);
    if (h.biBitCount <= 8) {
        fillColourTable(reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(lpbmi) + h.biSize), h.biBitCount);
        h.biClrUsed = 0;
    } else if (h.biCompression == BI_BITFIELDS && !lpvBits)
        fillMasks(lpbmi, h.biBitCount);
    if (!lpvBits)
        return bm.bmHeight;

    if (uStart >= UINT(bm.bmHeight))
        return 0;
    UINT nLines = std::min(cLines, UINT(bm.bmHeight) - uStart);
    if (!nLines)
        return 0;

    // A DIB section of the asked layout receives the picture, and its own
    // encoder lays the pixels out.
    void* pSection = nullptr;
    HBITMAP hSection = CreateDIBSection(nullptr, lpbmi, DIB_RGB_COLORS, &pSection, nullptr, 0);
    QImage* pTarget = hSection ? kvui::imageOfHandle(hSection) : nullptr;
    if (!pTarget) {
        if (hSection)
            DeleteObject(hSection);
        return 0;
    }
    kvdc::dibBeforeUse(hbm);
    QImage* pSource = kvui::imageOfHandle(hbm);
    kvdc::dibBeforeUse(hSection);
    {
        QPainter painter(pTarget);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, *pSource);
    }
    kvdc::dibAfterDraw(hSection);
    std::memcpy(lpvBits, static_cast<BYTE*>(pSection) + size_t(uStart) * size_t(nStride),
                size_t(nLines) * size_t(nStride));
    DeleteObject(hSection);
    return int(nLines);
}
