// Applying a roof opening to a row of trusses under a roof whose eaves run
// along x: which trusses it meets, splitting, trimmers, moving trusses onto
// its sides, doubled neighbours, site cut and the respacing of runs.
#include "trussdata/tests/DesignFileTestSupport.h"

#include "floor/RInfillSection.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "walls/OpeningApplyGeom.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
constexpr double dWidth = 45.0;

// Trusses 45 wide, centred on their placement line, every 600 from x 0 to
// 6000, each from y 0 to y 6000.
class OpeningApplyTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{-1000, -1000}, {9000, -1000}, {9000, 7000}, {-1000, 7000}}, 1);
        auto* p = new CRRoofSurface(pPlane, &m_doc);
        pPlane->vTakeSurface(p);
        p->m_Base1Pnt = CGPoint(-1000, -1000, 0);
        p->m_Base2Pnt = CGPoint(9000, -1000, 0);
        p->m_nBase1 = 0;
        p->m_nBase2 = 1;
        p->m_dPlaneAngle = 30.0;
        for (const CGPoint& pt : {CGPoint(-1000, -1000, 0), CGPoint(9000, -1000, 0), CGPoint(9000, 7000, 4618.8),
                                  CGPoint(-1000, 7000, 4618.8)})
            p->pGetPolygon().Add(pt);
        p->vSyncLinesToPolygon();
        for (int x = 0; x <= 6000; x += 600)
            pAdd(x);
    }
    void TearDown() override
    {
        CRObAr* pOpenings = m_doc.pGetOpeningAr();
        for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
            delete pOpenings->GetAt(i);
        pOpenings->RemoveAll();
        DesignFileTest::TearDown();
    }
    CRTruss* pAdd(double x, short nFamily = 0, short nVariant = 0)
    {
        auto* p = new CRTruss;
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->m_Pnt[0] = CGPoint(x, 0, 0);
        p->m_Pnt[1] = CGPoint(x, 6000, 0);
        p->m_dWidth = dWidth;
        p->m_nRefLine = 1;
        p->m_strMark = "T1";
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // An infill section between two trusses, its members "M1" at the given
    // stations, added to the project after the row.
    void vAddSectionWithMembers(CRTruss* pFirst, CRTruss* pSecond, std::initializer_list<double> aStations)
    {
        auto* pSection = new CRInfillSection(pFirst, pSecond, false);
        for (double x : aStations)
        {
            auto* p = new CRTruss;
            p->m_Pnt[0] = CGPoint(x, 0, 0);
            p->m_Pnt[1] = CGPoint(x, 6000, 0);
            p->m_dWidth = dWidth;
            p->m_nRefLine = 1;
            p->m_strMark = "M1";
            pSection->vAddMember(p, &m_doc);
        }
    }
    CROpening* pAddOpening(double x, double y, double dW, double dH, int nMode, int nPlacement = 0)
    {
        auto* o = new CROpening;
        o->m_PntOrigin = CGPoint(x, y, 0);
        o->m_dWidth = dW;
        o->m_dHeight = dH;
        o->m_nIntersectMode = nMode;
        o->m_nPlacement = nPlacement;
        o->vMakeOutline();
        m_doc.pGetOpeningAr()->Add(o);
        return o;
    }
    CRTruss* pAt(double x) const
    {
        CRTrussAr* pTrusses = Doc().pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (std::fabs(pTrusses->pGetTruss(i)->m_Pnt[0].x - x) < 0.01)
                return pTrusses->pGetTruss(i);
        return nullptr;
    }
    // The centre lines' x of the trusses of one family, ascending.
    std::vector<double> Centres(short nFamily = 0) const
    {
        std::vector<double> a;
        CRTrussAr* pTrusses = Doc().pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (CRTruss* p = pTrusses->pGetTruss(i); p->m_Type.m_nFamily == nFamily)
            {
                CGPoint c;
                p->GetSidePnt(c, -1, 0, 1);
                a.push_back(std::round(c.x * 10.0) / 10.0);
            }
        std::sort(a.begin(), a.end());
        return a;
    }
    static std::vector<double> Xs(const CRTrussAr& a)
    {
        std::vector<double> v;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            v.push_back(a.pGetTruss(i)->m_Pnt[0].x);
        std::sort(v.begin(), v.end());
        return v;
    }
    CKapDoc& Doc() const { return const_cast<CKapDoc&>(m_doc); }
};

TEST_F(OpeningApplyTest, TrussesAreClassifiedAsCrossingBesideOrOnACorner)
{
    struct Case
    {
        const char* pszName;
        double x;
        std::vector<double> aCross, aEdge;
    };
    const Case aCases[] = {
        {"clear of every truss", 1500.0, {1800, 2400}, {}},
        // Exactly half a thickness from the truss axis counts as on it.
        {"corner on the half thickness", 1777.5, {2400}, {1800}},
        {"corner just beyond it", 1777.4, {1800, 2400}, {}},
    };
    for (const Case& c : aCases)
    {
        CROpening* o = pAddOpening(c.x, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
        CGPointArray aRect;
        o->vGetTrussRect(&m_doc, 0.0, aRect);
        o->vClassifyTrusses(&m_doc, aRect);
        EXPECT_EQ(Xs(o->m_CrossTrussAr), c.aCross) << c.pszName;
        EXPECT_EQ(Xs(o->m_EdgeTrussAr), c.aEdge) << c.pszName;
        // Every other truss of the row stands beside it.
        EXPECT_EQ(o->m_SideTrussAr.GetSize() + o->m_CrossTrussAr.GetSize(), 11) << c.pszName;
        m_doc.pGetOpeningAr()->RemoveAll();
        delete o;
    }
}

// An opening on the upper floor (layer 2) over the row of trusses of the
// floor below (layer 0): while storeys are kept apart (164 = 0) it meets
// only the trusses of its own storey.
TEST_F(OpeningApplyTest, AnOpeningMeetsOnlyTheTrussesOfItsOwnStorey)
{
    CRTruss* pUpstairs = pAdd(2100);
    pUpstairs->vSetLayer(2);
    struct Case
    {
        short nAllStoreys;
        std::vector<double> aCross;
    };
    for (const Case& c : {Case{0, {2100}}, Case{1, {1800, 2100, 2400}}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
        o->vSetLayer(2);
        CGPointArray aRect;
        o->vGetTrussRect(&m_doc, 0.0, aRect);
        o->vClassifyTrusses(&m_doc, aRect);
        EXPECT_EQ(Xs(o->m_CrossTrussAr), c.aCross);
        m_doc.pGetOpeningAr()->RemoveAll();
        delete o;
    }
}

// Two storeys: the upstairs roof (layer 2) runs its eaves along -y, high
// above the floor below's roof (layer 0, eaves along x). An upstairs
// opening's members run under its own roof while roof planes of other
// layers are kept apart (setting 161 at 0); with them together the lowest
// roof at the point, the floor below's, turns the run.
TEST_F(OpeningApplyTest, TheRunOfAnOpeningFollowsTheRoofOfItsOwnStorey)
{
    CRRoofPlane* pUpper = pAddClosedPlane(m_doc, {{-1000, -1000}, {9000, -1000}, {9000, 7000}, {-1000, 7000}}, 1);
    pUpper->vSetLayer(2);
    auto* p = new CRRoofSurface(pUpper, &m_doc);
    pUpper->vTakeSurface(p);
    // The eaves run from north to south, so the roof rises toward +x.
    p->m_Base1Pnt = CGPoint(-1000, 7000, 5000);
    p->m_Base2Pnt = CGPoint(-1000, -1000, 5000);
    p->m_dHeightBase1 = p->m_dHeightBase2 = 5000.0;
    p->m_nBase1 = 0;
    p->m_nBase2 = 1;
    p->m_dPlaneAngle = 30.0;
    for (const CGPoint& pt : {CGPoint(-1000, 7000, 5000), CGPoint(-1000, -1000, 5000), CGPoint(9000, -1000, 10773.5),
                              CGPoint(9000, 7000, 10773.5)})
        p->pGetPolygon().Add(pt);
    p->vSyncLinesToPolygon();
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
    o->vSetLayer(2);
    const struct
    {
        const char* pszName;
        int nPlanesTogether;
        double dRun;
    } aCases[] = {
        {"roof planes apart", 0, 270.0},
        {"roof planes together", 1, 0.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(161, c.nPlanesTogether);
        double dRun = -1.0;
        ASSERT_TRUE(kvopeningapply::bGetRunAngleOf(&m_doc, *o, dRun));
        EXPECT_NEAR(dRun, c.dRun, 1e-9);
    }
}

TEST_F(OpeningApplyTest, NothingHappensWithoutRoofManualOrWithAReturnSpan)
{
    struct Case
    {
        const char* pszName;
        double y;
        bool bManual, bReturn;
    };
    const Case aCases[] = {
        {"outside every roof surface", 8000.0, false, false},
        {"manual", 2000.0, true, false},
        {"a crossing truss with a return span", 2000.0, false, true},
    };
    for (const Case& c : aCases)
    {
        CROpening* o = pAddOpening(1500, c.y, 1200, 1000, CROpening::INTERSECT_SPLIT);
        o->m_bManual = c.bManual;
        pAt(1800)->vSetHasReturn(c.bReturn ? 1 : 0);
        o->vApply(&m_doc);
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 11) << c.pszName;
        EXPECT_DOUBLE_EQ(pAt(1800)->m_Pnt[1].y, 6000.0) << c.pszName;
        pAt(1800)->vSetHasReturn(0);
        m_doc.pGetOpeningAr()->RemoveAll();
        delete o;
    }
}

TEST_F(OpeningApplyTest, SplitCutsTheCrossingTrussesAndAddsTrimmersOnce)
{
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
    o->vApply(&m_doc);
    // Each crossing truss keeps the part up to the opening; a new piece
    // takes the part beyond it.
    for (double x : {1800.0, 2400.0})
    {
        int nPieces = 0;
        CRTrussAr* pTrusses = m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (CRTruss* p = pTrusses->pGetTruss(i); p->m_Type.m_nFamily == 0 && p->m_Pnt[0].x == x)
            {
                ++nPieces;
                const double y0 = std::min(p->m_Pnt[0].y, p->m_Pnt[1].y), y1 = std::max(p->m_Pnt[0].y, p->m_Pnt[1].y);
                EXPECT_TRUE((y0 == 0.0 && y1 == 2000.0) || (y0 == 3000.0 && y1 == 6000.0)) << y0 << ".." << y1;
                // The pieces lost the mark they shared with the whole trusses.
                EXPECT_NE(p->m_strMark, "T1");
            }
        EXPECT_EQ(nPieces, 2) << x;
    }
    // Binders and purlins from the truss at 1200 to the one at 3000 along
    // both cross edges, linked at both ends.
    CRTrussAr* pTrusses = m_doc.pGetTrussAr();
    int nBinders = 0, nPurlins = 0;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* p = pTrusses->pGetTruss(i);
        if (p->m_Type.m_nFamily != 5)
            continue;
        (p->m_Type.m_nVariant == 7 ? nBinders : nPurlins) += 1;
        EXPECT_DOUBLE_EQ(p->m_Pnt[0].x, 1200.0);
        EXPECT_DOUBLE_EQ(p->m_Pnt[1].x, 3000.0);
        EXPECT_TRUE(p->m_Pnt[0].y == 2000.0 || p->m_Pnt[0].y == 3000.0);
        // The one along R0R1 lies outside below the opening, the other above.
        EXPECT_EQ(p->m_nRefLine, p->m_Pnt[0].y == 2000.0 ? 2 : 0);
        EXPECT_EQ(p->pGetEndObject(0), pAt(1200));
        EXPECT_EQ(p->pGetEndObject(1), pAt(3000));
    }
    EXPECT_EQ(nBinders, 2);
    EXPECT_EQ(nPurlins, 2);
    const INT_PTR nAfterFirst = pTrusses->GetSize();
    o->vApply(&m_doc);
    EXPECT_EQ(pTrusses->GetSize(), nAfterFirst) << "an opening applied again adds no second trimmers";
}

// A truss that ends inside the opening loses the part inside: it stops at
// the opening's edge, and no piece of it is left standing in the opening.
TEST_F(OpeningApplyTest, SplitCutsBackATrussEndingInsideTheOpening)
{
    pAt(2400)->m_Pnt[1] = CGPoint(2400, 2500, 0);
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
    o->vApply(&m_doc);
    std::vector<std::pair<double, double>> aRuns;
    CRTrussAr* pTrusses = m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* p = pTrusses->pGetTruss(i); p->m_Type.m_nFamily == 0 && p->m_Pnt[0].x == 2400.0)
            aRuns.emplace_back(std::min(p->m_Pnt[0].y, p->m_Pnt[1].y), std::max(p->m_Pnt[0].y, p->m_Pnt[1].y));
    ASSERT_EQ(aRuns.size(), 1u);
    EXPECT_DOUBLE_EQ(aRuns[0].first, 0.0);
    EXPECT_DOUBLE_EQ(aRuns[0].second, 2000.0);
}

// Two storeys: a binder of the floor above (layer 2) lying where this
// floor's first binder goes stands in for it only while storeys work
// together (setting 164 at 1).
TEST_F(OpeningApplyTest, OnlyATrimmerOfTheOpeningsStoreyStandsInForANewOne)
{
    CRTruss* pUpstairs = pAdd(0, 5, 7);
    pUpstairs->m_Pnt[0] = CGPoint(1200, 2000, 0);
    pUpstairs->m_Pnt[1] = CGPoint(3000, 2000, 0);
    pUpstairs->vSetLayer(2);
    m_doc.pGetTrussAr()->RemoveAt(iFindInArray(*m_doc.pGetTrussAr(), pUpstairs));
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        int nBinders;
    } aCases[] = {
        {"storeys apart", 0, 2},
        {"storeys together", 1, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // A fresh row for each case.
        CKapDoc::vDeleteAll(*m_doc.pGetTrussAr());
        for (int x = 0; x <= 6000; x += 600)
            pAdd(x);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        m_doc.pGetTrussAr()->Add(pUpstairs);
        CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
        o->m_nLevel = CROpening::LEVEL_CEILING;
        o->vApply(&m_doc);
        int nBinders = 0;
        CRTrussAr* pTrusses = m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (CRTruss* p = pTrusses->pGetTruss(i); p != pUpstairs && p->m_Type == CRTrussType(5, 7))
                ++nBinders;
        EXPECT_EQ(nBinders, c.nBinders);
        m_doc.pGetTrussAr()->RemoveAt(iFindInArray(*m_doc.pGetTrussAr(), pUpstairs));
    }
    delete pUpstairs;
}

TEST_F(OpeningApplyTest, MoveToSidesReplacesTheCrossingTrussesByDoubledTrimmersAndRespacesTheRuns)
{
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_INFILL);
    o->vApply(&m_doc);
    // The trimmers' bodies lie outside the edges at 1500 and 2700; the runs
    // beside them are spaced at 600 again with a half gap last.
    const std::vector<double> aExpected = {0, 600, 1027.5, 1455, 2745, 3172.5, 3600, 4200, 4800, 5400, 6000};
    EXPECT_EQ(Centres(), aExpected);
    CRTruss *pLeft = nullptr, *pRight = nullptr;
    CRTrussAr* pTrusses = m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* p = pTrusses->pGetTruss(i);
        if (p->m_Pnt[0].x == 1500.0)
            pLeft = p;
        if (p->m_Pnt[0].x == 2700.0)
            pRight = p;
    }
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    EXPECT_EQ(pLeft->m_nPlies, 2);
    EXPECT_EQ(pRight->m_nPlies, 2);
    EXPECT_EQ(pLeft->m_nRefLine, 0);
    EXPECT_EQ(pRight->m_nRefLine, 2);
    EXPECT_TRUE(pLeft->bIsChangedFlagSet());
    ASSERT_EQ(pLeft->m_arInfillSections.GetSize(), 1);
    EXPECT_TRUE(pLeft->m_arInfillSections[0]->bUsesTruss(pRight));

    // Applied again, the trimmers sharing their section are left alone.
    o->vApply(&m_doc);
    EXPECT_EQ(Centres(), aExpected);
    EXPECT_EQ(pLeft->m_arInfillSections.GetSize(), 1);
}

// Moving to the sides with the row upstairs (layer 2) and another row of
// the floor below (layer 0) between its trusses in plan: while storeys are
// kept apart (164 = 0) the upstairs runs are respaced as on one floor and
// the row below keeps its places.
// Two storeys: a firewall along the run's last truss (the one at the opening,
// the run ordered away from it along x) cuts the run back to that truss; a
// firewall of the floor below (layer 1) does so only while storeys work
// together (setting 164 at 1).
TEST_F(OpeningApplyTest, OnlyAFirewallOfTheOpeningsStoreyCutsBackTheRunBesideIt)
{
    CRWallType type;
    CArray<double, double> aLayers;
    aLayers.Add(0.0);
    aLayers.Add(100.0);
    type.vSetGeometry(100.0, aLayers, CRWallType::KIND_FIREWALL);
    auto* pWall = new CRWall;
    pWall->vSetDefaults();
    pWall->pWallType = &type;
    pWall->PntStart = CGPoint(1200, 0);
    pWall->PntEnd = CGPoint(1200, 6000);
    m_doc.pGetWallAr()->Add(pWall);
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_INFILL);
    const struct
    {
        const char* pszName;
        int nWallLayer;
        int nStoreysTogether;
        double dFirst;
    } aCases[] = {
        {"the floor below's firewall, storeys apart", 1, 0, 0.0},
        {"the floor below's firewall, storeys together", 1, 1, 1200.0},
        {"a firewall of the opening's storey, storeys apart", 0, 0, 1200.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pWall->vSetLayer(c.nWallLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CRTrussAr aRun;
        double dSpacing = 0.0;
        o->vGetSideRun(&m_doc, CGPoint(1500, 3000), CGPoint(1500, 2000), nullptr, nullptr, aRun, dSpacing);
        ASSERT_GT(aRun.GetSize(), 0);
        EXPECT_DOUBLE_EQ(aRun.pGetTruss(0)->m_Pnt[0].x, c.dFirst);
    }
    m_doc.pGetWallAr()->RemoveAll();
    delete pWall;
}

TEST_F(OpeningApplyTest, MovingToTheSidesRespacesOnlyTheRunsOfTheOpeningsStorey)
{
    m_doc.pGetCommon()->vSetInt(164, 0);
    CRTrussAr* pTrusses = m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        pTrusses->pGetTruss(i)->vSetLayer(2);
    std::vector<CRTruss*> aBelow;
    for (double x = 300; x <= 5700; x += 600)
        aBelow.push_back(pAdd(x));
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_INFILL);
    o->vSetLayer(2);
    o->vApply(&m_doc);
    for (size_t i = 0; i < aBelow.size(); ++i)
    {
        ASSERT_NE(iFindInArray(*pTrusses, aBelow[i]), -1) << "the truss below stays";
        EXPECT_NEAR(aBelow[i]->m_Pnt[0].x, 300.0 + 600.0 * double(i), 1e-6) << "the truss below keeps its place";
    }
}

TEST_F(OpeningApplyTest, DoubledNeighboursTakeTwoPliesAndTheTrussesBetweenGo)
{
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_INFILL);
    o->m_bSideOfOpening = false;
    o->vApply(&m_doc);
    EXPECT_EQ(pAt(1800), nullptr);
    EXPECT_EQ(pAt(2400), nullptr);
    ASSERT_NE(pAt(1200), nullptr);
    EXPECT_EQ(pAt(1200)->m_nPlies, 2);
    EXPECT_EQ(pAt(3000)->m_nPlies, 2);
    EXPECT_EQ(pAt(600)->m_nPlies, 1);
    ASSERT_EQ(pAt(1200)->m_arInfillSections.GetSize(), 1);
    EXPECT_TRUE(pAt(1200)->m_arInfillSections[0]->bUsesTruss(pAt(3000)));
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 9);
}

// An upstairs opening (layer 2) with doubled neighbours over the row of the
// floor below (layer 0): while storeys are kept apart (164 = 0) that row
// keeps its trusses and plies; taking every storey its trusses are the
// neighbours and those between them go.
TEST_F(OpeningApplyTest, DoubledNeighboursAndTheTrussesBetweenAreThoseOfTheOpeningsStorey)
{
    struct Case
    {
        short nAllStoreys;
        bool bRowChanged;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        TearDown();
        SetUp();
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_INFILL);
        o->m_bSideOfOpening = false;
        o->vSetLayer(2);
        o->vApply(&m_doc);
        EXPECT_EQ(pAt(1800) == nullptr, c.bRowChanged);
        ASSERT_NE(pAt(1200), nullptr);
        EXPECT_EQ(pAt(1200)->m_nPlies, c.bRowChanged ? 2 : 1);
    }
}

TEST_F(OpeningApplyTest, InactiveSiteCutDoublesTheSidesOnlyUnderAUKCode)
{
    for (short nCode : {short(0), short(3)})
    {
        m_doc.eDesignCode = nCode;
        CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SITE_CUT, CROpening::PLACEMENT_INACTIVE);
        o->vApply(&m_doc);
        EXPECT_EQ(pAt(1200)->m_nPlies, nCode == 3 ? 2 : 1) << nCode;
        EXPECT_EQ(pAt(3000)->m_nPlies, nCode == 3 ? 2 : 1) << nCode;
        ASSERT_EQ(pAt(1200)->m_arInfillSections.GetSize(), 1) << nCode;
        EXPECT_TRUE(pAt(1200)->m_arInfillSections[0]->bUsesTruss(pAt(3000)));
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 11) << "a site cut keeps the trusses crossing it";
        pAt(1200)->vDeleteInfillSections();
        pAt(1200)->vSetPlies(1, false);
        pAt(3000)->vSetPlies(1, false);
        m_doc.pGetOpeningAr()->RemoveAll();
        delete o;
    }
}

// Two storeys: an inactive site cut renews the marks of the trusses between
// its sides; a truss of the floor above (layer 2) between them in plan keeps
// its mark while storeys are kept apart (setting 164 at 0).
TEST_F(OpeningApplyTest, AnInactiveSiteCutRenewsTheMarksOnlyOfItsStoreysTrussesBetweenItsSides)
{
    CRTruss* pUpstairs = pAdd(2100);
    pUpstairs->vSetLayer(2);
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SITE_CUT, CROpening::PLACEMENT_INACTIVE);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bRenewed;
    } aCases[] = {
        {"storeys apart", 0, false},
        {"storeys together", 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CRTrussAr* pTrusses = m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            pTrusses->pGetTruss(i)->m_strMark = "T1";
        o->vApply(&m_doc);
        EXPECT_NE(pAt(1800)->m_strMark, "T1") << "this floor's truss between the sides";
        EXPECT_EQ(pUpstairs->m_strMark != "T1", c.bRenewed);
        pAt(1200)->vDeleteInfillSections();
    }
}

TEST_F(OpeningApplyTest, ASpacedNarrowOpeningAddsATrussTwoSpacingsOutWhereTheNeighbourIsTooFar)
{
    CRTrussAr aGone;
    aGone.Add(pAt(1200));
    m_doc.vDeleteObjects(aGone);
    CROpening* o = pAddOpening(1650, 2000, 600, 1000, CROpening::INTERSECT_INFILL, CROpening::PLACEMENT_SPACED);
    o->vApply(&m_doc);
    // The crossing truss goes; the single-ply trimmers stand on the side
    // edges (centres 1627.5 and 2272.5), a new truss 2 x 600 from the right
    // trimmer closes the wide gap to 600 and the run beside it is evened out.
    // On the right 2400 is near enough.
    const std::vector<double> aExpected = {0,    536.3, 1072.5, 1627.5, 2272.5, 2400,
                                           3000, 3600,  4200,   4800,   5400,   6000};
    EXPECT_EQ(Centres(), aExpected);
}

TEST_F(OpeningApplyTest, OfTwoOpeningsInLineOnlyTheLaterOneAppliesWithTheFirstLinked)
{
    CROpening* pFirst = pAddOpening(1500, 1000, 1200, 800, CROpening::INTERSECT_SPLIT);
    CROpening* pSecond = pAddOpening(1500, 4000, 1200, 800, CROpening::INTERSECT_SPLIT);
    pFirst->vApply(&m_doc);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 11) << "the earlier opening leaves the work to the later one";
    pSecond->vApply(&m_doc);
    EXPECT_EQ(pSecond->m_pLinkedOpening, pFirst);
    EXPECT_GT(m_doc.pGetTrussAr()->GetSize(), 11);
}

// Two storeys: an upstairs opening (layer 2) in line along the trusses with
// one of the floor below (layer 0) is no partner of it while storeys are kept
// apart (setting 164 at 0): the floor below's opening cuts its own trusses.
TEST_F(OpeningApplyTest, AnOpeningInLineOnAnotherStoreyIsNoPartnerWhileStoreysAreKeptApart)
{
    CROpening* pFirst = pAddOpening(1500, 1000, 1200, 800, CROpening::INTERSECT_SPLIT);
    CROpening* pSecond = pAddOpening(1500, 4000, 1200, 800, CROpening::INTERSECT_SPLIT);
    pSecond->vSetLayer(2);
    // The upstairs opening links without touching a truss.
    pSecond->m_bManual = true;
    // Together first: the floor below's opening then leaves the row as it is.
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bLinked;
        bool bFirstCuts;
    } aCases[] = {
        {"storeys together", 1, true, false},
        {"storeys apart", 0, false, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        pSecond->vApply(&m_doc);
        EXPECT_EQ(pSecond->m_pLinkedOpening, c.bLinked ? pFirst : nullptr);
        pFirst->vApply(&m_doc);
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize() > 11, c.bFirstCuts);
    }
}

// Two storeys: an opening of the floor above beside this one across the
// trusses, its range overlapping, widens this opening's rectangle only while
// storeys work together (setting 164 at 1).
TEST_F(OpeningApplyTest, OnlyAnOpeningOfTheSameStoreyJoinsTheRectangle)
{
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
    CROpening* pBeside = pAddOpening(2500, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
    const struct
    {
        const char* pszName;
        int nBesideLayer;
        int nStoreysTogether;
        double dRight;
    } aCases[] = {
        {"the floor above's opening, storeys apart", 2, 0, 2700.0},
        {"the floor above's opening, storeys together", 2, 1, 3700.0},
        {"an opening of the same storey, storeys apart", 0, 0, 3700.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pBeside->vSetLayer(c.nBesideLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CGPointArray aRect;
        o->vGetTrussRect(&m_doc, 0.0, aRect);
        ASSERT_EQ(aRect.GetSize(), 4);
        EXPECT_NEAR(aRect[0].x, 1500.0, 1e-6);
        EXPECT_NEAR(aRect[1].x, c.dRight, 1e-6);
    }
}

// Two storeys: the crossing trusses of a rafter opening keep their mark where
// another opening cuts the other trusses of that mark the same way. A truss
// of the floor above with the mark, stacked over a crossing one, is cut by
// no opening of its own storey, so while storeys are kept apart (setting 164
// at 0) the crossing trusses take a new mark; an opening of this floor over
// it in plan does not cut it.
TEST_F(OpeningApplyTest, TheMarkStaysOnlyWhereAnOpeningOfTheOtherTrussesStoreyCutsThemAlike)
{
    CRTrussAr* pTrusses = m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        pTrusses->pGetTruss(i)->m_strMark = "T2";
    CRTruss* pUpstairs = pAdd(1800);
    pUpstairs->vSetLayer(2);
    // The same cut of this floor, earlier in the list, in line with the one
    // applied.
    CROpening* pTwin = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
    pTwin->m_nLevel = CROpening::LEVEL_RAFTERS;
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SPLIT);
    o->m_nLevel = CROpening::LEVEL_RAFTERS;
    o->m_bTrimmer = false;
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bNewMark;
    } aCases[] = {
        {"storeys together", 1, false},
        {"storeys apart", 0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        for (double x : {1800.0, 2400.0})
            pAt(x)->m_strMark = "T1";
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        o->vApply(&m_doc);
        for (double x : {1800.0, 2400.0})
            EXPECT_EQ(pAt(x)->m_strMark != "T1", c.bNewMark) << x;
        EXPECT_EQ(pUpstairs->m_strMark, "T1");
    }
}

// A site cut with the multiple placement keeps the trusses it crosses: two
// copies of the nearest trusses beside it become doubled trimmers on its
// sides, the runs beside it are respaced as for infill, and the cut trusses
// are spread between the trimmers at the first trimmer's load spacing. A
// second apply finds the trimmers on the sides and changes nothing.
TEST_F(OpeningApplyTest, ASiteCutSpreadsTheTrussesItCutsBetweenTrimmersOnItsSides)
{
    CRTrussAr* pTrusses = m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        pTrusses->pGetTruss(i)->vSetLoadCC(600.0);
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SITE_CUT, CROpening::PLACEMENT_MULTIPLE);
    o->vApply(&m_doc);
    // Trimmers 90 wide outside the edges at 1500 and 2700 (centres 1455 and
    // 2745); between them 1290: stations 600 and, the last gap halved, 945.
    const std::vector<double> aExpected = {0,    600,  1027.5, 1455, 2055, 2400, 2745,
                                           3172.5, 3600, 4200,   4800, 5400, 6000};
    EXPECT_EQ(Centres(), aExpected);
    ASSERT_EQ(o->m_CrossTrussAr.GetSize(), 4) << "the trimmers and the two cut trusses between them";
    CRTruss* pLeft = o->m_CrossTrussAr.pGetTruss(0);
    CRTruss* pRight = o->m_CrossTrussAr.pGetTruss(3);
    EXPECT_EQ(pLeft->m_Pnt[0].x, 1500.0);
    EXPECT_EQ(pRight->m_Pnt[0].x, 2700.0);
    EXPECT_EQ(pLeft->m_nPlies, 2);
    EXPECT_EQ(pRight->m_nPlies, 2);
    EXPECT_TRUE(pLeft->bIsChangedFlagSet()) << "a copy";
    ASSERT_EQ(pLeft->m_arInfillSections.GetSize(), 1);
    EXPECT_TRUE(pLeft->m_arInfillSections[0]->bUsesTruss(pRight));

    o->vApply(&m_doc);
    EXPECT_EQ(Centres(), aExpected) << "no further copies, nothing moved";
}

// Two site cuts in line along the trusses, overlapping from 1600 to 2700:
// each sees the other, so the earlier one leaves the pair to the later one,
// which frames both from 1500 to 2800 and spreads the cut trusses so that
// they miss both: one flush against the later opening's side at 1600, one
// flush against the earlier one's side at 2700 and one midway between; a
// copy of the first cut truss makes up the third, and all of them are
// single and centred on their lines.
TEST_F(OpeningApplyTest, SiteCutTrussesBetweenLinkedOpeningsMissBothOpenings)
{
    CRTrussAr* pTrusses = m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        pTrusses->pGetTruss(i)->vSetLoadCC(600.0);
    CROpening* pFirst = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_SITE_CUT, CROpening::PLACEMENT_MULTIPLE);
    CROpening* pLater = pAddOpening(1600, 4000, 1200, 500, CROpening::INTERSECT_SITE_CUT, CROpening::PLACEMENT_MULTIPLE);
    pFirst->vApply(&m_doc);
    EXPECT_EQ(pTrusses->GetSize(), 11) << "the earlier opening leaves the pair to the later one";
    pLater->vApply(&m_doc);
    EXPECT_EQ(pLater->m_pLinkedOpening, pFirst);
    // Trimmers 90 wide outside 1500 and 2800; the runs beside respaced.
    const std::vector<double> aExpected = {0,    600,    1027.5, 1455, 1577.5, 2150, 2722.5,
                                           2845, 3222.5, 3600,   4200, 4800,   5400, 6000};
    EXPECT_EQ(Centres(), aExpected);
    ASSERT_EQ(pLater->m_CrossTrussAr.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i)
    {
        const CRTruss* p = pLater->m_CrossTrussAr.pGetTruss(i);
        EXPECT_EQ(p->m_nPlies, 1);
        EXPECT_EQ(p->m_nRefLine, 1);
    }
}

TEST_F(OpeningApplyTest, RespacingARunPlacesTheMiddleTrussesAtTheSpacingWithAHalfGapLast)
{
    struct Case
    {
        const char* pszName;
        double dLast, dSpacing;
        int nTrusses;
        std::vector<double> aCentres;
    };
    const Case aCases[] = {
        {"3000 at 600", 3000, 600, 4, {600, 1200, 1800, 2400}},
        {"3100 at 600", 3100, 600, 4, {600, 1200, 1800, 2400, 2750}},
        {"spacing below 1.1", 3000, 1.0, 4, {1000, 2000}},
        {"two trusses only", 3000, 600, 2, {}},
    };
    CROpening o;
    for (const Case& c : aCases)
    {
        CRTrussAr* pTrusses = m_doc.pGetTrussAr();
        CRTrussAr aAll;
        aAll.Append(*pTrusses);
        m_doc.vDeleteObjects(aAll);
        CRTrussAr aRun;
        aRun.Add(pAdd(0));
        for (int i = 1; i + 1 < c.nTrusses; ++i)
            aRun.Add(pAdd(1000.0 * i));
        aRun.Add(pAdd(c.dLast));
        o.vRespaceRun(&m_doc, aRun, c.dSpacing);
        std::vector<double> aMiddle;
        for (INT_PTR i = 1; i + 1 < aRun.GetSize(); ++i)
            aMiddle.push_back(std::round(aRun.pGetTruss(i)->m_Pnt[0].x * 10.0) / 10.0);
        EXPECT_EQ(aMiddle, c.aCentres) << c.pszName;
        EXPECT_EQ(pTrusses->GetSize(), (INT_PTR)c.aCentres.size() + 2) << c.pszName;
    }
}

TEST_F(OpeningApplyTest, ASpacedOpeningsTrimmersCarryTheWiderSpacing)
{
    CROpening* o = pAddOpening(1500, 2000, 1800, 1000, CROpening::INTERSECT_INFILL, CROpening::PLACEMENT_SPACED);
    o->vApply(&m_doc);
    vSpaceOpeningTrusses(&m_doc);
    CRTruss* pLeft = nullptr;
    CRTrussAr* pTrusses = m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (pTrusses->pGetTruss(i)->m_Pnt[0].x == 1500.0)
            pLeft = pTrusses->pGetTruss(i);
    ASSERT_NE(pLeft, nullptr);
    // Centres 1027.5 | 1455 and 3345 | 3772.5 after the respacing: each
    // trimmer has 427.5 on its outer side and 1890 across the opening.
    EXPECT_NEAR(pLeft->dGetLoadCC(), (427.5 + 1890.0) / 2.0, 1e-6);

    // Two storeys: trusses of the floor above (layer 2) nearer the trimmers on
    // their outer sides are no neighbours of them while storeys are kept
    // apart (setting 164 at 0).
    pAdd(1300)->vSetLayer(2);
    pAdd(3500)->vSetLayer(2);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bOwnSpacing;
    } aCases[] = {
        {"storeys together", 1, false},
        {"storeys apart", 0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        vSpaceOpeningTrusses(&m_doc);
        EXPECT_EQ(std::fabs(pLeft->dGetLoadCC() - (427.5 + 1890.0) / 2.0) < 1e-6, c.bOwnSpacing);
    }
}
} // namespace

namespace
{
TEST_F(OpeningApplyTest, AnOpeningIsMeasuredAndPlacedAlongItsDormerTruss)
{
    CROpening* o = pAddOpening(800, 2000, 400, 1000, CROpening::INTERSECT_INFILL);
    CRTruss* pTruss = pAt(1200);
    double dStart = 0, dEnd = 0, dNear = 0, dFar = 0, dOffset = 0;
    bool bFromStart = false;
    o->vMeasureAlongTruss(&m_doc, pTruss, dStart, dEnd, dNear, dFar, dOffset, bFromStart);
    EXPECT_NEAR(dNear, 2000.0, 1e-6);
    EXPECT_NEAR(dFar, 3000.0, 1e-6);
    EXPECT_TRUE(bFromStart) << "the opening lies in the first half";
    EXPECT_NEAR(dOffset, dNear - dStart, 1e-6);

    o->vPlaceAlongTruss(&m_doc, pTruss, true, 1500.0 - dStart, 800.0);
    ASSERT_EQ(o->m_Outline.GetSize(), 4);
    const CGPoint aExpected[] = {CGPoint(800, 1500), CGPoint(1200, 1500), CGPoint(1200, 2300), CGPoint(800, 2300)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(o->m_Outline[i].x, aExpected[i].x, 1e-6) << i;
        EXPECT_NEAR(o->m_Outline[i].y, aExpected[i].y, 1e-6) << i;
    }
    // The stored size and angle rebuild the same rectangle.
    CGPointArray aPlaced;
    o->vGetOutline(aPlaced);
    o->vMakeOutline();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(o->m_Outline[i].dDist(aPlaced[i]), 0.0, 1e-6) << i;
}

// A section held by one neighbour, its members later in the truss list than
// the row: it goes with its members once the walk is over, and nothing the
// walk meets or hands back to be deleted is a truss already gone.
TEST_F(OpeningApplyTest, ASectionOfANeighbourGoesWithItsMembersWhenTheTrussesBetweenGo)
{
    vAddSectionWithMembers(pAt(3000), pAt(3600), {1650.0, 2100.0, 2550.0});
    ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 14);
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_INFILL);
    o->m_bSideOfOpening = false;
    o->vApply(&m_doc);
    for (double x : {1650.0, 1800.0, 2100.0, 2400.0, 2550.0})
        EXPECT_EQ(pAt(x), nullptr) << x;
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 9);
    ASSERT_NE(pAt(3600), nullptr);
    EXPECT_EQ(pAt(3600)->m_arInfillSections.GetSize(), 0);
    ASSERT_EQ(pAt(3000)->m_arInfillSections.GetSize(), 1);
    EXPECT_TRUE(pAt(3000)->m_arInfillSections[0]->bUsesTruss(pAt(1200)));
    EXPECT_EQ(pAt(3000)->m_nPlies, 2);
    for (CRTrussAr* pList : {&o->m_CrossTrussAr, &o->m_SideTrussAr, &o->m_EdgeTrussAr})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            EXPECT_GE(iFindInArray(*m_doc.pGetTrussAr(), pList->GetAt(i)), 0);
}

// A later opening in line with an earlier one moves the members to its sides
// and first takes the sections its crossing members bound, members and all.
// Here the section's members cross the opening too and come later in its
// crossing list: they go with the section once, and the walk never meets
// one already freed.
TEST_F(OpeningApplyTest, ALinkedOpeningTakesTheSectionsOfItsCrossingTrussesWithTheirMembersOnce)
{
    vAddSectionWithMembers(pAt(1800), pAt(2400), {1950.0, 2100.0, 2250.0});
    ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 14);
    CROpening* pFirst = pAddOpening(1500, 1000, 1200, 800, CROpening::INTERSECT_INFILL);
    CROpening* o = pAddOpening(1500, 4000, 1200, 800, CROpening::INTERSECT_INFILL);
    pFirst->vApply(&m_doc);
    o->vApply(&m_doc);
    ASSERT_EQ(o->m_pLinkedOpening, pFirst);
    for (double x : {1800.0, 1950.0, 2100.0, 2250.0, 2400.0})
        EXPECT_EQ(pAt(x), nullptr) << x;
    // The doubled trimmers on the sides share the only section left.
    CRTruss *pLeft = pAt(1500), *pRight = pAt(2700);
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    EXPECT_EQ(pLeft->m_nPlies, 2);
    EXPECT_EQ(pRight->m_nPlies, 2);
    ASSERT_EQ(pLeft->m_arInfillSections.GetSize(), 1);
    EXPECT_TRUE(pLeft->m_arInfillSections[0]->bUsesTruss(pRight));
    for (CRTrussAr* pList : {&o->m_CrossTrussAr, &o->m_SideTrussAr, &o->m_EdgeTrussAr})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            EXPECT_GE(iFindInArray(*m_doc.pGetTrussAr(), pList->GetAt(i)), 0);
}

TEST_F(OpeningApplyTest, TheInfillSectionOfAnOpeningIsTheOneBetweenItsSideTrusses)
{
    CROpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::INTERSECT_INFILL);
    o->m_bSideOfOpening = false;
    EXPECT_EQ(o->pGetInfillSection(&m_doc), nullptr);
    o->vApply(&m_doc);
    CRInfillSection* pSection = o->pGetInfillSection(&m_doc);
    ASSERT_NE(pSection, nullptr);
    EXPECT_TRUE(pSection->bUsesTruss(pAt(1200)));
    EXPECT_TRUE(pSection->bUsesTruss(pAt(3000)));

    // Two storeys: a section of the floor above (layer 2) between trusses
    // nearer the opening in plan is not this opening's while storeys are kept
    // apart (setting 164 at 0).
    CRTruss* pUpLeft = pAdd(1450);
    CRTruss* pUpRight = pAdd(2750);
    pUpLeft->vSetLayer(2);
    pUpRight->vSetLayer(2);
    auto* pUpstairs = new CRInfillSection(pUpLeft, pUpRight, false);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        CRInfillSection* pExpected;
    } aCases[] = {
        {"storeys apart", 0, pSection},
        {"storeys together", 1, pUpstairs},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        EXPECT_EQ(o->pGetInfillSection(&m_doc), c.pExpected);
    }
}
} // namespace
