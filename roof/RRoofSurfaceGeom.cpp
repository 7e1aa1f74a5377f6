// The geometry of one roof surface: base line and heights, the roof height
// above any plan point, the inside test, and the outline and edge lines kept
// in step with the plane's limit lines. Trusses, walls and loads call these
// for every point of every update, so they allocate nothing on the way.
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RID.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "roof/TanDeg.h"
#include "runtime/DebugTrace.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace kvsurfgeomc
{

constexpr double dAngleTol = 0.005;
constexpr double dNeighbourTol = 0.01;
constexpr double dOnLineTol = 0.05;
constexpr double dFlatTol = 0.1;
constexpr double dZeroDir = 1e-4;
// Starting value for a search of the smallest distance, and the distance reported when a surface
// has no lines.
constexpr double dNoDistance = 99999999999.9;

// Base directions of the neighbour test: 180 apart counts, a full turn not.
bool bNeighbourParallel(double a, double b)
{
    // Directions 90 and 270 differ by 180 and pass; 0 and 359.999 differ by nearly a full turn and
    // do not.
    const double d = std::fabs(a - b);
    return d < dNeighbourTol || std::fabs(d - 180.0) < dNeighbourTol;
}

double dLineAngle(const CRPlaneLimitLine* pLine) { return ::dGetAngle(pLine->m_Pnt1, pLine->m_Pnt2); }

// The height of the result is 0, so a caller that needs the old height has to save it and put it
// back.
CGPoint PlanMid(const CGPoint& a, const CGPoint& b) { return CGPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0); }

// The limit lines in chain order, from the first listed one.
void vGetChain(const CRRoofPlane* pPlane, std::vector<CRPlaneLimitLine*>& aChain)
{
    // The count bounds the walk, since in a closed ring m_pNext never becomes null. In an open
    // chain the null link ends it sooner.
    const short nCount = pPlane->nGetLimitLineCount();
    if (nCount == 0)
        return;
    CRPlaneLimitLine* pLine = pPlane->m_LimitArea.pGetLine(0);
    for (short i = 0; i < nCount && pLine != nullptr; ++i, pLine = pLine->m_pNext)
        aChain.push_back(pLine);
}
} // namespace kvsurfgeomc

// Lines and index ------------------------------------------------------------

void CRRoofSurface::vGetIndex(int& nSurface, int& nPlane) const
{
    CRRoofPlaneIndex index;
    vGetIndex(index);
    nSurface = index.nGetSurface();
    nPlane = index.nGetPlane();
}

// The direction matters: a line from A to B is not found when asked for from B to A. Returns -1
// when there is none.
int CRRoofSurface::nFindLine(const CGPoint& ptStart, const CGPoint& ptEnd) const
{
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        const CRRoofSurfaceLine* pLine = pGetLine(i);
        if (pLine->m_Pnt1.bNear2D(ptStart) && pLine->m_Pnt2.bNear2D(ptEnd))
            return i;
    }
    return -1;
}

CRRoofSurfaceLine* CRRoofSurface::pGetLineOf(const CRPlaneLimitLine* pLimitLine) const
{
    // Surface lines without a limit line hold null themselves, so without this test a null
    // argument would find the first of them.
    if (pLimitLine == nullptr)
        return nullptr;
    for (int i = 0; i < nGetLineCount(); ++i)
        if (pGetLine(i)->m_pLimitLine == pLimitLine)
            return pGetLine(i);
    return nullptr;
}

// The surface owns its lines, so the line is taken out of the list and then deleted. A pointer
// that is not in the list is left alone.
void CRRoofSurface::vDeleteLine(CRRoofSurfaceLine* pLine)
{
    const int i = nIndexOfLine(pLine);
    if (i < 0)
        return;
    m_aLines.RemoveAt(i);
    delete pLine;
}

// Base line and heights ------------------------------------------------------

void CRRoofSurface::vGetBase1Pnt(CGPoint& ptResult) const
{
    // The stored point may carry the height of its limit line, see vUpdateBasePnts, so z is
    // replaced by the base height.
    ptResult = m_Base1Pnt;
    ptResult.z = m_dHeightBase1;
}

// The point is filled in either way. The result only tells whether it sits on an end (codes 1 and
// 2) or the midpoint (3) of its limit line; a free foot on the line (4), no line (0) and a cleared
// point (-1) give false.
bool CRRoofSurface::bGetBase2Pnt(CGPoint& ptResult) const
{
    ptResult = m_Base2Pnt;
    ptResult.z = m_dHeightBase2;
    return m_nBase2 == 1 || m_nBase2 == 2 || m_nBase2 == 3;
}

CGLine CRRoofSurface::GetBaseLine() const
{
    CGPoint p1, p2;
    vGetBase1Pnt(p1);
    bGetBase2Pnt(p2);
    return CGLine(p1, p2);
}

// An index other than 0 or 1 gives 0.0, which a caller cannot tell from a base that lies at height
// zero.
double CRRoofSurface::dGetBaseHeight(int i) const
{
    if (i == 0)
        return m_dHeightBase1;
    if (i == 1)
        return m_dHeightBase2;
    return 0.0;
}

void CRRoofSurface::vGetBaseHeights(double& dH1, double& dH2) const
{
    dH1 = m_dHeightBase1;
    dH2 = m_dHeightBase2;
}

// Returns the index it was given, also when the index is neither 0 nor 1 and nothing was set.
int CRRoofSurface::vSetBaseHeight(int i, double dHeight)
{
    if (i == 0)
        m_dHeightBase1 = dHeight;
    else if (i == 1)
        m_dHeightBase2 = dHeight;
    return i;
}

// Both ends shift by the same amount, so base slope and pitch stay as they are. The list and the
// number are not used.
void CRRoofSurface::vMoveZ(double dz, CRObAr*, int)
{
    m_dHeightBase1 += dz;
    m_dHeightBase2 += dz;
}

bool CRRoofSurface::bIsFlat() const
{
    // Both conditions are needed: a surface without pitch still climbs when its base heights
    // differ.
    return std::fabs(m_dPlaneAngle) <= 0.01 && std::fabs(m_dHeightBase1 - m_dHeightBase2) <= kvsurfgeomc::dFlatTol;
}

// The limit is wider than the one in bIsFlat. Base heights 0.5 apart make a surface neither flat
// nor one with a sloped base.
bool CRRoofSurface::bHasSlopedBase() const { return std::fabs(m_dHeightBase1 - m_dHeightBase2) > 1.0; }

double CRRoofSurface::dGetAngle() { return ::dGetAngle(m_Base1Pnt, m_Base2Pnt); }

void CRRoofSurface::GetCentrePnt(CGPoint& ptResult) { ptResult = kvsurfgeomc::PlanMid(m_Base1Pnt, m_Base2Pnt); }

// Has to run before vSetBase2, which reads this point, its line and its code to settle the whole
// base. Code 0 means that no line carries the point.
void CRRoofSurface::vSetBase1(const CGPoint& p, CRPlaneLimitLine* pLine)
{
    m_Base1Pnt = p;
    m_pBase1Line = pLine;
    m_nBase1 = pLine != nullptr ? (short)pLine->nPntOnLine(p) : short(0);
    if (pLine != nullptr)
        pLine->vAddAssociatedSurface(this);
}

// Sets base point 2 and then hands each base point over to the neighbouring limit line where that
// one runs along the base. Say the base goes from (0,0) to (1000,0) and point 1 was set on the
// line from (0,500) to (0,0). That line stands across the base and the next one runs along it, so
// point 1 moves to the next line.
void CRRoofSurface::vSetBase2(const CGPoint& p, CRPlaneLimitLine* pLine)
{
    m_Base2Pnt = p;
    m_pBase2Line = pLine;
    m_nBase2 = 0;
    if (pLine != nullptr)
    {
        m_nBase2 = (short)pLine->nPntOnLine(p);
        pLine->vAddAssociatedSurface(this);
    }
    // A point in the middle of a line touches no neighbour, so there is nothing to hand over.
    if (m_nBase1 == 3 && m_nBase2 == 3)
        return;
    const double dBase = ::dGetAngle(m_Base1Pnt, m_Base2Pnt);
    const double dBaseLength = m_Base1Pnt.dDist(m_Base2Pnt);
    if (m_nBase1 == 3)
        return;
    if (m_nBase1 != 1 && m_nBase1 != 2)
    {
        CString str;
        str.Format("m_nBase1 = %d", (int)m_nBase1);
        vTrace(0, str);
        return;
    }
    if (m_pBase1Line == nullptr)
        return;
    // Code 1 is the start of the line, shared with the previous line; code 2 is its end, shared
    // with the next. The point taken below is the far end of that neighbour.
    CRPlaneLimitLine* pNeighbour = m_nBase1 == 1 ? m_pBase1Line->m_pPrev : m_pBase1Line->m_pNext;
    if (pNeighbour == nullptr)
        return;
    const CGPoint& ptNeighbour = m_nBase1 == 1 ? pNeighbour->m_Pnt1 : pNeighbour->m_Pnt2;
    // A neighbour along the base wins outright when the present line runs across it. When both run
    // along it, the neighbour wins only if its far end is closer to base point 1 than the base is
    // long.
    if (kvsurfgeomc::bNeighbourParallel(kvsurfgeomc::dLineAngle(pNeighbour), dBase) &&
        (!kvsurfgeomc::bNeighbourParallel(kvsurfgeomc::dLineAngle(m_pBase1Line), dBase) || m_Base1Pnt.dDist(ptNeighbour) < dBaseLength))
    {
        // A line that still carries base point 2 keeps listing the surface.
        if (m_pBase1Line != m_pBase2Line)
            m_pBase1Line->vRemoveAssociatedSurface(this);
        pNeighbour->vAddAssociatedSurface(this);
        // The same point is a different end on the new line, so its code is worked out again.
        m_nBase1 = (short)pNeighbour->nPntOnLine(m_Base1Pnt);
        m_pBase1Line = pNeighbour;
    }
    // Base point 2 on a midpoint or a foot keeps its line: nothing beyond
    // its own line continues the base there.
    if (m_pBase2Line == nullptr || (m_nBase1 != 1 && m_nBase1 != 2) || (m_nBase2 != 1 && m_nBase2 != 2))
        return;
    // The same handover for base point 2. The distance is again measured from base point 1, so of
    // two lines along the base the neighbour is taken when it ends short of the base length from
    // there.
    CRPlaneLimitLine* pNeighbour2 = m_nBase2 == 1 ? m_pBase2Line->m_pPrev : m_pBase2Line->m_pNext;
    if (pNeighbour2 == nullptr)
        return;
    const CGPoint& ptNeighbour2 = m_nBase2 == 1 ? pNeighbour2->m_Pnt1 : pNeighbour2->m_Pnt2;
    if (kvsurfgeomc::bNeighbourParallel(kvsurfgeomc::dLineAngle(pNeighbour2), dBase) &&
        (!kvsurfgeomc::bNeighbourParallel(kvsurfgeomc::dLineAngle(m_pBase2Line), dBase) || m_Base1Pnt.dDist(ptNeighbour2) < dBaseLength))
    {
        if (m_pBase2Line != m_pBase1Line)
            m_pBase2Line->vRemoveAssociatedSurface(this);
        pNeighbour2->vAddAssociatedSurface(this);
        m_nBase2 = (short)pNeighbour2->nPntOnLine(m_Base2Pnt);
        m_pBase2Line = pNeighbour2;
    }
}

void CRRoofSurface::vClearBase2()
{
    // -1 marks a cleared point, apart from 0 for a point without a line. The height of base point
    // 2 is not touched.
    m_nBase2 = -1;
    m_Base2Pnt = CGPoint();
    if (m_pBase2Line != nullptr)
        m_pBase2Line->vRemoveAssociatedSurface(this);
    m_pBase2Line = nullptr;
}

// Derives the base points again from their limit lines, so they follow when the lines are moved.
// Codes 1 and 2 take an end with its height and code 3 the midpoint; code 4, a free place along
// the line, is known for base point 2 only. With other codes or no line the point stays where it
// is.
void CRRoofSurface::vUpdateBasePnts()
{
    const auto vFromLine = [](const CRPlaneLimitLine* pLine, short nCode, CGPoint& pt) {
        if (pLine == nullptr)
            return;
        if (nCode == 1)
            pt = pLine->m_Pnt1;
        else if (nCode == 2)
            pt = pLine->m_Pnt2;
        else if (nCode == 3)
        {
            // PlanMid sets the height to 0, so the old one is carried across.
            const double z = pt.z;
            pt = kvsurfgeomc::PlanMid(pLine->m_Pnt1, pLine->m_Pnt2);
            pt.z = z;
        }
    };
    vFromLine(m_pBase1Line, m_nBase1, m_Base1Pnt);
    vFromLine(m_pBase2Line, m_nBase2, m_Base2Pnt);
    if (m_nBase2 == 4 && m_pBase2Line != nullptr)
    {
        const CGPoint& a = m_pBase2Line->m_Pnt1;
        const CGPoint& b = m_pBase2Line->m_Pnt2;
        // A point still on its line stays. Otherwise it drops to its foot, or to the midpoint if
        // the foot is off the segment: on a line from (0,0) to (1000,0), (300,20) goes to (300,0),
        // while (1200,20) goes to (500,0).
        if (!bPntOnSegment(a, b, m_Base2Pnt, kvsurfgeomc::dOnLineTol))
        {
            CGPoint ptFoot;
            kvsurfgeom::GetFootOnLine(a, ::dGetAngle(a, b), m_Base2Pnt, ptFoot);
            const double z = m_Base2Pnt.z;
            m_Base2Pnt = bPntOnSegment(a, b, ptFoot, kvsurfgeomc::dOnLineTol) ? ptFoot : kvsurfgeomc::PlanMid(a, b);
            m_Base2Pnt.z = z;
        }
    }
    // Without the flag the stored base height rules; with it the point keeps the height set above.
    if (!m_bGetHeightP1)
        m_Base1Pnt.z = m_dHeightBase1;
    if (!m_bGetHeightP2)
        m_Base2Pnt.z = m_dHeightBase2;
}

void CRRoofSurface::vRelease()
{
    m_bCalledToBeMoved = 0;
    vUpdateBasePnts();
}

// Heights on the surface -----------------------------------------------------

void CRRoofSurface::vWorkOutHeightTerms(SHeightTerms& terms) const
{
    // GetSurfacePnt compares this array byte by byte with its own, so both must list the same
    // values in the same order. An input added to the formula has to be added to both.
    const double aFrom[7] = {m_Base1Pnt.x, m_Base1Pnt.y,    m_Base2Pnt.x, m_Base2Pnt.y,
                             m_dHeightBase1, m_dHeightBase2, m_dPlaneAngle};
    std::memcpy(terms.aFrom, aFrom, sizeof(aFrom));
    const double dLength = m_Base1Pnt.dDist(m_Base2Pnt);
    const double dRise = m_dHeightBase2 - m_dHeightBase1;
    double s = 0.0;
    if (!(std::fabs(dLength) < kvsurfgeomc::dZeroDir && std::fabs(dRise) < kvsurfgeomc::dZeroDir))
        s = kvdeg::dNorm360(std::atan2(dRise, dLength) * kvdeg::kDegPerRad);
    // An upright base or pitch has no usable tangent. The remaining terms are then not worked out,
    // so bUpright must be tested before they are read.
    terms.bUpright = kvsurfgeom::bAngleIsZero(s - 90.0, kvsurfgeomc::dAngleTol) ||
                     kvsurfgeom::bAngleIsZero(m_dPlaneAngle - 90.0, kvsurfgeomc::dAngleTol);
    if (terms.bUpright)
        return;
    const double d = ::dGetAngle(m_Base1Pnt, m_Base2Pnt);
    terms.dCos = dCosDeg(d);
    terms.dSin = dSinDeg(d);
    terms.dTanRise = dTanDeg(s);
    terms.dTanPitch = dTanDeg(m_dPlaneAngle);
}

// Stores the terms for later calls of GetSurfacePnt, which is const and never stores them itself.
// Skipping this after a change of base or pitch costs time but no accuracy, because stale terms
// are noticed there.
void CRRoofSurface::vKeepHeightTerms()
{
    vWorkOutHeightTerms(m_heightTerms);
    m_heightTerms.bKept = true;
}

void CRRoofSurface::GetSurfacePnt(CGPoint& p) const
{
    // The kept terms hold while what they came from is the same to the bit.
    const double aNow[7] = {m_Base1Pnt.x, m_Base1Pnt.y,    m_Base2Pnt.x, m_Base2Pnt.y,
                            m_dHeightBase1, m_dHeightBase2, m_dPlaneAngle};
    SHeightTerms fresh;
    const SHeightTerms* pTerms = &m_heightTerms;
    if (!m_heightTerms.bKept || std::memcmp(aNow, m_heightTerms.aFrom, sizeof(aNow)) != 0)
    {
        vWorkOutHeightTerms(fresh);
        pTerms = &fresh;
    }
    // An upright surface has no single height above a plan point, so p keeps the z it came with.
    if (pTerms->bUpright)
        return;
    // The foot of the point on the base line, its height along the base and
    // the rise across it, on the side the point lies.
    const double ux = pTerms->dCos, uy = pTerms->dSin;
    // Take a base from (0,0) to (1000,0) with heights 2500 and 2600 and a pitch of 45 degrees. For
    // (500,200) f is 500, the foot lies at 2550 and the point is 200 to the left, so z is 2750.
    // For (500,-200) it is 2350.
    const double f = (p.x - m_Base1Pnt.x) * ux + (p.y - m_Base1Pnt.y) * uy;
    // The foot takes the z of p, so that the distance between them below is purely a plan
    // distance.
    const CGPoint ptFoot(m_Base1Pnt.x + f * ux, m_Base1Pnt.y + f * uy, p.z);
    const double a = (ptFoot.x - m_Base1Pnt.x) * ux + (ptFoot.y - m_Base1Pnt.y) * uy;
    const double zFoot = pTerms->dTanRise * a + m_dHeightBase1;
    const double u = ptFoot.dDist(p);
    const double dLeft = ux * (p.y - m_Base1Pnt.y) - uy * (p.x - m_Base1Pnt.x);
    // A point exactly on the base gets -1, which does no harm as its distance u is zero.
    const double dSign = dLeft > 0.0 ? 1.0 : -1.0;
    p.z = pTerms->dTanPitch * dSign * u + zFoot;
}

void CRRoofSurface::vProjectPnts(CGPointArray& aPnts) const
{
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        GetSurfacePnt(aPnts[i]);
}

// The reverse of GetSurfacePnt for a level base: finds the base height at which the surface passes
// through dHeight at p. With 45 degrees, p 200 to the left of the base and dHeight 2750, both ends
// become 2550. An earlier difference between the two base heights is lost.
void CRRoofSurface::vSetHeightAt(double dHeight, const CGPoint& p)
{
    const double d = ::dGetAngle(m_Base1Pnt, m_Base2Pnt);
    CGPoint ptFoot;
    kvsurfgeom::GetFootOnLine(m_Base1Pnt, d, p, ptFoot);
    const double b = ptFoot.dDist(p);
    const double dLeft = dCosDeg(d) * (p.y - m_Base1Pnt.y) - dSinDeg(d) * (p.x - m_Base1Pnt.x);
    const double dSign = dLeft > 0.0 ? 1.0 : -1.0;
    m_dHeightBase1 = m_dHeightBase2 = dHeight - dTanDeg(m_dPlaneAngle) * b * dSign;
    m_bHeightGiven = 1;
}

// dZ is the height of the plane continued without end, so it is filled in also when p lies
// outside. The result tells whether p is inside or on the outline, and dDist how far away it is.
// Unlike bIsInside this is const and takes m_Polygon as it stands, without building it.
bool CRRoofSurface::bGetHeightAt(const CGPoint& p, double& dZ, double& dDist) const
{
    CGPoint pt = p;
    GetSurfacePnt(pt);
    dZ = pt.z;
    if (nGetLineCount() == 0)
    {
        dDist = kvsurfgeomc::dNoDistance;
        return false;
    }
    if (kvsurfgeom::bInsideOrOn(m_Polygon, p, kvsurfgeomc::dOnLineTol))
    {
        dDist = 0.0;
        return true;
    }
    dDist = kvsurfgeomc::dNoDistance;
    // Outside the outline the nearest surface line decides.
    for (int i = 0; i < nGetLineCount(); ++i)
        dDist = std::min(dDist, dDistPntSegment(p, pGetLine(i)->m_Pnt1, pGetLine(i)->m_Pnt2));
    return false;
}

void CRRoofSurface::GetNormal(CGPoint& vNormal) const
{
    CGPoint p, q;
    vGetBase1Pnt(p);
    bGetBase2Pnt(q);
    // A third point beside the base line is needed to span the plane. It comes from a quarter turn
    // of the base and is then lifted onto the surface.
    CGPoint r = q;
    vRotateCGPoint(p, q, 90.0, r);
    GetSurfacePnt(r);
    vNormal = (q - p).Cross(r - p);
    // Base points that coincide give a vector of almost no length. It is returned as it is, since
    // dividing by its length would be meaningless.
    if (vNormal.dLength() > 0.001)
        vNormal.vNormalize();
}

// Takes the plane through the two base points and one line end off the base, meets it with the ray
// and then tests the hit against the outline. t is not written when the ray runs along the plane
// or no such line end exists, but it is written when the hit misses the outline.
bool CRRoofSurface::bIntersectRay(const CGPoint& ptOrigin, const CGPoint& vDir, double& t) const
{
    CGPoint p0, p1;
    vGetBase1Pnt(p0);
    bGetBase2Pnt(p1);
    const double dBase = ::dGetAngle(p0, p1);
    CGPoint vNormal;
    bool bHaveNormal = false;
    for (int i = 0; i < nGetLineCount() && !bHaveNormal; ++i)
    {
        const CGPoint& ptEnd = pGetLine(i)->m_Pnt2;
        // An end on the base line gives a null cross product and no plane, so the search goes on
        // to the next line.
        if (ptEnd.bNear2D(p0) || kvsurfgeom::bParallelDirs(::dGetAngle(p0, ptEnd), dBase, kvsurfgeomc::dAngleTol))
            continue;
        vNormal = (p1 - p0).Cross(ptEnd - p0);
        bHaveNormal = vNormal.dLength() > 0.0;
    }
    const double dLengths = vNormal.dLength() * vDir.dLength();
    // The quotient is the cosine between normal and ray; below 0.001 the ray is as good as
    // parallel to the plane and the division below would run away.
    if (!bHaveNormal || dLengths == 0.0 || std::fabs(vNormal.dDot(vDir)) / dLengths < 0.001)
        return false;
    // t counts in lengths of vDir, not in units of the drawing unless vDir has length 1. A hit
    // behind ptOrigin comes out negative.
    t = vNormal.dDot(p0 - ptOrigin) / vNormal.dDot(vDir);
    const CGPoint ptHit = ptOrigin + vDir * t;
    CGPointArray aEnds;
    // The start points form a proper outline only when the lines are listed head to tail, as
    // vOrderLines leaves them.
    for (int i = 0; i < nGetLineCount(); ++i)
        aEnds.Add(pGetLine(i)->m_Pnt1);
    return kvsurfgeom::bInsideOrOn(aEnds, ptHit, kvsurfgeomc::dOnLineTol);
}

// Outline and lines ----------------------------------------------------------

bool CRRoofSurface::bIsInside(const CGPoint& p)
{
    // The outline is built on first use, which is why this method cannot be const. An outline
    // already there is used as it is.
    if (m_Polygon.GetSize() == 0)
        vBuildPolygon(m_Polygon);
    if (kvsurfgeom::bInsideOrOn(m_Polygon, p, kvsurfgeomc::dOnLineTol))
        return true;
    // A second chance for points on a surface line, whose ends need not match the stored outline.
    for (int i = 0; i < nGetLineCount(); ++i)
        if (dDistPntSegment(p, pGetLine(i)->m_Pnt1, pGetLine(i)->m_Pnt2) <= kvsurfgeomc::dOnLineTol)
            return true;
    return false;
}

void CRRoofSurface::vBuildPolygon(CGPointArray& aResult) const
{
    // Without a parent the result is empty. The closing point has to go because users of the
    // outline join the last point to the first themselves and would otherwise get an edge without
    // length.
    aResult.RemoveAll();
    if (m_pMyParent == nullptr)
        return;
    m_pMyParent->vGetOutline(aResult);
    kvsurfgeom::vDropClosingPnt(aResult);
    kvsurfgeom::vTurnCounterClockwise(aResult);
    vProjectPnts(aResult);
}

// Strings the lines together head to tail, starting with the first listed one, whose direction
// sets that of the chain. A line that fits only by its end is turned round: after (0,0) to (10,0),
// a line from (10,8) to (10,0) becomes (10,0) to (10,8).
void CRRoofSurface::vOrderLines()
{
    std::vector<CRRoofSurfaceLine*> aLeft, aChain;
    for (int i = 0; i < nGetLineCount(); ++i)
        aLeft.push_back(pGetLine(i));
    if (aLeft.empty())
        return;
    aChain.push_back(aLeft.front());
    aLeft.erase(aLeft.begin());
    for (;;)
    {
        const CGPoint ptEnd = aChain.back()->m_Pnt2;
        // Lines without length at the joint go first. Once the chain has stepped on to a longer
        // line, they would no longer be reached.
        auto it = std::find_if(aLeft.begin(), aLeft.end(), [&](const CRRoofSurfaceLine* p) {
            return p->m_Pnt1.bNear2D(p->m_Pnt2) && p->m_Pnt2.bEqual(ptEnd);
        });
        if (it == aLeft.end())
            it = std::find_if(aLeft.begin(), aLeft.end(),
                              [&](const CRRoofSurfaceLine* p) { return p->m_Pnt1.bEqual(ptEnd); });
        if (it == aLeft.end())
        {
            it = std::find_if(aLeft.begin(), aLeft.end(),
                              [&](const CRRoofSurfaceLine* p) { return p->m_Pnt2.bEqual(ptEnd); });
            if (it != aLeft.end())
                (*it)->vSetPnts((*it)->m_Pnt2, (*it)->m_Pnt1);
        }
        // A gap ends the chain; whatever is left was not connected to it.
        if (it == aLeft.end())
            break;
        aChain.push_back(*it);
        aLeft.erase(it);
    }
    // The same line objects go back into the list, so nothing may be deleted here. Lines outside
    // the chain come first, the chain after them.
    m_aLines.RemoveAll();
    for (CRRoofSurfaceLine* p : aLeft)
        m_aLines.Add(p);
    for (CRRoofSurfaceLine* p : aChain)
        m_aLines.Add(p);
}

void CRRoofSurface::vUpdate()
{
    // The base points come first, because the heights of all line ends below are measured from
    // them.
    vUpdateBasePnts();
    if (m_pMyParent != nullptr && m_pMyParent->bHasClosedOutline() && m_pMyParent->m_bAutomatic == 0)
    {
        std::vector<CRPlaneLimitLine*> aLimits;
        kvsurfgeomc::vGetChain(m_pMyParent, aLimits);
        // Holds the surface lines not yet paired, while aLimits holds the limit lines not yet
        // paired. Three steps empty them: pairing by existing link, pairing by direction, then
        // deleting spare surface lines and creating missing ones.
        std::vector<CRRoofSurfaceLine*> aWork;
        for (int i = 0; i < nGetLineCount(); ++i)
            aWork.push_back(pGetLine(i));
        const auto vTakeEnds = [this](CRRoofSurfaceLine* pLine, const CRPlaneLimitLine* pLimit) {
            // Works on copies, so the limit lines keep their own heights and only the surface line
            // is lifted onto the surface.
            CGPoint p1 = pLimit->m_Pnt1, p2 = pLimit->m_Pnt2;
            GetSurfacePnt(p1);
            GetSurfacePnt(p2);
            pLine->vSetPnts(p1, p2);
        };
        for (auto itLimit = aLimits.begin(); itLimit != aLimits.end();)
        {
            auto it = std::find_if(aWork.begin(), aWork.end(),
                                   [&](const CRRoofSurfaceLine* p) { return p->m_pLimitLine == *itLimit; });
            if (it == aWork.end())
            {
                ++itLimit;
                continue;
            }
            vTakeEnds(*it, *itLimit);
            aWork.erase(it);
            itLimit = aLimits.erase(itLimit);
        }
        for (auto itLimit = aLimits.begin(); itLimit != aLimits.end();)
        {
            // A line whose link no longer fits is reused for the first limit line with the same
            // direction, instead of being deleted and made anew.
            const double dLimit = kvsurfgeomc::dLineAngle(*itLimit);
            auto it = std::find_if(aWork.begin(), aWork.end(), [&](CRRoofSurfaceLine* p) {
                return kvsurfgeom::bParallelDirs(p->dGetAngle(), dLimit, kvsurfgeomc::dAngleTol);
            });
            if (it == aWork.end())
            {
                ++itLimit;
                continue;
            }
            (*it)->m_pLimitLine = *itLimit;
            vTakeEnds(*it, *itLimit);
            (*itLimit)->vAddAssociatedSurface(this);
            aWork.erase(it);
            itLimit = aLimits.erase(itLimit);
        }
        // These lines found no limit line by link or direction, so no edge of the plane is left
        // for them.
        for (CRRoofSurfaceLine* pLine : aWork)
            vDeleteLine(pLine);
        for (CRPlaneLimitLine* pLimit : aLimits)
        {
            auto* pLine = new CRRoofSurfaceLine(this);
            pLine->m_pLimitLine = pLimit;
            vTakeEnds(pLine, pLimit);
            vAppendLine(pLine);
            pLimit->vAddAssociatedSurface(this);
        }
        // Ordering comes before the outline is read off, so that point i of m_Polygon is the start
        // of line i.
        vOrderLines();
        m_Polygon.RemoveAll();
        for (int i = 0; i < nGetLineCount(); ++i)
            m_Polygon.Add(pGetLine(i)->m_Pnt1);
    }
    vBuildSlopeSymbols(nullptr);
}

// Works the other way round from vUpdate: here m_Polygon leads and the lines follow. Afterwards
// line i runs from point i to point i + 1, with the last line returning to point 0.
void CRRoofSurface::vSyncLinesToPolygon()
{
    const int n = (int)m_Polygon.GetSize();
    const auto Edge = [this, n](int i) { return CGLine(m_Polygon[i], m_Polygon[(i + 1) % n]); };
    if (nGetLineCount() == 0)
    {
        for (int i = 0; i < n; ++i)
        {
            auto* pLine = new CRRoofSurfaceLine(this);
            pLine->vSetPnts(Edge(i).m_ptStart, Edge(i).m_ptEnd);
            vAppendLine(pLine);
        }
        return;
    }
    // With equal counts the lines are put in order and paired with the edges by position, without
    // comparing directions.
    if (nGetLineCount() == n)
    {
        vOrderLines();
        for (int i = 0; i < n; ++i)
            pGetLine(i)->vSetPnts(Edge(i).m_ptStart, Edge(i).m_ptEnd);
        return;
    }
    std::vector<CRRoofSurfaceLine*> aEdgeLine((size_t)n, nullptr);
    std::vector<CRRoofSurfaceLine*> aFree;
    for (int i = 0; i < nGetLineCount(); ++i)
        aFree.push_back(pGetLine(i));
    // Gives each free line the first free edge that fits. The strict pass wants the same direction
    // and a matching start or end; the loose one accepts the same direction or any shared end. The
    // strict pass runs over all lines first, so a loose match cannot take an edge that another
    // line fits better.
    const auto vMatch = [&](bool bStrict) {
        for (auto it = aFree.begin(); it != aFree.end();)
        {
            CRRoofSurfaceLine* pLine = *it;
            int nFound = -1;
            for (int e = 0; e < n && nFound < 0; ++e)
            {
                if (aEdgeLine[(size_t)e] != nullptr)
                    continue;
                const CGLine edge = Edge(e);
                const bool bParallel = kvsurfgeom::bParallelDirs(pLine->dGetAngle(), edge.dGetAngle(), kvsurfgeomc::dAngleTol);
                const bool bSameEnd = pLine->m_Pnt1.bNear2D(edge.m_ptStart) || pLine->m_Pnt2.bNear2D(edge.m_ptEnd);
                const bool bAnyEnd = bSameEnd || pLine->m_Pnt1.bNear2D(edge.m_ptEnd) ||
                                     pLine->m_Pnt2.bNear2D(edge.m_ptStart);
                if (bStrict ? (bParallel && bSameEnd) : (bParallel || bAnyEnd))
                    nFound = e;
            }
            if (nFound < 0)
            {
                ++it;
                continue;
            }
            aEdgeLine[(size_t)nFound] = pLine;
            it = aFree.erase(it);
        }
    };
    vMatch(true);
    vMatch(false);
    // Has to happen before the list is emptied, since vDeleteLine looks the line up in it and
    // deletes nothing it does not find.
    for (CRRoofSurfaceLine* pLine : aFree)
        vDeleteLine(pLine);
    m_aLines.RemoveAll();
    for (int e = 0; e < n; ++e)
    {
        CRRoofSurfaceLine* pLine = aEdgeLine[(size_t)e];
        if (pLine == nullptr)
            pLine = new CRRoofSurfaceLine(this);
        pLine->vSetPnts(Edge(e).m_ptStart, Edge(e).m_ptEnd);
        vAppendLine(pLine);
    }
    // References to lines that are gone would name another line's point.
    for (int i = nGetRefCount() - 1; i >= 0; --i)
    {
        CRID* pRef = pGetRef(i);
        // Parts count from 0, so with five edges a reference to part 5 or higher goes. The loop
        // runs backwards because each removal shortens the list.
        if (pRef->nGetPart() >= n)
        {
            vRemoveRef(pRef);
            pRef->vSetObject(nullptr);
        }
    }
}

void CRRoofSurface::vRebuild()
{
    // Without a closed outline nothing is touched, and the surface keeps the state it had.
    if (m_pMyParent == nullptr || !m_pMyParent->bHasClosedOutline())
        return;
    CGPointArray aOutline;
    m_pMyParent->vGetOutline(aOutline);
    kvsurfgeom::vDropClosingPnt(aOutline);
    kvsurfgeom::vTurnCounterClockwise(aOutline);
    if (m_pMyParent->m_bAutomatic == 0)
    {
        std::vector<CRPlaneLimitLine*> aLimits;
        kvsurfgeomc::vGetChain(m_pMyParent, aLimits);
        // Gives a surface line to each limit line that lacks one. Surface lines whose limit line
        // is no longer in the chain stay until vUpdate deletes them.
        for (CRPlaneLimitLine* pLimit : aLimits)
            if (pGetLineOf(pLimit) == nullptr)
            {
                auto* pLine = new CRRoofSurfaceLine(this);
                pLine->m_pLimitLine = pLimit;
                vAppendLine(pLine);
            }
        for (int i = 0; i < nGetLineCount(); ++i)
            if (const CRPlaneLimitLine* pLimit = pGetLine(i)->m_pLimitLine)
            {
                CGPoint p1 = pLimit->m_Pnt1, p2 = pLimit->m_Pnt2;
                GetSurfacePnt(p1);
                GetSurfacePnt(p2);
                pGetLine(i)->vSetPnts(p1, p2);
            }
    }
    vBuildSlopeSymbols(&aOutline);
    vUpdate();
    vUpdateVisibleLines();
}

// The result only says that there was an outline to cut with; a segment that misses it gives true
// and an empty aResult. The points come in the order of the edges, not along the segment.
bool CRRoofSurface::bCutSegment(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArray& aResult) const
{
    aResult.RemoveAll();
    const INT_PTR n = m_Polygon.GetSize();
    if (n < 2)
        return false;
    for (INT_PTR i = 0; i < n; ++i)
    {
        CGPoint ptCross;
        if (!bIntersectSegments(m_Polygon[i], m_Polygon[(i + 1) % n], ptStart, ptEnd, ptCross))
            continue;
        // A crossing at a corner meets both of its edges: it counts once.
        if (aResult.iFindPnt(ptCross) < 0)
            aResult.Add(ptCross);
    }
    return true;
}

// Collects the points where the segment meets the outline, sorts them along it and keeps the
// stretches whose middle lies inside. A segment from x = 0 to 1000 over a surface from 200 to 800
// with a gap from 400 to 600 gives 200 to 400 and 600 to 800. Pairs are appended; aPairs is not
// emptied.
bool CRRoofSurface::bGetSegmentsInside(const CGPoint& ptP, const CGPoint& ptQ, CGPointArray& aPairs) const
{
    // Each roof line gives at most four points (one along the segment its
    // ends and the segment's), the segment's ends two more: a surface of a
    // few lines keeps them on the stack, as a truss asks this for every
    // member of a house.
    const size_t nRoom = 4 * (size_t)std::max(0, nGetLineCount()) + 2;
    // Room for eight lines, 4 * 8 + 2 = 34; from the ninth on the heap is used. A further vCollect
    // for one line would need nRoom and this size raised.
    CGPoint aLocal[34];
    std::vector<CGPoint> aHeap;
    if (nRoom > std::size(aLocal))
        aHeap.resize(nRoom);
    CGPoint* const pPnts = nRoom > std::size(aLocal) ? aHeap.data() : aLocal;
    size_t nPnts = 0;
    const auto vCollect = [pPnts, &nPnts](const CGPoint& p) {
        // Only a repeat of the point just before is dropped, which covers the corner shared by two
        // lines in sequence.
        if (nPnts == 0 || !pPnts[nPnts - 1].bNear2D(p))
            pPnts[nPnts++] = p;
    };
    const double dSegment = ::dGetAngle(ptP, ptQ);
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        const CGPoint& a = pGetLine(i)->m_Pnt1;
        const CGPoint& b = pGetLine(i)->m_Pnt2;
        // Parallel lines have no single crossing. Where they overlap, the overlap is bounded by
        // ends of one that lie on the other.
        if (kvsurfgeom::bParallelDirs(::dGetAngle(a, b), dSegment, kvsurfgeomc::dAngleTol))
        {
            if (bPntOnSegment(ptP, ptQ, a, kvsurfgeomc::dOnLineTol))
                vCollect(a);
            if (bPntOnSegment(ptP, ptQ, b, kvsurfgeomc::dOnLineTol))
                vCollect(b);
            if (bPntOnSegment(a, b, ptP, kvsurfgeomc::dOnLineTol))
                vCollect(ptP);
            if (bPntOnSegment(a, b, ptQ, kvsurfgeomc::dOnLineTol))
                vCollect(ptQ);
            continue;
        }
        CGPoint ptCross;
        if (bIntersectSegments(a, b, ptP, ptQ, ptCross))
            vCollect(ptCross);
        else if (dDistPntSegment(a, ptP, ptQ) <= 0.1)
            vCollect(a);
        else
        {
            if (bPntOnSegment(a, b, ptP, kvsurfgeomc::dOnLineTol))
                vCollect(ptP);
            if (bPntOnSegment(a, b, ptQ, kvsurfgeomc::dOnLineTol))
                vCollect(ptQ);
        }
    }
    // The corner between the last and the first line may have been collected at both ends of the
    // list.
    if (nPnts > 1 && pPnts[nPnts - 1].bNear2D(pPnts[0]))
        --nPnts;
    // A segment end inside the surface bounds a stretch too. Without this step a segment wholly
    // inside would meet no line and give nothing.
    for (const CGPoint* p : {&ptP, &ptQ})
        if (kvsurfgeom::bInsideOrOn(m_Polygon, *p, kvsurfgeomc::dOnLineTol) &&
            std::none_of(pPnts, pPnts + nPnts, [p](const CGPoint& u) { return u.bNear2D(*p); }))
            pPnts[nPnts++] = *p;
    const double c = dCosDeg(dSegment), s = dSinDeg(dSegment);
    const auto dStation = [c, s](const CGPoint& u) { return u.x * c + u.y * s; };
    // In order along the segment, ties as they came. Where every station is
    // a number the order is one, and a few points are put in place one by
    // one; a station that is none is left to the library's sort.
    if (std::none_of(pPnts, pPnts + nPnts, [&](const CGPoint& u) { return std::isnan(dStation(u)); }))
        for (size_t i = 1; i < nPnts; ++i)
        {
            const CGPoint u = pPnts[i];
            size_t j = i;
            // The comparison is strict, so points with equal stations keep their order.
            for (; j > 0 && dStation(u) < dStation(pPnts[j - 1]); --j)
                pPnts[j] = pPnts[j - 1];
            pPnts[j] = u;
        }
    else
        std::stable_sort(pPnts, pPnts + nPnts,
                         [&](const CGPoint& u, const CGPoint& v) { return dStation(u) < dStation(v); });
    bool bFound = false;
    for (size_t i = 0; i + 1 < nPnts; ++i)
    {
        const CGPoint& u = pPnts[i];
        const CGPoint& v = pPnts[i + 1];
        // No crossing lies between two neighbouring points, so the middle speaks for the whole
        // stretch.
        if (u.bNear2D(v) || !kvsurfgeom::bInsideOrOn(m_Polygon, kvsurfgeomc::PlanMid(u, v), kvsurfgeomc::dOnLineTol))
            continue;
        // Each pair runs towards greater x, whichever way the segment was given. With equal x the
        // order along the segment stays.
        aPairs.Add(u.x <= v.x ? u : v);
        aPairs.Add(u.x <= v.x ? v : u);
        bFound = true;
    }
    return bFound;
}

// True when the segment is one of the surface's lines, whichever of the two ways it runs.
bool CRRoofSurface::bGetSegmentAt(const CGPoint&, CGLine& segment)
{
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        const CGLine line(pGetLine(i)->m_Pnt1, pGetLine(i)->m_Pnt2);
        if (line.bIdentical(segment) || line.GetReversed().bIdentical(segment))
            return true;
    }
    return false;
}

// Looks for a point where outline and base meet, in three steps: the middle of the part an edge
// shares with the base, else the first corner within 1.0 of the base, else the middle of the base.
// The corner keeps its height, while the other two results have z = 0.
void CRRoofSurface::GetBaseEdgePnt(CGPoint& ptResult) const
{
    const CGPoint& b1 = m_Base1Pnt;
    const CGPoint& b2 = m_Base2Pnt;
    const double dBase = ::dGetAngle(b1, b2);
    const double dLength = b1.dDist(b2);
    const double c = dCosDeg(dBase), s = dSinDeg(dBase);
    const INT_PTR n = m_Polygon.GetSize();
    for (INT_PTR i = 0; i < n && dLength > 0.0; ++i)
    {
        const CGPoint& e1 = m_Polygon[i];
        const CGPoint& e2 = m_Polygon[(i + 1) % n];
        if (e1.bNear2D(e2) || !kvsurfgeom::bParallelDirs(::dGetAngle(e1, e2), dBase, kvsurfgeomc::dAngleTol) ||
            dDistPntLine(b1, b2, e1) > 1.0 || dDistPntLine(b1, b2, e2) > 1.0)
            continue;
        const double t1 = (e1.x - b1.x) * c + (e1.y - b1.y) * s;
        const double t2 = (e2.x - b1.x) * c + (e2.y - b1.y) * s;
        // The edge is cut to the length of the base. On a base of 1000, an edge from 400 to 1500
        // leaves 400 to 1000 and gives the point at 700.
        const double dFrom = std::max(0.0, std::min(t1, t2));
        const double dTo = std::min(dLength, std::max(t1, t2));
        // The edge lies in line with the base but beyond its ends, so they share nothing.
        if (dFrom > dTo)
            continue;
        const double t = (dFrom + dTo) / 2.0;
        ptResult = CGPoint(b1.x + t * c, b1.y + t * s, 0.0);
        return;
    }
    for (INT_PTR i = 0; i < n; ++i)
        if (dDistPntSegment(m_Polygon[i], b1, b2) <= 1.0)
        {
            ptResult = m_Polygon[i];
            return;
        }
    ptResult = kvsurfgeomc::PlanMid(b1, b2);
}

// Looks from ptP in one direction for an edge of the outline. On a hit it adds a single point: not
// the crossing itself but the place on the ray level with the farthest corner. Seen from (0,0) at
// angle 0, an edge crossed at x = 800 and a corner at (1000,600) give (1000,0).
bool CRRoofSurface::bGetOutlineCross(const CGPoint& ptP, double dAngle, CGPointArray& aResult) const
{
    const INT_PTR n = m_Polygon.GetSize();
    const double c = dCosDeg(dAngle), s = dSinDeg(dAngle);
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& e1 = m_Polygon[i];
        const CGPoint& e2 = m_Polygon[(i + 1) % n];
        CGPoint ptCross;
        // The crossing must lie on the edge and ahead of ptP; one behind it or at ptP itself does
        // not count.
        if (iIntersectDirsPnt(ptP, dAngle, e1, ::dGetAngle(e1, e2), ptCross) == 0 || e1.bNear2D(e2) ||
            !bPntOnSegment(e1, e2, ptCross, kvsurfgeomc::dOnLineTol) || (ptCross.x - ptP.x) * c + (ptCross.y - ptP.y) * s <= 0.0)
            continue;
        double dFarthest = -1e300;
        for (INT_PTR k = 0; k < n; ++k)
            dFarthest = std::max(dFarthest, (m_Polygon[k].x - ptP.x) * c + (m_Polygon[k].y - ptP.y) * s);
        const CGPoint ptFar(ptP.x + dFarthest * c, ptP.y + dFarthest * s, ptP.z);
        aResult.Add(ptFar);
        CString str;
        str.Format("PntCross = %.2f, %.2f", ptFar.x, ptFar.y);
        vTrace(0, str);
        return true;
    }
    return false;
}

void CRRoofSurface::vGetLinePnts(CGPointArray& aResult) const
{
    // Both base points need a positive code, so a surface whose base is cleared (-1) or rests on
    // no line (0) adds no points.
    if (m_pMyParent == nullptr || !m_pMyParent->bHasClosedOutline() || m_nBase1 <= 0 || m_nBase2 <= 0)
        return;
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        // Each line adds both ends, so a corner between two lines appears twice.
        aResult.Add(pGetLine(i)->m_Pnt1);
        aResult.Add(pGetLine(i)->m_Pnt2);
    }
}
