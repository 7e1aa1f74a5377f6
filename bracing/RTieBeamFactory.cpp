#include "bracing/RTieBeamFactory.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "designlink/TrussSpacing.h"
#include "truss/Truss.h"
#include "trussedit/TrussBaseLevel.h"

#include <algorithm>
#include <cmath>

void CRTieBeamFactory::vBuildRunnerData(const CObArray& aTrusses, CGCArray<CRRunnerData>& aRecords)
{
    const CObArray* pBraces = m_pDoc != nullptr ? m_pDoc->pGetBraceAr() : nullptr;
    for (INT_PTR t = 0; t < aTrusses.GetSize(); ++t)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[t]);
        if (pTruss == nullptr)
            continue;
        auto* pRecord = new CRRunnerData(pTruss);
        aRecords.Add(pRecord);
        CGLine extent;
        pTruss->GetExtentLine(extent);
        for (INT_PTR b = 0; pBraces != nullptr && b < pBraces->GetSize(); ++b)
        {
            auto* pBrace = static_cast<CRBrace*>(pBraces->GetAt(b));
            if (pBrace == nullptr || pBrace->nGetType() != BRACE_RUNNER)
                continue;
            CGLine line;
            pBrace->GetLine(line);
            CGPoint ptCross;
            if (!extent.bIntersect(line, ptCross))
                continue;
            // The crossing sits at the runner's height there.
            ptCross.z = line.dGetZAt(ptCross);
            const INT_PTR nAt = pRecord->nGetInsertIndex(ptCross);
            pRecord->arPnts.InsertAt(nAt, ptCross);
            pRecord->arBraces.InsertAt(nAt, pBrace);
        }
        if (pRecord->arPnts.GetSize() == 0)
        {
            aRecords.RemoveAt(aRecords.GetSize() - 1);
            delete pRecord;
            continue;
        }
        CGPointArray aEnds, aSupports;
        pTruss->vGetEndSupports(m_pDoc, aEnds, 0);
        pTruss->vGetSupportPnts(m_pDoc, &aEnds, aSupports);
        if (aSupports.GetSize() < 2)
            continue;
        aSupports.vSortSegments();
        CGPoint o;
        pTruss->GetOutlinePnt(o, 0, -1);
        const double a = pTruss->dGetAngle();
        auto vInsertAt = [&](double x) {
            const CGPoint p = ptPolarPnt(o, x, a);
            pRecord->arPnts.InsertAt(pRecord->nGetInsertIndex(p), p);
        };
        vInsertAt(aSupports[0].x);
        if (aSupports.GetSize() > 3)
            vInsertAt(aSupports[aSupports.GetSize() - 1].x);
        const double z = dGetTrussBaseLevel(m_pDoc, pTruss);
        for (INT_PTR i = 0; i < pRecord->arPnts.GetSize(); ++i)
            pRecord->arPnts[i].z = z;
    }
}

void CRTieBeamFactory::vBuildAisles(const CGCArray<CRRunnerData>& aRecords, CGCArray<CRRunAr>& aAisles)
{
    CRRunAr aRun;
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i)
        aRun.Add(aRecords[i]);
    if (aRun.GetSize() == 0)
        return;
    CRTruss* pFirst = aRun[0]->pTruss;
    const CGPoint o = *pFirst->pGetPnt(0);
    const double d = pFirst->dGetAngle() + 90.0;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aRun.GetSize(); ++j)
            if (aRun[j]->dGetStation(o, d) < aRun[i]->dGetStation(o, d))
                std::swap(aRun[i], aRun[j]);
    vSplitAisle(aRun, aAisles);
}

void CRTieBeamFactory::vSplitAisle(const CRRunAr& aRun, CGCArray<CRRunAr>& aAisles)
{
    const INT_PTR n = aRun.GetSize();
    if (n == 0)
        return;
    CRTrussAr aTrusses;
    for (INT_PTR i = 0; i < n; ++i)
        aTrusses.Add(aRun[i]->pTruss);
    const double dLimit = dGetCommonSpacingOfTrusses(m_pDoc, aTrusses) + 100.0;
    auto* pAisle = new CRRunAr;
    pAisle->Add(aRun[0]);
    for (INT_PTR i = 1; i < n; ++i)
    {
        const CGLine gap(aRun[i]->GetRefPnt(), aRun[i - 1]->GetRefPnt());
        if (gap.dLength2D() > dLimit || bCrossesFirewall(gap))
        {
            aAisles.Add(pAisle);
            pAisle = new CRRunAr;
        }
        pAisle->Add(aRun[i]);
    }
    aAisles.Add(pAisle);
}

void CRTieBeamFactory::vChooseBays(const CRRunAr& aRun, CRBayList& aBays)
{
    const double S = dSpanMax;
    // Beyond these a span leaves no whole unit to share the bays by.
    if (!(S > 0.0) || S > 200000.0)
        return;
    const int u = (int)(200000.0 / S);
    if (u == 0)
        return;
    const int t = nSumPlyUnits(aRun);
    int m = (int)std::ceil((double)t / u);
    if (m <= 0)
        return;
    const double dStep = (double)t / m;
    if (dStep < 1.0)
        return;
    const int n = (int)aRun.GetSize();
    double p = dStep / 2.0;
    int c = 0;
    for (int i = 0; i < n && m > 0; ++i)
    {
        c += nGetPlyUnits(aRun[i]->pTruss);
        if (p < c || std::fabs(p - c) < 0.0005)
        {
            int e = nGetPartnerIndex(p, i);
            if (e < 0)
                e = 1;
            aBays.push_back(std::make_pair(std::max(i - 1, 0), e < n ? e : i - 2));
            --m;
            p += dStep;
        }
    }
}
