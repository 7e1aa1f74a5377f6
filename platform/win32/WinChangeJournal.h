// What a burst of looks took of files, kept by program path and brought up
// to date with this process's own changes since: the files of the changed
// names go, the rest stay; a change that may have touched any file takes
// everything.
#pragma once

#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinFile.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv_winjournal {

// Whether a path names a file from a drive's root: the same file all burst
// long, whatever the current folder.
inline bool bFromDriveRoot(std::string_view strPath)
{
    return strPath.size() >= 3 && strPath[1] == ':' && (strPath[2] == '\\' || strPath[2] == '/');
}

// The last name of a path in capitals, as names compare without regard to case.
inline std::string strFoldedLastName(std::string_view strPath)
{
    const size_t nAt = strPath.find_last_of("\\/");
    const std::string_view strName = nAt == std::string_view::npos ? strPath : strPath.substr(nAt + 1);
    std::string strFolded(strName);
    for (char& ch : strFolded)
        ch = char(KvCp1252ToUpper((unsigned char)ch));
    return strFolded;
}

// By the path as spelt (names that differ in case may be other files),
// grouped by last name, so that a change forgets its name's files at once.
template <class V> class CTakenFiles
{
public:
    const V* pFind(const std::string& strPath)
    {
        vForgetOwnChanges();
        const auto it = m_byName.find(strFoldedLastName(strPath));
        if (it != m_byName.end())
            for (const auto& [strTaken, value] : it->second)
                if (strTaken == strPath)
                    return &value;
        return nullptr;
    }
    // The changes counted when the look began: a look the process changed
    // a file during (on another thread) is not taken.
    ULONGLONG ullSeen() const { return m_ullSeen; }
    void vTake(const std::string& strPath, V value, ULONGLONG ullBefore, size_t nMost)
    {
        if (KvOwnFileChanges() != ullBefore || ullBefore != m_ullSeen || m_nTaken >= nMost)
            return;
        m_byName[strFoldedLastName(strPath)].emplace_back(strPath, std::move(value));
        ++m_nTaken;
    }
    void vClear()
    {
        m_byName.clear();
        m_nTaken = 0;
        m_ullSeen = KvOwnFileChanges();
    }

private:
    void vForgetOwnChanges()
    {
        if (KvOwnFileChanges() == m_ullSeen)
            return;
        std::string strNames;
        ULONGLONG ullNow = 0;
        if (!KvOwnChangedNamesSince(m_ullSeen, ullNow, strNames)) {
            vClear();
            return;
        }
        m_ullSeen = ullNow;
        for (size_t nAt = 0; nAt < strNames.size(); nAt = strNames.find('\0', nAt) + 1) {
            const auto it = m_byName.find(strFoldedLastName(
                std::string_view(strNames.data() + nAt, strNames.find('\0', nAt) - nAt)));
            if (it != m_byName.end()) {
                m_nTaken -= it->second.size();
                m_byName.erase(it);
            }
        }
    }

    std::unordered_map<std::string, std::vector<std::pair<std::string, V>>> m_byName;
    size_t m_nTaken = 0;
    ULONGLONG m_ullSeen = 0;
};

} // namespace kv_winjournal
