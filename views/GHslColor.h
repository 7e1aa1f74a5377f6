// One colour held both as RGB bytes and as hue, saturation and lightness;
// each form is worked out from the other only when it is asked for.
#pragma once

#include "platform/win32/WinTypes.h"

class CGHslColor
{
public:
    void vSetRGB(COLORREF cr);
    double dGetLightness();
    void vSetLightness(double dLightness);
    COLORREF crGetRGB();

    void vToHSL();
    void vToRGB();
    // One channel byte of the hue h between the two lightness bounds.
    static int nHueToChannel(float m1, float m2, float h);

    COLORREF m_rgb = 0;
    float m_fHue = 0.0f;
    float m_fSaturation = 0.0f;
    float m_fLightness = 0.0f;
    BYTE m_bRgbValid = 1;
    BYTE m_bHslValid = 0;
};
