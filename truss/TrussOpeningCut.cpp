// What an opening asks of a truss crossing it: how far along the truss a
// point lies, and moving the truss sideways onto its new place.
#include "truss/Truss.h"
#include "truss/TrussPair.h"

#include "app/KapDoc.h"
#include "truss/TrussAr.h"

#include "core/GPointArray.h"
#include "core/GeomFunc.h"

#include <algorithm>

double CRTruss::dGetStationOf(const CGPoint& p) const
{
    const double dLength = m_Pnt[0].dDist(m_Pnt[1]);
    if (dLength <= 0.0)
        return 0.0;
    const double t = ((p.x - m_Pnt[0].x) * (m_Pnt[1].x - m_Pnt[0].x) + (p.y - m_Pnt[0].y) * (m_Pnt[1].y - m_Pnt[0].y)) / dLength;
    return std::clamp(t, 0.0, dLength);
}

void CRTruss::vMovePolar(double dAngle, double dDist)
{
    if (bIsPairSecond())
        return;
    const CGPoint ptBefore = m_Pnt[0];
    for (CGPoint& p : m_Pnt)
        p = ptPolarPnt(p, dDist, dAngle);
    // The trusses linked to this one keep their ends on it.
    CRTrussAr aLinked;
    aLinked.Append(m_aLinkedTrusses);
    for (INT_PTR i = 0; i < aLinked.GetSize(); ++i)
        if (CRTruss* pOther = aLinked.pGetTruss(i); pOther != nullptr && pOther != this && pOther->m_bMoving == 0)
            pOther->vFollowMovedTruss(m_Pnt[0].x - ptBefore.x, m_Pnt[0].y - ptBefore.y, this);
    m_bPlanOutlineValid = 0;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vUpdateCassettesFor(this);
}
