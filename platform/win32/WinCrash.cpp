/*
 * Fatal signals become calls to one process-wide exception filter, and the rest is what such a
 * filter may lean on: memory probes and a log writer. SetUnhandledExceptionFilter hooks the
 * signals on its first call and swaps the filter pointer on each call. When a signal arrives, the
 * handler restores the default actions, builds a record and a register context on its own stack,
 * and lets the filter's answer choose between exiting and the default course. KvSetCrashLogFile
 * has to run beforehand, because KvAppendCrashLog opens the name it stored in a static buffer.
 */
#include "platform/win32/WinCrash.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include "platform/win32/WinPath.h"

#include <atomic>
#include <filesystem>
#include <cerrno>
#include <cstring>

namespace kvcrash
{
// Atomic because the handler may read it on whichever thread faults, while another thread swaps
// it. Null means no filter, and the signal then takes its default course.
std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_filter{nullptr};
bool g_bInstalled = false;
// Used both to hook the signals and to reset them, so the two sets cannot drift apart. A signal
// added here without a case in codeOf is reported as an abort.
const int g_anSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
// The alternate stack lets a stack overflow still reach the filter.
alignas(16) char g_altStack[1 << 16];

// The signal's own code matters for SIGFPE alone, where it tells an integer division by zero from
// the floating-point faults. SIGABRT has no case and takes the default.
DWORD codeOf(int nSignal, int nCode)
{
    switch (nSignal) {
    case SIGSEGV: return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS: return EXCEPTION_IN_PAGE_ERROR;
    case SIGILL: return EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGTRAP: return EXCEPTION_BREAKPOINT;
    case SIGFPE: return nCode == FPE_INTDIV ? EXCEPTION_INT_DIVIDE_BY_ZERO : EXCEPTION_FLT_INVALID_OPERATION;
    default: return EXCEPTION_KV_ABORT;
    }
}

void fillContext(CONTEXT& ctx, const void* pUcontext, PVOID& pAddress)
{
    // Registers not copied below, SegDs, SegSs and SegEs among them, stay zero.
    std::memset(&ctx, 0, sizeof ctx);
#if defined(__x86_64__)
    const ucontext_t* uc = static_cast<const ucontext_t*>(pUcontext);
    const greg_t* g = uc->uc_mcontext.gregs;
    ctx.Rax = DWORD64(g[REG_RAX]);
    ctx.Rbx = DWORD64(g[REG_RBX]);
    ctx.Rcx = DWORD64(g[REG_RCX]);
    ctx.Rdx = DWORD64(g[REG_RDX]);
    ctx.Rsi = DWORD64(g[REG_RSI]);
    ctx.Rdi = DWORD64(g[REG_RDI]);
    ctx.Rbp = DWORD64(g[REG_RBP]);
    ctx.Rsp = DWORD64(g[REG_RSP]);
    ctx.Rip = DWORD64(g[REG_RIP]);
    ctx.EFlags = DWORD(g[REG_EFL]);
    // Linux packs the selectors into one 64-bit slot, 16 bits each from the low end: CS, GS, FS. A
    // low word of 0x0033 gives SegCs 0x33.
    DWORD64 nSegs = DWORD64(g[REG_CSGSFS]);
    ctx.SegCs = WORD(nSegs & 0xFFFF);
    ctx.SegGs = WORD((nSegs >> 16) & 0xFFFF);
    ctx.SegFs = WORD((nSegs >> 32) & 0xFFFF);
    // This is the address of the instruction, not of the data it tried to reach.
    pAddress = reinterpret_cast<PVOID>(ctx.Rip);
#else
    (void)pUcontext;
    pAddress = nullptr;
#endif
}

void onSignal(int nSignal, siginfo_t* pInfo, void* pUcontext)
{
    // A second fault inside the filter must not loop: from here on the
    // signal takes its default course.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int n : g_anSignals)
        sigaction(n, &dfl, nullptr);

    EXCEPTION_RECORD rec {};
    CONTEXT ctx;
    fillContext(ctx, pUcontext, rec.ExceptionAddress);
    rec.ExceptionCode = codeOf(nSignal, pInfo ? pInfo->si_code : 0);
    rec.nSignal = nSignal;
    EXCEPTION_POINTERS ptrs {&rec, &ctx};
    LONG lResult = EXCEPTION_CONTINUE_SEARCH;
    if (LPTOP_LEVEL_EXCEPTION_FILTER f = g_filter.load())
        lResult = f(&ptrs);
    // _exit skips atexit handlers and static destructors, which could touch the state that just
    // failed.
    if (lResult == EXCEPTION_EXECUTE_HANDLER)
        _exit(255);
    // Returning re-runs the faulting instruction under the default action;
    // a signal sent by raise or kill is sent again.
    if (pInfo && pInfo->si_code <= 0)
        raise(nSignal);
}

void install()
{
    // Later calls only change the filter; the handlers are hooked once.
    if (g_bInstalled)
        return;
    g_bInstalled = true;
    stack_t ss {};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = onSignal;
    // SA_SIGINFO selects the three-argument handler that receives the registers; SA_ONSTACK moves
    // it to the alternate stack, without which an exhausted stack would leave it no room to run.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int n : g_anSignals)
        sigaction(n, &sa, nullptr);
}

// Whether every page of [p, p+n) is mapped writable, from the process's own
// map; only system calls, so a crash filter may use it.
bool writable(uintptr_t p, uintptr_t n)
{
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[4096];
    size_t nHave = 0;
    bool bOk = false;
    // The lowest address not yet shown to be writable. The map is sorted by address, so one pass
    // will do: for p = 0x1ff0 and n = 0x20, writable ranges 1000-2000 and 2000-3000 move it to
    // 0x2000 and then 0x3000, past the end 0x2010. A gap or a read-only range leaves it stuck, and
    // the end of the map then gives false.
    uintptr_t nNeed = p;
    const uintptr_t nEnd = p + n;
    for (;;) {
        ssize_t r = read(fd, buf + nHave, sizeof buf - nHave);
        if (r <= 0)
            break;
        nHave += size_t(r);
        size_t nStart = 0;
        for (size_t i = 0; i < nHave; ++i) {
            if (buf[i] != '\n')
                continue;
            // "start-end perms ..."
            uintptr_t a = 0, b = 0;
            size_t k = nStart;
            auto hex = [&](uintptr_t& v) {
                while (k < i) {
                    char c = buf[k];
                    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                    if (d < 0)
                        break;
                    v = v * 16 + uintptr_t(d);
                    ++k;
                }
            };
            // In "1000-2000 rw-p" the first number stops at the dash and the second at the space;
            // each is stepped over, so k lands on 'r' and k + 1 on 'w'.
            hex(a);
            ++k;
            hex(b);
            ++k;
            bool bWrite = k + 1 < i && buf[k + 1] == 'w';
            if (bWrite && a <= nNeed && nNeed < b)
                nNeed = b;
            if (nNeed >= nEnd) {
                bOk = true;
                break;
            }
            nStart = i + 1;
        }
        if (bOk)
            break;
        // A line cut off by the end of the buffer moves to the front, and the next read completes
        // it.
        std::memmove(buf, buf + nStart, nHave - nStart);
        nHave -= nStart;
        // With a full buffer the next read would ask for zero bytes and look like the end of the
        // map.
        if (nHave == sizeof buf)
            nHave = 0;
    }
    close(fd);
    return bOk;
}
} // namespace kvcrash

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER lpTopLevelExceptionFilter)
{
    kvcrash::install();
    // The first call returns null. Passing null removes the filter but leaves the handlers hooked.
    return kvcrash::g_filter.exchange(lpTopLevelExceptionFilter);
}

// The kernel does the copying, so an unreadable address comes back as an error or a short count
// instead of a fault. A size of 600 is probed as 256, 256 and 88 bytes.
BOOL IsBadReadPtr(const void* lp, UINT_PTR ucb)
{
    if (ucb == 0)
        return FALSE;
    if (!lp)
        return TRUE;
    char buf[256];
    UINT_PTR nDone = 0;
    while (nDone < ucb) {
        size_t n = size_t(ucb - nDone) < sizeof buf ? size_t(ucb - nDone) : sizeof buf;
        struct iovec local { buf, n };
        struct iovec remote { const_cast<char*>(static_cast<const char*>(lp)) + nDone, n };
        ssize_t r = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
        if (r != ssize_t(n))
            return TRUE;
        nDone += n;
    }
    return FALSE;
}

// Probing by writing would change the memory, so the answer comes from the process's map instead.
BOOL IsBadWritePtr(void* lp, UINT_PTR ucb)
{
    if (ucb == 0)
        return FALSE;
    if (!lp)
        return TRUE;
    return kvcrash::writable(reinterpret_cast<uintptr_t>(lp), ucb) ? FALSE : TRUE;
}

std::string KvStateFolder()
{
    const char* pszState = getenv("XDG_STATE_HOME");
    // An unset, empty or relative XDG_STATE_HOME falls back to the home folder.
    std::string strFolder = pszState && *pszState == '/' ? std::string(pszState) : KvHostHomeFolder() + "/.local/state";
    strFolder += "/kapviewer";
    std::error_code ec;
    // A failure is not reported; the path is returned either way.
    std::filesystem::create_directories(strFolder, ec);
    std::string strProgram = KvToProgramPath(strFolder.c_str());
    if (strProgram.empty() || strProgram.back() != '\\')
        strProgram += '\\';
    return strProgram;
}

namespace kvcrash
{
// The host name of the crash log; written only outside any crash, read
// inside one.
char g_szLogFile[4096];
} // namespace kvcrash

void KvSetCrashLogFile(const char* pszProgramPath)
{
    const std::string strHost = pszProgramPath && *pszProgramPath ? KvToHostPath(pszProgramPath) : std::string();
    // A name that does not fit with its terminator is dropped whole, since a shortened one would
    // name another file. At most 4095 bytes are kept.
    const size_t n = strHost.size() < sizeof kvcrash::g_szLogFile ? strHost.size() : 0;
    std::memcpy(kvcrash::g_szLogFile, strHost.data(), n);
    kvcrash::g_szLogFile[n] = '\0';
}

BOOL KvAppendCrashLog(const char* pData, size_t nSize)
{
    if (kvcrash::g_szLogFile[0] == '\0')
        return FALSE;
    const int fd = open(kvcrash::g_szLogFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return FALSE;
    bool bOk = true;
    while (nSize > 0) {
        // A write may take only part of the data, so the loop goes on from where it stopped; an
        // interrupted one is repeated.
        const ssize_t n = write(fd, pData, nSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            bOk = false;
            break;
        }
        pData += n;
        nSize -= size_t(n);
    }
    // close stands first so that the descriptor is released after a failed write too.
    return close(fd) == 0 && bOk ? TRUE : FALSE;
}
