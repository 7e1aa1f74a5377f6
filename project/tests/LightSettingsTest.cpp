// The light of the 3D view: defaults for a fresh INI, all nineteen keys
// with two decimals on save, empty keys keeping the value, and the compass
// angle taken modulo whole turns.
#include "runtime/tests/RuntimeTestSupport.h"

#include "project/RLightSettings.h"

#include <gtest/gtest.h>

namespace {

class LightSettingsTest : public RuntimeDrivesTest
{
protected:
    // Host path of the INI file that the settings reach on drive C, so a test can write or read it
    // directly.
    std::filesystem::path AppIni() const { return m_root / "drives" / "c" / "settings" / "KapViewer.ini"; }
};

TEST_F(LightSettingsTest, AFreshIniKeepsTheDefaultsAndSavingWritesEveryKeyWithTwoDecimals)
{
    CRLightSettings settings;
    settings.vLoad();
    EXPECT_FLOAT_EQ(settings.m_fBackground, 0.32f);
    EXPECT_FLOAT_EQ(settings.m_fCompassAngle, 330.0f);
    EXPECT_FLOAT_EQ(settings.m_afTruss[0], 0.75f);
    settings.vSave();
    const std::string strIni = ReadHostFile(AppIni());
    for (const char* psz : {"Background=0.32", "CompassAngle=330.00", "LightHeight=45.00", "Light1=0.70",
                            "Light2=0.90", "Light4=0.00", "Wall1=0.70", "Roof1=0.50", "Truss1=0.75", "Truss4=0.00"})
        EXPECT_NE(strIni.find(psz), std::string::npos) << psz;
    // Only ten keys are looked up by name above. Each key has one equals sign, so counting them
    // covers the rest.
    size_t nKeys = 0;
    for (size_t n = strIni.find('='); n != std::string::npos; n = strIni.find('=', n + 1))
        ++nKeys;
    EXPECT_EQ(nKeys, 19u);
    // rfind from position 0 can match only at the very start, so the section header must come
    // first.
    EXPECT_EQ(strIni.rfind("[3D]", 0), 0u);
}

TEST_F(LightSettingsTest, StoredValuesAreReadAndEmptyOnesKeepTheCurrentValue)
{
    // Keys count from 1 and the arrays from 0: Wall2 is m_afWall[1] and Roof3 is m_afRoof[2].
    // LightHeight is absent and keeps its default.
    WriteHostFile(AppIni(), "[3D]\r\nCompassAngle=210.5\r\nWall2=\r\nRoof3=0.25\r\n");
    CRLightSettings settings;
    settings.vLoad();
    EXPECT_FLOAT_EQ(settings.m_fCompassAngle, 210.5f);
    EXPECT_FLOAT_EQ(settings.m_afWall[1], 0.7f);
    EXPECT_FLOAT_EQ(settings.m_afRoof[2], 0.25f);
    EXPECT_FLOAT_EQ(settings.m_fLightHeight, 45.0f);
}

TEST_F(LightSettingsTest, TheDirectionRepeatsEveryWholeTurn)
{
    struct Case
    {
        // 725 is two turns plus 5. A negative angle keeps its sign: -370 is one turn back and -10.
        float fAngle, fSameAs;
    } cases[] = {{725.0f, 5.0f}, {-370.0f, -10.0f}, {360.0f, 0.0f}};
    for (const Case& c : cases)
    {
        CRLightSettings a, b;
        a.m_fCompassAngle = c.fAngle;
        b.m_fCompassAngle = c.fSameAs;
        float afA[4], afB[4];
        a.vGetLightDirection(afA);
        b.vGetLightDirection(afB);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(afA[i], afB[i], 1e-5) << c.fAngle << " " << i;
    }
    CRLightSettings light;
    light.m_fCompassAngle = 90.0f;
    light.m_fLightHeight = 30.0f;
    float af[4];
    light.vGetLightDirection(af);
    EXPECT_NEAR(af[0], 0.0f, 1e-6);
    // The second component is the sine of the height, sin 30 = 0.5. The horizontal part is not
    // shortened by cos 30, so the third stays at -1 and the vector is longer than 1.
    EXPECT_NEAR(af[1], 0.5f, 1e-6);
    EXPECT_NEAR(af[2], -1.0f, 1e-6);
    EXPECT_EQ(af[3], 0.0f);
}

} // namespace
