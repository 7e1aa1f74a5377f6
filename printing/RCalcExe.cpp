// The quotation sheet's Export page.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussSelection.h"
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "printing/RCalcSheet.h"
#include "project/DesignCodeTests.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussedit/RPieceAr.h"

namespace kvcalcexe
{
enum : int
{
    nIdWorksheet = 1238,
    nIdWorksheetBrowse = 1249,
    nIdAll = 1028,
    nIdCurrent = 1029,
    nIdSelected = 1030,
    nIdLooseTimber = 1257,
    nIdStart = 1239,
    nIdClose = 2287,
    nIdUpload = 2288,
    nIdExportOnSave = 1575,
    nIdRunOnSave = 1704,
    nIdProgram = 1706,
    nIdProgramBrowse = 1705,
    nSectionCalc = 7,
    nKeyParam = 72,
    nCodeSA = 15,
    nZolAutoExportChanged = 31,
    IDS_WORKSHEET_FILTER = 63125,
    IDS_PROGRAM_FILTER = 64919,
};
const char* const kQuote = "Quote";

CString strQuoteIni() { return CKapApp::strGetIniPath(TRUE); }

// Written as text because the profile functions store strings; OnInitDialog reads the same keys
// back with iGetProfileInt.
void vWriteInt(const char* pszKey, int nValue)
{
    CString s;
    s.Format("%i", nValue);
    bWriteProfileString(kQuote, pszKey, s, strQuoteIni());
}

// Null when there is no main window or it is of another class, so callers test the result before
// use.
CMainFrame* pFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
} // namespace kvcalcexe

// The ids stand here as plain numbers. 1239, 1575 and 1704 are nIdStart, nIdExportOnSave and
// nIdRunOnSave of the enum above, and a change to one has to be made in both places.
BEGIN_MESSAGE_MAP(CRCalcExe, CRPropPage)
    ON_BN_CLICKED(1239, OnStart)
    ON_BN_CLICKED(1575, OnAutoControls)
    ON_BN_CLICKED(1704, OnAutoControls)
END_MESSAGE_MAP()

BOOL CRCalcExe::OnInitDialog()
{
    using kvcalcexe::strQuoteIni;
    CRPropPage::OnInitDialog();
    m_btnWorksheet.SubclassDlgItem(kvcalcexe::nIdWorksheetBrowse, this);
    m_btnWorksheet.vAttachEdit(static_cast<CEdit*>(GetDlgItem(kvcalcexe::nIdWorksheet)));
    m_btnWorksheet.vSetFilter(kvcalcexe::IDS_WORKSHEET_FILTER);
    m_btnWorksheet.m_bMultipleSelection = true;
    m_btnProgram.SubclassDlgItem(kvcalcexe::nIdProgramBrowse, this);
    m_btnProgram.vAttachEdit(static_cast<CEdit*>(GetDlgItem(kvcalcexe::nIdProgram)));
    m_btnProgram.vSetFilter(kvcalcexe::IDS_PROGRAM_FILTER);

    CString strWorksheet = strGetSetting(kvcalcexe::nSectionCalc, kvcalcexe::nKeyParam);
    // A value that contains a quotation mark gets one more pair around it: a" "b is shown as "a"
    // "b". A single path without marks is shown as it is.
    if (strWorksheet.Find('"') >= 0)
        strWorksheet = "\"" + strWorksheet + "\"";
    SetDlgItemText(kvcalcexe::nIdWorksheet, strWorksheet);

    // A quotation needs no design results: the scope offers every truss.
    vInitScopeControls(this, kvcalcexe::nIdAll, kvcalcexe::nIdCurrent, kvcalcexe::nIdSelected,
                        kvcalcexe::nIdLooseTimber, 0, 0, false);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr)
    {
        // A quotation needs no design results: any selected truss can be
        // quoted, and so can a designed one or the loose timber.
        CObArray aSelected;
        vGetSelectedTrusses(pDoc, aSelected);
        bool bAnyDesigned = false;
        CRTrussAr* pAll = pDoc->pGetAllTrussAr();
        // The loop ends at the first designed truss, since one is enough and each further step
        // would be another file test.
        for (INT_PTR i = 0; i < pAll->GetSize() && !bAnyDesigned; ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pAll->GetAt(i)))
                bAnyDesigned = pTruss->bDesignFileExists(pDoc);
        // Start is disabled only when all three sources are empty: no selected truss, no designed
        // truss and no loose piece.
        if (aSelected.GetSize() == 0 && !bAnyDesigned && pDoc->pGetPieceAr()->GetSize() == 0)
            GetDlgItem(kvcalcexe::nIdStart)->EnableWindow(FALSE);
    }

    m_bCloseAfterStart = iGetProfileInt(kvcalcexe::kQuote, "AutoClose", 1, strQuoteIni());
    m_bUploadAfterStart = iGetProfileInt(kvcalcexe::kQuote, "AutoUpload", 0, strQuoteIni());
    // Kept as the state last stored, not the state of the check box; OnOK compares the two to find
    // out whether the setting has changed.
    m_bExportOnSave = iGetProfileInt(kvcalcexe::kQuote, "AutoExport", 0, strQuoteIni()) == 1;
    CheckDlgButton(kvcalcexe::nIdExportOnSave, m_bExportOnSave ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kvcalcexe::nIdRunOnSave,
                   iGetProfileInt(kvcalcexe::kQuote, "AutoRun", 0, strQuoteIni()) == 1 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kvcalcexe::nIdProgram, strGetProfileString(kvcalcexe::kQuote, "AutoRunPath", "", strQuoteIni()).Left(259));
    vUpdateAutoControls();
    // The members were read from the profile after the base class set up the page, so they have to
    // be transferred to the two check boxes here.
    UpdateData(FALSE);
    // Only a project taken from the local cache has a server to go back to.
    GetDlgItem(kvcalcexe::nIdUpload)
        ->EnableWindow(pDoc != nullptr && !pDoc->strGetCacheSourceFile().IsEmpty() ? TRUE : FALSE);
    return TRUE;
}

// Only the close and upload boxes travel through members. The other controls are read straight
// from the window, so UpdateData does not refresh m_bExportOnSave.
void CRCalcExe::DoDataExchange(CDataExchange* pDX)
{
    CRPropPage::DoDataExchange(pDX);
    DDX_Check(pDX, kvcalcexe::nIdClose, m_bCloseAfterStart);
    DDX_Check(pDX, kvcalcexe::nIdUpload, m_bUploadAfterStart);
}

// The controls form a chain: running a program needs the export, and the program's path needs
// both. With the export off and the run box still checked, all three are disabled but the check
// mark stays, so it counts again once the export is back on. Outside the UK codes the three are
// hidden.
void CRCalcExe::vUpdateAutoControls()
{
    const CKapDoc* pDoc = pGetActiveDoc();
    const bool bUk = pDoc != nullptr && bIsUKCode(pDoc->eDesignCode);
    const bool bExport = IsDlgButtonChecked(kvcalcexe::nIdExportOnSave) == BST_CHECKED;
    const bool bRun = IsDlgButtonChecked(kvcalcexe::nIdRunOnSave) == BST_CHECKED;
    for (int nId : {kvcalcexe::nIdRunOnSave, kvcalcexe::nIdProgram, kvcalcexe::nIdProgramBrowse})
        GetDlgItem(nId)->ShowWindow(bUk ? SW_SHOW : SW_HIDE);
    if (!bUk)
        return;
    GetDlgItem(kvcalcexe::nIdRunOnSave)->EnableWindow(bExport ? TRUE : FALSE);
    GetDlgItem(kvcalcexe::nIdProgram)->EnableWindow(bExport && bRun ? TRUE : FALSE);
    GetDlgItem(kvcalcexe::nIdProgramBrowse)->EnableWindow(bExport && bRun ? TRUE : FALSE);
}

void CRCalcExe::OnAutoControls() { vUpdateAutoControls(); }

void CRCalcExe::OnStart()
{
    // Brings the close and upload choices into their members, which the rest of the method tests.
    UpdateData(TRUE);
    CKapDoc* pDoc = pGetActiveDoc();
    CMainFrame* pMain = kvcalcexe::pFrame();
    if (pDoc == nullptr || pMain == nullptr)
        return;
    // The project is saved before the trusses are collected, so the file on disk matches what the
    // quotation is made from, also when the list turns out empty.
    pDoc->DoFileSave();
    const bool bSelected = IsDlgButtonChecked(kvcalcexe::nIdSelected) == BST_CHECKED;
    const bool bCurrent = IsDlgButtonChecked(kvcalcexe::nIdCurrent) == BST_CHECKED;
    CObArray aTrusses;
    pMain->vCollectQuoteTrusses(pDoc, bSelected, bCurrent, aTrusses);
    // Stays -1 when there is no truss to send; the upload below runs in that case too and is
    // handed this value.
    int nMessageId = -1;
    if (aTrusses.GetSize() > 0)
    {
        vSortTrussesByZqpName(aTrusses);
        CString strWorksheet;
        GetDlgItemText(kvcalcexe::nIdWorksheet, strWorksheet);
        pMain->vSendQuote(pDoc, aTrusses, bCurrent, IsDlgButtonChecked(kvcalcexe::nIdLooseTimber) == BST_CHECKED,
                          strWorksheet, m_bUploadAfterStart != 0, nMessageId,
                          dynamic_cast<CRCalcSheet*>(GetParent()));
    }
    if (pDoc->eDesignCode == kvcalcexe::nCodeSA)
        CMainFrame::vCheckPlating(pDoc);
    if (m_bUploadAfterStart != 0)
        pMain->vUploadQuoteJob(nMessageId, pDoc, m_bCloseAfterStart != 0, GetParent());
    // Ending the sheet does not by itself run this page's OnOK, so it is called first, while the
    // controls it reads still exist.
    if (m_bCloseAfterStart != 0)
    {
        OnOK();
        if (auto* pSheet = dynamic_cast<CPropertySheet*>(GetParent()))
            pSheet->EndDialog(IDOK);
    }
}

void CRCalcExe::OnOK()
{
    using kvcalcexe::strQuoteIni;
    // Without a window there are no controls to read, and the stored settings have to stay as they
    // are.
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    CString strWorksheet;
    GetDlgItemText(kvcalcexe::nIdWorksheet, strWorksheet);
    vSetSettingString(kvcalcexe::nSectionCalc, kvcalcexe::nKeyParam, strWorksheet);
    kvcalcexe::vWriteInt("AutoClose", m_bCloseAfterStart);
    kvcalcexe::vWriteInt("AutoUpload", m_bUploadAfterStart);
    const bool bExport = IsDlgButtonChecked(kvcalcexe::nIdExportOnSave) == BST_CHECKED;
    // The new value is in the ini file before the command goes out, so it can already be read
    // there when the other window is told. With no such window open the setting is still written.
    if (bExport != m_bExportOnSave)
    {
        kvcalcexe::vWriteInt("AutoExport", bExport ? 1 : 0);
        if (CMainFrame* pMain = kvcalcexe::pFrame())
            if (CWnd* pZol = CWnd::FindWindow("ZolWClass", nullptr))
                pMain->vSendZolCommand(pZol, kvcalcexe::nZolAutoExportChanged, CString(), false);
        // Updated so that a second OnOK on the same page, after a start for instance, does not
        // send the command again.
        m_bExportOnSave = bExport;
    }
    kvcalcexe::vWriteInt("AutoRun", IsDlgButtonChecked(kvcalcexe::nIdRunOnSave) == BST_CHECKED ? 1 : 0);
    CString strProgram;
    GetDlgItemText(kvcalcexe::nIdProgram, strProgram);
    bWriteProfileString(kvcalcexe::kQuote, "AutoRunPath", strProgram, strQuoteIni());
    CRPropPage::OnOK();
}
