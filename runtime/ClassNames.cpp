#include "runtime/ClassNames.h"

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxValid.h"

#include <string_view>
#include <unordered_map>

namespace kvclassnames
{
// Made on first use, when every class has registered: the registered class
// records of the listed names, and the names themselves for records made
// elsewhere (a class of a library loaded later).
struct SObjectTypeLookup
{
    SObjectTypeLookup()
    {
        for (const CRObjectTypeEntry& entry : g_aObjectTypes)
        {
            const std::string_view name((LPCSTR)entry.m_strClassName, (size_t)entry.m_strClassName.GetLength());
            // The first entry of a name is the one that counts.
            if (!aByName.emplace(name, entry.m_nTypeID).second)
                continue;
            if (const CRuntimeClass* pClass = CRuntimeClass::FromName(entry.m_strClassName))
                aByClass.emplace(pClass, entry.m_nTypeID);
        }
    }
    std::unordered_map<const CRuntimeClass*, WORD> aByClass;
    std::unordered_map<std::string_view, WORD> aByName;
};

const SObjectTypeLookup& rLookup()
{
    static const SObjectTypeLookup s_lookup;
    return s_lookup;
}
} // namespace kvclassnames

CRObjectTypeTable& rGetObjectTypes()
{
    static CRObjectTypeTable s_table = {
    {"CObject", 21},
    {"CRWall", 2},
    {"CRHelpLine", 1},
    {"CGPoint", 23},
    {"CRUnit", 24},
    {"CRPickMode", 25},
    {"CRSnapMode", 26},
    {"CRShowMode", 27},
    {"CRMLine", 5},
    {"CRID", 28},
    {"CRIDWall", 29},
    {"CRMPoint", 30},
    {"CRMPointEnd", 31},
    {"CRMPointMiddle", 32},
    {"CRMPointInter", 33},
    {"CRPlanePoint", 34},
    {"CRPlaneMan", 60},
    {"CRPlaneAut", 36},
    {"CRTruss", 4},
    {"CRBasicTruss", 4},
    {"CRIDTruss", 37},
    {"CRWallMacroBas", 38},
    {"CRWallMacro1", 39},
    {"CRWallMacro2", 40},
    {"CRWallMacro3", 41},
    {"CRWallMacro4", 42},
    {"CRPlaneMacroBas", 43},
    {"CRPlaneMDummy", 44},
    {"CRPlaneMacro1", 45},
    {"CRPlaneMacro1A", 46},
    {"CRPlaneMacro1B", 47},
    {"CRPlaneMacro2", 48},
    {"CRPlaneMacro2A", 49},
    {"CRPlaneMacro2B", 50},
    {"CRPlaneMacro3A", 52},
    {"CRPlaneMacro3B", 53},
    {"CRPlaneMacro4A", 55},
    {"CRPlaneMacro4B", 56},
    {"CRPlaneMacro4C", 57},
    {"CRPlaneMacro5A", 72},
    {"CRPlaneMacro5B", 73},
    {"CRCmdTruss", 58},
    {"CRRoofPlane", 59},
    {"CRRoofSurface", 3},
    {"CRRoofSurfaceLine", 61},
    {"CRPlaneLimitArea", 62},
    {"CRPlaneLimitLine", 6},
    {"CRRoofPlaneIndex", 63},
    {"CRIDRoofSurface", 64},
    {"CRLine", 7},
    {"CRText", 8},
    {"RichText", 91},
    {"CRIDLine", 66},
    {"CRSelAr", 67},
    {"CRSelPntAr", 68},
    {"CRCmdSel", 69},
    {"CRCmdSelArea", 70},
    {"CRSpaceLine", 71},
    {"CRHelpCircle", 74},
    {"CRCircle", 9},
    {"CRRectangle", 13},
    {"CRImageRect", 19},
    {"CRArc", 14},
    {"CRGroupmark", 10},
    {"CRBrace", 11},
    {"CROpening", 12},
    {"CRIDOpening", 76},
    {"CRIDRectangle", 77},
    {"CRIDCircle", 78},
    {"CROpeningWallMacro", 79},
    {"CRModuleLine", 15},
    {"CRTransferData", 80},
    {"CRIDArc", 81},
    {"CRHoistLoadLine", 16},
    {"CRRoofSection", 17},
    {"CRDormerWallMacro", 82},
    {"CRFloorOpening", 18},
    {"CRCassette", 20},
    {"CRIDCassette", 83},
    {"CRGroupObject", 84},
    {"CRPolygon", 85},
    {"CRIDPolygon", 87},
    {"CRLoadArea", 86},
    {"CR3DDrawingObject", 88},
    {"CRModelViewPort", 89},
    {"CR3DViewPort", 90},
    {"CRDeckingBoundary", 92},
    {"CRDeckingOpening", 93},
    {"CRDeckingComponent", 94},
    {"CRJoistSOP", 95},
    {"CRIDModelViewPort", 96},
    {"CREllipse", 98},
    {"CRAtticRoomArea", 99},
    };
    return s_table;
}

WORD nGetObjectTypeID(const CObject* pObject)
{
    if (pObject == nullptr)
        return 0;
    // A stale pointer: the object's first word no longer leads to a table of
    // virtual operations. The check is asked of every object on every look-up,
    // so a table once found readable is not asked about again.
    const void* pTable = *reinterpret_cast<const void* const*>(pObject);
    if (!KvIsValidCodeTable(pTable, 4))
        return 0;
    const CRuntimeClass* pClass = pObject->GetRuntimeClass();
    if (pClass == nullptr || pClass->m_lpszClassName == nullptr)
        return 0;
    const kvclassnames::SObjectTypeLookup& lookup = kvclassnames::rLookup();
    if (const auto it = lookup.aByClass.find(pClass); it != lookup.aByClass.end())
        return it->second;
    const auto it = lookup.aByName.find(std::string_view(pClass->m_lpszClassName));
    return it == lookup.aByName.end() ? 0 : it->second;
}
