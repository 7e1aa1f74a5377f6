#include "platform/win32/WinMisc.h"
#include "platform/win32/WinNamedObject.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvmisc {

struct SystemMessage
{
    DWORD dwCode;
    const char* pszText;
};

// The English texts of the system message table, as Windows words them.
const SystemMessage kSystemMessages[] = {
    {0, "The operation completed successfully."},
    {1, "Incorrect function."},
    {2, "The system cannot find the file specified."},
    {3, "The system cannot find the path specified."},
    {4, "The system cannot open the file."},
    {5, "Access is denied."},
    {6, "The handle is invalid."},
    {8, "Not enough memory resources are available to process this command."},
    {10, "The environment is incorrect."},
    {11, "An attempt was made to load a program with an incorrect format."},
    {12, "The access code is invalid."},
    {13, "The data is invalid."},
    {14, "Not enough memory resources are available to complete this operation."},
    {15, "The system cannot find the drive specified."},
    {16, "The directory cannot be removed."},
    {17, "The system cannot move the file to a different disk drive."},
    {18, "There are no more files."},
    {19, "The media is write protected."},
    {21, "The device is not ready."},
    {25, "The drive cannot locate a specific area or track on the disk."},
    {29, "The system cannot write to the specified device."},
    {30, "The system cannot read from the specified device."},
    {31, "A device attached to the system is not functioning."},
    {32, "The process cannot access the file because it is being used by another process."},
    {33, "The process cannot access the file because another process has locked a portion of the file."},
    {38, "Reached the end of the file."},
    {39, "The disk is full."},
    {50, "The request is not supported."},
    {53, "The network path was not found."},
    {80, "The file exists."},
    {82, "The directory or file cannot be created."},
    {87, "The parameter is incorrect."},
    {109, "The pipe has been ended."},
    {110, "The system cannot open the device or file specified."},
    {111, "The file name is too long."},
    {112, "There is not enough space on the disk."},
    {120, "This function is not supported on this system."},
    {122, "The data area passed to a system call is too small."},
    {123, "The filename, directory name, or volume label syntax is incorrect."},
    {126, "The specified module could not be found."},
    {127, "The specified procedure could not be found."},
    {131, "An attempt was made to move the file pointer before the beginning of the file."},
    {145, "The directory is not empty."},
    {161, "The specified path is invalid."},
    {170, "The requested resource is in use."},
    {183, "Cannot create a file when that file already exists."},
    {193, "%1 is not a valid Win32 application."},
    {203, "The system could not find the environment option that was entered."},
    {206, "The filename or extension is too long."},
    {234, "More data is available."},
    {258, "The wait operation timed out."},
    {259, "No more data is available."},
    {267, "The directory name is invalid."},
    {288, "Attempt to release mutex not owned by caller."},
    {298, "Too many posts were made to a semaphore."},
    {317, "The system cannot find message text for message number 0x%1 in the message file for %2."},
    {487, "Attempt to access invalid address."},
    {998, "Invalid access to memory location."},
    {1004, "Invalid flags."},
    {1006, "The volume for a file has been externally altered so that the opened file is no longer valid."},
    {1132, "The base address or the file offset specified does not have the proper alignment."},
    {1155, "No application is associated with the specified file for this operation."},
    {1223, "The operation was canceled by the user."},
    {1400, "Invalid window handle."},
    {1411, "Class does not exist."},
    {1460, "This operation returned because the timeout period expired."},
    {1813, "The specified resource type cannot be found in the image file."},
    {1814, "The specified resource name cannot be found in the image file."},
    // Component results, as the system words them.
    {0x80004001u, "Not implemented"},
    {0x80004005u, "Unspecified error"},
    {0x8000FFFFu, "Catastrophic failure"},
    {0x80040154u, "Class not registered"},
};

const char* systemMessage(DWORD dwCode)
{
    for (const SystemMessage& m : kSystemMessages)
        if (m.dwCode == dwCode)
            return m.pszText;
    return nullptr;
}

timespec clockNow(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return ts;
}

// Inserts are pointer-sized values, as Windows reads them on 64-bit systems.
class InsertArgs
{
public:
    InsertArgs(va_list* pArgs, bool bArray) : m_pArgs(pArgs), m_bArray(bArray) {}
    bool bHave() const { return m_pArgs != nullptr; }
    DWORD_PTR Get(int iIndex) const  // from 1
    {
        if (m_bArray)
            return reinterpret_cast<const DWORD_PTR*>(m_pArgs)[iIndex - 1];
        va_list copy;
        va_copy(copy, *m_pArgs);
        DWORD_PTR v = 0;
        for (int i = 0; i < iIndex; ++i)
            v = va_arg(copy, DWORD_PTR);
        va_end(copy);
        return v;
    }

private:
    va_list* m_pArgs;
    bool m_bArray;
};

void appendInsert(std::string& strOut, const std::string& strFormat, DWORD_PTR v)
{
    // flags, width and precision are kept; the length is always that of the
    // pointer-sized value
    std::string strSpec = strFormat.empty() ? std::string("s") : strFormat;
    size_t n = strSpec.find_first_not_of("-+ #0123456789.");
    std::string strHead = strSpec.substr(0, n == std::string::npos ? strSpec.size() : n);
    char cConv = strSpec.back();
    char szBuf[512];
    if (cConv == 's' || cConv == 'S') {
        const char* psz = reinterpret_cast<const char*>(v);
        if (!psz)
            psz = "(null)";
        if (strHead.empty()) {
            strOut += psz;  // may be longer than any fixed buffer
            return;
        }
        snprintf(szBuf, sizeof szBuf, ("%" + strHead + "s").c_str(), psz);
    } else if (cConv == 'c' || cConv == 'C') {
        snprintf(szBuf, sizeof szBuf, ("%" + strHead + "c").c_str(), int(v));
    } else if (strchr("diouxX", cConv)) {
        // without a 64-bit length only the low 32 bits were passed
        bool bWide = strSpec.find("I64") != std::string::npos || strSpec.find("ll") != std::string::npos ||
                     strSpec.find('I') != std::string::npos;
        long long llValue = bWide ? (long long)v
                                  : (strchr("di", cConv) ? (long long)(int32_t)v : (long long)(uint32_t)v);
        snprintf(szBuf, sizeof szBuf, ("%" + strHead + "ll" + cConv).c_str(), llValue);
    } else {
        snprintf(szBuf, sizeof szBuf, "%llu", (unsigned long long)v);
    }
    strOut += szBuf;
}

// Expands the message text; false when an insert has no argument to take.
bool expandMessage(const char* pszText, DWORD dwFlags, const InsertArgs& args, std::string& strOut)
{
    const bool bIgnoreInserts = dwFlags & FORMAT_MESSAGE_IGNORE_INSERTS;
    const unsigned uWidth = dwFlags & FORMAT_MESSAGE_MAX_WIDTH_MASK;
    for (const char* p = pszText; *p;) {
        char c = *p;
        if (c == '\r' || c == '\n') {
            // a line break of the message text itself
            p += (c == '\r' && p[1] == '\n') ? 2 : 1;
            strOut += uWidth == 0 ? "\r\n" : " ";
            continue;
        }
        if (c != '%') {
            strOut += c;
            ++p;
            continue;
        }
        if (bIgnoreInserts) {
            // inserts stay as written, escapes too
            strOut += c;
            ++p;
            continue;
        }
        char e = p[1];
        if (e >= '1' && e <= '9') {
            const char* q = p + 1;
            int iIndex = 0;
            while (*q >= '0' && *q <= '9' && iIndex < 10)
                iIndex = iIndex * 10 + (*q++ - '0');
            std::string strFormat;
            if (*q == '!') {
                const char* pszEnd = strchr(q + 1, '!');
                if (pszEnd) {
                    strFormat.assign(q + 1, pszEnd);
                    q = pszEnd + 1;
                }
            }
            if (!args.bHave() || iIndex > 99)
                return false;
            appendInsert(strOut, strFormat, args.Get(iIndex));
            p = q;
            continue;
        }
        switch (e) {
        case '0': return true;
        case 'n': strOut += "\r\n"; break;
        case 'r': strOut += '\r'; break;
        case 't': strOut += '\t'; break;
        case '\0': return true;
        default: strOut += e; break;  // %% %. %! and the like: the character itself
        }
        p += 2;
    }
    return true;
}

// Breaks lines longer than uWidth at the last blank before it (or hard).
std::string wrapLines(const std::string& strText, unsigned uWidth)
{
    std::string strOut, strLine;
    auto flush = [&](bool bBreak) {
        strOut += strLine;
        if (bBreak)
            strOut += "\r\n";
        strLine.clear();
    };
    for (size_t i = 0; i < strText.size(); ++i) {
        if (strText.compare(i, 2, "\r\n") == 0) {
            flush(true);
            ++i;
            continue;
        }
        strLine += strText[i];
        if (strLine.size() > uWidth) {
            size_t nBlank = strLine.rfind(' ', uWidth);
            std::string strRest;
            if (nBlank != std::string::npos && nBlank > 0) {
                strRest = strLine.substr(nBlank + 1);
                strLine.erase(nBlank);
            } else {
                strRest = strLine.substr(uWidth);
                strLine.erase(uWidth);
            }
            flush(true);
            strLine = strRest;
        }
    }
    flush(false);
    return strOut;
}

}  // namespace kvmisc

void Sleep(DWORD dwMilliseconds)
{
    if (dwMilliseconds == 0) {
        sched_yield();
        return;
    }
    if (dwMilliseconds == INFINITE) {
        for (;;)
            pause();
    }
    timespec ts{time_t(dwMilliseconds / 1000), long(dwMilliseconds % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

ULONGLONG GetTickCount64()
{
    // boot time counts the time the machine slept, as the Windows tick count does
    timespec ts = kvmisc::clockNow(CLOCK_BOOTTIME);
    return ULONGLONG(ts.tv_sec) * 1000 + ULONGLONG(ts.tv_nsec) / 1000000;
}

DWORD GetTickCount()
{
    return DWORD(GetTickCount64());
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount)
{
    if (!lpPerformanceCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    timespec ts = kvmisc::clockNow(CLOCK_MONOTONIC);
    lpPerformanceCount->QuadPart = LONGLONG(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency)
{
    if (!lpFrequency) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    lpFrequency->QuadPart = 1000000000LL;
    return TRUE;
}

DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD /*dwLanguageId*/,
                     LPSTR lpBuffer, DWORD nSize, va_list* Arguments)
{
    using namespace kvmisc;
    const char* pszText = nullptr;
    if (dwFlags & FORMAT_MESSAGE_FROM_STRING) {
        pszText = static_cast<const char*>(lpSource);
    } else if (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) {
        pszText = systemMessage(dwMessageId);
        if (!pszText) {
            SetLastError(ERROR_MR_MID_NOT_FOUND);
            return 0;
        }
    } else {
        // no message tables of modules exist here
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    if (!pszText || !lpBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string strText = pszText;
    // system messages end with a line break of their own
    if (!(dwFlags & FORMAT_MESSAGE_FROM_STRING))
        strText += "\r\n";
    std::string strOut;
    InsertArgs args(Arguments, dwFlags & FORMAT_MESSAGE_ARGUMENT_ARRAY);
    if (!expandMessage(strText.c_str(), dwFlags, args, strOut)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    unsigned uWidth = dwFlags & FORMAT_MESSAGE_MAX_WIDTH_MASK;
    if (uWidth != 0 && uWidth != FORMAT_MESSAGE_MAX_WIDTH_MASK)
        strOut = wrapLines(strOut, uWidth);

    if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        size_t nAlloc = strOut.size() + 1 > nSize ? strOut.size() + 1 : nSize;
        char* psz = static_cast<char*>(LocalAlloc(LMEM_FIXED, nAlloc));
        if (!psz) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        memcpy(psz, strOut.c_str(), strOut.size() + 1);
        *reinterpret_cast<LPSTR*>(lpBuffer) = psz;
    } else {
        if (strOut.size() + 1 > nSize) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        memcpy(lpBuffer, strOut.c_str(), strOut.size() + 1);
    }
    return DWORD(strOut.size());
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes)
{
    void* p = (uFlags & LMEM_ZEROINIT) ? calloc(1, uBytes ? uBytes : 1) : malloc(uBytes ? uBytes : 1);
    if (!p)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return p;
}

HLOCAL LocalFree(HLOCAL hMem)
{
    free(hMem);
    return nullptr;
}

void OutputDebugStringA(LPCSTR lpOutputString)
{
    const char* pszWanted = getenv("KAPVIEWER_DEBUG_OUTPUT");
    if (!lpOutputString || !pszWanted || !*pszWanted || strcmp(pszWanted, "0") == 0)
        return;
    std::string strText = KvToUtf8(lpOutputString);  // the terminal speaks UTF-8
    fwrite(strText.data(), 1, strText.size(), stderr);
    fflush(stderr);
}

std::string KvRuntimeFolderName()
{
    // The program never changes its user: asked once, not on every name.
    static const uid_t uUser = geteuid();
    const char* pszRuntime = getenv("XDG_RUNTIME_DIR");
    struct stat st;
    if (pszRuntime && pszRuntime[0] == '/' && stat(pszRuntime, &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == uUser)
        return std::string(pszRuntime) + "/kapviewer";
    return KvPrivateTempFolderName() + "/runtime";
}

std::string KvRuntimeFolder()
{
    std::string strFolder = KvRuntimeFolderName();
    // Without a runtime folder of the session it lies in the user's own
    // temporary folder, whatever that one's name is in this run.
    if (strFolder == KvPrivateTempFolderName() + "/runtime")
        strFolder = KvHostTempFolder() + "/runtime";
    return KvMakePrivateHostFolder(strFolder) ? strFolder : std::string();
}
