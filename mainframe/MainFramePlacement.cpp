// The main window's size, place and show state between two runs.
#include "mainframe/MainFrame.h"

#include "app/DpiScale.h"
#include "app/KapApp.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"

#include <cstdlib>

namespace kvmainframeplacement
{
const char* const pszSizeSection = "SizeAndPosition";
const char* const pszStateSection = "WindowState";
const char* const pszKey = "KAP";
// A stored corner may lie this far outside the screen.
constexpr int nScreenMargin = 20;
} // namespace kvmainframeplacement

void CMainFrame::vRestorePlacement()
{
    using namespace kvmainframeplacement;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CStringArray aParts;
    vSplitByChar(strGetProfileString(pszSizeSection, pszKey, "", strIni), ',', aParts, TRUE);
    if (aParts.GetSize() < 4) {
        ShowWindow(SW_SHOWMAXIMIZED);
        return;
    }
    const int x = short(std::atoi(aParts[0]));
    const int y = short(std::atoi(aParts[1]));
    const int w = short(std::atoi(aParts[2]));
    const int h = short(std::atoi(aParts[3]));
    int nShow = aParts.GetSize() == 5 ? short(std::atoi(aParts[4])) : SW_SHOWMAXIMIZED;
    nShow = iGetProfileInt(pszStateSection, pszKey, nShow, strIni);
    if (nShow != SW_SHOWNORMAL && nShow != SW_SHOWMAXIMIZED)
        nShow = SW_SHOWMAXIMIZED;
    CRect rcScreen(0, 0, nGetSystemMetricsDpi(SM_CXSCREEN), nGetSystemMetricsDpi(SM_CYSCREEN));
    rcScreen.InflateRect(nScreenMargin, nScreenMargin);
    ShowWindow(nShow);
    if (nShow != SW_SHOWNORMAL)
        return;
    if (rcScreen.PtInRect(CPoint(x, y)) && rcScreen.PtInRect(CPoint(x + w, y + h))) {
        SetWindowPos(nullptr, x, y, w, h, SWP_NOZORDER);
    } else {
        CenterWindow();
        ShowWindow(SW_SHOWMAXIMIZED);
    }
}

void CMainFrame::vSavePlacement()
{
    using namespace kvmainframeplacement;
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    GetWindowRect(&rc);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    GetWindowPlacement(&wp);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    if (wp.showCmd == SW_SHOWNORMAL) {
        CString strPlace;
        strPlace.Format("%i,%i,%i,%i", int(rc.left), int(rc.top), int(rc.Width()), int(rc.Height()));
        bWriteProfileString(pszSizeSection, pszKey, strPlace, strIni);
    }
    if (wp.showCmd == SW_SHOWNORMAL || wp.showCmd == SW_SHOWMAXIMIZED) {
        CString strState;
        strState.Format("%i", int(wp.showCmd));
        bWriteProfileString(pszStateSection, pszKey, strState, strIni);
    }
}
