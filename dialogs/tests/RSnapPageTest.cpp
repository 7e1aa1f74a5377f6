// The snap and grid page: the snap set survives the round trip with the bit
// it does not show, OK hands back what the user set (Y following X where
// asked), Cancel hands back nothing, and the grid reports a change only when
// there is one.
#include "DialogsTestSupport.h"

#include "dialogs/RSnapPage.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// Sets members on the snap and grid page, works its controls by script in a property sheet, and
// compares the members afterwards. This function copies twenty of them into one tuple, so a
// snapshot taken before a run stays fixed while the page changes, and a stray change to a value
// the script did not touch shows up too. The snap flag test needs no dialog and converts straight
// between bits and members. In the other tests members are set before Run, since the controls are
// filled from them when the page opens.
auto Members(const CRSnapPage& p)
{
    return std::make_tuple(p.m_bSnapEnd, p.m_bSnapIntersection, p.m_bSnapCentre, p.m_bSnapStraight, p.m_bSnap16,
                           p.m_bSnapPreview, p.m_nPickKind, p.m_bPickInfinite, p.m_lPickSize, p.m_bGridActive,
                           p.m_bGridLines, p.m_dGridOriginX, p.m_dGridOriginY, p.m_dGridDistanceX,
                           p.m_dGridDistanceY, p.m_nGridIntervalX, p.m_nGridIntervalY, p.m_dGridRotation,
                           p.m_bBufferedOutput, p.m_bOpenGLLayout);
}

class SnapPageTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
    }
    // Shows the page alone in a sheet, with fn as the queued answer, and returns how the sheet was
    // closed. The page belongs to the caller, so its members can still be read after the sheet is
    // gone.
    int Run(CRSnapPage& page, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("Drawing preferences");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(237, std::move(fn));
        const int nResult = (int)sheet.DoModal();
        // An EXPECT does not leave the function, so the result is still returned and the caller's
        // own checks run even if this one fails.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        return nResult;
    }
};

TEST_F(SnapPageTest, SnapSetComesBackWithEveryBitIncludingTheHiddenOne)
{
    // Each of the five bits is tried alone and then in sums: 31 is 1+2+4+8+16, and 25 is 1+8+16.
    // The columns put centre before intersection, in bit order, which differs from the order used
    // in Members.
    const struct
    {
        const char* pszName;
        int nBits;
        int bEnd, bCentre, bIntersection, bStraight, b16;
    } cases[] = {
        {"none", 0, 0, 0, 0, 0, 0},
        {"end points", 1, 1, 0, 0, 0, 0},
        {"centre points", 2, 0, 1, 0, 0, 0},
        {"intersections", 4, 0, 0, 1, 0, 0},
        {"straight lines", 8, 0, 0, 0, 1, 0},
        {"hidden bit alone", 16, 0, 0, 0, 0, 1},
        {"everything", 31, 1, 1, 1, 1, 1},
        {"hidden bit with end and straight", 25, 1, 0, 0, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRSnapPage page;
        page.vSetSnapFlags(c.nBits);
        EXPECT_EQ(std::make_tuple(page.m_bSnapEnd, page.m_bSnapCentre, page.m_bSnapIntersection,
                                  page.m_bSnapStraight, page.m_bSnap16),
                  std::make_tuple(c.bEnd, c.bCentre, c.bIntersection, c.bStraight, c.b16));
        EXPECT_EQ(page.nGetSnapFlags(), (WORD)c.nBits);
    }
}

TEST_F(SnapPageTest, OkHandsBackWhatWasSetAndCancelLeavesMembersAndSettings)
{
    // The same edits are made twice, ended once by OK and once by Cancel, so the two outcomes
    // differ by the closing button alone.
    for (int nResult : {IDOK, IDCANCEL})
    {
        SCOPED_TRACE(nResult);
        // Compared again after the run for both outcomes: even OK leaves the INI alone, and the
        // new values are handed back through the members.
        const std::string strIni = AppIniText();
        CRSnapPage page;
        page.vSetSnapFlags(1 | 16);  // end points and the hidden bit
        page.m_nPickKind = 3;
        page.m_lPickSize = 5;
        page.m_dGridDistanceX = 600.0;
        page.m_dGridDistanceY = 600.4;  // close enough that Y follows X
        page.m_nGridIntervalX = page.m_nGridIntervalY = 2;
        // Taken after the members are set up and before the page opens, so it is the state Cancel
        // has to leave.
        const auto before = Members(page);
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      EXPECT_EQ(page.IsDlgButtonChecked(1328), (UINT)BST_CHECKED);
                      EXPECT_FALSE(s.IsEnabled(1640));
                      EXPECT_FALSE(s.IsEnabled(1636));
                      // Y shows 600 and not its own 600.4, because a following Y displays the
                      // value of X.
                      EXPECT_EQ(s.GetText(1640), CString("600"));
                      EXPECT_EQ(s.GetText(1090), CString("0"));
                      EXPECT_EQ(page.IsDlgButtonChecked(1517), (UINT)BST_CHECKED);
                      EXPECT_TRUE(s.IsEnabled(1017));
                      // Together the four clicks turn end points off and turn centre points, the
                      // active grid and the OpenGL layout on. The snap flags go from 17 (1 + 16)
                      // to 18 (2 + 16), with the hidden bit carried along.
                      s.Click(1019);
                      s.Click(1020);
                      s.Click(1151);
                      s.Click(2379);
                      s.SetText(1017, "12");
                      s.SetText(1637, "-150.25");
                      // Distance and interval are typed for X alone; after OK both Y values must
                      // equal them, 1200 and 4.
                      s.SetText(1639, "1200");
                      s.SetText(1635, "4");
                      s.SetText(1090, "45");
                      if (nResult == IDOK)
                          s.Ok();
                      else
                          s.Cancel();
                  }),
                  nResult);
        if (nResult == IDOK)
        {
            // Starts from a fresh page, so each member not set below is expected to keep its
            // constructor value.
            CRSnapPage expected;
            expected.vSetSnapFlags(2 | 16);
            expected.m_nPickKind = 3;
            expected.m_lPickSize = 12;
            expected.m_bGridActive = 1;
            expected.m_bOpenGLLayout = 1;
            expected.m_dGridOriginX = -150.25;
            expected.m_dGridDistanceX = expected.m_dGridDistanceY = 1200.0;
            expected.m_nGridIntervalX = expected.m_nGridIntervalY = 4;
            expected.m_dGridRotation = 45.0;
            EXPECT_EQ(Members(page), Members(expected));
            EXPECT_TRUE(page.bGridChanged());
        }
        else
        {
            EXPECT_EQ(Members(page), before);
        }
        EXPECT_EQ(AppIniText(), strIni);
    }
}

TEST_F(SnapPageTest, GridReportsAChangeOnlyWhenAGridValueChanged)
{
    // An entry with text types it into the control, one without text clicks the control, and an ID
    // of 0 does nothing. Snap and pick settings share the page with the grid but must not count as
    // a grid change.
    const struct
    {
        const char* pszName;
        int nID;
        const char* pszText;
        bool bChanged;
    } cases[] = {
        {"nothing touched", 0, nullptr, false},
        {"snap point only", 1018, nullptr, false},
        {"pick size only", 1017, "7", false},
        {"rotation only", 1090, "0.5", true},
        {"grid lines", 1716, nullptr, true},
        {"origin Y", 1638, "10", true},
        {"Y made to follow X", 1328, nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRSnapPage page;
        page.m_dGridDistanceY = 300.0;  // a value Y regains only when it follows X
        page.m_nGridIntervalY = 3;
        // Starts as true so that the check after the run fails if the script did not run, as well
        // as if Y was following X from the start.
        bool bFollowsAtStart = true;
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      bFollowsAtStart = page.IsDlgButtonChecked(1328) == BST_CHECKED;
                      if (c.nID == 1328)
                      {
                          // Y takes over the distance of X as soon as the box is clicked, before
                          // OK. That replaces the 300 set above, which is why this counts as a
                          // grid change.
                          s.Click(1328);  // Y follows X from now on
                          EXPECT_EQ(s.GetText(1640), s.GetText(1639));
                      }
                      else if (c.pszText != nullptr)
                          s.SetText(c.nID, c.pszText);
                      else if (c.nID != 0)
                          s.Click(c.nID);
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_FALSE(bFollowsAtStart);
        EXPECT_EQ(page.bGridChanged(), c.bChanged);
    }
}

TEST_F(SnapPageTest, GridValuesKeepTheirPrecisionBehindTheTwoDecimalsShown)
{
    CRSnapPage page;
    // Shown rounded as 12.35. Since the text is left untouched, OK must keep 12.345678 and not
    // read the rounded text back.
    page.m_dGridOriginX = 12.345678;
    page.m_dGridDistanceX = page.m_dGridDistanceY = 600.004;
    page.m_dGridRotation = 0.125;
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  // Two decimals at the most, as the numeric edit shows numbers.
                  EXPECT_EQ(s.GetText(1637), CString("12.35"));
                  EXPECT_EQ(s.GetText(1640), CString("600"));
                  // A decimal comma is accepted, so "1,5" is read as 1.5 and replaces the 0.125
                  // set above.
                  s.SetText(1090, "1,5");
                  s.Ok();
              }),
              IDOK);
    EXPECT_DOUBLE_EQ(page.m_dGridOriginX, 12.345678);
    EXPECT_DOUBLE_EQ(page.m_dGridDistanceX, 600.004);
    EXPECT_DOUBLE_EQ(page.m_dGridDistanceY, 600.004);
    EXPECT_DOUBLE_EQ(page.m_dGridRotation, 1.5);
}

TEST_F(SnapPageTest, LeavingXCopiesItIntoYWhileYFollows)
{
    CRSnapPage page;
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  ASSERT_EQ(page.IsDlgButtonChecked(1328), (UINT)BST_CHECKED);
                  CWnd* pDlg = &page;  // the edits are the page's children, not the sheet's
                  for (int nID : {1639, 1635})
                  {
                      s.SetText(nID, nID == 1639 ? "750.5" : "6");
                      // Setting the text does not move the focus, so the message an edit sends on
                      // losing it is sent by hand: control ID in the low word, EN_KILLFOCUS in the
                      // high word. This is what triggers the copy from X to Y.
                      pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, EN_KILLFOCUS),
                                        (LPARAM)pDlg->GetDlgItem(nID)->GetSafeHwnd());
                  }
                  EXPECT_EQ(s.GetText(1640), CString("750.5"));
                  EXPECT_EQ(s.GetText(1636), CString("6"));
                  // Ends the following. The Y edits become available and keep the values copied so
                  // far, so leaving X with 800 must no longer alter the 750.5 in Y.
                  s.Click(1328);
                  EXPECT_TRUE(s.IsEnabled(1640));
                  EXPECT_TRUE(s.IsEnabled(1636));
                  s.SetText(1639, "800");
                  pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(1639, EN_KILLFOCUS),
                                    (LPARAM)pDlg->GetDlgItem(1639)->GetSafeHwnd());
                  EXPECT_EQ(s.GetText(1640), CString("750.5"));
                  s.SetText(1636, "2");
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(page.m_dGridDistanceX, 800.0);
    EXPECT_EQ(page.m_dGridDistanceY, 750.5);
    // The X interval was last set to 6 while Y followed; the later 2 was typed into Y alone and
    // does not flow back to X.
    EXPECT_EQ(page.m_nGridIntervalX, 6);
    EXPECT_EQ(page.m_nGridIntervalY, 2);
}

TEST_F(SnapPageTest, InfinitePickBoxDisablesTheSizeAndTwoClicksRestoreIt)
{
    // Runs from both starting states, so that neither passes merely because it is the default.
    for (int bInfinite : {1, 0})
    {
        SCOPED_TRACE(bInfinite);
        CRSnapPage page;
        page.m_bPickInfinite = bInfinite;
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      EXPECT_EQ(s.IsEnabled(1017), !bInfinite);
                      EXPECT_EQ(s.IsEnabled(1034), !bInfinite);
                      s.Click(1021);
                      // The member flips at the click itself, without waiting for OK, and the size
                      // edit is enabled in the opposite sense: infinite on means size off.
                      EXPECT_EQ(page.m_bPickInfinite, 1 - bInfinite);
                      EXPECT_EQ(s.IsEnabled(1017), (bool)bInfinite);
                      s.Click(1021);
                      EXPECT_EQ(page.m_bPickInfinite, bInfinite);
                      EXPECT_EQ(s.IsEnabled(1017), !bInfinite);
                      EXPECT_EQ(s.IsEnabled(1034), !bInfinite);
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_EQ(page.m_bPickInfinite, bInfinite);
    }
}

} // namespace
