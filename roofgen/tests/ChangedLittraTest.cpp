// Trusses split where they pass through firewalls and truss-cutting walls,
// filler pieces in short gaps, trimmers, and the marks handed out again.
#include "roofgen/RChangedLittra.h"

#include "commands/tests/CommandTestSupport.h"
#include "core/GCArray.h"
#include "core/RObAr.h"
#include "designlink/MarkRegroup.h"
#include "mainframe/ChildFrame.h"
#include "project/RLayers.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussdata/RDimensions.h"
#include "trussdata/TrussType.h"
#include "walls/RWallType.h"
#include "walls/tests/RWallTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds one document per test. Walls come from the base fixture's helpers, trusses from pAddTruss,
// and nRegroup runs the code under test over them. Some tests call TearDown and SetUp themselves
// to get a clean document in mid-test, so the two must stay a balanced pair that can be repeated.
class ChangedLittra : public WallDocTest
{
protected:
    void SetUp() override
    {
        WallDocTest::SetUp();
        // Real 66 is the longest gap that still gets a filler piece. The gap test relies on 600
        // here: 330 is filled, 730 is not.
        m_doc.pGetCommon()->vSetReal(66, 600.0);
        m_doc.pGetCommon()->vSetReal(2, 0.0);
    }
    // The truss array does not delete what it points to, so the trusses are freed here, before the
    // base fixture takes the document down. The pieces a split adds to the array are freed by the
    // same loop, which is why the tests keep no list of them.
    void TearDown() override
    {
        CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.GetAt(i);
        aTrusses.RemoveAll();
        WallDocTest::TearDown();
    }
    // The document's array takes the new truss and TearDown deletes it, so a caller must not
    // delete it or pass in one from the stack. Width 45 with one ply matters to the slanted
    // crossing test, which computes its expected offsets from 45. Family and variant default to 0,
    // 0, the main truss.
    CRTruss* pAddTruss(const CGPoint& a, const CGPoint& b, const char* pszMark, short nFamily = 0, short nVariant = 0)
    {
        auto* pTruss = new CRTruss(&m_doc, nGetFlatTypeIndex(nFamily, nVariant));
        pTruss->vSetPnt(0, a);
        pTruss->vSetPnt(1, b);
        pTruss->m_dWidth = 45.0;
        pTruss->m_nPlies = 1;
        pTruss->m_nRefLine = 1;
        pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = 0.0;
        pTruss->m_strMark = pszMark;
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    // The wall runs along y = 0 from x = 0 to x = 2000, so a truss at x = 500 crosses it and one
    // at x = 3000 passes beside it. With the default wall type its centre lies at y = 70, the
    // figure the split tests expect.
    CRWall* pCuttingWall()
    {
        CRWall* pWall = pAddWall(0, 0, 2000, 0);
        pWall->bCutTruss = 1;
        return pWall;
    }
    // bCutTruss is left alone, so this wall cuts through its kind and its height only. The layer
    // figures 20 and 100 put the bearing layer from y = 20 to y = 20 + 100 = 120. Both ends get
    // the same top, so the height is level along the wall.
    CRWall* pFirewall(double dTop = 5000.0)
    {
        CRWallType* pType = pAddType("Fire", 300.0, {20.0, 100.0});
        pType->m_nKind = CRWallType::KIND_FIREWALL;
        CRWall* pWall = pAddWall(0, 0, 2000, 0, pType);
        pWall->vSetZ(0, CRWall::LEVEL_UPPER, dTop);
        pWall->vSetZ(1, CRWall::LEVEL_UPPER, dTop);
        return pWall;
    }
    // Offers the wall together with every truss in the document, so no mark is in use outside the
    // edited set. The list is a copy of the pointers: pieces added to the document during the call
    // do not lengthen it. The result counts new pieces, so a truss that is merely shortened gives
    // 0.
    int nRegroup(CRWall* pWall)
    {
        CObArray aWalls;
        aWalls.Add(pWall);
        CObArray aTrusses;
        aTrusses.Append(*m_doc.pGetTrussAr());
        return nRegroupChangedLittra(aWalls, aTrusses, &m_doc);
    }
    CRTruss* pTrussAt(INT_PTR i) { return m_doc.pGetTrussAr()->pGetTruss(i); }
};

TEST_F(ChangedLittra, ATrussCrossingNoCuttingWallStaysAsItIs)
{
    CRWall* pWall = pAddWall(0, 0, 2000, 0);
    CRTruss* pTruss = pAddTruss(CGPoint(500, -3000), CGPoint(500, 3000), "T1");
    EXPECT_EQ(nRegroup(pWall), 0) << "a wall that does not cut trusses";
    CRTruss* pBeside = pAddTruss(CGPoint(3000, -3000), CGPoint(3000, 3000), "T2");
    pWall->bCutTruss = 1;
    CObArray aWalls, aTrusses;
    aWalls.Add(pWall);
    // Only the truss beside the wall is handed over. The one at x = 500 now crosses a cutting wall
    // but is not in the list, so it must keep its end at y = 3000.
    aTrusses.Add(pBeside);
    EXPECT_EQ(nRegroupChangedLittra(aWalls, aTrusses, &m_doc), 0) << "a truss beside the wall";
    EXPECT_EQ(nRegroupChangedLittra(aWalls, aTrusses, nullptr), 0) << "no document";
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);
    ExpectNear2D(*pTruss->pGetPnt(1), 500, 3000);
    EXPECT_EQ(pTruss->m_strMark, "T1");
}

TEST_F(ChangedLittra, ACuttingWallSplitsTheTrussAtItsMiddleAndThePieceGetsItsOwnMark)
{
    CRWall* pWall = pCuttingWall();
    CRTruss* pTruss = pAddTruss(CGPoint(500, -3000), CGPoint(500, 3000), "T1");
    // These are ASSERTs because the lines below read index 1, which exists only if the split took
    // place.
    ASSERT_EQ(nRegroup(pWall), 1);
    ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);
    // The source object is reused for the part from its start to the wall. The part beyond is a
    // new object appended to the document, so pointers to the source stay valid after a split.
    EXPECT_EQ(pTrussAt(0), pTruss);
    CRTruss* pPiece = pTrussAt(1);
    ExpectNear2D(*pTruss->pGetPnt(0), 500, -3000);
    ExpectNear2D(*pTruss->pGetPnt(1), 500, 70, "ends at the wall's centre");
    // The last piece is turned round so that it starts at its free end.
    ExpectNear2D(*pPiece->pGetPnt(0), 500, 3000);
    ExpectNear2D(*pPiece->pGetPnt(1), 500, 70);
    EXPECT_EQ(pTruss->m_strMark, "T1");
    EXPECT_FALSE(pPiece->m_strMark.IsEmpty());
    EXPECT_NE(pPiece->m_strMark, "T1");
    EXPECT_EQ(pPiece->m_Type, CRTrussType(0, 0));
}

// Unlike a plain cutting wall, where both parts meet at the centre, a firewall keeps its bearing
// layer free: one part stops at y = 20 and the other at y = 120.
TEST_F(ChangedLittra, AFirewallLeavesAGapOfItsBearingLayerOrOnlyShortensATrussEndingInIt)
{
    CRWall* pWall = pFirewall();
    CRTruss* pTruss = pAddTruss(CGPoint(500, -3000), CGPoint(500, 3000), "T1");
    ASSERT_EQ(nRegroup(pWall), 1);
    ExpectNear2D(*pTruss->pGetPnt(1), 500, 20);
    ExpectNear2D(*pTrussAt(1)->pGetPnt(1), 500, 120);

    // This truss ends at y = 70, inside the bearing layer and with nothing beyond it. No piece is
    // made and the count is 0, yet its end still moves from 70 back to 20. A result of 0 therefore
    // does not mean that nothing changed.
    CRTruss* pEnding = pAddTruss(CGPoint(1500, -3000), CGPoint(1500, 70), "T5");
    CObArray aWalls, aTrusses;
    aWalls.Add(pWall);
    aTrusses.Add(pEnding);
    EXPECT_EQ(nRegroupChangedLittra(aWalls, aTrusses, &m_doc), 0);
    ExpectNear2D(*pEnding->pGetPnt(0), 1500, -3000);
    ExpectNear2D(*pEnding->pGetPnt(1), 1500, 20, "shortened to the face");
    EXPECT_EQ(pEnding->m_strMark, "T5");
}

// A member crossing the firewall on the slant ends where both its sides
// are clear of the bearing layer (y 20 to 120): the side nearer the wall
// touches the layer's face, the other stops short of it.
TEST_F(ChangedLittra, AMemberCrossingAFirewallOnTheSlantEndsWithBothSidesClearOfIt)
{
    struct Case
    {
        const char* pszName;
        // A member at 30 degrees to the wall covers the square root of 3, about 1.73, in x for
        // each unit of y. At 45 degrees the two are equal.
        double dRun;  // x travelled per unit of y
    } aCases[] = {{"square", 0.0}, {"at 45 degrees", 1.0}, {"at 30 degrees to the wall", std::sqrt(3.0)}};
    CRWall* pWall = pFirewall();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The wall serves all the cases, so only the trusses are cleared. Without this, index 1
        // below would be a piece from an earlier case.
        CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.GetAt(i);
        aTrusses.RemoveAll();
        // The axis passes through (1000, 0) whatever the slant. At the flattest case it starts at
        // x = -4196, but between y = 20 and y = 120 it runs from about x = 1035 to 1208, well
        // within the wall's length.
        CRTruss* pTruss = pAddTruss(CGPoint(1000 - 3000 * c.dRun, -3000), CGPoint(1000 + 3000 * c.dRun, 3000), "T1");
        ASSERT_EQ(nRegroup(pWall), 1);
        ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);
        // The side ends at end 1 of each piece (the second piece runs from
        // its free end back to the wall).
        auto aSideYs = [](CRTruss* p) {
            // The direction of a side line is not assumed: of its two ends, the one nearer to the
            // truss's end 1 is taken as the end at the wall.
            CGLine aSides[2];
            p->GetSideLine(aSides[0], 0);
            p->GetSideLine(aSides[1], 2);
            const CGPoint& ptEnd = *p->pGetPnt(1);
            std::vector<double> a;
            for (const CGLine& side : aSides)
                a.push_back(side.m_ptStart.dDist(ptEnd) < side.m_ptEnd.dDist(ptEnd) ? side.m_ptStart.y : side.m_ptEnd.y);
            return a;
        };
        const std::vector<double> aBefore = aSideYs(pTruss), aBeyond = aSideYs(pTrussAt(1));
        // Before the wall the side with the larger y is the nearer one and must touch 20. Beyond
        // it the nearer side has the smaller y and must touch 120.
        EXPECT_NEAR(std::max(aBefore[0], aBefore[1]), 20.0, 0.5);
        EXPECT_NEAR(std::min(aBeyond[0], aBeyond[1]), 120.0, 0.5);
        // On the slant the other side stops short by the member's width
        // across the wall.
        EXPECT_NEAR(std::fabs(aBefore[0] - aBefore[1]), 45.0 * c.dRun / std::sqrt(1.0 + c.dRun * c.dRun), 0.5);
        EXPECT_NEAR(std::fabs(aBeyond[0] - aBeyond[1]), 45.0 * c.dRun / std::sqrt(1.0 + c.dRun * c.dRun), 0.5);
    }
}

// A top of 0.5 counts as below the truss, whereas the default of 5000 reaches it. The first call
// leaves the truss whole, so the second call can use it again and shows that bCutTruss bypasses
// the height check.
TEST_F(ChangedLittra, AFirewallBelowTheTrussDoesNotCutIt)
{
    CRWall* pWall = pFirewall(0.5);
    pAddTruss(CGPoint(500, -3000), CGPoint(500, 3000), "T1");
    EXPECT_EQ(nRegroup(pWall), 0);
    pWall->bCutTruss = 1;
    EXPECT_EQ(nRegroup(pWall), 1) << "its own setting cuts at any height";
}

// The gap is measured from the wall's centre at y = 70 to the end of the truss: 400 - 70 = 330
// lies between 200 and 600 and is filled, 200 - 70 = 130 is too short and 800 - 70 = 730 too long.
// A filled gap counts two new pieces, the rest of the truss and the filler.
TEST_F(ChangedLittra, OnlyGapsFrom200ToTheSettingGetAFillerPiece)
{
    struct Case
    {
        const char* pszName;
        double dEnd;
        int nPieces;
    };
    const Case aCases[] = {
        {"330 gap", 400.0, 2},
        {"130 gap", 200.0, 1},
        {"730 gap, above setting 66", 800.0, 1},
    };
    for (const Case& c : aCases)
    {
        // Each case needs a fresh document, since the last one holds split trusses. The
        // framework's own closing TearDown then matches the last SetUp made here.
        TearDown();
        SetUp();
        CRWall* pWall = pCuttingWall();
        pAddTruss(CGPoint(500, -3000), CGPoint(500, c.dEnd), "T1");
        EXPECT_EQ(nRegroup(pWall), c.nPieces) << c.pszName;
        if (c.nPieces != 2)
            continue;
        ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 3) << c.pszName;
        CRTruss* pRest = pTrussAt(1);
        CRTruss* pFiller = pTrussAt(2);
        EXPECT_EQ(pFiller->m_Type, CRTrussType(5, 1)) << c.pszName;
        EXPECT_NEAR(pFiller->dGetPlanLength(), c.dEnd - 70.0, 1e-6) << c.pszName;
        EXPECT_EQ(pRest->m_Type, CRTrussType(5, 0)) << "the short rest becomes loose timber";
        EXPECT_NE(pRest->m_strMark, pFiller->m_strMark);
    }
}

// A mark stands for one shape, so an edited truss may keep its mark only while no truss outside
// the edited list carries it. Here the outside T1 was not cut, so the cut one has to take another
// mark.
TEST_F(ChangedLittra, AMarkStillUsedOutsideIsGivenUpAndOneUsedOnlyByTheEditedTrussesStays)
{
    CRWall* pWall = pCuttingWall();
    CRTruss* pCut = pAddTruss(CGPoint(500, -3000), CGPoint(500, 3000), "T1");
    CRTruss* pOutside = pAddTruss(CGPoint(5000, -3000), CGPoint(5000, 3000), "T1");
    CObArray aWalls, aTrusses;
    aWalls.Add(pWall);
    aTrusses.Add(pCut);
    ASSERT_EQ(nRegroupChangedLittra(aWalls, aTrusses, &m_doc), 1);
    EXPECT_NE(pCut->m_strMark, "T1");
    EXPECT_EQ(pOutside->m_strMark, "T1");

    // Two edited trusses of one mark and nobody else: the first keeps it.
    TearDown();
    SetUp();
    pWall = pCuttingWall();
    CRTruss* pFirst = pAddTruss(CGPoint(500, -3000), CGPoint(500, 3000), "T1");
    // The lower-case mark is deliberate: marks that differ only in case count as the same, so the
    // second truss must be renamed. The check below compares in upper case, so a new mark that was
    // only a respelling would fail.
    CRTruss* pSecond = pAddTruss(CGPoint(1500, -2000), CGPoint(1500, 2500), "t1");
    EXPECT_EQ(nRegroup(pWall), 2);
    EXPECT_EQ(pFirst->m_strMark, "T1");
    EXPECT_NE(pSecond->m_strMark.MakeUpper(), "T1");
}

// The snapshot does its work when it is destroyed, which is why the marks change inside the inner
// block and the dimensions are checked after it. The truss without a design file goes from its own
// 245 to the document's 195, and the other keeps 245.
TEST_F(ChangedLittra, ATrussThatLostItsDesignFileTakesTheDocumentDefaults)
{
    CRTruss* pTruss = pAddTruss(CGPoint(0, 0), CGPoint(6000, 0), "T1");
    CRTruss* pKept = pAddTruss(CGPoint(0, 1000), CGPoint(6000, 1000), "T2");
    m_doc.pGetDimensions()->vSetDim(0, 195);
    for (CRTruss* p : {pTruss, pKept})
    {
        p->m_Dimensions.vSetDim(0, 245);
        p->m_nDesignState = 2;
    }
    CObArray aTrusses;
    aTrusses.Add(pTruss);
    {
        CRMarkSnapshot snapshot(&m_doc, aTrusses);
        // This truss is already in the snapshot through the array given to the constructor, so
        // adding it again must not count. Only pKept is new, which makes 2.
        snapshot.vAddTruss(pTruss);
        snapshot.vAddTruss(pKept);
        EXPECT_EQ(snapshot.m_aTrusses.GetSize(), 2) << "no truss twice";
        pTruss->vSetMark("T9");
        pKept->m_strMark = "T8";
        ASSERT_FALSE(pTruss->bHasDesignFile());
    }
    EXPECT_EQ(pTruss->m_Dimensions.nGetDim(0), 195);
    EXPECT_EQ(pKept->m_Dimensions.nGetDim(0), 245) << "still has its design file";
}

TEST_F(ChangedLittra, PiecesOfASplitShareANewMarkWhenTheirSpansAgree)
{
    CRTruss* pSource = pAddTruss(CGPoint(0, 0), CGPoint(6000, 0), "T1");
    // The pieces belong to these unique_ptrs and not to the document. Renaming puts them into the
    // document's array for a time and must take them out again, or TearDown would delete them a
    // second time.
    auto aPieces = std::vector<std::unique_ptr<CRTruss>>();
    CObArray aSources, aAll;
    aSources.Add(pSource);
    CGCArray<CRTrussAr> aGroups;
    aGroups.Add(new CRTrussAr);
    // Both pieces span 3000, from 0 to 3000 and from 3000 to 6000, against 6000 for the source.
    // They match each other but not the source, hence one shared new mark.
    for (double x : {0.0, 3000.0})
    {
        aPieces.push_back(std::make_unique<CRTruss>(&m_doc, nGetFlatTypeIndex(0, 0)));
        aPieces.back()->vSetPnt(0, CGPoint(x, 1000));
        aPieces.back()->vSetPnt(1, CGPoint(x + 3000, 1000));
        aPieces.back()->m_strMark = "T1";
        aAll.Add(aPieces.back().get());
        aGroups[0]->Add(aPieces.back().get());
    }
    CRChangedLittra littra(&m_doc);
    littra.vRemarkAfterSplit(aSources, aAll, aGroups);
    EXPECT_EQ(pSource->m_strMark, "T1") << "the only truss of its mark keeps it";
    EXPECT_EQ(aPieces[0]->m_strMark, aPieces[1]->m_strMark);
    EXPECT_NE(aPieces[0]->m_strMark, "T1");
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 1) << "the pieces were in the document only for a while";

    // One piece of the source's span takes the source's mark.
    aGroups[0]->RemoveAt(1);
    // The piece now spans 6000 like the source. It enters this call with the new mark from the
    // first one, so getting T1 shows that the mark is handed back and not just left in place.
    aPieces[0]->vSetPnt(1, CGPoint(6000, 1000));
    aAll.RemoveAt(1);
    littra.vRemarkAfterSplit(aSources, aAll, aGroups);
    EXPECT_EQ(aPieces[0]->m_strMark, "T1");
}

// The trimmer stands at x = 1500 from y = -1000 to y = 1000. L1 runs on to x = 3000 and is split
// there. L2 passes it by only 1650 - 1500 = 150, so its end is pulled back and no piece is made:
// three trusses become four, not five.
TEST_F(ChangedLittra, ATrimmerSplitsTheTrussesCrossingItOrTakesAnEndCloseBy)
{
    CRTruss* pTrimmer = pAddTruss(CGPoint(1500, -1000), CGPoint(1500, 1000), "H1", 0, 1);
    CRTruss* pTruss = pAddTruss(CGPoint(0, 0), CGPoint(3000, 0), "L1", 0, 2);
    CRTruss* pNear = pAddTruss(CGPoint(-1000, 500), CGPoint(1650, 500), "L2", 0, 2);
    CObArray aTrusses;
    aTrusses.Add(pTruss);
    aTrusses.Add(pNear);
    CRChangedLittra littra(&m_doc);
    littra.nRegroupAroundOpenings(aTrusses, pTrimmer);

    ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 4);
    CRTruss* pNew = pTrussAt(3);
    ExpectNear2D(*pTruss->pGetPnt(1), 1500, 0);
    // Both parts must point to the trimmer at the end that meets it: end 1 of the source and end 0
    // of the new piece.
    EXPECT_EQ(pTruss->pGetEndObject(1), pTrimmer);
    EXPECT_EQ(pTruss->nGetEndCode(1), 2);
    ExpectNear2D(*pNew->pGetPnt(0), 1500, 0);
    ExpectNear2D(*pNew->pGetPnt(1), 3000, 0);
    EXPECT_EQ(pNew->pGetEndObject(0), pTrimmer);
    EXPECT_EQ(pNew->m_Type, CRTrussType(5, 2)) << "a jack truss beside a hip trimmer goes loose";
    EXPECT_FALSE(pNew->m_strMark.IsEmpty());

    ExpectNear2D(*pNear->pGetPnt(1), 1500, 500, "the end 150 past the trimmer moves onto it");
    EXPECT_EQ(pNear->pGetEndObject(1), pTrimmer);
    EXPECT_EQ(pNear->nGetEndCode(1), 2);
}

// The same trimming is reached here through the document's model update. The last two cases use
// the same truss type and differ only in the opening level, so that level alone makes a main truss
// a trimmer.
TEST_F(ChangedLittra, TheModelUpdateHangsTheMembersATrimmerRunsThroughOnIt)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        int nOpeningLevel;
        INT_PTR nTrusses;
    } aCases[] = {
        {"a trimmer member", 5, 15, 0, 4},
        {"a truss carrying ceiling openings", 0, 0, 1, 4},
        {"an ordinary main truss trims nothing", 0, 0, 0, 3},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        CRTruss* pTrimmer = pAddTruss(CGPoint(1500, -1000), CGPoint(1500, 1000), "X1", c.nFamily, c.nVariant);
        pTrimmer->vSetOpeningLevel(c.nOpeningLevel);
        CRTruss* pRafter = pAddTruss(CGPoint(0, 0), CGPoint(3000, 0), "R1", 5, 0);
        // A main truss is never cut by a trimmer.
        pAddTruss(CGPoint(0, 600), CGPoint(3000, 600), "T1", 0, 0);
        m_doc.vUpdateModel(8);
        ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), c.nTrusses);
        if (c.nTrusses == 3)
        {
            ExpectNear2D(*pRafter->pGetPnt(1), 3000, 0);
            continue;
        }
        ExpectNear2D(*pRafter->pGetPnt(1), 1500, 0);
        EXPECT_EQ(pRafter->pGetEndObject(1), pTrimmer);
        ExpectNear2D(*pTrussAt(3)->pGetPnt(1), 3000, 0);
        // Updating again must change nothing. Both parts of the rafter now end at x = 1500, and a
        // second split there would add trusses with every update.
        m_doc.vUpdateModel(8);
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), c.nTrusses) << "members ending at the trimmer stay as they are";
    }
}

// The order follows the distance from the truss's point 0 at y = -3000: the walls at -2000, 0 and
// 1000, which were added as numbers 1, 2 and 0. The sort works in place, so aWalls keeps the order
// of adding for comparison.
TEST_F(ChangedLittra, WallsAreTakenFromTheFarEndOfTheTruss)
{
    CRTruss* pTruss = pAddTruss(CGPoint(500, -3000), CGPoint(500, 3000), "T1");
    CObArray aWalls;
    for (double y : {1000.0, -2000.0, 0.0})
        aWalls.Add(pAddWall(0, y, 2000, y));
    CObArray aSorted;
    aSorted.Append(aWalls);
    CRChangedLittra(&m_doc).vSortWalls(pTruss, aSorted);
    EXPECT_EQ(aSorted.GetAt(0), aWalls.GetAt(1));
    EXPECT_EQ(aSorted.GetAt(1), aWalls.GetAt(2));
    EXPECT_EQ(aSorted.GetAt(2), aWalls.GetAt(0));
}

// Only what the active window shows is split: a wall or a truss on a layer
// hidden there keeps the truss whole, unless "all layers" shows its layer.
class ChangedLittraLayers : public CommandViewTest
{
};

TEST_F(ChangedLittraLayers, OnlyWallsAndTrussesTheActiveWindowShowsTakePart)
{
    CChildFrame* pFrame = nullptr;
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    m_pDoc->pGetCommon()->vSetReal(66, 600.0);
    CRLayers* pLayers = m_pDoc->pGetLayers();
    pLayers->vSetCurrentOnly(false);
    const int nCurrent = pLayers->nAddLayer("current", false);
    // The visible flag is off for this layer, yet what lies on it takes part, because the line
    // below makes it the window's current layer.
    pLayers->vSetLayer(nCurrent, "current", false, false);
    pFrame->m_nCurLayer = nCurrent;
    // The walls only point to this type, so it is declared outside the loops and outlives each of
    // them.
    CRWallType type;
    CArray<double, double> aWallLayers;
    aWallLayers.Add(0.0);
    aWallLayers.Add(200.0);
    type.vSetGeometry(200.0, aWallLayers, CRWallType::KIND_OUTER);
    struct Case
    {
        const char* szName;
        bool bVisible, bBackground, bTrussOnIt;
        bool bSplitAlone, bSplitWithAllLayers;
    };
    // Showing all layers brings back a hidden normal layer but not a hidden background one, so the
    // two results differ only in the rows with a hidden normal layer.
    const Case aCases[] = {
        {"wall on a shown normal layer", true, false, false, true, true},
        {"wall on a hidden normal layer", false, false, false, false, true},
        {"wall on a shown background layer", true, true, false, true, true},
        {"wall on a hidden background layer", false, true, false, false, false},
        {"truss on a hidden normal layer", false, false, true, false, true},
        {"truss on a hidden background layer", false, true, true, false, false},
    };
    for (const Case& c : aCases)
    {
        const int nLayer = pLayers->nAddLayer(c.szName, c.bBackground);
        pLayers->vSetLayer(nLayer, c.szName, c.bVisible, c.bBackground);
        for (bool bAllLayers : {false, true})
        {
            SCOPED_TRACE(std::string(c.szName) + (bAllLayers ? ", all layers shown" : ""));
            pFrame->vSetShowFlag(26, bAllLayers ? 1 : 0);
            // Wall and truss are built anew for both settings of the flag, since a split in the
            // first pass would leave a shortened truss for the second.
            auto* pWall = new CRWall;
            pWall->vSetDefaults();
            pWall->pWallType = &type;
            pWall->PntStart = CGPoint(0, 0);
            pWall->PntEnd = CGPoint(2000, 0);
            pWall->bCutTruss = 1;
            for (short n = 0; n < 2; ++n)
                pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
            m_pDoc->pGetWallAr()->Add(pWall);
            auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
            pTruss->vSetPnt(0, CGPoint(500, -3000));
            pTruss->vSetPnt(1, CGPoint(500, 3000));
            pTruss->m_dWidth = 45.0;
            pTruss->m_nPlies = 1;
            pTruss->m_strMark = "T1";
            m_pDoc->pGetTrussAr()->Add(pTruss);
            // Only one of the two goes on the layer under test. The other lies on the current
            // layer, which is shown, so the result depends on the tested layer alone.
            pWall->vSetLayer(short(c.bTrussOnIt ? nCurrent : nLayer));
            pTruss->vSetLayer(short(c.bTrussOnIt ? nLayer : nCurrent));
            CObArray aWalls, aTrusses;
            aWalls.Add(pWall);
            aTrusses.Add(pTruss);
            const bool bSplit = nRegroupChangedLittra(aWalls, aTrusses, m_pDoc) > 0;
            EXPECT_EQ(bSplit, bAllLayers ? c.bSplitWithAllLayers : c.bSplitAlone);
            // This fixture does not share the truss clean-up of the other one, so the truss and
            // its possible pieces are freed here. The wall is taken out of the document's array
            // before it is deleted, so no dangling pointer stays behind for the next pass.
            for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
                delete m_pDoc->pGetTrussAr()->GetAt(i);
            m_pDoc->pGetTrussAr()->RemoveAll();
            m_pDoc->pGetWallAr()->RemoveAll();
            delete pWall;
        }
    }
}

} // namespace
