// The outline polygons of one designed truss as the truss design program
// writes them into the truss's design file, each with the kind of truss
// part it outlines (1 to 4 are the chords).
#pragma once

#include "core/GPointArray.h"
#include "platform/afx/AfxTempl.h"

class CGLine;
class CGPoint;
class CString;

class CRTrussPolygon : public CGPointArray
{
public:
    int m_nKind = 0;

    bool bIsKind1To4() const { return m_nKind >= 1 && m_nKind <= 4; }
};

// Owned by the caller, who deletes the polygons.
using CRTrussPolygonAr = CArray<CRTrussPolygon*, CRTrussPolygon*>;

// Appends one polygon per valid outline entry, in entry order, and then lets
// the camber entries replace the outlines they name.
void vReadTrussPolygons(const CString& strFile, CRTrussPolygonAr& aPolygons);
void vDeleteTrussPolygons(CRTrussPolygonAr& aPolygons);

// The polygon edge that runs along p1-p2 nearest to it; the segment itself
// when none does.
CGLine GetNearestParallelEdge(const CGPoint& p1, const CGPoint& p2, const CRTrussPolygonAr& aPolygons);
