// A cassette's overall size and whether rim boards close its joist ends.
#include "floor/RCassette.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/GPointArray.h"
#include "project/RCommon.h"
#include "platform/brelutils/XGeom2d.h"
#include "truss/Truss.h"

#include <algorithm>
#include <cmath>

// Looks for a member of family 5, variant 18, that runs parallel to the joist angle; the first one
// found settles it. Both angles are turned from degrees into radians for the comparison.
bool CRCassette::bHasRimBoard() const
{
    const double dJoists = dGetJoistAngle() * 3.14159265358979323846 / 180.0;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
    {
        CRTruss* pTruss = m_arMembers.pGetTruss(i);
        if (pTruss != nullptr && pTruss->m_Type.m_nFamily == 5 && pTruss->m_Type.m_nVariant == 18 &&
            IsParallelAngle(pTruss->dGetAngle() * 3.14159265358979323846 / 180.0, dJoists))
            return true;
    }
    return false;
}

void CRCassette::vGetSize(double& dLength, double& dWidth) const
{
    dLength = dWidth = 0.0;
    CGPointArray aOutline;
    vGetOutline3D(aOutline);
    if (aOutline.GetSize() == 0)
        return;
    // A rectangle is measured along its own edges, so turning it changes nothing, and the length
    // is the first edge even if that is the shorter. At 6000 by 2400 turned by 30 degrees this
    // still gives 6000 and 2400, where the box below would give about 6396 and 5078.
    if (m_aPnts.bIsRectangle() && aOutline.GetSize() >= 3)
    {
        dLength = aOutline[0].dDist(aOutline[1]);
        dWidth = aOutline[1].dDist(aOutline[2]);
        return;
    }
    double dMinX = aOutline[0].x, dMaxX = dMinX, dMinY = aOutline[0].y, dMaxY = dMinY;
    for (INT_PTR i = 1; i < aOutline.GetSize(); ++i)
    {
        dMinX = std::min(dMinX, aOutline[i].x);
        dMaxX = std::max(dMaxX, aOutline[i].x);
        dMinY = std::min(dMinY, aOutline[i].y);
        dMaxY = std::max(dMaxY, aOutline[i].y);
    }
    dLength = dMaxX - dMinX;
    dWidth = dMaxY - dMinY;
}

double CRCassette::dGetWeight() const
{
    double dWeight = 0.0;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (const CRTruss* pTruss = m_arMembers.pGetTruss(i))
            dWeight += pTruss->dGetWeight();
    for (INT_PTR i = 0; i < m_arBraces.GetSize(); ++i)
        if (const auto* pBrace = dynamic_cast<const CRBrace*>(m_arBraces.GetAt(i)))
            dWeight += pBrace->dGetWeight();
    // Without an active document the layer settings are out of reach, and the result covers
    // members and braces only.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return dWeight;
    double dArea = 0.0;
    if (m_aPnts.bIsRectangle())
    {
        double dLength = 0.0, dWidth = 0.0;
        vGetSize(dLength, dWidth);
        // 6000 by 2400 becomes 14.4 here.
        dArea = dLength * dWidth * 1e-6;
    }
    else
    {
        CGPointArray aOutline;
        vGetOutline(aOutline);
        // The absolute value makes the result independent of the direction in which the outline
        // runs.
        dArea = std::fabs(aOutline.dGetArea()) * 1e-6;
    }
    const CRCommon* pCommon = pDoc->pGetCommon();
    dWeight += dArea * pCommon->dGetReal(128) * 0.001 * pCommon->dGetReal(130);
    // The second layer counts only when setting 318 is not zero.
    if (pCommon->nGetInt(318) != 0)
        dWeight += dArea * pCommon->dGetReal(141) * 0.001 * pCommon->dGetReal(143);
    return dWeight;
}
