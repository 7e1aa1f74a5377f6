// The report prints of the Lists menu on an opened house: the pick list
// printed through the print dialog and through the PDF printer, each PDF
// looked at for its pages and its ink, the truss print sheet's print keys
// and the quotation export file of the production export.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "app/tests/PdfInk.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "printing/PrintingType.h"
#include "printing/RPrintTrussData.h"
#include "printing/RQuoteExport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RPlmSettingsData.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace listsscenario
{
// Some ids serve more than one dialog: the printer, PDF and show-PDF boxes are used on both the
// pick list's sheet and the cutting bill's dialog, and DLG_PRODUCTION is waited for with the
// ordinary production order as well as with the valley sets.
enum : UINT
{
    DLG_PRINT = 1538,
    DLG_FILE = 32513,
    FILE_NAME = 1152,
    DLG_PLM_ORDERING = 394,
    DLG_RICH_TEXT = 319,
    RICH_TEXT_EDITOR = 1876,
    RICH_TEXT_INSERT = 1607,
    PLM_PRINTER = 2010,
    PLM_PDF = 1545,
    PLM_SHOW_PDF = 2033,
    DLG_PRINT_TRUSSES = 527,
    // The quotation sheet is known by its first page, the trusses.
    DLG_QUOTE_TRUSSES = 281,
    QUOTE_PRINT = 1242,
    QUOTE_ALL = 1028,
    QUOTE_SELECTED = 1030,
    QUOTE_START = 1239,
    PRINT_TREE = 4097,
    DLG_CUTTING_BILL = 228,
    CUT_BILL = 1200,
    DLG_PRODUCTION = 302,
    PRODUCTION_ORDER = 1250,
    PRODUCTION_BLANK = 1251,
    PRODUCTION_CLOSE = 1422,
};

// A sound PDF with the pages asked for.
void vCheckPdf(const std::filesystem::path& pdf, int nPages)
{
    // qpdf ends with zero only when it has neither errors nor warnings, so a file that it can
    // merely repair fails here as well. Its output becomes the failure text.
    int nStatus = 0;
    const std::string strCheck = strRunCommand("qpdf --check '" + pdf.string() + "'", nStatus);
    EXPECT_EQ(nStatus, 0) << strCheck;
    // atoi stops at the line end after the number. Output that does not start with a number counts
    // as 0 pages and fails the comparison.
    const std::string strPages = strRunCommand("qpdf --show-npages '" + pdf.string() + "'", nStatus);
    EXPECT_EQ(std::atoi(strPages.c_str()), nPages) << strPages;
    // The pick list's drawing sheet: its border and title block.
    EXPECT_GT(dInkOfFirstPage(pdf, 200), 0.002) << "the pick-list page is blank";
}

// A control of the sheet's pages, found among all its descendants.
HWND hSheetControl(HWND hSheet, int nId)
{
    // The callback cannot capture, so the id looked for and the window found travel through the
    // LPARAM in this struct.
    struct Search
    {
        int nId;
        HWND hFound;
    } search {nId, nullptr};
    // EnumChildWindows goes down through the pages, which GetDlgItem on the sheet would not do.
    // The first match ends the search, so where several pages use the same id the caller gets
    // whichever comes first in the enumeration.
    EnumChildWindows(
        hSheet,
        [](HWND h, LPARAM l) -> BOOL {
            auto* p = reinterpret_cast<Search*>(l);
            if (::GetDlgCtrlID(h) != p->nId)
                return TRUE;
            p->hFound = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Still null when no descendant has the id.
    return search.hFound;
}

// Lists > PLM..., the output boxes set as asked, then Print.
void vPrintPickList(CKvScenario& s, bool bPrinter, bool bPdf)
{
    s.ChooseMenu("Lists>PLM...");
    HWND hSheet = s.WaitForDialog(DLG_PLM_ORDERING);
    // The PDF folder is not to open in a file manager at the end.
    for (auto [nId, bWanted] :
         {std::pair<int, bool> {PLM_PRINTER, bPrinter}, {PLM_PDF, bPdf}, {PLM_SHOW_PDF, false}}) {
        // Each box is read afresh after the clicks on those before it, so one that an earlier
        // click has greyed is seen as greyed and left alone. A click only toggles, which is why it
        // is made just when the state differs: with the PDF box ticked and bPdf false it is
        // clicked once, with it already clear not at all.
        bool bChecked = false, bEnabled = false;
        s.OnUi([&] {
            HWND hBox = hSheetControl(hSheet, nId);
            bChecked = ::SendMessage(hBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
            bEnabled = ::IsWindowEnabled(hBox) != FALSE;
        });
        if (bChecked != bWanted && bEnabled)
            s.ClickControl(hSheet, nId);
    }
    // When the printer box is ticked, the print dialog is what comes next, and the caller has to
    // deal with it.
    s.ClickControl(hSheet, IDOK);
    s.WaitForDialogGone(DLG_PLM_ORDERING);
}

// The message an output gives instead of its file: waited for, answered,
// and no second one after it.
void vAnswerTheOneMessage(CKvScenario& s, LPCTSTR lpszTextPart, LPCTSTR lpszAfter)
{
    s.WaitForMessageBox(lpszTextPart);
    s.AnswerMessageBox(IDOK);
    // The answered box takes a moment to go; one shown after that is a second.
    int nShown = 0;
    // nShown counts the looks in a row, up to the last one, that saw a box. If the answered box
    // lingers for three looks and then goes, the count falls back to 0 and nothing is reported; a
    // box that comes up for the last two looks leaves 2. The ten looks take about a second.
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        nShown = s.MessageBoxShown() ? nShown + 1 : 0;
    }
    EXPECT_EQ(nShown, 0) << "a second message " << lpszAfter;
    // The unexpected box is answered too, because it would otherwise stand in the way of the steps
    // that follow.
    if (nShown > 0)
        s.AnswerMessageBox(IDOK);
}

// An output the design program would make: its dialog closes and no box
// follows (the stored choices and written files are all there is here).
void vExpectNoMessage(CKvScenario& s, LPCTSTR lpszAfter)
{
    // No box has been answered just before, so here a single sighting is already a failure and
    // ends the loop. The good case takes the full second.
    bool bShown = false;
    for (int i = 0; i < 10 && !bShown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        bShown = s.MessageBoxShown();
    }
    EXPECT_FALSE(bShown) << "a message " << lpszAfter;
    if (bShown)
        s.AnswerMessageBox(IDOK);
}

// Read on the program's thread, inside a wait.
CString strEditorText(HWND hDlg)
{
    // Stays empty when the dialog or its editor cannot be found, so a wait that searches the text
    // just goes on looking.
    CString str;
    if (CWnd* pDlg = CWnd::FromHandle(hDlg))
        if (CWnd* pEditor = pDlg->GetDlgItem(RICH_TEXT_EDITOR))
            pEditor->GetWindowText(str);
    return str;
}

// Prints the same pick list by both ways, then the quotation, then puts the trussmark summaries
// into a text. The position and cell counts read after the first print serve for the page count of
// both pick-list files.
void vPrintTheLists()
{
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    vRunScenario("Lists", {strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens with its plan");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        const std::filesystem::path folder = pathScenarioOutputFolder("lists");

        s.Step("Lists > PLM... printed through the print dialog");
        vPrintPickList(s, true, false);
        const std::filesystem::path pdf = folder / "picklist.pdf";
        vPrintDialogToPdf(s, pdf, "the pick list's PDF written");
        int nPositions = 0, nCells = 0;
        // The document belongs to the program's thread, so its values are copied out there and
        // compared here afterwards.
        s.OnUi([&] {
            nPositions = int(pGetActiveDoc()->pGetPlmData()->m_aList1.GetSize());
            nCells = pGetActiveDoc()->pGetPlmData()->m_nRows * pGetActiveDoc()->pGetPlmData()->m_nColumns;
        });
        // An ASSERT returns from the scenario's lambda, so with an empty pick list none of the
        // later steps is tried.
        ASSERT_GT(nPositions, 0) << "the house's trussmarks are not on the pick list";
        // Positions divided by cells per sheet, rounded up. With 16 positions and 12 cells this is
        // (16 + 11) / 12 = 2 pages; with 12 positions it is 23 / 12 = 1.
        vCheckPdf(pdf, (nPositions + nCells - 1) / nCells);
        // Each truss cell says how many pieces of its mark to pick; no
        // design program counted the sample's, so its one piece on the plan.
        const std::string strPickList = strTextOfFirstPage(pdf);
        EXPECT_NE(strPickList.find("1 x T1"), std::string::npos) << strPickList;

        s.Step("Lists > PLM... to the PDF printer writes the pick list's own PDF");
        std::filesystem::path pdfOwn;
        s.OnUi([&] {
            // The document names the file in the program's path form; KvToHostPath turns that into
            // one that std::filesystem can use.
            pdfOwn = KvToHostPath(pGetActiveDoc()->strGetPdfOutputPath(PRINTING_TYPE_PLM - 1, -1, nullptr));
        });
        // A file from an earlier run would satisfy the wait below at once, before anything was
        // printed.
        std::filesystem::remove(pdfOwn);
        vPrintPickList(s, false, true);
        // The file exists as soon as writing starts. The end marker of a PDF is what shows that
        // the writing is over.
        s.WaitUntil([&] { return bFileEndsWith(pdfOwn, "%%EOF"); }, CString("the PDF printer's file ") + pdfOwn.c_str(),
                    30000);
        vCheckPdf(pdfOwn, (nPositions + nCells - 1) / nCells);
        s.Screenshot("after-pick-list");

        s.Step("Lists > Quote...: its print button prints the quotation on its form with the house's trussmarks");
        s.ChooseMenu("Lists>Quote...");
        HWND hQuote = s.WaitForDialog(DLG_QUOTE_TRUSSES);
        s.ClickControl(hQuote, QUOTE_PRINT);
        const std::filesystem::path pdfQuote = folder / "quote.pdf";
        vPrintDialogToPdf(s, pdfQuote, "the quotation's PDF written");
        int nStatus = 0;
        const std::string strCheck = strRunCommand("qpdf --check '" + pdfQuote.string() + "'", nStatus);
        EXPECT_EQ(nStatus, 0) << strCheck;
        const std::string strQuote = strTextOfFirstPage(pdfQuote);
        for (const char* pszText : {"Quotation", "gable", "Mark", "T1", "T16", "Roof", "Total"})
            EXPECT_NE(strQuote.find(pszText), std::string::npos) << pszText << " not on the quotation:\n" << strQuote;
        // The sample's trusses never went through the design program: each
        // mark counts its pieces on the plan, never "-1".
        EXPECT_EQ(strQuote.find("-1"), std::string::npos) << strQuote;
        // Printing leaves the quotation sheet open, so it has to be closed before the next menu
        // choice.
        s.ClickControl(hQuote, IDCANCEL);
        s.WaitForDialogGone(DLG_QUOTE_TRUSSES);

        s.Step("Draw > Enter text: Insert... > Trussmark - summary and Trussmark - length summary put the house's "
               "trussmarks into the text; Cancel places no text");
        // Kept for the comparison at the end of the step, which shows that Cancel added no text to
        // the document.
        INT_PTR nTextsBefore = 0;
        s.OnUi([&] { nTextsBefore = pGetActiveDoc()->pGetRichTextAr()->GetSize(); });
        s.ChooseMenu("Draw>Enter text");
        vTypeIntoCommandToolbar(s, "1000,7000");
        HWND hText = s.WaitForDialog(DLG_RICH_TEXT);
        s.ClickControl(hText, RICH_TEXT_INSERT);
        s.ChoosePopupItem("Trussmark - summary");
        // T16 stands last in the summary, so once its line is there the lines before it are there
        // as well.
        s.WaitUntil([&] { return strEditorText(hText).Find("T16 - 1 no.") >= 0; }, "the summary's last trussmark in the text");
        const CString strSummary = s.GetControlText(hText, RICH_TEXT_EDITOR);
        // Shorter marks are padded to the widest: "T2  - 1 no.".
        EXPECT_GE(strSummary.Find("T2  - 1 no."), 0) << (LPCTSTR)strSummary;
        // Sorted as plain text, T10 would come before T2; the summary goes by the number in the
        // mark.
        EXPECT_LT(strSummary.Find("T2  - 1 no."), strSummary.Find("T10 - 1 no.")) << "marks in number order";
        s.ClickControl(hText, RICH_TEXT_INSERT);
        s.ChoosePopupItem("Trussmark - length summary");
        // The first summary is still in the editor, so the text waited for includes the length,
        // which only the second one has.
        s.WaitUntil([&] { return strEditorText(hText).Find("T16 - 6000 mm - 1 no.") >= 0; },
                    "the length summary's last trussmark with its length in the text");
        s.Screenshot("text-with-summaries");
        s.ClickControl(hText, IDCANCEL);
        s.WaitForDialogGone(DLG_RICH_TEXT);
        s.PressKey(VK_ESCAPE);
        s.OnUi([&] { EXPECT_EQ(pGetActiveDoc()->pGetRichTextAr()->GetSize(), nTextsBefore); });

        vExitDiscardingChanges(s);
    });
}

// The design program's result for T1 names one hanger on it, so that the
// house has metalwork to list.
void vAddHangerToFirstTruss(const std::filesystem::path& package)
{
    // An entry of a ZIP archive cannot be changed in place, so the script copies the archive entry
    // by entry into a temporary file, adds the section to the end of T1.zqi on the way and then
    // replaces the original. Handing the entry's own info to writestr keeps its name and
    // compression. The doubled backslashes reach Python as \r\n, which gives the lines the INI
    // file's Windows endings.
    const std::string strScript =
        "import sys, zipfile, os\n"
        "src = sys.argv[1]; tmp = src + '.tmp'\n"
        "with zipfile.ZipFile(src) as a, zipfile.ZipFile(tmp, 'w') as b:\n"
        "    for item in a.infolist():\n"
        "        data = a.read(item.filename)\n"
        "        if item.filename == 'T1.zqi':\n"
        "            data += b'[Load_Trans]\\r\\nSup_No=1\\r\\nSupMR_1=5,1,Hanger A\\r\\nSup_1=1,1000,0,100,0\\r\\n'\n"
        "        b.writestr(item, data)\n"
        "os.replace(tmp, src)\n";
    int nStatus = 0;
    const std::string strOut = strRunPythonOn(strScript, package, "hanger.py", nStatus);
    EXPECT_EQ(nStatus, 0) << strOut;
}

// Works through the Lists menu on a house with design results. The steps build on one another: the
// production order stored by Close is read back from the document, and the hanger added before the
// start is what the metalwork lists show near the end.
void vPrintAndExportTheDesignedHouse()
{
    const std::filesystem::path package = pathDesignedGableHouse("lists-designed", "gable-designed.kqv");
    // Done before the program starts, since the package is changed on disk and the program is then
    // given its path to open.
    vAddHangerToFirstTruss(package);
    vRunScenario("ListsDesigned", {strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The designed gable house opens with its plan");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("Lists > Print trusses... lists the house's trussmarks and Print leaves the design program's keys");
        s.ChooseMenu("Lists>Print trusses...");
        HWND hTrusses = s.WaitForDialog(DLG_PRINT_TRUSSES);
        int nRows = 0;
        // The control is asked with list-view messages, whatever the constant's name says. It sits
        // on a page of the sheet, so it is searched for among the descendants.
        s.OnUi([&] { nRows = int(::SendMessage(hSheetControl(hTrusses, PRINT_TREE), LVM_GETITEMCOUNT, 0, 0)); });
        EXPECT_GT(nRows, 1) << "the print tree shows no trussmark";
        s.Screenshot("print-trusses");
        s.ClickControl(hTrusses, IDOK);
        s.WaitForDialogGone(DLG_PRINT_TRUSSES);
        vExpectNoMessage(s, "after the truss sheets");
        CString strWinNt;
        INT_PTR nOrdered = 0;
        // Two places are looked at: the key that the print wrote into the design project file, and
        // the order that the document itself now holds. An absent key reads as the empty default
        // and fails the comparison with "1".
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            char szValue[8] = {};
            GetPrivateProfileString("System", "WinNT", "", szValue, sizeof szValue, strGetDesignProjectFile(pDoc));
            strWinNt = szValue;
            nOrdered = pDoc->pGetPrintTrussData()->m_aOrder.GetSize();
        });
        EXPECT_EQ(strWinNt, CString("1"));
        EXPECT_GT(nOrdered, 0) << "the print order is not kept in the project";
        // The pieces to make reach each mark's design file before its print.
        CString strTypeNo, strEqualNo, strExpected;
        // The expected text is worked out from the model: the truss's quantity times the
        // document's common number 155, narrowed to 16 bits. A quantity of 2 and a factor of 3
        // give "6". The chamfer count is only required to be there; its value is not checked.
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTruss* pTruss = pDoc->pGetTrussAr()->pGetTruss(0);
            const CString strFile = pTruss->GetDesignFileName(pDoc);
            char szValue[32] = {};
            GetPrivateProfileString("General", "Type_No", "", szValue, sizeof szValue, strFile);
            strTypeNo = szValue;
            GetPrivateProfileString("Chamfer", "Equal_No", "", szValue, sizeof szValue, strFile);
            strEqualNo = szValue;
            strExpected.Format("%d", int(short(pTruss->nGetQuantity(true, 0) * pDoc->nGetCommonInt(155))));
        });
        EXPECT_EQ(strTypeNo, strExpected) << "the quantity of the first truss in its design file";
        EXPECT_FALSE(strEqualNo.IsEmpty()) << "no count of equal chamfers in the design file";

        s.Step("Lists > Batched production drawing...: a blank place put before the first truss is kept by Close");
        s.ChooseMenu("Lists>Batched production drawing...");
        HWND hProduction = s.WaitForDialog(DLG_PRODUCTION);
        HWND hOrder = nullptr;
        int nOrderRows = 0;
        POINT ptFirstRow {};
        s.OnUi([&] {
            hOrder = ::GetDlgItem(hProduction, PRODUCTION_ORDER);
            nOrderRows = int(::SendMessage(hOrder, LVM_GETITEMCOUNT, 0, 0));
            // LVM_GETITEMRECT reads from the left field which rectangle is wanted and then
            // overwrites the whole struct with the answer, so LVIR_BOUNDS has to be set there
            // before the call.
            RECT rc {LVIR_BOUNDS, 0, 0, 0};
            ::SendMessage(hOrder, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
            // A point a little inside the row and halfway down it: a row from 20 to 40 that starts
            // at 0 is clicked at (10, 30).
            ptFirstRow = {rc.left + 10, (rc.top + rc.bottom) / 2};
        });
        ASSERT_GT(nOrderRows, 1) << "the print order lists no truss";
        // The blank place goes in before the selected row, so the first row is selected first.
        s.Click(hOrder, ptFirstRow);
        s.ClickControl(hProduction, PRODUCTION_BLANK);
        // The button's work is seen from outside only by the row count, which has to grow by
        // exactly one.
        s.WaitUntil([&] { return int(::SendMessage(hOrder, LVM_GETITEMCOUNT, 0, 0)) == nOrderRows + 1; },
                    "a blank place in the order");
        s.Screenshot("production-order");
        s.ClickControl(hProduction, PRODUCTION_CLOSE);
        s.WaitForDialogGone(DLG_PRODUCTION);
        s.OnUi([&] {
            CStringArray aOrder, aExcluded;
            pGetActiveDoc()->vGetProductionLists(aOrder, aExcluded, FALSE);
            // The ASSERT leaves only this inner lambda, which is enough to keep aOrder[0] from
            // being read when the list is not as long as expected.
            ASSERT_EQ(aOrder.GetSize(), nOrderRows + 1) << "the project keeps the order as it was left";
            // The sample's marks begin with T, so an entry without that letter is the blank place
            // and not a truss.
            EXPECT_EQ(aOrder[0].Find("T"), -1) << "the blank place comes first: " << (LPCTSTR)aOrder[0];
        });

        s.Step("Lists > Batched production drawing... printed: the drawings are the design program's, and the "
               "user is told so");
        s.ChooseMenu("Lists>Batched production drawing...");
        // The handle from the first opening belongs to a window that is gone; the dialog opened
        // now has a new one.
        hProduction = s.WaitForDialog(DLG_PRODUCTION);
        s.ClickControl(hProduction, IDOK);
        s.WaitForDialogGone(DLG_PRODUCTION);
        vAnswerTheOneMessage(s, "Production drawings are printed by the truss design program",
                             "after the production drawings");

        s.Step("Lists > Print jobs with no truss picked: the user is told there is nothing to print");
        s.ChooseMenu("Lists>Print jobs");
        vAnswerTheOneMessage(s, "No truss with design results is picked for the print jobs: nothing was printed.",
                             "after the print jobs");

        s.Step("Lists > Batched production drawing - valley sets...: the gable house has no valley truss to order, "
               "and Print says there is nothing to draw");
        s.ChooseMenu("Lists>Batched production drawing - valley sets...");
        HWND hValleys = s.WaitForDialog(DLG_PRODUCTION);
        // The valley sets open under the same dialog id, so it is the empty list that tells this
        // one from the production order before it.
        s.OnUi([&] {
            EXPECT_EQ(::SendMessage(::GetDlgItem(hValleys, PRODUCTION_ORDER), LVM_GETITEMCOUNT, 0, 0), 0)
                << "only valley sets are ordered here";
        });
        s.ClickControl(hValleys, IDOK);
        s.WaitForDialogGone(DLG_PRODUCTION);
        vAnswerTheOneMessage(s, "The project has no valley sets to draw: nothing was printed.",
                             "after the valley sets");

        s.Step("Lists > Batched cutting bill... to PDF tells the design program where the viewer files go");
        s.ChooseMenu("Lists>Batched cutting bill...");
        HWND hCut = s.WaitForDialog(DLG_CUTTING_BILL);
        // The same care as in vPrintPickList: read the state, then click only an enabled box that
        // differs. This is a plain dialog without pages, so GetDlgItem reaches the boxes directly.
        for (auto [nId, bWanted] : {std::pair<int, bool> {CUT_BILL, true}, {PLM_PRINTER, false}, {PLM_PDF, true},
                                    {PLM_SHOW_PDF, false}}) {
            bool bChecked = false, bEnabled = false;
            s.OnUi([&] {
                bChecked = ::IsDlgButtonChecked(hCut, nId) == BST_CHECKED;
                bEnabled = ::IsWindowEnabled(::GetDlgItem(hCut, nId)) != FALSE;
            });
            if (bChecked != bWanted && bEnabled)
                s.ClickControl(hCut, nId);
        }
        s.ClickControl(hCut, IDOK);
        s.WaitForDialogGone(DLG_CUTTING_BILL);
        CString strJobFolder, strViewerFolder;
        // The file may not be written yet when the dialog has closed. Until then the profile read
        // gives its empty default and the wait asks again; the two strings keep the values of the
        // last look for the comparison afterwards.
        s.WaitUntil(
            [&] {
                strJobFolder = pGetActiveDoc()->strGetJobFolder();
                char szValue[512] = {};
                GetPrivateProfileString("PDF", "ViewerOutputPath", "", szValue, sizeof szValue,
                                        strJobFolder + "general.zqi");
                strViewerFolder = szValue;
                return !strViewerFolder.IsEmpty();
            },
            "the viewer folder in the design program's general.zqi");
        // The unpack folder ends in its own backslash; the pattern's one is
        // not added to it.
        EXPECT_EQ(strViewerFolder, strJobFolder + "Viewer\\");
        vAnswerTheOneMessage(s, "Cutting bills are printed by the truss design program", "after the cutting bill");

        s.Step("Lists > Export trusses to the production tool writes the quotation export file");
        std::filesystem::path quote;
        CString strQuote;
        // The path is needed in two forms: strQuote as the program writes it, for the profile
        // functions, and quote as a host path, for the file system.
        s.OnUi([&] { strQuote = CRQuoteExport::strGetPath(pGetActiveDoc()); });
        quote = KvToHostPath(strQuote);
        // Removed first, so the file found after the menu choice can only be the one written by
        // it.
        std::filesystem::remove(quote);
        s.ChooseMenu("Lists>Export trusses to the production tool");
        s.WaitUntil([&] { return std::filesystem::exists(quote); }, CString("the quotation export file ") + quote.c_str(),
                    30000);
        int nMarks = 0;
        // A file or key that cannot be read gives the default 0, which fails just as an export
        // without trusses does.
        s.OnUi([&] { nMarks = GetPrivateProfileInt("General", "TrussCount", 0, strQuote); });
        EXPECT_GT(nMarks, 0) << "the export names no trussmark";

        s.Step("Draw > Enter text: Insert... > Metalwork and Metalwork legend list the hanger the design program "
               "put on T1; Cancel places no text");
        s.ChooseMenu("Draw>Enter text");
        vTypeIntoCommandToolbar(s, "1000,7000");
        HWND hText = s.WaitForDialog(DLG_RICH_TEXT);
        s.ClickControl(hText, RICH_TEXT_INSERT);
        s.ChoosePopupItem("Metalwork");
        s.WaitUntil([&] { return strEditorText(hText).Find("Hanger A") >= 0; }, "the hanger in the metalwork list");
        const CString strList = s.GetControlText(hText, RICH_TEXT_EDITOR);
        EXPECT_GE(strList.Find("1 x Hanger A"), 0) << (LPCTSTR)strList;
        s.ClickControl(hText, RICH_TEXT_INSERT);
        s.ChoosePopupItem("Metalwork legend");
        // The metalwork list inserted before already holds the name once, so the search starts one
        // character after the first hit: found at 10, it goes on from 11. With no hit at all, Find
        // gives -1, the search starts at 0 and fails again.
        s.WaitUntil([&] { return strEditorText(hText).Find("Hanger A", strEditorText(hText).Find("Hanger A") + 1) >= 0; },
                    "the hanger in the legend too");
        s.Screenshot("text-with-metalwork");
        s.ClickControl(hText, IDCANCEL);
        s.WaitForDialogGone(DLG_RICH_TEXT);
        s.PressKey(VK_ESCAPE);

        s.Step("The truss list's shortcut menu offers Print for a truss the design program drew a PDF of");
        // The design program leaves its drawing of a truss beside the design
        // file, named after it.
        CString strMark, strPdf;
        // The name is built from the job folder and the design name, not from the mark, because
        // that is where the drawing is looked for. The mark is kept for finding the truss in the
        // list.
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTruss* pTruss = pDoc->pGetTrussAr()->pGetTruss(0);
            strMark = pTruss->m_strMark;
            strPdf = pDoc->strGetJobFolder() + pTruss->m_strDesignName + ".pdf";
        });
        UINT nImage = 0;
        // Read once before the file exists and once after, so the change to image 7 is shown to
        // come from the drawing and not to have been there from the start.
        s.OnUi([&] { nImage = nListLeafStateImage(strMark); });
        EXPECT_NE(nImage, 7u) << "no drawing yet";
        // Only a header and an end marker: the list needs the file to be there, and the print
        // hands it on as a file. The unnamed stream is closed at the end of the statement, before
        // the list is filled again.
        std::ofstream(KvToHostPath(strPdf), std::ios::binary) << "%PDF-1.4\n%%EOF\n";
        // The list's next fill finds the drawing, here the one the quantities
        // switched on and off again make.
        s.ChooseMenu("View>Quantity in Trusslist");
        // The second choice puts the setting back as it was and fills the list once more.
        s.ChooseMenu("View>Quantity in Trusslist");
        s.OnUi([&] { nImage = nListLeafStateImage(strMark); });
        EXPECT_EQ(nImage, 7u) << "the truss's drawing is there";
        const std::filesystem::path spooler = pathScenarioOutputFolder("lists-spooler");
        const std::filesystem::path log = spooler / "jobs.log";
        // In place before Print is chosen, so that the job ends in the log and not at a real
        // printer.
        s.OnUi([&] { vInstallSpoolerDouble(spooler / "bin", log); });
        HWND hTree = nullptr;
        POINT ptLeaf {};
        // The condition also fills in the tree window and the point of the leaf, which the two
        // clicks below need.
        s.WaitUntil([&] { return bListLeafShown(strMark, hTree, ptLeaf); }, "the first truss in the truss list");
        // The left click selects the truss, the right click on the same point then opens the
        // shortcut menu for it.
        s.Click(hTree, ptLeaf);
        s.Click(hTree, ptLeaf, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Print");
        // The drawing goes to the system's printer as one job; the program
        // asks nothing and takes input again at once.
        s.WaitUntil([&] { return spooledJobs(log).size() == 1; }, "the drawing's job at the printer");
        // The job is recorded as the path closed by a zero byte, so the appended character is part
        // of what has to match.
        EXPECT_EQ(spooledJobs(log).count(KvToHostPath(strPdf) + '\0'), 1u) << "the job prints the truss's drawing";
        s.WaitUntil([] { return AfxGetMainWnd()->IsWindowEnabled() != FALSE; }, "the program after the print");

        vExitDiscardingChanges(s);
    });
}

// The words of each line of a text.
std::vector<std::vector<std::string>> aLineWords(const std::string& strText)
{
    // Lines are kept apart so that the last word of one is never paired with the first of the
    // next. Blank lines are dropped, and any run of spaces between columns counts as a single
    // break: "1 x T1    2 x T2" gives six words.
    std::vector<std::vector<std::string>> aLines;
    std::istringstream lines(strText);
    for (std::string strLine; std::getline(lines, strLine);) {
        std::istringstream words(strLine);
        std::vector<std::string> aWords;
        for (std::string strWord; words >> strWord;)
            aWords.push_back(strWord);
        if (!aWords.empty())
            aLines.push_back(aWords);
    }
    return aLines;
}

// A count of pieces: a whole number without leading zeros ("10 000" is a
// length).
bool bCount(const std::string& str)
{
    // In "10 000" the first word would pass as a count and the second does not, because it starts
    // with a zero. A lone "0" is refused as well. The test for an empty string comes first, since
    // str[0] is looked at next.
    return !str.empty() && str[0] != '0' && std::all_of(str.begin(), str.end(), ::isdigit);
}

// The house's trussmarks with the number of trusses on the plan that carry
// each, as the model holds them.
std::map<std::string, int> mapMarkCounts(CKvScenario& s)
{
    // A mark seen for the first time starts at 0 and is raised to 1, so four trusses with a common
    // mark end as one entry with 4. The result is a copy, and the caller may use it outside the
    // program's thread.
    std::map<std::string, int> mapCounts;
    s.OnUi([&] {
        CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            ++mapCounts[std::string((LPCTSTR)pTrusses->pGetTruss(i)->m_strMark)];
    });
    return mapCounts;
}

// Every trussmark of the house stands on the pick list with its count
// ("<count> x <mark>"), and the list names no mark the house does not have.
void vCheckPickList(const std::string& strText, const std::map<std::string, int>& mapCounts)
{
    // Looks at three words at a time: "1 x T1 4 x T2" gives T1 = 1 and T2 = 4. A third word that
    // is itself a count is no mark, so a size such as "2 x 3" is passed over. Writing the limit as
    // i + 2 < size keeps a line of fewer than three words from wrapping below zero.
    std::map<std::string, int> mapListed;
    for (const auto& aWords : aLineWords(strText))
        for (size_t i = 0; i + 2 < aWords.size(); ++i)
            if (aWords[i + 1] == "x" && bCount(aWords[i]) && !bCount(aWords[i + 2]))
                mapListed[aWords[i + 2]] += std::atoi(aWords[i].c_str());
    // Comparing the whole maps fails for a mark that is absent, for one too many and for a wrong
    // count alike.
    EXPECT_EQ(mapListed, mapCounts) << "the pick list:\n" << strText;
}

// Every trussmark of the house has its own row on the quotation, with its
// count in the quantity column beside it.
void vCheckQuotation(const std::string& strText, const std::map<std::string, int>& mapCounts)
{
    // Only words that are marks of the house are looked at, and the count must be the very next
    // word: a row "T1 1 6 000" gives T1 = 1. Several rows for one mark add up. A mark that the
    // house does not have is passed over here, unlike in vCheckPickList.
    std::map<std::string, int> mapQuoted;
    for (const auto& aWords : aLineWords(strText))
        for (size_t i = 0; i + 1 < aWords.size(); ++i)
            if (mapCounts.count(aWords[i]) != 0 && bCount(aWords[i + 1]))
                mapQuoted[aWords[i]] += std::atoi(aWords[i + 1].c_str());
    EXPECT_EQ(mapQuoted, mapCounts) << "the quotation:\n" << strText;
}

// Each sample house's pick list and quotation, printed to PDF and read back,
// and the designed house's quotation export file: they name the house's own
// trusses, and the prints give every mark its count.
void vListTheSampleHouses()
{
    // Both houses go through one run of the program. The counts are taken from the model of the
    // open house just before its lists are printed, so they are the yardstick for that house only.
    vRunScenario("SampleLists", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        const std::filesystem::path folder = pathScenarioOutputFolder("sample-lists");
        for (const char* pszHouse : {"gable", "lhip"}) {
            // The gable house is the one that the program was started with; any other has to take
            // its place in the same program.
            if (std::string(pszHouse) != "gable") {
                vCloseDiscardingChanges(s);
                vOpenPackage(s, strProgramPath(pathSamplePackage((std::string(pszHouse) + ".kqv").c_str())));
            }
            s.Step(CString("The ") + pszHouse + " house opens with its plan");
            s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
            if (std::string(pszHouse) == "gable") {
                // Marks shared by several trusses are counted, not listed
                // once per truss.
                s.Step("Truss > Group trussmarks: the trusses at 1800, 2400 and 3000 take the mark of the one at 1200");
                // Grouping comes before the counts are taken, so the lists are checked against a
                // mark that several trusses share and not just against counts of 1.
                s.ChooseMenu("Truss>Group trussmarks");
                s.WaitUntil([] { return bPromptIs("Specify truss"); }, "the master is asked for");
                vClickTruss(s, 1200);
                s.WaitUntil([] { return bPromptIs("Select trusses"); }, "the trusses are asked for");
                for (double x : {1800.0, 2400.0, 3000.0})
                    vClickTruss(s, x);
                // The command collects trusses until it is told to go ahead; the marks change only
                // after this button.
                s.ClickToolbarButton(SCENARIO_ID_EXECUTE_COMMAND);
                s.WaitUntil(
                    [] {
                        return pTrussStandingAtX(3000)->m_strMark == pTrussStandingAtX(1200)->m_strMark;
                    },
                    "the three trusses carry the master's mark");
                vEndCommand(s, 32850);
            }
            // Read after the grouping, since the marks and their counts are changed by it.
            const std::map<std::string, int> mapCounts = mapMarkCounts(s);
            ASSERT_FALSE(mapCounts.empty()) << pszHouse << " has no trusses";
            if (std::string(pszHouse) == "gable") {
                CString strMaster;
                // The master's mark is asked of the model, not written down here. The count of 4
                // is the master and the three trusses clicked after it.
                s.OnUi([&] { strMaster = pTrussStandingAtX(1200)->m_strMark; });
                EXPECT_EQ(mapCounts.at(std::string((LPCTSTR)strMaster)), 4) << "the grouped mark's trusses";
            }

            // The gable house comes with its design results; the L-shaped
            // hip house's trusses were never designed, so nothing of them
            // has a length to pick or a design to hand to production.
            const bool bDesigned = std::string(pszHouse) == "gable";
            s.Step(CString("Lists > PLM... of the ") + pszHouse + " house printed to PDF");
            vPrintPickList(s, true, false);
            const std::filesystem::path pick = folder / (std::string(pszHouse) + "-picklist.pdf");
            vPrintDialogToPdf(s, pick, "the pick list's PDF written");
            // For the house without design results the expected map is empty, so a single "count x
            // mark" on its pick list is a failure.
            vCheckPickList(strPdfText(pick), bDesigned ? mapCounts : std::map<std::string, int>());

            s.Step(CString("Lists > Quote... of the ") + pszHouse + " house printed to PDF");
            s.ChooseMenu("Lists>Quote...");
            HWND hQuote = s.WaitForDialog(DLG_QUOTE_TRUSSES);
            s.ClickControl(hQuote, QUOTE_PRINT);
            const std::filesystem::path quote = folder / (std::string(pszHouse) + "-quote.pdf");
            vPrintDialogToPdf(s, quote, "the quotation's PDF written");
            // The quotation is held to the full counts for both houses, also for the one whose
            // pick list has to be empty.
            vCheckQuotation(strPdfText(quote), mapCounts);
            s.ClickControl(hQuote, IDCANCEL);
            s.WaitForDialogGone(DLG_QUOTE_TRUSSES);

            if (!bDesigned) {
                s.Step("Lists > Export trusses to the production tool waits for designed trusses");
                // Without design results the menu item has to be greyed. The rest of the loop
                // would choose it and wait for a file, so it is left out for this house.
                EXPECT_FALSE(s.MenuItemEnabled("Lists>Export trusses to the production tool"));
                continue;
            }
            s.Step(CString("Lists > Export trusses to the production tool of the ") + pszHouse + " house");
            CString strExport;
            s.OnUi([&] { strExport = CRQuoteExport::strGetPath(pGetActiveDoc()); });
            // An export file left from before would end the wait below too early.
            std::filesystem::remove(KvToHostPath(strExport));
            s.ChooseMenu("Lists>Export trusses to the production tool");
            s.WaitUntil([&] { return std::filesystem::exists(KvToHostPath(strExport)); },
                        CString("the quotation export file ") + strExport, 30000);
            // The file names each mark once; its readers count the pieces.
            std::vector<std::string> aExported, aMarks;
            // The keys are numbered from one: Truss1, Truss2 and so on up to TrussCount. A number
            // without a key reads as an empty mark, which then has no partner in the comparison.
            s.OnUi([&] {
                const int nMarks = int(GetPrivateProfileInt("General", "TrussCount", 0, strExport));
                for (int n = 1; n <= nMarks; ++n) {
                    char szMark[64] = {};
                    CString strKey;
                    strKey.Format("Truss%d", n);
                    GetPrivateProfileString("General", strKey, "", szMark, sizeof szMark, strExport);
                    aExported.push_back(szMark);
                }
            });
            // The map already hands out its marks in sorted order and each one once, so only the
            // exported list needs sorting. Both use plain text order, T1, T10, T2. A mark exported
            // twice makes the lists differ in length.
            for (const auto& [strMark, nCount] : mapCounts)
                aMarks.push_back(strMark);
            std::sort(aExported.begin(), aExported.end());
            EXPECT_EQ(aExported, aMarks) << "the marks of the quotation export file " << (LPCTSTR)strExport;
        }
        vExitDiscardingChanges(s);
    });
}
// The marks of the quotation export file as Python's own INI reader finds
// them in its "General" section.
std::vector<std::string> aMarksReadByPython(const std::filesystem::path& file)
{
    // A second reader, independent of the profile functions that the other checks use. With strict
    // off, a repeated key or section is accepted, and without interpolation a percent sign stays
    // an ordinary character. If the section or one of the numbered keys is not there, the script
    // stops with an error and the exit status shows it.
    const std::string strScript =
        "import configparser, sys\n"
        "c = configparser.ConfigParser(strict=False, interpolation=None)\n"
        "c.read(sys.argv[1], encoding='cp1252')\n"
        "g = c['General']\n"
        "for n in range(1, int(g['TrussCount']) + 1):\n"
        "    print(g['Truss%d' % n])\n";
    int nStatus = 0;
    const std::string strOut = strRunPythonOn(strScript, file, "read-quote.py", nStatus);
    EXPECT_EQ(nStatus, 0) << strOut;
    std::vector<std::string> aMarks;
    std::istringstream lines(strOut);
    // Read by whole lines, so a mark with a space in it stays one entry; the line end at the close
    // of the output adds none.
    for (std::string strLine; std::getline(lines, strLine);)
        if (!strLine.empty())
            aMarks.push_back(strLine);
    // Sorted so that it can be compared directly with marks taken from a map, whatever order the
    // file has them in.
    std::sort(aMarks.begin(), aMarks.end());
    return aMarks;
}

// The quotation sheet's Export page on the sample house: Start quotes the
// selected truss when one is selected, else every truss, and the sheet
// closes after it, as it does unless its user says otherwise.
void vStartTheQuotationExport()
{
    // Opens the quotation sheet three times: with nothing selected, with one truss selected, and
    // with that truss still selected but All chosen by hand. The order matters, since the second
    // opening relies on the page that the first was closed on and the third on the selection made
    // for the second.
    vRunScenario("QuoteExport", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens with its plan");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        // The other pages have controls of the same ids: the Export page's
        // own are looked for beside its Start button.
        auto hExportControl = [](HWND hSheet, int nId) {
            // The parent of the Start button is the Export page itself. As long as that page has
            // no window yet, the result is null, which is why each opening first waits for Start.
            HWND hStart = hSheetControl(hSheet, QUOTE_START);
            return hStart != nullptr ? ::GetDlgItem(::GetParent(hStart), nId) : nullptr;
        };
        // Goes over to the program's thread for the look at the control, so it is meant for the
        // scenario's own steps; a wait's condition runs there already and uses hExportControl
        // directly.
        auto bEnabled = [&](HWND hSheet, int nId) {
            bool b = false;
            s.OnUi([&] { b = ::IsWindowEnabled(hExportControl(hSheet, nId)) != FALSE; });
            return b;
        };
        auto bChecked = [&](HWND hSheet, int nId) {
            bool b = false;
            s.OnUi([&] { b = ::SendMessage(hExportControl(hSheet, nId), BM_GETCHECK, 0, 0) == BST_CHECKED; });
            return b;
        };

        s.Step("Lists > Quote..., Export: with no truss selected, the quotation is of all trusses");
        s.ChooseMenu("Lists>Quote...");
        HWND hQuote = s.WaitForDialog(DLG_QUOTE_TRUSSES);
        s.ClickTab(hQuote, "Export");
        // The lookups on this page all go through the Start button, so nothing is asked before it
        // exists.
        s.WaitUntil([&] { return hSheetControl(hQuote, QUOTE_START) != nullptr; }, "the Export page");
        EXPECT_TRUE(bEnabled(hQuote, QUOTE_START)) << "the house's trusses have their design files";
        // Together with the next check: with an empty selection the sheet falls back to All and
        // does not offer the other choice.
        EXPECT_FALSE(bEnabled(hQuote, QUOTE_SELECTED));
        EXPECT_TRUE(bChecked(hQuote, QUOTE_ALL));
        s.ClickControl(hQuote, IDCANCEL);
        s.WaitForDialogGone(DLG_QUOTE_TRUSSES);

        s.Step("The truss at 1200 clicked on the plan; Lists > Quote..., Export, Start writes the quotation export "
               "file of that truss and closes the sheet");
        vClickTruss(s, 1200);
        // The selection has to stand before the sheet opens, because it decides which choice the
        // sheet starts with.
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() > 0; }, "the truss selected");
        CString strExport, strMark;
        s.OnUi([&] {
            strExport = CRQuoteExport::strGetPath(pGetActiveDoc());
            strMark = pTrussStandingAtX(1200)->m_strMark;
        });
        const std::filesystem::path quote = KvToHostPath(strExport);
        // Cleared so that the file waited for is the one that this Start writes.
        std::filesystem::remove(quote);
        s.ChooseMenu("Lists>Quote...");
        hQuote = s.WaitForDialog(DLG_QUOTE_TRUSSES);
        // The sheet opens again on the page it closed on.
        s.WaitUntil([&] { return hSheetControl(hQuote, QUOTE_START) != nullptr; }, "the Export page");
        EXPECT_TRUE(bEnabled(hQuote, QUOTE_START));
        // Nothing on the page has been clicked yet: the choice comes from the truss selected on
        // the plan.
        EXPECT_TRUE(bChecked(hQuote, QUOTE_SELECTED));
        s.Screenshot("quote-export-page");
        s.ClickControl(hQuote, QUOTE_START);
        s.WaitForDialogGone(DLG_QUOTE_TRUSSES);
        s.WaitUntil([&] { return std::filesystem::exists(quote); }, CString("the quotation export file ") + strExport,
                    30000);
        // The list must hold this mark and no other, so an export of the whole house would fail
        // here.
        EXPECT_EQ(aMarksReadByPython(quote), std::vector<std::string> {std::string((LPCTSTR)strMark)})
            << "the marks of " << quote.string();

        s.Step("With the truss still selected, Lists > Quote..., Export, All, Start quotes every truss of the house");
        // The file of the step before is still there and would pass for the new one.
        std::filesystem::remove(quote);
        s.ChooseMenu("Lists>Quote...");
        hQuote = s.WaitForDialog(DLG_QUOTE_TRUSSES);
        s.WaitUntil([&] { return hSheetControl(hQuote, QUOTE_START) != nullptr; }, "the Export page");
        HWND hPage = nullptr;
        // All is clicked through its page and not through the sheet, because another page has a
        // control with the same id.
        s.OnUi([&] { hPage = ::GetParent(hSheetControl(hQuote, QUOTE_START)); });
        s.ClickControl(hPage, QUOTE_ALL);
        // Start goes by the choice in force when it is pressed, so the click on All has to have
        // taken effect first.
        s.WaitUntil([&] { return ::SendMessage(hExportControl(hQuote, QUOTE_ALL), BM_GETCHECK, 0, 0) == BST_CHECKED; },
                    "All chosen");
        s.ClickControl(hQuote, QUOTE_START);
        s.WaitForDialogGone(DLG_QUOTE_TRUSSES);
        s.WaitUntil([&] { return std::filesystem::exists(quote); }, CString("the quotation export file ") + strExport,
                    30000);
        std::vector<std::string> aMarks;
        // The map gives the marks sorted and without repeats, the same form in which
        // aMarksReadByPython returns them.
        for (const auto& [strEach, nCount] : mapMarkCounts(s))
            aMarks.push_back(strEach);
        EXPECT_EQ(aMarksReadByPython(quote), aMarks) << "the marks of " << quote.string();
        vExitDiscardingChanges(s);
    });
}
} // namespace listsscenario

TEST(Lists, ThePickListPrintsToPaperAndToThePdfPrinter)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    listsscenario::vPrintTheLists();
}

TEST(Lists, TheTrussPrintKeysAndTheQuotationExportOfADesignedHouse)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    listsscenario::vPrintAndExportTheDesignedHouse();
}

TEST(Lists, TheQuotationsExportPageStartsForASelectedTrussAndWritesTheExportFile)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    listsscenario::vStartTheQuotationExport();
}

TEST(Lists, EachSampleHousesPickListAndQuotationCountItsTrusses)
{
    // Both packages are needed, because the scenario opens the second house after the first in the
    // same run.
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")) || !std::filesystem::exists(pathSamplePackage("lhip.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    listsscenario::vListTheSampleHouses();
}
