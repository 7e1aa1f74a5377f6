/*
 * Answers each style value from what was remembered or, failing that, from the project settings.
 * Line type and thickness are remembered separately, while the colour and its use share the one
 * flag that vSetColour raises.
 */
#include "drawing/RRememberedStyle.h"

#include "project/RCommon.h"

namespace kvrememberedstyle
{
constexpr WORD nNotRemembered = 0xFFFF;
constexpr int nCommonLineType = 21;
constexpr int nCommonThickness = 22;
constexpr int nCommonUseColour = 31;
constexpr int nCommonColour = 152;
} // namespace kvrememberedstyle

using namespace kvrememberedstyle;

short CRRememberedStyle::nGetLineType(const CRCommon* pCommon) const
{
    // With neither a remembered type nor settings, 0xFFFF comes back as the short -1.
    return nLineType != nNotRemembered || pCommon == nullptr ? (short)nLineType : pCommon->nGetInt(nCommonLineType);
}

short CRRememberedStyle::nGetThickness(const CRCommon* pCommon) const
{
    return nThickness != nNotRemembered || pCommon == nullptr ? (short)nThickness
                                                              : pCommon->nGetInt(nCommonThickness);
}

bool CRRememberedStyle::bGetUseColour(const CRCommon* pCommon) const
{
    if (bColourRemembered || pCommon == nullptr)
        return bUseColour != 0;
    return pCommon->bGetFlag(nCommonUseColour) != 0;
}

COLORREF CRRememberedStyle::crGetColour(const CRCommon* pCommon) const
{
    if (bColourRemembered || pCommon == nullptr)
        return crColour;
    return (COLORREF)pCommon->lGetRoundedReal(nCommonColour);
}

void CRRememberedStyle::vSetColour(COLORREF cr)
{
    crColour = cr;
    // From here on bGetUseColour answers from bUseColour too, which stays 0 unless set separately.
    bColourRemembered = 1;
}
