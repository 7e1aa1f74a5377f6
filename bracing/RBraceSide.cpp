// On which side of a strongback line the bridged members' webs stand, so
// that the design program puts the bridging against the right face.
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"

#include <cfloat>

namespace
{
// The plan centre of the member's web nearest to the point; false when the
// member has no designed web.
bool bNearestWebCentre(CRTruss& truss, const CGPoint& pt, CGPoint& ptCentre)
{
    double dBest = DBL_MAX;
    for (INT_PTR i = 0; i < truss.m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(truss.m_aChords[i]);
        if (pChord == nullptr || !pChord->bIsWebKind())
            continue;
        CGPointArray aPnts;
        vTrussToWorldPnts(pChord, &truss, &aPnts);
        if (aPnts.GetSize() == 0)
            continue;
        CGPoint c;
        for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
            c = c + aPnts[k];
        c = c * (1.0 / double(aPnts.GetSize()));
        const double d = c.dDist(pt);
        if (d < dBest)
        {
            dBest = d;
            ptCentre = c;
        }
    }
    return dBest < DBL_MAX;
}
} // namespace

short CRBrace::nGetSide() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 1;
    CGLine line;
    GetLine(line);
    int nTowardsStart = 0, nAway = 0;
    CRObAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        CGPoint ptCross, ptWeb;
        if (pTruss == nullptr || !pTruss->bCrossesExtentLine(line, ptCross) ||
            !bNearestWebCentre(*pTruss, ptCross, ptWeb))
            continue;
        if (line.bIsLeft(ptWeb) == line.bIsLeft(pTruss->m_Pnt[0]))
            ++nTowardsStart;
        else
            ++nAway;
    }
    return nAway >= nTowardsStart ? 2 : 1;
}
