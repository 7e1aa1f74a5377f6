// The design joints of a truss as the document holds them per design name,
// the ones of its own span, the joints at its supports, and the load width
// an opening gives a trimmer.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/RZolJoint.h"
#include "trussdata/RChord.h"
#include "walls/ROpening.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Collects a truss's joints from the document and turns them into plan points, drawing points,
// dimension chains and nearest-joint answers. Most queries start with vGetJoints and then drop
// what lies outside the truss with vFilterJointsInSpan, which also removes null entries, so later
// steps may dereference freely. The arrays hold the document's own joints and nothing here deletes
// them. A joint index refers to the unfiltered list of vGetJoints. The opening load width stands
// apart and asks the storey's openings instead.
void CRTruss::vGetJoints(CKapDoc* pDoc, CRZolJointAr& aOut)
{
    if (pDoc == nullptr)
        return;
    const CRZolJointAr* pJoints = pDoc->pFindZolJoint(m_strDesignName);
    // An empty list under the design name counts as missing, so the mark gets its turn.
    if (pJoints == nullptr || pJoints->GetSize() == 0)
        pJoints = pDoc->pFindZolJoint(m_strMark);
    if (pJoints != nullptr)
        aOut.Append(*pJoints);
}

// The window is measured from the design origin and shifted by the start extension. With an
// extension of 100, a near side point 500 away and a far one 4500 away, joints within -400 to 4600
// stay.
void CRTruss::vFilterJointsInSpan(CRZolJointAr& aJoints)
{
    CGPoint ptOrigin, ptSide0, ptSide1;
    GetDesignOriginOnCentre(ptOrigin);
    GetSidePnt(ptSide0, -1, 0, 0);
    GetSidePnt(ptSide1, -1, 1, 0);
    const double dFrom = m_dStartExtension - ptOrigin.dDist(ptSide0);
    const double dTo = ptOrigin.dDist(ptSide1) + m_dStartExtension;
    // Walking backwards keeps the remaining indices valid while entries are removed.
    for (INT_PTR i = aJoints.GetSize() - 1; i >= 0; --i)
        if (aJoints[i] == nullptr || !aJoints[i]->bIsWithin(dFrom, dTo))
            aJoints.RemoveAt(i);
}

namespace kvtrussjoints
{
// The bottom-side joints nearest to the two placement points, -1 where none;
// one joint cannot support both ends: the farther end lets it go.
void vPickEndJoints(const CRZolJointAr& aJoints, const CGPoint& ptOrigin, double dAngle, const CGPoint& pt0,
                    const CGPoint& pt1, INT_PTR& i0, INT_PTR& i1)
{
    // The entries are dereferenced unchecked, so the list must have been through
    // vFilterJointsInSpan.
    i0 = i1 = -1;
    double dBest0 = 0.0, dBest1 = 0.0;
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
    {
        if (!aJoints[i]->bIsBottomSide())
            continue;
        const CGPoint p = aJoints[i]->GetPointAt(ptOrigin, dAngle);
        const double d0 = p.dDist(pt0), d1 = p.dDist(pt1);
        // The index test seeds the best distance with the first candidate; on a tie the earlier
        // joint stays.
        if (i0 < 0 || d0 < dBest0)
            i0 = i, dBest0 = d0;
        if (i1 < 0 || d1 < dBest1)
            i1 = i, dBest1 = d1;
    }
    // Positions are compared, not indices, so two entries at one place count as one joint. If it
    // lies 300 from the first end and 2700 from the second, the second end gets -1 and no
    // next-best joint is sought. On equal distances the first end keeps it.
    if (i0 >= 0 && i1 >= 0
        && aJoints[i0]->GetPointAt(ptOrigin, dAngle).bNear2D(aJoints[i1]->GetPointAt(ptOrigin, dAngle)))
    {
        if (dBest1 >= dBest0)
            i1 = -1;
        else
            i0 = -1;
    }
}

// Puts a joint in the design's own plane, distance as x and height as z, without the truss's plan
// origin or angle.
CGPoint ptInDesign(const CRZolJoint& joint) { return CGPoint(joint.m_dMainDist, 0.0, joint.m_dMainHeight); }
} // namespace kvtrussjoints

// Both flags are always set, but a point is written only when its joint was found.
void CRTruss::bFindEndJoints(CKapDoc* pDoc, CGPoint& pt0, bool& bFound0, CGPoint& pt1, bool& bFound1)
{
    CRZolJointAr aJoints;
    vGetJoints(pDoc, aJoints);
    vFilterJointsInSpan(aJoints);
    CGPoint ptOrigin;
    GetDesignOriginOnCentre(ptOrigin);
    const double dAngle = dGetAngle();
    INT_PTR i0 = -1, i1 = -1;
    kvtrussjoints::vPickEndJoints(aJoints, ptOrigin, dAngle, m_Pnt[0], m_Pnt[1], i0, i1);
    bFound0 = i0 >= 0;
    bFound1 = i1 >= 0;
    if (bFound0)
        pt0 = aJoints[i0]->GetPointAt(ptOrigin, dAngle);
    if (bFound1)
        pt1 = aJoints[i1]->GetPointAt(ptOrigin, dAngle);
}

// Appends to both arrays. The end joints come first end first, and a lone entry does not tell
// which end it belongs to.
void CRTruss::vGetDesignJointPnts(CKapDoc* pDoc, CGPointArray& aJoints, CGPointArray& aEndJoints)
{
    using namespace kvtrussjoints;
    CRZolJointAr aOwn;
    vGetJoints(pDoc, aOwn);
    vFilterJointsInSpan(aOwn);
    for (INT_PTR i = 0; i < aOwn.GetSize(); ++i)
        aJoints.Add(ptInDesign(*aOwn[i]));
    CGPoint ptOrigin;
    GetDesignOriginOnCentre(ptOrigin);
    INT_PTR i0 = -1, i1 = -1;
    vPickEndJoints(aOwn, ptOrigin, dGetAngle(), m_Pnt[0], m_Pnt[1], i0, i1);
    for (INT_PTR i : {i0, i1})
        if (i >= 0)
            aEndJoints.Add(ptInDesign(*aOwn[i]));
}

// Kind 1 dimensions the top chord joints above the highest point, kind 2 the bottom ones from the
// lowest. The points are appended as start and end pairs, one pair for each gap.
bool CRTruss::bGetJointDimPnts(CKapDoc* pDoc, int nKind, double dOffset, CGPointArray& aPnts)
{
    if (nKind != 1 && nKind != 2)
        return false;
    CRZolJointAr aOwn;
    vGetJoints(pDoc, aOwn);
    vFilterJointsInSpan(aOwn);
    std::vector<double> aStations;
    double dLow = 0.0, dHigh = 0.0;
    bool bAny = false;
    const auto vGrow = [&](double z) {
        dLow = bAny ? std::min(dLow, z) : z;
        dHigh = bAny ? std::max(dHigh, z) : z;
        bAny = true;
    };
    for (INT_PTR i = 0; i < aOwn.GetSize(); ++i)
    {
        const CRZolJoint& joint = *aOwn[i];
        // Every joint in the span widens the height range, though only chord joints of the chosen
        // side give a mark.
        vGrow(joint.m_dMainHeight);
        if (joint.bIsChordJoint() && (nKind == 1 ? joint.bIsTopSide() : joint.bIsBottomSide()))
            aStations.push_back(joint.m_dMainDist);
    }
    // The chain clears the whole truss, not only its joints.
    if (bHasGeometry(pDoc))
        for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
            if (auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]))
                for (INT_PTR k = 0; k < pChord->m_SiteCutOutline.m_aPnts.GetSize(); ++k)
                    vGrow(pChord->m_SiteCutOutline.m_aPnts[k].z);
    // std::unique compares neighbours only, so the stations must be sorted first: 2000, 1000,
    // 1000.05 becomes 1000, 2000.
    std::sort(aStations.begin(), aStations.end());
    // A joint on both chords, or two joints at one place, is one mark.
    aStations.erase(std::unique(aStations.begin(), aStations.end(),
                                [](double a, double b) { return std::fabs(a - b) <= 0.1; }),
                    aStations.end());
    // The offset is added for both kinds, so a chain below the truss needs a negative one. With
    // heights from 0 to 2400, kind 1 and offset 300 give 2700; kind 2 and -300 give -300.
    const double z = (nKind == 1 ? dHigh : dLow) + dOffset;
    // Writing i + 1 on the left avoids the unsigned wrap that size() - 1 would give for an empty
    // list.
    for (size_t i = 0; i + 1 < aStations.size(); ++i)
    {
        aPnts.Add(CGPoint(aStations[i], 0.0, z));
        aPnts.Add(CGPoint(aStations[i + 1], 0.0, z));
    }
    return aStations.size() >= 2;
}

// Mode 1 looks at ceiling openings and mode 2 at rafter openings; the first one that yields a
// width decides.
bool CRTruss::bGetOpeningLoadWidth(CKapDoc* pDoc, double& dWidth)
{
    if (pDoc == nullptr || (m_nOpeningMode != 1 && m_nOpeningMode != 2))
        return false;
    // The opening the truss trims is one of its storey: another floor's
    // opening crossing it in plan gives it no load width while storeys are
    // kept apart.
    CObArray aOpenings;
    pDoc->vGetOpeningsOnLayerOf(this, aOpenings);
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
    {
        auto* pOpening = dynamic_cast<CROpening*>(aOpenings.GetAt(i));
        if (pOpening == nullptr || !(m_nOpeningMode == 1 ? pOpening->bInCeiling() : pOpening->bInRafters()))
            continue;
        if (pOpening->bGetLoadWidth(this, dWidth))
            return true;
    }
    return false;
}


// The index counts in the full list of vGetJoints, and the result is left alone on failure.
bool CRTruss::bGetJointPos(CKapDoc* pDoc, int nJoint, bool b3D, CGPoint& ptResult)
{
    CRZolJointAr aJoints;
    vGetJoints(pDoc, aJoints);
    if (nJoint < 0 || nJoint >= aJoints.GetSize() || aJoints[nJoint] == nullptr)
        return false;
    // Only a joint of the truss's own span has a place on it.
    CRZolJointAr aOwn;
    // A list of one lets the shared span filter judge this joint without disturbing the index.
    aOwn.Add(aJoints[nJoint]);
    vFilterJointsInSpan(aOwn);
    if (aOwn.GetSize() == 0)
        return false;
    CGPoint ptOrigin;
    GetDesignOriginOnCentre(ptOrigin);
    ptResult = b3D ? aJoints[nJoint]->GetPointAtOffset(ptOrigin, dGetAngle())
                   : aJoints[nJoint]->GetPointAt(ptOrigin, dGetAngle());
    return true;
}

// Joints standing over each other in plan are told apart by height: for a point at 2000, joints at
// 0 and 2400 differ by 2000 and 400, so the second wins. The index returned suits bGetJointPos; -1
// means none matched.
int CRTruss::nFindNearestJoint(CKapDoc* pDoc, const CGPoint& p)
{
    CRZolJointAr aJoints;
    vGetJoints(pDoc, aJoints);
    int nBest = -1;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
    {
        CGPoint q;
        if (!bGetJointPos(pDoc, int(i), false, q) || !q.bNear2D(p))
            continue;
        const double d = std::fabs(q.z - p.z);
        if (nBest < 0 || d < dBest)
        {
            nBest = int(i);
            dBest = d;
        }
    }
    return nBest;
}

// Looks at one end alone and without the span filter, so both ends may get the same joint, unlike
// in bFindEndJoints. iEnd must be 0 or 1, as it indexes the placement points.
void CRTruss::vGetNearestJoint(CKapDoc* pDoc, int iEnd, CGPoint& ptResult, bool& bFound)
{
    bFound = false;
    CRZolJointAr aJoints;
    vGetJoints(pDoc, aJoints);
    CGPoint ptOrigin;
    GetDesignOriginOnCentre(ptOrigin);
    const double dAngle = dGetAngle();
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
    {
        // The list is unfiltered here, so null entries have to be skipped.
        if (aJoints[i] == nullptr || !aJoints[i]->bIsBottomSide())
            continue;
        const CGPoint q = aJoints[i]->GetPointAt(ptOrigin, dAngle);
        const double d = q.dDist(m_Pnt[iEnd]);
        if (!bFound || d < dBest)
        {
            ptResult = q;
            dBest = d;
            bFound = true;
        }
    }
}
