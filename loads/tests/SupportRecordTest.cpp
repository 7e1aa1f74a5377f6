// The supports the design program reports per design name, read once from
// its result files, and the marks whose design files wait to be rewritten.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RSupportRecord.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RBasicTruss.h"

#include <filesystem>
#include <string>

namespace
{
// SetUp hands m_doc to vSetForcedDoc and TearDown takes it back while the fixture still exists, so
// the pointer does not outlive the member it points to. The tests reach the record lists through
// this document's own map and pending list.
class SupportRecordTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        // The folder has to agree with the one Host() builds, because the result files written
        // through Host() are looked up beside the document. FALSE keeps the path out of MFC's
        // recent file list.
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    std::filesystem::path Host(const std::string& strName) const { return DrivePath("d/jobs/house/" + strName + ".zqi"); }
    void WriteResult(const std::string& strName, const std::string& strText) { WriteHostFile(Host(strName), strText); }
    CKapDoc m_doc;
};
} // namespace

TEST(SupportRecord, ParsingAndTests)
{
    struct Case
    {
        const char* pszText;
        bool bParsed;
        int nKind, nTypeCode;
        bool bTransferring;
    };
    // Five fields are the least that parse; four fail, and so does empty text. The sixth field
    // gives the kind (0 when absent) and the seventh the type code (-1 when absent). A fifth field
    // of 2 makes the record transferring, while 0 and 3 do not.
    const Case cases[] = {
        {"1, 250.5, 10, 90, 2", true, 0, -1, true},
        {"1,250.5,10,90,3,4", true, 4, -1, false},
        {"4,0,0,45,2,2,502", true, 2, 502, true},
        {"1,0,0,45,0", true, 0, -1, false},
        {"1,2,3,4", false, 0, -1, false},
        {"", false, 0, -1, false},
    };
    for (const Case& c : cases)
    {
        CRSupportRecord record;
        EXPECT_EQ(record.bParse(c.pszText, 7), c.bParsed) << c.pszText;
        // After a failed parse the record's members are not looked at, so the table's values for
        // the failing rows carry no meaning.
        if (!c.bParsed)
            continue;
        EXPECT_EQ(record.m_nKind, c.nKind) << c.pszText;
        EXPECT_EQ(record.m_nTrussTypeCode, c.nTypeCode) << c.pszText;
        EXPECT_EQ(record.bIsTransferring(), c.bTransferring) << c.pszText;
        EXPECT_EQ(record.m_nVariant, 7);
    }
    CRSupportRecord record;
    ASSERT_TRUE(record.bParse("5,1200.25,-30.5,120,2", 15));
    EXPECT_EQ(record.m_nRefCode, 5);
    EXPECT_DOUBLE_EQ(record.m_dPosition, 1200.25);
    EXPECT_DOUBLE_EQ(record.m_dHeight, -30.5);
    EXPECT_DOUBLE_EQ(record.m_dWidth, 120.0);
    EXPECT_TRUE(record.bVariantIs4Or15());
    EXPECT_FALSE(record.bVariantIs1To3());

    CRTruss hipboard, beam;
    hipboard.m_Type = CRTrussType(5, 2);
    beam.m_Type = CRTrussType(2, 0);
    // The text parsed above has five fields, so the type code is still -1, which places no limit
    // on the truss type.
    EXPECT_TRUE(record.bMatchesTrussType(beam)) << "no code: any member";
    record.m_nTrussTypeCode = 502;
    EXPECT_TRUE(record.bMatchesTrussType(hipboard));
    EXPECT_FALSE(record.bMatchesTrussType(beam));
}

TEST_F(SupportRecordTest, ResultFilesAreReadOncePerDesignName)
{
    // Sup_No covers three slots but Sup_2 is missing, so keys 1 and 3 end up at indices 0 and 1.
    // An index into the list is therefore not the key number less one. SupV_1 goes with Sup_1, and
    // Sup_3 has no such partner.
    WriteResult("T1", "[Load_Trans]\r\nSup_No=3\r\nSup_1=1,100,0,90,2\r\nSupV_1=4\r\n"
                      "Sup_3=2,3900,-20,90,2,0,100\r\n");
    CRLoadTransferMap* pMap = m_doc.pGetLoadTransferMap();
    ASSERT_EQ(nGetSupportCount(pMap, "T1"), 2) << "an empty key is skipped";
    EXPECT_EQ(pGetSupportRecord(pMap, "T1", 0)->m_nVariant, 4);
    EXPECT_EQ(pGetSupportRecord(pMap, "T1", 1)->m_nVariant, -1) << "no SupV key";
    EXPECT_DOUBLE_EQ(dGetSupportPosition(pMap, "T1", 1), 3900.0);
    EXPECT_EQ(pGetSupportRecord(pMap, "T1", 2), nullptr);
    EXPECT_EQ(pGetSupportRecord(pMap, "T1", -1), nullptr);
    // A position asked for beyond the list comes back as 0.0, which by value alone cannot be told
    // from a support at the origin. Callers that care must check the count or the record pointer.
    EXPECT_DOUBLE_EQ(dGetSupportPosition(pMap, "T1", 5), 0.0);

    // Kept until removed: a changed file counts only after the removal.
    WriteResult("T1", "[Load_Trans]\r\nSup_No=1\r\nSup_1=1,50,0,90,2\r\n");
    EXPECT_EQ(nGetSupportCount(pMap, "T1"), 2);
    vRemoveSupportList(pMap, "T1");
    EXPECT_EQ(nGetSupportCount(pMap, "T1"), 1);

    // A name without supports maps to nothing and is not read again.
    EXPECT_EQ(pGetSupportList(pMap, "T2"), nullptr);
    // The variable starts with its own address, a non-null value, so the null seen after Lookup
    // must have been stored in the map and is not a leftover.
    void* pValue = &pValue;
    ASSERT_TRUE(pMap->Lookup("T2", pValue));
    EXPECT_EQ(pValue, nullptr);
    WriteResult("T2", "[Load_Trans]\r\nSup_No=1\r\nSup_1=1,50,0,90,2\r\n");
    // The null entry counts as an answer already found, so a file that appears later has no effect
    // until the name is removed.
    EXPECT_EQ(nGetSupportCount(pMap, "T2"), 0);

    vFreeLoadTransferMap(pMap);
    // Freeing empties the map but leaves the map object itself usable, as it belongs to the
    // document.
    EXPECT_EQ(pMap->GetCount(), 0);
}

TEST_F(SupportRecordTest, AHouseOfManyNamesKeepsEachNamesListAndAShortWalkToIt)
{
    // Every third name has a result file, with as many supports as its
    // number says modulo 4 (none is a name without supports).
    constexpr int nNames = 700;
    auto name = [](int i) { return "M" + std::to_string(i); };
    for (int i = 0; i < nNames; i += 3)
    {
        // Name M3 gets Sup_No=3 with positions 31, 32 and 33; M12 gets a file with Sup_No=0 and no
        // support keys.
        std::string strText = "[Load_Trans]\r\nSup_No=" + std::to_string(i % 4) + "\r\n";
        for (int b = 1; b <= i % 4; ++b)
            strText += "Sup_" + std::to_string(b) + "=1," + std::to_string(i * 10 + b) + ",0,90,2\r\n";
        WriteResult(name(i), strText);
    }
    CRLoadTransferMap* pMap = m_doc.pGetLoadTransferMap();
    // The first pass fills the map from the files and the second is answered from the filled map;
    // both must agree, also for names without a file.
    for (int nPass = 0; nPass < 2; ++nPass)
        for (int i = 0; i < nNames; ++i)
        {
            const CString strName = name(i).c_str();
            const int nWant = i % 3 == 0 ? i % 4 : 0;
            ASSERT_EQ(nGetSupportCount(pMap, strName), nWant) << i << " pass " << nPass;
            // Indices start at 0 while the file's keys start at 1, hence the extra 1: for M3,
            // index 0 is 3 * 10 + 0 + 1 = 31.
            for (int b = 0; b < nWant; ++b)
                EXPECT_DOUBLE_EQ(dGetSupportPosition(pMap, strName, b), i * 10 + b + 1) << i;
        }
    // Names without supports take an entry as well, so the count is 700 and not just the names
    // that have a list.
    EXPECT_EQ(pMap->GetCount(), nNames);
    // An MFC map has 17 buckets unless told otherwise, which would leave about 41 of these names
    // in each and make every lookup a long walk.
    EXPECT_GE(pMap->GetHashTableSize(), UINT(nNames)) << "at most about one name per bucket";
    vRemoveSupportList(pMap, "M3");
    EXPECT_EQ(nGetSupportCount(pMap, "M3"), 3) << "read again after the removal";
    vFreeLoadTransferMap(pMap);
    EXPECT_EQ(pMap->GetCount(), 0);
}

TEST_F(SupportRecordTest, PendingUpdatesKeepEachMarkOnceAndTheWarningSetting)
{
    CRTruss a, b;
    a.m_strMark = a.m_strDesignName = "A1";
    b.m_strMark = b.m_strDesignName = "B1";
    CRPendingTrussUpdates& pending = *m_doc.pGetPendingTrussUpdates();
    pending.vAddTruss(&a);
    pending.vAddTruss(&a);
    pending.vAddTruss(&b);
    ASSERT_EQ(pending.GetSize(), 2);
    pending.vRenameTruss(&a, "A2");
    pending.vRenameTruss(&a, "A2");
    // The list is now A1, B1, A2: renaming appends the new mark, and the repeated call finds it
    // already there.
    ASSERT_EQ(pending.GetSize(), 3);
    EXPECT_EQ(pending[0], CString("A1")) << "the old mark stays";
    pending.vRemoveTruss(&b);
    EXPECT_EQ(pending.GetSize(), 2);
    CRTruss c;
    c.m_strMark = "C1";
    pending.vRenameTruss(&c, "C2");
    EXPECT_EQ(pending.GetSize(), 2) << "an unlisted mark adds nothing";
    // A mark queued in another letter case is the truss's mark all the same.
    pending.Add("c1");
    pending.vRenameTruss(&c, "C2");
    // The list is A1, A2, c1, C2. The lower-case entry is enough to make C1 count as listed, so
    // the new mark joins it at index 3.
    ASSERT_EQ(pending.GetSize(), 4);
    EXPECT_EQ(pending[3], CString("C2"));
    pending.vRenameTruss(&c, "C2");
    EXPECT_EQ(pending.GetSize(), 4) << "the new mark once";

    // Marks without truss or design file are passed over; the list empties
    // and the warning setting comes back as it was.
    m_doc.pGetCommon()->vSetInt(148, 0);
    // The trusses above were not added to the document's arrays, so the queued marks lead to no
    // member; they must still leave the list.
    pending.vProcess(&m_doc);
    EXPECT_EQ(pending.GetSize(), 0);
    EXPECT_EQ(m_doc.nGetCommonInt(148), 0);
}

// A member kept in the lists only has its design file as much as a drawn
// one: the settings sheet's Apply queues both kinds, and both are rewritten.
TEST_F(SupportRecordTest, PendingUpdatesRewriteTheDesignFilesOfDrawnAndListedMembers)
{
    std::filesystem::create_directories(DrivePath("d/jobs/house"));
    CRTruss drawn;
    drawn.m_strMark = drawn.m_strDesignName = "M1";
    drawn.m_nDesignState = 1;
    CRBasicTruss listed;
    listed.m_strMark = listed.m_strDesignName = "L1";
    listed.m_nDesignState = 1;
    // The arrays take plain pointers to local objects, one in the drawn array and one in the
    // listed array, so processing has to search both to find the two marks.
    m_doc.pGetTrussAr()->Add(&drawn);
    m_doc.pGetBasicTrussAr()->Add(&listed);
    CRPendingTrussUpdates& pending = *m_doc.pGetPendingTrussUpdates();
    pending.vAddTruss(&drawn);
    pending.vAddTruss(&listed);
    pending.vProcess(&m_doc);
    EXPECT_TRUE(std::filesystem::exists(Host("M1")));
    EXPECT_TRUE(std::filesystem::exists(Host("L1"))) << "the listed member's design file is written too";
    EXPECT_EQ(pending.GetSize(), 0);
    // Both members are locals that go out of scope here while m_doc lives on, so their pointers
    // have to leave the arrays first.
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetBasicTrussAr()->RemoveAll();
}
