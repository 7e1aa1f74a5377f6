// The archive dialogs driven like a user: the open-archive dialog with its
// settings and its search while typing, and packing and unpacking many
// projects with the conflict question and the progress window.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/AppFlags.h"
#include "project/ProjectArchive.h"
#include "project/RArchiveProjectsDlg.h"
#include "project/ROpenArchiveDlg.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "runtime/StopWatch.h"
#include "runtime/ZipFile.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Answers are queued before the call that opens a dialog, because DoModal and vRun return only
// once the scripts have ended what they opened. Scripts for the same dialog are used up in the
// order they were queued.
class ArchiveDialogsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        // The project folder has a final backslash and the archive folder has none; the tests
        // below check how each dialog shows these two forms.
        RuntimeDriverTest::SetUp();
        Setting("Directories", "Project", "C:\\jobs\\");
        Setting("Directories", "Archive", "C:\\archive");
    }
    static void Setting(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        bWriteProfileString(pszSection, pszKey, pszValue, CKapApp::strGetIniPath(TRUE));
    }
    static CString Ini(const char* pszKey)
    {
        // The marker tells a key that was never stored from one stored empty, which the cancel
        // test depends on.
        return strGetProfileString("OpenArchive", pszKey, "<absent>", CKapApp::strGetIniPath(TRUE));
    }
    static std::vector<CString> Items(CKvDialogScript& s, int nId)
    {
        std::vector<CString> items;
        for (int i = 0; i < s.GetCount(nId); ++i)
            items.push_back(s.GetItemText(nId, i));
        return items;
    }
    // The first column of a list control, top to bottom.
    static std::vector<CString> Rows(CKvDialogScript& s, int nId)
    {
        // A missing control gives an empty list, so the comparison fails with a readable message
        // instead of a crash.
        const auto* pList = static_cast<CListCtrl*>(s.GetDialog()->GetDlgItem(nId));
        std::vector<CString> rows;
        for (int i = 0; pList && i < pList->GetItemCount(); ++i)
            rows.push_back(pList->GetItemText(i, 0));
        return rows;
    }
    // Makes the smallest project the tests need: the project file named after its folder, one
    // truss, and one design result in the tmp subfolder. The last path component serves as the
    // name.
    void MakeProject(const std::string& strRel)
    {
        const std::string strName = fs::path(strRel).filename().string();
        WriteHostFile(DrivePath(strRel + "/" + strName + ".kqp"), "project");
        WriteHostFile(DrivePath(strRel + "/T1.zqp"), "truss");
        WriteHostFile(DrivePath(strRel + "/tmp/T1.zqi"), "result");
    }
    // Returns the paths below the folder with forward slashes. A missing folder and one without
    // files both give an empty set, so tests that care about the difference ask fs::exists.
    std::set<std::string> Files(const std::string& strRel) const
    {
        std::set<std::string> names;
        if (fs::exists(DrivePath(strRel)))
            for (const auto& e : fs::recursive_directory_iterator(DrivePath(strRel)))
                if (e.is_regular_file())
                    names.insert(fs::relative(e.path(), DrivePath(strRel)).generic_string());
        return names;
    }
};

// ---- Open-archive dialog ------------------------------------------------------

TEST_F(ArchiveDialogsTest, SettingsShowTheirDefaultsAndCancelStoresNothing)
{
    // Nothing is stored under OpenArchive yet. The unpack and archive folders therefore come from
    // the Directories section, and the backup folder from a built-in default.
    CKvTestDriver::AnswerDialog(CROpenArchiveDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Open archive file"));
        EXPECT_EQ(s.GetText(1644), CString("C:\\jobs\\"));
        EXPECT_EQ(s.GetText(1643), CString("C:\\archive"));
        EXPECT_EQ(s.GetText(2134), CString("C:\\Backup"));
        EXPECT_EQ(Items(s, 2137), (std::vector<CString> {"No", "Yes", "Ask"}));
        // Index 1 is "Yes": automatic archiving is on by default, while deletion after archiving
        // starts at its first choice.
        EXPECT_EQ(s.GetSelection(2137), 1);
        EXPECT_EQ(s.GetSelection(2138), 0);
        // The backup details follow their check box, the deletion after
        // archiving the automatic archiving.
        EXPECT_FALSE(s.IsEnabled(2134));
        EXPECT_FALSE(s.IsEnabled(2150));
        // Ticking the backup box frees its three details. 2138 does not depend on it and is
        // already enabled, because 2137 stands at "Yes".
        s.Click(2133);
        EXPECT_TRUE(s.IsEnabled(2134));
        EXPECT_TRUE(s.IsEnabled(2135));
        EXPECT_TRUE(s.IsEnabled(2150));
        EXPECT_TRUE(s.IsEnabled(2138));
        // "No" to automatic archiving leaves nothing to delete afterwards, so the dependent choice
        // is greyed.
        s.Select(2137, 0);
        EXPECT_FALSE(s.IsEnabled(2138));
        // Several settings have been changed by now, so the absent keys checked below show that
        // Cancel discards real changes.
        s.Click(2136);
        s.Cancel();
    });
    CROpenArchiveDlg dlg(false);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(Ini("BackupOnOpen"), CString("<absent>"));
    EXPECT_EQ(Ini("UnpackFolder"), CString("<absent>"));
}

TEST_F(ArchiveDialogsTest, SettingsOnlyModeClosesWithTheStoredSettings)
{
    // In this mode the archive name, its browse button and OK are disabled; the script leaves
    // through button 1422.
    CKvTestDriver::AnswerDialog(CROpenArchiveDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(2132));
        EXPECT_FALSE(s.IsEnabled(2139));
        EXPECT_FALSE(s.IsEnabled(1));
        // Two final backslashes in the box, and one on the backup folder below: all of them have
        // to be gone from the stored values.
        s.SetText(1644, "D:\\unpack\\%f\\\\");
        s.SetText(2134, "D:\\backups\\");
        s.Click(2133);
        s.Click(2189);
        s.Select(2138, 2);
        s.Click(1422);
        // The box itself is tidied as well, not only the value written to the INI.
        EXPECT_EQ(s.GetText(1644), CString("D:\\unpack\\%f"));
    });
    CROpenArchiveDlg dlg(true);
    // Closing counts as OK although no archive was looked for, so a caller must check m_bFound
    // before using a path.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.m_bFound);
    // All ten settings are stored, including those the script never touched. The two choices are
    // stored as list indexes: "1" is the untouched "Yes" of 2137, "2" the selection made in 2138.
    const struct
    {
        const char* pszKey;
        const char* pszValue;
    } expected[] = {{"UnpackFolder", "D:\\unpack\\%f"}, {"ArchiveFolder", "C:\\archive"},
                    {"BackupFolder", "D:\\backups"},    {"BackupOnOpen", "1"},
                    {"AutoDeleteExistingBackup", "0"},  {"DeleteOriginalArchive", "0"},
                    {"ConfirmFolderName", "0"},         {"ConfirmProjectName", "1"},
                    {"AutoArchiveOnClose", "1"},        {"DeleteAfterArchiving", "2"}};
    for (const auto& e : expected)
        EXPECT_EQ(Ini(e.pszKey), CString(e.pszValue)) << e.pszKey;
    // The folder comes back as a template, with %f still in place.
    EXPECT_EQ(strGetUnpackFolder(), CString("D:\\unpack\\%f"));
}

TEST_F(ArchiveDialogsTest, OpenFindsTheArchiveByNameOrFullPath)
{
    WriteHostFile(DrivePath("c/archive/House.zip"), "zip");
    WriteHostFile(DrivePath("d/elsewhere/Barn.kqz"), "kqz");
    // A bare name is looked up in the archive folder and gets its extension there. A full path is
    // taken as typed, even on another drive.
    const struct
    {
        const char* pszTyped;
        const char* pszFound;
    } cases[] = {{"House", "C:\\archive\\House.zip"}, {"D:\\elsewhere\\Barn.kqz", "D:\\elsewhere\\Barn.kqz"}};
    for (const auto& c : cases) {
        CKvTestDriver::AnswerDialog(CROpenArchiveDlg::IDD, [&](CKvDialogScript& s) {
            s.SetText(2132, c.pszTyped);
            s.Ok();
        });
        CROpenArchiveDlg dlg(false);
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.pszTyped;
        EXPECT_TRUE(dlg.m_bFound) << c.pszTyped;
        EXPECT_EQ(dlg.m_strFoundPath, CString(c.pszFound));
    }

    // Nothing found: the warning, and the dialog stays open without storing.
    CKvTestDriver::AnswerMessageBox("Could not find any archived project that correspond to the specified information.",
                                    IDOK);
    // The archive folder is changed before the failing OK, so the check at the end can show that a
    // failed search stores nothing.
    CKvTestDriver::AnswerDialog(CROpenArchiveDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(1643, "C:\\other\\");
        s.SetText(2132, "Missing");
        s.Ok();
        // The script has to cancel by itself, since the warning does not end the dialog.
        EXPECT_FALSE(s.IsEnded());
        s.Cancel();
    });
    CROpenArchiveDlg dlg(false);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.m_bFound);
    // This value was stored by the two successful runs above, so it is the old folder that must
    // survive.
    EXPECT_EQ(Ini("ArchiveFolder"), CString("C:\\archive"));
}

TEST_F(ArchiveDialogsTest, TypingListsAtMost101ArchivesAndOffersTheRest)
{
    for (int i = 0; i < 150; ++i)
        WriteHostFile(DrivePath("c/archive/a" + std::to_string(1000 + i) + ".kqz"), "x");
    // Does not begin with the typed letter and must stay out of the list.
    WriteHostFile(DrivePath("c/archive/b1.kqz"), "x");
    CKvTestDriver::AnswerDialog(CROpenArchiveDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(2132, "a");
        // The search runs half a second after the last key.
        for (int i = 0; i < 40 && s.GetCount(2132) == 0; ++i) {
            // Up to 40 rounds of 50 ms give the search two seconds to start. Sleeping alone would
            // not do: the dialog's messages are handled in Pump.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            s.Pump();
        }
        // 101 archives plus the line offering more. Being an ASSERT, it stops the script before
        // the fixed indexes below are used on a shorter list.
        ASSERT_EQ(s.GetCount(2132), 102);
        EXPECT_EQ(s.GetItemText(2132, 101), CString("( Show more hits... )"));
        EXPECT_EQ(s.GetText(2132), CString("a"));
        // Collected in a set so that an archive listed twice would show as fewer than 101 names.
        std::set<std::string> listed;
        for (int i = 0; i < 101; ++i)
            listed.insert(std::string(s.GetItemText(2132, i)));
        EXPECT_EQ(listed.size(), 101u);
        EXPECT_EQ(listed.count("b1"), 0u);

        // Choosing the last item in the open list lists everything.
        s.Select(2132, 101);
        // The choice takes effect when the list closes and the messages are handled, hence both
        // calls.
        auto* pCombo = static_cast<CComboBox*>(s.GetDialog()->GetDlgItem(2132));
        pCombo->ShowDropDown(FALSE);
        s.Pump();
        // The full list holds the 150 matches and no longer the offer; the box shows the typed
        // letter again instead of the chosen line.
        EXPECT_EQ(s.GetCount(2132), 150);
        EXPECT_EQ(s.GetText(2132), CString("a"));
        s.Cancel();
    });
    CROpenArchiveDlg dlg(false);
    dlg.DoModal();
}

// A search of a slow archive folder gives up after ten minutes with what it
// has and offers the rest, so that typing is never held for ever.
TEST_F(ArchiveDialogsTest, ASearchOfMoreThanTenMinutesStopsWithAWarningAndOffersTheRest)
{
    for (int i = 0; i < 60; ++i)
        WriteHostFile(DrivePath("c/archive/a" + std::to_string(1000 + i) + ".kqz"), "x");
    // Ten minutes and a second have passed by the first look at the clock
    // after the search began.
    static int s_nClockReads;
    // The counter is static so that a lambda without captures can reach it, and is reset because
    // it would keep its value if the test ran again in the same process.
    s_nClockReads = 0;
    // The first reading gives 7000 and each later one 7601, so 601 seconds seem to have passed,
    // one more than the 600 allowed.
    CGStopWatch::pfnClock = [] {
        CGStopWatch::STime t;
        t.time = 7000 + (s_nClockReads++ == 0 ? 0 : 601);
        return t;
    };
    // Puts the real clock back on every way out, a failed ASSERT included; otherwise later tests
    // would run on the false one.
    struct SClockBack
    {
        ~SClockBack() { CGStopWatch::pfnClock = CGStopWatch::systemNow; }
    } clockBack;
    // Part of the text is enough to match the box; the whole wording is checked at the end.
    CKvTestDriver::AnswerMessageBox("took too long", IDOK);
    CKvTestDriver::AnswerDialog(CROpenArchiveDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(2132, "a");
        // Calls the search directly, so the test does not wait for the delay after typing.
        static_cast<CROpenArchiveDlg*>(s.GetDialog())->vSearchArchives(true);
        // The clock is looked at every 50 names: 49 are listed.
        ASSERT_EQ(s.GetCount(2132), 50);
        EXPECT_EQ(s.GetItemText(2132, 49), CString("( Show more hits... )"));
        EXPECT_EQ(s.GetText(2132), CString("a"));
        s.Cancel();
    });
    CROpenArchiveDlg dlg(false);
    dlg.DoModal();
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    const KvShownMessageBox& box = CKvTestDriver::MessageBoxes()[0];
    EXPECT_EQ(box.strText, CString("The action took too long time and is canceled, the result is incomplete"));
    // The type also carries the button bits, so the icon is masked out before comparing.
    EXPECT_EQ(box.nType & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

TEST_F(ArchiveDialogsTest, AFolderPerProjectListsOnlyFoldersHoldingTheirArchive)
{
    // %f stands for the project's name: "Hut" is looked for in C:\archive\Hut.
    Setting("OpenArchive", "ArchiveFolder", "C:\\archive\\%f");
    WriteHostFile(DrivePath("c/archive/House/House.kqz"), "x");
    WriteHostFile(DrivePath("c/archive/Hut/Hut.zip"), "x");
    // The folder name matches the typed letter, but its archive has another name, so Hall must not
    // be listed.
    WriteHostFile(DrivePath("c/archive/Hall/other.kqz"), "x");
    CKvTestDriver::AnswerDialog(CROpenArchiveDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(2132, "H");
        static_cast<CROpenArchiveDlg*>(s.GetDialog())->vSearchArchives(true);
        std::set<std::string> listed;
        for (int i = 0; i < s.GetCount(2132); ++i)
            listed.insert(std::string(s.GetItemText(2132, i)));
        EXPECT_EQ(listed, (std::set<std::string> {"House", "Hut"}));
        // The archive of the chosen project is found in its own folder.
        s.SetText(2132, "Hut");
        // The bare name is enough here too: the folder comes from the template and the extension
        // from the file that exists.
        s.Ok();
    });
    CROpenArchiveDlg dlg(false);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strFoundPath, CString("C:\\archive\\Hut\\Hut.zip"));
}

// The archive's file dialog starts where the archives are (the part of the
// folder template before the project's own folder); the folder pickers
// start on their box's text with the archive or the project places, and
// each choice lands in its box.
TEST_F(ArchiveDialogsTest, BrowsingStartsFromTheTypedFoldersAndFillsTheBoxes)
{
    Setting("OpenArchive", "ArchiveFolder", "C:\\archive\\%f");
    // Each list of places gets one entry of its own, so seeing one and missing the other tells
    // which list a picker was given.
    Setting("PlacesArchive", "Place1", "1|C:\\archplace");
    Setting("Places", "Place1", "1|C:\\projplace");
    WriteHostFile(DrivePath("c/archive/House/House.kqz"), "x");
    for (const char* pszFolder : {"c/unpack", "c/backups", "c/store", "c/archplace", "c/projplace"})
        fs::create_directories(DrivePath(pszFolder));
    auto places = [](CKvDialogScript& s) {
        std::set<std::string> aPlaces;
        for (int i = 0; i < s.GetCount(1184); ++i)
            aPlaces.insert(std::string(s.GetItemText(1184, i)));
        return aPlaces;
    };
    // Filled by the script of the file dialog and checked only after the outer dialog has closed.
    CString strLookIn;
    std::vector<CString> aFilters;
    int nFilter = -1;
    CKvTestDriver::AnswerDialog(CROpenArchiveDlg::IDD, [&](CKvDialogScript& s) {
        // Queued from inside the outer script, just before the click that opens the file dialog;
        // the click returns when that dialog has ended.
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& f) {
            strLookIn = f.GetText(1137);
            aFilters = Items(f, 1136);
            nFilter = f.GetSelection(1136);
            f.SetText(1152, "C:\\archive\\House\\House.kqz");
            f.Ok();
        });
        s.Click(2139);
        EXPECT_EQ(s.GetText(2132), CString("C:\\archive\\House\\House.kqz"));

        // The archive and backup pickers must offer the archive places, the unpack picker the
        // project places.
        const struct
        {
            int nButton, nEdit;
            const char *pszPlace, *pszOtherPlace, *pszChosen;
        } aPickers[] = {
            {1648, 1643, "C:\\archplace", "C:\\projplace", "C:\\store"},
            {1649, 1644, "C:\\projplace", "C:\\archplace", "C:\\unpack"},
            {2135, 2134, "C:\\archplace", "C:\\projplace", "C:\\backups"},
        };
        // The backup picker's button is disabled until this box is ticked.
        s.Click(2133);
        for (const auto& p : aPickers)
        {
            CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& f) {
                const std::set<std::string> aPlaces = places(f);
                EXPECT_EQ(aPlaces.count(p.pszPlace), 1u) << p.nButton;
                EXPECT_EQ(aPlaces.count(p.pszOtherPlace), 0u) << p.nButton;
                f.SetText(1152, p.pszChosen);
                f.Ok();
            });
            s.Click(p.nButton);
            EXPECT_EQ(s.GetText(p.nEdit), CString(p.pszChosen)) << p.nButton;
        }
        // The archive folder is now C:\store, where no House exists. The archive is still found
        // because the name box holds its full path.
        s.Ok();
    });
    CROpenArchiveDlg dlg(false);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // "C:\archive\%f" is cut before %f, which leaves the folder that holds all the projects.
    EXPECT_EQ(strLookIn, CString("C:\\archive\\"));
    EXPECT_EQ(aFilters, (std::vector<CString> {"Archive files", "Roof archive files (*.KQZ)", "Archived zip-files (*.ZIP)"}));
    // The first filter, covering both kinds of archive, is the one selected.
    EXPECT_EQ(nFilter, 0);
    EXPECT_EQ(dlg.m_strFoundPath, CString("C:\\archive\\House\\House.kqz"));
    EXPECT_EQ(Ini("ArchiveFolder"), CString("C:\\store"));
    EXPECT_EQ(Ini("UnpackFolder"), CString("C:\\unpack"));
    EXPECT_EQ(Ini("BackupFolder"), CString("C:\\backups"));
}

// ---- Packing and unpacking many projects -------------------------------------

TEST_F(ArchiveDialogsTest, PackListShowsProjectsSortedAndRefusesOpenOnes)
{
    // Created out of alphabetical order, so the sorted rows cannot come from the order of
    // creation.
    for (const char* psz : {"c/jobs/Cabin", "c/jobs/Attic", "c/jobs/Barn"})
        MakeProject(psz);
    CKapDoc doc;
    // The open project is Barn, written in capitals: the test for an open project has to ignore
    // case.
    doc.m_strJobFolder = "C:\\JOBS\\BARN";
    // Options 6 and 7 supply the first state of the two check boxes. They are set to opposite
    // values so that a mix-up would show.
    CRAppFlags::pInstance()->vSet(6, true);
    CRAppFlags::pInstance()->vSet(7, false);
    CKvTestDriver::AnswerMessageBox("A project in the selected folder is currently open.", IDOK);
    CKvTestDriver::AnswerDialog(CRArchiveProjectsDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Packing"));
        EXPECT_EQ(s.GetText(1643), CString("C:\\jobs"));
        EXPECT_EQ(s.GetText(1644), CString("C:\\archive"));
        EXPECT_EQ(s.GetCheck(1646), UINT(BST_CHECKED));
        EXPECT_EQ(s.GetCheck(1647), UINT(BST_UNCHECKED));
        EXPECT_TRUE(s.IsVisible(1650));
        EXPECT_EQ(Rows(s, 1645), (std::vector<CString> {"Attic", "Barn", "Cabin"}));
        auto* pDlg = static_cast<CRArchiveProjectsDlg*>(s.GetDialog());
        // The list starts sorted by name, so the first click reverses it. The second restores the
        // order that the row numbers below rely on: 1 is Barn, 2 is Cabin.
        pDlg->vOnColumnClick(0);
        EXPECT_EQ(Rows(s, 1645), (std::vector<CString> {"Cabin", "Barn", "Attic"}));
        pDlg->vOnColumnClick(0);

        auto* pList = static_cast<CListCtrl*>(s.GetDialog()->GetDlgItem(1645));
        EXPECT_FALSE(s.IsEnabled(1));
        // Ticking the open project brings the queued message and the tick is taken back, so OK
        // still has nothing to work on.
        pList->SetCheck(1, TRUE);
        EXPECT_FALSE(pList->GetCheck(1));
        EXPECT_FALSE(s.IsEnabled(1));
        pList->SetCheck(2, TRUE);
        EXPECT_TRUE(s.IsEnabled(1));
        // Both options are flipped, so the flags read at the end can only come from this dialog.
        s.Click(1646);
        s.Click(1647);
        s.SetText(1644, "C:\\packed\\");
        s.Ok();
    });
    CRArchiveProjectsDlg dlg(true);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.pGetSelection()->GetSize(), 1);
    EXPECT_EQ(dlg.pGetSelection()->GetAt(0), CString("Cabin"));
    EXPECT_EQ(dlg.m_strTo, CString("C:\\packed"));
    EXPECT_FALSE(dlg.m_bIncludeDesignResults);
    EXPECT_TRUE(dlg.m_bDeleteWhenDone);
    // When packing, the target folder becomes the program's archive folder, stored without its
    // final backslash.
    EXPECT_EQ(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_ARCHIVE), CString("C:\\packed"));
    EXPECT_FALSE(CRAppFlags::pInstance()->bGet(6));
    EXPECT_TRUE(CRAppFlags::pInstance()->bGet(7));
}

TEST_F(ArchiveDialogsTest, UnpackListShowsArchivesWithoutExtensionAndSelectAllToggles)
{
    WriteHostFile(DrivePath("c/archive/Barn.zip"), "x");
    WriteHostFile(DrivePath("c/archive/Attic.zip"), "x");
    // Only zip files are listed for unpacking, so this one must not appear.
    WriteHostFile(DrivePath("c/archive/Other.kqz"), "x");
    CKvTestDriver::AnswerDialog(CRArchiveProjectsDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Unpacking"));
        EXPECT_EQ(s.GetText(1643), CString("C:\\archive"));
        EXPECT_EQ(s.GetText(1644), CString("C:\\jobs"));
        EXPECT_FALSE(s.IsVisible(1650));
        EXPECT_EQ(Rows(s, 1645), (std::vector<CString> {"Attic", "Barn"}));
        auto* pList = static_cast<CListCtrl*>(s.GetDialog()->GetDlgItem(1645));
        // With one of two rows ticked, the button first ticks the rest; only when every row is
        // ticked does it clear them.
        pList->SetCheck(0, TRUE);
        s.Click(1659);
        EXPECT_TRUE(pList->GetCheck(0) && pList->GetCheck(1));
        s.Click(1659);
        EXPECT_FALSE(pList->GetCheck(0) || pList->GetCheck(1));
        EXPECT_FALSE(s.IsEnabled(1));
        s.Click(1659);
        s.Ok();
    });
    CRArchiveProjectsDlg dlg(false);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.pGetSelection()->GetSize(), 2);
    // When unpacking, the target is the project folder, which must not replace the stored archive
    // folder.
    EXPECT_EQ(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_ARCHIVE), CString("C:\\archive"));
}

TEST_F(ArchiveDialogsTest, DatesSortChronologicallyWithUnknownDatesLast)
{
    MakeProject("c/jobs/Barn");
    CKvTestDriver::AnswerDialog(CRArchiveProjectsDlg::IDD, [](CKvDialogScript& s) {
        auto* pList = static_cast<CListCtrl*>(s.GetDialog()->GetDlgItem(1645));
        ASSERT_EQ(pList->GetItemCount(), 1);
        // Ten characters is the length of a date like 2026-05-01; the day itself depends on when
        // the test runs.
        EXPECT_EQ(pList->GetItemText(0, 1).GetLength(), 10);
        // Rows as a listing would give them: two dates and one unknown.
        pList->DeleteAllItems();
        const char* rows[][2] = {{"N1", "N/A"}, {"Late", "2026-05-01"}, {"Early", "2019-12-31"}};
        for (const auto& row : rows)
            pList->SetItemText(pList->InsertItem(pList->GetItemCount(), row[0]), 1, row[1]);
        // The list is not yet sorted by this column, so the first click sorts upwards. The second
        // reverses everything, which brings the unknown date to the top.
        auto* pDlg = static_cast<CRArchiveProjectsDlg*>(s.GetDialog());
        pDlg->vOnColumnClick(1);
        EXPECT_EQ(Rows(s, 1645), (std::vector<CString> {"Early", "Late", "N1"}));
        pDlg->vOnColumnClick(1);
        EXPECT_EQ(Rows(s, 1645), (std::vector<CString> {"N1", "Late", "Early"}));
        s.Cancel();
    });
    CRArchiveProjectsDlg dlg(true);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ArchiveDialogsTest, PackingWithOneAnswerForAllConflicts)
{
    CStringArray aSelection;
    for (const char* psz : {"Attic", "Barn", "Cabin"}) {
        MakeProject(std::string("c/jobs/") + psz);
        WriteHostFile(DrivePath(std::string("c/archive/") + psz + ".zip"), "");
        ASSERT_TRUE(bPackFolder(CString("C:\\archive\\") + psz + ".zip", CString("C:\\jobs\\") + psz, false, true));
        // Added after the first packing, so it can reach the archive only through the run under
        // test.
        WriteHostFile(DrivePath(std::string("c/jobs/") + psz + "/new.txt"), "new");
        aSelection.Add(psz);
    }
    // One script for three conflicts: box 1657 makes the answer hold for the rest, and the
    // untouched choice is to replace.
    CKvTestDriver::AnswerDialog(CRArchiveConflict::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1658), CString("Attic already exists. Replace?"));
        EXPECT_EQ(s.GetText(1656), CString("Attic"));
        s.Click(1657);
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox("3 project packed.", IDOK);
    CRArchiveProjectsInAction run(true);
    run.vRun("C:\\jobs", "C:\\archive", aSelection, false, true);
    for (const char* psz : {"Attic", "Barn", "Cabin"}) {
        const std::string strScratch = std::string("c/check/") + psz;
        // Each archive is unpacked into a folder of its own, so the comparison sees nothing but
        // that archive's entries.
        fs::create_directories(DrivePath(strScratch));
        ASSERT_EQ(nUnzipArchive(CString("C:\\archive\\") + psz + ".zip", CString("C:\\check\\") + psz, 1), 0);
        // Written into the existing archive: the old entries and the new.
        EXPECT_EQ(Files(strScratch), (std::set<std::string> {std::string(psz) + ".kqp", "T1.zqp", "new.txt",
                                                             "tmp/T1.zqi"}))
            << psz;
    }
    // The real proof of the single answer: a second question would raise this count.
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
}

TEST_F(ArchiveDialogsTest, UnpackingRenamesSkipsAndDeletesArchivesWhenDone)
{
    for (const char* psz : {"Attic", "Barn", "Cabin"}) {
        // The originals lie outside c/jobs, so the only conflicts there are the ones set up below.
        MakeProject(std::string("c/src/") + psz);
        ASSERT_TRUE(bPackFolder(CString("C:\\archive\\") + psz + ".zip", CString("C:\\src\\") + psz, true, true));
    }
    // Attic is in the way and goes under a new name whose folder exists
    // too, so it is asked about again and renamed once more; Barn is in the
    // way and skipped; Cabin is free.
    WriteHostFile(DrivePath("c/jobs/Attic/keep.txt"), "keep");
    WriteHostFile(DrivePath("c/jobs/Attic2/other.txt"), "another project");
    WriteHostFile(DrivePath("c/jobs/Barn/keep.txt"), "keep");
    CKvTestDriver::AnswerDialog(CRArchiveConflict::IDD, [](CKvDialogScript& s) {
        // Rename with the box for all the rest ticked. The new name is still checked, and Barn
        // still gets its own question, since one new name cannot serve several projects.
        s.Click(1655);
        s.SetText(1656, "Attic2");
        s.Click(1657);
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(CRArchiveConflict::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1658), CString("Attic2 already exists. Replace?"));
        s.Click(1655);
        s.SetText(1656, "Attic3");
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(CRArchiveConflict::IDD, [](CKvDialogScript& s) {
        // This answer is for Barn, which is skipped; it is therefore missing from the count of
        // two.
        s.Click(1654);
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox("2 project unpacked.", IDOK);
    CStringArray aSelection;
    for (const char* psz : {"Attic", "Barn", "Cabin"})
        aSelection.Add(psz);
    CRArchiveProjectsInAction run(false);
    run.vRun("C:\\archive", "C:\\jobs", aSelection, true, true);

    const std::set<std::string> kUnpacked = {"T1.zqp", "tmp/T1.zqi"};
    // Renaming affects the folder only: the project file inside Attic3 is still Attic.kqp.
    auto withProject = [&](const char* pszName) {
        std::set<std::string> s = kUnpacked;
        s.insert(std::string(pszName) + ".kqp");
        return s;
    };
    EXPECT_EQ(Files("c/jobs/Attic3"), withProject("Attic"));
    EXPECT_EQ(Files("c/jobs/Attic2"), (std::set<std::string> {"other.txt"}));
    EXPECT_EQ(Files("c/jobs/Attic"), (std::set<std::string> {"keep.txt"}));
    EXPECT_EQ(Files("c/jobs/Barn"), (std::set<std::string> {"keep.txt"}));
    EXPECT_EQ(Files("c/jobs/Cabin"), withProject("Cabin"));
    // Only the archives that were unpacked are gone.
    EXPECT_FALSE(fs::exists(DrivePath("c/archive/Attic.zip")));
    // The skipped archive has to stay even though deletion was asked for, as it is the only packed
    // copy that was not unpacked.
    EXPECT_TRUE(fs::exists(DrivePath("c/archive/Barn.zip")));
    EXPECT_FALSE(fs::exists(DrivePath("c/archive/Cabin.zip")));
}

// A rename onto a name that is taken asks about that name; skipping it
// leaves the other project's archive or folder exactly as it was.
TEST_F(ArchiveDialogsTest, ARenameOntoATakenNameAsksAgainAndKeepsWhatIsThere)
{
    // The same rename is tried in both directions. When packing, the taken name is an archive;
    // when unpacking, it is a folder, represented by a file in it.
    const struct
    {
        bool bPack;
        const char* pszFrom;
        const char* pszTo;
        const char* pszTaken; // the other project, relative to the drive
        const char* pszResult;
    } aCases[] = {
        {true, "C:\\jobs", "C:\\archive", "c/archive/Other.zip", "0 project packed."},
        {false, "C:\\archive", "C:\\jobs", "c/jobs/Other/other.kqp", "0 project unpacked."},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszResult);
        // Both folders are cleared first, because files left by the previous case would cause
        // conflicts of their own.
        fs::remove_all(DrivePath("c/jobs"));
        fs::remove_all(DrivePath("c/archive"));
        MakeProject("c/jobs/Barn");
        if (!c.bPack) {
            // Unpacking needs a real archive, and the Barn folder it was packed from stays as the
            // conflict.
            ASSERT_TRUE(bPackFolder("C:\\archive\\Barn.zip", "C:\\jobs\\Barn", true, true));
            WriteHostFile(DrivePath("c/jobs/Barn/keep.txt"), "keep");
        } else {
            // This only has to be in the way; its content is never read, as the answer is to
            // rename.
            WriteHostFile(DrivePath("c/archive/Barn.zip"), "old barn");
        }
        WriteHostFile(DrivePath(c.pszTaken), "another project");
        // The first answer renames onto the taken name, which must lead to a second question
        // naming "Other"; the second answer skips it.
        CKvTestDriver::AnswerDialog(CRArchiveConflict::IDD, [](CKvDialogScript& s) {
            s.Click(1655);
            s.SetText(1656, "Other");
            s.Ok();
        });
        CKvTestDriver::AnswerDialog(CRArchiveConflict::IDD, [](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(1658), CString("Other already exists. Replace?"));
            s.Click(1654);
            s.Ok();
        });
        CKvTestDriver::AnswerMessageBox(c.pszResult, IDOK);
        CStringArray aSelection;
        aSelection.Add("Barn");
        // The record of shown dialogs keeps growing over both cases, so the count is taken
        // relative to the start of this one.
        const size_t nShown = CKvTestDriver::DialogsShown().size();
        CRArchiveProjectsInAction run(c.bPack);
        run.vRun(c.pszFrom, c.pszTo, aSelection, true, false);
        EXPECT_EQ(CKvTestDriver::DialogsShown().size(), nShown + 2);
        // Compares the content too, since a file that was replaced would still exist.
        std::ifstream in(DrivePath(c.pszTaken));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another project");
        if (!c.bPack)
            EXPECT_EQ(Files("c/jobs/Other"), (std::set<std::string> {"other.kqp"}));
    }
}

TEST_F(ArchiveDialogsTest, FailuresOfferAStopExceptForTheLastAndCancelEndsTheRun)
{
    // Plain text under a zip name, so unpacking these two fails.
    WriteHostFile(DrivePath("c/archive/Bad1.zip"), "no zip");
    WriteHostFile(DrivePath("c/archive/Bad2.zip"), "no zip");
    MakeProject("c/src/Good");
    ASSERT_TRUE(bPackFolder("C:\\archive\\Good.zip", "C:\\src\\Good", true, true));
    CStringArray aSelection;
    // The failures stand first and last, with the good archive between them, to cover both rules
    // in one run.
    for (const char* psz : {"Bad1", "Good", "Bad2"})
        aSelection.Add(psz);
    // One question for the first failure; the last one asks nothing.
    CKvTestDriver::AnswerMessageBox("Error packing files!", IDOK);
    CKvTestDriver::AnswerMessageBox("1 project unpacked.", IDOK);
    CRArchiveProjectsInAction first(false);
    first.vRun("C:\\archive", "C:\\jobs", aSelection, false, false);
    // Answering OK to the first failure carries on with the next archive.
    EXPECT_EQ(Files("c/jobs/Good").count("Good.kqp"), 1u);

    // A damaged archive that was to replace a project leaves that project
    // as it was.
    MakeProject("c/jobs/Bad2");
    // Accepts the question as it stands, which means replace.
    CKvTestDriver::AnswerDialog(CRArchiveConflict::IDD, [](CKvDialogScript& s) { s.Ok(); });
    // The damaged archive is the only one and so also the last: no error question comes, just the
    // count of zero.
    CKvTestDriver::AnswerMessageBox("0 project unpacked.", IDOK);
    CStringArray aDamaged;
    aDamaged.Add("Bad2");
    CRArchiveProjectsInAction replacing(false);
    replacing.vRun("C:\\archive", "C:\\jobs", aDamaged, false, false);
    EXPECT_EQ(Files("c/jobs/Bad2"), (std::set<std::string> {"Bad2.kqp", "T1.zqp", "tmp/T1.zqi"}));
    // The side folder named after the project must not be left behind by a failed replacement.
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs/Bad2.~unpack")));

    // Cancel at the question stops the run.
    fs::remove_all(DrivePath("c/jobs"));
    // The jobs folder is emptied before this, as Good from the first run would make the check
    // below meaningless.
    CKvTestDriver::AnswerMessageBox("Error packing files!", IDCANCEL);
    // A stopped run reports this text in place of the count.
    CKvTestDriver::AnswerMessageBox("Canceled.", IDOK);
    CRArchiveProjectsInAction second(false);
    second.vRun("C:\\archive", "C:\\jobs", aSelection, false, false);
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs/Good")));

    // Cancel in the conflict question stops after that project.
    MakeProject("c/jobs/Bad1");
    // Bad1 now exists as a project, so the very first archive asks its question and Cancel ends
    // the run before Good is reached.
    CKvTestDriver::AnswerDialog(CRArchiveConflict::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    CKvTestDriver::AnswerMessageBox("Canceled.", IDOK);
    CRArchiveProjectsInAction third(false);
    third.vRun("C:\\archive", "C:\\jobs", aSelection, false, false);
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs/Good")));
}

} // namespace
