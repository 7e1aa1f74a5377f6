// The trees of trusses resting on each other, the loops through them and
// the transfer lists they are grown from.
#include <gtest/gtest.h>

#include "core/GCArray.h"
#include "designlink/TrussMarks.h"
#include "loads/RLoadTransTree.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "truss/Truss.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// A small house for the tests. The trusses are owned by the vector, while aAll holds plain
// pointers in the same order, so an index means the same truss in both. Links are entered straight
// into the auxiliary data, without any geometry that would produce them.
struct TrussSet
{
    explicit TrussSet(std::initializer_list<const char*> marks)
    {
        for (const char* psz : marks)
        {
            auto p = std::make_unique<CRTruss>();
            p->m_strMark = psz;
            // Mark and design name differ ("A" and "A-1"), so a query that looked at the wrong one
            // would be noticed.
            p->m_strDesignName = CString(psz) + "-1";
            aAll.Add(p.get());
            trusses.push_back(std::move(p));
        }
    }
    CRTruss& operator[](int i) { return *trusses[i]; }
    // The source rests with the support on the carrier.
    void vCarry(int nSource, int nCarrier, int nSupport = 0)
    {
        // Only the source's list is written. The carrier learns of it when its incoming list is
        // built or when the house is searched.
        trusses[nSource]->pGetAuxData()->m_aCarriers.Add({trusses[nCarrier].get(), nSupport});
    }
    // The manual counterpart of vCarry, also kept with the source. The point is not set here; a
    // test that needs one changes the entry afterwards.
    void vCarryByHand(int nSource, int nCarrier, int nSupport = 0)
    {
        CRTransferData manual;
        manual.m_nIndex = nSupport;
        manual.m_pObject = trusses[nCarrier].get();
        trusses[nSource]->pGetAuxData()->m_aManual.Add(manual);
    }
    // Grows the tree of what rests, directly or through others, on the given truss. The nodes
    // point to trusses of this set, so the tree must be gone before the set is.
    std::unique_ptr<CRLoadTransTree> pTree(int nRoot)
    {
        auto pRoot = std::make_unique<CRLoadTransTree>(trusses[nRoot].get());
        trusses[nRoot]->vBuildLoadTransTree(aAll, pRoot.get(), pRoot.get());
        return pRoot;
    }
    std::vector<std::unique_ptr<CRTruss>> trusses;
    CRTrussAr aAll;
};

// Writes a tree as text, a node before its children and the children in their stored order, so
// that one comparison covers both structure and order. A leaf is just its mark: A carrying C and
// B, with D on B, gives "A(C B(D))".
CString strShape(const CRLoadTransTree& node)
{
    CString str = node.strGetMark();
    if (!node.bIsLeaf())
    {
        str += "(";
        for (INT_PTR i = 0; i < node.GetChildren().GetSize(); ++i)
            str += (i > 0 ? " " : "") + strShape(*node.GetChildren()[i]);
        str += ")";
    }
    return str;
}
} // namespace

TEST(LoadTransferTree, GrowsFromCarrierAndManualListsAndEndsLoopsInLeaves)
{
    // Growth stops at a truss that is already on the way up to the root: with A and B carrying
    // each other, the second A is added as a leaf and not followed further. Without that end the
    // tree would never be finished.
    struct Case
    {
        const char* pszName;
        std::vector<std::pair<int, int>> carries, byHand;
        const char* pszShape;
    };
    // Trusses A B C D; pairs are (source, carrier).
    const Case cases[] = {
        {"carried by nothing", {}, {}, "A"},
        {"two trusses carrying each other", {{1, 0}, {0, 1}}, {}, "A(B(A))"},
        {"two supports on one carrier count once", {{1, 0}, {1, 0}}, {}, "A(B)"},
        {"children from the last of the list", {{1, 0}, {2, 0}, {3, 1}}, {}, "A(C B(D))"},
        {"a manual carrier counts as a carrier", {}, {{2, 0}}, "A(C)"},
        {"a ring of three", {{1, 0}, {2, 1}, {0, 2}}, {}, "A(B(C(A)))"},
    };
    for (const Case& c : cases)
    {
        // Each case has a set of its own, since links are only ever added.
        TrussSet set{"A", "B", "C", "D"};
        for (auto [s, q] : c.carries)
            set.vCarry(s, q);
        for (auto [s, q] : c.byHand)
            set.vCarryByHand(s, q);
        auto pRoot = set.pTree(0);
        EXPECT_EQ(strShape(*pRoot), CString(c.pszShape)) << c.pszName;
        EXPECT_TRUE(pRoot->bIsRoot()) << c.pszName;
    }
}

TEST(LoadTransferTree, QueriesOverMarksAndDesignNames)
{
    // A carries B and C; B carries D; D carries B back (loop leaf B).
    TrussSet set{"A", "B", "C", "D"};
    // The pairs read source, then carrier: B and C rest on A, D on B, and B also on D.
    set.vCarry(1, 0);
    set.vCarry(2, 0);
    set.vCarry(3, 1);
    set.vCarry(1, 3);
    auto pRoot = set.pTree(0);
    ASSERT_EQ(strShape(*pRoot), CString("A(C B(D(B)))"));
    // C was listed after B and children grow from the last truss back, so C is child 0 and B child
    // 1.
    CRLoadTransTree* pB = pRoot->GetChildren()[1];
    CRLoadTransTree* pD = pB->GetChildren()[0];
    CRLoadTransTree* pLoopB = pD->GetChildren()[0];

    EXPECT_EQ(pLoopB->pGetRoot(), pRoot.get());
    // bInChain looks from a node towards the root, bContainsTruss down into its subtree. D lies
    // below B and is therefore contained, but not in B's chain.
    EXPECT_TRUE(pLoopB->bInChain(&set[0]));
    EXPECT_FALSE(pB->bInChain(&set[3]));
    EXPECT_TRUE(pB->bContainsTruss(&set[3]));
    EXPECT_FALSE(pB->bContainsTruss(&set[2]));
    EXPECT_TRUE(pRoot->bContainsDesignName("d-1")) << "names compare without case";
    EXPECT_TRUE(pRoot->bContainsMark("c"));
    EXPECT_TRUE(pB->bMarkRepeatsBelow());
    EXPECT_FALSE(pRoot->bMarkRepeatsBelow());
    EXPECT_TRUE(pRoot->bMarkEndsOrRepeats("C")) << "a leaf";
    EXPECT_TRUE(pRoot->bMarkEndsOrRepeats("B")) << "repeated below";
    // D occurs once and has a child, so it neither ends a branch nor comes back further down.
    EXPECT_FALSE(pRoot->bMarkEndsOrRepeats("D"));
    // An inner name belongs to a node with children: D has the loop leaf under it, C has nothing.
    EXPECT_TRUE(pRoot->bHasInnerDesignName("D-1"));
    EXPECT_FALSE(pRoot->bHasInnerDesignName("C-1"));

    CStringList aNames;
    pRoot->vCollectDesignNames(aNames);
    CString strNames;
    for (POSITION pos = aNames.GetHeadPosition(); pos != nullptr;)
        strNames += aNames.GetNext(pos) + ",";
    // B has two nodes but its design name is collected once, where it is met first.
    EXPECT_EQ(strNames, CString("A-1,C-1,B-1,D-1,"));

    CRLoadTransTreeAr aLeaves, aWithB;
    pRoot->vCollectLeaves(aLeaves);
    ASSERT_EQ(aLeaves.GetSize(), 2);
    EXPECT_EQ(aLeaves[0]->pGetTruss(), &set[2]);
    EXPECT_EQ(aLeaves[1], pLoopB);
    pRoot->vCollectNodesWithMark("B", aWithB);
    ASSERT_EQ(aWithB.GetSize(), 2);
    EXPECT_EQ(aWithB[0], pB);
    EXPECT_EQ(aWithB[1], pLoopB);

    // The carriers of B: the root, found at the first level; the deeper D
    // above the loop leaf is not looked at.
    CObArray aCarriers;
    pRoot->vCollectCarriersOf("B", aCarriers);
    ASSERT_EQ(aCarriers.GetSize(), 1);
    EXPECT_EQ(aCarriers[0], &set[0]);
    // The array is added to, not emptied, so calls can gather carriers from several trees.
    // Starting at pB, the search no longer sees the root and finds D as the carrier of the loop
    // leaf.
    pRoot->vCollectCarriersOf("B", aCarriers);
    EXPECT_EQ(aCarriers.GetSize(), 1) << "a carrier mark already listed";
    pB->vCollectCarriersOf("B", aCarriers);
    EXPECT_EQ(aCarriers.GetSize(), 2);
    EXPECT_EQ(aCarriers[1], &set[3]);

    // Cloning an inner node gives a tree in its own right: the copy has no parent, and its
    // children point to the copy, not to the node they were copied from.
    std::unique_ptr<CRLoadTransTree> pCopy(pB->pClone());
    EXPECT_TRUE(pCopy->bIsRoot());
    EXPECT_EQ(strShape(*pCopy), CString("B(D(B))"));
    EXPECT_EQ(pCopy->GetChildren()[0]->pGetParent(), pCopy.get());
    EXPECT_TRUE(pCopy->bSharesDesignName(pRoot.get()));

    // Detaching takes the node out of its parent's list and leaves it without children. The parent
    // no longer reaches it, so the test has to delete it.
    pB->vDetach();
    EXPECT_TRUE(pB->bIsLeaf());
    EXPECT_EQ(strShape(*pRoot), CString("A(C)"));
    delete pB;
    EXPECT_EQ(strShape(*pCopy), CString("B(D(B))")) << "the copy owns nodes of its own";
}

TEST(LoadTransferTree, ACarrierIsListedOnceByItsMarkWhateverItsCase)
{
    // A carries B; another truss "a" of A's mark, written in small letters,
    // is listed already.
    TrussSet set{"A", "B", "a"};
    set.vCarry(1, 0);
    auto pRoot = set.pTree(0);
    CObArray aCarriers;
    // The array holds a different truss object, so only the comparison of marks without case can
    // keep A from being added.
    aCarriers.Add(&set[2]);
    pRoot->vCollectCarriersOf("B", aCarriers);
    EXPECT_EQ(aCarriers.GetSize(), 1);
    // The carried mark itself is compared exactly.
    aCarriers.RemoveAll();
    pRoot->vCollectCarriersOf("b", aCarriers);
    EXPECT_EQ(aCarriers.GetSize(), 0);
}

TEST(LoadTransferTree, NodeWithoutTrussHasNoDesignNames)
{
    TrussSet set{"A"};
    // A node may have no truss. Its mark is then empty and it has no design names, and the search
    // does not go on to the child, although that one is called "A-1".
    CRLoadTransTree empty(nullptr);
    empty.vAddChild(new CRLoadTransTree(&set[0]));
    EXPECT_FALSE(empty.bContainsDesignName("A-1"));
    EXPECT_EQ(empty.strGetMark(), CString());
    CStringList aNames;
    empty.vCollectDesignNames(aNames);
    EXPECT_EQ(aNames.GetCount(), 0);
    EXPECT_FALSE(set.pTree(0)->bSharesDesignName(nullptr));
    CObArray aCarriers;
    // The child A is found, but its carrier would be the node without truss, and no null entry may
    // get into the list.
    empty.vCollectCarriersOf("A", aCarriers);
    EXPECT_EQ(aCarriers.GetSize(), 0);
}

TEST(LoadTransferTree, CarrierLoopsThroughATruss)
{
    TrussSet set{"A", "B", "C", "D"};
    CObArray aLoops;
    set[0].vGetCarrierLoops(aLoops);
    EXPECT_EQ(aLoops.GetSize(), 0) << "no loop leaves the array unchanged";

    // A on B, B on C and (by hand) on A, C on A, D on A: loops A-B and A-B-C.
    set.vCarry(0, 1);
    // D rests on A, but nothing leads from A to D, so D belongs to no loop.
    set.vCarry(1, 2);
    set.vCarryByHand(1, 0);
    set.vCarry(2, 0);
    set.vCarry(3, 0);
    set[0].vGetCarrierLoops(aLoops);
    // Each loop comes back as a truss array of its own that the caller has to free; the owning
    // array takes them over, also when an assertion below ends the test early.
    CGCArray<CRTrussAr> aOwned;
    for (INT_PTR i = 0; i < aLoops.GetSize(); ++i)
        aOwned.Add(static_cast<CRTrussAr*>(aLoops[i]));
    ASSERT_EQ(aOwned.GetSize(), 2);
    auto strLoop = [](const CRTrussAr& a) {
        CString str;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            str += a.pGetTruss(i)->m_strMark;
        return str;
    };
    EXPECT_EQ(strLoop(*aOwned[0]), CString("ABC")) << "carrier list before the manual list";
    EXPECT_EQ(strLoop(*aOwned[1]), CString("AB"));
}

TEST(LoadTransferLists, IncomingTransfersFromCarrierAndManualLists)
{
    TrussSet set{"Carrier", "S1", "S2"};
    // S1 rests on the carrier with supports 0 and 2. S2 rests on S1 and has one more support with
    // no carrier at all.
    set.vCarry(1, 0, 0);
    set.vCarry(1, 0, 2);
    set.vCarry(2, 1, 0);
    set[2].pGetAuxData()->m_aCarriers.Add({nullptr, 1});
    CUIntArray aIndexes;
    EXPECT_EQ(set[1].nGetSupportsCarriedBy(&set[0], aIndexes), 2);
    ASSERT_EQ(aIndexes.GetSize(), 2);
    EXPECT_EQ(aIndexes[1], 2u);
    EXPECT_EQ(set[2].nGetSupportsCarriedBy(nullptr, aIndexes), 0) << "an entry without carrier is never read";

    set[0].vBuildIncomingTransfers(set.aAll);
    // Two supports of S1 give two entries, and building again without emptying the list doubles
    // them to four.
    EXPECT_EQ(set[0].pGetAuxData()->m_aIncoming.GetSize(), 2);
    set[0].vBuildIncomingTransfers(set.aAll);
    EXPECT_EQ(set[0].pGetAuxData()->m_aIncoming.GetSize(), 4) << "the caller empties the list first";
    set[0].pGetAuxData()->m_aIncoming.RemoveAll();

    CRTrussAr aSources;
    CGPointArray aPnts;
    CUIntArray aSupports;
    // The carrier lists still name this truss, but its incoming list was just emptied and is what
    // counts here, so nothing is found.
    set[0].vGetIncomingTransfers(set.aAll, aSources, aPnts, aSupports);
    EXPECT_EQ(aSources.GetSize(), 0) << "nothing incoming leaves the outputs alone";

    set[0].vBuildIncomingTransfers(set.aAll);
    set.vCarryByHand(2, 0, 3);
    set[0].vGetIncomingTransfers(set.aAll, aSources, aPnts, aSupports);
    // The two built entries come first, then the manual one, which is found in S2's own list
    // without a building step.
    ASSERT_EQ(aSources.GetSize(), 3);
    ASSERT_EQ(aPnts.GetSize(), 3);
    EXPECT_EQ(aSources.pGetTruss(2), &set[2]);
    EXPECT_EQ(aSupports[2], 3u);

    // Removes both entries of S1 at once, not just the first.
    set[0].vRemoveTransfersFrom(&set[1]);
    EXPECT_FALSE(set[0].pGetAuxData()->bHasAnyIncoming());

    // Locking turns what the carrier receives into the source's manual entries.
    set[0].vBuildIncomingTransfers(set.aAll);
    set[0].pGetAuxData()->vLockIncomingFrom(&set[1], &set[0]);
    EXPECT_FALSE(set[0].pGetAuxData()->bHasIncomingFrom(&set[1]));
    EXPECT_EQ(set[1].pGetAuxData()->m_aManual.GetSize(), 2);
    EXPECT_TRUE(set[1].pGetAuxData()->bHasManualTo(&set[0]));
    // The entries for supports 0 and 2 are moved starting with the last, so the manual list holds
    // 2, then 0, and support 0 is at index 1.
    EXPECT_EQ(set[1].pGetAuxData()->nFindManualIndex(0), 1) << "locked from the last entry back";
    set[1].pGetAuxData()->vRemoveManualTo(&set[0]);
    EXPECT_FALSE(set[1].pGetAuxData()->bHasAnyManual());
}

namespace
{
// What a truss is told comes onto it by hand, in the order told.
std::vector<std::string> aManualOnto(CRTruss& truss, CRTrussAr& aAll)
{
    // The test using this never builds incoming lists, so everything found comes from manual
    // entries. Each becomes mark, support and x, as in "T7:2@702", which shows a wrong source,
    // support or point at once.
    CRTrussAr aSources;
    CGPointArray aPnts;
    CUIntArray aSupports;
    truss.vGetIncomingTransfers(aAll, aSources, aPnts, aSupports);
    std::vector<std::string> a;
    for (INT_PTR i = 0; i < aSources.GetSize(); ++i)
    {
        CString str;
        str.Format("%s:%u@%g", aSources.pGetTruss(i)->m_strMark.GetString(), aSupports[i], aPnts[i].x);
        a.push_back(str.GetString());
    }
    return a;
}
} // namespace

// A house's design files are written in a burst, where the transfers are
// looked up by the truss they go to: each truss must be told what a scan of
// the house tells it, in the same order, and trusses that join the house
// are seen.
TEST(LoadTransferLists, ManualTransfersOntoATrussAreTheSameInADesignWriteBurst)
{
    std::vector<std::string> marks;
    for (int i = 0; i < 60; ++i)
        marks.push_back("T" + std::to_string(i));
    TrussSet set{};
    for (const std::string& strMark : marks)
    {
        auto p = std::make_unique<CRTruss>();
        p->m_strMark = strMark.c_str();
        set.aAll.Add(p.get());
        set.trusses.push_back(std::move(p));
    }
    // The transfers are deliberately not in house order: T40 is entered before T7, yet T3 must
    // report T7 first. Entries of one source keep the order of its own list.
    struct
    {
        int nSource, nCarrier, nSupport;
    } transfers[] = {{40, 3, 1}, {7, 3, 0}, {7, 3, 2}, {12, 50, 0}, {3, 50, 1}, {59, 0, 4}};
    for (const auto& t : transfers)
    {
        set.vCarryByHand(t.nSource, t.nCarrier, t.nSupport);
        CRNamedTransferAr& aManual = set[t.nSource].pGetAuxData()->m_aManual;
        // The x value encodes source and support, 100 * 40 + 1 = 4001, so no two transfers share a
        // point.
        aManual.vChange(aManual.GetSize() - 1, [&](CRTransferData& m) { m.m_Pnt.x = 100.0 * t.nSource + t.nSupport; });
    }
    // Taken before any burst exists, these answers are the reference for the lookups below.
    std::vector<std::vector<std::string>> aScanned;
    for (int i = 0; i < 60; ++i)
        aScanned.push_back(aManualOnto(set[i], set.aAll));
    EXPECT_EQ(aScanned[3], (std::vector<std::string>{"T7:0@700", "T7:2@702", "T40:1@4001"}));
    {
        // The burst lasts as long as this object; the inner block ends it before the next transfer
        // is added.
        CRDesignWriteBurst burst;
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(aManualOnto(set[i], set.aAll), aScanned[i]) << "truss " << i;
        auto p = std::make_unique<CRTruss>();
        p->m_strMark = "New";
        set.aAll.Add(p.get());
        set.trusses.push_back(std::move(p));
        // The new truss has index 60 and stands last in the house, so its transfer must come last.
        // Its x was never set and reads 0.
        set.vCarryByHand(60, 3, 5);
        for (int nAsk = 0; nAsk < 4; ++nAsk)
            EXPECT_EQ(aManualOnto(set[3], set.aAll).back(), "New:5@0") << "a truss that joined during the burst";
    }
    // Entered while no burst is running. The next burst must not answer from what the first one
    // had gathered, or T1 would be missing; asking repeatedly checks that later answers agree with
    // the first.
    set.vCarryByHand(1, 50, 6);
    CRDesignWriteBurst next;
    for (int nAsk = 0; nAsk < 4; ++nAsk)
        EXPECT_EQ(aManualOnto(set[50], set.aAll), (std::vector<std::string>{"T1:6@0", "T3:1@301", "T12:0@1200"}))
            << "a transfer told between bursts";
}
