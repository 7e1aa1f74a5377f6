// Texts passed by id between programs, and the busy flags.

#include "ProfileTestSupport.h"

#include "kapdxf/IPCManager.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMapping.h"
#include "platform/win32/WinMisc.h"

#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace kvproftest {

// The manager is one object for the whole process, so messages left by one test would still be
// there in the next. The destructor lets them go after each test, also when an ASSERT ended it
// early.
class IPCManagerTest : public ::testing::Test
{
protected:
    ~IPCManagerTest() override { rIPC.Cleanup(false); }
    CIPCManager& rIPC = CIPCManager::GetInstance();
    CTempFolder m_folder;
};

// Looks for the named mapping that carries the message. A mapping exists only while some handle or
// view is open, so the handle opened here must be closed again or the question itself would keep
// the message alive.
bool bMessageExists(int nId)
{
    HANDLE h = OpenFileMapping(FILE_MAP_READ, FALSE, ("BREL_CIPC_" + std::to_string(nId)).c_str());
    if (h)
        CloseHandle(h);
    return h != nullptr;
}

TEST_F(IPCManagerTest, AMessageIsReadOnceByItsId)
{
    const int nId = rIPC.SetMessage("C:\\kap\\job\\a house.kqv", true, "", "", 6000);
    ASSERT_GE(nId, 0);
    ASSERT_LE(nId, 32767);
    EXPECT_TRUE(bMessageExists(nId));
    CString strText = "untouched";
    // A wrong size fails before the text is taken: strText stays as it was and the message can
    // still be read afterwards.
    EXPECT_FALSE(rIPC.ReceiveMessage(nId, strText, "", 6001)) << "sender and receiver agree on the size";
    EXPECT_EQ(strText, "untouched");
    ASSERT_TRUE(rIPC.ReceiveMessage(nId, strText, "", 6000));
    EXPECT_EQ(strText, "C:\\kap\\job\\a house.kqv");
    // The second read still succeeds, because the area is there, but it gives an empty text. A
    // caller must therefore look at the text and not only at the result.
    ASSERT_TRUE(rIPC.ReceiveMessage(nId, strText, "", 6000));
    EXPECT_EQ(strText, "") << "read once, empty after";
    EXPECT_FALSE(rIPC.ReceiveMessage(nId, strText, "OTHER", 6000));
}

TEST_F(IPCManagerTest, ATextIsEitherReadOrTakenBackNeverBoth)
{
    // Read first: the sender can no longer take it back.
    int nId = rIPC.SetMessage("C:\\kap\\a.kqv", true, "", "", 6000);
    ASSERT_GE(nId, 0);
    EXPECT_FALSE(rIPC.IsMessageRead(nId));
    CString strText;
    ASSERT_TRUE(rIPC.ReceiveMessage(nId, strText, "", 6000));
    EXPECT_EQ(strText, "C:\\kap\\a.kqv");
    EXPECT_TRUE(rIPC.IsMessageRead(nId));
    // Once the text was read, withdrawing fails. The sender learns from this that the receiver has
    // the text and that it must not handle it a second time itself.
    EXPECT_FALSE(rIPC.WithdrawMessage(nId));

    // Taken back first: no receiver gets the text any more.
    nId = rIPC.SetMessage("C:\\kap\\b.kqv", true, "", "", 6000);
    ASSERT_GE(nId, 0);
    EXPECT_TRUE(rIPC.WithdrawMessage(nId));
    // Withdrawing takes the mapping away as well, so the receiver below finds no area and leaves
    // its text untouched.
    EXPECT_FALSE(bMessageExists(nId));
    strText = "untouched";
    EXPECT_FALSE(rIPC.ReceiveMessage(nId, strText, "", 6000));
    EXPECT_FALSE(rIPC.WithdrawMessage(nId)) << "taken back once";
}

TEST_F(IPCManagerTest, ATextLongerThanTheAreaIsCutToFit)
{
    // An area of 100 bytes holds 99 characters and the terminating zero. A text of 100 characters
    // therefore loses its last one, and the send still counts as done.
    const struct { const char* pszCase; size_t nLength; size_t nRead; } cases[] = {
        { "fits exactly", 99, 99 },
        { "one too long", 100, 99 },
        { "far too long", 5000, 99 },
    };
    for (const auto& c : cases) {
        std::string strSent;
        // The running alphabet shows a text that was cut or copied from the wrong place, which a
        // row of equal letters would hide.
        for (size_t i = 0; i < c.nLength; ++i)
            strSent += char('a' + i % 26);
        const int nId = rIPC.SetMessage(strSent.c_str(), false, "", "KVTEST_SIZE", 100);
        ASSERT_GE(nId, 0) << c.pszCase;
        CString strText;
        ASSERT_TRUE(rIPC.ReceiveMessage(nId, strText, "KVTEST_SIZE", 100)) << c.pszCase;
        EXPECT_EQ(std::string(LPCTSTR(strText)), strSent.substr(0, c.nRead)) << c.pszCase;
    }
    EXPECT_EQ(rIPC.SetMessage("x", false, "", "", 0), -1) << "no area of no bytes";
}

TEST_F(IPCManagerTest, SendsInOneSecondGetTheirOwnIds)
{
    std::set<int> ids;
    for (int i = 0; i < 5; ++i)
        ids.insert(rIPC.SetMessage(std::to_string(i).c_str(), true, "", "", 6000));
    // A repeated id would make the set smaller than 5, and a failed send would put -1 into it.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids.count(-1), 0u);
}

TEST_F(IPCManagerTest, CleanupLetsUnreadMessagesGoAtOnce)
{
    const int nId = rIPC.SetMessage("unread", true, "", "", 6000);
    ASSERT_TRUE(bMessageExists(nId));
    const auto nStart = nNowMs();
    rIPC.Cleanup(false);
    // The limit lies well under the send task's wait of 10 seconds, so the clean-up has to wake
    // the task and cannot sit the wait out.
    EXPECT_LT(nNowMs() - nStart, 3000u);
    EXPECT_FALSE(bMessageExists(nId));
}

// A message sent without keep-until-read lives about one wait of its task,
// read or not; one kept until read outlives that wait while nobody reads it.
TEST_F(IPCManagerTest, AMessageNotKeptUntilReadGoesAfterOneWaitAndAKeptOneStays)
{
    // The clean-up after each test lets every message go and leaves the drop
    // flag up; a clean-up that keeps unread messages takes it down again.
    rIPC.Cleanup(true);
    const int nGone = rIPC.SetMessage("not kept", false, "", "", 6000);
    const int nKept = rIPC.SetMessage("kept", true, "", "", 6000);
    ASSERT_TRUE(bMessageExists(nGone));
    ASSERT_TRUE(bMessageExists(nKept));
    // The clock starts after both sends, so the task's wait may already be running. The lower
    // limit of 9 seconds leaves room for that.
    const auto nStart = nNowMs();
    // Asked every 100 ms for at most 20 seconds, so a message that never goes fails the test
    // instead of hanging it.
    while (bMessageExists(nGone) && nNowMs() - nStart < 20000)
        Sleep(100);
    EXPECT_FALSE(bMessageExists(nGone));
    EXPECT_GE(nNowMs() - nStart, 9000u) << "it lives out the task's wait of 10 seconds";
    EXPECT_TRUE(bMessageExists(nKept)) << "unread, it stays";
    CString strText;
    EXPECT_TRUE(rIPC.ReceiveMessage(nKept, strText, "", 6000));
    EXPECT_EQ(strText, "kept");
}

TEST_F(IPCManagerTest, MessagesPassBetweenProcesses)
{
    // The bytes above 127 must arrive unchanged in the other process.
    const int nId = rIPC.SetMessage("to the child \xE4\xF6\xFC", true, "", "", 6000);
    ASSERT_GE(nId, 0);
    CChildProcess receiver("receive", { std::to_string(nId), "6000", m_folder.strHostPath("got") });
    ASSERT_EQ(receiver.nWait(10000), 0);
    EXPECT_EQ(m_folder.strRead("got"), "to the child \xE4\xF6\xFC");

    // Reset before the child starts, since a signal left from earlier would be taken for this
    // run's.
    vResetEvent("read-done");
    CChildProcess sender("send", { "from the child", m_folder.strHostPath("id") });
    // Waits up to 5 seconds, 200 times 25 ms, for the file with the id. The sender is still
    // running then, so its exit code cannot be waited for here.
    for (int i = 0; i < 200 && !m_folder.bExists("id"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    CString strText;
    EXPECT_TRUE(rIPC.ReceiveMessage(std::stoi(m_folder.strRead("id")), strText, "", 6000));
    EXPECT_EQ(strText, "from the child");
    // Signalled only after the text was received, so a sender that waits for it is still alive
    // during the read.
    vSignal("read-done");
    EXPECT_EQ(sender.nWait(10000), 0);
}

// Whether the task and the end of the process meet depends on timing, so one good run proves
// little and the hand-over is repeated 50 times.
TEST_F(IPCManagerTest, ASenderEndsCleanlyAfterItsTextWasRead)
{
    // The send task releases its area while the process ends; every run
    // must end with its own code, never a crash.
    for (int i = 0; i < 50; ++i) {
        CChildProcess sender("hand-over", { "C:\\kap\\job\\house.kqv" });
        ASSERT_EQ(sender.nWait(20000), 0) << "run " << i;
    }
}

TEST_F(IPCManagerTest, BusyFlagsStayWhileTheProgramIsBusy)
{
    // The flag is a named mapping whose first byte is 1 while the program is busy. A missing
    // mapping counts as not busy. It is only opened, never created, so asking cannot make the flag
    // it looks for.
    auto bBusy = [](const char* pszName) {
        HANDLE h = OpenFileMapping(FILE_MAP_READ, FALSE, pszName);
        if (!h)
            return false;
        auto* p = static_cast<const BYTE*>(MapViewOfFile(h, FILE_MAP_READ, 0, 0, 1));
        const bool b = p && *p == 1;
        if (p)
            UnmapViewOfFile(p);
        CloseHandle(h);
        return b;
    };
    const auto nStart = nNowMs();
    rIPC.WaitForAppNotBusy(false);
    EXPECT_LT(nNowMs() - nStart, 500u) << "no flag, no wait";
    EXPECT_FALSE(bBusy("BREL_BUSY_TRUSS")) << "asking does not make the flag";
    {
        CBusyApp outer(false);
        EXPECT_TRUE(bBusy("BREL_BUSY_TRUSS"));
        {
            // The inner guard ends at once. If its end cleared the flag outright, other programs
            // would take this one for idle while the outer guard still works.
            CBusyApp inner(false);
        }
        EXPECT_TRUE(bBusy("BREL_BUSY_TRUSS")) << "the outer guard still holds it";
        EXPECT_FALSE(bBusy("BREL_BUSY_ROOF"));
        // A flag that stays set is waited for about five seconds, then the
        // caller goes on whatever the state.
        const auto nWait = nNowMs();
        rIPC.WaitForAppNotBusy(false);
        // The limit is a little under the five seconds, to allow for the coarse steps of the
        // system clock.
        EXPECT_GE(nNowMs() - nWait, 4500u);
        EXPECT_LT(nNowMs() - nWait, 20000u) << "and not for ever, however loaded the machine";
        EXPECT_TRUE(bBusy("BREL_BUSY_TRUSS"));
    }
    EXPECT_FALSE(bBusy("BREL_BUSY_TRUSS"));
    // Set and cleared here without a guard. The roof flag is a separate one, as the check inside
    // the guard above showed.
    rIPC.SetRoofBusy(true);
    EXPECT_TRUE(bBusy("BREL_BUSY_ROOF"));
    rIPC.SetRoofBusy(false);
    EXPECT_FALSE(bBusy("BREL_BUSY_ROOF"));
}

} // namespace kvproftest
