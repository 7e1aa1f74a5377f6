// Cutting a closed plan outline by a straight cut segment and keeping the
// part on one side of it. Truss outlines meeting a hip, valley or plane
// boundary go through vClip; member polygons of the design use the same
// crossing and side rules, carrying their chamfer records with the points.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"

#include <vector>

// A point of a cut piece with the outline vertex whose attached record it
// takes along (-1 for none).
struct CGClipVertex
{
    CGPoint pnt;
    INT_PTR nRecord = -1;
};
using CGClipPiece = std::vector<CGClipVertex>;

// The two pieces of an outline that the cut enters and leaves exactly once:
// piece A runs from vertex 0 over the cut, piece B is the part between the
// two crossings. False, pieces untouched, for any other number of crossings;
// crossings beyond the segment's ends do not count.
bool bSplitByCut(const CGPointArray& aOutline, const CGPoint& p1, const CGPoint& p2, CGClipPiece& pieceA,
                 CGClipPiece& pieceB);

enum EClipSide
{
    CLIP_KEEP_A,
    CLIP_KEEP_B,
    // Every point of piece A lies on the cut: the side is not told by it.
    CLIP_A_ON_CUT,
};
// The side of piece A's first point off the cut, seen from the cut line,
// against the keep angle in degrees.
EClipSide eChooseSide(const CGClipPiece& pieceA, const CGPoint& p1, const CGPoint& p2, double dKeepAngle);

// The kept piece starts at the incoming first corner where that corner
// survives (one rotation; the point moved to the front loses its record),
// and points repeating their predecessor go.
void vTidyKept(CGClipPiece& kept, const CGPoint& ptIncomingFirst);

// Directions in degrees that agree within 0.1, also across a full turn.
bool bSameSideAngle(double a, double b);

// Keeps the part of the outline lying, seen from the cut P1-P2, in the
// direction of the keep angle. An outline the cut does not enter and leave
// once stays as it is, and so does one whose kept part would have more than
// six corners; an outline lying along the cut with the rest of it on the
// removed side is emptied.
void vClip(CGPointArray& aOutline, const CGPoint& p1, const CGPoint& p2, double dKeepAngle);
