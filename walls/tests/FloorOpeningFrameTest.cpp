// A floor opening framed in a row of metal-web joists: the joists crossing
// it are cut and hang on trimmers, trimming joists stand on its sides or a
// supporting wall takes their place, and a hand edit of the framing makes
// the opening manual.
#include "walls/tests/RWallTestSupport.h"

#include "app/RUndoManager.h"
#include "core/RObAr.h"
#include "designlink/TrussMeasures.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "walls/OpeningApplyGeom.h"
#include "walls/ROpening.h"
#include "walls/ROpeningDlg.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double dJoistWidth = 47.0;

// Joists 47 wide every 600 from x 0 to 4800, each from y 4000 down to y 0,
// all carrying the mark J1.
class FloorOpeningFrame : public WallDocTest
{
protected:
    void SetUp() override
    {
        WallDocTest::SetUp();
        m_doc.pGetUndoManager()->m_bEnabled = 0;
        for (int x = 0; x <= 4800; x += 600)
            pAddJoist(x);
    }
    void TearDown() override
    {
        CRObAr* pOpenings = m_doc.pGetOpeningAr();
        for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
            delete pOpenings->GetAt(i);
        pOpenings->RemoveAll();
        CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.GetAt(i);
        aTrusses.RemoveAll();
        WallDocTest::TearDown();
    }
    CRTruss* pAddJoist(double x, const char* pszMark = "J1")
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(8, 0));
        p->m_Type = CRTrussType(8, 0);
        p->vSetPnt(0, CGPoint(x, 4000, 0));
        p->vSetPnt(1, CGPoint(x, 0, 0));
        p->m_dWidth = dJoistWidth;
        p->m_nPlies = 1;
        p->m_nRefLine = 1;
        p->m_dEndHeight[0] = p->m_dEndHeight[1] = 2400.0;
        p->m_strMark = pszMark;
        p->vSetLoadCC(600.0);
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    CRFloorOpening* pAddOpening(double x, double y, double dW, double dH, int nPlacement = CROpening::PLACEMENT_MULTIPLE)
    {
        auto* o = new CRFloorOpening;
        o->m_PntOrigin = CGPoint(x, y, 0);
        o->m_dWidth = dW;
        o->m_dHeight = dH;
        o->m_nPlacement = nPlacement;
        o->vMakeOutline();
        m_doc.pGetOpeningAr()->Add(o);
        return o;
    }
    std::vector<CRTruss*> Members(short nFamily, short nVariant) const
    {
        std::vector<CRTruss*> a;
        CRTrussAr* pTrusses = const_cast<CKapDoc&>(m_doc).pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (CRTruss* p = pTrusses->pGetTruss(i); p->m_Type.m_nFamily == nFamily && p->m_Type.m_nVariant == nVariant)
                a.push_back(p);
        return a;
    }
    // The joists along x (within 0.5), lowest first.
    std::vector<CRTruss*> JoistsAt(double x) const
    {
        std::vector<CRTruss*> a;
        for (CRTruss* p : Members(8, 0))
            if (std::fabs(p->m_Pnt[0].x - x) < 0.5 && std::fabs(p->m_Pnt[1].x - x) < 0.5)
                a.push_back(p);
        std::sort(a.begin(), a.end(), [](CRTruss* p, CRTruss* q) {
            return std::min(p->m_Pnt[0].y, p->m_Pnt[1].y) < std::min(q->m_Pnt[0].y, q->m_Pnt[1].y);
        });
        return a;
    }
    // The trimmer across the opening at the height y.
    CRTruss* pTrimmerAt(double y, short nFamily = 5, short nVariant = 15) const
    {
        for (CRTruss* p : Members(nFamily, nVariant))
            if (std::fabs(p->m_Pnt[0].y - y) < 0.5 && std::fabs(p->m_Pnt[1].y - y) < 0.5)
                return p;
        return nullptr;
    }
    static double dLow(CRTruss* p) { return std::min(p->m_Pnt[0].y, p->m_Pnt[1].y); }
    static double dHigh(CRTruss* p) { return std::max(p->m_Pnt[0].y, p->m_Pnt[1].y); }
    static short nEndAt(CRTruss* p, double y) { return std::fabs(p->m_Pnt[0].y - y) < 0.5 ? 0 : 1; }
};

TEST_F(FloorOpeningFrame, MultiplePlacementCopiesTrimmingJoistsOntoTheSidesAndHangsTheCutJoistsOnTrimmers)
{
    CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
    o->vApply(&m_doc);

    // The side joists at 1200 and 3000 do not carry the corners: copies of
    // them stand on the sides and share one new mark.
    ASSERT_EQ(JoistsAt(1500).size(), 1u);
    ASSERT_EQ(JoistsAt(2700).size(), 1u);
    CRTruss* pLeft = JoistsAt(1500)[0];
    CRTruss* pRight = JoistsAt(2700)[0];
    EXPECT_NE(pLeft->m_strMark, "J1");
    EXPECT_EQ(pLeft->m_strMark, pRight->m_strMark);
    EXPECT_EQ(pLeft->m_nPlies, 1);
    // Gaps are taken between centre lines: the trimming joist's lies half
    // its width outside the side.
    CGLine centre;
    pLeft->GetExtentLine(centre);
    const double xCentre = centre.m_ptStart.x;
    EXPECT_LT(xCentre, 1500.0) << "the trimming joist's body lies outside the opening";
    EXPECT_NEAR(pLeft->dGetLoadCC(), ((1800.0 - xCentre) + (xCentre - 1200.0)) / 2.0, 1e-6);
    EXPECT_NEAR(JoistsAt(1200)[0]->dGetLoadCC(), ((xCentre - 1200.0) + 600.0) / 2.0, 1e-6)
        << "the joist beside takes the mean of its two gaps";
    EXPECT_DOUBLE_EQ(JoistsAt(600)[0]->dGetLoadCC(), 600.0) << "farther joists keep their spacing";

    // Two trimmers across, along the cross edges, from trimming joist to
    // trimming joist, both outside the opening.
    CRTruss* pLower = pTrimmerAt(2000);
    CRTruss* pUpper = pTrimmerAt(3000);
    ASSERT_NE(pLower, nullptr);
    ASSERT_NE(pUpper, nullptr);
    for (CRTruss* t : {pLower, pUpper})
    {
        EXPECT_DOUBLE_EQ(std::min(t->m_Pnt[0].x, t->m_Pnt[1].x), 1500.0);
        EXPECT_DOUBLE_EQ(std::max(t->m_Pnt[0].x, t->m_Pnt[1].x), 2700.0);
        EXPECT_EQ(t->pGetEndObject(0), pLeft);
        EXPECT_EQ(t->pGetEndObject(1), pRight);
        EXPECT_DOUBLE_EQ(t->dGetLoadCC(), 0.0);
        EXPECT_EQ(t->m_Dimensions.nGetDim(14), int(std::lround(dGetDimTotal26(pLeft))));
        EXPECT_FALSE(t->m_strMark.IsEmpty());
    }
    EXPECT_EQ(pLower->m_nRefLine, 2);
    EXPECT_EQ(pUpper->m_nRefLine, 0);

    // Each crossing joist is cut into a piece below and one above the
    // opening; the cut ends rest on the trimmers as bottom-chord bearings.
    for (double x : {1800.0, 2400.0})
    {
        const std::vector<CRTruss*> a = JoistsAt(x);
        ASSERT_EQ(a.size(), 2u) << x;
        EXPECT_DOUBLE_EQ(dLow(a[0]), 0.0);
        EXPECT_DOUBLE_EQ(dHigh(a[0]), 2000.0);
        EXPECT_DOUBLE_EQ(dLow(a[1]), 3000.0);
        EXPECT_DOUBLE_EQ(dHigh(a[1]), 4000.0);
        for (auto [p, y, t] : {std::tuple{a[0], 2000.0, pLower}, std::tuple{a[1], 3000.0, pUpper}})
        {
            const short e = nEndAt(p, y);
            EXPECT_EQ(p->pGetEndObject(e), t) << x << " at " << y;
            EXPECT_EQ(p->nGetEndType(e), 1) << x << " at " << y;
            EXPECT_NE(p->m_strMark, "J1");
        }
    }

    const INT_PTR nAfterFirst = m_doc.pGetTrussAr()->GetSize();
    o->vApply(&m_doc);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), nAfterFirst) << "a second apply finds its framing again";
    EXPECT_EQ(pTrimmerAt(2000), pLower);
    EXPECT_EQ(JoistsAt(1800).size(), 2u) << "cut joists keep their pieces";
}

TEST_F(FloorOpeningFrame, MembersTooNearATrimmingJoistMoveAwayToItsWidthAndTen)
{
    // Joists on both corners, 47 wide: a crossing joist 30 inside the left
    // side moves in to 57 from the trimming joist.
    pAddJoist(1500);
    pAddJoist(2700);
    CRTruss* pNear = pAddJoist(1530);
    pAddOpening(1500, 2000, 1200, 1000)->vApply(&m_doc);
    EXPECT_NEAR(pNear->m_Pnt[0].x, 1557.0, 1e-6);
    EXPECT_NEAR(pNear->m_Pnt[1].x, 1557.0, 1e-6);

    // A side joist 20 from a trimming joist copied onto the side moves out
    // to the copy's width and 10.
    TearDown();
    SetUp();
    const double w = CRTruss(&m_doc, nGetFlatTypeIndex(8, 0)).m_dWidth;
    ASSERT_GT(w, 0.0);
    CRTruss* pSide = JoistsAt(1200)[0];
    pAddOpening(1200.0 + w / 2.0 + 20.0, 2000, 1000, 1000)->vApply(&m_doc);
    EXPECT_NEAR(pSide->m_Pnt[0].x, 1200.0 + 20.0 - (w + 10.0), 1e-6);
}

TEST_F(FloorOpeningFrame, ASupportingWallAlongASideTakesThePlaceOfItsTrimmingJoist)
{
    // Running up x 1500 with its body to the left, the bearing layer 20 in.
    CRWall* pWall = pAddWall(1500, -100, 1500, 5000);
    pWall->vSetSupporting(true);
    CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
    o->vApply(&m_doc);
    EXPECT_TRUE(JoistsAt(1500).empty()) << "no trimming joist on the wall's side";
    ASSERT_EQ(JoistsAt(2700).size(), 1u);
    EXPECT_NEAR(o->m_aPntWallEnd[0].x, 1480.0, 1e-6) << "the wall's bearing face";
    for (double y : {2000.0, 3000.0})
    {
        CRTruss* t = pTrimmerAt(y);
        ASSERT_NE(t, nullptr) << y;
        EXPECT_NEAR(t->m_Pnt[0].x, 1480.0, 1e-6) << "the trimmer ends on the wall";
        EXPECT_EQ(t->pGetEndObject(0), nullptr);
        EXPECT_EQ(t->pGetEndObject(1), JoistsAt(2700)[0]);
    }
    // Without support the same wall closes nothing.
    TearDown();
    SetUp();
    pAddWall(1500, -100, 1500, 5000)->vSetSupporting(false);
    pAddOpening(1500, 2000, 1200, 1000)->vApply(&m_doc);
    EXPECT_EQ(JoistsAt(1500).size(), 1u);
}

// A supporting wall of the floor below (layer 1) under the side of an
// opening of this floor (layer 0): while storeys are kept apart (164 = 0) it
// takes no trimming joist's place; taking every storey it does.
TEST_F(FloorOpeningFrame, OnlyASupportingWallOfTheOpeningsStoreyTakesATrimmingJoistsPlace)
{
    struct Case
    {
        short nAllStoreys;
        size_t nTrimmingJoists;
    };
    for (const Case& c : {Case{0, 1u}, Case{1, 0u}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        TearDown();
        SetUp();
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        CRWall* pWall = pAddWall(1500, -100, 1500, 5000);
        pWall->vSetSupporting(true);
        pWall->vSetLayer(1);
        pAddOpening(1500, 2000, 1200, 1000)->vApply(&m_doc);
        EXPECT_EQ(JoistsAt(1500).size(), c.nTrimmingJoists);
    }
}

// Two storeys: the joists another floor opening in line across the joists
// trims stand beside this one too. A joist of the floor above (layer 2) adds
// nothing beside this floor's opening while storeys are kept apart (setting
// 164 at 0), whether an upstairs opening trims it or one of this floor lies
// over it in plan.
TEST_F(FloorOpeningFrame, OnlyAFloorOpeningOfTheSameStoreyInLineAddsTheJoistsItTrims)
{
    CRTruss* pUpstairs = pAddJoist(3900);
    pUpstairs->vSetLayer(2);
    CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
    CRFloorOpening* pBeside = pAddOpening(3700, 1800, 400, 400);
    const struct
    {
        const char* pszName;
        int nBesideLayer;
        int nStoreysTogether;
        bool bBeside;
    } aCases[] = {
        {"an upstairs opening, storeys apart", 2, 0, false},
        {"an upstairs opening, storeys together", 2, 1, true},
        {"an opening of this floor, storeys apart", 0, 0, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pBeside->vSetLayer(c.nBesideLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CGPointArray aRect;
        o->vGetTrussRect(&m_doc, 0.0, aRect);
        o->vClassifyTrusses(&m_doc, aRect);
        EXPECT_EQ(iFindInArray(o->m_SideTrussAr, pUpstairs) >= 0, c.bBeside);
    }
}

// Two storeys: an upstairs floor opening (layer 2) over the joists of the
// floor below, which run along y, takes its framing's direction from its own
// storey's joist running along x while storeys are kept apart (setting 164 at
// 0); taking every storey the first joist listed decides.
TEST_F(FloorOpeningFrame, TheJoistDirectionComesFromAJoistOfTheOpeningsStorey)
{
    CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
    o->vSetLayer(2);
    CRTruss* pUpstairs = pAddJoist(0);
    pUpstairs->vSetPnt(0, CGPoint(0, 2500, 0));
    pUpstairs->vSetPnt(1, CGPoint(4800, 2500, 0));
    pUpstairs->vSetLayer(2);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        double dDirection;
    } aCases[] = {
        {"storeys apart", 0, kvopeningapply::dNormalAngle(pUpstairs->dGetAngle() + 90.0)},
        {"storeys together", 1, kvopeningapply::dNormalAngle(JoistsAt(1800).front()->dGetAngle() + 90.0)},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        double dDirection = -1.0;
        ASSERT_TRUE(o->bGetJoistDirection(&m_doc, dDirection));
        EXPECT_NEAR(dDirection, c.dDirection, 1e-9);
    }
    EXPECT_GT(std::fabs(aCases[0].dDirection - aCases[1].dDirection), 45.0) << "the two storeys' joists run across";
}

// A member of the floor below lying exactly where this floor's lower
// trimmer goes: while storeys are kept apart (164 = 0) the trimmer is made
// all the same; taking every storey the member stands in its place.
TEST_F(FloorOpeningFrame, OnlyAMemberOfTheOpeningsStoreyOnTheEdgeStandsInForATrimmer)
{
    pAddOpening(1500, 2000, 1200, 1000)->vApply(&m_doc);
    CRTruss* pMade = pTrimmerAt(2000);
    ASSERT_NE(pMade, nullptr);
    const CGPoint a = *pMade->pGetPnt(0), b = *pMade->pGetPnt(1);
    struct Case
    {
        short nAllStoreys;
        bool bTrimmerMade;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        TearDown();
        SetUp();
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        auto* pBelow = new CRTruss(&m_doc, nGetFlatTypeIndex(5, 7));
        pBelow->m_Type = CRTrussType(5, 7);
        pBelow->vSetPnt(0, a);
        pBelow->vSetPnt(1, b);
        pBelow->m_strMark = "B1";
        pBelow->vSetLayer(1);
        m_doc.pGetTrussAr()->Add(pBelow);
        pAddOpening(1500, 2000, 1200, 1000)->vApply(&m_doc);
        EXPECT_EQ(pTrimmerAt(2000) != nullptr, c.bTrimmerMade);
    }
}

// Two storeys: a trimmer of the floor below (layer 1) on this floor's lower
// trimmer line is taken as this floor's trimmer only while storeys work
// together (setting 164 at 1); kept apart, this floor gets its own and the
// one below stays as it was.
TEST_F(FloorOpeningFrame, OnlyATrimmerOfTheOpeningsStoreyOnItsEdgeIsTakenAsItsTrimmer)
{
    pAddOpening(1500, 2000, 1200, 1000)->vApply(&m_doc);
    CRTruss* pMade = pTrimmerAt(2000);
    ASSERT_NE(pMade, nullptr);
    const CGPoint a = *pMade->pGetPnt(0), b = *pMade->pGetPnt(1);
    const CRTrussType type = pMade->m_Type;
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        size_t nTrimmers;
    } aCases[] = {
        {"storeys apart", 0, 2},
        {"storeys together", 1, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        auto* pBelow = new CRTruss(&m_doc, nGetFlatTypeIndex(type.m_nFamily, type.m_nVariant));
        pBelow->m_Type = type;
        pBelow->vSetPnt(0, a);
        pBelow->vSetPnt(1, b);
        pBelow->vSetLoadCC(600.0);
        pBelow->vSetLayer(1);
        m_doc.pGetTrussAr()->Add(pBelow);
        pAddOpening(1500, 2000, 1200, 1000)->vApply(&m_doc);
        size_t nTrimmers = 0;
        for (CRTruss* p : Members(type.m_nFamily, type.m_nVariant))
            nTrimmers += std::fabs(p->m_Pnt[0].y - 2000.0) < 0.5 && std::fabs(p->m_Pnt[1].y - 2000.0) < 0.5 ? 1 : 0;
        EXPECT_EQ(nTrimmers, c.nTrimmers);
        ASSERT_GE(iFindInArray(*m_doc.pGetTrussAr(), pBelow), 0);
        EXPECT_EQ(pBelow->dGetLoadCC() == 600.0, c.nStoreysTogether == 0) << "the floor below's trimmer kept";
    }
}

TEST_F(FloorOpeningFrame, TheTrimmerLevelDecidesTheCutEndsAndTheTrimmerDepth)
{
    struct Case
    {
        int nLevel;
        int nEndType;
        bool bReduced;
    };
    for (const Case& c : {Case{0, 1, false}, Case{1, 0, true}})
    {
        SCOPED_TRACE(c.nLevel);
        TearDown();
        SetUp();
        // Joists on the corners become the trimming joists as they are.
        pAddJoist(1500);
        pAddJoist(2700);
        for (CRTruss* p : Members(8, 0))
            p->m_Dimensions.vSetDim(26, 72);
        CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
        o->m_nTrimmerLevel = c.nLevel;
        o->vApply(&m_doc);
        const double dDepth = dGetDimTotal26(JoistsAt(1500)[0]);
        CRTruss* t = pTrimmerAt(2000);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_Dimensions.nGetDim(14), int(std::lround(dDepth - (c.bReduced ? 72 : 0))));
        CRTruss* pPiece = JoistsAt(1800)[0];
        EXPECT_EQ(pPiece->nGetEndType(nEndAt(pPiece, 2000)), c.nEndType);
        // A loose trimmer hangs its depth below the joists' level.
        EXPECT_DOUBLE_EQ(t->m_dEndHeight[0], 2400.0 - dDepth);
    }
}

TEST_F(FloorOpeningFrame, TrimmingJoistsStandingOnTheCornersKeepOrRenewTheirMarks)
{
    struct Case
    {
        const char* pszName;
        const char* pszMark;
        bool bLeftRenewed;
    };
    const Case aCases[] = {
        {"a mark only the two share stays", "S", false},
        {"a mark other joists carry: the left one moves on", "J1", true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        CRTruss* pLeft = pAddJoist(1500, c.pszMark);
        CRTruss* pRight = pAddJoist(2700, c.pszMark);
        CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
        o->m_bTwoPlyJoists = true;
        o->m_bTwoPlyTrimmer = true;
        o->vApply(&m_doc);
        EXPECT_EQ(JoistsAt(1500).size(), 1u) << "no copy where a joist carries the corner";
        EXPECT_EQ(pLeft->m_strMark != c.pszMark, c.bLeftRenewed) << pLeft->m_strMark;
        EXPECT_EQ(pRight->m_strMark, c.pszMark);
        EXPECT_EQ(pLeft->m_nPlies, 2);
        EXPECT_EQ(pRight->m_nPlies, 2);
        ASSERT_NE(pTrimmerAt(2000), nullptr);
        EXPECT_EQ(pTrimmerAt(2000)->m_nPlies, 2);
    }
}

// The two ply switches each give their own members two plies: the trimming
// joists on the sides, and the trimmers across the opening.
TEST_F(FloorOpeningFrame, EachPlySwitchDoublesItsOwnMembers)
{
    const struct
    {
        const char* pszName;
        bool bTwoPlyJoists, bTwoPlyTrimmer;
        short nJoistPlies, nTrimmerPlies;
    } aCases[] = {
        {"neither", false, false, 1, 1},
        {"trimming joists", true, false, 2, 1},
        {"trimmers", false, true, 1, 2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
        o->m_bTwoPlyJoists = c.bTwoPlyJoists;
        o->m_bTwoPlyTrimmer = c.bTwoPlyTrimmer;
        o->vApply(&m_doc);
        ASSERT_EQ(JoistsAt(1500).size(), 1u);
        EXPECT_EQ(JoistsAt(1500)[0]->m_nPlies, c.nJoistPlies);
        ASSERT_NE(pTrimmerAt(2000), nullptr);
        EXPECT_EQ(pTrimmerAt(2000)->m_nPlies, c.nTrimmerPlies);
        ASSERT_NE(pTrimmerAt(3000), nullptr);
        EXPECT_EQ(pTrimmerAt(3000)->m_nPlies, c.nTrimmerPlies);
    }
}

// The trimmers a first apply built are found again by the next one and take
// the plies the switch gives now, either way.
TEST_F(FloorOpeningFrame, AnExistingTrimmerTakesThePliesOfTheSwitchAtTheNextApply)
{
    CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
    o->m_bTwoPlyTrimmer = true;
    o->vApply(&m_doc);
    CRTruss* pFront = pTrimmerAt(2000);
    CRTruss* pBack = pTrimmerAt(3000);
    ASSERT_NE(pFront, nullptr);
    ASSERT_NE(pBack, nullptr);
    for (bool bTwoPly : {false, true})
    {
        SCOPED_TRACE(bTwoPly ? "switched on again" : "switched off");
        o->m_bTwoPlyTrimmer = bTwoPly;
        o->vApply(&m_doc);
        EXPECT_EQ(pTrimmerAt(2000), pFront);
        EXPECT_EQ(pTrimmerAt(3000), pBack);
        EXPECT_EQ(pFront->m_nPlies, bTwoPly ? 2 : 1);
        EXPECT_EQ(pBack->m_nPlies, bTwoPly ? 2 : 1);
    }
}

TEST_F(FloorOpeningFrame, SpacedPlacementFramesTheCornersWithEdgeMembersBetweenTheTrimmers)
{
    CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000, CROpening::PLACEMENT_SPACED);
    o->vApply(&m_doc);
    // Both sides count as closed by the joists beside them; the trimmers
    // reach them and edge members stand at the corners.
    CRTruss* pLower = pTrimmerAt(2000);
    ASSERT_NE(pLower, nullptr);
    EXPECT_DOUBLE_EQ(std::min(pLower->m_Pnt[0].x, pLower->m_Pnt[1].x), 1200.0);
    EXPECT_DOUBLE_EQ(std::max(pLower->m_Pnt[0].x, pLower->m_Pnt[1].x), 3000.0);
    std::vector<double> aEdges;
    for (CRTruss* p : Members(5, 15))
        if (std::fabs(p->m_Pnt[0].x - p->m_Pnt[1].x) < 0.5)
        {
            aEdges.push_back(p->m_Pnt[0].x);
            EXPECT_EQ(p->pGetEndObject(0), pLower);
            EXPECT_EQ(p->pGetEndObject(1), pTrimmerAt(3000));
            EXPECT_DOUBLE_EQ(dLow(p), 2000.0);
            EXPECT_DOUBLE_EQ(dHigh(p), 3000.0);
        }
    std::sort(aEdges.begin(), aEdges.end());
    EXPECT_EQ(aEdges, (std::vector<double>{1500.0, 2700.0}));
    const INT_PTR nAfterFirst = m_doc.pGetTrussAr()->GetSize();
    o->vApply(&m_doc);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), nAfterFirst) << "edge members are found by their ends";

    // With no joist beside the left side, the first crossing joist is copied onto it.
    TearDown();
    SetUp();
    pAddOpening(-300, 2000, 1400, 1000, CROpening::PLACEMENT_SPACED)->vApply(&m_doc);
    EXPECT_EQ(JoistsAt(-300).size(), 1u);
    EXPECT_EQ(JoistsAt(1100).size(), 1u) << "the last crossing joist is copied and moved onto the right side";
}

// Two storeys: an edge member of the floor below (layer 1) on the corner
// line of a spaced opening (layer 0) stands in for this floor's only while
// storeys work together (setting 164 at 1).
TEST_F(FloorOpeningFrame, OnlyAnEdgeMemberOfTheOpeningsStoreyStandsAtItsCorner)
{
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        size_t nAtCorner;
    } aCases[] = {
        {"storeys apart", 0, 2},
        {"storeys together", 1, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        auto* pBelow = new CRTruss(&m_doc, nGetFlatTypeIndex(5, 15));
        pBelow->m_Type = CRTrussType(5, 15);
        pBelow->vSetPnt(0, CGPoint(1500, 2000, 0));
        pBelow->vSetPnt(1, CGPoint(1500, 3000, 0));
        pBelow->vSetLayer(1);
        m_doc.pGetTrussAr()->Add(pBelow);
        pAddOpening(1500, 2000, 1200, 1000, CROpening::PLACEMENT_SPACED)->vApply(&m_doc);
        size_t nAtCorner = 0;
        for (CRTruss* p : Members(5, 15))
            nAtCorner += std::fabs(p->m_Pnt[0].x - 1500.0) < 0.5 && std::fabs(p->m_Pnt[1].x - 1500.0) < 0.5 ? 1 : 0;
        EXPECT_EQ(nAtCorner, c.nAtCorner);
    }
}

TEST_F(FloorOpeningFrame, WithoutJoistsOrWhenManualNothingChanges)
{
    CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
    o->vSetAutomatic(false);
    const INT_PTR nBefore = m_doc.pGetTrussAr()->GetSize();
    o->vApply(&m_doc);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), nBefore);
    // An opening clear of every joist has no direction.
    CRFloorOpening* pAside = pAddOpening(6000, 2000, 1000, 1000);
    double dDirection = 0.0;
    EXPECT_FALSE(pAside->bGetJoistDirection(&m_doc, dDirection));
    CRTrussAr aTrimmed;
    EXPECT_FALSE(pAside->bGetTrimmedTrusses(&m_doc, aTrimmed));
    pAside->vApply(&m_doc);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), nBefore);
    // The crossing joists are the ones it trims.
    o->vSetAutomatic(true);
    ASSERT_TRUE(o->bGetTrimmedTrusses(&m_doc, aTrimmed));
    std::vector<double> aX;
    for (INT_PTR i = 0; i < aTrimmed.GetSize(); ++i)
        aX.push_back(aTrimmed.pGetTruss(i)->m_Pnt[0].x);
    EXPECT_EQ(aX, (std::vector<double>{1800.0, 2400.0}));
}

TEST_F(FloorOpeningFrame, EditingItsFramingByHandMakesTheOpeningManual)
{
    struct Case
    {
        const char* pszName;
        double x;
        bool bManual;
    };
    const Case aCases[] = {
        {"a trimming joist", 1500.0, true},
        {"a joist elsewhere", 4200.0, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        CRFloorOpening* o = pAddOpening(1500, 2000, 1200, 1000);
        o->vApply(&m_doc);
        CObArray aMoved;
        aMoved.Add(JoistsAt(c.x)[0]);
        m_doc.vUpdateFloorOpenings(aMoved);
        EXPECT_EQ(!o->bIsAutomatic(), c.bManual);
    }
    // A trimmer is part of the framing too.
    CRFloorOpening* o = static_cast<CRFloorOpening*>(m_doc.pGetOpeningAr()->GetAt(0));
    CObArray aMoved;
    aMoved.Add(pTrimmerAt(3000));
    m_doc.vUpdateFloorOpenings(aMoved);
    EXPECT_FALSE(o->bIsAutomatic());
}
} // namespace

namespace
{
// OK in the property dialog of a roof, ceiling or floor opening applies
// every opening of the project again: a floor opening drawn but not yet
// applied then frames its joists. A decking opening's OK leaves the model
// as it was.
TEST_F(FloorOpeningFrame, OkInAnOpeningsDialogAppliesTheOpeningsAgainUnlessItIsADeckingOne)
{
    CKvTestDriver::Install();
    const struct
    {
        const char* pszName;
        int nKind; // 0 roof or ceiling, 1 floor, 2 decking
        UINT nDialog;
        bool bFramed;
    } aCases[] = {
        {"roof opening", 0, CROpeningDlg::IDD, true},
        {"floor opening", 1, CRFloorOpeningDlg::IDD, true},
        {"decking opening", 2, CRDeckingOpeningDlg::IDD, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        pAddOpening(1500, 2000, 1200, 1000);
        ASSERT_EQ(pTrimmerAt(2000), nullptr) << "drawn, not applied yet";
        CROpening* pEdited = nullptr;
        if (c.nKind == 0)
            pEdited = new CROpening;
        else if (c.nKind == 1)
            pEdited = new CRFloorOpening;
        else
            pEdited = new CRDeckingOpening;
        pEdited->m_PntOrigin = CGPoint(6000, 6000, 0);
        pEdited->vMakeOutline();
        m_doc.pGetOpeningAr()->Add(pEdited);
        CKvTestDriver::AnswerDialog(c.nDialog, [](CKvDialogScript& s) { s.Ok(); });
        EXPECT_TRUE(pEdited->bEditProperties(nullptr));
        EXPECT_EQ(pTrimmerAt(2000) != nullptr, c.bFramed);
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
    }
}
} // namespace
