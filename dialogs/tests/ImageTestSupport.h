// Pictures the controls' tests make themselves: bitmap bytes for resource
// modules, and image files written through the image library.
#pragma once

#include "platform/brelutils/ui/DevilImage.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinResource_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kvimagetest {

using PixelFn = std::function<COLORREF(int x, int y)>;

inline void put(std::string& s, uint32_t v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A 24-bit Windows bitmap file.
inline std::string BmpBytes(int w, int h, const PixelFn& fn)
{
    const int nStride = (w * 3 + 3) & ~3;
    std::string s;
    put(s, 0x4D42, 2);
    put(s, uint32_t(54 + nStride * h), 4);
    put(s, 0, 4);
    put(s, 54, 4);
    put(s, 40, 4);
    put(s, uint32_t(w), 4);
    put(s, uint32_t(h), 4);
    put(s, 1, 2);
    put(s, 24, 2);
    put(s, 0, 4);
    put(s, uint32_t(nStride * h), 4);
    put(s, 2835, 4);
    put(s, 2835, 4);
    put(s, 0, 4);
    put(s, 0, 4);
    for (int y = h - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const COLORREF c = fn(x, y);
            row.push_back(char(GetBValue(c)));
            row.push_back(char(GetGValue(c)));
            row.push_back(char(GetRValue(c)));
        }
        row.resize(size_t(nStride), 0);
        s += row;
    }
    return s;
}

// The image of one 32-bit icon as icon files and programs carry it.
inline std::string IconImageBytes(int w, int h, const PixelFn& fn)
{
    std::string img;
    put(img, 40, 4);
    put(img, uint32_t(w), 4);
    put(img, uint32_t(h * 2), 4);
    put(img, 1, 2);
    put(img, 32, 2);
    for (int i = 0; i < 6; ++i)
        put(img, 0, 4);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = fn(x, y);
            img.push_back(char(GetBValue(c)));
            img.push_back(char(GetGValue(c)));
            img.push_back(char(GetRValue(c)));
            img.push_back(char(0xFF));
        }
    img.append(size_t(((w + 31) / 32) * 4 * h), '\0');
    return img;
}

// The directory entry of that image: size, colours, planes, bits, bytes.
inline std::string IconEntry(int w, int h, size_t nBytes)
{
    std::string s;
    s.push_back(char(w));
    s.push_back(char(h));
    s.push_back(0);
    s.push_back(0);
    put(s, 1, 2);
    put(s, 32, 2);
    put(s, uint32_t(nBytes), 4);
    return s;
}

// An icon file of one 32-bit picture.
inline std::string IcoBytes(int w, int h, const PixelFn& fn)
{
    const std::string img = IconImageBytes(w, h, fn);
    std::string s;
    put(s, 0, 2);
    put(s, 1, 2);
    put(s, 1, 2);
    s += IconEntry(w, h, img.size());
    put(s, 22, 4);
    return s + img;
}

// A program file whose only resources are one icon group with one icon.
inline std::string ProgramWithIcon(int w, int h, const PixelFn& fn)
{
    const std::string img = IconImageBytes(w, h, fn);
    std::string group;
    put(group, 0, 2);
    put(group, 1, 2);
    put(group, 1, 2);
    group += IconEntry(w, h, img.size());
    put(group, 1, 2); // the icon's resource id
    const uint32_t kRva = 0x1000;
    // Resource section: root, two type directories, two language
    // directories, two data entries, then the data.
    std::string rs;
    auto dir = [&rs](uint32_t nId, uint32_t nOffset) {
        for (int i = 0; i < 3; ++i)
            put(rs, 0, 4);
        put(rs, 0, 2);
        put(rs, 1, 2);
        put(rs, nId, 4);
        put(rs, nOffset, 4);
    };
    // Root with its two entries.
    for (int i = 0; i < 3; ++i)
        put(rs, 0, 4);
    put(rs, 0, 2);
    put(rs, 2, 2);
    put(rs, 3, 4);
    put(rs, 0x80000000u | 0x20, 4);
    put(rs, 14, 4);
    put(rs, 0x80000000u | 0x38, 4);
    dir(1, 0x80000000u | 0x50); // icons: id 1
    dir(1, 0x80000000u | 0x68); // groups: id 1
    dir(0x409, 0x80);
    dir(0x409, 0x90);
    put(rs, kRva + 0xA0, 4);
    put(rs, uint32_t(img.size()), 4);
    put(rs, 0, 4);
    put(rs, 0, 4);
    put(rs, kRva + 0xA0 + uint32_t(img.size()), 4);
    put(rs, uint32_t(group.size()), 4);
    put(rs, 0, 4);
    put(rs, 0, 4);
    rs += img + group;

    std::string pe(0x200, '\0');
    pe[0] = 'M';
    pe[1] = 'Z';
    auto at = [&pe](size_t nOff, uint32_t v, int nBytes) {
        for (int i = 0; i < nBytes; ++i)
            pe[nOff + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    at(0x3C, 0x40, 4);
    pe.replace(0x40, 4, std::string("PE\0\0", 4));
    at(0x44, 0x14C, 2);  // machine
    at(0x46, 1, 2);      // one section
    at(0x54, 224, 2);    // optional header size
    at(0x58, 0x10B, 2);  // 32-bit optional header
    at(0x58 + 96 + 16, kRva, 4);
    at(0x58 + 96 + 20, uint32_t(rs.size()), 4);
    const size_t sec = 0x58 + 224;
    pe.replace(sec, 5, ".rsrc");
    at(sec + 8, uint32_t(rs.size()), 4);
    at(sec + 12, kRva, 4);
    at(sec + 16, uint32_t(rs.size()), 4);
    at(sec + 20, 0x200, 4);
    return pe + rs;
}

inline bool WriteHostFile(const std::string& strHost, const std::string& strBytes)
{
    FILE* f = fopen(strHost.c_str(), "wb");
    if (!f)
        return false;
    const bool bOk = fwrite(strBytes.data(), 1, strBytes.size(), f) == strBytes.size();
    return fclose(f) == 0 && bOk;
}

// An image file of nBytes bytes per pixel (1 grey, 2 grey and alpha, 3 RGB,
// 4 RGBA) at a program path, in the format its extension names. alpha
// comes from fnAlpha when given.
inline bool SaveImage(const std::string& strPath, int w, int h, int nBytes, const PixelFn& fn,
                      const std::function<BYTE(int, int)>& fnAlpha = nullptr)
{
    static const DevIL::ILenum kFormats[] = {0, DevIL::kLuminance, DevIL::kLuminanceAlpha, DevIL::kRGB, DevIL::kRGBA};
    std::vector<BYTE> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = fn(x, y);
            if (nBytes <= 2) {
                pixels.push_back(GetRValue(c));
            } else {
                pixels.push_back(GetRValue(c));
                pixels.push_back(GetGValue(c));
                pixels.push_back(GetBValue(c));
            }
            if (nBytes == 2 || nBytes == 4)
                pixels.push_back(fnAlpha ? fnAlpha(x, y) : 255);
        }
    const DevIL::ILuint n = DevIL::iluGenImage();
    DevIL::ilBindImage(n);
    DevIL::ilEnable(DevIL::kFileOverwrite);
    bool bOk = DevIL::ilTexImage(DevIL::ILuint(w), DevIL::ILuint(h), 1, BYTE(nBytes), kFormats[nBytes],
                                 DevIL::kUnsignedByte, nullptr);
    // The rows above go top first; the image keeps them from its origin.
    BYTE* pData = bOk ? DevIL::ilGetData() : nullptr;
    if (pData) {
        const bool bBottomUp = DevIL::ilGetInteger(DevIL::kImageOrigin) == int(DevIL::kOriginLowerLeft);
        const size_t nRow = size_t(w) * size_t(nBytes);
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels.data() + size_t(bBottomUp ? h - 1 - y : y) * nRow, nRow, pData + size_t(y) * nRow);
    }
    bOk = pData && DevIL::ilSaveImage(strPath.c_str());
    DevIL::ilDeleteImage(n);
    return bOk;
}

inline std::string ReadHostFile(const std::string& strHost)
{
    std::string s;
    if (FILE* f = fopen(strHost.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
            s.append(buf, n);
        fclose(f);
    }
    return s;
}

// PNG bytes of a 32-bit picture with alpha, made in the temporary folder.
inline std::string PngBytes(int w, int h, const PixelFn& fn, const std::function<BYTE(int, int)>& fnAlpha)
{
    static const unsigned s_nRun = std::random_device()();
    static int s_nFile = 0;
    const std::string strHost =
        KvHostTempFolder() + "/kvimagetest-" + std::to_string(s_nRun) + "-" + std::to_string(++s_nFile) + ".png";
    EXPECT_TRUE(SaveImage(KvToProgramPath(strHost.c_str()), w, h, 4, fn, fnAlpha));
    std::string s = ReadHostFile(strHost);
    std::remove(strHost.c_str());
    return s;
}

// A module with a test's dialog templates and pictures (type "BITMAP" or
// "PNG" and id to bytes).
inline HINSTANCE ImageModule(const char* pszName, const char* pszScript,
                             const std::map<std::pair<std::string, UINT>, std::string>& files)
{
    std::string err;
    HINSTANCE h = kvui::makeModule(pszName, pszScript, files, err);
    EXPECT_NE(h, nullptr) << err;
    return h;
}

} // namespace kvimagetest
