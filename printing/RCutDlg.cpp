// The batched cutting bill's dialog. Its check boxes are remembered in the
// program settings; the enabling follows which lists are chosen, since most
// options belong to the cutting bill or the pick list alone.
#include "printing/RCutDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSelection.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PdfOutput.h"
#include "printing/RCollCutbillDlg.h"
#include "project/SettingsResolver.h"
#include "runtime/DisplayTexts.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <cstdlib>

namespace kvcutdlg {

enum : UINT
{
    IDD = 228,
    ID_CUTTING_BILL = 1200,
    ID_PICK_LIST = 1201,
    ID_LOOSE_TIMBER = 1257,
    ID_TIMBER_MARKING = 1258,
    ID_CNC = 1259,
    ID_NET_LENGTH = 1301,
    ID_GROUP_SORTING = 1333,
    ID_CLOSE = 1422,
    ID_SELECT_PRINTER = 1455,
    ID_TRUSSMARKS = 1511,
    ID_PDF = 1545,
    ID_LENGTH_SUMMARY = 1553,
    ID_PLATES = 1554,
    ID_SPLIT_MARKS = 1565,
    ID_APPEND_MARKING = 1641,
    ID_OPTIMIZED = 1714,
    ID_PAPER = 1784,
    ID_CONFIG = 1795,
    ID_PICK_MARKING = 1806,
    ID_USE_GROUPINGS = 1824,
    ID_MORE = 1834,
    ID_ALL = 1026,
    ID_CURRENT_LAYERS = 1027,
    ID_SELECTED = 1028,
    ID_PRODUCTION_SET = 1913,
    ID_SET_COMBO = 1914,
    ID_PICK_EXPORT = 1918,
    ID_COPIES = 2009,
    ID_PRINTER = 2010,
    ID_USE_CONFIG = 2032,
    ID_SHOW_PDF = 2033,
};

constexpr short ZOLPRINT_SECTION = 6;
constexpr short CONFIG_KEY = 82;
constexpr int SET_COUNT_SETTING = 255;
constexpr int NOT_SET = -9999;
constexpr UINT IDS_DEFAULT = 64292;
constexpr UINT IDS_MORE_PROJECTS = 1835;
constexpr UINT MENU_COMMAND = 32879;

// The remembered check boxes, their setting keys and the bits they add.
struct CheckSetting
{
    UINT nId;
    short nKey;
    long nBit;
};
const CheckSetting g_aChecks[] = {
    {ID_CUTTING_BILL, 60, 0x4},     {ID_PICK_LIST, 61, 0x2},        {ID_TIMBER_MARKING, 62, 0x1},
    {ID_CNC, 63, 0x8},              {ID_NET_LENGTH, 64, 0x10},      {ID_GROUP_SORTING, 65, 0x20},
    {ID_SELECT_PRINTER, 66, 0x40},  {ID_TRUSSMARKS, 68, 0x80},      {ID_LENGTH_SUMMARY, 69, 0x100},
    {ID_PLATES, 70, 0x200},         {ID_OPTIMIZED, 73, 0x1000},     {ID_PICK_MARKING, 75, 0x20000},
    {ID_USE_GROUPINGS, 76, 0x40000}, {ID_PICK_EXPORT, 77, 0x400000}, {ID_SPLIT_MARKS, 110, 0x400},
};

const int g_anPapers[] = {9, 8, 66, -3, -2, -1, -6, -5, -4};

CString strProgramIni() { return CKapApp::strGetIniPath(TRUE); }

} // namespace kvcutdlg

using namespace kvcutdlg;

CRCutDlg::CRCutDlg(CWnd* pParent) : CRDialog(IDD, pParent), CRPrintWizardStep("PrintCutbill")
{
    strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT);
    strFolder.TrimRight("\\");
}

long CRCutDlg::nPaperBits(int nPaperCode)
{
    long nBits = 0;
    if (nPaperCode == 8 || nPaperCode == -2 || nPaperCode == -5)
        nBits |= 0x2000;
    if (nPaperCode == 66 || nPaperCode == -1 || nPaperCode == -4)
        nBits |= 0x4000;
    if (nPaperCode == -1 || nPaperCode == -2 || nPaperCode == -3)
        nBits |= 0x8000;
    if (nPaperCode == -4 || nPaperCode == -5 || nPaperCode == -6)
        nBits |= 0x10000;
    return nBits;
}

void CRCutDlg::vEnable(UINT nId, bool b)
{
    if (CWnd* pWnd = GetDlgItem(nId))
        pWnd->EnableWindow(b ? TRUE : FALSE);
}

BOOL CRCutDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetWindowText(strGetCommandMenuText(MENU_COMMAND, 0));
    if (bFixed)
        vSetWizardButtons(this);

    auto* pConfig = static_cast<CComboBox*>(GetDlgItem(ID_CONFIG));
    CString strDefault;
    strDefault.LoadString(IDS_DEFAULT);
    pConfig->SetItemData(pConfig->AddString(strDefault), 0);
    const CString strZolIni = strGetZolIniPath(TRUE);
    const int nConfigs = iGetProfileInt("Cutbill_Configs", "MaxCount", 0, strZolIni);
    for (int i = 1; i <= nConfigs; ++i) {
        CString strKey;
        strKey.Format("Config_%i", i);
        const CString strName = strGetProfileString("Cutbill_Configs", strKey, "", strZolIni);
        if (!strName.IsEmpty())
            pConfig->SetItemData(pConfig->AddString(strName), DWORD_PTR(i));
    }
    const int nChosenConfig = nGetSetting(ZOLPRINT_SECTION, CONFIG_KEY);
    for (int i = 0; i < pConfig->GetCount(); ++i)
        if (int(pConfig->GetItemData(i)) == nChosenConfig)
            pConfig->SetCurSel(i);

    vCheck(ID_USE_CONFIG, iGetProfileInt("ZolPrint", "CutUseConfig", 0, strProgramIni()) != 0);
    for (const CheckSetting& c : g_aChecks)
        vCheck(c.nId, nGetSetting(ZOLPRINT_SECTION, c.nKey) != 0);
    vCheck(ID_APPEND_MARKING, false);

    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr) {
        CStringArray aGroups;
        vGetTrussGroups(*pDoc->pGetTrussAr(), aGroups);
        bHasGroups = aGroups.GetSize() > 0 ? 1 : 0;
    }
    vEnable(ID_USE_GROUPINGS, bHasGroups != 0);

    vUpdateControls();
    auto* pSets = static_cast<CComboBox*>(GetDlgItem(ID_SET_COMBO));
    const int nSets = pDoc != nullptr ? pDoc->nGetCommonInt(SET_COUNT_SETTING) : 0;
    for (int i = 1; i <= nSets; ++i) {
        CString s;
        s.Format("%i", i);
        pSets->SetItemData(pSets->AddString(s), DWORD_PTR(i));
    }
    for (int i = 0; i < pSets->GetCount(); ++i)
        if (pSets->GetItemData(i) == 1)
            pSets->SetCurSel(i);
    vInitTrussSelection(this, ID_ALL, ID_CURRENT_LAYERS, ID_SELECTED, ID_LOOSE_TIMBER, ID_PRODUCTION_SET,
                        ID_SET_COMBO);

    auto* pPaper = static_cast<CComboBox*>(GetDlgItem(ID_PAPER));
    int nPaper = iGetProfileInt("Printer", "PrintCutbillPaperSize", 9, strProgramIni());
    if (bFixed && nPaperSize != NOT_SET)
        nPaper = nPaperSize;
    for (int nCode : g_anPapers) {
        const int nItem = pPaper->AddString(strGetPaperName(nCode));
        pPaper->SetItemData(nItem, DWORD_PTR(INT_PTR(nCode)));
        if (nCode == nPaper)
            pPaper->SetCurSel(nItem);
    }

    vAttachPaperCheck(GetDlgItem(ID_PRINTER));
    vAttachPdfCheck(GetDlgItem(ID_PDF));
    vAttachCopiesCombo(GetDlgItem(ID_COPIES));
    vAttachShowPdfCheck(GetDlgItem(ID_SHOW_PDF));
    if (!bHasPdfPrinter()) {
        vCheck(ID_PDF, false);
        vEnable(ID_PDF, false);
        vUpdateShowPdf();
    }
    vEnable(ID_SET_COMBO, bChecked(ID_PRODUCTION_SET));
    vEnable(ID_CONFIG, bChecked(ID_USE_CONFIG));
    vUpdateControls();

    if (bBatch != 0) {
        vCheck(ID_ALL, true);
        vCheck(ID_CURRENT_LAYERS, false);
        vCheck(ID_SELECTED, false);
        PostMessage(WM_COMMAND, IDOK);
    }
    return TRUE;
}

void CRCutDlg::vUpdateControls()
{
    const bool bPick = bChecked(ID_PICK_LIST);
    const bool bMarking = bChecked(ID_TIMBER_MARKING);
    const bool bOptimized = bMarking && bChecked(ID_OPTIMIZED);
    vEnable(IDOK, bPick || bMarking || bChecked(ID_CUTTING_BILL) || bChecked(ID_CNC) || bChecked(ID_PICK_EXPORT));
    for (UINT nId : {ID_NET_LENGTH, ID_GROUP_SORTING, ID_LENGTH_SUMMARY, ID_PLATES})
        vEnable(nId, bPick);
    vEnable(ID_TRUSSMARKS, bPick && !bOptimized);
    vEnable(ID_PICK_MARKING, bPick && bMarking && !bOptimized);
    vEnable(ID_OPTIMIZED, bPick && bMarking);
    vEnable(ID_SELECT_PRINTER, bChecked(ID_PRINTER));
    vEnable(ID_USE_GROUPINGS, bHasGroups != 0 && lstProjects.IsEmpty());
    vEnable(ID_APPEND_MARKING, bMarking);
}

void CRCutDlg::vOnClick(UINT nId)
{
    switch (nId) {
    case ID_OPTIMIZED:
        if (bChecked(ID_OPTIMIZED)) {
            vCheck(ID_TRUSSMARKS, false);
            vCheck(ID_PICK_MARKING, true);
        }
        break;
    case ID_PICK_MARKING:
        if (bChecked(ID_PICK_MARKING) && bChecked(ID_TRUSSMARKS))
            vCheck(ID_TRUSSMARKS, false);
        break;
    case ID_TRUSSMARKS:
        vCheck(ID_PICK_MARKING, false);
        break;
    case ID_PRODUCTION_SET:
    case ID_ALL:
    case ID_CURRENT_LAYERS:
    case ID_SELECTED:
        vEnable(ID_SET_COMBO, bChecked(ID_PRODUCTION_SET));
        break;
    case ID_USE_CONFIG:
        vEnable(ID_CONFIG, bChecked(ID_USE_CONFIG));
        break;
    case ID_PRINTER:
        vUpdateCopies();
        break;
    case ID_PDF:
        vUpdateShowPdf();
        break;
    case ID_MORE: {
        CRCollCutbillDlg dlg(this, strFolder);
        for (POSITION pos = lstProjects.GetHeadPosition(); pos != nullptr;)
            dlg.lstChosen.AddTail(lstProjects.GetNext(pos));
        if (dlg.DoModal() != IDOK)
            break;
        strFolder = dlg.strFolderEdit;
        lstProjects.RemoveAll();
        for (POSITION pos = dlg.lstChosen.GetHeadPosition(); pos != nullptr;)
            lstProjects.AddTail(dlg.lstChosen.GetNext(pos));
        CString strTitle = strGetCommandMenuText(MENU_COMMAND, 0);
        if (!lstProjects.IsEmpty()) {
            CString strMore;
            strMore.LoadString(IDS_MORE_PROJECTS);
            strTitle += " (" + strMore + ")";
        }
        SetWindowText(strTitle);
        break;
    }
    case ID_CLOSE:
        bPrint = 0;
        PostMessage(WM_COMMAND, IDOK);
        return;
    default:
        break;
    }
    vUpdateControls();
}

BOOL CRCutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nId != IDOK && nId != IDCANCEL) {
        vOnClick(nId);
        return TRUE;
    }
    return CRDialog::OnCommand(wParam, lParam);
}

void CRCutDlg::OnOK()
{
    vStoreTrussSelection(this);
    nFlags = 0;
    const bool bListPrinted = bChecked(ID_PICK_LIST) || bChecked(ID_CUTTING_BILL);
    for (const CheckSetting& c : g_aChecks) {
        const CWnd* pBox = GetDlgItem(c.nId);
        const bool bEnabled = pBox != nullptr && pBox->IsWindowEnabled();
        if (c.nId == ID_USE_GROUPINGS && !bEnabled)
            continue;
        const bool bOn = bChecked(c.nId);
        vSetSetting(ZOLPRINT_SECTION, c.nKey, bOn ? 1 : 0);
        if (!bOn)
            continue;
        if (c.nId == ID_SELECT_PRINTER && !bListPrinted)
            continue;
        if ((c.nId == ID_OPTIMIZED || c.nId == ID_USE_GROUPINGS) && !bEnabled)
            continue;
        nFlags |= c.nBit;
    }
    if (bChecked(ID_APPEND_MARKING))
        nFlags |= 0x800;
    auto* pConfig = static_cast<CComboBox*>(GetDlgItem(ID_CONFIG));
    nConfig = short(pConfig->GetCurSel() >= 0 ? pConfig->GetItemData(pConfig->GetCurSel()) : 0);
    vSetSetting(ZOLPRINT_SECTION, CONFIG_KEY, nConfig);
    CString strUseConfig;
    strUseConfig.Format("%i", bChecked(ID_USE_CONFIG) ? 1 : 0);
    bWriteProfileString("ZolPrint", "CutUseConfig", strUseConfig, strProgramIni());
    if (bChecked(ID_USE_CONFIG))
        nFlags |= 0x4000000;

    auto* pPaper = static_cast<CComboBox*>(GetDlgItem(ID_PAPER));
    const int nPaper = pPaper->GetCurSel() >= 0 ? int(INT_PTR(pPaper->GetItemData(pPaper->GetCurSel()))) : 9;
    if (!bFixed) {
        CString strPaper;
        strPaper.Format("%i", nPaper);
        bWriteProfileString("Printer", "PrintCutbillPaperSize", strPaper, strProgramIni());
    }
    nFlags |= nPaperBits(nPaper);

    bSelectedOnly = bChecked(ID_SELECTED) ? 1 : 0;
    nProductionSet = 0;
    if (bChecked(ID_PRODUCTION_SET)) {
        auto* pSets = static_cast<CComboBox*>(GetDlgItem(ID_SET_COMBO));
        nProductionSet = pSets->GetCurSel() >= 0 ? int(pSets->GetItemData(pSets->GetCurSel())) : 0;
        if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pFrame->m_nProductionSet = short(nProductionSet);
        nFlags |= 0x200000;
    }
    bLooseTimber = bChecked(ID_LOOSE_TIMBER) ? 1 : 0;
    bCurrentLayers = bChecked(ID_CURRENT_LAYERS) ? 1 : 0;

    vSave();
    if (bPdf)
        nFlags |= 0x1000000;
    if (bPaper)
        nFlags |= 0x800000;
    if (bFixed)
        nFlags |= 0x2000000;
    if (bBatch != 0)
        nFlags |= 0x8000000;
    CRDialog::OnOK();
}
