// The RTF engine of the rich-edit control: a reader and a writer for the
// part of RTF the program stores in its rich texts (font and colour
// tables, faces, sizes, bold, italic, underline, colours, paragraph
// alignment, paragraphs). Text is held in the program's code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvrtf {

struct CharFormat
{
    std::string face = "Arial";
    int charset = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The automatic (window text) colour; colour is then not used.
    bool autoColour = true;
    uint32_t colour = 0; // 0x00bbggrr
    // Character height in twips.
    int twips = 200;

    bool operator==(const CharFormat& o) const
    {
        return face == o.face && charset == o.charset && bold == o.bold && italic == o.italic &&
               underline == o.underline && autoColour == o.autoColour && (autoColour || colour == o.colour) &&
               twips == o.twips;
    }
    bool operator!=(const CharFormat& o) const { return !(*this == o); }
};

struct Run
{
    CharFormat format;
    std::string text;
};

enum { ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTRE = 3 };

// One paragraph; its end mark has a format of its own.
struct Paragraph
{
    int align = ALIGN_LEFT;
    std::vector<Run> runs;
    CharFormat markFormat;
};

// Always at least one paragraph; the last one's end mark is implicit.
struct Document
{
    std::vector<Paragraph> paragraphs{Paragraph{}};
};

// False when the text does not start an RTF group ("{\rtf"); the document
// then holds the bytes as plain text. Characters the default format does
// not cover take it.
bool bRead(const std::string& strRtf, Document& doc, const CharFormat& defaults);
// Every paragraph is closed by \par, the last one too; reading the result
// gives the same paragraphs again.
std::string strWrite(const Document& doc);
// Plain text: paragraphs split at "\r\n" (a lone "\r" or "\n" breaks too).
Document docFromText(const std::string& strText, const CharFormat& format, int nAlign = ALIGN_LEFT);

} // namespace kvrtf
