#include "platform/win32/WinWriteGuard.h"

#include <signal.h>

#include <atomic>

namespace kv_writeguard {

std::atomic<int> g_nDepth{0};
std::atomic<bool> g_bPending{false};
std::atomic<bool> g_bInstalled{false};

std::atomic<long> g_nWrites{0};
std::atomic<long> g_nFailAt{0};
std::atomic<int> g_nErrno{0};
std::atomic<int> g_nSignal{0};

void endAsAsked()
{
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTERM, &dfl, nullptr);
    raise(SIGTERM);
}

// Only atomics, sigaction and raise: all safe in a signal handler.
void onTerminate(int)
{
    if (g_nDepth.load() > 0)
        g_bPending.store(true);
    else
        endAsAsked();
}

// A handler someone else put in place (a toolkit, a test harness) is theirs.
void installOnce()
{
    if (g_bInstalled.exchange(true))
        return;
    struct sigaction old {};
    if (sigaction(SIGTERM, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO))
        return;
    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
}

// Past the file-size limit a write fails with EFBIG, which the file layer
// reports as a full disk, instead of the program being ended in the middle
// of a save. Children get every signal back at its default (WinProcess).
struct IgnoreFileSizeSignal
{
    IgnoreFileSizeSignal()
    {
        struct sigaction old {};
        if (sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL && !(old.sa_flags & SA_SIGINFO))
            signal(SIGXFSZ, SIG_IGN);
    }
} g_ignoreFileSizeSignal;

} // namespace kv_writeguard

KvWholeSaveScope::KvWholeSaveScope()
{
    kv_writeguard::installOnce();
    ++kv_writeguard::g_nDepth;
}

KvWholeSaveScope::~KvWholeSaveScope()
{
    if (--kv_writeguard::g_nDepth == 0 && kv_writeguard::g_bPending.exchange(false))
        kv_writeguard::endAsAsked();
}

void KvSetWriteFault(long nNth, int nErrno, int nSignal)
{
    kv_writeguard::g_nFailAt.store(0);
    kv_writeguard::g_nWrites.store(0);
    kv_writeguard::g_nErrno.store(nErrno);
    kv_writeguard::g_nSignal.store(nSignal);
    kv_writeguard::g_nFailAt.store(nNth);
}

long KvWritesCounted() { return kv_writeguard::g_nWrites.load(); }

int KvWriteFaultHere()
{
    using namespace kv_writeguard;
    const long nThis = ++g_nWrites;
    const long nFailAt = g_nFailAt.load();
    if (nFailAt <= 0 || nThis < nFailAt)
        return 0;
    if (const int nSignal = g_nSignal.load(); nSignal != 0)
    {
        if (nThis == nFailAt)
            raise(nSignal);
        return 0;
    }
    // A full disk stays full for every write after it.
    return g_nErrno.load();
}
