/*
 * Computes the plan lines of parallel trusses that fill a polygon. vGetTrussLines measures the
 * region along the direction in which the trusses are spaced, places positions along that line by
 * the chosen method, and cuts the region at right angles through each position. The settings are
 * held by reference, by default the one shared set, so a change to it affects a filler that
 * already exists.
 */
#include "construction/RRegionFiller.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussTypeValue.h"
#include "project/SettingsResolver.h"
#include "trussdata/RFormats.h"
#include "trussedit/WallGeometry.h"
#include "views/DegMath.h"

namespace kvregionfiller
{
constexpr short nSettingsSection = 2;
constexpr short nSpacingMethodKey = 21;
constexpr double dOnEdge = 0.05;
constexpr double dNoLength = 0.0005;
constexpr double dNearEnd = 1.0;
} // namespace kvregionfiller

CRRegionSettings& rGetRegionSettings()
{
    static CRRegionSettings settings;
    return settings;
}

void vStepPoints(const CGPoint& S, const CGPoint& E, double dClearance, double dSpacing, CGPointArray& aPoints)
{
    // Written as a negation so that NaN is refused along with zero and negative values; with such
    // a step the endless loop below might not stop.
    if (!(dSpacing > 0.0))
        return;
    const double L = S.dDist(E), a = dGetAngle(S, E);
    for (int k = 1;; ++k)
    {
        const double p = k * dSpacing;
        // With length 5000, clearance 100 and spacing 600, k = 8 gives 4800 + 100 and is kept,
        // while k = 9 ends the loop. At length 4900.5 the eighth would be only 0.5 short of the
        // end and is dropped. S itself is not added.
        if (!(p + dClearance < L) || std::fabs(p + dClearance - L) < kvregionfiller::dNearEnd)
            break;
        aPoints.Add(ptPolarPnt(S, p, a));
    }
}

bool CRRegionFiller::bGetExtent(double dAngle, CGPoint& ptStart, CGPoint& ptEnd) const
{
    const INT_PTR n = m_aRegion.GetSize();
    if (n < 2)
        return false;
    const CGPoint& P0 = m_aRegion[0];
    double sMin = 0.0, sMax = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const double s = dGetStationAlongDir(P0, dAngle, m_aRegion[i]);
        if (i == 0 || s < sMin)
            sMin = s;
        if (i == 0 || s > sMax)
            sMax = s;
    }
    // Both ends lie on the line through the first point, not necessarily on a corner; the first
    // point may fall between them.
    ptStart = ptPolarPnt(P0, sMin, dAngle);
    ptEnd = ptPolarPnt(P0, sMax, dAngle);
    return true;
}

bool CRRegionFiller::bGetChord(const CGPoint& X, double dAngle, CGLine& chord) const
{
    using namespace kvregionfiller;
    const INT_PTR n = m_aRegion.GetSize();
    bool bMet = false;
    double tMin = 0.0, tMax = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = m_aRegion[i];
        // The modulo closes the outline from the last point to the first. Edges with no crossing,
        // such as parallel ones, are passed over.
        const CGPoint& b = m_aRegion[(i + 1) % n];
        CGPoint ptCross = X;
        if (iIntersectDirsPnt(X, dAngle, a, dGetAngle(a, b), ptCross) == 0)
            continue;
        if (!bPntOnSegment(a, b, ptCross, dOnEdge))
            continue;
        const double t = dGetStationAlongDir(X, dAngle, ptCross);
        if (!bMet || t < tMin)
            tMin = t;
        if (!bMet || t > tMax)
            tMax = t;
        bMet = true;
    }
    // A line that only touches a corner gives tMin equal to tMax and no chord. In a concave region
    // the chord spans the gap: crossings at 0, 2, 5 and 7 give one line from 0 to 7.
    if (!bMet || std::fabs(tMax - tMin) < dNoLength)
        return false;
    chord = CGLine(ptPolarPnt(X, tMin, dAngle), ptPolarPnt(X, tMax, dAngle));
    return true;
}

void CRRegionFiller::vStep(CKapDoc* pDoc, const CGPoint& S, const CGPoint& E, CGPointArray& aPoints) const
{
    using namespace kvregionfiller;
    // Any nonzero value of this setting selects even distribution, where the truss type's
    // clearance plays no part.
    if (nGetSetting(nSettingsSection, nSpacingMethodKey) != 0)
    {
        // Even spacing needs a positive step to stop.
        if (m_settings.dSpacing > 0.0)
            vDistributePoints(S, E, m_settings.dSpacing, aPoints);
        return;
    }
    int nFamily = 0, nVariant = 0;
    // Without a document or its formats, family and variant stay 0 and the clearance is looked up
    // for that pair.
    if (pDoc != nullptr && pDoc->pGetFormats() != nullptr)
        pDoc->pGetFormats()->vGetTypePos(m_settings.nTrussType, nFamily, nVariant);
    vStepPoints(S, E, dGetTrussTypeValue(pDoc, nFamily, nVariant), m_settings.dSpacing, aPoints);
}

void CRRegionFiller::vGetTrussLines(CKapDoc* pDoc, CRLineArray& aLines) const
{
    if (m_aRegion.GetSize() < 2)
        return;
    // This is the direction of spacing; the trusses run at 90 degrees to it. DIR_PARALLEL
    // therefore turns it first: for a first edge at 0 the positions advance at 90 and the trusses
    // lie at 180, parallel to that edge.
    double dAngle = dGetAngle(m_aRegion[0], m_aRegion[1]);
    if (m_settings.nDirection == CRRegionSettings::DIR_PARALLEL)
        dAngle += 90.0;
    CGPoint ptStart, ptEnd;
    if (!bGetExtent(dAngle, ptStart, ptEnd))
        return;
    const CGPoint A = ptPolarPnt(ptStart, m_settings.dOffsetLeft, dAngle);
    const CGPoint B = ptPolarPnt(ptEnd, -m_settings.dOffsetRight, dAngle);
    const CGPoint M = ptPolarPnt(ptStart.GetMid(ptEnd), m_settings.dOffsetCentre, dAngle);

    CGPointArray aPositions;
    switch (m_settings.nMethod)
    {
    case CRRegionSettings::METHOD_CENTRE:
    {
        // Stepping out from M yields the nearest position first, so the left half is reversed to
        // run from A to M. With A at 0, M at 5000, B at 10000, spacing 2000, no clearance and both
        // end trusses, the result is 0, 1000, 3000, 5000, 7000, 9000, 10000. M gets a truss
        // whatever the end flags say.
        vStep(pDoc, M, A, aPositions);
        if (m_settings.bTrussAtLeft)
            aPositions.Add(A);
        aPositions.vReverse();
        aPositions.Add(M);
        vStep(pDoc, M, B, aPositions);
        if (m_settings.bTrussAtRight)
            aPositions.Add(B);
        break;
    }
    case CRRegionSettings::METHOD_RIGHT:
        if (m_settings.bTrussAtRight)
            aPositions.Add(B);
        // Steps run from right to left here, so any remainder falls at the left end and the lines
        // are appended in that order.
        vStep(pDoc, B, A, aPositions);
        if (m_settings.bTrussAtLeft)
            aPositions.Add(A);
        break;
    default:
        if (m_settings.bTrussAtLeft)
            aPositions.Add(A);
        vStep(pDoc, A, B, aPositions);
        if (m_settings.bTrussAtRight)
            aPositions.Add(B);
        break;
    }
    const double dTrussAngle = dAngle + 90.0;
    for (INT_PTR i = 0; i < aPositions.GetSize(); ++i)
    {
        CGLine chord;
        // A position whose line misses the region, as a large offset can cause, is left out
        // without ending the run.
        if (bGetChord(aPositions[i], dTrussAngle, chord))
            aLines.Add(chord);
    }
}
