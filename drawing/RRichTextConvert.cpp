// Rich texts from plain texts and back, the replacement of a rich text's
// plain text, its placeholders and its design-script line. These are the
// only places the program writes RTF itself; the writers keep the exact
// bytes older versions wrote, so that stored texts compare equal.
#include "drawing/RRichText.h"

#include <cctype>
#include <memory>

#include "app/KapDoc.h"
#include "dialogs/TextVariables.h"
#include "drawing/RText.h"
#include "platform/afx/AfxColl.h"
#include "printing/PathHelpers.h"
#include "runtime/DrawHelpers.h"
#include "script/RScriptOut.h"
#include "views/KapView.h"
#include "views/RViewTransform.h"

namespace kvrichconvert
{
// Stops right after the \fcharset keyword, so whatever is appended first must be the charset
// number, a space, the face name and the end of the font table, as in "2 Arial;}}".
const char* const pRichszHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset";

// Backslash and braces are RTF syntax, so user text holding them would break the document: "a{b"
// becomes "a\{b". Other bytes pass unchanged.
CString sRichtrEscaped(const CString& strPiece)
{
    CString s;
    for (int i = 0; i < strPiece.GetLength(); ++i)
    {
        const char c = strPiece[i];
        if (c == '\\' || c == '{' || c == '}')
            s += '\\';
        s += c;
    }
    return s;
}

// Each piece of the text followed by its paragraph end; the closing words
// go in front of the last one.
CString sRichtrParagraphs(const CString& strText, const CString& strClosing)
{
    // "A\r\nB" with the closing words "\cf0" gives "A\par\r\nB\cf0\par\r\n". The pieces are
    // escaped one by one, after the split, and the closing words are added raw because they are
    // control words.
    CStringArray aPieces;
    vSplitByString(strText, "\r\n", aPieces);
    CString s;
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
    {
        s += sRichtrEscaped(aPieces[i]);
        if (i == aPieces.GetSize() - 1)
            s += strClosing;
        s += "\\par\r\n";
    }
    return s;
}
} // namespace kvrichconvert

void RichText::vSetFromText(CRText& text)
{
    using namespace kvrichconvert;
    // Taken from the plain text before escaping. bGetAskedVariables returns early on a 0 here, so
    // the flag must be refreshed whenever the text changes.
    m_bHasVariables = bHasTextVariables(text.strText) ? 1 : 0;
    const bool bBold = text.nWeight == 1;
    CString s = pRichszHeader;
    CString strNumber;
    strNumber.Format("%d ", nGetFontCharSet(text.strFont));
    s += strNumber + text.strFont + ";}}\r\n";
    const COLORREF cr = text.pGetColor() != nullptr ? text.pGetColor()->crGet() : RGB(0, 0, 0);
    CString strColour;
    strColour.Format("\\red%d\\green%d\\blue%d", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    // The lone semicolon makes entry 0 the automatic colour, so \cf1 selects the text's own colour
    // and \cf0 in the closing words returns to the automatic one.
    s += "{\\colortbl ;" + strColour + ";}\r\n";
    s += "\\viewkind4\\uc1\\pard\\cf1";
    // Left alignment writes no word, because \pard has just reset the paragraph to it.
    if (text.nHorzAlign == CRText::ALIGN_RIGHT)
        s += "\\qr";
    else if (text.nHorzAlign == CRText::ALIGN_CENTRE)
        s += "\\qc";
    if (text.bUnderline)
        s += "\\ul";
    if (bBold)
        s += "\\b";
    if (text.bItalic)
        s += "\\i";
    // \fs34 is 17 points whatever the text's height is; the real height travels in m_dHeight
    // below. The trailing space ends the control word and is not part of the text.
    s += "\\f0\\fs34 ";
    CString strClosing = "\\cf0";
    if (text.bUnderline)
        strClosing += "\\ulnone";
    if (bBold)
        strClosing += "\\b0";
    if (text.bItalic)
        strClosing += "\\i0";
    s += sRichtrParagraphs(text.strText, strClosing);
    s += "}";
    // Only the RTF is replaced here. The parsed styles and lines still describe the old text until
    // the caller clears them, as vSetText does.
    m_strRtf = s;

    m_ptAnchor = text.Pnt;
    m_nScreenX = text.ptDevice.x;
    m_nScreenY = text.ptDevice.y;
    m_dHeight = text.dHeight;
    m_dAngle = text.dGetAngle();
    m_bScreenAnchored = text.bDeviceAnchored == 1 ? 1 : 0;
    // 24 is folded into bottom, as the dialog's buttons do; values other than these three end up
    // as top.
    m_nVertAlign = text.nVertAlign == VALIGN_MIDDLE                             ? VALIGN_MIDDLE
                   : (text.nVertAlign == VALIGN_BOTTOM || text.nVertAlign == 24) ? VALIGN_BOTTOM
                                                                                : VALIGN_TOP;
    m_bPaperHeight = text.bPaperHeight == 1 ? 1 : 0;
    vSetLayer(text.nGetLayer());
    vSetViewMask(text.nGetViewMask());
}

// The same skeleton as vSetFromText, fixed to black, left-aligned Arial without effects. It is
// static, so it cannot touch an object's variable flag or placement.
CString RichText::strDefaultRtf(const CString& strText)
{
    CString s = kvrichconvert::pRichszHeader;
    s += "2 ";
    s += "Arial";
    s += ";}}\r\n";
    s += "{\\colortbl ;";
    CString strColour;
    strColour.Format("\\red%d\\green%d\\blue%d", 0, 0, 0);
    s += strColour + ";}\r\n";
    s += "\\viewkind4\\uc1\\pard\\cf1";
    s += "\\f0\\fs34 ";
    s += kvrichconvert::sRichtrParagraphs(strText, "\\cf0");
    s += "}";
    return s;
}

void RichText::vSetText(const CString& strText)
{
    CKapView* pView = pGetActiveKapView();
    // The old formatting can only be carried over once it has been parsed. With no active view
    // nothing is parsed, and an unread text takes the default branch below.
    if (m_aLines.empty() && !m_strRtf.IsEmpty())
        vParseThroughControl(pView, nullptr);
    if (m_aLines.empty() || m_aLines[0].aRuns.empty())
    {
        m_strRtf = strDefaultRtf(strText);
        vClearContent();
        vParseThroughControl(pView, nullptr);
        return;
    }
    std::unique_ptr<CRText> pText(pAsText());
    pText->strText = strText;
    vSetFromText(*pText);
    vClearContent();
    vParseThroughControl(pView, nullptr);
}

CRText* RichText::pAsTextForOldFormat(CKapView* pView)
{
    if (m_aLines.empty() && !m_strRtf.IsEmpty())
        vParseThroughControl(pView, nullptr);
    return pAsText();
}

// A lossy conversion: one plain text has room for one style and one alignment, so the first style
// and the first line speak for the whole content. It needs parsed styles and lines and does not
// parse by itself.
CRText* RichText::pAsText()
{
    if (m_aStyles.empty() || m_aLines.empty())
        return nullptr;
    CRText* pText = m_bScreenAnchored ? new CRText(m_nScreenX, m_nScreenY) : new CRText;
    pText->strText = strGetPlainText();
    pText->Pnt = m_ptAnchor;
    pText->ptDevice = {m_nScreenX, m_nScreenY};
    pText->dAngle = m_dAngle;
    pText->nVertAlign = m_nVertAlign;
    pText->bPaperHeight = m_bPaperHeight;
    const short nAlign = m_aLines[0].nAlign;
    // A line whose alignment was never read (0) counts as left.
    pText->nHorzAlign = nAlign == ALIGN_RIGHT ? CRText::ALIGN_RIGHT : nAlign == ALIGN_CENTRE ? CRText::ALIGN_CENTRE
                                                                                            : CRText::ALIGN_LEFT;
    const RichTextStyle& style = m_aStyles[0];
    pText->nWeight = style.bBold ? 1 : 0;
    pText->bUnderline = style.bUnderline;
    pText->bItalic = style.bItalic;
    pText->strFont = style.strFace;
    if (CRPrintColor* pColour = pText->pGetColor())
        pColour->vSet(style.crColour);
    // A positive fixed height wins over the style's size. Otherwise the first style's size is
    // used, and it is converted to paper only when heights are on paper and a view transform is at
    // hand.
    if (m_dHeight > 0.0)
        pText->dHeight = m_dHeight;
    else
    {
        pText->dHeight = style.dSize;
        CKapView* pView = pGetActiveKapView();
        if (m_bPaperHeight && pView != nullptr && pView->pCurTransform != nullptr)
            pText->dHeight = dWorldToPaper(style.dSize, *pView->pCurTransform) * m_dScaleRef;
    }
    pText->vSetLayer(nGetLayer());
    pText->vSetViewMask(nGetViewMask());
    return pText;
}

// Line ends stand between lines and not after the last one. They are the separator
// sRichtrParagraphs splits on, so lines "A" and "B" give "A\r\nB" and come back as two paragraphs.
CString RichText::strGetPlainText() const
{
    CString s;
    for (size_t j = 0; j < m_aLines.size(); ++j)
    {
        if (j > 0)
            s += "\r\n";
        for (const RichTextRun& run : m_aLines[j].aRuns)
            s += run.strText;
    }
    return s;
}

bool RichText::bGetAskedVariables(CStringArray& aVariables) const
{
    aVariables.RemoveAll();
    if (!m_bHasVariables)
        return false;
    // Without a document no list is collected, yet the answer is true, so a caller can receive
    // true together with an empty array.
    if (pGetActiveDoc() == nullptr)
        return true;
    vGetOverridableVariables(m_strRtf, aVariables);
    return aVariables.GetSize() > 0;
}

CString RichText::strRtfOnOneLine(const CString& strRtf)
{
    // Line ends in rich text only end a control word, so a space, which
    // does the same and is eaten with it, stands in for them there; anywhere
    // else they are dropped.
    CString s;
    // True while the characters copied last belong to a control word. "\par\r\nB" becomes "\par
    // B", because "\parB" would read as a different word, while "}\r\n{" becomes "}{". The \r
    // clears the flag, so the \n after it adds no second space.
    bool bInWord = false;
    for (int i = 0; i < strRtf.GetLength(); ++i)
    {
        const char c = strRtf[i];
        if (c == '\r' || c == '\n')
        {
            if (bInWord)
                s += ' ';
            bInWord = false;
            continue;
        }
        const bool bLetterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        // Only a letter after the backslash starts a control word; an escaped brace such as "\{"
        // does not.
        if (c == '\\')
            bInWord = i + 1 < strRtf.GetLength() && std::isalpha((unsigned char)strRtf[i + 1]) != 0;
        else if (!bLetterOrDigit)
            bInWord = false;
        s += c;
    }
    return s;
}

void RichText::vWriteRichTextEx(CRScriptOut& out) const
{
    // Anything but top and middle, 24 included, is written as 8.
    const int nVert = m_nVertAlign == VALIGN_TOP ? 0 : m_nVertAlign == VALIGN_MIDDLE ? 6 : 8;
    // The script is read line by line.
    out.vWriteLine("RichTextEx %.2f,%.2f,%d,%.2f,%d,%.2f,%.2f,%.2f, \"%s\"", m_ptAnchor.x, m_ptAnchor.y, nVert,
                   m_dAngle, (int)m_bPaperHeight, m_dHeight, m_dScaleRef, m_dSizeFactor,
                   (LPCSTR)strRtfOnOneLine(m_strRtf));
}
