// The pictures a 3D view reads, written by a test that is about something
// else: its project names no pictures of its own, and the fixed plate and
// plywood pictures lie in its texture folder, so no reader report
// interrupts the test.
#pragma once

#include "app/KapDoc.h"
#include "project/RCommon.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A 24-bit bitmap file of one grey pixel.
inline std::string strOnePixelBitmap()
{
    std::string s(54, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[at + i] = (char)(v >> (8 * i));
    };
    s[0] = 'B';
    s[1] = 'M';
    put32(2, 58);
    put32(10, 54);
    put32(14, 40);
    put32(18, 1);
    put32(22, 1);
    s[26] = 1;
    s[28] = 24;
    put32(34, 4);
    return s + std::string("\x80\x80\x80\0", 4);
}

// The program's name of a host path: drive Z: is the host root.
inline CString strProgramPathOf(const std::filesystem::path& path)
{
    std::string s = "Z:" + path.string();
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return CString(s.c_str());
}

// strFolder is the program's name of hostFolder (without the final "\").
inline void vGiveFixedPicturesOnly(CKapDoc& doc, const CString& strFolder, const std::filesystem::path& hostFolder)
{
    for (int n = 4; n <= 37; ++n)
        doc.pGetCommon()->vSetText(n, "");
    doc.m_strJobFolder = strFolder;
    std::filesystem::create_directories(hostFolder);
    for (const char* psz : {"Plate01.bmp", "Plate02.bmp", "Plate03.bmp", "Plate04.bmp", "Plywood.bmp"})
        std::ofstream(hostFolder / psz, std::ios::binary) << strOnePixelBitmap();
}
