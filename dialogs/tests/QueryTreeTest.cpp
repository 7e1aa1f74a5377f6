// The truss query tree on the tree grid: its fixed rows, conditions typed
// into the condition cells, reading them into criteria when the dialog is
// confirmed, and the criteria kept in the program INI.
#include "ControlTestSupport.h"

#include "dialogs/QueryTree.h"
#include "dialogs/tests/QueryTreeTestSupport.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

// Drives the query tree inside a small dialog through mouse and key messages, as a user would. The
// tree is built when the dialog opens and read into arrays of criteria on OK; RunQuery copies
// these arrays so that the tests can look at them after the dialog is gone. The criteria also pass
// through the program INI, which links one run to the next: a second dialog shows what the first
// one confirmed. Parsing and loading are tested directly as well, without a dialog.
const char* kQueryTreeScript = R"(
dialog 7672 "Selection query"
  listctrl 1602 singlesel showselalways ownerdrawfixed
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)";

// The library is loaded at the first call and the handle kept for the later ones. A failed load
// stays null, which SetUp checks before any dialog is built.
HMODULE hQueryResources()
{
    static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
    return s_hLibrary;
}

// The selection query dialog as far as the tree goes: built on opening,
// read on OK.
class QueryDlg : public CDialog
{
public:
    QueryDlg() : CDialog(7672) {}
    CQueryTree m_tree;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The tree's texts and folder pictures are the program's own.
        HINSTANCE hOld = AfxGetResourceHandle();
        AfxSetResourceHandle(hQueryResources());
        // The tree needs its window before it can be moved or filled, so it is attached to the
        // list control first.
        m_tree.SubclassDlgItem(1602, this);
        m_tree.MoveWindow(0, 0, 320, 600);
        m_tree.vBuildQueryTree();
        // The earlier handle returns as soon as the tree is built, so the resource library serves
        // the building alone.
        AfxSetResourceHandle(hOld);
        return TRUE;
    }
    void OnOK() override
    {
        // The criteria are read before the base call ends the dialog, while the rows and cells
        // still exist.
        m_tree.vReadCriteria();
        CDialog::OnOK();
    }
};

struct RowEdit
{
    // bCheck is the state the row must end in, not a click. In the condition, nullptr leaves the
    // cell alone, while an empty string is typed as an empty condition.
    int nCriterion;
    BOOL bCheck;
    const char* pszCondition;
};

using QueryItem = CSuperGridCtrl::CTreeItem;

class QueryTreeTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        ASSERT_NE(hQueryResources(), nullptr);
        UseScript("querytreetest", kQueryTreeScript);
    }
    // A click on a row's check box, where the list puts it.
    static void vClickCheck(CQueryTree& t, int nRow)
    {
        CRect rc;
        t.GetItemRect(nRow, &rc, LVIR_BOUNDS);
        const QueryItem* p = t.pGetTreeItem(nRow);
        // The box sits behind the row's indentation: at depth 2 and with an image width of 16 the
        // click lands 2 * 16 + 6 = 38 to the right of the row's edge, at half its height.
        const CPoint pt(rc.left + p->nDepth * t.nImageWidth + 6, rc.top + rc.Height() / 2);
        t.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        t.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    // The user types a condition with F2 and Enter on the condition cell.
    static void vTypeCondition(CQueryTree& t, int nRow, const char* pszText)
    {
        t.nShowAndSelect(t.pGetTreeItem(nRow));
        t.SetFocus();
        // The editor opens in the grid's current column, so this has to be set before the key
        // arrives.
        t.nCurColumn = CQueryTree::nConditionColumn;
        MSG msg {};
        msg.hwnd = t.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_F2;
        // The grid takes the key in PreTranslateMessage, a step that SendMessage would bypass. The
        // message is therefore built by hand and passed in directly.
        ASSERT_TRUE(t.PreTranslateMessage(&msg));
        CWnd* pEdit = t.GetDlgItem(CSuperGridCtrl::nIdCellEditor);
        ASSERT_NE(pEdit, nullptr) << nRow;
        pEdit->SetWindowText(pszText);
        // Enter takes over the text and closes the editor. pEdit is not used after this; the grid
        // is asked again for the child instead.
        pEdit->SendMessage(WM_CHAR, VK_RETURN);
        ASSERT_EQ(t.GetDlgItem(CSuperGridCtrl::nIdCellEditor), nullptr);
    }
    // Runs the dialog once; the user ticks rows and types conditions, then
    // confirms. The tree as the user left it is handed to fnCheck.
    void RunQuery(const std::vector<RowEdit>& edits, const std::function<void(CQueryTree&)>& fnCheck = {})
    {
        QueryDlg dlg;
        CKvTestDriver::AnswerDialog(7672, [&](CKvDialogScript& s) {
            // The tree is taken from the dialog that the driver reports as open.
            CQueryTree& t = static_cast<QueryDlg*>(s.GetDialog())->m_tree;
            for (const RowEdit& e : edits) {
                QueryItem* p = pFindCriterionRow(t, e.nCriterion);
                ASSERT_NE(p, nullptr) << e.nCriterion;
                if (e.pszCondition) {
                    // A row with a condition is ticked first, then typed into, and then brought to
                    // its final state. For {9, FALSE, "=5"} that means tick, type, untick.
                    if (!t.GetCheck(p->nRow))
                        vClickCheck(t, p->nRow);
                    vTypeCondition(t, p->nRow, e.pszCondition);
                }
                // A click toggles the box, so it is sent just when the state differs.
                if (t.GetCheck(p->nRow) != e.bCheck)
                    vClickCheck(t, p->nRow);
                ASSERT_EQ(t.GetCheck(p->nRow), e.bCheck) << e.nCriterion;
            }
            if (fnCheck)
                fnCheck(t);
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // The dialog and its tree end with this function, so the results are copied into a member
        // that the test can still read.
        m_last = std::make_unique<Snapshot>();
        for (int i = 0; i < CQueryTree::nCriteria; ++i) {
            m_last->bActive[i] = dlg.m_tree.bActive[i];
            m_last->nOperator[i] = dlg.m_tree.nOperator[i];
            m_last->dValue[i] = dlg.m_tree.dValue[i];
            m_last->bChecked[i] = dlg.m_tree.bChecked[i];
            m_last->strValue[i] = dlg.m_tree.strValue[i];
        }
    }
    struct Snapshot
    {
        // The arrays are indexed by criterion number, not by row.
        BOOL bActive[CQueryTree::nCriteria];
        short nOperator[CQueryTree::nCriteria];
        double dValue[CQueryTree::nCriteria];
        BOOL bChecked[CQueryTree::nCriteria];
        CString strValue[CQueryTree::nCriteria];
    };
    // This stays null until a run has been confirmed, which is why a test checks it before use.
    std::unique_ptr<Snapshot> m_last;
};

TEST_F(QueryTreeTest, TheTreeHoldsEveryCriterionOnceUnderItsGroup)
{
    RunQuery({}, [](CQueryTree& t) {
        QueryItem* pRoot = t.pGetRoot();
        ASSERT_NE(pRoot, nullptr);
        EXPECT_EQ(t.nGetSelectedRow(), 0);
        EXPECT_EQ(CQueryTree::nCriterionOf(pRoot), -1);
        EXPECT_TRUE(t.GetExtendedStyle() & LVS_EX_CHECKBOXES);
        char szHead[64] = {};
        LVCOLUMN col {};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = szHead;
        col.cchTextMax = sizeof(szHead);
        // The same buffer takes both headings; the second GetColumn overwrites the first text
        // after it has been compared.
        ASSERT_TRUE(t.GetColumn(1, &col));
        EXPECT_STREQ(szHead, "Condition");
        EXPECT_EQ(col.cx, 70);
        ASSERT_TRUE(t.GetColumn(0, &col));
        EXPECT_STREQ(szHead, "Object type");
        EXPECT_EQ(col.cx, 200);
        std::vector<CString> groups;
        // The set catches duplicates at insertion. As many different numbers as there are
        // criteria, with 0 the lowest and nCriteria - 1 the highest, leave no room for a gap.
        std::set<int> seen;
        POSITION posGroup = t.posGetFirstChild(pRoot);
        while (posGroup) {
            // pGetNextChild returns the child at the position and moves the position on; it
            // becomes null after the last child and ends the loop.
            QueryItem* g = t.pGetNextChild(pRoot, posGroup);
            groups.push_back(t.pGetInfo(g)->strText);
            EXPECT_EQ(CQueryTree::nCriterionOf(g), -1);
            // Groups have to be open, as the row numbers checked below belong to items that are in
            // the list.
            EXPECT_FALSE(t.bIsCollapsed(g));
            POSITION pos = t.posGetFirstChild(g);
            while (pos) {
                QueryItem* h = t.pGetNextChild(g, pos);
                EXPECT_GE(h->nRow, 0);
                EXPECT_TRUE(seen.insert(CQueryTree::nCriterionOf(h)).second) << CQueryTree::nCriterionOf(h);
            }
        }
        EXPECT_EQ(groups, (std::vector<CString>{"Trusses", "Lumaris", "Walls", "Roof planes"}));
        EXPECT_EQ(seen.size(), size_t(CQueryTree::nCriteria));
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), CQueryTree::nCriteria - 1);
        // The list holds the root, the four groups and one row for each criterion.
        EXPECT_EQ(t.GetItemCount(), 1 + 4 + CQueryTree::nCriteria);

        struct { int nCriterion; const char* pszGroup; const char* pszLabel; CItemInfo::CONTROLTYPE nType; } rows[] = {
            {12, "Trusses", "Truss", CItemInfo::readonly},
            {2, "Trusses", "Top chord", CItemInfo::numeric},
            {20, "Trusses", "Production set", CItemInfo::numeric},
            {29, "Lumaris", "Rim Boards", CItemInfo::readonly},
            {0, "Walls", "Z-level", CItemInfo::numeric},
            {1, "Roof planes", "Z-level", CItemInfo::numeric},
            {24, "Roof planes", "Virtual", CItemInfo::readonly},
        };
        for (const auto& r : rows) {
            QueryItem* h = pFindCriterionRow(t, r.nCriterion);
            ASSERT_NE(h, nullptr) << r.nCriterion;
            EXPECT_EQ(t.GetItemText(h->nRow, 0), r.pszLabel) << r.nCriterion;
            EXPECT_EQ(t.pGetInfo(t.pGetParentNode(h))->strText, r.pszGroup) << r.nCriterion;
            // The variable starts as edit, a type that no row of the table expects, so a call that
            // left it untouched would fail.
            CItemInfo::CONTROLTYPE type = CItemInfo::edit;
            EXPECT_TRUE(t.pGetInfo(h)->bGetControlType(CQueryTree::nConditionColumn, type)) << r.nCriterion;
            EXPECT_EQ(type, r.nType) << r.nCriterion;
            EXPECT_EQ(t.nGetItemImage(h), 2) << r.nCriterion;
            // Only numeric rows take a condition; F2 on another row opens nothing.
            t.nShowAndSelect(h);
            t.SetFocus();
            t.nCurColumn = CQueryTree::nConditionColumn;
            MSG msg {};
            msg.hwnd = t.m_hWnd;
            msg.message = WM_CHAR;
            // A typed digit opens the editor here, where vTypeCondition uses F2. The return value
            // is not checked, since the presence of the editor already tells the two kinds of row
            // apart.
            msg.wParam = '5';
            t.PreTranslateMessage(&msg);
            CWnd* pEdit = t.GetDlgItem(CSuperGridCtrl::nIdCellEditor);
            EXPECT_EQ(pEdit != nullptr, r.nType == CItemInfo::numeric) << r.nCriterion;
            // Escape closes the editor, so the next row does not find one left open.
            if (pEdit)
                pEdit->SendMessage(WM_CHAR, VK_ESCAPE);
        }
        EXPECT_EQ(t.nGetItemImage(pFindCriterionRow(t, 0)->pParentNode), 0);
    });
}

TEST_F(QueryTreeTest, ConditionTexts)
{
    // The rows fix the lenient reading: ">=3" counts as greater, a bare number as equal, a sign
    // alone or a text without digits as 0. Empty or blank text is the case that does not apply.
    struct { const char* pszName; const char* pszText; BOOL bApplied; short nOp; double dNumber; } cases[] = {
        {"greater-equals-three", ">=3", TRUE, CQueryTree::nOpGreater, 3.0},
        {"equals-five", "=5", TRUE, CQueryTree::nOpEqual, 5.0},
        {"five", "5", TRUE, CQueryTree::nOpEqual, 5.0},
        {"less-with-blanks", "  <2.5", TRUE, CQueryTree::nOpLess, 2.5},
        {"sign-only", ">", TRUE, CQueryTree::nOpGreater, 0.0},
        {"no-number", "abc", TRUE, CQueryTree::nOpEqual, 0.0},
        {"empty", "", FALSE, CQueryTree::nOpEqual, 0.0},
        {"blanks-only", "   ", FALSE, CQueryTree::nOpEqual, 0.0},
    };
    for (const auto& c : cases) {
        // 7 and -1 are values no case expects. The parser must set both outputs even when it
        // returns FALSE, and a skipped assignment would show.
        short nOp = 7;
        double d = -1.0;
        EXPECT_EQ(CQueryTree::bParseCondition(c.pszText, nOp, d), c.bApplied) << c.pszName;
        EXPECT_EQ(nOp, c.nOp) << c.pszName;
        EXPECT_DOUBLE_EQ(d, c.dNumber) << c.pszName;
    }
}

TEST_F(QueryTreeTest, ConfirmingAppliesTheCriteriaAndTheNextQueryOffersThemAgain)
{
    RunQuery({
        {8, TRUE, ">=3"},      // span greater than 3
        {9, FALSE, "=5"},      // typed but not ticked
        {0, TRUE, ""},         // ticked without a condition
        {6, TRUE, nullptr},    // girder: on/off
        {18, TRUE, "12,5"},    // a comma inside the condition
    });
    // A failed assertion inside RunQuery returns from that function alone, so the test stops here
    // if there is no result to read.
    ASSERT_TRUE(m_last);
    EXPECT_TRUE(m_last->bActive[8]);
    EXPECT_EQ(m_last->nOperator[8], CQueryTree::nOpGreater);
    EXPECT_DOUBLE_EQ(m_last->dValue[8], 3.0);
    EXPECT_FALSE(m_last->bActive[9]);
    // The condition is parsed although the row is not ticked: the value is 5, but the criterion
    // stays inactive.
    EXPECT_DOUBLE_EQ(m_last->dValue[9], 5.0);
    // A numeric row needs both a tick and a condition to be active. This one is ticked but empty,
    // so bChecked and bActive differ.
    EXPECT_FALSE(m_last->bActive[0]);
    EXPECT_TRUE(m_last->bChecked[0]);
    EXPECT_TRUE(m_last->bActive[6]);
    // An on/off row has no condition; its tick gives the value 1, and the unticked criterion 12
    // gives 0.
    EXPECT_DOUBLE_EQ(m_last->dValue[6], 1.0);
    EXPECT_DOUBLE_EQ(m_last->dValue[12], 0.0);

    const std::string ini = AppIniText();
    // The keys count from 1, so criterion 8 is stored as Query#9. The value is the tick, a comma
    // and the text as typed.
    EXPECT_NE(ini.find("Query#9=1,>=3"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Query#10=0,=5"), std::string::npos) << ini;
    // The line end is part of the search, which proves that nothing follows the comma.
    EXPECT_NE(ini.find("Query#1=1,\r\n"), std::string::npos) << ini;
    // The text may contain a comma itself, so reading has to split at the first one: "1,12,5" is a
    // tick of 1 and the text "12,5".
    EXPECT_NE(ini.find("Query#19=1,12,5"), std::string::npos) << ini;
    // Criterion 29 was not touched and is saved all the same, with a 0.
    EXPECT_NE(ini.find("Query#30=0,"), std::string::npos) << ini;

    // Confirming again unchanged reads back exactly what was saved.
    RunQuery({}, [](CQueryTree& t) {
        struct { int nCriterion; BOOL bCheck; const char* pszCondition; } rows[] = {
            {8, TRUE, ">=3"}, {9, FALSE, "=5"}, {0, TRUE, ""}, {6, TRUE, ""}, {18, TRUE, "12,5"}, {3, FALSE, ""},
        };
        for (const auto& r : rows) {
            QueryItem* h = pFindCriterionRow(t, r.nCriterion);
            ASSERT_NE(h, nullptr) << r.nCriterion;
            EXPECT_EQ(t.GetCheck(h->nRow), r.bCheck) << r.nCriterion;
            EXPECT_EQ(t.GetItemText(h->nRow, CQueryTree::nConditionColumn), r.pszCondition) << r.nCriterion;
        }
    });
    // The comma survives in the stored text, and without a sign the operator is equal.
    EXPECT_EQ(m_last->strValue[18], "12,5");
    EXPECT_EQ(m_last->nOperator[18], CQueryTree::nOpEqual);
    EXPECT_TRUE(m_last->bActive[8]);
}

TEST_F(QueryTreeTest, UnsavedAndEmptyKeysLoadUncheckedAndEmpty)
{
    // The lines cover the incomplete forms: a key without a value, a tick without a comma, an
    // unticked row with a condition. Query#2 and Query#30 are absent.
    WriteAppIni("[Query]\r\nQuery#1=\r\nQuery#3=1\r\nQuery#4=0,>2\r\n");
    CQueryTree t;
    // FALSE loads. The tree has no window here, so the call has to work on the member arrays
    // alone.
    t.vLoadSaveCriteria(FALSE);
    // Criterion numbers are one below the key numbers: 2 reads Query#3=1 as ticked with empty
    // text, and 3 reads Query#4=0,>2 as unticked with the condition kept.
    struct { int nCriterion; BOOL bChecked; const char* pszValue; } rows[] = {
        {0, FALSE, ""}, {1, FALSE, ""}, {2, TRUE, ""}, {3, FALSE, ">2"}, {29, FALSE, ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(t.bChecked[r.nCriterion], r.bChecked) << r.nCriterion;
        EXPECT_EQ(t.strValue[r.nCriterion], r.pszValue) << r.nCriterion;
    }
}

} // namespace
