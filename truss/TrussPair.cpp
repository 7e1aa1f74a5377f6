// Top hats: the pair record, the top hat's place over the first truss's
// ridge, its bearings and its design-file key.
#include "truss/TrussPair.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "loads/RSupportData.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "walls/RWallAr.h"

// Places a second truss over the ridge of a first one and describes how the two are joined, either
// lapped or scabbed. The constructor loads the settings, adds a new truss to the document's array
// and then places it, so the settings must be in place before vPlaceSecond runs. Placement asks
// bGetRidge for the ridge point and the reach to each side, and bearings repeat the ridge search
// on the second truss. Stored records refer to trusses by array index, so loading needs the truss
// array filled first.
IMPLEMENT_DYNAMIC(CRTrussPair, CObject)

namespace kvtrusspair
{
constexpr double dPi = 3.14159265358979323846;
constexpr int nFixingSetting = 113;
constexpr int nBearingRiseSetting = 54;
constexpr int nHeightReductionSetting = 55;
constexpr int nLapLengthSetting = 56;
constexpr int nScabLengthSetting = 57;
// Scabbed lines would coincide; this keeps them apart.
constexpr double dScabGap = 0.01;
constexpr double dBearingLength = 100.0;

double dRad(double dDeg) { return dDeg * dPi / 180.0; }

double dSlope(const CGPoint& a, const CGPoint& b) { return std::atan2(b.z - a.z, b.x - a.x) * 180.0 / dPi; }

// The sign is dropped, so -180 matches as well as 180; the tolerance is 0.005 degrees.
bool bNearHalfTurns(double d)
{
    for (double r : {0.0, 180.0, 360.0})
        if (std::fabs(std::fabs(d) - r) <= 0.005)
            return true;
    return false;
}

// A vertical or level slope reaches nowhere sideways.
bool bReachesNowhere(double dAngle) { return bNearHalfTurns(dAngle - 90.0) || bNearHalfTurns(dAngle); }

double dSideTerm(int nSide, double a0, double a1, double a2)
{
    switch (nSide)
    {
    case 0: return a0;
    case 1: return a1;
    case 2: return a2;
    default: return 0.0;
    }
}

// Gives null when the archive has no document or one of another class, so callers must test it.
CKapDoc* pDocOf(const CArchive& ar) { return DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument); }
} // namespace kvtrusspair

// Points are read in pairs, each pair one segment. With several segments the ridge is the first
// place where one rising by at least 1.0 meets one falling by at least 1.0: (0,0)-(3000,3000)
// followed by (3000,3000)-(6000,0) gives slopes 45 and -45. The outputs stay untouched when the
// result is false, as with an empty array.
bool bFindRidge(const CGPointArray& aSegments, CGPoint& ptRidge, double& dLeftSlope, double& dRightSlope)
{
    using namespace kvtrusspair;
    const INT_PTR nSegments = aSegments.GetSize() / 2;
    if (nSegments == 1)
    {
        const CGPoint& a = aSegments[0];
        const CGPoint& b = aSegments[1];
        if (b.z - a.z < 1.0)
            return false;
        ptRidge = b;
        dLeftSlope = dSlope(a, b);
        // Zero tells bGetRidge that there is no right-hand slope, so the reach on that side stays
        // zero.
        dRightSlope = 0.0;
        return true;
    }
    for (INT_PTR k = 0; k + 1 < nSegments; ++k)
    {
        const CGPoint& a = aSegments[2 * k];
        const CGPoint& b = aSegments[2 * k + 1];
        const CGPoint& c = aSegments[2 * k + 2];
        const CGPoint& d = aSegments[2 * k + 3];
        if (b.z - a.z >= 1.0 && c.bEqual(b) && c.z - d.z >= 1.0)
        {
            ptRidge = b;
            dLeftSlope = dSlope(a, b);
            dRightSlope = dSlope(c, d);
            return true;
        }
    }
    return false;
}

CRTrussPair::CRTrussPair(CRTruss* pFirst, CKapDoc* pDoc) : m_pFirst(pFirst), m_pDoc(pDoc)
{
    using namespace kvtrusspair;
    if (pDoc == nullptr || pFirst == nullptr)
        return;
    vSetFixing(pDoc->nGetCommonInt(nFixingSetting));
    m_dBearingRise = pDoc->dGetCommonReal(nBearingRiseSetting);
    m_dHeightReduction = pDoc->dGetCommonReal(nHeightReductionSetting);
    m_dLapLength = pDoc->dGetCommonReal(nLapLengthSetting);
    m_dScabLength = pDoc->dGetCommonReal(nScabLengthSetting);
    m_pSecond = new CRTruss(pDoc, pFirst->nGetTypeIndex(pDoc));
    m_pSecond->m_bSupportLevelRelative = 0;
    m_pSecond->m_dSupportLevel = 0.0;
    // Storing looks the truss up in this array; one that is not in it would be written as -1.
    pDoc->pGetTrussAr()->Add(m_pSecond);
    vPlaceSecond();
}

// Use the outputs only on true: ptRidge and m_dTopHatHeight are already written when a later check
// fails.
bool CRTrussPair::bGetRidge(CGPoint& ptRidge, double& dLeft, double& dRight)
{
    using namespace kvtrusspair;
    CKapDoc* pDoc = m_pDoc != nullptr ? m_pDoc : pGetActiveDoc();
    if (m_pFirst == nullptr || pDoc == nullptr)
        return false;
    CGPointArray aSegments;
    m_pFirst->vGetEndSupports(pDoc, aSegments, 0);
    CGPoint r;
    double a = 0.0, b = 0.0;
    if (!bFindRidge(aSegments, r, a, b))
        return false;
    // The ridge comes back in the truss's own section, so r.x is laid off along its plan angle and
    // r.z is added to the end height.
    ptRidge = ptPolarPnt(m_pFirst->m_Pnt[0], r.x, m_pFirst->dGetAngle());
    ptRidge.z = m_pFirst->m_dEndHeight[0] + r.z;

    double h = 0.0;
    if (m_pFirst->m_bSupportLevelRelative != 0)
        h = ptRidge.z - m_pFirst->m_dSupportLevel;
    else
    {
        double dHit = 0.0;
        if (!m_pFirst->bGetLowestStoreyHit(pDoc, dHit))
            return false;
        h = ptRidge.z - (m_pFirst->m_dSupportLevel + dHit);
    }
    m_dTopHatHeight = h;
    // Height left after the reduction, turned into a horizontal reach through the slope. With h
    // 3000, a reduction of 1000 and a 45 degree slope the reach is 2000; a lap of 500 adds its
    // horizontal part, about 354.
    const double e = h - m_dHeightReduction;
    if (e < 0.0)
        return false;
    const bool bLapped = !bIsScabbed();
    dLeft = 0.0;
    if (!bReachesNowhere(a))
    {
        dLeft = e / std::tan(dRad(a));
        if (bLapped)
            dLeft += std::cos(dRad(a)) * m_dLapLength;
    }
    dRight = 0.0;
    if (!bReachesNowhere(b))
    {
        // The right slope is negative where the roof falls, so the minus sign makes the reach
        // positive.
        dRight = -e / std::tan(dRad(b));
        if (bLapped)
            dRight += std::cos(dRad(b)) * m_dLapLength;
    }
    return true;
}

double CRTrussPair::dGetSideOffset() const
{
    if (m_pFirst == nullptr || m_pSecond == nullptr)
        return 0.0;
    const double t1 = m_pFirst->dGetThickness(), t2 = m_pSecond->dGetThickness();
    return kvtrusspair::dSideTerm(m_pFirst->m_nRefLine, 0.0, t1 / 2.0, t1) +
           kvtrusspair::dSideTerm(m_pSecond->m_nRefLine, t2, t2 / 2.0, 0.0);
}

double CRTrussPair::dGetCentreOffset() const
{
    if (m_pFirst == nullptr || m_pSecond == nullptr)
        return 0.0;
    const double t1 = m_pFirst->dGetThickness(), t2 = m_pSecond->dGetThickness();
    return kvtrusspair::dSideTerm(m_pFirst->m_nRefLine, -t1 / 2.0, 0.0, t1 / 2.0) +
           kvtrusspair::dSideTerm(m_pSecond->m_nRefLine, t2 / 2.0, 0.0, -t2 / 2.0);
}

void CRTrussPair::vPlaceSecond()
{
    if (m_pFirst == nullptr || m_pSecond == nullptr)
        return;
    const double s = bIsScabbed() ? dGetCentreOffset() + kvtrusspair::dScabGap : dGetSideOffset();
    CGPoint ptRidge;
    double dLeft = 0.0, dRight = 0.0;
    // Without a usable ridge the second truss keeps its present points.
    if (!bGetRidge(ptRidge, dLeft, dRight))
        return;
    // Each reach is capped by the distance from the ridge to that end of the first truss.
    dLeft = std::min(dLeft, ptRidge.dDist(m_pFirst->m_Pnt[0]));
    dRight = std::min(dRight, ptRidge.dDist(m_pFirst->m_Pnt[1]));
    const double a = m_pFirst->dGetAngle();
    const CGPoint p0 = ptPolarPnt(m_pFirst->m_Pnt[0], s, a - 90.0);
    const CGPoint p1 = ptPolarPnt(m_pFirst->m_Pnt[1], s, a - 90.0);
    CGPoint ptRef = ptRidge;
    double x = 0.0, y = 0.0;
    // The ridge is dropped square onto the shifted line, keeping its height. If no foot point is
    // found, the ridge itself serves and the sideways shift is lost.
    if (iGetFootPnt(p0.x, p0.y, p1.x, p1.y, ptRidge.x, ptRidge.y, x, y) != 0)
    {
        ptRef.x = x;
        ptRef.y = y;
    }
    m_pSecond->m_Pnt[0] = ptPolarPnt(ptRef, dLeft, a - 180.0);
    m_pSecond->m_Pnt[1] = ptPolarPnt(ptRef, dRight, a);
    m_pSecond->vUpdate();
}

void CRTrussPair::vAddBearings(CRSupportDataAr& aData)
{
    using namespace kvtrusspair;
    CKapDoc* pDoc = m_pDoc != nullptr ? m_pDoc : pGetActiveDoc();
    if (m_pFirst == nullptr || m_pSecond == nullptr || pDoc == nullptr)
        return;
    CGPointArray aSegments;
    m_pSecond->vGetEndSupports(pDoc, aSegments, 0);
    CGPoint ptRidge;
    double a = 0.0, b = 0.0;
    if (!bFindRidge(aSegments, ptRidge, a, b))
        return;
    const bool bLapped = !bIsScabbed();
    // A lap lifts the bearings by its vertical part: 500 at 30 degrees adds 250.
    double z = m_dBearingRise;
    if (bLapped)
        z += a != 0.0 ? m_dLapLength * std::sin(dRad(a)) : -m_dLapLength * std::sin(dRad(b));
    if (a == 0.0)
        for (INT_PTR k = 0; k + 1 < aSegments.GetSize(); k += 2)
            if (aSegments[k].bEqual(ptRidge))
            {
                z -= ptRidge.z - aSegments[k + 1].z;
                break;
            }
    const double d = m_pFirst->bDesignFileExists(pDoc) ? m_pFirst->m_Dimensions.nGetMaxValue(1)
                                                        : m_pFirst->m_Dimensions.nGetDim(0);
    double x1 = 0.0, x2 = 0.0;
    // Slopes within half a degree of level are left out, because dividing by their tangent or sine
    // would give huge distances.
    if (std::fabs(a) > 0.5)
    {
        // Horizontal run for the rise plus the sloping cut through depth d: rise 50, d 100 and 30
        // degrees give 86.6 + 200 = 286.6.
        x1 = m_dBearingRise / std::tan(dRad(a)) + d / std::sin(dRad(a));
        if (bLapped)
            x1 += std::cos(dRad(a)) * m_dLapLength;
    }
    if (std::fabs(b) > 0.5)
    {
        x2 = -m_dBearingRise / std::tan(dRad(b)) - d / std::sin(dRad(b));
        if (bLapped)
            x2 += std::cos(dRad(b)) * m_dLapLength;
    }
    const double L = m_pSecond->dGetLength();
    // Distances run from the second truss's start. With L 5000 and both insets 300, the bearings
    // span 300 to 400 and 4600 to 4700.
    for (const auto& [dFrom, dTo] : {std::pair{x1, x1 + dBearingLength}, std::pair{L - x2 - dBearingLength, L - x2}})
    {
        CRSupportData data;
        data.m_Start = CGPoint(dFrom, 0.0, z);
        data.m_End = CGPoint(dTo, 0.0, z);
        data.vSetTypeFromCode(2);
        aData.Add(data);
    }
}

// Only the length in use, scab or lap, enters the key, so changing the other leaves it the same. A
// lapped pair's second truss might give "2,1,150.00,20.00,500.00".
CString CRTrussPair::GetDesignKey(const CRTrussPair* pPair, const CRTruss* pTruss)
{
    if (pPair == nullptr)
        return "0";
    CString s;
    s.Format("%d,%d,%.2f,%.2f,%.2f", pPair->bIsSecond(pTruss) ? 2 : 1, pPair->bIsScabbed() ? 2 : 1,
             pPair->m_dHeightReduction, pPair->m_dBearingRise,
             pPair->bIsScabbed() ? pPair->m_dScabLength : pPair->m_dLapLength);
    return s;
}

// Entries are compared with the first one, not with each other, so 100, 100.4 and 99.6 count as
// equal under the 0.5 tolerance. Fixing must match exactly, entries of another class are skipped,
// and a check outside 1 to 6 yields true.
bool CRTrussPair::bAllEqual(int nCheck, const CObArray& aPairs)
{
    if (aPairs.GetSize() == 0)
        return true;
    const auto* pFirst = dynamic_cast<const CRTrussPair*>(aPairs[0]);
    if (pFirst == nullptr)
        return true;
    auto dValue = [nCheck](const CRTrussPair& p) {
        switch (nCheck)
        {
        case 2: return p.m_dBearingRise;
        case 3: return p.m_dHeightReduction;
        case 4: return p.m_dLapLength;
        case 5: return p.m_dScabLength;
        default: return p.m_dTopHatHeight;
        }
    };
    for (INT_PTR i = 1; i < aPairs.GetSize(); ++i)
    {
        const auto* p = dynamic_cast<const CRTrussPair*>(aPairs[i]);
        if (p == nullptr)
            continue;
        if (nCheck == 1)
        {
            if (p->m_nFixing != pFirst->m_nFixing)
                return false;
        }
        else if (nCheck >= 2 && nCheck <= 6)
        {
            if (std::fabs(dValue(*p) - dValue(*pFirst)) > 0.5)
                return false;
        }
    }
    return true;
}

void CRTrussPair::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvtrusspair::pDocOf(ar);
    if (pDoc == nullptr)
        AfxThrowInvalidArgException();
    vSerializeIn(ar, *pDoc->pGetTrussAr());
}

// Reading must follow the writing order: five settings, then two indices. The top hat height is
// not stored; bGetRidge works it out.
void CRTrussPair::vSerializeIn(CArchive& ar, CRTrussAr& aTrusses)
{
    auto nIndexOf = [&aTrusses](const CRTruss* pTruss) {
        for (INT_PTR i = 0; pTruss != nullptr && i < aTrusses.GetSize(); ++i)
            if (aTrusses.GetAt(i) == pTruss)
                return int(i);
        return -1;
    };
    if (ar.IsStoring())
    {
        ar << m_nFixing << m_dBearingRise << m_dHeightReduction << m_dLapLength << m_dScabLength;
        ar << nIndexOf(m_pFirst) << nIndexOf(m_pSecond);
        return;
    }
    if (m_pDoc == nullptr)
        m_pDoc = kvtrusspair::pDocOf(ar);
    ar >> m_nFixing >> m_dBearingRise >> m_dHeightReduction >> m_dLapLength >> m_dScabLength;
    CRTruss* apTrusses[2] = {};
    for (CRTruss*& pTruss : apTrusses)
    {
        int nIndex = -1;
        ar >> nIndex;
        // -1 stands for no truss; with three trusses, -1 to 2 is accepted.
        if (nIndex < -1 || nIndex >= aTrusses.GetSize())
            AfxThrowInvalidArgException();
        pTruss = nIndex < 0 ? nullptr : aTrusses.pGetTruss(nIndex);
    }
    // Both pointers are set only after both indices pass, so a bad index leaves the old pair
    // linked, though the settings have already been overwritten.
    m_pFirst = apTrusses[0];
    m_pSecond = apTrusses[1];
}
