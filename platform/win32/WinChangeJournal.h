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

// The last name of a path. A walk back from its end: the search for either
// separator would ask the library once a letter.
inline std::string_view strLastName(std::string_view strPath)
{
    size_t nAt = strPath.size();
    while (nAt > 0 && strPath[nAt - 1] != '\\' && strPath[nAt - 1] != '/')
        --nAt;
    return strPath.substr(nAt);
}

// A letter of a name in capitals. Names are nearly all plain letters, told
// here; only the others ask the code page.
inline unsigned char chNameUpper(unsigned char ch)
{
    if (ch < 0x80)
        return ch >= 'a' && ch <= 'z' ? (unsigned char)(ch - 'a' + 'A') : ch;
    return KvCp1252ToUpper(ch);
}

// Names hashed and compared in capitals, as names compare without regard to
// case: a path's last name finds its group as it lies in the path, with no
// folded copy made on every look.
struct SFoldedNameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view strName) const
    {
        size_t nHash = 14695981039346656037ull;
        for (const char ch : strName)
            nHash = (nHash ^ chNameUpper((unsigned char)ch)) * 1099511628211ull;
        return nHash;
    }
};
struct SFoldedNameEqual
{
    using is_transparent = void;
    bool operator()(std::string_view strA, std::string_view strB) const
    {
        if (strA.size() != strB.size())
            return false;
        for (size_t i = 0; i < strA.size(); ++i)
            if (strA[i] != strB[i] && chNameUpper((unsigned char)strA[i]) != chNameUpper((unsigned char)strB[i]))
                return false;
        return true;
    }
};

// By the path as spelt (names that differ in case may be other files),
// grouped by last name, so that a change forgets its name's files at once.
template <class V> class CTakenFiles
{
public:
    const V* pFind(std::string_view strPath)
    {
        vForgetOwnChanges();
        const auto it = m_byName.find(strLastName(strPath));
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
        const std::string_view strName = strLastName(strPath);
        auto it = m_byName.find(strName);
        if (it == m_byName.end())
            it = m_byName.emplace(std::string(strName), std::vector<std::pair<std::string, V>>()).first;
        it->second.emplace_back(strPath, std::move(value));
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
            const auto it = m_byName.find(
                strLastName(std::string_view(strNames.data() + nAt, strNames.find('\0', nAt) - nAt)));
            if (it != m_byName.end()) {
                m_nTaken -= it->second.size();
                m_byName.erase(it);
            }
        }
    }

    // Each group under the last name as first taken.
    std::unordered_map<std::string, std::vector<std::pair<std::string, V>>, SFoldedNameHash, SFoldedNameEqual>
        m_byName;
    size_t m_nTaken = 0;
    ULONGLONG m_ullSeen = 0;
};

} // namespace kv_winjournal
