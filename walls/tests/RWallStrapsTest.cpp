/*
 * Checks how many straps tie a wall to the trusses beside it and to its plate, and how the wall
 * finds those trusses. The fixture owns the trusses it makes and collects them in a list that is
 * passed straight to the search function. The wall's own methods look in the document instead, so
 * tests of those also add the trusses to the document's array and, for strap counts, set the
 * options first. The last test covers the joining of walls that continue one another into single
 * lines.
 */
#include "walls/tests/RWallTestSupport.h"

#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <memory>
#include <vector>

namespace {

TEST(WallStrapCounts, CountsAlongALength)
{
    struct Case
    {
        // The count is the number of spaces, rounded up, less one: 6000 at 1200 has 5 spaces and 4
        // straps, and 2401 needs 3 spaces and so 2 straps. A tiny excess is forgiven: 6000.00005
        // at 2000 still counts as 3 spaces.
        double dLength, dSpacing;
        int nExpected;
    } cases[] = {{6000, 1200, 4}, {2400, 1200, 1}, {2401, 1200, 2}, {1000, 1200, 0}, {6000.00005, 2000, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(nStrapsForLength(c.dLength, c.dSpacing), c.nExpected) << c.dLength << "/" << c.dSpacing;
    EXPECT_EQ(nPlateStrapsForLength(500, 100, 600), 0);
    EXPECT_EQ(nPlateStrapsForLength(1000, 100, 600), 2);
    EXPECT_EQ(nPlateStrapsForLength(5000, 100, 600), 9);
}

class WallStrapTest : public WallDocTest
{
protected:
    // The truss goes into m_aTrusses but not into the document; tests that need it there add it
    // themselves. Family 7 is the spandrel.
    CRTruss* pAddTruss(CGPoint p, CGPoint q, int nFamily = 0, int nVariant = 0)
    {
        m_aOwned.emplace_back(new CRTruss(&m_doc, nGetFlatTypeIndex(nFamily, nVariant)));
        *m_aOwned.back()->pGetPnt(0) = p;
        *m_aOwned.back()->pGetPnt(1) = q;
        m_aTrusses.Add(m_aOwned.back().get());
        return m_aOwned.back().get();
    }
    void vStraps(bool bOn, double dGable = 1200.0, double dPlate = 600.0)
    {
        // Setting 239 turns the straps on, 78 holds the spacing along the gable and 79 the one
        // along the plate.
        m_doc.pGetCommon()->vSetInt(239, bOn ? 1 : 0);
        m_doc.pGetCommon()->vSetReal(78, dGable);
        m_doc.pGetCommon()->vSetReal(79, dPlate);
    }
    void TearDown() override
    {
        // The document only borrows the trusses. Its array is emptied before the base class clears
        // up and before m_aOwned frees them.
        m_doc.pGetTrussAr()->RemoveAll();
        WallDocTest::TearDown();
    }
    std::vector<std::unique_ptr<CRTruss>> m_aOwned;
    CObArray m_aTrusses;
};

TEST_F(WallStrapTest, TrussesBesideAWallNearestPerSideLeftFirst)
{
    CRWall* w = pAddWall(0, 0, 4000, 0);
    CRTruss* pRightFar = pAddTruss(CGPoint(0, -500), CGPoint(4000, -500));
    CRTruss* pRight = pAddTruss(CGPoint(0, -300), CGPoint(4000, -300));
    CRTruss* pLeft = pAddTruss(CGPoint(0, 400), CGPoint(4000, 400));
    // Nearer on the left than pLeft, but a spandrel, so the search passes over it while its flag
    // is true.
    pAddTruss(CGPoint(0, 200), CGPoint(4000, 200), 7, 0);
    CObArray aFound;
    EXPECT_EQ(nFindParallelTrusses(w, m_aTrusses, aFound, true, 600), 2);
    ASSERT_EQ(aFound.GetSize(), 2);
    EXPECT_EQ(aFound[0], pLeft);
    EXPECT_EQ(aFound[1], pRight);
    EXPECT_EQ(nFindParallelTrusses(w, m_aTrusses, aFound, false, 600), 2);
    EXPECT_NE(aFound[0], pLeft) << "the spandrel is nearer";
    // With the limit at 350 the left truss at 400 drops out and the right one at 300 remains.
    EXPECT_EQ(nFindParallelTrusses(w, m_aTrusses, aFound, true, 350), 1);
    EXPECT_EQ(aFound[0], pRight);
    (void)pRightFar;
    // The search stops at a truss across the wall and keeps what it found.
    m_aTrusses.InsertAt(2, pAddTruss(CGPoint(2000, -1000), CGPoint(2000, 1000)));
    // pAddTruss has already appended the crossing truss, so the second entry at the end is taken
    // off. The crossing truss now stands before pLeft, which is why only pRight is found.
    m_aTrusses.RemoveAt(m_aTrusses.GetSize() - 1);
    EXPECT_EQ(nFindParallelTrusses(w, m_aTrusses, aFound, true, 600), 1);
    EXPECT_EQ(aFound[0], pRight);
    EXPECT_EQ(nFindParallelTrusses(nullptr, m_aTrusses, aFound, true, 600), 0);
}

// A spandrel over a gable wall ties to the trusses that run beside the wall,
// so the wall tells which side those are; the metalwork list asks whether a
// spandrel stands over the wall.
TEST_F(WallStrapTest, TheSideOfTheTrussesBesideTheWallAndASpandrelOverIt)
{
    struct Truss
    {
        double y;
        int nFamily;
    };
    struct Case
    {
        const char* pszName;
        bool bReversed;
        std::vector<Truss> aTrusses;
        bool bNormal;
        double dNormalY;
        bool bSpandrel;
    };
    const Case aCases[] = {
        {"a truss on the left", false, {{400, 0}}, true, 1.0, false},
        {"a truss on the right", false, {{-400, 0}}, true, -1.0, false},
        {"a wall drawn the other way keeps the side", true, {{400, 0}}, true, 1.0, false},
        {"both sides: the left one", false, {{-300, 0}, {500, 0}}, true, 1.0, false},
        {"beyond 900 nothing", false, {{950, 0}}, false, 0.0, false},
        {"a spandrel alone gives no side", false, {{50, 7}}, false, 0.0, true},
        {"a spandrel beside the trusses", false, {{-60, 7}, {400, 0}}, true, 1.0, true},
        {"a spandrel farther than 100", false, {{150, 7}}, false, 0.0, false},
        {"a truss between the spandrel and the wall", false, {{30, 0}, {80, 7}}, true, 1.0, false},
    };
    for (const Case& c : aCases)
    {
        // Drawn the other way, the wall has its left towards negative y, yet the normal must still
        // point at the truss.
        CRWall* w = c.bReversed ? pAddWall(4000, 0, 0, 0) : pAddWall(0, 0, 4000, 0);
        for (const Truss& t : c.aTrusses)
            m_doc.pGetTrussAr()->Add(pAddTruss(CGPoint(0, t.y), CGPoint(4000, t.y), t.nFamily));
        // Starts with values no case expects, so the checks show that x, y and z are all written.
        CGPoint v(9, 9, 9);
        EXPECT_EQ(w->bGetNormalToTrusses(v), c.bNormal) << c.pszName;
        if (c.bNormal)
        {
            EXPECT_NEAR(v.x, 0.0, 1e-9) << c.pszName;
            EXPECT_NEAR(v.y, c.dNormalY, 1e-9) << c.pszName;
            EXPECT_EQ(v.z, 0.0) << c.pszName;
        }
        EXPECT_EQ(w->bHasFamily7Beside(&m_doc), c.bSpandrel) << c.pszName;
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetWallAr()->RemoveAll();
        // The wall has just been taken out of the document's array, so it is deleted here; the
        // next case adds its own.
        delete w;
    }
    // A spandrel crossing the wall stands on it, not beside it.
    CRWall* w = pAddWall(0, 0, 4000, 0);
    m_doc.pGetTrussAr()->Add(pAddTruss(CGPoint(2000, -50), CGPoint(2000, 3000), 7));
    EXPECT_FALSE(w->bHasFamily7Beside(&m_doc));
    EXPECT_FALSE(w->bHasFamily7Beside(nullptr));
}

TEST_F(WallStrapTest, GableAndPlateCountsFollowTheSettingAndTheHandSetValues)
{
    CRWall* w = pAddWall(0, 0, 6000, 0);
    CRTruss* pBeside = pAddTruss(CGPoint(0, 400), CGPoint(6000, 400));
    m_doc.pGetTrussAr()->Add(pBeside);
    vStraps(true);
    // Starting at -1 shows that the call writes both counts, also when one of them is 0.
    int nRafter = -1, nCeiling = -1;
    w->vGetGableStrapCounts(&m_doc, nRafter, nCeiling);
    EXPECT_EQ(nCeiling, 4);
    EXPECT_EQ(nRafter, 0) << "no roof over the wall gives no rafter length";
    CRTruss* pOther = pAddTruss(CGPoint(0, -400), CGPoint(6000, -400));
    m_doc.pGetTrussAr()->Add(pOther);
    // Trusses on both sides each get the 4 straps of a 6000 wall at 1200, which makes 8.
    EXPECT_EQ(w->nGetCeilingStraps(&m_doc), 8);
    w->vSetGableStrapSet(1, true);
    // A count set by hand replaces the calculated 8 and does not add to it. Kind 1 is the ceiling
    // strap; kind 2 keeps its calculated count.
    w->vSetGableStraps(1, 3);
    EXPECT_TRUE(w->bGetManualStrapFlag(1));
    EXPECT_FALSE(w->bGetManualStrapFlag(2));
    EXPECT_EQ(w->nGetCeilingStraps(&m_doc), 3);
    // A wall plate of 6000 with a first layer 120 wide at 600: 8 between
    // the two end straps.
    EXPECT_EQ(w->nGetWallPlateStrapCount(0), nPlateStrapsForLength(6000, m_pSingle->dGetLayerWidth(0), 600));
    EXPECT_EQ(w->nPlateStraps, w->nGetWallPlateStrapCount(0)) << "the count is kept in the wall";
    w->vSetSupporting(false);
    EXPECT_EQ(w->nGetPlateStraps(&m_doc, false), 0);
    vStraps(false);
    EXPECT_EQ(w->nGetCeilingStraps(&m_doc), 0) << "off even when set by hand";
    EXPECT_EQ(w->nGetRafterStraps(&m_doc), 0);
}

// A two-storey project: the gable wall stands on the ground floor, the
// trusses beside it in plan may be those of the floor above. With storeys
// kept apart (setting 164 at 0) only its own storey's trusses give it straps
// and say on which side its trusses lie.
TEST_F(WallStrapTest, AGableWallIsStrappedToTheTrussesOfItsOwnStorey)
{
    CRWall* w = pAddWall(0, 0, 6000, 0);
    w->vSetLayer(0);
    CRTruss* pBeside = pAddTruss(CGPoint(0, 400), CGPoint(6000, 400));
    m_doc.pGetTrussAr()->Add(pBeside);
    vStraps(true);
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        short nTrussLayer;
        int nCeiling;
        bool bNormal;
    } aCases[] = {
        {"storeys apart, the truss on the floor above", 0, 1, 0, false},
        {"storeys apart, the truss on the wall's own floor", 0, 0, 4, true},
        {"storeys carry one another", 1, 1, 4, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysCarry);
        // One truss is moved between the floors while its place in plan stays, so only the storey
        // and the setting decide the result.
        pBeside->vSetLayer(c.nTrussLayer);
        EXPECT_EQ(w->nGetCeilingStraps(&m_doc), c.nCeiling);
        CGPoint v;
        EXPECT_EQ(w->bGetNormalToTrusses(v), c.bNormal);
    }
}

TEST_F(WallStrapTest, WallsThatContinueEachOtherShareOneLine)
{
    pAddWall(0, 0, 3000, 0);
    pAddWall(3000, 0, 5000, 0);
    pAddWall(5000, 0, 5000, 4000);
    // Drawn against the direction of the others, and still part of the same line.
    pAddWall(8000, 0, 5000, 0);
    CArray<CGLine, const CGLine&> aLines;
    vGetJoinedWallLines(*m_doc.pGetWallAr(), aLines);
    ASSERT_EQ(aLines.GetSize(), 4);
    EXPECT_NEAR(aLines[0].dLength2D() + aLines[1].dLength2D() + aLines[3].dLength2D(), 8000.0, 1e-6);
    EXPECT_NEAR(aLines[2].dLength2D(), 4000.0, 1e-6) << "a corner is no continuation";
    int nEmpty = 0;
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        nEmpty += aLines[i].dLength2D() < 1.0 ? 1 : 0;
    // The list keeps one entry for each wall. Walls 0, 1 and 3 merge into entry 0, with 3000 +
    // 2000 + 3000 = 8000, and entries 1 and 3 are left without length, so whoever reads the list
    // has to skip such entries.
    EXPECT_EQ(nEmpty, 2);
    EXPECT_NEAR(aLines[0].dLength2D(), 8000.0, 1e-6);
}

} // namespace
