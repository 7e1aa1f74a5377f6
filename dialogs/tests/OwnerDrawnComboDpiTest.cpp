// Owner-drawn pickers: the item heights follow the window's DPI once per
// change; hatch and thickness items draw their samples, selecting by data
// finds the item or clears the selection; the wall-model button's two
// pictures are in the program's resources.
#include "ControlTestSupport.h"

#include "dialogs/LineTypeCombo.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinResource.h"
#include "views/RHatchCombo.h"

#include <gtest/gtest.h>

namespace kv_ownerdrawncombodpitest {

// Opens two owner-drawn pickers in a scripted dialog and checks how they scale, select and paint.
// The fixture creates the dialog at 96 DPI; a test then changes the driver's DPI and resizes a
// picker, in that order, because the picker is seen to take over the new DPI at the size change.
// Painting is checked apart from the screen: items are drawn into white memory bitmaps and judged
// by counting or probing pixels. The driver's DPI is shared by the whole program, so it is set
// before the dialog is created and put back at the end.
const char* kPickerScript = R"(
dialog 7731 "Styles"
  droplist 1901 ownerdrawvariable hasstrings
  droplist 1902 ownerdrawfixed hasstrings
  buttons
    button 1 "OK" default
  end
end
)";

class PickerPage : public CDialog
{
public:
    PickerPage() : CDialog(7731) {}
    CRHatchCombo m_hatch;
    CRLineThick m_thickness;
    BOOL OnInitDialog() override
    {
        // The base call comes first because it creates the controls that the two SubclassDlgItem
        // calls look up by id. Filling comes after subclassing, when the picker has a window to
        // hold its items.
        CDialog::OnInitDialog();
        m_hatch.SubclassDlgItem(1901, this);
        m_hatch.vFill();
        m_thickness.SubclassDlgItem(1902, this);
        m_thickness.vFill();
        return TRUE;
    }
};

class OwnerDrawnComboDpi : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        // The DPI must stand before Create, since the pickers are expected to start with nDpi at
        // 96. The script must be registered before Create too, because template 7731 comes from
        // it.
        CKvTestDriver::SetDpi(96);
        UseScript("pickerdpitest", kPickerScript);
        ASSERT_TRUE(m_page.Create(7731));
    }
    void TearDown() override
    {
        // The window is destroyed while m_page and its two picker members are still alive. The DPI
        // is static driver state and would otherwise carry over into the next test.
        m_page.DestroyWindow();
        CKvTestDriver::SetDpi(0);
        ControlScriptTest::TearDown();
    }
    static void Resize(CWnd& wnd, int nGrow)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        // SWP_NOMOVE makes the two zeros meaningless, so the window stays where it is. The width
        // has to differ from the old one, because Windows reports no size change for an equal
        // size.
        wnd.SetWindowPos(nullptr, 0, 0, rc.Width() + nGrow, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    PickerPage m_page;
};

TEST_F(OwnerDrawnComboDpi, ItemHeightsScaleOncePerDpiChange)
{
    CROwnerDrawnComboBox* aCombos[] = {&m_page.m_hatch, &m_page.m_thickness};
    for (CROwnerDrawnComboBox* pCombo : aCombos)
    {
        SCOPED_TRACE(pCombo->GetDlgCtrlID());
        // The height at 96 DPI is the base for the later checks. A height of 16 must become 16 *
        // 1.5 = 24 at 144 DPI; an odd 17 gives 25.5, which the cast cuts to 25.
        const int nBefore = pCombo->GetItemHeight(0);
        EXPECT_EQ(pCombo->nDpi, 96u);
        CKvTestDriver::SetDpi(144);
        Resize(*pCombo, 10);
        EXPECT_EQ(pCombo->nDpi, 144u);
        EXPECT_EQ(pCombo->GetItemHeight(0), int(nBefore * 1.5));
        // A further size change at the same DPI leaves the heights alone.
        Resize(*pCombo, 10);
        EXPECT_EQ(pCombo->GetItemHeight(0), int(nBefore * 1.5));
        CKvTestDriver::SetDpi(96);
        // The -20 takes back the two steps of +10, so the picker ends at its first width.
        Resize(*pCombo, -20);
        EXPECT_EQ(pCombo->nDpi, 96u);
        // One unit of slack covers the rounding on the way up and down: 17 grows to 25, and 25 *
        // 96 / 144 is 16.67, which may end as 16 or 17.
        EXPECT_NEAR(pCombo->GetItemHeight(0), nBefore, 1);
    }
    // A variable-height picker gives every item the first item's height.
    CKvTestDriver::SetDpi(192);
    Resize(m_page.m_hatch, 10);
    // Item 5 stands for the items after the first. The script makes this picker ownerdrawvariable,
    // where the list keeps a height per item, so rescaling item 0 alone would leave item 5 at its
    // old height.
    EXPECT_EQ(m_page.m_hatch.GetItemHeight(5), m_page.m_hatch.GetItemHeight(0));
}

// The rows a line-type item's number inks, drawn for the DPI without a
// sample line.
int nNumberRows(UINT nDpi)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&mem, 120, 60);
    CBitmap* pOld = mem.SelectObject(&bitmap);
    const RECT rc = {0, 0, 120, 60};
    mem.FillSolidRect(&rc, RGB(255, 255, 255));
    // The line type and the last argument are null, so the item's number 7 is what leaves ink on
    // the white ground.
    vDrawLineTypeItem(&mem, rc, 7, nullptr, 0, RGB(0, 0, 0), nDpi, nullptr);
    // -1 marks that no inked row has been found yet; row 0 is a valid result and could not serve
    // as the mark.
    int nTop = -1, nBottom = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (mem.GetPixel(x, y) != RGB(255, 255, 255))
            {
                // The top is set once, at the first inked row, while the bottom moves on with each
                // later one. The break goes to the next row, as one inked pixel is enough for a
                // row to count.
                nTop = nTop < 0 ? y : nTop;
                nBottom = y;
                break;
            }
    // The old bitmap goes back before the function ends: bitmap was declared after mem and is
    // destroyed first, and GDI does not delete a bitmap that is still selected into a device
    // context.
    mem.SelectObject(pOld);
    // Both ends are included, so ink from row 20 to row 31 gives 31 - 20 + 1 = 12 rows. A blank
    // picture gives 0.
    return nTop < 0 ? 0 : nBottom - nTop + 1;
}

TEST_F(OwnerDrawnComboDpi, ItemTextsGrowWithTheDpi)
{
    const int nAt96 = nNumberRows(96);
    // Without this check two blank pictures would pass the comparison below, as 0 is near 0 * 1.5.
    ASSERT_GT(nAt96, 4) << "the number is written";
    const int nAt144 = nNumberRows(144);
    // Fonts grow in whole pixels, hence the slack of two rows: 12 rows at 96 DPI allow 16 to 20 at
    // 144.
    EXPECT_NEAR(nAt144, nAt96 * 1.5, 2.0);
    EXPECT_EQ(nNumberRows(0), nAt96) << "no DPI counts as 96";
}

// A picker item drawn whole and unselected into a white bitmap.
class CItemPicture
{
public:
    CItemPicture(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(&m_dc, nWidth, nHeight);
        // The bitmap that was selected before is kept for the destructor, which needs it to free
        // m_bitmap from the device context.
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, nWidth, nHeight, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, m_bitmap before m_dc, so the bitmap must be
    // deselected here, before either goes.
    ~CItemPicture() { m_dc.SelectObject(m_pOld); }
    void Draw(CROwnerDrawnComboBox& combo, int nItem, DWORD_PTR dwData)
    {
        // The structure is filled by hand and DrawItem is called directly, without a WM_DRAWITEM
        // message. Zeroing leaves itemState at 0, which means neither selected nor focused. Index
        // and data are separate arguments, so a test can draw one index with different data.
        DRAWITEMSTRUCT dis {};
        dis.hDC = m_dc.GetSafeHdc();
        dis.itemID = UINT(nItem);
        dis.itemData = dwData;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.rcItem = RECT {0, 0, m_nWidth, m_nHeight};
        combo.DrawItem(&dis);
    }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
    // The pixels of the colour in the rectangle.
    int nCount(COLORREF cr, int nLeft, int nTop, int nRight, int nBottom) const
    {
        // Right and bottom are exclusive: 8, 10, 18, 40 covers 10 columns by 30 rows. A match adds
        // 1 through the conversion from bool.
        int n = 0;
        for (int y = nTop; y < nBottom; ++y)
            for (int x = nLeft; x < nRight; ++x)
                n += At(x, y) == cr;
        return n;
    }

private:
    int m_nWidth, m_nHeight;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
};

TEST_F(OwnerDrawnComboDpi, HatchItemsAreBoxesInTheirFillAndThicknessItemsLinesOfTheirWidth)
{
    // "None" and "Invisible" come from the program's strings.
    vUseResourceLibrary();
    // SetUp filled the picker before the resource library was in use, so it is filled again to
    // take its texts from there.
    m_page.m_hatch.vFill();
    // The sample box lies 4 units inside the item: the frame's 2 and its own.
    constexpr COLORREF crBlack = RGB(0, 0, 0), crRed = RGB(255, 0, 0), crWhite = RGB(255, 255, 255);
    enum EFill { NONE, SOLID, HATCHED };
    struct SHatch
    {
        int nItem;
        COLORREF cr;
        EFill eFill;
    } aHatches[] = {{0, crBlack, NONE}, {1, crBlack, SOLID}, {2, crBlack, HATCHED}, {7, crBlack, HATCHED},
                    {8, crRed, HATCHED}, {13, crRed, HATCHED}};
    for (const SHatch& h : aHatches) {
        SCOPED_TRACE(h.nItem);
        // A fresh white picture for each item keeps the ink of the previous one out of the counts.
        CItemPicture picture(120, 54);
        picture.Draw(m_page.m_hatch, h.nItem, DWORD_PTR(h.nItem));
        // In a width of 120 a box 4 units inside runs from x = 4 to 120 - 4 - 1 = 115. Row 27 is
        // half of the height of 54.
        EXPECT_EQ(picture.At(4, 27), h.cr) << "the box's left edge";
        EXPECT_EQ(picture.At(115, 27), h.cr) << "the box's right edge";
        EXPECT_EQ(picture.At(60, 4), h.cr) << "the box's top edge";
        // Inside, away from the centred text of "None".
        const int nArea = 10 * 30;
        // The count tells the three fills apart: none leaves all 300 pixels white, solid colours
        // all 300, and a hatch must colour some of them but not all.
        const int nFilled = picture.nCount(h.cr, 8, 10, 18, 40);
        if (h.eFill == NONE)
            EXPECT_EQ(picture.nCount(crWhite, 8, 10, 18, 40), nArea);
        else if (h.eFill == SOLID)
            EXPECT_EQ(nFilled, nArea);
        else
            EXPECT_TRUE(nFilled > 0 && nFilled < nArea) << nFilled;
    }
    // "None" writes its text in the box.
    CItemPicture none(120, 54);
    none.Draw(m_page.m_hatch, 0, 0);
    EXPECT_GT(none.nCount(crBlack, 30, 10, 90, 44), 0);

    // The data value is a code and not the width: 4 draws 2 pixels and 2 draws 3. Value 3 is the
    // invisible thickness, which has text in place of a line.
    struct SThickness
    {
        DWORD_PTR dwData;
        int nWidth;
    } aThicknesses[] = {{1, 1}, {4, 2}, {2, 3}, {5, 4}, {3, 0}};
    for (const SThickness& t : aThicknesses) {
        SCOPED_TRACE(t.dwData);
        CItemPicture picture(120, 40);
        // Index 0 is passed for all the cases, so the differing lines can come from the data
        // alone.
        picture.Draw(m_page.m_thickness, 0, t.dwData);
        // The line runs through the middle of the item, from 3 units inside
        // its sample rectangle on the left to 3 inside on the right.
        EXPECT_EQ(picture.nCount(crBlack, 60, 0, 61, 40), t.dwData == 3 ? picture.nCount(crBlack, 60, 0, 61, 17) : t.nWidth);
        // For value 3 the column check above compares the whole column with its top 17 rows, which
        // fails on any black pixel further down. The two checks here look at the full width.
        if (t.dwData == 3) {
            EXPECT_EQ(picture.nCount(crBlack, 0, 18, 120, 38), 0) << "no line for the invisible thickness";
            EXPECT_GT(picture.nCount(crBlack, 0, 2, 120, 17), 0) << "its text at the top";
        }
    }
    CItemPicture thin(120, 40);
    thin.Draw(m_page.m_thickness, 0, 1);
    // The line covers x = 5 to x = 114. With 3 units inside the sample rectangle that puts the
    // rectangle 2 units inside the item: 2 + 3 = 5 and 120 - 2 - 3 - 1 = 114.
    EXPECT_EQ(thin.At(4, 20), crWhite);
    EXPECT_EQ(thin.At(5, 20), crBlack);
    EXPECT_EQ(thin.At(114, 20), crBlack);
    EXPECT_EQ(thin.At(115, 20), crWhite);
}

TEST_F(OwnerDrawnComboDpi, SelectingByDataFindsTheItemOrClearsTheSelection)
{
    CRLineThick& thickness = m_page.m_thickness;
    struct SCase
    {
        DWORD_PTR dwData;
        int nIndex;
    } aCases[] = {{3, 0}, {4, 2}, {5, 4}, {9, -1}, {0, -1}};
    for (const SCase& c : aCases) {
        SCOPED_TRACE(c.dwData);
        // No case expects index 1, so both a find and a clearing have to move the selection. A
        // call that did nothing would fail.
        thickness.SetCurSel(1);
        EXPECT_EQ(thickness.iSelectData(c.dwData), c.nIndex);
        EXPECT_EQ(thickness.iGetSel(), c.nIndex);
        // With no selection the data reads as -1 cast to DWORD_PTR. The values 9 and 0 belong to
        // no item and end that way.
        EXPECT_EQ(thickness.dwGetSelData(), c.nIndex < 0 ? DWORD_PTR(-1) : c.dwData);
    }
}

TEST_F(OwnerDrawnComboDpi, ALineTypesSampleKeepsItsMarginsScaledForTheWindow)
{
    // At 144 DPI the 3-unit margin is 4.5, rounded to 5: a solid sample
    // in a 120-unit item ends at 114.
    const CRUserLineType solid(0, 100, 0, 0);
    for (UINT nDpi : {96u, 144u}) {
        SCOPED_TRACE(nDpi);
        // The driver's DPI is set as well as passed to the drawing call, so the two agree.
        // TearDown resets it after the last round at 144.
        CKvTestDriver::SetDpi(nDpi);
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&mem, 120, 20);
        CBitmap* pOld = mem.SelectObject(&bitmap);
        mem.FillSolidRect(0, 0, 120, 20, RGB(255, 255, 255));
        const RECT rc = {0, 0, 120, 20};
        vDrawLineTypeItem(&mem, rc, 0, &solid, 100, RGB(0, 0, 0), nDpi, nullptr);
        // The scan keeps overwriting nLast, so it ends with the rightmost black pixel of row 10,
        // the middle of the 20 rows. If nothing was drawn it stays -1 and the check fails.
        int nLast = -1;
        for (int x = 0; x < 120; ++x)
            if (mem.GetPixel(x, 10) == RGB(0, 0, 0))
                nLast = x;
        mem.SelectObject(pOld);
        // At 96 DPI the margin is 3 and the last pixel lies at 120 - 3 - 1 = 116.
        EXPECT_EQ(nLast, nDpi == 96 ? 116 : 114);
    }
}

TEST_F(OwnerDrawnComboDpi, WallModelButtonPicturesAreInTheResources)
{
    vUseResourceLibrary();
    for (UINT nId : {3238u, 3239u})
    {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(nId)) << nId;
        // A successful load shows that the id exists; the header read here also pins the size at
        // 32 by 32.
        BITMAP info {};
        bitmap.GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, 32) << nId;
        EXPECT_EQ(info.bmHeight, 32) << nId;
    }
}

} // namespace kv_ownerdrawncombodpitest
