// The plan symbols of bracing members, and on which side of a member its
// gable ladder belongs.
#include "truss/Truss.h"
#include "truss/TrussDraw.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/ui/AfxDC.h"
#include "truss/TrussSymbols.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cmath>

namespace kvtrussbracing
{
constexpr int MODE_MARK_SET = 1;
constexpr int MODE_QUICK = 3;
constexpr short nSnapBracing = 7;

// The widths of the four edges of a brace: the largest timber depths of
// member groups 3 to 6 once designed, else the start and end sizes.
struct EdgeWidths
{
    double w3, w4, w5, w6;
};

EdgeWidths widthsOf(const CRTruss& truss)
{
    const CRDimensions& dims = truss.m_Dimensions;
    if (truss.bHasDesignFile())
        return {(double)dims.nGetMaxValue(3), (double)dims.nGetMaxValue(4), (double)dims.nGetMaxValue(5),
                (double)dims.nGetMaxValue(6)};
    const short v = truss.m_Type.m_nVariant;
    const double dStart = dims.nGetDim(v == 1 ? 45 : v == 2 ? 43 : 36);
    const double dEnd = dims.nGetDim(v == 1 ? 45 : v == 2 ? 43 : 37);
    return {dStart, dStart, dEnd, dEnd};
}

bool bParallel(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}
} // namespace kvtrussbracing

bool bFarAbove(const CRTruss& first, const CRTruss& second)
{
    double dSmallest = 0.0;
    bool bAny = false;
    for (double dFirst : first.m_dEndHeight)
        for (double dSecond : second.m_dEndHeight)
        {
            const double d = dFirst - dSecond;
            dSmallest = bAny ? std::min(dSmallest, d) : d;
            bAny = true;
        }
    return dSmallest > 1000.0;
}

bool CRTruss::bIsUpright() const { return bIsRotationLevel(); }

void CRTruss::vDrawBracing(CRDrawContext* pContext, int nMode)
{
    using namespace kvtrussbracing;
    CGPoint c[4];
    GetBaseRect(c);
    if (nMode == MODE_QUICK)
    {
        for (int i = 0; i < 4; ++i)
            pContext->vLine(c[i], c[(i + 1) % 4]);
        return;
    }
    const EdgeWidths w = widthsOf(*this);
    const bool bUpright = bIsUpright();
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    auto vSolid = [&] { pContext->iSetLineType(0, 0.0, 0.0, 0.0, false); };
    auto vDashed = [&] { pContext->iSetLineType(1, 200.0, 200.0, 0.0, false); };
    auto vSides = [&] {
        if (bUpright)
        {
            const bool bFilled = bDrawFilled(pContext, nMode);
            vDrawFigure(pContext, c, 4, bFilled);
            if (nMode == MODE_MARK_SET && bFilled)
            {
                const bool bWas = pContext->bSetCollectSnap(false);
                pContext->pSelectPen(&penWhite);
                vDrawFigure(pContext, c, 4, false);
                vDashed();
                pContext->pSelectPen(&penBlack);
                pContext->bSetCollectSnap(true);
                vDrawFigure(pContext, c, 4, false);
                pContext->bSetCollectSnap(bWas);
            }
            return;
        }
        // A brace turned about its axis shows each edge as a strip of the
        // edge's timber width, trimmed where the strips meet.
        const double aTrim[4][3] = {{w.w4, w.w3, w.w5}, {0.0, 0.0, w.w3}, {w.w3, w.w4, w.w6}, {0.0, 0.0, w.w4}};
        for (int s = 0; s < 4; ++s)
        {
            const CGPoint& A = c[s];
            const CGPoint& B = c[(s + 1) % 4];
            const double d = ::dGetAngle(A, B);
            const CGPoint P1 = ptPolarPnt(A, aTrim[s][0], d);
            const CGPoint P2 = ptPolarPnt(B, aTrim[s][1], d + 180.0);
            const CGPoint P3 = ptPolarPnt(P2, aTrim[s][2], d - 90.0);
            const CGPoint P4 = ptPolarPnt(P1, aTrim[s][2], d - 90.0);
            if (nMode == MODE_MARK_SET)
            {
                pContext->vLine(P1, P2);
                pContext->vLine(P3, P4);
            }
            else
            {
                const CGPoint aStrip[4] = {P1, P2, P3, P4};
                pContext->vPolyline(aStrip, 4);
            }
        }
    };
    if (nMode == MODE_MARK_SET)
    {
        pContext->bSetCollectSnap(false);
        vSolid();
        vSides();
        vDashed();
        pContext->pSelectPen(&penWhite);
    }
    else
    {
        vSolid();
        pContext->bSetCollectSnap(true);
        vSides();
    }
    pContext->bSetCollectSnap(false);
    const short nOldType = pContext->nSetType(nSnapBracing);
    vSolid();
    if (!bUpright)
    {
        // Diagonals zigzag between the inner edges of the two long strips.
        const double a = dGetAngle();
        const double e = w.w3, f = w.w4, g = w.w5, h = w.w6;
        CGPoint P, Q;
        if (m_Type.m_nVariant == 1 || m_Type.m_nVariant == 2)
        {
            const double s = m_dRotation < 0.0 ? -90.0 : 90.0;
            P = m_Pnt[0];
            Q = ptPolarPnt(P, std::fabs(dSinDeg(m_dRotation)) * m_dLadderSpacing, a + s);
            P = ptPolarPnt(P, f, a + s);
            Q = ptPolarPnt(Q, e, a - s);
        }
        else
        {
            GetSidePnt(P, -1, 0, 0);
            GetSidePnt(Q, -1, 0, 2);
            P = ptPolarPnt(P, f, a + 90.0);
            Q = ptPolarPnt(Q, e, a - 90.0);
        }
        P = ptPolarPnt(P, g, a);
        Q = ptPolarPnt(Q, g, a);
        const double W = m_dLadderSpacing - e - f;
        const double V = dGetLength() - g - h;
        auto vDiagonals = [&](CGPoint p, CGPoint q) {
            // Nothing is left between the edges of a brace its strips fill.
            if (W <= 0.0 || V <= 0.0)
                return;
            const int n = (int)std::trunc(V / W) + 1;
            const double dStep = V / n;
            p = ptPolarPnt(p, dStep, a);
            for (int i = 0; i < n; ++i)
            {
                if (i > 0)
                {
                    CGPoint& ptMoving = i % 2 == 1 ? q : p;
                    ptMoving = ptPolarPnt(ptMoving, 2.0 * dStep, a);
                }
                pContext->vLine(p, q);
            }
        };
        if (nMode == MODE_MARK_SET)
        {
            vDiagonals(P, Q);
            vDashed();
            pContext->pSelectPen(&penBlack);
        }
        vDiagonals(P, Q);
    }
    vSolid();
    pContext->nSetType(nOldType);
}

bool CRTruss::bLadderOnLeftSide(CKapDoc* pDoc)
{
    using namespace kvtrussbracing;
    const CGPoint M = m_Pnt[0].GetMid(m_Pnt[1]);
    const CGPoint A = m_Pnt[0];
    const double a = dGetAngle();
    struct Nearest
    {
        bool bFound = false;
        double dDist = 0.0;
    } left, right;
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pOther = pTrusses->pGetTruss(i);
        if (pOther == nullptr || pOther == this || !bParallel(a, pOther->dGetAngle()) ||
            (pOther->m_Type.m_nFamily >= 7 && pOther->m_Type.m_nFamily <= 9) || bFarAbove(*this, *pOther))
            continue;
        CGPoint F = M;
        iGetFootPnt(pOther->m_Pnt[0].x, pOther->m_Pnt[0].y, pOther->m_Pnt[1].x, pOther->m_Pnt[1].y, M.x, M.y, F.x,
                    F.y);
        if (!bPntOnSegment(pOther->m_Pnt[0], pOther->m_Pnt[1], F, 0.05))
            continue;
        const bool bLeft = dCosDeg(a) * (F.y - A.y) - dSinDeg(a) * (F.x - A.x) > 0.0;
        Nearest& side = bLeft ? left : right;
        const double d = M.dDist(F);
        if (!side.bFound || d < side.dDist)
            side = {true, d};
    }
    if (!left.bFound && !right.bFound)
        return true;
    const bool bNearerOnLeft = left.bFound && (!right.bFound || left.dDist < right.dDist);
    return !bNearerOnLeft;
}
