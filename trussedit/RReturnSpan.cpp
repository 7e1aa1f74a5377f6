#include "trussedit/RReturnSpan.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "designlink/TrussTypeValue.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RTrussMacroBas.h"
#include "views/DegMath.h"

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
