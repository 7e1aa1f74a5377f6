// JPEG files written with the IJG library: baseline, RGB, the library's
// defaults at the given quality.
#pragma once

#include <string>

// rgb holds nHeight rows of 3 * nWidth bytes, top row first. An empty result
// means success; otherwise it says what failed ("Cannot open <path>" when the
// file cannot be made). A write that fails half-way leaves the old file.
std::string KvWriteJpegRgb(const char* pszProgramPath, int nWidth, int nHeight, int nQuality,
                           const unsigned char* rgb);
