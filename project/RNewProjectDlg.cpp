/*
 * Turns a typed name and subdirectory into a project folder, makes that folder or guards the
 * project already in it, and leaves the choices in public members. m_strBase and the subdirectory
 * field feed vUpdateFolder, which rebuilds m_strProjectFolder after edits and browsing, and OnOK
 * works with that string. The mode flags have to be set before OnInitDialog, which arranges the
 * check boxes by them. Settings are read when the dialog opens and written back by vStoreChoices
 * and bChooseTemplate on the way out through OnOK.
 */
#include "project/RNewProjectDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/KapDocLifecyclePaths.h"
#include "app/ProjectFolders.h"
#include "dialogs/FileDialogEx.h"
#include "dialogs/GDirectoryBrowserDlg.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxTime.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"
#include "runtime/CrashLog.h"
#include "runtime/Profile.h"

#include <algorithm>
#include <iterator>

namespace kvnewdlg
{
using namespace kvlifecycle;
// The ids must agree with the controls of the dialog template IDD.
constexpr int IDC_NAME = 1053;
constexpr int IDC_SUBDIRECTORY = 1055;
constexpr int IDC_FOLDER = 1054;
constexpr int IDC_BROWSE = 1050;
constexpr int IDC_WIZARD = 1142;
constexpr int IDC_COPY = 1230;
constexpr int IDC_IMPORT = 1928;
constexpr int IDC_ARCHIVE = 2137;
// These are setting numbers for strGetSetting and vSetSettingString within
// SETTING_SECTION_DIRECTORIES, not control ids.
constexpr short nKeyTemplate = 4;
constexpr short nKeyLastTemplate = 5;
constexpr short nKeyUseWizard = 8;

CString strTrimmed(CString str)
{
    str.Trim();
    return str;
}

// The edit handlers need the text as it stands in the control, because the name and subdirectory
// members are not filled until OnOK.
CString strItemText(const CWnd& wnd, int nId)
{
    CString str;
    wnd.GetDlgItemText(nId, str);
    return str;
}

} // namespace kvnewdlg

BEGIN_MESSAGE_MAP(CRNewDlg, CRDialog)
    ON_EN_CHANGE(kvnewdlg::IDC_NAME, OnChangeName)
    ON_EN_CHANGE(kvnewdlg::IDC_SUBDIRECTORY, OnChangeSubdirectory)
    ON_BN_CLICKED(kvnewdlg::IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CRNewDlg::CRNewDlg(CWnd* pParentWnd) : CRDialog(IDD, pParentWnd) {}

BOOL CRNewDlg::OnInitDialog()
{
    using namespace kvnewdlg;
    CRDialog::OnInitDialog();
    m_editName.bSubclassEdit(IDC_NAME, this, CParsedEdit::ALLOW_FILENAME);
    m_editSubdirectory.bSubclassEdit(IDC_SUBDIRECTORY, this, CParsedEdit::ALLOW_PATH);
    // OnBrowse compares the chosen folder, in lower case, with this string exactly, so the base
    // has to be in lower case too.
    m_strBase = strLower(m_strBase);

    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // This choice is stored as the text "True" or "False", unlike the numeric ones below. An empty
    // or other value leaves the box unchecked.
    CString strWizard = strGetSetting(SETTING_SECTION_DIRECTORIES, nKeyUseWizard);
    strWizard.MakeUpper();
    CheckDlgButton(IDC_WIZARD, strWizard == "TRUE" ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_IMPORT, iGetProfileInt("Directories", "ImportSettings", 0, strIni) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ARCHIVE,
                   iGetProfileInt("OpenArchive", "AutoArchiveNewProjects", 0, strIni) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_COPY, m_bCopyDesignFiles ? BST_CHECKED : BST_UNCHECKED);

    if (m_bSaveAs || m_bChangeCode)
    {
        if (CWnd* pCopy = GetDlgItem(IDC_COPY))
        {
            // The boxes shown and hidden here must match the table in vCloseHiddenBoxes, which
            // moves them but does not change their visibility.
            pCopy->ShowWindow(m_bChangeCode ? SW_HIDE : SW_SHOW);
            pCopy->EnableWindow(!m_bCopyDisabled);
        }
        for (int nId : {IDC_WIZARD, IDC_IMPORT, IDC_ARCHIVE})
            if (CWnd* pBox = GetDlgItem(nId))
                pBox->ShowWindow(SW_HIDE);
        SetWindowText("Save as");
    }
    vCloseHiddenBoxes();
    vUpdateFolder();
    vEnableOk();
    if (m_bChangeCode)
    {
        CString strTitle;
        if (CKapDoc* pDoc = pGetActiveDoc())
            strTitle = pDoc->strGetFileTitle().IsEmpty() ? pDoc->strGetPlainTitle() : pDoc->strGetFileTitle();
        // Setting the name raises the edit control's change notification, so OnChangeName fills in
        // the subdirectory, the folder and the OK state. A document titled "House" gives the name
        // "House-EC5" and the subdirectory "house-ec5".
        SetDlgItemText(IDC_NAME, strTitle + "-EC5");
    }
    return TRUE;
}

void CRNewDlg::vCloseHiddenBoxes()
{
    using namespace kvnewdlg;
    // The check boxes stand one below the other, the copy box in a row of
    // its own. Each mode shows some of them: those stand from the top of
    // the column without gaps, and whatever lies below the column (the
    // buttons) moves up by the rows left empty.
    const bool bSaveAs = m_bSaveAs || m_bChangeCode;
    const struct
    {
        int nId;
        bool bShown;
    } aBoxes[] = {{IDC_WIZARD, !bSaveAs}, {IDC_COPY, bSaveAs && !m_bChangeCode}, {IDC_IMPORT, !bSaveAs},
                  {IDC_ARCHIVE, !bSaveAs}};
    CWnd* pFirst = GetDlgItem(aBoxes[0].nId);
    CWnd* pSecond = GetDlgItem(aBoxes[1].nId);
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    const CRect rcFirst = GetChildRect(pFirst);
    // The row height comes from the first two boxes of the table, so these must stand in
    // neighbouring rows of the template.
    const int nPitch = GetChildRect(pSecond).top - rcFirst.top;
    if (nPitch <= 0)
        return;
    int nBlockBottom = rcFirst.bottom;
    int nRow = 0;
    for (const auto& box : aBoxes)
    {
        CWnd* pBox = GetDlgItem(box.nId);
        if (pBox == nullptr)
            continue;
        const CRect rc = GetChildRect(pBox);
        // Hidden boxes count here as well, since the bottom of the column as designed separates it
        // from the controls below.
        nBlockBottom = std::max(nBlockBottom, int(rc.bottom));
        if (box.bShown)
            pBox->MoveWindow(rcFirst.left, rcFirst.top + nRow++ * nPitch, rc.Width(), rc.Height());
    }
    // With a pitch of 20, saving in a new folder shows one box of four and frees 60, a new project
    // shows three and frees 20, and changing the code shows none and frees 80.
    const int nFreed = int(std::size(aBoxes) - nRow) * nPitch;
    // The boxes placed above are visited again but stay put, because their tops lie above
    // nBlockBottom.
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
    {
        const CRect rc = GetChildRect(pChild);
        if (rc.top >= nBlockBottom)
            pChild->MoveWindow(rc.left, rc.top - nFreed, rc.Width(), rc.Height());
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height() - nFreed, SWP_NOMOVE | SWP_NOZORDER);
}

// A subdirectory that is too long leaves the last folder standing; OnOK reports the length. Base
// "c:\projects" and subdirectory "House" give "c:\projects\house", and an empty subdirectory gives
// the base itself.
void CRNewDlg::vUpdateFolder()
{
    const CString strSub = kvnewdlg::strItemText(*this, kvnewdlg::IDC_SUBDIRECTORY);
    if (strSub.GetLength() > nMaxLength)
        return;
    m_strProjectFolder = kvnewdlg::strLower(strSub.IsEmpty() ? m_strBase : strCombinePath(m_strBase, strSub));
    SetDlgItemText(kvnewdlg::IDC_FOLDER, m_strProjectFolder);
}

// The subdirectory alone decides. Typing a name normally fills it, which enables the button as
// well.
void CRNewDlg::vEnableOk()
{
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(!kvnewdlg::strItemText(*this, kvnewdlg::IDC_SUBDIRECTORY).IsEmpty());
}

void CRNewDlg::OnChangeName()
{
    const CString strName = kvnewdlg::strItemText(*this, kvnewdlg::IDC_NAME);
    if (!m_bSubdirectoryEdited && strName.GetLength() <= nMaxLength)
    {
        // The subdirectory follows the name until the user types one.
        m_bFilling = true;
        // The change notification arrives during this call, so OnChangeSubdirectory runs before it
        // returns. m_bFilling keeps it from taking the text for the user's own.
        SetDlgItemText(kvnewdlg::IDC_SUBDIRECTORY, kvnewdlg::strLower(strName));
        m_bFilling = false;
        vUpdateFolder();
    }
    vEnableOk();
}

// Once set, m_bSubdirectoryEdited stays set for the life of the dialog: even after the field is
// emptied, the name no longer fills it.
void CRNewDlg::OnChangeSubdirectory()
{
    if (!m_bFilling)
        m_bSubdirectoryEdited = true;
    vUpdateFolder();
    vEnableOk();
}

void CRNewDlg::OnBrowse()
{
    CGDirectoryBrowserDlg dlg(m_strBase, 0, "", this);
    if (dlg.DoModal() == IDOK)
    {
        CString strFolder = kvnewdlg::strLower(dlg.m_strFolder);
        // The closing backslash is added before the comparison and so becomes part of the new
        // base.
        if (strFolder.IsEmpty() || strFolder[strFolder.GetLength() - 1] != '\\')
            strFolder += '\\';
        // The answer is just recorded for the caller; nothing in this class stores the folder.
        if (strFolder != m_strBase)
            m_bUseFolderInFuture = AfxMessageBox("Do you want to use the selected folder in future projects?",
                                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
        m_strBase = strFolder;
    }
    vUpdateFolder();
    GotoDlgCtrl(GetDlgItem(kvnewdlg::IDC_NAME));
}

// True means go ahead, which includes the case where no file is found and nothing is asked. The
// text uses m_strProjectName and m_strProjectFolder, so OnOK must have set them first.
bool CRNewDlg::bConfirmOverwrite(const CString& strFile)
{
    CFileStatus status;
    if (!CFile::GetStatus(strFile, status))
        return true;
    const CTime& t = status.m_mtime;
    CString strText;
    // The size is cast to a 64-bit integer because %I64d reads eight bytes from the argument list.
    strText.Format("A project with name \"%s\" already exists in this directory (\"%s\"). The existing project file "
                   "%I64d bytes",
                   (LPCTSTR)m_strProjectName, (LPCTSTR)m_strProjectFolder, (long long)status.m_size);
    CString strWhen;
    strWhen.Format(" and was last changed %.2d/%.2d/%.2d %.2d:%.2d. You can overwrite the file, all data will be "
                   "deleted.\n \n              Overwrite file?\n",
                   t.GetDay(), t.GetMonth(), t.GetYear(), t.GetHour(), t.GetMinute());
    return MessageBox(strText + strWhen, AfxGetAppName(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

bool CRNewDlg::bChooseTemplate()
{
    using namespace kvnewdlg;
    CString strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, nKeyTemplate);
    // The folder is stored with a closing backslash, which comes off here: "c:\templates\" becomes
    // "c:\templates". A value stored without it would lose its last letter.
    if (!strFolder.IsEmpty())
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    const CString strLast = strGetSetting(SETTING_SECTION_DIRECTORIES, nKeyLastTemplate);
    CString strFileName;
    // The last template is offered by name if it lies in the folder being opened; otherwise the
    // name field starts empty.
    if (!strLast.IsEmpty() && bSameFolder(strLower(strGetDirWithSlash(strLast)), strLower(strFolder)))
        strFileName = strLast.Mid(strLast.ReverseFind('\\') + 1);

    CFileDialogEx dlg(1, TRUE, "kqt", strFileName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                      "Roof Template (*.KQT)|*.kqt||", this);
    dlg.m_ofn.lpstrTitle = "Open template";
    // The dialog structure keeps a bare pointer into strFolder, which therefore must live
    // unchanged until DoModal returns.
    dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK)
        return false;
    m_strTemplatePath = strLower(dlg.GetPathName());
    const CString strChosenFolder = strGetDirWithSlash(m_strTemplatePath);
    const CString strSetupFolder = strGetProfileString("Directories", "Template", "", CKapApp::strGetSettingsIni());
    // When the choice equals the folder in the settings INI, the user's own key is removed instead
    // of repeating that value.
    if (bSameFolder(strChosenFolder, strSetupFolder))
        bDeleteProfileKey(CKapApp::strGetIniPath(TRUE), "Directories", "Template");
    else
        vSetSettingString(SETTING_SECTION_DIRECTORIES, nKeyTemplate, strChosenFolder);
    vSetSettingString(SETTING_SECTION_DIRECTORIES, nKeyLastTemplate, m_strTemplatePath);
    return true;
}

// Boxes hidden in the save-as modes still have the state loaded at the start and are written back
// with it. The last value goes into a file in the project folder, so OnOK must have made that
// folder first.
void CRNewDlg::vStoreChoices()
{
    using namespace kvnewdlg;
    const bool bWizard = IsDlgButtonChecked(IDC_WIZARD) == BST_CHECKED;
    vSetSettingString(SETTING_SECTION_DIRECTORIES, nKeyUseWizard, bWizard ? "True" : "False");
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString strValue;
    strValue.Format("%i", IsDlgButtonChecked(IDC_IMPORT) == BST_CHECKED ? 1 : 0);
    bWriteProfileString("Directories", "ImportSettings", strValue, strIni);
    strValue.Format("%i", IsDlgButtonChecked(IDC_ARCHIVE) == BST_CHECKED ? 1 : 0);
    bWriteProfileString("OpenArchive", "AutoArchiveNewProjects", strValue, strIni);
    bWriteProfileString("Text_Link", "VaDuv", bWizard ? "1" : "0", strCombinePath(m_strProjectFolder, "general.zqi"));
}

// The steps run from checks to lasting effects: trim, lengths, folder, existing project, template,
// then settings. A failed step returns without calling the base class, which leaves the dialog
// open with the cursor in the field concerned. The exception is a project that is already open,
// which closes the dialog as cancelled.
void CRNewDlg::OnOK()
{
    using namespace kvnewdlg;
    m_strProjectName = strTrimmed(kvnewdlg::strItemText(*this, kvnewdlg::IDC_NAME));
    m_strSubdirectory = strTrimmed(kvnewdlg::strItemText(*this, kvnewdlg::IDC_SUBDIRECTORY));
    // vUpdateFolder built this from untrimmed text, so a blank typed after the subdirectory is
    // still at its end.
    m_strProjectFolder = strTrimmed(m_strProjectFolder);
    m_strBase = strTrimmed(m_strBase);

    const struct
    {
        const CString& strValue;
        const char* pszFormat;
        int nId;
    } aLimits[] = {{m_strProjectName, "Project name may contain up to %d characters", IDC_NAME},
                   {m_strSubdirectory, "Directory name may contain up to %d characters", IDC_SUBDIRECTORY}};
    for (const auto& limit : aLimits)
        if (limit.strValue.GetLength() > nMaxLength)
        {
            CString strText;
            strText.Format(limit.pszFormat, int(nMaxLength));
            MessageBox(strText, "Error", MB_OK | MB_ICONWARNING);
            GotoDlgCtrl(GetDlgItem(limit.nId));
            return;
        }

    const bool bExisted = bFolderExists(m_strProjectFolder);
    if (!bExisted)
    {
        // A new machine has no working folder yet, and a subdirectory may
        // name several levels: the missing parents are made as well. A
        // project that cannot have its folder is not made at all.
        vCreateFolder(m_strProjectFolder);
        // Taken directly after vCreateFolder, because the folder test that follows may change the
        // system's last error.
        const CGLastError error;
        // This is not reset when the template choice is cancelled. A second OK then finds the
        // folder present but still reports it as made here.
        m_bMadeFolder = bFolderExists(m_strProjectFolder);
        if (!bFolderExists(m_strProjectFolder))
        {
            error.nShowMessage("The project folder " + m_strProjectFolder + " cannot be made:", nullptr,
                               MB_OK | MB_ICONWARNING);
            GotoDlgCtrl(GetDlgItem(IDC_SUBDIRECTORY));
            return;
        }
    }
    else
    {
        // The name "house" gives "house.kqv", or "house.kqz" for an archive project. A folder made
        // just now cannot hold such a file, so the other branch does not look.
        const CString strFile =
            strCombinePath(m_strProjectFolder, m_strProjectName + (m_bArchiveProject ? ".kqz" : ".kqv"));
        auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
        // A project that is open must not be overwritten. Its window comes to the front, and the
        // caller sees a cancel and does not go on.
        if (CDocument* pOpen = pApp != nullptr ? pApp->pFindOpenDocument(strFile) : nullptr)
        {
            POSITION pos = pOpen->GetFirstViewPosition();
            if (CView* pView = pos != nullptr ? pOpen->GetNextView(pos) : nullptr)
                if (CFrameWnd* pFrame = pView->GetParentFrame())
                    pFrame->ActivateFrame();
            EndDialog(IDCANCEL);
            return;
        }
        if (GetFileAttributes(strFile) != INVALID_FILE_ATTRIBUTES && !bConfirmOverwrite(strFile))
        {
            GotoDlgCtrl(GetDlgItem(IDC_SUBDIRECTORY));
            return;
        }
    }

    // This test needs m_bSaveAs as the caller set it, so it has to stand before the lines below
    // that give the flag its result.
    if (!m_bSaveAs && !m_bChangeCode && !bChooseTemplate())
    {
        GotoDlgCtrl(GetDlgItem(IDC_SUBDIRECTORY));
        return;
    }
    if (!m_bArchiveProject)
        vStoreChoices();
    // The boxes are read before the base class ends the dialog, while the controls still exist.
    m_bUseWizard = IsDlgButtonChecked(IDC_WIZARD) == BST_CHECKED;
    m_bImportSettings = IsDlgButtonChecked(IDC_IMPORT) == BST_CHECKED;
    m_bAutoArchive = IsDlgButtonChecked(IDC_ARCHIVE) == BST_CHECKED;
    m_bCopyDesignFiles = IsDlgButtonChecked(IDC_COPY) == BST_CHECKED;
    if (m_bChangeCode)
        m_bSaveAs = 1;
    else if (m_bSaveAs)
        m_bSaveAs = m_bCopyDesignFiles ? 1 : 0;
    CRDialog::OnOK();
}
