// Span, hip-rafter bottom chord and web type of hip-end members, and the
// searches for the members that carry them.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "designlink/HipNeighbours.h"
#include "designlink/TrussDesignQueries.h"
#include "loads/RTrussAuxData.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
class SpanFixture : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
    }
    CRTruss* pMember(int nFamily, int nVariant, const CGPoint& a, const CGPoint& b)
    {
        m_aOwned.emplace_back(new CRTruss(&m_doc, nGetFlatTypeIndex(nFamily, nVariant)));
        CRTruss* p = m_aOwned.back().get();
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        p->m_dWidth = 45.0;
        p->m_nPlies = 1;
        p->m_nRefLine = 1;
        p->m_bPlanOutlineValid = 0;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    CKapDoc m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_aOwned;
};
}

TEST_F(SpanFixture, WebTypeByTrussKind)
{
    EXPECT_EQ(pMember(0, 0, CGPoint(0, 0), CGPoint(8000, 0))->nGetWebType(), 1);
    EXPECT_EQ(pMember(0, 4, CGPoint(0, 1000), CGPoint(8000, 1000))->nGetWebType(), 0);
    EXPECT_EQ(pMember(0, 1, CGPoint(0, 2000), CGPoint(8000, 2000))->nGetWebType(), -1) << "no roof plane crossed";
}

TEST_F(SpanFixture, OnlyHipMembersHaveAHipRafterBottomChordAndASpan)
{
    CRTruss* pColumn = pMember(1, 0, CGPoint(0, 0), CGPoint(0, 0));
    CRTruss* pMain = pMember(0, 0, CGPoint(0, 1000), CGPoint(8000, 1000));
    EXPECT_DOUBLE_EQ(pColumn->dGetHipRaftBC(), 0.0);
    EXPECT_DOUBLE_EQ(pMain->dGetHipRaftBC(), 0.0);
    EXPECT_DOUBLE_EQ(pMain->dGetSpan(), 0.0);
    CRTruss* pDiagonal = pMember(0, 2, CGPoint(0, 0), CGPoint(3000, 4000));
    EXPECT_NEAR(pDiagonal->dGetSpan(), 5000.0, 1e-6);
}

TEST_F(SpanFixture, HipMonoWithoutSupportsSpansToTheDiagonalHipsOnlyWhenCutShort)
{
    // A hip mono from the eaves at y = 0 to the ridge, crossed near its end by a diagonal hip.
    CRTruss* pMono = pMember(0, 3, CGPoint(2000, 0), CGPoint(2000, 3000));
    pMember(0, 2, CGPoint(0, 0), CGPoint(3500, 3500));
    m_doc.pGetCommon()->vSetInt(31, 0);
    EXPECT_NEAR(pMono->dGetSpan(), 3000.0, 1e-6) << "cut long: its length";
    m_doc.pGetCommon()->vSetInt(31, 1);
    // From the eaves to the far face of the diagonal hip along the mono's outline.
    const double dSpan = pMono->dGetSpan();
    EXPECT_GT(dSpan, 1900.0);
    EXPECT_LT(dSpan, 2100.0);
}

TEST_F(SpanFixture, DiagonalHipFindsTheHipTrussItHangsOnAndTheNearestOfAType)
{
    CRTruss* pHip = pMember(0, 1, CGPoint(-1000, 3000), CGPoint(9000, 3000));
    CRTruss* pDiagonal = pMember(0, 2, CGPoint(0, 0), CGPoint(3000, 3000));
    CRTruss* pNear = pMember(0, 2, CGPoint(0, 500), CGPoint(3000, 3500));
    // A hip crossed nearer than 100 to the start carries nothing.
    CRTruss* pStub = pMember(0, 2, CGPoint(2950, 2950), CGPoint(3100, 3100));
    EXPECT_EQ(pStub->pFindHipCarrier(), nullptr);
    EXPECT_EQ(pDiagonal->pFindHipCarrier(), pHip);
    EXPECT_EQ(pDiagonal->pGetCarrier(&m_doc), pHip);
    EXPECT_EQ(pHip->pFindNearestOfType(2, 0), pNear);
    EXPECT_EQ(pHip->pFindNearestOfType(2, 1), pDiagonal) << "the first of two crossing at the same place";
    EXPECT_EQ(pHip->pFindNearestOfType(3, 0), nullptr);
    EXPECT_TRUE(pHip->bCarriesHipMembers(&m_doc));
    EXPECT_FALSE(pDiagonal->bEndOnDiagonalHip());
}

// Two storeys: members of the floor below (layer 1) cross the hip-end members
// of the roof's storey (layer 0) in plan, nearer than their own carriers.
// While storeys are kept apart (setting 164 at 0) they neither carry nor
// shorten them; with storeys together they do.
TEST_F(SpanFixture, HipMembersCarryAndHangOnMembersOfTheirOwnStorey)
{
    CRTruss* pHip = pMember(0, 1, CGPoint(-1000, 3000), CGPoint(9000, 3000));
    CRTruss* pBelowHip = pMember(0, 1, CGPoint(-1000, 1500), CGPoint(9000, 1500));
    pBelowHip->vSetLayer(1);
    CRTruss* pDiagonal = pMember(0, 2, CGPoint(0, 0), CGPoint(3000, 3000));
    CRTruss* pBelowDiagonal = pMember(0, 2, CGPoint(5000, 2000), CGPoint(6000, 3500));
    pBelowDiagonal->vSetLayer(1);
    // A hip mono spanning from the eaves, crossed near its end by a diagonal
    // hip of the floor below only.
    CRTruss* pMono = pMember(0, 3, CGPoint(9500, 0), CGPoint(9500, 3000));
    CRTruss* pMonoBelowDiagonal = pMember(0, 2, CGPoint(8000, 0), CGPoint(11500, 3500));
    pMonoBelowDiagonal->vSetLayer(1);
    m_doc.pGetCommon()->vSetInt(31, 1);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        CRTruss* pDiagonalCarrier;
        CRTruss* pNearestDiagonal;
        CRTruss* pMonoCarrier;
        bool bMonoSpansItsLength;
    } aCases[] = {
        {"storeys apart", 0, pHip, pDiagonal, nullptr, true},
        {"storeys together", 1, pBelowHip, pBelowDiagonal, pMonoBelowDiagonal, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(164, c.nStoreysTogether);
        EXPECT_EQ(pDiagonal->pFindHipCarrier(), c.pDiagonalCarrier);
        EXPECT_EQ(pHip->pFindNearestOfType(2, 1), c.pNearestDiagonal);
        EXPECT_EQ(pHip->pFindCrossingOfType(2, 1), c.pNearestDiagonal) << "the hip's setback neighbour";
        EXPECT_EQ(pFindHipNeighbour(&m_doc, pHip, 1), c.pNearestDiagonal);
        EXPECT_EQ(pFindHipAtEnd(&m_doc, *pHip, 1), c.pNearestDiagonal) << "the hip cutting the hip end";
        EXPECT_EQ(pMono->pGetCarrier(&m_doc), c.pMonoCarrier);
        EXPECT_EQ(std::fabs(pMono->dGetSpan() - 3000.0) < 1e-6, c.bMonoSpansItsLength);
        // The floor below's hip carries no diagonal hip of the roof's storey.
        EXPECT_EQ(pBelowHip->bCarriesHipMembers(&m_doc), c.nStoreysTogether == 1);
    }
}

// Two storeys: a ceiling joist of the floor below (layer 1), after the hip
// mono in the list, runs under it in plan; it is the member the mono's top
// chord is cut to only while storeys work together (setting 164 at 1).
TEST_F(SpanFixture, AHipMonoIsCutOnlyToACrossingMemberOfItsStorey)
{
    CRTruss* pMono = pMember(0, 3, CGPoint(2000, 0), CGPoint(2000, 3000));
    pMember(5, 1, CGPoint(0, 1500), CGPoint(4000, 1500))->vSetLayer(1);
    for (int nTogether : {0, 1})
    {
        SCOPED_TRACE(nTogether);
        m_doc.pGetCommon()->vSetInt(164, nTogether);
        CGPoint a, b;
        EXPECT_EQ(pMono->bFindCrossingTruss(m_doc.pGetTrussAr(), a, b), nTogether == 1);
    }
}

// Two storeys: a truss whose end 1 overhang is cut off gets a support where
// the nearest truss meets that end, at that truss's level. A truss of the
// floor below (layer 1) lies right under the end, the storey's own 50 away;
// the floor below's counts only while storeys work together.
TEST_F(SpanFixture, ACutOffOverhangRestsOnTheNearestTrussOfItsStorey)
{
    CRTruss* pTruss = pMember(0, 0, CGPoint(0, 0), CGPoint(4000, 0));
    pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = 3000.0;
    pTruss->pGetAuxData()->m_bCutOff[1] = 1;
    CRTruss* pBelow = pMember(5, 1, CGPoint(4000, -2000), CGPoint(4000, 2000));
    pBelow->vSetLayer(1);
    pBelow->m_dEndHeight[0] = pBelow->m_dEndHeight[1] = 1000.0;
    CRTruss* pOwn = pMember(5, 1, CGPoint(4050, -2000), CGPoint(4050, 2000));
    pOwn->m_dEndHeight[0] = pOwn->m_dEndHeight[1] = 3200.0;
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        double dHeight;
    } aCases[] = {
        {"storeys apart", 0, 200.0},
        {"storeys together", 1, -2000.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(164, c.nStoreysTogether);
        CGPointArray aSupports;
        pTruss->vAddCutEndStations(&m_doc, aSupports);
        ASSERT_EQ(aSupports.GetSize(), 2);
        EXPECT_NEAR(aSupports[0].x, 4000.0, 1e-6);
        EXPECT_NEAR(aSupports[0].z, c.dHeight, 1e-6);
    }
}

// Two storeys: a diagonal hip meeting the hip truss where a diagonal hip of
// the floor below (layer 1) meets it too in plan shares the carrier with it
// only while storeys work together (setting 164 at 1).
TEST_F(SpanFixture, TheSecondCarrierOfADiagonalHipIsOfItsStorey)
{
    CRTruss* pHip = pMember(0, 1, CGPoint(-1000, 3000), CGPoint(9000, 3000));
    CRTruss* pDiagonal = pMember(0, 2, CGPoint(0, 0), CGPoint(3000, 3000));
    CRTruss* pBelow = pMember(0, 2, CGPoint(6000, 0), CGPoint(3000, 3000));
    pBelow->vSetLayer(1);
    for (int nTogether : {0, 1})
    {
        SCOPED_TRACE(nTogether);
        m_doc.pGetCommon()->vSetInt(164, nTogether);
        ASSERT_EQ(pDiagonal->pFindHipCarrier(), pHip);
        EXPECT_EQ(pDiagonal->pFindSecondHipCarrier(pHip), nTogether == 1 ? pBelow : nullptr);
    }
}

// Two storeys: a hip (layer 0) under a hip-end surface whose top it crosses,
// beside it a parallel hip and under both the roof plane, either of the
// floor below (layer 1) or of its own storey. The hip counts the floor
// below's hip only while storeys work together (setting 164) and finds a
// roof of the floor below only while roof planes of all layers count
// (setting 161).
TEST_F(SpanFixture, AHipsWebTypeComesFromTheRoofAndHipsOfItsStorey)
{
    auto* pPlane = new CRRoofPlane;
    auto* pSurface = new CRRoofSurface(pPlane, &m_doc);
    pPlane->vTakeSurface(pSurface);
    for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(10000, 0, 0), CGPoint(7000, 3000, 3000), CGPoint(3000, 3000, 3000)})
        pSurface->pGetPolygon().Add(p);
    pSurface->vSyncLinesToPolygon();
    m_doc.pGetRoofPlaneAr()->Add(pPlane);
    CRTruss* pHip = pMember(0, 1, CGPoint(10000, 1000), CGPoint(4000, 4000));
    // 200 from the hip's line towards the top of the surface.
    const double dx = 200.0 / std::sqrt(5.0), dy = 400.0 / std::sqrt(5.0);
    pMember(0, 1, CGPoint(10000 + dx, 1000 + dy), CGPoint(4000 + dx, 4000 + dy))->vSetLayer(1);
    const struct
    {
        const char* pszName;
        int nPlaneLayer;
        int nPlanesTogether;
        int nStoreysTogether;
        int nWebType;
    } aCases[] = {
        {"its own roof, storeys apart", 0, 0, 0, 2},
        {"its own roof, storeys together", 0, 0, 1, 3},
        {"the floor below's roof, planes apart", 1, 0, 1, -1},
        {"the floor below's roof, planes together", 1, 1, 1, 3},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pPlane->vSetLayer(c.nPlaneLayer);
        m_doc.pGetCommon()->vSetInt(161, c.nPlanesTogether);
        m_doc.pGetCommon()->vSetInt(164, c.nStoreysTogether);
        EXPECT_EQ(pHip->nGetWebType(), c.nWebType);
    }
}

// Two storeys: a hip mono with two bearings (a flat one at the eaves and a
// sloping one ending 2000 along it) is crossed by a diagonal hip of its own
// storey 1000 along and by one of the floor below (layer 1) right over the
// sloping bearing's end. Among several crossing hips the farthest over a
// sloping bearing carries the mono, so the floor below's hip would take the
// span from the mono's own carrier; it counts only while storeys work
// together (setting 164 at 1).
TEST_F(SpanFixture, AHipMonoWithSeveralBearingsSpansToADiagonalHipOfItsStorey)
{
    CRTruss* pMono = pMember(0, 3, CGPoint(0, 0), CGPoint(3000, 0));
    CGPointArray aBearings;
    for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 0), CGPoint(2000, 0, 500)})
        aBearings.Add(p);
    pMono->pGetAuxData()->m_aSupportPolygons[0].vSet(aBearings);
    CRTruss* pOwn = pMember(0, 2, CGPoint(500, -500), CGPoint(1500, 500));
    CRTruss* pBelow = pMember(0, 2, CGPoint(1500, -500), CGPoint(2500, 500));
    pBelow->vSetLayer(1);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        CRTruss* pCarrier;
    } aCases[] = {
        {"storeys apart", 0, pOwn},
        {"storeys together", 1, pBelow},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(164, c.nStoreysTogether);
        EXPECT_NEAR(pMono->dGetSpan(), pMono->dGetBearingLength(c.pCarrier, false), 1e-6);
    }
    EXPECT_GT(std::fabs(pMono->dGetBearingLength(pOwn, false) - pMono->dGetBearingLength(pBelow, false)), 500.0);
}

// Two storeys: a rafter (layer 0) whose middle lies in the two roof surfaces
// of its storey, and a roof plane of the floor above (layer 1), first in the
// list, over it too. While roof planes of other layers are kept apart
// (setting 161 at 0) it lies on two surfaces, and the surface under it is
// its storey's.
TEST_F(SpanFixture, ARaftersRoofSurfacesAreThoseOfItsStorey)
{
    auto pAddSurface = [&](double dHeight, bool bFirst)
    {
        auto* pPlane = new CRRoofPlane;
        auto* pSurface = new CRRoofSurface(pPlane, &m_doc);
        pPlane->vTakeSurface(pSurface);
        for (const CGPoint& p : {CGPoint(-1000, -1000, dHeight), CGPoint(5000, -1000, dHeight), CGPoint(5000, 1000, dHeight),
                                 CGPoint(-1000, 1000, dHeight)})
            pSurface->pGetPolygon().Add(p);
        pSurface->vSyncLinesToPolygon();
        if (bFirst)
            m_doc.pGetRoofPlaneAr()->InsertAt(0, pPlane);
        else
            m_doc.pGetRoofPlaneAr()->Add(pPlane);
        return pSurface;
    };
    CRRoofSurface* pOwn = pAddSurface(2500.0, false);
    pAddSurface(2600.0, false);
    CRRoofSurface* pAbove = pAddSurface(6000.0, true);
    pAbove->m_pMyParent->vSetLayer(1);
    CRTruss* pRafter = pMember(5, 0, CGPoint(0, 0), CGPoint(4000, 0));
    pRafter->m_nEndCut[0] = 3;
    const struct
    {
        const char* pszName;
        int nPlanesTogether;
        bool bOnTwo;
        CRRoofSurface* pUnder;
    } aCases[] = {
        {"planes apart", 0, true, pOwn},
        {"planes together", 1, false, pAbove},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(161, c.nPlanesTogether);
        EXPECT_EQ(bIsRafterOnTwoSurfaces(&m_doc, *pRafter), c.bOnTwo);
        EXPECT_EQ(pFindSurfaceUnder(&m_doc, *pRafter), c.pUnder);
    }
}
