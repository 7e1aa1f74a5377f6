/*
 * Holds a text of one or more lines and loads, draws, transforms, edits and exports it. Drawing
 * first derives a line pitch from the height, then chooses between real letters and plain strokes,
 * and last puts a frame round the measured block where the mode asks for one. Strokes, snap pairs
 * and frame are all placed from the anchor through the same alignment offset, so a change there
 * moves them together. Line measurements are kept between draws and hold as long as the font key
 * and the text stay the same.
 */
#include "drawing/RText.h"

#include <algorithm>
#include <vector>

#include "app/KapDoc.h"
#include "app/KapDocSerializeSupport.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "dialogs/SeException.h"
#include "dialogs/TextVariables.h"
#include "drawing/RScaling.h"
#include "drawing/RTextDlg.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/DrawHelpers.h"
#include "script/RScriptOut.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RMoveText.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(CRText, CObject, 1)

namespace kvtext
{
constexpr short nFormatFirst = 121;
constexpr short nFormatAngle = 127;
constexpr short nFormatLayer = 158;
constexpr short nFormatStyle = 232;
constexpr short nFormatVertAlign = 234;
constexpr short nFormatPaperHeight = 235;
// Drawing heights of these formats were stored half as large again.
constexpr short nFormatLastOldHeight = 239;
constexpr short nFormatColour = 313;
constexpr short nFormatViewMask = 468;

constexpr int nModeSelected = 1;
constexpr int nModePrintForm = 2;
constexpr int nModeErase = 3;
constexpr int nModeNoMeasure = 4;
constexpr int nModeSpecialFirst = 100;
constexpr short nDefaultColour = 15;
constexpr short nSpecialColour = 29;
constexpr short nDrawTypeText = 15;
// Below this many pixels a line of text is drawn as a stroke.
constexpr int nSmallestPixels = 6;

// Returns the point instead of filling a parameter, so that calls can be nested.
CGPoint ptPolar(const CGPoint& p, double dDist, double dAngle)
{
    CGPoint q = p;
    vPolarPnt(p, dDist, dAngle, q);
    return q;
}

// The result is never empty: an empty text gives one empty line, and a break at the end gives an
// empty last line. A lone "\n" does not split.
std::vector<CString> aSplitLines(const CString& strText)
{
    std::vector<CString> aLines;
    int nStart = 0;
    for (;;)
    {
        const int nBreak = strText.Find("\r\n", nStart);
        if (nBreak < 0)
        {
            aLines.push_back(strText.Mid(nStart));
            return aLines;
        }
        aLines.push_back(strText.Mid(nStart, nBreak - nStart));
        nStart = nBreak + 2;
    }
}

} // namespace kvtext

CRText::CRText()
{
    m_bMarked = 1;
}

CRText::CRText(int x, int y) : ptDevice{x, y}, bDeviceAnchored(1) {}

// The archive has no field names, so the reading order must repeat the writing order, and each
// version test guards exactly the fields that joined with that format.
void CRText::Serialize(CArchive& ar)
{
    using namespace kvtext;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Without a document the format counts as 0, and nothing is written or read.
    const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
    if (nFormat < nFormatFirst)
        return;
    if (ar.IsStoring())
    {
        ar << strText << dHeight << Pnt << dAngle << (WORD)nGetLayer();
        // The same order as in the reading loop below: alignment, weight, underline, italic.
        for (int n : {nHorzAlign, nWeight, bUnderline, bItalic})
            ar << (int32_t)n;
        ar << strFont << (int32_t)nVertAlign << (int32_t)bPaperHeight;
        if (nFormat >= nFormatColour)
            PrintColor.Serialize(ar);
        if (nFormat >= nFormatViewMask)
            ar << (int32_t)m_nViewMask;
        return;
    }
    ar >> strText >> dHeight >> Pnt;
    if (nFormat >= nFormatAngle)
        ar >> dAngle;
    if (nFormat >= nFormatLayer)
    {
        WORD nLayer = 0;
        ar >> nLayer;
        vSetLayer(nLayer);
    }
    // What older formats lack takes the values those programs drew with.
    nHorzAlign = nWeight = bUnderline = bItalic = nVertAlign = 0;
    strFont = "Arial";
    bPaperHeight = 1;
    if (nFormat >= nFormatStyle)
    {
        for (int* p : {&nHorzAlign, &nWeight, &bUnderline, &bItalic})
            kvdocfile::vSerializeInt(ar, *p);
        ar >> strFont;
    }
    if (nFormat >= nFormatVertAlign)
        kvdocfile::vSerializeInt(ar, nVertAlign);
    if (nFormat >= nFormatPaperHeight)
    {
        kvdocfile::vSerializeInt(ar, bPaperHeight);
        // A drawing height of 300 in format 238 becomes 200, and vDraw multiplies by 1.5 again.
        // Paper heights and files from format 240 on are taken as they stand.
        if (nFormat <= nFormatLastOldHeight && bPaperHeight == 0)
            dHeight /= 1.5;
    }
    if (nFormat >= nFormatColour)
        PrintColor.Serialize(ar);
    if (nFormat >= nFormatViewMask)
    {
        int32_t nMask = 0;
        ar >> nMask;
        m_nViewMask = nMask;
    }
    // A loaded text stands at Pnt; with the device anchor set, vDraw would skip it in nearly every
    // mode.
    bDeviceAnchored = 0;
}

void CRText::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // The text leaves the drawing list as well as the text array. It is not deleted here.
    pDoc->vRemoveFromDrawingList(this);
    CRObAr* pTexts = pDoc->pGetTextAr();
    for (INT_PTR i = 0; i < pTexts->GetSize(); ++i)
        if (pTexts->GetAt(i) == this)
        {
            pTexts->RemoveAt(i);
            return;
        }
}

void CRText::vAdd(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->pGetTextAr()->Add(this);
}

void CRText::vInsert(CObList& list) { list.AddTail(this); }

void CRText::vMove(double dx, double dy)
{
    Pnt.x += dx;
    Pnt.y += dy;
}

// The anchor alone counts, not the width or height of the block.
void CRText::vUpdateExtents(CRExtent& extent) { extent.vConsider(Pnt); }

void CRText::vRotate(const CGPoint& ptCentre, double dTurn)
{
    Pnt = ptRotatedAbout(ptCentre, Pnt, dTurn);
    // The sum is not brought back into 0 to 360.
    dAngle += dTurn;
}

void CRText::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    Pnt = ptMirroredInAxis(Pnt, ptAxis, dAxisAngle);
    // The letters are not reversed: the text changes to the other side of its anchor, and centred
    // text keeps its alignment.
    if (nHorzAlign == ALIGN_LEFT)
        nHorzAlign = ALIGN_RIGHT;
    else if (nHorzAlign == ALIGN_RIGHT)
        nHorzAlign = ALIGN_LEFT;
}

CRObject* CRText::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    // Layer, device anchor and marked points start afresh.
    auto* pCopy = new CRText;
    pCopy->strText = strText;
    pCopy->dHeight = dHeight;
    pCopy->dAngle = dGetAngle();
    pCopy->Pnt = Pnt;
    pCopy->nHorzAlign = nHorzAlign;
    pCopy->nVertAlign = nVertAlign;
    pCopy->bPaperHeight = bPaperHeight;
    pCopy->strFont = strFont;
    pCopy->nWeight = nWeight;
    pCopy->bUnderline = bUnderline;
    pCopy->bItalic = bItalic;
    pCopy->PrintColor = PrintColor;
    pCopy->m_nViewMask = m_nViewMask;
    // The measurements are not handed over; the copy takes its own when it is first drawn.
    return pCopy;
}

void CRText::vTransform(const CRScaling& scaling)
{
    Pnt = scaling.Transform(Pnt);
    dHeight = scaling.dScale(dHeight);
}

CGMoveObject* CRText::pNewMoveObject(const CGPoint&) { return new CRMoveText(this); }

// The distance from the left end of a line to the anchor: for a width of 100 it is 0 left-aligned,
// 50 centred and 100 right-aligned.
double CRText::dAlignOffset(double dWidth) const
{
    if (nHorzAlign == ALIGN_CENTRE)
        return dWidth / 2.0;
    return nHorzAlign == ALIGN_RIGHT ? dWidth : 0.0;
}

// The upper left corner of the block, seen along the text. Right-aligned bottom text at (500, 200)
// with angle 0, width 100 and height 30 gives (400, 200) after the first step and (400, 230) after
// the second.
CGPoint CRText::ptBoxCorner(double dWidth, double dBoxHeight) const
{
    CGPoint k = kvtext::ptPolar(Pnt, dAlignOffset(dWidth), dAngle + 180.0);
    if (nVertAlign == VALIGN_BOTTOM || nVertAlign == VALIGN_BASELINE)
        k = kvtext::ptPolar(k, dBoxHeight, dAngle + 90.0);
    return k;
}

// Two separate stores, each with a valid flag, a font key and the text it was measured for. They
// can't share a key: one belongs to the font the device had before, the other to the text's own
// font.
struct CRText::SMeasured
{
    // The lines' proportions in the device's font before the text's own.
    bool bRatios = false;
    TextMeasureKey keyRatios;
    CString strRatiosText;
    std::vector<double> aRatios;
    // Block width relative to block height; vDraw multiplies it by H.
    double dBlockRatio = 0.0;
    // The lines' widths in the text's own font, in logical units.
    bool bWidths = false;
    TextMeasureKey keyWidths;
    CString strWidthsText;
    std::vector<LONG> aWidths;
};

// Created at the first need, so a text that was never drawn carries no store.
CRText::SMeasured& CRText::measured() const
{
    // A copy of a text shares what the original measured until either
    // draws anew: every use compares the key first.
    if (!m_pMeasured)
        m_pMeasured = std::make_shared<SMeasured>();
    return *m_pMeasured;
}

void CRText::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvtext;
    if (pDC == nullptr || pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    if (bDeviceAnchored && nMode != nModePrintForm)
        return;
    // Neither the strokes nor the frame of a text are snap lines.
    pContext->bSetCollectSnap(false);
    const CRViewTransform* pTransform = pContext->pGetTransform();
    if (pTransform == nullptr)
        return;
    double h = 1.5 * dHeight;
    if (bPaperHeight)
        h = dWorldToPaper(h, *pTransform);

    // A text too small to read is drawn as strokes as long as its lines
    // would be; only then are its lines measured (with the font the device
    // had before the text's own), which costs more than drawing a large text.
    CKapView* pView = pContext->pGetView();
    // Mode 4 always draws letters, whatever their size. Without a view the text counts as not
    // large.
    const bool bLarge =
        pView != nullptr && (nMode == nModeNoMeasure || nGetPixelLength(pDC, pView, h / 1.5) >= nSmallestPixels);
    static const std::vector<double> aNoRatios;
    const std::vector<double>* pRatios = &aNoRatios;
    double dBlockRatio = 0.0;
    if (nMode != nModeNoMeasure && pView != nullptr && !bLarge)
    {
        SMeasured& m = measured();
        // Has to be read before the text's own font is selected below, since it describes the font
        // the device has now.
        const TextMeasureKey key = pDC->GetTextMeasureKey();
        // The flag is tested first because the key means nothing before the first measurement.
        if (!m.bRatios || key != m.keyRatios || m.strRatiosText != strText)
        {
            vMeasureTextLines(strText, pDC, m.aRatios, m.dBlockRatio);
            m.bRatios = true;
            m.keyRatios = key;
            m.strRatiosText = strText;
        }
        pRatios = &m.aRatios;
        dBlockRatio = m.dBlockRatio;
    }
    const std::vector<double>& aRatios = *pRatios;

    LOGFONT lf;
    vDescribeDrawFont(*pTransform, h, dAngle, bUnderline, nWeight, (BYTE)(bItalic != 0), strFont, lf);
    // A pitch that rounds to 0 device units is replaced by a single line of dots. The widths are
    // therefore kept for strShown, while the ratios are kept for strText.
    const CString strShown = nWorldToDeviceLen(h, *pTransform) == 0 ? CString("...") : strText;
    // A text drawn as strokes needs its font only to measure its lines: a
    // plan of many small texts would make, select and free a font for each
    // draw while what it measured before still holds.
    const TextMeasureKey keyWidths = pDC->GetTextMeasureKey(lf);
    // Modes from 100 on need neither frame nor snap pairs, so W and H stay 0 for them.
    const bool bMeasureWidths = nMode < nModeSpecialFirst;
    // The pointer is tested before its fields, as a text that was never measured has no store yet.
    const bool bWidthsKept = bMeasureWidths && m_pMeasured && m_pMeasured->bWidths &&
                             m_pMeasured->keyWidths == keyWidths && m_pMeasured->strWidthsText == strShown;
    CFont font;
    CFont* pOldFont = nullptr;
    if (pView == nullptr || bLarge || (bMeasureWidths && !bWidthsKept))
    {
        font.CreateFontIndirect(&lf);
        pOldFont = pDC->SelectObject(&font);
    }
    // The two alignment fields hold SetTextAlign bits, so the device aligns real letters itself.
    // Strokes and snap pairs get no such help and are shifted by dAlignOffset.
    const UINT nOldAlign = pDC->SetTextAlign((UINT)(nVertAlign | nHorzAlign));
    COLORREF crText = PrintColor.crGetEffective(nMode >= nModeSpecialFirst ? nSpecialColour : nDefaultColour);
    if (!pContext->bPrintTestFlag())
        crText = RGB(0, 0, 0);
    const COLORREF crOldText = pDC->SetTextColor(crText);
    if (pView == nullptr)
    {
        // The font goes out of scope here: the device gets its own back.
        pDC->SetTextColor(crOldText);
        pDC->SelectObject(pOldFont);
        pDC->SetTextAlign(nOldAlign);
        return;
    }
    const int nOldBk = pView->iSetBkMode(pDC, TRANSPARENT);

    // A device-anchored text gets this far in print form mode alone; its place then follows from
    // ptDevice and the current transform, not from Pnt.
    const CGPoint a = bDeviceAnchored ? pTransform->ptToWorld(ptDevice.x, ptDevice.y) : Pnt;
    const std::vector<CString> aLines = aSplitLines(strShown);
    const int n = (int)aLines.size();
    // Lifts the block so that its last line meets the anchor. Three lines with a pitch of 300 give
    // v = 600, and they start 600, 300 and 0 above it.
    const double v = (nVertAlign == VALIGN_BOTTOM || nVertAlign == VALIGN_BASELINE) ? n * h - h : 0.0;
    double W = 0.0, H = 0.0;
    // The lock state is read by setting it and taking the returned former state, which the next
    // call puts back.
    bool bLocked = pContext->bLockTagging(false);
    pContext->bLockTagging(bLocked);
    // While tagging is locked, the snap pairs go to the object the context is working on instead
    // of this text.
    CRObject* pRecordObject = bLocked ? pContext->pGetObject() : this;
    const std::vector<LONG>* pWidths = nullptr;
    if (bMeasureWidths)
    {
        SMeasured& m = measured();
        if (!bWidthsKept)
        {
            // The old widths must go first, because the loop below finds them by line number.
            m.aWidths.clear();
            for (const CString& strLine : aLines)
                m.aWidths.push_back(pDC->GetTextExtent(strLine).cx);
            m.bWidths = true;
            m.keyWidths = keyWidths;
            m.strWidthsText = strShown;
        }
        pWidths = &m.aWidths;
    }

    CGPoint L = a;
    for (int i = 0; i < n; ++i)
    {
        if (nMode != nModeErase)
        {
            // L walks along the unshifted lines; P is the same place with the lift for bottom and
            // baseline text.
            const CGPoint P = ptPolar(L, v, dAngle + 90.0);
            if (bLarge)
                pContext->vText(P, h, dAngle, aLines[i], -1);
            else
            {
                // The ratio is relative to the pitch: 2.5 at h = 300 gives a stroke 750 long. A
                // line without a ratio gets length 0.
                const double w = h * (i < (int)aRatios.size() ? aRatios[i] : 0.0);
                const CGPoint ptFrom = ptPolar(P, dAlignOffset(w), dAngle + 180.0);
                pContext->vLine(ptFrom, ptPolar(ptFrom, w, dAngle));
            }
        }
        // Also runs when erasing, although no text is drawn then, because the frame needs W and H.
        // The condition equals bMeasureWidths, so pWidths is set here.
        if (nMode < nModeSpecialFirst)
        {
            const double lw = dDeviceToWorldLength((*pWidths)[i], *pTransform);
            W = std::max(W, lw);
            H += h;
            if (nMode != nModeErase && pContext->bIsRealDC())
            {
                const CGPoint ptFrom = ptPolar(ptPolar(L, dAlignOffset(lw), dAngle + 180.0), v, dAngle + 90.0);
                pView->pointBuffer.vAddPntPair(nDrawTypeText, pRecordObject, ptFrom, ptPolar(ptFrom, lw, dAngle));
            }
        }
        // One pitch at right angles to the text: at angle 0 the next line lies below, at 90
        // degrees to the right.
        L = ptPolar(L, h, dAngle - 90.0);
    }
    // The device gets its text settings back before the frame, so the early return further down
    // leaves nothing of them behind. The font must be deselected before it is destroyed at the end
    // of the method.
    pView->iSetBkMode(pDC, nOldBk);
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOldFont);
    pDC->SetTextAlign(nOldAlign);

    CPen pen;
    bool bFrame = false;
    if (nMode == nModeSelected)
    {
        pen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
        bFrame = true;
    }
    else if (nMode == nModeErase)
    {
        // The same dashed frame as for a selected text, in white, so that it covers the black one.
        pen.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
        // For a text drawn as strokes the width comes from the ratio: H = 600 with a block ratio
        // of 1.2 gives 720.
        if (!bLarge && pContext->bInTextPass())
            vRaiseExtent(H * dBlockRatio, H);
        bFrame = true;
    }
    else
    {
        auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        // Neither the line type nor the pen has been changed on this path, so there is nothing to
        // put back.
        if (pMain == nullptr || !pMain->m_bEraseDraw)
            return;
        pen.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        bFrame = nMode != nModePrintForm;
    }
    CPen* pOldPen = pContext->pSelectPen(&pen);
    if (bFrame)
    {
        // The corners run from upper left to upper right, lower right and lower left, turned with
        // the text.
        const CGPoint k = ptBoxCorner(W, H);
        const CGPoint k1 = ptPolar(k, W, dAngle);
        const CGPoint k2 = ptPolar(k1, H, dAngle - 90.0);
        const CGPoint k3 = ptPolar(k2, W, dAngle + 180.0);
        pContext->vLine(k, k1);
        pContext->vLine(k1, k2);
        pContext->vLine(k2, k3);
        pContext->vLine(k3, k);
    }
    pContext->pSelectPen(pOldPen);
}

// Uses the corner rule of the frame, so both describe the same box.
void CRText::vRaiseExtent(double dWidth, double dBoxHeight) const
{
    vThrowRotatedTextBox(ptBoxCorner(dWidth, dBoxHeight), dWidth, dBoxHeight, dAngle);
}

void CRText::vWriteScriptLine(CRTextScriptWriter& writer) const
{
    // A font line is written when the font differs, apart from case, from the last one written.
    // The writer carries that name from text to text, so each text relies on the lines before it.
    if (writer.strLastFont.CompareNoCase(strFont) != 0)
    {
        writer.out.vWriteLine("Font %s", (LPCSTR)strFont);
        writer.strLastFont = strFont;
    }
    // The script has its own numbers: 0 centre, 1 left, 2 right, and for the vertical 0 top, 1
    // bottom, 2 baseline.
    const int nAlignCode = nHorzAlign == ALIGN_CENTRE ? 0 : nHorzAlign == ALIGN_RIGHT ? 2 : 1;
    const int nVertCode = nVertAlign == VALIGN_BOTTOM ? 1 : nVertAlign == VALIGN_BASELINE ? 2 : 0;
    // A script line holds one line of text: the reader makes a line break
    // of every "\n".
    CString strOneLine = strText;
    // Both kinds of break end up as a backslash and an n, and any remaining "\r" is dropped.
    strOneLine.Replace("\r\n", "\\n");
    strOneLine.Replace("\n", "\\n");
    strOneLine.Remove('\r');
    // The values are told apart by position alone, so their order is part of the script format.
    // Position, angle and height are rounded to two decimals.
    writer.out.vWriteLine("TextEx %.2f,%.2f,%d,%d,%d,%d,%d,%.2f,%d,%.2f,\"%s\"", Pnt.x, Pnt.y, nWeight, bItalic,
                          bUnderline, nAlignCode, nVertCode, dAngle, bPaperHeight, dHeight, (LPCSTR)strOneLine);
}

// Compares every text with the first. With no text or a single one the loop does not run and the
// answer is true, as it is for an unknown code.
bool CRText::bSameValue(int nCode, const CRTextPtrAr& aTexts)
{
    for (INT_PTR i = 1; i < aTexts.GetSize(); ++i)
    {
        CRText* a = aTexts[0];
        CRText* b = aTexts[i];
        bool bSame = true;
        switch (nCode)
        {
        // Heights may differ by up to 0.01, so 200 and 200.005 count as equal; the other
        // properties must match exactly.
        case SAME_HEIGHT: bSame = std::fabs(a->dHeight - b->dHeight) <= 0.01; break;
        case SAME_TEXT: bSame = a->strText == b->strText; break;
        case SAME_ANGLE: bSame = a->dGetAngle() == b->dGetAngle(); break;
        case SAME_WEIGHT: bSame = a->nWeight == b->nWeight; break;
        case SAME_UNDERLINE: bSame = a->bUnderline == b->bUnderline; break;
        case SAME_HORZ_ALIGN: bSame = a->nHorzAlign == b->nHorzAlign; break;
        case SAME_ITALIC: bSame = a->bItalic == b->bItalic; break;
        case SAME_FONT: bSame = a->strFont == b->strFont; break;
        case SAME_VERT_ALIGN: bSame = a->nVertAlign == b->nVertAlign; break;
        case SAME_PAPER_HEIGHT: bSame = a->bPaperHeight == b->bPaperHeight; break;
        default: break;
        }
        if (!bSame)
            return false;
    }
    return true;
}

// With a selection, the dialog gets the texts among the selected objects, and this text takes part
// only if it is one of them. Without a selection it is edited alone. The result is 1 after OK,
// otherwise 0.
int CRText::bEditProperties(CRSelAr* pSelection)
{
    CRTextDlg dlg;
    if (pSelection != nullptr)
    {
        dlg.m_bSelection = TRUE;
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pText = dynamic_cast<CRText*>(pSelection->GetAt(i)))
                dlg.m_aTexts.Add(pText);
    }
    else
        dlg.m_aTexts.Add(this);
    return dlg.DoModal() == IDOK;
}
