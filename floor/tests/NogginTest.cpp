// Noggins between parallel trusses: where they go along a line, across a
// load line and beside walls, which member kind and height they take, and
// the two dialogs that choose distances, level and type.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "designlink/TrussGeometryQueries.h"
#include "floor/NogginCommands.h"
#include "floor/NogginDlgs.h"
#include "floor/RNogginBuilder.h"
#include "loads/RHoistLoadLine.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"
#include "truss/Truss.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
class NogginTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        m_doc->SetPathName("D:\\jobs\\noggins\\noggins.kqp", FALSE);
        vSetForcedDoc(m_doc.get());
        m_pWallType = new CRWallType;
        m_pWallType->m_strName = "Single";
        CArray<double, double> aLayers;
        aLayers.Add(20.0);
        aLayers.Add(100.0);
        m_pWallType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
        m_doc->pGetWallTypeAr()->Add(m_pWallType);
        m_doc->vSetCurrentWallType(m_pWallType);
    }
    void TearDown() override
    {
        CKapDoc::vDeleteAll(*m_doc->pGetTrussAr());
        CKapDoc::vDeleteAll(*m_doc->pGetWallAr());
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDriverTest::TearDown();
    }
    // A 45 wide truss from a to b.
    CRTruss* pTruss(const CGPoint& a, const CGPoint& b, int nFamily = 0, int nVariant = 0)
    {
        auto* p = new CRTruss(m_doc.get(), nGetFlatTypeIndex(nFamily, nVariant));
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->vSetPnt(0, a);
        p->vSetPnt(1, b);
        p->m_dWidth = 45.0;
        p->m_nPlies = 1;
        p->m_dEndHeight[0] = p->m_dEndHeight[1] = 2400.0;
        m_doc->pGetTrussAr()->Add(p);
        return p;
    }
    // Reference line on the inside face, the body to its left, 2400 high.
    CRWall* pWall(const CGPoint& a, const CGPoint& b)
    {
        auto* p = new CRWall;
        p->vSetDefaults();
        p->pWallType = m_pWallType;
        p->nRef = 1;
        p->nDir = 2;
        p->PntStart = a;
        p->PntEnd = b;
        for (short n = 0; n < 2; ++n)
        {
            p->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            p->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        }
        p->vAdd(m_doc.get());
        return p;
    }
    void vClearTrussesAndWalls()
    {
        CKapDoc::vDeleteAll(*m_doc->pGetTrussAr());
        CKapDoc::vDeleteAll(*m_doc->pGetWallAr());
        m_doc->pGetWallAr()->RemoveAll();
    }
    // A wall of the floor above: from 2400 up to 4800.
    CRWall* pUpperWall(const CGPoint& a, const CGPoint& b)
    {
        CRWall* p = pWall(a, b);
        for (short n = 0; n < 2; ++n)
        {
            p->vSetZ(n, CRWall::LEVEL_LOWER, 2400.0);
            p->vSetZ(n, CRWall::LEVEL_UPPER, 4800.0);
        }
        return p;
    }
    // The members of family 5 in the order they were made.
    std::vector<CRTruss*> Noggins() const
    {
        std::vector<CRTruss*> a;
        CRTrussAr* pTrusses = m_doc->pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (pTrusses->pGetTruss(i)->m_Type.m_nFamily == 5)
                a.push_back(pTrusses->pGetTruss(i));
        return a;
    }
    double dWidthOf(int nVariant) { return m_doc->pGetFormats()->dGetDouble(nVariant); }
    // Automatic perimeter noggins at the bottom chord, 100 off the walls,
    // of the kind "Noggin", confirmed in the dialog.
    void vRunBottomPerimeterNoggins()
    {
        m_doc->vSetPerimeterNogginOffset(100.0);
        m_doc->vSetNogginLevel(0);
        m_doc->vSetPerimeterNogginType(0);
        CKvTestDriver::AnswerDialog(CRPerimeterNogginDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
        vRunPerimeterNoggins(m_doc.get(), nullptr);
    }

    std::unique_ptr<CKapDoc> m_doc;
    CRWallType* m_pWallType = nullptr;
};

TEST_F(NogginTest, AMidwayLineGetsNogginsFromHalfAWidthInAtTheSpacing)
{
    CRTruss* pLower = pTruss(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pUpper = pTruss(CGPoint(0, 600), CGPoint(6000, 600));
    CRNogginBuilder builder(m_doc.get());
    builder.vPlaceAlongLine(CGLine(CGPoint(0, 300), CGPoint(6000, 300)), 0, 0.0, 0.0, 600.0);

    const double w = dWidthOf(7);
    ASSERT_GT(w, 0.0);
    // The stations between the first and the last follow the spacing, and the
    // rest beyond the last full step is halved.
    const double dLength = 6000.0 - w;
    std::vector<double> aExpected = {w / 2};
    double p = 0.0;
    while (dLength > p + 1200.0)
        aExpected.push_back(w / 2 + (p += 600.0));
    if (dLength > p + 600.6)
        aExpected.push_back(w / 2 + (p + dLength) / 2);
    aExpected.push_back(6000.0 - w / 2);

    const std::vector<CRTruss*> aNoggins = Noggins();
    ASSERT_EQ(aNoggins.size(), aExpected.size());
    ASSERT_EQ(builder.m_aCreated.GetSize(), INT_PTR(aExpected.size()));
    for (size_t i = 0; i < aNoggins.size(); ++i)
    {
        CRTruss* pN = aNoggins[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(pN->pGetPnt(0)->x, aExpected[i], 1e-6);
        EXPECT_NEAR(pN->pGetPnt(0)->y, 600.0, 1e-6) << "end 0 on the truss on the line's left";
        EXPECT_NEAR(pN->pGetPnt(1)->x, aExpected[i], 1e-6);
        EXPECT_NEAR(pN->pGetPnt(1)->y, 0.0, 1e-6);
        EXPECT_EQ(pN->m_Type.m_nVariant, 7) << "a binder at the bottom chord";
        EXPECT_EQ(pN->pGetEndObject(0), pUpper);
        EXPECT_EQ(pN->pGetEndObject(1), pLower);
        EXPECT_EQ(pN->m_nEndCode[0], 2);
        EXPECT_EQ(pN->m_nEndCode[1], 2);
        EXPECT_EQ(pN->m_bEndFollowsLine[0], 0);
        EXPECT_EQ(pN->m_bEndFollowsLine[1], 0);
        EXPECT_DOUBLE_EQ(pN->m_dEndHeight[0], 2400.0) << "no wall: the neighbour's height";
        EXPECT_DOUBLE_EQ(pN->m_dEndHeight[1], 2400.0);
        EXPECT_FALSE(pN->m_strMark.IsEmpty());
    }
    EXPECT_NE(aNoggins[0]->m_strMark, aNoggins[1]->m_strMark) << "each takes the next free mark";

    // First and last distances move the end places in; a line lying on a
    // truss makes nothing.
    CKapDoc::vDeleteAll(*m_doc->pGetTrussAr());
    pTruss(CGPoint(0, 0), CGPoint(6000, 0));
    pTruss(CGPoint(0, 600), CGPoint(6000, 600));
    CRNogginBuilder second(m_doc.get());
    second.vPlaceAlongLine(CGLine(CGPoint(0, 300), CGPoint(6000, 300)), 0, 1000.0, 2000.0, 10000.0);
    ASSERT_EQ(Noggins().size(), 2u);
    EXPECT_NEAR(Noggins()[0]->pGetPnt(0)->x, 1000.0 + w / 2, 1e-6);
    EXPECT_NEAR(Noggins()[1]->pGetPnt(0)->x, 4000.0 - w / 2, 1e-6);
    second.vPlaceAlongLine(CGLine(CGPoint(0, 10), CGPoint(6000, 10)), 0, 0.0, 0.0, 600.0);
    EXPECT_EQ(Noggins().size(), 2u);
}

TEST_F(NogginTest, ALoadLineAcrossTheTrussesGetsOneNogginPerGapAtItsMiddle)
{
    CRTruss* t0 = pTruss(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* t1 = pTruss(CGPoint(0, 600), CGPoint(6000, 600));
    CRTruss* t2 = pTruss(CGPoint(0, 1200), CGPoint(6000, 1200));
    CRHoistLoadLine line(m_doc.get(), CGPoint(2000, -100), CGPoint(2000, 1300));
    line.m_nLevel = 1;
    CRNogginBuilder builder(m_doc.get());
    builder.vPlaceAlongLoadLine(&line, 100.0, 100.0, 50.0);
    builder.vPlaceAlongLoadLine(nullptr, 0.0, 0.0, 600.0);

    const std::vector<CRTruss*> aNoggins = Noggins();
    ASSERT_EQ(aNoggins.size(), 2u);
    const CRTruss* aPairs[2][2] = {{t0, t1}, {t1, t2}};
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(aNoggins[i]->pGetEndObject(0), aPairs[i][0]);
        EXPECT_EQ(aNoggins[i]->pGetEndObject(1), aPairs[i][1]);
        EXPECT_NEAR(aNoggins[i]->pGetPnt(0)->x, 2000.0, 1e-6) << "the line's own middle, projected";
        EXPECT_NEAR(aNoggins[i]->pGetPnt(0)->y, 600.0 * double(i), 1e-6);
        EXPECT_EQ(aNoggins[i]->m_Type.m_nVariant, 6) << "the load line's level 1: a purlin";
    }
}

TEST_F(NogginTest, GapsUnder200GetNoNoggin)
{
    const struct
    {
        const char* pszName;
        double dGap;
        size_t nMade;
    } aCases[] = {
        {"well under", 150.0, 0},
        {"just under", 199.9, 0},
        {"within the tolerance", 199.9996, 1},
        {"exactly", 200.0, 1},
    };
    for (const auto& c : aCases)
    {
        CKapDoc::vDeleteAll(*m_doc->pGetTrussAr());
        pTruss(CGPoint(0, 0), CGPoint(3000, 0));
        pTruss(CGPoint(0, c.dGap), CGPoint(3000, c.dGap));
        CRNogginBuilder builder(m_doc.get());
        builder.vPlaceAlongLine(CGLine(CGPoint(1000, -100), CGPoint(1000, c.dGap + 100)), 0, 0, 0, 600);
        EXPECT_EQ(Noggins().size(), c.nMade) << c.pszName;
    }
}

TEST_F(NogginTest, BothLevelsMakeEveryBottomNogginBeforeTheFirstTopOne)
{
    pTruss(CGPoint(0, 0), CGPoint(6000, 0));
    pTruss(CGPoint(0, 600), CGPoint(6000, 600));
    pTruss(CGPoint(0, 1200), CGPoint(6000, 1200));
    CRNogginBuilder builder(m_doc.get());
    builder.vPlaceAlongLine(CGLine(CGPoint(3000, -100), CGPoint(3000, 1300)), CRNogginBuilder::LEVEL_BOTH, 0, 0,
                            600);
    std::vector<int> aVariants;
    for (CRTruss* p : Noggins())
        aVariants.push_back(p->m_Type.m_nVariant);
    EXPECT_EQ(aVariants, (std::vector<int>{7, 7, 6, 6}));
}

TEST_F(NogginTest, TheVariantFollowsTheLevelAndMetalWebNeighbours)
{
    CRTruss* pPlain = pTruss(CGPoint(0, 0), CGPoint(1, 0));
    CRTruss* pMetalWeb = pTruss(CGPoint(0, 0), CGPoint(1, 0), 8, 0);
    CRNogginBuilder builder(m_doc.get());
    const struct
    {
        int nLevel;
        const CRTruss* pNeighbour;
        int nKind;
        int nVariant;
    } aCases[] = {
        {0, nullptr, 0, 7}, {0, pPlain, 0, 7},    {1, pPlain, 0, 6},    {2, pPlain, 0, 9},    {5, pPlain, 0, 7},
        {1, pMetalWeb, 0, 16}, {0, pMetalWeb, 1, 19}, {2, pMetalWeb, 7, 16},
    };
    for (const auto& c : aCases)
    {
        builder.m_nMetalWebKind = c.nKind;
        EXPECT_EQ(builder.nGetNogginVariant(c.nLevel, c.pNeighbour), c.nVariant)
            << "level " << c.nLevel << " kind " << c.nKind;
    }
}

TEST_F(NogginTest, AWallUnderTheNeighbourSetsTheBottomHeight)
{
    pWall(CGPoint(-500, 3000), CGPoint(7000, 3000));
    CRTruss* pA = pTruss(CGPoint(0, 0), CGPoint(0, 6000));
    pTruss(CGPoint(600, 0), CGPoint(600, 6000));
    double dHit = 0.0;
    ASSERT_TRUE(pA->bGetLowestHit(m_doc.get(), *m_doc->pGetWallAr(), dHit));
    EXPECT_DOUBLE_EQ(dHit, 2400.0) << "the wall's top";
    CRTruss* pOff = pTruss(CGPoint(9000, 0), CGPoint(9000, 6000));
    EXPECT_FALSE(pOff->bGetLowestHit(m_doc.get(), *m_doc->pGetWallAr(), dHit));

    auto* pWallObj = static_cast<CRWall*>(m_doc->pGetWallAr()->GetAt(0));
    for (short n = 0; n < 2; ++n)
        pWallObj->vSetZ(n, CRWall::LEVEL_UPPER, 2000.0);
    CRNogginBuilder builder(m_doc.get());
    builder.vPlaceAlongLine(CGLine(CGPoint(-100, 1000), CGPoint(700, 1000)), 0, 0, 0, 600);
    ASSERT_EQ(Noggins().size(), 1u);
    EXPECT_DOUBLE_EQ(Noggins()[0]->m_dEndHeight[0], 2000.0);
    EXPECT_DOUBLE_EQ(Noggins()[0]->m_dEndHeight[1], 2000.0);
}

TEST_F(NogginTest, PerimeterNogginsSitBesideTheWallOnlyWhereTrussesBearAndAreNotMadeTwice)
{
    // A wall along x at y 0, 300 thick toward +y; joists ending on it. The
    // line 100 off inside the wall is left out, the one outside gets the
    // noggins.
    pWall(CGPoint(0, 0), CGPoint(3000, 0));

    const struct
    {
        int nType;
        int nVariant;
    } aCases[] = {{1, 19}, {0, 16}};
    for (const auto& c : aCases)
    {
        CKapDoc::vDeleteAll(*m_doc->pGetTrussAr());
        std::vector<CRTruss*> aJoists;
        for (double x : {500.0, 1100.0, 1700.0})
            aJoists.push_back(pTruss(CGPoint(x, -2000), CGPoint(x, 150), 8, 0));
        m_doc->vSetPerimeterNogginOffset(100.0);
        m_doc->vSetNogginLevel(0);
        m_doc->vSetPerimeterNogginType(short(c.nType));
        for (int nRun = 0; nRun < 2; ++nRun)
        {
            CKvTestDriver::AnswerDialog(CRPerimeterNogginDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
            vRunPerimeterNoggins(m_doc.get(), nullptr);
        }
        const std::vector<CRTruss*> aNoggins = Noggins();
        ASSERT_EQ(aNoggins.size(), 2u) << "type " << c.nType;
        for (CRTruss* p : aNoggins)
        {
            EXPECT_EQ(p->m_Type.m_nVariant, c.nVariant);
            EXPECT_NEAR(p->pGetPnt(0)->y, -100.0, 1e-6);
        }
        CRNogginBuilder check(m_doc.get());
        EXPECT_TRUE(check.bNogginExists(0, c.nVariant, CGPoint(800, -100), aJoists[0], aJoists[1]));
        EXPECT_FALSE(check.bNogginExists(1, c.nVariant, CGPoint(800, -100), aJoists[0], aJoists[1]))
            << "another level's height";
        EXPECT_FALSE(check.bNogginExists(0, c.nVariant, CGPoint(800, -500), aJoists[0], aJoists[1]));
    }
    // Cancel changes nothing.
    const size_t nBefore = Noggins().size();
    CKvTestDriver::AnswerDialog(CRPerimeterNogginDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    vRunPerimeterNoggins(m_doc.get(), nullptr);
    EXPECT_EQ(Noggins().size(), nBefore);
}

// The wall of the floor above stands where the one below does: both give
// the same line beside them, and one run makes each noggin once.
TEST_F(NogginTest, WallsStackedOverOneAnotherGiveOneNogginPerGapInOneRun)
{
    pWall(CGPoint(0, 0), CGPoint(3000, 0));
    pUpperWall(CGPoint(0, 0), CGPoint(3000, 0));
    for (double x : {500.0, 1100.0, 1700.0})
        pTruss(CGPoint(x, -2000), CGPoint(x, 150), 8, 0);
    vRunBottomPerimeterNoggins();
    const std::vector<CRTruss*> aNoggins = Noggins();
    ASSERT_EQ(aNoggins.size(), 2u) << "one noggin in each of the two gaps";
    EXPECT_NE(aNoggins[0]->pGetPnt(0)->x, aNoggins[1]->pGetPnt(0)->x);
}

// A truss bears on the walls of its own storey: while storeys are kept
// apart (setting 164 at 0), joists of the floor above that cross a ground
// wall in plan get no perimeter noggins beside it.
TEST_F(NogginTest, PerimeterNogginsGoWhereATrussBearsOnAWallOfItsOwnStorey)
{
    struct SCase
    {
        const char* pszName;
        short nStoreysCarry;
        int nJoistLayer;
        size_t nNoggins;
    };
    const SCase aCases[] = {
        {"storeys apart, joists of the ground floor", 0, 0, 2},
        {"storeys apart, joists of the floor above", 0, 1, 0},
        {"storeys carry one another, joists of the floor above", 1, 1, 2},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vClearTrussesAndWalls();
        pWall(CGPoint(0, 0), CGPoint(3000, 0))->vSetLayer(0);
        for (double x : {500.0, 1100.0, 1700.0})
            pTruss(CGPoint(x, -2000), CGPoint(x, 150), 8, 0)->vSetLayer(c.nJoistLayer);
        m_doc->vSetCommonInt(164, c.nStoreysCarry);
        vRunBottomPerimeterNoggins();
        EXPECT_EQ(Noggins().size(), c.nNoggins);
    }
}

// Two storeys over one wall line: ground joists between the upper floor's
// in plan. While storeys are kept apart (setting 164 at 0) each storey's
// line finds the gaps between its own joists only; while they carry one
// another every joist bounds a gap.
TEST_F(NogginTest, PerimeterGapsAreBetweenTheJoistsOfTheWallsStorey)
{
    struct SCase
    {
        const char* pszName;
        short nStoreysCarry;
        size_t nNoggins;
        double dLength;
    };
    const SCase aCases[] = {
        {"storeys apart", 0, 4, 600.0},
        {"storeys carry one another", 1, 5, 300.0},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vClearTrussesAndWalls();
        pWall(CGPoint(0, 0), CGPoint(3000, 0))->vSetLayer(0);
        pUpperWall(CGPoint(0, 0), CGPoint(3000, 0))->vSetLayer(1);
        for (double x : {500.0, 1100.0, 1700.0})
            pTruss(CGPoint(x, -2000), CGPoint(x, 150), 8, 0)->vSetLayer(0);
        for (double x : {800.0, 1400.0, 2000.0})
            pTruss(CGPoint(x, -2000), CGPoint(x, 150), 8, 0)->vSetLayer(1);
        m_doc->vSetCommonInt(164, c.nStoreysCarry);
        vRunBottomPerimeterNoggins();
        const std::vector<CRTruss*> aNoggins = Noggins();
        EXPECT_EQ(aNoggins.size(), c.nNoggins);
        for (CRTruss* p : aNoggins)
            EXPECT_NEAR(p->pGetPnt(0)->dDist(*p->pGetPnt(1)), c.dLength, 1.0);
    }
}

// A wall drawn in two pieces end to end: the gap between the trusses on
// either side of the joint gets its noggin too, once.
TEST_F(NogginTest, AWallInTwoPiecesGetsANogginInTheGapAcrossTheJoint)
{
    pWall(CGPoint(0, 0), CGPoint(1400, 0));
    pWall(CGPoint(1400, 0), CGPoint(3000, 0));
    for (double x : {500.0, 1100.0, 1700.0, 2300.0})
        pTruss(CGPoint(x, -2000), CGPoint(x, 150), 8, 0);
    vRunBottomPerimeterNoggins();
    std::vector<double> aStarts;
    for (CRTruss* p : Noggins())
        aStarts.push_back(std::min(p->pGetPnt(0)->x, p->pGetPnt(1)->x));
    std::sort(aStarts.begin(), aStarts.end());
    ASSERT_EQ(aStarts.size(), 3u) << "one noggin in each of the three gaps";
    for (size_t i = 0; i < aStarts.size(); ++i)
        EXPECT_NEAR(aStarts[i], 500.0 + 600.0 * double(i), 1.0);
}

// The wall that carries a ground wall's line on is one of its storey: the
// wall of the floor above standing in line with it lets the ground line
// end where its own wall does, so the joist beyond bounds no gap.
TEST_F(NogginTest, AWallIsCarriedOnOnlyByAWallOfItsStorey)
{
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        size_t nNoggins;
    } aCases[] = {
        {"storeys apart", 0, 1},
        {"storeys carry one another", 1, 2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vClearTrussesAndWalls();
        pWall(CGPoint(0, 0), CGPoint(1400, 0))->vSetLayer(0);
        pUpperWall(CGPoint(1400, 0), CGPoint(3000, 0))->vSetLayer(1);
        for (double x : {500.0, 1100.0, 1700.0})
            pTruss(CGPoint(x, -2000), CGPoint(x, 150), 8, 0)->vSetLayer(0);
        m_doc->vSetCommonInt(164, c.nStoreysCarry);
        vRunBottomPerimeterNoggins();
        EXPECT_EQ(Noggins().size(), c.nNoggins);
    }
}

TEST_F(NogginTest, TheNogginDialogKeepsItsValuesInTheProject)
{
    m_doc->vSetCommonReal(85, 10.0);
    m_doc->vSetCommonReal(86, 20.0);
    m_doc->vSetCommonReal(84, 450.0);
    m_doc->vSetNogginLevel(2);
    {
        CRNogginDlg dlg(nullptr, TRUE);
        CKvTestDriver::AnswerDialog(CRNogginDlg::IDD, [](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), CString("Create noggins"));
            EXPECT_DOUBLE_EQ(atof(s.GetText(CRNogginDlg::IDC_SPACING)), 450.0);
            EXPECT_DOUBLE_EQ(atof(s.GetText(CRNogginDlg::IDC_FIRST)), 10.0);
            ASSERT_EQ(s.GetCount(CRNogginDlg::IDC_LEVEL), 3);
            EXPECT_EQ(s.GetItemText(CRNogginDlg::IDC_LEVEL, 1), CString("Top chord"));
            EXPECT_EQ(s.GetSelection(CRNogginDlg::IDC_LEVEL), 2);
            s.SetText(CRNogginDlg::IDC_LAST, "35.5");
            s.Select(CRNogginDlg::IDC_LEVEL, 1);
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nLevel, 1);
    }
    EXPECT_DOUBLE_EQ(m_doc->dGetCommonReal(86), 35.5);
    EXPECT_EQ(m_doc->nGetNogginLevel(), 1);
    {
        // Without the level choice the level is hidden and left alone.
        CRNogginDlg dlg(nullptr, FALSE);
        CKvTestDriver::AnswerDialog(CRNogginDlg::IDD, [](CKvDialogScript& s) {
            EXPECT_FALSE(s.IsVisible(CRNogginDlg::IDC_LEVEL));
            EXPECT_FALSE(s.IsVisible(CRNogginDlg::IDC_LEVEL_LABEL));
            s.SetText(CRNogginDlg::IDC_SPACING, "300");
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
    }
    EXPECT_DOUBLE_EQ(m_doc->dGetCommonReal(84), 300.0);
    EXPECT_EQ(m_doc->nGetNogginLevel(), 1);
    {
        CRNogginDlg dlg(nullptr, FALSE);
        CKvTestDriver::AnswerDialog(CRNogginDlg::IDD, [](CKvDialogScript& s) {
            s.SetText(CRNogginDlg::IDC_SPACING, "900");
            s.Cancel();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_DOUBLE_EQ(m_doc->dGetCommonReal(84), 300.0) << "Cancel keeps the project's value";
}

TEST_F(NogginTest, ThePerimeterDialogTakesTheProjectTypeWhenItHasNone)
{
    m_doc->vSetCommonInt(350, 1);
    m_doc->vSetPerimeterNogginType(-1);
    CRPerimeterNogginDlg dlg(nullptr);
    CKvTestDriver::AnswerDialog(CRPerimeterNogginDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Create perimeter noggins"));
        EXPECT_EQ(s.GetSelection(CRPerimeterNogginDlg::IDC_TYPE), 1);
        EXPECT_EQ(s.GetItemText(CRPerimeterNogginDlg::IDC_TYPE, 1), CString("Infill noggin"));
        EXPECT_DOUBLE_EQ(atof(s.GetText(CRPerimeterNogginDlg::IDC_OFFSET)), 100.0);
        s.SetText(CRPerimeterNogginDlg::IDC_OFFSET, "250");
        s.Select(CRPerimeterNogginDlg::IDC_LEVEL, 2);
        s.Select(CRPerimeterNogginDlg::IDC_TYPE, 0);
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(m_doc->dGetPerimeterNogginOffset(), 250.0);
    EXPECT_EQ(m_doc->nGetNogginLevel(), 2);
    EXPECT_EQ(m_doc->nGetPerimeterNogginType(), 0);
}

TEST_F(NogginTest, BetweenTrussesTheNeighbourIsOnTheCursorSide)
{
    CRTruss* pBelow = pTruss(CGPoint(0, -600), CGPoint(6000, -600));
    CRTruss* pMiddle = pTruss(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pAbove = pTruss(CGPoint(0, 600), CGPoint(6000, 600));
    pTruss(CGPoint(0, 1200), CGPoint(6000, 1200));
    EXPECT_EQ(pFindTrussAcross(m_doc.get(), pMiddle, CGPoint(3000, 100)), pAbove);
    EXPECT_EQ(pFindTrussAcross(m_doc.get(), pMiddle, CGPoint(3000, -100)), pBelow);
    EXPECT_EQ(pFindTrussAcross(m_doc.get(), pMiddle, CGPoint(7000, 100)), nullptr) << "beyond the trusses";

    CKvTestDriver::AnswerDialog(CRNogginDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(CRNogginDlg::IDC_LEVEL));
        s.SetText(CRNogginDlg::IDC_FIRST, "0");
        s.SetText(CRNogginDlg::IDC_LAST, "0");
        s.SetText(CRNogginDlg::IDC_SPACING, "2000");
        s.Select(CRNogginDlg::IDC_LEVEL, 1);
        s.Ok();
    });
    vRunNogginsBetweenTrusses(m_doc.get(), pMiddle, CGPoint(3000, 100), nullptr);
    const std::vector<CRTruss*> aNoggins = Noggins();
    ASSERT_FALSE(aNoggins.empty());
    for (CRTruss* p : aNoggins)
    {
        EXPECT_EQ(p->m_Type.m_nVariant, 6);
        const CRObject* aEnds[2] = {p->pGetEndObject(0), p->pGetEndObject(1)};
        EXPECT_TRUE(std::find(std::begin(aEnds), std::end(aEnds), pAbove) != std::end(aEnds));
        EXPECT_TRUE(std::find(std::begin(aEnds), std::end(aEnds), pMiddle) != std::end(aEnds));
    }
    EXPECT_TRUE(bContains(*m_doc->pGetSelection(), pAbove));
}
} // namespace
