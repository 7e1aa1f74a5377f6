#include "runtime/BitmapJpeg.h"

#include <vector>

#include "platform/afx/AfxJpeg.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"

namespace kvBitmapJpeg
{
BYTE byFrom5Bits(unsigned v) { return v == 0 ? 0 : v == 31 ? 255 : BYTE(8 * v + 8); }

bool bFillRows(const BITMAP& bm, const RGBQUAD* pPalette, int nPaletteSize, std::vector<BYTE>& rgb,
               CString& strError)
{
    const int nBits = bm.bmBitsPixel;
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 16 && nBits != 24 && nBits != 32)
    {
        strError = "Invalid bitmap bit count";
        return false;
    }
    const long nRowBytes = ((long(bm.bmWidth) * nBits + 31) / 32) * 4;
    if (nRowBytes < 1 || !bm.bmBits)
    {
        strError = "Invalid input data";
        return false;
    }
    if (nBits <= 8 && (!pPalette || nPaletteSize < 1))
    {
        strError = "Invalid bitmap palette";
        return false;
    }
    const BYTE* pBits = static_cast<const BYTE*>(bm.bmBits);
    rgb.assign(size_t(bm.bmWidth) * size_t(bm.bmHeight) * 3, 0);
    for (long i = 0; i < bm.bmHeight; ++i)
    {
        const BYTE* pRow = pBits + (bm.bmHeight - 1 - i) * nRowBytes;
        BYTE* pOut = rgb.data() + size_t(i) * size_t(bm.bmWidth) * 3;
        for (long x = 0; x < bm.bmWidth; ++x, pOut += 3)
        {
            switch (nBits)
            {
            case 32:
            case 24:
            {
                const BYTE* p = pRow + x * (nBits / 8);
                pOut[0] = p[2];
                pOut[1] = p[1];
                pOut[2] = p[0];
                break;
            }
            case 16:
            {
                unsigned w = unsigned(pRow[2 * x]) | (unsigned(pRow[2 * x + 1]) << 8);
                pOut[0] = byFrom5Bits((w >> 10) & 31);
                pOut[1] = byFrom5Bits((w >> 5) & 31);
                pOut[2] = byFrom5Bits(w & 31);
                break;
            }
            default:
            {
                // Indexed pixels, the leftmost in the high bits of a byte.
                long nBit = x * nBits;
                unsigned nIndex = (pRow[nBit / 8] >> (8 - nBits - nBit % 8)) & ((1u << nBits) - 1);
                if (int(nIndex) >= nPaletteSize)
                {
                    strError = "Invalid bitmap palette";
                    return false;
                }
                pOut[0] = pPalette[nIndex].rgbRed;
                pOut[1] = pPalette[nIndex].rgbGreen;
                pOut[2] = pPalette[nIndex].rgbBlue;
                break;
            }
            }
        }
    }
    return true;
}
}

bool bWriteBitmapJpeg(const BITMAP& bm, const RGBQUAD* pPalette, int nPaletteSize, int nQuality, LPCTSTR lpszPath,
                      CString* pError)
{
    if (!pError)
        return false;
    if (nQuality < 0 || nQuality > 100 || !lpszPath || !*lpszPath)
    {
        *pError = "Invalid input data";
        return false;
    }
    pError->Empty();
    // The file is opened before the rows are read, so a path that cannot be
    // written is what the user hears of first. The picture itself is written
    // whole at the end: a failure leaves an old picture of that name as it
    // was, and a file made only for this check goes again.
    HANDLE hFile = CreateFile(lpszPath, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        *pError = CString("Cannot open ") + lpszPath;
        return false;
    }
    const bool bMadeNow = GetLastError() != ERROR_ALREADY_EXISTS;
    CloseHandle(hFile);
    std::vector<BYTE> rgb;
    if (!kvBitmapJpeg::bFillRows(bm, pPalette, nPaletteSize, rgb, *pError))
    {
        if (bMadeNow)
            DeleteFile(lpszPath);
        return false;
    }
    std::string strResult = KvWriteJpegRgb(lpszPath, int(bm.bmWidth), int(bm.bmHeight), nQuality, rgb.data());
    *pError = strResult.c_str();
    return pError->IsEmpty();
}
