// Hoist design mode: a variant's own result file, the check that ends the
// mode and the marking of deleted design results.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RTimeCase.h"
#include "loads/RTimeCaseAr.h"
#include "loads/tests/LoadsTestSupport.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "project/AppFlags.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <filesystem>
#include <vector>

// Gives each test a document saved as D:\jobs\house\house.kqp with hoist design mode allowed. The
// result files are written and read through their Windows paths, and DrivePath() reaches the same
// files on disk.
class HoistResultsTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        LoadsPageTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
        // The path decides where the document looks for its design files, so it is set before a
        // test asks for one. FALSE keeps it out of the list of recent files.
        m_doc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        // The flags are one object shared by the whole program, so the old value is kept and put
        // back in TearDown(); otherwise the setting would leak into other tests.
        m_bFlagBefore = CRAppFlags::pInstance()->bGet(22);
        CRAppFlags::pInstance()->vSet(22, true);
        m_doc->vSetTrussListFlag(true);
    }
    void TearDown() override
    {
        CRAppFlags::pInstance()->vSet(22, m_bFlagBefore);
        LoadsPageTest::TearDown();
    }
    bool m_bFlagBefore = false;
    // The truss goes into the document's array and the tests do not delete it. Mark and design
    // name are the same, so "T1" also leads to the design file of the truss.
    CRTruss* pTruss(const char* pszName)
    {
        auto* p = new CRTruss;
        p->m_strMark = p->m_strDesignName = pszName;
        m_doc->pGetTrussAr()->Add(p);
        return p;
    }
};

TEST_F(HoistResultsTest, AVariantHasItsOwnResultFileOnlyInHoistDesignMode)
{
    const CString strFile = "D:\\jobs\\house\\T1.zqi";
    // The mode needs three things at once: this key in the result file, flag 22 and a current
    // document. The test takes them away one at a time.
    bWriteProfileInt("Link", "Base2019Active", 1, strFile);
    EXPECT_EQ(strGetHoistResultPath(strFile, 2), CString("D:\\jobs\\house\\T1_2.zqi"));
    // Variant 0 gets a suffix as well; it does not share the design's own file.
    EXPECT_EQ(strGetHoistResultPath(strFile, 0), CString("D:\\jobs\\house\\T1_0.zqi"));
    // An empty path, and below it a path that ends in a folder, have no file name to extend and
    // come back unchanged.
    EXPECT_EQ(strGetHoistResultPath("", 2), CString(""));
    EXPECT_EQ(strGetHoistResultPath("D:\\jobs\\house\\", 2), CString("D:\\jobs\\house\\"));
    bWriteProfileInt("Link", "Base2019Active", 0, strFile);
    EXPECT_EQ(strGetHoistResultPath(strFile, 2), strFile);
    // The key is switched on again so that only the flag is missing in the next check.
    bWriteProfileInt("Link", "Base2019Active", 1, strFile);
    CRAppFlags::pInstance()->vSet(22, false);
    EXPECT_EQ(strGetHoistResultPath(strFile, 2), strFile);
    CRAppFlags::pInstance()->vSet(22, true);
    vSetForcedDoc(nullptr);
    EXPECT_FALSE(bUseHoistDesign2021());
    EXPECT_EQ(strGetHoistResultPath(strFile, 2), strFile);
    // Later steps, including the tear-down, may need the current document, so it is put back.
    vSetForcedDoc(m_doc.get());
}

TEST_F(HoistResultsTest, ADesignMadeWithoutHoistDesignModeEndsIt)
{
    pTruss("T1");
    pTruss("T2");
    const CString strT1 = m_doc->strGetZqiPath("T1"), strT2 = m_doc->strGetZqiPath("T2");
    bWriteProfileInt("DIM", "State", 1, strT1);
    bWriteProfileInt("Hoist", "Hoist2019Design", 1, strT1);
    // Not designed: its hoist key does not count.
    bWriteProfileInt("DIM", "State", 0, strT2);
    // T1 is designed with the hoist key, and T2 has no design yet, so neither counts as a design
    // made without the mode.
    EXPECT_FALSE(bAnyDesignWithoutHoist2019());
    // T2 now counts as designed but has no hoist key, and this one design is enough to turn the
    // answer.
    bWriteProfileInt("DIM", "State", 1, strT2);
    EXPECT_TRUE(bAnyDesignWithoutHoist2019());
    vSetForcedDoc(nullptr);
    EXPECT_FALSE(bAnyDesignWithoutHoist2019());
    vSetForcedDoc(m_doc.get());
}

TEST_F(HoistResultsTest, DeletedResultsAreMarkedOnce)
{
    std::filesystem::create_directories(DrivePath("d/jobs/house/results"));
    const CString strCommon = "D:\\jobs\\house\\general.zqi";
    // The common file lies in the project folder, one level above the results folder passed below.
    // It starts with 0 so that the change to 1 can be seen.
    bWriteProfileInt("Version", "DesignWasDeleted", 0, strCommon);
    pTruss("T1");
    bWriteProfileInt("DIM", "State", 1, m_doc->strGetZqiPath("T1"));
    vDeleteDesignResult(pGetDesignDeletedKey(), "D:\\jobs\\house\\results");
    EXPECT_EQ(strGetProfileString("Version", "DesignWasDeleted", "", strCommon), CString("1"));
    // Already marked: the file is not written again.
    WritePrivateProfileString("Version", "Other", "x", strCommon);
    // The time is taken after the unrelated entry was written, so an equal time afterwards means
    // that the second call left the file alone.
    const auto tBefore = std::filesystem::last_write_time(DrivePath("d/jobs/house/general.zqi"));
    vDeleteDesignResult(pGetDesignDeletedKey(), "D:\\jobs\\house\\results");
    EXPECT_EQ(std::filesystem::last_write_time(DrivePath("d/jobs/house/general.zqi")), tBefore);
    // A folder without a common file reads as marked and stays without one.
    vDeleteDesignResult(pGetDesignDeletedKey(), "D:\\jobs\\other\\results");
    EXPECT_FALSE(std::filesystem::exists(DrivePath("d/jobs/other/general.zqi")));
}

TEST_F(HoistResultsTest, ReadingTheTrussesOfAProjectEndsHoistDesignModeOnlyForADesignMadeWithoutIt)
{
    struct Case
    {
        const char* pszName;
        int nHoist2019Design;
        bool bMarkAfter;
        const char* pszCommonAfter;
    };
    const Case aCases[] = {
        {"the only design was made in hoist design mode: the mode stays", 1, true, ""},
        {"a design made without it: the mode ends", 0, false, "0"},
    };
    // The version is set before storing, and the same document serves both directions, so the
    // bytes are read back in the format they were written in.
    m_doc->m_nFormatVersion = 590;
    pTruss("T1");
    const CString strDesign = m_doc->strGetZqiPath("T1"), strCommon = "D:\\jobs\\house\\general.zqi";
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        ar.m_pDocument = m_doc.get();
        m_doc->pGetTrussAr()->Serialize(ar);
        // Closing flushes what the archive still buffers; only then does the memory file have its
        // full length.
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)stored.GetLength());
    stored.SeekToBegin();
    stored.Read(aBytes.data(), (UINT)aBytes.size());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The common file is removed for each case, so that an entry left by the previous one
        // cannot be taken for a result. An expected empty text means that nothing was written.
        std::filesystem::remove(DrivePath("d/jobs/house/general.zqi"));
        m_doc->vSetTrussListFlag(true);
        bWriteProfileInt("DIM", "State", 1, strDesign);
        bWriteProfileInt("Hoist", "Hoist2019Design", c.nHoist2019Design, strDesign);
        CRTrussAr aLoaded;
        {
            // The memory file reads straight from aBytes, which has to outlive it. A new file per
            // case starts again at the beginning.
            CMemFile file(aBytes.data(), (UINT)aBytes.size());
            CArchive ar(&file, CArchive::load);
            ar.m_pDocument = m_doc.get();
            aLoaded.Serialize(ar);
        }
        EXPECT_EQ(aLoaded.GetSize(), 1);
        // The loaded trusses are separate from those in the document's array, so the test deletes
        // them itself.
        for (INT_PTR i = 0; i < aLoaded.GetSize(); ++i)
            delete aLoaded.pGetTruss(i);
        EXPECT_EQ(m_doc->bGetTrussListFlag(), c.bMarkAfter);
        EXPECT_EQ(strGetProfileString("Version", "DesignWasDeleted", "", strCommon), CString(c.pszCommonAfter));
    }
}

// A lift time case gives the design name its variants: the design state is
// read from the variants' files, the group's own first file not at all.
TEST_F(HoistResultsTest, TheDesignStateOfALinkedDesignComesFromItsVariants)
{
    CRTruss* pT1 = pTruss("T1");
    auto* pCase = new CRTimeCase;
    // The time case only refers to the truss and stays the property of the test.
    pCase->m_aLoaded.Add(pT1);
    m_doc->pGetTimeCaseAr()->Add(pCase);
    CStringArray aFiles;
    pT1->GetDesignFileName(m_doc.get(), &aFiles);
    ASSERT_EQ(aFiles.GetSize(), 3);
    struct Case
    {
        const char* pszName;
        // The states go to the files in the order of aFiles: the design's own file first, then the
        // two variants. With {2, 2, 0} the last variant has no design, so the result is 1; with
        // {0, 2, 2} the 0 is ignored and both failures give 3.
        int anState[3];
        short nDesignState;
    };
    const Case aCases[] = {
        {"a variant asking for a design", {2, 2, 0}, 1},
        {"a variant that failed its checks, the first file unread", {0, 2, 2}, 3},
        {"every variant designed", {0, 1, 1}, 2},
    };
    for (const Case& c : aCases)
    {
        for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
            bWriteProfileInt("Dim", "State", c.anState[i], aFiles[i]);
        pT1->vReadDesignState(m_doc.get());
        EXPECT_EQ(pT1->m_nDesignState, c.nDesignState) << c.pszName;
        EXPECT_EQ(pT1->m_DeadLoad.m_bOwnValues, 0) << c.pszName << ": the records follow the design files";
    }
    // The document has to let go of the time case before it is deleted.
    m_doc->pGetTimeCaseAr()->RemoveAll();
    delete pCase;
}

// A paste that brought only some of a design's variant files: its results
// are read from its own file again instead of from variant files that are
// not there.
TEST_F(HoistResultsTest, AMissingVariantFileSendsTheDesignBackToItsOwnFile)
{
    CRTruss* pT1 = pTruss("T1");
    auto* pCase = new CRTimeCase;
    pCase->m_aLoaded.Add(pT1);
    struct Case
    {
        const char* pszName;
        bool bLift;
        // One entry for T1_0.zqi and one for T1_1.zqi.
        bool abVariantThere[2];
        int nActiveAfter;
    };
    const Case aCases[] = {
        {"every variant file there", true, {true, true}, 1},
        {"the last variant file missing", true, {true, false}, 0},
        {"the first variant file missing", true, {false, true}, 0},
        {"a design without variants", false, {false, false}, 1},
    };
    const CString strOwn = "D:\\jobs\\house\\T1.zqi";
    for (const Case& c : aCases)
    {
        // Starts each case without variants, so that pCase is not added twice and the last case
        // runs without it.
        m_doc->pGetTimeCaseAr()->RemoveAll();
        if (c.bLift)
            m_doc->pGetTimeCaseAr()->Add(pCase);
        for (const char* psz : {"T1.zqi", "T1_0.zqi", "T1_1.zqi"})
            std::filesystem::remove(DrivePath(std::string("d/jobs/house/") + psz));
        // Written after the files were removed, which creates the design's own file again with the
        // mode switched on.
        bWriteProfileInt("Link", "Base2019Active", 1, strOwn);
        for (int i = 0; i < 2; ++i)
            if (c.abVariantThere[i])
                bWriteProfileInt("Dim", "State", 1, CString("D:\\jobs\\house\\T1_") + char('0' + i) + ".zqi");
        pT1->vCheckVariantFiles(m_doc.get());
        // The default of -1 tells a missing key from one that was set to 0.
        EXPECT_EQ(iGetProfileInt("Link", "Base2019Active", -1, strOwn), c.nActiveAfter) << c.pszName;
        // With the key at 0 the path falls back to the design's own file; with 1 it is T1_1.zqi.
        EXPECT_EQ(strGetHoistResultPath(strOwn, 1) == strOwn, c.nActiveAfter == 0) << c.pszName;
    }
    m_doc->pGetTimeCaseAr()->RemoveAll();
    delete pCase;
}
