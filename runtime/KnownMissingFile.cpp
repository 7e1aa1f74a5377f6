#include "runtime/KnownMissingFile.h"

#include "platform/win32/WinPath.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kvmissing
{
struct SHeld
{
    std::string strFolder;
    KvFolderStamp stamp;
};

// By the file's full path, upper-cased; a bound on what is kept, as a few
// files of settings are what is asked.
std::mutex g_lock;
std::map<std::string, SHeld> g_held;
constexpr size_t nMaxHeld = 256;

std::string strKeyOf(const std::string& strFull)
{
    CString strUpper(strFull.c_str());
    strUpper.MakeUpper();
    return std::string(LPCTSTR(strUpper), size_t(strUpper.GetLength()));
}

// Down from the drive's root through folders that are there, so that no
// missing name is looked up on the way: each folder's listing tells whether
// the next name is in it.
bool bMissingOnTheWay(const std::string& strFull, SHeld& held)
{
    if (strFull.size() < 3 || strFull[1] != ':')
        return false;
    std::vector<std::string> names;
    for (size_t nStart = 3; nStart <= strFull.size();) {
        size_t nEnd = strFull.find('\\', nStart);
        if (nEnd == std::string::npos)
            nEnd = strFull.size();
        if (nEnd > nStart)
            names.push_back(strFull.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    std::string strFolder = strFull.substr(0, 3);
    for (const std::string& strName : names) {
        // The stamp before the names: a name made after the names were
        // taken moves the stamp, and the next ask reads.
        KvFolderStamp stamp;
        KvFolderNames folderNames;
        if (!KvGetFolderStamp(strFolder.c_str(), stamp) || !folderNames.bTake(strFolder.c_str()))
            return false;
        if (folderNames.bKnownMissing(strName)) {
            held.strFolder = strFolder;
            held.stamp = stamp;
            return true;
        }
        if (strFolder.back() != '\\')
            strFolder += '\\';
        strFolder += strName;
    }
    return false;
}
} // namespace kvmissing

bool bFileKnownMissing(const CString& strPath, bool& bFolderMissing)
{
    using namespace kvmissing;
    bFolderMissing = false;
    if (strPath.IsEmpty())
        return false;
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_held.empty())
        return false;
    const std::string strFull = KvFullProgramPath(strPath);
    const auto it = g_held.find(strKeyOf(strFull));
    if (it == g_held.end())
        return false;
    KvFolderStamp stamp;
    if (KvGetFolderStamp(it->second.strFolder.c_str(), stamp) && stamp == it->second.stamp)
    {
        // The deepest folder there is the file's own unless a name between
        // them is what its names lacked.
        const size_t nSlash = strFull.rfind('\\');
        const size_t nOwn = nSlash == std::string::npos ? 0 : (nSlash < 3 ? 3 : nSlash);
        bFolderMissing = it->second.strFolder.size() < nOwn;
        return true;
    }
    g_held.erase(it);
    return false;
}

bool bFileKnownMissing(const CString& strPath)
{
    bool bFolderMissing = false;
    return bFileKnownMissing(strPath, bFolderMissing);
}

namespace kvmissing
{
// Notes the file missing where the names on its way say so, else forgets
// what was noted of it; whether it was noted.
bool bNoteByTheWay(const CString& strPath)
{
    if (strPath.IsEmpty())
        return false;
    const std::string strFull = KvFullProgramPath(strPath);
    std::string strKey = strKeyOf(strFull);
    SHeld held;
    const bool bMissing = bMissingOnTheWay(strFull, held);
    std::lock_guard<std::mutex> guard(g_lock);
    if (!bMissing)
    {
        g_held.erase(strKey);
        return false;
    }
    if (g_held.size() >= nMaxHeld)
        g_held.clear();
    g_held[std::move(strKey)] = std::move(held);
    return true;
}
} // namespace kvmissing

void vNoteFileRead(const CString& strPath) { kvmissing::bNoteByTheWay(strPath); }

bool bFileMissingByItsWay(const CString& strPath)
{
    return bFileKnownMissing(strPath) || kvmissing::bNoteByTheWay(strPath);
}
