// The print page: the project's print record and the printer settings are
// shown, OK writes what was set (record and INI keys), Cancel leaves both as
// they were, and the language follows the combo at once but goes back on
// Cancel.
#include "DialogsTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RAutoScale.h"
#include "app/RProjectData.h"
#include "dialogs/RPrefPrn.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "printing/RPrint.h"
#include "project/AppFlags.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Holds the print record and the scale steps outside the page, which gets pointers to both. A test
// can therefore check what OK or Cancel left in them after the page is gone.
class PrefPrnTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&m_doc);
        // These files fill the lists: the two .seq names appear in 1025, frame01.sec in 1375,
        // logo.bmp in 1024, and the two lang_ files give "deu" and "eng" in 1023. The mixed case
        // is deliberate, as the form and picture lists show upper case whatever the file is
        // called.
        for (const char* psz : {"frame01.sec", "Form2.seq", "plan.SEQ", "lang_eng.int", "lang_deu.int", "logo.bmp"})
            WriteHostFile(DrivePath(std::string("c/kap/sys/") + psz), "x");
        // 130 lies above the slider's upper end of 100, so the same entry serves to check the
        // clamping on opening and the untouched value after Cancel.
        WriteAppIni("[Printer]\r\nOpenGLQuality=130\r\nHome=Aarhus\r\n");
        // The flags live in one object shared by the whole process. Their state is saved here and
        // put back in TearDown, so that tests which run later do not see the changes made by OK.
        m_abFlags[0] = CRAppFlags::pInstance()->bGet(3);
        m_abFlags[1] = CRAppFlags::pInstance()->bGet(11);
        CRAppFlags::pInstance()->vSet(3, false);
        CRAppFlags::pInstance()->vSet(11, false);
        m_print = std::make_unique<CRPrint>();
        m_print->strForm[0] = "form2.seq";
        m_print->strLanguage = "eng";
        m_print->bAutoScale = 0;
    }
    void TearDown() override
    {
        CRAppFlags::pInstance()->vSet(3, m_abFlags[0]);
        CRAppFlags::pInstance()->vSet(11, m_abFlags[1]);
        vSetForcedDoc(nullptr);
        DialogsTest::TearDown();
    }
    // Builds a new page and sheet for each call over the same record and steps, so a second call
    // in one test shows what the first one left behind. The handler also receives the page, for
    // controls such as the slider that the script object is not used for.
    int Run(std::function<void(CKvDialogScript&, CRPrefPrn&)> fn)
    {
        CRPrefPrn page(m_print.get(), &m_steps);
        CPropertySheet sheet("Preferences");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(264, [&](CKvDialogScript& s) { fn(s, page); });
        return (int)sheet.DoModal();
    }
    CKapDoc m_doc;
    std::unique_ptr<CRPrint> m_print;
    CRAutoScale m_steps;
    bool m_abFlags[2] = {};
};

// Checks the page as it opens, before anything is changed, and then cancels.
TEST_F(PrefPrnTest, OpeningShowsTheRecordAndTheSettings)
{
    EXPECT_EQ(Run([&](CKvDialogScript& s, CRPrefPrn& page) {
                  ASSERT_EQ(s.GetCount(1025), 3);
                  EXPECT_EQ(s.GetItemText(1025, 0), CString("(none)"));
                  EXPECT_EQ(s.GetItemText(1025, 1), CString("FORM2.SEQ"));
                  EXPECT_EQ(s.GetItemText(1025, 2), CString("PLAN.SEQ"));
                  // The record says "form2.seq" and the list "FORM2.SEQ": the entry is found
                  // regardless of case. Index 0 is "(none)", so the first file is at 1.
                  EXPECT_EQ(s.GetSelection(1025), 1);
                  EXPECT_EQ(s.GetItemText(1375, s.GetSelection(1375)), CString("FRAME01.SEC"));
                  EXPECT_EQ(s.GetSelection(1512), 0);
                  EXPECT_EQ(s.GetItemText(1024, 1), CString("LOGO.BMP"));
                  EXPECT_EQ(((CSliderCtrl*)page.GetDlgItem(1515))->GetPos(), 100);  // 130 is clamped
                  EXPECT_EQ(page.IsDlgButtonChecked(1516), (UINT)BST_CHECKED);
                  ASSERT_EQ(s.GetCount(1023), 3);
                  EXPECT_EQ(s.GetItemText(1023, 1), CString("deu"));
                  EXPECT_EQ(s.GetItemText(1023, s.GetSelection(1023)), CString("eng"));
                  EXPECT_EQ(s.GetText(1150), CString("Aarhus"));
                  EXPECT_EQ(s.GetText(1145), CString("100"));
                  EXPECT_EQ(s.GetText(1597), CString("10,20,50,100,200"));
                  // With the flags cleared and a manual scale, these controls start disabled. The
                  // two scale edits below exclude each other: 1145 takes the manual scale, 1597
                  // the steps for the automatic one.
                  for (int nID : {1150, 1146, 1024, 1708, 1039, 1040, 1023, 1375, 2048})
                      EXPECT_FALSE(s.IsEnabled(nID)) << nID;
                  EXPECT_TRUE(s.IsEnabled(1145));
                  EXPECT_FALSE(s.IsEnabled(1597));
                  s.Cancel();
              }),
              IDCANCEL);
}

// Changes a control of each kind and then looks at every place OK writes to: the record, the scale
// steps, the INI and the application flags. Fields that were not touched are checked too, such as
// the language and Home.
TEST_F(PrefPrnTest, OkWritesTheFieldsSetAndTheirIniKeys)
{
    EXPECT_EQ(Run([&](CKvDialogScript& s, CRPrefPrn& page) {
                  // Index 0 is "(none)", which the record stores as an empty form name.
                  s.Select(1025, 0);
                  s.Select(1512, "PLAN.SEQ");
                  s.Click(1036);
                  ((CSliderCtrl*)page.GetDlgItem(1515))->SetPos(40);
                  // The box starts checked although the INI has no OpenGLFatLines key, so one
                  // click clears it and OK writes 0.
                  s.Click(1516);
                  s.SetText(1145, "250.5");
                  // The empty entry between the commas is dropped: "10,,40" becomes "10,40", both
                  // in the steps object and in the INI.
                  s.SetText(1597, "10,,40");
                  s.Click(1481);
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(m_print->strForm[0], CString(""));
    // The handler never touches this form. The page had preselected FRAME01.SEC, and OK stores
    // that selection in the record.
    EXPECT_EQ(m_print->strForm[1], CString("FRAME01.SEC"));
    EXPECT_EQ(m_print->strForm[2], CString("PLAN.SEQ"));
    EXPECT_EQ(m_print->strForm[3], CString(""));
    EXPECT_EQ(m_print->nGetValue(0), 1);
    EXPECT_EQ(m_print->nGetValue(1), 0);
    EXPECT_DOUBLE_EQ(m_print->dScale, 250.5);
    EXPECT_EQ(m_print->bAutoScale, 0);
    EXPECT_EQ(m_print->strLanguage, CString("eng"));
    EXPECT_EQ(m_steps.strGetText(), CString("10,40"));
    EXPECT_EQ(AppIniValue("AutoScale", "String"), CString("10,40"));
    EXPECT_EQ(AppIniValue("Printer", "OpenGLQuality"), CString("40"));
    EXPECT_EQ(AppIniValue("Printer", "OpenGLFatLines"), CString("0"));
    EXPECT_EQ(AppIniValue("Printer", "Enlarge"), CString("1"));
    EXPECT_EQ(AppIniValue("Printer", "EnlargePLM"), CString("0"));
    EXPECT_EQ(AppIniValue("Printer", "Home"), CString("Aarhus"));
    EXPECT_TRUE(CRAppFlags::pInstance()->bGet(3));
    EXPECT_FALSE(CRAppFlags::pInstance()->bGet(11));
}

// The language is the one field written to the record while the dialog is still open, so Cancel
// has to put it back actively. The other changes must simply never arrive.
TEST_F(PrefPrnTest, CancelLeavesRecordAndSettingsAndRestoresTheLanguage)
{
    struct SCase
    {
        const char* pszName;
        std::vector<const char*> aChoices;
        const char* pszAfterCancel;
    };
    // Cancel goes back by one change. After "deu" it returns to "eng"; after "deu" and then
    // "(none)" it returns to "deu", the value before the last choice, and not to the "eng" the
    // dialog opened with.
    const SCase aCases[] = {
        {"one change", {"deu"}, "eng"},
        {"two changes keep the first", {"deu", "(none)"}, "deu"},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Set again for each case, because the case before leaves its own language in the record.
        m_print->strLanguage = "eng";
        EXPECT_EQ(Run([&](CKvDialogScript& s, CRPrefPrn&) {
                      for (const char* psz : c.aChoices)
                      {
                          s.Select(1023, psz);
                          // Checked inside the handler to show that the record follows the combo
                          // at once. "(none)" is stored as an empty language.
                          EXPECT_EQ(m_print->strLanguage, CString(CString(psz) == "(none)" ? "" : psz));
                      }
                      s.Select(1025, 0);
                      s.Click(1036);
                      s.SetText(1145, "300");
                      s.Click(1481);
                      s.Cancel();
                  }),
                  IDCANCEL);
        EXPECT_EQ(m_print->strLanguage, CString(c.pszAfterCancel));
        // Still in lower case: the record keeps its own spelling and has not taken over the
        // upper-case one from the list.
        EXPECT_EQ(m_print->strForm[0], CString("form2.seq"));
        EXPECT_EQ(m_print->nGetValue(0), 0);
        EXPECT_DOUBLE_EQ(m_print->dScale, 100.0);
        EXPECT_FALSE(CRAppFlags::pInstance()->bGet(3));
        EXPECT_EQ(AppIniValue("Printer", "Enlarge"), CString("0"));
        EXPECT_EQ(AppIniValue("Printer", "OpenGLQuality"), CString("130"));
        // Absent, not 0 or 1: showing a default on the page must not write the key.
        EXPECT_EQ(AppIniValue("Printer", "OpenGLFatLines"), CString("<absent>"));
        EXPECT_EQ(AppIniValue("AutoScale", "String"), CString("<absent>"));
    }
}

// Both limits are valid themselves: 1 and 50000 are stored, while 0.5 and 50001 bring up the
// message. A rejected scale does not keep the sheet open; it still ends with IDOK and the record
// keeps its former 100.
TEST_F(PrefPrnTest, ScalesOutsideOneToFiftyThousandAreReportedAndKept)
{
    struct SCase
    {
        const char* pszTyped;
        double dExpected;
        bool bReported;
    };
    const SCase aCases[] = {
        {"0.5", 100.0, true}, {"1", 1.0, false}, {"50000", 50000.0, false}, {"50001", 100.0, true},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszTyped);
        // Needed for each case: after 50000 was accepted, the rejected 50001 would otherwise leave
        // 50000 and not the expected 100.
        m_print->dScale = 100.0;
        // Clears the recorded message boxes, so that the count below belongs to this case alone.
        CKvTestDriver::Reset();
        if (c.bReported)
            CKvTestDriver::AnswerMessageBox("Specify a scaling factor", IDOK);
        EXPECT_EQ(Run([&](CKvDialogScript& s, CRPrefPrn&) {
                      s.SetText(1145, c.pszTyped);
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_DOUBLE_EQ(m_print->dScale, c.dExpected);
        const auto& boxes = CKvTestDriver::MessageBoxes();
        // Stops the test when the count is wrong, which also protects the access to boxes[0]
        // below.
        ASSERT_EQ(boxes.size(), c.bReported ? 1u : 0u);
        if (c.bReported)
        {
            EXPECT_EQ(boxes[0].strText, CString("Specify a scaling factor between 1 and 50000."));
        }
        CKvTestDriver::Reset();
    }
}

// The record holds two scales, 12.345 set by hand and 420 found automatically. While the automatic
// one is on and marked valid, the disabled edit shows 420.
TEST_F(PrefPrnTest, AutomaticScaleDisablesTheScaleAndShowsTheOneInEffect)
{
    m_print->bAutoScale = 1;
    m_print->dAutoScale = 420.0;
    m_print->bAutoScaleValid = 1;
    m_print->dScale = 12.345;
    EXPECT_EQ(Run([&](CKvDialogScript& s, CRPrefPrn&) {
                  EXPECT_FALSE(s.IsEnabled(1145));
                  EXPECT_TRUE(s.IsEnabled(1597));
                  EXPECT_EQ(s.GetText(1145), CString("420"));
                  // Switching the automatic scale off swaps the two edits at once, without closing
                  // the page. The 75 typed afterwards goes into dScale, and OK also clears
                  // bAutoScale.
                  s.Click(1598);
                  EXPECT_TRUE(s.IsEnabled(1145));
                  EXPECT_FALSE(s.IsEnabled(1597));
                  s.SetText(1145, "75");
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(m_print->bAutoScale, 0);
    EXPECT_DOUBLE_EQ(m_print->dScale, 75.0);
}

// The project's folder takes the place of the system folder and is not merged with it: each list
// holds "(none)" and one file, so FORM2.SEQ, PLAN.SEQ and LOGO.BMP are gone. The language list
// still has three entries, "(none)", "deu" and "eng".
TEST_F(PrefPrnTest, AProjectsOwnFormsFolderReplacesTheSystemFolder)
{
    for (const char* psz : {"own.seq", "stamp.png"})
        WriteHostFile(DrivePath(std::string("c/kap/forms/") + psz), "x");
    m_doc.pGetProjectData()->m_strFormsFolder = "c:\\kap\\forms";
    EXPECT_EQ(Run([&](CKvDialogScript& s, CRPrefPrn&) {
                  ASSERT_EQ(s.GetCount(1025), 2);
                  EXPECT_EQ(s.GetItemText(1025, 1), CString("OWN.SEQ"));
                  ASSERT_EQ(s.GetCount(1024), 2);
                  EXPECT_EQ(s.GetItemText(1024, 1), CString("STAMP.PNG"));
                  // The languages stay in the system folder.
                  EXPECT_EQ(s.GetCount(1023), 3);
                  s.Cancel();
              }),
              IDCANCEL);
    m_doc.pGetProjectData()->m_strFormsFolder.Empty();
}

} // namespace
