/*
 * Shows the About box, sized to its picture, with the program folder and the INI path as links.
 * OnInitDialog does the layout in order: it sets the window's size and place, fills the two link
 * texts, then positions the buttons and labels from the size just set. A link's text is also its
 * target, because OnOpenLink reads it back from the control and hands it to the shell. OnPaint
 * leaves the drawing of the picture to vDrawSplash.
 */
#include "dialogs/AboutDlg.h"

#include "app/DpiScale.h"
#include "app/KapApp.h"
#include "dialogs/EULADlg.h"
#include "dialogs/Hyperlink.h"
#include "dialogs/SplashWnd.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/ui/WinMonitor.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/MenuHelpers.h"

#define IDD_ABOUTBOX 100
#define IDB_ABOUT 991
// The dialog template stores ids in 16 bits, so an id of -1 can come back as 65535; the search in
// OnInitDialog accepts both.
#define IDC_ABOUT_PATHS_LABEL (-1)
#define IDC_ABOUT_FOLDER 1272
#define IDC_ABOUT_INI 1276
// The command range runs from the folder link to this id, with the INI link inside it, so one
// handler serves both.
#define IDC_ABOUT_LINKS_LAST 1278
#define IDC_ABOUT_EULA 1097
#define ID_APP_ABOUT_COMMAND 57664
#define IDI_APP_ICON 128

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_COMMAND_RANGE(IDC_ABOUT_FOLDER, IDC_ABOUT_LINKS_LAST, OnOpenLink)
    ON_BN_CLICKED(IDC_ABOUT_EULA, OnEula)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

// Turns the module path into a folder in steps: C:\PROGRA~1\KAP\VIEW.EXE is cut to
// C:\PROGRA~1\KAP\, may expand to C:\Program Files\KAP\, and ends as c:\program files\kap.
CString CAboutDlg::strGetProgramFolderText()
{
    char szPath[MAX_PATH] = {};
    GetModuleFileName(nullptr, szPath, MAX_PATH);
    CString strFolder = szPath;
    const int nSlash = strFolder.ReverseFind('\\');
    if (nSlash >= 0)
        strFolder = strFolder.Left(nSlash + 1);
    char szLong[MAX_PATH] = {};
    // A result of 0 means the path could not be expanded, and the short form is kept.
    if (GetLongPathName(strFolder, szLong, MAX_PATH) > 0)
        strFolder = szLong;
    if (strFolder.Right(1) == "\\")
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    strFolder.MakeLower();
    return strFolder;
}

CString CAboutDlg::strGetIniPathText()
{
    CString strIni = CKapApp::strGetIniPath(TRUE);
    strIni.MakeLower();
    return strIni;
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a menu holding the About command the template's caption stays.
    const CString strTitle = strGetCommandText(ID_APP_ABOUT_COMMAND, 0, 0);
    if (!strTitle.IsEmpty())
        SetWindowText(strTitle);

    CBitmap bitmap;
    BITMAP bm {};
    if (bitmap.LoadBitmap(IDB_ABOUT))
        bitmap.GetBitmap(&bm);
    const int nWidth = nScaleByDpi(bm.bmWidth);
    // SetWindowPos takes the outer size of the window, so the caption's height is added to the
    // picture's.
    const int nHeight = nScaleByDpi(bm.bmHeight) + nGetSystemMetricsDpi(SM_CYCAPTION);
    // Centred in the work area of the screen that shows the main window.
    CWnd* pMain = AfxGetMainWnd();
    // Without a main frame this dialog may itself be the main window; it then says nothing about
    // the screen to use, and CenterWindow decides below.
    HMONITOR hMonitor = pMain && pMain->GetSafeHwnd() && pMain != this
                            ? MonitorFromWindow(pMain->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST)
                            : nullptr;
    MONITORINFO info {};
    // GetMonitorInfo fails unless the size is filled in first.
    info.cbSize = sizeof(info);
    if (hMonitor != nullptr && GetMonitorInfo(hMonitor, &info)) {
        const CRect rcWork(info.rcWork);
        // The work area's own left and top are added because a second screen does not start at 0:
        // an area from 1920 to 3840 and a width of 500 give 2630.
        SetWindowPos(nullptr, rcWork.left + (rcWork.Width() - nWidth) / 2, rcWork.top + (rcWork.Height() - nHeight) / 2,
                     nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // The size must be set before CenterWindow, which centres the window by its current size.
        SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        CenterWindow();
    }

    SetDlgItemText(IDC_ABOUT_FOLDER, strGetProgramFolderText());
    bConvertDlgItemToHyperlink(GetSafeHwnd(), IDC_ABOUT_FOLDER);
    SetDlgItemText(IDC_ABOUT_INI, strGetIniPathText());
    bConvertDlgItemToHyperlink(GetSafeHwnd(), IDC_ABOUT_INI);

    CRect rcDlg;
    GetWindowRect(rcDlg);
    // In client coordinates the window rectangle still includes the frame and caption, so right
    // and bottom are the outer edges, measured from the client origin.
    ScreenToClient(rcDlg);
    CWnd* pOk = GetDlgItem(IDOK);
    CWnd* pEula = GetDlgItem(IDC_ABOUT_EULA);
    CRect rcOk, rcEula;
    pOk->GetWindowRect(rcOk);
    pEula->GetWindowRect(rcEula);
    // The buttons are placed from the right: OK first, then the agreement button one gap to its
    // left, at the same height.
    const int nOkLeft = rcDlg.right - rcOk.Width() - nScaleByDpi(20);
    const int nOkTop = rcDlg.bottom - rcOk.Height() - 10;
    pOk->SetWindowPos(nullptr, nOkLeft, nOkTop, rcOk.Width(), rcOk.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    pEula->SetWindowPos(nullptr, nOkLeft - nScaleByDpi(20) - rcEula.Width(), nOkTop, rcEula.Width(), rcEula.Height(),
                        SWP_NOZORDER | SWP_SHOWWINDOW);
    const int nTextWidth = rcDlg.Width() - 2 * nScaleByDpi(20);
    // These tops pair by index with the handles in ahStatics: label, folder, INI path.
    const int anTops[] = {270, 285, 300};
    HWND hLabel = nullptr;
    // The label has no id of its own: it is the static before the folder.
    for (HWND h = ::GetWindow(GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::GetDlgCtrlID(h) == IDC_ABOUT_PATHS_LABEL || ::GetDlgCtrlID(h) == 0xFFFF) {
            hLabel = h;
            break;
        }
    HWND ahStatics[] = {hLabel, GetDlgItem(IDC_ABOUT_FOLDER)->GetSafeHwnd(), GetDlgItem(IDC_ABOUT_INI)->GetSafeHwnd()};
    for (int i = 0; i < 3; ++i)
        if (ahStatics[i])
            ::SetWindowPos(ahStatics[i], nullptr, nScaleByDpi(20), nScaleByDpi(anTops[i]), nTextWidth, nScaleByDpi(15),
                           SWP_NOZORDER);
    return TRUE;
}

void CAboutDlg::OnPaint()
{
    // CPaintDC must be made even if little is drawn: it validates the update region, without which
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    vDrawSplash(this, &dc, -nScaleByDpi(3), -nScaleByDpi(2), true);
}

void CAboutDlg::OnOpenLink(UINT nID)
{
    CString strTarget;
    GetDlgItemText(int(nID), strTarget);
    if (!strTarget.IsEmpty())
        ShellExecute(GetSafeHwnd(), "open", strTarget, nullptr, nullptr, SW_SHOWNORMAL);
}

void CAboutDlg::OnEula()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // LoadIcon returns a shared icon, so nothing has to destroy it.
    CEULADlg dlg(false, LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_APP_ICON)));
    dlg.DoModal();
}
