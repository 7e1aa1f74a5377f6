// The member lines an infill section takes from its profile truss's design
// joints: each joint carried across the section onto the profile and far
// sides.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/RZolJoint.h"
#include "truss/Truss.h"
#include "truss/TrussPair.h"

namespace kvinfilljoints
{
constexpr double dShortestJointLine = 200.0;

// Chord selector to the joint-point mode of the design joints.
int nJointMode(int nChord)
{
    switch (nChord)
    {
    case 1:
        return 2;
    case 2:
        return 0;
    case 3:
        return 3;
    default:
        return 1;
    }
}
} // namespace kvinfilljoints

void CRInfillSection::vGetProfileJointPnts(CKapDoc* pDoc, CRTruss* pTruss, int nMode, CGPointArray& aPnts,
                                           CGPointArray& aType14Pnts)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    const CRZolJointAr* pJoints = pDoc->pFindZolJoint(pTruss->m_strDesignName);
    if (pJoints == nullptr || pJoints->GetSize() == 0)
    {
        const CString strMark = pTruss->m_strMark;
        if (strMark == pTruss->m_strDesignName)
            return;
        pJoints = pDoc->pFindZolJoint(strMark);
        if (pJoints == nullptr)
        {
            pDoc->vReadZqiData(strMark);
            pJoints = pDoc->pFindZolJoint(strMark);
        }
        if (pJoints == nullptr)
            return;
    }
    CRZolJointAr aOwn;
    aOwn.Append(*pJoints);
    pTruss->vKeepOwnJoints(aOwn);
    CGPoint ptOrigin;
    pTruss->GetDesignOrigin(ptOrigin, 1, -1);
    vGetFlaggedJointPoints(aOwn, nMode, ptOrigin, pTruss->dGetAngle(), aPnts, aType14Pnts);
}

void CRInfillSection::vGetJointLinesOf(CKapDoc* pDoc, CRTruss* pTruss, double dAcross, int nChord,
                                       CGPointArray& aStart, CGPointArray* pEnd)
{
    using namespace kvinfilljoints;
    CGPointArray aPnts, aType14;
    vGetProfileJointPnts(pDoc, pTruss, nJointMode(nChord), aPnts, aType14);
    // Joints of type 14 on the top chord sit on the supports, a fixed depth below the rafters.
    if (nChord == 1)
        vRaiseAlongSupports(pDoc, aType14);
    aPnts.Append(aType14);

    const bool bAcross = nChord == 0 || nChord == 1;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        const CGPoint& j = aPnts[i];
        CGPoint r = j, e = j;
        if (!bIntersectSegmentRay(m_pntProfileStart, m_pntProfileEnd, j, dAcross, r))
            continue;
        if (bAcross)
        {
            if (!bIntersectSegmentRay(m_pntFarStart, m_pntFarEnd, j, dAcross, e) ||
                r.dDist(e) < dShortestJointLine)
                continue;
            e.z = j.z;
            if (pEnd != nullptr)
                pEnd->Add(e);
        }
        r.z = j.z;
        aStart.Add(r);
    }
    if (nChord != 0 || pEnd == nullptr)
        return;
    if (m_bDormer && m_arCeilingOpenings.GetSize() == 0 && m_arRafterOpenings.GetSize() > 0)
        vSnapToRafterOpenings(aStart, *pEnd);
    if (m_bEavesBeam)
    {
        // The eaves beam already stands where a joint line would repeat it.
        CGPointArray aBeamStart, aBeamEnd;
        vGetEavesBeamLines(dAcross, aBeamStart, aBeamEnd);
        for (INT_PTR i = aStart.GetSize() - 1; i >= 0; --i)
            for (INT_PTR k = 0; k < aBeamStart.GetSize(); ++k)
                if (aStart[i].bNear2D(aBeamStart[k]) && (*pEnd)[i].bNear2D(aBeamEnd[k]))
                {
                    aStart.RemoveAt(i);
                    pEnd->RemoveAt(i);
                    break;
                }
    }
}

void CRInfillSection::vGetJointLines(CKapDoc* pDoc, double dAcross, int nChord, CGPointArray& aStart,
                                     CGPointArray* pEnd)
{
    vGetJointLinesOf(pDoc, m_pProfileTruss, dAcross, nChord, aStart, pEnd);
    // A top hat on the profile truss has joints of its own across the section.
    const CRTrussPair* pPair = m_pProfileTruss != nullptr ? m_pProfileTruss->pGetPair() : nullptr;
    if (pPair == nullptr)
        return;
    CRTruss* pOther = pPair->bIsFirst(m_pProfileTruss) ? pPair->pGetSecond() : pPair->pGetFirst();
    if (pOther != nullptr && pOther != m_pProfileTruss)
        vGetJointLinesOf(pDoc, pOther, dAcross, nChord, aStart, pEnd);
}
