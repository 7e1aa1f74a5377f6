#include "project/RChangeCodeDlg.h"

#include "app/KapDoc.h"
#include "dialogs/ComboHelpers.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PathHelpers.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeList.h"
#include "project/DesignCodeNames.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "project/SettingsResolver.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "runtime/QuoteLists.h"

#include <cstdlib>

namespace kvchangecode
{
constexpr int IDC_CODE = 1159;
constexpr int IDC_CLIENT = 1408;
constexpr int IDC_SERVICE_CLASS = 1161;
constexpr int IDC_LIVE_LOAD_CATEGORY = 1751;
constexpr int IDC_LOCK_TIMBERS = 2205;
constexpr int IDC_INTERNAL_WIND = 2040;
constexpr int IDC_LIVE_LOAD = 1001;
constexpr int IDC_FLOOR_DEAD_LOAD = 1002;
constexpr int IDC_LOCATION = 2203;
constexpr int IDC_WEB = 2204;
constexpr int IDC_POSTCODE = 1000;
constexpr UINT IDS_LOCATION_MISSING = 61933;
constexpr UINT IDS_LOAD_UNIT = 61940;
constexpr UINT IDS_APP_TITLE = 57344;
constexpr int nLocationText = 26;
constexpr int nSettingMPFirst = 80;
constexpr double dLeastLoad = 10.0;

CComboBox* pCombo(CWnd& dlg, int nId) { return static_cast<CComboBox*>(dlg.GetDlgItem(nId)); }

int nSelectedData(CWnd& dlg, int nId, int nDefault)
{
    CComboBox* p = pCombo(dlg, nId);
    const int nSel = p != nullptr ? p->GetCurSel() : CB_ERR;
    return nSel != CB_ERR ? (int)p->GetItemData(nSel) : nDefault;
}

CRCommon* pActiveCommon()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
}

void vWarn(CWnd& dlg, UINT nTextId)
{
    CString strText, strTitle;
    strText.LoadString(nTextId);
    strTitle.LoadString(IDS_APP_TITLE);
    dlg.MessageBox(strText, strTitle, MB_OK | MB_ICONWARNING);
}

CString strItemText(const CWnd& dlg, int nId)
{
    CString str;
    dlg.GetDlgItemText(nId, str);
    return str;
}
} // namespace kvchangecode

BEGIN_MESSAGE_MAP(CRChangeCodeDlg, CRDialog)
    ON_CBN_SELCHANGE(kvchangecode::IDC_CODE, OnSelChangeCode)
    ON_EN_CHANGE(kvchangecode::IDC_POSTCODE, OnChangePostcode)
    ON_CBN_SELCHANGE(kvchangecode::IDC_LOCATION, OnSelChangeLocation)
    ON_BN_CLICKED(kvchangecode::IDC_WEB, OnWeb)
END_MESSAGE_MAP()

CRChangeCodeDlg::CRChangeCodeDlg(CWnd* pParentWnd) : CRDialog(IDD, pParentWnd) {}

BOOL CRChangeCodeDlg::OnInitDialog()
{
    using namespace kvchangecode;
    CRDialog::OnInitDialog();
    m_comboLocation.SubclassDlgItem(IDC_LOCATION, this);
    CheckDlgButton(IDC_LOCK_TIMBERS, m_bLockTimbers ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_INTERNAL_WIND, m_bInternalWind ? BST_CHECKED : BST_UNCHECKED);
    CString strValue;
    strValue.Format("%g", m_dLiveLoad);
    SetDlgItemText(IDC_LIVE_LOAD, strValue);
    strValue.Format("%g", m_dFloorDeadLoad);
    SetDlgItemText(IDC_FLOOR_DEAD_LOAD, strValue);
    SetDlgItemText(IDC_POSTCODE, m_strPostcode);

    CKapDoc* pDoc = pGetActiveDoc();
    CComboBox* pCodes = pCombo(*this, IDC_CODE);
    if (pDoc == nullptr || pCodes == nullptr)
        return TRUE;
    CStringArray aNames;
    CUIntArray aNumbers;
    nListDesignCodes(aNames, aNumbers, nullptr);
    const int nCurrent = pDoc->eDesignCode;
    // A project already on one of the target codes may be converted to its
    // own code again, with new settings.
    const bool bKeepCurrent = bIsCodeFO(nCurrent) || bIsCodeMP(nCurrent);
    for (INT_PTR i = 0; i < aNames.GetSize() && i < aNumbers.GetSize(); ++i)
        if ((int)aNumbers[i] != nCurrent || bKeepCurrent)
            pCodes->SetItemData(pCodes->AddString(aNames[i]), aNumbers[i]);

    if (pCodes->GetCount() > 0)
    {
        const bool bMPFirst = pDoc->nGetCommonInt(nSettingMPFirst) == 1;
        const bool bFirstIsMP = bIsCodeMP((int)pCodes->GetItemData(0));
        if (bMPFirst == bFirstIsMP)
            pCodes->SetCurSel(0);
        else if (pCodes->GetCount() > 1)
            pCodes->SetCurSel(1);
    }
    vShowProjectLocation();
    if (pCodes->GetCount() > 0)
        OnSelChangeCode();
    return TRUE;
}

void CRChangeCodeDlg::vShowProjectLocation()
{
    // No list of locations comes with the program: the box offers the
    // project's own, which is then selected as any entry would be.
    CRCommon* pCommon = kvchangecode::pActiveCommon();
    if (pCommon == nullptr)
        return;
    const CString strLocation = pCommon->strGetText(kvchangecode::nLocationText);
    if (!strLocation.IsEmpty() && m_comboLocation.FindStringExact(-1, strLocation) == CB_ERR)
        m_comboLocation.AddString(strLocation);
    bSelectDesignLocation(&m_comboLocation, GetDlgItem(kvchangecode::IDC_POSTCODE));
}

void CRChangeCodeDlg::OnSelChangeCode()
{
    using namespace kvchangecode;
    const int nCode = nSelectedData(*this, IDC_CODE, m_nTargetCode);
    vFillClientCombo(pCombo(*this, IDC_CLIENT), (short)nCode);
    const CString strCodeFile =
        strCombinePath(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM), "code_" + strGetCodeName(nCode) + ".int");
    if (CComboBox* pClasses = pCombo(*this, IDC_SERVICE_CLASS))
    {
        pClasses->ResetContent();
        bFillKKCombo(pClasses, strCodeFile);
    }
    if (CComboBox* pCategories = pCombo(*this, IDC_LIVE_LOAD_CATEGORY))
    {
        vFillComboFromIniTexts(strCodeFile, "BuildingType", pCategories);
        const int nDefault = nGetCodeBuildingTypeDefault(strCodeFile);
        if (nDefault >= 0 && nDefault < pCategories->GetCount())
            pCategories->SetCurSel(nDefault);
    }
    vShowProjectLocation();
}

void CRChangeCodeDlg::OnChangePostcode()
{
    if (m_bInPostcodeChange)
        return;
    m_bInPostcodeChange = true;
    const int nCount = m_comboLocation.GetCount();
    if (nCount > 0)
        m_comboLocation.SetCurSel(nCount >= 2 ? 1 : 0);
    m_bInPostcodeChange = false;
}

void CRChangeCodeDlg::OnOK()
{
    using namespace kvchangecode;
    CString strLocation;
    m_comboLocation.GetWindowText(strLocation);
    if (strLocation.CompareNoCase(strNotSetText(false)) == 0 || bIsLocationNotSet(strLocation))
    {
        vWarn(*this, IDS_LOCATION_MISSING);
        return;
    }
    m_nTargetCode = nSelectedData(*this, IDC_CODE, m_nTargetCode);
    m_nClientFile = nSelectedData(*this, IDC_CLIENT, m_nClientFile);
    m_nServiceClass = nSelectedData(*this, IDC_SERVICE_CLASS, m_nServiceClass);
    if (CComboBox* pCategories = pCombo(*this, IDC_LIVE_LOAD_CATEGORY))
        m_nLiveLoadCategory = pCategories->GetCurSel();
    m_bLockTimbers = IsDlgButtonChecked(IDC_LOCK_TIMBERS) == BST_CHECKED;
    m_bInternalWind = IsDlgButtonChecked(IDC_INTERNAL_WIND) == BST_CHECKED;
    m_dLiveLoad = std::atof(strItemText(*this, IDC_LIVE_LOAD));
    m_dFloorDeadLoad = std::atof(strItemText(*this, IDC_FLOOR_DEAD_LOAD));
    m_strPostcode = strItemText(*this, IDC_POSTCODE);
    m_strLocation = strLocation;
    if (m_dFloorDeadLoad < dLeastLoad || m_dLiveLoad < dLeastLoad)
    {
        vWarn(*this, IDS_LOAD_UNIT);
        return;
    }
    m_strLocation.Trim();
    CRDialog::OnOK();
}
