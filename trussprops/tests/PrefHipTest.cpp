// The hip, hip 2, hip mono, valley and stub pages of the truss design
// settings: what they read and write, the rules between their controls, and
// the settings they act on at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "project/RCommon.h"
#include "trussprops/RPrefHip.h"
#include "trussprops/RPrefValley.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

#include <string>

namespace
{
// Text box, Code, Pricing, Trussmarks, Standard load, Material, Main, Hip, Hip 2,
// Hip mono, Valley, Gable ladder, Infill, Stub.
constexpr int nHipTab = 7, nHip2Tab = 8, nHipMonoTab = 9, nValleyTab = 10, nStubTab = 13;

// Fixture that opens the settings sheet modally and lets a script work its controls. A test seeds
// the project's numbered settings before it builds the sheet, checks controls inside the script,
// and checks stored settings after nRun returns, when Ok or Cancel has taken effect.
class PrefHipTest : public TrussPagesTest
{
protected:
    int nRun(CRTrussPref& sheet, int nTab, std::function<void(CKvDialogScript&)> fn)
    {
        // The answer has to be in place before nDoModalEx, which does not return until the dialog
        // closes, so each script ends in Ok or Cancel. The sheet can be captured by reference
        // because it outlives the modal call.
        CKvTestDriver::AnswerDialog(266, [&sheet, nTab, fn](CKvDialogScript& s) {
            // The page is made active first because pages reuse control ids: 1111 and 1132 are
            // worked on both the hip and the valley page.
            sheet.SetActivePage(nTab);
            fn(s);
        });
        const int nResult = sheet.nDoModalEx(-1);
        *sheet.m_pnStartPage = 0;
        return nResult;
    }
    void vWriteSystemFile(const std::string& strName, const std::string& strText)
    {
        WriteHostFile(DrivePath("c/kap/sys/" + strName), strText);
    }
    CRCommon& common() { return *m_doc->pGetCommon(); }
};
} // namespace

TEST_F(PrefHipTest, TheHipPageKeepsItsRulesAndHandsTheTemplateFlagToHip2)
{
    common().vSetInt(25, 3);
    common().vSetReal(32, 1200.0);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, nHipTab, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(1335)) << "the flying rafter length of type 3";
        EXPECT_FALSE(s.IsEnabled(1137)) << "no cut length for type 3";
        EXPECT_EQ(s.GetText(1335), "1200");
        ASSERT_TRUE(s.Select(1132, 4));
        EXPECT_FALSE(s.IsEnabled(1858)) << "the hip diagonal chamfer has no perpendicular";
        ASSERT_TRUE(s.Select(1111, 0));
        EXPECT_FALSE(s.IsVisible(1335));
        EXPECT_TRUE(s.IsEnabled(1137));
        if (s.GetCheck(1505) != BST_CHECKED)
            s.Click(1505);
        // The tab is changed before Ok, so Hip 2 has to follow the tick of 1505 while the sheet is
        // still open.
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nHip2Tab));
        EXPECT_FALSE(s.IsEnabled(1660));
        EXPECT_FALSE(s.IsEnabled(1810));
        s.Ok();
    });
    EXPECT_EQ(common().nGetInt(24), 4);
    EXPECT_EQ(common().nGetInt(25), 0);
    EXPECT_EQ(common().nGetInt(142), 1);
}

TEST_F(PrefHipTest, TheSpinOfASeriesRunsOverItsWebsBeyondTheFourShown)
{
    vWriteSystemFile("hipdef02.dat", "[Index]\r\nSerie_1=Short\r\nSerie_2=Long\r\n"
                                     "[Short]\r\nMin=2000\r\nMax=4000\r\nWeb_1=A\r\nWeb_2=B\r\nWeb_3=C\r\nWeb_4=D\r\n"
                                     "[Long]\r\nMin=5000\r\nMax=9000\r\nWeb_1=A\r\nWeb_2=B\r\nWeb_3=C\r\nWeb_4=D\r\n"
                                     "Web_5=E\r\nWeb_6=F\r\nWeb_7=G\r\n");
    common().vSetInt(54, 0);
    // The series is stored by name, so the page has to find its row: Long is row 2, after (none)
    // and Short.
    common().vSetText(1, "Long");
    CRTrussPref sheet("Settings truss");
    nRun(sheet, nHip2Tab, [&sheet](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(1135), 3) << "(none) and the two series";
        EXPECT_EQ(s.GetItemText(1135, s.GetSelection(1135)), "Long");
        EXPECT_TRUE(s.IsVisible(1244));
        EXPECT_EQ(s.GetText(1210), "Spans: 5000 - 9000");
        auto* pSpin = static_cast<CSpinButtonCtrl*>(s.GetDialog()->GetDescendantWindow(1244));
        // Both start at -1, which no check expects, so a range that was never filled in cannot
        // pass. Long has seven webs and four are shown, so the top position is 7 - 4 = 3.
        int nLower = -1, nUpper = -1;
        pSpin->GetRange32(nLower, nUpper);
        EXPECT_EQ(nLower, 0);
        EXPECT_EQ(nUpper, 3);
        ASSERT_TRUE(s.Select(1135, 1));
        EXPECT_FALSE(s.IsVisible(1244)) << "four webs fit without scrolling";
        ASSERT_TRUE(s.Select(1135, 0));
        EXPECT_EQ(s.GetText(1210), "");
        s.Ok();
    });
    EXPECT_EQ(std::string(common().strGetText(1)), "") << "(none) stores no series";
}

TEST_F(PrefHipTest, HipMonoCutsAreKeptPerTypeAndTheSeparateDimensionIsUndoneByCancel)
{
    common().vSetInt(39, 2);
    common().vSetInt(182, 0);
    {
        CRTrussPref sheet("Settings truss");
        nRun(sheet, nHipMonoTab, [this](CKvDialogScript& s) {
            ASSERT_TRUE(s.Select(1252, 1));
            ASSERT_TRUE(s.Select(1215, 2)) << "Long";
            // Going to another type and back shows that the cut is kept per type: row 2 of 1215
            // has to return together with type row 1.
            ASSERT_TRUE(s.Select(1252, 2));
            ASSERT_TRUE(s.Select(1252, 1));
            EXPECT_EQ(s.GetItemText(1215, s.GetSelection(1215)), "Long");
            // This setting changes at the click, before Ok, so Cancel has to put the old value
            // back: 182 goes from 0 to 1 and then to 0 again.
            s.Click(1692);
            EXPECT_EQ(common().nGetInt(182), 1) << "the other pages see it at once";
            s.Cancel();
        });
    }
    EXPECT_EQ(common().nGetInt(182), 0);
    EXPECT_EQ(common().nGetInt(39), 2);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, nHipMonoTab, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1252, 1));
        ASSERT_TRUE(s.Select(1215, 2));
        s.Ok();
    });
    EXPECT_EQ(common().nGetInt(39), 0);
    EXPECT_EQ(sheet.m_bUpdateViews, 1) << "the cut of the shown type changed";
}

TEST_F(PrefHipTest, ValleyReferenceTypeAndWidths)
{
    m_doc->m_strJobFolder = "c:\\job";
    // Three heading lines come first, then a kind, a grade and two sizes on each line. Width 45
    // occurs twice under kind 0 but gets one row, and 70 is dropped for its kind 1.
    WriteHostFile(DrivePath("c/job/VIRK.dat"),
                  "head\nhead\nhead\n0 C24 45 95\n1 X 70 70\n0 C24 36 120\n0 C16 45 145\n");
    common().vSetInt(227, 0);
    // 45.7 is not a width in the list. The page chooses 45 for it and Ok stores 45.0, so pressing
    // Ok can change this setting without a new choice.
    common().vSetReal(153, 45.7);
    common().vSetInt(29, 1);
    common().vSetInt(28, -2);
    m_doc->eDesignCode = 3;
    CRTrussPref sheet("Settings truss");
    nRun(sheet, nValleyTab, [&sheet](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(1123), 3) << "Follow truss, 36 and 45; kind 1 lines are left out";
        EXPECT_EQ(s.GetItemText(1123, s.GetSelection(1123)), "45");
        EXPECT_EQ(s.GetSelection(1132), 0) << "a bottom chord extension may keep the half chamfer";
        EXPECT_FALSE(s.IsEnabled(1198));
        ASSERT_TRUE(s.Select(1111, 0));
        EXPECT_EQ(s.GetSelection(1132), 1) << "the top chord extension turns it into a chamfer";
        ASSERT_TRUE(s.Select(1111, 1));
        ASSERT_TRUE(s.Select(1132, 0));
        ASSERT_TRUE(s.Select(1022, 2));
        s.SetText(1000, "1500");
        CWnd* pPage = sheet.GetActivePage();
        // This is the notice an edit box gives its parent on losing focus: control id in the low
        // word, EN_KILLFOCUS in the high word, the control's handle as lParam. After it the 1500
        // reads 1200 in the box, before Ok stores it.
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(1000, EN_KILLFOCUS), (LPARAM)pPage->GetDlgItem(1000)->m_hWnd);
        EXPECT_EQ(s.GetText(1000), "1200") << "British codes limit it";
        s.Ok();
    });
    EXPECT_EQ(common().nGetInt(28), -2);
    EXPECT_DOUBLE_EQ(common().dGetReal(153), 45.0);
    EXPECT_DOUBLE_EQ(common().dGetReal(53), 1200.0);
}

// A stored width of 0 and a project without its timber list both choose
// "Follow truss"; the valley web dimension is limited only under British
// codes; the movement is open only with both supports ticked.
TEST_F(PrefHipTest, ValleyWidthsWithoutAListAndTheRulesOutsideBritishCodes)
{
    m_doc->m_strJobFolder = "c:\\job";
    common().vSetInt(227, 0);
    common().vSetInt(104, 1);
    common().vSetInt(106, 0);
    m_doc->eDesignCode = 15;
    struct Case
    {
        const char* pszName;
        bool bList;
        double dStored;
        int nCount;
    };
    // The first case has a list but a stored 0, the second a stored 45 but no list to find it in.
    // Both have to land on row 0; the counts include the Follow truss row.
    const Case cases[] = {{"the list and width 0", true, 0.0, 3}, {"no list", false, 45.0, 1}};
    for (const Case& c : cases)
    {
        // The file of an earlier case would otherwise serve the case without a list. Removing a
        // file that is not there is no error.
        std::filesystem::remove(DrivePath("c/job/VIRK.dat"));
        if (c.bList)
            WriteHostFile(DrivePath("c/job/VIRK.dat"), "head\nhead\nhead\n0 C24 45 95\n0 C24 36 120\n");
        common().vSetReal(153, c.dStored);
        CRTrussPref sheet("Settings truss");
        nRun(sheet, nValleyTab, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCount(1123), c.nCount) << c.pszName;
            EXPECT_EQ(s.GetSelection(1123), 0) << c.pszName;
            EXPECT_EQ(s.GetItemText(1123, 0), "Follow truss") << c.pszName;
            s.Cancel();
        });
    }
    CRTrussPref sheet("Settings truss");
    nRun(sheet, nValleyTab, [&sheet](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(1429)) << "the web support is not ticked";
        s.Click(1435);
        EXPECT_TRUE(s.IsEnabled(1429));
        // This click takes the tick from 1428, which closes the web support 1435 and with it the
        // movement 1429, although 1435 was ticked just before.
        s.Click(1428);
        EXPECT_FALSE(s.IsEnabled(1435));
        EXPECT_FALSE(s.IsEnabled(1429));
        ASSERT_TRUE(s.Select(1022, 2));
        s.SetText(1000, "1500");
        CWnd* pPage = sheet.GetActivePage();
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(1000, EN_KILLFOCUS), (LPARAM)pPage->GetDlgItem(1000)->m_hWnd);
        EXPECT_EQ(s.GetText(1000), "1500") << "no limit outside British codes";
        s.Ok();
    });
    EXPECT_DOUBLE_EQ(common().dGetReal(53), 1500.0);
}

TEST_F(PrefHipTest, TheStubCutUpdatesTheModelOnlyWhenItChanges)
{
    common().vSetInt(97, 0);
    common().vSetInt(235, 0);
    CRTruss* pStub = pPlaced("S1");
    {
        CRTrussPref sheet("Settings truss");
        nRun(sheet, nStubTab, [](CKvDialogScript& s) {
            EXPECT_EQ(s.GetItemText(1095, s.GetSelection(1095)), "Chamfer");
            EXPECT_FALSE(s.IsEnabled(1839));
            ASSERT_TRUE(s.Select(1838, 2));
            EXPECT_TRUE(s.IsEnabled(1839)) << "a long wedge has a length";
            // The wedge goes back to row 0 before Ok, so what counts is the value at Ok and not
            // that a control was touched: no update of the views is asked for.
            ASSERT_TRUE(s.Select(1838, 0));
            s.Ok();
        });
        EXPECT_EQ(sheet.m_bUpdateViews, 0);
    }
    // The long wedge now belongs to the placed truss and not to the project's setting, so the page
    // has to look at the trusses as well to open 1839 from the start.
    pStub->vSetRaiseSup(1, 2);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, nStubTab, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsEnabled(1839)) << "a member with a long wedge keeps the length editable";
        ASSERT_TRUE(s.Select(1095, 2));
        s.Ok();
    });
    EXPECT_EQ(common().nGetInt(97), 1);
    EXPECT_EQ(sheet.m_bUpdateViews, 1);
}
