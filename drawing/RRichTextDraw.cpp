// Measuring and drawing of rich texts: runs side by side on one baseline,
// lines downwards from the anchor, a stroke per run where the text is too
// small to read, the box by draw mode and the pick box.
#include "drawing/RRichText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "dialogs/SeException.h"
#include "dialogs/TextVariables.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/DrawHelpers.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

namespace kvrichdraw
{
constexpr int nRichModeSelected = 1;
constexpr int nRichModePrintForm = 2;
constexpr int nRichModeErase = 3;
constexpr int nRichModeDxf = 4;
constexpr int nRichModeSpecialFirst = 100;
constexpr short nRichShadedColour = 29;
constexpr WORD nRichPickType = 37;
// Below this many pixels the smallest character is drawn as a stroke.
constexpr int nRichSmallestPixels = 6;

CGPoint pRichtPolar(const CGPoint& p, double dDist, double dAngle)
{
    CGPoint q = p;
    vPolarPnt(p, dDist, dAngle, q);
    return q;
}

CString sRichtrWithoutLineEnds(const CString& str)
{
    CString s = str;
    s.TrimRight("\r\n");
    return s;
}

// Puts the device's font, background mode and text colour back however the
// drawing ends, the text-box exception included.
struct CRichDeviceRestore
{
    CDC* pDC;
    CKapView* pView;
    CFont* pOldFont;
    int nOldBk = -1;
    ~CRichDeviceRestore()
    {
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
        if (pView != nullptr && nOldBk >= 0)
            pView->iSetBkMode(pDC, nOldBk);
    }
};
} // namespace kvrichdraw

double RichText::dRunHeight(const RichTextStyle& style, const CRViewTransform& transform) const
{
    double h = style.dSize * 1.5 * m_dSizeFactor;
    if (m_bPaperHeight)
        h = dWorldToPaper(h, transform) * m_dScaleRef;
    return h;
}

void RichText::vSelectRunFont(CDC* pDC, const CRViewTransform& transform, const RichTextStyle& style, double h,
                              CFont& font)
{
    vCreateDrawFont(pDC, transform, h, m_dAngle, style.bUnderline, style.bBold ? 1 : 0, style.bItalic, style.strFace,
                    font);
}

void RichText::vLayout(CDC* pDC, const CRViewTransform& transform, double& dTotalHeight, double& dMinLeft,
                       double& dMaxRight)
{
    using namespace kvrichdraw;
    dTotalHeight = dMinLeft = dMaxRight = 0.0;
    if (pDC == nullptr)
        return;
    for (RichTextLine& line : m_aLines)
    {
        line.dWidth = line.dHeight = line.dDescent = 0.0;
        for (RichTextRun& run : line.aRuns)
        {
            if (!bValidStyle(run.nStyle))
                continue;
            const RichTextStyle& style = m_aStyles[(size_t)run.nStyle];
            const double h = dRunHeight(style, transform);
            run.dHeight = h;
            CFont font;
            vSelectRunFont(pDC, transform, style, h, font);
            CFont* pOld = pDC->SelectObject(&font);
            TEXTMETRIC tm{};
            pDC->GetTextMetrics(&tm);
            const CSize size = pDC->GetTextExtent(sRichtrWithoutLineEnds(run.strText));
            run.dWidth = dDeviceToWorldLength(size.cx, transform);
            pDC->SelectObject(pOld);
            line.dWidth += run.dWidth;
            line.dHeight = std::max(line.dHeight, h);
            line.dDescent = std::max(line.dDescent, (double)tm.tmDescent);
        }
        double dLeft = 0.0, dRight = 0.0;
        switch (line.nAlign)
        {
        case ALIGN_LEFT: dRight = line.dWidth; break;
        case ALIGN_RIGHT: dLeft = -line.dWidth; break;
        case ALIGN_CENTRE:
            dLeft = -line.dWidth / 2.0;
            dRight = line.dWidth / 2.0;
            break;
        default: break;
        }
        dMinLeft = std::min(dMinLeft, dLeft);
        dMaxRight = std::max(dMaxRight, dRight);
        dTotalHeight += line.dHeight;
    }
}

double RichText::dGetMinHeight(const CRViewTransform& transform) const
{
    if (m_dHeight > 0.0 && m_bPaperHeight)
        return m_dHeight * 1.5;
    double dMin = DBL_MAX;
    for (const RichTextLine& line : m_aLines)
        for (const RichTextRun& run : line.aRuns)
            if (bValidStyle(run.nStyle))
                dMin = std::min(dMin, m_aStyles[(size_t)run.nStyle].dSize * 1.5 * m_dSizeFactor);
    if (dMin == DBL_MAX)
        return dMin;
    if (m_bPaperHeight)
        return dMin * m_dScaleRef;
    const double dPerPaper = dWorldToPaper(1.0, transform);
    return dMin / (dPerPaper != 0.0 ? dPerPaper : 1.0);
}

double RichText::dGetMinPaperHeight(const CRViewTransform& transform) const
{
    return dWorldToPaper(dGetMinHeight(transform), transform);
}

double RichText::dGetVertOffset(double h) const
{
    if (m_nVertAlign == VALIGN_MIDDLE)
        return h * 0.5;
    if (m_nVertAlign == VALIGN_BOTTOM || m_nVertAlign == 24)
        return h;
    return 0.0;
}

bool RichText::bIsVisible(CRDrawContext* pContext, int nMode)
{
    return pContext->bLayerVisible(nGetLayer()) && bVisibleInDC(pContext) &&
           (!m_bScreenAnchored || nMode == kvrichdraw::nRichModePrintForm);
}

void RichText::vBoxCorners(const CGPoint& a, double H, double L, double R, CGPoint aCorners[4]) const
{
    using namespace kvrichdraw;
    const double W = R - L;
    aCorners[0] = pRichtPolar(pRichtPolar(a, L, m_dAngle), dGetVertOffset(H), m_dAngle + 90.0);
    aCorners[1] = pRichtPolar(aCorners[0], W, m_dAngle);
    aCorners[2] = pRichtPolar(aCorners[1], H, m_dAngle - 90.0);
    aCorners[3] = pRichtPolar(aCorners[2], W, m_dAngle + 180.0);
}

CGRect RichText::GetTextBoundRect(CDC* pDC, const CRViewTransform& transform)
{
    double H = 0.0, L = 0.0, R = 0.0;
    vLayout(pDC, transform, H, L, R);
    CGPoint aCorners[4];
    vBoxCorners(GetAnchor(transform), H, L, R, aCorners);
    double x0 = aCorners[0].x, x1 = x0, y0 = aCorners[0].y, y1 = y0;
    for (const CGPoint& p : aCorners)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return CGRect(x0, y1, x1, y0);
}

double RichText::dGetTextHeight(CDC* pDC, const CRViewTransform* pTransform, CWnd* pWnd)
{
    if (pDC == nullptr || pTransform == nullptr || pWnd == nullptr)
        return 0.0;
    if (m_aLines.empty())
        vParseThroughControl(nullptr, pWnd);
    double H = 0.0, L = 0.0, R = 0.0;
    vLayout(pDC, *pTransform, H, L, R);
    return H;
}

void RichText::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nFlag)
{
    using namespace kvrichdraw;
    if (m_bHasVariables && !m_bSubstituted)
    {
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc == nullptr)
            return;
        RichText copy(*this);
        copy.m_strRtf = strReplaceTextVariables(pDoc, m_strRtf);
        copy.m_bSubstituted = 1;
        copy.m_pPickOwner = this;
        copy.vClearContent();
        copy.vDraw(pDC, pContext, nMode, nFlag);
        return;
    }
    if (pDC == nullptr || pContext == nullptr || pContext->pGetTransform() == nullptr)
        return;
    const CRViewTransform& T = *pContext->pGetTransform();
    if (!bIsVisible(pContext, nMode))
        return;
    pContext->bSetCollectSnap(false);
    const bool bTextMode = nMode == nRichModePrintForm || nMode == nRichModeDxf;
    const CGPoint A = GetAnchor(T);
    CKapView* pView = pContext->pGetView();
    if (pView == nullptr)
        return;
    CRichDeviceRestore restore{pDC, pView, pDC->GetCurrentFont()};
    restore.nOldBk = pView->iSetBkMode(pDC, TRANSPARENT);

    if (m_aLines.empty())
        vParseThroughControl(pView, pDC->GetWindow());
    bool bLegible = true;
    if (!m_aLines.empty())
    {
        const int nPixels = nGetPixelLength(pDC, pView, std::min(dGetMinPaperHeight(T) / 1.5, 1e9));
        bLegible = bTextMode || nPixels >= nRichSmallestPixels;
    }
    const bool bRecording = pView->bRecordingLayer != 0;
    std::vector<std::vector<CSize>> aSizes;
    double dRatio = 0.0;
    if (!bLegible || bRecording)
    {
        std::vector<std::vector<CString>> aTexts;
        for (const RichTextLine& line : m_aLines)
        {
            std::vector<CString> aRuns;
            for (const RichTextRun& run : line.aRuns)
                aRuns.push_back(run.strText);
            aTexts.push_back(aRuns);
        }
        vMeasureRichTextLines(aTexts, pDC, aSizes, dRatio);
    }
    double H = 0.0, L = 0.0, R = 0.0;
    vLayout(pDC, T, H, L, R);
    if (nMode != nRichModeErase)
        for (int k = (int)m_aLines.size() - 1; k >= 0; --k)
            vDrawLine(pDC, pContext, k, A, H, bLegible, bRecording, nMode, aSizes);
    vRegisterPickBox(pContext, nMode, A, H, L, R);
    vDrawFrame(pContext, nMode, A, H, L, R, bLegible, dRatio);
}

void RichText::vDrawLine(CDC* pDC, CRDrawContext* pContext, int k, const CGPoint& a, double dTotalHeight,
                         bool bLegible, bool bRecording, int nMode, const std::vector<std::vector<CSize>>& aSizes)
{
    using namespace kvrichdraw;
    const RichTextLine& line = m_aLines[(size_t)k];
    const CRViewTransform& T = *pContext->pGetTransform();
    const double dStartX = line.nAlign == ALIGN_RIGHT ? -line.dWidth : line.nAlign == ALIGN_CENTRE ? -line.dWidth / 2.0 : 0.0;
    double dAbove = 0.0;
    for (int i = 0; i < k; ++i)
        dAbove += m_aLines[(size_t)i].dHeight;
    const double N = dAbove - dGetVertOffset(dTotalHeight);
    CKapView* pView = pContext->pGetView();
    double dOffset = dStartX;
    for (size_t i = 0; i < line.aRuns.size(); ++i)
    {
        const RichTextRun& run = line.aRuns[i];
        const double xoff = dOffset;
        dOffset += run.dWidth;
        if (run.dWidth == 0.0 || !bValidStyle(run.nStyle))
            continue;
        const RichTextStyle& style = m_aStyles[(size_t)run.nStyle];
        CFont font;
        vSelectRunFont(pDC, T, style, run.dHeight, font);
        CFont* pOldFont = pDC->SelectObject(&font);
        COLORREF crText = style.crColour;
        if (nMode >= nRichModeSpecialFirst)
            crText = crGetShadedColor(nRichShadedColour, false, -1);
        if (!pContext->bPrintTestFlag())
            crText = RGB(0, 0, 0);
        const COLORREF crOld = pDC->SetTextColor(crText);
        TEXTMETRIC tm{};
        pDC->GetTextMetrics(&tm);
        const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
        const double dBase = line.dHeight - run.dHeight -
                             (tm.tmHeight != 0 ? run.dHeight / tm.tmHeight : 0.0) * (line.dDescent - tm.tmDescent);
        if (pView != nullptr)
        {
            pContext->m_dTextHeight = dGetMinHeight(T);
            pContext->m_iTextLineMode = bLegible ? 2 : 1;
            if (bLegible || bRecording)
            {
                const CGPoint P = pRichtPolar(pRichtPolar(a, xoff, m_dAngle), N + dBase, m_dAngle - 90.0);
                pView->bCacheTextRendition = bLegible ? 0 : 1;
                pContext->vText(P, run.dHeight, m_dAngle, sRichtrWithoutLineEnds(run.strText), -1);
            }
            if (!bLegible || bRecording)
            {
                CPen pen;
                pen.CreatePen(PS_SOLID, 0, crText);
                CPen* pOldPen = pContext->pSelectPen(&pen);
                pContext->iSetLineType(0, 200.0, 200.0, 0.0, true);
                const CGPoint P = pRichtPolar(pRichtPolar(a, xoff, m_dAngle), N, m_dAngle - 90.0);
                double dLength = 0.0;
                if ((size_t)k < aSizes.size() && i < aSizes[(size_t)k].size() && aSizes[(size_t)k][i].cy != 0)
                    dLength = (double)aSizes[(size_t)k][i].cx / aSizes[(size_t)k][i].cy * run.dHeight;
                pView->bCacheTextRendition = bLegible ? 1 : 0;
                pContext->vLine(P, pRichtPolar(P, dLength, m_dAngle));
                pContext->pSelectPen(pOldPen);
            }
            pContext->m_iTextLineMode = 0;
            pContext->m_dTextHeight = -1.0;
            pView->bCacheTextRendition = 0;
        }
        pDC->SetTextAlign(nOldAlign);
        pDC->SetTextColor(crOld);
        pDC->SelectObject(pOldFont);
    }
}

void RichText::vDrawFrame(CRDrawContext* pContext, int nMode, const CGPoint& a, double H, double L, double R,
                          bool bLegible, double dRatio)
{
    using namespace kvrichdraw;
    CPen pen;
    if (nMode == nRichModeSelected)
    {
        pen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, true);
    }
    else if (nMode == nRichModeErase)
    {
        pen.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, true);
        if (!bLegible && pContext->bInTextPass())
            vThrowTextBox(a, dRatio * H, H);
    }
    else
    {
        auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (pMain == nullptr || !pMain->m_bEraseDraw)
            return;
        pen.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, true);
        if (nMode == nRichModePrintForm)
            return;
    }
    CPen* pOldPen = pContext->pSelectPen(&pen);
    CGPoint P[4];
    vBoxCorners(a, H, L, R, P);
    pContext->vLine(P[0], P[1]);
    pContext->vLine(P[1], P[2]);
    pContext->vLine(P[2], P[3]);
    pContext->vLine(P[0], P[3]);
    pContext->pSelectPen(pOldPen);
}

void RichText::vThrowTextBox(const CGPoint& a, double dWidth, double dHeight) const
{
    vThrowRotatedTextBox(a, dWidth, dHeight, m_dAngle);
}

void RichText::vRegisterPickBox(CRDrawContext* pContext, int nMode, const CGPoint& a, double H, double L, double R)
{
    using namespace kvrichdraw;
    if (nMode >= nRichModeSpecialFirst || nMode == nRichModeErase || !pContext->bIsRealDC() || pContext->pGetView() == nullptr)
        return;
    const CGPoint p0 = pRichtPolar(pRichtPolar(a, L, m_dAngle), dGetVertOffset(H), m_dAngle + 90.0);
    const CGPoint p1 = pRichtPolar(pRichtPolar(p0, R - L, m_dAngle), H, m_dAngle - 90.0);
    const bool bLocked = pContext->bLockTagging(false);
    pContext->bLockTagging(bLocked);
    CRObject* pOwner = bLocked && pContext->pGetObject() != nullptr ? pContext->pGetObject()
                       : m_pPickOwner != nullptr                  ? m_pPickOwner
                                                                  : this;
    pContext->pGetView()->pointBuffer.vAddPntPair(nRichPickType, pOwner, p0, p1);
}
