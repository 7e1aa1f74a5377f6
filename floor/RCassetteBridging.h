// The geometry of cassette bridging: where a strongback meets a cassette's
// edge and the joists on both sides of it.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"

class CKapDoc;
class CObArray;
class CRBrace;
class CRTruss;

// The nearer of exactly two crossings of the line's direction with the
// outline's edges, when it lies on the line itself.
bool bFirstOutlineCrossing(const CGLine& line, const CGPointArray& aOutline, CGPoint& ptResult);
// The nearest truss crossing ahead of the origin (beyond 0.1 along the ray)
// and the nearest at or behind it; true when both exist.
bool bNearestTrussCrossings(const CGLine& ray, const CGPoint& ptOrigin, const CObArray& aTrusses, CGPoint& ptBehind,
                            CGPoint& ptAhead);
// Of the line's crossings with the truss's two side faces, the one farther
// from the line's middle.
void GetOuterFaceCrossing(CRTruss* pTruss, const CGLine& line, CGPoint& ptResult);
// From the outer face of the next joist before the gap to that of the next
// joist after it, beside the brace; the gap line itself without joists on
// both sides.
void GetBridgingLine(CRBrace* pBrace, CKapDoc* pDoc, const CGLine& gap, CGLine& result);
// Some brace has the line, in either direction.
bool bBraceLineExists(const CGLine& line, const CObArray& aBraces);
// A new cassette bridging brace on the brace's layer, added to the project.
void vCreateCassetteBridging(CKapDoc* pDoc, const CGLine& line, CRBrace* pBrace);
