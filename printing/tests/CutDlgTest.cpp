// The batched cutting bill's dialog run headless: which options it offers
// for the lists chosen, the print selection word its OK builds, and the
// settings it remembers.
#include "app/KapApp.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "printing/RCutDlg.h"
#include "printing/tests/ListTestSupport.h"
#include "project/SettingsResolver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the dialog through scripted answers. Each test starts with the remembered list boxes off,
// so a first click on a box turns it on.
class CutDlgTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        vClearChoices();
    }
    // Every list off to start from: the dialog remembers its boxes.
    static void vClearChoices()
    {
        // Key 76 is not in this list, so a value a test gives it survives the clearing.
        for (short nKey : {60, 61, 62, 63, 64, 65, 66, 68, 69, 70, 73, 75, 77, 110})
            vSetSetting(6, nKey, 0);
    }
    void TearDown() override
    {
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        ListTest::TearDown();
    }
    // The answer has to be registered before DoModal, which returns only once the script has
    // closed the dialog.
    INT_PTR nRun(CRCutDlg& dlg, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(228, fn);
        return dlg.DoModal();
    }
};

} // namespace

TEST_F(CutDlgTest, PrintIsOfferedOnlyWithSomethingToProduce)
{
    CRCutDlg dlg;
    EXPECT_EQ(nRun(dlg, [](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetCaption(), CString("Batched cutting bill"));
                  EXPECT_FALSE(s.IsEnabled(IDOK));
                  // Each of the five is clicked on and off alone, so one list is enough for OK and
                  // none is left on for the next id.
                  for (int nId : {1200, 1201, 1258, 1259, 1918}) {
                      s.Click(nId);
                      EXPECT_TRUE(s.IsEnabled(IDOK)) << nId;
                      s.Click(nId);
                      EXPECT_FALSE(s.IsEnabled(IDOK)) << nId;
                  }
                  s.Cancel();
              }),
              IDCANCEL);
}

TEST_F(CutDlgTest, OptimizedMarkingTakesThePickListsMarkingInsteadOfTrussmarks)
{
    CRCutDlg dlg;
    ASSERT_EQ(nRun(dlg, [](CKvDialogScript& s) {
                  s.Click(1201);
                  // Ticked first, so that the later click on 1714 has something to take away.
                  s.Click(1511);
                  s.Click(1258);
                  EXPECT_TRUE(s.IsEnabled(1714));
                  s.Click(1714);
                  EXPECT_EQ(s.GetCheck(1511), UINT(BST_UNCHECKED));
                  EXPECT_FALSE(s.IsEnabled(1511));
                  EXPECT_EQ(s.GetCheck(1806), UINT(BST_CHECKED));
                  EXPECT_FALSE(s.IsEnabled(1806));
                  s.Ok();
              }),
              IDOK);
    // Together the wanted bits are 0x21003. Bit 0x80 must stay clear although 1511 was ticked
    // earlier in the same run.
    EXPECT_EQ(dlg.nFlags & (0x1 | 0x2 | 0x1000 | 0x20000), 0x1 | 0x2 | 0x1000 | 0x20000);
    EXPECT_EQ(dlg.nFlags & 0x80, 0);
    EXPECT_EQ(nGetSetting(6, 73), 1);
    EXPECT_EQ(nGetSetting(6, 68), 0);
}

TEST_F(CutDlgTest, TheWordCarriesPaperOutputAndScope)
{
    struct Case
    {
        const char* pszPaper;
        int nCode;
        long nPaperBits;
    };
    // The mask 0x1E000 below spans the four paper bits. "A3 (2)" carries 0x2000 like plain A3,
    // plus 0x10000. Codes 9 and 8 are the Windows paper numbers of A4 and A3; the sizes with a
    // bracket are stored as negative numbers.
    for (const Case& c : {Case {"A4", 9, 0}, Case {"A3", 8, 0x2000}, Case {"A2 (1)", -1, 0x4000 | 0x8000},
                          Case {"A3 (2)", -5, 0x12000}}) {
        SCOPED_TRACE(c.pszPaper);
        // The OK of the pass before stored its boxes; without clearing, the clicks would turn them
        // off again.
        vClearChoices();
        CRCutDlg dlg;
        ASSERT_EQ(nRun(dlg, [&](CKvDialogScript& s) {
                      s.Click(1259);
                      // Choosing the printer means nothing without a printed list.
                      s.Click(2010);
                      // If 2010 was already on, the click above turned it off, so a second one
                      // brings it back.
                      if (s.GetCheck(2010) != BST_CHECKED)
                          s.Click(2010);
                      s.Click(1455);
                      EXPECT_TRUE(s.Select(1784, c.pszPaper));
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_EQ(dlg.nFlags & 0x1E000, c.nPaperBits);
        EXPECT_EQ(dlg.nFlags & 0x8, 0x8);
        EXPECT_EQ(dlg.nFlags & 0x40, 0);
        EXPECT_EQ(dlg.nFlags & 0x800000, 0x800000);
        EXPECT_EQ(nGetSetting(6, 66), 1);
        EXPECT_EQ(iGetProfileInt("Printer", "PrintCutbillPaperSize", 0, CKapApp::strGetIniPath(TRUE)), c.nCode);
    }
}

TEST_F(CutDlgTest, GroupingsNeedTrussGroups)
{
    // Set once for both passes. The script never clicks 1824, so the passes differ only in the
    // truss's group name.
    vSetSetting(6, 76, 1);
    for (bool bGroups : {false, true}) {
        SCOPED_TRACE(bGroups);
        vClearChoices();
        // Drops the truss of the pass before, so that one truss alone decides whether there are
        // groups.
        m_doc.pGetTrussAr()->RemoveAll();
        pAddMember("A", 0, 0)->m_strGroup = bGroups ? "G1" : "";
        CRCutDlg dlg;
        ASSERT_EQ(nRun(dlg, [&](CKvDialogScript& s) {
                      EXPECT_EQ(s.IsEnabled(1824), bGroups);
                      s.Click(1200);
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_EQ((dlg.nFlags & 0x40000) != 0, bGroups);
    }
}

TEST_F(CutDlgTest, CloseKeepsTheChoicesButPrintsNothing)
{
    CRCutDlg dlg;
    // No Ok or Cancel in the script: the click on 1422 ends the dialog, and with IDOK. A caller
    // therefore has to look at bPrint as well as at the result.
    ASSERT_EQ(nRun(dlg, [](CKvDialogScript& s) {
                  s.Click(1200);
                  s.Click(1422);
                  s.Pump();
              }),
              IDOK);
    EXPECT_EQ(dlg.bPrint, 0);
    EXPECT_EQ(nGetSetting(6, 60), 1);
}
