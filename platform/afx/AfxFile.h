// The framework's files: CFile over the Win32 file functions, the text file
// CStdioFile, the memory file CMemFile and the folder search CFileFind.
// File names are program paths (WinPath.h); GetFilePath gives back the
// name as the caller gave it.
//
// A file opened to be written anew (modeCreate and modeWrite without
// modeNoTruncate) is written under a temporary name in its own folder and
// takes the place of the old file only when Close succeeds: a failed write,
// a crash or a full disk leaves the old file as it was. Abort, or the
// destructor while an exception unwinds, throws the new bytes away.
//
// Share modes hold between all file handles of all processes on this
// machine: a file opened without sharing refuses a second open with the
// sharing-violation cause, as on Windows (shareCompat is exclusive there
// too). Errors carry the Win32 error in m_lOsError.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTime.h"
#include "platform/win32/WinFile.h"

#include <string>

class CFileException;

#ifndef _MAX_PATH
#define _MAX_PATH 260
#endif

struct CFileStatus
{
    CTime m_ctime;  // creation (the host's birth time where it keeps one)
    CTime m_mtime;  // last write
    CTime m_atime;  // last access
    ULONGLONG m_size;
    BYTE m_attribute; // CFile::Attribute bits
    TCHAR m_szFullName[_MAX_PATH];
};

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum Attribute { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08,
                     directory = 0x10, archive = 0x20 };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    static inline const HANDLE hFileNull = INVALID_HANDLE_VALUE;

    CFile();
    // Opens the file or throws its CFileException.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;

    // FALSE on failure, with the cause, the Win32 error and the file name in
    // *pError when it is given.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);

    // The bytes read; fewer than nCount only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    // Writes the host's caches to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors; nothing happens on a closed file.
    virtual void Abort();

    virtual CString GetFileName() const;   // "a.kqp"
    virtual CString GetFileTitle() const;  // "a"
    virtual CString GetFilePath() const;   // as given to Open
    virtual void SetFilePath(LPCTSTR lpszNewName);

    BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL PASCAL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
    // Fails (CFileException) when the new name exists already, as Windows'
    // rename does; renaming a file to another spelling of its own name works.
    static void PASCAL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void PASCAL Remove(LPCTSTR lpszFileName);

    operator HANDLE() const { return m_hFile; }

    // A live kernel handle while the file is open, else hFileNull.
    HANDLE m_hFile;

protected:
    void KvCheckOpen() const;
    // Open through the most derived Open, throwing its CFileException.
    void KvOpenOrThrow(LPCTSTR lpszFileName, UINT nOpenFlags);
    void KvCloseOnDestroy();

    BOOL m_bCloseOnDelete;
    UINT m_nOpenFlags;
    CString m_strFileName;
    // The temporary file being written while the file is written anew;
    // empty when the file itself is open.
    CString m_strKvNewName;
};

// A text or binary file read and written through a buffer. In text mode
// (the default unless typeBinary is given) a CR LF on disk reads as "\n",
// a "\n" is written as CR LF, and a Ctrl-Z byte ends the text on reading, as
// the Windows run-time's text streams behave.
class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;

    // The next line without its line end; FALSE at the end of the file when
    // nothing was left to read.
    virtual BOOL ReadString(CString& rString);
    // At most nMax - 1 characters, up to and with the "\n"; NULL at the end
    // of the file when nothing was read.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    virtual void WriteString(LPCTSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

protected:
    bool KvText() const { return (m_nOpenFlags & typeBinary) == 0; }
    // The next character of the text (after CR LF and Ctrl-Z handling), or
    // -1 at the end.
    int KvGetChar();
    bool KvFillRead();
    void KvFlushWrite() const;
    void KvDropRead() const;
    void KvPutRaw(const char* pch, size_t nCount);

    // Mutable: GetLength and GetPosition are const, yet must write out what
    // is buffered or account for what was read ahead.
    mutable std::string m_strWriteBuf;
    mutable std::string m_strReadBuf;
    mutable size_t m_nReadPos = 0;
    bool m_bTextEnd = false;
};

// A file in memory, growing in steps of nGrowBytes. An attached buffer
// with nGrowBytes 0 has a fixed size: writing past it throws
// CMemoryException.
class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // The buffer's first nBufferSize bytes are the content when nGrowBytes
    // is 0 (a fixed file), none of them otherwise.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the buffer over (free() it when it grew here) and leaves the
    // file empty.
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

protected:
    void KvGrow(SIZE_T nNewBufferSize);
    void KvFree();

    UINT m_nGrowBytes;
    SIZE_T m_nPosition = 0;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    BOOL m_bAutoDelete = TRUE;
};

// Searches one folder for names matching a pattern with Windows' wildcard
// rules, without regard to case:
//
//     CFileFind ff;
//     BOOL bMore = ff.FindFile("C:\\jobs\\*.kqp");
//     while (bMore) { bMore = ff.FindNextFile(); use(ff.GetFilePath()); }
class CFileFind : public CObject
{
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind();
    ~CFileFind() override;

    virtual BOOL FindFile(LPCTSTR pstrName = NULL, DWORD dwUnused = 0);
    // Moves to the next match; FALSE when that match is the last one.
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const;
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
    BOOL GetLastWriteTime(CTime& refTime) const;
    BOOL GetCreationTime(CTime& refTime) const;
    BOOL GetLastAccessTime(CTime& refTime) const;

    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
    // dwMask holds FILE_ATTRIBUTE_* bits.
    BOOL MatchesMask(DWORD dwMask) const;

protected:
    HANDLE m_hContext = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATA m_current{};
    WIN32_FIND_DATA m_next{};
    bool m_bHaveCurrent = false;
    bool m_bHaveNext = false;
    CString m_strRoot;
};
