// The framework's exceptions. They are thrown as pointers and caught as
// pointers; whoever catches one with try/catch calls Delete() when done:
//
//     try { ... } catch (CException* e) { e->ReportError(); e->Delete(); }
//
// The TRY/CATCH macros delete the caught exception at the end of the CATCH
// block by themselves, unless it is thrown on with THROW_LAST().
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

typedef UINT* PUINT;

// The user interface installs this to show ReportError's message box; until
// then the text goes to stderr and IDOK (1) is the answer.
typedef int (*KvReportErrorHookFn)(LPCTSTR lpszText, UINT nType);
void KvSetReportErrorHook(KvReportErrorHookFn pfnHook);

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL bAutoDelete);
    ~CException() override;

    // Frees an exception made with new; preallocated ones stay.
    void Delete();

    // Copies the message (cut to nMaxError - 1 characters) and returns TRUE;
    // FALSE with an empty buffer when the exception has no text.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
    // nType is a message-box style (0 is MB_OK); nMessageID is the string
    // shown when the exception has no text of its own.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

    // The message as a CString (empty when there is none).
    CString KvGetErrorMessage() const;

    BOOL m_bAutoDelete;

private:
    friend class KvCatchGuard;
    int m_nKvCatchDepth = 0; // open TRY/CATCH blocks that will delete it
};

// An exception with a fixed message.
class CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException();
    explicit CSimpleException(BOOL bAutoDelete);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

protected:
    virtual LPCTSTR KvMessage() const { return ""; }
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException();
    explicit CMemoryException(BOOL bAutoDelete);

protected:
    LPCTSTR KvMessage() const override;
};

class CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException();
    explicit CNotSupportedException(BOOL bAutoDelete);

protected:
    LPCTSTR KvMessage() const override;
};

// A window, menu or other resource could not be made.
class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException();
    explicit CResourceException(BOOL bAutoDelete);

protected:
    LPCTSTR KvMessage() const override;
};

class CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException();
    explicit CInvalidArgException(BOOL bAutoDelete);

protected:
    LPCTSTR KvMessage() const override;
};

// Thrown after the user was already told (or chose to stop): reports nothing.
class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException();
    explicit CUserException(BOOL bAutoDelete);
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema
    };

    explicit CArchiveException(int cause = CArchiveException::none, LPCTSTR lpszArchiveName = NULL);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    int m_cause;
    CString m_strFileName;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = CFileException::none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    // A Win32 error code (platform/win32/WinError.h) or a host errno value as
    // the cause above.
    static int PASCAL OsErrorToException(LONG lOsError);
    static int PASCAL ErrnoToException(int nErrno);
    // Throw a CFileException for a failed call, keeping the code in m_lOsError.
    [[noreturn]] static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);
    [[noreturn]] static void PASCAL ThrowErrno(int nErrno, LPCTSTR lpszFileName = NULL);
    // What a failed operation on the file tells the user: the message of the
    // cause of that Win32 error, naming the file, followed by the system's
    // own words for the error where the cause names no reason of its own.
    static CString PASCAL KvMessageFor(LONG lOsError, LPCTSTR lpszFileName);
    // The same for an operation that ended in the exception: a file
    // exception's message naming lpszFileName (the exception's own file when
    // that is empty), any other exception's own message, and a write fault
    // on the file when the exception has no words of its own.
    static CString PASCAL KvMessageOf(const CException* e, LPCTSTR lpszFileName);
    // The same for the calling thread's last error (a write fault when none
    // is set).
    static CString PASCAL KvMessageForLastError(LPCTSTR lpszFileName);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);

// Keeps the exception of a CATCH block and deletes it when the block ends,
// unless THROW_LAST() sent it on.
class KvCatchGuard
{
public:
    explicit KvCatchGuard(CException* pException);
    ~KvCatchGuard();
    KvCatchGuard(const KvCatchGuard&) = delete;
    KvCatchGuard& operator=(const KvCatchGuard&) = delete;
    [[noreturn]] void Rethrow();

private:
    CException* m_pException;
    bool m_bRethrown = false;
};

#define TRY try {
#define CATCH(class_name, e) } catch (class_name* e) { KvCatchGuard kvCatchGuard_(e);
#define AND_CATCH(class_name, e) } catch (class_name* e) { KvCatchGuard kvCatchGuard_(e);
#define END_CATCH }
#define CATCH_ALL(e) } catch (CException* e) { KvCatchGuard kvCatchGuard_(e);
#define AND_CATCH_ALL(e) } catch (CException* e) { KvCatchGuard kvCatchGuard_(e);
#define END_CATCH_ALL }
#define END_TRY }
#define THROW(e) throw e
#define THROW_LAST() kvCatchGuard_.Rethrow()
