#include "trussprops/RTrussAttic.h"

namespace
{
struct CRBoardRange
{
    int nSetting, nMax, nDefault;
};
// Thickness in mm, E-modulus and density; the design program rejects a
// board thinner, softer or lighter than 2.
constexpr CRBoardRange aBoardRanges[] = {{146, 100, 22}, {147, 10000, 2150}, {148, 20000, 740},
                                         {149, 100, 15}, {150, 10000, 2000}, {151, 20000, 650}};

const CRBoardRange* pFindRange(int nSetting)
{
    for (const CRBoardRange& range : aBoardRanges)
        if (range.nSetting == nSetting)
            return &range;
    return nullptr;
}
} // namespace

bool CRTrussAttic::bIsValidBoardValue(short nValue, int nSetting)
{
    const CRBoardRange* pRange = pFindRange(nSetting);
    return pRange != nullptr && nValue >= 2 && nValue <= pRange->nMax;
}

int CRTrussAttic::nGetDefault(int nSetting)
{
    const CRBoardRange* pRange = pFindRange(nSetting);
    return pRange != nullptr ? pRange->nDefault : 0;
}
