#include "runtime/CrashLog.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <atomic>
#include <mutex>

#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinCrash.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/RecentActions.h"
#include "runtime/SettingsFiles.h"

namespace kvCrashLog
{
CString& rLogPath() { static CString s; return s; }
CString& rVersion() { static CString s; return s; }
// The filter that was in place before the program's first installation.
LPTOP_LEVEL_EXCEPTION_FILTER g_pChained = nullptr;
bool g_bChainKnown = false;

void vAppendFormat(CString& str, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
void vAppendFormat(CString& str, const char* pszFormat, ...)
{
    char sz[512];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(sz, sizeof sz, pszFormat, args);
    va_end(args);
    str += sz;
}

CString strMessageBlock(const MSG* pMsg)
{
    CString str;
    if (pMsg)
        vAppendFormat(str, "HWND\t0x%04llx\nmsg\t0x%04x\twParam\t0x%08llx\tlParam\t0x%08llx\n",
                      (unsigned long long)(uintptr_t)pMsg->hwnd, pMsg->message, (unsigned long long)pMsg->wParam,
                      (unsigned long long)pMsg->lParam);
    return str;
}

CString strRecordHead()
{
    CString strTime;
    try
    {
        strTime = strFormatTime(int64_t(time(nullptr)), "%d/%m/%Y, %H:%M");
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return strTime;
}

// Opened with exclusive sharing: a second writer at the same moment gets
// nothing rather than a mixed record. Every record ends with what the user
// did just before.
void vAppend(const CString& strRecord)
{
    const CString& strPath = rLogPath();
    if (strPath.IsEmpty())
        return;
    CFile file;
    if (!bOpenLogForAppend(file, strPath))
        return;
    try
    {
        file.Write((LPCTSTR)strRecord, UINT(strRecord.GetLength()));
        vWriteRecentMessages(&file);
        file.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
    }
}

bool bCanRead(DWORD64 nAddress) { return !IsBadReadPtr(reinterpret_cast<const void*>(nAddress), 16); }

// One pointer-sized word of a frame. A frame register that holds no frame
// may point anywhere, on any byte, so the word is copied, never loaded in
// place.
DWORD64 nFrameWord(DWORD64 nFrame, int nWord)
{
    DWORD64 n = 0;
    std::memcpy(&n, reinterpret_cast<const void*>(nFrame + nWord * sizeof(DWORD64)), sizeof n);
    return n;
}

bool bIsInFrameworkWndProc(DWORD64 nAddress)
{
    const auto nStart = reinterpret_cast<DWORD64>(&AfxWndProc);
    return nAddress >= nStart && nAddress < nStart + 52;
}

// A crash record is written while the heap may be broken and its lock held
// by the very thread that crashed: it is made in fixed memory with nothing
// but plain stores, and written in one go by the platform's bare writer.
class CCrashText
{
public:
    CCrashText(char* pBuffer, size_t nCapacity) : m_p(pBuffer), m_nCapacity(nCapacity) {}

    void Add(const char* psz, size_t n)
    {
        for (size_t i = 0; i < n && m_nSize < m_nCapacity; ++i)
            m_p[m_nSize++] = psz[i];
    }
    void Add(const char* psz)
    {
        size_t n = 0;
        while (psz != nullptr && psz[n] != '\0')
            ++n;
        Add(psz, n);
    }
    // At least nDigits digits, zeros in front.
    void Hex(uint64_t n, int nDigits, bool bUpper)
    {
        char sz[16];
        int nHave = nHexDigits(n, sz, bUpper);
        for (; nHave < nDigits; --nDigits)
            Add("0", 1);
        Add(sz + 16 - nHave, size_t(nHave));
    }
    void Decimal(uint64_t n, int nDigits)
    {
        char sz[20];
        int nHave = 0;
        do
        {
            sz[19 - nHave++] = char('0' + n % 10);
            n /= 10;
        } while (n != 0);
        for (; nHave < nDigits; --nDigits)
            Add("0", 1);
        Add(sz + 20 - nHave, size_t(nHave));
    }
    // As the C library prints %p, right-aligned in nWidth places.
    void Pointer(uint64_t n, int nWidth)
    {
        char sz[16];
        const int nHave = n == 0 ? 5 : 2 + nHexDigits(n, sz, false);
        for (int i = nHave; i < nWidth; ++i)
            Add(" ", 1);
        if (n == 0)
            return Add("(nil)", 5);
        Add("0x", 2);
        Add(sz + 16 - (nHave - 2), size_t(nHave - 2));
    }
    size_t nSize() const { return m_nSize; }

private:
    static int nHexDigits(uint64_t n, char (&sz)[16], bool bUpper)
    {
        const char* pszDigits = bUpper ? "0123456789ABCDEF" : "0123456789abcdef";
        int nHave = 0;
        do
        {
            sz[15 - nHave++] = pszDigits[n & 15];
            n >>= 4;
        } while (n != 0);
        return nHave;
    }

    char* m_p;
    size_t m_nCapacity;
    size_t m_nSize = 0;
};

// What a record needs that is known before the crash, kept where the
// filter reads it without a call.
char g_szVersion[64];
// Local time minus universal time when the log was named, in seconds: the
// C library's local time takes a lock.
int64_t g_nLocalOffset = 0;
std::atomic<bool> g_bWriting{false};
alignas(16) char g_aRecord[1 << 16];

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t nDaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void vCivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = int64_t(yoe) + era * 400 + (m <= 2);
}

void vRememberLocalOffset()
{
    const time_t t = time(nullptr);
    std::tm tmLocal {};
    {
        static std::mutex s_lock;  // localtime shares one record
        std::lock_guard<std::mutex> g(s_lock);
        const std::tm* p = std::localtime(&t);
        if (p == nullptr)
            return;
        tmLocal = *p;
    }
    const int64_t nLocal = nDaysFromCivil(tmLocal.tm_year + 1900, unsigned(tmLocal.tm_mon + 1), unsigned(tmLocal.tm_mday)) * 86400
                           + tmLocal.tm_hour * 3600 + tmLocal.tm_min * 60 + tmLocal.tm_sec;
    g_nLocalOffset = nLocal - int64_t(t);
}

// "dd/mm/yyyy, hh:mm" in local time.
void vAddRecordHead(CCrashText& text)
{
    const int64_t t = int64_t(time(nullptr)) + g_nLocalOffset;
    const int64_t nDays = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    const int64_t nSeconds = t - nDays * 86400;
    int64_t y = 0;
    unsigned m = 0, d = 0;
    vCivilFromDays(nDays, y, m, d);
    text.Decimal(d, 2);
    text.Add("/");
    text.Decimal(m, 2);
    text.Add("/");
    text.Decimal(uint64_t(y), 4);
    text.Add(", ");
    text.Decimal(uint64_t(nSeconds / 3600), 2);
    text.Add(":");
    text.Decimal(uint64_t(nSeconds / 60 % 60), 2);
}

void vAddMessageBlock(CCrashText& text, const MSG* pMsg)
{
    if (pMsg == nullptr)
        return;
    text.Add("HWND\t0x");
    text.Hex(uint64_t(uintptr_t(pMsg->hwnd)), 4, false);
    text.Add("\nmsg\t0x");
    text.Hex(pMsg->message, 4, false);
    text.Add("\twParam\t0x");
    text.Hex(uint64_t(pMsg->wParam), 8, false);
    text.Add("\tlParam\t0x");
    text.Hex(uint64_t(pMsg->lParam), 8, false);
    text.Add("\n");
}

void vAddStacks(CCrashText& text, const CONTEXT& ctx)
{
    // Frames are (next frame, return address) pairs of pointer size.
    text.Add("Stack:\n");
    DWORD64 nFrame = ctx.Rbp;
    text.Pointer(ctx.Rip, 17);
    text.Add("\n");
    for (int n = 1; n < 11; ++n)
    {
        if (!bCanRead(nFrame))
            break;
        DWORD64 nReturn = nFrameWord(nFrame, 1);
        DWORD64 nNext = nFrameWord(nFrame, 0);
        if (nNext % sizeof(void*) != 0 || nNext <= nFrame
            || IsBadWritePtr(reinterpret_cast<void*>(nNext), 2 * sizeof(void*)))
            break;
        text.Pointer(nReturn, 17);
        text.Add("\n");
        nFrame = nNext;
    }
    // The second walk trusts the chain; a fault ends it with a note. On this
    // platform the fault is foreseen by a read test instead of caught.
    text.Add("Stack2:\n");
    DWORD64 nAddress = ctx.Rip;
    nFrame = ctx.Rbp;
    for (int n = 0; n < 17 && nAddress > 4; ++n)
    {
        text.Pointer(nAddress, 17);
        text.Add("\n");
        if (!bCanRead(nFrame))
        {
            text.Add("Exception occurred\n");
            break;
        }
        nAddress = nFrameWord(nFrame, 1);
        nFrame = nFrameWord(nFrame, 0);
        // Below the framework's window procedure lies only the framework
        // itself: the excerpt ends where it called into the program.
        if (bIsInFrameworkWndProc(nAddress))
            break;
    }
}

// What the user did last, oldest first: only read, the list's nodes and
// texts as they lie.
void vAddRecentActions(CCrashText& text)
{
    const CGLimitList<CString>& list = g_lstRecentActions;
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        const CString& str = list.GetNext(pos);
        text.Add((LPCTSTR)str);
    }
}
}

BOOL bOpenLogForAppend(CFile& file, LPCTSTR lpszPath)
{
    CFileException error;
    const UINT nFlags = CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary;
    if (!file.Open(lpszPath, nFlags, &error))
    {
        if (error.m_cause != CFileException::fileNotFound)
            return FALSE;
        if (!file.Open(lpszPath, nFlags | CFile::modeCreate, nullptr))
            return FALSE;
    }
    try
    {
        file.SeekToEnd();
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
        return FALSE;
    }
    return TRUE;
}

void vSetLogFilePath(LPCTSTR lpszPath, LPCTSTR lpszVersion)
{
    using namespace kvCrashLog;
    rLogPath() = lpszPath ? lpszPath : "";
    rVersion() = lpszVersion ? lpszVersion : "";
    // What a crash record takes from outside is ready now.
    KvSetCrashLogFile(lpszPath);
    std::snprintf(g_szVersion, sizeof g_szVersion, "%s", lpszVersion ? lpszVersion : "");
    vRememberLocalOffset();
    rGetRecentActions();
}

void vSetLogFile(LPCTSTR lpszVersion)
{
    // The root folder of the settings; without one, the user's own state
    // folder, never the folder the program happened to be started from.
    CString strFolder = strGetDirectory("Root");
    if (strFolder.IsEmpty())
        strFolder = KvStateFolder().c_str();
    else if (strFolder.Right(1) != "\\")
        strFolder += "\\";
    vSetLogFilePath(strFolder + "kapviewer.log", lpszVersion);
}

CString strFormatTime(int64_t tTime, LPCTSTR lpszFormat)
{
    if (!lpszFormat)
        return CString();
    std::tm tmLocal {};
    {
        static std::mutex s_lock;  // localtime shares one record
        std::lock_guard<std::mutex> g(s_lock);
        time_t t = time_t(tTime);
        const std::tm* p = std::localtime(&t);
        if (!p)
            AfxThrowInvalidArgException();
        tmLocal = *p;
    }
    char sz[128];
    if (strftime(sz, sizeof sz, lpszFormat, &tmLocal) == 0)
        return CString();
    return CString(sz);
}

void vLogCrash(EXCEPTION_POINTERS* pExceptionInfo, const MSG* pMsg)
{
    using namespace kvCrashLog;
    if (!pExceptionInfo || !pExceptionInfo->ExceptionRecord || !pExceptionInfo->ContextRecord)
        return;
    // A second thread's crash waits for the first record rather than mix
    // into it; not for ever.
    for (int nTries = 0; g_bWriting.exchange(true); ++nTries)
    {
        if (nTries == 2000)
            return;
        Sleep(1);
    }
    const EXCEPTION_RECORD& rec = *pExceptionInfo->ExceptionRecord;
    const CONTEXT& c = *pExceptionInfo->ContextRecord;
    CCrashText text(g_aRecord, sizeof g_aRecord);
    vAddRecordHead(text);
    text.Add(";   Ver: ");
    text.Add(g_szVersion);
    text.Add(";   Code: ");
    text.Hex(rec.ExceptionCode, 1, false);
    text.Add("\n");
    vAddMessageBlock(text, pMsg);
    text.Add("Address: ");
    text.Pointer(uint64_t(uintptr_t(rec.ExceptionAddress)), 0);
    text.Add("\n");
    // The registers keep the 32-bit names and are written at their full
    // 64-bit width.
    const struct
    {
        const char* pszName;
        uint64_t n;
        int nDigits;
    } aRegisters[] = {
        {"EAX=", c.Rax, 8},    {"  EBX=", c.Rbx, 8}, {"  ECX=", c.Rcx, 8},  {"  EDX=", c.Rdx, 8},
        {"  ESI=", c.Rsi, 8},  {"\nEDI=", c.Rdi, 8}, {"  EBP=", c.Rbp, 8},  {"  ESP=", c.Rsp, 8},
        {"  EIP=", c.Rip, 8},  {"  FLG=", c.EFlags, 8}, {"\nCS=", c.SegCs, 4}, {"   DS=", c.SegDs, 4},
        {"  SS=", c.SegSs, 4}, {"  ES=", c.SegEs, 4}, {"   FS=", c.SegFs, 4}, {"  GS=", c.SegGs, 4},
    };
    for (const auto& r : aRegisters)
    {
        text.Add(r.pszName);
        text.Hex(r.n, r.nDigits, true);
    }
    text.Add("\n");
    vAddStacks(text, c);
    // The record itself is on disk before the list of recent actions is
    // walked, in case the broken heap reaches that list too.
    const size_t nRecord = text.nSize();
    KvAppendCrashLog(g_aRecord, nRecord);
    CCrashText recent(g_aRecord, sizeof g_aRecord);
    vAddRecentActions(recent);
    KvAppendCrashLog(g_aRecord, recent.nSize());
    g_bWriting = false;
}

void vLogException(CException* pException, LPCTSTR lpszExtra)
{
    if (!pException || dynamic_cast<CMemoryException*>(pException))
        return;
    char szMessage[120] = {};
    pException->GetErrorMessage(szMessage, sizeof szMessage);
    szMessage[sizeof szMessage - 1] = '\0';
    CString str;
    kvCrashLog::vAppendFormat(str, "%s;   Ver: %s;   Exception: %s\n", (LPCTSTR)kvCrashLog::strRecordHead(),
                              (LPCTSTR)kvCrashLog::rVersion(), szMessage);
    if (lpszExtra)
        str += lpszExtra;
    kvCrashLog::vAppend(str);
}

void vLogLastMessage(CException* pException, const MSG* pMsg)
{
    if (!pException || dynamic_cast<CMemoryException*>(pException))
        return;
    vLogException(pException, kvCrashLog::strMessageBlock(pMsg));
}

LONG TopLevelExceptionFilter(EXCEPTION_POINTERS* pExceptionInfo)
{
    vLogCrash(pExceptionInfo, nullptr);
    if (kvCrashLog::g_pChained && kvCrashLog::g_pChained != &TopLevelExceptionFilter)
        return kvCrashLog::g_pChained(pExceptionInfo);
    return EXCEPTION_CONTINUE_SEARCH;
}

CGCrashFilter::CGCrashFilter()
{
    m_pPrevious = SetUnhandledExceptionFilter(&TopLevelExceptionFilter);
    if (!kvCrashLog::g_bChainKnown)
    {
        kvCrashLog::g_pChained = m_pPrevious;
        kvCrashLog::g_bChainKnown = true;
    }
}

CGCrashFilter::~CGCrashFilter() { SetUnhandledExceptionFilter(m_pPrevious); }

CGLastError::CGLastError() : m_dwCode(GetLastError())
{
    char sz[1024] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, m_dwCode, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                             sz, sizeof sz, nullptr);
    if (n > 0)
        m_strText = sz;
    else
        m_strText.Format("Error %i occurred (no further info)", int(m_dwCode));
}

int CGLastError::nShowMessage(LPCTSTR lpszPrefix, LPCTSTR lpszSuffix, UINT nType) const
{
    CString str;
    if (lpszPrefix)
        str = CString(lpszPrefix) + "\n";
    str += m_strText;
    if (lpszSuffix)
        str += "\n" + CString(lpszSuffix);
    return AfxMessageBox(str, nType);
}
