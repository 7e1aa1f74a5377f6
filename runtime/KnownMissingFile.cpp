#include "runtime/KnownMissingFile.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinPath.h"

#include <map>
#include <mutex>
#include <cstring>
#include <string>
#include <string_view>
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
// How many held keys end in each last name: every hold of a settings file
// asks, and a name that ends no held key needs no full path made of it.
std::map<std::string, int, std::less<>> g_lastNames;

std::string_view strLastName(std::string_view strKey)
{
    const size_t nSlash = strKey.rfind('\\');
    return nSlash == std::string_view::npos ? strKey : strKey.substr(nSlash + 1);
}

void vHold(std::string strKey, SHeld held)
{
    const auto [it, bNew] = g_held.insert_or_assign(std::move(strKey), std::move(held));
    if (bNew)
        ++g_lastNames[std::string(strLastName(it->first))];
}

void vDrop(std::map<std::string, SHeld>::iterator it)
{
    const auto itName = g_lastNames.find(strLastName(it->first));
    if (itName != g_lastNames.end() && --itName->second == 0)
        g_lastNames.erase(itName);
    g_held.erase(it);
}

// False when the path's full form can end in no held key's last name. The
// full form keeps a last name as it is written when nothing trims it (no
// trailing dot or blank, no drive of its own, not "." or ".."); any other
// path is let through.
bool bMayBeHeld(const CString& strPath)
{
    // From the end: the last name is a few letters of a long path, and
    // every hold of a design file asks.
    const char* psz = strPath;
    const char* pEnd = psz + strlen(psz);
    const char* pName = pEnd;
    while (pName != psz && pName[-1] != '\\' && pName[-1] != '/')
        --pName;
    const size_t nName = size_t(pEnd - pName);
    if (nName == 0 || nName > 255 || pName[nName - 1] == '.' || pName[nName - 1] == ' ' || strchr(pName, ':'))
        return true;
    char szUpper[256];
    for (size_t i = 0; i < nName; ++i)
        szUpper[i] = char(KvCp1252ToUpper((unsigned char)pName[i]));
    return g_lastNames.find(std::string_view(szUpper, nName)) != g_lastNames.end();
}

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
    if (g_held.empty() || !bMayBeHeld(strPath))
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
    vDrop(it);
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
        if (const auto it = g_held.find(strKey); it != g_held.end())
            vDrop(it);
        return false;
    }
    if (g_held.size() >= nMaxHeld)
    {
        g_held.clear();
        g_lastNames.clear();
    }
    vHold(std::move(strKey), std::move(held));
    return true;
}
} // namespace kvmissing

void vNoteFileRead(const CString& strPath) { kvmissing::bNoteByTheWay(strPath); }

bool bFileMissingByItsWay(const CString& strPath)
{
    return bFileKnownMissing(strPath) || kvmissing::bNoteByTheWay(strPath);
}
