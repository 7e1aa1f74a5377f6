// The probe lines a run looker's test is run along: the top horizontal edge
// of the surface, then the line halfway down to the base.
#include "roofgen/RProbeLines.h"
#include "roofgen/tests/LookerFixture.h"

#include <vector>

namespace
{

struct Probe
{
    CGLine line;
    void* apOuts[3];
};

bool bSame(const CGPoint& a, const CGPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

class ProbeLines : public LookerDocTest
{
protected:
    // A test that answers from the list, one answer per call, and records
    // each call.
    std::vector<Probe> aCalls;
    auto Answering(std::vector<bool> aAnswers)
    {
        return [this, aAnswers](const CGLine& line, auto*... outs)
        {
            Probe probe{line, {outs...}};
            aCalls.push_back(probe);
            return aAnswers[aCalls.size() - 1];
        };
    }
};

TEST_F(ProbeLines, TheTopLineThenTheMidLineWithTheSameResultSlots)
{
    CRRoofSurface* pRect = pSurface({{0, 0, 0}, {10, 0, 0}, {10, 5, 3}, {0, 5, 3}});
    int a = 0, b = 0, c = 0;
    struct Case
    {
        std::vector<bool> aAnswers;
        bool bResult;
        bool bThree;
    };
    for (const Case& t : std::vector<Case>{{{true}, true, false},
                                           {{false, true}, true, false},
                                           {{false, false}, false, false},
                                           {{false, false}, false, true},
                                           {{false, true}, true, true}})
    {
        aCalls.clear();
        const bool bResult = t.bThree ? bProbeTopOrMidLine(pRect, Answering(t.aAnswers), &a, &b, &c)
                                      : bProbeTopOrMidLine(pRect, Answering(t.aAnswers), &a, &b);
        EXPECT_EQ(bResult, t.bResult);
        ASSERT_EQ(aCalls.size(), t.aAnswers.size());
        EXPECT_TRUE(bSame(aCalls[0].line.m_ptStart, CGPoint(10, 5, 3)));
        EXPECT_TRUE(bSame(aCalls[0].line.m_ptEnd, CGPoint(0, 5, 3)));
        if (aCalls.size() > 1)
        {
            EXPECT_TRUE(bSame(aCalls[1].line.m_ptStart, CGPoint(10, 2.5, 1.5)));
            EXPECT_TRUE(bSame(aCalls[1].line.m_ptEnd, CGPoint(0, 2.5, 1.5)));
        }
        for (const Probe& call : aCalls)
        {
            EXPECT_EQ(call.apOuts[0], &a);
            EXPECT_EQ(call.apOuts[1], &b);
            EXPECT_EQ(call.apOuts[2], t.bThree ? static_cast<void*>(&c) : nullptr);
        }
    }
}

TEST_F(ProbeLines, NoSurfaceOrNoHorizontalLineGivesFalseWithoutATest)
{
    // Heights differing by exactly 1 are not level.
    CRRoofSurface* pSloped = pSurface({{0, 0, 0}, {10, 0, 1}, {5, 5, 3}});
    int a = 0, b = 0;
    for (CRRoofSurface* p : {static_cast<CRRoofSurface*>(nullptr), pSloped})
    {
        aCalls.clear();
        EXPECT_FALSE(bProbeTopOrMidLine(p, Answering({true, true}), &a, &b));
        EXPECT_TRUE(aCalls.empty());
    }
}

TEST_F(ProbeLines, OfTwoEquallyHighLevelLinesTheFirstIsProbed)
{
    // A surface with a notch in its top: two level edges at height 3.
    CRRoofSurface* pNotched = pSurface({{0, 0, 0}, {10, 0, 0}, {10, 5, 3}, {6, 5, 3}, {5, 4, 2}, {4, 5, 3}, {0, 5, 3}});
    int a = 0, b = 0;
    aCalls.clear();
    EXPECT_TRUE(bProbeTopOrMidLine(pNotched, Answering({true}), &a, &b));
    ASSERT_EQ(aCalls.size(), 1u);
    EXPECT_TRUE(bSame(aCalls[0].line.m_ptStart, CGPoint(10, 5, 3)));
    EXPECT_TRUE(bSame(aCalls[0].line.m_ptEnd, CGPoint(6, 5, 3)));
}

} // namespace
