// Send mail (Ctrl+Shift+M): the open project packed for another person and
// handed to the desktop's mail program. The mail dialog says what goes in;
// its choices are remembered in section "Mail" of the application INI.
#include "app/KapDoc.h"

#include "app/KapApp.h"
#include "app/ProjectFolders.h"
#include "app/RProjectData.h"
#include "app/ViewerPackage.h"
#include "designlink/RSignIn.h"
#include "designlink/RSignatures.h"
#include "dialogs/RDragListCtrl.h"
#include "dialogs/RViewerSettingsDlg.h"
#include "printing/PathHelpers.h"
#include "dialogs/VersionTable.h"
#include "designlink/TrussMarks.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "project/DesignCodeFile.h"
#include "project/RConfirmDlg.h"
#include "project/RSendMailDlg.h"
#include "runtime/Mail.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "runtime/SysReport.h"
#include "runtime/ZipFile.h"
#include "truss/Truss.h"
#include "trussedit/RDesignLinks.h"
#include "views/KapView.h"

#include <clocale>
#include <initializer_list>

namespace kvmailcmd
{
constexpr UINT IDS_PACKING_FAILED = 64614;
constexpr UINT IDS_LOCK_TIMBER = 61915;
constexpr UINT IDS_CLIENT_FILES = 61916;
constexpr UINT IDS_DONT_SHOW_AGAIN = 64171;
constexpr UINT anViewerMailTexts[] = {61997, 62001, 62003};
constexpr UINT IDS_MAKER_ADDRESS = 62012;
constexpr UINT nCommandPrintForMail = 1000;
constexpr int nCodeMailPackage = 45;
constexpr int nDefaultVersionId = 21;
constexpr int nSettingNoClientFiles = 227;
constexpr char szSignaturePicture[] = "mailsignature.jpg";

enum : int
{
    nRoofLayoutOnly = 1,
    nDesignResults = 2,
    nTroubleShooting = 4,
    nSystemFolders = 8,
    nPdfFiles = 16,
    nClientFiles = 32,
    nLockTimber = 64,
    nArchiveFormat = 128
};

CString strWithSlash(CString strFolder)
{
    if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\")
        strFolder += "\\";
    return strFolder;
}

CString strTempFolder()
{
    char szTemp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, szTemp);
    char szLong[MAX_PATH] = {};
    if (GetLongPathName(szTemp, szLong, MAX_PATH) == 0)
        return strWithSlash(CString(szTemp));
    return strWithSlash(CString(szLong));
}

CString strResourceText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strFileNameOf(const CString& strPath) { return strPath.Mid(strPath.ReverseFind('\\') + 1); }

// The version to write is the one the project is in use with while a
// package is made, and what it was afterwards, on every way out.
class CWriteVersionScope
{
public:
    CWriteVersionScope(int& nWrite, int nInUse) : m_nWrite(nWrite), m_nSaved(nWrite) { m_nWrite = nInUse; }
    ~CWriteVersionScope() { m_nWrite = m_nSaved; }

private:
    int& m_nWrite;
    int m_nSaved;
};

// "CacheSourceFile" of the job folder's "general.zqi" is empty while the
// package is packed and has its value again afterwards: the receiver's copy
// must not point back into the sender's cache.
class CCacheSourceScope
{
public:
    explicit CCacheSourceScope(const CString& strJobFolder) : m_strFile(strWithSlash(strJobFolder) + "general.zqi")
    {
        m_strValue = strGetProfileString("General", "CacheSourceFile", "", m_strFile);
        bWriteProfileString("General", "CacheSourceFile", "", m_strFile);
    }
    ~CCacheSourceScope() { bWriteProfileString("General", "CacheSourceFile", m_strValue, m_strFile); }

private:
    CString m_strFile;
    CString m_strValue;
};

struct CZipStep
{
    CString strArchive;
    bool bDeleteFirst = false;
    CString strBase;
    bool bRecurse = false;
    CStringArray aEntries;
    CStringArray aExclude;
    CString strPassword;
    CString strWhy; // a failed step's file and the system's reason
};

bool bRunZipStep(CZipStep& step)
{
    CGZipFile zip;
    zip.m_strArchive = step.strArchive;
    zip.m_bDeleteFirst = step.bDeleteFirst ? 1 : 0;
    zip.m_bRecurse = step.bRecurse ? 1 : 0;
    zip.m_strBaseFolder = step.strBase;
    zip.m_arAdd.Copy(step.aEntries);
    zip.m_arExclude.Copy(step.aExclude);
    zip.m_strPassword = step.strPassword;
    return zip.bZip(step.strWhy) != FALSE;
}

// "Error packing files!", then which file and why.
void vReportPackingFailed(const CString& strWhy)
{
    CString strText;
    strText.LoadString(IDS_PACKING_FAILED);
    if (!strWhy.IsEmpty())
        strText += "\n" + strWhy;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION, IDS_PACKING_FAILED);
}

CString strFailed(const CZipStep& step, CString& strWhy)
{
    strWhy = step.strWhy;
    return CString();
}

bool bAnyFileMatches(const CString& strPattern)
{
    WIN32_FIND_DATA data;
    HANDLE hFind = FindFirstFile(strPattern, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    FindClose(hFind);
    return true;
}

void vCopyInto(const CString& strSource, const CString& strTarget)
{
    DeleteFile(strTarget);
    CopyFile(strSource, strTarget, FALSE);
}

// The truss design program's two INI files by their own file names.
CString strZolIniName(BOOL bSetup) { return strFileNameOf(strGetZolIniPath(bSetup)); }

// A folder of the design program added whole and stored under its own name.
void vAddSystemFolder(CZipStep& step, CString strFolder, const CString& strPattern)
{
    while (strFolder.Right(1) == "\\")
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    const int nSlash = strFolder.ReverseFind('\\');
    step.strBase = nSlash >= 0 ? strFolder.Left(nSlash + 1) : CString();
    step.aEntries.RemoveAll();
    step.aEntries.Add(strFolder.Mid(nSlash + 1) + strPattern);
}

CString strWithoutSlash(CString strFolder)
{
    while (strFolder.Right(1) == "\\")
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    return strFolder;
}

// The troubleshooting archive: logs and settings of both programs, and with
// bSystem the truss design program's own folders. Empty on failure, with
// the file and the reason in strWhy.
CString strMakeTroubleShootingArchive(bool bSystem, CString& strWhy)
{
    const CString strArchive = strWithSlash(strGetDirectory("Exe")) + "debug.zip";
    const CString strWork = strTempFolder();
    const CString strZolIni = strZolIniName(0), strZolSetup = strZolIniName(1);
    for (const CString& strName : {CString("DEBUG.TXT"), CString("KAP.LOG"), CString("KAP.INI"),
                                   CString("KapSetup.ini"), strZolIni, strZolSetup})
        DeleteFile(strWork + strName);
    vWriteSystemReport(strWork + "debug.txt");
    CopyFile(strWithSlash(strGetDirectory("Root")) + "KAP.LOG", strWork + "KAP.LOG", FALSE);
    CopyFile(CKapApp::strGetStelmarkIni(), strWork + strZolIni, FALSE);
    CopyFile(CKapApp::strGetStelmarkSetupIni(), strWork + strZolSetup, FALSE);
    CopyFile(CKapApp::strGetIniPath(TRUE), strWork + "KAP.INI", FALSE);
    CopyFile(CKapApp::strGetSettingsIni(), strWork + "KapSetup.ini", FALSE);

    CZipStep step;
    step.strArchive = strArchive;
    step.bDeleteFirst = true;
    step.strBase = strWork;
    for (const CString& strName :
         {CString("DEBUG.TXT"), CString("KAP.LOG"), strZolIni, strZolSetup, CString("KAP.INI"), CString("KapSetup.ini")})
        step.aEntries.Add(strName);
    if (!bRunZipStep(step))
        return strFailed(step, strWhy);
    if (!bSystem)
        return strArchive;

    step.bDeleteFirst = false;
    step.bRecurse = true;
    CString strSystem;
    bGetZolSystemFolder(strSystem);
    vAddSystemFolder(step, strSystem, "\\*.*");
    if (!bRunZipStep(step))
        return strFailed(step, strWhy);
    CString strZol2;
    bGetZolBaseSystemFolder(strZol2);
    strZol2 = strWithoutSlash(strZol2);
    if (!strZol2.IsEmpty() && strZol2.CompareNoCase(strWithoutSlash(strSystem)) != 0)
    {
        vAddSystemFolder(step, strZol2, "\\*.*");
        if (!bRunZipStep(step))
            return strFailed(step, strWhy);
    }
    CString strJob;
    bGetZolJobFolder(strJob);
    vAddSystemFolder(step, strJob, "\\*.z*");
    step.aExclude.Add("*.zqp");
    if (!bRunZipStep(step))
        return strFailed(step, strWhy);
    step.aExclude.RemoveAll();
    const CString strZol3 = strGetZolSetting("ENV", "ZOL3", CString());
    if (!strZol3.IsEmpty() && strWithoutSlash(strZol3).CompareNoCase(strWithoutSlash(strJob)) != 0)
    {
        vAddSystemFolder(step, strZol3, "\\*.*");
        if (!bRunZipStep(step))
            return strFailed(step, strWhy);
    }
    return strArchive;
}

// The signed-in user has signed the project as designer and as supervisor.
bool bProjectIsSigned(CKapDoc* pDoc)
{
    const CRSignUser* pUser = pGetSignUser();
    if (pUser == nullptr || pUser->m_nIndex < 0)
        return false;
    const CRProjectSignatures& signatures = *pDoc->pGetSignatures();
    return !signatures.m_strInitials[CRProjectSignatures::ROLE_DESIGNED].IsEmpty() &&
           !signatures.m_strInitials[CRProjectSignatures::ROLE_SUPERVISED].IsEmpty();
}

// The information box that may be switched off; the option holds either way.
void vInform(LPCTSTR pszKey, UINT nMessage)
{
    CRInfoDialog dlg("InfoDlg", pszKey);
    dlg.vSetMessage(nMessage);
    dlg.vSetCaptions(IDS_DONT_SHOW_AGAIN, 0);
    dlg.DoModal();
}

CString strViewerMailBody()
{
    CString strBody;
    for (UINT nId : anViewerMailTexts)
        strBody += strResourceText(nId);
    const CString strAddress = strResourceText(IDS_MAKER_ADDRESS);
    if (!strAddress.IsEmpty())
    {
        CString strPicture;
        if (CKapDoc* pDoc = pGetActiveDoc())
            strPicture = strWithSlash(pDoc->strGetSystemFolder()) + szSignaturePicture;
        strBody += "<p><p><a href=" + strAddress + "><img src=\"" + strPicture + "\" /></a>";
    }
    return strBody;
}

CString strDecimalSeparator()
{
    const std::lconv* pConv = std::localeconv();
    return pConv != nullptr && pConv->decimal_point != nullptr ? CString(pConv->decimal_point) : CString(".");
}

void vWriteMailInt(LPCTSTR pszKey, int nValue, const CString& strIni)
{
    CString strValue;
    strValue.Format("%d", nValue);
    bWriteProfileString("Mail", pszKey, strValue, strIni);
}
} // namespace kvmailcmd

CString strMakeConfigFilesArchive(CString& strName)
{
    CString strWhy;
    return strMakeConfigFilesArchive(strName, strWhy);
}

CString strMakeConfigFilesArchive(CString& strName, CString& strWhy)
{
    using namespace kvmailcmd;
    strName.Empty();
    strWhy.Empty();
    if (AfxGetApp() == nullptr)
        return strName;
    const CString strTemp = strTempFolder();
    const CString strZolIni = strZolIniName(0);
    vCopyInto(CKapApp::strGetStelmarkIni(), strTemp + strZolIni);
    vCopyInto(CKapApp::strGetIniPath(TRUE), strTemp + "KAP.INI");
    CZipStep step;
    step.strArchive = strTemp + "configfiles.zip";
    step.bDeleteFirst = true;
    step.strBase = strTemp;
    step.aEntries.Add(strZolIni);
    step.aEntries.Add("KAP.INI");
    step.strPassword = strGetProfileString("Mail", "DiagnosticsPassword", "M4rbleso", CKapApp::strGetIniPath(TRUE));
    if (bRunZipStep(step))
        strName = "configfiles.zip";
    else
        strWhy = step.strWhy;
    return strName;
}

void CKapDoc::OnUpdateSendMail(CCmdUI* pCmdUI) { pCmdUI->Enable(bIsMailAvailable()); }

void CKapDoc::OnSendMail()
{
    using namespace kvmailcmd;
    CKapView* pView = pGetActiveKapView();
    const CRShowMode showMode = pView != nullptr ? pView->showMode : CRShowMode();
    const CString strIni = CKapApp::strGetIniPath(TRUE);

    CRSendMailDlg dlg;
    dlg.m_bViewer = iGetProfileInt("Mail", "Viewer", 0, strIni);
    dlg.m_nAttachment = iGetProfileInt("Mail", "Attachment", 0, strIni);
    const CString strVersionName =
        strGetProfileString("Mail", "VersionName", strGetVersionName(nDefaultVersionId), strIni);
    const int nInUse = m_pProjectData->m_nSaveInVersion;
    dlg.m_nVersion = nInUse != 0 ? 1 : 0;
    dlg.m_strVersionName = nInUse != 0 ? strGetVersionName(nInUse) : strVersionName;
    dlg.m_bBackground = iGetProfileInt("Mail", "Background", 0, strIni);
    dlg.m_bLayerEditing = iGetProfileInt("Mail", "Layer", 0, strIni);
    dlg.m_bViewerLink = iGetProfileInt("Mail", "ViewerLink", 0, strIni);
    dlg.m_bAttachPdf = iGetProfileInt("Mail", "AttachPDF", 0, strIni);
    dlg.m_bClientFiles = iGetProfileInt("Mail", "LocalFiles", 0, strIni);
    dlg.m_bLockTimber = iGetProfileInt("Mail", "LockTimberAndPlates", 0, strIni);
    dlg.m_bArchive = iGetProfileInt("Mail", "KQZ", 1, strIni);
    dlg.m_strPdfFolder = strGetProfileString("PDF", "ViewerOutputPath", strGetOutputPathPattern(true), strIni);
    vExpandProjectMacros(this, dlg.m_strPdfFolder);
    if (dlg.DoModal() != IDOK)
        return;

    vWriteMailInt("Viewer", dlg.m_bViewer, strIni);
    vWriteMailInt("Attachment", dlg.m_nAttachment, strIni);
    bWriteProfileString("Mail", "VersionName", dlg.m_strVersionName, strIni);
    vWriteMailInt("Background", dlg.m_bBackground, strIni);
    vWriteMailInt("Layer", dlg.m_bLayerEditing, strIni);
    vWriteMailInt("ViewerLink", dlg.m_bViewerLink, strIni);
    vWriteMailInt("AttachPDF", dlg.m_bAttachPdf, strIni);
    vWriteMailInt("LocalFiles", dlg.m_bClientFiles, strIni);
    vWriteMailInt("LockTimberAndPlates", dlg.m_bLockTimber, strIni);
    vWriteMailInt("KQZ", dlg.m_bArchive, strIni);
    vSetTrussListFlag(dlg.m_bLockPrinting);

    if (dlg.m_bPrintTrusses)
    {
        if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        {
            pFrame->m_PendingMailJob.vSetMailRequestPending();
            pFrame->PostMessage(WM_COMMAND, nCommandPrintForMail);
        }
        return;
    }

    vUpdateSaveInVersion(dlg.m_nVersion == 1 ? nGetVersionIdByName(dlg.m_strVersionName) : 0);
    vSetModified(true);
    const CString strSeparator = strDecimalSeparator();

    int nFlags = 0;
    if (dlg.m_nAttachment == 0)
        nFlags |= nRoofLayoutOnly;
    if (dlg.m_nAttachment == 2)
        nFlags |= nDesignResults;
    if (dlg.m_bTroubleShooting)
        nFlags |= nTroubleShooting;
    if (dlg.m_bTroubleShooting && dlg.m_bSystemFiles)
        nFlags |= nSystemFolders;
    if (dlg.m_bAttachPdf)
        nFlags |= nPdfFiles;
    // A viewer package takes none of the project package's choices: the
    // boxes would tell of client files and locked timbers that never come.
    if (dlg.m_nAttachment != 0 && !dlg.m_bViewer)
    {
        if (dlg.m_bClientFiles && pGetCommon()->nGetInt(nSettingNoClientFiles) == 0)
        {
            vInform("MailLocalClientFiles", IDS_CLIENT_FILES);
            nFlags |= nClientFiles;
        }
        if (dlg.m_bLockTimber)
        {
            vInform("MailLockTimberAndPlates", IDS_LOCK_TIMBER);
            nFlags |= nLockTimber;
        }
        if (dlg.m_bArchive)
            nFlags |= nArchiveFormat;
    }

    if (dlg.m_bViewer)
        vMailViewerPackage(nFlags, dlg.m_bBackground != 0, dlg.m_bLayerEditing != 0, dlg.m_bViewerLink != 0,
                           dlg.m_strPdfFolder);
    else if (dlg.m_nAttachment >= 0 && dlg.m_nAttachment <= 2)
    {
        if ((nFlags & (nClientFiles | nLockTimber)) != 0)
        {
            if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
                pFrame->m_PendingMailJob.vSetMailRequest(DWORD(nFlags), showMode, this);
            vMailThroughDesignProgram(nFlags);
        }
        else
            vMailProjectPackage(nFlags);
    }
    vSetModified(true);

    if (CKapView* pNow = pGetActiveKapView())
        pNow->showMode = showMode;
    // A mail program that changed the numbers' decimal separator would
    // break every number the program reads and writes afterwards.
    if (strDecimalSeparator() != strSeparator)
        std::setlocale(LC_NUMERIC, "C");
}

void CKapDoc::vMailProjectPackage(int nFlags)
{
    using namespace kvmailcmd;
    CWriteVersionScope version(m_nSaveInVersion, m_pProjectData->m_nSaveInVersion);
    CWaitCursor wait;
    vUpdateSignedInUser(this);
    const bool bSigned = bProjectIsSigned(this);
    const CString strTitle = strGetFileTitle();
    const CString strProjectName = strTitle + ".kqp";
    const CString strJob = strWithSlash(strGetJobFolder());
    CString strBase = strJob;
    if (IsModified())
    {
        strBase = strTempFolder();
        if (!bWriteProjectFileCopy(this, strBase + strProjectName))
            return;
        SetModifiedFlag(TRUE);
    }
    if ((nFlags & nRoofLayoutOnly) != 0 && !bSigned)
    {
        vSendFileByMail(strProjectName, strBase + strProjectName, nullptr);
        return;
    }
    const CString strExtension = (nFlags & nArchiveFormat) != 0 ? "kqz" : "zip";
    const CString strPackageName = strTitle + "." + strExtension;
    if (strTitle.IsEmpty())
        return;
    CCacheSourceScope cacheSource(strJob);
    const CString strPackage = strGetTempFilePath(strTitle, strExtension);

    CZipStep step;
    step.strArchive = strPackage;
    step.bDeleteFirst = true;
    step.strBase = strBase;
    step.aEntries.Add(strProjectName);
    CString strConfig, strConfigWhy;
    if (!strMakeConfigFilesArchive(strConfig, strConfigWhy).IsEmpty())
        step.aEntries.Add(strConfig);
    else if (!strConfigWhy.IsEmpty())
        // The package goes without the settings archive, and the user
        // knows it is missing and why.
        vReportPackingFailed(strConfigWhy);
    if (!bRunZipStep(step))
    {
        vReportPackingFailed(step.strWhy);
        return;
    }
    step.bDeleteFirst = false;
    if (bAnyFileMatches(strJob + "US???"))
    {
        step.strBase = strJob;
        step.aEntries.RemoveAll();
        step.aEntries.Add("US???");
        if (!bRunZipStep(step))
        {
            vReportPackingFailed(step.strWhy);
            return;
        }
    }
    if ((nFlags & nRoofLayoutOnly) == 0)
    {
        step.strBase = strJob;
        step.bRecurse = (nFlags & nDesignResults) != 0;
        step.aEntries.RemoveAll();
        for (LPCTSTR pszPattern : {"*.zqp", "*.zqi", "*.dat", "*.jdt", "*.txt"})
            step.aEntries.Add(pszPattern);
        step.aEntries.Add((nFlags & nTroubleShooting) != 0 ? CString("*.bak") : strTitle + ".bak");
        if ((nFlags & nDesignResults) != 0)
            step.aEntries.Add("tmp\\*.*");
        if (!bRunZipStep(step))
        {
            vReportPackingFailed(step.strWhy);
            return;
        }
    }
    CMailAttachmentArray aFiles;
    aFiles.Add(CMailAttachment {strPackageName, strPackage});
    if ((nFlags & nTroubleShooting) != 0)
    {
        CString strWhy;
        const CString strTrouble = strMakeTroubleShootingArchive((nFlags & nSystemFolders) != 0, strWhy);
        if (strTrouble.IsEmpty())
        {
            vReportPackingFailed(strWhy);
            return;
        }
        aFiles.Add(CMailAttachment {"troubleshooting.zip", strTrouble});
    }
    vSendMail(aFiles, nullptr);
}

void CKapDoc::vMailViewerPackage(int /*nFlags*/, bool bBackground, bool bLayerEditing, bool bViewerLink,
                                 CString strPdfFolder)
{
    using namespace kvmailcmd;
    CWriteVersionScope version(m_nSaveInVersion, m_pProjectData->m_nSaveInVersion);
    CWaitCursor wait;
    vExpandProjectMacros(this, strPdfFolder);
    const CString strTitle = strGetFileTitle();
    const CString strTemp = strTempFolder();
    const CString strPackage = strTemp + strTitle + ".kqv";
    vDeletePackageFiles(strPackage);
    if (!bWriteViewerPackage(strPackage, bBackground, bLayerEditing, strPdfFolder))
        return;
    CMailAttachmentArray aFiles;
    aFiles.Add(CMailAttachment {strTitle + ".kqv", strPackage});
    const CString strBody = bViewerLink ? strViewerMailBody() : CString();
    vSendMail(aFiles, bViewerLink ? (LPCTSTR)strBody : nullptr);
    DeleteFile(strPackage);
}

void CKapDoc::vMailThroughDesignProgram(int nFlags)
{
    using namespace kvmailcmd;
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CWnd* pZol = pFrame != nullptr ? pFrame->pGetZolProgram(false) : nullptr;
    if (pZol == nullptr)
        return;
    CObArray aAll;
    aAll.Append(*pGetAllTrussAr());
    CStringArray aMarks;
    vGetTrussMarks(aAll, aMarks);
    vSortStringsNumeric(aMarks);
    CString strList;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        CRTruss* pTruss = pFindTrussByName(aMarks[i], aAll, -1, false);
        if (pTruss == nullptr || !pTruss->bHasDesignFile())
            continue;
        pGetDesignLinks()->vWriteDesignFiles(pTruss, this, 1, 0, 0);
        strList += pTruss->m_strDesignName + "|";
    }
    if (strList.Right(1) == "|")
        strList = strList.Left(strList.GetLength() - 1);
    CString strPayload;
    strPayload.Format("%i|%s", nFlags, (LPCTSTR)strList);
    pFrame->vSendZolCommand(pZol, nCodeMailPackage, strPayload, true);
}
