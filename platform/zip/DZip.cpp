/*
 * Packs files into zip archives and unpacks them through libzip, taking Windows style paths,
 * patterns and code page names and working on a POSIX file system. For packing, a Packer first
 * collects the host files with their entry names, and only then is the archive opened, filled and
 * written at its close. Unpacking checks every entry name and the declared sizes before the first
 * write, then brings each file in through a temporary file. Results are ZIP_ERR codes, and for
 * failed writes the system's reason goes to the last error. The size limit for unpacking is one
 * value shared by the whole program.
 */
#include "platform/zip/DZip.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinNamedObject.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinWriteGuard.h"

#include <zip.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kvzip {

// Blank-separated items; an item that starts with a double quote runs to the
// next double quote, so paths with blanks survive.
std::vector<std::string> splitItemList(LPCSTR psz)
{
    // The items a.txt "C:\My Files\b.txt" give two strings, the second without its quotes. A
    // missing closing quote lets the item run to the end of the list, and a null list gives no
    // items.
    std::vector<std::string> items;
    if (!psz)
        return items;
    const char* p = psz;
    while (*p) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        std::string item;
        if (*p == '"') {
            ++p;
            while (*p && *p != '"')
                item += *p++;
            if (*p == '"')
                ++p;
        } else {
            while (*p && *p != ' ' && *p != '\t')
                item += *p++;
        }
        // An empty pair of quotes yields nothing, so callers never see an empty item.
        if (!item.empty())
            items.push_back(item);
    }
    return items;
}

unsigned char foldCase(unsigned char c)
{
    // Folding by the program's code page makes accented letters match in either case too. The
    // argument is unsigned because a plain char above 127 could be negative.
    return KvCp1252ToLower(c);
}

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Windows wildcards: '*' any run (separators included, as the zip tools
// match relative names), '?' one character, case ignored, either separator.
bool wildcardMatch(const char* pat, const char* name)
{
    if (std::strcmp(pat, "*.*") == 0 || std::strcmp(pat, "*") == 0)
        return true;
    // star is the last '*' met and resume the place in the name up to which it has swallowed. On a
    // mismatch the star takes one more character and matching starts again behind it. For a*b
    // against aXbYb, the first b fits but Y does not, so the star grows over XbY and the final b
    // matches. Going back to the last star only is enough, as an earlier one never needs to take
    // more.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pat == '*') {
            star = pat++;
            resume = name;
        } else if (*pat == '?' ||
                   (isSeparator(*pat) && isSeparator(*name)) ||
                   foldCase((unsigned char)*pat) == foldCase((unsigned char)*name)) {
            ++pat;
            ++name;
        } else if (star) {
            pat = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up; stars left in the pattern can stand for nothing.
    while (*pat == '*')
        ++pat;
    // "name.*" also matches a name without any dot, as on Windows.
    if (pat[0] == '.' && pat[1] == '*' && pat[2] == 0)
        return true;
    // Anything still left in the pattern means the name was too short.
    return *pat == 0;
}

bool hasWildcard(const std::string& s)
{
    return s.find_first_of("*?") != std::string::npos;
}

struct Entry
{
    std::string hostPath;   // file to read
    std::string name;       // entry name in the program's code page, '\' separated
};

// Collects what goes into the archive without touching the archive itself. addItem handles one
// item of the list, addFolder does the walking, and m_entries is the result, in the order found.
class Packer
{
public:
    Packer(const std::vector<std::string>& excludes, bool bRecurse)
        : m_excludes(excludes), m_bRecurse(bRecurse) {}

    std::vector<Entry> m_entries;

    // The relative name is tried against every pattern, the bare file name only against patterns
    // without a separator. So x.tmp also excludes sub\x.tmp, while old\*.txt is held to the path
    // below the folder being packed.
    bool excluded(const std::string& relName, const std::string& fileName) const
    {
        for (const std::string& pat : m_excludes) {
            bool bHasSep = pat.find_first_of("\\/") != std::string::npos;
            if (wildcardMatch(pat.c_str(), relName.c_str()))
                return true;
            if (!bHasSep && wildcardMatch(pat.c_str(), fileName.c_str()))
                return true;
        }
        return false;
    }

    static bool anyMatch(const std::vector<std::string>& pats, const std::string& name)
    {
        // An empty pattern list matches nothing.
        for (const std::string& p : pats)
            if (wildcardMatch(p.c_str(), name.c_str()))
                return true;
        return false;
    }

    // Files of one host folder whose names match one of the patterns; the
    // entries are named below `prefix`.
    void addFolder(const std::string& hostDir, const std::string& prefix,
                   const std::vector<std::string>& pats)
    {
        // A folder that cannot be opened adds no entries and reports no error.
        DIR* dir = opendir(hostDir.c_str());
        if (!dir)
            return;
        // The names are read in full and the folder closed before going deeper, so the recursion
        // holds no open handles. Sorting makes the order of entries independent of the file
        // system.
        std::vector<std::string> names;
        while (dirent* de = readdir(dir)) {
            if (std::strcmp(de->d_name, ".") == 0 || std::strcmp(de->d_name, "..") == 0)
                continue;
            names.push_back(de->d_name);
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        for (const std::string& hostName : names) {
            std::string full = hostDir + "/" + hostName;
            struct stat st;
            // lstat looks at the link and not at its target; links are passed over, so the walk
            // cannot leave the folder or run in a circle.
            if (lstat(full.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
                continue;
            // Patterns and entry names are in the program's code page, while the host's names are
            // UTF-8. full keeps the host form, as that is the one used to open the file.
            std::string name = KvFromUtf8(hostName).GetString();
            std::string rel = prefix.empty() ? name : prefix + "\\" + name;
            // The test comes before the folder check, so an excluded folder takes everything
            // inside it along.
            if (excluded(rel, name))
                continue;
            // Folders are not held against the patterns, since *.txt must still find sub\a.txt.
            // They get no entry of their own, so an empty folder leaves no trace in the archive.
            if (S_ISDIR(st.st_mode)) {
                if (m_bRecurse)
                    addFolder(full, rel, pats);
            } else if (S_ISREG(st.st_mode) && anyMatch(pats, name)) {
                m_entries.push_back({full, rel});
            }
        }
    }

    // One item: a file, a folder, or a folder with a name pattern.
    void addItem(const std::string& item)
    {
        size_t cut = item.find_last_of("\\/");
        std::string folder = cut == std::string::npos ? std::string() : item.substr(0, cut);
        std::string last = cut == std::string::npos ? item : item.substr(cut + 1);
        // Only the last part may hold a wildcard. C:\data\*.txt searches C:\data, and the entries
        // are named from there, without data in front.
        if (hasWildcard(last)) {
            addFolder(hostOf(folder), std::string(), {last});
            return;
        }
        std::string host = KvToHostPath(item.c_str());
        struct stat st;
        // An item that does not exist is passed over, and the others are still packed.
        if (stat(host.c_str(), &st) != 0)
            return;
        if (S_ISDIR(st.st_mode)) {
            // A folder item packs its contents, named without the folder's own name; its
            // subfolders come along only with m_bRecurse.
            addFolder(host, std::string(), {"*"});
        } else if (!excluded(last, last)) {
            m_entries.push_back({host, last});
        }
    }

    static std::string hostOf(const std::string& folder)
    {
        // An item without a folder part is looked for in the current directory.
        if (folder.empty())
            return ".";
        std::string host = KvToHostPath(folder.c_str());
        return host.empty() ? std::string("/") : host;
    }

private:
    std::vector<std::string> m_excludes;
    bool m_bRecurse;
};

std::string zipName(const std::string& name)
{
    // Zip archives separate folders with '/', while the entries here are kept with '\'.
    std::string s = name;
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// An entry name that would land outside the destination folder, or that is
// no plain file or folder, is refused before anything is written.
bool unsafeName(const std::string& name)
{
    if (name.empty() || isSeparator(name[0]))
        return true;
    if (name.size() >= 2 && name[1] == ':')
        return true;
    size_t start = 0;
    // Whole parts are compared, so a/../b is refused but a..b passes. With a trailing separator
    // start equals the size, the last part is empty, and the loop then ends.
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == "..")
            return true;
        start = end + 1;
    }
    return false;
}

bool isLinkEntry(zip_t* za, zip_uint64_t i)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    // Attributes that cannot be read count as a link, so the entry is refused.
    if (zip_file_get_external_attributes(za, i, 0, &opsys, &attr) != 0)
        return true;
    if (opsys != ZIP_OPSYS_UNIX)
        return false;
    // Unix puts the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, octal 120777, a link.
    // Devices, pipes and sockets are turned down as well, while a mode with no file type at all
    // passes.
    mode_t mode = (mode_t)(attr >> 16);
    return S_ISLNK(mode) || (mode & S_IFMT && !S_ISREG(mode) && !S_ISDIR(mode));
}

// Makes the folders of `rel` below `base`, refusing any existing component
// that is a link, so nothing is written through one.
bool makeFolders(const std::string& base, const std::vector<std::string>& parts, size_t n,
                 std::string& out)
{
    // out grows by one part at a time and ends as the full folder path; with n of 0 it is base
    // itself. On failure errno holds the reason for the caller to pass on.
    out = base;
    for (size_t i = 0; i < n; ++i) {
        out += "/" + parts[i];
        struct stat st;
        // Because of lstat, a link that leads to a folder is not taken for a folder and ends in
        // ENOTDIR.
        if (lstat(out.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                errno = ENOTDIR;
                return false;
            }
        } else if (mkdir(out.c_str(), 0777) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

// The system's reason for a failed step goes to the last error, so the
// caller can name it; a failure of the library's own kind is a write fault.
int failWith(int nResult, int nErrno)
{
    // The result comes back unchanged, so a caller can set the last error and return in one
    // statement.
    SetLastError(nErrno != 0 ? KvErrorFromErrno(nErrno) : (DWORD)ERROR_WRITE_FAULT);
    return nResult;
}

int failWith(int nResult, zip_t* za)
{
    // The error belongs to the archive handle, so the system code has to be read out before
    // zip_discard frees both.
    zip_error_t* pError = zip_get_error(za);
    const int nErrno = zip_error_system_type(pError) == ZIP_ET_SYS ? zip_error_code_system(pError) : 0;
    zip_discard(za);
    return failWith(nResult, nErrno);
}

} // namespace kvzip

int dzip(ZIPCMDSTRUCT* pCmd)
{
    using namespace kvzip;
    // The caller must fill in nStructSize; a structure of another size is refused before its other
    // fields are read.
    if (!pCmd || pCmd->nStructSize != (int)sizeof(ZIPCMDSTRUCT) || !pCmd->lpszZipFile)
        return ZIP_ERR_BAD_RECORD;

    std::vector<std::string> excludes;
    if (pCmd->bExclude)
        excludes = splitItemList(pCmd->lpszExcludeList);
    Packer packer(excludes, pCmd->bRecurse != 0);

    // In this mode the last part of each item is cut off and only its folder is used, with the
    // patterns taken from a list of their own. The item C:\proj\x with the pattern *.txt packs the
    // text files of C:\proj.
    if (pCmd->bUseBaseFolder) {
        std::vector<std::string> folderItems = splitItemList(pCmd->lpszItemList);
        std::vector<std::string> pats = splitItemList(pCmd->lpszBasePatterns);
        for (const std::string& item : folderItems) {
            size_t cut = item.find_last_of("\\/");
            std::string folder = cut == std::string::npos ? std::string() : item.substr(0, cut);
            packer.addFolder(Packer::hostOf(folder), std::string(), pats);
        }
    } else {
        for (const std::string& item : splitItemList(pCmd->lpszItemList))
            packer.addItem(item);
    }

    std::string hostZip = KvToHostPath(pCmd->lpszZipFile);
    int err = 0;
    // Cleared so that an older error is not reported as the reason when the open fails without a
    // system error.
    errno = 0;
    // ZIP_CREATE does not empty an existing archive: its entries stay and the new ones are added
    // to them.
    zip_t* za = zip_open(hostZip.c_str(), ZIP_CREATE, &err);
    if (!za)
        return failWith(ZIP_ERR_OPEN, errno);

    zip_uint16_t method = ZIP_EM_NONE;
    bool bEncrypt = pCmd->bEncrypt && pCmd->lpszPassword && *pCmd->lpszPassword;
    // AES-256 is preferred, with the older PKWARE method as the fallback. If the library can do
    // neither, packing fails instead of storing the files unencrypted.
    if (bEncrypt) {
        if (zip_encryption_method_supported(ZIP_EM_AES_256, 1))
            method = ZIP_EM_AES_256;
        else if (zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1))
            method = ZIP_EM_TRAD_PKWARE;
        else {
            zip_discard(za);
            return ZIP_ERR_PASSWORD;
        }
    }
    zip_int32_t level = pCmd->nCompressionLevel;
    // A level out of range falls back to 5; 0 is valid and means storing without compression.
    if (level < 0 || level > 9)
        level = 5;

    // Adding only queues the files; libzip reads their data at zip_close, so they must stay in
    // place until then. When two items give the same entry name, ZIP_FL_OVERWRITE lets the later
    // one replace the earlier.
    for (const Entry& e : packer.m_entries) {
        zip_source_t* src = zip_source_file(za, e.hostPath.c_str(), 0, -1);
        if (!src)
            return failWith(ZIP_ERR_READ, za);
        // Names are stored in the program's code page, as the Windows
        // program wrote and reads them.
        zip_int64_t idx = zip_file_add(za, zipName(e.name).c_str(), src,
                                       ZIP_FL_OVERWRITE | ZIP_FL_ENC_CP437);
        if (idx < 0) {
            // A source passes to the archive only when the add succeeds; after a failure it is
            // still ours to free.
            zip_source_free(src);
            return failWith(ZIP_ERR_WRITE, za);
        }
        zip_set_file_compression(za, (zip_uint64_t)idx, level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 (zip_uint32_t)level);
        if (bEncrypt &&
            zip_file_set_encryption(za, (zip_uint64_t)idx, method, pCmd->lpszPassword) != 0) {
            zip_discard(za);
            return ZIP_ERR_PASSWORD;
        }
    }
    // The archive is written in one go at the close: one write of the file
    // layer's count.
    if (int nFault = KvWriteFaultHere()) {
        zip_discard(za);
        return failWith(ZIP_ERR_WRITE, nFault);
    }
    // libzip writes a temporary file beside the archive and renames it, so
    // a failed write leaves the old archive as it was.
    if (zip_close(za) != 0)
        return failWith(ZIP_ERR_WRITE, za);
    // Clears the last error, so that a success does not leave an older failure's code behind.
    SetLastError(ERROR_SUCCESS);
    return ZIP_ERR_OK;
}

namespace kvzip {
// dunzip copies this once at its start, so a change during a run counts from the next one.
unsigned long long g_nUnzipLimit = KV_UNZIP_DEFAULT_LIMIT;
} // namespace kvzip

void KvSetUnzipLimit(unsigned long long nBytes) { kvzip::g_nUnzipLimit = nBytes; }
unsigned long long KvGetUnzipLimit() { return kvzip::g_nUnzipLimit; }

// Works in three passes: all names are checked, then the declared sizes, and only then is anything
// written. A failure in the last pass stops there, and the files already finished stay.
int dunzip(UNZIPCMDSTRUCT* pCmd)
{
    using namespace kvzip;
    if (!pCmd || pCmd->nStructSize != (int)sizeof(UNZIPCMDSTRUCT) || !pCmd->lpszZipFile ||
        !pCmd->lpszDestination)
        return ZIP_ERR_BAD_RECORD;
    // A null or empty file spec means every entry.
    const char* pszPattern = pCmd->lpszFileSpec && *pCmd->lpszFileSpec ? pCmd->lpszFileSpec : "*";

    int err = 0;
    zip_t* za = zip_open(KvToHostPath(pCmd->lpszZipFile).c_str(), ZIP_RDONLY, &err);
    if (!za)
        return ZIP_ERR_OPEN;

    struct Item { zip_uint64_t index; std::vector<std::string> parts; bool bFolder; };
    std::vector<Item> items;
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        // The raw bytes are taken as being in the program's code page, as dzip writes them. The
        // strict reading below differs from them only when the name needs converting.
        const char* raw = zip_get_name(za, (zip_uint64_t)i, ZIP_FL_ENC_RAW);
        if (!raw) {
            zip_discard(za);
            return ZIP_ERR_READ;
        }
        std::string name = raw;
        // Names flagged as UTF-8 come back to the program's code page.
        const char* strict = zip_get_name(za, (zip_uint64_t)i, ZIP_FL_ENC_STRICT);
        if (strict && std::strcmp(strict, raw) != 0)
            name = KvFromUtf8(strict).GetString();
        // Tested before the pattern, so one refused entry rejects the whole archive even if the
        // pattern would not have picked it.
        if (unsafeName(name) || isLinkEntry(za, (zip_uint64_t)i)) {
            zip_discard(za);
            return ZIP_ERR_UNSAFE_ENTRY;
        }
        if (!wildcardMatch(pszPattern, name.c_str()))
            continue;
        // name is not empty here, as unsafeName refuses empty names, so back() is valid. A
        // trailing separator marks a folder.
        Item it{(zip_uint64_t)i, {}, isSeparator(name.back())};
        size_t start = 0;
        // Cuts the name at either separator and drops empty and "." parts: a\.\b/c.txt becomes a,
        // b and c.txt. Each part is turned into UTF-8 for the host.
        while (start < name.size()) {
            size_t end = name.find_first_of("\\/", start);
            if (end == std::string::npos)
                end = name.size();
            std::string part = name.substr(start, end - start);
            if (!part.empty() && part != ".")
                it.parts.push_back(KvToUtf8(part.c_str()));
            start = end + 1;
        }
        // A name such as ./ leaves no parts. Dropping it here is what allows parts.back() and
        // size() - 1 further down.
        if (!it.parts.empty())
            items.push_back(std::move(it));
    }
    // The sizes the archive declares already tell most bombs; what is
    // written is counted below as well, as the declared sizes may lie.
    const unsigned long long nLimit = g_nUnzipLimit;
    unsigned long long nDeclared = 0;
    for (const Item& it : items) {
        zip_stat_t zs;
        if (!it.bFolder && zip_stat_index(za, it.index, 0, &zs) == 0 && (zs.valid & ZIP_STAT_SIZE))
            nDeclared += zs.size;
        // A total equal to the limit still passes; only more than that is refused, with nothing
        // written yet.
        if (nDeclared > nLimit) {
            zip_discard(za);
            return ZIP_ERR_TOO_LARGE;
        }
    }
    unsigned long long nWritten = 0;

    std::string dest = KvToHostPath(pCmd->lpszDestination);
    // Trailing slashes go, but a destination of / alone is kept.
    while (dest.size() > 1 && dest.back() == '/')
        dest.pop_back();
    struct stat st;
    // The destination must already exist as a folder; only folders below it are made.
    if (const bool bNone = stat(dest.c_str(), &st) != 0; bNone || !S_ISDIR(st.st_mode)) {
        // errno is saved first, as zip_discard may change it.
        const int nErrno = bNone ? errno : ENOTDIR;
        zip_discard(za);
        return failWith(ZIP_ERR_WRITE, nErrno);
    }

    int result = ZIP_ERR_OK;
    std::vector<char> buf(1 << 16);
    for (const Item& it : items) {
        std::string folder;
        // For a file the last part is its own name: a/b/c.txt needs two folders, a folder entry
        // a/b/ needs both of its parts.
        size_t nFolders = it.bFolder ? it.parts.size() : it.parts.size() - 1;
        if (!makeFolders(dest, it.parts, nFolders, folder)) {
            result = failWith(ZIP_ERR_WRITE, errno);
            break;
        }
        if (it.bFolder)
            continue;
        std::string path = folder + "/" + it.parts.back();
        // Without bOverwrite, anything already at the path is kept and the entry is skipped
        // without an error.
        if (!pCmd->bOverwrite && lstat(path.c_str(), &st) == 0)
            continue;
        zip_file_t* zf = zip_fopen_index(za, it.index, 0);
        if (!zf) {
            // A missing or wrong password has a result of its own, so the caller can tell it from
            // a damaged archive.
            result = zip_get_error(za)->zip_err == ZIP_ER_NOPASSWD ||
                             zip_get_error(za)->zip_err == ZIP_ER_WRONGPASSWD
                         ? ZIP_ERR_PASSWORD
                         : ZIP_ERR_READ;
            break;
        }
        // Written beside the target and renamed over it: an interrupted
        // extraction never leaves half a file under the real name.
        std::string tmp = path + ".~kvzip";
        // O_TRUNC reuses a temporary file left by an interrupted run, and O_NOFOLLOW makes the
        // open fail if a link has that name.
        int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
        bool bOk = fd >= 0;
        if (!bOk)
            failWith(ZIP_ERR_WRITE, errno);
        // nWritten counts over all entries and is checked before the write. With a limit of 100000
        // and full buffers, the first 65536 bytes are written; the next would make 131072, so it
        // is not.
        while (bOk) {
            zip_int64_t got = zip_fread(zf, buf.data(), buf.size());
            if (got < 0) {
                result = ZIP_ERR_READ;
                bOk = false;
            } else if (got == 0) {
                break;
            } else if ((nWritten += (unsigned long long)got) > nLimit) {
                result = ZIP_ERR_TOO_LARGE;
                bOk = false;
            } else if (int nFault = KvWriteFaultHere()) {
                failWith(ZIP_ERR_WRITE, nFault);
                result = ZIP_ERR_WRITE;
                bOk = false;
            } else if (write(fd, buf.data(), (size_t)got) != got) {
                // A write that takes fewer bytes than asked counts as failed too.
                failWith(ZIP_ERR_WRITE, errno);
                result = ZIP_ERR_WRITE;
                bOk = false;
            }
        }
        zip_fclose(zf);
        // Some write errors show only at the close, so its result counts. The file is closed even
        // after a failure, but bOk keeps the first error's result.
        if (fd >= 0 && close(fd) != 0 && bOk) {
            result = failWith(ZIP_ERR_WRITE, errno);
            bOk = false;
        }
        // A link already at the target's name refuses the entry instead of being replaced.
        if (bOk && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            bOk = false, result = ZIP_ERR_UNSAFE_ENTRY;
        if (bOk && rename(tmp.c_str(), path.c_str()) != 0)
            bOk = false, result = failWith(ZIP_ERR_WRITE, errno);
        KvNoteOwnChange(nullptr);
        if (!bOk) {
            unlink(tmp.c_str());
            // This catches the failed open of the temporary file, which sets the last error but
            // leaves result at ZIP_ERR_OK.
            if (result == ZIP_ERR_OK)
                result = ZIP_ERR_WRITE;
            break;
        }
    }
    // The archive was only read, so there is nothing to save and it is discarded on success too.
    zip_discard(za);
    return result;
}

bool KvZipEntryNames(LPCSTR lpszZipFile, std::vector<std::string>& names)
{
    // Cleared first, so old names never mix with new ones. After a false return the list may hold
    // the names read so far and should not be used.
    names.clear();
    if (!lpszZipFile)
        return false;
    int err = 0;
    // ZIP_CHECKCONS adds stricter consistency checks to the open, which dunzip does not ask for;
    // an archive failing them gives false.
    zip_t* za = zip_open(KvToHostPath(lpszZipFile).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za)
        return false;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* raw = zip_get_name(za, (zip_uint64_t)i, ZIP_FL_ENC_RAW);
        if (!raw) {
            zip_discard(za);
            return false;
        }
        std::string name = raw;
        const char* strict = zip_get_name(za, (zip_uint64_t)i, ZIP_FL_ENC_STRICT);
        if (strict && std::strcmp(strict, raw) != 0)
            name = KvFromUtf8(strict).GetString();
        // Callers see '\' whichever separator was stored: a/b.txt is listed as a\b.txt, and a
        // folder entry keeps its trailing '\'.
        for (char& c : name)
            if (c == '/')
                c = '\\';
        names.push_back(name);
    }
    zip_discard(za);
    return true;
}
