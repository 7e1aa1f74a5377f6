// A valley truss settles onto the ledge of the trusses below it, and new
// trusses running through existing ones are trimmed or cut on site, marked
// as the user chose.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "commands/tests/CommandTestSupport.h"
#include "designlink/ValleyTrusses.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "mainframe/AdjustTrussDlg.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "trussdata/TrussType.h"

#include <cmath>
#include <utility>

namespace
{
// A chord from its design line: thickness, point count, the (x, z) pairs,
// the face offset and the member kind.
CRChord* pChord(const char* pszLine)
{
    // In "45,2,100,0,700,0,0,4" 45 is the thickness, 2 the number of points, (100, 0) and (700, 0)
    // the points, 0 the face offset and 4 the kind. Kind 4 is used here for bottom chords, 1 and 2
    // for the two top chords. The caller owns the chord; a line that does not parse fails the test
    // but still gives a chord back.
    auto* p = new CRChord;
    p->m_strDesignLine = pszLine;
    EXPECT_TRUE(p->bParseLine(0)) << pszLine;
    return p;
}

// The helpers fit together by position: the carrier runs along y from -2000 to 4000 at x 3000, and
// a valley at y -1000 crosses it 1000 from its start, in the middle of the ledge from 0 to 2000.
// Moved to y 1000, it is 3000 along the carrier, over the ridge. Changing one helper's coordinates
// moves the cases off the ledge.
class ValleyTrusses : public CommandViewTest
{
protected:
    void TearDown() override
    {
        // The answer is set through a free function and not kept in the fixture, so it is dropped
        // here or it could reach the next test.
        vClearAdjustTrussAnswer();
        CommandViewTest::TearDown();
    }
    CRTruss* pAdd(const char* pszMark, short nFamily, short nVariant, const CGPoint& a, const CGPoint& b)
    {
        return pAddTestTruss(m_pDoc, pszMark, nFamily, nVariant, a, b);
    }
    // A common truss across the valley's path (along y, at x 3000) whose
    // bottom chord reaches 2000 beyond its top chords at both ends, at
    // height 100.
    CRTruss* pCarrier()
    {
        CRTruss* p = pAdd("C1", 0, 0, CGPoint(3000, -2000), CGPoint(3000, 4000));
        // The upper edge at 100 is the height a valley settles to. The top chords cover 2000 to
        // 4000 of the 6000, which leaves a ledge of 2000 at each end.
        p->m_aChords.Add(pChord("45,4,0,0,0,100,6000,100,6000,0,0,4"));
        p->m_aChords.Add(pChord("45,4,2000,100,3000,677,3000,777,2000,200,0,1"));
        p->m_aChords.Add(pChord("45,4,3000,677,4000,100,4000,200,3000,777,0,2"));
        return p;
    }
    // A valley along x crossing the carrier's start ledge, its bottom chord
    // with its upper edge at dTop and top chords of the given slope.
    CRTruss* pValley(double dTop, bool bSloped, const char* pszMark = "V1")
    {
        CRTruss* p = pAdd(pszMark, 0, 4, CGPoint(2000, -1000), CGPoint(4000, -1000));
        CString str;
        // The chord is 50 deep and dTop is its upper edge, the one that is brought level with the
        // ledge. The top chords below stay put whatever dTop is; the sloped ones rise 577.35 over
        // 1000, which is 30 degrees.
        str.Format("45,4,0,%g,0,%g,2000,%g,2000,%g,0,4", dTop - 50, dTop, dTop, dTop - 50);
        p->m_aChords.Add(pChord(str));
        if (bSloped)
        {
            p->m_aChords.Add(pChord("45,4,0,100,1000,677.35,1000,727.35,0,150,0,1"));
            p->m_aChords.Add(pChord("45,4,1000,677.35,2000,100,2000,150,1000,727.35,0,2"));
        }
        else
        {
            p->m_aChords.Add(pChord("45,4,0,100,1000,100,1000,150,0,150,0,1"));
            p->m_aChords.Add(pChord("45,4,1000,100,2000,100,2000,150,1000,150,0,2"));
        }
        return p;
    }
};
} // namespace

TEST_F(ValleyTrusses, TheBottomChordReachesBeyondTheTopChordsAsLedges)
{
    CRTruss* pC = pCarrier();
    CGLine l0, l1;
    // The result is a sum of bits, 1 for a ledge at the start and 2 for one at the end, so 3 means
    // both.
    ASSERT_EQ(nGetBottomChordLedges(pC, l0, l1), 3);
    EXPECT_DOUBLE_EQ(l0.m_ptStart.x, 0.0);
    EXPECT_DOUBLE_EQ(l0.m_ptEnd.x, 2000.0);
    EXPECT_DOUBLE_EQ(l1.m_ptStart.x, 4000.0);
    EXPECT_DOUBLE_EQ(l1.m_ptEnd.x, 6000.0);

    // A bottom chord 10 beyond the top chords offers no ledge there.
    CRTruss* pShort = pAdd("C2", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
    // This chord runs from 1990 to 4015 and the top chords from 2000 to 4000. The 10 at the start
    // is too short for a ledge, the 15 at the end is enough, so the result is 2.
    pShort->m_aChords.Add(pChord("45,4,1990,0,4015,0,4015,100,1990,100,0,4"));
    pShort->m_aChords.Add(pChord("45,4,2000,100,3000,677,3000,777,2000,200,0,1"));
    pShort->m_aChords.Add(pChord("45,4,3000,677,4000,100,4000,200,3000,777,0,2"));
    EXPECT_EQ(nGetBottomChordLedges(pShort, l0, l1), 2);
    CRTruss* pBare = pAdd("C3", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
    EXPECT_EQ(nGetBottomChordLedges(pBare, l0, l1), 0);

    double dMin = 500, dMax = 600;
    CRChord* pOne = pChord("45,2,100,0,700,0,0,4");
    EXPECT_EQ(nExtendChordRange(pOne, 0, dMin, dMax), 3);
    // The first call widened the range from 500..600 to 100..700, moving both limits, hence 3. The
    // same chord now lies within it and changes nothing.
    EXPECT_EQ(nExtendChordRange(pOne, 0, dMin, dMax), 0);
    // This chord was never added to a truss, so the test has to free it.
    delete pOne;
}

TEST_F(ValleyTrusses, AValleySettlesOntoTheLedgeBelowIt)
{
    const struct
    {
        const char* pszName;
        double dTop;
        bool bSloped;
        bool bMoved;
        // A valley that rises by 50 has to get shorter to stay under its 30 degree slopes: 50 /
        // tan 30 is about 86.6, so the ends go from 2000 and 4000 to about 2086.6 and 3913.4.
        // Going down by 50 moves them outwards by as much, hence the minus sign. Level chords give
        // no slope to slide along.
        double dShift; // of each end towards the middle
    } cases[] = {
        {"50 below, sloped chords slide the ends", 50.0, true, true, 50.0 / std::tan(30.0 * M_PI / 180.0)},
        {"level top chords keep the ends", 50.0, false, true, 0.0},
        {"50 above moves it down", 150.0, true, true, -50.0 / std::tan(30.0 * M_PI / 180.0)},
        {"0.05 below is left alone", 99.95, true, false, 0.0},
    };
    pCarrier();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pV = pValley(c.dTop, c.bSloped);
        double dLedge = 0.0;
        ASSERT_TRUE(bFindLedgeHeight(m_pDoc, CGLine(pV->m_Pnt[0], pV->m_Pnt[1]), dLedge));
        EXPECT_DOUBLE_EQ(dLedge, 100.0);
        EXPECT_EQ(bAdjustValleyHeight(m_pDoc, pV), c.bMoved);
        EXPECT_NEAR(pV->m_Pnt[0].x, 2000.0 + c.dShift, 0.5);
        EXPECT_NEAR(pV->m_Pnt[1].x, 4000.0 - c.dShift, 0.5);
        if (c.bMoved && c.dShift != 0.0)
            EXPECT_DOUBLE_EQ(pV->m_Pnt[0].z, 100.0);
        // One carrier serves all the cases, so each valley leaves the document before it is
        // deleted and the carrier stays.
        m_pDoc->pGetTrussAr()->RemoveAt(m_pDoc->pGetTrussAr()->GetSize() - 1);
        delete pV;
    }
}

// Two storeys: the only truss under the valley (layer 0) with a ledge is
// of the floor below (layer 1); the valley settles onto it only while
// storeys work together (setting 164 at 1).
TEST_F(ValleyTrusses, AValleySettlesOnlyOntoALedgeOfItsStorey)
{
    pCarrier()->vSetLayer(1);
    for (int nTogether : {0, 1})
    {
        SCOPED_TRACE(nTogether);
        m_pDoc->vSetCommonInt(164, nTogether);
        CRTruss* pV = pValley(50.0, true);
        // The valley is the one that moves by 50 in the test above, so with the setting at 0 only
        // the carrier's layer keeps it in place.
        EXPECT_EQ(bAdjustValleyHeight(m_pDoc, pV), nTogether == 1);
        m_pDoc->pGetTrussAr()->RemoveAt(m_pDoc->pGetTrussAr()->GetSize() - 1);
        delete pV;
    }
}

TEST_F(ValleyTrusses, OnlyValleysOverALedgeMove)
{
    CRTruss* pC = pCarrier();
    // Lies just where pValley puts a valley, over the carrier's ledge.
    CRTruss* pCommon = pAdd("T1", 0, 0, CGPoint(2000, -1000), CGPoint(4000, -1000));
    EXPECT_FALSE(bAdjustValleyHeight(m_pDoc, pCommon)) << "not a valley";
    CRTruss* pFar = pValley(50.0, true);
    pFar->m_Pnt[0].y = pFar->m_Pnt[1].y = 1000.0; // over the carrier's top chords
    EXPECT_FALSE(bAdjustValleyHeight(m_pDoc, pFar));
    CRTrussAr aCrossing;
    EXPECT_TRUE(bGetCrossingPerpendicularTrusses(m_pDoc, CGLine(pFar->m_Pnt[0], pFar->m_Pnt[1]), aCrossing));
    // The valley itself is in the document as well and lies on the line asked about, but is not
    // counted.
    ASSERT_EQ(aCrossing.GetSize(), 1) << "the common truss runs along the valley, not across it";
    EXPECT_EQ(aCrossing.pGetTruss(0), pC);
    EXPECT_FALSE(bGetCrossingPerpendicularTrusses(m_pDoc, CGLine(CGPoint(0, 0), CGPoint(0.5, 0)), aCrossing));
    // The array still held the carrier from the call before; a call that finds nothing leaves it
    // empty.
    EXPECT_EQ(aCrossing.GetSize(), 0);
}

TEST_F(ValleyTrusses, AMovedValleySharingItsMarkGetsItsOwn)
{
    pCarrier();
    CRTruss* pMoved = pValley(50.0, true);
    // The twin has to be in the document before the move, as sharing V1 with it is what gives the
    // moved valley a new mark. At y 1000 it is off the ledge.
    CRTruss* pTwin = pValley(100.0, true);
    pTwin->m_Pnt[0].y = pTwin->m_Pnt[1].y = 1000.0;
    ASSERT_TRUE(bAdjustValleyHeight(m_pDoc, pMoved));
    EXPECT_NE(pMoved->m_strMark, "V1");
    EXPECT_EQ(pTwin->m_strMark, "V1");
    EXPECT_EQ(pMoved->pGetEndObject(0), nullptr);
}

TEST_F(ValleyTrusses, WhichNewTrussesCrossAnExistingOne)
{
    CRTruss* pE = pAdd("E1", 0, 0, CGPoint(0, 3000), CGPoint(10000, 3000));
    const struct
    {
        const char* pszName;
        short nFamily, nVariant;
        CGPoint a, b;
        bool bLinked;
        bool bCrosses;
    } cases[] = {
        {"runs through", 0, 0, CGPoint(5000, 0), CGPoint(5000, 6000), false, true},
        {"ends on its line", 0, 0, CGPoint(5000, 0), CGPoint(5000, 3000), false, false},
        {"linked to it", 0, 0, CGPoint(5000, 0), CGPoint(5000, 6000), true, false},
        {"a valley is never trimmed", 0, 4, CGPoint(5000, 0), CGPoint(5000, 6000), false, false},
        {"misses it", 0, 0, CGPoint(12000, 0), CGPoint(12000, 6000), false, false},
    };
    for (const auto& c : cases)
    {
        CRTruss* pNew = pAdd("N1", c.nFamily, c.nVariant, c.a, c.b);
        // Same geometry as the first case, so the link alone keeps it from counting as crossing. A
        // link at one end is enough.
        if (c.bLinked)
            pNew->vSetEndObject(1, pE);
        EXPECT_EQ(bNewTrussCrosses(pE, pNew, pE->m_Pnt[0], pE->m_Pnt[1]), c.bCrosses) << c.pszName;
    }
}

TEST_F(ValleyTrusses, TwinsKeepOneNewMarkOnlyWithTheSameLength)
{
    CRTruss* pFirst = pAdd("N1", 0, 0, CGPoint(0, 0), CGPoint(0, 6000));
    CStringArray aOld;
    CRTrussAr aRemarked;
    // The two lists run in step: entry i of aOld is the mark that truss i of aRemarked had before.
    // The new mark is read from the truss itself, here T7. The old one is given in lower case and
    // still has to match N1.
    aOld.Add("n1");
    aRemarked.Add(pFirst);
    pFirst->m_strMark = "T7";
    const struct
    {
        const char* pszName;
        const char* pszMark;
        double dLength;
        bool bTwin;
    } cases[] = {
        {"same mark, same length", "N1", 6000.0, true},
        {"within 1", "N1", 6000.9, true},
        {"2 longer", "N1", 6002.0, false},
        {"other mark", "N2", 6000.0, false},
    };
    for (const auto& c : cases)
    {
        CRTruss* p = pAdd(c.pszMark, 0, 0, CGPoint(100, 0), CGPoint(100, c.dLength));
        CString strMark;
        EXPECT_EQ(bFindRemarkedTwin(aOld, aRemarked, p, strMark), c.bTwin) << c.pszName;
        if (c.bTwin)
            EXPECT_EQ(strMark, "T7") << c.pszName;
    }
    aOld.Add("N2");
    CString strMark;
    EXPECT_FALSE(bFindRemarkedTwin(aOld, aRemarked, pFirst, strMark)) << "lists of unequal length";
}

TEST_F(ValleyTrusses, TheMarkingQuestionStartsOnCuttingOffOnSiteOnlyUnderABritishCode)
{
    // 3 is British, 15 South African, 9 neither.
    for (const auto& c : {std::pair {short(3), 1028}, std::pair {short(15), 1026}, std::pair {short(9), 1026}})
    {
        SCOPED_TRACE(c.first);
        m_pDoc->eDesignCode = c.first;
        const int nChecked = c.second;
        CKvTestDriver::AnswerDialog(CRAdjustTrussDlg::IDD, [nChecked](CKvDialogScript& s) {
            // The script presses OK without touching a button, so the answers read below come from
            // the button that is checked at the start: 1028 gives cutting off on site, 1026 a
            // unique mark.
            EXPECT_EQ(s.GetCheck(nChecked), UINT(BST_CHECKED));
            s.Ok();
        });
        bool bUnique = false, bOnSite = false;
        EXPECT_TRUE(bAskAdjustTrusses(bUnique, bOnSite));
        EXPECT_EQ(bOnSite, nChecked == 1028);
        EXPECT_EQ(bUnique, nChecked == 1026);
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
    }
}

TEST_F(ValleyTrusses, TrimmingNewTrussesMarksThemAsChosen)
{
    pAdd("E1", 0, 0, CGPoint(0, 3000), CGPoint(10000, 3000));
    const struct
    {
        const char* pszName;
        int nAnswer; // -1: cancel in the dialog
        double dSecondLength;
        bool bResult;
        int nNewMarks;
    } cases[] = {
        {"unique, twins share one new mark", CRAdjustTrussDlg::nUniqueMark, 6000.0, true, 1},
        {"unique, lengths 2 apart get two", CRAdjustTrussDlg::nUniqueMark, 6002.0, true, 2},
        {"same trussmark keeps the marks", CRAdjustTrussDlg::nSameMark, 6000.0, true, 0},
        {"cancel changes nothing", -1, 6000.0, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTrussAr aNew;
        aNew.Add(pAdd("N1", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000)));
        // The two differ in the part that the trim keeps.
        aNew.Add(pAdd("N1", 0, 0, CGPoint(4000, 6000.0 - c.dSecondLength), CGPoint(4000, 6000)));
        if (c.nAnswer >= 0)
            vSetAdjustTrussAnswer(c.nAnswer);
        else
            CKvTestDriver::AnswerDialog(CRAdjustTrussDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
        EXPECT_EQ(bTrimNewTrusses(aNew, CGPoint(3000, 0)), c.bResult);
        // Cleared in every round, so that no set answer is left for the case that cancels in the
        // dialog itself.
        vClearAdjustTrussAnswer();
        CStringArray aMarks;
        for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
        {
            const CString& str = aNew.pGetTruss(i)->m_strMark;
            bool bListed = str == "N1";
            for (INT_PTR k = 0; k < aMarks.GetSize() && !bListed; ++k)
                bListed = aMarks[k] == str;
            if (!bListed)
                aMarks.Add(str);
        }
        // Counts the different marks other than N1. The 2 for unequal lengths means that both
        // trusses were re-marked: unlike in vTrimCrossingTrusses, the last truss with the old mark
        // does not keep it here.
        EXPECT_EQ(aMarks.GetSize(), c.nNewMarks);
        // The trusses stay in the document, so their marks are changed to keep them from sharing
        // N1 with those of the next case.
        for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
            aNew.pGetTruss(i)->m_strMark = "X";
    }
    CRTrussAr aNone;
    aNone.Add(pAdd("N9", 0, 0, CGPoint(20000, 0), CGPoint(20000, 6000)));
    // At x 20000 the truss is past E1's end at 10000. The result is false here as it is after a
    // cancel, so a caller cannot tell the two apart by it.
    EXPECT_FALSE(bTrimNewTrusses(aNone, CGPoint(0, 0))) << "nothing crossed, nothing asked";
}
