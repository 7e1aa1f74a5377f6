#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"

// The trusses a gable wall carries run beside it, not across it; a spandrel
// over the wall is no such truss.
bool CRWall::bGetNormalToTrusses(CGPoint& vNormal)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CObArray aStorey, aFound;
    vGetStoreyTrusses(pDoc, aStorey);
    if (nFindTrussesBeside(aStorey, aFound, true, 900.0) == 0)
        return false;
    auto* pTruss = dynamic_cast<CRTruss*>(aFound[0]);
    if (pTruss == nullptr)
        return false;
    CGPoint n = ptPolarPnt(CGPoint(), 1.0, dGetAngle() + 90.0);
    n.z = 0.0;
    const CGPoint ptWall = GetLine().GetMidPnt();
    const CGPoint ptTruss = pTruss->pGetPnt(0)->GetMid(*pTruss->pGetPnt(1));
    if (n.x * (ptTruss.x - ptWall.x) + n.y * (ptTruss.y - ptWall.y) < 0.0)
        n = CGPoint(-n.x, -n.y, 0.0);
    vNormal = n;
    return true;
}
