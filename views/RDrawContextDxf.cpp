// The DXF branches of the drawing context's primitives: geometry goes to the
// DXF writer of KapDXF on the document's current DXF layer instead of a
// device; nothing is registered for snapping.
#include "views/RDrawContext.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/PolyGeom.h"
#include "kapdxf/DxfExports.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RViewTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kvdxfout
{
// Turns lines, closed outlines, circles, arcs and texts into DXF entities, cut to the clip
// rectangle. Each primitive gives up when the pen is invisible, clips in drawing coordinates and
// only then sends its points through ptDxf, so border and angle tests stay in one coordinate
// system. An arc is split by bClipArc and written piece by piece, and a circle crossing the
// rectangle is handed on as an arc. Polylines, texts and line type declarations select the layer
// themselves before they write.
double dSingle(double d) { return double(float(d)); }

// "DXF2.INI" by name, "DXF.INI" by name, "DXF2.INI" "All", "DXF.INI" "All", 7.
int iGetDXFColour(const CString& strLayer)
{
    const CString strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM);
    const CString strDxf2 = strFolder + "\\DXF2.INI";
    const CString strDxf = strFolder + "\\DXF.INI";
    // The "All" colour is read first because it serves as the default of the last lookup. -1 marks
    // a missing entry: with "All" 3 in DXF2.INI and the layer named in neither file, the result is
    // 3.
    int nAll = iGetProfileInt("Colour", "All", -1, strDxf2);
    if (nAll == -1)
        nAll = iGetProfileInt("Colour", "All", 7, strDxf);
    int nColour = iGetProfileInt("Colour", strLayer, -1, strDxf2);
    if (nColour == -1)
        nColour = iGetProfileInt("Colour", strLayer, nAll, strDxf);
    return nColour;
}

// Falls back to the active document when there is no view or the view has no document; the result
// can still be null, so callers must test it.
CKapDoc* pDocOf(CKapView* pView)
{
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    return pDoc != nullptr ? pDoc : pGetActiveDoc();
}

bool bNear(double a, double b) { return std::fabs(a - b) <= 0.1; }

constexpr double kPi = 3.14159265358979323846;

// The angle of the point seen from the centre, 0 up to below 2 pi; 0 for the
// centre itself.
double dAngleOf(const CGPoint& ptCentre, const CGPoint& p)
{
    // Close to the centre the direction would be mere rounding noise, so it is fixed at 0.
    if (std::fabs(p.x - ptCentre.x) <= 0.0001 && std::fabs(p.y - ptCentre.y) <= 0.0001)
        return 0.0;
    double d = std::atan2(p.y - ptCentre.y, p.x - ptCentre.x);
    if (d < 0)
        d += 2 * kPi;
    // Adding 2 pi to a tiny negative angle can round to 2 pi itself, which is folded back to 0 to
    // keep the range half open.
    return d >= 2 * kPi ? 0.0 : d;
}

// How far counter-clockwise the angle lies past the start angle.
double dSweepFrom(double dStart, double d)
{
    double dSweep = d - dStart;
    while (dSweep < 0)
        dSweep += 2 * kPi;
    while (dSweep >= 2 * kPi)
        dSweep -= 2 * kPi;
    return dSweep;
}

// Points on the border count as inside, and the rectangle may have its sides in either order.
bool bInRect(const CGRect& rc, const CGPoint& p)
{
    return p.x >= std::min(rc.left, rc.right) && p.x <= std::max(rc.left, rc.right)
        && p.y >= std::min(rc.bottom, rc.top) && p.y <= std::max(rc.bottom, rc.top);
}

} // namespace kvdxfout

// Cuts the counter-clockwise arc from ptStart to ptEnd at the clip rectangle and appends the
// visible stretches to aPieces in arc order. The result tells whether aPieces holds anything, so
// the caller passes it in empty.
bool CRDrawContext::bClipArc(const CGPoint& ptCentre, const CGPoint& ptStart, const CGPoint& ptEnd,
                             std::vector<std::pair<CGPoint, CGPoint>>& aPieces) const
{
    using namespace kvdxfout;
    const double r = std::hypot(ptStart.x - ptCentre.x, ptStart.y - ptCentre.y);
    const double dStart = dAngleOf(ptCentre, ptStart);
    double dSweepEnd = dSweepFrom(dStart, dAngleOf(ptCentre, ptEnd));
    // Equal start and end points give a sweep of 0, which stands for a full turn, not for an empty
    // arc.
    if (dSweepEnd <= 1e-12)
        dSweepEnd = 2 * kPi;
    const CGRect& rc = m_rcClip;
    const CGPoint aCorners[4] = {CGPoint(rc.left, rc.bottom, 0), CGPoint(rc.right, rc.bottom, 0),
                                 CGPoint(rc.right, rc.top, 0), CGPoint(rc.left, rc.top, 0)};
    std::vector<CGPoint> aHits;
    for (int i = 0; i < 4; ++i)
    {
        CGPoint ptFirst, ptSecond;
        const int nHits = iSegmentArcCutPnt(aCorners[i], aCorners[(i + 1) % 4], ptCentre, ptStart, ptEnd, ptFirst,
                                            ptSecond);
        if (nHits >= 1)
            aHits.push_back(ptFirst);
        if (nHits == 2)
            aHits.push_back(ptSecond);
    }
    // Only the crossings on the arc count, each once.
    std::vector<std::pair<double, CGPoint>> aOnArc;
    for (const CGPoint& p : aHits)
    {
        const double dSweep = dSweepFrom(dStart, dAngleOf(ptCentre, p));
        // Crossings at the very ends are dropped, since both ends are added as limits anyway and
        // would yield pieces without length.
        if (dSweep <= 1e-9 || dSweep >= dSweepEnd - 1e-9)
            continue;
        // An arc through a corner is found on both sides that meet there.
        bool bSeen = false;
        for (const auto& q : aOnArc)
            bSeen = bSeen || (std::fabs(q.second.x - p.x) < 1e-6 && std::fabs(q.second.y - p.y) < 1e-6);
        if (!bSeen)
            aOnArc.emplace_back(dSweep, p);
    }
    // With no crossing left, the start point decides for the whole arc.
    if (aOnArc.empty())
    {
        if (bInRect(rc, ptStart))
            aPieces.emplace_back(ptStart, ptEnd);
        return !aPieces.empty();
    }
    // Along the arc from its start: the order every arc clipping shares.
    CGPointArray aCrossings;
    for (const auto& q : aOnArc)
        aCrossings.Add(q.second);
    vSortByAngle(aCrossings, ptCentre, ptStart);
    // Sorting moves only the points, so their sweeps are computed anew to keep each pair matched.
    aOnArc.clear();
    for (INT_PTR i = 0; i < aCrossings.GetSize(); ++i)
        aOnArc.emplace_back(dSweepFrom(dStart, dAngleOf(ptCentre, aCrossings[i])), aCrossings[i]);
    aOnArc.emplace_back(dSweepEnd, ptEnd);
    double dFrom = 0.0;
    CGPoint ptFrom = ptStart;
    for (const auto& [dTo, ptTo] : aOnArc)
    {
        // Between neighbouring crossings the arc stays on one side of the border, so its middle
        // decides. A full circle from 0 degrees, cut at 90 and 270 by a rectangle covering its
        // left half, has middles 45, 180 and 315; only the piece from 90 to 270 is kept.
        const double dMiddle = dStart + (dFrom + dTo) / 2;
        const CGPoint ptMiddle(ptCentre.x + r * std::cos(dMiddle), ptCentre.y + r * std::sin(dMiddle), ptCentre.z);
        if (bInRect(rc, ptMiddle))
            aPieces.emplace_back(ptFrom, ptTo);
        dFrom = dTo;
        ptFrom = ptTo;
    }
    return !aPieces.empty();
}

void CRDrawContext::vDxfArc(const CGPoint& ptCentre, double dRadius, const CGPoint& ptStart, const CGPoint& ptEnd)
{
    if (!bPenVisible() || std::fabs(dRadius) <= 0.0005)
        return;
    std::vector<std::pair<CGPoint, CGPoint>> aPieces;
    if (!bClipArc(ptCentre, ptStart, ptEnd, aPieces))
        return;
    const CGPoint c = ptDxf(ptCentre);
    for (const auto& [a, b] : aPieces)
    {
        // DXF arcs run counter-clockwise in degrees, so the end angle may be the smaller one: a
        // piece from 270 to 0 covers the last quarter.
        const double dFrom = kvdxfout::dAngleOf(ptCentre, a) * 180.0 / kvdxfout::kPi;
        const double dTo = kvdxfout::dAngleOf(ptCentre, b) * 180.0 / kvdxfout::kPi;
        vUseLineType(m_iLineType);
        vDXFAddArc(c.x, c.y, c.z, dRadius, dFrom, dTo);
    }
}

void CRDrawContext::vSetTextStyle(const CString& strStyle)
{
    // strncpy leaves no terminator when the name fills the buffer, so the last byte is set by
    // hand; longer names are cut.
    std::strncpy(m_szTextStyle, strStyle, sizeof(m_szTextStyle) - 1);
    m_szTextStyle[sizeof(m_szTextStyle) - 1] = 0;
}

// Flattens the drawing to z 0; without a transform the x and y are taken as they are.
CGPoint CRDrawContext::ptDxf(const CGPoint& p) const
{
    const CGPoint q = m_pTransform != nullptr ? m_pTransform->ptToOutput(p) : CGPoint(p.x, p.y, 0.0);
    // Coordinates keep only single precision: 16777217 comes out as 16777216.
    return CGPoint(kvdxfout::dSingle(q.x), kvdxfout::dSingle(q.y), 0.0);
}

void CRDrawContext::vDxfSelectLayer() const
{
    // Document and colour are looked up at each call, so a changed current layer takes effect at
    // the next selection.
    CKapDoc* pDoc = kvdxfout::pDocOf(m_pView);
    const CString strLayer = pDoc != nullptr ? pDoc->m_strDxfLayer : CString();
    bDXFSetLayer(strLayer, kvdxfout::iGetDXFColour(strLayer));
}

void CRDrawContext::vDxfDeclareLineType(bool bEntity) const
{
    // The range check also guards the index into the name table, whose order must follow the line
    // type numbers.
    if (!bPenVisible() || m_iLineType < 0 || m_iLineType > 5)
        return;
    vDxfSelectLayer();
    static const char* const s_apszNames[] = {"CONTINUOUS", "DASHED", "DASHDOT", "DASHDOTDOT", "DOT", "SMALLDOT"};
    // Positive lengths are strokes and negative ones gaps, as DXF expects. Type 2 with dashes 10,
    // 2 and 1 gives 10, -2, 1, -2; type 0 stays empty and is passed as a null pattern of length 0.
    std::vector<double> aPattern;
    switch (m_iLineType)
    {
    case 1:
    case 4:
    case 5:
        aPattern = {m_dDash1, -m_dDash2};
        break;
    case 2:
        aPattern = {m_dDash1, -m_dDash2, m_dDash3, -m_dDash2};
        break;
    case 3:
        aPattern = {m_dDash1, -m_dDash2, m_dDash3, -m_dDash2, m_dDash3, -m_dDash2};
        break;
    default:
        break;
    }
    const double* pPattern = aPattern.empty() ? nullptr : aPattern.data();
    if (bEntity)
        vDXFSetLineType(s_apszNames[m_iLineType], pPattern, int(aPattern.size()));
    else
        vDXFSetLayerLineType(s_apszNames[m_iLineType], pPattern, int(aPattern.size()));
}

bool CRDrawContext::bOnClipBorder(const CGPoint& a, const CGPoint& b) const
{
    if (!m_bClip)
        return false;
    // An edge that clipping laid along the border is no part of the drawing.
    using kvdxfout::bNear;
    const CGRect& rc = m_rcClip;
    // Both ends must lie within 0.1 of the same side; an edge from one side to another still
    // counts as drawn.
    return (bNear(a.x, rc.left) && bNear(b.x, rc.left)) || (bNear(a.x, rc.right) && bNear(b.x, rc.right))
        || (bNear(a.y, rc.top) && bNear(b.y, rc.top)) || (bNear(a.y, rc.bottom) && bNear(b.y, rc.bottom));
}

void CRDrawContext::vDxfLine(const CGPoint& a, const CGPoint& b)
{
    if (!bPenVisible())
        return;
    // Clipping moves the end points in place, so it works on copies.
    CGPoint p = a, q = b;
    if (m_bClip && !bClipLine(p, q))
        return;
    const CGPoint p1 = ptDxf(p), p2 = ptDxf(q);
    vDXFAddLine(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z);
}

void CRDrawContext::vDxfPolyline(const CGPoint* pPnts, int nCount)
{
    if (!bPenVisible() || !m_bCollectSnap || nCount <= 0)
        return;
    // bClipPolygon rewrites the array and can change the number of points, so the caller's points
    // are copied and counted again afterwards.
    CGPointArray aPnts;
    for (int i = 0; i < nCount; ++i)
        aPnts.Add(pPnts[i]);
    if (m_bClip && !bClipPolygon(aPnts))
        return;
    const int n = int(aPnts.GetSize());
    if (n == 0)
        return;
    vDxfSelectLayer();
    vDXFAddPolyLine(0);
    bool bOpen = true;
    // An edge on the clip border ends the current polyline, and the next point opens a new one.
    // For four points with only edge 1-2 on the border, this writes 0-1 and then 2-3-0.
    for (int i = 0; i < n; ++i)
    {
        if (!bOpen)
        {
            vDXFAddPolyLine(0);
            bOpen = true;
        }
        const CGPoint v = ptDxf(aPnts[i]);
        vDXFAddVertex(v.x, v.y, v.z);
        if (bOnClipBorder(aPnts[i], aPnts[(i + 1) % n]))
        {
            vDXFEndPolyLine();
            bOpen = false;
        }
    }
    // Still open here means that the edge from the last point to the first is not on the border,
    // so the first point is repeated to close the outline.
    if (bOpen)
    {
        const bool bFirstOnBorder = bOnClipBorder(aPnts[n - 1], aPnts[0]);
        if (!bFirstOnBorder)
        {
            const CGPoint v = ptDxf(aPnts[0]);
            vDXFAddVertex(v.x, v.y, v.z);
        }
        vDXFEndPolyLine();
    }
}

void CRDrawContext::vDxfCircle(const CGPoint& ptCentre, double dRadius)
{
    if (!bPenVisible())
        return;
    const CGRect& rc = m_rcClip;
    const double dLeft = std::min(rc.left, rc.right), dRight = std::max(rc.left, rc.right);
    const double dBottom = std::min(rc.bottom, rc.top), dTop = std::max(rc.bottom, rc.top);
    // This compares bounding boxes only. With a rectangle from 0 to 10, a circle of radius 4 at
    // (13, 13) passes although it misses the corner; the arc clipping has to settle such cases.
    const bool bOutside = ptCentre.x + dRadius < dLeft || ptCentre.x - dRadius > dRight
        || ptCentre.y + dRadius < dBottom || ptCentre.y - dRadius > dTop;
    if (bOutside)
        return;
    const bool bInside = ptCentre.x - dRadius >= dLeft && ptCentre.x + dRadius <= dRight
        && ptCentre.y - dRadius >= dBottom && ptCentre.y + dRadius <= dTop;
    if (!bInside)
    {
        // Crossing the rectangle: only the visible arcs are written.
        const CGPoint p(ptCentre.x + dRadius, ptCentre.y, ptCentre.z);
        // The same point as start and end asks for the full turn.
        vArcSegments(p, p, ptCentre, dRadius, false);
        return;
    }
    const CGPoint c = ptDxf(ptCentre);
    // The radius is a length, so it is scaled by what one unit becomes in the output.
    const double dFactor = m_pTransform != nullptr ? m_pTransform->dToOutput(1.0) : 1.0;
    vDXFAddCircle(c.x, c.y, c.z, kvdxfout::dSingle(dRadius * dFactor));
}

void CRDrawContext::vDxfText(const CGPoint& pt, double dHeight, double dAngle, const CString& strText)
{
    if (!bPenVisible())
        return;
    // The insertion point alone decides: a text is written whole or not at all.
    if (m_bClip && !bSegmentVisible(pt, pt))
        return;
    vDxfSelectLayer();
    CDC* pDC = pGetDC();
    const UINT nAlign = pDC != nullptr ? pDC->GetTextAlign() : 0;
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the full masks
    // are compared first. The DXF codes are 0 left, 1 centre, 2 right, and 0 baseline, 1 bottom, 3
    // top; without a device context the text is left and top aligned.
    const int nHorizontal = (nAlign & TA_CENTER) == TA_CENTER ? 1 : (nAlign & TA_CENTER) != 0 ? 2 : 0;
    const int nVertical = (nAlign & TA_BASELINE) == TA_BASELINE ? 0 : (nAlign & TA_BOTTOM) != 0 ? 1 : 3;
    // A style set by vSetTextStyle wins over the device font's face name, and "Standard" is the
    // last resort.
    CString strStyle = m_szTextStyle;
    if (strStyle.IsEmpty() && pDC != nullptr)
    {
        char szFace[64] = {};
        pDC->GetTextFace(int(sizeof(szFace)), szFace);
        strStyle = szFace;
    }
    if (strStyle.IsEmpty())
        strStyle = "Standard";
    CString strOut = strText;
    // Only line ends at the tail are removed; breaks inside the text stay.
    strOut.TrimRight("\r\n");
    const CGPoint p = ptDxf(pt);
    const double dFactor = m_pTransform != nullptr ? m_pTransform->dToOutput(1.0) : 1.0;
    // A height of 10 at a scale of 1 is written as 6.7.
    vDXFAddText(p.x, p.y, p.z, kvdxfout::dSingle(dHeight * 0.67 * dFactor), dAngle, nHorizontal, nVertical, strStyle,
                strOut);
}
