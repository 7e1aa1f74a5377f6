/*
 * Answers the drawing calls of CRDC by widening one device rectangle instead of drawing. The
 * overrides feed their points to vGrow, and rcGetWorldExtent turns the gathered rectangle into
 * world units through the view. Nothing resets the extent, so a new measurement needs a new
 * object.
 */
#include "views/RBBDC.h"

#include "core/GeomFunc.h"

#include <algorithm>
#include <cfloat>

#include "core/RBaseView.h"
#include "platform/afx/ui/AfxDC.h"

// Inverted, so that the first point sets every side.
CRBBDC::CRBBDC(CDC* pDC, CRBaseView* pView) : CRDC(pDC), m_rcExtent(DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX), m_pView(pView)
{
}

void CRBBDC::vGrow(double x, double y)
{
    // top holds the largest y and bottom the smallest: (10, 20) followed by (5, 40) gives left 5,
    // right 10, top 40, bottom 20.
    m_rcExtent.left = std::min(m_rcExtent.left, x);
    m_rcExtent.right = std::max(m_rcExtent.right, x);
    m_rcExtent.top = std::max(m_rcExtent.top, y);
    m_rcExtent.bottom = std::min(m_rcExtent.bottom, y);
}

int CRBBDC::Polygon(const POINT* pPoints, int nCount)
{
    for (int i = 0; pPoints != nullptr && i < nCount; ++i)
        vGrow(pPoints[i].x, pPoints[i].y);
    return 1;
}

CPoint CRBBDC::MoveTo(int x, int y)
{
    vGrow(x, y);
    return CPoint(x, y);
}

int CRBBDC::LineTo(int x, int y)
{
    vGrow(x, y);
    return 1;
}

int CRBBDC::Ellipse(int nLeft, int nTop, int nRight, int nBottom)
{
    // Two opposite corners are enough, in whichever order, since vGrow sorts each axis by itself.
    vGrow(nLeft, nTop);
    vGrow(nRight, nBottom);
    return 1;
}

int CRBBDC::Rectangle(int nLeft, int nTop, int nRight, int nBottom) { return Ellipse(nLeft, nTop, nRight, nBottom); }

int CRBBDC::TextOut(int x, int y, const CString& str)
{
    CSize size;
    if (m_pDC != nullptr)
        size = m_pDC->GetTextExtent(str);
    vGrow(x, y);
    vGrow(x + size.cx, y + size.cy);
    return 1;
}

int CRBBDC::Arc(int nLeft, int nTop, int nRight, int nBottom, int, int, int, int)
{
    // Counts the full ellipse's rectangle, whatever part the arc covers, so the extent can be
    // larger than the drawn arc.
    vGrow(nLeft, nTop);
    vGrow(nRight, nBottom);
    return 1;
}

int CRBBDC::ArcInRect(const RECT* pRect, int, int, int, int)
{
    if (pRect != nullptr)
    {
        vGrow(pRect->left, pRect->bottom);
        vGrow(pRect->right, pRect->top);
    }
    return 1;
}

CGRect CRBBDC::rcGetWorldExtent() const
{
    // Truncating the untouched sides (the largest double) would be undefined;
    // nothing drawn is an empty extent.
    if (m_pView == nullptr || !m_rcExtent.bIsValid())
        return CGRect();
    RECT rc;
    rc.left = nDeviceCoordinate(m_rcExtent.left);
    rc.top = nDeviceCoordinate(m_rcExtent.top);
    rc.right = nDeviceCoordinate(m_rcExtent.right);
    rc.bottom = nDeviceCoordinate(m_rcExtent.bottom);
    return m_pView->rcDeviceToWorld(rc);
}
