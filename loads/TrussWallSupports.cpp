// The supports a member finds on the bearing walls under it, at the height
// the member stands at.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "trussedit/WallGeometry.h"
#include "walls/RWall.h"

void CRTruss::vGetWallSupportPnts(CKapDoc* pDoc, CGPointArray& aResult)
{
    aResult.RemoveAll();
    if (pDoc == nullptr)
        return;
    // Only the walls of the member's own storey: its base level is measured
    // from them, and a wall of another storey under it in plan carries that
    // storey's floor, not this member, unless the project lets storeys carry
    // one another.
    CObArray aStorey, aBearing;
    pDoc->vGetWallsForTruss(this, aStorey);
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aStorey.GetAt(i));
        if (pWall != nullptr && pWall->bIsBearing())
            aBearing.Add(pWall);
    }
    vSearchWallSupports(pDoc, aBearing, 1, aResult, nullptr, nullptr, nullptr, false, nullptr);
    const double dBase = ::dGetCeilingLevel(pDoc, this);
    for (INT_PTR i = 0; i < aResult.GetSize(); ++i)
        aResult[i].z += dBase;
}
