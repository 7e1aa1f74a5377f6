#include "platform/win32/WinFile.h"
#include "platform/win32/WinFileShare.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinChangeJournal.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinNamedObject.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinWriteGuard.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kv_winfile {

// The names of the live KvOwnChangeWatch objects, each as often as a watch
// of it lives, and the count of this process's changes to files of them.
struct OwnChangeWatches
{
    std::atomic<int> nWatches {0};
    std::atomic<ULONGLONG> ullChanges {0};
    // The bits of the watched names (NameBit): a change to a name whose bit
    // is not among them is to no watched file, and takes no lock. A held
    // design file notes a change at nearly every key, while the settings
    // files are watched.
    std::atomic<uint64_t> nNameBits {0};
    std::mutex lock;
    std::vector<std::string> names;
};

// One of 64 bits for a name, alike for names equal but for case: from its
// length and its first and last letters as upper case.
uint64_t NameBit(std::string_view strName)
{
    if (strName.empty())
        return 1;
    const unsigned nFirst = KvCp1252ToUpper((unsigned char)strName.front());
    const unsigned nLast = KvCp1252ToUpper((unsigned char)strName.back());
    return uint64_t(1) << ((unsigned(strName.size()) * 7u + nFirst * 3u + nLast) & 63u);
}

// Never destroyed: files closed by static destructors at exit still note.
OwnChangeWatches& Watched()
{
    static OwnChangeWatches* s_pWatched = new OwnChangeWatches;
    return *s_pWatched;
}

// The last name of a path; the separators that end a folder's are no name.
std::string_view LastName(std::string_view str)
{
    while (!str.empty() && (str.back() == '\\' || str.back() == '/'))
        str.remove_suffix(1);
    // Noted at every key a profile writes: a scan back to the separator
    // over the few bytes of a name, not a search of the path for a set.
    size_t nAt = str.size();
    while (nAt > 0 && str[nAt - 1] != '\\' && str[nAt - 1] != '/')
        --nAt;
    return str.substr(nAt);
}

// Every change this process makes to any file or folder, watched or not.
std::atomic<ULONGLONG>& AllChanges()
{
    static std::atomic<ULONGLONG>* s_pChanges = new std::atomic<ULONGLONG>(0);
    return *s_pChanges;
}

// The last names of the latest changes, by their counts, so that a reader
// who took files as it found them can tell which of them a change since
// could have touched; a run of changes to one name (a profile written key
// by key) is one entry. No name: the change may have touched any file (a
// folder made, moved or removed, a change noted without a path).
struct ChangeJournal
{
    struct Run
    {
        ULONGLONG ullFirst = 0, ullLast = 0;
        std::string strName;
        bool bNamed = false;
    };
    static constexpr size_t kRuns = 4096;
    std::mutex lock;
    std::deque<Run> runs;
};

ChangeJournal& Journal()
{
    static ChangeJournal* s_pJournal = new ChangeJournal;
    return *s_pJournal;
}

// Counts a change and keeps its name; the count and the name go together,
// so that a reader never meets a count whose name is not kept yet.
void JournalChange(std::string_view strName, bool bNamed)
{
    bNamed = bNamed && !strName.empty();
    ChangeJournal& journal = Journal();
    std::lock_guard<std::mutex> guard(journal.lock);
    const ULONGLONG ullChange = ++AllChanges();
    if (!journal.runs.empty()) {
        ChangeJournal::Run& last = journal.runs.back();
        if (last.ullLast + 1 == ullChange && last.bNamed == bNamed && (!bNamed || last.strName == strName)) {
            last.ullLast = ullChange;
            return;
        }
    }
    journal.runs.push_back(ChangeJournal::Run {ullChange, ullChange, std::string(bNamed ? strName : std::string_view()), bNamed});
    if (journal.runs.size() > ChangeJournal::kRuns)
        journal.runs.pop_front();
}

void NoteChange(std::string_view strProgramPath, bool bFolder = false)
{
    // Noted at every key a held profile writes: the name is found once.
    const std::string_view strName = LastName(strProgramPath);
    JournalChange(strName, !bFolder);
    OwnChangeWatches& watched = Watched();
    if (watched.nWatches.load() == 0 || strProgramPath.empty() || (watched.nNameBits.load() & NameBit(strName)) == 0)
        return;
    std::lock_guard<std::mutex> guard(watched.lock);
    for (const std::string& strWatched : watched.names)
        if (KvNamesEqualNoCase(strWatched, strName)) {
            ++watched.ullChanges;
            return;
        }
}

void NoteHostChange(const std::string& strHost)
{
    const std::string strName = KvHostTextToAnsi(LastName(strHost));
    JournalChange(strName, true);
    if (Watched().nWatches.load() != 0)
        NoteChange(strName);
}


// Share modes live as open-file-description locks on bytes far beyond any
// real data: a handle holds a shared lock on the byte of each access it has
// and of each access it denies. A new handle takes its own bytes first and
// then tests for a holder of the opposite bytes, so of two handles opened at
// once at least one sees the other; both may fail, which callers retry.
constexpr off_t kShareLockBase = 0x7FFFFFFF00000000LL;
enum ShareByte { kHasRead, kHasWrite, kHasDelete, kDeniesRead, kDeniesWrite, kDeniesDelete };

// A shared lock on nCount bytes from the first: each of them held as its
// own lock would be, in one call.
bool LockBytes(int fd, ShareByte first, int nCount)
{
    struct flock fl = {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kShareLockBase + first;
    fl.l_len = nCount;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Whether another description holds any of nCount bytes from the first.
bool OtherHoldsBytes(int fd, ShareByte first, int nCount)
{
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kShareLockBase + first;
    fl.l_len = nCount;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return false;
    return fl.l_type != F_UNLCK;
}

bool OtherHoldsByte(int fd, ShareByte byte)
{
    return OtherHoldsBytes(fd, byte, 1);
}

struct Access
{
    bool bRead = false;
    bool bWrite = false;
    bool bDelete = false;
};

Access AccessOf(DWORD dwDesiredAccess)
{
    Access a;
    a.bRead = (dwDesiredAccess & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA)) != 0;
    a.bWrite = (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA)) != 0;
    a.bDelete = (dwDesiredAccess & (DELETE | GENERIC_ALL)) != 0;
    return a;
}

// Flags the bytes of a handle's access and of what its share mode denies,
// or the opposite bytes, those of the handles it would contradict.
void FlagShareBytes(bool (&abFlagged)[kDeniesDelete + 1], Access a, DWORD dwShareMode, bool bOpposite)
{
    const int nAccess = bOpposite ? kDeniesRead : kHasRead;
    const int nDenied = bOpposite ? kHasRead : kDeniesRead;
    abFlagged[nAccess] = a.bRead;
    abFlagged[nAccess + 1] = a.bWrite;
    abFlagged[nAccess + 2] = a.bDelete;
    abFlagged[nDenied] = !(dwShareMode & FILE_SHARE_READ);
    abFlagged[nDenied + 1] = !(dwShareMode & FILE_SHARE_WRITE);
    abFlagged[nDenied + 2] = !(dwShareMode & FILE_SHARE_DELETE);
}

// Goes through the runs of neighbouring share bytes flagged, first to last,
// until fRun says so for one of them.
template <class F>
bool bAnyRun(const bool (&abFlagged)[kDeniesDelete + 1], F fRun)
{
    for (int i = 0; i <= kDeniesDelete;) {
        if (!abFlagged[i]) {
            ++i;
            continue;
        }
        int nRun = 1;
        while (i + nRun <= kDeniesDelete && abFlagged[i + nRun])
            ++nRun;
        if (fRun((ShareByte)i, nRun))
            return true;
        i += nRun;
    }
    return false;
}

// Whether a handle already open on the file of lockFd keeps out a new one
// with that access and share mode: a holder of a byte the new handle would
// contradict.
bool OtherRefuses(int lockFd, Access a, DWORD dwShareMode)
{
    bool abTested[kDeniesDelete + 1] = {};
    FlagShareBytes(abTested, a, dwShareMode, true);
    // Mostly no other handle is open at all: one question from the first
    // byte tested to the last says so for every run between. Only a holder
    // of something there needs the runs asked one by one, as a byte between
    // them is no refusal.
    int nFirst = 0, nLast = kDeniesDelete, nRuns = 0;
    while (nFirst <= kDeniesDelete && !abTested[nFirst])
        ++nFirst;
    while (nLast >= nFirst && !abTested[nLast])
        --nLast;
    for (int i = nFirst; i <= nLast; ++i)
        nRuns += abTested[i] && (i == nFirst || !abTested[i - 1]);
    if (nRuns == 0)
        return false;
    if (!OtherHoldsBytes(lockFd, (ShareByte)nFirst, nLast - nFirst + 1))
        return false;
    if (nRuns == 1)
        return true;
    // Neighbouring bytes are tested in one question: a holder of either
    // answers it, which is all that is asked.
    return bAnyRun(abTested, [lockFd](ShareByte first, int nCount) { return OtherHoldsBytes(lockFd, first, nCount); });
}

// Takes the share bytes of a new handle on lockFd; false on a conflict with
// a handle already open. Handles that only look at attributes take part in
// no sharing, as on Windows.
bool TakeShare(int lockFd, Access a, DWORD dwShareMode)
{
    if (lockFd < 0 || !(a.bRead || a.bWrite || a.bDelete))
        return true;
    bool abHeld[kDeniesDelete + 1] = {};
    FlagShareBytes(abHeld, a, dwShareMode, false);
    // Neighbouring bytes are taken in one lock: every held settings file is
    // opened for each read of it, a reader denying writes and deletion.
    if (bAnyRun(abHeld, [lockFd](ShareByte first, int nCount) { return !LockBytes(lockFd, first, nCount); }))
        return false;
    return !OtherRefuses(lockFd, a, dwShareMode);
}

// Deleting or renaming a file is refused while a handle that does not share
// deletion is open on it.
bool DeletionDenied(const std::string& strHost)
{
    int fd = open(strHost.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    bool bDenied = OtherHoldsByte(fd, kDeniesDelete);
    close(fd);
    return bDenied;
}

std::string HostParent(const std::string& strHost)
{
    size_t n = strHost.find_last_of('/');
    if (n == std::string::npos)
        return ".";
    if (n == 0)
        return "/";
    return strHost.substr(0, n);
}

// ENOENT names the file when its folder exists, else the path, as Windows
// tells ERROR_FILE_NOT_FOUND from ERROR_PATH_NOT_FOUND. bFolderThere: the
// call's own conversion found the folder a moment ago.
DWORD ErrorOfPath(int nErrno, const std::string& strHost, bool bFolderThere = false)
{
    struct stat st;
    switch (nErrno) {
    case ENOENT:
        return bFolderThere || (stat(HostParent(strHost).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                   ? ERROR_FILE_NOT_FOUND
                   : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    default: return KvErrorFromErrno(nErrno);
    }
}

BOOL FailWith(DWORD dwError)
{
    SetLastError(dwError);
    return FALSE;
}

BOOL FailPath(int nErrno, const std::string& strHost, bool bFolderThere = false)
{
    return FailWith(ErrorOfPath(nErrno, strHost, bFolderThere));
}

bool IsReadOnly(const struct stat& st)
{
    return !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode) && (st.st_mode & 0222) == 0;
}

FILETIME FileTimeOf(const struct timespec& ts)
{
    // 100-nanosecond steps since 1601-01-01.
    ULONGLONG u = ((ULONGLONG)ts.tv_sec + 11644473600ULL) * 10000000ULL + (ULONGLONG)ts.tv_nsec / 100;
    FILETIME ft;
    ft.dwLowDateTime = (DWORD)u;
    ft.dwHighDateTime = (DWORD)(u >> 32);
    return ft;
}

struct timespec TimespecOf(const FILETIME& ft)
{
    ULONGLONG u = ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
    struct timespec ts;
    ts.tv_sec = (time_t)(u / 10000000ULL) - (time_t)11644473600LL;
    ts.tv_nsec = (long)(u % 10000000ULL) * 100;
    return ts;
}

// The host keeps no creation time in stat; the birth time comes from statx
// where the file system has one, else the last change stands in.
struct timespec CreationTimeOf(int dirFd, const char* pszPath, int nFlags, const struct stat& st)
{
    struct statx stx;
    if (statx(dirFd, pszPath, nFlags, STATX_BTIME, &stx) == 0 && (stx.stx_mask & STATX_BTIME)) {
        struct timespec ts;
        ts.tv_sec = stx.stx_btime.tv_sec;
        ts.tv_nsec = stx.stx_btime.tv_nsec;
        return ts;
    }
    return st.st_mtim;
}

DWORD AttributesOf(const struct stat& st, const std::string& strName)
{
    DWORD dw = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (IsReadOnly(st))
        dw |= FILE_ATTRIBUTE_READONLY;
    // Dot names are the host's hidden files.
    if (strName.size() > 1 && strName[0] == '.' && strName != "..")
        dw |= FILE_ATTRIBUTE_HIDDEN;
    return dw;
}

std::string HostBaseName(const std::string& strHost)
{
    std::string str = strHost;
    while (str.size() > 1 && str.back() == '/')
        str.pop_back();
    size_t n = str.find_last_of('/');
    return n == std::string::npos ? str : str.substr(n + 1);
}

void FillAttributeData(const struct stat& st, struct timespec tsCreation, const std::string& strName,
                       WIN32_FILE_ATTRIBUTE_DATA& data)
{
    data.dwFileAttributes = AttributesOf(st, strName);
    data.ftCreationTime = FileTimeOf(tsCreation);
    data.ftLastAccessTime = FileTimeOf(st.st_atim);
    data.ftLastWriteTime = FileTimeOf(st.st_mtim);
    ULONGLONG u = S_ISDIR(st.st_mode) ? 0 : (ULONGLONG)st.st_size;
    data.nFileSizeHigh = (DWORD)(u >> 32);
    data.nFileSizeLow = (DWORD)u;
}

// The Windows buffer convention: the length without the zero when it fits,
// else the size needed with the zero and the buffer left alone.
DWORD CopyOut(const std::string& str, LPSTR lpBuffer, DWORD nSize)
{
    if (!lpBuffer || nSize <= str.size())
        return (DWORD)str.size() + 1;
    memcpy(lpBuffer, str.c_str(), str.size() + 1);
    return (DWORD)str.size();
}

class FileObject : public KvKernelObject
{
public:
    int m_fd = -1;
    // The share bytes of a handle that writes or deletes without reading;
    // a reading handle's own description carries them.
    int m_lockFd = -1;
    Access m_access;
    std::string m_strHost;
    bool m_bDeleteOnClose = false;
    // Whether no other handle of this platform may write the file: the
    // handle's share mode keeps writers out, as it kept out any open before.
    bool m_bDeniesWriters = false;
    // The file pointer stands where every open leaves it, at the start: no
    // call moved it and the descriptor went to no one who could. A fill of a
    // new file then need not put it there (one system call per design file).
    mutable bool m_bAtStart = true;

    ~FileObject() override
    {
        if (m_bDeleteOnClose)
            unlink(m_strHost.c_str());
        if (m_lockFd >= 0)
            close(m_lockFd);
        if (m_fd >= 0)
            close(m_fd);
    }
    int iHostFileDescriptor() const override
    {
        // A child process writing to it moves the pointer they share.
        m_bAtStart = false;
        return m_fd;
    }
};

FileObject* FileOf(HANDLE h)
{
    if (h == INVALID_HANDLE_VALUE || !KvHandleObject(h))
        return (void)SetLastError(ERROR_INVALID_HANDLE), nullptr;
    FileObject* p = KvHandleAs<FileObject>(h);
    if (!p)
        SetLastError(ERROR_INVALID_HANDLE);
    return p;
}

struct FindEntry
{
    std::string strName;     // program text
    std::string strHostName; // as on disk
};

class FindObject : public KvKernelObject
{
public:
    std::string m_strHostFolder;
    std::vector<FindEntry> m_entries;
    size_t m_nNext = 0;
};

bool MatchHere(const char* p, const char* n)
{
    while (*p) {
        if (*p == '*') {
            while (*p == '*')
                ++p;
            if (!*p)
                return true;
            for (const char* q = n; *q; ++q)
                if (MatchHere(p, q))
                    return true;
            return MatchHere(p, n + strlen(n));
        }
        if (!*n)
            return false;
        if (*p != '?' && KvCp1252ToUpper((unsigned char)*p) != KvCp1252ToUpper((unsigned char)*n))
            return false;
        ++p;
        ++n;
    }
    return !*n;
}

bool MatchWildcard(const std::string& strPattern, const std::string& strName)
{
    if (strPattern == "*" || strPattern == "*.*")
        return true;
    if (MatchHere(strPattern.c_str(), strName.c_str()))
        return true;
    // "name.*" finds "name" too, and "*." finds names without an extension.
    size_t n = strPattern.size();
    if (n >= 2 && strPattern.compare(n - 2, 2, ".*") == 0 && MatchHere(strPattern.substr(0, n - 2).c_str(), strName.c_str()))
        return true;
    if (n >= 2 && strPattern.back() == '.' && strName.find('.') == std::string::npos &&
        MatchHere(strPattern.substr(0, n - 1).c_str(), strName.c_str()))
        return true;
    return false;
}

void FillFindData(const FindObject& find, const FindEntry& entry, LPWIN32_FIND_DATA lpData)
{
    memset(lpData, 0, sizeof(*lpData));
    std::string strHost = find.m_strHostFolder + "/" + entry.strHostName;
    struct stat st;
    if (stat(strHost.c_str(), &st) != 0 && lstat(strHost.c_str(), &st) != 0)
        memset(&st, 0, sizeof(st));
    WIN32_FILE_ATTRIBUTE_DATA data;
    FillAttributeData(st, CreationTimeOf(AT_FDCWD, strHost.c_str(), 0, st), entry.strName, data);
    lpData->dwFileAttributes = data.dwFileAttributes;
    lpData->ftCreationTime = data.ftCreationTime;
    lpData->ftLastAccessTime = data.ftLastAccessTime;
    lpData->ftLastWriteTime = data.ftLastWriteTime;
    lpData->nFileSizeHigh = data.nFileSizeHigh;
    lpData->nFileSizeLow = data.nFileSizeLow;
    size_t nCopy = std::min(entry.strName.size(), (size_t)MAX_PATH - 1);
    memcpy(lpData->cFileName, entry.strName.data(), nCopy);
}

BOOL CopyByHandles(FileObject& src, FileObject& dst)
{
    src.m_bAtStart = dst.m_bAtStart = false;
    std::vector<char> buf(1 << 16);
    for (;;) {
        ssize_t nRead = read(src.m_fd, buf.data(), buf.size());
        if (nRead < 0) {
            if (errno == EINTR)
                continue;
            return FailWith(KvErrorFromErrno(errno));
        }
        if (nRead == 0)
            return TRUE;
        if (int nFault = KvWriteFaultHere())
            return FailWith(KvErrorFromErrno(nFault));
        for (ssize_t nDone = 0; nDone < nRead;) {
            ssize_t n = write(dst.m_fd, buf.data() + nDone, (size_t)(nRead - nDone));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return FailWith(KvErrorFromErrno(errno));
            }
            nDone += n;
        }
    }
}

// ReadFile and WriteFile: every byte asked for, unless reading meets the
// end. With an OVERLAPPED record the transfer starts at its offset and the
// file pointer follows, as for a synchronous Windows handle.
BOOL Transfer(HANDLE hFile, bool bWrite, char* pBuffer, DWORD nBytes, LPDWORD lpnDone, LPOVERLAPPED lpOverlapped)
{
    if (lpnDone)
        *lpnDone = 0;
    FileObject* pFile = FileOf(hFile);
    if (!pFile)
        return FALSE;
    if (!(bWrite ? pFile->m_access.bWrite : pFile->m_access.bRead))
        return FailWith(ERROR_ACCESS_DENIED);
    off_t pos = lpOverlapped ? (off_t)(((ULONGLONG)lpOverlapped->OffsetHigh << 32) | lpOverlapped->Offset) : -1;
    if (bWrite && nBytes > 0)
        if (int nFault = KvWriteFaultHere())
            return FailWith(KvErrorFromErrno(nFault));
    if (nBytes > 0 || pos > 0)
        pFile->m_bAtStart = false;
    DWORD nDone = 0;
    while (nDone < nBytes) {
        char* p = pBuffer + nDone;
        size_t nRest = nBytes - nDone;
        ssize_t n = bWrite ? (pos >= 0 ? pwrite(pFile->m_fd, p, nRest, pos + nDone) : write(pFile->m_fd, p, nRest))
                           : (pos >= 0 ? pread(pFile->m_fd, p, nRest, pos + nDone) : read(pFile->m_fd, p, nRest));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (lpnDone)
                *lpnDone = nDone;
            return FailWith(KvErrorFromErrno(errno));
        }
        if (n == 0)
            break;
        nDone += (DWORD)n;
    }
    if (lpnDone)
        *lpnDone = nDone;
    if (bWrite && nDone > 0)
        NoteHostChange(pFile->m_strHost);
    if (pos >= 0) {
        lseek(pFile->m_fd, pos + nDone, SEEK_SET);
        if (!bWrite && nDone == 0 && nBytes > 0)
            return FailWith(ERROR_HANDLE_EOF);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

std::atomic<unsigned> g_nTempCounter{0};

// A folder's descriptor, closed when it goes.
struct FolderFd
{
    int fd;
    explicit FolderFd(int n) : fd(n) {}
    FolderFd(const FolderFd&) = delete;
    FolderFd& operator=(const FolderFd&) = delete;
    ~FolderFd()
    {
        if (fd >= 0)
            close(fd);
    }
};

// Ends a writable handle's file at pos, its file pointer's place.
BOOL EndFileAt(FileObject& file, off_t pos)
{
    if (pos < 0 || ftruncate(file.m_fd, pos) != 0)
        return FailWith(KvErrorFromErrno(errno));
    NoteHostChange(file.m_strHost);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

} // namespace kv_winfile

HANDLE CreateFile(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                  DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    kv_winfile::Access a = kv_winfile::AccessOf(dwDesiredAccess);
    if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING ||
        (dwCreationDisposition == TRUNCATE_EXISTING && !a.bWrite)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    int iLooked = 0;
    bool bFolderThere = false;
    std::string strHost = KvToHostPath(lpFileName, nullptr, iLooked, &bFolderThere);
    // The conversion has just found no entry of this name, nor one of another
    // case: a plain open would only say so again. A file made since is met
    // by the exclusive create, which then opens it as before.
    bool bKnownMissing = iLooked == -ENOENT;
    int nAccess = a.bWrite ? (a.bRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    bool bMayCreate = dwCreationDisposition == CREATE_NEW || dwCreationDisposition == CREATE_ALWAYS ||
                      dwCreationDisposition == OPEN_ALWAYS;

    int fd = -1;
    bool bCreated = false;
    for (int nTry = 0; fd < 0 && nTry < 8; ++nTry) {
        if (bKnownMissing) {
            bKnownMissing = false;
            errno = ENOENT;
            if (!bMayCreate)
                break;
        } else if (dwCreationDisposition != CREATE_NEW) {
            fd = open(strHost.c_str(), nAccess | O_CLOEXEC);
            if (fd < 0 && errno == EACCES && !a.bRead && !a.bWrite)
                fd = open(strHost.c_str(), O_PATH | O_CLOEXEC);
            if (fd >= 0 || errno != ENOENT || !bMayCreate)
                break;
        }
        fd = open(strHost.c_str(), nAccess | O_CLOEXEC | O_CREAT | O_EXCL, mode);
        if (fd >= 0)
            bCreated = true;
        else {
            // A create that finds no entry lost the folder since it was seen.
            bFolderThere = false;
            if (errno != EEXIST || dwCreationDisposition == CREATE_NEW)
                break;
        }
    }
    if (fd < 0) {
        int nErrno = errno;
        SetLastError(nErrno == EEXIST ? ERROR_FILE_EXISTS : kv_winfile::ErrorOfPath(nErrno, strHost, bFolderThere));
        return INVALID_HANDLE_VALUE;
    }

    auto* pFile = new kv_winfile::FileObject;
    pFile->m_fd = fd;
    pFile->m_access = a;
    pFile->m_strHost = strHost;
    // A file the exclusive create made is a plain empty one of this call's
    // own: asking the host what it is would only say so.
    struct stat st = {};
    if (bCreated)
        st.st_mode = S_IFREG;
    else
        fstat(fd, &st);
    DWORD dwError = ERROR_SUCCESS;
    if (S_ISDIR(st.st_mode) && !(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS))
        dwError = ERROR_ACCESS_DENIED;
    // The read-only attribute holds for every user, the host's root too.
    else if (!bCreated && a.bWrite && kv_winfile::IsReadOnly(st))
        dwError = ERROR_ACCESS_DENIED;
    else {
        // The share bytes want a readable description of the file's own. A
        // handle that reads has one already: its bytes go with it, which
        // saves a second walk of the path every settings read would pay. A
        // handle that only looks at attributes takes no bytes at all.
        const bool bShares = a.bRead || a.bWrite || a.bDelete;
        if (bShares && !a.bRead)
            pFile->m_lockFd = open(strHost.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (bShares && !kv_winfile::TakeShare(a.bRead ? fd : pFile->m_lockFd, a, dwShareMode))
            dwError = ERROR_SHARING_VIOLATION;
    }
    // Only now, with the share granted, may an existing file lose its bytes.
    if (dwError == ERROR_SUCCESS && !bCreated && S_ISREG(st.st_mode) &&
        (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING) &&
        ftruncate(fd, 0) != 0)
        dwError = KvErrorFromErrno(errno);
    if (dwError != ERROR_SUCCESS) {
        delete pFile;
        if (bCreated)
            unlink(strHost.c_str());
        SetLastError(dwError);
        return INVALID_HANDLE_VALUE;
    }
    pFile->m_bDeleteOnClose = (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0;
    pFile->m_bDeniesWriters = !(dwShareMode & FILE_SHARE_WRITE);
    HANDLE h = KvNewHandle(pFile);
    if (a.bWrite || bCreated)
        kv_winfile::NoteChange(lpFileName);
    else if (!(dwShareMode & FILE_SHARE_READ))
        // Readers of the file are now refused: what they took of it before
        // no longer answers for it.
        kv_winfile::JournalChange(kv_winfile::LastName(lpFileName), true);
    bool bExisted = !bCreated && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
    SetLastError(bExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped)
{
    return kv_winfile::Transfer(hFile, false, (char*)lpBuffer, nNumberOfBytesToRead, lpNumberOfBytesRead,
                                lpOverlapped);
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped)
{
    return kv_winfile::Transfer(hFile, true, (char*)lpBuffer, nNumberOfBytesToWrite, lpNumberOfBytesWritten,
                                lpOverlapped);
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, LARGE_INTEGER* lpNewFilePointer, DWORD dwMoveMethod)
{
    kv_winfile::FileObject* pFile = kv_winfile::FileOf(hFile);
    if (!pFile)
        return FALSE;
    off_t base = 0;
    struct stat st;
    switch (dwMoveMethod) {
    case FILE_BEGIN: break;
    case FILE_CURRENT: base = lseek(pFile->m_fd, 0, SEEK_CUR); break;
    case FILE_END:
        if (fstat(pFile->m_fd, &st) != 0)
            return kv_winfile::FailWith(KvErrorFromErrno(errno));
        base = st.st_size;
        break;
    default: return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    }
    LONGLONG llNew = (LONGLONG)base + liDistanceToMove.QuadPart;
    if (llNew < 0)
        return kv_winfile::FailWith(ERROR_NEGATIVE_SEEK);
    if (lseek(pFile->m_fd, (off_t)llNew, SEEK_SET) < 0)
        return kv_winfile::FailWith(KvErrorFromErrno(errno));
    pFile->m_bAtStart = llNew == 0;
    if (lpNewFilePointer)
        lpNewFilePointer->QuadPart = llNew;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LPLONG lpDistanceToMoveHigh, DWORD dwMoveMethod)
{
    LARGE_INTEGER li;
    // Without a high part the distance is a signed 32-bit value.
    li.QuadPart = lpDistanceToMoveHigh ? (LONGLONG)(((ULONGLONG)(DWORD)*lpDistanceToMoveHigh << 32) | (DWORD)lDistanceToMove)
                                       : (LONGLONG)lDistanceToMove;
    LARGE_INTEGER liNew;
    if (!SetFilePointerEx(hFile, li, &liNew, dwMoveMethod))
        return INVALID_SET_FILE_POINTER;
    if (lpDistanceToMoveHigh)
        *lpDistanceToMoveHigh = liNew.u.HighPart;
    return liNew.u.LowPart;
}

BOOL SetEndOfFile(HANDLE hFile)
{
    kv_winfile::FileObject* pFile = kv_winfile::FileOf(hFile);
    if (!pFile)
        return FALSE;
    if (!pFile->m_access.bWrite)
        return kv_winfile::FailWith(ERROR_ACCESS_DENIED);
    return kv_winfile::EndFileAt(*pFile, lseek(pFile->m_fd, 0, SEEK_CUR));
}

BOOL GetFileSizeEx(HANDLE hFile, LARGE_INTEGER* lpFileSize)
{
    kv_winfile::FileObject* pFile = kv_winfile::FileOf(hFile);
    if (!pFile)
        return FALSE;
    struct stat st;
    if (fstat(pFile->m_fd, &st) != 0)
        return kv_winfile::FailWith(KvErrorFromErrno(errno));
    if (lpFileSize)
        lpFileSize->QuadPart = S_ISDIR(st.st_mode) ? 0 : (LONGLONG)st.st_size;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

bool KvHandleNamesPath(HANDLE hFile, LPCSTR lpPath)
{
    kv_winfile::FileObject* pFile = kv_winfile::FileOf(hFile);
    if (!pFile || !lpPath)
        return false;
    struct stat held, named;
    const std::string strHost = KvToHostPath(lpPath);
    return fstat(pFile->m_fd, &held) == 0 && stat(strHost.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh)
{
    LARGE_INTEGER li;
    if (!GetFileSizeEx(hFile, &li))
        return INVALID_FILE_SIZE;
    if (lpFileSizeHigh)
        *lpFileSizeHigh = (DWORD)li.u.HighPart;
    return li.u.LowPart;
}

BOOL FlushFileBuffers(HANDLE hFile)
{
    kv_winfile::FileObject* pFile = kv_winfile::FileOf(hFile);
    if (!pFile)
        return FALSE;
    if (!pFile->m_access.bWrite)
        return kv_winfile::FailWith(ERROR_ACCESS_DENIED);
    if (fsync(pFile->m_fd) != 0)
        return kv_winfile::FailWith(KvErrorFromErrno(errno));
    return TRUE;
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime)
{
    kv_winfile::FileObject* pFile = kv_winfile::FileOf(hFile);
    if (!pFile)
        return FALSE;
    struct stat st;
    if (fstat(pFile->m_fd, &st) != 0)
        return kv_winfile::FailWith(KvErrorFromErrno(errno));
    if (lpCreationTime)
        *lpCreationTime = kv_winfile::FileTimeOf(kv_winfile::CreationTimeOf(pFile->m_fd, "", AT_EMPTY_PATH, st));
    if (lpLastAccessTime)
        *lpLastAccessTime = kv_winfile::FileTimeOf(st.st_atim);
    if (lpLastWriteTime)
        *lpLastWriteTime = kv_winfile::FileTimeOf(st.st_mtim);
    return TRUE;
}

BOOL SetFileTime(HANDLE hFile, const FILETIME*, const FILETIME* lpLastAccessTime, const FILETIME* lpLastWriteTime)
{
    kv_winfile::FileObject* pFile = kv_winfile::FileOf(hFile);
    if (!pFile)
        return FALSE;
    // The host cannot set a creation time; Windows programs rarely do.
    struct timespec ts[2];
    ts[0].tv_nsec = UTIME_OMIT;
    ts[1].tv_nsec = UTIME_OMIT;
    if (lpLastAccessTime)
        ts[0] = kv_winfile::TimespecOf(*lpLastAccessTime);
    if (lpLastWriteTime)
        ts[1] = kv_winfile::TimespecOf(*lpLastWriteTime);
    if (futimens(pFile->m_fd, ts) != 0)
        return kv_winfile::FailWith(KvErrorFromErrno(errno));
    kv_winfile::NoteHostChange(pFile->m_strHost);
    return TRUE;
}
DWORD KvGetLongPathOfHandle(HANDLE hFile, LPSTR lpszLongPath, DWORD cchBuffer)
{
    const kv_winfile::FileObject* pFile = kv_winfile::FileOf(hFile);
    if (!pFile || pFile->m_strHost.empty()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return kv_winfile::CopyOut(KvToProgramPath(pFile->m_strHost.c_str()), lpszLongPath, cchBuffer);
}


namespace kv_winfile {

// What stat says of a program path, with the look the conversion made
// taken over when it was at the file itself and found no link.
bool bStatOfPath(LPCSTR lpFileName, std::string& strHost, struct stat& st, bool& bFolderThere)
{
    int iLooked = 0;
    strHost = KvToHostPath(lpFileName, &st, iLooked, &bFolderThere);
    if (iLooked > 0 && !S_ISLNK(st.st_mode))
        return true;
    // Where lstat finds no entry, stat, which only follows a link further,
    // finds none either.
    if (iLooked < 0) {
        errno = -iLooked;
        return false;
    }
    return stat(strHost.c_str(), &st) == 0;
}

} // namespace kv_winfile

BOOL GetFileAttributesEx(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation)
{
    if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation || !lpFileName)
        return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    std::string strHost;
    struct stat st;
    bool bFolderThere = false;
    if (!kv_winfile::bStatOfPath(lpFileName, strHost, st, bFolderThere))
        return kv_winfile::FailPath(errno, strHost, bFolderThere);
    kv_winfile::FillAttributeData(st, kv_winfile::CreationTimeOf(AT_FDCWD, strHost.c_str(), 0, st), kv_winfile::HostBaseName(strHost),
                      *(WIN32_FILE_ATTRIBUTE_DATA*)lpFileInformation);
    return TRUE;
}

namespace kv_winfile {

// The attributes a look burst found, by the program path as spelt (names
// that differ in case may be other files), while this process changed none
// of those files and no folder; a missing file with the error it gave.
struct LookBurst
{
    int nDepth = 0;
    struct Look
    {
        DWORD dwAttributes = INVALID_FILE_ATTRIBUTES;
        DWORD dwError = ERROR_SUCCESS;
        // Where the look found the path on the host, and what stat said of
        // it there: a read of the file in the burst needs no look of its own.
        std::string strHost;
        struct stat st = {};
    };
    kv_winjournal::CTakenFiles<Look> looks;
};
thread_local LookBurst t_lookBurst;
// A bound on what a burst holds: a large house's design files, each asked
// for under a few names.
constexpr size_t kBurstLooks = 8192;

DWORD AttributesOnDisk(LPCSTR lpFileName, std::string& strHost, struct stat& st)
{
    // The attributes alone: the creation time, a look of its own on the
    // host, is not needed for them.
    bool bFolderThere = false;
    if (!bStatOfPath(lpFileName, strHost, st, bFolderThere)) {
        FailPath(errno, strHost, bFolderThere);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(st, HostBaseName(strHost));
}

DWORD AttributesOnDisk(LPCSTR lpFileName)
{
    std::string strHost;
    struct stat st;
    return AttributesOnDisk(lpFileName, strHost, st);
}

} // namespace kv_winfile

void KvBeginLookBurst()
{
    kv_winfile::LookBurst& burst = kv_winfile::t_lookBurst;
    if (burst.nDepth++ == 0)
        burst.looks.vClear();
}

void KvEndLookBurst()
{
    kv_winfile::LookBurst& burst = kv_winfile::t_lookBurst;
    if (burst.nDepth > 0 && --burst.nDepth == 0)
        burst.looks.vClear();
}

DWORD GetFileAttributes(LPCSTR lpFileName)
{
    if (!lpFileName) {
        kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    kv_winfile::LookBurst& burst = kv_winfile::t_lookBurst;
    if (burst.nDepth == 0 || !kv_winjournal::bFromDriveRoot(lpFileName))
        return kv_winfile::AttributesOnDisk(lpFileName);
    // A project's open asks whether each truss's design file is there
    // several times over: each answer would be a walk of the path on disk.
    const std::string strPath = lpFileName;
    if (const kv_winfile::LookBurst::Look* pLook = burst.looks.pFind(strPath)) {
        if (pLook->dwAttributes == INVALID_FILE_ATTRIBUTES)
            SetLastError(pLook->dwError);
        return pLook->dwAttributes;
    }
    const ULONGLONG ullBefore = burst.looks.ullSeen();
    kv_winfile::LookBurst::Look look;
    look.dwAttributes = kv_winfile::AttributesOnDisk(lpFileName, look.strHost, look.st);
    look.dwError = look.dwAttributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_SUCCESS;
    const DWORD dwAttributes = look.dwAttributes;
    // A change this process made meanwhile (on another thread) may have
    // come after the look.
    if (look.dwError == ERROR_SUCCESS || look.dwError == ERROR_FILE_NOT_FOUND || look.dwError == ERROR_PATH_NOT_FOUND)
        burst.looks.vTake(strPath, std::move(look), ullBefore, kv_winfile::kBurstLooks);
    return dwAttributes;
}

bool KvBurstLookAt(const std::string& strPath, std::string& strHost, struct stat& st, DWORD& dwError)
{
    kv_winfile::LookBurst& burst = kv_winfile::t_lookBurst;
    if (burst.nDepth == 0)
        return false;
    const kv_winfile::LookBurst::Look* pLook = burst.looks.pFind(strPath);
    if (pLook == nullptr)
        return false;
    strHost = pLook->strHost;
    st = pLook->st;
    dwError = pLook->dwError;
    return true;
}

DWORD KvFileAttributesNow(LPCSTR lpFileName)
{
    if (!lpFileName) {
        kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    return kv_winfile::AttributesOnDisk(lpFileName);
}

BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes)
{
    if (!lpFileName)
        return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    std::string strHost = KvToHostPath(lpFileName);
    struct stat st;
    if (stat(strHost.c_str(), &st) != 0)
        return kv_winfile::FailPath(errno, strHost);
    // Only read-only has a host form, the write bits; on a folder it means
    // nothing on Windows either, so folders keep their bits.
    if (S_ISDIR(st.st_mode))
        return TRUE;
    mode_t mode = st.st_mode & 07777;
    mode = (dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
    if (mode != (st.st_mode & 07777)) {
        if (chmod(strHost.c_str(), mode) != 0)
            return kv_winfile::FailPath(errno, strHost);
        // What a look burst found of the file's attributes no longer holds.
        kv_winfile::JournalChange(kv_winfile::LastName(lpFileName), true);
    }
    return TRUE;
}

BOOL PathFileExists(LPCSTR pszPath)
{
    return pszPath && GetFileAttributes(pszPath) != INVALID_FILE_ATTRIBUTES;
}

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists)
{
    HANDLE hSrc = CreateFile(lpExistingFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
    if (hSrc == INVALID_HANDLE_VALUE)
        return FALSE;
    kv_winfile::FileObject* pSrc = KvHandleAs<kv_winfile::FileObject>(hSrc);
    struct stat st;
    fstat(pSrc->m_fd, &st);
    // A file that is there already is replaced only by a complete copy, so a
    // copy that fails half-way (a full disk) leaves it as it was.
    const bool bReplace = !bFailIfExists && GetFileAttributes(lpNewFileName) != INVALID_FILE_ATTRIBUTES;
    if (bReplace) {
        // The old file must be one the copy could write now: a locked or
        // read-only file, or the source itself, refuses as it would.
        HANDLE hOld = CreateFile(lpNewFileName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hOld == INVALID_HANDLE_VALUE) {
            DWORD dwError = GetLastError();
            CloseHandle(hSrc);
            return kv_winfile::FailWith(dwError);
        }
        CloseHandle(hOld);
    }
    std::string strNew;
    HANDLE hDst = bReplace ? KvCreateFileBeside(lpNewFileName, 0, strNew)
                           : CreateFile(lpNewFileName, GENERIC_WRITE, 0, nullptr,
                                        bFailIfExists ? CREATE_NEW : CREATE_ALWAYS, 0, nullptr);
    if (hDst == INVALID_HANDLE_VALUE) {
        DWORD dwError = GetLastError();
        CloseHandle(hSrc);
        return kv_winfile::FailWith(dwError);
    }
    kv_winfile::FileObject* pDst = KvHandleAs<kv_winfile::FileObject>(hDst);
    BOOL bOk = kv_winfile::CopyByHandles(*pSrc, *pDst);
    if (bOk && bReplace)
        bOk = FlushFileBuffers(hDst);
    DWORD dwError = GetLastError();
    if (!bOk)
        pDst->m_bDeleteOnClose = true;
    CloseHandle(hDst);
    CloseHandle(hSrc);
    if (bOk && bReplace && !KvReplaceFileWith(lpNewFileName, strNew.c_str())) {
        dwError = GetLastError();
        DeleteFile(strNew.c_str());
        bOk = FALSE;
    }
    if (!bOk)
        return kv_winfile::FailWith(dwError);
    // The copy keeps the original's write time and attributes.
    const std::string strDst = KvToHostPath(lpNewFileName);
    struct timespec ts[2] = {st.st_atim, st.st_mtim};
    utimensat(AT_FDCWD, strDst.c_str(), ts, 0);
    chmod(strDst.c_str(), st.st_mode & 07777);
    kv_winfile::NoteChange(lpNewFileName);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags)
{
    // Moves held over until a restart have no meaning on this host.
    if (!lpExistingFileName || !lpNewFileName || (dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT))
        return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    std::string strSrc = KvToHostPath(lpExistingFileName);
    struct stat stSrc;
    if (lstat(strSrc.c_str(), &stSrc) != 0)
        return kv_winfile::FailPath(errno, strSrc);
    if (kv_winfile::DeletionDenied(strSrc))
        return kv_winfile::FailWith(ERROR_SHARING_VIOLATION);

    std::string strDst = KvToHostPath(lpNewFileName);
    while (strDst.size() > 1 && strDst.back() == '/')
        strDst.pop_back();
    struct stat stDst;
    bool bDstExists = lstat(strDst.c_str(), &stDst) == 0;
    if (bDstExists && stDst.st_dev == stSrc.st_dev && stDst.st_ino == stSrc.st_ino) {
        // The same file under another case: a rename of the spelling only.
        std::string strGiven = KvFullProgramPath(lpNewFileName);
        while (strGiven.size() > 3 && strGiven.back() == '\\')
            strGiven.pop_back();
        std::string strName = KvAnsiToHostText(strGiven.substr(strGiven.find_last_of('\\') + 1));
        strDst = kv_winfile::HostParent(strDst) + "/" + strName;
        if (strDst == strSrc)
            return TRUE;
        bDstExists = false;
    }
    if (bDstExists) {
        if (!(dwFlags & MOVEFILE_REPLACE_EXISTING))
            return kv_winfile::FailWith(ERROR_ALREADY_EXISTS);
        if (S_ISDIR(stDst.st_mode) || S_ISDIR(stSrc.st_mode) || kv_winfile::IsReadOnly(stDst))
            return kv_winfile::FailWith(ERROR_ACCESS_DENIED);
        if (kv_winfile::DeletionDenied(strDst))
            return kv_winfile::FailWith(ERROR_SHARING_VIOLATION);
    }
    int nResult = bDstExists ? rename(strSrc.c_str(), strDst.c_str())
                             : renameat2(AT_FDCWD, strSrc.c_str(), AT_FDCWD, strDst.c_str(), RENAME_NOREPLACE);
    if (nResult != 0 && !bDstExists && errno == EINVAL)
        nResult = rename(strSrc.c_str(), strDst.c_str());
    if (nResult == 0) {
        // A folder moved moves every file in it.
        kv_winfile::NoteChange(lpExistingFileName, S_ISDIR(stSrc.st_mode));
        kv_winfile::NoteChange(lpNewFileName, S_ISDIR(stSrc.st_mode));
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    int nErrno = errno;
    if (nErrno == EEXIST)
        return kv_winfile::FailWith(ERROR_ALREADY_EXISTS);
    if (nErrno == EXDEV && (dwFlags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(stSrc.st_mode)) {
        if (!CopyFile(lpExistingFileName, lpNewFileName, !(dwFlags & MOVEFILE_REPLACE_EXISTING)))
            return FALSE;
        return DeleteFile(lpExistingFileName);
    }
    return kv_winfile::FailPath(nErrno, strDst);
}

HANDLE KvCreateFileBeside(LPCSTR lpFileName, DWORD dwShareMode, std::string& strNew)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    static std::atomic<unsigned> s_nNext{0};
    for (int nTry = 0; nTry < 100; ++nTry) {
        char szSuffix[40];
        snprintf(szSuffix, sizeof szSuffix, ".~kv%lx-%x", (unsigned long)KvThisProcessId(), s_nNext++);
        const std::string strTry = std::string(lpFileName) + szSuffix;
        HANDLE h = CreateFile(strTry.c_str(), GENERIC_WRITE, dwShareMode, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            strNew = strTry;
            return h;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

namespace kv_winfile {
// KvReplaceFileWith, given where lpNew is on the host when its maker knows.
BOOL ReplaceFileWith(LPCSTR lpTarget, LPCSTR lpNew, const std::string* pstrNewHost);
} // namespace kv_winfile

BOOL KvWriteWholeFile(LPCSTR lpFileName, const void* pData, size_t nSize)
{
    if (nSize > 0 && !pData)
        return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    std::string strNew;
    HANDLE h = KvCreateFileBeside(lpFileName, 0, strNew);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    // The new file's handle was made at its host path a moment ago: the
    // replace needs no conversion of its name again.
    const std::string strNewHost = KvHandleAs<kv_winfile::FileObject>(h)->m_strHost;
    const char* p = static_cast<const char*>(pData);
    BOOL bOk = TRUE;
    while (bOk && nSize > 0) {
        const DWORD nChunk = (DWORD)std::min<size_t>(nSize, 1u << 30);
        DWORD nDone = 0;
        bOk = WriteFile(h, p, nChunk, &nDone, nullptr);
        if (bOk && nDone == 0) {
            SetLastError(ERROR_DISK_FULL);
            bOk = FALSE;
        }
        p += nDone;
        nSize -= nDone;
    }
    bOk = bOk && FlushFileBuffers(h);
    DWORD dwError = bOk ? ERROR_SUCCESS : GetLastError();
    if (!CloseHandle(h) && bOk) {
        bOk = FALSE;
        dwError = GetLastError();
    }
    if (bOk && !kv_winfile::ReplaceFileWith(lpFileName, strNew.c_str(), &strNewHost)) {
        bOk = FALSE;
        dwError = GetLastError();
    }
    if (!bOk) {
        DeleteFile(strNew.c_str());
        return kv_winfile::FailWith(dwError);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL KvFillNewFile(HANDLE hFile, const void* pData, size_t nSize)
{
    kv_winfile::FileObject* pFile = kv_winfile::FileOf(hFile);
    if (!pFile)
        return FALSE;
    if (!pFile->m_access.bWrite || (nSize > 0 && !pData))
        return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    // The folder the file is named in is opened once: it is asked for the
    // name, one step instead of the whole path again, and synced with the
    // same descriptor. A folder that cannot be read is asked by the path
    // and not synced, as a sync of it could not open it.
    const std::string& strHost = pFile->m_strHost;
    const size_t nSlash = strHost.find_last_of('/');
    kv_winfile::FolderFd folder(open(kv_winfile::HostParent(strHost).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const bool bInFolder = folder.fd >= 0 && nSlash != std::string::npos;
    struct stat held, named;
    if (fstat(pFile->m_fd, &held) != 0 || held.st_size != 0 ||
        (bInFolder ? fstatat(folder.fd, strHost.c_str() + nSlash + 1, &named, 0)
                   : stat(strHost.c_str(), &named)) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return kv_winfile::FailWith(ERROR_FILE_NOT_FOUND);
    const char* p = static_cast<const char*>(pData);
    BOOL bOk = pFile->m_bAtStart || SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
    for (size_t nDone = 0; bOk && nDone < nSize;) {
        const DWORD nChunk = (DWORD)std::min<size_t>(nSize - nDone, 1u << 30);
        DWORD nWritten = 0;
        bOk = WriteFile(hFile, p + nDone, nChunk, &nWritten, nullptr);
        if (bOk && nWritten == 0) {
            SetLastError(ERROR_DISK_FULL);
            bOk = FALSE;
        }
        nDone += nWritten;
    }
    // Every byte went in from the start: the file pointer stands at their
    // end without asking where it is. The file was empty and no writer of
    // ours can have come in since, so it ends there already: the cut is for
    // a handle that lets others write.
    bOk = bOk && (pFile->m_bDeniesWriters && nSize > 0 ? TRUE : kv_winfile::EndFileAt(*pFile, (off_t)nSize)) &&
          FlushFileBuffers(hFile);
    if (!bOk) {
        const DWORD dwError = GetLastError();
        if (SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) == 0 && SetEndOfFile(hFile))
            FlushFileBuffers(hFile);
        return kv_winfile::FailWith(dwError);
    }
    if (folder.fd >= 0)
        fsync(folder.fd);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

void KvSyncFolderOf(const std::string& strHostFile)
{
    const int fd = open(kv_winfile::HostParent(strHostFile).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

BOOL KvReplaceFileWith(LPCSTR lpTarget, LPCSTR lpNew)
{
    return kv_winfile::ReplaceFileWith(lpTarget, lpNew, nullptr);
}

BOOL kv_winfile::ReplaceFileWith(LPCSTR lpTarget, LPCSTR lpNew, const std::string* pstrNewHost)
{
    if (!lpTarget || !lpNew)
        return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    struct stat stOld;
    int iLooked = 0;
    std::string strTarget = KvToHostPath(lpTarget, &stOld, iLooked);
    // The conversion's own look at a file that is no link says what stat
    // would. Only a link wants following, and the folders on the way are
    // the same folders under either spelling: the rename and the sync below
    // need no real path then, nor a look at every folder to make it.
    const bool bPlain = iLooked > 0 && !S_ISLNK(stOld.st_mode);
    if (!bPlain && stat(strTarget.c_str(), &stOld) != 0) {
        if (!MoveFileEx(lpNew, lpTarget, MOVEFILE_REPLACE_EXISTING))
            return FALSE;
        KvSyncFolderOf(strTarget);
        return TRUE;
    }
    // A link stays a link: the file it names gets the new bytes.
    if (!bPlain)
        if (char* pszReal = realpath(strTarget.c_str(), nullptr)) {
            strTarget = pszReal;
            free(pszReal);
        }
    if (S_ISDIR(stOld.st_mode) || kv_winfile::IsReadOnly(stOld))
        return kv_winfile::FailWith(ERROR_ACCESS_DENIED);
    const std::string strNew = pstrNewHost ? *pstrNewHost : KvToHostPath(lpNew);
    if (!kv_winfile::DeletionDenied(strTarget)) {
        chmod(strNew.c_str(), stOld.st_mode & 07777);
        if (rename(strNew.c_str(), strTarget.c_str()) == 0) {
            // The new bytes' file is gone by its own name, and a link's
            // file changed by the name it has.
            kv_winfile::JournalChange(kv_winfile::LastName(lpNew), true);
            kv_winfile::JournalChange(KvHostTextToAnsi(kv_winfile::LastName(strTarget)), true);
            kv_winfile::NoteChange(lpTarget);
            KvSyncFolderOf(strTarget);
            SetLastError(ERROR_SUCCESS);
            return TRUE;
        }
        if (errno != EXDEV)
            return kv_winfile::FailPath(errno, strTarget);
    }
    // Another handle reads the old file and lets it be written, though not
    // replaced: the complete new bytes are copied into it.
    HANDLE hFrom = CreateFile(lpNew, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFrom == INVALID_HANDLE_VALUE)
        return FALSE;
    HANDLE hTo = CreateFile(lpTarget, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
    if (hTo == INVALID_HANDLE_VALUE) {
        DWORD dwError = GetLastError();
        CloseHandle(hFrom);
        return kv_winfile::FailWith(dwError);
    }
    BOOL bOk = SetEndOfFile(hTo);
    std::vector<char> buf(1 << 16);
    DWORD nRead = 0;
    while (bOk && (bOk = ReadFile(hFrom, buf.data(), DWORD(buf.size()), &nRead, nullptr)) && nRead > 0) {
        DWORD nWritten = 0;
        bOk = WriteFile(hTo, buf.data(), nRead, &nWritten, nullptr) && nWritten == nRead;
    }
    DWORD dwError = bOk ? ERROR_SUCCESS : (GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_DISK_FULL);
    bOk = bOk && FlushFileBuffers(hTo);
    CloseHandle(hFrom);
    if (!CloseHandle(hTo) && bOk) {
        bOk = FALSE;
        dwError = GetLastError();
    }
    if (!bOk)
        return kv_winfile::FailWith(dwError);
    DeleteFile(lpNew);
    kv_winfile::JournalChange(KvHostTextToAnsi(kv_winfile::LastName(strTarget)), true);
    kv_winfile::NoteChange(lpTarget);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName)
{
    return MoveFileEx(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL DeleteFile(LPCSTR lpFileName)
{
    if (!lpFileName)
        return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    // The conversion's own look at the file, when it made one, is the lstat
    // a deletion asks.
    struct stat st;
    int iLooked = 0;
    bool bFolderThere = false;
    std::string strHost = KvToHostPath(lpFileName, &st, iLooked, &bFolderThere);
    if (iLooked < 0)
        return kv_winfile::FailPath(-iLooked, strHost, bFolderThere);
    if (iLooked == 0 && lstat(strHost.c_str(), &st) != 0)
        return kv_winfile::FailPath(errno, strHost, bFolderThere);
    if (S_ISDIR(st.st_mode) || kv_winfile::IsReadOnly(st))
        return kv_winfile::FailWith(ERROR_ACCESS_DENIED);
    if (kv_winfile::DeletionDenied(strHost))
        return kv_winfile::FailWith(ERROR_SHARING_VIOLATION);
    if (unlink(strHost.c_str()) != 0)
        return kv_winfile::FailPath(errno, strHost);
    kv_winfile::NoteChange(lpFileName);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    if (!lpPathName || !*lpPathName)
        return kv_winfile::FailWith(ERROR_PATH_NOT_FOUND);
    std::string strHost = KvToHostPath(lpPathName);
    if (mkdir(strHost.c_str(), 0777) != 0) {
        int nErrno = errno;
        if (nErrno == EEXIST)
            return kv_winfile::FailWith(ERROR_ALREADY_EXISTS);
        return kv_winfile::FailWith(nErrno == ENOENT ? ERROR_PATH_NOT_FOUND : kv_winfile::ErrorOfPath(nErrno, strHost));
    }
    kv_winfile::NoteChange(lpPathName, true);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL RemoveDirectory(LPCSTR lpPathName)
{
    if (!lpPathName || !*lpPathName)
        return kv_winfile::FailWith(ERROR_PATH_NOT_FOUND);
    std::string strHost = KvToHostPath(lpPathName);
    if (rmdir(strHost.c_str()) != 0) {
        int nErrno = errno;
        if (nErrno == ENOTDIR)
            return kv_winfile::FailWith(ERROR_DIRECTORY);
        if (nErrno == EEXIST)
            return kv_winfile::FailWith(ERROR_DIR_NOT_EMPTY);
        return kv_winfile::FailPath(nErrno, strHost);
    }
    kv_winfile::NoteChange(lpPathName, true);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData)
{
    if (!lpFileName || !lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string strPattern = lpFileName;
    size_t nSep = strPattern.find_last_of("\\/");
    std::string strFolder;
    if (nSep != std::string::npos)
        strFolder = strPattern.substr(0, nSep + 1);
    else if (strPattern.size() >= 2 && strPattern[1] == ':')
        strFolder = strPattern.substr(0, 2);
    std::string strName = strPattern.substr(strFolder.size());
    if (strName.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    std::string strHostFolder = strFolder.empty() ? std::string(".") : KvToHostPath(strFolder.c_str());
    while (strHostFolder.size() > 1 && strHostFolder.back() == '/')
        strHostFolder.pop_back();
    DIR* pDir = opendir(strHostFolder.c_str());
    if (!pDir) {
        int nErrno = errno;
        SetLastError(nErrno == ENOENT || nErrno == ENOTDIR ? ERROR_PATH_NOT_FOUND : KvErrorFromErrno(nErrno));
        return INVALID_HANDLE_VALUE;
    }
    auto* pFind = new kv_winfile::FindObject;
    pFind->m_strHostFolder = strHostFolder;
    while (struct dirent* pEntry = readdir(pDir)) {
        std::string strHostName = pEntry->d_name;
        if (strHostName == "." || strHostName == "..")
            continue;
        std::string strAnsi = KvHostTextToAnsi(strHostName);
        if (kv_winfile::MatchWildcard(strName, strAnsi))
            pFind->m_entries.push_back({strAnsi, strHostName});
    }
    closedir(pDir);
    std::sort(pFind->m_entries.begin(), pFind->m_entries.end(), [](const kv_winfile::FindEntry& a, const kv_winfile::FindEntry& b) {
        size_t n = std::min(a.strName.size(), b.strName.size());
        for (size_t i = 0; i < n; ++i) {
            unsigned char ca = KvCp1252ToUpper((unsigned char)a.strName[i]);
            unsigned char cb = KvCp1252ToUpper((unsigned char)b.strName[i]);
            if (ca != cb)
                return ca < cb;
        }
        return a.strName.size() != b.strName.size() ? a.strName.size() < b.strName.size()
                                                     : a.strHostName < b.strHostName;
    });
    // A drive's root has no "." and ".." entries; every other folder lists them first.
    bool bRoot = KvFullProgramPath(strFolder.empty() ? "." : strFolder.c_str()).size() <= 3;
    if (!bRoot) {
        std::vector<kv_winfile::FindEntry> dots;
        for (const char* psz : {".", ".."})
            if (kv_winfile::MatchWildcard(strName, psz))
                dots.push_back({psz, psz});
        pFind->m_entries.insert(pFind->m_entries.begin(), dots.begin(), dots.end());
    }
    if (pFind->m_entries.empty()) {
        delete pFind;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    kv_winfile::FillFindData(*pFind, pFind->m_entries[0], lpFindFileData);
    pFind->m_nNext = 1;
    SetLastError(ERROR_SUCCESS);
    return KvNewHandle(pFind);
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData)
{
    kv_winfile::FindObject* pFind = hFindFile != INVALID_HANDLE_VALUE && KvHandleObject(hFindFile)
                            ? KvHandleAs<kv_winfile::FindObject>(hFindFile)
                            : nullptr;
    if (!pFind)
        return kv_winfile::FailWith(ERROR_INVALID_HANDLE);
    if (pFind->m_nNext >= pFind->m_entries.size())
        return kv_winfile::FailWith(ERROR_NO_MORE_FILES);
    kv_winfile::FillFindData(*pFind, pFind->m_entries[pFind->m_nNext++], lpFindFileData);
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    if (hFindFile == INVALID_HANDLE_VALUE || !KvHandleObject(hFindFile) || !KvHandleAs<kv_winfile::FindObject>(hFindFile))
        return kv_winfile::FailWith(ERROR_INVALID_HANDLE);
    return CloseHandle(hFindFile);
}

DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer)
{
    std::string str = KvToProgramPath(KvHostTempFolder().c_str());
    if (str.back() != '\\')
        str += '\\';
    return kv_winfile::CopyOut(str, lpBuffer, nBufferLength);
}

UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName)
{
    if (!lpPathName || !lpTempFileName)
        return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    std::string strFolder = lpPathName;
    if (strFolder.empty() || (strFolder.back() != '\\' && strFolder.back() != '/'))
        strFolder += '\\';
    std::string strPrefix = std::string(lpPrefixString ? lpPrefixString : "").substr(0, 3);
    DWORD dwAttr = GetFileAttributes(strFolder.c_str());
    if (dwAttr == INVALID_FILE_ATTRIBUTES || !(dwAttr & FILE_ATTRIBUTE_DIRECTORY))
        return kv_winfile::FailWith(ERROR_DIRECTORY);
    auto nameOf = [&](unsigned u) {
        char sz[8];
        snprintf(sz, sizeof(sz), "%X", u & 0xFFFF);
        return strFolder + strPrefix + sz + ".TMP";
    };
    auto store = [&](const std::string& strName) {
        if (strName.size() >= MAX_PATH)
            return false;
        memcpy(lpTempFileName, strName.c_str(), strName.size() + 1);
        return true;
    };
    if (uUnique != 0) {
        if (!store(nameOf(uUnique)))
            return kv_winfile::FailWith(ERROR_BUFFER_OVERFLOW);
        SetLastError(ERROR_SUCCESS);
        return uUnique;
    }
    // Numbers start from a clock- and process-dependent point so that
    // programs running side by side rarely probe the same names.
    unsigned nStart = (unsigned)time(nullptr) * 2654435761u ^ (unsigned)KvThisProcessId() * 40503u;
    for (unsigned i = 0; i < 0xFFFF; ++i) {
        unsigned u = ((nStart + kv_winfile::g_nTempCounter.fetch_add(1)) % 0xFFFF) + 1;
        std::string strName = nameOf(u);
        if (strName.size() >= MAX_PATH)
            return kv_winfile::FailWith(ERROR_BUFFER_OVERFLOW);
        HANDLE h = CreateFile(strName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            store(strName);
            SetLastError(ERROR_SUCCESS);
            return u;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return 0;
    }
    return kv_winfile::FailWith(ERROR_FILE_EXISTS);
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer)
{
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) {
            SetLastError(KvErrorFromErrno(errno));
            return 0;
        }
        buf.resize(buf.size() * 2);
    }
    return kv_winfile::CopyOut(KvToProgramPath(buf.data()), lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectory(LPCSTR lpPathName)
{
    if (!lpPathName || !*lpPathName)
        return kv_winfile::FailWith(ERROR_INVALID_PARAMETER);
    std::string strHost = KvToHostPath(lpPathName);
    if (chdir(strHost.c_str()) != 0) {
        int nErrno = errno;
        struct stat st;
        if (nErrno == ENOTDIR && stat(strHost.c_str(), &st) == 0)
            return kv_winfile::FailWith(ERROR_DIRECTORY);
        return kv_winfile::FailPath(nErrno, strHost);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD GetFullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    std::string strFull = KvFullProgramPath(lpFileName);
    DWORD n = kv_winfile::CopyOut(strFull, lpBuffer, nBufferLength);
    if (lpFilePart && n < nBufferLength) {
        size_t nSep = strFull.find_last_of('\\');
        *lpFilePart = nSep + 1 < strFull.size() ? lpBuffer + nSep + 1 : nullptr;
    }
    return n;
}

namespace {

// The host path of a program path that names something there, or an empty
// one with the error set. Every held settings file asks its long form before
// it is opened: the conversion's own look at the file answers when it found
// no link, instead of a second look.
bool bPathThere(LPCSTR lpszPath, std::string& strHost)
{
    if (!lpszPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    struct stat st;
    bool bFolderThere = false;
    if (!kv_winfile::bStatOfPath(lpszPath, strHost, st, bFolderThere)) {
        kv_winfile::FailPath(errno, strHost, bFolderThere);
        return false;
    }
    return true;
}

} // namespace

DWORD GetLongPathName(LPCSTR lpszShortPath, LPSTR lpszLongPath, DWORD cchBuffer)
{
    std::string strHost;
    if (!bPathThere(lpszShortPath, strHost))
        return 0;
    return kv_winfile::CopyOut(KvToProgramPath(strHost.c_str()), lpszLongPath, cchBuffer);
}

DWORD GetShortPathName(LPCSTR lpszLongPath, LPSTR lpszShortPath, DWORD cchBuffer)
{
    std::string strHost;
    if (!bPathThere(lpszLongPath, strHost))
        return 0;
    return kv_winfile::CopyOut(lpszLongPath, lpszShortPath, cchBuffer);
}

DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
    if (hModule) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n < 0) {
        SetLastError(KvErrorFromErrno(errno));
        return 0;
    }
    buf[(size_t)n] = 0;
    std::string str = KvToProgramPath(buf.data());
    if (!lpFilename || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Too small a buffer gets the name cut, still ended by a zero, and the
    // full size as the result, as Windows does it.
    if (str.size() >= nSize) {
        memcpy(lpFilename, str.data(), nSize - 1);
        lpFilename[nSize - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    memcpy(lpFilename, str.c_str(), str.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return (DWORD)str.size();
}

BOOL GetDiskFreeSpaceEx(LPCSTR lpDirectoryName, ULARGE_INTEGER* lpFreeBytesAvailableToCaller,
                        ULARGE_INTEGER* lpTotalNumberOfBytes, ULARGE_INTEGER* lpTotalNumberOfFreeBytes)
{
    std::string strHost = lpDirectoryName ? KvToHostPath(lpDirectoryName) : std::string(".");
    struct statvfs sv;
    if (statvfs(strHost.c_str(), &sv) != 0)
        return kv_winfile::FailPath(errno, strHost);
    if (lpFreeBytesAvailableToCaller)
        lpFreeBytesAvailableToCaller->QuadPart = (ULONGLONG)sv.f_bavail * sv.f_frsize;
    if (lpTotalNumberOfBytes)
        lpTotalNumberOfBytes->QuadPart = (ULONGLONG)sv.f_blocks * sv.f_frsize;
    if (lpTotalNumberOfFreeBytes)
        lpTotalNumberOfFreeBytes->QuadPart = (ULONGLONG)sv.f_bfree * sv.f_frsize;
    return TRUE;
}

bool KvShareRefuses(int fd, DWORD dwDesiredAccess, DWORD dwShareMode)
{
    const kv_winfile::Access a = kv_winfile::AccessOf(dwDesiredAccess);
    if (fd < 0 || !(a.bRead || a.bWrite || a.bDelete))
        return false;
    return kv_winfile::OtherRefuses(fd, a, dwShareMode);
}

DWORD KvErrorOfHostPath(int nErrno, const std::string& strHost, bool bFolderThere)
{
    return kv_winfile::ErrorOfPath(nErrno, strHost, bFolderThere);
}

int KvBeginSharedRead(const std::string& strHost, std::string& strRoom, size_t& nRead, struct stat& st,
                      DWORD& dwError)
{
    nRead = 0;
    dwError = ERROR_SUCCESS;
    const int fd = strHost.empty() ? (errno = ENOENT, -1) : open(strHost.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        dwError = kv_winfile::ErrorOfPath(errno, strHost);
        return -1;
    }
    if (fstat(fd, &st) != 0)
        st = {};
    kv_winfile::Access a;
    a.bRead = true;
    if (S_ISDIR(st.st_mode))
        dwError = ERROR_ACCESS_DENIED;
    // The read's own description carries the share bytes, as a reading
    // handle's does.
    else if (!kv_winfile::TakeShare(fd, a, FILE_SHARE_READ | FILE_SHARE_WRITE))
        dwError = ERROR_SHARING_VIOLATION;
    if (dwError != ERROR_SUCCESS) {
        close(fd);
        return -1;
    }
    // A regular file answers short only at its end: room for one byte more
    // than its size tells the end from the first read. A file without a size
    // of its own (a pipe, a file the kernel makes up) is read until it says
    // no more, as a handle's reads would. The room only grows: the zeros a
    // string is grown with cost as much as the read of a settings file, and
    // a reader reads the same few sizes again and again.
    const size_t nSize = S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size < (off_t(1) << 30) ? size_t(st.st_size) : 0;
    size_t nRoom = nSize > 0 ? nSize + 1 : 65536;
    size_t nDone = 0;
    for (;;) {
        if (nDone == nRoom)
            nRoom *= 2;
        if (strRoom.size() < nRoom)
            strRoom.resize(nRoom);
        const ssize_t n = read(fd, strRoom.data() + nDone, nRoom - nDone);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            dwError = KvErrorFromErrno(errno);
            close(fd);
            return -1;
        }
        nDone += size_t(n);
        if (n == 0 || (nSize > 0 && nDone >= nSize && nDone < nRoom))
            break;
    }
    nRead = nDone;
    return fd;
}

int KvEndSharedRead(int fd, bool bKeep)
{
    if (fd < 0)
        return -1;
    if (bKeep) {
        struct flock fl = {};
        fl.l_type = F_UNLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = kv_winfile::kShareLockBase;
        fl.l_len = kv_winfile::kDeniesDelete + 1;
        if (fcntl(fd, F_OFD_SETLK, &fl) == 0)
            return fd;
    }
    close(fd);
    return -1;
}

KvOwnChangeWatch::KvOwnChangeWatch(const char* pszPath) : m_strName(kv_winfile::LastName(pszPath ? pszPath : ""))
{
    kv_winfile::OwnChangeWatches& watched = kv_winfile::Watched();
    std::lock_guard<std::mutex> guard(watched.lock);
    watched.names.push_back(m_strName);
    watched.nNameBits |= kv_winfile::NameBit(m_strName);
    ++watched.nWatches;
}

KvOwnChangeWatch::~KvOwnChangeWatch()
{
    kv_winfile::OwnChangeWatches& watched = kv_winfile::Watched();
    std::lock_guard<std::mutex> guard(watched.lock);
    const auto it = std::find(watched.names.begin(), watched.names.end(), m_strName);
    if (it != watched.names.end())
        watched.names.erase(it);
    uint64_t nBits = 0;
    for (const std::string& strName : watched.names)
        nBits |= kv_winfile::NameBit(strName);
    watched.nNameBits = nBits;
    --watched.nWatches;
}

ULONGLONG KvOwnChangesToWatched() { return kv_winfile::Watched().ullChanges.load(); }

void KvNoteOwnChange(const char* pszPath)
{
    if (pszPath)
        kv_winfile::NoteChange(pszPath);
    else
        kv_winfile::JournalChange(std::string_view(), false);
}

ULONGLONG KvOwnFileChanges() { return kv_winfile::AllChanges().load(); }

bool KvOwnChangedNamesSince(ULONGLONG ullSeen, ULONGLONG& ullNow, std::string& strNames)
{
    strNames.clear();
    kv_winfile::ChangeJournal& journal = kv_winfile::Journal();
    std::lock_guard<std::mutex> guard(journal.lock);
    ullNow = kv_winfile::AllChanges().load();
    if (ullNow == ullSeen)
        return true;
    if (ullNow < ullSeen || journal.runs.empty() || journal.runs.front().ullFirst > ullSeen + 1)
        return false;
    // The runs after the count seen; they lie in the order of their counts.
    auto it = std::partition_point(journal.runs.begin(), journal.runs.end(),
                                   [&](const kv_winfile::ChangeJournal::Run& run) { return run.ullLast <= ullSeen; });
    for (; it != journal.runs.end(); ++it) {
        if (!it->bNamed)
            return false;
        strNames += it->strName;
        strNames += '\0';
    }
    return true;
}
