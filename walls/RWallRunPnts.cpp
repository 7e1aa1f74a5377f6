#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"

namespace kvwallrunpnts
{
constexpr int nZRefPntSetting = 168;
} // namespace kvwallrunpnts

CGPoint CRWall::GetSidePnt(short n, short nSide) const
{
    CGPoint pt = vGetSidePnt(n, nSide, -1);
    pt.z = dGetZ(n, LEVEL_UPPER, true);
    return pt;
}

short CRWall::nGetFacingSide(short n) const
{
    const CRWall* pOther = pGetLink(n);
    if (pOther == nullptr)
        return SIDE_INSIDE;
    // The face on the side of the other wall's line where this wall stands.
    const CGPoint& ptFar = Pnt(1 - n);
    const double dOther = pOther->GetLine().dGetAngle();
    const CGPoint ptIn = pOther->vGetSidePnt(0, SIDE_INSIDE, -1);
    const CGPoint ptOut = pOther->vGetSidePnt(0, SIDE_OUTSIDE, -1);
    const double dIn = dDistPntLine(ptIn, ptPolarPnt(ptIn, 1000.0, dOther), ptFar);
    const double dOut = dDistPntLine(ptOut, ptPolarPnt(ptOut, 1000.0, dOther), ptFar);
    return dIn <= dOut ? SIDE_INSIDE : SIDE_OUTSIDE;
}

CGPoint CRWall::GetRunCornerPnt(short n) const
{
    CGPoint pt = Pnt(n);
    if (nGetLinkType(n) == LINK_SIDE && pGetLink(n) != nullptr)
    {
        const CRWall* pOther = pGetLink(n);
        const CGPoint ptFace = pOther->vGetSidePnt(0, nGetFacingSide(n), -1);
        CGPoint ptCut = pt;
        if (iIntersectDirsPnt(pt, GetLine().dGetAngle(), ptFace, pOther->GetLine().dGetAngle(), ptCut) != 0)
            pt = ptCut;
    }
    pt.z = dGetZ(n, LEVEL_UPPER, true);
    return pt;
}

CGPoint CRWall::GetZRefPnt() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    const int nSetting = pDoc != nullptr ? pDoc->nGetCommonInt(kvwallrunpnts::nZRefPntSetting) : 0;
    if (nSetting == 0 || nRef == SIDE_BEARING_OUTER)
    {
        CGPoint pt = PntStart;
        pt.z = dGetZ(0, LEVEL_UPPER, true);
        return pt;
    }
    return GetSidePnt(0, SIDE_BEARING_OUTER);
}
