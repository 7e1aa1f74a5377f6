// Where the distributed members of an infill section go: stations at the
// spacing along a run, each turned into a line across the outline or
// parallel to the profile side.
#include "floor/RInfillSection.h"

#include "core/GeomFunc.h"
#include "runtime/AppUtils.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvinfillspacing
{
// A line of exactly this length is kept; only shorter ones are dropped.
constexpr double dShortestLine = 200.0;

// Adds to both arrays or to neither, so that one index names the same line in aStart and aEnd.
void vAppendIfLong(const CGPoint& p, const CGPoint& q, CGPointArray& aStart, CGPointArray& aEnd)
{
    if (p.dDist(q) < dShortestLine)
        return;
    aStart.Add(p);
    aEnd.Add(q);
}

// The run from the origin along the direction up to the square line through the limit.
double dRunLength(const CGPoint& ptOrigin, const CGPoint& ptLimit, double dDir)
{
    CGPoint x = ptOrigin;
    if (iIntersectDirsPnt(ptOrigin, dDir, ptLimit, dDir + 90.0, x) == 0)
        return 0.0;
    // The length has no sign, so dDir must point from the origin toward the limit; otherwise the
    // stations run away from it.
    return ptOrigin.dDist(x);
}
} // namespace kvinfillspacing

// Steps along while about two spacings remain, then halves the rest if it is wider than one. A run
// of 2000 at 600 gives 600, 1200 and 1600; a run of 1800 gives 600 and 1200. Without a positive
// spacing a run of some length gets one station at its middle.
void vGetSpacingStations(double dRun, double dSpacing, CArray<double, double>& aStations)
{
    double dLast = 0.0;
    // A spacing of nothing would never reach the end of the run.
    if (dSpacing > 0.0)
        while (dRun > dLast + 2.0 * dSpacing || std::fabs(dRun - (dLast + 2.0 * dSpacing)) < 1.0)
        {
            dLast += dSpacing;
            aStations.Add(dLast);
        }
    // Up to 0.6 beyond one spacing is left undivided, so that rounding does not add a member.
    if (dRun > dLast + dSpacing + 0.6)
        aStations.Add((dLast + dRun) / 2.0);
}

// The stations are measured from a, and dAlong must point toward b. A station yields a line only
// if the ray meets both the side from corner 1 to 2 and the side from corner 3 to 4.
void CRInfillSection::vDistributeAcross(const CGPoint& a, const CGPoint& b, double dAcross, double dAlong,
                                        double dSpacing, CGPointArray& aStart, CGPointArray& aEnd) const
{
    CArray<double, double> aStations;
    vGetSpacingStations(a.dDist(b), dSpacing, aStations);
    for (INT_PTR i = 0; i < aStations.GetSize(); ++i)
    {
        const CGPoint ptStation = ptPolarPnt(a, aStations[i], dAlong);
        CGPoint p = ptStation, q = ptStation;
        // The second ray starts at p, so the first call must have succeeded and filled it.
        if (bIntersectSegmentRay(m_pntCorner1, m_pntCorner2, ptStation, dAcross, p) &&
            bIntersectSegmentRay(m_pntCorner3, m_pntCorner4, p, dAcross, q))
            kvinfillspacing::vAppendIfLong(p, q, aStart, aEnd);
    }
}

// Openings are stored as pairs of points in order from a to b. Four points give the runs a to [0],
// [1] to [2] and [3] to b, and the spacing starts afresh in each run.
void CRInfillSection::vDistributeAcrossOpenings(const CGPoint& a, const CGPoint& b, double dAcross, double dAlong,
                                                double dSpacing, CGPointArray& aStart, CGPointArray& aEnd) const
{
    // The runs lie between the opening segments along the profile side.
    CGPoint ptFrom = a;
    for (INT_PTR k = 0; k + 1 < m_arCeilingOpenings.GetSize(); k += 2)
    {
        vDistributeAcross(ptFrom, m_arCeilingOpenings[k], dAcross, dAlong, dSpacing, aStart, aEnd);
        ptFrom = m_arCeilingOpenings[k + 1];
    }
    vDistributeAcross(ptFrom, b, dAcross, dAlong, dSpacing, aStart, aEnd);
}

// Shifts one pattern line along dDir by station plus offset and keeps what lies in the outline.
// The offset moves the lines but does not change the run that sets the stations.
void CRInfillSection::vDistributeBetweenLines(const CGPoint& ptOrigin, const CGPoint& ptLimit,
                                              const CGPoint& ptLineStart, const CGPoint& ptLineEnd, double dDir,
                                              double dOffset, double dSpacing, CGPointArray& aStart,
                                              CGPointArray& aEnd) const
{
    CArray<double, double> aStations;
    vGetSpacingStations(kvinfillspacing::dRunLength(ptOrigin, ptLimit, dDir), dSpacing, aStations);
    for (INT_PTR i = 0; i < aStations.GetSize(); ++i)
    {
        const double d = aStations[i] + dOffset;
        CGPoint p, q;
        if (bClipToOutline(ptPolarPnt(ptLineStart, d, dDir), ptPolarPnt(ptLineEnd, d, dDir), p, q))
            kvinfillspacing::vAppendIfLong(p, q, aStart, aEnd);
    }
}

// Unlike vDistributeBetweenLines this needs no pattern line: each line is the chord square to dDir
// through its station.
void CRInfillSection::vDistributeClipped(const CGPoint& ptOrigin, const CGPoint& ptLimit, double dDir,
                                         double dOffset, double dSpacing, CGPointArray& aStart,
                                         CGPointArray& aEnd) const
{
    CArray<double, double> aStations;
    vGetSpacingStations(kvinfillspacing::dRunLength(ptOrigin, ptLimit, dDir), dSpacing, aStations);
    for (INT_PTR i = 0; i < aStations.GetSize(); ++i)
    {
        CGPoint p, q;
        if (bGetChordThrough(ptPolarPnt(ptOrigin, aStations[i] + dOffset, dDir), dDir + 90.0, 0.0, 0.0, p, q))
            kvinfillspacing::vAppendIfLong(p, q, aStart, aEnd);
    }
}

// Turning the corners back by dDir about corner 1 makes dDir the x axis, so comparing x tells
// which corner comes earlier or later along it. Corner 1 is the pivot and needs no turning.
void CRInfillSection::vGetSpanLimits(double dDir, CGPoint& ptFirst, CGPoint& ptLast) const
{
    const CGPoint r2 = ptRotatedAbout(m_pntCorner1, m_pntCorner2, -dDir);
    const CGPoint r3 = ptRotatedAbout(m_pntCorner1, m_pntCorner3, -dDir);
    const CGPoint r4 = ptRotatedAbout(m_pntCorner1, m_pntCorner4, -dDir);
    ptFirst = r2.x > m_pntCorner1.x ? m_pntCorner1 : m_pntCorner2;
    ptLast = r4.x > r3.x ? m_pntCorner4 : m_pntCorner3;
}

void CRInfillSection::vGetSupportLine(CGPoint& a, CGPoint& b) const
{
    // Without an eaves beam the first joist stands clear of the supports.
    const double o = m_bEavesBeam ? 0.0 : 50.0;
    const double g = dGetAngle(m_pntCorner1, m_pntCorner2);
    a = m_bStartJoint ? ptPolarPnt(m_pntStartJoint, o, g + 180.0) : m_pntCorner1;
    b = m_bEndJoint ? ptPolarPnt(m_pntEndJoint, o, g) : m_pntCorner2;
    // When the two sides are not parallel the stations may have to start at the other end, so a to
    // b can run against g.
    if (!bParallelSegments(m_pntCorner1, m_pntCorner2, m_pntCorner3, m_pntCorner4, 0.005) &&
        m_pntCorner1.dDist(m_pntCorner3) < m_pntCorner2.dDist(m_pntCorner4))
        vSwapPnts(a, b);
}

void CRInfillSection::vGetEavesBeamLines(double dAcross, CGPointArray& aStart, CGPointArray& aEnd) const
{
    auto vFrom = [&](bool bSet, const CGPoint& ptSupport) {
        CGPoint p = ptSupport;
        if (bSet && bIntersectSegmentRay(m_pntCorner3, m_pntCorner4, ptSupport, dAcross, p))
        {
            aStart.Add(ptSupport);
            aEnd.Add(p);
        }
    };
    vFrom(m_bStartJoint, m_pntStartJoint);
    vFrom(m_bEndJoint, m_pntEndJoint);
}

// Centred, the middle line is added by hand because the stations leave out their origin. A span of
// 3000 at 600 then gives lines at 0, 600 and 1050 to either side of the middle.
void CRInfillSection::vGetParallelLines(double dAcross, CGPointArray& aStart, CGPointArray& aEnd) const
{
    CGPoint ptFirst, ptLast;
    vGetSpanLimits(dAcross, ptFirst, ptLast);
    if (!m_bCentre)
    {
        vDistributeClipped(ptFirst, ptLast, dAcross, 0.0, m_dSpacing, aStart, aEnd);
        return;
    }
    const CGPoint c = ptFirst.GetMid(ptLast);
    CGPoint p, q;
    if (bGetChordThrough(c, dAcross + 90.0, 0.0, 0.0, p, q))
    {
        aStart.Add(p);
        aEnd.Add(q);
    }
    vDistributeClipped(c, ptFirst, dAcross + 180.0, 0.0, m_dSpacing, aStart, aEnd);
    vDistributeClipped(c, ptLast, dAcross, 0.0, m_dSpacing, aStart, aEnd);
}

// Works with directions rather than segments, so a point may land beyond corners 3 and 4. Each
// input gives one output at the same index.
void CRInfillSection::vProjectToFarSide(double dAcross, const CGPointArray& aIn, CGPointArray& aOut) const
{
    const double dFar = dGetAngle(m_pntCorner3, m_pntCorner4);
    for (INT_PTR i = 0; i < aIn.GetSize(); ++i)
    {
        CGPoint x = aIn[i];
        iIntersectDirsPnt(aIn[i], dAcross, m_pntCorner3, dFar, x);
        aOut.Add(x);
    }
}
