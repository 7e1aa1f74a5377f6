// The viewer package: one archive with the project written for the viewer,
// the sheet files and the bitmaps the 3D view needs; a missing listed file is
// reported and the package still made; the project keeps its own path, stays
// modified, and gets its flags back.
#include "app/KapDoc.h"
#include "app/KapDocLifecyclePaths.h"
#include "app/ViewerPackage.h"
#include "designlink/tests/SignInTestSupport.h"
#include "app/RProjectData.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "runtime/ZipFile.h"
#include "truss/Truss.h"
#include "trussedit/RDesignLinks.h"
#include "app/tests/PackageFilesSupport.h"
#include "platform/win32/tests/KvChildRun.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include "runtime/WriteLeftovers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <sys/resource.h>

namespace kv_viewerpackagetest {

const char* const g_apszBitmaps[] = {"plate01.bmp", "plate02.bmp", "plate03.bmp", "plate04.bmp", "plywood.bmp"};

class ViewerPackageTest : public PackageDriverTest
{
protected:
    void SetUp() override
    {
        PackageDriverTest::SetUp();
        m_doc.SetPathName("c:\\jobs\\House\\House.kqp", FALSE);
        std::filesystem::create_directories(DrivePath("c/jobs/House"));
        std::filesystem::create_directories(DrivePath("c/out"));
    }
    // The names of the package's entries, lower case.
    std::set<std::string> Entries(const char* pszPackage)
    {
        const std::filesystem::path out = DrivePath("c/unpacked");
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        EXPECT_EQ(nUnzipArchive(pszPackage, "c:\\unpacked", 1), 0);
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
        {
            std::string str = entry.path().filename().string();
            for (char& ch : str)
                ch = char(std::tolower((unsigned char)ch));
            names.insert(str);
        }
        return names;
    }
    CKapDoc m_doc;
};

TEST_F(ViewerPackageTest, PackageHoldsTheViewerProjectSheetsAndBitmapsAndTheProjectKeepsItsPath)
{
    CRProjectData* pData = m_doc.pGetProjectData();
    pData->m_bViewerWritten = 0;
    pData->m_bBackground = 0;
    pData->m_bUseLayers = 1;
    m_doc.SetModifiedFlag(FALSE);
    const CString strPath = m_doc.GetPathName();
    // An old package of that name is replaced.
    WriteHostFile(DrivePath("c/out/House.kqv"), "old");

    m_doc.vWriteViewerPackage("c:\\out\\House.kqv", true, false, "");

    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    const std::set<std::string> names = Entries("c:\\out\\House.kqv");
    EXPECT_EQ(names.count("house.kqp"), 1u);
    for (const char* psz : g_apszBitmaps)
        EXPECT_EQ(names.count(psz), 1u) << psz;
    EXPECT_EQ(names.count("frame01.sec"), 1u);

    // The project inside was written for the viewer.
    std::ifstream in(DrivePath("c/unpacked/House.kqp"), std::ios::binary);
    std::string strHead(80, '\0');
    in.read(strHead.data(), 80);
    EXPECT_NE(strHead.find("Halvaro version"), std::string::npos) << strHead;

    EXPECT_EQ(m_doc.GetPathName(), strPath);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(pData->m_bViewerWritten, 0);
    EXPECT_EQ(pData->m_bBackground, 0);
    EXPECT_EQ(pData->m_bUseLayers, 1);
    EXPECT_EQ(m_doc.strGetCommonText(24), pData->m_print.strFrameFile);
    // Nothing is left behind: the price-free copies' folder goes again, and
    // the package was built beside the old one and took its place.
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/out") / (LPCTSTR)strInTheMakingName("House.kqv", "part")));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/House/KapViewerExport")));
}

TEST_F(ViewerPackageTest, AnotherCopyPackingAProjectOfTheSameNameKeepsItsProjectCopyAndThisPackageItsOwn)
{
    char szTemp[261] = {};
    ASSERT_GT(GetTempPath(260, szTemp), 0u);
    const CString strTemp = CString(szTemp) + (CString(szTemp).Right(1) == "\\" ? "" : "\\");
    CreateDirectory(strTemp + "TorvaneViewer", nullptr);
    // The other copy is half-way through its own package of a "House".
    CAnotherCopy other([&] {
        const CString strFolder = kvlifecycle::strClaimUnpackFolder(strTemp + "TorvaneViewer\\~packing", "House");
        WriteHostFile(std::filesystem::path(KvToHostPath(strFolder + "House.kqp")), "the other project");
        return !strFolder.IsEmpty();
    });
    ASSERT_TRUE(other.bReady());

    ASSERT_TRUE(m_doc.bWriteViewerPackage("c:\\out\\House.kqv"));
    Entries("c:\\out\\House.kqv");
    EXPECT_NE(ReadHostFile(DrivePath("c/unpacked/House.kqp")).find("Halvaro version"), std::string::npos)
        << "the package holds this copy's project";
    const CString strOthers = strTemp + "TorvaneViewer\\~packing\\House\\House.kqp";
    EXPECT_EQ(ReadHostFile(std::filesystem::path(KvToHostPath(strOthers))), "the other project");
    EXPECT_EQ(GetFileAttributes(strTemp + "TorvaneViewer\\~packing\\House (2)"), INVALID_FILE_ATTRIBUTES)
        << "this copy's project copy went with the package";
}

TEST_F(ViewerPackageTest, AListedBitmapThatIsMissingIsReportedAndThePackageStillMade)
{
    std::filesystem::remove(DrivePath("c/kap/exe/plywood.bmp"));
    CKvTestDriver::AnswerMessageBox("Error saving of kqv-file!", IDOK);

    m_doc.vWriteViewerPackage("c:\\out\\House.kqv", false, true, "");

    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    const std::set<std::string> names = Entries("c:\\out\\House.kqv");
    EXPECT_EQ(names.count("house.kqp"), 1u);
    EXPECT_EQ(names.count("frame01.sec"), 1u) << "later steps still run";
}

TEST_F(ViewerPackageTest, AnArchiveThatCannotBeMadeStopsWithTheMessage)
{
    CKvTestDriver::AnswerMessageBox("Error saving of kqv-file!", IDOK);
    m_doc.vWriteViewerPackage("c:\\no such folder\\House.kqv", false, false, "");
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/no such folder/House.kqv")));
}

TEST_F(ViewerPackageTest, APackageThatCannotBeMadeLeavesTheOldOneAsItWas)
{
    WriteHostFile(DrivePath("c/out/House.kqv"), "old package");
    // The new package cannot be made where it is built.
    std::filesystem::create_directories(DrivePath("c/out") / (LPCTSTR)strInTheMakingName("House.kqv", "part") / "blocked");
    CKvTestDriver::AnswerMessageBox("Error saving of kqv-file!", IDOK);

    m_doc.vWriteViewerPackage("c:\\out\\House.kqv", false, false, "");

    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(ReadHostFile(DrivePath("c/out/House.kqv")), "old package");
}

TEST_F(ViewerPackageTest, DesignFilesGoWithoutPricesAndPdfsOncePerDesignName)
{
    // Two trusses of one design, a third of another that has no PDF.
    CRTruss a, b, c;
    a.m_strMark = "T1";
    a.m_strDesignName = "T1";
    b.m_strMark = "T1";
    b.m_strDesignName = "T1";
    c.m_strMark = "T2";
    c.m_strDesignName = "T2";
    for (CRTruss* p : {&a, &b, &c})
    {
        p->m_nDesignState = 2;
        m_doc.pGetTrussAr()->Add(p);
    }
    for (const char* psz : {"T1", "T2"})
        WriteHostFile(DrivePath(std::string("c/jobs/House/") + psz + ".zqi"),
                      "[Geo_ZOL]\r\nSpan=6000\r\n[Price]\r\nTotal=12\r\n[Price_Ladder]\r\nA=1\r\n[Profit]\r\nB=2\r\n");
    WriteHostFile(DrivePath("c/pdf/T1.pdf"), "%PDF");

    CStringArray aPdfs;
    int nFound = -1, nDesigned = -1;
    m_doc.vGetTrussPdfFiles("c:\\pdf", aPdfs, &nFound, &nDesigned);
    ASSERT_EQ(aPdfs.GetSize(), 1);
    EXPECT_EQ(aPdfs[0], CString("c:\\pdf\\t1.pdf"));
    EXPECT_EQ(nFound, 1);
    EXPECT_EQ(nDesigned, 2);

    m_doc.vWriteViewerPackage("c:\\out\\House.kqv", false, false, "c:\\pdf");
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    const std::set<std::string> names = Entries("c:\\out\\House.kqv");
    EXPECT_EQ(names.count("t1.zqi"), 1u);
    EXPECT_EQ(names.count("t2.zqi"), 1u);
    EXPECT_EQ(names.count("t1.pdf"), 1u);
    std::filesystem::path zqi;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DrivePath("c/unpacked")))
        if (entry.path().filename() == "T1.zqi")
            zqi = entry.path();
    ASSERT_FALSE(zqi.empty());
    std::ifstream in(zqi, std::ios::binary);
    const std::string strZqi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(strZqi.find("Span=6000"), std::string::npos);
    EXPECT_EQ(strZqi.find("[Price"), std::string::npos);
    EXPECT_EQ(strZqi.find("[Profit]"), std::string::npos);
    // The job's own design files keep their prices.
    EXPECT_EQ(GetPrivateProfileInt("Price", "Total", 0, "c:\\jobs\\House\\T1.zqi"), 12u);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/House/KapViewerExport")));
    m_doc.pGetTrussAr()->RemoveAll();
}

// The package as a zip tool nobody here wrote reads it: exactly the entries
// the project asks for, each with the bytes of the file it was taken from
// (the design files without their prices), and the project inside opens as
// the model that was written.
TEST_F(ViewerPackageTest, UnzipFindsEveryEntryTheProjectAsksForWithItsBytesAndNothingElse)
{
    // The two T1 differ in plies, so each has a design of its own beside
    // the file under their mark; T2's design and mark files are one; T3 has
    // no design.
    const struct
    {
        const char* pszMark;
        int nPlies;
        short nState;
    } aTrusses[] = {{"T1", 1, 2}, {"T1", 2, 2}, {"T2", 1, 2}, {"T3", 1, 0}};
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    for (const auto& t : aTrusses)
    {
        aOwned.push_back(std::make_unique<CRTruss>());
        aOwned.back()->m_strMark = aOwned.back()->m_strDesignName = t.pszMark;
        aOwned.back()->m_nPlies = t.nPlies;
        aOwned.back()->m_nDesignState = t.nState;
        aOwned.back()->m_Pnt[1] = CGPoint(4000.0, 0.0);
        m_doc.pGetTrussAr()->Add(aOwned.back().get());
    }
    m_doc.pGetCommon()->vSetInt(100, 1);
    m_doc.pGetDesignLinks()->vRebuild(&m_doc);
    const std::string strFirst = (LPCTSTR)aOwned[0]->m_strDesignName, strSecond = (LPCTSTR)aOwned[1]->m_strDesignName;
    ASSERT_NE(strFirst, "T1");
    ASSERT_NE(strSecond, strFirst);
    const std::string strPriced = "[Price]\r\nTotal=12\r\n[Price_Ladder]\r\nA=1\r\n[Profit]\r\nB=2\r\n";
    const std::vector<std::string> aDesignFiles = {strFirst, strSecond, "T1", "T2"};
    for (const std::string& str : aDesignFiles)
        WriteHostFile(DrivePath("c/jobs/House/" + str + ".zqi"), "[Geo_ZOL]\r\nSpan=" + str + "\r\n" + strPriced);
    WriteHostFile(DrivePath("c/jobs/House/US001"), "picture US001");
    WriteHostFile(DrivePath("c/jobs/House/notes.txt"), "not the viewer's");
    m_doc.pGetCommon()->vSetText(4, "brick.bmp");
    WriteHostFile(DrivePath("c/kap/exe/brick.bmp"), "BM brick");
    auto* pType = new CRWallType("Outer", 200.0, 0.0, 0.0, 0);
    pType->m_strTexture = "stone.bmp";
    m_doc.pGetWallTypeAr()->Add(pType);
    WriteHostFile(DrivePath("c/kap/exe/stone.bmp"), "BM stone");
    // The first T1's PDF under its design, the second's only under the mark.
    WriteHostFile(DrivePath("c/pdf/" + strFirst + ".pdf"), "%PDF first T1");
    WriteHostFile(DrivePath("c/pdf/T1.pdf"), "%PDF T1");
    WriteHostFile(DrivePath("c/pdf/T2.pdf"), "%PDF T2");
    WriteHostFile(DrivePath("c/pdf/T3.pdf"), "%PDF of no design");

    // The entries and where each comes from; the project and the design
    // files are compared below.
    std::map<std::string, std::filesystem::path> expected = {
        {"House.kqp", {}},
        {"US001", DrivePath("c/jobs/House/US001")},
        {strFirst + ".pdf", DrivePath("c/pdf/" + strFirst + ".pdf")},
        {"T1.pdf", DrivePath("c/pdf/T1.pdf")},
        {"T2.pdf", DrivePath("c/pdf/T2.pdf")},
    };
    for (const std::string& str : aDesignFiles)
        expected[str + ".zqi"] = std::filesystem::path();
    CStringArray aTextures, aForms;
    vListTextureFiles(&m_doc, aTextures);
    vListPrintFormFiles(&m_doc, aForms);
    for (INT_PTR i = 0; i < aTextures.GetSize(); ++i)
        expected[(LPCTSTR)aTextures[i]] = DrivePath(std::string("c/kap/exe/") + (LPCTSTR)aTextures[i]);
    for (INT_PTR i = 0; i < aForms.GetSize(); ++i)
        expected[(LPCTSTR)aForms[i]] = DrivePath(std::string("c/kap/sys/") + (LPCTSTR)aForms[i]);
    ASSERT_EQ(expected.count("brick.bmp") + expected.count("stone.bmp") + expected.count("plywood.bmp"), 3u);

    m_doc.vWriteViewerPackage("c:\\out\\House.kqv", false, false, "c:\\pdf");
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    const std::string strZip = DrivePath("c/out/House.kqv").string();
    auto strRun = [](const std::string& strCommand) {
        std::string strOut;
        if (FILE* f = popen(strCommand.c_str(), "r"))
        {
            char sz[4096];
            for (size_t n; (n = fread(sz, 1, sizeof sz, f)) > 0;)
                strOut.append(sz, n);
            EXPECT_EQ(pclose(f), 0) << strCommand;
        }
        return strOut;
    };
    std::set<std::string> listed;
    std::istringstream list(strRun("unzip -Z1 '" + strZip + "'"));
    for (std::string strLine; std::getline(list, strLine);)
        listed.insert(strLine);
    std::set<std::string> wanted;
    for (const auto& [strName, source] : expected)
        wanted.insert(strName);
    EXPECT_EQ(listed, wanted);
    for (const auto& [strName, source] : expected)
        if (!source.empty())
            EXPECT_EQ(strRun("unzip -p '" + strZip + "' '" + strName + "'"), ReadHostFile(source)) << strName;
    for (const std::string& str : aDesignFiles)
    {
        const std::string strCopy = strRun("unzip -p '" + strZip + "' '" + str + ".zqi'");
        EXPECT_NE(strCopy.find("[Geo_ZOL]\r\nSpan=" + str + "\r\n"), std::string::npos) << str;
        EXPECT_EQ(strCopy.find("Price"), std::string::npos) << str;
        EXPECT_EQ(strCopy.find("Profit"), std::string::npos) << str;
    }

    // The program's own reader: the package opens as the trusses written,
    // their design files beside the project it unpacked.
    CKapDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument("c:\\out\\House.kqv"));
    ASSERT_EQ(opened.pGetTrussAr()->GetSize(), INT_PTR(std::size(aTrusses)));
    for (size_t i = 0; i < std::size(aTrusses); ++i)
    {
        const CRTruss* pTruss = opened.pGetTrussAr()->pGetTruss(INT_PTR(i));
        EXPECT_EQ(pTruss->m_strMark, aTrusses[i].pszMark) << i;
        EXPECT_EQ(pTruss->m_strDesignName, aOwned[i]->m_strDesignName) << i;
        EXPECT_EQ(pTruss->bDesignFileExists(&opened), aTrusses[i].nState != 0) << i;
    }
    Entries("c:\\out\\House.kqv");
    EXPECT_TRUE(strRun("unzip -p '" + strZip + "' House.kqp") == ReadHostFile(DrivePath("c/unpacked/House.kqp")));
    m_doc.pGetDesignLinks()->vRemoveAll();
    m_doc.pGetTrussAr()->RemoveAll();
}

// A plan changed since it was signed goes out signed by the user signed in
// now, as the package's own project shows when it is opened.
TEST_F(ViewerPackageTest, APackageOfAChangedPlanNamesTheSignedInUserAsItsDesigner)
{
    pSignInAnna();
    WriteHostFile(DrivePath("c/sig/anna.png"), "signature");
    WriteHostFile(DrivePath("c/sig/ab.png"), "initials");
    CRTruss truss;
    truss.m_strMark = truss.m_strDesignName = "T1";
    truss.m_Pnt[1] = CGPoint(4000, 0);
    m_doc.pGetTrussAr()->Add(&truss);

    const bool bWritten = m_doc.bWriteViewerPackage("c:\\out\\House.kqv");
    m_doc.pGetTrussAr()->RemoveAll();
    vDestroySignRecords();
    ASSERT_TRUE(bWritten);
    CKapDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument("c:\\out\\House.kqv"));
    CRProjectSignatures& signatures = *opened.pGetSignatures();
    EXPECT_EQ(signatures.strGetName(CRProjectSignatures::ROLE_DESIGNED), CString("Anna Berg"));
    // The pictures of the signature go with it, under the keys it names.
    const std::set<std::string> names = Entries("c:\\out\\House.kqv");
    for (CString strKey : {signatures.m_strSignatureKey[0], signatures.m_strInitialsKey[0]})
    {
        ASSERT_FALSE(strKey.IsEmpty());
        strKey.MakeLower();
        EXPECT_EQ(names.count((LPCTSTR)strKey), 1u) << (LPCTSTR)strKey;
    }
}

// Closing a changed project asks; the question's answers are kept to.
TEST_F(ViewerPackageTest, ClosingAChangedProjectAsksAndYesWritesItIntoItsPackage)
{
    m_doc.SetPathName("c:\\out\\House.kqv", FALSE);
    CKapDoc unchanged;
    EXPECT_FALSE(unchanged.SaveModified()) << "without a main window";
    CWinApp app("ViewerPackageTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    EXPECT_TRUE(unchanged.SaveModified());
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "an unchanged project closes without a question";

    m_doc.vSetModified(false);
    const struct
    {
        int nAnswer;
        BOOL bCloses;
        bool bWritten;
    } aCases[] = {{IDCANCEL, FALSE, false}, {IDNO, TRUE, false}, {IDYES, TRUE, true}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nAnswer);
        std::filesystem::remove(DrivePath("c/out/House.kqv"));
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox("Save changes to House.kqv?", c.nAnswer);
        EXPECT_EQ(m_doc.SaveModified(), c.bCloses);
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        EXPECT_EQ(std::filesystem::exists(DrivePath("c/out/House.kqv")), c.bWritten);
    }
    EXPECT_EQ(Entries("c:\\out\\House.kqv").count("house.kqp"), 1u);
    EXPECT_FALSE(m_doc.IsModified()) << "the written package holds every change";

    // A package that cannot be written keeps the project open.
    m_doc.vSetModified(false);
    m_doc.SetPathName("c:\\no such folder\\House.kqv", FALSE);
    CKvTestDriver::Reset();
    CKvTestDriver::AnswerMessageBox("Save changes to House.kqv?", IDYES);
    CKvTestDriver::AnswerMessageBox("Error saving of kqv-file!", IDOK);
    EXPECT_FALSE(m_doc.SaveModified());
    EXPECT_TRUE(m_doc.IsModified());
    app.m_pMainWnd = nullptr;
}

// The package is how an edited project leaves the program: opened again it
// is the same model, and written once more it is the same project file.
TEST_F(ViewerPackageTest, AnOpenedPackageIsTheModelThatWasWritten)
{
    CRLayers* pLayers = m_doc.pGetLayers();
    const int nUpper = pLayers->nAddLayer("Upper floor", false);
    auto* pOuter = new CRWallType("Outer", 200.0, 0.0, 0.0, 0);
    auto* pInner = new CRWallType("Inner", 95.0, 0.0, 0.0, 0);
    m_doc.pGetWallTypeAr()->Add(pOuter);
    m_doc.pGetWallTypeAr()->Add(pInner);
    m_doc.vSetCurrentWallType(pInner);
    const struct
    {
        CGPoint a, b;
        CRWallType* pType;
        int nLayer;
    } aWalls[] = {{CGPoint(0, 0, 0), CGPoint(10000, 0, 0), pOuter, 0},
                  {CGPoint(10000, 0, 0), CGPoint(10000, 6000, 0), pOuter, 0},
                  {CGPoint(2500, 0, 0), CGPoint(2500, 6000, 0), pInner, nUpper}};
    for (const auto& w : aWalls)
    {
        auto* pWall = new CRWall;
        pWall->PntStart = w.a;
        pWall->PntEnd = w.b;
        pWall->pWallType = w.pType;
        pWall->vSetLayer(w.nLayer);
        m_doc.pGetWallAr()->Add(pWall);
    }
    ASSERT_TRUE(m_doc.bWriteViewerPackage("c:\\out\\House.kqv"));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    CKapDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument("c:\\out\\House.kqv"));
    ASSERT_EQ(opened.pGetWallAr()->GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        auto* pWall = static_cast<CRWall*>(opened.pGetWallAr()->GetAt(i));
        EXPECT_TRUE(pWall->PntStart.bNear2D(aWalls[i].a));
        EXPECT_TRUE(pWall->PntEnd.bNear2D(aWalls[i].b));
        ASSERT_NE(pWall->pWallType, nullptr);
        EXPECT_EQ(pWall->pWallType->m_strName, aWalls[i].pType->m_strName);
        EXPECT_EQ(pWall->nGetLayer(), aWalls[i].nLayer);
    }
    ASSERT_EQ(opened.pGetWallTypeAr()->GetSize(), m_doc.pGetWallTypeAr()->GetSize());
    EXPECT_EQ(opened.pGetCurrentWallType()->m_strName, "Inner");
    EXPECT_EQ(*opened.pGetLayers(), *pLayers);

    // Every value, not only those looked at above: once opened, a project
    // goes through the package and back without a byte changing.
    std::filesystem::create_directories(DrivePath("c/again"));
    ASSERT_TRUE(opened.bWriteViewerPackage("c:\\again\\House.kqv"));
    CKapDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument("c:\\again\\House.kqv"));
    ASSERT_TRUE(reopened.bWriteViewerPackage("c:\\out\\House.kqv"));
    Entries("c:\\again\\House.kqv");
    const std::string strFirst = ReadHostFile(DrivePath("c/unpacked/House.kqp"));
    Entries("c:\\out\\House.kqv");
    EXPECT_TRUE(ReadHostFile(DrivePath("c/unpacked/House.kqp")) == strFirst);
}

// A kill at any moment of a large package save finds the old package or the
// new one, whole; a full disk leaves the old package as it was and says so.
TEST_F(ViewerPackageTest, AKillOrAFullDiskDuringALargePackageSaveLeavesAWholePackage)
{
    auto* pType = new CRWallType("Outer", 200.0, 0.0, 0.0, 0);
    m_doc.pGetWallTypeAr()->Add(pType);
    auto vAddWalls = [&](int nCount) {
        for (int i = 0; i < nCount; ++i)
        {
            auto* pWall = new CRWall;
            pWall->PntStart = CGPoint(0, 300.0 * i, 0);
            pWall->PntEnd = CGPoint(10000, 300.0 * i, 0);
            pWall->pWallType = pType;
            m_doc.pGetWallAr()->Add(pWall);
        }
    };
    vAddWalls(1);
    ASSERT_TRUE(m_doc.bWriteViewerPackage("c:\\out\\House.kqv"));
    const std::string strOld = ReadHostFile(DrivePath("c/out/House.kqv"));

    // The new package: a plan of many walls and a picture that does not pack
    // small, so that a save takes long enough to be cut anywhere.
    vAddWalls(20000);
    std::string strPicture(6 << 20, '\0');
    std::mt19937 random(11);
    for (char& ch : strPicture)
        ch = char(random());
    WriteHostFile(DrivePath("c/kap/exe/plate01.bmp"), strPicture);
    const std::uintmax_t nPicture = strPicture.size();

    auto vSaveInAChild = [&](int nDelayUs) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            _exit(m_doc.bWriteViewerPackage("c:\\out\\House.kqv") ? 0 : 1);
        if (nDelayUs >= 0)
        {
            usleep(nDelayUs);
            kill(pid, SIGKILL);
        }
        waitpid(pid, nullptr, 0);
    };
    bool bSawNew = false;
    for (int nDelayUs : {0, 2000, 10000, 30000, 60000, 100000, 150000, 180000, 215000, 250000, 400000, 700000, 1200000, -1})
    {
        SCOPED_TRACE(nDelayUs < 0 ? std::string("not killed") : "killed after " + std::to_string(nDelayUs) + " us");
        vSaveInAChild(nDelayUs);
        if (ReadHostFile(DrivePath("c/out/House.kqv")) == strOld)
        {
            EXPECT_GE(nDelayUs, 0) << "a save that ran to its end left the old package";
            continue;
        }
        // Not the old one: then the new one, every entry complete.
        const std::set<std::string> names = Entries("c:\\out\\House.kqv");
        EXPECT_EQ(names.count("house.kqp"), 1u);
        ASSERT_EQ(names.count("plate01.bmp"), 1u);
        EXPECT_EQ(std::filesystem::file_size(DrivePath("c/unpacked/plate01.bmp")), nPicture);
        bSawNew = true;
        WriteHostFile(DrivePath("c/out/House.kqv"), strOld);
    }
    EXPECT_TRUE(bSawNew);

    // The file-size limit (`ulimit -f`) stands in for a full disk: the
    // program is not ended by the limit's signal, the package cannot be
    // written, the user is told why, and the old package stays.
    const std::string strShown = kvchildrun::RunInChild({1 << 20, false}, [&] {
        CKvTestDriver::AnswerMessageBox("Disk full while accessing", IDOK);
        const bool bSaved = m_doc.bWriteViewerPackage("c:\\out\\House.kqv");
        if (bSaved)
            return std::string("saved");
        return CKvTestDriver::MessageBoxes().size() == 1 ? std::string((LPCTSTR)CKvTestDriver::MessageBoxes()[0].strText)
                                                         : std::string("not one message");
    });
    // The project copy is what first meets the limit; its writer says so.
    EXPECT_EQ(strShown.find("An error has occurred when writing the project."), 0u) << strShown;
    EXPECT_NE(strShown.find("\nDisk full while accessing "), std::string::npos) << strShown;
    EXPECT_NE(strShown.find("House.kqp."), std::string::npos) << "names the file: " << strShown;
    EXPECT_EQ(ReadHostFile(DrivePath("c/out/House.kqv")), strOld);
}

} // namespace kv_viewerpackagetest
