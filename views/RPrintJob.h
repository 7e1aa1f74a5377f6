// Printing outside the document/view print loop: a whole multi-page job
// whose pages a subclass draws, and a single page on the default printer.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPrintDlg.h"

class CWnd;

class CGPrinterJob
{
public:
    CGPrinterJob() = default;
    virtual ~CGPrinterJob();
    CGPrinterJob(const CGPrinterJob&) = delete;
    CGPrinterJob& operator=(const CGPrinterJob&) = delete;

    // The hooks keep the shape of a view's printing hooks, so that page code
    // written for a view reads the same in a job.
    // Pages go on while the page count is known, or for the first page.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog, the document and the page loop.
    virtual void vPrint();
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // bSkip: the caller prepared the print info itself.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo, BOOL bSkip);
    virtual CWnd* pGetParentWnd();

    // The page range made consistent, and the printer: without the dialog
    // for a direct print when the application has a printer, else through
    // the print dialog. FALSE when there is no printer DC at the end.
    BOOL bPreparePrintInfo(CPrintInfo* pInfo);

    // A job of the active project: titled after the printing type; with
    // bPdf it runs only once the print settings record's PDF output of the
    // kind has started, and finishes that output after.
    void vPrintAs(int nPrintingType, bool bPdf, int nSettingsRecord, int nPdfKind);
    // Pages 1 to nPages; while the record's PDF output runs, no print dialog.
    BOOL bPreparePages(CPrintInfo* pInfo, int nPages, int nSettingsRecord);

    void vSetTitle(LPCTSTR lpszTitle) { strTitle = lpszTitle ? lpszTitle : ""; }
    void vLoadTitle(UINT nID) { strTitle.LoadString(nID); }

    // The name the spooler shows for the document.
    CString strTitle;
    CWnd* pStatusWnd = nullptr;
};

class CGPrintPage
{
public:
    CGPrintPage();
    ~CGPrintPage();
    CGPrintPage(const CGPrintPage&) = delete;
    CGPrintPage& operator=(const CGPrintPage&) = delete;

    void vLoadTitle(UINT nID) { strDocName.LoadString(nID); }
    // DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE.
    void vSetOrientation(short nOrientation);
    // The printer DC, the document and its one page; FALSE when either
    // does not start (nothing is left started then).
    BOOL bStart();
    // The printable page in the DC's logical units.
    CRect rcGetPage();

    CPrintInfo printInfo;
    CString strDocName;
    CDC dc;
    DOCINFO docInfo {};

private:
    // The page's own copy of the application's printer mode.
    bool bOwnDevMode = false;
};
