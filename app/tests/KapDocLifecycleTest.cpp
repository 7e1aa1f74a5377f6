// A project's life as the document sees it: made from the new-project
// dialog and a template, opened from a viewer package, named, saved
// without its project file changing, and closed without a question.
#include "app/tests/PackageFilesSupport.h"
#include "app/tests/ProfileCacheOnHere.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "kapdxf/ProfileExports.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "app/tests/NewProjectAnswer.h"
#include "app/tests/UnattendedRuns.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/WinWriteGuard.h"
#include "platform/win32/tests/KvHostLooks.h"
#include "runtime/Profile.h"
#include "runtime/ZipFile.h"
#include "trussprops/RPricing.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Bytes are read as they stand, line ends included, since binary mode leaves CR LF alone. A file
// that cannot be opened gives an empty string, so it is the comparison with the expected text that
// fails.
std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class KapDocLifecycleTest : public PackageDriverTest
{
protected:
    void SetUp() override
    {
        PackageDriverTest::SetUp();
        fs::create_directories(DrivePath("c/jobs"));
        fs::create_directories(DrivePath("c/temp"));
        // The new-project tests rely on this entry: House12 lands in C:\jobs\house12. The test of
        // browsed folders also needs it to be there, so that its removal can be seen.
        bWriteProfileString("Directories", "Project", "C:\\jobs\\", CKapApp::strGetIniPath(TRUE));
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        PackageDriverTest::TearDown();
    }
    // A viewer package holding one project file written from a document.
    CString MakePackage(const char* pszHostPath, const char* pszProjectName)
    {
        fs::create_directories(DrivePath("c/pack"));
        {
            CKapDoc source;
            source.eDesignCode = 9;
            EXPECT_TRUE(source.CDocument::OnSaveDocument(CString("C:\\pack\\") + pszProjectName));
        }
        CGZipFile zip;
        zip.m_strBaseFolder = "C:\\pack";
        zip.m_arAdd.Add("*.kqp");
        zip.m_strArchive = CString("C:\\") + pszHostPath;
        zip.m_bDeleteFirst = 1;
        zip.m_bRecurse = 0;
        EXPECT_TRUE(zip.bZip());
        fs::remove_all(DrivePath("c/pack"));
        return zip.m_strArchive;
    }
};

TEST_F(KapDocLifecycleTest, ANewProjectIsAPackageNamedAfterTheProjectWithTheTemplatesJobTexts)
{
    // The template text carries two placeholders: for House12 the first becomes the whole name and
    // the second its digits, so text 6 must read "House12 no. 12".
    vWriteTestTemplate("C:\\templates\\std.kqt", "<job> no. <job#>");
    vAnswerNewProject("House12", "C:\\templates\\std.kqt");
    CKapDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPathName(), CString("C:\\jobs\\house12\\House12.kqv"));
    EXPECT_EQ(doc.bViewerFile, 1) << "the new project is its package from the start: it can be drawn in";
    EXPECT_EQ(doc.m_asString[4], CString("House12"));
    EXPECT_EQ(doc.m_asString[6], CString("House12 no. 12"));
    EXPECT_EQ(doc.strGetTemplateName(), CString("std"));
    EXPECT_EQ(doc.m_nFormatRead, 589);
    EXPECT_EQ(doc.nGetCommonInt(191), 1);
    EXPECT_EQ(strGetProfileString("Directories", "LastTemplate", "", CKapApp::strGetIniPath(TRUE)),
              CString("c:\\templates\\std.kqt"));
    // The file opens again as the new project.
    CKapDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument("C:\\jobs\\house12\\House12.kqv"));
    EXPECT_EQ(opened.bViewerFile, 1) << "opened as a package, it can be drawn in";
    EXPECT_EQ(opened.m_asString[4], CString("House12"));
    EXPECT_EQ(opened.m_asString[6], CString("House12 no. 12"));
    EXPECT_EQ(opened.pGetWallAr()->GetSize(), 0);
    doc.vUnlockProjectFile(doc.GetPathName());
}

TEST_F(KapDocLifecycleTest, ANewProjectTakesTheJobTextsTheDesignProgramLinkedInItsFolder)
{
    vWriteTestTemplate("C:\\templates\\std.kqt", "");
    fs::create_directories(DrivePath("c/jobs/house12"));
    // Active=2 together with Text2 puts Smith into text 1, counted from 0, and into text 8. Active
    // must read 0 afterwards, so the link does not stand as active once it has been taken.
    WriteHostFile(DrivePath("c/jobs/house12/general.zqi"), "[Text_Link]\r\nActive=2\r\nText2=Smith\r\n");
    vAnswerNewProject("House12", "C:\\templates\\std.kqt");
    CKapDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_asString[1], CString("Smith"));
    EXPECT_EQ(doc.m_asString[8], CString("Smith"));
    EXPECT_EQ(strGetProfileString("Text_Link", "Active", "", "C:\\jobs\\house12\\general.zqi"), CString("0"));
    doc.vUnlockProjectFile(doc.GetPathName());
}

TEST_F(KapDocLifecycleTest, ABrowsedFolderKeptForFutureProjectsIsStoredUnlessItIsTheSetupDefault)
{
    vWriteTestTemplate("C:\\templates\\std.kqt", "");
    fs::create_directories(DrivePath("c/work"));
    fs::create_directories(DrivePath("c/other"));
    // The setup default is written as C:\Work and the first case browses to C:\WORK\, so neither
    // letter case nor a closing backslash makes a folder different. Choosing the default removes
    // the entry that SetUp wrote under strGetIniPath(TRUE); choosing C:\other stores it there in
    // lower case with a backslash added.
    bWriteProfileString("Directories", "Project", "C:\\Work", CKapApp::strGetSettingsIni());
    const struct
    {
        const char* pszBrowsed;
        const char* pszStored;  // null: the key is gone
    } aCases[] = {{"C:\\WORK\\", nullptr}, {"C:\\other", "c:\\other\\"}};
    int n = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszBrowsed);
        CKvTestDriver::AnswerMessageBox("Do you want to use the selected folder in future projects?", IDYES);
        vAnswerNewProject(("Job" + std::to_string(++n)).c_str(), "C:\\templates\\std.kqt", c.pszBrowsed);
        CKapDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        const CString strStored = strGetProfileString("Directories", "Project", "<none>", CKapApp::strGetIniPath(TRUE));
        EXPECT_EQ(strStored, CString(c.pszStored != nullptr ? c.pszStored : "<none>"));
        doc.vUnlockProjectFile(doc.GetPathName());
    }
}

TEST_F(KapDocLifecycleTest, AProjectKeepsItsPricingAndANewOneStartsFromTheProgramDefaults)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // The entry holds the active flag and the value: "1,9.5" makes entry 5, found below as
    // ePricingMetalwork, active at 9.5. The valley set is changed to 4.0 in the document alone, so
    // that figure can come back from the saved file and from nowhere else.
    bWriteProfileString("PricingDefaults", "5", "1,9.5", strIni);
    fs::create_directories(DrivePath("c/pack"));
    {
        CKapDoc source;
        ASSERT_TRUE(source.pGetPricing()->pGetAt(ePricingMetalwork)->m_bActive);
        EXPECT_DOUBLE_EQ(source.pGetPricing()->pGetAt(ePricingMetalwork)->m_dValue, 9.5);
        source.pGetPricing()->pGetAt(ePricingValleySet)->m_dValue = 4.0;
        source.eDesignCode = 9;
        ASSERT_TRUE(source.CDocument::OnSaveDocument("C:\\pack\\Priced.kqp"));
    }
    // The defaults now differ from what was saved. An active metalwork entry after opening can
    // therefore come from the file alone, and an inactive one after DeleteContents from the
    // defaults as they are now, not from those of the first document.
    bWriteProfileString("PricingDefaults", "5", "0,0", strIni);
    CKapDoc back;
    ASSERT_TRUE(back.CDocument::OnOpenDocument("C:\\pack\\Priced.kqp"));
    EXPECT_DOUBLE_EQ(back.pGetPricing()->pGetAt(ePricingValleySet)->m_dValue, 4.0);
    EXPECT_TRUE(back.pGetPricing()->pGetAt(ePricingMetalwork)->m_bActive) << "the project's own entries win";
    EXPECT_EQ(back.eDesignCode, 9) << "the records after the pricing are read in their places";
    back.DeleteContents();
    EXPECT_FALSE(back.pGetPricing()->pGetAt(ePricingMetalwork)->m_bActive) << "an emptied project takes the defaults";
}

TEST_F(KapDocLifecycleTest, CancelledNewProjectMakesNoDocument)
{
    CKvTestDriver::AnswerDialog(242, [](CKvDialogScript& s) { s.Cancel(); });
    CKapDoc doc;
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
}

TEST_F(KapDocLifecycleTest, OnlyViewerPackagesOpenAndEachOpeningRebuildsTheUnpackedFolder)
{
    const CString strPackage = MakePackage("jobs\\Barn.KQV", "Barn.kqp");
    ASSERT_TRUE(fs::exists(DrivePath("c/jobs/Barn.KQV")));
    char szTemp[261] = {};
    ASSERT_GT(GetTempPath(260, szTemp), 0u);
    const CString strFolder = CString(szTemp) + (CString(szTemp).Right(1) == "\\" ? "" : "\\") + "TorvaneViewer\\Barn\\";
    {
        CKapDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(strPackage));
        EXPECT_EQ(doc.m_strJobFolder, strFolder);
        EXPECT_EQ(doc.m_bWritable, 0);
        EXPECT_NE(doc.GetTitle().Find("(Read Only)"), -1);
        EXPECT_EQ(doc.eDesignCode, 9);
        EXPECT_EQ(doc.bViewerFile, 1) << "the drawing tools and display commands wait for it";
        // Left behind by the user: the next opening starts from a clean folder.
        std::ofstream(KvToHostPath(CString(strFolder + "stray.txt"))) << "x";
    }
    // The block has ended, so the document's destructor has run: it must delete the folder with
    // the stray file in it, not just the files it unpacked.
    EXPECT_EQ(GetFileAttributes(strFolder), INVALID_FILE_ATTRIBUTES) << "the document takes its folder along";
    {
        // The folder is made again by hand with a stray file, as a run that ended without tidying
        // up would leave it. Opening must drop the stray file and unpack Barn.kqp anew.
        fs::create_directories(KvToHostPath(CString(strFolder)));
        std::ofstream(KvToHostPath(CString(strFolder + "stray.txt"))) << "x";
        CKapDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(strPackage));
        EXPECT_EQ(GetFileAttributes(strFolder + "stray.txt"), INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(GetFileAttributes(strFolder + "Barn.kqp"), INVALID_FILE_ATTRIBUTES);
    }

    WriteHostFile(DrivePath("c/jobs/Shed.kqp"), "not a package");
    WriteHostFile(DrivePath("c/jobs/Shed.kqt"), "not a package");
    for (const char* pszRefused : {"C:\\jobs\\Shed.kqp", "C:\\jobs\\Shed.kqt"})
    {
        CKapDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(pszRefused)) << pszRefused;
    }
    // A package without a project file inside opens nothing.
    fs::create_directories(DrivePath("c/pack"));
    WriteHostFile(DrivePath("c/pack/readme.txt"), "no project");
    CGZipFile zip;
    zip.m_strBaseFolder = "C:\\pack";
    zip.m_arAdd.Add("*.txt");
    zip.m_strArchive = "C:\\jobs\\Empty.kqv";
    zip.m_bDeleteFirst = 1;
    zip.m_bRecurse = 0;
    ASSERT_TRUE(zip.bZip());
    CKapDoc empty;
    CKvTestDriver::AnswerMessageBox("holds no project file", IDOK);
    EXPECT_FALSE(empty.OnOpenDocument("C:\\jobs\\Empty.kqv"));
}

TEST_F(KapDocLifecycleTest, PackagesOfOneNameOpenedTogetherUnpackApartAndNoneDeletesAnothersFiles)
{
    fs::create_directories(DrivePath("c/jobs/north"));
    fs::create_directories(DrivePath("c/jobs/south"));
    const CString strNorth = MakePackage("jobs\\north\\Barn.kqv", "Barn.kqp");
    const CString strSouth = MakePackage("jobs\\south\\Barn.kqv", "Barn.kqp");
    char szTemp[261] = {};
    ASSERT_GT(GetTempPath(260, szTemp), 0u);
    const CString strViewerTemp = CString(szTemp) + (CString(szTemp).Right(1) == "\\" ? "" : "\\") + "TorvaneViewer\\";
    const CString strFirst = strViewerTemp + "Barn\\", strSecond = strViewerTemp + "Barn (2)\\";

    // Another copy of the program has the first folder: it holds it until it
    // dies, and then its folder is anybody's again.
    CAnotherCopy other([&] {
        // The document is not deleted here: a local one would be destroyed when the lambda returns
        // and take its folder along, and the folder has to stay taken until vKill. The folder is
        // compared only after a successful open.
        auto* pDoc = new CKapDoc;
        return pDoc->OnOpenDocument(strNorth) && pDoc->m_strJobFolder == strFirst;
    });
    ASSERT_TRUE(other.bReady());
    WriteHostFile(fs::path(KvToHostPath(strFirst + "T1.zqi")), "[General]\r\n");
    {
        CKapDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(strSouth));
        EXPECT_EQ(doc.m_strJobFolder, strSecond);
        EXPECT_NE(GetFileAttributes(strFirst + "T1.zqi"), INVALID_FILE_ATTRIBUTES) << "the other copy's files stay";
        EXPECT_NE(GetFileAttributes(strFirst + "Barn.kqp"), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(GetFileAttributes(strSecond), INVALID_FILE_ATTRIBUTES) << "the document took its own folder along";
    EXPECT_NE(GetFileAttributes(strFirst + "T1.zqi"), INVALID_FILE_ATTRIBUTES);
    other.vKill();

    // Within one program: two documents, and the folder a killed copy left.
    CKapDoc north;
    ASSERT_TRUE(north.OnOpenDocument(strNorth));
    EXPECT_EQ(north.m_strJobFolder, strFirst);
    EXPECT_EQ(GetFileAttributes(strFirst + "T1.zqi"), INVALID_FILE_ATTRIBUTES) << "a left-over folder starts clean";
    WriteHostFile(fs::path(KvToHostPath(strFirst + "T2.zqi")), "[General]\r\n");
    {
        CKapDoc south;
        ASSERT_TRUE(south.OnOpenDocument(strSouth));
        EXPECT_EQ(south.m_strJobFolder, strSecond);
        EXPECT_NE(GetFileAttributes(strSecond + "Barn.kqp"), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_NE(GetFileAttributes(strFirst + "T2.zqi"), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributes(strFirst + "Barn.kqp"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(KapDocLifecycleTest, APackageTakesItsJobTextLinksFromItsOwnDesignFileNotFromTheFolderBesideIt)
{
    const CString strPackage = MakePackage("jobs\\Barn.kqv", "Barn.kqp");
    // Another project's design file lies in the folder the package came from.
    WriteHostFile(DrivePath("c/jobs/general.zqi"), "[Text_Link]\r\nActive=3\r\nText3=Other job\r\n");
    CKapDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(strPackage));
    // The package brought no general.zqi, so one is written into the unpacked folder after the
    // open and the links are then read by an explicit call. Text2 arrives in text 1, so Text3 of
    // the file beside the package would arrive in text 2; that is why text 2 is checked as well.
    WriteHostFile(fs::path(KvToHostPath(doc.m_strJobFolder + "general.zqi")),
                  "[Text_Link]\r\nActive=2\r\nText2=Smith\r\n");
    doc.vReadTextLinks();
    ASSERT_GE(doc.m_asString.GetSize(), 9);
    EXPECT_EQ(doc.m_asString[1], CString("Smith"));
    EXPECT_EQ(doc.m_asString[8], CString("Smith"));
    EXPECT_NE(doc.m_asString[2], CString("Other job"));
    EXPECT_EQ(strGetProfileString("Text_Link", "Active", "", doc.m_strJobFolder + "general.zqi"), CString("0"));
    EXPECT_EQ(strGetProfileString("Text_Link", "Active", "", "C:\\jobs\\general.zqi"), CString("3"))
        << "the other project's links stay as they were";
}

TEST_F(KapDocLifecycleTest, ABadPackageIsNamedInAWarningAndLeavesNothingUnpacked)
{
    const CString strGood = MakePackage("jobs\\Good.kqv", "Good.kqp");
    const std::string strZip = FileText(KvToHostPath(strGood));
    // The same zip with its entry renamed to climb out of the folder it is
    // unpacked into (names of equal length, so every offset still holds).
    std::string strClimb = strZip;
    // A zip states an entry's name in its local header and again in the central directory, so all
    // occurrences are replaced. The search goes on from the place just changed; the new name does
    // not contain the old one, so the loop moves forward and ends.
    for (size_t n = strClimb.find("Good.kqp"); n != std::string::npos; n = strClimb.find("Good.kqp", n))
        strClimb.replace(n, 8, "../G.kqp");

    struct Case { const char* pszName; std::string strBytes; const char* pszWhy; };
    // Missing gets no file at all, and Truncated loses the second half, where a zip keeps its
    // central directory. Climb is a whole zip whose entry, joined to its folder, would be
    // TorvaneViewer\Climb\..\G.kqp, that is TorvaneViewer\G.kqp; the last check of the loop looks
    // there.
    const Case cases[] = {
        {"Empty", "", "not a viewer package"},
        {"Garbage", std::string(300, 'g'), "not a viewer package"},
        {"Truncated", strZip.substr(0, strZip.size() / 2), "not a viewer package"},
        {"Missing", "", "not a viewer package"},
        {"Climb", strClimb, "not a viewer package"},
    };
    char szTemp[261] = {};
    ASSERT_GT(GetTempPath(260, szTemp), 0u);
    const CString strViewerTemp = CString(szTemp) + (CString(szTemp).Right(1) == "\\" ? "" : "\\") + "TorvaneViewer\\";
    for (const Case& c : cases)
    {
        const CString strPackage = CString("C:\\jobs\\") + c.pszName + ".kqv";
        if (CString(c.pszName) != "Missing")
            WriteHostFile(DrivePath(std::string("c/jobs/") + c.pszName + ".kqv"), c.strBytes);
        // Starting over in each round lets the count of exactly one message hold for each package
        // alone. That message must name the package by its full path.
        CKvTestDriver::Reset();
        CKapDoc doc;
        CKvTestDriver::AnswerMessageBox(c.pszWhy, IDOK);
        EXPECT_FALSE(doc.OnOpenDocument(strPackage)) << c.pszName;
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << c.pszName;
        EXPECT_NE(CKvTestDriver::MessageBoxes()[0].strText.Find(strPackage), -1) << c.pszName;
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty()) << c.pszName;
        EXPECT_EQ(GetFileAttributes(strViewerTemp + c.pszName), INVALID_FILE_ATTRIBUTES) << c.pszName;
        EXPECT_EQ(GetFileAttributes(strViewerTemp + "G.kqp"), INVALID_FILE_ATTRIBUTES) << c.pszName;
    }

    // Test runs and folder batches pass over a bad package without a word.
    CKvTestDriver::Reset();
    // An application is made only where the test program has none. The mode set further down
    // belongs to an application that may outlast this test, so it is put back to false before the
    // last check.
    std::unique_ptr<CKapApp> pOwnApp;
    if (!pGetKapApp())
        pOwnApp = std::make_unique<CKapApp>();
    ASSERT_NE(pGetKapApp(), nullptr);
    pGetKapApp()->vSetAutomationMode(true);
    CKapDoc quiet;
    EXPECT_FALSE(quiet.OnOpenDocument("C:\\jobs\\Garbage.kqv"));
    pGetKapApp()->vSetAutomationMode(false);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

// A good package the temporary disk cannot take is told as such, with the
// system's reason, never as a damaged package the user might throw away;
// nothing of it stays unpacked.
TEST_F(KapDocLifecycleTest, AGoodPackageTheTemporaryDiskCannotTakeIsNotCalledDamaged)
{
    const CString strPackage = MakePackage("jobs\\Good.kqv", "Good.kqp");
    char szTemp[261] = {};
    ASSERT_GT(GetTempPath(260, szTemp), 0u);
    const CString strViewerTemp = CString(szTemp) + (CString(szTemp).Right(1) == "\\" ? "" : "\\") + "TorvaneViewer\\";
    // Each row pairs the error number the write fails with and the start of the reason expected
    // for it: ENOSPC must read as a full disk, EACCES as a matter of access. The leading line feed
    // puts the reason on a line of its own.
    const struct
    {
        int nErrno;
        const char* pszWhy;
    } aRows[] = {{ENOSPC, "\nDisk full while accessing "}, {EACCES, "\nAccess to "}};
    for (const auto& row : aRows)
    {
        SCOPED_TRACE(row.pszWhy);
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox("cannot be opened", IDOK);
        CKapDoc doc;
        // The fault is in force around the open alone. It is taken back before the ASSERT below,
        // which would leave the function on failure and let the fault spoil later writes, even
        // those of other tests.
        KvSetWriteFault(1, row.nErrno);
        EXPECT_FALSE(doc.OnOpenDocument(strPackage));
        KvSetWriteFault(0, 0);
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        const CString strText = CKvTestDriver::MessageBoxes()[0].strText;
        // A result of 0 means the message begins with the package path and this sentence. The
        // system's reason follows and must name a path under TorvaneViewer, the place that refused
        // the write, not the package.
        EXPECT_EQ(strText.Find(strPackage + " cannot be opened: its files cannot be unpacked."), 0) << (LPCTSTR)strText;
        EXPECT_NE(strText.Find(row.pszWhy + CString(strViewerTemp)), -1) << (LPCTSTR)strText;
        EXPECT_EQ(strText.Find("damaged"), -1) << (LPCTSTR)strText;
        EXPECT_EQ(GetFileAttributes(strViewerTemp + "Good"), INVALID_FILE_ATTRIBUTES);
    }
    CKvTestDriver::Reset();
    CKapDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(strPackage)) << "the package itself is whole";
}

// A quiet command text, like a test run or a folder batch, passes over a
// package it cannot open without a word.
TEST_F(KapDocLifecycleTest, ARunNobodyWatchesPassesOverABadPackageWithoutAWord)
{
    WriteHostFile(DrivePath("c/jobs/Garbage.kqv"), std::string(300, 'g'));
    // Starts as true, so that a first run that does not reach the open at all fails the check
    // instead of passing it.
    bool bOpened = true;
    vForEachUnattendedRun(
        [&] {
            CKapDoc doc;
            bOpened = doc.OnOpenDocument("C:\\jobs\\Garbage.kqv") != FALSE;
        },
        [&] {
            EXPECT_FALSE(bOpened);
            EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
        });
}

TEST_F(KapDocLifecycleTest, ABareProjectIsReadInPlaceOnlyInTestRunsAndBatches)
{
    fs::create_directories(DrivePath("c/tests/roof"));
    {
        CKapDoc source;
        source.eDesignCode = 9;
        ASSERT_TRUE(source.CDocument::OnSaveDocument("C:\\tests\\roof\\roof.kqp"));
    }
    std::unique_ptr<CKapApp> pOwnApp;
    if (!pGetKapApp())
        pOwnApp = std::make_unique<CKapApp>();
    ASSERT_NE(pGetKapApp(), nullptr);
    {
        CKapDoc refused;
        EXPECT_FALSE(refused.OnOpenDocument("C:\\tests\\roof\\roof.kqp"));
    }
    pGetKapApp()->vSetAutomationMode(true);
    {
        CKapDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument("C:\\tests\\roof\\roof.kqp"));
        // Nothing is unpacked: the job folder is the project's own one. Closing must therefore not
        // delete it, as it does with the folder of a package, which the last check makes sure of.
        EXPECT_EQ(doc.m_strJobFolder, "C:\\tests\\roof\\");
        EXPECT_EQ(doc.eDesignCode, 9);
        EXPECT_EQ(doc.m_bWritable, 0);
    }
    pGetKapApp()->vSetAutomationMode(false);
    EXPECT_TRUE(fs::exists(DrivePath("c/tests/roof/roof.kqp"))) << "closing leaves the project's folder alone";
}

TEST_F(KapDocLifecycleTest, DesignFilesLoseTheirUnnamedSectionsAndUntouchedFilesStayAsTheyWere)
{
    const std::string strClean = "[General]\r\nA=1\r\n";
    // An unnamed section goes with its keys up to the next heading: [] and Junk=2 vanish, while
    // [Next] and B=3 move up behind A=1. T2 shows the same for the tmp folder and for a section at
    // the very start.
    WriteHostFile(DrivePath("c/jobs/House/T1.zqi"), "[General]\r\nA=1\r\n[]\r\nJunk=2\r\n[Next]\r\nB=3\r\n");
    WriteHostFile(DrivePath("c/jobs/House/tmp/T2.zqi"), "[]\r\nJunk=1\r\n[Keep]\r\nC=4\r\n");
    WriteHostFile(DrivePath("c/jobs/House/T3.zqi"), strClean);
    WriteHostFile(DrivePath("c/jobs/House/notes.txt"), "[]\r\nstays\r\n");
    // Equal text alone would not show a rewrite with the same content, so the write time taken
    // before the repair is compared too. notes.txt has an unnamed section as well but is no zqi
    // file and keeps it.
    const auto tClean = fs::last_write_time(DrivePath("c/jobs/House/T3.zqi"));
    vRepairDesignFiles("C:\\jobs\\House\\House.kqv");
    EXPECT_EQ(FileText(DrivePath("c/jobs/House/T1.zqi")), "[General]\r\nA=1\r\n[Next]\r\nB=3\r\n");
    EXPECT_EQ(FileText(DrivePath("c/jobs/House/tmp/T2.zqi")), "[Keep]\r\nC=4\r\n");
    EXPECT_EQ(FileText(DrivePath("c/jobs/House/T3.zqi")), strClean);
    EXPECT_EQ(fs::last_write_time(DrivePath("c/jobs/House/T3.zqi")), tClean);
    EXPECT_EQ(FileText(DrivePath("c/jobs/House/notes.txt")), "[]\r\nstays\r\n");
}

// Most jobs have no folder of the design program's temporary results, and
// the design program's settings may be missing: opens do not look for them
// while the names of the folders on their way tell they are not there, and
// repair them at the first open after they came.
TEST_F(KapDocLifecycleTest, DesignLeftoversNotThereAreNotLookedForAndRepairedOnceTheyCome)
{
    WriteHostFile(DrivePath("c/jobs/House/T1.zqi"), "[General]\r\nA=1\r\n");
    const CString strStelmark = CKapApp::strGetStelmarkIniPath(TRUE);
    const fs::path hostStelmark = KvToHostPath(strStelmark);
    fs::remove(hostStelmark);
    const std::string strDamaged = "[]\r\nJunk=1\r\n[Keep]\r\nC=4\r\n";
    const struct
    {
        const char* pszName;
        std::string strLastName;
        fs::path hostFile;
    } aCases[] = {
        {"the temporary results", "tmp", DrivePath("c/jobs/House/tmp/T2.zqi")},
        {"the design program's settings", hostStelmark.filename().string(), hostStelmark},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        {
            // The counter watches lookups of the last path part, such as tmp. Three repairs in a
            // row must cause none. Its block ends before the file is written, so that the write
            // and the repair after it are not counted.
            kvhostlooks::CHostLookCount looks(c.strLastName.c_str());
            for (int i = 0; i < 3; ++i)
                vRepairDesignFiles("C:\\jobs\\House\\House.kqv");
            EXPECT_EQ(looks.nLooks(), 0);
        }
        WriteHostFile(c.hostFile, strDamaged);
        // What was learnt about the missing name in the three calls above must not stick: this
        // first call after the file came has to find and repair it.
        vRepairDesignFiles("C:\\jobs\\House\\House.kqv");
        EXPECT_EQ(FileText(c.hostFile), "[Keep]\r\nC=4\r\n");
    }
}

// A package of the project and code files that C:\pack holds.
bool bPackThePackFolder(const CString& strArchive)
{
    CGZipFile zip;
    zip.m_strBaseFolder = "C:\\pack";
    zip.m_arAdd.Add("*.kqp");
    zip.m_arAdd.Add("*.int");
    zip.m_strArchive = strArchive;
    zip.m_bDeleteFirst = 1;
    zip.m_bRecurse = 0;
    return zip.bZip() != FALSE;
}

// With the profile cache on, as in the running program, a package's open
// reads the design-code file for the project's settings, and the design
// files' reads hold it: one look over both when it is not there, and the
// values of one the package brings.
TEST_F(KapDocLifecycleTest, APackageOpenLooksForItsDesignCodeFileOnceAndReadsOneItBrings)
{
    CProfileCacheOnHere cacheOn;
    ASSERT_TRUE(bIsProfileCacheOn());

    CKapDoc probe;
    probe.eDesignCode = 9;
    const CString strCodeFile = probe.strGetCodeFile();
    // The file name alone is wanted, because the package brings the code file under that name into
    // a folder of its own. ReverseFind gives the last backslash and adding 1 starts after it; with
    // no backslash the result of -1 becomes 0 and the whole text is kept.
    const CString strCodeName = strCodeFile.Mid(strCodeFile.ReverseFind('\\') + 1);
    for (const bool bBrought : {false, true})
    {
        SCOPED_TRACE(bBrought ? "the package brings the code file" : "no code file");
        // Packages of their own names: each unpacks in a folder of its own.
        const CString strTitle = bBrought ? "Shed" : "Barn";
        fs::create_directories(DrivePath("c/pack"));
        {
            CKapDoc source;
            source.eDesignCode = 9;
            ASSERT_EQ(source.nGetCommonInt(205), -1);
            ASSERT_TRUE(source.CDocument::OnSaveDocument("C:\\pack\\" + strTitle + ".kqp"));
        }
        if (bBrought)
            WriteHostFile(DrivePath(std::string("c/pack/") + LPCTSTR(strCodeName)), "[BuildingType]\r\nDefault=2\r\n");
        const CString strArchive = "C:\\jobs\\" + strTitle + ".kqv";
        ASSERT_TRUE(bPackThePackFolder(strArchive));
        fs::remove_all(DrivePath("c/pack"));

        CKapDoc doc;
        kvhostlooks::CHostLookCount looks(strCodeName.GetString());
        ASSERT_TRUE(doc.OnOpenDocument(strArchive));
        EXPECT_EQ(doc.nGetCommonInt(205), bBrought ? 2 : -1);
        // As every design file's read sets the code it names.
        doc.vSetDesignCode(9);
        EXPECT_TRUE(bIsProfileOpenInCache(doc.strGetCodeFile())) << "held for the design files";
        // The count of the open must be read before the restart. The single attribute query that
        // follows is both a check and the measure: when the file is absent, the open and the
        // setting of the code after it may together cost just as many looks as that one query.
        const int nOpenLooks = looks.nLooks();
        looks.vRestart();
        EXPECT_EQ(GetFileAttributes(doc.strGetCodeFile()) == INVALID_FILE_ATTRIBUTES, !bBrought);
        if (!bBrought)
            EXPECT_EQ(nOpenLooks, looks.nLooks()) << "the open looked as often as one look does";
    }
}

// A package reopened under the same title unpacks in the folder of the one
// before: what the profile cache held of that one's design-code file, even
// that it was not there, must not stand for the code file the new package
// brings; and a code given up leaves its file held by nobody.
TEST_F(KapDocLifecycleTest, APackageOfTheSameTitleReadsTheDesignCodeFileItBrings)
{
    CProfileCacheOnHere cacheOn;
    ASSERT_TRUE(bIsProfileCacheOn());

    // Builds one package and returns its path. The name of the code file is asked from the source
    // document, because it follows from the design code; a null text leaves the code file out. The
    // pack folder is removed each time, so nothing of one package gets into the next.
    const auto strPackage = [this](const CString& strTitle, int nCode, const char* pszCodeText) {
        fs::create_directories(DrivePath("c/pack"));
        CKapDoc source;
        source.eDesignCode = short(nCode);
        EXPECT_TRUE(source.CDocument::OnSaveDocument("C:\\pack\\" + strTitle + ".kqp"));
        if (pszCodeText != nullptr)
        {
            const CString strCodeFile = source.strGetCodeFile();
            const CString strCodeName = strCodeFile.Mid(strCodeFile.ReverseFind('\\') + 1);
            WriteHostFile(DrivePath(std::string("c/pack/") + LPCTSTR(strCodeName)), pszCodeText);
        }
        const CString strArchive = "C:\\jobs\\" + strTitle + ".kqv";
        EXPECT_TRUE(bPackThePackFolder(strArchive));
        fs::remove_all(DrivePath("c/pack"));
        return strArchive;
    };

    {
        auto pFirst = std::make_unique<CKapDoc>();
        // OnCloseDocument deletes a document whose m_bAutoDelete is set. This one belongs to the
        // unique_ptr, so without the line it would be deleted twice.
        pFirst->m_bAutoDelete = FALSE;
        ASSERT_TRUE(pFirst->OnOpenDocument(strPackage("Byre", 9, nullptr)));
        pFirst->vSetDesignCode(9);
        EXPECT_EQ(pFirst->nGetCommonInt(205), -1);
        const CString strCodeFile = pFirst->strGetCodeFile();
        ASSERT_TRUE(bIsProfileOpenInCache(strCodeFile));
        pFirst->OnCloseDocument();
        EXPECT_FALSE(bIsProfileOpenInCache(strCodeFile)) << "let go with its document";
        pFirst.reset();

        CKapDoc second;
        ASSERT_TRUE(second.OnOpenDocument(strPackage("Byre", 9, "[BuildingType]\r\nDefault=2\r\n")));
        // The test depends on this: in another folder the second code file would have another
        // path, and a remembered absence could do no harm. The values then tell the two apart: -1
        // from the first document, 2 from the second.
        ASSERT_EQ(second.strGetCodeFile(), strCodeFile) << "the same unpack folder";
        second.vSetDesignCode(9);
        EXPECT_EQ(second.nGetCommonInt(205), 2);
        EXPECT_EQ(iGetProfileInt("BuildingType", "Default", -1, strCodeFile), 2);
    }

    // Documents of one system folder share their code's file: it stays held
    // until the last of them goes.
    {
        auto pFirst = std::make_unique<CKapDoc>();
        CKapDoc second;
        pFirst->vSetDesignCode(9);
        second.vSetDesignCode(9);
        const CString strCodeFile = second.strGetCodeFile();
        ASSERT_EQ(pFirst->strGetCodeFile(), strCodeFile);
        ASSERT_TRUE(bIsProfileOpenInCache(strCodeFile));
        // The first holder goes by its destructor, the second by OnCloseDocument, so both ways of
        // letting go are covered. The second is a local variable and therefore must not delete
        // itself either.
        pFirst.reset();
        EXPECT_TRUE(bIsProfileOpenInCache(strCodeFile)) << "held for the other";
        second.m_bAutoDelete = FALSE;
        second.OnCloseDocument();
        EXPECT_FALSE(bIsProfileOpenInCache(strCodeFile));
    }

    // The retired code is read under its own name, then replaced at the
    // after-open: the document holds the new code's file alone.
    {
        CKapDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(strPackage("Granary", 11, "[BuildingType]\r\nDefault=3\r\n")));
        const CString strRetired = doc.strGetCodeFile();
        ASSERT_TRUE(bIsProfileOpenInCache(strRetired));
        EXPECT_EQ(doc.nGetCommonInt(205), 3);
        doc.vSetDesignCode(12);
        ASSERT_NE(doc.strGetCodeFile().CompareNoCase(strRetired), 0);
        EXPECT_FALSE(bIsProfileOpenInCache(strRetired));
        EXPECT_TRUE(bIsProfileOpenInCache(doc.strGetCodeFile()));
    }
}

// Every design file read sets the project's code again: the code file the
// document holds stays held, and one something else let go (a close of
// every cached file) is held again, there or not.
TEST_F(KapDocLifecycleTest, TheCodeFileADocumentHoldsIsHeldAgainOnlyOnceSomethingLetItGo)
{
    CProfileCacheOnHere cacheOn;
    ASSERT_TRUE(bIsProfileCacheOn());
    CKapDoc doc;
    doc.vSetDesignCode(9);
    const CString strCodeFile = doc.strGetCodeFile();
    // The round without a file has to come first, because the file written in the second round
    // stays on the disk.
    for (const bool bThere : {false, true})
    {
        SCOPED_TRACE(bThere ? "a code file" : "no code file");
        if (bThere)
        {
            const fs::path host = KvToHostPath(strCodeFile);
            fs::create_directories(host.parent_path());
            WriteHostFile(host, "[BuildingType]\r\nDefault=2\r\n");
        }
        vCloseAllProfilesInCache();
        ASSERT_FALSE(bIsProfileOpenInCache(strCodeFile));
        // The document already has code 9, so this call shows that setting an unchanged code still
        // takes hold of a file that was let go. Absence is held as well: with no file,
        // bIsProfileHeldMissing must be true, and reading gives the default of -1.
        doc.vSetDesignCode(9);
        EXPECT_TRUE(bIsProfileOpenInCache(strCodeFile)) << "held again";
        EXPECT_EQ(bIsProfileHeldMissing(strCodeFile) != FALSE, !bThere);
        doc.vSetDesignCode(9);
        EXPECT_TRUE(bIsProfileOpenInCache(strCodeFile)) << "still held";
        EXPECT_EQ(iGetProfileInt("BuildingType", "Default", -1, strCodeFile), bThere ? 2 : -1);
    }
}

TEST_F(KapDocLifecycleTest, BackupAndTemporaryNamesMapBackToTheProjectFile)
{
    // Letter case in the extension does not matter, as House.BAK shows. The template and package
    // names stay as given, so of these cases just bak and $$$ are turned into kqp.
    const struct
    {
        const char* pszGiven;
        const char* pszPath;
    } aCases[] = {{"C:\\jobs\\House.bak", "C:\\jobs\\House.kqp"},
                  {"C:\\jobs\\House.$$$", "C:\\jobs\\House.kqp"},
                  {"C:\\jobs\\House.BAK", "C:\\jobs\\House.kqp"},
                  {"C:\\jobs\\House.kqt", "C:\\jobs\\House.kqt"},
                  {"C:\\jobs\\House.kqv", "C:\\jobs\\House.kqv"}};
    for (const auto& c : aCases)
    {
        CKapDoc doc;
        doc.SetPathName(c.pszGiven, FALSE);
        EXPECT_EQ(doc.GetPathName(), CString(c.pszPath)) << c.pszGiven;
    }
}

TEST_F(KapDocLifecycleTest, MarkingTheDocumentChangedSetsAllThreeFlags)
{
    CKapDoc doc;
    // The argument false does not mean unmodified: the flags are set all the same, and the
    // returned pointer is null.
    EXPECT_EQ(doc.vSetModified(false), nullptr);
    EXPECT_EQ(doc.m_bChangedSinceLoad, 1);
    EXPECT_EQ(doc.m_bChangedSinceOpen, 1);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
