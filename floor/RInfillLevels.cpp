// Where an infill section's members sit: the range the binders take along
// the profile side, the rise of points up the sloping supports, the binder
// drop, the roof surface over the section and the stations of openings.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "roof/RRoofSurface.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussedit/RoofModelQueries.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "walls/ROpening.h"
#include "roof/TanDeg.h"

#include <cmath>

namespace kvinfilllevels
{
// The same 300 is used in vCreateBinders. If the two differed, the range worked out here before
// the binders exist would not match the binders made later.
constexpr double dNearOpening = 300.0;

// Family 5 is the one pNewMember gives to loose timbers, and the variant tells the kind. A null
// pointer is simply not of the kind.
bool bIsVariant(const CRTruss* pTruss, int nVariant)
{
    return pTruss != nullptr && pTruss->m_Type.m_nFamily == 5 && pTruss->m_Type.m_nVariant == nVariant;
}
} // namespace kvinfilllevels

// Finds the outermost binders along the profile side: s1 at the smallest station and s2 at the
// largest. Binders already in the section decide; failing these, the joint lines and ceiling
// openings from which they would be made do. On false, s1 and s2 are left untouched. A single
// binder gives s1 and s2 at the same place.
bool CRInfillSection::bGetBinderRange(CKapDoc* pDoc, double dAcross, CGPoint& s1, CGPoint& s2)
{
    using namespace kvinfilllevels;
    const double dAlong = dGetAngle(m_pntProfileStart, m_pntProfileEnd);
    bool bFound = false;
    double dMin = 0.0, dMax = 0.0;
    auto vTake = [&](const CGPoint& p) {
        // Stations are distances along the profile side from its start. Points at 2400, 1200 and
        // 3600 give 1200 and 3600, whatever order they come in. The flag is tested first because
        // the initial zeros are not real stations.
        const double d = dGetStationAlongDir(m_pntProfileStart, dAlong, p);
        if (!bFound || d < dMin)
            dMin = d;
        if (!bFound || d > dMax)
            dMax = d;
        bFound = true;
    };
    // vCreateBinders makes nothing in this combination, so members are not consulted and the range
    // comes from the lines.
    if (!(m_bDormer && m_nAtticJoistDir == 1 && m_nCeilingJoistDir == 1))
        for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
            if (CRTruss* pMember = m_arMembers.pGetTruss(i); bIsVariant(pMember, 7))
                vTake(*pMember->pGetPnt(0));
    if (!bFound)
    {
        CGPointArray aStart, aEnd;
        vGetJointLines(pDoc, dAcross, 0, aStart, &aEnd);
        // Lines close to an opening are dropped and the opening's own points added in their place,
        // as vCreateBinders does with its trimmers.
        vDropLinesNearSegments(m_arCeilingOpenings, aStart, aEnd, dNearOpening);
        aStart.Append(m_arCeilingOpenings);
        for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
            vTake(aStart[i]);
    }
    if (!bFound)
        return false;
    // The points are rebuilt from the stations, so they lie on the profile line itself at the
    // height of its start, even if the binders were off it.
    s1 = ptPolarPnt(m_pntProfileStart, dMin, dAlong);
    s2 = ptPolarPnt(m_pntProfileStart, dMax, dAlong);
    s1.z = s2.z = m_pntProfileStart.z;
    return true;
}

// Lifts points by dimension 13 and shifts them along the truss so that they stay on the slope of
// the support beneath. vGetCollarLines uses this to find where collars meet the supports at the
// raised level; vCreateCollars later takes the same dimension off the member height.
void CRInfillSection::vRaiseAlongSupports(CKapDoc* pDoc, CGPointArray& aPnts) const
{
    if (m_pProfileTruss == nullptr || pDoc == nullptr || aPnts.GetSize() == 0)
        return;
    CGPointArray aSupports;
    m_pProfileTruss->vGetEndSupports(pDoc, aSupports, 0);
    aSupports.vSortSegments();
    const double h = pDoc->pGetDimensions() != nullptr ? pDoc->pGetDimensions()->nGetDim(13) : 0.0;
    const CGPoint ptOrigin = *m_pProfileTruss->pGetPnt(0);
    const double dTruss = m_pProfileTruss->dGetAngle();
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        CGPoint& p = aPnts[i];
        // Turning the point back by the truss angle makes its x the distance along the truss,
        // which is the measure bGetSlopeAt is asked with.
        const CGPoint ptLocal = ptRotatedAbout(ptOrigin, p, -dTruss);
        double e = 0.0;
        if (bGetSlopeAt(aSupports, ptLocal.x - ptOrigin.x, e))
        {
            e = std::fmod(e, 360.0);
            const double t = dTanDeg(e);
            // A flat support gives no run along the truss, only the rise.
            if (std::fabs(t) > 1e-9)
                p = ptPolarPnt(p, h / t, dTruss);
        }
        p.z += h;
    }
}

// The drop is 0 unless the binder level is 0 and the profile truss has been designed. Otherwise
// the largest value of kind 4 is returned with its sign changed, so 170 becomes -170.
double CRInfillSection::dGetBinderDrop() const
{
    if (m_nBinderLevel != 0 || m_pProfileTruss == nullptr || m_pProfileTruss->m_nDesignState <= 0)
        return 0.0;
    return -m_pProfileTruss->m_Dimensions.nGetMaxValue(4);
}

// Finds a roof surface that reaches from the profile truss to the far side. The first surface
// found at a profile probe that also holds one of the far probes is returned, so the order of the
// probes decides between several. Null means that no surface spans the section.
CRRoofSurface* CRInfillSection::pGetRoofSurface(CKapDoc* pDoc) const
{
    if (m_pProfileTruss == nullptr)
        return nullptr;
    CGPointArray aProfile, aFar;
    vGetTrussProbePnts(m_pProfileTruss, aProfile);
    // Without a second truss the section's far side is only a line, which is probed in its place.
    if (m_pSecondTruss != nullptr)
        vGetTrussProbePnts(m_pSecondTruss, aFar);
    else
        vGetLineProbePnts(m_pntLineStart, m_pntLineEnd, aFar);
    for (INT_PTR i = 0; i < aProfile.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = pGetRoofSurfaceAt(pDoc, aProfile[i]);
        if (pSurface == nullptr)
            continue;
        for (INT_PTR k = 0; k < aFar.GetSize(); ++k)
            if (pSurface->bIsInside(aFar[k]))
                return pSurface;
    }
    return nullptr;
}

// Gives four points, 100 in from the ends and 10 to either side, clear of the line itself. For a
// line from 0,0 to 1000,0 they are 100,10 and 900,10, then 100,-10 and 900,-10.
void vGetLineProbePnts(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArray& aOut)
{
    const double a = dGetAngle(ptStart, ptEnd);
    CGPoint p = ptPolarPnt(ptStart, 100.0, a), q = ptPolarPnt(ptEnd, 100.0, a + 180.0);
    p.z = ptStart.z;
    q.z = ptEnd.z;
    aOut.Add(ptPolarPnt(p, 10.0, a + 90.0));
    aOut.Add(ptPolarPnt(q, 10.0, a + 90.0));
    aOut.Add(ptPolarPnt(p, 10.0, a - 90.0));
    aOut.Add(ptPolarPnt(q, 10.0, a - 90.0));
}

void vGetTrussProbePnts(CRTruss* pTruss, CGPointArray& aOut)
{
    if (pTruss == nullptr)
        return;
    const double a = pTruss->dGetAngle();
    for (int iEnd = 0; iEnd < 2; ++iEnd)
    {
        // Seen from the second end the direction is reversed, so that 100 again leads inwards. The
        // two sides therefore come in the opposite order at that end, unlike in vGetLineProbePnts.
        const double d = iEnd == 0 ? a : a + 180.0;
        const CGPoint p = ptPolarPnt(*pTruss->pGetPnt(short(iEnd)), 100.0, d);
        aOut.Add(ptPolarPnt(p, 10.0, d + 90.0));
        aOut.Add(ptPolarPnt(p, 10.0, d - 90.0));
    }
}

// Level 1 goes with the ceiling and 2 with the rafters, the same numbers the member steps pass to
// vSetOpeningLevel. Level 0 takes every opening, though a null pointer is refused even there, and
// any other level takes none.
bool bOpeningAtLevel(int nLevel, const CROpening* pOpening)
{
    if (pOpening == nullptr)
        return false;
    switch (nLevel)
    {
    case 0:
        return true;
    case 1:
        return pOpening->bInCeiling();
    case 2:
        return pOpening->bInRafters();
    default:
        return false;
    }
}

double dOpeningStation(const CGLine& line, double dDir, CKapDoc* pDoc, const CROpening* pOpening)
{
    CGPointArray aBox;
    if (pOpening != nullptr)
        pOpening->vGetAlignedBox(pDoc, dDir, aBox);
    // An opening without a box gets a station far beyond ordinary lengths, so it comes out last
    // when the smallest is sought.
    if (aBox.GetSize() == 0)
        return 1000000.0;
    double dMin = line.dGetStation(aBox[0]);
    for (INT_PTR i = 1; i < aBox.GetSize(); ++i)
        dMin = std::min(dMin, line.dGetStation(aBox[i]));
    // An opening that begins before the line counts from its start: corners at -50 and 400 give 0.
    return dMin < 0.0 ? 0.0 : dMin;
}

// Points are moved in place. One with no roof surface above dLevel keeps the height it came with.
void vLiftPointsToRoof(CKapDoc* pDoc, double dLevel, CGPointArray& aPnts)
{
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        if (CRRoofSurface* pSurface = pGetLowestRoofSurfaceAbove(pDoc, aPnts[i], dLevel))
            pSurface->GetSurfacePnt(aPnts[i]);
}

double dGetInfillThickness(CKapDoc* pDoc, int nVariant)
{
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    return pFormats != nullptr ? pFormats->dGetDouble(nVariant) : 0.0;
}
