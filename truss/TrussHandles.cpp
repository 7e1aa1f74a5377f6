// The handles of a truss's plan drawing that the user drags: its mark label.
#include "truss/Truss.h"

#include "core/GeomFunc.h"

void CRTruss::vSetMarkOffset(const CGPoint& p)
{
    CGPoint q;
    vRotateCGPoint(CGPoint(), p, -dGetLineAngle180(m_Pnt[0], m_Pnt[1]), q);
    m_MarkOffset = q.dLength2D() < 50.0 ? CGPoint() : q;
}
