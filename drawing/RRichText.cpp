/*
 * Keeps a formatted text as RTF together with the lines, runs and styles parsed from it, and
 * stores, edits, moves and copies it as a drawing object. The RTF is what gets saved; lines and
 * styles are derived, dropped on loading and built again by vParseRichEdit, which reads a rich
 * edit control character by character. vParseThroughControl supplies a temporary control for that.
 * Adding and removing go to the document's list or the selected panel, depending on the active
 * view.
 */
#include "drawing/RRichText.h"

#include <algorithm>
#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "drawing/RRichTextDlg.h"
#include "drawing/RRichTextStream.h"
#include "drawing/RScaling.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/DrawHelpers.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RMoveText.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(RichText, CObject, 1)

namespace kvrichtext
{
// Document formats from which Serialize carries the field in question. The values are tied to
// existing files, so changing one shifts every field read after it.
constexpr short nFormatScale = 472;
constexpr short nFormatLayer = 473;
constexpr short nFormatViewMaskFirst = 474;
constexpr short nFormatLocked = 475;
constexpr short nFormatViewMaskAgain = 477;
constexpr short nFormatTableKind = 513;
constexpr short nFormatVariables = 551;

// Files of formats 475 and 476 are read and written without the view mask.
bool bStoresViewMask(short nFormat) { return nFormat == nFormatViewMaskFirst || nFormat >= nFormatViewMaskAgain; }

void vAppendChar(RichTextRun& run, const CString& strChar)
{
    // The BYTE cast matters: as a signed char the euro sign 0x80 would be negative and be dropped
    // along with the line breaks and other control characters.
    for (int i = 0; i < strChar.GetLength(); ++i)
        if ((BYTE)strChar[i] >= 32)
            run.strText += strChar[i];
}
} // namespace kvrichtext

RichText::RichText()
{
    m_bMarked = 1;
    vInitScale();
}

RichText::RichText(const RichText& other) : CRObject() { vCopy(&other); }

RichText::~RichText() = default;

void RichText::vInitScale()
{
    m_dSizeFactor = 1.0;
    m_dScaleRef = 1.0;
    CKapView* pView = pGetActiveKapView();
    // The lower limit of 1 rules out a division by zero and keeps the reference at 1 or below: a
    // paper size of 4 gives 0.25, one of 0.02 gives 1. Without a view transform it stays 1.
    if (pView != nullptr && pView->pCurTransform != nullptr)
        m_dScaleRef = 1.0 / std::max(dWorldToPaper(1.0, *pView->pCurTransform), 1.0);
}

void RichText::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // An archive without a CKapDoc counts as format 0. Below the first format nothing is written
    // or read.
    const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
    if (nFormat < nGetFirstFormat())
        return;
    if (ar.IsStoring())
    {
        // Fields have no tags, so order and width here must match the reading branch exactly. The
        // casts fix the width of each value in the file.
        ar << m_strRtf << m_ptAnchor << m_dHeight << m_dAngle << (BYTE)(m_bScreenAnchored ? 1 : 0)
           << (int32_t)m_nVertAlign << (BYTE)(m_bPaperHeight ? 1 : 0);
        if (nFormat >= kvrichtext::nFormatScale)
            ar << m_dScaleRef << m_dSizeFactor;
        if (nFormat >= kvrichtext::nFormatLayer)
            ar << (WORD)nGetLayer();
        if (kvrichtext::bStoresViewMask(nFormat))
            ar << (int32_t)nGetViewMask();
        if (nFormat >= kvrichtext::nFormatLocked)
            ar << (BYTE)(m_bLockedText ? 1 : 0);
        if (nFormat >= kvrichtext::nFormatTableKind)
            ar << (int16_t)m_nTableKind;
        if (nFormat >= kvrichtext::nFormatVariables)
            ar << (BYTE)(m_bHasVariables ? 1 : 0);
        return;
    }
    // The lines and styles belong to the old RTF and are not stored; the text has to be parsed
    // again after loading.
    vClearContent();
    int32_t nVert = 0;
    ar >> m_strRtf >> m_ptAnchor >> m_dHeight >> m_dAngle >> m_bScreenAnchored >> nVert >> m_bPaperHeight;
    m_nVertAlign = nVert;
    // The device position is not stored.
    m_nScreenX = m_nScreenY = 0;
    // Fields newer than the file's format are not touched, so they keep the values the object had
    // before.
    if (nFormat >= kvrichtext::nFormatScale)
        ar >> m_dScaleRef >> m_dSizeFactor;
    if (nFormat >= kvrichtext::nFormatLayer)
    {
        WORD nLayer = 0;
        ar >> nLayer;
        vSetLayer(nLayer);
    }
    if (kvrichtext::bStoresViewMask(nFormat))
    {
        int32_t nMask = 0;
        ar >> nMask;
        vSetViewMask(nMask);
    }
    if (nFormat >= kvrichtext::nFormatLocked)
        ar >> m_bLockedText;
    if (nFormat >= kvrichtext::nFormatTableKind)
    {
        int16_t nKind = 0;
        ar >> nKind;
        m_nTableKind = nKind;
    }
    if (nFormat >= kvrichtext::nFormatVariables)
        ar >> m_bHasVariables;
}

void RichText::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // Takes the text out of the lists that refer to it but does not delete it.
    pDoc->vRemoveFromDrawingList(this);
    CRObAr* pTexts = pDoc->pGetRichTextAr();
    for (INT_PTR i = 0; i < pTexts->GetSize(); ++i)
        if (pTexts->GetAt(i) == this)
        {
            // The loop stops at the first match, so the shifted indices behind it are never used.
            pTexts->RemoveAt(i);
            break;
        }
    CKapView* pView = pGetActiveKapView();
    if (pView != nullptr && pView->pGetSelectedPanelObject() != nullptr)
        pView->vRemoveFromSelectedPanel(this);
}

void RichText::vAdd(CKapDoc* pDoc)
{
    CKapView* pView = pGetActiveKapView();
    if (pDoc == nullptr || pView == nullptr)
        return;
    // The text goes to the selected panel or to the document's list, not to both. Without an
    // active view it is added to neither.
    if (pView->pGetSelectedPanelObject() != nullptr)
        pView->vAddToSelectedPanel(this);
    else
        pDoc->pGetRichTextAr()->Add(this);
}

int RichText::bEditProperties(CRSelAr* pSelection)
{
    RichTextDialog dlg;
    if (pSelection != nullptr)
    {
        dlg.m_nMode = RichTextDialog::MODE_EDIT;
        // Other kinds of object in the selection are passed over; the dialog gets the rich texts
        // alone.
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pText = dynamic_cast<RichText*>(pSelection->GetAt(i)))
                dlg.m_aTexts.Add(pText);
    }
    else
    {
        dlg.m_nMode = m_strRtf.IsEmpty() ? RichTextDialog::MODE_NEW : RichTextDialog::MODE_EDIT;
        dlg.m_aTexts.Add(this);
    }
    dlg.m_bLocked = m_bLockedText;
    return dlg.DoModal() == IDOK;
}

void RichText::vMove(double dx, double dy)
{
    m_ptAnchor.x += dx;
    m_ptAnchor.y += dy;
}

// The anchor alone counts here, not the area the text covers.
void RichText::vUpdateExtents(CRExtent& extent) { extent.vConsider(m_ptAnchor); }

void RichText::vRotate(const CGPoint& ptCentre, double dTurn)
{
    m_ptAnchor = ptRotatedAbout(ptCentre, m_ptAnchor, dTurn);
    // Turns add up without being brought back into one full circle.
    m_dAngle += dTurn;
}

void RichText::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    // Only the anchor is mirrored; the text's angle stays as it was.
    m_ptAnchor = ptMirroredInAxis(m_ptAnchor, ptAxis, dAxisAngle);
}

void RichText::vCopy(const CRObject* pSource)
{
    const auto* pOther = dynamic_cast<const RichText*>(pSource);
    // A null source, one of another type, or the object itself leaves everything unchanged.
    if (pOther == nullptr || pOther == this)
        return;
    CRObject::vCopy(pOther);
    m_strRtf = pOther->m_strRtf;
    m_ptAnchor = pOther->m_ptAnchor;
    m_nScreenX = pOther->m_nScreenX;
    m_nScreenY = pOther->m_nScreenY;
    m_dHeight = pOther->m_dHeight;
    m_dScaleRef = pOther->m_dScaleRef;
    m_dSizeFactor = pOther->m_dSizeFactor;
    m_dAngle = pOther->m_dAngle;
    m_bScreenAnchored = pOther->m_bScreenAnchored;
    m_bLockedText = pOther->m_bLockedText;
    m_nVertAlign = pOther->m_nVertAlign;
    m_bPaperHeight = pOther->m_bPaperHeight;
    // The parsed styles and lines go along, so a copy need not be parsed again. The runs refer to
    // styles by index, so the two must be copied together.
    m_aStyles = pOther->m_aStyles;
    m_aLines = pOther->m_aLines;
    m_nTableKind = pOther->m_nTableKind;
    m_bHasVariables = pOther->m_bHasVariables;
    m_bSubstituted = pOther->m_bSubstituted;
}

RichText* RichText::pCopyAndAdd(const CGPoint& pt)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    auto* pCopy = new RichText(*this);
    pCopy->vSetCentrePnt(pt);
    pCopy->vAdd(pDoc);
    return pCopy;
}

// Unlike pCopyAndAdd, this puts the copy into no list.
CRObject* RichText::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new RichText(*this); }

void RichText::vTransform(const CRScaling& scaling)
{
    m_ptAnchor = scaling.Transform(m_ptAnchor);
    m_dHeight = scaling.dScale(m_dHeight);
    m_dScaleRef = scaling.dScale(m_dScaleRef);
    m_dSizeFactor = scaling.dScale(m_dSizeFactor);
}

CGMoveObject* RichText::pNewMoveObject(const CGPoint&) { return new MoveRichText(this); }

void RichText::vClearContent()
{
    m_aStyles.clear();
    m_aLines.clear();
}

CGPoint RichText::GetAnchor(const CRViewTransform& transform) const
{
    // A screen-anchored text takes its place from the device position and the given transform, so
    // its world point changes with the view; m_ptAnchor is not consulted.
    return m_bScreenAnchored ? transform.ptToWorld(m_nScreenX, m_nScreenY) : m_ptAnchor;
}

void RichText::vParseRichEdit(CRichEditCtrl& ctrl)
{
    using kvrichtext::vAppendChar;
    vClearContent();
    // Text already in the control is parsed as it is; m_strRtf is loaded only into an empty one.
    if (ctrl.GetTextLengthEx(GTL_DEFAULT) == 0)
        vStreamRtfIn(ctrl, m_strRtf);
    const long n = ctrl.GetTextLengthEx(GTL_DEFAULT);
    if (n == 0)
        return;
    const int nLines = ctrl.GetLineCount();
    long p = 0;
    for (int j = 0; j < nLines; ++j)
    {
        // Lines are the control's own, found by asking for each character's line number; p runs on
        // through the whole text and is not reset per line.
        const long L = ctrl.LineFromChar(p);
        RichTextLine line;
        RichTextRun run;
        short nAlign = 0;
        while (p < n && ctrl.LineFromChar(p) == L)
        {
            // The control reports formats for the selection, so one character is selected at a
            // time to get its exact style.
            ctrl.SetSel(p, p + 1);
            CString strChar = ctrl.GetSelText();
            // The euro sign may come back as its 16-bit code.
            if (strChar.GetLength() == 2 && (BYTE)strChar[0] == 0xAC && (BYTE)strChar[1] == 0x20)
                strChar = "\x80";
            CHARFORMAT cf{};
            ctrl.GetSelectionCharFormat(cf);
            PARAFORMAT pf{};
            ctrl.GetParaFormat(pf);
            nAlign = (short)pf.wAlignment;
            RichTextStyle style;
            style.strFace = cf.szFaceName;
            style.bBold = (cf.dwEffects & CFE_BOLD) ? 1 : 0;
            style.bItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
            style.bUnderline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
            style.crColour = cf.crTextColor;
            // A height set on the text overrides all sizes in the RTF; otherwise the character's
            // height from the control is used.
            style.dSize = m_dHeight > 0.0 ? m_dHeight : (double)cf.yHeight;
            const bool bLast = p == n - 1;
            if (m_aStyles.empty())
            {
                m_aStyles.push_back(style);
                run.nStyle = 0;
                vAppendChar(run, strChar);
            }
            else if (style != m_aStyles.back())
            {
                // Closes the run so far under the style before the change. Styles are compared
                // with the last one only, so A, B, A makes three entries and runs 0, 1, 2.
                run.nStyle = (int)m_aStyles.size() - 1;
                m_aStyles.push_back(style);
                if (!run.strText.IsEmpty())
                    line.aRuns.push_back(run);
                run = RichTextRun();
                run.strText = strChar;
                run.nStyle = (int)m_aStyles.size() - 1;
                if (bLast)
                {
                    line.aRuns.push_back(run);
                    // Emptied so that the check after the loop does not add the same run a second
                    // time.
                    run.strText.Empty();
                }
            }
            else
            {
                run.nStyle = (int)m_aStyles.size() - 1;
                vAppendChar(run, strChar);
                if (bLast)
                {
                    line.aRuns.push_back(run);
                    run.strText.Empty();
                }
            }
            ++p;
        }
        // Adds the run still open when the line ends before the text does. It also catches a text
        // of a single character, which the first-style branch does not add itself.
        if (bValidStyle(run.nStyle) && !run.strText.IsEmpty())
            line.aRuns.push_back(run);
        // Every line keeps at least one run.
        if (line.aRuns.empty() && run.strText.IsEmpty())
            line.aRuns.push_back(run);
        // The alignment is that of the line's last character; a line without characters gets 0.
        line.nAlign = nAlign;
        m_aLines.push_back(line);
    }
    ctrl.SetSel(0, 0);
}

void RichText::vParseThroughControl(CKapView* pView, CWnd* pWnd)
{
    // The given window is preferred over the view. If no control can be made, the lines parsed
    // earlier stay.
    CWnd* pParent = pWnd != nullptr ? pWnd : pView;
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return;
    CRichEditCtrl ctrl;
    if (!ctrl.Create(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, CRect(0, 0, 1000, 500), pParent, IDC_HIDDEN_EDIT))
        return;
    // The new control is empty, so the parser loads m_strRtf into it first.
    vParseRichEdit(ctrl);
    ctrl.DestroyWindow();
}
