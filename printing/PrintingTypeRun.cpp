// A print-wizard run: the rows print one after another, each one's output
// calling back for the next, then the PDF folder and the post-processing
// command follow.
#include "printing/PrintingType.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "dialogs/ExecPropDlg.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProcess.h"
#include "printing/PathHelpers.h"
#include "printing/PdfOutput.h"
#include "printing/RPrint.h"
#include "runtime/PrintHelpers.h"
#include "runtime/Profile.h"
#include "views/KapView.h"

#include <string>

namespace kvprintrun {

// Null when the main window is missing or of another class, so callers test the result.
CMainFrame* pRunFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// A PDF run earlier may have left a PDF printer as the program's printer;
// paper rows must not go there.
void vRestoreSystemPrinterForPaper()
{
    char szDefault[257] = {};
    DWORD nSize = 256;
    if (!bGetDefaultPrinter(szDefault, &nSize))
        return;
    CWinApp* pApp = AfxGetApp();
    PRINTDLG pd {};
    pd.lStructSize = sizeof(pd);
    if (pApp == nullptr || !pApp->GetPrinterDeviceDefaults(&pd) || pd.hDevMode == nullptr)
        return;
    auto* pMode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    if (pMode == nullptr)
        return;
    // Copied before the unlock, since pMode may not be used after it.
    CString strDevice = reinterpret_cast<const char*>(pMode->dmDeviceName);
    GlobalUnlock(pd.hDevMode);
    strDevice.MakeLower();
    // Only a printer with "pdf" in its name gives way, and not when it is the system default
    // itself: then there is no other printer to go back to.
    if (strDevice.Find("pdf") < 0 || strDevice.CompareNoCase(szDefault) == 0)
        return;
    HGLOBAL hDevNames = nullptr, hDevMode = nullptr;
    // TRUE frees the handles of the printer that is replaced; the new ones belong to the
    // application from then on.
    if (bGetPrinterHandles(szDefault, &hDevNames, &hDevMode))
        pApp->SelectPrinter(hDevNames, hDevMode, TRUE);
}

} // namespace kvprintrun

using namespace kvprintrun;

void CRPrintingTypeAr::Serialize(CArchive& ar, int nFormatVersion)
{
    // Reading and writing must test the same format numbers in the same order, or everything after
    // the first row gets out of step. A new field goes to the end of the row, behind a test of its
    // own, in both halves. Below 400 the list is left as it is.
    if (nFormatVersion < 400)
        return;
    if (ar.IsStoring())
    {
        ar << int(GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i)
        {
            const CRPrintingType& t = ElementAt(i);
            ar << t.nType << BYTE(t.bPaper ? 1 : 0) << BYTE(t.bPdf ? 1 : 0) << t.nCopies;
            if (nFormatVersion >= 410)
                ar << t.nPaperSize << t.nOrientation;
            if (nFormatVersion >= 439)
                ar << t.dScale;
        }
        return;
    }
    RemoveAll();
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; ++i)
    {
        // A new row each time, so fields that an older format lacks keep their defaults: format
        // 420 reads paper size and orientation but leaves dScale at -1.
        CRPrintingType t;
        BYTE bPaper = 0, bPdf = 0;
        ar >> t.nType >> bPaper >> bPdf >> t.nCopies;
        t.bPaper = bPaper != 0;
        t.bPdf = bPdf != 0;
        if (nFormatVersion >= 410)
            ar >> t.nPaperSize >> t.nOrientation;
        if (nFormatVersion >= 439)
            ar >> t.dScale;
        Add(t);
    }
}

int CRPrintingTypeAr::nFind(int nType) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).nType == nType)
            return int(i);
    return -1;
}

void CRPrintingTypeAr::vStartRun(const CRPrintingTypeAr& aRows, int nRunFlags)
{
    // aRows must be another list than this one, because this one is emptied before aRows is read.
    // Rows for neither paper nor PDF are dropped, so they cost no step in the run.
    bOpenPdfFolder = (nRunFlags & 1) != 0;
    RemoveAll();
    nFlags = nRunFlags;
    bool bAnyPaper = false;
    for (INT_PTR i = 0; i < aRows.GetSize(); ++i)
    {
        const CRPrintingType& t = aRows.GetAt(i);
        if (!t.bPaper && !t.bPdf)
            continue;
        Add(t);
        bAnyPaper = bAnyPaper || t.bPaper;
    }
    if (bAnyPaper)
        vRestoreSystemPrinterForPaper();
    // vPrintNext counts up before it prints, so -1 makes row 0 the first.
    nCurrent = -1;
    vPrintNext();
}

void CRPrintingTypeAr::vPrintNext()
{
    // With two rows the calls reach 0, 1 and then 2, which is past the end and closes the run. An
    // empty list closes at once, and the post-processing is still called.
    ++nCurrent;
    if (nCurrent >= 0 && nCurrent < GetSize())
    {
        // A copy: the row's output may start another run on this list.
        const CRPrintingType t = GetAt(nCurrent);
        vRunPrintingType(t.nType, t.bPaper, t.bPdf, t.nCopies, t.nPaperSize, t.nOrientation, t.dScale, true,
                         bOpenPdfFolder);
        return;
    }
    if (bOpenPdfFolder)
        vOpenPdfOutput();
    vRunPostProcessing();
}

void vRunPrintingType(int nType, bool bPaper, bool bPdf, int nCopies, int nPaperSize, int nOrientation, double dScale,
                      bool bContinue, bool /*bOpenPdfFolder*/)
{
    const bool bToPdf = bPdf && bHasPdfPrinter();
    CKapDoc* pDoc = pGetActiveDoc();
    if (nType == PRINTING_TYPE_LAYOUT && pDoc != nullptr)
    {
        CRPrint& print = pDoc->pGetProjectData()->m_print;
        // The row's scale is lent to the project for this print; automatic scaling is switched off
        // with it, and both are put back before the next row is asked for below. A dScale of 0 or
        // less leaves the project's values alone.
        const double dOldScale = print.dScale;
        const int bOldAuto = print.bAutoScale;
        if (dScale > 0.0)
        {
            print.dScale = dScale;
            print.bAutoScale = 0;
        }
        if (CKapView* pView = pGetActiveKapView())
            pView->vPrintFromWizard(bContinue, bToPdf, bPaper, nCopies, nPaperSize, nOrientation);
        print.dScale = dOldScale;
        print.bAutoScale = bOldAuto;
    }
    else if (nType == PRINTING_TYPE_3D && pDoc != nullptr)
    {
        // The selection is kept aside and put back, whatever the 3D print does to it.
        CRSelAr aKept;
        aKept.Copy(*pDoc->pGetSelection());
        if (CMainFrame* pFrame = pRunFrame())
            pFrame->vPrint3DFromWizard(bContinue, bToPdf, bPaper, nCopies, nPaperSize, nOrientation);
        pDoc->pGetSelection()->Copy(aKept);
    }
    // The call goes to the main window's list, so a run that is to continue has to be started on
    // that one. It is also made for types with no branch above, which lets the run pass over them.
    if (bContinue)
        if (CMainFrame* pFrame = pRunFrame())
            pFrame->m_aPrintingTypes.vPrintNext();
}

void vRunPostProcessing()
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    if (iGetProfileInt("PostProc", "PrintWizardActive", 0, strIni) == 0)
        return;
    char szLine[256] = {};
    nGetProfileString("PostProc", "PrintWizardCmd", "", szLine, sizeof szLine, strIni);
    vRunCommandLine(szLine);
}

void vRunCommandLine(const CString& strLine)
{
    // The line is split into its arguments before the project's names go
    // in, so a folder or title holding blanks or quotes stays one argument
    // and cannot add options of its own.
    CString strText = strLine;
    strText.TrimLeft(" ");
    const std::vector<std::string> aArgs = KvCommandLineToArgv(strText);
    CString strProgram = aArgs.empty() ? CString() : strExpandPathVars(aArgs[0].c_str());
    CString strParameters;
    for (size_t i = 1; i < aArgs.size(); ++i)
    {
        if (i > 1)
            strParameters += ' ';
        strParameters += strQuoteArgument(strExpandPathVars(aArgs[i].c_str()));
    }
    // An empty command counts as a file not found, so the user is told in the same way as after a
    // failed start.
    const INT_PTR nResult = strProgram.IsEmpty()
        ? INT_PTR(SE_ERR_FNF)
        : INT_PTR(ShellExecute(nullptr, "open", strProgram, strParameters.IsEmpty() ? nullptr : (LPCTSTR)strParameters,
                               nullptr, SW_SHOWDEFAULT));
    if (nResult >= 32)
        return;
    CString strShown = strProgram;
    if (!strParameters.IsEmpty())
        strShown += " " + strParameters;
    CString strFormat, strMessage;
    // The text of this string must take a string and then an int, in that order.
    strFormat.LoadString(64922);
    strMessage.Format(strFormat, (LPCTSTR)strShown, int(nResult));
    AfxMessageBox(strMessage, MB_OK);
}
