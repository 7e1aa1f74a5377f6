// The scrambling of stored coordinates, for the few sources that store and
// read points: every coordinate of a project passes here on open and save,
// so the code is in line there.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstdint>

namespace kvscramble
{
// Fixed for the program: files stored with these masks read back only with them.
constexpr DWORD kScrambleMaskLow = 0x6B2E94D1u;
constexpr DWORD kScrambleMaskHigh = 0xA7C5390Eu;

inline DWORD dwReverseBytes(DWORD dw) { return __builtin_bswap32((uint32_t)dw); }

inline ULONGLONG nScrambled(ULONGLONG nBits, bool bStoring)
{
    const DWORD dwLow = (DWORD)(nBits & 0xFFFFFFFFu);
    const DWORD dwHigh = (DWORD)(nBits >> 32);
    if (bStoring)
    {
        const DWORD dwNewHigh = dwReverseBytes(dwLow ^ kScrambleMaskLow);
        const DWORD dwNewLow = dwReverseBytes(dwHigh ^ kScrambleMaskHigh);
        return ((ULONGLONG)dwNewHigh << 32) | dwNewLow;
    }
    const DWORD dwNewLow = dwReverseBytes(dwHigh) ^ kScrambleMaskLow;
    const DWORD dwNewHigh = dwReverseBytes(dwLow) ^ kScrambleMaskHigh;
    return ((ULONGLONG)dwNewHigh << 32) | dwNewLow;
}
} // namespace kvscramble
