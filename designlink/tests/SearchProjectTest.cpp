// Finding projects by their job texts: the folder tree is walked by a worker
// while the dialog lists what it finds, and the chosen project is opened.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "designlink/RSearchProjectDlg.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct Row
{
    std::string strName, strFolder, strText1, strText2;
    bool operator==(const Row& o) const
    {
        return strName == o.strName && strFolder == o.strFolder && strText1 == o.strText1 && strText2 == o.strText2;
    }
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.strName << "|" << r.strFolder << "|" << r.strText1 << "|" << r.strText2; }

class SearchProjectTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // The search reads projects through a document of the program's
        // first template, as the running program has it.
        CWinApp* pApp = AfxGetApp();
        ASSERT_NE(pApp, nullptr);
        if (pApp->GetFirstDocTemplatePosition() == nullptr)
            pApp->AddDocTemplate(new CMultiDocTemplate(3071, RUNTIME_CLASS(CKapDoc), nullptr, nullptr));
        vProject("c/search/Job1/Job1.kqp", {"Smith", "Barnhouse", "Main road 1", ""});
        vProject("c/search/Job1/Job1.bak", {"Smith", "Old barn", "", ""});
        vProject("c/search/Other/Garage.kqp", {"Jones", "Garage", "", "ROOF over shed"});
        vProject("c/search/Other/Deep/House.kqp", {"Brown", "House", "", ""});
        WriteHostFile(DrivePath("c/search/Other/Notes.txt"), "Barn");
        // A project cut short in the middle of its head.
        vProject("c/search/Broken.kqp", {"Cut", "short", "", ""});
        const std::string strWhole = ReadHostFile(DrivePath("c/search/Broken.kqp"));
        WriteHostFile(DrivePath("c/search/Broken.kqp"), strWhole.substr(0, 60));
        WriteHostFile(DrivePath("c/search/Empty.kqp"), "");
    }
    void TearDown() override
    {
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        RuntimeDrivesTest::TearDown();
    }
    void vProject(const std::string& strRel, std::vector<const char*> aTexts)
    {
        std::filesystem::create_directories(DrivePath(strRel).parent_path());
        CKapDoc doc;
        for (size_t i = 0; i < aTexts.size(); ++i)
            doc.m_asString[int(i)] = aTexts[i];
        CString strPath = "C:\\" + CString(strRel.substr(2).c_str());
        strPath.Replace('/', '\\');
        CFile file;
        ASSERT_TRUE(file.Open(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) << strRel;
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
        file.Close();
    }
    static CListCtrl* pList(CKvDialogScript& s) { return static_cast<CListCtrl*>(s.GetDialog()->GetDlgItem(2070)); }
    static void WaitForEnd(CKvDialogScript& s)
    {
        for (int i = 0; i < 500 && s.GetText(3080) != "&Search"; ++i)
        {
            s.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        s.Pump();
    }
    // The folder, pattern, file type and keywords given, then Search.
    static void vRunSearch(CKvDialogScript& s, const char* pszFile, int nFileType, const char* pszKeywords)
    {
        s.SetText(3081, "C:\\search");
        s.SetText(3079, pszFile);
        s.Select(1111, nFileType);
        s.SetText(2072, pszKeywords);
        s.Click(3080);
    }
    static std::vector<Row> Rows(CKvDialogScript& s)
    {
        std::vector<Row> aRows;
        CListCtrl* pItems = pList(s);
        for (int i = 0; i < pItems->GetItemCount(); ++i)
            aRows.push_back({std::string(pItems->GetItemText(i, 0)), std::string(pItems->GetItemText(i, 1)),
                             std::string(pItems->GetItemText(i, 2)), std::string(pItems->GetItemText(i, 3))});
        return aRows;
    }
    static std::vector<Row> Sorted(std::vector<Row> a)
    {
        std::sort(a.begin(), a.end(), [](const Row& x, const Row& y) { return x.strName < y.strName; });
        return a;
    }
    // One search as a user runs it; the rows found, in the list's order.
    std::vector<Row> Search(const char* pszKeywords, int nFileType, CString* pstrStatus = nullptr)
    {
        std::vector<Row> aRows;
        CKvTestDriver::AnswerDialog(3078, [&](CKvDialogScript& s) {
            vRunSearch(s, "", nFileType, pszKeywords);
            WaitForEnd(s);
            aRows = Rows(s);
            if (pstrStatus)
                *pstrStatus = s.GetText(1210);
            s.Cancel();
        });
        CRSearchProjectDlg dlg;
        dlg.DoModal();
        return aRows;
    }
};
} // namespace

TEST_F(SearchProjectTest, KeywordsFindProjectsWhoseTextsHoldAnyOfThemAndListTheirFolders)
{
    struct Case
    {
        const char* pszKeywords;
        int nFileType;
        std::vector<Row> aExpected;
    } cases[] = {
        // Any keyword in any text, case ignored; a project in a folder of its
        // own name lists that folder's parent.
        {"roof  barn", 0,
         {{"Garage", "C:\\search\\Other", "Jones", "Garage"}, {"Job1", "C:\\search", "Smith", "Barnhouse"}}},
        {"BROWN", 0, {{"House", "C:\\search\\Other\\Deep", "Brown", "House"}}},
        // Backups only, and both kinds: a backup keeps its extension then.
        {"barn", 1, {{"Job1", "C:\\search", "Smith", "Old barn"}}},
        {"barn", 2, {{"Job1", "C:\\search", "Smith", "Barnhouse"}, {"Job1.bak", "C:\\search", "Smith", "Old barn"}}},
        // Without keywords every project lists: one that cannot be read with
        // question marks, an empty one with no texts.
        {"", 0,
         {{"Broken", "C:\\search", "?", "?"},
          {"Empty", "C:\\search", "", ""},
          {"Garage", "C:\\search\\Other", "Jones", "Garage"},
          {"House", "C:\\search\\Other\\Deep", "Brown", "House"},
          {"Job1", "C:\\search", "Smith", "Barnhouse"}}},
        {"nothing", 0, {}},
    };
    for (const Case& c : cases)
    {
        CString strStatus;
        const std::vector<Row> aRows = Search(c.pszKeywords, c.nFileType, &strStatus);
        EXPECT_EQ(Sorted(aRows), Sorted(c.aExpected)) << c.pszKeywords << " / " << c.nFileType;
        EXPECT_EQ(strStatus.Left(strStatus.Find('(')),
                  CString(std::to_string(c.aExpected.size()).c_str()) + " projects were found ")
            << c.pszKeywords;
    }
}

TEST_F(SearchProjectTest, AColumnHeaderSortsTheListAndASecondClickTurnsItRound)
{
    std::vector<std::string> aByText1, aByText1Down, aByFolder;
    CKvTestDriver::AnswerDialog(3078, [&](CKvDialogScript& s) {
        vRunSearch(s, "", 0, "");
        WaitForEnd(s);
        auto column = [&](int nColumn) {
            NMLISTVIEW nm {};
            nm.hdr.hwndFrom = pList(s)->GetSafeHwnd();
            nm.hdr.idFrom = 2070;
            nm.hdr.code = LVN_COLUMNCLICK;
            nm.iItem = -1;
            nm.iSubItem = nColumn;
            ::SendMessage(s.m_hDlg, WM_NOTIFY, 2070, LPARAM(&nm));
            std::vector<std::string> a;
            for (const Row& r : Rows(s))
                a.push_back(r.strName);
            return a;
        };
        aByText1 = column(2);
        aByText1Down = column(2);
        aByFolder = column(1);
        s.Cancel();
    });
    CRSearchProjectDlg dlg;
    dlg.DoModal();
    // Text 1: "?" (Broken), "" (Empty), Brown, Jones, Smith.
    EXPECT_EQ(aByText1, (std::vector<std::string> {"Empty", "Broken", "House", "Garage", "Job1"}));
    EXPECT_EQ(aByText1Down, (std::vector<std::string> {"Job1", "Garage", "House", "Broken", "Empty"}));
    // Another column keeps the direction.
    ASSERT_EQ(aByFolder.size(), 5u);
    EXPECT_EQ(aByFolder[0], "House");
    EXPECT_EQ(aByFolder[1], "Garage");
}

TEST_F(SearchProjectTest, OpenTakesTheChosenProjectAndKeepsTheSearchSettings)
{
    bool bOpenWithoutRow = true;
    CKvTestDriver::AnswerDialog(3078, [&](CKvDialogScript& s) {
        vRunSearch(s, "Gar*", 0, "");
        WaitForEnd(s);
        bOpenWithoutRow = s.IsEnabled(IDOK);
        // Nothing chosen: Open does nothing and the dialog stays.
        s.Ok();
        ASSERT_FALSE(s.IsEnded());
        ASSERT_EQ(pList(s)->GetItemCount(), 1);
        pList(s)->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        s.Pump();
        s.Ok();
    });
    CRSearchProjectDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(bOpenWithoutRow);
    EXPECT_EQ(dlg.m_strOpenedPath, CString("C:\\search\\Other\\Garage.kqp"));
    EXPECT_EQ(AppIniValue("SearchProject", "Folder"), CString("C:\\search"));
    EXPECT_EQ(AppIniValue("SearchProject", "Filename"), CString("Gar*"));
    EXPECT_EQ(AppIniValue("SearchProject", "FileType"), CString("0"));

    // The next run starts where this one ended.
    CString strFolder, strFile;
    CKvTestDriver::AnswerDialog(3078, [&](CKvDialogScript& s) {
        strFolder = s.GetText(3081);
        strFile = s.GetText(3079);
        s.Cancel();
    });
    CRSearchProjectDlg again;
    again.DoModal();
    EXPECT_EQ(strFolder, CString("C:\\search"));
    EXPECT_EQ(strFile, CString("Gar*"));
}

TEST_F(SearchProjectTest, SearchWhileSearchingStopsAndClosingEndsTheWorker)
{
    // Enough projects that the walk is still running when the button is
    // read right after the first press, however quick the machine.
    for (int i = 0; i < 600; ++i)
        vProject("c/search/Many/P" + std::to_string(i) + ".kqp", {"Many", "", "", ""});
    CString strStopped, strButton;
    CKvTestDriver::AnswerDialog(3078, [&](CKvDialogScript& s) {
        vRunSearch(s, "", 0, "");
        strButton = s.GetText(3080);
        // The second press stops the walk; the status line then tells
        // what was found so far.
        s.Click(3080);
        WaitForEnd(s);
        strStopped = s.GetText(1210);
        // A new search, closed while it runs.
        s.Click(3080);
        s.Cancel();
    });
    CRSearchProjectDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(strButton, CString("&Cancel"));
    EXPECT_NE(strStopped.Find("projects were found"), -1) << strStopped;
}

TEST(SearchProjectParts, KeywordsAreSplitAtBlanksAndFoldersDropTheProjectsOwnFolder)
{
    CStringArray aKeywords;
    CRSearchProjectDlg::vSplitKeywords(" Roof  BARN ", aKeywords);
    ASSERT_EQ(aKeywords.GetSize(), 2);
    EXPECT_EQ(aKeywords[0], CString("roof"));
    EXPECT_EQ(aKeywords[1], CString("barn"));

    struct Case
    {
        const char* pszPath;
        const char* pszFolder;
    } cases[] = {
        {"C:\\jobs\\Job1\\Job1.kqp", "C:\\jobs"},
        {"C:\\jobs\\JOB1\\job1.bak", "C:\\jobs"},
        {"C:\\jobs\\Job1\\Job2.kqp", "C:\\jobs\\Job1"},
        {"C:\\Job1.kqp", "C:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRSearchProjectDlg::strShownFolder(c.pszPath), CString(c.pszFolder)) << c.pszPath;
}
