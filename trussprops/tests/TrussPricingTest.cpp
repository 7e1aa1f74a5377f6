// The "Pricing" page in both sheets: the project's defaults with the
// transport cost in the truss settings, the profits of the selected marks in
// the truss property sheet, and the defaults for the following roofs.
#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "loads/RTrussAuxData.h"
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

class TrussPricingTest : public TrussPagesTest
{
protected:
    int nRunSettings(std::function<void(CKvDialogScript&)> fn)
    {
        CRTrussPref sheet("Settings truss");
        CKvTestDriver::AnswerDialog(266, [fn](CKvDialogScript& s) {
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nSettingsPricingTab));
            fn(s);
        });
        const int nResult = sheet.nDoModalEx(-1);
        *sheet.m_pnStartPage = 0;
        return nResult;
    }
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDescendantWindow(nGrid)->m_hWnd; }
    static std::string strCell(HWND h, int nCol, int nRow)
    {
        char sz[256] = {};
        SpreadGetData(h, nCol, nRow, sz);
        return sz;
    }
    // Every truss carries a record per category.
    static CRTrussPricingEntry* pProfit(CRTruss* pTruss, int nCategory)
    {
        auto& a = pTruss->pGetAuxData()->m_aPricing;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (a[i].m_nType == nCategory)
                return &a[i];
        return nullptr;
    }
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
    pDefaults->pGetAt(0)->m_bActive = true;
    pDefaults->pGetAt(0)->m_dValue = 12.5;
    m_doc->pGetCommon()->vSetInt(140, 1);
    m_doc->pGetCommon()->vSetReal(61, 250.0);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    WritePrivateProfileString("PricingDefaults", nullptr, nullptr, strIni);
    CKvTestDriver::AnswerMessageBox(64751u, IDYES);
    nRunSettings([&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        ASSERT_EQ(SpreadGetMaxRows(h), 9);
        // Column/Beam sorts between the valley sets and the infill.
        const char* aNames[] = {"Truss", "Gable ladder", "Valley set", "Column/Beam", "Infill", "Treatment",
                                "Metalwork", "Transport", "Builders discount"};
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
        SpreadUserEnterText(h, 3, 3, "7.25");
        s.Click(CRTrussPricingDlg::IDC_SET_DEFAULT);
        s.Ok();
    });
    EXPECT_DOUBLE_EQ(pDefaults->pGetAt(2)->m_dValue, 7.25);
    EXPECT_DOUBLE_EQ(pDefaults->pGetAt(0)->m_dValue, 12.5);
    char szValue[64] = {};
    GetPrivateProfileString("PricingDefaults", "0", "", szValue, sizeof szValue, strIni);
    EXPECT_STREQ(szValue, "1,12.500000");
    GetPrivateProfileString("PricingDefaults", "2", "", szValue, sizeof szValue, strIni);
    EXPECT_STREQ(szValue, "0,7.250000");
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
            EXPECT_EQ(strCell(h, 3, 1), c.pszShown);
            EXPECT_FALSE(s.IsVisible(CRTrussPricingDlg::IDC_TRANSPORT_COST));
            EXPECT_TRUE(s.IsVisible(CRTrussPricingDlg::IDC_PRESSING));
            s.Ok();
        });
        // Nothing changed, so nothing asked.
        EXPECT_DOUBLE_EQ(pProfit(pA, 0)->m_dValue, c.dFirst);
        EXPECT_DOUBLE_EQ(pProfit(pB, 0)->m_dValue, c.dSecondAfter);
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
    CKvTestDriver::AnswerMessageBox(64750u, IDNO);
    nRunSheet(nSheetPricingTab, {pA}, [&](CKvDialogScript& s) {
        SpreadUserEnterText(hGrid(s), 3, 1, "8");
        s.Ok();
    });
    EXPECT_DOUBLE_EQ(pProfit(pA, 0)->m_dValue, 8.0);
    EXPECT_DOUBLE_EQ(pProfit(pB, 0)->m_dValue, 8.0);
    EXPECT_DOUBLE_EQ(pProfit(pOther, 0)->m_dValue, 5.0);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}
