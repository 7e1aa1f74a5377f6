// Families 1 (rectangle) and 2 (L-shaped plan).
#include "roofgen/RPlaneMacros.h"

#include "app/KapDoc.h"
#include "roof/RRoofSurface.h"
#include "roof/RWallMacroBas.h"
#include "roof/TanDeg.h"
#include "roofgen/RPlaneMacroRoles.h"
#include "runtime/ClassNames.h"

#include <cmath>

// Builds roof planes over rectangular and L-shaped plans from the outline points and a numbered
// list of dimensions, and turns surface roles into the macro codes that are run for them. The A
// classes give pitches to the long runs only, the B classes to every edge, and the C classes also
// set where the hips start. Each build runs the base class first, then forms the polygon and adds
// the plane; the C classes adjust hip heights afterwards and again in vFinishRoof. Indices into
// m_Dims, m_OptValues and m_Surfaces are shared between all these steps and must be changed
// together. The class names registered here are written to archives by MFC.
IMPLEMENT_SERIAL(CRPlaneMacro1, CRPlaneMacroBas, 0)
IMPLEMENT_SERIAL(CRPlaneMacro1A, CRPlaneMacro1, 0)
IMPLEMENT_SERIAL(CRPlaneMacro1B, CRPlaneMacro1, 0)
IMPLEMENT_SERIAL(CRPlaneMacro1C, CRPlaneMacro1B, 0)
IMPLEMENT_SERIAL(CRPlaneMacro2, CRPlaneMacroBas, 0)
IMPLEMENT_SERIAL(CRPlaneMacro2A, CRPlaneMacro2, 0)
IMPLEMENT_SERIAL(CRPlaneMacro2B, CRPlaneMacro2, 0)
IMPLEMENT_SERIAL(CRPlaneMacro2C, CRPlaneMacro2B, 0)

namespace kvplanemacro12
{
// Object type numbers of the wall macros the families accept.
constexpr WORD nWallMacro1 = 39;
// Family 2 accepts this type alone, while family 1 takes either of the other two.
constexpr WORD nWallMacro2 = 40;
constexpr WORD nWallMacro4 = 42;

// 1C: dimension indices.
enum { B1 = 2, B2 = 3, G1 = 4, G2 = 5, H1 = 6, H2 = 7, Z1 = 8, Z2 = 9, M1 = 10, M2 = 11, N1 = 12, N2 = 13 };
} // namespace kvplanemacro12

// Family 1 -------------------------------------------------------------------

bool CRPlaneMacro1::bAcceptsObject(CObject* pObject)
{
    const WORD nType = nGetObjectTypeID(pObject);
    return pObject != nullptr && (nType == kvplanemacro12::nWallMacro1 || nType == kvplanemacro12::nWallMacro4);
}

// Makes one four-sided plane from three outline corners, pushed outwards by the first four
// dimensions. aEdges and aDims are read in pairs: an edge and the index of the dimension that
// holds its pitch.
void CRPlaneMacro1::vBuildRectRoof(std::initializer_list<UINT> aEdges, std::initializer_list<UINT> aDims)
{
    vRequire(3, kvplanemacro12::B2 + 1);
    const CGPoint o0 = m_Outline[0], o1 = m_Outline[1], o2 = m_Outline[2];
    CGPointArray aPoly;
    // With corners (0,0), (10000,0) and (10000,8000) and dimensions 500, 400, 300 and 200, the
    // polygon runs (-300,-400), (10200,-400), (10200,8500), (-300,8500). Edge 0 is the one from P0
    // to P1, so changing the order of the points would move the pitches to other sides.
    const CGPoint P0(o0.x - m_Dims[2], o0.y - m_Dims[1]);
    const CGPoint P1(o1.x + m_Dims[3], P0.y);
    const CGPoint P2(P1.x, o2.y + m_Dims[0]);
    const CGPoint P3(P0.x, P2.y);
    aPoly.Add(P0);
    aPoly.Add(P1);
    aPoly.Add(P2);
    aPoly.Add(P3);
    vAddPlane(aPoly, aEdges, aDims);
}

CRPlaneMacro1A::CRPlaneMacro1A(CKapDoc* pDoc) : CRPlaneMacro1(pDoc, 0)
{
    vSetCatalogue(3, 3, 6, 4, 2, 62544, 62545, 136, 177);
}

void CRPlaneMacro1A::vBuildOutline()
{
    // The base class goes first because vBuildRectRoof reads m_Outline at once.
    CRPlaneMacroBas::vBuildOutline();
    vBuildRectRoof({0, 2}, {5, 4});
}

void CRPlaneMacro1A::vGetSurfaceRoles(CObject*, CWordArray& aRoles) { aRoles.Add(0); }

void CRPlaneMacro1A::vRunRoleMacro(int nRole, int nArg)
{
    if (nRole == 0)
        vRunPlaneRoleMacro(m_pDoc, 104, nArg);
}

CRPlaneMacro1B::CRPlaneMacro1B(CKapDoc* pDoc) : CRPlaneMacro1(pDoc, 1)
{
    vSetCatalogue(3, 4, 8, 4, 4, 62546, 62547, 137, 177);
}

void CRPlaneMacro1B::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    // The position in these lists is the surface index used later: entries 2 and 3 are the hips
    // with the pitches at 7 and 6, which CRPlaneMacro1C addresses as surfaces 2 and 3.
    vBuildRectRoof({0, 2, 1, 3}, {5, 4, 7, 6});
}

void CRPlaneMacro1B::vGetSurfaceRoles(CObject*, CWordArray& aRoles)
{
    using namespace kvplanemacro12;
    // Without either main pitch there is nothing for the hips to run up to, so no role is listed.
    if (!bIsPitchUsable(G1) && !bIsPitchUsable(G2))
        return;
    if (bIsPitchUsable(H1))
        aRoles.Add(3);
    if (bIsPitchUsable(H2))
        aRoles.Add(2);
    // The hip roles are already listed at this point; only the main role needs the plan size from
    // the wall macro.
    if (m_pWallMacro == nullptr)
        return;
    CArray<double, double> p;
    if (m_pWallMacro->nGetParams(p) < 2)
        return;
    // Difference between the two sides of the roof, overhangs included. Walls of 8000 by 8000 with
    // 500 on all four sides give 9000 - 9000 = 0, a square.
    const double W = p[0] + m_Dims[B1] + m_Dims[B2] - p[1] - m_Dims[0] - m_Dims[1];
    // A pitch of 90 or a negative one does not make a hip in this test.
    const auto bHip = [this](int i) { return m_Dims[i] != 90.0 && m_Dims[i] >= 0.0; };
    const bool bSquare = bHip(H1) && bHip(H2) && std::fabs(W) < 0.1;
    // A square roof with two hips gets no main role. Otherwise role 0 is used, or role 1 when the
    // pitch G2 is not usable.
    if (!bSquare)
        aRoles.Add(bIsPitchUsable(G2) ? 0 : 1);
}

void CRPlaneMacro1B::vRunRoleMacro(int nRole, int nArg)
{
    using namespace kvplanemacro12;
    const int nHips = (bIsPitchUsable(H1) ? 1 : 0) + (bIsPitchUsable(H2) ? 1 : 0);
    int nCode = 0;
    // The main role depends on the number of hips: two give 105, one gives 111 and none gives 104.
    // Roles outside 0 to 3 leave the code at 0 and run nothing.
    if (nRole == 0 || nRole == 1)
        nCode = nHips == 2 ? 105 : nHips == 1 ? 111 : 104;
    else if (nRole == 2 || nRole == 3)
        nCode = 119;
    if (nCode != 0)
        vRunPlaneRoleMacro(m_pDoc, nCode, nArg);
}

int CRPlaneMacro1B::nGetLabelID(int nRole) { return nRole == 3 ? 173 : nRole == 2 ? 174 : 0; }

CRPlaneMacro1C::CRPlaneMacro1C(CKapDoc* pDoc) : CRPlaneMacro1B(pDoc, 8)
{
    vSetCatalogue(3, 7, 14, 4, 4, 64185, 64186, 352, 177);
    const int s135 = nGetSetting(135), s136 = nGetSetting(136), s45 = nGetSetting(45), s46 = nGetSetting(46);
    // The eight options form opposite pairs 0/2, 1/3, 4/6 and 5/7, which is why the second half of
    // each group starts as one minus the setting. The second list names the partner of each key: 7
    // goes with 9, 11 with 13.
    vSetOptionTable({7, 8, 9, 10, 11, 12, 13, 14}, {9, 10, 7, 8, 13, 14, 11, 12}, {4, 4, 5, 5, 6, 6, 7, 7},
                    {UINT(s135), UINT(s136), UINT(1 - s135), UINT(1 - s136), UINT(s45), UINT(s46), UINT(1 - s45),
                     UINT(1 - s46)});
    m_nGableWall = short(nGetSetting(81));
    // Lists written before the hip start heights Z1 and Z2 existed.
    CRPrimitiveTypeAr<double>* pStored = pGetStoredDims();
    // Twelve entries identify the older list. Inserting two at index 8 moves the old entries 8 to
    // 11 to 10 to 13, where M1 to N2 are read. The working copy in m_Dims gets the same change so
    // that both agree.
    if (pStored != nullptr && pStored->GetSize() == 12)
    {
        pStored->InsertAt(8, 1200.0, 2);
        m_Dims.InsertAt(8, 1200.0, 2);
    }
}

void CRPlaneMacro1C::vBuildOutline()
{
    // The hip heights read up to N2: refused before the planes are made.
    vRequire(0, kvplanemacro12::N2 + 1);
    CRPlaneMacro1B::vBuildOutline();
    // Hips are addressed by fixed index, so heights are set only when all four surfaces were made.
    if (nCountMadeSurfaces() == 4)
        vSetHipHeights(0.0);
}

// x is the height of the eaves: 0 while building, and the base height of surface 0 once the roof
// is being finished.
void CRPlaneMacro1C::vSetHipHeights(double x)
{
    using namespace kvplanemacro12;
    const double T1 = dTanDeg(m_Dims[G1]), T2 = dTanDeg(m_Dims[G2]);
    const auto vSetHip = [&](int nSurface, int iChoice, int iMeasure, int iZ, int iB, int iM, int iN, int iHip) {
        CRRoofSurface* pHip = m_Surfaces.pGetSurface(nSurface);
        if (pHip == nullptr)
            return;
        // With the option off the hip starts level at Z and its pitch is worked out; with it on,
        // the shared routine sets the base heights instead.
        if (m_OptValues[iChoice] == 0)
        {
            const double L = pHip->GetBaseLine().dLength2D();
            const double Z = m_Dims[iZ];
            pHip->vSetBaseHeight(0, Z);
            pHip->vSetBaseHeight(1, Z);
            // L * T1 * T2 / (T1 + T2) is the ridge height over the eaves for a roof of width L.
            // With L = 10000 and both tangents 1 it is 5000; with x = 0 and Z = 1200 the hip rises
            // 3800, and over a run B + M of 3800 that makes 45 degrees.
            pHip->vSetAngle(std::atan((L * T1 * T2 / (T1 + T2) + x - Z) / (m_Dims[iB] + m_Dims[iM])) * 180.0 / M_PI);
            return;
        }
        vSetHipBaseHeights(nSurface, iMeasure, m_Dims[iB] + m_Dims[iM], m_Dims[iN], iHip, G1, G2, x);
    };
    // Surface 3 goes with options 0 and 4, surface 2 with options 1 and 5.
    vSetHip(3, 0, 4, Z1, B1, M1, N1, H1);
    vSetHip(2, 1, 5, Z2, B2, M2, N2, H2);
}

void CRPlaneMacro1C::vFinishRoof()
{
    if (nCountMadeSurfaces() != 4)
        return;
    // Z is compared with the real eaves height here; the build had assumed 0, so the pitch or
    // heights have to be worked out again.
    vSetHipHeights(m_Surfaces.pGetSurface(0)->dGetBaseHeight(0));
    if (m_nGableWall == 0)
        return;
    // Comes after the heights have changed and before the gable walls are raised against the
    // surfaces.
    if (m_pDoc != nullptr)
        m_pDoc->vUpdateModel(4);
    vRaiseGableWall(m_Surfaces.pGetSurface(2), 0, 1);
    vRaiseGableWall(m_Surfaces.pGetSurface(3), 0, 1);
}

void CRPlaneMacro1C::vSaveDimensions()
{
    CRPlaneMacroBas::vSaveDimensions();
    // One option of each opposite pair is enough, as the constructor derives the other. The
    // setting numbers must match those read there.
    vSetSetting(45, int(m_OptValues[4]));
    vSetSetting(46, int(m_OptValues[5]));
    vSetSetting(135, int(m_OptValues[0]));
    vSetSetting(136, int(m_OptValues[1]));
    vSetSetting(81, m_nGableWall);
}

void CRPlaneMacro1C::vRunRoleMacro(int nRole, int nArg)
{
    if (nRole == 2 || nRole == 3)
        vRunPlaneRoleMacro(m_pDoc, 108, nArg);
    else
        CRPlaneMacro1B::vRunRoleMacro(nRole, nArg);
}

void CRPlaneMacro1C::vSetOptions(int nKey, int nFlag, CArray<int, int>& aStates)
{
    // Each row names the states that one click turns on and off. Click has to remain an aggregate:
    // the inner lists then live as long as the static table, whereas a constructor would leave
    // them referring to arrays that are gone.
    struct Click
    {
        int nFlag, nKey;
        std::initializer_list<int> aOn, aOff;
    };
    // A hip starting at height Z always comes with the B + M measure, the N
    // measure always with the raised hip.
    static const Click aClicks[] = {
        {1, 7, {0}, {2}},         {1, 8, {1}, {3}},         {1, 9, {2, 4}, {0, 6}}, {1, 10, {3, 5}, {1, 7}},
        {1, 11, {4}, {6}},        {1, 12, {5}, {7}},        {1, 13, {0, 6}, {2, 4}}, {1, 14, {1, 7}, {3, 5}},
        {0, 4, {0}, {1}},         {0, 5, {1, 2}, {0, 3}},   {0, 6, {2}, {3}},       {0, 7, {0, 3}, {1, 2}},
    };
    // Rows with flag 1 index the eight options; rows with flag 0 index a shorter list whose pairs
    // are 0/1 and 2/3. Flag 1 with key 9 sets 2 and 4 and clears 0 and 6, so a start at height Z
    // brings the B + M measure along.
    const int nFlagUsed = nFlag != 0 ? 1 : 0;
    for (const Click& c : aClicks)
    {
        if (c.nFlag != nFlagUsed || c.nKey != nKey)
            continue;
        for (int i : c.aOn)
            aStates[i] = 1;
        for (int i : c.aOff)
            aStates[i] = 0;
        // Keys and flags without a row leave aStates untouched.
        return;
    }
}

// Family 2 -------------------------------------------------------------------

bool CRPlaneMacro2::bAcceptsObject(CObject* pObject)
{
    return pObject != nullptr && nGetObjectTypeID(pObject) == kvplanemacro12::nWallMacro2;
}

bool CRPlaneMacro2::bSecondSideLonger() const
{
    // Without a wall macro the answer is true, which then steers the role order in the family's
    // vGetSurfaceRoles.
    return m_pWallMacro == nullptr || m_pWallMacro->bSecondSideLonger();
}

void CRPlaneMacro2::vBuildLRoof(std::initializer_list<UINT> aEdges, std::initializer_list<UINT> aDims)
{
    // d[5], the overhang beyond the wing's end, is the last length read.
    vRequire(4, 6);
    // o3 is the inner corner: its x places the side of the wing and its y the side of the other
    // arm. With o3 = (6000,8000), o2.y = 12000 and dimensions 2, 3 and 5 of 300, 200 and 600, P3
    // is (5700,12600) and P4 is (5700,8200).
    const CGPoint o0 = m_Outline[0], o1 = m_Outline[1], o2 = m_Outline[2], o3 = m_Outline[3];
    const CGPoint P0(o0.x - m_Dims[4], o0.y - m_Dims[0]);
    const CGPoint P1(o1.x + m_Dims[1], P0.y);
    const CGPoint P2(P1.x, o2.y + m_Dims[5]);
    const CGPoint P3(o3.x - m_Dims[2], P2.y);
    const CGPoint P4(P3.x, o3.y + m_Dims[3]);
    const CGPoint P5(P0.x, P4.y);
    CGPointArray aPoly;
    for (const CGPoint& p : {P0, P1, P2, P3, P4, P5})
        aPoly.Add(p);
    vAddPlane(aPoly, aEdges, aDims);
}

CRPlaneMacro2A::CRPlaneMacro2A(CKapDoc* pDoc) : CRPlaneMacro2(pDoc, 2)
{
    vSetCatalogue(4, 3, 10, 6, 4, 62548, 62549, 138, 178);
}

void CRPlaneMacro2A::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    // Edges 2 and 5, the two ends of the L, get no pitch here; CRPlaneMacro2B adds them.
    vBuildLRoof({0, 1, 3, 4}, {6, 7, 8, 9});
}

void CRPlaneMacro2A::vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles)
{
    if (!bIsPitchUsable(6) || !bIsPitchUsable(7))
        return;
    const bool bG3 = bIsPitchUsable(8), bG4 = bIsPitchUsable(9);
    if (!bG3 && !bG4)
    {
        aRoles.Add(0);
        aRoles.Add(10);
        aRoles.Add(1);
        return;
    }
    // Exactly one usable pitch of the pair lists no roles at all.
    if (bG3 != bG4)
        return;
    // bSame only decides which of roles 2 and 3 comes first; role 11 goes between them when an
    // entry is marked.
    const bool bSame = bSecondSideLonger() == bAllEntriesOpen(pContext);
    aRoles.Add(0);
    aRoles.Add(bSame ? 3 : 2);
    if (bAnyEntryMarked(pContext))
        aRoles.Add(11);
    aRoles.Add(bSame ? 2 : 3);
}

void CRPlaneMacro2A::vRunRoleMacro(int nRole, int nArg)
{
    const bool bWing = bIsPitchUsable(8) && bIsPitchUsable(9);
    int nCode = 104;
    if (nRole == 2 || nRole == 3 || nRole == 11)
        nCode = bWing ? 119 : 104;
    vRunPlaneRoleMacro(m_pDoc, nCode, nArg);
}

int CRPlaneMacro2A::nGetLabelID(int nRole)
{
    switch (nRole)
    {
    case 0:
    case 11:
        return 365;
    case 1:
    case 2:
        return 367;
    case 3:
    case 10:
        return 366;
    default:
        return 0;
    }
}

CRRoofSurface* CRPlaneMacro2A::pGetSurface(int nRole)
{
    // Roles from 10 up are further passes over surface 0 with their own code and label, not
    // surfaces of their own.
    return nRole >= 10 ? m_Surfaces.pGetSurface(0) : CRPlaneMacroBas::pGetSurface(nRole);
}

CRPlaneMacro2B::CRPlaneMacro2B(CKapDoc* pDoc) : CRPlaneMacro2(pDoc, 3)
{
    vSetCatalogue(4, 4, 12, 6, 6, 62550, 62551, 139, 178);
}

void CRPlaneMacro2B::vBuildOutline()
{
    CRPlaneMacroBas::vBuildOutline();
    // The ends come last so that entries 0 to 3 stay the same as in CRPlaneMacro2A; they become
    // surfaces 4 and 5.
    vBuildLRoof({0, 1, 3, 4, 2, 5}, {6, 7, 8, 9, 11, 10});
}

void CRPlaneMacro2B::vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles)
{
    const bool bG1 = bIsPitchUsable(6), bG2 = bIsPitchUsable(7), bG3 = bIsPitchUsable(8), bG4 = bIsPitchUsable(9);
    // Each end role needs its own pitch and that of at least one adjoining edge.
    if (bIsPitchUsable(10) && (bG1 || bG4))
        aRoles.Add(5);
    if (bIsPitchUsable(11) && (bG2 || bG3))
        aRoles.Add(4);
    if (bG1 && bG2)
        aRoles.Add(0);
    if (bG3 || bG4)
    {
        const bool bSame = bSecondSideLonger() == bAllEntriesOpen(pContext);
        aRoles.Add(bSame ? 3 : 2);
        if (bAnyEntryMarked(pContext))
            aRoles.Add(12);
        aRoles.Add(bSame ? 2 : 3);
        return;
    }
    // Reached with no wing pitch usable: roles 10 and 11 stand for surfaces 0 and 1.
    aRoles.Add(10);
    aRoles.Add(11);
}

void CRPlaneMacro2B::vRunRoleMacro(int nRole, int nArg)
{
    const bool bH1 = bIsPitchUsable(10), bH2 = bIsPitchUsable(11);
    int nCode = 104;
    // The second hip counts only together with the first: H2 alone still gives 104 for these
    // roles.
    if (nRole == 0 || nRole == 10 || nRole == 12)
        nCode = bH1 ? (bH2 ? 105 : 111) : 104;
    else if (nRole == 2 || nRole == 3 || nRole == 11)
        nCode = bH2 ? 111 : 104;
    else if (nRole == 4 || nRole == 5)
        nCode = 119;
    vRunPlaneRoleMacro(m_pDoc, nCode, nArg);
}

int CRPlaneMacro2B::nGetLabelID(int nRole)
{
    const bool bH1 = bIsPitchUsable(10), bH2 = bIsPitchUsable(11);
    switch (nRole)
    {
    case 0:
    case 12:
        return bH1 ? 368 : 365;
    case 2:
    case 11:
        return bH2 ? 387 : 367;
    case 3:
    case 10:
        return bH1 ? 386 : 366;
    case 4:
        return 176;
    case 5:
        return 175;
    default:
        return 0;
    }
}

CRRoofSurface* CRPlaneMacro2B::pGetSurface(int nRole)
{
    if (nRole == 10 || nRole == 12)
        return m_Surfaces.pGetSurface(0);
    if (nRole == 11)
        return m_Surfaces.pGetSurface(1);
    return CRPlaneMacroBas::pGetSurface(nRole);
}

CRPlaneMacro2C::CRPlaneMacro2C(CKapDoc* pDoc) : CRPlaneMacro2B(pDoc, 9)
{
    vSetCatalogue(4, 6, 16, 6, 6, 64189, 64190, 357, 178);
    const int s47 = nGetSetting(47), s48 = nGetSetting(48);
    // Options 0/2 and 1/3 are opposites, so only 0 and 1 are saved.
    vSetOptionTable({13, 14, 15, 16}, {15, 16, 13, 14}, {5, 5, 6, 6},
                    {UINT(s47), UINT(s48), UINT(1 - s47), UINT(1 - s48)});
    m_nGableWall = short(nGetSetting(82));
}

void CRPlaneMacro2C::vBuildOutline()
{
    // The hip heights read up to N2 (index 15): refused before the planes
    // are made.
    vRequire(0, 16);
    CRPlaneMacro2B::vBuildOutline();
    if (nCountMadeSurfaces() == 6)
        vSetHipHeights(0.0);
}

void CRPlaneMacro2C::vSetHipHeights(double x)
{
    // The last two indices are the pitches of the edges on either side of the hip: edge 5 lies
    // between edges 4 and 0, with pitches 9 and 6, and edge 2 between edges 1 and 3, with 7 and 8.
    vSetHipBaseHeights(5, 0, m_Dims[4] + m_Dims[12], m_Dims[14], 10, 6, 9, x);
    vSetHipBaseHeights(4, 1, m_Dims[13] + m_Dims[5], m_Dims[15], 11, 7, 8, x);
}

void CRPlaneMacro2C::vFinishRoof()
{
    if (nCountMadeSurfaces() != 6)
        return;
    vSetHipHeights(0.0);
    vSetHipHeights(m_Surfaces.pGetSurface(0)->dGetBaseHeight(0));
    if (m_nGableWall == 0)
        return;
    if (m_pDoc != nullptr)
        m_pDoc->vUpdateModel(4);
    // The numbers are the surfaces of the adjoining edges, in the order vBuildOutline lists them.
    vRaiseGableWall(m_Surfaces.pGetSurface(4), 1, 2);
    vRaiseGableWall(m_Surfaces.pGetSurface(5), 0, 3);
}

void CRPlaneMacro2C::vSaveDimensions()
{
    CRPlaneMacroBas::vSaveDimensions();
    vSetSetting(47, int(m_OptValues[0]));
    vSetSetting(48, int(m_OptValues[1]));
    vSetSetting(82, m_nGableWall);
}

void CRPlaneMacro2C::vRunRoleMacro(int nRole, int nArg)
{
    if (nRole == 4 || nRole == 5)
        vRunPlaneRoleMacro(m_pDoc, 108, nArg);
    else
        CRPlaneMacro2B::vRunRoleMacro(nRole, nArg);
}
