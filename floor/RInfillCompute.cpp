// Laying out one infill section: from its bounding trusses and the roof over
// them the outline, the support points, the profile truss's joints and the
// strips the openings cut, then a fresh set of loose-timber members. Also
// the sketch an undesigned profile truss draws of its sections.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/RZolJoint.h"
#include "designlink/TrussMarks.h"
#include "roof/RRoofSurface.h"
#include "trussdata/RFormats.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"

#include <cmath>
#include <utility>

namespace kvinfillcompute
{
// Lines that only touch at an end may still bound a section; a real
// crossing may not.
bool bCrossInside(const CRInfillSection& s)
{
    CGPoint x;
    if (!bIntersectSegments(s.m_pntProfileStart, s.m_pntProfileEnd, s.m_pntFarStart, s.m_pntFarEnd, x))
        return false;
    // A crossing near any of the four ends counts as touching, so two trusses that meet in a
    // corner still bound a section.
    for (const CGPoint* p : {&s.m_pntProfileStart, &s.m_pntProfileEnd, &s.m_pntFarStart, &s.m_pntFarEnd})
        if (x.bNear2D(*p))
            return false;
    return true;
}

} // namespace kvinfillcompute

// The outline steps shared by the layout and the preview; false where the
// layout stops. bSwapped tells whether the corners were turned round.
static bool bPrepareOutline(CRInfillSection& s, CKapDoc* pDoc, double& dAcross, bool& bSwapped)
{
    // The profile truss must not be null, which both callers check. The section's own points are
    // refreshed here, so they change even when a later step returns false, and a preview changes
    // them as well.
    CRTruss* pProfile = s.m_pProfileTruss;
    pProfile->GetAxisPnt(s.m_pntProfileStart, 0);
    pProfile->GetAxisPnt(s.m_pntProfileEnd, 1);
    if (s.m_pSecondTruss != nullptr)
    {
        s.m_pSecondTruss->GetAxisPnt(s.m_pntFarStart, 0);
        s.m_pSecondTruss->GetAxisPnt(s.m_pntFarEnd, 1);
    }
    else
    {
        // Without a second truss the section's stored line stands in as the far side.
        s.m_pntFarStart = s.m_pntLineStart;
        s.m_pntFarEnd = s.m_pntLineEnd;
    }
    if (kvinfillcompute::bCrossInside(s))
        return false;
    CRRoofSurface* pSurface = s.pGetRoofSurface(pDoc);
    if (pSurface == nullptr)
        return false;
    CGPoint ptBase1, ptBase2;
    pSurface->vGetBase1Pnt(ptBase1);
    pSurface->bGetBase2Pnt(ptBase2);
    if (!s.bBuildOutline(dGetAngle(ptBase1, ptBase2)))
        return false;
    // The roof heights are taken on copies, so the corners themselves are not altered by the
    // lookup.
    CGPoint c1 = s.m_pntCorner1, c2 = s.m_pntCorner2;
    pSurface->GetSurfacePnt(c1);
    pSurface->GetSurfacePnt(c2);
    // Corner 1 is to be the lower end. With heights of 3200 and 2700 the ends are exchanged;
    // corners 3 and 4 go along so that 1 stays opposite 3, and 2 opposite 4.
    bSwapped = c1.z > c2.z;
    if (bSwapped)
    {
        std::swap(s.m_pntCorner1, s.m_pntCorner2);
        std::swap(s.m_pntCorner3, s.m_pntCorner4);
    }
    // Where the section runs to a point at corners 1 and 3, they give no direction, so the other
    // end supplies the angle.
    dAcross = s.m_pntCorner1.bNear2D(s.m_pntCorner3) ? dGetAngle(s.m_pntCorner2, s.m_pntCorner4)
                                                      : dGetAngle(s.m_pntCorner1, s.m_pntCorner3);
    return true;
}

void CRInfillSection::vCompute(CKapDoc* pDoc)
{
    // A section with a designed member is left exactly as it is, outline included.
    if (m_pProfileTruss == nullptr || pDoc == nullptr || bHasDesignedMember())
        return;
    m_bDormer = m_pProfileTruss->bHasDormer();
    const short nDesignState = m_pProfileTruss->m_nDesignState;
    // State 0 gets no members, and old ones are removed; vDrawUndesigned draws its sketch for this
    // state only.
    if (nDesignState == 0)
    {
        vClearMembers(pDoc, m_arMembers);
        return;
    }
    double dAcross = 0.0;
    bool bSwapped = false;
    if (!bPrepareOutline(*this, pDoc, dAcross, bSwapped))
        return;
    // State 0 has already returned, so this branch takes negative states: their supports come from
    // the walls, those of higher states from the truss's own joints.
    if (nDesignState < 1)
        vFindWallSupports(pDoc);
    else
        vFindJointSupports(pDoc);
    if (bSwapped)
    {
        std::swap(m_pntStartJoint, m_pntEndJoint);
        std::swap(m_bStartJoint, m_bEndJoint);
    }
    vFindJointsAndOpenings(pDoc, dAcross);
    // Supports, joints and opening strips have been refreshed by now, so an unchanged section
    // saves only the rebuilding of its members.
    if (m_arMembers.GetSize() > 0 && !bHasChanged())
        return;
    vClearMembers(pDoc, m_arMembers);

    // Passed to vCreateRidgeBeams and then to vCreateRafters, so the ridge beams have to be
    // created before the rafters.
    CRTrussAr aRidge;
    if (m_bDormer)
    {
        vCreateBinders(pDoc, dAcross);
        vCreateAtticJoists(pDoc, dAcross);
        vCreateEavesBeams(pDoc, dAcross);
        vCreateCeilingJoists(pDoc, dAcross);
        // With a dormer the binders are always created first, and this case moves them behind the
        // members made so far.
        if (m_nBinderLevel == 1 && m_nCeilingJoistDir != 1)
            vMoveBindersLast(pDoc);
        vCreateRidgeBeams(pDoc, dAcross, aRidge);
        vCreatePurlins(pDoc, dAcross);
        vCreateCollars(pDoc, dAcross);
        vCreateRafters(pDoc, dAcross, aRidge);
        if (m_nAtticJoistDir == 1)
            vTurnBindersIntoFloorJoists(pDoc);
    }
    else
    {
        // Without a dormer, binders need m_nCeilingJoistDir 0: level 0 creates them here, level 1
        // only after the ridge beams, and other combinations create none.
        if (m_nBinderLevel == 0 && m_nCeilingJoistDir == 0)
            vCreateBinders(pDoc, dAcross);
        vCreateEavesBeams(pDoc, dAcross);
        vCreateCeilingJoists(pDoc, dAcross);
        vCreateRidgeBeams(pDoc, dAcross, aRidge);
        if (m_nBinderLevel == 1 && m_nCeilingJoistDir == 0)
            vCreateBinders(pDoc, dAcross);
        vCreateTrimmerJoists(pDoc, dAcross);
        vCreatePurlins(pDoc, dAcross);
        vCreateRafters(pDoc, dAcross, aRidge);
    }
    vLinkMembers();

    // Members of one mark share the largest load width their openings give.
    CStringArray asMarks;
    vGetTrussMarks(m_arMembers, asMarks);
    for (INT_PTR i = 0; i < asMarks.GetSize(); ++i)
    {
        CObArray aGroup;
        // The group is drawn from all trusses of the document, so members of other sections with
        // the same mark get the load width too.
        vGetTrussesByMark(*pDoc->pGetAllTrussAr(), asMarks[i], aGroup);
        vSetLoadSpacing(pDoc, aGroup);
    }
    // Stored only after a full rebuild; the early returns above leave the previous state in place.
    vStoreComputedState();
    vSetMemberLayers();
}

void CRInfillSection::vTurnBindersIntoFloorJoists(CKapDoc* pDoc)
{
    CRTrussAr aBinders, aJoists;
    vGetBinders(aBinders);
    vGetAtticJoists(aJoists);
    if (aJoists.GetSize() == 0)
        return;
    // The former binders take half the load spacing of the first attic joist: 600 there gives 300
    // here. Without attic joists the binders stay unchanged.
    const double dLoadCC = aJoists.pGetTruss(0)->dGetLoadCC() / 2.0;
    for (INT_PTR i = 0; i < aBinders.GetSize(); ++i)
    {
        CRTruss* pBinder = aBinders.pGetTruss(i);
        // The variant is set before the mark is requested, because strGetMemberMark is given the
        // binder itself.
        pBinder->m_Type.m_nVariant = 8;
        pBinder->vSetMark(strGetMemberMark(pDoc->pGetFormats(), pBinder, aJoists));
        pBinder->vSetLoadCC(dLoadCC);
    }
}

void CRInfillSection::vClearMembers(CKapDoc* pDoc, CRTrussAr& aMembers)
{
    if (aMembers.GetSize() == 0)
        return;
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
        if (CRTruss* pMember = aMembers.pGetTruss(i))
        {
            // Each member lets go of this section and leaves the frames before the document
            // deletes it, so neither is left pointing at a deleted truss. Without a document the
            // members are only detached and dropped from the list.
            pMember->vRemoveInfillSection(this);
            if (pDoc != nullptr)
                pDoc->vRemoveFromFrames(pMember);
        }
    if (pDoc != nullptr)
        pDoc->vDeleteObjects(aMembers);
    aMembers.RemoveAll();
}

void CRInfillSection::vFindJointSupports(CKapDoc* pDoc)
{
    m_pProfileTruss->bFindEndJoints(pDoc, m_pntStartJoint, m_bStartJoint, m_pntEndJoint, m_bEndJoint);
}

void CRInfillSection::vFindWallSupports(CKapDoc* pDoc)
{
    m_bStartJoint = m_bEndJoint = false;
    CRWall* pStartWall = nullptr;
    CRWall* pEndWall = nullptr;
    double dStart = 0.0, dEnd = 0.0;
    // A section rests on the walls of its profile truss's storey.
    CObArray aWalls;
    pDoc->vGetWallsForTruss(m_pProfileTruss, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        CGPointArray aCuts;
        if (pWall == nullptr || pWall->nIntersect(m_pntProfileStart, m_pntProfileEnd, aCuts, true, false) == 0)
            continue;
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            const double d1 = aCuts[k].dDist(m_pntCorner1), d2 = aCuts[k].dDist(m_pntCorner2);
            // The flags start false, so the first cut found serves both ends; later cuts replace
            // it only when nearer to corner 1 or corner 2.
            if (!m_bStartJoint || d1 < dStart)
            {
                m_pntStartJoint = aCuts[k];
                m_bStartJoint = true;
                dStart = d1;
                pStartWall = pWall;
            }
            if (!m_bEndJoint || d2 < dEnd)
            {
                m_pntEndJoint = aCuts[k];
                m_bEndJoint = true;
                dEnd = d2;
                pEndWall = pWall;
            }
        }
    }
    // One wall supports one end only: the end it is nearer to.
    if (m_bStartJoint && m_bEndJoint && pStartWall == pEndWall)
    {
        // If a single wall is cut 300 from corner 1 and 4000 from corner 2, it keeps the start and
        // the end goes unsupported. On equal distances the end is kept.
        if (dEnd > dStart)
            m_bEndJoint = false;
        else
            m_bStartJoint = false;
    }
}

void CRInfillSection::vFindJointsAndOpenings(CKapDoc* pDoc, double dAcross)
{
    CRZolJointAr aJoints;
    m_pProfileTruss->vGetJoints(pDoc, aJoints);
    // The list is emptied even when the truss has no joints, so points of an earlier layout cannot
    // linger.
    m_arProfileJoints.RemoveAll();
    if (aJoints.GetSize() > 0)
    {
        CGPoint ptOrigin;
        m_pProfileTruss->GetSidePnt(ptOrigin, -1, 0, 1);
        const double dAngle = m_pProfileTruss->dGetAngle();
        // Joints are held relative to the truss; its side point and angle place them in the
        // drawing.
        for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
            m_arProfileJoints.Add(aJoints[i]->GetPointAt(ptOrigin, dAngle));
    }
    m_arCeilingOpenings.RemoveAll();
    m_arRafterOpenings.RemoveAll();
    // Reset here because vGetOpeningSegments only ever sets it, and the two calls below share it:
    // one site-cut opening at either level is enough.
    m_bSiteCutOpening = false;
    vGetOpeningSegments(pDoc, dAcross, 0, m_arCeilingOpenings);
    vGetOpeningSegments(pDoc, dAcross, 2, m_arRafterOpenings);
}

// Appends two points per opening, the strip's start at 2k and its end at 2k + 1. The list should
// be empty on entry, since the widening and sorting below run over all its pairs.
void CRInfillSection::vGetOpeningSegments(CKapDoc* pDoc, double dAcross, int nLevel, CGPointArray& aSegments)
{
    if (nLevel != 0 && nLevel != 2)
        return;
    CObArray aOpenings;
    vGetStoreyOpenings(pDoc, aOpenings);
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
    {
        auto* pOpening = dynamic_cast<CROpening*>(aOpenings.GetAt(i));
        if (pOpening == nullptr || !pOpening->bHasActivePlacement() ||
            !(nLevel == 0 ? pOpening->bInCeiling() : pOpening->bInRafters()))
            continue;
        CGPointArray aBox;
        pOpening->vGetAlignedBox(pDoc, dAcross, aBox);
        if (!bBoxInOutline(aBox))
            continue;
        vProjectOpeningToProfile(dAcross, aBox, aSegments);
        if (pOpening->nGetIntersectMode() == CROpening::INTERSECT_SITE_CUT)
            m_bSiteCutOpening = true;
    }
    // The strip is widened by half the trimmer that will stand at each edge.
    const double dHalf = dGetInfillThickness(pDoc, nLevel == 0 ? 7 : 6) / 2.0;
    const INT_PTR nPairs = aSegments.GetSize() / 2;
    for (INT_PTR k = 0; k < nPairs; ++k)
    {
        CGPoint& p = aSegments[2 * k];
        CGPoint& q = aSegments[2 * k + 1];
        // Two coinciding points have no direction, so 0 is used and the strip still gets its
        // width.
        const double w = std::fabs(p.x - q.x) < 1e-4 && std::fabs(p.y - q.y) < 1e-4 ? 0.0 : dGetAngle(p, q);
        // Both ends move outwards: with a half thickness of 22.5, a strip of 900 becomes 945.
        p = ptPolarPnt(p, dHalf, w + 180.0);
        q = ptPolarPnt(q, dHalf, w);
        // The point nearer to corner 1 comes first in each pair, which the sorting below relies on
        // when it compares starts.
        if (q.dDist(m_pntCorner1) < p.dDist(m_pntCorner1))
            std::swap(p, q);
    }
    // Sorts the strips by the distance of their start from corner 1, moving both points of a pair
    // together so that no strip gets another's end.
    for (INT_PTR k = 0; k < nPairs; ++k)
        for (INT_PTR m = k + 1; m < nPairs; ++m)
            if (aSegments[2 * m].dDist(m_pntCorner1) < aSegments[2 * k].dDist(m_pntCorner1))
            {
                std::swap(aSegments[2 * m], aSegments[2 * k]);
                std::swap(aSegments[2 * m + 1], aSegments[2 * k + 1]);
            }
}

void CRInfillSection::vDrawUndesigned(CRTruss* pTruss, CRDrawContext* pDC)
{
    if (pTruss == nullptr || pDC == nullptr || !bIsProfileTruss(pTruss) || pTruss->m_nDesignState != 0)
        return;
    // Snap collecting is off while the sketch is drawn, and the earlier setting is put back at the
    // end; a return added in between would have to restore it too.
    const bool bWasCollecting = pDC->bSetCollectSnap(false);
    pDC->iSetLineType(0, 0.0, 0.0, 0.0, false);
    CGPointArray aStart, aEnd;
    CKapDoc* pDoc = pDC->pGetView() != nullptr ? pDC->pGetView()->GetDocument() : nullptr;
    vGetPreviewLines(pDoc != nullptr ? pDoc : pGetActiveDoc(), aStart, aEnd);
    for (INT_PTR i = 0; i < aStart.GetSize() && i < aEnd.GetSize(); ++i)
        pDC->vLine(aStart[i], aEnd[i]);
    pDC->bSetCollectSnap(bWasCollecting);
}

void CRInfillSection::vGetPreviewLines(CKapDoc* pDoc, CGPointArray& aStart, CGPointArray& aEnd)
{
    double dAcross = 0.0;
    bool bSwapped = false;
    if (m_pProfileTruss == nullptr || pDoc == nullptr || !bPrepareOutline(*this, pDoc, dAcross, bSwapped))
        return;
    vGetCeilingJoistLines(pDoc, dAcross, aStart, aEnd);
    vGetParallelLines(dAcross, aStart, aEnd);

    // Four lines at one to four fifths across the profile direction.
    const double n = dAcross + 90.0;
    auto dAlongN = [&](const CGPoint& ptFrom, const CGPoint& p) { return dGetStationAlongDir(ptFrom, n, p); };
    CGPoint p = m_pntCorner1;
    CGPoint x;
    // The spread starts at corner 1, or at the level of corner 3 if that lies further back along
    // n.
    if (iIntersectDirsPnt(m_pntCorner1, n, m_pntCorner3, dAcross, x) != 0 && dAlongN(m_pntCorner1, x) < 0.0)
        p = x;
    CGPoint q = p, q2 = p;
    const bool b2 = iIntersectDirsPnt(p, n, m_pntCorner2, dAcross, q) != 0;
    const bool b4 = iIntersectDirsPnt(p, n, m_pntCorner4, dAcross, q2) != 0;
    // The spread ends at whichever of corners 2 and 4 lies further along n. If they are at 5000
    // and 6000 from p, the step d is 1200 and the lines stand at 1200, 2400, 3600 and 4800.
    if (!b2 || (b4 && dAlongN(p, q2) > dAlongN(p, q)))
        q = q2;
    const double d = p.dDist(q) / 5.0;
    const double dProfile = dGetAngle(m_pntCorner1, m_pntCorner2);
    const double dFar = dGetAngle(m_pntCorner3, m_pntCorner4);
    for (int k = 1; k <= 4; ++k)
    {
        const CGPoint t = ptPolarPnt(p, k * d, dGetAngle(p, q));
        CGPoint a = t, b = t;
        // Each line is cut to the section's slanting sides, from the profile edge through corners
        // 1 and 2 to the far edge through corners 3 and 4.
        iIntersectDirsPnt(t, dAcross, m_pntCorner1, dProfile, a);
        iIntersectDirsPnt(t, dAcross, m_pntCorner3, dFar, b);
        aStart.Add(a);
        aEnd.Add(b);
    }
}

void vRecomputeInfillSectionsOfTrusses(CKapDoc* pDoc, const CObArray& aTrusses)
{
    CPBaseAr<CRInfillSection*> aSections;
    // The sections are collected before the first is computed, because vCompute deletes and
    // creates trusses and aTrusses may be the document's own array.
    vGetInfillSectionsOfTrusses(aTrusses, aSections);
    for (INT_PTR i = 0; i < aSections.GetSize(); ++i)
        aSections[i]->vCompute(pDoc);
}

void vRecomputeInfillSections(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        vRecomputeInfillSectionsOfTrusses(pDoc, *pDoc->pGetTrussAr());
}
