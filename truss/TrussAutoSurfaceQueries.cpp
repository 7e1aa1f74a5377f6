// What the automatic ceiling and attic surfaces ask of a truss: the walls
// that carry it and the height of its members at a point along it.
#include "truss/Truss.h"

#include <algorithm>
#include <cmath>

#include "trussdata/RChord.h"
#include "walls/RWall.h"

void CRTruss::vGetSupportingWalls(CKapDoc* pDoc, const CObArray& aCandidates, CObArray& aWalls)
{
    aWalls.RemoveAll();
    CGPointArray aPnts;
    CObArray aFound;
    vSearchWallSupports(pDoc, aCandidates, 0, aPnts, nullptr, nullptr, nullptr, false, &aFound);
    for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
        if (aFound[i] != nullptr)
            aWalls.Add(aFound[i]);
}

namespace kvtrussheightat
{
// The highest height of the chords' outlines at the point's station along
// the truss, over the design origin's height.
bool bChordTopAt(CRTruss& truss, const CGPoint& p, double dTolerance, double& dHeight)
{
    CGPoint o;
    truss.GetDesignOrigin(o, short(nGetPlacementRef(truss)), 0);
    const double a = truss.dGetAngle() * M_PI / 180.0;
    const double dStation = (p.x - o.x) * std::cos(a) + (p.y - o.y) * std::sin(a);
    bool bFound = false;
    for (INT_PTR i = 0; i < truss.m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(truss.m_aChords[i]);
        if (pChord == nullptr)
            continue;
        const CGPointArray& aPnts = pChord->m_SiteCutOutline.m_aPnts;
        const INT_PTR n = aPnts.GetSize();
        for (INT_PTR k = 0; k < n; ++k)
        {
            const CGPoint& s = aPnts[k];
            const CGPoint& e = aPnts[(k + 1) % n];
            const double x0 = std::min(s.x, e.x), x1 = std::max(s.x, e.x);
            if (dStation < x0 - dTolerance || dStation > x1 + dTolerance)
                continue;
            // An edge standing upright, or one met only within the
            // tolerance, gives its nearer end's height.
            double z = s.z;
            if (x1 - x0 > 1e-9)
            {
                const double t = std::clamp((dStation - s.x) / (e.x - s.x), 0.0, 1.0);
                z = s.z + (e.z - s.z) * t;
            }
            else
                z = std::max(s.z, e.z);
            if (!bFound || o.z + z > dHeight)
                dHeight = o.z + z;
            bFound = true;
        }
    }
    return bFound;
}
} // namespace kvtrussheightat

bool CRTruss::bGetTopLevelAt(CKapDoc* pDoc, const CGPoint& p, double& dLevel)
{
    // A truss drawn before its design was read reads it now.
    if (!bHasGeometry(pDoc))
        return false;
    return kvtrussheightat::bChordTopAt(*this, p, 0.0, dLevel);
}
