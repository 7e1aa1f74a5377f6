#include "platform/afx/AfxException.h"

#include "platform/afx/AfxCodePage.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinNamedObject.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kv_exception {

std::atomic<KvReportErrorHookFn> g_pfnReportErrorHook{nullptr};

// Win32 codes the file functions can report that WinError.h leaves out.
constexpr LONG kErrorCurrentDirectory = 16;
constexpr LONG kErrorNotReady = 21;
constexpr LONG kErrorSeek = 25;
constexpr LONG kErrorWriteFault = 29;
constexpr LONG kErrorReadFault = 30;
constexpr LONG kErrorGenFailure = 31;
constexpr LONG kErrorCannotMake = 82;
constexpr LONG kErrorNegativeSeek = 131;
constexpr LONG kErrorSeekOnDevice = 132;
constexpr LONG kErrorBadPathName = 161;
constexpr LONG kErrorFilenameExcedRange = 206;

BOOL CopyMessage(const CString& strMessage, LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    size_t nCopy = std::min((size_t)strMessage.GetLength(), (size_t)nMaxError - 1);
    std::memcpy(lpszError, strMessage.GetString(), nCopy);
    lpszError[nCopy] = '\0';
    return !strMessage.IsEmpty();
}

// The message of a cause from its table, naming the file where %1 stands;
// a cause the table lacks reads as the generic one (index 1).
BOOL CauseMessage(const LPCTSTR* apszText, int nTexts, int nCause, const CString& strFileName, LPTSTR lpszError,
                  UINT nMaxError, PUINT pnHelpContext)
{
    CString strMessage(apszText[nCause >= 0 && nCause < nTexts ? nCause : 1]);
    strMessage.Replace("%1", strFileName.IsEmpty() ? "an unnamed file" : strFileName.GetString());
    return CopyMessage(strMessage, lpszError, nMaxError, pnHelpContext);
}

} // namespace kv_exception


void KvSetReportErrorHook(KvReportErrorHookFn pfnHook)
{
    kv_exception::g_pfnReportErrorHook = pfnHook;
}

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

// ---- CException

CException::CException() : m_bAutoDelete(TRUE)
{
}

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete)
{
}

CException::~CException() = default;

void CException::Delete()
{
    // Inside a CATCH block the block's end deletes it, once.
    if (m_bAutoDelete && m_nKvCatchDepth == 0)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return kv_exception::CopyMessage(CString(), lpszError, nMaxError, pnHelpContext);
}

CString CException::KvGetErrorMessage() const
{
    // Long enough for any message with a full path in it.
    constexpr UINT kMaxMessage = 2048;
    CString str;
    GetErrorMessage(str.GetBuffer((int)kMaxMessage), kMaxMessage);
    str.ReleaseBuffer();
    return str;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    CString strMessage = KvGetErrorMessage();
    if (strMessage.IsEmpty() && nMessageID != 0)
        strMessage.LoadString(nMessageID);
    if (strMessage.IsEmpty())
        strMessage = "No error message is available.";
    if (KvReportErrorHookFn pfnHook = kv_exception::g_pfnReportErrorHook.load())
        return pfnHook(strMessage, nType);
    std::fprintf(stderr, "%s\n", KvToUtf8(strMessage).c_str());
    return 1; // IDOK
}

// ---- simple exceptions

CSimpleException::CSimpleException() = default;

CSimpleException::CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete)
{
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return kv_exception::CopyMessage(CString(KvMessage()), lpszError, nMaxError, pnHelpContext);
}

CMemoryException::CMemoryException() = default;
CMemoryException::CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
LPCTSTR CMemoryException::KvMessage() const { return "Out of memory."; }

CNotSupportedException::CNotSupportedException() = default;
CNotSupportedException::CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
LPCTSTR CNotSupportedException::KvMessage() const { return "An unsupported operation was attempted."; }

CResourceException::CResourceException() = default;
CResourceException::CResourceException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
LPCTSTR CResourceException::KvMessage() const { return "A required resource was unavailable."; }

CInvalidArgException::CInvalidArgException() = default;
CInvalidArgException::CInvalidArgException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
LPCTSTR CInvalidArgException::KvMessage() const { return "Encountered an improper argument."; }

CUserException::CUserException() = default;
CUserException::CUserException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

// ---- CArchiveException

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    static const LPCTSTR s_apszText[] = {
        "No error occurred while reading or writing %1.",
        "An unexpected error occurred while reading or writing %1.",
        "Tried to write to %1 while it was open for reading.",
        "Unexpected end of file while reading %1.",
        "Tried to read from %1 while it was open for writing.",
        "%1 has an unexpected format.",
        "%1 contains an unexpected object.",
        "%1 was written with an unsupported version of a record.",
    };
    return kv_exception::CauseMessage(s_apszText, (int)_countof(s_apszText), m_cause, m_strFileName, lpszError,
                                      nMaxError, pnHelpContext);
}

// ---- CFileException

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    static const LPCTSTR s_apszText[] = {
        "No error occurred while accessing %1.",
        "An unexpected error occurred while accessing %1.",
        "%1 was not found.",
        "%1 contains an incorrect path.",
        "%1 could not be opened because there are too many open files.",
        "Access to %1 was denied.",
        "An incorrect file handle was associated with %1.",
        "%1 could not be removed because it is the current directory.",
        "%1 could not be created because the directory is full.",
        "Seek failed on %1.",
        "A hardware I/O error was reported while accessing %1.",
        "A sharing violation occurred while accessing %1.",
        "A locking violation occurred while accessing %1.",
        "Disk full while accessing %1.",
        "An attempt was made to access %1 past its end.",
    };
    return kv_exception::CauseMessage(s_apszText, (int)_countof(s_apszText), m_cause, m_strFileName, lpszError,
                                      nMaxError, pnHelpContext);
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
    case kv_exception::kErrorBadPathName:
    case kv_exception::kErrorFilenameExcedRange: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case kv_exception::kErrorCurrentDirectory: return removeCurrentDir;
    case kv_exception::kErrorCannotMake: return directoryFull;
    case kv_exception::kErrorSeek:
    case kv_exception::kErrorNegativeSeek:
    case kv_exception::kErrorSeekOnDevice: return badSeek;
    case kv_exception::kErrorNotReady:
    case kv_exception::kErrorWriteFault:
    case kv_exception::kErrorReadFault:
    case kv_exception::kErrorGenFailure: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

int PASCAL CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case ETXTBSY:
    case EBUSY: return sharingViolation;
    case EAGAIN:
    case EDEADLK:
    case ENOLCK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    // m_lOsError keeps the Win32 code, so callers compare with ERROR_* only.
    AfxThrowFileException(ErrnoToException(nErrno), (LONG)KvErrorFromErrno(nErrno), lpszFileName);
}

CString PASCAL CFileException::KvMessageFor(LONG lOsError, LPCTSTR lpszFileName)
{
    const CFileException e(OsErrorToException(lOsError), lOsError, lpszFileName);
    CString strText = e.KvGetErrorMessage();
    if (e.m_cause != genericException && e.m_cause != hardIO)
        return strText;
    char szSystem[512] = {};
    if (FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, (DWORD)lOsError, 0,
                      szSystem, sizeof szSystem, nullptr) != 0) {
        CString strSystem = szSystem;
        strSystem.TrimRight();
        strText += " " + strSystem;
    }
    return strText;
}

CString PASCAL CFileException::KvMessageOf(const CException* e, LPCTSTR lpszFileName)
{
    const auto* pFile = dynamic_cast<const CFileException*>(e);
    CString strFile = lpszFileName ? lpszFileName : "";
    if (strFile.IsEmpty() && pFile)
        strFile = pFile->m_strFileName;
    if (pFile && pFile->m_lOsError > 0)
        return KvMessageFor(pFile->m_lOsError, strFile);
    if (pFile && pFile->m_cause != none && pFile->m_cause != genericException)
        return CFileException(pFile->m_cause, pFile->m_lOsError, strFile).KvGetErrorMessage();
    if (e && !pFile) {
        CString strText = e->KvGetErrorMessage();
        if (!strText.IsEmpty())
            return strText;
    }
    return KvMessageFor(ERROR_WRITE_FAULT, strFile);
}

CString PASCAL CFileException::KvMessageForLastError(LPCTSTR lpszFileName)
{
    const DWORD dwError = GetLastError();
    return KvMessageFor(dwError != ERROR_SUCCESS ? (LONG)dwError : ERROR_WRITE_FAULT, lpszFileName);
}

// ---- throw helpers

void AfxThrowMemoryException()
{
    // Preallocated: there may be no memory left for a new one.
    static CMemoryException s_memoryException(FALSE);
    throw &s_memoryException;
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowUserException()
{
    throw new CUserException;
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

// ---- TRY/CATCH

KvCatchGuard::KvCatchGuard(CException* pException) : m_pException(pException)
{
    if (m_pException)
        ++m_pException->m_nKvCatchDepth;
}

KvCatchGuard::~KvCatchGuard()
{
    if (!m_pException)
        return;
    --m_pException->m_nKvCatchDepth;
    if (!m_bRethrown)
        m_pException->Delete();
}

void KvCatchGuard::Rethrow()
{
    m_bRethrown = true;
    throw;
}
