// Static texts made links: the parent is subclassed once, links are drawn
// blue, clicks reach the dialog, the pointer underlines them, and nothing
// is left behind when the dialog goes.
#include "ControlTestSupport.h"

#include "dialogs/Hyperlink.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <vector>

namespace {

const char* kLinkScript = R"(
dialog 9301 "Links"
  text 9302 "C:\\kap"
  text 9303 "C:\\kap\\kapviewer.ini"
  text 9304 "Plain"
  buttons
    button 1 "OK" default
  end
end
)";

const char* const kNames[] = {"_Hyperlink_Original_Proc_", "_Hyperlink_Original_Font_", "_Hyperlink_Underline_Font_",
                              "_Hyperlink_From_Static_"};

class LinkDialog : public CDialog
{
public:
    LinkDialog() : CDialog(9301) {}
    std::vector<UINT> m_clicks;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == STN_CLICKED && LOWORD(wParam) != IDOK)
            m_clicks.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

class HyperlinkTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("hyperlink", kLinkScript);
        ASSERT_TRUE(m_dlg.Create(9301));
        m_hDlg = m_dlg.GetSafeHwnd();
    }
    void TearDown() override
    {
        if (IsWindow(m_hDlg))
            m_dlg.DestroyWindow();
        ControlScriptTest::TearDown();
    }
    COLORREF TextColourOf(int nID)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetTextColor(RGB(1, 2, 3));
        SendMessage(m_hDlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                    reinterpret_cast<LPARAM>(GetDlgItem(m_hDlg, nID)));
        return dc.GetTextColor();
    }
    LinkDialog m_dlg;
    HWND m_hDlg = nullptr;
};

TEST_F(HyperlinkTest, TwoLinksSubclassTheParentOnceAndBothAreBlue)
{
    const LONG_PTR nDialogProc = GetWindowLongPtr(m_hDlg, GWLP_WNDPROC);
    ASSERT_TRUE(bConvertDlgItemToHyperlink(m_hDlg, 9302));
    const LONG_PTR nLinkParentProc = GetWindowLongPtr(m_hDlg, GWLP_WNDPROC);
    EXPECT_NE(nLinkParentProc, nDialogProc);
    ASSERT_TRUE(bConvertDlgItemToHyperlink(m_hDlg, 9303));
    EXPECT_EQ(GetWindowLongPtr(m_hDlg, GWLP_WNDPROC), nLinkParentProc);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetHyperlinkProp(m_hDlg, kNames[0])), nDialogProc);

    EXPECT_EQ(TextColourOf(9302), RGB(0, 0, 192));
    EXPECT_EQ(TextColourOf(9303), RGB(0, 0, 192));
    EXPECT_EQ(TextColourOf(9304), RGB(1, 2, 3));
    EXPECT_TRUE(GetWindowLong(GetDlgItem(m_hDlg, 9302), GWL_STYLE) & SS_NOTIFY);
}

TEST_F(HyperlinkTest, AClickReachesTheDialogAsStaticClicked)
{
    bConvertDlgItemToHyperlink(m_hDlg, 9303);
    HWND hLink = GetDlgItem(m_hDlg, 9303);
    SendMessage(hLink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessage(hLink, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ASSERT_EQ(m_dlg.m_clicks.size(), 1u);
    EXPECT_EQ(m_dlg.m_clicks[0], 9303u);
}

TEST_F(HyperlinkTest, ThePointerUnderlinesTheFocusedLinkUntilItLeaves)
{
    bConvertDlgItemToHyperlink(m_hDlg, 9302);
    HWND hLink = GetDlgItem(m_hDlg, 9302);
    HANDLE hOriginal = GetHyperlinkProp(hLink, kNames[1]);
    HANDLE hUnderline = GetHyperlinkProp(hLink, kNames[2]);
    ASSERT_NE(hUnderline, nullptr);
    LOGFONT lf {};
    ASSERT_NE(GetObject(hUnderline, sizeof lf, &lf), 0);
    EXPECT_TRUE(lf.lfUnderline);

    SetFocus(hLink);
    SendMessage(hLink, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(reinterpret_cast<HANDLE>(SendMessage(hLink, WM_GETFONT, 0, 0)), hUnderline);
    EXPECT_EQ(GetCapture(), hLink);

    SendMessage(hLink, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(GetCapture(), hLink);
    SendMessage(hLink, WM_MOUSEMOVE, 0, MAKELPARAM(-500 & 0xFFFF, 2));
    EXPECT_EQ(reinterpret_cast<HANDLE>(SendMessage(hLink, WM_GETFONT, 0, 0)), hOriginal);
    EXPECT_NE(GetCapture(), hLink);
    EXPECT_EQ(SendMessage(hLink, WM_SETCURSOR, reinterpret_cast<WPARAM>(hLink), 0), TRUE);
}

TEST_F(HyperlinkTest, DestroyingTheDialogLeavesNoPropertiesOrFontBehind)
{
    bConvertDlgItemToHyperlink(m_hDlg, 9302);
    bConvertDlgItemToHyperlink(m_hDlg, 9303);
    HWND hLinks[] = {GetDlgItem(m_hDlg, 9302), GetDlgItem(m_hDlg, 9303)};
    HANDLE hUnderline = GetHyperlinkProp(hLinks[0], kNames[2]);
    m_dlg.DestroyWindow();
    for (HWND hLink : hLinks)
        for (const char* pszName : kNames)
            EXPECT_EQ(GetHyperlinkProp(hLink, pszName), nullptr) << pszName;
    EXPECT_EQ(GetHyperlinkProp(m_hDlg, kNames[0]), nullptr);
    LOGFONT lf {};
    EXPECT_EQ(GetObject(hUnderline, sizeof lf, &lf), 0);
}

} // namespace
