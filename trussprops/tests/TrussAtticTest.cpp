// The Attic page: the project's board defaults with their limits and the
// allocation to the members, and a floor joist that only has the
// deflection limit.
#include <gtest/gtest.h>

#include "dialogs/RPropSheet.h"
#include "project/RCommon.h"
#include "trussprops/RTrussAttic.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

namespace
{
// Tests the attic page in its two uses. Alone in a settings sheet with mode 1, it edits the
// project's defaults, brings them within limits and, after a question, allocates them to the
// members; in the truss sheet it edits the chosen members and asks nothing. The members' kinds
// decide what they receive: a dormer takes boards and limit, a floor joist only the limit, a plain
// truss neither. Each script runs inside DoModal, so members and defaults are set up before it and
// checked after it.
constexpr UINT nAtticPage = 3180;
// General, Section, Text box, Code, Pricing, Standard load, Material, Autofit, Attic.
constexpr int nAtticTab = 8;

class TrussAtticTest : public TrussPagesTest
{
};
} // namespace

TEST_F(TrussAtticTest, SettingsAreClampedAndAllocatedToDormersAndJoists)
{
    CRCommon& c = *m_doc->pGetCommon();
    // Three values the page must correct as it opens: 21.6 is rounded to 22, 80 comes down to the
    // upper limit of 50, and 100 goes up to the lower limit of 250.
    c.vSetReal(146, 21.6);
    c.vSetInt(362, 80);
    c.vSetInt(364, 100);
    c.vSetInt(330, 1);
    // The limit starts switched off, so its box is disabled until 1296 is clicked.
    c.vSetInt(361, 0);
    CRTruss* dormer = pPlaced("D1");
    dormer->m_nDormer = 1;
    CRTruss* joist = pPlaced("J1");
    joist->m_Type = CRTrussType(5, 8);
    CRTruss* plain = pPlaced("T1");
    // A thickness of its own, which the allocation must leave alone because a floor joist takes no
    // boards.
    joist->m_nChipBoard[0] = 5;
    plain->m_bApplyInstantaneousLimit = 0;
    CRPropertySheet sheet("Settings");
    CRTrussAttic page;
    // Mode 1 makes the page work on the project's defaults, with no members chosen.
    page.m_nMode = 1;
    sheet.AddPage(&page);
    // The answer to the allocation question must be ready before the sheet runs, since OK raises
    // it.
    CKvTestDriver::AnswerMessageBox(62942, IDYES);
    CKvTestDriver::AnswerDialog(nAtticPage, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(3193), "22");
        EXPECT_EQ(s.GetText(3244), "50");
        EXPECT_EQ(s.GetText(3253), "250");
        EXPECT_TRUE(s.IsEnabled(3197));
        EXPECT_FALSE(s.IsEnabled(3244));
        s.Click(1296);
        EXPECT_TRUE(s.IsEnabled(3244));
        // Below the lower limit; OK stores 1 in its place, and the joist then receives that 1.
        s.SetText(3244, "0");
        s.Ok();
    });
    sheet.DoModal();
    // The rounded value is stored although its box was never edited.
    EXPECT_EQ(c.dGetReal(146), 22.0);
    EXPECT_EQ(c.nGetInt(361), 1);
    EXPECT_EQ(c.nGetInt(362), 1);
    EXPECT_EQ(c.nGetInt(364), 250);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(dormer->m_nChipBoard[0], 22);
    EXPECT_EQ(dormer->m_bApplyInstantaneousLimit, 1);
    EXPECT_EQ(joist->m_nChipBoard[0], 5);
    EXPECT_EQ(joist->m_nInstantaneousLimit[0], 1);
    EXPECT_EQ(joist->m_nInstantaneousLimit[1], 250);
    // The plain truss is passed over even with the limit switched on.
    EXPECT_EQ(plain->m_bApplyInstantaneousLimit, 0);
}

TEST_F(TrussAtticTest, AnAllocationWithNothingChangedSinceTheLastOneAsksNothingAndAllocatesAgain)
{
    CRTruss* dormer = pPlaced("D1");
    dormer->m_nDormer = 1;
    CRPropertySheet sheet("Settings");
    CRTrussAttic page;
    page.m_nMode = 1;
    sheet.AddPage(&page);
    CKvTestDriver::AnswerMessageBox(62942, IDYES);
    CKvTestDriver::AnswerDialog(nAtticPage, [&](CKvDialogScript& s) {
        s.SetText(3193, "30");
        // Called directly in place of the Apply button. It reads the 30 just typed, asks its
        // question and writes to the dormer.
        page.vAllocate();
        EXPECT_EQ(dormer->m_nChipBoard[0], 30) << "Apply allocated after its question";
        // Spoils the allocated value, so that only a second allocation can bring back the 30.
        dormer->m_nChipBoard[0] = 5;
        s.Ok();
    });
    sheet.DoModal();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "the OK after Apply asks nothing";
    EXPECT_EQ(dormer->m_nChipBoard[0], 30) << "and allocates again";
}

TEST_F(TrussAtticTest, AFloorJoistShowsOnlyItsLimitUnderAEurocode)
{
    // 101 is a Eurocode, under which the truss sheet offers the Attic page.
    m_doc->eDesignCode = 101;
    CRTruss* a = pPlaced("J1");
    // Both joists carry the mark J1 but only the first is put in the sheet. The 16 typed for it
    // must reach the other through the shared mark.
    CRTruss* b = pPlaced("J1");
    for (CRTruss* t : {a, b})
        t->m_Type = CRTrussType(5, 8);
    a->m_nInstantaneousLimit[0] = 12;
    a->m_nInstantaneousLimit[1] = 300;
    nRunSheet(nAtticTab, {a}, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.Exists(3244));
        // The board controls exist but are hidden, as a floor joist has only the limit.
        EXPECT_FALSE(s.IsVisible(3193));
        EXPECT_FALSE(s.IsVisible(2119));
        EXPECT_EQ(s.GetText(3244), "12");
        EXPECT_EQ(s.GetText(3253), "300");
        s.SetText(3244, "16");
        s.Ok();
    });
    EXPECT_EQ(a->m_nInstantaneousLimit[0], 16);
    EXPECT_EQ(b->m_nInstantaneousLimit[0], 16);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    // No Attic page outside the Eurocodes.
    m_doc->eDesignCode = 3;
    // The same tab index now leads to another page, recognised by its control 1525.
    nRunSheet(nAtticTab, {a}, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.Exists(3244));
        EXPECT_TRUE(s.Exists(1525));
        s.Cancel();
    });
}

// The page shows the attic values of the first edited member only; values it
// never showed (the boards behind a floor joist, everything behind a plain
// truss) are not written over the other members' own on OK.
TEST_F(TrussAtticTest, ValuesThePageNeverShowedStayWithTheMembers)
{
    m_doc->eDesignCode = 101;
    struct Case
    {
        const char* pszName;
        short nFirstFamily, nFirstVariant;
        // Whether the page shows the first member's limit, and so whether OK may pass it on to the
        // dormer.
        bool bLimitShown;
    };
    const Case aCases[] = {
        {"a plain truss first", 0, 0, false},
        {"a floor joist first", 5, 8, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* first = pPlaced("F1");
        first->m_Type = CRTrussType(c.nFirstFamily, c.nFirstVariant);
        // Set for the plain truss as well, where the page does not show them. That row checks that
        // hidden values are not spread.
        first->m_nInstantaneousLimit[0] = 20;
        first->m_nInstantaneousLimit[1] = 400;
        CRTruss* dormer = pPlaced("D1");
        dormer->m_nDormer = 1;
        // The first three are chipboard values and the last three the plasterboard limits, which
        // is why the loops add 3 to the index.
        const int anBoards[6] = {30, 3000, 800, 12, 2500, 700};
        for (int k = 0; k < 3; ++k)
        {
            dormer->m_nChipBoard[k] = anBoards[k];
            dormer->m_nPlasterBoardLimits[k] = anBoards[3 + k];
        }
        dormer->m_bPlasterBoard = 1;
        dormer->m_bApplyInstantaneousLimit = 1;
        // 9 and 350 differ from the first member's 20 and 400, so the result tells whose limits
        // the dormer ended up with.
        dormer->m_nInstantaneousLimit[0] = 9;
        dormer->m_nInstantaneousLimit[1] = 350;
        nRunSheet(nAtticTab, {first, dormer}, [](CKvDialogScript& s) {
            // The page is present even with a plain truss first, because the dormer is among the
            // members.
            ASSERT_TRUE(s.Exists(3193));
            s.Ok();
        });
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(dormer->m_nChipBoard[k], anBoards[k]) << k;
            EXPECT_EQ(dormer->m_nPlasterBoardLimits[k], anBoards[3 + k]) << k;
        }
        EXPECT_EQ(dormer->m_bPlasterBoard, 1);
        // The limits the page showed (the floor joist's) go to every member
        // that has them; without a shown limit the dormer keeps its own.
        EXPECT_EQ(dormer->m_nInstantaneousLimit[0], c.bLimitShown ? 20 : 9);
        EXPECT_EQ(dormer->m_nInstantaneousLimit[1], c.bLimitShown ? 400 : 350);
        // Takes F1 and D1 out of the project, so that members with the same marks do not meet in
        // the next row.
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

// Uses no fixture, because nGetDefault is static and needs neither a page nor a project. The
// defaults lie within the limits tested above: 14 is between 1 and 50, and 333 is above 250.
TEST(TrussAtticDefaults, TheLimitsHaveDefaultsToo)
{
    EXPECT_EQ(CRTrussAttic::nGetDefault(146), 22);
    EXPECT_EQ(CRTrussAttic::nGetDefault(362), 14);
    EXPECT_EQ(CRTrussAttic::nGetDefault(364), 333);
    EXPECT_EQ(CRTrussAttic::nGetDefault(361), 0);
}
