// A wall draws itself in four parts the view can layer: the outline of the
// whole wall, the wall-type layers, the reference line and the link marks.
#include "walls/RWall.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "core/GeomFunc.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "view3d/RColorTable.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"
#include "walls/RWallType.h"

namespace kvwalldraw {

// Values of nMode singled out in the drawing below; 0, which crGetFillColor passes, matches none
// of them.
constexpr int nModeSelected = 1;
constexpr int nModeReduced = 2;
constexpr int nModeQuick = 3;
constexpr int nModeDxf = 4;
constexpr int nFlagOutline = 1;
constexpr int nFlagLayers = 2;
constexpr int nFlagOpening = 15;
constexpr int nFlagLink = 17;
constexpr int nFlagShowWall = 25;
constexpr int nFlagTypeLabel = 78;
constexpr UINT nLayerWallOut = 62593;
constexpr UINT nLayerWallSup = 62594;
constexpr UINT nLayerWallRef = 62595;
constexpr double dDash = 200.0;
constexpr COLORREF crSilver = RGB(192, 192, 192);

// Later tests override earlier ones. An inner wall that neither supports nor is a firewall goes
// from 1 to 23 to 28, and the truss test can still turn that into 2.
COLORREF crFill(CRWall& wall, int nMode)
{
    const CRWallType* pType = wall.pWallType;
    int nIndex = 1;
    if (pType != nullptr && pType->m_nKind == CRWallType::KIND_INNER)
        nIndex = 23;
    else if (pType != nullptr && pType->m_nKind == CRWallType::KIND_FIREWALL)
        nIndex = 18;
    if (!wall.bIsSupporting() && !wall.bIsFirewall())
        nIndex = 28;
    // Developers see walls with trusses beside them.
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    // The trusses are counted last in the condition, so the work is done only with the test flag
    // on and a document active.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pFlags != nullptr && pFlags->nGet(23) > 0 && pDoc != nullptr && wall.nCountTrussesBeside(*pDoc->pGetTrussAr()) > 0)
        nIndex = 2;
    // The wall's own colour wins when it is in use, then the type's. A wall without a type falls
    // back on its own record, so pColor is never null.
    const CRPrintColor* pColor = &wall.PrintColor;
    if (!wall.PrintColor.bUse && pType != nullptr)
        pColor = &pType->m_PrintColor;
    return pColor->crGetEffective(nTypeForOutput(nIndex, nMode));
}

// Has to be called before the lines that belong on the layer are drawn. Other modes leave the
// document's layer name alone.
void vSetDxfLayer(CRDrawContext* /*pContext*/, int nMode, UINT nStringId)
{
    if (nMode != nModeDxf)
        return;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSetDxfLayerName(nStringId);
}

// Keeps the position and replaces only the height, so each corner gets the wall's upper level at
// its own place.
CGPoint ptTop(CRWall& wall, const CGPoint& p)
{
    CGPoint pt = p;
    pt.z = wall.dGetZAtPnt(CRWall::LEVEL_UPPER, p);
    return pt;
}

} // namespace kvwalldraw

void CRWall::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPart)
{
    using namespace kvwalldraw;
    // The null test comes first because the other two use the context.
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    // Quick mode draws one white line and returns, whatever nPart asks for. The old pen is put
    // back because penWhite is destroyed on return.
    if (nMode == nModeQuick)
    {
        CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* pOld = pContext->pSelectPen(&penWhite);
        pContext->bSetCollectSnap(false);
        pContext->vLine(PntStart, PntEnd);
        pContext->pSelectPen(pOld);
        return;
    }
    const bool bWall = pContext->bShow(nFlagShowWall);
    const CRShowMode* pShow = pContext->pGetShowMode();
    // Without a show mode, parts 1 to 3 are not drawn; the link marks depend on the context's show
    // flags instead.
    const auto bPartShown = [pShow](int n) { return pShow != nullptr && bWallPartShown(*pShow, n); };
    // An nPart of 0 draws all the parts that are shown, 1 to 4 just the one.
    if (bPartShown(1) && (nPart == 0 || nPart == 1))
    {
        vSetDxfLayer(pContext, nMode, nLayerWallOut);
        vDrawParts(pDC, pContext, 1, nMode);
    }
    if (bPartShown(2) && (nPart == 0 || nPart == 2))
    {
        vSetDxfLayer(pContext, nMode, nLayerWallSup);
        vDrawParts(pDC, pContext, 2, nMode);
    }
    if (bPartShown(3) && (nPart == 0 || nPart == 3))
    {
        vSetDxfLayer(pContext, nMode, nLayerWallRef);
        // vDrawParts takes a bit mask, not a part number: parts 1, 2 and 3 are bits 1, 2 and 4.
        vDrawParts(pDC, pContext, 4, nMode);
    }
    if ((nPart == 0 || nPart == 4) && bWall && pContext->bShow(nFlagLink))
        vDrawLinkMarks(pDC, pContext, nMode);
}

void CRWall::vDrawParts(CDC* pDC, CRDrawContext* pContext, int nMask, int nMode)
{
    using namespace kvwalldraw;
    const COLORREF crWallFill = crFill(*this, nMode);
    CBrush brushWhite(RGB(255, 255, 255));
    CBrush brushFill(crWallFill);
    CPen penNull(PS_NULL, 1, RGB(0, 0, 0));
    CPen penOutline(PS_SOLID, 1, crGetShadedColor(2, false, -1));
    CPen penRef(PS_SOLID, 1, RGB(255, 0, 0));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CPen penGrey(PS_SOLID, 1, RGB(128, 128, 128));
    // The pens and brushes are locals selected by address, so the old ones must be selected again
    // before this method ends. The loop therefore leaves its rounds by continue or break, not by
    // return.
    CPen* pOldPen = pContext->pSelectPen(&penOutline);
    CBrush* pOldBrush = pContext->pSelectBrush(&brushWhite);
    pContext->pSetObject(this, nMode);

    // Ascending order puts the layers over the white outline and the reference line on top when a
    // mask combines them.
    for (int nBit : {1, 2, 4})
    {
        if ((nMask & nBit) == 0)
            continue;
        if (nBit == 4)
        {
            pContext->nSetType(5);
            pContext->pSelectPen(&penRef);
            pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
            // Copies, so that setting the heights does not change the wall's own points.
            CGPoint a = PntStart, b = PntEnd;
            a.z = dGetZ(0, LEVEL_UPPER, true);
            b.z = dGetZ(1, LEVEL_UPPER, true);
            // A selected wall gets a solid white line under the dashed red one, so the gaps show
            // white. Snap collection is off for this backing line and on for the real one.
            if (nMode == nModeSelected)
            {
                pContext->bSetCollectSnap(false);
                pContext->pSelectPen(&penWhite);
                pContext->vLine(a, b);
                pContext->pSelectPen(&penRef);
                pContext->iSetLineType(1, dDash, dDash, 0.0, false);
            }
            pContext->bSetCollectSnap(true);
            pContext->vLine(a, b);
            pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
            continue;
        }
        // With -1 and 0 the outline pass runs once, as layer -1. The layer pass runs from 0 to the
        // layer count, so two layers give 0 and 1, and a wall without a type gives no round.
        int nFirst = -1, nEnd = 0;
        const bool bOutline = nBit == 1;
        if (bOutline)
        {
            pContext->nSetType(1);
            pContext->pSelectBrush(&brushWhite);
        }
        else
        {
            pContext->nSetType(2);
            pContext->pSelectBrush(&brushFill);
            nFirst = 0;
            nEnd = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
        }
        for (int nLayer = nFirst; nLayer < nEnd || (bOutline && nLayer == -1); ++nLayer)
        {
            // Corners 1-2 and 3-0 are the long sides, 0-1 is the edge at end 0 and 2-3 the edge at
            // end 1. The lines below rely on this order.
            CGPoint c[4];
            vGetOutline(short(bOutline ? OUTLINE_WALL : OUTLINE_LAYER), c, nLayer);
            // An open wall gets no fill, at most its two long sides in dashed grey. The break ends
            // the layer loop, so a second layer adds no further lines.
            if (bOpen != 0)
            {
                if (nMode != nModeReduced && pContext->bShow(nFlagOpening))
                {
                    pContext->pSelectPen(&penGrey);
                    pContext->iSetLineType(1, dDash, dDash, 0.0, false);
                    pContext->vLine(c[0], c[3]);
                    pContext->vLine(c[1], c[2]);
                    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
                }
                break;
            }
            const bool bEnd0 = bShowEndLine(0);
            const bool bEnd1 = bShowEndLine(1);
            pContext->bSetCollectSnap(false);
            // The area is filled without a border, because the edges are drawn one by one below
            // and an end line may have to be left out.
            pContext->pSelectPen(&penNull);
            // The outer leaf of a cavity wall that carries nothing is left white.
            const bool bWhiteLayer = nLayer == 1 && pWallType != nullptr && !pWallType->m_bSupport;
            if (bWhiteLayer)
                pContext->pSelectBrush(&brushWhite);
            pContext->vPolyline(c, 4);
            // The label gets the fill really used, so that it can choose a text colour that stands
            // out. The outline pass, layer -1, has no label.
            if (pContext->bShow(nFlagTypeLabel) && (nLayer == 0 || nLayer == 1))
                vDrawTypeLabel(pDC, pContext, c, nLayer, bWhiteLayer ? RGB(255, 255, 255) : crWallFill);
            // The next layer expects the fill brush.
            if (bWhiteLayer)
                pContext->pSelectBrush(&brushFill);
            pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
            // White backing for the two long sides, as with the reference line. The dashed line
            // type stays set for the edges and end lines until the round ends.
            if (nMode == nModeSelected)
            {
                pContext->bSetCollectSnap(false);
                pContext->pSelectPen(&penWhite);
                pContext->vLine(c[3], c[0]);
                pContext->vLine(c[1], c[2]);
                pContext->iSetLineType(1, dDash, dDash, 0.0, false);
            }
            // Only the edges at the upper level are collected for snapping, not the fill or the
            // backing lines.
            pContext->bSetCollectSnap(true);
            pContext->pSelectPen(&penOutline);
            pContext->vLine(ptTop(*this, c[1]), ptTop(*this, c[2]));
            pContext->vLine(ptTop(*this, c[3]), ptTop(*this, c[0]));
            if (bEnd0)
                pContext->vLine(ptTop(*this, c[0]), ptTop(*this, c[1]));
            if (bEnd1)
                pContext->vLine(ptTop(*this, c[2]), ptTop(*this, c[3]));
            pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        }
    }
    pContext->pSelectPen(pOldPen);
    pContext->pSelectBrush(pOldBrush);
}

void CRWall::vDrawTypeLabel(CDC* pDC, CRDrawContext* pContext, const CGPoint c[4], int nLayer, COLORREF crCurrentFill)
{
    CString strText;
    if (!bGetBearingText(nLayer == 1, strText))
        return;
    // The distance from corner 0 to the opposite long side is the layer's thickness, and the text
    // takes 90 % of it: 175 gives 157.5. It runs along that side.
    const double dHeight = 0.9 * CGLine(c[1], c[2]).dDistToLine(c[0]);
    const double dAngle = ::dGetAngle(c[1], c[2]);
    // Without a device context or a transform no font or colour can be prepared, so the context
    // gets the bare text.
    if (pDC == nullptr || pContext->pGetTransform() == nullptr)
    {
        pContext->vText(c[0], dHeight, dAngle, strText, -1);
        return;
    }
    // Silver text would vanish on a silver fill, so it turns white there.
    const COLORREF crText = crCurrentFill == kvwalldraw::crSilver ? RGB(255, 255, 255) : kvwalldraw::crSilver;
    const COLORREF crOldText = pDC->SetTextColor(crText);
    CKapView* pView = pContext->pGetView();
    // With a view the background mode is set through the view, and it has to be restored by the
    // same route below.
    const int nOldBk = pView != nullptr ? pView->iSetBkMode(pDC, TRANSPARENT) : pDC->SetBkMode(TRANSPARENT);
    CFont font;
    vCreateDrawFontByIndex(pDC, *pContext->pGetTransform(), dHeight, dAngle, 0, FW_NORMAL, 2, font);
    CFont* pOldFont = pDC->SelectObject(&font);
    pContext->vText(c[0], dHeight, dAngle, strText, -1);
    // The font must be out of the device context before the local CFont is destroyed.
    pDC->SelectObject(pOldFont);
    if (pView != nullptr)
        pView->iSetBkMode(pDC, nOldBk);
    else
        pDC->SetBkMode(nOldBk);
    pDC->SetTextColor(crOldText);
}

void CRWall::vDrawLinkMarks(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    using namespace kvwalldraw;
    if (nMode == nModeReduced || nMode == nModeDxf || pDC == nullptr)
        return;
    CKapView* pView = pContext->pGetView();
    // The marks are for the screen only; other output of the view goes without them.
    if (pView == nullptr || pView->bScreenOutput == 0 || pContext->pGetTransform() == nullptr)
        return;
    if (!pContext->bShow(nFlagOutline) && !pContext->bShow(nFlagLayers))
        return;
    const int nLayers = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
    // Through the context, so that the plan's recording holds the marks and
    // every replay shows them as the paint that recorded it.
    CPen penBlue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* pOldPen = pContext->pSelectPen(&penBlue);
    const double dAngle = dGetAngle();
    for (int i = 0; i < nLayers; ++i)
    {
        // A second layer that carries nothing gets no mark, just as it is filled white in
        // vDrawParts.
        if (i == 1 && !pWallType->m_bSupport)
            continue;
        const double w = pWallType->dGetLayerThickness(i);
        for (short j = 0; j < 2; ++j)
        {
            // Only ends joined to the side of another wall are marked, once for each remaining
            // layer.
            if (!bIsLinked(j) || nType[j] != LINK_SIDE)
                continue;
            CGPoint p, q;
            vGetAttachedCorners(OUTLINE_LAYER, j, i, p, q);
            // The angles differ by 180 degrees, so the two corners shift in opposite directions
            // across the wall by a tenth of the layer's thickness. With a thickness of 175 that is
            // 17.5 each.
            vPolarPnt(p, 0.1 * w, dAngle - 90.0, p);
            vPolarPnt(q, 0.1 * w, dAngle - 270.0, q);
            CGPoint a[4];
            // The box reaches one thickness to either side of the corners along the wall, so a
            // layer of 175 gets an ellipse 350 long.
            vPolarPnt(p, w, dAngle, a[0]);
            vPolarPnt(p, -w, dAngle, a[1]);
            vPolarPnt(q, w, dAngle, a[2]);
            vPolarPnt(q, -w, dAngle, a[3]);
            pContext->vEllipseInBox(a, 4);
        }
    }
    if (pOldPen != nullptr)
        pContext->pSelectPen(pOldPen);
}

void CRWall::vEraseGrips()
{
    // While end 1 is joined end to end its neighbour owns the marker there.
    if (bIsLinked(1) && nType[1] == LINK_END)
    {
        // Only the list of marked points is emptied; the base class's erasing is skipped.
        m_aMarkedPnts.RemoveAll();
        return;
    }
    CRObject::vEraseGrips();
}

// Any number other than 0 means end 1, so the index into Pnt stays in range.
void CRWall::vGetPntAt(int nPnt, CGPoint& ptResult) { ptResult = Pnt(short(nPnt == 0 ? 0 : 1)); }

// Uses the same choice as the drawing, so both follow one set of colour rules.
COLORREF CRWall::crGetFillColor() { return kvwalldraw::crFill(*this, 0); }
