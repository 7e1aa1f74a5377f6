// The straight primitives of the drawing context: lines cut into the
// current line type, closed outlines and filled polygons, each clipped to
// the context's clip rectangle before it reaches the device.
#include "views/RDrawContext.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <optional>
#include <vector>

#include "core/GPointArray.h"
#include "core/RPointBuffer.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RViewTransform.h"

namespace kvclip
{
constexpr double dSolidBeyond = 1000000.0;
constexpr double dSideReach = 1000000.0;

double dYAtX(const CGPoint& a, const CGPoint& b, double x)
{
    if (std::fabs(b.x - a.x) < 0.001 || std::fabs(b.y - a.y) < 0.001)
        return a.y;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

double dXAtY(const CGPoint& a, const CGPoint& b, double y)
{
    if (std::fabs(b.x - a.x) < 0.001 || std::fabs(b.y - a.y) < 0.001)
        return a.x;
    return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
}

// Where segment a-b meets segment c-d, ends included.
bool bCross(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, CGPoint& pt)
{
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    if (std::fabs(den) < 1e-12)
        return false;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
    const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
        return false;
    pt = CGPoint(a.x + t * rx, a.y + t * ry, a.z + t * (b.z - a.z));
    return true;
}

CGPoint ptAlong(const CGPoint& a, double ux, double uy, double d)
{
    return CGPoint(a.x + ux * d, a.y + uy * d, a.z);
}

// A polygon whose points all lie on one side of each of the clip's four
// edges is decided without clipping: 1 where it is drawn whole, 0 where it
// lies beyond the top; -1 where it crosses an edge and must be clipped.
int nWholePolygon(const CGRect& rc, const CGPoint* pPnts, int n)
{
    auto sameSide = [&](auto side) {
        const int s0 = side(pPnts[0]);
        for (int i = 1; i < n; ++i)
            if (side(pPnts[i]) != s0)
                return false;
        return true;
    };
    if (sameSide([&](const CGPoint& p) { return p.y > rc.top ? 1 : 0; }) &&
        sameSide([&](const CGPoint& p) { return p.x > rc.right ? 1 : 0; }) &&
        sameSide([&](const CGPoint& p) { return p.y > rc.bottom ? 1 : 0; }) &&
        sameSide([&](const CGPoint& p) { return p.x > rc.left ? 1 : 0; }))
        return pPnts[0].y > rc.top ? 0 : 1;
    return -1;
}
} // namespace kvclip

namespace kvdrawcontext
{
// While a sheet viewport draws its contents, snap points are registered
// where the sheet shows them.
CGPoint ptOnSheet(const CKapView* pView, const CRViewTransform* pTransform, const CGPoint& p)
{
    if (pView->pFrameOwner == nullptr || pTransform == nullptr)
        return p;
    return pTransform->ptTransfer(p, pView->frameTransform);
}
} // namespace kvdrawcontext

void CRDrawContext::vRegisterSegment(const CGPoint& a, const CGPoint& b)
{
    if (!bCollectsSnap() || m_pView == nullptr)
        return;
    m_pView->pointBuffer.vAddSegment(m_nType, m_pObject, kvdrawcontext::ptOnSheet(m_pView, m_pTransform, a),
                                     kvdrawcontext::ptOnSheet(m_pView, m_pTransform, b));
}

void CRDrawContext::vLine(const CGPoint& a, const CGPoint& b)
{
    vRegisterSegment(a, b);
    vLineOut(a, b);
}

void CRDrawContext::vSegment(const CGLine& line) { vLine(line.m_ptStart, line.m_ptEnd); }

void CRDrawContext::vSnapPoint(const CGPoint& p)
{
    if (bCollectsSnap() && m_pView != nullptr)
        m_pView->pointBuffer.vAddPnt(m_nType, m_pObject, kvdrawcontext::ptOnSheet(m_pView, m_pTransform, p));
}

void CRDrawContext::vRectangle(const CGPoint& a, const CGPoint& b, bool bFill)
{
    const CGPoint aCorners[4] = {a, CGPoint(b.x, a.y, a.z), b, CGPoint(a.x, b.y, a.z)};
    if (bFill && m_pTransform != nullptr && m_nOutputKind != OUTPUT_DXF &&
        (m_pView == nullptr || m_pView->bScreenOutput != 0))
    {
        // The device rectangle from 2 units in at the first corner to 3 at
        // the second, held as the world points of its corners so that a
        // replay fills it where this pass does.
        const POINT p = m_pTransform->ptToDevice(a);
        const POINT q = m_pTransform->ptToDevice(b);
        const double dWidth = (q.x + 3) - (p.x + 2), dHeight = (q.y - 3) - (p.y - 2);
        const CGPoint ptFirst = m_pTransform->ptAlongDevice(a, 2.0, -2.0);
        const CGPoint aFill[4] = {ptFirst, m_pTransform->ptAlongDevice(ptFirst, dWidth, 0.0),
                                  m_pTransform->ptAlongDevice(ptFirst, dWidth, dHeight),
                                  m_pTransform->ptAlongDevice(ptFirst, 0.0, dHeight)};
        vFillWithoutPen(aFill, 4, false);
    }
    for (int i = 0; i < 4; ++i)
        vLine(aCorners[i], aCorners[(i + 1) % 4]);
}

void CRDrawContext::vFillBox(const CGRect& rc, COLORREF cr)
{
    const CGPoint aCorners[4] = {CGPoint(rc.left, rc.top), CGPoint(rc.right, rc.top), CGPoint(rc.right, rc.bottom),
                                 CGPoint(rc.left, rc.bottom)};
    vFillOutline(aCorners, 4, cr, true);
}

void CRDrawContext::vFillOutline(const CGPoint* pPnts, int nCount, COLORREF cr, bool bLabelGround)
{
    if (m_pTransform == nullptr || pPnts == nullptr || nCount < 3 || m_nOutputKind == OUTPUT_DXF ||
        (m_pView != nullptr && m_pView->bScreenOutput == 0))
        return;
    CBrush* pBrush = pOwnBrush(BS_SOLID, cr, 0);
    if (pBrush == nullptr)
        return;
    CBrush* pOldBrush = pApplyBrush(pBrush);
    vFillWithoutPen(pPnts, nCount, bLabelGround);
    if (pOldBrush != nullptr)
        pApplyBrush(pOldBrush);
}

void CRDrawContext::vFillWithoutPen(const CGPoint* pPnts, int nCount, bool bLabelGround)
{
    const SOwnPen* pNone = pOwnPen(PS_NULL, 1, 0);
    if (pNone == nullptr)
        return;
    std::vector<POINT> aDevice((size_t)nCount);
    for (int i = 0; i < nCount; ++i)
        aDevice[(size_t)i] = m_pTransform->ptToDevice(pPnts[i]);
    // The fill the recording replays is the one drawn here: a polygon in the
    // brush without an outline.
    const LOGPEN none {pNone->nStyle, {pNone->nWidth, 0}, pNone->cr};
    CPen* pOldPen = pApplyPen(pNone->pPen, &none);
    if (m_pView != nullptr)
        m_pView->vCachePolygon(pPnts, nCount, false, true, bLabelGround);
    m_pDevice->Polygon(aDevice.data(), nCount);
    if (pOldPen != nullptr)
        pApplyPen(pOldPen);
}

bool CRDrawContext::bBoxVisible(const CGPoint& a, const CGPoint& b) const
{
    const CGPoint c(b.x, a.y, a.z);
    const CGPoint aEdges[3][2] = {{a, b}, {a, c}, {b, c}};
    for (const auto& edge : aEdges)
    {
        CGPoint p = edge[0], q = edge[1];
        if (bClipLine(p, q))
            return true;
    }
    return false;
}

void CRDrawContext::vLineOut(const CGPoint& a, const CGPoint& b)
{
    if (m_nOutputKind == OUTPUT_DXF)
    {
        vDxfLine(a, b);
        return;
    }
    CPen* pPrevious = nullptr;
    CPen black;
    int nStyle = PS_SOLID, nWidth = 1;
    COLORREF cr = 0;
    if (!bPrintTestFlag() && bGetPen(nStyle, nWidth, cr) && black.CreatePen(nStyle, nWidth, RGB(0, 0, 0)))
        pPrevious = m_pDevice->pSelectPen(&black);
    CGPoint p = a, q = b;
    if (bClipLine(p, q))
    {
        const double dx = q.x - p.x, dy = q.y - p.y;
        vLineTyped(p, q, std::sqrt(dx * dx + dy * dy) > kvclip::dSolidBeyond ? 0 : m_iLineType);
    }
    if (pPrevious != nullptr)
        m_pDevice->pSelectPenPlain(pPrevious);
}

void CRDrawContext::vLineTyped(const CGPoint& a, const CGPoint& b, int nLineType)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (nLineType == 0 || L <= 0.0)
    {
        if (nLineType == 0)
            vDeviceLine(a, b);
        return;
    }
    const double ux = dx / L, uy = dy / L;
    const double d = m_dDash1, t = m_dDash3;
    double g = m_dDash2;
    auto piece = [&](double s0, double s1) {
        if (s1 > L)
            s1 = L;
        if (s1 > s0)
            vDeviceLine(kvclip::ptAlong(a, ux, uy, s0), kvclip::ptAlong(a, ux, uy, s1));
    };
    if (nLineType == 1 || nLineType == 4 || nLineType == 5)
    {
        if (d + g <= 0.0)
            return;
        const double n = std::trunc((L - d) / (g + d));
        if (n != 0.0)
            g += (L - n * (g + d) - d) / n;
        for (double s = 0.0; s < L; s += d + g)
            piece(s, s + d);
    }
    else if (nLineType == 2)
    {
        const double n = std::trunc((L - d) / (d + 2.0 * g + t));
        if (n <= 0.0)
        {
            vDeviceLine(a, b);
            return;
        }
        g = (L - d - n * (t + d)) / n / 2.0;
        double s = 0.0;
        for (int i = 0; i < (int)n; ++i)
        {
            piece(s, s + d);
            s += d + g;
            piece(s, s + t);
            s += t + g;
        }
        piece(s, L);
    }
    else if (nLineType == 3)
    {
        const double dCycle = d + 2.0 * t + 3.0 * g;
        if (dCycle <= 0.0)
            return;
        const double n = std::trunc((L - d) / dCycle);
        if (n != 0.0)
            g += (L - n * dCycle - d) / (3.0 * n);
        for (double s = 0.0; s < L;)
        {
            piece(s, s + d);
            s += d + g;
            piece(s, s + t);
            s += t + g;
            piece(s, s + t);
            s += t + g;
        }
    }
}

void CRDrawContext::vDeviceLine(const CGPoint& a, const CGPoint& b)
{
    if (m_pTransform == nullptr || (m_pView != nullptr && m_pView->bScreenOutput == 0))
        return;
    if (m_pView != nullptr)
    {
        LOGPEN lp {};
        if (m_pPen != nullptr && !m_pView->bRecordSuspended && m_pPen->GetObject(sizeof(LOGPEN), &lp) != 0)
        {
            if (m_iTextLineMode == 1 || m_iTextLineMode == 2)
                m_pView->vCacheTextLine(a, b, m_dTextHeight, lp);
            else
            {
                m_pView->vCacheLine(a, b, lp, m_pView->bFillMode != 0);
                // The scene draws the recorded segment over the window once
                // the pass ends, as every replay draws it; drawn on the
                // device beneath as well, it would show this picture only
                // where the two rasterisers differ.
                if (m_pView->bSceneDrawsRecording() && lp.lopnWidth.x != 33 && lp.lopnStyle != PS_NULL)
                    return;
            }
        }
        if (m_pView->bRecordOnly)
            return;
    }
    const POINT p = m_pTransform->ptToDevice(a);
    const POINT q = m_pTransform->ptToDevice(b);
    m_pDevice->MoveTo(p.x, p.y);
    m_pDevice->LineTo(q.x, q.y);
}

void CRDrawContext::vClosedPolyline(const CGPoint* pPnts, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        vLineOut(pPnts[i], pPnts[(i + 1) % nCount]);
}

void CRDrawContext::vPolylineAr(const CGPointArray& aPnts)
{
    std::vector<CGPoint> aCopy(aPnts.GetData(), aPnts.GetData() + aPnts.GetSize());
    vPolyline(aCopy.data(), (int)aCopy.size());
}

void CRDrawContext::vPolyline(const CGPoint* pPnts, int nCount)
{
    if (nCount <= 0 || pPnts == nullptr)
        return;
    const bool bRecordOnly = m_pView != nullptr && m_pView->bRecordOnly;
    if (!bRecordOnly)
    {
        for (int i = 0; i < nCount; ++i)
            vRegisterSegment(pPnts[i], pPnts[(i + 1) % nCount]);
        if (m_nOutputKind == OUTPUT_DXF)
        {
            vDxfPolyline(pPnts, nCount);
            return;
        }
    }
    // A pass that only measures the plan fills and records nothing: its
    // segments are all it leaves, so the polygon is not clipped or brought
    // onto the device for it.
    if (m_pTransform == nullptr || (m_pView != nullptr && m_pView->bScreenOutput == 0))
        return;
    // A recording keeps the whole polygon, for replays at other zooms. A
    // polygon within the window, or wholly beyond an edge of it, is decided
    // by its points as they are, without a copy to clip.
    CGPointArray aClipped;
    const CGPoint* pDrawn = pPnts;
    int nDrawn = nCount;
    if (!kvdrawcontext::bMainCacheDirty(m_pView))
    {
        if (const int nWhole = kvclip::nWholePolygon(m_rcClip, pPnts, nCount); nWhole >= 0)
        {
            if (nWhole == 0 && m_bRealDC)
                return;
        }
        else
        {
            aClipped.SetSize(nCount);
            std::copy(pPnts, pPnts + nCount, aClipped.GetData());
            if (!bClipPolygon(aClipped) && m_bRealDC)
                return;
            pDrawn = aClipped.GetData();
            nDrawn = (int)aClipped.GetSize();
        }
    }
    // Kept per thread, as a plan fills a polygon for every member.
    thread_local std::vector<POINT> t_aDevice;
    std::vector<POINT>& aDevice = t_aDevice;
    aDevice.clear();
    for (int i = 0; i < nDrawn; ++i)
        aDevice.push_back(m_pTransform->ptToDevice(pDrawn[i]));
    if (aDevice.empty())
        return;

    int nStyle = PS_SOLID, nWidth = 1;
    COLORREF cr = 0;
    const bool bHavePen = bGetPen(nStyle, nWidth, cr);
    // A plan fills a polygon for every truss, and three pens made and
    // deleted for each cost more than the fill: the context's own serve. A
    // metafile records every pen made, selected and deleted, so it is drawn
    // with pens of its own, as before.
    const bool bOwnPens = !m_pDevice->bIsMetaFile();
    std::optional<CPen> white, black, none;
    const auto pPen = [&](std::optional<CPen>& made, UINT nPenStyle, int nPenWidth, COLORREF crPen) -> CPen* {
        if (bOwnPens)
            if (const SOwnPen* pOwn = pOwnPen(nPenStyle, nPenWidth, crPen))
                return pOwn->pPen;
        made.emplace(int(nPenStyle), nPenWidth, crPen);
        return &*made;
    };
    // The white pen is put down only to learn the pen before it, which the
    // metafile records; on any other device the pen selected is that pen.
    CPen* pPredecessor = bOwnPens ? m_pDevice->pGetCurrentPen()
                                  : m_pDevice->pSelectPen(pPen(white, PS_SOLID, 1, RGB(255, 255, 255)));
    // Outlined in the pen the device holds, it is neither put down again
    // nor taken back after the fill: a plan outlines nearly every member so.
    bool bPenKept = false;
    // A dashed border is drawn after the fill, so the fill itself gets no outline.
    if (m_iLineType != 0)
        m_pDevice->pSelectPenPlain(pPen(none, PS_NULL, 1, RGB(255, 255, 255)));
    else if (bPrintTestFlag() && kvdrawcontext::bLayoutAutoUpdate() && pPredecessor != nullptr)
    {
        bPenKept = bOwnPens;
        if (!bPenKept)
            m_pDevice->pSelectPenPlain(pPredecessor);
    }
    else
        m_pDevice->pSelectPenPlain(pPen(black, bHavePen ? nStyle : PS_SOLID, bHavePen ? nWidth : 1, RGB(0, 0, 0)));
    // The scene fills and outlines the recorded polygon over the window, as
    // every replay does.
    if (m_pView == nullptr || !m_pView->bSceneDrawsRecording())
        m_pDevice->Polygon(aDevice.data(), (int)aDevice.size());
    if (m_pView != nullptr)
        m_pView->vCachePolygon(pDrawn, nDrawn, m_iLineType == 0, true);
    if (pPredecessor != nullptr && !bPenKept)
        m_pDevice->pSelectPenPlain(pPredecessor);
    if (m_iLineType != 0)
        vClosedPolyline(pPnts, nCount);
}

bool CRDrawContext::bClipLine(CGPoint& a, CGPoint& b) const
{
    // What is recorded stays whole, so that a replay at another zoom or
    // scroll position is complete.
    if (m_pView != nullptr && !m_pView->bRecordSuspended &&
        (kvdrawcontext::bMainCacheDirty(m_pView) || (m_pView->bCache2D && m_pView->bSelCacheDirty) ||
         (m_nOutputKind == OUTPUT_PAN && !m_pView->bPanCacheValid)))
        return true;
    const CGRect& rc = m_rcClip;
    if (rc.bIsInside(a) && rc.bIsInside(b))
        return true;
    if (std::max(a.x, b.x) < rc.left || std::min(a.x, b.x) > rc.right || std::max(a.y, b.y) < rc.bottom ||
        std::min(a.y, b.y) > rc.top)
        return false;
    if (std::fabs(a.x - b.x) < 0.01)
    {
        CGPoint& upper = a.y >= b.y ? a : b;
        CGPoint& lower = a.y >= b.y ? b : a;
        upper.y = std::min(upper.y, rc.top);
        lower.y = std::max(lower.y, rc.bottom);
        return true;
    }
    const CGPoint tl(rc.left, rc.top), tr(rc.right, rc.top), br(rc.right, rc.bottom), bl(rc.left, rc.bottom);
    const CGPoint aSides[4][2] = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}};
    bool bAny = false;
    CGPoint pt;
    for (const auto& side : aSides)
        if (kvclip::bCross(a, b, side[0], side[1], pt))
        {
            bAny = true;
            break;
        }
    if (!bAny)
        return false;
    const CGPoint a0 = a, b0 = b;
    CGPoint& rightmost = a.x >= b.x ? a : b;
    if (rightmost.x > rc.right)
    {
        rightmost.y = kvclip::dYAtX(a0, b0, rc.right);
        rightmost.x = rc.right;
    }
    CGPoint& leftmost = a.x >= b.x ? b : a;
    if (leftmost.x < rc.left)
    {
        leftmost.y = kvclip::dYAtX(a0, b0, rc.left);
        leftmost.x = rc.left;
    }
    CGPoint& lower = a.y >= b.y ? b : a;
    if (lower.y < rc.bottom)
    {
        lower.x = kvclip::dXAtY(a0, b0, rc.bottom);
        lower.y = rc.bottom;
    }
    CGPoint& upper = a.y >= b.y ? a : b;
    if (upper.y > rc.top)
    {
        upper.x = kvclip::dXAtY(a0, b0, rc.top);
        upper.y = rc.top;
    }
    return true;
}

bool CRDrawContext::bSegmentVisible(const CGPoint& a, const CGPoint& b) const
{
    if (kvdrawcontext::bMainCacheDirty(m_pView))
        return true;
    CGPoint p = a, q = b;
    return bClipLine(p, q);
}

bool CRDrawContext::bClipPolygon(CGPointArray& aPnts) const
{
    const CGRect& rc = m_rcClip;
    const int n = (int)aPnts.GetSize();
    if (n == 0)
        return false;
    if (const int nWhole = kvclip::nWholePolygon(rc, aPnts.GetData(), n); nWhole >= 0)
        return nWhole == 1;

    struct Side
    {
        CGPoint a, b;
        double dInward;
    };
    const double R = kvclip::dSideReach;
    const Side aSides[4] = {{CGPoint(rc.left - R, rc.top), CGPoint(rc.right + R, rc.top), 270.0},
                            {CGPoint(rc.left - R, rc.bottom), CGPoint(rc.right + R, rc.bottom), 90.0},
                            {CGPoint(rc.right, rc.bottom - R), CGPoint(rc.right, rc.top + R), 180.0},
                            {CGPoint(rc.left, rc.bottom - R), CGPoint(rc.left, rc.top + R), 0.0}};
    for (const Side& side : aSides)
    {
        const int nPnts = (int)aPnts.GetSize();
        std::vector<CGPoint> aCross;
        std::vector<int> aEdge;
        for (int i = 0; i < nPnts; ++i)
        {
            CGPoint pt;
            if (kvclip::bCross(aPnts[i], aPnts[(i + 1) % nPnts], side.a, side.b, pt))
            {
                aCross.push_back(pt);
                aEdge.push_back(i);
            }
        }
        // Whether the first point lies on the inner side: the direction from
        // its foot on the side line to it is the inward direction.
        const CGPoint& p0 = aPnts[0];
        const bool bHorizontal = side.a.y == side.b.y;
        const CGPoint foot = bHorizontal ? CGPoint(p0.x, side.a.y) : CGPoint(side.a.x, p0.y);
        const bool bInside = std::fabs(p0.x - foot.x) + std::fabs(p0.y - foot.y) > 0.0 &&
                             std::fabs(kvdeg::dNorm360(dGetAngle(foot, p0) - side.dInward + 180.0) - 180.0) <= 0.1;
        if (aCross.empty())
        {
            if (!bInside)
            {
                aPnts.RemoveAll();
                return false;
            }
            continue;
        }
        if (aCross.size() != 2)
            continue;
        CGPointArray aChain;
        if (bInside)
        {
            for (int i = 0; i <= aEdge[0]; ++i)
                aChain.Add(aPnts[i]);
            aChain.Add(aCross[0]);
            aChain.Add(aCross[1]);
            for (int i = aEdge[1] + 1; i < nPnts; ++i)
                aChain.Add(aPnts[i]);
        }
        else
        {
            aChain.Add(aCross[0]);
            for (int i = aEdge[0] + 1; i <= aEdge[1]; ++i)
                aChain.Add(aPnts[i]);
            aChain.Add(aCross[1]);
        }
        aPnts.RemoveAll();
        aPnts.Append(aChain);
    }
    return aPnts.GetSize() > 0;
}

bool bRectsMatch(const RECT& a, const RECT& b, int nDx, int nDy)
{
    if (std::abs(a.left - b.left) > nDx)
        return false;
    for (const LONG ya : {a.top, a.bottom})
        for (const LONG yb : {b.top, b.bottom})
            if (std::abs(ya - yb) <= nDy)
                return true;
    const LONG aLow = std::min(a.top, a.bottom), aHigh = std::max(a.top, a.bottom);
    const LONG bLow = std::min(b.top, b.bottom), bHigh = std::max(b.top, b.bottom);
    return (aLow <= bLow && bHigh <= aHigh) || (bLow <= aLow && aHigh <= bHigh);
}
