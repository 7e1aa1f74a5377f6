// Named objects keep their state in the shared header page of their file
// (WinNamedObject.h). Mutexes are robust process-shared pthread mutexes: the
// kernel itself hands a mutex on, marked "owner died", when the owning thread
// or its whole process ends, which is exactly Win32's abandoned mutex, and it
// wakes the waiters at once. Events and semaphores are futex words, which
// cannot be left inconsistent by a process that dies. Unnamed objects use the
// same state in this process's memory.
#include "platform/win32/WinSync.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinNamedObject.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace kvsync {

// Splits an absolute time in nanoseconds, such as 1500000000, into whole seconds and the rest,
// here 1 s and 500000000 ns. KV_WAIT_FOREVER is no time, so callers filter it out first.
timespec toTimespec(LONGLONG llNs)
{
    return timespec{time_t(llNs / 1000000000LL), long(llNs % 1000000000LL)};
}

// Waits while *pWord == uExpected, until woken or the deadline passes.
void futexWait(uint32_t* pWord, uint32_t uExpected, LONGLONG llDeadlineNs)
{
    // Declared outside the if because pTs still points to it during the system call. A null pTs
    // means a sleep without a time limit.
    timespec ts;
    timespec* pTs = nullptr;
    if (llDeadlineNs != KV_WAIT_FOREVER) {
        ts = toTimespec(llDeadlineNs);
        pTs = &ts;
    }
    // FUTEX_WAIT_BITSET takes an absolute time on the monotonic clock; the
    // word may live in memory shared with other processes.
    syscall(SYS_futex, pWord, FUTEX_WAIT_BITSET, uExpected, pTs, nullptr, FUTEX_BITSET_MATCH_ANY);
}

// Wakes every sleeper, even when only one of them can win. The losers find the word taken and go
// back to sleep in their own loops.
void futexWakeAll(uint32_t* pWord)
{
    syscall(SYS_futex, pWord, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// Keeps the state memory alive: the named file's mapping or our own copy.
struct SyncStore
{
    std::shared_ptr<KvNamedFile> pFile;
    std::unique_ptr<KvSyncState> pOwn;
    KvSyncState* pState = nullptr;
};

// What a creator asks for, for all three kinds at once. The fields that do not concern a kind stay
// 0, and initState copies the numbers over regardless of kind.
struct SyncInit
{
    KvNamedKind eKind;
    bool bShared;
    bool bInitialOwner;
    uint32_t uSignalled, uManualReset, uCount, uMaximum;
};

void initState(KvSyncState* pState, const SyncInit& init)
{
    memset(pState, 0, sizeof *pState);
    if (init.eKind == KvNamedKind::Mutex) {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        // Win32 lets the owning thread take its mutex again. A plain mutex would deadlock there.
        pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
        // Robust is what makes a later lock return EOWNERDEAD after the owner has died. Without it
        // the waiters would hang for good.
        pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
        pthread_mutexattr_setpshared(&attr, init.bShared ? PTHREAD_PROCESS_SHARED : PTHREAD_PROCESS_PRIVATE);
        pthread_mutex_init(&pState->mutex, &attr);
        pthread_mutexattr_destroy(&attr);
        // taken before anyone else can see the mutex
        if (init.bInitialOwner)
            pthread_mutex_lock(&pState->mutex);
    }
    pState->uSignalled = init.uSignalled;
    pState->uManualReset = init.uManualReset;
    pState->uCount = init.uCount;
    pState->uMaximum = init.uMaximum;
}

// Adapter with the signature that KvNamedFile::Open takes. pContext is the SyncInit which
// makeObject handed to the same call.
void initNamed(KvNamedHeader* pHeader, const void* pContext)
{
    initState(&pHeader->sync, *static_cast<const SyncInit*>(pContext));
}

// A held mutex keeps its memory mapped until released: the kernel walks the
// owner's list of robust mutexes when the thread ends, through that memory,
// even when every handle was closed before. Never destroyed, as it may be
// needed after static destruction.
std::mutex& ownedLock()
{
    static std::mutex* m = new std::mutex;
    return *m;
}
// Maps a held mutex to the store that keeps its memory, and to the number of acquires made through
// this process and not yet released. Touch it only with ownedLock() held.
std::map<pthread_mutex_t*, std::pair<std::shared_ptr<SyncStore>, unsigned>>& owned()
{
    using OwnedMap = std::map<pthread_mutex_t*, std::pair<std::shared_ptr<SyncStore>, unsigned>>;
    static OwnedMap* m = new OwnedMap;
    return *m;
}
// Call it once after each successful acquire, recursive ones included. Two locks by one thread
// give a count of 2, and only the second release drops the entry.
void noteOwned(const std::shared_ptr<SyncStore>& pStore)
{
    std::lock_guard<std::mutex> lock(ownedLock());
    auto& entry = owned()[&pStore->pState->mutex];
    entry.first = pStore;
    ++entry.second;
}
// The address serves only as a key and is not read through. Dropping the entry may free the last
// reference to the store, so a caller must not rely on the map to keep the mutex alive afterwards.
void noteReleased(pthread_mutex_t* pMutex)
{
    std::lock_guard<std::mutex> lock(ownedLock());
    auto it = owned().find(pMutex);
    if (it != owned().end() && --it->second.second == 0)
        owned().erase(it);
}

// Common part of the three kinds: it ties a handle's object to the state it works on. Several
// objects, also in different processes, may stand for one named state, so nothing that all of them
// must agree on may be kept in the object itself.
class SyncObject : public KvKernelObject
{
public:
    SyncObject(KvNamedKind eKind, std::shared_ptr<SyncStore> pStore) : m_eKind(eKind), m_pStore(std::move(pStore)) {}
    bool bWaitable() const override { return true; }
    KvNamedKind eKind() const { return m_eKind; }
    KvSyncState* pState() const { return m_pStore->pState; }
    const std::shared_ptr<SyncStore>& pStore() const { return m_pStore; }

private:
    KvNamedKind m_eKind;
    std::shared_ptr<SyncStore> m_pStore;
};

class MutexObject : public SyncObject
{
public:
    using SyncObject::SyncObject;
    // The forever value is tested before the comparison with the clock. A deadline that has
    // passed, such as the 0 used by WaitForMultipleObjects, becomes a plain try that does not
    // sleep.
    DWORD dwWaitAcquire(LONGLONG llDeadlineNs) override
    {
        pthread_mutex_t* pMutex = &pState()->mutex;
        int r;
        if (llDeadlineNs == KV_WAIT_FOREVER) {
            r = pthread_mutex_lock(pMutex);
        } else if (llDeadlineNs <= KvMonotonicNs()) {
            r = pthread_mutex_trylock(pMutex);
        } else {
            timespec ts = toTimespec(llDeadlineNs);
            // Deadlines come from KvMonotonicNs, so the lock has to measure them on the same
            // clock. pthread_mutex_timedlock would read them as wall-clock time.
            r = pthread_mutex_clocklock(pMutex, CLOCK_MONOTONIC, &ts);
        }
        if (r == EOWNERDEAD) {
            // The lock is held at this point but marked inconsistent. Unlocking it without this
            // call would make it permanently unusable for everybody.
            pthread_mutex_consistent(pMutex);
            noteOwned(pStore());
            return WAIT_ABANDONED;
        }
        if (r == 0) {
            noteOwned(pStore());
            return WAIT_OBJECT_0;
        }
        if (r == EBUSY || r == ETIMEDOUT)
            return WAIT_TIMEOUT;
        // EAGAIN means the recursion count of the mutex is exhausted. Other codes are reported as
        // a bad handle.
        SetLastError(r == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    void vUndoAcquire() override { bRelease(); }
    // The unlock itself checks the owner, as the mutex is recursive and robust, and fails for a
    // thread that does not hold it. The count in owned() goes down only after success, or a
    // refused release would let go of memory that is still needed.
    bool bRelease()
    {
        pthread_mutex_t* pMutex = &pState()->mutex;
        if (pthread_mutex_unlock(pMutex) != 0) {
            SetLastError(ERROR_NOT_OWNER);
            return false;
        }
        noteReleased(pMutex);
        return true;
    }
};

// Bit 0 of uSignalled is the signalled state and the upper 31 bits count pulses: 7 means signalled
// after 3 pulses. Whoever changes one part must preserve the other, except vPulse, which changes
// both in one step.
class EventObject : public SyncObject
{
public:
    using SyncObject::SyncObject;
    DWORD dwWaitAcquire(LONGLONG llDeadlineNs) override
    {
        uint32_t* pWord = &pState()->uSignalled;
        // Read from the common state, since OpenEvent knows nothing of the reset mode and passes 0
        // for it.
        bool bManual = pState()->uManualReset != 0;
        // pulses are counted in the same word, so that one between the test
        // and the sleep still ends the sleep
        uint32_t uPulses = __atomic_load_n(pWord, __ATOMIC_ACQUIRE) >> 1;
        for (;;) {
            uint32_t v = __atomic_load_n(pWord, __ATOMIC_ACQUIRE);
            if (v & 1) {
                if (bManual)
                    return WAIT_OBJECT_0;
                // Clears bit 0 and keeps the pulse count, for example 7 becomes 6. Of several
                // waiters only one exchange succeeds, so one signal releases one thread; the
                // others look at the word again.
                if (__atomic_compare_exchange_n(pWord, &v, v & ~1u, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
                    return WAIT_OBJECT_0;
                continue;
            }
            if ((v >> 1) != uPulses) {
                // pulsed while this thread waited
                if (bManual)
                    return WAIT_OBJECT_0;
                // For automatic reset the ticket holds the number of the latest pulse until one
                // waiter swaps it for 0. A ticket equal to uPulses belongs to a pulse from before
                // this wait began and must not release it.
                uint32_t uTicket = __atomic_load_n(&pState()->uPulseTicket, __ATOMIC_ACQUIRE);
                if (uTicket != 0 && uTicket != uPulses &&
                    __atomic_compare_exchange_n(&pState()->uPulseTicket, &uTicket, 0u, false, __ATOMIC_ACQ_REL,
                                                __ATOMIC_ACQUIRE))
                    return WAIT_OBJECT_0;
                uPulses = v >> 1;  // another waiter had that pulse
            }
            if (llDeadlineNs != KV_WAIT_FOREVER && KvMonotonicNs() >= llDeadlineNs)
                return WAIT_TIMEOUT;
            // Sleeps only if the word still equals the v just examined, so a set or pulse in
            // between makes the call return at once. Its result is ignored: after a wake, a signal
            // or a timeout the loop judges by the word and the clock.
            futexWait(pWord, v, llDeadlineNs);
        }
    }
    // A wait on a manual event took nothing, so there is nothing to return. For automatic reset
    // the consumed signal is set again, which also wakes other waiters.
    void vUndoAcquire() override
    {
        if (!pState()->uManualReset)
            vSet(true);
    }
    void vSet(bool bSignalled)
    {
        uint32_t* pWord = &pState()->uSignalled;
        if (bSignalled) {
            // Or-ing the bit in leaves the pulse count alone. Setting an event that is already
            // signalled changes nothing, so two sets before a wait release one thread, not two.
            __atomic_fetch_or(pWord, 1u, __ATOMIC_ACQ_REL);
            futexWakeAll(pWord);
        } else {
            __atomic_fetch_and(pWord, ~1u, __ATOMIC_ACQ_REL);
        }
    }
    // Releases the threads waiting now (one of them for automatic reset) and
    // leaves the event not signalled.
    void vPulse()
    {
        uint32_t* pWord = &pState()->uSignalled;
        uint32_t v = __atomic_load_n(pWord, __ATOMIC_ACQUIRE), uNext;
        do {
            // Adds one to the count and clears bit 0 in the same step: 7 (signalled, 3 pulses)
            // becomes 8 (not signalled, 4 pulses). At 0x7FFFFFFF the count wraps to 0 and is moved
            // on to 1.
            uNext = (((v >> 1) + 1) & 0x7FFFFFFFu) << 1;
            if (uNext == 0)
                uNext = 2;  // a ticket of 0 means none
        } while (!__atomic_compare_exchange_n(pWord, &v, uNext, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE));
        // Manual waiters are released by the changed count alone. Only automatic reset needs a
        // ticket to choose one of them.
        if (!pState()->uManualReset)
            __atomic_store_n(&pState()->uPulseTicket, uNext >> 1, __ATOMIC_RELEASE);
        futexWakeAll(pWord);
    }
};

// The count is the futex word itself, and 0 is the one value on which waiters sleep.
class SemaphoreObject : public SyncObject
{
public:
    using SyncObject::SyncObject;
    DWORD dwWaitAcquire(LONGLONG llDeadlineNs) override
    {
        uint32_t* pWord = &pState()->uCount;
        for (;;) {
            uint32_t v = __atomic_load_n(pWord, __ATOMIC_ACQUIRE);
            if (v != 0) {
                // Fails when another thread changed the count since it was read. The loop then
                // reads it afresh, so the count never drops below 0.
                if (__atomic_compare_exchange_n(pWord, &v, v - 1, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
                    return WAIT_OBJECT_0;
                continue;
            }
            if (llDeadlineNs != KV_WAIT_FOREVER && KvMonotonicNs() >= llDeadlineNs)
                return WAIT_TIMEOUT;
            // If a release raised the count after the test above, the word is no longer 0 and the
            // call returns without sleeping.
            futexWait(pWord, 0, llDeadlineNs);
        }
    }
    void vUndoAcquire() override { bRelease(1, nullptr); }
    // Adds all of lCount or nothing. lCount must be positive; ReleaseSemaphore checks this for its
    // callers.
    bool bRelease(LONG lCount, LPLONG lpPrevious)
    {
        uint32_t* pWord = &pState()->uCount;
        uint32_t v = __atomic_load_n(pWord, __ATOMIC_ACQUIRE);
        do {
            // Summed in 64 bits so that it cannot wrap. With a maximum of 5 and a count of 3,
            // releasing 3 gives 6 and is refused, leaving the count at 3. A failed exchange
            // reloads v, so the limit is tested again against the new count.
            if (uint64_t(v) + uint64_t(lCount) > pState()->uMaximum) {
                SetLastError(ERROR_TOO_MANY_POSTS);
                return false;
            }
        } while (!__atomic_compare_exchange_n(pWord, &v, v + uint32_t(lCount), false, __ATOMIC_ACQ_REL,
                                              __ATOMIC_ACQUIRE));
        // After the successful exchange v is exactly the count that was replaced, not merely an
        // earlier reading.
        if (lpPrevious)
            *lpPrevious = LONG(v);
        futexWakeAll(pWord);
        return true;
    }
};

// Creates (or with bCreate false only opens) the object of that kind.
HANDLE makeObject(const SyncInit& init, const char* pszName, bool bCreate)
{
    auto pStore = std::make_shared<SyncStore>();
    bool bExisted = false;
    // An empty name counts as no name: creating then gives an unnamed object, and opening fails.
    if (pszName && *pszName) {
        SyncInit shared = init;
        // Set on a copy, because the callers leave bShared false and only a name makes the mutex
        // process-shared.
        shared.bShared = true;
        pStore->pFile = KvNamedFile::Open(pszName, init.eKind, bCreate, 0, initNamed, &shared, &bExisted);
        if (!pStore->pFile)
            return nullptr;
        pStore->pState = &pStore->pFile->pHeader()->sync;
    } else if (!bCreate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    } else {
        pStore->pOwn.reset(new KvSyncState);
        pStore->pState = pStore->pOwn.get();
        initState(pStore->pState, init);
    }
    SyncObject* pObject = nullptr;
    switch (init.eKind) {
    case KvNamedKind::Mutex: pObject = new MutexObject(init.eKind, pStore); break;
    case KvNamedKind::Event: pObject = new EventObject(init.eKind, pStore); break;
    default: pObject = new SemaphoreObject(init.eKind, pStore); break;
    }
    // initState locked a newly made mutex directly, bypassing dwWaitAcquire, so the acquire is
    // recorded here. An existing mutex was not taken, and counting it would keep its memory for no
    // owner.
    if (init.eKind == KvNamedKind::Mutex && init.bInitialOwner && bCreate && !bExisted)
        noteOwned(pStore);
    HANDLE h = KvNewHandle(pObject);
    // Written on success too: both cases return a handle, and only the last error tells a caller
    // whether the object was new.
    SetLastError(bExisted && bCreate ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

// Gives null and sets the last error when the handle does not hold a T, so an event handle passed
// to ReleaseMutex is refused rather than misread.
template <class T>
T* handleOf(HANDLE h)
{
    T* p = KvHandleAs<T>(h);
    if (!p)
        SetLastError(ERROR_INVALID_HANDLE);
    return p;
}

// Threads started by CreateThread.
struct ThreadRecord
{
    // Guards all the fields below. The one condition variable announces three things, start,
    // resume and end, so each waiter tests its own condition and every notification goes to all.
    std::mutex m;
    std::condition_variable cv;
    bool bStarted = false;
    bool bDone = false;
    DWORD dwSuspend = 0;
    // Holds STILL_ACTIVE from the beginning, so an exit code asked for early needs no special
    // case.
    DWORD dwExitCode = STILL_ACTIVE;
    DWORD dwThreadId = 0;
};

// The handle's side of a thread. The record is shared with the running thread, so closing the
// handle early leaves the thread a valid place for its result.
class ThreadObject : public KvKernelObject
{
public:
    explicit ThreadObject(std::shared_ptr<ThreadRecord> pRecord) : m_pRecord(std::move(pRecord)) {}
    bool bWaitable() const override { return true; }
    // Waiting takes nothing away: bDone stays set, so any number of waits succeed after the end. A
    // deadline of 0 lies in the past and just tests the flag.
    DWORD dwWaitAcquire(LONGLONG llDeadlineNs) override
    {
        std::unique_lock<std::mutex> lock(m_pRecord->m);
        auto done = [&] { return m_pRecord->bDone; };
        if (llDeadlineNs == KV_WAIT_FOREVER)
            m_pRecord->cv.wait(lock, done);
        else
            m_pRecord->cv.wait_until(lock,
                                     std::chrono::steady_clock::time_point(std::chrono::nanoseconds(llDeadlineNs)),
                                     done);
        return m_pRecord->bDone ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }
    bool bGetExitCode(DWORD* pdwExitCode) override
    {
        std::lock_guard<std::mutex> lock(m_pRecord->m);
        *pdwExitCode = m_pRecord->dwExitCode;
        return true;
    }
    const std::shared_ptr<ThreadRecord>& pRecord() const { return m_pRecord; }

private:
    std::shared_ptr<ThreadRecord> m_pRecord;
};

// The host mutex is built inside the caller's storage, and the asserts stop the build on a
// platform where it would not fit. A critical section in use must therefore not be copied or
// moved.
pthread_mutex_t* criticalMutex(LPCRITICAL_SECTION p)
{
    static_assert(sizeof(pthread_mutex_t) <= sizeof(CRITICAL_SECTION::KvStorage));
    static_assert(alignof(pthread_mutex_t) <= alignof(CRITICAL_SECTION));
    return reinterpret_cast<pthread_mutex_t*>(p->KvStorage);
}

}  // namespace kvsync

// The one time base of this code: futex waits, mutex waits and the steady clock of thread waits
// all compare against it. Setting the system time does not shorten or lengthen a wait.
LONGLONG KvMonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return LONGLONG(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Default for kinds of object that cannot be waited on.
DWORD KvKernelObject::dwWaitAcquire(LONGLONG)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName)
{
    kvsync::SyncInit init{KvNamedKind::Mutex, false, bInitialOwner != FALSE, 0, 0, 0, 0};
    return kvsync::makeObject(init, lpName, true);
}

HANDLE OpenMutex(DWORD, BOOL, LPCSTR lpName)
{
    kvsync::SyncInit init{KvNamedKind::Mutex, false, false, 0, 0, 0, 0};
    return kvsync::makeObject(init, lpName, false);
}

BOOL ReleaseMutex(HANDLE hMutex)
{
    auto* p = kvsync::handleOf<kvsync::MutexObject>(hMutex);
    return p && p->bRelease() ? TRUE : FALSE;
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName)
{
    // The order is that of SyncInit: the signalled state comes before the reset mode, the reverse
    // of the parameters.
    kvsync::SyncInit init{KvNamedKind::Event, false, false, bInitialState ? 1u : 0u, bManualReset ? 1u : 0u, 0, 0};
    return kvsync::makeObject(init, lpName, true);
}

HANDLE OpenEvent(DWORD, BOOL, LPCSTR lpName)
{
    kvsync::SyncInit init{KvNamedKind::Event, false, false, 0, 0, 0, 0};
    return kvsync::makeObject(init, lpName, false);
}

BOOL SetEvent(HANDLE hEvent)
{
    auto* p = kvsync::handleOf<kvsync::EventObject>(hEvent);
    if (!p)
        return FALSE;
    p->vSet(true);
    return TRUE;
}

BOOL PulseEvent(HANDLE hEvent)
{
    auto* p = kvsync::handleOf<kvsync::EventObject>(hEvent);
    if (!p)
        return FALSE;
    p->vPulse();
    return TRUE;
}

BOOL ResetEvent(HANDLE hEvent)
{
    auto* p = kvsync::handleOf<kvsync::EventObject>(hEvent);
    if (!p)
        return FALSE;
    p->vSet(false);
    return TRUE;
}

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCSTR lpName)
{
    // The maximum must be at least 1 and the initial count between 0 and the maximum. The casts to
    // unsigned below depend on it.
    if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    kvsync::SyncInit init{KvNamedKind::Semaphore, false, false, 0, 0, uint32_t(lInitialCount),
                          uint32_t(lMaximumCount)};
    return kvsync::makeObject(init, lpName, true);
}

HANDLE OpenSemaphore(DWORD, BOOL, LPCSTR lpName)
{
    kvsync::SyncInit init{KvNamedKind::Semaphore, false, false, 0, 0, 0, 0};
    return kvsync::makeObject(init, lpName, false);
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount)
{
    auto* p = kvsync::handleOf<kvsync::SemaphoreObject>(hSemaphore);
    if (!p)
        return FALSE;
    if (lReleaseCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return p->bRelease(lReleaseCount, lpPreviousCount) ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds)
{
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<KvKernelObject*> objects(nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        objects[i] = KvHandleObject(lpHandles[i]);
        if (!objects[i] || !objects[i]->bWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Looks only at the entries before i. A wait for all with the same object twice is
        // refused; a wait for any may name it twice.
        if (bWaitAll && std::find(objects.begin(), objects.begin() + i, objects[i]) != objects.begin() + i) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
    }
    // Fixed once as an absolute time, so the many short sleeps below do not add up to a longer
    // wait. The 64-bit product holds even the largest finite count of milliseconds.
    const LONGLONG llDeadline =
        dwMilliseconds == INFINITE ? KV_WAIT_FOREVER : KvMonotonicNs() + LONGLONG(dwMilliseconds) * 1000000LL;
    // A single object can sleep in its own wait for the whole time, without the polling below.
    if (nCount == 1)
        return objects[0]->dwWaitAcquire(llDeadline);

    // Several objects: test them all, then sleep on one of them for a short
    // while (growing to 16 ms) and test again; no host call waits on mutexes,
    // futexes and processes together. A wait for all gives back what it took
    // while one object is missing; an abandoned mutex given back that way
    // reaches its next owner as an ordinary one (the host cannot mark it again).
    LONGLONG llSlice = 1000000LL;
    DWORD iTurn = 0;
    for (;;) {
        DWORD iBlocker = 0;
        if (!bWaitAll) {
            for (DWORD i = 0; i < nCount; ++i) {
                DWORD r = objects[i]->dwWaitAcquire(0);
                // The lowest index wins when several are ready. Both results are bases for the
                // index: an abandoned mutex at index 2 gives 0x80 + 2 = 0x82.
                if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED)
                    return r + i;
                if (r == WAIT_FAILED)
                    return WAIT_FAILED;
            }
            // Takes turns over the objects, so each is slept on in time. While asleep on one, a
            // signal on another is noticed at the next round.
            iBlocker = iTurn++ % nCount;
        } else {
            std::vector<DWORD> taken;
            DWORD iAbandoned = nCount;
            bool bAll = true;
            // Stops at the first object that is missing, so taken lists exactly the ones to give
            // back and iBlocker the one to sleep on.
            for (DWORD i = 0; i < nCount && bAll; ++i) {
                DWORD r = objects[i]->dwWaitAcquire(0);
                if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
                    taken.push_back(i);
                    if (r == WAIT_ABANDONED && iAbandoned == nCount)
                        iAbandoned = i;
                } else {
                    bAll = false;
                    iBlocker = i;
                    if (r == WAIT_FAILED) {
                        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
                            objects[*it]->vUndoAcquire();
                        return WAIT_FAILED;
                    }
                }
            }
            // One abandoned mutex makes the whole result abandoned, and the first such index is
            // reported. All objects are held by the caller at this point.
            if (bAll)
                return iAbandoned < nCount ? WAIT_ABANDONED_0 + iAbandoned : WAIT_OBJECT_0;
            for (auto it = taken.rbegin(); it != taken.rend(); ++it)
                objects[*it]->vUndoAcquire();
        }
        // Checked after a full round, so a wait of 0 ms still tests the objects once. In a wait
        // for all, what was taken has been given back before the timeout is returned.
        LONGLONG llNow = KvMonotonicNs();
        if (llDeadline != KV_WAIT_FOREVER && llNow >= llDeadline)
            return WAIT_TIMEOUT;
        LONGLONG llUntil = llNow + llSlice;
        if (llDeadline != KV_WAIT_FOREVER)
            llUntil = std::min(llUntil, llDeadline);
        // The sleeps last 1, 2, 4, 8 and then 16 ms at most, each cut short at the deadline.
        llSlice = std::min<LONGLONG>(llSlice * 2, 16000000LL);
        DWORD r = objects[iBlocker]->dwWaitAcquire(llUntil);
        if (r == WAIT_FAILED)
            return WAIT_FAILED;
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
            if (!bWaitAll)
                return r + iBlocker;
            // only a sign that the blocker is free now: the next round takes all
            objects[iBlocker]->vUndoAcquire();
        }
    }
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId)
{
    using namespace kvsync;
    if (!lpStartAddress) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto pRecord = std::make_shared<ThreadRecord>();
    // The suspend count starts at 1 or 0, and the thread does not enter the start routine until it
    // is 0.
    pRecord->dwSuspend = (dwCreationFlags & CREATE_SUSPENDED) ? 1 : 0;
    try {
        // The lambda holds its own reference to the record, as the detached thread may outlive
        // both this call and the handle.
        std::thread([pRecord, lpStartAddress, lpParameter] {
            {
                std::unique_lock<std::mutex> lock(pRecord->m);
                pRecord->dwThreadId = GetCurrentThreadId();
                pRecord->bStarted = true;
                pRecord->cv.notify_all();
                // Waiting releases the record's lock, which lets CreateThread read the id and
                // ResumeThread lower the count while the thread is held back.
                pRecord->cv.wait(lock, [&] { return pRecord->dwSuspend == 0; });
            }
            DWORD dwResult = lpStartAddress(lpParameter);
            std::lock_guard<std::mutex> lock(pRecord->m);
            // Code and flag change under one lock, so whoever sees bDone also sees the final exit
            // code.
            pRecord->dwExitCode = dwResult;
            pRecord->bDone = true;
            pRecord->cv.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    {
        std::unique_lock<std::mutex> lock(pRecord->m);
        // A suspended thread also gets this far, so its id is known to the caller before it is
        // resumed.
        pRecord->cv.wait(lock, [&] { return pRecord->bStarted; });
        if (lpThreadId)
            *lpThreadId = pRecord->dwThreadId;
    }
    SetLastError(ERROR_SUCCESS);
    return KvNewHandle(new ThreadObject(pRecord));
}

namespace kvsync {
struct BeginThreadStart
{
    unsigned (*pfnStart)(void*);
    void* pArg;
};

// Copies the block and frees it before calling the routine, so nothing is left over however long
// the routine runs.
DWORD WINAPI nBeginThreadTrampoline(LPVOID lpParameter)
{
    const BeginThreadStart start = *static_cast<BeginThreadStart*>(lpParameter);
    delete static_cast<BeginThreadStart*>(lpParameter);
    return DWORD(start.pfnStart(start.pArg));
}
} // namespace kvsync

uintptr_t _beginthreadex(void*, unsigned nStackSize, unsigned (*pfnStart)(void*), void* pArg, unsigned nInitFlag,
                         unsigned* pnThreadId)
{
    if (!pfnStart)
        return 0;
    // On the heap because the new thread may read it after this function has returned, for example
    // when it was started suspended. The trampoline takes over ownership.
    auto* pStart = new kvsync::BeginThreadStart{pfnStart, pArg};
    DWORD dwThreadId = 0;
    HANDLE h = CreateThread(nullptr, nStackSize, kvsync::nBeginThreadTrampoline, pStart, nInitFlag, &dwThreadId);
    if (!h) {
        delete pStart;
        return 0;
    }
    if (pnThreadId)
        *pnThreadId = dwThreadId;
    return uintptr_t(h);
}

// Returns the count before the call, or DWORD(-1) for a bad handle. On a thread created suspended
// the first call returns 1 and lets it run; a second returns 0 and changes nothing.
DWORD ResumeThread(HANDLE hThread)
{
    auto* p = kvsync::handleOf<kvsync::ThreadObject>(hThread);
    if (!p)
        return DWORD(-1);
    std::lock_guard<std::mutex> lock(p->pRecord()->m);
    DWORD dwPrevious = p->pRecord()->dwSuspend;
    if (dwPrevious > 0 && --p->pRecord()->dwSuspend == 0)
        p->pRecord()->cv.notify_all();
    return dwPrevious;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode)
{
    KvKernelObject* p = KvHandleObject(hThread);
    if (!p)
        return FALSE;
    // Read into a local first, so *lpExitCode is left untouched on failure. A null pointer is
    // reported as a bad parameter, and an object without an exit code as a bad handle.
    DWORD dwCode = 0;
    if (!lpExitCode || !p->bGetExitCode(&dwCode)) {
        SetLastError(lpExitCode ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpExitCode = dwCode;
    return TRUE;
}

namespace
{
// Every settings read and write asks it, to tell the main window's thread:
// constant-initialized in the library's own static thread storage (it is
// loaded with the program, never later), it is reached without a call. The
// host's id is never 0.
constinit thread_local DWORD t_dwThreadId __attribute__((tls_model("initial-exec"))) = 0;
} // namespace

// Asks the kernel on a thread's first call only; afterwards the thread's own cached copy answers,
// with no lock needed.
DWORD GetCurrentThreadId()
{
    if (t_dwThreadId == 0)
        t_dwThreadId = DWORD(syscall(SYS_gettid));
    return t_dwThreadId;
}

// The fixed Win32 pseudo handle, the same value in every thread. KvNewHandle did not make it, so
// it stands for no record of a thread.
HANDLE GetCurrentThread()
{
    return reinterpret_cast<HANDLE>(LONG_PTR(-2));
}

// Must run before any other call on the section, and not again while it is in use. Neither robust
// nor process-shared, unlike the named mutexes.
void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(kvsync::criticalMutex(lpCriticalSection), &attr);
    pthread_mutexattr_destroy(&attr);
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD)
{
    InitializeCriticalSection(lpCriticalSection);
    return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    pthread_mutex_lock(kvsync::criticalMutex(lpCriticalSection));
}

// Succeeds for the thread that already holds the section, as the lock is recursive. That success
// too needs its own LeaveCriticalSection.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    return pthread_mutex_trylock(kvsync::criticalMutex(lpCriticalSection)) == 0 ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    pthread_mutex_unlock(kvsync::criticalMutex(lpCriticalSection));
}

// No thread may hold the section or wait for it at this time. Afterwards the storage can be
// initialized anew.
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    pthread_mutex_destroy(kvsync::criticalMutex(lpCriticalSection));
}
