#include "drawing/RAtticRoomArea.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GPoint.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "trussedit/RoofModelQueries.h"

IMPLEMENT_SERIAL(CRAtticRoomArea, CRPolygon, 1)

namespace atticroom
{
constexpr int nSolidFilling = 1;
constexpr COLORREF crLightGrey = RGB(192, 192, 192);
} // namespace atticroom

CRAtticRoomArea::CRAtticRoomArea() { vSetDefaults(); }

CRAtticRoomArea::CRAtticRoomArea(const CGPointArray& aOutline, const CRPolygon& style) : CRPolygon(aOutline, style)
{
    vSetDefaults();
}

void CRAtticRoomArea::vSetDefaults()
{
    m_nFillType = atticroom::nSolidFilling;
    m_crFill = atticroom::crLightGrey;
}

bool bSetTrussAtticRoom(CKapDoc* pDoc, CRTruss* pTruss, const CObArray& aObjects)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return false;
    CGLine extent;
    pTruss->GetExtentLine(extent);
    const CGPoint ptS = extent.m_ptStart, ptE = extent.m_ptEnd;
    double z = pTruss->pGetPnt(0)->z;
    if (double dHit = 0.0; pTruss->bGetLowestStoreyHit(pDoc, dHit))
        z = dHit;

    CGMinValue<double, CGPoint> nearS, nearE;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        auto* pArea = dynamic_cast<CRAtticRoomArea*>(aObjects.GetAt(i));
        CGPointArray aCuts;
        if (pArea == nullptr || !pArea->m_aPnts.bCutLine(extent, aCuts, TRUE))
            continue;
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            nearS.vConsider(aCuts[k].dDist(ptS), aCuts[k]);
            nearE.vConsider(aCuts[k].dDist(ptE), aCuts[k]);
        }
    }
    if (!nearS.bIsSet())
        return false;

    double adHeight[2] = {};
    const CGPoint* apSide[2] = {&nearS.GetItem(), &nearE.GetItem()};
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        CGPoint ptFloor = *apSide[nSide];
        ptFloor.z = z;
        const CRRoofSurface* pSurface = pGetRoofSurfaceAt(pDoc, ptFloor);
        // Without a roof over both cut points there is no attic height to give.
        if (pSurface == nullptr)
            return false;
        CGPoint ptRoof = ptFloor;
        pSurface->GetSurfacePnt(ptRoof);
        adHeight[nSide] = ptFloor.dDist3D(ptRoof);
    }
    pTruss->vSetAtticRoom(2);
    pTruss->m_bAtticRoomVertical = 1;
    pTruss->m_dAtticRoomVertical = adHeight[0];
    pTruss->m_dAtticRoomHeight2 = adHeight[1];
    return true;
}
