// The utility library's plan geometry: a point and a line through two points,
// with perpendicular distance, projection parameter and line intersection.
#pragma once

class CXPoint2d
{
public:
    double x = 0.0;
    double y = 0.0;

    CXPoint2d() = default;
    CXPoint2d(double dX, double dY) : x(dX), y(dY) {}
};

// Kinds reported by CXLine2d::LineInt.
enum : int
{
    XLINE_PARALLEL = -1,    // no intersection point
    XLINE_OUTSIDE = 0,      // the lines cross outside both segments
    XLINE_ON_FIRST = 1,     // within this segment only
    XLINE_ON_SECOND = 2,    // within the other segment only
    XLINE_ON_BOTH = 3,      // within both segments
};

class CXLine2d
{
public:
    CXPoint2d m_pt1;
    CXPoint2d m_pt2;

    CXLine2d() = default;
    CXLine2d(const CXPoint2d& p1, const CXPoint2d& p2) : m_pt1(p1), m_pt2(p2) {}

    // Distance of a point from the infinite line; from m_pt1 for a line
    // without length.
    double XPerpDist(const CXPoint2d& p) const;
    // Parameter of the point's projection: 0 at m_pt1, 1 at m_pt2; 0 for a
    // line without length.
    double XGetLnRj(const CXPoint2d& p) const;
    // Intersection with another line; the segments count their ends in,
    // widened by a relative 1e-9 against rounding.
    int LineInt(const CXLine2d& other, CXPoint2d& ptOut) const;
    // The same line moved sideways by the distance, to its left for a
    // positive distance; a line without length stays where it is.
    void MakeParLine(double dDist, CXLine2d& out) const;
    // Parallel in the sense of LineInt: such lines give no intersection.
    bool AreTheLinesParallel(const CXLine2d& other) const;
    // How another segment lies along this one: apart (not on one line, or
    // on it without common length), touching end to end, partly over it,
    // containing it, or contained by it. Collinear within 0.5 across.
    enum eOverlapResult
    {
        eOverlapNone = 0,
        eOverlapTouching = 1,
        eOverlapPartly = 2,
        eOverlapContains = 3,
        eOverlapContained = 4
    };
    int Overlapping(const CXLine2d& other) const;
};

// Two directions in radians that are parallel either way round, within the
// library's angle tolerance.
bool IsParallelAngle(double dAngle1, double dAngle2);
