// The start-up of the application object in a test program: settings read
// from a temporary application INI, the plan-window template registered,
// the main frame made in the program's window class, the command names
// handed to the XAML island host; then the exit steps, the start-up
// failures and the question after an unhandled error.
#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "core/RObject.h"
#include "drawing/RMLine.h"
#include "runtime/TypeSelect.h"
#include "walls/RWall.h"
#include "app/SingleInstance.h"
#include "app/tests/NewProjectAnswer.h"
#include "app/tests/PackageFilesSupport.h"
#include "dialogs/RRecentFileList.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxPrint.h"
#include "runtime/CommandNames.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "runtime/RecentActions.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/KapView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class AppStartStartupTest : public PackageDriverTest
{
protected:
    // A start finds an empty installation; the tests that make a project
    // install what its package takes along.
    void SetUp() override { RuntimeDriverTest::SetUp(); }
    void vPrepareNewProject()
    {
        InstallPackageFiles();
        std::filesystem::create_directories(
            KvToHostPath(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT)));
        vWriteTestTemplate("C:\\templates\\std.kqt", "");
    }
    void TearDown() override
    {
        vEndApp();
        PackageDriverTest::TearDown();
    }

    // A start with the arguments (after the program name); the end-user
    // agreement is accepted unless bAgree is off.
    BOOL bStart(const std::vector<const char*>& aArgs, bool bAgree = true)
    {
        m_pApp = std::make_unique<CKapApp>();
        m_aArgv = {const_cast<char*>("KapViewer"), const_cast<char*>("-nologo")};
        for (const char* psz : aArgs)
            m_aArgv.push_back(const_cast<char*>(psz));
        m_pApp->m_argc = int(m_aArgv.size());
        m_pApp->m_argv = m_aArgv.data();
        if (bAgree)
            CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) { s.Click(6); });
        // The quick reference at the end of start-up has tests of its own.
        bWriteProfileInt("General", "ShowQuickRef", 0, "KapViewer.ini");
        return m_pApp->InitInstance();
    }

    // The application goes while the test's settings folder still exists.
    void vEndApp()
    {
        if (!m_pApp)
            return;
        if (m_pApp->m_pMainWnd)
        {
            m_pApp->m_pMainWnd->DestroyWindow();
            m_pApp->m_pMainWnd = nullptr;
        }
        AfxPumpPendingMessages();
        m_pApp.reset();
    }

    std::unique_ptr<CKapApp> m_pApp;
    std::vector<char*> m_aArgv;
};

TEST_F(AppStartStartupTest, StartUpResolvesSettingsRegistersThePlanTemplateAndMakesTheFrame)
{
    WriteHostFile(AppIni(), "[InfoSettings]\r\nSnapCross=0\r\n[Output]\r\nBufferedOutput=2\r\n"
                            "[Settings]\r\nUseOpenGL2D=0\r\nPreviewPages=2\r\n[AutoScale]\r\nString=5,25\r\n");
    ASSERT_TRUE(bStart({}));

    EXPECT_EQ(m_pApp->m_nSnapCross, 0);
    EXPECT_EQ(m_pApp->m_bBufferedOutput, 1);
    EXPECT_EQ(m_pApp->m_bUseOpenGL2D, 0);
    ASSERT_NE(m_pApp->m_pszProfileName, nullptr);
    EXPECT_EQ(CString(m_pApp->m_pszProfileName), CKapApp::strGetIniPath(TRUE));
    EXPECT_EQ(m_pApp->m_nNumPreviewPages, 2u);
    EXPECT_NE(dynamic_cast<CRRecentFileList*>(m_pApp->m_pRecentFileList), nullptr);
    // The entries are numbered from the list's first index, 0: "&1 " onwards.
    EXPECT_EQ(m_pApp->m_pRecentFileList->m_nStart, 0u);
    ASSERT_NE(m_pApp->pGetMacroManager(), nullptr);
    EXPECT_EQ(m_pApp->pGetMacroManager()->autoScale.strGetText(), CString("5,25"));

    EXPECT_EQ(AfxGetResourceHandle(), m_pApp->m_hResourceLibrary);
    EXPECT_EQ(m_pApp->strGetResourceLibrary(), CString("KapViewer_Brel.dll"));

    std::vector<CDocTemplate*> aTemplates;
    for (POSITION pos = m_pApp->GetFirstDocTemplatePosition(); pos;)
        aTemplates.push_back(m_pApp->GetNextDocTemplate(pos));
    ASSERT_EQ(aTemplates.size(), 1u);
    EXPECT_EQ(aTemplates[0], m_pApp->m_p2DTemplate);

    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    char szClass[64] = {};
    GetClassName(pFrame->m_hWnd, szClass, int(sizeof(szClass)));
    EXPECT_STREQ(szClass, g_pszMainWindowClass);
    EXPECT_TRUE(m_pApp->m_bWindowClassRegistered);

    EXPECT_GT(g_mapCmdNameToId.size(), 0u);
    EXPECT_EQ(CRXamlIslandHost::nCommandNameCount(), g_mapCmdNameToId.size());
    EXPECT_FALSE(m_pApp->m_bHandedOver);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);  // never an empty document at start

    // A new plan window comes through the registered template in a CChildFrame.
    vPrepareNewProject();
    vAnswerNewProject("Barn", "C:\\templates\\std.kqt");
    CDocument* pDoc = m_pApp->m_p2DTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(dynamic_cast<CKapDoc*>(pDoc), nullptr);
    CObArray arFrames;
    m_pApp->vGetChildFrames(arFrames);
    ASSERT_EQ(arFrames.GetSize(), 1);
    EXPECT_NE(dynamic_cast<CChildFrame*>(arFrames[0]), nullptr);
    CObList lstDocs;
    m_pApp->vGetOpenDocuments(lstDocs);
    EXPECT_EQ(lstDocs.GetCount(), 1);
}

TEST_F(AppStartStartupTest, StartUpLinksTheObjectBaseAndTheListsToTheClassesThatAnswerThem)
{
    // Whatever an earlier test left, the start installs the program's own.
    vSetObjectOutlineHook(nullptr);
    vSetRemoveInvalidDimLinesHook(nullptr);
    ASSERT_TRUE(bStart({}));

    // A wall's outline is the four corners of the whole wall.
    CRWall wall;
    CGPointArray aOutline;
    vGetObjectOutline(&wall, aOutline);
    EXPECT_EQ(aOutline.GetSize(), 4);

    // A dimension line without measure points leaves the list.
    CObArray aLines;
    aLines.Add(new CRMLine);
    vPurgeDimLinesFromList(aLines);
    EXPECT_EQ(aLines.GetSize(), 0);
}

TEST_F(AppStartStartupTest, ExitGivesBackTheResourceHandleAndTheWindowClassAndTheEndWritesTheSettings)
{
    ASSERT_TRUE(bStart({}));
    m_pApp->m_nSnapCross = 7;
    vAddRecentMessage("before the end\n");
    m_pApp->m_pMainWnd->DestroyWindow();
    m_pApp->m_pMainWnd = nullptr;
    AfxPumpPendingMessages();
    m_pApp->ExitInstance();

    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(m_pApp->m_hResourceLibrary, nullptr);
    EXPECT_EQ(g_lstRecentActions.GetCount(), 0);
    WNDCLASS wc;
    EXPECT_FALSE(GetClassInfo(AfxGetInstanceHandle(), g_pszMainWindowClass, &wc));

    const CString strIni = CKapApp::strGetIniPath(TRUE);
    m_pApp.reset();
    EXPECT_EQ(iGetProfileInt("InfoSettings", "SnapCross", 0, strIni), 7);
}

TEST_F(AppStartStartupTest, AnApplicationObjectThatNeverStartedLeavesTheIniAlone)
{
    { CKapApp app; }
    EXPECT_FALSE(std::filesystem::exists(AppIni()));
}

TEST_F(AppStartStartupTest, AMissingResourceLibraryIsNamedAndEndsStartUp)
{
    CKvTestDriver::AnswerMessageBox("Unable to find NoSuchLanguage.dll.", IDOK);
    EXPECT_FALSE(bStart({"-kaplang=NoSuchLanguage"}, false));
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString("Unable to find NoSuchLanguage.dll."));
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
}

TEST_F(AppStartStartupTest, DecliningTheAgreementEndsStartUpBeforeTheFrame)
{
    CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_FALSE(bStart({}, false));
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
    EXPECT_EQ(m_pApp->m_p2DTemplate, nullptr);
}

TEST_F(AppStartStartupTest, AFolderBatchKeepsItsProjectsOffTheRecentFileList)
{
    ASSERT_TRUE(bStart({"-t:C:\\jobs"}));
    EXPECT_TRUE(m_pApp->m_bBatchMode);
    EXPECT_TRUE(m_pApp->m_bBatchFolderGiven);
    m_pApp->AddToRecentFileList("C:\\jobs\\Barn.kqp");
    EXPECT_TRUE((*m_pApp->m_pRecentFileList)[0].IsEmpty());

    m_pApp->m_bBatchMode = 0;
    m_pApp->AddToRecentFileList("C:\\jobs\\Barn.kqp");
    EXPECT_EQ((*m_pApp->m_pRecentFileList)[0], CString("C:\\jobs\\Barn.kqp"));
}

TEST_F(AppStartStartupTest, BackupsThatCannotBeOpenedLeaveTheBackupList)
{
    WriteHostFile(AppIni(), "[BackupFiles]\r\nFile1=C:\\jobs\\Gone\\Barn.$$$\r\nFile2=C:\\jobs\\Shed\\Shed.$$$\r\n");
    // Project files are no viewer packages: the open road refuses them quietly.
    ASSERT_TRUE(bStart({}));
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    EXPECT_TRUE(strGetProfileString("BackupFiles", "File1", "", strIni).IsEmpty());
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
}

TEST_F(AppStartStartupTest, TheMainWindowComesBackInItsStoredStateAndPlace)
{
    struct SCase
    {
        const char* pszIni;
        bool bMaximised;
        CRect rcNormal;  // empty: not checked
    };
    const SCase aCases[] = {
        {"", true, CRect()},
        {"[WindowState]\r\nKAP=1\r\n[SizeAndPosition]\r\nKAP=40,30,500,400\r\n", false, CRect(40, 30, 540, 430)},
        {"[WindowState]\r\nKAP=2\r\n[SizeAndPosition]\r\nKAP=40,30,500,400\r\n", true, CRect()},
    };
    bool bFirst = true;
    for (const SCase& c : aCases)
    {
        WriteHostFile(AppIni(), c.pszIni);
        ASSERT_TRUE(bStart({}, bFirst));
        bFirst = false;
        EXPECT_TRUE(m_pApp->m_pMainWnd->IsWindowVisible()) << c.pszIni;
        EXPECT_EQ(m_pApp->m_pMainWnd->IsZoomed() != FALSE, c.bMaximised) << c.pszIni;
        if (!c.rcNormal.IsRectEmpty())
        {
            CRect rc;
            m_pApp->m_pMainWnd->GetWindowRect(&rc);
            // The toolkit may add its frame to the size; the place is exact.
            EXPECT_EQ(rc.left, c.rcNormal.left) << c.pszIni;
            EXPECT_EQ(rc.top, c.rcNormal.top) << c.pszIni;
            EXPECT_GE(rc.Width(), c.rcNormal.Width()) << c.pszIni;
        }
        vEndApp();
    }
}

TEST_F(AppStartStartupTest, TheKitIdentifierLeavesTheWordsBeforeTheyAreCounted)
{
    // Template and project with an identifier: two words, so nothing is opened as a file.
    ASSERT_TRUE(bStart({"C:\\t.kqt", "kitID=K-7", "C:\\n.kqp"}));
    EXPECT_EQ(m_pApp->m_strKitIdentifier, CString("K-7"));
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(AppStartStartupTest, IdlePassesAfterTheFirstMarkTheFrameIdle)
{
    ASSERT_TRUE(bStart({}));
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    pFrame->vSetIdle(0);
    m_pApp->OnIdle(0);
    EXPECT_EQ(pFrame->m_bIdle, 0);
    m_pApp->OnIdle(1);
    EXPECT_EQ(pFrame->m_bIdle, 1);
}

TEST_F(AppStartStartupTest, ClosingDownClosesTheProjectsUnlessTheCacheCheckIsOff)
{
    for (const bool bCheck : {true, false})
    {
        WriteHostFile(AppIni(), bCheck ? "" : "[Security]\r\nCheckCacheOnClosedown=0\r\n");
        ASSERT_TRUE(bStart({}, bCheck));  // the agreement is asked only at the first start
        vPrepareNewProject();
        vAnswerNewProject(bCheck ? "Barn" : "Shed", "C:\\templates\\std.kqt");
        ASSERT_NE(m_pApp->m_p2DTemplate->OpenDocumentFile(nullptr), nullptr);
        EXPECT_TRUE(m_pApp->SaveAllModified()) << bCheck;
        EXPECT_EQ(m_pApp->GetOpenDocumentCount(), bCheck ? 0 : 1) << bCheck;
        vEndApp();
    }
}

TEST_F(AppStartStartupTest, AnUnhandledErrorAsksAndTheProgramStaysOnNo)
{
    CKapApp app;
    CKvTestDriver::AnswerMessageBox("An unhandled error occured in this program.", IDNO);
    MSG msg = {};
    app.ProcessWndProcException(new CUserException, &msg);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    const KvShownMessageBox& box = CKvTestDriver::MessageBoxes()[0];
    EXPECT_NE(std::string(box.strText).find("type\tCUserException\naddress\tUnknown\n"), std::string::npos);
    EXPECT_EQ(box.nType & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_EQ(box.nType & MB_ICONMASK, UINT(MB_ICONWARNING));
}

} // namespace

namespace {

class AppStartSettingsTest : public RuntimeDriverTest
{
};

TEST_F(AppStartSettingsTest, SelectionModeAndPrintQualityReadBackInTheirRanges)
{
    CKapApp app;
    EXPECT_EQ(app.m_n3DSelectionMode, 2);  // no INI: "Truss"
    const std::pair<const char*, int> aModes[] = {{"normal", 0}, {"ISOLATED", 1}, {"Truss", 2}, {"Other", 2}};
    for (const auto& c : aModes)
    {
        app.vParse3DSelectionMode(c.first);
        EXPECT_EQ(app.m_n3DSelectionMode, c.second) << c.first;
    }
    app.vSet3DSelectionMode(1);
    CKapApp appNext;
    EXPECT_EQ(appNext.str3DSelectionMode(), CString("Isolated"));

    const std::pair<int, int> aQuality[] = {{250, 100}, {-5, 0}, {40, 40}};
    for (const auto& c : aQuality)
    {
        CKapApp::vSetOpenGLQuality(c.first);
        EXPECT_EQ(CKapApp::nGetOpenGLQuality(), c.second) << c.first;
    }
    EXPECT_EQ(CKapApp::nGetOpenGLFatLines(), 1);
}

TEST_F(AppStartSettingsTest, PrinterOrientationKeepsThePaperWhenNoneIsGiven)
{
    CKapApp app;
    int nOrientation = 0, nPaper = 0;
    ASSERT_TRUE(app.bGetPrinterOrientation(nOrientation, nPaper));
    app.vSetPrinterOrientation(DMORIENT_LANDSCAPE, DMPAPER_A3);
    app.vSetPrinterOrientation(DMORIENT_PORTRAIT, -1);
    ASSERT_TRUE(app.bGetPrinterOrientation(nOrientation, nPaper));
    EXPECT_EQ(nOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(nPaper, DMPAPER_A3);
}

} // namespace
