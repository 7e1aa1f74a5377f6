// The labels of metalwork items beside their truss in the plan: the item's
// name or symbol character in its colour, with a leader back to its place
// once the user has dragged the label far enough away.
#include "loads/RMetalWork.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <algorithm>
#include <cmath>

namespace kvmetalworkdraw
{
constexpr int nRealTextHeight = 59;
// Index of the common setting, not a length itself: bLabel() reads the setting and draws a leader
// only when the label's offset exceeds it. The text height index above works the same way.
constexpr int nRealLeaderLength = 109;
constexpr int nFontArial = 2;
constexpr int nFontSymbols = 5;
// Bit flags that are or-ed together. With neither set, the label point is the corner from which
// the text box grows along both positive text axes.
constexpr int ALIGN_RIGHT = 2;
constexpr int ALIGN_TOP = 8;
// The symbol move command picks metalwork labels by this kind, with their truss.
constexpr short nPickType = 24;
// Used as the distance between the leader's end and the point of the label it is aimed at.
constexpr double dLeaderGap = 100.0;

// fmod keeps the sign of its argument, so negative results need the extra turn: -90 stays -90
// after fmod and becomes 270, while 450 becomes 90.
double dTo360(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// Rotates a vector given in text axes (u along the text, v across it) into plan axes. With an
// angle of 90, (-300, -80) turns into (80, -300).
CGPoint ptTurned(double u, double v, double dAngle)
{
    return CGPoint(u * dCosDeg(dAngle) - v * dSinDeg(dAngle), u * dSinDeg(dAngle) + v * dCosDeg(dAngle), 0.0);
}

CKapDoc* pDocOf(CRDrawContext* pContext)
{
    // The view's own document wins over the active one; the active document serves only when the
    // context, its view or that view's document is missing.
    if (pContext != nullptr && pContext->pGetView() != nullptr && pContext->pGetView()->GetDocument() != nullptr)
        return pContext->pGetView()->GetDocument();
    return pGetActiveDoc();
}
} // namespace kvmetalworkdraw

// Without a document the height is 0, and without a transform the height is returned unconverted.
// The item's scale can only enlarge the text: 0.5 counts as 1.0, and 2.0 doubles the height.
double CRMetalWork::dTextHeightFor(const CRMetalWork& item, CRDrawContext* pContext, const CKapDoc* pDoc)
{
    const double dBase = (pDoc != nullptr ? pDoc->dGetCommonReal(kvmetalworkdraw::nRealTextHeight) : 0.0) * 1.5;
    const double dPaper =
        pContext != nullptr && pContext->pGetTransform() != nullptr ? dWorldToPaper(dBase, *pContext->pGetTransform())
                                                                   : dBase;
    return dPaper * std::max(1.0, item.m_dScale);
}

// Shared by loads and supports, which differ in how they find the anchor, angle and alignment. The
// box and the text height are filled whether or not bDraw is set, so the same code serves for
// measuring and for painting. After a false return they are untouched.
bool CRMetalWork::bLabel(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CGPoint& ptAnchor,
                         const CGPoint& vOffset, double dAngle, int nAlign, bool bDraw, bool bTurnedBox,
                         CGPoint aBox[2], double& dTextHeight)
{
    using namespace kvmetalworkdraw;
    if (pDC == nullptr || pContext == nullptr || pContext->pGetTransform() == nullptr)
        return false;
    CKapDoc* pDoc = pDocOf(pContext);
    const CRViewTransform& transform = *pContext->pGetTransform();
    const double h = dTextHeightFor(*this, pContext, pDoc);
    dTextHeight = h;
    // An item with a symbol number shows the symbol's character instead of its name. The font
    // chosen below depends on the same test, so the two must stay in step.
    CString strText;
    if (m_nSymbol != 0)
        strText = strSymbolText(m_nSymbol);
    else
        strText = m_strName;

    CFont font;
    vCreateDrawFontByIndex(pDC, transform, h, dAngle, 0, FW_NORMAL, m_nSymbol != 0 ? nFontSymbols : nFontArial, font);
    // The font has to be selected before the text is measured, since GetTextExtent uses whatever
    // font the device context holds. The extent comes in device units and is converted, because
    // the box is built in world lengths.
    CFont* pOldFont = pDC->SelectObject(&font);
    const CSize size = pDC->GetTextExtent(strText);
    const double W = dDeviceToWorldLength(size.cx, transform);
    const double H = dDeviceToWorldLength(size.cy, transform);

    const CGPoint ptLabel = ptAnchor + vOffset;
    const bool bRight = (nAlign & ALIGN_RIGHT) != 0;
    const bool bTop = (nAlign & ALIGN_TOP) != 0;
    // The box is laid out in text axes around the label point and turned afterwards. With W = 300,
    // H = 80, right and top alignment and angle 0, the corners lie at (-300, -80) and (0, 0) from
    // the label point.
    const double u0 = bRight ? -W : 0.0, u1 = bRight ? 0.0 : W;
    const double v0 = bTop ? -H : 0.0, v1 = bTop ? 0.0 : H;
    // These are two opposite corners after turning, not a sorted minimum and maximum. At 90
    // degrees the example above gives (80, -300) and (0, 0), so the first corner may have the
    // larger x.
    aBox[0] = ptLabel + ptTurned(u0, v0, dAngle);
    aBox[1] = ptLabel + ptTurned(u1, v1, dAngle);

    if (bDraw)
    {
        CKapView* pView = pContext->pGetView();
        // The background mode is set through the view if there is one, and must be put back by the
        // same route at the end.
        const int nOldBk = pView != nullptr ? pView->iSetBkMode(pDC, TRANSPARENT) : pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_crColour);
        // The label is registered for picking only while drawing on a real device context with a
        // view, so measuring calls add no entry to the point buffer.
        if (pView != nullptr && pContext->bIsRealDC())
            pView->pointBuffer.vAddPntPair(nPickType, pTruss, aBox[0], aBox[1]);
        pContext->vText(ptLabel, h, dAngle, strText, nAlign);
        const double dLimit = pDoc != nullptr ? pDoc->dGetCommonReal(nRealLeaderLength) : 0.0;
        // The offset here includes any extra vector the caller added, so the leader follows the
        // total distance from the anchor. An offset exactly at the limit still has no leader.
        if (vOffset.dLength2D() > dLimit)
        {
            // The leader starts at the edge middle nearest the item's place.
            CGPoint aMiddles[4];
            if (bTurnedBox)
            {
                // Middles of the four box edges, computed in text axes and then turned, so that
                // they stay on the edges at any text angle.
                const double um = (u0 + u1) / 2.0, vm = (v0 + v1) / 2.0;
                aMiddles[0] = ptLabel + ptTurned(um, v0, dAngle);
                aMiddles[1] = ptLabel + ptTurned(u1, vm, dAngle);
                aMiddles[2] = ptLabel + ptTurned(um, v1, dAngle);
                aMiddles[3] = ptLabel + ptTurned(u0, vm, dAngle);
            }
            else
            {
                // Without the turned box the candidates are fixed small steps around the label
                // point, independent of the text's size and angle.
                aMiddles[0] = ptLabel + CGPoint(0.0, -2.0);
                aMiddles[1] = ptLabel + CGPoint(5.0, 0.0);
                aMiddles[2] = ptLabel + CGPoint(0.0, 2.0);
                aMiddles[3] = ptLabel + CGPoint(-5.0, 0.0);
            }
            // Strict comparison keeps the earlier candidate when two are equally near.
            CGPoint ptNearest = aMiddles[0];
            for (const CGPoint& p : aMiddles)
                if (p.dDist(ptAnchor) < ptNearest.dDist(ptAnchor))
                    ptNearest = p;
            const CGPoint ptEnd = ptPolarPnt(ptNearest, dLeaderGap, ::dGetAngle(ptNearest, ptAnchor));
            CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
            CPen* pOldPen = pContext->pSelectPen(&pen);
            // Snap collection is switched off for the leader so that its ends do not become snap
            // points; the previous state is restored, not simply switched on.
            const bool bSnap = pContext->bSetCollectSnap(false);
            pContext->vLine(ptAnchor, ptEnd);
            pContext->bSetCollectSnap(bSnap);
            pContext->pSelectPen(pOldPen);
        }
        pDC->SetTextColor(RGB(0, 0, 0));
        if (pView != nullptr)
            pView->iSetBkMode(pDC, nOldBk);
        else
            pDC->SetBkMode(nOldBk);
    }
    // A GDI font must not be destroyed while selected, and the local font goes at the end of this
    // method, so the old one has to be back in the context first.
    pDC->SelectObject(pOldFont);
    return true;
}

// Loads ----------------------------------------------------------------------

bool CRMetalLoad::bLabel(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CGPoint& vExtra, bool bDraw,
                         CGPoint aBox[2], double& dTextHeight)
{
    using namespace kvmetalworkdraw;
    if (pTruss == nullptr || !bVisibleInContext(pContext, pTruss))
        return false;
    // The text runs along the truss found to carry the item, or along the given truss if none is
    // found. The side of the label is still worked out from the given truss.
    CRTruss* pCarrier = pTruss->pFindMetalWorkTruss(this);
    CRTruss* pLined = pCarrier != nullptr ? pCarrier : pTruss;
    const double dText = dFoldTo180(pLined->dGetAngle());
    // Direction from the truss towards the label. For a truss at 0 degrees, side 3 gives 90, so
    // neither alignment flag is set; the other sides give 270, which sets both right and top. The
    // 0.1 margins keep angles that are off by rounding on the same side as the exact right angle.
    const double dDir = dTo360(pTruss->dGetAngle() + (m_nLabelSide == 3 ? 90.0 : -90.0));
    const bool bRight = dDir > 90.1 && dDir < 270.1;
    const bool bBottom = dDir > 0.1 && dDir < 180.1;
    CGPoint ptAnchor = GetPosition(pTruss, -1);
    // Only text standing upright needs this: the anchor moves sideways by the width of the truss
    // the text runs along, to the left or right according to the label's side.
    if (dText > 89.9 && dText < 90.1)
        ptAnchor.x += bBottom ? -pLined->m_dWidth : pLined->m_dWidth;
    CGPoint vOffset;
    pTruss->GetMetalWorkPnt(vOffset, this, -1);
    return CRMetalWork::bLabel(pDC, pContext, pTruss, ptAnchor, vOffset + vExtra, dText,
                               (bRight ? ALIGN_RIGHT : 0) | (bBottom ? 0 : ALIGN_TOP), bDraw, true, aBox,
                               dTextHeight);
}

bool CRMetalLoad::vDrawSymbol(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr&,
                              const CGPoint& vExtra, CGPoint aBox[2], double& dTextHeight)
{
    // Measures only: with bDraw false nothing is painted, and the caller gets the box and height
    // for the label shifted by vExtra.
    return bLabel(pDC, pContext, pTruss, vExtra, false, aBox, dTextHeight);
}

void CRMetalLoad::vDrawPlain(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr&)
{
    CGPoint aBox[2];
    double dHeight = 0.0;
    bLabel(pDC, pContext, pTruss, CGPoint(), true, aBox, dHeight);
}

// Supports ------------------------------------------------------------------

bool CRMetalSupport::bLabels(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems,
                             const CGPoint& vExtra, bool bDraw, CGPoint aBox[2], double& dTextHeight)
{
    // Supports have a further condition that loads lack: the item must be placeable on this truss,
    // judged together with the other items in aItems.
    if (pTruss == nullptr || !bVisibleInContext(pContext, pTruss) || !bCanPlaceOn(pTruss, aItems))
        return false;
    CRTruss* pCarrier = pTruss->pFindMetalWorkTruss(this);
    const double dText = dFoldTo180((pCarrier != nullptr ? pCarrier : pTruss)->dGetAngle());
    CGPoint aAnchors[2];
    int anSides[2] = {}, anAligns[2] = {};
    // The arrays have room for two places; each place has its own side, and the stored drag offset
    // is looked up by that side.
    const int n = nLabelPlaces(pTruss, aAnchors, anSides, anAligns);
    bool bShown = false;
    for (int i = 0; i < n; ++i)
    {
        CGPoint vOffset;
        pTruss->GetMetalWorkPnt(vOffset, this, anSides[i]);
        CGPoint aPlace[2];
        double dHeight = 0.0;
        if (!CRMetalWork::bLabel(pDC, pContext, pTruss, aAnchors[i], vOffset + vExtra, dText, anAligns[i], bDraw,
                                 false, aPlace, dHeight))
            continue;
        // The reported box and height are those of the first place that yields a label, even when
        // a second one is drawn too.
        if (!bShown)
        {
            aBox[0] = aPlace[0];
            aBox[1] = aPlace[1];
            dTextHeight = dHeight;
        }
        bShown = true;
        // When only measuring, one box is enough; when drawing, the loop goes on so that each
        // place gets its label.
        if (!bDraw)
            break;
    }
    return bShown;
}

bool CRMetalSupport::vDrawSymbol(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems,
                                 const CGPoint& vExtra, CGPoint aBox[2], double& dTextHeight)
{
    return bLabels(pDC, pContext, pTruss, aItems, vExtra, false, aBox, dTextHeight);
}

void CRMetalSupport::vDrawPlain(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems)
{
    CGPoint aBox[2];
    double dHeight = 0.0;
    bLabels(pDC, pContext, pTruss, aItems, CGPoint(), true, aBox, dHeight);
}

// Default for items without a label of their own: false tells the caller that the box and height
// were not filled.
bool CRMetalWork::vDrawSymbol(CDC*, CRDrawContext*, CRTruss*, const CRMetalWorkAr&, const CGPoint&, CGPoint[2],
                              double&)
{
    return false;
}

void CRMetalWork::vDrawPlain(CDC*, CRDrawContext*, CRTruss*, const CRMetalWorkAr&) {}
