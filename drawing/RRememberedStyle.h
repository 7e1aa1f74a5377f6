// The style a drawing command hands on from one new object to the next:
// what the user last confirmed in the object's dialog, the project settings
// standing in until then.
#pragma once

#include "platform/win32/WinTypes.h"

class CRCommon;

struct CRRememberedStyle
{
    // Without project settings the remembered values answer, as they are.
    short nGetLineType(const CRCommon* pCommon) const;
    short nGetThickness(const CRCommon* pCommon) const;
    bool bGetUseColour(const CRCommon* pCommon) const;
    COLORREF crGetColour(const CRCommon* pCommon) const;
    // Also marks the colour as remembered.
    void vSetColour(COLORREF cr);

    // 0xFFFF while none is remembered.
    WORD nLineType = 0xFFFF;
    WORD nThickness = 0xFFFF;
    BYTE bColourRemembered = 0;
    BYTE bUseColour = 0;
    COLORREF crColour = 0;
};
