// The boundary of a roof plane drawn point by point or line by line: free
// ends, joins, the closed loop, its outline and orientation.
#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "core/tests/DocArchiveSupport.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RPlaneLimitLine.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kvlimitareatest
{

// Every line's next starts where it ends, and its previous ends where it starts.
void vExpectLinksOneWay(const CRPlaneLimitArea& area)
{
    for (short i = 0; i < area.nGetCount(); ++i)
    {
        const CRPlaneLimitLine* pLine = area.pGetLine(i);
        SCOPED_TRACE(i);
        // A null link is a free end and passes, so the helper serves open chains as well as closed
        // loops.
        if (pLine->m_pNext != nullptr)
        {
            EXPECT_TRUE(pLine->m_pNext->m_Pnt1.bNear2D(pLine->m_Pnt2));
            // The link back is checked too: where two lines meet head to head, the points could
            // agree while the neighbour does not name this line as its previous one.
            EXPECT_EQ(pLine->m_pNext->m_pPrev, pLine);
        }
        if (pLine->m_pPrev != nullptr)
        {
            EXPECT_TRUE(pLine->m_pPrev->m_Pnt2.bNear2D(pLine->m_Pnt1));
            EXPECT_EQ(pLine->m_pPrev->m_pNext, pLine);
        }
    }
}

TEST(PlaneLimitArea, ASquareDrawnPointByPointClosesIntoALockedLoop)
{
    CRPlaneLimitArea area;
    CRPlaneLimitLine* pOpen = nullptr;
    const std::vector<CGPoint> aCorners = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    for (const CGPoint& p : aCorners)
    {
        // Each corner ends the line being drawn and starts the next one, so an open line is left
        // over after every point but the closing one.
        EXPECT_EQ(area.nAddPnt(p, pOpen), 1);
        EXPECT_EQ(pOpen, area.m_pNew);
        EXPECT_NE(pOpen, nullptr);
    }
    // The first corner again, a little off.
    EXPECT_EQ(area.nAddPnt(CGPoint(0.3, -0.2), pOpen), 1);
    EXPECT_EQ(pOpen, nullptr);
    EXPECT_EQ(area.m_pNew, nullptr);
    // The fifth point finishes the fourth line instead of starting another, so five points make
    // four lines and the loop is locked.
    EXPECT_EQ(area.nGetCount(), 4);
    EXPECT_TRUE(area.m_bIsLocked);
    EXPECT_TRUE(area.bIsChainClosed());
    vExpectLinksOneWay(area);
    // A locked area refuses further points with 0.
    EXPECT_EQ(area.nAddPnt(CGPoint(500, 500), pOpen), 0);

    CGPointArray aOutline;
    area.vGetOutline(aOutline);
    ASSERT_EQ(aOutline.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(aOutline[i].bNear2D(aCorners[i])) << i;
    EXPECT_EQ(area.pGetChainLine(2), area.pGetLine(2));
    // nTestPnt answers 1 at a corner but 0 inside an edge; pFindLineAt is the one that finds an
    // edge from a point along it.
    EXPECT_EQ(area.nTestPnt(CGPoint(1000, 0)), 1);
    EXPECT_EQ(area.nTestPnt(CGPoint(400, 0)), 0);
    EXPECT_EQ(area.pFindLineAt(CGPoint(1000, 500)), area.pGetLine(1));
}

TEST(PlaneLimitArea, EndsAndPointsOnALineAreFoundWithTheirTolerances)
{
    CRPlaneLimitLine line;
    line.vSetPnt1(CGPoint(0, 0));
    line.vSetPnt2(CGPoint(1000, 0));
    CRPlaneLimitLine other;
    // nFreeEnd is 1 for the start, 2 for the end, 0 for no end in reach and -1 when both ends are
    // linked. The first point is about 1.03 from the end in a straight line, yet it counts with a
    // tolerance of 1.0, so straight distance is not the measure.
    struct Case { const char* pszName; CGPoint p; bool bPrevLinked; bool bFine; int nFreeEnd; } aCases[] = {
        {"0.9 from a free end", CGPoint(1000.9, 0.5), false, false, 2},
        {"0.9 from the free start", CGPoint(-0.9, 0), false, false, 1},
        {"1.1 away", CGPoint(1001.1, 0), false, false, 0},
        {"a line linked at both ends", CGPoint(1000.9, 0), true, false, -1},
        {"during a design-script run", CGPoint(1000.9, 0), false, true, 0},
        {"within the fine tolerance", CGPoint(1000.05, 0), false, true, 2},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // bPrevLinked sets both links, not just the previous one: the -1 case needs a line without
        // any free end.
        line.vSetPrev(c.bPrevLinked ? &other : nullptr);
        line.vSetNext(c.bPrevLinked ? &other : nullptr);
        if (c.bFine)
            CRPlaneLimitLine::vBeginFineEnds();
        // The fine tolerance is switched for the whole class, not for this line. EXPECT goes on
        // after a failure, so the matching vEndFineEnds still runs; an ASSERT here could leave the
        // fine ends on for later cases.
        EXPECT_EQ(line.nTestFreeEnd(c.p), c.nFreeEnd);
        if (c.bFine)
            CRPlaneLimitLine::vEndFineEnds();
    }
    line.vSetPrev(nullptr);
    line.vSetNext(nullptr);
    EXPECT_EQ(CRPlaneLimitLine::dGetEndTolerance(), 1.0);
    // The result tells where the point lies: 1 at the start, 2 at the end, 3 between them at the
    // line's height, 4 between them in plan but at another height, 0 off the line.
    EXPECT_EQ(line.nPntOnLine(CGPoint(0.4, 0.4)), 1);
    EXPECT_EQ(line.nPntOnLine(CGPoint(999.6, 0)), 2);
    EXPECT_EQ(line.nPntOnLine(CGPoint(500, 0, 0)), 3);
    EXPECT_EQ(line.nPntOnLine(CGPoint(500, 0, 5)), 4);
    EXPECT_EQ(line.nPntOnLine(CGPoint(500, 3)), 0);
}

TEST(PlaneLimitArea, LinesJoinOpenChainsAndTheLastOneClosesTheLoop)
{
    CRPlaneLimitArea area;
    CRPlaneLimitLine* pLine = nullptr;
    // nAddLine returns 1 for a line that joins no two chains, 2 when it links two chains into one
    // still open, 3 when it closes the loop and 0 when it is refused.
    EXPECT_EQ(area.nAddLine(CGPoint(0, 0), CGPoint(1000, 0), pLine), 1);
    EXPECT_EQ(area.nAddLine(CGPoint(1000, 1000), CGPoint(0, 1000), pLine), 1);
    // From the end of the first chain to the start of the second.
    EXPECT_EQ(area.nAddLine(CGPoint(1000, 0), CGPoint(1000, 1000), pLine), 2);
    EXPECT_FALSE(area.m_bIsLocked);
    // Both ends on chain ends of the same kind: the line runs round anyway.
    EXPECT_EQ(area.nAddLine(CGPoint(0, 0), CGPoint(0, 1000), pLine), 3);
    EXPECT_TRUE(area.m_bIsLocked);
    vExpectLinksOneWay(area);
    EXPECT_EQ(area.nAddLine(CGPoint(0, 0), CGPoint(5, 5), pLine), 0);
}

TEST(PlaneLimitArea, TwoChainsJoinedStartToStartKeepEveryLinkOneWay)
{
    CRPlaneLimitArea area;
    CRPlaneLimitLine* pLine = nullptr;
    // A chain of two lines starting at (0, 0), drawn as whole lines.
    area.nAddLine(CGPoint(0, 0), CGPoint(0, 1000), pLine);
    area.nAddLine(CGPoint(0, 1000), CGPoint(1000, 1000), pLine);
    // A drawn line starting on the first chain's start ...
    CRPlaneLimitLine* pOpen = nullptr;
    EXPECT_EQ(area.nAddPnt(CGPoint(0, 0), pOpen), 1);
    ASSERT_NE(pOpen, nullptr);
    // ... and ending on the start of a second two-line chain.
    area.m_pNew = nullptr;
    area.nAddLine(CGPoint(1000, 0), CGPoint(2000, 0), pLine);
    area.nAddLine(CGPoint(2000, 0), CGPoint(2000, 500), pLine);
    area.m_pNew = pOpen;
    // The drawn line now runs from one chain's start to the other's start, so one chain must be
    // turned as a whole. Turning the first gives (1000, 1000), (0, 1000), (0, 0), (1000, 0),
    // (2000, 0), (2000, 500).
    EXPECT_EQ(area.nAddPnt(CGPoint(1000, 0), pOpen), 1);
    EXPECT_EQ(pOpen, nullptr);
    vExpectLinksOneWay(area);
}

TEST(PlaneLimitArea, AClockwiseLoopIsTurnedAndRelistedInChainOrder)
{
    struct Case { const char* pszName; std::vector<CGPoint> aCorners; bool bTurned; } aCases[] = {
        {"counter-clockwise stays", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, false},
        {"clockwise turns", {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRPlaneLimitArea area;
        CRPlaneLimitLine* pLine = nullptr;
        for (size_t i = 0; i < c.aCorners.size(); ++i)
            area.nAddLine(c.aCorners[i], c.aCorners[(i + 1) % c.aCorners.size()], pLine);
        ASSERT_TRUE(area.m_bIsLocked);
        CRPlaneLimitLine* pFirst = area.pGetLine(0);
        // Copied before the turn, because pFirst stays the same object and its points change
        // places in it.
        const CGPoint ptFirstStart = pFirst->m_Pnt1;
        area.vMakeCounterClockwise();
        // The same line has to stay at place 0 in both cases, so whoever holds it as the first
        // line still does after the turn.
        EXPECT_EQ(area.pGetLine(0), pFirst);
        vExpectLinksOneWay(area);
        for (short i = 0; i + 1 < area.nGetCount(); ++i)
            EXPECT_EQ(area.pGetLine(i)->m_pNext, area.pGetLine(i + 1)) << i;
        CGPointArray aOutline;
        area.vGetOutline(aOutline);
        EXPECT_FALSE(aOutline.bIsClockwise());
        // In the clockwise case the first line (0, 0) to (0, 1000) becomes (0, 1000) to (0, 0), so
        // its start has moved; in the other case it has not.
        EXPECT_EQ(pFirst->m_Pnt1.bNear2D(ptFirstStart), !c.bTurned);
    }
}

TEST(PlaneLimitArea, ReadBackItKeepsEveryLineLinkAndTheLockButNoOpenLine)
{
    // An open chain still being drawn (its last line has only a start) and
    // a closed square, each written into a project record and read back.
    struct Case { const char* pszName; std::vector<CGPoint> aPoints; bool bLocked; } aCases[] = {
        {"open, a line being drawn", {{0, 0}, {1000, 0}, {1000, 1000}}, false},
        {"closed square", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc doc;
        CRPlaneLimitArea area;
        CRPlaneLimitLine* pOpen = nullptr;
        for (const CGPoint& p : c.aPoints)
            ASSERT_EQ(area.nAddPnt(p, pOpen), 1);
        ASSERT_EQ(area.m_bIsLocked != 0, c.bLocked);
        // m_pNew is set just in the open case: its three points give two finished lines and a
        // third that has only its start.
        ASSERT_EQ(area.m_pNew == nullptr, c.bLocked);
        std::vector<BYTE> aBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) { area.Serialize(ar); });
        CRPlaneLimitArea read;
        ASSERT_TRUE(bLoadFromDoc(doc, 589, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
        ASSERT_EQ(read.nGetCount(), area.nGetCount());
        EXPECT_EQ(read.m_bIsLocked, area.m_bIsLocked);
        // The half-drawn line does come back in the list, but no longer as the line being drawn.
        EXPECT_EQ(read.m_pNew, nullptr);
        for (short i = 0; i < area.nGetCount(); ++i)
        {
            const CRPlaneLimitLine* a = area.pGetLine(i);
            const CRPlaneLimitLine* b = read.pGetLine(i);
            // The two areas hold different line objects, so links can be compared only by the
            // place of the line they lead to.
            EXPECT_EQ(read.nIndexOf(b->m_pNext), area.nIndexOf(a->m_pNext)) << i;
            EXPECT_EQ(read.nIndexOf(b->m_pPrev), area.nIndexOf(a->m_pPrev)) << i;
            EXPECT_EQ(b->m_bPnt1, a->m_bPnt1) << i;
            EXPECT_EQ(b->m_bPnt2, a->m_bPnt2) << i;
            EXPECT_TRUE(b->m_Pnt1.bEqual(a->m_Pnt1)) << i;
            // The line being drawn has no second point yet, so its coordinates mean nothing and
            // only the flag is compared.
            if (a->m_bPnt2)
                EXPECT_TRUE(b->m_Pnt2.bEqual(a->m_Pnt2)) << i;
        }
        EXPECT_EQ(read.bIsChainClosed(), c.bLocked);
    }
}

// Everything of the area the order of adding can change: each listed line's
// points, their flags and its links as list places, and the lock.
std::string strAreaState(const CRPlaneLimitArea& area)
{
    std::string str = "locked " + std::to_string(area.m_bIsLocked) + "\n";
    char sz[256];
    for (short i = 0; i < area.nGetCount(); ++i)
    {
        const CRPlaneLimitLine* p = area.pGetLine(i);
        // %a writes a double exactly, in hexadecimal, so two areas whose points differ in the last
        // bit give different text, which rounded decimals would hide.
        std::snprintf(sz, sizeof sz, "%a %a %a / %a %a %a  %d %d  next %d prev %d\n", p->m_Pnt1.x, p->m_Pnt1.y,
                      p->m_Pnt1.z, p->m_Pnt2.x, p->m_Pnt2.y, p->m_Pnt2.z, p->m_bPnt1, p->m_bPnt2,
                      iFindInArray(area.m_aLimitLines, p->m_pNext), iFindInArray(area.m_aLimitLines, p->m_pPrev));
        str += sz;
    }
    return str;
}

// nAddLine after nAddLine, as an outline was added before there was nAddLines.
int nAddOneByOne(CRPlaneLimitArea& area, const CGPointArray& aPnts, bool bClose, std::vector<int>& aAdded)
{
    const INT_PTR n = aPnts.GetSize();
    // n points make n - 1 lines, or n when the outline is closed: four corners give three lines,
    // and the fourth runs from corner 3 to corner (3 + 1) % 4 = 0. The max keeps an empty outline
    // at 0 lines instead of -1.
    const INT_PTR nLines = bClose ? n : std::max<INT_PTR>(n - 1, 0);
    int nStatus = 0;
    for (INT_PTR k = 0; k < nLines; ++k)
    {
        CRPlaneLimitLine* pLine = nullptr;
        nStatus = area.nAddLine(aPnts[k], aPnts[(k + 1) % n], pLine);
        // The first refusal ends the run, so the returned status is that of the last line tried,
        // and 0 when there was none.
        if (nStatus == 0)
            break;
        // The place is noted right after adding and later compared with places in the finished
        // area, so the comparison relies on adding not moving the lines already listed.
        aAdded.push_back(iFindInArray(area.m_aLimitLines, pLine));
    }
    return nStatus;
}

// nAddLine for each pair of ends in turn.
int nAddPairsOneByOne(CRPlaneLimitArea& area, const CGPointArray& aEnds, std::vector<int>& aAdded)
{
    int nStatus = 0;
    // A last point without a partner is left out.
    for (INT_PTR k = 0; k + 1 < aEnds.GetSize(); k += 2)
    {
        CRPlaneLimitLine* pLine = nullptr;
        nStatus = area.nAddLine(aEnds[k], aEnds[k + 1], pLine);
        if (nStatus == 0)
            break;
        aAdded.push_back(iFindInArray(area.m_aLimitLines, pLine));
    }
    return nStatus;
}

TEST(PlaneLimitArea, AnOutlineAddedAtOnceIsTheOutlineAddedLineByLine)
{
    // Corners on a lattice finer and coarser than the end tolerance, so that
    // ends meet, meet two lines at once, miss by a hair and need chains turned
    // round; some areas hold lines before the outline comes.
    struct SCase
    {
        const char* pszName;
        double dStep;
        int nSpan;
        double dOffset;
    };
    // The steps are chosen around the tolerance of 1.0: at 0.5 and 0.7 a corner has several others
    // in reach, at 0.999 its neighbours are just inside, at 1.0 exactly on the limit. The seventh
    // case runs from 1.0e8 - 2 to 1.0e8 + 1.75 and so has corners on both sides of 1.0e8.
    const SCase aCases[] = {
        {"a house on a 600 grid", 600.0, 6, 0.0},
        {"corners half a tolerance apart", 0.5, 5, 0.0},
        {"corners just inside and outside the tolerance", 0.999, 4, 0.0},
        {"points a tolerance apart on square edges", 1.0, 4, 0.0},
        {"negative corners across the zero squares", 0.7, 6, -2.1},
        {"far from the origin", 0.75, 5, 4.99999e7},
        {"beyond where ends are looked up", 0.75, 5, 1.0e8 - 2.0},
        {"far beyond", 3.0e7, 6, 9.0e7},
    };
    // The fixed seed makes a failing round come back. The rounds share one generator, so one more
    // or one fewer draw anywhere in the loop changes all later rounds.
    std::mt19937 random(70);
    int nClosed = 0, nJoined = 0, nPairsClosed = 0;
    for (const SCase& c : aCases)
        for (int bFine = 0; bFine <= 1; ++bFine)
            for (int nRound = 0; nRound < 120; ++nRound)
            {
                SCOPED_TRACE(std::string(c.pszName) + (bFine ? ", fine ends" : "") + ", round " +
                             std::to_string(nRound));
                std::uniform_int_distribution<int> corner(0, c.nSpan);
                const auto ptCorner = [&] {
                    // The height is drawn apart from the plan position, so corners that meet in
                    // plan often differ in z, and the state text shows whose height was kept.
                    return CGPoint(c.dOffset + c.dStep * corner(random), c.dOffset + c.dStep * corner(random),
                                   double(corner(random)));
                };
                CGPointArray aBefore, aPnts;
                // Up to three points, hence at most two lines, are there beforehand; with none or
                // one the area starts empty.
                for (int i = int(random() % 4); i > 0; --i)
                    aBefore.Add(ptCorner());
                const int nPnts = 2 + int(random() % 40);
                for (int i = 0; i < nPnts; ++i)
                    aPnts.Add(ptCorner());
                // Points that are not numbers or are infinite must lead both ways of adding to the
                // same result, whatever that is.
                if (nRound % 7 == 3)
                    aPnts.Add(CGPoint(std::nan(""), c.dOffset));
                if (nRound % 11 == 5)
                    aPnts.Add(CGPoint(HUGE_VAL, -HUGE_VAL));
                // Half the outlines come back to their first corner.
                if (nRound % 2 == 0)
                    aPnts.Add(aPnts[0]);
                // This is independent of the repeated first corner, so some rounds have both: in
                // round 4 the closing line runs from the first corner to itself.
                const bool bClose = nRound % 3 == 1;
                if (bFine)
                    CRPlaneLimitLine::vBeginFineEnds();
                CRPlaneLimitArea one, all;
                std::vector<int> aOne, aPre;
                nAddOneByOne(one, aBefore, false, aPre);
                nAddOneByOne(all, aBefore, false, aPre);
                const int nOne = nAddOneByOne(one, aPnts, bClose, aOne);
                CObArray aAll;
                const int nAll = all.nAddLines(aPnts, bClose, aAll);
                if (bFine)
                    CRPlaneLimitLine::vEndFineEnds();
                EXPECT_EQ(nAll, nOne);
                // An ASSERT, because the loop below reads both lists by the same index. It may
                // leave the test here, as the fine ends were already switched off above.
                ASSERT_EQ(aAll.GetSize(), INT_PTR(aOne.size()));
                for (size_t i = 0; i < aOne.size(); ++i)
                    EXPECT_EQ(iFindInArray(all.m_aLimitLines, aAll[INT_PTR(i)]), aOne[i]) << i;
                EXPECT_EQ(strAreaState(all), strAreaState(one));
                // Only rounds whose last line closes the loop count. If the loop closes earlier,
                // the locked area refuses the next line and the status ends as 0.
                nClosed += nOne == 3;
                nJoined += nOne == 2;

                // The same corners as separate lines, each given by its two
                // ends in either direction and in any order, as single lines come.
                std::vector<std::pair<CGPoint, CGPoint>> aPairs;
                // Neighbouring corners only: bClose plays no part here, so n points give n - 1
                // pairs. About a third of them are turned end for start.
                for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); ++i)
                    if (random() % 3 == 0)
                        aPairs.emplace_back(aPnts[i + 1], aPnts[i]);
                    else
                        aPairs.emplace_back(aPnts[i], aPnts[i + 1]);
                // Every fourth round keeps the outline's order, so pairs that follow one another
                // are covered as well as scattered ones.
                if (nRound % 4 != 0)
                    std::shuffle(aPairs.begin(), aPairs.end(), random);
                CGPointArray aEnds;
                for (const auto& [a, b] : aPairs)
                {
                    aEnds.Add(a);
                    aEnds.Add(b);
                }
                CRPlaneLimitArea onePair, allPairs;
                std::vector<int> aOnePair, aNone;
                // Unlike in the first half, these lines are laid before the fine ends are switched
                // on, so a fine round here adds to an area built with the normal tolerance.
                nAddOneByOne(onePair, aBefore, false, aNone);
                nAddOneByOne(allPairs, aBefore, false, aNone);
                if (bFine)
                    CRPlaneLimitLine::vBeginFineEnds();
                const int nOnePair = nAddPairsOneByOne(onePair, aEnds, aOnePair);
                CObArray aAllPairs;
                const int nAllPairs = allPairs.nAddLinePairs(aEnds, aAllPairs);
                if (bFine)
                    CRPlaneLimitLine::vEndFineEnds();
                EXPECT_EQ(nAllPairs, nOnePair);
                ASSERT_EQ(aAllPairs.GetSize(), INT_PTR(aOnePair.size()));
                for (size_t i = 0; i < aOnePair.size(); ++i)
                    EXPECT_EQ(iFindInArray(allPairs.m_aLimitLines, aAllPairs[INT_PTR(i)]), aOnePair[i]) << i;
                EXPECT_EQ(strAreaState(allPairs), strAreaState(onePair));
                nPairsClosed += nOnePair == 3;
            }
    // The lattices make every kind of ending, not only open chains.
    EXPECT_GT(nClosed, 50);
    EXPECT_GT(nJoined, 50);
    EXPECT_GT(nPairsClosed, 50);
}

TEST(PlaneLimitArea, ALongOutlineClosesAsItsLinesAddedOneByOne)
{
    // A roof of 5 000 corners round a circle: the last line closes the loop.
    CGPointArray aPnts;
    const int n = 5000;
    // Neighbouring corners are about 126 apart (2 * pi * 100000 / 5000), far beyond the end
    // tolerance, so each corner meets only its own neighbours.
    for (int i = 0; i < n; ++i)
        aPnts.Add(CGPoint(100000.0 * std::cos(2 * M_PI * i / n), 100000.0 * std::sin(2 * M_PI * i / n)));
    aPnts.Add(aPnts[0]);
    CRPlaneLimitArea one, all;
    std::vector<int> aOne;
    CObArray aAll;
    // The first corner is repeated, so bClose stays false: 5001 points already give the 5000
    // lines, and true would ask for one more.
    EXPECT_EQ(all.nAddLines(aPnts, false, aAll), 3);
    EXPECT_EQ(nAddOneByOne(one, aPnts, false, aOne), 3);
    EXPECT_EQ(aAll.GetSize(), n);
    EXPECT_TRUE(all.m_bIsLocked);
    EXPECT_EQ(strAreaState(all), strAreaState(one));
}

// Whether the chain is closed as it was first decided: each line met on the
// walk looked for from the start of the list.
bool bClosedByWalkingTheList(const CRPlaneLimitArea& area)
{
    const INT_PTR nCount = area.m_aLimitLines.GetSize();
    if (nCount == 0)
        return false;
    // Every listed line must have both links before the walk starts, as the walk follows m_pNext
    // without testing it. A previous link need only be there; where it leads is not looked at.
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        auto* pLine = static_cast<CRPlaneLimitLine*>(area.m_aLimitLines.GetAt(i));
        if (pLine == nullptr || pLine->m_pNext == nullptr || pLine->m_pPrev == nullptr)
            return false;
    }
    std::vector<bool> abVisited(size_t(nCount), false);
    auto* pFirst = static_cast<CRPlaneLimitLine*>(area.m_aLimitLines.GetAt(0));
    abVisited[0] = true;
    INT_PTR nVisited = 1;
    // The walk always ends: it stops at the first line, at a line not in the list, or at one
    // already visited, so it takes at most nCount steps. A single line linked to itself ends at
    // once and counts as closed.
    for (CRPlaneLimitLine* pLine = pFirst->m_pNext; pLine != pFirst; pLine = pLine->m_pNext)
    {
        const int i = iFindInArray(area.m_aLimitLines, pLine);
        if (i < 0 || abVisited[size_t(i)])
            return false;
        abVisited[size_t(i)] = true;
        ++nVisited;
    }
    // Lines the walk never met make the chain open. With eight lines in two rings of four it
    // visits four of eight. A line listed twice is found at its first place only, so the second
    // place is never counted.
    return nVisited == nCount;
}

TEST(PlaneLimitArea, AChainIsClosedExactlyWhenWalkingTheListFromItsStartSaysSo)
{
    // Rings listed in any order, rings with a gap, two rings, lines listed
    // twice, links to lines of no area and missing links.
    std::mt19937 random(71);
    int nClosed = 0, nOpen = 0;
    for (int nRound = 0; nRound < 4000; ++nRound)
    {
        SCOPED_TRACE(nRound);
        const int n = int(random() % 9);
        std::vector<std::unique_ptr<CRPlaneLimitLine>> aLines, aOutside;
        for (int i = 0; i < n; ++i)
            aLines.push_back(std::make_unique<CRPlaneLimitLine>());
        for (int i = 0; i < 2; ++i)
            aOutside.push_back(std::make_unique<CRPlaneLimitLine>());
        // aRing holds the order round the ring, while the area lists the lines as they stand in
        // aLines, so after the shuffle chain order and list order differ.
        std::vector<int> aRing(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            aRing[size_t(i)] = i;
        std::shuffle(aRing.begin(), aRing.end(), random);
        // In rounds 2, 7, 12 and so on, with at least four lines, the ring falls into two: seven
        // lines give one ring of places 0 to 2 and one of 3 to 6.
        const int nSplit = nRound % 5 == 2 && n > 3 ? n / 2 : n;
        for (int k = 0; k < n; ++k)
        {
            // One ring, or two when split.
            const int nStart = k < nSplit ? 0 : nSplit, nLen = k < nSplit ? nSplit : n - nSplit;
            CRPlaneLimitLine* pLine = aLines[size_t(aRing[size_t(k)])].get();
            // Wraps inside its own ring: for k = 6 in the ring from 3 with four lines, the next is
            // 3 + (3 + 1) % 4 = 3. The added nLen below keeps the step back from going negative.
            pLine->m_pNext = aLines[size_t(aRing[size_t(nStart + (k - nStart + 1) % nLen)])].get();
            pLine->m_pPrev = aLines[size_t(aRing[size_t(nStart + (k - nStart + nLen - 1) % nLen)])].get();
        }
        // Now and then a link broken, sent outside or to another line.
        for (int nSpoil = nRound % 3 == 0 ? int(random() % 3) : 0; nSpoil > 0 && n > 0; --nSpoil)
        {
            CRPlaneLimitLine* pLine = aLines[random() % size_t(n)].get();
            CRPlaneLimitLine*& pLink = random() % 2 ? pLine->m_pNext : pLine->m_pPrev;
            switch (random() % 3)
            {
            case 0: pLink = nullptr; break;
            case 1: pLink = aOutside[random() % 2].get(); break;
            // The line drawn may be the one the link already led to, so a spoiled round can still
            // be a closed one; the walk decides, not the way the round was built.
            default: pLink = aLines[random() % size_t(n)].get(); break;
            }
        }
        // This unlisted line leads back to a listed one, so code that merely follows the links
        // could come round through it; it has to notice that the line is not in the list.
        aOutside[0]->m_pNext = n > 0 ? aLines[0].get() : nullptr;
        CRPlaneLimitArea area;
        for (const auto& pLine : aLines)
            area.m_aLimitLines.Add(pLine.get());
        if (nRound % 7 == 4 && n > 0)
            area.m_aLimitLines.Add(aLines[random() % size_t(n)].get());
        // Another line comes first in the list, so the walk starts elsewhere while the links stay
        // the same.
        if (nRound % 11 == 6 && n > 1)
            std::swap(area.m_aLimitLines[0], area.m_aLimitLines[1]);
        const bool bWalked = bClosedByWalkingTheList(area);
        // EXPECT, so that a failure still reaches the RemoveAll below; the unique_ptrs own the
        // lines, and the area must not go out of scope still listing them.
        EXPECT_EQ(area.bIsChainClosed(), bWalked);
        (bWalked ? nClosed : nOpen)++;
        // The lines are the test's.
        area.m_aLimitLines.RemoveAll();
    }
    // Both answers must come up often, or a function that always gave the same one could pass
    // nearly every round.
    EXPECT_GT(nClosed, 1000);
    EXPECT_GT(nOpen, 1000);
}

} // namespace kvlimitareatest
