// Splitting trusses by a line, at a point and by a crossing truss, and the
// trusses a truss runs through.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "commands/tests/CommandTestSupport.h"
#include "core/GPointArray.h"
#include "designlink/TrussSplit.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/AdjustTrussDlg.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

namespace
{
// The tests draw trusses straight into the document's list, call a split, trim or crossing
// function and read ends, marks and links back from the same objects. A truss is in the document's
// list, or in m_aSetAside until TearDown, or deleted by the test that took it out of the list. A
// new test that removes a truss has to pick one of the last two.
class TrussSplit : public CommandViewTest
{
protected:
    void TearDown() override
    {
        vClearAdjustTrussAnswer();
        // The document deletes them with its own when its window closes.
        for (INT_PTR i = 0; i < m_aSetAside.GetSize(); ++i)
            m_pDoc->pGetTrussAr()->Add(m_aSetAside[i]);
        // The base class comes last: the set-aside trusses have to be back in the document's list
        // by then, or nothing would delete them.
        CommandViewTest::TearDown();
    }
    // Empties the document's truss list for the next case; the trusses stay
    // alive, as lists the split filled may still point at them.
    void vSetTrussesAside()
    {
        CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
        // Appended before the list is emptied, since the array holds plain pointers and RemoveAll
        // would drop the last ones to these trusses. Append also keeps what earlier cases set
        // aside, so a test can call this once per case.
        m_aSetAside.Append(aTrusses);
        aTrusses.RemoveAll();
    }
    CRTruss* pAdd(const char* pszMark, short nFamily, short nVariant, const CGPoint& a, const CGPoint& b)
    {
        CRTruss* p = pAddTestTruss(m_pDoc, pszMark, nFamily, nVariant, a, b);
        // With a width of 45 the faces of a truss lie 22.5 either side of its middle; the case
        // ends at y -22.5 and 22.5 in the crossing test are written for this value.
        p->m_dWidth = 45;
        return p;
    }
    INT_PTR nTrusses() { return m_pDoc->pGetTrussAr()->GetSize(); }
    // The tests take the last truss as the new half, which holds as long as a split appends to the
    // list and nothing else is added in between. The list must not be empty, or the index would be
    // -1.
    CRTruss* pLast() { return m_pDoc->pGetTrussAr()->pGetTruss(nTrusses() - 1); }
    CObArray m_aSetAside;
};
} // namespace

TEST_F(TrussSplit, ALineSplitsTheSelectedTrussesItCrosses)
{
    CRTruss* pT = pAdd("T1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pOther = pAdd("T2", 0, 0, CGPoint(0, 2000), CGPoint(6000, 2000));
    CObArray aSelection;
    aSelection.Add(pT);
    // The line runs from y 3000 down to 2500 and so stays above T1 at 0 and T2 at 2000.
    EXPECT_EQ(nSplitTrussesByLine(CGLine(CGPoint(2500, 3000), CGPoint(2500, 2500)), aSelection, m_pDoc), 0);
    EXPECT_EQ(nTrusses(), 2) << "a line that crosses nothing adds nothing";

    aSelection.Add(pOther);
    // Both trusses are selected now, and drawn on without end the line x = 2500 would meet both.
    // As a segment it spans y -1000 to 1000, so it reaches T1 at y 0 but not T2 at y 2000, and the
    // count is 1.
    ASSERT_EQ(nSplitTrussesByLine(CGLine(CGPoint(2500, -1000), CGPoint(2500, 1000)), aSelection, m_pDoc), 1)
        << "only the selected truss the segment crosses";
    ASSERT_EQ(nTrusses(), 3);
    CRTruss* pNew = pLast();
    EXPECT_NEAR(pT->m_Pnt[0].x, 0.0, 1e-6);
    EXPECT_NEAR(pT->m_Pnt[1].x, 2500.0, 1e-6) << "the split truss keeps its start";
    EXPECT_NEAR(pNew->m_Pnt[0].dDist(CGPoint(2500, 0)) + pNew->m_Pnt[1].dDist(CGPoint(6000, 0)) +
                    pNew->m_Pnt[1].dDist(CGPoint(2500, 0)) + pNew->m_Pnt[0].dDist(CGPoint(6000, 0)),
                2 * 3500.0, 1e-6)
        << "the new truss takes the rest, whichever way it faces";
    EXPECT_EQ(pT->nGetEndState(1), 0);
}

TEST_F(TrussSplit, APointSplitsAtItsFootAndWallPanelsGetTheirJoint)
{
    // The joint depends on the family alone, as both cases have the same geometry: family 0 gets
    // end detail 1, family 9 gets 2.
    const struct
    {
        const char* pszName;
        short nFamily;
        int nJoint;
    } cases[] = {
        {"a truss", 0, 1},
        {"a wall panel", 9, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pT = pAdd("P1", c.nFamily, 0, CGPoint(0, 0), CGPoint(6000, 0));
        CObArray aSelection;
        // The second case draws its panel over the two halves left by the first. They stay out of
        // the split because the selection holds just this case's truss.
        aSelection.Add(pT);
        // The point is dropped square onto the truss, so (7000, 500) lands at x 7000, past the end
        // at 6000, while (1500, 500) lands at 1500 and splits there. The refused point is tried
        // first, while the truss still has its full length.
        EXPECT_EQ(nSplitTrussesAtPoint(CGPoint(7000, 500), aSelection, m_pDoc), 0) << "the foot lies beyond the end";
        ASSERT_EQ(nSplitTrussesAtPoint(CGPoint(1500, 500), aSelection, m_pDoc), 1);
        CRTruss* pNew = pLast();
        EXPECT_NEAR(pT->m_Pnt[1].x, 1500.0, 1e-6);
        EXPECT_EQ(pT->m_nEndDetail[1], c.nJoint);
        // The joint belongs to both ends that meet at the cut: end 1 of the kept half and end 0 of
        // the new one.
        EXPECT_EQ(pNew->m_nEndDetail[0], c.nJoint);
    }
}

TEST_F(TrussSplit, ACrossingTrussSplitsAtItsFaces)
{
    CRTruss* pT = pAdd("T1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pGirder = pAdd("G1", 0, 0, CGPoint(3000, -2000), CGPoint(3000, 2000));
    pGirder->m_nRefLine = 1;
    CGPoint p1, p2;
    // Asked before the split, while the truss still runs through the girder; afterwards its end 1
    // lies on the girder.
    vGetWebEndPoints(pT, pGirder, p1, p2);
    EXPECT_NEAR(p1.x, p2.x, 1e-6) << "both on the girder's line";
    EXPECT_NEAR(std::fabs(p1.y - p2.y), pT->dGetThickness(), 1e-6) << "where the truss's faces cross it";

    CObArray aTrusses;
    aTrusses.Add(pT);
    // The girder is in the list of trusses to split as well. The count of 1 shows that it is
    // passed over and not split by itself.
    aTrusses.Add(pGirder);
    ASSERT_EQ(nSplitTrussesByTruss(pGirder, aTrusses, m_pDoc), 1);
    CRTruss* pNew = pLast();
    EXPECT_EQ(pT->pGetEndObject(1), pGirder);
    EXPECT_EQ(pT->nGetEndCode(1), 2);
    // The new half may face either way, so the link to the girder is accepted at either of its
    // ends. For the kept half it has to be end 1, since its start does not move.
    EXPECT_EQ(pNew->pGetEndObject(0) == pGirder || pNew->pGetEndObject(1) == pGirder, true);
    EXPECT_NEAR(pT->m_Pnt[1].x, 3000.0, 1e-6) << "the half ends at the girder, linked to it";

    // The valley meets the girder at (3000, 1000), well inside both, so the 0 comes from its
    // variant 4 and not from its position.
    CRTruss* pValley = pAdd("V1", 0, 4, CGPoint(0, 1000), CGPoint(6000, 1000));
    aTrusses.RemoveAll();
    aTrusses.Add(pValley);
    EXPECT_EQ(nSplitTrussesByTruss(pGirder, aTrusses, m_pDoc), 0) << "a valley is not split";
}

TEST_F(TrussSplit, CrossingTrussesRunThroughBothFaces)
{
    CRTruss* pT = pAdd("T1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
    // A truss counts as crossing when it reaches both faces of T1, at y -22.5 and 22.5. Coming
    // from y -1000, one that stops at -22.5 has met the near face only and does not count; one
    // that stops at 22.5 has gone through the near face and touches the far one, which is enough.
    const struct
    {
        const char* pszName;
        short nVariant;
        CGPoint a, b;
        bool bCrossing;
    } cases[] = {
        {"right through", 0, CGPoint(2000, -1000), CGPoint(2000, 1000), true},
        {"ends on a face", 0, CGPoint(3000, -1000), CGPoint(3000, -22.5), false},
        {"through one face onto the other", 0, CGPoint(3500, -1000), CGPoint(3500, 22.5), true},
        {"a valley never", 4, CGPoint(4000, -1000), CGPoint(4000, 1000), false},
        {"beside it", 0, CGPoint(7000, -1000), CGPoint(7000, 1000), false},
    };
    for (const auto& c : cases)
    {
        CRTruss* e = pAdd(c.pszName, 0, c.nVariant, c.a, c.b);
        CRTrussAr aCrossing;
        nGetCrossingTrusses(pT, aCrossing);
        bool bFound = false;
        // The trusses of earlier cases are still in the document and may be in the result too, so
        // the loop looks for this case's truss by its address instead of counting the entries.
        for (INT_PTR i = 0; i < aCrossing.GetSize(); ++i)
            bFound = bFound || aCrossing.pGetTruss(i) == e;
        EXPECT_EQ(bFound, c.bCrossing) << c.pszName;
    }
}

TEST_F(TrussSplit, CancellingTheTrimLeavesTheTrussesAlone)
{
    CRTruss* pA = pAdd("N1", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
    CRTruss* pB = pAdd("N1", 0, 0, CGPoint(4000, 0), CGPoint(4000, 6000));
    CRTruss* pNew = pAdd("E1", 0, 0, CGPoint(0, 3000), CGPoint(10000, 3000));
    CObArray aTrusses;
    aTrusses.Add(pA);
    aTrusses.Add(pB);
    CKvTestDriver::AnswerDialog(CRAdjustTrussDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    // After a cancel the ends and marks have to be as before, which also lets the second call
    // below start from the same untrimmed trusses.
    vTrimCrossingTrusses(aTrusses, pNew, 0);
    EXPECT_EQ(pA->m_strMark, "N1");
    EXPECT_EQ(pA->m_Pnt[1].y, 6000.0);

    vSetAdjustTrussAnswer(CRAdjustTrussDlg::nUniqueMark);
    vTrimCrossingTrusses(aTrusses, pNew, 0);
    // The trusses are handled in the order of the array. At pA's turn pB still has N1, so pA is
    // re-marked; at pB's turn no other N1 is left and the mark is free to stay.
    EXPECT_NE(pA->m_strMark, "N1") << "a trimmed truss sharing its mark gets a new one";
    EXPECT_EQ(pB->m_strMark, "N1") << "the last one with the old mark keeps it";
}

TEST_F(TrussSplit, OnlySplittableTrussesLookForTheTrussesCrossingThem)
{
    // This truss crosses at x 1000 in each case and the member has the same ends each time, so
    // only the member's family and variant decide whether it is found.
    CRTruss* pThrough = pAdd("C1", 0, 0, CGPoint(1000, -2000), CGPoint(1000, 2000));
    const struct
    {
        const char* pszName;
        short nFamily, nVariant;
        bool bLooks;
    } cases[] = {
        {"main", 0, 0, true},          {"hip", 0, 1, true},      {"hip corner", 0, 5, true},
        {"flat", 0, 7, true},          {"spandrel", 7, 0, true}, {"diagonal hip", 0, 2, false},
        {"valley", 0, 4, false},       {"loose timber", 5, 0, false}, {"beam", 2, 0, false},
    };
    for (const auto& c : cases)
    {
        CRTruss* pMember = pAdd(c.pszName, c.nFamily, c.nVariant, CGPoint(0, 0), CGPoint(5000, 0));
        CRTrussAr aCrossing;
        nGetCrossingTrusses(pMember, aCrossing);
        bool bFound = false;
        for (INT_PTR i = 0; i < aCrossing.GetSize(); ++i)
            bFound = bFound || aCrossing.pGetTruss(i) == pThrough;
        EXPECT_EQ(bFound, c.bLooks) << c.pszName;
        // Taken out of the list before it is deleted, so that the document never holds a dead
        // pointer. The member is the last entry, as nothing was added after it.
        m_pDoc->pGetTrussAr()->RemoveAt(m_pDoc->pGetTrussAr()->GetSize() - 1);
        delete pMember;
    }
}

TEST_F(TrussSplit, TrimmingKeepsTheChosenSideOfTheNewTruss)
{
    vSetAdjustTrussAnswer(CRAdjustTrussDlg::nSameMark);
    // The new truss runs along +x, so its left side is +y. Side 1 keeps the part from about y 0 to
    // 2000 of the crossed truss, side 0 the part from -2000 to about 0.
    for (int nSide : {1, 0})
    {
        CRTruss* pCrossed = pAdd("C1", 0, 0, CGPoint(1000, -2000), CGPoint(1000, 2000));
        CRTruss* pNew = pAdd("E1", 0, 0, CGPoint(0, 0), CGPoint(5000, 0));
        CObArray aTrusses;
        aTrusses.Add(pCrossed);
        vTrimCrossingTrusses(aTrusses, pNew, nSide);
        // The ends are compared by height and not by index, so the checks do not depend on which
        // end the trim moves.
        const double yLow = std::min(pCrossed->m_Pnt[0].y, pCrossed->m_Pnt[1].y);
        const double yHigh = std::max(pCrossed->m_Pnt[0].y, pCrossed->m_Pnt[1].y);
        SCOPED_TRACE(nSide == 1 ? "left of the new truss kept" : "right of it kept");
        EXPECT_NEAR(nSide == 1 ? yHigh : yLow, nSide == 1 ? 2000.0 : -2000.0, 1e-6);
        // The tolerance of 25 takes in half the width, 22.5, so the trimmed end may lie on the new
        // truss's line or on either of its faces.
        EXPECT_NEAR(nSide == 1 ? yLow : yHigh, 0.0, 25.0) << "the other part ends at the new truss";
        EXPECT_EQ(pCrossed->m_strMark, "C1") << "the same trussmark was chosen";
        m_pDoc->pGetTrussAr()->RemoveAll();
        delete pCrossed;
        delete pNew;
    }
}

// A truss resting on the split one goes with the half it stands on; one
// resting on the kept half stays linked to it.
TEST_F(TrussSplit, TrussesRestingOnASplitTrussStayOnTheHalfUnderThem)
{
    CRTruss* pT = pAdd("T1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pFar = pAdd("R1", 0, 0, CGPoint(5000, 0), CGPoint(5000, 3000));
    CRTruss* pNear = pAdd("R2", 0, 0, CGPoint(1000, 0), CGPoint(1000, 3000));
    // A link has two sides that must agree: the resting truss names its carrier as end object, and
    // the carrier lists the resting truss among its linked ones. Both are set here by hand, and
    // both are checked after the split.
    for (CRTruss* pResting : {pFar, pNear})
    {
        pResting->vSetEndObject(0, pT);
        pResting->nSetEndCode(0, 2);
        pT->vAddLinkedTruss(pResting);
    }
    CObArray aSelection;
    aSelection.Add(pT);
    ASSERT_EQ(nSplitTrussesByLine(CGLine(CGPoint(2500, -1000), CGPoint(2500, 1000)), aSelection, m_pDoc), 1);
    CRTruss* pNew = pLast();
    EXPECT_EQ(pFar->m_pEndObject[0], pNew) << "the far one rests on the new half";
    // iFindInArray gives an index from 0 when it finds the truss and a negative number when it
    // does not. With the split at x 2500, the truss at 5000 has to move from the old carrier's
    // list to the new one's, not just be added there.
    EXPECT_GE(iFindInArray(pNew->m_aLinkedTrusses, pFar), 0);
    EXPECT_LT(iFindInArray(pT->m_aLinkedTrusses, pFar), 0);
    EXPECT_EQ(pNear->m_pEndObject[0], pT) << "the near one keeps its carrier";
    EXPECT_GE(iFindInArray(pT->m_aLinkedTrusses, pNear), 0);
}

// Trimmed trusses of one mark take new marks: one as long as a truss already
// re-marked from the same mark takes that truss's new mark, another length
// a mark of its own; the last truss left with the old mark keeps it.
TEST_F(TrussSplit, TrimmedTrussesOfOneLengthShareTheirNewMark)
{
    const struct
    {
        const char* pszName;
        // Side 0 of a new truss along +x keeps the part below y 3000, so a later start shortens
        // what is left: starting at 500 leaves about 2500 against 3000 for pA. A change at the far
        // end would be trimmed away and make no difference.
        double dSecondStart;
        bool bShared;
    } aCases[] = {{"the same length", 0.0, true}, {"another length", 500.0, false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Without this the N1 truss kept by the first case would still be in the document, and pC
        // would no longer be the last one with that mark.
        vSetTrussesAside();
        CRTruss* pA = pAdd("N1", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
        CRTruss* pB = pAdd("N1", 0, 0, CGPoint(4000, c.dSecondStart), CGPoint(4000, 6000));
        CRTruss* pC = pAdd("N1", 0, 0, CGPoint(6000, 0), CGPoint(6000, 6000));
        CRTruss* pNew = pAdd("E1", 0, 0, CGPoint(0, 3000), CGPoint(10000, 3000));
        CObArray aTrusses;
        for (CRTruss* p : {pA, pB, pC})
            aTrusses.Add(p);
        vSetAdjustTrussAnswer(CRAdjustTrussDlg::nUniqueMark);
        vTrimCrossingTrusses(aTrusses, pNew, 0);
        EXPECT_NE(pA->m_strMark, "N1");
        EXPECT_NE(pB->m_strMark, "N1");
        EXPECT_EQ(pA->m_strMark == pB->m_strMark, c.bShared) << (LPCTSTR)pA->m_strMark << " " << (LPCTSTR)pB->m_strMark;
        // pC is trimmed to the same length as pA, yet does not take pA's new mark: with pA and pB
        // re-marked it is the last N1, and that comes first.
        EXPECT_EQ(pC->m_strMark, "N1");
    }
}

// Cut off on site, a crossed truss keeps its length: the overhang is cut
// where it stands, and its members are made again.
TEST_F(TrussSplit, CutOffOnSiteLeavesTheCrossedTrussItsLength)
{
    CRTruss* pA = pAdd("N1", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
    CRTruss* pB = pAdd("N1", 0, 0, CGPoint(4000, 0), CGPoint(4000, 6000));
    CRTruss* pNew = pAdd("E1", 0, 0, CGPoint(0, 4000), CGPoint(10000, 4000));
    CObArray aTrusses;
    aTrusses.Add(pA);
    aTrusses.Add(pB);
    vSetAdjustTrussAnswer(CRAdjustTrussDlg::nCutOffOnSite);
    vTrimCrossingTrusses(aTrusses, pNew, 0);
    for (CRTruss* p : {pA, pB})
    {
        EXPECT_DOUBLE_EQ(p->m_Pnt[0].y, 0.0);
        EXPECT_DOUBLE_EQ(p->m_Pnt[1].y, 6000.0) << "not trimmed";
        EXPECT_EQ(p->m_strMark, "N1") << "an on-site cut keeps the mark";
    }
    vSetAdjustTrussAnswer(CRAdjustTrussDlg::nSameMark);
    // The same trusses can be used again because the on-site cut left them 6000 long. Now they are
    // really shortened, to about 4000 on the side that is kept.
    vTrimCrossingTrusses(aTrusses, pNew, 0);
    EXPECT_LT(pA->m_Pnt[0].dDist(pA->m_Pnt[1]), 6000.0 - 1.0) << "trimmed at the crossing";
    EXPECT_EQ(pA->m_strMark, "N1");
    EXPECT_EQ(pB->m_strMark, "N1");
}

// Cut off on site: each crossed truss keeps its length and mark, and only
// the end nearer the crossing is cut against the new girder.
TEST_F(TrussSplit, CuttingOffOnSiteCutsTheEndNearerTheCrossing)
{
    // Overhangs are cut only under the UK and SA design codes.
    m_pDoc->eDesignCode = 15;
    // The crossing at y 4000 is 2000 from end 1 of this truss and 4000 from its end 0. For the
    // next truss it is 1000 from end 0 and 6000 from end 1. Both are trimmed with side 0, so the
    // distance picks the end to cut, not the side.
    CRTruss* pNearEnd1 = pAdd("N1", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
    CRTruss* pNearEnd0 = pAdd("N1", 0, 0, CGPoint(6000, 3000), CGPoint(6000, 10000));
    CRTruss* pNew = pAdd("E1", 0, 0, CGPoint(0, 4000), CGPoint(10000, 4000));
    // Without a sloped roof an end is cut at the girder it meets.
    pNew->vSetHasReturn(1);
    CObArray aTrusses;
    for (CRTruss* p : {pNearEnd1, pNearEnd0})
    {
        p->m_bOverhangActive = 1;
        p->vSetAllowCutOff(1);
        aTrusses.Add(p);
    }
    vSetAdjustTrussAnswer(CRAdjustTrussDlg::nCutOffOnSite);
    vTrimCrossingTrusses(aTrusses, pNew, 0);
    EXPECT_TRUE(pNearEnd1->bHasEndCut(1));
    EXPECT_FALSE(pNearEnd1->bHasEndCut(0));
    EXPECT_TRUE(pNearEnd0->bHasEndCut(0));
    EXPECT_FALSE(pNearEnd0->bHasEndCut(1));
    for (CRTruss* p : {pNearEnd1, pNearEnd0})
    {
        EXPECT_EQ(p->m_strMark, "N1") << "no new mark without the unique-mark answer";
        // The cut partner is stored for each end, under the same index as the end that was cut.
        EXPECT_EQ(p->pGetAuxData()->m_pCutPartner[p == pNearEnd1 ? 1 : 0], pNew);
    }
    EXPECT_EQ(pNearEnd1->m_Pnt[1].y, 6000.0) << "cut on site, not shortened";
    EXPECT_EQ(pNearEnd0->m_Pnt[0].y, 3000.0);
}

// Where a resting truss meets the split truss decides its carrier: at the
// split point it stays on the kept half, beyond the new half's end it rests
// on neither and is let go.
TEST_F(TrussSplit, ATrussRestingAtTheSplitPointStaysAndOneBeyondTheEndsIsLetGo)
{
    const struct
    {
        const char* pszName;
        // The resting truss meets the carrier's line here. At exactly 2500 both halves touch it
        // and the kept one wins; 0.1 further on it belongs to the new half. 7000 lies past the
        // carrier's end at 6000, so that link exists only because the test sets it.
        double x;
        int nCarrier; // 0 the kept half, 1 the new half, -1 none
    } aCases[] = {
        {"at the split point", 2500.0, 0},
        {"just past the split point", 2500.1, 1},
        {"beyond the far end", 7000.0, -1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vSetTrussesAside();
        CRTruss* pT = pAdd("T1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
        CRTruss* pResting = pAdd("R1", 0, 0, CGPoint(c.x, 0), CGPoint(c.x, 3000));
        pResting->vSetEndObject(0, pT);
        pResting->nSetEndCode(0, 2);
        pT->vAddLinkedTruss(pResting);
        // Makes sure the link is there before the split, so that a null end object afterwards is
        // the split's doing.
        ASSERT_EQ(pResting->m_pEndObject[0], pT);
        CObArray aSelection;
        aSelection.Add(pT);
        ASSERT_EQ(nSplitTrussesByLine(CGLine(CGPoint(2500, -1000), CGPoint(2500, 1000)), aSelection, m_pDoc), 1);
        CRTruss* pNew = pLast();
        CRTruss* pExpected = c.nCarrier == 0 ? pT : c.nCarrier == 1 ? pNew : nullptr;
        EXPECT_EQ(pResting->m_pEndObject[0], pExpected);
        EXPECT_EQ(iFindInArray(pT->m_aLinkedTrusses, pResting) >= 0, c.nCarrier == 0);
        EXPECT_EQ(iFindInArray(pNew->m_aLinkedTrusses, pResting) >= 0, c.nCarrier == 1);
    }
    // Handed over on its own, without the model update after a split.
    vSetTrussesAside();
    CRTruss* pKept = pAdd("T1", 0, 0, CGPoint(0, 0), CGPoint(2500, 0));
    CRTruss* pOther = pAdd("T1", 0, 0, CGPoint(2500, 0), CGPoint(6000, 0));
    CRTruss* pBeyond = pAdd("R1", 0, 0, CGPoint(7000, 0), CGPoint(7000, 3000));
    pBeyond->vSetEndObject(0, pKept);
    pKept->vAddLinkedTruss(pBeyond);
    // The halves cover x 0 to 2500 and 2500 to 6000, so a truss at 7000 fits neither. The
    // hand-over has to clear its end object as well as its entry in the old list; leaving one of
    // them would give a link with one side.
    pKept->vTransferLinksTo(pOther);
    EXPECT_EQ(pBeyond->m_pEndObject[0], nullptr) << "resting on neither half";
    EXPECT_LT(iFindInArray(pKept->m_aLinkedTrusses, pBeyond), 0);
    EXPECT_LT(iFindInArray(pOther->m_aLinkedTrusses, pBeyond), 0);
}

// A trimmed truss takes the new mark of an earlier one only when both had
// one mark before and their lengths differ by 1 or less.
TEST_F(TrussSplit, ATrimmedTrussSharesANewMarkOnlyWithOneOfItsOldMarkAndLength)
{
    const struct
    {
        const char* pszName;
        const char* pszSecondMark;
        // The shift moves both ends, so the two trusses are equally long before the trim and
        // differ only after it. The part below y 3000 is kept: a shift of 0.9 leaves it 0.9
        // shorter than pA's, within the limit of 1, and a shift of 1.5 goes beyond it. The lengths
        // compared are therefore those after trimming.
        double dShift; // of the second truss along itself
        bool bShared;
    } aCases[] = {
        {"one mark, 0.9 longer", "N1", 0.9, true},
        {"one mark, 1.5 longer", "N1", 1.5, false},
        {"another mark, the same length", "N2", 0.0, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vSetTrussesAside();
        CRTruss* pA = pAdd("N1", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
        CRTruss* pB = pAdd(c.pszSecondMark, 0, 0, CGPoint(4000, c.dShift), CGPoint(4000, 6000 + c.dShift));
        // Each old mark keeps a truss that is not trimmed.
        pAdd("N1", 0, 0, CGPoint(20000, 0), CGPoint(20000, 6000));
        // In the N2 case pB would otherwise be the last N2 and keep its mark. This truss lies past
        // the new one's end at x 10000 and is not in the list to trim, so it holds the mark
        // throughout.
        pAdd("N2", 0, 0, CGPoint(22000, 0), CGPoint(22000, 6000));
        CRTruss* pNew = pAdd("E1", 0, 0, CGPoint(0, 3000), CGPoint(10000, 3000));
        CObArray aTrusses;
        aTrusses.Add(pA);
        aTrusses.Add(pB);
        vSetAdjustTrussAnswer(CRAdjustTrussDlg::nUniqueMark);
        vTrimCrossingTrusses(aTrusses, pNew, 0);
        EXPECT_NE(pA->m_strMark, "N1");
        EXPECT_NE(pB->m_strMark, c.pszSecondMark);
        EXPECT_EQ(pA->m_strMark == pB->m_strMark, c.bShared) << (LPCTSTR)pA->m_strMark << " " << (LPCTSTR)pB->m_strMark;
    }
}
