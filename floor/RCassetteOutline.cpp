// What a cassette derives from its members and stored outline: the joist
// direction, the member outline and the outline with oversail.
#include "floor/RCassette.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "runtime/TypeSelect.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvcassette
{
constexpr int nJoistFamily = 8;
constexpr double dOversailTolerance = 0.1;

// Accepts null, so callers can pass array entries unchecked.
bool bIsJoist(const CRTruss* pTruss) { return pTruss != nullptr && pTruss->m_Type.m_nFamily == nJoistFamily; }

CRTruss* pFirstJoist(const CRTrussAr& aMembers)
{
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
        if (bIsJoist(aMembers.pGetTruss(i)))
            return aMembers.pGetTruss(i);
    return nullptr;
}

// One side beyond the tolerance, outwards or inwards, is enough for the oversail to be applied to
// all sides.
bool bAllOversailZero(const CArray<double, double>& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (std::fabs(a[i]) > dOversailTolerance)
            return false;
    return true;
}

// The interior lies to the left of the first edge.
bool bInteriorLeft(const CGPointArray& a)
{
    // Too few points to have an interior; true makes callers leave the order as it is.
    if (a.GetSize() < 3)
        return true;
    const CGPoint m((a[0].x + a[1].x) / 2.0, (a[0].y + a[1].y) / 2.0, a[0].z);
    // Probes a point 0.1 to the left of the first edge's middle. For (0,0), (1000,0), (1000,500),
    // (0,500) that is (500,0.1), which is inside; with the order reversed it falls outside.
    return a.bIsInside(ptPolarPnt(m, 0.1, ::dGetAngle(a[0], a[1]) + 90.0));
}
} // namespace kvcassette

bool CRCassette::bHasJoists() const { return kvcassette::pFirstJoist(m_arMembers) != nullptr; }

// The first joist's angle as it stands, whereas dGetJoistAngle takes the commonest direction. The
// leading :: elsewhere in these methods is needed because this member hides the global function of
// the same name.
double CRCassette::dGetAngle()
{
    CRTruss* pJoist = kvcassette::pFirstJoist(m_arMembers);
    return pJoist != nullptr ? pJoist->dGetAngle() : 0.0;
}

double CRCassette::dGetJoistAngle() const
{
    // Without members the stored outline's first edge gives the direction, taken from point 1 to
    // point 0.
    if (m_arMembers.GetSize() == 0 && m_aPnts.GetSize() >= 2)
        return ::dGetAngle(m_aPnts[1], m_aPnts[0]);
    std::vector<std::pair<double, int>> aGroups;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
    {
        CRTruss* pTruss = m_arMembers.pGetTruss(i);
        if (!kvcassette::bIsJoist(pTruss))
            continue;
        double a = pTruss->dGetAngle();
        // Brings the angle into -90 to 90, so that joists laid in opposite directions can fall
        // into one group: 190 becomes 10, and -135 becomes 225 and then 45.
        while (a < -90.0)
            a += 360.0;
        while (a > 90.0)
            a -= 180.0;
        bool bListed = false;
        for (auto& group : aGroups)
            if (std::fabs(group.first - a) <= 1.0)
            {
                ++group.second;
                bListed = true;
                break;
            }
        if (!bListed)
            aGroups.emplace_back(a, 1);
    }
    if (aGroups.empty())
        return 0.0;
    size_t nBest = 0;
    // The strict comparison lets the earlier group win when two have the same count.
    for (size_t i = 1; i < aGroups.size(); ++i)
        if (aGroups[i].second > aGroups[nBest].second)
            nBest = i;
    return dFoldAngle(aGroups[nBest].first);
}

void vGetMemberOutline(const CRTrussAr& aMembers, CGPointArray& aResult)
{
    if (aMembers.GetSize() == 0 || aMembers.pGetTruss(0) == nullptr)
        return;
    CRTruss* pFirst = aMembers.pGetTruss(0);
    // Everything is measured in the first member's frame: d along it, n across it, from its first
    // point R.
    const double d = pFirst->dGetAngle(), n = d + 90.0;
    const CGPoint R = *pFirst->pGetPnt(0);
    double pmin = 0.0, pmax = 0.0, amin = 0.0, amax = 0.0;
    bool bFirst = true;
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
    {
        CRTruss* pTruss = aMembers.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        const double p = dGetStationAlongDir(R, n, *pTruss->pGetPnt(0));
        const double a0 = dGetStationAlongDir(R, d, *pTruss->pGetPnt(0));
        const double a1 = dGetStationAlongDir(R, d, *pTruss->pGetPnt(1));
        if (bFirst)
        {
            pmin = pmax = p;
            amin = amax = a0;
            bFirst = false;
        }
        pmin = std::min(pmin, p);
        pmax = std::max(pmax, p);
        amin = std::min({amin, a0, a1});
        amax = std::max({amax, a0, a1});
    }
    // Members from (0,0) to (4000,0) and from (0,600) to (4200,600) give 0 to 600 across and 0 to
    // 4200 along, so the corners are (0,0), (0,600), (4200,600) and (4200,0).
    const CGPoint C1 = ptPolarPnt(ptPolarPnt(R, pmin, n), amin, d);
    const CGPoint C2 = ptPolarPnt(C1, pmax - pmin, n);
    const CGPoint C3 = ptPolarPnt(C2, amax - amin, d);
    const CGPoint C4 = ptPolarPnt(C3, -(pmax - pmin), n);
    CGPointArray aCorners;
    for (const CGPoint& c : {C1, C2, C3, C4})
        aCorners.Add(CGPoint(c.x, c.y, R.z));
    // Keeps the rule that the interior lies left of the first edge. The corners just named run the
    // other way round and are reversed.
    if (!kvcassette::bInteriorLeft(aCorners))
        aCorners.vReverse();
    // Appends without clearing, so the caller must pass an empty array to get the outline alone.
    aResult.Append(aCorners);
}

void CRCassette::vUpdateOutline()
{
    // With macro details the stored outline is kept. Otherwise it is replaced, and a cassette
    // without members ends up with an empty one. Oversail is not stored here but added by
    // vGetOutline.
    if (m_bMacroDetails)
        return;
    CGPointArray aOutline;
    vGetMemberOutline(m_arMembers, aOutline);
    m_aPnts.RemoveAll();
    m_aPnts.Append(aOutline);
}

// Starts from the stored outline, and each early return leaves it so. For (0,0), (4000,0),
// (4000,600), (0,600) with joists at 0 degrees and oversails 20, 30, 0, 40, the result is
// (-40,-20), (4030,-20), (4030,600), (-40,600).
void CRCassette::vGetOutline(CGPointArray& aResult) const
{
    using namespace kvcassette;
    aResult.RemoveAll();
    aResult.Append(m_aPnts);
    CRTruss* pJoist = pFirstJoist(m_arMembers);
    if (!m_aPnts.bIsRectangle() || bAllOversailZero(m_arOversail) || pJoist == nullptr)
        return;
    CGLine J;
    pJoist->GetLine(J);
    const double theta = dGetJoistAngle();
    // Side roles by edge: 0 right, 1 far end, 2 left, 3 near end.
    int nLeftEdge = -1;
    for (int i = 0; i < 4 && nLeftEdge < 0; ++i)
    {
        const CGLine edge(m_aPnts[i], m_aPnts[(i + 1) % 4]);
        // The first edge parallel to the joist is the left one unless the opposite corner lies to
        // its left; then the opposite edge is. In the example above edge 0 is parallel and edge 2
        // becomes the left one.
        if (edge.bIsParallel(J))
            nLeftEdge = bIsLeftOfLine(m_aPnts[i], theta, m_aPnts[(i + 2) % 4]) ? (i + 2) % 4 : i;
    }
    if (nLeftEdge < 0)
        return;
    int anRole[4];
    anRole[nLeftEdge] = 2;
    const bool bClockwise = m_aPnts.bIsClockwise();
    // The roles of the three edges after the left one. Going round anticlockwise the near end
    // follows it, going clockwise the far end; the right side is opposite in both cases.
    const int anNext[3] = {bClockwise ? 1 : 3, 0, bClockwise ? 3 : 1};
    for (int k = 0; k < 3; ++k)
        anRole[(nLeftEdge + 1 + k) % 4] = anNext[k];
    const bool bLeft = bInteriorLeft(m_aPnts);
    // A side without an entry in the array counts as having no oversail.
    auto oversail = [&](int nRole) { return nRole < m_arOversail.GetSize() ? m_arOversail[nRole] : 0.0; };
    for (int e = 0; e < 4; ++e)
    {
        const int p = (e + 3) % 4;
        // Corners are read from the stored points and written to aResult, so a moved corner does
        // not affect the next one.
        const CGPoint& a = m_aPnts[e];
        const CGPoint& b = m_aPnts[(e + 1) % 4];
        const CGPoint& c = m_aPnts[p];
        const double phiE = a.bNear2D(b) ? 0.0 : ::dGetAngle(a, b);
        const double phiP = c.bNear2D(a) ? 0.0 : ::dGetAngle(c, a);
        const double nE = bLeft ? phiE - 90.0 : phiE + 90.0;
        const double nP = bLeft ? phiP - 90.0 : phiP + 90.0;
        const CGPoint qE = ptPolarPnt(a, oversail(anRole[e]), nE);
        const CGPoint qP = ptPolarPnt(a, oversail(anRole[p]), nP);
        CGPoint ptCorner;
        // The new corner is where the two shifted edges meet. If they do not meet in a point, the
        // stored corner stays.
        if (iIntersectDirsPnt(qE, phiE, qP, phiP, ptCorner))
            aResult[e] = CGPoint(ptCorner.x, ptCorner.y, a.z);
    }
}

void CRCassette::vUpdateExtents(CRExtent& extent)
{
    CGPointArray aOutline;
    vGetOutline(aOutline);
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const CGPoint& p = aOutline[i];
        extent.m_xMin.vConsider(p.x, p);
        extent.m_xMax.vConsider(p.x, p);
        extent.m_yMin.vConsider(p.y, p);
        extent.m_yMax.vConsider(p.y, p);
    }
}

CGRect& CRCassette::GetBoundRect(CGRect& rcResult)
{
    CGPointArray aOutline;
    vGetOutline(aOutline);
    rcResult = aOutline.GetBoundRect();
    return rcResult;
}

// Uses the stored points, so oversail does not move the label point, unlike the mark in vDraw.
void CRCassette::GetLabelPnt(CGPoint& ptResult) { ptResult = m_aPnts.GetAveragePnt(); }

double dGetMembersTopLevel(const CRTrussAr& aMembers)
{
    if (aMembers.GetSize() == 0)
        return 0.0;
    // A member's level is the height of its placement.
    double dTop = -1e300;
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aMembers.GetAt(i)))
            for (short n = 0; n < 2; ++n)
                dTop = std::max(dTop, pTruss->pGetPnt(n)->z);
    // One unit above the highest member end: ends at 2700 and 2750 give 2751. If no entry was a
    // truss, the start value is still there and the level is 0.
    return dTop > -1e300 ? dTop + 1.0 : 0.0;
}

void CRCassette::vGetOutline3D(CGPointArray& aResult) const
{
    vGetOutline(aResult);
    // One level for all corners, replacing the heights of the stored points, so the 3D outline is
    // flat even over members at different heights.
    const double z = dGetMembersTopLevel(m_arMembers);
    for (INT_PTR i = 0; i < aResult.GetSize(); ++i)
        aResult[i].z = z;
}
