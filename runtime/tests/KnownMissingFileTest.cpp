// A file not there that the program asks for again and again: asked once,
// and seen the moment anyone makes it.
#include <gtest/gtest.h>

#include "platform/win32/WinEnv.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/tests/KvHostLooks.h"
#include "runtime/KnownMissingFile.h"
#include "runtime/LockFiles.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <functional>

namespace
{
class KnownMissingFileTest : public RuntimeDrivesTest
{
};

TEST_F(KnownMissingFileTest, AFileNotThereIsAskedOnceAndSeenOnceAnyoneMakesIt)
{
    const CString strFile = "C:\\kv\\maker\\inv\\Stock.ini";
    const auto hostFile = DrivePath("c/kv/maker/inv/Stock.ini");
    const struct
    {
        const char* pszName;
        const char* pszFolderThere;
        std::function<void()> vMake;
    } aCases[] = {
        {"another program makes the file", "c/kv/maker/inv", [&] { WriteHostFile(hostFile, "[A]\r\n"); }},
        {"another program makes it under another case", "c/kv/maker/inv",
         [&] { WriteHostFile(DrivePath("c/kv/maker/inv/STOCK.INI"), "[A]\r\n"); }},
        {"another program makes its folder and the file", "c/kv/maker", [&] { WriteHostFile(hostFile, "[A]\r\n"); }},
        {"another program makes the folders from two above", "c/kv", [&] { WriteHostFile(hostFile, "[A]\r\n"); }},
        {"this program writes the file", "c/kv/maker/inv",
         [&] { ASSERT_TRUE(KvWriteWholeFile(strFile, "[A]\r\n", 5)); }},
        {"its folder is renamed away and another put in its place", "c/kv/maker/inv",
         [&] {
             std::filesystem::create_directories(DrivePath("c/kv/other/inv"));
             WriteHostFile(DrivePath("c/kv/other/inv/stock.ini"), "[A]\r\n");
             std::filesystem::rename(DrivePath("c/kv/maker"), DrivePath("c/kv/gone"));
             std::filesystem::rename(DrivePath("c/kv/other"), DrivePath("c/kv/maker"));
         }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove_all(DrivePath("c/kv"));
        std::filesystem::create_directories(DrivePath(c.pszFolderThere));
        EXPECT_FALSE(bFileKnownMissing(strFile)) << "nothing noted yet";
        vNoteFileRead(strFile);
        kvhostlooks::CHostLookCount looks("Stock.ini");
        EXPECT_TRUE(bFileKnownMissing(strFile));
        EXPECT_TRUE(bFileKnownMissing("c:\\KV\\Maker\\INV\\stock.INI")) << "any spelling of the name";
        EXPECT_EQ(looks.nLooks(), 0);
        c.vMake();
        EXPECT_FALSE(bFileKnownMissing(strFile));
        EXPECT_NE(GetFileAttributes(strFile), INVALID_FILE_ATTRIBUTES) << "the file a read finds now";
    }

    // A file that is there, if unreadable, is never held missing.
    std::filesystem::remove_all(DrivePath("c/kv"));
    WriteHostFile(hostFile, "");
    vNoteFileRead(strFile);
    EXPECT_FALSE(bFileKnownMissing(strFile));
}

// A project's close reads its lock and then removes it: a lock not there is
// looked for once, and a colleague's lock taken since is seen.
TEST_F(KnownMissingFileTest, ALockNotThereIsReadOnceAndAColleaguesLockTakenSinceIsSeen)
{
    std::filesystem::create_directories(DrivePath("c/jobs"));
    kvhostlooks::CHostLookCount looks("roof.__#");
    EXPECT_FALSE(bIsLockedByOtherUser("C:\\jobs\\roof.__#"));
    EXPECT_GT(looks.nLooks(), 0);
    looks.vRestart();
    EXPECT_FALSE(bIsLockedByOtherUser("C:\\jobs\\roof.__#"));
    CString a = "keep", b = "keep", u = "keep";
    vReadLockFile("C:\\jobs\\roof.__#", a, b, u);
    EXPECT_EQ(u, CString("keep"));
    EXPECT_EQ(looks.nLooks(), 0);
    WriteHostFile(DrivePath("c/jobs/roof.__#"), "KapViewer\r\n2027-01-03 10:00:00\r\nsomeone-else\r\n");
    EXPECT_TRUE(bIsLockedByOtherUser("C:\\jobs\\roof.__#"));
}
} // namespace
