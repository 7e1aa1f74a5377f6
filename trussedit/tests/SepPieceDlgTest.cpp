// The loose timber dialog: the grid shows the pieces, fills what the user
// leaves open the way the cutting bill expects, deletes rows, and OK
// replaces the project's pieces with the rows.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "project/RCommon.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"
#include "trussedit/RSepPieceDlg.h"
#include "trussedit/tests/TrussEditTestSupport.h"

#include <functional>

namespace
{
// Drives the loose timber dialog as a user would and checks the grid while it is open and the
// project's pieces after it has closed. A test fills the document's piece array with vAdd, then
// Run opens the dialog on that array and hands the script, the dialog and the grid window to the
// test's callback. The callback must end the dialog with Ok or Cancel, since Run returns only
// then. Grid rows and columns count from 1, combo entries from 0.
class SepPieceDlg : public ForcedDocTest
{
protected:
    SepPieceDlg() : ForcedDocTest("D:\\jobs\\p\\p.kqp") {}
    void TearDown() override
    {
        // The array holds plain pointers and RemoveAll does not delete what they point to, so the
        // pieces are freed first, while the base class still has the document set up.
        CRPieceAr& a = *m_doc.pGetPieceAr();
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            delete a.GetAt(i);
        a.RemoveAll();
        ForcedDocTest::TearDown();
    }
    void vAdd(const char* pszMark, short nKind, short nSet)
    {
        auto* p = new CRSepPiece;
        p->m_strMark = pszMark;
        p->m_nMemberKind = nKind;
        p->m_nQuantity = 4;
        p->m_nProductionSet = nSet;
        p->m_dWidth = 45.0;
        p->m_dHeight = 120.0;
        p->m_dLength = 2400.0;
        // Differs from the net length, so a mix-up of the two columns would show.
        p->m_dGrossLength = 2700.0;
        p->m_strGrade = "C24";
        m_doc.pGetPieceAr()->Add(p);
    }
    int Run(std::function<void(CKvDialogScript&, CRSepPieceDlg&, HWND)> fn)
    {
        CRSepPieceDlg dlg(m_doc.pGetPieceAr());
        // The script has to be registered before DoModal, which blocks until the dialog ends. The
        // grid's window handle is read inside the callback because the window does not exist
        // before the dialog is opened.
        CKvTestDriver::AnswerDialog(CRSepPieceDlg::IDD, [&](CKvDialogScript& s) { fn(s, dlg, dlg.m_grid.m_hWnd); });
        return (int)dlg.DoModal();
    }
    static CString strCell(HWND hGrid, int nCol, int nRow)
    {
        char sz[256] = {};
        SpreadGetData(hGrid, nCol, nRow, sz);
        return CString(sz);
    }
    // The cast is unchecked: the array must hold nothing but CRSepPiece objects.
    CRSepPiece* pPiece(INT_PTR i) { return static_cast<CRSepPiece*>(m_doc.pGetPieceAr()->GetAt(i)); }
};

TEST_F(SepPieceDlg, TheGridShowsEachPieceAndTheKindListLeavesOutTwoKinds)
{
    // Value 254 turns production sets on and 255 gives their number, here three.
    m_doc.pGetCommon()->vSetInt(254, 1);
    m_doc.pGetCommon()->vSetInt(255, 3);
    vAdd("L1", 13, 2);
    vAdd("L2", -1, 1);
    EXPECT_EQ(Run([&](CKvDialogScript& s, CRSepPieceDlg& dlg, HWND h) {
                  EXPECT_EQ(s.GetCaption(), "Loose timber");
                  EXPECT_TRUE(SpreadGetBool(h, SPB_REDRAW)) << "the grid is drawn";
                  EXPECT_FALSE(SpreadGetBool(h, SPB_AUTOSIZE)) << "the grid keeps its place in the dialog";
                  EXPECT_EQ(strCell(h, 1, 1), "L1");
                  EXPECT_EQ(dlg.m_grid.nGetComboSel(2, 1), 1) << "production set 2";
                  // Entry 0 of the list is (none), so a kind at position n of m_aKinds is shown as
                  // entry n + 1. Kind 11 is left out, which puts kind 13 at position 11 and thus
                  // at entry 12.
                  EXPECT_EQ(dlg.m_grid.nGetComboSel(3, 1), 12) << "kind 13 after (none) and 11 listed kinds";
                  EXPECT_EQ(dlg.m_grid.nGetComboSel(3, 2), 0) << "no kind is (none)";
                  EXPECT_EQ(strCell(h, 4, 1), "4");
                  EXPECT_EQ(strCell(h, 7, 1), "2400.00");
                  EXPECT_EQ(strCell(h, 9, 2), "C24");
                  EXPECT_EQ(dlg.m_aKinds.GetSize(), 13);
                  EXPECT_EQ(iFindShort(dlg.m_aKinds, 11), -1);
                  EXPECT_EQ(iFindShort(dlg.m_aKinds, 14), 12);
                  s.Cancel();
              }),
              IDCANCEL);
    // Cancel must leave the array as it was, with the same number of pieces.
    ASSERT_EQ(m_doc.pGetPieceAr()->GetSize(), 2);
    EXPECT_EQ(pPiece(0)->m_strMark, "L1");
}

TEST_F(SepPieceDlg, NewRowsTakeTheGrossLengthGradeAndDefaultsAndOkReplacesThePieces)
{
    m_doc.pGetCommon()->vSetInt(254, 1);
    m_doc.pGetCommon()->vSetInt(255, 2);
    vAdd("L1", 3, 1);
    EXPECT_EQ(Run([&](CKvDialogScript& s, CRSepPieceDlg& dlg, HWND h) {
                  // Row 2 is the first free row. Entering a mark there fills its other cells: the
                  // grade is taken from the row above, but the kind is not, although L1 has kind
                  // 3.
                  ASSERT_TRUE(SpreadUserEnterText(h, 1, 2, "N1"));
                  EXPECT_EQ(dlg.m_grid.nGetComboSel(3, 2), 0) << "the series starts at (none)";
                  EXPECT_EQ(dlg.m_grid.nGetComboSel(2, 2), 0) << "the first production set";
                  EXPECT_EQ(strCell(h, 9, 2), "C24") << "the grade repeats downwards";
                  ASSERT_TRUE(SpreadUserEnterText(h, 7, 2, "1800"));
                  EXPECT_EQ(strCell(h, 8, 2), "1800") << "the gross length follows the net one";
                  ASSERT_TRUE(SpreadUserEnterText(h, 4, 2, "7.9"));
                  // Entry 13 is position 12 of m_aKinds, which is kind 14 and not kind 13.
                  ASSERT_TRUE(SpreadUserPickCombo(h, 3, 2, 13));
                  s.Ok();
              }),
              IDOK);
    ASSERT_EQ(m_doc.pGetPieceAr()->GetSize(), 2);
    const CRSepPiece* p = pPiece(1);
    EXPECT_EQ(p->m_strMark, "N1");
    EXPECT_EQ(p->m_nMemberKind, 14);
    EXPECT_EQ(p->m_nQuantity, 7) << "truncated";
    EXPECT_EQ(p->m_nProductionSet, 1);
    EXPECT_DOUBLE_EQ(p->m_dGrossLength, 1800.0);
    EXPECT_EQ(p->m_strGrade, "C24");
    // L1 has gone through the grid and back, so its kind must survive the change to a list entry
    // and back again.
    EXPECT_EQ(pPiece(0)->m_nMemberKind, 3);
    EXPECT_TRUE(m_doc.IsModified());
}

// A piece whose production set was never chosen belongs to the first set,
// whether the project shows the set column or not: the project may have no
// second set, and a piece in it would be left out of every set's list.
TEST_F(SepPieceDlg, APieceWhoseSetWasNeverChosenBelongsToTheFirstSet)
{
    struct Case
    {
        const char* pszName;
        int nUseSets;
    };
    for (const Case& c : {Case{"sets in use, one set", 1}, Case{"sets not in use", 0}})
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(254, c.nUseSets);
        m_doc.pGetCommon()->vSetInt(255, 1);
        // Both cases share one document, so the piece stored by the first must be freed and
        // removed before the second counts its rows.
        for (INT_PTR i = 0; i < m_doc.pGetPieceAr()->GetSize(); ++i)
            delete m_doc.pGetPieceAr()->GetAt(i);
        m_doc.pGetPieceAr()->RemoveAll();
        EXPECT_EQ(Run([&](CKvDialogScript& s, CRSepPieceDlg& dlg, HWND h) {
                      ASSERT_TRUE(SpreadUserEnterText(h, 1, 1, "N1"));
                      ASSERT_TRUE(SpreadUserEnterText(h, 4, 1, "2"));
                      // A negative selection means nothing is chosen, unlike entry 0, which is set
                      // 1. OK must turn it into set 1 rather than store a set derived from the
                      // negative number.
                      EXPECT_LT(dlg.m_grid.nGetComboSel(2, 1), 0) << "the first row's set is not chosen for it";
                      s.Ok();
                  }),
                  IDOK);
        ASSERT_EQ(m_doc.pGetPieceAr()->GetSize(), 1);
        EXPECT_EQ(pPiece(0)->m_strMark, "N1");
        EXPECT_EQ(pPiece(0)->m_nProductionSet, 1);
    }
}

TEST_F(SepPieceDlg, DeleteTakesTheActiveRowOutAndTheRowsBelowMoveUp)
{
    vAdd("L1", 1, 1);
    vAdd("L2", 2, 1);
    vAdd("L3", 4, 1);
    EXPECT_EQ(Run([&](CKvDialogScript& s, CRSepPieceDlg& dlg, HWND h) {
                  // Delete works on the active cell's row, so the click has to come first.
                  ASSERT_TRUE(SpreadUserClickCell(h, 1, 2));
                  s.Click(CRSepPieceDlg::IDC_DELETE);
                  EXPECT_EQ(strCell(h, 1, 2), "L3");
                  // The combo selections must move up together with the texts, or L3 would end up
                  // with the kind of the deleted L2.
                  EXPECT_EQ(dlg.m_grid.nGetComboSel(3, 2), iFindShort(dlg.m_aKinds, 4) + 1);
                  EXPECT_EQ(strCell(h, 1, 3), "");
                  s.Ok();
              }),
              IDOK);
    // The emptied third row does not become a piece.
    ASSERT_EQ(m_doc.pGetPieceAr()->GetSize(), 2);
    EXPECT_EQ(pPiece(1)->m_strMark, "L3");
    EXPECT_EQ(pPiece(1)->m_nMemberKind, 4);
}
} // namespace
