// The printing types: the outputs a project can print or write as PDF. The
// id is stored in project files and picks the output's texts and keys.
#pragma once

#include "platform/afx/AfxString.h"

enum
{
    PRINTING_TYPE_LAYOUT = 1,
    PRINTING_TYPE_PLM = 2,
    PRINTING_TYPE_3D = 3,
    PRINTING_TYPE_BATCHED_CUTTING = 4,
    PRINTING_TYPE_BATCHED_PROD = 5,
    PRINTING_TYPE_BATCHED_PROD_VALLEYS = 6,
    PRINTING_TYPE_TRUSSES = 7,
    PRINTING_TYPE_CASSETTES = 8,
    PRINTING_TYPE_TRUSSES_VIEWER = 9,
    PRINTING_TYPE_BATCHED_PICKLIST = 10,
};

// The label of a type in the grids is this string id plus the type id.
const unsigned nPrintingTypeLabelBase = 62070;

// Only Layout and 3D can be printed by the wizard.
bool bIsWizardPrintingType(int nType);
// The name under which a type's outputs are keyed; empty for types without
// outputs of their own and for unknown ids.
CString strGetPrintingTypeKey(int nType);
