// Whether the truss design program designs the hoist loads of the project
// itself: the program flag "HoistDesign2021" is on and the active project's
// design results were deleted since designs without it were made.
#pragma once

bool bUseHoistDesign2021();
