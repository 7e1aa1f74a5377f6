// The Misc. page: the attic switch of the Autofit page, the print flag of
// one member per mark and set, splices and their design resets, the
// code-dependent cut-off group and the lapped top hat on several plies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

namespace
{
// General, Section, Text box, Code, Pricing, Standard load, Material, Autofit, Misc.
constexpr int nFitTabOfMisc = 7, nMiscTabIndex = 8;

// Scripts here run on the Misc. page of a property sheet. A test places members through the base
// fixture, sets their fields, hands nRun a script that works the controls and closes the sheet,
// then reads the members back. The base fixture owns the members, so the raw pointers hold until
// TearDown.
class TrussMiscTest : public TrussPagesTest
{
protected:
    INT_PTR nRun(std::vector<CRTruss*> aTrusses, std::function<void(CKvDialogScript&)> fn)
    {
        return nRunSheet(nMiscTabIndex, aTrusses, fn);
    }
};
} // namespace

TEST_F(TrussMiscTest, TheAutofitAtticSwitchTurnsTheRoomFieldsAndTopHatOnAndOff)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    a->m_nDormer = 1;
    b->m_nDormer = 0;
    a->m_nAtticRoom = b->m_nAtticRoom = 1;
    nRun({a, b}, [&](CKvDialogScript& s) {
        // Members that differ count as an attic.
        EXPECT_TRUE(s.IsEnabled(1525));
        EXPECT_TRUE(s.IsEnabled(1523));
        EXPECT_TRUE(s.IsEnabled(1022));
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nFitTabOfMisc));
        // Three clicks take a three-state box through all its states, so unchecked is reached from
        // any start. The bound keeps a box that never clears from hanging the run; the checks
        // after it then fail instead.
        for (int i = 0; i < 3 && nCheck(s, 1526) != BST_UNCHECKED; ++i)
            s.Click(1526);
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nMiscTabIndex));
        EXPECT_FALSE(s.IsEnabled(1525));
        EXPECT_FALSE(s.IsEnabled(1523));
        EXPECT_FALSE(s.IsEnabled(1022));
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nFitTabOfMisc));
        s.Click(1526);
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nMiscTabIndex));
        EXPECT_TRUE(s.IsEnabled(1525));
        EXPECT_TRUE(s.IsEnabled(1524));
        EXPECT_TRUE(s.IsEnabled(1022));
        s.Cancel();
    });
}

TEST_F(TrussMiscTest, ThePrintFlagBelongsToOneMemberPerMarkAndSet)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T1");
    // The member of another mark must come through untouched. Nothing here sets its flag, so the 1
    // expected at the end is the value it started with.
    CRTruss* c = pPlaced("T2");
    nRun({a, b}, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(2069));
        s.Cancel();
    });
    // The flag starts on b. Ticking the box for a alone must then move it, so b loses its 1
    // although it is not in the sheet's selection.
    b->m_bInProductionSetIndex = 1;
    a->m_bInProductionSetIndex = 0;
    nRun({a}, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsEnabled(2069));
        EXPECT_EQ(nCheck(s, 2069), (UINT)BST_UNCHECKED);
        s.Click(2069);
        s.Ok();
    });
    EXPECT_EQ(a->m_bInProductionSetIndex, 1);
    EXPECT_EQ(b->m_bInProductionSetIndex, 0);
    EXPECT_EQ(c->m_bInProductionSetIndex, 1);
}

TEST_F(TrussMiscTest, ASpliceMethodResetsOnlyMembersDesignedWithAnother)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    a->m_nSplice = 2;  // "Medium"
    b->m_nSplice = 0;
    for (CRTruss* t : {a, b})
        t->m_nDesignState = 2;
    nRun({a, b}, [](CKvDialogScript& s) {
        // The stored values 2 and 0 differ, so the list shows no choice. Picking entry 0 stores -1
        // in both members and leaves both design states at 2.
        EXPECT_EQ(s.GetSelection(1666), -1);
        ASSERT_TRUE(s.Select(1666, 0));
        s.Ok();
    });
    EXPECT_EQ(a->m_nSplice, -1);
    EXPECT_EQ(b->m_nSplice, -1);
    EXPECT_EQ(a->m_nDesignState, 2);
    EXPECT_EQ(b->m_nDesignState, 2);

    // This round builds on the first: b still holds -1. Choosing "Medium" stores 2 in both, which
    // changes nothing for a but is new for b, so b alone falls below design state 2.
    a->m_nSplice = 2;
    nRun({a, b}, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1666, "Medium"));
        s.Ok();
    });
    EXPECT_EQ(a->m_nSplice, 2);
    EXPECT_EQ(b->m_nSplice, 2);
    EXPECT_EQ(a->m_nDesignState, 2);
    EXPECT_LT(b->m_nDesignState, 2);
}

TEST_F(TrussMiscTest, TheCutOffGroupIsOnlyShownUnderUKAndSACodes)
{
    CRTruss* a = pPlaced("T1");
    struct Case
    {
        short nCode;
        bool bShown;
    };
    for (const Case& c : {Case{3, true}, Case{15, true}, Case{2, false}})
    {
        m_doc->eDesignCode = c.nCode;
        nRun({a}, [&](CKvDialogScript& s) {
            for (int nID : {1193, 1151, 1426, 1503, 1504})
                EXPECT_EQ(s.IsVisible(nID), c.bShown) << c.nCode << " " << nID;
            // Codes 3 and 15 both show the group above, but this box belongs to 3 alone, which
            // tells the two cases apart.
            EXPECT_EQ(s.IsVisible(1615), c.nCode == 3);
            s.Cancel();
        });
    }
}

TEST_F(TrussMiscTest, ALappedTopHatOnSeveralPliesRefusesOk)
{
    CRTruss* a = pPlaced("T1");
    a->m_nDormer = 1;
    a->m_nAtticHat = 2;
    // One message box is expected in the whole run: the first OK asks, the second passes.
    CKvTestDriver::AnswerMessageBox(61959, IDOK);
    const INT_PTR nResult = nRun({a}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(1022), 2);
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
        // The ply count is typed on another page of the same showing, so OK has to weigh it
        // against the top hat chosen on the Misc. page.
        s.SetText(1127, "2");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nMiscTabIndex));
        ASSERT_TRUE(s.Select(1022, "Scabbed"));
        s.Ok();
    });
    EXPECT_EQ(nResult, IDOK);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(a->m_nAtticHat, 3);
    EXPECT_EQ(a->m_nPlies, 2);
}

// What the page shows follows the project: the cut-off group only under a
// UK or South African code, the sarking box only under a UK code, the link
// and design-case fields only where the project links matching trusses;
// the dormer ends only for a selection with a dormer truss.
TEST_F(TrussMiscTest, TheProjectsCodeAndLinkSettingDecideWhichFieldsShow)
{
    struct Case
    {
        const char* pszName;
        short nCode;
        short nLinkMatching;
        short nDormer;
        bool bCutOff, bSarking, bLink, bDormerEnds;
    } cases[] = {
        {"UK code, linking, dormer", 3, 1, 1, true, true, true, true},
        {"South African code", 15, 1, 0, true, false, true, false},
        {"another code, no linking", 4, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc->eDesignCode = c.nCode;
        m_doc->vSetCommonInt(100, c.nLinkMatching);
        CRTruss* p = pPlaced("T1");
        p->m_nDormer = c.nDormer;
        nRun({p}, [&](CKvDialogScript& s) {
            for (int nID : {1193, 1151, 1426, 1503, 1504})
                EXPECT_EQ(s.IsVisible(nID), c.bCutOff) << nID;
            EXPECT_EQ(s.IsVisible(1615), c.bSarking);
            for (int nID : {1720, 1194, 1427})
                EXPECT_EQ(s.IsVisible(nID), c.bLink) << nID;
            EXPECT_TRUE(s.IsVisible(1195)) << "the link group shows for placed trusses";
            for (int nID : {1849, 1850})
                EXPECT_EQ(s.IsEnabled(nID), c.bDormerEnds) << nID;
            s.Cancel();
        });
        // The next pass places its own T1, so the list is emptied first; the object itself lives
        // on in m_trusses until TearDown.
        m_doc->pGetTrussAr()->RemoveAll();
    }
}
