/*
 * Reads and writes files through Win32 handles, puts text translation and buffering on top, offers
 * the same calls on a block of memory, and lists folders. A failed read, write, seek or close on a
 * handle throws a CFileException made from the system's error code, while Open returns FALSE and
 * fills in the caller's exception. A write-only file that is created afresh goes to a second file,
 * which takes the old one's name in Close and is deleted by Abort. CStdioFile holds back unwritten
 * or unread bytes, so its logical position differs from the system's until the buffers are
 * settled.
 */
#include "platform/afx/AfxFile.h"

#include "platform/afx/AfxException.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"

#include <algorithm>
#include <exception>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace kv_afxfile {

[[noreturn]] void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    CFileException::ThrowOsError(lOsError, lpszFileName);
}

// Call this straight after the failed call: any other system call in between may overwrite the
// last error.
[[noreturn]] void ThrowLastError(LPCTSTR lpszFileName)
{
    ThrowOsError((LONG)GetLastError(), lpszFileName);
}

// The name part of a program path: after the last backslash, slash or
// drive colon.
CString NamePart(const CString& strPath)
{
    // ReverseFind gives -1 where a separator is missing, so the largest index is the last
    // separator of any kind. For "C:\a\b.txt" it is 4 and Mid(5) gives "b.txt"; with no separator
    // it is -1 and Mid(0) gives the whole string.
    int n = std::max({strPath.ReverseFind('\\'), strPath.ReverseFind('/'), strPath.ReverseFind(':')});
    return strPath.Mid(n + 1);
}

CString TitlePart(const CString& strName)
{
    int n = strName.ReverseFind('.');
    // A dot in first place is part of the name, not the start of an extension: ".cfg" stays whole,
    // while "a.tar.gz" becomes "a.tar".
    return n > 0 ? strName.Left(n) : strName;
}

BYTE AttributeOf(DWORD dwFileAttributes)
{
    // The CFile flags serve directly as a mask on the Win32 attribute word, so their bits must
    // match it. Attributes outside the mask are dropped before the value is cut to a BYTE.
    return (BYTE)(dwFileAttributes & (CFile::readOnly | CFile::hidden | CFile::system | CFile::directory |
                                      CFile::archive));
}


// Opens a file that will replace strName on close: the old file must be
// one that could be opened for writing now (a locked or read-only file
// refuses as it would), and the new bytes go to a name of their own
// beside it, so that the rename stays within one file system.
HANDLE CreateReplacement(const CString& strName, DWORD dwShare, CString& strNew)
{
    DWORD dwAttr = GetFileAttributes(strName);
    if (dwAttr != INVALID_FILE_ATTRIBUTES) {
        if (dwAttr & FILE_ATTRIBUTE_DIRECTORY) {
            // Open reads the reason with GetLastError, so a refusal decided here has to set it by
            // hand.
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        // This handle only tests whether the old file can be written; nothing goes through it, and
        // it is closed before the new file is made. A name that does not exist yet skips the test.
        HANDLE hOld = CreateFile(strName, GENERIC_WRITE, dwShare, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
        if (hOld == INVALID_HANDLE_VALUE)
            return INVALID_HANDLE_VALUE;
        CloseHandle(hOld);
    }
    std::string strBeside;
    HANDLE h = KvCreateFileBeside(strName, dwShare, strBeside);
    strNew = strBeside.c_str();
    return h;
}
} // namespace kv_afxfile

// ===========================================================================
// CFile

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE), m_nOpenFlags(0)
{
}

// Delegating to the default constructor sets m_hFile to hFileNull first, which Open needs because
// it tests that field before anything else.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    KvOpenOrThrow(lpszFileName, nOpenFlags);
}

CFile::~CFile()
{
    KvCloseOnDestroy();
}

void CFile::KvOpenOrThrow(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    // The local exception only carries the cause out of Open. Exceptions travel as pointers here,
    // so its values are handed to AfxThrowFileException instead of throwing the address of a local
    // that is about to vanish.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

void CFile::KvCloseOnDestroy()
{
    // Called by each destructor, so that the Close of that class runs: a
    // destructor cannot report a failed close, so it is dropped.
    if (m_hFile != hFileNull && m_bCloseOnDelete) {
        // Unwinding from a failed write: the old file stays.
        if (std::uncaught_exceptions() > 0 && !m_strKvNewName.IsEmpty()) {
            // Any exception in flight while the object is destroyed leads here, not just one from
            // this file. Half-written content therefore does not replace the old file; files
            // written in place take the normal Close below.
            Abort();
            return;
        }
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

void CFile::KvCheckOpen() const
{
    if (m_hFile == hFileNull)
        kv_afxfile::ThrowOsError(ERROR_INVALID_HANDLE, m_strFileName);
}

// Opens the file and returns TRUE, or returns FALSE with the cause in pError, which may be null.
// The members are set only after success, so a failed Open leaves the object closed.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // A file that is still open is aborted, not closed: a replacement not yet put in place is
    // deleted and its old file stays.
    if (m_hFile != hFileNull)
        Abort();

    CString strName = lpszFileName ? lpszFileName : "";
    DWORD dwAccess;
    switch (nOpenFlags & 3) {
    case modeRead: dwAccess = GENERIC_READ; break;
    case modeWrite: dwAccess = GENERIC_WRITE; break;
    case modeReadWrite: dwAccess = GENERIC_READ | GENERIC_WRITE; break;
    // Zero marks an access value that is none of the three modes; it is refused below with
    // ERROR_INVALID_PARAMETER before any file is touched.
    default: dwAccess = 0; break;
    }
    DWORD dwShare;
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: dwShare = FILE_SHARE_READ; break;
    case shareDenyRead: dwShare = FILE_SHARE_WRITE; break;
    case shareDenyNone: dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: dwShare = 0; break; // exclusive, and the compatibility mode
    }
    // Without modeCreate the file must exist. With it, modeNoTruncate keeps existing content, and
    // otherwise the file starts empty. Only that last case, opened for writing alone, goes through
    // CreateReplacement; a read-write file is emptied in place.
    DWORD dwCreate = !(nOpenFlags & modeCreate) ? OPEN_EXISTING
                   : (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    HANDLE hFile = INVALID_HANDLE_VALUE;
    CString strNew;
    if (dwAccess == 0)
        SetLastError(ERROR_INVALID_PARAMETER);
    else if (dwCreate == CREATE_ALWAYS && dwAccess == GENERIC_WRITE)
        hFile = kv_afxfile::CreateReplacement(strName, dwShare, strNew);
    else
        hFile = CreateFile(strName, dwAccess, dwShare, NULL, dwCreate, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        // Saved before the exception is filled in, since the calls that follow could change the
        // last error.
        LONG lOsError = (LONG)GetLastError();
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(lOsError);
            pError->m_lOsError = lOsError;
            pError->m_strFileName = strName;
        }
        return FALSE;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    m_nOpenFlags = nOpenFlags;
    m_strFileName = strName;
    m_strKvNewName = strNew;
    return TRUE;
}

// Returns the number of bytes read, which can be less than nCount; 0 for a non-zero count means
// the end of the file. A count of 0 returns before the pointer test, so a null buffer is accepted
// with it.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    KvCheckOpen();
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD nRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &nRead, NULL))
        kv_afxfile::ThrowLastError(m_strFileName);
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    KvCheckOpen();
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD nWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &nWritten, NULL))
        kv_afxfile::ThrowLastError(m_strFileName);
    // The call can succeed and still write less than asked. That counts as a full disk, so callers
    // never have to handle a partial write.
    if (nWritten != nCount)
        kv_afxfile::ThrowOsError(ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    KvCheckOpen();
    if (nFrom != begin && nFrom != current && nFrom != end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER liOff, liNew;
    liOff.QuadPart = lOff;
    // nFrom is passed on unchanged, so begin, current and end must have the values
    // SetFilePointerEx expects for its move methods.
    if (!SetFilePointerEx(m_hFile, liOff, &liNew, nFrom))
        kv_afxfile::ThrowLastError(m_strFileName);
    return (ULONGLONG)liNew.QuadPart;
}

ULONGLONG CFile::GetLength() const
{
    KvCheckOpen();
    LARGE_INTEGER liSize;
    if (!GetFileSizeEx(m_hFile, &liSize))
        kv_afxfile::ThrowLastError(m_strFileName);
    return (ULONGLONG)liSize.QuadPart;
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends the file at the current position, so the position has to move
    // first. It stays at the new end afterwards.
    Seek((LONGLONG)dwNewLen, begin);
    if (!SetEndOfFile(m_hFile))
        kv_afxfile::ThrowLastError(m_strFileName);
}

ULONGLONG CFile::GetPosition() const
{
    KvCheckOpen();
    LARGE_INTEGER liZero, liPos;
    liZero.QuadPart = 0;
    // Moving by zero bytes from the current place changes nothing and reports where the file
    // stands.
    if (!SetFilePointerEx(m_hFile, liZero, &liPos, FILE_CURRENT))
        kv_afxfile::ThrowLastError(m_strFileName);
    return (ULONGLONG)liPos.QuadPart;
}

void CFile::Flush()
{
    // A file opened for reading has nothing of ours to write out.
    if (m_hFile == hFileNull || (m_nOpenFlags & 3) == modeRead)
        return;
    if (!FlushFileBuffers(m_hFile))
        kv_afxfile::ThrowLastError(m_strFileName);
}

// Puts a finished file in place and throws if any step fails. The order matters: flush, close the
// handle, then rename over the old file. The object is already marked closed when the exception
// leaves, so a later Close or the destructor does nothing.
void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    const CString strNew = m_strKvNewName;
    // A new file replaces the old one only once its bytes are on the disk.
    BOOL bOk = strNew.IsEmpty() || FlushFileBuffers(m_hFile);
    LONG lOsError = bOk ? 0 : (LONG)GetLastError();
    // The handle is closed even if the flush failed, but the flush's error is kept, because the
    // first failure is the one to report.
    if (!CloseHandle(m_hFile) && bOk) {
        bOk = FALSE;
        lOsError = (LONG)GetLastError();
    }
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // The names are copied and the members cleared before the rename, since the rename and the
    // exception still need them after the object has let go of the file.
    CString strName = m_strFileName;
    m_strFileName.Empty();
    m_strKvNewName.Empty();
    if (bOk && !strNew.IsEmpty() && !KvReplaceFileWith(strName, strNew)) {
        bOk = FALSE;
        lOsError = (LONG)GetLastError();
    }
    if (!bOk) {
        // The replacement is of no use after a failure; deleting it leaves no stray file beside
        // the old one.
        if (!strNew.IsEmpty())
            DeleteFile(strNew);
        kv_afxfile::ThrowOsError(lOsError, strName);
    }
}

// Closes without reporting errors and gives up an unfinished replacement, so the file under the
// real name keeps its former content. Bytes written in place before this are not undone.
void CFile::Abort()
{
    if (m_hFile == hFileNull)
        return;
    CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (!m_strKvNewName.IsEmpty())
        DeleteFile(m_strKvNewName);
    m_strKvNewName.Empty();
}

CString CFile::GetFileName() const
{
    return kv_afxfile::NamePart(m_strFileName);
}

CString CFile::GetFileTitle() const
{
    return kv_afxfile::TitlePart(GetFileName());
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    m_strFileName = lpszNewName ? lpszNewName : "";
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus{};
    // While a replacement is being written, the bytes are in the file beside the real name, so
    // size and times are taken from there.
    if (m_hFile == hFileNull || !GetStatus(m_strKvNewName.IsEmpty() ? m_strFileName : m_strKvNewName, rStatus))
        return FALSE;
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    if (!lpszFileName)
        return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesEx(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    rStatus.m_ctime = CTime(data.ftCreationTime);
    rStatus.m_mtime = CTime(data.ftLastWriteTime);
    rStatus.m_atime = CTime(data.ftLastAccessTime);
    // The size comes in two 32-bit halves: a high part of 1 and a low part of 0 make 4294967296
    // bytes.
    rStatus.m_size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    rStatus.m_attribute = kv_afxfile::AttributeOf(data.dwFileAttributes);
    DWORD n = GetFullPathName(lpszFileName, _MAX_PATH, rStatus.m_szFullName, NULL);
    // GetFullPathName returns 0 on failure and the needed size when the buffer is too small. The
    // name is then left empty, yet the call still returns TRUE because the other fields are valid.
    if (n == 0 || n >= _MAX_PATH)
        rStatus.m_szFullName[0] = '\0';
    return TRUE;
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!MoveFile(lpszOldName, lpszNewName))
        kv_afxfile::ThrowLastError(lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFile(lpszFileName))
        kv_afxfile::ThrowLastError(lpszFileName);
}

// ===========================================================================
// CStdioFile

namespace kv_afxfile {
constexpr size_t kStdioBufSize = 65536;
constexpr char kCtrlZ = 0x1A;
} // namespace kv_afxfile

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    KvOpenOrThrow(lpszFileName, nOpenFlags);
}

// Closing here, while the object is still a CStdioFile, lets its own Close write out the buffer.
// The CFile destructor that runs next finds the handle already null and does nothing.
CStdioFile::~CStdioFile()
{
    KvCloseOnDestroy();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Bytes left from an earlier file must not reach the new one, and an earlier end-of-text mark
    // must not hide its content.
    m_strWriteBuf.clear();
    m_strReadBuf.clear();
    m_nReadPos = 0;
    m_bTextEnd = false;
    return CFile::Open(lpszFileName, nOpenFlags, pError);
}

void CStdioFile::KvFlushWrite() const
{
    if (m_strWriteBuf.empty())
        return;
    std::string strData;
    // The buffer is emptied before the write, so when the write throws, a later flush does not
    // send the same bytes again.
    strData.swap(m_strWriteBuf);
    const_cast<CStdioFile*>(this)->CFile::Write(strData.data(), (UINT)strData.size());
}

// Moves the system's position back to where the caller has read to. After a fill of 65536 bytes of
// which 100 were used, it seeks back by 65436. Without this the next write would land after the
// unread bytes.
void CStdioFile::KvDropRead() const
{
    size_t nUnread = m_strReadBuf.size() - m_nReadPos;
    m_strReadBuf.clear();
    m_nReadPos = 0;
    if (nUnread > 0)
        const_cast<CStdioFile*>(this)->CFile::Seek(-(LONGLONG)nUnread, current);
}

bool CStdioFile::KvFillRead()
{
    // Waiting bytes have to reach the file before more is read, as they belong at the position
    // where the read starts.
    KvFlushWrite();
    m_strReadBuf.resize(kv_afxfile::kStdioBufSize);
    UINT n = CFile::Read(m_strReadBuf.data(), (UINT)m_strReadBuf.size());
    m_strReadBuf.resize(n);
    m_nReadPos = 0;
    return n > 0;
}

// Returns the next character as 0 to 255, or -1 at the end; the cast to unsigned char keeps a byte
// of 0xFF apart from -1. In text mode a carriage return followed by a line feed comes back as one
// '\n', and a lone carriage return is passed through.
int CStdioFile::KvGetChar()
{
    if (m_bTextEnd)
        return -1;
    if (m_nReadPos == m_strReadBuf.size() && !KvFillRead())
        return -1;
    char ch = m_strReadBuf[m_nReadPos];
    if (!KvText())
        return (unsigned char)m_strReadBuf[m_nReadPos++];
    if (ch == kv_afxfile::kCtrlZ) {
        // The mark byte is not consumed, and the flag keeps later reads at the end until Seek or
        // Open clears it.
        m_bTextEnd = true;
        return -1;
    }
    m_nReadPos++;
    if (ch == '\r') {
        // The carriage return may be the last byte of the buffer, so the next block is needed to
        // see whether a line feed follows. At the end of the file it stands alone.
        if (m_nReadPos == m_strReadBuf.size() && !KvFillRead())
            return '\r';
        if (m_strReadBuf[m_nReadPos] == '\n') {
            m_nReadPos++;
            return '\n';
        }
    }
    return (unsigned char)ch;
}

// Fills the buffer as far as the file allows, taking as many blocks as needed, so a result below
// nCount means the end was reached. In text mode the count is of translated characters, which can
// be fewer than the bytes used from the file.
UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount > 0 && !lpBuf)
        AfxThrowInvalidArgException();
    char* p = static_cast<char*>(lpBuf);
    UINT nDone = 0;
    if (!KvText()) {
        while (nDone < nCount) {
            if (m_nReadPos == m_strReadBuf.size() && !KvFillRead())
                break;
            size_t n = std::min<size_t>(nCount - nDone, m_strReadBuf.size() - m_nReadPos);
            std::memcpy(p + nDone, m_strReadBuf.data() + m_nReadPos, n);
            m_nReadPos += n;
            nDone += (UINT)n;
        }
        return nDone;
    }
    while (nDone < nCount) {
        int ch = KvGetChar();
        if (ch < 0)
            break;
        p[nDone++] = (char)ch;
    }
    return nDone;
}

// Reads one line without its line feed. An empty line returns TRUE with empty text, and FALSE
// comes only when nothing is left. For "ab\r\ncd" in text mode, the first call gives "ab", the
// second "cd" and the third FALSE.
BOOL CStdioFile::ReadString(CString& rString)
{
    // The line goes straight into the caller's text, which keeps its block:
    // read line after line into one text, a line costs no block of its own
    // (it cost two, one to gather it and one to hold it).
    rString.Truncate(0);
    int ch = KvGetChar();
    if (ch < 0)
        return FALSE;
    while (ch >= 0 && ch != '\n') {
        rString.AppendChar((char)ch);
        // The plain characters after it go over in one piece: only a line
        // feed, a carriage return and the text's end need a look of their
        // own. A design script's lines were read a call per character.
        const char* const pBuf = m_strReadBuf.data();
        // Pointer and size are taken anew on each pass, because KvGetChar may have refilled the
        // buffer.
        const size_t nBuf = m_strReadBuf.size();
        size_t nEnd = m_nReadPos;
        if (KvText()) {
            while (nEnd < nBuf && pBuf[nEnd] != '\n' && pBuf[nEnd] != '\r' && pBuf[nEnd] != kv_afxfile::kCtrlZ)
                ++nEnd;
        } else {
            // In binary mode carriage returns and the 0x1A byte are ordinary data, so only a line
            // feed stops the run.
            while (nEnd < nBuf && pBuf[nEnd] != '\n')
                ++nEnd;
        }
        rString.Append(pBuf + m_nReadPos, (int)(nEnd - m_nReadPos));
        m_nReadPos = nEnd;
        ch = KvGetChar();
    }
    return TRUE;
}

// Unlike the CString form, this keeps the '\n' in the text. It stops after nMax - 1 characters, so
// a longer line continues in the next call, and returns NULL when no character was read.
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        AfxThrowInvalidArgException();
    UINT n = 0;
    while (n + 1 < nMax) {
        int ch = KvGetChar();
        if (ch < 0)
            break;
        lpsz[n++] = (char)ch;
        if (ch == '\n')
            break;
    }
    lpsz[n] = '\0';
    return n > 0 ? lpsz : NULL;
}

void CStdioFile::KvPutRaw(const char* pch, size_t nCount)
{
    // Refused at once: the bytes are only gathered here, and otherwise the error would not show
    // until a later flush.
    if ((m_nOpenFlags & 3) == modeRead)
        kv_afxfile::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName);
    if (!m_strReadBuf.empty())
        KvDropRead();
    m_strWriteBuf.append(pch, nCount);
    if (m_strWriteBuf.size() >= kv_afxfile::kStdioBufSize)
        KvFlushWrite();
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    // Tested here because a small write does not touch the handle until the buffer is flushed.
    if (m_hFile == hFileNull)
        kv_afxfile::ThrowOsError(ERROR_INVALID_HANDLE, m_strFileName);
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    const char* p = static_cast<const char*>(lpBuf);
    if (!KvText()) {
        KvPutRaw(p, nCount);
        return;
    }
    const char* pEnd = p + nCount;
    while (p < pEnd) {
        // Text goes over in runs between line feeds, each line feed becoming "\r\n": "a\nb" is
        // stored as four bytes. An empty run before a line feed adds nothing.
        const char* pLf = static_cast<const char*>(std::memchr(p, '\n', (size_t)(pEnd - p)));
        if (!pLf) {
            KvPutRaw(p, (size_t)(pEnd - p));
            break;
        }
        KvPutRaw(p, (size_t)(pLf - p));
        KvPutRaw("\r\n", 2);
        p = pLf + 1;
    }
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    Write(lpsz, (UINT)std::strlen(lpsz));
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    KvFlushWrite();
    if (nFrom == current) {
        // A relative move starts from the caller's position, not the system's. It must be worked
        // out before the read buffer is cleared, since GetPosition subtracts the unread bytes.
        lOff += (LONGLONG)GetPosition();
        nFrom = begin;
    }
    m_strReadBuf.clear();
    m_nReadPos = 0;
    m_bTextEnd = false;
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetLength() const
{
    KvFlushWrite();
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    // Both buffers are settled first, as the base class moves the system's position and cuts the
    // file there.
    KvFlushWrite();
    KvDropRead();
    CFile::SetLength(dwNewLen);
}

ULONGLONG CStdioFile::GetPosition() const
{
    ULONGLONG pos = CFile::GetPosition();
    // Waiting bytes lie ahead of the system's position and unread ones behind it. With the system
    // at 65536 and 100 of 65536 buffered bytes used, the result is 65536 + 0 - 65436 = 100.
    return pos + m_strWriteBuf.size() - (m_strReadBuf.size() - m_nReadPos);
}

// Hands the gathered bytes to the system but, unlike CFile::Flush, does not force them onto the
// disk.
void CStdioFile::Flush()
{
    KvFlushWrite();
}

void CStdioFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    // The descriptor is closed even when the last write fails.
    try {
        KvFlushWrite();
    } catch (CException*) {
        m_strReadBuf.clear();
        m_nReadPos = 0;
        // Aborting instead of closing keeps an incomplete replacement from taking the old file's
        // place. The same exception is then thrown on, so the caller that catches it deletes it.
        CFile::Abort();
        throw;
    }
    m_strReadBuf.clear();
    m_nReadPos = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_strWriteBuf.clear();
    m_strReadBuf.clear();
    m_nReadPos = 0;
    CFile::Abort();
}

// ===========================================================================
// CMemFile

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    KvFree();
}

// Frees the block only if this object owns it; an attached buffer is merely forgotten. Ownership
// is then set back to TRUE for the next block that KvGrow allocates.
void CMemFile::KvFree()
{
    if (m_lpBuffer && m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

// Works on the caller's buffer, which the caller must keep alive and free. With nGrowBytes 0 the
// whole buffer counts as existing content of fixed size; otherwise the file starts empty and the
// buffer is just room to write into.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    KvFree();
    m_nGrowBytes = nGrowBytes;
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nPosition = 0;
    m_bAutoDelete = FALSE;
}

// Hands the block to the caller, who must free it from now on, with std::free if KvGrow allocated
// it. The sizes are reset here, so fetch the length beforehand.
BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

void CMemFile::KvGrow(SIZE_T nNewBufferSize)
{
    if (nNewBufferSize <= m_nBufferSize)
        return;
    // A growth step of 0 means a fixed size, so writing past the buffer ends in a
    // CMemoryException.
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // At least half as much again as it holds: a file written a few bytes
    // at a time (an archive's store, an undo step) would otherwise be
    // copied whole once for every few kilobytes it grows.
    const SIZE_T nWanted = std::max(nNewBufferSize, m_nBufferSize + m_nBufferSize / 2);
    // Rounds up to whole growth steps. With steps of 1024 and a full 4096-byte buffer, a need of
    // 4100 bytes is raised to 6144, which is 6 steps; a first write of 10 bytes gets 1024.
    SIZE_T nSteps = (nWanted + m_nGrowBytes - 1) / m_nGrowBytes;
    SIZE_T nNewSize = nSteps * m_nGrowBytes;
    BYTE* lpNew;
    if (m_bAutoDelete) {
        lpNew = static_cast<BYTE*>(std::realloc(m_lpBuffer, nNewSize));
    } else {
        // The caller's buffer stays the caller's; ours takes over from here.
        lpNew = static_cast<BYTE*>(std::malloc(nNewSize));
        if (lpNew && m_nFileSize)
            std::memcpy(lpNew, m_lpBuffer, m_nFileSize);
    }
    // Tested before m_lpBuffer is replaced: a failed realloc leaves the old block valid, so the
    // file keeps its content.
    if (!lpNew)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewSize;
    m_bAutoDelete = TRUE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // A seek may have left the position past the end; returning here also keeps the unsigned
    // subtraction below from wrapping.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    UINT n = (UINT)std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    SIZE_T nEnd = m_nPosition + nCount;
    // Room is made before anything changes, so a failed allocation leaves content and position as
    // they were.
    KvGrow(nEnd);
    // A write after a seek past the end leaves zeros in the gap.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    m_nFileSize = std::max(m_nFileSize, nEnd);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // A base of -1 marks an unknown nFrom. Moving past the end is allowed and allocates nothing
    // until the next Write; moving before the start throws badSeek.
    LONGLONG llBase = nFrom == begin ? 0 : nFrom == current ? (LONGLONG)m_nPosition
                    : nFrom == end   ? (LONGLONG)m_nFileSize : -1;
    if (llBase < 0)
        AfxThrowInvalidArgException();
    LONGLONG llNew = llBase + lOff;
    if (llNew < 0)
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
    m_nPosition = (SIZE_T)llNew;
    return (ULONGLONG)llNew;
}

// New bytes are zeroed, and shrinking keeps the block for later use. The position is only pulled
// back if it lies past the new end, whereas CFile::SetLength leaves it at the end.
void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    KvGrow((SIZE_T)dwNewLen);
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, (SIZE_T)dwNewLen - m_nFileSize);
    m_nFileSize = (SIZE_T)dwNewLen;
    m_nPosition = std::min<SIZE_T>(m_nPosition, m_nFileSize);
}

// Closing discards the content of an owned block; call Detach first to keep it.
void CMemFile::Close()
{
    KvFree();
}

// ===========================================================================
// CFileFind

CFileFind::CFileFind() = default;

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    if (m_hContext != INVALID_HANDLE_VALUE)
        FindClose(m_hContext);
    m_hContext = INVALID_HANDLE_VALUE;
    m_bHaveCurrent = m_bHaveNext = false;
    m_strRoot.Empty();
}

// Starts a search and reads the first match ahead into m_next. The getters have nothing to show
// until FindNextFile makes that match current.
BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    CString strPattern = pstrName ? pstrName : "*.*";
    m_hContext = FindFirstFile(strPattern, &m_next);
    if (m_hContext == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHaveNext = true;

    // The folder as a full program path: "C:\\" for a drive's root, no
    // closing backslash otherwise.
    char szFull[4096];
    LPSTR pszFilePart = NULL;
    DWORD n = GetFullPathName(strPattern, sizeof szFull, szFull, &pszFilePart);
    // GetFullPathName returns 0 on failure or the needed size when the buffer is too small; the
    // pattern itself is used then.
    CString strFull = n > 0 && n < sizeof szFull ? CString(szFull) : strPattern;
    int nSep = std::max(strFull.ReverseFind('\\'), strFull.ReverseFind('/'));
    // For "C:\dir\*.txt" this gives "C:\dir\", which is cut to "C:\dir". "C:\" has just 3
    // characters and keeps its backslash, since "C:" alone would mean the drive's current folder.
    m_strRoot = strFull.Left(nSep + 1);
    if (m_strRoot.GetLength() > 3)
        m_strRoot.Truncate(m_strRoot.GetLength() - 1);
    return TRUE;
}

// Makes the match read ahead current and fetches the one after it. The result tells whether
// another follows, so the last match arrives together with FALSE and must still be handled. With
// two files the calls return TRUE, then FALSE, each with a valid current file.
BOOL CFileFind::FindNextFile()
{
    if (!m_bHaveNext)
        return FALSE;
    m_current = m_next;
    m_bHaveCurrent = true;
    m_bHaveNext = ::FindNextFile(m_hContext, &m_next) != FALSE;
    return m_bHaveNext;
}

CString CFileFind::GetFileName() const
{
    return m_bHaveCurrent ? CString(m_current.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    if (!m_bHaveCurrent)
        return CString();
    CString strPath = m_strRoot;
    // Only a drive's root already ends in a backslash. An empty root gets none, so the bare file
    // name is returned.
    if (!strPath.IsEmpty() && strPath.Right(1) != "\\")
        strPath += '\\';
    return strPath + m_current.cFileName;
}

CString CFileFind::GetFileTitle() const
{
    return kv_afxfile::TitlePart(GetFileName());
}

CString CFileFind::GetRoot() const
{
    return m_strRoot;
}

ULONGLONG CFileFind::GetLength() const
{
    return m_bHaveCurrent ? ((ULONGLONG)m_current.nFileSizeHigh << 32) | m_current.nFileSizeLow : 0;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (!m_bHaveCurrent || !pTimeStamp)
        return FALSE;
    *pTimeStamp = m_current.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    if (!m_bHaveCurrent)
        return FALSE;
    refTime = CTime(m_current.ftLastWriteTime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const
{
    if (!m_bHaveCurrent)
        return FALSE;
    refTime = CTime(m_current.ftCreationTime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const
{
    if (!m_bHaveCurrent)
        return FALSE;
    refTime = CTime(m_current.ftLastAccessTime);
    return TRUE;
}

BOOL CFileFind::IsDots() const
{
    return m_bHaveCurrent && IsDirectory() &&
           (std::strcmp(m_current.cFileName, ".") == 0 || std::strcmp(m_current.cFileName, "..") == 0);
}

// One matching attribute bit is enough; a mask of 0 matches nothing.
BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    return m_bHaveCurrent && (m_current.dwFileAttributes & dwMask) != 0;
}
