// The supports a member finds on the bearing walls under it, at the height
// the member stands at.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "trussedit/WallGeometry.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

void CRTruss::vGetWallSupportPnts(CKapDoc* pDoc, CGPointArray& aResult)
{
    aResult.RemoveAll();
    if (pDoc == nullptr)
        return;
    CObArray aBearing;
    CRWallAr* pWalls = pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(pWalls->GetAt(i));
        if (pWall != nullptr && pWall->bIsBearing())
            aBearing.Add(pWall);
    }
    vSearchWallSupports(pDoc, aBearing, 1, aResult, nullptr, nullptr, nullptr, false, nullptr);
    const double dBase = ::dGetCeilingLevel(pDoc, this);
    for (INT_PTR i = 0; i < aResult.GetSize(); ++i)
        aResult[i].z += dBase;
}
