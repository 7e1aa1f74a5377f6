// The design program's binary material file as the steel profile lists
// read it, built from a few records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kvprofilefiles
{
struct SRecord
{
    short nKind;
    short nGroup;
    short nId;
    std::string strName;
    float fDepth;
    float fWidth;
};

inline void vPut16(std::string& s, size_t nAt, short n)
{
    s[nAt] = char(n & 0xff);
    s[nAt + 1] = char((n >> 8) & 0xff);
}

inline void vPutFloat(std::string& s, size_t nAt, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i)
        s[nAt + i] = char((u >> (8 * i)) & 0xff);
}

// The first record carries the record count, itself included, in its group
// field; nCount lets a test claim more records than the file holds.
inline std::string strMaterial(const std::vector<SRecord>& aRecords, int nCount = -1)
{
    std::string s((aRecords.size() + 1) * 178, '\0');
    vPut16(s, 0, 1);
    vPut16(s, 2, short(nCount >= 0 ? nCount : int(aRecords.size()) + 1));
    for (size_t i = 0; i < aRecords.size(); ++i)
    {
        const size_t n = (i + 1) * 178;
        const SRecord& r = aRecords[i];
        vPut16(s, n, r.nKind);
        vPut16(s, n + 2, r.nGroup);
        vPut16(s, n + 4, r.nId);
        std::memcpy(&s[n + 6], r.strName.data(), std::min<size_t>(r.strName.size(), 24));
        vPutFloat(s, n + 38, r.fDepth);
        vPutFloat(s, n + 42, r.fWidth);
    }
    return s;
}

} // namespace kvprofilefiles
