/*
 * Copies the folder around an item into a cache folder or back out of it, and deletes the folder
 * around an item. Paths arrive in program form with backslashes; they are split in that form and
 * turned into host paths before std::filesystem sees them. Both copy directions go through
 * bCopyTree, which hands each file to bCopyFile, except that a single .kqz file on its way back
 * goes to bCopyFile directly.
 */
#include "platform/brelutils/BrelUtilsCache.h"

#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinShell.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace kvbrelcache {

namespace fs = std::filesystem;

// Looks at the last extension only: "plan.kqz.__#2" yields ".__#2" and counts as a mark.
bool bIsLockMark(const fs::path& path)
{
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = char(std::tolower((unsigned char)c));
    return ext == ".__#" || ext == ".__#2";
}

// "C:\proj\plan.kqz" gives "C:\proj" and "C:\plan.kqz" gives "C:". A bare name, or a path whose
// only backslash comes first, gives an empty string, which the callers treat as no folder.
CString strFolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash > 0 ? strPath.Left(nSlash) : CString();
}

CString strFileNameOf(const CString& strPath) { return strPath.Mid(strPath.ReverseFind('\\') + 1); }

// Each file through a temporary name beside it, so a broken copy never
// leaves half a file under the real name.
bool bCopyFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    // The temporary name lies in the target's own folder, so the rename stays within one directory
    // and replaces an existing target in one step.
    const fs::path tmp = to.string() + ".~kvcopy";
    if (!fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec))
        return false;
    fs::rename(tmp, to, ec);
    KvNoteOwnChange(nullptr);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// True only if the walk reached its end and every file was copied. Symbolic links and lock marks
// are skipped, files already in the target but not in the source stay, and folders without copied
// files are not created.
bool bCopyTree(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::is_directory(from, ec))
        return false;
    bool bOk = true;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_symlink(ec)) {
            if (it->is_directory(ec))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec) || bIsLockMark(it->path()))
            continue;
        // The copy stands left of the && so that one failed file does not keep the remaining ones
        // from being tried.
        bOk = bCopyFile(it->path(), to / fs::relative(it->path(), from, ec)) && bOk;
    }
    return bOk && !ec;
}

std::string strHostFolder(const CString& strFolder)
{
    std::string host = KvToHostPath(strFolder);
    while (host.size() > 1 && host.back() == '/')
        host.pop_back();
    return host;
}

// The character after the prefix must be a slash: "/a/b/c" lies within "/a/b", but "/a/bc" does
// not.
bool bSameOrNested(const std::string& a, const std::string& b)
{
    auto within = [](const std::string& inner, const std::string& outer) {
        return inner == outer || (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
                                  inner[outer.size()] == '/');
    };
    return within(a, b) || within(b, a);
}

} // namespace kvbrelcache

// Towards the cache strTarget is a folder; on the way back it is the full path of the item's
// destination. The return value always equals bOutSuccess, and strOutPath is set even when the
// copy fails.
bool CopyLocalCacheFolder(bool bToCache, const CString& strItem, const CString& strTarget, CString& strOutPath,
                          bool& bOutSuccess, const CString& strSourcePath)
{
    using namespace kvbrelcache;
    (void)strSourcePath;
    bOutSuccess = false;
    const CString strItemFolder = strFolderOf(strItem);
    if (bToCache) {
        CString strCache = strTarget;
        while (strCache.Right(1) == "\\")
            strCache = strCache.Left(strCache.GetLength() - 1);
        // Item "C:\proj\plan.kqz" with target "D:\cache\" gives "D:\cache\plan.kqz".
        strOutPath = strCache + "\\" + strFileNameOf(strItem);
        if (strItemFolder.IsEmpty())
            return false;
        // A cached copy at least as new as the source holds the user's own
        // work that is not pushed yet: it is opened as it is.
        std::error_code ec;
        const fs::path source = KvToHostPath(strItem);
        const fs::path copy = KvToHostPath(strOutPath);
        if (fs::is_regular_file(copy, ec) && fs::is_regular_file(source, ec) &&
            fs::last_write_time(copy, ec) >= fs::last_write_time(source, ec) && !ec) {
            bOutSuccess = true;
            return true;
        }
        bOutSuccess = bCopyTree(strHostFolder(strItemFolder), strHostFolder(strCache));
        return bOutSuccess;
    }
    strOutPath = strTarget;
    const std::string hostItem = KvToHostPath(strItem);
    std::error_code ec;
    // A .kqz file travels back alone, under the name given in strTarget. Anything else takes its
    // whole folder along, with the file names it has there.
    if (fs::is_regular_file(hostItem, ec) && strItem.Right(4).CompareNoCase(".kqz") == 0) {
        bOutSuccess = bCopyFile(hostItem, KvToHostPath(strTarget));
    } else {
        const CString strTargetFolder = strFolderOf(strTarget);
        bOutSuccess = !strItemFolder.IsEmpty() && !strTargetFolder.IsEmpty() &&
            bCopyTree(strHostFolder(strItemFolder), strHostFolder(strTargetFolder));
    }
    return bOutSuccess;
}

// strPath names something inside the folder to delete: "D:\cache\plan.kqz" removes "D:\cache" with
// all its contents.
bool DeleteFolder(const CString& strPath, const CString& strKeepFolder, bool bPermanent)
{
    using namespace kvbrelcache;
    const CString strFolder = strFolderOf(strPath);
    // An item directly under a drive yields "D:", and a whole drive must not be deleted.
    if (strFolder.IsEmpty() || strFolder.Right(1) == ":")
        return false;
    // Refused in both directions: deleting a parent of the kept folder would take the kept folder
    // with it.
    if (!strKeepFolder.IsEmpty() && bSameOrNested(strHostFolder(strFolder), strHostFolder(strKeepFolder)))
        return false;
    // pFrom is a list of names ended by an additional null. Two zeroed bytes beyond the text
    // supply both terminators: "D:\cache" has 8 characters and gets 10.
    std::vector<char> aFrom(size_t(strFolder.GetLength()) + 2, '\0');
    for (int i = 0; i < strFolder.GetLength(); ++i)
        aFrom[size_t(i)] = strFolder[i];
    SHFILEOPSTRUCT op {};
    op.wFunc = FO_DELETE;
    op.pFrom = aFrom.data();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI | (bPermanent ? 0 : FOF_ALLOWUNDO);
    return SHFileOperation(&op) == 0;
}
