// Points and directed lines: the value types that hold every coordinate of the
// model. They carry no virtual table and allocate nothing, because the model
// creates and compares them millions of times per update.
#pragma once

#include <bit>
#include <cmath>

#include "platform/win32/WinTypes.h"

class CArchive;
class CString;
class CGPointArray;

// A value within 0.001 of zero reads as 0, so texts never show "-0.00".
inline double dZeroSmall(double d) { return std::fabs(d) <= 0.001 ? 0.0 : d; }

// Reversible scrambling of one stored coordinate of newer project files; the
// bit form keeps every pattern intact, also those that read as NaN.
double dScrambleDouble(double d, BOOL bStoring);
ULONGLONG nScrambleBits(ULONGLONG nBits, BOOL bStoring);

// Format version of the project that an archive carries; an archive without
// the document raises the archive exception.
short nGetArchiveFormat(const CArchive& ar);

class CGPoint
{
public:
    double x;
    double y;
    double z;

    CGPoint() : x(0.0), y(0.0), z(0.0) {}
    CGPoint(double dX, double dY, double dZ = 0.0) : x(dX), y(dY), z(dZ) {}
    explicit CGPoint(const POINT& pt) : x((double)pt.x), y((double)pt.y), z(0.0) {}

    CGPoint operator+(const CGPoint& o) const { return CGPoint(x + o.x, y + o.y, z + o.z); }
    CGPoint operator-(const CGPoint& o) const { return CGPoint(x - o.x, y - o.y, z - o.z); }
    CGPoint& operator+=(const CGPoint& o) { x += o.x; y += o.y; z += o.z; return *this; }
    CGPoint& operator-=(const CGPoint& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    CGPoint operator*(double f) const { return CGPoint(x * f, y * f, z * f); }
    CGPoint Negate() const { return CGPoint(-x, -y, -z); }

    CGPoint GetMid(const CGPoint& o) const
    {
        return CGPoint((x + o.x) * 0.5, (y + o.y) * 0.5, (z + o.z) * 0.5);
    }
    CGPoint Cross(const CGPoint& o) const
    {
        return CGPoint(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    double dDot(const CGPoint& o) const { return x * o.x + y * o.y + z * o.z; }
    double dLength() const { return std::sqrt(x * x + y * y + z * z); }
    double dLength2D() const { return std::sqrt(x * x + y * y); }
    CGPoint GetUnit() const
    {
        const double d = dLength();
        return d == 0.0 ? CGPoint() : CGPoint(x / d, y / d, z / d);
    }
    void vNormalize()
    {
        const double d = dLength();
        if (d != 0.0) { x /= d; y /= d; z /= d; }
    }
    double dDist(const CGPoint& o) const { return std::hypot(o.x - x, o.y - y); }
    double dDist3D(const CGPoint& o) const
    {
        const double dx = o.x - x, dy = o.y - y, dz = o.z - z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // Direction of the vector, -180 to 180, not normalised.
    double dGetAngle() const;
    double dAngleTo(const CGPoint& o) const;
    double dGetSlope(const CGPoint& o) const;
    // One developer-trace line with the coordinates (runtime/DebugTrace.cpp);
    // a null format gives the standard one.
    void vDebugPrint(const char* lpszFormat, short nLevel) const;

    // Identity in space: every coordinate closer than 0.01.
    bool bEqual(const CGPoint& o) const
    {
        return std::fabs(x - o.x) < 0.01 && std::fabs(y - o.y) < 0.01 && std::fabs(z - o.z) < 0.01;
    }
    // Not the negation of bEqual: a difference of exactly 0.01 is neither.
    bool bNotEqual(const CGPoint& o) const
    {
        return std::fabs(x - o.x) > 0.01 || std::fabs(y - o.y) > 0.01 || std::fabs(z - o.z) > 0.01;
    }
    // Identity in plan: outline corners, snapped points and shared wall ends.
    bool bNear2D(const CGPoint& o) const
    {
        return std::fabs(x - o.x) < 0.5 && std::fabs(y - o.y) < 0.5;
    }
    CGPoint GetXZY() const { return CGPoint(x, z, y); }

    CString strFormat(int nType, short nDecimals = 2) const;
    // Format version of the document the archive carries decides the form.
    void Serialize(CArchive& ar);
    // x, z, y as doubles, scrambled from format 464 on.
    void vSerializeFormat(CArchive& ar, short nFormatVersion);
};

// Bit for bit, as integers: a memo keyed by coordinates measures again for any
// other input, however slight, and -0.0 or a NaN pattern is a value of its own.
// Its callers ask it many times per update, so no library call per field.
inline bool bSameBits(double a, double b)
{
    return std::bit_cast<unsigned long long>(a) == std::bit_cast<unsigned long long>(b);
}
inline bool bSameBits(const CGPoint& a, const CGPoint& b)
{
    return bSameBits(a.x, b.x) && bSameBits(a.y, b.y) && bSameBits(a.z, b.z);
}

CArchive& operator<<(CArchive& ar, const CGPoint& pt);
CArchive& operator>>(CArchive& ar, CGPoint& pt);

// A directed segment in plan and space; in the space functions the same record
// also holds a line (point and direction) or a plane (point and normal).
class CGLine
{
public:
    CGPoint m_ptStart;
    CGPoint m_ptEnd;

    CGLine() = default;
    CGLine(const CGPoint& p0, const CGPoint& p1) : m_ptStart(p0), m_ptEnd(p1) {}

    void vSet(const CGPoint& p0, const CGPoint& p1) { m_ptStart = p0; m_ptEnd = p1; }
    // End first, start second: the argument order of its callers' records.
    void vSetFromPnts(const CGPoint& pEnd, const CGPoint& pStart) { m_ptStart = pStart; m_ptEnd = pEnd; }
    const CGPoint& GetPnt(int i) const { return i == 0 ? m_ptStart : m_ptEnd; }
    void vSetPnt(int i, const CGPoint& p) { (i == 0 ? m_ptStart : m_ptEnd) = p; }
    const CGPoint& GetEnd(BOOL bStart) const { return bStart ? m_ptStart : m_ptEnd; }
    void vClearZ() { m_ptStart.z = 0.0; m_ptEnd.z = 0.0; }
    CGLine GetReversed() const { return CGLine(m_ptEnd, m_ptStart); }
    CGPoint GetMidPnt() const { return m_ptStart.GetMid(m_ptEnd); }
    CGPoint GetPntAtDist(double dDist) const
    {
        return m_ptStart + (m_ptEnd - m_ptStart) * (dDist / dLength());
    }
    CGLine GetExtended(double dDist) const;
    CGLine GetExtendedAtEnd(double dDist) const;
    CGLine GetMovedPolar(double dDist, double dAngle) const;
    CGLine GetOffsetTowards(double dDist, const CGPoint& ptSide) const;

    double dLength() const { return m_ptStart.dDist3D(m_ptEnd); }
    double dLength2D() const { return m_ptStart.dDist(m_ptEnd); }
    double dGetAngle() const;
    double dGetAngleTo(const CGLine& other) const;
    double dGetNormalAngle(const CGPoint& p) const;
    bool bIsLeft(const CGPoint& p) const;
    double dGetSlope() const;
    bool bIsParallel(const CGLine& other) const;
    bool bIdentical(const CGLine& other) const
    {
        return m_ptStart.bNear2D(other.m_ptStart) && m_ptEnd.bNear2D(other.m_ptEnd);
    }
    bool bHasEndAt(const CGPoint& p) const { return m_ptStart.bNear2D(p) || m_ptEnd.bNear2D(p); }
    bool bEndsNear(const CGLine& other, double dDist) const
    {
        return m_ptStart.dDist(other.m_ptStart) <= dDist && m_ptEnd.dDist(other.m_ptEnd) <= dDist;
    }
    bool bContains(const CGPoint& p) const;
    bool bIntersect(const CGLine& other, CGPoint& ptOut) const;
    CGPoint GetRayCut(const CGPoint& p, double dAngle) const;
    bool bIntersectRay(const CGPoint& p, double dAngle, CGPoint& ptOut) const;
    CGPoint GetFootPnt(const CGPoint& p) const;
    bool bGetFootPnt(const CGPoint& p, CGPoint& ptOut) const;
    CGPoint GetNearerEnd(const CGPoint& p) const;
    double dDistToSegment(const CGPoint& p) const;
    double dDistToLine(const CGPoint& p) const;
    // Mode 0: unsigned; 1: left of the line positive; other: left negative.
    double dSignedDist(const CGPoint& p, int nMode) const;
    double dGetStation(const CGPoint& p) const;
    double dGetZAt(const CGPoint& p) const;
    bool bOverlap(const CGLine& other, CGLine& lnOut) const;
    CString strFormat(int nType) const;

    // Lines (point, direction) and planes (point, normal) in space.
    void vSetRayThrough(const CGPoint& p, const CGPoint& q);
    void vSetPlaneThrough(const CGLine& line, const CGPoint& p);
    void GetPlaneCut(CGPoint& ptOut, const CGLine& plane) const;
    void GetPlaneProjection(CGPoint& ptOut, const CGPoint& p) const;
    double dPlaneDist(const CGPoint& p) const;
    bool bInFrontOfPlane(const CGPoint& p) const;
    bool bPlaneCutsSegment(const CGLine& segment, CGPoint& ptOut) const;
    bool bRayHitsTriangle(const CGPointArray& triangle, CGPoint& ptOut) const;
};

// A point with a direction, remembering on which side of the directed line a
// reference point lay when it was made.
class CGDirPnt
{
public:
    CGPoint m_pnt;
    double m_dAngle = 0.0;
    int m_nSide = 0;

    CGDirPnt() = default;
    CGDirPnt(const CGPoint& p, double dAngle, const CGPoint& ptRef);
    bool bSameSide(const CGPoint& p) const;
};

// A line kept so that its reference point lies on its left (or on it).
class CGLineRef
{
public:
    CGLine m_line;
    CGPoint m_ptRef;
    void* m_pOwner = nullptr;
    int m_nFlag = 0;

    CGLineRef() = default;
    CGLineRef(const CGPoint& p0, const CGPoint& p1, const CGPoint& ptRef, void* pOwner);

    // The line's copy through the reference point, between the
    // perpendiculars at its ends.
    CGLine& GetOffsetToRef(CGLine& result) const;
    void vMoveRefToward(double dDist);
    void vOffsetToward(double dDist);
};
