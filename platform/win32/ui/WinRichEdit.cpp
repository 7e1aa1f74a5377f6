// The rich-edit control over a Qt text document. The document is the
// control's model: every character keeps its face, effects, colour and
// height in twips (held as properties of its format, so that the zoom only
// changes what is shown), every paragraph its alignment. RTF comes in and
// goes out through the platform's own reader and writer (WinRtf).
#include "platform/win32/ui/WinControls_p.h"

#include "platform/win32/WinRtf.h"
#include "platform/win32/ui/WinCtrl.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvui {

namespace {

// The format properties that carry what the program set.
enum
{
    // Ids above UserProperty have no meaning to Qt, so these values travel with a format without
    // affecting how it is drawn. qtFormat writes them beside the Qt properties that do the
    // drawing, and formatOf reads them back.
    PROP_TWIPS = QTextFormat::UserProperty + 1,
    PROP_AUTOCOLOUR,
    PROP_CHARSET,
    PROP_COLOUR,
    PROP_FACE,
};

// Twenty twips make a point, so 200 is 10 points.
constexpr int nDefaultTwips = 200;

// The way back from qtFormat. A property the format lacks keeps the fallback's value, so text that
// Qt formatted by itself, such as a fresh empty block, still gives a complete CharFormat.
kvrtf::CharFormat formatOf(const QTextCharFormat& f, const kvrtf::CharFormat& fallback)
{
    kvrtf::CharFormat c = fallback;
    if (f.hasProperty(PROP_FACE))
        c.face = fromQt(f.stringProperty(PROP_FACE));
    if (f.hasProperty(PROP_CHARSET))
        c.charset = f.intProperty(PROP_CHARSET);
    // Qt weights run on a scale while the model has one flag, so bold and anything heavier count
    // as bold.
    if (f.hasProperty(QTextFormat::FontWeight))
        c.bold = f.fontWeight() >= QFont::Bold;
    if (f.hasProperty(QTextFormat::FontItalic))
        c.italic = f.fontItalic();
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
        c.underline = f.fontUnderline();
    if (f.hasProperty(PROP_AUTOCOLOUR))
        c.autoColour = f.boolProperty(PROP_AUTOCOLOUR);
    if (f.hasProperty(PROP_COLOUR))
        c.colour = uint32_t(f.intProperty(PROP_COLOUR));
    // The height comes from the twips property and not from the font's point size, because the
    // point size has the zoom multiplied in and would feed it back into the model.
    if (f.hasProperty(PROP_TWIPS))
        c.twips = f.intProperty(PROP_TWIPS);
    return c;
}

// Builds the format that is stored and shown for a model format. The zoom enters the point size
// alone; the other properties are the same at any zoom, which is what lets applyZoom rebuild
// formats without loss.
QTextCharFormat qtFormat(const kvrtf::CharFormat& c, double dZoom)
{
    QTextCharFormat f;
    f.setProperty(PROP_FACE, toQt(c.face));
    f.setFontFamilies(QStringList{toQt(c.face)});
    f.setProperty(PROP_CHARSET, c.charset);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setProperty(PROP_AUTOCOLOUR, c.autoColour);
    // Stored as an int because that is what intProperty returns; formatOf casts it back to the
    // same 32 bits.
    f.setProperty(PROP_COLOUR, int(c.colour));
    // Automatic colour is drawn black, whatever the colour field holds.
    const uint32_t rgb = c.autoColour ? 0 : c.colour;
    // The colour is in COLORREF order with red in the low byte: 0x0000FF is pure red and 0xFF0000
    // pure blue.
    f.setForeground(QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)));
    f.setProperty(PROP_TWIPS, c.twips);
    // For example 200 twips at a zoom of 1.5 are 200 / 20 * 1.5 = 15 points. The floor of one
    // point matters at small zooms: 200 twips at 1/64 would be about 0.16 points, and Qt needs a
    // size above zero.
    f.setFontPointSize(std::max(1.0, c.twips / 20.0 * dZoom));
    return f;
}

Qt::Alignment qtAlign(int nAlign)
{
    // Values other than right and centre fall to left, so an unknown alignment from a caller still
    // gives a valid one.
    return nAlign == kvrtf::ALIGN_RIGHT ? Qt::AlignRight : nAlign == kvrtf::ALIGN_CENTRE ? Qt::AlignHCenter : Qt::AlignLeft;
}

int alignOf(const QTextBlockFormat& f)
{
    // The vertical bits are masked off first. Justified text and a block without an alignment both
    // come out as left.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return kvrtf::ALIGN_RIGHT;
    if (a & Qt::AlignHCenter)
        return kvrtf::ALIGN_CENTRE;
    return kvrtf::ALIGN_LEFT;
}

class RichEditImpl : public ControlImpl
{
public:
    // The order matters: m_doc must point to a document and m_default must have its height before
    // setPlain, which writes the record's first text into the one with the format of the other. A
    // record whose widget is missing or is no QTextEdit works on m_ownDoc.
    explicit RichEditImpl(WindowRec* p) : m_edit(qobject_cast<QTextEdit*>(p->widget.data()))
    {
        m_doc = m_edit ? m_edit->document() : &m_ownDoc;
        m_default.twips = nDefaultTwips;
        applyStyle(p);
        setPlain(p->strText);
    }

    // ---- the model -------------------------------------------------------------

    int length() const { return std::max(0, m_doc->characterCount() - 1); }

    // QTextEdit hands out a copy of its cursor, so moving or editing through the result does not
    // move the visible caret until it is given to setCursor.
    QTextCursor cursor() const { return m_edit ? m_edit->textCursor() : m_cursor; }

    void setCursor(const QTextCursor& c)
    {
        if (m_edit)
            m_edit->setTextCursor(c);
        else
            m_cursor = c;
    }

    // The format of the character at a position; a paragraph end has the
    // format its paragraph closed with.
    QTextCharFormat formatAt(int nPos) const
    {
        QTextBlock b = m_doc->findBlock(nPos);
        if (!b.isValid())
            return qtFormat(m_default, m_dZoom);
        // A block's length counts its paragraph end, so in "ab", "cd" the first block has length 3
        // and its end is position 2. The format of that end is kept as the char format of the
        // block after it; the last block has no successor and answers with its own.
        if (nPos >= b.position() + b.length() - 1) {
            QTextBlock next = b.next();
            return next.isValid() ? next.charFormat() : b.charFormat();
        }
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment fr = it.fragment();
            if (fr.isValid() && nPos >= fr.position() && nPos < fr.position() + fr.length())
                return fr.charFormat();
        }
        // Reached when no fragment covers the position.
        return b.charFormat();
    }

    // The pieces [start, end) of equal format in the range, paragraph ends
    // as pieces of their own.
    template <class F>
    void forEachPiece(int a, int b, F fn) const
    {
        // Each fragment is clipped to [a, b). With the paragraphs "ab" and "cd" in one format and
        // the range [1, 4), fn gets [1, 2), then the paragraph end [2, 3), then [3, 4). fn must
        // not change the document, since the walk holds iterators into it.
        for (QTextBlock blk = m_doc->findBlock(a); blk.isValid() && blk.position() < b; blk = blk.next()) {
            for (QTextBlock::iterator it = blk.begin(); !it.atEnd(); ++it) {
                QTextFragment fr = it.fragment();
                if (!fr.isValid())
                    continue;
                const int s = std::max(a, fr.position()), e = std::min(b, fr.position() + fr.length());
                if (s < e)
                    fn(s, e, fr.charFormat());
            }
            const int nEnd = blk.position() + blk.length() - 1;
            // The last block's end is not reported, as there is no following block to hold its
            // format.
            if (nEnd >= a && nEnd < b && blk.next().isValid())
                fn(nEnd, nEnd + 1, blk.next().charFormat());
        }
    }

    void clampSel(int& a, int& b) const
    {
        const int n = length();
        // A negative start drops the selection: both ends go to the caret and the given end is
        // ignored.
        if (a < 0) {
            QTextCursor c = cursor();
            a = b = c.position();
        }
        // A negative end means the end of the text. With a length of 5, (0, -1) becomes (0, 5) and
        // selects everything, while (7, 2) becomes (5, 2) and is swapped to (2, 5) below.
        if (b < 0 || b > n)
            b = n;
        if (a > n)
            a = n;
        if (a > b)
            std::swap(a, b);
    }

    void getSel(int& a, int& b) const
    {
        // The result is ordered with a <= b even when the user selected backwards, and the callers
        // rely on that.
        QTextCursor c = cursor();
        a = c.selectionStart();
        b = c.selectionEnd();
    }

    void setSel(int a, int b)
    {
        clampSel(a, b);
        QTextCursor c(m_doc);
        // The anchor goes to the lower end and the caret to the higher one, as clampSel has
        // already put them in order.
        c.setPosition(a);
        c.setPosition(b, QTextCursor::KeepAnchor);
        setCursor(c);
    }

    kvrtf::Document toModel(int a, int b) const
    {
        kvrtf::Document doc;
        doc.paragraphs.clear();
        // The bound is <= b, so a range that stops just after a paragraph end also yields the
        // paragraph starting there, with no runs. For "ab", "cd" the range (0, 3) gives "ab" and
        // an empty paragraph, and that second paragraph is what makes insertModel put the break
        // back; (0, 2) gives "ab" alone.
        for (QTextBlock blk = m_doc->findBlock(a); blk.isValid() && blk.position() <= b; blk = blk.next()) {
            kvrtf::Paragraph p;
            p.align = alignOf(blk.blockFormat());
            for (QTextBlock::iterator it = blk.begin(); !it.atEnd(); ++it) {
                QTextFragment fr = it.fragment();
                if (!fr.isValid())
                    continue;
                const int s = std::max(a, fr.position()), e = std::min(b, fr.position() + fr.length());
                if (s >= e)
                    continue;
                const QString t = fr.text().mid(s - fr.position(), e - s);
                p.runs.push_back(kvrtf::Run{formatOf(fr.charFormat(), m_default), fromQt(t)});
            }
            QTextBlock next = blk.next();
            // Takes the paragraph end's format from the following block, by the same rule as
            // formatAt.
            p.markFormat = formatOf(next.isValid() ? next.charFormat() : blk.charFormat(), m_default);
            doc.paragraphs.push_back(p);
            if (!next.isValid() || next.position() > b)
                break;
        }
        // The model goes out with at least one paragraph, even if no block was found.
        if (doc.paragraphs.empty())
            doc.paragraphs.push_back(kvrtf::Paragraph{});
        return doc;
    }

    // Puts the paragraphs in place of the range.
    void insertModel(QTextCursor& c, const kvrtf::Document& doc)
    {
        // The edit block joins the removal and all insertions into one undo step and one change
        // signal. The cursor is the caller's: it comes back standing after the inserted text,
        // ready for setCursor.
        c.beginEditBlock();
        c.removeSelectedText();
        for (size_t i = 0; i < doc.paragraphs.size(); ++i) {
            const kvrtf::Paragraph& p = doc.paragraphs[i];
            // The first paragraph goes into the block the cursor is in, so its alignment is
            // applied to that whole block, including text that was there before.
            QTextBlockFormat bf = c.blockFormat();
            bf.setAlignment(qtAlign(p.align));
            c.setBlockFormat(bf);
            for (const kvrtf::Run& r : p.runs)
                c.insertText(toQt(r.text), qtFormat(r.format, m_dZoom));
            if (i + 1 < doc.paragraphs.size()) {
                QTextBlockFormat nbf;
                nbf.setAlignment(qtAlign(doc.paragraphs[i + 1].align));
                // The new block gets the ending paragraph's mark format as its char format,
                // because formatAt, forEachPiece and toModel look for the mark there.
                c.insertBlock(nbf, qtFormat(p.markFormat, m_dZoom));
            } else if (p.runs.empty()) {
                // An empty last paragraph has no characters to carry its format, so the block
                // keeps it for text typed there later.
                c.setBlockCharFormat(qtFormat(p.markFormat, m_dZoom));
                c.setCharFormat(qtFormat(p.markFormat, m_dZoom));
            }
        }
        c.endEditBlock();
    }

    void setModel(const kvrtf::Document& doc)
    {
        // Clearing and filling the document raise textChanged. The flag makes userEdited ignore
        // those signals, so loading text does not count as the user's edit; callers update strText
        // and the modify flag themselves.
        m_bProgrammatic = true;
        m_doc->clear();
        QTextCursor c(m_doc);
        // After clear() the one remaining block has none of the control's properties, so it gets
        // the default format before any text arrives.
        c.setBlockCharFormat(qtFormat(m_default, m_dZoom));
        insertModel(c, doc);
        QTextCursor start(m_doc);
        setCursor(start);
        // Moving the caret does not settle what the next typed character looks like, so the
        // widget's typing format is set from the start of the new text.
        if (m_edit)
            m_edit->setCurrentCharFormat(formatAt(0));
        m_bProgrammatic = false;
    }

    void setPlain(const std::string& s) { setModel(kvrtf::docFromText(s, m_default)); }

    std::string plainText(int a, int b, const char* pszBreak) const
    {
        // Positions count a paragraph end as one character, but the text returned has pszBreak in
        // its place: "a", "b" spans 3 positions and gives 4 bytes with "\r\n". Results of this
        // method must not be used as document positions.
        QTextCursor c(m_doc);
        c.setPosition(a);
        c.setPosition(b, QTextCursor::KeepAnchor);
        QString t = c.selectedText();
        // selectedText() marks paragraph ends with U+2029 and line breaks inside a paragraph with
        // U+2028; both are turned into the caller's break before the text goes to the code page.
        t.replace(QChar::ParagraphSeparator, QString::fromLatin1(pszBreak));
        t.replace(QChar::LineSeparator, QString::fromLatin1(pszBreak));
        return fromQt(t);
    }

    std::string text() const { return plainText(0, length(), "\r\n"); }

    // ---- formats ---------------------------------------------------------------

    void fillCharFormat(CHARFORMAT& cf, const kvrtf::CharFormat& f, DWORD dwMask) const
    {
        // The fields are filled whatever the mask says. For a mixed selection they hold the first
        // piece's values, and the cleared mask bits tell the caller which of them do not hold
        // throughout.
        cf.dwMask = dwMask;
        cf.dwEffects = (f.bold ? CFE_BOLD : 0) | (f.italic ? CFE_ITALIC : 0) | (f.underline ? CFE_UNDERLINE : 0) |
                       (f.autoColour ? CFE_AUTOCOLOR : 0);
        cf.yHeight = f.twips;
        cf.yOffset = 0;
        cf.crTextColor = f.autoColour ? 0 : f.colour;
        cf.bCharSet = BYTE(f.charset);
        cf.bPitchAndFamily = 0;
        // Copying one byte less than the zeroed array holds keeps the name terminated; a longer
        // face name is cut.
        std::memset(cf.szFaceName, 0, sizeof cf.szFaceName);
        std::strncpy(cf.szFaceName, f.face.c_str(), sizeof cf.szFaceName - 1);
    }

    DWORD getCharFormat(WPARAM nWhich, CHARFORMAT* pcf) const
    {
        if (!pcf)
            return 0;
        const DWORD dwAll = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_FACE | CFM_SIZE | CFM_CHARSET |
                            CFM_STRIKEOUT | CFM_PROTECTED | CFM_OFFSET;
        if (nWhich == SCF_DEFAULT) {
            fillCharFormat(*pcf, m_default, dwAll);
            return pcf->dwMask;
        }
        int a, b;
        getSel(a, b);
        // Without a selection the answer is what typing would produce: the widget's current
        // format, or without a widget the format of the character before the caret, at position 0
        // that of the first one.
        if (a == b) {
            const QTextCharFormat f = m_edit ? m_edit->currentCharFormat() : (a > 0 ? formatAt(a - 1) : formatAt(0));
            fillCharFormat(*pcf, formatOf(f, m_default), dwAll);
            return pcf->dwMask;
        }
        bool bFirst = true;
        kvrtf::CharFormat first;
        DWORD dwMask = dwAll;
        // The first piece is the reference, and each later piece that differs in an attribute
        // clears its mask bit. If "ab" is bold and "cd" is not, selecting "abcd" returns a mask
        // without CFM_BOLD but with CFM_FACE if the faces agree.
        forEachPiece(a, b, [&](int, int, const QTextCharFormat& qf) {
            const kvrtf::CharFormat f = formatOf(qf, m_default);
            if (bFirst) {
                first = f;
                bFirst = false;
                return;
            }
            if (f.bold != first.bold) dwMask &= ~DWORD(CFM_BOLD);
            if (f.italic != first.italic) dwMask &= ~DWORD(CFM_ITALIC);
            if (f.underline != first.underline) dwMask &= ~DWORD(CFM_UNDERLINE);
            // Two automatic colours are equal whatever their colour fields hold, so the values are
            // compared just when neither side is automatic.
            if (f.autoColour != first.autoColour || (!f.autoColour && f.colour != first.colour)) dwMask &= ~DWORD(CFM_COLOR);
            if (f.face != first.face) dwMask &= ~DWORD(CFM_FACE);
            if (f.charset != first.charset) dwMask &= ~DWORD(CFM_CHARSET);
            if (f.twips != first.twips) dwMask &= ~DWORD(CFM_SIZE);
        });
        fillCharFormat(*pcf, first, dwMask);
        return dwMask;
    }

    static void mergeInto(kvrtf::CharFormat& f, const CHARFORMAT& cf)
    {
        // A bit in dwMask says that an attribute is to be set, the matching bit in dwEffects says
        // to what. CFM_BOLD in the mask without CFE_BOLD therefore takes bold away.
        if (cf.dwMask & CFM_BOLD) f.bold = (cf.dwEffects & CFE_BOLD) != 0;
        if (cf.dwMask & CFM_ITALIC) f.italic = (cf.dwEffects & CFE_ITALIC) != 0;
        if (cf.dwMask & CFM_UNDERLINE) f.underline = (cf.dwEffects & CFE_UNDERLINE) != 0;
        if (cf.dwMask & CFM_COLOR) {
            f.autoColour = (cf.dwEffects & CFE_AUTOCOLOR) != 0;
            f.colour = f.autoColour ? 0 : cf.crTextColor;
        }
        if (cf.dwMask & CFM_FACE) {
            // The name may fill the whole array without a closing zero, so its length is bounded
            // by the array.
            f.face = std::string(cf.szFaceName, strnlen(cf.szFaceName, sizeof cf.szFaceName));
            // A new face brings the structure's character set along even when the mask does not
            // name it.
            if (!(cf.dwMask & CFM_CHARSET))
                f.charset = cf.bCharSet;
        }
        if (cf.dwMask & CFM_CHARSET) f.charset = cf.bCharSet;
        // A height of zero or less is ignored and the old height stays.
        if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0) f.twips = int(cf.yHeight);
    }

    void applyToRange(int a, int b, const CHARFORMAT& cf)
    {
        // Piece by piece, so that what the mask leaves out stays as it was.
        std::vector<std::pair<std::pair<int, int>, kvrtf::CharFormat>> pieces;
        // The new formats are collected first and applied afterwards, because setting a format can
        // split or join the fragments that forEachPiece is walking over.
        forEachPiece(a, b, [&](int s, int e, const QTextCharFormat& qf) {
            kvrtf::CharFormat f = formatOf(qf, m_default);
            mergeInto(f, cf);
            pieces.push_back({{s, e}, f});
        });
        QTextCursor c(m_doc);
        c.beginEditBlock();
        for (auto& piece : pieces) {
            const int s = piece.first.first, e = piece.first.second;
            QTextBlock blk = m_doc->findBlock(s);
            // This piece is a paragraph end, so its format goes to the block that follows. For
            // "ab", "cd" the piece [2, 3) sets the second block's char format.
            if (e == s + 1 && s == blk.position() + blk.length() - 1 && blk.next().isValid()) {
                QTextCursor m(blk.next());
                m.setBlockCharFormat(qtFormat(piece.second, m_dZoom));
                continue;
            }
            c.setPosition(s);
            c.setPosition(e, QTextCursor::KeepAnchor);
            c.setCharFormat(qtFormat(piece.second, m_dZoom));
        }
        c.endEditBlock();
    }

    BOOL setCharFormat(WindowRec* p, WPARAM nWhich, const CHARFORMAT* pcf)
    {
        if (!pcf)
            return FALSE;
        if (nWhich & SCF_ALL) {
            // The range ends one past the last position; forEachPiece clips to what exists, so no
            // piece reaches beyond the text.
            applyToRange(0, length() + 1, *pcf);
            // Text typed at the end takes the new format too.
            if (m_edit) {
                kvrtf::CharFormat f = formatOf(m_edit->currentCharFormat(), m_default);
                mergeInto(f, *pcf);
                m_edit->setCurrentCharFormat(qtFormat(f, m_dZoom));
            }
            changed(p);
            return TRUE;
        }
        if (nWhich & SCF_SELECTION) {
            int a, b;
            getSel(a, b);
            // With just a caret no existing character changes. The merged format becomes the
            // widget's typing format, and since the text is the same, strText needs no update.
            if (a == b) {
                kvrtf::CharFormat f = formatOf(m_edit ? m_edit->currentCharFormat() : formatAt(std::max(0, a - 1)), m_default);
                mergeInto(f, *pcf);
                if (m_edit)
                    m_edit->setCurrentCharFormat(qtFormat(f, m_dZoom));
                // An empty document has no character to hold the format, so its block keeps it and
                // formatAt finds it there.
                if (length() == 0)
                    QTextCursor(m_doc).setBlockCharFormat(qtFormat(f, m_dZoom));
                return TRUE;
            }
            applyToRange(a, b, *pcf);
            changed(p);
            return TRUE;
        }
        // Neither flag set means the default format. It is also the fallback in formatOf, so the
        // change reaches characters that lack a property; characters written through qtFormat
        // carry all of them and keep theirs.
        mergeInto(m_default, *pcf);
        // The default format is what an empty control types with.
        if (length() == 0) {
            QTextCursor c(m_doc);
            c.setBlockCharFormat(qtFormat(m_default, m_dZoom));
            if (m_edit)
                m_edit->setCurrentCharFormat(qtFormat(m_default, m_dZoom));
        }
        return TRUE;
    }

    DWORD getParaFormat(PARAFORMAT* ppf) const
    {
        if (!ppf)
            return 0;
        int a, b;
        getSel(a, b);
        DWORD dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET;
        int nAlign = 0;
        bool bFirst = true;
        for (QTextBlock blk = m_doc->findBlock(a); blk.isValid(); blk = blk.next()) {
            const int n = alignOf(blk.blockFormat());
            if (bFirst)
                nAlign = n;
            else if (n != nAlign)
                dwMask &= ~DWORD(PFM_ALIGNMENT);
            bFirst = false;
            // Stops at the paragraph that holds the selection's end. A bare caret thus looks at
            // one paragraph, and a selection that ends at the very start of a paragraph includes
            // that paragraph.
            if (blk.position() + blk.length() - 1 >= b)
                break;
        }
        ppf->dwMask = dwMask;
        ppf->wNumbering = 0;
        ppf->dxStartIndent = ppf->dxRightIndent = ppf->dxOffset = 0;
        // The alignment numbers pass between the model and wAlignment unconverted, here and in
        // setParaFormat, so the two sets of constants have to agree. Zero is written as PFA_LEFT.
        ppf->wAlignment = WORD(nAlign ? nAlign : PFA_LEFT);
        ppf->cTabCount = 0;
        return dwMask;
    }

    BOOL setParaFormat(WindowRec* p, const PARAFORMAT* ppf)
    {
        // Alignment is the one paragraph property held, so a request without it succeeds and
        // changes nothing; a null pointer fails.
        if (!ppf || !(ppf->dwMask & PFM_ALIGNMENT))
            return ppf != nullptr;
        int a, b;
        getSel(a, b);
        // This cursor serves to group the changes into one undo step; the cursor made for each
        // block does the work.
        QTextCursor c(m_doc);
        c.beginEditBlock();
        for (QTextBlock blk = m_doc->findBlock(a); blk.isValid(); blk = blk.next()) {
            QTextCursor bc(blk);
            QTextBlockFormat bf = blk.blockFormat();
            bf.setAlignment(qtAlign(ppf->wAlignment));
            bc.setBlockFormat(bf);
            if (blk.position() + blk.length() - 1 >= b)
                break;
        }
        c.endEditBlock();
        changed(p);
        return TRUE;
    }

    // Shown sizes follow the zoom; the stored twips do not change.
    void applyZoom()
    {
        // Every format is rebuilt from its stored twips with the new m_dZoom, so rounding does not
        // add up over repeated zooming: 240 twips show as 24 points at 2/1 and return to 12 at
        // 1/1. Callers set m_dZoom first and hold m_bProgrammatic, as format changes also raise
        // textChanged.
        QTextCursor c(m_doc);
        c.beginEditBlock();
        for (QTextBlock blk = m_doc->begin(); blk.isValid(); blk = blk.next()) {
            QTextCursor bc(blk);
            // Block formats are converted too, since they hold the formats of paragraph ends and
            // of empty paragraphs.
            bc.setBlockCharFormat(qtFormat(formatOf(blk.charFormat(), m_default), m_dZoom));
            // Collected before applying, for the same reason as in applyToRange.
            std::vector<std::pair<std::pair<int, int>, kvrtf::CharFormat>> pieces;
            for (QTextBlock::iterator it = blk.begin(); !it.atEnd(); ++it) {
                QTextFragment fr = it.fragment();
                if (fr.isValid())
                    pieces.push_back({{fr.position(), fr.position() + fr.length()}, formatOf(fr.charFormat(), m_default)});
            }
            for (auto& piece : pieces) {
                c.setPosition(piece.first.first);
                c.setPosition(piece.first.second, QTextCursor::KeepAnchor);
                c.setCharFormat(qtFormat(piece.second, m_dZoom));
            }
        }
        c.endEditBlock();
        // The typing format is kept by the widget apart from the document; without this the next
        // typed character would have the size of the old zoom.
        if (m_edit)
            m_edit->setCurrentCharFormat(qtFormat(formatOf(m_edit->currentCharFormat(), m_default), m_dZoom));
    }

    // ---- streaming ---------------------------------------------------------------

    LRESULT streamIn(WindowRec* p, WPARAM wFormat, EDITSTREAM* es)
    {
        if (!es || !es->pfnCallback)
            return 0;
        std::string bytes;
        BYTE buf[4096];
        for (;;) {
            LONG got = 0;
            // The source is read until the callback reports an error or delivers nothing. Bytes
            // received before an error are still loaded, and the caller sees the error in dwError.
            es->dwError = es->pfnCallback(es->dwCookie, buf, sizeof(buf), &got);
            if (es->dwError || got <= 0)
                break;
            bytes.append((const char*)buf, size_t(got));
        }
        kvrtf::Document doc;
        // Formatting that the stream does not give comes from the place of insertion, or from the
        // default format when the whole text is replaced.
        const kvrtf::CharFormat base = (wFormat & SFF_SELECTION) ? formatOf(formatAt(cursor().selectionStart()), m_default) : m_default;
        if (wFormat & SF_RTF)
            kvrtf::bRead(bytes, doc, base);
        else
            doc = kvrtf::docFromText(bytes, base);
        if (wFormat & SFF_SELECTION) {
            // The copied cursor still has the selection, so insertModel replaces it; setCursor
            // then puts the visible caret behind the new text.
            QTextCursor c = cursor();
            m_bProgrammatic = true;
            insertModel(c, doc);
            m_bProgrammatic = false;
            setCursor(c);
        } else {
            setModel(doc);
        }
        // The guard kept userEdited out, so the record's text is refreshed here. Freshly streamed
        // text counts as unmodified, also when it replaced just the selection.
        p->strText = text();
        setModify(false);
        changed(p);
        // The result is the document's length in positions, not the number of bytes read.
        return LRESULT(length());
    }

    LRESULT streamOut(WPARAM wFormat, EDITSTREAM* es) const
    {
        if (!es || !es->pfnCallback)
            return 0;
        int a = 0, b = length();
        if (wFormat & SFF_SELECTION)
            getSel(a, b);
        std::string bytes = (wFormat & SF_RTF) ? kvrtf::strWrite(toModel(a, b)) : plainText(a, b, "\r\n");
        size_t nDone = 0;
        es->dwError = 0;
        // The callback is offered up to 4096 bytes at a time and may take fewer; the rest is
        // offered again. If it takes all it is given, 10000 bytes go out as 4096, 4096 and 1808.
        while (nDone < bytes.size()) {
            LONG nChunk = LONG(std::min<size_t>(bytes.size() - nDone, 4096));
            LONG nTaken = 0;
            es->dwError = es->pfnCallback(es->dwCookie, (LPBYTE)bytes.data() + nDone, nChunk, &nTaken);
            // Stopping when nothing was taken keeps a refusing callback from looping forever. The
            // return value counts the bytes taken until then.
            if (es->dwError || nTaken <= 0)
                break;
            nDone += size_t(nTaken);
        }
        return LRESULT(nDone);
    }

    // ---- messages ------------------------------------------------------------------

    void changed(WindowRec* p)
    {
        // While the control is rewriting its own document the text may be half built; whoever set
        // the flag refreshes strText when done.
        if (m_bProgrammatic)
            return;
        p->strText = text();
    }

    void setModify(bool b) { m_bModified = b; }

    void applyStyle(WindowRec* p)
    {
        if (m_edit)
            m_edit->setReadOnly((p->dwStyle & ES_READONLY) != 0);
    }

    void styleChanged(WindowRec* p, DWORD) override { applyStyle(p); }

    void userEdited(WindowRec* p)
    {
        // textChanged also fires for loads and zooming, which must neither mark the text modified
        // nor notify the parent.
        if (m_bProgrammatic)
            return;
        m_bModified = true;
        p->strText = text();
        // The handle is taken before the first notification, because the parent may destroy the
        // window while handling EN_UPDATE. After that p and this object may be gone, so rec(h) has
        // to be tested before m_dwEventMask is read again.
        HWND h = toHandle(p);
        if (m_dwEventMask & ENM_UPDATE)
            commandParent(p, EN_UPDATE);
        if (rec(h) && (m_dwEventMask & ENM_CHANGE))
            commandParent(p, EN_CHANGE);
    }

    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        // Each case counts as handled by default; a message that matches none leaves the switch
        // and sets this back to false.
        bHandled = true;
        switch (msg) {
        case WM_SETTEXT:
            // A null pointer sets an empty text. setModel silences the change signal, so the
            // parent gets no EN_CHANGE for this.
            setPlain(lParam ? (const char*)lParam : "");
            p->strText = text();
            setModify(false);
            return TRUE;
        case WM_GETTEXT:
            p->strText = text();
            return copyText(p->strText, lParam, wParam);
        case WM_GETTEXTLENGTH:
            return LRESULT(text().size());
        case EM_GETTEXTLENGTHEX: {
            const auto* g = (const GETTEXTLENGTHEX*)wParam;
            // The paragraphs "a" and "b" count as 4 with GTL_USECRLF and as 3 without, where a
            // paragraph end is one character.
            return (g && (g->flags & GTL_USECRLF)) ? LRESULT(text().size()) : LRESULT(length());
        }
        case EM_GETSEL: {
            int a, b;
            getSel(a, b);
            if (wParam)
                *(DWORD*)wParam = DWORD(a);
            if (lParam)
                *(DWORD*)lParam = DWORD(b);
            // The packed result has 16 bits for each end; the two pointers receive the full
            // values.
            return MAKELRESULT(a, b);
        }
        case EM_SETSEL:
            setSel(int(wParam), int(lParam));
            return 0;
        case EM_EXGETSEL: {
            int a, b;
            getSel(a, b);
            if (auto* cr = (CHARRANGE*)lParam) {
                cr->cpMin = a;
                cr->cpMax = b;
            }
            return b;
        }
        case EM_EXSETSEL:
            if (auto* cr = (const CHARRANGE*)lParam)
                setSel(int(cr->cpMin), int(cr->cpMax));
            {
                int a, b;
                getSel(a, b);
                return b;
            }
        case EM_GETSELTEXT: {
            int a, b;
            getSel(a, b);
            // A single "\r" per paragraph end keeps the text in step with the selection's
            // positions. The caller's buffer must have room for the text and the closing zero;
            // with a null pointer just the size is returned.
            const std::string s = plainText(a, b, "\r");
            if (lParam) {
                std::memcpy((char*)lParam, s.data(), s.size());
                ((char*)lParam)[s.size()] = 0;
            }
            return LRESULT(s.size());
        }
        case EM_REPLACESEL: {
            QTextCursor c = cursor();
            // The new text takes the typing format and, through the last argument below, the
            // current paragraph's alignment, which insertModel would otherwise replace.
            const QTextCharFormat f = m_edit ? m_edit->currentCharFormat() : formatAt(std::max(0, c.selectionStart() - 1));
            kvrtf::Document doc = kvrtf::docFromText(lParam ? (const char*)lParam : "", formatOf(f, m_default),
                                                     alignOf(c.blockFormat()));
            // m_bProgrammatic stays off here, so with a widget the replacement goes through
            // userEdited: it sets the modify flag and notifies the parent. The changed() call
            // below also serves a control without a widget.
            insertModel(c, doc);
            setCursor(c);
            changed(p);
            return 0;
        }
        case EM_GETCHARFORMAT:
            return getCharFormat(wParam, (CHARFORMAT*)lParam);
        case EM_SETCHARFORMAT:
            return setCharFormat(p, wParam, (const CHARFORMAT*)lParam);
        case EM_GETPARAFORMAT:
            return getParaFormat((PARAFORMAT*)lParam);
        case EM_SETPARAFORMAT:
            return setParaFormat(p, (const PARAFORMAT*)lParam);
        case EM_SETZOOM: {
            const int num = int(wParam), den = int(lParam);
            // 0/0 switches the zoom off. Otherwise the ratio must lie from 1/64 to 64, and a
            // refused request leaves the old zoom in place; 3/2 gives 1.5.
            if (num == 0 && den == 0) {
                m_nZoomNum = m_nZoomDen = 0;
                m_dZoom = 1.0;
            } else {
                if (num <= 0 || den <= 0)
                    return FALSE;
                const double r = double(num) / den;
                if (r < 1.0 / 64.0 || r > 64.0)
                    return FALSE;
                m_nZoomNum = num;
                m_nZoomDen = den;
                m_dZoom = r;
            }
            m_bProgrammatic = true;
            applyZoom();
            m_bProgrammatic = false;
            return TRUE;
        }
        case EM_GETZOOM:
            if (wParam)
                *(int*)wParam = m_nZoomNum;
            if (lParam)
                *(int*)lParam = m_nZoomDen;
            return TRUE;
        case EM_SETEVENTMASK: {
            const DWORD dwOld = m_dwEventMask;
            m_dwEventMask = DWORD(lParam);
            return dwOld;
        }
        case EM_GETEVENTMASK:
            return m_dwEventMask;
        case EM_HIDESELECTION:
            return 0;
        case EM_SETBKGNDCOLOR: {
            const COLORREF crOld = m_crBack;
            // A nonzero wParam asks for the system background, taken as white here, and lParam is
            // then ignored.
            m_crBack = wParam ? 0xFFFFFF : COLORREF(lParam);
            if (m_edit) {
                QPalette pal = m_edit->palette();
                pal.setColor(QPalette::Base, QColor(int(m_crBack & 0xFF), int((m_crBack >> 8) & 0xFF), int((m_crBack >> 16) & 0xFF)));
                m_edit->setPalette(pal);
            }
            return crOld;
        }
        case EM_LIMITTEXT:
        case EM_EXLIMITTEXT:
            m_nLimit = int(msg == EM_EXLIMITTEXT ? lParam : wParam);
            return 0;
        case EM_GETLIMITTEXT:
            // A limit that is unset, zero or negative is reported as 32767.
            return m_nLimit > 0 ? m_nLimit : 32767;
        case EM_SETREADONLY:
            if (wParam)
                p->dwStyle |= ES_READONLY;
            else
                p->dwStyle &= ~ES_READONLY;
            // The style bit is changed first because applyStyle reads it from the record.
            applyStyle(p);
            return TRUE;
        case EM_GETMODIFY:
            return m_bModified;
        case EM_SETMODIFY:
            setModify(wParam != 0);
            return 0;
        case EM_GETLINECOUNT:
            // Lines are paragraphs in all the line messages here; a paragraph wrapped over several
            // rows on screen counts once.
            return m_doc->blockCount();
        case EM_LINEINDEX: {
            int n = int(wParam);
            // -1 asks for the line with the caret. A number past the last line returns -1.
            if (n == -1)
                n = cursor().block().blockNumber();
            QTextBlock b = m_doc->findBlockByNumber(n);
            return b.isValid() ? b.position() : -1;
        }
        case EM_LINEFROMCHAR:
        case EM_EXLINEFROMCHAR: {
            int c = int(msg == EM_EXLINEFROMCHAR ? lParam : wParam);
            if (c < 0)
                c = cursor().selectionStart();
            c = std::min(c, length());
            return m_doc->findBlock(c).blockNumber();
        }
        case EM_LINELENGTH: {
            int c = int(wParam);
            if (c < 0)
                c = cursor().selectionStart();
            QTextBlock b = m_doc->findBlock(std::min(c, length()));
            // The block's length includes the paragraph end, which is not part of the line.
            return b.isValid() ? b.length() - 1 : 0;
        }
        case EM_GETLINE: {
            QTextBlock b = m_doc->findBlockByNumber(int(wParam));
            if (!b.isValid() || !lParam)
                return 0;
            const std::string s = fromQt(b.text());
            // The caller puts the buffer's capacity into its first WORD, so it must be read before
            // the text overwrites it. No closing zero is added: "abcdef" with a capacity of 4
            // copies "abcd" and returns 4.
            const WORD nMax = *(WORD*)lParam;
            const size_t n = std::min<size_t>(s.size(), nMax);
            std::memcpy((char*)lParam, s.data(), n);
            return LRESULT(n);
        }
        case EM_CANUNDO:
            return m_doc->isUndoAvailable();
        case EM_UNDO:
        case WM_UNDO:
            m_doc->undo();
            return TRUE;
        case EM_EMPTYUNDOBUFFER:
            m_doc->clearUndoRedoStacks();
            return 0;
        case EM_SCROLLCARET:
            if (m_edit)
                m_edit->ensureCursorVisible();
            return 0;
        case WM_CUT:
            if (m_edit) m_edit->cut();
            return 0;
        case WM_COPY:
            if (m_edit) m_edit->copy();
            return 0;
        case WM_PASTE:
            if (m_edit) m_edit->paste();
            return 0;
        case WM_CLEAR: {
            QTextCursor c = cursor();
            c.removeSelectedText();
            setCursor(c);
            changed(p);
            return 0;
        }
        case EM_STREAMIN:
            return streamIn(p, wParam, (EDITSTREAM*)lParam);
        case EM_STREAMOUT:
            return streamOut(wParam, (EDITSTREAM*)lParam);
        case WM_SETFONT:
            // What is shown comes from the character formats, so a window font changes nothing.
            return 0;
        case WM_GETDLGCODE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Shared with the plain edit controls; bHandled goes along by reference, so that
            // function can still pass the message on.
            return editCommonMessage(p, msg, bHandled);
        }
        bHandled = false;
        return 0;
    }

    // Null when the record has no QTextEdit; methods that test it then work on m_ownDoc and
    // m_cursor.
    QPointer<QTextEdit> m_edit;
    // A control without a widget still keeps its text.
    QTextDocument m_ownDoc;
    // Points to the widget's document or to m_ownDoc and is not owned through this pointer.
    QTextDocument* m_doc = nullptr;
    QTextCursor m_cursor;
    kvrtf::CharFormat m_default;
    // Follows from the two numbers below and must change together with them: 0/0 stands for no
    // zoom and goes with 1.0.
    double m_dZoom = 1.0;
    int m_nZoomNum = 0;
    int m_nZoomDen = 0;
    // Starts with no notifications, so the parent hears of edits once it sets a mask with
    // EM_SETEVENTMASK.
    DWORD m_dwEventMask = ENM_NONE;
    COLORREF m_crBack = 0xFFFFFF;
    int m_nLimit = 0;
    bool m_bModified = false;
    // Set around changes that the control makes itself, and tested by changed() and userEdited().
    // It is a plain flag and does not nest: the inner reset would end an outer one.
    bool m_bProgrammatic = false;
};

QWidget* makeRichEdit(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    auto* t = new QTextEdit;
    // Pasted text takes the format at the caret: outside formats would
    // bring sizes the control does not hold in twips.
    t->setAcceptRichText(false);
    t->setTabChangesFocus(true);
    // Either style turns wrapping off; otherwise lines wrap at the control's width.
    t->setLineWrapMode((p->dwStyle & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    // The connection captures the handle and looks the record up on each signal, so a signal that
    // comes after the record is gone finds nothing and is dropped.
    QObject::connect(t, &QTextEdit::textChanged, t, [h] {
        WindowRec* q = rec(h);
        if (!q)
            return;
        // The cast also yields null while the record has no implementation yet, so signals raised
        // that early are ignored.
        if (auto* impl = dynamic_cast<RichEditImpl*>(q->impl.get()))
            impl->userEdited(q);
    });
    return t;
}

ControlImpl* makeRichEditImpl(WindowRec* p) { return new RichEditImpl(p); }

} // namespace

void registerRichEditControls()
{
    // Both class names get the same widget and implementation, so a program sees the same
    // behaviour under either.
    registerControlClass(RICHEDIT_CLASS, makeRichEdit, makeRichEditImpl);
    registerControlClass("RichEdit50W", makeRichEdit, makeRichEditImpl);
}

} // namespace kvui
