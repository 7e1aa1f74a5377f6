/*
 * Places restraint straps beside a wall by reducing a truss's chords to lines, cutting these to
 * the length of the wall side and setting straps at stations along them. bIsValid has to run
 * first, because it fills the rafter and ceiling lines that the counting and placing methods read.
 * A placed strap is appended to the caller's list, and its noggin goes into the table under the
 * strap's index there. The line tools work mostly in the x-z projection, so chords are turned into
 * the truss's own plane before they are merged and cut. Plate straps share the placement along a
 * single line, with their own insets and spacing.
 */
#include "bracing/RWallStrapHelper.h"

#include "app/KapDoc.h"
#include "bracing/RBraceSettings.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "runtime/Presets.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "views/DegMath.h"
#include "bracing/RBrace.h"

#include <cmath>

namespace kvwallstraps
{
constexpr double dFixWidth = 35.0;
constexpr double dShortest = 100.0;

double dTotalLength(const CRStrapLineAr& aLines)
{
    double d = 0.0;
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        d += aLines[i].dLength();
    return d;
}

CGPoint Unit2D(const CGLine& line)
{
    const double d = line.dLength2D();
    // A line without length in plan has no direction; the zero vector makes Foot fall back to the
    // line's start.
    if (d <= 0.0)
        return CGPoint(0, 0, 0);
    return CGPoint((line.m_ptEnd.x - line.m_ptStart.x) / d, (line.m_ptEnd.y - line.m_ptStart.y) / d, 0.0);
}

double dDot2D(const CGPoint& a, const CGPoint& b) { return a.x * b.x + a.y * b.y; }

// The foot on the infinite line.
CGPoint Foot(const CGLine& line, const CGPoint& p)
{
    const CGPoint u = Unit2D(line);
    // The parameter is not limited to the line's ends, so the foot may lie beyond them. The height
    // is the line's own, and callers that need another must set it.
    const double t = dDot2D(p - line.m_ptStart, u);
    CGPoint f = line.m_ptStart + u * t;
    f.z = line.m_ptStart.z;
    return f;
}

CGPoint PointAlong(const CGLine& line, double dDist)
{
    const double d = line.dLength();
    // Measured along the slope in three dimensions and not clamped: a distance beyond the length
    // gives a point past the end.
    return d <= 0.0 ? line.m_ptStart : line.m_ptStart + (line.m_ptEnd - line.m_ptStart) * (dDist / d);
}

double dAngleIn(double dx, double dy) { return std::atan2(dy, dx) * 180.0 / M_PI; }

// Collinear in the projection that keeps coordinates i and j.
bool bCollinearIn(const CGLine& a, const CGLine& b, double CGPoint::*i, double CGPoint::*j)
{
    const double a1 = dAngleIn(a.m_ptEnd.*i - a.m_ptStart.*i, a.m_ptEnd.*j - a.m_ptStart.*j);
    const double a2 = dAngleIn(b.m_ptEnd.*i - b.m_ptStart.*i, b.m_ptEnd.*j - b.m_ptStart.*j);
    const CGPoint ma = a.GetMidPnt(), mb = b.GetMidPnt();
    const double di = ma.*i - mb.*i, dj = ma.*j - mb.*j;
    // The direction between the midpoints shows whether parallel lines also lie on one another.
    // With midpoints almost coincident that direction means nothing, so the first line's own angle
    // stands in.
    const double a3 = std::hypot(di, dj) < 0.05 ? a1 : dAngleIn(di, dj);
    // The sine ignores a half turn, so lines drawn in opposite directions still match. The limit
    // of 0.01 allows a little over half a degree.
    return std::fabs(dSinDeg(a1 - a2)) < 0.01 && std::fabs(dSinDeg(a1 - a3)) < 0.01;
}

bool bJoinTouching(const CGLine& p, const CGLine& q, CGLine& result)
{
    // The first two points of a row are the ends that must touch, the last two the outer ends that
    // form the joined line. Depending on the row, the result may run against p.
    const CGPoint* pairs[4][4] = {
        {&p.m_ptStart, &q.m_ptStart, &p.m_ptEnd, &q.m_ptEnd},
        {&p.m_ptEnd, &q.m_ptStart, &p.m_ptStart, &q.m_ptEnd},
        {&p.m_ptStart, &q.m_ptEnd, &p.m_ptEnd, &q.m_ptStart},
        {&p.m_ptEnd, &q.m_ptEnd, &p.m_ptStart, &q.m_ptStart},
    };
    for (const auto& c : pairs)
        if (c[0]->dDist3D(*c[1]) <= 0.1)
        {
            result = CGLine(*c[2], *c[3]);
            return true;
        }
    return false;
}
} // namespace kvwallstraps

// ------------------------------------------------------------ line tools

bool bCollinearXY(const CGLine& a, const CGLine& b) { return kvwallstraps::bCollinearIn(a, b, &CGPoint::x, &CGPoint::y); }
bool bCollinearXZ(const CGLine& a, const CGLine& b) { return kvwallstraps::bCollinearIn(a, b, &CGPoint::x, &CGPoint::z); }
bool bCollinearYZ(const CGLine& a, const CGLine& b) { return kvwallstraps::bCollinearIn(a, b, &CGPoint::y, &CGPoint::z); }
bool bCollinear3D(const CGLine& a, const CGLine& b)
{
    return bCollinearXY(a, b) && bCollinearXZ(a, b) && bCollinearYZ(a, b);
}

bool bJoinCollinearXZ(const CGLine& a, const CGLine& b, CGLine& result)
{
    // Only the direction test ignores y; the ends still have to meet within 0.1 in three
    // dimensions.
    return bCollinearXZ(a, b) && kvwallstraps::bJoinTouching(a, b, result);
}

bool bJoinCollinear3D(const CGLine& a, const CGLine& b, CGLine& result)
{
    return bCollinear3D(a, b) && kvwallstraps::bJoinTouching(a, b, result);
}

bool bIntersectXZ(const CGLine& a, const CGLine& b, CGPoint& ptResult)
{
    const double ax = a.m_ptEnd.x - a.m_ptStart.x, az = a.m_ptEnd.z - a.m_ptStart.z;
    const double bx = b.m_ptEnd.x - b.m_ptStart.x, bz = b.m_ptEnd.z - b.m_ptStart.z;
    const double den = ax * bz - az * bx;
    // Parallel lines, and lines that shrink to a point in this projection, have no single
    // crossing; ptResult is then left as it was.
    if (std::fabs(den) < 1e-12)
        return false;
    const double t = ((b.m_ptStart.x - a.m_ptStart.x) * bz - (b.m_ptStart.z - a.m_ptStart.z) * bx) / den;
    // Both lines count as infinite. The point is taken along a, so its y comes from a and not from
    // b.
    ptResult = a.m_ptStart + (a.m_ptEnd - a.m_ptStart) * t;
    return true;
}

void vMergeCollinearLines(CRStrapLineAr& aLines)
{
    // Only neighbours in the list are joined, and the index moves on after a join, so a chord in
    // pieces A, B, C becomes AB, C in the first pass and ABC in the second. It ends because a join
    // shortens the list.
    for (bool bChanged = true; bChanged;)
    {
        bChanged = false;
        for (INT_PTR i = 0; i + 1 < aLines.GetSize(); ++i)
        {
            CGLine joined;
            if (!bJoinCollinearXZ(aLines[i], aLines[i + 1], joined))
                continue;
            aLines[i] = joined;
            aLines.RemoveAt(i + 1);
            bChanged = true;
        }
    }
}

void vOrientAndSortLines(CRStrapLineAr& aLines)
{
    // Stations are later counted from a line's start and through the list in order, so both have
    // to run towards larger x. Joining may have left a line reversed.
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        if (aLines[i].m_ptStart.x > aLines[i].m_ptEnd.x)
            aLines[i] = aLines[i].GetReversed();
    vSortLinesByMidX(aLines);
}

bool bCutLinesToExtent(const CGLine& lnRange, CRStrapLineAr& aLines)
{
    const double dLength = lnRange.dLength2D();
    // Runs backwards so that removing an entry does not shift those still to be visited.
    for (INT_PTR i = aLines.GetSize() - 1; i >= 0; --i)
    {
        CGLine& line = aLines[i];
        const double s0 = lnRange.dGetStation(line.m_ptStart), s1 = lnRange.dGetStation(line.m_ptEnd);
        if ((s0 < 0.0 && s1 < 0.0) || (s0 > dLength && s1 > dLength))
        {
            aLines.RemoveAt(i);
            continue;
        }
        // An end beyond the range is brought back to the range's end above
        // or below it.
        auto clip = [&](CGPoint& p, double s) {
            if (s >= 0.0 && s <= dLength)
                return;
            const CGPoint& q = s < 0.0 ? lnRange.m_ptStart : lnRange.m_ptEnd;
            // Cutting with a vertical keeps the slope: a line from x = -500, z = 0 to x = 1500, z
            // = 1000 cut at x = 0 starts at z = 250. This needs the range to run along x.
            const CGLine vertical(CGPoint(q.x, q.y, q.z - 1.0), CGPoint(q.x, q.y, q.z + 1.0));
            CGPoint x;
            if (bIntersectXZ(line, vertical, x))
                p = x;
        };
        // Both ends are worked out on copies, so the second cut still sees the uncut line.
        CGPoint a = line.m_ptStart, b = line.m_ptEnd;
        clip(a, s0);
        clip(b, s1);
        line = CGLine(a, b);
    }
    vOrientAndSortLines(aLines);
    return true;
}

bool bClipStrapLine(const CGLine& line, const CGLine& lnWall, CGLine& result, CRObject* pStoreyOf)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CGPoint ptEnd = line.m_ptEnd;
    if (pDoc != nullptr)
    {
        CGPoint e;
        // Probes beyond the strap's end in its own direction, so that a strap stopping short of a
        // truss can be lengthened to meet it.
        vPolarPnt(line.m_ptEnd, pDoc->dGetCommonReal(9), line.dGetAngle(), e);
        e.z = line.m_ptEnd.z;
        const CGLine beyond(line.m_ptEnd, e);
        CRObAr& aTrusses = *pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        {
            auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
            CGPoint x;
            // A strap of a member ends at a truss of that member's storey.
            if (pTruss != nullptr && (pStoreyOf == nullptr || pDoc->bOnOneStorey(pStoreyOf, pTruss)) &&
                CGLine(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1)).bIntersect(beyond, x))
            {
                // The first truss in document order that crosses the probe sets the end; the strap
                // keeps its own height.
                ptEnd = CGPoint(x.x, x.y, line.m_ptEnd.z);
                break;
            }
        }
    }
    CGPoint ptStart = line.m_ptStart;
    CGPoint x;
    // The start moves along the strap's direction to the wall line, taken as infinite. If the
    // directions do not meet, the start stays where it is.
    if (iIntersectDirsPnt(lnWall.m_ptStart, lnWall.dGetAngle(), line.m_ptStart, CGLine(line.m_ptStart, ptEnd).dGetAngle(),
                          x) != 0)
        ptStart = CGPoint(x.x, x.y, line.m_ptStart.z);
    result = CGLine(ptStart, ptEnd);
    return true;
}

// -------------------------------------------------------------- placement

double CWallStrapHelper::dGetStrapLength()
{
    // Picks the shortest stock length that covers two truss spacings plus 200: a spacing of 600
    // needs 1400 and gets 1500. A spacing of 900 would need 2000 and gets the longest, 1900.
    for (double d : {900.0, 1100.0, 1500.0, 1900.0})
        if (d >= 2.0 * dTrussSpacing + 200.0)
            return d;
    return 1900.0;
}

// The strap reaches from one wall side to the other. Only the start of the other line is measured,
// so the two are taken to be parallel.
double CWallPlateStrapHelper::dGetStrapLength() { return lnWallSide.dDistToLine(lnWallOther.m_ptStart); }

int CWallStrapHelper::nBuildChordLines()
{
    // Rebuilt from nothing on every call, so calling bIsValid again does not double the lines.
    aRafterLines.RemoveAll();
    aCeilingLines.RemoveAll();
    if (pTruss == nullptr)
        return 0;
    pTruss->GetLine(lnReference);
    for (INT_PTR i = 0; i < pTruss->m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(pTruss->m_aChords[i]);
        const CGPointArray* pPnts = pChord != nullptr ? &pChord->m_SiteCutOutline.m_aPnts : nullptr;
        if (pPnts == nullptr || pPnts->GetSize() < 2)
            continue;
        // The first and last points of the cut outline stand for the chord's ends. Ceiling chords
        // use them in all cases, rafters only when bChordEnds is set.
        const CGLine ends(pPnts->GetAt(0), pPnts->GetAt(pPnts->GetSize() - 1));
        if (pChord->bIsRafterKind())
        {
            CGPoint a, b;
            if (bChordEnds != 0)
                aRafterLines.Add(ends);
            else if (pChord->bGetEndPnts(&a, &b))
                aRafterLines.Add(CGLine(a, b));
        }
        else if (pChord->bIsCeilingKind())
            aCeilingLines.Add(ends);
    }
    // Chords are merged and cut in the truss's own plane, where the wall
    // side runs along x.
    CGPoint o;
    pTruss->GetDesignOrigin(o, short(nGetPlacementRef(*pTruss)), 0);
    const double c = dCosDeg(pTruss->dGetAngle()), s = dSinDeg(pTruss->dGetAngle());
    // Turns by minus the truss angle about the design origin: at 90 degrees a point 1000 along y
    // from the origin becomes x = 1000. Without this, a truss along y would collapse to a point in
    // the x-z tests.
    auto toDesign = [&](const CGPoint& p) {
        return CGPoint((p.x - o.x) * c + (p.y - o.y) * s, -(p.x - o.x) * s + (p.y - o.y) * c, p.z - o.z);
    };
    auto toPlan = [&](const CGPoint& p) { return CGPoint(o.x + p.x * c - p.y * s, o.y + p.x * s + p.y * c, o.z + p.z); };
    const CGLine side(toDesign(lnWallSide.m_ptStart), toDesign(lnWallSide.m_ptEnd));
    for (CRStrapLineAr* pSet : {&aRafterLines, &aCeilingLines})
    {
        vMergeCollinearLines(*pSet);
        bCutLinesToExtent(side, *pSet);
        // The finished lines go back to plan coordinates, because straps are placed against the
        // wall side there.
        for (INT_PTR i = 0; i < pSet->GetSize(); ++i)
            pSet->SetAt(i, CGLine(toPlan(pSet->GetAt(i).m_ptStart), toPlan(pSet->GetAt(i).m_ptEnd)));
    }
    return int(aRafterLines.GetSize() + aCeilingLines.GetSize());
}

bool CWallStrapHelper::bIsValid()
{
    // The order matters: nBuildChordLines fills the two lists whose sizes are tested after it. A
    // strap location needs both a rafter and a ceiling line.
    return pTruss != nullptr && lnWallSide.dLength2D() > kvwallstraps::dShortest && nBuildChordLines() > 0 &&
           aRafterLines.GetSize() > 0 && aCeilingLines.GetSize() > 0;
}

int CWallStrapHelper::nGetStrapCount(double dStrapSpacing) const
{
    if (dStrapSpacing <= 0.0)
        return 0;
    const double r = kvwallstraps::dTotalLength(aRafterLines) / dStrapSpacing;
    if (r < 1.0)
        return 0;
    // Counts the divisions between straps, not the ends: 6000 at a spacing of 1500 gives 4 parts
    // and 3 straps, and 5000 gives ceil(2.33) = 3 as well.
    const double v = r - 1.0;
    const double dWhole = std::round(v);
    // A value within 0.0001 of a whole number is taken as that number, so rounding noise does not
    // add a strap.
    return int(std::fabs(v - dWhole) < 0.0001 ? dWhole : std::ceil(v));
}

void CWallStrapHelper::vGetStationsFrom(bool bEven, int nCount, const CRStrapLineAr& aLines, CRLineStationAr& aResult,
                                        bool bFromEnd) const
{
    if (nCount < 1)
        return;
    const INT_PTR n = aLines.GetSize();
    // Even spacing divides the joined length by one more than the count, which leaves the same gap
    // at both ends; otherwise the fixed spacing is used.
    const double d = bEven ? kvwallstraps::dTotalLength(aLines) / double(nCount + 1) : dSpacing;
    for (int k = 0; k < nCount; ++k)
    {
        const double t = double(k + 1) * d;
        double dStart = 0.0;
        for (INT_PTR w = 0; w < n; ++w)
        {
            const INT_PTR i = bFromEnd ? n - 1 - w : w;
            const double dLength = aLines[i].dLength();
            // The lines count as one continuous length. With lines of 3000 and 2000 and 4 even
            // straps, station 3000 falls on the start of the second line only, because the upper
            // bound is exclusive. A station past the total is dropped.
            if (t >= dStart && t < dStart + dLength)
            {
                const double dLocal = t - dStart;
                // Counting from the far end still reports the distance from the line's own start,
                // so callers need not know the direction.
                aResult.Add(CRLineStation{i, bFromEnd ? dLength - dLocal : dLocal});
                break;
            }
            dStart += dLength;
        }
    }
}

void CWallStrapHelper::vGetStations(bool bEven, int nCount, const CRStrapLineAr& aLines, CRLineStationAr& aResult) const
{
    CRLineStationAr f, r;
    vGetStationsFrom(bEven, nCount, aLines, f, false);
    vGetStationsFrom(bEven, nCount, aLines, r, true);
    if (f.GetSize() != r.GetSize())
    {
        // Unequal lists cannot be mirrored, so the one with more stations is used whole.
        aResult.Append(f.GetSize() > r.GetSize() ? f : r);
        return;
    }
    const INT_PTR n = f.GetSize();
    // The first half is counted from the front and the second from the back, which makes fixed
    // spacing symmetric: 2 straps at 1500 on 5000 land at 1500 and 3500, not at 1500 and 3000.
    for (INT_PTR i = 0; i < n / 2; ++i)
        aResult.Add(f[i]);
    if (n % 2 != 0)
        aResult.Add(f[n / 2]);
    // The back list runs inwards from the far end, so it is read in reverse to keep the result in
    // order along the lines.
    for (INT_PTR i = n / 2 - 1; i >= 0; --i)
        aResult.Add(r[i]);
}

CGPoint CWallStrapHelper::GetStrapNormal() const
{
    const CGPoint u = kvwallstraps::Unit2D(lnWallSide);
    // This is the normal to the left of the wall side; callers turn it to the side they need.
    return CGPoint(-u.y, u.x, 0.0);
}

void CWallStrapHelper::vAddLocation(const CGPoint& x, const CGPoint& n, int nKind, CRBraceRun& aList,
                                    CRNogginTable& table)
{
    CRBracePair location;
    location.ptStart = kvwallstraps::Foot(lnWallSide, x);
    // The foot has the wall's height, so the strap's own height is put back to keep it level.
    location.ptStart.z = x.z;
    location.ptEnd = x + n * dGetStrapLength();
    location.pTruss = pTruss;
    location.dFixWidth = kvwallstraps::dFixWidth;
    location.nKind = short(nKind);
    // The index in the list is the key of the noggin record, so entries must not be removed or
    // reordered in the list while the table is in use.
    const int nIndex = int(aList.Add(location));
    CGLine noggin;
    if (bGetNogginLine(location, location.dFixWidth, noggin))
    {
        CRBracePair record = location;
        record.ptStart = noggin.m_ptStart;
        record.ptEnd = noggin.m_ptEnd;
        table.SetAt(nIndex, record);
    }
}

int CWallStrapHelper::nPlaceAlongLine(const CGLine& line, int nCount, int nKind, CRBraceRun& aList,
                                      CRNogginTable& table)
{
    if (nCount <= 0 || line.dLength() <= kvwallstraps::dShortest)
        return 0;
    CGPoint n = GetStrapNormal();
    // Turns the normal towards the truss's reference line, so the strap runs from the wall to the
    // truss side.
    if (kvwallstraps::dDot2D(n, lnReference.GetMidPnt() - lnWallSide.GetMidPnt()) < 0.0)
        n = n * -1.0;
    auto* pPlate = dynamic_cast<CWallPlateStrapHelper*>(this);
    CGLine along = line;
    if (pPlate != nullptr)
    {
        // Plate straps keep clear of both plate ends, so the line is shortened by the same inset
        // at each.
        const double dInset = pPlate->dEndOffset + 100.0;
        const double dLength = line.dLength();
        along = CGLine(kvwallstraps::PointAlong(line, dInset), kvwallstraps::PointAlong(line, dLength - dInset));
    }
    for (int b = 0; b < nCount; ++b)
    {
        // A single plate strap goes to the middle of the plate.
        double f = double(b + 1) / double(nCount + 1);
        if (pPlate != nullptr)
            f = nCount > 1 ? double(b) / double(nCount - 1) : 0.5;
        vAddLocation(kvwallstraps::PointAlong(along, f * along.dLength()), n, nKind, aList, table);
    }
    return nCount;
}

int CWallStrapHelper::nPlaceAlongLines(bool bEven, int nCount, const CRStrapLineAr& aLines, int nKind, CRBraceRun& aList,
                                       CRNogginTable& table)
{
    if (nCount == 0 || aLines.GetSize() == 0)
        return 0;
    // A single line spreads its straps evenly by count and does not read bEven.
    if (aLines.GetSize() == 1)
        return nPlaceAlongLine(aLines[0], nCount, nKind, aList, table);
    CGPoint n = GetStrapNormal();
    const bool bAway = kvwallstraps::dDot2D(n, lnReference.GetMidPnt() - lnWallSide.GetMidPnt()) < 0.0;
    // The normal is flipped when it points away from the truss, or, with bReverseSide set, when it
    // points towards it.
    if (bAway != (bReverseSide != 0))
        n = n * -1.0;
    CRLineStationAr aStations;
    vGetStations(bEven, nCount, aLines, aStations);
    int nMade = 0;
    for (INT_PTR i = 0; i < aStations.GetSize(); ++i)
    {
        const CGLine& line = aLines[aStations[i].nLine];
        if (line.dLength() <= 0.0)
            continue;
        vAddLocation(kvwallstraps::PointAlong(line, aStations[i].dDist), n, nKind, aList, table);
        ++nMade;
    }
    return nMade;
}

int CWallStrapHelper::nPlaceRafterStraps(bool bEven, int nCount, CRBraceRun& aList, CRNogginTable& table)
{
    // The level passed here is stored with the location and later decides how bGetNogginLine
    // offsets the noggin.
    return nPlaceAlongLines(bEven, nCount, aRafterLines, BRACE_LEVEL_RAFTER, aList, table);
}

int CWallStrapHelper::nPlaceCeilingStraps(bool bEven, int nCount, CRBraceRun& aList, CRNogginTable& table)
{
    return nPlaceAlongLines(bEven, nCount, aCeilingLines, BRACE_LEVEL_CEILING, aList, table);
}

bool CWallStrapHelper::bGetNogginLine(const CRBracePair& location, double dFixWidth, CGLine& result) const
{
    CGLine s;
    // The noggin follows the strap, but starts at the other wall line and ends at a truss on the
    // storey of the location's truss.
    bClipStrapLine(CGLine(location.ptStart, location.ptEnd), lnWallOther, s, location.pTruss);
    CGPoint q(0, 0, 0);
    if (location.nKind == BRACE_LEVEL_RAFTER)
    {
        if (bReverseSide != 0)
        {
            const CRFixingPreset* pPreset = pGetFixingPresetA();
            // On the reverse side the noggin moves half the fixing width along the wall, 17.5 for
            // a width of 35, and down by the preset's thickness, or not down at all without a
            // preset.
            q = kvwallstraps::Unit2D(lnWallSide) * (dFixWidth / 2.0) +
                CGPoint(0, 0, -(pPreset != nullptr ? pPreset->dThickness : 0.0));
        }
        else if (CKapDoc* pDoc = pGetActiveDoc())
        {
            double dDepth = 0.0, dWidth = 0.0;
            pDoc->pGetBraceSettings()->vGetTimberSizeAlt(dDepth, dWidth);
            // On the normal side a rafter noggin is raised by the timber depth; ceiling noggins
            // get no offset.
            q = CGPoint(0, 0, dDepth);
        }
    }
    result = CGLine(s.m_ptStart + q, s.m_ptEnd + q);
    return true;
}
