#include "project/RSendMailDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "dialogs/GDirectoryBrowserDlg.h"
#include "dialogs/Hyperlink.h"
#include "dialogs/VersionTable.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "views/KapView.h"

#include <initializer_list>

namespace kvsendmail
{
constexpr UINT IDD_SEND_MAIL = 993;
constexpr UINT IDS_SEND_MAIL = 994;
constexpr UINT IDS_PDF_TEXT = 61919;
constexpr UINT IDB_DISPLAY = 2527;
constexpr int IDC_CURRENT = 1939, IDC_PREVIOUS = 1940, IDC_VERSION_NAME = 1780;
constexpr int IDC_ATTACH_GROUP = 1193, IDC_ROOF_LAYOUT = 1941, IDC_TRUSS_FILES = 1942, IDC_DESIGN_RESULTS = 1943;
constexpr int IDC_TROUBLE = 1944, IDC_SYSTEM_FILES = 1948, IDC_CLIENT_FILES = 2108, IDC_LOCK_TIMBER = 2109;
constexpr int IDC_ARCHIVE = 2182, IDC_VIEWER = 2053, IDC_BACKGROUND = 2054, IDC_LAYER = 2055, IDC_VIEWER_LINK = 2073;
constexpr int IDC_PDF = 2103, IDC_FOLDER_LABEL = 1194, IDC_FOLDER = 3081, IDC_BROWSE = 1050;
constexpr int IDC_PRINT_TRUSSES = 1272, IDC_DISPLAY = 2071, IDC_ADVANCED = 2084, IDC_LOCK_PRINTING = 2193;
constexpr int nSettingNoClientFiles = 227;

bool bChecked(CWnd* pDlg, int nId) { return pDlg->IsDlgButtonChecked(nId) == BST_CHECKED; }

void vShow(CWnd* pDlg, std::initializer_list<int> aIds, bool bShow)
{
    for (int nId : aIds)
        if (CWnd* pItem = pDlg->GetDlgItem(nId))
            pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void vEnable(CWnd* pDlg, int nId, bool bEnable)
{
    if (CWnd* pItem = pDlg->GetDlgItem(nId))
        pItem->EnableWindow(bEnable);
}
} // namespace kvsendmail

BEGIN_MESSAGE_MAP(CRSendMailDlg, CRDialog)
    ON_BN_CLICKED(kvsendmail::IDC_CURRENT, OnVersion)
    ON_BN_CLICKED(kvsendmail::IDC_PREVIOUS, OnVersion)
    ON_BN_CLICKED(kvsendmail::IDC_TROUBLE, OnTroubleShooting)
    ON_BN_CLICKED(kvsendmail::IDC_VIEWER, OnViewer)
    ON_BN_CLICKED(kvsendmail::IDC_PDF, OnAttachPdf)
    ON_BN_CLICKED(kvsendmail::IDC_ROOF_LAYOUT, OnAttachment)
    ON_BN_CLICKED(kvsendmail::IDC_TRUSS_FILES, OnAttachment)
    ON_BN_CLICKED(kvsendmail::IDC_DESIGN_RESULTS, OnAttachment)
    ON_BN_CLICKED(kvsendmail::IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(kvsendmail::IDC_DISPLAY, OnDisplayOptions)
    ON_STN_CLICKED(kvsendmail::IDC_PRINT_TRUSSES, OnPrintTrusses)
END_MESSAGE_MAP()

CRSendMailDlg::CRSendMailDlg(CWnd* pParent) : CRDialog(kvsendmail::IDD_SEND_MAIL, pParent) {}

void CRSendMailDlg::DoDataExchange(CDataExchange* pDX)
{
    using namespace kvsendmail;
    CRDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_CURRENT, m_nVersion);
    DDX_CBString(pDX, IDC_VERSION_NAME, m_strVersionName);
    DDX_Radio(pDX, IDC_ROOF_LAYOUT, m_nAttachment);
    DDX_Check(pDX, IDC_TROUBLE, m_bTroubleShooting);
    DDX_Check(pDX, IDC_SYSTEM_FILES, m_bSystemFiles);
    DDX_Check(pDX, IDC_CLIENT_FILES, m_bClientFiles);
    DDX_Check(pDX, IDC_LOCK_TIMBER, m_bLockTimber);
    DDX_Check(pDX, IDC_ARCHIVE, m_bArchive);
    DDX_Check(pDX, IDC_VIEWER, m_bViewer);
    DDX_Check(pDX, IDC_BACKGROUND, m_bBackground);
    DDX_Check(pDX, IDC_LAYER, m_bLayerEditing);
    DDX_Check(pDX, IDC_VIEWER_LINK, m_bViewerLink);
    DDX_Check(pDX, IDC_PDF, m_bAttachPdf);
    DDX_Text(pDX, IDC_FOLDER, m_strPdfFolder);
}

BOOL CRSendMailDlg::OnInitDialog()
{
    using namespace kvsendmail;
    CRDialog::OnInitDialog();
    CString strCaption;
    strCaption.LoadString(IDS_SEND_MAIL);
    SetWindowText(strCleanMenuText(strCaption));
    if (m_btnDisplay.SubclassDlgItem(IDC_DISPLAY, this))
        m_btnDisplay.bSetBitmap(IDB_DISPLAY);
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_VERSION_NAME)))
    {
        CStringArray aNames;
        vGetVersionNames(aNames, true);
        for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
            pCombo->AddString(aNames[i]);
    }
    m_strPdfFolder.MakeLower();
    UpdateData(FALSE);
    vApplyRules();
    vUpdatePdfText();
    CheckDlgButton(IDC_ADVANCED,
                   iGetProfileInt("Mail", "AdvancedMethod", 1, CKapApp::strGetIniPath(TRUE)) ? BST_CHECKED
                                                                                            : BST_UNCHECKED);
    bConvertDlgItemToHyperlink(GetSafeHwnd(), IDC_PRINT_TRUSSES);
    CKapDoc* pDoc = pGetActiveDoc();
    CheckDlgButton(IDC_LOCK_PRINTING, pDoc != nullptr && pDoc->bDesignWasDeleted() ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CRSendMailDlg::vApplyRules()
{
    vApplyVersionRule();
    vApplyTroubleRule();
    vApplyViewerRule();
    vApplyPdfRule();
    vApplyAttachmentRule();
}

void CRSendMailDlg::vApplyVersionRule()
{
    kvsendmail::vEnable(this, kvsendmail::IDC_VERSION_NAME, kvsendmail::bChecked(this, kvsendmail::IDC_PREVIOUS));
}

void CRSendMailDlg::vApplyTroubleRule()
{
    kvsendmail::vEnable(this, kvsendmail::IDC_SYSTEM_FILES, kvsendmail::bChecked(this, kvsendmail::IDC_TROUBLE));
}

void CRSendMailDlg::vApplyViewerRule()
{
    using namespace kvsendmail;
    const bool bViewer = bChecked(this, IDC_VIEWER);
    vShow(this,
          {IDC_ATTACH_GROUP, IDC_ROOF_LAYOUT, IDC_TRUSS_FILES, IDC_DESIGN_RESULTS, IDC_TROUBLE, IDC_SYSTEM_FILES,
           IDC_CLIENT_FILES, IDC_LOCK_TIMBER, IDC_ARCHIVE},
          !bViewer);
    vShow(this,
          {IDC_BACKGROUND, IDC_LAYER, IDC_VIEWER_LINK, IDC_PDF, IDC_BROWSE, IDC_PRINT_TRUSSES, IDC_FOLDER,
           IDC_FOLDER_LABEL},
          bViewer);
    if (!bViewer)
        vApplyTroubleRule();
}

void CRSendMailDlg::vApplyPdfRule()
{
    using namespace kvsendmail;
    const bool bPdf = bChecked(this, IDC_PDF);
    vEnable(this, IDC_BROWSE, bPdf);
    vEnable(this, IDC_FOLDER, bPdf);
}

void CRSendMailDlg::vApplyAttachmentRule()
{
    using namespace kvsendmail;
    const bool bRoofLayout = bChecked(this, IDC_ROOF_LAYOUT);
    vEnable(this, IDC_LOCK_TIMBER, !bRoofLayout);
    vEnable(this, IDC_ARCHIVE, !bRoofLayout);
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bClientFiles = pDoc != nullptr && pDoc->pGetCommon()->nGetInt(nSettingNoClientFiles) == 0;
    vEnable(this, IDC_CLIENT_FILES, !bRoofLayout && bClientFiles);
}

void CRSendMailDlg::vUpdatePdfText()
{
    int nFound = 0, nDesigned = 0;
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        CStringArray aFiles;
        pDoc->vGetTrussPdfFiles(m_strPdfFolder, aFiles, &nFound, &nDesigned);
    }
    CString strFormat, strText;
    strFormat.LoadString(kvsendmail::IDS_PDF_TEXT);
    strText.Format(strFormat, nFound, nDesigned);
    SetDlgItemText(kvsendmail::IDC_PDF, strText);
}

void CRSendMailDlg::OnVersion() { vApplyVersionRule(); }
void CRSendMailDlg::OnTroubleShooting() { vApplyTroubleRule(); }
void CRSendMailDlg::OnViewer() { vApplyViewerRule(); }
void CRSendMailDlg::OnAttachPdf() { vApplyPdfRule(); }
void CRSendMailDlg::OnAttachment() { vApplyAttachmentRule(); }

void CRSendMailDlg::OnBrowse()
{
    GetDlgItemText(kvsendmail::IDC_FOLDER, m_strPdfFolder);
    CGDirectoryBrowserDlg dlg(m_strPdfFolder, 0, "*.pdf", this);
    if (dlg.DoModal() != IDOK)
        return;
    m_strPdfFolder = dlg.m_strFolder;
    m_strPdfFolder.MakeLower();
    SetDlgItemText(kvsendmail::IDC_FOLDER, m_strPdfFolder);
    vUpdatePdfText();
}

void CRSendMailDlg::OnDisplayOptions() { CKapView::bEditPackageDisplayFlags(this); }

void CRSendMailDlg::OnPrintTrusses()
{
    m_bPrintTrusses = true;
    OnOK();
}

void CRSendMailDlg::OnOK()
{
    using namespace kvsendmail;
    m_bLockPrinting = bChecked(this, IDC_LOCK_PRINTING);
    CString strValue;
    strValue.Format("%i", bChecked(this, IDC_ADVANCED) ? 1 : 0);
    bWriteProfileString("Mail", "AdvancedMethod", strValue, CKapApp::strGetIniPath(TRUE));
    CRDialog::OnOK();
}
