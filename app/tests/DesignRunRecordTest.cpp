// An automatic design run asks each truss for its support points again and
// again: while the run is active the layout is searched once per truss, and
// the run's end forgets the answers.
#include <gtest/gtest.h>

#include "app/DesignRunRecord.h"
#include "app/KapDoc.h"
#include "designlink/RZolAutoNew.h"
#include "truss/Truss.h"

#include <new>

namespace
{
// A truss whose wall supports are given, counting the searches.
class CountingTruss : public CRTruss
{
public:
    void vGetWallSupportsEx(CKapDoc*, CGPointArray& aPnts, CArray<double, double>*, CUIntArray*, bool,
                            CObArray*) override
    {
        ++m_nSearches;
        aPnts.Add(CGPoint(m_dStart, 0, 0));
        aPnts.Add(CGPoint(m_dStart + 6000, 0, 0));
    }
    int m_nSearches = 0;
    double m_dStart = 0.0;
};

double dFirstX(CKapDoc* pDoc, CRTruss& truss)
{
    CGPointArray a;
    truss.vGetSupportPnts(pDoc, nullptr, a);
    return a.GetSize() > 0 ? a[0].x : -1.0;
}

class DesignRunRecordTest : public ::testing::Test
{
protected:
    void TearDown() override { m_doc.vSetAutoDesign(nullptr); }
    CKapDoc m_doc;
    CountingTruss m_truss;
};

TEST_F(DesignRunRecordTest, DuringARunTheLayoutIsSearchedOncePerTruss)
{
    m_doc.vSetAutoDesign(new CRZolAutoNew);
    EXPECT_TRUE(pGetDesignRunRecord(&m_doc)->bIsRunActive());
    EXPECT_EQ(dFirstX(&m_doc, m_truss), 0.0);
    m_truss.m_dStart = 500.0;
    EXPECT_EQ(dFirstX(&m_doc, m_truss), 0.0) << "the run keeps what it found";
    EXPECT_EQ(m_truss.m_nSearches, 1);

    // With given points the layout is searched again, not taken from the
    // run's answers.
    CGPointArray aGiven, aResult;
    aGiven.Add(CGPoint(100, 0, 0));
    aGiven.Add(CGPoint(200, 0, 0));
    m_truss.vGetSupportPnts(&m_doc, &aGiven, aResult);
    ASSERT_GT(aResult.GetSize(), 0);
    EXPECT_EQ(aResult[0].x, 500.0);
}

TEST_F(DesignRunRecordTest, TheRunsEndGivesAMovedTrussFreshSupportPoints)
{
    m_doc.vSetAutoDesign(new CRZolAutoNew);
    EXPECT_EQ(dFirstX(&m_doc, m_truss), 0.0);
    m_doc.vSetAutoDesign(nullptr);
    EXPECT_FALSE(pGetDesignRunRecord(&m_doc)->bIsRunActive());
    m_truss.m_dStart = 500.0;
    EXPECT_EQ(dFirstX(&m_doc, m_truss), 500.0);
    // The next run searches again.
    m_doc.vSetAutoDesign(new CRZolAutoNew);
    m_truss.m_dStart = 800.0;
    EXPECT_EQ(dFirstX(&m_doc, m_truss), 800.0);
    EXPECT_EQ(m_truss.m_nSearches, 3);
}

// A truss deleted during the run takes its answer along: another truss made
// at the same address (as the allocator may well do) searches for itself.
TEST_F(DesignRunRecordTest, ATrussMadeWhereADeletedOneWasSearchesForItself)
{
    m_doc.vSetAutoDesign(new CRZolAutoNew);
    alignas(CountingTruss) unsigned char aStorage[sizeof(CountingTruss)];
    auto* pGone = new (aStorage) CountingTruss;
    EXPECT_EQ(dFirstX(&m_doc, *pGone), 0.0);
    pGone->~CountingTruss();
    auto* pNew = new (aStorage) CountingTruss;
    pNew->m_dStart = 700.0;
    EXPECT_EQ(dFirstX(&m_doc, *pNew), 700.0);
    EXPECT_EQ(pNew->m_nSearches, 1);
    pNew->~CountingTruss();
}

TEST_F(DesignRunRecordTest, WithoutARunEveryQuestionSearchesAndNothingIsKept)
{
    EXPECT_EQ(dFirstX(&m_doc, m_truss), 0.0);
    EXPECT_EQ(dFirstX(&m_doc, m_truss), 0.0);
    EXPECT_EQ(m_truss.m_nSearches, 2);
    EXPECT_FALSE(pGetDesignRunRecord(&m_doc)->bSetRunActive(true)) << "no run was active";
    EXPECT_EQ(dFirstX(&m_doc, m_truss), 0.0);
    EXPECT_EQ(m_truss.m_nSearches, 3) << "a run's first question searches";
    EXPECT_TRUE(pGetDesignRunRecord(&m_doc)->bSetRunActive(false));
}
} // namespace
