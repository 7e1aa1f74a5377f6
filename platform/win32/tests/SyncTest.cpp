/*
 * Tests waits, ownership, names and lifetimes of synchronization objects, between threads and
 * between processes. Where a second process is needed, a test picks the object names first, forks
 * a child that inherits them, and later reads the child's verdict from its exit code, with 0 for
 * success. Waits on objects carry time limits, so a missing signal makes a test fail instead of
 * hanging. The tests of the names' generation run tables of steps through one helper that compares
 * the number before and after a step. The last test covers how object names become file names.
 */
#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMapping.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinNamedObject.h"
#include "platform/win32/WinSync.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process id keeps parallel runs apart and the counter keeps calls within one process apart:
// the third call in process 4321 with "mx" gives KvSyncTest_mx_4321_3. A forked child inherits the
// counter but has another id. The counter has no lock, so calls must not overlap between threads.
std::string uniqueSyncName(const char* pszWhat)
{
    static int s_n = 0;
    return std::string("KvSyncTest_") + pszWhat + "_" + std::to_string(getpid()) + "_" + std::to_string(++s_n);
}

// A second process running fn; its result is the exit code.
pid_t forkChild(const std::function<int()>& fn)
{
    // The child leaves by _exit, which skips the exit handlers and the flushing of buffers copied
    // from the parent; otherwise pending test output could appear twice. Only the thread that
    // called fork goes on in the child.
    pid_t pid = fork();
    if (pid == 0)
        _exit(fn());
    return pid;
}

// Also reaps the child, so it can be called once for a process. Exit codes lie between 0 and 255,
// so the -1 for a child killed by a signal cannot be mistaken for one of them.
int childExitCode(pid_t pid)
{
    int iStatus = 0;
    if (waitpid(pid, &iStatus, 0) != pid || !WIFEXITED(iStatus))
        return -1;
    return WEXITSTATUS(iStatus);
}

// Whole milliseconds, rounded down: 299.9 ms gives 299, so a result of 300 means that the full 300
// ms have passed.
LONGLONG msSince(LONGLONG llStart)
{
    return (KvMonotonicNs() - llStart) / 1000000;
}

}  // namespace

// A process that dies holding the only handle leaves no object behind.
TEST(Sync, NameGoesWithTheLastHandleOfADeadProcess)
{
    std::string strMutex = uniqueSyncName("mx"), strReady = uniqueSyncName("ready");
    HANDLE hReady = CreateEvent(nullptr, TRUE, FALSE, strReady.c_str());
    ASSERT_NE(hReady, nullptr);
    pid_t pid = forkChild([&] {
        // Created as owner, and the only handle to this mutex: the parent opens none until the
        // child is gone.
        HANDLE hMutex = CreateMutex(nullptr, TRUE, strMutex.c_str());
        HANDLE hEvent = OpenEvent(EVENT_MODIFY_STATE, FALSE, strReady.c_str());
        if (!hMutex || !hEvent || GetLastError() != ERROR_SUCCESS)
            return 1;
        SetEvent(hEvent);
        return 0;  // dies owning the mutex
    });
    ASSERT_EQ(WaitForSingleObject(hReady, 5000), WAIT_OBJECT_0);
    // Reaping the child comes before the name is asked for. While the child lived, OpenMutex could
    // still find its mutex.
    ASSERT_EQ(childExitCode(pid), 0);

    HANDLE hMutex = OpenMutex(SYNCHRONIZE, FALSE, strMutex.c_str());
    // the child's handle died with it, so the name went with the last handle
    EXPECT_EQ(hMutex, nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    CloseHandle(hReady);
}

// The lock a process held when it died must not stay held: the next waiter is
// told the mutex was abandoned and owns it from then on.
TEST(Sync, MutexHeldAcrossProcessesIsAbandonedWhenOwnerDies)
{
    std::string strMutex = uniqueSyncName("mx"), strReady = uniqueSyncName("ready");
    // The parent keeps a handle of its own, so here the object outlives the child and only the
    // child's ownership ends.
    HANDLE hMutex = CreateMutex(nullptr, FALSE, strMutex.c_str());
    HANDLE hReady = CreateEvent(nullptr, FALSE, FALSE, strReady.c_str());
    ASSERT_TRUE(hMutex && hReady);
    pid_t pid = forkChild([&] {
        HANDLE h = CreateMutex(nullptr, FALSE, strMutex.c_str());
        // ERROR_ALREADY_EXISTS proves that the child got the parent's mutex and not a fresh one
        // that it could lock without any effect on the parent.
        if (!h || GetLastError() != ERROR_ALREADY_EXISTS || WaitForSingleObject(h, 5000) != WAIT_OBJECT_0)
            return 1;
        SetEvent(OpenEvent(EVENT_MODIFY_STATE, FALSE, strReady.c_str()));
        // Gives the parent time to start its wait while the mutex is still held, so that the
        // child's death has to wake a thread already waiting.
        Sleep(100);
        _exit(0);  // without ReleaseMutex
    });
    ASSERT_EQ(WaitForSingleObject(hReady, 5000), WAIT_OBJECT_0);
    LONGLONG llStart = KvMonotonicNs();
    EXPECT_EQ(WaitForSingleObject(hMutex, 5000), WAIT_ABANDONED);
    // Well below the limit of 5000 ms: the wait must end because the owner died, not by running
    // out.
    EXPECT_LT(msSince(llStart), 3000);
    EXPECT_EQ(childExitCode(pid), 0);
    // the waiter owns it now, and it is an ordinary mutex again
    EXPECT_TRUE(ReleaseMutex(hMutex));
    // WAIT_ABANDONED is told once. After a proper release the next wait gives the plain
    // WAIT_OBJECT_0.
    EXPECT_EQ(WaitForSingleObject(hMutex, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(hMutex));
    CloseHandle(hMutex);
    CloseHandle(hReady);
}

TEST(Sync, MutexOwnedByAnotherProcessTimesOutOnTime)
{
    std::string strMutex = uniqueSyncName("mx"), strDone = uniqueSyncName("done");
    // The parent owns the mutex from its creation, before the child exists, so the child's first
    // wait cannot succeed.
    HANDLE hMutex = CreateMutex(nullptr, TRUE, strMutex.c_str());
    HANDLE hDone = CreateEvent(nullptr, TRUE, FALSE, strDone.c_str());
    pid_t pid = forkChild([&] {
        HANDLE h = OpenMutex(SYNCHRONIZE, FALSE, strMutex.c_str());
        LONGLONG llStart = KvMonotonicNs();
        DWORD r = WaitForSingleObject(h, 300);
        LONGLONG llMs = msSince(llStart);
        // The wait may not end early, and up to 2000 ms are allowed for a busy machine. Exit code
        // 1 stands for a failure here, 2 for one in the second wait or release.
        if (r != WAIT_TIMEOUT || llMs < 300 || llMs > 2000)
            return 1;
        // Only after this signal does the parent release the mutex, so the release cannot disturb
        // the timed wait above.
        SetEvent(OpenEvent(EVENT_MODIFY_STATE, FALSE, strDone.c_str()));
        // released by the parent meanwhile: taken within the wait
        return WaitForSingleObject(h, 5000) == WAIT_OBJECT_0 && ReleaseMutex(h) ? 0 : 2;
    });
    ASSERT_EQ(WaitForSingleObject(hDone, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(hMutex));
    EXPECT_EQ(childExitCode(pid), 0);
    CloseHandle(hMutex);
    CloseHandle(hDone);
}

TEST(Sync, EventSignalledFromAnotherProcess)
{
    std::string strEvent = uniqueSyncName("ev");
    HANDLE hEvent = CreateEvent(nullptr, FALSE, FALSE, strEvent.c_str());
    ASSERT_NE(hEvent, nullptr);
    pid_t pid = forkChild([&] {
        // Lets the parent enter its wait first, so the signal has to wake it from another process.
        Sleep(100);
        HANDLE h = OpenEvent(EVENT_MODIFY_STATE, FALSE, strEvent.c_str());
        return h && SetEvent(h) ? 0 : 1;
    });
    EXPECT_EQ(WaitForSingleObject(hEvent, 5000), WAIT_OBJECT_0);
    // automatic reset: taken by that wait
    EXPECT_EQ(WaitForSingleObject(hEvent, 0), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(childExitCode(pid), 0);
    CloseHandle(hEvent);
}

TEST(Sync, RecursiveOwnershipBelongsToTheThread)
{
    // Created as owner counts once, and the wait in the next line counts again without blocking,
    // because the owner may enter repeatedly. Two releases are needed to free it.
    HANDLE hMutex = CreateMutex(nullptr, TRUE, nullptr);
    ASSERT_EQ(WaitForSingleObject(hMutex, 0), WAIT_OBJECT_0);  // twice now
    // The handle goes in and the results come out. The start values are the opposite of what the
    // first run expects, so a probe that never ran fails the checks.
    struct Probe { HANDLE h; DWORD dwWait = 0; BOOL bReleased = TRUE; DWORD dwError = 0; } probe{hMutex};
    auto fnProbe = [](LPVOID p) -> DWORD {
        auto* pProbe = static_cast<Probe*>(p);
        pProbe->dwWait = WaitForSingleObject(pProbe->h, 50);
        pProbe->bReleased = ReleaseMutex(pProbe->h);
        // The error code belongs to the calling thread, so the probe has to save it before it
        // ends; the main thread could not read it.
        pProbe->dwError = GetLastError();
        return 0;
    };
    HANDLE hThread = CreateThread(nullptr, 0, fnProbe, &probe, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(hThread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(probe.dwWait, (DWORD)WAIT_TIMEOUT);
    EXPECT_FALSE(probe.bReleased);
    EXPECT_EQ(probe.dwError, (DWORD)ERROR_NOT_OWNER);
    CloseHandle(hThread);

    // The count goes from 2 to 1, so the probe must still time out.
    EXPECT_TRUE(ReleaseMutex(hMutex));
    hThread = CreateThread(nullptr, 0, fnProbe, &probe, 0, nullptr);
    WaitForSingleObject(hThread, 5000);
    EXPECT_EQ(probe.dwWait, (DWORD)WAIT_TIMEOUT) << "still owned once";
    CloseHandle(hThread);

    EXPECT_TRUE(ReleaseMutex(hMutex));
    // The release before brought the count to 0. The thread no longer owns the mutex, and one more
    // release fails.
    EXPECT_FALSE(ReleaseMutex(hMutex));
    hThread = CreateThread(nullptr, 0, fnProbe, &probe, 0, nullptr);
    WaitForSingleObject(hThread, 5000);
    EXPECT_EQ(probe.dwWait, WAIT_OBJECT_0);
    EXPECT_TRUE(probe.bReleased);
    CloseHandle(hThread);
    CloseHandle(hMutex);
}

TEST(Sync, MutexOfEndedThreadIsAbandoned)
{
    HANDLE hMutex = CreateMutex(nullptr, FALSE, nullptr);
    // The thread takes the mutex and returns while still owning it. Its own handle is waited for
    // first, so that it has ended before the mutex is asked for.
    HANDLE hThread = CreateThread(
        nullptr, 0, [](LPVOID p) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(p), 0); }, hMutex, 0,
        nullptr);
    ASSERT_EQ(WaitForSingleObject(hThread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(hMutex, 1000), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(hMutex));
    CloseHandle(hThread);
    CloseHandle(hMutex);
}

TEST(Sync, NamesExistWhileAHandleIsOpen)
{
    std::string strName = uniqueSyncName("name");
    HANDLE h1 = CreateMutex(nullptr, FALSE, strName.c_str());
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
    // The call succeeds and returns a second handle to the same mutex. Only GetLastError tells
    // this from a new one, so it must be read before another call changes it.
    HANDLE h2 = CreateMutex(nullptr, TRUE, strName.c_str());
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(h1 && h2);
    // bInitialOwner was ignored for the existing mutex: another thread gets it
    HANDLE hThread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            HANDLE h = static_cast<HANDLE>(p);
            // With no time to wait, this succeeds only if the mutex is free. Had the second create
            // made the main thread its owner, the result would be WAIT_TIMEOUT.
            DWORD r = WaitForSingleObject(h, 0);
            ReleaseMutex(h);
            return r;
        },
        h1, 0, nullptr);
    // WAIT_OBJECT_0 is 0, so the start value of 1 keeps a failed GetExitCodeThread from looking
    // like success.
    DWORD dwCode = 1;
    WaitForSingleObject(hThread, 5000);
    GetExitCodeThread(hThread, &dwCode);
    EXPECT_EQ(dwCode, WAIT_OBJECT_0);
    CloseHandle(hThread);

    // one namespace for every kind of object
    EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, strName.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    EXPECT_EQ(OpenEvent(SYNCHRONIZE, FALSE, strName.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

    // This closes the handle that created the mutex; h2 still keeps the name alive. It goes when
    // h2, the last one, is closed below.
    CloseHandle(h1);
    HANDLE h3 = OpenMutex(SYNCHRONIZE, FALSE, strName.c_str());
    EXPECT_NE(h3, nullptr);
    CloseHandle(h3);
    CloseHandle(h2);
    EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, strName.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST(Sync, AnObjectThisProcessHoldsIsFoundWhenItsFileWent)
{
    // The quick answer for a name without a file must not hide an object
    // this process still holds.
    const std::string strName = uniqueSyncName("held");
    HANDLE hEvent = CreateEvent(nullptr, TRUE, FALSE, strName.c_str());
    ASSERT_NE(hEvent, nullptr);
    const std::string strFile = KvRuntimeFolder() + "/" + KvNamedObjectFileName(strName.c_str());
    // The file is removed behind the object's back, while hEvent stays open.
    ASSERT_EQ(unlink(strFile.c_str()), 0);
    HANDLE hAgain = OpenEvent(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, strName.c_str());
    ASSERT_NE(hAgain, nullptr);
    EXPECT_TRUE(SetEvent(hAgain));
    // The event was set through hAgain and is seen through hEvent, so both handles lead to one
    // object.
    EXPECT_EQ(WaitForSingleObject(hEvent, 0), WAIT_OBJECT_0);
    CloseHandle(hAgain);
    CloseHandle(hEvent);
    // Once both handles are closed, neither a file nor an object held here can answer for the
    // name.
    EXPECT_EQ(OpenEvent(SYNCHRONIZE, FALSE, strName.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

namespace {
// A step of work and whether the named objects' generation must move by it.
struct GenerationStep
{
    const char* pszName;
    std::function<void()> fnDo;
    // Only whether the number differs after the step is checked, not by how much or in which
    // direction.
    bool bMoves;
};

// Runs the steps in table order, since later ones may use what earlier ones made. The array comes
// by reference so that its length N is known to the loop.
template <size_t N> void vExpectGenerationSteps(const GenerationStep (&aSteps)[N])
{
    ULONGLONG ullLast = KvNamedObjectsGeneration();
    // Zero means that there is no watch and so no usable number. Two zeros would compare as equal
    // and pass for "nothing moved", which is why the loop checks for zero as well.
    ASSERT_NE(ullLast, 0u) << "the runtime folder of the tests can be watched";
    for (const GenerationStep& s : aSteps) {
        s.fnDo();
        const ULONGLONG ullNow = KvNamedObjectsGeneration();
        EXPECT_NE(ullNow, 0u) << s.pszName;
        EXPECT_EQ(ullNow != ullLast, s.bMoves) << s.pszName;
        // The next step is measured from here, so a move is charged only to the step that caused
        // it.
        ullLast = ullNow;
    }
}
}  // namespace

TEST(Sync, TheNamedObjectsGenerationMovesWhenAnObjectComesOrGoesInAnyProcess)
{
    // A caller keeps an answer about a missing object while the number stays:
    // every birth or end of a named object, here or in another process, must
    // move it, and work that leaves the names alone must not.
    const std::string strKept = uniqueSyncName("kept");
    // Shared by the steps through their captures: one creates the event, the next opens it a
    // second time, and a later one closes the last handle. Reordering the table would break them.
    HANDLE hKept = nullptr;
    const GenerationStep aSteps[] = {
        {"nothing happens", [] {}, false},
        {"this process makes an event", [&] { hKept = CreateEvent(nullptr, TRUE, FALSE, strKept.c_str()); }, true},
        {"a second handle to it", [&] { CloseHandle(OpenEvent(SYNCHRONIZE, FALSE, strKept.c_str())); }, false},
        {"an unnamed event comes and goes", [] { CloseHandle(CreateEvent(nullptr, TRUE, FALSE, nullptr)); }, false},
        {"asking for a name that is not there", [] { OpenEvent(SYNCHRONIZE, FALSE, uniqueSyncName("no").c_str()); },
         false},
        {"its last handle goes", [&] { CloseHandle(hKept); }, true},
        {"another process makes a mapping and ends",
         [] {
             // Named before the fork, so the child uses the parent's string. The step returns once
             // the child has been reaped, when its mapping has both come and gone.
             const std::string strName = uniqueSyncName("child");
             EXPECT_EQ(childExitCode(forkChild([&] {
                           HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1,
                                                        strName.c_str());
                           return h != nullptr ? 0 : 1;
                       })),
                       0);
         },
         true},
    };
    vExpectGenerationSteps(aSteps);
}

TEST(Sync, InABurstTheGenerationFollowsThisProcessAtOnceAndOthersAfterTheBurst)
{
    // A burst asks the watch once; what this process does to the names must
    // still move the number at the next ask, what another process did is
    // told at the first ask after the burst.
    const std::string strKept = uniqueSyncName("burst");
    HANDLE hKept = nullptr;
    // Returns only after the child has ended, so its change to the names is complete before the
    // number is asked for.
    const auto fnOtherProcess = [] {
        const std::string strName = uniqueSyncName("burstchild");
        EXPECT_EQ(childExitCode(forkChild([&] {
                      HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1, strName.c_str());
                      return h != nullptr ? 0 : 1;
                  })),
                  0);
    };
    // Optional, so that a step in the middle of the table can end the burst with reset() instead
    // of waiting for the end of the scope.
    std::optional<KvNamedObjectsBurst> burst;
    // Begun before the helper takes its first number, so that the starting value is already one
    // from within the burst.
    burst.emplace();
    // The other process's step expects no move, and the step that ends the burst expects the move
    // held back until then. The last step shows that this news is told once and not again.
    const GenerationStep aSteps[] = {
        {"nothing happens", [] {}, false},
        {"this process makes an event", [&] { hKept = CreateEvent(nullptr, TRUE, FALSE, strKept.c_str()); }, true},
        {"asking for a name that is not there", [] { OpenEvent(SYNCHRONIZE, FALSE, uniqueSyncName("no").c_str()); },
         false},
        {"its last handle goes", [&] { CloseHandle(hKept); }, true},
        {"another process makes a mapping and ends", fnOtherProcess, false},
        {"the burst ends", [&] { burst.reset(); }, true},
        {"nothing happens after it", [] {}, false},
    };
    vExpectGenerationSteps(aSteps);
}

TEST(Sync, EventResetModes)
{
    // dwFirst and dwSecond are the results of two waits in a row without any time to wait. An
    // automatic event that starts set gives WAIT_OBJECT_0 and then WAIT_TIMEOUT, because the first
    // wait takes the signal; a manual one gives WAIT_OBJECT_0 twice.
    struct Case { const char* pszName; BOOL bManual, bInitial; DWORD dwFirst, dwSecond; };
    const Case cases[] = {
        {"manual, set", TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
        {"automatic, set", FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
        {"manual, clear", TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {"automatic, clear", FALSE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        // Unnamed and named events must behave alike; a named one gets a fresh name for each case
        // so that no earlier state is met.
        for (bool bNamed : {false, true}) {
            std::string strName = bNamed ? uniqueSyncName("ev") : "";
            HANDLE h = CreateEvent(nullptr, c.bManual, c.bInitial, bNamed ? strName.c_str() : nullptr);
            EXPECT_EQ(WaitForSingleObject(h, 0), c.dwFirst) << c.pszName << (bNamed ? " named" : "");
            EXPECT_EQ(WaitForSingleObject(h, 0), c.dwSecond) << c.pszName << (bNamed ? " named" : "");
            SetEvent(h);
            EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0) << c.pszName;
            // Needed for the manual event, which the wait above left set. The automatic one is
            // clear already, and resetting it again must do no harm.
            ResetEvent(h);
            EXPECT_EQ(WaitForSingleObject(h, 0), (DWORD)WAIT_TIMEOUT) << c.pszName;
            CloseHandle(h);
        }
    }
}

// A pulse releases the threads that wait at that moment (one of them for an
// automatic event) and leaves the event clear.
TEST(Sync, PulseReleasesCurrentWaiters)
{
    // lReleased is how many of the three waiting threads a single pulse lets through.
    struct Case { const char* pszName; BOOL bManual; LONG lReleased; };
    const Case cases[] = {{"manual", TRUE, 3}, {"automatic", FALSE, 1}};
    for (const Case& c : cases) {
        struct Shared { HANDLE hEvent; volatile LONG lReleased = 0; } shared;
        shared.hEvent = CreateEvent(nullptr, c.bManual, FALSE, uniqueSyncName("pulse").c_str());
        auto fnWait = [](LPVOID p) -> DWORD {
            auto* pShared = static_cast<Shared*>(p);
            // A thread the pulse did not release gives up after 1000 ms and is not counted, so the
            // threads end by themselves.
            if (WaitForSingleObject(pShared->hEvent, 1000) == WAIT_OBJECT_0)
                InterlockedIncrement(&pShared->lReleased);
            return 0;
        };
        HANDLE threads[3];
        for (HANDLE& h : threads)
            h = CreateThread(nullptr, 0, fnWait, &shared, 0, nullptr);
        // A pulse reaches only threads that are already waiting; one that started late would miss
        // it and make the count too low.
        Sleep(200);  // all three are waiting now
        EXPECT_TRUE(PulseEvent(shared.hEvent));
        Sleep(200);
        EXPECT_EQ(shared.lReleased, c.lReleased) << c.pszName;
        EXPECT_EQ(WaitForSingleObject(shared.hEvent, 0), (DWORD)WAIT_TIMEOUT) << c.pszName;
        // By now the threads left over have run into their own time limit. Counting again after
        // that shows that none of them was let through late.
        WaitForMultipleObjects(3, threads, TRUE, 5000);
        EXPECT_EQ(shared.lReleased, c.lReleased) << c.pszName << ": a pulse is not kept for later";
        for (HANDLE h : threads)
            CloseHandle(h);
        CloseHandle(shared.hEvent);
    }
}

TEST(Sync, WaitForMultipleObjects)
{
    HANDLE hClear = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE hAuto1 = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    HANDLE hAuto2 = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    HANDLE hMutex = CreateMutex(nullptr, FALSE, nullptr);

    // any: the lowest signalled index wins and only that one is taken
    HANDLE any[] = {hClear, hAuto1, hAuto2};
    // Index 0 is clear, so index 1 is returned and that automatic event is used up. The next wait
    // therefore gives index 2, and the third finds nothing.
    EXPECT_EQ(WaitForMultipleObjects(3, any, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, any, FALSE, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(3, any, FALSE, 0), (DWORD)WAIT_TIMEOUT);

    // all: nothing is taken while one of them is not signalled
    SetEvent(hAuto1);
    HANDLE all[] = {hAuto1, hMutex, hClear};
    LONGLONG llStart = KvMonotonicNs();
    // hAuto1 and hMutex are ready but hClear is not, so the whole wait has to run its 150 ms.
    EXPECT_EQ(WaitForMultipleObjects(3, all, TRUE, 150), (DWORD)WAIT_TIMEOUT);
    LONGLONG llMs = msSince(llStart);
    EXPECT_GE(llMs, 150);
    EXPECT_LT(llMs, 1500);
    // This check takes the signal itself, which is why the event is set again in the next line.
    EXPECT_EQ(WaitForSingleObject(hAuto1, 0), WAIT_OBJECT_0) << "an auto event was consumed";
    SetEvent(hAuto1);

    // all, completed later by another thread
    HANDLE hThread = CreateThread(
        nullptr, 0, [](LPVOID p) -> DWORD { Sleep(50); return SetEvent(static_cast<HANDLE>(p)); }, hClear, 0,
        nullptr);
    // The thread sets hClear after about 50 ms, and the wait then takes all three together. hClear
    // is a manual event and stays set for the checks below.
    EXPECT_EQ(WaitForMultipleObjects(3, all, TRUE, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(hAuto1, 0), (DWORD)WAIT_TIMEOUT) << "taken by the wait for all";
    EXPECT_TRUE(ReleaseMutex(hMutex)) << "owned through the wait for all";
    WaitForSingleObject(hThread, 5000);

    // failures
    HANDLE bad[] = {hClear, reinterpret_cast<HANDLE>(0x1234)};
    // hClear at index 0 is signalled, yet the call fails: one bad handle spoils the wait even when
    // another could satisfy it.
    EXPECT_EQ(WaitForMultipleObjects(2, bad, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForMultipleObjects(0, bad, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    HANDLE twice[] = {hClear, hClear};
    // The same handle may not stand twice in a wait for all.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    for (HANDLE h : {hClear, hAuto1, hAuto2, hMutex, hThread})
        CloseHandle(h);
}

TEST(Sync, AbandonedIndexInWaitForMultiple)
{
    HANDLE hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE hMutex = CreateMutex(nullptr, FALSE, nullptr);
    HANDLE hThread = CreateThread(
        nullptr, 0, [](LPVOID p) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(p), 0); }, hMutex, 0,
        nullptr);
    WaitForSingleObject(hThread, 5000);
    HANDLE handles[] = {hEvent, hMutex};
    // The event at index 0 is clear, so the abandoned mutex at index 1 ends the wait. The index is
    // added to WAIT_ABANDONED_0, just as it is to WAIT_OBJECT_0 for an ordinary signal.
    EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, 1000), WAIT_ABANDONED_0 + 1);
    // An abandoned mutex is still handed to the waiter, who has to release it.
    EXPECT_TRUE(ReleaseMutex(hMutex));
    for (HANDLE h : {hEvent, hMutex, hThread})
        CloseHandle(h);
}

TEST(Sync, Semaphore)
{
    // Starts with a count of 1 and allows at most 2. The first wait brings it to 0, so the second
    // one times out.
    HANDLE h = CreateSemaphore(nullptr, 1, 2, uniqueSyncName("sem").c_str());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(h, 10), (DWORD)WAIT_TIMEOUT);
    LONG lPrevious = -1;
    // Raises the count from 0 to 2 and reports the 0 from before. One more would make 3, above the
    // maximum, so the next release fails.
    EXPECT_TRUE(ReleaseSemaphore(h, 2, &lPrevious));
    EXPECT_EQ(lPrevious, 0);
    EXPECT_FALSE(ReleaseSemaphore(h, 1, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_TOO_MANY_POSTS);
    // A start count above the maximum is refused at creation.
    EXPECT_EQ(CreateSemaphore(nullptr, 3, 2, nullptr), nullptr);
    CloseHandle(h);
}

TEST(Sync, ThreadsExitCodesAndSuspension)
{
    volatile LONG lStarted = 0;
    DWORD dwId = 0;
    HANDLE h = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            InterlockedIncrement(static_cast<volatile LONG*>(p));
            return 42;
        },
        (LPVOID)&lStarted, CREATE_SUSPENDED, &dwId);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(dwId, GetCurrentThreadId());
    DWORD dwCode = 0;
    EXPECT_TRUE(GetExitCodeThread(h, &dwCode));
    EXPECT_EQ(dwCode, (DWORD)STILL_ACTIVE);
    // A suspended thread is not ended, so its handle stays unsignalled. The 50 ms would also give
    // a thread that wrongly ran the time to raise lStarted.
    EXPECT_EQ(WaitForSingleObject(h, 50), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(lStarted, 0);
    // Returns the suspend count from before the call: 1 becomes 0, and the thread runs.
    EXPECT_EQ(ResumeThread(h), 1u);
    EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(lStarted, 1);
    EXPECT_TRUE(GetExitCodeThread(h, &dwCode));
    EXPECT_EQ(dwCode, 42u);
    CloseHandle(h);
}

TEST(Sync, CriticalSectionAndInterlocked)
{
    // lPlain relies on the critical section alone, lAtomic on the interlocked call alone, so a
    // wrong total points to the part that failed.
    struct Shared { CRITICAL_SECTION cs; long lPlain = 0; volatile LONG lAtomic = 0; } shared;
    InitializeCriticalSection(&shared.cs);
    auto fnWork = [](LPVOID p) -> DWORD {
        auto* pShared = static_cast<Shared*>(p);
        for (int i = 0; i < 20000; ++i) {
            EnterCriticalSection(&pShared->cs);
            // Two entries need two leaves. With only one leave the section would stay owned and
            // the other threads would block.
            EnterCriticalSection(&pShared->cs);  // recursive
            ++pShared->lPlain;
            LeaveCriticalSection(&pShared->cs);
            LeaveCriticalSection(&pShared->cs);
            InterlockedIncrement(&pShared->lAtomic);
        }
        return 0;
    };
    HANDLE threads[4];
    for (HANDLE& h : threads)
        h = CreateThread(nullptr, 0, fnWork, &shared, 0, nullptr);
    EXPECT_EQ(WaitForMultipleObjects(4, threads, TRUE, 10000), WAIT_OBJECT_0);
    // Four threads times 20000 rounds. An update lost between two threads would leave a smaller
    // total.
    EXPECT_EQ(shared.lPlain, 80000);
    EXPECT_EQ(shared.lAtomic, 80000);
    for (HANDLE h : threads)
        CloseHandle(h);
    // Only after all four threads have ended, since none may still be using the section.
    DeleteCriticalSection(&shared.cs);

    // The value goes 5, 7, then stays 7 because the comparison with 6 fails, then 9, 12 and 11.
    // Exchange, compare-exchange and add return the value from before; decrement returns the new
    // one, so the last line expects 11 and not 12.
    LONG l = 5;
    EXPECT_EQ(InterlockedExchange(&l, 7), 5);
    EXPECT_EQ(InterlockedCompareExchange(&l, 9, 6), 7);
    EXPECT_EQ(l, 7);
    EXPECT_EQ(InterlockedCompareExchange(&l, 9, 7), 7);
    EXPECT_EQ(InterlockedExchangeAdd(&l, 3), 9);
    EXPECT_EQ(InterlockedDecrement(&l), 11);
}

// Names from INI paths carry backslashes, colons and dots; none may lead out
// of the runtime folder or meet another name's file.
TEST(Sync, NamesMapToSafeDistinctFiles)
{
    const std::string strLong(400, 'x');
    // "a/b" and "a%2Fb" would meet if slashes were escaped but percent signs were not. "Mx" and
    // "mx" are different names, and the dots alone would mean folders.
    const char* names[] = {"BREL_C:KAPVIEWER.INI", "BREL_C:\\KAP\\..\\..\\etc\\passwd", "a/b", "a%2Fb", "..",
                           ".", "Mx", "mx", strLong.c_str()};
    std::set<std::string> files;
    for (const char* psz : names) {
        std::string f = KvNamedObjectFileName(psz);
        EXPECT_EQ(f.find('/'), std::string::npos) << psz;
        EXPECT_NE(f, ".");
        EXPECT_NE(f, "..");
        // Keeps the name below the 255 bytes that Linux file systems commonly allow, so a name of
        // 400 characters has to be shortened.
        EXPECT_LE(f.size(), 200u) << psz;
        files.insert(f);
    }
    // The set drops duplicates, so nine entries for nine names mean that no two share a file.
    EXPECT_EQ(files.size(), std::size(names));
    // The two differ only in the last of 400 characters, so simply cutting them off would give
    // both the same file.
    EXPECT_NE(KvNamedObjectFileName(std::string(400, 'x').c_str()),
              KvNamedObjectFileName((std::string(399, 'x') + "y").c_str()));
    EXPECT_EQ(KvNamedObjectFileName("Global\\BREL_MX_CIPC"), KvNamedObjectFileName("BREL_MX_CIPC"));
    EXPECT_EQ(KvNamedObjectFileName("Local\\BREL_MX_CIPC"), KvNamedObjectFileName("BREL_MX_CIPC"));

    // and such a name really works as an object
    std::string strName = "BREL_C:\\KAP\\" + uniqueSyncName("ini") + ".INI";
    HANDLE h = CreateMutex(nullptr, FALSE, strName.c_str());
    EXPECT_NE(h, nullptr);
    CloseHandle(h);
}
