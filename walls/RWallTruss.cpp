// A truss changed beside a wall: a framed member between the truss's side
// lines where they cross the wall's bearing layer.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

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
    if (!bIntersectSegments(a0, a1, PntStart, PntEnd, x) && !bIntersectSegments(b0, b1, PntStart, PntEnd, x))
        return;
    // The member lies along the inner face of the first layer, from one side
    // line of the truss to the other.
    CGPoint c[4];
    vGetOutline(OUTLINE_LAYER, c, 0);
    const double dFace = ::dGetAngle(c[0], c[3]);
    CGPoint p = c[0], q = c[3];
    if (!bWallLinesCross(a0, ::dGetAngle(a0, a1), c[0], dFace, p) ||
        !bWallLinesCross(b0, ::dGetAngle(b0, b1), c[0], dFace, q))
        return;
    p.z = q.z = dGetZAtPnt(LEVEL_UPPER, p);
    auto* pMember = new CRTruss(pDoc, nGetFlatTypeIndex(5, 10));
    *pMember->pGetPnt(0) = p;
    *pMember->pGetPnt(1) = q;
    pMember->vSetPlies(2, false);
    pMember->m_dWidth = pTruss->m_dWidth;
    aObjects.Add(pMember);
}
