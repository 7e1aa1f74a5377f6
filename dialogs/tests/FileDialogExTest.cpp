// The favourite places of the file dialogs: written from the INI as the
// places bar's policy values under the program's own key, seen by the
// dialog only while it runs, and edited through "&Customize...".
#include "ControlTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "printing/PathHelpers.h"

#include <string>

namespace {

const char* kFileDialogScript = R"(
dialog 970 "" child
end
strings
  62654 "Directories"
  62657 "System"
  62658 "Project"
  62660 "Template"
  65412 "&Customize..."
end
)";

// A registry value of the private places bar key as text: "dword:<n>",
// "sz:<text>" or "none".
std::string PlaceValue(int i)
{
    HKEY hKey = nullptr;
    // A missing key gives "no key", which differs from "none" for a missing value, so a failed
    // comparison shows which of the two is absent.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, pszPlacesBarKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "no key";
    char szName[8];
    snprintf(szName, sizeof(szName), "Place%d", i);
    // Zeroed so that text stored without its closing zero still ends inside the buffer.
    BYTE data[512] = {};
    DWORD cb = sizeof(data), dwType = 0;
    std::string s = "none";
    if (RegQueryValueEx(hKey, szName, nullptr, &dwType, data, &cb) == ERROR_SUCCESS) {
        // A stored text must count its closing zero in its size: C:\a needs 5 bytes. Any other
        // size adds "<size>" to the result and makes the comparison fail.
        if (dwType == REG_DWORD)
            s = "dword:" + std::to_string(*reinterpret_cast<DWORD*>(data));
        else
            s = "sz:" + std::string(reinterpret_cast<char*>(data)) + (cb == strlen((char*)data) + 1 ? "" : "<size>");
    }
    RegCloseKey(hKey);
    return s;
}

class FileDialogExTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("filedialogex", kFileDialogScript);
        for (const char* psz : {"c/tpl", "c/job/Barn", "c/sys", "c/zol/job"})
            std::filesystem::create_directories(DrivePath(psz));
        // The source of C:\zol\job in the second case below, where the entry 2|5 leads to this
        // setting.
        WriteHostFile(DrivePath("c/settings/STELMARK.INI"), "[ENV]\r\nZOL3=C:\\zol\\job\r\n");
    }
    void TearDown() override
    {
        // The editor is static and outlives the dialog. The tests install lambdas that refer to
        // their own local variables, so it must be gone before the next test.
        CFileDialogEx::vSetPlacesEditor(nullptr);
        ControlScriptTest::TearDown();
    }
    // WriteAppIni gets this text in front of each test's own places section, so the program
    // folders are known in every case.
    static constexpr const char* kDirectories =
        "[Directories]\r\nTemplate=C:\\tpl\\\r\nProject=C:\\job\\\r\nSystem=C:\\sys\\\r\n";
};

TEST_F(FileDialogExTest, PlacesComeFromTheKindsSectionWithTheDefaultsForMissingKeys)
{
    struct Case
    {
        const char* pszName;
        int nKind;
        std::string strIni;
        const char* apszExpected[5];
    };
    // An entry is a type, a bar and a value: type 0 writes a number, type 1 a path, type 2 the
    // folder the program keeps under that number, so 2|2 gives C:\sys\. A missing key takes the
    // default, as does an unknown type such as 7|x. An entry with three parts, like 1|C:\a|more,
    // yields no value at all.
    const Case cases[] = {
        {"no keys, template dialog", 1, "",
         {"sz:C:\\tpl\\", "dword:6", "dword:8", "dword:5", "dword:18"}},
        {"empty, three parts, job folder", -1,
         "[PlacesOther]\r\nPlace1=1|C:\\a|more\r\nPlace2=\r\nPlace3=1|C:\\job\\Barn\r\nPlace4=2|5\r\n",
         {"sz:C:\\job\\", "none", "none", "sz:C:\\job\\Barn", "sz:C:\\zol\\job"}},
        {"unknown type keeps the old value", 2, "[PlacesSys]\r\nPlace0=7|x\r\nPlace1=2|2\r\n",
         {"sz:C:\\job\\", "sz:C:\\sys\\", "dword:8", "dword:5", "dword:18"}},
        {"resource folder without a project", 3, "[PlacesResource]\r\nPlace1=0|17\r\n",
         {"sz:", "dword:17", "dword:8", "dword:5", "dword:18"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteAppIni(std::string(kDirectories) + c.strIni);
        // The cases share one registry key. Place1 is 6 after the first case and must be absent
        // after the second, so writing also has to remove values left from before.
        CFileDialogEx dlg(c.nKind, TRUE);
        dlg.vWritePlacesBar();
        EXPECT_TRUE(dlg.m_bPlacesWritten);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(PlaceValue(i), c.apszExpected[i]) << "Place" << i;
    }
}

TEST_F(FileDialogExTest, TheResourceKindNamesTheActiveProjectsFolder)
{
    CKapDoc doc;
    // FALSE keeps the path out of the list of recent files.
    doc.SetPathName("C:\\job\\Barn\\Barn.kqp", FALSE);
    vSetForcedDoc(&doc);
    EXPECT_EQ(CFileDialogEx::strGetProgramFolder(3), CString("C:\\job\\Barn\\"));
    // The document is a local variable, so the global pointer to it is cleared before it goes out
    // of scope.
    vSetForcedDoc(nullptr);
}

TEST_F(FileDialogExTest, TheDialogShowsThePlacesAndCustomizeReopensItInTheSameFolder)
{
    WriteAppIni(std::string(kDirectories) + "[Places]\r\nPlace1=1|C:\\sys\r\nPlace2=\r\n");
    CString strPolicyOutside;
    // Takes the place of the real editor: it changes Place1 in the INI and reports OK. The new
    // place can only show up if the dialog reads the INI again before it reopens.
    CFileDialogEx::vSetPlacesEditor([&](int nKind, CWnd*) -> INT_PTR {
        EXPECT_EQ(nKind, 0);
        WriteAppIni(std::string(kDirectories) + "[Places]\r\nPlace1=1|C:\\zol\\job\r\n");
        return IDOK;
    });
    std::vector<CString> aFirst, aSecond;
    CString strReopenedIn;
    auto places = [](CKvDialogScript& s) {
        std::vector<CString> a;
        for (int i = 0; i < s.GetCount(1184); ++i)
            a.push_back(s.GetItemText(1184, i));
        return a;
    };
    // Two answers wait for the same dialog number, one for each opening. The first ends with the
    // click on Customize, the second sees the reopened dialog.
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        aFirst = places(s);
        ASSERT_TRUE(s.Exists(1874));
        EXPECT_EQ(s.GetText(1874), CString("&Customize..."));
        // Leaves the starting folder on purpose, so that the reopened dialog can be seen to keep
        // C:\sys rather than go back to where it began.
        s.Select(1184, 1);  // into C:\sys
        s.Click(1874);
    });
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        aSecond = places(s);
        strReopenedIn = s.GetText(1137);
        s.Cancel();
    });
    CFileDialogEx dlg(0, TRUE, "kqp", nullptr, OFN_HIDEREADONLY, "Projects (*.kqp)|*.kqp||");
    // A single DoModal covers both openings; the caller only learns of the Cancel in the second.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The shell's virtual places have no folder here and are left out.
    ASSERT_GE(aFirst.size(), 2u);
    EXPECT_EQ(aFirst[0], CString("C:\\job\\"));
    EXPECT_EQ(aFirst[1], CString("C:\\sys"));
    ASSERT_GE(aSecond.size(), 2u);
    EXPECT_EQ(aSecond[1], CString("C:\\zol\\job"));
    EXPECT_EQ(strReopenedIn, CString("C:\\sys"));
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);

    // The redirection ended with the dialog: the user's own policy key is
    // what the program sees now.
    HKEY hKey = nullptr;
    // Outside the dialog this name must lead to the real policy key, which doesn't exist here.
    // Were the redirection still on, the private key would be found instead.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER,
                           "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ComDlg32\\PlacesBar", 0, KEY_READ,
                           &hKey),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(FileDialogExTest, ACancelledPlacesEditorKeepsTheDialogOpen)
{
    WriteAppIni(kDirectories);
    int nEdits = 0;
    CFileDialogEx::vSetPlacesEditor([&](int, CWnd*) -> INT_PTR {
        ++nEdits;
        return IDCANCEL;
    });
    bool bOpen = false;
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        s.Click(1874);
        // Taken right after the click, when a dialog closing in order to reopen would already have
        // ended. The same handler then goes on to type a name and press OK.
        bOpen = !s.IsEnded();
        // SetUp creates the Barn folder but no such file. The name is accepted because the dialog
        // isn't given the flag that demands an existing file.
        s.SetText(1152, "C:\\job\\Barn\\Barn.kqp");
        s.Ok();
    });
    CFileDialogEx dlg(0, TRUE, "kqp", nullptr, OFN_HIDEREADONLY, "Projects (*.kqp)|*.kqp||");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bOpen);
    EXPECT_EQ(nEdits, 1);
    EXPECT_EQ(dlg.GetPathName(), CString("C:\\job\\Barn\\Barn.kqp"));
}

TEST(PathHelpersTest, PartsOfProgramPaths)
{
    struct Case
    {
        const char *pszPath, *pszDir, *pszTitle, *pszExt;
    };
    // The dot in the folder job.v2 must not be taken for an extension, only the last dot of
    // x.tar.gz counts, and the blank after it is trimmed. In C:file.kqz the directory is the bare
    // drive, to which no backslash is added.
    const Case cases[] = {
        {"C:\\job\\Barn\\Barn.kqp", "C:\\job\\Barn\\", "Barn", "kqp"},
        {"C:\\job.v2\\readme", "C:\\job.v2\\", "readme", ""},
        {"x.tar.gz ", "", "x.tar", "gz"},
        {"C:file.kqz", "C:", "file", "kqz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPath);
        CString strDir, strTitle, strExt;
        vSplitPath(c.pszPath, strDir, strTitle, strExt);
        EXPECT_EQ(strDir, CString(c.pszDir));
        EXPECT_EQ(strGetDirWithSlash(c.pszPath), CString(c.pszDir));
        EXPECT_EQ(strTitle, CString(c.pszTitle));
        EXPECT_EQ(strGetExtension(c.pszPath), CString(c.pszExt));
    }
    CStringArray ar;
    vSplitByString("", "|", ar);
    EXPECT_EQ(ar.GetSize(), 1);
    // Splitting adds to the array and doesn't clear it. The one piece from the first call stays at
    // index 0, then come 2, -1 and the empty piece after the last bar: 1 + 3 = 4.
    vSplitByString("2|-1|", "|", ar);
    ASSERT_EQ(ar.GetSize(), 4);
    EXPECT_EQ(ar[3], CString(""));
}

} // namespace
