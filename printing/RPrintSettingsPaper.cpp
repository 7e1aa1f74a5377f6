// The paper record against the application's printer, and PDF output
// around a print.
#include "printing/RPrintSettings.h"

#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PdfHandler.h"
#include "printing/PdfOutput.h"

#include <memory>

namespace {
HGLOBAL hPrinterMode()
{
    PRINTDLG pd {};
    pd.lStructSize = sizeof(pd);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !pApp->GetPrinterDeviceDefaults(&pd))
        return nullptr;
    return pd.hDevMode;
}
} // namespace

void CRPrintSettings::vReadPaper()
{
    HGLOBAL hMode = hPrinterMode();
    const auto* pMode = hMode ? static_cast<const DEVMODE*>(GlobalLock(hMode)) : nullptr;
    if (pMode == nullptr)
        return;
    nOrientation = pMode->dmOrientation;
    nPaperSize = pMode->dmPaperSize;
    GlobalUnlock(hMode);
}

bool CRPrintSettings::bApplyPaper()
{
    HGLOBAL hMode = hPrinterMode();
    auto* pMode = hMode ? static_cast<DEVMODE*>(GlobalLock(hMode)) : nullptr;
    if (pMode == nullptr)
        return false;
    if (nOrientation != 0) {
        pMode->dmOrientation = nOrientation;
        pMode->dmFields |= DM_ORIENTATION;
    }
    if (nPaperSize != 0) {
        pMode->dmPaperSize = nPaperSize;
        pMode->dmFields |= DM_PAPERSIZE;
        // A paper code replaces a size given in millimetres.
        pMode->dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
    }
    if (nCopies >= 0) {
        pMode->dmCopies = short(nCopies);
        pMode->dmFields |= DM_COPIES;
    }
    GlobalUnlock(hMode);
    return true;
}

bool CRPrintSettings::bPdfOutput(bool bStart, int nKind)
{
    if (!bHasPdfPrinter())
        return false;
    if (bStart)
        bPdfStarted = true;
    std::unique_ptr<CRPDFHandler> pHandler(pCreatePdfHandler(this));
    pHandler->nKind = short(nKind) - 1;
    pHandler->vComputeOutputPath();
    const bool bResult = bStart ? pHandler->bStart() : pHandler->bFinish();
    // A start that failed leaves no PDF job behind: the next print would
    // otherwise skip its print dialog.
    if (!bStart || !bResult)
        bPdfStarted = false;
    return bResult;
}

bool CRPrintSettings::bSetPdfMode(bool bOn)
{
    if (!bHasPdfPrinter())
        return false;
    bPdfMode = bOn;
    if (bOn)
        nPage = 1;
    return true;
}
