// The layout grid in a plan view: lines that commands can snap to, or dots
// inverted on the picture at the major nodes.
#include "project/RLayoutGrid.h"

#include <algorithm>
#include <cmath>

#include "core/GRect.h"
#include "core/RPointBuffer.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/WinTypes.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"
#include "views/RViewTransform.h"

namespace layoutgriddraw
{
// The display colour the grid is drawn in and the object type its lines
// carry in the snap buffer.
constexpr short nGridColor = 26;
constexpr short nGridSnapType = 27;
// A major spacing of this many pixels or fewer would only grey the plan.
constexpr int nMinSpacingPixels = 10;

// An interval of 1 or less makes each line major, and testing it first also keeps a zero interval
// out of the remainder. Negative indices work as well: with interval 5, lines -5, 0 and 5 are
// major.
bool bIsMajor(int n, int nInterval) { return nInterval <= 1 || n % nInterval == 0; }
} // namespace layoutgriddraw

// Turns the four corners of the world rectangle into grid coordinates and takes the smallest and
// largest index over them. Corners are enough, since turning a rectangle keeps its extremes at its
// corners. Both distances are divisors and must not be zero.
void CRLayoutGrid::vGetIndexRange(const CGRect& rc, int& iMin, int& iMax, int& jMin, int& jMax) const
{
    struct Corner { double x, y; bool bRight, bTop; };
    const Corner aCorners[] = {
        {rc.left, rc.top, false, true},
        {rc.right, rc.top, true, true},
        {rc.left, rc.bottom, false, false},
        {rc.right, rc.bottom, true, false},
    };
    // The minus sign undoes the grid's rotation. In a grid turned by 90 degrees, a point one unit
    // straight above the origin comes out as u = 1, v = 0.
    const double dRad = -m_dRotation * M_PI / 180.0;
    const double c = std::cos(dRad), s = std::sin(dRad);
    bool bFirst = true;
    for (const Corner& corner : aCorners)
    {
        const double dx = corner.x - m_dOriginX, dy = corner.y - m_dOriginY;
        const double u = dx * c - dy * s, v = dx * s + dy * c;
        // Truncation goes towards zero, so a step outwards follows. Without rotation, a right
        // corner at 7.3 distances gives 7 and then 8, a left one at -2.4 gives -2 and then -3.
        int i = (int)std::trunc(u / m_dDistanceX);
        int j = (int)std::trunc(v / m_dDistanceY);
        i += corner.bRight ? 1 : -1;
        j += corner.bTop ? 1 : -1;
        if (bFirst)
        {
            iMin = iMax = i;
            jMin = jMax = j;
            bFirst = false;
            continue;
        }
        iMin = std::min(iMin, i);
        iMax = std::max(iMax, i);
        jMin = std::min(jMin, j);
        jMax = std::max(jMax, j);
    }
}

void CRLayoutGrid::vDraw(CDC* pDC, const RECT& rcClip, const CRViewTransform& transform) const
{
    if (!bIsActive() || pDC == nullptr)
        return;
    // The tighter direction decides. When it is too tight, the return below comes before the snap
    // buffer is filled, so no segments are added either.
    const double dMajor = std::min(m_nIntervalX * m_dDistanceX, m_nIntervalY * m_dDistanceY);
    SIZE size{transform.iLenToDevice(dMajor), 0};
    pDC->LPtoDP(&size);
    if (std::abs(size.cx) <= layoutgriddraw::nMinSpacingPixels)
        return;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    // Without screen output the lines still go into the snap buffer; pen work is skipped.
    const bool bPaint = pView->bScreenOutput != 0;
    int iMin = 0, iMax = 0, jMin = 0, jMax = 0;
    vGetIndexRange(transform.rcToWorld(rcClip), iMin, iMax, jMin, jMax);

    if (m_bLines)
    {
        const COLORREF crMajor = crGetShadedColor(layoutgriddraw::nGridColor, false, -1);
        const COLORREF crMinor = crGetShadedColor(layoutgriddraw::nGridColor, false, 120);
        CPen penMajor(PS_SOLID, 1, crMajor);
        CPen penMinor(PS_SOLID, 1, crMinor);
        CPen* pOldPen = pDC->SelectObject(&penMajor);
        auto vLine = [&](const CGPoint& a, const CGPoint& b, bool bMajor) {
            pView->pointBuffer.vAddSegment(layoutgriddraw::nGridSnapType, nullptr, a, b);
            if (!bPaint)
                return;
            pDC->SelectObject(bMajor ? &penMajor : &penMinor);
            pDC->MoveTo(transform.ptToDevice(a));
            pDC->LineTo(transform.ptToDevice(b));
        };
        for (int j = jMin; j < jMax; j++)
            vLine(ptNode(iMin, j), ptNode(iMax, j), layoutgriddraw::bIsMajor(j, m_nIntervalY));
        for (int i = iMin; i < iMax; i++)
            vLine(ptNode(i, jMin), ptNode(i, jMax), layoutgriddraw::bIsMajor(i, m_nIntervalX));
        // Both pens are destroyed on return, and GDI must not have either still selected then.
        pDC->SelectObject(pOldPen);
        return;
    }

    if (!bPaint)
        return;
    for (int j = jMin; j < jMax; j++)
    {
        if (!layoutgriddraw::bIsMajor(j, m_nIntervalY))
            continue;
        for (int i = iMin; i < iMax; i++)
        {
            if (!layoutgriddraw::bIsMajor(i, m_nIntervalX))
                continue;
            const POINT pt = transform.ptToDevice(ptNode(i, j));
            // GetPixel gives CLR_INVALID outside the clipping region, where there is no colour to
            // invert.
            const COLORREF cr = pDC->GetPixel(pt);
            if (cr == CLR_INVALID)
                continue;
            pDC->SetPixel(pt, RGB(255 - GetRValue(cr), 255 - GetGValue(cr), 255 - GetBValue(cr)));
        }
    }
}
