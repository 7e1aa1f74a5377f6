// The joist macro lays out metal-web joists with their trimmers and rim
// boards. While it links the members it places, end links of loose timber
// to metal-web joists become butt joints.
#pragma once

class CRTralvekMacro
{
public:
    // Set by the macro while it links its members, cleared afterwards.
    static bool s_bLinking;
};

// The width of the rim-board timber type of the active project; 47 without
// a project.
double dGetRimBoardWidth();
