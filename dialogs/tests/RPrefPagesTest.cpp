// The PDF, viewer and post-processing pages of the preference sheet: their
// INI keys with the defaults of a fresh INI, OK writing exactly what the
// pages own, Cancel writing nothing, the PDF names per output type and the
// browse buttons that keep only the chosen program.
#include "DialogsTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "dialogs/RPrefPDF.h"
#include "dialogs/RPrefPrnPostProc.h"
#include "dialogs/RPrefPrnWizMisc.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the pages a document to work on. SetUp registers m_doc as the forced document and TearDown
// clears it again before the base class cleans up, so the pointer is gone before the member is
// destroyed.
class PrefPagesTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        DialogsTest::TearDown();
    }
    // Shows one page alone on a sheet and returns the sheet's result, IDOK or IDCANCEL. The answer
    // is registered under the page's template number before DoModal, because DoModal does not
    // return until the sheet is closed; fn therefore has to end with Ok or Cancel. The sheet
    // refers to the caller's page, which must outlive the call.
    int Run(CPropertyPage& page, UINT nTemplate, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("Preferences");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(nTemplate, fn);
        return (int)sheet.DoModal();
    }
    CKapDoc m_doc;
};

// Ties an edit control to the INI section and key it is stored under, and to the text it shows
// when that key is absent.
struct SEditCase
{
    int nID;
    const char* pszSection;
    const char* pszKey;
    const char* pszDefault;
};

// PrefixCfg2 is the entry with a fixed, non-empty default, "-2". The edit test clears it instead
// of typing into it, since only a non-empty default can show whether an emptied value survives.
const SEditCase g_aPdfEdits[] = {
    {1238, "PDF", "OutputPath", "%p"},
    {2111, "PDF", "ViewerOutputPath", "%p\\Viewer"},
    {2011, "PDF", "Prefix", ""},
    {2012, "PDF", "PrefixCfg1", ""},
    {2013, "PDF", "PrefixCfg2", "-2"},
};
// Control id 1238 and key OutputPath also occur in the PDF table. The section is what keeps the
// two entries apart, so it belongs in each row.
const SEditCase g_aViewerEdits[] = {
    {1238, "Viewer", "OutputPath", "%p"},
    {2102, "Viewer", "OutputFile", "%f"},
};
const SEditCase g_aPostProcEdits[] = {
    {2190, "PostProc", "PrintWizardCmd", ""},
    {2191, "PostProc", "PrintProdCmd", ""},
};

} // namespace

// Each page goes through two rounds. The first starts from an empty INI, checks the defaults,
// types new values and accepts them; the second builds a new page object, so what it shows has to
// come from the INI and not from the first page's members.
TEST_F(PrefPagesTest, EditsShowTheirDefaultsAndOkWritesEachAsTyped)
{
    struct SPageCase
    {
        const char* pszName;
        UINT nTemplate;
        std::function<CPropertyPage*()> fnMake;
        std::vector<SEditCase> aEdits;
    };
    const SPageCase pages[] = {
        {"PDF", 525, [] { return new CRPrefPDF; }, {std::begin(g_aPdfEdits), std::end(g_aPdfEdits)}},
        {"Viewer", 3104, [] { return new CRPrefPrnWizMisc; }, {std::begin(g_aViewerEdits), std::end(g_aViewerEdits)}},
        {"PostProc", 3122, [] { return new CRPrefPrnPostProc; },
         {std::begin(g_aPostProcEdits), std::end(g_aPostProcEdits)}},
    };
    for (const SPageCase& p : pages)
    {
        SCOPED_TRACE(p.pszName);
        // Emptied for each page, so that no key is left from the page before and the defaults
        // really are what is shown.
        WriteAppIni("");
        std::unique_ptr<CPropertyPage> pPage(p.fnMake());
        EXPECT_EQ(Run(*pPage, p.nTemplate,
                      [&](CKvDialogScript& s) {
                          for (const SEditCase& e : p.aEdits)
                          {
                              EXPECT_EQ(s.GetText(e.nID), CString(e.pszDefault)) << e.pszKey;
                              // The key's own name serves as the typed text. Every field thus gets
                              // a different value, and two swapped controls are noticed: 2012 must
                              // end up as PrefixCfg1=PrefixCfg1, not as PrefixCfg1=Prefix.
                              s.SetText(e.nID, CString(e.pszKey) == "PrefixCfg2" ? "" : e.pszKey);
                          }
                          s.Ok();
                      }),
                  IDOK);
        for (const SEditCase& e : p.aEdits)
            EXPECT_EQ(AppIniValue(e.pszSection, e.pszKey), CString(CString(e.pszKey) == "PrefixCfg2" ? "" : e.pszKey));

        // A value cleared on purpose stays empty, it does not fall back to
        // its default.
        pPage.reset(p.fnMake());
        // PrefixCfg2 must now read as an empty text. Showing "-2" again would mean that a present
        // but empty key is treated like an absent one.
        Run(*pPage, p.nTemplate, [&](CKvDialogScript& s) {
            for (const SEditCase& e : p.aEdits)
                EXPECT_EQ(s.GetText(e.nID), CString(CString(e.pszKey) == "PrefixCfg2" ? "" : e.pszKey));
            s.Cancel();
        });
    }
}

// Puts all three pages on one sheet, because Cancel has to discard the changes of every page and
// not just those of the active one. Each section starts with one known key.
TEST_F(PrefPagesTest, CancelWritesNoKey)
{
    const std::string strIni = "[PDF]\r\nPrefix=P\r\n[Viewer]\r\nOutputFile=x\r\n[PostProc]\r\nPrintProdCmd=run\r\n";
    CRPrefPDF pdf;
    CRPrefPrnWizMisc viewer;
    CRPrefPrnPostProc postProc;
    CPropertySheet sheet("Preferences");
    sheet.AddPage(&pdf);
    sheet.AddPage(&viewer);
    sheet.AddPage(&postProc);
    WriteAppIni(strIni);
    // The answer is registered for 525, the template of the first page. The other two pages are
    // activated before their controls are used, as a property page normally gets its window only
    // when it is first shown.
    CKvTestDriver::AnswerDialog(525, [&](CKvDialogScript& s) {
        sheet.SetActivePage(1);
        sheet.SetActivePage(2);
        s.SetText(2191, "other");
        s.SetText(2102, "y");
        s.Click(1540);
        s.Cancel();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The whole text is compared, not single keys, so an added default, a changed line or a
    // different order would fail as well.
    EXPECT_EQ(AppIniText(), strIni);
}

// The language "eng" selects both sources of the names: section PDF_eng in the INI and the file
// lang_eng.int in the system folder. Layout has an INI entry and shows "Plan-%f"; 3D has none and
// shows "Model" from the language file.
TEST_F(PrefPagesTest, PdfBoxesAndNamesPerOutputType)
{
    m_doc.pGetProjectData()->m_print.strLanguage = "eng";
    WriteHostFile(DrivePath("c/kap/sys/lang_eng.int"), "[PDF]\r\n3D=Model\r\n");
    // System=C:\kap\sys must name the same folder as the host path c/kap/sys above, or the
    // language file would not be found. 3DToPDF is left out on purpose: its box shows unchecked
    // and OK writes it as 0.
    WriteAppIni("[Directories]\r\nSystem=C:\\kap\\sys\r\n[PDF]\r\nPRNToPDF=1\r\n[PDF_eng]\r\nLayout=Plan-%f\r\n");
    CRPrefPDF page;
    EXPECT_EQ(Run(page, 525,
                  [&](CKvDialogScript& s) {
                      // The PDFCreator driver is the PDF printer: the stored
                      // states show and can be changed.
                      EXPECT_EQ(page.IsDlgButtonChecked(1540), (UINT)BST_CHECKED);
                      EXPECT_EQ(page.IsDlgButtonChecked(2015), (UINT)BST_UNCHECKED);
                      EXPECT_TRUE(s.IsEnabled(1540));
                      EXPECT_TRUE(s.IsEnabled(2015));
                      EXPECT_EQ(SpreadGetMaxRows(page.m_grid.m_hWnd), 2);
                      // Cells are addressed column first, then row: (1, 2) is the name in the
                      // second row, (2, 2) its value. Column 1 is locked and column 2 can be
                      // edited.
                      EXPECT_EQ(page.m_grid.strGetCellText(1, 1), CString("Layout"));
                      EXPECT_EQ(page.m_grid.strGetCellText(1, 2), CString("3D"));
                      EXPECT_EQ(page.m_grid.strGetCellText(2, 1), CString("Plan-%f"));
                      EXPECT_EQ(page.m_grid.strGetCellText(2, 2), CString("Model"));
                      EXPECT_TRUE(SpreadGetLock(page.m_grid.m_hWnd, 1, 1));
                      EXPECT_FALSE(SpreadGetLock(page.m_grid.m_hWnd, 2, 1));
                      SpreadUserEnterText(page.m_grid.m_hWnd, 2, 2, "Roof3D");
                      s.Ok();
                  }),
              IDOK);
    EXPECT_EQ(AppIniValue("PDF", "PRNToPDF"), CString("1"));
    EXPECT_EQ(AppIniValue("PDF", "3DToPDF"), CString("0"));
    EXPECT_EQ(AppIniValue("PDF_eng", "Layout"), CString("Plan-%f"));
    // The edited name goes to the INI section of the language, so the next lookup finds "Roof3D"
    // there ahead of the "Model" in the language file.
    EXPECT_EQ(AppIniValue("PDF_eng", "3D"), CString("Roof3D"));
    // Both spellings address one entry.
    std::string strText = AppIniText();
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    for (char& ch : strText)
        ch = char(std::tolower((unsigned char)ch));
    // First and last match at the same position means that the key occurs once. It is known to be
    // there at all, since its value was read above; otherwise two npos results would also be
    // equal.
    EXPECT_EQ(strText.find("prntopdf"), strText.rfind("prntopdf"));
}

// Covers both browse buttons: 1249 fills edit 2190 from an accepted file dialog, 1705 leaves edit
// 2191 empty after a cancelled one.
TEST_F(PrefPagesTest, BrowseStartsAtTheQuotedProgramAndKeepsOnlyTheChosenOne)
{
    // An accepted file dialog moves the working folder into the temporary
    // drive, which goes away with the test.
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The space in the name matters: the chosen path has to come back in quotes to remain one
    // program in a command line.
    WriteHostFile(DrivePath("c/Tools/new tool.exe"), "MZ");
    WriteAppIni("[PostProc]\r\nPrintWizardCmd=\"C:\\Tools\\run.exe\" -x\r\n");
    CRPrefPrnPostProc page;
    CString strStart;
    EXPECT_EQ(Run(page, 3122,
                  [&](CKvDialogScript& s) {
                      // The file dialog opens inside the click, while the page's own handler is
                      // still running. Its answer therefore has to be registered before the click,
                      // and a second one follows for the other button.
                      CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& f) {
                          strStart = f.GetText(1152);
                          f.SetText(1152, "C:\\Tools\\new tool.exe");
                          f.Ok();
                      });
                      s.Click(1249);
                      EXPECT_EQ(s.GetText(2190), CString("\"C:\\Tools\\new tool.exe\""));
                      CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& f) { f.Cancel(); });
                      s.Click(1705);
                      EXPECT_EQ(s.GetText(2191), CString(""));
                      s.Ok();
                  }),
              IDOK);
    // Has to happen before TearDown removes the temporary drive, or the process would be left in a
    // folder that is about to be deleted.
    std::filesystem::current_path(cwd);
    // The stored command was "C:\Tools\run.exe" -x with quotes. The file dialog must start with
    // the program but without the quotes.
    EXPECT_NE(strStart.Find("run.exe"), -1);
    EXPECT_EQ(strStart.Find('"'), -1);
    // The line break right after the closing quote is part of the search text. It proves that the
    // old argument -x was not carried over.
    EXPECT_NE(AppIniText().find("PrintWizardCmd=\"C:\\Tools\\new tool.exe\"\r\n"), std::string::npos);
}

namespace {

// Appends the window texts of all descendants, depth first, so labels inside nested windows are
// found too. The parent's own text is not added, and a window without children ends the recursion.
// GetWindowText returns an ampersand as it stands, which is how an access key would show up in the
// comparison.
void vCollectTexts(CWnd* pParent, std::vector<CString>& aTexts)
{
    for (CWnd* pChild = pParent->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow())
    {
        CString strText;
        pChild->GetWindowText(strText);
        aTexts.push_back(strText);
        vCollectTexts(pChild, aTexts);
    }
}

} // namespace

// The labels read exactly as their pages name them, without access keys.
TEST_F(PrefPagesTest, LabelsReadAsTheProgramNamesThem)
{
    struct STextCase
    {
        UINT nTemplate;
        std::function<CPropertyPage*()> fnMake;
        std::vector<const char*> aTexts;
    };
    const STextCase pages[] = {
        {525, [] { return new CRPrefPDF; },
         {"Path:", "Path Viewer files:", "General prefix:", "Suffix configuration 1:", "Suffix configuration 2:",
          "Write PDF on layout output", "Write PDF on 3D output"}},
        {3104, [] { return new CRPrefPrnWizMisc; }, {"Path:", "File:"}},
        {3122, [] { return new CRPrefPrnPostProc; }, {"Print wizard:", "Batched production drawing:"}},
    };
    for (const STextCase& p : pages)
    {
        SCOPED_TRACE(p.nTemplate);
        WriteAppIni("");
        std::unique_ptr<CPropertyPage> pPage(p.fnMake());
        std::vector<CString> aTexts;
        Run(*pPage, p.nTemplate, [&](CKvDialogScript& s) {
            // Has to run inside the handler, since the child windows exist only while the sheet is
            // open. It starts at the page and not at the sheet, so the sheet's own buttons are not
            // collected.
            vCollectTexts(pPage.get(), aTexts);
            s.Cancel();
        });
        // Only the presence of each label is checked; order and further texts on the page do not
        // matter.
        for (const char* pszText : p.aTexts)
            EXPECT_NE(std::find(aTexts.begin(), aTexts.end(), CString(pszText)), aTexts.end()) << pszText;
    }
    // Both programs of the post-processing page are browsed for alike.
    CRPrefPrnPostProc page;
    Run(page, 3122, [&](CKvDialogScript& s) {
        // A missing button yields an empty text and so a failed comparison, without asking the
        // script for a control that is not there. Unlike the labels, the buttons do carry an
        // access key.
        EXPECT_EQ(page.GetDlgItem(1249) ? s.GetText(1249) : CString(), CString("&Browse..."));
        EXPECT_EQ(page.GetDlgItem(1705) ? s.GetText(1705) : CString(), CString("&Browse..."));
        s.Cancel();
    });
}
