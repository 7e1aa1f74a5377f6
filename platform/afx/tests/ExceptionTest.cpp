/*
 * Checks the exception classes, throw helpers, error-code mappings and catch macros by throwing
 * real exceptions and comparing class, message, cause and deletion count. Exceptions travel as
 * pointers, so a plain C++ catch has to call Delete itself, while the CATCH macros do it at the
 * end of their block. CatchFrom turns a throw into plain values for the table-driven test, and
 * CKvCountedException makes ownership visible through a counter the test owns. The last test swaps
 * in a report hook that records into globals, and removes it again before it ends.
 */
#include "platform/afx/AfxException.h"
#include "platform/win32/WinError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

// Counts its own destruction, so tests see who deletes an exception.
class CKvCountedException : public CException
{
    DECLARE_DYNAMIC(CKvCountedException)
public:
    explicit CKvCountedException(int* pnDeleted) : m_pnDeleted(pnDeleted) {}
    ~CKvCountedException() override { ++*m_pnDeleted; }

private:
    // Not owned. The destructor writes through it, so the counter must outlive the exception; the
    // tests use a local declared before the throw.
    int* m_pnDeleted;
};
// Supplies the runtime class that CATCH and AND_CATCH compare against; without it the handlers
// could not tell this class from CFileException.
IMPLEMENT_DYNAMIC(CKvCountedException, CException)

namespace kv_exception_test {

// What a throw helper threw: its class and message.
struct Caught
{
    CRuntimeClass* pClass = nullptr;
    std::string strMessage;
};

// Runs fnThrow and copies out what is needed before Delete, since the exception may be gone
// afterwards. If fnThrow returns normally, pClass stays null and the caller's class comparison
// fails. Anything thrown that is not a CException* passes through.
Caught CatchFrom(const std::function<void()>& fnThrow)
{
    Caught caught;
    try {
        fnThrow();
    } catch (CException* e) {
        caught.pClass = e->GetRuntimeClass();
        caught.strMessage = e->KvGetErrorMessage().GetString();
        e->Delete();
    }
    return caught;
}

TEST(Exceptions, ThrowHelpersThrowTheirClassWithAMessage)
{
    struct Case { const char* pszName; std::function<void()> fnThrow; CRuntimeClass* pClass; const char* pszMessage; };
    // Each row holds the full expected text, so rewording a message means editing this table. The
    // rows also cover the fallbacks: a file error without a name speaks of "an unnamed file", a
    // user exception has no text, and archive cause 42 gets the general sentence with y.kqp still
    // filled in.
    const Case aCases[] = {
        {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException), "Out of memory."},
        {"not supported", [] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException),
         "An unsupported operation was attempted."},
        {"invalid arg", [] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException),
         "Encountered an improper argument."},
        {"user", [] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException), ""},
        {"file", [] { AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\kap\\a.kqp"); },
         RUNTIME_CLASS(CFileException), "C:\\kap\\a.kqp was not found."},
        {"file unnamed", [] { AfxThrowFileException(CFileException::diskFull); }, RUNTIME_CLASS(CFileException),
         "Disk full while accessing an unnamed file."},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::endOfFile, "C:\\kap\\b.kqp"); },
         RUNTIME_CLASS(CArchiveException), "Unexpected end of file while reading C:\\kap\\b.kqp."},
        {"archive schema", [] { AfxThrowArchiveException(CArchiveException::badSchema, "x.kqp"); },
         RUNTIME_CLASS(CArchiveException), "x.kqp was written with an unsupported version of a record."},
        {"archive cause out of range", [] { AfxThrowArchiveException(42, "y.kqp"); },
         RUNTIME_CLASS(CArchiveException), "An unexpected error occurred while reading or writing y.kqp."},
    };
    for (const Case& c : aCases) {
        Caught caught = CatchFrom(c.fnThrow);
        EXPECT_EQ(caught.pClass, c.pClass) << c.pszName;
        EXPECT_EQ(caught.strMessage, c.pszMessage) << c.pszName;
    }
}

TEST(Exceptions, ClassesKnowTheirBases)
{
    CFileException* pFile = new CFileException(CFileException::badPath, ERROR_PATH_NOT_FOUND, "a");
    EXPECT_TRUE(pFile->IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_FALSE(pFile->IsKindOf(RUNTIME_CLASS(CArchiveException)));
    // The cast to CObject* hides the static type, so the result depends on the runtime class check
    // alone.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CFileException, (CObject*)pFile), pFile);
    EXPECT_EQ(pFile->m_cause, CFileException::badPath);
    EXPECT_EQ(pFile->m_lOsError, ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(pFile->m_strFileName, "a");
    pFile->Delete();
    // FALSE is the auto-delete argument: this object lives on the stack and ends with its scope,
    // unlike pFile above, which needs Delete.
    CMemoryException memory(FALSE);
    EXPECT_TRUE(memory.IsKindOf(RUNTIME_CLASS(CSimpleException)));
    EXPECT_STREQ(RUNTIME_CLASS(CInvalidArgException)->m_pBaseClass->m_lpszClassName, "CSimpleException");
}

TEST(Exceptions, GetErrorMessageCutsToTheBuffer)
{
    CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, "C:\\x.txt");
    char szBuffer[64];
    // Starts nonzero so that the 0 expected below proves the call wrote the help context.
    UINT nHelp = 99;
    EXPECT_TRUE(e.GetErrorMessage(szBuffer, sizeof szBuffer, &nHelp));
    EXPECT_STREQ(szBuffer, "Access to C:\\x.txt was denied.");
    EXPECT_EQ(nHelp, 0u);
    // The fill makes stray writes show. With a size of 7, "Access" takes bytes 0 to 5 and the
    // terminator byte 6, so byte 7 must still be 'z'.
    std::memset(szBuffer, 'z', sizeof szBuffer);
    EXPECT_TRUE(e.GetErrorMessage(szBuffer, 7));
    EXPECT_STREQ(szBuffer, "Access");
    EXPECT_EQ(szBuffer[7], 'z') << "nothing is written past the buffer";

    CUserException user(FALSE);
    // Ensures the empty string below comes from the call: even when it returns FALSE for lack of a
    // message, it terminates the buffer.
    szBuffer[0] = 'x';
    EXPECT_FALSE(user.GetErrorMessage(szBuffer, sizeof szBuffer));
    EXPECT_STREQ(szBuffer, "");
    // This exception does have a message; FALSE here comes from having no buffer to put it in.
    EXPECT_FALSE(e.GetErrorMessage(nullptr, 0));
}

TEST(Exceptions, OsErrorsAndErrnoMapToCauses)
{
    struct OsCase { LONG lOsError; int nCause; };
    // Several codes may share one cause, as the two disk-full codes do, so the mapping cannot be
    // reversed. The last row shows the fallback to genericException.
    const OsCase aOsCases[] = {
        {ERROR_SUCCESS, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_INVALID_NAME, CFileException::badPath},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_WRITE_PROTECT, CFileException::accessDenied},
        {ERROR_INVALID_HANDLE, CFileException::invalidFile},
        {16, CFileException::removeCurrentDir},
        {82, CFileException::directoryFull},
        {131, CFileException::badSeek},
        {31, CFileException::hardIO},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NOT_SUPPORTED, CFileException::genericException},
    };
    for (const OsCase& c : aOsCases)
        EXPECT_EQ(CFileException::OsErrorToException(c.lOsError), c.nCause) << c.lOsError;

    struct ErrnoCase { int nErrno; int nCause; };
    // EINTR stands for the values without a cause of their own, which become genericException.
    const ErrnoCase aErrnoCases[] = {
        {ENOENT, CFileException::fileNotFound}, {ENOTDIR, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles}, {EACCES, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied}, {EBADF, CFileException::invalidFile},
        {ESPIPE, CFileException::badSeek}, {EIO, CFileException::hardIO},
        {ENOSPC, CFileException::diskFull}, {EINTR, CFileException::genericException},
    };
    for (const ErrnoCase& c : aErrnoCases)
        EXPECT_EQ(CFileException::ErrnoToException(c.nErrno), c.nCause) << c.nErrno;

    // ThrowErrno keeps the Win32 code, as every other file error does.
    try {
        CFileException::ThrowErrno(ENOENT, "C:\\gone.txt");
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        // The errno value is translated on the way in: ENOENT is passed, ERROR_FILE_NOT_FOUND is
        // stored.
        EXPECT_EQ(e->m_lOsError, ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(e->m_strFileName, "C:\\gone.txt");
        e->Delete();
    }
    try {
        CFileException::ThrowOsError(ERROR_SHARING_VIOLATION, "C:\\open.txt");
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::sharingViolation);
        EXPECT_EQ(e->m_lOsError, ERROR_SHARING_VIOLATION);
        e->Delete();
    }
}

TEST(Exceptions, CatchMacrosDeleteTheExceptionOnce)
{
    int nDeleted = 0;
    int nCaughtBy = 0;
    TRY {
        throw new CKvCountedException(&nDeleted);
    }
    // Handlers are tried in order by runtime class, so this one is passed over and nCaughtBy ends
    // as 2.
    CATCH(CFileException, e) {
        nCaughtBy = 1;
    }
    AND_CATCH(CKvCountedException, e) {
        nCaughtBy = 2;
        EXPECT_EQ(nDeleted, 0);
        e->Delete(); // framework code often does this inside CATCH as well
        EXPECT_EQ(nDeleted, 0) << "the block's end deletes it";
    }
    END_CATCH
    EXPECT_EQ(nCaughtBy, 2);
    // One, not two: the explicit Delete and the one at the block's end together destroy the object
    // once.
    EXPECT_EQ(nDeleted, 1);

    // THROW_LAST sends the same object on; whoever catches it last deletes it.
    nDeleted = 0;
    CException* pInner = nullptr;
    CException* pOuter = nullptr;
    TRY {
        TRY {
            THROW(new CKvCountedException(&nDeleted));
        }
        CATCH_ALL(e) {
            pInner = e;
            // Leaves the inner block without deleting the exception, which is why nDeleted is
            // still 0 in the outer handler.
            THROW_LAST();
        }
        END_CATCH_ALL
    }
    CATCH(CException, e) {
        pOuter = e;
        EXPECT_EQ(nDeleted, 0);
    }
    END_CATCH
    EXPECT_EQ(pInner, pOuter);
    EXPECT_EQ(nDeleted, 1);

    // A preallocated exception survives its CATCH block.
    bool bCaught = false;
    TRY {
        AfxThrowMemoryException();
    }
    CATCH(CMemoryException, e) {
        bCaught = true;
    }
    END_CATCH
    EXPECT_TRUE(bCaught);
    // Throws again after the block above has finished, showing that its cleanup left the exception
    // usable, message included.
    EXPECT_EQ(CatchFrom([] { AfxThrowMemoryException(); }).strMessage, "Out of memory.");
}

// The hook receives only the text and type, so its results reach the test through these globals.
std::string g_strReported;
UINT g_nReportedType = 0;

int RecordReport(LPCTSTR lpszText, UINT nType)
{
    g_strReported = lpszText;
    g_nReportedType = nType;
    // Differs from the 1 returned when no hook is set, so the test can tell whose result
    // ReportError passes back.
    return 7;
}

TEST(Exceptions, ReportErrorGoesThroughTheHook)
{
    KvSetReportErrorHook(RecordReport);
    CFileException e(CFileException::hardIO, -1, "D:\\disk.dat");
    EXPECT_EQ(e.ReportError(0x30), 7);
    EXPECT_EQ(g_strReported, "A hardware I/O error was reported while accessing D:\\disk.dat.");
    EXPECT_EQ(g_nReportedType, 0x30u);
    CUserException user(FALSE);
    // With no message of its own, the exception is still reported, using a stock sentence.
    user.ReportError();
    EXPECT_EQ(g_strReported, "No error message is available.");
    // The hook stays set until replaced, so clearing it keeps later reports out of RecordReport
    // and sets up the check that follows.
    KvSetReportErrorHook(nullptr);
    EXPECT_EQ(e.ReportError(), 1) << "IDOK without a user interface";
}

} // namespace kv_exception_test
