// Where the distributed members of an infill section lie: ceiling joists,
// collars, attic floor joists and rafters, each layout choosing from the
// section's settings which distributor runs over which part of the outline.
// Dormer layouts narrow the outline to a part of the profile side and put
// it back afterwards.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/RZolJoint.h"
#include "runtime/TypeSelect.h"
#include "trussdata/RFormats.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

namespace kvinfilllayouts
{

// The distance between the centre lines of two members that touch side by side, half of each
// thickness: 45 and 70 give 57.5. dGetInfillThickness returns 0 for a document without formats, so
// the offsets built on this collapse to 0 there.
double dHalfSum(CKapDoc* pDoc, int nVariant1, int nVariant2)
{
    return (dGetInfillThickness(pDoc, nVariant1) + dGetInfillThickness(pDoc, nVariant2)) / 2.0;
}

// The point moved in the direction onto the line through ptOn in direction dLine.
CGPoint ptOnto(const CGPoint& p, double dDir, const CGPoint& ptOn, double dLine)
{
    CGPoint x = p;
    // Without a crossing, as with parallel directions, the point comes back where it was, so
    // callers need no failure branch.
    if (iIntersectDirsPnt(p, dDir, ptOn, dLine, x) == 0)
        return p;
    // The move is meant in plan only, so the point keeps its own height whatever the crossing
    // carries.
    x.z = p.z;
    return x;
}

// Restores the outline it saved when it goes out of scope.
class COutlineKeeper
{
public:
    // The outline is copied on construction, so the keeper must be declared before the corners are
    // changed. It holds the section by reference and must not outlive it. Copying is barred
    // because a second keeper would write the outline back a second time.
    explicit COutlineKeeper(CRInfillSection& s) : m_s(s) { m_s.GetOutline(m_saved); }
    ~COutlineKeeper() { m_s.vSetOutline(m_saved); }
    COutlineKeeper(const COutlineKeeper&) = delete;
    COutlineKeeper& operator=(const COutlineKeeper&) = delete;

private:
    CRInfillSection& m_s;
    CRInfillSection::COutline m_saved;
};

// The direction along the profile side from s1 towards s2.
double dAlongFrom(const CGPoint& s1, const CGPoint& s2, double dAcross)
{
    // The result is square to dAcross and not brought back into 0 to 360: with dAcross at 300 and
    // s2 on the left it is 390. A caller wanting the way from s2 back to s1 adds 180.
    return bIsLeftOfLine(s1, dAcross, s2) ? dAcross + 90.0 : dAcross - 90.0;
}
} // namespace kvinfilllayouts


// Lays one set of lines parallel to the template a-b, in one of three ways: outwards from the
// middle of the span, from ptFirst to ptLast, or from ptLast back to ptFirst. Lines are appended,
// so what the arrays hold already stays. When the section is centred, bFromLast has no effect.
void CRInfillSection::vDistributeTemplate(const CGPoint& a, const CGPoint& b, const CGPoint& ptFirst,
                                          const CGPoint& ptLast, double dAcross, double dOffset, double dSpacing,
                                          bool bFromLast, CGPointArray& aStart, CGPointArray& aEnd) const
{
    if (m_bCentre)
    {
        const CGPoint c = ptFirst.GetMid(ptLast);
        CGPoint p, q;
        // The middle line is laid here, moved dOffset off the template along dAcross, and is left
        // out if the clipped line does not meet the outline. The two halves below are laid either
        // way.
        if (bClipToOutline(ptPolarPnt(a, dOffset, dAcross), ptPolarPnt(b, dOffset, dAcross), p, q))
        {
            aStart.Add(p);
            aEnd.Add(q);
        }
        // Direction and offset are both reversed for this half: an offset of -45 along dAcross +
        // 180 points to the same place as 45 along dAcross. Changing one without the other would
        // set the halves off against different lines.
        vDistributeBetweenLines(c, ptFirst, a, b, dAcross + 180.0, -dOffset, dSpacing, aStart, aEnd);
        vDistributeBetweenLines(c, ptLast, a, b, dAcross, dOffset, dSpacing, aStart, aEnd);
    }
    else if (!bFromLast)
        vDistributeBetweenLines(ptFirst, ptLast, a, b, dAcross, dOffset, dSpacing, aStart, aEnd);
    else
        vDistributeBetweenLines(ptLast, ptFirst, a, b, dAcross + 180.0, dOffset, dSpacing, aStart, aEnd);
}

// Picks the layout and appends its lines, which vCreateCeilingJoists then cuts at binders and
// openings. The two direction tests differ: a dormer section takes the cross layout for any
// direction other than 0, an ordinary one only for 1.
void CRInfillSection::vGetCeilingJoistLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart, CGPointArray& aEnd)
{
    if (m_bDormer)
    {
        if (m_nCeilingJoistDir != 0)
            vGetDormerCrossJoistLines(pDoc, dAcross, aStart, aEnd);
        else
            vGetDormerJoistLines(pDoc, dAcross, aStart, aEnd);
        return;
    }
    if (m_nCeilingJoistDir == 1)
    {
        vGetCrossJoistLines(dAcross, aStart, aEnd);
        return;
    }
    CGPoint ptFirst, ptLast, a, b;
    vGetSpanLimits(dAcross, ptFirst, ptLast);
    vGetSupportLine(a, b);
    // Four or more opening points turn the distribution round so that it starts at the last limit.
    // The attic joists use the same count to turn round, and vGetRafterLines uses it to change
    // layout, so the threshold belongs to all of them.
    const bool bFromLast = m_arRafterOpenings.GetSize() >= 4;
    // The middle point is a temporary, so this expression yields a copy whose life the reference
    // extends. The anchor follows the same order of choice as vDistributeTemplate, centre before
    // last before first, and the two must agree.
    const CGPoint& ptLine = m_bCentre ? ptFirst.GetMid(ptLast) : bFromLast ? ptLast : ptFirst;
    // The support line is slid along dAcross until both its points lie on the line square to
    // dAcross through the anchor. That makes it the template from which the spacing is counted.
    a = kvinfilllayouts::ptOnto(a, dAcross, ptLine, dAcross + 90.0);
    b = kvinfilllayouts::ptOnto(b, dAcross, ptLine, dAcross + 90.0);
    vDistributeTemplate(a, b, ptFirst, ptLast, dAcross, kvinfilllayouts::dHalfSum(pDoc, 1, 0), m_dSpacing, bFromLast, aStart, aEnd);
}

// Lays joists along dAcross, spread between the two support joints. Both joints must be known,
// since they bound the spread; with one missing nothing is added.
void CRInfillSection::vGetCrossJoistLines(double dAcross, CGPointArray& aStart, CGPointArray& aEnd)
{
    if (!m_bStartJoint || !m_bEndJoint)
        return;
    // A joist stands right at each support unless the section has eaves beams, which
    // vCreateEavesBeams makes as members of their own. A support whose ray misses the far side
    // gets no joist.
    if (!m_bEavesBeam)
        for (const CGPoint* pSupport : {&m_pntStartJoint, &m_pntEndJoint})
        {
            CGPoint p;
            if (bIntersectSegmentRay(m_pntCorner3, m_pntCorner4, *pSupport, dAcross, p))
            {
                aStart.Add(*pSupport);
                aEnd.Add(p);
            }
        }
    vDistributeAcrossOpenings(m_pntStartJoint, m_pntEndJoint, dAcross,
                              kvinfilllayouts::dAlongFrom(m_pntStartJoint, m_pntEndJoint, dAcross), m_dSpacing, aStart, aEnd);
}

// Lays cross joists only in the two strips outside the binder range, from each end of the profile
// side up to the nearest outer binder. It therefore needs both support joints and a range from
// bGetBinderRange.
void CRInfillSection::vGetDormerCrossJoistLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart,
                                                CGPointArray& aEnd)
{
    if (!m_bStartJoint || !m_bEndJoint)
        return;
    CGPoint s1, s2;
    if (!bGetBinderRange(pDoc, dAcross, s1, s2))
        return;
    const double d = kvinfilllayouts::dAlongFrom(s1, s2, dAcross);
    // One end of the profile side up to the binders, then the other.
    auto bPart = [&](const CGPoint& ptFrom, const CGPoint& ptTo, const CGPoint& ptSupport, const CGPoint& ptLimit,
                     double dAlong) {
        // The keeper lives as long as one call of the lambda, so the outline is whole again before
        // the second strip is narrowed. Without it the second strip would be cut out of the first.
        kvinfilllayouts::COutlineKeeper keep(*this);
        vShrinkOutline(ptFrom, ptTo, dAcross);
        CGPoint p, q;
        // Corners 1 and 2 now bound the strip alone. A support whose ray misses that stretch
        // returns false, which also keeps the other strip from being laid when it happens in the
        // first call.
        if (!bIntersectSegmentRay(m_pntCorner1, m_pntCorner2, ptSupport, dAcross, p))
            return false;
        // Missing the far side is milder than missing the profile side: this strip stays empty,
        // but true is returned and the other strip still gets its turn.
        if (bIntersectSegmentRay(m_pntCorner3, m_pntCorner4, p, dAcross, q))
        {
            if (!m_bEavesBeam)
            {
                aStart.Add(p);
                aEnd.Add(q);
            }
            vDistributeAcrossOpenings(p, ptLimit, dAcross, dAlong, m_dSpacing, aStart, aEnd);
        }
        return true;
    };
    if (!bPart(m_pntCorner1, s1, m_pntStartJoint, s1, d))
        return;
    // The second strip is filled from its outer end inwards, hence the limit s2 and the direction
    // turned by 180. Its result is not needed, as nothing follows.
    bPart(s2, m_pntCorner2, m_pntEndJoint, s2, d + 180.0);
}

// Lays joists square to dAcross in the two strips outside the binder range. Both strips share one
// template and one pair of span limits, so their joists continue the same spacing on either side
// of the dormer.
void CRInfillSection::vGetDormerJoistLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart, CGPointArray& aEnd)
{
    CGPoint s1, s2;
    if (!bGetBinderRange(pDoc, dAcross, s1, s2))
        return;
    CGPoint ptFirst, ptLast, a, b;
    // The limits and the support line are read while the outline is still whole. Read after the
    // narrowing, they could differ between the strips and the joists would no longer line up.
    vGetSpanLimits(dAcross, ptFirst, ptLast);
    vGetSupportLine(a, b);
    const bool bFromLast = m_arRafterOpenings.GetSize() >= 4;
    const CGPoint ptLine = m_bCentre ? ptFirst.GetMid(ptLast) : bFromLast ? ptLast : ptFirst;
    a = kvinfilllayouts::ptOnto(a, dAcross, ptLine, dAcross + 90.0);
    b = kvinfilllayouts::ptOnto(b, dAcross, ptLine, dAcross + 90.0);
    // The template is ordered so that a is the end nearer corner 3 and b the end nearer corner 4.
    // The two calls below rely on this when they pass a-b for the first strip and b-a for the
    // second.
    if (a.dDist(m_pntCorner4) < a.dDist(m_pntCorner3))
        std::swap(a, b);
    const double e1 = kvinfilllayouts::dHalfSum(pDoc, 1, 0);
    {
        kvinfilllayouts::COutlineKeeper keep(*this);
        vShrinkOutline(m_pntCorner1, s1, dAcross);
        vDistributeTemplate(a, b, ptFirst, ptLast, dAcross, e1, m_dSpacing, bFromLast, aStart, aEnd);
    }
    {
        kvinfilllayouts::COutlineKeeper keep(*this);
        vShrinkOutline(s2, m_pntCorner2, dAcross);
        // The second strip is treated as the mirror image of the first: corners 1 and 2 and
        // corners 3 and 4 change places, and the template is passed reversed to match. The swap
        // must follow vShrinkOutline, which is given s2 to corner 2 in the usual order, and the
        // keeper undoes both.
        std::swap(m_pntCorner1, m_pntCorner2);
        std::swap(m_pntCorner3, m_pntCorner4);
        vDistributeTemplate(b, a, ptFirst, ptLast, dAcross, e1, m_dSpacing, bFromLast, aStart, aEnd);
    }
}

// Lays the collars from the profile truss's joints of kind 2, after lifting these up the sloping
// supports. Exactly two joints are needed, one for each end of a collar; with another count
// nothing is added.
void CRInfillSection::vGetCollarLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart, CGPointArray& aEnd)
{
    CGPointArray aPnts, aCollarJoints;
    vGetProfileJointPnts(pDoc, m_pProfileTruss, 2, aPnts, aCollarJoints);
    vRaiseAlongSupports(pDoc, aCollarJoints);
    if (aCollarJoints.GetSize() != 2)
        return;
    // One height, that of the first raised joint, is given to both ends of each collar laid here.
    // It is taken now because p1 and p2 are moved about in plan below.
    const double zc = aCollarJoints[0].z;
    CGPoint ptFirst, ptLast;
    vGetSpanLimits(dAcross, ptFirst, ptLast);
    CGPoint p1 = kvinfilllayouts::ptOnto(aCollarJoints[0], dAcross, ptFirst, dAcross + 90.0);
    CGPoint p2 = kvinfilllayouts::ptOnto(aCollarJoints[1], dAcross, ptFirst, dAcross + 90.0);
    // Marks where this method's lines begin, so that the height loop at the end leaves earlier
    // entries in the caller's arrays alone.
    const INT_PTR nFrom = aStart.GetSize();
    if (m_nCollarDir == 1)
        vDistributeAcross(p1, p2, dAcross, kvinfilllayouts::dAlongFrom(p1, p2, dAcross), m_dSpacing, aStart, aEnd);
    else if (m_bCentre)
    {
        const CGPoint c = ptFirst.GetMid(ptLast);
        p1 = kvinfilllayouts::ptOnto(p1, dAcross, c, dAcross + 90.0);
        p2 = kvinfilllayouts::ptOnto(p2, dAcross, c, dAcross + 90.0);
        // Only the middle collar is moved off the template, by the half sum for variants 9 and 8,
        // so thicknesses of 45 and 45 move it by 45. The two halves run with offset 0.
        const double e9 = kvinfilllayouts::dHalfSum(pDoc, 9, 8);
        CGPoint p, q;
        if (bClipToOutline(ptPolarPnt(p1, e9, dAcross), ptPolarPnt(p2, e9, dAcross), p, q))
        {
            aStart.Add(p);
            aEnd.Add(q);
        }
        vDistributeBetweenLines(c, ptFirst, p1, p2, dAcross + 180.0, 0.0, m_dSpacing, aStart, aEnd);
        vDistributeBetweenLines(c, ptLast, p1, p2, dAcross, 0.0, m_dSpacing, aStart, aEnd);
    }
    else
        vDistributeBetweenLines(ptFirst, ptLast, p1, p2, dAcross, 0.0, m_dSpacing, aStart, aEnd);
    for (INT_PTR i = nFrom; i < aStart.GetSize(); ++i)
    {
        aStart[i].z = zc;
        aEnd[i].z = zc;
    }
}

// Lays the attic joists over the binder range alone, either along dAcross or square to it. If no
// range is found there is nothing to carry them and no lines are added.
void CRInfillSection::vGetAtticJoistLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart, CGPointArray& aEnd)
{
    CGPoint s1, s2;
    if (!bGetBinderRange(pDoc, dAcross, s1, s2))
        return;
    if (m_nAtticJoistDir == 1)
    {
        const double d = kvinfilllayouts::dAlongFrom(s1, s2, dAcross);
        // In this combination vCreateBinders makes no binders, so the ends of the range get joists
        // of their own, followed by the lines at the ceiling openings. The regular joists are then
        // spread between s1 and s2 as in the plain case.
        if (m_bDormer && m_nCeilingJoistDir == 1)
        {
            for (const CGPoint* pEnd : {&s1, &s2})
            {
                CGPoint q;
                if (bIntersectSegmentRay(m_pntCorner3, m_pntCorner4, *pEnd, dAcross, q))
                {
                    aStart.Add(*pEnd);
                    aEnd.Add(q);
                }
            }
            // The trimmers of the openings between the two outer binders.
            const bool bS1Left = bIsLeftOfLine(s1, dAcross, s2);
            const CGPoint l = bS1Left ? s1 : s2, r = bS1Left ? s2 : s1;
            const CGPoint l2 = ptPolarPnt(l, 0.001, d), r2 = ptPolarPnt(r, 0.001, d + 180.0);
            for (INT_PTR i = 0; i < m_arCeilingOpenings.GetSize(); ++i)
            {
                const CGPoint& t = m_arCeilingOpenings[i];
                CGPoint q;
                if (!bIsLeftOfLine(t, dAcross, l2) && !bIsLeftOfLine(r2, dAcross, t) &&
                    bIntersectSegmentRay(m_pntCorner3, m_pntCorner4, t, dAcross, q))
                {
                    aStart.Add(t);
                    aEnd.Add(q);
                }
            }
        }
        vDistributeAcross(s1, s2, dAcross, d, m_dAtticJoistSpacing, aStart, aEnd);
        return;
    }
    CGPoint ptFirst, ptLast;
    vGetSpanLimits(dAcross, ptFirst, ptLast);
    // The span limits were read above from the whole outline, so the spacing is counted from the
    // section's limits and the narrowed outline merely clips the lines. The keeper stays in force
    // to the end of the method, covering the three distributions below.
    kvinfilllayouts::COutlineKeeper keep(*this);
    vShrinkOutline(s1, s2, dAcross);
    const double e8 = kvinfilllayouts::dHalfSum(pDoc, 8, 0);
    if (m_bCentre)
    {
        const CGPoint c = ptFirst.GetMid(ptLast);
        CGPoint p, q;
        // The joist through the middle sits exactly on the centre line with no offset, and the
        // halves to either side both use e8. This differs from vDistributeTemplate, which moves
        // its middle line too.
        if (bGetChordThrough(c, dAcross + 90.0, 0.0, 0.0, p, q))
        {
            aStart.Add(p);
            aEnd.Add(q);
        }
        vDistributeClipped(c, ptFirst, dAcross + 180.0, e8, m_dAtticJoistSpacing, aStart, aEnd);
        vDistributeClipped(c, ptLast, dAcross, e8, m_dAtticJoistSpacing, aStart, aEnd);
    }
    else if (m_arRafterOpenings.GetSize() < 4)
        vDistributeClipped(ptFirst, ptLast, dAcross, e8, m_dAtticJoistSpacing, aStart, aEnd);
    else
        vDistributeClipped(ptLast, ptFirst, dAcross + 180.0, e8, m_dAtticJoistSpacing, aStart, aEnd);
}

// Gives the rafter lines in their final pieces. With four or more opening points they are built
// round the openings and returned as they are; otherwise parallel lines are cut at the ridge
// beams, then at hips, then at openings. The ridge list must be filled beforehand.
void CRInfillSection::vGetRafterLines(CKapDoc* pDoc, CRTrussAr& aRidge, double dAcross, CGPointArray& aStart,
                                      CGPointArray& aEnd)
{
    if (m_arRafterOpenings.GetSize() >= 4)
    {
        CArray<CGLine, const CGLine&> aLines;
        vGetRafterLinesAroundOpenings(pDoc, aRidge, dAcross, aLines);
        vSplitLines(aLines, aStart, aEnd);
        return;
    }
    // The cutting works on local arrays, so lines the caller already holds are neither cut nor
    // replaced.
    CGPointArray aS, aE;
    vGetParallelLines(dAcross, aS, aE);
    vCutLinesAtTrusses(aRidge, aS, aE);
    if (bProfileIsHip() || m_bDormer)
    {
        CGPointArray aPieceS, aPieceE;
        vGetPiecesToHips(*pDoc->pGetTrussAr(), aS, aE, aPieceS, aPieceE);
        // Pieces running to hips replace the whole set of lines. If none was found the lines stay
        // as they were, so a hip profile or dormer without usable hips still gets its rafters.
        if (aPieceS.GetSize() > 0)
        {
            aS.RemoveAll();
            aE.RemoveAll();
            aS.Append(aPieceS);
            aE.Append(aPieceE);
        }
    }
    CGPointArray aFar;
    vProjectToFarSide(dAcross, m_arRafterOpenings, aFar);
    vCutLinesAtOpenings(m_arRafterOpenings, aFar, aS, aE);
    aStart.Append(aS);
    aEnd.Append(aE);
}

// Looks for the two hips that bound a dormer, one nearest each end of the section's middle line.
// It adds both or none: if a single hip is nearest to both ends, the list stays empty. The order
// matters, as vCreatePurlins links piece i to hip i.
void CRInfillSection::vFindDormerHips(const CObArray& aTrusses, CRTrussAr& aHips) const
{
    const double dAlong = dGetAngle(m_pntCorner1, m_pntCorner2);
    const CGPoint p = m_pntCorner1.GetMid(m_pntCorner3);
    CGPoint q = p;
    // The middle line runs from p, halfway between corners 1 and 3, parallel to the profile side.
    // Its other end q lies level with corner 2.
    iIntersectDirsPnt(p, dAlong, m_pntCorner2, dAlong + 90.0, q);
    CRTruss* pNearP = nullptr;
    CRTruss* pNearQ = nullptr;
    double dP = 0.0, dQ = 0.0;
    CGPoint x;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr || !pTruss->m_Type.bIsDiagonalHipOrHipboard())
            continue;
        const CGPoint a = *pTruss->pGetPnt(0), b = *pTruss->pGetPnt(1);
        CGPoint ptCross;
        // A hip counts only if it crosses the profile side or the far side; others in the document
        // are passed over.
        if (!bIntersectSegments(a, b, m_pntCorner1, m_pntCorner2, ptCross) &&
            !bIntersectSegments(a, b, m_pntCorner3, m_pntCorner4, ptCross))
            continue;
        // A hip parallel to the middle line keeps the crossing found before.
        iIntersectDirsPnt(a, dGetAngle(a, b), p, dAlong, x);
        // The distance is measured from where the hip's line meets the middle line, not from the
        // hip's ends. On equal distances the hip found first is kept.
        if (pNearP == nullptr || x.dDist(p) < dP)
            pNearP = pTruss, dP = x.dDist(p);
        if (pNearQ == nullptr || x.dDist(q) < dQ)
            pNearQ = pTruss, dQ = x.dDist(q);
    }
    if (pNearP != nullptr && pNearQ != nullptr && pNearP != pNearQ)
    {
        aHips.Add(pNearP);
        aHips.Add(pNearQ);
    }
}

void CRInfillSection::vDropDormerRidgePnts(const CRTrussAr& aHips, CGPointArray& aRidgePnts) const
{
    const double dProfile = m_pProfileTruss != nullptr ? m_pProfileTruss->dGetAngle() : 0.0;
    CGPoint x;
    // Goes backwards because RemoveAt moves the later entries down; going forwards would skip the
    // point after each removal.
    for (INT_PTR i = aRidgePnts.GetSize() - 1; i >= 0; --i)
    {
        const CGPoint r = aRidgePnts[i];
        CGPoint q = r;
        // q is the foot of the ridge point on the line through corner 3 in the profile direction.
        // The stretch r to q is then tested against each hip.
        iIntersectDirsPnt(m_pntCorner3, dProfile, r, dProfile + 90.0, q);
        for (INT_PTR k = 0; k < aHips.GetSize(); ++k)
        {
            CRTruss* pHip = aHips.pGetTruss(k);
            const CGPoint a = *pHip->pGetPnt(0), b = *pHip->pGetPnt(1);
            bIntersectSegments(r, q, a, b, x);
            // To stay, a point's crossing must coincide exactly with the hip's second point and
            // lie at least 100 from its first, for each hip in turn. One hip that does not comply
            // removes the point. With an empty hip list the points all stay.
            if (x.dDist(a) < 100.0 || !(x.x == b.x && x.y == b.y))
            {
                aRidgePnts.RemoveAt(i);
                break;
            }
        }
    }
}
