// The line-type pickers: the list form fills from the project's line types
// keeping its selection and their longest pattern; samples of all-zero
// patterns show nothing, a dot too short for the scale still shows as two
// units, and the item frame outlines only the selected item.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "dialogs/LineTypeCombo.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "views/RLineTypeList.h"

namespace linetypelisttest
{
class LineTypeSampleTest : public ::testing::Test
{
protected:
    static constexpr int kW = 120, kH = 20;
    CDC dc;
    CBitmap bmp;
    CBitmap* pOldBitmap = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, kW, kH));
        pOldBitmap = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, kW, kH, RGB(128, 128, 128));
    }
    void TearDown() override
    {
        dc.SelectObject(pOldBitmap);
        dc.DeleteDC();
    }
    // The inked pixels of the sample's middle row.
    int nInkedOnRow(int y) const
    {
        int n = 0;
        for (int x = 0; x < kW; ++x)
            n += dc.GetPixel(x, y) == RGB(0, 0, 0);
        return n;
    }
};

TEST_F(LineTypeSampleTest, ZeroPatternsShowNothingAndAShortDotStaysTwoUnits)
{
    const RECT rc{0, 0, kW, kH};
    const CRUserLineType zero(1, 0, 0, 0);
    dc.FillSolidRect(0, 0, kW, kH, RGB(255, 255, 255));
    vDrawLineTypeSample(&dc, &zero, 1000, rc, 1);
    EXPECT_EQ(nInkedOnRow(kH / 2), 0);

    // Dash 0, gap 400, dot 1: at a longest pattern of 1000 the dot would be
    // 0.025 units; it is drawn 2 units long in every 22-unit pattern.
    const CRUserLineType dots(2, 0, 400, 1);
    dc.FillSolidRect(0, 0, kW, kH, RGB(255, 255, 255));
    vDrawLineTypeSample(&dc, &dots, 1000, rc, 1);
    const int nInk = nInkedOnRow(kH / 2);
    EXPECT_GT(nInk, 0);
    EXPECT_LE(nInk, 2 * (kW / 22 + 1)) << nInk;
}

TEST_F(LineTypeSampleTest, TheItemFrameIsWhiteInsideAndOutlinesOnlyTheSelectedItem)
{
    DRAWITEMSTRUCT dis{};
    dis.hDC = dc.GetSafeHdc();
    dis.itemID = 0;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.rcItem = RECT{0, 0, kW, kH};
    RECT rcInner;
    COLORREF crText = 0;
    dis.itemState = ODS_SELECTED;
    ASSERT_NE(pDrawItemFrame(&dis, rcInner, crText), nullptr);
    EXPECT_EQ(crText, RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(2, kH / 2), RGB(0, 0, 0)) << "the outline of the selected item";
    EXPECT_EQ(dc.GetPixel(kW / 2, kH / 2), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(128, 128, 128)) << "two units around the item are left alone";

    dis.itemState = ODS_DISABLED;
    ASSERT_NE(pDrawItemFrame(&dis, rcInner, crText), nullptr);
    EXPECT_EQ(crText, RGB(192, 192, 192));
    EXPECT_EQ(dc.GetPixel(2, kH / 2), RGB(255, 255, 255)) << "an unselected item loses the outline";

    dis.itemID = UINT(-1);
    EXPECT_EQ(pDrawItemFrame(&dis, rcInner, crText), nullptr);
}

TEST(LineTypeListTest, TheListFillsFromTheProjectKeepingItsSelectionAndTheLongestPattern)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Line types"));
    CRLineTypeList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 0, 200, 200), pFrame, 100));
    CKapDoc doc;
    doc.pGetLineTypeAr()->RemoveAll();
    list.vFill(&doc);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.nPatternMax, 0) << "no line types, no pattern";

    doc.pGetLineTypeAr()->nFindOrAdd(1, 300, 100, 0);
    doc.pGetLineTypeAr()->nFindOrAdd(2, 500, 200, 50);
    list.vFill(&doc);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.nPatternMax, 750);
    EXPECT_EQ(list.GetItemData(1), DWORD_PTR(1)) << "the line type's index";
    list.vSetSel(1);
    list.vFill(&doc);
    EXPECT_EQ(list.iGetSel(), 1);
    list.DestroyWindow();
    pFrame->DestroyWindow();
}
} // namespace linetypelisttest
