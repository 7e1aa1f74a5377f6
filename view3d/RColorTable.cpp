#include "view3d/RColorTable.h"
#include "views/GHslColor.h"

#include "platform/afx/AfxException.h"
#include "platform/afx/AfxString.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "app/KapApp.h"
#include "view3d/OpenGLView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"

#include <algorithm>
#include <memory>

namespace colortable {

constexpr UINT kSectionId = 65486;
constexpr UINT kFirstKeyId = 65487;

const BYTE kDefaults[CRColorTable::nColors][3] = {
    {192, 192, 192}, {0, 0, 0},       {0, 0, 255},     {0, 0, 0},       {0, 0, 0},       {255, 255, 255},
    {128, 128, 0},   {255, 255, 128}, {0, 128, 0},     {128, 255, 128}, {128, 0, 0},     {255, 192, 192},
    {192, 192, 192}, {0, 0, 255},     {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {128, 0, 0},
    {255, 0, 0},     {0, 128, 255},   {0, 0, 0},       {0, 0, 0},       {128, 128, 255}, {180, 110, 0},
    {253, 209, 130}, {195, 195, 195}, {128, 128, 255}, {240, 240, 240}, {195, 195, 195}, {80, 80, 80},
    {220, 220, 220}, {0, 0, 0},       {220, 220, 220}, {0, 0, 220},     {0, 0, 0},       {0, 0, 0},
    {128, 128, 128}, {66, 160, 255},  {0, 0, 0},
};

const UINT kOrder[CRColorTable::nColors] = {1,  23, 28, 2,  18, 3,  27, 20, 38, 4,  5,  6,  7,
                                            8,  9,  10, 11, 12, 24, 25, 30, 31, 32, 33, 34, 19,
                                            13, 26, 14, 15, 16, 17, 21, 22, 35, 36, 37, 29, 39};

CRColorTable* s_pTable = nullptr;

// The colours a load of the table reads: kept with the INI's version, as
// every new and opened project reads them again. A copy, not the table: the
// preference pages and the colour chooser change the table without saving,
// and a new project must not see such changes.
struct CLoadedColours
{
    COLORREF acrDefault[CRColorTable::nColors];
    COLORREF acrDefaultInverse[CRColorTable::nColors];
    COLORREF acrCurrent[CRColorTable::nColors];
    COLORREF acrCurrentInverse[CRColorTable::nColors];
    COLORREF acrCustom[CRColorTable::nCustomColors];
};

CLoadedColours loadedColours(const CString& strIni)
{
    CRColorTable table;
    std::fill(std::begin(table.m_acrCustom), std::end(table.m_acrCustom), RGB(255, 255, 255));
    vLoadColorTable(&table, strIni);
    CLoadedColours colours;
    std::copy(std::begin(table.m_acrDefault), std::end(table.m_acrDefault), colours.acrDefault);
    std::copy(std::begin(table.m_acrDefaultInverse), std::end(table.m_acrDefaultInverse), colours.acrDefaultInverse);
    std::copy(std::begin(table.m_acrCurrent), std::end(table.m_acrCurrent), colours.acrCurrent);
    std::copy(std::begin(table.m_acrCurrentInverse), std::end(table.m_acrCurrentInverse), colours.acrCurrentInverse);
    std::copy(std::begin(table.m_acrCustom), std::end(table.m_acrCustom), colours.acrCustom);
    return colours;
}

void vSetColours(CRColorTable& table, const CLoadedColours& colours)
{
    std::copy(std::begin(colours.acrDefault), std::end(colours.acrDefault), table.m_acrDefault);
    std::copy(std::begin(colours.acrDefaultInverse), std::end(colours.acrDefaultInverse), table.m_acrDefaultInverse);
    std::copy(std::begin(colours.acrCurrent), std::end(colours.acrCurrent), table.m_acrCurrent);
    std::copy(std::begin(colours.acrCurrentInverse), std::end(colours.acrCurrentInverse), table.m_acrCurrentInverse);
    std::copy(std::begin(colours.acrCustom), std::end(colours.acrCustom), table.m_acrCustom);
}

// Never destroyed: a colour asked for from a static destructor still finds it.
CKeptProfileRead<CLoadedColours>& rKeptColours()
{
    static auto* s_pKept = new CKeptProfileRead<CLoadedColours>;
    return *s_pKept;
}

// Two colours have no key text: they are never read from or written to the
// INI, since an empty key would make them share one line.
bool bHasKey(int nIndex)
{
    CString strKey;
    return strKey.LoadString(kFirstKeyId + nIndex - 1) && !strKey.IsEmpty();
}

// Lighter or darker by a percentage of the lightness, never quite white.
COLORREF crShade(COLORREF cr, short nPercent)
{
    CGHslColor hsl;
    hsl.vSetRGB(cr);
    hsl.vSetLightness(std::min(hsl.dGetLightness() * nPercent / 100.0, 0.99));
    return hsl.crGetRGB();
}

CString strCustomKey(int i)
{
    CString strKey;
    strKey.Format("CustomColor_%i", i);
    return strKey;
}

} // namespace colortable

COLORREF crInvertColor(COLORREF cr) { return RGB(GetRValue(cr) ^ 0xFF, GetGValue(cr) ^ 0xFF, GetBValue(cr) ^ 0xFF); }

CRColorTable* pGetColorTable()
{
    using namespace colortable;
    if (s_pTable == nullptr)
    {
        CRColorTable* pTable = new CRColorTable;
        const CString strIni = CKapApp::strGetIniPath(TRUE);
        vSetColours(*pTable, rKeptColours().Get(strIni, AfxGetResourceHandle(), [&] { return loadedColours(strIni); }));
        for (UINT nNumber : kOrder)
            pTable->m_aOrder.Add(nNumber);
        s_pTable = pTable;
    }
    return s_pTable;
}

void vFreeColorTable()
{
    // The separate 3D window draws on a thread of its own and reads the
    // table there: the table goes only once that frame is done.
    CGOpenGLView::vJoinRenderThread();
    delete colortable::s_pTable;
    colortable::s_pTable = nullptr;
}

void vLoadColorTable(CRColorTable* pTable)
{
    // Every new and opened project reads the whole table: the INI is found
    // once for all of it.
    vLoadColorTable(pTable, CKapApp::strGetIniPath(TRUE));
}

void vLoadColorTable(CRColorTable* pTable, const CString& strIni)
{
    // Some fifty colours are a key each of the settings file, which the
    // program itself rewrites as a project opens (the window's layout):
    // too young then to be trusted by its times, it would be opened and
    // read again for every colour. The load writes nothing.
    const KvProfileReadBurst reads;
    for (int i = 0; i < CRColorTable::nColors; ++i)
    {
        const BYTE* pDefault = colortable::kDefaults[i];
        const COLORREF crDefault = RGB(pDefault[0], pDefault[1], pDefault[2]);
        pTable->m_acrDefault[i] = crDefault;
        pTable->m_acrDefaultInverse[i] = crInvertColor(crDefault);
        const COLORREF cr = colortable::bHasKey(i + 1)
            ? crGetSettingColor(colortable::kSectionId, colortable::kFirstKeyId + i, crDefault, strIni)
            : crDefault;
        vSetCurrentColor(pTable, short(i + 1), cr);
    }
    CString strSection;
    strSection.LoadString(colortable::kSectionId);
    for (int i = 0; i < CRColorTable::nCustomColors; ++i)
        pTable->m_acrCustom[i] = crGetProfileColor(strSection, colortable::strCustomKey(i), RGB(255, 255, 255), strIni);
}

void vSaveColorTable(CRColorTable* pTable)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int i = 0; i < CRColorTable::nColors; ++i)
    {
        if (!colortable::bHasKey(i + 1))
            continue;
        if (pTable->m_acrCurrent[i] == pTable->m_acrDefault[i])
            vDeleteSettingKey(strIni, colortable::kSectionId, colortable::kFirstKeyId + i);
        else
            vSetSettingColor(colortable::kSectionId, colortable::kFirstKeyId + i, pTable->m_acrCurrent[i]);
    }
    CString strSection;
    strSection.LoadString(colortable::kSectionId);
    for (int i = 0; i < CRColorTable::nCustomColors; ++i)
        vWriteProfileColor(strSection, colortable::strCustomKey(i), pTable->m_acrCustom[i]);
}

void vSetCurrentColor(CRColorTable* pTable, short nIndex, COLORREF cr)
{
    pTable->m_acrCurrent[nIndex - 1] = cr;
    pTable->m_acrCurrentInverse[nIndex - 1] = crInvertColor(cr);
}

COLORREF crGetColor(short nIndex, bool bInverse)
{
    const CRColorTable* pTable = pGetColorTable();
    return bInverse ? pTable->m_acrDefaultInverse[nIndex - 1] : pTable->m_acrDefault[nIndex - 1];
}

COLORREF crGetDefaultColor(short nIndex) { return crGetColor(nIndex, false); }

COLORREF crGetCurrentColor(short nIndex) { return pGetColorTable()->m_acrCurrent[nIndex - 1]; }

COLORREF crGetShadedColor(short nIndex, bool bInverse, short nPercent)
{
    if (nIndex < 1)
        return 0;
    const CRColorTable* pTable = pGetColorTable();
    const COLORREF cr = bInverse ? pTable->m_acrCurrentInverse[nIndex - 1] : pTable->m_acrCurrent[nIndex - 1];
    return nPercent == -1 ? cr : colortable::crShade(cr, nPercent);
}

UINT nGetColorNumber(short i)
{
    const CRColorTable* pTable = pGetColorTable();
    if (i < 0 || i >= pTable->m_aOrder.GetSize())
        AfxThrowInvalidArgException();
    return pTable->m_aOrder[i];
}

COLORREF* pGetCustomColors() { return pGetColorTable()->m_acrCustom; }
