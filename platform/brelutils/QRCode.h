// The utility library's QR codes: text encoded as bytes at error correction
// level M in the smallest symbol that holds it, and the symbol written as a
// black-on-white bitmap file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/WinTypes.h"

namespace BrelUtils {

// The modules of a symbol, rows from the top, true for dark.
using QRModules = std::vector<std::vector<bool>>;

// The symbol of the bytes; empty when they do not fit into the largest one.
QRModules EncodeQRCode(const std::string& strBytes);
// The error correction codewords of one block.
std::vector<uint8_t> QRErrorCorrection(const std::vector<uint8_t>& aData, int nDegree);
// The 15 format bits of a level (0 L, 1 M, 2 Q, 3 H) and a mask pattern.
int QRFormatBits(int nLevel, int nMask);
// A 24-bit bitmap file of the symbol with a quiet zone of four modules,
// nScale pixels a module; false when it cannot be written.
bool WriteQRCodeBitmap(const QRModules& modules, int nScale, LPCTSTR lpszPath);

} // namespace BrelUtils
