/*
 * Fills the print page from the project's print record, the program settings and the OpenGL
 * settings, and writes edits back on OK. The combos for forms, logotype and language keep a "none"
 * text at index 0, so an index above 0 means a real name. Scale, form names and switches reach the
 * record only in OnOK, but a language change goes in at once for the PDF page's sake, which is why
 * OnCancel puts the language back. The record pointer must be set before the page opens, since
 * OnInitDialog reads through it.
 */
#include "dialogs/RPrefPrn.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RAutoScale.h"
#include "app/RProjectData.h"
#include "core/RBaseView.h"
#include "dialogs/RPrefSheet.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "printing/RPrint.h"
#include "project/SettingsResolver.h"
#include "runtime/FileHelpers.h"
#include "runtime/DlgHelpers.h"
#include "runtime/PrintHelpers.h"
#include "views/KapView.h"
#include "views/RDetail.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const short nPrinterSection = 1;
const short nLogoKey = 10;
const short nHomeKey = 12;
const short nSignatureKey = 13;
const short nLogoInPreviewKey = 16;

const UINT nNoneString = 62239;
const int nCassetteKind = 3;
const UINT nScaleRangeString = 65156;
const double dMaxPrintScale = 50000.0;

struct SPrnFormCombo
{
    int nComboID;
    int nKind;
    const char* pszPattern;
};

// Ties each combo to a text slot of the print record and to the file pattern it lists. The slot is
// nKind, not the position in the table, so rows may change places.
const SPrnFormCombo g_aPrnFormCombos[] = {
    {1025, 0, "*.SEQ"},
    {1375, 1, "*.SEC"},
    {2048, 3, "*.SEQ"},
    {1512, 2, "*.SEQ"},
};

struct SPrnEnlargeBox
{
    int nCheckID;
    int nKind;
    short nSettingKey;
};

// Each box is held twice: under nKind in the print record and under nSettingKey in the printer
// section. OnInitDialog reads the record, and OnOK writes both.
const SPrnEnlargeBox g_aPrnEnlargeBoxes[] = {
    {1036, 0, 11},
    {1039, 1, 14},
    {1040, 3, 17},
};

const char* const g_pszPrnLogoPatterns = "*.dxf|*.bmp|*.cut|*.dcx|*.dds|*.ico|*.jpg|*.lbm|*.lif|*.mdl|*.pcd|*.pcx|*.pic|"
                                         "*.png|*.pnm|*.psd|*.psp|*.raw|*.sgi|*.tga|*.tif|*.wal|*.act|*.pal";

// Settings nobody else reads through the settings table, kept under their
// own names in the application INI.

CString strPrnWithBackslash(CString str)
{
    // An empty folder stays empty, because a lone backslash would name the root of the current
    // drive.
    if (!str.IsEmpty() && str.Right(1) != "\\")
        str += "\\";
    return str;
}

// The scale as the user typed it: at most two decimals, no trailing zeros.
CString strPrnFormatScale(double dValue)
{
    CString str;
    str.Format("%.2f", dValue);
    if (str.Find('.') >= 0)
    {
        // The zeros go first and the point stops them: 100.00 becomes "100." and then "100", while
        // 33.30 becomes "33.3". Without a point in the text, "100" would shrink to "1", hence the
        // check.
        str.TrimRight('0');
        str.TrimRight('.');
    }
    return str;
}

} // namespace

IMPLEMENT_DYNAMIC(CRPrefPrn, CPropertyPage)

BEGIN_MESSAGE_MAP(CRPrefPrn, CRPropPage)
    ON_BN_CLICKED(1598, OnAutoScale)
    ON_CBN_SELCHANGE(1023, OnLanguageChange)
END_MESSAGE_MAP()

CRPrefPrn::CRPrefPrn(CRPrint* pPrint, CRAutoScale* pAutoScale)
    : CRPropPage(264), m_pPrint(pPrint), m_pAutoScale(pAutoScale)
{
    vAddFlagCheck(1481, 3);
    vAddFlagCheck(2066, 11);
}

CString CRPrefPrn::strFormsFolder() const
{
    // A project that brings its own forms lists those; the others take the
    // program's forms from the system folder.
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && !pDoc->pGetProjectData()->m_strFormsFolder.IsEmpty())
        return strPrnWithBackslash(pDoc->pGetProjectData()->m_strFormsFolder);
    return strPrnWithBackslash(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM));
}

// Rebuilds one file combo from scratch and selects strCurrent. An empty name, or one that is not
// among the listed files, selects the none entry.
void CRPrefPrn::vFillFileCombo(int nComboID, const CString& strPatterns, const CString& strCurrent)
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(nComboID);
    pCombo->ResetContent();
    CString strNone;
    strNone.LoadString(nNoneString);
    pCombo->AddString(strNone);
    vFillComboDir(pCombo, strFormsFolder(), strPatterns);
    // Form and logotype names are shown the way they were typed on the old
    // system: in capitals, whatever the host's spelling.
    vCaseComboItems(pCombo, 1, TRUE);
    // FindStringExact ignores case, so a stored lower-case name still matches an entry in
    // capitals. The search starts after index 0 and wraps round to it, hence a hit counts only
    // above 0.
    const int nFound = strCurrent.IsEmpty() ? -1 : pCombo->FindStringExact(0, strCurrent);
    pCombo->SetCurSel(nFound > 0 ? nFound : 0);
}

BOOL CRPrefPrn::OnInitDialog()
{
    CRPropPage::OnInitDialog();

    for (const SPrnFormCombo& c : g_aPrnFormCombos)
        vFillFileCombo(c.nComboID, c.pszPattern, m_pPrint->GetText(c.nKind));

    // The 3D print settings are the application's, read as the 3D print reads them.
    CSliderCtrl* pSlider = (CSliderCtrl*)GetDlgItem(1515);
    pSlider->SetRange(0, 100);
    pSlider->SetPos(CKapApp::nGetOpenGLQuality());
    CheckDlgButton(1516, CKapApp::nGetOpenGLFatLines() ? BST_CHECKED : BST_UNCHECKED);

    vFillFileCombo(1024, g_pszPrnLogoPatterns, strGetSetting(nPrinterSection, nLogoKey));
    CheckDlgButton(1708, nGetSetting(nPrinterSection, nLogoInPreviewKey) ? BST_CHECKED : BST_UNCHECKED);

    for (const SPrnEnlargeBox& b : g_aPrnEnlargeBoxes)
        CheckDlgButton(b.nCheckID, m_pPrint->nGetValue(b.nKind) ? BST_CHECKED : BST_UNCHECKED);

    CComboBox* pScale = (CComboBox*)GetDlgItem(1145);
    for (const char* psz : {"50", "100", "200"})
        pScale->AddString(psz);
    SetDlgItemText(1145, strPrnFormatScale(m_pPrint->dScale));
    CheckDlgButton(1598, m_pPrint->bAutoScale ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(1597, m_pAutoScale->strGetText());

    CComboBox* pLanguage = (CComboBox*)GetDlgItem(1023);
    CString strNone;
    strNone.LoadString(nNoneString);
    pLanguage->AddString(strNone);
    CStringArray aCodes;
    vListWildcardParts("lang_*.int", aCodes);
    std::vector<CString> astrCodes;
    for (INT_PTR i = 0; i < aCodes.GetSize(); ++i)
        if (!aCodes[i].IsEmpty())
            astrCodes.push_back(aCodes[i]);
    // Only the codes are sorted; the none entry was added before them and has to stay at index 0,
    // where OnOK and OnLanguageChange expect it.
    std::sort(astrCodes.begin(), astrCodes.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& strCode : astrCodes)
        pLanguage->AddString(strCode);
    const int nLanguage =
        m_pPrint->strLanguage.IsEmpty() ? -1 : pLanguage->FindStringExact(0, m_pPrint->strLanguage);
    pLanguage->SetCurSel(nLanguage > 0 ? nLanguage : 0);
    // Keeps the language for OnCancel even if the combo is never touched; otherwise Cancel would
    // write back an empty one.
    m_strLanguage = m_pPrint->strLanguage;

    SetDlgItemText(1150, strGetSetting(nPrinterSection, nHomeKey));
    SetDlgItemText(1146, strGetSetting(nPrinterSection, nSignatureKey));

    // These follow the printer and the licence, not this page.
    for (int nID : {1150, 1146, 1024, 1708, 1039, 1040, 1023, 1375, 2048})
        GetDlgItem(nID)->EnableWindow(FALSE);
    // A printer that takes sheets larger than A3 needs no enlarging.
    SIZE sizePaper {};
    if (bGetDefaultPrinterPaper(sizePaper) && bIsLargePrinterPaper(sizePaper))
        for (const SPrnEnlargeBox& b : g_aPrnEnlargeBoxes)
            GetDlgItem(b.nCheckID)->EnableWindow(FALSE);

    // Runs last, when the check and both fields are filled, so that it can enable the matching
    // field and, with automatic scale on, replace the stored scale by the computed one.
    OnAutoScale();
    return FALSE;
}

// Lets either the step list or the scale be edited, never both. Switching to automatic shows the
// scale from dGetScale; switching it off leaves that number in the field as a starting value.
void CRPrefPrn::OnAutoScale()
{
    const bool bAuto = IsDlgButtonChecked(1598) == BST_CHECKED;
    GetDlgItem(1597)->EnableWindow(bAuto);
    GetDlgItem(1145)->EnableWindow(!bAuto);
    if (bAuto)
        SetDlgItemText(1145, strPrnFormatScale(m_pPrint->dGetScale()));
}

void CRPrefPrn::OnLanguageChange()
{
    m_strLanguage = m_pPrint->strLanguage;
    CComboBox* pLanguage = (CComboBox*)GetDlgItem(1023);
    const int nSel = pLanguage->GetCurSel();
    CString strText;
    if (nSel > 0)
        pLanguage->GetLBText(nSel, strText);
    // The record has to hold the new language before vFillGrid runs, since the names in the grid
    // depend on it. The m_bInitialised test skips a PDF page whose grid is not set up yet.
    m_pPrint->strLanguage = strText;
    // The PDF names are kept per print language.
    if (auto* pSheet = dynamic_cast<CRPrefSheet*>(GetSheet()); pSheet != nullptr && pSheet->m_pagePDF.m_bInitialised)
        pSheet->m_pagePDF.vFillGrid();
}

void CRPrefPrn::OnOK()
{
    for (const SPrnFormCombo& c : g_aPrnFormCombos)
    {
        CComboBox* pCombo = (CComboBox*)GetDlgItem(c.nComboID);
        const int nSel = pCombo->GetCurSel();
        if (nSel < 0)
            continue;
        CString strName;
        if (nSel > 0)
            pCombo->GetLBText(nSel, strName);
        // The cassette pages keep their panels laid out in the old form.
        if (c.nKind == nCassetteKind && strName != m_pPrint->GetText(c.nKind))
            if (CKapView* pView = pGetActiveKapView())
                for (CRViewPortWithDetail*& pPanel : pView->apCassettePanels)
                {
                    // The loop variable is a reference to the view's own slot, so no pointer to
                    // the freed panel stays behind. The names are compared before vSetText, which
                    // would make them equal.
                    delete pPanel;
                    pPanel = nullptr;
                }
        m_pPrint->vSetText(c.nKind, strName);
    }

    CKapApp::vSetOpenGLQuality(((CSliderCtrl*)GetDlgItem(1515))->GetPos());
    CKapApp::vSetOpenGLFatLines(IsDlgButtonChecked(1516) == BST_CHECKED ? 1 : 0);

    for (const SPrnEnlargeBox& b : g_aPrnEnlargeBoxes)
    {
        m_pPrint->vSetValue(b.nKind, IsDlgButtonChecked(b.nCheckID) == BST_CHECKED ? 1 : 0);
        vSetSetting(nPrinterSection, b.nSettingKey, m_pPrint->nGetValue(b.nKind));
    }

    CComboBox* pLanguage = (CComboBox*)GetDlgItem(1023);
    const int nLanguage = pLanguage->GetCurSel();
    if (nLanguage >= 0)
    {
        CString strText;
        if (nLanguage > 0)
            pLanguage->GetLBText(nLanguage, strText);
        m_pPrint->strLanguage = strText;
    }

    char szScale[10] = {};
    GetDlgItemText(1145, szScale, sizeof szScale);
    // atof gives 0 for text without a leading number, so such input is refused with the same
    // message as 0.5 or 60000. A refused scale leaves the old one in the record, and the rest of
    // OK still runs.
    const double dScale = atof(szScale);
    if (dScale > dMaxPrintScale || dScale < 1.0)
    {
        CString strFormat, strMessage;
        strFormat.LoadString(nScaleRangeString);
        strMessage.Format(strFormat, dMaxPrintScale);
        AfxMessageBox(strMessage, MB_OK);
    }
    else
        m_pPrint->dScale = dScale;
    // A scale of 50 gives the views 10 / 50 = 0.2, and 100 gives 0.1. The test for a positive
    // scale prevents a division by zero when the record itself holds 0.
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        // Every view draws at the drawing scale the print scale sets.
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
            if (auto* pView = dynamic_cast<CRBaseView*>(pDoc->GetNextView(pos)); pView != nullptr && m_pPrint->dScale > 0)
                pView->vSetScaleY(10.0 / m_pPrint->dScale);
        pDoc->UpdateAllViews(nullptr);
    }

    m_pPrint->bAutoScale = IsDlgButtonChecked(1598) == BST_CHECKED ? 1 : 0;
    CString strSteps;
    GetDlgItemText(1597, strSteps);
    m_pAutoScale->vSetText(strSteps);
    m_pAutoScale->vStore();

    CString strText;
    GetDlgItemText(1150, strText);
    vSetSettingString(nPrinterSection, nHomeKey, strText);
    GetDlgItemText(1146, strText);
    vSetSettingString(nPrinterSection, nSignatureKey, strText);

    // The colour and web-bracing boxes are bound to their application flags.
    CRPropPage::OnOK();
}

void CRPrefPrn::OnCancel()
{
    m_pPrint->strLanguage = m_strLanguage;
    CRPropPage::OnCancel();
}

// Both sides must exceed the limit: 30000 by 40000 does not count, 30001 by 40000 does.
bool bIsLargePrinterPaper(const SIZE& sizePaper)
{
    constexpr LONG nLargeSide = 30000;
    return sizePaper.cx > nLargeSide && sizePaper.cy > nLargeSide;
}
