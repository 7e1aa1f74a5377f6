// The multi-selection tree: clicks with and without Shift and Ctrl, the
// pending click on a selected item that becomes a drag or a single
// selection, Shift+arrows, the right click, and collapsing.
#include "ControlTestSupport.h"

#include "dialogs/TreeCtrlEx.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxScenario.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Creates a dialog with one tree, puts a CTreeCtrlEx over its control and sends it mouse and key
// messages as a user would cause them. The tests then read the selected items, the caret from
// GetSelectedItem and the anchor, from which Shift ranges start. The page records the selection
// and drag notifications the tree sends to its parent, so that a missing or extra one shows. For
// clicks, Shift and Ctrl travel in the message's key flags; for arrow keys they come from the key
// state held by the test driver.
const char* kTreeExScript = R"(
dialog 7671 "Trusses"
  tree 1601
  buttons
    button 1 "OK" default
  end
end
)";

// A copy of one notification, since the structure behind lParam need not outlive the call. code
// tells a selection change from a drag, and action is 0 for a click and the key's code for an
// arrow.
struct TreeNote
{
    UINT code;
    UINT action;
    HTREEITEM hOld, hNew;
    LPARAM lNewData;
    POINT ptDrag;
};

class TreeExPage : public CDialog
{
public:
    TreeExPage() : CDialog(7671) {}
    CTreeCtrlEx m_tree;
    std::vector<TreeNote> m_notes;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_tree.SubclassDlgItem(1601, this);
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
        if (nm->hdr.hwndFrom == m_tree.m_hWnd && (nm->hdr.code == TVN_SELCHANGED || nm->hdr.code == TVN_BEGINDRAG) &&
            nm->itemNew.mask != TVIF_HANDLE + TVIF_PARAM) // the tree's own caret changes carry no state
            m_notes.push_back({nm->hdr.code, nm->action, nm->itemOld.hItem, nm->itemNew.hItem, nm->itemNew.lParam, nm->ptDrag});
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
};

class TreeCtrlExTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("treeextest", kTreeExScript);
        ASSERT_TRUE(m_page.Create(7671));
        m_page.MoveWindow(0, 0, 300, 400);
        m_page.m_tree.MoveWindow(0, 0, 300, 400);
        // A, B (with B1, B2), C, D, each with its index as data.
        CTreeCtrlEx& t = m_page.m_tree;
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            m_h[i] = t.InsertItem(names[i]);
            t.SetItemData(m_h[i], DWORD_PTR(i));
        }
        m_hB1 = t.InsertItem("B1", m_h[1]);
        m_hB2 = t.InsertItem("B2", m_h[1]);
        // Expanded after its children are in, as an item without children has nothing to open. The
        // rows are then A, B, B1, B2, C, D.
        t.Expand(m_h[1], TVE_EXPAND);
    }
    void TearDown() override
    {
        // Keys held down in the driver would otherwise carry over into the next test.
        CKvTestDriver::ClearKeys();
        m_page.DestroyWindow();
        ControlScriptTest::TearDown();
    }
    // TRUE asks for the rectangle of the label alone, so 4 pixels in from its left edge is on the
    // text and not on the expand button. An item under a collapsed parent has no rectangle, and
    // the check fails.
    CPoint centre(HTREEITEM h)
    {
        CRect r;
        EXPECT_TRUE(m_page.m_tree.GetItemRect(h, &r, TRUE));
        return CPoint(r.left + 4, (r.top + r.bottom) / 2);
    }
    // Press and release together, because a click on an item already selected takes effect on the
    // release.
    void click(HTREEITEM h, UINT nKeys = 0)
    {
        CPoint pt = centre(h);
        m_page.m_tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeys, MAKELPARAM(pt.x, pt.y));
        m_page.m_tree.SendMessage(WM_LBUTTONUP, nKeys, MAKELPARAM(pt.x, pt.y));
    }
    // Walks from top to bottom and not in the order of the clicks, so the expected lists are
    // written in row order.
    std::vector<HTREEITEM> selection()
    {
        std::vector<HTREEITEM> v;
        for (HTREEITEM h = m_page.m_tree.hGetFirstSel(); h; h = m_page.m_tree.hGetNextSel(h))
            v.push_back(h);
        return v;
    }
    TreeExPage m_page;
    HTREEITEM m_h[4] = {};
    HTREEITEM m_hB1 = nullptr, m_hB2 = nullptr;
};

TEST_F(TreeCtrlExTest, PlainCtrlAndShiftClicks)
{
    CTreeCtrlEx& t = m_page.m_tree;
    click(m_h[0]);
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_h[0]}));
    EXPECT_EQ(t.GetSelectedItem(), m_h[0]);
    ASSERT_EQ(m_page.m_notes.size(), 1u);
    EXPECT_EQ(m_page.m_notes[0].code, UINT(TVN_SELCHANGED));
    EXPECT_EQ(m_page.m_notes[0].hNew, m_h[0]);
    EXPECT_EQ(m_page.m_notes[0].action, 0u);

    // Ctrl toggles without touching the rest; the anchor stays on A.
    click(m_h[2], MK_CONTROL);
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_h[0], m_h[2]}));
    EXPECT_EQ(t.hGetAnchor(), m_h[0]);
    EXPECT_EQ(m_page.m_notes.back().hOld, m_h[0]);
    EXPECT_EQ(m_page.m_notes.back().hNew, m_h[2]);
    EXPECT_EQ(m_page.m_notes.back().lNewData, 2);

    // Shift selects from the anchor, visible children included.
    click(m_h[3], MK_SHIFT);
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_h[0], m_h[1], m_hB1, m_hB2, m_h[2], m_h[3]}));
    EXPECT_EQ(t.GetSelectedItem(), m_h[3]);
    EXPECT_EQ(t.nGetSelCount(), 6);

    // A plain click on an item of the selection selects it alone on release.
    size_t nBefore = m_page.m_notes.size();
    // The press alone must change and report nothing, because it may yet become a drag; the
    // release decides.
    CPoint pt = centre(m_hB1);
    t.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(t.nGetSelCount(), 6);
    EXPECT_EQ(m_page.m_notes.size(), nBefore);
    t.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_hB1}));
    EXPECT_EQ(m_page.m_notes.size(), nBefore + 1);
}

TEST_F(TreeCtrlExTest, ShiftRangeIsTheSameAboveAndBelowTheAnchor)
{
    CTreeCtrlEx& t = m_page.m_tree;
    // First B2 is the anchor and the range grows upwards, then A is the anchor and it grows
    // downwards. The items are the same, and the caret is on the item clicked last.
    click(m_hB2);
    click(m_h[0], MK_SHIFT);
    std::vector<HTREEITEM> up = selection();
    EXPECT_EQ(up, (std::vector<HTREEITEM>{m_h[0], m_h[1], m_hB1, m_hB2}));
    EXPECT_EQ(t.GetSelectedItem(), m_h[0]);
    click(m_h[0]);
    click(m_hB2, MK_SHIFT);
    EXPECT_EQ(selection(), up);
    EXPECT_EQ(t.GetSelectedItem(), m_hB2);
    EXPECT_FALSE(t.bSelectRange(nullptr, nullptr));
}

TEST_F(TreeCtrlExTest, DraggingASelectedItemKeepsTheSelection)
{
    CTreeCtrlEx& t = m_page.m_tree;
    click(m_h[0]);
    click(m_h[2], MK_SHIFT);
    size_t nBefore = m_page.m_notes.size();
    CPoint pt = centre(m_h[1]);
    t.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // The drag distance depends on the window's DPI. A move by exactly cx is still inside, and cx
    // + 1 is the first step outside.
    int cx = GetSystemMetricsForDpi(SM_CXDRAG, t.GetDpiForWindow());
    // Inside the drag rectangle nothing starts.
    t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + cx, pt.y));
    EXPECT_EQ(m_page.m_notes.size(), nBefore);
    t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + cx + 1, pt.y));
    ASSERT_EQ(m_page.m_notes.size(), nBefore + 1);
    const TreeNote& n = m_page.m_notes.back();
    EXPECT_EQ(n.code, UINT(TVN_BEGINDRAG));
    EXPECT_EQ(n.hNew, m_h[1]);
    EXPECT_EQ(n.lNewData, 1);
    EXPECT_EQ(n.ptDrag.x, pt.x + cx + 1);
    // The drag has used up the pending click, so this release leaves all five items, A, B, B1, B2
    // and C, selected.
    t.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + cx + 1, pt.y));
    EXPECT_EQ(t.nGetSelCount(), 5);
    EXPECT_EQ(m_page.m_notes.size(), nBefore + 1);
}

TEST_F(TreeCtrlExTest, ShiftArrowsExtendFromTheAnchorAndPlainArrowsClear)
{
    CTreeCtrlEx& t = m_page.m_tree;
    click(m_h[1]);
    // WM_KEYDOWN does not carry the state of Shift, so the driver has to hold it down.
    CKvTestDriver::SetKeyDown(VK_SHIFT, true);
    t.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    t.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_h[1], m_hB1, m_hB2}));
    EXPECT_EQ(t.hGetLastKeyItem(), m_hB2);
    // Notes from arrow keys name the key and leave the new item null; the item reached is read
    // with hGetLastKeyItem.
    EXPECT_EQ(m_page.m_notes.back().action, UINT(VK_DOWN));
    EXPECT_EQ(m_page.m_notes.back().hNew, nullptr);
    // Back above the anchor: the range turns round it.
    for (int i = 0; i < 3; ++i)
        t.SendMessage(WM_KEYDOWN, VK_UP, 1);
    // Three steps up from B2 pass B1 and B and end at A. The anchor is still B, so B1 and B2 drop
    // out.
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_h[0], m_h[1]}));
    // At the top there is nowhere to go, and the parent hears it anyway.
    size_t nBefore = m_page.m_notes.size();
    t.SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(m_page.m_notes.size(), nBefore + 1);
    EXPECT_EQ(m_page.m_notes.back().action, UINT(VK_UP));
    EXPECT_EQ(t.nGetSelCount(), 2);

    CKvTestDriver::SetKeyDown(VK_SHIFT, false);
    // Without Shift the step starts from A, the last item reached, clears the anchor and selects B
    // alone.
    t.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(t.hGetAnchor(), nullptr);
    EXPECT_EQ(t.GetSelectedItem(), m_h[1]);
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_h[1]}));
    EXPECT_EQ(t.hGetLastKeyItem(), m_h[1]);
}

TEST_F(TreeCtrlExTest, RightClickMovesTheCaretOnlyForASingleSelection)
{
    CTreeCtrlEx& t = m_page.m_tree;
    click(m_h[0]);
    click(m_hB1, MK_SHIFT);
    ASSERT_EQ(t.nGetSelCount(), 3);
    // The first press on D leaves A, B and B1 chosen, with the caret on B1. After a plain click on
    // C the same press makes D both caret and selection.
    CPoint pt = centre(m_h[3]);
    t.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(t.nGetSelCount(), 3);
    EXPECT_EQ(t.GetSelectedItem(), m_hB1);
    click(m_h[2]);
    t.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(t.GetSelectedItem(), m_h[3]);
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_h[3]}));
}

// A right press the toolkit delivers, as a person's is, leaves a multiple
// selection and its caret as they stand wherever it lands, and the rows look
// as they did: the menu that follows acts on every chosen item.
TEST_F(TreeCtrlExTest, ARightPressKeepsAMultipleSelectionAsItStands)
{
    CTreeCtrlEx& t = m_page.m_tree;
    m_page.ShowWindow(SW_SHOW);
    struct Case
    {
        const char* pszName;
        HTREEITEM hPressed;
    };
    const Case cases[] = {
        {"a chosen leaf", m_hB1},
        {"the last chosen item", m_h[2]},
        {"the caret", m_h[0]},
        {"a leaf not chosen", m_h[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The plain click starts each case afresh; the Ctrl clicks add items and leave the caret
        // on A.
        click(m_h[0]);
        click(m_hB1, MK_CONTROL);
        click(m_h[2], MK_CONTROL);
        const std::vector<HTREEITEM> chosen = selection();
        ASSERT_EQ(chosen, (std::vector<HTREEITEM>{m_h[0], m_hB1, m_h[2]}));
        ASSERT_EQ(t.GetSelectedItem(), m_h[0]);
        // Pending painting is worked off before each picture is taken, so that two finished states
        // are compared.
        CKvTestDriver::PumpMessages();
        SIZE szBefore {}, szAfter {};
        const std::vector<COLORREF> before = CKvTestDriver::ScreenPicture(t.m_hWnd, szBefore);
        const CPoint pt = centre(c.hPressed);
        ASSERT_TRUE(KvDeliverMouse(t.m_hWnd, pt, KV_MOUSE_PRESS, KV_BUTTON_RIGHT));
        EXPECT_EQ(selection(), chosen);
        EXPECT_EQ(t.GetSelectedItem(), m_h[0]);
        CKvTestDriver::PumpMessages();
        EXPECT_TRUE(CKvTestDriver::ScreenPicture(t.m_hWnd, szAfter) == before);
        ASSERT_TRUE(KvDeliverMouse(t.m_hWnd, pt, KV_MOUSE_RELEASE, KV_BUTTON_RIGHT));
        CKvTestDriver::PumpMessages();
        EXPECT_EQ(selection(), chosen);
        EXPECT_TRUE(CKvTestDriver::ScreenPicture(t.m_hWnd, szAfter) == before);
    }
}

TEST_F(TreeCtrlExTest, CollapsingDeselectsTheHiddenItems)
{
    CTreeCtrlEx& t = m_page.m_tree;
    click(m_h[1]);
    click(m_hB1, MK_CONTROL);
    click(m_hB2, MK_CONTROL);
    click(m_h[3], MK_CONTROL);
    ASSERT_EQ(t.nGetSelCount(), 4);
    // The caret B collapses from the keyboard, as a user would.
    CKvTestDriver::SetKeyDown(VK_CONTROL, false);
    t.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_FALSE(t.GetItemState(m_h[1], TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(t.GetItemState(m_hB1, TVIS_SELECTED), 0u);
    EXPECT_EQ(t.GetItemState(m_hB2, TVIS_SELECTED), 0u);
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_h[1], m_h[3]}));
    // Opening B again does not bring back the selection of B1 and B2: two items stay, B and D.
    t.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(t.nGetSelCount(), 2);
}

TEST_F(TreeCtrlExTest, SelectAddAndReset)
{
    CTreeCtrlEx& t = m_page.m_tree;
    click(m_h[0]);
    // False tells that the item was selected already. A newly added item becomes both caret and
    // anchor, and taking it out again leaves no caret.
    EXPECT_FALSE(t.bSelectAdd(m_h[0], TRUE));
    EXPECT_TRUE(t.bSelectAdd(m_h[2], TRUE));
    EXPECT_EQ(t.GetSelectedItem(), m_h[2]);
    EXPECT_EQ(t.hGetAnchor(), m_h[2]);
    EXPECT_EQ(selection(), (std::vector<HTREEITEM>{m_h[0], m_h[2]}));
    EXPECT_TRUE(t.bSelectAdd(m_h[2], FALSE));
    EXPECT_EQ(t.GetSelectedItem(), nullptr);
    vResetTreeSelection(t, TRUE);
    EXPECT_EQ(t.nGetSelCount(), 0);
    t.vResetClickState();
    EXPECT_EQ(t.hGetAnchor(), nullptr);
}

TEST_F(TreeCtrlExTest, FirstSelectedIsTheTopmostShownItem)
{
    CTreeCtrlEx& t = m_page.m_tree;
    EXPECT_EQ(pTreeFirstSelected(t), nullptr);
    // Selected last, shown first: the walk goes top to bottom.
    t.SetItemState(m_h[3], TVIS_SELECTED, TVIS_SELECTED);
    // B2 is marked after D and is not the caret, yet it is the one found, as its row stands
    // higher.
    t.SetItemState(m_hB2, TVIS_SELECTED, TVIS_SELECTED);
    t.SelectItem(m_h[3]);
    EXPECT_EQ(pTreeFirstSelected(t), m_hB2);
    // An item under a collapsed parent is not found.
    t.Expand(m_h[1], TVE_COLLAPSE);
    EXPECT_EQ(pTreeFirstSelected(t), m_h[3]);
}

TEST_F(TreeCtrlExTest, NextVisibleWalksTheRowsTheTreeShows)
{
    CTreeCtrlEx& t = m_page.m_tree;
    // Trees of varied depth and breadth, each parent expanded or collapsed
    // at random: the walk through the items' own links meets the rows in the
    // order the tree itself steps through them.
    std::mt19937 random(65);
    for (int nRound = 0; nRound < 12; ++nRound) {
        // From here on the handles SetUp kept in m_h, m_hB1 and m_hB2 name deleted items and must
        // not be used.
        t.DeleteAllItems();
        std::vector<HTREEITEM> aItems;
        for (int i = 0; i < 60; ++i) {
            // The first item has to be a root, which also keeps the modulo by the list's size from
            // dividing by zero. Later items are roots about one time in four.
            const bool bRoot = aItems.empty() || random() % 4 == 0;
            HTREEITEM hParent = bRoot ? TVI_ROOT : aItems[random() % aItems.size()];
            aItems.push_back(t.InsertItem("item", hParent));
        }
        // Done after all insertions, when it is settled which items have children. About two in
        // three are opened; an open item below a collapsed one stays hidden, and the walk must not
        // enter it.
        for (HTREEITEM h : aItems)
            if (t.ItemHasChildren(h))
                t.Expand(h, random() % 3 != 0 ? TVE_EXPAND : TVE_COLLAPSE);
        // The control's own GetNextVisibleItem gives the expected rows, and hNextVisible has to
        // match them in order and in where the walk ends.
        std::vector<HTREEITEM> aShown, aWalked;
        for (HTREEITEM h = t.GetRootItem(); h; h = t.GetNextVisibleItem(h))
            aShown.push_back(h);
        for (HTREEITEM h = t.GetRootItem(); h; h = treectrlex::hNextVisible(t, h))
            aWalked.push_back(h);
        ASSERT_GT(aShown.size(), 1u);
        EXPECT_EQ(aWalked, aShown) << "round " << nRound;
    }
}

} // namespace
