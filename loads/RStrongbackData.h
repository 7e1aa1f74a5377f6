// The strongback crossings a metal-web joist keeps: those the layout shows as
// strongback bridging and those the truss design program placed.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxString.h"

struct CRStrongbackData
{
    enum { STATE_BOTH = 1, STATE_FILE_ONLY = 2, STATE_LAYOUT_ONLY = 3 };
    int m_nState = 0;
    CGPoint m_Pnt;
    BYTE m_bHasSecond = 0;
    CGPoint m_Pnt2;

    // Within 20 mm in x and in y of the first point, or of the second one
    // when there is one.
    bool bMatches(const CGPoint& p) const;
    // An entry of the design file's "SB" list; stations run from the origin
    // in the direction. False leaves the record as it was.
    bool bParse(const CString& strText, const CGPoint& ptOrigin, double dAngle);
};

// Whether a strongback whose first point stands at dBraceZ braces a joist
// whose design origin stands at dOriginZ: within 200 mm above or below.
bool bStrongbackAtJoistLevel(double dBraceZ, double dOriginZ);

// The square of plus and minus 20 mm in plan; heights do not count.
bool bSameStrongbackPoint(const CGPoint& a, const CGPoint& b);
