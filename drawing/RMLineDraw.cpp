// How a dimension line lays out and draws its line, struts, ticks, arrows,
// texts, angle arcs and level marks, for the screen, printers and DXF.
#include "drawing/RMLine.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "drawing/RMPoint.h"
#include "platform/afx/ui/AfxDC.h"
#include "printing/NumberText.h"
#include "runtime/DrawHelpers.h"
#include "runtime/Guard.h"
#include "view3d/RColorTable.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kvmlinedraw
{
// The drawing code tests nMode for 1, 3 and 4 only, so 0 gets the plain full drawing. Mode 3
// leaves out struts, arrows and texts, and mode 4 moves the texts of dimension lines and level
// marks a little and gives those of dimension lines a layer of their own.
enum
{
    MODE_NORMAL = 0,
    MODE_SELECTED = 1,
    MODE_ERASE = 3,
    MODE_DXF = 4,
};
constexpr short nDimLineDrawType = 7;
constexpr short nColourClass = 14;
constexpr int nFontEntry = 2;
constexpr UINT IDS_MEASURE_TEXTS = 65144;
// Both dash lengths go to iSetLineType as they stand, while strut and text sizes first pass
// through dWorld.
constexpr double dSelectedDash = 200.0;
constexpr double dAngularDash = 100.0;
constexpr int nMillimetreUnit = 1000;

// Angles are in degrees. The z of the start point is copied after the call, so a point derived
// from p stays at the height of p.
CGPoint ptDimPolar(const CGPoint& p, double dDist, double dAngle)
{
    CGPoint q;
    vPolarPnt(p, dDist, dAngle, q);
    q.z = p.z;
    return q;
}

// The four pens of one drawing and the choice between them.
struct CPens
{
    CPens(int nMode, bool bColorTest)
    {
        const short nClass = (short)nTypeForOutput(nColourClass, nMode);
        cr0 = crGetShadedColor(nClass, false, -1);
        const COLORREF cr1 = crGetShadedColor(nClass, true, -1);
        pen0.CreatePen(PS_SOLID, 1, cr0);
        pen1.CreatePen(PS_SOLID, 1, cr1);
        pen2.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        pen3.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        // Mode 3 wins over the colour flag, and without either the pen is plain black. pDraw
        // points at a member, so the struct must stay where it was built and must outlive the
        // selection of its pen; callers therefore select the old pen again before they return.
        pDraw = nMode == MODE_ERASE ? &pen1 : bColorTest ? &pen0 : &pen2;
    }
    CPen pen0, pen1, pen2, pen3;
    CPen* pDraw;
    COLORREF cr0;
};

// In mode 1 a line first goes down solid in white, then dashed over it.
void vSelectableLine(CRDrawContext* pContext, CPens& pens, int nMode, const CGPoint& a, const CGPoint& b, double dDash)
{
    // In mode 1 the dashed line type and the pDraw pen are still set on return. Whatever the
    // caller draws next is dashed too, until it sets line type 0.
    if (nMode == MODE_SELECTED)
    {
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        pContext->pSelectPen(&pens.pen3);
        pContext->vLine(a, b);
        pContext->pSelectPen(pens.pDraw);
        pContext->iSetLineType(1, dDash, dDash, 0.0, false);
    }
    pContext->vLine(a, b);
}

// Sizes kept in paper units, such as strut length and text height, become world lengths here, so
// they follow the transform of the current output.
double dWorld(const CRViewTransform& transform, double dPaper) { return dWorldToPaper(dPaper, transform); }

bool bMillimetres()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a document the texts are written in millimetres.
    return pDoc == nullptr || pDoc->m_nDisplayUnit == nMillimetreUnit;
}

// Owns the arrays that vBuildSegments allocates and frees them at the end of the scope, so no
// reference to a segment may be kept beyond it.
struct CSegments
{
    CArray<CGPointArray*, CGPointArray*> a;
    ~CSegments()
    {
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            delete a.GetAt(i);
    }
};

// For these kinds vBuildSegments joins neighbouring gaps of equal length into one segment; for the
// others each gap stays a segment of its own.
bool bGroups(int nKind) { return nKind == 2 || nKind == 9 || nKind == 10; }

// An upright text of the angle and level marks: font, transparent
// background, colour and alignment for as long as it lives.
class CUprightText
{
public:
    CUprightText(CDC* pDC, CRDrawContext* pContext, double dHeight, bool bColorTest, COLORREF cr, UINT nAlign)
        : m_pDC(pDC), m_pView(pContext->pGetView())
    {
        vCreateDrawFontByIndex(pDC, *pContext->pGetTransform(), -dHeight, 0.0, 0, 0, nFontEntry, m_font);
        m_pOldFont = pDC->SelectObject(&m_font);
        m_nOldBk = m_pView->iSetBkMode(pDC, TRANSPARENT);
        // Without the colour flag the current colour is only read, so the destructor can set it
        // back in both cases without asking which one applied.
        m_crOldText = bColorTest ? pDC->SetTextColor(cr) : pDC->GetTextColor();
        m_nOldAlign = pDC->SetTextAlign(nAlign);
    }
    ~CUprightText()
    {
        m_pDC->SetTextAlign(m_nOldAlign);
        m_pDC->SetTextColor(m_crOldText);
        m_pView->iSetBkMode(m_pDC, m_nOldBk);
        // The old font has to go back into the DC here, because m_font is destroyed right after
        // this body and must not be selected then.
        m_pDC->SelectObject(m_pOldFont);
    }
    CUprightText(const CUprightText&) = delete;
    CUprightText& operator=(const CUprightText&) = delete;

private:
    CDC* m_pDC;
    CKapView* m_pView;
    CFont m_font;
    CFont* m_pOldFont;
    int m_nOldBk;
    COLORREF m_crOldText;
    UINT m_nOldAlign;
};
} // namespace kvmlinedraw

using namespace kvmlinedraw;

// Drops a perpendicular from each valid measuring point onto the line through m_PntAlignAbs at
// dAngle and collects the feet. They come out in the order of the measuring points, so vSortAlong
// has to follow before first, last or neighbour mean anything. If no point is valid the array
// stays empty and vDraw gives up.
void CRMLine::vProjectMPoints(double dAngle, CGPointArray& aPoints)
{
    CGPoint ptFirst;
    bool bFirst = false;
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
    {
        auto* pPoint = static_cast<CRMPoint*>(m_MPointAr.GetAt(i));
        if (bCheckFailed(pPoint != nullptr) || !pPoint->bIsValid())
            continue;
        CGPoint q, ptFoot;
        pPoint->vGetPnt(q);
        iIntersectDirsPnt(m_PntAlignAbs, dAngle, q, dAngle + 90.0, ptFoot);
        // With z cleared, a difference in height between the measured points cannot enter the
        // distances taken later.
        ptFoot.z = 0.0;
        if (!bFirst)
        {
            ptFirst = ptFoot;
            bFirst = true;
        }
        // Feet less than 0.5 apart in both x and y count as one, which avoids struts on top of
        // each other and segments of length 0. On a horizontal line, feet at x = 0, 0.3 and 100
        // leave just 0 and 100.
        bool bNear = false;
        for (INT_PTR k = 0; k < aPoints.GetSize() && !bNear; ++k)
            bNear = std::fabs(aPoints.GetAt(k).x - ptFoot.x) < 0.5 && std::fabs(aPoints.GetAt(k).y - ptFoot.y) < 0.5;
        if (!bNear)
            aPoints.Add(ptFoot);
    }
    // A line whose points all fall on one place still draws from there to
    // there, with its text 0.
    if (aPoints.GetSize() == 1 && bFirst)
        aPoints.Add(ptFirst);
}

// An exchange sort in place. Point j is turned about point i by -dAngle, which lays the line's
// direction on the x axis, so comparing x tells which comes first. With dAngle 90 and the points
// (0,100), (0,0), the second turns to (-100,100), lies before the first and is swapped with it.
void CRMLine::vSortAlong(double dAngle, CGPointArray& aPoints)
{
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aPoints.GetSize(); ++j)
        {
            CGPoint ptTurned;
            vRotateCGPoint(aPoints.GetAt(i), aPoints.GetAt(j), -dAngle, ptTurned);
            if (aPoints.GetAt(i).x > ptTurned.x)
            {
                const CGPoint t = aPoints.GetAt(i);
                aPoints.SetAt(i, aPoints.GetAt(j));
                aPoints.SetAt(j, t);
            }
        }
}

// Expects sorted points and adds arrays that the caller must delete. A segment holds two points,
// or n + 1 points for n equal gaps in a grouping kind. Points at 0, 100, 200 and 350 give the
// groups 0-100-200 and 200-350, or three single segments without grouping. Fewer than two points
// add nothing.
void CRMLine::vBuildSegments(const CGPointArray& aPoints, int nGroupKind, CArray<CGPointArray*, CGPointArray*>& aSegments)
{
    if (aPoints.GetSize() < 2)
        return;
    auto* pCurrent = new CGPointArray;
    pCurrent->Add(aPoints.GetAt(0));
    pCurrent->Add(aPoints.GetAt(1));
    aSegments.Add(pCurrent);
    for (INT_PTR i = 1; i + 1 < aPoints.GetSize(); ++i)
    {
        const CGPoint& p = aPoints.GetAt(i);
        const CGPoint& q = aPoints.GetAt(i + 1);
        const int nLength = iRound(p.dDist(q));
        // The comparison is with the first gap of the group, not the previous one, and on rounded
        // lengths, so small differences cannot add up along a group.
        const int nCurrent = iRound(pCurrent->GetAt(0).dDist(pCurrent->GetAt(1)));
        if (bGroups(nGroupKind) && nLength == nCurrent)
        {
            pCurrent->Add(q);
            continue;
        }
        pCurrent = new CGPointArray;
        pCurrent->Add(p);
        pCurrent->Add(q);
        aSegments.Add(pCurrent);
    }
}

// Compares the first gap of each segment, so three grouped gaps of 100 lose against a single gap
// of 250. The first one wins a tie, and an empty list gives -1.
int CRMLine::nLongestSegment(const CArray<CGPointArray*, CGPointArray*>& aSegments)
{
    int nLongest = -1;
    double dLongest = 0.0;
    for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
    {
        const CGPointArray& s = *aSegments.GetAt(i);
        const double d = s.GetAt(0).dDist(s.GetAt(1));
        if (nLongest < 0 || d > dLongest)
        {
            nLongest = (int)i;
            dLongest = d;
        }
    }
    return nLongest;
}

// Turns the text position into a segment index, where c is the number of segments and l the index
// of the longest. With c = 4 the centre is 2, the one before it 1 and the one after it 3. A result
// of -1 means that no segment carries the label, as for the positions before and after the line,
// which vDrawTexts handles itself.
int CRMLine::nLabelSegment(int c, int l) const
{
    int n = -1;
    switch (m_nTextPos)
    {
    case MLINE_LABEL_LONGEST: n = l; break;
    case MLINE_LABEL_FIRST: n = 0; break;
    case MLINE_LABEL_LAST: n = c - 1; break;
    case MLINE_LABEL_CENTRE: n = c / 2; break;
    case MLINE_LABEL_SECOND: n = 1; break;
    case MLINE_LABEL_SECOND_LAST: n = std::max(c - 2, 0); break;
    case MLINE_LABEL_BEFORE_CENTRE: n = std::max(c / 2 - 1, 0); break;
    case MLINE_LABEL_AFTER_CENTRE: n = c / 2 + 1; break;
    default: n = -1; break;
    }
    // Short lines fall back to their last segment: with c = 1, second and after-centre both become
    // 0. With c = 0 the result is -1.
    return std::max(std::min(n, c - 1), -1);
}

double CRMLine::dGetScaleFactor() const
{
    // An override of 0 means none is set, and a ratio whose second part is 0 counts as 1:1.
    // Measured lengths are divided by the result, so a factor of 2 writes 500 for a length of
    // 1000.
    if (m_dScaleOverride != 0.0)
        return m_dScaleOverride;
    return m_Scaling.m_nSecond != 0 ? m_Scaling.dGetValue() : 1.0;
}

// Kinds below 3 give the length of the segment, kinds from 3 on the running distance from ptBase
// to the segment's far end. That end is point 1, or point 0 when the line counts down from its
// last point. A length of 1250 reads 1250 in millimetres and 1.250 otherwise.
CString CRMLine::strSegmentText(const CGPointArray& aSegment, int nKind, const CGPoint& ptBase, bool bDescending) const
{
    const double d = dGetScaleFactor();
    double g = aSegment.GetAt(0).dDist(aSegment.GetAt(1)) / d;
    const bool bMm = bMillimetres();
    CString str;
    // This case keeps g as it is. It stands before the group case so that a group of one gap reads
    // 250 and not 1x250.
    if (aSegment.GetSize() == 2 && nKind < 3)
    {
    }
    else if (nKind == 2)
    {
        // One gap fewer than points: four points 250 apart read 3x250, or 3x0.250. The length is
        // rounded to whole millimetres in both units.
        const int n = (int)aSegment.GetSize() - 1;
        if (bMm)
            str.Format("%dx%d", n, iRound(g));
        else
            str.Format("%dx%.3f", n, iRound(g) / 1000.0);
        return str;
    }
    else if (nKind >= 3)
        g = ptBase.dDist(aSegment.GetAt(bDescending ? 0 : 1)) / d;
    if (bMm)
        str.Format("%.0f", g);
    else
        str.Format("%.3f", g / 1000.0);
    return str;
}

// Angular and level marks branch off to their own methods. The other types project their points,
// sort them, and then draw the line, struts, ticks or arrows and texts from the sorted feet.
void CRMLine::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    if (pContext == nullptr || pDC == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    CKapView* pView = pContext->pGetView();
    const CRViewTransform* pTransform = pContext->pGetTransform();
    if (pView == nullptr || pTransform == nullptr)
        return;
    if (pView->pGetSelectedPanelObject() != nullptr)
    {
        CKapDoc* pDoc = pGetActiveDoc();
        // While a panel object is selected, lines in the document's own list are not drawn; a line
        // outside that list still is.
        if (pDoc == nullptr || iFindInArray(*pDoc->pGetMLineAr(), this) >= 0)
            return;
    }
    if (m_bInViewport && pView->pCurViewPort != nullptr)
        return;
    pContext->nSetType(nDimLineDrawType);
    if (m_nType == MLINE_ANGULAR)
    {
        vDrawAngular(pDC, pContext, nMode);
        return;
    }
    if (m_nType == MLINE_LEVEL)
    {
        vDrawLevel(pDC, pContext, nMode);
        return;
    }

    // The angle is fetched before vFollowReference runs, and this one value serves projection,
    // sorting and drawing, so all parts of one pass agree.
    const double a = dGetAngle();
    if (nMode != MODE_ERASE)
        vFollowReference(a);
    CGPointArray aPoints;
    vProjectMPoints(a, aPoints);
    if (aPoints.GetSize() < 2)
        return;
    // From here on the first and last entries are the ends of the line and neighbours enclose the
    // gaps; struts, arrows and segments all rely on it.
    vSortAlong(a, aPoints);
    if (nMode == MODE_ERASE)
        vUpdateFlipSide(a);

    const bool bColorTest = pContext->bPrintTestFlag();
    CPens pens(nMode, bColorTest);
    CPen* pOldPen = pContext->pSelectPen(pens.pDraw);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->pSetObject(this, nMode);
    pContext->bSetCollectSnap(nMode != MODE_ERASE);

    const double S = dWorld(*pTransform, m_dStrutLength);
    const CGPoint ptFirst = aPoints.GetAt(0);
    const CGPoint ptLast = aPoints.GetAt(aPoints.GetSize() - 1);
    const bool bChain = m_nType == MLINE_CHAIN || m_nType == MLINE_CHAIN_GROUPED;
    const bool bProgressiveOnly = m_nType == MLINE_PROGRESSIVE || m_nType == MLINE_PROGRESSIVE_DESC;
    // Chain lines run half a strut past both ends. Progressive lines have no through line, since
    // their arrows carry shafts; mode 3 draws no arrows, so there they get the long line as well.
    // The remaining types run exactly from first to last point.
    if (bChain || (bProgressiveOnly && nMode == MODE_ERASE))
        vSelectableLine(pContext, pens, nMode, ptDimPolar(ptFirst, S / 2.0, a + 180.0), ptDimPolar(ptLast, S / 2.0, a),
                        dSelectedDash);
    else if (!bProgressiveOnly)
        vSelectableLine(pContext, pens, nMode, ptFirst, ptLast, dSelectedDash);

    if (nMode != MODE_ERASE)
    {
        // Each strut reaches S / 2 in direction n and a full S the opposite way. At angle 0
        // without flip that is half a strut up and a whole one down; with m_bFlipSide the two
        // change places.
        const double n = m_bFlipSide == 1 ? a + 270.0 : a + 90.0;
        for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        {
            const CGPoint& P = aPoints.GetAt(i);
            pContext->vLine(ptDimPolar(P, S / 2.0, n), ptDimPolar(P, S, n + 180.0));
        }
        if (bChain)
        {
            // The tick crosses the line at 45 degrees, a quarter strut to each side of the point.
            const double T = dWorld(*pTransform, 0.25 * m_dStrutLength);
            for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
            {
                const CGPoint& P = aPoints.GetAt(i);
                pContext->vLine(ptDimPolar(P, T, a + 45.0), ptDimPolar(P, T, a + 225.0));
            }
        }
        if (!bChain)
        {
            const bool bDesc = bIsDescending();
            for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
            {
                const CGPoint& P = aPoints.GetAt(i);
                double f = dWorld(*pTransform, 1.25 * m_dStrutLength);
                // An arrow longer than the gap to the previous point would run over that point's
                // strut, so it ends a tenth of a strut short of it. With a strut of 100 and a gap
                // of 80 the length drops from 125 to 70.
                if (i > 0 && f > P.dDist(aPoints.GetAt(i - 1)))
                    f = P.dDist(aPoints.GetAt(i - 1)) - dWorld(*pTransform, 0.1 * m_dStrutLength);
                const CGPoint E = ptDimPolar(P, f, bDesc ? a : a + 180.0);
                const double H = S / 2.0;
                // When E falls on P there is no direction to measure between them, so the head
                // gets the angle 0.
                const bool bSame = std::fabs(E.x - P.x) < 0.0001 && std::fabs(E.y - P.y) < 0.0001;
                const CGPoint B = ptDimPolar(P, H, bSame ? 0.0 : ::dGetAngle(P, E));
                // P is the tip of the head and B the middle of its base. Q and R lie S / 2 to
                // either side of B, so the head is as wide as a strut is long. The shaft ends at B
                // and leaves the outline empty.
                const CGPoint Q = ptDimPolar(B, S / 2.0, a + 90.0);
                const CGPoint R = ptDimPolar(B, S / 2.0, a - 90.0);
                vSelectableLine(pContext, pens, nMode, E, B, dSelectedDash);
                pContext->vLine(P, Q);
                pContext->vLine(P, R);
                pContext->vLine(Q, R);
            }
        }
        vDrawTexts(pDC, pContext, nMode, aPoints, a, pens.cr0, bColorTest);
    }
    // In mode 1 the line type may still be dashed here, so it is reset for whatever is drawn after
    // this object.
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->pSelectPen(pOldPen);
}

// Writes one row of texts, or two for the combined types, and then the label if no number has
// taken it along. Font, background mode, colour, alignment and the document's DXF layer are
// changed at the start and put back only at the end, so an early return in between would leave
// them altered.
void CRMLine::vDrawTexts(CDC* pDC, CRDrawContext* pContext, int nMode, const CGPointArray& aPoints, double a,
                         COLORREF crText, bool bColorTest)
{
    const CRViewTransform& transform = *pContext->pGetTransform();
    CKapView* pView = pContext->pGetView();
    CKapDoc* pDoc = pView->GetDocument() != nullptr ? pView->GetDocument() : pGetActiveDoc();
    CString strOldLayer;
    if (pDoc != nullptr)
    {
        strOldLayer = pDoc->m_strDxfLayer;
        if (nMode == MODE_DXF)
        {
            CString strLayer;
            strLayer.LoadString(IDS_MEASURE_TEXTS);
            pDoc->m_strDxfLayer = strLayer;
        }
    }
    const double TH = dWorld(transform, 1.5 * m_dTextHeight);
    const double S = dWorld(transform, m_dStrutLength);
    CFont fontUpright, fontTurned;
    // The upright font only measures text widths, the turned one writes. The extent of a text
    // along the line is thus taken as its horizontal width, whatever the angle of the line.
    vCreateDrawFontByIndex(pDC, transform, -TH, 0.0, 0, 0, nFontEntry, fontUpright);
    vCreateDrawFontByIndex(pDC, transform, -TH, a, 0, 0, nFontEntry, fontTurned);
    CFont* pOldFont = pDC->SelectObject(&fontTurned);
    const int nOldBk = pView->iSetBkMode(pDC, TRANSPARENT);
    const COLORREF crOldText = bColorTest ? pDC->SetTextColor(crText) : pDC->GetTextColor();
    const UINT nOldAlign = pDC->GetTextAlign();

    bool bLabelWritten = false;
    const bool bTwoRows = bIsChainAndProgressive();
    const bool bDesc = bIsDescending();
    // Running measures count from here: the first point, or the last one for a descending line.
    const CGPoint B0 = bDesc ? aPoints.GetAt(aPoints.GetSize() - 1) : aPoints.GetAt(0);

    // nGroupKind decides how gaps are joined, K which number is written, and R where the row lies:
    // 0 is a single row, 1 the outer and 2 the inner row of a pair. bStagger carries over from one
    // segment to the next, so that narrow neighbours alternate between two heights.
    auto vWriteRow = [&](int nGroupKind, int K, int R) {
        CSegments segments;
        vBuildSegments(aPoints, nGroupKind, segments.a);
        const int c = (int)segments.a.GetSize();
        const int nLabel = nLabelSegment(c, nLongestSegment(segments.a));
        bool bStagger = false;
        for (int j = 0; j < c; ++j)
        {
            const CGPointArray& seg = *segments.a.GetAt(j);
            const int n = (int)seg.GetSize();
            CString strText = strSegmentText(seg, K, B0, bDesc);
            // Of two rows only the inner one takes the label, otherwise it would appear twice.
            if (j == nLabel && R != 1)
            {
                strText = strApplyLabel(strText);
                bLabelWritten = true;
            }
            pDC->SelectObject(&fontUpright);
            double W = dDeviceToWorldLength(pDC->GetTextExtent(strText).cx, transform);
            pDC->SelectObject(&fontTurned);
            CGPoint ptPlace;
            double dShift = 0.0;
            UINT nAlign = TA_CENTER | TA_TOP;
            const double dFirstLength = seg.GetAt(0).dDist(seg.GetAt(1));
            if (K < 3)
            {
                if (n > 2)
                {
                    bStagger = false;
                    // Takes the middle gap of the group. Four points give the gap between points 1
                    // and 2; three points give the first of the two gaps.
                    ptPlace = seg.GetAt(n / 2 - 1).GetMid(seg.GetAt(n / 2));
                }
                else
                    ptPlace = seg.GetAt(0).GetMid(seg.GetAt(1));
                // A text narrower than the gap stays centred in it. If it is too wide, the first
                // and last single segments put it outside the line, a group centres it over its
                // whole length, and inner segments move it to the other height.
                if (dFirstLength > W)
                    bStagger = false;
                else if (j == 0 && n == 2)
                {
                    ptPlace = seg.GetAt(0);
                    nAlign = TA_RIGHT | TA_TOP;
                    dShift = -0.3 * TH;
                    bStagger = false;
                    // The number now stands where the label before the line would go, so both are
                    // written as one text and the separate label further down is skipped.
                    if (m_nTextPos == MLINE_LABEL_BEFORE_LINE && !m_strText.IsEmpty())
                    {
                        strText = m_strText + " " + strText;
                        bLabelWritten = true;
                    }
                }
                else if (j == c - 1 && n == 2)
                {
                    ptPlace = seg.GetAt(n - 1);
                    nAlign = TA_LEFT | TA_TOP;
                    dShift = 0.3 * TH;
                    if (m_nTextPos == MLINE_LABEL_AFTER_LINE && !m_strText.IsEmpty())
                    {
                        strText = strText + " " + m_strText;
                        bLabelWritten = true;
                    }
                }
                else if (n > 2)
                {
                    ptPlace = seg.GetAt(0).GetMid(seg.GetAt(n - 1));
                    bStagger = !bStagger;
                }
                else
                    bStagger = !bStagger;
            }
            else
            {
                const bool bDescKind = bDesc;
                // A running measure stands next to the strut it belongs to, half a strut short of
                // point 1, or half a strut past point 0 when descending. If text and half strut
                // together exceed the gap, it changes height and moves right onto the point.
                ptPlace = bDescKind ? seg.GetAt(0) : seg.GetAt(1);
                nAlign = (bDescKind ? TA_LEFT : TA_RIGHT) | TA_TOP;
                if (bDescKind || j > 0)
                    bStagger = W + S / 2.0 > dFirstLength ? !bStagger : false;
                dShift = bStagger ? 0.0 : bDescKind ? S / 2.0 : -S / 2.0;
            }
            // dBase is the distance from the line to the top of the text, towards a + 90. With TH
            // = 150 and S = 100, a single row lies at 150, or 200 when staggered; on a flipped
            // line the staggered text goes to -50 instead. The outer row lies at 150 or 250, the
            // inner one at 0 or -50.
            double dBase = R == 0 ? TH : R == 1 ? 1.5 * S : 0.0;
            if (R == 0 && bStagger && m_bFlipSide)
                dBase = 0.0;
            if (bStagger)
                dBase += R == 0 ? (m_bFlipSide ? -S / 2.0 : S / 2.0) : R == 1 ? S : -S / 2.0;
            if (nMode == MODE_DXF)
                dBase += 0.3 * S;
            // A group does not pass its height on, so the segment after it starts unstaggered.
            if (n > 2)
                bStagger = false;
            CGPoint ptText = ptDimPolar(ptPlace, dShift, a);
            ptText = ptDimPolar(ptText, dBase, a + 90.0);
            pDC->SetTextAlign(nAlign);
            pContext->vText(ptText, TH, a, strText, -1);
        }
    };

    // The combined types write their own kind in the outer row first, then the single or grouped
    // gaps in the inner row.
    vWriteRow(m_nType, m_nType, bTwoRows ? 1 : 0);
    if (bTwoRows)
    {
        const int nKind = m_nType >= MLINE_BOTH_GROUPED ? 2 : 1;
        vWriteRow(nKind, nKind, 2);
    }

    // Reached when the end number fitted into its gap or was not of a kind that joins the label.
    // The label then stands alone, 0.3 of the text height beyond the end of the line.
    if (!bLabelWritten && !m_strText.IsEmpty()
        && (m_nTextPos == MLINE_LABEL_BEFORE_LINE || m_nTextPos == MLINE_LABEL_AFTER_LINE))
    {
        const bool bBefore = m_nTextPos == MLINE_LABEL_BEFORE_LINE;
        CGPoint ptLabel = bBefore ? ptDimPolar(aPoints.GetAt(0), 0.3 * TH, a + 180.0)
                                  : ptDimPolar(aPoints.GetAt(aPoints.GetSize() - 1), 0.3 * TH, a);
        ptLabel = ptDimPolar(ptLabel, TH + (nMode == MODE_DXF ? 0.3 * S : 0.0), a + 90.0);
        pDC->SetTextAlign((bBefore ? TA_RIGHT : TA_LEFT) | TA_TOP);
        pContext->vText(ptLabel, TH, a, m_strText, -1);
    }

    pView->iSetBkMode(pDC, nOldBk);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOldText);
    // Both fonts are locals, so the old one must be selected again before they are destroyed.
    pDC->SelectObject(pOldFont);
    if (pDoc != nullptr)
        pDoc->m_strDxfLayer = strOldLayer;
}

// The second measuring point is the vertex and the other two give the legs. The angle is measured
// there but drawn around m_PntAlignAbs, with the strut length as radius. Anything but exactly
// three points draws nothing.
void CRMLine::vDrawAngular(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    const bool bColorTest = pContext->bPrintTestFlag();
    CPens pens(nMode, bColorTest);
    if (m_MPointAr.GetSize() != 3)
        return;
    const CRViewTransform& transform = *pContext->pGetTransform();
    CGPoint P1, P2, P3;
    static_cast<CRMPoint*>(m_MPointAr.GetAt(0))->vGetPnt(P1);
    static_cast<CRMPoint*>(m_MPointAr.GetAt(1))->vGetPnt(P2);
    static_cast<CRMPoint*>(m_MPointAr.GetAt(2))->vGetPnt(P3);
    const double a1 = ::dGetAngle(P2, P3);
    const double a0 = ::dGetAngle(P2, P1);
    double t = a1 - a0;
    // Brings the difference into -180 to 180, so the smaller angle is the one shown. The sweep
    // then runs upwards from dStart to dEnd: legs at 350 and 20 give t = 30 and the range -10 to
    // 20, legs at 20 and 350 give t = -30 and 350 to 380.
    while (t > 180.0)
        t -= 360.0;
    while (t < -180.0)
        t += 360.0;
    const double dStart = t > 0.0 ? a1 - t : a1;
    const double dEnd = t > 0.0 ? a1 : a1 - t;
    const double r = dWorld(transform, m_dStrutLength);
    const CGPoint C = m_PntAlignAbs;
    const CGPoint ptStart = ptDimPolar(C, r, dStart);
    const CGPoint ptEnd = ptDimPolar(C, r, dEnd);

    pContext->pSetObject(this, nMode);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    CPen* pOldPen = nullptr;
    if (nMode == MODE_SELECTED)
    {
        // The white lines underneath are kept out of the snap collection, so each leg is collected
        // once, from the dashed pass.
        pContext->bSetCollectSnap(false);
        pOldPen = pContext->pSelectPen(&pens.pen3);
        pContext->vLine(C, ptStart);
        pContext->vLine(C, ptEnd);
        pContext->iSetLineType(1, dAngularDash, dAngularDash, 0.0, false);
        pContext->bSetCollectSnap(true);
        pContext->pSelectPen(pens.pDraw);
    }
    else
    {
        pContext->bSetCollectSnap(nMode != MODE_ERASE);
        pOldPen = pContext->pSelectPen(pens.pDraw);
    }
    pContext->vLine(C, ptStart);
    pContext->vLine(C, ptEnd);
    pContext->vArc(C, r, ptStart, ptEnd, false);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);

    if (nMode != MODE_ERASE)
    {
        CString strValue;
        vFormatDouble(std::fabs(t), strValue, 1, 0);
        const CString strText = strApplyLabel(strValue + CString('\xB0'));
        const double G = dWorld(transform, 1.5 * m_dTextHeight);
        // The object stays alive to the end of the block, so the width below is measured in the
        // same font that vText writes with.
        const CUprightText text(pDC, pContext, G, bColorTest, pens.cr0, TA_LEFT | TA_TOP);
        const double m = (dStart + dEnd) / 2.0;
        CGPoint T = ptDimPolar(C, 1.1 * r, m);
        const double w = dDeviceToWorldLength(pDC->GetTextExtent(strText).cx, transform);
        const double mm = kvdeg::dNorm360(m);
        // T is the upper left corner of the text. Each case moves it by the text's size to suit
        // the side the bisector points to: right, above, left or below. The min and max then keep
        // it beyond both leg ends, so a flat or wide angle does not run through its own text.
        if (mm > 315.0 || mm < 45.0)
        {
            T.y += G / 2.0;
            T.x = std::max(T.x, std::max(ptStart.x, ptEnd.x));
        }
        else if (mm > 45.0 && mm < 134.0)
        {
            T.y += G / 2.0;
            T.x -= w / 2.0;
            T.y = std::max(T.y, std::max(ptStart.y, ptEnd.y) + G);
        }
        else if (mm > 134.0 && mm < 225.0)
        {
            T.x -= w;
            T.y += G / 2.0;
            T.x = std::min(T.x, std::min(ptStart.x, ptEnd.x) - w);
        }
        else if (mm > 225.0 && mm < 315.0)
        {
            T.x -= w / 2.0;
            T.y = std::min(T.y, std::min(ptStart.y, ptEnd.y));
        }
        pContext->vText(T, G, 0.0, strText, -1);
    }
    pContext->pSelectPen(pOldPen);
}

// Draws a short bar with a triangle standing on it and a leader to the first measuring point;
// further points are ignored.
void CRMLine::vDrawLevel(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    if (m_MPointAr.GetSize() == 0)
        return;
    const bool bColorTest = pContext->bPrintTestFlag();
    CPens pens(nMode, bColorTest);
    const CRViewTransform& transform = *pContext->pGetTransform();
    auto* pPoint = static_cast<CRMPoint*>(m_MPointAr.GetAt(0));
    CGPoint Pm;
    pPoint->vGetPnt(Pm);
    CPen* pOldPen = pContext->pSelectPen(pens.pDraw);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->pSetObject(this, nMode);
    pContext->bSetCollectSnap(nMode != MODE_ERASE);

    // In mode 3 m_PntAlignAbs is taken as the position itself, in the other modes as an offset
    // from the measured point.
    CGPoint K = nMode == MODE_ERASE ? m_PntAlignAbs : Pm + m_PntAlignAbs;
    K.z = 0.0;
    const double dHalf = dWorld(transform, 2.5);
    const CGPoint L(K.x - dHalf, K.y), Rr(K.x + dHalf, K.y);
    pContext->vLine(L, Rr);
    pContext->bSetCollectSnap(false);
    // Picks the bar end for the leader. With the point at x = 0 and the bar from 7.5 to 12.5 it is
    // the left end, with the bar from -12.5 to -7.5 the right one.
    const CGPoint T = Rr.x > Pm.x ? L : Rr;
    CGPoint ptFrom;
    // The leader starts a little away from the measured point, which leaves the point itself free.
    vPolarPntTowards(Pm, T, dWorld(transform, 1.0), ptFrom);
    vSelectableLine(pContext, pens, nMode, CGPoint(ptFrom.x, ptFrom.y), T, dSelectedDash);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    const double m = dWorld(transform, 1.5);
    const CGPoint A(K.x - m, K.y + m), B(K.x + m, K.y + m);
    pContext->vLine(A, B);
    pContext->vLine(B, K);
    pContext->vLine(K, A);

    if (nMode != MODE_ERASE && pPoint->bIsModelPoint())
    {
        // The sign is written separately so that heights of 0 and above carry a plus: 0 reads +0,
        // and -1250 reads -1250 or -1.250.
        const char cSign = Pm.z < 0.0 ? '-' : '+';
        CString strValue;
        if (bMillimetres())
            strValue.Format("%c%.0f", cSign, std::fabs(Pm.z));
        else
            strValue.Format("%c%.3f", cSign, std::fabs(Pm.z) / 1000.0);
        const CString strText = strApplyLabel(strValue);
        const double G = dWorld(transform, 1.5 * m_dTextHeight);
        const CUprightText text(pDC, pContext, G, bColorTest, pens.cr0, TA_CENTER | TA_BOTTOM);
        CGPoint ptText(K.x, K.y + m);
        if (nMode == MODE_DXF)
            ptText.y += dWorld(transform, 0.3 * m_dStrutLength);
        pContext->vText(ptText, G, 0.0, strText, -1);
    }
    pContext->pSelectPen(pOldPen);
}
