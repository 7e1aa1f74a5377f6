// The property dialogs of arcs and circles on their real templates: values
// all objects share are shown, differing ones open undecided, and OK writes
// only what was decided.
#include "ControlTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/KapDoc.h"
#include "core/RArc.h"
#include "core/RArcDlg.h"
#include "core/RCircle.h"
#include "core/RCircleDlg.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"

namespace
{
std::string strDrawObjectTemplates()
{
    // Without KV_SOURCE_DIR the path starts at the working directory. A file that can't be opened
    // gives an empty string here and no error; SetUp turns that into a failure.
    const char* pszRoot = std::getenv("KV_SOURCE_DIR");
    std::ifstream in(std::string(pszRoot ? pszRoot : ".") + "/resources/dialogs/drawobjects.kvr");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DrawObjectDlgTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        // Read once per test program and then shared by the tests of this fixture, so an empty
        // first read fails the later tests as well.
        static const std::string s_strScript = strDrawObjectTemplates();
        ASSERT_FALSE(s_strScript.empty());
        UseScript("drawobjects", s_strScript.c_str());
        m_doc.pGetLineTypeAr()->vAddStandardTypes();
    }
    CKapDoc m_doc;
};

// The caller owns the circle and wraps it in a unique_ptr, as the dialogs are handed plain
// pointers. The print colour is left as the constructor set it.
CRCircle* pCircle(short nType, short nThickness, int bFill, COLORREF crFill)
{
    auto* p = new CRCircle(CGPoint(0, 0), 10);
    p->m_nLineType = nType;
    p->m_nThickness = nThickness;
    p->m_bFill = bFill;
    p->m_crFill = crFill;
    return p;
}
}

TEST_F(DrawObjectDlgTest, CircleDialogShowsCommonValuesAndKeepsUndecidedOnes)
{
    // Type 2 and the red fill colour are common to all three. Thickness (1, 3, 1) and fill (1, 1,
    // 0) differ, so these two must open undecided.
    std::unique_ptr<CRCircle> a(pCircle(2, 1, 1, RGB(255, 0, 0))), b(pCircle(2, 3, 1, RGB(255, 0, 0))),
        c(pCircle(2, 1, 0, RGB(255, 0, 0)));
    a->m_PrintColor.vSet(RGB(1, 2, 3));
    // Start values that differ from the expected results, so a handler that never runs can't pass
    // unnoticed.
    int nTypeSel = -2, nThickSel = -2;
    UINT nFill = 99;
    bool bFillColourEnabled = true;
    // The answer must be registered before DoModal, which doesn't return until the handler has
    // closed the dialog. The handler reads the opening state and changes nothing before OK.
    CKvTestDriver::AnswerDialog(540, [&](CKvDialogScript& s) {
        nTypeSel = s.GetSelection(1111);
        nThickSel = s.GetSelection(1123);
        nFill = s.GetCheck(1577);
        bFillColourEnabled = s.IsEnabled(1798);
        s.Ok();
    });
    CRCircleDlg dlg(&m_doc);
    for (CRCircle* p : {a.get(), b.get(), c.get()})
        dlg.m_aCircles.Add(p);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nTypeSel, 2);
    EXPECT_EQ(nThickSel, -1);
    EXPECT_EQ(nFill, (UINT)BST_INDETERMINATE);
    // An undecided fill box counts as not filled for the colour control: it stays disabled
    // although the fill colour is common to all three.
    EXPECT_FALSE(bFillColourEnabled);
    // 1 + 1 + 0 = 2: had OK written the undecided state to the circles, the sum would change. The
    // next check pins down which circle is the unfilled one.
    EXPECT_EQ(a->m_bFill + b->m_bFill + c->m_bFill, 2);
    EXPECT_EQ(c->m_bFill, 0);
    EXPECT_EQ(b->m_nThickness, 3);
    EXPECT_EQ(a->m_nThickness, 1);
    // The colours differed and no colour was picked: each keeps its own.
    EXPECT_EQ(a->m_PrintColor.crGet(), RGB(1, 2, 3));
    EXPECT_EQ(b->m_PrintColor.crGet(), 0u);
}

TEST_F(DrawObjectDlgTest, CircleDialogWritesTheDecidedFieldsToEveryCircle)
{
    std::unique_ptr<CRCircle> a(pCircle(1, 1, 0, RGB(0, 0, 255))), b(pCircle(4, 2, 0, RGB(0, 255, 0)));
    bool bFillColourEnabled = false;
    CKvTestDriver::AnswerDialog(540, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(1577), (UINT)BST_UNCHECKED);
        EXPECT_EQ(s.GetSelection(1111), -1);
        // The list index is not the thickness: picking entry 4 stores thickness 5 in both circles.
        s.Select(1123, 4);
        // Both circles are unfilled, so one click goes from unchecked to checked. It must enable
        // the fill colour control at once, while the dialog is still open.
        s.Click(1577);
        bFillColourEnabled = s.IsEnabled(1798);
        s.Ok();
    });
    CRCircleDlg dlg(&m_doc);
    dlg.m_aCircles.Add(a.get());
    dlg.m_aCircles.Add(b.get());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bFillColourEnabled);
    for (CRCircle* p : {a.get(), b.get()})
    {
        EXPECT_EQ(p->m_nThickness, 5);
        EXPECT_EQ(p->m_bFill, 1);
    }
    EXPECT_EQ(a->m_nLineType, 1);
    EXPECT_EQ(b->m_nLineType, 4);
    // Switching the fill on doesn't decide its colour. The colour control was enabled but not
    // used, so blue and green survive OK.
    EXPECT_EQ(a->m_crFill, RGB(0, 0, 255));
    EXPECT_EQ(b->m_crFill, RGB(0, 255, 0));
}

TEST_F(DrawObjectDlgTest, ArcDialogOkAppliesTheChoiceAndCancelNothing)
{
    // The arcs live on the stack and the dialogs get their addresses, so both must outlive the two
    // dialogs below.
    CRArc a(CGPoint(0, 0), CGPoint(10, 0), 6), b(CGPoint(0, 0), CGPoint(5, 0), 3);
    a.m_nLineType = 2;
    b.m_nLineType = 3;
    a.m_nThickness = b.m_nThickness = 4;
    a.m_PrintColor.vSetUse(true);
    b.m_PrintColor.vSetUse(true);
    CKvTestDriver::AnswerDialog(227, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(1111), -1);
        // Both arcs have thickness 4, which sits at entry 2 of this list, so again the index is
        // not the value.
        EXPECT_EQ(s.GetSelection(1123), 2);
        EXPECT_EQ(s.GetCount(1111), 9);
        EXPECT_EQ(s.GetCount(2282), 0);
        EXPECT_EQ(s.GetCheck(1796), (UINT)BST_CHECKED);
        s.Select(1111, 6);
        s.Cancel();
    });
    CRArcDlg cancelled(&m_doc);
    cancelled.m_aArcs.Add(&a);
    cancelled.m_aArcs.Add(&b);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(a.m_nLineType, 2);
    EXPECT_EQ(b.m_nLineType, 3);

    // The cancelled run left the arcs at types 2 and 3, so this run starts from the same state.
    // The same choice, now closed with OK, must reach both arcs.
    CKvTestDriver::AnswerDialog(227, [&](CKvDialogScript& s) {
        s.Select(1111, 6);
        // The box opens checked because both arcs use their print colour, so the click clears it
        // and OK writes bUse as false to both.
        s.Click(1796);
        s.Ok();
    });
    CRArcDlg dlg(&m_doc);
    dlg.m_aArcs.Add(&a);
    dlg.m_aArcs.Add(&b);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    for (CRArc* p : {&a, &b})
    {
        EXPECT_EQ(p->m_nLineType, 6);
        EXPECT_EQ(p->m_nThickness, 4);
        EXPECT_FALSE(p->m_PrintColor.bUse);
    }
}
