// What follows a new project (import settings, archiving, the local cache,
// the roof wizard), and the import commands: files of any configured
// format, project archives, and the design files of the selected trusses.
#include "mainframe/MainFrame.h"
#include "runtime/Exporters.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/RSearchProjectDlg.h"
#include "dialogs/GQuorrelButton.h"
#include "dialogs/QuorrelTool.h"
#include "dialogs/FileDialogEx.h"
#include "mainframe/DwgConverter.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinShow.h"
#include "printing/ImportSettingsFiles.h"
#include "project/ProjectArchive.h"
#include "project/ROpenArchiveDlg.h"
#include "project/SettingsResolver.h"
#include "runtime/CrashLog.h"
#include "runtime/FolderCleanup.h"
#include "runtime/Folders.h"
#include "runtime/Profile.h"
#include "runtime/AppUtils.h"
#include "runtime/SettingsFiles.h"
#include "truss/Truss.h"
#include "walls/RWallImport.h"

namespace kvimportcmds
{
enum : UINT
{
    IDS_COMPRESSION_FAILED = 61898,
    ID_ROOF_WIZARD = 32836,
};
constexpr short nSectionDirectories = 0;
constexpr short nKeyUseNewJobWizard = 8;
constexpr int nTypeTruss = 4;
constexpr int nFileBuffer = 4096;
constexpr int nWriteQuantitiesOnly = 1;

CString strLoad(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

CString strWithExtension(const CString& strPath, LPCTSTR pszExtension)
{
    const int nDot = strPath.ReverseFind('.');
    const int nSlash = strPath.ReverseFind('\\');
    return (nDot > nSlash ? strPath.Left(nDot) : strPath) + pszExtension;
}

CString strExtensionOf(const CString& strPath)
{
    const int nDot = strPath.ReverseFind('.');
    const int nSlash = strPath.ReverseFind('\\');
    CString strExt = nDot > nSlash ? strPath.Mid(nDot + 1) : CString();
    strExt.MakeUpper();
    return strExt;
}

// The file-dialog filter of the configured import formats, then the
// formats of the outside tools that are there.
CString strImportFilter()
{
    const CString strIni = strGetConvIniPath();
    CString strFilter;
    for (int n = 1;; ++n)
    {
        CString strKey;
        strKey.Format("Format%d", n);
        char szFormat[128] = {};
        GetPrivateProfileString("Formats", strKey, "", szFormat, sizeof szFormat, strIni);
        if (szFormat[0] == '\0')
            break;
        strFilter += (strFilter.IsEmpty() ? "" : "|") + CString(szFormat);
    }
    // The formats are "text|pattern" pieces: the entries after them start a
    // piece of their own.
    if (!strFilter.IsEmpty())
        strFilter += "|";
    // The drawing component that reads DWG files offers its format when
    // it can be made; on a machine without it the entry is left out.
    IUnknown* pDwgReader = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_DWG_CONVERTER, nullptr, CLSCTX_ALL, IID_IUnknown,
                                   reinterpret_cast<void**>(&pDwgReader))) &&
        pDwgReader != nullptr)
    {
        strFilter += "DWG file (*.dwg)|*.dwg|";
        pDwgReader->Release();
    }
    CString strQuillet;
    if (bGetQuilletImportFilter(strQuillet))
        strFilter += strQuillet;
    CString strIfc;
    if (bGetIfcFilter(strIfc))
        strFilter += strIfc;
    return strFilter + "|";
}
} // namespace kvimportcmds

LRESULT CMainFrame::OnNewFromTemplateDone(WPARAM wParam, LPARAM)
{
    using namespace kvimportcmds;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    if (iGetProfileInt("Directories", "ImportSettings", 0, strIni) != 0)
        if (CString* pList = pChooseKqiImportFiles(this))
            SendMessage(WM_RUN_IMPORT_MACROS, 0, LPARAM(pList));
    if (iGetProfileInt("OpenArchive", "AutoArchiveNewProjects", 0, strIni) != 0)
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->bAutoArchiveNew = 1;
    if (m_bUseLocalCache != 0)
        if (CKapDoc* pDoc = pGetActiveDoc())
        {
            CString strPath = pDoc->GetPathName();
            pDoc->OnSaveDocument(strPath);
            pDoc->OnCloseDocument();
            if (AfxGetMainWnd() != nullptr)
            {
                const int nSlash = strPath.ReverseFind('\\');
                const CString strFolder = nSlash >= 0 ? strPath.Left(nSlash) : CString();
                const CString strArchive = strWithExtension(strPath, ".kqz");
                if (bZipProjectFolder(strArchive, strFolder, true, true))
                {
                    strPath = strArchive;
                    vActivateWithPath(strFolder);
                }
                else
                {
                    CString strText;
                    strText.Format(strLoad(IDS_COMPRESSION_FAILED), (LPCTSTR)strArchive);
                    AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
                }
                // The archive's project is opened through the local cache
                // with the archive as its source, so that the new project
                // stays open and its close packs the work back into the
                // archive; the open road alone opens nothing for an archive.
                CWinApp* pApp = AfxGetApp();
                if (pApp == nullptr)
                    return 0;
                if (strPath == strArchive ? pOpenArchiveThroughCache(strArchive) == nullptr
                                          : pApp->OpenDocumentFile(strPath) == nullptr)
                    return 0;
            }
        }
    if (wParam == 0)
    {
        auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
        if (pApp != nullptr && pApp->m_bNoGuide != 0)
            pApp->m_bNoGuide = 0;
        else
            PostMessage(WM_COMMAND, ID_ROOF_WIZARD, 0);
    }
    else if (strGetSetting(nSectionDirectories, nKeyUseNewJobWizard).CompareNoCase("True") == 0)
        PostMessage(WM_COMMAND, ID_ROOF_WIZARD, 0);
    return 0;
}

void CMainFrame::OnOpenArchiveFile()
{
    CROpenArchiveDlg dlg(false, this);
    if (dlg.DoModal() == IDOK && dlg.m_bFound && !dlg.m_strFoundPath.IsEmpty())
        bOpenProjectArchive(dlg.m_strFoundPath, false);
}

void CMainFrame::OnSearchProject()
{
    CRSearchProjectDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnWriteDesignFilesOfSelection()
{
    using namespace kvimportcmds;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aTrusses;
    vGetObjectsOfType(*pDoc->pGetSelection(), nTypeTruss, aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]))
            pTruss->vWriteDesignFile(pDoc, 1, nWriteQuantitiesOnly, 0);
    if (aTrusses.GetSize() == 1)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[0]))
        {
            const CString strFile = pTruss->GetDesignFileName(pDoc);
            char szShort[MAX_PATH] = {};
            const CString strOpen = GetShortPathName(strFile, szShort, MAX_PATH) != 0 ? CString(szShort) : strFile;
            SHELLEXECUTEINFO info {};
            info.cbSize = sizeof(info);
            info.lpFile = strOpen;
            info.nShow = SW_SHOWNORMAL;
            if (!ShellExecuteEx(&info))
                CGLastError().nShowMessage(nullptr, nullptr, MB_OK | MB_ICONWARNING);
        }
    pDoc->pGetSelection()->vDeselectAll();
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnUpdateQuorrelImport(CCmdUI* pCmdUI)
{
    const bool bAvailable = bIsQuorrelAvailable();
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (bAvailable || pMenu == nullptr || pCmdUI->m_pSubMenu != nullptr)
    {
        pCmdUI->Enable(bAvailable);
        return;
    }
    pMenu->DeleteMenu(pCmdUI->m_nIndex, MF_BYPOSITION);
    // A separator must not be left as the menu's last line.
    if (const UINT nCount = pMenu->GetMenuItemCount();
        nCount > 0 && (pMenu->GetMenuState(nCount - 1, MF_BYPOSITION) & MF_SEPARATOR) != 0)
        pMenu->DeleteMenu(nCount - 1, MF_BYPOSITION);
    // The menu's update goes on with the item that took this one's place.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

namespace kvimportcmds
{
// Where the tool's key is kept: "Software\Qel\Roof\".
constexpr LPCTSTR pszQuorrelKeyFolder = "Roof\\";
constexpr LPCTSTR pszQuorrelKeyValue = "QuorrelKey";

void vShowQuorrelError(CWnd* pWnd, HRESULT hr)
{
    char szDescription[256] = {};
    if (FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, DWORD(hr), 0, szDescription,
                      sizeof szDescription, nullptr) == 0)
        szDescription[0] = 0;
    CString strDescription = szDescription;
    strDescription.TrimRight();
    CString strText;
    strText.Format("Unable to Import Quorrel model.\nError: 0x%x - %s\n", unsigned(hr), (LPCTSTR)strDescription);
    pWnd->MessageBox(strText, "Error", MB_OK | MB_ICONWARNING);
}

// The key the program is known to the tool by: made once and kept.
bool bGetQuorrelKey(CWnd* pWnd, CString& strKey)
{
    strKey = strReadRegistryString(pszQuorrelKeyFolder, pszQuorrelKeyValue);
    if (!strKey.IsEmpty())
        return true;
    GUID guid {};
    if (FAILED(CoCreateGuid(&guid)))
    {
        pWnd->MessageBox("Error creating key!", "Error", MB_OK | MB_ICONWARNING);
        return false;
    }
    OLECHAR szGuid[40] = {};
    StringFromGUID2(guid, szGuid, 40);
    strKey = "QEL_UK_ID_";
    for (const OLECHAR* p = szGuid; *p != 0; ++p)
        if (*p != '{' && *p != '}')
            strKey += char(*p);
    bWriteRegistryString(pszQuorrelKeyFolder, pszQuorrelKeyValue, strKey);
    return true;
}
} // namespace kvimportcmds

void CMainFrame::OnQuorrelImport()
{
    using namespace kvimportcmds;
    IQuorrelTool* pTool = pCreateQuorrelTool();
    if (pTool == nullptr)
        return;
    struct CRelease
    {
        IQuorrelTool* p;
        ~CRelease() { p->Release(); }
    } release {pTool};
    VARIANT_BOOL bAvailable = VARIANT_FALSE;
    HRESULT hr = pTool->get_Available(&bAvailable);
    if (FAILED(hr))
        return vShowQuorrelError(this, hr);
    if (bAvailable != VARIANT_TRUE)
        return;
    CString strKey;
    if (!bGetQuorrelKey(this, strKey))
        return;
    VARIANT_BOOL bCan = VARIANT_FALSE;
    if (FAILED(hr = pTool->put_Key(strKey)) || FAILED(hr = pTool->CanImport(strKey, &bCan)))
        return vShowQuorrelError(this, hr);
    if (bCan != VARIANT_TRUE)
        return;
    LONG nResult = 0;
    char szPath[MAX_PATH] = {};
    if (FAILED(hr = pTool->Import(&nResult, szPath, sizeof szPath)))
        return vShowQuorrelError(this, hr);
    if (nResult != -1)
        return;
    szPath[sizeof szPath - 1] = 0;
    // The tool's export is a production-system model: the queue reads it
    // by that extension.
    const CString strModel = strWithExtension(szPath, ".hmm");
    MoveFile(szPath, strModel);
    m_aMacroFiles.RemoveAll();
    m_aMacroFiles.Add(strModel);
    // The design-script reader and the wall joints ask whether a wall model
    // is being read; the question ends with the import however it ends.
    struct CRunning
    {
        CRunning() { vSetWallImportRunning(true); }
        ~CRunning() { vSetWallImportRunning(false); }
    } running;
    vImportNextFile();
}

void CMainFrame::OnGeneralImport()
{
    using namespace kvimportcmds;
    vSetLiveDXFImport(0);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const CString strStart = strGetProfileString("Import", "PrevPath", "", strIni);
    CFileDialogEx dlg(-1, TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                      strImportFilter(), this);
    dlg.m_ofn.nFilterIndex = DWORD(iGetProfileInt("Import", "PrevFilter", 1, strIni));
    dlg.m_ofn.lpstrInitialDir = strStart;
    dlg.m_ofn.nMaxFile = nFileBuffer;
    if (dlg.DoModal() != IDOK)
        return;
    CStringArray aFiles;
    for (void* pos = dlg.GetStartPosition(); pos != nullptr;)
        aFiles.Add(dlg.GetNextPathName(pos));
    if (aFiles.GetSize() == 0)
        return;
    CString strFirst = aFiles[0];
    strFirst.MakeUpper();
    bWriteProfileString("Import", "PrevPath", strFirst.Left(strFirst.ReverseFind('\\') + 1), strIni);
    CString strIndex;
    strIndex.Format("%d", int(dlg.m_ofn.nFilterIndex));
    bWriteProfileString("Import", "PrevFilter", strIndex, strIni);

    const CString strExt = strExtensionOf(strFirst);
    char szProgram[128] = {};
    GetPrivateProfileString(strExt, "Prog", "", szProgram, sizeof szProgram, strGetConvIniPath());
    if (szProgram[0] == '\0' && strExt != "DXF" && strExt != "DWG")
    {
        WritePrivateProfileString("General", "MacroFile", aFiles[0], strGetConvIniPath());
        vRunMacroBatch();
        return;
    }
    vRunDrawingConverter(aFiles, szProgram);
}
