// The rich-edit control as the program uses it for its rich texts: RTF in
// and out, character and paragraph formats per character, positions that
// count a paragraph end as one character, and the zoom.
#include "TestApp.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/WinRtf.h"
#include "platform/win32/ui/WinCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds a string to the control piece by piece. The cookie points to the text paired with the
// number of bytes already handed out, and a count of zero at the end of the text tells the control
// that the stream is over.
DWORD CALLBACK ReadString(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* p = reinterpret_cast<std::pair<std::string, size_t>*>(dwCookie);
    // With 10 bytes in the string, 8 of them read and room for 4096, this gives 2. The position
    // never passes the size, so the unsigned subtraction cannot wrap.
    const size_t n = std::min<size_t>(size_t(cb), p->first.size() - p->second);
    memcpy(pbBuff, p->first.data() + p->second, n);
    p->second += n;
    *pcb = LONG(n);
    // Zero reports success; any other value would stop the transfer.
    return 0;
}

// Collects the control's output. Each call appends to the string behind the cookie and reports the
// whole piece as taken.
DWORD CALLBACK WriteString(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    reinterpret_cast<std::string*>(dwCookie)->append((const char*)pbBuff, size_t(cb));
    *pcb = cb;
    return 0;
}

class RichEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                     nullptr));
        ASSERT_TRUE(m_edit.Create(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, CRect(0, 0, 1000, 500), &m_owner, 147147));
    }
    void TearDown() override
    {
        // The control goes first, while its parent window still exists.
        m_edit.DestroyWindow();
        m_owner.DestroyWindow();
    }
    void StreamIn(const std::string& s, int nFormat = SF_RTF)
    {
        std::pair<std::string, size_t> src{s, 0};
        // The cookie is the address of a local, which is enough because the control makes all its
        // callbacks before StreamIn returns.
        EDITSTREAM es{(DWORD_PTR)&src, 0, ReadString};
        m_edit.StreamIn(nFormat, es);
    }
    std::string StreamOut(int nFormat = SF_RTF)
    {
        std::string out;
        EDITSTREAM es{(DWORD_PTR)&out, 0, WriteString};
        m_edit.StreamOut(nFormat, es);
        return out;
    }
    // Reads the format of the characters from a up to but not including b. It leaves them
    // selected, so a caller that needs another selection afterwards has to set it again.
    CHARFORMAT FormatOf(long a, long b)
    {
        m_edit.SetSel(a, b);
        CHARFORMAT cf{};
        m_edit.GetSelectionCharFormat(cf);
        return cf;
    }

    CWnd m_owner;
    CRichEditCtrl m_edit;
};

// Two paragraphs: a centred "Abc", whose "Ab" is bold red 17 point Arial and whose "c" is 10 point
// Times New Roman, and a right-aligned "C:\tmp{1}" with a euro sign. Backslashes and braces are
// escaped once for RTF, and each backslash once more for C++.
const char* const kTwoFonts =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 "
    "Times New Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs34 "
    "Ab\\cf0\\b0\\f1\\fs20 c\\par\r\n\\pard\\qr C:\\\\tmp\\{1\\}\\'80\\par\r\n}";

TEST_F(RichEditTest, ReadsFormatsPerCharacterAndCountsAParagraphEndAsOne)
{
    StreamIn(kTwoFonts);
    // "Abc" and its paragraph mark make 4, the second paragraph 10. The closing \par opens no
    // third paragraph and adds nothing.
    EXPECT_EQ(m_edit.GetTextLengthEx(GTL_DEFAULT), 4 + 10);
    EXPECT_EQ(m_edit.GetLineCount(), 2);
    EXPECT_EQ(m_edit.LineFromChar(3), 0) << "the paragraph mark belongs to its line";
    EXPECT_EQ(m_edit.LineFromChar(4), 1);

    CHARFORMAT a = FormatOf(0, 1);
    EXPECT_STREQ(a.szFaceName, "Arial");
    // \fs counts half points and yHeight twips, a twentieth of a point, so 34 becomes 340.
    EXPECT_EQ(a.yHeight, 340);
    // The automatic colour bit has to be clear, as \cf1 names a colour of the table. \cf0 below
    // picks its empty first entry, which means automatic.
    EXPECT_EQ(a.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR), DWORD(CFE_BOLD));
    EXPECT_EQ(a.crTextColor, RGB(255, 0, 0));
    CHARFORMAT c = FormatOf(2, 3);
    EXPECT_STREQ(c.szFaceName, "Times New Roman");
    EXPECT_EQ(c.yHeight, 200);
    EXPECT_TRUE(c.dwEffects & CFE_AUTOCOLOR);
    EXPECT_FALSE(c.dwEffects & CFE_BOLD);

    CHARFORMAT mixed = FormatOf(0, 3);
    EXPECT_FALSE(mixed.dwMask & CFM_FACE) << "a mixed face leaves the mask bit clear";
    EXPECT_FALSE(mixed.dwMask & CFM_SIZE);

    PARAFORMAT pf{};
    m_edit.SetSel(0, 1);
    m_edit.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_CENTER);
    m_edit.SetSel(5, 6);
    m_edit.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_RIGHT);

    m_edit.SetSel(4, 14);
    EXPECT_EQ(m_edit.GetSelText(), CString("C:\\tmp{1}\x80"));
    // The selected text shows a paragraph end as a lone carriage return, matching its single
    // position, while the window text below writes it as two characters.
    m_edit.SetSel(3, 4);
    EXPECT_EQ(m_edit.GetSelText(), CString("\r"));
    CString strAll;
    m_edit.GetWindowText(strAll);
    EXPECT_EQ(strAll, CString("Abc\r\nC:\\tmp{1}\x80"));
}

TEST_F(RichEditTest, WhatGoesOutComesBackTheSame)
{
    StreamIn(kTwoFonts);
    const std::string out = StreamOut();
    StreamIn(out);
    // The second output is compared with the first and not with the source text, as the writer may
    // word the same content differently. The checks after it make sure that the content itself
    // survived.
    EXPECT_EQ(StreamOut(), out);
    CString strAll;
    m_edit.GetWindowText(strAll);
    EXPECT_EQ(strAll, CString("Abc\r\nC:\\tmp{1}\x80"));
    EXPECT_EQ(FormatOf(1, 2).yHeight, 340);
    EXPECT_STREQ(FormatOf(2, 3).szFaceName, "Times New Roman");
}

TEST_F(RichEditTest, AFormatAppliedToTheSelectionKeepsWhatTheMaskLeavesOut)
{
    StreamIn(kTwoFonts);
    m_edit.SetSel(0, -1);
    CHARFORMAT cf{};
    // Only italic and size are applied. The empty face name and the missing bold bit in the
    // structure must not reach the text.
    cf.dwMask = CFM_ITALIC | CFM_SIZE;
    cf.dwEffects = CFE_ITALIC;
    cf.yHeight = 2500;
    m_edit.SetSelectionCharFormat(cf);
    CHARFORMAT a = FormatOf(0, 1), c = FormatOf(2, 3);
    EXPECT_TRUE(a.dwEffects & CFE_ITALIC);
    EXPECT_TRUE(a.dwEffects & CFE_BOLD) << "bold was not in the mask";
    EXPECT_EQ(a.yHeight, 2500);
    EXPECT_STREQ(c.szFaceName, "Times New Roman");
    EXPECT_EQ(c.yHeight, 2500);

    PARAFORMAT pf{};
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = PFA_LEFT;
    // FormatOf has moved the selection, so the whole text is selected again.
    m_edit.SetSel(0, -1);
    m_edit.SetParaFormat(pf);
    m_edit.SetSel(6, 6);
    m_edit.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_LEFT);
}

TEST_F(RichEditTest, TheZoomChangesNoStoredSizeAndRefusesRatiosBeyondSixtyFour)
{
    StreamIn(kTwoFonts);
    // 16/1000 is 0.016, just above the lower bound of 1/64 = 0.015625, while 65/1 lies past the
    // upper bound of 64.
    EXPECT_TRUE(m_edit.SetZoom(16, 1000));
    EXPECT_FALSE(m_edit.SetZoom(65, 1));
    int num = 0, den = 0;
    // The refused call leaves the earlier ratio in force.
    m_edit.GetZoom(num, den);
    EXPECT_EQ(num, 16);
    EXPECT_EQ(den, 1000);
    EXPECT_EQ(FormatOf(0, 1).yHeight, 340);
}

TEST_F(RichEditTest, AnEmptyControlTypesWithItsDefaultFormat)
{
    CHARFORMAT cf{};
    cf.dwMask = CFM_FACE | CFM_SIZE;
    strcpy(cf.szFaceName, "Courier New");
    cf.yHeight = 2500;
    // There is no text yet to take a format from, so the default has to be set before the typing.
    m_edit.SetDefaultCharFormat(cf);
    m_edit.ReplaceSel("x\r\ny");
    // The line break counts as one position, so "y" is character 2.
    EXPECT_EQ(m_edit.GetTextLengthEx(GTL_DEFAULT), 3);
    EXPECT_STREQ(FormatOf(0, 1).szFaceName, "Courier New");
    EXPECT_EQ(FormatOf(2, 3).yHeight, 2500);
}

TEST(RtfReader, ReadsUnicodeEscapesSkipsUnknownGroupsAndDropsTheClosingParagraph)
{
    kvrtf::Document doc;
    kvrtf::CharFormat base;
    EXPECT_TRUE(kvrtf::bRead("{\\rtf1{\\*\\generator Riched20;}{\\info{\\title x}}\\uc1 \\u8364?\\tab A\\par}", doc, base));
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(doc.paragraphs[0].runs[0].text, "\x80\tA");

    EXPECT_TRUE(kvrtf::bRead("{\\rtf1 A\\par\\par}", doc, base));
    // The first \par ends "A" and the second ends an empty paragraph. The paragraph from the read
    // before is gone, or there would be three.
    EXPECT_EQ(doc.paragraphs.size(), 2u) << "an empty last line stays";
    EXPECT_FALSE(kvrtf::bRead("plain\r\ntext", doc, base));
    EXPECT_EQ(doc.paragraphs.size(), 2u);
}

} // namespace
