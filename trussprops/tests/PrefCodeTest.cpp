// The design-code page: the code list and the controls each code file
// offers, snow zones and their loads, the project settings it writes, the
// members' code records in the truss sheet, Apply, and Cancel undoing the
// code chosen meanwhile.
#include <gtest/gtest.h>

#include "dialogs/RPropSheet.h"
#include "loads/RLoadArea.h"
#include "project/RCodeSettings.h"
#include "project/RCommon.h"
#include "trussprops/RPrefCode.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

#include <string>

namespace
{
// Resource id under which the driver recognises the page when it opens.
constexpr UINT nCodePage = 269;
// General, Section, Text box, Code.
constexpr int nCodeTab = 3;

// Supplies a small set of code files and two helpers. The files differ on purpose in the sections
// they have, so the tests can see which controls a file brings with it.
class PrefCodeTest : public TrussPagesTest
{
protected:
    // The numbers given here are the ones the tests use: British 3, Danish 4, one file with 11 and
    // Eurocode GB 102.
    void SetUp() override
    {
        TrussPagesTest::SetUp();
        vWriteCode("UK", "[ZOL]\nCodeNr=3\n[Code]\nName=British\nSnow=0.6\nWind=1.2\n");
        // The richest file: three service classes with the second as default, three zones of which
        // the last has -1 in place of a load, and two load cases.
        vWriteCode("DN", "[ZOL]\nCodeNr=4\n[Code]\nName=Danish\nSnow=0.9\nWind=0.7\n"
                         "[KK]\nShow=1\nDefault=2\nDesc=Service class:\nTextNr=3\nText_1=1,Dry\nText_2=2,Humid\n"
                         "Text_3=3,Wet\n[SnowZone]\nTextNr=3\nDesc=Zone:\nDefault=1\nText_1=Z1,1\nText_2=Z2,1\n"
                         "Text_3=Own,-1\n[LoadCase]\nCases=1,2\nCase_1=Dead\nCase_2=Snow\n");
        vWriteCode("PL", "[ZOL]\nCodeNr=11\n");
        // This file does list a zone, so a test can show that the page offers no zone list under
        // this code all the same.
        vWriteCode("ECGB", "[ZOL]\nCodeNr=102\n[Code]\nName=Eurocode GB\n[SnowZone]\nTextNr=1\nText_1=A,500\n");
    }
    void vWriteCode(const std::string& strId, const std::string& strText)
    {
        WriteHostFile(DrivePath("c/kap/sys/code_" + strId + ".int"), strText);
    }
    // The page alone in a sheet, in settings mode.
    INT_PTR nRunSettings(std::function<void(CKvDialogScript&, CRPrefCode&)> fn)
    {
        // Sheet and page live on the stack until DoModal returns. The answer has to be registered
        // before DoModal, which blocks until the script closes the sheet, and the settings flag
        // before the page is opened. The script also receives the page, so it can call its methods
        // directly.
        CRPropertySheet sheet("Settings");
        CRPrefCode page;
        page.m_bSettingsMode = true;
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(nCodePage, [&](CKvDialogScript& s) { fn(s, page); });
        return sheet.DoModal();
    }
    // Finds an entry by its text, so the tests do not depend on the order in which the files were
    // listed; -1 when there is no such entry.
    static int nItemOf(CKvDialogScript& s, int nID, const char* pszText)
    {
        for (int i = 0; i < s.GetCount(nID); ++i)
            if (s.GetItemText(nID, i) == pszText)
                return i;
        return -1;
    }
};
} // namespace

TEST_F(PrefCodeTest, TheCodeFilesMakeTheListAndDecideTheControls)
{
    m_doc->eDesignCode = 4;
    // The stored class 3 differs from the file's default of 2, so "Wet" can only come from the
    // project.
    m_doc->pGetCommon()->vSetInt(15, 3);
    nRunSettings([](CKvDialogScript& s, CRPrefCode&) {
        // Four files were written and one of them is left out.
        EXPECT_EQ(s.GetCount(1159), 3) << "code 11 is never listed";
        EXPECT_EQ(s.GetItemText(1159, s.GetSelection(1159)), "Danish");
        EXPECT_TRUE(s.IsVisible(1161));
        EXPECT_EQ(s.GetText(1190), "Service class:");
        EXPECT_EQ(s.GetItemText(1161, s.GetSelection(1161)), "Wet") << "the project's class, not the default";
        EXPECT_FALSE(s.IsVisible(1409)) << "Eire only under the British code";
        EXPECT_TRUE(s.IsVisible(1712)) << "moisture only under code 4";
        EXPECT_TRUE(s.IsVisible(1662)) << "altitude under code 4";
        EXPECT_FALSE(s.IsVisible(1663)) << "load distribution: every code with an altitude but 4";
        EXPECT_TRUE(s.IsVisible(1971));
        EXPECT_FALSE(s.IsVisible(1164)) << "no safety classes in this file";
        // Changing the code inside the open page shows that the controls follow the choice and not
        // only the opening state.
        ASSERT_TRUE(s.Select(1159, nItemOf(s, 1159, "Eurocode GB")));
        EXPECT_TRUE(s.IsVisible(1663)) << "load distribution under code 102";
        s.Cancel();
    });
}

TEST_F(PrefCodeTest, WithoutAListedCodeTheLoadLabelsStillNameTheirUnit)
{
    // No file written in SetUp has this number, so the page opens with nothing selected.
    m_doc->eDesignCode = 77;
    nRunSettings([](CKvDialogScript& s, CRPrefCode&) {
        ASSERT_LT(s.GetSelection(1159), 0) << "no file for code 77";
        for (int nID : {1317, 1318}) {
            const std::string strLabel(s.GetText(nID));
            // A "%s" left in the text would mean that the unit was not filled in; the last two
            // characters show that the closing part of the label is still there.
            EXPECT_EQ(strLabel.find("%s"), std::string::npos) << strLabel;
            EXPECT_EQ(strLabel.substr(strLabel.size() - 2), "):") << strLabel;
        }
        s.Cancel();
    });
}

// The code goes from 4 to 3 as soon as it is chosen, while the page is still open, and Cancel must
// bring back 4 together with the flags and the load cases that depend on it.
TEST_F(PrefCodeTest, ChoosingACodeActsAtOnceAndCancelUndoesIt)
{
    m_doc->eDesignCode = 4;
    m_doc->pGetCommon()->vSetFlag(7, 1);
    m_doc->pGetCommon()->vSetFlag(23, 0);
    auto* pArea = new CRLoadArea();
    pArea->m_aPnts.Add(CGPoint(0, 0));
    pArea->m_aPnts.Add(CGPoint(1000, 0));
    m_doc->pGetLoadAreaAr()->Add(pArea);
    // Two cases are read from the Danish file. The British file has no load case section, so
    // finding two again after Cancel shows that they were restored.
    pArea->vReadLoadCases(2, m_doc->strGetCodeFile());
    ASSERT_EQ(pArea->m_aLoadCases.GetSize(), 2);
    nRunSettings([this](CKvDialogScript& s, CRPrefCode&) {
        ASSERT_TRUE(s.Select(1159, nItemOf(s, 1159, "British")));
        EXPECT_EQ(m_doc->eDesignCode, 3);
        EXPECT_TRUE(s.IsVisible(1409));
        EXPECT_FALSE(s.IsVisible(1161));
        s.Cancel();
    });
    EXPECT_EQ(m_doc->eDesignCode, 4);
    EXPECT_EQ(m_doc->bGetCommonFlag(7), 1) << "opening the page keeps the flag";
    EXPECT_EQ(m_doc->bGetCommonFlag(23), 0);
    EXPECT_EQ(pArea->m_aLoadCases.GetSize(), 2) << "the load cases of the restored code are back";
    // The area is taken out of the document before it is deleted, so the list does not keep a
    // dangling pointer.
    m_doc->pGetLoadAreaAr()->RemoveAll();
    delete pArea;
}

TEST_F(PrefCodeTest, ReselectingTheCodeBringsBackItsSnowAndWind)
{
    m_doc->eDesignCode = 3;
    // The starting values differ from those of the file, so the results at the end must come from
    // the page.
    m_doc->pGetCommon()->vSetReal(13, 100.0);
    m_doc->pGetCommon()->vSetReal(14, 200.0);
    nRunSettings([](CKvDialogScript& s, CRPrefCode&) {
        // This typed value is given up when the code is selected again, even though British was
        // already the current code.
        s.SetText(1162, "0.35");
        ASSERT_TRUE(s.Select(1159, nItemOf(s, 1159, "British")));
        EXPECT_EQ(s.GetText(1162), "0.6");
        EXPECT_EQ(s.GetText(1163), "1.2");
        s.Ok();
    });
    // The page shows loads a thousand times smaller than they are stored: 0.6 becomes 600 and 1.2
    // becomes 1200.
    EXPECT_NEAR(m_doc->dGetCommonReal(13), 600.0, 1e-9);
    EXPECT_NEAR(m_doc->dGetCommonReal(14), 1200.0, 1e-9);
}

TEST_F(PrefCodeTest, SnowZoneLoads)
{
    m_doc->eDesignCode = 4;
    nRunSettings([this](CKvDialogScript& s, CRPrefCode& page) {
        // The altitude enters the load formula, so it is fixed at 0 before the loads are checked.
        s.SetText(1662, "0");
        // (140/760)^2 is about 0.034, and with 0.19 added about 0.224. That is below 0.65, so 0.65
        // counts: times 1.25 it is 0.8125, or 812.5 as stored.
        EXPECT_DOUBLE_EQ(page.dGetZoneSnowLoad(2), 812.5) << "max(0.65, (140/760)^2 + 0.19) x 1.25";
        // -1 is the answer both for a zone without a load of its own and for a number beyond the
        // list.
        EXPECT_DOUBLE_EQ(page.dGetZoneSnowLoad(3), -1.0);
        EXPECT_DOUBLE_EQ(page.dGetZoneSnowLoad(9), -1.0);
        ASSERT_TRUE(s.Select(1971, 0));
        EXPECT_EQ(s.GetText(1162), "0.65") << "the zone's load, as shown";
        EXPECT_FALSE(s.IsEnabled(1162)) << "a zone with a load fixes the snow";
        // The script can write into the disabled edit; the value serves to show that the next zone
        // does not overwrite it.
        s.SetText(1162, "0.5");
        ASSERT_TRUE(s.Select(1971, 2));
        EXPECT_TRUE(s.IsEnabled(1162));
        EXPECT_EQ(s.GetText(1162), "0.5") << "a zone without a load leaves the snow alone";
        ASSERT_TRUE(s.Select(1159, nItemOf(s, 1159, "Eurocode GB")));
        EXPECT_FALSE(s.IsVisible(1971)) << "Eurocodes have no zone list here";
        EXPECT_DOUBLE_EQ(page.dGetZoneSnowLoad(1), -1.0) << "no zones listed";
        s.Cancel();
    });
}

TEST_F(PrefCodeTest, TheToleranceIsHeldAtTheCodesSmallest)
{
    struct SCase
    {
        const char* pszTyped;
        double dStored;
    };
    // Below the smallest value, above it, and blank: 3 is raised to 5, 7 stays, and an empty field
    // is stored as -1.
    const SCase aCases[] = {{"3", 5.0}, {"7", 7.0}, {"", -1.0}};
    for (const SCase& c : aCases)
    {
        m_doc->eDesignCode = 3;
        // 6 is none of the expected results, so a page that stored nothing would fail each case.
        m_doc->pGetCommon()->vSetReal(139, 6.0);
        nRunSettings([&c](CKvDialogScript& s, CRPrefCode&) {
            s.SetText(2112, c.pszTyped);
            s.Ok();
        });
        EXPECT_DOUBLE_EQ(m_doc->dGetCommonReal(139), c.dStored) << c.pszTyped;
    }
    // The way back: a stored -1 must show as an empty field and not as a number.
    m_doc->pGetCommon()->vSetReal(139, -1.0);
    nRunSettings([](CKvDialogScript& s, CRPrefCode&) {
        EXPECT_EQ(s.GetText(2112), "");
        s.Cancel();
    });
}

TEST_F(PrefCodeTest, MembersShowOnlyWhatTheyShareAndKeepWhatTheyDoNot)
{
    m_doc->eDesignCode = 4;
    CRTruss* a = pPlaced("A1");
    CRTruss* b = pPlaced("B1");
    // The members differ in class and agree in snow, so one control should come up empty and the
    // other filled.
    a->pGetCodeSettings()->vSetClimateClass(1);
    b->pGetCodeSettings()->vSetClimateClass(3);
    a->pGetCodeSettings()->vSetSnow(900.0);
    b->pGetCodeSettings()->vSetSnow(900.0);
    a->pGetCodeSettings()->vSetActive(true);
    b->pGetCodeSettings()->vSetActive(true);
    // Both start from the same state 2, so the fall to 1 at the end can be put down to the changed
    // wind.
    a->m_nDesignState = b->m_nDesignState = 2;
    nRunSheet(nCodeTab, {a, b}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(1161), -1);
        EXPECT_EQ(s.GetText(1162), "0.9");
        // In the truss sheet the code itself cannot be changed, and the tolerance is not offered.
        EXPECT_FALSE(s.IsEnabled(1159));
        EXPECT_FALSE(s.IsVisible(2112));
        s.SetText(1163, "0.45");
        s.Ok();
    });
    // The class combo had no selection, and OK must not turn that into a common value.
    EXPECT_EQ(a->pGetCodeSettings()->nGetClimateClass(), 1);
    EXPECT_EQ(b->pGetCodeSettings()->nGetClimateClass(), 3);
    EXPECT_NEAR(a->pGetCodeSettings()->dGetWind(), 450.0, 1e-9);
    EXPECT_NEAR(b->pGetCodeSettings()->dGetWind(), 450.0, 1e-9);
    EXPECT_EQ(a->m_nDesignState, 1) << "a changed record wants a new design";
    EXPECT_EQ(b->m_nDesignState, 1);
}

TEST_F(PrefCodeTest, ApplyGivesEveryMemberThePagesValuesButNotItsSwitches)
{
    m_doc->eDesignCode = 4;
    m_doc->pGetCommon()->vSetInt(17, 1);
    m_doc->pGetCommon()->vSetInt(229, 0);
    CRTruss* a = pPlaced("A1");
    a->pGetCodeSettings()->vSetSnowLine1(1);
    a->m_nDesignState = 2;
    // The question is answered in advance, because it comes up while the command is being handled.
    CKvTestDriver::AnswerMessageBox(62942, IDYES);
    nRunSettings([](CKvDialogScript& s, CRPrefCode& page) {
        s.SetText(1163, "0.8");
        // The command is sent straight to the page. The script then cancels, so the wind of 800
        // found afterwards must have been written by the command itself and not by OK.
        page.SendMessage(WM_COMMAND, 1248);
        s.Cancel();
    });
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_NEAR(a->pGetCodeSettings()->dGetWind(), 800.0, 1e-9);
    EXPECT_TRUE(a->pGetCodeSettings()->bGetActive());
    EXPECT_EQ(a->pGetCodeSettings()->nGetSnowLine1(), 1) << "the snow line switch stays the member's";
    EXPECT_EQ(a->m_nDesignState, 1);
}

// The limit is a difference of 0.01: 25 and 25.005 are 0.005 apart and show a value, while 25 and
// 25.5 leave the field empty.
TEST_F(PrefCodeTest, MembersShowTheirInternalPressureWhenItAgreesWithinAHundredth)
{
    struct Case
    {
        const char* pszName;
        double dOther;
        bool bShown;
    };
    const Case aCases[] = {{"equal", 25.0, true}, {"within a hundredth", 25.005, true}, {"further apart", 25.5, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRTruss* a = pPlaced("A1");
        CRTruss* b = pPlaced("B1");
        a->m_aLoadValues[0] = 25.0;
        b->m_aLoadValues[0] = c.dOther;
        nRunSheet(nCodeTab, {a, b}, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(2046).IsEmpty(), !c.bShown) << s.GetText(2046).GetString();
            s.Cancel();
        });
    }
}

// At opening the zone list shows the zone whose load is the project's snow
// load as the page shows it, else the zone without a load of its own,
// whatever zone the project had stored.
TEST_F(PrefCodeTest, OpeningPicksTheZoneWhoseLoadIsTheSnowShown)
{
    m_doc->eDesignCode = 4;
    struct Case
    {
        const char* pszName;
        double dSnow;
        int nZone;
    };
    // The first two loads are those of zones 1 and 2 in the Danish file, and 500 matches neither.
    // The zone column counts list entries from 0, so 2 is the third zone, the one without a load.
    const Case aCases[] = {
        {"zone 1's load", 650.0, 0},
        {"zone 2's load, rounded as shown", 812.5, 1},
        {"no zone's load: the zone without one", 500.0, 2},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc->pGetCommon()->vSetReal(13, c.dSnow);
        // The two stored integers are the same in each round, so only the snow load can account
        // for the different selections.
        m_doc->pGetCommon()->vSetInt(179, 0);
        m_doc->pGetCommon()->vSetInt(267, 1);
        nRunSettings([&](CKvDialogScript& s, CRPrefCode&) {
            EXPECT_EQ(s.GetSelection(1971), c.nZone);
            s.Cancel();
        });
    }
}

// Leaving the page after a load or class changed tells that only new
// trusses follow, when the project has trusses; otherwise it says nothing.
TEST_F(PrefCodeTest, LeavingTheChangedPageOfAProjectWithTrussesSaysOnlyNewTrussesFollow)
{
    m_doc->eDesignCode = 3;
    struct Case
    {
        const char* pszName;
        bool bTruss, bChange, bTold;
    };
    const Case aCases[] = {
        {"a changed wind load with trusses", true, true, true},
        {"nothing changed", true, false, false},
        {"no trusses", false, true, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Clears what the driver gathered in the round before, so the check for unexpected dialogs
        // concerns this round alone.
        CKvTestDriver::Reset();
        if (c.bTruss)
            pPlaced("T1");
        CString strMessage;
        // The answer is registered only when the message is due. If the dialog came up in another
        // case, it would have no answer waiting and the check further down is there to catch it.
        if (c.bTold)
            CKvTestDriver::AnswerDialog(344, [&](CKvDialogScript& s) {
                strMessage = s.GetText(1300);
                s.Ok();
            });
        nRunSettings([&](CKvDialogScript& s, CRPrefCode&) {
            if (c.bChange)
                s.SetText(1163, "1.5");
            s.Ok();
        });
        // Find gives 0 when the message begins with this sentence and -1 for the empty string left
        // when no dialog came, so one comparison serves both outcomes.
        EXPECT_EQ(strMessage.Find("Changing this value will only affect new trusses in this project.") == 0, c.bTold)
            << (LPCTSTR)strMessage;
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        // The last case needs a project without trusses, so those of the earlier rounds have to
        // go.
        m_doc->pGetTrussAr()->RemoveAll();
    }
}
