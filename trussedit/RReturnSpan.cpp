#include "trussedit/RReturnSpan.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussTypeValue.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RTrussMacroBas.h"
#include "trussedit/RoofModelQueries.h"
#include "truss/EdgeAngles.h"
#include "views/DegMath.h"
#include "walls/RWallAr.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr short nLinkCode = 2;
constexpr double kExtend = 1000.0;

CGLine Extended(const CGLine& line, double d)
{
    const double dLen = line.dLength2D();
    if (dLen <= 0.0)
        return line;
    const CGPoint u((line.m_ptEnd.x - line.m_ptStart.x) / dLen, (line.m_ptEnd.y - line.m_ptStart.y) / dLen);
    return CGLine(line.m_ptStart - u * d, line.m_ptEnd + u * d);
}

// The line moved square to itself by the distance towards the point.
CGLine MovedTowards(const CGLine& line, double d, const CGPoint& p)
{
    const CGPoint ptFoot = line.GetFootPnt(p);
    const double dLen = ptFoot.dDist(p);
    if (dLen <= 0.0)
        return line;
    const CGPoint v((p.x - ptFoot.x) / dLen * d, (p.y - ptFoot.y) / dLen * d);
    return CGLine(line.m_ptStart + v, line.m_ptEnd + v);
}
} // namespace

CRTruss* pNewTruss(const CGLine& line, const CString& strMark, int nTypeIndex, bool bTwoPlies, CObject* pEnd0,
                   CObject* pEnd1)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pGetActiveKapFrame() == nullptr || pDoc->pGetTrussAr() == nullptr)
        return nullptr;
    auto* pTruss = new CRTruss(pDoc, nTypeIndex);
    pTruss->vSetLayer(nGetActiveFrameLayer());
    pTruss->vSetMark(strMark);
    pTruss->vSetPnt(0, line.m_ptStart);
    pTruss->vSetPnt(1, line.m_ptEnd);
    if (bTwoPlies)
        pTruss->vSetPlies(2, false);
    pTruss->m_nRefLine = 1;
    CObject* apEnd[2] = {pEnd0, pEnd1};
    for (short i = 0; i < 2; ++i)
    {
        if (auto* pOther = dynamic_cast<CRTruss*>(apEnd[i]))
        {
            pTruss->vSetEndLink(i, pOther, nLinkCode);
            continue;
        }
        BYTE bRefused = 0;
        pTruss->nFindEndLink(i, &bRefused);
        if (bRefused)
        {
            delete pTruss;
            return nullptr;
        }
    }
    pTruss->vLinkToTrusses(pDoc->pGetTrussAr());
    pTruss->vRewriteDesignFile(pDoc, 1, 0);
    pTruss->vAdd(pDoc);
    pTruss->vUpdateGeometry(pDoc);
    return pTruss;
}

std::vector<double> FillStations(double dFrom, double dTo, double dSpacing)
{
    std::vector<double> a;
    if (dSpacing == 0.0)
        return a;
    const double m = (dFrom + dTo) / 2.0;
    const long n = (long)std::ceil((dTo - dFrom) / dSpacing);
    const double dFirst = n % 2 != 0 ? dSpacing / 2.0 : 0.0;
    for (double t = m - dFirst; t > dFrom; t -= dSpacing)
        if (t < dTo)
            a.push_back(t);
    for (double t = n % 2 != 0 ? m + dFirst : m + dSpacing; t < dTo; t += dSpacing)
        if (t > dFrom)
            a.push_back(t);
    return a;
}

bool bFillAlongLine(CRTrussMacroBas* pMacro, int nTypeIndex, const CGLine& line, double dLength, double dDir,
                    double dFrom, double dTo, double dSpacing, const CString& strMark)
{
    if (dSpacing == 0.0 || line.dLength2D() <= 0.0)
        return false;
    const double dLineDir = line.dGetAngle();
    bool bMade = false;
    for (double t : FillStations(dFrom, dTo, dSpacing))
    {
        CGPoint a;
        vPolarPnt(line.m_ptStart, t, dLineDir, a);
        a.z = line.m_ptStart.z;
        CGPoint b;
        vPolarPnt(a, dLength, dDir, b);
        b.z = a.z;
        if (CRTruss* pTruss = pNewTruss(CGLine(a, b), strMark, nTypeIndex, false))
        {
            if (pMacro != nullptr)
                pMacro->m_aGenerated.Add(pTruss);
            bMade = true;
        }
    }
    return bMade;
}

std::vector<double> RafterDistances(double e, double x, double dRafterValue)
{
    std::vector<double> a;
    const double g = dRafterValue / 2.0;
    if (x <= 0.0 || e <= x)
        return a;
    double h = 0.0;
    if (e < 2.0 * x)
        h = e / 2.0;
    else
    {
        double r = e;
        while (r > x)
            r -= x;
        h = r < g ? e - r - x : e - r;
    }
    for (; h >= g; h -= x)
        a.push_back(h);
    return a;
}

void vFillRafters(CRTrussMacroBas* pMacro, const CGLine& line, CRTruss* pA, CRTruss* pB, double dSpacing,
                  const CGPoint& p, const CGPoint& ptFoot)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || line.dLength2D() < 1.0 || pA == nullptr || pB == nullptr || pDoc->pGetFormats() == nullptr)
        return;
    const int nRafter = pDoc->pGetFormats()->nGetFlatIndex(5, 0);
    if (nRafter < 0)
        return;
    CGLine a, b;
    pA->GetLine(a);
    pB->GetLine(b);
    a = MovedTowards(a, pA->dGetThickness() / 2.0, ptFoot);
    const CGLine far = Extended(line, kExtend);
    CGPoint ptOnLine;
    if (!bGetFootPntOnSegment(far.m_ptStart, far.m_ptEnd, p, ptOnLine))
        return;
    const double e = p.dDist(ptOnLine);
    for (double h : RafterDistances(e, dSpacing, dGetTrussTypeValue(pDoc, 5, 0)))
    {
        const CGLine moved = Extended(MovedTowards(line, h, p), kExtend);
        CGPoint ptA, ptB;
        if (!moved.bIntersect(a, ptA) || !moved.bIntersect(b, ptB))
            continue;
        const CString strMark = pDoc->pGetFormats()->GetNextMark(nRafter);
        if (CRTruss* pRafter = pNewTruss(CGLine(ptB, ptA), strMark, nRafter, false, pA, pB))
            if (pMacro != nullptr)
                pMacro->m_aGenerated.Add(pRafter);
    }
}

namespace kvreturnspan
{
constexpr double kTinyTangent = 0.0001;
constexpr double kCrossLength = 1000.0;
constexpr double kHipReach = 100.0;

double dTan(double dDeg) { return std::tan(dDeg * kvdeg::kRadPerDeg); }

bool bInList(const CRTrussAr& aTrusses, const CRTruss* pTruss)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (aTrusses.GetAt(i) == pTruss)
            return true;
    return false;
}

CGPoint PntAlong(const CGLine& line, double dStation)
{
    CGPoint p;
    vPolarPnt(line.m_ptStart, dStation, line.dGetAngle(), p);
    p.z = line.m_ptStart.z;
    return p;
}

CGLine LineFrom(const CGPoint& p, double dLength, double dDir)
{
    CGPoint q;
    vPolarPnt(p, dLength, dDir, q);
    q.z = p.z;
    return CGLine(p, q);
}

// One end member of the rebuilt roof: its reference side given, and no
// longer hanging on the return truss by its first end.
CRTruss* pEndMember(CRTrussMacroBas* pMacro, CRTruss* pReturn, const CGLine& line, const CString& strMark,
                    int nType, bool bTwoPlies, short nRefLine, bool bFreeFromReturn)
{
    CRTruss* pTruss = pNewTruss(line, strMark, nType, bTwoPlies);
    if (pTruss == nullptr)
        return nullptr;
    pTruss->m_nRefLine = nRefLine;
    if (bFreeFromReturn && pTruss->pGetEndObject(0) == pReturn)
    {
        pTruss->vUnlinkEnd(0);
        pTruss->vClearEndLink(0);
    }
    pMacro->m_aGenerated.Add(pTruss);
    return pTruss;
}

struct CReturnSide
{
    CRTruss* pEnd = nullptr;    // start truss or end truss, on the return's line end
    CRTruss* pSecond = nullptr; // second or second-last truss
    CRTruss* pBinder = nullptr;
    CRTruss* pHip = nullptr;
    double dPitch = 0.0;        // the return truss's pitch at that end
    short nSideLine = 0;
};
} // namespace kvreturnspan

bool bCanCloseWithReturn(const CRTruss* pTruss)
{
    return pTruss != nullptr && pTruss->m_Type.bIsStdTrussOrSpandrel();
}

bool bAddAllReturnTrusses(CRTrussMacroBas* pMacro, CObArray& aSetAside)
{
    using namespace kvreturnspan;
    CKapDoc* pDoc = pMacro != nullptr && pMacro->pGetDoc() != nullptr ? pMacro->pGetDoc() : pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetTrussAr() == nullptr)
        return false;
    // The pass adds trusses to the list it walks: only those there before count.
    CRTrussAr aCandidates;
    aCandidates.Append(*pDoc->pGetTrussAr());
    // The macro's roof closes at the girders of its own storey: while storeys
    // are kept apart a girder of the floor below under its area in plan does
    // not rebuild it.
    CRTruss* pMacroTruss = pMacro->m_aGenerated.GetSize() > 0 ? pMacro->m_aGenerated.pGetTruss(0) : nullptr;
    bool bAny = false;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        CRTruss* pTruss = aCandidates.pGetTruss(i);
        if (!bCanCloseWithReturn(pTruss) || bInList(pMacro->m_aGenerated, pTruss) ||
            !bInList(*pDoc->pGetTrussAr(), pTruss) || !pDoc->bOnOneStorey(pMacroTruss, pTruss))
            continue;
        if (bAddReturnTrusses(pMacro, pTruss, aSetAside))
            bAny = true;
    }
    return bAny;
}

bool bAddReturnTrusses(CRTrussMacroBas* pMacro, CRTruss* pReturn, CObArray& aSetAside)
{
    using namespace kvreturnspan;
    CKapDoc* pDoc = pMacro != nullptr && pMacro->pGetDoc() != nullptr ? pMacro->pGetDoc() : pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    pDoc->m_bReturnTrussesAdded = 1;
    CRFormats* pFormats = pDoc->pGetFormats();
    if (pFormats == nullptr || pDoc->pGetWallAr() == nullptr || pMacro->m_aGenerated.GetSize() == 0 ||
        pReturn == nullptr || !pReturn->bHasReturn())
        return false;

    CGLine extent;
    pReturn->GetExtentLine(extent);
    double H = pReturn->dGetCeilingLevel();
    double dLevel = 0.0;
    if (pDoc->bGetRoofSurfaceLevel(extent, dLevel, pReturn))
    {
        H = dLevel;
        double dHit = 0.0;
        if (pReturn->bGetLowestStoreyHit(pDoc, dHit))
            H -= dHit;
    }
    if (H <= 0.0)
        return false;

    const double p0 = pReturn->dGetPitchAtEnd(pDoc, 0), p1 = pReturn->dGetPitchAtEnd(pDoc, 1);
    if (std::fabs(dTan(p0)) <= kTinyTangent || std::fabs(dTan(p1)) <= kTinyTangent)
        return false;
    const double S = pMacro->dGetSecondDim();
    const double W0 = H / dTan(p0), W1 = H / dTan(p1);
    const bool bWide0 = W0 >= S, bWide1 = W1 >= S;

    CGPointArray aSupports;
    pReturn->vGetSupportPnts(pDoc, nullptr, aSupports);
    const INT_PTR nSup = aSupports.GetSize();
    const double D01 = nSup >= 2 ? aSupports[0].dDist(aSupports[1]) : 0.0;
    const double DL = nSup >= 4 ? aSupports[nSup - 1].dDist(aSupports[nSup - 2]) : 0.0;

    CGLine L;
    pReturn->GetLine(L);
    const double dLen = L.dLength2D();
    const CGLine cross = LineFrom(L.m_ptStart, kCrossLength, pReturn->dGetAngle() + 90.0);

    // The macro's trusses standing across the return make way.
    bool bFirst = true, bRemoved = false;
    double K = 0.0, A = 0.0, Pm = 0.0;
    for (INT_PTR i = 0; i < pMacro->m_aGenerated.GetSize(); ++i)
    {
        CRTruss* pG = pMacro->m_aGenerated.pGetTruss(i);
        if (pG == nullptr)
            continue;
        CGLine E;
        pG->GetExtentLine(E);
        CGPoint X;
        if (!E.bIsParallel(cross) || !E.bIntersect(L, X))
            continue;
        if (bFirst)
        {
            K = L.dDistToLine(E.m_ptEnd);
            A = ::dGetAngle(X, E.m_ptEnd);
            bFirst = false;
        }
        const double t = L.dGetStation(E.m_ptStart);
        if (t < 0.0 || t > dLen)
            continue;
        Pm = std::max(Pm, dAngleMinus180To180(pG->dGetPitchAtEnd(pDoc, 0)));
        pMacro->m_aGenerated.RemoveAt(i--);
        pG->vRemove(pDoc);
        aSetAside.Add(pG);
        bRemoved = true;
    }
    if (!bRemoved)
        return false;

    pReturn->m_nHeel[0] = pReturn->m_nHeel[1] = 0;

    const double T = dGetTrussTypeValue(pDoc, 0, 0);
    const int nMain = pFormats->nGetFlatIndex(0, 0);
    CReturnSide side[2];
    side[0].dPitch = p0;
    side[1].dPitch = p1;
    side[1].nSideLine = 2;
    const CString M1 = pFormats->GetNextMark(nMain);
    side[0].pEnd = pEndMember(pMacro, pReturn, LineFrom(L.m_ptStart, K, A), M1, nMain, bWide0, 0, true);
    CString M2;
    auto strSecondMark = [&]() {
        if (M2.IsEmpty())
            M2 = pFormats->GetNextMark(nMain);
        return M2;
    };
    double s1 = W0 + D01 + T;
    if (dLen > s1)
        side[0].pSecond = pEndMember(pMacro, pReturn, LineFrom(PntAlong(L, W0 + D01), K, A), strSecondMark(), nMain,
                                     bWide0, 2, false);
    else
        s1 = -T;
    side[1].pEnd = pEndMember(pMacro, pReturn, LineFrom(L.m_ptEnd, K, A), M1, nMain, bWide1, 2, true);
    double s2 = dLen - W1 - DL - T;
    if (s2 > 0.0)
        side[1].pSecond = pEndMember(pMacro, pReturn, LineFrom(PntAlong(L, s2 + T), K, A), strSecondMark(), nMain,
                                     bWide1, 0, false);
    else
        s2 = dLen + T;

    bFillAlongLine(pMacro, nMain, L, K, A, s1, s2, S, pFormats->GetNextMark(nMain));

    const int nBinder = pFormats->nGetFlatIndex(5, 7);
    const CString N = pFormats->GetNextMark(nBinder);
    const CString O = pFormats->GetNextMark(nMain);
    if (dTan(Pm) == 0.0)
        return false;
    const double Q = H / dTan(Pm) + (side[0].pEnd != nullptr ? D01 : 0.0);
    double dBinderLevel = H;
    if (CRTruss* pLast = side[1].pSecond != nullptr ? side[1].pSecond : side[1].pEnd)
    {
        double dHit = 0.0;
        if (pLast->bGetLowestStoreyHit(pDoc, dHit))
            dBinderLevel += dHit;
    }
    const bool abWide[2] = {bWide0, bWide1};
    for (int k = 0; k < 2; ++k)
    {
        // Side 0 runs from the start truss to the second, side 1 from the
        // second-last to the end truss, both along the return.
        CRTruss* pFrom = k == 0 ? side[0].pEnd : side[1].pSecond;
        CRTruss* pTo = k == 0 ? side[0].pSecond : side[1].pEnd;
        if (!abWide[k] || pFrom == nullptr || pTo == nullptr || pFrom->pGetPnt(0)->dDist(*pTo->pGetPnt(0)) <= S)
            continue;
        CGPoint a, b;
        vPolarPnt(*pFrom->pGetPnt(0), Q, A, a);
        vPolarPnt(*pTo->pGetPnt(0), Q, A, b);
        a.z = pFrom->pGetPnt(0)->z;
        b.z = pTo->pGetPnt(0)->z;
        CRTruss* pBinder = pNewTruss(CGLine(a, b), N, nBinder, false);
        if (pBinder == nullptr)
            continue;
        pBinder->m_nRefLine = 2;
        pBinder->m_dEndHeight[0] = pBinder->m_dEndHeight[1] = dBinderLevel;
        pMacro->m_aGenerated.Add(pBinder);
        side[k].pBinder = pBinder;
        const CGLine binder(a, b);
        bFillAlongLine(pMacro, nMain, binder, K - Q, A, 0.0, binder.dLength2D(), S, O);
    }

    const int nRafter = pFormats->nGetFlatIndex(5, 0);
    const CString R2 = nRafter >= 0 ? pFormats->GetNextMark(nRafter) : CString();
    const CGLine longL = L.GetExtended(kHipReach);
    const CGPoint ptMidL = L.GetMidPnt();
    for (CReturnSide& s : side)
    {
        if (nRafter < 0 || s.pEnd == nullptr || s.pSecond == nullptr || s.pBinder == nullptr)
            continue;
        CGLine sideLine;
        s.pEnd->GetSideLine(sideLine, s.nSideLine);
        CGPoint X;
        if (!sideLine.bIntersect(longL, X))
            continue;
        const double dEnd = dTan(s.pEnd->dGetPitchAtEnd(pDoc, 0));
        double u = dEnd != 0.0 && std::isfinite(dEnd) ? std::fabs(dTan(s.dPitch) / dEnd) : 1.0;
        if (!std::isfinite(u))
            u = 1.0;
        const double dToMid = X.dDist(ptMidL);
        if (dToMid <= 0.0)
            continue;
        const CGPoint e((ptMidL.x - X.x) / dToMid, (ptMidL.y - X.y) / dToMid);
        CGPoint n(-e.y, e.x);
        const CGPoint ptSideMid = sideLine.GetMidPnt();
        if (n.x * (ptSideMid.x - X.x) + n.y * (ptSideMid.y - X.y) < 0.0)
            n = CGPoint(-n.x, -n.y);
        const CGPoint ptFar(X.x + (e.x + u * n.x) * dLen, X.y + (e.y + u * n.y) * dLen, X.z);
        CGLine binderSide;
        s.pBinder->GetSideLine(binderSide, 0);
        CGPoint Y;
        if (!CGLine(X, ptFar).bIntersect(binderSide, Y))
            continue;
        s.pHip = pNewTruss(CGLine(X, Y), R2, nRafter, false, pReturn, s.pBinder);
        if (s.pHip == nullptr)
            continue;
        s.pHip->m_nRefLine = 1;
        pMacro->m_aGenerated.Add(s.pHip);
    }

    for (CReturnSide& s : side)
    {
        if (s.pBinder == nullptr || s.pEnd == nullptr || s.pSecond == nullptr || s.pHip == nullptr)
            continue;
        const CGPoint P = *s.pHip->pGetPnt(1);
        CGPoint ptFoot;
        longL.bGetFootPnt(P, ptFoot);
        vFillRafters(pMacro, longL, s.pHip, s.pSecond, S, P, ptFoot);
        CGLine endLine;
        s.pEnd->GetLine(endLine);
        vFillRafters(pMacro, endLine, s.pHip, s.pBinder, S, P, ptFoot);
    }
    return true;
}

void vSetGableLadderSpacing(CRTrussMacroBas* pMacro, CRTruss* pEnd)
{
    const auto* pGable = dynamic_cast<const CRGableMacro*>(pMacro);
    if (pGable == nullptr || pGable->m_bGableLadder == 0 || pEnd == nullptr)
        return;
    CKapDoc* pDoc = pMacro->pGetDoc();
    if (pDoc == nullptr)
        return;
    CGPoint a, b;
    pEnd->GetSidePnt(a, -1, 0, 1);
    pEnd->GetSidePnt(b, -1, 1, 1);
    const CGPoint ptMid((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
    CRRoofSurface* pSurface = pGetRoofSurfaceAt(pDoc, ptMid);
    if (pSurface == nullptr)
        return;
    const double dAngle = pEnd->dGetAngle();
    double adDist[2] = {0.0, 0.0};
    bool abFound[2] = {false, false};
    for (int k = 0; k < 2; ++k)
    {
        double dAlong = 0.0;
        const CRRoofSurfaceLine* pLine = pSurface->pFindLineOnRay(ptMid, dAngle + (k == 0 ? 90.0 : -90.0), dAlong);
        if (pLine == nullptr)
            continue;
        abFound[k] = true;
        adDist[k] = dDistPntLine(pLine->m_Pnt1, pLine->m_Pnt2, ptMid);
    }
    if (!abFound[0] && !abFound[1])
        return;
    for (int k = 0; k < 2; ++k)
        if (!abFound[k])
            adDist[k] = adDist[1 - k] + 1000.0;
    const double dSpacing = std::min(adDist[0], adDist[1]) - pEnd->dGetThickness() / 2.0;
    // Taken before the loop: the end truss is one of its own mark.
    const int nCount = pEnd->nGetMultipleCount() + 1;
    pEnd->vSetMultiple(1);
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    if (pAll == nullptr)
        return;
    CObArray aSame;
    vGetTrussesByMark(*pAll, pEnd->m_strMark, aSame);
    for (INT_PTR i = 0; i < aSame.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aSame.GetAt(i));
        pTruss->vSetMultipleCount(nCount);
        pTruss->vSetSpacing(dSpacing);
    }
}
