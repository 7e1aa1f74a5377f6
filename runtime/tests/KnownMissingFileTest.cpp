// A file not there that the program asks for again and again: asked once,
// and seen the moment anyone makes it.
#include <gtest/gtest.h>

#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/tests/KvHostLooks.h"
#include "runtime/KnownMissingFile.h"
#include "runtime/LockFiles.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <functional>
#include <random>

namespace
{
class KnownMissingFileTest : public RuntimeDrivesTest
{
};

TEST_F(KnownMissingFileTest, AFileNotThereIsAskedOnceAndSeenOnceAnyoneMakesIt)
{
    const CString strFile = "C:\\kv\\maker\\inv\\Stock.ini";
    const auto hostFile = DrivePath("c/kv/maker/inv/Stock.ini");
    // pszFolderThere is the deepest folder that exists when the file is noted missing. The further
    // up it lies, the more of the path has to appear later, so a change in a folder above the file
    // must end the note as well.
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
             // The replacement folder is filled before it is moved in. Nothing is then created
             // inside the folder that was there when the file was noted, and the renames alone
             // have to reveal the change.
             std::filesystem::create_directories(DrivePath("c/kv/other/inv"));
             WriteHostFile(DrivePath("c/kv/other/inv/stock.ini"), "[A]\r\n");
             // The old folder must leave first, since a folder cannot be renamed onto one that is
             // not empty.
             std::filesystem::rename(DrivePath("c/kv/maker"), DrivePath("c/kv/gone"));
             std::filesystem::rename(DrivePath("c/kv/other"), DrivePath("c/kv/maker"));
         }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Each case starts from an empty tree, so no file or folder made by the case before can
        // decide its result.
        std::filesystem::remove_all(DrivePath("c/kv"));
        std::filesystem::create_directories(DrivePath(c.pszFolderThere));
        EXPECT_FALSE(bFileKnownMissing(strFile)) << "nothing noted yet";
        // Asking alone notes nothing, as the line above shows. It is this call, made after a read,
        // that records the file as missing.
        vNoteFileRead(strFile);
        // The counter starts after the note, so the looks the note itself may need are left out.
        // The two asks that follow must be answered without going to the host for this name.
        kvhostlooks::CHostLookCount looks("Stock.ini");
        EXPECT_TRUE(bFileKnownMissing(strFile));
        EXPECT_TRUE(bFileKnownMissing("c:\\KV\\Maker\\INV\\stock.INI")) << "any spelling of the name";
        EXPECT_EQ(looks.nLooks(), 0);
        c.vMake();
        EXPECT_FALSE(bFileKnownMissing(strFile));
        // The file may have been made as STOCK.INI or stock.ini, so this also shows that the
        // program's own lookup finds it under the name that was noted.
        EXPECT_NE(GetFileAttributes(strFile), INVALID_FILE_ATTRIBUTES) << "the file a read finds now";
    }

    // A file that is there, if unreadable, is never held missing.
    std::filesystem::remove_all(DrivePath("c/kv"));
    // An empty file gives a reader nothing, yet it exists, so noting a read of it must not mark it
    // missing.
    WriteHostFile(hostFile, "");
    vNoteFileRead(strFile);
    EXPECT_FALSE(bFileKnownMissing(strFile));
}

// A project's close reads its lock and then removes it: a lock not there is
// looked for once, and a colleague's lock taken since is seen.
TEST_F(KnownMissingFileTest, ALockNotThereIsReadOnceAndAColleaguesLockTakenSinceIsSeen)
{
    std::filesystem::create_directories(DrivePath("c/jobs"));
    // The counter is set up before the first ask, which has to go to the host. After the restart,
    // the second ask and the read of the lock must both be answered from the note, so the count
    // stays at zero.
    kvhostlooks::CHostLookCount looks("roof.__#");
    EXPECT_FALSE(bIsLockedByOtherUser("C:\\jobs\\roof.__#"));
    EXPECT_GT(looks.nLooks(), 0);
    looks.vRestart();
    EXPECT_FALSE(bIsLockedByOtherUser("C:\\jobs\\roof.__#"));
    // Reading a lock that is not there leaves the caller's strings as they were, and the word
    // "keep" makes that visible.
    CString a = "keep", b = "keep", u = "keep";
    vReadLockFile("C:\\jobs\\roof.__#", a, b, u);
    EXPECT_EQ(u, CString("keep"));
    EXPECT_EQ(looks.nLooks(), 0);
    // The lock is written straight to the host, as a colleague's program would do it, so this
    // program gets no notice through its own file functions.
    WriteHostFile(DrivePath("c/jobs/roof.__#"), "KapViewer\r\n2027-01-03 10:00:00\r\nsomeone-else\r\n");
    EXPECT_TRUE(bIsLockedByOtherUser("C:\\jobs\\roof.__#"));
}
// Every spelling of a path is known missing exactly when its full form,
// without case, is one noted: relative names, doubled and forward
// separators, "." and "..", trailing dots and blanks, another drive's
// current folder, accented letters, a name noted in one folder asked in
// another.
TEST_F(KnownMissingFileTest, ASpellingIsKnownMissingExactlyWhenItsFullFormIsANotedFile)
{
    // This test makes folders but no files, so a noted name stays missing throughout and each
    // answer depends on the spelling alone.
    std::filesystem::remove_all(DrivePath("c/kv"));
    std::filesystem::create_directories(DrivePath("c/kv/maker/inv"));
    std::filesystem::create_directories(DrivePath("c/kv/other"));
    // Relative names resolve from here: inv\Stock.ini and C:inv\Stock.ini both mean
    // C:\kv\maker\inv\Stock.ini, which is noted, while C:Stock.ini means C:\kv\maker\Stock.ini,
    // which is not.
    ASSERT_TRUE(SetCurrentDirectory("C:\\kv\\maker"));
    const char* aNoted[] = {"C:\\kv\\maker\\inv\\Stock.ini", "C:\\kv\\maker\\Zol\xe9.ini", "C:\\kv\\other\\a b.zqi",
                            "C:\\kv\\maker\\gone\\deep\\Code.ini"};
    for (const char* psz : aNoted)
    {
        vNoteFileRead(psz);
        ASSERT_TRUE(bFileKnownMissing(psz)) << psz;
    }
    // This is the plain rule the fast answer is measured against: the full path in capitals,
    // compared with that of each noted file. It can be slow, as it runs only in the test.
    auto keyOf = [](const char* psz) {
        CString str(KvFullProgramPath(psz).c_str());
        str.MakeUpper();
        return str;
    };
    auto bNoted = [&](const char* psz) {
        for (const char* pszNoted : aNoted)
            if (keyOf(pszNoted) == keyOf(psz))
                return true;
        return false;
    };
    // No expected values are listed, because bNoted works them out. The list mixes respellings of
    // noted files with near misses, such as ZolE.ini with a plain E, the same path on drive D, or
    // a name cut by one letter.
    const char* aAsked[] = {
        "C:\\kv\\maker\\inv\\Stock.ini", "c:\\KV\\MAKER\\INV\\STOCK.INI", "C:/kv/maker/inv/stock.ini",
        "C:\\kv\\\\maker\\\\inv\\stock.ini", "inv\\Stock.ini", ".\\inv\\.\\Stock.ini", "C:inv\\Stock.ini",
        "C:Stock.ini", "..\\maker\\inv\\Stock.ini", "C:\\kv\\other\\..\\maker\\inv\\Stock.ini",
        "C:\\kv\\maker\\inv\\Stock.ini.", "C:\\kv\\maker\\inv\\Stock.ini. .", "C:\\kv\\maker\\inv\\Stock.ini\\",
        "C:\\kv\\maker\\inv\\Stock.ini\\.", "C:\\kv\\maker\\inv\\Stock.ini\\..\\Stock.ini", "\\kv\\maker\\inv\\Stock.ini",
        "\\\\?\\C:\\kv\\maker\\inv\\Stock.ini", "C:\\kv\\other\\Stock.ini", "C:\\kv\\maker\\Stock.ini",
        "D:\\kv\\maker\\inv\\Stock.ini", "D:inv\\Stock.ini", "C:\\kv\\maker\\inv\\Stock.in", "C:\\kv\\maker\\inv\\Stock",
        "C:\\kv\\maker\\ZOL\xc9.INI", "C:\\kv\\maker\\zol\xe9.ini.", "Zol\xe9.ini", "C:\\kv\\maker\\ZolE.ini",
        "C:\\kv\\other\\a b.zqi", "C:\\kv\\other\\A B.ZQI ", "C:\\kv\\other\\a b.zqi..", "..\\other\\a b.zqi",
        "C:\\kv\\maker\\gone\\deep\\code.INI", "gone\\deep\\Code.ini", "gone\\..\\gone\\deep\\Code.ini",
        "C:\\kv\\maker\\gone\\Code.ini", "C:\\", "C:", "", ".", "..", "\\", "inv", "inv\\", "C:\\kv\\maker\\inv",
        "\\\\server\\share\\Stock.ini", "//server/share/inv/Stock.ini"};
    for (const char* psz : aAsked)
    {
        SCOPED_TRACE(psz);
        EXPECT_EQ(bFileKnownMissing(psz), bNoted(psz));
    }
    // The noted files' names with random letters changed, cut, doubled or
    // recased, and random separators, dots and blanks put in.
    std::mt19937 random(67);
    // The separators, the dot, the blank and the colon are among the letters, so an edit can
    // change how the path is divided and not just a name in it.
    const std::string strLetters = "aAsStTiInN.\\/ :\xe9\xc9";
    for (int i = 0; i < 3000; ++i)
    {
        std::string str = aNoted[random() % std::size(aNoted)];
        // With no, one or two edits, about a third of the names stay as noted, so the loop keeps
        // meeting both answers.
        for (int nEdits = int(random() % 3); nEdits > 0; --nEdits)
        {
            // The position may be one past the last character. Inserting is allowed there, while
            // erasing and recasing have to check for it first.
            const size_t nAt = random() % (str.size() + 1);
            switch (random() % 4)
            {
            case 0: str.insert(nAt, 1, strLetters[random() % strLetters.size()]); break;
            case 1: if (nAt < str.size()) str.erase(nAt, 1); break;
            // The accented letters can be negative as char, so the cast brings them into 0 to 255
            // before the conversion.
            case 2: if (nAt < str.size()) str[nAt] = char(KvCp1252ToUpper((unsigned char)str[nAt])); break;
            default: str.insert(nAt, random() % 2 ? ".." : " "); break;
            }
        }
        SCOPED_TRACE(str);
        // ASSERT ends the loop at the first mismatch, with the failing name in the trace, so one
        // cause does not report thousands of times.
        ASSERT_EQ(bFileKnownMissing(str.c_str()), bNoted(str.c_str()));
    }
}
} // namespace
