// What the infill sections ask of an opening: its box along the section and
// the load width it gives the trimmers beside it.
#include "walls/ROpening.h"

#include "core/GeomFunc.h"
#include "truss/Truss.h"

#include <algorithm>

// Turns the outline by -dAngle about its first corner, takes the extents there and turns the four
// box corners back. A 1000 by 600 rectangle lying at 30 degrees gives itself for dAngle 30, but a
// box about 1166 wide for dAngle 0. The corners are appended, so earlier contents of aResult stay.
void CROpening::vGetAlignedBox(CKapDoc* /*pDoc*/, double dAngle, CGPointArray& aResult) const
{
    if (m_Outline.GetSize() == 0)
        return;
    const CGPoint& ptPivot = m_Outline[0];
    double dMinX = 0.0, dMaxX = 0.0, dMinY = 0.0, dMaxY = 0.0;
    for (INT_PTR i = 0; i < m_Outline.GetSize(); ++i)
    {
        const CGPoint p = ptRotatedAbout(ptPivot, m_Outline[i], -dAngle);
        if (i == 0 || p.x < dMinX)
            dMinX = p.x;
        if (i == 0 || p.x > dMaxX)
            dMaxX = p.x;
        if (i == 0 || p.y < dMinY)
            dMinY = p.y;
        if (i == 0 || p.y > dMaxY)
            dMaxY = p.y;
    }
    const double z = ptPivot.z;
    const CGPoint aCorners[4] = {CGPoint(dMinX, dMinY, z), CGPoint(dMaxX, dMinY, z), CGPoint(dMaxX, dMaxY, z),
                                 CGPoint(dMinX, dMaxY, z)};
    for (const CGPoint& p : aCorners)
    {
        CGPoint q = ptRotatedAbout(ptPivot, p, dAngle);
        q.z = z;
        aResult.Add(q);
    }
}

bool CROpening::bGetLoadWidth(CRTruss* pTruss, double& dWidth) const
{
    if (pTruss == nullptr)
        return false;
    CGLine line;
    pTruss->GetLine(line);
    double dNear = 0.0, dFar = 0.0;
    if (!bGetCutPnts(line, dNear, dFar))
        return false;
    // Half the cut length goes to a trimmer: cuts at 1000 and 2200 give 600. On a false return
    // dWidth keeps the caller's value.
    dWidth = (dFar - dNear) / 2.0;
    return true;
}
