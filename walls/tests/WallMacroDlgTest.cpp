// Dialog 245 run headless: stepping through the four wall macros, typed
// values kept per macro, the reference side, OK with good and bad values,
// and the macros' records in the project file.
#include "core/tests/DocArchiveSupport.h"
#include "trussdata/tests/DesignFileTestSupport.h"

#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RCommon.h"
#include "roof/RWallMacroBas.h"
#include "walls/RWallMacroDlg.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test gets a project with two wall types, default macro values, reference side 0 and a level
// of 2500. Dialogs are run through nRun; Stored then shows what actually reached the project.
class WallMacroDlgTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // Two types are needed so that a test can choose the second one and see the current type
        // change.
        for (const char* pszName : {"Outer", "Inner"})
        {
            auto* pType = new CRWallType;
            pType->m_strName = pszName;
            CArray<double, double> aLayers;
            aLayers.Add(0.0);
            aLayers.Add(150.0);
            pType->vSetGeometry(150.0, aLayers, CRWallType::KIND_OUTER);
            m_doc.pGetWallTypeAr()->Add(pType);
        }
        m_doc.vSetCurrentWallType(m_doc.pGetWallTypeAr()->GetAt(0));
        // Expected lists in the tests, such as 16000 and 8000 for macro 0, are these defaults. A
        // change to the defaults must be carried over to the tests.
        CRWallMacroDlg::vResetDefaults(&m_doc);
        // Common integer 1 holds the reference side code and common real 2 the wall level. The
        // dialog reads both when it opens and writes both on OK.
        m_doc.pGetCommon()->vSetInt(1, 0);
        m_doc.vSetCommonReal(2, 2500.0);
    }
    void TearDown() override
    {
        CKvTestDriver::Reset();
        DesignFileTest::TearDown();
    }
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDlgItem(1037)->m_hWnd; }
    static HWND hSpin(CKvDialogScript& s) { return s.GetDialog()->GetDlgItem(1071)->m_hWnd; }
    // Reads column 1, the value column; rows count from 1, since row 0 is the heading. The result
    // is the cell's text, so comparisons are with "16000" and not with a number.
    static std::string strCell(CKvDialogScript& s, int nRow)
    {
        char sz[64] = {};
        SpreadGetData(hGrid(s), 1, nRow, sz);
        return sz;
    }
    // The cast is unchecked. It holds because the scripts that use it are queued for dialog 245 by
    // nRun, which runs a CRWallMacroDlg.
    static CRWallMacroDlg& Dlg(CKvDialogScript& s) { return *static_cast<CRWallMacroDlg*>(s.GetDialog()); }
    // Queues the script first and then opens the dialog, because DoModal returns only after the
    // script has closed it. Each script must therefore end with Ok or Cancel. Scripts may capture
    // the test's locals by reference, as those outlive the call.
    int nRun(CRWallMacroDlg& dlg, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(245, [fn](CKvDialogScript& s) { fn(s); });
        return int(dlg.DoModal());
    }
    // Copies the project's list for one macro, not the values in an open dialog. This lets a test
    // tell typed values from stored ones.
    std::vector<double> Stored(int nMacro)
    {
        CRPrimitiveTypeAr<double>* p = m_doc.pGetWallMacroValues(nMacro);
        return std::vector<double>(p->GetData(), p->GetData() + p->GetSize());
    }
};

TEST_F(WallMacroDlgTest, SteppingWrapsAndKeepsTheValuesTypedForEachMacro)
{
    CRWallMacroDlg dlg;
    dlg.m_nMacroNr = 4; // beyond the four macros: opens on the first
    nRun(dlg, [](CKvDialogScript& s) {
        EXPECT_EQ(Dlg(s).m_nMacroNr, 0);
        EXPECT_EQ(Dlg(s).m_nMaxHouses, 4);
        EXPECT_EQ(SpreadGetMaxRows(hGrid(s)), 2);
        EXPECT_EQ(strCell(s, 1), "16000");
        // False steps back and true steps forward. From macro 0, back gives 3, and forward from
        // there gives 0 again.
        CKvTestDriver::ClickSpin(hSpin(s), false);
        EXPECT_EQ(Dlg(s).m_nMacroNr, 3) << "back from the first shows the fourth";
        CKvTestDriver::ClickSpin(hSpin(s), true);
        EXPECT_EQ(Dlg(s).m_nMacroNr, 0) << "forward from the fourth shows the first";
        // The typed 12000 has to survive a trip to macro 1, which shows four rows, and back. At
        // that point the value lives in the dialog, not in the project.
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 1, 1, "12000"));
        CKvTestDriver::ClickSpin(hSpin(s), true);
        EXPECT_EQ(SpreadGetMaxRows(hGrid(s)), 4);
        CKvTestDriver::ClickSpin(hSpin(s), false);
        EXPECT_EQ(strCell(s, 1), "12000");
        SpreadUserEnterText(hGrid(s), 1, 2, "");
        EXPECT_FALSE(s.IsEnabled(IDOK)) << "an empty cell";
        s.Cancel();
    });
    // A macro is handed over only after OK, so a caller must be ready for null.
    EXPECT_EQ(dlg.pTakeMacro(), nullptr);
    EXPECT_EQ(Stored(0), (std::vector<double>{16000, 8000})) << "Cancel stores nothing";
}

// As a step of the roof wizard the dialog is titled with the shown macro's
// kind and offers "< &Back" only when the wizard allows it; on its own it is
// titled by its menu command.
TEST_F(WallMacroDlgTest, AsAWizardStepTheTitleNamesTheMacrosKindAndBackIsOfferedWhenAllowed)
{
    struct Case
    {
        const char* pszName;
        int nKind;
        bool bBackAllowed;
    } const aCases[] = {
        {"wizard step, back allowed", 1, true},
        {"wizard step, back refused", 1, false},
        {"the wall macro command", 0, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRWallMacroDlg dlg;
        dlg.m_nKind = c.nKind;
        dlg.m_bBackAllowed = c.bBackAllowed;
        nRun(dlg, [&](CKvDialogScript& s) {
            if (c.nKind == 1)
            {
                // Two steps show that the title is rebuilt when the macro changes and not just
                // when the dialog opens. The number in brackets is the kind of the macro shown at
                // that moment.
                for (int nStep = 0; nStep < 2; ++nStep)
                {
                    CString strTitle;
                    strTitle.Format("Wall macro - wizard 1(%d)", Dlg(s).pGetMacro(Dlg(s).m_nMacroNr)->nGetKind());
                    EXPECT_EQ(s.GetCaption(), strTitle) << "macro " << Dlg(s).m_nMacroNr;
                    CKvTestDriver::ClickSpin(hSpin(s), true);
                }
                EXPECT_EQ(s.IsEnabled(1101), c.bBackAllowed);
            }
            else
                EXPECT_EQ(s.GetCaption(), CString("Wall macro"));
            s.Cancel();
        });
    }
}

TEST_F(WallMacroDlgTest, TheGridHeadsItsLabelAndValueColumns)
{
    CRWallMacroDlg dlg;
    nRun(dlg, [](CKvDialogScript& s) {
        char sz[64] = {};
        const std::pair<int, const char*> aHeads[] = {{0, "Dim."}, {1, "Value"}};
        for (const auto& [nCol, pszHead] : aHeads)
        {
            SpreadGetData(hGrid(s), nCol, SP_HEADER, sz);
            EXPECT_STREQ(sz, pszHead) << "column " << nCol;
        }
        // Column 0 holds the row labels, so row 2 of it names the second dimension.
        SpreadGetData(hGrid(s), 0, 2, sz);
        EXPECT_STREQ(sz, "B");
        s.Cancel();
    });
}

TEST_F(WallMacroDlgTest, OkHandsOverTheMacroWithItsSideTypeAndLevel)
{
    struct Case
    {
        int nRadio;
        short nCode;
    };
    // The radio ids do not map evenly to codes: 1066, 1067 and 1070 stand for 0, 1 and 4. Deriving
    // the code from the distance between ids works here only because the gaps happen to match.
    for (const Case& c : {Case{1066, 0}, Case{1067, 1}, Case{1070, 4}})
    {
        // OK stores the chosen side in the project, and the next dialog opens on it. Without this
        // reset the third pass would open on code 1, left by the second, and the check on radio
        // 1066 would fail.
        m_doc.pGetCommon()->vSetInt(1, 0);
        CRWallMacroDlg dlg;
        ASSERT_EQ(nRun(dlg, [&](CKvDialogScript& s) {
                      EXPECT_EQ(s.GetCheck(1066), (UINT)BST_CHECKED) << "code 0 ticks the middle radio";
                      EXPECT_EQ(s.GetText(1000), CString("2500"));
                      s.Click(c.nRadio);
                      s.Select(1064, 1);
                      s.SetText(1000, "2700");
                      ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 1, 2, "6000"));
                      s.Ok();
                  }),
                  IDOK);
        // pTakeMacro gives the macro to the caller, so the unique_ptr frees it at the end of each
        // pass.
        std::unique_ptr<CRWallMacroBas> pMacro(dlg.pTakeMacro());
        ASSERT_NE(pMacro, nullptr);
        EXPECT_EQ(pMacro->m_nRefSide, c.nCode) << c.nRadio;
        // The macro records the type by its position in the list: entry 1 is "Inner", the same one
        // the project now has as current.
        EXPECT_EQ(pMacro->m_nWallType, 1);
        EXPECT_DOUBLE_EQ(pMacro->m_dWallHeight, 2700.0);
        EXPECT_EQ(m_doc.pGetCommon()->nGetInt(1), c.nCode);
        EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(2), 2700.0);
        EXPECT_EQ(m_doc.pGetCurrentWallType(), m_doc.pGetWallTypeAr()->GetAt(1));
        // Row 1 was not touched and keeps 16000; row 2 carries the typed 6000. Unlike Cancel, OK
        // writes the list to the project.
        EXPECT_EQ(Stored(0), (std::vector<double>{16000, 6000}));
        // The level is put back for the same reason as the side: the next pass expects to find
        // 2500 in the field.
        m_doc.vSetCommonReal(2, 2500.0);
    }
}

TEST_F(WallMacroDlgTest, DimensionsTheMacroRefusesKeepTheDialogOpen)
{
    CRWallMacroDlg dlg;
    const int nResult = nRun(dlg, [](CKvDialogScript& s) {
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 1, 1, "0"));
        // The message box opens inside the Ok call, so its answer is queued first. After the
        // refusal the dialog is still open, with OK disabled until the values change.
        CKvTestDriver::AnswerMessageBox(62370, IDOK);
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        EXPECT_FALSE(s.IsEnabled(IDOK));
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strCaption, CString("Error"));
        s.Cancel();
    });
    EXPECT_EQ(nResult, IDCANCEL);
}

TEST_F(WallMacroDlgTest, AnEmptyDimensionKeepsTheDialogOpenWhateverTheShapesOwnCheck)
{
    // The bay accepts any values; a row left empty is still no dimension.
    // Enter reaches OK without the disabled button.
    CRWallMacroDlg dlg;
    const int nResult = nRun(dlg, [](CKvDialogScript& s) {
        // Two steps forward lead from macro 0 to macro 2, whose own check would let the values
        // through. That leaves the empty row as the sole reason for a refusal.
        CKvTestDriver::ClickSpin(hSpin(s), true);
        CKvTestDriver::ClickSpin(hSpin(s), true);
        ASSERT_EQ(Dlg(s).m_nMacroNr, 2);
        SpreadUserEnterText(hGrid(s), 1, 3, "");
        CKvTestDriver::AnswerMessageBox(62370, IDOK);
        // Sends the command directly to the dialog, which does not look at whether the button is
        // enabled. The handler has to check for empty rows itself and cannot rely on the button
        // state.
        SendMessage(s.GetDialog()->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        s.Pump();
        EXPECT_FALSE(s.IsEnded());
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strCaption, CString("Error"));
        s.Cancel();
    });
    EXPECT_EQ(nResult, IDCANCEL);
    // The cleared row 3 still has its 4000 in the project, because neither the refused OK nor
    // Cancel stores anything.
    EXPECT_EQ(Stored(2), (std::vector<double>{16000, 8000, 4000, 6000, 5000}));
}

TEST_F(WallMacroDlgTest, TheProjectRecordHoldsAllFourMacrosAndReadsOnlyWhatIsThere)
{
    CRWallMacroDlg writer;
    // The writer is never shown as a dialog. The values it serializes are the project's lists,
    // which SetUp has reset to the defaults.
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { writer.Serialize(ar); });
    // The count 4, then per macro its value count and values.
    ASSERT_GE(aBytes.size(), 2u);
    // The count is two bytes, low byte first: 4 and 0.
    EXPECT_EQ(aBytes[0], 4);
    EXPECT_EQ(aBytes[1], 0);
    // Two bytes hold the macro count, each of the four macros has a two-byte value count, and the
    // 2 + 4 + 5 + 2 = 13 values take eight bytes each: 2 + 8 + 104 = 114. Adding a dimension to a
    // macro changes the size of the record.
    EXPECT_EQ(aBytes.size(), 2u + 4 * 2 + (2 + 4 + 5 + 2) * 8);
    // A record of one macro changes only the first list.
    std::vector<BYTE> aOne = {1, 0, 2, 0};
    for (double d : {1000.0, 2000.0})
    {
        // Appends the double as it lies in memory, which is the form the archive stores it in.
        const BYTE* p = reinterpret_cast<const BYTE*>(&d);
        aOne.insert(aOne.end(), p, p + 8);
    }
    CRWallMacroDlg reader;
    ASSERT_TRUE(bLoadFromDoc(m_doc, 589, aOne, [&](CArchive& ar) { reader.Serialize(ar); }));
    EXPECT_EQ(Stored(0), (std::vector<double>{1000, 2000}));
    // The record ends after the first macro, so the second keeps the list it had before loading.
    EXPECT_EQ(Stored(1), (std::vector<double>{16000, 16000, 8000, 8000}));
}

TEST_F(WallMacroDlgTest, ClosingFreesThePictureOfTheEditTypesButton)
{
    HBITMAP hShown = nullptr;
    {
        // The inner block destroys the dialog before the handle is tested. Checked inside the
        // block, the picture could still be alive.
        CRWallMacroDlg dlg;
        nRun(dlg, [&](CKvDialogScript& s) {
            hShown = HBITMAP(s.GetDialog()->GetDlgItem(1571)->SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0));
            s.Cancel();
        });
    }
    BITMAP bm {};
    ASSERT_NE(hShown, nullptr) << "the button showed its picture";
    // GetObject returns 0 for a handle that no longer names an object, which is how the deletion
    // shows.
    EXPECT_EQ(::GetObject(hShown, sizeof(bm), &bm), 0) << "the picture went with the dialog";
}
} // namespace
