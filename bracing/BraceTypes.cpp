/*
 * Answers questions about a brace type number from fixed sets, limits and a row table, keeping no
 * changing state. Most set tests name the types they accept, so a new type fails them until it is
 * listed. bIsStandardModeType works the other way round and accepts every valid type it doesn't
 * exclude.
 */
#include "bracing/BraceTypes.h"

#include "project/DesignCodeTests.h"

namespace
{
bool bIn(int nType, std::initializer_list<int> aTypes)
{
    for (int n : aTypes)
        if (n == nType)
            return true;
    return false;
}
} // namespace

bool bIsValidBraceType(int nType) { return nType >= 0 && nType < nBraceTypes; }
bool bIsStrapType(int nType) { return bIn(nType, {9, 21, 22, 24, 26}); }
bool bIsCrossStrapType(int nType) { return nType == 21 || nType == 22; }
bool bIsSpecialBraceType(int nType) { return bIn(nType, {8, 9, 10, 16, 21, 22, 26}); }
bool bIsStandardModeType(int nType) { return bIsValidBraceType(nType) && !bIn(nType, {8, 9, 16, 21, 22}); }
bool bIsPlywoodBrace(int nType) { return nType == 17 || nType == 18; }
bool bUsesMetalTexture(int nType) { return bIn(nType, {6, 7, 9, 21, 22, 24}); }

int nGetBraceTypeCount(int nFormat)
{
    // The first limit that fits wins, so the tests must stay in ascending order. Format 355 gives
    // 11, 356 gives 12, 357 and 358 give 13, 359 gives 16.
    if (nFormat < 282)
        return 6;
    if (nFormat < 350)
        return 8;
    if (nFormat < 356)
        return 11;
    if (nFormat == 356)
        return 12;
    if (nFormat <= 358)
        return 13;
    if (nFormat < 467)
        return 16;
    if (nFormat < 482)
        return 19;
    if (nFormat < 491)
        return 21;
    if (nFormat < 494)
        return 23;
    if (nFormat <= 532)
        return 24;
    if (nFormat <= 579)
        return 25;
    if (nFormat <= 581)
        return 26;
    return 27;
}

int nGetBraceTypeAtRow(int nRow)
{
    // Holds each type exactly once; row 1, for example, shows type 19.
    static const int anRows[nBraceTypes] = {0,  19, 20, 1,  2,  3, 4,  5,  11, 12, 13, 14, 15, 17,
                                            18, 24, 25, 6,  7,  8, 16, 9,  21, 22, 10, 26, 23};
    return nRow >= 0 && nRow < nBraceTypes ? anRows[nRow] : -1;
}

unsigned strGetBraceTypeName(int nType, int nDesignCode)
{
    const bool bCode15 = bIsCode15(nDesignCode);
    if (bCode15 && nType == BRACE_RAKING)
        return 65480;
    if (bCode15 && nType == BRACE_DESIGN)
        return 65481;
    // Outside code 15 this type shares the design brace's name, 65422 + 5 = 65427; under code 15
    // it gets 65422 + 23 = 65445.
    if (nType == BRACE_T_BRACE && !bCode15)
        return nBraceTypeNameFirst + BRACE_DESIGN;
    return nBraceTypeNameFirst + (unsigned)nType;
}
