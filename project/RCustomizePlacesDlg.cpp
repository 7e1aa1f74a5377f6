/*
 * Edits five rows of controls, one for each place, and turns them into INI values and back.
 * OnInitDialog parses each stored value, selects its type and lets vUpdatePlaceControls show the
 * matching controls; a change of type runs the same method again. OnOK reads the rows and writes
 * values that nParsePlaceType understands, so the two must change together. Nothing is stored
 * before OK.
 */
#include "project/RCustomizePlacesDlg.h"

#include "app/KapApp.h"
#include "dialogs/FileDialogEx.h"
#include "dialogs/GDirectoryBrowserDlg.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "printing/PathHelpers.h"

#include <cstdlib>

namespace kvplaces
{
// The bases lie six apart and each row adds 1 to 5, so the blocks don't overlap: the type combos
// are 1876 to 1880 and the edits 1882 to 1886.
constexpr int nTypeComboBase = 1875;
constexpr int nEditBase = 1881;
constexpr int nPlaceComboBase = 1887;
constexpr int nBrowseBase = 1893;
constexpr int nLabelBase = 1899;

constexpr UINT nTypeList = 65290;
constexpr UINT nWindowsPlaceList = 65301;
constexpr UINT nRoofPlaceList = 65400;

// Controls of place n (0 to 4); their ids count from 1.
int nTypeCombo(int n) { return nTypeComboBase + n + 1; }
int nEdit(int n) { return nEditBase + n + 1; }
int nPlaceCombo(int n) { return nPlaceComboBase + n + 1; }
int nBrowse(int n) { return nBrowseBase + n + 1; }
int nLabel(int n) { return nLabelBase + n + 1; }

CString strKey(int n)
{
    CString str;
    str.Format("place%i", n);
    return str;
}
} // namespace kvplaces

CRCustomizePlacesDlg::CRCustomizePlacesDlg(int nPlacesKind, CWnd* pParent)
    : CRDialog(IDD_CUSTOMIZE_PLACES, pParent), m_nPlacesKind(nPlacesKind)
{
}

// strPlace is emptied first and filled only for a value of exactly two parts. "1|C:\Jobs" gives
// TYPE_USER_PATH and "C:\Jobs"; "1" alone gives the standard place.
int CRCustomizePlacesDlg::nParsePlaceType(const CString& strValue, CString& strPlace)
{
    strPlace.Empty();
    // Must come before the look at the first character, which an empty string does not have.
    if (strValue.IsEmpty())
        return TYPE_NONE;
    if (strValue[0] == '*')
        return TYPE_STANDARD;
    CStringArray arParts;
    vSplitByString(strValue, "|", arParts);
    if (arParts.GetSize() != 2)
        return TYPE_STANDARD;
    strPlace = arParts[1];
    return std::atoi(arParts[0]);
}

BOOL CRCustomizePlacesDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    const CString strSection = CFileDialogEx::strGetPlacesSection(m_nPlacesKind);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int n = 0; n < nPlaces; ++n) {
        auto* pType = static_cast<CComboBox*>(GetDlgItem(kvplaces::nTypeCombo(n)));
        vFillCombo(kvplaces::nTypeList, pType, TRUE, TRUE, FALSE);
        // The default "*" keeps a missing key, the standard place, apart from a key with an empty
        // value, which is no place at all.
        const CString strValue = strGetProfileString(strSection, kvplaces::strKey(n), "*", strIni);
        CString strPlace;
        const int nType = nParsePlaceType(strValue, strPlace);
        iSelectComboByData(pType, nType);
        // Has to run between the two selections: it reads the type just selected and fills the
        // place list, in which the stored place can then be found.
        vUpdatePlaceControls(n);
        if (nType == TYPE_USER_PATH)
            SetDlgItemText(kvplaces::nEdit(n), strPlace);
        else if (nType == TYPE_WINDOWS || nType == TYPE_ROOF)
            iSelectComboByData(static_cast<CComboBox*>(GetDlgItem(kvplaces::nPlaceCombo(n))), std::atoi(strPlace));
    }
    return TRUE;
}

void CRCustomizePlacesDlg::vUpdatePlaceControls(int nPlace)
{
    auto* pType = static_cast<CComboBox*>(GetDlgItem(kvplaces::nTypeCombo(nPlace)));
    auto* pPlace = static_cast<CComboBox*>(GetDlgItem(kvplaces::nPlaceCombo(nPlace)));
    if (!pType || !pPlace)
        return;
    // GetCurSel is negative with nothing selected, and such a row counts as standard, here as in
    // OnOK.
    const int nType = pType->GetCurSel() < 0 ? TYPE_STANDARD : iGetComboSelData(pType);
    const bool bList = nType == TYPE_WINDOWS || nType == TYPE_ROOF;
    const bool bPath = nType == TYPE_USER_PATH;
    if (bList) {
        // The two list types share one combo, so it is refilled on each call and an earlier
        // selection is replaced by the starting one below.
        vFillCombo(nType == TYPE_WINDOWS ? kvplaces::nWindowsPlaceList : kvplaces::nRoofPlaceList, pPlace, TRUE, TRUE,
                   FALSE);
        iSelectComboByData(pPlace, nType == TYPE_WINDOWS ? 5 : -1);
    }
    pPlace->ShowWindow(bList ? SW_SHOW : SW_HIDE);
    for (int nID : {kvplaces::nEdit(nPlace), kvplaces::nBrowse(nPlace)})
        if (CWnd* pWnd = GetDlgItem(nID))
            pWnd->ShowWindow(bPath ? SW_SHOW : SW_HIDE);
    // The label serves the list and the path alike; standard and none leave the whole row hidden
    // except for its type.
    if (CWnd* pLabel = GetDlgItem(kvplaces::nLabel(nPlace)))
        pLabel->ShowWindow(bList || bPath ? SW_SHOW : SW_HIDE);
}

BOOL CRCustomizePlacesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    // A type change or a browse click in one of the rows is finished here; everything else goes on
    // to the base class.
    for (int n = 0; n < nPlaces; ++n) {
        if (nID == kvplaces::nTypeCombo(n) && nCode == CBN_SELCHANGE) {
            vUpdatePlaceControls(n);
            return TRUE;
        }
        if (nID == kvplaces::nBrowse(n) && nCode == BN_CLICKED) {
            vBrowse(n);
            return TRUE;
        }
    }
    return CRDialog::OnCommand(wParam, lParam);
}

void CRCustomizePlacesDlg::vBrowse(int nPlace)
{
    CString strFolder;
    GetDlgItemText(kvplaces::nEdit(nPlace), strFolder);
    // The picker starts from the path typed so far, and cancelling leaves that path in the edit.
    CGDirectoryBrowserDlg dlg(strFolder, m_nPlacesKind, "", this);
    if (dlg.DoModal() != IDOK)
        return;
    strFolder = dlg.m_strFolder;
    // A drive root keeps its backslash in the picker; the place is stored
    // without one all the same.
    while (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] == '\\')
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    SetDlgItemText(kvplaces::nEdit(nPlace), strFolder);
}

void CRCustomizePlacesDlg::OnOK()
{
    const CString strSection = CFileDialogEx::strGetPlacesSection(m_nPlacesKind);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int n = 0; n < nPlaces; ++n) {
        auto* pType = static_cast<CComboBox*>(GetDlgItem(kvplaces::nTypeCombo(n)));
        const int nType = pType->GetCurSel() < 0 ? TYPE_STANDARD : iGetComboSelData(pType);
        const CString strKey = kvplaces::strKey(n);
        CString strValue;
        switch (nType) {
        // Standard is what OnInitDialog makes of a missing key, so no text is composed; continue
        // passes over the common write below.
        case TYPE_STANDARD: bWriteProfileString(strSection, strKey, nullptr, strIni); continue;
        // The value stays empty, and an empty value reads back as none.
        case TYPE_NONE: break;
        case TYPE_USER_PATH: {
            CString strPath;
            GetDlgItemText(kvplaces::nEdit(n), strPath);
            strValue.Format("%i|%s", nType, (LPCTSTR)strPath);
            break;
        }
        // Both list types end here and store the item data of the selected place, not its text:
        // type 0 with data 5 becomes "0|5".
        default: {
            auto* pPlace = static_cast<CComboBox*>(GetDlgItem(kvplaces::nPlaceCombo(n)));
            CString strData;
            strData.Format("%d", iGetComboSelData(pPlace));
            strValue.Format("%i|%s", nType, (LPCTSTR)strData);
            break;
        }
        }
        bWriteProfileString(strSection, strKey, strValue, strIni);
    }
    CRDialog::OnOK();
}

void CRCustomizePlacesDlg::vInstallAsPlacesEditor()
{
    // The lambda captures nothing, so it holds no reference to a dialog; each call builds its own
    // and keeps it until DoModal returns.
    CFileDialogEx::vSetPlacesEditor([](int nPlacesKind, CWnd* pParent) -> INT_PTR {
        CRCustomizePlacesDlg dlg(nPlacesKind, pParent);
        return dlg.DoModal();
    });
}
