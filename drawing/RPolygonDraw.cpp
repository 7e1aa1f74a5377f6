// How a polygon draws: its border in the border pen and line type, its
// filling as a GDI brush (types 1 to 7) or as families of parallel lines
// clipped to the outline (types 8 to 13), which turn with the polygon.
#include "drawing/RPolygon.h"

#include <algorithm>
#include <vector>

#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

namespace kvpolydraw
{
constexpr int nFirstLineFilling = 8;
constexpr double dVertexCircle = 50.0;

// The line-filling angles of each filling type, from the first edge.
std::vector<double> aFillAngles(int nFillType)
{
    switch (nFillType)
    {
    case 8: return {0.0, 90.0};
    case 9: return {45.0, -45.0};
    case 10: return {45.0};
    case 11: return {-45.0};
    case 12: return {0.0};
    case 13: return {90.0};
    default: return {};
    }
}
} // namespace kvpolydraw

void CRPolygon::vCreateFillBrush(CBrush& brush) const
{
    static const int aHatch[] = {HS_CROSS, HS_DIAGCROSS, HS_BDIAGONAL, HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL};
    if (m_nFillType == 0)
        brush.CreateStockObject(NULL_BRUSH);
    else if (m_nFillType >= 2 && m_nFillType <= 7)
        brush.CreateHatchBrush(aHatch[m_nFillType - 2], m_crFill);
    else if (m_nFillType >= kvpolydraw::nFirstLineFilling && m_nFillType <= 13)
        return;
    else
        brush.CreateSolidBrush(m_crFill);
}

void CRPolygon::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    if (pDC == nullptr || pContext == nullptr)
        return;
    const int nWidth = iGetLineWidth((short)m_nThickness, (short)nMode);
    const COLORREF crBorder = nMode == 3 ? RGB(255, 255, 255)
                                         : m_BorderColor.crGetEffective(nTypeForOutput(nGetColorClass(), nMode));
    CPen pen(PS_SOLID, nWidth, crBorder);
    CPen white(PS_SOLID, nWidth, RGB(255, 255, 255));
    if (!pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    pContext->bSetCollectSnap(true);
    pContext->nSetType((short)nGetCacheLayer());
    pContext->pSetObject(this, nMode);

    CBrush fill;
    vCreateFillBrush(fill);
    CBrush* pOldBrush = fill.GetSafeHandle() != nullptr ? pContext->pSelectBrush(&fill) : nullptr;
    CKapView* pView = pContext->pGetView();
    if (pView == nullptr)
        return;
    const bool bBrushFill = m_nFillType < kvpolydraw::nFirstLineFilling;
    const int nOldBkMode = bBrushFill ? pView->iSetBkMode(pDC, TRANSPARENT) : -1;
    auto drawOutline = [&] {
        if (bBrushFill)
            pContext->vPolylineAr(m_aPnts);
        else
            vDrawLineFilling(pDC, pContext);
    };
    auto vertexCircles = [&] {
        for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
            pContext->vCircle(m_aPnts[i], kvpolydraw::dVertexCircle, false);
    };

    if (nMode == 1)
    {
        pContext->bSetCollectSnap(false);
        pContext->pSelectPen(&white);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        drawOutline();
        pContext->pSelectPen(&pen);
        m_bMarked = true;
        vertexCircles();
        pContext->iSetLineType(1, 100.0, 100.0, 0.0, false);
    }
    else
    {
        if (m_bMarked)
        {
            const bool bCollect = pContext->bSetCollectSnap(false);
            pContext->pSelectPen(&white);
            pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
            vertexCircles();
            m_bMarked = false;
            pContext->bSetCollectSnap(bCollect);
        }
        pContext->vUseLineType(m_nLineType);
        pContext->pSelectPen(&pen);
        if (nMode == 3)
            pContext->bSetCollectSnap(false);
    }
    drawOutline();

    if (bBrushFill && nOldBkMode != -1)
        pView->iSetBkMode(pDC, nOldBkMode);
    if (pOldBrush != nullptr)
        pContext->pSelectBrush(pOldBrush);
}

void CRPolygon::vDrawLineFilling(CDC* pDC, CRDrawContext* pContext)
{
    const int n = (int)m_aPnts.GetSize();
    for (int i = 0; i < n; ++i)
        pContext->vLine(m_aPnts[i], m_aPnts[(i + 1) % n]);
    pContext->bSetCollectSnap(m_bSnapEnabled);
    CPen pen(PS_SOLID, iGetLineWidth((short)m_nFillThickness, 0), m_crFill);
    pContext->pSelectPen(&pen);
    pContext->vUseLineType(m_nFillLineType);
    if (n < 2)
        AfxThrowInvalidArgException();
    const double dBase = ::dGetAngle(m_aPnts[0], m_aPnts[1]);
    for (double a : kvpolydraw::aFillAngles(m_nFillType))
        vDrawLineFamily(pDC, pContext, dBase + a);
}

void CRPolygon::vDrawLineFamily(CDC*, CRDrawContext* pContext, double dAngle)
{
    CGLine sweep;
    if (!bGetSweepLine(dAngle + 90.0, sweep))
        return;
    const double L = sweep.dLength2D();
    if (m_dFillSpacing <= 0.0)
        return;
    for (double d = m_dFillSpacing; d < L; d += m_dFillSpacing)
    {
        CArray<CGLine, const CGLine&> aSegments;
        vClipLine(sweep.GetPntAtDist(d), dAngle, aSegments);
        for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
            pContext->vLine(aSegments[i].m_ptStart, aSegments[i].m_ptEnd);
    }
}

bool CRPolygon::bGetSweepLine(double dAngle, CGLine& line) const
{
    if (m_aPnts.GetSize() == 0)
        return false;
    const CGPoint& p0 = m_aPnts[0];
    double s1 = 0.0, s2 = 0.0;
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
    {
        const double s = dGetStationAlongDir(p0, dAngle, m_aPnts[i]);
        s1 = i == 0 ? s : std::min(s1, s);
        s2 = i == 0 ? s : std::max(s2, s);
    }
    CGPoint a, b;
    vPolarPnt(p0, s1, dAngle, a);
    vPolarPnt(p0, s2, dAngle, b);
    a.z = b.z = p0.z;
    line = CGLine(a, b);
    return true;
}

void CRPolygon::vClipLine(const CGPoint& p, double dAngle, CArray<CGLine, const CGLine&>& aSegments) const
{
    const int n = (int)m_aPnts.GetSize();
    std::vector<CGPoint> aHits;
    for (int i = 0; i < n; ++i)
    {
        CGPoint pt;
        if (CGLine(m_aPnts[i], m_aPnts[(i + 1) % n]).bIntersectRay(p, dAngle, pt))
            aHits.push_back(pt);
    }
    std::stable_sort(aHits.begin(), aHits.end(), [&](const CGPoint& a, const CGPoint& b) {
        return dGetStationAlongDir(p, dAngle, a) < dGetStationAlongDir(p, dAngle, b);
    });
    for (size_t i = 0; i + 1 < aHits.size(); ++i)
    {
        const CGPoint& a = aHits[i];
        const CGPoint& b = aHits[i + 1];
        if (a.bNear2D(b))
            continue;
        if (iPntInPolygon(a.GetMid(b), m_aPnts, 0.001) == 1)
            aSegments.Add(CGLine(a, b));
    }
}
