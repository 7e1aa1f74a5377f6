// The conversion settings: which codes are offered, the lists filled from
// the chosen code's file, and the checks on the location and the loads.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "project/RChangeCodeDlg.h"
#include "project/RCommon.h"

#include <string>
#include <vector>

namespace {

// Runs CRChangeCodeDlg modally against a small set of code files on the test drive. SetUp writes
// the three files, gives the document a location and makes it the forced document the dialog works
// on. Each test first queues the message box and dialog answers, because DoModal does not return
// until the scripted dialog has ended; the script checks the controls while the dialog is open,
// and the test reads the results from the dialog's members afterwards.
class RChangeCodeDlgTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        System("code_UK.int", "[ZOL]\nCodeNr=3\n[Code]\nName=British\n");
        // The two defaults count differently. [KK] Default=2 belongs to the entry "2,Class 2",
        // which stands at list index 1. [BuildingType] Default is a zero-based index, so 7 lies
        // past the five entries, whose last index is 4.
        System("code_ECGB.int", "[ZOL]\nCodeNr=102\n[Code]\nName=Eurocode GB\n[KK]\nShow=1\nDefault=2\n"
                                "TextNr=2\nText_1=1,Class 1\nText_2=2,Class 2\n"
                                "[BuildingType]\nTextNr=5\nDefault=7\nText_1=A\nText_2=B\nText_3=C\nText_4=D\n"
                                "Text_5=E\n");
        // Default=1 is inside this list and stands for its second entry, "Offices".
        System("code_ECIS.int", "[ZOL]\nCodeNr=109\n[Code]\nName=Eurocode IS\n[BuildingType]\nTextNr=2\n"
                                "Default=1\nText_1=Homes\nText_2=Offices\n");
        // Common text 26 is the project's location; the dialog shows it in box 2203.
        m_doc.pGetCommon()->vSetText(26, "Leeds");
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The document is a member of the fixture, so the forced pointer is withdrawn before the
        // document is destroyed.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    void System(const std::string& strName, const std::string& strText)
    {
        WriteHostFile(DrivePath("c/kap/sys/" + strName), strText);
    }
    // Copies a list's entries in the order they stand, so comparing the result with a vector
    // checks number, order and text at once.
    static std::vector<CString> Items(CKvDialogScript& s, int nId)
    {
        std::vector<CString> items;
        for (int i = 0; i < s.GetCount(nId); ++i)
            items.push_back(s.GetItemText(nId, i));
        return items;
    }
    CKapDoc m_doc;
};

TEST_F(RChangeCodeDlgTest, TheProjectsOwnCodeIsOfferedOnlyWhenItIsATargetCode)
{
    // A project on code 3 is offered the two Eurocode files and not its own British one. A project
    // on 102 is offered all three, its own code among them.
    const struct
    {
        short nCode;
        size_t nOffered;
        bool bHasBritish;
    } aCases[] = {{3, 2, false}, {102, 3, true}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nCode);
        m_doc.eDesignCode = c.nCode;
        // The script captures by reference and runs inside DoModal below, within the same loop
        // pass, so c is still alive when it is read.
        CKvTestDriver::AnswerDialog(CRChangeCodeDlg::IDD, [&](CKvDialogScript& s) {
            const std::vector<CString> codes = Items(s, 1159);
            EXPECT_EQ(codes.size(), c.nOffered);
            bool bBritish = false;
            for (const CString& str : codes)
                bBritish = bBritish || str == "British";
            EXPECT_EQ(bBritish, c.bHasBritish);
            // The project's location is the box's entry, and chosen.
            EXPECT_EQ(Items(s, 2203), std::vector<CString>{"Leeds"});
            EXPECT_EQ(s.GetSelection(2203), 0);
            EXPECT_EQ(s.GetText(2203), CString("Leeds"));
            // Both loads start with values in N/m², far above the lower limit that the refusal
            // test further down probes.
            EXPECT_EQ(s.GetText(1001), CString("1500"));
            EXPECT_EQ(s.GetText(1002), CString("550"));
            EXPECT_EQ(s.GetCheck(2205), UINT(BST_CHECKED));
            EXPECT_EQ(s.GetCheck(2040), UINT(BST_CHECKED));
            // Cancel ends the dialog without the checks that OK makes, so no message box answer
            // has to be queued.
            s.Cancel();
        });
        CRChangeCodeDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(RChangeCodeDlgTest, TheCodeFileFillsTheServiceClassesAndCategoriesAndADefaultPastTheListSelectsNothing)
{
    m_doc.eDesignCode = 3;
    CKvTestDriver::AnswerDialog(CRChangeCodeDlg::IDD, [&](CKvDialogScript& s) {
        // A failed ASSERT leaves the script lambda and not the whole test, so the lines after
        // DoModal still run.
        ASSERT_TRUE(s.Select(1159, "Eurocode GB"));
        EXPECT_EQ(Items(s, 1751), (std::vector<CString> {"A", "B", "C", "D", "E"}));
        // Default=7 has no entry among five, and the list is left without a selection instead of
        // falling back to the first or last one.
        EXPECT_EQ(s.GetSelection(1751), -1);
        EXPECT_EQ(Items(s, 1161), (std::vector<CString> {"Class 1", "Class 2"}));
        EXPECT_EQ(s.GetSelection(1161), 1);
        // The first entry of list 1408 is fixed as "(default)"; how many follow is left open.
        EXPECT_GE(s.GetCount(1408), 1);
        EXPECT_EQ(s.GetItemText(1408, 0), CString("(default)"));
        ASSERT_TRUE(s.Select(1159, "Eurocode IS"));
        // Choosing another code replaces the categories: the five of the former file are gone, not
        // added to.
        EXPECT_EQ(Items(s, 1751), (std::vector<CString> {"Homes", "Offices"}));
        EXPECT_EQ(s.GetSelection(1751), 1);
        // Another code chosen: the location is chosen again, not added twice.
        EXPECT_EQ(Items(s, 2203), std::vector<CString>{"Leeds"});
        EXPECT_EQ(s.GetSelection(2203), 0);
        s.Ok();
    });
    CRChangeCodeDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The results follow the code chosen last: 109 is CodeNr in its file, and the category is the
    // list index of "Offices".
    EXPECT_EQ(dlg.m_nTargetCode, 109);
    EXPECT_EQ(dlg.m_nLiveLoadCategory, 1);
    EXPECT_EQ(dlg.m_strLocation, CString("Leeds"));
}

TEST_F(RChangeCodeDlgTest, AnUnsetLocationAndLoadsInKilonewtonsAreRefused)
{
    // Four presses of OK are needed. The first fails on the location, the second on load 1001, the
    // third on load 1002, and the fourth ends the dialog. The answers are queued in that order.
    m_doc.eDesignCode = 3;
    m_doc.pGetCommon()->vSetText(26, "NotSet");
    CKvTestDriver::AnswerMessageBox("Design location must be set", IDOK);
    CKvTestDriver::AnswerMessageBox("The load should be in N/m\xB2!", IDOK);
    CKvTestDriver::AnswerMessageBox("The load should be in N/m\xB2!", IDOK);
    CKvTestDriver::AnswerDialog(CRChangeCodeDlg::IDD, [&](CKvDialogScript& s) {
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        // The blanks around the name are dropped from the result, and a place that is not in the
        // list is accepted.
        s.SetText(2203, "  York ");
        s.SetText(1001, "5");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        // The limit is tried from both sides: 9.5 in box 1002 is refused while 10 in box 1001
        // passes, so 10 itself is still a valid load.
        s.SetText(1001, "10");
        s.SetText(1002, "9.5");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.SetText(1002, "10");
        s.Ok();
    });
    CRChangeCodeDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_dLiveLoad, 10.0);
    EXPECT_EQ(dlg.m_dFloorDeadLoad, 10.0);
    EXPECT_EQ(dlg.m_strLocation, CString("York"));
}

// Which target code the dialog starts on: the project's setting 80 at 1 asks
// for a code 109 or 112, any other value for one of the rest; the choice does
// not hang on the order in which the code files are found.
TEST_F(RChangeCodeDlgTest, TheProjectsSetting80ChoosesWhichEurocodeTheDialogStartsOn)
{
    m_doc.eDesignCode = 3;
    // The value 2 is there to show that the setting is compared with 1 and not merely taken as set
    // or unset: it gives the same code as 0.
    const struct
    {
        int nSetting80;
        const char* pszChosen;
    } aCases[] = {{1, "Eurocode IS"}, {0, "Eurocode GB"}, {2, "Eurocode GB"}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nSetting80);
        m_doc.pGetCommon()->vSetInt(80, c.nSetting80);
        // Filled by the script and compared after DoModal. It is new in each pass, so a script
        // that did not run would leave it empty and fail the comparison.
        CString strChosen;
        CKvTestDriver::AnswerDialog(CRChangeCodeDlg::IDD, [&](CKvDialogScript& s) {
            strChosen = s.GetText(1159);
            s.Cancel();
        });
        CRChangeCodeDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(strChosen, CString(c.pszChosen));
    }
}

// Both texts that stand for no location are refused, whatever their case;
// a postcode typed picks the location list's entry again.
TEST_F(RChangeCodeDlgTest, NoLocationIsRefusedInEitherSpellingAndAPostcodePicksTheListedLocation)
{
    m_doc.eDesignCode = 3;
    for (const char* pszUnset : {"NotSet", "notset", "Unspecified", "UNSPECIFIED"})
    {
        SCOPED_TRACE(pszUnset);
        // Starts each spelling with no message boxes recorded; otherwise the count of one at the
        // end of the pass would grow with every spelling.
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox("Design location must be set", IDOK);
        CKvTestDriver::AnswerDialog(CRChangeCodeDlg::IDD, [&](CKvDialogScript& s) {
            s.SetText(2203, pszUnset);
            s.Ok();
            EXPECT_FALSE(s.IsEnded());
            // Typing the postcode replaces the refused text with entry 0, so the next OK passes
            // without the user choosing a location by hand.
            s.SetText(1000, "LS1 4AP");
            EXPECT_EQ(s.GetSelection(2203), 0);
            EXPECT_EQ(s.GetText(2203), CString("Leeds"));
            s.Ok();
        });
        CRChangeCodeDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strLocation, CString("Leeds"));
        EXPECT_EQ(dlg.m_strPostcode, CString("LS1 4AP"));
        // One box in all means that the second OK raised no further complaint.
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    }
}

} // namespace
