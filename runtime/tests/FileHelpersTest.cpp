#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "kapdxf/ProfileExports.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "runtime/FileHelpers.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
class FileHelpersTest : public RuntimeProfileTest
{
};

TEST_F(FileHelpersTest, ShortenedPaths)
{
    struct { const char* pszPath; int nMax; const char* pszShort; } cases[] = {
        { "C:\\Projects\\Customer\\Roofs\\2024\\House.kqv", 30, "C:\\Projects\\...\\2024\\House.kqv" },
        { "C:\\Projects\\Customer\\Roofs\\2024\\House.kqv", 20, "C:\\...\\House.kqv" },
        { "C:\\short.kqv", 30, "C:\\short.kqv" },
        { "abcdefghijklmnopqrstuvwxyz", 10, "...vwxyz" },
    };
    for (const auto& c : cases)
    {
        CString str = c.pszPath;
        vShortenPath(str, c.nMax);
        EXPECT_EQ(str, CString(c.pszShort)) << c.pszPath << " " << c.nMax;
    }
}

TEST_F(FileHelpersTest, FileTimesFoldersAndShortcuts)
{
    WriteHostFile(DrivePath("c/t/a.txt"), "a");
    WriteHostFile(DrivePath("c/t/b.txt"), "b");
    EXPECT_EQ(nCompareFileTime("C:\\t\\a.txt", "C:\\t\\b.txt"), 0);
    EXPECT_EQ(nCompareFileTime("C:\\t\\b.txt", "C:\\t\\a.txt"), 0);
    EXPECT_EQ(nCompareFileTime("C:\\t\\a.txt", "C:\\t\\missing.txt"), -1);
    std::filesystem::last_write_time(DrivePath("c/t/b.txt"),
                                     std::filesystem::last_write_time(DrivePath("c/t/a.txt"))
                                         + std::chrono::seconds(10));
    EXPECT_EQ(nCompareFileTime("C:\\t\\a.txt", "C:\\t\\b.txt"), -1);
    EXPECT_EQ(nCompareFileTime("C:\\t\\b.txt", "C:\\t\\a.txt"), 1);

    EXPECT_TRUE(bSameFolder("C:\\Jobs\\", "c:\\jobs"));
    EXPECT_FALSE(bSameFolder("C:\\Jobs\\a", "c:\\jobs"));
    EXPECT_TRUE(bIsShortcut("C:\\Desk\\Plan.LNK"));
    EXPECT_TRUE(bIsShortcut("C:\\x.lnked\\plan.kqp"));
    EXPECT_FALSE(bIsShortcut("C:\\Desk\\Plan.kqp"));
}

TEST_F(FileHelpersTest, FilesASecondApartAcrossTheAutumnClockChangeAreTheSameAge)
{
    // 00:59:59 and 01:00:00 UTC on 25 October 2026 read 02:59:59 summer time
    // and 02:00:00 winter time in Berlin.
    struct STzBack
    {
        ~STzBack() { tzset(); }
    } tzBack;
    CKvScopedEnv tz("TZ", "Europe/Berlin");
    tzset();
    WriteHostFile(DrivePath("c/t/a.txt"), "a");
    WriteHostFile(DrivePath("c/t/b.txt"), "b");
    const auto tChange = std::chrono::sys_days(std::chrono::year(2026) / 10 / 25) + std::chrono::hours(1);
    auto setTime = [&](const char* pszName, std::chrono::sys_seconds t) {
        std::filesystem::last_write_time(DrivePath(pszName), std::chrono::file_clock::from_sys(t));
    };
    setTime("c/t/a.txt", tChange - std::chrono::seconds(1));
    setTime("c/t/b.txt", tChange);
    EXPECT_EQ(nCompareFileTime("C:\\t\\a.txt", "C:\\t\\b.txt"), 0);
    EXPECT_EQ(nCompareFileTime("C:\\t\\b.txt", "C:\\t\\a.txt"), 0);
    setTime("c/t/b.txt", tChange + std::chrono::seconds(3));
    EXPECT_EQ(nCompareFileTime("C:\\t\\a.txt", "C:\\t\\b.txt"), -1);
    EXPECT_EQ(nCompareFileTime("C:\\t\\b.txt", "C:\\t\\a.txt"), 1);
}

TEST_F(FileHelpersTest, CopyAndMoveFailuresAreCounted)
{
    WriteHostFile(DrivePath("c/t/a.txt"), "a");
    WriteHostFile(DrivePath("c/t/b.txt"), "b");
    CStringArray arSource, arTarget;
    arSource.Add("C:\\t\\a.txt");
    arSource.Add("C:\\t\\missing.txt");
    arSource.Add("C:\\t\\extra.txt");
    arTarget.Add("C:\\t\\b.txt");
    arTarget.Add("C:\\t\\c.txt");
    EXPECT_EQ(vCopyFiles(arSource, arTarget, TRUE), 2);
    EXPECT_EQ(ReadHostFile(DrivePath("c/t/b.txt")), "b");
    EXPECT_EQ(vCopyFiles(arSource, arTarget, FALSE), 1);
    EXPECT_EQ(ReadHostFile(DrivePath("c/t/b.txt")), "a");
    // A move does not replace an existing file.
    EXPECT_EQ(vMoveFiles(arSource, arTarget), 2);
    CStringArray arNew;
    arNew.Add("C:\\t\\moved.txt");
    EXPECT_EQ(vMoveFiles(arSource, arNew), 0);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/t/a.txt")));
    EXPECT_EQ(ReadHostFile(DrivePath("c/t/moved.txt")), "a");
}

TEST_F(FileHelpersTest, TemporaryFilesOnlyOfViewerPackages)
{
    WriteHostFile(DrivePath("c/jobs/Barn.$$$"), "");
    WriteHostFile(DrivePath("c/jobs/Barn.1.$$$"), "");
    WriteHostFile(DrivePath("c/jobs/Other.1.$$$"), "");
    CStringArray ar;
    ar.Add("old");
    vListTempFiles("C:\\jobs\\Barn.KQV", ar);
    ASSERT_EQ(ar.GetSize(), 2);
    EXPECT_EQ(ar[0], CString("C:\\jobs\\Barn.$$$"));
    EXPECT_EQ(ar[1].CompareNoCase("C:\\jobs\\Barn.1.$$$"), 0);
    for (const char* pszPath : {"C:\\jobs\\Barn.kqp", "", ".kqv"})
    {
        vListTempFiles(pszPath, ar);
        EXPECT_EQ(ar.GetSize(), 0) << pszPath;
    }
}

TEST_F(FileHelpersTest, BackupListKeepsOrderWithoutDuplicates)
{
    vUseResourceLibrary();
    for (const char* psz : {"C:\\a.kqp", "C:\\b.kqp", "C:\\c.kqp", "c:\\B.KQP"})
        vAddBackupFile(psz);
    vRemoveBackupFile("C:\\b.kqp");
    vRemoveBackupFile("C:\\not-listed.kqp");
    std::string strIni = ReadHostFile(DrivePath("c/settings/KapViewer.ini"));
    EXPECT_NE(strIni.find("File1=C:\\a.kqp"), std::string::npos) << strIni;
    EXPECT_NE(strIni.find("File2=C:\\c.kqp"), std::string::npos) << strIni;
    EXPECT_EQ(strIni.find("File3"), std::string::npos) << strIni;
    EXPECT_EQ(strIni.find("b.kqp"), std::string::npos) << strIni;
}

// A translated resource library renames the backup list's section and keys
// and words the replace question its own way.
BOOL TranslatedTexts(UINT nId, CString& rString)
{
    switch (nId)
    {
    case 63121: rString = "Sicherungen"; return TRUE;
    case 63122: rString = "Datei%d"; return TRUE;
    case 62508: rString = "%s gibt es schon. Ersetzen?"; return TRUE;
    default: return FALSE;
    }
}

TEST_F(FileHelpersTest, TheBackupListAndTheReplaceQuestionSpeakTheResourceLibrarysTexts)
{
    struct SHookBack
    {
        KvLoadStringHookFn pfnOld = KvSetLoadStringHook(TranslatedTexts);
        ~SHookBack() { KvSetLoadStringHook(pfnOld); }
    } hook;
    for (const char* psz : {"C:\\a.kqp", "C:\\b.kqp", "C:\\c.kqp"})
        vAddBackupFile(psz);
    vRemoveBackupFile("C:\\a.kqp");
    EXPECT_EQ(ReadHostFile(DrivePath("c/settings/KapViewer.ini")),
              "[Sicherungen]\r\nDatei1=C:\\b.kqp\r\nDatei2=C:\\c.kqp\r\n");

    WriteHostFile(DrivePath("c/t/a.txt"), "a");
    WriteHostFile(DrivePath("c/t/b.txt"), "b");
    CKvTestDriver::Install();
    CKvTestDriver::AnswerMessageBox("gibt es schon", IDNO);
    EXPECT_FALSE(bCopyFileAsk("C:\\t\\a.txt", "C:\\t\\b.txt", 1));
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString("C:\\t\\b.txt gibt es schon. Ersetzen?"));
    EXPECT_EQ(ReadHostFile(DrivePath("c/t/b.txt")), "b");
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    CKvTestDriver::Reset();
    CKvTestDriver::Uninstall();
}

TEST_F(FileHelpersTest, IniSectionsCopyKeyByKey)
{
    WriteHostFile(DrivePath("c/i/src.ini"), "[S]\r\nA=1\r\nB=two\r\n[T]\r\nC=3\r\n");
    vCopyIniSection("S", "C:\\i\\src.ini", "C:\\i\\dst.ini");
    CStringArray ar;
    vGetIniSectionKeys("S", "C:\\i\\dst.ini", ar);
    ASSERT_EQ(ar.GetSize(), 2);
    EXPECT_EQ(ar[1], CString("B"));
    EXPECT_EQ(ReadHostFile(DrivePath("c/i/dst.ini")), "[S]\r\nA=1\r\nB=two\r\n");
}

TEST_F(FileHelpersTest, TimestampLinesNeverThrow)
{
    int64_t t = 0;
    ASSERT_TRUE(bParseTimestamp("  ; TIMESTAMP 2026-12-14 10:20:30", t));
    std::tm tmExpected {};
    tmExpected.tm_year = 126;
    tmExpected.tm_mon = 11;
    tmExpected.tm_mday = 14;
    tmExpected.tm_hour = 10;
    tmExpected.tm_min = 20;
    tmExpected.tm_sec = 30;
    tmExpected.tm_isdst = -1;
    EXPECT_EQ(t, int64_t(std::mktime(&tmExpected)));
    for (const char* psz : {"; Timestamp 1969-12-14 10:20:30", "; Timestamp 2026-13-14 10:20:30",
                            "; Timestamp 2026-12-32 10:20:30", "; Timestamp 2026-12-14 24:00:00",
                            "; Timestamp 2026-12-14 10:60:00", "; Timestamp 20x6-12-14 10:20:30",
                            "; Timestamp 2026-12", "Timestamp 2026-12-14 10:20:30", ""})
        EXPECT_FALSE(bParseTimestamp(psz, t)) << psz;
}

TEST_F(FileHelpersTest, QuotedArguments)
{
    CStringArray ar;
    vSplitArguments("one \"two three\" four", ar);
    ASSERT_EQ(ar.GetSize(), 3);
    EXPECT_EQ(ar[1], CString("two three"));
    int a = 0, b = 0;
    EXPECT_FALSE(bFindQuotes("a \"b", a, b));
    EXPECT_EQ(strReplaceChar("a|b|c", '|', ' '), CString("a b c"));
}
}
