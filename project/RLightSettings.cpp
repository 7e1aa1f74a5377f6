/*
 * Keeps the light and material values in the application INI, passes them to OpenGL and lets the
 * user edit them in a dialog. The program shares one record, which pGetLightSettings builds and
 * loads on its first call. Loading and saving walk the same list of keys, so a value added to one
 * helper is covered both ways. The GL methods send the values as they are at that moment, so after
 * vEdit they have to be called again for a change to show. vEdit alters the record in memory, and
 * vSave is a separate step.
 */
#include "project/RLightSettings.h"

#include "app/KapApp.h"
#include "project/LightDlg.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/gl/GL.h"
#include "runtime/KeyTables.h"
#include "runtime/Profile.h"

#include <cmath>
#include <cstdlib>

namespace lightsettings {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The empty default makes a missing key look like an empty one, and both leave fValue alone. Text
// that does not start with a number is read by atof as 0.
void vReadValue(const CString& strIni, const CString& strKey, float& fValue)
{
    const CString strValue = strGetProfileString(g_pszLightSection, strKey, "", strIni);
    if (!strValue.IsEmpty())
        fValue = (float)atof(strValue);
}

// Two decimals are kept, so 0.125 does not survive a save and load exactly, and the loaded record
// may then compare unequal to the saved one.
void vWriteValue(const CString& strIni, const CString& strKey, float fValue)
{
    CString strValue;
    strValue.Format("%.2f", (double)fValue);
    bWriteProfileString(g_pszLightSection, strKey, strValue, strIni);
}

// The numbered keys of the four-value arrays, each "Name1" to "Name4".
template <typename Settings, typename Fn>
void vForEachNumbered(Settings& settings, Fn fn)
{
    // Taking the pointer type from the settings argument lets one list serve both directions:
    // vLoad gets float pointers it can write through, vSave, being const, gets pointers to const.
    struct Numbered
    {
        const char* pszFormat;
        decltype(&settings.m_afLight[0]) pafValues;
    };
    const Numbered rows[] = {{g_pszLightKeyPattern, settings.m_afLight},
                             {g_pszLightWallPattern, settings.m_afWall},
                             {g_pszLightRoofPattern, settings.m_afRoof},
                             {g_pszLightTrussPattern, settings.m_afTruss}};
    // LIGHT_PATTERN_COUNT must not exceed 4, the length of each array.
    for (const Numbered& row : rows)
        for (int i = 0; i < LIGHT_PATTERN_COUNT; ++i)
        {
            CString strKey;
            strKey.Format(row.pszFormat, i + 1);
            fn(strKey, row.pafValues[i]);
        }
}

// The same level goes to red, green and blue with alpha 1, as the colour parameters of glLightfv
// read four floats.
void vSetGrey(GLenum nLight, GLenum nParam, float f)
{
    const GLfloat af[4] = {f, f, f, 1.0f};
    glLightfv(nLight, nParam, af);
}

void vSetMaterialGrey(GLenum nParam, float f)
{
    const GLfloat af[4] = {f, f, f, 1.0f};
    glMaterialfv(GL_FRONT, nParam, af);
}

} // namespace lightsettings

void CRLightSettings::vLoad()
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    lightsettings::vReadValue(strIni, g_pszLightBackground, m_fBackground);
    lightsettings::vReadValue(strIni, g_pszLightCompassAngle, m_fCompassAngle);
    lightsettings::vReadValue(strIni, g_pszLightHeight, m_fLightHeight);
    lightsettings::vForEachNumbered(*this, [&](const CString& strKey, float& f) {
        lightsettings::vReadValue(strIni, strKey, f);
    });
}

void CRLightSettings::vSave() const
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    lightsettings::vWriteValue(strIni, g_pszLightBackground, m_fBackground);
    lightsettings::vWriteValue(strIni, g_pszLightCompassAngle, m_fCompassAngle);
    lightsettings::vWriteValue(strIni, g_pszLightHeight, m_fLightHeight);
    lightsettings::vForEachNumbered(*this, [&](const CString& strKey, float f) {
        lightsettings::vWriteValue(strIni, strKey, f);
    });
}

// With the default angle 330 and height 45 the result is about (0.87, 0.71, 0.50, 0). The
// remainder keeps its sign, so -30 stays -30 and gives the same direction as 330.
void CRLightSettings::vGetLightDirection(float afOut[4]) const
{
    // Whole turns come off so that a compass turned past 360 lights alike.
    const double dAngle = std::fmod((double)m_fCompassAngle, 360.0);
    const double dRad = dAngle * lightsettings::kDegree;
    const double dHeight = (double)m_fLightHeight * lightsettings::kDegree;
    afOut[0] = (float)std::cos(dRad);
    afOut[1] = (float)std::sin(dHeight);
    afOut[2] = (float)-std::sin(dRad);
    afOut[3] = 0.0f;
}

void CRLightSettings::vSetLightDirection() const
{
    GLfloat afDirection[4];
    vGetLightDirection(afDirection);
    // OpenGL transforms GL_POSITION by the modelview matrix current at this call, so that matrix
    // must be set up beforehand.
    glLightfv(GL_LIGHT0, GL_POSITION, afDirection);
}

// The background level becomes the ambient light of the whole scene, apart from light 0's own
// ambient part. Neither this method nor vSetLightDirection enables lighting or the light itself.
void CRLightSettings::vSetLightColours() const
{
    const GLfloat afAmbient[4] = {m_fBackground, m_fBackground, m_fBackground, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, afAmbient);
    lightsettings::vSetGrey(GL_LIGHT0, GL_AMBIENT, m_afLight[0]);
    lightsettings::vSetGrey(GL_LIGHT0, GL_DIFFUSE, m_afLight[1]);
    lightsettings::vSetGrey(GL_LIGHT0, GL_SPECULAR, m_afLight[2]);
}

// Back faces keep their material. OpenGL accepts a shininess from 0 to 128 and rejects other
// values, leaving the former one in force.
void vSetMaterial(const float afMaterial[4])
{
    lightsettings::vSetMaterialGrey(GL_AMBIENT, afMaterial[0]);
    lightsettings::vSetMaterialGrey(GL_DIFFUSE, afMaterial[1]);
    lightsettings::vSetMaterialGrey(GL_SPECULAR, afMaterial[2]);
    glMaterialf(GL_FRONT, GL_SHININESS, afMaterial[3]);
}

void CRLightSettings::vEdit()
{
    CLightDlg dlg(*this);
    if (dlg.DoModal() == IDOK)
        *this = dlg.m_settings;
}

// The INI is read inside the initialiser, so no caller sees the record before it is loaded. The
// record is static: the pointer stays valid while the program runs and must not be deleted.
CRLightSettings* pGetLightSettings()
{
    // A function-local static gives the one-time, thread-safe construction.
    static CRLightSettings* s_pSettings = [] {
        static CRLightSettings s_settings;
        s_settings.vLoad();
        return &s_settings;
    }();
    return s_pSettings;
}

namespace lightdlg {

constexpr int kHeight = 1667;
constexpr int kAngle = 1668;
constexpr int kBackground = 1686;
// Four columns a row: ambient, diffuse, specular, shininess.
constexpr int kFirstLight = 1670;
// Each row takes four ids in sequence, walls 1674 to 1677, roof 1678 to 1681 and trusses 1682 to
// 1685. DoDataExchange counts on this when it adds the column to the first id.
constexpr int kFirstWall = 1674;
constexpr int kFirstRoof = 1678;
constexpr int kFirstTruss = 1682;
constexpr int kLightFourth = 1673;

} // namespace lightdlg

CLightDlg::CLightDlg(const CRLightSettings& settings, CWnd* pParent) : CDialog(588, pParent), m_settings(settings) {}

// Runs in both directions, filling the fields from m_settings and reading them back. The specular
// value of the roof, for example, belongs to control 1678 + 2 = 1680.
void CLightDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, lightdlg::kHeight, m_settings.m_fLightHeight);
    DDX_Text(pDX, lightdlg::kAngle, m_settings.m_fCompassAngle);
    DDX_Text(pDX, lightdlg::kBackground, m_settings.m_fBackground);
    const struct
    {
        int nFirst;
        float* pafValues;
    } rows[] = {{lightdlg::kFirstLight, m_settings.m_afLight},
                {lightdlg::kFirstWall, m_settings.m_afWall},
                {lightdlg::kFirstRoof, m_settings.m_afRoof},
                {lightdlg::kFirstTruss, m_settings.m_afTruss}};
    for (const auto& row : rows)
        for (int i = 0; i < 4; ++i)
            DDX_Text(pDX, row.nFirst + i, row.pafValues[i]);
}

// The base class fills the fields first. The disabled field still takes part in the exchange, so
// its stored value passes through the dialog unchanged.
BOOL CLightDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pFourth = GetDlgItem(lightdlg::kLightFourth))
        pFourth->EnableWindow(FALSE);
    return TRUE;
}
