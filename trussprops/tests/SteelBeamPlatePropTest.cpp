// The steel beam wall plate page: in the truss sheet it edits the plates of
// the chosen steel beams only; from the truss marks page the project's
// default plate, which new beams take.
#include <gtest/gtest.h>

#include "loads/RTrussAuxData.h"
#include "dialogs/Hyperlink.h"
#include "trussdata/TrussType.h"
#include "trussprops/RSteelBeamPlatePropPage.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

namespace
{
// General, Section, Text box, Code, Pricing, Standard load, Autofit, Misc.,
// Gable ladder, Steel beam wall plate: steel beams have no Material page.
constexpr int nPlateTabOfBeams = 9;
// With a truss among the beams the Material page comes back.
constexpr int nPlateTabOfMixed = 10;

using Page = CRSteelBeamPlatePropPage;

class SteelBeamPlatePropTest : public TrussPagesTest
{
protected:
    CRTruss* pBeam(const char* pszMark, int bActive, double dHeight)
    {
        CRTruss* p = pPlaced(pszMark);
        p->m_Type = CRTrussType(2, 1);
        CRSteelBeamPlate* pPlate = p->pGetSteelPlate();
        pPlate->m_bActive = bActive;
        pPlate->m_dHeight = dHeight;
        pPlate->m_dWidth = 100.0;
        pPlate->m_nReference = 1;
        return p;
    }
    static UINT nStyle(CKvDialogScript& s, int nID)
    {
        return UINT(s.GetDialog()->GetDescendantWindow(nID)->GetStyle()) & 0x0F;
    }
};
} // namespace

TEST_F(SteelBeamPlatePropTest, PlatesThatDisagreeShowNothingAndOkWritesOnlyWhatWasGiven)
{
    struct SCase
    {
        int bActive2;
        double dHeight2;
        const char* pszHeightShown;
        bool bTwoState;
    };
    const SCase aCases[] = {
        {1, 50.08, "50", true},
        {1, 50.2, "", true},
        {0, 50.0, "50", false},
    };
    for (const SCase& c : aCases)
    {
        CRTruss* pA = pBeam("S1", 1, 50.0);
        CRTruss* pB = pBeam("S2", c.bActive2, c.dHeight2);
        pB->pGetSteelPlate()->m_nReference = 2;
        nRunSheet(nPlateTabOfBeams, {pA, pB}, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(Page::IDC_HEIGHT), CString(c.pszHeightShown)) << c.dHeight2;
            EXPECT_EQ(s.GetText(Page::IDC_WIDTH), CString("100"));
            EXPECT_EQ(s.GetSelection(Page::IDC_REFERENCE), CB_ERR) << "front and back edge";
            EXPECT_EQ(nStyle(s, Page::IDC_ACTIVE), UINT(c.bTwoState ? BS_AUTOCHECKBOX : BS_AUTO3STATE));
            EXPECT_EQ(nCheck(s, Page::IDC_ACTIVE), UINT(c.bTwoState ? BST_CHECKED : BST_INDETERMINATE));
            EXPECT_TRUE(s.IsEnabled(Page::IDC_WIDTH)) << "an undecided box leaves the sizes to edit";
            s.Ok();
        });
        // A box the plates disagree on stays undecided, and OK leaves each
        // plate switched as it was; so do the empty height and the
        // reference with no choice.
        EXPECT_TRUE(pA->pGetSteelPlate()->m_bActive) << c.dHeight2;
        EXPECT_EQ(bool(pB->pGetSteelPlate()->m_bActive), c.bActive2 != 0) << c.dHeight2;
        EXPECT_DOUBLE_EQ(pB->pGetSteelPlate()->m_dHeight, c.dHeight2 == 50.2 ? 50.2 : 50.0);
        EXPECT_EQ(pA->pGetSteelPlate()->m_nReference, 1);
        EXPECT_EQ(pB->pGetSteelPlate()->m_nReference, 2);
        m_doc->pGetTrussAr()->RemoveAll();
        m_trusses.clear();
    }
}

TEST_F(SteelBeamPlatePropTest, ThePlateOfTheBeamsAmongOtherMembersIsSwitchedOnPlacedAndSized)
{
    CRTruss* pTruss = pPlaced("T1");
    const CRSteelBeamPlate untouched = *pTruss->pGetSteelPlate();
    CRTruss* pSteel = pBeam("S1", 0, 50.0);
    nRunSheet(nPlateTabOfMixed, {pTruss, pSteel}, [](CKvDialogScript& s) {
        ASSERT_EQ(s.GetTemplateId(), 256u);
        EXPECT_FALSE(s.IsEnabled(Page::IDC_HEIGHT));
        EXPECT_EQ(s.GetSelection(Page::IDC_REFERENCE), 1);
        EXPECT_EQ(s.GetItemText(Page::IDC_REFERENCE, 2), CString("Back edge"));
        s.Click(Page::IDC_ACTIVE);
        EXPECT_TRUE(s.IsEnabled(Page::IDC_HEIGHT));
        EXPECT_TRUE(s.IsEnabled(Page::IDC_PICTURE));
        ASSERT_TRUE(s.Select(Page::IDC_REFERENCE, 2));
        s.SetText(Page::IDC_HEIGHT, "75");
        s.SetText(Page::IDC_WIDTH, "120.5");
        s.SetText(Page::IDC_ADJUST, "-12");
        s.Ok();
    });
    const CRSteelBeamPlate& plate = *pSteel->pGetSteelPlate();
    EXPECT_TRUE(plate.m_bActive);
    EXPECT_EQ(plate.m_nReference, 2);
    EXPECT_DOUBLE_EQ(plate.m_dHeight, 75.0);
    EXPECT_DOUBLE_EQ(plate.m_dWidth, 120.5);
    EXPECT_DOUBLE_EQ(plate.m_dAdjust, -12.0);
    // The truss carries no plate page of its own: its record is untouched.
    EXPECT_FALSE(pTruss->pGetSteelPlate()->m_bActive);
    EXPECT_DOUBLE_EQ(pTruss->pGetSteelPlate()->m_dHeight, untouched.m_dHeight);
}

TEST_F(SteelBeamPlatePropTest, MembersWithoutSteelBeamsHaveNoPlatePage)
{
    CRTruss* pTruss = pPlaced("T1");
    CRTruss* pColumn = pPlaced("C1");
    pColumn->m_Type = CRTrussType(2, 0);
    nRunSheet(0, {pTruss, pColumn}, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.Exists(Page::IDC_ACTIVE));
        s.Cancel();
    });
}

TEST_F(SteelBeamPlatePropTest, TheTrussMarksPageEditsTheDefaultThatNewBeamsTake)
{
    CRSteelBeamPlate& defaults = *m_doc->pGetDefaultSteelBeamPlate();
    CRTrussPref sheet("Settings truss");
    CKvTestDriver::AnswerDialog(266, [](CKvDialogScript& s) {
        // Text box, Code, Pricing, Trussmarks.
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 3));
        for (int nFamily = 0; nFamily < s.GetCount(1022) && !s.IsVisible(2052); ++nFamily)
            ASSERT_TRUE(s.Select(1022, nFamily));
        ASSERT_TRUE(s.IsVisible(2052)) << "shown for the beams' family";
        CKvTestDriver::AnswerDialog(Page::IDD, [](CKvDialogScript& plate) {
            EXPECT_EQ(plate.GetCaption(), CString("Steel beam wall plate"));
            // A new project's plate: off, centred, 50 high and 100 wide.
            EXPECT_EQ(nCheck(plate, Page::IDC_ACTIVE), UINT(BST_UNCHECKED));
            EXPECT_EQ(plate.GetSelection(Page::IDC_REFERENCE), 1);
            EXPECT_EQ(plate.GetText(Page::IDC_HEIGHT), CString("50"));
            EXPECT_EQ(plate.GetText(Page::IDC_WIDTH), CString("100"));
            plate.Click(Page::IDC_ACTIVE);
            plate.SetText(Page::IDC_HEIGHT, "63");
            plate.Ok();
        });
        const HWND hLink = s.GetDialog()->GetDescendantWindow(2052)->m_hWnd;
        EXPECT_NE(GetHyperlinkProp(hLink, "_Hyperlink_From_Static_"), nullptr) << "offered as a link";
        SendMessage(hLink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessage(hLink, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        s.Pump();
        s.Ok();
    });
    sheet.nDoModalEx(-1);
    *sheet.m_pnStartPage = 0;
    EXPECT_TRUE(defaults.m_bActive);
    EXPECT_DOUBLE_EQ(defaults.m_dHeight, 63.0);

    CRTruss beam(m_doc.get(), nGetFlatTypeIndex(2, 1));
    EXPECT_TRUE(beam.pGetSteelPlate()->m_bActive);
    EXPECT_DOUBLE_EQ(beam.pGetSteelPlate()->m_dHeight, 63.0);
}
