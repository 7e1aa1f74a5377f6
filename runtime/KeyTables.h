// Fixed tables built before the program's entry point: the outline point
// ranges the 3D chord drawing textures, and the INI names of the 3D light
// settings.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/afx/AfxString.h"

// A range of outline point indices, first below last.
typedef std::pair<int, int> CRPointRange;
typedef std::vector<CRPointRange> CRPointRangeList;
// Chord kind (0 to 7) -> outline point count -> ranges.
typedef std::map<int, std::map<int, CRPointRangeList>> CRChordFaceRangeMap;

// Built before the entry point, in the start-up order of runtime/StaticInit.h.
CRChordFaceRangeMap& rGetChordFaceRanges();
#define g_mapChordFaceRanges (rGetChordFaceRanges())

// A look-up of a kind or size the table does not list adds an empty entry,
// so the drawing draws nothing for it; it must not run on two threads at once.

// Section and keys of the 3D light settings in the program's INI file; the
// patterns are numbered 1 to 4.
extern const char* const g_pszLightSection;        // "3D"
extern const char* const g_pszLightBackground;     // "Background"
extern const char* const g_pszLightCompassAngle;   // "CompassAngle"
extern const char* const g_pszLightHeight;         // "LightHeight"
extern const char* const g_pszLightKeyPattern;     // "Light%d"
extern const char* const g_pszLightWallPattern;    // "Wall%d"
extern const char* const g_pszLightRoofPattern;    // "Roof%d"
extern const char* const g_pszLightTrussPattern;   // "Truss%d"
const int LIGHT_PATTERN_COUNT = 4;

struct CRuntimeClass;

// A XAML type as the island host creates it: its full name and its kind.
struct CRXamlTypeName
{
    enum EKind { KIND_PRIMITIVE = 0, KIND_METADATA = 1, KIND_CUSTOM = 2 };
    CString strName;
    EKind eKind;
};

// The plane macros with a wizard page of their own, keyed by run-time class.
// The key is the class's registered name, which names exactly one class
// record: a subclass without an entry of its own has no page.
typedef std::map<std::string, CRXamlTypeName> CRPlaneMacroPageMap;
const CRPlaneMacroPageMap& rGetPlaneMacroPages();
#define g_mapPlaneMacroPages (rGetPlaneMacroPages())
// The page of exactly this class, or null.
const CRXamlTypeName* pGetPlaneMacroPage(const CRuntimeClass* pClass);
