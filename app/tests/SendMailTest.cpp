// Send mail: what the package holds for each choice of the mail dialog and
// what reaches the desktop's compose tool (a stand-in of our own on the
// PATH that writes down its arguments).
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/tests/PackageFilesSupport.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/tests/KvChildRun.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"
#include "runtime/ZipFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// A check box of the mail dialog set as the case wants it.
void vSetCheck(CKvDialogScript& s, int nId, bool bChecked)
{
    if ((s.GetCheck(nId) == 1u) != bChecked)
        s.Click(nId);
}

class SendMailTest : public PackageDriverTest
{
protected:
    std::string m_strSavedPath;

    void SetUp() override
    {
        PackageDriverTest::SetUp();
        const char* psz = std::getenv("PATH");
        m_strSavedPath = psz ? psz : "";
        const std::filesystem::path bin = m_root / "bin";
        std::filesystem::create_directories(bin);
        WriteHostFile(bin / "xdg-email",
                      "#!/bin/sh\n" + KvShPrintsWholeTo("printf '%s\\n' \"$@\"", m_root / "xdg-email.args"));
        ::chmod((bin / "xdg-email").c_str(), 0755);
        setenv("PATH", bin.c_str(), 1);
        std::filesystem::create_directories(DrivePath("c/jobs/House"));
        m_doc.SetPathName("c:\\jobs\\House\\House.kqp", FALSE);
        WriteHostFile(DrivePath("c/jobs/House/House.kqp"), "project");
        WriteHostFile(DrivePath("c/jobs/House/T1.zqp"), "design");
        WriteHostFile(DrivePath("c/jobs/House/tmp/T1.dat"), "result");
        m_doc.SetModifiedFlag(FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        setenv("PATH", m_strSavedPath.c_str(), 1);
        PackageDriverTest::TearDown();
    }
    std::vector<std::string> ToolArgs()
    {
        std::string strText = ReadHostFile(m_root / "xdg-email.args");
        std::vector<std::string> args;
        for (size_t nStart = 0, nAt; (nAt = strText.find('\n', nStart)) != std::string::npos; nStart = nAt + 1)
            args.push_back(strText.substr(nStart, nAt - nStart));
        return args;
    }
    // The lower-case names of a package's entries, subfolders as "tmp/...".
    std::set<std::string> Entries(const std::string& strHostPackage)
    {
        const std::filesystem::path out = DrivePath("c/unpacked");
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        std::filesystem::copy_file(strHostPackage, DrivePath("c/mailed.zip"),
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(nUnzipArchive("c:\\mailed.zip", "c:\\unpacked", 1), 0);
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
            if (entry.is_regular_file())
            {
                std::string str = std::filesystem::relative(entry.path(), out).generic_string();
                for (char& ch : str)
                    ch = char(std::tolower((unsigned char)ch));
                names.insert(str);
            }
        return names;
    }
    void Send(int nAttachment, bool bArchive)
    {
        CKvTestDriver::AnswerDialog(993, [nAttachment, bArchive](CKvDialogScript& s) {
            s.Click(1941 + nAttachment);
            vSetCheck(s, 2182, bArchive);
            s.Ok();
        });
        m_doc.OnSendMail();
    }
    CKapDoc m_doc;
};

TEST_F(SendMailTest, TheRoofLayoutOfAnUnsignedProjectIsMailedAsTheBareProjectFile)
{
    Send(0, true);
    // The command marks the project changed first, so a fresh copy goes.
    const std::vector<std::string> args = ToolArgs();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[1], "--attach");
    EXPECT_EQ(std::filesystem::path(args[2]).filename().string(), "House.kqp");
    EXPECT_NE(args[2], DrivePath("c/jobs/House/House.kqp").string());
    EXPECT_GT(ReadHostFile(args[2]).size(), std::string("project").size());
    EXPECT_EQ(iGetProfileInt("Mail", "Attachment", -1, CKapApp::strGetIniPath(TRUE)), 0);
}

TEST_F(SendMailTest, TrussFilesAndDesignResultsArePackedAsTheArchiveFormatSays)
{
    struct Case
    {
        const char* pszName;
        int nAttachment;
        bool bArchive;
        const char* pszPackage;
        bool bResults;
    };
    const Case cases[] = {
        {"truss files as a project archive", 1, true, "House.kqz", false},
        {"truss files as a zip file", 1, false, "House.zip", false},
        {"design results", 2, true, "House.kqz", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Send(c.nAttachment, c.bArchive);
        const std::vector<std::string> args = ToolArgs();
        ASSERT_EQ(args.size(), 3u);
        EXPECT_EQ(args[1], "--attach");
        EXPECT_EQ(std::filesystem::path(args[2]).filename().string(), c.pszPackage);
        const std::set<std::string> names = Entries(args[2]);
        EXPECT_EQ(names.count("house.kqp"), 1u);
        EXPECT_EQ(names.count("t1.zqp"), 1u);
        EXPECT_EQ(names.count("tmp/t1.dat"), c.bResults ? 1u : 0u);
        EXPECT_EQ(iGetProfileInt("Mail", "KQZ", -1, CKapApp::strGetIniPath(TRUE)), c.bArchive ? 1 : 0);
    }
}

// A package that cannot be written (here the file-size limit, as a full
// disk) says which file and why, and nothing is handed to the mail program.
TEST_F(SendMailTest, APackageThatCannotBeWrittenSaysWhichFileAndWhyAndSendsNothing)
{
    std::string strDesign(64 << 10, '\0');
    std::mt19937 random(5);
    for (char& ch : strDesign)
        ch = char(random());
    WriteHostFile(DrivePath("c/jobs/House/T2.zqp"), strDesign);
    const std::string strTold = kvchildrun::RunInChild({16 << 10, false}, [&] {
        CKvTestDriver::AnswerMessageBox("", IDOK);
        Send(1, true);
        std::string str;
        for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
            str += std::string((LPCTSTR)box.strText) + "|";
        return str;
    });
    EXPECT_EQ(strTold.rfind("Error packing files!\nDisk full while accessing ", 0), 0u) << strTold;
    EXPECT_NE(strTold.find("House.kqz.|"), std::string::npos) << strTold;
    EXPECT_FALSE(std::filesystem::exists(m_root / "xdg-email.args"));
}

// The settings archive goes into the package beside the project; when it
// cannot be made the package goes without it, and the user is told which
// file and why.
TEST_F(SendMailTest, ASettingsArchiveThatCannotBeMadeIsToldAndLeftOut)
{
    // The settings archive is made for a running program only.
    CKapApp app;
    char szTemp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, szTemp);
    const std::filesystem::path config = std::filesystem::path(KvToHostPath(szTemp)) / "configfiles.zip";
    struct Case
    {
        const char* pszName;
        bool bBlocked; // a folder stands where the archive is made
    };
    for (const Case& c : {Case {"made", false}, Case {"blocked", true}})
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove_all(config);
        if (c.bBlocked)
            std::filesystem::create_directories(config / "in the way");
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox("", IDOK);
        Send(1, true);
        std::string strTold;
        for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
            strTold += std::string((LPCTSTR)box.strText) + "|";
        const std::vector<std::string> args = ToolArgs();
        ASSERT_EQ(args.size(), 3u) << "the package is mailed either way";
        const std::set<std::string> names = Entries(args[2]);
        EXPECT_EQ(names.count("house.kqp"), 1u);
        std::string strNames;
        for (const std::string& str : names)
            strNames += str + " ";
        EXPECT_EQ(names.count("configfiles.zip"), c.bBlocked ? 0u : 1u) << strNames << " told: " << strTold;
        if (c.bBlocked)
        {
            EXPECT_EQ(strTold.rfind("Error packing files!\n", 0), 0u) << strTold;
            EXPECT_NE(strTold.find("configfiles.zip"), std::string::npos) << strTold;
        }
        else
            EXPECT_EQ(strTold, "");
    }
    std::filesystem::remove_all(config);
}

// With "Viewer-file" the project goes as one viewer package, whatever the
// other choices say, and the package is gone once the mail program has it;
// only the download link brings a text with it.
TEST_F(SendMailTest, TheViewerFileGoesAloneAndOnlyTheLinkChoiceGivesTheMailAText)
{
    for (const bool bLink : {false, true})
    {
        SCOPED_TRACE(bLink ? "with the link" : "without the link");
        std::filesystem::remove(m_root / "xdg-email.args");
        CKvTestDriver::Reset();
        // The other packages' choices, remembered from an earlier mail and
        // hidden while "Viewer-file" is ticked.
        for (const char* pszKey : {"LocalFiles", "LockTimberAndPlates", "KQZ"})
            bWriteProfileString("Mail", pszKey, "1", CKapApp::strGetIniPath(TRUE));
        bWriteProfileString("Mail", "Attachment", "2", CKapApp::strGetIniPath(TRUE));
        CKvTestDriver::AnswerDialog(993, [bLink](CKvDialogScript& s) {
            vSetCheck(s, 2053, true);
            vSetCheck(s, 2073, bLink);
            s.Ok();
        });
        m_doc.OnSendMail();
        const std::vector<std::string> args = ToolArgs();
        ASSERT_EQ(args.size(), bLink ? 5u : 3u);
        EXPECT_EQ(args[0], "--utf8");
        if (bLink)
        {
            EXPECT_EQ(args[1], "--body");
            EXPECT_NE(args[2].find("<p>"), std::string::npos) << args[2];
        }
        EXPECT_EQ(args[args.size() - 2], "--attach");
        EXPECT_EQ(std::filesystem::path(args.back()).filename().string(), "House.kqv");
        EXPECT_FALSE(std::filesystem::exists(args.back())) << "the package is deleted after the mail";
        EXPECT_TRUE(CKvTestDriver::DialogsShown() == std::vector<UINT> {993u}) << "nothing said about the other choices";
        EXPECT_EQ(iGetProfileInt("Mail", "ViewerLink", -1, CKapApp::strGetIniPath(TRUE)), bLink ? 1 : 0);
    }
}

// A viewer package is made in the temporary folder: what an earlier one left
// there under the project's name is cleared first, nothing else.
TEST_F(SendMailTest, TheViewerFileClearsOnlyTheProjectsLeftoversInTheTemporaryFolder)
{
    char szTemp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, szTemp);
    const std::filesystem::path temp(KvToHostPath(szTemp));
    for (const char* pszName : {"House.zip", "House.kqp", "Other.zip", "House.txt"})
        WriteHostFile(temp / pszName, "left");
    CKvTestDriver::Reset();
    CKvTestDriver::AnswerDialog(993, [](CKvDialogScript& s) {
        vSetCheck(s, 2053, true);
        s.Ok();
    });
    m_doc.OnSendMail();
    ASSERT_EQ(ToolArgs().size(), 3u) << "the viewer file is mailed";
    const struct
    {
        const char* pszName;
        bool bStays;
    } cases[] = {{"House.zip", false}, {"House.kqp", false}, {"Other.zip", true}, {"House.txt", true}};
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(temp / c.pszName), c.bStays) << c.pszName;
}

// "Trouble shooting information" adds a second archive of both programs'
// logs and settings; "Truss system files" alone adds nothing.
TEST_F(SendMailTest, TheTroubleShootingArchiveGoesSecondWithTheLogsAndSettingsOfBothPrograms)
{
    const struct
    {
        const char* pszName;
        bool bTrouble;
        bool bSystemFiles;
    } cases[] = {{"trouble shooting", true, false}, {"system files alone", false, true}};
    bWriteProfileString("Test", "Written", "1", CKapApp::strGetSettingsIni());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(m_root / "xdg-email.args");
        CKvTestDriver::AnswerDialog(993, [&c](CKvDialogScript& s) {
            s.Click(1942);
            vSetCheck(s, 1944, c.bTrouble);
            vSetCheck(s, 1948, c.bSystemFiles);
            s.Ok();
        });
        m_doc.OnSendMail();
        const std::vector<std::string> args = ToolArgs();
        ASSERT_EQ(args.size(), c.bTrouble ? 5u : 3u);
        EXPECT_EQ(std::filesystem::path(args[2]).filename().string(), "House.kqz");
        EXPECT_EQ(Entries(args[2]).count("house.kqp"), 1u);
        if (!c.bTrouble)
            continue;
        EXPECT_EQ(args[3], "--attach");
        EXPECT_EQ(std::filesystem::path(args[4]).filename().string(), "debug.zip");
        const std::set<std::string> names = Entries(args[4]);
        std::string strNames;
        for (const std::string& str : names)
            strNames += str + " ";
        for (const char* pszEntry : {"debug.txt", "kap.ini", "kapsetup.ini"})
            EXPECT_EQ(names.count(pszEntry), 1u) << pszEntry << " in " << strNames;
        EXPECT_EQ(names.count("house.kqp"), 0u) << strNames;
    }
}

// Client files and locked timbers are the design program's to make: each is
// announced first, and then the project waits for that program (none runs
// here, so nothing is mailed). A project whose setting 227 keeps its client
// files out hears nothing of them and goes as a plain package.
TEST_F(SendMailTest, ClientFilesAndLockedTimbersAreAnnouncedAndLeftToTheDesignProgram)
{
    const struct
    {
        const char* pszName;
        bool bClientFiles;
        bool bLock;
        int nSetting227;
        const char* pszTold; // null: no box
        bool bMailed;
    } cases[] = {
        {"client files", true, false, 0, "Client files will be included from Truss.", false},
        {"client files kept out by the project", true, false, 1, nullptr, true},
        {"locked timbers", false, true, 0, "All timber and plates will be locked by Truss.", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(m_root / "xdg-email.args");
        CKvTestDriver::Reset();
        m_doc.pGetCommon()->vSetInt(227, c.nSetting227);
        CKvTestDriver::AnswerDialog(993, [&c](CKvDialogScript& s) {
            s.Click(1942);
            vSetCheck(s, 2108, c.bClientFiles);
            vSetCheck(s, 2109, c.bLock);
            s.Ok();
        });
        CString strTold;
        if (c.pszTold != nullptr)
            CKvTestDriver::AnswerDialog(344, [&strTold](CKvDialogScript& s) {
                strTold = s.GetText(1300);
                s.Ok();
            });
        m_doc.OnSendMail();
        EXPECT_EQ(std::string((LPCTSTR)strTold).rfind(c.pszTold != nullptr ? c.pszTold : "", 0), 0u) << strTold;
        EXPECT_EQ(std::filesystem::exists(m_root / "xdg-email.args"), c.bMailed);
    }
}

TEST_F(SendMailTest, CancelSendsAndRemembersNothing)
{
    CKvTestDriver::AnswerDialog(993, [](CKvDialogScript& s) {
        s.Click(2053);
        s.Cancel();
    });
    m_doc.OnSendMail();
    EXPECT_FALSE(std::filesystem::exists(m_root / "xdg-email.args"));
    EXPECT_EQ(iGetProfileInt("Mail", "Viewer", -1, CKapApp::strGetIniPath(TRUE)), -1);
}

TEST_F(SendMailTest, LockPrintingIsKeptInTheProject)
{
    for (bool bLock : {true, false})
    {
        SCOPED_TRACE(bLock);
        CKvTestDriver::AnswerDialog(993, [bLock](CKvDialogScript& s) {
            vSetCheck(s, 2193, bLock);
            s.Ok();
        });
        m_doc.OnSendMail();
        EXPECT_EQ(m_doc.bDesignWasDeleted(), bLock);
    }
}

} // namespace
