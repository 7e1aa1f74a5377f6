// The end-user agreement: asked until accepted, remembered in the registry,
// shown read-only from the About box, and never smaller than it opened.
#include "ProgramResourcesTest.h"

#include "dialogs/EULADlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

#include <cstdlib>

namespace {

const char* kRoofKey = "Software\\Qel\\Roof\\";

class EULADlgTest : public ProgramResourcesTest
{
protected:
    // ASSERT_EQ needs a function returning void, and on failure it leaves only this helper, not
    // the calling test. The key is created if it doesn't exist yet.
    static void SetEula(DWORD dwValue)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kRoofKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(hKey, "EULA", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
        RegCloseKey(hKey);
    }
    // Looks for the key itself, not the value, so it also notices a key created without a value.
    // Opening, unlike creating, leaves the registry as it was.
    static bool HasKey()
    {
        HKEY hKey = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kRoofKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        RegCloseKey(hKey);
        return true;
    }
};

TEST_F(EULADlgTest, AcceptingOnceIsRememberedForTheNextStart)
{
    EXPECT_FALSE(bIsEulaAccepted());
    CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("End User License Agreement"));
        EXPECT_FALSE(s.IsVisible(IDOK));
        EXPECT_TRUE(s.IsVisible(IDCANCEL));
        // 6 is IDYES, the result DoModal hands back below.
        EXPECT_TRUE(s.IsVisible(6));
        EXPECT_NE(s.GetText(1876).Find("LICENSE AGREEMENT"), -1);
        // Find returns -1 when nothing is found. The control must hold the readable text and not
        // its RTF source.
        EXPECT_EQ(s.GetText(1876).Find("\\rtf"), -1);
        s.Click(6);
    });
    CEULADlg first(true, nullptr);
    EXPECT_EQ(first.DoModal(), IDYES);
    EXPECT_TRUE(bIsEulaAccepted());

    // No answer is registered for this dialog. Once accepted, DoModal returns IDYES without
    // opening a window, so the count of dialogs shown stays at one.
    CEULADlg next(true, nullptr);
    EXPECT_EQ(next.DoModal(), IDYES);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
}

TEST_F(EULADlgTest, DecliningOrAZeroValueAsksAgain)
{
    // An existing value of 0 counts the same as no value. Further down, 7 counts as accepted: any
    // value other than zero is meant, not just 1.
    SetEula(0);
    EXPECT_FALSE(bIsEulaAccepted());
    CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) { s.Cancel(); });
    CEULADlg dlg(true, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(bIsEulaAccepted());
    SetEula(7);
    EXPECT_TRUE(bIsEulaAccepted());
}

TEST_F(EULADlgTest, ViewModeShowsTheTextEvenWhenAcceptedAndWritesNothing)
{
    CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(IDOK));
        EXPECT_FALSE(s.IsVisible(IDCANCEL));
        EXPECT_FALSE(s.IsVisible(6));
        EXPECT_NE(s.GetText(1876).Find("LICENSE AGREEMENT"), -1);
        s.Ok();
    });
    CEULADlg view(false, nullptr);
    EXPECT_EQ(view.DoModal(), IDOK);
    EXPECT_FALSE(HasKey());

    // With the agreement accepted, the asking mode would return IDYES without a window. IDOK here
    // proves that view mode still opened the dialog.
    SetEula(1);
    CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) { s.Ok(); });
    CEULADlg again(false, nullptr);
    EXPECT_EQ(again.DoModal(), IDOK);
}

TEST_F(EULADlgTest, NeverSmallerThanItOpenedAndButtonsStayAtTheBottom)
{
    CEULADlg dlg(true, nullptr);
    CKvTestDriver::AnswerDialog(104, [&dlg](CKvDialogScript& s) {
        CWnd* pDlg = s.GetDialog();
        CRect rcStart;
        pDlg->GetWindowRect(rcStart);
        EXPECT_GT(dlg.m_nMinWidth, 0);
        EXPECT_LE(std::abs(dlg.m_nMinWidth - rcStart.Width()), 8);
        // Zeroed so that a minimum the dialog fails to fill in stays 0 and falls short of
        // m_nMinWidth, which was just checked to be positive.
        MINMAXINFO mmi {};
        pDlg->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        EXPECT_GE(mmi.ptMinTrackSize.x, dlg.m_nMinWidth);
        EXPECT_GE(mmi.ptMinTrackSize.y, dlg.m_nMinHeight);

        // SetWindowPos takes the whole window size, and SWP_NOMOVE makes it ignore the two zeros
        // for the position. Growing the window must move the buttons along with its lower right
        // corner.
        pDlg->SetWindowPos(nullptr, 0, 0, rcStart.Width() + 200, rcStart.Height() + 100, SWP_NOMOVE | SWP_NOZORDER);
        CRect rcDlg, rcAccept, rcDecline, rcText;
        pDlg->GetWindowRect(rcDlg);
        // The window rectangle, frame included, goes into client coordinates. The margins below
        // are therefore measured from the outer edge of the window, not from the client area.
        pDlg->ScreenToClient(rcDlg);
        auto rcOf = [pDlg](int nID) {
            CRect rc;
            pDlg->GetDlgItem(nID)->GetWindowRect(rc);
            pDlg->ScreenToClient(rc);
            return rc;
        };
        rcAccept = rcOf(6);
        rcDecline = rcOf(IDCANCEL);
        rcText = rcOf(1876);
        // The gap between the buttons and the one below the text are half the margin in integer
        // division: a margin of 15 would give 7.
        const int m = dlg.m_nMargin;
        EXPECT_GT(m, 0);
        EXPECT_EQ(rcAccept.right, rcDlg.right - m);
        EXPECT_EQ(rcAccept.bottom, rcDlg.bottom - m);
        EXPECT_EQ(rcDecline.right, rcAccept.left - m / 2);
        EXPECT_EQ(rcDecline.top, rcAccept.top);
        // OK is hidden in this mode but is still laid out, and the text ends above it.
        EXPECT_EQ(rcText.bottom, rcOf(IDOK).top - m / 2);
        s.Cancel();
    });
    // The result isn't checked, as everything of interest is tested in the handler while the
    // window exists.
    dlg.DoModal();
}

} // namespace
