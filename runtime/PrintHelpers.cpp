/*
 * Wraps the Win32 printer calls, sizes and writes bitmaps, and fits rectangles to a ratio. Lookups
 * by printer name open the printer, read its level-2 information into a byte vector, derive a
 * device mode from it where one is needed, and close the handle before returning. The paper list
 * and printable area come from the application's printer defaults instead, whose blocks stay
 * locked only while they are read or changed.
 */
#include "runtime/PrintHelpers.h"

#include <cstring>
#include <vector>

#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/DisplayTexts.h"

namespace printhelpers
{
// The printer's level-2 information, or empty when it cannot be read.
std::vector<BYTE> aPrinterInfo(HANDLE hPrinter)
{
    DWORD nNeeded = 0;
    // Asked without a buffer, the call fails but still reports the bytes it needs; a count of zero
    // therefore means the printer could not be read at all.
    GetPrinter(hPrinter, 2, nullptr, 0, &nNeeded);
    if (nNeeded == 0)
        return {};
    std::vector<BYTE> aInfo(nNeeded);
    if (!GetPrinter(hPrinter, 2, aInfo.data(), nNeeded, &nNeeded))
        return {};
    return aInfo;
}

// The printer's device mode: the one of its information, else the driver's.
std::vector<BYTE> aDevMode(HANDLE hPrinter, const PRINTER_INFO_2& info, LPCSTR lpszPrinter)
{
    if (info.pDevMode != nullptr)
    {
        const BYTE* p = reinterpret_cast<const BYTE*>(info.pDevMode);
        // The driver's private bytes follow the public structure, so both sizes are copied: a
        // dmSize of 156 with a dmDriverExtra of 1000 gives 1156 bytes. sizeof(DEVMODE) alone would
        // cut the private part off.
        return std::vector<BYTE>(p, p + info.pDevMode->dmSize + info.pDevMode->dmDriverExtra);
    }
    // With a mode of 0 the call only returns the size of the driver's device mode, private bytes
    // included.
    const LONG nSize = DocumentProperties(nullptr, hPrinter, const_cast<LPSTR>(lpszPrinter), nullptr, nullptr, 0);
    if (nSize <= 0)
        return {};
    std::vector<BYTE> aMode((size_t)nSize, 0);
    if (DocumentProperties(nullptr, hPrinter, const_cast<LPSTR>(lpszPrinter),
                           reinterpret_cast<LPDEVMODE>(aMode.data()), nullptr, DM_OUT_BUFFER) < 0)
        return {};
    return aMode;
}

HGLOBAL hCopyToBlock(const void* p, size_t nSize)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (h == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(h), p, nSize);
    GlobalUnlock(h);
    return h;
}
}

HGLOBAL hCopyBlock(HGLOBAL hBlock)
{
    const void* p = hBlock != nullptr ? GlobalLock(hBlock) : nullptr;
    if (p == nullptr)
        return nullptr;
    // GlobalSize may be more than was once asked for, so the copy can end in spare bytes.
    HGLOBAL hCopy = printhelpers::hCopyToBlock(p, GlobalSize(hBlock));
    GlobalUnlock(hBlock);
    return hCopy;
}

bool bGetDefaultPrinter(LPSTR lpszBuffer, LPDWORD pnSize) { return GetDefaultPrinter(lpszBuffer, pnSize) != FALSE; }

void vSetDefaultPrinter(LPCSTR lpszPrinter)
{
    if (lpszPrinter != nullptr && *lpszPrinter != '\0')
        SetDefaultPrinter(lpszPrinter);
}

bool bPrinterExists(LPCSTR lpszPrinter)
{
    HANDLE hPrinter = nullptr;
    if (lpszPrinter == nullptr || !OpenPrinter(const_cast<LPSTR>(lpszPrinter), &hPrinter, nullptr))
        return false;
    // Opening is not enough: the printer counts as existing only when its information can be read
    // too.
    const bool bRead = !printhelpers::aPrinterInfo(hPrinter).empty();
    ClosePrinter(hPrinter);
    return bRead;
}

// The early failures leave both outputs untouched, and a failed allocation can leave just one of
// them set. Callers start both at null and free each one that is not, whatever the result.
bool bGetPrinterHandles(LPCSTR lpszPrinter, HGLOBAL* phDevNames, HGLOBAL* phDevMode)
{
    if (phDevNames == nullptr || phDevMode == nullptr || lpszPrinter == nullptr)
        return false;
    HANDLE hPrinter = nullptr;
    if (!OpenPrinter(const_cast<LPSTR>(lpszPrinter), &hPrinter, nullptr))
        return false;
    const std::vector<BYTE> aInfo = printhelpers::aPrinterInfo(hPrinter);
    std::vector<BYTE> aMode;
    if (!aInfo.empty())
        aMode = printhelpers::aDevMode(hPrinter, *reinterpret_cast<const PRINTER_INFO_2*>(aInfo.data()), lpszPrinter);
    ClosePrinter(hPrinter);
    if (aMode.empty())
        return false;
    // The structure's strings lie inside aInfo, so the vector has to outlive every use of info.
    const auto& info = *reinterpret_cast<const PRINTER_INFO_2*>(aInfo.data());
    const CString strDriver = info.pDriverName ? info.pDriverName : "";
    const CString strPort = info.pPortName ? info.pPortName : "";
    const CString strName = lpszPrinter;
    // The names follow the four offsets, each with its zero byte.
    std::vector<BYTE> aNames(sizeof(DEVNAMES) + strDriver.GetLength() + strName.GetLength() + strPort.GetLength() + 3, 0);
    auto* pNames = reinterpret_cast<DEVNAMES*>(aNames.data());
    // Offsets count from the start of the block. With an 8-byte DEVNAMES, driver "winspool",
    // printer "PDF" and port "LPT1:", they are 8, 17 and 21, and the block is 27 bytes long. The
    // zero fill supplies the terminators, which the copies below leave out.
    pNames->wDriverOffset = sizeof(DEVNAMES);
    pNames->wDeviceOffset = (WORD)(pNames->wDriverOffset + strDriver.GetLength() + 1);
    pNames->wOutputOffset = (WORD)(pNames->wDeviceOffset + strName.GetLength() + 1);
    pNames->wDefault = 0;
    std::memcpy(aNames.data() + pNames->wDriverOffset, (LPCSTR)strDriver, strDriver.GetLength());
    std::memcpy(aNames.data() + pNames->wDeviceOffset, (LPCSTR)strName, strName.GetLength());
    std::memcpy(aNames.data() + pNames->wOutputOffset, (LPCSTR)strPort, strPort.GetLength());
    *phDevMode = printhelpers::hCopyToBlock(aMode.data(), aMode.size());
    *phDevNames = printhelpers::hCopyToBlock(aNames.data(), aNames.size());
    return *phDevMode != nullptr && *phDevNames != nullptr;
}

bool bGetPrinterPort(LPCSTR lpszPrinter, LPSTR lpszBuffer, int nSize)
{
    HANDLE hPrinter = nullptr;
    if (lpszPrinter == nullptr || !OpenPrinter(const_cast<LPSTR>(lpszPrinter), &hPrinter, nullptr))
        return false;
    const std::vector<BYTE> aInfo = printhelpers::aPrinterInfo(hPrinter);
    bool bDone = false;
    if (!aInfo.empty())
    {
        const auto& info = *reinterpret_cast<const PRINTER_INFO_2*>(aInfo.data());
        // The port is given only for a printer that also yields a device mode, although the mode
        // itself is not used here.
        if (!printhelpers::aDevMode(hPrinter, info, lpszPrinter).empty() && lpszBuffer != nullptr && nSize > 0)
        {
            std::strncpy(lpszBuffer, info.pPortName ? info.pPortName : "", (size_t)nSize - 1);
            // strncpy adds no terminator when it cuts the text: with nSize 5, "LPT1:" becomes
            // "LPT1" and this zero.
            lpszBuffer[nSize - 1] = '\0';
            bDone = true;
        }
    }
    ClosePrinter(hPrinter);
    return bDone;
}

bool bPrinterHasPaper(short nPaper)
{
    CWinApp* pApp = AfxGetApp();
    PRINTDLG pd {};
    if (pApp == nullptr || !pApp->GetPrinterDeviceDefaults(&pd) || pd.hDevNames == nullptr)
        return false;
    const auto* pNames = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames));
    const CString strDevice = reinterpret_cast<LPCSTR>(pNames) + pNames->wDeviceOffset;
    const CString strPort = reinterpret_cast<LPCSTR>(pNames) + pNames->wOutputOffset;
    GlobalUnlock(pd.hDevNames);
    // Without an output buffer the call returns how many paper codes there are, or -1 when it
    // fails.
    const int nCount = DeviceCapabilities(strDevice, strPort, DC_PAPERS, nullptr, nullptr);
    if (nCount <= 0)
        return false;
    std::vector<WORD> aPapers((size_t)nCount);
    DeviceCapabilities(strDevice, strPort, DC_PAPERS, reinterpret_cast<LPSTR>(aPapers.data()), nullptr);
    for (WORD w : aPapers)
        if ((short)w == nPaper)
            return true;
    return false;
}

RECT rcGetPrintablePaper(short nOrientation, short nPaper)
{
    RECT rc {0, 0, 0, 0};
    CWinApp* pApp = AfxGetApp();
    PRINTDLG pd {};
    if (pApp == nullptr || !pApp->GetPrinterDeviceDefaults(&pd) || pd.hDevMode == nullptr)
        return rc;
    auto* pMode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    pMode->dmOrientation = nOrientation;
    pMode->dmFields |= DM_ORIENTATION;
    if (nPaper != -1)
    {
        pMode->dmPaperSize = nPaper;
        pMode->dmFields |= DM_PAPERSIZE;
    }
    GlobalUnlock(pd.hDevMode);
    // The context takes its orientation and paper from the mode at creation, so the changes above
    // have to come first.
    HDC hDC = KvCreateDCFromBlocks(pd.hDevNames, pd.hDevMode);
    if (hDC == nullptr)
        return rc;
    CDC dc;
    dc.Attach(hDC);
    dc.SetMapMode(MM_LOMETRIC);
    rc.right = dc.GetDeviceCaps(HORZRES);
    rc.bottom = dc.GetDeviceCaps(VERTRES);
    // The map mode must be set before this conversion. Its y axis points up, which makes bottom
    // negative; 4800 pixels across at 600 dpi become about 2032.
    dc.DPtoLP(&rc);
    dc.DeleteDC();
    return rc;
}

// 0 is a valid result, given for code 9, so callers have to test for -1.
int nPaperFlags(int nPaper)
{
    static const struct { int nPaper; int nFlags; } aFlags[] = {
        {9, 0x0},     {8, 0x2000},  {66, 0x4000},  {-3, 0x8000},  {-2, 0xA000},
        {-1, 0xC000}, {-6, 0x10000}, {-5, 0x12000}, {-4, 0x14000},
    };
    for (const auto& f : aFlags)
        if (f.nPaper == nPaper)
            return f.nFlags;
    return -1;
}

void vFillPaperCombo(CComboBox* pCombo, const int* pnPapers, int nCount, int nCurrent)
{
    if (pCombo == nullptr || pnPapers == nullptr || nCount <= 0)
        return;
    for (int i = 0; i < nCount; ++i)
    {
        const int nItem = pCombo->AddString(strGetPaperName(pnPapers[i]));
        // The item's data and selection go by the index AddString returned, since a sorted list
        // may not place it at i. Going through INT_PTR keeps the sign of negative codes such as
        // -3.
        pCombo->SetItemData(nItem, (DWORD_PTR)(INT_PTR)pnPapers[i]);
        if (pnPapers[i] == nCurrent)
            pCombo->SetCurSel(nItem);
    }
}

int nDIBImageSize(int nWidth, int nHeight, int nBitsPerPixel)
{
    // A row of 10 pixels at 24 bits has 240 bits, which round up to 8 words of 32 bits, or 32
    // bytes; 5 such rows take 160.
    return nHeight * ((nWidth * nBitsPerPixel + 31) / 32) * 4;
}

bool bWriteDIBFile(LPCSTR lpszPath, HGLOBAL hDIB)
{
    if (hDIB == nullptr)
        return false;
    CFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite))
        return false;
    const auto* pHeader = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
    const DWORD nBlock = (DWORD)GlobalSize(hDIB);
    const DWORD nColours = pHeader->biBitCount <= 8 ? (1u << pHeader->biBitCount) : 0u;
    // The file header is put together as bytes because a plain structure would be padded after its
    // first 2-byte field. The reserved bytes 6 to 9 stay zero.
    BYTE aFileHeader[14] = {'B', 'M'};
    const DWORD nFileSize = nBlock + 14;
    // Pixels start after the file header, the information header and 4 bytes per colour: 14 + 40 +
    // 256 * 4 = 1078 at 8 bits. Above 8 bits no colour table is counted.
    const DWORD nOffset = pHeader->biSize + nColours * 4 + 14;
    std::memcpy(aFileHeader + 2, &nFileSize, 4);
    std::memcpy(aFileHeader + 10, &nOffset, 4);
    file.Write(aFileHeader, sizeof(aFileHeader));
    file.Write(pHeader, nBlock);
    GlobalUnlock(hDIB);
    file.Close();
    return true;
}

void vFitRectToAspect(RECT& rc, double dRatio, bool bGrow, bool bCentre)
{
    int w = rc.right - rc.left;
    int h = rc.bottom - rc.top;
    // e is the width that the present height asks for. For 200 by 100 at ratio 1, e is 100:
    // growing raises the height to 200, shrinking lowers the width to 100. The ratio must not be
    // zero.
    const int e = (int)(h * dRatio);
    if (bGrow ? e < w : w < e)
        h = (int)(w / dRatio);
    else
        w = e;
    if (bCentre)
    {
        // The old right and bottom are still needed here, so they are replaced only afterwards.
        // Shrinking 200 to 100 moves the left edge in by 50; growing gives a negative shift
        // outwards.
        rc.left += (rc.right - rc.left - w) / 2;
        rc.top += (rc.bottom - rc.top - h) / 2;
    }
    rc.right = rc.left + w;
    rc.bottom = rc.top + h;
}
