// The regression runs of the main window: test scripts, the design-order
// test, single checks on the active project and the folder batch's steps.
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PathHelpers.h"
#include "runtime/Profile.h"
#include "script/FolderBatch.h"
#include "script/TestRunner.h"


namespace kvmainframetestruns
{

// Returns the "Path" value of the INI file's "Test" section, at most 255 characters, or an empty
// string when it is not set.
CString strTestBaseFolder()
{
    char szFolder[256] = {};
    nGetProfileString("Test", "Path", "", szFolder, int(sizeof szFolder), CKapApp::strGetIniPath(TRUE));
    // Guarantees a terminator even if the value fills the whole buffer.
    szFolder[sizeof szFolder - 1] = '\0';
    return szFolder;
}

void vSetAutomation(bool bOn)
{
    if (auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp()))
        pApp->vSetAutomationMode(bOn);
}

void vShowResult(const CRTestRunner& runner)
{
    AfxMessageBox(runner.strGetErrorText(), MB_OK | (runner.bHasErrors() ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}
} // namespace kvmainframetestruns

void CMainFrame::OnRunTestScript()
{
    using namespace kvmainframetestruns;
    const CString strBaseFolder = strTestBaseFolder();
    CString strScript;
    // A preset script name runs without asking and is taken relative to the test folder; otherwise
    // the user picks a file.
    if (!strGetTestScriptName().IsEmpty())
    {
        strScript = strCombinePath(strBaseFolder, strGetTestScriptName());
    }
    else
    {
        CFileDialogEx dlg(-1, TRUE, "test", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                          "Test scripts (*.test)|*.test|All Files (*.*)|*.*||", this);
        // The dialog structure keeps only a pointer, so strBaseFolder must live until DoModal
        // returns.
        dlg.m_ofn.lpstrInitialDir = strBaseFolder;
        if (dlg.DoModal() != IDOK)
            return;
        strScript = dlg.GetPathName();
    }
    // Automation starts only after the file dialog, so cancelling there cannot leave it switched
    // on. It ends before the results are reported.
    vSetAutomation(true);
    CRTestRunner runner;
    runner.vRunScript(strScript);
    vSetAutomation(false);
    runner.vReportResults();
}

void CMainFrame::OnRunDesignTest()
{
    using namespace kvmainframetestruns;
    vSetAutomation(true);
    CRTestRunner runner;
    // The file name is appended with no separator, so the configured path has to end in a
    // backslash: "C:\Tests\" gives "C:\Tests\Design.ini".
    runner.vRunDesignTest(strTestBaseFolder() + "Design.ini");
    vShowResult(runner);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
    // Unlike the script run, the result box and the view update come while automation is still on.
    vSetAutomation(false);
}

void CMainFrame::OnRunCheck(UINT nId)
{
    CRTestRunner runner;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The command id itself selects the check to run, and automation mode is left as it is.
    runner.vRunTest(pDoc, nId);
    kvmainframetestruns::vShowResult(runner);
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnBatchNextProject() { vBatchNextProject(); }

void CMainFrame::vNotifyDesignProgramBatch(int nFlag) { vSendBatchState(nFlag); }
