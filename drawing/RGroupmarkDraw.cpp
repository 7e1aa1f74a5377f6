// The group mark in the plan: its mark line with arrowheads, the boxed text
// beside it and the leader to a text that was dragged away.
#include "drawing/RGroupmark.h"

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "floor/RCassette.h"
#include "platform/afx/ui/AfxDC.h"
#include "printing/FrameFormat.h"
#include "project/RCommon.h"
#include "runtime/DrawHelpers.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <algorithm>
#include <cmath>

namespace kvgroupmarkdraw
{
constexpr int nFlagShowSpacing = 19;
constexpr int nFlagShowLengths = 37;
constexpr int nRealLeader = 109;
constexpr int nShowAllLayers = 26;
constexpr int nShowAllTypes = 46;
// In world units, so the arrowheads grow and shrink with the plan.
constexpr double dArrowStroke = 200.0;
constexpr double dBoxGap = 100.0;

struct FormatRow
{
    // Looked up among the document's frame formats in modes 2 and 4; the string id beside it
    // serves the other modes and any frame format that is absent or does not fit.
    const char* pszKey;
    UINT nStringId;
};
// By show extra, then show spacing.
constexpr FormatRow aFormats[2][2] = {
    {{"IFX_FORMAT2", 64346}, {"IFX_FORMAT3", 62023}},
    {{"IFX_FORMAT4", 2324}, {"IFX_FORMAT5", 2325}},
};

CGPoint ptPolar(const CGPoint& p, double dDist, double dAngle)
{
    CGPoint q = p;
    vPolarPnt(p, dDist, dAngle, q);
    return q;
}

// A format from a language file is used only when its conversions are the
// ones the arguments fill, in order ("%d", "%s", then "%d" per extra value):
// anything else would read arguments that are not there.
bool bFormatFits(const CString& strFormat, bool bExtra, bool bSpacing)
{
    // Comes out as "ds", "dsd" or "dsdd". The extra length and the spacing are both whole numbers,
    // so one letter serves either.
    CString strExpected = "ds";
    if (bExtra)
        strExpected += "d";
    if (bSpacing)
        strExpected += "d";
    CString strFound;
    for (int i = 0; i < strFormat.GetLength(); ++i)
    {
        if (strFormat[i] != '%')
            continue;
        // A doubled percent sign prints a literal one and takes no argument.
        if (i + 1 < strFormat.GetLength() && strFormat[i + 1] == '%')
        {
            ++i;
            continue;
        }
        int j = i + 1;
        // Only a minus sign and digits may stand before the conversion letter. "%-5s" is recorded
        // as s, while "%ld" is recorded as l and "%.1f" as a full stop, so both of these fail the
        // comparison.
        while (j < strFormat.GetLength() && (strFormat[j] == '-' || (strFormat[j] >= '0' && strFormat[j] <= '9')))
            ++j;
        // A percent sign with no letter after it refuses the whole format.
        if (j >= strFormat.GetLength())
            return false;
        strFound += strFormat[j];
        i = j;
    }
    // Order counts as well as number: "%s %d" gives "sd" and is refused, because Format would take
    // the count for a string pointer.
    return strFound == strExpected;
}
} // namespace kvgroupmarkdraw

// Picks one of four formats by the two switches and fills it. The flags come from the document
// behind the context's view, so without a view or document the text is empty.
CString CRGroupmark::strGetText(CRDrawContext* pContext, int nMode, const CString& strMark, int nCount, int nExtra,
                                bool bShowExtra) const
{
    CKapView* pView = pContext != nullptr ? pContext->pGetView() : nullptr;
    CKapDoc* pDocument = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pDocument == nullptr)
        return CString();
    const bool bSpacing = pDocument->pGetCommon()->bGetFlag(kvgroupmarkdraw::nFlagShowSpacing) != 0;
    const kvgroupmarkdraw::FormatRow& row = kvgroupmarkdraw::aFormats[bShowExtra ? 1 : 0][bSpacing ? 1 : 0];
    CString strFormat;
    bool bFound = false;
    if (nMode == 2 || nMode == 4)
        bFound = bGetFrameFormat(pDocument, row.pszKey, strFormat)
              && kvgroupmarkdraw::bFormatFits(strFormat, bShowExtra, bSpacing);
    // These strings must carry exactly the conversions of their row, since bFormatFits is applied
    // to the frame formats alone.
    if (!bFound)
        strFormat.LoadString(row.nStringId);
    if (strFormat.IsEmpty())
        return CString();
    // Rounded because the formats print it with "%d": a spacing of 599.6 appears as 600.
    const int nSpacing = bSpacing ? iRound(dGetSpacing()) : 0;
    CString strText;
    // The arguments follow the order bFormatFits expects: count, mark, extra length, spacing. The
    // cast passes the variable argument list a plain string pointer instead of a CString object.
    if (bShowExtra && bSpacing)
        strText.Format(strFormat, nCount, (LPCTSTR)strMark, nExtra, nSpacing);
    else if (bShowExtra)
        strText.Format(strFormat, nCount, (LPCTSTR)strMark, nExtra);
    else if (bSpacing)
        strText.Format(strFormat, nCount, (LPCTSTR)strMark, nSpacing);
    else
        strText.Format(strFormat, nCount, (LPCTSTR)strMark);
    return strText;
}

// The line's angle matters for codes 2 and 3 only. Code 0 and any unlisted value, such as the
// dialog's -1 for no choice, give horizontal text.
double CRGroupmark::dGetTextAngle(double dLineAngle) const
{
    switch (m_nDirection)
    {
    case 1: return 90.0;
    case 2: return dFoldAngle(dLineAngle + 90.0);
    case 3: return dFoldAngle(dLineAngle);
    default: return 0.0;
    }
}

// The first truss speaks for the whole group, for its type as well as its layer. An empty group or
// a null context counts as hidden.
bool CRGroupmark::bIsShown(CRDrawContext* pContext) const
{
    CRTruss* pFirst = m_aTrusses.GetSize() > 0 ? m_aTrusses.pGetTruss(0) : nullptr;
    if (pFirst == nullptr || pContext == nullptr)
        return false;
    // A type hidden in the project's catalogue hides its marks unless show
    // flag 46 shows every type.
    CKapView* pView = pContext->pGetView();
    CKapDoc* pDocument = pView != nullptr ? pView->GetDocument() : nullptr;
    const CRFormats* pFormats = pDocument != nullptr ? pDocument->pGetFormats() : nullptr;
    const short f = pFirst->m_Type.m_nFamily, v = pFirst->m_Type.m_nVariant;
    // Without a catalogue, or with a variant outside its range, the type counts as shown. The
    // range tests must stay ahead of bGetShowFlag, which is then asked only about variants the
    // catalogue has.
    const bool bTypeShown = pFormats == nullptr || v < 0 || v >= pFormats->nGetVariantCount(f) ||
                            pFormats->bGetShowFlag(f, v);
    if (!bTypeShown && !pContext->bShow(kvgroupmarkdraw::nShowAllTypes))
        return false;
    return pContext->bLayerVisible(pFirst->nGetLayer()) || pContext->bShow(kvgroupmarkdraw::nShowAllLayers);
}

// Builds the box around the middle of the line, turns it to the text angle, pushes it off the line
// to the side away from the drawing's centre, and finally adds the user's own offset.
void CRGroupmark::vLayoutTextBox(CKapDoc* pDocument, const CGPoint& P, const CGPoint& Q, double W, double H,
                                 double dTextAngle, CGPointArray& aCorners) const
{
    const double dLine = ::dGetAngle(P, Q);
    const CGPoint m = P.GetMid(Q);
    CGPoint ptCentre = m;
    // An area whose edges are in reverse order counts as not measured yet.
    if (pDocument != nullptr && pDocument->m_rcArea.left <= pDocument->m_rcArea.right &&
        pDocument->m_rcArea.bottom <= pDocument->m_rcArea.top)
        ptCentre = pDocument->m_rcArea.GetCentre();
    else if (pDocument != nullptr)
    {
        // Before the view has measured the drawing, the trusses stand in.
        CRExtent extent;
        for (INT_PTR i = 0; i < pDocument->pGetTrussAr()->GetSize(); ++i)
            if (CRObject* pObject = pDocument->pGetTrussAr()->pGetTruss(i))
                pObject->vUpdateExtents(extent);
        // If no truss gave an extent, the centre stays on the line's middle, and the side is
        // whatever bIsLeftOfLine answers for a point on the line itself.
        if (extent.m_xMin.bIsSet() && extent.m_yMin.bIsSet())
            ptCentre = CGPoint((extent.m_xMin.GetValue() + extent.m_xMax.GetValue()) / 2.0,
                               (extent.m_yMin.GetValue() + extent.m_yMax.GetValue()) / 2.0);
    }
    // For a line at 0 degrees with the drawing's centre above it, s is -90 and the box goes below
    // the line.
    const double s = bIsLeftOfLine(m, dLine, ptCentre) ? dLine - 90.0 : dLine + 90.0;

    // Half the text size plus 5 per cent of the full size on each side: a text 1000 wide gets a
    // box 1100 wide.
    const double dx = W / 2.0 + 0.05 * W, dy = H / 2.0 + 0.05 * H;
    // The corner order is relied on elsewhere: 0 and 1 are the top edge, 2 and 3 the bottom edge
    // under the text, each as seen before the turning.
    CGPoint aBox[4] = {CGPoint(m.x - dx, m.y + dy), CGPoint(m.x + dx, m.y + dy), CGPoint(m.x + dx, m.y - dy),
                       CGPoint(m.x - dx, m.y - dy)};
    for (CGPoint& c : aBox)
    {
        CGPoint r;
        vRotateCGPoint(m, c, dTextAngle, r);
        r.z = m.z;
        c = r;
    }

    // Taken after the turning, because the depth depends on how the box lies against the line.
    const double u = dGetBoxDepth(aBox, m, W, H, s);

    // The offset is stored in the line's own frame, x along the line, so a dragged text keeps its
    // place when the line turns. An offset of (0, 500) on a line at 90 degrees moves the box by
    // (-500, 0).
    CGPoint vText;
    vRotateCGPoint(CGPoint(), m_TextOffset, dLine, vText);
    aCorners.RemoveAll();
    for (CGPoint& c : aBox)
    {
        CGPoint q = kvgroupmarkdraw::ptPolar(c, u + kvgroupmarkdraw::dBoxGap, s);
        q.x += vText.x;
        q.y += vText.y;
        aCorners.Add(q);
    }
}

double CRGroupmark::dGetBoxDepth(const CGPoint* aBox, const CGPoint& m, double W, double H, double s)
{
    // This point lies behind the box as seen along s. W + H is more than half the box's diagonal,
    // so the distances d below are positive for all four corners.
    const CGPoint ptFar = kvgroupmarkdraw::ptPolar(m, W + H, s - 180.0);
    int nNearest = 0;
    double dNearest = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        CGPoint q;
        // Turning by -s lays the direction s along the x axis, so the difference in x is the
        // distance along s, and the smallest one marks the corner that faces the line.
        vRotateCGPoint(ptFar, aBox[i], -s, q);
        const double d = q.x - ptFar.x;
        if (i == 0 || d < dNearest)
        {
            nNearest = i;
            dNearest = d;
        }
    }
    const CGPoint ptTopMid = aBox[0].GetMid(aBox[1]);
    CGPoint a, b;
    vRotateCGPoint(m, aBox[nNearest], -s, a);
    vRotateCGPoint(m, ptTopMid, -s, b);
    return std::fabs(a.x - b.x);
}

// Compares the midpoints of the box edges and keeps the first of equally near ones. With an empty
// box the result is p itself, which makes a leader of no length.
CGPoint CRGroupmark::GetLeaderEnd(const CGPoint& p) const
{
    const INT_PTR n = m_aTextBox.GetSize();
    CGPoint ptBest = p;
    double dBest = -1.0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        // The remainder joins the last corner to the first, so the closing edge is compared too.
        const CGPoint mid = m_aTextBox[i].GetMid(m_aTextBox[(i + 1) % n]);
        const double d = mid.dDist(p);
        if (dBest < 0.0 || d < dBest)
        {
            dBest = d;
            ptBest = mid;
        }
    }
    return ptBest;
}

void CRGroupmark::SnapLinePoint(const CGPoint& p, CGPoint& ptResult) const
{
    // Set first, so that each early return below leaves the dragged point where it was.
    ptResult = p;
    // bAdjustTo has precedence: once it accepts the point, no other mark line is searched for.
    if (const_cast<CRGroupmark*>(this)->bAdjustTo(p))
        return;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    CRPointBuffer& buffer = pView->pointBuffer;
    // The type filter belongs to the view's shared buffer. It is emptied before the search so that
    // only mark lines are found, and again afterwards so that later searches do not inherit it.
    buffer.vClearTypes();
    buffer.vAddType((WORD)nLineSnapType);
    CGPoint e1, e2, ptSnap;
    CRObject* pObject = nullptr;
    const int nFound = buffer.nFind(p, e1, e2, ptSnap, pObject, FIND_PICK | FIND_TYPE_FILTER);
    buffer.vClearTypes();
    // The mark's own line was registered by vDrawLine under the same type, so a hit on itself must
    // be ignored.
    if (nFound == 0 || pObject == nullptr || pObject == this)
        return;
    CGPoint a, b;
    if (!GetMarkLine(nullptr, nullptr, a, b))
        return;
    // Both angles are folded so that lines running in opposite senses still compare as parallel.
    if (!bSameAngle(dFoldAngle(::dGetAngle(a, b)), dFoldAngle(::dGetAngle(e1, e2)), 0.005))
        return;
    double x = p.x, y = p.y;
    // The foot of p on the found line puts both marks on one straight line, even where p lies
    // beyond the ends of the other mark.
    iGetFootPnt(e1.x, e1.y, e2.x, e2.y, p.x, p.y, x, y);
    ptResult.x = x;
    ptResult.y = y;
}

// dAngle points from the tip p into the line. Two strokes open 15 degrees to either side of it,
// and a bar through the tip, square to the line, closes the shape.
void CRGroupmark::vDrawArrowhead(CRDrawContext* pContext, const CGPoint& p, double dAngle) const
{
    const CGPoint s1 = kvgroupmarkdraw::ptPolar(p, kvgroupmarkdraw::dArrowStroke, dAngle + 15.0);
    const CGPoint s2 = kvgroupmarkdraw::ptPolar(p, kvgroupmarkdraw::dArrowStroke, dAngle - 15.0);
    pContext->vLine(p, s1);
    pContext->vLine(p, s2);
    // The bar's ends are the stroke ends carried back to the level of the tip: with strokes of 200
    // they lie about 52 to each side, as 200 times the sine of 15 degrees is 51.8.
    CGPoint b1 = p, b2 = p;
    iIntersectDirsPnt(p, dAngle + 90.0, s1, dAngle, b1);
    iIntersectDirsPnt(p, dAngle + 90.0, s2, dAngle, b2);
    pContext->vLine(b1, b2);
}

void CRGroupmark::vDrawLine(CDC*, CRDrawContext* pContext, CRTruss* pFirst, CRTruss* pLast)
{
    // With one visible truss both ends are the same, so no line is drawn and the text stands
    // alone.
    if (pFirst == nullptr || pLast == nullptr || pFirst == pLast)
        return;
    CGPoint a, b;
    if (!GetMarkLine(pFirst, pLast, a, b))
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pContext->pSelectPen(&pen);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    // Collecting is off because the line is registered by hand below under its own snap type, and
    // the arrowhead strokes are not meant to be snapped to.
    const bool bOldCollect = pContext->bSetCollectSnap(false);
    pContext->vLine(a, b);
    if (CKapView* pView = pContext->pGetView())
        pView->pointBuffer.vAddPntPair(nLineSnapType, this, a, b);
    const double dAngle = ::dGetAngle(a, b);
    vDrawArrowhead(pContext, a, dAngle);
    // Turned by 180 degrees, so that this arrowhead also opens back into the line.
    vDrawArrowhead(pContext, b, dAngle + 180.0);
    pContext->bSetCollectSnap(bOldCollect);
    // The pen is local, so the old one must be selected again before it is destroyed.
    pContext->pSelectPen(pOldPen);
}

// The order matters: the white fill covers what lies beneath, then comes the outline, then the
// text on top.
void CRGroupmark::vDrawTextBox(CDC* pDC, CRDrawContext* pContext, int nMode, const CString& strText, double H,
                               double dTextAngle)
{
    CKapView* pView = pContext->pGetView();
    const CRViewTransform* pTransform = pContext->pGetTransform();
    if (pDC == nullptr || pView == nullptr || pTransform == nullptr || m_aTextBox.GetSize() < 4)
        return;
    pDC->SetTextColor(RGB(0, 0, 0));
    const int nOldBk = pView->iSetBkMode(pDC, TRANSPARENT);
    // The point passed to vText is therefore the middle of the baseline, not a corner of the text.
    pDC->SetTextAlign(TA_BASELINE | TA_CENTER);

    // Through the context, so that the plan's recording holds the white box
    // and every replay clears the trusses under the text as the paint that
    // recorded it.
    pContext->vFillOutline(m_aTextBox.GetData(), 4, RGB(255, 255, 255));
    if (nMode == 4)
    {
        // The box itself is what the snap finds on a sheet.
        if (pContext->bCollectsSnap())
            for (int i = 0; i < 4; ++i)
                pView->pointBuffer.vAddSegment(pContext->nGetType(), this, m_aTextBox[i], m_aTextBox[(i + 1) % 4]);
    }
    else
    {
        const bool bOldCollect = pContext->bSetCollectSnap(false);
        CPen whitePen(PS_SOLID, 1, RGB(255, 255, 255));
        CPen dashed(PS_DASH, 1, RGB(0, 0, 0));
        // Solid white goes under the black dashes, so the gaps stay white where the outline
        // crosses other lines.
        if (nMode == 1)
        {
            CPen* pOld = pContext->pSelectPen(&whitePen);
            for (int i = 0; i < 4; ++i)
                pContext->vLine(m_aTextBox[i], m_aTextBox[(i + 1) % 4]);
            pContext->pSelectPen(&dashed);
            for (int i = 0; i < 4; ++i)
                pContext->vLine(m_aTextBox[i], m_aTextBox[(i + 1) % 4]);
            pContext->pSelectPen(pOld);
        }
        else
            for (int i = 0; i < 4; ++i)
                pContext->vLine(m_aTextBox[i], m_aTextBox[(i + 1) % 4]);
        pContext->bSetCollectSnap(bOldCollect);
    }
    // The baseline runs a fifth of the text height above the middle of the bottom edge, measured
    // along the text's own upward direction: 60 for a height of 300.
    const CGPoint ptText =
        kvgroupmarkdraw::ptPolar(m_aTextBox[2].GetMid(m_aTextBox[3]), 0.2 * H, dTextAngle + 90.0);
    pContext->vText(ptText, H, dTextAngle, strText, -1);
    if (nOldBk != -1)
        pView->iSetBkMode(pDC, nOldBk);
}

// Draws the line, gathers count and mark from the visible trusses, measures the text, lays out the
// box and draws it. The box corners stay in m_aTextBox afterwards for the leader and the snap
// line.
void CRGroupmark::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    if (pDC == nullptr || pContext == nullptr || m_aTrusses.GetSize() == 0)
        return;
    CKapView* pView = pContext->pGetView();
    CKapDoc* pDocument = pView != nullptr ? pView->GetDocument() : nullptr;
    const CRViewTransform* pTransform = pContext->pGetTransform();
    // A view shows the marks of the cassette it draws, the plan (no
    // cassette) only the plan's own.
    if (pDocument == nullptr || pTransform == nullptr ||
        m_pCassette != static_cast<CRObject*>(pView->pGetCassette()))
        return;
    if (!bIsShown(pContext) || !bVisibleInDC(pContext))
        return;
    CRTruss* pFirst = nullptr;
    CRTruss* pLast = nullptr;
    if (!GetExtremeTrusses(pFirst, pLast, pContext) || pFirst == nullptr || pLast == nullptr)
        return;
    // Drawn before the text, so that the white box covers any part of the line it overlaps.
    vDrawLine(pDC, pContext, pFirst, pLast);

    int nCount = 0;
    CString strMark;
    CRTruss* pFirstShown = nullptr;
    double dMarkHeight = 0.0;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        // Taken before the visibility test, so the text keeps its size when some trusses are
        // hidden.
        dMarkHeight = std::max(dMarkHeight, pTruss->m_dMarkHeight);
        if (!pTruss->bVisibleInDC(pContext))
            continue;
        if (pFirstShown == nullptr)
            pFirstShown = pTruss;
        // Plies are counted, not trusses: two trusses of three plies each give 6.
        nCount += pTruss->m_nPlies;
        if (strMark.IsEmpty() && !pTruss->m_strMark.IsEmpty())
            strMark = pTruss->m_strMark;
    }
    if (nCount == 0)
        return;
    // With "Show lengths" on and the member type's length shown in the
    // catalogue, the mark carries the length each truss's own mark shows.
    const CRFormats* pFormats = pDocument->pGetFormats();
    // Not null here, as bIsShown has already refused a group whose first truss is missing.
    const CRTruss* pType = m_aTrusses.pGetTruss(0);
    const short f = pType->m_Type.m_nFamily, v = pType->m_Type.m_nVariant;
    const bool bExtra = pDocument->pGetCommon()->bGetFlag(kvgroupmarkdraw::nFlagShowLengths) != 0 &&
                        pFormats != nullptr && pFormats->bGetShowLength(f, v);
    // A count above zero means that pFirstShown was set in the loop.
    const int nExtra = bExtra ? pFirstShown->nGetHeightOrSpan() : 0;
    // A single ply shows its mark alone, without count, length or spacing.
    const CString strText = nCount == 1 ? strMark : strGetText(pContext, nMode, strMark, nCount, nExtra, bExtra);

    CGPoint P, Q;
    if (!GetMarkLine(pFirst, pLast, P, Q))
        return;
    const double dLine = ::dGetAngle(P, Q);
    const double dTextAngle = dGetTextAngle(dLine);

    // The group's text is half as high again as the tallest mark among its trusses.
    const double dPaper = dWorldToPaper(1.5 * dMarkHeight, *pTransform);
    CFont font;
    vCreateDrawFontByIndex(pDC, *pTransform, dPaper, dTextAngle, 0, 0, 0, font);
    CFont* pOldFont = pDC->SelectObject(&font);
    const CSize extent = pDC->GetTextExtent(strText);
    const double W = dDeviceToWorldLength(extent.cx, *pTransform);
    const double H = dDeviceToWorldLength(extent.cy, *pTransform);
    // In mode 4 only the box is widened, to 2.1 times the measured text; the text keeps its size
    // and stays centred.
    vLayoutTextBox(pDocument, P, Q, nMode == 4 ? 2.1 * W : W, H, dTextAngle, m_aTextBox);
    // On screen the text is drawn at its measured height, which a replay of
    // the plan makes its font of: in the font measured it came out another
    // size than in every replay, and than through the OpenGL scene. A print
    // is never replayed and keeps the font measured.
    CFont drawn;
    if (pContext->nGetOutputKind() != CRDrawContext::OUTPUT_PRINTER)
    {
        vCreateDrawFontByIndex(pDC, *pTransform, H, dTextAngle, 0, 0, 0, drawn);
        // This font stays selected until the end of the method, so it is declared outside this
        // block.
        pDC->SelectObject(&drawn);
    }
    vDrawTextBox(pDC, pContext, nMode, strText, H, dTextAngle);

    // The leader appears only once the text has been moved further than the project setting allows
    // without one.
    if (m_TextOffset.dLength2D() > pDocument->pGetCommon()->dGetReal(kvgroupmarkdraw::nRealLeader))
    {
        const CGPoint m = P.GetMid(Q);
        pContext->vLine(m, GetLeaderEnd(m));
    }
    vRegisterTextSnap(pContext);
    // Both fonts are local and must be out of the device context before they are destroyed.
    pDC->SelectObject(pOldFont);
}

void CRGroupmark::vRegisterTextSnap(CRDrawContext* pContext)
{
    CKapView* pView = pContext != nullptr ? pContext->pGetView() : nullptr;
    if (pView == nullptr || m_aTextBox.GetSize() != 4)
        return;
    // Midpoint of the left edge to midpoint of the right edge, which is the centre line along the
    // text.
    pView->pointBuffer.vAddSegment(nTextSnapType, this, m_aTextBox[0].GetMid(m_aTextBox[3]),
                                   m_aTextBox[1].GetMid(m_aTextBox[2]));
}
