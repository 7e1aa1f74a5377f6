// A truss changed beside a wall: a framed member between the truss's side
// lines where they cross the wall's bearing layer.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "views/DegMath.h"

// Adds one new member to aObjects when the truss crosses this wall, and otherwise leaves the list
// alone. No pointer to the member is kept here, so the list is the only way to it.
void CRWall::vOnTrussChanged(CRObject* pObject, CObArray& aObjects)
{
    auto* pTruss = dynamic_cast<CRTruss*>(pObject);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pTruss == nullptr || pDoc == nullptr)
        return;
    CGPoint a0, a1, b0, b1;
    pTruss->GetSidePnt(a0, -1, 0, 0);
    pTruss->GetSidePnt(a1, -1, 1, 0);
    pTruss->GetSidePnt(b0, -1, 0, 2);
    pTruss->GetSidePnt(b1, -1, 1, 2);
    CGPoint x;
    // One crossing side line is enough, so a truss over the very end of the wall counts too. The
    // point x serves only for this test.
    if (!bIntersectSegments(a0, a1, PntStart, PntEnd, x) && !bIntersectSegments(b0, b1, PntStart, PntEnd, x))
        return;
    // The member lies along the inner face of the first layer, from one side
    // line of the truss to the other.
    CGPoint c[4];
    vGetOutline(OUTLINE_LAYER, c, 0);
    const double dFace = ::dGetAngle(c[0], c[3]);
    CGPoint p = c[0], q = c[3];
    // These lines are given by a point and an angle and have no ends, so a side line that misses
    // the wall still yields an end for the member, possibly beyond the wall.
    if (!bWallLinesCross(a0, ::dGetAngle(a0, a1), c[0], dFace, p) ||
        !bWallLinesCross(b0, ::dGetAngle(b0, b1), c[0], dFace, q))
        return;
    // Both ends take the height found at p, which keeps the member level even where the wall's top
    // slopes.
    p.z = q.z = dGetZAtPnt(LEVEL_UPPER, p);
    auto* pMember = new CRTruss(pDoc, nGetFlatTypeIndex(5, 10));
    *pMember->pGetPnt(0) = p;
    *pMember->pGetPnt(1) = q;
    pMember->vSetPlies(2, false);
    pMember->m_dWidth = pTruss->m_dWidth;
    aObjects.Add(pMember);
}

// Counts the sides of the wall that have a truss within 600, from 0 to 2. Unlike
// nFindTrussesBeside, a truss across the wall makes the whole count 0, wherever it stands in the
// list.
int CRWall::nCountTrussesBeside(const CObArray& aTrusses)
{
    if (!bIsOuterWall() && !bIsFirewall())
        return 0;
    const CGLine ref = GetLine();
    CRTruss* apSide[2] = {nullptr, nullptr};
    double adDist[2] = {0.0, 0.0};
    // The first pass takes the trusses without a ladder spacing, the second the ladders. The order
    // matters, because the side of a ladder depends on which sides the first pass filled.
    for (int nPass = 0; nPass < 2; ++nPass)
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        {
            auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
            if (pTruss == nullptr || (pTruss->m_dLadderSpacing != 0.0) != (nPass == 1))
                continue;
            const short f = pTruss->m_Type.m_nFamily, v = pTruss->m_Type.m_nVariant;
            if (f == 8 || f == 9 || (f == 0 && v == 4))
                continue;
            const CGLine line(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1));
            CGPoint ptCross;
            if (line.bIntersect(ref, ptCross))
                return 0;
            double dDist = 0.0;
            if (!bIsTrussBeside(*pTruss, 600.0, dDist))
                continue;
            int nSide = ref.bIsLeft(line.m_ptStart) ? 0 : 1;
            // Applies only while exactly one side is filled; with none or both filled, the ladder
            // keeps the side it starts on.
            if (nPass == 1 && (apSide[0] == nullptr) != (apSide[1] == nullptr))
            {
                // A ladder reaching across the wall line counts for the side
                // that already has its truss.
                CGPoint ptLadder;
                vPolarPnt(line.m_ptStart, pTruss->m_dLadderSpacing, pTruss->dGetAngle() + 90.0, ptLadder);
                // With a truss on the left and a ladder that starts on the right but reaches left,
                // nSide becomes 0 and the count stays 1 instead of rising to 2.
                if (ref.bIsLeft(ptLadder) != ref.bIsLeft(line.m_ptStart))
                    nSide = apSide[0] != nullptr ? 0 : 1;
            }
            if (apSide[nSide] == nullptr || dDist < adDist[nSide])
            {
                apSide[nSide] = pTruss;
                adDist[nSide] = dDist;
            }
        }
    return (apSide[0] != nullptr ? 1 : 0) + (apSide[1] != nullptr ? 1 : 0);
}
