// The viewer package: one archive with the project written for the viewer,
// the sheet files and the bitmaps the 3D view needs; a missing listed file is
// reported and the package still made; the project keeps its own path, stays
// modified, and gets its flags back.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "runtime/ZipFile.h"
#include "truss/Truss.h"
#include "runtime/tests/DriverTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace kv_viewerpackagetest {

const char* const g_apszBitmaps[] = {"plate01.bmp", "plate02.bmp", "plate03.bmp", "plate04.bmp", "plywood.bmp"};

class ViewerPackageTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("c:\\jobs\\House\\House.kqp", FALSE);
        std::filesystem::create_directories(DrivePath("c/jobs/House"));
        std::filesystem::create_directories(DrivePath("c/out"));
        for (const char* psz : g_apszBitmaps)
            WriteHostFile(DrivePath(std::string("c/kap/exe/") + psz), "BM");
        // The textures the project's settings name are installed with the program.
        for (int n : {4, 5, 6, 8, 7, 16, 10, 11, 13, 14, 15, 20, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37})
            if (!m_doc.strGetCommonText(n).IsEmpty())
                WriteHostFile(DrivePath(std::string("c/kap/exe/") + (LPCTSTR)m_doc.strGetCommonText(n)), "BM");
        // The sheet files the print settings name, in the system folder.
        const CRPrint& print = m_doc.pGetProjectData()->m_print;
        for (const CString& str : {print.GetText(0), print.GetText(2), print.strFrameFile})
            if (!str.IsEmpty())
                WriteHostFile(DrivePath(std::string("c/kap/sys/") + (LPCTSTR)str), "sheet");
        WriteHostFile(DrivePath(std::string("c/kap/sys/lang_") + (LPCTSTR)print.strLanguage + ".int"), "lang");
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
    // Nothing is left behind: the price-free copies' folder goes again.
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/House/KapViewerExport")));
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

} // namespace kv_viewerpackagetest
