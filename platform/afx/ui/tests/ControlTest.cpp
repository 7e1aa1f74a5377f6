// The controls through their classes, with the notifications their parent
// hears.
#include "TestApp.h"
#include "WidgetPixels.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/afx/ui/AfxDCImage.h"
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ControlsDlg : public CDialog
{
public:
    ControlsDlg() : CDialog(7401) {}
    std::vector<std::string> m_log;
    BOOL m_bRefuseSpin = FALSE;
    bool m_bTickOnSpace = false;
    afx_msg void OnListKey(NMHDR* p, LRESULT* pResult)
    {
        // An owner that ticks the focused row itself when it hears Space.
        auto* list = (CListCtrl*)GetDlgItem(1401);
        const int nFocus = list->GetNextItem(-1, LVNI_FOCUSED);
        if (m_bTickOnSpace && ((NMLVKEYDOWN*)p)->wVKey == VK_SPACE && nFocus >= 0)
            list->SetCheck(nFocus, !list->GetCheck(nFocus));
        *pResult = 0;
    }
    afx_msg void OnItemChanged(NMHDR* p, LRESULT* pResult)
    {
        auto* nm = (NMLISTVIEW*)p;
        if ((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED)
            m_log.push_back("item " + std::to_string(nm->iItem) + ((nm->uNewState & LVIS_SELECTED) ? " on" : " off"));
        *pResult = 0;
    }
    afx_msg void OnTreeSel(NMHDR* p, LRESULT* pResult)
    {
        auto* nm = (NMTREEVIEW*)p;
        m_log.push_back("tree " + std::to_string((long long)nm->itemNew.lParam));
        *pResult = 0;
    }
    afx_msg void OnDelta(NMHDR* p, LRESULT* pResult)
    {
        m_log.push_back("delta " + std::to_string(((NMUPDOWN*)p)->iDelta));
        *pResult = m_bRefuseSpin;
    }
    afx_msg void OnVScroll(UINT nCode, UINT nPos, CScrollBar*)
    {
        if (nCode == SB_THUMBPOSITION)
            m_log.push_back("scroll " + std::to_string(nPos));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ControlsDlg, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, 1401, OnItemChanged)
    ON_NOTIFY(LVN_KEYDOWN, 1401, OnListKey)
    ON_NOTIFY(TVN_SELCHANGED, 1402, OnTreeSel)
    ON_NOTIFY(UDN_DELTAPOS, 1404, OnDelta)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

class ControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestResources();
        ASSERT_TRUE(m_dlg.Create(7401));
    }
    void TearDown() override { m_dlg.DestroyWindow(); }
    ControlsDlg m_dlg;
};

int CALLBACK byDataDescending(LPARAM a, LPARAM b, LPARAM) { return int(b - a); }

TEST_F(ControlTest, ListControlInReportModeKeepsRowsDataAndSelection)
{
    auto* list = (CListCtrl*)m_dlg.GetDlgItem(1401);
    list->InsertColumn(0, "Mark", LVCFMT_LEFT, 80);
    list->InsertColumn(1, "Span", LVCFMT_RIGHT, 60);
    const char* marks[] = {"T1", "T2", "T3"};
    for (int i = 0; i < 3; ++i) {
        int n = list->InsertItem(i, marks[i]);
        list->SetItemText(n, 1, std::to_string(1000 * (i + 1)).c_str());
        list->SetItemData(n, DWORD_PTR(i + 1));
    }
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1, 1), "2000");
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list->GetSelectedCount(), 2u);
    std::vector<int> sel;
    for (void* pos = list->GetFirstSelectedItemPosition(); pos;)
        sel.push_back(list->GetNextSelectedItem(pos));
    EXPECT_EQ(sel, (std::vector<int>{0, 2}));
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{"item 2 on", "item 0 on"}));
    list->SortItems(byDataDescending, 0);
    EXPECT_EQ(list->GetItemText(0, 0), "T3");
    EXPECT_EQ(list->GetItemData(2), 1u);
    LVFINDINFO fi{};
    fi.flags = LVFI_STRING;
    fi.psz = "t2";
    EXPECT_EQ(list->FindItem(&fi), 1);
    EXPECT_TRUE(list->DeleteItem(1));
    EXPECT_EQ(list->GetItemCount(), 2);
}

// Space ticks the focused row of a check-box list once, whichever column
// the toolkit calls current and whether or not the owner ticks it itself.
TEST_F(ControlTest, SpaceTicksTheFocusedRowOfACheckBoxListOnce)
{
    struct Case
    {
        const char* pszName;
        int nCurrentColumn;
        bool bOwnerTicks;
    };
    for (const Case& c : {Case{"on the box's column", 0, false}, Case{"on another column", 1, false},
                          Case{"owner ticks on the key", 1, true}}) {
        SCOPED_TRACE(c.pszName);
        auto* list = (CListCtrl*)m_dlg.GetDlgItem(1401);
        list->DeleteAllItems();
        list->DeleteColumn(1);
        list->DeleteColumn(0);
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        list->InsertColumn(0, "Project", LVCFMT_LEFT, 80);
        list->InsertColumn(1, "Date", LVCFMT_LEFT, 80);
        list->InsertItem(0, "barn");
        list->InsertItem(1, "shed");
        m_dlg.m_bTickOnSpace = c.bOwnerTicks;
        auto* view = qobject_cast<QTreeWidget*>(kvui::widgetOf(list->GetSafeHwnd()));
        ASSERT_NE(view, nullptr);
        view->setFocus();
        view->setCurrentItem(view->topLevelItem(1), c.nCurrentColumn);
        AfxPumpPendingMessages();
        ASSERT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 1);
        const auto pressSpace = [view] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
            QApplication::sendEvent(view, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
            QApplication::sendEvent(view, &release);
            AfxPumpPendingMessages();
        };
        pressSpace();
        EXPECT_TRUE(list->GetCheck(1));
        EXPECT_FALSE(list->GetCheck(0));
        pressSpace();
        EXPECT_FALSE(list->GetCheck(1));
    }
    m_dlg.m_bTickOnSpace = false;
}

TEST_F(ControlTest, TreeControlNavigatesAndReportsSelection)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    HTREEITEM roof = tree->InsertItem("Roof");
    HTREEITEM a = tree->InsertItem("Truss B", roof, TVI_SORT);
    HTREEITEM b = tree->InsertItem("Truss A", roof, TVI_SORT);
    HTREEITEM floor = tree->InsertItem("Floor");
    tree->SetItemData(b, 42);
    EXPECT_EQ(tree->GetRootItem(), roof);
    EXPECT_EQ(tree->GetChildItem(roof), b);
    EXPECT_EQ(tree->GetNextSiblingItem(b), a);
    EXPECT_EQ(tree->GetParentItem(a), roof);
    EXPECT_EQ(tree->GetNextSiblingItem(roof), floor);
    EXPECT_EQ(tree->GetItemText(b), "Truss A");
    EXPECT_EQ(tree->GetCount(), 4u);
    EXPECT_TRUE(tree->SelectItem(b));
    EXPECT_EQ(tree->GetSelectedItem(), b);
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{"tree 42"}));
    tree->DeleteItem(roof);
    EXPECT_EQ(tree->GetCount(), 1u);
    EXPECT_EQ(tree->GetRootItem(), floor);
}

// The truss list of a plan with cassettes nests its marks four deep: an item
// wider than the tree keeps its whole text, the tree scrolling sideways to it.
TEST_F(ControlTest, ADeepTreeItemKeepsItsWholeTextBeyondTheTreesRightEdge)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    HTREEITEM h = TVI_ROOT;
    for (const char* psz : {"Loose items", "Trusses", "Main"}) {
        h = tree->InsertItem(psz, h);
    }
    CRect rcClient;
    tree->GetClientRect(&rcClient);
    CString strLong('W', 1 + rcClient.Width() / 4);
    HTREEITEM hDeep = tree->InsertItem(strLong, h);
    for (HTREEITEM p = tree->GetParentItem(hDeep); p != nullptr; p = tree->GetParentItem(p))
        tree->Expand(p, TVE_EXPAND);
    RECT rc {};
    ASSERT_TRUE(tree->GetItemRect(hDeep, &rc, TRUE));
    EXPECT_GT(rc.right, rcClient.right) << "the item is as wide as its text";
    tree->DeleteAllItems();
}

// A tree that holds several chosen items (the truss list showing a
// selection made on the plan) marks them all and then sets its caret on the
// last: the caret moves without taking the others' marks away.
TEST_F(ControlTest, TheCaretOfATreeMovesWithoutClearingItsOtherSelectedItems)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    HTREEITEM roof = tree->InsertItem("Roof");
    HTREEITEM t1 = tree->InsertItem("T1", roof);
    HTREEITEM t2 = tree->InsertItem("T2", roof);
    HTREEITEM t3 = tree->InsertItem("T3", roof);
    tree->SelectItem(t3);
    tree->SelectItem(nullptr);
    tree->SetItemState(t1, TVIS_SELECTED, TVIS_SELECTED);
    tree->SetItemState(t2, TVIS_SELECTED, TVIS_SELECTED);
    EXPECT_TRUE(tree->SelectItem(t2));
    auto* pView = qobject_cast<QTreeWidget*>(kvui::widgetOf(tree->m_hWnd));
    ASSERT_NE(pView, nullptr);
    const struct
    {
        HTREEITEM h;
        const char* pszName;
        bool bShown;
    } aCases[] = {{t1, "T1", true}, {t2, "T2", true}, {t3, "T3", false}};
    for (const auto& c : aCases) {
        EXPECT_EQ((tree->GetItemState(c.h, TVIS_SELECTED) & TVIS_SELECTED) != 0, c.bShown) << c.pszName;
        EXPECT_EQ(pView->topLevelItem(0)->child(int(&c - aCases))->isSelected(), c.bShown) << c.pszName << " as drawn";
    }
    EXPECT_EQ(tree->GetSelectedItem(), t2);
}

// The truss list shows each leaf's design state as the picture of its state
// image list that the item's state image index picks, before the label:
// index 0 shows none, and an item given its index before the list came shows
// the picture once the list is set.
TEST_F(ControlTest, ATreeItemShowsThePictureItsStateImageIndexPicks)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    HTREEITEM hEarly = tree->InsertItem("T1");
    tree->SetItemState(hEarly, INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
    QImage strip(3 * 8, 8, QImage::Format_RGB32);
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < 8; ++y)
            strip.setPixel(x, y, x < 8 ? qRgb(0, 0, 0) : x < 16 ? qRgb(200, 0, 0) : qRgb(0, 160, 0));
    HANDLE hStrip = kvui::makeImageHandle(strip, kvui::ImageKind::Bitmap);
    HIMAGELIST hList = ImageList_Create(8, 8, ILC_COLOR32 | ILC_MASK, 3, 0);
    ASSERT_EQ(ImageList_AddMasked(hList, (HBITMAP)hStrip, RGB(0, 0, 0)), 0);
    EXPECT_EQ(tree->SetImageList(hList, TVSIL_STATE), nullptr);
    EXPECT_EQ(tree->GetImageList(TVSIL_STATE), hList);
    tree->InsertItem("T2");
    HTREEITEM hLate = tree->InsertItem("T3");
    tree->SetItemState(hLate, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
    auto* pView = qobject_cast<QTreeWidget*>(kvui::widgetOf(tree->m_hWnd));
    ASSERT_NE(pView, nullptr);
    const struct
    {
        const char* pszName;
        bool bShown;
        QRgb rgb;
    } aCases[] = {{"T1", true, qRgb(0, 160, 0)}, {"T2", false, 0}, {"T3", true, qRgb(200, 0, 0)}};
    for (const auto& c : aCases) {
        const QIcon icon = pView->topLevelItem(int(&c - aCases))->icon(0);
        ASSERT_EQ(!icon.isNull(), c.bShown) << c.pszName;
        if (c.bShown)
            EXPECT_EQ(icon.pixmap(8, 8).toImage().pixel(4, 4) & 0xFFFFFF, c.rgb & 0xFFFFFF) << c.pszName;
    }
    tree->SetImageList(nullptr, TVSIL_STATE);
    EXPECT_TRUE(pView->topLevelItem(0)->icon(0).isNull()) << "without the list no picture";
    tree->DeleteAllItems();
    ImageList_Destroy(hList);
    kvui::freeImageHandle(hStrip);
}

// Rows that show the same picture of the state image list show one picture
// (a row's measured size is kept for what it shows), and a picture replaced
// in the list shows anew on the rows given it afterwards.
TEST_F(ControlTest, TreeRowsOfOneStatePictureShareItAndAReplacedPictureShowsAnew)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    QImage strip(3 * 8, 8, QImage::Format_RGB32);
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < 8; ++y)
            strip.setPixel(x, y, x < 8 ? qRgb(0, 0, 0) : x < 16 ? qRgb(200, 0, 0) : qRgb(0, 160, 0));
    HANDLE hStrip = kvui::makeImageHandle(strip, kvui::ImageKind::Bitmap);
    HIMAGELIST hList = ImageList_Create(8, 8, ILC_COLOR32, 3, 0);
    ASSERT_EQ(ImageList_Add(hList, (HBITMAP)hStrip, nullptr), 0);
    tree->SetImageList(hList, TVSIL_STATE);
    const int aIndexes[] = {1, 2, 1, 1, 2};
    HTREEITEM ah[5] = {};
    for (int i = 0; i < 5; ++i) {
        ah[i] = tree->InsertItem(CString("T") + char('1' + i));
        tree->SetItemState(ah[i], INDEXTOSTATEIMAGEMASK(aIndexes[i]), TVIS_STATEIMAGEMASK);
    }
    auto* pView = qobject_cast<QTreeWidget*>(kvui::widgetOf(tree->m_hWnd));
    ASSERT_NE(pView, nullptr);
    const auto icon = [pView](int i) { return pView->topLevelItem(i)->icon(0); };
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(icon(i).cacheKey() == icon(0).cacheKey(), aIndexes[i] == aIndexes[0]) << "T" << i + 1;
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 210));
    HANDLE hBlue = kvui::makeImageHandle(blue, kvui::ImageKind::Bitmap);
    ASSERT_TRUE(ImageList_Replace(hList, 1, (HBITMAP)hBlue, nullptr));
    tree->SetItemState(ah[2], INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
    EXPECT_EQ(icon(2).pixmap(8, 8).toImage().pixel(4, 4) & 0xFFFFFF, qRgb(0, 0, 210) & 0xFFFFFF);
    EXPECT_EQ(icon(1).pixmap(8, 8).toImage().pixel(4, 4) & 0xFFFFFF, qRgb(0, 160, 0) & 0xFFFFFF);
    tree->SetImageList(nullptr, TVSIL_STATE);
    tree->DeleteAllItems();
    ImageList_Destroy(hList);
    kvui::freeImageHandle(hStrip);
    kvui::freeImageHandle(hBlue);
}

// The truss list's labels fit its narrow tree as they fit the desktop's tree
// control: an indent of 19 per level (a small icon and 3), one more for the
// buttons at the root, the state picture at the item's left, the normal
// picture after it, and the label's rectangle its text and 2 on each side.
// An image list of two red square pictures cx pixels wide.
HIMAGELIST hRedImageList(int cx)
{
    QImage strip(2 * cx, cx, QImage::Format_RGB32);
    strip.fill(qRgb(200, 0, 0));
    HANDLE hStrip = kvui::makeImageHandle(strip, kvui::ImageKind::Bitmap);
    HIMAGELIST h = ImageList_Create(cx, cx, ILC_COLOR32 | ILC_MASK, 2, 0);
    ImageList_AddMasked(h, (HBITMAP)hStrip, RGB(0, 0, 0));
    kvui::freeImageHandle(hStrip);
    return h;
}

TEST_F(ControlTest, ATreeLaysItsItemsOutWithTheDesktopTreeControlsMetrics)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    auto* pView = qobject_cast<QTreeWidget*>(kvui::widgetOf(tree->m_hWnd));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(tree->GetIndent(), 19u);
    HTREEITEM aLevels[3] = {};
    aLevels[0] = tree->InsertItem("Trusses");
    aLevels[1] = tree->InsertItem("Main", aLevels[0]);
    aLevels[2] = tree->InsertItem("T10", aLevels[1]);
    for (HTREEITEM h : {aLevels[0], aLevels[1]})
        tree->Expand(h, TVE_EXPAND);
    HIMAGELIST hState = hRedImageList(13);
    HIMAGELIST hNormal = hRedImageList(16);
    const struct
    {
        const char* pszName;
        UINT nIndent;
        bool bState, bNormal;
    } aCases[] = {
        {"no pictures", 19, false, false},
        {"state pictures", 19, true, false},
        {"state and normal pictures", 19, true, true},
        {"an indent the owner scaled", 26, true, false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        tree->SetIndent(c.nIndent);
        tree->SetImageList(c.bState ? hState : nullptr, TVSIL_STATE);
        tree->SetImageList(c.bNormal ? hNormal : nullptr, TVSIL_NORMAL);
        AfxPumpPendingMessages();
        const int x0 = pView->viewport()->pos().x();
        for (int nLevel = 0; nLevel < 3; ++nLevel) {
            const HTREEITEM h = aLevels[nLevel];
            RECT rc {};
            ASSERT_TRUE(tree->GetItemRect(h, &rc, TRUE));
            const int nLeft = int(c.nIndent) * (nLevel + 1) + (c.bState ? 13 : 0) + (c.bNormal ? 16 : 0);
            EXPECT_EQ(rc.left - x0, nLeft) << "level " << nLevel;
            const QString strText = QString::fromLatin1(tree->GetItemText(h).GetString());
            const int nText = QFontMetrics(pView->font()).horizontalAdvance(strText);
            EXPECT_EQ(rc.right - rc.left, nText + 4) << "level " << nLevel;
            RECT rcLine {};
            ASSERT_TRUE(tree->GetItemRect(h, &rcLine, FALSE));
            EXPECT_EQ(rcLine.left, x0) << "the whole line starts at the tree's left";
            EXPECT_GE(rcLine.right, rc.right);
            EXPECT_EQ(rcLine.top, rc.top);
        }
    }
    tree->SetImageList(nullptr, TVSIL_STATE);
    tree->SetImageList(nullptr, TVSIL_NORMAL);
    tree->SetIndent(19);
    tree->DeleteAllItems();
    ImageList_Destroy(hState);
    ImageList_Destroy(hNormal);
}

// What a tree view hands its item layout when it asks an item's size, and
// the font an item's label shows in.
QStyleOptionViewItem treeItemOption(QTreeWidget* pView)
{
    QStyleOptionViewItem opt;
    opt.initFrom(pView);
    opt.font = pView->font();
    opt.widget = pView;
    return opt;
}

QFont treeItemFont(QTreeWidget* pView, const QModelIndex& idx)
{
    const QVariant vFont = idx.data(Qt::FontRole);
    return vFont.isValid() ? vFont.value<QFont>().resolve(pView->font()) : pView->font();
}

// A tree's items keep the sizes their texts, fonts and pictures give them
// through every change, however often the tree asks: a label renamed longer,
// an item turned bold, image lists of other sizes, a tree's new font. Each
// size is what the desktop's layout makes of the item (the pictures' places,
// the text and its edges, the line's height).
TEST_F(ControlTest, TreeItemsKeepTheSizesTheirTextsFontsAndPicturesGive)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    auto* pView = qobject_cast<QTreeWidget*>(kvui::widgetOf(tree->m_hWnd));
    ASSERT_NE(pView, nullptr);
    const HTREEITEM hRoot = tree->InsertItem("Trusses");
    const HTREEITEM hMark = tree->InsertItem("T1", hRoot);
    const HTREEITEM hOther = tree->InsertItem("T2", hRoot);
    tree->Expand(hRoot, TVE_EXPAND);
    HIMAGELIST hState = hRedImageList(13), hNormal = hRedImageList(30);
    QFont fontLarge = pView->font();
    fontLarge.setPointSize(fontLarge.pointSize() * 2);
    int nState = 0, nNormal = 0;
    const std::function<void()> aSteps[] = {
        [] {},
        [&] { tree->SetItemText(hMark, "T1 with a much longer label than before"); },
        [&] { tree->SetItemState(hOther, TVIS_BOLD, TVIS_BOLD); },
        [&] {
            tree->SetImageList(hState, TVSIL_STATE);
            nState = 13;
        },
        [&] {
            tree->SetImageList(hNormal, TVSIL_NORMAL);
            nNormal = 30;
        },
        [&] { pView->setFont(fontLarge); },
        [&] { tree->SetItemState(hOther, 0, TVIS_BOLD); },
        [&] { tree->SetItemText(hMark, "T1\nover two lines"); },
        [&] { tree->SetItemText(hMark, "T1"); },
    };
    QStyledItemDelegate plain;
    for (size_t iStep = 0; iStep < std::size(aSteps); ++iStep) {
        SCOPED_TRACE("step " + std::to_string(iStep));
        aSteps[iStep]();
        AfxPumpPendingMessages();
        // Asked twice: the second answer is the one a tree gets from then on.
        for (int nAsk = 0; nAsk < 2; ++nAsk)
            for (HTREEITEM h : {hRoot, hMark, hOther}) {
                const QModelIndex idx = pView->indexFromItem(
                    h == hRoot ? pView->topLevelItem(0) : pView->topLevelItem(0)->child(h == hMark ? 0 : 1));
                const QStyleOptionViewItem opt = treeItemOption(pView);
                const QFont font = treeItemFont(pView, idx);
                const int cy = std::max({QFontMetrics(font).height() + 2, nState, nNormal});
                // The label's rectangle as the tree tells it to its owner.
                RECT rc {};
                ASSERT_TRUE(tree->GetItemRect(h, &rc, TRUE));
                // A missing list's place is the toolkit's empty size.
                const QSize expected((nState ? nState : QSize().width()) + (nNormal ? nNormal : QSize().width()) +
                                         int(rc.right - rc.left),
                                     std::max(plain.sizeHint(opt, idx).height(), cy));
                EXPECT_EQ(pView->itemDelegate()->sizeHint(opt, idx), expected)
                    << idx.data().toString().toStdString() << ", asked " << nAsk + 1 << " times";
            }
    }
    tree->SetImageList(nullptr, TVSIL_STATE);
    tree->SetImageList(nullptr, TVSIL_NORMAL);
    tree->DeleteAllItems();
    ImageList_Destroy(hState);
    ImageList_Destroy(hNormal);
}

// Rows showing state pictures keep the sizes their texts, fonts and pictures
// give when the state list's pictures are made anew at another size, as a
// tree's owner makes them for a new resolution, and when the list goes.
TEST_F(ControlTest, TreeRowsShowingStatePicturesTakeTheSizesOfEachNewList)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    auto* pView = qobject_cast<QTreeWidget*>(kvui::widgetOf(tree->m_hWnd));
    ASSERT_NE(pView, nullptr);
    const HTREEITEM hRoot = tree->InsertItem("Trusses");
    const HTREEITEM aRows[] = {tree->InsertItem("T1", hRoot), tree->InsertItem("T12 longer", hRoot),
                               tree->InsertItem("G3", hRoot)};
    tree->Expand(hRoot, TVE_EXPAND);
    for (HTREEITEM h : aRows)
        tree->SetItemState(h, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
    HIMAGELIST aLists[] = {hRedImageList(13), hRedImageList(24), hRedImageList(9)};
    QStyledItemDelegate plain;
    for (int nStep = 0; nStep <= 3; ++nStep) {
        SCOPED_TRACE("step " + std::to_string(nStep));
        const int nState = nStep < 3 ? (nStep == 0 ? 13 : nStep == 1 ? 24 : 9) : 0;
        tree->SetImageList(nStep < 3 ? aLists[nStep] : nullptr, TVSIL_STATE);
        // A label of another font measures in that font.
        tree->SetItemState(aRows[1], nStep == 2 ? TVIS_BOLD : 0, TVIS_BOLD);
        AfxPumpPendingMessages();
        for (int i = 0; i < int(std::size(aRows)); ++i) {
            QTreeWidgetItem* pRow = pView->topLevelItem(0)->child(i);
            const QModelIndex idx = pView->indexFromItem(pRow);
            const QStyleOptionViewItem opt = treeItemOption(pView);
            const QFont font = treeItemFont(pView, idx);
            EXPECT_EQ(font.bold(), nStep == 2 && i == 1);
            const int cy = std::max(QFontMetrics(font).height() + 2, nState);
            const int nText = QFontMetrics(font).horizontalAdvance(idx.data().toString());
            // A list taken away leaves no place; one never set the toolkit's empty size.
            const int nPlaces = nState + QSize().width();
            const QSize expected(nPlaces + nText + 4, std::max(plain.sizeHint(opt, idx).height(), cy));
            EXPECT_EQ(pView->itemDelegate()->sizeHint(opt, idx), expected) << idx.data().toString().toStdString();
            EXPECT_EQ(pRow->icon(0).isNull(), nStep == 3);
        }
    }
    tree->DeleteAllItems();
    for (HIMAGELIST h : aLists)
        ImageList_Destroy(h);
}

TEST_F(ControlTest, SpinWritesItsBuddyAndItsParentMayRefuseAStep)
{
    auto* spin = (CSpinButtonCtrl*)m_dlg.GetDlgItem(1404);
    EXPECT_EQ(spin->GetBuddy(), m_dlg.GetDlgItem(1403));
    spin->SetRange32(0, 2000);
    spin->SetPos32(999);
    CString s;
    m_dlg.GetDlgItemText(1403, s);
    EXPECT_EQ(s, "999");
    // A user's step up: the parent hears the delta, then the position.
    CKvTestDriver::ClickSpin(spin->m_hWnd, true);
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{"delta 1", "scroll 1000"}));
    m_dlg.GetDlgItemText(1403, s);
    EXPECT_EQ(s, "1,000");
    m_dlg.m_bRefuseSpin = TRUE;
    CKvTestDriver::ClickSpin(spin->m_hWnd, false);
    EXPECT_EQ(spin->GetPos32(), 1000);
    // The buddy's text is read back, thousands separators and all.
    m_dlg.SetDlgItemText(1403, "1,999");
    EXPECT_EQ(spin->GetPos32(), 1999);
    spin->SetPos32(1999);
    m_dlg.GetDlgItemText(1403, s);
    EXPECT_EQ(s, "1,999");
}

struct ComboCase
{
    const char* find;
    bool bExact;
    int nExpected;
};

TEST_F(ControlTest, ComboBoxSortsAndFindsIgnoringCase)
{
    auto* combo = (CComboBox*)m_dlg.GetDlgItem(1405);
    for (const char* s : {"beam", "Apex", "column", "apron"})
        combo->AddString(s);
    CString t;
    combo->GetLBText(0, t);
    EXPECT_EQ(t, "Apex");
    combo->GetLBText(1, t);
    EXPECT_EQ(t, "apron");
    const ComboCase cases[] = {{"ap", false, 0}, {"APRON", true, 1}, {"col", false, 3}, {"col", true, -1}, {"x", false, -1}};
    for (const ComboCase& c : cases)
        EXPECT_EQ(c.bExact ? combo->FindStringExact(-1, c.find) : combo->FindString(-1, c.find), c.nExpected) << c.find;
    combo->SetItemData(2, 77);
    EXPECT_EQ(combo->GetItemData(2), 77u);
    EXPECT_EQ(combo->SelectString(-1, "bea"), 2);
    EXPECT_EQ(combo->GetCurSel(), 2);
    combo->DeleteString(0);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetCount(), 3);
}

TEST_F(ControlTest, ADropDownListPlacedWithItsListHeightShowsOnlyItsField)
{
    // The height given to a drop-down list counts its dropped list, as a
    // bar that places one at run time gives it; closed, it is one field high.
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 110, 115), &m_dlg, 1499));
    CRect rc;
    combo.GetWindowRect(&rc);
    const int nField = rc.Height();
    EXPECT_GT(nField, 0);
    EXPECT_LT(nField, 60);
    combo.MoveWindow(10, 40, 120, 105);
    combo.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), nField);
    EXPECT_EQ(rc.Width(), 120);
    combo.DestroyWindow();
}

// A combo box with an edit field takes what is typed as typed: a list item
// that begins with it, in whatever letters, must not complete or recase it.
TEST_F(ControlTest, ADropDownComboKeepsTheTextTypedIntoItsField)
{
    const struct
    {
        const char* pszItem;
        const char* pszTyped;
    } cases[] = {{"100", "10"}, {"Plan A", "plan a"}, {"Survey", "Sur"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszTyped);
        CComboBox combo;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 110, 115), &m_dlg, 1498));
        combo.AddString(c.pszItem);
        auto* box = qobject_cast<QComboBox*>(kvui::widgetOf(combo.GetSafeHwnd()));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->lineEdit(), nullptr);
        box->lineEdit()->setFocus();
        // Off screen the window never becomes active: the field hears that
        // it has the focus as it would from the window system.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box->lineEdit(), &focusIn);
        for (const char* p = c.pszTyped; *p != 0; ++p)
        {
            const QString strChar(QChar::fromLatin1(*p));
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, strChar);
            QApplication::sendEvent(box->lineEdit(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, strChar);
            QApplication::sendEvent(box->lineEdit(), &release);
        }
        AfxPumpPendingMessages();
        CString strText;
        combo.GetWindowText(strText);
        EXPECT_EQ(std::string(strText), c.pszTyped);
        combo.DestroyWindow();
    }
}

TEST_F(ControlTest, SliderProgressAndTabKeepTheirValues)
{
    auto* slider = (CSliderCtrl*)m_dlg.GetDlgItem(1406);
    slider->SetRange(10, 50);
    slider->SetPos(70);
    EXPECT_EQ(slider->GetPos(), 50);
    auto* progress = (CProgressCtrl*)m_dlg.GetDlgItem(1407);
    progress->SetRange32(0, 20);
    progress->SetStep(15);
    progress->StepIt();
    EXPECT_EQ(progress->GetPos(), 15);
    progress->StepIt();
    // Stepping past the end wraps to the start.
    EXPECT_EQ(progress->GetPos(), 10);
    auto* tab = (CTabCtrl*)m_dlg.GetDlgItem(1408);
    tab->InsertItem(0, "One");
    tab->InsertItem(1, "Two");
    EXPECT_EQ(tab->GetCurSel(), 0);
    EXPECT_EQ(tab->SetCurSel(1), 0);
    EXPECT_EQ(tab->GetItemCount(), 2);
}

} // namespace

// The selection field of an owner-drawn drop list: its owner draws the
// chosen item there, told that it is the field, as in the popup list; a
// field with nothing chosen gets item -1.
namespace kv_combopaint {

using kv_widgetpixels::picture;
using kv_widgetpixels::pixel;

const COLORREF kGreen = RGB(10, 180, 20);

// Items without texts, drawn green, as the fill and hatch pickers draw
// their samples.
class SampleCombo : public CComboBox
{
public:
    int m_nFieldDraws = 0;
    UINT m_nFieldItem = 0;
    DWORD_PTR m_dwFieldData = 0;
    CRect m_rcField;
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override
    {
        if ((lpDis->itemState & ODS_COMBOBOXEDIT) == 0)
            return;
        ++m_nFieldDraws;
        m_nFieldItem = lpDis->itemID;
        m_dwFieldData = lpDis->itemData;
        m_rcField = lpDis->rcItem;
        if ((int)lpDis->itemID >= 0)
            CDC::FromHandle(lpDis->hDC)->FillSolidRect(&lpDis->rcItem, kGreen);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override { lpMis->itemHeight = 20; }
};

TEST(ComboPaint, AnOwnerDrawnDropListDrawsItsSelectionFieldThroughItsOwner)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    SampleCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                             CRect(10, 10, 150, 200), &host, 2087));
    for (int i = 0; i < 14; ++i)
        combo.SetItemData(combo.AddString(""), (DWORD_PTR)(100 + i));

    picture(combo.m_hWnd);
    EXPECT_GE(combo.m_nFieldDraws, 1);
    EXPECT_EQ(combo.m_nFieldItem, UINT(-1)); // nothing chosen yet

    // A line filling, the first item past the plain fills.
    combo.SetCurSel(8);
    combo.m_nFieldDraws = 0;
    QImage img = picture(combo.m_hWnd);
    ASSERT_GE(combo.m_nFieldDraws, 1);
    EXPECT_EQ(combo.m_nFieldItem, 8u);
    EXPECT_EQ(combo.m_dwFieldData, (DWORD_PTR)108);
    ASSERT_FALSE(combo.m_rcField.IsRectEmpty());
    EXPECT_EQ(pixel(img, combo.m_rcField.CenterPoint().x, combo.m_rcField.CenterPoint().y), kGreen);
    host.DestroyWindow();
}

} // namespace kv_combopaint

// The widest shown row's right end, from where the tree shows it, or the
// header's own least width.
static int cxWidestShownRow(CTreeCtrl* tree, QTreeWidget* pView)
{
    const int nScroll = pView->horizontalScrollBar()->value();
    int cxWidest = pView->header()->sectionSizeHint(0);
    for (QTreeWidgetItemIterator it(pView); *it; ++it) {
        bool bShown = true;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            bShown = bShown && p->isExpanded();
        const HTREEITEM h = (HTREEITEM)(uintptr_t)(*it)->data(0, Qt::UserRole + 1).value<qulonglong>();
        RECT rc {};
        if (bShown && tree->GetItemRect(h, &rc, TRUE))
            cxWidest = std::max(cxWidest, int(rc.right) - pView->viewport()->x() + nScroll);
    }
    return cxWidest;
}

// One change to a tree at rest, its column measured before: the column ends
// as wide as the widest row the tree then shows, with nothing else done
// after it. A list of pictures or an indent moves every label with no row's
// data changing.
TEST_F(ControlTest, ATreesColumnFollowsEachKindOfChangeToATreeAtRest)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    auto* pView = qobject_cast<QTreeWidget*>(kvui::widgetOf(tree->m_hWnd));
    ASSERT_NE(pView, nullptr);
    HIMAGELIST hNarrow = hRedImageList(9), hWide = hRedImageList(30);
    const UINT nIndent = tree->GetIndent();
    struct SCase
    {
        const char* pszName;
        std::function<void(HTREEITEM hWidest, HTREEITEM hBranch)> change;
    };
    const SCase cases[] = {
        {"the widest row taken, a short one made", [&](HTREEITEM h, HTREEITEM hBranch) {
             tree->DeleteItem(h);
             tree->InsertItem("T2", hBranch);
         }},
        {"a short row taken, a wider one made", [&](HTREEITEM, HTREEITEM hBranch) {
             tree->DeleteItem(tree->GetNextSiblingItem(tree->GetChildItem(hBranch)));
             tree->InsertItem("A row made wider than the widest one", hBranch);
         }},
        {"the widest row renamed short", [&](HTREEITEM h, HTREEITEM) { tree->SetItemText(h, "T"); }},
        {"the widest row in bold", [&](HTREEITEM h, HTREEITEM) { tree->SetItemState(h, TVIS_BOLD, TVIS_BOLD); }},
        {"a state list widened", [&](HTREEITEM, HTREEITEM) { tree->SetImageList(hWide, TVSIL_STATE); }},
        {"a picture list set", [&](HTREEITEM, HTREEITEM) { tree->SetImageList(hWide, TVSIL_NORMAL); }},
        {"a wider indent", [&](HTREEITEM, HTREEITEM) { tree->SetIndent(60); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        tree->SetImageList(hNarrow, TVSIL_STATE);
        const HTREEITEM hBranch = tree->InsertItem("Trusses");
        const HTREEITEM hWidest = tree->InsertItem("The widest row, below the first", hBranch);
        tree->InsertItem("T1", hBranch);
        tree->Expand(hBranch, TVE_EXPAND);
        AfxPumpPendingMessages();
        // Where the rows lie is asked first: it lays out what is still to be.
        const int cxWidestBefore = cxWidestShownRow(tree, pView);
        EXPECT_EQ(pView->header()->sectionSize(0), cxWidestBefore);
        c.change(hWidest, hBranch);
        AfxPumpPendingMessages();
        const int cxWidest = cxWidestShownRow(tree, pView);
        EXPECT_NE(cxWidest, cxWidestBefore);
        EXPECT_EQ(pView->header()->sectionSize(0), cxWidest);
        tree->DeleteAllItems();
        tree->SetImageList(nullptr, TVSIL_STATE);
        tree->SetImageList(nullptr, TVSIL_NORMAL);
        tree->SetIndent(nIndent);
    }
    ImageList_Destroy(hNarrow);
    ImageList_Destroy(hWide);
}

// The tree's column is as wide as its widest shown label, whatever was done
// to its rows before: random trees grown, renamed, emboldened, expanded,
// collapsed, sorted and pruned, with the caret moving between the changes.
TEST_F(ControlTest, ATreesColumnFollowsItsWidestShownRowThroughEveryChange)
{
    auto* tree = (CTreeCtrl*)m_dlg.GetDlgItem(1402);
    auto* pView = qobject_cast<QTreeWidget*>(kvui::widgetOf(tree->m_hWnd));
    ASSERT_NE(pView, nullptr);
    const QFont fontPlain = pView->font();
    QFont fontLarge = fontPlain;
    fontLarge.setPointSize(fontPlain.pointSize() + 5);
    unsigned nSeed = 12345;
    auto random = [&](unsigned n) {
        nSeed = nSeed * 1103515245u + 12345u;
        return (nSeed >> 16) % n;
    };
    auto label = [&] {
        CString str;
        for (unsigned i = 0, n = 1 + random(30); i < n; ++i)
            str += char("Wil.T 7m"[random(8)]);
        return str;
    };
    for (int nTree = 0; nTree < 8; ++nTree) {
        std::vector<HTREEITEM> items;
        for (int nStep = 0; nStep < 12; ++nStep) {
            SCOPED_TRACE("tree " + std::to_string(nTree) + ", step " + std::to_string(nStep));
            for (int nOp = 0; nOp < 8; ++nOp) {
                const unsigned nKind = items.empty() ? 0 : random(10);
                HTREEITEM h = items.empty() ? nullptr : items[random(unsigned(items.size()))];
                if (nKind <= 3)
                    items.push_back(tree->InsertItem(label(), nKind == 0 || !h ? TVI_ROOT : h));
                else if (nKind == 4)
                    tree->SetItemText(h, label());
                else if (nKind == 5)
                    tree->SetItemState(h, random(2) ? TVIS_BOLD : 0, TVIS_BOLD);
                else if (nKind == 6)
                    tree->Expand(h, TVE_TOGGLE);
                else if (nKind == 7)
                    tree->SelectItem(h);
                else if (nKind == 8 && random(3) == 0) {
                    // Taking an item takes its children too.
                    tree->DeleteItem(h);
                    std::vector<HTREEITEM> kept;
                    for (HTREEITEM k : items)
                        if (tree->GetItemText(k).GetLength() > 0)
                            kept.push_back(k);
                    items.swap(kept);
                } else if (nKind == 9 && random(2))
                    tree->SortChildren(h);
                else if (nKind == 9)
                    tree->SetIndent(12 + random(20));
            }
            if (nStep == 6)
                pView->setFont(random(2) ? fontLarge : fontPlain);
            AfxPumpPendingMessages();
            const int nScroll = pView->horizontalScrollBar()->value();
            const int cxWidest = cxWidestShownRow(tree, pView);
            const int cxColumn = pView->header()->sectionSize(0);
            EXPECT_EQ(cxColumn, cxWidest);
            for (QTreeWidgetItemIterator it(pView); *it; ++it) {
                const QRect rcRow = pView->visualItemRect(*it);
                if (!rcRow.isEmpty())
                    EXPECT_EQ(rcRow.right() + 1, cxColumn - nScroll) << (*it)->text(0).toStdString();
            }
        }
        tree->DeleteAllItems();
    }
    pView->setFont(fontPlain);
}
