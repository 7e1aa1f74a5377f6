// The sheet size of the default printer, for settings that depend on how
// large a printer's paper is.
#include "runtime/PrintHelpers.h"

#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxPrint.h"

bool bGetDefaultPrinterPaper(SIZE& size)
{
    char szPrinter[256] = {};
    DWORD nSize = sizeof szPrinter;
    if (!bGetDefaultPrinter(szPrinter, &nSize))
        return false;
    HGLOBAL hDevNames = nullptr, hDevMode = nullptr;
    const bool bHandles = bGetPrinterHandles(szPrinter, &hDevNames, &hDevMode);
    bool bFound = false;
    if (bHandles)
        if (const auto* pMode = static_cast<const DEVMODE*>(GlobalLock(hDevMode)))
        {
            size = KvPaperSize(pMode);
            GlobalUnlock(hDevMode);
            bFound = true;
        }
    if (hDevMode != nullptr)
        GlobalFree(hDevMode);
    if (hDevNames != nullptr)
        GlobalFree(hDevNames);
    return bFound;
}
