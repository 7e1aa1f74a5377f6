// The truss macro dialog: choosing among the listed macros, the values
// typed into the grid, the checks of OK, the corner and floor-edge options,
// and what each way of closing leaves to the caller.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "project/RCommon.h"
#include "roof/RMacroChoices.h"
#include "roofgen/RTralvekMacro.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "trussedit/RTrussMacroBas.h"
#include "trussedit/RTrussMacroDlg.h"
#include "views/ParsedEdit.h"

#include <memory>
#include <vector>

namespace
{

// The counters are globals because the dialog deletes macros itself, and a deleted macro can no
// longer be asked. SetUp sets them back to 0.
int g_nCancelled = 0;
int g_nDeleted = 0;

// A macro with four compact and six full rows, the first row the spacing;
// it claims the controls it is given.
class DlgTestMacro : public CRGableMacro
{
public:
    // The label lists hold four or six entries, so nRows must be 4 or 6. With 4 the full layout
    // has six rows; with 6 both layouts are the same.
    DlgTestMacro(CKapDoc* pDoc, int nIndex, int nNameId, int nRows = 4) : CRGableMacro(pDoc, nIndex), m_nNameId(nNameId)
    {
        m_nCompactRows = short(nRows);
        m_nFullRows = short(nRows == 4 ? 6 : nRows);
        m_strCompactLabels = nRows == 4 ? "S|L|>H|W" : "S|L|H|W|E1|E2";
        m_strFullLabels = nRows == 4 ? "S|L1|L2|L3|>H|W" : m_strCompactLabels;
        m_nFamilyKey = 3;
        vAddSpacingRow(0);
        // Starts from known values instead of those the base class may have set: spacing 600,
        // three lengths of 4000, height row 2500 and last row 100.
        m_adValues.RemoveAll();
        for (double d : {600.0, 4000.0, 4000.0, 4000.0, 2500.0, 100.0})
            m_adValues.Add(d);
        m_adValues.SetSize(m_nFullRows);
    }
    ~DlgTestMacro() override { ++g_nDeleted; }
    int nGetNameID() const override { return m_nNameId; }
    bool bValidDimensions(const CRPrimitiveTypeAr<double>& aValues, int) override
    {
        // A negative value is refused in whichever row it stands. The size is tested before row 1
        // is read, so a list with fewer than two values is invalid and not an access past the end.
        for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
            if (aValues[i] < 0.0)
                return false;
        return aValues.GetSize() > 1 && aValues[1] >= 1000.0;
    }
    // A test lists the control numbers it needs in m_anClaimed; the others are still left to the
    // base class to decide.
    bool bHasFlagControl(int nControl) const override
    {
        for (int n : m_anClaimed)
            if (n == nControl)
                return true;
        return CRGableMacro::bHasFlagControl(nControl);
    }
    void vOnCancel() override { ++g_nCancelled; }
    std::vector<int> m_anClaimed;
    int m_nNameId;
};

class TrussMacroDlgTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        vSetForcedDoc(&m_doc);
        // The project's spacing equals the macro's first row, so closing with OK raises no
        // question about the spacing unless a test types another one.
        m_doc.pGetCommon()->vSetReal(9, 600.0);
        g_nCancelled = g_nDeleted = 0;
        // The selection is static and would carry over from the dialog of an earlier test.
        CRTrussMacroDlg::s_nSelected = 0;
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty()) << (CKvTestDriver::Unexpected().empty() ? "" : CKvTestDriver::Unexpected()[0]);
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        // Remembered choices outlive the dialog that made them, so those for this document are
        // dropped before the document is destroyed.
        CRTrussMacroDlg::vForgetChoices(&m_doc);
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // The macro belongs to the dialog once vSetMacros has taken the list. The returned pointer is
    // for setting it up and for comparing, and may be used only until the dialog deletes the
    // macro.
    DlgTestMacro* pMacro(int nIndex, int nNameId, int nRows = 4)
    {
        auto* p = new DlgTestMacro(&m_doc, nIndex, nNameId, nRows);
        m_aGiven.Add(p);
        return p;
    }
    static HWND Grid(CKvDialogScript& s) { return s.GetDialog()->GetDlgItem(1037)->m_hWnd; }
    // Takes the column first. Column 0 holds the row labels and column 2 the values, and rows
    // count from one. The buffer is zeroed, so a cell without data gives an empty string.
    static CString Cell(HWND h, int nCol, int nRow)
    {
        char sz[64] = {};
        SpreadGetData(h, nCol, nRow, sz);
        return CString(sz);
    }
    CKapDoc m_doc;
    CObArray m_aGiven;
};

TEST_F(TrussMacroDlgTest, AnAreaRunChoosesAmongTheGivenMacros)
{
    pMacro(20, 62944);
    DlgTestMacro* pSecond = pMacro(21, 63019);
    CRTrussMacroDlg dlg;
    dlg.vSetMode(2);
    dlg.vSetMacros(m_aGiven);
    EXPECT_EQ(m_aGiven.GetSize(), 0) << "the dialog owns the macros now";
    CKvTestDriver::AnswerDialog(CRTrussMacroDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1100), "Run &all");
        EXPECT_TRUE(s.IsVisible(1634));
        EXPECT_FALSE(s.IsVisible(1)) << "OK and Cancel give way to the wizard's buttons";
        EXPECT_FALSE(s.IsVisible(2));
        EXPECT_TRUE(s.IsVisible(1633));
        EXPECT_TRUE(s.IsVisible(1071)) << "two macros to step through";
        EXPECT_FALSE(s.IsVisible(1065));
        EXPECT_EQ(s.GetCount(1325), 2);
        const HWND h = Grid(s);
        EXPECT_EQ(SpreadGetMaxRows(h), 4);
        EXPECT_EQ(Cell(h, 0, 2), "L");
        // Compact row 3 is H, whose value is the fifth of the six full values: the dialog has to
        // convert the values before it fills the grid.
        EXPECT_EQ(Cell(h, 2, 3), "2500") << "the compact layout's own rows";
        EXPECT_EQ(Cell(h, 2, 2), "4000");
        EXPECT_TRUE(s.IsEnabled(1100));
        // Typed into the first macro, kept when the second is shown and back.
        SpreadUserEnterText(h, 2, 2, "5200");
        // Switching the macro refills the same grid, so the typed 5200 must be stored in the first
        // macro before the second one's values replace it.
        s.Select(1325, 1);
        EXPECT_EQ(Cell(h, 2, 2), "4000");
        SpreadUserEnterText(h, 2, 2, "3300");
        s.Select(1325, 0);
        EXPECT_EQ(Cell(h, 2, 2), "5200");
        s.Select(1325, 1);
        EXPECT_EQ(Cell(h, 2, 2), "3300");
        // An empty value cell keeps the area from running.
        SpreadUserEnterText(h, 2, 3, "");
        // The button follows the cells as they are typed, going off with the empty cell and back
        // on with 2400.
        EXPECT_FALSE(s.IsEnabled(1100));
        SpreadUserEnterText(h, 2, 3, "2400");
        EXPECT_TRUE(s.IsEnabled(1100));
        s.Click(1100);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nResult, 1100);
    // The call passes ownership to the caller, so the result goes straight into a unique_ptr. A
    // second call returns null, as checked below.
    std::unique_ptr<CRTrussMacroBas> pChosen(dlg.pGetSelectedMacro());
    ASSERT_EQ(pChosen.get(), pSecond);
    EXPECT_EQ(g_nDeleted, 1) << "the other macro is deleted";
    // The compact row of the lengths stands for all three full rows.
    EXPECT_EQ(pSecond->GetValues()[1], 3300);
    // Compact row 2 spreads over full indexes 1 to 3, so all three lengths become 3300, and the
    // 2400 typed in compact row 3 lands at index 4.
    EXPECT_EQ(pSecond->GetValues()[3], 3300);
    EXPECT_EQ(pSecond->GetValues()[4], 2400);
    EXPECT_EQ(dlg.pGetSelectedMacro(), nullptr);

    // The next area of the document offers the same macro first.
    pMacro(20, 62944);
    // These are new objects with the same index and name number as before. The choice must be
    // recognised by such values, since a remembered pointer would not match.
    pMacro(21, 63019);
    CRTrussMacroDlg again;
    again.vSetMode(2);
    again.vSetMacros(m_aGiven);
    CKvTestDriver::AnswerDialog(CRTrussMacroDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(1325), 1);
        s.End(IDCANCEL);
    });
    again.DoModal();
}

TEST_F(TrussMacroDlgTest, OneMacroWithOneLayout)
{
    pMacro(20, 62944, 6);
    CRTrussMacroDlg dlg;
    dlg.vSetMode(2);
    dlg.vSetMacros(m_aGiven);
    CKvTestDriver::AnswerDialog(CRTrussMacroDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsVisible(1071));
        EXPECT_FALSE(s.IsEnabled(1103)) << "compact and full rows are the same";
        const HWND h = Grid(s);
        EXPECT_EQ(SpreadGetMaxRows(h), 6);
        // 0x27 is the right arrow key. With a single macro there is no next one, and the selection
        // must stay at 0.
        SpreadUserKey(h, 0x27);
        EXPECT_EQ(s.GetSelection(1325), 0);
        s.Click(1101);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nResult, 1101);
    EXPECT_EQ(dlg.pGetSelectedMacro(), nullptr) << "Back leaves no macro";
    // Going back calls vOnCancel once and deletes the macro, so the two counters are what is left
    // to show it.
    EXPECT_EQ(g_nCancelled, 1);
    EXPECT_EQ(g_nDeleted, 1);
}

TEST_F(TrussMacroDlgTest, OkRefusesBadDimensionsAndAsksAboutAnotherSpacing)
{
    pMacro(20, 62944);
    CRTrussMacroDlg dlg;
    dlg.vSetMode(2);
    dlg.vSetMacros(m_aGiven);
    // The answers are set up in advance, since the message boxes appear while DoModal is still
    // running.
    CKvTestDriver::AnswerMessageBox("One or more dimensions", IDOK);
    CKvTestDriver::AnswerMessageBox("Do you want to apply the macro value", IDNO);
    CKvTestDriver::AnswerDialog(CRTrussMacroDlg::IDD, [&](CKvDialogScript& s) {
        const HWND h = Grid(s);
        // 900 is below the 1000 that bValidDimensions demands for the second row, so the first
        // click is refused.
        SpreadUserEnterText(h, 2, 2, "900");
        s.Click(1100);
        EXPECT_FALSE(s.IsEnded()) << "the dialog stays open";
        EXPECT_FALSE(s.IsEnabled(1100));
        SpreadUserEnterText(h, 2, 2, "4000");
        // The length is valid again, but 700 differs from the project's 600. This click therefore
        // leads to the spacing question, which is answered with No.
        SpreadUserEnterText(h, 2, 1, "700");
        s.Click(1100);
    });
    dlg.DoModal();
    // Exactly two boxes: the refused click did not go on to the spacing question. It is an ASSERT
    // because the next line reads the first entry.
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strCaption, "Error");
    EXPECT_EQ(dlg.m_nResult, 1100) << "No keeps the project's spacing and still closes";
    EXPECT_EQ(m_doc.dGetCommonReal(9), 600.0);
    std::unique_ptr<CRTrussMacroBas> pChosen(dlg.pGetSelectedMacro());
    ASSERT_NE(pChosen, nullptr);
}

TEST_F(TrussMacroDlgTest, OneCornerOptionsKeepTheirSide)
{
    // Setting 43 with the value 3 is shown as the third state of check box 1324, and setting 67
    // with 1 as the check on 1390. Setting 7 opens the grid in the full layout.
    m_doc.vSetCommonInt(43, 3);
    m_doc.vSetCommonInt(67, 1);
    m_doc.vSetCommonInt(7, 1);
    pMacro(20, 62944)->m_anClaimed = {1324, 1390, 1391};
    CRTrussMacroDlg dlg;
    dlg.vSetMode(2);
    dlg.vSetMacros(m_aGiven);
    CKvTestDriver::AnswerDialog(CRTrussMacroDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(1324), (UINT)BST_INDETERMINATE) << "one corner only";
        EXPECT_EQ(s.GetCheck(1390), (UINT)BST_CHECKED);
        EXPECT_TRUE(s.IsEnabled(1390));
        EXPECT_EQ(SpreadGetMaxRows(Grid(s)), 6) << "the full layout the project last used";
        s.Click(1100);
    });
    dlg.DoModal();
    std::unique_ptr<CRTrussMacroBas> pChosen(dlg.pGetSelectedMacro());
    // Nothing was clicked but OK, so the third state has to be written back as 3 and not as a
    // plain on or off, with the side options 67 and 68 unchanged.
    EXPECT_EQ(m_doc.nGetCommonInt(43), 3) << "the right corner stays";
    EXPECT_EQ(m_doc.nGetCommonInt(67), 1);
    EXPECT_EQ(m_doc.nGetCommonInt(68), 0);
}

TEST_F(TrussMacroDlgTest, FloorEdgesSetTheRimBoardRows)
{
    pMacro(20, 62944)->m_anClaimed = {1861, 1863, 1847, 1864};
    CRTrussMacroDlg dlg;
    dlg.vSetMode(3);
    dlg.vSetStep(1, 2);
    dlg.vSetMacros(m_aGiven);
    // The expected text is built from the width function and not written as a number. The cell
    // shows the width as a negative whole number.
    const CString strRim = [] {
        CString s;
        s.Format("%.0f", -dGetRimBoardWidth());
        return s;
    }();
    CKvTestDriver::AnswerDialog(CRTrussMacroDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Floor macro - wizard 1(2)");
        EXPECT_EQ(s.GetCount(1861), 11);
        const HWND h = Grid(s);
        EXPECT_EQ(SpreadGetMaxRows(h), 4);
        // Ties the right end to the left one. It is clicked first, so that the choices made in
        // 1861 are repeated in 1863.
        s.Click(1847);
        s.Select(1861, "TF2 Floor Edge");
        EXPECT_EQ(s.GetCheck(1103), (UINT)BST_CHECKED) << "the floor edge needs the full layout";
        EXPECT_EQ(SpreadGetMaxRows(h), 6);
        // Rows 5 and 6 do not exist in the compact layout with its four rows, which is why the
        // choice has to switch the grid before it can fill them.
        EXPECT_EQ(Cell(h, 2, 5), strRim);
        EXPECT_EQ(Cell(h, 2, 6), strRim);
        EXPECT_EQ(s.GetSelection(1863), s.GetSelection(1861));
        s.Select(1861, "T/c sup");
        // Choosing a support that is no floor edge must clear both rows again, or the rim board
        // width would stay in the dimensions.
        EXPECT_EQ(Cell(h, 2, 5), "0");
        EXPECT_EQ(Cell(h, 2, 6), "0");
        s.Select(1861, "TF6 Floor Edge");
        s.Click(1099);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nResult, 1099);
    std::unique_ptr<CRTrussMacroBas> pChosen(dlg.pGetSelectedMacro());
    // The list has eleven entries, so counted from zero the last two are at 9 and 10. The stored
    // number is therefore not the list position and must be converted both ways.
    EXPECT_EQ(m_doc.nGetCommonInt(243), 11) << "the last two support types are stored as 10 and 11";
    EXPECT_EQ(m_doc.nGetCommonInt(244), 11);
}

TEST_F(TrussMacroDlgTest, TheWedgeTakesAMinusAndSymmetryCopiesTheLeftRowInWholeMillimetres)
{
    // Opens the grid in the full layout, since the rows 5 and 6 used below are missing from the
    // compact one.
    m_doc.vSetCommonInt(7, 1);
    pMacro(20, 62944)->m_anClaimed = {1861, 1863, 1847, 1864, 1836, 1838, 1839, 1842};
    CRTrussMacroDlg dlg;
    dlg.vSetMode(3);
    dlg.vSetStep(1, 2);
    dlg.vSetMacros(m_aGiven);
    CKvTestDriver::AnswerDialog(CRTrussMacroDlg::IDD, [&](CKvDialogScript& s) {
        // The cast yields null if the control is missing its own edit class; the ASSERT then ends
        // the script before nAllow is read.
        auto* pWedge = dynamic_cast<CParsedEdit*>(s.GetDialog()->GetDlgItem(1839));
        ASSERT_NE(pWedge, nullptr);
        s.Select(1836, "None");
        s.Select(1838, "Wedge, long");
        ASSERT_TRUE(s.IsEnabled(1839));
        const WORD nNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
        // The comparison is for equality, so an additional permitted character class would fail as
        // well as a missing minus.
        EXPECT_EQ(pWedge->nAllow, nNumber) << "a wedge may stand back from the heel";
        s.SetText(1839, "-12.5");
        const HWND h = Grid(s);
        ASSERT_EQ(SpreadGetMaxRows(h), 6);
        SpreadUserEnterText(h, 2, 5, "22.6");
        // Here the click comes after the typing, so it has to copy a value that is already there.
        // 22.6 becomes 23, which shows rounding; cutting off the decimals would give 22.
        s.Click(1847);
        EXPECT_EQ(Cell(h, 2, 6), "23") << "the right end takes the left end's row as a whole number";
        s.Click(1099);
    });
    dlg.DoModal();
    std::unique_ptr<CRTrussMacroBas> pChosen(dlg.pGetSelectedMacro());
    // The wedge keeps both its sign and its half millimetre, unlike the copied grid row.
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(81), -12.5);
}

TEST_F(TrussMacroDlgTest, TheDocumentRecordOfAnEmptyList)
{
    CMemFile file;
    {
        // The archive lives in its own block because its destructor flushes the buffer; before
        // that the file length would not be complete.
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &m_doc;
        CRTrussMacroDlg dlg;
        dlg.vSerializeRecord(ar, false);
        dlg.vSerializeRecord(ar, true);
    }
    // Each empty list writes a two-byte count, and the two records together make 4 bytes.
    EXPECT_EQ(file.GetLength(), 4u) << "two counts of 0";
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &m_doc;
    CRTrussMacroDlg dlg;
    // The records are read in the order they were written, false before true, from the start of
    // the file.
    dlg.vSerializeRecord(ar, false);
    dlg.vSerializeRecord(ar, true);
}

TEST(MacroChoices, RememberedPerDocumentAndAreaType)
{
    CRDocMacroChoices choices;
    CKapDoc a, b;
    CObArray aList;
    DlgTestMacro m1(&a, 20, 62944), m2(&a, 21, 63019);
    aList.Add(&m1);
    aList.Add(&m2);
    EXPECT_EQ(nGetDefaultMacroIndex(choices, &a, nullptr, aList), 0) << "nothing configured";
    vRememberMacroChoice(choices, &a, &m2);
    // The result is a position in the list, here 1, and not the macro's own index 21. Without a
    // remembered choice it falls back to position 0.
    EXPECT_EQ(nGetDefaultMacroIndex(choices, &a, nullptr, aList), 1);
    EXPECT_EQ(nGetDefaultMacroIndex(choices, &b, nullptr, aList), 0) << "that document only";
    vForgetMacroChoices(choices, &a);
    EXPECT_EQ(nGetDefaultMacroIndex(choices, &a, nullptr, aList), 0);
    EXPECT_EQ(nDefaultMacroId(15, 3), 64199);
    // A combination without a default gives -1.
    EXPECT_EQ(nDefaultMacroId(14, 3), -1);
    // The list holds the addresses of two local macros and does not own them; it is emptied
    // without deleting anything.
    aList.RemoveAll();
}

} // namespace
