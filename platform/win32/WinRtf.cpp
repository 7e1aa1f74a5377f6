/*
 * Turns RTF into a Document of paragraphs and formatted runs, and a Document back into RTF. bRead
 * hands text with the RTF signature to Reader and other text to docFromText. Reader passes over
 * the bytes once: run keeps the stack of group states and splits off control words, controlWord
 * changes the state or the table entry at hand, and addChar puts each character where the state
 * says. Fonts and colours are looked up in what has been gathered so far, so the tables must
 * precede the words that use them. strWrite writes words that Reader understands.
 */
#include "platform/win32/WinRtf.h"

#include "platform/afx/AfxCodePage.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace kvrtf {

namespace {

// One entry of the font table. The number is what \f refers to; it need not match the entry's
// place in the list.
struct FontEntry
{
    int number = 0;
    int charset = 0;
    std::string name;
};

struct Colour
{
    // Stays true for an entry without colour words, such as the empty first one of a usual table;
    // applyColour then picks the automatic colour.
    bool bAuto = true;
    // Red is the lowest byte: \red255\green128\blue0 gives 0x0080FF.
    uint32_t rgb = 0;
};

enum class Dest { Text, FontTable, ColourTable, Skip };

// All that a brace group confines. An opening brace saves a copy and the closing one brings it
// back, so what is set inside ends with the group. An inner group starts with the outer one's
// values, which is why everything nested in a skipped group is skipped too.
struct GroupState
{
    CharFormat format;
    int align = ALIGN_LEFT;
    Dest dest = Dest::Text;
    int uc = 1;
};

class Reader
{
public:
    Reader(const std::string& rtf, Document& doc, const CharFormat& defaults)
        : m_rtf(rtf), m_doc(doc), m_defaults(defaults)
    {
    }

    void run()
    {
        // Drops what the document held and opens a first paragraph, which addChar and endParagraph
        // need because they write to the last one.
        m_doc.paragraphs.assign(1, Paragraph{});
        GroupState state;
        state.format = m_defaults;
        std::vector<GroupState> stack;
        bool bFirstInGroup = false;
        size_t i = 0;
        const size_t n = m_rtf.size();
        int nSkipChars = 0;
        while (i < n) {
            const char c = m_rtf[i];
            if (c == '{') {
                stack.push_back(state);
                bFirstInGroup = true;
                ++i;
                continue;
            }
            if (c == '}') {
                // The brace closes an entry that lacks its semicolon; after one that had it,
                // finishFont does nothing. A closing brace with no open group leaves the state as
                // it is.
                if (state.dest == Dest::FontTable)
                    finishFont();
                if (!stack.empty()) {
                    const Dest inner = state.dest;
                    state = stack.back();
                    stack.pop_back();
                    // A font entry in its own group ends with the group.
                    if (inner == Dest::FontTable && state.dest == Dest::FontTable)
                        finishFont();
                }
                bFirstInGroup = false;
                ++i;
                continue;
            }
            // Line breaks in the source are layout and not text. They leave bFirstInGroup alone,
            // so \* may stand on the line after its brace.
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c != '\\') {
                ++i;
                if (nSkipChars > 0) {
                    --nSkipChars;
                    continue;
                }
                addChar(state, (unsigned char)c);
                bFirstInGroup = false;
                continue;
            }
            // A control symbol or word.
            ++i;
            if (i >= n)
                break;
            const char d = m_rtf[i];
            if (d == '*') {
                ++i;
                // Groups marked with \* are dropped whole, known or not, but only when the mark is
                // the first thing in the group.
                if (bFirstInGroup)
                    state.dest = Dest::Skip;
                continue;
            }
            if (d == '\'') {
                unsigned int v = 0;
                if (i + 2 < n + 0 && std::isxdigit((unsigned char)m_rtf[i + 1]) &&
                    std::isxdigit((unsigned char)m_rtf[i + 2]))
                    v = (unsigned int)std::strtoul(m_rtf.substr(i + 1, 2).c_str(), nullptr, 16);
                // The backslash is already passed, so three covers the quote and two digits: \'e9
                // adds the byte 0xE9. The whole escape counts as one fallback character.
                i += 3;
                if (nSkipChars > 0) {
                    --nSkipChars;
                    continue;
                }
                addChar(state, (unsigned char)v);
                bFirstInGroup = false;
                continue;
            }
            if (!std::isalpha((unsigned char)d)) {
                ++i;
                bFirstInGroup = false;
                switch (d) {
                case '\\': case '{': case '}': addChar(state, (unsigned char)d); break;
                case '~': addChar(state, 0xA0); break;
                case '_': addChar(state, '-'); break;
                // With CR LF after the backslash, the CR ends the paragraph and the LF is then
                // passed over as layout, so there is one break and not two.
                case '\r': case '\n': endParagraph(state); break;
                default: break; // \- optional hyphen, \: index entries
                }
                continue;
            }
            std::string word;
            while (i < n && std::isalpha((unsigned char)m_rtf[i]))
                word.push_back(m_rtf[i++]);
            bool bHasParam = false;
            long nParam = 0;
            if (i < n && (m_rtf[i] == '-' || std::isdigit((unsigned char)m_rtf[i]))) {
                const size_t nStart = i;
                ++i;
                while (i < n && std::isdigit((unsigned char)m_rtf[i]))
                    ++i;
                nParam = std::strtol(m_rtf.substr(nStart, i - nStart).c_str(), nullptr, 10);
                bHasParam = true;
            }
            // One blank belongs to the control word and is swallowed; a second one is text.
            if (i < n && m_rtf[i] == ' ')
                ++i;
            const bool bWasFirst = bFirstInGroup;
            bFirstInGroup = false;
            if (word == "u" && bHasParam) {
                // RTF gives the code as a signed 16-bit number, so -3913 stands for 61623. A
                // character that has no place in code page 1252 becomes "?".
                long cp = nParam < 0 ? nParam + 65536 : nParam;
                const int ch = KvUnicodeToCp1252(char32_t(cp));
                addChar(state, (unsigned char)(ch < 0 ? '?' : ch));
                nSkipChars = state.uc;
                continue;
            }
            controlWord(state, word, bHasParam, nParam, bWasFirst);
        }
        // Input that breaks off inside the font table still yields its last entry.
        if (state.dest == Dest::FontTable)
            finishFont();
        finishDocument(state);
    }

private:
    // The order of the tests matters: a skipped group ignores every word, then come the words that
    // change the destination, then those of the tables. Both table branches return, so there a
    // word cannot touch the text format; \f in the font table opens an entry, in the text it
    // selects one.
    void controlWord(GroupState& s, const std::string& w, bool bHasParam, long nParam, bool bFirst)
    {
        if (s.dest == Dest::Skip)
            return;
        if (w == "fonttbl") { s.dest = Dest::FontTable; m_font = FontEntry{}; return; }
        if (w == "colortbl") { s.dest = Dest::ColourTable; m_colour = Colour{}; return; }
        // Groups whose content is not read as body text. A group of an unlisted word that has no
        // \* mark is read as body text, so a further kind to be left out has to be added here.
        static const char* const kSkipped[] = {"stylesheet", "info", "pict", "object", "header", "footer",
                                              "headerl", "headerr", "footerl", "footerr", "listtable",
                                              "listoverridetable", "generator", "rsidtbl", "xmlnstbl",
                                              "latentstyles", "themedata", "datastore", "filetbl", "revtbl",
                                              "footnote", "field", "fldinst", "colorschememapping"};
        for (const char* k : kSkipped)
            if (w == k) {
                s.dest = Dest::Skip;
                return;
            }
        (void)bFirst;
        if (s.dest == Dest::FontTable) {
            // Closes the entry before, in case it had no semicolon, so that its name does not run
            // into the new one.
            if (w == "f") { finishFont(); m_font.number = int(nParam); m_bFontOpen = true; }
            else if (w == "fcharset") m_font.charset = int(nParam);
            return;
        }
        if (s.dest == Dest::ColourTable) {
            const int v = int(nParam) & 0xFF;
            if (w == "red") { m_colour.bAuto = false; m_colour.rgb = (m_colour.rgb & 0xFFFF00) | uint32_t(v); }
            else if (w == "green") { m_colour.bAuto = false; m_colour.rgb = (m_colour.rgb & 0xFF00FF) | (uint32_t(v) << 8); }
            else if (w == "blue") { m_colour.bAuto = false; m_colour.rgb = (m_colour.rgb & 0x00FFFF) | (uint32_t(v) << 16); }
            return;
        }
        // \b and \b1 switch on, \b0 switches off.
        const bool bOn = !bHasParam || nParam != 0;
        CharFormat& f = s.format;
        if (w == "par" || w == "line") endParagraph(s);
        else if (w == "pard") s.align = ALIGN_LEFT;
        else if (w == "ql" || w == "qj") s.align = ALIGN_LEFT;
        else if (w == "qr") s.align = ALIGN_RIGHT;
        else if (w == "qc") s.align = ALIGN_CENTRE;
        else if (w == "plain") f = plainFormat();
        else if (w == "b") f.bold = bOn;
        else if (w == "i") f.italic = bOn;
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth") f.underline = bOn;
        else if (w == "ulnone") f.underline = false;
        else if (w == "fs" && bHasParam && nParam > 0) f.twips = int(nParam) * 10;
        else if (w == "f" && bHasParam) applyFont(f, int(nParam));
        else if (w == "cf" && bHasParam) applyColour(f, int(nParam));
        else if (w == "deff" && bHasParam) m_nDefaultFont = int(nParam);
        else if (w == "uc" && bHasParam) s.uc = int(nParam);
        else if (w == "tab") addChar(s, '\t');
        else if (w == "emdash") addChar(s, 0x97);
        else if (w == "endash") addChar(s, 0x96);
        else if (w == "lquote") addChar(s, 0x91);
        else if (w == "rquote") addChar(s, 0x92);
        else if (w == "ldblquote") addChar(s, 0x93);
        else if (w == "rdblquote") addChar(s, 0x94);
        else if (w == "bullet") addChar(s, 0x95);
    }

    // \plain means RTF's own defaults, not the caller's: 240 twips are 12 points, the size RTF
    // assumes when none is given. The caller's face stays only if the default font is not in the
    // table.
    CharFormat plainFormat() const
    {
        CharFormat f = m_defaults;
        f.bold = f.italic = f.underline = false;
        f.autoColour = true;
        f.twips = 240;
        applyFontTo(f, m_nDefaultFont);
        return f;
    }

    void applyFont(CharFormat& f, int nNumber) const { applyFontTo(f, nNumber); }

    // The first entry with the number wins; an unknown number leaves face and charset as they
    // were.
    void applyFontTo(CharFormat& f, int nNumber) const
    {
        for (const FontEntry& e : m_fonts)
            if (e.number == nNumber) {
                f.face = e.name;
                f.charset = e.charset;
                return;
            }
    }

    void applyColour(CharFormat& f, int nIndex) const
    {
        // Index 0, an index outside the table and an entry without colour words all mean the
        // automatic colour.
        if (nIndex <= 0 || nIndex >= int(m_colours.size()) || m_colours[size_t(nIndex)].bAuto) {
            f.autoColour = true;
            f.colour = 0;
            return;
        }
        f.autoColour = false;
        f.colour = m_colours[size_t(nIndex)].rgb;
    }

    void finishFont()
    {
        // Called wherever an entry can end: semicolon, closing brace, the next \f, end of input.
        // The flag makes sure that an entry is stored once although several of these may follow
        // each other.
        if (!m_bFontOpen)
            return;
        std::string name = m_font.name;
        while (!name.empty() && (name.back() == ' ' || name.back() == ';'))
            name.pop_back();
        size_t nLead = 0;
        while (nLead < name.size() && name[nLead] == ' ')
            ++nLead;
        m_font.name = name.substr(nLead);
        m_fonts.push_back(m_font);
        m_font = FontEntry{};
        m_bFontOpen = false;
    }

    void addChar(GroupState& s, unsigned char ch)
    {
        if (s.dest == Dest::Skip)
            return;
        if (s.dest == Dest::FontTable) {
            if (ch == ';') {
                finishFont();
            } else {
                m_bFontOpen = true;
                m_font.name.push_back(char(ch));
            }
            return;
        }
        if (s.dest == Dest::ColourTable) {
            // The semicolon stores an entry even when it is empty, which keeps the indexes right:
            // ";\red255\green0\blue0;" makes index 0 automatic and index 1 red.
            if (ch == ';') {
                m_colours.push_back(m_colour);
                m_colour = Colour{};
            }
            return;
        }
        Paragraph& p = m_doc.paragraphs.back();
        p.align = s.align;
        // Formats are compared when a character arrives, not when a word changes them, so \b\b0
        // with no text between starts no new run.
        if (p.runs.empty() || p.runs.back().format != s.format)
            p.runs.push_back(Run{s.format, {}});
        p.runs.back().text.push_back(char(ch));
        m_bAnyText = true;
    }

    void endParagraph(GroupState& s)
    {
        if (s.dest != Dest::Text)
            return;
        Paragraph& p = m_doc.paragraphs.back();
        p.align = s.align;
        // The mark takes the format in force at the paragraph's end. The next paragraph is opened
        // at once, so there is one more of them than there were breaks until finishDocument
        // settles it.
        p.markFormat = s.format;
        m_doc.paragraphs.push_back(Paragraph{});
        m_doc.paragraphs.back().align = s.align;
        m_doc.paragraphs.back().markFormat = s.format;
        m_bParSeen = true;
    }

    void finishDocument(const GroupState& s)
    {
        // The \par that closes the last paragraph leaves an empty one behind;
        // the document's own last mark stands for it.
        Paragraph& last = m_doc.paragraphs.back();
        // "a\par b\par" has left a, b and an empty paragraph, which goes; "a\par b" keeps both.
        // Just one is dropped, so an empty line before the end stays, and at least one paragraph
        // always remains.
        if (m_bParSeen && last.runs.empty() && m_doc.paragraphs.size() > 1)
            m_doc.paragraphs.pop_back();
        else if (!m_bParSeen || !last.runs.empty())
            last.markFormat = s.format;
    }

    // The text and the document are held by reference and must outlive the Reader; the defaults
    // are a copy.
    const std::string& m_rtf;
    Document& m_doc;
    CharFormat m_defaults;
    std::vector<FontEntry> m_fonts;
    FontEntry m_font;
    bool m_bFontOpen = false;
    std::vector<Colour> m_colours;
    Colour m_colour;
    int m_nDefaultFont = 0;
    bool m_bParSeen = false;
    bool m_bAnyText = false;
};

// Bytes below 0x20 go out as hex because the reader drops raw line breaks, and bytes from 0x80 on
// to keep the output 7-bit: 0xE9 becomes \'e9. The blank after \tab ends the word and is not read
// as text.
void appendEscaped(std::string& out, const std::string& text)
{
    for (unsigned char ch : text) {
        if (ch == '\\' || ch == '{' || ch == '}') {
            out.push_back('\\');
            out.push_back(char(ch));
        } else if (ch == '\t') {
            out += "\\tab ";
        } else if (ch >= 0x80 || ch < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\'%02x", ch);
            out += buf;
        } else {
            out.push_back(char(ch));
        }
    }
}

} // namespace

bool bRead(const std::string& strRtf, Document& doc, const CharFormat& defaults)
{
    size_t nStart = 0;
    while (nStart < strRtf.size() && std::isspace((unsigned char)strRtf[nStart]))
        ++nStart;
    // False is no failure: the document is filled either way, and the result tells whether the
    // text was RTF or was taken as plain.
    if (strRtf.compare(nStart, 5, "{\\rtf") != 0) {
        doc = docFromText(strRtf, defaults);
        return false;
    }
    Reader(strRtf, doc, defaults).run();
    return true;
}

Document docFromText(const std::string& strText, const CharFormat& format, int nAlign)
{
    Document doc;
    doc.paragraphs.clear();
    Paragraph p;
    p.align = nAlign;
    p.markFormat = format;
    size_t i = 0;
    std::string line;
    auto flush = [&] {
        Paragraph q = p;
        if (!line.empty())
            q.runs.push_back(Run{format, line});
        doc.paragraphs.push_back(q);
        line.clear();
    };
    while (i < strText.size()) {
        const char c = strText[i];
        if (c == '\r' || c == '\n') {
            flush();
            // CR LF is one break; a CR or an LF alone is one as well.
            i += (c == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        line.push_back(c);
        ++i;
    }
    // Also runs for the text after the last break, so an empty text gives one empty paragraph and
    // "a\n" gives two, the second without runs.
    flush();
    return doc;
}

// Goes over the document twice, because the tables stand before the text. The first pass fills
// them through fontIndex and colourIndex, the second asks the same two for numbers. Each format
// written must have been gathered in the first pass, or its number would have no entry in the
// finished tables.
std::string strWrite(const Document& doc)
{
    // The tables hold every face and colour the text uses, in order of use.
    std::vector<std::pair<std::string, int>> fonts;
    std::vector<uint32_t> colours;
    auto fontIndex = [&](const CharFormat& f) {
        for (size_t k = 0; k < fonts.size(); ++k)
            if (fonts[k].first == f.face)
                return int(k);
        fonts.emplace_back(f.face, f.charset);
        return int(fonts.size() - 1);
    };
    auto colourIndex = [&](const CharFormat& f) {
        // Numbers of real colours start at 1, since 0 is the automatic one; the lone semicolon
        // that opens the written colour table holds that place.
        if (f.autoColour)
            return 0;
        for (size_t k = 0; k < colours.size(); ++k)
            if (colours[k] == f.colour)
                return int(k + 1);
        colours.push_back(f.colour);
        return int(colours.size());
    };
    for (const Paragraph& p : doc.paragraphs) {
        for (const Run& r : p.runs) {
            fontIndex(r.format);
            colourIndex(r.format);
        }
        fontIndex(p.markFormat);
        colourIndex(p.markFormat);
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl";
    char buf[96];
    for (size_t k = 0; k < fonts.size(); ++k) {
        std::snprintf(buf, sizeof buf, "{\\f%d\\fnil\\fcharset%d ", int(k), fonts[k].second);
        out += buf;
        out += fonts[k].first;
        out += ";}";
    }
    out += "}\r\n";
    if (!colours.empty()) {
        out += "{\\colortbl ;";
        for (uint32_t c : colours) {
            std::snprintf(buf, sizeof buf, "\\red%u\\green%u\\blue%u;", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            out += buf;
        }
        out += "}\r\n";
    }
    out += "\\viewkind4\\uc1\\pard";

    // The state the reader holds at each point; only changes are written.
    CharFormat cur;
    bool bFirst = true;
    int nFont = -1, nColour = 0, nAlign = ALIGN_LEFT;
    auto switchTo = [&](const CharFormat& f) {
        std::string words;
        const int nNewColour = colourIndex(f);
        if (bFirst || nNewColour != nColour) {
            std::snprintf(buf, sizeof buf, "\\cf%d", nNewColour);
            words += buf;
        }
        if (bFirst ? f.underline : f.underline != cur.underline)
            words += f.underline ? "\\ul" : "\\ulnone";
        if (bFirst ? f.bold : f.bold != cur.bold)
            words += f.bold ? "\\b" : "\\b0";
        if (bFirst ? f.italic : f.italic != cur.italic)
            words += f.italic ? "\\i" : "\\i0";
        const int nNewFont = fontIndex(f);
        if (bFirst || nNewFont != nFont) {
            std::snprintf(buf, sizeof buf, "\\f%d", nNewFont);
            words += buf;
        }
        if (bFirst || f.twips != cur.twips) {
            // Sizes are written in half points.
            const int nHalf = (f.twips + 5) / 10;
            std::snprintf(buf, sizeof buf, "\\fs%d", nHalf < 1 ? 1 : nHalf);
            words += buf;
        }
        cur = f;
        nColour = nNewColour;
        nFont = nNewFont;
        bFirst = false;
        // The blank keeps following text from being read as part of the last word. Without words
        // it would itself be read as text, so it is left out.
        if (!words.empty())
            out += words + " ";
    };
    for (const Paragraph& p : doc.paragraphs) {
        if (p.align != nAlign || bFirst) {
            // The header already ends in \pard, so the first paragraph adds at most its alignment
            // word. That needs no blank, as switchTo is sure to write words next while bFirst is
            // set.
            const bool bNewPard = p.align != nAlign && !bFirst;
            if (bNewPard)
                out += "\\pard";
            if (p.align == ALIGN_RIGHT)
                out += "\\qr";
            else if (p.align == ALIGN_CENTRE)
                out += "\\qc";
            // Text may follow at once; the blank ends the control word.
            if (bNewPard)
                out += " ";
            nAlign = p.align == ALIGN_RIGHT || p.align == ALIGN_CENTRE ? p.align : ALIGN_LEFT;
        }
        for (const Run& r : p.runs) {
            if (r.text.empty())
                continue;
            if (bFirst || r.format != cur)
                switchTo(r.format);
            appendEscaped(out, r.text);
        }
        // Must come before \par, as the reader takes the mark's format from its state at that
        // point. For a first paragraph without text this writes the full starting format.
        if (bFirst || p.markFormat != cur)
            switchTo(p.markFormat);
        out += "\\par\r\n";
    }
    out += "}";
    return out;
}

} // namespace kvrtf
