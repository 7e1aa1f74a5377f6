// Spandrel stations over walls with gable restraint brackets, and the mark
// label offset.
#include <gtest/gtest.h>

#include "../../walls/tests/RWallTestSupport.h"
#include "bracing/RBrace.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
class SpandrelFixture : public WallDocTest
{
protected:
    void TearDown() override
    {
        vClearTrussesAndBraces();
        WallDocTest::TearDown();
    }
    void vClearTrussesAndBraces()
    {
        m_doc.pGetTrussAr()->RemoveAll();
        CRObAr& aBraces = *m_doc.pGetBraceAr();
        for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
            delete aBraces.GetAt(i);
        aBraces.RemoveAll();
    }
    CRTruss* pSpandrel(double x0, double x1, double y)
    {
        m_aOwned.emplace_back(new CRTruss(&m_doc, nGetFlatTypeIndex(7, 0)));
        CRTruss* p = m_aOwned.back().get();
        p->m_Pnt[0] = CGPoint(x0, y);
        p->m_Pnt[1] = CGPoint(x1, y);
        p->m_dWidth = 45.0;
        p->m_nPlies = 1;
        p->m_nRefLine = 1;
        p->m_dSideOffset = 0.0;
        p->m_bPlanOutlineValid = 0;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // A common truss along x whose ceiling chord's top stands dTop above its base.
    CRTruss* pCeilingTruss(double y, double dTop)
    {
        CRTruss* p = pSpandrel(-1000, 8000, y);
        p->m_Type = CRTrussType(0, 0);
        auto* pChord = new CRChord;
        pChord->m_nMemberKind = 4;
        for (const CGPoint& v : {CGPoint(0, 0, 0), CGPoint(0, 0, dTop), CGPoint(9000, 0, dTop), CGPoint(9000, 0, 0)})
            pChord->m_SiteCutOutline.m_aPnts.Add(v);
        p->m_aChords.Add(pChord);
        return p;
    }
    // The generated strap noggins as (x, y, z) of start and end.
    std::vector<std::vector<double>> aStrapNoggins()
    {
        std::vector<std::vector<double>> a;
        const CRObAr& aBraces = *m_doc.pGetBraceAr();
        for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        {
            auto* pBrace = dynamic_cast<CRBrace*>(aBraces.GetAt(i));
            if (pBrace == nullptr || pBrace->nGetType() != BRACE_STRAP_NOGGIN || pBrace->bIsManual())
                continue;
            CGPoint s, e;
            pBrace->vGetEndPnts(s, e);
            EXPECT_EQ(pBrace->nGetViewMask(), 2);
            a.push_back({std::round(s.x * 10) / 10, std::round(s.y * 10) / 10, std::round(s.z * 10) / 10,
                         std::round(e.x * 10) / 10, std::round(e.y * 10) / 10, std::round(e.z * 10) / 10});
        }
        std::sort(a.begin(), a.end());
        return a;
    }
    static std::vector<double> aOf(const CArray<double, double>& a)
    {
        return std::vector<double>(a.GetData(), a.GetData() + a.GetSize());
    }
    std::vector<std::unique_ptr<CRTruss>> m_aOwned;
};
}

TEST(SpandrelStations, FillStationsAroundTheCentre)
{
    CArray<double, double> a;
    EXPECT_EQ(vFillStations(0, 3000, 1200, 1500, a), 3);
    EXPECT_EQ(std::vector<double>(a.GetData(), a.GetData() + 3), (std::vector<double>{300, 1500, 2700}));
    EXPECT_EQ(vFillStations(3000, 0, 1800, 900, a), 2) << "the range in either order";
    EXPECT_EQ(vFillStations(0, 3000, 1200, 3500, a), 0) << "a centre outside the range";
    EXPECT_EQ(a.GetSize(), 0);
}

TEST_F(SpandrelFixture, SpandrelWhollyOverAGableRestraintWall)
{
    // The wall body lies left of its line: y 0 to 300.
    CRWall* pWall = pAddWall(-500, 0, 8000, 0);
    pWall->bGableBracket = 1;
    CRTruss* p = pSpandrel(0, 7200, 150);
    p->vUpdateSpandrelParts();
    EXPECT_EQ(aOf(p->m_aStrapStations), (std::vector<double>{0, 1200, 2400, 3600, 4800, 6000, 7200}));
    EXPECT_EQ(aOf(p->m_aNoggingStations), (std::vector<double>{900, 2700, 4500, 6300}));
    EXPECT_EQ(aOf(p->m_aBlockingStations), (std::vector<double>{1200, 2400, 3200, 4000, 4800, 6000}));
    pWall->bGableBracket = 0;
    p->vUpdateSpandrelParts();
    EXPECT_TRUE(p->m_aStrapStations.GetSize() == 0 && p->m_aBlockingStations.GetSize() == 0);
}

// Two storeys: a gable-restraint wall of the floor below (layer 1) under an
// upstairs spandrel (layer 0) gives it stations and a wall point only while
// storeys work together (setting 164 at 1).
TEST_F(SpandrelFixture, OnlyAGableRestraintWallOfTheSpandrelsStoreyRestrainsIt)
{
    CRWall* pWall = pAddWall(-500, 0, 8000, 0);
    pWall->bGableBracket = 1;
    CRTruss* p = pSpandrel(0, 7200, 150);
    p->vSetLayer(0);
    // A truss the wall carries beside it, on the side of its normal, on the
    // wall's storey: the wall gives the spandrel its wall point.
    CRTruss* pCarried = pSpandrel(0, 0, 0);
    pCarried->m_Type = CRTrussType(0, 0);
    pCarried->m_Pnt[0] = CGPoint(-500, 400);
    pCarried->m_Pnt[1] = CGPoint(8000, 400);
    const struct
    {
        const char* pszName;
        int nWallLayer;
        int nStoreysTogether;
        bool bRestrained;
    } aCases[] = {
        {"the floor below's wall, storeys apart", 1, 0, false},
        {"the floor below's wall, storeys together", 1, 1, true},
        {"the spandrel's own storey, storeys apart", 0, 0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pWall->vSetLayer(c.nWallLayer);
        pCarried->vSetLayer(c.nWallLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        p->vUpdateSpandrelParts();
        EXPECT_EQ(p->m_aStrapStations.GetSize() > 0, c.bRestrained);
        p->vFindParallelWallPnt();
        EXPECT_EQ(p->m_bHasWallPnt != 0, c.bRestrained);
    }
}

// Before format 534 a spandrel's stations were not stored: the opening lays
// them out; a newer project keeps what it stored.
TEST_F(SpandrelFixture, OpeningAnOlderProjectLaysOutItsSpandrelsStations)
{
    CRWall* pWall = pAddWall(-500, 0, 8000, 0);
    pWall->bGableBracket = 1;
    const struct
    {
        short nFormat;
        std::vector<double> aBlocking;
    } aCases[] = {
        {533, {1200, 2400, 3200, 4000, 4800, 6000}},
        {534, {777}},
        {589, {777}},
    };
    for (const auto& c : aCases)
    {
        CRTruss* p = pSpandrel(0, 7200, 150);
        p->m_aBlockingStations.Add(777);
        m_doc.m_nFormatVersion = c.nFormat;
        m_doc.vAfterOpen();
        EXPECT_EQ(aOf(p->m_aBlockingStations), c.aBlocking) << "format " << c.nFormat;
        EXPECT_EQ(aStrapNoggins().empty(), c.nFormat >= 534) << "format " << c.nFormat;
        vClearTrussesAndBraces();
    }
}

TEST_F(SpandrelFixture, TheUpdateReplacesTheGeneratedStrapsAtTheSpandrelAndKeepsDrawnOnes)
{
    CRWall* pWall = pAddWall(-500, 0, 8000, 0);
    pWall->bGableBracket = 1;
    CRTruss* p = pSpandrel(0, 7200, 150);
    struct Case
    {
        const char* pszName;
        int nType;
        bool bDrawn;
        double y;
        bool bStays;
    };
    // The spandrel is 45 thick: braces starting nearer than 90 to its line belong to it.
    const Case aCases[] = {
        {"a generated strap noggin at the spandrel", BRACE_STRAP_NOGGIN, false, 180, false},
        {"a generated gable strap at the spandrel", BRACE_GABLE_STRAP, false, 100, false},
        {"a strap noggin drawn by hand", BRACE_STRAP_NOGGIN, true, 180, true},
        {"a generated strap noggin away from it", BRACE_STRAP_NOGGIN, false, 400, true},
        {"a generated brace of another type", BRACE_GABLE_STRAP + 1, false, 150, true},
    };
    for (const Case& c : aCases)
    {
        auto* pBrace = new CRBrace(c.nType, CGPoint(1000, c.y), CGPoint(1000, c.y + 600));
        if (!c.bDrawn)
            pBrace->vClearManual();
        pBrace->vAdd(&m_doc);
    }
    p->vUpdateSpandrelParts();
    // Known by type, kind and place: the update's new noggins may take the
    // memory of the braces it deleted.
    const CRObAr& aLeft = *m_doc.pGetBraceAr();
    for (const Case& c : aCases)
    {
        bool bFound = false;
        for (INT_PTR k = 0; k < aLeft.GetSize() && !bFound; ++k)
        {
            auto* pBrace = dynamic_cast<CRBrace*>(aLeft.GetAt(k));
            CGPoint s, e;
            pBrace->vGetEndPnts(s, e);
            bFound = pBrace->nGetType() == c.nType && pBrace->bIsManual() == c.bDrawn && s.bNear2D(CGPoint(1000, c.y)) &&
                     e.bNear2D(CGPoint(1000, c.y + 600));
        }
        EXPECT_EQ(bFound, c.bStays) << c.pszName;
    }
}

TEST_F(SpandrelFixture, EachStrapStationGetsANogginFromTheFaceToTheTrussBeyondTheStrap)
{
    CRWall* pWall = pAddWall(-500, 0, 8000, 0);
    pWall->bGableBracket = 1;
    // The ceiling strap reaches 275 + 1075 from the face at 172.5; within a
    // truss spacing beyond it stands a truss carrying its noggins 120 up.
    pCeilingTruss(1900, 120);
    CRTruss* p = pSpandrel(0, 7200, 150);
    p->vUpdateSpandrelParts();
    std::vector<std::vector<double>> aExpected;
    for (double x : {0, 1200, 2400, 3600, 4800, 6000, 7200})
        aExpected.push_back({x, 172.5, 120, x, 1900, 120});
    EXPECT_EQ(aStrapNoggins(), aExpected);

    // Over a short stretch there is a strap but no blocking; the next update
    // lays the same noggin again instead of a second one, and a generated
    // gable strap at the spandrel stays, as it does without any strap.
    TearDown();
    m_aOwned.clear();
    pAddWall(-500, 0, 800, 0)->bGableBracket = 1;
    pCeilingTruss(1900, 120);
    p = pSpandrel(0, 4000, 150);
    auto* pGableStrap = new CRBrace(BRACE_GABLE_STRAP, CGPoint(2000, 180), CGPoint(2000, 780));
    pGableStrap->vClearManual();
    pGableStrap->vAdd(&m_doc);
    p->vUpdateSpandrelParts();
    p->vUpdateSpandrelParts();
    EXPECT_EQ(p->m_aBlockingStations.GetSize(), 0);
    EXPECT_EQ(aStrapNoggins(), (std::vector<std::vector<double>>{{400, 172.5, 120, 400, 1900, 120}}));
    bool bStays = false;
    for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(m_doc.pGetBraceAr()->GetAt(i)))
        {
            CGPoint s, e;
            pBrace->vGetEndPnts(s, e);
            bStays = bStays || (pBrace->nGetType() == BRACE_GABLE_STRAP && s.bNear2D(CGPoint(2000, 180)));
        }
    EXPECT_TRUE(bStays) << "the gable strap at the spandrel";
}

// Two storeys: a truss of the floor below (layer 1) runs under the strap
// in plan, short of the spandrel storey's own truss beyond it. It ends and
// lifts the noggins only while storeys work together (setting 164 at 1).
TEST_F(SpandrelFixture, OnlyATrussOfTheSpandrelsStoreyEndsAndLiftsItsNoggins)
{
    pAddWall(-500, 0, 800, 0)->bGableBracket = 1;
    pCeilingTruss(1700, 300)->vSetLayer(1);
    pCeilingTruss(1900, 120);
    CRTruss* p = pSpandrel(0, 4000, 150);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        std::vector<double> aNoggin;
    } aCases[] = {
        {"storeys apart", 0, {400, 172.5, 120, 400, 1900, 120}},
        {"storeys together", 1, {400, 172.5, 300, 400, 1700, 300}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        p->vUpdateSpandrelParts();
        EXPECT_EQ(aStrapNoggins(), (std::vector<std::vector<double>>{c.aNoggin}));
    }
}

TEST_F(SpandrelFixture, ShortOverlapsGiveNoStationsAndBlockingDividesTheStretch)
{
    // Walls up the y axis: their bodies lie from x - 300 to x.
    std::vector<CRWall*> aAcross;
    for (double x : {0.0, 2700.0})
        aAcross.push_back(pAddWall(x, -1000, x, 1000));
    for (CRWall* w : aAcross)
        w->bGableBracket = 1;
    // 100 over each wall: shorter than both tolerances.
    CRTruss* q = pSpandrel(-100, 2500, 0);
    q->vUpdateSpandrelParts();
    EXPECT_EQ(q->m_aStrapStations.GetSize(), 0);
    EXPECT_EQ(q->m_aNoggingStations.GetSize(), 0);
    EXPECT_EQ(q->m_aBlockingStations.GetSize(), 0);

    struct Case
    {
        double dLength;
        std::vector<double> aBlocking;
    };
    for (CRWall* w : aAcross)
        w->bGableBracket = 0;
    const Case aCases[] = {{3000, {1000, 2000}}, {3600, {900, 1800, 2700}}};
    for (const Case& c : aCases)
    {
        CRTruss* p = pSpandrel(0, c.dLength, -500);
        CRWall* pWall = pAddWall(-100, -600, c.dLength + 100, -600);
        pWall->bGableBracket = 1;
        p->vUpdateSpandrelParts();
        EXPECT_EQ(aOf(p->m_aBlockingStations), c.aBlocking) << c.dLength;
        pWall->bGableBracket = 0;
    }
}

TEST_F(SpandrelFixture, ParallelWallTestTakesOnlyWallsAlongTheSpandrel)
{
    CRTruss* p = pSpandrel(0, 4000, 5000);
    struct Case
    {
        double dWallAngle;
        bool bPasses;
    };
    // Spandrel angle 0: walls at 180 and 0 run along it; walls square to it,
    // whichever way the sine of the difference points, do not.
    const Case aCases[] = {{-270.0, false}, {180.0, true}, {-90.0, false}, {0.0, true}, {-200.0, false}};
    CRTruss* pCarried = nullptr;
    for (const Case& c : aCases)
    {
        TearDown();
        m_aOwned.clear();
        p = pSpandrel(0, 4000, 5000);
        const CGPoint a(0, 4800);
        const CGPoint b(a.x + 3000 * dCosDeg(c.dWallAngle), a.y + 3000 * dSinDeg(c.dWallAngle));
        CRWall* pWall = pAddWall(a.x, a.y, b.x, b.y);
        pWall->bGableBracket = 1;
        // A truss the wall carries runs beside it, on the side of the wall's normal.
        pCarried = pSpandrel(0, 0, 0);
        pCarried->m_Type = CRTrussType(0, 0);
        const double n = c.dWallAngle + 90.0;
        pCarried->m_Pnt[0] = CGPoint(a.x + 400 * dCosDeg(n), a.y + 400 * dSinDeg(n));
        pCarried->m_Pnt[1] = CGPoint(b.x + 400 * dCosDeg(n), b.y + 400 * dSinDeg(n));
        p->vFindParallelWallPnt();
        EXPECT_EQ(p->m_bHasWallPnt != 0, c.bPasses) << c.dWallAngle;
        if (c.bPasses)
        {
            EXPECT_NEAR(p->m_WallPnt.x, dCosDeg(n), 1e-9) << c.dWallAngle;
            EXPECT_NEAR(p->m_WallPnt.y, dSinDeg(n), 1e-9) << c.dWallAngle;
        }
    }
}

TEST(TrussHandles, MarkOffsetIsKeptInTrussDirectionAndSnapsBackNearItsDefault)
{
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 0);
    truss.m_Pnt[1] = CGPoint(0, 4000);
    truss.vSetMarkOffset(CGPoint(-300, 200));
    EXPECT_NEAR(truss.m_MarkOffset.x, 200.0, 1e-9);
    EXPECT_NEAR(truss.m_MarkOffset.y, 300.0, 1e-9);
    truss.vSetMarkOffset(CGPoint(30, 35));
    EXPECT_DOUBLE_EQ(truss.m_MarkOffset.x, 0.0);
    EXPECT_DOUBLE_EQ(truss.m_MarkOffset.y, 0.0);
}
