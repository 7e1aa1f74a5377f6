/*
 * Measures a run of truss records, limits and cuts its length, and turns SpanMax, end value and
 * ply counts into a span class and a number of bays. A record's points give its position across
 * the trusses, and CRRunAr compares those positions with the placement point of a first truss. The
 * free functions apply the same length limit to runs of brace pairs. Run lengths look at the first
 * and last entries, so the records have to be in order across the trusses before they are measured
 * or split.
 */
#include "bracing/RRunnerData.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>
#include <cstdlib>

namespace kvrunnerdata
{
constexpr double dNoTrussSpanMax = 9000.0;
constexpr double dNoTrussEndValue = 400.0;

// Across the trusses from the truss's first placement point.
double dAcross(CRTruss* pTruss, const CRRunnerData& record)
{
    // The absolute value gives the same distance on either side of the truss; a record without
    // points yields 0.
    return std::fabs(record.dGetStation(*pTruss->pGetPnt(0), pTruss->dGetAngle() + 90.0));
}
} // namespace kvrunnerdata

// ---- CRRunnerData ----------------------------------------------------------

CGPoint CRRunnerData::GetRefPnt() const
{
    const INT_PTR n = arPnts.GetSize();
    if (n == 0)
        return CGPoint(0.0, 0.0, 0.0);
    if (n == 1)
        return arPnts[0];
    // Halfway between the two outermost points; the points between them have no influence.
    return arPnts[0].GetMid(arPnts[n - 1]);
}

double CRRunnerData::dGetStation(const CGPoint& ptOrigin, double dAngle) const
{
    return arPnts.GetSize() == 0 ? 0.0 : dGetStationAlongDir(ptOrigin, dAngle, arPnts[0]);
}

CGLine CRRunnerData::GetFaceLine(const CGPoint& p) const
{
    const INT_PTR n = arPnts.GetSize();
    if (n < 2 || pTruss == nullptr)
        return CGLine(CGPoint(0.0, 0.0, 0.0), CGPoint(0.0, 0.0, 0.0));
    const CGLine line(arPnts[0], arPnts[n - 1]);
    // The normal is turned towards p: plus 90 degrees when p lies to the left of the line, minus
    // 90 otherwise.
    const double dSide = line.dGetAngle() + (line.bIsLeft(p) ? 90.0 : -90.0);
    return line.GetMovedPolar(pTruss->dGetThickness() / 2.0, dSide);
}

INT_PTR CRRunnerData::nGetInsertIndex(const CGPoint& p) const
{
    if (pTruss == nullptr)
        return arPnts.GetSize();
    CGLine extent;
    pTruss->GetExtentLine(extent);
    // The scan relies on arPnts already being ordered by distance from the extent's start, which
    // holds as long as points go in at the index returned here.
    const double d = extent.m_ptStart.dDist(p);
    for (INT_PTR i = 0; i < arPnts.GetSize(); ++i)
        if (extent.m_ptStart.dDist(arPnts[i]) > d)
            return i;
    return arPnts.GetSize();
}

// ---- CRRunAr ---------------------------------------------------------------

double CRRunAr::dGetLength() const
{
    if (GetSize() < 2 || GetAt(0)->pTruss == nullptr)
        return 0.0;
    return kvrunnerdata::dAcross(GetAt(0)->pTruss, *GetAt(GetSize() - 1));
}

double CRRunAr::dGetMaxLength() const
{
    if (GetSize() == 0)
        return 0.0;
    const CGPointArray& a = GetAt(0)->arPnts;
    const double dSpan = a.GetSize() < 2 ? 0.0 : a[0].dDist(a[a.GetSize() - 1]);
    return dGetMaxRunLength(dSpan);
}

void CRRunAr::vSplitByLength(CGCArray<CRRunAr>& aResult) const
{
    const INT_PTR n = GetSize();
    if (n == 0)
        return;
    const double a = dGetMaxLength();
    const double b = dGetLength();
    if (a > b && std::fabs(a - b) >= 0.0005)
    {
        auto* pRun = new CRRunAr;
        pRun->Append(*this);
        aResult.Add(pRun);
        return;
    }
    // A limit of 0 or below leaves no room for any sub-run.
    if (!(a > 0.0))
        return;
    // The length is shared out in equal parts instead of filling sub-runs to the limit: a limit of
    // 13500 and a length of 30000 give ceil(2.22) = 3 parts of 10000.
    const double x = b / std::ceil(b / a);
    INT_PTR i = 0;
    while (i < n)
    {
        CRTruss* pTruss = GetAt(i)->pTruss;
        INT_PTR j = i;
        for (INT_PTR k = i + 1; k < n && pTruss != nullptr; ++k)
        {
            // Distances are taken from the sub-run's own first truss, and the small allowance
            // keeps in a truss that sits exactly on the part length.
            if (kvrunnerdata::dAcross(pTruss, *GetAt(k)) > x + 1e-9)
                break;
            j = k;
        }
        if (j == i)
            break;
        auto* pRun = new CRRunAr;
        for (INT_PTR k = i; k <= j; ++k)
            pRun->Add(GetAt(k));
        aResult.Add(pRun);
        i = j + 1;
    }
}

double CRRunAr::dGetSpanMax(CKapDoc* pDoc) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i)->pTruss != nullptr)
            return ::dGetSpanMax(GetAt(i)->pTruss, pDoc);
    return kvrunnerdata::dNoTrussSpanMax;
}

double CRRunAr::dGetEndValue() const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i)->pTruss != nullptr)
            return dGetSupportWidth(GetAt(i)->pTruss, GetAt(i)->GetRefPnt());
    return kvrunnerdata::dNoTrussEndValue;
}

void CRRunAr::vAddToNotAssigned(CObArray& aNotAssigned) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CRTruss* pTruss = GetAt(i)->pTruss;
        bool bHeld = false;
        for (INT_PTR k = 0; k < aNotAssigned.GetSize() && !bHeld; ++k)
            bHeld = aNotAssigned[k] == pTruss;
        if (pTruss != nullptr && !bHeld)
            aNotAssigned.Add(pTruss);
    }
}

// ---- Span rules ------------------------------------------------------------

double dGetSpanMax(CRTruss* pTruss, CKapDoc* pDoc)
{
    if (pTruss == nullptr)
        return 0.0;
    char szValue[120] = {};
    nGetProfileString("Bracing", "SpanMax", "0", szValue, sizeof szValue, pTruss->GetDesignFileName(pDoc));
    // Text that is not a number also comes out as 0, since atof reports no error.
    return std::atof(szValue);
}

double dGetPairRunSpanMax(const CRBraceRun& aRun, CKapDoc* pDoc)
{
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        if (aRun[i].pTruss != nullptr)
            return dGetSpanMax(aRun[i].pTruss, pDoc);
    return kvrunnerdata::dNoTrussSpanMax;
}

double dGetPairRunEndValue(const CRBraceRun& aRun)
{
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        if (aRun[i].pTruss != nullptr)
            return dGetSupportWidth(aRun[i].pTruss, aRun[i].ptStart);
    return kvrunnerdata::dNoTrussEndValue;
}

// The cap governs up to a span of about 6667; a span of 10000 allows 13500, and from 55000 on the
// result is 0 or negative, which vSplitByLength tests for.
double dGetMaxRunLength(double dSpan) { return std::min(14500.0, 16500.0 - 0.3 * dSpan); }

double dGetPairRunMaxLength(CKapDoc* pDoc, const CRBraceRun& aRun)
{
    if (aRun.GetSize() == 0)
        return 0.0;
    double dSpan = 0.0;
    if (aRun[0].pTruss != nullptr)
    {
        CGPointArray aSupports;
        aRun[0].pTruss->vGetWallSupportPnts(pDoc, aSupports);
        // The span is taken between the first and last support, so they must be in order first.
        // With fewer than two supports it stays 0 and the limit is 14500.
        aSupports.vSortSegments();
        if (aSupports.GetSize() >= 2)
            dSpan = aSupports[0].dDist(aSupports[aSupports.GetSize() - 1]);
    }
    return dGetMaxRunLength(dSpan);
}

double dGetPairRunLength(const CRBraceRun& aRun)
{
    if (aRun.GetSize() < 2)
        return 0.0;
    return aRun[0].ptStart.dDist(aRun[aRun.GetSize() - 1].ptStart);
}

int nClassifySpan(double dSpanMax, double dEndValue)
{
    // Both span bounds are exclusive: with an end value of 400, a SpanMax of 10000 gives class 0,
    // while 9000 and 10500 fall through to class 2.
    if (dEndValue < 450.0 && 9000.0 < dSpanMax && dSpanMax < 10500.0)
        return 0;
    if (dEndValue >= 450.0 && dSpanMax < 15000.0)
        return 1;
    return 2;
}

bool bIsLongOrHighSpan(double dSpanMax, double dEndValue) { return dEndValue > 450.0 || dSpanMax >= 9000.0; }

int nGetPlyUnits(const CRTruss* pTruss)
{
    if (pTruss == nullptr || pTruss->m_nPlies == 1)
        return 1;
    // Multi-ply trusses weigh one more than their plies: two plies count as 3 units, three as 4.
    return pTruss->m_nPlies + 1;
}

int nSumPlyUnits(const CRRunAr& aRun)
{
    int n = 0;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        n += nGetPlyUnits(aRun[i]->pTruss);
    return n;
}

int nGetPartnerIndex(double dStation, int nIndex)
{
    // Only the fraction of the station decides: 4.25 goes two entries back, while 4.0, 4.5 and
    // 4.75 go one forward.
    const double f = dStation - std::floor(dStation);
    if (std::fabs(f) >= 0.01 && f < 0.5 && std::fabs(f - 0.5) >= 0.0005)
        return nIndex - 2;
    return nIndex + 1;
}

bool bGetBayCountAndStep(double dSpanMax, int t, int& nBays, double& dStep)
{
    // Beyond these a span leaves no whole unit to share the bays by.
    if (!(dSpanMax > 0.0) || dSpanMax > 200000.0)
        return false;
    // The number of ply units one bay serves: a SpanMax of 16000 gives 12, so 20 units need
    // ceil(1.67) = 2 bays, 10 units apart.
    const int u = (int)(200000.0 / dSpanMax);
    if (u == 0)
        return false;
    nBays = (int)std::ceil((double)t / u);
    if (nBays <= 0)
        return false;
    dStep = (double)t / nBays;
    return dStep >= 1.0;
}
