/*
 * Members of the truss model are made here from a line or point and the two trusses they belong
 * to, and are gathered in arTrusses until vFinish marks them and updates the model. A bracing
 * member lies on the given line; a tie member gets its own line between the trusses, and its type
 * and level follow from the roof above. The test for a line already taken sits in
 * vAddBracingMemberAtLevel and vAddMemberPair, so direct callers of the other methods get no such
 * test.
 */
#include "bracing/RGeneratedTrusses.h"

#include "app/KapDoc.h"
#include "bracing/RNewMemberMarks.h"
#include "core/GeomFunc.h"
#include "designlink/MasterTrusses.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussPlanGeometry.h"
#include "project/DesignCodeTests.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "trussedit/RoofSurfaceAt.h"
#include "trussedit/WallGeometry.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>

namespace kvgenerated
{
constexpr double dLowestMainHeadroom = 226.0;
constexpr double dBeamWidth = 38.0;
constexpr short nLinkCode = 2;
constexpr int nModelStage = 8;

CRTruss* pNewMember(CKapDoc* pDoc, short nFamily, short nVariant)
{
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    auto* pMember = new CRTruss(pDoc, pFormats != nullptr ? pFormats->nGetFlatIndex(nFamily, nVariant) : 0);
    pMember->m_Type.m_nFamily = nFamily;
    pMember->m_Type.m_nVariant = nVariant;
    return pMember;
}

// p is a copy, so the caller's point keeps its height.
double dSurfaceHeightAt(const CRRoofSurface* pSurface, CGPoint p)
{
    pSurface->GetSurfacePnt(p);
    return p.z;
}
} // namespace kvgenerated

bool bHasTrussOnLine(const CRTrussAr& aTrusses, const CGLine& line)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss != nullptr && CGLine(pTruss->m_Pnt[0], pTruss->m_Pnt[1]).bIdentical(line))
            return true;
    }
    return false;
}

// Trusses 600 apart and both 38 thick leave 562.
double dGetClearDistance(CRTruss* pTrussA, CRTruss* pTrussB)
{
    CGLine extent;
    pTrussA->GetExtentLine(extent);
    CGPoint ptB;
    pTrussB->GetExtremePnt(ptB, 0);
    return extent.dDistToLine(ptB) - (pTrussA->dGetThickness() + pTrussB->dGetThickness()) / 2.0;
}

double dGetHeadroom(const CGLine& line, CKapDoc* pDoc)
{
    const CGPoint& p = line.m_ptStart;
    const CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, p);
    // No roof counts as height 0, so a wall top at 2400 gives -2400 and pCreateTieMember makes a
    // beam.
    const double dRoof = pSurface != nullptr ? kvgenerated::dSurfaceHeightAt(pSurface, p) : 0.0;
    return dRoof - dGetWallTopAt(p);
}

int nGetSupportDim(CRTruss* pTruss)
{
    if (!pTruss->bHasDesignFile())
        // The entry's depth: its id is no length.
        return pTruss->m_Dimensions.nGetDimAt(0);
    int nResult = 0;
    // The smaller of the two maximum values counts, and a kind without one is passed over: 90 and
    // 70 give 70, 0 and 90 give 90. The result is 0 when neither kind has a value.
    for (int nKind : {1, 2})
    {
        const int n = pTruss->m_Dimensions.nGetMaxValue(nKind);
        if (n > 0 && (nResult == 0 || n < nResult))
            nResult = n;
    }
    return nResult;
}

double dGetBeamLevelUnderRoof(CKapDoc* pDoc, const CRRoofSurface* pSurface, const CGLine& line, double dThickness,
                              bool bLeft)
{
    using kvgenerated::dSurfaceHeightAt;
    const CGPoint ptMid = line.GetMidPnt();
    const CGPoint ptBeside = ptPolarPnt(ptMid, dThickness, line.dGetAngle() + (bLeft ? 90.0 : -90.0));
    const double zMax = std::max(dSurfaceHeightAt(pSurface, ptMid), dSurfaceHeightAt(pSurface, ptBeside));
    const double v = std::fabs(pSurface->m_dPlaneAngle - 90.0);
    // These are plane angles whose cosine is 0, such as 90 and 270, where the division below would
    // fail. Otherwise the slope stretches setting 26: a value of 20 at 60 degrees lowers the level
    // by 40.
    const bool bSquare = v < 0.005 || std::fabs(v - 180.0) < 0.005 || std::fabs(v - 360.0) < 0.005;
    return bSquare ? zMax : zMax - pDoc->dGetCommonReal(26) / dCosDeg(pSurface->m_dPlaneAngle);
}

CRTruss* pNewGeneratedMember(CKapDoc* pDoc, short nFamily, short nVariant)
{
    return kvgenerated::pNewMember(pDoc, nFamily, nVariant);
}

void vSetPlacementRefs(CRTruss* pMember, short nFirst, short nSecond)
{
    pMember->m_nMarkAlign = nFirst;
    pMember->m_nMarkSide = nSecond;
}

CRTruss* CRGeneratedTrusses::pAddBracingMember(const CGLine& line, CRTruss* pTrussA, CRTruss* pTrussB)
{
    CRTruss* pMember = kvgenerated::pNewMember(pDoc, 4, 0);
    pMember->vSetPnt(0, line.m_ptStart);
    pMember->vSetPnt(1, line.m_ptEnd);
    // The clear distance is the member's plan width; its timber keeps the
    // type's width.
    pMember->m_dLadderSpacing = dGetClearDistance(pTrussA, pTrussB);
    // The member's timber lies on the side away from the second truss.
    if (pTrussB != nullptr)
        pMember->m_nRefLine = nSideCodeRight(line, pTrussB->m_Pnt[0]);
    vSetPlacementRefs(pMember, 1, 1);
    pMember->vAdd(pDoc);
    arTrusses.Add(pMember);
    return pMember;
}

void CRGeneratedTrusses::vAddBracingMemberAtLevel(const CGLine& line, CRTruss* pTrussA, CRTruss* pTrussB)
{
    if (bHasTrussOnLine(*pDoc->pGetTrussAr(), line))
        return;
    CRTruss* pMember = pAddBracingMember(line, pTrussA, pTrussB);
    // Both ends take the start's height, so the member is level whatever the height of the line's
    // end.
    vSetTrussEndLevels(pMember, line.m_ptStart.z, line.m_ptStart.z);
}

void CRGeneratedTrusses::vAddMemberPair(const CGLine& line, CRTruss* pTrussA, CRTruss* pTrussB)
{
    // One test covers both members and must come before the tie member is added; neither method
    // called below makes it.
    if (bHasTrussOnLine(*pDoc->pGetTrussAr(), line))
        return;
    vAddTieMember(pTrussA, pTrussB, line);
    pAddBracingMember(line, pTrussA, pTrussB);
}

void CRGeneratedTrusses::vAddTieMember(CRTruss* pTrussA, CRTruss* pTrussB, const CGLine& line)
{
    CRTruss* pMember = pCreateTieMember(pTrussA, pTrussB, line.m_ptStart);
    pMember->vAdd(pDoc);
    // Taken from the tie member's own points, as its line is not the one passed in.
    pMember->m_nRefLine = nSideCode(CGLine(pMember->m_Pnt[0], pMember->m_Pnt[1]), line.GetMidPnt());
    arTrusses.Add(pMember);
}

CRTruss* CRGeneratedTrusses::pCreateTieMember(CRTruss* pTrussA, CRTruss* pTrussB, const CGPoint& p)
{
    using namespace kvgenerated;
    CGLine line;
    GetShiftedFootLine(line, pTrussA, pTrussB, p, 0.0);
    // Headroom under 226 makes a beam of family 2, otherwise a main truss of family 0; exactly 226
    // is still a main truss.
    const bool bBeam = dGetHeadroom(line, pDoc) < dLowestMainHeadroom;
    CRTruss* pMember = pNewMember(pDoc, bBeam ? 2 : 0, 0);
    pMember->vSetPnt(0, line.m_ptStart);
    pMember->vSetPnt(1, line.m_ptEnd);
    pMember->vSetEndLink(0, pTrussA, nLinkCode);
    pMember->vSetEndLink(1, pTrussB, nLinkCode);
    if (bBeam)
    {
        // 0 means truss A gave no depth, and the new member's own stays.
        const int d = nGetSupportDim(pTrussA);
        if (d > 0)
            pMember->m_Dimensions.vSetDim(2, d);
        if (pDoc != nullptr && bIsCode15(pDoc->eDesignCode))
            pMember->vSetWidth(dBeamWidth, false);
    }
    double dLevel = 0.0;
    if (const CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, *pMember->pGetPnt(0)))
    {
        CGLine lineA;
        pTrussA->GetLine(lineA);
        const CGPoint ptMidA = lineA.GetMidPnt();
        // The second height is taken beside the member, away from A's middle.
        const bool bLeft = CGLine(ptMidA, ptPolarPnt(ptMidA, 1000.0, line.dGetAngle())).bIsLeft(line.m_ptStart);
        dLevel = dGetBeamLevelUnderRoof(pDoc, pSurface, line, pMember->dGetThickness(), bLeft);
    }
    else
        dLevel = pMember->m_Dimensions.nGetDimAt(2) + p.z;
    // The same level goes to both ends. Without a roof it is the member's own depth on top of p:
    // 235 over 2700 gives 2935.
    vSetTrussEndLevels(pMember, dLevel, dLevel);
    return pMember;
}

void CRGeneratedTrusses::vFinish()
{
    if (arTrusses.GetSize() == 0)
        return;
    // The marks are assigned before the model update; when no member was made, both are skipped.
    vAssignMarksToNewTrusses(pDoc, arTrusses);
    pDoc->vUpdateModel(kvgenerated::nModelStage);
}
