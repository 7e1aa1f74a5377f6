// The Gable ladder page: the ladder count that follows the ladder switch,
// the controls the switches enable, the values the members must agree on
// to be shown, the distance list, the locks for gable-ladder members, and
// the project defaults it edits in the truss settings sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussprops/RTrussLadder.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/TimberList.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

namespace
{
// General, Section, Text box, Code, Pricing, Standard load, Material, Autofit,
// Misc., Gable ladder.
constexpr int nLadderTab = 9;
// Text box, Code, Pricing, Trussmarks, Standard load, Material, Main, Hip, Hip 2,
// Hip mono, Valley, Gable ladder.
constexpr int nLadderTabInSettings = 11;
// The settings sheet is answered under this id, that of the page it opens on, and the script then
// moves to the ladder tab itself.
constexpr UINT nSettingsFirstPage = 266;

// Each test prepares members in the document, runs the real sheet with a script, and checks
// controls inside the script or member fields after it. Nothing is stored on the members unless
// the script ends with Ok, so tests that only look at controls end with Cancel.
class TrussLadderTest : public TrussPagesTest
{
protected:
    // Opens the truss sheet for the given selection with the ladder page in front. The script has
    // to close the sheet itself, as every script here does with Ok or Cancel.
    INT_PTR nRun(const std::vector<CRTruss*>& aTrusses, std::function<void(CKvDialogScript&)> fn)
    {
        return nRunSheet(nLadderTab, aTrusses, fn);
    }
    // Turns an ordinary placed member into the kind the page treats as a gable ladder, family 6
    // with variant 0. The type has to be set before the sheet is run, since the page's locks
    // depend on it.
    CRTruss* pLadder(const char* pszMark)
    {
        CRTruss* p = pPlaced(pszMark);
        p->m_Type.m_nFamily = 6;
        p->m_Type.m_nVariant = 0;
        return p;
    }
};
} // namespace

TEST_F(TrussLadderTest, TheLadderSwitchCountsTheSelectedTrussesOfOneMarkInAndOut)
{
    struct Case
    {
        const char* pszName;
        const char* pszSecondMark;
        const char* pszOn;
        const char* pszOff;
    } cases[] = {
        {"one mark", "T1", "5", "2"},
        {"two marks leave the count alone", "T2", "2", "2"},
    };
    // With one mark all three selected trusses join the count, 2 + 3 = 5, and leave it again, 5 -
    // 3 = 2. With T1, T1 and T2 the count stays at 2 both ways.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* a = pPlaced("T1");
        CRTruss* b = pPlaced("T1");
        CRTruss* d = pPlaced(c.pszSecondMark);
        // Equal counts on all three give the page one common value to show, the "2" both cases
        // start from.
        for (CRTruss* p : {a, b, d})
            p->vSetMultipleCount(2);
        nRun({a, b, d}, [&](CKvDialogScript& s) {
            // Click toggles, so the later expectations only hold if the switch starts off; the
            // script stops here otherwise.
            ASSERT_EQ(s.GetCheck(1425), (UINT)BST_UNCHECKED);
            EXPECT_EQ(s.GetText(1127), "2");
            EXPECT_FALSE(s.IsEnabled(1096)) << "the ladder controls wait for the switch";
            s.Click(1425);
            EXPECT_EQ(s.GetText(1127), c.pszOn);
            EXPECT_TRUE(s.IsEnabled(1096));
            s.Click(1425);
            EXPECT_EQ(s.GetText(1127), c.pszOff);
            s.Cancel();
        });
        // The next case places T1 again, and trusses left over from this one would share that
        // mark.
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

TEST_F(TrussLadderTest, TheIntermediateNogginAndCentreSwitchTheirFields)
{
    CRTruss* a = pPlaced("T1");
    // The ladder switch has to be on already, because the fields below stay disabled without it
    // whatever the noggin flags say.
    a->vSetMultiple(1);
    a->m_bInterNoggin = 1;
    a->m_bInterNogginCentre = 1;
    nRun({a}, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsEnabled(2206));
        EXPECT_TRUE(s.IsEnabled(2384));
        EXPECT_TRUE(s.IsEnabled(2390));
        EXPECT_FALSE(s.IsEnabled(2389));
        EXPECT_FALSE(s.IsEnabled(2170));
        // This click takes the centre setting off, which opens the distance field 2389.
        s.Click(2390);
        EXPECT_TRUE(s.IsEnabled(2389)) << "off centre the distances count";
        // Turning the intermediate noggin off overrides the centre setting: the distances close
        // although the noggin is still off centre.
        s.Click(1486);
        EXPECT_FALSE(s.IsEnabled(2206));
        EXPECT_FALSE(s.IsEnabled(2389));
        s.Cancel();
    });
}

TEST_F(TrussLadderTest, AGableLadderMemberCannotTakeTheSwitchesOfTrusses)
{
    CRTruss* p = pLadder("L1");
    nRun({p}, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(1425));
        EXPECT_FALSE(s.IsEnabled(1096));
        EXPECT_FALSE(s.IsEnabled(1097));
        EXPECT_TRUE(s.IsEnabled(1486)) << "ladders keep their intermediate noggin";
        s.Cancel();
    });
}

// The two values have different tolerances. Spacings 600 and 600.4 agree but 600 and 600.6 do not,
// while for the limit 900 and 900.05 agree and 900 and 900.5 do not. An empty field stands for
// members that disagree.
TEST_F(TrussLadderTest, WidthsAndLimitsShowOnlyWithinTheirTolerances)
{
    struct Case
    {
        const char* pszName;
        double dSecondWidth;
        double dSecondLimit;
        const char* pszWidth;
        const char* pszLimit;
    } cases[] = {
        {"within", 600.4, 900.05, "600", "900"},
        {"beyond", 600.6, 900.5, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* a = pPlaced("T1");
        CRTruss* b = pPlaced("T2");
        a->vSetMultiple(1);
        b->vSetMultiple(1);
        a->vSetSpacing(600.0);
        b->vSetSpacing(c.dSecondWidth);
        a->m_bInterNoggin = b->m_bInterNoggin = 1;
        a->m_dInterNogginWidth = 900.0;
        b->m_dInterNogginWidth = c.dSecondLimit;
        nRun({a, b}, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(1123), c.pszWidth);
            EXPECT_EQ(s.GetText(2206), c.pszLimit);
            // Ok without any typing is the point here: it shows what the page writes back merely
            // because a value was on display.
            s.Ok();
        });
        // The first truss supplies the common value, so it keeps 600 in both cases.
        EXPECT_DOUBLE_EQ(a->dGetSpacing(), 600.0);
        // A width shown is written to both; one not shown leaves each its own.
        EXPECT_DOUBLE_EQ(b->dGetSpacing(), c.pszWidth[0] != '\0' ? 600.0 : c.dSecondWidth);
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

TEST_F(TrussLadderTest, TypedDistancesAreStoredAndShownAgainWithCommas)
{
    CRTruss* a = pPlaced("T1");
    a->vSetMultiple(1);
    a->m_bInterNoggin = 1;
    nRun({a}, [](CKvDialogScript& s) {
        // The uneven blanks and the 900 after the 1200 are deliberate: blanks around a comma do
        // not matter, and the distances keep the typed order instead of being sorted.
        s.SetText(2389, "600,1200, 900");
        s.Ok();
    });
    // The size is asserted first because the element reads below need three entries.
    ASSERT_EQ(a->m_adInterNogginDist.GetSize(), 3);
    EXPECT_DOUBLE_EQ(a->m_adInterNogginDist[0], 600.0);
    EXPECT_DOUBLE_EQ(a->m_adInterNogginDist[1], 1200.0);
    EXPECT_DOUBLE_EQ(a->m_adInterNogginDist[2], 900.0);
    // A second sheet fills its field from the stored numbers, so the text comes back with a comma
    // and one blank between values, not as it was typed.
    nRun({a}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(2389), "600, 1200, 900");
        s.Cancel();
    });
}

TEST_F(TrussLadderTest, AChangedLadderIsDesignedAgain)
{
    CRTruss* p = pLadder("L1");
    // State 2 marks the member as designed; without it the drop to 0 at the end would show
    // nothing.
    p->m_nDesignState = 2;
    p->m_nLadderRafters = 1;
    nRun({p}, [](CKvDialogScript& s) {
        // The list index counts from 0 and the stored number from 1, so index 1 is stored as 2 and
        // really changes the member's 1.
        ASSERT_TRUE(s.Select(1094, 1));
        s.Ok();
    });
    EXPECT_EQ(p->m_nLadderRafters, 2);
    EXPECT_EQ(p->m_nDesignState, 0) << "a changed gable-ladder member has no design any more";
}

TEST_F(TrussLadderTest, InTheSettingsSheetThePageEditsTheProjectDefaults)
{
    CRCommon* pC = m_doc->pGetCommon();
    // Flag 38 belongs to the intermediate noggin box 1486 and flag 40 to the staggered box 2384.
    // Both start off so that the clicks below have a known result.
    pC->vSetFlag(38, 0);
    pC->vSetFlag(40, 0);
    pC->vSetInt(337, 1);
    pC->vSetReal(155, 450.0);
    CRTrussPref sheet("Settings truss");
    // The script is registered before the sheet is run, because the modal call does not return
    // until the script has closed it.
    CKvTestDriver::AnswerDialog(nSettingsFirstPage, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nLadderTabInSettings));
        EXPECT_FALSE(s.IsVisible(1425)) << "the ladder switch belongs to trusses";
        EXPECT_FALSE(s.IsVisible(1127));
        EXPECT_EQ(s.GetText(1123), "450");
        EXPECT_EQ(s.GetSelection(1094), 0);
        EXPECT_FALSE(s.IsEnabled(2384)) << "staggered waits for the intermediate noggin";
        // The noggin is switched on only to reach the staggered box, then off again. Staggered
        // keeps its check while disabled, so Ok stores 1 in flag 40 and 0 in flag 38.
        s.Click(1486);
        s.Click(2384);
        s.Click(1486);
        ASSERT_TRUE(s.Select(1094, 1));
        s.Ok();
    });
    sheet.nDoModalEx(-1);
    *sheet.m_pnStartPage = 0;
    EXPECT_EQ(pC->bGetFlag(40), 1);
    EXPECT_EQ(pC->bGetFlag(38), 0);
    // As on a truss, the stored number is the list index plus one: 1 was shown as index 0, and
    // index 1 is stored as 2.
    EXPECT_EQ(pC->nGetInt(337), 2);
    EXPECT_DOUBLE_EQ(pC->dGetReal(155), 450.0);
}

TEST_F(TrussLadderTest, TheTimberListSkipsItsHeaderMarkedAndBlankLines)
{
    std::filesystem::create_directories(DrivePath("c/timber"));
    // The first three lines are skipped whatever they hold. After them a line starting with 1 is
    // dropped, lines starting with 0 or 2 are kept, and words after the depth are ignored, which
    // leaves C24, GL30 and T1.
    WriteHostFile(DrivePath("c/timber/virk.dat"), "head 1\nhead 2\nhead 3\n"
                                                 "0 C24 45 170\n"
                                                 "1 C16 45 95\n"
                                                 "\n"
                                                 "2 GL30 90 225 extra\n"
                                                 "0 T1 36\n");
    const std::vector<CRTimberListEntry> aEntries = aReadTimberList("C:\\timber\\virk.dat");
    ASSERT_EQ(aEntries.size(), 3u);
    EXPECT_EQ(aEntries[0].strGrade, "C24");
    EXPECT_EQ(aEntries[0].nWidth, 45);
    EXPECT_EQ(aEntries[0].nDepth, 170);
    EXPECT_EQ(aEntries[1].strGrade, "GL30");
    EXPECT_EQ(aEntries[1].nDepth, 225);
    EXPECT_EQ(aEntries[2].nWidth, 36);
    EXPECT_EQ(aEntries[2].nDepth, 0) << "a missing field counts as 0";
    // A file that does not exist gives an empty list, so callers need no separate check for it.
    EXPECT_TRUE(aReadTimberList("C:\\timber\\none.dat").empty());
}

// A design file written before the ladder keys existed cannot hold what the
// ladder controls set: they are locked, all but the ones it keeps (the
// ladder width), and stay locked when the switch goes off and on again; a
// truss without a design file, or one whose file has both keys, locks none.
TEST_F(TrussLadderTest, ADesignFileWithoutTheLadderKeysLocksTheControlsItCannotHold)
{
    struct Case
    {
        const char* pszName;
        const char* pszFile;
        bool bLocked;
    } cases[] = {
        {"no design file", nullptr, false},
        {"both ladder keys", "[Ladder]\r\nMatch=0\r\nCreateNogg=0\r\n", false},
        {"no nogging key", "[Ladder]\r\nMatch=0\r\n", true},
        {"no ladder section", "[General]\r\nName=T1\r\n", true},
    };
    // The design file is looked up beside the project file, so this path decides that T1's file is
    // d/jobs/house/T1.zqi.
    m_doc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    // One missing key is enough to lock: a file with Match but no CreateNogg counts the same as
    // one without the whole section.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* p = pPlaced("T1");
        p->vSetMultiple(1);
        const std::filesystem::path file = DrivePath("d/jobs/house/T1.zqi");
        // A file left by an earlier run would turn the case without a design file into another
        // case.
        std::filesystem::remove(file);
        if (c.pszFile != nullptr)
            WriteHostFile(file, c.pszFile);
        // Checks that the document looks where the test has written; with a wrong path every case
        // would quietly run as a truss without a file.
        ASSERT_EQ(p->bDesignFileExists(m_doc.get()), c.pszFile != nullptr) << (LPCTSTR)p->GetDesignFileName(m_doc.get());
        nRun({p}, [&](CKvDialogScript& s) {
            ASSERT_EQ(s.GetCheck(1425), (UINT)BST_CHECKED);
            EXPECT_EQ(s.IsEnabled(1096), !c.bLocked) << "match with truss";
            EXPECT_TRUE(s.IsEnabled(1123)) << "the ladder width is never locked";
            // The first click turns the switch off and the second on again. Switching on enables
            // the ladder controls, so the lock has to be applied again at that moment and not just
            // when the page opens.
            s.Click(1425);
            s.Click(1425);
            EXPECT_EQ(s.IsEnabled(1096), !c.bLocked) << "after the switch went off and on";
            s.Cancel();
        });
        m_doc->pGetTrussAr()->RemoveAll();
        std::filesystem::remove(file);
    }
}
