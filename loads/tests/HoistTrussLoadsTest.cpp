// What load lines put on the trusses they cross or run along, and the
// design-file entries and comparisons made of it.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RHoistLoadData.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussPair.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
class HoistTrussLoadsTest : public LoadsPageTest
{
protected:
    void TearDown() override
    {
        m_doc->pGetHoistLoadLineAr()->RemoveAll();
        LoadsPageTest::TearDown();
    }
    // A stationary ceiling line of one load case (number 1), in N/m at From and To.
    CRHoistLoadLine* pLine(const CGPoint& from, const CGPoint& to, double dFrom, double dTo, const char* pszMark = "L1")
    {
        auto p = std::make_unique<CRHoistLoadLine>(m_doc.get(), from, to);
        p->m_nLevel = CRHoistLoadLine::LEVEL_CEILING;
        p->m_nType = CRHoistLoadLine::TYPE_STATIONARY;
        p->m_strMark = pszMark;
        CRHoistInfo info("Live", 1);
        info.vSetValue(0, dFrom);
        info.vSetValue(1, dTo);
        CArray<CRHoistInfo*, CRHoistInfo*> aCases;
        aCases.Add(&info);
        p->vSetCases(aCases);
        m_doc->pGetHoistLoadLineAr()->Add(p.get());
        m_lines.push_back(std::move(p));
        return m_lines.back().get();
    }
    // A main truss along x at that y, 6000 long from x = -3000.
    CRTruss* pTruss(const char* pszMark, double y)
    {
        return pAddLoadTestTruss(m_doc.get(), pszMark, CGPoint(-3000, y, 0), CGPoint(3000, y, 0));
    }
    // The run of one line.
    const CRHoistLoadLineAr& Run(CRHoistLoadLine* pLine)
    {
        m_run.RemoveAll();
        m_run.Add(pLine);
        return m_run;
    }
    CRHoistLoadLineAr m_run;
    CString strPoints(CRHoistLoadLine* pL, CRTruss* pT)
    {
        CStringArray aPoints, aLines;
        pL->vApplyToTruss(pT, aPoints, aLines);
        CString str;
        for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
            str += (i > 0 ? " " : "") + aPoints[i];
        for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
            str += " |" + aLines[i];
        return str;
    }
    double dStart(CRTruss* pT)
    {
        CGPoint o;
        pT->GetOutlinePnt(o, 0, -1);
        return o.x;
    }
    std::vector<std::unique_ptr<CRHoistLoadLine>> m_lines;
};
} // namespace

TEST_F(HoistTrussLoadsTest, ASingleCrossedTrussTakesTheWholeLine)
{
    CRTruss* pT = pTruss("T", 0);
    CRHoistLoadLine* pL = pLine(CGPoint(0, -1000), CGPoint(0, 1000), 1000, 1000);
    pL->vRebuildTrussMap(*m_doc->pGetTrussAr(), Run(pL), m_doc.get());
    CString strExpected;
    strExpected.Format("%.2f,2000.00,0.00,0,1,L1", -dStart(pT));
    EXPECT_EQ(strPoints(pL, pT), strExpected);
    ASSERT_NE(pL->pGetTrussLoad(pT), nullptr);
    EXPECT_EQ(pL->pGetTrussLoad(pT)->m_bEnd, 1);

    pL->m_nType = CRHoistLoadLine::TYPE_MOVING;
    EXPECT_EQ(strPoints(pL, pT), "") << "a moving line writes no texts";

    // 5 N/m over 2 m is 10 N: too small to be written.
    CRHoistLoadLine* pSmall = pLine(CGPoint(100, -1000), CGPoint(100, 1000), 5, 5, "L2");
    pSmall->vRebuildTrussMap(*m_doc->pGetTrussAr(), Run(pSmall), m_doc.get());
    EXPECT_NE(pSmall->pGetTrussLoad(pT), nullptr);
    EXPECT_EQ(strPoints(pSmall, pT), "");
}

TEST_F(HoistTrussLoadsTest, CrossedTrussesShareTheLineByHalfTheirDistances)
{
    CRTruss* pA = pTruss("A", 0);
    CRTruss* pB = pTruss("B", 600);
    // From beyond B towards A: B is the first one crossed.
    CRHoistLoadLine* pL = pLine(CGPoint(0, 1600), CGPoint(0, -1000), 1000, 1000);
    pL->vRebuildTrussMap(*m_doc->pGetTrussAr(), Run(pL), m_doc.get());
    ASSERT_NE(pL->pGetTrussLoad(pA), nullptr);
    ASSERT_NE(pL->pGetTrussLoad(pB), nullptr);
    EXPECT_NEAR(pL->pGetTrussLoad(pA)->m_aCaseLoads[0].m_dValue, 1300.0, 1e-6);
    EXPECT_NEAR(pL->pGetTrussLoad(pB)->m_aCaseLoads[0].m_dValue, 1300.0, 1e-6);

    // A varying line load follows one profile from From to To.
    CRHoistLoadLine* pV = pLine(CGPoint(0, 1600), CGPoint(0, -1000), 0, 2600, "L2");
    EXPECT_NEAR(pV->dGetValueAt(CGPoint(0, 300), Run(pV), 1), 1300.0, 1e-6);
    EXPECT_NEAR(pV->dGetValueAt(CGPoint(0, 300), Run(pV), 7), 0.0, 1e-9) << "a case the line lacks";
}

TEST_F(HoistTrussLoadsTest, AnEndTrussTakesTheLoadLineBeyondTheEnd)
{
    CRTruss* pA = pTruss("A", 0);
    CRHoistLoadLine* pL = pLine(CGPoint(0, -1000), CGPoint(0, 1000), 1000, 1000);
    // Another line starting at the far end and crossing no truss.
    CRHoistLoadLine* pOn = pLine(CGPoint(0, 1000), CGPoint(1500, 1000), 1000, 1000, "L2");
    pL->vRebuildTrussMap(*m_doc->pGetTrussAr(), Run(pL), m_doc.get());
    EXPECT_NEAR(pL->pGetTrussLoad(pA)->m_aCaseLoads[0].m_dValue, 3500.0, 1e-6);

    // When the other line meets a truss, half the path from here to it.
    pOn->m_ptEnd = CGPoint(0, 3000);
    pTruss("B", 2000);
    pL->vRebuildTrussMap(*m_doc->pGetTrussAr(), Run(pL), m_doc.get());
    EXPECT_NEAR(pL->pGetTrussLoad(pA)->m_aCaseLoads[0].m_dValue, 1000.0 + 1000.0, 1e-6);
}

TEST_F(HoistTrussLoadsTest, ATrussAlongTheLineTakesALineLoad)
{
    CRTruss* pSame = pTruss("S", 0);
    CRTruss* pOpposite = pAddLoadTestTruss(m_doc.get(), "O", CGPoint(3000, 5000, 0), CGPoint(-3000, 5000, 0));
    CRHoistLoadLine* pL = pLine(CGPoint(-1000, 0), CGPoint(1000, 0), 1000, 2000);
    CRHoistLoadLine* pM = pLine(CGPoint(-1000, 5000), CGPoint(1000, 5000), 1000, 2000, "L2");
    pL->vRebuildTrussMap(*m_doc->pGetTrussAr(), Run(pL), m_doc.get());
    pM->vRebuildTrussMap(*m_doc->pGetTrussAr(), Run(pM), m_doc.get());
    auto* pA = dynamic_cast<CRParallelLoadData*>(pL->pGetTrussLoad(pSame));
    auto* pB = dynamic_cast<CRParallelLoadData*>(pM->pGetTrussLoad(pOpposite));
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    CGLine extent;
    pSame->GetExtentLine(extent);
    const double s = -1000 - extent.m_ptStart.x;
    EXPECT_NEAR(pA->m_dPosition, s, 1e-6);
    EXPECT_NEAR(pA->m_dEndPosition, s + 2000, 1e-6);
    EXPECT_NEAR(pA->m_aCaseLoads[0].m_dValue, 1000, 1e-6);
    EXPECT_NEAR(pA->m_aEndValues[0].m_dValue, 2000, 1e-6);
    // Running the other way, both ends change places: positions measured
    // from its own start rise again, the values are exchanged.
    EXPECT_NEAR(pB->m_dPosition, 2000, 1e-6);
    EXPECT_NEAR(pB->m_dEndPosition, 4000, 1e-6);
    EXPECT_NEAR(pB->m_aCaseLoads[0].m_dValue, 2000, 1e-6);
    EXPECT_NEAR(pB->m_aEndValues[0].m_dValue, 1000, 1e-6);
    CString strExpected;
    strExpected.Format(" |%.2f,%.2f,1000.00,2000.00,0.00,0.00,0,1,L1", s, s + 2000);
    EXPECT_EQ(strPoints(pL, pSame), strExpected);
}

// A top hat stands on the ridge of the first truss of its pair: a ceiling
// line loads the first truss only, a rafter line the top hat only.
TEST_F(HoistTrussLoadsTest, ATrussPairsTopHatTakesRafterLinesAndShieldsItsFirstTruss)
{
    CRTruss* pFirst = pTruss("T1", 0.0);
    CRTruss* pHat = pTruss("TH", 0.0);
    CRTruss* pOther = pTruss("T2", 1200.0);
    auto* pPair = new CRTrussPair;
    pPair->m_pFirst = pFirst;
    pPair->m_pSecond = pHat;
    pFirst->vSetPair(pPair);
    pHat->vSetPair(pPair);
    struct Case
    {
        const char* pszName;
        int nLevel;
        std::vector<CRTruss*> aCrossed;
    };
    const Case aCases[] = {
        {"ceiling", CRHoistLoadLine::LEVEL_CEILING, {pFirst, pOther}},
        {"rafter", CRHoistLoadLine::LEVEL_RAFTER, {pHat, pOther}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRHoistLoadLine* p = pLine(CGPoint(0, -500, 0), CGPoint(0, 2000, 0), 1000, 1000);
        p->m_nLevel = c.nLevel;
        EXPECT_EQ(bIsHoistTarget(pHat, c.nLevel), c.nLevel == CRHoistLoadLine::LEVEL_RAFTER);
        CRTrussAr aAlong, aCrossed;
        p->vFindTrusses(m_doc.get(), *m_doc->pGetTrussAr(), aAlong, aCrossed);
        EXPECT_EQ(aAlong.GetSize(), 0);
        ASSERT_EQ(aCrossed.GetSize(), INT_PTR(c.aCrossed.size()));
        for (size_t i = 0; i < c.aCrossed.size(); ++i)
            EXPECT_EQ(aCrossed.pGetTruss(INT_PTR(i)), c.aCrossed[i]) << i;
    }
}

// A house of two storeys, each on a layer of its own: a line drawn on the
// upper storey loads only that storey's trusses unless the project lets line
// loads reach trusses on other layers; a truss that takes no line load and a
// member type that carries none are never loaded.
TEST_F(HoistTrussLoadsTest, ALineLoadsTheTrussesOfItsOwnLayerUnlessTheProjectLetsItReachOthers)
{
    CRTruss* pGround = pTruss("G", 0.0);
    pGround->vSetLayer(1);
    CRTruss* pUpper = pTruss("U", 600.0);
    pUpper->vSetLayer(2);
    CRTruss* pDeaf = pTruss("D", 1200.0);
    pDeaf->vSetLayer(2);
    pDeaf->m_bUseHoistLoads = 0;
    CRTruss* pValley = pAddLoadTestTruss(m_doc.get(), "V", CGPoint(-3000, 1800, 0), CGPoint(3000, 1800, 0), 0, 4);
    pValley->vSetLayer(2);
    CRHoistLoadLine* pL = pLine(CGPoint(0, -500, 0), CGPoint(0, 2500, 0), 1000, 1000);
    pL->vSetLayer(2);
    struct Case
    {
        int nOtherLayers;
        std::vector<CRTruss*> aLoaded;
    };
    const Case aCases[] = {
        {0, {pUpper}},
        {1, {pGround, pUpper}},
    };
    const short nKept = m_doc->pGetCommon()->nGetInt(266);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nOtherLayers);
        m_doc->pGetCommon()->vSetInt(266, c.nOtherLayers);
        pL->vRebuildTrussMap(*m_doc->pGetTrussAr(), Run(pL), m_doc.get());
        for (CRTruss* pT : {pGround, pUpper, pDeaf, pValley})
        {
            const bool bLoaded = std::find(c.aLoaded.begin(), c.aLoaded.end(), pT) != c.aLoaded.end();
            EXPECT_EQ(pL->pGetTrussLoad(pT) != nullptr, bLoaded) << pT->m_strMark;
        }
        // The trusses left out are no neighbours either: the upper truss
        // alone takes the whole line when it is the only one loaded.
        if (c.aLoaded.size() == 1)
            EXPECT_NEAR(pL->pGetTrussLoad(pUpper)->m_aCaseLoads[0].m_dValue, 3000.0, 1e-6);
    }
    m_doc->pGetCommon()->vSetInt(266, nKept);
}

TEST_F(HoistTrussLoadsTest, RecordsCompareAndSort)
{
    CRHoistLoadData a, b;
    for (CRHoistLoadData* p : {&a, &b})
    {
        p->m_dPosition = 1000;
        p->vAddValue(1, 500);
    }
    EXPECT_FALSE(a.bDiffers(b));
    b.m_dPosition = 1040;
    EXPECT_FALSE(a.bDiffers(b)) << "within 50";
    b.vAddValue(1, 25);
    EXPECT_TRUE(a.bDiffers(b)) << "values more than 20 apart";

    CRParallelLoadData p, q;
    for (CRParallelLoadData* r : {&p, &q})
        r->vAddValue(1, 500);
    p.m_dPosition = 100;
    p.m_dEndPosition = 2000;
    q.m_dPosition = 2000;
    q.m_dEndPosition = 100;
    EXPECT_FALSE(p.bDiffers(q)) << "the same load running the other way";
    q.m_dEndPosition = 300;
    EXPECT_TRUE(p.bDiffers(q));

    CRRovingLoadData r1, r2;
    EXPECT_FALSE(r1.bDiffers(r2));
    EXPECT_TRUE(r1.bDiffers(a)) << "kinds differ";

    std::unique_ptr<CRHoistLoadData> pClone(p.pClone());
    EXPECT_FALSE(pClone->bDiffersFully(p));

    CRHoistLoadDataAr aSorted;
    aSorted.Add(&b);
    aSorted.Add(&p);
    aSorted.Add(&a);
    vSortLoadData(aSorted);
    EXPECT_EQ(aSorted[0], &p);
    EXPECT_EQ(aSorted[1], &a);
    EXPECT_EQ(aSorted[2], &b);
}

TEST_F(HoistTrussLoadsTest, RovingStationsAndTheirTexts)
{
    CRTruss* pT = pTruss("T", 0);
    m_doc->pGetRovingLoadData()->m_dMaxSpacing = 600;
    CRRovingLoadLine line(m_doc.get(), pT, CGLine(CGPoint(0, 0), CGPoint(1500, 0)));
    line.vRebuildTrussMap(*m_doc->pGetTrussAr(), CRHoistLoadLineAr(), m_doc.get());
    ASSERT_EQ(line.GetRovingData().GetSize(), 4);
    EXPECT_NEAR(line.GetRovingData()[1]->m_dPosition, 500, 1e-6);
    EXPECT_NEAR(line.GetRovingData()[3]->m_dPosition, 1500, 1e-6);
    CStringArray aPoints, aLines;
    line.vApplyToTruss(pT, aPoints, aLines);
    ASSERT_EQ(aPoints.GetSize(), 4);
    const CRMovingLoad& load = m_doc->pGetRovingLoadData()->m_Load;
    CString strExpected;
    strExpected.Format("500.00,%.2f,%.2f,0,%s", load.m_dDead, load.m_dLive,
                       (LPCTSTR)m_doc->pGetRovingLoadData()->m_strMark);
    EXPECT_EQ(aPoints[1], strExpected);
    CRTruss other;
    line.vApplyToTruss(&other, aPoints, aLines);
    EXPECT_EQ(aPoints.GetSize(), 4) << "only its own truss";

    // 1200 is two steps of 600 exactly.
    CRRovingLoadLine exact(m_doc.get(), pT, CGLine(CGPoint(0, 0), CGPoint(1200, 0)));
    exact.vRebuildTrussMap(*m_doc->pGetTrussAr(), CRHoistLoadLineAr(), m_doc.get());
    EXPECT_EQ(exact.GetRovingData().GetSize(), 3);
}

TEST_F(HoistTrussLoadsTest, TheModelUpdateGivesTrussesTheirLoads)
{
    CRTruss* pT = pTruss("T", 0);
    pT->m_nDesignState = 2;
    CRHoistLoadLine* pL = pLine(CGPoint(0, -1000), CGPoint(0, 1000), 1000, 1000);
    m_doc->vRebuildLoadLineData();
    ASSERT_EQ(pT->pGetAuxData()->m_aHoistLoads.size(), 1u);
    EXPECT_EQ(pT->m_nDesignState, 2) << "the first loads found are those of the design";
    CRHoistInfo* pCase = pL->pGetCase(0);
    pCase->vSetValue(0, 3000);
    pCase->vSetValue(1, 3000);
    m_doc->vRebuildLoadLineData();
    EXPECT_EQ(pT->m_nDesignState, 1) << "a changed load sends the design back";
    CStringArray aPoints, aLines;
    vCollectHoistLoadTexts(m_doc.get(), pT, aPoints, aLines);
    EXPECT_EQ(aPoints.GetSize(), 1);
}
