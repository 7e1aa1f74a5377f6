#include "runtime/KnownMissingFile.h"

#include <vector>

bool CRKnownMissingFile::bStillMissing(const CString& strPath)
{
    if (!m_bHeld || m_strPath.CompareNoCase(strPath) != 0)
        return false;
    KvFolderStamp stamp;
    if (KvGetFolderStamp(m_strFolder, stamp) && stamp == m_stamp)
        return true;
    m_bHeld = false;
    return false;
}

void CRKnownMissingFile::vNoteRead(const CString& strPath)
{
    m_bHeld = false;
    m_strPath = strPath;
    // Down from the drive's root through folders that are there, so that no
    // missing name is looked up on the way: each folder's listing tells
    // whether the next name is in it.
    const std::string strFull = KvFullProgramPath(strPath);
    if (strFull.size() < 3 || strFull[1] != ':')
        return;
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
        // taken changes the stamp, and the next ask reads.
        KvFolderStamp stamp;
        KvFolderNames folderNames;
        if (!KvGetFolderStamp(strFolder.c_str(), stamp) || !folderNames.bTake(strFolder.c_str()))
            return;
        if (folderNames.bKnownMissing(strName)) {
            m_strFolder = strFolder.c_str();
            m_stamp = stamp;
            m_bHeld = true;
            return;
        }
        if (strFolder.back() != '\\')
            strFolder += '\\';
        strFolder += strName;
    }
}
