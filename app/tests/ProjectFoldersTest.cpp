// Where a project's files are: the job, work, system and program folders of
// a normal project and of one unpacked from a viewer package, the system
// data files, PDF output names, file-dialog filters and temporary names.
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "app/RProjectData.h"
#include "platform/afx/AfxColl.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/tests/KvProcessIo.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives each test its own drives and its own temporary folder below m_root. Tests write files by
// host path and ask the program for the same files by Windows path: DrivePath("c/a/b") on the host
// is C:\a\b to the program. Settings reach the program only as text written to AppIni(), so a test
// controls the folders it expects by rewriting that one file.
class ProjectFoldersTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        const char* psz = std::getenv("TMPDIR");
        // An unset TMPDIR and an empty one differ, so a flag is kept beside the text; TearDown
        // needs it to choose between setenv and unsetenv.
        m_bHadTmpDir = psz != nullptr;
        // The text is copied, because the pointer from getenv may no longer be valid after the
        // setenv below.
        if (psz != nullptr)
            m_strOldTmpDir = psz;
        std::filesystem::create_directories(m_root / "tmp");
        setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
    }
    void TearDown() override
    {
        // Tests force a document that is a local variable and is already destroyed here, so the
        // program must let go of its pointer before anything else runs.
        vSetForcedDoc(nullptr);
        if (m_bHadTmpDir)
            setenv("TMPDIR", m_strOldTmpDir.c_str(), 1);
        else
            unsetenv("TMPDIR");
        RuntimeDrivesTest::TearDown();
    }
    std::filesystem::path AppIni() const { return DrivePath("c/settings/KapViewer.ini"); }

    bool m_bHadTmpDir = false;
    std::string m_strOldTmpDir;
};

// Each case sets only the path and the unpacked folder, then asks for all four folders. A package
// folder that is not empty replaces all of them; otherwise the job folder comes from the path and
// the other two from the settings.
TEST_F(ProjectFoldersTest, FoldersOfNormalAndPackageProjects)
{
    WriteHostFile(AppIni(), "[Directories]\r\nSystem=d:\\sys\\\r\nExe=d:\\exe\\\r\n");
    // A folder taken from the path comes back in upper case without a closing backslash, while
    // folders from the settings or the package keep their spelling. The extension is looked for in
    // the whole path: c:\old.kqp\house.txt still gives C:\OLD.KQP, but c:\jobs\house.txt gives an
    // empty folder.
    struct
    {
        const char* pszName;
        const char* pszPath;
        const char* pszPackageFolder;
        const char* pszJob;
        const char* pszSystem;
        const char* pszExe;
    } cases[] = {
        {"project file", "c:\\jobs\\house.kqp", "", "C:\\JOBS", "d:\\sys\\", "d:\\exe\\"},
        {"viewer package", "c:\\Jobs\\House.kqv", "", "C:\\JOBS", "d:\\sys\\", "d:\\exe\\"},
        {"recovery file", "c:\\jobs\\a.$$$", "", "C:\\JOBS", "d:\\sys\\", "d:\\exe\\"},
        {"marker in a folder name", "c:\\old.kqp\\house.txt", "", "C:\\OLD.KQP", "d:\\sys\\", "d:\\exe\\"},
        {"other extension", "c:\\jobs\\house.txt", "", "", "d:\\sys\\", "d:\\exe\\"},
        {"unpacked package", "c:\\jobs\\house.kqv", "c:\\temp\\TorvaneViewer\\house\\",
         "c:\\temp\\TorvaneViewer\\house\\", "c:\\temp\\TorvaneViewer\\house\\", "c:\\temp\\TorvaneViewer\\house\\"},
    };
    for (const auto& c : cases)
    {
        CKapDoc doc;
        // FALSE keeps the path out of the list of recent files, as in MFC.
        doc.SetPathName(c.pszPath, FALSE);
        doc.m_strJobFolder = c.pszPackageFolder;
        EXPECT_EQ(doc.strGetJobFolder(), CString(c.pszJob)) << c.pszName;
        EXPECT_EQ(doc.strGetWorkFolder(), CString(c.pszJob)) << c.pszName;
        EXPECT_EQ(doc.strGetSystemFolder(), CString(c.pszSystem)) << c.pszName;
        EXPECT_EQ(doc.strGetExeFolder(), CString(c.pszExe)) << c.pszName;
    }
}

// An archive packs the project's own folder with its package, so that it
// opens as the package again; a package lying among other files is never
// packed with them, only as its unpacked working copy.
TEST_F(ProjectFoldersTest, AnArchivePacksThePackagesOwnFolderElseTheWorkingCopy)
{
    // A folder is the package's own when its name equals the package's title, or the title of the
    // linked archive: "north house" matches north house.kqz although the package is gable.kqv.
    // Barn.kqp lies in a folder Barn and still gives the working copy, because it is not a
    // package. Unlike the job folder, the result has only its drive letter put in upper case.
    struct
    {
        const char* pszName;
        const char* pszPath;
        const char* pszArchive;
        const char* pszFolder;
    } cases[] = {
        {"a new project in its folder", "c:\\jobs\\House\\House.kqv", "", "C:\\jobs\\House"},
        {"names compared without case", "c:\\jobs\\HOUSE\\house.KQV", "", "C:\\jobs\\HOUSE"},
        {"unpacked from its linked archive", "c:\\jobs\\north house\\gable.kqv", "d:\\arch\\north house.kqz",
         "C:\\jobs\\north house"},
        {"a loose package", "c:\\Downloads\\gable.kqv", "", "c:\\temp\\TorvaneViewer\\gable\\"},
        {"a loose package linked to an archive", "c:\\Downloads\\gable.kqv", "d:\\arch\\gable.kqz",
         "c:\\temp\\TorvaneViewer\\gable\\"},
        {"a project file", "c:\\jobs\\Barn\\Barn.kqp", "", "c:\\temp\\TorvaneViewer\\gable\\"},
    };
    for (const auto& c : cases)
    {
        CKapDoc doc;
        doc.SetPathName(c.pszPath, FALSE);
        doc.m_strJobFolder = "c:\\temp\\TorvaneViewer\\gable\\";
        if (*c.pszArchive != '\0')
            doc.vSetArchiveLink(c.pszArchive);
        EXPECT_EQ(doc.strGetArchiveSourceFolder(), CString(c.pszFolder)) << c.pszName;
    }
    // A folder named after an archive the project is not linked to is not
    // the project's own.
    CKapDoc doc;
    doc.SetPathName("c:\\Downloads\\gable.kqv", FALSE);
    doc.m_strJobFolder = "c:\\temp\\TorvaneViewer\\gable\\";
    // The fields are set directly, so that a path is present while the link flag is off. Folder
    // Downloads and archive Downloads.kqz match by name, which leaves the flag alone to decide.
    doc.bArchiveLinked = 0;
    doc.strArchivePath = "d:\\arch\\Downloads.kqz";
    EXPECT_EQ(doc.strGetArchiveSourceFolder(), CString("c:\\temp\\TorvaneViewer\\gable\\"));
}

TEST_F(ProjectFoldersTest, SystemFilesComeFromThePackageExceptTheNotes)
{
    WriteHostFile(AppIni(), "[Directories]\r\nSystem=d:\\sys\\\r\n");
    CKapDoc doc;
    doc.SetPathName("c:\\jobs\\house.kqp", FALSE);
    // The design code picks the ending of the code file's name: 102 gives code_ECGB.int, and 3
    // further down gives code_UK.int.
    doc.eDesignCode = 102;
    CRPrint& print = doc.pGetProjectData()->m_print;
    print.strLanguage = "en";
    print.vSetText(0, "frame01.sec");
    // A frame with a full path is used as it stands, in both rounds; only the bare name of frame 0
    // is joined to the system folder.
    print.vSetText(1, "e:\\forms\\list.sec");

    struct
    {
        const char* pszPackageFolder;
        const char* pszCode;
        const char* pszLanguage;
        const char* pszFrame;
    } cases[] = {
        {"", "d:\\sys\\code_ECGB.int", "d:\\sys\\lang_en.int", "d:\\sys\\frame01.sec"},
        {"c:\\tmp\\pkg\\", "c:\\tmp\\pkg\\code_ECGB.int", "c:\\tmp\\pkg\\lang_en.int", "c:\\tmp\\pkg\\frame01.sec"},
    };
    for (const auto& c : cases)
    {
        doc.m_strJobFolder = c.pszPackageFolder;
        EXPECT_EQ(doc.strGetCodeFile(), CString(c.pszCode)) << c.pszPackageFolder;
        EXPECT_EQ(doc.strGetLanguageFile(), CString(c.pszLanguage)) << c.pszPackageFolder;
        EXPECT_EQ(doc.strGetPrintFramePath(0), CString(c.pszFrame)) << c.pszPackageFolder;
        EXPECT_EQ(doc.strGetPrintFramePath(1), CString("e:\\forms\\list.sec")) << c.pszPackageFolder;
        // The expected text is the same in both rounds: the notes come from the settings' System
        // folder even when a package folder is set.
        EXPECT_EQ(doc.strGetNotesFile(), CString("d:\\sys\\notes_en.int")) << c.pszPackageFolder;
        EXPECT_EQ(doc.strGetNotes2File(), CString("d:\\sys\\notes2en.int")) << c.pszPackageFolder;
    }
    // The code file's name follows the code and the folder of the document
    // asked, whichever was asked before.
    doc.m_strJobFolder = "";
    doc.eDesignCode = 3;
    EXPECT_EQ(doc.strGetCodeFile(), CString("d:\\sys\\code_UK.int"));
    CKapDoc other;
    other.m_strJobFolder = "c:\\tmp\\pkg\\";
    other.eDesignCode = 3;
    EXPECT_EQ(other.strGetCodeFile(), CString("c:\\tmp\\pkg\\code_UK.int"));
    // Asking the first document again after the other one catches a remembered file name that is
    // not tied to its document: it would give the package's path here.
    EXPECT_EQ(doc.strGetCodeFile(), CString("d:\\sys\\code_UK.int"));
    doc.eDesignCode = 102;
    EXPECT_EQ(doc.strGetCodeFile(), CString("d:\\sys\\code_ECGB.int"));
    // No document is passed for these files, so their folder can come from the settings alone.
    EXPECT_EQ(strGetWebsiteFile(false), CString("d:\\sys\\website1.dat"));
    EXPECT_EQ(strGetWebsiteFile(true), CString("d:\\sys\\website2.dat"));
}

TEST_F(ProjectFoldersTest, TitlesAndJobTexts)
{
    CKapDoc doc;
    // Only the last extension is cut off, so the title keeps the ".v2".
    doc.SetPathName("c:\\jobs\\house.v2.kqp", FALSE);
    doc.eDesignCode = 3;
    EXPECT_EQ(doc.strGetFileTitle(), CString("house.v2"));
    EXPECT_EQ(CKapDoc::strGetCodeSuffix(3), CString(" [UK]"));

    // The suffix goes only if it belongs to the document's own code, here 3 for " [UK]", and
    // stands at the very end. " [DN]" and a suffix followed by " copy" stay, and a title that is
    // nothing but the suffix becomes empty.
    const struct
    {
        const char* pszTitle;
        const char* pszPlain;
    } titles[] = {
        {"house.kqv [UK]", "house.kqv"},
        {"house.kqv [DN]", "house.kqv [DN]"},
        {"house.kqv [UK] copy", "house.kqv [UK] copy"},
        {" [UK]", ""},
    };
    for (const auto& t : titles)
    {
        doc.SetTitle(t.pszTitle);
        EXPECT_EQ(doc.strGetPlainTitle(), CString(t.pszPlain)) << t.pszTitle;
    }

    // Twenty texts are filled so that the empty answer for index 15 shows a fixed upper limit of
    // 14, not the end of the array. Shrinking the array to three then checks its end: index 3 is
    // within the limit but has no entry.
    doc.m_asString.SetSize(20);
    for (int i = 0; i < 20; ++i)
        doc.m_asString[i].Format("text %d", i);
    EXPECT_EQ(doc.strGetJobText(14), CString("text 14"));
    EXPECT_EQ(doc.strGetJobText(15), CString());
    EXPECT_EQ(doc.strGetJobText(-1), CString());
    doc.m_asString.SetSize(3);
    EXPECT_EQ(doc.strGetJobText(3), CString());

    EXPECT_EQ(CKapDoc::strGetOutputPathPattern(true), CString("%p\\Viewer"));
    EXPECT_EQ(CKapDoc::strGetOutputPathPattern(false), CString("%p"));
}

// A print number of -1 asks for the folder alone, which ends in a backslash; 0 and above add a
// file name. The settings file is rewritten for each case, so an answer kept from the case before
// would show as a wrong path.
TEST_F(ProjectFoldersTest, PdfOutputPathsReplaceTheirPlaceholders)
{
    CKapDoc doc;
    doc.SetPathName("c:\\jobs\\house.kqp", FALSE);
    vSetForcedDoc(&doc);
    // A negative number stands for the same paper in the second set, so -6 becomes "A4 (2)". An
    // unknown number leaves %s empty, just as a null pointer does.
    const int nA3 = 8, nA4Second = -6, nUnknown = 12;
    // In d:\*%s-% the star is dropped, %s becomes A3 and the lone percent at the end becomes the
    // project's title, giving d:\A3-house\. In the last case the prefix %f_ becomes house_ and
    // goes before Layout.pdf.
    struct
    {
        const char* pszName;
        const char* pszIni;
        int nPrint;
        const int* pnPaper;
        const char* pszExpected;
    } cases[] = {
        {"default folder", "", -1, nullptr, "C:\\JOBS\\"},
        {"folder gets its backslash", "[PDF]\r\nOutputPath=d:\\out\r\n", -1, nullptr, "d:\\out\\"},
        {"job folder and title", "[PDF]\r\nOutputPath=%p\\%f\r\n", -1, nullptr, "C:\\JOBS\\house\\"},
        {"paper name, stars and a lone percent", "[PDF]\r\nOutputPath=d:\\*%s-%\r\n", -1, &nA3, "d:\\A3-house\\"},
        {"second paper set", "[PDF]\r\nOutputPath=d:\\%s\r\n", -1, &nA4Second, "d:\\A4 (2)\\"},
        {"unknown paper", "[PDF]\r\nOutputPath=d:\\x%s\r\n", -1, &nUnknown, "d:\\x\\"},
        {"no object", "[PDF]\r\nOutputPath=d:\\x%s\r\n", -1, nullptr, "d:\\x\\"},
        {"prefix and output name", "[PDF]\r\nOutputPath=d:\\out\\\r\nPrefix=%f_\r\n", 0, nullptr,
         "d:\\out\\house_Layout.pdf"},
    };
    for (const auto& c : cases)
    {
        WriteHostFile(AppIni(), c.pszIni);
        EXPECT_EQ(doc.strGetPdfOutputPath(c.nPrint, 0, c.pnPaper), CString(c.pszExpected)) << c.pszName;
    }
    // The key Plm in section [PDF_] replaces the output name of print 1. The second argument is
    // added as "-2"; the 0 passed in the cases above adds nothing.
    WriteHostFile(AppIni(), "[PDF]\r\nOutputPath=d:\\out\r\n[PDF_]\r\nPlm=parts\r\n");
    EXPECT_EQ(doc.strGetPdfOutputPath(1, 2, nullptr), CString("d:\\out\\parts-2.pdf"));
}

// A project never saved has no folder: its PDF goes into the program's
// folder for new projects, not into the root of the drive.
TEST_F(ProjectFoldersTest, APdfOfAProjectNeverSavedGoesIntoTheFolderForNewProjects)
{
    CKapDoc doc;
    doc.SetTitle("Untitled");
    vSetForcedDoc(&doc);
    // The folder for new projects is accepted with or without its closing backslash. An OutputPath
    // without %p does not need a project folder and is used as it is.
    struct
    {
        const char* pszIni;
        const char* pszExpected;
    } cases[] = {
        {"[Directories]\r\nProject=d:\\kap\\job\\\r\n", "d:\\kap\\job\\Layout.pdf"},
        {"[Directories]\r\nProject=d:\\jobs\r\n", "d:\\jobs\\Layout.pdf"},
        {"[Directories]\r\nProject=d:\\jobs\r\n[PDF]\r\nOutputPath=e:\\out\r\n", "e:\\out\\Layout.pdf"},
    };
    for (const auto& c : cases)
    {
        WriteHostFile(AppIni(), c.pszIni);
        EXPECT_EQ(doc.strGetPdfOutputPath(0, 0, nullptr), CString(c.pszExpected)) << c.pszIni;
    }
    // The settings of the first case are put back, so the path name is the only thing that
    // changes: once it is set, d:\kap\job no longer appears.
    WriteHostFile(AppIni(), cases[0].pszIni);
    doc.SetPathName("c:\\jobs\\house.kqp", FALSE);
    EXPECT_EQ(doc.strGetPdfOutputPath(0, 0, nullptr), CString("C:\\JOBS\\Layout.pdf")) << "a saved project keeps its own";
}

TEST_F(ProjectFoldersTest, FiltersListEveryDescriptionWithThePattern)
{
    CStringArray aDescriptions;
    // Without descriptions the result is empty, not a lone end mark. Otherwise each description is
    // followed by the pattern, and a double bar ends the list as MFC's file dialog expects.
    EXPECT_EQ(strBuildFilter(aDescriptions, "*.kqp"), CString());
    aDescriptions.Add("Projects");
    EXPECT_EQ(strBuildFilter(aDescriptions, "*.kqp"), CString("Projects|*.kqp||"));
    aDescriptions.Add("All");
    EXPECT_EQ(strBuildFilter(aDescriptions, "*.*"), CString("Projects|*.*|All|*.*||"));
}

TEST_F(ProjectFoldersTest, FoldersAreMadeWithTheirParents)
{
    vCreateFolder("C:\\a\\b\\c");
    EXPECT_TRUE(std::filesystem::is_directory(DrivePath("c/a/b/c")));
    // A name without a backslash creates nothing, so no stray folder appears in the current
    // directory. A path that begins with a backslash but has no drive creates nothing either.
    vCreateFolder("loose");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "loose"));
    vCreateFolder("\\x");
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/x")));
}

TEST_F(ProjectFoldersTest, PackageCompanionsAreDeleted)
{
    WriteHostFile(DrivePath("c/jobs/house.zip"), "z");
    WriteHostFile(DrivePath("c/jobs/house.kqp"), "p");
    WriteHostFile(DrivePath("c/jobs/house.kqv"), "v");
    // The .zip and the .kqp with the same title go, while the .kqv that was named stays.
    vDeletePackageFiles("C:\\jobs\\house.kqv");
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/house.zip")));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/house.kqp")));
    EXPECT_TRUE(std::filesystem::exists(DrivePath("c/jobs/house.kqv")));
    // Only one companion there, and a dot in a folder name left alone.
    WriteHostFile(DrivePath("c/jobs.old/house.zip"), "z");
    // The name has no extension, so the last dot belongs to the folder. Cutting there would look
    // for C:\jobs.zip and leave the companion behind.
    vDeletePackageFiles("C:\\jobs.old\\house");
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs.old/house.zip")));
}

TEST_F(ProjectFoldersTest, TemporaryNamesLieInTheTemporaryFolder)
{
    char szTemp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, szTemp);
    EXPECT_EQ(strGetTempFilePath("house", "kqz"), CString(szTemp) + "house.kqz");

    const CString strArchive = strGetTempArchiveName();
    ASSERT_FALSE(strArchive.IsEmpty());
    EXPECT_EQ(strArchive.Left(int(strlen(szTemp))), CString(szTemp));
    // The system keeps three letters of a prefix.
    EXPECT_EQ(strArchive.Mid(int(strlen(szTemp)), 3), CString("kqz"));
    EXPECT_EQ(strArchive.Right(4), CString(".TMP"));
    const std::filesystem::path made = KvToHostPath(strArchive);
    // TMPDIR itself is two levels up from the file: the program puts a folder of its user's own
    // between them.
    EXPECT_EQ(made.parent_path().parent_path(), m_root / "tmp") << "not in the user's own folder of the temporary folder";
    ASSERT_TRUE(std::filesystem::exists(made));
    // The name is reserved by an empty file on disk. That file still exists at the next call,
    // which therefore has to return a different name.
    EXPECT_EQ(std::filesystem::file_size(made), 0u);
    EXPECT_NE(strGetTempArchiveName(), strArchive);
}

TEST_F(ProjectFoldersTest, DesignFilesWithADepthWin)
{
    CKapDoc doc;
    doc.SetPathName("c:\\jobs\\house.kqp", FALSE);
    WriteHostFile(DrivePath("c/jobs/general.zqi"), "[General]\r\nCurrency=EUR\r\n");
    EXPECT_EQ(doc.strGetCurrency(), CString("EUR"));

    CRTruss truss;
    truss.m_strDesignName = "T1";
    truss.m_strMark = "M1";
    // The truss's own design file has a name worked out by the truss, so the test asks for it and
    // does not assume its form.
    const CString strOwn = truss.GetDesignFileName(&doc);
    ASSERT_FALSE(strOwn.IsEmpty());
    const CString strMark = doc.strGetZqiPath("M1");
    EXPECT_EQ(strMark, CString("C:\\JOBS\\M1.zqi"));
    // The mark's file wins in just one situation: the own file has no depth and the mark's file
    // has one. An empty "Depth=" counts as none, and when both have a depth the own file is taken.
    struct
    {
        const char* pszName;
        const char* pszOwn;
        const char* pszMark;
        bool bMarkWins;
    } cases[] = {
        {"neither has a depth", "[General]\r\nDepth=\r\n", "", false},
        {"own depth", "[General]\r\nDepth=2400\r\n", "[General]\r\nDepth=3000\r\n", false},
        {"only the mark's depth", "[General]\r\n", "[General]\r\nDepth=3000\r\n", true},
    };
    // Only the part after the last backslash is joined to the host folder. Were there no
    // backslash, ReverseFind would give -1 and Mid(0) the whole name.
    const std::string strOwnHost = DrivePath("c/jobs").string() + "/"
        + std::string((LPCTSTR)strOwn.Mid(strOwn.ReverseFind('\\') + 1));
    for (const auto& c : cases)
    {
        WriteHostFile(strOwnHost, c.pszOwn);
        WriteHostFile(DrivePath("c/jobs/M1.zqi"), c.pszMark);
        EXPECT_EQ(doc.strGetTrussDesignPath(&truss), c.bMarkWins ? strMark : strOwn) << c.pszName;
    }
}

TEST_F(ProjectFoldersTest, TextFilesCompareLineByLine)
{
    struct
    {
        const char* pszName;
        const char* pszA;
        const char* pszB;
        bool bSame;
    } cases[] = {
        {"same lines, other line ends", "a\r\nb\r\n", "a\nb\n", true},
        {"one line more", "a\r\nb\r\n", "a\r\nb\r\nc\r\n", false},
        {"other order", "a\r\nb\r\n", "b\r\na\r\n", false},
        {"both empty", "", "", true},
    };
    for (const auto& c : cases)
    {
        WriteHostFile(DrivePath("c/cmp/a.txt"), c.pszA);
        WriteHostFile(DrivePath("c/cmp/b.txt"), c.pszB);
        EXPECT_EQ(CKapDoc::bSameTextFiles("C:\\cmp\\a.txt", "C:\\cmp\\b.txt"), c.bSame) << c.pszName;
        // Both orders are compared, because a loop that ends with the first file would miss the
        // extra line "c" when the longer file comes second.
        EXPECT_EQ(CKapDoc::bSameTextFiles("C:\\cmp\\b.txt", "C:\\cmp\\a.txt"), c.bSame) << c.pszName;
    }
    // a.txt is empty after the last case, so this also shows that a missing file is not treated as
    // an empty one.
    EXPECT_FALSE(CKapDoc::bSameTextFiles("C:\\cmp\\a.txt", "C:\\cmp\\missing.txt"));
}

TEST_F(ProjectFoldersTest, TemporaryDataFilesMustAllHoldData)
{
    CKapDoc doc;
    doc.SetPathName("c:\\jobs\\house.kqp", FALSE);
    CRTruss truss;
    truss.m_strDesignName = "T1";
    CStringArray aFiles;
    truss.vGetTempDataFiles(&doc, aFiles);
    // Without this check the loop over no files could pass for "all present", and aFiles[0] below
    // would be out of range.
    ASSERT_GT(aFiles.GetSize(), 0);
    EXPECT_FALSE(doc.bTempDataFilesPresent(&truss));
    const CString strFile = aFiles[0];
    const std::string strHost = DrivePath("c/jobs/tmp").string() + "/"
        + std::string((LPCTSTR)strFile.Mid(strFile.ReverseFind('\\') + 1));
    // A file of zero length does not count as present.
    WriteHostFile(strHost, "");
    EXPECT_FALSE(doc.bTempDataFilesPresent(&truss));
    WriteHostFile(strHost, "data");
    // Only the first file is filled, so the answer may be true only if the truss lists a single
    // file. Comparing with the size keeps the test right for longer lists.
    EXPECT_EQ(doc.bTempDataFilesPresent(&truss), aFiles.GetSize() == 1);
}

} // namespace

TEST_F(ProjectFoldersTest, AnUnsavedProjectKeepsItsDesignFilesInTheTemporaryFolder)
{
    char szTemp[MAX_PATH + 1] = {};
    GetTempPath(MAX_PATH, szTemp);
    CString strTemp = szTemp;
    // The checks below join names directly to this folder, which works only with its closing
    // backslash.
    ASSERT_EQ(strTemp.Right(1), CString("\\"));

    CKapDoc doc;
    EXPECT_EQ(doc.strGetWorkFolder(), CString());
    // The design folder comes without a closing backslash, so one is added before the comparison.
    EXPECT_EQ(doc.strGetDesignFolder() + "\\", strTemp);
    EXPECT_EQ(doc.strGetZqiPath("T1"), strTemp + "T1.zqi");
    EXPECT_EQ(doc.strGetZqiPathIn("T1", "TMP"), strTemp + "TMP\\T1.zqi");

    // As soon as the document has a path, its design files move from the temporary folder to the
    // job folder.
    doc.SetPathName("c:\\jobs\\house.kqp", FALSE);
    EXPECT_EQ(doc.strGetDesignFolder(), CString("C:\\JOBS"));
}

// Each truss's rewrite of its design file asks the "System" folder and the
// code file in it several times. A pass over many trusses (the open's, and
// the one after a command placed or renamed them) reads the settings files
// for all of them at once, not again for every truss.
TEST_F(ProjectFoldersTest, APassOverManyDesignFilesReadsTheSettingsForAllAtOnce)
{
    // The filler makes the settings file larger than 20000 bytes, so that each full read of it
    // stands out against the small design files.
    const std::string strNotes(20000, 'x');
    WriteHostFile(AppIni(), "[Directories]\r\nSystem=d:\\sys\\\r\n[Notes]\r\nText=" + strNotes + "\r\n");
    CKapDoc doc;
    doc.SetPathName("D:\\jobs\\pass\\pass.kqp", FALSE);
    std::filesystem::create_directories(DrivePath("d/jobs/pass"));
    CForcedDocScope forced(&doc);
    // aTrusses is filled with plain pointers; aOwned keeps the trusses alive until both passes are
    // done.
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    CRTrussAr aTrusses;
    for (int i = 1; i <= 12; ++i)
    {
        auto pTruss = std::make_unique<CRTruss>();
        pTruss->m_strMark.Format("T%d", i);
        pTruss->m_strDesignName = pTruss->m_strMark;
        WriteHostFile(DrivePath("d/jobs/pass/T" + std::to_string(i) + ".zqi"), "[Dim]\r\nState=1\r\n");
        aTrusses.Add(pTruss.get());
        aOwned.push_back(std::move(pTruss));
    }
    const struct
    {
        const char* pszName;
        std::function<void()> pass;
    } passes[] = {
        {"the open's", [&] {
             CRTrussAr aGirdersLost;
             doc.vRewriteDesignFilesAsOpened(aTrusses, aGirdersLost, nullptr);
         }},
        {"after a command", [&] { doc.vRewriteDesignFilesOf(aTrusses); }},
    };
    for (const auto& pass : passes)
    {
        // The state is set again before each pass, so that the second starts with the same design
        // state as the first.
        for (const auto& pTruss : aOwned)
            pTruss->m_nDesignState = 2;
        // "rchar:" is Linux's count of bytes a process has read through system calls. It includes
        // data served from the page cache, so repeated reads of one file are counted too.
        const long long nBefore = kvprocessio::llCounted("rchar:");
        pass.pass();
        // The limit is 4 * 20000 = 80000 bytes. One read of the settings per truss would come to
        // more than 12 * 20000 = 240000, while a few reads for the whole pass stay below it.
        EXPECT_LT(kvprocessio::llCounted("rchar:") - nBefore, 4 * (long long)strNotes.size()) << pass.pszName;
    }
}
