#include "printing/QuoteInstr.h"

#include "views/RInsertTools.h"

namespace {

// The totals follow each other along the totals line: each default lies a
// fixed step past the one before it.
struct SChained
{
    int n;
    int nPrevious;
    int nStep;
};
const SChained aChained[] = {
    {11, 10, 170}, {70, 11, 170}, {78, 70, 170}, {79, 78, 170}, {80, 79, 170}, {81, 80, 170},
    {82, 81, 170}, {83, 82, 170}, {12, 83, 170}, {60, 12, 130}, {13, 60, 130}, {14, 13, 150},
};

} // namespace

int nGetInstrValue(int n)
{
    int nValue = 0;
    if (pGetInstr()->bGetInstr(n, nValue))
        return nValue;
    switch (n) {
    case 0: return -220;
    case 22: return -1600;
    case 1: return nGetInstrValue(22) - 20;
    case 23: return -2250;
    case 24: return 30;
    case 10: return 310;
    default: break;
    }
    for (const SChained& c : aChained)
        if (c.n == n)
            return nGetInstrValue(c.nPrevious) + c.nStep;
    return 0;
}
