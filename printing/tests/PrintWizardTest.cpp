// The print wizard: the project's rows in their stored forms, the grid that
// edits them, and a run with its post-processing command.
#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "printing/PrintingType.h"
#include "printing/RPrintWizardDlg.h"
#include "printing/RPrintWizardStep.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// Exercises the print wizard at three levels: the project's stored print rows, the grid dialog
// that edits them, and what follows a run. Most tests fill the document's row array, queue a
// script that drives the modal dialog, and then compare the same array and the settings files with
// what the script did. The dialog works on the document's array by address, so an edit shows up
// there once the dialog is closed by Print or Close. Settings files are written before the dialog,
// step or run that depends on them is created or started. The helper here builds one row,
// narrowing copies, paper code and orientation to short.
CRPrintingType row(int nType, bool bPaper, bool bPdf, int nCopies, int nSize, int nOrient, double dScale)
{
    CRPrintingType t;
    t.nType = nType;
    t.bPaper = bPaper;
    t.bPdf = bPdf;
    t.nCopies = short(nCopies);
    t.nPaperSize = short(nSize);
    t.nOrientation = short(nOrient);
    t.dScale = dScale;
    return t;
}

// The resources, the dialog driver and an active project, as the page tests have them.
class PrintWizardTest : public LoadsPageTest
{
protected:
    // Names a PDF printer in the program settings. Call it before creating a dialog or step that
    // should find one, since the tests look at the outcome right after construction.
    void vInstallPdfPrinter()
    {
        WriteHostFile(DrivePath("c/settings/STELMARK.INI"), "[PRINTER]\r\nPDFPrinter=PDFCreator,PDFCreator,PDFCreator:\r\n");
    }
    // The script is queued first because DoModal does not return until the dialog closes. It runs
    // inside that call, so lambdas may capture the test's locals by reference, and each script has
    // to end by closing the dialog.
    int nRunDialog(CRPrintWizardDlg& dlg, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(3041, std::move(fn));
        return int(dlg.DoModal());
    }
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDlgItem(1033)->m_hWnd; }
    // The buffer starts zeroed, so a cell that delivers no text reads as an empty string. Tests
    // rely on that for unselected list cells.
    static std::string strCell(CKvDialogScript& s, int nCol, int nRow)
    {
        char sz[256] = {};
        SpreadGetData(hGrid(s), nCol, nRow, sz);
        return sz;
    }
    // The text of a coded list item, without the blanks and code behind it.
    static std::string strShown(CKvDialogScript& s, int nCol, int nRow)
    {
        // Without a blank, find gives npos and substr returns the whole text. A list name that
        // itself holds a blank would be cut after its first word.
        std::string str = strCell(s, nCol, nRow);
        return str.substr(0, str.find(' '));
    }
    // The type code travels as row user data, so a test can tell which row it has after a move
    // without relying on the displayed name.
    static LONG nRowType(CKvDialogScript& s, int nRow)
    {
        LONG l = 0;
        SpreadGetRowUserData(hGrid(s), nRow, &l);
        return l;
    }
    // This is the document's own array, not a copy. What the dialog stores on closing is visible
    // here at once.
    CRPrintingTypeAr& types() { return *m_doc->pGetPrintingTypes(); }
};

} // namespace

// Writes two rows in four document formats, checks the byte count and reads them back. Fields a
// format does not hold must come back as defaults.
TEST_F(PrintWizardTest, StoredRowsKeepTheFieldsOfTheirFormat)
{
    CRPrintingTypeAr rows;
    rows.Add(row(1, true, false, 3, 8, 1, 50.0));
    rows.Add(row(3, false, true, 2, -3, 1, -1.0));
    struct SCase
    {
        short nFormat;
        size_t nBytes;
        short nSize, nOrient;
        double dScale;
    };
    // The sizes are a 4-byte row count plus two rows. A row takes 8 bytes in format 405, 12 in
    // 420, which brings back paper size and orientation, and 20 in 439, which adds the 8-byte
    // scale. Format 399 writes nothing. The last three columns are the values expected for the
    // first row, so 9, 2 and -1.0 mark a field that was not stored.
    const SCase cases[] = {
        {399, 0, 9, 2, -1.0},
        {405, 4 + 2 * 8, 9, 2, -1.0},
        {420, 4 + 2 * 12, 8, 1, -1.0},
        {439, 4 + 2 * 20, 8, 1, 50.0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.nFormat);
        std::vector<BYTE> aBytes = aStoreInDoc(*m_doc, c.nFormat, [&](CArchive& ar) { rows.Serialize(ar, c.nFormat); });
        EXPECT_EQ(aBytes.size(), c.nBytes);
        CRPrintingTypeAr back;
        // A row already in the target shows whether loading replaces the content. From format 400
        // on, two rows remain and not three; before that, this row stays untouched.
        back.Add(row(7, true, true, 1, 9, 2, 1.0));
        EXPECT_TRUE(bLoadFromDoc(*m_doc, c.nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar, c.nFormat); }));
        if (c.nFormat < 400)
        {
            EXPECT_EQ(back.GetSize(), 1) << "nothing is read before format 400";
            continue;
        }
        ASSERT_EQ(back.GetSize(), 2);
        EXPECT_EQ(back[0].nType, 1);
        EXPECT_TRUE(back[0].bPaper);
        EXPECT_FALSE(back[0].bPdf);
        EXPECT_EQ(back[0].nCopies, 3);
        EXPECT_EQ(back[0].nPaperSize, c.nSize);
        EXPECT_EQ(back[0].nOrientation, c.nOrient);
        EXPECT_EQ(back[0].dScale, c.dScale);
        EXPECT_TRUE(back[1].bPdf);
        // The search is by type and gives an index, so type 3 is found at 1, and a type without a
        // row gives -1.
        EXPECT_EQ(back.nFind(3), 1);
        EXPECT_EQ(back.nFind(2), -1);
    }
}

TEST_F(PrintWizardTest, ANewProjectShowsLayoutAnd3DWithTheDefaults)
{
    // Clears the flag behind box 2017, so the box opens unchecked. The script checks it, and the
    // flag has to read 1 after Print.
    m_doc->pGetCommon()->vSetFlag(6, 0);
    CRPrintWizardDlg dlg(&types());
    // The script runs while the dialog is open. A failing ASSERT inside it returns from the lambda
    // only, not from the test.
    const int nResult = nRunDialog(dlg, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Print wizard");
        EXPECT_FALSE(s.IsVisible(3103));
        EXPECT_FALSE(s.IsVisible(2002));
        EXPECT_FALSE(s.IsVisible(2190));
        ASSERT_EQ(SpreadGetMaxRows(hGrid(s)), 2);
        EXPECT_EQ(nRowType(s, 1), 1);
        EXPECT_EQ(nRowType(s, 2), 3);
        EXPECT_EQ(strCell(s, 1, 1), "Layout");
        EXPECT_EQ(strCell(s, 1, 2), "3D");
        // Both rows start alike: no paper, no PDF, one copy, A4 landscape. Only the scale column
        // differs between them, which is why it is checked outside the loop.
        for (int nRow : {1, 2})
        {
            EXPECT_EQ(strCell(s, 2, nRow), "0");
            EXPECT_EQ(strCell(s, 3, nRow), "0");
            EXPECT_EQ(strCell(s, 4, nRow), "1");
            EXPECT_EQ(strShown(s, 5, nRow), "A4");
            EXPECT_EQ(strShown(s, 6, nRow), "Landscape");
            EXPECT_EQ(SpreadComboBoxSendMessage(hGrid(s), 5, nRow, CB_GETCOUNT, 0, 0), 3);
        }
        EXPECT_EQ(strCell(s, 7, 1), "(default)");
        EXPECT_TRUE(SpreadGetLock(hGrid(s), 7, 2)) << "only the layout has a scale";
        // The PDFCreator driver of this platform is the PDF printer.
        EXPECT_FALSE(SpreadGetLock(hGrid(s), 3, 1)) << "the PDF column takes a choice";
        EXPECT_FALSE(s.IsEnabled(2033)) << "no row goes to PDF";
        EXPECT_FALSE(s.IsEnabled(2017)) << "the 3D row prints nothing";
        EXPECT_FALSE(s.IsEnabled(2016));

        EXPECT_EQ(s.GetCheck(2017), BST_UNCHECKED);
        // Giving the 3D row paper output is what brings 2017 and 2016 to life; both were disabled
        // while that row printed nothing.
        ASSERT_TRUE(SpreadUserClickCell(hGrid(s), 2, 2));
        EXPECT_EQ(strCell(s, 2, 2), "1");
        EXPECT_TRUE(s.IsEnabled(2017));
        EXPECT_TRUE(s.IsEnabled(2016));
        s.Click(2017);
        EXPECT_FALSE(s.IsEnabled(2016)) << "the active view prints no bookmarks";
        // The box is disabled by now, yet its text is still stored on Print, as the check on text
        // 21 below shows.
        s.SetText(2016, "1,3-5");
        s.Ok();
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_TRUE(dlg.bRun);
    EXPECT_EQ(dlg.nGetRunFlags(), 0) << "the folder box was disabled";
    ASSERT_EQ(types().GetSize(), 2);
    EXPECT_EQ(types()[0].nType, 1);
    // The grid's "(default)" is stored as -1.0, the value that also stands for a scale missing
    // from older formats.
    EXPECT_EQ(types()[0].dScale, -1.0);
    EXPECT_EQ(types()[0].nPaperSize, 9);
    EXPECT_EQ(types()[0].nOrientation, 2);
    EXPECT_TRUE(types()[1].bPaper);
    EXPECT_EQ(m_doc->pGetCommon()->bGetFlag(6), 1);
    EXPECT_EQ(m_doc->pGetCommon()->strGetText(21), CString("1,3-5"));
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(PrintWizardTest, OnlyTheFirstRowOfAnOfferedTypeIsShownAndKeptByPrint)
{
    vInstallPdfPrinter();
    // Four rows cover the cases: type 2 is not offered in this project, type 1 occurs twice with
    // different values so the winner can be told, and type 3 occurs once. Print leaves the first
    // type 1 row and the type 3 row.
    types().Add(row(2, true, true, 1, 9, 2, -1.0));
    types().Add(row(1, true, true, 4, 8, 1, 75.0));
    types().Add(row(1, false, false, 1, 9, 2, -1.0));
    types().Add(row(3, false, true, 2, 66, 2, -1.0));
    {
        // A scope of its own ends the cancelled dialog before the second one is created on the
        // same, still unchanged array.
        CRPrintWizardDlg dlg(&types());
        nRunDialog(dlg, [&](CKvDialogScript& s) { s.Cancel(); });
        EXPECT_EQ(types().GetSize(), 4) << "Cancel keeps every stored row";
    }
    CRPrintWizardDlg dlg(&types());
    nRunDialog(dlg, [&](CKvDialogScript& s) {
        ASSERT_EQ(SpreadGetMaxRows(hGrid(s)), 2);
        EXPECT_EQ(strCell(s, 2, 1), "1");
        EXPECT_EQ(strCell(s, 3, 1), "1");
        EXPECT_EQ(strCell(s, 4, 1), "4");
        EXPECT_EQ(strShown(s, 5, 1), "A3");
        EXPECT_EQ(strShown(s, 6, 1), "Portrait");
        EXPECT_EQ(strCell(s, 7, 1), "75");
        EXPECT_EQ(strShown(s, 5, 2), "A2");
        EXPECT_FALSE(SpreadGetLock(hGrid(s), 3, 1)) << "a PDF printer is configured";
        EXPECT_TRUE(s.IsEnabled(2033));
        // Nothing in the script touches this box. Being enabled and checked, it yields run flag 1
        // and ShowPDF=1 in the settings after Print; with the box disabled, an earlier test gets
        // flag 0.
        EXPECT_EQ(s.GetCheck(2033), BST_CHECKED);
        s.Ok();
    });
    ASSERT_EQ(types().GetSize(), 2);
    EXPECT_EQ(types()[0].nType, 1);
    EXPECT_EQ(types()[0].nCopies, 4);
    EXPECT_EQ(types()[0].nPaperSize, 8);
    EXPECT_EQ(types()[0].nOrientation, 1);
    EXPECT_EQ(types()[0].dScale, 75.0);
    EXPECT_EQ(types()[1].nType, 3);
    EXPECT_EQ(types()[1].nPaperSize, 66);
    EXPECT_EQ(dlg.nGetRunFlags(), 1);
    EXPECT_NE(ReadHostFile(DrivePath("c/settings/KapViewer.ini")).find("ShowPDF=1"), std::string::npos);
}

// A stored row whose copies or paper code no list item shows opens with that
// cell unselected; Print keeps the stored value instead of storing nothing.
TEST_F(PrintWizardTest, AValueNoListItemShowsIsKeptByPrint)
{
    // The copies and the paper code lie outside their lists, while orientation 1 is a listed
    // value. The row thus mixes kept values with one the grid really shows.
    types().Add(row(1, true, false, 12, 12345, 1, -1.0));
    CRPrintWizardDlg dlg(&types());
    nRunDialog(dlg, [&](CKvDialogScript& s) {
        ASSERT_GE(SpreadGetMaxRows(hGrid(s)), 1);
        ASSERT_EQ(nRowType(s, 1), 1);
        EXPECT_EQ(strCell(s, 4, 1), "") << "12 copies is no item";
        EXPECT_EQ(strCell(s, 5, 1), "") << "nor is the paper code";
        s.Ok();
    });
    ASSERT_GE(types().GetSize(), 1);
    EXPECT_EQ(types()[0].nType, 1);
    EXPECT_EQ(types()[0].nCopies, 12);
    EXPECT_EQ(types()[0].nPaperSize, 12345);
    EXPECT_EQ(types()[0].nOrientation, 1);
}

TEST_F(PrintWizardTest, ScaleTextsOfDigitsAndPointsAreKeptOthersPrintWithTheProjectScale)
{
    struct SCase
    {
        const char* pszText;
        double dScale;
    };
    // The empty text is the odd one: it becomes 0.0, not the -1.0 that "abc" and "(default)" give.
    // The cases share one document, so each dialog opens with the scale the case before it left,
    // and "125" has to replace the stored 0.0.
    const SCase cases[] = {{"1.5", 1.5}, {"(default)", -1.0}, {"abc", -1.0}, {"", 0.0}, {"125", 125.0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        CRPrintWizardDlg dlg(&types());
        nRunDialog(dlg, [&](CKvDialogScript& s) {
            // The empty text is put into the cell directly instead of being typed. The else
            // belongs to this if, because the googletest macro is built so that it cannot capture
            // a following else.
            if (*c.pszText != 0)
                ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 7, 1, c.pszText));
            else
                SpreadSetData(hGrid(s), 7, 1, "");
            s.Ok();
        });
        ASSERT_EQ(types().GetSize(), 2);
        EXPECT_EQ(types()[0].dScale, c.dScale);
    }
}

TEST_F(PrintWizardTest, RowsMoveInPrintOrderAndCloseKeepsThemWithoutPrinting)
{
    // Only the layout is stored. The dialog supplies the missing 3D row with defaults below it,
    // which gives the two rows that are moved.
    types().Add(row(1, true, false, 2, 8, 1, 50.0));
    CRPrintWizardDlg dlg(&types());
    nRunDialog(dlg, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        // The move buttons act on the row of the active cell, so it has to be set before the first
        // click.
        SpreadSetActiveCell(h, 1, 1);
        s.Click(1736);
        EXPECT_EQ(nRowType(s, 1), 1) << "the first row cannot go up";
        s.Click(1737);
        EXPECT_EQ(nRowType(s, 1), 3);
        EXPECT_EQ(nRowType(s, 2), 1);
        EXPECT_EQ(strCell(s, 1, 2), "Layout");
        EXPECT_EQ(strCell(s, 4, 2), "2");
        EXPECT_EQ(strShown(s, 5, 2), "A3");
        EXPECT_EQ(strShown(s, 6, 2), "Portrait");
        EXPECT_EQ(strCell(s, 7, 2), "50");
        EXPECT_TRUE(SpreadGetLock(h, 7, 1)) << "the scale list went with the layout";
        EXPECT_FALSE(SpreadGetLock(h, 7, 2));
        // The active cell follows the moved row from 1 to 2. The second click on 1737 therefore
        // meets the layout as the last row and must change nothing.
        int nCol = 0, nRow = 0;
        SpreadGetActiveCell(h, &nCol, &nRow);
        EXPECT_EQ(nRow, 2);
        s.Click(1737);
        EXPECT_EQ(nRowType(s, 2), 1) << "the last row cannot go down";
        // This button closes without a run but stores the rows in their new order, unlike Cancel,
        // which leaves the stored rows as they were.
        s.Click(1422);
    });
    EXPECT_FALSE(dlg.bRun);
    ASSERT_EQ(types().GetSize(), 2);
    EXPECT_EQ(types()[0].nType, 3);
    EXPECT_EQ(types()[1].nType, 1);
    EXPECT_EQ(types()[1].dScale, 50.0);
}

TEST_F(PrintWizardTest, ARunWithoutOutputsStillRunsThePostProcessingCommand)
{
    // The command's %f becomes the document name without folder and extension, here House. FALSE
    // keeps the path out of the recent file list.
    m_doc->SetPathName("C:\\jobs\\House.kap", FALSE);
    const std::filesystem::path out = DrivePath("c/tools/args.txt");
    // The script writes each argument it receives on a line of its own, so the output shows how
    // the command line was split. The blank in its name makes the quotes in the setting necessary.
    WriteHostFile(DrivePath("c/tools/my tool.sh"), "#!/bin/sh\n" + KvShPrintsWholeTo("printf '%s\\n' \"$@\"", out));
    // Without the execute permission the script could not be started as a command.
    std::filesystem::permissions(DrivePath("c/tools/my tool.sh"), std::filesystem::perms::owner_all);
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                  "[PostProc]\r\nPrintWizardActive=1\r\nPrintWizardCmd=\"C:\\tools\\my tool.sh\" -x %f\r\n");
    CRPrintingTypeAr aRun, aRows;
    aRows.Add(row(1, false, false, 1, 9, 2, -1.0));
    aRows.Add(row(3, false, false, 1, 9, 2, -1.0));
    // The run copies only rows with an output, so it ends up empty, but it still has to reach the
    // post-processing command.
    aRun.vStartRun(aRows, 0);
    EXPECT_EQ(aRun.GetSize(), 0) << "rows without paper or PDF are not run";
    EXPECT_EQ(aRun.nCurrent, 0);
    // The command runs in its own process, so the test polls for its output file: at most 100
    // waits of 50 ms, about 5 seconds, and it stops as soon as the file exists.
    for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadHostFile(out), "-x\nHouse\n");
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(PrintWizardTest, ACommandThatDoesNotStartIsReportedWithItsCode)
{
    m_doc->SetPathName("C:\\jobs\\My House.kap", FALSE);
    // The answer is registered before the command is run, because the message box comes up inside
    // that call.
    CKvTestDriver::AnswerMessageBox("Error when trying to start", IDOK);
    vRunCommandLine("C:\\tools\\missing.exe %f");
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    // The document name holds a blank, so %f is put in quotes. The message shows the command after
    // this substitution, which the argument list in the test above cannot reveal.
    EXPECT_NE(std::string(CKvTestDriver::MessageBoxes()[0].strText).find("C:\\tools\\missing.exe \"My House\".\nError code: 3"),
              std::string::npos)
        << std::string(CKvTestDriver::MessageBoxes()[0].strText);
}

TEST_F(PrintWizardTest, AStepKeepsItsChoiceUnderItsPrefixUnlessTheRunPresetIt)
{
    vInstallPdfPrinter();
    // The keys are the step's prefix plus a suffix. PrintTrussPaper is left out on purpose of the
    // checks below: paper output is then on by default. The constructor reads these values, so the
    // file comes first.
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[Printer]\r\nPrintTrussPaperCopies=3\r\nPrintTrussPDF=1\r\n");
    CRPrintWizardStep step("PrintTruss");
    EXPECT_TRUE(step.bPdf);
    EXPECT_TRUE(step.bPaper);
    EXPECT_EQ(step.nCopies, 3);
    EXPECT_TRUE(step.bShowPdf);
    // This dialog only lends its window and controls to the steps; it is cancelled at the end.
    CRPrintWizardDlg dlg(&types());
    nRunDialog(dlg, [&](CKvDialogScript& s) {
        CWnd* pDlg = s.GetDialog();
        // For a child window the menu argument is the control's ID, so the script can address the
        // list as 4711.
        HWND hCombo = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 50, 100, pDlg->m_hWnd,
                                     (HMENU)4711, nullptr, nullptr);
        // The wizard's own boxes stand in for a step dialog's.
        step.vAttachPdfCheck(pDlg->GetDlgItem(2033));
        step.vAttachPaperCheck(pDlg->GetDlgItem(2017));
        step.vAttachCopiesCombo(CWnd::FromHandle(hCombo));
        step.vAttachShowPdfCheck(pDlg->GetDlgItem(3103));
        EXPECT_EQ(s.GetCheck(2033), BST_CHECKED);
        // The list holds 1 to 10 copies, so a count sits at the index one below it: 3 copies at
        // index 2, and index 4 selected further down is saved as 5.
        EXPECT_EQ(s.GetSelection(4711), 2);
        EXPECT_EQ(s.GetCount(4711), 10);
        EXPECT_TRUE(s.IsEnabled(4711));
        EXPECT_TRUE(s.IsEnabled(3103)) << "PDFCreator writes the file the program names";
        // BM_SETCHECK changes the box without sending a click notification, so the step has to be
        // told through vUpdateCopies.
        pDlg->GetDlgItem(2017)->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        step.vUpdateCopies();
        EXPECT_FALSE(s.IsEnabled(4711)) << "no paper, no copies";
        // The disabled list still counts when saving: the settings get 5 copies along with paper
        // switched off.
        s.Select(4711, 4);
        step.vSave();
        vSetWizardButtons(pDlg);
        EXPECT_EQ(s.GetText(1422), "S&kip >");
        EXPECT_EQ(s.GetText(IDOK), "&Print >");

        // This step shares the prefix with the first one, so a wrong write would land in the same
        // keys. vSetStep presets its values before the controls are attached.
        CRPrintWizardStep fixed("PrintTruss");
        fixed.vSetStep(true, true, 2, true, 8, 1);
        fixed.vAttachPdfCheck(pDlg->GetDlgItem(2033));
        fixed.vAttachShowPdfCheck(pDlg->GetDlgItem(3103));
        EXPECT_FALSE(s.IsEnabled(3103)) << "a preset step keeps its show-PDF choice";
        // Saving takes the unchecked box into the step's own member, while PrintTrussPDF=1 in the
        // settings must survive.
        pDlg->GetDlgItem(2033)->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        fixed.vSave();
        EXPECT_FALSE(fixed.bPdf);
        s.Cancel();
    });
    const std::string strIni = ReadHostFile(DrivePath("c/settings/KapViewer.ini"));
    EXPECT_NE(strIni.find("PrintTrussPaper=0"), std::string::npos);
    EXPECT_NE(strIni.find("PrintTrussPaperCopies=5"), std::string::npos);
    EXPECT_NE(strIni.find("PrintTrussPDF=1"), std::string::npos) << "the preset step wrote nothing";
}
