// Every message and question that opening an archive, archiving a project
// when it closes and File > Pack project can raise, brought up through the
// menus and answered each way its buttons allow and with Escape: each answer
// does what it says to the files on disk, and the program takes the next
// menu action afterwards.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "views/KapView.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "printing/RQuoteExport.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RArchiveProjectsDlg.h"
#include "project/ROpenArchiveDlg.h"
#include "roof/RRoofPlane.h"
#include "platform/win32/tests/KvChildRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace archivequestions
{
namespace fs = std::filesystem;

// A zip file of the named entries, each a copy of a host file, written by
// Python's zip writer.
void vZip(const fs::path& zip, const std::vector<std::pair<std::string, fs::path>>& aEntries)
{
    fs::create_directories(zip.parent_path());
    std::string strArgs;
    for (const auto& [strName, source] : aEntries)
        strArgs += " '" + strName + "' '" + source.string() + "'";
    int nStatus = 0;
    const std::string strOut = strRunCommand(
        "/usr/bin/python3 -c \"import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for i in range(2, len(sys.argv), 2): z.write(sys.argv[i + 1], sys.argv[i])\n"
        "\" '" + zip.string() + "'" + strArgs,
        nStatus);
    ASSERT_EQ(nStatus, 0) << strOut;
}

// The entry names of a zip file as unzip lists them; empty when it is none.
std::string strZipListing(const fs::path& zip)
{
    int nStatus = -1;
    const std::string strList = strRunCommand("unzip -Z1 '" + zip.string() + "' 2>/dev/null", nStatus);
    return nStatus == 0 ? strList : std::string();
}

void vSetArchiveSettings(CKvScenario& s, const std::vector<std::pair<const char*, CString>>& aValues)
{
    s.OnUi([&] {
        const CString strIni = CKapApp::strGetIniPath(TRUE);
        for (const auto& [pszKey, strValue] : aValues)
            WritePrivateProfileString("OpenArchive", pszKey, strValue, strIni);
    });
}

// File > Open archive file, the archive's full path as the project, Open.
void vOpenArchive(CKvScenario& s, const fs::path& archive)
{
    s.Step(("File > Open archive file " + archive.filename().string()).c_str());
    s.ChooseMenu("File>Open archive file...");
    HWND hDlg = s.WaitForDialog(CROpenArchiveDlg::IDD);
    s.TypeInto(hDlg, CROpenArchiveDlg::IDC_PROJECT, strProgramPath(archive));
    s.ClickControl(hDlg, IDOK);
    s.WaitForDialogGone(CROpenArchiveDlg::IDD);
}

int nOpenProjects(CKvScenario& s)
{
    int n = 0;
    s.OnUi([&] { n = AfxGetApp()->GetOpenDocumentCount(); });
    return n;
}

// The program takes the next menu action: File > Open archive file comes
// up and goes again.
void vStillResponsive(CKvScenario& s)
{
    s.Step("The program takes the next menu action");
    s.ChooseMenu("File>Open archive file...");
    s.WaitForDialog(CROpenArchiveDlg::IDD);
    s.PressKey(VK_ESCAPE);
    s.WaitForDialogGone(CROpenArchiveDlg::IDD);
}

// The answers to one box: Escape first when it must leave the box up, then
// the button.
struct Answer
{
    const char* pszBox;  // a part of the box's text; null: whatever box comes
    bool bEscapeStays;
    int nButton;         // 0: Escape answers the box
};

void vAnswer(CKvScenario& s, const Answer& a)
{
    const CString strShown = s.WaitForMessageBox(a.pszBox);
    if (a.bEscapeStays)
        vEscapeLeavesTheQuestionUp(s);
    if (a.nButton == 0) {
        s.PressKey(VK_ESCAPE);
    } else {
        s.AnswerMessageBox(a.nButton);
    }
}

constexpr const char* kBackupExists = "An archive file with the same name already exists in the backup folder.";
constexpr const char* kExtractFailed = "An error occured during the extraction of the archive file";
constexpr const char* kNoProject = "Could not find a project file with the specified name in the selected archive";
constexpr const char* kRearchive = "Would you like to rearchive the project";
constexpr const char* kCompressFailed = "An error occured during the compression of the project";
constexpr const char* kDeleteFolder = "Would you like to delete the project folder";
constexpr const char* kProjectOpen = "A project in the selected folder is currently open.";
constexpr const char* kPackFailed = "Error packing files!";
constexpr const char* kUpdateQuote = "Update quote information for trusses?";

// A file the program is not to be able to delete, made so by the first way
// this run allows: the program's thread gives up root's power to write
// anywhere and the file's folder becomes read-only (which holds as it is
// for a run as an ordinary user), or else the file gets the file system's
// immutable flag. Empty when it holds, otherwise why not. The program's
// thread tries a second name for the file, which either way needs what a
// deletion needs.
std::string strMakeUndeletable(CKvScenario& s, const fs::path& file)
{
    const fs::path folder = file.parent_path();
    const fs::path probe = folder / ".kv-probe";
    auto bProgramCanDelete = [&] {
        bool bCan = false;
        s.OnUi([&] { bCan = link(file.c_str(), probe.c_str()) == 0; });
        fs::remove(probe);
        return bCan;
    };
    bool bGaveUp = false;
    s.OnUi([&] { bGaveUp = kvchildrun::bGiveUpOverridingPermissions(); });
    if (bGaveUp) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (!bProgramCanDelete())
            return {};
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    }
    int nStatus = -1;
    strRunCommand("chattr +i '" + file.string() + "' 2>&1", nStatus);
    if (nStatus == 0 && !bProgramCanDelete())
        return {};
    return "neither a read-only folder nor the immutable flag keeps the program from deleting " + file.string();
}

void vMakeDeletable(const fs::path& file)
{
    int nStatus = -1;
    strRunCommand("chattr -i '" + file.string() + "' 2>/dev/null", nStatus);
    std::error_code ec;
    fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::add, ec);
}

} // namespace archivequestions

using namespace archivequestions;

// Opening an archive with backups on: an old backup of the same name is
// kept (No) or replaced (Yes); a backup that cannot be written, a damaged
// archive and one without a project each say so and open nothing.
TEST(ArchiveQuestions, OpeningAnArchiveAsksAboutTheBackupAndTellsWhyNothingOpened)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("archive-open-questions");
    fs::remove_all(folder);
    for (const char* psz : {"archives", "backup", "jobs"})
        fs::create_directories(folder / psz);
    const fs::path archive = folder / "archives" / "north house.kqz";
    ASSERT_NO_FATAL_FAILURE(vZip(archive, {{"north house.kqv", sample}}));
    std::ofstream(folder / "readme.txt") << "Not a project.\n";
    ASSERT_NO_FATAL_FAILURE(vZip(folder / "archives" / "notes.kqz", {{"readme.txt", folder / "readme.txt"}}));
    std::ofstream(folder / "archives" / "broken.kqz") << "PK and then nothing a zip reader takes.\n";
    const fs::path backup = folder / "backup" / "north house.kqz";
    const std::string strOldBackup = "an older backup\n";

    enum EBackup { NO_BACKUP, OLD_BACKUP, BACKUP_FOLDER };
    const struct
    {
        const char* pszWhat;
        const char* pszArchive;
        EBackup eBackup;
        Answer answer;
        bool bOpens;
        bool bBackupIsTheArchive;  // else an old backup stays as it was
    } aCases[] = {
        {"an older backup, No: it stays and the project opens", "north house.kqz", OLD_BACKUP,
         {kBackupExists, true, IDNO}, true, false},
        {"an older backup, Yes: the archive replaces it and the project opens", "north house.kqz", OLD_BACKUP,
         {kBackupExists, true, IDYES}, true, true},
        {"a folder where the backup goes: the system's reason, Escape, nothing opens", "north house.kqz",
         BACKUP_FOLDER, {nullptr, false, 0}, false, false},
        {"a damaged archive, Escape: nothing opens", "broken.kqz", NO_BACKUP, {kExtractFailed, false, 0}, false,
         false},
        {"an archive without a project, OK: nothing opens", "notes.kqz", NO_BACKUP, {kNoProject, false, IDOK}, false,
         false},
    };

    vRunScenario("ArchiveOpenQuestions", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vSetArchiveSettings(s, {{"UnpackFolder", strProgramPath(folder / "jobs")},
                                {"ArchiveFolder", strProgramPath(folder / "archives")},
                                {"BackupFolder", strProgramPath(folder / "backup")},
                                {"BackupOnOpen", "1"}});
        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            fs::remove_all(backup);
            if (c.eBackup == OLD_BACKUP)
                std::ofstream(backup, std::ios::binary) << strOldBackup;
            if (c.eBackup == BACKUP_FOLDER)
                fs::create_directories(backup);
            const std::string strArchive = strFileBytes(folder / "archives" / c.pszArchive);
            vOpenArchive(s, folder / "archives" / c.pszArchive);
            s.Step(c.pszWhat);
            vAnswer(s, c.answer);
            if (c.bOpens) {
                s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1 && pGetActiveKapView() != nullptr; },
                            "the archived project is open");
            } else {
                vStillResponsive(s);
                EXPECT_EQ(nOpenProjects(s), 0);
            }
            if (c.eBackup == OLD_BACKUP)
                EXPECT_TRUE(strFileBytes(backup) == (c.bBackupIsTheArchive ? strArchive : strOldBackup));
            if (c.eBackup == BACKUP_FOLDER)
                EXPECT_TRUE(fs::is_directory(backup));
            if (c.bOpens) {
                s.Step("File > Close: the archived project goes back into its archive");
                s.ChooseMenu("File>Close");
                s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
            }
        }
        vExitDiscardingChanges(s);
    });
    EXPECT_NE(strZipListing(archive).find("north house.kqv"), std::string::npos);
}

// An old backup that the program cannot delete, after Yes to replacing it,
// is told by name and nothing opens; an opened archive that cannot be
// deleted from its place shows the system's reason and the project opens
// all the same. Each box answered with OK and with Escape; the files stay.
TEST(ArchiveQuestions, AnArchiveOrABackupThatCannotBeDeletedIsToldEachWay)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("archive-undeletable");
    for (const char* psz : {"backup/north house.kqz", "archives/north house.kqz"})
        vMakeDeletable(folder / psz);
    fs::remove_all(folder);
    for (const char* psz : {"archives", "backup", "jobs"})
        fs::create_directories(folder / psz);
    const fs::path archive = folder / "archives" / "north house.kqz";
    ASSERT_NO_FATAL_FAILURE(vZip(archive, {{"north house.kqv", sample}}));
    const fs::path backup = folder / "backup" / "north house.kqz";
    const std::string strOldBackup = "an older backup\n";
    std::ofstream(backup, std::ios::binary) << strOldBackup;
    const std::string strArchive = strFileBytes(archive);

    const struct
    {
        const char* pszWhat;
        bool bBackupOnOpen;  // else the opened archive is deleted from its place
        int nButton;         // 0: Escape
        bool bOpens;
    } aCases[] = {
        {"Yes to replacing a backup that cannot be deleted, then OK: nothing opens", true, IDOK, false},
        {"Yes to replacing a backup that cannot be deleted, then Escape: nothing opens", true, 0, false},
        {"an opened archive that cannot be deleted, OK: the project opens", false, IDOK, true},
        {"an opened archive that cannot be deleted, Escape: the project opens", false, 0, true},
    };

    std::string strWhyNot;
    vRunScenario("ArchiveUndeletable", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vSetArchiveSettings(s, {{"UnpackFolder", strProgramPath(folder / "jobs")},
                                {"ArchiveFolder", strProgramPath(folder / "archives")},
                                {"BackupFolder", strProgramPath(folder / "backup")},
                                {"DeleteOriginalArchive", "1"},
                                {"AutoArchiveOnClose", "0"}});
        for (const fs::path& file : {backup, archive}) {
            strWhyNot = strMakeUndeletable(s, file);
            if (!strWhyNot.empty()) {
                vExitDiscardingChanges(s);
                return;
            }
        }
        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            vSetArchiveSettings(s, {{"BackupOnOpen", c.bBackupOnOpen ? "1" : "0"}});
            vOpenArchive(s, archive);
            s.Step(c.pszWhat);
            CString strTold;
            if (c.bBackupOnOpen) {
                vAnswer(s, {kBackupExists, false, IDYES});
                strTold = s.WaitForMessageBox("was not possible to delete from the backup folder.");
                EXPECT_EQ(strTold, "The archive file 'north house.kqz' was not possible to delete from the backup "
                                   "folder.");
            } else {
                strTold = s.WaitForMessageBox(nullptr);
                EXPECT_FALSE(strTold.IsEmpty());
                EXPECT_EQ(strTold.Find("north house"), -1) << "the system's reason: " << (LPCTSTR)strTold;
                s.Step((CString("The system's reason: ") + strTold).GetString());
            }
            if (c.nButton == 0)
                s.PressKey(VK_ESCAPE);
            else
                s.AnswerMessageBox(c.nButton);
            if (c.bOpens) {
                s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1 && pGetActiveKapView() != nullptr; },
                            "the archived project is open");
            } else {
                EXPECT_EQ(nOpenProjects(s), 0);
            }
            EXPECT_TRUE(strFileBytes(backup) == strOldBackup) << "the old backup stays as it was";
            EXPECT_TRUE(strFileBytes(archive) == strArchive) << "the archive stays where it was";
            EXPECT_TRUE(fs::exists(folder / "jobs" / "north house" / "north house.kqv")) << "the project was unpacked";
            if (c.bOpens) {
                s.Step("File > Close");
                s.ChooseMenu("File>Close");
                s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
            }
            vStillResponsive(s);
        }
        vExitDiscardingChanges(s);
    });
    for (const fs::path& file : {backup, archive})
        vMakeDeletable(file);
    if (!strWhyNot.empty())
        GTEST_SKIP() << strWhyNot;
}

// A designed project opened from its archive and saved in a new folder is
// saved first where it lives, and with the quotation kept up to date on
// every save ([Quote] AutoExport) the user is asked whether the trusses'
// quote information is updated: No and Yes each let the save go on into the
// new folder and write the quotation file; Escape, which the question does
// not offer, leaves it standing.
TEST(ArchiveQuestions, SavingAnArchivedProjectInANewFolderAsksToUpdateTheQuoteEachWay)
{
    if (!fs::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path designed = pathDesignedGableHouse("archive-quote-question", "designed.kqv");
    const fs::path folder = designed.parent_path();
    fs::remove_all(folder / "archives");
    fs::remove_all(folder / "jobs");
    const fs::path archive = folder / "archives" / "north house.kqz";
    ASSERT_NO_FATAL_FAILURE(vZip(archive, {{"north house.kqv", designed}}));
    const struct
    {
        const char* pszWhat;
        const char* pszNewName;
        Answer answer;
    } aCases[] = {
        {"No: the quote information stays, the save goes on", "kept", {kUpdateQuote, false, IDNO}},
        {"Escape leaves the question up, then Yes: updated, the save goes on", "updated",
         {kUpdateQuote, true, IDYES}},
    };
    vRunScenario("ArchiveQuoteQuestion", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vSetArchiveSettings(s, {{"UnpackFolder", strProgramPath(folder / "jobs")},
                                {"ArchiveFolder", strProgramPath(folder / "archives")},
                                {"AutoArchiveOnClose", "1"}});
        s.OnUi([] { WritePrivateProfileString("Quote", "AutoExport", "1", CKapApp::strGetIniPath(TRUE)); });
        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            vOpenArchive(s, archive);
            s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1 && pGetActiveKapView() != nullptr; },
                        "the archived project is open");
            CString strQuote;
            s.OnUi([&] { strQuote = CRQuoteExport::strGetPath(pGetActiveDoc()); });
            fs::remove(KvToHostPath(strQuote));
            s.Step((std::string("File > Save as in new folder..., ") + c.pszNewName + "; " + c.pszWhat).c_str());
            s.ChooseMenu("File>Save as in new folder...");
            HWND hNew = s.WaitForDialog(SCENARIO_DLG_NEW);
            s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, c.pszNewName);
            s.TypeInto(hNew, SCENARIO_NEW_PROJECT_FOLDER, c.pszNewName);
            s.ClickControl(hNew, IDOK);
            s.WaitForDialogGone(SCENARIO_DLG_NEW);
            vAnswer(s, c.answer);
            // The old place's archive takes the project as it was saved there.
            vAnswer(s, {"The project has been archived in", false, IDOK});
            const CString strTail = CString(c.pszNewName) + "\\" + c.pszNewName + ".kqv";
            CString strPath;
            s.WaitUntil([&] {
                strPath = pGetActiveDoc() != nullptr ? pGetActiveDoc()->GetPathName() : CString();
                return strPath.Right(strTail.GetLength()).CompareNoCase(strTail) == 0;
            }, "the project is named after its new place");
            EXPECT_TRUE(fs::exists(KvToHostPath(strPath))) << "the package in the new folder";
            EXPECT_TRUE(fs::exists(KvToHostPath(strQuote))) << "the quotation file " << (LPCTSTR)strQuote;
            vCloseDiscardingChanges(s);
            vStillResponsive(s);
        }
        vExitDiscardingChanges(s);
    });
}

// Closing a project opened from its archive, with both close settings on
// Ask: No to rearchiving leaves the archive as it was; Yes writes it, and
// the question about the project folder then keeps (No) or removes (Yes)
// the folder.
TEST(ArchiveQuestions, ClosingAnArchivedProjectAsksToRearchiveAndToDeleteTheFolder)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("archive-close-questions");
    fs::remove_all(folder);
    const fs::path archive = folder / "archives" / "north house.kqz";
    ASSERT_NO_FATAL_FAILURE(vZip(archive, {{"north house.kqv", sample}}));
    const fs::path unpacked = folder / "jobs" / "north house";

    const struct
    {
        const char* pszWhat;
        std::vector<Answer> aAnswers;
        bool bArchiveWritten;
        bool bFolderStays;
    } aCases[] = {
        {"No to rearchiving: the archive stays as it was, the folder too", {{kRearchive, true, IDNO}}, false, true},
        {"Yes to rearchiving, No to deleting: the archive is written, the folder stays",
         {{kRearchive, true, IDYES}, {kDeleteFolder, true, IDNO}}, true, true},
        {"Yes to rearchiving, Yes to deleting: the archive is written, the folder goes",
         {{kRearchive, false, IDYES}, {kDeleteFolder, false, IDYES}}, true, false},
        {"Yes to rearchiving where a folder took the archive's place: the failure is told, Escape; the folder stays",
         {{kRearchive, false, IDYES}, {kCompressFailed, false, 0}}, false, true},
    };

    vRunScenario("ArchiveCloseQuestions", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vSetArchiveSettings(s, {{"UnpackFolder", strProgramPath(folder / "jobs")},
                                {"ArchiveFolder", strProgramPath(folder / "archives")},
                                {"AutoArchiveOnClose", "2"},
                                {"DeleteAfterArchiving", "2"}});
        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            vOpenArchive(s, archive);
            s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1 && pGetActiveKapView() != nullptr; },
                        "the archived project is open");
            const bool bFolderInTheWay = &c == &aCases[std::size(aCases) - 1];
            const std::string strArchived = strFileBytes(archive);
            if (bFolderInTheWay) {
                fs::remove(archive);
                fs::create_directories(archive);
            }
            // An archive written again is newer than this.
            const auto tOld = fs::file_time_type::clock::now() - std::chrono::hours(1);
            fs::last_write_time(archive, tOld);
            const std::string strBefore = strFileBytes(archive);

            s.Step(c.pszWhat);
            s.ChooseMenu("File>Close");
            for (const Answer& a : c.aAnswers)
                vAnswer(s, a);
            s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
            EXPECT_EQ(fs::last_write_time(archive) != tOld, c.bArchiveWritten);
            if (bFolderInTheWay) {
                EXPECT_TRUE(fs::is_directory(archive)) << "nothing was written in the folder's place";
                fs::remove_all(archive);
                std::ofstream(archive, std::ios::binary) << strArchived;
            } else if (!c.bArchiveWritten) {
                EXPECT_TRUE(strFileBytes(archive) == strBefore);
            }
            EXPECT_NE(strZipListing(archive).find("north house.kqv"), std::string::npos);
            EXPECT_EQ(fs::exists(unpacked / "north house.kqv"), c.bFolderStays);
            vStillResponsive(s);
        }
        vExitDiscardingChanges(s);
    });
}

// File > Pack project: a project that is open cannot be chosen; an archive
// already in the target folder asks, and Cancel, Escape, Skip, Replace and
// Rename each do what they say; a pack that fails asks whether to go on.
TEST(ArchiveQuestions, PackingProjectsAsksAboutOpenProjectsExistingArchivesAndFailures)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("archive-pack-questions");
    fs::remove_all(folder);
    for (const char* psz : {"barn", "shed"}) {
        fs::create_directories(folder / "projects" / psz);
        fs::copy_file(sample, folder / "projects" / psz / (std::string(psz) + ".kqv"));
    }
    const fs::path packed = folder / "packed";
    std::ofstream(folder / "old.txt") << "the barn as it was packed before\n";
    const CString strProjects = strProgramPath(folder / "projects");

    enum ETarget { TARGET_FREE, TARGET_FOLDER };
    const struct
    {
        const char* pszWhat;
        int nChoice;              // the conflict dialog's radio button, 0 to leave it
        const char* pszNewName;   // for Rename
        ETarget eNewName;         // a folder stands where the renamed archive goes
        int nConflictAnswer;      // IDOK, IDCANCEL, or 0 for Escape
        int nFailureAnswer;       // the question after a failed pack, 0 without one
        const char* pszResult;
        bool bBarnZipPacked;          // else it stays as it was
        const char* pszRenamedZip;    // the archive a rename writes, null without one
        bool bShedPacked;
    } aCases[] = {
        {"Cancel: nothing more is packed", 0, nullptr, TARGET_FREE, IDCANCEL, 0, "Canceled.", false, nullptr,
         false},
        {"Escape: the same as Cancel", 0, nullptr, TARGET_FREE, 0, 0, "Canceled.", false, nullptr, false},
        {"No, skip: the barn's archive stays, the shed is packed", CRArchiveConflict::IDC_SKIP, nullptr, TARGET_FREE,
         IDOK, 0, "1 project packed.", false, nullptr, true},
        {"Yes: the barn is packed into its archive", CRArchiveConflict::IDC_YES, nullptr, TARGET_FREE, IDOK, 0,
         "2 project packed.", true, nullptr, true},
        {"No, rename: the barn goes into an archive of the new name", CRArchiveConflict::IDC_RENAME, "barn copy",
         TARGET_FREE, IDOK, 0, "2 project packed.", false, "barn copy.zip", true},
        {"A rename onto a folder fails; Cancel to going on", CRArchiveConflict::IDC_RENAME, "barn dir", TARGET_FOLDER,
         IDOK, IDCANCEL, "Canceled.", false, nullptr, false},
        {"A rename onto a folder fails; OK goes on with the shed", CRArchiveConflict::IDC_RENAME, "barn dir",
         TARGET_FOLDER, IDOK, IDOK, "1 project packed.", false, nullptr, true},
    };

    vRunScenario("ArchivePackQuestions", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        auto fnOpenPack = [&] {
            s.ChooseMenu("File>Pack project...");
            HWND hPack = s.WaitForDialog(CRArchiveProjectsDlg::IDD);
            s.TypeInto(hPack, CRArchiveProjectsDlg::IDC_FROM, strProjects);
            // Leaving the From folder lists its projects.
            s.TypeInto(hPack, CRArchiveProjectsDlg::IDC_TO, strProgramPath(packed));
            s.WaitUntil(
                [hPack] {
                    return ::SendMessage(::GetDlgItem(hPack, CRArchiveProjectsDlg::IDC_LIST), LVM_GETITEMCOUNT, 0, 0) ==
                           2;
                },
                "the barn and the shed are listed");
            return hPack;
        };

        s.Step("With the barn open, File > Pack project, Select all: the barn is refused");
        vOpenPackage(s, strProgramPath(folder / "projects" / "barn" / "barn.kqv"));
        HWND hPack = fnOpenPack();
        s.ClickControl(hPack, CRArchiveProjectsDlg::IDC_SELECT_ALL);
        vAnswer(s, {kProjectOpen, false, 0});
        // Select all goes on with the rows after the refused one.
        s.WaitUntil(
            [&] {
                auto* pList =
                    static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(hPack, CRArchiveProjectsDlg::IDC_LIST)));
                return pList->GetItemCount() == 2 && pList->GetItemText(0, 0) == "barn" && !pList->GetCheck(0) &&
                       pList->GetCheck(1);
            },
            "the open barn is not chosen, the shed is");
        s.ClickControl(hPack, IDCANCEL);
        s.WaitForDialogGone(CRArchiveProjectsDlg::IDD);
        vCloseDiscardingChanges(s);

        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            fs::remove_all(packed);
            ASSERT_NO_FATAL_FAILURE(vZip(packed / "barn.zip", {{"old.txt", folder / "old.txt"}}));
            const std::string strOldZip = strFileBytes(packed / "barn.zip");
            if (c.eNewName == TARGET_FOLDER)
                fs::create_directories(packed / (std::string(c.pszNewName) + ".zip"));
            s.Step((std::string("File > Pack project, Select all, OK: the barn's archive is there; ") + c.pszWhat)
                       .c_str());
            hPack = fnOpenPack();
            s.ClickControl(hPack, CRArchiveProjectsDlg::IDC_SELECT_ALL);
            s.ClickControl(hPack, IDOK);
            s.WaitForDialogGone(CRArchiveProjectsDlg::IDD);
            HWND hConflict = s.WaitForDialog(CRArchiveConflict::IDD);
            EXPECT_EQ(s.GetControlText(hConflict, CRArchiveConflict::IDC_TEXT), CString("barn already exists. Replace?"));
            if (c.nChoice != 0)
                s.ClickControl(hConflict, c.nChoice);
            if (c.pszNewName != nullptr)
                s.TypeInto(hConflict, CRArchiveConflict::IDC_NEW_NAME, c.pszNewName);
            if (c.nConflictAnswer == 0)
                s.PressKey(VK_ESCAPE);
            else
                s.ClickControl(hConflict, c.nConflictAnswer);
            if (c.eNewName != TARGET_FOLDER) {
                s.WaitForDialogGone(CRArchiveConflict::IDD);
            } else {
                // The new name is taken as well: it is asked about in turn,
                // and Yes tries to pack over what stands there. The next
                // question comes in a dialog of the same template, as soon
                // as the answered one has ended, so no moment without one
                // need be seen; a dialog that was answered is never the one
                // found, and its text tells which question it is.
                hConflict = s.WaitForDialog(CRArchiveConflict::IDD);
                EXPECT_EQ(s.GetControlText(hConflict, CRArchiveConflict::IDC_TEXT),
                          CString(c.pszNewName) + " already exists. Replace?");
                s.ClickControl(hConflict, CRArchiveConflict::IDC_YES);
                s.ClickControl(hConflict, IDOK);
                s.WaitForDialogGone(CRArchiveConflict::IDD);
            }
            if (c.nFailureAnswer != 0) {
                // The pack's own message names the file and why; the run
                // then asks whether to go on.
                const CString strWhy = s.WaitForMessageBox(kPackFailed);
                EXPECT_GE(strWhy.Find('\n'), 0) << (LPCTSTR)strWhy;
                s.AnswerMessageBox(IDOK);
                for (int i = 0; i < 100; ++i) {
                    if (s.WaitForMessageBox(kPackFailed).Find('\n') < 0)
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                s.AnswerMessageBox(c.nFailureAnswer);
            }
            s.WaitForMessageBox(c.pszResult);
            s.Screenshot(c.pszResult);
            // The result's only button is OK: Escape answers it.
            s.PressKey(VK_ESCAPE);
            vStillResponsive(s);
            if (c.bBarnZipPacked)
                EXPECT_NE(strZipListing(packed / "barn.zip").find("barn.kqv"), std::string::npos);
            else
                EXPECT_TRUE(strFileBytes(packed / "barn.zip") == strOldZip);
            if (c.pszRenamedZip != nullptr)
                EXPECT_NE(strZipListing(packed / c.pszRenamedZip).find("barn.kqv"), std::string::npos);
            EXPECT_EQ(strZipListing(packed / "shed.zip").find("shed.kqv") != std::string::npos, c.bShedPacked);
        }
        vExitDiscardingChanges(s);
    });
}

// A project opened through the local cache goes back to its source when it
// closes: a source that has gone is told about, and a source changed after
// the copy was taken asks; No leaves the source as it is, Yes pushes the
// cached copy over it. Each way the project closes and the program goes on.
TEST(ArchiveQuestions, ClosingACachedProjectTellsAboutAMissingSourceAndAsksAboutANewerOne)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("archive-cache-questions");
    fs::remove_all(folder);
    const fs::path source = folder / "server" / "barn" / "barn.kqv";
    const std::string strServerCopy = "the barn as changed on the server\n";

    enum ESource { SOURCE_GONE, SOURCE_NEWER };
    const struct
    {
        const char* pszWhat;
        ESource eSource;
        Answer answer;
        bool bPushed;
    } aCases[] = {
        {"the source has gone: told, Escape", SOURCE_GONE, {"Cannot push cached project to the server", false, 0},
         false},
        {"the source is newer, No: it stays as it is", SOURCE_NEWER,
         {"Project file on server is newer than cached project", true, IDNO}, false},
        {"the source is newer, Yes: the cached copy goes over it", SOURCE_NEWER,
         {"Project file on server is newer than cached project", false, IDYES}, true},
    };

    vRunScenario("ArchiveCacheQuestions", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.OnUi([&] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            ASSERT_NE(pFrame, nullptr);
            CRLocalCacheSettings settings;
            pFrame->vGetProgramSettings(settings);
            settings.bUseLocalCache = true;
            settings.strLocalCacheFolder = strProgramPath(folder / "cache");
            pFrame->vSetProgramSettings(settings);
        });
        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            fs::create_directories(source.parent_path());
            fs::copy_file(sample, source, fs::copy_options::overwrite_existing);
            vOpenPackage(s, strProgramPath(source));
            CString strOpened;
            s.OnUi([&] { strOpened = pGetActiveDoc()->GetPathName(); });
            ASSERT_NE(strOpened.CompareNoCase(strProgramPath(source)), 0) << "the project is worked on in the cache";
            if (c.eSource == SOURCE_GONE) {
                fs::remove(source);
            } else {
                std::ofstream(source, std::ios::binary) << strServerCopy;
                fs::last_write_time(source, fs::file_time_type::clock::now() + std::chrono::hours(1));
            }
            s.Step((std::string("File > Close: ") + c.pszWhat).c_str());
            s.ChooseMenu("File>Close");
            vAnswer(s, c.answer);
            s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
            if (c.eSource == SOURCE_NEWER) {
                if (c.bPushed)
                    EXPECT_TRUE(strFileBytes(source) == strFileBytes(sample)) << "the cached copy went to the server";
                else
                    EXPECT_TRUE(strFileBytes(source) == strServerCopy) << "the server's copy stayed";
            }
            vStillResponsive(s);
        }
        vExitDiscardingChanges(s);
    });
}

// An archive handed over by another program (a second start with the
// archive) asks for the project's folder name and the folder to unpack to
// when the settings say so: Cancel or Escape in either ends the open before
// anything is unpacked; OK to both opens the project there.
TEST(ArchiveQuestions, AnArchiveHandedOverAsksForItsNameAndFolderAndCancelUnpacksNothing)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("archive-handed-over");
    fs::remove_all(folder);
    const fs::path archive = folder / "mail" / "north house.kqz";
    ASSERT_NO_FATAL_FAILURE(vZip(archive, {{"north house.kqv", sample}}));
    fs::create_directories(folder / "jobs");
    fs::create_directories(folder / "picked");
    constexpr UINT nNameDlg = 3121;
    constexpr int nNameEdit = 1379;

    const struct
    {
        const char* pszWhat;
        int nNameAnswer;    // IDOK, IDCANCEL, 0 for Escape
        int nFolderAnswer;  // the same for the folder picker; -1: not reached
        bool bOpens;
    } aCases[] = {
        {"Cancel to the name: nothing is unpacked", IDCANCEL, -1, false},
        {"Escape to the name: nothing is unpacked", 0, -1, false},
        {"OK to a new name, Cancel to the folder: nothing is unpacked", IDOK, IDCANCEL, false},
        {"OK to a new name, Escape to the folder: nothing is unpacked", IDOK, 0, false},
        {"OK to a new name, OK to the folder: the project opens there", IDOK, IDOK, true},
    };

    vRunScenario("ArchiveHandedOver", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vSetArchiveSettings(s, {{"UnpackFolder", strProgramPath(folder / "jobs")},
                                {"ConfirmProjectName", "1"},
                                {"ConfirmFolderName", "1"}});
        const fs::path program = fs::canonical("/proc/self/exe").parent_path() / "KapViewer";
        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            s.Step("A second start of the program with the archive hands it to this one");
            int nStatus = -1;
            const std::string strSecond = strRunCommand("'" + program.string() + "' '" + archive.string() + "'", nStatus);
            EXPECT_EQ(nStatus, 0) << strSecond;
            s.Step(c.pszWhat);
            HWND hName = s.WaitForDialog(nNameDlg);
            EXPECT_EQ(s.GetControlText(hName, nNameEdit), CString("north house"));
            if (c.nNameAnswer == IDOK)
                s.TypeInto(hName, nNameEdit, "south house");
            if (c.nNameAnswer == 0)
                s.PressKey(VK_ESCAPE);
            else
                s.ClickControl(hName, c.nNameAnswer);
            s.WaitForDialogGone(nNameDlg);
            if (c.nFolderAnswer != -1) {
                HWND hFolder = s.WaitForDialog(SCENARIO_FILE_DIALOG);
                s.TypeInto(hFolder, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / "picked"));
                if (c.nFolderAnswer == 0)
                    s.PressKey(VK_ESCAPE);
                else
                    s.ClickControl(hFolder, c.nFolderAnswer);
                s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
            }
            if (c.bOpens) {
                s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1 && pGetActiveKapView() != nullptr; },
                            "the archived project is open");
                CString strPath;
                s.OnUi([&] { strPath = pGetActiveDoc()->GetPathName(); });
                EXPECT_EQ(strPath.CompareNoCase(strProgramPath(folder / "picked" / "south house" / "north house.kqv")), 0)
                    << (LPCTSTR)strPath;
            } else {
                vStillResponsive(s);
                EXPECT_EQ(nOpenProjects(s), 0);
                EXPECT_FALSE(fs::exists(folder / "jobs" / "north house"));
                EXPECT_FALSE(fs::exists(folder / "jobs" / "south house"));
                EXPECT_FALSE(fs::exists(folder / "picked" / "south house"));
            }
        }
        vExitDiscardingChanges(s);
    });
}

// File > Unpack project: the folder of an open project cannot be chosen;
// a project folder already there asks, and Cancel, Skip, Replace and
// Rename each do what they say to the folders.
TEST(ArchiveQuestions, UnpackingProjectsAsksAboutOpenProjectsAndExistingFolders)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("archive-unpack-questions");
    fs::remove_all(folder);
    ASSERT_NO_FATAL_FAILURE(vZip(folder / "packed" / "barn.zip", {{"barn.kqv", sample}}));
    const fs::path projects = folder / "projects";
    const std::string strOldBarn = "the barn as it was before\n";

    const struct
    {
        const char* pszWhat;
        int nChoice;             // the conflict dialog's radio button, 0 to leave it
        const char* pszNewName;  // for Rename
        int nConflictAnswer;     // IDOK or IDCANCEL
        const char* pszResult;
        bool bBarnReplaced;
        const char* pszRenamedFolder;
    } aCases[] = {
        {"Cancel: nothing is unpacked", 0, nullptr, IDCANCEL, "Canceled.", false, nullptr},
        {"No, skip: the barn's folder stays", CRArchiveConflict::IDC_SKIP, nullptr, IDOK, "0 project unpacked.", false,
         nullptr},
        {"Yes: the barn's folder is replaced", CRArchiveConflict::IDC_YES, nullptr, IDOK, "1 project unpacked.", true,
         nullptr},
        {"No, rename: the barn goes into a folder of the new name", CRArchiveConflict::IDC_RENAME, "barn copy", IDOK,
         "1 project unpacked.", false, "barn copy"},
    };

    vRunScenario("ArchiveUnpackQuestions", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        auto fnOpenUnpack = [&] {
            s.ChooseMenu("File>Unpack project...");
            HWND hDlg = s.WaitForDialog(CRArchiveProjectsDlg::IDD);
            s.TypeInto(hDlg, CRArchiveProjectsDlg::IDC_FROM, strProgramPath(folder / "packed"));
            // Leaving the From folder lists its archives.
            s.TypeInto(hDlg, CRArchiveProjectsDlg::IDC_TO, strProgramPath(projects));
            s.WaitUntil(
                [hDlg] {
                    return ::SendMessage(::GetDlgItem(hDlg, CRArchiveProjectsDlg::IDC_LIST), LVM_GETITEMCOUNT, 0, 0) ==
                           1;
                },
                "the barn's archive is listed");
            return hDlg;
        };

        s.Step("With the barn open from the project folder, File > Unpack project, Select all: the barn is refused");
        fs::create_directories(projects / "barn");
        fs::copy_file(sample, projects / "barn" / "barn.kqv");
        vOpenPackage(s, strProgramPath(projects / "barn" / "barn.kqv"));
        HWND hDlg = fnOpenUnpack();
        s.ClickControl(hDlg, CRArchiveProjectsDlg::IDC_SELECT_ALL);
        vAnswer(s, {kProjectOpen, false, IDOK});
        s.WaitUntil(
            [&] {
                auto* pList =
                    static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(hDlg, CRArchiveProjectsDlg::IDC_LIST)));
                return !pList->GetCheck(0) && !::IsWindowEnabled(::GetDlgItem(hDlg, IDOK));
            },
            "the open barn is not chosen and OK is not offered");
        s.ClickControl(hDlg, IDCANCEL);
        s.WaitForDialogGone(CRArchiveProjectsDlg::IDD);
        vCloseDiscardingChanges(s);

        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            fs::remove_all(projects);
            fs::create_directories(projects / "barn");
            std::ofstream(projects / "barn" / "barn.kqv", std::ios::binary) << strOldBarn;
            s.Step((std::string("File > Unpack project, Select all, OK: the barn's folder is there; ") + c.pszWhat)
                       .c_str());
            hDlg = fnOpenUnpack();
            s.ClickControl(hDlg, CRArchiveProjectsDlg::IDC_SELECT_ALL);
            s.ClickControl(hDlg, IDOK);
            s.WaitForDialogGone(CRArchiveProjectsDlg::IDD);
            HWND hConflict = s.WaitForDialog(CRArchiveConflict::IDD);
            if (c.nChoice != 0)
                s.ClickControl(hConflict, c.nChoice);
            if (c.pszNewName != nullptr)
                s.TypeInto(hConflict, CRArchiveConflict::IDC_NEW_NAME, c.pszNewName);
            s.ClickControl(hConflict, c.nConflictAnswer);
            s.WaitForDialogGone(CRArchiveConflict::IDD);
            s.WaitForMessageBox(c.pszResult);
            s.AnswerMessageBox(IDOK);
            vStillResponsive(s);
            EXPECT_TRUE(strFileBytes(projects / "barn" / "barn.kqv") ==
                        (c.bBarnReplaced ? strFileBytes(sample) : strOldBarn));
            if (c.pszRenamedFolder != nullptr)
                EXPECT_TRUE(strFileBytes(projects / c.pszRenamedFolder / "barn.kqv") == strFileBytes(sample));
            EXPECT_TRUE(fs::exists(folder / "packed" / "barn.zip")) << "the archive stays";
        }
        vExitDiscardingChanges(s);
    });
}

// A new project marked for archiving says where its archive went when it
// closes; Escape answers that message (its only button is OK), and the
// archive holds the project's package.
TEST(ArchiveQuestions, ANewProjectArchivedOnCloseSaysWhereAndEscapeAnswersIt)
{
    const fs::path folder = pathScenarioOutputFolder("archive-new-project");
    fs::remove_all(folder);
    fs::create_directories(folder / "archives");
    const fs::path archive = folder / "archives" / "west house.kqz";
    constexpr int nArchiveOnClose = 2137;

    vRunScenario("ArchiveNewProject", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vSetArchiveSettings(s, {{"ArchiveFolder", strProgramPath(folder / "archives")}});
        s.Step("File > New...: archived when it closes, no roof wizard, the standard template");
        HWND hNew = hNewProjectDialogWithoutWizard(s);
        s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, "west house");
        bool bArchive = false;
        s.OnUi([&] { bArchive = ::IsDlgButtonChecked(hNew, nArchiveOnClose) == BST_CHECKED; });
        if (!bArchive)
            s.ClickControl(hNew, nArchiveOnClose);
        s.ClickControl(hNew, IDOK);
        vTakeTemplateForTheNewProject(s, "standard.kqt");

        s.Step("File > Close, Yes to keeping it: the archive is written and the message says where; Escape");
        s.ChooseMenu("File>Close");
        vAnswerSaveQuestion(s, IDYES);
        const CString strTold = s.WaitForMessageBox("The project has been archived in");
        EXPECT_GE(strTold.Find(strProgramPath(archive)), 0) << (LPCTSTR)strTold;
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
        EXPECT_FALSE(s.MessageBoxShown());
        vStillResponsive(s);
        vExitDiscardingChanges(s);
    });
    EXPECT_NE(strZipListing(archive).find("west house.kqv"), std::string::npos) << strZipListing(archive);
}

// With the local cache on, a new project is packed into an archive in its
// job folder and worked on as a copy in the cache whose source is that
// archive. The house built in it stays open; when its close cannot pack the
// copy (a file of it cannot be read) the user is told, the archive stays as
// it was and the house stays open; the next close packs it into the archive,
// the cached copy goes, and the archive opens again as the house.
TEST(ArchiveQuestions, ANewProjectWithTheLocalCacheStaysOpenAndItsCloseFillsItsArchive)
{
    const fs::path folder = pathScenarioOutputFolder("archive-cache-new");
    fs::remove_all(folder);
    const fs::path cache = folder / "cache";
    fs::create_directories(cache);
    fs::path archive, copy, unreadable;

    vRunScenario("ArchiveCacheNew", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.OnUi([&] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            ASSERT_NE(pFrame, nullptr);
            CRLocalCacheSettings settings;
            pFrame->vGetProgramSettings(settings);
            settings.bUseLocalCache = true;
            settings.strLocalCacheFolder = strProgramPath(cache);
            pFrame->vSetProgramSettings(settings);
        });
        vNewHouseWithTheRoofWizard(s, "north", nullptr);
        s.Step("The new house is open from the cache; its job folder holds its archive and nothing else of it");
        CString strPath, strSource;
        s.OnUi([&] {
            strPath = pGetActiveDoc()->GetPathName();
            strSource = pGetActiveDoc()->strGetCacheSourceFile();
        });
        EXPECT_EQ(nActiveWalls(s), 4);
        copy = KvToHostPath(strPath);
        archive = KvToHostPath(strSource);
        EXPECT_EQ(copy.parent_path().parent_path(), cache) << copy;
        EXPECT_EQ(archive.filename(), "north.kqz") << archive;
        ASSERT_TRUE(fs::is_regular_file(archive));
        for (const auto& entry : fs::directory_iterator(archive.parent_path()))
            EXPECT_TRUE(entry.path() == archive || entry.path().extension() == ".__#" ||
                        entry.path().extension() == ".__#2")
                << entry.path();
        const std::string strEmptyArchive = strFileBytes(archive);
        s.Screenshot("cached-new-house");

        s.Step("A file of the cached copy cannot be read: File > Close, Yes; the packing fails and says so");
        unreadable = copy.parent_path() / "notes.txt";
        std::ofstream(unreadable) << "a note beside the house\n";
        fs::permissions(unreadable, fs::perms::none);
        bool bGaveUp = false;
        s.OnUi([&] { bGaveUp = kvchildrun::bGiveUpOverridingPermissions(); });
        bool bReadable = true;
        s.OnUi([&] { bReadable = std::ifstream(unreadable).good(); });
        if (bGaveUp && !bReadable) {
            s.ChooseMenu("File>Close");
            vAnswerSaveQuestion(s, IDYES);
            const CString strWhy = s.WaitForMessageBox(kPackFailed);
            EXPECT_GE(strWhy.Find("north.kqz"), 0) << (LPCTSTR)strWhy;
            s.PressKey(VK_ESCAPE);
            const CString strTold = s.WaitForMessageBox(kCompressFailed);
            EXPECT_GE(strTold.Find(strPath), 0) << (LPCTSTR)strTold;
            s.AnswerMessageBox(IDOK);
            EXPECT_FALSE(s.MessageBoxShown());
            EXPECT_EQ(nOpenProjects(s), 1) << "the house stays open";
            EXPECT_TRUE(strFileBytes(archive) == strEmptyArchive) << "the archive stays as it was";
            EXPECT_TRUE(bWholePackage(copy)) << "the house is kept in the cache";
        } else {
            std::cerr << "[ note ] the packing failure is not tried: this run can read any file\n";
        }
        fs::remove(unreadable);

        s.Step("File > Close again: the house goes into its archive and the cached copy goes");
        s.ChooseMenu("File>Close");
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
        EXPECT_FALSE(s.MessageBoxShown());
        EXPECT_FALSE(fs::exists(copy));
        EXPECT_TRUE(strFileBytes(archive) != strEmptyArchive);
        EXPECT_NE(strZipListing(archive).find("north.kqv"), std::string::npos) << strZipListing(archive);
        for (const auto& entry : fs::directory_iterator(archive.parent_path()))
            EXPECT_EQ(entry.path(), archive) << "the locks are released and nothing else is left";

        s.Step("File > Open the archive: the house comes back with its walls and its roof");
        vOpenPackage(s, strProgramPath(archive));
        EXPECT_EQ(nActiveWalls(s), 4);
        s.OnUi([] { EXPECT_GT(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), 0); });
        vExitDiscardingChanges(s);
    });
}
