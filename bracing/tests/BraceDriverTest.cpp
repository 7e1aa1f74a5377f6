// Automatic bracing: which trusses form one row, which generators a project
// gets and in which order, and which trusses never count as left without
// rafter bracing.
#include "bracing/tests/BraceTestSupport.h"

#include "bracing/BraceTypes.h"
#include "bracing/RAlternativeFactory.h"
#include "bracing/RBraceDriver.h"
#include "bracing/RBraceFactory.h"
#include "bracing/RBraceSettings.h"
#include "bracing/RDesignFactory.h"
#include "bracing/RLongitudinalFactory.h"
#include "bracing/RRafterSAFactory.h"
#include "bracing/RRestraintStraps.h"
#include "bracing/RTieBeamFactory.h"
#include "bracing/RWebBracingFactory.h"
#include "core/GCArray.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Checks how trusses are grouped into rows, which generators a document gets for its design code
// and switches, and what a generation hands back when there are none. The helpers build trusses
// from a point, an angle and a length, set the automatic types and read the generator types back
// in order. The fixture owns every truss made by its helper and deletes them in TearDown, so the
// lists and groups in the tests just refer to them. The generator list depends on the design code,
// floor mode and switches at the moment of the call, so these are set first.
class BraceDriverTest : public BraceDocTest
{
protected:
    void TearDown() override
    {
        // The trusses go before the base class takes down its own state.
        for (CRTruss* p : m_trusses)
            delete p;
        BraceDocTest::TearDown();
    }
    // A truss of the given length from the point in the plan direction.
    CRTruss* pTruss(CGPoint pt, double dAngle, double dLength = 6000.0)
    {
        // The angle is in degrees, and the second point follows from it: (6000, 600) at 180 with
        // length 6000 ends at (0, 600), a truss laid the other way round.
        auto* p = new CRTruss;
        const double r = dAngle * std::numbers::pi / 180.0;
        *p->pGetPnt(0) = pt;
        *p->pGetPnt(1) = CGPoint(pt.x + dLength * std::cos(r), pt.y + dLength * std::sin(r));
        m_trusses.push_back(p);
        return p;
    }
    void vSwitchOn(std::initializer_list<int> aTypes)
    {
        // Every type is switched off first, so the result is exactly the given set, whatever the
        // defaults or an earlier call left on. An empty list switches all of them off.
        for (int n = 0; n < nBraceTypes; ++n)
            m_doc.pGetBraceSettings()->vSetAuto(n, false);
        for (int n : aTypes)
            m_doc.pGetBraceSettings()->vSetAuto(n, true);
    }
    std::vector<int> Catalogue()
    {
        CGCArray<CRBraceFactory> aFactories;
        vCreateBraceFactories(&m_doc, aFactories);
        std::vector<int> a;
        for (INT_PTR i = 0; i < aFactories.GetSize(); ++i)
            a.push_back(aFactories[i]->m_nType);
        return a;
    }
    std::vector<CRTruss*> m_trusses;
};

TEST_F(BraceDriverTest, TrussesSideBySideFormOneRowAndTrussesBeyondTheLeadsEndsTheirOwn)
{
    CRTrussAr aTrusses;
    // The lead covers x 0 to 6000. The reversed truss covers the same stretch and joins it, the
    // next starts at 7000, past the lead's end, and the last crosses the lead but at a right
    // angle.
    CRTruss* pLead = pTruss(CGPoint(0, 0), 0);
    CRTruss* pReversed = pTruss(CGPoint(6000, 600), 180);
    CRTruss* pBeyond = pTruss(CGPoint(7000, 1200), 0);
    CRTruss* pAcross = pTruss(CGPoint(3000, -3000), 90);
    for (CRTruss* p : {pLead, pReversed, pBeyond, pAcross})
        aTrusses.Add(p);

    CGCArray<CRTrussAr> aGroups;
    vGroupParallelTrusses(&m_doc, aTrusses, aGroups);
    ASSERT_EQ(aGroups.GetSize(), 3);
    ASSERT_EQ(aGroups[0]->GetSize(), 2);
    // Walked from the end of the list, so the lead comes last.
    EXPECT_EQ(aGroups[0]->GetAt(0), pReversed);
    EXPECT_EQ(aGroups[0]->GetAt(1), pLead);
    // The groups themselves follow the input order of their leads; only the trusses within a group
    // run backwards.
    EXPECT_EQ(aGroups[1]->GetSize(), 1);
    EXPECT_EQ(aGroups[1]->GetAt(0), pBeyond);
    EXPECT_EQ(aGroups[2]->GetAt(0), pAcross);
    EXPECT_EQ(aTrusses.GetSize(), 4) << "the input list is kept";
}

// A two-storey project: the floor below's trusses (layer 1) stand in plan
// between the roof's (layer 0). While storeys are kept apart (setting 164 at
// 0) each storey forms a row of its own; with storeys together one row.
TEST_F(BraceDriverTest, ARowHoldsTrussesOfOneStoreyWhileStoreysAreKeptApart)
{
    CRTrussAr aTrusses;
    CRTruss* pRoof1 = pTruss(CGPoint(0, 0), 0);
    CRTruss* pBelow1 = pTruss(CGPoint(0, 300), 0);
    CRTruss* pRoof2 = pTruss(CGPoint(0, 600), 0);
    // Laid from the other end, it still covers x 0 to 6000, so direction does not keep it out of a
    // row.
    CRTruss* pBelow2 = pTruss(CGPoint(6000, 900), 180);
    pBelow1->vSetLayer(1);
    pBelow2->vSetLayer(1);
    for (CRTruss* p : {pRoof1, pBelow1, pRoof2, pBelow2})
        aTrusses.Add(p);
    // Rows are listed as they come out, last truss first: with storeys together, the whole input
    // reversed.
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        std::vector<std::vector<CRTruss*>> aRows;
    } aCases[] = {
        {"storeys apart", 0, {{pRoof2, pRoof1}, {pBelow2, pBelow1}}},
        {"storeys together", 1, {{pBelow2, pRoof2, pBelow1, pRoof1}}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CGCArray<CRTrussAr> aGroups;
        vGroupParallelTrusses(&m_doc, aTrusses, aGroups);
        // Copied into plain vectors so that one comparison covers the number of rows, their order
        // and their members.
        std::vector<std::vector<CRTruss*>> aRows;
        for (INT_PTR g = 0; g < aGroups.GetSize(); ++g)
        {
            aRows.emplace_back();
            for (INT_PTR i = 0; i < aGroups[g]->GetSize(); ++i)
                aRows.back().push_back(aGroups[g]->pGetTruss(i));
        }
        EXPECT_EQ(aRows, c.aRows);
    }
}

TEST_F(BraceDriverTest, ParallelMeansWithinFiveThousandthsOfADegree)
{
    // The angles lie 0.004 or 0.006 to either side of the limit's reference directions 0 and 180;
    // 359.996 checks that the difference wraps round at 360, being just 0.004 from 0.
    struct Case { double dAngle; INT_PTR nGroups; } aCases[] = {
        {0.004, 1}, {0.006, 2}, {179.996, 1}, {180.006, 2}, {359.996, 1}};
    for (const Case& c : aCases)
    {
        CRTrussAr aTrusses;
        aTrusses.Add(pTruss(CGPoint(0, 0), 0));
        // From x = 3000 and 2000 long, it ends near 5000 or 1000, within the lead's 0 to 6000 both
        // ways, so the angle alone decides.
        aTrusses.Add(pTruss(CGPoint(3000, 600), c.dAngle, 2000));
        CGCArray<CRTrussAr> aGroups;
        vGroupParallelTrusses(&m_doc, aTrusses, aGroups);
        EXPECT_EQ(aGroups.GetSize(), c.nGroups) << c.dAngle;
    }
}

TEST_F(BraceDriverTest, ValleysGableLaddersAndReturnSpansNeedNoRafterBracing)
{
    // Variant 4 counts in family 0 but not in family 1, so both numbers matter; a return exempts
    // even the plain 0/0 truss.
    struct Case { short nFamily; short nVariant; bool bReturn; bool bNone; } aCases[] = {
        {0, 0, false, false}, {0, 4, false, true}, {6, 0, false, true}, {0, 0, true, true}, {1, 4, false, false}};
    for (const Case& c : aCases)
    {
        CRTruss* p = pTruss(CGPoint(0, 0), 0);
        p->m_Type = CRTrussType(c.nFamily, c.nVariant);
        p->vSetHasReturn(c.bReturn ? 1 : 0);
        EXPECT_EQ(bNeedsNoRafterBracing(p), c.bNone) << c.nFamily << "/" << c.nVariant << " " << c.bReturn;
    }
    // A null truss is accepted and does not count as exempt.
    EXPECT_FALSE(bNeedsNoRafterBracing(nullptr));
}

TEST_F(BraceDriverTest, TheCatalogueFollowsTheDesignCodeInItsRunningOrder)
{
    const std::initializer_list<int> aAll = {BRACE_WEB_CHEVRON, BRACE_RUNNER,      BRACE_CEILING,   BRACE_RAFTER,
                                             BRACE_PLYWOOD_RAFTER, BRACE_LONGITUDINAL, BRACE_DESIGN, BRACE_T_BRACE,
                                             BRACE_GABLE_STRAP, BRACE_RAKING,      BRACE_STRONGBACK, BRACE_BATTEN};
    // All twelve types are on, so whatever is absent from a list below was left out by the design
    // code or floor mode, not by a switch.
    vSwitchOn(aAll);
    m_doc.eDesignCode = 102;
    EXPECT_EQ(Catalogue(), (std::vector<int>{BRACE_WEB_CHEVRON, BRACE_RUNNER, BRACE_CEILING, BRACE_RAFTER,
                                             BRACE_PLYWOOD_RAFTER, BRACE_LONGITUDINAL, BRACE_DESIGN,
                                             BRACE_GABLE_STRAP, BRACE_RAKING}))
        << "a UK code";

    m_doc.eDesignCode = 15;
    // Checked type by type before the whole list, so that a failure names the type that slipped
    // in.
    for (int n : Catalogue())
        EXPECT_TRUE(n != BRACE_WEB_CHEVRON && n != BRACE_LONGITUDINAL && n != BRACE_GABLE_STRAP)
            << "code 15 never gets type " << n << " from another code's generator";
    EXPECT_EQ(Catalogue(),
              (std::vector<int>{BRACE_RUNNER, BRACE_CEILING, BRACE_RAFTER, BRACE_PLYWOOD_RAFTER, BRACE_DESIGN,
                                BRACE_T_BRACE, BRACE_RAKING}));
    {
        CGCArray<CRBraceFactory> aFactories;
        vCreateBraceFactories(&m_doc, aFactories);
        // The type cannot tell these generators apart, since a UK code lists ceiling and rafter
        // bracing too, so the class is checked. The indexes follow the list above: 1 is the
        // ceiling, 2 the rafter and 6 the raking entry, which the web bracing generator supplies.
        EXPECT_NE(dynamic_cast<CRTieBeamFactory*>(aFactories[1]), nullptr) << "code 15 ceilings get tie beams";
        EXPECT_NE(dynamic_cast<CRRafterSAFactory*>(aFactories[2]), nullptr) << "and their own rafter bracing";
        EXPECT_NE(dynamic_cast<CRWebBracingFactory*>(aFactories[6]), nullptr) << "and their own web bracing";
    }

    m_doc.eDesignCode = 1;
    EXPECT_EQ(Catalogue(), (std::vector<int>{BRACE_DESIGN})) << "neither a UK code nor 15";

    // Setting 245 overrides the design code: even BRACE_DESIGN, which code 1 has just given, drops
    // out.
    m_doc.pGetCommon()->vSetInt(245, 1);
    EXPECT_EQ(Catalogue(), (std::vector<int>{BRACE_STRONGBACK})) << "floor mode";
    // This replaces the earlier set, so strongbacks are now off, and the two types switched on
    // have no generator in floor mode.
    vSwitchOn({BRACE_DESIGN, BRACE_CEILING});
    EXPECT_TRUE(Catalogue().empty()) << "floor mode without strongback bridging";
    m_doc.pGetCommon()->vSetInt(245, 0);
}

TEST_F(BraceDriverTest, WithoutGeneratorsNothingIsAddedAndNoTrussIsHandedBack)
{
    vSwitchOn({});
    CRTrussAr aTrusses;
    aTrusses.Add(pTruss(CGPoint(0, 0), 0));
    aTrusses.Add(pTruss(CGPoint(0, 600), 0));
    // The list is both input and output: two trusses go in, and it comes back empty although no
    // brace was laid.
    vGenerateBracing(&m_doc, aTrusses);
    EXPECT_EQ(aTrusses.GetSize(), 0);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0);
}
} // namespace
