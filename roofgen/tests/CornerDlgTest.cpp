// The asymmetric corners dialog: the macro dialog's corner option boxes
// split into a left and a right corner and written back.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "roofgen/RtmCornerDlg.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{

// The four corner boxes of the truss macro dialog, as the corner dialog
// sees them.
const char* kOwnerScript = R"(
dialog 9701 "Owner"
  check 1502 "&Mono hip in corner" 3state
  check 1324 "&Loose Corner Infill" 3state
  check 1390 "&Use diagonal truss" 3state
  check 1391 "&Eaves beam" 3state
end
)";

// Puts a small owner dialog in place of the macro dialog: the corner dialog reads its boxes from
// m_owner and writes them back there. An owner box is unchecked for no corner, checked for both
// and indeterminate for one; which one comes from side codes held in m_doc.
class CornerDlg : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        vSetForcedDoc(&m_doc);
        char err[512] = {};
        // The static handle means that the script is loaded once per run of the program and shared
        // by later tests; err can only be filled on that first load.
        static HINSTANCE s_hOwner = KvLoadResourceScript("cornerdlgtest", kOwnerScript, err, sizeof(err));
        ASSERT_NE(s_hOwner, nullptr) << err;
        // The owner's template is in the script, so its handle must be current for Create(9701).
        // vUseResourceLibrary() then switches the resources before the corner dialog is opened.
        AfxSetResourceHandle(s_hOwner);
        ASSERT_TRUE(m_owner.Create(9701));
        vUseResourceLibrary();
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        // m_doc is destroyed with the fixture, so the forced document must be cleared before then
        // or it would be left dangling.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
    CDialog m_owner;
};

TEST_F(CornerDlg, OneCornerOptionsOpenOnTheirSideAndAnUnknownSideOnNeither)
{
    // The three codes give the sides of the three indeterminate boxes below. Box 1391 is checked,
    // which means both corners, and needs no side.
    m_doc.vSetCommonInt(141, 3);
    m_doc.vSetCommonInt(43, 2);
    m_doc.vSetCommonInt(67, 7);
    m_owner.CheckDlgButton(1502, BST_INDETERMINATE);
    m_owner.CheckDlgButton(1324, BST_INDETERMINATE);
    m_owner.CheckDlgButton(1390, BST_INDETERMINATE);
    m_owner.CheckDlgButton(1391, BST_CHECKED);
    CRtmCornerDlg dlg;
    dlg.vAttach(&m_owner);
    EXPECT_EQ(dlg.m_anSide[1], CRtmCornerDlg::SIDE_LEFT);
    // Checks inside the script count for nothing if the dialog never opens, so bRan proves that
    // they were reached.
    bool bRan = false;
    CKvTestDriver::AnswerDialog(CRtmCornerDlg::IDD, [&](CKvDialogScript& s) {
        bRan = true;
        // The left corner has boxes 1589 to 1592 and the right corner 1593 to 1596, in the same
        // order, so an option's two boxes are 4 apart.
        EXPECT_EQ(s.GetCheck(1589), BST_UNCHECKED);
        EXPECT_EQ(s.GetCheck(1593), BST_CHECKED) << "mono hip at the right corner only";
        EXPECT_EQ(s.GetCheck(1590), BST_CHECKED);
        EXPECT_EQ(s.GetCheck(1594), BST_UNCHECKED);
        EXPECT_EQ(s.GetCheck(1591), BST_UNCHECKED) << "side code 7 names no corner";
        EXPECT_EQ(s.GetCheck(1595), BST_UNCHECKED);
        EXPECT_EQ(s.GetCheck(1592), BST_CHECKED);
        EXPECT_EQ(s.GetCheck(1596), BST_CHECKED);
        // Diagonal trusses and eaves beams follow the infill of their corner.
        EXPECT_TRUE(s.IsEnabled(1591));
        EXPECT_TRUE(s.IsEnabled(1592));
        EXPECT_FALSE(s.IsEnabled(1595));
        EXPECT_FALSE(s.IsEnabled(1596));
        // Infill moves from left to right: 1594 is switched on, then 1590 off. This has to come
        // before the click on 1595, which is disabled until the right corner has infill.
        s.Click(1594);
        EXPECT_TRUE(s.IsEnabled(1595));
        s.Click(1590);
        EXPECT_FALSE(s.IsEnabled(1591));
        s.Click(1595);
        s.Click(1589);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bRan);
    EXPECT_EQ(m_owner.IsDlgButtonChecked(1502), BST_CHECKED) << "both corners";
    // The box was indeterminate before as well; only m_anSide[1] shows that the infill changed
    // sides.
    EXPECT_EQ(m_owner.IsDlgButtonChecked(1324), BST_INDETERMINATE);
    EXPECT_EQ(dlg.m_anSide[1], CRtmCornerDlg::SIDE_RIGHT);
    EXPECT_EQ(m_owner.IsDlgButtonChecked(1390), BST_INDETERMINATE);
    EXPECT_EQ(dlg.m_anSide[2], CRtmCornerDlg::SIDE_RIGHT);
    // Box 1592 was disabled along with the left infill but kept its check mark, so the eaves beam
    // still counts for both corners.
    EXPECT_EQ(m_owner.IsDlgButtonChecked(1391), BST_CHECKED);
    EXPECT_TRUE(m_owner.GetDlgItem(1390)->IsWindowEnabled());
}

// Infill starts at both corners and is clicked off at each. On OK the owner's infill box is
// cleared and its own diagonal and eaves beam boxes are disabled too.
TEST_F(CornerDlg, NoInfillAtEitherCornerDisablesDiagonalsAndEavesBeams)
{
    m_owner.CheckDlgButton(1324, BST_CHECKED);
    m_owner.CheckDlgButton(1390, BST_CHECKED);
    m_owner.CheckDlgButton(1391, BST_INDETERMINATE);
    CRtmCornerDlg dlg;
    dlg.vAttach(&m_owner);
    CKvTestDriver::AnswerDialog(CRtmCornerDlg::IDD, [](CKvDialogScript& s) {
        s.Click(1590);
        s.Click(1594);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_owner.IsDlgButtonChecked(1324), BST_UNCHECKED);
    EXPECT_FALSE(m_owner.GetDlgItem(1390)->IsWindowEnabled());
    EXPECT_FALSE(m_owner.GetDlgItem(1391)->IsWindowEnabled());

    // Cancel changes nothing.
    m_owner.CheckDlgButton(1502, BST_CHECKED);
    // The same dialog object is opened a second time. Clicking 1589 takes the left corner away,
    // which on OK would turn the owner's box from checked to indeterminate, so a box that is still
    // checked shows that nothing was written back.
    CKvTestDriver::AnswerDialog(CRtmCornerDlg::IDD, [](CKvDialogScript& s) {
        s.Click(1589);
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(m_owner.IsDlgButtonChecked(1502), BST_CHECKED);
}

} // namespace
