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
#include "runtime/MenuHelpers.h"
#include "runtime/PrintHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <cstdlib>
#include <iterator>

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

// The settings section and key under which OnOK keeps the chosen configuration's number and
// OnInitDialog looks it up again.
constexpr short ZOLPRINT_SECTION = 6;
constexpr short CONFIG_KEY = 82;
// Index of the project's common setting that tells how many production sets the set combo offers.
constexpr int SET_COUNT_SETTING = 255;
// Means that no paper size was handed over. The paper codes include small negative numbers, so 0
// or -1 could not be told apart from a real choice as clearly.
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
// Drives both directions: OnInitDialog checks the boxes from the keys, OnOK writes the keys and
// collects the bits. Pick list, cutting bill and CNC together give 0x2 | 0x4 | 0x8 = 0xE. A new
// row needs a key and a bit of its own; OnOK also adds 0x800, 0x200000, 0x800000 and the bits from
// 0x1000000 to 0x8000000 outside this table, besides the paper bits.
const CheckSetting g_aChecks[] = {
    {ID_CUTTING_BILL, 60, 0x4},     {ID_PICK_LIST, 61, 0x2},        {ID_TIMBER_MARKING, 62, 0x1},
    {ID_CNC, 63, 0x8},              {ID_NET_LENGTH, 64, 0x10},      {ID_GROUP_SORTING, 65, 0x20},
    {ID_SELECT_PRINTER, 66, 0x40},  {ID_TRUSSMARKS, 68, 0x80},      {ID_LENGTH_SUMMARY, 69, 0x100},
    {ID_PLATES, 70, 0x200},         {ID_OPTIMIZED, 73, 0x1000},     {ID_PICK_MARKING, 75, 0x20000},
    {ID_USE_GROUPINGS, 76, 0x40000}, {ID_PICK_EXPORT, 77, 0x400000}, {ID_SPLIT_MARKS, 110, 0x400},
};

// The paper codes offered in the combo. 9 is also the default of the stored setting and the value
// OnOK takes when nothing is selected, so it should stay in the list.
const int g_anPapers[] = {9, 8, 66, -3, -2, -1, -6, -5, -4};

CString strProgramIni() { return CKapApp::strGetIniPath(TRUE); }

} // namespace kvcutdlg


// The project directory from the settings becomes the start folder of the project choice; trailing
// backslashes are cut off, so "C:\Jobs\" is kept as "C:\Jobs".
CRCutDlg::CRCutDlg(CWnd* pParent) : CRDialog(kvcutdlg::IDD, pParent), CRPrintWizardStep("PrintCutbill")
{
    strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT);
    strFolder.TrimRight("\\");
}

// A control that the dialog template lacks is passed over.
void CRCutDlg::vEnable(UINT nId, bool b)
{
    if (CWnd* pWnd = GetDlgItem(nId))
        pWnd->EnableWindow(b ? TRUE : FALSE);
}

// Fills the combos and restores the remembered choices before the enabling is worked out, because
// vUpdateControls reads the state of the check boxes.
BOOL CRCutDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetWindowText(strGetCommandMenuText(kvcutdlg::MENU_COMMAND, 0));
    if (bFixed)
        vSetWizardButtons(this);

    auto* pConfig = static_cast<CComboBox*>(GetDlgItem(kvcutdlg::ID_CONFIG));
    CString strDefault;
    strDefault.LoadString(kvcutdlg::IDS_DEFAULT);
    // Item data 0 stands for the default configuration, the same number OnOK stores when the combo
    // has no selection.
    pConfig->SetItemData(pConfig->AddString(strDefault), 0);
    const CString strZolIni = strGetZolIniPath(TRUE);
    // Empty names are left out of the list, so the item data carries the configuration's number
    // rather than its position. With MaxCount 3 and no name for Config_2, the entries carry 0, 1
    // and 3.
    const int nConfigs = iGetProfileInt("Cutbill_Configs", "MaxCount", 0, strZolIni);
    for (int i = 1; i <= nConfigs; ++i) {
        CString strKey;
        strKey.Format("Config_%i", i);
        const CString strName = strGetProfileString("Cutbill_Configs", strKey, "", strZolIni);
        if (!strName.IsEmpty())
            pConfig->SetItemData(pConfig->AddString(strName), DWORD_PTR(i));
    }
    // Matched by number, since positions shift with the names present. A remembered configuration
    // that no longer exists selects nothing.
    const int nChosenConfig = nGetSetting(kvcutdlg::ZOLPRINT_SECTION, kvcutdlg::CONFIG_KEY);
    for (int i = 0; i < pConfig->GetCount(); ++i)
        if (int(pConfig->GetItemData(i)) == nChosenConfig)
            pConfig->SetCurSel(i);

    vCheck(kvcutdlg::ID_USE_CONFIG, iGetProfileInt("ZolPrint", "CutUseConfig", 0, kvcutdlg::strProgramIni()) != 0);
    for (const kvcutdlg::CheckSetting& c : kvcutdlg::g_aChecks)
        vCheck(c.nId, nGetSetting(kvcutdlg::ZOLPRINT_SECTION, c.nKey) != 0);
    // Not in the table of remembered boxes: it starts unchecked each time the dialog opens.
    vCheck(kvcutdlg::ID_APPEND_MARKING, false);

    // Without an active project bHasGroups keeps its initial 0 and the groupings box stays
    // disabled.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr) {
        CStringArray aGroups;
        vGetTrussGroups(*pDoc->pGetTrussAr(), aGroups);
        bHasGroups = aGroups.GetSize() > 0 ? 1 : 0;
    }
    vEnable(kvcutdlg::ID_USE_GROUPINGS, bHasGroups != 0);

    vUpdateControls();
    auto* pSets = static_cast<CComboBox*>(GetDlgItem(kvcutdlg::ID_SET_COMBO));
    const int nSets = pDoc != nullptr ? pDoc->nGetCommonInt(kvcutdlg::SET_COUNT_SETTING) : 0;
    for (int i = 1; i <= nSets; ++i) {
        CString s;
        s.Format("%i", i);
        pSets->SetItemData(pSets->AddString(s), DWORD_PTR(i));
    }
    // Set 1 is preselected by its item data; with no sets the combo stays empty and OnOK delivers
    // set 0.
    for (int i = 0; i < pSets->GetCount(); ++i)
        if (pSets->GetItemData(i) == 1)
            pSets->SetCurSel(i);
    vInitScopeControls(this, kvcutdlg::ID_ALL, kvcutdlg::ID_CURRENT_LAYERS, kvcutdlg::ID_SELECTED, kvcutdlg::ID_LOOSE_TIMBER, kvcutdlg::ID_PRODUCTION_SET,
                        kvcutdlg::ID_SET_COMBO);

    auto* pPaper = static_cast<CComboBox*>(GetDlgItem(kvcutdlg::ID_PAPER));
    // The remembered size applies unless a fixed run hands over its own, which then wins.
    int nPaper = iGetProfileInt("Printer", "PrintCutbillPaperSize", 9, kvcutdlg::strProgramIni());
    if (bFixed && nPaperSize != kvcutdlg::NOT_SET)
        nPaper = nPaperSize;
    vFillPaperCombo(pPaper, kvcutdlg::g_anPapers, int(std::size(kvcutdlg::g_anPapers)), nPaper);

    vAttachPaperCheck(GetDlgItem(kvcutdlg::ID_PRINTER));
    vAttachPdfCheck(GetDlgItem(kvcutdlg::ID_PDF));
    vAttachCopiesCombo(GetDlgItem(kvcutdlg::ID_COPIES));
    vAttachShowPdfCheck(GetDlgItem(kvcutdlg::ID_SHOW_PDF));
    // Without a PDF printer the box is cleared as well as disabled, and the dependent show-PDF box
    // is brought into line afterwards.
    if (!bHasPdfPrinter()) {
        vCheck(kvcutdlg::ID_PDF, false);
        vEnable(kvcutdlg::ID_PDF, false);
        vUpdateShowPdf();
    }
    vEnable(kvcutdlg::ID_SET_COMBO, bChecked(kvcutdlg::ID_PRODUCTION_SET));
    vEnable(kvcutdlg::ID_CONFIG, bChecked(kvcutdlg::ID_USE_CONFIG));
    // Run a second time because the printer and PDF boxes were attached after the first call, and
    // the printer selection is enabled by the state of the printer box.
    vUpdateControls();

    // A batch run takes the whole project and confirms itself. The command is posted, not sent, so
    // OnOK runs only after the initialisation has returned; OnCommand lets IDOK through to the
    // base class.
    if (bBatch != 0) {
        vCheck(kvcutdlg::ID_ALL, true);
        vCheck(kvcutdlg::ID_CURRENT_LAYERS, false);
        vCheck(kvcutdlg::ID_SELECTED, false);
        PostMessage(WM_COMMAND, IDOK);
    }
    return TRUE;
}

// Changes only the enabling, not the checks, so a box can be disabled and still checked. OnOK has
// to allow for that.
void CRCutDlg::vUpdateControls()
{
    const bool bPick = bChecked(kvcutdlg::ID_PICK_LIST);
    const bool bMarking = bChecked(kvcutdlg::ID_TIMBER_MARKING);
    // Optimising counts only together with the timber marking; a check left over while marking is
    // off has no effect on the boxes below.
    const bool bOptimized = bMarking && bChecked(kvcutdlg::ID_OPTIMIZED);
    // At least one of the five outputs must be chosen before the dialog can be confirmed.
    vEnable(IDOK, bPick || bMarking || bChecked(kvcutdlg::ID_CUTTING_BILL) || bChecked(kvcutdlg::ID_CNC) || bChecked(kvcutdlg::ID_PICK_EXPORT));
    for (UINT nId : {kvcutdlg::ID_NET_LENGTH, kvcutdlg::ID_GROUP_SORTING, kvcutdlg::ID_LENGTH_SUMMARY, kvcutdlg::ID_PLATES})
        vEnable(nId, bPick);
    vEnable(kvcutdlg::ID_TRUSSMARKS, bPick && !bOptimized);
    vEnable(kvcutdlg::ID_PICK_MARKING, bPick && bMarking && !bOptimized);
    vEnable(kvcutdlg::ID_OPTIMIZED, bPick && bMarking);
    vEnable(kvcutdlg::ID_SELECT_PRINTER, bChecked(kvcutdlg::ID_PRINTER));
    // Groupings apply to a single project: as soon as further projects are chosen, the box is
    // disabled even if the active project has groups.
    vEnable(kvcutdlg::ID_USE_GROUPINGS, bHasGroups != 0 && lstProjects.IsEmpty());
    vEnable(kvcutdlg::ID_APPEND_MARKING, bMarking);
}

// Settles the boxes that exclude or imply each other, then recomputes the enabling for each case
// except closing, which returns early.
void CRCutDlg::vOnClick(UINT nId)
{
    switch (nId) {
    case kvcutdlg::ID_OPTIMIZED:
        // Optimising implies the marking on the pick list and rules out the trussmarks.
        // vUpdateControls then disables both boxes, so the pair holds while optimising is on;
        // switching it off leaves them as they were set here.
        if (bChecked(kvcutdlg::ID_OPTIMIZED)) {
            vCheck(kvcutdlg::ID_TRUSSMARKS, false);
            vCheck(kvcutdlg::ID_PICK_MARKING, true);
        }
        break;
    case kvcutdlg::ID_PICK_MARKING:
        // The marking on the pick list and the trussmarks exclude each other; the box clicked last
        // wins.
        if (bChecked(kvcutdlg::ID_PICK_MARKING) && bChecked(kvcutdlg::ID_TRUSSMARKS))
            vCheck(kvcutdlg::ID_TRUSSMARKS, false);
        break;
    case kvcutdlg::ID_TRUSSMARKS:
        vCheck(kvcutdlg::ID_PICK_MARKING, false);
        break;
    case kvcutdlg::ID_PRODUCTION_SET:
    case kvcutdlg::ID_ALL:
    case kvcutdlg::ID_CURRENT_LAYERS:
    case kvcutdlg::ID_SELECTED:
        // The four scope buttons share this step, because leaving the production set by any of the
        // others must disable the set combo again.
        vEnable(kvcutdlg::ID_SET_COMBO, bChecked(kvcutdlg::ID_PRODUCTION_SET));
        break;
    case kvcutdlg::ID_USE_CONFIG:
        vEnable(kvcutdlg::ID_CONFIG, bChecked(kvcutdlg::ID_USE_CONFIG));
        break;
    case kvcutdlg::ID_PRINTER:
        vUpdateCopies();
        break;
    case kvcutdlg::ID_PDF:
        vUpdateShowPdf();
        break;
    case kvcutdlg::ID_MORE: {
        // The dialog works on a copy of the chosen projects. A cancel leaves both list and folder
        // unchanged; a confirmation replaces the whole list, so an empty choice returns to the
        // single project.
        CRCollCutbillDlg dlg(this, strFolder);
        for (POSITION pos = lstProjects.GetHeadPosition(); pos != nullptr;)
            dlg.lstChosen.AddTail(lstProjects.GetNext(pos));
        if (dlg.DoModal() != IDOK)
            break;
        strFolder = dlg.strFolderEdit;
        lstProjects.RemoveAll();
        for (POSITION pos = dlg.lstChosen.GetHeadPosition(); pos != nullptr;)
            lstProjects.AddTail(dlg.lstChosen.GetNext(pos));
        CString strTitle = strGetCommandMenuText(kvcutdlg::MENU_COMMAND, 0);
        if (!lstProjects.IsEmpty()) {
            CString strMore;
            strMore.LoadString(kvcutdlg::IDS_MORE_PROJECTS);
            strTitle += " (" + strMore + ")";
        }
        SetWindowText(strTitle);
        break;
    }
    // Closing takes the way of OK so that OnOK still stores the settings. The caller also gets
    // IDOK and must look at bPrint, which is 0 here, before it starts a run.
    case kvcutdlg::ID_CLOSE:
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
    // Button clicks are handled here; OK and Cancel, as well as notifications with another code
    // such as a combo's selection change, go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED && nId != IDOK && nId != IDCANCEL) {
        vOnClick(nId);
        return TRUE;
    }
    return CRDialog::OnCommand(wParam, lParam);
}

// Turns the controls into the run's arguments and the settings for next time. nFlags is built up
// from 0, so confirming again cannot keep old bits.
void CRCutDlg::OnOK()
{
    vStoreScopeChoice(this);
    nFlags = 0;
    const bool bListPrinted = bChecked(kvcutdlg::ID_PICK_LIST) || bChecked(kvcutdlg::ID_CUTTING_BILL);
    for (const kvcutdlg::CheckSetting& c : kvcutdlg::g_aChecks) {
        const CWnd* pBox = GetDlgItem(c.nId);
        const bool bEnabled = pBox != nullptr && pBox->IsWindowEnabled();
        // A disabled groupings box says nothing about the user's wish, so its setting is left as
        // it was and survives projects without groups.
        if (c.nId == kvcutdlg::ID_USE_GROUPINGS && !bEnabled)
            continue;
        const bool bOn = bChecked(c.nId);
        // Stored before the tests below, so a choice is remembered even where it adds no bit this
        // time.
        vSetSetting(kvcutdlg::ZOLPRINT_SECTION, c.nKey, bOn ? 1 : 0);
        if (!bOn)
            continue;
        // Choosing a printer matters only when a pick list or cutting bill is printed.
        if (c.nId == kvcutdlg::ID_SELECT_PRINTER && !bListPrinted)
            continue;
        // Only these boxes lose their bit through being disabled. Other checked boxes add theirs
        // even then: net length still gives 0x10 with the pick list off.
        if ((c.nId == kvcutdlg::ID_OPTIMIZED || c.nId == kvcutdlg::ID_USE_GROUPINGS) && !bEnabled)
            continue;
        nFlags |= c.nBit;
    }
    if (bChecked(kvcutdlg::ID_APPEND_MARKING))
        nFlags |= 0x800;
    auto* pConfig = static_cast<CComboBox*>(GetDlgItem(kvcutdlg::ID_CONFIG));
    nConfig = short(pConfig->GetCurSel() >= 0 ? pConfig->GetItemData(pConfig->GetCurSel()) : 0);
    vSetSetting(kvcutdlg::ZOLPRINT_SECTION, kvcutdlg::CONFIG_KEY, nConfig);
    CString strUseConfig;
    strUseConfig.Format("%i", bChecked(kvcutdlg::ID_USE_CONFIG) ? 1 : 0);
    bWriteProfileString("ZolPrint", "CutUseConfig", strUseConfig, kvcutdlg::strProgramIni());
    if (bChecked(kvcutdlg::ID_USE_CONFIG))
        nFlags |= 0x4000000;

    auto* pPaper = static_cast<CComboBox*>(GetDlgItem(kvcutdlg::ID_PAPER));
    // The way through INT_PTR brings negative codes back with their sign: -3, held as a large
    // unsigned item value, is read as -3 again.
    const int nPaper = pPaper->GetCurSel() >= 0 ? int(INT_PTR(pPaper->GetItemData(pPaper->GetCurSel()))) : 9;
    // A fixed run's paper must not replace the user's own remembered size.
    if (!bFixed) {
        CString strPaper;
        strPaper.Format("%i", nPaper);
        bWriteProfileString("Printer", "PrintCutbillPaperSize", strPaper, kvcutdlg::strProgramIni());
    }
    nFlags |= nPaperFlags(nPaper);

    bSelectedOnly = bChecked(kvcutdlg::ID_SELECTED) ? 1 : 0;
    nProductionSet = 0;
    if (bChecked(kvcutdlg::ID_PRODUCTION_SET)) {
        auto* pSets = static_cast<CComboBox*>(GetDlgItem(kvcutdlg::ID_SET_COMBO));
        nProductionSet = pSets->GetCurSel() >= 0 ? int(pSets->GetItemData(pSets->GetCurSel())) : 0;
        // The main window keeps the set number too, so it outlives this dialog.
        if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pFrame->m_nProductionSet = short(nProductionSet);
        nFlags |= 0x200000;
    }
    bLooseTimber = bChecked(kvcutdlg::ID_LOOSE_TIMBER) ? 1 : 0;
    bCurrentLayers = bChecked(kvcutdlg::ID_CURRENT_LAYERS) ? 1 : 0;

    // Must come before the tests of bPdf and bPaper, which go into the flags only after this call.
    vSave();
    if (bPdf)
        nFlags |= 0x1000000;
    if (bPaper)
        nFlags |= 0x800000;
    if (bFixed)
        nFlags |= 0x2000000;
    if (bBatch != 0)
        nFlags |= 0x8000000;
    // Ends the dialog, so each control has to be read and each result field filled before this
    // line.
    CRDialog::OnOK();
}
