/*
 * Settles which PDF printer is used and what each output kind's file is called; both are read from
 * the settings at every call and nothing is kept in between. The make tests go through
 * strGetPdfPrinter, so they follow the setting and its fallbacks alike. File names hang on the
 * active project: its print language picks the ini section and its language file supplies the
 * default. vWritePdfNamesToZqi passes the same names on through the job folder.
 */
#include "printing/PdfOutput.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "printing/PathHelpers.h"
#include "printing/PrintingType.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProcess.h"
#include "printing/RPrint.h"
#include "runtime/PrintHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

CString strGetPdfPrinter()
{
    char szDevice[256] = {};
    nGetProfileString("PRINTER", "PDFPrinter", "", szDevice, sizeof szDevice, strGetZolIniPath(TRUE));
    CString strDevice = szDevice;
    // PDFWriter is tried first, so it wins where both drivers are installed; with neither the text
    // stays empty, which bHasPdfPrinter takes as no PDF printer.
    if (strDevice.IsEmpty() && bPrinterExists("Acrobat PDFWriter"))
        strDevice = "Acrobat PDFWriter,winspool,LPT1:";
    if (strDevice.IsEmpty() && bPrinterExists("PDFCreator"))
        strDevice = "PDFCreator,PDFCreator,PDFCreator:";
    return strDevice;
}

bool bHasPdfPrinter() { return !strGetPdfPrinter().IsEmpty(); }

CString strGetOutputName(int nKind, bool bWrite, bool bAddExt, CString& strName, int nSheet)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CString strLanguage;
    if (pDoc != nullptr)
        strLanguage = pDoc->pGetProjectData()->m_print.strLanguage;
    const CString strSection = "PDF_" + strLanguage;
    const CString strKey = strGetPrintingTypeKey(nKind);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    if (bWrite)
    {
        bWriteProfileString(strSection, strKey, strName, strIni);
        return strName;
    }
    CString strDefault = strKey;
    if (pDoc != nullptr)
        strDefault = strGetProfileString("PDF", strKey, strKey, pDoc->strGetLanguageFile());
    strName = strGetProfileString(strSection, strKey, strDefault, strIni);
    // Sheet and extension are added after the lookup and on reads only, so the stored name stays
    // bare: kind 1 with nothing stored and no project, sheet 2 and bAddExt gives "Layout-2.pdf".
    if (nSheet > 0)
    {
        CString strSheet;
        strSheet.Format("-%i", nSheet);
        strName += strSheet;
    }
    if (bAddExt)
        strName += ".pdf";
    return strName;
}

CString strGetPdfNamePart(int nPrint, int nSheet)
{
    CString strName;
    return strGetOutputName(nPrint, false, true, strName, nSheet);
}

namespace {

bool bPdfDeviceContains(const char* pszMake)
{
    // pszMake must be lower case, since the device text is lowered before the search. The whole
    // text is searched, so a match in the driver or port part counts too.
    CString strDevice = strGetPdfPrinter();
    strDevice.MakeLower();
    return strDevice.Find(pszMake) >= 0;
}

} // namespace

bool bIsPdfCreator() { return bPdfDeviceContains("pdfcreator"); }
bool bIsAcrobatPdfWriter() { return bPdfDeviceContains("acrobat pdfwriter"); }
bool bIsAcrobatDistiller() { return bPdfDeviceContains("acrobat distiller"); }
bool bCanOpenPdfFolder() { return bIsPdfCreator() || bIsAcrobatPdfWriter(); }

void vOpenPdfOutput()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CString strFolder = pDoc->strGetPdfOutputPath(-1, -1, nullptr);
    ShellExecute(nullptr, "open", strFolder, nullptr, nullptr, SW_SHOWNORMAL);
}

void vWritePdfNamesToZqi()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CString strZqi = strCombinePath(pDoc->strGetJobFolder(), "general.zqi");
    for (int nKind : {PRINTING_TYPE_BATCHED_CUTTING, PRINTING_TYPE_BATCHED_PICKLIST, PRINTING_TYPE_BATCHED_PROD,
                      PRINTING_TYPE_BATCHED_PROD_VALLEYS}) {
        CString strName;
        strGetOutputName(nKind, false, false, strName, 0);
        bWriteProfileString("PDF", strGetPrintingTypeKey(nKind), strName, strZqi);
    }
    CString strViewer = strGetProfileString("PDF", "ViewerOutputPath", CKapDoc::strGetOutputPathPattern(true),
                                              CKapApp::strGetIniPath(TRUE));
    // Expanded for this project first, so that the file gets the result and not the pattern.
    vExpandFolderVars(pDoc, strViewer);
    bWriteProfileString("PDF", "ViewerOutputPath", strViewer, strZqi);
}

// pszWhat opens the sentence, so it must be a capitalised plural such as "Cutting bills".
void vTellDesignProgramPrints(const char* pszWhat)
{
    AfxMessageBox(CString(pszWhat) +
                      " are printed by the truss design program, which does not run on this system: nothing was "
                      "printed.",
                  MB_OK | MB_ICONINFORMATION);
}
