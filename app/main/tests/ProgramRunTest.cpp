// The built program as a shell, a build machine or a second start sees it:
// KapViewer run as a process of its own on a private desk, judged by its exit
// code, the files it leaves and what a running copy does with a hand-over.
#include "app/tests/PdfInk.h"
#include "platform/afx/ui/AfxSandbox.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Generous: the build machine runs other test programs beside this one.
constexpr unsigned kRunLimitMs = 90000;
constexpr const char* kMainWindowClass = "TorvaneViewerClass";

std::string strProgram()
{
    const char* psz = getenv("KV_PROGRAM");
    return psz ? psz : "";
}

std::string strProgramPath(const std::string& strHost) { return KvToProgramPath(strHost.c_str()); }

std::string strReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void vSetUserValue(const char* pszKey, const char* pszName, const std::string& strValue)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, pszKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &hKey,
                             nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.c_str()),
                            DWORD(strValue.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
}

class ProgramRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(strProgram().empty()) << "KV_PROGRAM names no program";
        ASSERT_TRUE(m_box.strError().IsEmpty()) << LPCTSTR(m_box.strError());
        // A user who accepted the agreement long ago.
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\Roof", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        const DWORD dwAccepted = 1;
        RegSetValueEx(hKey, "EULA", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwAccepted), sizeof dwAccepted);
        RegCloseKey(hKey);
        fs::create_directories(m_box.strHostPath("config/kapviewer"));
        fs::create_directories(m_box.strHostPath("home/house"));
        const char* pszSamples = getenv("KV_SAMPLES");
        ASSERT_TRUE(pszSamples != nullptr);
        std::error_code ec;
        fs::copy_file(std::string(pszSamples) + "/gable.kqv", strHouse(), ec);
        ASSERT_FALSE(ec) << "no sample package in " << pszSamples << ": " << ec.message();
    }

    std::string strHouse() const { return m_box.strHostPath("home/house/house.kqv"); }
    std::string strAppIni() const { return m_box.strHostPath("config/kapviewer/KapViewer.ini"); }

    // The program keeps this one switch in the bare "KapViewer.ini" (the
    // Windows folder's), not in its settings folder.
    void vHideQuickReference() { WritePrivateProfileString("General", "ShowQuickRef", "0", "KapViewer.ini"); }

    // Runs the program to its end; its exit code, -1 when it did not end.
    int nRun(const std::vector<std::string>& aArgs, const char* pszLog)
    {
        int nProcess = m_box.nStart(strProgram(), aArgs, pszLog);
        return nProcess < 0 ? -1 : m_box.nWait(nProcess, kRunLimitMs);
    }

    // The running copy's main window, once it takes requests (its last
    // active popup is itself, or a modal window when bModal).
    HWND hWaitForMainWindow(bool bModal)
    {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunLimitMs);
        while (std::chrono::steady_clock::now() < tEnd) {
            if (HWND hMain = FindWindow(kMainWindowClass, nullptr)) {
                HWND hPopup = GetLastActivePopup(hMain);
                if (hPopup != nullptr && (hPopup != hMain) == bModal)
                    return hMain;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    }

    CKvSandbox m_box;
};

// The PDF printer is the user's default printer and saves by itself into
// the folder as house.pdf.
void vPrintToPdfFolder(const std::string& strHostFolder)
{
    vSetUserValue("Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", "Device", "PDFCreator,winspool,Ne00:");
    for (const char* pszName : {"UseAutosave", "UseAutosaveDirectory"})
        vSetUserValue("Software\\PDFCreator\\Program", pszName, "1");
    vSetUserValue("Software\\PDFCreator\\Program", "AutosaveDirectory", strProgramPath(strHostFolder));
    vSetUserValue("Software\\PDFCreator\\Program", "AutosaveFilename", "house.pdf");
}

TEST_F(ProgramRun, ThePrintSwitchPrintsThePackageToTheDefaultPrinterAndEnds)
{
    const std::string strOut = m_box.strHostPath("tmp/pdf");
    fs::create_directories(strOut);
    vPrintToPdfFolder(strOut);

    // A print start prints by itself also while a copy of the program runs:
    // the running copy is not handed a request it could only fail to open.
    vHideQuickReference();
    for (const bool bRunning : {false, true})
    {
        SCOPED_TRACE(bRunning ? "with a running copy" : "alone");
        std::error_code ec;
        fs::remove(strOut + "/house.pdf", ec);
        int nFirst = -1;
        if (bRunning)
        {
            nFirst = m_box.nStart(strProgram(), {"-nologo"}, "first");
            ASSERT_GT(nFirst, 0);
            ASSERT_TRUE(hWaitForMainWindow(false) != nullptr) << m_box.strLog("first");
        }
        ASSERT_EQ(nRun({"-p", strHouse()}, "print"), 0) << m_box.strLog("print");
        const std::string strPdf = strReadFile(strOut + "/house.pdf");
        ASSERT_EQ(strPdf.substr(0, 5), "%PDF-") << m_box.strLog("print");
        const std::regex page("/Type\\s*/Page[^s]");
        EXPECT_EQ(std::distance(std::sregex_iterator(strPdf.begin(), strPdf.end(), page), std::sregex_iterator()), 1);
        EXPECT_GT(dInkOfFirstPage(strOut + "/house.pdf", 200), 0.002) << "the printed sheet has no drawing on it";
        if (bRunning)
        {
            ASSERT_TRUE(PostMessage(FindWindow(kMainWindowClass, nullptr), WM_CLOSE, 0, 0));
            EXPECT_EQ(m_box.nWait(nFirst, kRunLimitMs), 0) << m_box.strLog("first");
        }
    }
}

TEST_F(ProgramRun, APrintStartWhosePrintJobCannotStartSaysSoAndEndsWithAnError)
{
    // The printer saves into a folder that is not there. A build machine
    // prints with no screen: the box that tells the failure goes to the error
    // output and takes its answer by itself.
    const std::string strOut = m_box.strHostPath("tmp/gone/pdf");
    vPrintToPdfFolder(strOut);
    vHideQuickReference();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EXPECT_EQ(nRun({"-p", strHouse()}, "print"), 1) << m_box.strLog("print");
    EXPECT_NE(m_box.strLog("print").find("Could not start print job."), std::string::npos) << m_box.strLog("print");
    EXPECT_FALSE(fs::exists(strOut + "/house.pdf"));
}

// A shell user's two questions are answered on the terminal, without a
// display, before anything starts: a file beside them is not opened and no
// setting is made.
TEST_F(ProgramRun, HelpAndVersionAnswerOnTheTerminalWithoutADisplayAndEnd)
{
    struct Case
    {
        const char* pszName;
        std::vector<std::string> aArgs;
        std::vector<std::string> aExpected;  // lines or pieces of them
        bool bExact;                          // the one piece is the whole output
    };
    const std::vector<Case> aCases = {
        {"help", {"--help"}, {"Usage: KapViewer [SWITCH]... [FILE]\n", "  -kapsetupini=FILE ", "  -t:FOLDER ", "  -tCNC:FOLDER ",
                              "  -noguide ", "  -test=FILE ", "  -output=FILE ", "  -r ", "  --version "},
         false},
        {"version", {"--version"}, {"KapViewer 25.231.3.0\n"}, true},
        {"version before a file", {"--version", strHouse()}, {"KapViewer 25.231.3.0\n"}, true},
        {"help after a switch and a file", {"-nologo", strHouse(), "--help"}, {"  -zolsetupini=FILE "}, false},
    };
    // A start that went on would end at once for want of a screen.
    const char* pszDisplay = getenv("DISPLAY");
    const std::string strDisplay = pszDisplay ? pszDisplay : "";
    const char* pszPlatform = getenv("QT_QPA_PLATFORM");
    const std::string strPlatform = pszPlatform ? pszPlatform : "";
    unsetenv("DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(nRun(c.aArgs, "answer"), 0) << m_box.strLog("answer");
        const std::string strOut = m_box.strLog("answer");
        for (const std::string& strExpected : c.aExpected)
            EXPECT_NE(strOut.find(strExpected), std::string::npos) << strOut;
        if (c.bExact)
            EXPECT_EQ(strOut, c.aExpected[0]);
        fs::remove(m_box.strHostPath("answer.log"));
    }
    if (pszDisplay)
        setenv("DISPLAY", strDisplay.c_str(), 1);
    if (pszPlatform)
        setenv("QT_QPA_PLATFORM", strPlatform.c_str(), 1);
    else
        unsetenv("QT_QPA_PLATFORM");
    EXPECT_FALSE(fs::exists(m_box.strHostPath("config/kapviewer/KapViewerSetup.ini"))) << "the program started";
    EXPECT_FALSE(fs::exists(strAppIni())) << "the program started";
}

// The X server of a running copy goes away (it died, the session was cut
// off) while a project is open: the toolkit ends the program with its code,
// and nothing the program tears down on the way may crash it.
TEST_F(ProgramRun, ACopyWhoseDisplayGoesAwayEndsWithTheToolkitsCodeAndNoCrash)
{
    vHideQuickReference();
    int aPipe[2];
    ASSERT_EQ(pipe(aPipe), 0);
    const pid_t nServer = fork();
    ASSERT_GE(nServer, 0);
    if (nServer == 0) {
        close(aPipe[0]);
        const std::string strFd = std::to_string(aPipe[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", strFd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(aPipe[1]);
    std::string strNumber;
    char c = 0;
    while (read(aPipe[0], &c, 1) == 1 && c != '\n')
        strNumber.push_back(c);
    close(aPipe[0]);
    const auto vStopServer = [&] {
        kill(nServer, SIGKILL);
        while (waitpid(nServer, nullptr, 0) < 0 && errno == EINTR) {
        }
    };
    if (strNumber.empty()) {
        vStopServer();
        GTEST_SKIP() << "no X server of its own could be started";
    }
    const char* pszDisplay = getenv("DISPLAY");
    const std::string strDisplay = pszDisplay ? pszDisplay : "";
    const char* pszPlatform = getenv("QT_QPA_PLATFORM");
    const std::string strPlatform = pszPlatform ? pszPlatform : "";
    setenv("DISPLAY", (":" + strNumber).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const int nProcess = m_box.nStart(strProgram(), {strHouse()}, "cutoff");
    if (pszDisplay)
        setenv("DISPLAY", strDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
    if (pszPlatform)
        setenv("QT_QPA_PLATFORM", strPlatform.c_str(), 1);
    else
        unsetenv("QT_QPA_PLATFORM");
    ASSERT_GE(nProcess, 0);
    const bool bShown = hWaitForMainWindow(false) != nullptr;
    // The project's window and its bars settle first.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    vStopServer();
    EXPECT_TRUE(bShown) << m_box.strLog("cutoff");
    EXPECT_EQ(m_box.nWait(nProcess, kRunLimitMs), 1) << m_box.strLog("cutoff");
}

TEST_F(ProgramRun, ATestScriptWithAReportFileWritesTheReportAndEnds)
{
    const std::string strScript = m_box.strHostPath("home/nothing.test");
    std::ofstream(strScript) << "[Instructions]\nCommand=nothing\n";
    const std::string strReport = m_box.strHostPath("home/report.xml");
    ASSERT_EQ(nRun({"-test=" + strProgramPath(strScript), "-output=" + strProgramPath(strReport)}, "test"), 0)
        << m_box.strLog("test");
    const std::string strXml = strReadFile(strReport);
    EXPECT_EQ(strXml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Result>\n", 0), 0u) << strXml;
    EXPECT_NE(strXml.find("<ProjectsTested>0</ProjectsTested>\n"), std::string::npos) << strXml;
    EXPECT_EQ(strXml.find("<FailedTest>"), std::string::npos) << strXml;
}

TEST_F(ProgramRun, TheFolderBatchTakesEveryProjectBelowItsFolderInTurnAndEnds)
{
    // Every project below the folder, a damaged one among them; a folder
    // with a dot in its name is not searched.
    const char* pszSamples = getenv("KV_SAMPLES");
    const std::string strBatch = m_box.strHostPath("home/batch");
    for (const char* pszFolder : {"a/sub", "v1.2"})
        fs::create_directories(strBatch + "/" + pszFolder);
    fs::copy_file(std::string(pszSamples) + "/gable.kqp", strBatch + "/a/gable.kqp");
    fs::copy_file(std::string(pszSamples) + "/lhip.kqp", strBatch + "/a/sub/lhip.kqp");
    fs::copy_file(std::string(pszSamples) + "/gable.kqp", strBatch + "/v1.2/skipped.kqp");
    std::ofstream(strBatch + "/damaged.kqp") << "not a project";
    // A user who no longer confirms each new truss: nothing waits for a person.
    WritePrivateProfileString("Confirm", "Autonew", "0", strProgramPath(strAppIni()).c_str());

    ASSERT_EQ(nRun({"-nologo", "-t:" + strProgramPath(strBatch)}, "batch"), 0) << m_box.strLog("batch");
    // Each project taken had its trusses handed on: the design files of
    // their run lie beside it.
    EXPECT_TRUE(fs::exists(strBatch + "/a/general.zqi")) << m_box.strLog("batch");
    EXPECT_TRUE(fs::exists(strBatch + "/a/sub/general.zqi")) << m_box.strLog("batch");
    EXPECT_FALSE(fs::exists(strBatch + "/v1.2/general.zqi"));
}

TEST_F(ProgramRun, ABatchFolderGivenWithoutItsDashSaysNothingWasOpenedAndEnds)
{
    // With no screen the box goes to the error output and answers itself.
    const std::string strBatch = m_box.strHostPath("home/batch");
    fs::create_directories(strBatch);
    vHideQuickReference();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int nExit = nRun({"-nologo", "t:" + strProgramPath(strBatch)}, "nodash");
    EXPECT_NE(nExit, -1) << "the program did not end:\n" << m_box.strLog("nodash");
    EXPECT_NE(m_box.strLog("nodash").find("is not a viewer package (*.kqv): nothing was opened."), std::string::npos)
        << m_box.strLog("nodash");
    EXPECT_FALSE(fs::exists(strBatch + "/general.zqi"));
}

TEST_F(ProgramRun, TheProductionBatchHandsOnEveryProjectsCuttingListsAndEnds)
{
    const char* pszSamples = getenv("KV_SAMPLES");
    const std::string strBatch = m_box.strHostPath("home/cnc");
    fs::create_directories(strBatch + "/sub");
    fs::copy_file(std::string(pszSamples) + "/gable.kqp", strBatch + "/gable.kqp");
    fs::copy_file(std::string(pszSamples) + "/lhip.kqp", strBatch + "/sub/lhip.kqp");

    // The cutting-list dialog of a batch confirms itself: nobody answers it.
    ASSERT_EQ(nRun({"-nologo", "-tCNC:" + strProgramPath(strBatch)}, "cnc"), 0) << m_box.strLog("cnc");
    for (const char* pszFolder : {"", "/sub"})
    {
        SCOPED_TRACE(pszFolder);
        char szConfig[16] = {};
        GetPrivateProfileString("Printing", "CutbillConfig", "", szConfig, sizeof szConfig,
                                strProgramPath(strBatch + pszFolder + "/general.zqi").c_str());
        EXPECT_STREQ(szConfig, "-1") << m_box.strLog("cnc");
    }
}

TEST_F(ProgramRun, AResourceLibraryNamedWithoutItsExtensionIsFoundAsTheDll)
{
    vHideQuickReference();
    const int nRun = m_box.nStart(strProgram(), {"-nologo", "-kaplang=KapViewer_Brel"}, "kaplang");
    ASSERT_GT(nRun, 0);
    HWND hMain = hWaitForMainWindow(false);
    ASSERT_TRUE(hMain != nullptr) << m_box.strLog("kaplang");
    ASSERT_TRUE(PostMessage(hMain, WM_CLOSE, 0, 0));
    EXPECT_EQ(m_box.nWait(nRun, kRunLimitMs), 0) << m_box.strLog("kaplang");
}

// A template and a project name make the project from the template; the
// kit identifier among them is taken out before the words are counted. The
// roof wizard follows a project made so, unless "noguide" is given.
TEST_F(ProgramRun, ATemplateAndAProjectNameMakeTheProjectAndNoguideLeavesOutTheRoofWizardAfterIt)
{
    vHideQuickReference();
    const std::string strTemplate = (fs::path(getenv("KV_SAMPLES")).parent_path() / "kap/template/standard.kqt").string();
    ASSERT_TRUE(fs::exists(strTemplate)) << strTemplate;
    const struct
    {
        const char* pszProject;
        const char* pszSwitch;
        bool bWizard;
    } aCases[] = {{"Barn", nullptr, true}, {"Shed", "noguide", false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszProject);
        std::vector<std::string> aArgs = {"-nologo", strProgramPath(strTemplate), "kitID=K-7", c.pszProject};
        if (c.pszSwitch != nullptr)
            aArgs.push_back(std::string("-") + c.pszSwitch);
        const int nRun = m_box.nStart(strProgram(), aArgs, c.pszProject);
        ASSERT_GT(nRun, 0);
        HWND hMain = hWaitForMainWindow(c.bWizard);
        ASSERT_TRUE(hMain != nullptr) << (c.bWizard ? "no roof wizard came: " : "a window stays up: ")
                                      << m_box.strLog(c.pszProject);
        // The project's job folder, named after it, with the design program's common file the template's
        // reading writes.
        const std::string strDesignFile =
            m_box.strHostPath((std::string("drives/c/kap/job/") + c.pszProject + "/general.zqi").c_str());
        EXPECT_TRUE(fs::exists(strDesignFile)) << strDesignFile;
        EXPECT_FALSE(fs::exists(m_box.strHostPath("drives/c/kap/job/kitID=K-7"))) << "the identifier is no project";
        if (c.bWizard)
            // The wizard waits for its user; the run is ended here.
            m_box.nWait(nRun, 1000);
        else
        {
            // The new project's package holds nothing yet: closing asks
            // whether to keep it, and the program waits for the answer
            // instead of ending (the run is ended here).
            ASSERT_TRUE(PostMessage(hMain, WM_CLOSE, 0, 0));
            EXPECT_EQ(m_box.nWait(nRun, 3000), -1) << "the program ended unasked: " << m_box.strLog(c.pszProject);
        }
    }
}

TEST_F(ProgramRun, TheSetupIniSwitchMakesANewProjectInTheProjectFolderOfTheSetupIniItNames)
{
    vHideQuickReference();
    const fs::path pathBuild = fs::path(getenv("KV_SAMPLES")).parent_path();
    const std::string strTemplate = (pathBuild / "kap/template/standard.kqt").string();
    ASSERT_TRUE(fs::exists(strTemplate)) << strTemplate;
    // The installed setup INI with a project folder of its own, under
    // another name in the settings folder.
    const std::string strOwnSetup = m_box.strHostPath("config/kapviewer/own-setup.ini");
    fs::copy_file(pathBuild / "KapViewerSetup.ini", strOwnSetup);
    const std::string strOwnJobs = strProgramPath(m_box.strHostPath("home/ownjobs")) + "\\";
    ASSERT_TRUE(WritePrivateProfileString("Directories", "Project", strOwnJobs.c_str(),
                                          strProgramPath(strOwnSetup).c_str()));

    const int nRun = m_box.nStart(
        strProgram(), {"-nologo", "-kapsetupini=own-setup.ini", strProgramPath(strTemplate), "Shed", "-noguide"}, "setup");
    ASSERT_GT(nRun, 0);
    HWND hMain = hWaitForMainWindow(false);
    ASSERT_TRUE(hMain != nullptr) << m_box.strLog("setup");
    EXPECT_TRUE(fs::exists(m_box.strHostPath("home/ownjobs/Shed/general.zqi"))) << m_box.strLog("setup");
    EXPECT_FALSE(fs::exists(m_box.strHostPath("drives/c/kap/job/Shed"))) << "the built-in project folder was taken";
    // Closing asks about the new project and waits for the answer (the run
    // is ended here).
    ASSERT_TRUE(PostMessage(hMain, WM_CLOSE, 0, 0));
    EXPECT_EQ(m_box.nWait(nRun, 3000), -1) << "the program ended unasked: " << m_box.strLog("setup");
}

TEST_F(ProgramRun, TheRestoreSwitchReopensTheDocumentsListedInTheIniFileTheCommandLineNames)
{
    // The switch names are given in capitals: they compare without regard
    // to case.
    vHideQuickReference();
    const std::string strOwnIni = m_box.strHostPath("home/own.ini");
    const std::string strOwn = strProgramPath(strOwnIni);
    WritePrivateProfileString("OpenDocuments", "Doc1", strProgramPath(strHouse()).c_str(), strOwn.c_str());
    const int nRun = m_box.nStart(strProgram(), {"-nologo", "-KAPINI=" + strOwn, "-R"}, "restore");
    ASSERT_GT(nRun, 0);
    HWND hMain = hWaitForMainWindow(false);
    ASSERT_TRUE(hMain != nullptr) << m_box.strLog("restore");
    // What is open at the close is listed again: the house was reopened.
    WritePrivateProfileString("OpenDocuments", nullptr, nullptr, strOwn.c_str());
    ASSERT_TRUE(PostMessage(hMain, WM_CLOSE, 0, 0));
    ASSERT_EQ(m_box.nWait(nRun, kRunLimitMs), 0) << m_box.strLog("restore");
    char szDoc[MAX_PATH] = {};
    GetPrivateProfileString("OpenDocuments", "Doc1", "", szDoc, sizeof szDoc, strOwn.c_str());
    EXPECT_STRCASEEQ(szDoc, strProgramPath(strHouse()).c_str());
    char szDefault[MAX_PATH] = {};
    GetPrivateProfileString("OpenDocuments", "Doc1", "", szDefault, sizeof szDefault,
                            strProgramPath(strAppIni()).c_str());
    EXPECT_STREQ(szDefault, "") << "the settings went to the INI file the command line names";
}

TEST_F(ProgramRun, AnArchiveOnTheCommandLineIsUnpackedAndItsProjectShownAndRearchivedAtTheClose)
{
    // A project archive is a zip of the project folder, its project file at
    // the top: the sample package is one whose project is named otherwise
    // than the archive.
    vHideQuickReference();
    const std::string strArchive = m_box.strHostPath("home/house/house.kqz");
    fs::copy_file(strHouse(), strArchive);
    WritePrivateProfileString("OpenArchive", "UnpackFolder", strProgramPath(m_box.strHostPath("home/jobs")).c_str(),
                              strProgramPath(strAppIni()).c_str());
    const auto tBefore = fs::last_write_time(strArchive);

    const int nRun = m_box.nStart(strProgram(), {"-nologo", strArchive}, "archive");
    ASSERT_GT(nRun, 0);
    HWND hMain = hWaitForMainWindow(false);
    ASSERT_TRUE(hMain != nullptr) << m_box.strLog("archive");
    // The project is read where it was unpacked, below a folder named after
    // the archive.
    const std::string strProject = m_box.strHostPath("home/jobs/house/gable.kqp");
    EXPECT_TRUE(fs::exists(strProject));
    ASSERT_TRUE(PostMessage(hMain, WM_CLOSE, 0, 0));
    ASSERT_EQ(m_box.nWait(nRun, kRunLimitMs), 0) << m_box.strLog("archive");
    // Closing a project that came from an archive packs its folder into the
    // archive again; the archive is no recent file.
    EXPECT_TRUE(fs::last_write_time(strArchive) != tBefore);
    EXPECT_NE(strReadFile(strArchive).find("gable.kqp"), std::string::npos);
    char szFirst[MAX_PATH] = {};
    GetPrivateProfileString("Recent File List", "File1", "", szFirst, sizeof szFirst, strProgramPath(strAppIni()).c_str());
    EXPECT_STREQ(szFirst, "");
    // What was open at the close: the unpacked project file.
    char szDoc[MAX_PATH] = {};
    GetPrivateProfileString("OpenDocuments", "Doc1", "", szDoc, sizeof szDoc, strProgramPath(strAppIni()).c_str());
    EXPECT_STRCASEEQ(szDoc, strProgramPath(strProject).c_str());
}

TEST_F(ProgramRun, SecondStartsHandTheirPackageToTheRunningCopyAndEnd)
{
    vHideQuickReference();
    const int nFirst = m_box.nStart(strProgram(), {"-nologo"}, "first");
    ASSERT_GT(nFirst, 0);
    HWND hMain = hWaitForMainWindow(false);
    ASSERT_TRUE(hMain != nullptr) << m_box.strLog("first");

    // Three hundred second starts, four at a time, as when a user opens
    // several packages from the file manager at once: a crash that comes one
    // time in a hundred must show here.
    constexpr int nTogether = 4;
    const char* const apszLogs[nTogether] = {"second0", "second1", "second2", "second3"};
    for (int nRound = 0; nRound < 75; ++nRound)
    {
        int anProcess[nTogether];
        for (int i = 0; i < nTogether; ++i)
            anProcess[i] = m_box.nStart(strProgram(), {strHouse()}, apszLogs[i]);
        for (int i = 0; i < nTogether; ++i)
            ASSERT_EQ(anProcess[i] < 0 ? -1 : m_box.nWait(anProcess[i], kRunLimitMs), 0)
                << "hand-over " << nRound * nTogether + i << ":\n" << m_box.strLog(apszLogs[i]);
    }

    ASSERT_TRUE(PostMessage(hMain, WM_CLOSE, 0, 0));
    ASSERT_EQ(m_box.nWait(nFirst, kRunLimitMs), 0) << m_box.strLog("first");
    // What the running copy opened is in its recent-file list.
    char szFirst[MAX_PATH] = {};
    GetPrivateProfileString("Recent File List", "File1", "", szFirst, sizeof szFirst, strProgramPath(strAppIni()).c_str());
    EXPECT_STRCASEEQ(szFirst, strProgramPath(strHouse()).c_str());
}

// A package named relative to the folder a second start runs in: the
// running copy, started in another folder, opens that very package, and a
// name with a blank comes whole.
TEST_F(ProgramRun, ASecondStartHandsOverAPackageNamedRelativeToItsOwnFolder)
{
    vHideQuickReference();
    fs::create_directories(m_box.strHostPath("home/samples/two words"));
    for (const char* pszCopy : {"home/house/barn.kqv", "home/samples/two words/lean to.kqv", "home/house/shed.kqv"})
        fs::copy_file(strHouse(), m_box.strHostPath(pszCopy));
    const std::string strIni = strProgramPath(strAppIni());
    const int nFirst = m_box.nStart(strProgram(), {"-nologo"}, "first", "tmp");
    ASSERT_GT(nFirst, 0);
    HWND hMain = hWaitForMainWindow(false);
    ASSERT_TRUE(hMain != nullptr) << m_box.strLog("first");

    // Each case opens a package of its own, which then heads the running
    // copy's recent files.
    const struct
    {
        const char* pszWorkingFolder;
        const char* pszArgument;
        const char* pszOpened;
    } aCases[] = {
        {"home", "house/house.kqv", "home/house/house.kqv"},
        {"home/house", "barn.kqv", "home/house/barn.kqv"},
        {"home/samples", "two words/lean to.kqv", "home/samples/two words/lean to.kqv"},
        {"home/samples/two words", "../../house/./shed.kqv", "home/house/shed.kqv"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszArgument);
        const int nSecond = m_box.nStart(strProgram(), {c.pszArgument}, "second", c.pszWorkingFolder);
        ASSERT_GT(nSecond, 0);
        ASSERT_EQ(m_box.nWait(nSecond, kRunLimitMs), 0) << m_box.strLog("second");
        const std::string strExpected = strProgramPath(m_box.strHostPath(c.pszOpened));
        char szFirst[MAX_PATH] = {};
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunLimitMs);
        do
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            GetPrivateProfileString("Recent File List", "File1", "", szFirst, sizeof szFirst, strIni.c_str());
        } while (strcasecmp(szFirst, strExpected.c_str()) != 0 && std::chrono::steady_clock::now() < tEnd);
        ASSERT_STRCASEEQ(szFirst, strExpected.c_str()) << m_box.strLog("first");
    }
    ASSERT_TRUE(PostMessage(hMain, WM_CLOSE, 0, 0));
    ASSERT_EQ(m_box.nWait(nFirst, kRunLimitMs), 0) << m_box.strLog("first");
}

TEST_F(ProgramRun, APackageOpenedWhileTheRunningCopyClosesIsOpenedByOneOfTheTwo)
{
    vHideQuickReference();
    const std::string strIni = strProgramPath(strAppIni());
    // The second start meets the first copy before, during or after its close.
    for (const int nDelayMs : {0, 30, 60, 90})
    {
        SCOPED_TRACE(nDelayMs);
        WritePrivateProfileString("Recent File List", "File1", nullptr, strIni.c_str());
        const int nFirst = m_box.nStart(strProgram(), {"-nologo"}, "first");
        ASSERT_GT(nFirst, 0);
        HWND hMain = hWaitForMainWindow(false);
        ASSERT_TRUE(hMain != nullptr) << m_box.strLog("first");
        ASSERT_TRUE(PostMessage(hMain, WM_CLOSE, 0, 0));
        std::this_thread::sleep_for(std::chrono::milliseconds(nDelayMs));
        const int nSecond = m_box.nStart(strProgram(), {strHouse()}, "second");
        ASSERT_GT(nSecond, 0);
        ASSERT_EQ(m_box.nWait(nFirst, kRunLimitMs), 0) << m_box.strLog("first");
        char szFirst[MAX_PATH] = {};
        GetPrivateProfileString("Recent File List", "File1", "", szFirst, sizeof szFirst, strIni.c_str());
        if (strcasecmp(szFirst, strProgramPath(strHouse()).c_str()) != 0)
        {
            // The first copy went without the request: the second opens it in a window of its own.
            HWND hSecond = hWaitForMainWindow(false);
            ASSERT_TRUE(hSecond != nullptr) << m_box.strLog("second");
            ASSERT_TRUE(PostMessage(hSecond, WM_CLOSE, 0, 0));
        }
        ASSERT_EQ(m_box.nWait(nSecond, kRunLimitMs), 0) << m_box.strLog("second");
        char szOpened[MAX_PATH] = {};
        GetPrivateProfileString("Recent File List", "File1", "", szOpened, sizeof szOpened, strIni.c_str());
        EXPECT_STRCASEEQ(szOpened, strProgramPath(strHouse()).c_str());
    }
}

TEST_F(ProgramRun, ASecondStartHandsItsArchiveToTheRunningCopyWhichUnpacksAndShowsItsProject)
{
    vHideQuickReference();
    const std::string strArchive = m_box.strHostPath("home/house/north house.kqz");
    fs::copy_file(strHouse(), strArchive);
    WritePrivateProfileString("OpenArchive", "UnpackFolder", strProgramPath(m_box.strHostPath("home/jobs")).c_str(),
                              strProgramPath(strAppIni()).c_str());
    const int nFirst = m_box.nStart(strProgram(), {"-nologo"}, "first");
    ASSERT_GT(nFirst, 0);
    HWND hMain = hWaitForMainWindow(false);
    ASSERT_TRUE(hMain != nullptr) << m_box.strLog("first");

    // Twice: the second time the project is open already and shown again.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(nRun({strArchive}, "second"), 0) << "hand-over " << i << ":\n" << m_box.strLog("second");
    const std::string strProject = m_box.strHostPath("home/jobs/north house/gable.kqp");
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunLimitMs);
    while (!fs::exists(strProject) && std::chrono::steady_clock::now() < tEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(strProject)) << m_box.strLog("first");
    // The running copy answers the close only once it has opened what it was
    // handed: the posted close waits behind the open.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(PostMessage(hMain, WM_CLOSE, 0, 0));
    ASSERT_EQ(m_box.nWait(nFirst, kRunLimitMs), 0) << m_box.strLog("first");
    char szDoc[MAX_PATH] = {};
    GetPrivateProfileString("OpenDocuments", "Doc1", "", szDoc, sizeof szDoc, strProgramPath(strAppIni()).c_str());
    EXPECT_STRCASEEQ(szDoc, strProgramPath(strProject).c_str());
    char szSecond[MAX_PATH] = {};
    GetPrivateProfileString("OpenDocuments", "Doc2", "", szSecond, sizeof szSecond, strProgramPath(strAppIni()).c_str());
    EXPECT_STREQ(szSecond, "") << "the project was opened once";
}

TEST_F(ProgramRun, ASecondStartWaitsForARunningCopyThatIsBusy)
{
    vHideQuickReference();
    const int nFirst = m_box.nStart(strProgram(), {"-nologo"}, "first");
    ASSERT_GT(nFirst, 0);
    ASSERT_TRUE(hWaitForMainWindow(false) != nullptr) << m_box.strLog("first");

    // The running copy answers nothing for a few seconds, as when it is busy
    // opening a project on a loaded machine.
    ASSERT_EQ(kill(nFirst, SIGSTOP), 0);
    std::thread resume([nFirst] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        kill(nFirst, SIGCONT);
    });
    const int nSecond = nRun({strHouse()}, "second");
    resume.join();
    ASSERT_EQ(nSecond, 0) << "the second start did not hand over and end:\n" << m_box.strLog("second");

    ASSERT_TRUE(PostMessage(FindWindow(kMainWindowClass, nullptr), WM_CLOSE, 0, 0));
    ASSERT_EQ(m_box.nWait(nFirst, kRunLimitMs), 0) << m_box.strLog("first");
    char szFirst[MAX_PATH] = {};
    GetPrivateProfileString("Recent File List", "File1", "", szFirst, sizeof szFirst, strProgramPath(strAppIni()).c_str());
    EXPECT_STRCASEEQ(szFirst, strProgramPath(strHouse()).c_str()) << "the running copy opened the house";
}

TEST_F(ProgramRun, AHandOverWhileTheRunningCopyShowsAModalWindowIsDropped)
{
    // The quick reference comes up modally at every start.
    const int nFirst = m_box.nStart(strProgram(), {"-nologo"}, "first");
    ASSERT_GT(nFirst, 0);
    HWND hMain = hWaitForMainWindow(true);
    ASSERT_TRUE(hMain != nullptr) << m_box.strLog("first");
    HWND hBox = GetLastActivePopup(hMain);

    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(nRun({strHouse()}, "second"), 0) << "hand-over " << i << ":\n" << m_box.strLog("second");

    // Nothing came up over the modal window, and the copy still runs.
    EXPECT_EQ(GetLastActivePopup(hMain), hBox);
    EXPECT_EQ(m_box.nWait(nFirst, 0), -1) << "the running copy ended:\n" << m_box.strLog("first");
}

// A second start ends while the running copy opens what it was handed and
// writes its recent files: a settings write of the second then holds the
// file, and the running copy's write is refused. So a start that hands its
// request over writes no setting; here the running copy opens nothing, so
// the settings file must come through the hand-over as it was.
TEST_F(ProgramRun, AStartThatHandsItsRequestOverLeavesTheSettingsFileAlone)
{
    const struct
    {
        const char* pszName;
        bool bQuickReference;  // shown modally at the start: the request is only answered as busy
        std::vector<std::string> aArgs;
    } aCases[] = {
        {"a package while the running copy shows a modal window", true, {strHouse()}},
        {"a template and a project, which only bring the running copy forward", false, {"std.kqt", "Barn.kqp"}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Settings as on a new machine, where only the running copy's close
        // would write what a start keeps for the next.
        fs::remove(strAppIni());
        if (!c.bQuickReference)
            vHideQuickReference();
        const int nFirst = m_box.nStart(strProgram(), {"-nologo"}, "first");
        ASSERT_GT(nFirst, 0);
        ASSERT_TRUE(hWaitForMainWindow(c.bQuickReference) != nullptr) << m_box.strLog("first");
        const std::string strBefore = strReadFile(strAppIni());
        ASSERT_EQ(nRun(c.aArgs, "second"), 0) << m_box.strLog("second");
        EXPECT_EQ(strReadFile(strAppIni()), strBefore);
        // Ended here: a modal window would wait for its answer.
        EXPECT_EQ(m_box.nWait(nFirst, 0), -1) << "the running copy ended:\n" << m_box.strLog("first");
    }
}


// Two users of one machine run the program at the same time, both with the
// shared temporary folder and no runtime folder of their session (the worst
// case: everything per user must then live in a folder of the user's own
// inside the shared one). Each opens a package itself, nobody's hand-over
// reaches the other's copy, a second start of one user still reaches that
// user's own, and each user's unpacked files are closed to the other.
class TwoUsers
{
public:
    static constexpr uid_t kFirst = 64201;
    static constexpr uid_t kSecond = 64202;

    ~TwoUsers()
    {
        for (pid_t pid : m_aProcesses) {
            kill(pid, SIGKILL);
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        std::error_code ec;
        if (!m_strBase.empty())
            fs::remove_all(m_strBase, ec);
    }

    // The shared temporary folder and a home for each user, in a folder
    // both may pass through.
    bool bMake(const std::string& strSamples)
    {
        std::string strTemplate = "/tmp/kvusers-XXXXXX";
        if (!mkdtemp(strTemplate.data()))
            return false;
        m_strBase = strTemplate;
        chmod(m_strBase.c_str(), 0711);
        fs::create_directories(strShared());
        chmod(strShared().c_str(), 01777);
        for (uid_t uid : {kFirst, kSecond}) {
            const std::string strUser = strUserFolder(uid);
            for (const char* pszSub : {"home", "config", "data", "drives/c/windows"})
                fs::create_directories(strUser + "/" + pszSub);
            // A user who accepted the agreement and keeps the quick
            // reference closed (a modal window drops every hand-over).
            std::ofstream(strUser + "/registry.ini", std::ios::binary)
                << "[HKEY_CURRENT_USER\\Software\\Qel\\Roof]\r\nEULA=dword:00000001\r\n";
            std::ofstream(strUser + "/drives/c/windows/KapViewer.ini", std::ios::binary)
                << "[General]\r\nShowQuickRef=0\r\n";
            for (const char* pszName : {"alpha", "beta", "gamma"})
                fs::copy_file(strSamples + "/gable.kqv", strUser + "/home/" + pszName + ".kqv");
            for (const auto& entry : fs::recursive_directory_iterator(strUser))
                if (lchown(entry.path().c_str(), uid, uid) != 0)
                    return false;
            if (chown(strUser.c_str(), uid, uid) != 0 || chmod(strUser.c_str(), 0700) != 0)
                return false;
        }
        return true;
    }

    std::string strShared() const { return m_strBase + "/shared"; }
    std::string strUserFolder(uid_t uid) const { return m_strBase + "/u" + std::to_string(uid); }
    std::string strOwnTemp(uid_t uid) const { return strShared() + "/kapviewer-" + std::to_string(uid); }

    // The program started as the user with one package; its log is
    // <user folder>/<package>.log. A start that hands its package over goes
    // without switches: the running copy takes the whole command line for
    // the file's name.
    pid_t nStart(uid_t uid, const std::string& strProgram, const char* pszPackage, bool bHandOver = false)
    {
        const std::string strUser = strUserFolder(uid);
        const std::string strPackage = strUser + "/home/" + pszPackage + ".kqv";
        const std::string strLog = strUser + "/" + pszPackage + ".log";
        fflush(stdout);
        fflush(stderr);
        pid_t pid = fork();
        if (pid != 0) {
            if (pid > 0)
                m_aProcesses.push_back(pid);
            return pid;
        }
        if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)
            _exit(125);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int nLog = open(strLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (nLog >= 0) {
            dup2(nLog, 1);
            dup2(nLog, 2);
        }
        for (const char* pszName : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_STATE_HOME", "KAPVIEWER_SETTINGS",
                                    "LD_LIBRARY_PATH", "XAUTHORITY"})
            unsetenv(pszName);
        // Named as a login names its user (the toolkit's own fallback
        // folders carry the name).
        const std::string strName = "kvuser" + std::to_string(uid);
        setenv("USER", strName.c_str(), 1);
        setenv("LOGNAME", strName.c_str(), 1);
        setenv("HOME", (strUser + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (strUser + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (strUser + "/data").c_str(), 1);
        setenv("KAPVIEWER_DRIVES", (strUser + "/drives").c_str(), 1);
        setenv("KAPVIEWER_REGISTRY", (strUser + "/registry.ini").c_str(), 1);
        setenv("TMPDIR", strShared().c_str(), 1);
        if (chdir((strUser + "/home").c_str()) != 0)
            _exit(126);
        if (bHandOver)
            execl(strProgram.c_str(), strProgram.c_str(), strPackage.c_str(), (char*)nullptr);
        else
            execl(strProgram.c_str(), strProgram.c_str(), "-nologo", strPackage.c_str(), (char*)nullptr);
        _exit(127);
    }

    // The folder the user's copy unpacked the package into, once it holds
    // the project file; empty when none came within the time.
    std::string strWaitForUnpacked(uid_t uid, const char* pszPackage, unsigned nTimeoutMs) const
    {
        const std::string strFolder = strOwnTemp(uid) + "/TorvaneViewer/" + pszPackage;
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
        while (std::chrono::steady_clock::now() < tEnd) {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(strFolder, ec))
                if (strcasecmp(entry.path().extension().c_str(), ".kqp") == 0)
                    return strFolder;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::string();
    }

    static bool bRunning(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

    // The exit code, or -1 when it still ran when the wait ended.
    static int nWait(pid_t pid, unsigned nTimeoutMs)
    {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
        int nStatus = 0;
        while (std::chrono::steady_clock::now() < tEnd) {
            const pid_t done = waitpid(pid, &nStatus, WNOHANG);
            if (done == pid)
                return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

    std::string strLog(uid_t uid, const char* pszPackage) const
    {
        return strReadFile(strUserFolder(uid) + "/" + pszPackage + ".log");
    }

private:
    std::string m_strBase;
    std::vector<pid_t> m_aProcesses;
};

TEST_F(ProgramRun, TwoUsersRunThePackagesAtOnceEachInTheirOwnFoldersAndNeverHandEachOtherAPackage)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root to start the program as either of them";
    const char* pszSamples = getenv("KV_SAMPLES");
    ASSERT_TRUE(pszSamples != nullptr);
    TwoUsers users;
    ASSERT_TRUE(users.bMake(pszSamples));
    if (access(strProgram().c_str(), X_OK) != 0)
        GTEST_SKIP() << strProgram() << " cannot be run";
    constexpr uid_t a = TwoUsers::kFirst, b = TwoUsers::kSecond;

    const pid_t nFirst = users.nStart(a, strProgram(), "alpha");
    ASSERT_GT(nFirst, 0);
    const std::string strAlpha = users.strWaitForUnpacked(a, "alpha", kRunLimitMs);
    // A build inside a home closed to others (a fresh system's /root) can
    // be neither entered (126) nor started (127) by the two users.
    if (const int nEnd = strAlpha.empty() ? users.nWait(nFirst, 0) : -1; nEnd == 126 || nEnd == 127)
        GTEST_SKIP() << "the other users cannot reach the build folder";
    ASSERT_FALSE(strAlpha.empty()) << users.strLog(a, "alpha");

    // The second user's start opens its package itself: a copy that handed
    // it over would end at once.
    const pid_t nSecond = users.nStart(b, strProgram(), "beta");
    ASSERT_GT(nSecond, 0);
    ASSERT_FALSE(users.strWaitForUnpacked(b, "beta", kRunLimitMs).empty()) << users.strLog(b, "beta");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(TwoUsers::bRunning(nSecond)) << users.strLog(b, "beta");
    EXPECT_TRUE(TwoUsers::bRunning(nFirst)) << users.strLog(a, "alpha");

    // A second start of the second user hands its package to that user's
    // copy, never to the first user's.
    const pid_t nThird = users.nStart(b, strProgram(), "gamma", true);
    ASSERT_GT(nThird, 0);
    EXPECT_EQ(TwoUsers::nWait(nThird, kRunLimitMs), 0) << users.strLog(b, "gamma");
    EXPECT_FALSE(users.strWaitForUnpacked(b, "gamma", kRunLimitMs).empty()) << users.strLog(b, "beta");
    EXPECT_FALSE(fs::exists(users.strOwnTemp(a) + "/TorvaneViewer/gamma"));
    EXPECT_FALSE(fs::exists(users.strOwnTemp(a) + "/TorvaneViewer/beta"));
    EXPECT_FALSE(fs::exists(users.strOwnTemp(b) + "/TorvaneViewer/alpha"));

    // Each user's temporary folder is that user's alone; nothing of either
    // lies at a name of the shared folder but those two.
    for (uid_t uid : {a, b}) {
        struct stat st;
        ASSERT_EQ(lstat(users.strOwnTemp(uid).c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, uid);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    for (const auto& entry : fs::directory_iterator(users.strShared())) {
        const std::string strName = entry.path().filename().string();
        struct stat st;
        ASSERT_EQ(lstat(entry.path().c_str(), &st), 0);
        if (strName.rfind("kapviewer", 0) == 0)
            EXPECT_TRUE(strName == "kapviewer-" + std::to_string(a) || strName == "kapviewer-" + std::to_string(b))
                << strName;
        else
            EXPECT_EQ(st.st_mode & 077, 0u) << strName << " is open to others";
    }
}

} // namespace
