/*
 * Orders parallel trusses across their run, measures the gaps between neighbours and evens them
 * out. Measuring and evening both begin with vSortTrussesAlongAngle on a copy of the run, since
 * gaps mean nothing until neighbours are adjacent in the array; the caller's order stays as it
 * was. Measuring moves no truss, while vSpaceTrussesEvenly moves the trusses themselves.
 */
#include "designlink/TrussSpacing.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "trussdata/RDesignValues.h"

#include <algorithm>
#include <cmath>
#include <vector>

void vSortTrussesAlongAngle(CRTrussAr& aTrusses, double dAngle)
{
    std::vector<std::pair<double, CObject*>> aKeyed;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        CGPoint q;
        // Turning the first point back by dAngle makes its x the station along that direction: for
        // 90 degrees, (3, 7) turns to (7, -3) and the key is 7.
        if (pTruss != nullptr)
            vRotateCGPoint(CGPoint(), *pTruss->pGetPnt(0), -dAngle, q);
        aKeyed.emplace_back(q.x, aTrusses.GetAt(i));
    }
    std::stable_sort(aKeyed.begin(), aKeyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (INT_PTR i = 0; i < (INT_PTR)aKeyed.size(); ++i)
        aTrusses.SetAt(i, aKeyed[(size_t)i].second);
}

double dGetCommonSpacing(CKapDoc* pDoc, const CArray<const CRTrussAr*, const CRTrussAr*>& aRuns)
{
    struct Class
    {
        double dValue;
        unsigned nCount;
    };
    std::vector<Class> aClasses;
    for (INT_PTR r = 0; r < aRuns.GetSize(); ++r)
    {
        CRTrussAr aRun;
        if (aRuns[r] != nullptr)
            for (INT_PTR i = 0; i < aRuns[r]->GetSize(); ++i)
                if (aRuns[r]->GetAt(i) != nullptr)
                    aRun.Add(aRuns[r]->GetAt(i));
        if (aRun.GetSize() < 2)
            continue;
        vSortTrussesAlongAngle(aRun, aRun.pGetTruss(0)->dGetAngle() - 90.0);
        for (INT_PTR j = 0; j + 1 < aRun.GetSize(); ++j)
        {
            CGPoint a, b, c;
            aRun.pGetTruss(j)->GetSidePnt(a, -1, 0, 1);
            aRun.pGetTruss(j)->GetSidePnt(b, -1, 1, 1);
            aRun.pGetTruss(j + 1)->GetSidePnt(c, -1, 0, 1);
            const double d = dDistPntLine(a, b, c);
            // A class keeps the distance that opened it, not an average: 600 takes in 600.8, but
            // 601.5 opens a class of its own, and these three distances give 600.
            auto it = std::find_if(aClasses.begin(), aClasses.end(),
                                   [d](const Class& k) { return std::fabs(k.dValue - d) <= 1.0; });
            if (it != aClasses.end())
                ++it->nCount;
            else
                aClasses.push_back({d, 1});
        }
    }
    if (aClasses.empty())
        return pDoc != nullptr ? pDoc->pGetCommon()->dGetReal(9) : 0.0;
    const Class* pBest = &aClasses.front();
    for (const Class& k : aClasses)
        if (k.nCount > pBest->nCount)
            pBest = &k;
    return pBest->dValue;
}

double dGetCommonSpacingOfTrusses(CKapDoc* pDoc, const CRTrussAr& aTrusses)
{
    CArray<const CRTrussAr*, const CRTrussAr*> aRuns;
    aRuns.Add(&aTrusses);
    return dGetCommonSpacing(pDoc, aRuns);
}

void vSpaceTrussesEvenly(CRTrussAr& aRun)
{
    if (aRun.GetSize() < 3 || aRun.pGetTruss(0) == nullptr)
        return;
    // Across the run: the left normal of the first truss's direction.
    const double dAcross = aRun.pGetTruss(0)->dGetAngle() + 90.0;
    CRTrussAr aSorted;
    aSorted.Append(aRun);
    vSortTrussesAlongAngle(aSorted, dAcross);
    const double dRad = dAcross * M_PI / 180.0;
    const double nx = std::cos(dRad), ny = std::sin(dRad);
    auto dStation = [&](INT_PTR i) {
        const CGPoint& p = aSorted.pGetTruss(i)->m_Pnt[0];
        return p.x * nx + p.y * ny;
    };
    const INT_PTR nLast = aSorted.GetSize() - 1;
    const double dStart = dStation(0);
    const double dSpacing = (dStation(nLast) - dStart) / double(nLast);
    // The targets come from values fixed before the loop, so moving one truss does not disturb the
    // next. Stations 0, 500, 1300 and 1800 give a spacing of 600, and the inner two shift by +100
    // and -100.
    for (INT_PTR k = 1; k < nLast; ++k)
    {
        const double dShift = dStart + double(k) * dSpacing - dStation(k);
        if (std::fabs(dShift) > 1e-9)
            aSorted.pGetTruss(k)->vMovePolar(dAcross, dShift);
    }
}
