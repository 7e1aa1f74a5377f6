// Multi-page print jobs and single printed pages outside the view's printing.
#include "views/RPrintJob.h"

#include "app/KapDoc.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/PdfHandler.h"
#include "printing/RPrintSettings.h"

#include <algorithm>

namespace {

// The framework's page description and its print-to-file dialog texts.
constexpr UINT IDS_PREVIEW_PAGE_DESC = 61508;
constexpr UINT IDS_PRINT_DEFAULT_EXT = 61509;
constexpr UINT IDS_PRINT_DEFAULT_NAME = 61510;
constexpr UINT IDS_PRINT_FILTER = 61511;
constexpr UINT IDS_PRINT_CAPTION = 61512;
constexpr UINT IDP_FAILED_TO_START_PRINT = 61702;

// Keeps the user interface alive during a long print; a quit request stops it.
BOOL JobAbortProc(HDC, int)
{
    // PeekMessage leaves the message in the queue because PumpMessage fetches and dispatches it
    // itself. PumpMessage fails on WM_QUIT, and the FALSE returned then makes the page loop abort
    // the document.
    MSG msg;
    CWinThread* pThread = AfxGetThread();
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!pThread || !pThread->PumpMessage())
            return FALSE;
    }
    return TRUE;
}

// vPrint keeps the main window disabled while pages run: JobAbortProc dispatches messages, and the
// user could otherwise start commands there in the middle of the job.
void EnableMainWindow(BOOL bEnable)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->m_hWnd)
        pMain->EnableWindow(bEnable);
}

} // namespace

// ---- CGPrinterJob ------------------------------------------------------------------------

CGPrinterJob::~CGPrinterJob() = default;

// With a known last page this lets the job go on, and vPrint's page count ends it. With the
// maximum still at 0xFFFF it allows page 1 alone, so a job of unknown length has to override this
// hook to print more.
void CGPrinterJob::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CGPrinterJob::OnPrint(CDC*, CPrintInfo*) {}
void CGPrinterJob::OnEndPrinting(CDC*, CPrintInfo*) {}
void CGPrinterJob::OnBeginPrinting(CDC*, CPrintInfo*) {}
CWnd* CGPrinterJob::pGetParentWnd() { return nullptr; }

// A job is one page long by default. With bSkip the print info stays untouched, so the printer DC
// and page range must already be in it.
BOOL CGPrinterJob::OnPreparePrinting(CPrintInfo* pInfo, BOOL bSkip)
{
    if (bSkip)
        return TRUE;
    pInfo->SetMaxPage(1);
    return bPreparePrintInfo(pInfo);
}

BOOL CGPrinterJob::bPreparePrintInfo(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (!pInfo || !pApp)
        return FALSE;
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    // An inverted range collapses to its minimum: 3 to 1 becomes 3 to 3. From and to then start as
    // the full range, which the print dialog may narrow.
    if (pd.nMaxPage < pd.nMinPage)
        pd.nMaxPage = pd.nMinPage;
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    if (pInfo->m_bDirect) {
        // A DC already in the print info is used as it is. Otherwise the application's default
        // printer supplies the settings, and the dialog is the fallback.
        if (!pd.hDC) {
            if (!pApp->GetPrinterDeviceDefaults(&pd)) {
                // An embedded document may print only where it may bother the user.
                if (!pInfo->m_bDocObject || (pInfo->m_dwFlags & PRINTFLAG_MAYBOTHERUSER)) {
                    if (pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
                        return FALSE;
                }
            }
            if (!pd.hDC && !pInfo->m_pPD->CreatePrinterDC())
                return FALSE;
        }
    } else {
        if (pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
            return FALSE;
        // The print dialog hands back the DC of the printer it chose.
        if (!pd.hDC)
            pInfo->m_pPD->CreatePrinterDC();
    }
    if (!pd.hDC)
        return FALSE;
    pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    pInfo->m_strPageDesc.LoadString(IDS_PREVIEW_PAGE_DESC);
    return TRUE;
}

// Cancelling the print or the file dialog returns before OnBeginPrinting, so OnEndPrinting does
// not run then. Once OnBeginPrinting has run, every way out goes through endRun.
void CGPrinterJob::vPrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info, FALSE))
        return;

    CString strOutput;
    if (info.m_pPD->PrintToFile()) {
        CString strExt, strName, strFilter, strCaption;
        strExt.LoadString(IDS_PRINT_DEFAULT_EXT);
        strName.LoadString(IDS_PRINT_DEFAULT_NAME);
        strFilter.LoadString(IDS_PRINT_FILTER);
        strCaption.LoadString(IDS_PRINT_CAPTION);
        CFileDialogEx dlg(-1, FALSE, strExt, strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter);
        dlg.m_ofn.lpstrTitle = strCaption;
        if (dlg.DoModal() != IDOK)
            return;
        strOutput = dlg.GetPathName();
    }
    // Without a file the document goes to the dialog's port.

    DOCINFO docInfo {};
    docInfo.cbSize = 20;
    docInfo.lpszDocName = strTitle;
    docInfo.lpszOutput = strOutput.IsEmpty() ? nullptr : (LPCSTR)strOutput;

    CDC dcPrint;
    if (!dcPrint.Attach(info.m_pPD->m_pd.hDC))
        return;
    info.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
    dcPrint.DPtoLP(&info.m_rectDraw);
    OnBeginPrinting(&dcPrint, &info);
    dcPrint.SetAbortProc(JobAbortProc);
    EnableMainWindow(FALSE);

    // The main window is enabled again before the end hook runs, and Detach keeps dcPrint from
    // deleting a DC whose handle the print info still holds.
    auto endRun = [&]() {
        EnableMainWindow(TRUE);
        OnEndPrinting(&dcPrint, &info);
        dcPrint.Detach();
    };
    if (dcPrint.StartDoc(&docInfo) <= 0) {
        endRun();
        AfxMessageBox(IDP_FAILED_TO_START_PRINT, MB_OK);
        return;
    }

    const UINT nMin = info.GetMinPage(), nMax = info.GetMaxPage();
    // Both ends are clamped to the job's range. A last page before the first prints backwards:
    // from 4 to 2 gives nDir -1 and nEnd 1, so pages 4, 3 and 2 come out.
    const UINT nFirst = std::min(std::max(info.GetFromPage(), nMin), nMax);
    const UINT nLast = std::min(std::max(info.GetToPage(), nMin), nMax);
    const int nDir = nLast < nFirst ? -1 : 1;
    // A job that does not know its length runs until its pages say stop.
    const UINT nEnd = nLast == 0xFFFF ? 0xFFFF : UINT(int(nLast) + nDir);
    info.m_nCurPage = nFirst;
    // The end lies one step past the last page, so it can equal the first page only when both are
    // 0xFFFF.
    if (nEnd == nFirst) {
        dcPrint.EndDoc();
        endRun();
        return;
    }
    for (;;) {
        // This call asks whether the page is to be printed at all, before StartPage would put out
        // an empty sheet. The call after StartPage sets up the DC for drawing.
        OnPrepareDC(&dcPrint, &info);
        if (!info.m_bContinuePrinting) {
            dcPrint.EndDoc();
            break;
        }
        info.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&info.m_rectDraw);
        if (dcPrint.StartPage() <= 0) {
            dcPrint.AbortDoc();
            break;
        }
        // A new page starts with the device's defaults.
        OnPrepareDC(&dcPrint, &info);
        // What OnPrint selects or changes in the DC is undone before the next page.
        int nSaved = dcPrint.SaveDC();
        OnPrint(&dcPrint, &info);
        if (dcPrint.EndPage() <= 0 || !JobAbortProc(dcPrint.m_hDC, 0)) {
            dcPrint.AbortDoc();
            break;
        }
        dcPrint.RestoreDC(nSaved);
        info.m_nCurPage = UINT(int(info.m_nCurPage) + nDir);
        if (info.m_nCurPage == nEnd) {
            dcPrint.EndDoc();
            break;
        }
    }
    endRun();
}

// ---- CGPrintPage -------------------------------------------------------------------------

CGPrintPage::CGPrintPage()
{
    printInfo.m_bDirect = TRUE;
    printInfo.m_bPreview = FALSE;
    printInfo.SetMinPage(1);
    printInfo.SetMaxPage(1);
    PRINTDLG& pd = printInfo.m_pPD->m_pd;
    if (CWinApp* pApp = AfxGetApp()) {
        PRINTDLG pdApp {};
        if (pApp->GetPrinterDeviceDefaults(&pdApp)) {
            // The page works on its own copy of the printer's mode, so that
            // its orientation does not become the application's.
            LPDEVMODE pdm = pdApp.hDevMode ? static_cast<LPDEVMODE>(GlobalLock(pdApp.hDevMode)) : nullptr;
            pd.hDevMode = KvMakeDevModeBlock(pdm);
            if (pdm)
                GlobalUnlock(pdApp.hDevMode);
            pd.hDevNames = pdApp.hDevNames;
            bOwnDevMode = true;
        }
    }
}

CGPrintPage::~CGPrintPage()
{
    // A DC is attached here only if bStart succeeded, so a page and a document are open and are
    // closed now. Everything drawn between bStart and destruction lands on that page.
    if (dc.m_hDC) {
        if (dc.EndPage() <= 0)
            dc.AbortDoc();
        else
            dc.EndDoc();
        dc.Detach();
    }
    PRINTDLG& pd = printInfo.m_pPD->m_pd;
    if (bOwnDevMode && pd.hDevMode)
        GlobalFree(pd.hDevMode);
    // Cleared so that the print info, destroyed after this body, holds no handle that is already
    // freed.
    pd.hDevMode = nullptr;
    // The names belong to the application.
    pd.hDevNames = nullptr;
}

// Call it before bStart, which creates the DC from this mode. The dmFields bit tells the driver
// that dmOrientation is valid, and the unlock pairs with the lock GetDevMode takes.
void CGPrintPage::vSetOrientation(short nOrientation)
{
    if (LPDEVMODE pdm = printInfo.m_pPD->GetDevMode()) {
        pdm->dmOrientation = nOrientation;
        pdm->dmFields |= DM_ORIENTATION;
        GlobalUnlock(printInfo.m_pPD->m_pd.hDevMode);
    }
}

BOOL CGPrintPage::bStart()
{
    if (dc.m_hDC)
        return FALSE;
    docInfo = DOCINFO {};
    docInfo.cbSize = 20;
    docInfo.lpszDocName = strDocName;
    HDC hDC = printInfo.m_pPD->CreatePrinterDC();
    if (!hDC || !dc.Attach(hDC))
        return FALSE;
    if (dc.StartDoc(&docInfo) <= 0) {
        dc.Detach();
        return FALSE;
    }
    if (dc.StartPage() <= 0) {
        dc.AbortDoc();
        dc.Detach();
        return FALSE;
    }
    return TRUE;
}

// The result is empty until bStart has succeeded. HORZRES and VERTRES are in pixels, hence the
// conversion to logical units.
CRect CGPrintPage::rcGetPage()
{
    CRect rc(0, 0, 0, 0);
    if (!dc.m_hDC)
        return rc;
    rc.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&rc);
    return rc;
}

void CGPrinterJob::vPrintAs(int nPrintingType, bool bPdf, int nSettingsRecord, int nPdfKind)
{
    vSetTitle(strGetPrintJobName(nPrintingType));
    if (!bPdf) {
        vPrint();
        return;
    }
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRPrintSettings* pSettings = pDoc->pGetPrintSettings(nSettingsRecord);
    // The PDF output has to run before vPrint, because bPreparePages checks for it to skip the
    // dialog. It is ended whatever became of the job, since vPrint reports no result.
    if (!pSettings->bPdfOutput(true, nPdfKind))
        return;
    vPrint();
    pSettings->bPdfOutput(false, nPdfKind);
}

BOOL CGPrinterJob::bPreparePages(CPrintInfo* pInfo, int nPages, int nSettingsRecord)
{
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(UINT(nPages));
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bPdfRunning = pDoc != nullptr && pDoc->pGetPrintSettings(nSettingsRecord)->bIsOn();
    const BOOL bOldDirect = pInfo->m_bDirect;
    // The direct flag is raised for this one call, so the dialog stays away as long as a default
    // printer is found. The caller's value is put back afterwards.
    if (bPdfRunning)
        pInfo->m_bDirect = TRUE;
    const BOOL bResult = bPreparePrintInfo(pInfo);
    pInfo->m_bDirect = bOldDirect;
    return bResult;
}
