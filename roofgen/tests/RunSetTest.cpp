// Runs of parallel trusses at truss spacing, and the valley sets made of
// the runs of valley trusses.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RCommon.h"
#include "roofgen/RRunSet.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{

struct RunSets : public RuntimeDrivesTest
{
    CKapDoc doc;
    std::vector<std::unique_ptr<CRTruss>> aOwned;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&doc);
        doc.pGetCommon()->vSetReal(9, 600.0);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // A truss across y from x, 6000 long, at the plan angle given.
    CRTruss* pTruss(double x, double dAngle = 90.0, const char* pszDesign = "T1")
    {
        aOwned.push_back(std::make_unique<CRTruss>(&doc, nGetFlatTypeIndex(0, 0)));
        CRTruss* p = aOwned.back().get();
        const double r = dAngle * M_PI / 180.0;
        p->vSetPnt(0, CGPoint(x - 3000 * std::cos(r), 3000 - 3000 * std::sin(r)));
        p->vSetPnt(1, CGPoint(x + 3000 * std::cos(r), 3000 + 3000 * std::sin(r)));
        p->vSetDesignName(pszDesign);
        return p;
    }
    static CRTrussAr List(std::initializer_list<CRTruss*> a)
    {
        CRTrussAr list;
        for (CRTruss* p : a)
            list.Add(p);
        return list;
    }
};

TEST_F(RunSets, TrussesJoinARunWithinTwiceTheSpacing)
{
    // 1204.9 from its neighbour still joins; 1205 does not.
    CRTruss* a = pTruss(0);
    CRTruss* b = pTruss(600);
    CRTruss* c = pTruss(1804.9);
    CRTruss* d = pTruss(10000);
    CRTruss* e = pTruss(11205);
    CRRunSet runs(&doc, List({a, b, c, d, e}), FALSE);
    ASSERT_EQ(runs.nGetRunCount(), 1) << "single trusses are in no run";
    EXPECT_EQ(runs.pGetRun(0)->GetSize(), 3);
    EXPECT_AFX_THROW(runs.pGetRun(1), CInvalidArgException);
    EXPECT_AFX_THROW(runs.pGetRun(-1), CInvalidArgException);

    // Reversed trusses and trusses 179.6 degrees off still stand in the row.
    CRTruss* f = pTruss(20000, 270.0);
    CRTruss* g = pTruss(20600, 90.0 + 179.6);
    CRTruss* h = pTruss(21200, 91.0);
    runs.vBuildRuns(List({f, g, h}));
    ASSERT_EQ(runs.nGetRunCount(), 1);
    EXPECT_EQ(runs.pGetRun(0)->GetSize(), 2) << "one degree off is not parallel";

    // Close, but its middle lies beside the other truss's extent.
    CRTruss* i = pTruss(30000);
    CRTruss* k = pTruss(30300);
    k->vSetPnt(0, CGPoint(30300, 7000));
    k->vSetPnt(1, CGPoint(30300, 9000));
    runs.vBuildRuns(List({i, k}));
    EXPECT_EQ(runs.nGetRunCount(), 0);

    // The dormer filter keeps trusses without a dormer out.
    CRRunSet dormers(&doc, List({a, b}), TRUE);
    EXPECT_EQ(dormers.nGetRunCount(), 0);
}

TEST_F(RunSets, ValleyRunsNeedOneDirection)
{
    CRTruss* a = pTruss(0, 90.0);
    CRTruss* b = pTruss(600, 90.0 + 179.6);
    CRValleyRunSet runs(&doc, List({a, b}), FALSE);
    EXPECT_EQ(runs.nGetRunCount(), 0);
    CRTruss* c = pTruss(600, 90.4);
    runs.vBuildRuns(List({a, c}));
    EXPECT_EQ(runs.nGetRunCount(), 1);
}

TEST_F(RunSets, ValleySetsMergeSameDesignsAndAreNumberedAfterwards)
{
    CRTruss* a1 = pTruss(0, 90, "V1");
    CRTruss* a2 = pTruss(600, 90, "V2");
    CRTruss* lone = pTruss(5000, 90, "V9");
    CRTruss* b1 = pTruss(10000, 90, "V2");
    CRTruss* b2 = pTruss(10600, 90, "V1");
    CRTruss* c1 = pTruss(20000, 90, "V10");
    CRTruss* c2 = pTruss(20600, 90, "V2");
    CGCArray<CRValleySet> aSets;
    vBuildValleySets(&doc, List({a1, a2, lone, b1, b2, c1, c2}), aSets);
    ASSERT_EQ(aSets.GetSize(), 3);
    EXPECT_EQ(aSets[0]->m_aTrusses.GetSize(), 4) << "the second run uses the same designs";
    EXPECT_EQ(aSets[0]->m_strName, "Set 1");
    EXPECT_EQ(aSets[1]->m_aTrusses.GetSize(), 2);
    EXPECT_EQ(aSets[1]->m_strName, "Set 2");
    ASSERT_EQ(aSets[2]->m_aTrusses.GetSize(), 1) << "a truss in no run has a set of its own";
    EXPECT_EQ(aSets[2]->m_aTrusses.GetAt(0), lone);
    EXPECT_EQ(aSets[2]->m_strName, "Set 3");
}

// A two-storey project: a valley of the floor below (layer 1) lies in plan
// between two valleys of the roof above. While storeys are kept apart
// (setting 164 at 0) it has a set of its own and the roof's run merges with
// the same designs further on; with storeys together it splits nothing and
// joins the roof's run.
TEST_F(RunSets, AValleySetHoldsValleysOfOneStoreyWhileStoreysAreKeptApart)
{
    CRTruss* a1 = pTruss(0, 90, "V1");
    CRTruss* below = pTruss(300, 90, "V9");
    CRTruss* a2 = pTruss(600, 90, "V2");
    CRTruss* b1 = pTruss(10000, 90, "V1");
    CRTruss* b2 = pTruss(10600, 90, "V2");
    below->vSetLayer(1);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        std::vector<std::vector<CRTruss*>> aSets;
    } aCases[] = {
        {"storeys apart", 0, {{a1, a2, b1, b2}, {below}}},
        {"storeys together", 1, {{a1, a2, below}, {b1, b2}}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        doc.pGetCommon()->vSetInt(164, c.nStoreysTogether);
        CGCArray<CRValleySet> aSets;
        vBuildValleySets(&doc, List({a1, below, a2, b1, b2}), aSets);
        std::vector<std::vector<CRTruss*>> aGot;
        for (INT_PTR i = 0; i < aSets.GetSize(); ++i)
        {
            aGot.emplace_back();
            for (INT_PTR k = 0; k < aSets[i]->m_aTrusses.GetSize(); ++k)
                aGot.back().push_back(aSets[i]->m_aTrusses.pGetTruss(k));
        }
        EXPECT_EQ(aGot, c.aSets);
    }
}

} // namespace
