// Families 3 (main roof with a wing), 5 (a roof running back into an
// existing roof) and 6 (dormers).
#include "roofgen/RPlaneMacros.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "roof/RRoofSurface.h"
#include "roof/RWallMacroBas.h"
#include "roof/TanDeg.h"
#include "roofgen/RPlaneMacroRoles.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>
#include <limits>

// Builds roofs that depend on another roof: a main roof with a wing, a roof that runs back into an
// existing one, and dormers set above one. Polygons are laid out along the axes of the outline
// from m_Outline and m_Dims, and become surfaces in the order of the edge lists, which fixes the
// indices used by roles, hips and gable walls. Families 5 and 6 probe the visible planes for their
// depth and then shift their new surfaces in height to suit the roof found. Dormer cheeks and
// gable walls are finished in vFinishRoof, once the surfaces exist. As in the other families,
// names registered for serialization are part of stored archives.
IMPLEMENT_SERIAL(CRPlaneMacro3, CRPlaneMacroBas, 0)
IMPLEMENT_SERIAL(CRPlaneMacro3A, CRPlaneMacro3, 0)
IMPLEMENT_SERIAL(CRPlaneMacro3B, CRPlaneMacro3, 0)
IMPLEMENT_SERIAL(CRPlaneMacro3C, CRPlaneMacro3B, 0)
IMPLEMENT_SERIAL(CRPlaneMacro5, CRPlaneMacroBas, 0)
IMPLEMENT_SERIAL(CRPlaneMacro5A, CRPlaneMacro5, 0)
IMPLEMENT_SERIAL(CRPlaneMacro5B, CRPlaneMacro5, 0)
IMPLEMENT_SERIAL(CRPlaneMacro5C, CRPlaneMacro5B, 0)
IMPLEMENT_SERIAL(CRPlaneMacro6A, CRPlaneMacroBas, 0)
IMPLEMENT_SERIAL(CRPlaneMacro6B, CRPlaneMacro6A, 0)
IMPLEMENT_SERIAL(CRPlaneMacro6C, CRPlaneMacro6A, 0)

namespace kvplanemacro356
{
constexpr WORD nWallMacro3 = 41;
constexpr WORD nWallMacro4 = 42;
constexpr WORD nOpeningWallMacro = 79;
constexpr WORD nDormerWallMacro = 82;
// A dormer roof starts this far above the roof it stands on.
constexpr double dDormerLift = 800.0;
// Width of a cheek triangle whose width option is off; its pitch then comes from the H dimension.
constexpr double dDefaultCheek = 2000.0;
// 6B lists before these formats had two entries fewer, then another order.
constexpr short nCheekWidthFormat = 318;
constexpr short nCheekOrderFormat = 324;

double dHeightAt(const CRRoofSurface* pSurface, const CGPoint& p)
{
    // Works on a copy, since GetSurfacePnt writes the height into the point it is given.
    CGPoint pt = p;
    pSurface->GetSurfacePnt(pt);
    return pt.z;
}

// Shifts both ends of the base line by the same amount, so its slope is kept. A null surface is
// ignored.
void vAddToBaseHeights(CRRoofSurface* pSurface, double d)
{
    if (pSurface == nullptr)
        return;
    pSurface->vSetBaseHeight(0, pSurface->dGetBaseHeight(0) + d);
    pSurface->vSetBaseHeight(1, pSurface->dGetBaseHeight(1) + d);
}

bool bIsDormerHost(CObject* pObject)
{
    return pObject != nullptr && nGetObjectTypeID(pObject) == nDormerWallMacro;
}
} // namespace kvplanemacro356

using namespace kvplanemacro356;

// Family 3 -------------------------------------------------------------------

CRPlaneMacro3::CRPlaneMacro3(CKapDoc* pDoc, int nIndex) : CRPlaneMacroBas(pDoc, nIndex)
{
    m_bHasWholeChoice = 1;
    // Read once on construction; vBuildWingRoof uses it to choose how the back surface is treated
    // under the wing.
    m_bSplitMain = nGetSetting(30);
}

bool CRPlaneMacro3::bAcceptsObject(CObject* pObject)
{
    return pObject != nullptr && nGetObjectTypeID(pObject) == nWallMacro3;
}

// Adds the main rectangle first and the wing second, so the wing's surfaces follow the main ones
// in m_Surfaces. Each edge list is paired with a list of pitch indices of the same length.
void CRPlaneMacro3::vBuildWingRoof(std::initializer_list<UINT> aMainEdges, std::initializer_list<UINT> aMainDims,
                                   std::initializer_list<UINT> aWingEdges, std::initializer_list<UINT> aWingDims)
{
    enum { A1 = 0, A2 = 1, A3 = 2, A4 = 3, B1 = 4, B2 = 5, B3 = 6, G1 = 7, G2 = 8 };
    const CGPoint o0 = m_Outline[0], o1 = m_Outline[1], o2 = m_Outline[2], o3 = m_Outline[3];
    const CGPoint P0(o0.x - m_Dims[B1], o0.y - m_Dims[A1]);
    const CGPoint P1(o1.x + m_Dims[B2], P0.y);
    const CGPoint P2(P1.x, o3.y + m_Dims[A2]);
    const CGPoint P3(P0.x, P2.y);
    // Where the front and the back surface meet.
    const double r = dTanDeg(m_Dims[G2]) / dTanDeg(m_Dims[G1]);
    const double Y = P0.y + std::fabs(P3.y - P0.y) * r / (r + 1.0);
    const double dB3 = m_Dims[B3], dA3 = m_Dims[A3], dA4 = m_Dims[A4];
    CGPointArray aMain;
    for (const CGPoint& p : {P0, P1, P2, P3})
        aMain.Add(p);
    vAddPlane(aMain, aMainEdges, aMainDims);
    // The wing is fitted to the back surface, index 1, so it is not built without one.
    if (m_Surfaces.GetSize() < 2)
        return;
    if (CRRoofSurface* pBack = m_Surfaces.pGetSurface(1))
    {
        if (m_bSplitMain)
            pBack->m_bClipHigher = 1;
        else
            pBack->m_nUnderlyingLines = 2;
    }
    // The wing reaches from its outer end back to the ridge of the main roof. Edges 0 and 2 are
    // its sides, edge 3 its outer end; edge 1 lies on the ridge and is given no pitch by either
    // class.
    const CGPoint Q0(o3.x - dA3, o2.y + dB3);
    const CGPoint Q1(Q0.x, Y);
    const CGPoint Q2(o2.x + dA4, Y);
    const CGPoint Q3(Q2.x, Q0.y);
    CGPointArray aWing;
    for (const CGPoint& p : {Q0, Q1, Q2, Q3})
        aWing.Add(p);
    // Taken after the main plane was added, so that the intersect flags start at the first wing
    // surface and leave the main roof alone.
    const INT_PTR nBefore = m_Surfaces.GetSize();
    vAddPlane(aWing, aWingEdges, aWingDims);
    vSetIntersectFlags(nBefore);
}

CRPlaneMacro3A::CRPlaneMacro3A(CKapDoc* pDoc) : CRPlaneMacro3(pDoc, 4)
{
    vSetCatalogue(4, 4, 11, 7, 4, 62552, 62553, 140, 179);
}

void CRPlaneMacro3A::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    // Surfaces 0 and 1 are the main slopes and 2 and 3 the sides of the wing.
    vBuildWingRoof({0, 2}, {7, 8}, {0, 2}, {9, 10});
}

void CRPlaneMacro3A::vGetSurfaceRoles(CObject*, CWordArray& aRoles)
{
    if (bIsPitchUsable(7) || bIsPitchUsable(8))
        aRoles.Add(0);
    // Pitch 8 belongs to the back slope that the wing runs into, so the wing roles need it as well
    // as their own two pitches.
    if (bIsPitchUsable(8) && bIsPitchUsable(9) && bIsPitchUsable(10))
    {
        aRoles.Add(2);
        aRoles.Add(3);
    }
}

void CRPlaneMacro3A::vRunRoleMacro(int nRole, int nArg)
{
    if (nRole == 0)
        vRunPlaneRoleMacro(m_pDoc, 104, nArg);
    else if (nRole == 2 || nRole == 3)
        vRunPlaneRoleMacro(m_pDoc, 3, nArg);
}

int CRPlaneMacro3A::nGetLabelID(int nRole) { return nRole == 0 ? 212 : nRole == 2 ? 207 : nRole == 3 ? 213 : 0; }

CRPlaneMacro3B::CRPlaneMacro3B(CKapDoc* pDoc) : CRPlaneMacro3(pDoc, 5)
{
    vSetCatalogue(4, 4, 14, 7, 7, 62554, 62555, 141, 179);
}

void CRPlaneMacro3B::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    // Main surfaces come out as front, back and two hips, 0 to 3; the wing's two sides are 4 and 5
    // and its hip is 6.
    vBuildWingRoof({0, 2, 1, 3}, {7, 8, 13, 12}, {0, 2, 3}, {10, 11, 9});
}

// Tells whether the wing is too short for its hip to reach the full ridge height. Missing data or
// an unusable pitch 8, 10 or 11 counts as not too long.
bool CRPlaneMacro3B::bWingHipTooLong()
{
    if (m_pWallMacro == nullptr)
        return false;
    CArray<double, double> p;
    if (m_pWallMacro->nGetParams(p) < 4)
        return false;
    if (!bIsPitchUsable(8) || !bIsPitchUsable(10) || !bIsPitchUsable(11))
        return false;
    const double W = p[3] + m_Dims[2] + m_Dims[3];
    const double D = p[2] + m_Dims[6];
    const double a = dTanDeg(m_Dims[10]), c = dTanDeg(m_Dims[11]), b = dTanDeg(m_Dims[9]);
    // The wing's ridge is W * a * c / (a + c) high, and dividing by b gives the length the hip
    // needs. With W = 8000 and all tangents 1 that is 4000: a depth D of 3500 is too short, 5000
    // is enough.
    return D < W * (a / b) / (a / c + 1.0);
}

// The order of the roles depends on whether the wing hip fits. If it does, role 6 comes before the
// main roof and role 5 closes the list; if not, role 6 follows role 4 and role 5 is left out.
void CRPlaneMacro3B::vGetSurfaceRoles(CObject*, CWordArray& aRoles)
{
    const bool f = !bWingHipTooLong();
    const bool bMain = bIsPitchUsable(7) || bIsPitchUsable(8);
    const bool bWing = bIsPitchUsable(8) && bIsPitchUsable(10) && bIsPitchUsable(11);
    if (bMain)
    {
        if (bIsPitchUsable(12))
            aRoles.Add(3);
        if (bIsPitchUsable(13))
            aRoles.Add(2);
    }
    if (f && (bIsPitchUsable(10) || bIsPitchUsable(11)) && bIsPitchUsable(9))
        aRoles.Add(6);
    if (bMain)
        aRoles.Add(0);
    if (bWing)
        aRoles.Add(4);
    // The hip can be too long only with pitches 8, 10 and 11 usable, so role 4 has been listed
    // before this.
    if (!f)
        aRoles.Add(6);
    if (bWing && f)
        aRoles.Add(5);
}

void CRPlaneMacro3B::vRunRoleMacro(int nRole, int nArg)
{
    int nCode = 0;
    switch (nRole)
    {
    case 0:
    {
        const int nHips = (bIsPitchUsable(12) ? 1 : 0) + (bIsPitchUsable(13) ? 1 : 0);
        // Counts the hips of the main roof only; the wing's hip does not change this code.
        nCode = nHips == 0 ? 104 : nHips == 1 ? 111 : 105;
        break;
    }
    case 2:
    case 3:
    case 6:
        nCode = bIsPitchUsable(7) && bIsPitchUsable(8) ? 2 : 113;
        break;
    case 4:
        nCode = bWingHipTooLong() ? 114 : 3;
        break;
    case 5:
        nCode = bIsPitchUsable(9) ? 107 : 106;
        break;
    default:
        // Unknown roles return before the call, so no code 0 is run.
        return;
    }
    vRunPlaneRoleMacro(m_pDoc, nCode, nArg);
}

int CRPlaneMacro3B::nGetLabelID(int nRole)
{
    switch (nRole)
    {
    case 0:
        return 214;
    case 2:
        return 181;
    case 3:
        return 180;
    case 4:
        return 208;
    case 5:
        return 215;
    case 6:
        return 182;
    default:
        return 0;
    }
}

CRPlaneMacro3C::CRPlaneMacro3C(CKapDoc* pDoc) : CRPlaneMacro3B(pDoc, 10)
{
    vSetCatalogue(4, 6, 20, 7, 7, 64191, 64192, 358, 179);
    const int s49 = nGetSetting(49), s50 = nGetSetting(50), s51 = nGetSetting(51);
    // Options 0/3, 1/4 and 2/5 are opposites, one pair for each hip; the second list gives the key
    // of each partner.
    vSetOptionTable({15, 16, 17, 18, 19, 20}, {18, 19, 20, 15, 16, 17}, {5, 5, 5, 6, 6, 6},
                    {UINT(s49), UINT(s50), UINT(s51), UINT(1 - s49), UINT(1 - s50), UINT(1 - s51)});
    m_nGableWall = short(nGetSetting(83));
}

void CRPlaneMacro3C::vBuildOutline()
{
    CRPlaneMacro3B::vBuildOutline();
    // Needs all seven surfaces, as the hips are taken by the fixed indices 2, 3 and 6.
    if (nCountMadeSurfaces() == 7)
        vSetHipHeights(0.0);
}

void CRPlaneMacro3C::vSetHipHeights(double x)
{
    // Each call takes the hip surface, its option, the summed run, the other measure, the hip's
    // pitch and the two pitches beside it. The main hips lie between pitches 7 and 8, the wing's
    // hip between 10 and 11.
    vSetHipBaseHeights(3, 0, m_Dims[4] + m_Dims[14], m_Dims[17], 12, 7, 8, x);
    vSetHipBaseHeights(2, 1, m_Dims[15] + m_Dims[5], m_Dims[18], 13, 7, 8, x);
    vSetHipBaseHeights(6, 2, m_Dims[6] + m_Dims[16], m_Dims[19], 9, 10, 11, x);
}

void CRPlaneMacro3C::vFinishRoof()
{
    if (nCountMadeSurfaces() != 7)
        return;
    // The build assumed eaves at 0; the hips are now set again from the real base height of the
    // front surface.
    vSetHipHeights(m_Surfaces.pGetSurface(0)->dGetBaseHeight(0));
    if (m_nGableWall == 0)
        return;
    if (m_pDoc != nullptr)
        m_pDoc->vUpdateModel(4);
    vRaiseGableWall(m_Surfaces.pGetSurface(2), 0, 1);
    vRaiseGableWall(m_Surfaces.pGetSurface(3), 0, 1);
    // Surfaces 4 and 5 are the wing's sides; the main hips stand between surfaces 0 and 1.
    vRaiseGableWall(m_Surfaces.pGetSurface(6), 4, 5);
}

void CRPlaneMacro3C::vSaveDimensions()
{
    CRPlaneMacroBas::vSaveDimensions();
    vSetSetting(49, int(m_OptValues[0]));
    vSetSetting(50, int(m_OptValues[1]));
    vSetSetting(51, int(m_OptValues[2]));
    vSetSetting(83, m_nGableWall);
}

void CRPlaneMacro3C::vRunRoleMacro(int nRole, int nArg)
{
    if (nRole == 2 || nRole == 3 || nRole == 6)
        vRunPlaneRoleMacro(m_pDoc, 108, nArg);
    else
        CRPlaneMacro3B::vRunRoleMacro(nRole, nArg);
}

// Family 5 -------------------------------------------------------------------

bool CRPlaneMacro5::bAcceptsObject(CObject* pObject)
{
    if (pObject == nullptr)
        return false;
    const WORD nType = nGetObjectTypeID(pObject);
    // The last of the three types is the one the dormers of family 6 also accept.
    return nType == nWallMacro4 || nType == nOpeningWallMacro || nType == nDormerWallMacro;
}

CRRoofSurface* CRPlaneMacro5::pGetSurface(int nRole)
{
    const short i = short(nRole);
    // A role without a surface of its own, such as 100 in CRPlaneMacro5A, falls back to surface 0;
    // null is returned only when there are no surfaces.
    if (i >= 0 && i < m_Surfaces.GetSize())
        return m_Surfaces.pGetSurface(i);
    return m_Surfaces.GetSize() > 0 ? m_Surfaces.pGetSurface(0) : nullptr;
}

// Builds a roof from its eave back to the point where it meets the visible roofs, then sets its
// height in up to two steps: first against the existing roof, then against the existing walls if
// the wall macro asks for it.
void CRPlaneMacro5::vBuildAttachedRoof(std::initializer_list<UINT> aEdges, std::initializer_list<UINT> aDims)
{
    const CGPoint o0 = m_Outline[0], o1 = m_Outline[1];
    const CGPoint P0(o0.x - m_Dims[0], o0.y - m_Dims[2]);
    const CGPoint P1(o1.x + m_Dims[1], o1.y - m_Dims[2]);
    CGPointArray aEave;
    aEave.Add(P0);
    aEave.Add(P1);
    CObArray aPlanes;
    // Gathered before the new plane is added, so that plane can neither be hit by the probe nor be
    // found as the crossed roof.
    vGetVisiblePlanes(m_pDoc, aPlanes);
    CGPoint ptHit;
    GetRoofHitPnt(ptHit, aPlanes, aEave);
    // Turns the hit back by the angle of the plan, into the frame in which the sides run along the
    // axes. Only its y is used, as the depth of the rectangle; ptHit itself is kept for the height
    // comparison below.
    const CGPoint h = ptRotatedAbout(o0, ptHit, -m_dAngle);
    CGPointArray aPoly;
    for (const CGPoint& p : {P0, P1, CGPoint(P1.x, h.y), CGPoint(P0.x, h.y)})
        aPoly.Add(p);
    // The planes of an earlier build stay in the document.
    m_Planes.RemoveAll();
    vAddPlane(aPoly, aEdges, aDims);
    vSetIntersectFlags(0);

    CObArray aNew;
    vGetMadeSurfaces(aNew);
    CRRoofSurface* pFront = m_Surfaces.GetSize() > 0 ? m_Surfaces.pGetSurface(0) : nullptr;
    if (pFront != nullptr)
    {
        if (CRRoofSurface* pCrossed = pFindCrossedSurface(pFront, aPlanes))
        {
            // The new eaves line up with the existing eaves.
            const double h0 = pCrossed->dGetBaseHeight(0);
            for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
            {
                auto* pSurface = static_cast<CRRoofSurface*>(aNew[i]);
                CGPoint ptBase;
                // Each surface is set by its own base point, so surfaces with different base lines
                // all end up with eaves at h0.
                pSurface->vGetBase1Pnt(ptBase);
                pSurface->vSetHeightAt(h0, ptBase);
            }
        }
        else
        {
            // No roof is crossed, so the new surfaces are shifted together until the front one
            // meets the highest existing roof at the hit point. An existing height of 5200 against
            // 4700 lifts all of them by 500.
            const double dDelta = dGetMaxSurfaceZAt(aPlanes, ptHit) - dHeightAt(pFront, ptHit);
            for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
                vAddToBaseHeights(static_cast<CRRoofSurface*>(aNew[i]), dDelta);
        }
    }
    // This offset is added to the heights set above, not used in place of them.
    if (m_pWallMacro != nullptr && m_pWallMacro->bUseWallHeights())
    {
        CGPointArray aEavePlan;
        aEavePlan.Add(aPoly[0]);
        aEavePlan.Add(aPoly[1]);
        const double dOffset = dGetWallHeightOffset(aEavePlan);
        for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
            vAddToBaseHeights(static_cast<CRRoofSurface*>(aNew[i]), dOffset);
    }
}

// Finds the nearest level wall behind the eave and returns how much higher the new walls are. A
// wall height of 2800 against 2500 gives 300; with no matching wall or missing data the result is
// 0.
double CRPlaneMacro5::dGetWallHeightOffset(const CGPointArray& aPoly)
{
    if (aPoly.GetSize() != 2 || m_pWallMacro == nullptr || m_pDoc == nullptr)
        return 0.0;
    const CGPoint m = aPoly[0].GetMid(aPoly[1]);
    const double a = ::dGetAngle(aPoly[0], aPoly[1]);
    const double t = m_pWallMacro->m_dWallHeight;
    // The new walls and the roof go on the current layer: the existing wall
    // they are matched to is one of that storey, not the floor below's under
    // it, while storeys are kept apart.
    CObArray aWalls;
    m_pDoc->vGetWallsOnLayer(nGetActiveFrameLayer(), aWalls);
    CRWall* pNearest = nullptr;
    double dNearest = std::numeric_limits<double>::max();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr)
            continue;
        const double z0 = pWall->dGetRawZ(0, CRWall::LEVEL_UPPER), z1 = pWall->dGetRawZ(1, CRWall::LEVEL_UPPER);
        // Skips walls that already have the new height at either end, as they would give no
        // offset, and walls whose top is not level within 1.
        if (std::fabs(z0 - t) <= 1.0 || std::fabs(z1 - t) <= 1.0 || std::fabs(z0 - z1) > 1.0)
            continue;
        const CGPoint& s = pWall->Pnt(0);
        const CGPoint& e = pWall->Pnt(1);
        // A wall with no length has no direction of its own, so 0 is used.
        const double dWallDir = s.dDist(e) < 1e-4 ? 0.0 : ::dGetAngle(s, e);
        CGPoint ptCross;
        // The search runs along the line through the middle of the eave and square to it.
        if (iIntersectDirsPnt(m, a + 90.0, s, dWallDir, ptCross) == 0)
            continue;
        // The crossing must lie on the wall itself and to the left of the eave, the side on which
        // the roof extends.
        if (!bPntOnSegment(s, e, ptCross, 0.05) || !bIsLeftOfLine(aPoly[0], a, ptCross))
            continue;
        if (m.dDist(ptCross) < dNearest)
        {
            dNearest = m.dDist(ptCross);
            pNearest = pWall;
        }
    }
    // The ends are level within 1 by the test in the loop, so the height at end 0 stands for the
    // whole wall.
    return pNearest != nullptr ? t - pNearest->dGetRawZ(0, CRWall::LEVEL_UPPER) : 0.0;
}

CRPlaneMacro5A::CRPlaneMacro5A(CKapDoc* pDoc) : CRPlaneMacro5(pDoc, 6)
{
    vSetCatalogue(2, 3, 5, 3, 2, 63024, 63025, 203, 205);
}

void CRPlaneMacro5A::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    // Only the two sides get a pitch; edge 0 is the open front and edge 2 lies against the
    // existing roof.
    vBuildAttachedRoof({1, 3}, {4, 3});
}

void CRPlaneMacro5A::vGetSurfaceRoles(CObject*, CWordArray& aRoles)
{
    aRoles.Add(0);
    aRoles.Add(1);
}

void CRPlaneMacro5A::vRunRoleMacro(int nRole, int nArg)
{
    vRunPlaneRoleMacro(m_pDoc, nRole == 100 ? 116 : 106, nArg);
}

CRPlaneMacro5B::CRPlaneMacro5B(CKapDoc* pDoc) : CRPlaneMacro5(pDoc, 7)
{
    vSetCatalogue(2, 4, 6, 3, 3, 63026, 63027, 204, 205);
}

void CRPlaneMacro5B::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    // The front edge is listed last, which makes the hip surface 2 and keeps the sides at 0 and 1.
    vBuildAttachedRoof({1, 3, 0}, {4, 3, 5});
}

// The same test as bWingHipTooLong, on the front of an attached roof; missing data counts as not
// too long.
bool CRPlaneMacro5B::bFrontHipTooLong()
{
    if (m_pWallMacro == nullptr)
        return false;
    CArray<double, double> p;
    if (m_pWallMacro->nGetParams(p) < 2)
        return false;
    if (!bIsPitchUsable(5) || !bIsPitchUsable(3) || !bIsPitchUsable(4))
        return false;
    const double D = p[0] + m_Dims[2];
    const double W = p[1] + m_Dims[0] + m_Dims[1];
    const double a = dTanDeg(m_Dims[3]), c = dTanDeg(m_Dims[4]), b = dTanDeg(m_Dims[5]);
    // With W = 6000, a = 1, c = 0.5 and b = 1 the ridge is 2000 high and the hip needs a length of
    // 2000, so any smaller D is too short.
    return D < W * (a / b) / (a / c + 1.0);
}

void CRPlaneMacro5B::vGetSurfaceRoles(CObject*, CWordArray& aRoles)
{
    // When the hip does not fit, role 0 is dropped and the side role 1 goes ahead of the hip;
    // otherwise the hip leads.
    if (bFrontHipTooLong())
    {
        aRoles.Add(1);
        if (bIsPitchUsable(5))
            aRoles.Add(2);
        return;
    }
    if (bIsPitchUsable(5))
        aRoles.Add(2);
    aRoles.Add(1);
    aRoles.Add(0);
}

void CRPlaneMacro5B::vRunRoleMacro(int nRole, int nArg)
{
    int nCode = 106;
    if (nRole == 2)
        nCode = bFrontHipTooLong() ? 118 : 117;
    else if (nRole == 100)
        nCode = 116;
    vRunPlaneRoleMacro(m_pDoc, nCode, nArg);
}

CRPlaneMacro5C::CRPlaneMacro5C(CKapDoc* pDoc) : CRPlaneMacro5B(pDoc, 11)
{
    vSetCatalogue(2, 6, 8, 3, 3, 64193, 64194, 359, 205);
    const int s52 = nGetSetting(52);
    vSetOptionTable({7, 8}, {8, 7}, {5, 6}, {UINT(s52), UINT(1 - s52)});
    m_nGableWall = short(nGetSetting(84));
}

void CRPlaneMacro5C::vBuildOutline()
{
    CRPlaneMacro5B::vBuildOutline();
    if (nCountMadeSurfaces() != 3)
        return;
    CRRoofSurface* pHip = m_Surfaces.pGetSurface(2);
    const int bOwn = int(m_OptValues[0]);
    // Added to the present base heights instead of replacing them, because vBuildAttachedRoof has
    // already lifted the hip to the existing roof. The option chooses between the overhang plus
    // dimension 6 and dimension 7 alone.
    vAddToBaseHeights(pHip, dGetHipBaseHeight(pHip, bOwn, bOwn ? m_Dims[2] + m_Dims[6] : m_Dims[7], 5, 3, 4));
}

void CRPlaneMacro5C::vFinishRoof()
{
    // The hip heights were completed in vBuildOutline, so only the wall remains to be done.
    if (nCountMadeSurfaces() == 3 && m_nGableWall != 0)
        vRaiseGableWall(m_Surfaces.pGetSurface(2), 0, 1);
}

void CRPlaneMacro5C::vSaveDimensions()
{
    CRPlaneMacroBas::vSaveDimensions();
    vSetSetting(52, int(m_OptValues[0]));
    vSetSetting(84, m_nGableWall);
}

// Family 6 -------------------------------------------------------------------

CRPlaneMacro6A::CRPlaneMacro6A(CKapDoc* pDoc) : CRPlaneMacroBas(pDoc, 12)
{
    vSetCatalogue(2, 3, 4, 3, 1, 0, 0, 608, 205);
    // The longer label list follows the order of m_Dims: A1 and A2 are the side overhangs, B the
    // front one and G the pitch.
    vSetLabels("A|B|G", "A1|A2|B|G");
}

bool CRPlaneMacro6A::bAcceptsObject(CObject* pObject) { return bIsDormerHost(pObject); }

// Gives the plan of the dormer roof: Q0 to Q1 is the front eave, and the two back corners lie at
// the depth where the probe meets the visible roofs. Any points already in aPoly are dropped.
void CRPlaneMacro6A::vBuildDormerPolygon(CGPointArray& aPoly)
{
    const CGPoint o0 = m_Outline[0], o1 = m_Outline[1];
    const CGPoint Q0(o0.x - m_Dims[0], o0.y - m_Dims[2]);
    const CGPoint Q1(o1.x + m_Dims[1], o1.y - m_Dims[2]);
    CGPointArray aEave;
    aEave.Add(Q0);
    aEave.Add(Q1);
    CObArray aPlanes;
    vGetVisiblePlanes(m_pDoc, aPlanes);
    CGPoint ptHit;
    GetRoofHitPnt(ptHit, aPlanes, aEave);
    // The hit is turned into the frame of the outline before its y is taken as the depth.
    const CGPoint h = ptRotatedAbout(o0, ptHit, -m_dAngle);
    aPoly.RemoveAll();
    for (const CGPoint& p : {Q0, Q1, CGPoint(Q1.x, h.y), CGPoint(Q0.x, h.y)})
        aPoly.Add(p);
}

namespace kvplanemacro356
{
// The highest roof surface at the point that the macro did not make: its own
// new surfaces must not lift themselves.
CRRoofSurface* pHighestOtherRoofAt(CKapDoc* pDoc, const CGPoint& p, const CRPlaneMacroBas& macro)
{
    if (pDoc == nullptr || pDoc->pGetRoofPlaneAr() == nullptr)
        return nullptr;
    CRRoofPlaneAr& aPlanes = *pDoc->pGetRoofPlaneAr();
    CRRoofSurface* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
    {
        CRRoofPlane* pPlane = aPlanes.pGetPlane(i);
        // Planes are recognised as the macro's own by m_Planes alone, so a new plane has to be
        // listed there before this is called.
        if (pPlane == nullptr || iFindInArray(macro.m_Planes, pPlane) >= 0)
            continue;
        for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
        {
            CRRoofSurface* pSurface = pPlane->pGetSurface(k);
            if (pSurface == nullptr || pSurface->bIsCeiling() || !pSurface->bIsInside(p))
                continue;
            const double z = dHeightAt(pSurface, p);
            // The first surface is taken whatever its height, so roofs below zero are found too;
            // of equal heights the first is kept.
            if (pBest == nullptr || z > dBest)
            {
                pBest = pSurface;
                dBest = z;
            }
        }
    }
    return pBest;
}
} // namespace kvplanemacro356

void CRPlaneMacro6A::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    CGPointArray aPoly;
    vBuildDormerPolygon(aPoly);
    // m_Planes must list just the planes of this build, since pHighestOtherRoofAt skips those and
    // no others.
    m_Planes.RemoveAll();
    vAddPlane(aPoly, {0}, {3});
    vSetIntersectFlags(0);
    CRRoofSurface* pFront = m_Surfaces.GetSize() > 0 ? m_Surfaces.pGetSurface(0) : nullptr;
    if (pFront == nullptr)
        return;
    // The lift is measured at the first eave corner: a roof at 3000 there puts the dormer at 3800.
    // With no other roof at that point the height stays as built.
    if (CRRoofSurface* pRoof = pHighestOtherRoofAt(m_pDoc, aPoly[0], *this))
        pFront->vSetHeightAt(dHeightAt(pRoof, aPoly[0]) + dDormerLift, aPoly[0]);
}

// Shifts all surfaces of the dormer by one amount, so that their heights relative to each other
// survive. It is called last in the builds with cheeks, after the cheek heights are set.
void CRPlaneMacro6A::vLiftAboveRoof()
{
    CRRoofSurface* pFront = m_Surfaces.GetSize() > 0 ? m_Surfaces.pGetSurface(0) : nullptr;
    if (pFront == nullptr)
        return;
    CGPoint ptBase;
    pFront->vGetBase1Pnt(ptBase);
    CRRoofSurface* pRoof = pHighestOtherRoofAt(m_pDoc, ptBase, *this);
    if (pRoof == nullptr)
        return;
    // With the roof at 3100 and the base at 0 the shift is 3900; a base already at 4200 comes down
    // by 300.
    const double dDelta = dHeightAt(pRoof, ptBase) + dDormerLift - pFront->dGetBaseHeight(0);
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
        vAddToBaseHeights(m_Surfaces.pGetSurface(i), dDelta);
}

// CRPlaneMacro6C overrides this, because its surface 0 is a cheek and not the front slope.
double CRPlaneMacro6A::dGetFrontSlope(CRRoofSurface* pFront) { return pFront->m_dPlaneAngle; }

// Moves the dormer so that its highest top edge comes to z. The edge lies where the dormer meets
// the roof below, so the move needed is usually not the plain difference in height.
void CRPlaneMacro6A::vSetTopHeight(double z)
{
    CRRoofSurface* pTop = nullptr;
    double dTop = 0.0;
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = m_Surfaces.pGetSurface(i))
        {
            const double d = dGetTopEdgeZ(pSurface);
            if (pTop == nullptr || d > dTop)
            {
                pTop = pSurface;
                dTop = d;
            }
        }
    if (pTop == nullptr)
        return;
    double dz = z - dTop;
    CRRoofSurface* pFront = m_Surfaces.GetSize() > 0 ? m_Surfaces.pGetSurface(0) : nullptr;
    if (pFront != nullptr)
    {
        const CGPoint ptMid = pFront->GetBaseLine().GetMidPnt();
        CRRoofSurface* pBelow = pGetLowestRoofSurfaceAt(m_pDoc, ptMid);
        // A surface of the macro itself says nothing about the roof underneath, so the difference
        // is then left as it is.
        if (pBelow != nullptr && pBelow != pFront && !bOwnsSurface(pBelow))
        {
            const double s = pBelow->m_dPlaneAngle;
            // A level roof has a tangent of 0 and would divide by zero.
            const bool bLevel = std::fabs(s) < 0.005 || std::fabs(s - 180.0) < 0.005 || std::fabs(s - 360.0) < 0.005;
            // Raising the dormer also slides its junction up the roof. With tangents of 1 for the
            // roof and 0.5 for the front the factor is 0.5: to gain 1000 at the top the dormer
            // moves 500, and the junction climbs the rest.
            if (!bLevel)
                dz *= (dTanDeg(s) - dTanDeg(dGetFrontSlope(pFront))) / dTanDeg(s);
        }
    }
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = m_Surfaces.pGetSurface(i))
            pSurface->vMoveZ(dz);
}

// Pitches the cheeks so that each comes down to the roof within its given width, measured at p.
// Surface 0 must exist; both callers check the surface count first.
void CRPlaneMacro6A::vSlopeCheeks(const CGPoint& p, int iFirstCheek, int iWidth1, int iWidth2)
{
    CRRoofSurface* pFront = m_Surfaces.pGetSurface(0);
    CObArray aOuter;
    vGetRoofSurfacesOfType(m_pDoc, 0, aOuter);
    // Runs backwards so that removing an entry does not shift those still to be tested.
    for (INT_PTR i = aOuter.GetSize() - 1; i >= 0; --i)
        if (bOwnsSurface(static_cast<CRRoofSurface*>(aOuter[i])))
            aOuter.RemoveAt(i);
    CRRoofSurface* pLow = pGetLowestSurfaceInAt(aOuter, p);
    if (pLow == nullptr)
        return;
    const double e = dHeightAt(pFront, p) - dHeightAt(pLow, p);
    CRRoofSurface* pFirst = m_Surfaces.pGetSurface(iFirstCheek);
    CRRoofSurface* pSecond = m_Surfaces.pGetSurface(iFirstCheek + 1);
    // A height e of 600 over a width of 600 gives 45 degrees, stored as -45 because cheeks fall
    // away from the dormer. A cheek whose option is off keeps the pitch from its H dimension.
    if (m_OptValues[0] != 0 && pFirst != nullptr)
        pFirst->vSetAngle(-dAtan2Deg(e, m_Dims[iWidth1]));
    if (m_OptValues[1] != 0 && pSecond != nullptr)
        pSecond->vSetAngle(-dAtan2Deg(e, m_Dims[iWidth2]));
}

CRPlaneMacro6B::CRPlaneMacro6B(CKapDoc* pDoc) : CRPlaneMacro6A(pDoc, 13)
{
    vSetCatalogue(2, 5, 8, 5, 3, 0, 0, 609, 205);
    vSetLabels("A|B|G|C|H", "A1|A2|B|G|C1|C2|H1|H2");
    const int s225 = nGetSetting(225), s226 = nGetSetting(226);
    // Settings 225 and 226 are shared with CRPlaneMacro6C, so a choice saved by one class is the
    // starting choice of the other.
    vSetOptionTable({5, 6, 7, 8}, {7, 8, 5, 6}, {4, 4, 5, 5}, {UINT(s225), UINT(s226), UINT(1 - s225), UINT(1 - s226)});
}

void CRPlaneMacro6B::Serialize(CArchive& ar)
{
    CRPlaneMacroBas::Serialize(ar);
    // The conversion below concerns lists read from older files; storing needs none.
    if (ar.IsStoring())
        return;
    CKapDoc* pFileDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    CRPrimitiveTypeAr<double>* pStored = pGetStoredDims();
    if (pFileDoc == nullptr || pStored == nullptr)
        return;
    const short nFormat = pFileDoc->m_nFormatVersion;
    if (nFormat < nCheekWidthFormat)
        pStored->InsertAt(4, 600.0, 2);
    if (nFormat < nCheekOrderFormat && pStored->GetSize() >= 6)
    {
        const double d = pStored->GetAt(5);
        pStored->RemoveAt(5);
        pStored->InsertAt(3, d);
    }
}

// Forms two triangles, each with the dormer's side as edge 0. The left one runs from front to back
// and the right one from back to front, which puts both third points outside the dormer.
void CRPlaneMacro6B::vBuildCheeks(const CGPointArray& aPoly, CGPointArray& aLeft, CGPointArray& aRight)
{
    const CGPoint &Q0 = aPoly[0], &Q1 = aPoly[1], &Q2 = aPoly[2], &Q3 = aPoly[3];
    const double w1 = m_OptValues[0] != 0 ? m_Dims[4] : dDefaultCheek;
    const double w2 = m_OptValues[1] != 0 ? m_Dims[5] : dDefaultCheek;
    aLeft.RemoveAll();
    aLeft.Add(Q0);
    aLeft.Add(Q3);
    // With Q0 = (0,0), Q3 = (0,5000) and w1 = 2000 the direction is 90 + 90 = 180 degrees, so the
    // point is (-2000,0).
    aLeft.Add(ptPolarPnt(Q0, w1, ::dGetAngle(Q0, Q3) + 90.0));
    aRight.RemoveAll();
    aRight.Add(Q2);
    aRight.Add(Q1);
    aRight.Add(ptPolarPnt(Q1, w2, ::dGetAngle(Q2, Q1) + 90.0));
}

void CRPlaneMacro6B::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    CGPointArray aPoly, aLeft, aRight;
    vBuildDormerPolygon(aPoly);
    if (aPoly.GetSize() != 4)
        return;
    vBuildCheeks(aPoly, aLeft, aRight);
    const double L = aPoly[0].dDist(aPoly[3]);
    m_Planes.RemoveAll();
    // The order fixes the indices: 0 is the dormer roof, 1 the left and 2 the right cheek.
    vAddPlane(aPoly, {0}, {3});
    vAddPlane(aLeft, {0}, {6});
    vAddPlane(aRight, {0}, {7});
    vSetIntersectFlags(0);
    if (nCountMadeSurfaces() != 3)
        return;
    // The cheeks fall away from the dormer's sides, from the dormer roof's
    // height at the back.
    const double dRise = dTanDeg(m_Dims[3]) * L;
    CRRoofSurface* pLeft = m_Surfaces.pGetSurface(1);
    CRRoofSurface* pRight = m_Surfaces.pGetSurface(2);
    pLeft->vSetAngle(-pLeft->m_dPlaneAngle);
    // The back corner is end 1 of the left base line but end 0 of the right one, because the two
    // run in opposite directions.
    pLeft->vSetBaseHeight(1, pLeft->dGetBaseHeight(1) + dRise);
    pRight->vSetAngle(-pRight->m_dPlaneAngle);
    pRight->vSetBaseHeight(0, pRight->dGetBaseHeight(0) + dRise);
    // Comes last, so that the cheeks are lifted along with the roof they already fit.
    vLiftAboveRoof();
}

void CRPlaneMacro6B::vFinishRoof()
{
    if (nCountMadeSurfaces() != 3 || (m_OptValues[0] == 0 && m_OptValues[1] == 0))
        return;
    CGPoint p;
    // The front eave's first corner is where the height above the roof is measured for both
    // cheeks.
    m_Surfaces.pGetSurface(0)->vGetBase1Pnt(p);
    vSlopeCheeks(p, 1, 4, 5);
}

void CRPlaneMacro6B::vSaveDimensions()
{
    CRPlaneMacroBas::vSaveDimensions();
    vSetSetting(225, int(m_OptValues[0]));
    vSetSetting(226, int(m_OptValues[1]));
}

void CRPlaneMacro6B::vResetDimensions(CKapDoc* pDoc)
{
    CRPlaneMacroBas::vResetDimensions(pDoc);
    CRPrimitiveTypeAr<double>* pStored = pDoc != nullptr ? pDoc->pGetPlaneMacroValues(m_nIndex) : nullptr;
    // Changes the list stored in the document, not m_Dims. More than five entries are needed for
    // the plain SetAt calls; indices 6 and 7 may be new and grow the list.
    if (pStored == nullptr || pStored->GetSize() <= 5)
        return;
    pStored->SetAt(3, 27.0);
    pStored->SetAt(4, 600.0);
    pStored->SetAt(5, 600.0);
    pStored->SetAtGrow(6, 60.0);
    pStored->SetAtGrow(7, 60.0);
}

bool CRPlaneMacro6B::bValidDimensions(const CArray<double, double>& aDims)
{
    if (aDims.GetSize() != m_nAllDims)
        return false;
    // These are G, H1 and H2, the same indices as in bIsPitchColumn; the two must be kept in step.
    for (int i : {3, 6, 7})
        if (std::fabs(aDims[i]) > 90.0)
            return false;
    // G may be 0, but a level cheek would not come down to the roof.
    return aDims[6] != 0.0 && aDims[7] != 0.0;
}

bool CRPlaneMacro6B::bIsPitchColumn(int nColumn, int nFlag) { return bColumnHitsIndex(nColumn, nFlag, {3, 6, 7}); }

void CRPlaneMacro6B::vRunRoleMacro(int nRole, int nArg)
{
    if (nRole == 0)
        vRunPlaneRoleMacro(m_pDoc, 120, nArg);
}

CRPlaneMacro6C::CRPlaneMacro6C(CKapDoc* pDoc) : CRPlaneMacro6A(pDoc, 14)
{
    vSetCatalogue(2, 4, 6, 3, 3, 0, 0, 990, 995);
    // The order of m_Dims differs from CRPlaneMacro6B: G is at 1, the widths at 2 and 3 and the
    // cheek pitches at 4 and 5.
    vSetLabels("A|G|B|H", "A|G|B1|B2|H1|H2");
    const int s225 = nGetSetting(225), s226 = nGetSetting(226);
    vSetOptionTable({3, 4, 5, 6}, {5, 6, 3, 4}, {3, 3, 4, 4}, {UINT(s225), UINT(s226), UINT(1 - s225), UINT(1 - s226)});
}

// Returns the ridge from its front end, set forward by A, to the point where it meets the visible
// roofs. There is no eave to probe with, so a short line of 400 across the ridge is used.
CGLine CRPlaneMacro6C::GetDormerLine()
{
    const CGPoint o0 = m_Outline[0];
    const CGPoint R(o0.x, o0.y - m_Dims[0]);
    CGPointArray aProbe;
    aProbe.Add(CGPoint(R.x - 200.0, R.y));
    aProbe.Add(CGPoint(R.x + 200.0, R.y));
    CObArray aPlanes;
    vGetVisiblePlanes(m_pDoc, aPlanes);
    CGPoint ptHit;
    GetRoofHitPnt(ptHit, aPlanes, aProbe);
    return CGLine(R, ptRotatedAbout(o0, ptHit, -m_dAngle));
}

// The two triangles share the ridge but run along it in opposite directions, so that a turn of +90
// degrees places them on opposite sides.
void CRPlaneMacro6C::vBuildCheeks(const CGLine& line, CGPointArray& aFirst, CGPointArray& aSecond)
{
    const CGPoint P = line.m_ptStart, Q = line.m_ptEnd;
    const double w1 = m_OptValues[0] != 0 ? m_Dims[2] : dDefaultCheek;
    const double w2 = m_OptValues[1] != 0 ? m_Dims[3] : dDefaultCheek;
    aFirst.RemoveAll();
    aFirst.Add(P);
    aFirst.Add(Q);
    aFirst.Add(ptPolarPnt(P, w1, ::dGetAngle(P, Q) + 90.0));
    aSecond.RemoveAll();
    aSecond.Add(Q);
    aSecond.Add(P);
    aSecond.Add(ptPolarPnt(Q, w2, ::dGetAngle(Q, P) + 90.0));
}

void CRPlaneMacro6C::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    const CGLine line = GetDormerLine();
    CGPointArray aFirst, aSecond;
    vBuildCheeks(line, aFirst, aSecond);
    m_Planes.RemoveAll();
    vAddPlane(aFirst, {0}, {4});
    vAddPlane(aSecond, {0}, {5});
    vSetIntersectFlags(0);
    if (nCountMadeSurfaces() != 2)
        return;
    // The ridge rises with pitch G from the front towards the roof.
    const double dRise = dTanDeg(m_Dims[1]) * line.dLength2D();
    CRRoofSurface* pFirst = m_Surfaces.pGetSurface(0);
    CRRoofSurface* pSecond = m_Surfaces.pGetSurface(1);
    pFirst->vSetAngle(-pFirst->m_dPlaneAngle);
    // The back end of the ridge is end 1 of the first base line and end 0 of the second; raising
    // both by the same amount keeps the cheeks joined.
    pFirst->vSetBaseHeight(1, pFirst->dGetBaseHeight(1) + dRise);
    pSecond->vSetAngle(-pSecond->m_dPlaneAngle);
    pSecond->vSetBaseHeight(0, pSecond->dGetBaseHeight(0) + dRise);
    vLiftAboveRoof();
}

void CRPlaneMacro6C::vFinishRoof()
{
    if (nCountMadeSurfaces() != 2 || (m_OptValues[0] == 0 && m_OptValues[1] == 0))
        return;
    CRRoofSurface* pFirst = m_Surfaces.pGetSurface(0);
    // The base line of surface 0 is the ridge, so its lower end gives the front point. Cheeks
    // start at surface 0 here, with their widths at 2 and 3.
    vSlopeCheeks(GetLowerEndPnt(pFirst->GetBaseLine(), pFirst), 0, 2, 3);
}

void CRPlaneMacro6C::vSaveDimensions()
{
    CRPlaneMacroBas::vSaveDimensions();
    vSetSetting(225, int(m_OptValues[0]));
    vSetSetting(226, int(m_OptValues[1]));
}

void CRPlaneMacro6C::vResetDimensions(CKapDoc* pDoc)
{
    CRPlaneMacroBas::vResetDimensions(pDoc);
    CRPrimitiveTypeAr<double>* pStored = pDoc != nullptr ? pDoc->pGetPlaneMacroValues(m_nIndex) : nullptr;
    // The size check covers index 5, the highest one written.
    if (pStored == nullptr || pStored->GetSize() <= 5)
        return;
    pStored->SetAt(1, 27.0);
    pStored->SetAt(2, 600.0);
    pStored->SetAt(3, 600.0);
    pStored->SetAt(4, 60.0);
    pStored->SetAt(5, 60.0);
}

bool CRPlaneMacro6C::bValidDimensions(const CArray<double, double>& aDims)
{
    if (aDims.GetSize() != m_nAllDims)
        return false;
    // The pitches G, H1 and H2 in this class's order; bIsPitchColumn uses the same three.
    for (int i : {1, 4, 5})
        if (std::fabs(aDims[i]) > 90.0)
            return false;
    return aDims[4] != 0.0 && aDims[5] != 0.0;
}

bool CRPlaneMacro6C::bIsPitchColumn(int nColumn, int nFlag) { return bColumnHitsIndex(nColumn, nFlag, {1, 4, 5}); }

void CRPlaneMacro6C::vRunRoleMacro(int nRole, int nArg)
{
    if (nRole == 0)
        vRunPlaneRoleMacro(m_pDoc, 120, nArg);
}

// The ridge is the base line of surface 0, so its slope is the pitch of the dormer; the plane
// angle would be the fall of a cheek.
double CRPlaneMacro6C::dGetFrontSlope(CRRoofSurface* pFront) { return pFront->GetBaseLine().dGetSlope(); }
