// The view commands that switch display flags, and the DXF export's own
// display settings.
#include "drawing/RShowMode.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "printing/PathHelpers.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "roof/RRoofPlane.h"
#include "runtime/Profile.h"
#include "truss/TrussAr.h"

namespace kvshowcmd
{
// A null array counts as empty, so the document's getters can be passed in without a test of their
// own.
bool bAny(const CObArray* pArray) { return pArray != nullptr && pArray->GetSize() > 0; }

// One layer with a non-empty name is enough; a project whose layer names are all empty gives
// false, and command 32982 then asks for no redraw.
bool bHasNormalLayer(CKapDoc* pDoc)
{
    CStringArray aNames;
    pDoc->pGetLayers()->vGetLayerNames(aNames);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        if (!aNames[i].IsEmpty())
            return true;
    return false;
}

// Whether the document holds anything the flag of the command changes.
bool bWorthRedraw(UINT nCommandId, CKapDoc* pDoc)
{
    // This decides about the redraw and nothing else: vOnCommand has inverted the flag before it
    // asks. A command that has a flag but no case here still switches it, and the caller learns
    // false.
    switch (nCommandId)
    {
    case 2303:
    case 2304:
    case 2305:
    case 32819:
        return bAny(pDoc->pGetDeckingComponentAr());
    case 3077:
    case 32805:
    case 32808:
    case 32880:
    case 32965:
    case 32966:
    case 33127:
        return bAny(pDoc->pGetTrussAr());
    case 32803:
        return bAny(pDoc->pGetMLineAr());
    case 32804:
        // The first kind of construction geometry the project has decides;
        // the space lines are the construction lines in space.
        if (bAny(pDoc->pGetHelpLineAr()))
            return true;
        if (bAny(pDoc->pGetHelpCircleAr()))
            return true;
        return bAny(pDoc->pGetSpaceAr());
    case 32806:
    case 32935:
        return bAny(pDoc->pGetRoofPlaneAr());
    case 32807:
    case 32961:
    case 32962:
    case 32967:
    case 33004:
    case 33038:
    case 33245:
    case 33246:
        return bAny(pDoc->pGetWallAr());
    case 32818:
        return bAny(pDoc->pGetDeckingBoundaryAr());
    case 33032:
    case 33033:
        return bAny(pDoc->pGetBraceAr());
    case 32963:
    case 32964:
    case 33254:
    case 33346:
        // These four answer true without looking at what the document holds.
        return true;
    case 32982:
        return bHasNormalLayer(pDoc);
    default:
        return false;
    }
}

// One row ties a key of the "SETTINGS" section to the flag it sets.
struct DxfKey
{
    LPCTSTR pszKey;
    int nFlag;
};

// Each nFlag must stay within 0 to 79, because vSetFromDxfIni reads m_arFlags with it directly,
// without the range check of uGetFlag.
const DxfKey g_aDxfKeys[] = {
    {"WallOutside", 1},   {"WallSupport", 2},    {"WallReference", 3},       {"DimensionLine", 4},
    {"Truss", 6},         {"RoofSurface", 7},    {"TrussCentre", 8},         {"RoofArrow", 9},
    {"TrussMark", 10},    {"Roof", 12},          {"Text", 13},               {"WallOpening", 15},
    {"RoofAngle", 16},    {"RoofDashed", 18},    {"Wall", 25},               {"AllLayers", 26},
    {"MetalWork", 32},    {"RafterJoint", 33},   {"CeilingJoint", 34},       {"RafterSplice", 35},
    {"CeilingSplice", 36}, {"ViewLevel", 37},    {"Bracing", 38},            {"BracingAllTypes", 39},
    {"RoofVirtual", 41},  {"DrawingObject", 44}, {"RoofCeiling", 51},        {"ShowCollarAtRafter", 64},
};
} // namespace kvshowcmd

bool CRShowMode::vOnCommand(UINT nCommandId, CKapDoc* pDoc)
{
    const int nFlag = nFlagOfCommand(nCommandId);
    // The -1 of a foreign command has to leave here, before it is used as an index.
    if (nFlag < 0)
        return false;
    // Every value other than 0 becomes 0, so a flag of 2 goes to 0 and then to 1, not back to 2.
    m_arFlags[nFlag] = m_arFlags[nFlag] == 0 ? 1 : 0;
    // Without a document the flag is still switched, but the answer is false.
    return pDoc != nullptr && kvshowcmd::bWorthRedraw(nCommandId, pDoc);
}

bool CRShowMode::vSetFromDxfIni()
{
    const CString strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM);
    const CString strDxf2 = strCombinePath(strFolder, "DXF2.INI");
    const CString strDxf = strCombinePath(strFolder, "DXF.INI");
    // The default -1 tells a missing key from a stored 0: ACTIVE=0 in DXF2.INI ends the search at
    // once, and DXF.INI is asked when DXF2.INI has no entry.
    int nActive = iGetProfileInt("GENERAL", "ACTIVE", -1, strDxf2);
    if (nActive == -1)
        nActive = iGetProfileInt("GENERAL", "ACTIVE", 0, strDxf);
    if (nActive == 0)
        return false;
    // Must come before the loop, which overwrites the flags that vRestore has to bring back.
    vSaveForChange();
    for (const kvshowcmd::DxfKey& key : kvshowcmd::g_aDxfKeys)
    {
        // Each key is looked up on its own: DXF2.INI first, then DXF.INI, then the flag's present
        // value. With "Truss" in neither file, flag 6 is written back as it was. A stored -1
        // counts as no entry.
        short nValue = short(iGetProfileInt("SETTINGS", key.pszKey, -1, strDxf2));
        if (nValue == -1)
            nValue = short(iGetProfileInt("SETTINGS", key.pszKey, int(short(m_arFlags[key.nFlag])), strDxf));
        if (nValue != -1)
            vSetFlag(key.nFlag, nValue);
    }
    return true;
}
