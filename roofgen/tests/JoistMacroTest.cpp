// The joist macro: joist places across a bay, the dimension list in its
// short and long forms and as stored, the validity rules and the joists it
// generates.
#include "roofgen/RTralvekMacro.h"

#include "core/GPointArray.h"
#include "core/RSelectTrussDlg.h"
#include "core/tests/DocArchiveSupport.h"
#include "floor/RCassette.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "roof/RWallMacroBas.h"
#include "project/RCommon.h"
#include "roofgen/tests/LookerFixture.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Each test puts a rectangular bay into the macro with vSetBay, adds walls with vAddWall where
// members depend on them, then either asks nLayoutJoists for the joist lines or runs nGenerate and
// reads what it made. Generated members stand both in the macro's own list and in the document's
// truss list. The tests empty the macro's list themselves, while vClearModel deletes the walls and
// moves the document's trusses into aTrusses, between the cases of a loop and again in TearDown.
struct JoistMacro : public LookerDocTest
{
    void SetUp() override
    {
        LookerDocTest::SetUp();
        // These two values come back in the expected numbers: 72 is taken off the blocking lengths
        // (600 - 72 = 528, 500 - 72 = 428) and 2400 is the end height of the joists and rim
        // boards.
        doc.pGetCommon()->vSetReal(76, 72.0);
        doc.pGetCommon()->vSetReal(2, 2400.0);
    }
    // The bay from x = 0 to x = dWidth, the joists running along y.
    void vSetBay(CRTralvekMacro& macro, double dWidth)
    {
        CRJoistRun run;
        run.m_Line[0] = CGPoint(0, 0);
        run.m_Line[1] = CGPoint(0, 4000);
        // The x of the far point sets the bay's width. Its y of 2000 is halfway along the 4000
        // long line.
        run.m_FarPnt = CGPoint(dWidth, 2000);
        macro.vSetRunRecord(run);
        CRPrimitiveTypeAr<double> a;
        // The long form of the list: eight values, the first pair both 600 and the rest zero. It
        // replaces the defaults, so vSetBay has to come after vSetDefaultDimensions.
        for (double d : {600.0, 600.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
            a.Add(d);
        macro.vSetDimensions(a);
    }
    // A 300 wide wall whose inside face runs on the line, its body to the left.
    void vAddWall(const CGPoint& a, const CGPoint& b)
    {
        // One type serves all walls of a test. vClearModel leaves it alone, so the pointer still
        // holds when a loop clears the model and adds walls again.
        if (pType == nullptr)
        {
            pType = new CRWallType;
            pType->m_strName = "Outer";
            CArray<double, double> aLayers;
            aLayers.Add(20.0);
            aLayers.Add(100.0);
            pType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
            doc.pGetWallTypeAr()->Add(pType);
        }
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = pType;
        pWall->nRef = 1;
        pWall->nDir = 2;
        // The order of the points picks the side of the body. From (3500, 0) to (-500, 0) the wall
        // heads towards -x, its left is -y and its far face lies at y = -300. From (0, -500) to
        // (0, 4500) the far face lies at x = -300.
        pWall->PntStart = a;
        pWall->PntEnd = b;
        // From here on the wall is reached through the document's wall list, and vClearModel
        // deletes it from there.
        pWall->vAdd(&doc);
    }
    // The members of the type the macro made, in the order made.
    std::vector<CRTruss*> Made(CRTralvekMacro& macro, short nFamily, short nVariant)
    {
        std::vector<CRTruss*> a;
        CRTrussAr& aMade = macro.GetGeneratedTrusses();
        for (INT_PTR i = 0; i < aMade.GetSize(); ++i)
            if (aMade.pGetTruss(i)->m_Type == CRTrussType(nFamily, nVariant))
                a.push_back(aMade.pGetTruss(i));
        return a;
    }
    // Walls are deleted at once, but trusses only change owner, so pointers to them stay good
    // until the fixture goes. Every truss in the document's list gets a new owner here, so the
    // list must hold none made with pTruss: aTrusses owns those already and would delete them
    // twice. Tests that call this add their trusses with new.
    void vClearModel()
    {
        CRObAr& aWalls = *doc.pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
        CRTrussAr& aAll = *doc.pGetTrussAr();
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
            aTrusses.emplace_back(aAll.pGetTruss(i));
        aAll.RemoveAll();
    }
    void TearDown() override
    {
        // This has to run before the base TearDown, which empties the truss list without deleting;
        // the generated members would then be left with no owner.
        vClearModel();
        LookerDocTest::TearDown();
    }
    // Null until the first vAddWall of a test.
    CRWallType* pType = nullptr;
    // The joists of these bays run along y, so x alone tells where each one stands.
    static std::vector<double> Stations(const CGPointArray& a)
    {
        std::vector<double> v;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            v.push_back(a[i].x);
        return v;
    }
};

TEST_F(JoistMacro, JoistsStandAtTheSpacingAndOnBothEdges)
{
    struct Case { double dWidth; std::vector<double> aX; };
    // In the 3000 bay the fifth step of 600 falls on the far edge, and one joist stands there, not
    // two. In the 2500 bay the last regular joist is at 2400 and the edge still gets its own at
    // 2500, only 100 further on.
    const Case aCases[] = {
        {3000.0, {0, 600, 1200, 1800, 2400, 3000}},
        {2500.0, {0, 600, 1200, 1800, 2400, 2500}},
    };
    for (const Case& c : aCases)
    {
        CRTralvekMacro macro(&doc);
        macro.vSetDefaultDimensions(&doc);
        vSetBay(macro, c.dWidth);
        CGPointArray aStarts, aEnds;
        // Starts at a value the test does not expect back, so the 1 below must have been written
        // by the layout.
        int nSupport = -2;
        ASSERT_EQ(macro.nLayoutJoists(aStarts, aEnds, nSupport), (int)c.aX.size()) << c.dWidth;
        const std::vector<double> aX = Stations(aStarts);
        for (size_t i = 0; i < c.aX.size(); ++i)
        {
            EXPECT_NEAR(aX[i], c.aX[i], 1e-6) << c.dWidth << " joist " << i;
            EXPECT_NEAR(aEnds[(INT_PTR)i].y, 4000.0, 1e-6);
        }
        // Index 0 is the joist on the near edge, so the first one set out by the spacing, at x =
        // 600, has index 1.
        EXPECT_EQ(nSupport, 1) << "the first regular joist";
    }
}

TEST_F(JoistMacro, TheShortListConvertsToTheLongAndBack)
{
    CRTralvekMacro macro(&doc);
    for (bool bSecond : {false, true})
    {
        CRPrimitiveTypeAr<double> a;
        for (double d : {600.0, 50.0, 200.0, 30.0})
            a.Add(d);
        // The same call converts both ways, going by the length of the list it is given: four
        // values become eight, and the second call turns the eight back into four. In the long
        // form the first value is doubled, 600 becoming 600 and 600.
        macro.vConvertDimensions(a, 0, bSecond);
        ASSERT_EQ(a.GetSize(), 8);
        EXPECT_EQ(a[0], 600.0);
        EXPECT_EQ(a[1], 600.0);
        macro.vConvertDimensions(a, 0, bSecond);
        ASSERT_EQ(a.GetSize(), 4);
        // The round trip is compared value by value only with bSecond false. With it true, the
        // test fixes the two lengths and the doubled first value.
        if (!bSecond)
        {
            EXPECT_EQ(a[0], 600.0);
            EXPECT_EQ(a[1], 50.0);
            EXPECT_EQ(a[2], 200.0);
            EXPECT_EQ(a[3], 30.0);
        }
    }
    int nMin = 0, nMax = 0;
    // The counts agree with the two forms: at most 4 values with false, 4 to 8 with true.
    macro.vGetDimCounts(false, nMin, nMax);
    EXPECT_EQ(nMax, 4);
    macro.vGetDimCounts(true, nMin, nMax);
    EXPECT_EQ(nMin, 4);
    EXPECT_EQ(nMax, 8);
}

TEST_F(JoistMacro, TheGridNamesTheValuesOfEachLayoutAndTheScriptFindsTheLongNames)
{
    // Eight separate names appear only when both flags are set; each other combination gives four.
    // The gable flag alone brings in B and leaves out BO.
    CRTralvekMacro macro(&doc);
    struct Case
    {
        const char* pszName;
        bool bFull, bGable;
        const char* pszLabels;
    } aCases[] = {
        {"compact", false, false, "A|C|Z|BO"},
        {"full without the gable truss", true, false, "A|C|Z|BO"},
        {"compact with the gable truss", false, true, "A|B|C|Z"},
        {"full with the gable truss", true, true, "A1|A2|B1|B2|C1|C2|Z|BO"},
    };
    for (const Case& c : aCases)
    {
        CString str;
        macro.GetMacroName(str, c.bFull, c.bGable);
        EXPECT_EQ(str, CString(c.pszLabels)) << c.pszName;
    }
    // Positions count from 0 in the eight-name layout: A1 is 0, C2 is 5 and BO is 7. B is a name
    // of the compact layout only, the long one having B1 and B2, so it is not found.
    EXPECT_EQ(macro.nFindLabel("C2"), 5);
    EXPECT_EQ(macro.nFindLabel("BO"), 7);
    EXPECT_EQ(macro.nFindLabel("B"), -1);
}

TEST_F(JoistMacro, TheStoredListKeepsEightValues)
{
    CRTralvekMacro macro(&doc);
    for (int nStored : {10, 3})
    {
        // The stored form is a WORD count followed by that many doubles. Index i holds i + 1, so a
        // value that has moved or been lost can be recognised.
        std::vector<BYTE> aBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) {
            ar << (WORD)nStored;
            for (int i = 0; i < nStored; ++i)
                ar << double(i + 1);
        });
        EXPECT_TRUE(bLoadFromDoc(doc, 589, aBytes, [&](CArchive& ar) { macro.Serialize(ar); })) << nStored;
        // The loaded values are looked up in the document's real array 57, not in the macro,
        // because that is where Serialize leaves them.
        CRPrimitiveTypeAr<double>* pList = doc.pGetRealArray(57);
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->GetSize(), 8);
        EXPECT_EQ((*pList)[2], 3.0);
        // Ten stored values lose the last two, so index 7 holds 8. Three stored values are filled
        // up with zeros, so index 7 holds 0.
        EXPECT_EQ((*pList)[7], nStored == 10 ? 8.0 : 0.0);
    }
}

bool bValid(CRTralvekMacro& macro, std::initializer_list<double> l, int nKind)
{
    CRPrimitiveTypeAr<double> a;
    for (double d : l)
        a.Add(d);
    return macro.bValidDimensions(a, nKind);
}

TEST_F(JoistMacro, DimensionRulesByKind)
{
    CRTralvekMacro macro(&doc);
    // Kind 3 is content with a single value, but it must be there and must not be zero.
    EXPECT_TRUE(bValid(macro, {600}, 3));
    EXPECT_FALSE(bValid(macro, {0}, 3));
    EXPECT_FALSE(bValid(macro, {}, 3)) << "too short";
    // The same list is tried twice: a last value of -1 is refused while the option is 0 and
    // accepted once it is 1.
    macro.m_bOption246 = 0;
    EXPECT_FALSE(bValid(macro, {600, 0, 0, 0, 0, 0, 0, -1}, 4));
    macro.m_bOption246 = 1;
    EXPECT_TRUE(bValid(macro, {600, 0, 0, 0, 0, 0, 0, -1}, 4));
    // The kind matters as much as the values: kind 7 takes these four, while kind 5 below refuses
    // the very same list. The kind 8 case has a negative third value.
    EXPECT_TRUE(bValid(macro, {600, 600, 0, 0}, 7));
    EXPECT_FALSE(bValid(macro, {600, 600, -1, 0}, 8));
    EXPECT_FALSE(bValid(macro, {600, 600, 0, 0}, 5));
}

TEST_F(JoistMacro, GeneratedJoistsShareMarksByLengthAndSitOnTheBearingHeight)
{
    CRTralvekMacro macro(&doc);
    macro.vSetDefaultDimensions(&doc);
    vSetBay(macro, 3000.0);
    ASSERT_EQ(macro.nGenerate(nullptr), 1);
    CRTrussAr& aJoists = macro.GetGeneratedTrusses();
    ASSERT_EQ(aJoists.GetSize(), 6);
    EXPECT_EQ(doc.pGetTrussAr()->GetSize(), 6);
    // Real 9 is already 600 from the base SetUp and is still 600 after generating at a spacing of
    // 600.
    EXPECT_EQ(doc.dGetCommonReal(9), 600.0);
    for (INT_PTR i = 0; i < aJoists.GetSize(); ++i)
    {
        CRTruss* p = aJoists.pGetTruss(i);
        EXPECT_EQ(p->m_Type, CRTrussType(8, 0));
        EXPECT_EQ(p->m_strMark, aJoists.pGetTruss(0)->m_strMark);
        EXPECT_EQ(p->m_dEndHeight[0], 2400.0);
        if (i > 0 && i + 1 < aJoists.GetSize())
            EXPECT_EQ(p->m_nRefLine, 1) << "centred";
    }
    EXPECT_NE(aJoists.pGetTruss(0)->m_nRefLine, 1) << "the edge joist lies inside the bay";
    // With the first code not 1, a sum of 2 means that the two edge joists have codes mirrored
    // about the centred one, such as 0 and 2.
    EXPECT_EQ(aJoists.pGetTruss(0)->m_nRefLine + aJoists.pGetTruss(5)->m_nRefLine, 2);
    // This empties the macro's list only. The joists are still in the document's list, where
    // vClearModel picks them up in TearDown.
    macro.GetGeneratedTrusses().RemoveAll();
}

TEST_F(JoistMacro, ARimBoardOnTheSupportWallAndBlockingBetweenTheJoists)
{
    // The support wall under the joists' side-0 ends, its body outside the bay.
    vAddWall(CGPoint(3500, 0), CGPoint(-500, 0));
    CRTralvekMacro macro(&doc);
    macro.vSetDefaultDimensions(&doc);
    vSetBay(macro, 3000.0);
    // End type 1 on side 0 gives both kinds of member checked below: the rim board (5, 18) and the
    // blocking (5, 20).
    macro.vSetEndSupport(0, 1);
    ASSERT_EQ(macro.nGenerate(nullptr), 1);

    const auto aBoards = Made(macro, 5, 18);
    ASSERT_EQ(aBoards.size(), 1u);
    EXPECT_NEAR(aBoards[0]->pGetPnt(0)->y, -300.0, 1e-6) << "on the wall's far face";
    EXPECT_EQ(aBoards[0]->m_dEndHeight[0], 2400.0) << "at the joists' level";
    EXPECT_EQ(aBoards[0]->m_nEndCode[0], 0);

    // Blocking on the near face, cut where the six joists cross it: the
    // five bays between them and the wall's ends beyond the bay.
    const auto aBlocks = Made(macro, 5, 20);
    // Six joists crossing the 4000 long wall leave seven pieces, made from x = 3500 down to x =
    // -500.
    ASSERT_EQ(aBlocks.size(), 7u);
    int nBetween = 0;
    for (CRTruss* p : aBlocks)
    {
        EXPECT_NEAR(p->pGetPnt(0)->y, 0.0, 1e-6);
        EXPECT_EQ(p->m_nRefLine, 1) << "the support member's code is its alignment";
        // Between two centred joists each takes half of its 72 from the 600, leaving 528. Beside
        // an edge joist, whose body lies wholly beyond the bay, only 36 is lost and the piece is
        // 564, so those two bays are not counted.
        if (std::fabs(p->dGetPlanLength() - (600.0 - 72.0)) < 0.5)
            ++nBetween;
    }
    EXPECT_EQ(nBetween, 3) << "between the centred joists";
    // The edge joists stand outside their edges: 500 of wall less 72.
    EXPECT_NEAR(aBlocks[0]->dGetPlanLength(), 428.0, 0.5);
    EXPECT_EQ(aBlocks[6]->m_strMark, aBlocks[0]->m_strMark) << "a piece as long as the first shares its mark";
    // Piece 3 is the middle bay, 528 long against 428 for piece 0, so it gets a mark of its own.
    EXPECT_NE(aBlocks[3]->m_strMark, aBlocks[0]->m_strMark);
    macro.GetGeneratedTrusses().RemoveAll();
}

// Joists of the current layer (0 here) over a wall of the floor below
// (layer 1): while storeys are kept apart (164 = 0) that wall carries no rim
// board of theirs; taking every storey it does.
TEST_F(JoistMacro, ARimBoardGoesOnlyOnASupportWallOfTheJoistsStorey)
{
    struct Case
    {
        short nAllStoreys;
        size_t nBoards;
    };
    for (const Case& c : {Case{0, 0u}, Case{1, 1u}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        // Without this the second case would also find the wall and the joists of the first.
        vClearModel();
        doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        vAddWall(CGPoint(3500, 0), CGPoint(-500, 0));
        // The list was just cleared, so index 0 is the wall added above. Its layer must change
        // before nGenerate runs, as that is when the support walls are looked for.
        static_cast<CRWall*>(doc.pGetWallAr()->GetAt(0))->vSetLayer(1);
        CRTralvekMacro macro(&doc);
        macro.vSetDefaultDimensions(&doc);
        vSetBay(macro, 3000.0);
        macro.vSetEndSupport(0, 1);
        ASSERT_EQ(macro.nGenerate(nullptr), 1);
        EXPECT_EQ(Made(macro, 5, 18).size(), c.nBoards);
        macro.GetGeneratedTrusses().RemoveAll();
    }
}

TEST_F(JoistMacro, EndAndEdgeRulesAddTheirOwnMembers)
{
    struct Case
    {
        const char* pszName;
        int nSide, nEndType, nEdgeCode;
        short nVariant;
        size_t nCount;
        // 0 leaves the ply count unchecked, as for the noggin.
        short nPlies;
    } aCases[] = {
        {"end type 6: an infill noggin on the far face", 0, 6, 0, 19, 1, 0},
        {"end type 6: a two-ply rim board", 0, 6, 0, 18, 1, 2},
        {"edge code 6: rim boards along the edge wall", 0, 0, 6, 18, 1, 1},
        {"edge code 7: a second board beside the first", 0, 0, 7, 18, 2, 1},
    };
    // Both walls stand in every case and only the end type or the edge code differs, the other
    // being 0. The counts therefore also show that the wall whose rule is off gets no member of
    // that type.
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vClearModel();
        vAddWall(CGPoint(3500, 0), CGPoint(-500, 0));
        // The wall along the bay's first edge, outside it.
        vAddWall(CGPoint(0, -500), CGPoint(0, 4500));
        CRTralvekMacro macro(&doc);
        macro.vSetDefaultDimensions(&doc);
        vSetBay(macro, 3000.0);
        macro.vSetEndSupport(c.nSide, c.nEndType);
        macro.vSetEndEdge(c.nSide, c.nEdgeCode);
        ASSERT_EQ(macro.nGenerate(nullptr), 1);
        const auto aMade = Made(macro, 5, c.nVariant);
        EXPECT_EQ(aMade.size(), c.nCount);
        for (CRTruss* p : aMade)
            if (c.nPlies > 0)
                EXPECT_EQ(p->m_nPlies, c.nPlies);
        // Only the first board is placed exactly. For edge code 7 the second board is covered by
        // the count alone.
        if (c.nEdgeCode != 0 && !aMade.empty())
            EXPECT_NEAR(aMade[0]->pGetPnt(0)->x, -300.0, 1e-6) << "on the edge wall's far face";
        if (c.nVariant == 19 && !aMade.empty())
            EXPECT_NEAR(aMade[0]->m_dWidth, 300.0, 1e-6) << "as wide as the wall";
        macro.GetGeneratedTrusses().RemoveAll();
    }
}


TEST_F(JoistMacro, CancellingTheChoiceOfAPiecesEndStopsTheBlockingThere)
{
    vUseResourceLibrary();
    if (!CKvTestDriver::IsInstalled())
        CKvTestDriver::Install();
    CKvTestDriver::Reset();
    vAddWall(CGPoint(3500, 0), CGPoint(-500, 0));
    // A second member where the joist at x = 1200 will stand: the blocking
    // piece ending there could link to either, so the user is asked.
    // The project's list owns it, as it owns what the macro makes.
    auto* pSecond = new CRTruss(&doc, nGetFlatTypeIndex(8, 0));
    pSecond->vSetPnt(0, CGPoint(1200, -1000));
    pSecond->vSetPnt(1, CGPoint(1200, 5000));
    doc.pGetTrussAr()->Add(pSecond);
    pSecond->m_dWidth = 72.0;
    pSecond->m_dEndHeight[0] = pSecond->m_dEndHeight[1] = 2400.0;
    int nAsked = 0;
    CKvTestDriver::AnswerDialog(CRSelectTrussDlg::IDD, [&](CKvDialogScript& s) {
        ++nAsked;
        s.Cancel();
    });
    CRTralvekMacro macro(&doc);
    macro.vSetDefaultDimensions(&doc);
    vSetBay(macro, 3000.0);
    macro.vSetEndSupport(0, 1);
    // Taken after the second member is added, so any growth comes from the macro.
    const INT_PTR nBefore = doc.pGetTrussAr()->GetSize();
    macro.nGenerate(nullptr);
    // Working down from 3500, the piece between 1800 and 1200 is the first to end at the doubled
    // joist. The next piece would start at that same joist, so a single question shows that the
    // blocking stopped instead of moving on.
    EXPECT_EQ(nAsked, 1) << "asked once: nothing after the cancelled piece";
    const auto aBlocks = Made(macro, 5, 20);
    ASSERT_FALSE(aBlocks.empty()) << "the pieces before it stay";
    // The pieces are made along the wall, from x = 3500 down.
    for (CRTruss* p : aBlocks)
        EXPECT_GT(std::min(p->pGetPnt(0)->x, p->pGetPnt(1)->x), 1200.0) << "no piece at or past the cancelled one";
    // Counted over the whole project and compared with the macro's own list: a cancelled piece
    // left behind in the document would make this count larger.
    INT_PTR nBlocksInDoc = 0;
    for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
        nBlocksInDoc += doc.pGetTrussAr()->pGetTruss(i)->m_Type == CRTrussType(5, 20);
    EXPECT_EQ(nBlocksInDoc, (INT_PTR)aBlocks.size()) << "the cancelled piece is not in the project";
    EXPECT_GT(doc.pGetTrussAr()->GetSize(), nBefore);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    CKvTestDriver::Reset();
    macro.GetGeneratedTrusses().RemoveAll();
}

TEST_F(JoistMacro, ACassettesOutlineCutsTheJoistsItDoesNotCover)
{
    // The bay runs to y = 4000; the cassette's far edge falls from 4000 at
    // x = 0 to 3000 at x = 3000, so each joist stops where it crosses it.
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(3000, 0), CGPoint(3000, 3000), CGPoint(0, 4000)})
        aOutline.Add(p);
    CRCassette cassette(aOutline, CObArray(), CObArray());
    CRTralvekMacro macro(&doc);
    macro.vSetDefaultDimensions(&doc);
    vSetBay(macro, 3000.0);
    CGPointArray aStarts, aEnds;
    int nSupport = -2;
    ASSERT_EQ(macro.nLayoutJoists(aStarts, aEnds, nSupport), 6);
    // Copied out because the next layout call refills the same arrays. Joist 2 stands at x = 1200,
    // where the cassette will cut it to 3600.
    const std::vector<double> aFree = {aEnds[2].y, aEnds[5].y};
    macro.vSetCassette(&cassette);
    ASSERT_EQ(macro.nLayoutJoists(aStarts, aEnds, nSupport), 6);
    EXPECT_NEAR(aFree[0], 4000.0, 1e-6) << "without the cassette the joists run to the bay's end";
    for (INT_PTR i = 0; i < aStarts.GetSize(); ++i)
    {
        const double x = aStarts[i].x;
        SCOPED_TRACE(x);
        EXPECT_NEAR(aEnds[i].x, x, 1e-6);
        EXPECT_NEAR(aStarts[i].y, 0.0, 1.0) << "the near edge stays";
        // The far edge falls 1000 over 3000, a third of x: the joist at 0 keeps its 4000, the one
        // at 1200 ends at 3600 and the one at 3000 ends at 3000.
        EXPECT_NEAR(aEnds[i].y, 4000.0 - x / 3.0, 1.0) << "cut at the sloping far edge";
    }
    // The macro was given the address of a local object, so it is detached before that object
    // goes.
    macro.vSetCassette(nullptr);
}

TEST_F(JoistMacro, ASupportObjectStandsAtTheFirstRegularJoistAlongIt)
{
    struct Case
    {
        const char* pszName;
        int nMode;
        size_t nObjects;
    } aCases[] = {
        {"a start point with a support object", 1, 1},
        {"a plain start point", 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // vClearModel covers walls and trusses only, so the support objects are deleted here
        // before each case and again after it. Otherwise the count of the second case would
        // include the object of the first.
        CRObAr& aObjects = *doc.pGetJoistSOPAr();
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            delete aObjects.GetAt(i);
        aObjects.RemoveAll();
        vClearModel();
        CRTralvekMacro macro(&doc);
        macro.vSetDefaultDimensions(&doc);
        vSetBay(macro, 3000.0);
        macro.vSetStartPoint(c.nMode, CGPoint(900, 0));
        ASSERT_EQ(macro.nGenerate(nullptr), 1);
        ASSERT_EQ((size_t)aObjects.GetSize(), c.nObjects);
        if (c.nObjects == 1)
        {
            auto* pObject = dynamic_cast<CRJoistSOP*>(aObjects.GetAt(0));
            ASSERT_NE(pObject, nullptr);
            EXPECT_NEAR(pObject->m_Pnt.x, 900.0, 1e-6);
            EXPECT_NEAR(pObject->m_Pnt.y, 0.0, 1e-6);
            const CRTrussAr& aJoists = macro.GetGeneratedTrusses();
            ASSERT_GT(aJoists.GetSize(), 1);
            // Joist 0 is the edge joist. The regular ones now begin at the start point, so joist 1
            // is at 900 and not at 600 as in a bay without one.
            EXPECT_NEAR(aJoists.pGetTruss(1)->pGetPnt(0)->x, 900.0, 1e-6) << "the joist at the object";
            EXPECT_NEAR(pObject->m_dValue, aJoists.pGetTruss(1)->dGetAngle(), 1e-9) << "along the joist";
        }
        macro.GetGeneratedTrusses().RemoveAll();
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            delete aObjects.GetAt(i);
        aObjects.RemoveAll();
    }
}
} // namespace

namespace
{
// The floor commands set the joist macro up through the macro contract
// only: each setting must reach the layout, and the end types go into the
// project only for a cassette.
TEST_F(JoistMacro, TheFloorCommandsSetTheMacroUpThroughTheContract)
{
    CRTralvekMacro joists(&doc);
    // The settings go in through the base class reference, as the commands would make them, and
    // are read back from the fields of the same object through joists.
    CRTrussMacroBas& macro = joists;
    macro.vSetDefaultDimensions(&doc);
    // Seen from (0, 0) towards (0, 4000) the far point (3000, 2000) is on the right, so the ends
    // are swapped and the line starts at y = 4000.
    macro.vSetFloorArea(CRFloorArea(CGLine(CGPoint(0, 0), CGPoint(0, 4000)), CGPoint(3000, 2000), nullptr));
    // The four end and edge codes all differ, so a value that lands on the wrong side or in the
    // wrong field shows up.
    macro.vSetEndSupport(0, 5);
    macro.vSetEndSupport(1, 2);
    macro.vSetEndEdge(0, 7);
    macro.vSetEndEdge(1, 8);
    macro.vSetFloorOptions(1, 0);
    macro.vSetStartPoint(1, CGPoint(900, 0));
    // The area turns its line so that the far point lies on its left.
    EXPECT_EQ(joists.m_Run.m_Line[0].y, 4000.0);
    EXPECT_EQ(joists.m_Run.m_Line[1].y, 0.0);
    EXPECT_EQ(joists.m_Run.m_FarPnt.x, 3000.0);
    EXPECT_EQ(joists.m_anEndType[0], 5);
    EXPECT_EQ(joists.m_anEndType[1], 2);
    EXPECT_EQ(joists.m_anEdgeCode[0], 7);
    EXPECT_EQ(joists.m_anEdgeCode[1], 8);
    EXPECT_EQ(joists.m_bClipSupports, 1);
    EXPECT_EQ(joists.m_bClipRimBoards, 0);
    EXPECT_EQ(joists.m_bSupportObject, 1);
    EXPECT_EQ(joists.m_RefPnt.x, 900.0);

    // The support object's station decides where the first regular joist goes.
    CGPointArray aStarts, aEnds;
    int nSupport = -2;
    CRPrimitiveTypeAr<double> a;
    for (double d : {600.0, 600.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
        a.Add(d);
    macro.vSetDimensions(a);
    ASSERT_GT(joists.nLayoutJoists(aStarts, aEnds, nSupport), 2);
    EXPECT_NEAR(aStarts[1].x, 900.0, 1e-6) << "at the support object";
    EXPECT_EQ(nSupport, 1);

    CRCommon& common = *doc.pGetCommon();
    // Set to zero first, so that the check without a cassette can tell an untouched value from a
    // stored one.
    common.vSetInt(243, 0);
    common.vSetInt(244, 0);
    macro.vStoreEndSupports();
    EXPECT_EQ(common.nGetInt(243), 0) << "no cassette, nothing stored";
    CRCassette cassette;
    macro.vSetCassette(&cassette);
    macro.vStoreEndSupports();
    // What is stored is the end type plus 5: type 5 of side 0 gives 10 and type 2 of side 1 gives
    // 7.
    EXPECT_EQ(common.nGetInt(243), 10);
    EXPECT_EQ(common.nGetInt(244), 7);
    macro.vSetCassette(nullptr);
}
} // namespace

// The edge wall of a bay's side is the wall nearest the end of the line
// across the bay there: 300 from it at the most, 100 long at the least and
// not along that line; a bay narrower than 50 has no edge walls.
TEST_F(JoistMacro, AnEdgeWallLiesWithin300OfTheBaysSideAndIsNoShortWallAlongTheBay)
{
    // Each refused wall misses one limit: 350 is over 300, 2045 - 1955 = 90 is under 100, and the
    // wall across the edge runs the way of the line across the bay. The last case uses the wall
    // accepted in the first, so only the bay's width of 40 rules it out.
    const struct
    {
        const char* pszName;
        double dBayWidth;
        CGPoint a, b;
        bool bFound;
    } aCases[] = {
        {"along the first edge", 3000.0, CGPoint(0, -500), CGPoint(0, 4500), true},
        {"250 outside it", 3000.0, CGPoint(-250, -500), CGPoint(-250, 4500), true},
        {"350 outside it", 3000.0, CGPoint(-350, -500), CGPoint(-350, 4500), false},
        {"a wall 90 long", 3000.0, CGPoint(0, 1955), CGPoint(0, 2045), false},
        {"a wall across the edge, along the line across the bay", 3000.0, CGPoint(-500, 2000), CGPoint(500, 2000),
         false},
        {"a bay 40 wide", 40.0, CGPoint(0, -500), CGPoint(0, 4500), false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vClearModel();
        // A wall far outside the limit is always there, so a result of -1 does not come from an
        // empty list. It takes index 0, which leaves index 1 to the wall under test.
        vAddWall(CGPoint(9000, -500), CGPoint(9000, 4500));
        vAddWall(c.a, c.b);
        CRTralvekMacro macro(&doc);
        macro.vSetDefaultDimensions(&doc);
        vSetBay(macro, c.dBayWidth);
        CGLine nearLine, farLine;
        EXPECT_EQ(macro.nFindEdgeWall(0, nearLine, farLine), c.bFound ? 1 : -1);
    }
}
