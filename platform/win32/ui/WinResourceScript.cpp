// The resource-script parser (no toolkit: the resource compiler uses it too).
#include "platform/win32/ui/WinResourceScript.h"

#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"

#include <cstdlib>
#include <cstring>
#include <functional>

namespace kvres {

namespace {

// Turns the text of a resource script into a filled Script: strings, menus, accelerator tables,
// toolbars, dialog trees and references to resource files. The text is first cut into lines of
// tokens, with blank and comment-only lines dropped, and a Parser then walks those lines from top
// to bottom. Its block parsers share one line cursor: each reads on from where its caller stopped
// and returns just past its own "end", which is what lets popups and dialog boxes nest. Dialog
// lines become a tree of nodes whose window styles start from a table of control kinds and are
// then changed by flag words, left to right. The first error stops everything and is reported as
// file:line: message.
struct Token
{
    std::string text;
    // Keeps "12" in quotes apart from a bare 12, and a quoted "end" apart from the keyword. The
    // quotes themselves are not kept in text, so this is the only trace of them.
    bool bQuoted = false;
};

// One source line that holds at least one token. The tokenizer drops lines without tokens, so the
// parser may read tokens[0] without a size check.
struct Line
{
    // Counted from 1 over all source lines, dropped ones included, so that error messages match
    // what an editor shows.
    int nLine = 0;
    std::vector<Token> tokens;
};

// Cuts the text at newlines first and then each line into tokens, so a quoted text can't run over
// a line end. On failure err is set, and lines holds what was read before the bad line.
bool tokenize(const std::string& text, std::vector<Line>& lines, std::string& err, const std::string& file)
{
    int nLine = 0;
    size_t i = 0, n = text.size();
    // The test is <= so that a text ending in a newline still gets a last, empty pass, with i
    // equal to n. That pass yields no tokens and leaves through the e == n test at the bottom.
    while (i <= n) {
        size_t e = text.find('\n', i);
        if (e == std::string::npos)
            e = n;
        ++nLine;
        std::string s = text.substr(i, e - i);
        i = e + 1;
        Line line;
        line.nLine = nLine;
        size_t k = 0;
        while (k < s.size()) {
            char c = s[k];
            // Skipping '\r' as a blank lets files with CRLF line ends parse like those with LF,
            // since the cut is made at '\n' alone.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++k;
                continue;
            }
            // Starts a comment only where a token could start. Inside a word such as a#b, or
            // inside quotes, the # is an ordinary character.
            if (c == '#')
                break;
            Token t;
            if (c == '"') {
                t.bQuoted = true;
                ++k;
                bool bClosed = false;
                while (k < s.size()) {
                    char d = s[k++];
                    if (d == '"') {
                        bClosed = true;
                        break;
                    }
                    // A backslash as the very last character of the line has nothing to escape; it
                    // is stored as it is, and the missing quote is then reported below.
                    if (d == '\\' && k < s.size()) {
                        char x = s[k++];
                        switch (x) {
                        case 'n': t.text.push_back('\n'); break;
                        case 't': t.text.push_back('\t'); break;
                        case 'r': t.text.push_back('\r'); break;
                        case '\\': t.text.push_back('\\'); break;
                        case '"': t.text.push_back('"'); break;
                        case 'x': {
                            // Takes the next two characters as the hex value, so \x41 gives 'A'
                            // and a small value needs its leading zero, as in \x09. Near the line
                            // end k may move past s.size(), which the loops treat as the end of
                            // the line.
                            std::string hex = s.substr(k, 2);
                            k += 2;
                            t.text.push_back(char(strtol(hex.c_str(), nullptr, 16)));
                            break;
                        }
                        default:
                            err = file + ":" + std::to_string(nLine) + ": unknown escape \\" + std::string(1, x);
                            return false;
                        }
                        // The escape has already stored its character, so this skips the push of
                        // the raw backslash in d.
                        continue;
                    }
                    t.text.push_back(d);
                }
                if (!bClosed) {
                    err = file + ":" + std::to_string(nLine) + ": text without its closing quote";
                    return false;
                }
            } else {
                // A quote ends a bare word as well as a blank does, so abc"def" gives two tokens,
                // abc and the quoted def, with no space needed between them.
                while (k < s.size() && s[k] != ' ' && s[k] != '\t' && s[k] != '\r' && s[k] != '"')
                    t.text.push_back(s[k++]);
            }
            // A quoted text with nothing in it still becomes a token. The parser checks token
            // counts and positions, so dropping it would turn a valid line with an empty caption
            // into an error.
            line.tokens.push_back(t);
        }
        if (!line.tokens.empty())
            lines.push_back(line);
        if (e == n)
            break;
    }
    return true;
}

// True only when strtol uses up the whole bare word. Base 0 means that 0x1F is hex, a leading zero
// is octal (010 is 8) and a sign is accepted, so callers that need a positive value test for it
// themselves.
bool isNumber(const Token& t)
{
    if (t.bQuoted || t.text.empty())
        return false;
    char* end = nullptr;
    strtol(t.text.c_str(), &end, 0);
    return end && *end == 0;
}

// Expects a token that has passed isNumber. Other text would quietly give the value of its leading
// digits, or 0.
long toNumber(const Token& t) { return strtol(t.text.c_str(), nullptr, 0); }

// Recursive-descent parser over the token lines. Its methods return false once err is set, and
// callers pass that straight up without touching err, so the message keeps the place where the
// problem was found.
struct Parser
{
    // Held by reference, so the vector must outlive the parser. The methods also keep references
    // to single lines while nested calls run, which works because nothing changes the vector
    // during parsing.
    const std::vector<Line>& lines;
    std::string file;
    std::string& err;
    Script& out;
    // Index of the next unread line, shared by all block parsers. Each one steps past a line as it
    // reads it, so a nested block carries on without being told where to start.
    size_t pos = 0;

    // Returns false so that a caller can report and leave in one statement, as in return fail(l,
    // "...").
    bool fail(const Line& l, const std::string& msg)
    {
        err = file + ":" + std::to_string(l.nLine) + ": " + msg;
        return false;
    }

    // Compares bare words only and is case-sensitive: End does not close a block, and neither does
    // a quoted "end".
    bool word(const Token& t, const char* w) const { return !t.bQuoted && t.text == w; }

    // Handles the top-level statements. One-line statements are finished here; the others hand
    // over to a block parser that returns with pos after the matching "end", so the next pass
    // again sees a top-level line.
    bool parse()
    {
        while (pos < lines.size()) {
            const Line& l = lines[pos++];
            const auto& t = l.tokens;
            const std::string& kw = t[0].text;
            if (word(t[0], "string")) {
                if (t.size() != 3 || !isNumber(t[1]) || !t[2].bQuoted)
                    return fail(l, "string wants an id and a quoted text");
                if (!addString(l, UINT(toNumber(t[1])), t[2].text))
                    return false;
            } else if (word(t[0], "strings")) {
                if (!parseStrings())
                    return false;
            } else if (word(t[0], "menu")) {
                if (t.size() != 2 || !isNumber(t[1]))
                    return fail(l, "menu wants an id");
                Menu m;
                m.nId = UINT(toNumber(t[1]));
                // Tested before the items are read, so the error points at the second menu header
                // and not at some line inside its block. Accelerators, toolbars and dialogs do the
                // same.
                if (out.menus.count(m.nId))
                    return fail(l, "menu " + t[1].text + " is defined twice");
                if (!parseMenuItems(m.items))
                    return false;
                // Stored only once the whole block has parsed, so a menu that breaks off halfway
                // doesn't reach the Script.
                out.menus[m.nId] = m;
            } else if (word(t[0], "accelerators")) {
                if (t.size() != 2 || !isNumber(t[1]))
                    return fail(l, "accelerators wants an id");
                Accelerators a;
                a.nId = UINT(toNumber(t[1]));
                if (out.accelerators.count(a.nId))
                    return fail(l, "accelerators " + t[1].text + " are defined twice");
                if (!parseAccelerators(a))
                    return false;
                out.accelerators[a.nId] = a;
            } else if (word(t[0], "toolbar")) {
                // Two tokens or four: a width without a height is refused. With two, the size
                // stays at whatever a new ToolBar starts with.
                if ((t.size() != 2 && t.size() != 4) || !isNumber(t[1]) || (t.size() == 4 && (!isNumber(t[2]) || !isNumber(t[3]))))
                    return fail(l, "toolbar wants an id and optionally the image width and height");
                ToolBar b;
                b.nId = UINT(toNumber(t[1]));
                if (t.size() == 4) {
                    b.nWidth = int(toNumber(t[2]));
                    b.nHeight = int(toNumber(t[3]));
                    if (b.nWidth <= 0 || b.nHeight <= 0)
                        return fail(l, "a toolbar image has a positive width and height");
                }
                if (out.toolbars.count(b.nId))
                    return fail(l, "toolbar " + t[1].text + " is defined twice");
                if (!parseToolBar(b))
                    return false;
                out.toolbars[b.nId] = b;
            } else if (word(t[0], "dialog")) {
                if (!parseDialog(l))
                    return false;
            } else if (word(t[0], "bitmap") || word(t[0], "icon")) {
                if (t.size() != 3 || !isNumber(t[1]) || !t[2].bQuoted)
                    return fail(l, kw + " wants an id and a quoted file name");
                // The resource type is derived from the keyword, while the data statement below
                // takes it from the script. Only the file name is recorded here; the file itself
                // is not opened.
                out.files.push_back({kw == "bitmap" ? "BITMAP" : "ICON", UINT(toNumber(t[1])), t[2].text});
            } else if (word(t[0], "data")) {
                if (t.size() != 4 || t[1].bQuoted || !isNumber(t[2]) || !t[3].bQuoted)
                    return fail(l, "data wants a type name, an id and a quoted file name");
                out.files.push_back({t[1].text, UINT(toNumber(t[2])), t[3].text});
            } else {
                return fail(l, "unknown statement '" + kw + "'");
            }
        }
        return true;
    }

    // Both the single string statement and the lines of a strings block come through here, so an
    // id used once in each form is still caught as a duplicate.
    bool addString(const Line& l, UINT id, const std::string& s)
    {
        if (out.strings.count(id))
            return fail(l, "string " + std::to_string(id) + " is defined twice");
        out.strings[id] = s;
        return true;
    }

    // Reads id and text pairs up to "end". Each string goes into the Script at once, so the ones
    // before a faulty line are already stored when this returns false.
    bool parseStrings()
    {
        while (pos < lines.size()) {
            const Line& l = lines[pos++];
            const auto& t = l.tokens;
            if (word(t[0], "end"))
                return true;
            if (t.size() != 2 || !isNumber(t[0]) || !t[1].bQuoted)
                return fail(l, "a string-table line is an id and a quoted text");
            if (!addString(l, UINT(toNumber(t[0])), t[1].text))
                return false;
        }
        // lines can't be empty here, because the header of the block was read from it. The last
        // line of the script is named, as the "end" was looked for up to there.
        return fail(lines.back(), "strings without end");
    }

    // Adds to flags and never clears it, so bits the caller has set beforehand, such as MF_POPUP,
    // survive. The from index skips the tokens already read: 3 for an item (word, id, text), 2 for
    // a popup (word, text).
    bool menuFlags(const Line& l, size_t from, UINT& flags)
    {
        const auto& t = l.tokens;
        for (size_t i = from; i < t.size(); ++i) {
            const std::string& w = t[i].text;
            if (w == "grayed")
                flags |= MF_GRAYED;
            else if (w == "disabled")
                flags |= MF_DISABLED;
            else if (w == "checked")
                flags |= MF_CHECKED;
            else if (w == "break")
                flags |= MF_MENUBREAK;
            else if (w == "barbreak")
                flags |= MF_MENUBARBREAK;
            else if (w == "help")
                flags |= MF_HELP;
            else
                return fail(l, "unknown menu flag '" + w + "'");
        }
        return true;
    }

    // Reads one menu level and calls itself for each popup, so every popup needs its own "end".
    // With popup, item, end, item, end, the first "end" closes the popup and the second the menu,
    // leaving the last item beside the popup.
    bool parseMenuItems(std::vector<MenuItem>& items)
    {
        while (pos < lines.size()) {
            const Line& l = lines[pos++];
            const auto& t = l.tokens;
            if (word(t[0], "end"))
                return true;
            MenuItem mi;
            if (word(t[0], "separator")) {
                mi.nFlags = MF_SEPARATOR;
            } else if (word(t[0], "item")) {
                if (t.size() < 3 || !isNumber(t[1]) || !t[2].bQuoted)
                    return fail(l, "item wants an id and a quoted text");
                mi.nId = UINT(toNumber(t[1]));
                mi.strText = t[2].text;
                if (!menuFlags(l, 3, mi.nFlags))
                    return false;
            } else if (word(t[0], "popup")) {
                if (t.size() < 2 || !t[1].bQuoted)
                    return fail(l, "popup wants a quoted text");
                mi.strText = t[1].text;
                mi.nFlags = MF_POPUP;
                if (!menuFlags(l, 2, mi.nFlags))
                    return false;
                // The nested call fills mi.items and moves pos beyond the popup's "end"; only then
                // is mi complete and copied into items below.
                if (!parseMenuItems(mi.items))
                    return false;
            } else {
                return fail(l, "a menu holds item, separator and popup lines");
            }
            items.push_back(mi);
        }
        return fail(lines.back(), "menu without end");
    }

    // Tries the named keys first, then function keys, numeric-pad digits and last single letters
    // or digits. The name must not be empty, since name[0] is read; the caller sees to that. key
    // is left alone when nothing matches.
    bool keyOf(const std::string& name, WORD& key)
    {
        static const std::pair<const char*, WORD> kNames[] = {
            {"Delete", VK_DELETE}, {"Del", VK_DELETE}, {"Insert", VK_INSERT}, {"Ins", VK_INSERT},
            {"Escape", VK_ESCAPE}, {"Esc", VK_ESCAPE}, {"Enter", VK_RETURN}, {"Return", VK_RETURN},
            {"Tab", VK_TAB}, {"Space", VK_SPACE}, {"Back", VK_BACK}, {"Backspace", VK_BACK},
            {"Home", VK_HOME}, {"End", VK_END}, {"PageUp", VK_PRIOR}, {"Prior", VK_PRIOR},
            {"PageDown", VK_NEXT}, {"Next", VK_NEXT}, {"Left", VK_LEFT}, {"Right", VK_RIGHT},
            {"Up", VK_UP}, {"Down", VK_DOWN}, {"Add", VK_ADD}, {"Subtract", VK_SUBTRACT},
            {"Multiply", VK_MULTIPLY}, {"Divide", VK_DIVIDE}, {"Plus", VK_OEM_PLUS}, {"Minus", VK_OEM_MINUS},
            {"Comma", VK_OEM_COMMA}, {"Period", VK_OEM_PERIOD}, {"Pause", VK_PAUSE}, {"Apps", VK_APPS}};
        for (const auto& k : kNames)
            if (strcasecmp(k.first, name.c_str()) == 0) {
                key = k.second;
                return true;
            }
        // The digit test keeps a lone F for the single-letter case below. F5 gives VK_F1 + 4,
        // while F25 is out of range and ends as an unknown key.
        if ((name[0] == 'F' || name[0] == 'f') && name.size() > 1 && isdigit((unsigned char)name[1])) {
            int f = atoi(name.c_str() + 1);
            if (f >= 1 && f <= 24) {
                key = WORD(VK_F1 + f - 1);
                return true;
            }
        }
        // Num7 gives VK_NUMPAD0 + 7. Unlike the table and the F keys, this prefix must be written
        // with exactly this case.
        if (name.rfind("Num", 0) == 0 && name.size() == 4 && isdigit((unsigned char)name[3])) {
            key = WORD(VK_NUMPAD0 + (name[3] - '0'));
            return true;
        }
        // The virtual-key codes of letters and digits equal the ASCII codes of A to Z and 0 to 9.
        // That is why a lower-case letter has to be raised: 'a' as 0x61 would be the code of
        // VK_NUMPAD1.
        if (name.size() == 1 && (isalnum((unsigned char)name[0]))) {
            key = WORD(toupper((unsigned char)name[0]));
            return true;
        }
        return false;
    }

    // Collects the command ids in order, with 0 standing for a separator. This is why a button id
    // must be greater than 0: button 0 would be taken for a gap.
    bool parseToolBar(ToolBar& b)
    {
        while (pos < lines.size()) {
            const Line& l = lines[pos++];
            const auto& t = l.tokens;
            if (word(t[0], "end"))
                return true;
            if (word(t[0], "separator") && t.size() == 1)
                b.items.push_back(0);
            else if (word(t[0], "button") && t.size() == 2 && isNumber(t[1]) && toNumber(t[1]) > 0)
                b.items.push_back(UINT(toNumber(t[1])));
            else
                return fail(l, "a toolbar line is 'button <id>' or 'separator'");
        }
        return fail(lines.back(), "toolbar without end");
    }

    bool parseAccelerators(Accelerators& a)
    {
        while (pos < lines.size()) {
            const Line& l = lines[pos++];
            const auto& t = l.tokens;
            if (word(t[0], "end"))
                return true;
            if (t.size() != 2 || !isNumber(t[1]))
                return fail(l, "an accelerator line is a key and a command id");
            AccelEntry e;
            e.cmd = WORD(toNumber(t[1]));
            // A quoted key is a character accelerator and takes no modifiers. A bare key is a
            // virtual key, marked by FVIRTKEY, so "a" in quotes and a bare a are different
            // entries.
            if (t[0].bQuoted) {
                if (t[0].text.size() != 1)
                    return fail(l, "a character accelerator is one character");
                // Going through unsigned char keeps characters above 0x7F in the low byte: 0xE9
                // stays 0x00E9, where a signed char would be widened to 0xFFE9.
                e.key = WORD((unsigned char)t[0].text[0]);
            } else {
                e.fVirt = FVIRTKEY;
                std::string s = t[0].text;
                size_t p;
                // Peels modifiers off the front. Ctrl+Shift+F5 first sets FCONTROL and leaves
                // Shift+F5, then sets FSHIFT and leaves F5 for keyOf. The size test stops at a
                // trailing '+', so s never becomes empty; the plus key is written Plus.
                while ((p = s.find('+')) != std::string::npos && p + 1 < s.size()) {
                    std::string m = s.substr(0, p);
                    s = s.substr(p + 1);
                    if (strcasecmp(m.c_str(), "Ctrl") == 0)
                        e.fVirt |= FCONTROL;
                    else if (strcasecmp(m.c_str(), "Shift") == 0)
                        e.fVirt |= FSHIFT;
                    else if (strcasecmp(m.c_str(), "Alt") == 0)
                        e.fVirt |= FALT;
                    else
                        return fail(l, "unknown modifier '" + m + "'");
                }
                if (!keyOf(s, e.key))
                    return fail(l, "unknown key '" + s + "'");
            }
            a.entries.push_back(e);
        }
        return fail(lines.back(), "accelerators without end");
    }

    // ---- dialogs ----------------------------------------------------------------

    bool parseDialog(const Line& l)
    {
        // The header line l was already consumed by parse(). Its options are gathered first,
        // because the style depends on several of them together; then the body is read and the
        // radio groups are marked.
        const auto& t = l.tokens;
        if (t.size() < 3 || !isNumber(t[1]) || !t[2].bQuoted)
            return fail(l, "dialog wants an id and a quoted caption");
        DialogTemplate d;
        d.nId = UINT(toNumber(t[1]));
        if (out.dialogs.count(d.nId))
            return fail(l, "dialog " + t[1].text + " is defined twice");
        d.strCaption = t[2].text;
        // These can't go straight into the style: whether the dialog is a child decides which base
        // style applies, and that word may come after the others on the line.
        bool bChild = false, bResizable = false, bNoSysMenu = false, bNoCaption = false;
        DWORD extra = 0, extraEx = 0;
        for (size_t i = 3; i < t.size(); ++i) {
            const std::string& w = t[i].text;
            // Reads the number behind the current option and moves i onto it, so the for loop's
            // ++i goes on to the next word. In width 300 height 200, i stands on 300 after the
            // call and height comes next.
            auto number = [&](int& v) {
                if (i + 1 >= t.size() || !isNumber(t[i + 1]))
                    return fail(l, w + " wants a number");
                v = int(toNumber(t[++i]));
                return true;
            };
            if (w == "child")
                bChild = true;
            else if (w == "resizable")
                bResizable = true;
            else if (w == "nosysmenu")
                bNoSysMenu = true;
            else if (w == "nocaption")
                bNoCaption = true;
            else if (w == "contexthelp")
                extraEx |= WS_EX_CONTEXTHELP;
            else if (w == "minimizebox")
                extra |= WS_MINIMIZEBOX;
            else if (w == "maximizebox")
                extra |= WS_MAXIMIZEBOX;
            else if (w == "centre" || w == "center")
                extra |= DS_CENTER;
            else if (w == "control")
                extra |= DS_CONTROL;
            else if (w == "visible")
                extra |= WS_VISIBLE;
            else if (w == "clipchildren")
                extra |= WS_CLIPCHILDREN;
            else if (w == "toolwindow")
                extraEx |= WS_EX_TOOLWINDOW;
            else if (w == "width") {
                if (!number(d.nWidth))
                    return false;
            } else if (w == "height") {
                if (!number(d.nHeight))
                    return false;
            } else if (w == "font") {
                // font takes two tokens, so both must exist before they are read; i then steps
                // over them together.
                if (i + 2 >= t.size() || !t[i + 1].bQuoted || !isNumber(t[i + 2]))
                    return fail(l, "font wants a quoted name and a point size");
                d.strFont = t[i + 1].text;
                d.nPointSize = int(toNumber(t[i + 2]));
                i += 2;
            } else if (w == "style") {
                int v = 0;
                if (!number(v))
                    return false;
                extra |= DWORD(v);
            } else if (w == "exstyle") {
                int v = 0;
                if (!number(v))
                    return false;
                extraEx |= DWORD(v);
            } else
                return fail(l, "unknown dialog option '" + w + "'");
        }
        // A child dialog gets neither caption nor system menu, so nocaption and nosysmenu make no
        // difference to it. A top-level dialog has both unless told otherwise, plus either a
        // sizing border or the fixed modal frame.
        if (bChild)
            d.dwStyle = WS_CHILD | DS_CONTROL;
        else {
            d.dwStyle = WS_POPUP | (bNoCaption ? 0 : WS_CAPTION) | (bNoSysMenu ? 0 : WS_SYSMENU);
            d.dwStyle |= bResizable ? WS_THICKFRAME : DS_MODALFRAME;
        }
        if (bChild && bResizable)
            d.dwStyle |= WS_THICKFRAME;
        // The explicit options are added after the base style, so they can add bits but not remove
        // any. DS_SETFONT tells Windows that the template carries a font, and it is set whether or
        // not the script names one.
        d.dwStyle |= extra | DS_SETFONT;
        d.dwExStyle = extraEx;
        // The lines directly under the dialog header are laid out as a column, without the script
        // having to say so.
        d.body.kind = DlgNode::Column;
        if (!parseBody(d.body, l))
            return false;
        // Has to wait for the complete tree, as the control that ends a run of radio buttons may
        // sit in a later box than the run itself.
        markRadioGroups(d.body);
        out.dialogs[d.nId] = d;
        return true;
    }

    // Reads the children of one box up to its "end" and calls itself for every box inside. start
    // is the line that opened the box; when the "end" is missing, that line is reported, which
    // helps more than the last line of the file when boxes are nested.
    bool parseBody(DlgNode& box, const Line& start)
    {
        while (pos < lines.size()) {
            const Line& l = lines[pos++];
            const auto& t = l.tokens;
            const std::string& w = t[0].text;
            if (t[0].bQuoted)
                return fail(l, "a dialog line starts with a kind word");
            if (w == "end")
                return true;
            DlgNode n;
            if (w == "row" || w == "column" || w == "overlay") {
                n.kind = w == "row" ? DlgNode::Row : w == "column" ? DlgNode::Column : DlgNode::Overlay;
                if (t.size() != 1)
                    return fail(l, w + " stands alone on its line");
                if (!parseBody(n, l))
                    return false;
            } else if (w == "group") {
                n.kind = DlgNode::Group;
                n.strKind = "group";
                n.strClass = WC_BUTTON;
                n.dwStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
                // The id and the caption of a group are both optional, but come in this order. i
                // moves on only past what is there, so group "Options" and group 10 "Options" both
                // reach the flags correctly.
                size_t i = 1;
                if (i < t.size() && isNumber(t[i]))
                    n.nId = int(toNumber(t[i++]));
                if (i < t.size() && t[i].bQuoted)
                    n.strText = t[i++].text;
                if (!commonFlags(l, i, n))
                    return false;
                if (!parseBody(n, l))
                    return false;
            } else if (w == "buttons") {
                n.kind = DlgNode::Buttons;
                // Alignment is stored as 0 for right, 1 for left and 2 for center. If several
                // words are given, the last one counts.
                for (size_t i = 1; i < t.size(); ++i) {
                    if (t[i].text == "left")
                        n.nAlign = 1;
                    else if (t[i].text == "center" || t[i].text == "centre")
                        n.nAlign = 2;
                    else if (t[i].text == "right")
                        n.nAlign = 0;
                    else
                        return fail(l, "buttons takes left, center or right");
                }
                if (!parseBody(n, l))
                    return false;
            } else if (w == "stretch") {
                n.kind = DlgNode::Stretch;
            } else if (w == "space") {
                n.kind = DlgNode::Space;
                if (t.size() != 2 || !isNumber(t[1]))
                    return fail(l, "space wants a number of pixels");
                n.nSpace = int(toNumber(t[1]));
            } else {
                // Any word that is not a layout word is taken as a control kind, so a misspelt row
                // or column is reported from there as an unknown control kind.
                if (!parseControl(l, n))
                    return false;
            }
            // The node may hold a whole subtree, so it is moved instead of copied; n is not used
            // again in this pass.
            box.children.push_back(std::move(n));
        }
        return fail(start, "a block without end");
    }

    // What a control kind starts with: the script word, the window class and the default styles.
    // WS_CHILD and WS_VISIBLE are left out, because parseControl adds them to every kind.
    struct KindInfo
    {
        const char* word;
        const char* cls;
        DWORD style;
        DWORD exStyle;
    };

    // Reads kind, id, optional text and flags, in that order. The kind's table row gives the class
    // and starting styles, and the flag words then add to or remove from them.
    bool parseControl(const Line& l, DlgNode& n)
    {
        // The words must be unique, since the search below runs through the whole table and a
        // later match would replace an earlier one. A kind with flag words of its own also needs a
        // branch in flag(), which compares against the same word.
        static const KindInfo kKinds[] = {
            {"label", WC_STATIC, SS_LEFT, 0},
            {"text", WC_STATIC, SS_LEFT, 0},
            {"edit", WC_EDIT, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
            {"richedit", RICHEDIT_CLASS, WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE},
            {"button", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0},
            {"check", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
            {"radio", WC_BUTTON, BS_AUTORADIOBUTTON, 0},
            {"combo", WC_COMBOBOX, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0},
            {"droplist", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
            {"combosimple", WC_COMBOBOX, CBS_SIMPLE | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0},
            {"list", WC_LISTBOX, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
            {"listctrl", WC_LISTVIEW, LVS_REPORT | WS_BORDER | WS_TABSTOP, WS_EX_CLIENTEDGE},
            {"tree", WC_TREEVIEW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, WS_EX_CLIENTEDGE},
            {"tab", WC_TABCONTROL, WS_TABSTOP, 0},
            {"spin", UPDOWN_CLASS, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0},
            {"slider", TRACKBAR_CLASS, WS_TABSTOP, 0},
            {"progress", PROGRESS_CLASS, WS_BORDER, 0},
            {"picture", WC_STATIC, SS_BLACKFRAME, 0},
            {"separator", WC_STATIC, SS_ETCHEDHORZ, 0},
            {"custom", "", WS_TABSTOP, 0},
        };
        const auto& t = l.tokens;
        const KindInfo* k = nullptr;
        for (const auto& ki : kKinds)
            if (t[0].text == ki.word)
                k = &ki;
        if (!k)
            return fail(l, "unknown control kind '" + t[0].text + "'");
        n.kind = DlgNode::Control;
        n.strKind = k->word;
        n.strClass = k->cls;
        n.dwStyle = WS_CHILD | WS_VISIBLE | k->style;
        n.dwExStyle = k->exStyle;
        size_t i = 1;
        // An id is required for every control, labels and separators included; only group boxes
        // may go without.
        if (i >= t.size() || !isNumber(t[i]))
            return fail(l, n.strKind + " wants a control id");
        n.nId = int(toNumber(t[i++]));
        // The first quoted text after the id is the window class and the second, if present, the
        // control's text: custom 100 "MyClass" "Hello" gives class MyClass and text Hello.
        if (n.strKind == "custom") {
            if (i >= t.size() || !t[i].bQuoted)
                return fail(l, "custom wants a quoted window class after its id");
            n.strClass = t[i++].text;
        }
        if (i < t.size() && t[i].bQuoted)
            n.strText = t[i++].text;
        return kindFlags(l, i, n);
    }

    // Flags of a group box, where only the words common to all controls are accepted. The index is
    // taken by reference, so it stands at the end of the line on success.
    bool commonFlags(const Line& l, size_t& i, DlgNode& n)
    {
        const auto& t = l.tokens;
        for (; i < t.size(); ++i) {
            if (!flag(l, i, n, true))
                return false;
        }
        return true;
    }

    // Flags of an ordinary control, which may use the common words and those of its own kind. They
    // are the last thing on the line, so the caller doesn't need the index back.
    bool kindFlags(const Line& l, size_t i, DlgNode& n)
    {
        const auto& t = l.tokens;
        for (; i < t.size(); ++i)
            if (!flag(l, i, n, false))
                return false;
        return true;
    }

    // One flag word of a control line; numbers after width, height, lines,
    // chars, style, exstyle, image, bitmap and icon are consumed here.
    bool flag(const Line& l, size_t& i, DlgNode& n, bool bGroupBox)
    {
        const auto& t = l.tokens;
        // Refers to the flag word itself and stays on it when num() moves i to the number. The
        // tests such as w == "bitmap" after a num() call rely on this.
        const std::string& w = t[i].text;
        const std::string& k = n.strKind;
        auto num = [&](long& v) {
            if (i + 1 >= t.size() || !isNumber(t[i + 1]))
                return fail(l, w + " wants a number");
            v = toNumber(t[++i]);
            return true;
        };
        long v = 0;
        // An alias for the node's style, so each flag changes the result of the ones before it.
        // Where two words conflict, the later one on the line decides.
        DWORD& s = n.dwStyle;
        if (t[i].bQuoted)
            return fail(l, "unexpected text \"" + w + "\"");
        // Flags every control takes.
        if (w == "disabled") { s |= WS_DISABLED; return true; }
        // Needed because every control starts with WS_VISIBLE; this is the only flag word that
        // removes it.
        if (w == "hidden") { s &= ~WS_VISIBLE; return true; }
        if (w == "group") { s |= WS_GROUP; return true; }
        if (w == "tabstop") { s |= WS_TABSTOP; return true; }
        if (w == "notabstop") { s &= ~WS_TABSTOP; return true; }
        if (w == "border") { s |= WS_BORDER; return true; }
        // Clears the style bit and the extended client edge together. An edit starts with both,
        // and dropping only one would still leave a frame.
        if (w == "noborder") { s &= ~WS_BORDER; n.dwExStyle &= ~WS_EX_CLIENTEDGE; return true; }
        if (w == "vscroll") { s |= WS_VSCROLL; return true; }
        if (w == "hscroll") { s |= WS_HSCROLL; return true; }
        if (w == "clientedge") { n.dwExStyle |= WS_EX_CLIENTEDGE; return true; }
        if (w == "staticedge") { n.dwExStyle |= WS_EX_STATICEDGE; return true; }
        if (w == "above") { n.bLabelAbove = true; return true; }
        if (w == "width") { if (!num(v)) return false; n.nWidth = int(v); return true; }
        if (w == "height") { if (!num(v)) return false; n.nHeight = int(v); return true; }
        if (w == "lines") { if (!num(v)) return false; n.nHeight = int(v) * 16 + 8; return true; }
        // Same idea for the width, with 7 per character plus 10: chars 20 gives 150.
        if (w == "chars") { if (!num(v)) return false; n.nWidth = int(v) * 7 + 10; return true; }
        // Takes raw style bits for which there is no word. They are added to the style and can't
        // clear bits that the kind has set.
        if (w == "style") { if (!num(v)) return false; s |= DWORD(v); return true; }
        if (w == "exstyle") { if (!num(v)) return false; n.dwExStyle |= DWORD(v); return true; }
        // Group boxes stop here, ahead of the tests by kind, so an unknown word gets an error
        // message that speaks of a group.
        if (bGroupBox)
            return fail(l, "unknown group flag '" + w + "'");
        if (k == "label" || k == "text" || k == "picture" || k == "separator") {
            // The static control types are numbers in one field, not separate bits, so the old
            // type must be cleared first. Without that, center followed by right would give 1 | 2
            // = 3, which is SS_ICON. Words that set a bit outside this field, such as sunken, are
            // simply added.
            if (w == "center") { s = (s & ~SS_TYPEMASK) | SS_CENTER; return true; }
            if (w == "right") { s = (s & ~SS_TYPEMASK) | SS_RIGHT; return true; }
            if (w == "simple") { s = (s & ~SS_TYPEMASK) | SS_LEFTNOWORDWRAP; return true; }
            if (w == "noprefix") { s |= SS_NOPREFIX; return true; }
            if (w == "sunken") { s |= SS_SUNKEN; return true; }
            if (w == "notify") { s |= SS_NOTIFY; return true; }
            if (w == "centerimage") { s |= SS_CENTERIMAGE; return true; }
            if (w == "endellipsis") { s |= SS_ENDELLIPSIS; return true; }
            if (w == "ownerdraw") { s = (s & ~SS_TYPEMASK) | SS_OWNERDRAW; return true; }
            if (w == "bitmap" || w == "icon") {
                if (!num(v)) return false;
                // The image id is kept in the node beside the style; the style only says whether
                // it means a bitmap or an icon.
                n.nImage = int(v);
                s = (s & ~SS_TYPEMASK) | (w == "bitmap" ? SS_BITMAP : SS_ICON);
                return true;
            }
            if (w == "frame") { s = (s & ~SS_TYPEMASK) | SS_BLACKFRAME; return true; }
            if (w == "grayframe") { s = (s & ~SS_TYPEMASK) | SS_GRAYFRAME; return true; }
            if (w == "etchedframe") { s = (s & ~SS_TYPEMASK) | SS_ETCHEDFRAME; return true; }
            if (w == "grayrect") { s = (s & ~SS_TYPEMASK) | SS_GRAYRECT; return true; }
            if (w == "whiterect") { s = (s & ~SS_TYPEMASK) | SS_WHITERECT; return true; }
            if (w == "blackrect") { s = (s & ~SS_TYPEMASK) | SS_BLACKRECT; return true; }
            if (w == "vertical") { s = (s & ~SS_TYPEMASK) | SS_ETCHEDVERT; return true; }
        }
        if (k == "edit" || k == "richedit") {
            // Removing ES_AUTOHSCROLL makes the text wrap at the control's edge. Order matters:
            // multiline autohscroll keeps the sideways scrolling, while autohscroll multiline
            // loses it again.
            if (w == "multiline") { s |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL; s &= ~ES_AUTOHSCROLL; return true; }
            if (w == "readonly") { s |= ES_READONLY; return true; }
            if (w == "number") { s |= ES_NUMBER; return true; }
            if (w == "password") { s |= ES_PASSWORD; return true; }
            if (w == "uppercase") { s |= ES_UPPERCASE; return true; }
            if (w == "lowercase") { s |= ES_LOWERCASE; return true; }
            if (w == "wantreturn") { s |= ES_WANTRETURN; return true; }
            if (w == "center") { s |= ES_CENTER; return true; }
            if (w == "right") { s |= ES_RIGHT; return true; }
            if (w == "autohscroll") { s |= ES_AUTOHSCROLL; return true; }
            if (w == "noautohscroll") { s &= ~ES_AUTOHSCROLL; return true; }
            if (w == "nohidesel") { s |= ES_NOHIDESEL; return true; }
        }
        if (k == "button" || k == "check" || k == "radio") {
            // The button type as the earlier flags left it. 3state and manual look at it so that
            // they combine in either order.
            DWORD type = s & BS_TYPEMASK;
            if (w == "default" && k == "button") { s = (s & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON; return true; }
            if (w == "ownerdraw" && k == "button") { s = (s & ~BS_TYPEMASK) | BS_OWNERDRAW; return true; }
            // On a default check box, 3state gives BS_AUTO3STATE and a following manual turns that
            // into BS_3STATE. Written the other way round, manual gives BS_CHECKBOX first and
            // 3state then makes it BS_3STATE, the same result.
            if (w == "3state" && k == "check") { s = (s & ~BS_TYPEMASK) | (type == BS_CHECKBOX ? BS_3STATE : BS_AUTO3STATE); return true; }
            if (w == "manual" && k == "check") { s = (s & ~BS_TYPEMASK) | (type == BS_AUTO3STATE ? BS_3STATE : BS_CHECKBOX); return true; }
            if (w == "manual" && k == "radio") { s = (s & ~BS_TYPEMASK) | BS_RADIOBUTTON; return true; }
            if (w == "pushlike") { s |= BS_PUSHLIKE; return true; }
            if (w == "lefttext") { s |= BS_LEFTTEXT; return true; }
            if (w == "multiline") { s |= BS_MULTILINE; return true; }
            if (w == "notify") { s |= BS_NOTIFY; return true; }
            if (w == "flat") { s |= BS_FLAT; return true; }
            if (w == "left") { s |= BS_LEFT; return true; }
            if (w == "right") { s |= BS_RIGHT; return true; }
            if (w == "bitmap" || w == "icon" || w == "image") {
                if (!num(v)) return false;
                n.nImage = int(v);
                // image stores the id but adds no style bit, so such a button keeps its text style
                // while the node still names an image.
                s |= w == "icon" ? BS_ICON : w == "bitmap" ? BS_BITMAP : 0;
                return true;
            }
        }
        // The three combo kinds share these words; the type that tells them apart comes from the
        // kind table and is not changed here.
        if (k == "combo" || k == "droplist" || k == "combosimple") {
            if (w == "sort") { s |= CBS_SORT; return true; }
            if (w == "ownerdrawfixed") { s |= CBS_OWNERDRAWFIXED; return true; }
            if (w == "ownerdrawvariable") { s |= CBS_OWNERDRAWVARIABLE; return true; }
            if (w == "hasstrings") { s |= CBS_HASSTRINGS; return true; }
            if (w == "noautohscroll") { s &= ~CBS_AUTOHSCROLL; return true; }
            if (w == "uppercase") { s |= CBS_UPPERCASE; return true; }
            if (w == "lowercase") { s |= CBS_LOWERCASE; return true; }
            if (w == "nointegralheight") { s |= CBS_NOINTEGRALHEIGHT; return true; }
        }
        if (k == "list") {
            if (w == "sort") { s |= LBS_SORT; return true; }
            if (w == "multiple") { s |= LBS_MULTIPLESEL; return true; }
            if (w == "extended") { s |= LBS_EXTENDEDSEL; return true; }
            // LBS_NOTIFY is on by default for a list, so the word is there to take it away. The
            // words starting with no in the tree and spin branches mostly work in the same way.
            if (w == "nonotify") { s &= ~LBS_NOTIFY; return true; }
            if (w == "ownerdrawfixed") { s |= LBS_OWNERDRAWFIXED; return true; }
            if (w == "ownerdrawvariable") { s |= LBS_OWNERDRAWVARIABLE; return true; }
            if (w == "hasstrings") { s |= LBS_HASSTRINGS; return true; }
            if (w == "usetabstops") { s |= LBS_USETABSTOPS; return true; }
            if (w == "multicolumn") { s |= LBS_MULTICOLUMN; return true; }
            if (w == "nointegralheight") { s |= LBS_NOINTEGRALHEIGHT; return true; }
            if (w == "nosel") { s |= LBS_NOSEL; return true; }
            if (w == "wantkeyboard") { s |= LBS_WANTKEYBOARDINPUT; return true; }
        }
        if (k == "listctrl") {
            if (w == "singlesel") { s |= LVS_SINGLESEL; return true; }
            if (w == "showselalways") { s |= LVS_SHOWSELALWAYS; return true; }
            if (w == "editlabels") { s |= LVS_EDITLABELS; return true; }
            if (w == "nosortheader") { s |= LVS_NOSORTHEADER; return true; }
            if (w == "nocolumnheader") { s |= LVS_NOCOLUMNHEADER; return true; }
            if (w == "sortascending") { s |= LVS_SORTASCENDING; return true; }
            if (w == "sortdescending") { s |= LVS_SORTDESCENDING; return true; }
            if (w == "ownerdata") { s |= LVS_OWNERDATA; return true; }
            if (w == "ownerdrawfixed") { s |= LVS_OWNERDRAWFIXED; return true; }
        }
        if (k == "tree") {
            if (w == "nolines") { s &= ~TVS_HASLINES; return true; }
            if (w == "nobuttons") { s &= ~TVS_HASBUTTONS; return true; }
            if (w == "nolinesatroot") { s &= ~TVS_LINESATROOT; return true; }
            if (w == "editlabels") { s |= TVS_EDITLABELS; return true; }
            if (w == "checkboxes") { s |= TVS_CHECKBOXES; return true; }
            if (w == "fullrowselect") { s |= TVS_FULLROWSELECT; return true; }
            if (w == "singleexpand") { s |= TVS_SINGLEEXPAND; return true; }
            if (w == "trackselect") { s |= TVS_TRACKSELECT; return true; }
            if (w == "noshowsel") { s &= ~TVS_SHOWSELALWAYS; return true; }
        }
        if (k == "tab") {
            if (w == "multiline") { s |= TCS_MULTILINE; return true; }
            if (w == "bottom") { s |= TCS_BOTTOM; return true; }
            if (w == "buttons") { s |= TCS_BUTTONS; return true; }
        }
        if (k == "spin") {
            if (w == "horz") { s |= UDS_HORZ; return true; }
            if (w == "wrap") { s |= UDS_WRAP; return true; }
            if (w == "nothousands") { s |= UDS_NOTHOUSANDS; return true; }
            // Left and right alignment are separate bits, and a spin starts with the right one, so
            // that must go before the left one is set.
            if (w == "alignleft") { s = (s & ~UDS_ALIGNRIGHT) | UDS_ALIGNLEFT; return true; }
            if (w == "noalign") { s &= ~(UDS_ALIGNRIGHT | UDS_ALIGNLEFT); return true; }
            if (w == "nobuddyint") { s &= ~UDS_SETBUDDYINT; return true; }
            if (w == "noautobuddy") { s &= ~UDS_AUTOBUDDY; return true; }
            if (w == "noarrowkeys") { s &= ~UDS_ARROWKEYS; return true; }
        }
        if (k == "slider") {
            if (w == "vert") { s |= TBS_VERT; return true; }
            if (w == "autoticks") { s |= TBS_AUTOTICKS; return true; }
            if (w == "noticks") { s |= TBS_NOTICKS; return true; }
            if (w == "both") { s |= TBS_BOTH; return true; }
            // TBS_TOP and TBS_LEFT have the same value in the Windows headers, so one constant
            // serves both horizontal and vertical sliders.
            if (w == "top" || w == "left") { s |= TBS_TOP; return true; }
            if (w == "enableselrange") { s |= TBS_ENABLESELRANGE; return true; }
            if (w == "nothumb") { s |= TBS_NOTHUMB; return true; }
        }
        if (k == "progress") {
            if (w == "smooth") { s |= PBS_SMOOTH; return true; }
            if (w == "vertical") { s |= PBS_VERTICAL; return true; }
            if (w == "marquee") { s |= PBS_MARQUEE; return true; }
        }
        // Reached for a word that is unknown or belongs to another kind, such as password on a
        // button. The custom kind has no branch above, so it takes the common words and sets
        // class-specific bits through style and exstyle.
        return fail(l, "unknown flag '" + w + "' for " + k);
    }

    // Radio buttons that follow each other form one group: the first of a
    // run starts it (WS_GROUP) and the control after the run starts the next.
    void markRadioGroups(DlgNode& root)
    {
        // Controls and group boxes in script order, without the layout boxes. Radio buttons split
        // over two rows therefore still follow each other directly and form one group. The
        // pointers stay good because the tree is not changed here, only the styles.
        std::vector<DlgNode*> flat;
        std::function<void(DlgNode&)> walk = [&](DlgNode& n) {
            // A group box goes in before its children, so it ends a run in front of it and the
            // first radio button inside starts a new one.
            if (n.kind == DlgNode::Control || n.kind == DlgNode::Group)
                flat.push_back(&n);
            for (auto& c : n.children)
                walk(c);
        };
        walk(root);
        bool bPrevRadio = false;
        for (DlgNode* n : flat) {
            bool bRadio = n->kind == DlgNode::Control && n->strKind == "radio";
            // Marks each change between radio and non-radio. For label, radio, radio, edit, the
            // first radio button and the edit get WS_GROUP. Two separate sets in direct succession
            // look like one run; the flag word group on the first button of the second set splits
            // them.
            if (bRadio != bPrevRadio)
                n->dwStyle |= WS_GROUP;
            bPrevRadio = bRadio;
        }
    }
};

} // namespace

// Returns false with strError set at the first problem. Statements completed before it are already
// in out by then, so after a failure its content is only partial. Ids are checked against what out
// already holds, so entries from an earlier call count as duplicates too.
bool parseScript(const std::string& strText, const std::string& strFileName, Script& out, std::string& strError)
{
    std::vector<Line> lines;
    if (!tokenize(strText, lines, strError, strFileName))
        return false;
    // Aggregate initialization goes by position, so the values must follow the order of the
    // members in Parser; pos is left to its default of 0. The parser refers to lines, strError and
    // out, which all outlive it here.
    Parser p{lines, strFileName, strError, out};
    return p.parse();
}

} // namespace kvres
