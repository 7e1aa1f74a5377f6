// Splitting, stepping and ordering of trussmarks, and how a mark's piece
// count falls on its trusses.
#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/IndexOrder.h"
#include "trussedit/MarkText.h"
#include "trussedit/RMarkQuantities.h"

#include <memory>
#include <vector>

// Checks the text functions that take a trussmark apart and step it, then how CRMarkQuantities
// shares a mark's pieces among its trusses, and last a sort of point indexes along a direction.
// Most tests run a table of cases through one function. The quantity tests build their trusses
// with MarkTrusses and create CRMarkQuantities only when all trusses are in place, since it is
// made from the array.
TEST(MarkText, SplitsMarksIntoPrefixNumberAndSuffix)
{
    struct Case
    {
        const char *pszMark, *pszPrefix, *pszNumber, *pszSuffix;
    } cases[] = {
        {"T12b", "T", "12", "b"}, {"AB", "A", "B", ""}, {"12", "", "12", ""},
        {"T1-2", "T1-", "2", ""}, {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        // The outputs start as "x" so that a part left unwritten shows up. An empty mark must
        // still set all three to empty.
        CString strPrefix = "x", strNumber = "x", strSuffix = "x";
        vSplitLittra(c.pszMark, strPrefix, strNumber, strSuffix);
        EXPECT_EQ(strPrefix, c.pszPrefix) << c.pszMark;
        EXPECT_EQ(strNumber, c.pszNumber) << c.pszMark;
        EXPECT_EQ(strSuffix, c.pszSuffix) << c.pszMark;
    }
}

TEST(MarkText, StepsMarksAsNumbersOrLetterSequences)
{
    // Digits step as a number and lose their padding, so T05 gives T6. Letters carry to the left
    // and each place keeps its case: az gives ba, Ba steps back to Az, and zz grows to aaa. A
    // alone steps back to Z. Any other last character moves to its neighbour in the character set,
    // as - to the full stop. A suffix after the number stays.
    struct Case
    {
        const char* pszMark;
        int nStep;
        const char* pszResult;
    } cases[] = {
        {"Z", 1, "AA"}, {"az", 1, "ba"}, {"T9", 1, "T10"}, {"T05", -1, "T4"}, {"T05", 1, "T6"},
        {"Ba", -1, "Az"}, {"zz", 1, "aaa"}, {"B", -1, "A"}, {"A", -1, "Z"}, {"A-", 1, "A."},
        {"", 1, ""}, {"T3b", 2, "T5b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strOffsetMark(c.pszMark, c.nStep), c.pszResult) << c.pszMark << " by " << c.nStep;

    CStringArray aNew;
    // Results are appended, so this entry keeps index 0 and the stepped marks start at 1. The
    // pairs carry null trusses because the marks alone are needed.
    aNew.Add("kept");
    vOffsetMarks({{"T4", nullptr}, {"T5", nullptr}}, -1, aNew);
    ASSERT_EQ(aNew.GetSize(), 3);
    EXPECT_EQ(aNew[1], "T3");
    EXPECT_EQ(aNew[2], "T4");
}

TEST(MarkText, FirstAndNextNumbers)
{
    // Both 0 and 1 count as a first number, and so does an empty one. Unlike strOffsetMark,
    // strNextNumber wraps a single letter, so z gives a and not aa.
    struct Case
    {
        const char* pszNumber;
        bool bFirst;
        const char* pszNext;
    } cases[] = {
        {"1", true, "2"}, {"0", true, "1"}, {"2", false, "3"}, {"09", false, "10"}, {"a", true, "b"},
        {"A", true, "B"}, {"b", false, "c"}, {"z", false, "a"}, {"Z", false, "A"}, {"", true, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(bIsFirstNumber(c.pszNumber), c.bFirst) << c.pszNumber;
        EXPECT_EQ(strNextNumber(c.pszNumber), c.pszNext) << c.pszNumber;
    }
}

namespace
{
struct MarkTrusses
{
    // The vector owns the trusses and the array only points to them.
    std::vector<std::unique_ptr<CRTruss>> trusses;
    CRTrussAr array;
    CRTruss* pAdd(short nPlies, const char* pszGroup = "")
    {
        trusses.push_back(std::make_unique<CRTruss>());
        CRTruss* p = trusses.back().get();
        p->m_strMark = p->m_strDesignName = "T1";
        p->m_nPlies = nPlies;
        p->m_strGroup = pszGroup;
        array.Add(p);
        return p;
    }
    // Empties the array while the trusses it points to still exist, as members are destroyed only
    // after this body.
    ~MarkTrusses() { array.RemoveAll(); }
};
} // namespace

TEST(MarkQuantities, CountsFallOnWholePliesFirst)
{
    // Seven pieces over 2 and 1 plies end as 4 and 3: the two-ply truss gets whole sets of its
    // plies and the single one takes the odd piece. Three pieces over 2 and 2 give 2 and 1, the
    // rest going to the next truss even though it is not filled. Trusses with 0 plies share as if
    // they had one.
    struct Case
    {
        const char* pszName;
        std::vector<short> plies;
        int nTotal;
        std::vector<int> counts;
    } cases[] = {
        {"five over 2, 2 and 1 plies", {2, 2, 1}, 5, {2, 2, 1}},
        {"more than the plies cover", {2, 1}, 7, {4, 3}},
        {"fewer than the plies", {2, 2}, 3, {2, 1}},
        {"single plies share the rest", {1, 1}, 3, {2, 1}},
        {"nothing to give", {2, 1}, 0, {0, 0}},
        {"trusses without plies still take pieces", {0, 0}, 3, {2, 1}},
    };
    for (const Case& c : cases)
    {
        MarkTrusses m;
        for (short n : c.plies)
            m.pAdd(n);
        CRMarkQuantities quantities(m.array);
        quantities.vDistribute(c.nTotal);
        int nSum = 0;
        for (size_t i = 0; i < c.counts.size(); ++i)
        {
            EXPECT_EQ(quantities.nGetAllocated(m.trusses[i].get()), c.counts[i]) << c.pszName << " truss " << i;
            nSum += c.counts[i];
        }
        // All trusses here have the same design name, so asking for the first one must give back
        // the whole total.
        EXPECT_EQ(quantities.nGetCountFor(m.trusses[0].get(), false, false), nSum) << c.pszName;
    }
}

TEST(MarkQuantities, CountOfADesignNameCanKeepToItsSubText)
{
    MarkTrusses m;
    CRTruss* pA = m.pAdd(1, "G1");
    CRTruss* pB = m.pAdd(1, "g1");
    CRTruss* pC = m.pAdd(1, "G2");
    CRTruss* pOther = m.pAdd(1, "G1");
    pOther->m_strDesignName = "T1b";
    CRMarkQuantities quantities(m.array);
    EXPECT_EQ(quantities.nGetCountFor(pA, false, false), 0) << "nothing distributed yet";
    // Four pieces over four single plies give one each. T1 is the design name of three trusses,
    // hence 3. Keeping to the group leaves 2 for G1, as g1 matches it without letter case, and 1
    // for G2. T1b is counted by itself.
    quantities.vDistribute(4);
    EXPECT_EQ(quantities.nGetCountFor(pA, false, false), 3);
    EXPECT_EQ(quantities.nGetCountFor(pB, true, false), 2);
    EXPECT_EQ(quantities.nGetCountFor(pC, true, true), 1);
    EXPECT_EQ(quantities.nGetCountFor(pOther, false, false), 1);
    EXPECT_EQ(quantities.nGetAllocated(nullptr), 0);
}

TEST(IndexOrder, SortsAlongADirectionKeepingTies)
{
    CGPointArray aPoints;
    for (double x : {30.0, 10.0, 20.0, 10.0, -5.0})
        aPoints.Add(CGPoint(x, 7.0, 0.0));
    CArray<int, int> aIndices;
    for (int i : {0, 1, 2, 3, 4})
        aIndices.Add(i);
    vSortIndicesAlongDir(aIndices, CGPoint(0, 0, 0), 0.0, aPoints);
    const int aExpected[] = {4, 1, 3, 2, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(aIndices[i], aExpected[i]) << i;
    // Points 1 and 3 both lie at x = 10. Turning the direction round puts the farthest point
    // first, yet 1 still comes before 3: ties keep the order they had, so the result is not simply
    // the first one reversed.
    vSortIndicesAlongDir(aIndices, CGPoint(0, 0, 0), 180.0, aPoints);
    const int aBack[] = {0, 2, 1, 3, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(aIndices[i], aBack[i]) << i;
}
