// Whether the truss design program designs the hoist loads of the project
// itself: the program flag "HoistDesign2021" is on and the active project's
// design results were deleted since designs without it were made.
#pragma once

bool bUseHoistDesign2021();

#include "platform/afx/AfxString.h"

struct CRDesignDeletedKey;

// A design variant's own result file, when the design's file says its
// variants have their own; otherwise the path itself.
CString strGetHoistResultPath(const CString& strPath, int nVariant);
// A design of the active project was finished without hoist design mode.
bool bAnyDesignWithoutHoist2019();
// Marks the project of a removed result folder as having lost its design
// results, and has the design program rewrite the designs it still has.
void vDeleteDesignResult(const CRDesignDeletedKey& key, const CString& strFolder);
