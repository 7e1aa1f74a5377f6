#include "runtime/KeyTables.h"

#include "platform/afx/AfxObject.h"

namespace {

struct ChordFaceBlock
{
    std::vector<int> aKinds;
    int nPointsA;
    CRPointRangeList aRangesA;
    int nPointsB;
    CRPointRangeList aRangesB;
};

CRChordFaceRangeMap buildChordFaceRanges()
{
    const ChordFaceBlock aBlocks[] = {
        {{0}, 33, {{1, 12}, {17, 28}}, 65, {{1, 12}, {20, 31}, {37, 60}}},
        {{1}, 41, {{1, 13}, {20, 33}}, 81, {{1, 13}, {25, 36}, {47, 72}}},
        {{2, 3}, 41, {{1, 12}, {21, 30}}, 81, {{1, 12}, {26, 37}, {49, 71}}},
        {{4}, 55, {{1, 11}, {27, 39}}, 108, {{1, 11}, {37, 49}, {66, 78}, {80, 92}}},
        {{5, 6}, 17, {{1, 4}, {9, 14}}, 32, {{1, 4}, {8, 11}, {15, 29}}},
        {{7}, 17, {{1, 4}, {11, 13}}, 32, {{1, 4}, {8, 11}, {15, 29}}},
    };
    CRChordFaceRangeMap map;
    for (const ChordFaceBlock& b : aBlocks) {
        std::map<int, CRPointRangeList> inner;
        inner[b.nPointsA] = b.aRangesA;
        inner[b.nPointsB] = b.aRangesB;
        for (int nKind : b.aKinds)
            map[nKind] = inner;
    }
    return map;
}

} // namespace

CRChordFaceRangeMap& rGetChordFaceRanges()
{
    static CRChordFaceRangeMap s_map = buildChordFaceRanges();
    return s_map;
}

const char* const g_pszLightSection = "3D";
const char* const g_pszLightBackground = "Background";
const char* const g_pszLightCompassAngle = "CompassAngle";
const char* const g_pszLightHeight = "LightHeight";
const char* const g_pszLightKeyPattern = "Light%d";
const char* const g_pszLightWallPattern = "Wall%d";
const char* const g_pszLightRoofPattern = "Roof%d";
const char* const g_pszLightTrussPattern = "Truss%d";

const CRPlaneMacroPageMap& rGetPlaneMacroPages()
{
    static const CRPlaneMacroPageMap s_map = [] {
        const std::pair<const char*, const char*> aPages[] = {
            {"CRPlaneMacro1A", "QelBrelXamlControls.PlaneMacro1A"},
            {"CRPlaneMacro1B", "QelBrelXamlControls.PlaneMacro1B"},
            {"CRPlaneMacro1C", "QelBrelXamlControls.PlaneMacro1C"},
        };
        CRPlaneMacroPageMap map;
        for (const auto& page : aPages)
            map.insert({page.first, CRXamlTypeName {page.second, CRXamlTypeName::KIND_METADATA}});
        return map;
    }();
    return s_map;
}

const CRXamlTypeName* pGetPlaneMacroPage(const CRuntimeClass* pClass)
{
    if (!pClass || !pClass->m_lpszClassName)
        return nullptr;
    const CRPlaneMacroPageMap& map = g_mapPlaneMacroPages;
    const auto it = map.find(pClass->m_lpszClassName);
    return it == map.end() ? nullptr : &it->second;
}
