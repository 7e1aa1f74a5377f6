// The brace types: their numbers, the sets the drawing, the quantities and
// the generators test, and the order of the bracing lists.
#pragma once

#include "platform/afx/AfxString.h"

enum EBraceType : int
{
    BRACE_LONGITUDINAL = 0,
    BRACE_WEB_CHEVRON = 1,
    BRACE_RAKING = 2,
    BRACE_CEILING = 3,
    BRACE_RAFTER = 4,
    BRACE_DESIGN = 5,
    BRACE_STEEL_TOP = 6,
    BRACE_STEEL_BOTTOM = 7,
    BRACE_STRONGBACK = 8,
    BRACE_RESTRAINT_STRAP = 9,
    BRACE_STRAP_NOGGIN = 10,
    BRACE_BATTEN = 11,
    BRACE_RUNNER = 12,
    BRACE_SHELF = 13,
    BRACE_HEEL_FIXING = 14,
    BRACE_TC_STIFFENER = 15,
    BRACE_CASSETTE_BRIDGING = 16,
    BRACE_PLYWOOD_RAFTER = 17,
    BRACE_PLYWOOD_CEILING = 18,
    BRACE_LONGITUDINAL_RAFTER = 19,
    BRACE_LONGITUDINAL_CEILING = 20,
    BRACE_PARALLEL_STRAP = 21,
    BRACE_PERPENDICULAR_STRAP = 22,
    BRACE_T_BRACE = 23,
    BRACE_GABLE_STRAP = 24,
    BRACE_WALL_PLATE_STRAP = 25,
    BRACE_UPLIFT_STRAP = 26,
};

constexpr int nBraceTypes = 27;

// Brace levels; strap types use the view mask in their place.
enum
{
    BRACE_LEVEL_NONE = 0,
    BRACE_LEVEL_RAFTER = 1,
    BRACE_LEVEL_CEILING = 2,
    BRACE_LEVEL_BOTH = 3,
};

// String ids of the type names (65422 + type), of the level list (65471
// holds the count, the names follow) and of the DXF layer name.
constexpr unsigned nBraceTypeCountString = 65421;
constexpr unsigned nBraceTypeNameFirst = 65422;
constexpr unsigned nBraceLevelCountString = 65471;
constexpr unsigned nBraceLevelNameFirst = 65472;
constexpr unsigned nBracingLayerString = 64539;

bool bIsValidBraceType(int nType);
bool bIsStrapType(int nType);
bool bIsCrossStrapType(int nType);
// No wastage, and not counted as timber brace length.
bool bIsSpecialBraceType(int nType);
// Offered outside floor mode.
bool bIsStandardModeType(int nType);
bool bIsPlywoodBrace(int nType);
bool bUsesMetalTexture(int nType);

// How many type rows a project file of the format stores.
int nGetBraceTypeCount(int nFormat);
// The type shown in a row of the bracing lists; -1 outside the 27 rows.
int nGetBraceTypeAtRow(int nRow);
// The string id of the name a type shows under a design code.
unsigned strGetBraceTypeName(int nType, int nDesignCode);
