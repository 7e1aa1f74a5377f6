/*
 * Works out what a hip truss needs under one of five methods: its height, a code string, a step
 * count and a reference span. pCreatePolicy picks the class; the base class supplies the common
 * code and span rules, and derived classes override the height or the code. Free functions scan
 * the document's trusses and roof surfaces for hip sets and reference trusses, and the policies
 * build on them. The methods keep no results between calls but read the document's settings each
 * time, which the check pass relies on when it changes one.
 */
#include "roofgen/RPolicy.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/HipQueries.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussMarks.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "trussedit/CollectSurfaces.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/RoofSurfaceAt.h"
#include "roof/TanDeg.h"

#include <cmath>
#include <vector>

namespace kvpolicy
{
// Indices 18 and 32 are read with dGetCommonReal, while 24, 25 and 55 are read with nGetCommonInt,
// so the two groups must not be mixed.
constexpr int nHipHeightReal = 18;
constexpr int nCode3Real = 32;
constexpr int nRefCodeSetting = 24;
constexpr int nHipCodeSetting = 25;
constexpr int nMonoSpanSetting = 55;
constexpr double dStageBase = 20.0;
constexpr double dLevelTol = 1.0;
constexpr double dParallelTol = 0.005;
constexpr double dEdgeOverlap = 100.0;
// Stands for a height where the truss line misses the surface; being so large, it puts such a
// truss last in an ascending sort.
constexpr double dNoCrossing = 1000000.0;
constexpr int nCheckOperation = 28;

bool bIsType(const CRTruss* p, short nFamily, short nVariant)
{
    return p->m_Type.m_nFamily == nFamily && p->m_Type.m_nVariant == nVariant;
}
bool bIsHip(const CRTruss* p) { return p->m_Type.bIsHipOrHipCorner(); }
bool bIsHipCorner(const CRTruss* p) { return bIsType(p, 0, 5); }

CGPoint Mid(CRTruss* p) { return p->pGetPnt(0)->GetMid(*p->pGetPnt(1)); }
double dPerpAngle(CRTruss* p) { return p->dGetAngle() + 90.0; }

// Where the truss's perpendicular meets the other truss between its placement points.
bool bCrossedBy(CRTruss* pTruss, CRTruss* pOther, CGPoint& ptHit)
{
    // Only the direction at the truss's angle plus 90 is tried, from its midpoint, so swapping the
    // two trusses can give another answer.
    return bIntersectSegmentRay(*pOther->pGetPnt(0), *pOther->pGetPnt(1), Mid(pTruss), dPerpAngle(pTruss), ptHit);
}

bool bPerpMeetsLine(CRTruss* pTruss, CRTruss* pOther, CGPoint& ptHit)
{
    const CGLine line(*pOther->pGetPnt(0), *pOther->pGetPnt(1));
    return line.bIntersectRay(Mid(pTruss), dPerpAngle(pTruss), ptHit);
}

// The highest height among the level end supports of the truss.
bool bHighestLevelSupport(CKapDoc* pDoc, CRTruss* pTruss, double& dValue)
{
    // The support points come in pairs. With heights 2400/2400, 2600/2900 and 2500/2500.4 the
    // second pair is skipped as sloping and 2500.4 is the result. Without a level pair dValue
    // stays untouched and the answer is false.
    CGPointArray aPnts;
    pTruss->vGetEndSupports(pDoc, aPnts, 0);
    bool bFound = false;
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); i += 2)
    {
        if (std::fabs(aPnts[i + 1].z - aPnts[i].z) >= dLevelTol)
            continue;
        const double z = std::max(aPnts[i].z, aPnts[i + 1].z);
        if (!bFound || z > dValue)
            dValue = z;
        bFound = true;
    }
    return bFound;
}

// The exchange sort of the hip set: only strictly greater earlier values
// move, members without a value stay where they are.
void vSortByKeys(CRTrussAr& aSet, std::vector<double>& aKeys, std::vector<bool>& aHas)
{
    // Keys 5, none, 3 end as 3, none, 5: trusses and keys at places 0 and 2 change places and the
    // middle one stays. aHas needs no swap because both its entries are true here.
    for (size_t i = 0; i < aKeys.size(); ++i)
        for (size_t j = i + 1; j < aKeys.size(); ++j)
            if (aHas[i] && aHas[j] && aKeys[i] > aKeys[j])
            {
                std::swap(aKeys[i], aKeys[j]);
                CObject* p = aSet.GetAt(INT_PTR(i));
                aSet.SetAt(INT_PTR(i), aSet.GetAt(INT_PTR(j)));
                aSet.SetAt(INT_PTR(j), p);
            }
}
} // namespace kvpolicy

using namespace kvpolicy;

CString CRPolicy::GetName() const
{
    CString str;
    str.LoadString(nGetNameID());
    return str;
}

// The caller owns the object made with new; a number outside 0 to 4 gives null and has to be
// tested for.
CRPolicy* pCreatePolicy(CKapDoc* pDoc, int nType)
{
    switch (nType) {
    case 0: return new CRStandardPolicy(pDoc);
    case 1: return new CRStdCenterPolicy(pDoc);
    case 2: return new CRNorHip2Policy(pDoc);
    case 3: return new CRNorHip2bPolicy(pDoc);
    case 4: return new CRFullHeightPolicy(pDoc);
    default: return nullptr;
    }
}

bool bIsStagePolicy(int nType) { return nType == 1; }

bool bIsNorwegianPolicy(int nType) { return nType == 2 || nType == 3; }

// ---- Hip sets and the tests on them ---------------------------------------------

double dGetMaxSurfaceHeightOnLine(CRTruss* pTruss, const CObject* pSurfaceObject)
{
    const auto* pSurface = dynamic_cast<const CRRoofSurface*>(pSurfaceObject);
    if (pSurface == nullptr)
        return dNoCrossing;
    const CGPointArray& aPoly = pSurface->pGetPolygon();
    const double dAngle = pTruss->dGetAngle();
    bool bFound = false;
    double dMax = 0.0;
    for (INT_PTR k = 0; k < aPoly.GetSize(); ++k)
    {
        CGPoint x;
        // The line through the truss is tested as two rays from its first point; the second is
        // tried only if the first misses this edge. The modulo joins the last corner to the first.
        if (!bIntersectSegmentRay(aPoly[k], aPoly[(k + 1) % aPoly.GetSize()], *pTruss->pGetPnt(0), dAngle, x) &&
            !bIntersectSegmentRay(aPoly[k], aPoly[(k + 1) % aPoly.GetSize()], *pTruss->pGetPnt(0), dAngle + 180.0, x))
            continue;
        pSurface->GetSurfacePnt(x);
        if (!bFound || x.z > dMax)
            dMax = x.z;
        bFound = true;
    }
    return bFound ? dMax : dNoCrossing;
}

bool bLiesAlongRoofEdge(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr || !bIsHipCorner(pTruss))
        return false;
    const CGPoint p0 = *pTruss->pGetPnt(0), p1 = *pTruss->pGetPnt(1);
    // The edges of its storey's roofs (setting 161): the floor above's roof
    // edge over a hip corner in plan is no edge it runs along.
    CObArray aSurfaces;
    vCollectSurfacesOfStorey(pDoc, pTruss, aSurfaces);
    bool bFound = false;
    for (INT_PTR i = 0; i < aSurfaces.GetSize() && !bFound; ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]);
        const INT_PTR n = pSurface != nullptr ? pSurface->pGetPolygon().GetSize() : 0;
        for (INT_PTR k = 0; k < n && !bFound; ++k)
        {
            const CGPoint& a = pSurface->pGetPolygon()[k];
            const CGPoint& b = pSurface->pGetPolygon()[(k + 1) % n];
            CGPoint u, v;
            // Order matters: u and v hold the overlap only once bGetSegmentOverlap has succeeded.
            // An edge from 0 to 3000 and a truss on the same line from 2950 to 6000 share 50 and
            // fail; with the truss starting at 2800 they share 200 and pass.
            bFound = bParallelSegments(a, b, p0, p1, dParallelTol) && dDistPntLine(p0, p1, a) <= 1.0 &&
                     bGetSegmentOverlap(a, b, p0, p1, u, v) && u.dDist(v) > dEdgeOverlap;
        }
    }
    return bFound;
}

// Gathers the hips that share the truss's hip surface and are crossed by its perpendicular, sorted
// by rising height. Pass an empty aSet, as the sort takes in everything the array holds. The truss
// itself is missing if it is no hip, lies along a roof edge or is not in aTrusses, so callers look
// it up before using its position.
void vCollectHipSet(CKapDoc* pDoc, const CRTrussAr& aTrusses, CRTruss* pTruss, CRTrussAr& aSet)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CRRoofSurface* pSurface = pGetHipSurface(pDoc, pTruss);
    if (pSurface == nullptr)
        return;
    bool bMacro63 = false;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        if (pOther == nullptr || !bIsHip(pOther) || bLiesAlongRoofEdge(pDoc, pOther))
            continue;
        CGPoint x;
        if (pOther != pTruss && (pGetHipSurface(pDoc, pOther) != pSurface || !bCrossedBy(pTruss, pOther, x)))
            continue;
        aSet.Add(pOther);
        // One such member switches the sort key for the whole set, so that all keys are of the
        // same kind when they are compared.
        bMacro63 = bMacro63 || pOther->bIsMacro163();
    }
    std::vector<double> aKeys;
    std::vector<bool> aHas;
    for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
    {
        CRTruss* pMember = aSet.pGetTruss(i);
        if (bMacro63)
        {
            aKeys.push_back(dGetMaxSurfaceHeightOnLine(pMember, pSurface));
            aHas.push_back(true);
            continue;
        }
        CGPoint x;
        const bool bMet = bPerpMeetsLine(pTruss, pMember, x);
        if (bMet)
            pSurface->GetSurfacePnt(x);
        aKeys.push_back(bMet ? x.z : 0.0);
        aHas.push_back(bMet);
    }
    vSortByKeys(aSet, aKeys, aHas);
}

bool bCountsAsStep(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss == nullptr || !pTruss->bHasReturn())
        return false;
    // Only setting 25 at 3 looks at the inner supports; otherwise a return span is enough. At 3,
    // inner pairs differing by 0.2 and 0.5 give two level pairs, and the truss no longer counts.
    if (pDoc == nullptr || pDoc->nGetCommonInt(nHipCodeSetting) != 3)
        return true;
    CGPointArray aInner;
    pTruss->vGetInnerSupports(pDoc, aInner);
    int nLevel = 0;
    for (INT_PTR i = 0; i + 1 < aInner.GetSize(); i += 2)
        if (std::fabs(aInner[i + 1].z - aInner[i].z) < dLevelTol)
            ++nLevel;
    return nLevel < 2;
}

bool bSameSupportOffsets(CRTruss* pA, CRTruss* pB)
{
    double a1 = 0.0, b1 = 0.0, a2 = 0.0, b2 = 0.0;
    pA->vGetSupportOffsets(a1, b1);
    pB->vGetSupportOffsets(a2, b2);
    return std::fabs(a1 - a2) <= 0.1 && std::fabs(b1 - b2) <= 0.1;
}

// ---- Reference trusses --------------------------------------------------------------

CRTruss* pGetSteppedHipTruss(CKapDoc* pDoc, const CRTrussAr& aTrusses, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return nullptr;
    CGPointArray aOwn;
    pTruss->vGetEndSupports(pDoc, aOwn, 0);
    // The truss's own rise is the ceiling for a candidate: hips whose sloped supports rise further
    // are passed over below, and of the rest the nearest crossing wins.
    const double h = dGetSlopedSupportRise(aOwn);
    const CGPoint m = Mid(pTruss);
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        if (pOther == nullptr || !pOther->bHasReturn() || !bIsHip(pOther))
            continue;
        // A return-span hip is its own reference, even if a candidate came earlier in the list;
        // dGetSteppedHeight then returns the base height unchanged.
        if (pOther == pTruss)
            return pTruss;
        CGPointArray aSupports;
        pOther->vGetEndSupports(pDoc, aSupports, 0);
        CGPoint x;
        if (dGetSlopedSupportRise(aSupports) > h || !bCrossedBy(pTruss, pOther, x))
            continue;
        if (pBest == nullptr || m.dDist(x) < dBest)
            pBest = pOther, dBest = m.dDist(x);
    }
    return pBest;
}

// Finds the candidate whose highest support is lowest. Trusses of the same mark qualify without
// the crossing and surface tests, so the truss itself takes part and can be the answer.
CRTruss* pGetLowestHipTruss(CKapDoc* pDoc, const CRTrussAr& aTrusses, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    CRRoofSurface* pSurface = pGetRoofSurfaceAt(pDoc, Mid(pTruss));
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        if (pOther == nullptr)
            continue;
        CGPoint x;
        const bool bSameMark = pOther->m_strMark.CompareNoCase(pTruss->m_strMark) == 0;
        if (!bSameMark &&
            (!bIsHip(pOther) || !bCrossedBy(pTruss, pOther, x) || pGetRoofSurfaceAt(pDoc, Mid(pOther)) != pSurface))
            continue;
        double dMax = 0.0;
        int nCount = 0;
        vGetMaxSupportZ(pDoc, pOther, dMax, nCount);
        // Without this, a truss with no supports would enter with height 0.0 and could win as the
        // lowest.
        if (nCount == 0)
            continue;
        if (pBest == nullptr || dMax < dBest)
            pBest = pOther, dBest = dMax;
    }
    return pBest;
}

// Compares highest level support plus end height: 2700 + 300 against 2500 + 250 gives 250. A
// missing level support gives 0.0, the same as equal levels; only pA, and only with bIsMacro163,
// falls back to its highest support of any kind.
double dGetLevelDifference(CKapDoc* pDoc, CRTruss* pA, CRTruss* pB)
{
    double a = 0.0, b = 0.0;
    if (!bHighestLevelSupport(pDoc, pA, a))
    {
        if (!pA->bIsMacro163())
            return 0.0;
        double dMax = 0.0;
        int nCount = 0;
        vGetMaxSupportZ(pDoc, pA, dMax, nCount);
        if (nCount == 0)
            return 0.0;
        a = dMax;
    }
    if (!bHighestLevelSupport(pDoc, pB, b))
        return 0.0;
    return (a + pA->m_dEndHeight[0]) - (b + pB->m_dEndHeight[0]);
}

CRTruss* pGetHipMonoReference(const CRTrussAr& aTrusses, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return nullptr;
    CRTruss* pBest = nullptr;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        if (pOther == nullptr || !pOther->m_Type.bIsHipMonoOrPlatedFrame() ||
            pOther->m_strMark.CompareNoCase(pTruss->m_strMark) != 0)
            continue;
        if (pBest == nullptr)
        {
            pBest = pOther;
            continue;
        }
        const double dSpan = pOther->dGetSpan(), dBestSpan = pBest->dGetSpan();
        CGPoint x;
        // Spans within 1.0 count as equal. A best of 4000.0 that the perpendicular misses gives
        // way to 4000.5 that it meets; if it meets both, the longer one is kept.
        if (std::fabs(dSpan - dBestSpan) < 1.0)
        {
            if (bPerpMeetsLine(pTruss, pOther, x) && (!bPerpMeetsLine(pTruss, pBest, x) || dSpan > dBestSpan))
                pBest = pOther;
        }
        else if (dSpan > dBestSpan)
            pBest = pOther;
    }
    return pBest;
}

// ---- The base method ---------------------------------------------------------------

bool CRPolicy::bIsHipCornerOnFlat(CRTruss* pTruss)
{
    if (m_pDoc == nullptr || pTruss == nullptr || !bIsHipCorner(pTruss))
        return false;
    CGPointArray aSupports;
    pTruss->vGetEndSupports(m_pDoc, aSupports, 0);
    if (!bIsEvenSupportList(aSupports))
        return false;
    for (int i = 0; i < 2; ++i)
    {
        CGPoint p;
        pTruss->GetSidePnt(p, -1, i, 1);
        if (CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(m_pDoc, p); pSurface != nullptr && pSurface->bIsFlat())
            return true;
    }
    return false;
}

int CRPolicy::nAdjustCode(int nCode, CRTruss* pTruss)
{
    return nCode == 3 && pTruss != nullptr && bIsHipCorner(pTruss) ? 2 : nCode;
}

// The string starts with the code, and its values follow after semicolons. A null document or
// truss and a code outside 0 to 4 give an empty string.
CString CRPolicy::FormatHipCode(int nCode, CRTruss* pTruss)
{
    CString str;
    if (m_pDoc == nullptr || pTruss == nullptr)
        return str;
    switch (nCode)
    {
    case 0:
    case 1:
        str.Format("%d", nCode);
        return str;
    case 2:
    {
        // Without a neighbour the truss's own offsets are used, so code 2 still gets its four
        // fields.
        CRTruss* pNeighbour = pGetNeighbourTruss(*m_pDoc->pGetTrussAr(), pTruss);
        if (pNeighbour == nullptr)
            pNeighbour = pTruss;
        double a = 0.0, b = 0.0;
        pNeighbour->vGetSupportOffsets(a, b);
        // A second offset above 1.0 is turned round against the extended length: 300 on 4000
        // becomes 3700. One near zero is kept as it is.
        if (std::fabs(b) > 1.0)
            b = pNeighbour->dGetExtendedLength() - b;
        str.Format("%d;%f;%f;%d", 2, a, b, int(pNeighbour->dGetPlanThickness()));
        return str;
    }
    case 3:
    {
        CObArray aOfMark;
        vGetTrussesByMark(*m_pDoc->pGetTrussAr(), pTruss->m_strMark, aOfMark);
        bool bSame = true;
        // All are compared with the first. A mark with a single truss leaves bSame true, so it
        // gets code 2 and not 3.
        for (INT_PTR i = 1; i < aOfMark.GetSize() && bSame; ++i)
            bSame = bSameSupportOffsets(static_cast<CRTruss*>(aOfMark.GetAt(0)), static_cast<CRTruss*>(aOfMark.GetAt(i)));
        if (bSame)
            return FormatHipCode(2, pTruss);
        str.Format("%d;%.f", 3, m_pDoc->dGetCommonReal(nCode3Real));
        return str;
    }
    case 4:
    {
        double dPitch = 0.0;
        dGetParallelEdgePitch(m_pDoc, pTruss, dPitch);
        str.Format("%d;%.f", 4, dPitch);
        return str;
    }
    default:
        return str;
    }
}

CString CRPolicy::GetTrussCode(CRTruss* pTruss)
{
    if (bIsHipCornerOnFlat(pTruss))
        return "4,0";
    if (m_pDoc == nullptr)
        return CString();
    // Lying along a roof edge takes precedence over the setting, and the hip corner rule for code
    // 3 is applied last.
    const int nCode = bLiesAlongRoofEdge(m_pDoc, pTruss) ? 4 : m_pDoc->nGetCommonInt(nHipCodeSetting);
    return FormatHipCode(nAdjustCode(nCode, pTruss), pTruss);
}

double CRPolicy::dGetRefSpan(CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return 0.0;
    // The reference truss's span is used only with setting 55 on and a type index other than 2;
    // with no match the truss's own span is returned.
    if (m_pDoc != nullptr && m_pDoc->nGetCommonInt(nMonoSpanSetting) != 0 && pTruss->nGetTypeIndex(m_pDoc) != 2)
        if (CRTruss* pReference = pGetHipMonoReference(*m_pDoc->pGetTrussAr(), pTruss))
            return pReference->dGetSpan();
    return pTruss->dGetSpan();
}

int CRPolicy::nGetStepCount(CRTruss*) { return 0; }

CString CRPolicy::GetExtraCode(CRTruss*, const CRTrussAr&) { return "0"; }

CRTruss* CRPolicy::pGetNearestMainTruss(const CRTrussAr& aTrusses, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return nullptr;
    const CGPoint m = Mid(pTruss);
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        CGPoint x;
        if (pOther == nullptr || pOther == pTruss || pOther->nGetTypeIndex(m_pDoc) != 0 || !bCrossedBy(pTruss, pOther, x))
            continue;
        if (pBest == nullptr || m.dDist(x) < dBest)
            pBest = pOther, dBest = m.dDist(x);
    }
    return pBest;
}

CRTruss* CRPolicy::pGetNeighbourTruss(const CRTrussAr& aTrusses, CRTruss* pTruss)
{
    CRTruss* pMain = pGetNearestMainTruss(aTrusses, pTruss);
    if (pMain == nullptr)
        return nullptr;
    const CGPoint q = *pMain->pGetPnt(0);
    const double dAngle = pTruss->dGetAngle();
    // Both side tests use the truss's own angle, so a hip drawn the other way round does not flip
    // the result. Only hips with the main truss's first point on the same side remain, and the
    // crossing nearest to that point wins.
    const bool bOwnSide = bIsLeftOfLine(*pTruss->pGetPnt(0), dAngle, q);
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        CGPoint x;
        if (pOther == nullptr || pOther == pTruss || !bIsHip(pOther) || !bCrossedBy(pTruss, pOther, x) ||
            bIsLeftOfLine(*pOther->pGetPnt(0), dAngle, q) != bOwnSide)
            continue;
        if (pBest == nullptr || q.dDist(x) < dBest)
            pBest = pOther, dBest = q.dDist(x);
    }
    return pBest;
}

// With a base of 300, a level difference of 200, a pitch of 45 and thicknesses of 98 (reference)
// and 48, c is 25 before its sign is set: setting 24 at 0 gives 525, at 2 gives 475 and at other
// values 500. The document must not be null.
double CRPolicy::dGetSteppedHeight(CRTruss* pTruss, double dBase, CRTruss* pReference)
{
    if (pReference == pTruss)
        return dBase;
    // The fallback may return the truss itself; level difference and thickness correction are then
    // both zero and the base height results.
    if (pReference == nullptr)
        pReference = pGetLowestHipTruss(m_pDoc, *m_pDoc->pGetTrussAr(), pTruss);
    if (pReference == nullptr)
        return dBase;
    const double d = dGetLevelDifference(m_pDoc, pTruss, pReference);
    double c = 0.0;
    const int nRef = m_pDoc->nGetCommonInt(nRefCodeSetting);
    if (nRef == 0 || nRef == 2)
    {
        CRRoofSurface* pSurface = pGetRoofSurfaceAt(m_pDoc, Mid(pReference));
        const double p = pSurface != nullptr ? pSurface->m_dPlaneAngle : 0.0;
        c = dTanDeg(p) * (pReference->dGetThickness() - pTruss->dGetThickness()) / 2.0;
        if (nRef == 0)
            c = -c;
    }
    return d + dBase - c;
}

// ---- The methods -------------------------------------------------------------------

double CRStandardPolicy::dGetTrussHeight(CRTruss*)
{
    return m_pDoc != nullptr ? m_pDoc->dGetCommonReal(nHipHeightReal) : 0.0;
}

double CRFullHeightPolicy::dGetTrussHeight(CRTruss*)
{
    return m_pDoc != nullptr ? m_pDoc->dGetCommonReal(nHipHeightReal) : 0.0;
}

CString CRFullHeightPolicy::GetTrussCode(CRTruss* pTruss)
{
    double dPitch = 0.0;
    if (m_pDoc != nullptr && pTruss != nullptr)
    {
        CGLine extent;
        pTruss->GetExtentLine(extent);
        // The midpoint of the extent line is used here, not the one between the placement points.
        // A pitch of 22.5 gives 5;22.50, and without a surface the string is 5;0.00.
        if (CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(m_pDoc, extent.m_ptStart.GetMid(extent.m_ptEnd)))
            dPitch = pSurface->m_dPlaneAngle;
    }
    CString str;
    str.Format("5;%.2f", dPitch);
    return str;
}

double CRNorHip2Policy::dGetTrussHeight(CRTruss* pTruss)
{
    if (m_pDoc == nullptr || pTruss == nullptr)
        return 0.0;
    const double dBase = m_pDoc->dGetCommonReal(nHipHeightReal);
    return dGetSteppedHeight(pTruss, dBase, pGetSteppedHipTruss(m_pDoc, *m_pDoc->pGetTrussAr(), pTruss));
}

CString CRNorHip2Policy::GetExtraCode(CRTruss* pTruss, const CRTrussAr& aTrusses)
{
    CString str = GetSecondCode();
    if (pTruss == nullptr || !pTruss->m_Type.bIsHipMonoOrPlatedFrame())
        return str;
    double dLength = pTruss->dGetLength();
    auto* pEnd = dynamic_cast<CRTruss*>(pTruss->pGetEndObject(1));
    // When end 1 has code 2 and lies within 100 of the other truss's end 1, the length comes from
    // the nearest parallel truss of the same type; if there is none, the truss's own length stays.
    if (pTruss->nGetEndCode(1) == 2 && pEnd != nullptr && pTruss->pGetPnt(1)->dDist(*pEnd->pGetPnt(1)) < 100.0)
    {
        const CGLine line(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1));
        const double dAngle = pTruss->dGetAngle();
        CRTruss* pBest = nullptr;
        double dBest = 0.0;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        {
            CRTruss* pOther = aTrusses.pGetTruss(i);
            if (pOther == nullptr || pOther == pTruss || !(pOther->m_Type == pTruss->m_Type))
                continue;
            // Differences near 0, 180 and 360 all mean parallel: angles of 0.001 and 359.999
            // differ by 359.998, which is within 0.005 of 360.
            const double d = std::fabs(pOther->dGetAngle() - dAngle);
            if (!(d <= dParallelTol || std::fabs(d - 180.0) <= dParallelTol || std::fabs(d - 360.0) <= dParallelTol))
                continue;
            CGPoint ptFoot;
            if (!line.bGetFootPnt(*pOther->pGetPnt(0), ptFoot))
                continue;
            const double dFoot = pOther->pGetPnt(0)->dDist(ptFoot);
            if (pBest == nullptr || dFoot < dBest)
                pBest = pOther, dBest = dFoot;
        }
        if (pBest != nullptr)
            dLength = pBest->dGetLength();
    }
    CString strLength;
    strLength.Format(",%.2f", dLength);
    return str + strLength;
}

CString CRStdCenterPolicy::GetTrussCode(CRTruss* pTruss)
{
    if (m_pDoc == nullptr || pTruss == nullptr)
        return CString();
    CRTrussAr aSet;
    vCollectHipSet(m_pDoc, *m_pDoc->pGetTrussAr(), pTruss, aSet);
    // Negative when the truss is not in the set; both counters then stay 0 and neither rule for
    // code 2 applies.
    const int nAt = iFindInArray(aSet, pTruss);
    int nBefore = 0, nAfter = 0;
    for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
    {
        if (i == nAt || !bCountsAsStep(m_pDoc, aSet.pGetTruss(i)))
            continue;
        if (nAt >= 0 && i < nAt)
            ++nBefore;
        else if (nAt >= 0)
            ++nAfter;
    }
    if (bIsHipCornerOnFlat(pTruss))
        return "4,0";
    int nCode = bLiesAlongRoofEdge(m_pDoc, pTruss) ? 4 : m_pDoc->nGetCommonInt(nHipCodeSetting);
    // The set is sorted by rising height, so the counters hold the steps below and above. A truss
    // between steps, or one with a return span and exactly one step above it, gets code 2 in place
    // of the setting or the roof edge's 4.
    if (nBefore >= 1 && nAfter >= 1)
        nCode = 2;
    else if (pTruss->bHasReturn() && nAfter == 1)
        nCode = 2;
    return FormatHipCode(nAdjustCode(nCode, pTruss), pTruss);
}

namespace kvpolicy
{
// The return-span members of the hip set from its first up to the truss.
int nReturnsUpTo(const CRTrussAr& aSet, CRTruss* pTruss)
{
    int nCount = 0;
    for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
    {
        // Counted before the stop test, so the truss's own return span is included. A truss
        // outside the set would yield the count of the whole set, which is why callers look it up
        // first.
        if (aSet.pGetTruss(i)->bHasReturn())
            ++nCount;
        if (aSet.GetAt(i) == pTruss)
            break;
    }
    return nCount;
}
} // namespace kvpolicy

double CRStdCenterPolicy::dGetTrussHeight(CRTruss* pTruss)
{
    if (m_pDoc == nullptr || pTruss == nullptr)
        return 0.0;
    CRTrussAr aSet;
    vCollectHipSet(m_pDoc, *m_pDoc->pGetTrussAr(), pTruss, aSet);
    double dBase = m_pDoc->dGetCommonReal(nHipHeightReal);
    // Return spans in the order yes, no, yes with the truss third give 2, so its base is 20 and
    // not the configured height.
    if (iFindInArray(aSet, pTruss) >= 0 && nReturnsUpTo(aSet, pTruss) >= 2)
        dBase = dStageBase;
    return dGetSteppedHeight(pTruss, dBase, pGetSteppedHipTruss(m_pDoc, aSet, pTruss));
}

int CRStdCenterPolicy::nGetStepCount(CRTruss* pTruss)
{
    if (pTruss == nullptr || !(bIsType(pTruss, 0, 1) || bIsType(pTruss, 0, 5)) || m_pDoc == nullptr)
        return 0;
    CRTrussAr aSet;
    vCollectHipSet(m_pDoc, *m_pDoc->pGetTrussAr(), pTruss, aSet);
    const int nCount = iFindInArray(aSet, pTruss) >= 0 ? nReturnsUpTo(aSet, pTruss) : 0;
    // The count is at least 1 for the two types let through above, also when the truss is not in
    // its set.
    return nCount == 0 ? 1 : nCount;
}

CRTruss* CRStdCenterPolicy::pGetNeighbourTruss(const CRTrussAr& aTrusses, CRTruss* pTruss)
{
    if (m_pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    CRTrussAr aSet;
    vCollectHipSet(m_pDoc, aTrusses, pTruss, aSet);
    CObArray aOfMark;
    vGetTrussesByMark(aSet, pTruss->m_strMark, aOfMark);
    const int nAt = iFindInArray(aOfMark, pTruss);
    if (nAt < 0)
        return nullptr;
    // Takes the truss just before the next return span of the same mark. With the return span two
    // places on, that is the one in between; with it directly next, the truss itself; with none
    // following, the last in the list.
    for (INT_PTR i = nAt + 1; i < aOfMark.GetSize(); ++i)
        if (static_cast<CRTruss*>(aOfMark.GetAt(i))->bHasReturn())
            return static_cast<CRTruss*>(aOfMark.GetAt(i - 1));
    return static_cast<CRTruss*>(aOfMark.GetAt(aOfMark.GetSize() - 1));
}

// ---- The check pass -------------------------------------------------------------------

void vCheckPolicyCodes(CKapDoc* pDoc, int nType)
{
    if (pDoc == nullptr || pDoc->pGetTrussAr()->GetSize() == 0)
        return;
    // The codes depend on setting 25 in the document itself, so its value is saved here and put
    // back after the loop.
    const int nSaved = pDoc->nGetCommonInt(nHipCodeSetting);
    pDoc->vSetCommonInt(nHipCodeSetting, nType);
    CRStandardPolicy standard(pDoc);
    CRStdCenterPolicy stage(pDoc);
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = aTrusses.pGetTruss(i); pTruss != nullptr && bIsHip(pTruss))
        {
            standard.GetTrussCode(pTruss);
            stage.GetTrussCode(pTruss);
        }
    pDoc->vSetCommonInt(nHipCodeSetting, nSaved);
}

void vRunPolicyCheck(int nOperation, CKapDoc* pDoc)
{
    if (nOperation != nCheckOperation)
        return;
    // nType is the value written to setting 25, not a number for pCreatePolicy. Code 4 is not
    // among them; GetTrussCode assigns it itself to a truss along a roof edge.
    for (int nType = 0; nType <= 3; ++nType)
        vCheckPolicyCodes(pDoc, nType);
}
