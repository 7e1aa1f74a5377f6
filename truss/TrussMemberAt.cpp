// The member of a designed truss that a brace between two points of the
// truss is fixed to.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "trussdata/RChord.h"
#include "views/DegMath.h"

bool CRTruss::bFindMemberAt(const CGPoint& p1, const CGPoint& p2, CGPoint& q1, CGPoint& q2, double& dWidth)
{
    if (m_aChords.GetSize() == 0 && !bHasGeometry(pGetActiveDoc()))
        return false;
    CGPoint o;
    GetDesignOrigin(o, short(nGetPlacementRef(*this)), 0);
    const double a = dGetAngle();
    const double c = dCosDeg(a), s = dSinDeg(a);
    // Into the truss plane: x along the truss from the design origin, z up.
    auto toPlane = [&](const CGPoint& p) { return CGPoint((p.x - o.x) * c + (p.y - o.y) * s, 0.0, p.z - o.z); };
    const CGPoint d1 = toPlane(p1), d2 = toPlane(p2);
    const CGPoint mid(d1.GetMid(d2).x, d1.GetMid(d2).z, 0.0);
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(m_aChords[i]);
        if (pChord == nullptr)
            continue;
        CGPointArray aOutline;
        for (INT_PTR k = 0; k < pChord->m_SiteCutOutline.m_aPnts.GetSize(); ++k)
        {
            const CGPoint& v = pChord->m_SiteCutOutline.m_aPnts[k];
            aOutline.Add(CGPoint(v.x, v.z, 0.0));
        }
        CGPoint e1, e2;
        double w = 0.0;
        // Two members can meet at a joint; the one the brace runs along
        // holds the middle of the two points.
        if (!aOutline.bIsInside(mid) || !pChord->bGetCentreLine(d1, d2, e1, e2, w))
            continue;
        auto toModel = [&](const CGPoint& e) { return CGPoint(o.x + e.x * c, o.y + e.x * s, o.z + e.z); };
        q1 = toModel(e1);
        q2 = toModel(e2);
        dWidth = w;
        return true;
    }
    return false;
}
