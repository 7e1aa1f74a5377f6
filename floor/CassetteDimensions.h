// Automatic dimension lines of cassettes: side lengths, joist centre lines,
// the extent of the contents along the sides and the diagonal, and the
// decking sheet joints.
#pragma once

#include "core/GPoint.h"

class CObArray;
class CObject;
class CRCassette;
class CRID;
class CRMLine;
class CRMeasObj;

// Tracks the lowest and the highest station along a reference line, with the
// object and the point that gave each; the first of equal stations stays.
class CCassetteStationRange
{
public:
    explicit CCassetteStationRange(const CGLine& line) : m_line(line) {}

    // The four corners of every truss: ends 0 and 1 on sides 0 and 2.
    void vAddTrusses(const CObArray& aTrusses);
    // Both ends of every brace line.
    void vAddBraces(const CObArray& aBraces);
    void vAddPoint(const CGPoint& p, CRMeasObj* pObject);
    // End measure points on the minimum's and the maximum's references;
    // nothing unless both are held.
    void vGetEndPoints(CObArray& aPoints) const;

    struct CExtreme
    {
        bool bSet = false;
        double dStation = 0.0;
        CRMeasObj* pObject = nullptr;
        CGPoint pt;
    };
    CGLine m_line;
    CExtreme m_min, m_max;
};

// The line between the range's two extremes, its references taken from
// their objects; null when either is missing.
CRMLine* pNewRangeDimension(const CCassetteStationRange& range, double dDistance);
// Nothing for a null reference.
void vAppendEndPoint(CObArray& aPoints, CRID* pRef);
// The given cassettes, else the selected ones, else those on shown layers;
// their lines replace the array's content and, with bAdd, join the project.
// The number of lines made.
int vDimensionCassettes(const CObArray* pCassettes, CObArray& aLines, bool bAdd);
