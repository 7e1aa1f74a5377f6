#include "dialogs/GDirectoryBrowserDlg.h"

#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinResource.h"
#include "printing/PathHelpers.h"

namespace kvdirpicker {

const UINT nIdsTitle = 65134;
const UINT nIdsOk = 64681;
const UINT nIdsNameLabel = 65135;
const UINT nIdsInvalidPath = 65136;
const int nIdFileTypes = 1136, nIdFileTypesLabel = 1089, nIdNameLabel = 1090, nIdNameEdit = 1152,
          nIdNameCombo = 1148;

// Pickers are modal: one runs at a time.
WNDPROC g_pfnPrevious = nullptr;
CGDirectoryBrowserDlg* g_pRunning = nullptr;

CString strLoad(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

LRESULT CALLBACK pickerProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfnPrevious = g_pfnPrevious;
    if (nMsg == WM_COMMAND && wParam == 1 && g_pRunning) {
        if (!g_pRunning->bAcceptFolder())
            return 1;
        g_pRunning->SendMessage(WM_COMMAND, IDOK);
        ::EndDialog(hWnd, IDOK);
        return 0;
    }
    return pfnPrevious ? CallWindowProc(pfnPrevious, hWnd, nMsg, wParam, lParam)
                       : DefWindowProc(hWnd, nMsg, wParam, lParam);
}

CString strWithoutTrailingSlash(CString s)
{
    while (s.GetLength() > 3 && s[s.GetLength() - 1] == '\\')
        s.Delete(s.GetLength() - 1);
    if (s.GetLength() == 2 && s[1] == ':')
        s += '\\';
    return s;
}

} // namespace kvdirpicker

CGDirectoryBrowserDlg::CGDirectoryBrowserDlg(const CString& strInitialFolder, int nPlacesKind,
                                             const CString& strFileName, CWnd* pParentWnd)
    : CFileDialogEx(nPlacesKind, TRUE, nullptr, strFileName, OFN_HIDEREADONLY | OFN_EXPLORER, "*..*", pParentWnd),
      m_strFolder(strInitialFolder), m_strInitialDir(strInitialFolder)
{
    m_ofn.lpstrInitialDir = m_strInitialDir;
    m_strPatternExt = strGetExtension(strFileName);
    m_strPatternExt.Trim();
    m_strPatternExt.MakeLower();
}

CGDirectoryBrowserDlg::~CGDirectoryBrowserDlg()
{
    if (kvdirpicker::g_pRunning == this)
        kvdirpicker::g_pRunning = nullptr;
}

BOOL CGDirectoryBrowserDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CGDirectoryBrowserDlg::OnOK() {}

void CGDirectoryBrowserDlg::OnInitDone()
{
    CFileDialogEx::OnInitDone();
    CWnd* pDialog = GetParent();
    if (!pDialog)
        return;
    HideControl(kvdirpicker::nIdFileTypes);
    HideControl(kvdirpicker::nIdFileTypesLabel);
    pDialog->SetWindowText(kvdirpicker::strLoad(kvdirpicker::nIdsTitle));
    SetControlText(IDOK, kvdirpicker::strLoad(kvdirpicker::nIdsOk));
    SetControlText(kvdirpicker::nIdNameLabel, kvdirpicker::strLoad(kvdirpicker::nIdsNameLabel));
    kvdirpicker::g_pRunning = this;
    kvdirpicker::g_pfnPrevious =
        (WNDPROC)::SetWindowLongPtr(pDialog->m_hWnd, GWLP_WNDPROC, (LONG_PTR)kvdirpicker::pickerProc);
}

bool CGDirectoryBrowserDlg::bAcceptFolder()
{
    CWnd* pDialog = GetParent();
    if (!pDialog)
        return false;
    CString strTyped;
    if (pDialog->GetDlgItem(kvdirpicker::nIdNameEdit))
        pDialog->GetDlgItemText(kvdirpicker::nIdNameEdit, strTyped);
    else
        pDialog->GetDlgItemText(kvdirpicker::nIdNameCombo, strTyped);
    strTyped.Trim();
    const CString strShown = GetFolderPath();
    const CString strShownSlash = strShown.Right(1) == "\\" ? strShown : strShown + "\\";
    if (!m_strPatternExt.IsEmpty() && !strTyped.IsEmpty()) {
        CString strExt = strGetExtension(strTyped);
        strExt.MakeLower();
        CString strFile;
        strFile.Format("%s\\%s.%s", (LPCTSTR)kvdirpicker::strWithoutTrailingSlash(strShown), (LPCTSTR)strTyped,
                       (LPCTSTR)m_strPatternExt);
        // The pattern itself, or a file of that kind: the folder on show.
        if (strExt == m_strPatternExt || CRFileStatus::bExists(strFile))
            strTyped.Empty();
    }
    CString strChosen = strShown;
    if (!strTyped.IsEmpty()) {
        const bool bAbsolute = strTyped.Find(':') >= 0 || strTyped.Left(1) == "\\";
        const CString strCandidate = bAbsolute ? strTyped : strShownSlash + strTyped;
        char szFull[MAX_PATH] = {};
        // A name that cannot be entered is no folder; the picked one becomes
        // the current folder, as the system's own picker leaves it.
        if (!::GetFullPathName(strCandidate, MAX_PATH, szFull, nullptr) || !SetCurrentDirectory(szFull)) {
            ::MessageBox(pDialog->m_hWnd, kvdirpicker::strLoad(kvdirpicker::nIdsInvalidPath),
                         kvdirpicker::strLoad(kvdirpicker::nIdsTitle), MB_OK | MB_ICONWARNING);
            return false;
        }
        strChosen = szFull;
    } else
        SetCurrentDirectory(strShown);
    m_strFolder = kvdirpicker::strWithoutTrailingSlash(strChosen);
    return true;
}
