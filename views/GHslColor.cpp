/*
 * Converts a colour between RGB and HSL on demand, with a valid flag for each form. Setting one
 * form marks the other stale, and the getters convert before they answer, so at least one form is
 * current at any time.
 */
#include "views/GHslColor.h"


#include <algorithm>

void CGHslColor::vSetRGB(COLORREF cr)
{
    m_rgb = cr;
    m_bRgbValid = 1;
    m_bHslValid = 0;
}

double CGHslColor::dGetLightness()
{
    vToHSL();
    return m_fLightness;
}

void CGHslColor::vSetLightness(double dLightness)
{
    // Hue and saturation must be brought up to date first, because RGB is declared stale below and
    // is then rebuilt from all three values.
    vToHSL();
    m_fLightness = (float)dLightness;
    m_bRgbValid = 0;
}

COLORREF CGHslColor::crGetRGB()
{
    vToRGB();
    return m_rgb;
}

void CGHslColor::vToHSL()
{
    if (m_bHslValid)
        return;
    const int r = GetRValue(m_rgb), g = GetGValue(m_rgb), b = GetBValue(m_rgb);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    m_fLightness = (float)(mx + mn) / 510.0f;
    // A grey has no hue, and d would be 0 in the divisions below.
    if (mx == mn)
    {
        m_fHue = 0.0f;
        m_fSaturation = 0.0f;
        m_bHslValid = 1;
        return;
    }
    const float d = (float)(mx - mn);
    m_fSaturation = m_fLightness <= 0.5f ? d / (float)(mx + mn) : d / (float)(510 - mx - mn);
    const float dr = (float)(mx - r) / d, dg = (float)(mx - g) / d, db = (float)(mx - b) / d;
    // Where two channels share the maximum the later rule decides.
    if (r == mx)
        m_fHue = (db + 6.0f - dg) * 60.0f;
    if (g == mx)
        m_fHue = (dr + 2.0f - db) * 60.0f;
    if (b == mx)
        m_fHue = (dg + 4.0f - dr) * 60.0f;
    // Reddish colours come out between 300 and 420: 255, 128, 0 gives about 390, reduced to 30.
    // Pure red gives exactly 360 and stays there.
    if (m_fHue > 360.0f)
        m_fHue -= 360.0f;
    m_bHslValid = 1;
}

void CGHslColor::vToRGB()
{
    if (m_bRgbValid)
        return;
    if (m_fSaturation == 0.0f)
    {
        const int n = (int)(m_fLightness * 255.0f);
        m_rgb = RGB(n, n, n);
    }
    else
    {
        const float m2 = m_fLightness <= 0.5f ? m_fLightness * (1.0f + m_fSaturation)
                                              : m_fLightness + m_fSaturation - m_fLightness * m_fSaturation;
        const float m1 = 2.0f * m_fLightness - m2;
        // Red is read 120 degrees ahead of the hue and blue 120 behind. Hue 60 with bounds 0 and 1
        // reads 180, 60 and -60, which gives 255, 255, 0.
        m_rgb = RGB(nHueToChannel(m1, m2, m_fHue + 120.0f), nHueToChannel(m1, m2, m_fHue),
                    nHueToChannel(m1, m2, m_fHue - 120.0f));
    }
    m_bRgbValid = 1;
}

int CGHslColor::nHueToChannel(float m1, float m2, float h)
{
    if (h > 360.0f)
        h -= 360.0f;
    else if (h < 0.0f)
        h += 360.0f;
    float fValue = m1;
    if (h < 60.0f)
        fValue = m1 + (m2 - m1) * h / 60.0f;
    else if (h < 180.0f)
        fValue = m2;
    else if (h < 240.0f)
        fValue = m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    // The fraction is cut off, not rounded, so a colour converted there and back may lose one step
    // in a channel.
    return (int)(fValue * 255.0f);
}
