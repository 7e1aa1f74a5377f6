// INI files mirrored in named mappings while the memory-map handler runs.

#include "ProfileTestSupport.h"

#include "kapdxf/MemoryMapFile.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileExports.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinSync.h"

#include <atomic>
#include <thread>

#include <map>
#include <string>
#include <vector>

namespace kvproftest {

// Open maps belong to the process and would be carried into the next test. This destructor runs
// before the inherited m_folder is destroyed, so a late write-back still finds the folder.
class MemoryMapTest : public CProfileTest
{
protected:
    ~MemoryMapTest() override { CMemoryMapHandler::CloseAllOpenMaps(); }
};

TEST_F(MemoryMapTest, EditsOfTheMappedTextReachTheFileWhenTheHandlerEnds)
{
    // Each row has the file before, the edits and the file after. A null value deletes the key and
    // a null key the whole section. In the last row "longer value" moves everything behind it by
    // 11 characters and c=3 adds a line of 5, so the later edits in [T] land right only if the
    // stored positions moved along. Emptying a at the end moves them back again.
    const SIniWriteCase cases[] = {
        { "a quoted value keeps its quotes", "[S]\r\nk=\"old\"\r\n", { { "S", "k", "new value" } },
          "[S]\r\nk=\"new value\"\r\n" },
        { "a key after a last section without line break starts a line", "[S]\r\nk=1", { { "S", "n", "2" } },
          "[S]\r\nk=1\r\nn=2\r\n" },
        { "a new key goes before the next header", "[S]\r\nk=1\r\n\r\n[T]\r\n", { { "S", "n", "2" } },
          "[S]\r\nk=1\r\n\r\nn=2\r\n[T]\r\n" },
        { "deleting a key takes its line", "[S]\r\na=1\r\nb=2\r\nc=3\r\n", { { "S", "b", nullptr } },
          "[S]\r\na=1\r\nc=3\r\n" },
        { "deleting a middle section leaves the next header at a line start",
          "[A]\r\na=1\r\n[S]\r\nk=1\r\n[T]\r\nt=1\r\n", { { "S", nullptr, nullptr } }, "[A]\r\na=1\r\n[T]\r\nt=1\r\n" },
        { "deleting the first section", "[S]\r\nk=1\r\n[T]\r\nt=1\r\n", { { "S", nullptr, nullptr } }, "[T]\r\nt=1\r\n" },
        { "a new section goes at the end", "[S]\r\nk=1", { { "N", "a", "b" } }, "[S]\r\nk=1\r\n[N]\r\na=b\r\n" },
        { "many edits keep the index right",
          "[S]\r\na=1\r\n[T]\r\nb=2\r\n",
          { { "S", "a", "longer value" }, { "T", "b", "x" }, { "S", "c", "3" }, { "T", "b", "y" }, { "S", "a", "" },
            { "T", "d", "4" } },
          "[S]\r\na=\r\nc=3\r\n[T]\r\nb=y\r\nd=4\r\n" },
    };
    for (const SIniWriteCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_folder.vWrite("t.ini", c.pszBefore);
        const CString strPath = m_folder.strPath("t.ini");
        {
            // The inner block is the handler's whole life: edits inside it go to the mapping, and
            // leaving it writes the file.
            CMemoryMapHandler handler;
            ASSERT_TRUE(CMemoryMapHandler::IsHandlerRunning());
            for (const SIniWrite& e : c.writes)
                EXPECT_TRUE(WritePrivateProfileStringThreadSafe(e.pszSection, e.pszKey, e.pszValue, strPath));
            EXPECT_EQ(m_folder.strRead("t.ini"), c.pszBefore) << "the file waits for the handler's end";
            for (const SIniWrite& e : c.writes) {
                // A null key would ask for the list of keys, not for one value.
                if (!e.pszKey)
                    continue;
                char sz[64];
                GetPrivateProfileStringThreadSafe(e.pszSection, e.pszKey, "#", sz, sizeof(sz), strPath);
                // Only deleted keys are read back, where the default "#" must come. Values are
                // left to the file check, since a later edit of the same row may have replaced an
                // earlier one.
                if (!e.pszValue) {
                    EXPECT_STREQ(sz, "#");
                }
            }
        }
        EXPECT_FALSE(CMemoryMapHandler::IsHandlerRunning());
        EXPECT_EQ(m_folder.strRead("t.ini"), c.pszAfter);
    }
}

TEST_F(MemoryMapTest, ReadsListingsAndEntries)
{
    // The section holds what a reader has to cope with: a quoted value, a comment line, an empty
    // line and a key that comes twice.
    m_folder.vWrite("t.ini", "[Link]\r\nA=1\r\nB=\"two\"\r\n; note\r\n\r\nA=dup\r\n[Other]\r\nC=3\r\n");
    CMemoryMapHandler handler;
    CFileMemoryMap map(m_folder.strPath("t.ini"), FALSE);
    ASSERT_TRUE(map.bHasView());
    char sz[64];
    // Section and key are found in any case. The quotes are taken off, so the length is 3 for two,
    // without the terminating zero.
    EXPECT_EQ(map.GetPrivateProfileStringA("LINK", "b", "#", sz, sizeof(sz)), 3u);
    EXPECT_STREQ(sz, "two");
    EXPECT_EQ(map.GetPrivateProfileStringA("Link", "A", "#", sz, sizeof(sz)), 1u) << "the first duplicate";
    EXPECT_EQ(map.GetPrivateProfileIntA("Link", "A", 7), 1);
    // A value that is no number gives the default, as a missing section does.
    EXPECT_EQ(map.GetPrivateProfileIntA("Link", "B", 7), 7);
    EXPECT_EQ(map.GetPrivateProfileIntA("Missing", "A", 7), 7);
    // A null key lists the key names, each ended by a zero: A, B and A again make 6 bytes. The
    // duplicate is listed although only its first value can be read.
    const DWORD n = map.GetPrivateProfileStringA("Link", nullptr, "", sz, sizeof(sz));
    EXPECT_EQ(std::string(sz, n), std::string("A\0B\0A\0", 6)) << "only lines with \"=\"";
    std::map<CString, CString> entries;
    // Unlike the single read, the entries keep their quotes. Of the two A lines the first one wins
    // here too.
    map.GetSectionEntries("Link", entries);
    const std::map<CString, CString> expected = { { "A", "1" }, { "B", "\"two\"" } };
    EXPECT_EQ(entries, expected);

    // Another spelling of the path finds the same mapping.
    CString strUpper = m_folder.strPath("t.ini");
    strUpper.MakeUpper();
    CFileMemoryMap same(strUpper, FALSE);
    EXPECT_EQ(same.GetPrivateProfileStringA("Other", "c", "#", sz, sizeof(sz)), 1u);
    // No file or no path gives an object without a view, so callers must ask bHasView before they
    // use a map.
    EXPECT_FALSE(CFileMemoryMap(m_folder.strPath("missing.ini"), FALSE).bHasView());
    EXPECT_FALSE(CFileMemoryMap(nullptr, TRUE).bHasView());
}

TEST_F(MemoryMapTest, AFullMappingRefusesToGrow)
{
    m_folder.vWrite("t.ini", "[S]\r\nk=1\r\n");
    CMemoryMapHandler handler;
    CFileMemoryMap map(m_folder.strPath("t.ini"), FALSE);
    // The mapping has a fixed size. With the 9 other bytes of the text, a value of 20000 needs
    // 20009 bytes and is refused, while one of 19000 needs 19009 and fits.
    const std::string strHuge(20000, 'x');
    EXPECT_FALSE(map.WritePrivateProfileStringA("S", "k", strHuge.c_str()));
    char sz[8];
    // The refused write must leave the old value whole, not half replaced.
    map.GetPrivateProfileStringA("S", "k", "#", sz, sizeof(sz));
    EXPECT_STREQ(sz, "1");
    // Accepted after the refusal, so a failed write does not block the map for later ones.
    EXPECT_TRUE(map.WritePrivateProfileStringA("S", "k", std::string(19000, 'y').c_str()));
}

// One file gives one map name however its path is written; a file not made
// yet is named by its folder's short form when its own name fits 8.3.
TEST_F(MemoryMapTest, MapNamesOfOneFileAgree)
{
    m_folder.vWrite("t.ini", "[S]\r\n");
    const CString strFile = m_folder.strPath("t.ini");
    // The folder without its last backslash; the cases below add their own.
    const CString strFolder = strFile.Left(strFile.ReverseFind('\\'));
    // The name is the path without backslashes, in capitals, after the prefix: C:\a\t.ini gives
    // BREL_C:AT.INI. Programs find each other's maps by this name alone, so two spellings that
    // gave two names would split one file into two mappings.
    auto expected = [](CString str) {
        str.Remove('\\');
        str.MakeUpper();
        return CString("BREL_") + str;
    };
    CString strDoubled = strFolder;
    strDoubled.Replace("\\", "\\\\");
    CString strLower = strFile;
    strLower.MakeLower();
    const struct { const char* pszCase; CString strPath, strName; } cases[] = {
        { "the file as it is", strFile, expected(strFile) },
        { "doubled backslashes", strDoubled + "\\\\t.ini", expected(strFile) },
        { "another case", strLower, expected(strFile) },
        { "a missing 8.3 file", strFolder + "\\new.ini", expected(strFolder + "\\new.ini") },
        { "a missing long name", strFolder + "\\a longer name.ini", expected(strFolder + "\\a longer name.ini") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileMemoryMap::GetMapName(c.strPath, false), c.strName) << c.pszCase;
    // Mid(5) cuts off "BREL_", so the writer mutex has the same name as the map except for its
    // prefix.
    EXPECT_EQ(CFileMemoryMap::GetMapName(strFile, true), CString("MX_") + expected(strFile).Mid(5));
    EXPECT_TRUE(CFileMemoryMap::GetMapName(nullptr, false).IsEmpty());
}

// Closing the maps holds the family's mutex of created maps: while another
// program holds it, this process's maps stay open and unwritten.
TEST_F(MemoryMapTest, ClosingTheMapsWaitsForTheMutexOfCreatedMaps)
{
    m_folder.vWrite("t.ini", "[S]\r\nk=file\r\n");
    const CString strPath = m_folder.strPath("t.ini");
    CMemoryMapHandler handler;
    EXPECT_TRUE(WritePrivateProfileStringThreadSafe("S", "k", "mapped", strPath));
    HANDLE hList = CreateMutex(nullptr, TRUE, "BREL_s_CreatedMemoryMaps");
    std::atomic<bool> bClosed{false};
    // The close needs a thread of its own: a thread that owns a mutex is not held up by its own
    // wait for it, so closing from here would pass at once.
    std::thread closer([&] {
        CMemoryMapHandler::CloseAllOpenMaps();
        bClosed = true;
    });
    // Gives the closer time to reach the mutex. If closing did not wait, it would be done by now
    // and the next two checks would fail.
    Sleep(300);
    EXPECT_FALSE(bClosed);
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=file\r\n") << "nothing written back yet";
    ReleaseMutex(hList);
    // Joined before the file is read, as the write-back happens on that thread.
    closer.join();
    CloseHandle(hList);
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=mapped\r\n");
}

// A writer mutex held past the wait does not stop the write or the
// write-back: a map kept back would make every later settings call of the
// process wait again, and a write refused would be a setting lost.
TEST_F(MemoryMapTest, AWriterMutexHeldPastTheWaitStopsNeitherWriteNorWriteBack)
{
    m_folder.vWrite("t.ini", "[S]\r\nk=file\r\n");
    const CString strPath = m_folder.strPath("t.ini");
    CMemoryMapHandler handler;
    EXPECT_TRUE(WritePrivateProfileStringThreadSafe("S", "k", "mapped", strPath));
    // Passed between the two threads: 1 says that the mutex is held, 2 that it may be released.
    std::atomic<int> nStep{0};
    // A mutex belongs to the thread that took it, so the same thread must release it. It also has
    // to be a thread other than the one that writes, which would otherwise get the mutex without
    // waiting.
    std::thread holder([&] {
        HANDLE hWriter = CreateMutex(nullptr, TRUE, CFileMemoryMap::GetMapName(strPath, true));
        nStep = 1;
        while (nStep != 2)
            Sleep(10);
        ReleaseMutex(hWriter);
        CloseHandle(hWriter);
    });
    // The write must not start before the mutex is taken, or there would be no wait to measure.
    while (nStep != 1)
        Sleep(10);
    // Each waits its 10 seconds for the writer mutex, then goes on.
    const auto nStart = nNowMs();
    EXPECT_TRUE(WritePrivateProfileStringThreadSafe("S", "k", "after the wait", strPath));
    EXPECT_GE(nNowMs() - nStart, 9000u);
    char sz[64];
    GetPrivateProfileStringThreadSafe("S", "k", "#", sz, sizeof(sz), strPath);
    EXPECT_STREQ(sz, "after the wait") << "written to the mapping";
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=file\r\n") << "the file waits for the handler's end";
    // The mutex is still held here, so this close has to go on without it as the write did.
    CMemoryMapHandler::CloseAllOpenMaps();
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=after the wait\r\n");
    // Nothing is left to write back: the next close does not wait.
    const auto nAgain = nNowMs();
    CMemoryMapHandler::CloseAllOpenMaps();
    // nStep is still 1 and the mutex still held. A map left in the list would cost another wait of
    // 10 seconds, so a quick return shows that the list is empty.
    EXPECT_LT(nNowMs() - nAgain, 2000u);
    nStep = 2;
    holder.join();
}

// What the last post carried. lParam starts at -1, so the 0 expected later can only come from a
// real post.
struct SPosted
{
    std::string strClass, strMessage;
    WPARAM wParam = 0;
    LPARAM lParam = -1;
};
// vCapturePost is a free function and cannot reach a test object, so it leaves its record here.
SPosted s_posted;

void vCapturePost(LPCTSTR lpszClass, LPCTSTR lpszMessage, WPARAM wParam, LPARAM lParam)
{
    // Replaces the record before, so only the last post is kept. The texts are copied into strings
    // and do not depend on the caller's pointers.
    s_posted = { lpszClass, lpszMessage, wParam, lParam };
}

TEST_F(MemoryMapTest, TheEndingHandlerTellsTheOtherProgram)
{
    vSetKapDXFWindowPoster(vCapturePost);
    {
        CMemoryMapHandler handler;
        {
            CMemoryMapHandler second;  // finds the flag and only opens it
        }
        // The second handler has ended by now and has posted its message, although the flag
        // remains because the first one still has it open.
        EXPECT_EQ(s_posted.strMessage, "DIDOZE");
        EXPECT_TRUE(CMemoryMapHandler::IsHandlerRunning()) << "the first handler still holds the flag";
        CMemoryMapHandler::CloseAllOpenMaps();
    }
    // Taken off only after the block, because the first handler also posts when it ends.
    vSetKapDXFWindowPoster(nullptr);
    EXPECT_FALSE(CMemoryMapHandler::IsHandlerRunning());
    EXPECT_EQ(s_posted.strClass, "ZolWClass") << "the roof program tells the truss design program";
    EXPECT_EQ(s_posted.wParam, WPARAM(139));
    EXPECT_EQ(s_posted.lParam, LPARAM(0));
}

// A program that asks while another program's handler is ending writes its
// own maps back at once and waits until the ending handler has finished,
// then goes on with the files.
TEST_F(MemoryMapTest, AskingWhileAHandlerEndsWritesTheMapsBackAndWaitsForTheEnd)
{
    m_folder.vWrite("t.ini", "[S]\r\nk=file\r\n");
    const CString strPath = m_folder.strPath("t.ini");
    {
        // The object ends with this block, but the mapped text must not: the file still says
        // "file", and the edit is written only when the question below is asked.
        CFileMemoryMap map(strPath, TRUE);
        ASSERT_TRUE(map.WritePrivateProfileStringA("S", "k", "mapped"));
    }
    // Set once the other thread holds both named objects. Asking earlier could find no ending
    // handler and return without waiting.
    std::atomic<bool> bEnding{false};
    std::atomic<unsigned long long> nSignalledAt{0};
    std::thread ending([&] {
        // As an ending handler holds them: its mutex for the whole end, and
        // the event it signals when it is done.
        HANDLE hMutex = CreateMutex(nullptr, TRUE, "BREL_CloseAllMaps_Mutex");
        // A manual-reset event that starts unsignalled. Once set it stays set, so a waiter that
        // comes late still gets through.
        HANDLE hEvent = CreateEvent(nullptr, TRUE, FALSE, "BREL_CloseAllMaps_Event");
        bEnding = true;
        Sleep(600);
        // Stored before the event is set. The other way round, a waiter could wake and still read
        // 0.
        nSignalledAt = nNowMs();
        SetEvent(hEvent);
        ReleaseMutex(hMutex);
        // The handles stay open a little longer, so the named objects do not vanish in the moment
        // the waiter wakes.
        Sleep(200);
        CloseHandle(hEvent);
        CloseHandle(hMutex);
    });
    while (!bEnding)
        Sleep(5);
    // This one question does the work under test: it writes the map back, waits and then answers
    // no. The time is therefore taken after it returns.
    EXPECT_FALSE(CMemoryMapHandler::IsHandlerRunning());
    const unsigned long long nAnswered = nNowMs();
    // Still 0 would mean that the answer came within the 600 ms in which the other thread was
    // ending.
    EXPECT_NE(nSignalledAt.load(), 0u) << "the answer waited until the ending handler was done";
    EXPECT_GE(nAnswered, nSignalledAt.load());
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=mapped\r\n") << "this program's map went back to its file";
    ending.join();
}

TEST_F(MemoryMapTest, TwoProgramsShareOneMapping)
{
    m_folder.vWrite("t.ini", "[S]\r\nk=file\r\n");
    const CString strPath = m_folder.strPath("t.ini");
    // Named events can outlast a test, so both are reset before the child can wait for them or set
    // them.
    vResetEvent("mapped-written");
    vResetEvent("maps-done");
    {
        CMemoryMapHandler handler;
        char sz[64];
        // This first read makes the mapping in this process, so the child finds it already there.
        GetPrivateProfileStringThreadSafe("S", "k", "#", sz, sizeof(sz), strPath);
        EXPECT_STREQ(sz, "file");
        CString strOther = strPath;
        // The child gets the path in capitals and must still reach the same mapping.
        strOther.MakeUpper();
        CChildProcess child("map-write", { std::string(strOther), "S", "k", "child" });
        ASSERT_TRUE(bWaitFor("mapped-written", 10000));
        GetPrivateProfileStringThreadSafe("S", "k", "#", sz, sizeof(sz), strPath);
        // The child's value is seen through this process's own map, while the file still has the
        // old text. The change can only have come through the shared memory.
        EXPECT_STREQ(sz, "child");
        EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=file\r\n");
        // The child may end only now, so the checks above ran while both programs had the map.
        vSignal("maps-done");
        EXPECT_EQ(child.nWait(10000), 0);
    }
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=child\r\n") << "written back by the program that made the map";
}

TEST_F(MemoryMapTest, AHandlerAnotherProgramStartsIsSeenAtTheNextAsk)
{
    // Every settings read asks whether a handler runs, and the answer "no" is
    // kept while no named object comes or goes: a handler another program
    // starts meanwhile must still be seen at once.
    vResetEvent("handler-up");
    // Both events are reset before the child starts. An old "handler-up" would let the test ask
    // too early.
    vResetEvent("handler-may-end");
    EXPECT_FALSE(CMemoryMapHandler::IsHandlerRunning());
    // The second question can be answered from the kept "no", which is the state the child's
    // handler must break.
    EXPECT_FALSE(CMemoryMapHandler::IsHandlerRunning()) << "asked again with nothing changed";
    {
        CChildProcess child("run-handler", {});
        ASSERT_TRUE(bWaitFor("handler-up", 10000));
        // Asked while the child holds its handler open, since it waits for the next signal before
        // it ends.
        EXPECT_TRUE(CMemoryMapHandler::IsHandlerRunning());
        vSignal("handler-may-end");
        EXPECT_EQ(child.nWait(10000), 0);
    }
    // The ending handler tells the programs to close their maps.
    CMemoryMapHandler::CloseAllOpenMaps();
    EXPECT_FALSE(CMemoryMapHandler::IsHandlerRunning());
}

} // namespace kvproftest
