// A design file that the profile cache made empty on disk only because an
// open holds it is no design file: whoever asks whether a truss has one gets
// the answer its design state gives.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/tests/KvMappedChange.h"
#include "platform/win32/tests/KvProcessIo.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// The cache is on as in the running program: the main window's test flags
// (43 set) on the application's own thread.
class DesignFileHeldTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        m_pManager = std::make_unique<CMTSingletonManager>();
        vProfileInitCalling(82);
        bSetProfileFlag(2, 1);
        m_pApp = std::make_unique<CWinApp>("DesignFileHeldTest");
        m_pApp->m_nThreadID = GetCurrentThreadId();
        m_pApp->m_pMainWnd = &m_mainWnd;
        m_flags.vSetOwner(&m_mainWnd);
        m_doc.SetPathName("D:\\jobs\\held\\held.kqp", FALSE);
        std::filesystem::create_directories(DrivePath("d/jobs/held"));
        m_truss.m_strMark = m_truss.m_strDesignName = "T1";
    }
    void TearDown() override
    {
        vCloseAllProfiles();
        m_flags.vSetOwner(nullptr);
        m_pApp->m_pMainWnd = nullptr;
        m_pApp.reset();
        m_pManager.reset();
        RuntimeDrivesTest::TearDown();
    }
    std::filesystem::path Host() const { return DrivePath("d/jobs/held/T1.zqi"); }
    std::unique_ptr<CMTSingletonManager> m_pManager;
    std::unique_ptr<CWinApp> m_pApp;
    CWnd m_mainWnd;
    CRTestFlags m_flags;
    CKapDoc m_doc;
    CRTruss m_truss;
};
} // namespace

TEST_F(DesignFileHeldTest, AFileMadeEmptyByTheCacheIsNoDesignFile)
{
    ASSERT_TRUE(bIsProfileCacheOn());
    const CString strFile = m_truss.GetDesignFileName(&m_doc);
    {
        CGOpenProfiles held(strFile, 2);
        ASSERT_TRUE(std::filesystem::exists(Host())) << "the hold makes the missing file on disk";
        EXPECT_FALSE(m_truss.bDesignFileExists(&m_doc));
        m_truss.m_nDesignState = 2;
        m_truss.vReadDesignState(&m_doc);
        EXPECT_EQ(m_truss.m_nDesignState, 0) << "the state agrees with the answer";
    }
    WriteHostFile(Host(), "[Dim]\r\nState=1\r\n");
    {
        CGOpenProfiles held(strFile, 2);
        EXPECT_TRUE(m_truss.bDesignFileExists(&m_doc)) << "a real file held stays a design file";
        m_truss.vReadDesignState(&m_doc);
        EXPECT_EQ(m_truss.m_nDesignState, 2);
    }
}

// A truss's read-back asks the project's common design file for a handful
// of keys; the house's write has just written it, too young to be trusted
// by its times. The read-back reads it once, not once per key, and takes
// every change of it made before: by this program, and by another program
// that changed it by the same size in the same tick through a mapping,
// which changes no time.
TEST_F(DesignFileHeldTest, TheReadBackReadsAFreshCommonFileOnceAndTakesEachChangeMadeBefore)
{
    CForcedDocScope forced(&m_doc);
    WriteHostFile(Host(), "[Dim]\r\nState=1\r\n");
    m_truss.m_nDesignState = 2;
    const std::filesystem::path common = DrivePath("d/jobs/held/general.zqi");
    const std::string strCommon =
        "[General]\r\nOutputLanguage=EN\r\nLocalFiles=1\r\n[Notes]\r\nText=" + std::string(4000, 'x') + "\r\n";
    WriteHostFile(common, strCommon);
    const long long nBefore = kvprocessio::llCounted("rchar:");
    m_truss.vRewriteDesignFile(&m_doc, 1, 1);
    EXPECT_LT(kvprocessio::llCounted("rchar:") - nBefore, 2 * (long long)strCommon.size());
    EXPECT_EQ(m_doc.strGetCommonText(25), "EN");
    EXPECT_EQ(m_doc.nGetCommonInt(227), 1);

    const CString strCommonFile = "D:\\jobs\\held\\general.zqi";
    ASSERT_TRUE(bWriteProfileString("General", "LocalFiles", "2", strCommonFile));
    ASSERT_TRUE(kvmappedchange::bChange(common.string(), "=EN", "=DE"));
    m_truss.vRewriteDesignFile(&m_doc, 1, 1);
    EXPECT_EQ(m_doc.strGetCommonText(25), "DE");
    EXPECT_EQ(m_doc.nGetCommonInt(227), 2);
}
