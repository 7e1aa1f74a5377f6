// A package save is whole or not made: a full disk at any write of it, a
// kill or a request to end the program at any moment of it, a folder it may
// not write to, each leave the package that was there as it was or put the
// whole new one in its place; what a killed save left is cleaned by the next
// save, which again holds every design file. A failure names the file and
// the system's reason.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "app/tests/PackageFilesSupport.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinWriteGuard.h"
#include "platform/win32/tests/KvChildRun.h"
#include "runtime/ZipFile.h"
#include "truss/Truss.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kv_viewerpackagefaulttest {

constexpr int nDesignFiles = 16;

class ViewerPackageFaultTest : public PackageDriverTest
{
protected:
    void SetUp() override
    {
        PackageDriverTest::SetUp();
        m_doc.SetPathName("c:\\jobs\\House\\House.kqp", FALSE);
        std::filesystem::create_directories(DrivePath("c/jobs/House"));
        std::filesystem::create_directories(DrivePath("c/out"));
        for (int i = 1; i <= nDesignFiles; ++i)
        {
            auto pTruss = std::make_unique<CRTruss>();
            pTruss->m_strMark.Format("T%d", i);
            pTruss->m_strDesignName = pTruss->m_strMark;
            pTruss->m_nDesignState = 2;
            WriteHostFile(DrivePath("c/jobs/House/T" + std::to_string(i) + ".zqi"),
                          "[Geo_ZOL]\r\nSpan=" + std::to_string(6000 + i) + "\r\n[Price]\r\nTotal=12\r\n");
            m_doc.pGetTrussAr()->Add(pTruss.get());
            m_trusses.push_back(std::move(pTruss));
        }
        m_pType = new CRWallType("Outer", 200.0, 0.0, 0.0, 0);
        m_doc.pGetWallTypeAr()->Add(m_pType);
        vAddWall(0);
    }
    void TearDown() override
    {
        KvSetWriteFault(0, 0);
        m_doc.pGetTrussAr()->RemoveAll();
        PackageDriverTest::TearDown();
    }
    void vAddWall(int i)
    {
        auto* pWall = new CRWall;
        pWall->PntStart = CGPoint(0, 300.0 * i, 0);
        pWall->PntEnd = CGPoint(10000, 300.0 * i, 0);
        pWall->pWallType = m_pType;
        m_doc.pGetWallAr()->Add(pWall);
    }
    // The package's member list, lower case; empty when it is no archive.
    static std::set<std::string> Members(const char* pszPackage)
    {
        CStringArray aNames;
        std::set<std::string> names;
        if (!bListArchive(pszPackage, aNames))
            return names;
        for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        {
            CString str = aNames[i];
            str.MakeLower();
            names.insert((LPCTSTR)str);
        }
        return names;
    }
    static int nDesignMembers(const std::set<std::string>& names)
    {
        int n = 0;
        for (const std::string& str : names)
            n += str.size() > 4 && str.compare(str.size() - 4, 4, ".zqi") == 0;
        return n;
    }
    // What a save may leave beside the package or in the packing folders.
    std::vector<std::string> Leftovers()
    {
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(DrivePath("c/out")))
            if (entry.path().filename() != "House.kqv")
                left.push_back(entry.path().filename().string());
        char szTemp[261] = {};
        GetTempPath(260, szTemp);
        const std::filesystem::path packing = KvToHostPath(CString(szTemp) + "TorvaneViewer\\~packing");
        if (std::filesystem::exists(packing))
            for (const auto& entry : std::filesystem::directory_iterator(packing))
                left.push_back("~packing/" + entry.path().filename().string());
        for (const auto& entry : std::filesystem::directory_iterator(DrivePath("c/jobs/House")))
            if (entry.is_directory())
                left.push_back("job/" + entry.path().filename().string());
        return left;
    }
    // The writes one save of the current model makes.
    long nWritesOfASave()
    {
        KvSetWriteFault(0, 0);
        EXPECT_TRUE(m_doc.bWriteViewerPackage("c:\\out\\Probe.kqv"));
        const long n = KvWritesCounted();
        std::filesystem::remove(DrivePath("c/out/Probe.kqv"));
        return n;
    }
    // A child process saves with the nth write marked, and its end status.
    int nSaveInAChild(long nNth, int nSignal)
    {
        const pid_t pid = fork();
        if (pid == 0)
        {
            KvSetWriteFault(nNth, 0, nSignal);
            _exit(m_doc.bWriteViewerPackage("c:\\out\\House.kqv") ? 0 : 1);
        }
        int nStatus = 0;
        waitpid(pid, &nStatus, 0);
        return nStatus;
    }

    CKapDoc m_doc;
    CRWallType* m_pType = nullptr;
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
};

TEST_F(ViewerPackageFaultTest, AFullDiskAtAnyWriteOfASaveLeavesTheOldPackageAndSaysWhichFileAndWhy)
{
    ASSERT_TRUE(m_doc.bWriteViewerPackage("c:\\out\\House.kqv"));
    const std::string strOld = ReadHostFile(DrivePath("c/out/House.kqv"));
    const std::set<std::string> old = Members("c:\\out\\House.kqv");
    ASSERT_EQ(nDesignMembers(old), nDesignFiles);
    ASSERT_EQ(old.count("house.kqp"), 1u);

    vAddWall(1);
    const long nWrites = nWritesOfASave();
    // The project copy, each design file copied and stripped, each zip step.
    ASSERT_GE(nWrites, 2 * nDesignFiles + 5);
    for (long n = 1; n <= nWrites; ++n)
    {
        SCOPED_TRACE("disk full from write " + std::to_string(n) + " of " + std::to_string(nWrites));
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox("\nDisk full while accessing ", IDOK);
        KvSetWriteFault(n, ENOSPC);
        EXPECT_FALSE(m_doc.bWriteViewerPackage("c:\\out\\House.kqv"));
        KvSetWriteFault(0, 0);
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        const std::string strText = (LPCTSTR)CKvTestDriver::MessageBoxes()[0].strText;
        // The project copy's writer says it in its own words, every other
        // step in the package's.
        EXPECT_TRUE(strText.rfind("Error saving of kqv-file!\nDisk full while accessing ", 0) == 0 ||
                    strText.rfind("An error has occurred when writing the project. It's not certain that it is "
                                  "possible to open the project again.\nDisk full while accessing ",
                                  0) == 0)
            << strText;
        EXPECT_NE(strText.find(":\\"), std::string::npos) << "the file is named: " << strText;
        EXPECT_EQ(strText.find(".~kv"), std::string::npos) << "the package, not its name while built: " << strText;
        EXPECT_TRUE(ReadHostFile(DrivePath("c/out/House.kqv")) == strOld);
        EXPECT_EQ(Leftovers(), std::vector<std::string>());
    }
    CKvTestDriver::Reset();
    ASSERT_TRUE(m_doc.bWriteViewerPackage("c:\\out\\House.kqv"));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_EQ(Members("c:\\out\\House.kqv"), old);
    EXPECT_FALSE(ReadHostFile(DrivePath("c/out/House.kqv")) == strOld) << "the new model went in";
}

// Killed (SIGKILL) at twenty moments of a save, the old package stays whole;
// the next save cleans what the killed one left and holds every design file.
// Asked to end (SIGTERM) at the same moments, the save finishes first: the
// new package is whole in its place, nothing is left beside it, and only
// then does the program end.
TEST_F(ViewerPackageFaultTest, AKillOrAnEndRequestAtTwentyMomentsOfASaveLeavesAWholePackage)
{
    ASSERT_TRUE(m_doc.bWriteViewerPackage("c:\\out\\House.kqv"));
    const std::string strOld = ReadHostFile(DrivePath("c/out/House.kqv"));
    const std::set<std::string> members = Members("c:\\out\\House.kqv");
    vAddWall(1);
    const long nWrites = nWritesOfASave();
    ASSERT_GE(nWrites, 20);
    for (int i = 0; i < 20; ++i)
    {
        const long nNth = 1 + i * (nWrites - 1) / 19;
        SCOPED_TRACE("at write " + std::to_string(nNth) + " of " + std::to_string(nWrites));

        int nStatus = nSaveInAChild(nNth, SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGKILL) << nStatus;
        EXPECT_TRUE(ReadHostFile(DrivePath("c/out/House.kqv")) == strOld);
        EXPECT_EQ(Members("c:\\out\\House.kqv"), members);

        nStatus = nSaveInAChild(nNth, SIGTERM);
        ASSERT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGTERM) << "ends as asked: " << nStatus;
        EXPECT_FALSE(ReadHostFile(DrivePath("c/out/House.kqv")) == strOld) << "the save ran to its end";
        EXPECT_EQ(Members("c:\\out\\House.kqv"), members);
        EXPECT_EQ(Leftovers(), std::vector<std::string>());
        WriteHostFile(DrivePath("c/out/House.kqv"), strOld);

        // Killed again, then saved: nothing of the killed save gets in the way.
        nSaveInAChild(nNth, SIGKILL);
        CKvTestDriver::Reset();
        ASSERT_TRUE(m_doc.bWriteViewerPackage("c:\\out\\House.kqv"));
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
        EXPECT_EQ(Members("c:\\out\\House.kqv"), members);
        EXPECT_EQ(Leftovers(), std::vector<std::string>());
        WriteHostFile(DrivePath("c/out/House.kqv"), strOld);
    }
}

// A save killed while the price-free copies stood in the job folder of an
// opened package made the next save find "its" copies there and pack none.
TEST_F(ViewerPackageFaultTest, CopiesLeftByAKilledSaveInTheJobFolderNeverTakeTheNextSavesPlace)
{
    for (const char* pszFolder : {"c/jobs/House/KapViewerExport", "c/jobs/House/KapViewerExport/deeper"})
        std::filesystem::create_directories(DrivePath(pszFolder));
    for (int i = 1; i <= nDesignFiles; ++i)
        WriteHostFile(DrivePath("c/jobs/House/KapViewerExport/T" + std::to_string(i) + ".zqi"), "stale");
    ASSERT_TRUE(m_doc.bWriteViewerPackage("c:\\out\\House.kqv"));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_EQ(nDesignMembers(Members("c:\\out\\House.kqv")), nDesignFiles);

    CKapDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument("c:\\out\\House.kqv"));
    // A killed save's folder in the unpack folder goes when the package is
    // opened again.
    const CString strJob = opened.strGetJobFolder();
    CreateDirectory(strJob + "KapViewerExport", nullptr);
    WriteHostFile(std::filesystem::path(KvToHostPath(strJob + "KapViewerExport\\T1.zqi")), "stale");
    CKapDoc again;
    ASSERT_TRUE(again.OnOpenDocument("c:\\out\\House.kqv"));
    const CString strAgain = again.strGetJobFolder();
    EXPECT_EQ(GetFileAttributes(strAgain + "KapViewerExport"), INVALID_FILE_ATTRIBUTES) << (LPCTSTR)strAgain;
}

TEST_F(ViewerPackageFaultTest, ASaveIntoAReadOnlyFolderSaysWhichFileAndWhyAndLeavesTheOldPackage)
{
    std::filesystem::create_directories(DrivePath("c/ro"));
    WriteHostFile(DrivePath("c/ro/House.kqv"), "old package");
    std::filesystem::permissions(DrivePath("c/ro"), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
    const std::string strShown = kvchildrun::RunInChild({0, true}, [&] {
        CKvTestDriver::AnswerMessageBox("Error saving of kqv-file!", IDOK);
        if (m_doc.bWriteViewerPackage("c:\\ro\\House.kqv"))
            return std::string("saved");
        return CKvTestDriver::MessageBoxes().empty() ? std::string("nothing said")
                                                     : std::string((LPCTSTR)CKvTestDriver::MessageBoxes()[0].strText);
    });
    std::filesystem::permissions(DrivePath("c/ro"), std::filesystem::perms::owner_all);
    EXPECT_EQ(strShown, "Error saving of kqv-file!\nAccess to c:\\ro\\House.kqv was denied.");
    EXPECT_EQ(ReadHostFile(DrivePath("c/ro/House.kqv")), "old package");
}

} // namespace kv_viewerpackagefaulttest
