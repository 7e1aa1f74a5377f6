// The marks beside a project file: the document takes the secondary mark
// and holds it write-protected, the local-cache check writes both, another
// Windows user's mark keeps a cached project from being taken, and releasing
// or giving a project up leaves no mark behind.
#include "app/KapDoc.h"
#include "app/ProjectLock.h"
#include "designlink/RSignIn.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/tests/KvHostLooks.h"
#include "runtime/LockFiles.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <cctype>
#include <regex>

namespace {

// Sets up the folder C:\job and the name of the current Windows user, which decides whether a mark
// counts as foreign. The tests write and inspect marks by host path through Primary() and
// Secondary(), while the program gets the Windows path in m_pszProject.
class ProjectLockTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        char szUser[256] = {};
        GetEnvironmentVariable("USERNAME", szUser, sizeof szUser);
        m_strUser = szUser;
        std::filesystem::create_directories(DrivePath("c/job"));
    }
    std::filesystem::path Primary() const { return DrivePath("c/job/house.__#"); }
    std::filesystem::path Secondary() const { return DrivePath("c/job/house.__#2"); }
    // The probe denies nothing to others, so on an existing file a refusal points to a handle
    // elsewhere that forbids writing. The CFile closes itself on return, so the probe leaves no
    // hold of its own.
    static bool bCanOpenForWriting(const char* pszPath)
    {
        CFile file;
        return file.Open(pszPath, CFile::modeWrite | CFile::shareDenyNone) != FALSE;
    }
    // Writes the mark from the host side, without the program taking part. The name goes into the
    // third line, the one that is compared; passing m_strUser makes it the user's own mark.
    void vMarkByOther(const std::string& strUser)
    {
        WriteHostFile(Primary(), " \r\n2026-12-01 08:00:00\r\n" + strUser + "\r\n");
    }

    std::string m_strUser;
    const char* const m_pszProject = "C:\\job\\house.kqp";
};

TEST_F(ProjectLockTest, NamesSitBesideTheProjectFile)
{
    EXPECT_EQ(strGetLockFileName("C:\\job\\house.kqp"), CString("C:\\job\\house.__#"));
    EXPECT_EQ(strGetSecondaryLockFileName("C:\\job\\house.kqp"), CString("C:\\job\\house.__#2"));
    // The dot in the folder name is not an extension, so the mark's ending is added to the full
    // name.
    EXPECT_EQ(strGetSecondaryLockFileName("C:\\job.v1\\house"), CString("C:\\job.v1\\house.__#2"));
    // An empty signed-in name is written as one blank, which keeps the Windows user on the third
    // line.
    EXPECT_EQ(strComposePrimaryLockText("", "2026-12-15 10:11:12", "anna"),
              CString(" \r\n2026-12-15 10:11:12\r\nanna\r\n"));
    EXPECT_EQ(strComposePrimaryLockText("Bo", "t", "anna"), CString("Bo\r\nt\r\nanna\r\n"));
}

TEST_F(ProjectLockTest, OtherUsersAreToldByTheThirdLineWithCase)
{
    // A third line of one character is never taken for another user, so a Windows name that short
    // would break the "other case" row.
    ASSERT_GE(m_strUser.size(), 2u);
    std::string strOtherCase = m_strUser;
    // The cast matters because isupper and its relatives are undefined for negative char values.
    for (char& ch : strOtherCase)
        ch = char(std::isupper((unsigned char)ch) ? std::tolower((unsigned char)ch) : std::toupper((unsigned char)ch));
    // Lines end at a carriage return: "a\rb\rzz" has the third line zz even without an end,
    // whereas text with line feeds alone is a single line. Without a third line nobody holds the
    // project.
    struct
    {
        const char* pszName;
        std::string strContent;
        bool bOther;
    } cases[] = {
        {"own name", " \r\nt\r\n" + m_strUser + "\r\n", false},
        {"own name in other case", " \r\nt\r\n" + strOtherCase + "\r\n", true},
        {"another user", " \r\nt\r\nsomeone-else\r\n", true},
        {"one character", " \r\nt\r\nx\r\n", false},
        {"no third line", " \r\nt\r\n", false},
        {"line feeds only split nothing", "a\nb\nsomeone-else\n", false},
        {"last line without an end", "a\rb\rzz", true},
    };
    for (const auto& c : cases)
    {
        WriteHostFile(Primary(), c.strContent);
        EXPECT_EQ(bIsLockedByOtherUser("C:\\job\\house.__#"), c.bOther) << c.pszName;
    }
    EXPECT_FALSE(bIsLockedByOtherUser("C:\\job\\missing.__#"));
    // Only the first 128 bytes count.
    WriteHostFile(Primary(), std::string(130, 'a') + "\r\nb\r\nsomeone-else\r\n");
    // The 130 letters fill the whole part that is read, so the foreign name on the third line is
    // never seen.
    EXPECT_FALSE(bIsLockedByOtherUser("C:\\job\\house.__#"));
}

TEST_F(ProjectLockTest, TheDocumentHoldsTheSecondaryMarkUntilItUnlocks)
{
    CKapDoc doc;
    doc.vLockProjectFile(m_pszProject);
    ASSERT_TRUE(doc.bHoldsProjectLock());
    EXPECT_EQ(ReadHostFile(Secondary()), "Secondary file lock");
    EXPECT_FALSE(std::filesystem::exists(Primary()));
    // The mark stays open while the document holds the project, and that open handle refuses other
    // writers.
    EXPECT_FALSE(bCanOpenForWriting("C:\\job\\house.__#2"));
    // A second instance meets the held mark and takes nothing.
    CKapDoc other;
    other.vLockProjectFile(m_pszProject);
    EXPECT_FALSE(other.bHoldsProjectLock());

    doc.vUnlockProjectFile(m_pszProject);
    EXPECT_FALSE(doc.bHoldsProjectLock());
    EXPECT_FALSE(std::filesystem::exists(Secondary()));
    EXPECT_FALSE(std::filesystem::exists(Primary()));
}

// A close asks whether another user holds the project and then removes the
// marks: a primary mark not there is looked for once, and one this program
// or another writes in between is still removed.
TEST_F(ProjectLockTest, AClosesCheckAndReleaseLookForAMissingMarkOnceAndRemoveOneMadeBetween)
{
    for (const char* pszBetween : {"nothing", "this program", "another program"})
    {
        SCOPED_TRACE(pszBetween);
        // A new round must start without a primary mark, whatever the round before left behind.
        std::filesystem::remove(Primary());
        CKapDoc doc;
        doc.vLockProjectFile(m_pszProject);
        // Counting starts after the lock is taken, so that the lock's own looks are not included.
        kvhostlooks::CHostLookCount looks("house.__#");
        EXPECT_FALSE(bIsLockedByOtherUser(strGetLockFileName(m_pszProject)));
        const int nCheck = looks.nLooks();
        // Proves that the counter sees looks at all; without it the zero expected below would mean
        // nothing.
        EXPECT_GT(nCheck, 0);
        // The two writers test different things: one mark is made by the program's own code, the
        // other appears on disk without the program being told. The release must find both,
        // although the check has just seen no mark.
        if (std::string(pszBetween) == "this program")
            CKapDoc::vWriteLockFiles(m_pszProject);
        else if (std::string(pszBetween) == "another program")
            vMarkByOther(m_strUser);
        looks.vRestart();
        doc.vUnlockProjectFile(m_pszProject);
        if (std::string(pszBetween) == "nothing")
            EXPECT_EQ(looks.nLooks(), 0) << "the release looked for the missing mark again";
        EXPECT_FALSE(std::filesystem::exists(Primary()));
        EXPECT_FALSE(std::filesystem::exists(Secondary()));
    }
}

TEST_F(ProjectLockTest, AnotherUsersMarkStopsTheLockOnlyWithTheLocalCache)
{
    // The lock finds the cache setting through the application's main window, so the test needs
    // both objects.
    CWinApp app("ProjectLockTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    for (bool bUseCache : {false, true})
    {
        CRLocalCacheSettings settings;
        // The settings are read, changed in one flag and written back, so the other values stay as
        // they were.
        frame.vGetProgramSettings(settings);
        settings.bUseLocalCache = bUseCache;
        frame.vSetProgramSettings(settings);
        for (const std::string& strUser : {std::string("someone-else"), m_strUser})
        {
            vMarkByOther(strUser);
            CKapDoc doc;
            doc.vLockProjectFile(m_pszProject);
            // Of the four combinations only one stops the lock: cache on and a foreign name.
            const bool bStopped = bUseCache && strUser != m_strUser;
            EXPECT_EQ(doc.bHoldsProjectLock(), !bStopped) << bUseCache << " " << strUser;
            EXPECT_EQ(std::filesystem::exists(Secondary()), !bStopped) << bUseCache << " " << strUser;
            // The primary mark is the cache check's; taking the lock leaves it.
            EXPECT_TRUE(std::filesystem::exists(Primary()));
            // Also removes the primary mark, even a foreign one, so each round begins with the
            // mark it writes itself.
            doc.vUnlockProjectFile(m_pszProject);
        }
    }
    // The frame is destroyed before the application object, as it was declared later, so the
    // pointer to it is cleared first.
    app.m_pMainWnd = nullptr;
}

TEST_F(ProjectLockTest, TheCacheCheckWritesBothMarksAndClosesThem)
{
    CKapDoc::vWriteLockFiles(m_pszProject);
    EXPECT_EQ(ReadHostFile(Secondary()), "Secondary file lock");
    const std::string strPrimary = ReadHostFile(Primary());
    // The dot in the pattern matches no line end, so the user's name has to be exactly one line,
    // the last.
    EXPECT_TRUE(std::regex_match(strPrimary, std::regex(" \r\n\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\r\n(.*)\r\n")))
        << strPrimary;
    EXPECT_EQ(strPrimary.substr(strPrimary.size() - m_strUser.size() - 2), m_strUser + "\r\n");
    EXPECT_FALSE(bIsLockedByOtherUser("C:\\job\\house.__#"));
    // Unlike the lock a document holds, these marks are closed after writing and can be opened by
    // others.
    EXPECT_TRUE(bCanOpenForWriting("C:\\job\\house.__#2"));
    EXPECT_TRUE(bCanOpenForWriting("C:\\job\\house.__#"));

    // Written again over an older, longer mark.
    vMarkByOther(std::string(60, 'x'));
    CKapDoc::vWriteLockFiles(m_pszProject);
    EXPECT_FALSE(bIsLockedByOtherUser("C:\\job\\house.__#"));
}

// The first line of the primary mark names the user signed in to the
// program, so that a colleague sees who works on the project; a blank when
// nobody is signed in.
TEST_F(ProjectLockTest, ThePrimaryMarkNamesTheSignedInUser)
{
    // The sign-in records are shared by the whole process, so they are made only if absent and
    // removed only if made here.
    const bool bMadeRecords = pGetSignUser() == nullptr;
    if (bMadeRecords)
        vCreateSignRecords();
    CRSignUser* pUser = pGetSignUser();
    ASSERT_NE(pUser, nullptr);
    const CString strBefore = pUser->m_strUser;
    for (const char* pszSignedIn : {"anna.berg", ""})
    {
        SCOPED_TRACE(pszSignedIn);
        pUser->m_strUser = pszSignedIn;
        CKapDoc::vWriteLockFiles(m_pszProject);
        const std::string strPrimary = ReadHostFile(Primary());
        const std::string strFirst = *pszSignedIn != '\0' ? pszSignedIn : " ";
        EXPECT_EQ(strPrimary.substr(0, strFirst.size() + 2), strFirst + "\r\n");
        EXPECT_FALSE(bIsLockedByOtherUser("C:\\job\\house.__#")) << "the Windows user stays the third line";
    }
    // The old name goes back while the records still exist, before they may be destroyed.
    pUser->m_strUser = strBefore;
    if (bMadeRecords)
        vDestroySignRecords();
}

TEST_F(ProjectLockTest, UnlockingRemovesWhicheverMarksExist)
{
    struct
    {
        const char* pszName;
        bool bPrimary;
        bool bSecondary;
    } cases[] = {
        {"both", true, true}, {"only primary", true, false}, {"only secondary", false, true}, {"none", false, false}};
    for (const auto& c : cases)
    {
        if (c.bPrimary)
            vMarkByOther("someone-else");
        if (c.bSecondary)
            WriteHostFile(Secondary(), "Secondary file lock");
        CKapDoc doc;
        // This document never took the lock, and still both marks go, even a foreign one: removal
        // does not depend on holding the project.
        doc.vUnlockProjectFile(m_pszProject);
        EXPECT_FALSE(std::filesystem::exists(Primary())) << c.pszName;
        EXPECT_FALSE(std::filesystem::exists(Secondary())) << c.pszName;
    }
}

TEST_F(ProjectLockTest, StaleMarksGoUnlessAnotherUserHoldsThem)
{
    for (const std::string& strUser : {m_strUser, std::string("someone-else")})
    {
        vMarkByOther(strUser);
        WriteHostFile(Secondary(), "Secondary file lock");
        vRemoveStaleLockFiles(m_pszProject);
        // The name in the primary mark decides for both files, so a foreign one keeps the
        // secondary mark as well.
        const bool bKept = strUser != m_strUser;
        EXPECT_EQ(std::filesystem::exists(Primary()), bKept) << strUser;
        EXPECT_EQ(std::filesystem::exists(Secondary()), bKept) << strUser;
    }
    // A secondary mark alone names no user, so nothing protects it and it is removed.
    std::filesystem::remove(Primary());
    WriteHostFile(Secondary(), "Secondary file lock");
    vRemoveStaleLockFiles(m_pszProject);
    EXPECT_FALSE(std::filesystem::exists(Secondary()));
}

} // namespace
