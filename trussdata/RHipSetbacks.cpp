// Hip setbacks: how far the top of a hip-end truss stands back from its
// start, found from the diagonal hips and hipboards beside it, and the
// distinct setbacks of all members that share one design; and the values a
// member takes from its neighbours and from the roof surfaces beside it.
#include "truss/Truss.h"

#include "roof/RRoofSurfaceLine.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "designlink/HipNeighbours.h"
#include "designlink/MasterTrusses.h"
#include "loads/RTrussAuxData.h"
#include "trussdata/RFormats.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussMarks.h"
#include "roof/RRoofSurface.h"
#include "roof/TanDeg.h"
#include "truss/TrussAr.h"
#include "trussdata/RRoofSurfaceValues.h"
#include "trussdata/TrussType.h"
#include "trussedit/CollectSurfaces.h"
#include "trussedit/RoofModelQueries.h"
#include "views/DegMath.h"
#include "roofgen/RPolicy.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace
{
// Setbacks less than this far apart count as one, both when the distinct setbacks are collected
// and when members are counted per setback.
constexpr double dSameSetback = 0.1;

// Gives -1 when there is no document or no format table, so a search for a real index such as 2
// then matches no truss.
int nTypeIndexOf(CKapDoc* pDoc, const CRTruss& truss)
{
    const CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    return pFormats != nullptr ? pFormats->nGetFlatIndex(truss.m_Type.m_nFamily, truss.m_Type.m_nVariant) : -1;
}

// The setbacks of a member under the value rule of the variant of the
// member whose list is being built: the second value only for a Hip.
bool bSetbackValues(CRTruss& member, int nVariant, double& d, double& e)
{
    switch (nVariant)
    {
    case 1:
        return member.bGetHipSetback(1, d) && member.bGetHipSetback(0, e);
    case 3:
    case 8:
        return member.bGetHipSetback(1, d);
    case 5:
        // A hip corner has one setback that counts, on the side opposite its chamfered end:
        // chamfer end 0 reads side 1, any other result reads side 0.
        return member.bGetHipSetback(member.nGetHipCornerChamferEnd(pGetActiveDoc()) == 0 ? 1 : 0, d);
    default:
        return false;
    }
}
} // namespace

// The end object is looked at only under end codes 2 and 3, and even then only a diagonal hip or
// hipboard is handed back. Null therefore also covers an end that rests on some other truss;
// bGetHipSetback looks at that case itself.
CRTruss* CRTruss::pGetHipAtEnd1() const
{
    if (m_nEndCode[1] != 2 && m_nEndCode[1] != 3)
        return nullptr;
    auto* pOther = dynamic_cast<CRTruss*>(m_pEndObject[1]);
    if (pOther == nullptr)
        return nullptr;
    return pOther->m_Type.bIsDiagonalHipOrHipboard() ? pOther : nullptr;
}

// Goes through all trusses of the active document and keeps the one whose crossing with this
// member's placement line lies nearest to placement point nEnd. The strict comparison lets the
// first of two equally near trusses win. An nEnd other than 0 or 1 gives null before it can index
// m_Pnt.
CRTruss* CRTruss::pFindCrossingOfType(int nTypeIndex, int nEnd)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || (nEnd != 0 && nEnd != 1))
        return nullptr;
    CGLine mine(m_Pnt[0], m_Pnt[1]);
    CRTruss* pBest = nullptr;
    double dBest = DBL_MAX;
    CRObAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        // As in the hip carrier searches: the floor below's hip crossing in
        // plan is no neighbour of a hip above while storeys are kept apart.
        if (pOther == nullptr || pOther == this || nTypeIndexOf(pDoc, *pOther) != nTypeIndex ||
            !pDoc->bOnOneStorey(this, pOther))
            continue;
        CGPoint ptCross;
        if (!mine.bIntersect(CGLine(pOther->m_Pnt[0], pOther->m_Pnt[1]), ptCross))
            continue;
        const double d = ptCross.dDist(m_Pnt[nEnd]);
        if (d < dBest)
        {
            dBest = d;
            pBest = pOther;
        }
    }
    return pBest;
}

// Supplies the directed segment that stations are measured along. ppLine may be null; otherwise it
// receives the roof line, or null when the member's own end line had to stand in for it.
void CRTruss::GetRoofLineSegment(CGPoint& ptStart, CGPoint& ptEnd, CRRoofSurfaceLine** ppLine)
{
    CRRoofSurfaceLine* pLine = pGetOutlineRoofLine(pGetActiveDoc());
    if (ppLine != nullptr)
        *ppLine = pLine;
    if (pLine == nullptr)
    {
        CGLine line;
        GetEndLine(line, 1);
        ptStart = line.m_ptStart;
        ptEnd = line.m_ptEnd;
        return;
    }
    // The roof line where it lies over the member, its end nearer
    // placement point 0 first.
    CGPoint k[4];
    vGetPlanRect(k);
    CGPointArray aRect;
    for (const CGPoint& c : k)
        aRect.Add(c);
    CGPointArray aCuts;
    aRect.bCutLine(CGLine(pLine->m_Pnt1, pLine->m_Pnt2), aCuts, FALSE);
    // With fewer than two cuts the roof line doesn't cross the plan rectangle fully, and its own
    // end points are used instead.
    ptStart = aCuts.GetSize() >= 2 ? aCuts[0] : pLine->m_Pnt1;
    ptEnd = aCuts.GetSize() >= 2 ? aCuts[aCuts.GetSize() - 1] : pLine->m_Pnt2;
    // Station 0 must lie at the end nearer placement point 0, whichever way the roof line was
    // drawn; without the swap, stations would run backwards for half of the lines.
    if (ptEnd.dDist(m_Pnt[0]) < ptStart.dDist(m_Pnt[0]))
        std::swap(ptStart, ptEnd);
}

// Projects the point onto the roof line segment and returns its distance from the segment's start.
// Results before the start or beyond twice the length are turned into 0: on a segment of 4000, a
// station of 7000 stands, while -50 and 8500 both give 0. A caller can't tell such a 0 from a
// point exactly at the start.
double CRTruss::dGetRoofLineStation(const CGPoint& pt)
{
    CGPoint a, b;
    GetRoofLineSegment(a, b, nullptr);
    const double dLength = a.dDist(b);
    if (dLength <= 0.0)
        return 0.0;
    const double dStation = ((pt.x - a.x) * (b.x - a.x) + (pt.y - a.y) * (b.y - a.y)) / dLength;
    return dStation < 0.0 || dStation > 2.0 * dLength ? 0.0 : dStation;
}

// A neighbour running at an angle meets the plan rectangle's edges k[0]-k[3] and k[1]-k[2] at
// different stations, say 1200 and 1260; bLesser picks 1200, otherwise 1260. nEnd chooses which
// corner of each edge is passed to the crossing search. pNeighbour must not be null.
double CRTruss::dGetNeighbourStation(CRTruss* pNeighbour, bool bLesser, int nEnd)
{
    CGPoint k[4];
    vGetPlanRect(k);
    CGPoint x1 = k[0], x2 = k[1];
    pNeighbour->GetSideCrossing(x1, k[0], k[3], nEnd == 0 ? k[0] : k[3]);
    pNeighbour->GetSideCrossing(x2, k[1], k[2], nEnd == 0 ? k[1] : k[2]);
    const double s1 = dGetRoofLineStation(x1), s2 = dGetRoofLineStation(x2);
    return bLesser ? std::min(s1, s2) : std::max(s1, s2);
}

// Tells whether the setback has a say in the design: variants 1 and 5 need hip method 2 or 3
// together with a stage policy, variant 3 needs project setting 55 switched on. Everything else,
// including a null document, gives false.
bool CRTruss::bDesignFollowsHipSetback(CKapDoc* pDoc) const
{
    if (pDoc == nullptr || m_Type.m_nFamily != 0)
        return false;
    const short v = m_Type.m_nVariant;
    if (v == 1 || v == 5)
    {
        const int nHipMethod = pDoc->nGetCommonInt(25);
        return (nHipMethod == 2 || nHipMethod == 3) && bIsStagePolicy(m_nHipPolicy);
    }
    return v == 3 && pDoc->nGetCommonInt(55) != 0;
}

// Works out the setback once per side and keeps it in the auxiliary data. While the valid flag is
// set, later calls return the kept value without looking at the geometry, so a changed placement
// or neighbour shows only after the flag is cleared. A false result is not kept, so the next call
// tries again.
bool CRTruss::bGetHipSetback(int nSide, double& dOut)
{
    const short v = m_Type.m_nVariant;
    if (m_Type.m_nFamily != 0 || !(v == 1 || v == 3 || v == 5 || v >= 8) || (nSide != 0 && nSide != 1))
        return false;
    CRTrussAuxData* pAux = pGetAuxData();
    // Entries are stored in reverse order of the sides: side 1 uses entry 0 and side 0 uses entry
    // 1. Code that reads or clears the entries directly has to follow the same turn.
    const int nEntry = 1 - nSide;
    if (pAux->m_bHipSetbackValid[nEntry] != 0)
    {
        dOut = pAux->m_dHipSetback[nEntry];
        return true;
    }
    // Fills the output, the kept value and its flag together, and returns true so that each
    // successful path can end with it.
    auto store = [&](double d) {
        pAux->m_dHipSetback[nEntry] = dOut = d;
        pAux->m_bHipSetbackValid[nEntry] = 1;
        return true;
    };
    CKapDoc* pDoc = pGetActiveDoc();
    double c = 0.0;
    // In this branch nSide selects only the entry to store under; the neighbour is sought from end
    // 1 whichever side is asked for.
    if (m_Type.bIsHipMonoOrPlatedFrame())
    {
        if (pDoc == nullptr || pDoc->nGetCommonInt(55) == 0)
            return false;
        CRTruss* pNeighbour = pGetHipAtEnd1();
        if (pNeighbour == nullptr)
        {
            const auto* pEndTruss = dynamic_cast<const CRTruss*>(m_pEndObject[1]);
            const bool bOnMain = (m_nEndCode[1] == 2 || m_nEndCode[1] == 3) && pEndTruss != nullptr &&
                                 pEndTruss->m_Type.m_nFamily == 0 && pEndTruss->m_Type.m_nVariant == 0;
            // The search by crossing is left out when end 1 has code 0 or rests on a truss of
            // family 0, variant 0. Such a member goes straight to the whole-length setback below.
            if (m_nEndCode[1] != 0 && !bOnMain)
            {
                pNeighbour = pFindCrossingOfType(2, 0);
                const CRFormats* pFormats = pDoc->pGetFormats();
                // The second type is tried only when no truss of the first crosses, so a crossing
                // of type index 2 wins even if the other one is nearer.
                if (pNeighbour == nullptr && pFormats != nullptr)
                    pNeighbour = pFindCrossingOfType(pFormats->nGetFlatIndex(5, 2), 0);
            }
            // A hip mono that no hip line closes stands back by its whole length.
            if (pNeighbour == nullptr)
                return store(dGetLength());
        }
        c = dGetNeighbourStation(pNeighbour, nGetHipChamferMode(pDoc, this) != 2, 0);
    }
    else
    {
        if (pDoc == nullptr || pDoc->nGetCommonInt(25) < 2)
            return false;
        CRTruss* pNeighbour = pFindHipNeighbour(pDoc, this, 1 - nSide);
        if (pNeighbour == nullptr)
            return false;
        // Side 1 takes the lesser station and side 0 the greater one. The start extension is added
        // here but not for the hip mono above.
        c = dGetNeighbourStation(pNeighbour, nSide != 0, nSide == 0 ? 1 : 0) + m_dStartExtension;
    }
    CGPoint o, ptStart, ptEnd;
    GetDesignOrigin(o, 1, -1);
    GetRoofLineSegment(ptStart, ptEnd, nullptr);
    // The station counts from the roof line segment's start, while the setback counts from the
    // design origin, so the distance between the two comes off. With a station of 2500 and an
    // origin 300 from the segment's start, 2200 is stored.
    return store(c - o.dDist(ptStart));
}

// Builds the list of distinct setbacks among members with the same design name, largest first. The
// arrays should come in empty: insertion relies on rising order and the final reversal turns the
// whole array. For variant 1, aB holds the other side's setback at the same index as aA; for other
// variants aB is left alone.
void CRTruss::vCollectHipSetbacks(const CObArray& aTrusses, CArray<double, double>& aA, CArray<double, double>& aB)
{
    if (m_Type.m_nFamily != 0)
        return;
    const int nVariant = m_Type.m_nVariant;
    const bool bHip = nVariant == 1;
    double dOwn = 0.0, eOwn = 0.0;
    // The member's own values serve only as a gate: without a setback of its own it collects
    // nothing, even if others of the same design have one.
    if (!bSetbackValues(*this, nVariant, dOwn, eOwn))
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pMember = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (pMember == nullptr || pMember->m_strDesignName != m_strDesignName)
            continue;
        double d = 0.0, e = 0.0;
        if (!bSetbackValues(*pMember, nVariant, d, e))
            continue;
        INT_PTR j = 0;
        // Stops at the first entry that is equal within tolerance or larger, which is both the
        // place to look for a duplicate and the place to insert.
        while (j < aA.GetSize() && !(aA[j] > d || std::fabs(d - aA[j]) < dSameSetback))
            ++j;
        if (j < aA.GetSize() && std::fabs(d - aA[j]) < dSameSetback)
        {
            // Of two equal setbacks the first met stays; a Hip keeps both
            // when its other side differs.
            if (!bHip || std::fabs(e - aB[j]) < dSameSetback)
                continue;
        }
        aA.InsertAt(j, d);
        if (bHip)
            aB.InsertAt(j, e);
    }
    std::reverse(aA.GetData(), aA.GetData() + aA.GetSize());
    if (bHip)
        std::reverse(aB.GetData(), aB.GetData() + aB.GetSize());
}

// Counts how many members of the same design share each setback. Setbacks of 1200, 1500 and
// 1200.05 give values 1200 and 1500 with counts 2 and 1; the first value met stands for its group.
// Unlike vCollectHipSetbacks, the order stays rising, and only the first value of a variant 1
// member is used.
void CRTruss::vGetHipStations(const CObArray& aTrusses, CArray<double, double>& aValues, CUIntArray& aCounts)
{
    if (m_Type.m_nFamily != 0)
        return;
    const int nVariant = m_Type.m_nVariant;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pMember = dynamic_cast<CRTruss*>(aTrusses[i]);
        double d = 0.0, e = 0.0;
        if (pMember == nullptr || pMember->m_strDesignName != m_strDesignName ||
            !bSetbackValues(*pMember, nVariant, d, e))
            continue;
        INT_PTR j = 0;
        while (j < aValues.GetSize() && aValues[j] < d && std::fabs(d - aValues[j]) >= dSameSetback)
            ++j;
        if (j < aValues.GetSize() && std::fabs(d - aValues[j]) < dSameSetback)
            aCounts[j] = aCounts[j] + 1;
        else
        {
            // Both arrays take the new entry at the same index; otherwise the counts would belong
            // to the wrong setbacks.
            aValues.InsertAt(j, d);
            aCounts.InsertAt(j, 1u);
        }
    }
}

// Values of the neighbours and of the roof surfaces beside a member.

namespace kvhipvalues
{
// True when the given difference, taken without sign, is 0, 180 or 360 within 0.005, that is, when
// two directions lie on parallel lines.
bool bAngleOff(double d) { return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005; }

// Where the ray from P along the direction meets the plane; false when it
// runs along the plane.
bool bRayPlane(const CGPoint& p, const CGPoint& vDir, const CGPoint& ptPlane, const CGPoint& vNormal, CGPoint& ptOut)
{
    const double dDenom = vNormal.dDot(vDir);
    if (std::fabs(dDenom) < 1e-12)
        return false;
    // The direction need not have unit length, since t is counted in multiples of it. A negative t
    // is accepted, so the meeting point may also lie behind p.
    const double t = vNormal.dDot(ptPlane - p) / dDenom;
    ptOut = p + vDir * t;
    return true;
}

// The foot of P on the line through A and B, in space.
CGPoint FootOnLine3D(const CGPoint& a, const CGPoint& b, const CGPoint& p)
{
    const CGPoint d = b - a;
    const double dLen2 = d.dDot(d);
    if (dLen2 <= 0.0)
        return a;
    return a + d * ((p - a).dDot(d) / dLen2);
}

// A stretch's pitch in degrees; false for stretches shorter than 0.01.
bool bStretchPitch(const CGPoint& a, const CGPoint& b, double& dPitch)
{
    const double dRun = b.x - a.x;
    if (std::fabs(dRun) < 0.01)
        return false;
    // Swapping the two points changes the sign of both rise and run, so the pitch keeps its sign
    // in either order.
    dPitch = std::atan((b.z - a.z) / dRun) * 180.0 / M_PI;
    return true;
}

// The surface's base line turned against the member's angle, folded into
// -90 .. 90 and taken without sign.
double dBaseAngleOff(CRRoofSurface* pSurface, double dMemberAngle)
{
    // A base at 200 against a member at 30 gives 170, folded to -10 and returned as 10. The result
    // lies between 0 for parallel and 90 for square.
    double c = pSurface->dGetAngle() - dMemberAngle;
    while (c < -90.0)
        c += 360.0;
    while (c > 90.0)
        c -= 180.0;
    return std::fabs(c);
}
} // namespace kvhipvalues

CRRoofSurface* pGetSideRoofSurface(CKapDoc* pDoc, CRTruss* pTruss, double dOffsetAngle)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    const CGPoint ptMid = pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[1]);
    return pGetRoofSurfaceAt(pDoc, ptPolarPnt(ptMid, 100.0, pTruss->dGetAngle() + dOffsetAngle));
}

// Appends to aSurfaces without emptying it. A test result of 0 from the polygon check is accepted
// only with a non-zero nFlag.
void vGetSurfacesAtPnt(CKapDoc* pDoc, const CGPoint& pt, CObArray& aSurfaces, int nFlag)
{
    CObArray aAll;
    vCollectSurfaces(pDoc, true, aAll);
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aAll[i]);
        if (pSurface == nullptr)
            continue;
        const int nIn = iPntInPolygon(pt, pSurface->pGetPolygon(), 0.05);
        if (nIn > 0 || (nIn == 0 && nFlag != 0))
            aSurfaces.Add(pSurface);
    }
}

// A surface that covers both sides is no pair: {A, B} against {A} gives B and A, while {A} against
// {A} gives false and leaves pS1 and pS2 as they were. The entries must be roof surfaces, as the
// casts are unchecked.
bool vGetFirstDistinctPair(const CObArray& aFirst, const CObArray& aSecond, CRRoofSurface*& pS1,
                           CRRoofSurface*& pS2)
{
    for (INT_PTR i = 0; i < aFirst.GetSize(); ++i)
        for (INT_PTR k = 0; k < aSecond.GetSize(); ++k)
            if (aFirst[i] != aSecond[k])
            {
                pS1 = static_cast<CRRoofSurface*>(aFirst[i]);
                pS2 = static_cast<CRRoofSurface*>(aSecond[k]);
                return true;
            }
    return false;
}

double dGetRidgeDistance(CRRoofSurface* pS1, CRRoofSurface* pS2, const CGPoint& ptA, const CGPoint& ptB)
{
    using namespace kvhipvalues;
    if (pS1 == nullptr || pS2 == nullptr)
        return 0.0;
    const double t1 = dTanDeg(pS1->m_dPlaneAngle), t2 = dTanDeg(pS2->m_dPlaneAngle);
    if (std::fabs(t1 + t2) < 0.01)
        return 0.0;
    const CGLine base1 = pS1->GetBaseLine(), base2 = pS2->GetBaseLine();
    CGPoint r, s;
    double x = 0.0, y = 0.0;
    iIntersectLines(ptA.x, ptA.y, ptB.x, ptB.y, base1.m_ptStart.x, base1.m_ptStart.y, base1.m_ptEnd.x,
                    base1.m_ptEnd.y, x, y);
    r = CGPoint(x, y);
    iIntersectLines(ptA.x, ptA.y, ptB.x, ptB.y, base2.m_ptStart.x, base2.m_ptStart.y, base2.m_ptEnd.x,
                    base2.m_ptEnd.y, x, y);
    s = CGPoint(x, y);
    // Equates the heights of two planes rising towards each other: h1 + x * t1 = h2 + (L - x) *
    // t2, with L the distance between the base crossings and x counted from the first. For L =
    // 10000, both pitches 45 degrees and the second base 1000 higher, x is 11000 / 2 = 5500.
    return (r.dDist(s) * t2 + pS2->dGetBaseHeight(0) - pS1->dGetBaseHeight(0)) / (t1 + t2);
}

double dGetStretchClearance(const CGPointArray& aA, const CGPointArray& aB)
{
    // Only level pairs of A count; A without one counts as empty.
    bool bLevel = false;
    double h = 0.0;
    for (INT_PTR i = 0; i + 1 < aA.GetSize(); i += 2)
        if (std::fabs(aA[i].z - aA[i + 1].z) < 1.0)
        {
            // The flag lets the first level pair replace the initial 0, so heights below zero are
            // also found correctly.
            h = bLevel ? std::max(h, aA[i].z) : aA[i].z;
            bLevel = true;
        }
    if (!bLevel)
        return 0.0;
    if (aB.GetSize() < 2)
        return h;
    double m = aB[0].z;
    for (INT_PTR i = 0; i + 1 < aB.GetSize(); i += 2)
        m = std::min(m, aB[i].z);
    return h - m;
}

// Compares side 1 setbacks within one design. Another member must be larger by at least 1.0 to
// win: against an own 2000, 2000.6 changes nothing and 2001 gives false. Several near-equal
// members can thus all answer true.
bool CRTruss::bHasLargestHipSetback()
{
    CKapDoc* pDoc = pGetActiveDoc();
    double dOwn = 0.0;
    if (pDoc == nullptr || !bGetHipSetback(1, dOwn))
        return false;
    CObArray aSame;
    vGetTrussesByZqpName(*pDoc->pGetTrussAr(), m_strDesignName, aSame);
    for (INT_PTR i = 0; i < aSame.GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CRTruss*>(aSame[i]);
        double v = 0.0;
        if (pOther != nullptr && pOther != this && pOther->bGetHipSetback(1, v) && v > dOwn &&
            std::fabs(v - dOwn) >= 1.0)
            return false;
    }
    return true;
}

bool CRTruss::bGetDiagonalHipContact(CRTruss* pOther, CGPoint& ptOut)
{
    using namespace kvhipvalues;
    if (pOther == nullptr)
        return false;
    CGLine section;
    pOther->GetRotatedSectionLine(section);
    CGPoint p = section.m_ptStart, q = section.m_ptEnd;
    const double c = dCosDeg(section.dGetSlope());
    // A thickness measured square to a slope is taller when measured vertically: 50 at 60 degrees
    // becomes 50 / 0.5 = 100. An upright section has no such measure and gets no lift.
    const double t = std::fabs(c) > 1e-9 ? pOther->dGetPlanThickness() / c : 0.0;
    p.z += t;
    q.z += t;
    CGPoint u = m_Pnt[0], v = m_Pnt[1];
    u.z = m_dEndHeight[0];
    v.z = m_dEndHeight[1];
    const CGPoint n = GetVerticalNormal(u, v);
    CGPoint s;
    if (!bRayPlane(p, q - p, u, n, s))
        return false;
    const double dSide = (v.x - u.x) * (s.y - u.y) - (v.y - u.y) * (s.x - u.x);
    if ((m_nRefLine == 0 && !(dSide > 0.0)) || (m_nRefLine == 2 && dSide > 0.0))
        return false;
    CGPoint f;
    if (!bGetFootPntOnSegment(m_Pnt[0], m_Pnt[1], s, f))
        return false;
    if (s.dDist(f) > dGetMemberDepth() + 5.0)
        return false;
    ptOut = s;
    return true;
}

bool CRTruss::bIsCrossMemberAt(CRTruss* pOther, bool bLevelTest)
{
    using namespace kvhipvalues;
    if (pOther == nullptr)
        return false;
    const CGPoint m = pOther->m_Pnt[0].GetMid(pOther->m_Pnt[1]);
    CGPoint f;
    if (!bGetFootPntOnSegment(m_Pnt[0], m_Pnt[1], m, f))
        return false;
    // The 90 degrees are added first, so a parallel result means the members stand square to each
    // other: 0 against 90 gives 180 and passes, 0 against 0 gives 90 and fails.
    if (!bAngleOff(std::fabs(dGetAngle() - (pOther->dGetAngle() + 90.0))))
        return false;
    if (bLevelTest)
    {
        const double z = pOther->m_dEndHeight[0] +
                         std::fabs(dCosDeg(pOther->dGetRotation())) * pOther->dGetMemberDepth();
        // The other member is turned down only when it lies above both ends; on a sloping member,
        // being above the lower end alone is still accepted.
        if (z > m_dEndHeight[0] && z > m_dEndHeight[1])
            return false;
    }
    return m.dDist(f) < dGetMemberDepth() + 10.0;
}

// Returns the distance in space from this member's start to where the other member meets it. 0
// also stands for a null member or a section that runs along the plane.
double CRTruss::dGetMeetingStation(CRTruss* pOther)
{
    using namespace kvhipvalues;
    if (pOther == nullptr)
        return 0.0;
    CGLine section;
    pOther->GetRotatedSectionLine(section);
    CGPoint p = section.m_ptStart, q = section.m_ptEnd;
    const double h = pOther->dGetPlanThickness() * 0.5;
    if (pOther->bIsUpright())
    {
        if (pOther->m_nRefLine == 0)
            vPolarPnt(section.m_ptStart, h, pOther->dGetAngle() + 90.0, p);
        else if (pOther->m_nRefLine == 2)
            vPolarPnt(section.m_ptStart, h, pOther->dGetAngle() - 90.0, p);
    }
    else
    {
        const double c = dCosDeg(section.dGetSlope());
        const double dDrop = std::fabs(c) > 1e-9 ? h / c : 0.0;
        p.z -= dDrop;
        q.z -= dDrop;
    }
    CGPoint u = m_Pnt[0], v = m_Pnt[1];
    u.z = m_dEndHeight[0];
    v.z = m_dEndHeight[1];
    const CGPoint n = GetVerticalNormal(u, v);
    const double b = CGLine(u, v).dGetSlope();
    const double cb = dCosDeg(b);
    const double t = std::fabs(cb) > 1e-9 ? dGetPlanThickness() / cb : 0.0;
    CGPoint u2 = u;
    u2.z += std::fabs(b) < 0.1 ? t : -t;
    CGPoint g, g1;
    // The first call finds the meeting point on the shifted plane, the second carries it along the
    // normal back to the plane through the start, so the station is measured on the member's own
    // line.
    if (!bRayPlane(p, q - p, u2, n, g) || !bRayPlane(g, n, u, n, g1))
        return 0.0;
    return u.dDist3D(FootOnLine3D(u, v, g1));
}

// Looks first for a stretch that covers the point, then for the one whose middle is nearest.
// Stretches flatter than 0.1 degrees are passed over in both rounds, and 0 means no pitched
// stretch was found.
double CRTruss::dGetPitchAtPnt(CKapDoc* pDoc, CRTruss* pOther, const CGPoint& pt)
{
    using namespace kvhipvalues;
    if (pOther == nullptr)
        return 0.0;
    CGPointArray aStretches;
    pOther->vGetEndSupports(pDoc, aStretches, 0);
    // Each stretch from its lower station to its higher one.
    for (INT_PTR i = 0; i + 1 < aStretches.GetSize(); i += 2)
        if (aStretches[i].x > aStretches[i + 1].x)
        {
            const CGPoint tmp = aStretches[i];
            aStretches[i] = aStretches[i + 1];
            aStretches[i + 1] = tmp;
        }
    const double d = pOther->m_Pnt[0].dDist(pt);
    bool bFound = false;
    double dBest = 0.0;
    for (INT_PTR i = 0; i + 1 < aStretches.GetSize(); i += 2)
    {
        const CGPoint& a = aStretches[i];
        const CGPoint& b = aStretches[i + 1];
        double dPitch = 0.0;
        if (!bStretchPitch(a, b, dPitch) || std::fabs(dPitch) < 0.1)
            continue;
        if (d < a.x - 0.01 || d > b.x + 0.01)
            continue;
        // Where two stretches meet, the tolerance lets both cover the point, and the flatter wins:
        // 30 and 20 degrees give 20. The sign of the pitch is kept.
        if (!bFound || std::fabs(dPitch) < std::fabs(dBest))
            dBest = dPitch;
        bFound = true;
    }
    if (bFound)
        return dBest;
    CGPoint ptAxis;
    // Turning the point back by the member's angle gives a signed position along its axis,
    // comparable with the stretches' x values.
    vRotateCGPoint(pOther->m_Pnt[0], pt, -pOther->dGetAngle(), ptAxis);
    const double x = ptAxis.x - pOther->m_Pnt[0].x;
    double dNearest = 0.0;
    for (INT_PTR i = 0; i + 1 < aStretches.GetSize(); i += 2)
    {
        double dPitch = 0.0;
        if (!bStretchPitch(aStretches[i], aStretches[i + 1], dPitch) || std::fabs(dPitch) < 0.1)
            continue;
        const double dOff = std::fabs((aStretches[i].x + aStretches[i + 1].x) * 0.5 - x);
        if (!bFound || dOff < dNearest)
        {
            dNearest = dOff;
            dBest = dPitch;
        }
        bFound = true;
    }
    return bFound ? dBest : 0.0;
}

// A missing surface on either side, or a null document, gives 90, the same as bases square to the
// member.
double CRTruss::dGetSideSurfaceAngle(CKapDoc* pDoc)
{
    CRRoofSurface* pLeft = pGetSideRoofSurface(pDoc, this, 90.0);
    CRRoofSurface* pRight = pGetSideRoofSurface(pDoc, this, -90.0);
    if (pLeft == nullptr || pRight == nullptr)
        return 90.0;
    const double a = dGetAngle();
    return std::min(kvhipvalues::dBaseAngleOff(pLeft, a), kvhipvalues::dBaseAngleOff(pRight, a));
}

// The answer depends on pOther alone, not on the member it is called on. Hips and hip corners pass
// at once; type 0, 0 passes only with an even support list.
bool CRTruss::bIsHipOrMainWithStretches(CKapDoc* pDoc, CRTruss* pOther)
{
    if (pOther == nullptr)
        return false;
    const CRTrussType type(*pOther);
    if (type.bIsHipOrHipCorner())
        return true;
    if (type != CRTrussType(0, 0))
        return false;
    CGPointArray aStretches;
    pOther->vGetEndSupports(pDoc, aStretches, 0);
    return bIsEvenSupportList(aStretches);
}

double CRTruss::dGetSideSurfaceRise(int nSelector)
{
    using namespace kvhipvalues;
    if (nSelector == 0 || nSelector == -1)
        return 0.0;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0.0;
    const CGPoint m = m_Pnt[0].GetMid(m_Pnt[1]);
    const double a = dGetAngle();
    CObArray aLeft, aRight;
    // Flag 0 leaves out surfaces that the point merely touches. If both sides share one surface
    // and nothing else, there is no pair and the rise is 0.
    vGetSurfacesAtPnt(pDoc, ptPolarPnt(m, dGetPlanThickness(), a + 90.0), aLeft, 0);
    vGetSurfacesAtPnt(pDoc, ptPolarPnt(m, dGetPlanThickness(), a - 90.0), aRight, 0);
    CRRoofSurface* pS1 = nullptr;
    CRRoofSurface* pS2 = nullptr;
    if (!vGetFirstDistinctPair(aLeft, aRight, pS1, pS2))
        return 0.0;
    auto dRise = [&](CRRoofSurface* pSurface, double dHalf) {
        // fmod keeps the sign of its first operand, hence the added 180. Less 90, a base parallel
        // to the member gives -90 and the full half width, a square one gives 0 and no rise.
        double g = std::fmod(pSurface->dGetAngle() - a, 180.0);
        if (g < 0.0)
            g += 180.0;
        g -= 90.0;
        const double dLen = std::fabs(std::sin(g * M_PI / 180.0) * dHalf);
        return dTanDeg(pSurface->m_dPlaneAngle) * dLen;
    };
    // The side offset moves the member across its line, so one half grows by what the other loses;
    // the greater of the two rises counts.
    return std::max(dRise(pS1, m_dWidth / 2.0 + m_dSideOffset), dRise(pS2, m_dWidth / 2.0 - m_dSideOffset));
}

double CRTruss::dGetOutlineSideLength(bool bSecond)
{
    // The outline's two ends split where its long side begins, as the
    // outline itself marks it.
    CGPointArray aSide;
    vGetEndOutline(bSecond ? 1 : 0, aSide);
    // Turned into the member's direction, the outline's extent in x is its length along the
    // member, whatever the member's angle in plan.
    const double a = dGetAngle();
    for (INT_PTR i = 0; i < aSide.GetSize(); ++i)
    {
        CGPoint r;
        vRotateCGPoint(m_Pnt[0], aSide[i], -a, r);
        aSide[i] = r;
    }
    return dGetXExtent(aSide);
}
