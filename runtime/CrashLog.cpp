#include "runtime/CrashLog.h"

#include <cstdio>
#include <cstring>
#include <ctime>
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

void vWriteStacks(CString& str, const CONTEXT& ctx)
{
    // Frames are (next frame, return address) pairs of pointer size.
    str += "Stack:\n";
    DWORD64 nFrame = ctx.Rbp;
    vAppendFormat(str, "%17p\n", reinterpret_cast<void*>(ctx.Rip));
    for (int n = 1; n < 11; ++n)
    {
        if (!bCanRead(nFrame))
            break;
        DWORD64 nReturn = nFrameWord(nFrame, 1);
        DWORD64 nNext = nFrameWord(nFrame, 0);
        if (nNext % sizeof(void*) != 0 || nNext <= nFrame
            || IsBadWritePtr(reinterpret_cast<void*>(nNext), 2 * sizeof(void*)))
            break;
        vAppendFormat(str, "%17p\n", reinterpret_cast<void*>(nReturn));
        nFrame = nNext;
    }
    // The second walk trusts the chain; a fault ends it with a note. On this
    // platform the fault is foreseen by a read test instead of caught.
    str += "Stack2:\n";
    DWORD64 nAddress = ctx.Rip;
    nFrame = ctx.Rbp;
    for (int n = 0; n < 17 && nAddress > 4; ++n)
    {
        vAppendFormat(str, "%17p\n", reinterpret_cast<void*>(nAddress));
        if (!bCanRead(nFrame))
        {
            str += "Exception occurred\n";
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
    kvCrashLog::rLogPath() = lpszPath ? lpszPath : "";
    kvCrashLog::rVersion() = lpszVersion ? lpszVersion : "";
}

void vSetLogFile(LPCTSTR lpszVersion)
{
    // Not the root folder, which may be shared or read-only, nor the folder
    // the program was started from: the user's own state folder.
    vSetLogFilePath(CString(KvStateFolder().c_str()) + "kapviewer.log", lpszVersion);
}

CString strGetLogFile() { return kvCrashLog::rLogPath(); }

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
    if (!pExceptionInfo || !pExceptionInfo->ExceptionRecord || !pExceptionInfo->ContextRecord)
        return;
    const EXCEPTION_RECORD& rec = *pExceptionInfo->ExceptionRecord;
    const CONTEXT& c = *pExceptionInfo->ContextRecord;
    CString str;
    kvCrashLog::vAppendFormat(str, "%s;   Ver: %s;   Code: %x\n", (LPCTSTR)kvCrashLog::strRecordHead(),
                              (LPCTSTR)kvCrashLog::rVersion(), unsigned(rec.ExceptionCode));
    str += kvCrashLog::strMessageBlock(pMsg);
    kvCrashLog::vAppendFormat(str, "Address: %p\n", rec.ExceptionAddress);
    // The registers keep the 32-bit names and are written at their full
    // 64-bit width.
    kvCrashLog::vAppendFormat(
        str,
        "EAX=%08llX  EBX=%08llX  ECX=%08llX  EDX=%08llX  ESI=%08llX\n"
        "EDI=%08llX  EBP=%08llX  ESP=%08llX  EIP=%08llX  FLG=%08X\n"
        "CS=%04X   DS=%04X  SS=%04X  ES=%04X   FS=%04X  GS=%04X\n",
        (unsigned long long)c.Rax, (unsigned long long)c.Rbx, (unsigned long long)c.Rcx,
        (unsigned long long)c.Rdx, (unsigned long long)c.Rsi, (unsigned long long)c.Rdi,
        (unsigned long long)c.Rbp, (unsigned long long)c.Rsp, (unsigned long long)c.Rip, unsigned(c.EFlags),
        unsigned(c.SegCs), unsigned(c.SegDs), unsigned(c.SegSs), unsigned(c.SegEs), unsigned(c.SegFs),
        unsigned(c.SegGs));
    kvCrashLog::vWriteStacks(str, c);
    kvCrashLog::vAppend(str);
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
