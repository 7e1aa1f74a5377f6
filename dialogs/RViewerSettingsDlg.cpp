/*
 * Runs the settings dialog for the viewer package. DoModal gathers everything before the window
 * opens: layer facts from a registered provider, and the switches and PDF folder from the ini
 * file. While the dialog is open, the handlers read the check boxes to decide which controls are
 * enabled, and the caption of the PDF switch shows how many truss PDFs the chosen folder holds.
 * The three switches are written back unless the dialog is cancelled.
 */
#include "dialogs/RViewerSettingsDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "dialogs/GDirectoryBrowserDlg.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/PathHelpers.h"
#include "runtime/Profile.h"
#include "views/KapView.h"

#define IDD_RVIEWER_SETTINGS 3074
#define IDC_RVIEWER_BACKGROUND 2054
#define IDC_RVIEWER_LAYERS 2055
#define IDC_RVIEWER_PDF 2103
#define IDC_RVIEWER_FOLDER 3081
#define IDC_RVIEWER_BROWSE 1050
#define IDC_RVIEWER_DISPLAY 2071
#define IDB_RVIEWER_DISPLAY 2527
#define IDS_RVIEWER_PDF_TEXT 61919

namespace kvViewerSettings {

// Returns a reference so that the setter and DoModal share one slot. As a function-local static it
// is created on first use, which lets a provider be registered during program start-up regardless
// of the order in which globals are initialised.
PFN_GET_VIEWER_PACKAGE_FACTS& rProvider()
{
    static PFN_GET_VIEWER_PACKAGE_FACTS s_fn;
    return s_fn;
}

} // namespace kvViewerSettings

void vSetViewerPackageFactsProvider(PFN_GET_VIEWER_PACKAGE_FACTS fnProvider)
{
    kvViewerSettings::rProvider() = std::move(fnProvider);
}

BEGIN_MESSAGE_MAP(CRViewerSettingsDlg, CRDialog)
    ON_BN_CLICKED(IDC_RVIEWER_BACKGROUND, OnIncludeBackground)
    ON_BN_CLICKED(IDC_RVIEWER_PDF, OnAttachPdf)
    ON_BN_CLICKED(IDC_RVIEWER_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_RVIEWER_DISPLAY, OnDisplayOptions)
END_MESSAGE_MAP()

CRViewerSettingsDlg::CRViewerSettingsDlg(CWnd* pParent) : CRDialog(IDD_RVIEWER_SETTINGS, pParent) {}

void CRViewerSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_RVIEWER_BACKGROUND, m_bIncludeBackground);
    DDX_Check(pDX, IDC_RVIEWER_LAYERS, m_bAllowLayerEditing);
    DDX_Text(pDX, IDC_RVIEWER_FOLDER, m_strPdfFolder);
    DDX_Check(pDX, IDC_RVIEWER_PDF, m_bAttachPdf);
}

INT_PTR CRViewerSettingsDlg::DoModal()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a document or a registered provider, the facts keep the defaults of their type and
    // the dialog still opens.
    CRViewerPackageFacts facts;
    if (pDoc && kvViewerSettings::rProvider())
        kvViewerSettings::rProvider()(pDoc, facts);
    m_bNoBackground = facts.bNoBackground;
    m_nBackgroundLayers = facts.nBackgroundLayers;
    m_nNormalLayers = facts.nNormalLayers;

    // Settings are read anew on each call, overwriting whatever the members held. This has to
    // precede CRDialog::DoModal, which copies the members into the controls as the window opens.
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    m_bIncludeBackground = iGetProfileInt("Mail", "Background", 0, strIni);
    m_bAllowLayerEditing = iGetProfileInt("Mail", "Layer", 0, strIni);
    m_bAttachPdf = iGetProfileInt("Mail", "AttachPDF", 0, strIni);
    m_strPdfFolder = strGetProfileString("PDF", "ViewerOutputPath", CKapDoc::strGetOutputPathPattern(true), strIni);
    // The stored folder may be a pattern with project macros, so it is expanded before it is shown
    // or searched for files.
    vExpandProjectMacros(pDoc, m_strPdfFolder);
    m_strPdfFolder.MakeLower();

    const INT_PTR nResult = CRDialog::DoModal();
    if (nResult != IDCANCEL) {
        CString strValue;
        strValue.Format("%d", m_bIncludeBackground);
        bWriteProfileString("Mail", "Background", strValue, strIni);
        strValue.Format("%d", m_bAllowLayerEditing);
        bWriteProfileString("Mail", "Layer", strValue, strIni);
        strValue.Format("%d", m_bAttachPdf);
        bWriteProfileString("Mail", "AttachPDF", strValue, strIni);
    }
    return nResult;
}

BOOL CRViewerSettingsDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    if (m_bNoBackground)
        GetDlgItem(IDC_RVIEWER_BACKGROUND)->EnableWindow(FALSE);
    // These rules read the check boxes, so they must follow the base call that sets them.
    // OnAttachPdf is likewise called directly below, because filling a box from its member sends
    // no click.
    vApplyLayerRule();
    if (m_btnDisplayOptions.SubclassDlgItem(IDC_RVIEWER_DISPLAY, this))
        m_btnDisplayOptions.bSetBitmap(IDB_RVIEWER_DISPLAY);
    OnAttachPdf();
    vUpdatePdfText();
    return TRUE;
}

void CRViewerSettingsDlg::vApplyLayerRule()
{
    // Layer editing is offered only when the package would hold at least two layers. With one
    // normal and one background layer, including the background gives 2 and enables the switch;
    // leaving it out gives 1 and disables it.
    int nLayers = m_nNormalLayers;
    if (IsDlgButtonChecked(IDC_RVIEWER_BACKGROUND) == BST_CHECKED)
        nLayers += m_nBackgroundLayers;
    GetDlgItem(IDC_RVIEWER_LAYERS)->EnableWindow(nLayers > 1);
}

void CRViewerSettingsDlg::vUpdatePdfText()
{
    // Counted as the package will take them: one file per design, named
    // after the design or else after its mark.
    int nFound = 0, nDesigned = 0;
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        CStringArray aFiles;
        pDoc->vGetTrussPdfFiles(m_strPdfFolder, aFiles, &nFound, &nDesigned);
    }
    CString strFormat, strText;
    strFormat.LoadString(IDS_RVIEWER_PDF_TEXT);
    // The format string is a resource and must contain exactly two integer placeholders, files
    // found first and designs second.
    strText.Format(strFormat, nFound, nDesigned);
    SetDlgItemText(IDC_RVIEWER_PDF, strText);
}

void CRViewerSettingsDlg::OnIncludeBackground() { vApplyLayerRule(); }

void CRViewerSettingsDlg::OnAttachPdf()
{
    const BOOL bOn = IsDlgButtonChecked(IDC_RVIEWER_PDF) == BST_CHECKED;
    GetDlgItem(IDC_RVIEWER_FOLDER)->EnableWindow(bOn);
    GetDlgItem(IDC_RVIEWER_BROWSE)->EnableWindow(bOn);
}

void CRViewerSettingsDlg::OnBrowse()
{
    // Fetches the current control states first, so the browser starts in a folder the user has
    // typed. It also protects the check boxes: UpdateData(FALSE) below rewrites every exchanged
    // control, and clicks made since opening would otherwise be reset to the old member values.
    UpdateData(TRUE);
    CGDirectoryBrowserDlg dlg(m_strPdfFolder, 0, "*.pdf", nullptr);
    if (dlg.DoModal() == IDOK) {
        m_strPdfFolder = dlg.m_strFolder;
        m_strPdfFolder.MakeLower();
    }
    UpdateData(FALSE);
    // The count depends on the folder and has to be renewed after it may have changed, including
    // when the browser was cancelled but a folder had been typed.
    vUpdatePdfText();
}

void CRViewerSettingsDlg::OnDisplayOptions() { CKapView::bEditPackageDisplayFlags(this); }
