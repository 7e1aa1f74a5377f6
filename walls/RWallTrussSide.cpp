#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"

bool CRWall::bGetTrussSideDir(CGPoint& vResult)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const CGLine line = GetLine();
    const double L = line.dLength2D();
    if (L < 0.001)
        return false;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* t = pTrusses->pGetTruss(i);
        CGPoint x;
        if (t == nullptr || !bIntersectSegments(t->m_Pnt[0], t->m_Pnt[1], line.m_ptStart, line.m_ptEnd, x))
            continue;
        const CGPoint m = t->m_Pnt[0].GetMid(t->m_Pnt[1]);
        const double d = line.dDistToLine(m);
        if (d > 900.0 || d < 0.001)
            continue;
        const double nx = -(line.m_ptEnd.y - line.m_ptStart.y) / L, ny = (line.m_ptEnd.x - line.m_ptStart.x) / L;
        const double s = line.bIsLeft(m) ? 1.0 : -1.0;
        vResult = CGPoint(s * nx, s * ny, 0.0);
        return true;
    }
    return false;
}
