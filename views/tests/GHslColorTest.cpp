// Colours between RGB and hue, saturation and lightness, as the display
// colours are lightened and darkened.
#include <gtest/gtest.h>

#include "views/GHslColor.h"

TEST(HslColor, ConvertsBothWaysWithTheLaterMaximumRuleDecidingTheHue)
{
    // Each expected lightness is the largest and the smallest channel added and divided by 510:
    // light cyan gives (255 + 128) / 510, grey 256 / 510.
    struct Case
    {
        const char* pszName;
        COLORREF cr;
        float fHue, fSaturation, fLightness;
    } const aCases[] = {
        {"grey", RGB(128, 128, 128), 0.0f, 0.0f, 256.0f / 510.0f},
        {"red keeps 360", RGB(255, 0, 0), 360.0f, 1.0f, 0.5f},
        {"yellow by the green rule", RGB(255, 255, 0), 60.0f, 1.0f, 0.5f},
        {"blue", RGB(0, 0, 255), 240.0f, 1.0f, 0.5f},
        {"light cyan", RGB(128, 255, 255), 180.0f, 1.0f, 383.0f / 510.0f},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGHslColor hsl;
        hsl.vSetRGB(c.cr);
        EXPECT_FLOAT_EQ((float)hsl.dGetLightness(), c.fLightness);
        EXPECT_FLOAT_EQ(hsl.m_fHue, c.fHue);
        EXPECT_FLOAT_EQ(hsl.m_fSaturation, c.fSaturation);
        // Only a changed lightness makes the colour be worked out again.
        EXPECT_EQ(hsl.crGetRGB(), c.cr);
        hsl.vSetLightness(hsl.dGetLightness());
        // The exact way back is asked only of the full colours at lightness 0.5; grey and light
        // cyan are left out.
        if (c.fSaturation != 0.0f && c.fLightness == 0.5f)
            EXPECT_EQ(hsl.crGetRGB(), c.cr);
    }
}

TEST(HslColor, ALowerLightnessDarkensTheColour)
{
    CGHslColor hsl;
    hsl.vSetRGB(RGB(255, 0, 0));
    hsl.vSetLightness(0.25);
    // With full saturation the strongest channel is twice the lightness: 2 * 0.25 * 255 = 127.5,
    // which comes out as 127, so the fraction is cut off and not rounded up.
    EXPECT_EQ(hsl.crGetRGB(), RGB(127, 0, 0));
    hsl.vSetRGB(RGB(128, 128, 128));
    hsl.vSetLightness(0.5);
    EXPECT_EQ(hsl.crGetRGB(), RGB(127, 127, 127));
    EXPECT_EQ(CGHslColor::nHueToChannel(0.0f, 1.0f, 420.0f), 255) << "420 comes down to 60 once";
    // -30 is the same angle as 330, where the channel stays at the lower of the two bounds, here
    // 0.
    EXPECT_EQ(CGHslColor::nHueToChannel(0.0f, 1.0f, -30.0f), 0);
}
