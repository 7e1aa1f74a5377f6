// The crash log "kapviewer.log" in the root folder: a record for every
// unhandled processor exception and for framework exceptions nobody else can
// report; and the last system error as text.
#pragma once

#include <cstdint>

#include "platform/afx/AfxString.h"
#include "platform/win32/WinCrash.h"

class CException;
class CFile;
struct MSG;

// Keeps the version and puts the log into the root folder of the settings.
void vSetLogFile(LPCTSTR lpszVersion);
// The log path and version directly, for the start-up before the settings
// can be read and for tests.
void vSetLogFilePath(LPCTSTR lpszPath, LPCTSTR lpszVersion);
// Opens a log for appending with exclusive sharing, creating it when it does
// not exist yet; any other failure gives FALSE and leaves the file closed.
BOOL bOpenLogForAppend(CFile& file, LPCTSTR lpszPath);

LONG TopLevelExceptionFilter(EXCEPTION_POINTERS* pExceptionInfo);
void vLogCrash(EXCEPTION_POINTERS* pExceptionInfo, const MSG* pMsg);
void vLogException(CException* pException, LPCTSTR lpszExtra);
void vLogLastMessage(CException* pException, const MSG* pMsg);
// The local time by a strftime format; an empty text for a null format or
// one that gives nothing. A time without local form raises the framework's
// invalid-argument exception.
CString strFormatTime(int64_t tTime, LPCTSTR lpszFormat);

// Installs the program's filter for as long as it lives and puts back the
// one it replaced.
class CGCrashFilter
{
public:
    CGCrashFilter();
    ~CGCrashFilter();
    CGCrashFilter(const CGCrashFilter&) = delete;
    CGCrashFilter& operator=(const CGCrashFilter&) = delete;

private:
    LPTOP_LEVEL_EXCEPTION_FILTER m_pPrevious;
};

class CGLastError
{
public:
    CGLastError();
    CString csGetText() const { return m_strText; }
    int nShowMessage(LPCTSTR lpszPrefix, LPCTSTR lpszSuffix, UINT nType) const;

private:
    DWORD m_dwCode;
    CString m_strText;
};
