// The truss query tree: its fixed rows, reading conditions into criteria
// when the dialog is confirmed, and the criteria kept in the program INI.
#include "ControlTestSupport.h"

#include "dialogs/QueryTree.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

const char* kQueryTreeScript = R"(
dialog 7672 "Selection query"
  tree 1602 checkboxes
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
string 64344 ""
string 64169 "Trusses"
string 64481 "Truss"
string 62974 "Valley"
string 64480 "Infill"
string 63127 "Top chord"
string 63128 "Bottom chord"
string 64340 "Thickness"
string 64339 "Ply"
string 64338 "Girder"
string 64337 "No. supports"
string 62463 "Span"
string 64336 "Pitch"
string 64479 "Undefined"
string 62035 "Undesigned"
string 62036 "Design failed"
string 64599 "Spacing"
string 64550 "Production set"
string 62019 "Use when printing"
string 65239 "Lumaris"
string 62119 "Cassettes"
string 62138 "Rim Joists"
string 62139 "Rim Boards"
string 64335 "Walls"
string 64343 "Z-level"
string 64326 "Inner wall"
string 64325 "Outer wall"
string 64327 "Firewall"
string 64334 "Roof planes"
string 64604 "Pitch"
string 65129 "Ceiling"
string 65130 "Roof"
string 61996 "&Virtual"
)";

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
        m_tree.SubclassDlgItem(1602, this);
        m_tree.vBuildQueryTree();
        return TRUE;
    }
    void OnOK() override
    {
        m_tree.vReadCriteria();
        CDialog::OnOK();
    }
};

struct RowEdit
{
    int nCriterion;
    BOOL bCheck;
    const char* pszCondition;
};

class QueryTreeTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("querytreetest", kQueryTreeScript);
    }
    // Runs the dialog once; the user ticks rows and types conditions, then
    // confirms. The tree as the user left it is handed to fnCheck.
    void RunQuery(const std::vector<RowEdit>& edits, const std::function<void(CQueryTree&)>& fnCheck = {})
    {
        QueryDlg dlg;
        CKvTestDriver::AnswerDialog(7672, [&](CKvDialogScript& s) {
            CQueryTree& t = static_cast<QueryDlg*>(s.GetDialog())->m_tree;
            for (const RowEdit& e : edits) {
                HTREEITEM h = t.hFindCriterion(e.nCriterion);
                ASSERT_NE(h, nullptr) << e.nCriterion;
                t.SetCheck(h, e.bCheck);
                if (e.pszCondition)
                    t.bSetCondition(h, e.pszCondition);
            }
            if (fnCheck)
                fnCheck(t);
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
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
        BOOL bActive[CQueryTree::nCriteria];
        short nOperator[CQueryTree::nCriteria];
        double dValue[CQueryTree::nCriteria];
        BOOL bChecked[CQueryTree::nCriteria];
        CString strValue[CQueryTree::nCriteria];
    };
    std::unique_ptr<Snapshot> m_last;
};

TEST_F(QueryTreeTest, TheTreeHoldsEveryCriterionOnceUnderItsGroup)
{
    RunQuery({}, [](CQueryTree& t) {
        HTREEITEM hRoot = t.GetRootItem();
        ASSERT_NE(hRoot, nullptr);
        EXPECT_EQ(t.GetSelectedItem(), hRoot);
        EXPECT_EQ(t.nGetTag(hRoot), -1);
        std::vector<CString> groups;
        std::set<int> seen;
        for (HTREEITEM g = t.GetChildItem(hRoot); g; g = t.GetNextSiblingItem(g)) {
            groups.push_back(t.GetItemText(g));
            EXPECT_EQ(t.nGetTag(g), -1);
            EXPECT_TRUE(t.GetItemState(g, TVIS_EXPANDED) & TVIS_EXPANDED);
            for (HTREEITEM h = t.GetChildItem(g); h; h = t.GetNextSiblingItem(h))
                EXPECT_TRUE(seen.insert(t.nGetTag(h)).second) << t.nGetTag(h);
        }
        EXPECT_EQ(groups, (std::vector<CString>{"Trusses", "Lumaris", "Walls", "Roof planes"}));
        EXPECT_EQ(seen.size(), size_t(CQueryTree::nCriteria));
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), CQueryTree::nCriteria - 1);

        struct { int nCriterion; const char* pszGroup; const char* pszLabel; int nType; } rows[] = {
            {12, "Trusses", "Truss", CQueryTree::nTypeReadOnly},
            {2, "Trusses", "Top chord", CQueryTree::nTypeNumeric},
            {20, "Trusses", "Production set", CQueryTree::nTypeNumeric},
            {29, "Lumaris", "Rim Boards", CQueryTree::nTypeReadOnly},
            {0, "Walls", "Z-level", CQueryTree::nTypeNumeric},
            {1, "Roof planes", "Z-level", CQueryTree::nTypeNumeric},
            {24, "Roof planes", "Virtual", CQueryTree::nTypeReadOnly},
        };
        for (const auto& r : rows) {
            HTREEITEM h = t.hFindCriterion(r.nCriterion);
            ASSERT_NE(h, nullptr) << r.nCriterion;
            EXPECT_EQ(t.GetItemText(h), r.pszLabel) << r.nCriterion;
            EXPECT_EQ(t.GetItemText(t.GetParentItem(h)), r.pszGroup) << r.nCriterion;
            EXPECT_EQ(t.nGetConditionType(h), r.nType) << r.nCriterion;
            // Only numeric rows take a condition.
            EXPECT_EQ(t.bSetCondition(h, "5"), r.nType == CQueryTree::nTypeNumeric) << r.nCriterion;
        }
    });
}

TEST_F(QueryTreeTest, ConditionTexts)
{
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
    ASSERT_TRUE(m_last);
    EXPECT_TRUE(m_last->bActive[8]);
    EXPECT_EQ(m_last->nOperator[8], CQueryTree::nOpGreater);
    EXPECT_DOUBLE_EQ(m_last->dValue[8], 3.0);
    EXPECT_FALSE(m_last->bActive[9]);
    EXPECT_DOUBLE_EQ(m_last->dValue[9], 5.0);
    EXPECT_FALSE(m_last->bActive[0]);
    EXPECT_TRUE(m_last->bChecked[0]);
    EXPECT_TRUE(m_last->bActive[6]);
    EXPECT_DOUBLE_EQ(m_last->dValue[6], 1.0);
    EXPECT_DOUBLE_EQ(m_last->dValue[12], 0.0);

    const std::string ini = AppIniText();
    EXPECT_NE(ini.find("Query#9=1,>=3"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Query#10=0,=5"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Query#1=1,\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Query#19=1,12,5"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Query#30=0,"), std::string::npos) << ini;

    // Confirming again unchanged reads back exactly what was saved.
    RunQuery({}, [](CQueryTree& t) {
        struct { int nCriterion; BOOL bCheck; const char* pszCondition; } rows[] = {
            {8, TRUE, ">=3"}, {9, FALSE, "=5"}, {0, TRUE, ""}, {6, TRUE, ""}, {18, TRUE, "12,5"}, {3, FALSE, ""},
        };
        for (const auto& r : rows) {
            HTREEITEM h = t.hFindCriterion(r.nCriterion);
            EXPECT_EQ(t.GetCheck(h), r.bCheck) << r.nCriterion;
            EXPECT_EQ(t.strGetCondition(h), r.pszCondition) << r.nCriterion;
        }
    });
    EXPECT_EQ(m_last->strValue[18], "12,5");
    EXPECT_EQ(m_last->nOperator[18], CQueryTree::nOpEqual);
    EXPECT_TRUE(m_last->bActive[8]);
}

TEST_F(QueryTreeTest, UnsavedAndEmptyKeysLoadUncheckedAndEmpty)
{
    WriteAppIni("[Query]\r\nQuery#1=\r\nQuery#3=1\r\nQuery#4=0,>2\r\n");
    CQueryTree t;
    t.vLoadSaveCriteria(FALSE);
    struct { int nCriterion; BOOL bChecked; const char* pszValue; } rows[] = {
        {0, FALSE, ""}, {1, FALSE, ""}, {2, TRUE, ""}, {3, FALSE, ">2"}, {29, FALSE, ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(t.bChecked[r.nCriterion], r.bChecked) << r.nCriterion;
        EXPECT_EQ(t.strValue[r.nCriterion], r.pszValue) << r.nCriterion;
    }
}

} // namespace
