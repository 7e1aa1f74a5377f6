// Pieces, quantities and marks counted over the trusses of a project.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Fills a document with trusses and checks the pieces, quantities and mark groups they work out
// from one another. Trusses find the project through the forced document, so SetUp sets it before
// anything is counted. The document's list refers to trusses that m_trusses owns. Letter case
// matters in some of these methods and not in others, so several tests add a lower-case mark to
// tell them apart. The chamfer test at the end uses a local list and no document.
class TrussQuantityTest : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override
    {
        // m_trusses is destroyed before m_doc, so the list must let go of its pointers here.
        // Clearing the forced document keeps later tests from reaching a destroyed one.
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
    }
    CRTruss& Add(const char* pszMark, short nSet, int nQuantity, short nPlies = 1)
    {
        // Each truss has its own allocation, so the returned reference stays valid when the vector
        // grows.
        m_trusses.push_back(std::make_unique<CRTruss>());
        CRTruss& t = *m_trusses.back();
        t.m_strMark = t.m_strDesignName = pszMark;
        t.m_nProductionSet = nSet;
        t.m_nQuantity = nQuantity;
        t.m_nPlies = nPlies;
        m_doc.pGetTrussAr()->Add(&t);
        return t;
    }
    void PerMark(bool bOn) { m_doc.pGetCommon()->vSetInt(254, bOn ? 1 : 0); }
    CKapDoc m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
};

TEST_F(TrussQuantityTest, PerMarkQuantityCountsOneQuantityPerProductionSet)
{
    // The two trusses of set 1 share one quantity of 5, and "t1" in set 2 adds 3, which makes 8.
    // Letter case is ignored here, and T2's 100 stays out.
    CRTruss& first = Add("T1", 1, 5);
    Add("T1", 1, 5);
    Add("t1", 2, 3);
    Add("T2", 3, 100);
    PerMark(true);
    EXPECT_EQ(first.nGetQuantity(true, 0), 8);
    EXPECT_EQ(first.nGetQuantity(false, 0), 5);
    EXPECT_FALSE(first.bUseOwnQuantity());
    PerMark(false);
    // With the project setting off, the truss's own 5 is returned even when the per-mark quantity
    // is asked for.
    EXPECT_EQ(first.nGetQuantity(true, 0), 5);
    EXPECT_TRUE(first.bUseOwnQuantity());

    // Without a project the truss answers its own quantity.
    vSetForcedDoc(nullptr);
    EXPECT_EQ(first.nGetQuantity(true, 0), 5);
}

TEST_F(TrussQuantityTest, CountSameMarkKeepsMarksApartByCaseAndFollowsSetsGroupsAndLayers)
{
    // The count adds plies, not trusses: 3 + 1 gives 4. The 4 plies of "t1" would make it 8 if
    // letter case were ignored.
    CRTruss& t1 = Add("T1", 1, 0, 3);
    CRTruss& t2 = Add("T1", 2, 0, 1);
    Add("t1", 1, 0, 4);
    struct Case
    {
        const char* pszName;
        short nSet;
        short nExpected;
    } cases[] = {
        {"every set", 0, 4},
        {"set 1", 1, 3},
        {"set 2", 2, 1},
        {"a set nobody is in", 5, 0},
    };
    // Set 0 stands for all sets; another number restricts the count to that set.
    for (const Case& c : cases)
        EXPECT_EQ(t1.nCountSameMark(true, false, c.nSet), c.nExpected) << c.pszName;

    // t1 has no group yet, so t2's ply drops out unless the second argument tells the count to
    // disregard groups.
    t2.m_strGroup = "North";
    EXPECT_EQ(t1.nCountSameMark(true, false, 0), 3);
    EXPECT_EQ(t1.nCountSameMark(true, true, 0), 4);
    // Unlike marks, group names match in any letter case.
    t1.m_strGroup = "NORTH";
    EXPECT_EQ(t1.nCountSameMark(true, false, 0), 4);

    // Without a window that shows every layer, a truss on a hidden layer
    // counts only with the all-layers flag.
    CRLayers& layers = *m_doc.pGetLayers();
    layers.vSetCurrentOnly(false);
    layers.vSetLayer(7, "Hidden", false, false);
    t2.vSetLayer(7);
    EXPECT_EQ(t1.nCountSameMark(false, false, 0), 3);
    EXPECT_EQ(t1.nCountSameMark(true, false, 0), 4);
}

TEST_F(TrussQuantityTest, QuantityAfterLoadingComesFromTheFirstTrussOfTheMarkAndSet)
{
    CRTruss& a = Add("T1", 2, 1);
    CRTruss& b = Add("t1", 2, 9);
    b.m_bTypeNoActive = 0;
    CRTruss& c = Add("T1", 2, 4);
    Add("T1", 3, 7);
    // Only b and c are candidates. b comes first and its mark matches in spite of its case, so its
    // 9 is taken and not c's 4; its cleared m_bTypeNoActive is expected on a as well.
    CRTrussAr aList;
    aList.Add(&b);
    aList.Add(&c);
    a.vTakeQuantityFrom(aList);
    EXPECT_EQ(a.m_nQuantity, 9);
    EXPECT_FALSE(a.bTypeNoActive());
}

TEST_F(TrussQuantityTest, PiecesMultiplesAndSortOrder)
{
    CRTruss& a = Add("L1", 1, 0, 2);
    CRTruss& b = Add("L1", 1, 0, 2);
    CRTruss& c = Add("L1", 1, 0, 2);
    EXPECT_EQ(a.nGetCount(), 2);
    // With true the two plies count as two pieces, with false the truss is one.
    EXPECT_EQ(a.nGetPieceCount(true), 2);
    EXPECT_EQ(a.nGetPieceCount(false), 1);

    CRTrussAr aList;
    for (CRTruss* p : {&a, &b, &c})
        aList.Add(p);
    a.vSetMultiple(1);
    c.vSetMultiple(1);
    // The flag of the list's first truss decides for the whole list.
    a.m_bAutoLadderCount = 0;
    CRTruss::vSetMultipleCountFromList(aList);
    EXPECT_EQ(b.nGetMultipleCount(), 0) << "the first truss does not count its ladders";
    a.m_bAutoLadderCount = 1;
    // Two of the three trusses are multiples, and all three receive that count, even b, which is
    // not one itself.
    CRTruss::vSetMultipleCountFromList(aList);
    for (CRTruss* p : {&a, &b, &c})
        EXPECT_EQ(p->nGetMultipleCount(), 2);

    a.m_Type = CRTrussType(6, 0);
    // For this type setting the spacing also updates m_dLadderSpacing; b has another type, so its
    // ladder spacing stays 0 below.
    a.vSetSpacing(450.0);
    EXPECT_DOUBLE_EQ(a.dGetSpacing(), 450.0);
    EXPECT_DOUBLE_EQ(a.m_dLadderSpacing, 450.0);
    b.m_dLadderSpacing = 0.0;
    b.vSetSpacing(450.0);
    EXPECT_DOUBLE_EQ(b.m_dLadderSpacing, 0.0);
    // A gable ladder taking its mark's design values spaces its rungs at the
    // mark's spacing, not at the one it had before.
    CRTruss ladder;
    ladder.m_Type = CRTrussType(6, 0);
    ladder.m_dLadderSpacing = 600.0;
    ladder.vCopyDesignSettingsFrom(&a);
    EXPECT_DOUBLE_EQ(ladder.dGetSpacing(), 450.0);
    EXPECT_DOUBLE_EQ(ladder.m_dLadderSpacing, 450.0);

    EXPECT_EQ(a.nCompare(b), 0);
    b.m_nPlies = 3;
    EXPECT_EQ(a.nCompare(b), -1);
    EXPECT_EQ(b.nCompare(a), 1);
    // The plies are made equal again so that the design case alone decides the order.
    b.m_nPlies = 2;
    b.m_nDesignCase = 1;
    EXPECT_EQ(a.nCompare(b), -1);
    EXPECT_EQ(b.nCompare(a), 1);
}

TEST_F(TrussQuantityTest, SameMarkTrussesAndMarkLists)
{
    CRTruss& a = Add("T1", 1, 0);
    CRTruss& b = Add("T1", 1, 0);
    Add("t1", 1, 0);
    CRTruss& d = Add("T2", 1, 0);
    CRTruss& e = Add("T2", 1, 0);

    CObArray aSame;
    // The result includes the truss asked, in list order, and leaves out "t1" because case counts
    // here.
    a.vGetSameMarkTrusses(aSame);
    ASSERT_EQ(aSame.GetSize(), 2);
    EXPECT_EQ(aSame[0], &a);
    EXPECT_EQ(aSame[1], &b);

    CObArray aList, aOthers;
    aList.Add(&a);
    aList.Add(&d);
    // For each mark in aList this gathers the trusses that are not in aList themselves: a and d
    // bring in b and e.
    CRTruss::vGetOtherSameMarkTrusses(aList, aOthers);
    ASSERT_EQ(aOthers.GetSize(), 2);
    EXPECT_EQ(aOthers[0], &b);
    EXPECT_EQ(aOthers[1], &e);

    // a and b enter T1 only once, which puts T2 at index 1.
    CStringArray aMarks;
    for (CRTruss* p : {&a, &b, &d})
        p->vAddMarkToList(aMarks);
    ASSERT_EQ(aMarks.GetSize(), 2);
    EXPECT_EQ(aMarks[1], CString("T2"));
}

} // namespace

namespace {
TEST_F(TrussQuantityTest, AListUpdateStoresTheCountedPiecesOfItsMarksOverTheWholeProject)
{
    PerMark(false);
    // The three T1 trusses have 1 + 2 + 1 plies, hence the 4 expected on each, including the two
    // that are not in aTouched.
    CRTruss& first = Add("T1", 1, 1);
    CRTruss& second = Add("T1", 1, 1, 2);
    CRTruss& third = Add("T1", 1, 1);
    CRTruss& own = Add("T2", 1, 7);
    // Flag 1 lets the update overwrite the quantity with the counted pieces; flag 0 on T2 protects
    // its 7.
    for (CRTruss* p : {&first, &second, &third})
        p->vSetTypeNoActive(1);
    own.vSetTypeNoActive(0);
    // An edit updates only the trusses it touched; their marks still count
    // every truss of the project.
    CRTrussAr aTouched;
    aTouched.Add(&first);
    aTouched.Add(&own);
    aTouched.vUpdateAll(128, &m_doc);
    for (CRTruss* p : {&first, &second, &third})
        EXPECT_EQ(p->m_nQuantity, 4);
    EXPECT_EQ(own.m_nQuantity, 7) << "a produced quantity typed by the user stays";
    aTouched.RemoveAll();
}
} // namespace

// The trusses of one mark, in any letter case (the code page's, letters
// beyond ASCII too), share a chamfer edit made on one of them; other marks
// keep theirs.
TEST(TrussMarkGroups, AChamferEditOfOneTrussReachesEveryTrussOfItsMarkInAnyCase)
{
    // Character i of both strings belongs to mark i. In the first case only "a1" is edited, and
    // "0100" becomes "1101" as both A1 trusses follow and B1 does not. The split literals end the
    // hex escape before the digit 1, which would otherwise be read as part of it.
    struct SCase
    {
        std::vector<const char*> aMarks;
        std::string strEdited;   // per truss: 1 edited before
        std::string strExpected; // per truss: 1 edited after
    } aCases[] = {
        {{"A1", "a1", "B1", "A1"}, "0100", "1101"},
        {{"A1", "B1", "b1", "C1"}, "0010", "0110"},
        {{"A1", "B1", "A1"}, "000", "000"},
        {{"\xC4" "1", "\xE4" "1", "A1"}, "100", "110"},
        {{"T1", "T1", "T2"}, "110", "110"},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.strEdited + " edited of " + std::to_string(c.aMarks.size()));
        std::vector<std::unique_ptr<CRTruss>> aOwned;
        CRTrussAr aList;
        for (size_t i = 0; i < c.aMarks.size(); ++i)
        {
            aOwned.push_back(std::make_unique<CRTruss>());
            aOwned.back()->m_strMark = c.aMarks[i];
            if (c.strEdited[i] == '1')
                aOwned.back()->vSetChamferEdited();
            aList.Add(aOwned.back().get());
        }
        aList.vUnifyMarkGroups(nullptr);
        // Every truss is read back, so an edit that spilled over to another mark would show as
        // well.
        std::string strGot;
        for (const auto& p : aOwned)
            strGot += p->bChamferEdited() ? '1' : '0';
        EXPECT_EQ(strGot, c.strExpected);
        aList.RemoveAll();
    }
}
