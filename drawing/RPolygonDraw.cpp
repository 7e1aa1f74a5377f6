// How a polygon draws: its border in the border pen and line type, its
// filling as a GDI brush (types 1 to 7) or as families of parallel lines
// clipped to the outline (types 8 to 13), which turn with the polygon.
#include "drawing/RPolygon.h"

#include <algorithm>
#include <cmath>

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
// Largest difference in degrees at which an edge still counts as parallel to a line.
constexpr double dOnLineAngle = 0.005;
constexpr double dOnLineDistance = 0.49;
// The smallest line spacing a polygon takes, millimetres.
constexpr double dMinFillSpacing = 0.9;
} // namespace kvpolydraw

// Types 8 to 13 leave the brush without a handle, which vDraw takes as the sign to select none.
// Type 0 gets the null brush and type 1 a solid one.
void CRPolygon::vCreateFillBrush(CBrush& brush) const
{
    // Indexed by type less 2: type 2 takes the first entry, a cross, and type 7 the last, vertical
    // lines.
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

// Mode 1 draws the polygon as marked, with a circle at each vertex, and mode 3 gives it a white
// border pen. The other modes use the border's own colour and line type.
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
    // A transparent background lets the drawing show between the lines of a hatch brush. The -1
    // records that the mode was not touched, so that nothing is restored below.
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
        // The white solid pass goes under the one in line type 1, so that gaps in the latter do
        // not show the earlier border. Neither pass nor the circles are to be collected for
        // snapping by this setting.
        pContext->bSetCollectSnap(false);
        pContext->pSelectPen(&white);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        drawOutline();
        pContext->pSelectPen(&pen);
        // Records that circles are now on the drawing, so that the next draw in another mode wipes
        // them.
        m_bMarked = true;
        vertexCircles();
        pContext->iSetLineType(1, 100.0, 100.0, 0.0, false);
    }
    else
    {
        // Circles left by a mode 1 draw are painted over in white, with the same radius. This
        // comes before the outline, because the circles cross the border near the vertices and
        // would otherwise cut into it.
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

// Draws the outline with the pen selected on entry, then the filling with a pen of its own. The
// pattern's angles count from the first edge, which is why the filling turns with the polygon:
// with that edge at 30 degrees, a pattern angle of 90 gives lines at 120.
void CRPolygon::vDrawLineFilling(CDC* pDC, CRDrawContext* pContext)
{
    const int n = (int)m_aPnts.GetSize();
    for (int i = 0; i < n; ++i)
        pContext->vLine(m_aPnts[i], m_aPnts[(i + 1) % n]);
    // The polygon's snap flag governs the fill lines only, as the outline above was drawn under
    // the caller's setting.
    pContext->bSetCollectSnap(m_bSnapEnabled);
    CPen pen(PS_SOLID, iGetLineWidth((short)m_nFillThickness, 0), m_crFill);
    pContext->pSelectPen(&pen);
    pContext->vUseLineType(m_nFillLineType);
    // The base direction is that of the first edge, so fewer than two points end in an exception.
    if (n < 2)
        AfxThrowInvalidArgException();
    const double dBase = ::dGetAngle(m_aPnts[0], m_aPnts[1]);
    // A copy: drawing must not see the list change under it.
    const CRCustomPattern aAngles(rGetPattern(HatchPattern(m_nFillType)));
    for (INT_PTR i = 0; i < aAngles.GetSize(); ++i)
        vDrawLineFamily(pDC, pContext, dBase + aAngles[i]);
}

// Walks across the polygon at right angles to the lines and clips one line at each step. A sweep
// 10 long with a spacing of 3 gives lines at 3, 6 and 9. Both ends are left out, since a line
// there would only touch the outline.
void CRPolygon::vDrawLineFamily(CDC*, CRDrawContext* pContext, double dAngle)
{
    CGLine sweep;
    if (!bGetSweepLine(dAngle + 90.0, sweep))
        return;
    const double L = sweep.dLength2D();
    // A spacing read from a damaged file (none, negative, not a number)
    // would never step past the sweep: the floor bounds the lines.
    const double dSpacing = m_dFillSpacing >= kvpolydraw::dMinFillSpacing ? m_dFillSpacing : kvpolydraw::dMinFillSpacing;
    for (double d = dSpacing; d < L; d += dSpacing)
    {
        CArray<CGLine, const CGLine&> aSegments;
        vClipLine(sweep.GetPntAtDist(d), dAngle, false, aSegments);
        for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
            pContext->vSegment(aSegments[i]);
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
    // The line lies level at the height of the first vertex, whatever the heights of the others.
    a.z = b.z = p0.z;
    line = CGLine(a, b);
    return true;
}

// Selection sort in place by station along the direction. Its cost grows with the square of the
// count, which stays small for the crossings of one line with the edges.
void vSortAlongDir(CGPointArray& aPnts, const CGPoint& ptOrigin, double dAngle)
{
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); ++i)
    {
        INT_PTR nSmallest = i;
        for (INT_PTR j = i + 1; j < aPnts.GetSize(); ++j)
            if (dGetStationAlongDir(ptOrigin, dAngle, aPnts[j]) <
                dGetStationAlongDir(ptOrigin, dAngle, aPnts[nSmallest]))
                nSmallest = j;
        if (nSmallest != i)
        {
            const CGPoint p = aPnts[i];
            aPnts[i] = aPnts[nSmallest];
            aPnts[nSmallest] = p;
        }
    }
}

namespace kvpolydraw
{
// Accepts both senses of the edge as well as angles a full turn apart: an edge at 359.999 matches
// a line at 0 through the offset of 360.
bool bAlongLine(double dEdge, double dAngle)
{
    for (double dOffset : {0.0, 180.0, -180.0, 360.0, -360.0})
        if (std::fabs(dEdge - (dAngle + dOffset)) < dOnLineAngle)
            return true;
    return false;
}

// Joins pieces that touch or overlap, from the last piece down to the
// second, each compared with the earlier ones until one relation holds.
void vMergeTouching(CArray<CGLine, const CGLine&>& aSegments)
{
    for (INT_PTR t = aSegments.GetSize() - 1; t >= 1; --t)
    {
        // A copy, because RemoveAt shifts the elements of the array.
        const CGLine T = aSegments[t];
        for (INT_PTR e = 0; e < t; ++e)
        {
            CGLine& E = aSegments[e];
            // Pieces 0 to 4 and 4 to 7 become one from 0 to 7: the earlier piece is lengthened and
            // the later one dropped.
            if (T.m_ptStart.bNear2D(E.m_ptEnd))
            {
                E.m_ptEnd = T.m_ptEnd;
                aSegments.RemoveAt(t);
            }
            else if (T.m_ptEnd.bNear2D(E.m_ptStart))
            {
                E.m_ptStart = T.m_ptStart;
                aSegments.RemoveAt(t);
            }
            else if (T.m_ptStart.bNear2D(E.m_ptStart))
            {
                // Of two pieces with a common start the longer one stays. If the earlier is
                // removed, T moves down to index t - 1, where the next round takes it up again.
                if (T.bContains(E.m_ptEnd))
                    aSegments.RemoveAt(e);
                else if (E.bContains(T.m_ptEnd))
                    aSegments.RemoveAt(t);
            }
            else if (T.m_ptEnd.bNear2D(E.m_ptEnd))
            {
                if (T.bContains(E.m_ptStart))
                    aSegments.RemoveAt(e);
                else if (E.bContains(T.m_ptStart))
                    aSegments.RemoveAt(t);
            }
            else
                continue;
            // After a removal neither E nor t can be relied on, so the inner loop has to end here.
            break;
        }
    }
}
} // namespace kvpolydraw

// Appends the parts of the line through p that lie inside the polygon. The crossings are sorted
// along the line, and a stretch between two neighbours is kept if its midpoint is inside. In a
// notched outline, crossings at 0, 4, 6 and 10 with the notch from 4 to 6 give the pieces 0 to 4
// and 6 to 10.
void CRPolygon::vClipLine(const CGPoint& p, double dAngle, bool bIncludeEdges,
                          CArray<CGLine, const CGLine&>& aSegments) const
{
    using namespace kvpolydraw;
    const int n = (int)m_aPnts.GetSize();
    CGPointArray aHits;
    // Collected apart, so that merging cannot alter what the caller already has in aSegments.
    CArray<CGLine, const CGLine&> aFound;
    for (int i = 0; i < n; ++i)
    {
        const CGLine edge(m_aPnts[i], m_aPnts[(i + 1) % n]);
        CGPoint pt;
        if (edge.bIntersectRay(p, dAngle, pt))
            aHits.Add(pt);
        if (!bIncludeEdges)
            continue;
        const double dEdge = edge.dGetAngle();
        // An edge lying on the line is stored in the sense of dAngle, reversed if need be, because
        // the merge compares the start of one piece with the end of another.
        if (bAlongLine(dEdge, dAngle) && edge.dDistToLine(p) < dOnLineDistance)
            aFound.Add(bSameAngle(dEdge, dAngle, dOnLineAngle) ? edge : CGLine(edge.m_ptEnd, edge.m_ptStart));
    }
    vSortAlongDir(aHits, p, dAngle);
    for (INT_PTR i = 0; i + 1 < aHits.GetSize(); ++i)
    {
        const CGPoint& a = aHits[i];
        const CGPoint& b = aHits[i + 1];
        // A line through a vertex can cross both edges there, and the stretch without length
        // between the two hits is skipped.
        if (!a.bNear2D(b) && iPntInPolygon(a.GetMid(b), m_aPnts, 0.001) == 1)
            aFound.Add(CGLine(a, b));
    }
    if (bIncludeEdges)
        vMergeTouching(aFound);
    aSegments.Append(aFound);
}
