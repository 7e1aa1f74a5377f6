/*
 * Works out the plan geometry and the member housekeeping behind an opening: where a line or
 * segment meets a member, which side edge a member is set on, and which members, infill sections
 * and marks change or go. The functions keep no state of their own and act on the document and
 * members passed in. vGetTrussesBetween gathers sections while it walks a list and hands them to
 * vTakeSections after the walk, since that call deletes them. The mark functions split a list into
 * groups and draw marks through GetNextMarkFor, setting one group's mark before drawing for the
 * next.
 */
#include "walls/OpeningApplyGeom.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/TrussFiles.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "floor/RInfillSection.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "trussedit/CollectSurfaces.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"
#include "walls/ROpening.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvopeningapply
{
double dNormalAngle(double dAngle)
{
    // fmod keeps the sign of the dividend, so a negative angle needs one more turn: -90 stays -90
    // and becomes 270, while 450 becomes 90 at once.
    const double d = std::fmod(dAngle, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

bool bGetRunAngleOf(CKapDoc* pDoc, CROpening& opening, double& dAngle)
{
    // The members cut are the opening's storey's, so the roof they run under
    // is too: while storeys are kept apart a lower roof of the floor below
    // under the point does not turn the run.
    CObArray aSurfaces;
    vCollectSurfacesOnLayerOf(pDoc, &opening, aSurfaces);
    CRRoofSurface* pSurface = pGetLowestRoofSurfaceIn(aSurfaces, opening.GetOrigin());
    if (pSurface == nullptr)
        return false;
    CGPoint ptBase1, ptBase2;
    pSurface->vGetBase1Pnt(ptBase1);
    // Two base points that coincide in plan give no direction. On this and the other false return
    // dAngle is left as the caller set it.
    if (!pSurface->bGetBase2Pnt(ptBase2) || ptBase1.bNear2D(ptBase2))
        return false;
    dAngle = dNormalAngle(::dGetAngle(ptBase1, ptBase2));
    return true;
}

bool bLineCrossesTruss(CRTruss* pTruss, const CGPoint& p, double dAngle, CGPoint& ptCross)
{
    if (pTruss == nullptr)
        return false;
    return bIntersectSegmentRay(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1), p, dAngle, ptCross);
}

bool bCrossesFaces(const CGPoint& a, const CGPoint& b, CRTruss* pTruss)
{
    // Both ends of the segment must stand at least this far from the line of the face being
    // crossed. An end closer than that counts as touching the face, and then the segment must run
    // through the opposite face as well.
    constexpr double dFaceClearance = 1.0;
    CGPoint f0, f1, g0, g1, ptCross;
    pTruss->GetSidePnt(f0, -1, 0, 0);
    pTruss->GetSidePnt(f1, -1, 1, 0);
    pTruss->GetSidePnt(g0, -1, 0, 2);
    pTruss->GetSidePnt(g1, -1, 1, 2);
    auto bClear = [&](const CGPoint& p, const CGPoint& q) {
        return dDistPntLine(p, q, a) >= dFaceClearance && dDistPntLine(p, q, b) >= dFaceClearance;
    };
    // Once the first face is hit, the answer is settled here: either both ends are clear of it or
    // the second face is crossed too. The second face is judged by its own clearance only when the
    // first is missed.
    if (bIntersectSegments(a, b, f0, f1, ptCross))
        return bClear(f0, f1) || bIntersectSegments(a, b, g0, g1, ptCross);
    if (bIntersectSegments(a, b, g0, g1, ptCross))
        return bClear(g0, g1);
    return false;
}

namespace
{
constexpr double dSameEdgeDir = 0.005;

// Onto the line through ptOrigin in the direction; each end projected.
void vProjectOntoLine(CRTruss* pTruss, const CGPoint& ptOrigin, double dAngle)
{
    const CGLine line(ptOrigin, ptPolarPnt(ptOrigin, 1000.0, dAngle));
    for (short i = 0; i < 2; ++i)
    {
        CGPoint& p = *pTruss->pGetPnt(i);
        const CGPoint foot = line.GetFootPnt(p);
        // Plan coordinates alone are replaced; the point's height stays as it was.
        p.x = foot.x;
        p.y = foot.y;
    }
    // The end points were written directly, so the flag for the plan outline has to be cleared
    // here.
    pTruss->m_bPlanOutlineValid = 0;
}
} // namespace

void vPlaceOnLeftSide(const CGPointArray& R, CRTruss* pTruss)
{
    const double dEdge = ::dGetAngle(R[0], R[3]);
    vProjectOntoLine(pTruss, R[0], dEdge);
    // The reference line depends on which way the member was drawn. One running from R0 to R3 gets
    // 0 and one running back gets 2, so its body falls on the same side either way; the right edge
    // uses the mirrored values.
    pTruss->m_nRefLine = bSameAngle(pTruss->dGetAngle(), dEdge, dSameEdgeDir) ? 0 : 2;
}

void vPlaceOnRightSide(const CGPointArray& R, CRTruss* pTruss)
{
    const double dEdge = ::dGetAngle(R[1], R[2]);
    vProjectOntoLine(pTruss, R[1], dEdge);
    pTruss->m_nRefLine = bSameAngle(pTruss->dGetAngle(), dEdge, dSameEdgeDir) ? 2 : 0;
}

bool bPntOnTruss(CRTruss* pTruss, const CGPoint& p)
{
    if (pTruss == nullptr)
        return false;
    CGLine extent;
    pTruss->GetExtentLine(extent);
    // An extent of no length has no direction to measure from. Otherwise a member 45 thick accepts
    // points up to 22.5 + 0.05 = 22.55 from its extent line.
    if (extent.dLength2D() <= 0.0)
        return false;
    return extent.dDistToLine(p) <= pTruss->dGetThickness() / 2.0 + 0.05;
}

bool bIsFloorJoist22(const CRTruss* pTruss)
{
    return pTruss != nullptr && pTruss->m_Type.m_nFamily == 2 && pTruss->m_Type.m_nVariant == 2;
}

bool bIsLooseTimber(const CRTruss* pTruss) { return pTruss != nullptr && pTruss->m_Type.m_nFamily == 5; }

bool bShareSection(const CRTruss* pA, const CRTruss* pB)
{
    if (pA == nullptr || pB == nullptr)
        return false;
    // Walking the sections of pA is enough, because a shared section must name both members.
    for (INT_PTR i = 0; i < pA->m_arInfillSections.GetSize(); ++i)
        if (const CRInfillSection* pSection = pA->m_arInfillSections[i];
            pSection != nullptr && pSection->bUsesTruss(pA) && pSection->bUsesTruss(pB))
            return true;
    return false;
}

void vEnsureInfillSection(CRTruss* pA, CRTruss* pB)
{
    if (pA == nullptr || pB == nullptr || pA == pB || bShareSection(pA, pB))
        return;
    // The two trusses hold the section; it goes with them.
    new CRInfillSection(pA, pB, false);
}

CRTruss* pCopyTruss(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    CRObAr aOld, aNew;
    // pDuplicate fills the two lists with old and new objects, and vUpdateRefs needs both to turn
    // the copy's references. This is done before the copy enters the document.
    auto* pCopy = static_cast<CRTruss*>(pTruss->pDuplicate(*pDoc, aOld, aNew));
    if (pCopy == nullptr)
        return nullptr;
    pCopy->vUpdateRefs(aOld, aNew);
    pCopy->m_Pnt[0] = pTruss->m_Pnt[0];
    pCopy->m_Pnt[1] = pTruss->m_Pnt[1];
    pCopy->vAdd(pDoc);
    return pCopy;
}

CGPoint ptTrussCentre(CRTruss* pTruss, int iEnd)
{
    CGPoint p;
    // Side index 1 is the middle of the member; 0 and 2 are the two faces used in bCrossesFaces.
    pTruss->GetSidePnt(p, -1, iEnd, 1);
    return p;
}

CGLine GetCentreLine(CRTruss* pTruss) { return CGLine(ptTrussCentre(pTruss, 0), ptTrussCentre(pTruss, 1)); }

void vDeleteTrusses(CKapDoc* pDoc, const CObArray& aTrusses)
{
    if (pDoc == nullptr || aTrusses.GetSize() == 0)
        return;
    // The document is handed a copy, so the caller's list is not the one it works on while
    // deleting.
    CObArray aCopy;
    aCopy.Copy(aTrusses);
    pDoc->vDeleteObjects(aCopy);
}

void vGetTrussesBetween(CKapDoc* pDoc, CRTruss* pA, CRTruss* pB, const CRTrussAr& aList, CRTrussAr& aResult)
{
    if (pA == nullptr || pB == nullptr)
        return;
    CGLine lineA, lineB;
    pA->GetLine(lineA);
    pB->GetLine(lineB);
    const CGPoint m = lineA.GetMidPnt(), n = lineB.GetMidPnt();
    std::vector<CRInfillSection*> aSections;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
    {
        CRTruss* pTruss = aList.pGetTruss(i);
        if (pTruss == nullptr || pTruss == pA || pTruss == pB || bIsLooseTimber(pTruss))
            continue;
        CGPoint ptCross;
        // The member's placement must cut the segment between the two midpoints, so one that
        // stands between the two but ends short of that segment is not taken.
        if (!bIntersectSegments(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1), m, n, ptCross))
            continue;
        // Members are appended, and what the caller already had in aResult stays. vTakeSections
        // may add more below, among them pA or pB when a gathered section holds them.
        aResult.Add(pTruss);
        for (INT_PTR k = 0; k < pTruss->m_arInfillSections.GetSize(); ++k)
        {
            CRInfillSection* pSection = pTruss->m_arInfillSections[k];
            if (pSection != nullptr && (pSection->bUsesTruss(pA) || pSection->bUsesTruss(pB)))
                vAddSectionOnce(aSections, pSection);
        }
    }
    vTakeSections(pDoc, aSections, aResult);
}

void vAddSectionOnce(std::vector<CRInfillSection*>& aSections, CRInfillSection* pSection)
{
    // One section can be reached from several members. It must be listed once, because
    // vTakeSections deletes each entry.
    if (pSection != nullptr && std::find(aSections.begin(), aSections.end(), pSection) == aSections.end())
        aSections.push_back(pSection);
}

void vTakeSections(CKapDoc* pDoc, const std::vector<CRInfillSection*>& aSections, CRTrussAr& aGone)
{
    for (CRInfillSection* pSection : aSections)
    {
        CRTrussAr aMembers;
        // The member list is copied first, since the section's own list is emptied and the section
        // deleted before the members are dealt with.
        aMembers.Copy(pSection->m_arMembers);
        pSection->vDetach();
        pSection->m_arMembers.RemoveAll();
        delete pSection;
        for (INT_PTR j = 0; j < aMembers.GetSize(); ++j)
        {
            CRTruss* pMember = aMembers.pGetTruss(j);
            if (pMember == nullptr)
                continue;
            if (pDoc != nullptr && pMember->bDesignFileExists(pDoc))
                vDeleteTrussFiles(pDoc, pMember);
            if (iFindInArray(aGone, pMember) < 0)
                aGone.Add(pMember);
        }
    }
}

CString GetNextMarkFor(CKapDoc* pDoc, const CRTrussType& type)
{
    // pDoc is used without a test, so the caller must pass a document. An empty string means no
    // mark could be drawn, and callers then keep the old one.
    CRFormats* pFormats = pDoc->pGetFormats();
    if (pFormats == nullptr)
        return CString();
    const int nIndex = pFormats->nGetFlatIndex(type.m_nFamily, type.m_nVariant);
    return pFormats->GetNextMarkIn(nIndex, *pDoc->pGetAllTrussAr());
}

void vRenewMarks(CKapDoc* pDoc, const CObArray& aTrusses)
{
    if (pDoc == nullptr)
        return;
    CObArray aLeft;
    aLeft.Copy(aTrusses);
    while (aLeft.GetSize() > 0)
    {
        auto* pFirst = static_cast<CRTruss*>(aLeft.GetAt(0));
        if (pFirst == nullptr)
        {
            aLeft.RemoveAt(0);
            continue;
        }
        CObArray aSame;
        vGetTrussesOfSameLength(aLeft, pFirst, aSame);
        // pFirst must be in its own group: the loop ends because each pass takes at least that
        // member out of aLeft.
        if (iFindInArray(aSame, pFirst) < 0)
            aSame.InsertAt(0, pFirst);
        vRemoveFromArray(aSame, aLeft);
        CString strMark = GetNextMarkFor(pDoc, pFirst->m_Type);
        // Without a type catalogue there is no mark to draw.
        if (strMark.IsEmpty())
            strMark = pFirst->m_strMark;
        for (INT_PTR i = 0; i < aSame.GetSize(); ++i)
            static_cast<CRTruss*>(aSame.GetAt(i))->vSetMark(strMark);
    }
}

void vRenewPartialMarks(CKapDoc* pDoc, const CObArray& aTrusses)
{
    if (pDoc == nullptr)
        return;
    CObArray aLeft;
    aLeft.Copy(aTrusses);
    while (aLeft.GetSize() > 0)
    {
        auto* pFirst = static_cast<CRTruss*>(aLeft.GetAt(0));
        if (pFirst == nullptr)
        {
            aLeft.RemoveAt(0);
            continue;
        }
        const CString strMark = pFirst->m_strMark;
        CObArray aTaken, aInDoc;
        vGetTrussesByMark(aLeft, strMark, aTaken);
        if (iFindInArray(aTaken, pFirst) < 0)
            aTaken.InsertAt(0, pFirst);
        vRemoveFromArray(aTaken, aLeft);
        vGetTrussesByMark(*pDoc->pGetTrussAr(), strMark, aInDoc);
        // Members of the mark outside the list keep it; the taken ones move on.
        if (aInDoc.GetSize() <= aTaken.GetSize())
            continue;
        CString strNew = GetNextMarkFor(pDoc, pFirst->m_Type);
        if (strNew.IsEmpty())
            strNew = strMark;
        for (INT_PTR i = 0; i < aTaken.GetSize(); ++i)
            static_cast<CRTruss*>(aTaken.GetAt(i))->vSetMark(strNew);
    }
}
} // namespace kvopeningapply
