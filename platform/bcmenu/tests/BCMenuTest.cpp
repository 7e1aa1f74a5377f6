// The owner-drawn menu kit: the popups it builds, their ownership when items
// go, menu characters and item sizes.
#include "platform/bcmenu/BCMenu.h"

#include "platform/afx/ui/AfxTestDriver.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from the same four positions: 0 is Copy (101, icon 7), 1 the separator, 2 the
// popup holding 102, 3 the greyed Delete (103). The positions and counts expected below depend on
// this append order.
class BCMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CKvTestDriver::Install();
        ASSERT_TRUE(m_menu.CreatePopupMenu());
        m_menu.AppendODMenu("&Copy", MF_OWNERDRAW, 101, 7);
        m_menu.AppendODMenu(nullptr, MF_SEPARATOR);
        BCMenu* pMore = m_menu.AppendODPopupMenu("&More");
        ASSERT_NE(pMore, nullptr);
        // "&&" stands for a literal ampersand, so the mnemonic here is L, not D.
        pMore->AppendODMenu("R&&D &Left", MF_OWNERDRAW, 102, 8);
        m_menu.AppendODMenu("&Delete", MF_OWNERDRAW | MF_GRAYED, 103);
    }
    void TearDown() override { CKvTestDriver::Uninstall(); }
    BCMenu m_menu;
};

TEST_F(BCMenuTest, ItemsPopupsAndIconsAsAppended)
{
    ASSERT_EQ(m_menu.GetMenuItemCount(), 4u);
    EXPECT_EQ(m_menu.GetMenuItemID(0), 101u);
    EXPECT_EQ(m_menu.GetMenuItemID(1), 0u);
    ASSERT_NE(m_menu.GetSubMenu(2), nullptr);
    EXPECT_EQ(m_menu.GetSubMenu(2)->GetMenuItemID(0), 102u);
    EXPECT_NE(m_menu.GetMenuState(103, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(m_menu.nGetIcon(101), 7);
    // 102 sits in the popup, so the lookup has to descend from the outer menu.
    EXPECT_EQ(m_menu.nGetIcon(102), 8);
    EXPECT_EQ(m_menu.nGetIcon(103), -1);
    EXPECT_FALSE(m_menu.bIsOwnerDrawn());
    m_menu.ConvertMenu();
    EXPECT_TRUE(m_menu.bIsOwnerDrawn());
}

TEST_F(BCMenuTest, DeletingAPopupItemLetsGoOfItsMenu)
{
    EXPECT_TRUE(m_menu.DeleteMenu(2, MF_BYPOSITION));
    EXPECT_EQ(m_menu.GetMenuItemCount(), 3u);
    // -1 also answers for an id that is not found: icon 8 went with the popup.
    EXPECT_EQ(m_menu.nGetIcon(102), -1);
    EXPECT_TRUE(m_menu.DestroyMenu());
    EXPECT_EQ(m_menu.m_hMenu, nullptr);
}

TEST_F(BCMenuTest, MenuCharactersFindTheirItemAndDoubledAmpersandsAreNoMnemonic)
{
    // A null menu searches m_menu itself. Lower-case d matches "&Delete" although the item is
    // greyed.
    EXPECT_EQ(m_menu.FindKeyboardShortcut('d', 0, nullptr), MAKELRESULT(3, MNC_EXECUTE));
    EXPECT_EQ(m_menu.FindKeyboardShortcut('M', 0, nullptr), MAKELRESULT(2, MNC_EXECUTE));
    EXPECT_EQ(m_menu.FindKeyboardShortcut('x', 0, nullptr), 0);
    CMenu* pMore = m_menu.GetSubMenu(2);
    EXPECT_EQ(m_menu.FindKeyboardShortcut('l', 0, pMore), MAKELRESULT(0, MNC_EXECUTE));
    // The search stays in the popup given: neither the D of "R&&D" nor Delete in the outer menu
    // may answer.
    EXPECT_EQ(m_menu.FindKeyboardShortcut('d', 0, pMore), 0);
}

TEST_F(BCMenuTest, ItemsAreMeasuredByTheirTextBesideTheIcon)
{
    MEASUREITEMSTRUCT shortItem {}, longItem {};
    shortItem.itemID = 101;
    m_menu.MeasureItem(&shortItem);
    // The id stays 101, so both measurements look up the same item and only its text differs.
    m_menu.ModifyMenu(101, MF_BYCOMMAND | MF_STRING, 101, "&Copy everything that is selected");
    longItem.itemID = 101;
    m_menu.MeasureItem(&longItem);
    EXPECT_GT(shortItem.itemWidth, 0u);
    EXPECT_GT(longItem.itemWidth, shortItem.itemWidth);
    // The icon sets a lower limit on the height, however small the menu font is.
    EXPECT_GE(shortItem.itemHeight, UINT(::GetSystemMetrics(SM_CXSMICON)));
}

} // namespace
