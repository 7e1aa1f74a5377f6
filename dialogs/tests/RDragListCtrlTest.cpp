// The drag-reorder list: filling with entries and groups, moves that take
// whole groups along, merging and splitting, dragging a row out, Escape,
// and the separator rows.
#include "ControlTestSupport.h"

#include "dialogs/RDragListCtrl.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The numbers 7681 and 1701 are repeated in DragListPage, in its constructor and in its message
// handling, and have to agree with it.
const char* kDragListScript = R"(
dialog 7681 "Sort order"
  listctrl 1701
  buttons
    button 1 "OK" default
  end
end
)";

// Plays the list's parent and records what the list reports: how often the order changed, and
// which rows were dragged out.
class DragListPage : public CDialog
{
public:
    DragListPage() : CDialog(7681) {}
    CRDragListCtrl m_list;
    int m_nChanged = 0;
    std::vector<int> m_removed;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The control exists only after the base class has built the dialog, and the column can be
        // added only once m_list is attached to it.
        m_list.SubclassDlgItem(1701, this);
        m_list.InsertColumn(0, "Criterion", LVCFMT_LEFT, 150);
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // Checks the sender as well as the code, since other controls notify the same parent.
        if (hdr->hwndFrom == m_list.m_hWnd && hdr->code == CRDragListCtrl::kNotifyChanged)
            ++m_nChanged;
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The row number arrives in lParam and is stored in the order of the messages, which the
        // drag-out test compares.
        if (message == CRDragListCtrl::kMsgRemoveRow && wParam == 1701) {
            m_removed.push_back(int(lParam));
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class RDragListCtrlTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("draglisttest", kDragListScript);
        ASSERT_TRUE(m_page.Create(7681));
        m_page.MoveWindow(0, 0, 300, 400);
        // List and page both measure 300 by 400 from the same corner, so y 390 is still inside the
        // list below a few rows, and y -40 is outside it.
        m_page.m_list.MoveWindow(0, 0, 300, 400);
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        ControlScriptTest::TearDown();
    }
    void fill(std::initializer_list<const char*> entries)
    {
        CStringArray a;
        for (const char* e : entries)
            a.Add(e);
        m_page.m_list.vFillList(a);
    }
    // Writes the rows as text#data, joined by bars. The data tells the kind of row: 1 a single
    // entry, 2 a merged one, 3 the head of a group, 101 and up its further members, 0 a plain row.
    std::string rows()
    {
        std::string s;
        CRDragListCtrl& l = m_page.m_list;
        for (int i = 0; i < l.GetItemCount(); ++i)
            s += std::string(i ? "|" : "") + LPCTSTR(l.GetItemText(i, 0)) + "#" + std::to_string(l.GetItemData(i));
        return s;
    }
    // Takes the middle of the row, so a press or drop there does not depend on which row owns the
    // border.
    int rowY(int nRow)
    {
        CRect r;
        EXPECT_TRUE(m_page.m_list.GetItemRect(nRow, &r, 0));
        return (r.top + r.bottom) / 2;
    }
    // Presses on a row and moves far enough for the list to start the drag.
    void beginDrag(int nRow)
    {
        CRDragListCtrl& l = m_page.m_list;
        int y = rowY(nRow);
        l.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
        // Moving 20 pixels sideways at the same height starts the drag while the pointer stays on
        // the pressed row.
        l.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, y));
        ASSERT_TRUE(l.bDragging);
        ASSERT_EQ(l.nDragIndex, nRow);
    }
    void dropAt(int x, int y)
    {
        // The move comes before the release so that the list has seen the pointer at the drop
        // point, as it would with a real mouse.
        m_page.m_list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        m_page.m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    DragListPage m_page;
};

TEST_F(RDragListCtrlTest, FillMakesEntriesMergedRowsAndSortedGroups)
{
    // The double star sorts the members by number: T10, T2, T1 come out as T1, T2, T10. The head
    // row carries the first member, so T2 gets 101 and T10 gets 102.
    fill({"Length", "Width, Height", "**Roof;T10;T2;T1"});
    EXPECT_EQ(rows(), "Length#1|Width, Height#2|Roof - T1#3| - T2#101| - T10#102");
    CStringArray a;
    for (const char* s : {"B10", "B9", "A", "B010x", "B2x3"})
        a.Add(s);
    // Digits compare as numbers, so B9 comes before B10. B10 and B010x tie at 10, and the x left
    // over puts B010x last.
    vSortStringsNumeric(a);
    std::string sorted;
    for (int i = 0; i < a.GetSize(); ++i)
        sorted += std::string(LPCTSTR(a[i])) + " ";
    EXPECT_EQ(sorted, "A B2x3 B9 B10 B010x ");
}

TEST_F(RDragListCtrlTest, DraggingAMemberMovesItsGroupBeforeTheDropGroup)
{
    fill({"A", "*G;g1;g2", "B", "*H;h1;h2;h3"});
    ASSERT_EQ(rows(), "A#1|G - g1#3| - g2#101|B#1|H - h1#3| - h2#101| - h3#102");
    CRDragListCtrl& l = m_page.m_list;
    // The drag image hangs 15 pixels right of and below the pointer.
    beginDrag(2);
    POINT ptHot{};
    EXPECT_NE(ImageList_GetDragImage(nullptr, &ptHot), nullptr);
    EXPECT_EQ(ptHot.x, -15);
    EXPECT_EQ(ptHot.y, -15);
    // Row 5 is h2, inside group H. The highlight is on the row under the pointer, but the drop
    // lands before the head of its group.
    l.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, rowY(5)));
    EXPECT_EQ(l.nDropIndex, 5);
    EXPECT_EQ(l.GetItemState(5, LVIS_DROPHILITED), UINT(LVIS_DROPHILITED));
    dropAt(20, rowY(5));
    // The drag began on g2 and took g1 along, so a group stays together whichever of its rows is
    // grabbed.
    EXPECT_EQ(rows(), "A#1|B#1|G - g1#3| - g2#101|H - h1#3| - h2#101| - h3#102");
    EXPECT_EQ(m_page.m_nChanged, 1);
    EXPECT_FALSE(l.bDragging);
    EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
    EXPECT_EQ(l.GetItemState(4, LVIS_DROPHILITED), 0u);

    // Upwards, and below the last row drops at the end.
    beginDrag(1);
    dropAt(20, rowY(0));
    EXPECT_EQ(rows(), "B#1|A#1|G - g1#3| - g2#101|H - h1#3| - h2#101| - h3#102");
    beginDrag(0);
    // At y 390 there is no row under the pointer, which means the end of the list.
    dropAt(20, 390);
    EXPECT_EQ(rows(), "A#1|G - g1#3| - g2#101|H - h1#3| - h2#101| - h3#102|B#1");
    // On itself nothing changes and the parent hears nothing.
    int nBefore = m_page.m_nChanged;
    // Rows 3 and 4 are h1 and h2 of the same group, so this drops the group on itself.
    beginDrag(3);
    dropAt(20, rowY(4));
    EXPECT_EQ(m_page.m_nChanged, nBefore);
}

TEST_F(RDragListCtrlTest, MergeJoinsTwoEntriesAndSplitGivesThemBack)
{
    fill({"A", "B", "*G;g1"});
    CRDragListCtrl& l = m_page.m_list;
    // A row inserted directly gets data 0, unlike those made by vFillList, so it belongs to
    // neither entries nor groups.
    l.vInsertItem(3, "Plain");
    // In this mode a drop joins two entries instead of moving one. The dragged text goes behind
    // the target's: B on A gives "A, B" with data 2.
    l.bMergeMode = TRUE;
    beginDrag(1);
    dropAt(20, rowY(0));
    EXPECT_EQ(rows(), "A, B#2|G - g1#3|Plain#0");
    EXPECT_EQ(m_page.m_nChanged, 1);
    // Headers and plain rows take no part in merging.
    beginDrag(2);
    // First the plain row goes onto the merged entry, then the merged entry onto the group head.
    // Neither changes a row or notifies the parent.
    dropAt(20, rowY(0));
    beginDrag(0);
    dropAt(20, rowY(1));
    EXPECT_EQ(rows(), "A, B#2|G - g1#3|Plain#0");
    EXPECT_EQ(m_page.m_nChanged, 1);
    l.vSplitItem(0);
    EXPECT_EQ(rows(), "A#1|B#1|G - g1#3|Plain#0");
}

TEST_F(RDragListCtrlTest, DraggingOutRemovesTheGroupAndEscapeChangesNothing)
{
    fill({"A", "*G;g1;g2", "B"});
    CRDragListCtrl& l = m_page.m_list;
    beginDrag(1);
    // Escape is caught in PreTranslateMessage, before the message is dispatched, so the test calls
    // that directly. TRUE means the key was used up and goes no further.
    MSG esc{l.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(l.PreTranslateMessage(&esc));
    EXPECT_FALSE(l.bDragging);
    // The button still comes up after Escape. With the drag already over, that release must not
    // move anything.
    l.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, rowY(0)));
    EXPECT_EQ(rows(), "A#1|G - g1#3| - g2#101|B#1");
    EXPECT_EQ(m_page.m_nChanged, 0);

    beginDrag(2);
    dropAt(20, -40);
    EXPECT_EQ(rows(), "A#1|B#1");
    // Both rows report index 1: once the head at row 1 is gone, g2 moves up into its place. The
    // parent gets one message for each row but a single change notice.
    EXPECT_EQ(m_page.m_removed, (std::vector<int>{1, 1}));
    EXPECT_EQ(m_page.m_nChanged, 1);
}

TEST_F(RDragListCtrlTest, SeparatorsEveryNRows)
{
    CRDragListCtrl& l = m_page.m_list;
    for (int i = 0; i < 7; ++i)
        l.nAppendItem("row");
    EXPECT_TRUE(l.vecSeparatorRows().empty());
    l.nSeparatorEvery = 3;
    // Separators fall on the multiples of 3 among the seven rows, row 0 included. Before
    // nSeparatorEvery is set there are none.
    EXPECT_EQ(l.vecSeparatorRows(), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(l.nSelectItem(4), 4);
    EXPECT_EQ(l.nGetFirstSelected(), 4);
}

} // namespace
