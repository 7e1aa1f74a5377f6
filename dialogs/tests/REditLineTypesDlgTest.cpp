// The line-style editor on its real template: editing in place, the styles
// that may not be deleted, renumbering of every reference on OK, and Cancel
// putting list and references back.
#include "ControlTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "app/KapAppHooks.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/RArc.h"
#include "core/RArcDlg.h"
#include "core/RCircle.h"
#include "core/RCircleDlg.h"
#include "core/RSelAr.h"
#include "dialogs/REditLineTypesDlg.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "drawing/RPolygon.h"
#include "drawing/RRectangle.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"

namespace
{
// The templates without the bitmaps, whose files are named relative to the
// script's folder in the source tree.
std::string strLineStyleScripts()
{
    // Without the variable the scripts are looked for below the current folder. A file that cannot
    // be opened adds no text, which the check for "dialog 543" in SetUp then reports.
    const char* pszRoot = std::getenv("KV_SOURCE_DIR");
    std::string strText;
    for (const char* pszName : {"linestyles.kvr", "drawobjects.kvr"})
    {
        std::ifstream in(std::string(pszRoot ? pszRoot : ".") + "/resources/dialogs/" + pszName);
        std::string strLine;
        // rfind with position 0 can match only at the start of the line, so this drops lines that
        // begin with "bitmap " and keeps those that merely contain the word. getline removes the
        // line end, so one is put back.
        while (std::getline(in, strLine))
            if (strLine.rfind("bitmap ", 0) != 0)
                strText += strLine + "\n";
    }
    return strText;
}

// A record outside the drawing that names a style, as brace and section
// settings do.
int g_nOutsideRef = 0;
// Hands over the address of the number, so the editor can both see which style is in use and write
// the new index in place.
void vOutsideRefs(CKapDoc*, std::vector<CRLineStyleRef>& aRefs) { aRefs.emplace_back(&g_nOutsideRef); }
}

// A document with five dash styles, run through the editor's real template. The tests build their
// references to the styles on top of it and compare the document after the editor has closed.
class REditLineTypesDlgTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        // Read once for the whole test program; the static string also keeps the pointer passed to
        // UseScript valid between tests.
        static const std::string s_strScript = strLineStyleScripts();
        // A fatal failure in SetUp keeps the test body from running, so missing scripts show up
        // here and not as a row of failed dialog checks.
        ASSERT_NE(s_strScript.find("dialog 543"), std::string::npos);
        UseScript("linestyles", s_strScript.c_str());
        // Style i is told apart by its first length 10 + i.
        for (int i = 0; i < 5; ++i)
            m_doc.pGetLineTypeAr()->Add(new CRUserLineType(1, 10 + i, 5, 0));
        // Pointers, not copies: after Cancel the list must hold the very same objects.
        m_aOld.assign(pTypes()->GetData(), pTypes()->GetData() + pTypes()->GetSize());
        // The source goes into a list outside the document, so TearDown must remove it again or
        // later tests would still be asked about g_nOutsideRef.
        vAddLineStyleRefSource(vOutsideRefs);
        g_nOutsideRef = 0;
        // The braces' records register theirs at start-up; every brace type
        // takes style 0 here.
        vInstallProgramHooks();
        for (int& nLineType : m_doc.pGetBraceSettings()->m_anLineType)
            nLineType = 0;
    }
    void TearDown() override
    {
        vRemoveLineStyleRefSource(vOutsideRefs);
        // The lists may still point to objects that were locals of the test body and are gone by
        // now. They are emptied here because m_doc is destroyed only after TearDown.
        m_doc.pGetDrawingList(0)->RemoveAll();
        m_doc.pGetBackgroundList()->RemoveAll();
        m_doc.pGetBraceAr()->RemoveAll();
        ControlScriptTest::TearDown();
    }
    CRLineTypeAr* pTypes() { return m_doc.pGetLineTypeAr(); }
    // Names the styles in list order by their first length: after style 1 has been deleted from
    // the initial five this gives 10, 12, 13, 14.
    std::vector<int> aL1s()
    {
        std::vector<int> a;
        for (int i = 0; i < (int)pTypes()->GetSize(); ++i)
            a.push_back(pTypes()->pGetType(i)->m_nL1);
        return a;
    }
    // Runs the editor on m_doc. nSelected is the style it opens on, -1 for none in particular, and
    // m_nSelected is read back after closing to tell which style was selected last.
    int nRun(int nSelected, std::function<void(CKvDialogScript&)> fnScript, int* pnSelectedAfter = nullptr)
    {
        // Registered before DoModal, which does not return until the script has closed the dialog.
        CKvTestDriver::AnswerDialog(543, std::move(fnScript));
        CREditLineTypesDlg dlg(nullptr, &m_doc);
        dlg.m_nSelected = nSelected;
        const int nResult = (int)dlg.DoModal();
        if (pnSelectedAfter != nullptr)
            *pnSelectedAfter = dlg.m_nSelected;
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        return nResult;
    }
    CKapDoc m_doc;
    std::vector<CObject*> m_aOld;
};

namespace
{
// Every kind of reference the editor knows, each on its own style.
struct SRefs
{
    SRefs(CKapDoc& doc)
    {
        // The casts give the braced list one element type. The lists receive pointers to this
        // object's members, so it must live as long as the editor runs on the document.
        for (CRObject* p : {(CRObject*)&arc, (CRObject*)&circle, (CRObject*)&polygon, (CRObject*)&line,
                            (CRObject*)&rectangle})
            doc.pGetDrawingList(0)->AddTail(p);
        doc.pGetBraceAr()->Add(&brace);
        line.m_nLineType = 0;
        // Belongs to the document; SetUp has already put each brace type on style 0.
        pBraceSettings = doc.pGetBraceSettings();
        // A grouped line lives in its group, out of the drawing lists; a
        // background line in the background list.
        pGroupedLine->m_nLineType = 0;
        group.vAddMember(pGroupedLine, false);
        doc.pGetDrawingList(0)->AddTail(&group);
        background.m_nLineType = 0;
        doc.pGetBackgroundList()->AddTail(&background);
    }
    CRBrace brace;
    CRBraceSettings* pBraceSettings;
    CRArc arc;
    CRCircle circle {CGPoint(0, 0), 10};
    CRPolygon polygon;
    // A new line takes style 1: here it starts, as the others, on style 0.
    CRLine line;
    CRRectangle rectangle;
    CRGroupObject group;
    CRLine* pGroupedLine = new CRLine;  // the group's to delete
    CRLine background;
};
}

// With no style to copy, New makes a plain dash of 20 and 20.
TEST_F(REditLineTypesDlgTest, NewWithoutAStyleToCopyMakesAPlainDash)
{
    // RemoveAll drops the pointers without deleting the styles, so they are deleted first. The
    // saved pointers go as well, since they no longer point to anything.
    for (CObject* p : m_aOld)
        delete p;
    pTypes()->RemoveAll();
    m_aOld.clear();
    const int nResult = nRun(-1, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(1188), 0);
        s.Click(1007);
        EXPECT_EQ(s.GetCount(1188), 1);
        EXPECT_EQ(s.GetSelection(1188), 0);
        EXPECT_EQ(s.GetText(1584), "20");
        EXPECT_EQ(s.GetText(1585), "20");
        s.Ok();
    });
    EXPECT_EQ(nResult, IDOK);
    // Must stop the test on failure, because entry 0 is read next.
    ASSERT_EQ(pTypes()->GetSize(), 1);
    const CRUserLineType* pNew = pTypes()->pGetType(0);
    EXPECT_EQ(pNew->m_nKind, 1);
    EXPECT_EQ(pNew->m_nL1, 20);
    EXPECT_EQ(pNew->m_nL2, 20);
    EXPECT_EQ(pNew->m_nL3, 0);
}

TEST_F(REditLineTypesDlgTest, OpensOnTheFirstStyleAndEditsItInPlace)
{
    // Neither an index nor the -1 passed in, so a value that was not written back is noticed.
    int nSelectedAfter = -2;
    std::vector<int> aShownL1;
    const int nResult = nRun(
        -1,
        [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetSelection(1188), 0);
            EXPECT_EQ(s.GetText(1584), "10");
            EXPECT_EQ(s.GetSelection(1111), 0);
            s.Select(1188, 2);
            s.SetText(1585, "7");
            // Not a number: the third length ends up as 0.
            s.SetText(1586, "abc");
            // New copies the selected style and selects the copy.
            s.Click(1007);
            EXPECT_EQ(s.GetCount(1188), 6);
            EXPECT_EQ(s.GetSelection(1188), 5);
            // The copy holds first length 12 and the second length 7 typed just before, so New
            // takes the style as edited, not as it was when the dialog opened.
            EXPECT_EQ(s.GetText(1584), "12");
            EXPECT_EQ(s.GetText(1585), "7");
            // The row selected at OK is what the dialog hands back in m_nSelected.
            s.Select(1188, 1);
            s.Ok();
        },
        &nSelectedAfter);
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(nSelectedAfter, 1);
    ASSERT_EQ(aL1s(), (std::vector<int> {10, 11, 12, 13, 14, 12}));
    EXPECT_EQ(pTypes()->pGetType(2)->m_nL2, 7);
    EXPECT_EQ(pTypes()->pGetType(2)->m_nL3, 0);
    EXPECT_TRUE(pTypes()->pGetType(5)->bEquals(*pTypes()->pGetType(2)));
    // Equal in content but a separate object, so a later edit of the copy does not alter the
    // original.
    EXPECT_NE(pTypes()->pGetType(5), pTypes()->pGetType(2));
    EXPECT_EQ(pTypes()->pGetType(1)->m_nL2, 5);
}

TEST_F(REditLineTypesDlgTest, FamilyDecidesTheLengthsShown)
{
    struct Case
    {
        const char* pszName;
        int nRow;
        int nFamily;
        bool bL1L2, bL3, bPicture;
    };
    // The row in the box is not the stored kind: rows 0 to 2 stand for kinds 1 to 3, and solid,
    // the last row, is kind 0.
    const Case aCases[] = {
        {"dash", 0, 1, true, false, true},
        {"dash dot", 1, 2, true, true, true},
        {"dash dot dot", 2, 3, true, true, true},
        {"solid", 3, 0, false, false, false},
    };
    for (const Case& c : aCases)
    {
        // Each run ends with OK on the same style 0, so a case starts from the family the case
        // before it stored.
        nRun(0, [&](CKvDialogScript& s) {
            s.Select(1111, c.nRow);
            EXPECT_EQ(s.IsEnabled(1584), c.bL1L2) << c.pszName;
            EXPECT_EQ(s.IsEnabled(1585), c.bL1L2) << c.pszName;
            EXPECT_EQ(s.IsEnabled(1582), c.bL1L2) << c.pszName;
            EXPECT_EQ(s.IsEnabled(1586), c.bL3) << c.pszName;
            EXPECT_EQ(s.IsEnabled(1583), c.bL3) << c.pszName;
            EXPECT_EQ(s.IsVisible(1205), c.bPicture) << c.pszName;
            s.Ok();
        });
        EXPECT_EQ(pTypes()->pGetType(0)->m_nKind, c.nFamily) << c.pszName;
    }
}

TEST_F(REditLineTypesDlgTest, FirstLengthZeroDisablesOk)
{
    nRun(0, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsEnabled(IDOK));
        // Text that is not a number counts as 0, and a first length of 0 blocks OK. Typing 3
        // releases it again.
        s.SetText(1584, "x");
        EXPECT_FALSE(s.IsEnabled(IDOK));
        s.SetText(1584, "3");
        EXPECT_TRUE(s.IsEnabled(IDOK));
        s.Cancel();
    });
    // The 3 had been accepted by the box, yet Cancel brings back the old length.
    EXPECT_EQ(pTypes()->pGetType(0)->m_nL1, 10);
}

TEST_F(REditLineTypesDlgTest, StyleInUseCannotBeDeleted)
{
    SRefs refs(m_doc);
    // Style 4 is referred to in turn by each kind of reference; style 0
    // takes every other reference meanwhile.
    struct Case
    {
        const char* pszName;
        // Puts the case's one reference on style n, so the loop can move it to 4 for the test and
        // back to 0 afterwards.
        std::function<void(int)> fnSet;
    };
    CRCommon* pCommon = m_doc.pGetCommon();
    const Case aCases[] = {
        {"arc", [&](int n) { refs.arc.m_nLineType = short(n); }},
        {"circle", [&](int n) { refs.circle.m_nLineType = short(n); }},
        {"polygon border", [&](int n) { refs.polygon.m_nLineType = short(n); }},
        {"polygon filling", [&](int n) { refs.polygon.m_nFillLineType = short(n); }},
        {"line", [&](int n) { refs.line.m_nLineType = short(n); }},
        {"rectangle", [&](int n) { refs.rectangle.m_nLineType = short(n); }},
        {"grouped line", [&](int n) { refs.pGroupedLine->m_nLineType = short(n); }},
        {"background line", [&](int n) { refs.background.m_nLineType = short(n); }},
        {"line setting", [&](int n) { pCommon->vSetInt(21, n); }},
        {"viewport setting", [&](int n) { pCommon->vSetInt(335, n); }},
        {"registered record", [&](int n) { g_nOutsideRef = n; }},
        {"brace", [&](int n) { refs.brace.m_nLineType = n; }},
        {"brace type", [&](int n) { refs.pBraceSettings->m_anLineType[BRACE_BATTEN] = n; }},
    };
    for (const Case& c : aCases)
    {
        // Style 4 now has exactly this case's reference. Opened on 4 the button must be disabled,
        // and on the unused style 3 enabled, so it is the reference that blocks it and not the
        // dialog as a whole.
        c.fnSet(4);
        nRun(4, [&](CKvDialogScript& s) {
            EXPECT_FALSE(s.IsEnabled(1013)) << c.pszName;
            s.Select(1188, 3);
            EXPECT_TRUE(s.IsEnabled(1013)) << c.pszName;
            s.Cancel();
        });
        // Moved back, or style 4 would stay in use and hide a kind of reference that the next
        // cases fail to detect.
        c.fnSet(0);
    }
    // A style added while the dialog is open is never in use, and the last
    // style can never go.
    refs.arc.m_nLineType = 4;
    nRun(4, [&](CKvDialogScript& s) {
        // The new style becomes row 5 and is selected, while style 4 remains in use by the arc.
        s.Click(1007);
        EXPECT_TRUE(s.IsEnabled(1013));
        s.Cancel();
    });
    while (pTypes()->GetSize() > 1)
    {
        // The array does not delete what it drops, so each object is deleted before its entry
        // goes.
        delete pTypes()->GetAt(1);
        pTypes()->RemoveAt(1);
    }
    refs.arc.m_nLineType = 1;
    refs.circle.m_nLineType = 1;
    refs.polygon.m_nLineType = 1;
    refs.polygon.m_nFillLineType = 1;
    refs.line.m_nLineType = 1;
    refs.rectangle.m_nLineType = 1;
    pCommon->vSetInt(21, 1);
    pCommon->vSetInt(335, 1);
    g_nOutsideRef = 1;
    nRun(0, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(1013));
        s.Cancel();
    });
}

TEST_F(REditLineTypesDlgTest, OkRenumbersEveryReferenceInDeletionOrder)
{
    SRefs refs(m_doc);
    CRCommon* pCommon = m_doc.pGetCommon();
    // Styles 0, 2 and 3 are in use; 1 and 4 are deleted.
    refs.arc.m_nLineType = 0;
    refs.circle.m_nLineType = 2;
    refs.polygon.m_nLineType = 3;
    refs.polygon.m_nFillLineType = 2;
    refs.line.m_nLineType = 2;
    refs.rectangle.m_nLineType = 3;
    refs.pGroupedLine->m_nLineType = 3;
    refs.background.m_nLineType = 2;
    pCommon->vSetInt(21, 3);
    pCommon->vSetInt(335, 2);
    g_nOutsideRef = 3;
    refs.brace.m_nLineType = 3;
    refs.pBraceSettings->m_anLineType[BRACE_BATTEN] = 2;
    int nSelectedAfter = -2;
    const int nResult = nRun(
        1,
        [&](CKvDialogScript& s) {
            EXPECT_TRUE(s.IsEnabled(1013));
            // Leaves the old styles 0, 2, 3 and 4 in rows 0 to 3.
            s.Click(1013);
            EXPECT_EQ(s.GetCount(1188), 4);
            // Style 3 of the shortened list is style 4 of the old one.
            s.Select(1188, 3);
            EXPECT_EQ(s.GetText(1584), "14");
            // The second deletion is counted in the shortened list. Read as an old index, row 3
            // would mean style 3, which is in use, so the deletions have to be applied one after
            // the other in the order they were made.
            s.Click(1013);
            // The selection stays on the last entry.
            EXPECT_EQ(s.GetSelection(1188), 2);
            EXPECT_EQ(s.GetText(1584), "13");
            s.Ok();
        },
        &nSelectedAfter);
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(nSelectedAfter, 2);
    // What remains are the old styles 0, 2 and 3, so references go 0 to 0, 2 to 1 and 3 to 2. The
    // second deletion lies behind them all and moves nothing.
    EXPECT_EQ(aL1s(), (std::vector<int> {10, 12, 13}));
    EXPECT_EQ(refs.arc.m_nLineType, 0);
    EXPECT_EQ(refs.circle.m_nLineType, 1);
    EXPECT_EQ(refs.polygon.m_nLineType, 2);
    EXPECT_EQ(refs.polygon.m_nFillLineType, 1);
    EXPECT_EQ(refs.line.m_nLineType, 1);
    EXPECT_EQ(refs.rectangle.m_nLineType, 2);
    EXPECT_EQ(refs.pGroupedLine->m_nLineType, 2);
    EXPECT_EQ(refs.background.m_nLineType, 1);
    EXPECT_EQ(pCommon->nGetInt(21), 2);
    EXPECT_EQ(pCommon->nGetInt(335), 1);
    EXPECT_EQ(g_nOutsideRef, 2);
    EXPECT_EQ(refs.brace.m_nLineType, 2);
    EXPECT_EQ(refs.pBraceSettings->m_anLineType[BRACE_BATTEN], 1);
}

TEST_F(REditLineTypesDlgTest, CancelRestoresTheListAndEveryReference)
{
    SRefs refs(m_doc);
    // The references lie above row 1, which is deleted below. Had OK been pressed, 4, 3 and 2
    // would have become 3, 2 and 1, so a renumbering that Cancel failed to prevent would show.
    refs.circle.m_nLineType = 4;
    m_doc.pGetCommon()->vSetInt(335, 3);
    g_nOutsideRef = 2;
    const int nResult = nRun(0, [&](CKvDialogScript& s) {
        // Two additions, a deletion and an edit are mixed, so Cancel has to take back each kind of
        // change. After row 1 has gone, row 2 is the old style 3, and that one is turned solid.
        s.Click(1007);
        s.Click(1007);
        s.Select(1188, 1);
        s.Click(1013);
        s.Select(1188, 2);
        s.Select(1111, 3);
        s.SetText(1584, "99");
        s.Cancel();
    });
    EXPECT_EQ(nResult, IDCANCEL);
    ASSERT_EQ(pTypes()->GetSize(), (INT_PTR)m_aOld.size());
    for (int i = 0; i < (int)m_aOld.size(); ++i)
    {
        // The same object in the same place, including the deleted style 1: deleting in the dialog
        // must not destroy a style before OK.
        EXPECT_EQ(pTypes()->GetAt(i), m_aOld[i]);
        EXPECT_TRUE(pTypes()->pGetType(i)->bEquals(CRUserLineType(1, 10 + i, 5, 0))) << i;
    }
    EXPECT_EQ(refs.circle.m_nLineType, 4);
    EXPECT_EQ(m_doc.pGetCommon()->nGetInt(335), 3);
    EXPECT_EQ(g_nOutsideRef, 2);
}

TEST_F(REditLineTypesDlgTest, DrawingObjectDialogsEditButtonOpensTheEditorAndRefillsTheirBox)
{
    CRArc arc;
    CRCircle circle(CGPoint(0, 0), 10);
    struct Case
    {
        const char* name;
        UINT nDialog;
        std::function<void()> run;
    } cases[] = {
        {"arc", 227, [&] { CRArcDlg dlg(&m_doc); dlg.m_aArcs.Add(&arc); dlg.DoModal(); }},
        {"circle", 540, [&] { CRCircleDlg dlg(&m_doc); dlg.m_aCircles.Add(&circle); dlg.DoModal(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Read in each round, because the style added in the first stays: the count is 5 for the
        // arc and 6 for the circle.
        const INT_PTR nTypesBefore = pTypes()->GetSize();
        int nTypesShown = -1, nSelectedShown = -1, nSelectedInEditor = -1;
        // Both answers are in place before the dialog runs, since the editor opens from inside the
        // outer script.
        CKvTestDriver::AnswerDialog(543, [&](CKvDialogScript& s) {
            nSelectedInEditor = s.GetSelection(1188);
            s.Click(1007);
            s.Ok();
        });
        CKvTestDriver::AnswerDialog(c.nDialog, [&](CKvDialogScript& s) {
            // In these dialogs 1111 is the box of line styles, while in the editor the same number
            // is the family box. The editor must open on the style chosen here.
            s.Select(1111, 3);
            s.Click(1579);
            nTypesShown = s.GetCount(1111);
            nSelectedShown = s.GetSelection(1111);
            // Cancels only the outer dialog. The style was added by the editor's own OK and
            // remains in the list.
            s.Cancel();
        });
        c.run();
        EXPECT_EQ(nSelectedInEditor, 3);
        EXPECT_EQ(nTypesShown, (int)nTypesBefore + 1);
        // The box moves to the style just added, whose index equals the old count: row 5 after
        // five styles.
        EXPECT_EQ(nSelectedShown, (int)nTypesBefore);
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    }
}

TEST_F(REditLineTypesDlgTest, TheListDrawsEachStyleAsItsNumberAndItsPatternAndFollowsEveryEdit)
{
    // Along the middle of an item, right of its number: the inked pixels and
    // whether the line breaks anywhere.
    struct SRow
    {
        int nInk = 0;
        bool bBroken = false;
    };
    // Reads the pixels the list really shows, so the item must be visible on the screen and
    // already repainted when this is called.
    const auto rowOf = [](CKvDialogScript& s, int nItem) {
        CListBox* pList = (CListBox*)s.GetDialog()->GetDlgItem(1188);
        RECT rc{};
        pList->GetItemRect(nItem, &rc);
        SRow row;
        const int y = (rc.top + rc.bottom) / 2;
        // Leaves out 30 pixels on the left, where the number stands, and 10 at the right edge, so
        // only the sample line is measured.
        for (int x = rc.left + 30; x < rc.right - 10; ++x)
        {
            const bool bInk = CKvTestDriver::ScreenPixel(pList->GetSafeHwnd(), POINT{x, y}) == RGB(0, 0, 0);
            row.nInk += bInk;
            // Stays true from the first pixel that is not pure black, so one gap is enough.
            row.bBroken = row.bBroken || !bInk;
        }
        return row;
    };
    CString strFirst;
    SRow dashed, solid;
    nRun(0, [&](CKvDialogScript& s) {
        strFirst = s.GetItemText(1188, 0);
        dashed = rowOf(s, 1);
        s.Select(1188, 1);
        s.Select(1111, 3);
        // Taken while the dialog is still open and without selecting anything again, so the change
        // of family itself must have repainted the item.
        solid = rowOf(s, 1);
        s.Cancel();
    });
    EXPECT_EQ(strFirst, "1") << "an item's text is its style's number";
    // Needed beside the check for gaps: an item with no line at all would also count as broken.
    EXPECT_GT(dashed.nInk, 0);
    EXPECT_TRUE(dashed.bBroken) << "a dash family shows its gaps";
    // An item too narrow to measure would give no ink and no break, so this keeps the next check
    // from passing on nothing.
    EXPECT_GT(solid.nInk, 0);
    EXPECT_FALSE(solid.bBroken) << "turned solid, the style's sample is one line at once";
}
