// The places editor: stored places shown by type, each type's controls,
// OK writing "place%i" per type, Browse, Cancel; and the browse button.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/AfxColl.h"
#include "project/RBrowseBtn.h"
#include "project/RCustomizePlacesDlg.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/Profile.h"

namespace {

// Starts each test with one stored place of nearly every form, and reads back what the editor
// wrote.
class CustomizePlacesTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // A place is stored as its type, a bar and its value: type 0 is a Windows place, 1 a user
        // path and 2 a roof place. A lone * means standard and an empty value means none. The key
        // place3 is left out on purpose, to cover a place that was never stored.
        WriteHostFile(AppIni(), "[PlacesSys]\r\nplace0=*\r\nplace1=\r\nplace2=1|D:\\Jobs\r\nplace4=0|6\r\n"
                                "[Places]\r\nplace0=2|1\r\n");
    }
    static CString Stored(const char* pszKey, const char* pszSection = "PlacesSys")
    {
        // An empty value means "(none)" and a missing key means "(standard)", so the fallback has
        // to be a text that no place can hold.
        return strGetProfileString(pszSection, pszKey, "<absent>", CKapApp::strGetIniPath(TRUE));
    }
};

TEST_F(CustomizePlacesTest, StoredPlacesShowTheirTypeAndTheControlsOfIt)
{
    CKvTestDriver::AnswerDialog(969, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Customize places bar"));
        EXPECT_EQ(s.GetCount(1876), 5);
        // The controls of the five places are numbered in parallel runs: types from 1876, edits
        // from 1882, Browse buttons from 1894, lists from 1888 and labels from 1900. Place 2, for
        // example, has 1878, 1884, 1896, 1890 and 1902.
        struct Row
        {
            const char* pszName;
            int nType, nPlace, nEdit;
            const char* pszShown;
            bool bLabel, bList, bPath;
        };
        const Row rows[] = {
            {"value beginning with *", 1876, 1888, 1882, "(standard)", false, false, false},
            {"empty value", 1877, 1889, 1883, "(none)", false, false, false},
            {"user path", 1878, 1890, 1884, "User path", true, false, true},
            {"absent key", 1879, 1891, 1885, "(standard)", false, false, false},
            {"windows place", 1880, 1892, 1886, "Windows place", true, true, false},
        };
        for (int i = 0; i < 5; ++i) {
            const Row& r = rows[i];
            SCOPED_TRACE(r.pszName);
            EXPECT_EQ(s.GetItemText(r.nType, s.GetSelection(r.nType)), CString(r.pszShown));
            // The label shows with both a list and a path, the list only for a place picked by
            // name, and the edit and its Browse button only for a user path.
            EXPECT_EQ(s.IsVisible(1900 + i), r.bLabel);
            EXPECT_EQ(s.IsVisible(r.nPlace), r.bList);
            EXPECT_EQ(s.IsVisible(r.nEdit), r.bPath);
            EXPECT_EQ(s.IsVisible(1894 + i), r.bPath);
        }
        EXPECT_EQ(s.GetText(1884), CString("D:\\Jobs"));
        // Place 4 was stored as 0|6, and Windows place 6 shows as Favorites.
        EXPECT_EQ(s.GetItemText(1892, s.GetSelection(1892)), CString("Favorites"));
        // A new type preselects its first place.
        s.Select(1876, "Roof place");
        EXPECT_TRUE(s.IsVisible(1888));
        EXPECT_EQ(s.GetCount(1888), 4);
        EXPECT_EQ(s.GetItemText(1888, s.GetSelection(1888)), CString("Smart link"));
        // Changing the type refills the same list, so its count goes from 4 roof places to 7
        // Windows places and the selection moves to the first of the new ones.
        s.Select(1876, "Windows place");
        EXPECT_EQ(s.GetCount(1888), 7);
        EXPECT_EQ(s.GetItemText(1888, s.GetSelection(1888)), CString("My documents"));
        s.Cancel();
    });
    // Kind 2 keeps its places in the PlacesSys section.
    CRCustomizePlacesDlg dlg(2);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The type of place 0 was changed twice before Cancel, yet the stored * is untouched.
    EXPECT_EQ(Stored("place0"), CString("*"));
    EXPECT_EQ(Stored("place3"), CString("<absent>"));
}

TEST_F(CustomizePlacesTest, OkStoresEveryPlaceByItsType)
{
    CKvTestDriver::AnswerDialog(969, [](CKvDialogScript& s) {
        // Add a roof place, remove a user path, and swap places 2 and 5.
        s.Select(1876, "Roof place");
        // The type has to be chosen first, because choosing it fills the list that this selection
        // is made from.
        s.Select(1888, "Templates");
        s.Select(1877, "(standard)");
        s.Select(1878, "Windows place");
        s.Select(1890, "Favorites");
        s.Select(1880, "User path");
        s.SetText(1886, "D:\\Jobs");
        s.Select(1879, "(none)");
        s.Ok();
    });
    CRCustomizePlacesDlg dlg(2);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Stored("place0"), CString("2|1"));
    // Going from none to standard removes the key, where an empty value would still mean none.
    EXPECT_EQ(Stored("place1"), CString("<absent>"));
    EXPECT_EQ(Stored("place2"), CString("0|6"));
    // None is written as a key with an empty value, which turns a place that was absent into one
    // that is present.
    EXPECT_EQ(Stored("place3"), CString(""));
    EXPECT_EQ(Stored("place4"), CString("1|D:\\Jobs"));
    // Another kind's section is left alone.
    EXPECT_EQ(Stored("place0", "Places"), CString("2|1"));
}

TEST_F(CustomizePlacesTest, UntouchedStandardPlacesStayAbsent)
{
    CKvTestDriver::AnswerDialog(969, [](CKvDialogScript& s) { s.Ok(); });
    CRCustomizePlacesDlg dlg(2);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The stored * was shown as standard, and OK writes standard by removing the key. An OK
    // without changes therefore still turns * into an absent key, while the user path in place 2
    // is written back as it was.
    EXPECT_EQ(Stored("place0"), CString("<absent>"));
    EXPECT_EQ(Stored("place3"), CString("<absent>"));
    EXPECT_EQ(Stored("place2"), CString("1|D:\\Jobs"));
}

TEST_F(CustomizePlacesTest, BrowseStoresTheChosenFolderWithoutClosingBackslash)
{
    // Creates the folder on the test's D: drive, so that the drive exists when the picker starts
    // there.
    std::filesystem::create_directories(DrivePath("d/Jobs"));
    CKvTestDriver::AnswerDialog(969, [](CKvDialogScript& s) {
        s.SetText(1884, "D:\\");
        // The picker's answer is registered from inside the editor's script and before the click,
        // because the click opens the picker and returns only after it has closed.
        CKvTestDriver::AnswerDialog(32513, [](CKvDialogScript& picker) { picker.Ok(); });
        s.Click(1896);
        // The folder chosen is the root D:\, and it reaches the edit as D: without the backslash.
        // OK then stores exactly that text.
        EXPECT_EQ(s.GetText(1884), CString("D:"));
        s.Ok();
    });
    CRCustomizePlacesDlg dlg(2);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Stored("place2"), CString("1|D:"));
}

TEST_F(CustomizePlacesTest, TheFileDialogsCustomizeActionOpensTheEditor)
{
    // Connects the editor to the file dialog's customize action. Without this call the action
    // below would have no link to the editor that the script waits for.
    CRCustomizePlacesDlg::vInstallAsPlacesEditor();
    CKvTestDriver::AnswerDialog(969, [](CKvDialogScript& s) {
        s.Select(1879, "(none)");
        s.Ok();
    });
    CFileDialogEx dlg(2, TRUE);
    // Called directly, without showing the file dialog. The places kind 2 given to the file dialog
    // decides the section edited, as the new place3 in PlacesSys shows.
    dlg.OnCustomizePlaces();
    // After OK the file dialog is marked for a restart.
    EXPECT_TRUE(dlg.m_bRestart);
    EXPECT_EQ(Stored("place3"), CString(""));
}

TEST(BrowseBtnNames, QuotedPathsCountOnlyWhenTheyExistAndChosenPathsAreQuotedWhenSeveral)
{
    CString strFolder;
    CStringArray arNames;
    // No file is written in this test: a single path without quotes is split into folder and name
    // as it stands.
    CRBrowseBtn::vCollectInitialNames("C:\\sys\\a.dxf", strFolder, arNames);
    EXPECT_EQ(strFolder, CString("C:\\sys"));
    ASSERT_EQ(arNames.GetSize(), 1);
    EXPECT_EQ(arNames[0], CString("a.dxf"));

    CStringArray arOne;
    arOne.Add("C:\\sys\\a.dxf");
    // One path is returned bare; quotes and the comma appear only from the second path on.
    EXPECT_EQ(CRBrowseBtn::strJoinPaths(arOne), CString("C:\\sys\\a.dxf"));
    arOne.Add("C:\\sys\\b.dxf");
    EXPECT_EQ(CRBrowseBtn::strJoinPaths(arOne), CString("\"C:\\sys\\a.dxf\", \"C:\\sys\\b.dxf\""));
}

class BrowseBtnTest : public RuntimeDriverTest
{
};

// The first quoted path does not exist, so it is dropped and does not decide the folder. The
// folder comes from the files that do exist, and their names keep the order of the text.
TEST_F(BrowseBtnTest, QuotedExistingFilesGiveTheFolderAndNames)
{
    WriteHostFile(DrivePath("c/sys/b.dxf"), "0");
    WriteHostFile(DrivePath("c/sys/c.dxf"), "0");
    CString strFolder;
    CStringArray arNames;
    CRBrowseBtn::vCollectInitialNames("\"C:\\gone\\a.dxf\", \"C:\\sys\\b.dxf\", \"C:\\sys\\c.dxf\"", strFolder,
                                      arNames);
    EXPECT_EQ(strFolder, CString("C:\\sys"));
    ASSERT_EQ(arNames.GetSize(), 2);
    EXPECT_EQ(arNames[0], CString("b.dxf"));
    EXPECT_EQ(arNames[1], CString("c.dxf"));
}

} // namespace

namespace {

// Resources for the host dialog: an edit for the paths, the browse button beside it, and OK.
const char* kBrowseScript = R"(
dialog 970 "" child
end
dialog 9501 "Browse test"
  row
    edit 1000 chars 40
    button 1001 "&Browse..."
  end
  buttons
    button 1 "OK" default
  end
end
strings
  65412 "&Customize..."
end
)";

// A minimal owner for the browse button, which works on an edit attached to it rather than on one
// it finds itself.
class BrowseHostDlg : public CDialog
{
public:
    explicit BrowseHostDlg(bool bMultiple) : CDialog(9501) { m_button.m_bMultipleSelection = bMultiple; }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The base call comes first, then the C++ objects are tied to the windows made from the
        // template. Only after that does a click on 1001 reach CRBrowseBtn and do m_edit calls act
        // on the real edit.
        m_edit.SubclassDlgItem(1000, this);
        m_button.SubclassDlgItem(1001, this);
        m_button.vAttachEdit(&m_edit);
        m_button.m_strTitle = "Pick design files";
        return TRUE;
    }
    CEdit m_edit;
    CRBrowseBtn m_button;
};

class BrowseBtnDialogTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        char szError[256] = {};
        // Static, so the script is loaded once and its handle serves every later test of this
        // fixture.
        static HMODULE s_hScript = KvLoadResourceScript("browsebtn", kBrowseScript, szError, sizeof(szError));
        ASSERT_NE(s_hScript, nullptr) << szError;
        // The previous handle is kept for TearDown, since the resource handle is shared state that
        // would otherwise carry over into later tests.
        m_hOld = AfxGetResourceHandle();
        AfxSetResourceHandle(s_hScript);
        for (const char* psz : {"c/sys/a.dxf", "c/sys/b.dxf", "c/sys/c.dxf"})
            WriteHostFile(DrivePath(psz), "0");
    }
    void TearDown() override
    {
        AfxSetResourceHandle(m_hOld);
        RuntimeDriverTest::TearDown();
    }
    // Runs the host dialog: the edit starts with the text, Browse picks the
    // named files of the list, and the edit's final text is returned.
    CString Browse(bool bMultiple, const char* pszStart, std::vector<CString> aPick)
    {
        CString strResult;
        CKvTestDriver::AnswerDialog(9501, [&](CKvDialogScript& s) {
            s.SetText(1000, pszStart);
            // Registered before the click on 1001, which runs the picker to its end before it
            // returns.
            CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& picker) {
                EXPECT_EQ(picker.GetCaption(), CString("Pick design files"));
                auto* pList = static_cast<CListCtrl*>(picker.GetDialog()->GetDlgItem(1121));
                // Selects each row whose first column equals one of the names. LVIS_SELECTED is
                // passed as both state and mask, so other state bits of the row stay as they are.
                for (int i = 0; i < pList->GetItemCount(); ++i)
                    for (const CString& str : aPick)
                        if (pList->GetItemText(i, 0) == str)
                            pList->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
                picker.Ok();
            });
            s.Click(1001);
            // Read while the host dialog is still open, because its edit is gone once OK has
            // closed it.
            strResult = s.GetText(1000);
            s.Ok();
        });
        BrowseHostDlg dlg(bMultiple);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        return strResult;
    }
    HINSTANCE m_hOld = nullptr;
};

// Covers single selection, several files, and several allowed with one chosen. In the last case
// the old quoted list is replaced as a whole, and the single path comes back without quotes.
TEST_F(BrowseBtnDialogTest, ChosenFilesReachTheEdit)
{
    EXPECT_EQ(Browse(false, "C:\\sys\\a.dxf", {"b.dxf"}), CString("C:\\sys\\b.dxf"));
    EXPECT_EQ(Browse(true, "C:\\sys\\a.dxf", {"b.dxf", "c.dxf"}), CString("\"C:\\sys\\b.dxf\", \"C:\\sys\\c.dxf\""));
    EXPECT_EQ(Browse(true, "\"C:\\sys\\a.dxf\", \"C:\\sys\\c.dxf\"", {"b.dxf"}), CString("C:\\sys\\b.dxf"));
}

} // namespace
