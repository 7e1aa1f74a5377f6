// What the metalwork schedules and masonry supports ask of a wall.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "walls/RWallType.h"

bool CRWall::bHoldsSegment(const CGPoint& a, const CGPoint& b)
{
    if (!bIsBearing() || pWallType == nullptr)
        return false;
    const int nLayers = pWallType->nGetLayerCount();
    for (int nLayer = 0; nLayer < nLayers; ++nLayer)
    {
        // Past the first layer only a supporting wall type bears.
        if (nLayer == 1 && !pWallType->bIsSupport())
            break;
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        for (int i = 0; i < 4; ++i)
        {
            const CGPoint& e0 = c[i];
            const CGPoint& e1 = c[(i + 1) % 4];
            if (dDistPntSegment(a, e0, e1) <= 0.5 || dDistPntSegment(b, e0, e1) <= 0.5)
                return true;
        }
    }
    return false;
}

bool CRWall::bCarriesSpandrel(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return false;
    const CGLine line = GetLine();
    const CRObAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss != nullptr && pTruss->m_Type.m_nFamily == 7 &&
            dDistSegments(pTruss->m_Pnt[0], pTruss->m_Pnt[1], line.m_ptStart, line.m_ptEnd) <= 100.0)
            return true;
    }
    return false;
}
