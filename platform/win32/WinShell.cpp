/*
 * Deletes program paths for good or moves them into the desktop's trash, and reads the target out
 * of a shell link. SHFileOperation works in the caller's thread, expanding wildcards before each
 * item is removed or trashed. KvDeleteStorageItemAsync sends one item through the same MoveToTrash
 * on a worker thread, which stays in a shared, mutex-guarded list until it is joined.
 * KvResolveShellLink stands apart: it loads the link file whole and follows the offsets inside it.
 */
#include "platform/win32/WinShell.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace kv_winshell {

// Paths in the trash's info files are URI-escaped: unreserved bytes and "/"
// stay, everything else becomes %XX.
std::string EscapeTrashPath(const std::string& strPath)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum must not get negative values and the shift below has to give 0 to
    // 15. A space, 0x20, becomes "%20".
    for (unsigned char c : strPath) {
        if (std::isalnum(c) || std::strchr("/-_.~!$&'()*+,;=:@", c))
            out += char(c);
        else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string DeletionDate()
{
    std::time_t t = std::time(nullptr);
    std::tm tmLocal {};
    // localtime_r fills a local struct, as several workers may ask for the time at once.
    localtime_r(&t, &tmLocal);
    char sz[32];
    std::strftime(sz, sizeof sz, "%Y-%m-%dT%H:%M:%S", &tmLocal);
    return sz;
}

bool WriteAll(int fd, const std::string& str)
{
    size_t nDone = 0;
    while (nDone < str.size()) {
        // write may take fewer bytes than asked, so the loop goes on from what is done.
        ssize_t n = ::write(fd, str.data() + nDone, str.size() - nDone);
        if (n <= 0)
            return false;
        nDone += size_t(n);
    }
    return true;
}

// Moves one host file or folder into the trash; the info file is made first,
// exclusively, so that two deletions of equal names never share a slot.
bool MoveToTrash(const fs::path& hostPath)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(hostPath, ec);
    // symlink_status looks at the link itself, so a link whose target is gone can still be
    // trashed.
    if (ec || !fs::exists(fs::symlink_status(absolute, ec)))
        return false;
    const fs::path trash = KvTrashHostFolder();
    // Folders that exist already are no error. If one cannot be made, the open or the rename below
    // fails instead.
    fs::create_directories(trash / "files", ec);
    fs::create_directories(trash / "info", ec);
    fs::permissions(trash, fs::perms::owner_all, ec);

    const std::string strName = absolute.filename().string();
    for (int n = 1; n < 10000; ++n) {
        // The first slot has the plain name, later ones a number: "a.txt", "a.txt.2", "a.txt.3".
        const std::string strSlot = n == 1 ? strName : strName + "." + std::to_string(n);
        const fs::path info = trash / "info" / (strSlot + ".trashinfo");
        int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const fs::path target = trash / "files" / strSlot;
        // An item can lie here without an info file. A rename could replace it, so the slot is
        // given up and the next number tried.
        if (fs::exists(fs::symlink_status(target, ec))) {
            ::close(fd);
            ::unlink(info.c_str());
            continue;
        }
        const std::string strInfo = "[Trash Info]\nPath=" + EscapeTrashPath(absolute.string())
            + "\nDeletionDate=" + DeletionDate() + "\n";
        const bool bWritten = WriteAll(fd, strInfo);
        ::close(fd);
        if (!bWritten) {
            ::unlink(info.c_str());
            return false;
        }
        fs::rename(absolute, target, ec);
        // rename cannot cross file systems. The error is cleared so that the test further down
        // sees the outcome of the copy and the removal; the original is removed after a complete
        // copy.
        if (ec == std::errc::cross_device_link) {
            // Another file system: the trash keeps a copy, the original goes.
            ec.clear();
            fs::copy(absolute, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
            if (!ec)
                fs::remove_all(absolute, ec);
        }
        KvNoteOwnChange(nullptr);
        if (ec) {
            ::unlink(info.c_str());
            return false;
        }
        return true;
    }
    return false;
}

// The program paths a path names: itself, or the matches of a wildcard in
// its last name.
std::vector<std::string> ExpandProgramPath(const std::string& strPath)
{
    std::vector<std::string> out;
    const size_t nSlash = strPath.find_last_of('\\');
    const std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
    // A name without a wildcard is passed on without a check that it exists; SHFileOperation does
    // that. An empty result therefore means a wildcard without matches.
    if (strName.find_first_of("*?") == std::string::npos) {
        out.push_back(strPath);
        return out;
    }
    const std::string strFolder = nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1);
    WIN32_FIND_DATA data {};
    HANDLE h = FindFirstFile(strPath.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    do {
        // "*" can match these two as well, and deleting them would take the folder itself or its
        // parent.
        if (std::strcmp(data.cFileName, ".") != 0 && std::strcmp(data.cFileName, "..") != 0)
            out.push_back(strFolder + data.cFileName);
    } while (FindNextFile(h, &data));
    FindClose(h);
    return out;
}

// The deletions under way; finished ones are joined whenever another
// starts, so a long session keeps no dead threads.
struct Workers
{
    struct Worker
    {
        std::thread thread;
        // Held by both the list and the thread, so the flag stays in place when the vector moves
        // its elements.
        std::shared_ptr<std::atomic<bool>> pDone;
    };
    std::mutex lock;
    std::vector<Worker> workers;

    // The caller must hold lock. Joining here hardly waits, since setting pDone is the last thing
    // a worker does.
    void JoinFinishedLocked()
    {
        for (auto it = workers.begin(); it != workers.end();) {
            if (it->pDone->load()) {
                it->thread.join();
                it = workers.erase(it);
            } else
                ++it;
        }
    }
    void JoinAll()
    {
        std::vector<Worker> running;
        {
            std::lock_guard<std::mutex> g(lock);
            // The list is taken out under the lock but joined without it, so new deletions can
            // start meanwhile; those are not waited for.
            running.swap(workers);
        }
        for (Worker& w : running)
            w.thread.join();
    }
    // Destroying a thread that was not joined would terminate the program.
    ~Workers() { JoinAll(); }
};

Workers& StorageWorkers()
{
    static Workers s_workers;
    return s_workers;
}

// Little-endian: the bytes 4C 00 00 00 give 0x4C. The caller must have checked that all four bytes
// exist. The step through uint8_t keeps bytes from 0x80 up from being sign-extended.
uint32_t U32(const std::string& b, size_t off) { return uint32_t(uint8_t(b[off])) | uint32_t(uint8_t(b[off + 1])) << 8 | uint32_t(uint8_t(b[off + 2])) << 16 | uint32_t(uint8_t(b[off + 3])) << 24; }
uint32_t U16(const std::string& b, size_t off) { return uint32_t(uint8_t(b[off])) | uint32_t(uint8_t(b[off + 1])) << 8; }

// A zero-ended text at off, which must lie within [0, nEnd).
bool CString8(const std::string& b, size_t off, size_t nEnd, std::string& out)
{
    if (off >= nEnd)
        return false;
    const size_t nZero = b.find('\0', off);
    // A zero found at or after nEnd belongs to other data, so the text counts as unended. out is
    // left as it was on failure.
    if (nZero == std::string::npos || nZero >= nEnd)
        return false;
    out = b.substr(off, nZero - off);
    return true;
}

} // namespace kv_winshell

using namespace kv_winshell;

std::string KvTrashHostFolder()
{
    const char* pszData = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset.
    if (pszData && *pszData)
        return (fs::path(pszData) / "Trash").string();
    return (fs::path(KvHostHomeFolder()) / ".local" / "share" / "Trash").string();
}

int SHFileOperation(LPSHFILEOPSTRUCT lpFileOp)
{
    if (!lpFileOp || lpFileOp->wFunc != FO_DELETE || !lpFileOp->pFrom) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR_INVALID_PARAMETER;
    }
    lpFileOp->fAnyOperationsAborted = FALSE;
    int nResult = 0;
    // Each step skips one path and its zero; the empty string after the last path ends the loop. A
    // failure does not stop the rest, and the code of the last failure is returned.
    for (const char* p = lpFileOp->pFrom; *p; p += std::strlen(p) + 1) {
        const std::vector<std::string> paths = ExpandProgramPath(p);
        if (paths.empty())
            nResult = ERROR_FILE_NOT_FOUND;
        for (const std::string& strPath : paths) {
            const fs::path host = KvToHostPath(strPath.c_str());
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(host, ec))) {
                nResult = ERROR_FILE_NOT_FOUND;
                continue;
            }
            // remove_all takes a link itself, not what it points at, and returns the number of
            // items removed, so 0 counts as a failure.
            bool bDone;
            if (lpFileOp->fFlags & FOF_ALLOWUNDO)
                bDone = MoveToTrash(host);
            else
                bDone = fs::remove_all(host, ec) > 0 && !ec;
            if (!bDone)
                nResult = ERROR_ACCESS_DENIED;
        }
    }
    return nResult;
}

void KvDeleteStorageItemAsync(LPCSTR lpszPath, BOOL bFolder)
{
    if (!lpszPath)
        return;
    // Converted before the thread starts, so the caller's string need not outlive the call.
    std::string strHost = KvToHostPath(lpszPath);
    Workers& workers = StorageWorkers();
    // Held until the new worker is in the list, so that JoinAll cannot miss a thread that is
    // already running.
    std::lock_guard<std::mutex> g(workers.lock);
    workers.JoinFinishedLocked();
    auto pDone = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([strHost, bFolder, pDone] {
        std::error_code ec;
        const fs::file_status status = fs::status(strHost, ec);
        const bool bIsFolder = fs::is_directory(status);
        // The item's kind must match what the caller said; bool() makes any nonzero BOOL equal to
        // true. status follows links, so a link to a folder counts as a folder here, while
        // MoveToTrash moves the link itself.
        if (!ec && bool(bFolder) == bIsFolder && (bIsFolder || fs::is_regular_file(status)))
            MoveToTrash(strHost);
        pDone->store(true);
    });
    workers.workers.push_back({std::move(worker), pDone});
}

void KvWaitForStorageDeletions() { StorageWorkers().JoinAll(); }

BOOL KvResolveShellLink(LPCSTR lpszLinkPath, LPSTR lpszTarget, int cchTarget)
{
    if (!lpszLinkPath || !lpszTarget || cchTarget <= 0)
        return FALSE;
    std::ifstream in(KvToHostPath(lpszLinkPath), std::ios::binary);
    if (!in)
        return FALSE;
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    // The header is 0x4C bytes long and starts with its own size, then the class ID. The length is
    // tested first, as the other tests read those bytes.
    if (b.size() < 0x4C || U32(b, 0) != 0x4C || std::memcmp(b.data() + 4, kLinkClsid, 16) != 0)
        return FALSE;
    const uint32_t nFlags = U32(b, 0x14);
    size_t off = 0x4C;
    if (nFlags & 0x1) {  // a target ID list comes first
        if (off + 2 > b.size())
            return FALSE;
        // The two-byte length does not count itself: a list of 0x20 bytes moves off from 0x4C to
        // 0x6E.
        off += 2 + U16(b, off);
    }
    // 28 bytes cover the seven four-byte fields read below, the last one at off + 24.
    if (!(nFlags & 0x2) || off + 28 > b.size())  // no link information: no path
        return FALSE;
    // The block states its own size. It must lie within the file and hold at least those fields;
    // the texts below must end before nInfoEnd.
    const size_t nInfoEnd = off + U32(b, off);
    if (nInfoEnd > b.size() || nInfoEnd < off + 28)
        return FALSE;
    const uint32_t nInfoFlags = U32(b, off + 8);
    std::string strSuffix;
    // Text offsets count from the start of the block. A suffix that cannot be read is treated as
    // empty, whereas an unreadable base path fails the call.
    if (!CString8(b, off + U32(b, off + 24), nInfoEnd, strSuffix))
        strSuffix.clear();
    std::string strTarget;
    // The local path wins when both bits are set. "C:\docs" and "a.txt" give "C:\docs\a.txt",
    // while "C:\" gets no second backslash.
    if (nInfoFlags & 0x1) {
        if (!CString8(b, off + U32(b, off + 16), nInfoEnd, strTarget))
            return FALSE;
        if (!strSuffix.empty() && !strTarget.empty() && strTarget.back() != '\\')
            strTarget += '\\';
        strTarget += strSuffix;
    } else if (nInfoFlags & 0x2) {
        // The share has a block of its own, and the offset of its name counts from there, not from
        // off.
        const size_t nNet = off + U32(b, off + 20);
        if (nNet + 12 > nInfoEnd || !CString8(b, nNet + U32(b, nNet + 8), nInfoEnd, strTarget))
            return FALSE;
        if (!strSuffix.empty())
            strTarget += "\\" + strSuffix;
    } else
        return FALSE;
    // Room for the closing zero is needed: a target of 10 characters takes a cchTarget of at least
    // 11. The buffer is untouched when FALSE is returned.
    if (strTarget.empty() || int(strTarget.size()) >= cchTarget)
        return FALSE;
    std::memcpy(lpszTarget, strTarget.c_str(), strTarget.size() + 1);
    return TRUE;
}
