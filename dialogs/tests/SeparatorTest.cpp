// The separator line: its pieces beside the caption by alignment, the
// vertical form without caption, and "&" shown as itself with SS_NOPREFIX.
#include "DialogsTestSupport.h"

#include "dialogs/Separator.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinCtrl.h"

#include <gtest/gtest.h>

namespace kv_separatortest {

// Paints a CSeparator into a white memory bitmap through vPaint and checks single pixels for the
// line's shadow and highlight colours. The expected positions are worked out from the caption's
// width, which nCaptionWidth measures in the control's own font, so they hold for whatever font is
// in use. The bitmap is larger than the controls and shared by all paints of a test, so a test
// that paints more than once fills it white again each time.
class SeparatorTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&m_dc, 220, 120));
        m_pOld = m_dc.SelectObject(&m_bmp);
        m_dc.FillSolidRect(0, 0, 220, 120, kWhite);
    }
    void TearDown() override
    {
        // The bitmap is selected out before the DC goes, so that m_bmp's destructor can delete it.
        m_dc.SelectObject(m_pOld);
        m_dc.DeleteDC();
        m_parent.DestroyWindow();
        DialogsTest::TearDown();
    }
    int nCaptionWidth(CSeparator& sep, const char* pszCaption)
    {
        // A control without a font of its own answers null. The DC's current font is then
        // measured, and there is nothing to select back.
        CFont* pFont = CFont::FromHandle(HFONT(sep.SendMessage(WM_GETFONT)));
        CFont* pOld = pFont ? m_dc.SelectObject(pFont) : nullptr;
        const int n = m_dc.GetTextExtent(pszCaption).cx;
        if (pOld)
            m_dc.SelectObject(pOld);
        return n;
    }
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    CWnd m_parent;
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld = nullptr;
};

TEST_F(SeparatorTest, TheLineRunsBesideTheCaptionAsItIsAligned)
{
    struct Case { const char* pszName; DWORD dwAlign; } cases[] = {
        {"left", SS_LEFT}, {"centre", SS_CENTER}, {"right", SS_RIGHT}};
    const COLORREF clrShadow = GetSysColor(COLOR_BTNSHADOW), clrLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (const Case& c : cases) {
        CSeparator sep;
        ASSERT_TRUE(sep.Create("Roof", WS_CHILD | WS_VISIBLE | c.dwAlign, CRect(0, 0, 200, 16), &m_parent));
        m_dc.FillSolidRect(0, 0, 220, 120, kWhite);
        sep.vPaint(&m_dc);
        const int tw = nCaptionWidth(sep, "Roof");
        // The pieces as [start, end) at y = 8, shadow above highlight.
        std::vector<std::pair<int, int>> pieces;
        // The line keeps 10 pixels away from the caption. With tw = 30, left gives 40 to 200,
        // right gives 0 to 160, and centre gives 0 to 75 and 125 to 200. An odd width rounds down:
        // tw = 31 puts the second centre piece at 125 to 199.
        if (c.dwAlign == SS_LEFT)
            pieces = {{tw + 10, 200}};
        else if (c.dwAlign == SS_RIGHT)
            pieces = {{0, 200 - tw - 10}};
        else
            pieces = {{0, (200 - tw) / 2 - 10}, {(200 - tw) / 2 + tw + 10, (200 - tw) / 2 + tw + 10 + (200 - tw) / 2 - 10}};
        for (auto [a, b] : pieces) {
            EXPECT_EQ(m_dc.GetPixel(a, 8), clrShadow) << c.pszName << " " << a;
            // The shadow row is read one short of its last column and the highlight row one past
            // its first, so the colour of the line's end corners is left open.
            EXPECT_EQ(m_dc.GetPixel(b - 2, 8), clrShadow) << c.pszName << " " << b;
            EXPECT_EQ(m_dc.GetPixel(a + 1, 9), clrLight) << c.pszName;
            // A piece that ends at 200 reaches the control's edge and has no gap after it to
            // check.
            if (b < 200)
                EXPECT_EQ(m_dc.GetPixel(b, 8), kWhite) << c.pszName << " " << b;
            EXPECT_EQ(m_dc.GetPixel(a, 7), kWhite) << c.pszName;
            EXPECT_EQ(m_dc.GetPixel(a, 10), kWhite) << c.pszName;
        }
        // Nothing of the line where the caption stands.
        const int xCaption = c.dwAlign == SS_LEFT ? tw / 2 : c.dwAlign == SS_RIGHT ? 200 - tw / 2 : 100;
        // Row 9 carries the highlight, so that colour in the middle of the caption would mean the
        // line runs through it.
        EXPECT_NE(m_dc.GetPixel(xCaption, 9), clrLight) << c.pszName;
        sep.DestroyWindow();
    }
}

TEST_F(SeparatorTest, ATallSeparatorIsAVerticalLineWithoutCaption)
{
    CSeparator sep;
    ASSERT_TRUE(sep.Create("Walls", WS_CHILD | WS_VISIBLE, CRect(0, 0, 4, 100), &m_parent));
    sep.vPaint(&m_dc);
    // The control is 4 wide, so the line stands at 4 / 2 = 2, with the highlight in the column to
    // its right.
    EXPECT_EQ(m_dc.GetPixel(2, 50), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(m_dc.GetPixel(3, 50), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(m_dc.GetPixel(1, 50), kWhite);
    // The DC is not clipped to the control, so a caption drawn in spite of the narrow width would
    // leave pixels to the right of it.
    int nOther = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 4; x < 220; ++x)
            nOther += m_dc.GetPixel(x, y) != kWhite;
    EXPECT_EQ(nOther, 0);
}

TEST_F(SeparatorTest, WithNoPrefixTheAmpersandIsShown)
{
    // Both styles are tried against the same reference: without SS_NOPREFIX the "&" is taken as a
    // mnemonic mark and the picture must differ, with it the two must match.
    for (DWORD dwPrefix : {DWORD(0), DWORD(SS_NOPREFIX)}) {
        CSeparator sep;
        ASSERT_TRUE(sep.Create("A&B", WS_CHILD | WS_VISIBLE | SS_RIGHT | dwPrefix, CRect(0, 0, 200, 16), &m_parent));
        m_dc.FillSolidRect(0, 0, 220, 120, kWhite);
        sep.vPaint(&m_dc);
        // The caption as DrawText shows it, drawn beside for comparison.
        CFont* pFont = CFont::FromHandle(HFONT(sep.SendMessage(WM_GETFONT)));
        CFont* pOld = pFont ? m_dc.SelectObject(pFont) : nullptr;
        // The same size as the control but 40 pixels lower, which is the y + 40 in the comparison
        // below.
        CRect rcRef(0, 40, 200, 56);
        m_dc.SetBkMode(TRANSPARENT);
        m_dc.DrawText("A&B", &rcRef, DT_RIGHT | DT_NOPREFIX);
        if (pOld)
            m_dc.SelectObject(pOld);
        // Only where the caption stands: the line runs up to 10 pixels short of it.
        const int tw = nCaptionWidth(sep, "A&B");
        bool bSame = true;
        for (int y = 0; y < 16; ++y)
            for (int x = 200 - tw; x < 200; ++x)
                bSame = bSame && m_dc.GetPixel(x, y) == m_dc.GetPixel(x, y + 40);
        EXPECT_EQ(bSame, dwPrefix != 0) << dwPrefix;
        sep.DestroyWindow();
    }
}

} // namespace kv_separatortest
