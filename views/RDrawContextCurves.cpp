// The curved primitives and the text of the drawing context. Curves that
// GDI cannot draw as wanted (dashed, or wide styled pens) are walked in
// steps of at most 3.6 degrees so that they can be dashed like lines.
#include "views/RDrawContext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/KapApp.h"
#include "core/RPointBuffer.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "views/2DDisplayCache.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RViewTransform.h"

// Curves and text leave by up to three routes: the view's snap buffer, the DXF writer, or the
// device together with a recording in the view's cache. vCircle, vArc and vEllipse register for
// snapping first, so that happens even if nothing is drawn afterwards. Circles and arcs stay with
// GDI's own calls where pen, line type and output allow; otherwise vArcSegments walks them into
// short lines. Pen, brush, font and line type are the ones the context holds at the call, so
// callers select them beforehand. Angles are in degrees, except in vEllipse and vRing, which work
// in radians.
void vCosSinDegKept(double dAngle, double& dCos, double& dSin)
{
    struct SKept
    {
        double dAngle, c, s;
    };
    // One store per thread, so no lock is needed. The eight places are filled in turn, and the
    // ninth new angle overwrites the oldest.
    thread_local std::array<SKept, 8> t_aKept {};
    thread_local size_t t_nKept = 0, t_nNext = 0;
    // Angles are compared by their bits, so a hit returns exactly what a fresh calculation would
    // have given: 0.0 and -0.0 are kept apart, and 0 and 360 are two entries.
    for (size_t i = 0; i < t_nKept; ++i)
        if (std::bit_cast<std::uint64_t>(t_aKept[i].dAngle) == std::bit_cast<std::uint64_t>(dAngle))
        {
            dCos = t_aKept[i].c;
            dSin = t_aKept[i].s;
            return;
        }
    dCos = dCosDeg(dAngle);
    dSin = dSinDeg(dAngle);
    t_aKept[t_nNext] = SKept {dAngle, dCos, dSin};
    t_nNext = (t_nNext + 1) % t_aKept.size();
    t_nKept = std::min(t_nKept + 1, t_aKept.size());
}

namespace kvcurves
{
// In degrees: a full turn takes 100 steps.
constexpr double dMaxStep = 3.6;

CGPoint ptPolarOf(const CGPoint& p, double dDist, double dAngle)
{
    return CGPoint(p.x + dDist * dCosDeg(dAngle), p.y + dDist * dSinDeg(dAngle), p.z);
}

// A direction's cosine and sine, as ptPolarOf takes them.
struct SDirection
{
    double c = 0.0, s = 0.0;
};

// Goes through the kept angles, which pays off in vText, where one text asks for several
// directions and the next often for the same ones. The overload of ptPolarOf that takes an angle
// calculates afresh, as the walk along a curve seldom meets an angle twice.
SDirection dirAt(double dAngle)
{
    SDirection dir;
    vCosSinDegKept(dAngle, dir.c, dir.s);
    return dir;
}

CGPoint ptPolarOf(const CGPoint& p, double dDist, const SDirection& dir)
{
    return CGPoint(p.x + dDist * dir.c, p.y + dDist * dir.s, p.z);
}

// The 2D view shows through OpenGL: curves become lines and polygons the
// display lists can hold.
bool bOpenGL2D()
{
    CKapApp* pApp = pGetKapApp();
    return pApp != nullptr && pApp->m_bUseOpenGL2D;
}
} // namespace kvcurves

// The plain case ends in vBoxEllipse. A wide styled pen, a line type other than 0 or the OpenGL
// view sends the circle through vArcSegments instead, which does its own recording, so only one of
// the two routes may run.
void CRDrawContext::vCircle(const CGPoint& ptCentre, double dRadius, bool bFill)
{
    if (bCollectsSnap() && m_pView != nullptr)
        m_pView->pointBuffer.vAddCircle(m_nType, m_pObject, ptCentre, dRadius);
    if (m_nOutputKind == OUTPUT_DXF)
    {
        vDxfCircle(ptCentre, dRadius);
        return;
    }
    if (m_pTransform == nullptr)
        return;
    int nStyle = PS_SOLID, nWidth = 1;
    COLORREF cr = 0;
    // A dashed line type cannot be left to the device either.
    const bool bOpenGL = kvcurves::bOpenGL2D();
    if ((bGetPen(nStyle, nWidth, cr) && nStyle != PS_SOLID && nWidth > 1) || m_iLineType != 0 || bOpenGL)
    {
        // In fill mode the OpenGL view shows a circle as a band: radius 10 gives a ring from 8.5
        // to 10, and bFill plays no part.
        if (bOpenGL && m_pView != nullptr && m_pView->bFillMode)
        {
            vRing(ptCentre, dRadius, 0.85 * dRadius);
            return;
        }
        // Start and end are the same point, which vArcSegments takes as a full turn and not as an
        // empty arc.
        const CGPoint p = kvcurves::ptPolarOf(ptCentre, dRadius, 0.0);
        vArcSegments(p, p, ptCentre, dRadius, bFill);
        return;
    }
    vBoxEllipse(CGPoint(ptCentre.x - dRadius, ptCentre.y - dRadius, ptCentre.z),
                CGPoint(ptCentre.x + dRadius, ptCentre.y + dRadius, ptCentre.z), bFill);
}

// The corners may come in either order. With bScreenOutput 0 it returns before the cache call, so
// the ellipse is neither drawn nor recorded.
void CRDrawContext::vBoxEllipse(const CGPoint& wa, const CGPoint& wb, bool bFill)
{
    if (m_pTransform == nullptr || (m_pView != nullptr && m_pView->bScreenOutput == 0))
        return;
    const POINT a = m_pTransform->ptToDevice(wa);
    const POINT b = m_pTransform->ptToDevice(wb);
    // Without bFill the stock hollow brush stands in for the current one, as GDI's Ellipse fills
    // with whatever brush is selected. The brush it displaced goes back at the end.
    CBrush* pOldBrush = !bFill ? pSelectStockBrush(HOLLOW_BRUSH) : nullptr;
    if (m_pView != nullptr)
        m_pView->vCacheCircle(wa, wb);
    // World y may run against device y, so the corners are put in order after the transform and
    // not before.
    m_pDevice->Ellipse(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    if (pOldBrush != nullptr)
        pApplyBrush(pOldBrush);
}

// The world points only supply the device box; the corners wa and wb that vDeviceBox hands back
// are world points again, because both the recording and vBoxEllipse take those.
void CRDrawContext::vEllipseInBox(const CGPoint* pPnts, int nCount)
{
    if (m_nOutputKind == OUTPUT_DXF || m_pTransform == nullptr || pPnts == nullptr || nCount <= 0)
        return;
    CGPoint wa, wb;
    m_pTransform->vDeviceBox(pPnts, nCount, wa, wb);
    if (!kvcurves::bOpenGL2D())
    {
        vBoxEllipse(wa, wb, false);
        return;
    }
    // The scene covers what goes straight onto the device, and its lists
    // hold no circles: the ellipse goes in as segments, which the scene and
    // every replay draw.
    CGPoint p = m_pTransform->ptOnDeviceEllipse(wa, wb, 0.0);
    // Adding 3.6 repeatedly gathers rounding error, so the limit lies half a step past 360: the
    // hundredth step runs even if it lands a trifle above 360, and a 101st at 363.6 does not. The
    // min keeps that last step from passing the starting point.
    for (double a = kvcurves::dMaxStep; a < 360.0 + 0.5 * kvcurves::dMaxStep; a += kvcurves::dMaxStep)
    {
        const CGPoint q = m_pTransform->ptOnDeviceEllipse(wa, wb, std::min(a, 360.0));
        vDeviceLine(p, q);
        p = q;
    }
}

void CRDrawContext::vDeviceCross(const CGPoint& pt, int nArm)
{
    if (m_nOutputKind == OUTPUT_DXF || m_pTransform == nullptr)
        return;
    const double s = nArm;
    // Each stroke runs through the point from one diagonal end to the other: nArm 3 gives (3, 3)
    // to (-3, -3), then (-3, 3) to (3, -3), in device units.
    vDeviceLine(m_pTransform->ptAlongDevice(pt, s, s), m_pTransform->ptAlongDevice(pt, -s, -s));
    vDeviceLine(m_pTransform->ptAlongDevice(pt, -s, s), m_pTransform->ptAlongDevice(pt, s, -s));
}

// Printer output takes the segment route for every arc, besides the cases in which vCircle takes
// it.
void CRDrawContext::vArc(const CGPoint& ptCentre, double dRadius, const CGPoint& ptStart, const CGPoint& ptEnd,
                         bool bFill)
{
    if (bCollectsSnap() && m_pView != nullptr)
        m_pView->pointBuffer.vAddArc(m_nType, m_pObject, ptStart, ptEnd, ptCentre, dRadius);
    if (m_nOutputKind == OUTPUT_DXF)
    {
        vDxfArc(ptCentre, dRadius, ptStart, ptEnd);
        return;
    }
    if (m_pTransform == nullptr)
        return;
    int nStyle = PS_SOLID, nWidth = 1;
    COLORREF cr = 0;
    const bool bStyledWide = bGetPen(nStyle, nWidth, cr) && nStyle != PS_SOLID && nWidth > 1;
    if (m_nOutputKind == OUTPUT_PRINTER || bStyledWide || m_iLineType != 0 || kvcurves::bOpenGL2D())
    {
        vArcSegments(ptStart, ptEnd, ptCentre, dRadius, bFill);
        return;
    }
    if (m_pView != nullptr && m_pView->bScreenOutput == 0)
        return;
    const POINT c = m_pTransform->ptToDevice(ptCentre);
    const int r = m_pTransform->iLenToDevice(dRadius);
    const POINT s = m_pTransform->ptToDevice(ptStart);
    const POINT e = m_pTransform->ptToDevice(ptEnd);
    CBrush* pOldBrush = !bFill ? pSelectStockBrush(HOLLOW_BRUSH) : nullptr;
    if (m_pView != nullptr)
        m_pView->vCacheArc(CGPoint(ptCentre.x - dRadius, ptCentre.y - dRadius, ptCentre.z),
                           CGPoint(ptCentre.x + dRadius, ptCentre.y + dRadius, ptCentre.z), ptStart, ptEnd);
    // GDI needs only the directions of s and e from the centre, so their rounding to whole device
    // units does not have to match r.
    m_pDevice->Arc(c.x - r, c.y - r, c.x + r, c.y + r, s.x, s.y, e.x, e.y);
    if (pOldBrush != nullptr)
        pApplyBrush(pOldBrush);
}

void CRDrawContext::vArcGdi(const CGPoint& ptCentre, double dRadius, double dStartAngle, double dEndAngle)
{
    if (m_pView == nullptr || m_pView->bScreenOutput == 0 || m_pTransform == nullptr || m_pDevice == nullptr)
        return;
    const CGPoint ptStart(ptCentre.x + dRadius * dCosDeg(dStartAngle), ptCentre.y + dRadius * dSinDeg(dStartAngle),
                          ptCentre.z);
    const CGPoint ptEnd(ptCentre.x + dRadius * dCosDeg(dEndAngle), ptCentre.y + dRadius * dSinDeg(dEndAngle),
                        ptCentre.z);
    if (!bBoxVisible(ptStart, ptEnd))
        return;
    // The corners of the arc's square lie on its diagonal, sqrt 2 radii out,
    // the factor taken in single precision.
    const double dCorner = double(float(std::sqrt(2.0))) * dRadius;
    // At 135 degrees the factor cancels out: radius 10 puts the corner 14.14 away, at (-10, 10)
    // from the centre, and 315 degrees gives (10, -10).
    const CGPoint ptTopLeft(ptCentre.x + dCorner * dCosDeg(135.0), ptCentre.y + dCorner * dSinDeg(135.0),
                            ptCentre.z);
    const CGPoint ptBottomRight(ptCentre.x + dCorner * dCosDeg(315.0),
                                ptCentre.y + dCorner * dSinDeg(315.0), ptCentre.z);
    const POINT a = m_pTransform->ptToDevice(ptTopLeft);
    const POINT b = m_pTransform->ptToDevice(ptBottomRight);
    const POINT s = m_pTransform->ptToDevice(ptStart);
    const POINT e = m_pTransform->ptToDevice(ptEnd);
    const RECT rc {a.x, a.y, b.x, b.y};
    m_pDevice->ArcInRect(&rc, s.x, s.y, e.x, e.y);
}

// Walks the arc counter-clockwise from start to end, cutting it wherever the dash pattern changes
// and at least every 3.6 degrees. The points are gathered first and drawn afterwards, so that the
// fill goes down before the dashes.
void CRDrawContext::vArcSegments(const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptCentre,
                                 double dRadius, bool bFill)
{
    if (m_nOutputKind == OUTPUT_DXF)
    {
        vDxfArc(ptCentre, dRadius, ptStart, ptEnd);
        return;
    }
    if (std::fabs(dRadius) <= 0.0005 || m_pTransform == nullptr)
        return;
    // Turns a length along the curve into degrees: at radius 100, a dash of 10 covers about 5.73
    // degrees.
    const double dDegPerLen = kvdeg::kDegPerRad / std::fabs(dRadius);
    // The pattern as angles: drawn and skipped elements in turn.
    std::vector<std::pair<double, bool>> aPattern;
    const double dash = m_dDash1 * dDegPerLen, gap = m_dDash2 * dDegPerLen, dot = m_dDash3 * dDegPerLen;
    switch (m_iLineType)
    {
    case 1:
    case 4:
    case 5: aPattern = {{dash, true}, {gap, false}}; break;
    case 2: aPattern = {{dash, true}, {gap, false}, {dot, true}, {gap, false}}; break;
    case 3: aPattern = {{dash, true}, {gap, false}, {dot, true}, {gap, false}, {dot, true}, {gap, false}}; break;
    // A solid line is one element of 720 degrees, longer than the walk, so it never runs out.
    default: aPattern = {{720.0, true}}; break;
    }
    double dTotal = 0.0;
    for (const auto& e : aPattern)
        dTotal += e.first;
    // A pattern with no length would give steps of 0 and the walk below would never end, so it is
    // drawn solid.
    if (dTotal <= 0.0)
        aPattern = {{720.0, true}};

    const double dStart = dGetAngle(ptCentre, ptStart);
    double dEnd = dGetAngle(ptCentre, ptEnd);
    // Lifts the end above the start: 350 to 10 becomes 350 to 370. Equal angles also gain a turn,
    // which makes a whole circle of coinciding ends.
    while (dStart > dEnd || std::fabs(dStart - dEnd) <= 0.0005)
        dEnd += 360.0;

    std::vector<CGPoint> aFill;
    std::vector<std::pair<CGPoint, CGPoint>> aPieces;
    // With line type 0 the current pen outlines the filled polygon itself, so separate pieces
    // would draw the edge twice. A dashed edge always needs them.
    const bool bOutline = !bFill || m_iLineType != 0;
    size_t nElement = 0;
    double dLeft = aPattern[0].first;
    double a = dStart;
    CGPoint p = kvcurves::ptPolarOf(ptCentre, dRadius, a);
    if (bFill)
        aFill.push_back(p);
    while (a < dEnd)
    {
        // The step stops at whichever comes first: 3.6 degrees, the end of the element or the end
        // of the arc. A dash of 10 degrees is walked as 3.6, 3.6 and 2.8, and then the gap begins.
        const double dStep = std::min({kvcurves::dMaxStep, dLeft, dEnd - a});
        a += dStep;
        dLeft -= dStep;
        const CGPoint q = kvcurves::ptPolarOf(ptCentre, dRadius, a);
        if (bFill)
            aFill.push_back(q);
        if (bOutline && aPattern[nElement].second)
            aPieces.emplace_back(p, q);
        p = q;
        // Not compared with 0, because the subtractions leave rounding residue. An element of
        // length 0 is passed over in a single step that goes nowhere.
        if (dLeft <= 1e-12)
        {
            nElement = (nElement + 1) % aPattern.size();
            dLeft = aPattern[nElement].first;
        }
    }
    if (m_pView != nullptr && m_pView->bScreenOutput == 0)
        return;
    if (bFill && !aFill.empty())
    {
        // Ends that lie apart make a sector, so the centre closes the outline. For a whole circle
        // the centre is left out, as it would cut a line from the rim to the middle.
        if (std::fabs(ptStart.x - ptEnd.x) > 0.01 || std::fabs(ptStart.y - ptEnd.y) > 0.01 ||
            std::fabs(ptStart.z - ptEnd.z) > 0.01)
            aFill.push_back(ptCentre);
        std::vector<POINT> aDevice;
        for (const CGPoint& f : aFill)
            aDevice.push_back(m_pTransform->ptToDevice(f));
        // The null pen keeps the polygon from getting a solid edge beneath the dashes. It lives
        // only in this block, so it has to be selected back out before the block ends.
        CPen none(PS_NULL, 1, RGB(255, 255, 255));
        CPen* pOld = m_iLineType != 0 ? m_pDevice->pSelectPenPlain(&none) : nullptr;
        // The scene draws the recorded polygon, as every replay does.
        if (m_pView == nullptr || !m_pView->bSceneDrawsRecording())
            m_pDevice->Polygon(aDevice.data(), (int)aDevice.size());
        if (m_pView != nullptr)
            m_pView->vCachePolygon(aFill.data(), (int)aFill.size(), m_iLineType == 0, true);
        if (pOld != nullptr)
            m_pDevice->pSelectPenPlain(pOld);
    }
    for (const auto& piece : aPieces)
        vDeviceLine(piece.first, piece.second);
}

// Draws the band as two simple polygons instead of one with a hole. An inner radius of 0 collapses
// the inner points onto the centre and leaves a full disc. DXF output gets nothing from here.
void CRDrawContext::vRing(const CGPoint& ptCentre, double dOuter, double dInner)
{
    dOuter = std::fabs(dOuter);
    dInner = std::fabs(dInner);
    if (dOuter <= 0.0005 || m_pTransform == nullptr || m_nOutputKind == OUTPUT_DXF ||
        (m_pView != nullptr && m_pView->bScreenOutput == 0))
        return;
    std::vector<CGPoint> aOuter, aInner;
    for (int i = 0; i < 64; ++i)
    {
        const double a = i / 64.0 * 2.0 * kvdeg::kPi;
        aOuter.emplace_back(ptCentre.x + dOuter * std::cos(a), ptCentre.y + dOuter * std::sin(a), ptCentre.z);
        aInner.emplace_back(ptCentre.x + dInner * std::cos(a), ptCentre.y + dInner * std::sin(a), ptCentre.z);
    }
    std::vector<CGPoint> aRing(aOuter);
    // Outer points forwards, then inner points backwards, give a C-shaped band from step 0 to step
    // 63. The remaining 5.6 degrees between step 63 and step 0 are the seam's.
    aRing.insert(aRing.end(), aInner.rbegin(), aInner.rend());
    // The seam between the first and the last step.
    const std::vector<CGPoint> aSeam = {aOuter[0], aInner[0], aInner[63], aOuter[63]};
    const std::vector<CGPoint>* const apPolygons[2] = {&aRing, &aSeam};
    for (const std::vector<CGPoint>* pPolygon : apPolygons)
    {
        std::vector<POINT> aDevice;
        for (const CGPoint& p : *pPolygon)
            aDevice.push_back(m_pTransform->ptToDevice(p));
        if (m_pView == nullptr || !m_pView->bSceneDrawsRecording())
            m_pDevice->Polygon(aDevice.data(), (int)aDevice.size());
        if (m_pView != nullptr)
            m_pView->vCachePolygon(pPolygon->data(), (int)pPolygon->size(), false, true);
    }
}

// Works out the curve as a polyline by polar angle about the centre, then turns it by the
// direction of the major axis. Only the snap entry keeps the parameters as given.
void CRDrawContext::vEllipse(const CGPoint& ptCentre, const CGPoint& vMajor, double dRatio, double dStart,
                             double dEnd)
{
    if (bCollectsSnap() && m_pView != nullptr)
        m_pView->pointBuffer.vAddEllipse(m_nType, m_pObject, ptCentre, vMajor, dRatio, dStart, dEnd);
    if (m_nOutputKind == OUTPUT_DXF || m_pTransform == nullptr)
        return;
    const double dTwoDeg = 2.0 * kvdeg::kPi / 180.0;
    // About one point for every two degrees: a whole ellipse gets 180, while a quarter would get
    // 45 and is raised to 48. The lower bound also keeps n - 1 from being 0 as a divisor below.
    const int n = std::clamp((int)((dEnd - dStart) / dTwoDeg + 0.5), 48, 256);
    const double a = std::hypot(vMajor.x, vMajor.y);
    const double b = a * dRatio;
    const double dRotation = std::atan2(vMajor.y, vMajor.x);
    double t0 = dStart, t1 = dEnd;
    if (!(dStart == 0.0 && dEnd == 2.0 * kvdeg::kPi))
    {
        // Turns the ellipse parameter into the polar angle at which the point is seen from the
        // centre: with ratio 0.5, parameter 45 degrees lies at about 26.6. As atan2 answers within
        // -180 to 180, the end may need a turn added: 90 to 270 comes out as 90 to -90 and is
        // lifted back to 270.
        t0 = std::atan2(dRatio * std::sin(dStart), std::cos(dStart));
        t1 = std::atan2(dRatio * std::sin(dEnd), std::cos(dEnd));
        while (t0 > t1)
            t1 += 2.0 * kvdeg::kPi;
    }
    std::vector<POINT> aDevice;
    std::vector<CGPoint> aWorld;
    for (int m = 0; m < n; ++m)
    {
        // Dividing by n - 1 puts the first point on t0 and the last on t1.
        const double th = t0 + m * (t1 - t0) / (n - 1);
        const double bc = b * std::cos(th), as = a * std::sin(th);
        const double den = std::sqrt(bc * bc + as * as);
        // The radius in polar form: with a 10 and b 5 it is 50 / 5 = 10 along the major axis and
        // 50 / 10 = 5 across it. An axis of length 0 gives 0 and no division by zero.
        const double r = den > 0.0 ? a * b / den : 0.0;
        const double x = r * std::cos(th), y = r * std::sin(th);
        const double c = std::cos(dRotation), s = std::sin(dRotation);
        aWorld.emplace_back(ptCentre.x + x * c - y * s, ptCentre.y + x * s + y * c, ptCentre.z);
        aDevice.push_back(m_pTransform->ptToDevice(aWorld.back()));
    }
    if (m_pView != nullptr && m_pView->bScreenOutput == 0)
        return;
    if (m_pView == nullptr || !m_pView->bSceneDrawsRecording())
    {
        m_pDevice->MoveTo(aDevice[0].x, aDevice[0].y);
        for (int m = 1; m < n; ++m)
            m_pDevice->LineTo(aDevice[m].x, aDevice[m].y);
    }
    // The last argument is false here, where the filled shapes pass true: this is a line through
    // the points.
    if (m_pView != nullptr)
        m_pView->vCachePolygon(aWorld.data(), (int)aWorld.size(), m_iLineType == 0, false);
}

// Order matters here: the reference point is moved for nAlign, DXF leaves with the moved point,
// the recording takes the unmoved one, and only then is the text written or its box traced.
void CRDrawContext::vText(const CGPoint& ptRef, double dHeight, double dAngle, const CString& strText, int nAlign)
{
    CDC* pDC = pGetDC();
    if (m_pTransform == nullptr)
        return;
    CGPoint pt = ptRef;
    // The device's measure of the text places it and gives its width: one
    // measure serves both. A pass that only measures the plan or records
    // it writes no text and traces no box, so it needs neither.
    const bool bWritten = m_nOutputKind == OUTPUT_DXF || !m_bRealDC || m_pView == nullptr ||
                          (m_pView->bScreenOutput != 0 && !m_pView->bRecordOnly);
    // DXF needs the size only to move the point, so with nAlign -1 nothing is measured. Where it
    // is skipped, the size stays 0 and the point stays put.
    const bool bMeasured = pDC != nullptr && bWritten && (nAlign != -1 || m_nOutputKind != OUTPUT_DXF);
    const CSize size = bMeasured ? szTextExtent(pDC, strText) : CSize(0, 0);
    if (nAlign != -1 && bMeasured)
    {
        const double W = dDeviceToWorldLength(size.cx, *m_pTransform);
        const double H = dDeviceToWorldLength(size.cy, *m_pTransform);
        // The two low bits hold the horizontal place, the next two the vertical one: nAlign 5 is h
        // 1 and v 4, so the point moves back by W / 2 and up by H / 2. The moves follow the text's
        // own direction, not the axes of the plan.
        const int h = nAlign & 3, v = nAlign & 12;
        const double dBack = dAngle + 180.0, dUp = dAngle + 90.0;
        double dBackBy = 0.0, dUpBy = 0.0;
        if (v == 0)
        {
            dBackBy = h == 1 ? W / 2.0 : h == 2 ? W : 0.0;
            dUpBy = H;
        }
        else if (v == 4)
        {
            dBackBy = h == 0 ? W : h == 1 ? W / 2.0 : 0.0;
            dUpBy = H / 2.0;
        }
        else
            dBackBy = h == 1 ? W / 2.0 : h == 2 ? W : 0.0;
        pt = kvcurves::ptPolarOf(pt, dBackBy, kvcurves::dirAt(dBack));
        pt = kvcurves::ptPolarOf(pt, dUpBy, kvcurves::dirAt(dUp));
    }
    if (m_nOutputKind == OUTPUT_DXF)
    {
        vDxfText(pt, dHeight, dAngle, strText);
        return;
    }

    const double dWidth = pDC != nullptr ? dDeviceToWorldLength(size.cx, *m_pTransform) : 0.0;
    const UINT nDCAlign = pDC != nullptr ? pDC->GetTextAlign() : 0;
    bool bOverTheScene = false;
    if (m_pView != nullptr && pDC != nullptr && kvdrawcontext::bMainCacheDirty(m_pView) &&
        !m_pView->bRecordSuspended)
    {
        // The texts of the scene's cache are played over the scene when the
        // pass ends, as every replay plays them; written here as well, each
        // would stand twice in this picture.
        bOverTheScene = m_pView->bSceneDrawsRecording();
        C2DCachedFontParameters font;
        LOGFONT lf {};
        if (CFont* pFont = m_pDevice->pGetCurrentFont(); pFont != nullptr && pFont->GetLogFont(&lf) != 0)
        {
            font.m_strFace = lf.lfFaceName;
            // Only a weight of exactly 700 is recorded as 1; any other becomes 0.
            font.m_nWeight = lf.lfWeight == 700 ? 1 : 0;
            font.m_bItalic = lf.lfItalic;
            font.m_bUnderline = lf.lfUnderline;
            font.m_dFontHeight = lf.lfHeight;
        }
        font.m_crColour = m_pDevice->crGetTextColour();
        font.m_dTextHeight = dHeight;
        font.m_dAngle = dAngle;
        // The replay moves the reference point again.
        m_pView->vCacheText(ptRef, font, dHeight, dAngle, strText, m_dTextHeight, nDCAlign, font.m_crColour,
                            nAlign);
    }
    if (m_pView != nullptr && m_pView->bRecordOnly)
        return;
    CGPoint a = pt, b = kvcurves::ptPolarOf(pt, dWidth, kvcurves::dirAt(dAngle));
    // TA_CENTER shares a bit with TA_RIGHT, so the masked value has to be compared whole; testing
    // the TA_RIGHT bit alone would take centred text for right-aligned.
    if ((nDCAlign & TA_CENTER) == TA_CENTER)
    {
        a = kvcurves::ptPolarOf(pt, dWidth / 2.0, kvcurves::dirAt(dAngle + 180.0));
        b = kvcurves::ptPolarOf(pt, dWidth / 2.0, kvcurves::dirAt(dAngle));
    }
    else if ((nDCAlign & TA_CENTER) == TA_RIGHT)
    {
        a = kvcurves::ptPolarOf(pt, dWidth, kvcurves::dirAt(dAngle + 180.0));
        b = pt;
    }
    // Without a real DC the text stands as its box, traced from a over b and c to d. The fourth
    // side is left out, as the corners alone settle the extent. TA_BASELINE contains the TA_BOTTOM
    // bit, so such text also reaches upwards from its line.
    if (!m_bRealDC)
    {
        const double dAcross = (nDCAlign & TA_BOTTOM) != 0 ? dAngle + 90.0 : dAngle - 90.0;
        const CGPoint c = kvcurves::ptPolarOf(b, dHeight, kvcurves::dirAt(dAcross));
        const CGPoint d = kvcurves::ptPolarOf(a, dHeight, kvcurves::dirAt(dAcross));
        POINT q = m_pTransform->ptToDevice(a);
        m_pDevice->MoveTo(q.x, q.y);
        for (const CGPoint& corner : {b, c, d})
        {
            q = m_pTransform->ptToDevice(corner);
            m_pDevice->LineTo(q.x, q.y);
        }
        return;
    }
    // Only the device write waits for the screen: a pass that measures or
    // records still records the text and traces its box.
    if ((m_pView == nullptr || m_pView->bScreenOutput != 0) && !bOverTheScene && bSegmentVisible(a, b))
    {
        // The text goes out at pt and not at a, since the device applies its own alignment; a and
        // b only serve the visibility test.
        const POINT q = m_pTransform->ptToDevice(pt);
        m_pDevice->TextOut(q.x, q.y, strText);
    }
}
