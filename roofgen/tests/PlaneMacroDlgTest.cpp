// Dialog 223: stepping through the macros, the two dimension forms, pitch
// texts, options, OK with valid and invalid values, Cancel, and the stored
// defaults of the project file.
#include "PlaneMacroSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "roof/RWallMacroBas.h"
#include "roofgen/RPlaneMacroDlg.h"

#include <memory>
#include <string>

namespace
{

// Every test starts from default dimensions and plays the user through a script that runs while
// DoModal is active. An ASSERT_ failing inside such a script leaves only the lambda; the checks
// after DoModal still run.
struct PlaneMacroDlg : public PlaneMacroFixture
{
    void SetUp() override
    {
        PlaneMacroFixture::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        CRPlaneMacroDlg::vResetAllDimensions(&doc);
    }
    void TearDown() override
    {
        // Has to come before Reset, so that a box no test had answered still makes the test fail.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        PlaneMacroFixture::TearDown();
    }
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDlgItem(1037)->m_hWnd; }
    // Column 0 holds the dimension's letter, column 1 the option, column 2 the value; rows count
    // from 1. The buffer is zeroed, so a read that writes nothing yields an empty string.
    static std::string strCell(CKvDialogScript& s, int nCol, int nRow)
    {
        char sz[128] = {};
        SpreadGetData(hGrid(s), nCol, nRow, sz);
        return sz;
    }
    // An unchecked cast: it holds only for scripts answering dialog 223.
    static CRPlaneMacroDlg& Dlg(CKvDialogScript& s) { return *static_cast<CRPlaneMacroDlg*>(s.GetDialog()); }
    // Runs the dialog; the script starts on the macro at the index.
    int nRun(CRPlaneMacroDlg& dlg, int nStart, std::function<void(CKvDialogScript&)> fn)
    {
        // Registered before DoModal, which plays it. The index and the function are captured by
        // value, so the stored answer keeps its own copies.
        CKvTestDriver::AnswerDialog(223, [nStart, fn](CKvDialogScript& s) {
            // Clicks forward until the index is reached. An index the list does not have would
            // keep this loop running forever, since stepping wraps.
            while (Dlg(s).nGetCurrentIndex() != nStart)
                CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
            fn(s);
        });
        return int(dlg.DoModal());
    }
    // Reads the project's stored list, not the dialog's cells, so a test can tell what OK or
    // Cancel left behind.
    std::vector<double> aStored(int nIndex)
    {
        std::vector<double> v;
        CRPrimitiveTypeAr<double>* p = doc.pGetPlaneMacroValues(nIndex);
        for (INT_PTR i = 0; i < p->GetSize(); ++i)
            v.push_back(p->GetAt(i));
        return v;
    }
};

TEST_F(PlaneMacroDlg, SteppingWrapsAtBothEnds)
{
    CRPlaneMacroDlg dlg;
    nRun(dlg, 0, [](CKvDialogScript& s) {
        EXPECT_EQ(Dlg(s).nGetMacroCount(), 15);
        const HWND hSpin = s.GetDialog()->GetDlgItem(1071)->m_hWnd;
        // The spin has no buddy: it stands under the picture, where it can be reached.
        CRect rcSpin, rcPicture;
        s.GetDialog()->GetDlgItem(1071)->GetWindowRect(&rcSpin);
        s.GetDialog()->GetDlgItem(1063)->GetWindowRect(&rcPicture);
        EXPECT_GT(rcSpin.Width(), 0);
        EXPECT_GE(rcSpin.top, rcPicture.bottom);
        // False steps back, true steps forward: with 15 macros, index 0 goes to 14 and then to 0
        // again.
        CKvTestDriver::ClickSpin(hSpin, false);
        EXPECT_EQ(Dlg(s).nGetCurrentIndex(), 14) << "back from the first shows the last";
        EXPECT_EQ(strCell(s, 0, 2), "G");
        CKvTestDriver::ClickSpin(hSpin, true);
        EXPECT_EQ(Dlg(s).nGetCurrentIndex(), 0) << "forward from the last shows the first";
        EXPECT_EQ(strCell(s, 0, 1), "A");
        EXPECT_EQ(SpreadGetMaxRows(hGrid(s)), 3);
        EXPECT_FALSE(s.IsVisible(1208));
        EXPECT_FALSE(s.IsVisible(1411));
        s.Cancel();
    });
    EXPECT_EQ(dlg.pGetSelectedMacro(), nullptr);
}

// The value column is the last of a row and, for a macro without options,
// the first too: the arrow keys there step the macros. The third macro
// shows its option column left of the values.
TEST_F(PlaneMacroDlg, ArrowKeysAtTheEndsOfARowStepTheMacro)
{
    CRPlaneMacroDlg dlg;
    nRun(dlg, 0, [](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        struct Case
        {
            int nCol;
            UINT nKey;
            int nIndexAfter;
        };
        // The cases build on one another, each starting at the macro the last one left. Left from
        // column 2 steps back on macro 1, but on macro 2 it only moves to the option column, so
        // the index stays 2 until Left is pressed in column 1.
        for (const Case& c : {Case {2, VK_RIGHT, 1}, Case {2, VK_LEFT, 0}, Case {2, VK_RIGHT, 1}, Case {2, VK_RIGHT, 2},
                              Case {2, VK_LEFT, 2}, Case {1, VK_LEFT, 1}})
        {
            // Set anew for each case, so the result does not depend on where the previous key left
            // the active cell.
            SpreadSetActiveCell(h, c.nCol, 1);
            SpreadUserKey(h, c.nKey);
            EXPECT_EQ(Dlg(s).nGetCurrentIndex(), c.nIndexAfter) << c.nCol << " " << c.nKey;
        }
        s.Cancel();
    });
}

TEST_F(PlaneMacroDlg, MoreShowsTheFullFormAndOkStoresIt)
{
    CRPlaneMacroDlg dlg;
    const int nResult = nRun(dlg, 0, [](CKvDialogScript& s) {
        // Forces the symmetric form, one row per letter, whatever state the check box starts in.
        if (s.GetCheck(1103) == BST_CHECKED)
            s.Click(1103);
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 1, "600"));
        // atan(0.30) is 16.699 degrees, shown as 16.7.
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 3, "30%"));
        EXPECT_EQ(strCell(s, 2, 3), "16.7") << "a slope in percent becomes its angle";
        s.Click(1103);
        EXPECT_EQ(SpreadGetMaxRows(hGrid(s)), 6);
        EXPECT_EQ(strCell(s, 0, 2), "A2");
        EXPECT_EQ(strCell(s, 2, 2), "600") << "each letter's value goes to all its entries";
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 2, "800"));
        // Row 6 is G2. The ratio gives atan(0.25) = 14.036 degrees, shown with two decimals.
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 6, "1/4"));
        EXPECT_EQ(strCell(s, 2, 6), "14.04");
        // Folding back drops the second values: 800 for A2 and 14.04 for G2 are lost, while A1 and
        // G1 remain.
        s.Click(1103);
        EXPECT_EQ(strCell(s, 2, 1), "600") << "the symmetric form takes each letter's first value";
        EXPECT_EQ(strCell(s, 2, 3), "16.7");
        s.Ok();
    });
    EXPECT_EQ(nResult, IDOK);
    // The selected macro belongs to the caller after OK, hence the unique_ptr.
    std::unique_ptr<CRPlaneMacroBas> pMacro(dlg.pGetSelectedMacro());
    ASSERT_NE(pMacro, nullptr);
    EXPECT_STREQ(pMacro->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro1A");
    const std::vector<double> aDims = aStored(0);
    ASSERT_EQ(aDims.size(), 6u);
    // OK with the symmetric form stores the full form expanded from it.
    EXPECT_EQ(aDims[0], 600.0);
    EXPECT_EQ(aDims[1], 600.0);
    // The tolerance is tight enough to show that the rounded 16.7 is stored, not the exact 16.699.
    EXPECT_NEAR(aDims[4], 16.7, 1e-9);
    EXPECT_NEAR(aDims[5], 16.7, 1e-9);
}

TEST_F(PlaneMacroDlg, InvalidDimensionsKeepTheDialogOpen)
{
    CRPlaneMacroDlg dlg;
    const int nResult = nRun(dlg, 1, [](CKvDialogScript& s) {
        if (s.GetCheck(1103) == BST_CHECKED)
            s.Click(1103);
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 3, "0"));
        // The answer must be in place before OK, because the message box appears during that call.
        CKvTestDriver::AnswerMessageBox(62370, IDOK);
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        EXPECT_FALSE(s.IsEnabled(IDOK));
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strCaption, CString("Error"));
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 3, "35"));
        EXPECT_TRUE(s.IsEnabled(IDOK));
        // The cell is emptied directly, not typed into; the entry of 501 in another row is the
        // user edit after which OK must be disabled.
        SpreadSetData(hGrid(s), 2, 2, "");
        SpreadUserEnterText(hGrid(s), 2, 1, "501");
        EXPECT_FALSE(s.IsEnabled(IDOK)) << "an empty value cell";
        s.Cancel();
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(dlg.pGetSelectedMacro(), nullptr);
    // These are the defaults set in SetUp; neither the 35 nor the 501 typed above got through.
    EXPECT_EQ(aStored(1), (std::vector<double> {500, 500, 500, 500, 27, 27, 27, 27})) << "Cancel stores nothing";
}

TEST_F(PlaneMacroDlg, OptionsAndGableWallOfAnExtendedVariant)
{
    // Set before the dialog exists, as the macro takes its options from the project settings.
    // Setting 47 belongs to option 13.
    doc.vSetCommonInt(47, 1);
    doc.vSetCommonInt(48, 1);
    CRPlaneMacroDlg dlg;
    // 2C is the sixth macro of the normal order.
    const int nResult = nRun(dlg, 5, [](CKvDialogScript& s) {
        // Rows 13 to 16 (M1 M2 N1 N2) need the full form with its 16 dimensions.
        if (s.GetCheck(1103) != BST_CHECKED)
            s.Click(1103);
        EXPECT_TRUE(s.IsVisible(1411));
        EXPECT_TRUE(s.IsVisible(1272));
        EXPECT_EQ(s.GetCount(1411), 3);
        EXPECT_EQ(s.GetItemText(1411, 2), CString("Raise to underside collar beam"));
        EXPECT_EQ(strCell(s, 1, 13), "1");
        EXPECT_EQ(strCell(s, 1, 15), "0");
        // Key 15 is the partner of 13: setting it clears 13.
        ASSERT_TRUE(SpreadUserClickCell(hGrid(s), 1, 15));
        EXPECT_EQ(strCell(s, 1, 15), "1");
        EXPECT_EQ(strCell(s, 1, 13), "0");
        s.Select(1411, 2);
        s.Ok();
    });
    EXPECT_EQ(nResult, IDOK);
    std::unique_ptr<CRPlaneMacroBas> pMacro(dlg.pGetSelectedMacro());
    ASSERT_NE(pMacro, nullptr);
    // OK writes the options back: 13 was cleared by its partner, so setting 47 drops from 1 to 0.
    EXPECT_EQ(doc.nGetCommonInt(47), 0);
    // Setting 82 takes the index chosen in the gable wall list.
    EXPECT_EQ(doc.nGetCommonInt(82), 2);
}

TEST_F(PlaneMacroDlg, WizardOffersOnlyTheMacrosThatFitTheObject)
{
    CRWallMacro2 walls(&doc);
    CRPlaneMacroDlg dlg;
    dlg.m_nKind = 1;
    dlg.m_pFitObject = &walls;
    // Does not go through nRun, as the filtered list needs no stepping to a start macro.
    CKvTestDriver::AnswerDialog(223, [](CKvDialogScript& s) {
        EXPECT_EQ(Dlg(s).nGetMacroCount(), 3);
        EXPECT_STREQ(Dlg(s).pGetMacro(0)->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro2A");
        EXPECT_EQ(s.GetCaption(), CString("Roof surface macro - wizard 2(5)"));
        s.Click(1101);
    });
    dlg.DoModal();
    // The button pressed is reported in m_nResult.
    EXPECT_EQ(dlg.m_nResult, 1101);
    EXPECT_EQ(dlg.pGetSelectedMacro(), nullptr) << "Back deletes the macros";
}

TEST_F(PlaneMacroDlg, StoredDefaultsFollowTheFormatVersion)
{
    CRPlaneMacroDlg dlg;
    const auto nCount = [&](short nFormat) {
        std::vector<BYTE> a = aStoreInDoc(doc, nFormat, [&](CArchive& ar) { dlg.Serialize(ar); });
        // The stream opens with the record count as a WORD, low byte first.
        return int(a[0] | (a[1] << 8));
    };
    EXPECT_EQ(nCount(589), 14);
    EXPECT_EQ(nCount(300), 13);
    EXPECT_EQ(nCount(289), 11);

    // Sixteen records: two are read into a placeholder and dropped.
    doc.pGetPlaneMacroValues(13)->SetAt(0, 123.0);
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) { dlg.Serialize(ar); });
    std::vector<BYTE> aLonger = aBytes;
    // Only the low byte needs changing, as the count stays below 256. The loop then appends two
    // whole records so that the data matches it.
    aLonger[0] = 16;
    for (int i = 0; i < 2; ++i)
        for (BYTE b : {BYTE(1), BYTE(0), BYTE(0), BYTE(0), BYTE(0), BYTE(0), BYTE(0), BYTE(0), BYTE(0xF0), BYTE(0x3F)})
            aLonger.push_back(b);
    // Clears the 123 from the project, so that finding it again proves it came from the file.
    CRPlaneMacroDlg::vResetAllDimensions(&doc);
    EXPECT_TRUE(bLoadFromDoc(doc, 589, aLonger, [&](CArchive& ar) { dlg.Serialize(ar); }));
    EXPECT_EQ(aStored(13)[0], 123.0);

    // Ten records: the last four slots take their defaults.
    doc.pGetPlaneMacroValues(11)->SetAt(0, 77.0);
    std::vector<BYTE> aTen = aStoreInDoc(doc, 589, [&](CArchive& ar) {
        ar << WORD(10);
        CObArray a;
        CRPlaneMacroBas::vCreateAllMacros(&doc, a, false);
        // CObArray holds plain pointers and does not delete its objects, so the macros made here
        // are deleted by hand.
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            delete a[i];
        for (int i = 0; i < 10; ++i)
        {
            CRPrimitiveTypeAr<double>* p = doc.pGetPlaneMacroValues(i < 8 ? i : i);
            p->Serialize(ar);
        }
    });
    EXPECT_TRUE(bLoadFromDoc(doc, 589, aTen, [&](CArchive& ar) { dlg.Serialize(ar); }));
    // The project still held 77 in this slot before loading, so 500 shows that a missing record
    // resets its slot instead of leaving the old value.
    EXPECT_EQ(aStored(11)[0], 500.0) << "slot 11 was not in the file";
}

} // namespace
