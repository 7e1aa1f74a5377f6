// The print dialogs and the printers behind them: PRINTDLG and PAGESETUPDLG
// with PrintDlg and PageSetupDlg, the framework's CPrintDialog and
// CPageSetupDialog, the print information of a print run (CPrintInfo), and
// the spooler's view of the printers (OpenPrinter, GetPrinter, the default
// printer). Device modes and device names travel in global memory blocks
// (AfxClipboard.h) as in Win32.
//
// The dialogs are the framework's own templates, answerable by the test
// driver by template id: print 1538, print setup 1539, page setup 1546.
// Their controls: printer 1139, paper size 1137, portrait 1059 and
// landscape 1060; in the print dialog also all pages 1056, selection 1057,
// pages 1058, from 1152, to 1153, copies 1154, print to file 1040 and
// collate 1041; in the page setup dialog the margins left 1155, top 1156,
// right 1157 and bottom 1158, in the dialog's unit.
#pragma once

#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxPrint.h"

#define KV_IDD_PRINTDIALOG 1538
#define KV_IDD_PRINTSETUPDIALOG 1539
#define KV_IDD_PAGESETUPDIALOG 1546

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_ENABLESETUPHOOK 0x00002000
#define PD_ENABLEPRINTTEMPLATE 0x00004000
#define PD_ENABLESETUPTEMPLATE 0x00008000
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000
#define PD_NONETWORKBUTTON 0x00200000
#define PD_CURRENTPAGE 0x00400000
#define PD_NOCURRENTPAGE 0x00800000

#define PSD_DEFAULTMINMARGINS 0x00000000
#define PSD_INWININIINTLMEASURE 0x00000000
#define PSD_MINMARGINS 0x00000001
#define PSD_MARGINS 0x00000002
#define PSD_INTHOUSANDTHSOFINCHES 0x00000004
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008
#define PSD_DISABLEMARGINS 0x00000010
#define PSD_DISABLEPRINTER 0x00000020
#define PSD_NOWARNING 0x00000080
#define PSD_DISABLEORIENTATION 0x00000100
#define PSD_DISABLEPAPER 0x00000200
#define PSD_RETURNDEFAULT 0x00000400
#define PSD_SHOWHELP 0x00000800
#define PSD_ENABLEPAGESETUPHOOK 0x00002000
#define PSD_ENABLEPAGEPAINTHOOK 0x00040000
#define PSD_DISABLEPAGEPAINTING 0x00080000
#define PSD_NONETWORKBUTTON 0x00200000

// CommDlgExtendedError codes of the print dialogs.
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_MEMLOCKFAILURE 0x000A
#define PDERR_SETUPFAILURE 0x1001
#define PDERR_RETDEFFAILURE 0x1003
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_PRINTERNOTFOUND 0x100B

#define DN_DEFAULTPRN 0x0001

#define DM_COLLATE 0x00008000u
#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1
#define DMPAPER_A2 66

// The device-names block: offsets (in characters from the block's start)
// of the driver, device and output port names that follow it.
struct DEVNAMES
{
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
typedef DEVNAMES* LPDEVNAMES;

struct PRINTDLG
{
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;  // DEVMODE block; null in: the default printer's
    HGLOBAL hDevNames; // DEVNAMES block
    HDC hDC;           // out with PD_RETURNDC
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    void* lpfnPrintHook;
    void* lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
typedef PRINTDLG* LPPRINTDLG;
typedef PRINTDLG PRINTDLGA;

struct PAGESETUPDLG
{
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    POINT ptPaperSize; // in the dialog's unit, as the orientation turns it
    RECT rtMinMargin;
    RECT rtMargin;
    HINSTANCE hInstance;
    LPARAM lCustData;
    void* lpfnPageSetupHook;
    void* lpfnPagePaintHook;
    LPCSTR lpPageSetupTemplateName;
    HGLOBAL hPageSetupTemplate;
};
typedef PAGESETUPDLG* LPPAGESETUPDLG;
typedef PAGESETUPDLG PAGESETUPDLGA;

// TRUE for OK; FALSE for Cancel (CommDlgExtendedError 0) or a failure
// (its code), the record unchanged either way.
BOOL PrintDlg(LPPRINTDLG lppd);
BOOL PageSetupDlg(LPPAGESETUPDLG lppsd);
DWORD CommDlgExtendedError();

// New movable blocks for a printer: its device mode (pDevMode, or the
// printer's default when null) and its device names.
HGLOBAL KvMakeDevModeBlock(const DEVMODE* pDevMode);
HGLOBAL KvMakeDevNamesBlock(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, WORD wDefault);
// A printer DC from the two blocks, as the print dialogs return it; null
// when the names give no printer.
HDC KvCreateDCFromBlocks(HGLOBAL hDevNames, HGLOBAL hDevMode);

// ---- the spooler ------------------------------------------------------------

#ifndef ERROR_INVALID_LEVEL
#define ERROR_INVALID_LEVEL 124L
#endif
#ifndef ERROR_INVALID_PRINTER_NAME
#define ERROR_INVALID_PRINTER_NAME 1801L
#endif

#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040

#define DC_PAPERS 2
#define DC_PAPERSIZE 3
#define DC_COPIES 18
#define DC_ORIENTATION 17

#define DM_OUT_BUFFER 2
#define DM_IN_BUFFER 8
#define DM_OUT_DEFAULT DM_OUT_BUFFER
#define DM_IN_PROMPT 4

struct PRINTER_INFO_1
{
    DWORD Flags;
    LPSTR pDescription;
    LPSTR pName;
    LPSTR pComment;
};

struct PRINTER_INFO_2
{
    LPSTR pServerName;
    LPSTR pPrinterName;
    LPSTR pShareName;
    LPSTR pPortName;
    LPSTR pDriverName;
    LPSTR pComment;
    LPSTR pLocation;
    LPDEVMODE pDevMode;
    LPSTR pSepFile;
    LPSTR pPrintProcessor;
    LPSTR pDatatype;
    LPSTR pParameters;
    void* pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};
typedef PRINTER_INFO_2* LPPRINTER_INFO_2;

// The PDF printer's driver and port names. A printer DC on this port asks
// for its file when the document starts (DOCINFO's lpszOutput, else a save
// dialog).
#define KV_PDF_DRIVER_NAME "winspool"
#define KV_PDF_PORT_NAME "PORTPROMPT:"
// The second PDF printer stands in for the PDFCreator driver: while the
// current user's "Software\PDFCreator\Program" says "UseAutosave" and
// "UseAutosaveDirectory" "1", a document goes without a question to
// "AutosaveDirectory" followed by "AutosaveFilename"; otherwise it asks for
// its file as the other printer does.
#define KV_PDFCREATOR_NAME "PDFCreator"
#define KV_PDFCREATOR_PORT "PDFCreator:"
// Whether this platform has a driver for the named printer.
bool KvHasPrinterDriver(LPCSTR pszDevice);

BOOL OpenPrinter(LPSTR pPrinterName, HANDLE* phPrinter, void* pDefault);
BOOL ClosePrinter(HANDLE hPrinter);
// Levels 1 and 2; with a buffer too small (or none) the size needed goes
// to *pcbNeeded and the call fails with ERROR_INSUFFICIENT_BUFFER.
BOOL GetPrinter(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded);
BOOL EnumPrinters(DWORD Flags, LPSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded,
                  LPDWORD pcReturned);
// With fMode 0: the size of the printer's device mode. With DM_OUT_BUFFER:
// the printer's device mode (merged with pDevModeInput under DM_IN_BUFFER)
// into pDevModeOutput; IDOK.
LONG DocumentProperties(HWND hWnd, HANDLE hPrinter, LPSTR pDeviceName, LPDEVMODE pDevModeOutput,
                        const DEVMODE* pDevModeInput, DWORD fMode);
// DC_PAPERS: the paper codes (WORDs) and their count; DC_PAPERSIZE: their
// sizes in tenths of a millimetre (POINTs); DC_COPIES: the most copies;
// DC_ORIENTATION: 90. -1 for an unknown printer.
int DeviceCapabilities(LPCSTR pDevice, LPCSTR pPort, WORD fwCapability, LPSTR pOutput, const DEVMODE* pDevMode);
// pcchBuffer counts characters with the terminating zero, in and out.
BOOL GetDefaultPrinter(LPSTR pszBuffer, LPDWORD pcchBuffer);
// FALSE for a printer that does not exist; null or "" keeps the current one.
BOOL SetDefaultPrinter(LPCSTR pszPrinter);

// ---- the framework's dialogs ---------------------------------------------------

class CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    // bPrintSetupOnly: the print setup dialog instead of the print dialog.
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    PRINTDLG& m_pd;

    // PrintDlg with the dialog's record: IDOK, or IDCANCEL for a cancel or
    // a failure (CommDlgExtendedError tells which).
    INT_PTR DoModal() override;
    // The default printer's blocks into m_pd without a dialog (with
    // PD_RETURNDC also its DC); FALSE when there is no printer.
    BOOL GetDefaults();

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    // Locks m_pd.hDevMode (left locked, as the framework does); null without one.
    LPDEVMODE GetDevMode() const;
    // The DC the dialog returned; the caller deletes it.
    HDC GetPrinterDC() const;
    // A DC for the dialog's printer into m_pd.hDC; an earlier one stays the
    // caller's to delete.
    HDC CreatePrinterDC();
    int GetCopies() const;
    BOOL PrintCollate() const;
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    int GetFromPage() const;
    int GetToPage() const;

    // The dialog window's work (the running PrintDlg attaches it).
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPrinterChange();
    afx_msg void OnRangeChange(UINT nID);

    // The run in progress: what the controls edit.
    struct KvEdit;
    KvEdit* m_pKvEdit = nullptr;
    DECLARE_MESSAGE_MAP()

private:
    PRINTDLG m_pdActual;
};

class CPageSetupDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* pParentWnd = nullptr);
    ~CPageSetupDialog() override;

    PAGESETUPDLG m_psd {};

    INT_PTR DoModal() override;
    // The margins and minimum margins in the dialog's unit (either may be null).
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    LPDEVMODE GetDevMode() const;
    HDC CreatePrinterDC();

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPrinterChange();

    struct KvEdit;
    KvEdit* m_pKvEdit = nullptr;
    DECLARE_MESSAGE_MAP()
};

// A document object's print that may show the user a dialog.
#define PRINTFLAG_MAYBOTHERUSER 0x0002

// The state of one print run or preview, shared by the framework and the
// view's printing hooks.
class CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* m_pPD;       // owned, with the printer DC it returns
    BOOL m_bDocObject = FALSE;
    DWORD m_dwFlags = 0;       // of a document object's print
    UINT m_nOffsetPage = 0;
    BOOL m_bDirect = FALSE;    // no print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0;
    CString m_strPageDesc;
    void* m_lpUserData = nullptr;
    CRect m_rectDraw;
    int m_nJobNumber = 0;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const { return m_nOffsetPage; }
};
