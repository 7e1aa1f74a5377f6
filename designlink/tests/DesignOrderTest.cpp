#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "designlink/DesignOrder.h"
#include "loads/RTrussAuxData.h"
#include "truss/Truss.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "trussedit/RDesignLinks.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
// Trusses of a project; the first letter of a name is its mark, so "A1"
// and "A2" share mark A with design names of their own.
struct Project
{
    explicit Project(std::initializer_list<const char*> names)
    {
        for (const char* psz : names)
        {
            auto p = std::make_unique<CRTruss>();
            p->m_strMark = CString(psz).Left(1);
            p->m_strDesignName = psz;
            doc.pGetTrussAr()->Add(p.get());
            trusses.push_back(std::move(p));
        }
    }
    ~Project() { doc.pGetTrussAr()->RemoveAll(); }
    CRTruss* operator[](int i) { return trusses[size_t(i)].get(); }
    // The carried truss rests on the carrier.
    void vCarry(int nCarrier, int nCarried) { trusses[size_t(nCarried)]->pGetAuxData()->m_aCarriers.Add({(*this)[nCarrier], 0}); }
    const CObArray& aOf(std::initializer_list<int> list)
    {
        aInput.RemoveAll();
        for (int i : list)
            aInput.Add((*this)[i]);
        return aInput;
    }
    CObArray aInput;
    CKapDoc doc;
    std::vector<std::unique_ptr<CRTruss>> trusses;
};

CString strJoinNames(const CStringArray& a)
{
    CString s;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        s += (i ? "," : "") + a[i];
    return s;
}

struct Order
{
    CString strOrder, strAnalysis;
};

Order orderOf(Project& p, std::initializer_list<int> input)
{
    CStringArray aOrder, aAnalysis;
    vGetDesignOrder(&p.doc, p.aOf(input), aOrder, aAnalysis);
    return {strJoinNames(aOrder), strJoinNames(aAnalysis)};
}
} // namespace

TEST(DesignOrder, CarriedTrussesComeFirst)
{
    Project p{"A", "B", "C"};
    p.vCarry(0, 1);
    p.vCarry(1, 2);
    const Order o = orderOf(p, {0, 1, 2});
    EXPECT_EQ(o.strOrder, CString("C,B,A"));
    EXPECT_EQ(o.strAnalysis, CString(""));

    CStringArray aOrder, aAnalysis;
    aOrder.Add("stale");
    vGetDesignOrder(&p.doc, CObArray(), aOrder, aAnalysis);
    EXPECT_EQ(aOrder.GetSize(), 1) << "an empty set leaves the lists alone";
}

TEST(DesignOrder, LoopIsOrderedOnceAndAnalysedAlternately)
{
    Project p{"A", "B"};
    p.vCarry(0, 1);
    p.vCarry(1, 0);
    const Order o = orderOf(p, {0, 1});
    EXPECT_EQ(o.strOrder, CString("A,B"));
    EXPECT_EQ(o.strAnalysis, CString("A,B,A,B"));
}

TEST(DesignOrder, TrussesOutsideTheSetAreAnalysedNotDesigned)
{
    // The girder G carries T, which is not part of the request.
    Project p{"G", "T"};
    p.vCarry(0, 1);
    const Order o = orderOf(p, {0});
    EXPECT_EQ(o.strOrder, CString("G"));
    EXPECT_EQ(o.strAnalysis, CString("T"));
}

TEST(DesignOrder, OneMarkOnceAtItsLatestPlace)
{
    // B1 and B2 share mark B; B2 rests on C, which rests on A.
    Project p{"A", "B1", "C", "B2"};
    p.vCarry(0, 2);
    p.vCarry(2, 3);
    const Order o = orderOf(p, {1, 0, 2, 3});
    EXPECT_EQ(o.strOrder, CString("B2,C,A"));

    CStringArray aNames;
    vGetAnalysisNames(&p.doc, p.aOf({1, 0, 2, 3}), aNames);
    EXPECT_EQ(strJoinNames(aNames), o.strAnalysis);
}

TEST(DesignOrder, Batches)
{
    // A carries B; C and D stand alone, D shares its design file with B.
    Project p{"A", "B", "C", "D"};
    p.vCarry(0, 1);
    p[3]->m_strDesignName = "B";
    CArray<int, int> aBatch, aIndependent;
    EXPECT_EQ(vGetDesignBatches(&p.doc, p.aOf({0, 1, 2, 3}), aBatch, aIndependent), 2);
    ASSERT_EQ(aBatch.GetSize(), 4);
    EXPECT_EQ(aBatch[0], 0);
    EXPECT_EQ(aBatch[1], 0);
    EXPECT_EQ(aBatch[2], 1);
    EXPECT_EQ(aBatch[3], 0);
    EXPECT_EQ(aIndependent[0], 0);
    EXPECT_EQ(aIndependent[1], 1);
    EXPECT_EQ(aIndependent[2], 1);
    EXPECT_EQ(vGetDesignBatches(nullptr, p.aOf({0}), aBatch, aIndependent), 0);
}

TEST(DesignOrder, TrimmerCarryingMetalWebJoist)
{
    Project p{"T", "J", "X"};
    p[0]->m_Type = CRTrussType(5, 15);
    p[1]->m_Type = CRTrussType(8, 0);
    p.vCarry(0, 1);
    EXPECT_TRUE(bCarriesMetalWebJoist(&p.doc, p[0]));
    p[2]->m_Type = CRTrussType(5, 15);
    EXPECT_FALSE(bCarriesMetalWebJoist(&p.doc, p[2]));
    p[0]->m_Type = CRTrussType(5, 14);
    EXPECT_FALSE(bCarriesMetalWebJoist(&p.doc, p[0]));
}

TEST(DesignOrder, WithSharedDesignsTheOtherDesignGroupsOfAGivenMarkAreOrderedToo)
{
    // A1 and A2 share mark A in two design groups; A2 carries C. Only A1
    // is asked for.
    Project p{"A1", "A2", "C"};
    p.vCarry(1, 2);
    p.doc.pGetDesignLinks()->vSetGroup(p[0], 0, 2);
    p.doc.pGetDesignLinks()->vSetGroup(p[1], 1, 2);
    struct Case
    {
        short nShared;
        const char *pszOrder, *pszAnalysis;
    } aCases[] = {
        {0, "A1", ""},
        // A2 comes in with A1's mark, so what it carries is analysed.
        {1, "A2", "C"},
    };
    for (const Case& c : aCases)
    {
        p.doc.vSetCommonInt(100, c.nShared);
        const Order o = orderOf(p, {0});
        EXPECT_EQ(o.strOrder, CString(c.pszOrder)) << c.nShared;
        EXPECT_EQ(o.strAnalysis, CString(c.pszAnalysis)) << c.nShared;
    }
}

TEST(DesignOrder, TwoLoopsThroughOneTrussAnalyseEachMarkTwiceNeverTwiceInARow)
{
    // A carries B and C; each of them carries A back. The loops are broken
    // at A, then C, then B; going round again starts where the analysis
    // began.
    Project p{"A", "B", "C"};
    p.vCarry(0, 1);
    p.vCarry(0, 2);
    p.vCarry(1, 0);
    p.vCarry(2, 0);
    const Order o = orderOf(p, {0, 1, 2});
    EXPECT_EQ(o.strAnalysis, CString("A,C,B,A,C,B"));
}

// Loops that start from one truss become one chain before they are gone
// round again: the later loops are taken in from the last back, each right
// after where it parts from the chain. Gone round one by one, or taken in
// from the next on, the second round keeps the first round's order.
TEST(DesignOrder, LoopsFromOneTrussAreGoneRoundAsOneChainTakenInFromTheLast)
{
    const struct
    {
        const char* pszName;
        int nLoops;
        const char* pszAnalysis;
    } aCases[] = {
        {"three loops through A", 3, "A,D,C,B,A,D,B,C"},
        {"four loops through A", 4, "A,E,D,C,B,A,E,B,C,D"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // A carries B, C, D (and E); each of them carries A back.
        Project p{"A", "B", "C", "D", "E"};
        for (int i = 1; i <= c.nLoops; ++i)
        {
            p.vCarry(0, i);
            p.vCarry(i, 0);
        }
        EXPECT_EQ(orderOf(p, {0}).strAnalysis, CString(c.pszAnalysis));
    }
}

namespace
{
// Projects in a job folder, where a design file can say that the design
// program has confirmed a truss's load transfer.
class DesignOrderConfirmedTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
    }
    static void vPlace(Project& p) { p.doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE); }
    static void vConfirm(Project& p, int i)
    {
        bWriteProfileInt("Load_Trans", "OK", 1, p[i]->GetDesignFileName(&p.doc));
    }
};
} // namespace

TEST_F(DesignOrderConfirmedTest, ConfirmedTrussesNeedNoAnalysis)
{
    {
        SCOPED_TRACE("an outside truss the design program confirmed");
        Project p{"G", "T"};
        vPlace(p);
        p.vCarry(0, 1);
        EXPECT_EQ(orderOf(p, {0}).strAnalysis, CString("T"));
        vConfirm(p, 1);
        const Order o = orderOf(p, {0});
        EXPECT_EQ(o.strOrder, CString("G"));
        EXPECT_EQ(o.strAnalysis, CString(""));
    }
    {
        SCOPED_TRACE("a loop whose trusses are all confirmed");
        Project p{"A", "B"};
        vPlace(p);
        p.vCarry(0, 1);
        p.vCarry(1, 0);
        vConfirm(p, 0);
        // One open truss keeps the loop; the confirmed one leaves the first
        // round, so the loop is gone round from the open one.
        EXPECT_EQ(orderOf(p, {0, 1}).strAnalysis, CString("B,A,B,A"));
        vConfirm(p, 1);
        const Order o = orderOf(p, {0, 1});
        EXPECT_EQ(o.strOrder, CString("A,B"));
        EXPECT_EQ(o.strAnalysis, CString(""));
    }
}

// A mark met twice on the way, with a carrier of it in between, is analysed
// before its design: B1 rests on D, and D on B2.
TEST(DesignOrder, AMarkWithItsCarrierBetweenItsTwoPlacesIsAnalysedFirst)
{
    Project p{"B1", "D", "B2"};
    p.vCarry(1, 0);
    p.vCarry(2, 1);
    const Order o = orderOf(p, {0, 1, 2});
    EXPECT_EQ(o.strOrder, CString("D,B2"));
    EXPECT_EQ(o.strAnalysis, CString("B1"));
}
