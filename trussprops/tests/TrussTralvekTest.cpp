// The metal-web joist page: end details shown and chosen for the chosen
// joists and their same-mark joists, and the project's joist defaults with
// their limits in the truss settings sheet.
#include <gtest/gtest.h>

#include <vector>

#include "core/GPointArray.h"
#include "loads/RTrussAuxData.h"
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
// Id under which each scripted answer to the settings sheet is registered; the script then moves
// to the joist page by itself.
constexpr UINT nPrefTextBoxPage = 266;
using J = CRTrussTralvek;

// Joins the shared page fixture with joists of family 8 and a switch of design code. Tests of the
// truss sheet run through nRunSheet with the chosen trusses, those of the project defaults open a
// CRTrussPref themselves.
class TrussTralvekTest : public TrussPagesTest
{
protected:
    // Places a truss and turns it into a plain joist (family 8, variant 0) with both end types
    // given as list indices, 0 for "T/c sup" up to 3 for "Horn". The odd span limits 2001 and 5001
    // differ from what the tests type or expect, so a limit that was not written shows up.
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
    // The project under the design code; whether its catalogue offers joists.
    bool bOffersJoistsUnder(int nDesignCode)
    {
        // The design code has to be set before the catalogue is asked, since the answer is wanted
        // for that code. It stays set on the document, so the sheet opened afterwards runs under
        // the same code.
        m_doc->eDesignCode = nDesignCode;
        const CRFormats* pFormats = m_doc->pGetFormats();
        // Without a catalogue the answer is false, which makes the calling test skip instead of
        // fail.
        return pFormats != nullptr && pFormats->bIsActive(8, 0);
    }
};

// The settings sheet's joist page, wherever the sheet puts it.
bool bSelectJoistTab(CKvDialogScript& s, CRTrussPref& sheet)
{
    // Pages are compared by their dialog template, so the test does not depend on how many pages
    // stand before this one. The page index serves as the tab index; with no match the result is
    // false and no tab is changed.
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (sheet.GetPage(i)->m_psp.nTemplateId == UINT(J::IDD))
            return s.SelectTab(AFX_IDC_TAB_CONTROL, i);
    return false;
}
} // namespace

// The project stores more end codes than the list has items, so several codes fall on one index:
// 0, 8, 9 and 11 all give 0.
TEST(TralvekEndCodes, StoredCodesGiveTheirListIndexAndBack)
{
    struct Case
    {
        int nCode, nIndex;
    };
    const Case aCases[] = {{0, 0}, {8, 0}, {9, 0}, {11, 0}, {1, 1}, {2, 1}, {6, 1}, {12, 1}, {3, 2}, {4, 2}, {5, 3}};
    for (const Case& c : aCases)
        EXPECT_EQ(nJoistEndTypeFromCode(c.nCode), c.nIndex) << "code " << c.nCode;
    // Only this direction is a round trip. Index to code to index returns the same index, while a
    // code such as 9 gives index 0 and cannot be recovered from it.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nJoistEndTypeFromCode(nJoistEndCodeFromIndex(i)), i);
    EXPECT_EQ(nJoistEndCodeFromIndex(3), 5);
}

// Two chosen joists with equal ends open with symmetry on, so the left list alone sets both ends.
// OK then writes to the chosen joists and also to the unchosen joist that carries the mark J1.
TEST_F(TrussTralvekTest, SymmetryCarriesTheLeftEndToTheRightAndOkReachesTheSameMarkJoists)
{
    CRTruss* pA = pJoist("J1", 1, 1);
    CRTruss* pB = pJoist("J2", 1, 1);
    // Not chosen in the sheet, and its ends start at 0 rather than 1, so ends of 3 afterwards can
    // only come through the shared mark.
    CRTruss* pTwin = pJoist("J1", 0, 0);
    nRunSheet(nJoistTab, {pA, pB}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(J::IDC_LEFT_END), 4);
        EXPECT_EQ(s.GetItemText(J::IDC_LEFT_END, s.GetSelection(J::IDC_LEFT_END)), CString("B/c sup"));
        EXPECT_EQ(s.GetCheck(J::IDC_SYMMETRY), UINT(BST_CHECKED));
        EXPECT_FALSE(s.IsEnabled(J::IDC_RIGHT_END));
        // With symmetry on the right list is disabled but still follows: choosing "Horn" on the
        // left shows "Horn" on the right at once, before OK.
        ASSERT_TRUE(s.Select(J::IDC_LEFT_END, "Horn"));
        EXPECT_EQ(s.GetItemText(J::IDC_RIGHT_END, s.GetSelection(J::IDC_RIGHT_END)), CString("Horn"));
        // The settings' own limits are not the members' business.
        EXPECT_FALSE(s.IsVisible(J::IDC_WIDTH_1PLY));
        // Neither typed limit is stored as it stands: 4500 comes down to 4000 and 3000 goes up to
        // 4000, as the checks after the sheet expect.
        s.SetText(J::IDC_SPAN_LIMIT, "4500");
        s.SetText(J::IDC_TWO_SPAN_LIMIT, "3000");
        s.Ok();
    });
    for (CRTruss* p : {pA, pB, pTwin}) {
        // A truss keeps the list index of its end type, 3 for "Horn", whereas the project settings
        // keep the code, 5 for the same end.
        EXPECT_EQ(p->nGetEndType(0), 3);
        EXPECT_EQ(p->nGetEndType(1), 3);
        EXPECT_EQ(p->m_nSpanLimitSB, 4000);
        EXPECT_EQ(p->m_nSpanLimitTwoSB, 4000);
    }
}

// The joist flag takes "T/c sup" out of both lists. The items then no longer stand at the index of
// their end type, so the page has to translate between position and type.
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
    // "B/c sup" has moved to position 0 in the shortened list, yet "Trimmable" is still stored as
    // type 2, its place in the full list.
    EXPECT_EQ(pA->nGetEndType(0), 2);
}

// The defaults are stored as codes, the lists show items: code 5 has to appear as "Horn" and code
// 3 as "Trimmable".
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
        // Both defaults are set before the joist is constructed, because they are to reach it as a
        // new member.
        m_doc->pGetCommon()->vSetInt(243, c.nLeftCode);
        m_doc->pGetCommon()->vSetInt(244, c.nRightCode);
        // Built directly instead of through pJoist, which would set both end types itself and hide
        // the defaults. The fixture's vector owns the truss; the document's array gets the bare
        // pointer.
        m_trusses.push_back(std::make_unique<CRTruss>(m_doc.get(), nGetFlatTypeIndex(8, 0)));
        CRTruss* pNew = m_trusses.back().get();
        // Makes sure the flat type index really led to family 8 before the joist page is expected
        // in the sheet.
        ASSERT_EQ(pNew->m_Type.m_nFamily, 8);
        m_doc->pGetTrussAr()->Add(pNew);
        nRunSheet(nJoistTab, {pNew}, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetItemText(J::IDC_LEFT_END, s.GetSelection(J::IDC_LEFT_END)), CString(c.pszLeft));
            EXPECT_EQ(s.GetItemText(J::IDC_RIGHT_END, s.GetSelection(J::IDC_RIGHT_END)), CString(c.pszRight));
            s.Cancel();
        });
    }
}

// OK refuses an inset above 150, puts the limit in the field and leaves the sheet open; a second
// OK stores the defaults.
TEST_F(TrussTralvekTest, TheSettingsSheetKeepsTheInsetWithinItsLimitAndStoresTheDefaults)
{
    if (!bOffersJoistsUnder(3))
        GTEST_SKIP() << "the test catalogue offers no joists";
    CRCommon* c = m_doc->pGetCommon();
    // Code 9 shares list index 0 with code 0, so the page has to show it as "T/c sup". Choosing
    // "Horn" replaces it by code 5.
    c->vSetInt(243, 9);
    CRTrussPref sheet("Settings truss");
    // The answer to the message is registered before the sheet opens, since the message comes up
    // while the script is still inside the first OK.
    CKvTestDriver::AnswerMessageBox("Maximum allowed value is 150 mm.", IDOK);
    CKvTestDriver::AnswerDialog(nPrefTextBoxPage, [&](CKvDialogScript& s) {
        ASSERT_TRUE(bSelectJoistTab(s, sheet));
        EXPECT_EQ(s.GetItemText(J::IDC_LEFT_END, s.GetSelection(J::IDC_LEFT_END)), CString("T/c sup"));
        ASSERT_TRUE(s.Select(J::IDC_LEFT_END, "Horn"));
        s.SetText(J::IDC_INSET, "151");
        s.Ok();
        // The first OK must not have closed the sheet: 151 is one over the limit and has been
        // replaced by 150, which the second OK accepts.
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
    // The two deflection limits are bounded from opposite sides: 20 mm is over the maximum and
    // becomes 14, a ratio of 200 is under the minimum and becomes 333.
    EXPECT_EQ(c->nGetInt(268), 14);
    EXPECT_EQ(c->nGetInt(317), 333);
}

// Under a design code without deflection limits for joists the page shows the
// two limit fields empty; OK leaves the project's stored limits as they were,
// where it wrote 0 and 333 over them.
// The joist page belongs to the settings sheet whether the catalogue offers
// joists or not, in a restricted project too.
TEST_F(TrussTralvekTest, TheSettingsSheetHasTheJoistPageWhatTheCatalogueOffers)
{
    CRFormats* pFormats = m_doc->pGetFormats();
    ASSERT_NE(pFormats, nullptr);
    // The flags of both variants are remembered because the loop overwrites them in the document's
    // catalogue. The checks in the loop do not end the test on failure, so the lines that put the
    // flags back are still reached.
    const bool bWas0 = pFormats->bIsActive(8, 0), bWas1 = pFormats->bIsActive(8, 1);
    for (const bool bOffered : {true, false})
        for (const bool bRestricted : {false, true})
        {
            pFormats->vSetActive(8, 0, bOffered);
            pFormats->vSetActive(8, 1, bOffered);
            m_doc->pGetCommon()->vSetInt(245, bRestricted ? 1 : 0);
            CRTrussPref sheet("Settings truss");
            bool bFound = false;
            CKvTestDriver::AnswerDialog(nPrefTextBoxPage, [&](CKvDialogScript& s) {
                // The result is only noted here and checked after the sheet has closed, so that
                // Cancel runs even if the page was not found.
                bFound = bSelectJoistTab(s, sheet);
                s.Cancel();
            });
            sheet.nDoModalEx(-1);
            *sheet.m_pnStartPage = 0;
            EXPECT_TRUE(bFound) << "offered " << bOffered << ", restricted " << bRestricted;
        }
    pFormats->vSetActive(8, 0, bWas0);
    pFormats->vSetActive(8, 1, bWas1);
    m_doc->pGetCommon()->vSetInt(245, 0);
}

// Empty limit fields mean that the code has no limits, not that the user entered zero, so OK must
// not write them back.
TEST_F(TrussTralvekTest, ADesignCodeWithoutJoistLimitsKeepsTheStoredLimits)
{
    if (!bOffersJoistsUnder(15))
        GTEST_SKIP() << "the test catalogue offers no joists";
    CRCommon* c = m_doc->pGetCommon();
    // The values 10 and 400 already lie within the bounds of 14 and 333, so bounding alone would
    // not change them, and they differ from 0 and 333, so an overwrite would be noticed.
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

// The offered end types are worked out for each end separately, from the slope of the supports and
// from the joist the end hangs on. Symmetry needs both ends to offer the same types, because the
// left choice must exist on the right.
TEST_F(TrussTralvekTest, ARafterOnSlopedSupportsIsOfferedNoHornAndSymmetryOnlyBetweenEndsOfferingTheSameTypes)
{
    struct Case
    {
        const char* pszName;
        bool bSloped, bLeftHangsOnAFlaggedJoist;
        std::vector<const char*> aLeft, aRight;
        bool bSymmetryEnabled;
    } aCases[] = {
        {"level supports", false, false, {"T/c sup", "B/c sup", "Trimmable", "Horn"},
         {"T/c sup", "B/c sup", "Trimmable", "Horn"}, true},
        {"sloped supports", true, false, {"T/c sup", "B/c sup", "Trimmable"}, {"T/c sup", "B/c sup", "Trimmable"},
         true},
        // Three items each, but not the same three.
        {"sloped, no T/c sup on the left", true, true, {"B/c sup", "Trimmable", "Horn"},
         {"T/c sup", "B/c sup", "Trimmable"}, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The ends start out different, "B/c sup" on the left and "T/c sup" on the right, so a
        // right end that had been overwritten by the left one would show.
        CRTruss* pRafter = pJoist("R1", 1, 0);
        pRafter->m_Type = CRTrussType(8, 1);
        // The supports along the rafter: distance and height.
        CGPointArray aSupports;
        aSupports.Add(CGPoint(0, 0, 0));
        // A rise of 1200 over a run of 3000 makes the supports slope; a height of 0 at both points
        // makes them level.
        aSupports.Add(CGPoint(3000, c.bSloped ? 1200 : 0, 0));
        pRafter->pGetAuxData()->m_aSupportPolygons[0].vSet(aSupports);
        if (c.bLeftHangsOnAFlaggedJoist)
        {
            // The flag sits on the carrying joist, not on the rafter, and it takes "T/c sup" from
            // the left end alone. In that case the left list still has "Horn" although the
            // supports slope, while the right list has lost it.
            CRTruss* pCarrier = pJoist("C1", 1, 1);
            pCarrier->vSetJoistFlag(1);
            pRafter->m_pEndObject[0] = pCarrier;
            pRafter->m_nEndCode[0] = 1;
        }
        // Everything is collected in the script and compared after it. A failed ASSERT inside a
        // lambda leaves only the lambda, which here would skip the Cancel.
        std::vector<CString> aLeft, aRight;
        bool bSymmetryEnabled = false;
        // Starts as neither checked nor unchecked, so a script that never ran cannot pass for a
        // cleared box.
        UINT nSymmetry = 2;
        CString strRight;
        nRunSheet(nJoistTab, {pRafter}, [&](CKvDialogScript& s) {
            for (int i = 0; i < s.GetCount(J::IDC_LEFT_END); ++i)
                aLeft.push_back(s.GetItemText(J::IDC_LEFT_END, i));
            for (int i = 0; i < s.GetCount(J::IDC_RIGHT_END); ++i)
                aRight.push_back(s.GetItemText(J::IDC_RIGHT_END, i));
            bSymmetryEnabled = s.IsEnabled(J::IDC_SYMMETRY);
            nSymmetry = s.GetCheck(J::IDC_SYMMETRY);
            strRight = s.GetItemText(J::IDC_RIGHT_END, s.GetSelection(J::IDC_RIGHT_END));
            s.Cancel();
        });
        // The sizes are asserted first because the loop below indexes both lists with the same
        // counter.
        ASSERT_EQ(aLeft.size(), c.aLeft.size());
        for (size_t i = 0; i < aLeft.size(); ++i)
            EXPECT_EQ(aLeft[i], CString(c.aLeft[i]));
        ASSERT_EQ(aRight.size(), c.aRight.size());
        for (size_t i = 0; i < aRight.size(); ++i)
            EXPECT_EQ(aRight[i], CString(c.aRight[i]));
        EXPECT_EQ(bSymmetryEnabled, c.bSymmetryEnabled);
        if (!c.bSymmetryEnabled)
        {
            EXPECT_EQ(nSymmetry, UINT(BST_UNCHECKED));
            EXPECT_EQ(strRight, CString("T/c sup")) << "the right end keeps its own type";
        }
    }
}

// Leaving a field corrects it at once, without OK: the ratio has a lower bound and changes
// silently, the millimetres have an upper bound and bring a message.
TEST_F(TrussTralvekTest, LeavingADeflectionLimitBringsItWithinItsBound)
{
    if (!bOffersJoistsUnder(3))
        GTEST_SKIP() << "the test catalogue offers no joists";
    CRTrussPref sheet("Settings truss");
    CKvTestDriver::AnswerMessageBox("Maximum allowed value is 14 mm.", IDOK);
    CString strRatio, strMillimetres, strKeptRatio;
    CKvTestDriver::AnswerDialog(nPrefTextBoxPage, [&](CKvDialogScript& s) {
        ASSERT_TRUE(bSelectJoistTab(s, sheet));
        CWnd* pRatio = s.GetDialog()->GetDescendantWindow(J::IDC_DEFLECTION_LX);
        ASSERT_NE(pRatio, nullptr);
        // The notification has to go to the page that holds the field, not to the sheet the search
        // started from.
        CWnd* pPage = pRatio->GetParent();
        // Setting the text from the script does not move the focus, so the loss of focus is sent
        // by hand in the form Windows uses: control id and notification code in the first
        // parameter, the control's window in the second.
        const auto vLeave = [&](int nID) {
            pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nID, EN_KILLFOCUS),
                               (LPARAM)pPage->GetDlgItem(nID)->GetSafeHwnd());
        };
        // The ratio is entered with the box checked and the millimetres with it cleared. A click
        // toggles, so the state is read first; the later click then surely clears it.
        if (s.GetCheck(J::IDC_VIBRATION) != BST_CHECKED)
            s.Click(J::IDC_VIBRATION);
        s.SetText(J::IDC_DEFLECTION_LX, "200");
        vLeave(J::IDC_DEFLECTION_LX);
        strRatio = s.GetText(J::IDC_DEFLECTION_LX);
        // 400 is above the minimum of 333 and has to survive leaving the field, so the correction
        // is a bound and not a fixed value.
        s.SetText(J::IDC_DEFLECTION_LX, "400");
        vLeave(J::IDC_DEFLECTION_LX);
        strKeptRatio = s.GetText(J::IDC_DEFLECTION_LX);
        s.Click(J::IDC_VIBRATION);
        s.SetText(J::IDC_DEFLECTION_MM, "20");
        vLeave(J::IDC_DEFLECTION_MM);
        strMillimetres = s.GetText(J::IDC_DEFLECTION_MM);
        s.Cancel();
    });
    sheet.nDoModalEx(-1);
    *sheet.m_pnStartPage = 0;
    EXPECT_EQ(strRatio, CString("333")) << "a ratio below 333 becomes 333";
    EXPECT_EQ(strKeptRatio, CString("400"));
    EXPECT_EQ(strMillimetres, CString("14")) << "after the message";
    // Exactly one message, the one for the millimetres; raising the ratio from 200 to 333 must not
    // have asked anything.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

// The two deflection limits share one place on the page: from the moment it
// opens one label and one field stand there, never both labels over each
// other. Under the Eurocodes of Great Britain and Ireland the box asks for
// the ratio under the millimetre label.
TEST_F(TrussTralvekTest, TheDeflectionLimitsShowOneLabelAndOneFieldFromTheStart)
{
    const struct
    {
        const char* pszName;
        int nCode;
        bool bChecked;
        int nLabel;
        int nEdit;
    } aCases[] = {
        {"UK in millimetres", 3, false, J::IDC_DEFLECTION_MM_LABEL, J::IDC_DEFLECTION_MM},
        {"UK as a ratio", 3, true, J::IDC_DEFLECTION_LX_LABEL, J::IDC_DEFLECTION_LX},
        {"Eurocode GB as a ratio", 102, true, J::IDC_DEFLECTION_MM_LABEL, J::IDC_DEFLECTION_LX},
        {"Eurocode GB in millimetres", 102, false, J::IDC_DEFLECTION_LX_LABEL, J::IDC_DEFLECTION_MM},
        {"a code without joist limits", 15, false, J::IDC_DEFLECTION_MM_LABEL, J::IDC_DEFLECTION_MM},
    };
    // Counts the cases in which the page was really reached. Codes without joists are passed over,
    // and the test is skipped only if none was left to check.
    int nOpened = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        if (!bOffersJoistsUnder(c.nCode))
            continue;
        // Both settings get the same value, so the box starts in the state of the case whichever
        // of them the page reads under that code.
        m_doc->pGetCommon()->vSetInt(319, c.bChecked ? 1 : 0);
        m_doc->pGetCommon()->vSetInt(342, c.bChecked ? 1 : 0);
        CRTrussPref sheet("Settings truss");
        CKvTestDriver::AnswerDialog(nPrefTextBoxPage, [&](CKvDialogScript& s) {
            ASSERT_TRUE(bSelectJoistTab(s, sheet));
            ++nOpened;
            // All four controls are checked in each case, so a second label or field left visible
            // fails just as a missing one does.
            for (int nID : {int(J::IDC_DEFLECTION_MM_LABEL), int(J::IDC_DEFLECTION_LX_LABEL), int(J::IDC_DEFLECTION_MM),
                            int(J::IDC_DEFLECTION_LX)})
                EXPECT_EQ(s.IsVisible(nID), nID == c.nLabel || nID == c.nEdit) << "control " << nID;
            s.Cancel();
        });
        sheet.nDoModalEx(-1);
        *sheet.m_pnStartPage = 0;
    }
    if (nOpened == 0)
        GTEST_SKIP() << "the test catalogue offers no joists";
}

// The web type is written when it is chosen, not on OK: the sheet is cancelled and the joists
// still have the new type.
TEST_F(TrussTralvekTest, AWebTypeChosenGoesAtOnceToTheChosenJoistsAndTheirSameMarkJoists)
{
    CRTruss* pA = pJoist("J1", 1, 1);
    CRTruss* pB = pJoist("J2", 1, 1);
    CRTruss* pTwin = pJoist("J1", 1, 1);
    CRTruss* pOther = pJoist("J3", 1, 1);
    // A value that stands for no chosen item, so joists that were reached and joists that were
    // left alone can be told apart.
    for (CRTruss* p : {pA, pB, pTwin, pOther})
        p->vSetJoistWebType(-7);
    int nChosen = -1;
    nRunSheet(nJoistTab, {pA, pB}, [&](CKvDialogScript& s) {
        auto* pWebs = static_cast<CComboBox*>(s.GetDialog()->GetDescendantWindow(J::IDC_WEB_TYPE));
        ASSERT_NE(pWebs, nullptr);
        // At least two items are needed for the last one to be a real choice.
        ASSERT_GT(pWebs->GetCount(), 1);
        const int nLast = pWebs->GetCount() - 1;
        ASSERT_TRUE(s.Select(J::IDC_WEB_TYPE, nLast));
        // The joists store the data attached to the item, not its position in the list, so that is
        // what the later comparison needs.
        nChosen = int(pWebs->GetItemData(nLast));
        s.Cancel();
    });
    EXPECT_NE(nChosen, -7);
    for (CRTruss* p : {pA, pB, pTwin})
        EXPECT_EQ(p->nGetJoistWebType(), nChosen) << (LPCTSTR)p->m_strMark;
    EXPECT_EQ(pOther->nGetJoistWebType(), -7) << "another mark keeps its web type";
}

// Apply works on the whole document without a selection: the joist and the rafter of family 8 both
// take the page's values, the ordinary truss does not.
TEST_F(TrussTralvekTest, ApplyOnTheSettingsSheetGivesEveryJoistAndRafterThePagesValues)
{
    if (!bOffersJoistsUnder(3))
        GTEST_SKIP() << "the test catalogue offers no joists";
    CRTruss* pJoistMember = pJoist("J1", 1, 1);
    CRTruss* pRafter = pJoist("R1", 1, 1);
    pRafter->m_Type = CRTrussType(8, 1);
    CRTruss* pMain = pPlaced("T1");
    for (CRTruss* p : {pJoistMember, pRafter, pMain})
    {
        // Start values that differ from the 77 and the checked box entered below, so both a
        // missing and an unwanted write are visible.
        p->m_nHornDistance = 5;
        p->m_bSingleChaseVertical = 0;
    }
    CRTrussPref sheet("Settings truss");
    CKvTestDriver::AnswerDialog(nPrefTextBoxPage, [&](CKvDialogScript& s) {
        ASSERT_TRUE(bSelectJoistTab(s, sheet));
        s.SetText(J::IDC_HORN, "77");
        if (s.GetCheck(J::IDC_SINGLE_CHASE) != BST_CHECKED)
            s.Click(J::IDC_SINGLE_CHASE);
        s.Click(1248);
        s.Pump();
        // The sheet ends with Cancel, so the values found in the trusses afterwards were written
        // before it and not by an OK.
        s.Cancel();
    });
    sheet.nDoModalEx(-1);
    *sheet.m_pnStartPage = 0;
    for (CRTruss* p : {pJoistMember, pRafter})
    {
        EXPECT_EQ(p->m_nHornDistance, 77) << (LPCTSTR)p->m_strMark;
        EXPECT_EQ(p->m_bSingleChaseVertical, 1) << (LPCTSTR)p->m_strMark;
    }
    EXPECT_EQ(pMain->m_nHornDistance, 5) << "a truss that is no joist keeps its values";
    EXPECT_EQ(pMain->m_bSingleChaseVertical, 0);
}

// The end-type lists were laid out too narrow beside their arrows and
// showed "Trimmab".
TEST_F(TrussTralvekTest, TheEndTypeListsShowEachEndTypeWhole)
{
    CRTruss* pA = pJoist("J1", 0, 0);
    nRunSheet(nJoistTab, {pA}, [](CKvDialogScript& s) {
        for (int nID : {J::IDC_LEFT_END, J::IDC_RIGHT_END})
            for (int i = 0; i < s.GetCount(nID); ++i) {
                // Each item is chosen in turn because a closed list shows only the chosen text,
                // and the longest one decides whether the width is enough.
                ASSERT_TRUE(s.Select(nID, i));
                EXPECT_TRUE(s.ShowsWholeText(nID)) << nID << " \"" << s.GetItemText(nID, i).GetString() << "\"";
            }
        s.Cancel();
    });
}
