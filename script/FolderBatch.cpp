/*
 * Works through a list of project files one at a time, driven by posted window commands and not by
 * a loop. vStartFolderBatch fills the list and opens the first project; each further step comes
 * from the next-project command, posted either by vBatchRunEnded after a design run or directly
 * after the cutting lists. The list, the mode and the waiting flag are globals shared by these
 * steps. When the list is empty, the main window is destroyed, provided that at least one project
 * was opened.
 */
#include "script/FolderBatch.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PathHelpers.h"
#include "project/RChamferWarningDlg.h"
#include "runtime/FindFile.h"
#include "runtime/Profile.h"
#include "script/TestRunner.h"
#include "truss/TrussAr.h"

namespace kvfolderbatch
{
constexpr UINT nIdAutoNewDesign = 33065;
constexpr UINT nIdBatchNext = 33232;
constexpr int nFlagQuiet = 41;
constexpr int nNoPaperSize = -9999;

CStringArray g_arBatchList;
int g_nBatchMode = 0;
// True from the posting of the design command until vBatchRunEnded or the next project clears it.
bool g_bAwaitingRun = false;

CMainFrame* pGetMainFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }
} // namespace kvfolderbatch

bool bBatchAwaitsRun() { return kvfolderbatch::g_bAwaitingRun; }

void vBatchRunEnded()
{
    using namespace kvfolderbatch;
    if (!g_bAwaitingRun)
        return;
    // Cleared before the post, so a second report for the same run does not skip a project.
    g_bAwaitingRun = false;
    if (CMainFrame* pFrame = pGetMainFrame())
        pFrame->PostMessage(WM_COMMAND, nIdBatchNext, 0);
}

void vCollectProjectFiles(const CString& strFolder, CStringArray& arList)
{
    {
        CGFindFile files(strCombinePath(strFolder, "*.kqp"));
        CString strName;
        while (files.bFindNext(strName))
            arList.Add(strCombinePath(strFolder, strName));
    }
    // The names are gathered first, so no folder search stays open during the recursion.
    CStringArray arFolders;
    {
        CGFindDir folders(strCombinePath(strFolder, "*."));
        CString strName;
        while (folders.bFindNext(strName))
            arFolders.Add(strName);
    }
    for (INT_PTR i = 0; i < arFolders.GetSize(); ++i)
        vCollectProjectFiles(strCombinePath(strFolder, arFolders[i]), arList);
}

void vCollectDirectoryProjects(const CString& strSection, const CString& strKey, const CString& strScriptFile,
                               CStringArray& arList)
{
    char szFolder[129] = {};
    nGetProfileString(strSection, strKey, "", szFolder, int(sizeof szFolder), strScriptFile);
    szFolder[sizeof szFolder - 1] = '\0';
    if (szFolder[0] != '\0')
        vCollectProjectFiles(szFolder, arList);
}

void vStartFolderBatch(const CString& strFolder, int nMode)
{
    using namespace kvfolderbatch;
    g_arBatchList.RemoveAll();
    vCollectProjectFiles(strFolder, g_arBatchList);
    if (CMainFrame* pFrame = pGetMainFrame())
        pFrame->m_TestFlags.vSet(nFlagQuiet, 1);
    vSetChamferWarning(false);
    g_nBatchMode = nMode;
    vBatchNextProject();
}

void vBatchNextProject()
{
    using namespace kvfolderbatch;
    CMainFrame* pFrame = pGetMainFrame();
    g_bAwaitingRun = false;
    // A folder without projects leaves the counter at 0, and the program then stays open.
    if (g_arBatchList.GetSize() == 0)
    {
        if (CRTestRunner::s_nProjectCounter > 0 && pFrame != nullptr)
        {
            pFrame->vNotifyDesignProgramBatch(0);
            pFrame->DestroyWindow();
        }
        return;
    }
    if (CKapDoc* pActive = pGetActiveDoc())
        pActive->OnCloseDocument();

    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    CKapDoc* pDoc = nullptr;
    while (pDoc == nullptr && g_arBatchList.GetSize() > 0)
    {
        const CString strPath = g_arBatchList[0];
        // Taken off before it is opened, so a project that fails to open is not tried again.
        g_arBatchList.RemoveAt(0);
        if (pApp != nullptr)
            pDoc = dynamic_cast<CKapDoc*>(pApp->OpenDocumentFile(strPath));
    }
    // The loop ends without a document only when the list is empty, so the call below goes just
    // one level deep.
    if (pDoc == nullptr)
    {
        // The last projects could not be opened: the batch ends as after the
        // last one it processed.
        vBatchNextProject();
        return;
    }

    ++CRTestRunner::s_nProjectCounter;
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; pAll != nullptr && i < pAll->GetSize(); ++i)
        pDoc->pGetSelection()->Add(pAll->GetAt(i));
    if (pFrame == nullptr)
        return;
    if (g_nBatchMode == 0)
    {
        // Set before the command is posted, so the run's end finds it set.
        g_bAwaitingRun = true;
        pFrame->PostMessage(WM_COMMAND, nIdAutoNewDesign, 0);
    }
    else if (g_nBatchMode == 1)
    {
        // The cutting lists are chosen and handed on while their dialog is
        // up; once it is closed, however, the project's run is over.
        pFrame->vPrintCuttingBill(false, 0, 0, 1, 0, nNoPaperSize, true);
        pFrame->PostMessage(WM_COMMAND, nIdBatchNext, 0);
    }
}
