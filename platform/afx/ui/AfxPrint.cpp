// Printer device contexts over QPrinter writing PDF: the page geometry of
// the device mode, the document and page steps of a print job, and the
// abort procedure asked before each page.
#include "platform/afx/ui/AfxPrint.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxDC_p.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace kvdc {
namespace {

// The printer's unprintable border, as a real printer reports through its
// physical offsets.
constexpr double kMarginMm = 4.23;

struct PrintJob
{
    QPrinter printer {QPrinter::HighResolution};
    QPainter painter;
    // The PDF is written beside the file it is for and takes that file's
    // place only once complete: a full disk, a failed or aborted job or a
    // kill never leaves a cut-off PDF, nor costs the one that was there, and
    // whoever waits for the file sees it only whole.
    std::string strTarget;  // the program's name of the PDF file
    std::string strNew;     // the file being written, beside it
    int nPagesStarted = 0;
    bool bPageOpen = false;
    ~PrintJob()
    {
        if (painter.isActive()) {
            painter.end();
            vDropNew();
        }
    }
    // Where the printer writes, for the file named; false when no file can
    // be made beside it.
    bool bWriteFor(const std::string& strFile)
    {
        vDropNew();
        strTarget = strFile;
        if (strFile.empty()) {
            printer.setOutputFileName(QString());
            return true;
        }
        HANDLE h = KvCreateFileBeside(strFile.c_str(), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, strNew);
        if (h == INVALID_HANDLE_VALUE) {
            strNew.clear();
            return false;
        }
        CloseHandle(h);
        printer.setOutputFileName(QString::fromStdString(KvToHostPath(strNew.c_str())));
        return true;
    }
    // After the printer let go of the file: it takes the PDF's name when it
    // is a whole PDF on the disk, else it goes.
    bool bPlaceNew()
    {
        if (strNew.empty())
            return strTarget.empty();
        bool bWhole = false;
        const std::string strHost = KvToHostPath(strNew.c_str());
        const int fd = open(strHost.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            // A PDF ends with its end-of-file mark; a write the disk refused
            // leaves it short of that.
            char szTail[32] = {};
            const off_t nSize = lseek(fd, 0, SEEK_END);
            const off_t nFrom = nSize > (off_t)sizeof(szTail) - 1 ? nSize - (off_t)sizeof(szTail) + 1 : 0;
            const ssize_t nRead = pread(fd, szTail, sizeof(szTail) - 1, nFrom);
            bWhole = nRead > 0 && strstr(szTail, "%%EOF") != nullptr && fsync(fd) == 0;
            close(fd);
        }
        if (!bWhole || !KvReplaceFileWith(strTarget.c_str(), strNew.c_str())) {
            vDropNew();
            return false;
        }
        strNew.clear();
        return true;
    }
    void vDropNew()
    {
        if (!strNew.empty())
            DeleteFile(strNew.c_str());
        strNew.clear();
    }
};

QPageSize pageSizeOf(const DEVMODE& dm)
{
    if ((dm.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH) && dm.dmPaperLength > 0 &&
        dm.dmPaperWidth > 0)
        return QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter);
    switch (dm.dmPaperSize) {
    case DMPAPER_LETTER: return QPageSize(QPageSize::Letter);
    case DMPAPER_LEGAL: return QPageSize(QPageSize::Legal);
    case DMPAPER_A3: return QPageSize(QPageSize::A3);
    case DMPAPER_A5: return QPageSize(QPageSize::A5);
    case DMPAPER_A2: return QPageSize(QPageSize::A2);
    default: return QPageSize(QPageSize::A4);
    }
}

// The prompting port's question: where the document's PDF file goes, as a
// save dialog named after the document.
bool promptForOutput(LPCSTR pszDocName, CString& strFile)
{
    CString strName = pszDocName ? pszDocName : "";
    for (const char* pc = "\\/:*?\"<>|"; *pc; ++pc)
        strName.Replace(*pc, '_');
    strName.Trim();
    if (strName.IsEmpty())
        strName = "Document";
    CFileDialog dlg(FALSE, "pdf", strName + ".pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                    "PDF Document (*.pdf)|*.pdf||");
    dlg.m_ofn.lpstrTitle = "Save Print Output As";
    if (dlg.DoModal() != IDOK)
        return false;
    strFile = dlg.GetPathName();
    return !strFile.IsEmpty();
}

// The file the PDFCreator stand-in saves to, from the driver's own settings:
// the current user's, else the machine's.
bool autosaveFile(CString& strFile)
{
    HKEY hKey = nullptr;
    const char* pszKey = "Software\\PDFCreator\\Program";
    if (RegOpenKeyEx(HKEY_CURRENT_USER, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS &&
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    auto value = [hKey](const char* pszName) {
        char sz[1024] = {};
        DWORD nType = 0, nSize = sizeof(sz) - 1;
        if (RegQueryValueEx(hKey, pszName, nullptr, &nType, reinterpret_cast<LPBYTE>(sz), &nSize) != ERROR_SUCCESS)
            return CString();
        return CString(sz);
    };
    const bool bAutosave = value("UseAutosave") == "1" && value("UseAutosaveDirectory") == "1";
    CString strFolder = value("AutosaveDirectory");
    const CString strName = value("AutosaveFilename");
    RegCloseKey(hKey);
    if (!bAutosave || strFolder.IsEmpty() || strName.IsEmpty())
        return false;
    if (strFolder.Right(1) != "\\")
        strFolder += "\\";
    strFile = strFolder + strName;
    return true;
}

PrintJob* jobOf(HDC h)
{
    DCRec* p = dcOf(h);
    return p && p->nTechnology == DT_RASPRINTER ? static_cast<PrintJob*>(p->pOwner.get()) : nullptr;
}

} // namespace
} // namespace kvdc

using namespace kvdc;

void KvDefaultDevMode(DEVMODE* pdm)
{
    if (!pdm)
        return;
    std::memset(pdm, 0, sizeof(*pdm));
    std::strncpy(pdm->dmDeviceName, KV_PDF_PRINTER_NAME, CCHDEVICENAME - 1);
    pdm->dmSize = sizeof(DEVMODE);
    pdm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
    pdm->dmOrientation = DMORIENT_PORTRAIT;
    pdm->dmPaperSize = DMPAPER_A4;
    pdm->dmCopies = 1;
    pdm->dmPrintQuality = 600;
    pdm->dmYResolution = 600;
    pdm->dmScale = 100;
}

SIZE KvPaperSize(const DEVMODE* pdm)
{
    DEVMODE dm;
    KvDefaultDevMode(&dm);
    if (pdm)
        dm = *pdm;
    QSizeF mm = pageSizeOf(dm).size(QPageSize::Millimeter);
    LONG w = LONG(std::lround(mm.width() * 10)), h = LONG(std::lround(mm.height() * 10));
    if (dm.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(w, h);
    return SIZE {w, h};
}

HDC CreateDC(LPCSTR, LPCSTR lpszDevice, LPCSTR lpszOutput, const DEVMODE* pDevMode)
{
    if (lpszDevice && !KvHasPrinterDriver(lpszDevice))
        return nullptr;
    const bool bAutosaver = lpszDevice && CString(lpszDevice).CompareNoCase(KV_PDFCREATOR_NAME) == 0;
    if (!bAutosaver && (!lpszOutput || !*lpszOutput))
        return nullptr;
    // The prompting ports name their file only when the document starts.
    bool bPrompt = bAutosaver || CString(lpszOutput).CompareNoCase(KV_PDF_PORT_NAME) == 0;
    kvui::ensureToolkit();
    DEVMODE dm;
    KvDefaultDevMode(&dm);
    if (pDevMode) {
        if (pDevMode->dmFields & DM_ORIENTATION)
            dm.dmOrientation = pDevMode->dmOrientation;
        if (pDevMode->dmFields & DM_PAPERSIZE)
            dm.dmPaperSize = pDevMode->dmPaperSize;
        if ((pDevMode->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH)) {
            dm.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
            dm.dmPaperLength = pDevMode->dmPaperLength;
            dm.dmPaperWidth = pDevMode->dmPaperWidth;
        }
        if ((pDevMode->dmFields & DM_COPIES) && pDevMode->dmCopies > 0)
            dm.dmCopies = pDevMode->dmCopies;
        if ((pDevMode->dmFields & DM_PRINTQUALITY) && pDevMode->dmPrintQuality > 0)
            dm.dmPrintQuality = dm.dmYResolution = pDevMode->dmPrintQuality;
    }
    auto job = std::make_shared<PrintJob>();
    if (!bPrompt)
        job->strTarget = lpszOutput;
    QPrinter& pr = job->printer;
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setResolution(dm.dmPrintQuality);
    pr.setFullPage(false);
    QPageLayout layout(pageSizeOf(dm),
                       dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    pr.setPageLayout(layout);
    pr.setCopyCount(dm.dmCopies);
    QRect page = pr.pageRect(QPrinter::DevicePixel).toRect();
    QRect paper = pr.paperRect(QPrinter::DevicePixel).toRect();
    HDC h = makeDeviceDC(&job->painter, pr.resolution(), pr.resolution(), page.size(), paper.size(),
                         page.topLeft() - paper.topLeft(), DT_RASPRINTER);
    DCRec* p = dcOf(h);
    PrintJob* pj = job.get();
    p->pOwner = job;
    p->hooks.startDoc = [pj, bPrompt, bAutosaver](LPCSTR pszName, LPCSTR pszOutput) {
        if (pj->painter.isActive())
            return SP_ERROR;
        // A file named by the document wins over the port, as with any printer.
        CString strFile;
        std::string strPdf = pj->strTarget;
        if (pszOutput && *pszOutput)
            strPdf = pszOutput;
        else if (bAutosaver && autosaveFile(strFile))
            strPdf = (LPCSTR)strFile;
        else if (bPrompt) {
            if (!promptForOutput(pszName, strFile))
                return SP_ERROR;
            strPdf = (LPCSTR)strFile;
        }
        if (!pj->bWriteFor(strPdf))
            return SP_ERROR;
        pj->printer.setDocName(QString::fromStdString(KvToUtf8(pszName ? pszName : "")));
        if (!pj->painter.begin(&pj->printer)) {
            pj->vDropNew();
            return SP_ERROR;
        }
        pj->nPagesStarted = 0;
        return 1;
    };
    p->hooks.startPage = [pj]() {
        if (!pj->painter.isActive() || pj->bPageOpen)
            return SP_ERROR;
        // The first page is open once the document starts; each later one is a new sheet.
        if (pj->nPagesStarted > 0 && !pj->printer.newPage())
            return SP_ERROR;
        ++pj->nPagesStarted;
        pj->bPageOpen = true;
        return 1;
    };
    p->hooks.endPage = [pj]() {
        if (!pj->bPageOpen)
            return SP_ERROR;
        pj->bPageOpen = false;
        return 1;
    };
    p->hooks.endDoc = [pj]() {
        if (!pj->painter.isActive())
            return SP_ERROR;
        pj->bPageOpen = false;
        const bool bEnded = pj->painter.end();
        if (!bEnded) {
            pj->vDropNew();
            return SP_ERROR;
        }
        return pj->bPlaceNew() ? 1 : SP_ERROR;
    };
    p->hooks.abortDoc = [pj]() {
        if (!pj->painter.isActive())
            return SP_ERROR;
        pj->printer.abort();
        pj->painter.end();
        pj->bPageOpen = false;
        // An aborted job leaves no partial file behind, and the old one as
        // it was.
        pj->vDropNew();
        return 1;
    };
    return h;
}

namespace {
struct PageImage
{
    QImage image;
    QPainter painter;
    ~PageImage()
    {
        if (painter.isActive())
            painter.end();
    }
};
} // namespace

HDC KvCreatePageDC(int nDpi, SIZE szSheet, SIZE szPrintable, POINT ptOffset)
{
    if (nDpi <= 0 || szPrintable.cx <= 0 || szPrintable.cy <= 0)
        return nullptr;
    kvui::ensureToolkit();
    auto page = std::make_shared<PageImage>();
    page->image = QImage(szPrintable.cx, szPrintable.cy, QImage::Format_RGB32);
    page->image.fill(Qt::white);
    if (!page->painter.begin(&page->image))
        return nullptr;
    HDC h = makeDeviceDC(&page->painter, nDpi, nDpi, QSize(szPrintable.cx, szPrintable.cy), QSize(szSheet.cx, szSheet.cy),
                         QPoint(ptOffset.x, ptOffset.y), DT_RASPRINTER);
    dcOf(h)->pOwner = page;
    return h;
}

namespace {
CDC* printerCDC(HDC h) { return jobOf(h) ? CDC::FromHandle(h) : nullptr; }
} // namespace

int StartDoc(HDC hdc, const DOCINFO* lpdi)
{
    CDC* p = printerCDC(hdc);
    return p ? p->StartDoc(lpdi ? lpdi->lpszDocName : nullptr) : SP_ERROR;
}
int StartPage(HDC hdc) { CDC* p = printerCDC(hdc); return p ? p->StartPage() : SP_ERROR; }
int EndPage(HDC hdc) { CDC* p = printerCDC(hdc); return p ? p->EndPage() : SP_ERROR; }
int EndDoc(HDC hdc) { CDC* p = printerCDC(hdc); return p ? p->EndDoc() : SP_ERROR; }
int AbortDoc(HDC hdc) { CDC* p = printerCDC(hdc); return p ? p->AbortDoc() : SP_ERROR; }
int SetAbortProc(HDC hdc, BOOL (*lpfn)(HDC, int)) { CDC* p = printerCDC(hdc); return p ? p->SetAbortProc(lpfn) : SP_ERROR; }
