// Which sides of a floor opening the stair runs between, the size and
// stringer loads that follow from the side at its top, the joist that
// carries the stringers, and the stair symbol in the plan.
#include "walls/ROpening.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/ui/AfxDC.h"
#include "truss/Truss.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvfloorstair
{
// The outline corners as top-left, top-right, bottom-left, bottom-right:
// the two of larger y make the top pair, the smaller x is left in a pair.
std::array<int, 4> aNamedCorners(const CGPointArray& aOutline)
{
    // The numbers are positions in aOutline, so the outline itself keeps its order, and it must
    // hold at least four points. The stable sort leaves corners of equal y in outline order. The
    // outline (0,0), (0,900), (1200,900), (1200,0) sorts to 1, 2, 0, 3, and both pairs are then
    // already left before right.
    std::array<int, 4> a{0, 1, 2, 3};
    std::stable_sort(a.begin(), a.end(), [&](int i, int k) { return aOutline[i].y > aOutline[k].y; });
    auto vOrderPair = [&](int& nLeft, int& nRight) {
        if (aOutline[nRight].x < aOutline[nLeft].x)
            std::swap(nLeft, nRight);
    };
    vOrderPair(a[0], a[1]);
    vOrderPair(a[2], a[3]);
    return a;
}
} // namespace kvfloorstair

// The divisions by 1000 bring width and length to the unit of the area load, and one stringer
// takes a quarter of the whole: 1200 by 1200 at 410 gives 1.44 * 410 / 4 = 147.6.
double dStringerLoad(double dAreaLoad, double dWidth, double dLength)
{
    return dWidth / 1000.0 * dLength / 1000.0 * dAreaLoad / 4.0;
}

// Side 1 is left, 2 right, 3 top and 4 bottom. c0 and c1 lie on that side, c2 across from c0 and
// c3 across from c1, so callers measure along the side from c0 to c1 and into the opening from c0
// to c2. On false none of the outputs has been written.
bool CRFloorOpening::bGetStairCorners(int nSide, int* pnC0, int* pnC1, int* pnC2, int* pnC3) const
{
    if (pnC0 == nullptr || pnC1 == nullptr || pnC2 == nullptr || pnC3 == nullptr || m_Outline.GetSize() != 4)
        return false;
    enum { TL, TR, BL, BR };
    // Per side: the two corners on it, then the one across from each.
    static const int anBySide[4][4] = {{TL, BL, TR, BR}, {BR, TR, BL, TL}, {TR, TL, BR, BL}, {BL, BR, TL, TR}};
    if (nSide < 1 || nSide > 4)
        return false;
    const std::array<int, 4> aNamed = kvfloorstair::aNamedCorners(m_Outline);
    const int* pRow = anBySide[nSide - 1];
    *pnC0 = aNamed[size_t(pRow[0])];
    *pnC1 = aNamed[size_t(pRow[1])];
    *pnC2 = aNamed[size_t(pRow[2])];
    *pnC3 = aNamed[size_t(pRow[3])];
    return true;
}

// With a bad side or an outline without four corners both outputs keep their values; vSetStairTop
// passes its own fields, which then hold the former size.
void CRFloorOpening::vGetStairSize(int nSide, double* pdWidth, double* pdLength) const
{
    int c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    if (pdWidth == nullptr || pdLength == nullptr || !bGetStairCorners(nSide, &c0, &c1, &c2, &c3))
        return;
    *pdWidth = m_Outline[c0].dDist(m_Outline[c1]);
    *pdLength = m_Outline[c0].dDist(m_Outline[c2]);
}

void CRFloorOpening::vSetStairTop(int nSide)
{
    m_nStairTop = nSide;
    // The size below is measured on the outline, so the outline has to be current first.
    vMakeOutline();
    vGetStairSize(nSide, &m_dStairWidth, &m_adStairLength[0]);
    // One length is measured and serves both stringers, so their loads come out equal.
    m_adStairLength[1] = m_adStairLength[0];
    for (int i = 0; i < 2; ++i)
    {
        m_adDeadLoad[i] = dStringerLoad(m_dDeadArea, m_dStairWidth, m_adStairLength[i]);
        m_adImposedLoad[i] = dStringerLoad(m_dImposedArea, m_dStairWidth, m_adStairLength[i]);
    }
}

namespace kvfloorstair
{
constexpr double dParallel = 0.005;
constexpr double dMinOverlap = 0.5;
// Used in bLoadsDiffer as the tolerance for loads and for positions along the joist alike.
constexpr double dSameLoad = 0.1;
constexpr double dTread = 225.0;
constexpr COLORREF crStair = RGB(0, 255, 0);
constexpr COLORREF crUnsupported = RGB(255, 0, 0);

CGPoint ptAlong(const CGPoint& p, const CGPoint& u, double d) { return CGPoint(p.x + u.x * d, p.y + u.y * d, p.z); }

CGPoint ptUnit(const CGPoint& a, const CGPoint& b)
{
    const double d = a.dDist(b);
    // Coincident points have no direction and would divide by zero, so they give a default point.
    return d > 0.0 ? CGPoint((b.x - a.x) / d, (b.y - a.y) / d, 0.0) : CGPoint();
}

// The number of treads over a run and the step between them: a run too
// short for one tread of 225 has one step over its whole length.
int nTreads(double dRun, double& dStep)
{
    // Rounding down keeps the step at 225 or more once the run reaches that: a run of 1000 gives 4
    // treads of 250, which fill it exactly.
    int n = int(std::floor(dRun / dTread));
    if (n == 0)
    {
        dStep = dRun;
        return 1;
    }
    dStep = dRun / n;
    return n;
}

// p is the tip of the arrow. Shaft and barbs all start there and run along v, which callers point
// into the opening, so the arrow points towards the stair's top side.
void vDrawStairArrow(CRDrawContext* pContext, const CGPoint& p, const CGPoint& v)
{
    CPen pen(PS_SOLID, 4, crStair);
    CPen* pOld = pContext->pSelectPen(&pen);
    const double a = std::atan2(v.y, v.x) * 180.0 / M_PI;
    pContext->vLine(p, ptPolarPnt(p, 400.0, a));
    pContext->vLine(p, ptPolarPnt(p, 200.0, a + 20.0));
    pContext->vLine(p, ptPolarPnt(p, 200.0, a - 20.0));
    // The former pen goes back before the local one is destroyed at the end of the scope, as a
    // device context must not keep a deleted pen.
    pContext->pSelectPen(pOld);
}
} // namespace kvfloorstair

// False means that there are no stringer loads to place: loading is off, the side is invalid or
// shorter than 0.01, or the type is not 0, 1 or 2.
bool CRFloorOpening::bGetStringerPnts(CGPoint& pt1, CGPoint& pt2) const
{
    using namespace kvfloorstair;
    int c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    if (!m_bLoading || !bGetStairCorners(m_nStairTop, &c0, &c1, &c2, &c3))
        return false;
    const CGPoint& p0 = m_Outline[c0];
    const CGPoint& p1 = m_Outline[c1];
    if (p0.dDist(p1) < 0.01)
        return false;
    const CGPoint w = ptUnit(p0, p1);
    switch (m_nStairType)
    {
    case 0:
    case 1:
        // Each position counts inwards from its own end: a side of 1200 with both at 50 puts the
        // points at 50 and 1150.
        pt1 = ptAlong(p0, w, m_adLoadPos[0]);
        pt2 = ptAlong(p1, w, -m_adLoadPos[1]);
        return true;
    case 2:
    {
        // This stair takes up only m_dStairWidth of the side, so both positions count from the one
        // corner it starts at. A width of 900 with both at 50 puts the points at 50 and 850 from
        // that corner.
        const CGPoint& base = m_bFlip ? p1 : p0;
        const double s = m_bFlip ? -1.0 : 1.0;
        pt1 = ptAlong(base, w, s * m_adLoadPos[0]);
        pt2 = ptAlong(base, w, s * (m_dStairWidth - m_adLoadPos[1]));
        return true;
    }
    default: return false;
    }
}

CRTruss* CRFloorOpening::pGetLoadedTruss() const
{
    using namespace kvfloorstair;
    int c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    if (!m_bLoading || pDoc == nullptr || !bGetStairCorners(m_nStairTop, &c0, &c1, &c2, &c3))
        return nullptr;
    const CGPoint& a = m_Outline[c0];
    const CGPoint& b = m_Outline[c1];
    const CGLine side(a, b);
    // The stair stands on a joist of its opening's storey: while storeys are
    // kept apart the floor below's joist under the top side carries nothing
    // of it.
    CObArray aStorey;
    pDoc->vGetTrussesOnLayerOf(const_cast<CRFloorOpening*>(this), aStorey);
    // The search runs from the end of the list, so of several matching joists the last one listed
    // is returned.
    for (INT_PTR i = aStorey.GetSize() - 1; i >= 0; --i)
    {
        auto* p = dynamic_cast<CRTruss*>(aStorey.GetAt(i));
        if (p == nullptr
            || !(p->m_Type.m_nFamily == 8 || (p->m_Type.m_nFamily == 5 && p->m_Type.m_nVariant == 15)))
            continue;
        const CGPoint& s = *p->pGetPnt(0);
        const CGPoint& e = *p->pGetPnt(1);
        const double dReach = 2.0 * p->dGetPlanThickness();
        if (!bParallelSegments(s, e, a, b, dParallel) || side.dDistToLine(s) > dReach || side.dDistToLine(e) > dReach)
            continue;
        // Overlap measured along the side.
        const CGPoint u = ptUnit(a, b);
        auto dAt = [&](const CGPoint& q) { return (q.x - a.x) * u.x + (q.y - a.y) * u.y; };
        // A joist can be in line with the side and still lie beyond its end. On a side of 1200, a
        // joist from -300 to 4000 overlaps by 1200 - 0 = 1200, while one from 1500 to 4000 gives
        // 1200 - 1500 = -300 and is passed over. The inner min and max let the joist run either
        // way.
        const double dOverlap = std::min(a.dDist(b), std::max(dAt(s), dAt(e))) - std::max(0.0, std::min(dAt(s), dAt(e)));
        if (dOverlap > dMinOverlap)
            return p;
    }
    return nullptr;
}

// The joist is found from the present outline and stair side, so one that carried the stair before
// a change is reached only by a call made before that change.
void CRFloorOpening::vUpdateLoadedTruss()
{
    if (CRTruss* p = pGetLoadedTruss())
        p->vResetDesignState();
}

// Compares loads first and positions only if the loads agree. A null pOther, or an opening without
// stringer points, counts as having zero loads.
bool CRFloorOpening::bLoadsDiffer(const CRFloorOpening* pOther) const
{
    using namespace kvfloorstair;
    CGPoint a1, a2, b1, b2;
    const bool bA = bGetStringerPnts(a1, a2);
    const bool bB = pOther != nullptr && pOther->bGetStringerPnts(b1, b2);
    if (!bA && !bB)
        return false;
    auto dLoad = [](const CRFloorOpening* p, bool bHas, int nKind, int i) {
        return !bHas ? 0.0 : nKind == 0 ? p->m_adDeadLoad[i] : p->m_adImposedLoad[i];
    };
    for (int nKind = 0; nKind < 2; ++nKind)
        for (int i = 0; i < 2; ++i)
            if (std::fabs(dLoad(this, bA, nKind, i) - dLoad(pOther, bB, nKind, i)) > dSameLoad)
                return true;
    // The loads agree within the tolerance by now, so those of this opening are enough to tell
    // whether there is any load. Without one, the place of the stringers makes no difference.
    bool bAnyLoad = false;
    for (int i = 0; i < 2; ++i)
        bAnyLoad = bAnyLoad || std::fabs(dLoad(this, bA, 0, i)) > dSameLoad || std::fabs(dLoad(this, bA, 1, i)) > dSameLoad;
    if (!bAnyLoad)
        return false;
    CRTruss* pMine = bA ? pGetLoadedTruss() : nullptr;
    CRTruss* pTheirs = bB ? pOther->pGetLoadedTruss() : nullptr;
    // Each position is a station along that opening's own joist, and 0 stands in where no joist is
    // found.
    const double dA1 = pMine != nullptr ? pMine->dGetStationOf(a1) : 0.0;
    const double dA2 = pMine != nullptr ? pMine->dGetStationOf(a2) : 0.0;
    const double dB1 = pTheirs != nullptr ? pTheirs->dGetStationOf(b1) : 0.0;
    const double dB2 = pTheirs != nullptr ? pTheirs->dGetStationOf(b2) : 0.0;
    return std::fabs(dA1 - dB1) > dSameLoad || std::fabs(dA2 - dB2) > dSameLoad;
}

// Appends one record per stringer without clearing aRecords, for instance
// "50.00,147.60,540.00,11,S1": station, dead load, imposed load, code and name. Whether pTruss is
// the joist that carries the stair is not checked here.
void CRFloorOpening::vGetLoadRecords(CRTruss* pTruss, CStringArray& aRecords) const
{
    CGPoint apPnt[2];
    if (pTruss == nullptr || !bGetStringerPnts(apPnt[0], apPnt[1]))
        return;
    const int nCode = pTruss->m_Type.m_nFamily == 8 ? 11 : 10;
    for (int i = 0; i < 2; ++i)
    {
        CString str;
        str.Format("%.2f,%.2f,%.2f,%d,%s", pTruss->dGetStationOf(apPnt[i]), m_adDeadLoad[i], m_adImposedLoad[i], nCode,
                   i == 0 ? "S1" : "S2");
        aRecords.Add(str);
    }
}

void CRFloorOpening::vDrawStair(CRDrawContext* pContext)
{
    using namespace kvfloorstair;
    int c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    if (pContext == nullptr || !bGetStairCorners(m_nStairTop, &c0, &c1, &c2, &c3))
        return;
    CGPoint p0 = m_Outline[c0], p1 = m_Outline[c1], p2 = m_Outline[c2], p3 = m_Outline[c3];
    // Swapping both pairs mirrors the stair, as u then runs from the other end of the side; the
    // drawing below needs no second case.
    if (m_nStairType == 2 && m_bFlip)
    {
        std::swap(p0, p1);
        std::swap(p2, p3);
    }
    // Type 0 gets no symbol, although bGetStringerPnts still places its loads.
    if (m_nStairType != 1 && m_nStairType != 2)
        return;
    const CGPoint u = ptUnit(p0, p1), v = ptUnit(p0, p2);
    const double D = p0.dDist(p2), E = p0.dDist(p1), F = m_dStairWidth;
    CPen pen(PS_SOLID, 2, crStair);
    CPen* pOld = pContext->pSelectPen(&pen);
    // A turning stair needs more than its own width in both directions. Without that room it is
    // drawn as a straight flight against the p0 end, whereas type 1 is centred on the side.
    if (m_nStairType == 1 || !(F < E && F < D))
    {
        const CGPoint S = p0;
        const CGPoint T = m_nStairType == 2 ? ptAlong(p0, u, F) : p1;
        const CGPoint m = S.GetMid(T);
        const CGPoint ptA = ptAlong(m, u, F / 2.0), ptB = ptAlong(m, u, -F / 2.0);
        pContext->vLine(ptA, ptAlong(ptA, v, D));
        pContext->vLine(ptB, ptAlong(ptB, v, D));
        double dStep = 0.0;
        const int n = nTreads(D, dStep);
        for (int k = 0; k <= n; ++k)
            pContext->vLine(ptAlong(ptA, v, k * dStep), ptAlong(ptB, v, k * dStep));
        pContext->pSelectPen(pOld);
        vDrawStairArrow(pContext, m, v);
        return;
    }
    // a and b are the straight parts of the two flights, which leave a square of F by F at p2 for
    // the turn. D = 3000, E = 2400 and F = 900 give a = 2100 in 9 treads of 233.3 and b = 1500 in
    // 6 treads of 250.
    const double a = D - F, b = E - F;
    const CGPoint B1 = ptAlong(p0, u, F);
    // M is the inner corner of the turn, and W lies level with it on the far side of the opening.
    const CGPoint M = ptAlong(B1, v, a);
    const CGPoint W = ptAlong(p3, v, -F);
    pContext->vLine(p0, p2);
    pContext->vLine(p2, p3);
    pContext->vLine(B1, M);
    pContext->vLine(M, W);
    double dStep = 0.0;
    const int n = nTreads(a, dStep);
    for (int j = 0; j <= n; ++j)
        pContext->vLine(ptAlong(p0, v, j * dStep), ptAlong(B1, v, j * dStep));
    const int m = nTreads(b, dStep);
    for (int i = 0; i <= m; ++i)
        pContext->vLine(ptAlong(W, u, -i * dStep), ptAlong(p3, u, -i * dStep));
    // Three lines from the inner corner divide the turn into four winders.
    pContext->vLine(M, p2);
    pContext->vLine(M, ptAlong(p2, v, -F / 2.0));
    pContext->vLine(M, ptAlong(p2, u, F / 2.0));
    pContext->pSelectPen(pOld);
    vDrawStairArrow(pContext, p0.GetMid(B1), v);
}

void CRFloorOpening::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvfloorstair;
    CROpening::vDraw(pDC, pContext, nMode, nPass);
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    // The symbol is drawn even with loading off; the circles below depend on it through
    // bGetStringerPnts.
    vDrawStair(pContext);
    CGPoint pt1, pt2;
    if (!bGetStringerPnts(pt1, pt2))
        return;
    // With the root as radius, the area of the circle grows in step with the load: 147.6 + 540
    // gives a radius of about 26.2. A negative sum counts as 0, because its root would not be a
    // number.
    const double r1 = std::sqrt(std::max(0.0, m_adDeadLoad[0] + m_adImposedLoad[0]));
    const double r2 = std::sqrt(std::max(0.0, m_adDeadLoad[1] + m_adImposedLoad[1]));
    if (r1 < 1.0 && r2 < 1.0)
        return;
    // Green where a joist carries the stair, red where nothing does.
    CPen pen(PS_SOLID, 1, pGetLoadedTruss() != nullptr ? crStair : crUnsupported);
    CPen* pOld = pContext->pSelectPen(&pen);
    if (r1 > 1.0)
        pContext->vCircle(pt1, r1, false);
    if (r2 > 1.0)
        pContext->vCircle(pt2, r2, false);
    pContext->pSelectPen(pOld);
}
