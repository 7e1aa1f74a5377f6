// The laid-out boxes of many segments answer which of them may meet a box
// exactly as asking every box in turn does, whatever the boxes: narrow and
// wide, made from no segment, not finite, far from the origin.
#include "core/SegmentBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
// The yardstick for the sweep: box after box is asked, so the indexes come out ascending and
// without repeats. The vectors are compared whole, so the sweep has to give that same order too.
std::vector<size_t> aEveryMeeting(const std::vector<SSegmentBox>& aBoxes, const SSegmentBox& box)
{
    std::vector<size_t> a;
    for (size_t i = 0; i < aBoxes.size(); ++i)
        if (aBoxes[i].bMayMeet(box))
            a.push_back(i);
    return a;
}
} // namespace

TEST(SegmentBoxSweep, AnswersAsAskingEveryBoxDoes)
{
    // The fixed seed makes a build draw the same boxes on every run, so a failing ask can be
    // repeated.
    std::mt19937 random(63);
    auto dRandom = [&](double dMax) { return std::uniform_real_distribution<double>(0.0, dMax)(random); };
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    struct SCase
    {
        const char* pszName;
        double dOrigin, dSpread, dLength;
    } const cases[] = {
        {"a long house across x", 0.0, 40000.0, 6000.0},
        {"members every way", 0.0, 20000.0, 20000.0},
        {"far from the origin", 1e12, 40000.0, 6000.0},
        {"points", 0.0, 1000.0, 0.0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<SSegmentBox> aBoxes;
        for (int i = 0; i < 400; ++i)
        {
            // Only x is moved by the origin. Near 1e12 neighbouring doubles lie about 0.00012
            // apart, so sums there are rounded.
            const CGPoint a(c.dOrigin + dRandom(c.dSpread), dRandom(c.dSpread));
            CGPoint b = a + CGPoint(dRandom(1.0) < 0.5 ? dRandom(c.dLength) : 0.0, dRandom(c.dLength));
            // Boxes 7, 57, 107 and so on are as wide as the whole spread, among mostly narrower
            // ones.
            if (i % 50 == 7)
                b = a + CGPoint(c.dSpread, 10.0);
            aBoxes.emplace_back(a, b);
            if (i % 97 == 3)
                aBoxes.back() = SSegmentBox();
            if (i % 101 == 5)
                aBoxes.back() = SSegmentBox(CGPoint(dNaN, 0), CGPoint(1, 1));
            if (i % 103 == 9)
                aBoxes.back() = SSegmentBox(CGPoint(HUGE_VAL, 0), CGPoint(1, 1));
        }
        const CSegmentBoxSweep sweep(aBoxes.data(), aBoxes.size());
        for (int q = 0; q < 300; ++q)
        {
            const CGPoint a(c.dOrigin + dRandom(c.dSpread), dRandom(c.dSpread));
            SSegmentBox box(a, a + CGPoint(dRandom(1.0) < 0.3 ? dRandom(c.dLength) : 0.0, dRandom(c.dLength)));
            if (q == 0)
                box = SSegmentBox();
            if (q == 1)
                box = SSegmentBox(CGPoint(dNaN, 0), CGPoint(1, 1));
            if (q == 2)
                box = SSegmentBox(CGPoint(-HUGE_VAL, 0), CGPoint(1, 1));
            // Box 7 is one of the wide ones, so this ask equals a box in the list.
            if (q == 3)
                box = aBoxes[7];
            // The entry put in beforehand shows that vMeeting appends: had it cleared the array,
            // the erase would take away a real answer and the comparison would fail.
            std::vector<size_t> aGot = {12345};
            sweep.vMeeting(box, aGot);
            aGot.erase(aGot.begin());
            EXPECT_EQ(aGot, aEveryMeeting(aBoxes, box)) << "ask " << q;
        }
    }
}
