// What a post stands on and reaches up to: the wall, truss or valley
// timber under its foot and the roof or valley rafter over its head, and
// the top of a designed truss at a plan point, which both questions ask.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "roof/RRoofSurface.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "trussdata/RDesignValues.h"
#include "trussedit/RoofSurfaceAt.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>

namespace kvtrusslevels {

constexpr short nFamilyLoose = 5;
constexpr short nValleyRafter = 11;
constexpr short nValleyCeiling = 12;

bool bParallel(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

CGPoint Midpoint(const CRTruss& truss)
{
    return CGPoint((truss.m_Pnt[0].x + truss.m_Pnt[1].x) / 2.0, (truss.m_Pnt[0].y + truss.m_Pnt[1].y) / 2.0,
                   (truss.m_Pnt[0].z + truss.m_Pnt[1].z) / 2.0);
}

// The other member runs along this one and the midpoint lies beside it,
// within its thickness and this member's width.
bool bBeside(CRTruss& member, CRTruss& other, const CGPoint& M)
{
    if (&member == &other || !bParallel(member.dGetAngle(), other.dGetAngle()))
        return false;
    CGPoint ptFoot;
    return bGetFootPntOnSegment(other.m_Pnt[0], other.m_Pnt[1], M, ptFoot) &&
           M.dDist(ptFoot) < other.dGetThickness() + member.m_dWidth;
}

bool bSurfaceHeightAt(CRRoofSurface* pSurface, const CGPoint& M, double& z)
{
    if (pSurface == nullptr)
        return false;
    CGPoint p = M;
    pSurface->GetSurfacePnt(p);
    z = p.z;
    return true;
}

} // namespace kvtrusslevels

void vFindParallelTimber(CKapDoc* pDoc, CRTruss* pMember, short nVariant, CGExtremeValue<double, CRTruss*>& tracker)
{
    using namespace kvtrusslevels;
    if (pDoc == nullptr || pMember == nullptr)
        return;
    const CGPoint M = Midpoint(*pMember);
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i) {
        CRTruss* pOther = pTrusses->pGetTruss(i);
        // Like the walls and members it stands on, the valley timber beside
        // a post is of its storey: the floor above's lies beside it in plan
        // too.
        if (pOther == nullptr || pOther->m_Type.m_nFamily != nFamilyLoose || pOther->m_Type.m_nVariant != nVariant ||
            !pDoc->bOnOneStorey(pMember, pOther) || !bBeside(*pMember, *pOther, M))
            continue;
        double h = 0.0;
        if (pOther->bGetTopHeightAt(pDoc, M, h))
            tracker.vConsider(h, pOther);
    }
}

bool CRTruss::bGetTopHeightAt(CKapDoc* pDoc, const CGPoint& p, double& dOut)
{
    CGPoint O;
    GetDesignOrigin(O, 0, -1);
    CGPoint q;
    vRotateCGPoint(O, p, -dGetAngle(), q);
    const double x = q.x - O.x;
    if (m_aChords.GetSize() == 0) {
        nReadDesign(pDoc, GetDesignFileName(pDoc));
        if (m_aChords.GetSize() == 0 && m_strMark != m_strDesignName)
            nReadDesign(pDoc, GetMarkDesignFileName(pDoc));
    }
    bool bAny = false;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i) {
        const auto* pChord = dynamic_cast<const CRChord*>(m_aChords[i]);
        double z = 0.0;
        if (pChord == nullptr || !pChord->bGetTopAt(x, z))
            continue;
        if (!bAny || z > dBest)
            dBest = z;
        bAny = true;
    }
    if (bAny)
        dOut = dBest + O.z;
    return bAny;
}

bool CRTruss::bGetBearingLevel(CKapDoc* pDoc, double& dOut)
{
    using namespace kvtrusslevels;
    if (m_bEndFollowsLine[0] == 0) {
        dOut = m_dEndHeight[0];
        return true;
    }
    if (pDoc == nullptr)
        return false;
    const CGPoint& P0 = m_Pnt[0];
    const CGPoint& P1 = m_Pnt[1];
    // A post stands on a wall of its own storey; one of another storey under it
    // in plan is not its foot unless the project lets storeys carry one another.
    CObArray aWalls;
    pDoc->vGetWallsForTruss(this, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls[i]); pWall != nullptr && pWall->bUnderSegment(P0, P1)) {
            dOut = pWall->dGetZ(0, CRWall::LEVEL_UPPER, true);
            return true;
        }
    CGMinValue<double, CRTruss*> ceiling;
    vFindParallelTimber(pDoc, this, nValleyCeiling, ceiling);
    if (ceiling.bIsSet()) {
        dOut = ceiling.GetItem()->m_dEndHeight[0];
        return true;
    }
    const CGPoint M = Midpoint(*this);
    // The members it may stand on are those of its own storey, as its
    // supports are: a joist of the storey above crosses it in plan too, and
    // the greatest top height would put the foot up on that floor.
    CObArray aStorey;
    vGetStoreyTrusses(pDoc, this, aStorey);
    CObArray aCrossing;
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i) {
        auto* pOther = dynamic_cast<CRTruss*>(aStorey.GetAt(i));
        CGPoint x;
        if (pOther != nullptr && pOther != this && pOther->bHasDesignFile() &&
            bIntersectSegments(pOther->m_Pnt[0], pOther->m_Pnt[1], P0, P1, x))
            aCrossing.Add(pOther);
    }
    if (aCrossing.GetSize() > 0) {
        // Under a roof a truss counts only when the roof clears it: a post
        // does not stand on the rafters it holds up.
        double Z = 0.0;
        const bool bRoof = bSurfaceHeightAt(pGetLowestRoofSurfaceAt(pDoc, M), M, Z);
        for (int nPass = bRoof ? 0 : 1; nPass < 2; ++nPass) {
            bool bFound = false;
            double dBest = 0.0;
            for (INT_PTR i = 0; i < aCrossing.GetSize(); ++i) {
                double h = 0.0;
                if (!static_cast<CRTruss*>(aCrossing[i])->bGetTopHeightAt(pDoc, M, h) ||
                    (nPass == 0 && h > Z - 50.0))
                    continue;
                if (!bFound || h > dBest)
                    dBest = h;
                bFound = true;
            }
            if (bFound) {
                dOut = dBest;
                return true;
            }
        }
    }
    CRTruss* pFirst = nullptr;
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i) {
        auto* pOther = dynamic_cast<CRTruss*>(aStorey.GetAt(i));
        if (pOther == nullptr || !bBeside(*this, *pOther, M))
            continue;
        if (pOther->m_Type.m_nFamily == nFamilyLoose && pOther->m_Type.m_nVariant == nValleyCeiling) {
            dOut = pOther->m_dEndHeight[0];
            return true;
        }
        if (pFirst == nullptr)
            pFirst = pOther;
    }
    return pFirst != nullptr && pFirst->bGetTopHeightAt(pDoc, M, dOut);
}

bool CRTruss::bGetTopLevel(CKapDoc* pDoc, double dFootLevel, double& dOut)
{
    using namespace kvtrusslevels;
    if (m_bEndFollowsLine[1] == 0) {
        dOut = m_dEndHeight[1];
        return true;
    }
    if (pDoc == nullptr)
        return false;
    CGMaxValue<double, CRTruss*> rafter;
    vFindParallelTimber(pDoc, this, nValleyRafter, rafter);
    if (rafter.bIsSet()) {
        dOut = rafter.GetValue();
        return true;
    }
    const CGPoint M = Midpoint(*this);
    if (bSurfaceHeightAt(pGetLowestRoofSurfaceAt(pDoc, M), M, dOut)) {
        // A roof just above the foot is the one the post stands under, not
        // the one it carries.
        if (std::fabs(dOut - dFootLevel) < 50.0 || dFootLevel > dOut)
            bSurfaceHeightAt(pGetHighestRoofSurfaceAt(pDoc, M), M, dOut);
        return true;
    }
    dOut = 0.0;
    return false;
}

bool CRTruss::bPlacePost3D(CKapDoc* pDoc, CGPoint& ptOrigin)
{
    double dLevel = 0.0;
    if (!bGetBearingLevel(pDoc, dLevel)) {
        if (!bGetTopLevel(pDoc, 0.0, dLevel))
            return false;
        // Hung from what it carries: its foot lies one member height lower.
        double dHeight = 0.0;
        if (const auto* pChord = m_aChords.GetSize() == 1 ? dynamic_cast<const CRChord*>(m_aChords[0]) : nullptr;
            pChord != nullptr && pChord->bGetTopAt(0.0, dHeight))
            dLevel -= dHeight;
    }
    ptOrigin = ptPolarPnt(ptOrigin, dGetPlanLength() / 2.0, dGetAngle());
    ptOrigin.z = dLevel;
    return true;
}
