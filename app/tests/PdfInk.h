// How much of a printed page is drawn on: the test's look at a PDF the
// program wrote, through poppler's renderer.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The first page rendered in grey at the resolution given, its pixels row
// by row; empty when the page could not be rendered.
inline std::vector<unsigned char> aGreyFirstPage(const std::filesystem::path& pdf, int nDpi, int& nWidth,
                                                 int& nHeight)
{
    const std::filesystem::path stem =
        pdf.parent_path() / (pdf.stem().string() + "-page-" + std::to_string(nDpi));
    const std::string strCommand = "pdftoppm -f 1 -l 1 -r " + std::to_string(nDpi) + " -gray -singlefile '" +
        pdf.string() + "' '" + stem.string() + "' 2>/dev/null";
    nWidth = nHeight = 0;
    if (std::system(strCommand.c_str()) != 0)
        return {};
    std::ifstream file(stem.string() + ".pgm", std::ios::binary);
    std::string strMagic;
    int nMax = 0;
    file >> strMagic >> nWidth >> nHeight >> nMax;
    file.get();
    if (strMagic != "P5" || nWidth <= 0 || nHeight <= 0)
        return {};
    std::vector<unsigned char> aPixels(size_t(nWidth) * size_t(nHeight));
    file.read(reinterpret_cast<char*>(aPixels.data()), std::streamsize(aPixels.size()));
    if (!file)
        return {};
    return aPixels;
}

// The share of the first page, rendered at a low resolution, that is darker
// than the grey level given; -1 when the page could not be rendered.
inline double dInkOfFirstPage(const std::filesystem::path& pdf, int nDarkBelow)
{
    int nWidth = 0, nHeight = 0;
    const std::vector<unsigned char> aPixels = aGreyFirstPage(pdf, 30, nWidth, nHeight);
    if (aPixels.empty())
        return -1.0;
    long nInk = 0;
    for (unsigned char c : aPixels)
        nInk += c < nDarkBelow ? 1 : 0;
    return double(nInk) / double(aPixels.size());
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

// The share of the first page's outermost band (a hundredth of the page's
// width and height) that is drawn on: a picture held on the page with its
// frame leaves the band blank, one that runs off the page does not.
inline double dInkAtEdgeOfFirstPage(const std::filesystem::path& pdf, int nDarkBelow)
{
    int nWidth = 0, nHeight = 0;
    const std::vector<unsigned char> aPixels = aGreyFirstPage(pdf, 60, nWidth, nHeight);
    if (aPixels.empty())
        return -1.0;
    const int nBandX = std::max(1, nWidth / 100), nBandY = std::max(1, nHeight / 100);
    long nInk = 0, nBand = 0;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            if (x >= nBandX && x < nWidth - nBandX && y >= nBandY && y < nHeight - nBandY)
                continue;
            ++nBand;
            nInk += aPixels[size_t(y) * size_t(nWidth) + size_t(x)] < nDarkBelow ? 1 : 0;
        }
    return nBand > 0 ? double(nInk) / double(nBand) : -1.0;
}

// The words of the first page that poppler finds outside the page's box,
// each with its box; empty when every word lies on the page, "unreadable"
// when the page could not be read.
inline std::string strWordsOffFirstPage(const std::filesystem::path& pdf)
{
    const std::filesystem::path boxes = pdf.parent_path() / (pdf.stem().string() + "-words.html");
    const std::string strCommand =
        "pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' '" + boxes.string() + "' 2>/dev/null";
    if (std::system(strCommand.c_str()) != 0)
        return "unreadable";
    std::ifstream file(boxes);
    const std::string strAll((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto dAttribute = [](const std::string& strTag, const char* pszName) {
        const size_t n = strTag.find(std::string(" ") + pszName + "=\"");
        return n == std::string::npos ? -1.0 : std::atof(strTag.c_str() + n + std::strlen(pszName) + 3);
    };
    const size_t nPage = strAll.find("<page ");
    if (nPage == std::string::npos)
        return "unreadable";
    const std::string strPage = strAll.substr(nPage, strAll.find('>', nPage) - nPage);
    const double dWidth = dAttribute(strPage, "width"), dHeight = dAttribute(strPage, "height");
    std::string strOff;
    for (size_t n = strAll.find("<word ", nPage); n != std::string::npos; n = strAll.find("<word ", n + 1)) {
        const size_t nEnd = strAll.find('>', n);
        const std::string strTag = strAll.substr(n, nEnd - n);
        const double x0 = dAttribute(strTag, "xMin"), y0 = dAttribute(strTag, "yMin");
        const double x1 = dAttribute(strTag, "xMax"), y1 = dAttribute(strTag, "yMax");
        if (x0 >= 0.0 && y0 >= 0.0 && x1 <= dWidth && y1 <= dHeight)
            continue;
        const size_t nClose = strAll.find("</word>", nEnd);
        strOff += strAll.substr(nEnd + 1, nClose - nEnd - 1) + " (" + std::to_string(x0) + " " + std::to_string(y0) +
            " " + std::to_string(x1) + " " + std::to_string(y1) + ") ";
    }
    return strOff;
}
