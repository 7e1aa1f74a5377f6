// The members the two-sided truss macros place around a return span join
// the project and the macro's trusses.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "loads/RTrussAuxData.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "mainframe/tests/ChildFrameTestSupport.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "roofgen/RTrussMacro2.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "trussedit/RReturnSpan.h"
#include "trussedit/RTrussMacroBas.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <vector>

namespace
{

class ReturnSpanDoc : public ChildFrameTestBase
{
protected:
    // The project frees the trusses it still holds when its window closes.
};

TEST_F(ReturnSpanDoc, MembersAlongALineJoinTheProjectAndTheMacro)
{
    EXPECT_EQ(pNewTruss(CGLine(CGPoint(0, 0), CGPoint(0, 5000)), "M1", nGetFlatTypeIndex(0, 0), false), nullptr)
        << "no drawing window";
    ASSERT_NE(pOpenFrame(), nullptr);
    CRTrussMacroBas macro(m_pDoc, 20);
    ASSERT_TRUE(bFillAlongLine(&macro, nGetFlatTypeIndex(0, 0), CGLine(CGPoint(0, 0), CGPoint(2400, 0)), 5000, 90,
                               0, 2400, 600, "M3"));
    ASSERT_EQ(macro.m_aGenerated.GetSize(), 3);
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 3);
    CRTruss* pFirst = macro.m_aGenerated.pGetTruss(0);
    EXPECT_TRUE(pFirst->pGetPnt(0)->bNear2D(CGPoint(1200, 0)));
    EXPECT_TRUE(pFirst->pGetPnt(1)->bNear2D(CGPoint(1200, 5000)));
    EXPECT_EQ(pFirst->m_strMark, "M3");
    EXPECT_EQ(pFirst->m_nRefLine, 1);
    EXPECT_TRUE(macro.m_aGenerated.pGetTruss(2)->pGetPnt(0)->bNear2D(CGPoint(1800, 0)));
    CRTruss* pTwo = pNewTruss(CGLine(CGPoint(0, 0), CGPoint(0, 5000)), "M1", nGetFlatTypeIndex(0, 0), true);
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(pTwo->m_nPlies, 2);
    macro.vDeleteTrusses();
}

// A gable end truss standing 500 in from the verge of a 10000 by 6000 roof
// surface, 45 wide: its ladder gets the 500 less half the truss, and so does
// every truss of its mark.
TEST_F(ReturnSpanDoc, AGableLadderTakesTheRoomToTheNearerRoofEdge)
{
    CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 0);
    pAddTestSurface(*m_pDoc, pPlane, {{0, 0, 0}, {10000, 0, 0}, {10000, 6000, 3000}, {0, 6000, 3000}}, 30.0);
    auto pAdd = [&](double x, const char* pszMark, int nCount) {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        p->vSetPnt(0, CGPoint(x, 0));
        p->vSetPnt(1, CGPoint(x, 6000));
        p->m_dWidth = 45.0;
        p->m_strMark = pszMark;
        p->vSetMultipleCount(nCount);
        p->vSetSpacing(600.0);
        m_pDoc->pGetTrussAr()->Add(p);
        return p;
    };
    struct Case
    {
        const char* pszName;
        BYTE bLadder;
        double dEndX;
        bool bSet;
    };
    const Case aCases[] = {
        {"ladder option on", 1, 500.0, true},
        {"ladder option off", 0, 500.0, false},
        {"end truss off the roof", 1, 12000.0, false},
    };
    for (const Case& c : aCases)
    {
        CRTruss* pEnd = pAdd(c.dEndX, "G1", 2);
        CRTruss* pSameMark = pAdd(9500.0, "g1", 0);
        CRTruss* pOther = pAdd(5000.0, "T1", 0);
        CRGableMacro macro(m_pDoc, 20);
        macro.m_bGableLadder = c.bLadder;
        vSetGableLadderSpacing(&macro, pEnd);
        EXPECT_EQ(pEnd->bIsMultiple(), c.bSet) << c.pszName;
        for (CRTruss* p : {pEnd, pSameMark})
        {
            EXPECT_EQ(p->nGetMultipleCount(), c.bSet ? 3 : (p == pEnd ? 2 : 0)) << c.pszName;
            EXPECT_DOUBLE_EQ(p->dGetSpacing(), c.bSet ? 477.5 : 600.0) << c.pszName;
        }
        EXPECT_EQ(pOther->nGetMultipleCount(), 0) << c.pszName;
        EXPECT_DOUBLE_EQ(pOther->dGetSpacing(), 600.0) << c.pszName;
        for (CRTruss* p : {pEnd, pSameMark, pOther})
            delete p;
        m_pDoc->pGetTrussAr()->RemoveAll();
    }
}

// A girder along x from 0 to 6000, pitched 30 degrees at both ends, with a
// ceiling 1200 up, and a two-sided macro whose trusses run over it at 600
// centres, from 3000 before it to 5000 beyond.
class ReturnSpanPass : public ReturnSpanDoc
{
protected:
    CRTruss* m_pReturn = nullptr;
    std::unique_ptr<CRTrussMacro2> m_pMacro;
    CObArray m_aSetAside;

    // The roof over the truss as its roof stretches give it: up from the
    // start at the left pitch to the middle, down to the end at the right.
    static void vPitch(CRTruss* pTruss, double dLeft, double dRight)
    {
        const double L = pTruss->dGetPlanLength(), dMid = L / 2.0;
        const double dTop = (dMid + 100.0) * std::tan(dLeft * M_PI / 180.0);
        CGPointArray aStretches;
        aStretches.Add(CGPoint(-100.0, 0.0, 0.0));
        aStretches.Add(CGPoint(dMid, 0.0, dTop));
        aStretches.Add(CGPoint(dMid, 0.0, dTop));
        aStretches.Add(CGPoint(L + 100.0, 0.0, dTop - (dMid + 100.0) * std::tan(dRight * M_PI / 180.0)));
        pTruss->pGetAuxData()->m_aSupportPolygons[0].vSet(aStretches);
    }
    void vBuild(double dPitch, double dFirstX = 600.0, double dLastX = 5400.0)
    {
        ASSERT_NE(pOpenFrame(), nullptr);
        m_pReturn = pNewTruss(CGLine(CGPoint(0, 0), CGPoint(6000, 0)), "G1", nGetFlatTypeIndex(0, 0), true);
        ASSERT_NE(m_pReturn, nullptr);
        m_pReturn->vSetHasReturn(1);
        m_pReturn->m_dSupportLevel = 1200.0;
        vPitch(m_pReturn, dPitch, dPitch);
        m_pMacro = std::make_unique<CRTrussMacro2>(m_pDoc, 20);
        m_pMacro->m_adValues.RemoveAll();
        m_pMacro->m_adValues.Add(5000.0);
        m_pMacro->m_adValues.Add(600.0);
        for (double x = dFirstX; x <= dLastX + 0.5; x += 600.0)
        {
            CRTruss* p = pNewTruss(CGLine(CGPoint(x, -3000), CGPoint(x, 5000)), "T1", nGetFlatTypeIndex(0, 0), false);
            ASSERT_NE(p, nullptr);
            vPitch(p, 35.0, 35.0);
            m_pMacro->m_aGenerated.Add(p);
        }
    }
    void TearDown() override
    {
        if (m_pMacro)
            m_pMacro->vDeleteTrusses();
        m_pMacro.reset();
        // What the pass set aside is the test's; the project lets go of it first.
        CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < m_aSetAside.GetSize(); ++i)
        {
            for (INT_PTR k = aTrusses.GetSize() - 1; k >= 0; --k)
                if (aTrusses.GetAt(k) == m_aSetAside.GetAt(i))
                    aTrusses.RemoveAt(k);
            delete m_aSetAside.GetAt(i);
        }
        ReturnSpanDoc::TearDown();
    }
    bool bInDocument(const CRTruss* p) const
    {
        for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            if (m_pDoc->pGetTrussAr()->GetAt(i) == p)
                return true;
        return false;
    }
    CRTruss* pStandingAt(const CGPoint& p) const
    {
        for (INT_PTR i = 0; i < m_pMacro->m_aGenerated.GetSize(); ++i)
            if (m_pMacro->m_aGenerated.pGetTruss(i)->pGetPnt(0)->bNear2D(p))
                return m_pMacro->m_aGenerated.pGetTruss(i);
        return nullptr;
    }
};

// Two storeys: the girder is a truss of the floor below (layer 1) under
// the macro's roof (layer 0); it rebuilds that roof only while storeys work
// together (setting 164 at 1).
TEST_F(ReturnSpanPass, OnlyAGirderOfTheMacrosStoreyRebuildsItsRoof)
{
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bRebuilt;
    } aCases[] = {
        {"storeys apart", 0, false},
        {"storeys together", 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        vBuild(30.0);
        m_pReturn->vSetLayer(1);
        ASSERT_EQ(m_pMacro->m_aGenerated.pGetTruss(0)->nGetLayer(), 0);
        m_pDoc->vSetCommonInt(164, c.nStoreysTogether);
        EXPECT_EQ(bAddAllReturnTrusses(m_pMacro.get(), m_aSetAside), c.bRebuilt);
        EXPECT_EQ(m_aSetAside.GetSize() > 0, c.bRebuilt);
    }
}

TEST_F(ReturnSpanPass, TheRoofAcrossAReturnSpanIsRebuiltWithEndTrussesAndBinders)
{
    vBuild(30.0);
    CRTrussAr aOld;
    aOld.Append(m_pMacro->m_aGenerated);
    m_pReturn->m_nHeel[0] = m_pReturn->m_nHeel[1] = 3;
    ASSERT_TRUE(bAddAllReturnTrusses(m_pMacro.get(), m_aSetAside));

    EXPECT_EQ(m_pDoc->m_bReturnTrussesAdded, 1);
    EXPECT_EQ(m_aSetAside.GetSize(), aOld.GetSize());
    for (INT_PTR i = 0; i < aOld.GetSize(); ++i)
        EXPECT_FALSE(bInDocument(aOld.pGetTruss(i))) << "the old truss " << i << " made way";
    EXPECT_EQ(m_pReturn->m_nHeel[0], 0);
    EXPECT_EQ(m_pReturn->m_nHeel[1], 0);

    // The run at each end is the ceiling height over the tangent of the
    // pitch: 1200 / tan 30 = 2078.5, more than the spacing, so the end
    // trusses are doubled.
    const double W = 1200.0 / std::tan(30.0 * 3.14159265358979 / 180.0);
    CRTruss* pStart = pStandingAt(CGPoint(0, 0));
    CRTruss* pSecond = pStandingAt(CGPoint(W, 0));
    CRTruss* pEnd = pStandingAt(CGPoint(6000, 0));
    ASSERT_NE(pStart, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pEnd, nullptr);
    EXPECT_TRUE(pStart->pGetPnt(1)->bNear2D(CGPoint(0, 5000)));
    EXPECT_EQ(pStart->m_nPlies, 2);
    EXPECT_EQ(pSecond->m_nPlies, 2);
    EXPECT_EQ(pStart->m_nRefLine, 0);
    EXPECT_EQ(pSecond->m_nRefLine, 2);
    EXPECT_EQ(pEnd->m_nRefLine, 2);
    EXPECT_EQ(pStart->m_strMark, pEnd->m_strMark);
    EXPECT_NE(pStart->m_strMark, pSecond->m_strMark);
    EXPECT_NE(pStart->pGetEndObject(0), m_pReturn);

    // A binder between the start and second trusses, as far in from the
    // girder as the steepest of the trusses that made way runs up to the
    // ceiling (1200 / tan 35), carried at the ceiling height, with members
    // from it to the far side.
    const double Q = 1200.0 / std::tan(35.0 * 3.14159265358979 / 180.0);
    CRTruss* pBinder = nullptr;
    int nOnBinder = 0;
    for (INT_PTR i = 0; i < m_pMacro->m_aGenerated.GetSize(); ++i)
    {
        CRTruss* p = m_pMacro->m_aGenerated.pGetTruss(i);
        if (p->m_Type.m_nFamily == 5 && p->m_Type.m_nVariant == 7 && p->pGetPnt(0)->x < 3000)
            pBinder = p;
        if (p->m_Type.m_nFamily == 0 && std::fabs(p->pGetPnt(0)->y - Q) < 0.5 && p->pGetPnt(0)->x < 3000)
        {
            ++nOnBinder;
            EXPECT_TRUE(p->pGetPnt(1)->bNear2D(CGPoint(p->pGetPnt(0)->x, 5000)));
        }
    }
    ASSERT_NE(pBinder, nullptr);
    EXPECT_TRUE(pBinder->pGetPnt(0)->bNear2D(CGPoint(0, Q)));
    EXPECT_TRUE(pBinder->pGetPnt(1)->bNear2D(CGPoint(W, Q)));
    EXPECT_DOUBLE_EQ(pBinder->m_dEndHeight[0], 1200.0);
    EXPECT_DOUBLE_EQ(pBinder->m_dEndHeight[1], 1200.0);
    EXPECT_EQ(nOnBinder, 3) << "2078 at 600 centres: n = 4, members at 1039 and 600 either side";
    // Hip rafters run from the girder's ends to the binders, and jack
    // rafters fill between them and the trusses beside them.
    int nHips = 0, nRafters = 0;
    for (INT_PTR i = 0; i < m_pMacro->m_aGenerated.GetSize(); ++i)
        if (CRTruss* p = m_pMacro->m_aGenerated.pGetTruss(i); p->m_Type.m_nFamily == 5 && p->m_Type.m_nVariant == 0)
        {
            ++nRafters;
            if (p->pGetEndObject(0) == m_pReturn)
                ++nHips;
        }
    EXPECT_EQ(nHips, 2);
    EXPECT_GT(nRafters, nHips);
    // Every new member belongs to the project and to the macro.
    for (INT_PTR i = 0; i < m_pMacro->m_aGenerated.GetSize(); ++i)
        EXPECT_TRUE(bInDocument(m_pMacro->m_aGenerated.pGetTruss(i)));
}

TEST_F(ReturnSpanPass, TheMacroTrussesStayWhereTheReturnCannotCloseTheRoof)
{
    struct Case
    {
        const char* szName;
        double dPitch;
        bool bGirder;
        double dCeiling;
    };
    const Case aCases[] = {
        {"a flat return truss", 0.0, true, 1200.0},
        {"no girder", 30.0, false, 1200.0},
        {"no ceiling height", 30.0, true, 0.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        vBuild(c.dPitch);
        m_pReturn->vSetHasReturn(c.bGirder ? 1 : 0);
        m_pReturn->m_dSupportLevel = c.dCeiling;
        const INT_PTR nBefore = m_pMacro->m_aGenerated.GetSize();
        EXPECT_FALSE(bAddReturnTrusses(m_pMacro.get(), m_pReturn, m_aSetAside));
        EXPECT_EQ(m_pMacro->m_aGenerated.GetSize(), nBefore);
        EXPECT_EQ(m_aSetAside.GetSize(), 0);
        m_pMacro->vDeleteTrusses();
        m_pMacro.reset();
        m_pReturn->vRemove(m_pDoc);
        delete m_pReturn;
    }
}

TEST_F(ReturnSpanPass, TheNeighbourPassSaysWhetherItChangedATruss)
{
    // A flat girder cannot close the roof: the pass changes nothing and
    // says so; over a pitched one it rebuilds the roof and says that.
    vBuild(0.0);
    const INT_PTR nBefore = m_pMacro->m_aGenerated.GetSize();
    EXPECT_FALSE(m_pMacro->vAdjustNeighbourTrusses());
    EXPECT_EQ(m_pMacro->m_aGenerated.GetSize(), nBefore);
    m_pMacro->vDeleteTrusses();
    m_pMacro.reset();
    m_pReturn->vRemove(m_pDoc);
    delete m_pReturn;

    vBuild(30.0);
    EXPECT_TRUE(m_pMacro->vAdjustNeighbourTrusses());
    EXPECT_EQ(m_pDoc->m_bReturnTrussesAdded, 1);
}

TEST_F(ReturnSpanPass, AMacroTrussBeyondTheEndOfTheReturnStays)
{
    vBuild(30.0, 600.0, 6600.0);
    CRTruss* pBeyond = m_pMacro->m_aGenerated.pGetTruss(m_pMacro->m_aGenerated.GetSize() - 1);
    ASSERT_TRUE(pBeyond->pGetPnt(0)->bNear2D(CGPoint(6600, -3000)));
    ASSERT_TRUE(bAddReturnTrusses(m_pMacro.get(), m_pReturn, m_aSetAside));
    EXPECT_TRUE(bInDocument(pBeyond));
    EXPECT_NE(pStandingAt(CGPoint(6600, -3000)), nullptr);
}

// A house of two storeys under a flat ceiling at 6200: the ground floor's
// wall (layer 1) crosses the girder at 1000 with its plate at 2400, the upper
// floor's (layer 2, the girder's) at 3000 with its plate at 5000. The height
// the roof closes over is the ceiling's above the plate of the girder's own
// storey, 1200: the end runs are 1200 / tan 30 = 2078.5, the second truss
// stands that far plus the one bearing's width (200) in from the start, the
// second-last that far in from the end (a last bearing is counted only from
// four support points on), and binders run between them. Counting the ground floor's plate, 3800 would
// reach past the girder's ends: no second truss and no binder.
TEST_F(ReturnSpanPass, TheHeightOverAReturnSpanIsTakenFromTheWallsOfItsOwnStorey)
{
    std::vector<std::unique_ptr<CRWallType>> aTypes;
    auto pWall = [&](double x, int nLayer, double dLow) {
        auto pType = std::make_unique<CRWallType>();
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        pType->vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
        auto* p = new CRWall;
        p->vSetDefaults();
        p->pWallType = pType.get();
        p->nRef = 1;
        p->nDir = 2;
        p->PntStart = CGPoint(x, -2000, 0);
        p->PntEnd = CGPoint(x, 2000, 0);
        p->bSupporting = 1;
        // The plate stands where it is set, not under the ceiling.
        p->m_bUsePlaneHeight = 0;
        for (short n = 0; n < 2; ++n)
        {
            p->vSetZ(n, CRWall::LEVEL_LOWER, dLow);
            p->vSetZ(n, CRWall::LEVEL_UPPER, dLow + 2400.0);
        }
        p->vSetLayer(nLayer);
        m_pDoc->pGetWallAr()->Add(p);
        aTypes.push_back(std::move(pType));
    };
    struct Case
    {
        const char* pszName;
        int nAllStoreys;
        bool bSecondTrusses;
    };
    for (const Case& c : {Case{"storeys kept apart", 0, true}, Case{"every storey's walls", 1, false}})
    {
        SCOPED_TRACE(c.pszName);
        vBuild(30.0);
        m_pReturn->vSetLayer(2);
        CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{-1000, -4000}, {7000, -4000}, {7000, 6000}, {-1000, 6000}}, 0);
        pAddTestSurface(*m_pDoc, pPlane,
                        {{-1000, -4000, 6200}, {7000, -4000, 6200}, {7000, 6000, 6200}, {-1000, 6000, 6200}}, 0.0,
                        CRRoofSurface::KIND_CEILING);
        pWall(1000.0, 1, 0.0);
        pWall(3000.0, 2, 2600.0);
        m_pDoc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        ASSERT_TRUE(bAddReturnTrusses(m_pMacro.get(), m_pReturn, m_aSetAside));
        const double W = 1200.0 / std::tan(30.0 * 3.14159265358979 / 180.0);
        ASSERT_NE(pStandingAt(CGPoint(0, 0)), nullptr);
        ASSERT_NE(pStandingAt(CGPoint(6000, 0)), nullptr);
        int nBinders = 0;
        double dFirstIn = 6000.0, dLastIn = 0.0;
        for (INT_PTR i = 0; i < m_pMacro->m_aGenerated.GetSize(); ++i)
        {
            CRTruss* p = m_pMacro->m_aGenerated.pGetTruss(i);
            if (p->m_Type.m_nFamily == 5 && p->m_Type.m_nVariant == 7)
                ++nBinders;
            const double x = p->pGetPnt(0)->x;
            if (p->m_Type.m_nFamily == 0 && std::fabs(p->pGetPnt(0)->y) < 0.5 && x > 0.5 && x < 5999.5)
            {
                dFirstIn = std::min(dFirstIn, x);
                dLastIn = std::max(dLastIn, x);
            }
        }
        EXPECT_EQ(nBinders, c.bSecondTrusses ? 2 : 0);
        if (c.bSecondTrusses)
        {
            EXPECT_NEAR(dFirstIn, W + 200.0, 0.5);
            EXPECT_NEAR(dLastIn, 6000.0 - W, 0.5);
        }

        m_pDoc->pGetCommon()->vSetInt(164, 0);
        for (INT_PTR i = 0; i < m_pDoc->pGetWallAr()->GetSize(); ++i)
            delete m_pDoc->pGetWallAr()->GetAt(i);
        m_pDoc->pGetWallAr()->RemoveAll();
        m_pMacro->vDeleteTrusses();
        m_pMacro.reset();
        m_pReturn->vRemove(m_pDoc);
        delete m_pReturn;
        pPlane->vRemoveFromDocument();
    }
}

} // namespace
