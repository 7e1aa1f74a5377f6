// An outline edge two roof surfaces share, or an outer edge of one surface:
// what the roof quantity totals classify into ridges, hips, eaves and verges.
#pragma once

#include "core/GPoint.h"
#include "core/RObAr.h"
#include "core/RObject.h"

class CRRoofSurface;

class CRCommLine : public CRObject
{
public:
    CRCommLine(const CGPoint& pt1, const CGPoint& pt2, CRRoofSurface* pSurface1, CRRoofSurface* pSurface2)
        : m_Pnt1(pt1), m_Pnt2(pt2), m_pSurface1(pSurface1), m_pSurface2(pSurface2)
    {
    }

    CGPoint m_Pnt1;
    CGPoint m_Pnt2;
    CRRoofSurface* m_pSurface1 = nullptr;
    // The same as the first surface for an outer edge.
    CRRoofSurface* m_pSurface2 = nullptr;
};

// Whoever fills the list deletes its lines.
class CRCommLineAr : public CRObAr
{
public:
    CRCommLine* pGetLine(INT_PTR i) const { return static_cast<CRCommLine*>(GetAt(i)); }
};
