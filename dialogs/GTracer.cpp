/*
 * Draws drag outlines by inverting pixels, so that drawing the same outline again removes it; each
 * move erases the old position, updates the points and draws the new one.
 */
#include "dialogs/GTracer.h"

#include "platform/afx/ui/AfxDC.h"

namespace gtracer {

// Draws a closed outline through four corners with inverted pixels,
// keeping the caller's raster operation.
void vInvertOutline(CDC* pDC, const POINT (&pts)[4])
{
    int nOldRop = pDC->SetROP2(R2_NOT);
    pDC->MoveTo(pts[0]);
    for (int i = 1; i < 4; ++i)
        pDC->LineTo(pts[i]);
    pDC->LineTo(pts[0]);
    pDC->SetROP2(nOldRop);
}

} // namespace gtracer

// The outline must already be on screen, because the first draw erases it by inverting it once
// more.
void CGStationaryTracer::vMoveTo(CDC* pDC, CPoint pt)
{
    vDraw(pDC);
    m_ptCurrent = pt;
    vDraw(pDC);
}

CSize CGStationaryTracer::GetOffset()
{
    return CSize(m_ptCurrent.x - m_ptAnchor.x, m_ptCurrent.y - m_ptAnchor.y);
}

void CGRectTracer::vDraw(CDC* pDC)
{
    const POINT pts[4] = {{m_ptAnchor.x, m_ptAnchor.y},
                          {m_ptAnchor.x, m_ptCurrent.y},
                          {m_ptCurrent.x, m_ptCurrent.y},
                          {m_ptCurrent.x, m_ptAnchor.y}};
    gtracer::vInvertOutline(pDC, pts);
}

void CGMovingRectTracer::vMoveTo(CDC* pDC, CPoint pt)
{
    vDraw(pDC);
    // The step counts from the last position, so m_ptCurrent changes only afterwards: moving from
    // (10, 10) to (14, 7) shifts the rectangle by 4 and -3.
    LONG dx = pt.x - m_ptCurrent.x, dy = pt.y - m_ptCurrent.y;
    m_rc.left += dx;
    m_rc.right += dx;
    m_rc.top += dy;
    m_rc.bottom += dy;
    m_ptCurrent = pt;
    vDraw(pDC);
}

void CGMovingRectTracer::vDraw(CDC* pDC)
{
    const POINT pts[4] = {{m_rc.left, m_rc.top}, {m_rc.right, m_rc.top}, {m_rc.right, m_rc.bottom}, {m_rc.left, m_rc.bottom}};
    gtracer::vInvertOutline(pDC, pts);
}

// Measured from m_ptStart, since m_ptCurrent moves on with every step.
CSize CGMovingRectTracer::GetOffset()
{
    return CSize(m_ptCurrent.x - m_ptStart.x, m_ptCurrent.y - m_ptStart.y);
}
