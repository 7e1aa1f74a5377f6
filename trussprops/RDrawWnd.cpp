/*
 * Paints an x/z elevation from point lists held in world units. OnPaint measures the extent of the
 * roof, support and design points, lets vFitToRect turn it into a scale and a device origin, and
 * then draws through helpers that all convert with ptToDevice, so the fit has to come before the
 * drawing. Filled polygons go first and lines after them, since a later fill would cover the
 * lines. Design points are stored relative to m_dOriginX and m_dOriginZ, and that shift is applied
 * both when measuring and when drawing.
 */
#include "trussprops/RDrawWnd.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/win32/ui/WinUser.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvdrawwnd
{
constexpr COLORREF crDrawOliveCt = RGB(128, 128, 0);
constexpr COLORREF crDrawLightYellowCt = RGB(255, 255, 128);
constexpr COLORREF crDrawCyanCt = RGB(0, 255, 255);
constexpr COLORREF crDrawBlackCt = RGB(0, 0, 0);
constexpr COLORREF crDrawRedCt = RGB(255, 0, 0);
constexpr COLORREF crDrawBlueCt = RGB(0, 0, 255);
constexpr COLORREF crDrawLightBlueCt = RGB(128, 128, 255);
// This drop and the tick length are world units, so they shrink and grow with the drawing, unlike
// the dimension text.
constexpr double dDrawSupportDropCt = 120.0;
constexpr double dDrawTickCt = 100.0;
constexpr double dDrawAlignTolCt = 0.0005;

struct Extent
{
    // Has to be seeded with a real point before vGrow is used. Starting from zeros would pull the
    // world origin into the picture and shrink a member that lies far from it.
    double dMinX, dMinZ, dMaxX, dMaxZ;
    void vGrow(double x, double z)
    {
        dMinX = std::min(dMinX, x), dMaxX = std::max(dMaxX, x);
        dMinZ = std::min(dMinZ, z), dMaxZ = std::max(dMaxZ, z);
    }
};

void vGrowExtents(Extent& e, const CGPointArray& a, double dDx = 0.0, double dDz = 0.0)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        e.vGrow(a[i].x + dDx, a[i].z + dDz);
}
} // namespace kvdrawwnd

BEGIN_MESSAGE_MAP(CRDrawWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

int CRDrawWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_nMode = 1;
    return CWnd::OnCreate(lpCreateStruct);
}

void CRDrawWnd::vSetOrigin(double dX, double dZ)
{
    m_dOriginX = dX;
    m_dOriginZ = dZ;
}

void CRDrawWnd::vFitToRect(double dMinX, double dMinZ, double dMaxX, double dMaxZ, int nWidth, int nHeight)
{
    const double w = dMaxX - dMinX, h = dMaxZ - dMinZ;
    // Compares w / nWidth with h / nHeight by cross-multiplying, so a zero size divides nothing.
    // An extent of 6000 by 1000 in a window of 320 by 220 gives 1320000 > 320000: the width
    // governs and the scale is 300 / 6000 = 0.05. If the governing size is 0, the scale is 1.
    if (double(nHeight) * w > double(nWidth) * h)
        m_dScale = w > 0.0 ? (nWidth - 20) / w : 1.0;
    else
        m_dScale = h > 0.0 ? (nHeight - 20) / h : 1.0;
    // Puts the middle of the extent in the middle of the window. The z term is added because
    // device y grows downward: in the example above, with z from 0 to 1000, the origin is 110 + 25
    // = 135, so z 1000 lands at 85.
    m_nOriginX = nWidth / 2 - int((dMinX + dMaxX) / 2.0 * m_dScale);
    m_nOriginY = nHeight / 2 + int((dMinZ + dMaxZ) / 2.0 * m_dScale);
}

CPoint CRDrawWnd::ptToDevice(const CGPoint& pt) const
{
    return CPoint(int(m_dScale * pt.x) + m_nOriginX, m_nOriginY - int(m_dScale * pt.z));
}

const CGPointArray* CRDrawWnd::pFirstDrawable() const
{
    // Two points are asked for because OnPaint reads the first two to seed the extent. Design
    // polygons or lines alone do not count, so with these three lists short the window shows just
    // its empty frame.
    for (const CGPointArray* p : {&m_aOuterRoof, &m_aInnerRoof, &m_aSupports})
        if (p->GetSize() >= 2)
            return p;
    return nullptr;
}

void CRDrawWnd::OnPaint()
{
    using namespace kvdrawwnd;
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // 1.
    dc.SetBkColor(RGB(255, 255, 255));
    dc.Rectangle(&rc);
    CPen penOlive(PS_SOLID, 1, crDrawOliveCt);
    CBrush brushYellow(crDrawLightYellowCt);
    CPen* pOldPen = dc.SelectObject(&penOlive);
    CBrush* pOldBrush = dc.SelectObject(&brushYellow);
    // 2.
    const CGPointArray* pFirst = pFirstDrawable();
    if (pFirst != nullptr) {
        // 3.
        dc.TextOut(10, 10, m_strCaption);
        // 4, 5.
        Extent e{(*pFirst)[0].x, (*pFirst)[0].z, (*pFirst)[0].x, (*pFirst)[0].z};
        e.vGrow((*pFirst)[1].x, (*pFirst)[1].z);
        vGrowExtents(e, m_aSupports);
        vGrowExtents(e, m_aOuterRoof);
        vGrowExtents(e, m_aInnerRoof);
        // Design points widen the extent in either mode. Lines, dimensions and extra polygons do
        // not, so they have no say in the scale.
        vGrowExtents(e, m_aDesignPnts, m_dOriginX, m_dOriginZ);
        vFitToRect(e.dMinX, e.dMinZ, e.dMaxX, e.dMaxZ, rc.Width(), rc.Height());
        // 6. Polygon k ends at its end index; the next starts after it.
        if (m_nMode == 2) {
            // End indexes are inclusive: ends 3 and 7 give the polygons 0..3 and 4..7.
            int nStart = 0;
            for (int k = 0; k < m_nPolygons && k < m_aPolygonEnds.GetSize(); ++k) {
                const int nEnd = m_aPolygonEnds[k];
                vDrawPolygon(&dc, m_aDesignPnts, nStart, nEnd, true);
                nStart = nEnd + 1;
            }
        }
        // 7.
        CBrush brushCyan(crDrawCyanCt);
        CPen penBlack(PS_SOLID, 1, crDrawBlackCt);
        dc.SelectObject(&brushCyan);
        dc.SelectObject(&penBlack);
        for (INT_PTR i = 0; i < m_aExtraPolygons.GetSize(); ++i)
            if (m_aExtraPolygons[i] != nullptr)
                vDrawPolygon(&dc, *m_aExtraPolygons[i], 0, int(m_aExtraPolygons[i]->GetSize()) - 1, false);
        // 8.
        CPen penRed(PS_SOLID, 1, crDrawRedCt), penBlue(PS_SOLID, 1, crDrawBlueCt), penLightBlue(PS_SOLID, 1, crDrawLightBlueCt);
        dc.SelectObject(&penRed);
        vDrawPairs(&dc, m_aDimensions2, Pair::Dimension);
        dc.SelectObject(&penBlue);
        vDrawPairs(&dc, m_aDimensions, Pair::Dimension);
        vDrawPairs(&dc, m_aSupports, Pair::Support);
        vDrawPairs(&dc, m_aOuterRoof, Pair::Line);
        vDrawPairs(&dc, m_aLines, Pair::Line);
        dc.SelectObject(&penLightBlue);
        vDrawPairs(&dc, m_aInnerRoof, Pair::Line);
        // The pens and the brush made in this block are destroyed at its end, and a GDI object
        // must not be deleted while selected. Going back to the outer pair here frees them.
        dc.SelectObject(&penOlive);
        dc.SelectObject(&brushYellow);
    }
    // 9.
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}

void CRDrawWnd::vDrawPolygon(CDC* pDC, const CGPointArray& aPnts, int nFirst, int nLast, bool bShift)
{
    std::vector<POINT> aDevice;
    // Clamps the range to the array, so an empty list, which arrives with nLast -1, yields no
    // points. Fewer than two points draw nothing.
    for (int i = std::max(nFirst, 0); i <= nLast && i < aPnts.GetSize(); ++i) {
        CGPoint pt = aPnts[i];
        if (bShift)
            pt.x += m_dOriginX, pt.z += m_dOriginZ;
        const CPoint p = ptToDevice(pt);
        aDevice.push_back(POINT{p.x, p.y});
    }
    if (aDevice.size() >= 2)
        pDC->Polygon(aDevice.data(), int(aDevice.size()));
}

void CRDrawWnd::vDrawPairs(CDC* pDC, const CGPointArray& aPnts, Pair eKind)
{
    // Points are taken two by two; an odd last one is ignored.
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); i += 2) {
        switch (eKind) {
        case Pair::Line: vDrawLine(pDC, aPnts[i], aPnts[i + 1]); break;
        case Pair::Support: vDrawSupport(pDC, aPnts[i], aPnts[i + 1]); break;
        case Pair::Dimension: vDrawDimension(pDC, aPnts[i], aPnts[i + 1]); break;
        }
    }
}

void CRDrawWnd::vDrawLine(CDC* pDC, const CGPoint& a, const CGPoint& b)
{
    pDC->MoveTo(ptToDevice(a));
    pDC->LineTo(ptToDevice(b));
}

void CRDrawWnd::vDrawSupport(CDC* pDC, const CGPoint& a, const CGPoint& b)
{
    vDrawLine(pDC, a, b);
    for (const CGPoint* p : {&a, &b}) {
        CGPoint below = *p;
        below.z -= kvdrawwnd::dDrawSupportDropCt;
        vDrawLine(pDC, *p, below);
    }
}

void CRDrawWnd::vDrawDimension(CDC* pDC, const CGPoint& a, const CGPoint& b)
{
    using namespace kvdrawwnd;
    CString strText;
    // The text is the length in space, y included, although the line is drawn in x and z alone.
    strText.Format("%.0f", a.dDist3D(b));
    double dAngle = kvdeg::dDirOfDelta(b.x - a.x, b.z - a.z);
    const double r = dAngle / kvdeg::kDegPerRad;
    vDrawLine(pDC, a, b);
    for (const CGPoint* p : {&a, &b}) {
        CGPoint t0 = *p, t1 = *p;
        // The tick stands square to the line, 100 to either side of its end. For a level line r is
        // 0, so it runs straight up and down.
        t0.x -= dDrawTickCt * std::sin(r), t0.z += dDrawTickCt * std::cos(r);
        t1.x += dDrawTickCt * std::sin(r), t1.z -= dDrawTickCt * std::cos(r);
        vDrawLine(pDC, t0, t1);
    }
    CFont font;
    font.CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const CPoint pa = ptToDevice(a), pb = ptToDevice(b);
    const int mx = (pa.x + pb.x) / 2, my = (pa.y + pb.y) / 2;
    // Measured after the font is selected; otherwise the size would be that of the previous font.
    const CSize ext = pDC->GetTextExtent(strText);
    int x = 0, y = 0;
    if (std::fabs(a.x - b.x) <= dDrawAlignTolCt)
        x = mx + 2, y = my - ext.cy / 2;
    else if (std::fabs(a.z - b.z) <= dDrawAlignTolCt)
        x = mx - ext.cx / 2, y = my + ext.cy / 4;
    else {
        // A line slopes the same way whichever end comes first, so 225 degrees counts as 45. On a
        // rising line the text ends at the middle, on a falling one it starts there, which keeps
        // it above the line in both cases.
        while (dAngle >= 180.0)
            dAngle -= 180.0;
        y = my - ext.cy;
        x = dAngle < 90.0 ? mx - ext.cx : mx;
    }
    pDC->TextOut(x, y, strText);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}
