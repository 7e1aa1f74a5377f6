// Small services of the plan view that other parts of the program call: its
// creation, the place beside the drawing, the rubber band's dimensions, the
// paper scale of a rectangle and the measure of a sheet detail.
#include "views/KapView.h"

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPrint.h"
#include "runtime/DrawHelpers.h"
#include "runtime/PrintHelpers.h"
#include "view3d/RColorTable.h"
#include "views/RDetail.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"

#include <cmath>
#include <cstdlib>

namespace kvviewservices
{
// The area a view shows before anything was measured.
CGRect rcDefaultArea()
{
    CGRect rc;
    vSetDefaultExtent(rc);
    return rc;
}
// Colour of the rubber band's dimension lines in the display colour table.
constexpr short DIMENSION_COLOUR = 14;
// Objects read from a macro file land this far right of the drawing.
constexpr double BESIDE_DISTANCE = 1000.0;

// One dimension line between the device points a and k, with extension
// lines and ticks drawn by the caller's offsets and the measured value as
// its text; nHorizontal picks the width layout, else the height layout.
void vDrawDimension(CDC* pDC, POINT a, POINT k, bool bWidth, int nValue, COLORREF crText)
{
    if (bWidth)
    {
        pDC->MoveTo(a.x - 20, a.y + 100);
        pDC->LineTo(k.x + 20, k.y + 100);
        for (const POINT& p : {a, k})
        {
            pDC->MoveTo(p.x, p.y + 120);
            pDC->LineTo(p.x, p.y + 20);
            pDC->MoveTo(p.x + 10, p.y + 110);
            pDC->LineTo(p.x - 10, p.y + 90);
        }
    }
    else
    {
        pDC->MoveTo(a.x - 100, a.y + 20);
        pDC->LineTo(k.x - 100, k.y - 20);
        for (const POINT& p : {a, k})
        {
            pDC->MoveTo(p.x - 120, p.y);
            pDC->LineTo(p.x - 20, p.y);
            pDC->MoveTo(p.x - 110, p.y - 10);
            pDC->LineTo(p.x - 90, p.y + 10);
        }
    }
    CString strText;
    strText.Format("%d", nValue);
    const CSize size = pDC->GetTextExtent(strText);
    const POINT m = bWidth ? POINT {(a.x - 20 + k.x + 20) / 2, (a.y + 100 + k.y + 100) / 2}
                           : POINT {(a.x - 100 + k.x - 100) / 2, (a.y + 20 + k.y - 20) / 2};
    const COLORREF crOld = pDC->SetTextColor(crText);
    if (bWidth)
        pDC->TextOut(m.x - size.cx / 2, m.y, strText);
    else
        pDC->TextOut(m.x - size.cx, m.y - size.cy / 2, strText);
    pDC->SetTextColor(crOld);
}
} // namespace kvviewservices

int CKapView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CScrollView::OnCreate(lpcs) == -1)
        return -1;
    // Zoom previous before any zoom goes to half the starting scale.
    dPrevScale = transform.dScaleX / 2;
    ptPrevOrigin = transform.ptOrigin;
    pInput = new CRInput;
    rcExtents = kvviewservices::rcDefaultArea();
    return 0;
}

void CKapView::ptBesideDrawing(CGPoint& ptOut)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDoc->bIsEmpty())
    {
        ptOut = CGPoint(0.0, 0.0, 0.0);
        return;
    }
    ptOut = CGPoint(std::max(rcExtents.left, rcExtents.right) + kvviewservices::BESIDE_DISTANCE, 0.0, 0.0);
}

void CKapView::vDrawRectDimensions(CDC* pDC, const CGPoint& p, const CGPoint& q)
{
    if (pCurTransform == nullptr || pDC == nullptr || pGetActiveDoc() == nullptr)
        return;
    const COLORREF crText = crGetShadedColor(kvviewservices::DIMENSION_COLOUR, false, 0);
    // The XOR device shows the inverse of the pen: the lines come out in
    // the colour of the texts.
    CPen pen(PS_SOLID, 1, RGB(255 - GetRValue(crText), 255 - GetGValue(crText), 255 - GetBValue(crText)));

    const CGPoint& aW = q.y > p.y ? q : p;
    const CGPoint& bW = q.y > p.y ? p : q;
    CPen* pOld = pDC->SelectObject(&pen);
    kvviewservices::vDrawDimension(pDC, ptToDevice(aW), ptToDevice(CGPoint(bW.x, aW.y)), true,
                                   (int)std::fabs(aW.x - bW.x), crText);
    pDC->SelectObject(pOld);

    const CGPoint& aH = q.x < p.x ? q : p;
    const CGPoint& bH = q.x < p.x ? p : q;
    pOld = pDC->SelectObject(&pen);
    kvviewservices::vDrawDimension(pDC, ptToDevice(aH), ptToDevice(CGPoint(aH.x, bH.y)), false,
                                   (int)std::fabs(aH.y - bH.y), crText);
    pDC->SelectObject(pOld);
}

int CKapView::nScaleForPaper(const CGRect& rcWorld, bool bLandscape)
{
    CWaitCursor wait;
    const RECT rcPaper = rcGetPrintablePaper(bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT, -1);
    const double dPaperWidth = std::abs(rcPaper.right - rcPaper.left);
    const double dPaperHeight = std::abs(rcPaper.bottom - rcPaper.top);
    if (dPaperWidth <= 0 || dPaperHeight <= 0)
        return 5;
    const double dByWidth = std::fabs(rcWorld.right - rcWorld.left) * 10 / dPaperWidth;
    const double dByHeight = std::fabs(rcWorld.top - rcWorld.bottom) * 10 / dPaperHeight;
    const int n = (int)std::max(dByWidth, dByHeight);
    return (n / 5 + 1) * 5;
}

void CKapView::vMeasureDetailExtents(CGRect& rcOut, CRDetail* pDetail)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDetail == nullptr)
        return;
    vResetPointBufferAndCaches();
    {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        const BYTE bWasScreen = bScreenOutput;
        bScreenOutput = 0;
        {
            // Measured with the layer the sheet prints with: a layer the
            // print leaves out must not widen the extent it is scaled to.
            CRDrawSetup setup(pDetail->pGetShowMode(), pDetail->pGetLayers(), pDetail->nGetCurrentLayer());
            CRDrawContext context(&dc, this, CRDrawContext::OUTPUT_PRINTER, false, &setup);
            vDrawForOutput(&dc, &context, CRDrawContext::OUTPUT_PRINTER);
            pDoc->vDrawViewPorts(&dc, &context, 11, 0);
        }
        bScreenOutput = bWasScreen;
    }
    rcDetailExtents = rcPointBufferExtents();
    rcOut = rcDetailExtents;
}

CGRect CKapView::rcPointBufferExtents()
{
    CGRect rc;
    if (pointBuffer.nGetCount() <= 0 || !pointBuffer.bGetRect(rc))
        return kvviewservices::rcDefaultArea();
    rc.vNormalize();
    rc.vInflate(std::fabs(rc.right - rc.left) / 10, std::fabs(rc.top - rc.bottom) / 10);
    return rc;
}
