// The display colour page: the reset buttons follow the colours' distance
// from their defaults, a cancelled colour chooser changes nothing, OK
// stores the table and the two switches, Cancel leaves both alone.
#include "DialogsTestSupport.h"

#include "dialogs/RShowColor.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/AppFlags.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "view3d/RColorTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the colour page in a modal sheet and checks its list, its buttons, the shared colour table,
// the application flags and the INI. The table outlives a single page, so it is freed before and
// after each test to keep stored colours from reaching the next one. A test selects a row, queues
// an answer for the colour chooser and then triggers it, so two dialogs are scripted, one inside
// the other.
class ShowColorTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        vFreeColorTable();
        CRAppFlags::pInstance()->vLoad();
    }
    void TearDown() override
    {
        vFreeColorTable();
        DialogsTest::TearDown();
    }
    int Run(CRShowColor& page, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("Drawing preferences");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(403, std::move(fn));
        return (int)sheet.DoModal();
    }
    static void vSelect(CRShowColor& page, int nRow)
    {
        // Changing the state makes the list notify its parent, as a user's click would, and the
        // page updates its buttons from that.
        page.m_list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    static void vChooseColour(COLORREF cr)
    {
        // Only queues the answer, so it must be called before the click that opens the chooser.
        // The colour is captured by value because the script runs after this function has
        // returned.
        CKvTestDriver::AnswerDialog(KV_IDD_COLORDIALOG, [cr](CKvDialogScript& s) {
            s.SetText(706, std::to_string(GetRValue(cr)).c_str());
            s.SetText(707, std::to_string(GetGValue(cr)).c_str());
            s.SetText(708, std::to_string(GetBValue(cr)).c_str());
            s.Ok();
        });
    }
};

TEST_F(ShowColorTest, RowsFollowTheDisplayOrderAndTheResetButtonsTheDefaults)
{
    CRShowColor page;
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  ASSERT_EQ(page.m_list.GetItemCount(), 39);
                  EXPECT_EQ(page.m_list.GetItemText(0, 0), "Outer wall, wallplate");
                  EXPECT_EQ(page.m_list.GetItemText(1, 0), "Inner wall, wallplate");
                  EXPECT_EQ(page.m_list.GetItemText(37, 0), "Background objects");
                  EXPECT_EQ(page.m_list.GetItemData(5), RGB(0, 0, 255));  // the roof surface
                  // With no row selected and every colour at its default, none of the three
                  // buttons has anything to act on.
                  EXPECT_FALSE(s.IsEnabled(1377));
                  EXPECT_FALSE(s.IsEnabled(1379));
                  EXPECT_FALSE(s.IsEnabled(1365));
                  vSelect(page, 5);
                  EXPECT_TRUE(s.IsEnabled(1379));
                  EXPECT_FALSE(s.IsEnabled(1365));  // already its default
                  vChooseColour(RGB(10, 20, 30));
                  s.Click(1379);
                  EXPECT_EQ(page.m_list.GetItemData(5), RGB(10, 20, 30));
                  // 1377 depends on the colours and not on the selection: it is usable once one is
                  // off its default, and goes dead again when they are reset.
                  EXPECT_TRUE(s.IsEnabled(1377));
                  s.Click(1377);
                  EXPECT_EQ(page.m_list.GetItemData(5), RGB(0, 0, 255));
                  EXPECT_FALSE(s.IsEnabled(1377));
                  s.Cancel();
              }),
              IDCANCEL);
    // The member records that colours were edited. It stays 1 although the reset brought the
    // default back and the page was cancelled.
    EXPECT_EQ(page.m_bChanged, 1);
}

TEST_F(ShowColorTest, ACancelledChooserChangesNothingAndToolbarColoursAloneCountAsAChange)
{
    CRShowColor page;
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  vSelect(page, 2);
                  CKvTestDriver::AnswerDialog(KV_IDD_COLORDIALOG, [](CKvDialogScript& c) {
                      // Typed and then abandoned; the row must keep its red of 240.
                      c.SetText(706, "99");
                      c.Cancel();
                  });
                  // This message opens the chooser as well, without the button.
                  page.SendMessage(WM_APP + 2);
                  EXPECT_EQ(page.m_list.GetItemData(2), RGB(240, 240, 240));
                  EXPECT_EQ(page.m_bChanged, 0);
                  s.Click(2280);
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(page.m_bChanged, 1);
    EXPECT_TRUE(CRAppFlags::pInstance()->bGet(19));
    const std::string strIni = AppIniText();
    EXPECT_NE(strIni.find("ToolbarColors=1"), std::string::npos);
    // OK writes both switches, also the one not touched, but a colour line only for a changed
    // colour.
    EXPECT_NE(strIni.find("DisableFilling=0"), std::string::npos);
    EXPECT_EQ(strIni.find("WallSupportLine"), std::string::npos);
}

TEST_F(ShowColorTest, OkStoresTheChangedColourAndItsInverseAndCancelLeavesTheTable)
{
    // Cancel has to come first: OK stores the colour in the shared table and the INI, and the
    // checks for the default and the missing key would then fail.
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        CRShowColor page;
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      // Rows and table entries are numbered differently: row 0 holds colour 1.
                      vSelect(page, 0);
                      vChooseColour(RGB(1, 2, 3));
                      s.Click(1379);
                      s.Click(1488);
                      nResult == IDOK ? s.Ok() : s.Cancel();
                  }),
                  nResult);
        const std::string strIni = AppIniText();
        if (nResult == IDOK)
        {
            EXPECT_EQ(crGetCurrentColor(1), RGB(1, 2, 3));
            // Each component is taken from 255: 1, 2, 3 become 254, 253, 252.
            EXPECT_EQ(crGetShadedColor(1, true, -1), RGB(254, 253, 252));
            EXPECT_NE(strIni.find("WallSupportLine=1,2,3"), std::string::npos);
            EXPECT_NE(strIni.find("DisableFilling=1"), std::string::npos);
        }
        else
        {
            EXPECT_EQ(crGetCurrentColor(1), RGB(192, 192, 192));
            EXPECT_EQ(strIni.find("WallSupportLine"), std::string::npos);
            EXPECT_FALSE(CRAppFlags::pInstance()->bGet(0));
        }
    }
}

} // namespace
