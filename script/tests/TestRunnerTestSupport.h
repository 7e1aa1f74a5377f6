// An application with its main window and a project template whose
// documents open any existing file, so that the runner's opener finds the
// projects a test lays out in a drive-mapped folder.
#pragma once

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/win32/WinProfile.h"
#include "runtime/tests/DriverTestSupport.h"
#include "script/TestRunner.h"
#include "views/KapView.h"

#include <memory>
#include <string>

// Reading the package is the document's business; these tests only need a
// document with the path.
class CKvRunnerTestDoc : public CKapDoc
{
    DECLARE_DYNCREATE(CKvRunnerTestDoc)
public:
    BOOL OnOpenDocument(LPCTSTR) override { return TRUE; }
};

class TestRunnerTestBase : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pApp = std::make_unique<CKapApp>();
        ASSERT_TRUE(m_pApp->bCreateMainFrame());
        m_pApp->LoadStdProfileSettings(8);
        m_pApp->AddDocTemplate(new CMultiDocTemplate(IDR_KAPVIEW_2D, RUNTIME_CLASS(CKvRunnerTestDoc),
                                                     RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKapView)));
        WritePrivateProfileString("Test", "Path", "D:\\tests\\", CKapApp::strGetIniPath(TRUE));
        vSetTestFiles("", "");
    }
    void TearDown() override
    {
        vSetTestFiles("", "");
        if (m_pApp)
        {
            m_pApp->CloseAllDocuments(TRUE);
            AfxPumpPendingMessages();
            if (m_pApp->m_pMainWnd)
            {
                m_pApp->m_pMainWnd->DestroyWindow();
                m_pApp->m_pMainWnd = nullptr;
            }
            AfxPumpPendingMessages();
            m_pApp.reset();
        }
        CKvTestDriver::ResetQuit();
        RuntimeDriverTest::TearDown();
    }

    CMainFrame* pFrame() const { return static_cast<CMainFrame*>(m_pApp->m_pMainWnd); }
    // A file of the test base folder D:\tests\.
    void WriteTestFile(const std::string& strName, const std::string& strBytes)
    {
        WriteHostFile(DrivePath("d/tests/" + strName), strBytes);
    }
    std::string ReadTestFile(const std::string& strName) const { return ReadHostFile(DrivePath("d/tests/" + strName)); }

    std::unique_ptr<CKapApp> m_pApp;
};
