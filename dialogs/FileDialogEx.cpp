/*
 * Runs the common file dialog with a places bar filled from the INI section of the dialog's kind.
 * DoModal loops over nRunCommonDialog, which writes the five places to the registry, redirects the
 * current user's root to a private key while the dialog is up and then lifts the redirection.
 * OnInitDone puts the customize button under the bar. A click runs the editor installed through
 * vSetPlacesEditor; when that returns IDOK, m_bRestart and m_strRestartFolder carry the request
 * back to DoModal, which opens the dialog again.
 */
#include "dialogs/FileDialogEx.h"

#include "app/DpiScale.h"
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinResource.h"
#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <cstdlib>
#include <cstring>

const char* const pszPlacesRootKey = "Software\\Qel\\Roof\\PlacesBar";
// This is pszPlacesRootKey followed by the policy path that the common dialog looks up under the
// current user's root. Once the root is redirected that lookup lands here, so the two strings must
// change together.
const char* const pszPlacesBarKey =
    "Software\\Qel\\Roof\\PlacesBar\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ComDlg32\\PlacesBar";

namespace kvfiledlg {

const UINT nIdsCustomize = 65412;
const int nIdPlacesBar = 1184;

// Place0 is the folder of the dialog's own kind; the others are the shell's
// favourites, recent documents, documents and network.
const char* const apszDefaultPlaces[5] = {"2|-1", "0|6", "0|8", "0|5", "0|18"};

CFileDialogEx::PlacesEditor& placesEditor()
{
    static CFileDialogEx::PlacesEditor s_fn;
    return s_fn;
}

void vSetText(HKEY hKey, const char* pszName, const CString& strValue)
{
    RegSetValueEx(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>((LPCTSTR)strValue),
                  DWORD(strValue.GetLength() + 1));
}

} // namespace kvfiledlg

BEGIN_MESSAGE_MAP(CFileDialogEx, CFileDialog)
    ON_BN_CLICKED(IDC_CUSTOMIZE_PLACES, OnCustomizePlaces)
END_MESSAGE_MAP()

CFileDialogEx::CFileDialogEx(int nPlacesKind, BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                             DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd, 0, FALSE),
      m_nPlacesKind(nPlacesKind)
{
    // A dialog with a template loses its resizing unless OFN_ENABLESIZING asks for it. The FALSE
    // given to the base selects the older dialog form, since the newer one takes no template.
    m_ofn.Flags |= OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_FILEDIALOG_CHILD);
}

void CFileDialogEx::vSetPlacesEditor(PlacesEditor fnEditor) { kvfiledlg::placesEditor() = std::move(fnEditor); }

CString CFileDialogEx::strGetPlacesSection(int nPlacesKind)
{
    switch (nPlacesKind) {
    case 0: return "Places";
    case 1: return "PlacesTemplate";
    case 2: return "PlacesSys";
    case 3: return "PlacesResource";
    case 4: return "PlacesArchive";
    case 5: return "PlacesZolJob";
    default: return "PlacesOther";
    }
}

CString CFileDialogEx::strGetProgramFolder(int nCode)
{
    // Codes and setting indexes do not run in parallel: code 1 reads entry 4, code 2 reads entry
    // 1, and codes 0, 4 and unknown ones share entry 2.
    switch (nCode) {
    case 1: return strGetSetting(SETTING_SECTION_DIRECTORIES, 4);
    case 2: return strGetSetting(SETTING_SECTION_DIRECTORIES, 1);
    case 3: {
        // Without an open project there is no such folder: the place stays empty.
        CKapDoc* pDoc = pGetActiveDoc();
        return pDoc ? strGetDirWithSlash(pDoc->GetPathName()) : CString();
    }
    case 5: return strGetProfileString("ENV", "ZOL3", "", strGetZolIniPath(TRUE));
    default: return strGetSetting(SETTING_SECTION_DIRECTORIES, 2);
    }
}

void CFileDialogEx::vWritePlacesBar()
{
    m_bPlacesWritten = true;
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, pszPlacesBarKey, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS &&
        RegCreateKeyEx(HKEY_CURRENT_USER, pszPlacesBarKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr) !=
            ERROR_SUCCESS)
        return;
    const CString strSection = strGetPlacesSection(m_nPlacesKind);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int i = 0; i < 5; ++i) {
        CString strName;
        strName.Format("Place%i", i);
        char szValue[256] = {};
        // A missing entry falls back to the default for its position. For kind 1 the first default
        // "2|-1" splits into type 2 and code -1, which becomes code 1 and so the folder in
        // directory entry 4.
        nGetProfileString(strSection, strName, kvfiledlg::apszDefaultPlaces[i], szValue, sizeof(szValue), strIni);
        CStringArray arParts;
        vSplitByString(szValue, "|", arParts);
        if (arParts.GetSize() != 2) {
            // The registry key is shared by the dialogs of all kinds, so the value of a malformed
            // entry is removed; otherwise the place of an earlier dialog would show up in this
            // one.
            RegDeleteValue(hKey, strName);
            continue;
        }
        switch (atoi(arParts[0])) {
        case 0: {
            const DWORD dw = DWORD(strtoul(arParts[1], nullptr, 10));
            RegSetValueEx(hKey, strName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof(dw));
            break;
        }
        case 1:
            kvfiledlg::vSetText(hKey, strName, arParts[1]);
            break;
        case 2: {
            const int nCode = atoi(arParts[1]);
            kvfiledlg::vSetText(hKey, strName, strGetProgramFolder(nCode == -1 ? m_nPlacesKind : nCode));
            break;
        }
        default:
            break;
        }
    }
    RegCloseKey(hKey);
}

int CFileDialogEx::nRunCommonDialog()
{
    // A multi-selection result must find zeros after the initial text.
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
        const size_t nLen = strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile);
        memset(m_ofn.lpstrFile + nLen, 0, m_ofn.nMaxFile - nLen);
    }
    // The places are written before the redirection because their key path starts at the real
    // root; written afterwards they would land below the private key a second time, where the
    // dialog does not look.
    vWritePlacesBar();
    HKEY hRoot = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, pszPlacesRootKey, 0, KEY_READ, &hRoot) == ERROR_SUCCESS) {
        // The redirection holds for the whole process. The system keeps its own reference to the
        // key, so the handle can be closed at once.
        RegOverridePredefKey(HKEY_CURRENT_USER, hRoot);
        RegCloseKey(hRoot);
    }
    INT_PTR nResult = IDCANCEL;
    try {
        nResult = CFileDialog::DoModal();
    } catch (...) {
        // An exception must not leave the root redirected, or later reads under HKEY_CURRENT_USER
        // would go to the private key.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        throw;
    }
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    // The button went with the dialog window; the next run makes a new one.
    if (m_btnCustomize.m_hWnd && !::IsWindow(m_btnCustomize.m_hWnd))
        m_btnCustomize.Detach();
    return nResult == IDOK ? IDOK : IDCANCEL;
}

INT_PTR CFileDialogEx::DoModal()
{
    m_bRestart = false;
    int nResult = nRunCommonDialog();
    while (m_bRestart) {
        // The structure holds a bare pointer into m_strRestartFolder, so the folder is kept in a
        // member. Clearing the flag before the run lets an ordinary OK or cancel end the loop.
        m_ofn.lpstrInitialDir = m_strRestartFolder;
        m_bRestart = false;
        nResult = nRunCommonDialog();
    }
    return nResult;
}

BOOL CFileDialogEx::OnInitDialog() { return CFileDialog::OnInitDialog(); }
void CFileDialogEx::OnCancel() { CFileDialog::OnCancel(); }
BOOL CFileDialogEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CFileDialog::OnNotify(wParam, lParam, pResult);
}
BOOL CFileDialogEx::OnFileNameOK() { return CFileDialog::OnFileNameOK(); }
void CFileDialogEx::OnFileNameChange() { CFileDialog::OnFileNameChange(); }
void CFileDialogEx::OnFolderChange() { CFileDialog::OnFolderChange(); }
void CFileDialogEx::OnTypeChange() { CFileDialog::OnTypeChange(); }

void CFileDialogEx::OnInitDone()
{
    CFileDialog::OnInitDone();
    CWnd* pDialog = GetParent();
    CWnd* pBar = pDialog ? pDialog->GetDlgItem(kvfiledlg::nIdPlacesBar) : nullptr;
    if (!m_bPlacesWritten || !pBar || m_btnCustomize.m_hWnd)
        return;
    // The button lives in the dialog window beside the bar: on this platform
    // the child template lies below the dialog's own controls, not over them.
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    pDialog->ScreenToClient(&rcBar);
    const int nFreed = nScaleByDpi(29);
    // With unscaled sizes, a bar ending at 300 is shortened to 271 and the button covers 271 to
    // 294, which leaves 6 pixels below it.
    pBar->SetWindowPos(nullptr, 0, 0, rcBar.Width(), rcBar.Height() - nFreed, SWP_NOMOVE | SWP_NOZORDER);
    CRect rcButton(rcBar.left, rcBar.bottom - nFreed, rcBar.right, rcBar.bottom - nFreed + nScaleByDpi(23));
    CString strText;
    strText.LoadString(kvfiledlg::nIdsCustomize);
    if (m_btnCustomize.Create(strText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rcButton, pDialog,
                              IDC_CUSTOMIZE_PLACES))
        m_btnCustomize.SendMessage(WM_SETFONT, (WPARAM)SendMessage(WM_GETFONT), TRUE);
}

void CFileDialogEx::OnCustomizePlaces()
{
    const auto& fnEditor = kvfiledlg::placesEditor();
    if (!fnEditor || fnEditor(m_nPlacesKind, nullptr) != IDOK)
        return;
    m_bRestart = true;
    // The folder is read while the dialog still exists, since the cancel sent below closes it.
    // DoModal then acts on m_bRestart and not on the cancel result.
    m_strRestartFolder = GetFolderPath();
    if (CWnd* pDialog = GetParent())
        pDialog->SendMessage(WM_COMMAND, IDCANCEL);
}
