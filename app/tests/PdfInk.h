// How much of a printed page is drawn on: the test's look at a PDF the
// program wrote, through poppler's renderer.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The share of the first page, rendered at a low resolution, that is darker
// than the grey level given; -1 when the page could not be rendered.
inline double dInkOfFirstPage(const std::filesystem::path& pdf, int nDarkBelow)
{
    const std::filesystem::path stem = pdf.parent_path() / (pdf.stem().string() + "-page");
    const std::string strCommand =
        "pdftoppm -f 1 -l 1 -r 30 -gray -singlefile '" + pdf.string() + "' '" + stem.string() + "' 2>/dev/null";
    if (std::system(strCommand.c_str()) != 0)
        return -1.0;
    std::ifstream file(stem.string() + ".pgm", std::ios::binary);
    std::string strMagic;
    int nWidth = 0, nHeight = 0, nMax = 0;
    file >> strMagic >> nWidth >> nHeight >> nMax;
    file.get();
    if (strMagic != "P5" || nWidth <= 0 || nHeight <= 0)
        return -1.0;
    long nInk = 0;
    for (long i = 0; i < long(nWidth) * nHeight; ++i)
        nInk += file.get() < nDarkBelow ? 1 : 0;
    return double(nInk) / (double(nWidth) * nHeight);
}

// The text of the first page as poppler reads it, empty when it cannot.
inline std::string strTextOfFirstPage(const std::filesystem::path& pdf)
{
    const std::filesystem::path text = pdf.parent_path() / (pdf.stem().string() + "-page.txt");
    const std::string strCommand =
        "pdftotext -f 1 -l 1 -layout '" + pdf.string() + "' '" + text.string() + "' 2>/dev/null";
    if (std::system(strCommand.c_str()) != 0)
        return std::string();
    std::ifstream file(text);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
