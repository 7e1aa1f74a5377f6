// The 3D drawing object in plan: its footprint as a polygon, the mark along
// it and, while the clash display is on, a marker at every clash point.
#include "core/R3DDrawingObject.h"

#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <cmath>

namespace kv3ddraw
{
constexpr int nClashFlag = 63;
constexpr double dClashPenWidth = 12.0;
constexpr double dClashCircle = 100.0;
constexpr double dClashCross = 140.0;
constexpr int nArialIndex = 2;
constexpr short nMarkDrawType = 7;

// Angles are in degrees and z is taken over from p: 140 at 90 degrees from (0, 0, 5) gives (0,
// 140, 5).
CGPoint ptPolarFrom(const CGPoint& p, double dDist, double dAngle)
{
    return CGPoint(p.x + dDist * dCosDeg(dAngle), p.y + dDist * dSinDeg(dAngle), p.z);
}
} // namespace kv3ddraw

void CR3DDrawingObject::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    if (nMode == 3 || pContext == nullptr || pDC == nullptr)
        return;
    if (!pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    // The footprint goes first, so that the mark and then the clash markers are drawn over it.
    CRPolygon::vDraw(pDC, pContext, nMode, nPass);
    vDrawMark(pDC, pContext, nMode);
    if (pContext->bShow(kv3ddraw::nClashFlag))
        vDrawClashMarkers(pContext);
}

void CR3DDrawingObject::vDrawClashMarkers(CRDrawContext* pContext)
{
    pContext->bSetCollectSnap(false);
    const COLORREF cr = pContext->bPrintTestFlag() ? RGB(255, 0, 0) : RGB(0, 0, 0);
    const CRViewTransform* pTransform = pContext->pGetTransform();
    CKapView* pView = pContext->pGetView();
    if (pView == nullptr || pTransform == nullptr)
        return;
    // The width is a world length turned into device units, so the marker's lines grow and shrink
    // with the view's scale.
    CPen pen(PS_SOLID, pTransform->iLenToDevice(kv3ddraw::dClashPenWidth), cr);
    pContext->vSetHighlight(true, cr);
    pContext->vUseLineType(0);
    CPen* pOldPen = pContext->pSelectPen(&pen);
    pView->bHighlight = 0;
    const double a = dGetDirection();
    for (INT_PTR i = 0; i < m_aClashPnts.GetSize(); ++i)
    {
        const CGPoint& p = m_aClashPnts[i];
        pContext->vCircle(p, kv3ddraw::dClashCircle, false);
        // The cross is turned with the object. At direction 0 this stroke runs from about (99, 99)
        // to (-99, -99) around the point, and the second one stands square to it.
        pContext->vLine(kv3ddraw::ptPolarFrom(p, kv3ddraw::dClashCross, a + 45.0),
                        kv3ddraw::ptPolarFrom(p, kv3ddraw::dClashCross, a + 225.0));
        pContext->vLine(kv3ddraw::ptPolarFrom(p, kv3ddraw::dClashCross, a + 135.0),
                        kv3ddraw::ptPolarFrom(p, kv3ddraw::dClashCross, a - 45.0));
    }
    // The pen is a local object, so it has to leave the context before it is destroyed at the end
    // of the method.
    if (pOldPen != nullptr)
        pContext->pSelectPen(pOldPen);
}

CSize CR3DDrawingObject::GetMarkExtent(CDC* pDC, const CRViewTransform& transform, double dWorldHeight) const
{
    CFont font;
    vCreateDrawFontByIndex(pDC, transform, dWorldHeight, 0.0, 0, 0, kv3ddraw::nArialIndex, font);
    CFont* pOld = pDC->SelectObject(&font);
    const CSize size = pDC->GetTextExtent(m_strMark);
    pDC->SelectObject(pOld);
    return size;
}

void CR3DDrawingObject::vDrawMark(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    if (nMode == 3 || pContext == nullptr || pDC == nullptr || pContext->pGetTransform() == nullptr)
        return;
    const CRViewTransform& transform = *pContext->pGetTransform();
    CGLine centre;
    GetCentreLine(centre);
    CGPoint a = centre.m_ptStart, b = centre.m_ptEnd;
    const double t = dGetLineAngle180(a, b);
    // The ends are exchanged when the text angle runs against the object's direction, so that the
    // anchor is found from the object's own start. With t = 10 and a direction of 190 the
    // difference is 180 and they change places; the text itself is still written at t.
    if (std::fabs(t - dGetDirection()) > 90.0)
        std::swap(a, b);

    const double p = dWorldToPaper(m_dTextHeight, transform);
    const CSize extent = GetMarkExtent(pDC, transform, p);
    // The extent comes in device units, but the shifts below are added to world points, hence the
    // conversion back.
    const double W = dDeviceToWorldLength(extent.cx, transform);
    const double H = dDeviceToWorldLength(extent.cy, transform);

    CFont font;
    vCreateDrawFont(pDC, transform, p, t, 0, 0, 0, m_strFont, font);
    CKapView* pView = pContext->pGetView();
    // Leaving here needs no clean-up, because the font has not been selected yet.
    if (pView == nullptr)
        return;
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetTextColor(RGB(0, 0, 0));

    const CGPoint ptAnchor = GetMarkAnchor(a, b, t);
    // The text point is reached in two steps from the anchor: along the text, then square to it.
    // At t = 0 these are a plain x shift and a plain y shift.
    CGPoint ptText = kv3ddraw::ptPolarFrom(ptAnchor, dGetMarkShiftAlong(W, nMode), t);
    ptText = kv3ddraw::ptPolarFrom(ptText, dGetMarkShiftAcross(H), t + 90.0);

    const int nOldBkMode = pView->iSetBkMode(pDC, TRANSPARENT);
    pDC->SetTextAlign((UINT)nGetMarkAlign(nMode));
    pContext->vText(ptText, p, t, m_strMark, -1);
    if (nOldBkMode != -1)
        pView->iSetBkMode(pDC, nOldBkMode);

    // The mark is entered in the view's point buffer as a line with this object as its owner. It
    // runs 0.3 of the text height to the lower side of the text point, over the text's width: at t
    // = 0, with the text at (0, 0), H = 200 and W = 1000, from (0, -60) to (1000, -60).
    const CGPoint F = kv3ddraw::ptPolarFrom(ptText, 0.3 * H, t - 90.0);
    const CGPoint G = kv3ddraw::ptPolarFrom(F, W, t);
    pView->pointBuffer.vAddPntPair(kv3ddraw::nMarkDrawType, this, F, G);
    pDC->SelectObject(pOldFont);
}
