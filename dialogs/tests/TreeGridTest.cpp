// The tree grid and the flex tree on it: rows mirroring the expanded part of
// the tree, the plus/minus box, keys and double clicks, in-place editing
// with the character filter, the drop-down list on a cell, moving a leaf by
// dragging, and the "..." cut of long texts.
#include "ControlTestSupport.h"

#include "dialogs/FlexTree.h"
#include "dialogs/ListEditCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv_treegridtest {

// The ids tie the script to the classes below: 7690 is what GridPage passes to CDialog and what
// SetUp creates, and 1690 is the list that OnInitDialog subclasses. Changing an id here means
// changing it there and in the notifications the tests build by hand.
const char* kTreeGridScript = R"(
dialog 7690 "Tree grid"
  listctrl 1690 singlesel showselalways ownerdrawfixed
  edit 1691
  buttons
    button 1 "OK" default
  end
end
)";

HMODULE hProgramResources()
{
    // Loaded on the first call and shared by every test after that. A failed load leaves null in
    // the static and is not tried again, which is why SetUp asserts on the handle before it
    // creates the page.
    static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
    return s_hLibrary;
}

class GridPage : public CDialog
{
public:
    GridPage() : CDialog(7690) {}
    CFlexTree m_tree;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The folder pictures are the program's own.
        HINSTANCE hOld = AfxGetResourceHandle();
        // The resource handle has to be switched before SubclassDlgItem, because the tree picks up
        // its image list while it is being attached. SetUp checks that list right after Create.
        AfxSetResourceHandle(hProgramResources());
        m_tree.SubclassDlgItem(1690, this);
        // Put back at once, so that later resource lookups in the process do not go to the
        // program's library.
        AfxSetResourceHandle(hOld);
        return TRUE;
    }
};

using Item = CSuperGridCtrl::CTreeItem;

class TreeGridTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        ASSERT_NE(hProgramResources(), nullptr);
        // The script must be registered before Create, which looks up dialog 7690 in it.
        UseScript("treegridtest", kTreeGridScript);
        ASSERT_TRUE(m_page.Create(7690));
        m_page.MoveWindow(0, 0, 500, 400);
        m_page.m_tree.MoveWindow(0, 0, 500, 360);
        m_page.ShowWindow(SW_SHOW);
        CFlexTree& t = m_page.m_tree;
        // Shows that subclassing ran and gave the list the tree's own pictures; the image checks
        // in the tests rest on it.
        ASSERT_EQ(t.GetImageList(LVSIL_SMALL), t.imageList.GetSafeHandle());
        // The columns add up to 160 + 80 + 90 + 90 = 420, within the 500 pixel wide list, so the
        // centre of a cell can be clicked without scrolling sideways.
        t.InsertColumn(0, "Name", LVCFMT_LEFT, 160);
        t.InsertColumn(1, "Value", LVCFMT_RIGHT, 80);
        t.InsertColumn(2, "Kind", LVCFMT_LEFT, 90);
        t.InsertColumn(3, "Note", LVCFMT_LEFT, 90);
        vBuild();
    }
    void TearDown() override
    {
        // The window goes while the base fixture is still set up; the base is torn down last, the
        // reverse of SetUp.
        m_page.DestroyWindow();
        ControlScriptTest::TearDown();
    }
    // Makes the data of one tree item with only its column 0 text set. The result goes to
    // bInsertRoot or pInsertNode, and the tests reach it afterwards through the item's pInfo.
    CItemInfo* pInfo(const char* pszText)
    {
        auto* p = new CItemInfo;
        p->strText = pszText;
        return p;
    }
    // Plan: A (a1, a2 (a21, a22), a3), B (b1); built without rows.
    void vBuild()
    {
        CFlexTree& t = m_page.m_tree;
        ASSERT_TRUE(t.bInsertRoot(pInfo("Plan")));
        // Children are kept in the order of insertion, so the order of these calls is the row
        // order the tests expect.
        m_pA = t.pInsertNode(t.pGetRoot(), pInfo("A"));
        CItemInfo* pA1 = pInfo("a1");
        // a1 has one kind of cell per column: numeric in 1, a list in 2, free text in 3. The
        // character filter, editing and drop-down tests all use this row.
        pA1->vSetControlType(1, CItemInfo::numeric);
        pA1->vSetControlType(2, CItemInfo::combobox);
        pA1->vSetControlType(3, CItemInfo::edit);
        pA1->vSetColumnText(1, "12");
        pA1->vSetColumnText(2, "Wood");
        pA1->vSetColumnText(3, "first");
        // The entries give Steel index 0 and Wood index 1. The cell text "Wood" is therefore
        // expected as selection 1 when the list opens.
        pA1->listEntries.AddTail("Steel");
        pA1->listEntries.AddTail("Wood");
        m_pA1 = t.pInsertNode(m_pA, pA1);
        m_pA2 = t.pInsertNode(m_pA, pInfo("a2"));
        m_pA21 = t.pInsertNode(m_pA2, pInfo("a21"));
        m_pA22 = t.pInsertNode(m_pA2, pInfo("a22"));
        CItemInfo* pA3 = pInfo("a3");
        // a3 holds the two kinds a1 lacks: a cell that refuses editing and one that a click flips.
        // It is also a leaf and the last child of A, which the dragging and line drawing tests
        // need.
        pA3->vSetControlType(1, CItemInfo::readonly);
        pA3->vSetControlType(2, CItemInfo::checkbox);
        m_pA3 = t.pInsertNode(m_pA, pA3);
        m_pB = t.pInsertNode(t.pGetRoot(), pInfo("B"));
        m_pB1 = t.pInsertNode(m_pB, pInfo("b1"));
    }
    void vExpandAll()
    {
        // Starts at 0, the root's row. The value is not used after the call.
        int nLast = 0;
        m_page.m_tree.vExpandSubtree(m_page.m_tree.pGetRoot(), nLast);
    }
    // Collects the column 0 text from top to bottom, so a single comparison checks both which
    // items are shown and their order.
    std::vector<CString> rows() const
    {
        std::vector<CString> v;
        for (int r = 0; r < m_page.m_tree.GetItemCount(); ++r)
            v.push_back(m_page.m_tree.GetItemText(r, 0));
        return v;
    }
    void vClick(CPoint pt, UINT nMsg = WM_LBUTTONDOWN)
    {
        // SendMessage returns only after the tree has handled the message, so the effect can be
        // checked right away. A plain press is followed by its release; a double click is sent
        // alone, without the press that would come before it in real use.
        m_page.m_tree.SendMessage(nMsg, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        if (nMsg == WM_LBUTTONDOWN)
            m_page.m_tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    // Gives the centre of a cell in client coordinates. The row must be shown at the time of the
    // call, as a hidden item's nRow is -1, and a point taken earlier is stale once rows were added
    // or removed above it.
    CPoint ptCell(int nRow, int nColumn)
    {
        CRect rc;
        EXPECT_TRUE(m_page.m_tree.GetSubItemRect(nRow, nColumn, LVIR_LABEL, rc));
        return rc.CenterPoint();
    }
    BOOL bPreTranslate(UINT nMsg, WPARAM wParam)
    {
        MSG msg {};
        msg.hwnd = m_page.m_tree.m_hWnd;
        msg.message = nMsg;
        msg.wParam = wParam;
        // Called directly because SendMessage goes past the message loop, where
        // PreTranslateMessage would normally run. TRUE means the tree took the message, FALSE that
        // it would go on to normal handling.
        return m_page.m_tree.PreTranslateMessage(&msg);
    }
    void vSelect(Item* pItem)
    {
        // nShowAndSelect opens collapsed parents as needed and returns the row, so this also works
        // for a hidden item. A failed ASSERT here leaves only this helper, not the test that
        // called it.
        ASSERT_GE(m_page.m_tree.nShowAndSelect(pItem), 0);
        m_page.m_tree.SetFocus();
    }
    // Null when no child window has that id, so the tests also use it to ask whether an editor or
    // list is open.
    CWnd* pEditor(int nId) { return m_page.m_tree.GetDlgItem(nId); }

    GridPage m_page;
    Item *m_pA = nullptr, *m_pA1 = nullptr, *m_pA2 = nullptr, *m_pA21 = nullptr, *m_pA22 = nullptr, *m_pA3 = nullptr;
    Item *m_pB = nullptr, *m_pB1 = nullptr;
};

TEST_F(TreeGridTest, ATreeBuiltWithoutRowsShowsOnlyItsRootUntilTheSubtreeIsExpanded)
{
    CFlexTree& t = m_page.m_tree;
    EXPECT_EQ(rows(), (std::vector<CString> {"Plan"}));
    EXPECT_TRUE(t.bIsCollapsed(m_pA));
    vExpandAll();
    // Depth first, each parent before its children: the order in which rows, nRow and pGetNextNode
    // must all agree.
    const std::vector<Item*> order = {t.pGetRoot(), m_pA, m_pA1, m_pA2, m_pA21, m_pA22, m_pA3, m_pB, m_pB1};
    ASSERT_EQ(t.GetItemCount(), int(order.size()));
    Item* pWalk = t.pGetRoot();
    for (size_t r = 0; r < order.size(); ++r) {
        EXPECT_EQ(t.pGetTreeItem(int(r)), order[r]) << r;
        EXPECT_EQ(order[r]->nRow, int(r)) << r;
        EXPECT_EQ(t.nGetRowOf(order[r]), int(r)) << r;
        EXPECT_EQ(pWalk, order[r]) << r;
        LVITEM lvi {};
        lvi.mask = LVIF_INDENT;
        lvi.iItem = int(r);
        t.GetItem(&lvi);
        EXPECT_EQ(lvi.iIndent, t.nGetDepth(order[r])) << r;
        // Steps on only after the comparison, so the walk is checked from the root onward, one
        // item per row.
        pWalk = t.pGetNextNode(t.pGetRoot(), pWalk, TRUE, TRUE);
    }
    // The walk ends on its last item.
    EXPECT_EQ(pWalk, m_pB1);
    EXPECT_EQ(t.GetItemText(2, 1), "12");
    EXPECT_EQ(t.GetItemText(2, 3), "first");
    // The row height follows the list's font.
    CRect rcRow;
    t.GetItemRect(0, &rcRow, LVIR_BOUNDS);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The metrics are those of the font selected into the DC, so the list's font has to go in
    // before GetTextMetrics.
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, (HGDIOBJ)t.hListFont());
    TEXTMETRIC tm {};
    dc.GetTextMetrics(&tm);
    ::SelectObject(dc.m_hDC, hOld);
    // Six pixels are added to the font's line: a font 13 high with no external leading gives rows
    // of 19.
    EXPECT_EQ(rcRow.Height(), tm.tmHeight + tm.tmExternalLeading + 6);
}

TEST_F(TreeGridTest, CollapsingHidesTheSubtreeAndExpandingAgainShowsTheChildCollapsed)
{
    CFlexTree& t = m_page.m_tree;
    vExpandAll();
    t.vCollapseNode(m_pA);
    EXPECT_EQ(rows(), (std::vector<CString> {"Plan", "A", "B", "b1"}));
    // A hidden item has no row, which is stored as -1.
    EXPECT_EQ(m_pA21->nRow, -1);
    // The five rows a1, a2, a21, a22 and a3 went away above B, so it moved from row 7 to row 2.
    EXPECT_EQ(m_pB->nRow, 2);
    EXPECT_EQ(t.nGetItemImage(m_pA), flextree::nImageClosedFolder);
    // The row an item would take once shown.
    EXPECT_EQ(t.nGetRowOf(m_pA1), 2);
    // The result is the last row that was opened: A is on row 1 and its three direct children take
    // rows 2 to 4.
    EXPECT_EQ(t.nExpandNode(m_pA, m_pA->nRow), 4);
    EXPECT_EQ(rows(), (std::vector<CString> {"Plan", "A", "a1", "a2", "a3", "B", "b1"}));
    // Collapsing A also closed a2 inside it, so expanding A again brings back one level only.
    EXPECT_TRUE(t.bIsCollapsed(m_pA2));
    EXPECT_EQ(t.nGetItemImage(m_pA), flextree::nImageOpenFolder);
    EXPECT_EQ(t.nGetItemImage(m_pA2), flextree::nImageClosedFolder);
    EXPECT_EQ(t.nGetItemImage(m_pA1), flextree::nImageDot);
    // Showing a hidden item opens the way to it.
    EXPECT_EQ(t.nShowAndSelect(m_pA22), 5);
    EXPECT_EQ(t.nGetSelectedRow(), 5);
    EXPECT_FALSE(t.bIsCollapsed(m_pA2));
}

TEST_F(TreeGridTest, ThePlusMinusBoxKeysAndDoubleClicksExpandAndCollapse)
{
    CFlexTree& t = m_page.m_tree;
    vExpandAll();
    vClick(t.rcPlusMinus(m_pA->nRow).CenterPoint());
    EXPECT_EQ(rows(), (std::vector<CString> {"Plan", "A", "B", "b1"}));
    vClick(t.rcPlusMinus(m_pA->nRow).CenterPoint());
    // Seven rather than nine rows, because a2 comes back collapsed and hides a21 and a22. The key
    // presses below start from that state.
    EXPECT_EQ(t.GetItemCount(), 7);

    vSelect(m_pA2);
    t.SendMessage(WM_KEYDOWN, VK_ADD);
    EXPECT_EQ(t.GetItemCount(), 9) << "add";
    t.SendMessage(WM_KEYDOWN, VK_SUBTRACT);
    EXPECT_EQ(t.GetItemCount(), 7) << "subtract";
    t.SendMessage(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(t.GetItemCount(), 9) << "space on a parent";
    t.vCollapseNode(t.pGetRoot());
    vSelect(t.pGetRoot());
    // Unlike plus, which opens one level, multiply opens everything below the selected item: from
    // the root row alone to all nine rows.
    t.SendMessage(WM_KEYDOWN, VK_MULTIPLY);
    EXPECT_EQ(t.GetItemCount(), 9) << "multiply";

    // A double click beside the box toggles the selected parent.
    vSelect(m_pB);
    // A list view reports a double click to its parent, so the notification is built by hand and
    // sent to the page, which passes it back to the tree.
    NMITEMACTIVATE nm {};
    nm.hdr.hwndFrom = t.m_hWnd;
    nm.hdr.idFrom = 1690;
    nm.hdr.code = NM_DBLCLK;
    nm.iItem = m_pB->nRow;
    // Column 3 lies well away from the plus/minus box, so it is the selected row that is toggled
    // and not a hit on the box.
    nm.ptAction = ptCell(m_pB->nRow, 3);
    m_page.SendMessage(WM_NOTIFY, 1690, LPARAM(&nm));
    EXPECT_TRUE(t.bIsCollapsed(m_pB));
    // Only b1 is hidden, so nine rows become eight.
    EXPECT_EQ(t.GetItemCount(), 8);
}

TEST_F(TreeGridTest, TheCharacterFilterFollowsTheCurrentCellsControlType)
{
    CFlexTree& t = m_page.m_tree;
    vExpandAll();
    struct { const char* pszName; int nColumn; UINT nChar; bool bAccept; } cases[] = {
        {"numeric-digit", 1, '7', true},     {"numeric-sign", 1, '<', true},   {"numeric-letter", 1, 'x', false},
        {"numeric-point", 1, '.', true},     {"numeric-back", 1, VK_BACK, true}, {"list-digit", 2, '7', false},
        {"edit-letter", 3, 'q', true},       {"edit-accented", 3, 0xE9, true}, {"edit-space", 3, ' ', true},
        {"edit-comma", 3, ',', false},       {"tree-column", 0, 'a', false},
    };
    vSelect(m_pA1);
    for (const auto& c : cases) {
        // The filter judges a character by the selected row and nCurColumn together. With a1
        // selected throughout, changing the column is enough to change the control type.
        t.nCurColumn = c.nColumn;
        EXPECT_EQ(t.bAcceptChar(c.nChar), c.bAccept) << c.pszName;
    }
    // Index -1 applies the state to all rows, which leaves none selected.
    t.SetItemState(-1, 0, LVIS_SELECTED);
    // Column 1 accepted '7' while a1 was selected, so a refusal here can only come from the
    // missing selection.
    t.nCurColumn = 1;
    EXPECT_FALSE(t.bAcceptChar('7')) << "no selected row";
}

TEST_F(TreeGridTest, TypingIntoACellOfASwitchedOffRowSwitchesItOnAndEditsTheCell)
{
    CFlexTree& t = m_page.m_tree;
    t.SetExtendedStyle(LVS_EX_CHECKBOXES);
    vExpandAll();
    vSelect(m_pA1);
    ASSERT_FALSE(t.GetCheck(m_pA1->nRow));
    t.nCurColumn = 1;
    // Space and F2 do nothing on a row that is off; a refused character neither.
    EXPECT_TRUE(bPreTranslate(WM_KEYDOWN, VK_F2));
    EXPECT_EQ(pEditor(CSuperGridCtrl::nIdCellEditor), nullptr);
    EXPECT_FALSE(bPreTranslate(WM_CHAR, 'x'));
    EXPECT_EQ(pEditor(CSuperGridCtrl::nIdCellEditor), nullptr);

    EXPECT_TRUE(bPreTranslate(WM_CHAR, '7'));
    EXPECT_TRUE(t.GetCheck(m_pA1->nRow));
    EXPECT_TRUE(m_pA1->pInfo->bRowCheck);
    auto* pEdit = static_cast<CEdit*>(pEditor(CSuperGridCtrl::nIdCellEditor));
    ASSERT_NE(pEdit, nullptr);
    CString s;
    pEdit->GetWindowText(s);
    // The typed character replaces the old "12" instead of being added to it.
    EXPECT_EQ(s, "7");
    int nStart = -1, nEnd = -1;
    pEdit->GetSel(nStart, nEnd);
    // An empty selection behind the first character: the next key adds to the "7" rather than
    // overwriting it.
    EXPECT_EQ(nStart, 1);
    EXPECT_EQ(nEnd, 1);
    pEdit->SetWindowText("75");
    pEdit->SendMessage(WM_CHAR, VK_RETURN);
    // Enter closes the editor, so pEdit must not be used from here on and is fetched again after
    // the next F2. The new text has to arrive both in the list and in the item's data.
    EXPECT_EQ(pEditor(CSuperGridCtrl::nIdCellEditor), nullptr);
    EXPECT_EQ(t.GetItemText(m_pA1->nRow, 1), "75");
    EXPECT_EQ(m_pA1->pInfo->strGetColumnText(1), "75");

    // F2 on a row that is on opens the editor on the cell's text; Escape keeps it.
    EXPECT_TRUE(bPreTranslate(WM_KEYDOWN, VK_F2));
    pEdit = static_cast<CEdit*>(pEditor(CSuperGridCtrl::nIdCellEditor));
    ASSERT_NE(pEdit, nullptr);
    pEdit->GetWindowText(s);
    EXPECT_EQ(s, "75");
    // The text is changed first, so that an Escape that stored it after all would show up as "1".
    pEdit->SetWindowText("1");
    pEdit->SendMessage(WM_CHAR, VK_ESCAPE);
    EXPECT_EQ(m_pA1->pInfo->strGetColumnText(1), "75");

    // Delete empties the current cell only.
    t.nCurColumn = 3;
    t.SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(t.GetItemText(m_pA1->nRow, 3), "");
    // columnTexts leaves out the tree column, so list column 3 is index 2.
    EXPECT_EQ(m_pA1->pInfo->columnTexts[2], "");
    EXPECT_EQ(m_pA1->pInfo->strGetColumnText(1), "75");
    EXPECT_EQ(t.GetItemText(m_pA1->nRow, 2), "Wood");

    // Left and Right stay within the columns.
    for (int i = 0; i < 5; ++i)
        bPreTranslate(WM_KEYDOWN, VK_RIGHT);
    // Five presses are more than the columns allow, which tests the stop at both ends: 3 on the
    // right, and 0 on the left after 3, 2, 1.
    EXPECT_EQ(t.nCurColumn, 3);
    for (int i = 0; i < 5; ++i)
        bPreTranslate(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(t.nCurColumn, 0);
}

TEST_F(TreeGridTest, DoubleClicksEditOnlyCellsThatTakeText)
{
    CFlexTree& t = m_page.m_tree;
    vExpandAll();
    vSelect(m_pA3);
    // Set by hand because vClick sends the double click without the press that would have made
    // this cell current.
    t.nCurColumn = 1;
    vClick(ptCell(m_pA3->nRow, 1), WM_LBUTTONDBLCLK);
    EXPECT_EQ(pEditor(CSuperGridCtrl::nIdCellEditor), nullptr) << "read-only";
    vSelect(m_pA1);
    t.nCurColumn = 3;
    vClick(ptCell(m_pA1->nRow, 3), WM_LBUTTONDBLCLK);
    CWnd* pEdit = pEditor(CSuperGridCtrl::nIdCellEditor);
    ASSERT_NE(pEdit, nullptr);
    CString s;
    pEdit->GetWindowText(s);
    EXPECT_EQ(s, "first");
}

TEST_F(TreeGridTest, AListCellOpensItsDropDownAndTheChoiceIsKept)
{
    CFlexTree& t = m_page.m_tree;
    vExpandAll();
    // A single press both makes the cell current and opens its list.
    vClick(ptCell(m_pA1->nRow, 2));
    EXPECT_EQ(t.nCurColumn, 2);
    auto* pCombo = static_cast<CComboBox*>(pEditor(flextree::nIdDropList));
    ASSERT_NE(pCombo, nullptr);
    ASSERT_EQ(pCombo->GetCount(), 2);
    EXPECT_EQ(pCombo->GetCurSel(), 1) << "the cell's text is chosen";
    EXPECT_TRUE(pCombo->GetStyle() & CBS_DROPDOWNLIST);
    EXPECT_GT(int(pCombo->GetHorizontalExtent()), 6);
    // SetCurSel sends no notification to the parent, so the choice is only picked up when the list
    // loses the focus to the tree on the next line.
    pCombo->SetCurSel(0);
    t.SetFocus();
    m_page.SendMessage(WM_NULL);
    // Lets messages posted by the change of focus run before the cell is read and the list is
    // expected to be gone.
    CKvTestDriver::PumpMessages();
    EXPECT_EQ(t.GetItemText(m_pA1->nRow, 2), "Steel");
    EXPECT_EQ(m_pA1->pInfo->strGetColumnText(2), "Steel");
    EXPECT_EQ(pEditor(flextree::nIdDropList), nullptr);

    // Enter opens the list too; on a read-only cell it is taken and nothing opens.
    vSelect(m_pA1);
    t.nCurColumn = 2;
    EXPECT_TRUE(bPreTranslate(WM_KEYDOWN, VK_RETURN));
    EXPECT_NE(pEditor(flextree::nIdDropList), nullptr);
    t.SetFocus();
    CKvTestDriver::PumpMessages();
    vSelect(m_pA3);
    t.nCurColumn = 1;
    // Enter is taken here too, so TRUE alone does not mean that something opened.
    EXPECT_TRUE(bPreTranslate(WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(pEditor(flextree::nIdDropList), nullptr);

    // A click on a check-box cell flips it.
    vClick(ptCell(m_pA3->nRow, 2));
    EXPECT_TRUE(m_pA3->pInfo->bCellCheck);
    vClick(ptCell(m_pA3->nRow, 2));
    EXPECT_FALSE(m_pA3->pInfo->bCellCheck);
}

TEST_F(TreeGridTest, OnlyALeafDroppedAmongItsSiblingsMoves)
{
    CFlexTree& t = m_page.m_tree;
    vExpandAll();
    // Plan0 A1 a1 2 a2 3 a21 4 a22 5 a3 6 B7 b1 8
    struct { const char* pszName; int nFrom, nTo; bool bMoves; } cases[] = {
        {"onto-itself", 6, 6, false},       {"onto-the-row-below", 2, 3, false}, {"onto-its-parent", 2, 1, false},
        {"under-another-parent", 8, 2, false}, {"a-parent-row", 3, 2, false},   {"past-the-end", 2, 9, false},
        {"the-root", 0, 2, false},          {"before-a-sibling", 6, 2, true},
    };
    // Only a leaf dropped on another child of its own parent may move, and it lands before the
    // target. So 6 to 2 puts a3 before a1, while 2 to 3 would put a1 before a2, where it already
    // is. Row 9 is one past the last row, 8.
    for (const auto& c : cases)
        EXPECT_EQ(t.bCanDrop(c.nFrom, c.nTo), c.bMoves) << c.pszName;

    // Dragging with the mouse: a3 before a1.
    t.bDragEnabled = true;
    // Written to the item's data only, not to the list cell, so finding it after the drop shows
    // that the data itself was carried over.
    m_pA3->pInfo->vSetColumnText(3, "moved");
    NMLISTVIEW nm {};
    nm.hdr.hwndFrom = t.m_hWnd;
    nm.hdr.idFrom = 1690;
    nm.hdr.code = LVN_BEGINDRAG;
    nm.iItem = m_pA3->nRow;
    nm.ptAction = ptCell(m_pA3->nRow, 0);
    m_page.SendMessage(WM_NOTIFY, 1690, LPARAM(&nm));
    ASSERT_TRUE(t.bDragging);
    // Taken while row 2 is still a1, the sibling that a3 is to be dropped before.
    const CPoint ptDrop = ptCell(2, 0);
    t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
    EXPECT_EQ(t.nDropRow, 2);
    EXPECT_TRUE(t.GetItemState(2, LVIS_DROPHILITED));
    t.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
    EXPECT_FALSE(t.bDragging);
    EXPECT_EQ(rows(), (std::vector<CString> {"Plan", "A", "a3", "a1", "a2", "a21", "a22", "B", "b1"}));
    // Read from the row instead of using m_pA3, as the check is about whichever item now stands
    // there.
    Item* pMoved = t.pGetTreeItem(2);
    ASSERT_NE(pMoved, nullptr);
    EXPECT_EQ(t.pGetParentNode(pMoved), m_pA);
    EXPECT_EQ(pMoved->pInfo->strGetColumnText(3), "moved") << "the row's data moves along";
    CItemInfo::CONTROLTYPE type;
    // The control types must come along with the texts, or the moved row's check-box cell would no
    // longer work as one.
    EXPECT_TRUE(pMoved->pInfo->bGetControlType(2, type));
    EXPECT_EQ(type, CItemInfo::checkbox);
    EXPECT_EQ(t.nGetSelectedRow(), 2);
    EXPECT_FALSE(t.GetItemState(2, LVIS_DROPHILITED));
}

// A drag that loses the mouse, or that another button or Escape breaks off,
// drops nothing.
TEST_F(TreeGridTest, ADragBrokenOffDropsNothing)
{
    CFlexTree& t = m_page.m_tree;
    vExpandAll();
    t.bDragEnabled = true;
    const std::vector<CString> before = rows();
    const struct
    {
        const char* pszName;
        int nKey; // 0: the capture goes
    } cases[] = {{"capture lost", 0}, {"right button", VK_RBUTTON}, {"middle button", VK_MBUTTON}, {"Escape", VK_ESCAPE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        NMLISTVIEW nm {};
        nm.hdr.hwndFrom = t.m_hWnd;
        nm.hdr.idFrom = 1690;
        nm.hdr.code = LVN_BEGINDRAG;
        nm.iItem = m_pA3->nRow;
        nm.ptAction = ptCell(m_pA3->nRow, 0);
        m_page.SendMessage(WM_NOTIFY, 1690, LPARAM(&nm));
        ASSERT_TRUE(t.bDragging);
        if (c.nKey == 0)
            ReleaseCapture();
        else
            CKvTestDriver::SetKeyDown(c.nKey, true);
        const CPoint ptDrop = ptCell(2, 0);
        // The move follows the break, so it must neither carry on the drag nor mark row 2 as a
        // target.
        t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
        // Cleared before the checks, so that a key held down in one case does not break off the
        // drag of the next.
        CKvTestDriver::ClearKeys();
        EXPECT_FALSE(t.bDragging);
        EXPECT_EQ(t.nDropRow, -1);
        EXPECT_FALSE(t.GetItemState(2, LVIS_DROPHILITED));
        // Row 6 onto row 2 is a drop that would be allowed, so unchanged rows show that the
        // release after a broken drag does nothing.
        t.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
        EXPECT_EQ(rows(), before);
    }
}

// Resting a drag over a collapsed parent opens it, and the dragged row is
// found again below the rows that opened; at the bottom edge the list
// scrolls a line.
TEST_F(TreeGridTest, ADragRestingOnACollapsedParentOpensItAndAtTheEdgeScrolls)
{
    CFlexTree& t = m_page.m_tree;
    int nLast = 0;
    t.vExpandSubtree(t.pGetRoot(), nLast);
    t.vCollapseNode(m_pA2);
    // Plan0 A1 a1 2 a2 3 a3 4 B5 b1 6
    ASSERT_EQ(rows(), (std::vector<CString> {"Plan", "A", "a1", "a2", "a3", "B", "b1"}));
    t.bDragEnabled = true;
    NMLISTVIEW nm {};
    nm.hdr.hwndFrom = t.m_hWnd;
    nm.hdr.idFrom = 1690;
    nm.hdr.code = LVN_BEGINDRAG;
    nm.iItem = m_pA3->nRow;
    nm.ptAction = ptCell(m_pA3->nRow, 0);
    m_page.SendMessage(WM_NOTIFY, 1690, LPARAM(&nm));
    ASSERT_TRUE(t.bDragging);
    CPoint ptOver = ptCell(3, 0);
    t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptOver.x, ptOver.y));
    EXPECT_EQ(t.nDropRow, 3);
    // Converts the point in place, because SetCursorPos takes screen coordinates. WM_TIMER carries
    // no position, so the cursor has to be where the drag is meant to rest.
    t.ClientToScreen(&ptOver);
    SetCursorPos(ptOver.x, ptOver.y);
    // Sent directly, so the test does not wait for a real timer.
    t.SendMessage(WM_TIMER, CSuperGridCtrl::nTimerAutoScroll, 0);
    EXPECT_EQ(rows(), (std::vector<CString> {"Plan", "A", "a1", "a2", "a21", "a22", "a3", "B", "b1"}));
    // a21 and a22 opened on rows 4 and 5 and pushed a3 from row 4 to row 6. A drag row left at 4
    // would now mean a21.
    EXPECT_EQ(t.nDragRow, 6) << "the dragged a3 is found where it went";
    EXPECT_TRUE(t.bDragging);

    // A list shorter than its rows, the pointer in its bottom band.
    CRect rcRow;
    t.GetItemRect(0, &rcRow, LVIR_BOUNDS);
    // Four row heights for nine rows, so there is something to scroll to.
    t.MoveWindow(0, 0, 500, rcRow.Height() * 4);
    CRect rcClient;
    t.GetClientRect(&rcClient);
    const int nTop = t.GetTopIndex();
    // The bottom of a client rectangle is already outside it; two pixels higher is inside, close
    // to the edge.
    CPoint ptEdge(rcClient.CenterPoint().x, rcClient.bottom - 2);
    t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptEdge.x, ptEdge.y));
    t.ClientToScreen(&ptEdge);
    SetCursorPos(ptEdge.x, ptEdge.y);
    t.SendMessage(WM_TIMER, CSuperGridCtrl::nTimerAutoScroll, 0);
    EXPECT_EQ(t.GetTopIndex(), nTop + 1) << "one line down";
    EXPECT_TRUE(t.bDragging);
    // Let go of the drag without dropping.
    ReleaseCapture();
    // With the capture gone this move ends the drag. The point is also away from the bottom edge.
    t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_FALSE(t.bDragging);
}

TEST_F(TreeGridTest, LongTextsAreCutWithAnEllipsisToFit)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    ::SelectObject(dc.m_hDC, (HGDIOBJ)m_page.m_tree.hListFont());
    const CString strLong = "A label far too long for its narrow column";
    // Measured with the list's own font, so that the limit is a part of the long text whatever the
    // font's size.
    const int nWidth = dc.GetTextExtent("A label far").cx;
    const CString strCut = CSuperGridCtrl::strFitText(&dc, strLong, nWidth, 12);
    ASSERT_GE(strCut.GetLength(), 3);
    EXPECT_EQ(strCut.Right(3), "...");
    EXPECT_EQ(strLong.Left(strCut.GetLength() - 3), strCut.Left(strCut.GetLength() - 3));
    // The fourth argument is room kept free: the cut text, dots included, plus 12 must still fit
    // the width.
    EXPECT_LE(dc.GetTextExtent(strCut).cx + 12, nWidth);
    EXPECT_EQ(CSuperGridCtrl::strFitText(&dc, "short", 500, 12), "short");
    CString strHuge;
    for (int i = 0; i < 400; ++i)
        strHuge += 'w';
    EXPECT_LE(CSuperGridCtrl::strFitText(&dc, strHuge, 100000, 0).GetLength(), 400);
    // At most 259 characters of the text are kept, and the three dots come on top, so no result is
    // longer than 262.
    EXPECT_LE(CSuperGridCtrl::strFitText(&dc, strHuge, 200, 0).GetLength(), 259 + 3);
}

TEST_F(TreeGridTest, RemovingAnItemTakesItsRowsAndItsSubtree)
{
    CFlexTree& t = m_page.m_tree;
    vExpandAll();
    t.vRemoveNode(m_pA2, TRUE);
    EXPECT_EQ(rows(), (std::vector<CString> {"Plan", "A", "a1", "a3", "B", "b1"}));
    // Removing a2 with a21 and a22 took three rows above b1, which moves from 8 to 5. Item rows
    // must be renumbered along with the list.
    EXPECT_EQ(m_pB1->nRow, 5);
    t.vDeleteChildren(m_pA);
    EXPECT_EQ(rows(), (std::vector<CString> {"Plan", "A", "B", "b1"}));
    EXPECT_FALSE(t.bHasChildren(m_pA));
}

} // namespace kv_treegridtest

namespace kv_treegridtest {

TEST_F(TreeGridTest, RowsDrawTheirPlusMinusBoxAndTreeLines)
{
    CFlexTree& t = m_page.m_tree;
    vExpandAll();
    // Leaves one parent of each kind to draw: A expanded with a minus, a2 collapsed with a plus.
    t.vCollapseNode(m_pA2);
    CRect rcClient;
    t.GetClientRect(&rcClient);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, rcClient.right, rcClient.bottom));
    CBitmap* pOld = dc.SelectObject(&bmp);
    // Draws one row into the bitmap by calling DrawItem as the owner-draw message would, and
    // returns the row's rectangle. itemState stays 0, so a selection is seen only through the
    // list's own item state.
    auto draw = [&](Item* pItem) {
        DRAWITEMSTRUCT dis {};
        dis.CtlType = ODT_LISTVIEW;
        dis.itemID = UINT(pItem->nRow);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = t.m_hWnd;
        dis.hDC = dc.m_hDC;
        t.GetItemRect(pItem->nRow, &dis.rcItem, LVIR_BOUNDS);
        // Black is laid down first, so a pixel the row does not paint stays black. The end of the
        // elbow below a3 is recognized that way, and white inside the box proves that it was
        // filled.
        dc.FillSolidRect(&dis.rcItem, RGB(0, 0, 0));
        t.DrawItem(&dis);
        return CRect(dis.rcItem);
    };
    for (Item* pParent : {m_pA, m_pA2}) {
        draw(pParent);
        const CRect rcBox = t.rcPlusMinus(pParent->nRow);
        const int cx = rcBox.left + rcBox.Width() / 2, cy = rcBox.top + rcBox.Height() / 2;
        EXPECT_EQ(dc.GetPixel(rcBox.left, rcBox.top), RGB(0xC6, 0xC6, 0xC6)) << t.pGetInfo(pParent)->strText;
        EXPECT_EQ(dc.GetPixel(rcBox.left + 1, rcBox.top + 1), RGB(255, 255, 255)) << t.pGetInfo(pParent)->strText;
        // Two pixels right of the centre lies on the horizontal bar, which plus and minus share;
        // only the vertical bar checked next tells them apart.
        EXPECT_EQ(dc.GetPixel(cx + 2, cy), RGB(0, 0, 0)) << "minus";
        // A collapsed parent shows a plus.
        EXPECT_EQ(dc.GetPixel(cx, cy - 2), pParent->bCollapsed ? RGB(0, 0, 0) : RGB(255, 255, 255))
            << t.pGetInfo(pParent)->strText;
    }
    // a1 has a later sibling: a full-height line at its level; a3 is the last: an elbow.
    for (Item* pLeaf : {m_pA1, m_pA3}) {
        const CRect rcRow = draw(pLeaf);
        // The line runs half a picture width left of the item's level. With nDepth 2, a width of
        // 16 and a row starting at 0 that is 2 * 16 - 8 = 24.
        const int x = pLeaf->nDepth * t.nImageWidth + rcRow.left - t.nImageWidth / 2;
        EXPECT_EQ(dc.GetPixel(x, rcRow.top), RGB(0xC0, 0xC0, 0xC0)) << t.pGetInfo(pLeaf)->strText;
        // The bottom of a rectangle is exclusive, so the last pixel line of the row is bottom - 1.
        // The line reaches it only if a sibling follows.
        EXPECT_EQ(dc.GetPixel(x, rcRow.bottom - 1), pLeaf == m_pA3 ? RGB(0, 0, 0) : RGB(0xC0, 0xC0, 0xC0))
            << t.pGetInfo(pLeaf)->strText;
    }
    // The selected label, tree column current, gets a dotted frame that
    // inverts every other pixel of the label's white.
    t.nCurColumn = 0;
    t.SetItemState(m_pA1->nRow, LVIS_SELECTED, LVIS_SELECTED);
    // Drawn again, because the earlier picture of a1 was made before it was selected.
    const CRect rcRow = draw(m_pA1);
    const int xLabel = (m_pA1->nDepth + 1) * t.nImageWidth + rcRow.left + 2 - 15;
    const int y = rcRow.top + 1;
    // Neighbours must differ all along the stretch, which a solid frame or no frame at all would
    // fail.
    for (int x = xLabel + 2; x < xLabel + 8; ++x)
        EXPECT_NE(dc.GetPixel(x, y), dc.GetPixel(x + 1, y)) << x;
    EXPECT_EQ(dc.GetPixel(xLabel + 4, y + 1), RGB(255, 255, 255)) << "inside the frame";
    // A bitmap cannot be deleted while it is selected into a DC, and bmp is destroyed before dc at
    // the end of the test.
    dc.SelectObject(pOld);
}

} // namespace kv_treegridtest
