// The metal-web joist page: end details shown and chosen for the chosen
// joists and their same-mark joists, and the project's joist defaults with
// their limits in the truss settings sheet.
#include <gtest/gtest.h>

#include "project/RCommon.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/RTrussTralvek.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

namespace
{
// General, Section, Text box, Code, Pricing, Standard load, Material,
// Misc., Gable ladder, Lumaris.
constexpr int nJoistTab = 9;
constexpr UINT nPrefTextBoxPage = 266;
using J = CRTrussTralvek;

class TrussTralvekTest : public TrussPagesTest
{
protected:
    CRTruss* pJoist(const char* pszMark, int nLeft, int nRight)
    {
        CRTruss* p = pPlaced(pszMark);
        p->m_Type = CRTrussType(8, 0);
        p->vSetEndType(0, nLeft);
        p->vSetEndType(1, nRight);
        p->m_nSpanLimitSB = 2001;
        p->m_nSpanLimitTwoSB = 5001;
        return p;
    }
};

// The settings sheet's joist page, wherever the sheet puts it.
bool bSelectJoistTab(CKvDialogScript& s, CRTrussPref& sheet)
{
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (sheet.GetPage(i)->m_psp.nTemplateId == UINT(J::IDD))
            return s.SelectTab(AFX_IDC_TAB_CONTROL, i);
    return false;
}
} // namespace

TEST(TralvekEndCodes, StoredCodesGiveTheirListIndexAndBack)
{
    struct Case
    {
        int nCode, nIndex;
    };
    const Case aCases[] = {{0, 0}, {8, 0}, {9, 0}, {11, 0}, {1, 1}, {2, 1}, {6, 1}, {12, 1}, {3, 2}, {4, 2}, {5, 3}};
    for (const Case& c : aCases)
        EXPECT_EQ(nJoistEndTypeFromCode(c.nCode), c.nIndex) << "code " << c.nCode;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nJoistEndTypeFromCode(nJoistEndCodeFromIndex(i)), i);
    EXPECT_EQ(nJoistEndCodeFromIndex(3), 5);
}

TEST_F(TrussTralvekTest, SymmetryCarriesTheLeftEndToTheRightAndOkReachesTheSameMarkJoists)
{
    CRTruss* pA = pJoist("J1", 1, 1);
    CRTruss* pB = pJoist("J2", 1, 1);
    CRTruss* pTwin = pJoist("J1", 0, 0);
    nRunSheet(nJoistTab, {pA, pB}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(J::IDC_LEFT_END), 4);
        EXPECT_EQ(s.GetItemText(J::IDC_LEFT_END, s.GetSelection(J::IDC_LEFT_END)), CString("B/c sup"));
        EXPECT_EQ(s.GetCheck(J::IDC_SYMMETRY), UINT(BST_CHECKED));
        EXPECT_FALSE(s.IsEnabled(J::IDC_RIGHT_END));
        ASSERT_TRUE(s.Select(J::IDC_LEFT_END, "Horn"));
        EXPECT_EQ(s.GetItemText(J::IDC_RIGHT_END, s.GetSelection(J::IDC_RIGHT_END)), CString("Horn"));
        // The settings' own limits are not the members' business.
        EXPECT_FALSE(s.IsVisible(J::IDC_WIDTH_1PLY));
        s.SetText(J::IDC_SPAN_LIMIT, "4500");
        s.SetText(J::IDC_TWO_SPAN_LIMIT, "3000");
        s.Ok();
    });
    for (CRTruss* p : {pA, pB, pTwin}) {
        EXPECT_EQ(p->nGetEndType(0), 3);
        EXPECT_EQ(p->nGetEndType(1), 3);
        EXPECT_EQ(p->m_nSpanLimitSB, 4000);
        EXPECT_EQ(p->m_nSpanLimitTwoSB, 4000);
    }
}

TEST_F(TrussTralvekTest, AJoistThatMayNotHangOnItsTopChordIsNotOfferedTcSup)
{
    CRTruss* pA = pJoist("J1", 0, 1);
    pA->vSetJoistFlag(1);
    nRunSheet(nJoistTab, {pA}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(J::IDC_LEFT_END), 3);
        EXPECT_EQ(s.GetItemText(J::IDC_LEFT_END, 0), CString("B/c sup"));
        // Its T/c sup end shows no choice; the ends offer the same items.
        EXPECT_EQ(s.GetSelection(J::IDC_LEFT_END), CB_ERR);
        ASSERT_TRUE(s.Select(J::IDC_LEFT_END, "Trimmable"));
        s.Ok();
    });
    EXPECT_EQ(pA->nGetEndType(0), 2);
}

TEST_F(TrussTralvekTest, ANewJoistShowsTheEndTypesOfTheProjectsDefaults)
{
    struct Case
    {
        int nLeftCode, nRightCode;
        const char *pszLeft, *pszRight;
    };
    const Case aCases[] = {{5, 3, "Horn", "Trimmable"}, {0, 1, "T/c sup", "B/c sup"}};
    for (const Case& c : aCases)
    {
        m_doc->pGetCommon()->vSetInt(243, c.nLeftCode);
        m_doc->pGetCommon()->vSetInt(244, c.nRightCode);
        m_trusses.push_back(std::make_unique<CRTruss>(m_doc.get(), nGetFlatTypeIndex(8, 0)));
        CRTruss* pNew = m_trusses.back().get();
        ASSERT_EQ(pNew->m_Type.m_nFamily, 8);
        m_doc->pGetTrussAr()->Add(pNew);
        nRunSheet(nJoistTab, {pNew}, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetItemText(J::IDC_LEFT_END, s.GetSelection(J::IDC_LEFT_END)), CString(c.pszLeft));
            EXPECT_EQ(s.GetItemText(J::IDC_RIGHT_END, s.GetSelection(J::IDC_RIGHT_END)), CString(c.pszRight));
            s.Cancel();
        });
    }
}

TEST_F(TrussTralvekTest, TheSettingsSheetKeepsTheInsetWithinItsLimitAndStoresTheDefaults)
{
    m_doc->eDesignCode = 3;
    CRFormats* pFormats = m_doc->pGetFormats();
    ASSERT_NE(pFormats, nullptr);
    if (!pFormats->bIsActive(8, 0))
        GTEST_SKIP() << "the test catalogue offers no joists";
    CRCommon* c = m_doc->pGetCommon();
    c->vSetInt(243, 9);
    CRTrussPref sheet("Settings truss");
    CKvTestDriver::AnswerMessageBox("Maximum allowed value is 150 mm.", IDOK);
    CKvTestDriver::AnswerDialog(nPrefTextBoxPage, [&](CKvDialogScript& s) {
        ASSERT_TRUE(bSelectJoistTab(s, sheet));
        EXPECT_EQ(s.GetItemText(J::IDC_LEFT_END, s.GetSelection(J::IDC_LEFT_END)), CString("T/c sup"));
        ASSERT_TRUE(s.Select(J::IDC_LEFT_END, "Horn"));
        s.SetText(J::IDC_INSET, "151");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        EXPECT_EQ(s.GetText(J::IDC_INSET), CString("150"));
        s.SetText(J::IDC_DEFLECTION_MM, "20");
        s.SetText(J::IDC_DEFLECTION_LX, "200");
        s.Ok();
    });
    sheet.nDoModalEx(-1);
    *sheet.m_pnStartPage = 0;
    EXPECT_EQ(c->nGetInt(243), 5);
    EXPECT_DOUBLE_EQ(c->dGetReal(105), 150.0);
    EXPECT_EQ(c->nGetInt(268), 14);
    EXPECT_EQ(c->nGetInt(317), 333);
}

// Under a design code without deflection limits for joists the page shows the
// two limit fields empty; OK leaves the project's stored limits as they were,
// where it wrote 0 and 333 over them.
TEST_F(TrussTralvekTest, ADesignCodeWithoutJoistLimitsKeepsTheStoredLimits)
{
    m_doc->eDesignCode = 15;
    CRFormats* pFormats = m_doc->pGetFormats();
    ASSERT_NE(pFormats, nullptr);
    if (!pFormats->bIsActive(8, 0))
        GTEST_SKIP() << "the test catalogue offers no joists";
    CRCommon* c = m_doc->pGetCommon();
    c->vSetInt(268, 10);
    c->vSetInt(317, 400);
    CRTrussPref sheet("Settings truss");
    CKvTestDriver::AnswerDialog(nPrefTextBoxPage, [&](CKvDialogScript& s) {
        ASSERT_TRUE(bSelectJoistTab(s, sheet));
        EXPECT_EQ(s.GetText(J::IDC_DEFLECTION_MM), CString(""));
        s.Ok();
    });
    sheet.nDoModalEx(-1);
    *sheet.m_pnStartPage = 0;
    EXPECT_EQ(c->nGetInt(268), 10);
    EXPECT_EQ(c->nGetInt(317), 400);
}
