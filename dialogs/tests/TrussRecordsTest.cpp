/*
 * Checks how trusses are found by mark and production set, and how quoted quantities are tracked
 * by mark. The fixture makes its own document the forced one and fills its truss array through
 * pAdd, while m_aOwned owns the objects. Before the first search, the lookup tests add their
 * trusses, call pGetAllTrussAr and rebuild the print mark index. The main tracker test records
 * quantities first, then changes one and adds a truss, so that the differences can be listed and
 * written.
 */
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "dialogs/RProductionSetIndex.h"
#include "dialogs/RQuoteTracker.h"
#include "truss/Truss.h"

#include <memory>
#include <vector>

// A document whose trusses the tests make by mark, production set and
// design-file name.
class TrussRecordsFixture : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override
    {
        // The array holds bare pointers, and m_aOwned, declared after m_doc, is destroyed before
        // it. Emptying the array here keeps the document from pointing at freed trusses while it
        // is destroyed.
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        // The writer hook is set for the whole program, so a test's lambda would otherwise stay in
        // place for the tests that follow.
        vSetLinkedDesignFileWriter(nullptr);
    }
    // Each truss has its own heap allocation, so the returned pointer stays valid when later calls
    // make m_aOwned grow.
    CRTruss* pAdd(const char* pszMark, short nSet, const char* pszZqp, int nQuantity = 1)
    {
        m_aOwned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_aOwned.back().get();
        p->m_strMark = pszMark;
        p->m_nProductionSet = nSet;
        p->m_strDesignName = pszZqp;
        p->m_nQuantity = nQuantity;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    CKapDoc m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_aOwned;
};

TEST_F(TrussRecordsFixture, ProductionSetIndexPlacesOneTrussPerSet)
{
    CRTruss* a1 = pAdd("A", 1, "A_1");
    CRTruss* a1Again = pAdd("A", 1, "A_2");
    CRTruss* b3 = pAdd("B", 3, "B");
    CRTruss* c0 = pAdd("C", 0, "C");
    CRTruss* c0Again = pAdd("C", 0, "C2");
    m_doc.pGetAllTrussAr();
    m_doc.vRebuildPrintMarkIndex();

    // A_2 repeats mark A in set 1 and C2 repeats C in set 0. The truss added first keeps the place
    // and the repeat has its flag cleared.
    EXPECT_EQ(a1Again->m_bInProductionSetIndex, 0);
    EXPECT_EQ(c0Again->m_bInProductionSetIndex, 0);
    EXPECT_EQ(a1->m_bInProductionSetIndex, 1);
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("A", 1), a1);
    // A mark first seen in set 3 answers set 1 through its first filled slot.
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("B", 1), b3);
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("B", 3), b3);
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("C", 0), c0);
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("nobody", 1), nullptr);

    // A truss that lost its flag stays out of later rebuilds.
    a1->m_bInProductionSetIndex = 0;
    m_doc.vRebuildPrintMarkIndex();
    // A separate index ignores a null truss: its count stays 0.
    CRProductionSetIndex index;
    index.vAdd(nullptr);
    EXPECT_EQ(index.GetCount(), 0);
    // Both trusses of mark A now carry flag 0, so the answer comes from the search outside the
    // index, where A_1 precedes A_2.
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("A", 1), a1);
}

TEST_F(TrussRecordsFixture, LookupOutsideTheIndexGoesByDesignFileNames)
{
    // T_a is added second and under a lower-case mark, so neither the order of adding nor an exact
    // match of case could produce the expected answer.
    CRTruss* b = pAdd("T", 2, "T_b");
    CRTruss* a = pAdd("t", 2, "T_a");
    CRTruss* c = pAdd("T", 2, "T_c");
    c->m_bHasReturn = 1;
    m_doc.pGetAllTrussAr();
    m_doc.vRebuildPrintMarkIndex();
    // Set 0 finds no slot 0 for "T" and picks the first design-file name.
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("T", 0), a);
    m_doc.eDesignCode = 3;
    // Under a UK code the return-span truss wins over the name order.
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("T", 0), c);
    // With the return span gone, the two-ply truss wins although T_a comes before T_b, so plies
    // also count before the name.
    c->m_bHasReturn = 0;
    b->m_nPlies = 2;
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("T", 0), b);
}

TEST_F(TrussRecordsFixture, QuoteTrackerReportsNewAndChangedMarks)
{
    static std::vector<CString> s_aWritten;
    s_aWritten.clear();
    // The two integers tell the callers apart: vGetChanged passes 1 and 1, vUpdate something else.
    vSetLinkedDesignFileWriter([](CKapDoc*, CRTruss* p, int n1, int n2, int)
                               { s_aWritten.push_back(p->m_strMark + (n1 == 1 && n2 == 1 ? ":changed" : ":update")); });
    CRTruss* a = pAdd("A", 1, "A_zqp", 4);
    CRTruss* b = pAdd("B", 1, "B_zqp", 2);
    CRTruss* c = pAdd("C", 1, "C_zqp", 7);
    a->m_nDesignState = b->m_nDesignState = 2;
    CRQuoteTracker& tracker = *m_doc.pGetQuantityChanges();
    tracker.vRecordTruss(a);
    tracker.vRecordTruss(b);
    tracker.vRecordTruss(c);
    // B was recorded with 2 and now has 5, the only difference the tracker can find.
    b->m_nQuantity = 5;

    CStringArray aChanged;
    tracker.vGetChanged(*m_doc.pGetTrussAr(), aChanged);
    // A is unchanged and C has no design file; B changed.
    ASSERT_EQ(aChanged.GetSize(), 1);
    EXPECT_EQ(aChanged[0], CString("B_zqp"));
    ASSERT_EQ(s_aWritten.size(), 1u);
    EXPECT_EQ(s_aWritten[0], CString("B:changed"));

    // D was never recorded and is therefore listed as new. B is listed again before it, because
    // listing a change does not record the new quantity.
    pAdd("D", 1, "D_zqp");
    aChanged.RemoveAll();
    tracker.vGetChanged(*m_doc.pGetTrussAr(), aChanged);
    ASSERT_EQ(aChanged.GetSize(), 2);
    EXPECT_EQ(aChanged[1], CString("D_zqp"));

    // What was listed is written again, found by its design file's name
    // (in any case).
    s_aWritten.clear();
    aChanged[0].MakeLower();
    tracker.vUpdate(aChanged);
    EXPECT_EQ(s_aWritten, (std::vector<CString>{"B:update", "D:update"}));
    // Recording everything makes the present quantities the new base, so B's entry goes from 2 to
    // 5, kept as text.
    tracker.vRecordAll(*m_doc.pGetTrussAr());
    CString strQuantity;
    EXPECT_TRUE(tracker.GetMap().Lookup("B", strQuantity));
    EXPECT_EQ(strQuantity, CString("5"));
}

TEST_F(TrussRecordsFixture, QuoteQuantityIsPerMarkUnderSetting254)
{
    CRTruss* a1 = pAdd("A", 1, "A", 3);
    pAdd("a", 1, "A", 9);
    pAdd("A", 2, "A", 4);
    EXPECT_EQ(a1->nGetQuantity(true), 3);
    m_doc.pGetCommon()->vSetInt(254, 1);
    // The sum runs over the mark in all production sets: 3 + 4 = 7. The 9 of "a" is left out,
    // since case matters here, unlike in the lookup by production set.
    EXPECT_EQ(a1->nGetQuantity(true), 7);
    EXPECT_EQ(a1->nGetQuantity(false), 3);
    CRQuoteTracker tracker(&m_doc);
    // The tracker stores the quantity of the whole mark, not the truss's own 3.
    tracker.vRecordTruss(a1);
    CString strQuantity;
    EXPECT_TRUE(tracker.GetMap().Lookup("A", strQuantity));
    EXPECT_EQ(strQuantity, CString("7"));
}

TEST(QuoteTracker, RenamedMarksKeepTheirQuantities)
{
    CKapDoc doc;
    CRTruss a;
    a.m_strMark = "A";
    a.m_nQuantity = 4;
    CRTruss other;
    other.m_strMark = "X";
    other.m_nQuantity = 1;
    CRQuoteTracker tracker(&doc);
    tracker.vRecordTruss(&a);
    tracker.vRecordTruss(&other);
    CStringList lstOld, lstNew;
    lstOld.AddTail("A");
    lstNew.AddTail("B");
    // A is paired with B by the two lists; Q is not in the old list and comes back unchanged.
    EXPECT_EQ(CRQuoteTracker::strMapMark("A", lstOld, lstNew), CString("B"));
    EXPECT_EQ(CRQuoteTracker::strMapMark("Q", lstOld, lstNew), CString("Q"));
    // Renaming moves the entry: the 4 of A is now under B, nothing is left under A, and X is
    // untouched, so the count stays 2.
    tracker.vRenameMarks(lstOld, lstNew);
    CString strQuantity;
    EXPECT_FALSE(tracker.GetMap().Lookup("A", strQuantity));
    EXPECT_TRUE(tracker.GetMap().Lookup("B", strQuantity));
    EXPECT_EQ(strQuantity, CString("4"));
    EXPECT_TRUE(tracker.GetMap().Lookup("X", strQuantity));
    EXPECT_EQ(tracker.GetMap().GetCount(), 2);
}
