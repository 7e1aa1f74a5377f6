// PDF output around a print job: the PDF printer takes the program's printer
// place for the job and the system default printer takes it back after.
#include "printing/PdfHandler.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "app/TestFlags.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinMisc.h"
#include "printing/PathHelpers.h"
#include "platform/win32/WinProfile.h"
#include "printing/PdfOutput.h"
#include "printing/RPrintSettings.h"
#include "runtime/DisplayTexts.h"
#include "runtime/PrintHelpers.h"

namespace kvpdfhandler {

// The system default printer the last start replaced.
CString g_strDefaultPrinter;

// Developer flag 48: the PDF printer becomes the system default printer
// instead of only the program's printer.
bool bSwitchSystemDefault()
{
    // bStart and bFinish each ask for the flag, so it has to stay the same during a job for the
    // right printer to be put back.
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr && pFlags->nGet(48) != 0;
}

bool bSelectProgramPrinter(const CString& strPrinter)
{
    HGLOBAL hDevNames = nullptr, hDevMode = nullptr;
    if (strPrinter.IsEmpty() || !bGetPrinterHandles(strPrinter, &hDevNames, &hDevMode))
        return false;
    // The application holds both handles from here on, and TRUE frees the pair it held before, so
    // neither is freed in this function.
    AfxGetApp()->SelectPrinter(hDevNames, hDevMode, TRUE);
    return true;
}

// The program's printer mode, locked; null without one.
DEVMODE* pLockPrinterMode(HGLOBAL& hDevMode)
{
    PRINTDLG pd {};
    pd.lStructSize = sizeof(pd);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !pApp->GetPrinterDeviceDefaults(&pd) || pd.hDevMode == nullptr)
        return nullptr;
    hDevMode = pd.hDevMode;
    // The handle still belongs to the application: a caller that gets a mode unlocks hDevMode but
    // does not free it. On null there is nothing to unlock.
    return static_cast<DEVMODE*>(GlobalLock(hDevMode));
}

} // namespace kvpdfhandler

using namespace kvpdfhandler;

bool CRPDFHandler::bStart()
{
    HGLOBAL hDevMode = nullptr;
    DEVMODE* pMode = pLockPrinterMode(hDevMode);
    if (pMode == nullptr)
        return false;
    // Both values are copied and the handle unlocked before the PDF printer is selected, because
    // the selection replaces the program's printer mode. They are set again on the new mode
    // further down.
    const short nOrientation = pMode->dmOrientation;
    const short nPaperSize = pMode->dmPaperSize;
    GlobalUnlock(hDevMode);
    char szDefault[256] = {};
    DWORD nSize = sizeof szDefault;
    // When the default printer cannot be read the name is left empty, and bFinish then returns
    // false without selecting a printer.
    g_strDefaultPrinter = bGetDefaultPrinter(szDefault, &nSize) ? CString(szDefault) : CString();

    if (bSwitchSystemDefault()) {
        if (strPrinter.IsEmpty() || !bPrinterExists(strPrinter))
            return false;
        vSetDefaultPrinter(strPrinter);
    } else if (!bSelectProgramPrinter(strPrinter)) {
        return false;
    }
    // The PDF sheet keeps the paper the user chose for the printer it replaces.
    if (auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp()))
        pApp->vSetPrinterOrientation(nOrientation, nPaperSize);
    AfxPumpPendingMessages();
    return true;
}

bool CRPDFHandler::bFinish()
{
    HGLOBAL hDevMode = nullptr;
    DEVMODE* pMode = pLockPrinterMode(hDevMode);
    if (pMode == nullptr)
        return false;
    GlobalUnlock(hDevMode);
    if (bSwitchSystemDefault()) {
        if (g_strDefaultPrinter.IsEmpty() || !bPrinterExists(g_strDefaultPrinter))
            return false;
        vSetDefaultPrinter(g_strDefaultPrinter);
        return true;
    }
    return bSelectProgramPrinter(g_strDefaultPrinter);
}

void CRPDFHandler::vComputeOutputPath()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a kind or a project strOutput keeps what it had.
    if (nKind == -1 || pDoc == nullptr)
        return;
    // The page count is passed on only while the settings have PDF active; otherwise the sheet is
    // -1.
    const int nSheet = pSettings != nullptr && pSettings->bIsPdfActive() ? pSettings->nGetPageCount() : -1;
    const int nPaper = pSettings != nullptr ? pSettings->nPaperSize : 0;
    strOutput = pDoc->strGetPdfOutputPath(nKind, nSheet, pSettings != nullptr ? &nPaper : nullptr);
    const int nSlash = strOutput.ReverseFind('\\');
    if (nSlash > 0)
        vCreateFolder(strOutput.Left(nSlash));
}

namespace kvpdfhandler {

const char* const pszPdfCreatorKey = "Software\\PDFCreator\\Program";

// The driver's settings key, the user's first; null when neither opens.
HKEY hOpenPdfCreatorKey()
{
    HKEY hKey = nullptr;
    // The tests run in order and stop at the first success. The user's key is created when absent,
    // so the machine's key is tried only if that fails too. The caller closes the key it gets.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, pszPdfCreatorKey, 0, KEY_WRITE, &hKey) == ERROR_SUCCESS ||
        RegCreateKeyEx(HKEY_CURRENT_USER, pszPdfCreatorKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr) ==
            ERROR_SUCCESS ||
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, pszPdfCreatorKey, 0, KEY_WRITE, &hKey) == ERROR_SUCCESS)
        return hKey;
    return nullptr;
}

void vSetString(HKEY hKey, const char* pszName, const CString& strValue)
{
    // The length of a REG_SZ value includes the closing zero, so "1" is written as two bytes.
    RegSetValueEx(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>((LPCTSTR)strValue),
                  DWORD(strValue.GetLength() + 1));
}

void vWarnPdfMissing(const CString& strPath)
{
    CString strText;
    strText.Format("Unable to find and PDF output file '%s'.", (LPCTSTR)strPath);
    AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
}

} // namespace kvpdfhandler

bool bWaitForPdfFile(const CString& strPath)
{
    CWaitCursor wait;
    const DWORD nStart = GetTickCount();
    for (;;)
    {
        Sleep(100);
        // Gives up after 20 minutes, 1,200,000 ms. The unsigned difference stays right when the
        // tick count wraps: from 4294967000 to 704 it is 1000 ms.
        if (GetTickCount() - nStart > 20u * 60u * 1000u)
            return false;
        CFileStatus status;
        // A file that exists but is still empty does not end the wait.
        if (CFile::GetStatus(strPath, status) && status.m_size > 0)
            return true;
    }
}

bool CRPDFCreatorHandler::bStart()
{
    using namespace kvpdfhandler;
    if (!CRPDFHandler::bStart())
        return false;
    // An output file left from an earlier job would end the wait in bFinish at once, so it goes
    // before printing starts.
    DeleteFile(strOutput);
    if (HKEY hKey = hOpenPdfCreatorKey())
    {
        vSetString(hKey, "UseAutosave", "1");
        vSetString(hKey, "UseAutosaveDirectory", "1");
        vSetString(hKey, "AutosaveDirectory", strGetDirWithSlash(strOutput));
        vSetString(hKey, "AutosaveFilename", strGetFileName(strOutput));
        RegCloseKey(hKey);
    }
    Sleep(500);
    return true;
}

bool CRPDFCreatorHandler::bFinish()
{
    using namespace kvpdfhandler;
    // The autosave settings stay on until the file has appeared or the wait has run out, and are
    // then turned off in both cases. A missing file brings a warning but does not change the
    // result, which tells only whether the printer was put back.
    const bool bFound = bWaitForPdfFile(strOutput);
    if (HKEY hKey = hOpenPdfCreatorKey())
    {
        vSetString(hKey, "UseAutosave", "0");
        vSetString(hKey, "UseAutosaveDirectory", "0");
        RegCloseKey(hKey);
    }
    if (!bFound)
    {
        vWarnPdfMissing(strOutput);
    }
    return CRPDFHandler::bFinish();
}

bool CRAcrobatPDFWriterHandler::bStart()
{
    if (!CRPDFHandler::bStart())
        return false;
    HKEY hKey = nullptr;
    // The key is opened but not created; when it is absent the job still starts, without the file
    // name being set.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Adobe\\Acrobat PDFWriter", 0, KEY_WRITE, &hKey) == ERROR_SUCCESS)
    {
        kvpdfhandler::vSetString(hKey, "PDFFileName", strOutput);
        RegCloseKey(hKey);
    }
    return true;
}

CString CRAcrobatDistillerHandler::strGetDriverFile() const
{
    char szPort[256] = {};
    if (!bGetPrinterPort(strPrinter, szPort, sizeof szPort))
        szPort[0] = '\0';
    CString strPort = szPort;
    // The port's last component is replaced by the project's title: port "C:\Out\*.pdf" and title
    // "House" give "C:\Out\House.pdf".
    const int nSlash = strPort.ReverseFind('\\');
    if (nSlash >= 0)
        strPort = strPort.Left(nSlash);
    CKapDoc* pDoc = pGetActiveDoc();
    CString strFile = strPort + "\\" + (pDoc != nullptr ? pDoc->strGetFileTitle() : CString()) + ".pdf";
    strFile.Remove('*');
    return strFile;
}

bool CRAcrobatDistillerHandler::bStart()
{
    if (!CRPDFHandler::bStart())
        return false;
    DeleteFile(strGetDriverFile());
    return true;
}

bool CRAcrobatDistillerHandler::bFinish()
{
    using namespace kvpdfhandler;
    // The name is worked out anew from the active project, so the project and its title must be
    // those bStart saw, or the wait is for another file.
    const CString strDriverFile = strGetDriverFile();
    if (!bWaitForPdfFile(strDriverFile))
    {
        vWarnPdfMissing(strDriverFile);
    }
    else if (CopyFile(strDriverFile, strOutput, FALSE))
        DeleteFile(strDriverFile);
    return CRPDFHandler::bFinish();
}

CRPDFHandler* pCreatePdfHandler(CRPrintSettings* pSettings)
{
    CRPDFHandler* pHandler = nullptr;
    // The first test that holds decides the handler. The caller owns the object returned.
    if (bIsPdfCreator())
    {
        pHandler = new CRPDFCreatorHandler;
        pHandler->strPrinter = "PDFCreator";
    }
    else if (bIsAcrobatPdfWriter())
    {
        pHandler = new CRAcrobatPDFWriterHandler;
        pHandler->strPrinter = "Acrobat PDFWriter";
    }
    else if (bIsAcrobatDistiller())
    {
        pHandler = new CRAcrobatDistillerHandler;
        pHandler->strPrinter = "Acrobat Distiller";
    }
    else
        pHandler = new CRPDFHandler;
    pHandler->strDevice = strGetPdfPrinter();
    pHandler->pSettings = pSettings;
    // With the kind at -1 the call below returns at once. The output path is made when nKind has
    // been set and vComputeOutputPath is called again, which has to happen before bStart uses
    // strOutput.
    pHandler->nKind = -1;
    pHandler->vComputeOutputPath();
    return pHandler;
}

CString strGetPrintJobName(int nKind)
{
    char szPrefix[257] = {};
    GetPrivateProfileString("PDF", "Prefix", "", szPrefix, sizeof szPrefix, CKapApp::strGetIniPath(TRUE));
    CString strName;
    strGetOutputName(nKind, false, false, strName, 0);
    CString strJob = CString(szPrefix) + strName;
    CKapDoc* pDoc = pGetActiveDoc();
    const CString strTitle = pDoc != nullptr ? pDoc->strGetFileTitle() : CString();
    // The two-character macros go before the lone "%" at the end: with title "House", replacing
    // "%" first would turn "%f" into "Housef".
    strJob.Replace("%f", strTitle);
    strJob.Replace("%p", pDoc != nullptr ? pDoc->strGetJobFolder() : CString());
    strJob.Replace("*", "");
    if (strJob.Find("%s") >= 0) {
        // Kinds 2, 3 and 8 have print settings records of their own, 1, 2 and 3; the other kinds
        // use record 0.
        const int nRecord = nKind == 2 ? 1 : nKind == 3 ? 2 : nKind == 8 ? 3 : 0;
        CRPrintSettings* pSettings = pDoc != nullptr ? pDoc->pGetPrintSettings(nRecord) : nullptr;
        strJob.Replace("%s", pSettings != nullptr ? strGetPaperName(pSettings->nPaperSize) : CString());
    }
    strJob.Replace("%", strTitle);
    return strJob;
}
