// Small picture files for the picture tests: 24-bit bitmaps of a given size,
// the left half red and the right half blue (the top nTopRows rows green),
// so a drawn picture shows which part of it landed where.
#pragma once

#include "platform/win32/WinPath.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The program path of a bitmap written into the host's temporary folder.
inline std::string strWriteTestBitmap(const std::string& strName, int nWidth, int nHeight, int nTopRows = 0)
{
    const std::filesystem::path host = std::filesystem::temp_directory_path() / strName;
    const int nStride = (nWidth * 3 + 3) / 4 * 4;
    std::vector<uint8_t> a(54 + size_t(nStride) * size_t(nHeight), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            a[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    a[0] = 'B';
    a[1] = 'M';
    put32(2, uint32_t(a.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(nWidth));
    put32(22, uint32_t(nHeight));
    a[26] = 1;
    a[28] = 24;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
        {
            uint8_t* p = a.data() + 54 + size_t(y) * size_t(nStride) + size_t(3 * x);
            const bool bLeft = x < nWidth / 2;
            // The file's rows run from the bottom up.
            const bool bTop = y >= nHeight - nTopRows;
            p[0] = bLeft || bTop ? 0 : 255; // blue
            p[1] = bTop ? 255 : 0;
            p[2] = bLeft && !bTop ? 255 : 0; // red
        }
    FILE* pFile = std::fopen(host.string().c_str(), "wb");
    if (pFile == nullptr)
        return std::string();
    std::fwrite(a.data(), 1, a.size(), pFile);
    std::fclose(pFile);
    return KvToProgramPath(host.string().c_str());
}
