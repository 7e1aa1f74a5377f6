// The texts and small symbols drawn beside a member's plan symbol: the mark
// with its leader, the load-width rectangle and the view mark.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "trussdata/RFormats.h"
#include "view3d/RColorTable.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <cmath>

namespace kvtrussmark
{
enum
{
    SHOW_ALL_MARKS = 46,
    SHOW_SHOW_SUFFIX = 52,
    SHOW_VIEW_MARK_SIZE = 59,
};

constexpr int MODE_MARK_SET = 1;
constexpr int MODE_DXF = 4;
constexpr int MODE_CURRENT = 6;
constexpr int MODE_DRAG = 8;
// Lays the mark out and keeps its corners for the drag feedback; draws nothing.
constexpr int MODE_MEASURE = 9;
constexpr int nMarkFont = 2;
constexpr short nSnapMark = 19;
constexpr short nSnapViewMark = 38;
// The project's girder prefix and the offset beyond which a mark gets a leader.
constexpr int nTextGirderPrefix = 9;
constexpr int nRealLeaderOffset = 109;
constexpr int nFlagShowLength = 37;

bool bIsPost(const CRTruss& truss) { return truss.m_Type.m_nFamily == 5 && truss.m_Type.m_nVariant == 10; }

CGPoint ptTurned(const CGPoint& p, double dAngle)
{
    return CGPoint(p.x * dCosDeg(dAngle) - p.y * dSinDeg(dAngle), p.x * dSinDeg(dAngle) + p.y * dCosDeg(dAngle), 0.0);
}

CKapDoc* pDocOf(CRDrawContext* pContext)
{
    return pContext->pGetView() != nullptr ? pContext->pGetView()->GetDocument() : nullptr;
}
} // namespace kvtrussmark

CSize szGetTextExtent(CDC* pDC, const CString& strText)
{
    CSize size(0, 0);
    if (pDC != nullptr)
        pDC->GetTextExtentPoint32(strText, strText.GetLength(), &size);
    return size;
}

CString CRTruss::GetMarkText(CKapDoc* pDoc) const
{
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (bIsGirder() && pDoc != nullptr)
        return pDoc->strGetCommonText(kvtrussmark::nTextGirderPrefix) + m_strDesignName;
    return m_strDesignName;
}

CString CRTruss::GetMarkTextWithPlies(CKapDoc* pDoc) const
{
    CString strText = GetMarkText(pDoc);
    if (m_nPlies > 1)
    {
        CString strPlies;
        strPlies.Format("%dx%s", (int)m_nPlies, (LPCTSTR)strText);
        return strPlies;
    }
    return strText;
}

CGPoint& CRTruss::GetCutSideEndPnt(CGPoint& ptResult, int iEnd, short nSide)
{
    return GetCutSidePnt(ptResult, -1, iEnd, nSide);
}

void CRTruss::vDrawMark(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    using namespace kvtrussmark;
    CKapDoc* pDoc = pDocOf(pContext);
    const CRViewTransform* pTransform = pContext->pGetTransform();
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    if (pFormats == nullptr || pDC == nullptr || pTransform == nullptr || m_dMarkHeight == 0.0)
        return;
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    if ((!pFormats->bGetShowFlag(f, v) && !pContext->bShow(SHOW_ALL_MARKS)) ||
        !bVisibleInDCForMask(pContext, m_nMarkViewMask))
        return;
    CGPoint S, E;
    GetCutSideEndPnt(S, 0, 1);
    GetCutSideEndPnt(E, 1, 1);
    const double a = ::dGetAngle(S, E);
    const double g = dGetLineAngle180(S, E);
    // The text always reads upright: a member pointing down is labelled from its far end.
    if (std::fabs(g - a) > 90.0)
        std::swap(S, E);

    CString strText = GetMarkTextWithPlies(pDoc);
    if (!pContext->bShow(SHOW_SHOW_SUFFIX) && !m_strMark.IsEmpty())
    {
        const int nAt = strText.Find(m_strMark);
        if (nAt >= 0)
            strText = strText.Left(nAt + m_strMark.GetLength());
    }
    if (strText.IsEmpty())
        return;
    if (pDoc->bGetCommonFlag(nFlagShowLength) != 0 && pFormats->bGetShowLength(f, v))
    {
        CString strWithLength;
        strWithLength.Format("%s (%d)", (LPCTSTR)strText, nGetHeightOrSpan());
        strText = strWithLength;
    }

    const double H = dWorldToPaper(1.5 * m_dMarkHeight, *pTransform);
    const double G = dWorldToPaper(0.3 * m_dMarkHeight, *pTransform);
    CFont fontMeasure;
    vCreateDrawFontByIndex(pDC, *pTransform, H, 0.0, 0, 0, nMarkFont, fontMeasure);
    CFont* pOldFont = pDC->SelectObject(&fontMeasure);
    const CSize size = szGetTextExtent(pDC, strText);
    const double tw = dDeviceToWorldLength(size.cx, *pTransform);
    const double th = dDeviceToWorldLength(size.cy, *pTransform);
    CFont font;
    vCreateDrawFontByIndex(pDC, *pTransform, H, g, 0, 0, nMarkFont, font);
    pDC->SelectObject(&font);
    const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
    const int nOldBk = pContext->pGetView()->iSetBkMode(pDC, TRANSPARENT);

    const bool bDxf = nMode == MODE_DXF;
    const double dHalf = (m_Type.m_nFamily == 4 ? m_dLadderSpacing : dGetPlanThickness()) * 0.5;
    CGPoint P = S, O;
    int nHorz = 0, nVert = 0;
    UINT nDxfAlign = TA_LEFT;
    switch (m_nMarkAlign)
    {
    case 0:
        if (m_nMarkSide != 1)
            P = ptPolarPnt(P, G, g);
        else
        {
            P = ptPolarPnt(P, -G, g);
            if (!bDxf)
                O = ptPolarPnt(O, -tw, g);
        }
        nDxfAlign = TA_RIGHT;
        break;
    case 1:
        nHorz = 1;
        P = S.GetMid(E);
        if (!bDxf)
            O = ptPolarPnt(O, -tw / 2.0, g);
        nDxfAlign = TA_CENTER;
        break;
    case 2:
        nHorz = 2;
        P = E;
        if (m_nMarkSide == 1)
            P = ptPolarPnt(P, G, g);
        else
        {
            P = ptPolarPnt(P, -G, g);
            if (!bDxf)
                O = ptPolarPnt(O, -tw, g);
        }
        nDxfAlign = TA_LEFT;
        break;
    default: break;
    }
    switch (m_nMarkSide)
    {
    case 0:
        P = ptPolarPnt(P, dHalf, g + 90.0);
        O = ptPolarPnt(O, th, g + 90.0);
        break;
    case 1:
        nVert = 4;
        O = ptPolarPnt(O, th / 2.0, g + 90.0);
        break;
    case 2:
        nVert = 8;
        P = ptPolarPnt(P, m_Type.m_nFamily == 4 ? m_dLadderSpacing : dHalf, g - 90.0);
        break;
    default: break;
    }
    pDC->SetTextAlign(bDxf ? nDxfAlign : TA_LEFT);
    if (nMode == MODE_CURRENT || nMode == MODE_DRAG)
        pDC->SetTextColor(RGB(255, 0, 0));

    const CGPoint ptOffset = ptTurned(m_MarkOffset, g);
    const CGPoint R = ptOffset + P + O;
    CGPoint T = ptOffset + P;
    int nAlign = nVert + nHorz;
    if (bDxf)
    {
        T = T + O;
        nAlign = -1;
    }
    if (nMode == MODE_MEASURE)
    {
        m_MarkBox[0] = R;
        m_MarkBox[1] = R + ptTurned(CGPoint(tw, 0.0, 0.0), g);
        m_MarkBox[2] = R + ptTurned(CGPoint(tw, -th, 0.0), g);
        m_MarkBox[3] = R + ptTurned(CGPoint(0.0, -th, 0.0), g);
        m_bMarkBoxValid = 1;
        pContext->pGetView()->iSetBkMode(pDC, nOldBk);
        pDC->SetTextColor(crOld);
        pDC->SelectObject(pOldFont);
        return;
    }
    if (pContext->bIsRealDC() && nMode != MODE_DXF)
    {
        const CGPoint A = ptPolarPnt(R, th / 2.0, g - 90.0);
        pContext->pGetView()->pointBuffer.vAddPntPair(nSnapMark, this, A, ptPolarPnt(A, H, g));
    }
    if (nMode != MODE_DRAG && m_MarkOffset.dLength2D() > pDoc->dGetCommonReal(nRealLeaderOffset))
        vDrawMarkLeader(pContext, R, tw, th, g);
    pContext->vText(T, H, g, strText, nAlign);
    pContext->pGetView()->iSetBkMode(pDC, nOldBk);
    pDC->SetTextColor(crOld);
    pDC->SelectObject(pOldFont);
}

bool CRTruss::bGetMarkBox(CDC* pDC, CRDrawContext* pContext, CGPoint aBox[4])
{
    m_bMarkBoxValid = 0;
    if (pContext != nullptr && pContext->pGetView() != nullptr)
        vDrawMark(pDC, pContext, kvtrussmark::MODE_MEASURE);
    if (m_bMarkBoxValid == 0)
        return false;
    for (int i = 0; i < 4; ++i)
        aBox[i] = m_MarkBox[i];
    return true;
}

void CRTruss::vDrawMarkLeader(CRDrawContext* pContext, const CGPoint& ptBase, double dWidth, double dHeight,
                              double dAngle)
{
    CPen pen(PS_SOLID, 1, crGetColor(4, false));
    pContext->pSelectPen(&pen);
    const bool bWasCollecting = pContext->bSetCollectSnap(false);
    CGPoint ptAnchor;
    GetMarkLabelPnt(ptAnchor);
    const CGPoint aMiddles[4] = {CGPoint(dWidth / 2.0, 0.0), CGPoint(dWidth, -dHeight / 2.0),
                                 CGPoint(dWidth / 2.0, -dHeight), CGPoint(0.0, -dHeight / 2.0)};
    CGPoint ptNearest;
    double dNearest = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        const CGPoint p = ptBase + kvtrussmark::ptTurned(aMiddles[i], dAngle);
        const double d = ptAnchor.dDist(p);
        if (i == 0 || d < dNearest)
        {
            dNearest = d;
            ptNearest = p;
        }
    }
    // The leader stops short of the text so that it does not run into it.
    if (dNearest > 100.0)
        pContext->vLine(ptAnchor, ptPolarPnt(ptNearest, 100.0, ::dGetAngle(ptNearest, ptAnchor)));
    pContext->bSetCollectSnap(bWasCollecting);
}

void CRTruss::vDrawLoadWidth(CDC*, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvtrussmark;
    if (bIsPost(*this) || nPass == 3 || !m_Type.bIsLoadAreaMember())
        return;
    const double w = m_dLoadCC / 2.0;
    const double a = dGetAngle();
    CGPoint e0, e1;
    GetEndPnt(e0, 0);
    GetEndPnt(e1, 1);
    const CGPoint c[4] = {ptPolarPnt(e0, w, a - 90.0), ptPolarPnt(e1, w, a - 90.0), ptPolarPnt(e1, w, a + 90.0),
                          ptPolarPnt(e0, w, a + 90.0)};
    CPen penBlue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    if (nMode == MODE_MARK_SET || nMode == MODE_CURRENT)
    {
        pContext->pSelectPen(&penWhite);
        pContext->bSetCollectSnap(false);
        for (int i = 0; i < 4; ++i)
            pContext->vLine(c[i], c[(i + 1) % 4]);
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
    }
    else
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->pSelectPen(&penBlue);
    pContext->bSetCollectSnap(true);
    for (int i = 0; i < 4; ++i)
        pContext->vLine(c[i], c[(i + 1) % 4]);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
}

void CRTruss::vDrawViewMark(CDC*, CRDrawContext* pContext, int nMode)
{
    using namespace kvtrussmark;
    if (bIsPost(*this))
        return;
    CPen pen(PS_SOLID, 1, crGetShadedColor(4, false, -1));
    pContext->pSelectPen(&pen);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    const double a = dGetAngle();
    CGPoint r0, r1;
    GetCentreLinePnt(r0, 0);
    GetCentreLinePnt(r1, 1);
    const CGPoint Q = ptPolarPnt(r0.GetMid(r1), dGetPlanThickness() / 2.0, a - 90.0);
    const int v = pContext->iGetShowValue(SHOW_VIEW_MARK_SIZE);
    const double f = v >= 0 ? v / 10 + 1 : (3 - std::abs(v) / 10) * 0.3333333432674408;
    const double L = f * 40.0 * 3.0;
    const CGPoint B = ptPolarPnt(Q, L, a - 90.0 + 45.0);
    const CGPoint C = ptPolarPnt(Q, L, a - 90.0 - 45.0);
    pContext->pSetObject(this, nMode);
    const short nOldType = pContext->nSetType(nSnapViewMark);
    pContext->vLine(Q, B);
    pContext->vLine(B, C);
    pContext->vLine(C, Q);
    pContext->nSetType(nOldType);
}
