// The bracing tables of the design files: which lines are read, the fields
// each record takes, and the table of records per design name.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "bracing/BracingTables.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
// Writes small design files into a job folder on the test drive and reads them back through the
// document's own path lookup.
class BracingTablesTest : public RuntimeProfileTest
{
protected:
    void SetUp() override
    {
        RuntimeProfileTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/job"));
        // Must name the folder created above, here in its drive letter form.
        m_doc.m_strJobFolder = "D:\\job\\";
    }
    void vWriteDesignFile(const char* pszName, const std::string& strSection)
    {
        // The section heading is added here, so callers pass only the lines below it.
        WriteHostFile(DrivePath(std::string("d/job/") + pszName + ".zqi"), "[Bracing]\r\n" + strSection);
    }
    CString strFile(const char* pszName) { return m_doc.strGetZqiPath(pszName); }
    CKapDoc m_doc;
};

// The readers hand over records made with new, and the array holds bare pointers, so the test
// deletes them. The pointers stay in the array afterwards; do not use its elements again.
template <class T>
void vDeleteRecords(CArray<T*, T*>& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        delete a[i];
}
} // namespace

TEST_F(BracingTablesTest, ChordsAndWebsSkipMissingAndShortLines)
{
    // The count of 4 covers a gap at 2 and a three-item line at 4. Neither stops the reading, as
    // record 3 still arrives, with the blanks around its numbers ignored.
    vWriteDesignFile("T1", "NoChords=4\r\nChord_1=1,2,0,0,100,50,2000,900\r\n"
                           "Chord_3= 3 , 4 ,1,2,10.5,0,20,0,47\r\nChord_4=1,2,3\r\n"
                           "NoWebs=2\r\nWeb_1=5,6,2,0,1,2,3,4,72\r\nWeb_2=5,6,1,1,1,2,3,4,35,9\r\n");
    CRBraceChordAr aChords;
    vReadBraceChords(strFile("T1"), aChords);
    ASSERT_EQ(aChords.GetSize(), 2) << "line 2 missing, line 4 too short";
    EXPECT_EQ(aChords[0]->nJoint2, 2);
    EXPECT_EQ(aChords[0]->ptEnd.x, 2000);
    EXPECT_EQ(aChords[0]->ptEnd.z, 900);
    EXPECT_EQ(aChords[0]->ptEnd.y, 0);
    EXPECT_EQ(aChords[0]->dFixWidth, 0) << "eight items: no fixing width";
    EXPECT_EQ(aChords[1]->nJoint1, 3);
    EXPECT_EQ(aChords[1]->nKind, 1);
    EXPECT_EQ(aChords[1]->nCount, 2);
    EXPECT_EQ(aChords[1]->ptStart.x, 10.5);
    EXPECT_EQ(aChords[1]->dFixWidth, 47);
    vDeleteRecords(aChords);

    CRWebAr aWebs;
    vReadBraceWebs(strFile("T1"), aWebs);
    ASSERT_EQ(aWebs.GetSize(), 2);
    EXPECT_EQ(aWebs[0]->nFixWidth, 72);
    // A tenth item is optional: the first web has nine and reads 0, the second ends in 9.
    EXPECT_EQ(aWebs[0]->nExtra, 0);
    EXPECT_EQ(aWebs[1]->nExtra, 9);
    vDeleteRecords(aWebs);

    CRBraceChordAr aNone;
    // A file that does not exist leaves the array empty.
    vReadBraceChords(strFile("missing"), aNone);
    EXPECT_EQ(aNone.GetSize(), 0);
}

TEST_F(BracingTablesTest, RunnersAndBattens)
{
    vWriteDesignFile("T2", "NoRunners=1\r\nRunner_1=1200.5,2400,45,90,30\r\n"
                           "NoBattens=3\r\nBattenCC_1=1,2,135,4,5,6,7,8,9,10,11\r\nBattenCC_3=1,2,3,4,5,6,7,8,9,10,11\r\n");
    CRBraceRunnerAr aRunners;
    vReadBraceRunners(strFile("T2"), aRunners);
    ASSERT_EQ(aRunners.GetSize(), 1);
    EXPECT_EQ(aRunners[0]->ptPos.x, 1200.5);
    EXPECT_EQ(aRunners[0]->ptPos.z, 2400);
    EXPECT_EQ(aRunners[0]->dDepth, 45);
    EXPECT_EQ(aRunners[0]->dWidth, 90);
    EXPECT_EQ(aRunners[0]->dSlope, 30);
    vDeleteRecords(aRunners);

    CRBattenAlgorithmAr aBattens;
    vReadBattenLines(strFile("T2"), aBattens);
    ASSERT_EQ(aBattens.GetSize(), 1) << "the missing second line ends the list";
    // Apart from the third, each input item equals its own position, so these numbers show where a
    // value came from: slot 4 holds item 7, slot 5 item 10. The third item, 135, is stored as 45.
    const double adExpected[11] = {1, 2, 45, 4, 7, 10, 5, 6, 11, 8, 9};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(aBattens[0]->m_adValues[i], adExpected[i]) << i;
    vDeleteRecords(aBattens);
}

TEST_F(BracingTablesTest, TheTablePerDesignNameIsReadAfreshAndShared)
{
    vWriteDesignFile("A", "NoChords=1\r\nChord_1=1,2,0,0,0,0,1,1\r\n");
    vWriteDesignFile("B", "NoChords=2\r\nChord_1=1,2,0,0,0,0,1,1\r\nChord_2=1,2,0,0,0,0,1,1\r\n");
    CRZqiData<CRBraceChord> table;
    CStringArray asNames;
    asNames.Add("A");
    asNames.Add("B");
    table.vFill(m_doc, asNames, &vReadBraceChords);
    ASSERT_NE(table.pLookup("A"), nullptr);
    EXPECT_EQ(table.pLookup("A")->GetSize(), 1);
    EXPECT_EQ(table.pLookup("B")->GetSize(), 2);
    // A name that was not in the filled list has no array at all, unlike a design without records.
    EXPECT_EQ(table.pLookup("C"), nullptr);

    vWriteDesignFile("A", "NoChords=0\r\n");
    // Taken before the second fill, to prove that a pointer someone holds still leads to the
    // current records.
    CRZqiData<CRBraceChord>::CRecordAr* pBefore = table.pLookup("A");
    table.vFill(m_doc, asNames, &vReadBraceChords);
    EXPECT_EQ(table.pLookup("A"), pBefore) << "the name keeps its array";
    EXPECT_EQ(table.pLookup("A")->GetSize(), 0) << "read afresh";
}
