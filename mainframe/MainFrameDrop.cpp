// Files dropped on the main window, sorted by kind: projects open, archives
// unpack, drawings go to their converter and macros run as batches.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxDragDrop.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "printing/ImportSettingsFiles.h"
#include "project/ProjectArchive.h"
#include "project/SettingsResolver.h"
#include "runtime/Folders.h"

namespace kvframedrop
{
enum : BYTE { KIND_PROJECT = 0, KIND_DESIGN_FILE, KIND_ARCHIVE, KIND_DXF, KIND_DWG, KIND_MACRO };

CString strConverterOf(LPCTSTR pszSection)
{
    char szProgram[260] = {};
    GetPrivateProfileString(pszSection, "Prog", "", szProgram, int(sizeof szProgram), strGetConvIniPath());
    return szProgram;
}
} // namespace kvframedrop

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
    using namespace kvframedrop;
    SetForegroundWindow();
    CStringArray aLists[6];
    const UINT nFiles = DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < nFiles; ++i)
    {
        char szPath[261] = {};
        DragQueryFile(hDropInfo, i, szPath, UINT(sizeof szPath));
        const BYTE nKind = nGetDrawingFileKind(szPath);
        if (nKind < 6)
        {
            aLists[nKind].Add(szPath);
            continue;
        }
        CString strMessage;
        strMessage.Format("Unknown file format. Can't read the file %s", szPath);
        AfxMessageBox(strMessage, MB_ICONWARNING);
    }
    CWinApp* pApp = AfxGetApp();
    for (INT_PTR i = 0; pApp != nullptr && i < aLists[KIND_PROJECT].GetSize(); ++i)
        pApp->OpenDocumentFile(aLists[KIND_PROJECT][i]);
    for (INT_PTR i = 0; i < aLists[KIND_ARCHIVE].GetSize(); ++i)
        bOpenProjectArchive(aLists[KIND_ARCHIVE][i], false);
    // Design files dropped with a project belong to that project's folder;
    // alone they need a project to go into.
    if (aLists[KIND_DESIGN_FILE].GetSize() > 0 && aLists[KIND_PROJECT].GetSize() == 0)
    {
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->bImportTrussFiles(aLists[KIND_DESIGN_FILE]);
        else
            AfxMessageBox("There is no open project.", MB_ICONINFORMATION);
    }
    if (aLists[KIND_DXF].GetSize() > 0)
        vRunDrawingConverter(aLists[KIND_DXF], strConverterOf("DXF"));
    if (aLists[KIND_DWG].GetSize() > 0)
        vRunDrawingConverter(aLists[KIND_DWG], strConverterOf("DWG"));
    for (INT_PTR i = 0; i < aLists[KIND_MACRO].GetSize(); ++i)
    {
        WritePrivateProfileString("General", "MacroFile", aLists[KIND_MACRO][i], strGetConvIniPath());
        vRunMacroBatch();
    }
    DragFinish(hDropInfo);
}

void CMainFrame::OnImportTrussFiles()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CStringArray aPaths;
    if (bChooseZqpImportFiles(aPaths, this))
        pDoc->bImportTrussFiles(aPaths);
}
