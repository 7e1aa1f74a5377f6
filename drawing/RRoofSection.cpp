/*
 * Gives a section line its defaults, its place in the file and its drawing, and cuts section
 * segments at the height limits. vDraw draws the plain line through CRLine, then calls vDrawEnd
 * for each end that is shown, and vAlignForAngle picks the alignment of the mark there. Line
 * style, symbol and font are taken from the active document's settings at each drawing; without
 * settings just the plain line appears. bEditProperties hands the lines to the dialog, which asks
 * bSameValue which fields they share and writes the input back into them.
 */
#include "drawing/RRoofSection.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "drawing/RSectionLineDlg.h"
#include "drawing/RSectionSettings.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(CRRoofSection, CRLine, 1)

namespace kvroofsection
{
// Older files hold a list of values after the show flags, newer ones the
// clipping; one format holds both.
constexpr short nFormatNoOldList = 329;
// Format 327 thus has the list alone, 328 the list and then the clipping, 329 the clipping alone.
constexpr short nFormatClip = 328;
constexpr short nSnapType = 29;
// Two flags differ by 1.0 and two symbol kinds by at least 1.0, so this one tolerance tells them
// apart as well as lengths.
constexpr double dSameTolerance = 0.1;
constexpr double dArrowLength = 100.0;
constexpr double dTextGap = 50.0;

CRSectionSettings* pSettingsOf(CKapDoc* pDoc) { return pDoc != nullptr ? pDoc->pGetSectionSettings() : nullptr; }

// Turns a field into a number so that bSameValue needs one comparison for all of them. The mark is
// text and has no case here: it would give 0.0 for every line and so seem equal, which is why
// bSameValue compares it beforehand.
double dValueOf(const CRRoofSection& s, int nField)
{
    switch (nField)
    {
    case CRRoofSection::SAME_SYMBOL: return s.m_nSymbol;
    case CRRoofSection::SAME_SYMBOL_SIZE: return s.m_dSymbolSize;
    case CRRoofSection::SAME_SHOW_START: return s.m_bShowStart ? 1.0 : 0.0;
    case CRRoofSection::SAME_SHOW_END: return s.m_bShowEnd ? 1.0 : 0.0;
    case CRRoofSection::SAME_START_X: return s.m_ptStart.x;
    case CRRoofSection::SAME_START_Y: return s.m_ptStart.y;
    case CRRoofSection::SAME_END_X: return s.m_ptEnd.x;
    case CRRoofSection::SAME_END_Y: return s.m_ptEnd.y;
    case CRRoofSection::SAME_USE_UPPER: return s.m_Clip.m_bUseUpper ? 1.0 : 0.0;
    case CRRoofSection::SAME_UPPER: return s.m_Clip.m_dUpper;
    case CRRoofSection::SAME_USE_LOWER: return s.m_Clip.m_bUseLower ? 1.0 : 0.0;
    case CRRoofSection::SAME_LOWER: return s.m_Clip.m_dLower;
    default: return 0.0;
    }
}

void vSerializeFlag(CArchive& ar, bool& b) { SerializeBool(ar, b); }
} // namespace kvroofsection

// The y of a segment is its height here. The comparisons are strict, so a segment lying exactly on
// a limit stays.
bool CRSectionClip::bIsOutside(const CGLine& segment) const
{
    const double z0 = segment.m_ptStart.y, z1 = segment.m_ptEnd.y;
    return (m_bUseUpper && z0 > m_dUpper && z1 > m_dUpper) || (m_bUseLower && z0 < m_dLower && z1 < m_dLower);
}

// Expects a segment that bIsOutside has turned down, as in vClipLines: then at most one end lies
// beyond each limit and the else-if is enough. With both ends above, only the start would move.
// The lower limit works on what the upper one has left.
void CRSectionClip::vClip(CGLine& segment) const
{
    // x follows the height along the segment as it was before the cut.
    auto vMoveTo = [](CGPoint& p, const CGLine& original, double dLimit) {
        const CGPoint& a = original.m_ptStart;
        const CGPoint& b = original.m_ptEnd;
        // A segment from (0, 0) to (10, 100) with an upper limit of 50 ends at (5, 50). A level
        // segment keeps the x of its start, since the interpolation would divide by a height
        // difference of zero.
        p = CGPoint(std::fabs(b.y - a.y) < 1e-12 ? a.x : dInterpolateY(a.y, a.x, b.y, b.x, dLimit), dLimit, 0.0);
    };
    if (m_bUseUpper)
    {
        const CGLine original = segment;
        if (segment.m_ptStart.y > m_dUpper)
            vMoveTo(segment.m_ptStart, original, m_dUpper);
        else if (segment.m_ptEnd.y > m_dUpper)
            vMoveTo(segment.m_ptEnd, original, m_dUpper);
    }
    if (m_bUseLower)
    {
        const CGLine original = segment;
        if (segment.m_ptStart.y < m_dLower)
            vMoveTo(segment.m_ptStart, original, m_dLower);
        else if (segment.m_ptEnd.y < m_dLower)
            vMoveTo(segment.m_ptEnd, original, m_dLower);
    }
}

void CRSectionClip::vClipLines(std::vector<CGLine>& aLines) const
{
    // Going backwards, an erase shifts only segments already dealt with. The test comes before the
    // decrement, so the unsigned index stops at 0 and an empty list is left alone.
    for (size_t i = aLines.size(); i-- > 0;)
    {
        if (bIsOutside(aLines[i]))
            aLines.erase(aLines.begin() + (std::ptrdiff_t)i);
        else
            vClip(aLines[i]);
    }
}

void CRSectionClip::vSetFromSettings(const CRSectionSettings& settings)
{
    // Only the value 1 switches a limit on; any other number counts as off.
    m_bUseUpper = settings.m_bUseUpperLimit == 1;
    m_bUseLower = settings.m_bUseLowerLimit == 1;
    m_dUpper = settings.m_dUpperLimit;
    m_dLower = settings.m_dLowerLimit;
}

// The clipping matters for files below format 328, which hold none: Serialize leaves these limits
// untouched there, so such a line keeps those of the document active while it is read.
CRRoofSection::CRRoofSection()
{
    if (const CRSectionSettings* pSettings = kvroofsection::pSettingsOf(pGetActiveDoc()))
        m_Clip.vSetFromSettings(*pSettings);
}

CRRoofSection::CRRoofSection(const CGPoint& ptStart, const CGPoint& ptEnd) : CRLine(ptStart, ptEnd)
{
    const CRSectionSettings* pSettings = kvroofsection::pSettingsOf(pGetActiveDoc());
    // Without an active document the line keeps the member defaults, an empty mark and a symbol
    // size of 2.5 among them.
    if (pSettings == nullptr)
        return;
    m_strMark = pSettings->m_strStartMark;
    m_nSymbol = pSettings->m_nSymbol;
    m_dSymbolSize = pSettings->m_dSymbolSize;
    m_Clip.vSetFromSettings(*pSettings);
}

void CRRoofSection::Serialize(CArchive& ar)
{
    using namespace kvroofsection;
    CRLine::Serialize(ar);
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // The document's format number decides what follows, so without a document only the CRLine
    // part is written or read.
    if (pDoc == nullptr)
        return;
    const short nFormat = pDoc->m_nFormatVersion;
    if (ar.IsStoring())
    {
        // The order and widths here must match the reading half below; a field added to one side
        // alone would shift everything read after it.
        ar << m_strMark << (int32_t)m_nSymbol << m_dSymbolSize;
        vSerializeFlag(ar, m_bShowStart);
        vSerializeFlag(ar, m_bShowEnd);
        // A reader of these formats expects its list: an empty one keeps
        // the file readable.
        if (nFormat < nFormatNoOldList)
            ar << (int32_t)0;
        if (nFormat >= nFormatClip)
        {
            vSerializeFlag(ar, m_Clip.m_bUseUpper);
            vSerializeFlag(ar, m_Clip.m_bUseLower);
            ar << m_Clip.m_dUpper << m_Clip.m_dLower;
        }
        return;
    }
    int32_t n = 0;
    ar >> m_strMark >> n >> m_dSymbolSize;
    m_nSymbol = n;
    vSerializeFlag(ar, m_bShowStart);
    vSerializeFlag(ar, m_bShowEnd);
    if (nFormat < nFormatNoOldList)
    {
        int32_t nCount = 0;
        ar >> nCount;
        // The old values are read and dropped, because in format 328 the clipping follows right
        // behind them.
        for (int32_t i = 0; i < nCount; ++i)
        {
            int32_t nSkipped = 0;
            ar >> nSkipped;
        }
    }
    if (nFormat >= nFormatClip)
    {
        vSerializeFlag(ar, m_Clip.m_bUseUpper);
        vSerializeFlag(ar, m_Clip.m_bUseLower);
        ar >> m_Clip.m_dUpper >> m_Clip.m_dLower;
    }
}

// Compares every section line with the first one found, not with its neighbour; other objects in
// the selection are passed over. Starts at x 100.0, 100.08 and 99.95 count as the same, although
// the last two lie 0.13 apart. No selection, no section line or a single one gives true.
bool CRRoofSection::bSameValue(int nField, const CRSelAr* pSelection)
{
    if (pSelection == nullptr)
        return true;
    const CRRoofSection* pFirst = nullptr;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
    {
        const auto* pLine = dynamic_cast<const CRRoofSection*>(pSelection->GetAt(i));
        if (pLine == nullptr)
            continue;
        if (pFirst == nullptr)
        {
            pFirst = pLine;
            continue;
        }
        if (nField == SAME_MARK)
        {
            if (pLine->m_strMark != pFirst->m_strMark)
                return false;
        }
        else if (std::fabs(kvroofsection::dValueOf(*pLine, nField) - kvroofsection::dValueOf(*pFirst, nField)) >
                 kvroofsection::dSameTolerance)
            return false;
    }
    return true;
}

// The dialog holds plain pointers and changes the lines themselves on OK. A selection without any
// section line falls back on this one.
int CRRoofSection::bEditProperties(CRSelAr* pSelection)
{
    CRSectionLineDlg dlg;
    if (pSelection != nullptr)
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pLine = dynamic_cast<CRRoofSection*>(pSelection->GetAt(i)))
                dlg.m_aLines.Add(pLine);
    if (dlg.m_aLines.GetSize() == 0)
        dlg.m_aLines.Add(this);
    return dlg.DoModal() == IDOK ? TRUE : FALSE;
}

UINT vAlignForAngle(double dAngle)
{
    // The limit is about 0.707, so each alignment covers a quarter turn. At 0 degrees the cosine
    // is 1 and the sine 0, giving left and baseline; 90 gives centred and bottom, 180 right and
    // baseline, 270 centred and top. The text thus always grows away from its point.
    const double dLimit = std::cos(45.0 * M_PI / 180.0);
    const double c = std::cos(dAngle * M_PI / 180.0);
    const double s = std::sin(dAngle * M_PI / 180.0);
    const UINT nHorz = c > dLimit ? TA_LEFT : c < -dLimit ? TA_RIGHT : TA_CENTER;
    const UINT nVert = s > dLimit ? TA_BOTTOM : s < -dLimit ? TA_TOP : TA_BASELINE;
    return nHorz | nVert;
}

void CRRoofSection::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvroofsection;
    if (pContext == nullptr)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    const CRSectionSettings* pSettings = pSettingsOf(pDoc);
    if (pSettings != nullptr)
    {
        // CRLine::vDraw draws with the members, so the settings' style has to be in them before
        // the call.
        m_nLineType = (short)pSettings->m_nLineType;
        m_nThickness = (short)pSettings->m_nLineThickness;
    }
    CRLine::vDraw(pDC, pContext, nMode, nPass);
    // The stored line keeps the plain style: the drawing takes the
    // settings' style each time.
    m_nLineType = 0;
    m_nThickness = 1;
    pContext->iSetLineType(0, 200.0, 200.0, 0.0, false);
    if (pSettings == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    const CRViewTransform* pTransform = pContext->pGetTransform();
    if (pDC == nullptr)
        pDC = pContext->pGetDC();
    if (pTransform == nullptr || pDC == nullptr)
        return;
    const double H = dWorldToPaper(pSettings->m_dTextHeight * 1.5, *pTransform);
    const double S = dWorldToPaper(pSettings->m_dSymbolSize, *pTransform);
    CFont font;
    vCreateDrawFont(pDC, *pTransform, H, 0.0, 0, FW_NORMAL, 0, pSettings->m_strFont, font);
    // The font is a local object and must be out of the device context before it is destroyed, so
    // nothing between here and the last SelectObject may return early.
    CFont* pOldFont = pDC->SelectObject(&font);
    // Square to the line, on the left going from start to end. Both ends get the same direction,
    // so their symbols point to the same side: a line running along x gives 90.
    const double d = CGLine(m_ptStart, m_ptEnd).dGetAngle() + 90.0;
    pContext->nSetType(nSnapType);
    pContext->pSetObject(this, nMode);
    if (m_bShowStart)
        vDrawEnd(pContext, *pSettings, m_ptStart, m_ptEnd, true, S, H, d);
    if (m_bShowEnd)
        vDrawEnd(pContext, *pSettings, m_ptEnd, m_ptStart, false, S, H, d);
    pDC->SelectObject(pOldFont);
}

void CRRoofSection::vDrawEnd(CRDrawContext* pContext, const CRSectionSettings& settings, const CGPoint& P,
                             const CGPoint& ptOther, bool bStart, double S, double H, double d)
{
    using namespace kvroofsection;
    // Draws a triangle with its base, 200 long, centred on A and its tip 100 further along d. The
    // tip comes back in T as the place the mark is set from.
    auto vHead = [&](const CGPoint& A, CGPoint& T) {
        const CGPoint L = ptPolarPnt(A, dArrowLength, d + 90.0);
        const CGPoint R = ptPolarPnt(A, dArrowLength, d - 90.0);
        T = ptPolarPnt(A, dArrowLength, d);
        pContext->vLine(T, L);
        pContext->vLine(T, R);
        pContext->vLine(L, R);
    };
    CGPoint ptCorner;
    if (settings.m_nSymbol == SYMBOL_FLAG)
    {
        // G lies on the line, about 83.9 from this end towards the other one. The flag rises from
        // G by S along d and slopes back to P.
        const CGPoint G = ptPolarPnt(P, dArrowLength * std::tan(40.0 * M_PI / 180.0), ::dGetAngle(P, ptOther));
        ptCorner = ptPolarPnt(G, S, d);
        pContext->vLine(G, ptCorner);
        pContext->vLine(ptCorner, P);
    }
    else if (settings.m_nSymbol == SYMBOL_ARROW)
    {
        // A shaft of length S from the end, with the head's base at its far end.
        const CGPoint W = ptPolarPnt(P, S, d);
        pContext->vLine(P, W);
        vHead(W, ptCorner);
    }
    else
    {
        // The base centre goes 100 back against d and 100 inwards along the line. For a line along
        // x with its start at (0, 0), the base runs from (0, -100) to (200, -100) and the tip
        // touches the line at (100, 0).
        const CGPoint A =
            ptPolarPnt(ptPolarPnt(P, dArrowLength, d - 180.0), dArrowLength, bStart ? d - 90.0 : d + 90.0);
        vHead(A, ptCorner);
    }
    ptCorner.z = P.z;
    CDC* pDC = pContext->pGetDC();
    const UINT nAlign = vAlignForAngle(d);
    CGPoint T = ptCorner;
    // Text beside the symbol sits on its baseline, so it is lowered by 0.3 of H to bring the
    // letters level with the corner. The whole mask is compared because TA_RIGHT shares a bit with
    // TA_CENTER.
    if ((nAlign & TA_CENTER) != TA_CENTER)
        T = ptPolarPnt(T, 0.3 * H, -90.0);
    T = ptPolarPnt(T, dTextGap, d);
    T.z = P.z;
    // The context's alignment is put back after the text so that later drawing is not affected.
    const UINT nOldAlign = pDC != nullptr ? pDC->SetTextAlign(nAlign) : 0;
    pContext->vText(T, H, 0.0, m_strMark, -1);
    if (pDC != nullptr)
        pDC->SetTextAlign(nOldAlign);
}
