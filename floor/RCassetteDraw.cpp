// A cassette on the plan: its outline with oversail, its mark along the
// joists and its orientation symbol.
#include "floor/RCassette.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/AppUtils.h"
#include "runtime/DrawHelpers.h"
#include "trussdata/RFormats.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

namespace kvcassettedraw
{
constexpr int nShowOutputColour = 53;
constexpr int nShowSymbol = 74;
constexpr COLORREF crGreyMark = RGB(192, 192, 192);
} // namespace kvcassettedraw

// Mode 0 follows the frame's switch, 1 shows the symbol regardless of it, and any other value
// hides it.
bool CRCassette::bShowsSymbol(bool bFrameShowsSymbols) const
{
    return m_nSymbolMode == 1 || (m_nSymbolMode == 0 && bFrameShowsSymbols);
}

void CRCassette::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvcassettedraw;
    if (pDC == nullptr || pContext == nullptr || pContext->pGetView() == nullptr)
        return;
    // A cassette shown in paper space is drawn there alone.
    if (const CRCassette* pShown = pContext->pGetView()->pGetCassette(); pShown != nullptr && pShown != this)
        return;
    // The polygon draws the outline with oversail; the stored one comes back.
    CGPointArray aStored(m_aPnts), aOutline;
    // Must run before the points are removed, because it derives its result from m_aPnts.
    vGetOutline(aOutline);
    m_aPnts.RemoveAll();
    m_aPnts.Append(aOutline);
    CRPolygon::vDraw(pDC, pContext, nMode, nPass);
    // Nothing may return between the swap and this point: the widened outline would stay stored,
    // and the next call would add the oversail to it again.
    m_aPnts.RemoveAll();
    m_aPnts.Append(aStored);

    CKapDoc* pDoc = pGetActiveDoc();
    const CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    CFont* pOldFont = nullptr;
    CFont font;
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);
    if (pFormats != nullptr && pFormats->bGetPanelShowFlag(1) && nMode != 3 && pContext->pGetTransform() != nullptr &&
        aOutline.GetSize() > 0)
    {
        const double dAngle = dGetJoistAngle();
        // The text height is 1.5 times the format value, converted to paper units for the current
        // transform.
        const double h = dWorldToPaper(1.5 * pFormats->dGetTypeValue(12, 1), *pContext->pGetTransform());
        vCreateDrawFontByIndex(pDC, *pContext->pGetTransform(), h, dAngle, 0, FW_NORMAL, 2, font);
        pOldFont = pDC->SelectObject(&font);
        const bool bOwnColour = pFormats->bGetTypeFlag(12, 1) && (nMode == 2 || pContext->bShow(nShowOutputColour));
        // The format's own colour needs its flag and also mode 2 or the output colour switch;
        // otherwise the mark is grey.
        const COLORREF crOldText = pDC->SetTextColor(bOwnColour ? pFormats->crGetColor(12, 1) : crGreyMark);
        const UINT nOldAlign = pDC->SetTextAlign(TA_BASELINE | TA_CENTER);
        pContext->vText(aOutline.GetAveragePnt(), h, dAngle, m_csMark, -1);
        pDC->SetTextAlign(nOldAlign);
        pDC->SetTextColor(crOldText);
    }
    // Outside the condition above, so the symbol does not depend on the mark being shown.
    vDrawSymbol(pDC, pContext);
    // The font is a local object and must be out of the device context before it is destroyed. A
    // null pOldFont means that none was selected.
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldBk);
}

void CRCassette::vDrawSymbol(CDC*, CRDrawContext* pContext)
{
    CGPointArray aOutline;
    vGetOutline(aOutline);
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    CKapDoc* pDoc = pGetActiveDoc();
    if (aOutline.GetSize() == 0 || pFrame == nullptr || pDoc == nullptr || pContext == nullptr ||
        !bShowsSymbol(pFrame->bShowFlag(kvcassettedraw::nShowSymbol)) || !pContext->bLayerVisible(nGetLayer()) ||
        !bVisibleInDC(pContext))
        return;
    // In mode 0 size and colour come from the document; otherwise the cassette's own values apply.
    const double s = m_nSymbolMode == 0 ? pDoc->m_nCassetteSymbolSize : m_nSymbolSize;
    const COLORREF cr = m_nSymbolMode == 0 ? pDoc->m_crCassetteSymbol : m_crSymbolColor;
    const double r = s * 0.5;
    // The symbol sits on the first corner of the outline with oversail. A size of 200 gives a
    // cross reaching 200 each way and a circle of radius 100, with arcs in two opposite quarters.
    const CGPoint P = aOutline[0];
    CPen pen(PS_SOLID, 1, cr);
    CBrush brush(cr);
    CPen* pOldPen = pContext->pSelectPen(&pen);
    CBrush* pOldBrush = pContext->pSelectBrush(&brush);
    // Keeps the symbol's lines from being collected as snap geometry; the earlier setting is put
    // back afterwards.
    const bool bSnap = pContext->bSetCollectSnap(false);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->vLine(CGPoint(P.x - s, P.y, P.z), CGPoint(P.x + s, P.y, P.z));
    pContext->vLine(CGPoint(P.x, P.y - s, P.z), CGPoint(P.x, P.y + s, P.z));
    pContext->vCircle(P, r, false);
    pContext->vArc(P, r, CGPoint(P.x + r, P.y, P.z), CGPoint(P.x, P.y + r, P.z), true);
    pContext->vArc(P, r, CGPoint(P.x - r, P.y, P.z), CGPoint(P.x, P.y - r, P.z), true);
    pContext->bSetCollectSnap(bSnap);
    // The old brush and pen go back before the local ones are destroyed at the end of the method.
    pContext->pSelectBrush(pOldBrush);
    pContext->pSelectPen(pOldPen);
}
