// The "Pricing" page in both sheets: the project's defaults with the
// transport cost in the truss settings, the profits of the selected marks in
// the truss property sheet, and the defaults for the following roofs.
#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinProfile.h"
#include "project/RCommon.h"
#include "trussprops/RPricing.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/RTrussPricingDlg.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

#include <string>

namespace
{
// Text box, Code, Pricing in the settings; General, Section, Text box, Code,
// Pricing in the property sheet.
constexpr int nSettingsPricingTab = 2;
constexpr int nSheetPricingTab = 4;
constexpr int nGrid = CRTrussPricingDlg::IDC_GRID;

// Fixture for both sheets: nRunSettings opens the settings sheet, the inherited nRunSheet the
// property sheet. The helpers below read the grid through the spread's window and the profits
// straight from a truss's own data, so a test can compare what the page shows with what it stores.
class TrussPricingTest : public TrussPagesTest
{
protected:
    // Runs the settings sheet modally on its pricing page, with fn as the user. fn has to end with
    // Ok or Cancel, as the tests here do, since the modal call returns once the sheet is closed.
    int nRunSettings(std::function<void(CKvDialogScript&)> fn)
    {
        CRTrussPref sheet("Settings truss");
        // The script is registered before the sheet opens, because nDoModalEx does not come back
        // until the dialog has ended.
        CKvTestDriver::AnswerDialog(266, [fn](CKvDialogScript& s) {
            // A failing ASSERT returns from this lambda alone: fn is then skipped, but the code
            // after the modal call still runs.
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nSettingsPricingTab));
            fn(s);
        });
        // The start page is set back to 0 after the run, so the page used here is not left behind
        // in what m_pnStartPage points to.
        const int nResult = sheet.nDoModalEx(-1);
        *sheet.m_pnStartPage = 0;
        return nResult;
    }
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDescendantWindow(nGrid)->m_hWnd; }
    static std::string strCell(HWND h, int nCol, int nRow)
    {
        // Zeroed, so a cell that delivers nothing reads as an empty string. The call gets no
        // buffer size, so a cell's text must fit in 255 characters plus the terminator.
        char sz[256] = {};
        SpreadGetData(h, nCol, nRow, sz);
        return sz;
    }
    // Every truss carries a record per category.
    static CRTrussPricingEntry* pProfit(CRTruss* pTruss, int nCategory)
    {
        // Taken by reference: the pointer returned leads into the truss's own array, so writing
        // through it changes the truss. It holds until that array is resized.
        auto& a = pTruss->pGetAuxData()->m_aPricing;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (a[i].m_nType == nCategory)
                return &a[i];
        return nullptr;
    }
    // Fills in the record the truss already has for the category instead of appending one. It
    // returns void because a fatal gtest assertion can't be used in a function that returns a
    // value.
    static void vAddProfit(CRTruss* pTruss, int nCategory, double dValue)
    {
        CRTrussPricingEntry* p = pProfit(pTruss, nCategory);
        ASSERT_NE(p, nullptr);
        p->m_bActive = 1;
        p->m_dValue = dValue;
    }
};
} // namespace

TEST_F(TrussPricingTest, TheSettingsShowTheDefaultsInTheirOrderAndKeepWhatIsEntered)
{
    CRPricingDefaults* pDefaults = m_doc->pGetPricing();
    // Entry 0 is made active and entry 2 is left as it is, so that both states of the flag turn up
    // in the ini lines checked at the end.
    pDefaults->pGetAt(0)->m_bActive = true;
    pDefaults->pGetAt(0)->m_dValue = 12.5;
    m_doc->pGetCommon()->vSetInt(140, 1);
    m_doc->pGetCommon()->vSetReal(61, 250.0);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // A null key deletes the whole section, so lines left by an earlier run can't satisfy the
    // checks below.
    WritePrivateProfileString("PricingDefaults", nullptr, nullptr, strIni);
    CKvTestDriver::AnswerMessageBox(64751u, IDYES);
    nRunSettings([&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        ASSERT_EQ(SpreadGetMaxRows(h), 9);
        // Column/Beam sorts between the valley sets and the infill.
        const char* aNames[] = {"Truss", "Gable ladder", "Valley set", "Column/Beam", "Infill", "Treatment",
                                "Metalwork", "Transport", "Builders discount"};
        // Spread rows count from 1 and the array from 0, hence r + 1.
        for (int r = 0; r < 9; ++r)
            EXPECT_EQ(strCell(h, 2, r + 1), aNames[r]) << "row " << r + 1;
        EXPECT_EQ(strCell(h, 3, 1), "12.5");
        EXPECT_EQ(strCell(h, 1, 1), "1");
        EXPECT_EQ(s.GetText(CRTrussPricingDlg::IDC_TRANSPORT_COST), CString("250"));
        EXPECT_TRUE(s.IsEnabled(CRTrussPricingDlg::IDC_TRANSPORT_COST));
        // Only a truss sheet edits the pressing.
        EXPECT_FALSE(s.IsVisible(CRTrussPricingDlg::IDC_PRESSING));
        ASSERT_GE(s.GetCount(CRTrussPricingDlg::IDC_TREATMENT), 2);
        EXPECT_EQ(s.GetItemText(CRTrussPricingDlg::IDC_TREATMENT, 1), CString("None"));
        // Row 3 is "Valley set", which is entry 2 of the defaults: the first three rows still
        // match the entries' indices.
        SpreadUserEnterText(h, 3, 3, "7.25");
        s.Click(CRTrussPricingDlg::IDC_SET_DEFAULT);
        s.Ok();
    });
    // The typed value has reached the document's defaults, and the entry that was not touched
    // keeps its 12.5.
    EXPECT_DOUBLE_EQ(pDefaults->pGetAt(2)->m_dValue, 7.25);
    EXPECT_DOUBLE_EQ(pDefaults->pGetAt(0)->m_dValue, 12.5);
    char szValue[64] = {};
    GetPrivateProfileString("PricingDefaults", "0", "", szValue, sizeof szValue, strIni);
    // A line holds the active flag, a comma and the value with six decimals: active with 12.5
    // gives "1,12.500000", inactive with 7.25 gives "0,7.250000".
    EXPECT_STREQ(szValue, "1,12.500000");
    GetPrivateProfileString("PricingDefaults", "2", "", szValue, sizeof szValue, strIni);
    EXPECT_STREQ(szValue, "0,7.250000");
    // Removes the section again so that later tests don't start with these defaults.
    WritePrivateProfileString("PricingDefaults", nullptr, nullptr, strIni);
}

TEST_F(TrussPricingTest, TheSheetShowsAProfitOnlyWhereTheMarksAgreeAndOkKeepsAnEmptyCell)
{
    struct SCase
    {
        const char* pszName;
        double dFirst, dSecond;
        const char* pszShown;
        // What OK leaves in the second truss.
        double dSecondAfter;
    };
    // The first pair differs by 0.005 and counts as equal, the second by 0.02 and does not.
    for (const SCase& c : {SCase {"within 0.01: the first value, which OK gives both", 10.004, 10.009, "10.004", 10.004},
                           SCase {"further apart: no value, and OK keeps each", 10.0, 10.02, "", 10.02}}) {
        SCOPED_TRACE(c.pszName);
        CRTruss* pA = pPlaced("T1");
        CRTruss* pB = pPlaced("T1");
        vAddProfit(pA, 0, c.dFirst);
        vAddProfit(pB, 0, c.dSecond);
        nRunSheet(nSheetPricingTab, {pA, pB}, [&](CKvDialogScript& s) {
            const HWND h = hGrid(s);
            // The categories that apply to a common truss, the truss's own first.
            ASSERT_GE(SpreadGetMaxRows(h), 1);
            EXPECT_EQ(strCell(h, 2, 1), "Truss");
            // An empty cell stands for differing values. OK must not take it for a zero and write
            // that to the trusses.
            EXPECT_EQ(strCell(h, 3, 1), c.pszShown);
            EXPECT_FALSE(s.IsVisible(CRTrussPricingDlg::IDC_TRANSPORT_COST));
            EXPECT_TRUE(s.IsVisible(CRTrussPricingDlg::IDC_PRESSING));
            s.Ok();
        });
        // Nothing changed, so nothing asked.
        EXPECT_DOUBLE_EQ(pProfit(pA, 0)->m_dValue, c.dFirst);
        // In the first case OK writes the shown 10.004 over the 10.009 of the second truss; in the
        // second case the empty cell leaves its 10.02 alone.
        EXPECT_DOUBLE_EQ(pProfit(pB, 0)->m_dValue, c.dSecondAfter);
        // Both rounds use the mark "T1", and a profit goes to all trusses of a mark, so this
        // round's pair must be gone before the next one is placed.
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

TEST_F(TrussPricingTest, AChangedProfitReachesEveryTrussOfTheMarkAndOffersTheUpdate)
{
    CRTruss* pA = pPlaced("T1");
    CRTruss* pB = pPlaced("T1");
    CRTruss* pOther = pPlaced("T2");
    for (CRTruss* p : {pA, pB, pOther})
        vAddProfit(p, 0, 5.0);
    // The update is declined, and the new profit is still expected in the trusses: the answer does
    // not decide whether the value is stored.
    CKvTestDriver::AnswerMessageBox(64750u, IDNO);
    // Just pA is selected. pB gets the 8 through the shared mark, while pOther with its mark "T2"
    // keeps 5.
    nRunSheet(nSheetPricingTab, {pA}, [&](CKvDialogScript& s) {
        SpreadUserEnterText(hGrid(s), 3, 1, "8");
        s.Ok();
    });
    EXPECT_DOUBLE_EQ(pProfit(pA, 0)->m_dValue, 8.0);
    EXPECT_DOUBLE_EQ(pProfit(pB, 0)->m_dValue, 8.0);
    EXPECT_DOUBLE_EQ(pProfit(pOther, 0)->m_dValue, 5.0);
    // One question for the whole change, although two trusses were altered.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

// Leaving a value cell shows what was typed with at most three decimals.
TEST_F(TrussPricingTest, LeavingAValueCellRoundsItToThreeDecimals)
{
    CRTruss* pTruss = pPlaced("T1");
    vAddProfit(pTruss, 0, 5.0);
    nRunSheet(nSheetPricingTab, {pTruss}, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        SpreadUserEnterText(h, 3, 1, "7.123456");
        // Clicking another cell makes the edited one lose the focus, which triggers the rounding:
        // 7.123456 becomes 7.123.
        SpreadUserClickCell(h, 2, 1);
        EXPECT_EQ(strCell(h, 3, 1), "7.123");
        s.Cancel();
    });
    EXPECT_DOUBLE_EQ(pProfit(pTruss, 0)->m_dValue, 5.0) << "Cancel keeps the profit";
}

namespace
{
// The design program's settings name its folder and, per code and client
// configuration, the number of the quote data file; each file names its
// treatments.
class TrussTreatmentsTest : public TrussPricingTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the lines below already use the drive paths and
        // m_doc.
        TrussPricingTest::SetUp();
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n");
        // ZOL2 gives the folder of the quote files. QUOTE=2 leads to QUOTBrel02.DAT and QUOTE=7 to
        // QUOTBrel07.DAT, the number padded to two digits.
        WriteHostFile(DrivePath("c/zol/STELMARK.INI"),
                      "[ENV]\r\nZOL2=c:\\zolsys\r\n[FILES_UK]\r\nQUOTE=2\r\n[FILES_UK_3]\r\nQUOTE=7\r\n");
        // Each file gets a different first treatment, so the first name in the list tells which
        // file was read.
        vTreatments("c/zolsys/QUOTBrel07.DAT", "Tanalised");
        vTreatments("c/zolsys/QUOTBrel02.DAT", "Boron");
        vTreatments("c/zolsys/QUOTE.INI", "Plain");
        vTreatments("c/job/QUOT.dat", "Job oil");
        m_doc->m_strJobFolder = "c:\\job";
        // Code 3 goes with the FILES_UK sections above; code 2 has no section and falls back to
        // QUOTE.INI.
        m_doc->eDesignCode = 3;
    }
    void vTreatments(const char* pszFile, const char* pszFirst)
    {
        WriteHostFile(DrivePath(pszFile),
                      std::string("[TREATMENT]\r\nCOUNT=2\r\nTreat_1=") + pszFirst + "\r\nTreat_2=Second\r\n");
    }
};
} // namespace

TEST_F(TrussTreatmentsTest, TheTreatmentsComeFromTheQuoteFileOfTheCodeAndConfiguration)
{
    struct SCase
    {
        const char* pszName;
        int nJobFile, nCode, nConfiguration;
        const char* pszFirst;
    };
    const SCase aCases[] = {
        {"configuration 3: the code's third section names file 7", 0, 3, 3, "Tanalised"},
        {"no configuration: the code's own section", 0, 3, 0, "Boron"},
        {"no number for the code: the plain quote file", 0, 2, 0, "Plain"},
        {"the job's own quote file, whatever the code", 1, 3, 3, "Job oil"},
    };
    for (const SCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_doc->eDesignCode = short(c.nCode);
        // Value 227 switches to the job's own quote file, value 79 holds the client configuration.
        // Both are set in each round, so nothing carries over from the case before.
        m_doc->pGetCommon()->vSetInt(227, c.nJobFile);
        m_doc->pGetCommon()->vSetInt(79, c.nConfiguration);
        CRTruss* pTruss = pPlaced("T1");
        nRunSheet(nSheetPricingTab, {pTruss}, [&](CKvDialogScript& s) {
            // "(default)" and "None" come before the file's two treatments, which makes four
            // entries and puts the file's first one at index 2.
            ASSERT_EQ(s.GetCount(CRTrussPricingDlg::IDC_TREATMENT), 4);
            EXPECT_EQ(s.GetItemText(CRTrussPricingDlg::IDC_TREATMENT, 0), CString("(default)"));
            EXPECT_EQ(s.GetItemText(CRTrussPricingDlg::IDC_TREATMENT, 2), CString(c.pszFirst));
            s.Cancel();
        });
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

TEST_F(TrussTreatmentsTest, AnotherClientConfigurationRefillsTheListAndKeepsTheChoice)
{
    m_doc->pGetCommon()->vSetInt(79, 0);
    CRTruss* pTruss = pPlaced("T1");
    // The list position is the stored number plus one, because "(default)" is stored as -1 and
    // "None" as 0. Treatment 2 is therefore selected at index 3.
    pTruss->m_nTreatment = 2;
    nRunSheet(nSheetPricingTab, {pTruss}, [&](CKvDialogScript& s) {
        ASSERT_EQ(s.GetItemText(CRTrussPricingDlg::IDC_TREATMENT, 2), CString("Boron"));
        EXPECT_EQ(s.GetSelection(CRTrussPricingDlg::IDC_TREATMENT), 3);
        // What the "Text box" page sends when its configuration changes.
        s.GetDialog()->SendMessage(PSM_QUERYSIBLINGS, 32774, 3);
        // Configuration 3 leads to file 7, so the names change while the position stays.
        EXPECT_EQ(s.GetItemText(CRTrussPricingDlg::IDC_TREATMENT, 2), CString("Tanalised"));
        EXPECT_EQ(s.GetSelection(CRTrussPricingDlg::IDC_TREATMENT), 3) << "the second treatment stays chosen";
        s.Cancel();
    });
}

// Trusses of one mark with treatments of their own show none chosen, and
// keep their own unless the user picks one; a treatment picked asks for
// the update as a changed profit does.
TEST_F(TrussTreatmentsTest, OkGivesTheMarkATreatmentOnlyWhenOneIsChosen)
{
    struct SCase
    {
        const char* pszName;
        // Stored numbers: -1 is the default, 0 none, and from 1 on the treatments of the file.
        short nFirst, nSecond;
        const char* pszChoose; // nullptr: left as shown
        // -1 means that nothing is selected, which differs from index 0, the "(default)" entry.
        int nShown;            // the list's selection at the start
        short nFirstAfter, nSecondAfter;
        bool bAsked;
    };
    const SCase aCases[] = {
        {"differing, left alone: each keeps its own", 1, 2, nullptr, -1, 1, 2, false},
        {"differing, one chosen: both get it", 1, 2, "None", -1, 0, 0, true},
        {"differing, the default chosen: both get it", 1, 2, "(default)", -1, -1, -1, true},
        {"agreeing, another chosen", 1, 1, "None", 2, 0, 0, true},
        {"agreeing, left alone", 1, 1, nullptr, 2, 1, 1, false},
    };
    for (const SCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Clears what the previous case recorded, as the message boxes are counted per case below.
        CKvTestDriver::Reset();
        if (c.bAsked)
            CKvTestDriver::AnswerMessageBox(64750u, IDNO);
        CRTruss* pA = pPlaced("T1");
        CRTruss* pB = pPlaced("T1");
        pA->m_nTreatment = c.nFirst;
        pB->m_nTreatment = c.nSecond;
        // Selecting pA alone is enough to show differing treatments as none chosen: the page also
        // looks at pB, which has the same mark.
        nRunSheet(nSheetPricingTab, {pA}, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetSelection(CRTrussPricingDlg::IDC_TREATMENT), c.nShown);
            if (c.pszChoose != nullptr)
                EXPECT_TRUE(s.Select(CRTrussPricingDlg::IDC_TREATMENT, c.pszChoose));
            s.Ok();
        });
        EXPECT_EQ(pA->m_nTreatment, c.nFirstAfter);
        EXPECT_EQ(pB->m_nTreatment, c.nSecondAfter);
        // Leaving the list alone must not ask, even though OK was pressed.
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), c.bAsked ? 1u : 0u);
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        m_doc->pGetTrussAr()->RemoveAll();
    }
}
