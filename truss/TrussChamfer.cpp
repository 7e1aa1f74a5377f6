// Chamfers of framed members that follow from the member alone: K braces
// from their rotation, wall panels from their end outlines, and the
// comparison of two members' chamfer sets.
#include "truss/Truss.h"

#include "core/GPointArray.h"
#include "truss/EdgeAngles.h"

#include <cmath>

void CRTruss::vGetEndOutline(int iEnd, CGPointArray& aPnts)
{
    CGPoint aOutline[6];
    int n = 0;
    vGetPlanOutline(aOutline, &n);
    const int k = nFindAxisEdge(aOutline, n);
    const int iFirst = iEnd == 0 ? 0 : k + 1;
    const int iLast = iEnd == 0 ? k : n - 1;
    aPnts.RemoveAll();
    for (int i = iFirst; i <= iLast && i < n; ++i)
        aPnts.Add(aOutline[i]);
}

bool CRTruss::bChamferBracing(CREdgeAngles& record)
{
    if (m_Type.m_nVariant != 2)
        return false;
    const double r = dGetRotation();
    if (std::fabs(r) < 0.1)
        return false;
    record = CREdgeAngles();
    if (r < 0.0)
        record.m_dFront = -r;
    else
        record.m_dBack = r;
    return true;
}

bool CRTruss::bChamferWallPanel(int iEnd, CREdgeAngles& record)
{
    if (m_Type.m_nFamily != 9 || !m_bTransferChamfer)
        return false;
    CGPointArray aEnd;
    vGetEndOutline(iEnd, aEnd);
    return iEnd == 0 ? record.bFromOutline(aEnd, dGetAngle()) : record.bFromOutlineMirrored(aEnd, dGetAngle());
}

bool CRTruss::bChamferReserved(CKapDoc* /*pDoc*/, CREdgeAngles& /*record*/) { return false; }

bool bCompareChamferSets(const BYTE abFlagsA[4], const BYTE abFlagsB[4], const CREdgeAngles aA[4],
                         CREdgeAngles aB[4], int& nState)
{
    for (int i = 0; i < 4; ++i)
        if ((abFlagsA[i] != 0) != (abFlagsB[i] != 0))
        {
            nState = 2;
            return true;
        }
    auto bAllEqual = [&]()
    {
        for (int i = 0; i < 4; ++i)
            if (abFlagsA[i] && aA[i].bDiffers(aB[i]))
                return false;
        return true;
    };
    // The state only ever rises over a run through the members of a mark: a
    // member found both mirrored and as drawn must still be warned about when
    // a later member of the mark happens to agree.
    auto vKeepAtLeast = [&nState](int n)
    {
        if (nState < n)
            nState = n;
    };
    if (bAllEqual())
    {
        vKeepAtLeast(0);
        return false;
    }
    for (int i = 0; i < 4; ++i)
        aB[i].vSwap();
    if (bAllEqual())
    {
        vKeepAtLeast(0);
        return true;
    }
    bool bMirroredOnly = false, bAsDrawn = false;
    for (int i = 0; i < 4; ++i)
    {
        if (!abFlagsA[i])
            continue;
        if (!aA[i].bDiffers(aB[i]))
        {
            bMirroredOnly = true;
            continue;
        }
        aB[i].vSwap();
        if (aA[i].bDiffers(aB[i]))
        {
            nState = 2;
            return true;
        }
        bAsDrawn = true;
    }
    if (bMirroredOnly && bAsDrawn)
        vKeepAtLeast(1);
    return true;
}
