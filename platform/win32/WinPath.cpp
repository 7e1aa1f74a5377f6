#include "platform/win32/WinPath.h"

#include "platform/afx/AfxCodePage.h"

#include <dirent.h>
#include <pwd.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv_winpath {

bool IsSep(char ch)
{
    return ch == '\\' || ch == '/';
}

bool IsDriveLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// Splits at both kinds of separator, dropping empty names (doubled
// separators mean nothing in either world).
std::vector<std::string> SplitNames(std::string_view str)
{
    std::vector<std::string> names;
    // Paths are a few names deep: room for them at once, not by doubling.
    names.reserve(8);
    size_t i = 0;
    while (i < str.size()) {
        while (i < str.size() && IsSep(str[i]))
            ++i;
        size_t j = i;
        while (j < str.size() && !IsSep(str[j]))
            ++j;
        if (j > i)
            names.emplace_back(str.substr(i, j - i));
        i = j;
    }
    return names;
}

// Windows ignores trailing dots and blanks of a name ("a.txt." is "a.txt");
// names made only of dots other than "." and ".." vanish the same way.
void TrimNameEnd(std::string& strName)
{
    if (strName == "." || strName == "..")
        return;
    size_t n = strName.size();
    while (n > 0 && (strName[n - 1] == '.' || strName[n - 1] == ' '))
        --n;
    strName.resize(n);
}

// Appends names to an absolute name list, taking "." and ".." out; ".."
// stops at the root, as on Windows, so no path climbs out of its drive.
void AppendNormalised(std::vector<std::string>& names, std::vector<std::string> more)
{
    for (std::string& strName : more) {
        TrimNameEnd(strName);
        if (strName.empty() || strName == ".")
            continue;
        if (strName == "..") {
            if (!names.empty())
                names.pop_back();
            continue;
        }
        names.push_back(std::move(strName));
    }
}

std::string JoinHost(const std::string& strBase, const std::string& strName)
{
    if (strBase.empty())
        return strName;
    // Made at its full size at once: every name a walk takes is joined.
    const bool bSep = strBase.back() != '/';
    std::string strJoined;
    strJoined.reserve(strBase.size() + (bSep ? 1 : 0) + strName.size());
    strJoined += strBase;
    if (bSep)
        strJoined += '/';
    strJoined += strName;
    return strJoined;
}

} // namespace kv_winpath

namespace kv_winpath {
std::atomic<int> g_iProcessId {0};
void ForgetProcessId() { g_iProcessId.store(0, std::memory_order_relaxed); }
} // namespace kv_winpath

int KvThisProcessId()
{
    // A forked child starts without the parent's answer.
    static const bool bForksSeen = pthread_atfork(nullptr, nullptr, &kv_winpath::ForgetProcessId) == 0;
    int iPid = kv_winpath::g_iProcessId.load(std::memory_order_relaxed);
    if (iPid == 0 || !bForksSeen) {
        iPid = getpid();
        if (bForksSeen)
            kv_winpath::g_iProcessId.store(iPid, std::memory_order_relaxed);
    }
    return iPid;
}

std::string KvHostHomeFolder()
{
    const char* psz = getenv("HOME");
    if (psz && *psz)
        return psz;
    if (struct passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

std::string KvHostConfigFolder()
{
    if (const char* psz = getenv("XDG_CONFIG_HOME"); psz && *psz == '/')
        return std::string(psz) + "/kapviewer";
    return KvHostHomeFolder() + "/.config/kapviewer";
}

namespace kv_winpath {

std::string HostCurrentFolder()
{
    std::vector<char> buf(PATH_MAX);
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE)
            return "/";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

void MakeFolders(const std::string& strHost)
{
    struct stat st;
    if (stat(strHost.c_str(), &st) == 0)
        return;
    for (size_t i = 1; i <= strHost.size(); ++i) {
        if (i == strHost.size() || strHost[i] == '/')
            mkdir(strHost.substr(0, i).c_str(), 0777);
    }
}

// A folder's names as one lookup found them, kept while the folder is
// unchanged: opening a house asks for a file per truss that is not there,
// and reading the whole folder for each of them made the open quadratic.
struct FolderNames
{
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtime {};
    // The folder's watch while one is kept: its events bring the names up to
    // date, so the listing holds however often the folder changes (writing a
    // house's design files changes it with every file). -1 without one.
    int iWatch = -1;
    // Upper-cased program name -> the host names of it, in byte order.
    std::unordered_map<std::string, std::set<std::string>> names;
    // Which listing this is, and how often its names changed since it was
    // read: what a folder resolved through it rests on.
    unsigned long long ullId = 0;
    unsigned long long ullChanges = 0;
    // Whether the watch hears of every change, whoever makes it: only then
    // may a name the listing lacks be taken as missing without a look.
    bool bEveryChangeHeard = false;
};

// The listing a name was found in, as it stood then.
struct ListingRef
{
    std::string strFolder;
    unsigned long long ullId = 0;
    unsigned long long ullChanges = 0;
};

unsigned long long NextListingId()
{
    static unsigned long long ullLast = 0;  // under FolderNamesLock
    return ++ullLast;
}

std::mutex& FolderNamesLock()
{
    static std::mutex lock;
    return lock;
}

std::unordered_map<std::string, FolderNames>& KeptFolderNames()
{
    static std::unordered_map<std::string, FolderNames> kept;
    return kept;
}

std::string UpperName(std::string_view strAnsi)
{
    std::string strUpper(strAnsi);
    for (char& ch : strUpper)
        ch = (char)KvCp1252ToUpper((unsigned char)ch);
    return strUpper;
}

// A change within the same tick of the file system's clock leaves the
// folder's time as it was, so a listing without a watch is kept only when
// the folder was last changed well before it was read: a tick is
// milliseconds, or two seconds where a file system keeps whole seconds only
// (FAT sticks).
bool SettledLongEnough(const struct stat& st)
{
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nAgeNs = (long long)(now.tv_sec - st.st_mtim.tv_sec) * 1000000000LL +
                             (now.tv_nsec - st.st_mtim.tv_nsec);
    const long long nNeedNs = st.st_mtim.tv_nsec == 0 ? 3000000000LL : 100000000LL;
    return nAgeNs > nNeedNs;
}

bool SameFolderState(const FolderNames& kept, const struct stat& st)
{
    return kept.dev == st.st_dev && kept.ino == st.st_ino && kept.mtime.tv_sec == st.st_mtim.tv_sec &&
           kept.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// A host name a program can spell, as the program spells it; false for one
// whose characters the code page lacks: its '?' would otherwise stand in for
// any character.
bool AnsiName(std::string_view strEntry, std::string& strAnsi)
{
    strAnsi = KvHostTextToAnsi(strEntry);
    return KvAnsiToHostText(strAnsi) == strEntry;
}

void AddName(FolderNames& listing, std::string_view strEntry)
{
    std::string strAnsi;
    if (AnsiName(strEntry, strAnsi))
        listing.names[UpperName(strAnsi)].emplace(strEntry);
    ++listing.ullChanges;
}

void RemoveName(FolderNames& listing, std::string_view strEntry)
{
    ++listing.ullChanges;
    std::string strAnsi;
    if (!AnsiName(strEntry, strAnsi))
        return;
    auto it = listing.names.find(UpperName(strAnsi));
    if (it == listing.names.end())
        return;
    it->second.erase(std::string(strEntry));
    if (it->second.empty())
        listing.names.erase(it);
}

// Whether the host tells a folder's watch of every change to its names: a
// watch tells only of the changes this machine makes, so a folder of a
// network share, which another machine's design program writes into, or of
// a user-space file system does not qualify.
bool WatchHearsEveryChange(const std::string& strHostFolder)
{
    struct statfs fs;
    if (statfs(strHostFolder.c_str(), &fs) != 0)
        return false;
    switch ((unsigned long)fs.f_type) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x58465342UL: // xfs
    case 0x9123683EUL: // btrfs
    case 0x01021994UL: // tmpfs
    case 0xF2F52010UL: // f2fs
    case 0x2FC12FC1UL: // zfs
        return true;
    default:
        return false;
    }
}

// The watches of the kept folders, all on one descriptor of this process.
// Called under FolderNamesLock.
struct FolderWatches
{
    int iFd = -1;
    int iPid = 0;
    std::unordered_map<int, std::string> folders; // watch -> kept folder

    void DropWatched()
    {
        for (auto it = KeptFolderNames().begin(); it != KeptFolderNames().end();)
            it = it->second.iWatch >= 0 ? KeptFolderNames().erase(it) : std::next(it);
        folders.clear();
    }
    // The descriptor of this process; -1 when the host gives none.
    int Fd()
    {
        if (iFd >= 0 && iPid != KvThisProcessId()) {
            // A forked copy: the parent's watches stay the parent's.
            close(iFd);
            iFd = -1;
            DropWatched();
        }
        if (iFd < 0) {
            iFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            iPid = KvThisProcessId();
        }
        return iFd;
    }
    void Forget(int iWatch)
    {
        auto it = folders.find(iWatch);
        if (it == folders.end())
            return;
        auto itKept = KeptFolderNames().find(it->second);
        if (itKept != KeptFolderNames().end() && itKept->second.iWatch == iWatch)
            KeptFolderNames().erase(itKept);
        folders.erase(it);
    }
    // Every change since the last look, applied to the kept listings.
    void Drain()
    {
        // A forked copy hears nothing of its parent's watches: what they
        // kept is read again.
        if (iFd >= 0 && iPid != KvThisProcessId())
            Fd();
        if (iFd < 0)
            return;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = read(iFd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            for (ssize_t i = 0; i < n;) {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + i);
                i += ssize_t(sizeof(inotify_event) + pEvent->len);
                if (pEvent->mask & IN_Q_OVERFLOW) {
                    // Changes were lost: every watched listing is read again.
                    for (const auto& [iWatch, strFolder] : folders)
                        inotify_rm_watch(iFd, iWatch);
                    DropWatched();
                    continue;
                }
                if (pEvent->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                    if (!(pEvent->mask & IN_IGNORED))
                        inotify_rm_watch(iFd, pEvent->wd);
                    Forget(pEvent->wd);
                    continue;
                }
                auto it = folders.find(pEvent->wd);
                if (it == folders.end() || pEvent->len == 0)
                    continue;
                auto itKept = KeptFolderNames().find(it->second);
                if (itKept == KeptFolderNames().end() || itKept->second.iWatch != pEvent->wd)
                    continue;
                const std::string_view strEntry(pEvent->name);
                if (pEvent->mask & (IN_CREATE | IN_MOVED_TO))
                    AddName(itKept->second, strEntry);
                else if (pEvent->mask & (IN_DELETE | IN_MOVED_FROM))
                    RemoveName(itKept->second, strEntry);
            }
            // A read stops early only where the queue ran dry: room left
            // for the largest event means none was waiting, and asking again
            // would only hear so.
            if (size_t(n) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer)
                return;
        }
    }
    void Unwatch(const FolderNames& listing)
    {
        if (listing.iWatch < 0)
            return;
        if (iFd >= 0 && iPid == KvThisProcessId())
            inotify_rm_watch(iFd, listing.iWatch);
        folders.erase(listing.iWatch);
    }
};

FolderWatches& Watches()
{
    static FolderWatches watches;
    return watches;
}

bool FoundIn(const FolderNames& listing, const std::string& strWanted, std::string& strFound)
{
    auto itName = listing.names.find(strWanted);
    if (itName == listing.names.end())
        return false;
    strFound = *itName->second.begin();
    return true;
}

// The host name in a folder that matches a program name without regard to
// case; when several do, the first in byte order, so the choice is stable.
// pbDrained: whether the caller's call has read the watches' events since
// it began; then a kept listing already holds every change made before the
// call, and reading them again would only ask the host once more per name.
bool FindNameNoCase(const std::string& strHostFolder, const std::string& strAnsiName, std::string& strFound,
                    const struct stat* pFolderStatus, ListingRef* pWatched = nullptr, bool* pbDrained = nullptr)
{
    if (pWatched)
        pWatched->ullId = 0;
    const std::string strFolder = strHostFolder.empty() ? "." : strHostFolder;
    struct stat stFolder;
    if (pFolderStatus != nullptr)
        stFolder = *pFolderStatus;
    const bool bKeepable = strFolder[0] == '/' && (pFolderStatus != nullptr || stat(strFolder.c_str(), &stFolder) == 0) &&
                           S_ISDIR(stFolder.st_mode);
    const std::string strWanted = UpperName(strAnsiName);
    std::unique_lock<std::mutex> guard(FolderNamesLock(), std::defer_lock);
    FolderWatches& watches = Watches();
    int iWatch = -1;
    if (bKeepable) {
        guard.lock();
        if (!pbDrained || !*pbDrained)
            watches.Drain();
        if (pbDrained)
            *pbDrained = true;
        auto it = KeptFolderNames().find(strFolder);
        if (it != KeptFolderNames().end()) {
            const FolderNames& kept = it->second;
            const bool bSameFolder = kept.dev == stFolder.st_dev && kept.ino == stFolder.st_ino;
            if (kept.iWatch >= 0 ? bSameFolder : SameFolderState(kept, stFolder)) {
                if (pWatched && kept.iWatch >= 0)
                    *pWatched = ListingRef {strFolder, kept.ullId, kept.ullChanges};
                return FoundIn(kept, strWanted, strFound);
            }
            watches.Unwatch(kept);
            KeptFolderNames().erase(it);
        }
        // The watch comes first: whatever changes while the folder is read
        // reaches the listing as an event afterwards.
        const int iFd = watches.Fd();
        if (iFd >= 0) {
            iWatch = inotify_add_watch(iFd, strFolder.c_str(),
                                       IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                           IN_MOVE_SELF | IN_ONLYDIR);
            // One folder by two names shares one watch: only the first name
            // is kept watched.
            if (iWatch >= 0 && watches.folders.count(iWatch) != 0 && watches.folders[iWatch] != strFolder)
                iWatch = -1;
        }
        if (iWatch < 0)
            guard.unlock();
    }
    DIR* pDir = opendir(strFolder.c_str());
    if (!pDir) {
        if (iWatch >= 0)
            inotify_rm_watch(watches.iFd, iWatch);
        return false;
    }
    FolderNames listing;
    bool bFound = false;
    while (struct dirent* pEntry = readdir(pDir)) {
        std::string_view strEntry = pEntry->d_name;
        if (strEntry == "." || strEntry == "..")
            continue;
        std::string strAnsi;
        if (!AnsiName(strEntry, strAnsi))
            continue;
        if (bKeepable)
            listing.names[UpperName(strAnsi)].emplace(strEntry);
        if (!KvNamesEqualNoCase(strAnsi, strAnsiName))
            continue;
        if (!bFound || strEntry < strFound) {
            strFound = std::string(strEntry);
            bFound = true;
        }
    }
    closedir(pDir);
    if (!bKeepable)
        return bFound;
    listing.dev = stFolder.st_dev;
    listing.ino = stFolder.st_ino;
    listing.mtime = stFolder.st_mtim;
    if (iWatch >= 0) {
        // Held since before the watch began: no event has been taken yet.
        // A bound on what is kept: the folders of one project, not every
        // folder a file dialog ever looked into.
        if (KeptFolderNames().size() >= 64) {
            for (auto& [strKept, kept] : KeptFolderNames())
                watches.Unwatch(kept);
            KeptFolderNames().clear();
        }
        listing.iWatch = iWatch;
        listing.bEveryChangeHeard = WatchHearsEveryChange(strFolder);
        listing.ullId = NextListingId();
        watches.folders[iWatch] = strFolder;
        KeptFolderNames()[strFolder] = std::move(listing);
        watches.Drain();
        auto it = KeptFolderNames().find(strFolder);
        if (it != KeptFolderNames().end()) {
            bFound = FoundIn(it->second, strWanted, strFound);
            if (pWatched && it->second.iWatch >= 0)
                *pWatched = ListingRef {strFolder, it->second.ullId, it->second.ullChanges};
        }
        return bFound;
    }
    struct stat stAfter;
    if (stat(strFolder.c_str(), &stAfter) == 0 && SameFolderState(listing, stAfter) && SettledLongEnough(stAfter)) {
        guard.lock();
        if (KeptFolderNames().size() >= 64) {
            for (auto& [strKept, kept] : KeptFolderNames())
                watches.Unwatch(kept);
            KeptFolderNames().clear();
        }
        auto it = KeptFolderNames().find(strFolder);
        if (it != KeptFolderNames().end())
            watches.Unwatch(it->second);
        listing.ullId = NextListingId();
        KeptFolderNames()[strFolder] = std::move(listing);
    }
    return bFound;
}

// The program names below a host folder, each spelt as given.
std::string ExactHostPath(std::string strHost, std::span<const std::string> names)
{
    size_t nSize = strHost.size();
    for (const std::string& strName : names)
        nSize += strName.size() + 1;
    strHost.reserve(nSize);
    for (const std::string& strName : names) {
        if (!strHost.empty() && strHost.back() != '/')
            strHost += '/';
        // Plain ASCII is the same text on the host.
        if (std::all_of(strName.begin(), strName.end(), [](char ch) { return (unsigned char)ch < 0x80; }))
            strHost += strName;
        else
            strHost += KvAnsiToHostText(strName);
    }
    return strHost;
}

// A path's last name alone, as names to walk.
std::span<const std::string> LastName(const std::vector<std::string>& names)
{
    return std::span<const std::string>(names).last(1);
}

// The last looks at host paths of one conversion, kept so that a path the
// conversion has just looked at is not looked at again: the walk starts
// with the folder and the whole path its caller has already tried. The
// last look that found something is handed to the caller, who then needs
// no look of its own at the file.
struct PathLooks
{
    struct Look
    {
        std::string strPath;
        int iResult = -1;
        int iErrno = 0;
        struct stat st {};
    };
    Look looks[4];
    int iNext = 0;
    const Look* pFound = nullptr;
    // Whether this conversion has read the watches' events: once is enough
    // for all its looks into kept listings.
    bool bDrained = false;

    // What stat would say of a folder just looked at that is no link.
    const struct stat* pFolderStatus(std::string_view strPath) const
    {
        for (const Look& look : looks)
            if (look.iResult == 0 && look.strPath == strPath && S_ISDIR(look.st.st_mode))
                return &look.st;
        return nullptr;
    }
    int Lstat(const std::string& strPath)
    {
        for (const Look& look : looks)
            if (!look.strPath.empty() && look.strPath == strPath) {
                errno = look.iErrno;
                pFound = look.iResult == 0 ? &look : nullptr;
                return look.iResult;
            }
        Look& look = looks[iNext];
        iNext = (iNext + 1) % 4;
        look.strPath = strPath;
        look.iResult = lstat(strPath.c_str(), &look.st);
        look.iErrno = look.iResult == 0 ? 0 : errno;
        pFound = look.iResult == 0 ? &look : nullptr;
        errno = look.iErrno;
        return look.iResult;
    }
    // What lstat would have said of a name its folder's listing lacks.
    void NoteMissing(const std::string& strPath)
    {
        Look* pLook = nullptr;
        for (Look& look : looks)
            if (look.strPath == strPath)
                pLook = &look;
        if (pLook == nullptr) {
            pLook = &looks[iNext];
            iNext = (iNext + 1) % 4;
        }
        pLook->strPath = strPath;
        pLook->iResult = -1;
        pLook->iErrno = ENOENT;
        pFound = nullptr;
    }
};

// What the kept listing of a folder this conversion has just looked at says
// of a name in it, when the listing may answer for the host: its watch hears
// every change (events read during this very call) and the path still leads
// to the folder it watches. A name missing there, in every case, is missing
// on disk; a name there only in other cases is that name. Where the name is
// there as spelt, or nothing may be told, the host is asked.
enum class Listed { Ask, Missing, OtherCase };
Listed ListedName(const std::string& strHost, const std::string& strName, const std::string& strHostName,
                  PathLooks& looks, std::string& strFound, ListingRef& watched)
{
    if (strHost.empty() || strHost[0] != '/' || strHostName.size() > NAME_MAX)
        return Listed::Ask;
    // A folder the user may list but not search gives lstat an error of
    // its own: only a folder of this user's that it may search is told by
    // its listing. The program never changes the user it runs as; a forked
    // copy may, before it runs another program.
    static std::atomic<long long> s_nUserOfProcess {-1};
    long long nUserOfProcess = s_nUserOfProcess.load(std::memory_order_relaxed);
    if (nUserOfProcess < 0 || int(nUserOfProcess >> 32) != KvThisProcessId()) {
        nUserOfProcess = ((long long)KvThisProcessId() << 32) | (long long)geteuid();
        s_nUserOfProcess.store(nUserOfProcess, std::memory_order_relaxed);
    }
    const struct stat* pFolder = looks.pFolderStatus(strHost);
    if (pFolder == nullptr || pFolder->st_uid != uid_t(nUserOfProcess & 0xFFFFFFFFLL) || !(pFolder->st_mode & S_IXUSR))
        return Listed::Ask;
    // The listing holds a host name under the program's name only where the
    // two spell each other.
    const bool bAscii = std::all_of(strName.begin(), strName.end(), [](char ch) { return (unsigned char)ch < 0x80; });
    std::string strAnsi;
    if (!bAscii && (!AnsiName(strHostName, strAnsi) || strAnsi != strName))
        return Listed::Ask;
    std::lock_guard<std::mutex> guard(FolderNamesLock());
    FolderWatches& watches = Watches();
    if (!looks.bDrained)
        watches.Drain();
    looks.bDrained = true;
    // Names kept by the process this one was forked from are not heard of.
    if (watches.iFd < 0 || watches.iPid != KvThisProcessId())
        return Listed::Ask;
    const auto it = KeptFolderNames().find(strHost);
    if (it == KeptFolderNames().end())
        return Listed::Ask;
    const FolderNames& kept = it->second;
    if (kept.iWatch < 0 || !kept.bEveryChangeHeard || kept.dev != pFolder->st_dev || kept.ino != pFolder->st_ino)
        return Listed::Ask;
    const auto itName = kept.names.find(UpperName(strName));
    if (itName == kept.names.end())
        return Listed::Missing;
    if (itName->second.count(strHostName) != 0)
        return Listed::Ask;
    strFound = *itName->second.begin();
    watched = ListingRef {strHost, kept.ullId, kept.ullChanges};
    return Listed::OtherCase;
}

// Folders whose program names differed from the host's in case, as a walk
// resolved them: a project's folder spelt in capitals is walked again for
// every file of it otherwise, a look and a listing's check per name on the
// way. A folder stays resolved while every listing a name of it was found in
// is kept, watched and unchanged, and its path still leads to the very
// folder (device and inode) it led to: a folder has one parent, so the same
// folder at the same path is the same chain of folders, whose watched
// listings would have told of any name that could change the walk's answer.
struct ResolvedFolder
{
    std::string strHost;
    // The folder as the walk that resolved it had it spelt, where that
    // spelling is known missing (its first name that differs was missing
    // from a listing that is watched and unchanged since); else empty.
    std::string strSpelt;
    dev_t dev = 0;
    ino_t ino = 0;
    std::vector<ListingRef> listings;
};

std::unordered_map<std::string, ResolvedFolder>& ResolvedFolders()
{
    static std::unordered_map<std::string, ResolvedFolder> resolved;  // under FolderNamesLock
    return resolved;
}

// The key of the folder of a path's names (all but the last) below a start.
std::string ResolvedKey(const std::string& strStart, std::span<const std::string> names)
{
    size_t nSize = strStart.size();
    for (size_t i = 0; i + 1 < names.size(); ++i)
        nSize += names[i].size() + 1;
    std::string strKey;
    strKey.reserve(nSize);
    strKey = strStart;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        strKey += '\\';
        for (char ch : names[i])
            strKey += (char)KvCp1252ToUpper((unsigned char)ch);
    }
    return strKey;
}

// Whether a host path is what ExactHostPath makes of these names, told
// without making it where every name is plain ASCII.
bool IsExactHostPath(std::string_view str, const std::string& strHost, std::span<const std::string> names)
{
    if (!std::all_of(names.begin(), names.end(), [](const std::string& strName) {
            return std::all_of(strName.begin(), strName.end(), [](char ch) { return (unsigned char)ch < 0x80; });
        }))
        return str == ExactHostPath(strHost, names);
    size_t n = 0;
    auto bTake = [&](std::string_view strPart) {
        if (str.size() - n < strPart.size() || str.substr(n, strPart.size()) != strPart)
            return false;
        n += strPart.size();
        return true;
    };
    if (!bTake(strHost))
        return false;
    for (const std::string& strName : names) {
        if (n != 0 && str[n - 1] != '/' && !bTake("/"))
            return false;
        if (!bTake(strName))
            return false;
    }
    return n == str.size();
}

// The host folder of a path's names but the last, where a walk resolved it
// and it still holds; bSpeltMissing tells that the folder as these names
// spell it is not there.
bool ResolvedFolderOf(const std::string& strStart, std::span<const std::string> names, PathLooks& looks,
                      std::string& strFolder, bool* pbSpeltMissing = nullptr)
{
    if (pbSpeltMissing)
        *pbSpeltMissing = false;
    if (names.size() < 2 || strStart.empty() || strStart[0] != '/')
        return false;
    std::string strResolved;
    dev_t dev = 0;
    ino_t ino = 0;
    bool bSpeltMissing = false;
    {
        std::lock_guard<std::mutex> guard(FolderNamesLock());
        auto it = ResolvedFolders().find(ResolvedKey(strStart, names));
        if (it == ResolvedFolders().end())
            return false;
        if (!looks.bDrained)
            Watches().Drain();
        looks.bDrained = true;
        for (const ListingRef& ref : it->second.listings) {
            auto itKept = KeptFolderNames().find(ref.strFolder);
            if (itKept == KeptFolderNames().end() || itKept->second.iWatch < 0 || itKept->second.ullId != ref.ullId ||
                itKept->second.ullChanges != ref.ullChanges) {
                ResolvedFolders().erase(it);
                return false;
            }
        }
        // What the look below needs: the listings it rested on stay kept.
        strResolved = it->second.strHost;
        dev = it->second.dev;
        ino = it->second.ino;
        if (pbSpeltMissing)
            bSpeltMissing = !it->second.strSpelt.empty() &&
                            IsExactHostPath(it->second.strSpelt, strStart, names.first(names.size() - 1));
    }
    if (looks.Lstat(strResolved) != 0 || !S_ISDIR(looks.pFound->st.st_mode) || looks.pFound->st.st_dev != dev ||
        looks.pFound->st.st_ino != ino)
        return false;
    strFolder = std::move(strResolved);
    if (pbSpeltMissing)
        *pbSpeltMissing = bSpeltMissing;
    return true;
}

void KeepResolvedFolder(const std::string& strStart, std::span<const std::string> names, const std::string& strFolder,
                        std::vector<ListingRef>&& listings)
{
    struct stat st;
    if (lstat(strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    // The spelling is known missing only where its first name that differs
    // is missing now, after the listing it was resolved in was taken: a
    // name made since is an event of that listing's watch.
    std::string strSpelt;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        const std::string strPrefix = ExactHostPath(strStart, names.first(i + 1));
        if (strFolder == strPrefix || strFolder.compare(0, strPrefix.size() + 1, strPrefix + "/") == 0)
            continue;
        struct stat stSpelt;
        if (lstat(strPrefix.c_str(), &stSpelt) != 0 && errno == ENOENT)
            strSpelt = ExactHostPath(strStart, names.first(names.size() - 1));
        break;
    }
    std::lock_guard<std::mutex> guard(FolderNamesLock());
    // A bound on what is kept, as for the listings.
    if (ResolvedFolders().size() >= 256)
        ResolvedFolders().clear();
    ResolvedFolders()[ResolvedKey(strStart, names)] =
        ResolvedFolder {strFolder, std::move(strSpelt), st.st_dev, st.st_ino, std::move(listings)};
}

// Walks the program names below a host folder, taking each name as it is on
// disk when only its case differs. From the first name that does not exist
// the rest is kept as given: that is the part a caller is about to create.
std::string WalkNames(std::string strHost, std::span<const std::string> names, PathLooks& looks)
{
    // Only a walk of more than a name may keep the folder it resolves.
    const std::string strStart = names.size() > 1 ? strHost : std::string();
    // Most walks are for a file not made yet in a folder that is there as
    // spelt: every name before the last would be kept as given, so one look
    // at that folder replaces a look per name on the way.
    size_t nFirst = 0;
    if (names.size() > 1) {
        std::string strFolder = ExactHostPath(strHost, names.first(names.size() - 1));
        if (looks.Lstat(strFolder) == 0) {
            strHost = std::move(strFolder);
            nFirst = names.size() - 1;
        }
    }
    bool bLooking = true;
    looks.pFound = nullptr;
    // The watched listings the folder's names were found in; a folder with
    // a name found otherwise (a listing without a watch) is not kept.
    std::vector<ListingRef> listings;
    bool bKeepable = nFirst == 0 && names.size() > 1 && !strStart.empty() && strStart[0] == '/';
    for (size_t i = nFirst; i < names.size(); ++i) {
        const std::string& strName = names[i];
        std::string strHostName = KvAnsiToHostText(strName);
        looks.pFound = nullptr;
        if (strName == "..") {
            bKeepable = false;
            strHost = JoinHost(strHost, strHostName);
            continue;
        }
        // The path as spelt, while the walk's answer keeps the name so.
        std::string strExact;
        bool bSpelt = false;
        if (bLooking) {
            strExact = JoinHost(strHost, strHostName);
            bSpelt = true;
            std::string strListed;
            ListingRef listed;
            const Listed answer = ListedName(strHost, strName, strHostName, looks, strListed, listed);
            if (answer == Listed::Missing) {
                looks.NoteMissing(strExact);
                bLooking = false;
            } else if (answer == Listed::OtherCase) {
                strHostName = std::move(strListed);
                bSpelt = false;
                listings.push_back(std::move(listed));
            } else if (looks.Lstat(strExact) != 0) {
                std::string strFound;
                ListingRef watched;
                if ((errno == ENOENT || errno == ENOTDIR) &&
                    FindNameNoCase(strHost, strName, strFound, looks.pFolderStatus(strHost), &watched,
                                   &looks.bDrained)) {
                    strHostName = strFound;
                    bSpelt = false;
                    if (watched.ullId != 0)
                        listings.push_back(std::move(watched));
                    else
                        bKeepable = false;
                } else {
                    bLooking = false;
                }
            }
        }
        strHost = bSpelt ? std::move(strExact) : JoinHost(strHost, strHostName);
        // The whole folder resolved, some of it by case: kept for the next
        // path in it. The walk's own look at the last name follows.
        if (i + 2 == names.size() && bKeepable && bLooking && !listings.empty())
            KeepResolvedFolder(strStart, names, strHost, std::move(listings));
    }
    return strHost;
}

std::string ResolveNames(std::string strHost, std::span<const std::string> names, PathLooks& looks)
{
    // A folder a walk resolved by case, from this very spelling, leads to
    // the only folder there is: the path as spelt is not there to look at.
    // A job folder spelt in capitals is asked for every file of the job.
    std::string strFolder;
    bool bSpeltMissing = false;
    if (ResolvedFolderOf(strHost, names, looks, strFolder, &bSpeltMissing) && bSpeltMissing)
        return WalkNames(std::move(strFolder), names.last(1), looks);
    // A path that exists as spelt needs no walk: every name on the way is
    // there as given, which is what the walk would keep. A folder resolved
    // from another spelling is left to the walk, as above.
    const std::string strExactAll = ExactHostPath(strHost, names);
    if (!names.empty() && looks.Lstat(strExactAll) == 0)
        return strExactAll;
    return WalkNames(std::move(strHost), names, looks);
}

struct ProgramPath
{
    char chDrive = 0; // upper case; 0 for a relative path
    std::vector<std::string> names;
    bool bTrailingSep = false;
};

std::string_view StripLongPrefix(std::string_view str)
{
    if (str.size() >= 4 && IsSep(str[0]) && IsSep(str[1]) && str[2] == '?' && IsSep(str[3]))
        return str.substr(4);
    return str;
}

bool IsUnc(std::string_view str)
{
    return str.size() >= 2 && IsSep(str[0]) && IsSep(str[1]);
}

bool IsAbsoluteProgramPath(std::string_view str)
{
    return (str.size() >= 2 && IsDriveLetter(str[0]) && str[1] == ':') || (!str.empty() && IsSep(str[0]));
}

std::string UncToHost(std::string_view str)
{
    std::string strHost = "//";
    std::vector<std::string> names = SplitNames(str);
    for (size_t i = 0; i < names.size(); ++i)
        strHost += (i ? "/" : "") + KvAnsiToHostText(names[i]);
    return strHost;
}

// Parses an already absolute, normalised program path ("C:\a\b").
ProgramPath ParseFull(const std::string& strFull)
{
    ProgramPath path;
    path.chDrive = (char)KvCp1252ToUpper((unsigned char)strFull[0]);
    path.names = SplitNames(std::string_view(strFull).substr(2));
    path.bTrailingSep = !path.names.empty() && IsSep(strFull.back());
    return path;
}

std::string FormatFull(const ProgramPath& path)
{
    std::string str;
    str += path.chDrive;
    str += ":\\";
    for (size_t i = 0; i < path.names.size(); ++i) {
        if (i)
            str += '\\';
        str += path.names[i];
    }
    if (path.bTrailingSep && !path.names.empty())
        str += '\\';
    return str;
}

std::vector<std::string> SplitHostNormalised(const std::string& strHost)
{
    std::vector<std::string> names;
    AppendNormalised(names, SplitNames(strHost));
    return names;
}

} // namespace kv_winpath


std::string KvAnsiToHostText(std::string_view strAnsi)
{
    return KvToUtf8(strAnsi.data(), (int)strAnsi.size());
}

std::string KvHostTextToAnsi(std::string_view strHost)
{
    std::string str;
    str.reserve(strHost.size());
    size_t i = 0;
    while (i < strHost.size()) {
        unsigned char b = (unsigned char)strHost[i];
        int nMore = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = nMore == 0 ? b : nMore == 1 ? (b & 0x1F) : nMore == 2 ? (b & 0x0F) : (b & 0x07);
        bool bValid = nMore >= 0 && i + nMore < strHost.size();
        for (int k = 1; bValid && k <= nMore; ++k) {
            unsigned char c = (unsigned char)strHost[i + k];
            if ((c & 0xC0) != 0x80)
                bValid = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!bValid) {
            str += '?';
            ++i;
            continue;
        }
        int n = KvUnicodeToCp1252(cp);
        str += n < 0 ? '?' : (char)n;
        i += nMore + 1;
    }
    return str;
}

bool KvNamesEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Most names compared are spelt alike: one comparison of the bytes
    // answers those without folding each letter.
    if (a == b)
        return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (KvCp1252ToUpper((unsigned char)a[i]) != KvCp1252ToUpper((unsigned char)b[i]))
            return false;
    return true;
}

std::string KvDrivesRootFolder()
{
    // Asked for every path the program hands over, and read anew each time,
    // as the environment and the current folder may change between: each
    // name is looked up only when the one before it left the answer open.
    std::string strRoot;
    if (const char* pszDrives = getenv("KAPVIEWER_DRIVES"); pszDrives && *pszDrives)
        strRoot = pszDrives;
    else if (const char* pszData = getenv("XDG_DATA_HOME"); pszData && *pszData == '/')
        strRoot = std::string(pszData) + "/kapviewer/drives";
    else
        strRoot = KvHostHomeFolder() + "/.local/share/kapviewer/drives";
    if (strRoot[0] != '/')
        strRoot = kv_winpath::JoinHost(kv_winpath::HostCurrentFolder(), strRoot);
    while (strRoot.size() > 1 && strRoot.back() == '/')
        strRoot.pop_back();
    return strRoot;
}

std::string KvDriveHostFolder(char chDrive)
{
    if (!kv_winpath::IsDriveLetter(chDrive))
        return std::string();
    char chLower = (char)(chDrive | 0x20);
    if (chLower == 'z')
        return "/";
    std::string strFolder = KvDrivesRootFolder() + "/" + chLower;
    kv_winpath::MakeFolders(strFolder);
    return strFolder;
}

std::string KvHostSharedTempFolder()
{
    const char* psz = getenv("TMPDIR");
    std::string str = (psz && *psz == '/') ? psz : "/tmp";
    while (str.size() > 1 && str.back() == '/')
        str.pop_back();
    return str;
}

bool KvMakePrivateHostFolder(const std::string& strFolder)
{
    if (strFolder.empty())
        return false;
    struct stat st;
    bool bThere = lstat(strFolder.c_str(), &st) == 0;
    if (!bThere) {
        if (mkdir(strFolder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        bThere = lstat(strFolder.c_str(), &st) == 0;
    }
    // never a link, never someone else's, never open to others
    if (!bThere || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    return (st.st_mode & 077) == 0 || chmod(strFolder.c_str(), 0700) == 0;
}

std::string KvPrivateTempFolderName()
{
    std::string strBase = KvHostSharedTempFolder();
    return (strBase == "/" ? std::string() : strBase) + "/kapviewer-" + std::to_string(geteuid());
}

std::string KvHostTempFolder()
{
    // The folder's usual name is known to every user of the machine: one who
    // took it first gets nothing of ours, and this run makes a folder of a
    // name nobody could guess instead (kept for the rest of the run, so that
    // the files it puts there are found again).
    static std::mutex lock;
    static std::string strTakenBase, strOwnFolder;
    const std::string strFolder = KvPrivateTempFolderName();
    if (KvMakePrivateHostFolder(strFolder))
        return strFolder;
    const std::string strBase = KvHostSharedTempFolder();
    std::lock_guard<std::mutex> guard(lock);
    if (strTakenBase != strBase || !KvMakePrivateHostFolder(strOwnFolder)) {
        std::string strTemplate = strFolder + "-XXXXXX";
        if (!mkdtemp(strTemplate.data()))
            return strFolder;  // what follows fails as in a folder it may not write to
        strTakenBase = strBase;
        strOwnFolder = strTemplate;
    }
    return strOwnFolder;
}

std::string KvWindowsProgramFolder()
{
    return "C:\\windows";
}

namespace kv_winpath {

// Whether a program path is already in its full form but for the case of
// its drive letter: from a drive's root, backslashes alone, single ones (the
// last may end the path), and no name that is ".", ".." or ends in a dot or
// a blank. Nearly every path the program hands over is one: it needs none
// of the normalising.
bool IsAlreadyFull(std::string_view str)
{
    if (str.size() < 3 || !IsDriveLetter(str[0]) || str[1] != ':' || str[2] != '\\')
        return false;
    size_t nStart = 3;
    for (size_t i = 3; i <= str.size(); ++i) {
        if (i < str.size() && str[i] != '\\') {
            if (str[i] == '/')
                return false;
            continue;
        }
        const std::string_view strName = str.substr(nStart, i - nStart);
        // Only the path's end may follow a separator at once; "." and ".."
        // end in a dot.
        if (strName.empty())
            return i == str.size();
        if (strName.back() == '.' || strName.back() == ' ')
            return false;
        nStart = i + 1;
    }
    return true;
}

// The full, normalised form of a program path that is not UNC, as drive and
// names: what KvFullProgramPath spells, without spelling it.
ProgramPath FullPathOf(std::string_view str)
{
    if (IsAlreadyFull(str)) {
        ProgramPath path;
        path.chDrive = (char)KvCp1252ToUpper((unsigned char)str[0]);
        path.names = SplitNames(str.substr(3));
        path.bTrailingSep = str.size() > 3 && str.back() == '\\';
        return path;
    }
    // Only a path that is not full needs the current folder: asking the host
    // for it on every file name would cost more than the rest of the work.
    auto current = [] {
        ProgramPath folder = ParseFull(KvToProgramPath(HostCurrentFolder().c_str()));
        folder.bTrailingSep = false;
        return folder;
    };
    ProgramPath path;
    std::string_view strRest = str;
    if (str.size() >= 2 && IsDriveLetter(str[0]) && str[1] == ':') {
        path.chDrive = (char)KvCp1252ToUpper((unsigned char)str[0]);
        strRest = str.substr(2);
        // "C:name" is relative to the drive's current folder; only the
        // current drive has one here, the others start at their root.
        if (strRest.empty() || !IsSep(strRest[0])) {
            const ProgramPath folder = current();
            if (path.chDrive == folder.chDrive)
                path.names = folder.names;
        }
    } else if (!str.empty() && IsSep(str[0])) {
        path.chDrive = current().chDrive;
    } else {
        path = current();
    }
    AppendNormalised(path.names, SplitNames(strRest));
    path.bTrailingSep = !strRest.empty() && IsSep(strRest.back()) && !path.names.empty();
    return path;
}

} // namespace kv_winpath

std::string KvFullProgramPath(const char* pszProgramPath)
{
    std::string_view str = kv_winpath::StripLongPrefix(pszProgramPath ? pszProgramPath : "");
    if (kv_winpath::IsUnc(str)) {
        std::string strUnc = "\\\\";
        std::vector<std::string> names = kv_winpath::SplitNames(str);
        for (size_t i = 0; i < names.size(); ++i)
            strUnc += (i ? "\\" : "") + names[i];
        return strUnc;
    }
    if (kv_winpath::IsAlreadyFull(str)) {
        std::string strFull(str);
        strFull[0] = (char)KvCp1252ToUpper((unsigned char)strFull[0]);
        return strFull;
    }
    return kv_winpath::FormatFull(kv_winpath::FullPathOf(str));
}

namespace kv_winpath {

// What IsAlreadyFull tells, for a path with a name, no trailing separator
// and no letter outside ASCII, in one pass over it.
bool IsPlainFullPath(std::string_view str)
{
    if (str.size() < 4 || !IsDriveLetter(str[0]) || str[1] != ':' || str[2] != '\\')
        return false;
    char chPrev = '\\';
    for (size_t i = 3; i < str.size(); ++i) {
        const char ch = str[i];
        if ((unsigned char)ch >= 0x80 || ch == '/')
            return false;
        if (ch == '\\' && (chPrev == '\\' || chPrev == '.' || chPrev == ' '))
            return false;
        chPrev = ch;
    }
    return chPrev != '\\' && chPrev != '.' && chPrev != ' ';
}

enum class PlainLook { NotPlain, There, Missing };
// A full program path of plain ASCII names, with no trailing separator,
// looked at as it is spelt on the host, where no walk resolved its folder by
// case: its text alone gives the host path and the folder's key, with no
// name split off it. Nearly every path the program hands over is one.
PlainLook LookAtPlainPath(std::string_view str, PathLooks& looks, std::string& strHost, std::string& strStart)
{
    if (!IsPlainFullPath(str))
        return PlainLook::NotPlain;
    const char chLower = (char)(str[0] | 0x20);
    strStart = chLower == 'z' ? std::string("/") : KvDrivesRootFolder() + "/" + chLower;
    const std::string_view strNames = str.substr(3);
    if (const size_t nLast = strNames.rfind('\\'); nLast != std::string_view::npos) {
        std::string strKey(strStart.size() + 1 + nLast, '\\');
        std::copy(strStart.begin(), strStart.end(), strKey.begin());
        // ASCII's upper case is the code page's.
        std::transform(strNames.begin(), strNames.begin() + ptrdiff_t(nLast), strKey.begin() + ptrdiff_t(strStart.size() + 1),
                       [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; });
        std::lock_guard<std::mutex> guard(FolderNamesLock());
        if (ResolvedFolders().count(strKey) != 0)
            return PlainLook::NotPlain;
    }
    strHost.reserve(strStart.size() + 1 + strNames.size());
    strHost = strStart;
    if (strHost.back() != '/')
        strHost += '/';
    const size_t nNames = strHost.size();
    strHost += strNames;
    std::replace(strHost.begin() + ptrdiff_t(nNames), strHost.end(), '\\', '/');
    return looks.Lstat(strHost) == 0 ? PlainLook::There : PlainLook::Missing;
}

std::string ToHostPath(const char* pszProgramPath, PathLooks& looks)
{
    if (!pszProgramPath)
        return std::string();
    std::string_view str = StripLongPrefix(pszProgramPath);
    if (IsUnc(str))
        return UncToHost(str);

    if (IsAbsoluteProgramPath(str)) {
        std::string strPlain, strStart;
        const PlainLook plain = LookAtPlainPath(str, looks, strPlain, strStart);
        if (plain == PlainLook::There)
            return strPlain;
        ProgramPath path = FullPathOf(str);
        if (plain == PlainLook::Missing) {
            // Not there as spelt, and no folder of it resolved: the walk
            // starts at the drive (host root for Z:), as for any such path.
            if (strStart == "/")
                return WalkNames(strStart, path.names, looks);
            return WalkNames(looks.Lstat(strStart) == 0 && S_ISDIR(looks.pFound->st.st_mode)
                                 ? strStart
                                 : KvDriveHostFolder(path.chDrive),
                             path.names, looks);
        }
        // A path there as spelt has its drive folder: it needs neither the
        // drive folder's look nor the walk.
        std::string strHost;
        bool bSpeltMissing = false;
        const char chLower = (char)(path.chDrive | 0x20);
        if (chLower == 'z' || !IsDriveLetter(path.chDrive) || path.names.empty())
            strHost = ResolveNames(KvDriveHostFolder(path.chDrive), path.names, looks);
        // The plain look has the drive folder's name already, when it made it.
        else if (const std::string strDrive = strStart.empty() ? KvDrivesRootFolder() + "/" + chLower : std::move(strStart);
                 ResolvedFolderOf(strDrive, path.names, looks, strHost, &bSpeltMissing) && bSpeltMissing)
            strHost = WalkNames(std::move(strHost), LastName(path.names), looks);
        // A folder resolved from another spelling is not this one's: a name
        // on the way there as this spelling has it is taken as spelt, and a
        // folder of another case may be just that. The walk tells.
        else if (looks.Lstat(strHost = ExactHostPath(strDrive, path.names)) != 0)
            // A drive folder there, and no link, needs no making.
            strHost = WalkNames(looks.Lstat(strDrive) == 0 && S_ISDIR(looks.pFound->st.st_mode)
                                    ? strDrive
                                    : KvDriveHostFolder(path.chDrive),
                                path.names, looks);
        if (path.bTrailingSep && strHost.back() != '/') {
            strHost += '/';
            looks.pFound = nullptr;
        }
        return strHost;
    }

    std::vector<std::string> names;
    for (std::string strName : SplitNames(str)) {
        TrimNameEnd(strName);
        if (!strName.empty() && strName != ".")
            names.push_back(strName);
    }
    std::string strHost = ResolveNames(std::string(), names, looks);
    if (strHost.empty()) {
        looks.pFound = nullptr;
        return str.empty() ? std::string() : ".";
    }
    if (IsSep(str.back())) {
        strHost += '/';
        looks.pFound = nullptr;
    }
    return strHost;
}

} // namespace kv_winpath

std::string KvToHostPath(const char* pszProgramPath)
{
    kv_winpath::PathLooks looks;
    return kv_winpath::ToHostPath(pszProgramPath, looks);
}

std::string KvToHostPath(const char* pszProgramPath, struct stat* pLinkStatus, int& iLooked, bool* pbFolderThere)
{
    kv_winpath::PathLooks looks;
    std::string strHost = kv_winpath::ToHostPath(pszProgramPath, looks);
    if (pbFolderThere) {
        const size_t nSep = strHost.find_last_of('/');
        *pbFolderThere = nSep != std::string::npos && nSep > 0 && nSep + 1 < strHost.size() &&
                         looks.pFolderStatus(std::string_view(strHost).substr(0, nSep)) != nullptr;
    }
    iLooked = 0;
    // Only a look at the path as it is handed out counts: a trailing
    // separator or a name kept as given after a missing one was not looked at.
    if (looks.pFound != nullptr && looks.pFound->strPath == strHost) {
        iLooked = 1;
        if (pLinkStatus)
            *pLinkStatus = looks.pFound->st;
    } else {
        for (const auto& look : looks.looks)
            if (look.iResult != 0 && !look.strPath.empty() && look.strPath == strHost)
                iLooked = -look.iErrno;
    }
    return strHost;
}

namespace kv_winpath {

// The watched listing of a program folder, read now when none is kept, with
// what stat says of the folder; false where the host gives it no watch.
bool WatchedListingOf(const char* pszProgramFolder, std::string& strHost, struct stat& st, ListingRef& watched,
                      bool* pbDrained = nullptr)
{
    // A folder the conversion found with lstat, and no link, is what stat
    // would find: the stamp of a folder is asked for every file read in it.
    int iLooked = 0;
    strHost = KvToHostPath(pszProgramFolder, &st, iLooked);
    if (strHost.empty() || strHost[0] != '/')
        return false;
    if (!(iLooked == 1 && S_ISDIR(st.st_mode)) && (stat(strHost.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        return false;
    // The same folder (device and inode) keeps its file system: what was
    // found of its watch when its listing was kept still holds.
    int iHeard = -1;
    {
        std::lock_guard<std::mutex> guard(FolderNamesLock());
        const auto it = KeptFolderNames().find(strHost);
        if (it != KeptFolderNames().end() && it->second.iWatch >= 0 && it->second.dev == st.st_dev &&
            it->second.ino == st.st_ino)
            iHeard = it->second.bEveryChangeHeard ? 1 : 0;
    }
    // Any other folder is looked at anew every time.
    if (iHeard == 0 || (iHeard < 0 && !WatchHearsEveryChange(strHost)))
        return false;
    // No name is empty, so the look finds nothing and only keeps the listing.
    std::string strFound;
    FindNameNoCase(strHost, std::string(), strFound, &st, &watched, pbDrained);
    return watched.ullId != 0;
}

} // namespace kv_winpath

bool KvGetFolderStamp(const char* pszProgramFolder, KvFolderStamp& stamp)
{
    stamp = KvFolderStamp();
    std::string strHost;
    struct stat st;
    kv_winpath::ListingRef watched;
    if (!kv_winpath::WatchedListingOf(pszProgramFolder, strHost, st, watched))
        return false;
    stamp.ullListing = watched.ullId;
    stamp.ullChanges = watched.ullChanges;
    stamp.ullDevice = (unsigned long long)st.st_dev;
    stamp.ullInode = (unsigned long long)st.st_ino;
    return true;
}

bool KvFolderNames::bTake(const char* pszProgramFolder)
{
    m_names.clear();
    m_bTaken = false;
    std::string strHost;
    struct stat st;
    kv_winpath::ListingRef watched;
    // The listing's look reads the watches' events once: the names it
    // hands over hold every change made before this call.
    bool bDrained = false;
    if (pszProgramFolder == nullptr || !kv_winpath::WatchedListingOf(pszProgramFolder, strHost, st, watched, &bDrained))
        return false;
    std::lock_guard<std::mutex> guard(kv_winpath::FolderNamesLock());
    if (!bDrained)
        kv_winpath::Watches().Drain();
    const auto it = kv_winpath::KeptFolderNames().find(watched.strFolder);
    if (it == kv_winpath::KeptFolderNames().end() || it->second.iWatch < 0 || it->second.ullId != watched.ullId)
        return false;
    m_names.reserve(it->second.names.size());
    for (const auto& [strUpper, hostNames] : it->second.names)
        m_names.push_back(strUpper);
    std::sort(m_names.begin(), m_names.end());
    m_bTaken = true;
    return true;
}

bool KvFolderNames::bKnownMissing(std::string_view strName) const
{
    if (!m_bTaken || strName.empty() || strName.find_first_of("\\/") != std::string_view::npos)
        return false;
    return !std::binary_search(m_names.begin(), m_names.end(), kv_winpath::UpperName(strName));
}

namespace kv_winpath {

// A host path whose split is its own text: absolute, plain ASCII (the same
// bytes in the code page), no backslash, no empty name but after a trailing
// slash, and no name that is "." or ".." or ends in a dot or a blank. Its
// normalised names are the texts between its slashes, as they stand.
bool IsPlainHostPath(std::string_view str)
{
    if (str.empty() || str[0] != '/')
        return false;
    size_t nStart = 1;
    for (size_t i = 1; i <= str.size(); ++i) {
        if (i < str.size()) {
            const unsigned char ch = (unsigned char)str[i];
            if (ch >= 0x80 || ch == '\\')
                return false;
            if (ch != '/')
                continue;
        }
        if (i == nStart)
            return i == str.size();
        if (str[i - 1] == '.' || str[i - 1] == ' ')
            return false;
        nStart = i + 1;
    }
    return true;
}

// The names of a host folder as text: each normalised name after a slash,
// empty for the host root. A plain path's names start with a folder's names
// exactly where its text starts with this text followed by a slash.
std::string NamesText(const std::vector<std::string>& names)
{
    std::string str;
    for (const std::string& strName : names) {
        str += '/';
        str += strName;
    }
    return str;
}

// The program form of a plain host path below the folder of the drives whose
// names' text is given: false where its next name is no drive letter.
bool PlainOnDrive(const std::string& strHost, std::string_view strRootText, std::string& strProgram)
{
    const size_t n = strRootText.size();
    if (strHost.size() < n + 2 || strHost.compare(0, n, strRootText) != 0 || strHost[n] != '/')
        return false;
    const char chLetter = strHost[n + 1];
    if (chLetter < 'a' || chLetter > 'y' || (strHost.size() > n + 2 && strHost[n + 2] != '/'))
        return false;
    // The names' length is known: copied at once, their slashes turned after.
    strProgram.reserve(strHost.size() - n + 1);
    strProgram += char(chLetter - 'a' + 'A');
    strProgram += ":\\";
    if (strHost.size() > n + 3)
        strProgram.append(strHost, n + 3);
    std::replace(strProgram.begin() + 3, strProgram.end(), '/', '\\');
    return true;
}

// The drives' folder as the host resolves it (through any link), kept with
// the folder it named (device and inode): one stat tells whether it still
// holds, and a link turned to another folder is resolved again. Never
// destroyed: paths are still made by static destructors at exit.
bool ResolvedDrivesRoot(const std::string& strRoot, std::vector<std::string>* pNames, std::string* pText)
{
    struct SResolvedRoot
    {
        std::string strRoot;
        dev_t nDevice = 0;
        ino_t nInode = 0;
        std::vector<std::string> names;
        std::string strText;
    };
    static std::mutex& s_lock = *new std::mutex;
    static SResolvedRoot& s_resolved = *new SResolvedRoot;
    struct stat st {};
    if (stat(strRoot.c_str(), &st) != 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(s_lock);
        if (s_resolved.strRoot == strRoot && s_resolved.nDevice == st.st_dev && s_resolved.nInode == st.st_ino) {
            if (pNames)
                *pNames = s_resolved.names;
            if (pText)
                *pText = s_resolved.strText;
            return true;
        }
    }
    char* pszReal = realpath(strRoot.c_str(), nullptr);
    if (!pszReal)
        return false;
    std::vector<std::string> real = SplitHostNormalised(pszReal);
    free(pszReal);
    std::string strText = NamesText(real);
    if (pNames)
        *pNames = real;
    if (pText)
        *pText = strText;
    std::lock_guard<std::mutex> lock(s_lock);
    s_resolved = SResolvedRoot {strRoot, st.st_dev, st.st_ino, std::move(real), std::move(strText)};
    return true;
}

// The program form of a plain host path, from its text alone.
std::string PlainProgramPath(const std::string& strHost, const std::string& strRoot)
{
    std::string strProgram;
    // The drives' folder as set is tried first, and resolved (a walk over
    // every folder of it) only for a path that does not lie below it:
    // settings are read many times over while a project opens, each with
    // its folder's path.
    if (PlainOnDrive(strHost, strRoot == "/" ? std::string_view() : std::string_view(strRoot), strProgram))
        return strProgram;
    std::string strRealText;
    if (ResolvedDrivesRoot(strRoot, nullptr, &strRealText) && PlainOnDrive(strHost, strRealText, strProgram))
        return strProgram;
    strProgram.reserve(strHost.size() + 2);
    strProgram = "Z:\\";
    strProgram.append(strHost, 1);
    std::replace(strProgram.begin() + 3, strProgram.end(), '/', '\\');
    return strProgram;
}

} // namespace kv_winpath

std::string KvToProgramPath(const char* pszHostPath)
{
    if (!pszHostPath)
        return std::string();
    std::string strHost = pszHostPath;
    if (strHost.empty() || strHost[0] != '/') {
        std::string str = KvHostTextToAnsi(strHost);
        for (char& ch : str)
            if (ch == '/')
                ch = '\\';
        return str;
    }
    // Nearly every path the host hands over is plain, and so is the drives'
    // folder: their texts alone tell the drive, with no name split off.
    std::string strRoot = KvDrivesRootFolder();
    if (kv_winpath::IsPlainHostPath(strHost) && kv_winpath::IsPlainHostPath(strRoot))
        return kv_winpath::PlainProgramPath(strHost, strRoot);

    kv_winpath::ProgramPath path;
    path.chDrive = 'Z';
    path.names = kv_winpath::SplitHostNormalised(strHost);
    path.bTrailingSep = strHost.back() == '/';

    // The drives' folder may be reached through a link (a /tmp that points
    // elsewhere); the host hands out either spelling.
    auto bOnDrive = [&path](const std::vector<std::string>& root) {
        if (path.names.size() <= root.size() || !std::equal(root.begin(), root.end(), path.names.begin()))
            return false;
        const std::string& strLetter = path.names[root.size()];
        if (strLetter.size() != 1 || strLetter[0] < 'a' || strLetter[0] > 'y')
            return false;
        path.chDrive = (char)(strLetter[0] - 'a' + 'A');
        path.names.erase(path.names.begin(), path.names.begin() + (long)root.size() + 1);
        return true;
    };
    if (!bOnDrive(kv_winpath::SplitHostNormalised(strRoot))) {
        std::vector<std::string> real;
        if (kv_winpath::ResolvedDrivesRoot(strRoot, &real, nullptr))
            bOnDrive(real);
    }
    for (std::string& strName : path.names)
        strName = KvHostTextToAnsi(strName);
    return kv_winpath::FormatFull(path);
}
