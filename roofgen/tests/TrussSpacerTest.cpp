// Truss places around openings: a line clipped at the feet of a point list
// keeps the piece that holds the kept point, running from the end it kept.
#include "roofgen/RTrussSpacer.h"

#include "core/GPointArray.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace trussspacertest
{
struct ClipCase
{
    const char* pszName;
    std::initializer_list<CGPoint> aFeet;
    CGPoint ptKept;
    CGPoint ptStart, ptEnd;
};

TEST(TrussSpacer, AClippedLineKeepsThePieceOfItsKeptPointFromTheEndItKept)
{
    const ClipCase aCases[] = {
        {"kept before the foot: from the start", {CGPoint(400, 50)}, CGPoint(200, 0), CGPoint(0, 0), CGPoint(400, 0)},
        {"kept past the foot: from the end", {CGPoint(400, 50)}, CGPoint(700, 0), CGPoint(1000, 0), CGPoint(400, 0)},
        {"between two feet", {CGPoint(300, 10), CGPoint(600, -10)}, CGPoint(450, 0), CGPoint(300, 0), CGPoint(600, 0)},
        {"a point beyond the line cuts nothing", {CGPoint(1200, 0)}, CGPoint(700, 0), CGPoint(0, 0), CGPoint(1000, 0)},
    };
    const CRTrussSpacer spacer(false);
    for (const ClipCase& c : aCases)
    {
        CGPointArray aPolygon;
        for (const CGPoint& p : c.aFeet)
            aPolygon.Add(p);
        CGLine line(CGPoint(0, 0), CGPoint(1000, 0));
        spacer.vClipLineAtPolygon(line, c.ptKept, aPolygon);
        EXPECT_TRUE(line.m_ptStart.bNear2D(c.ptStart)) << c.pszName << ": starts at " << line.m_ptStart.x;
        EXPECT_TRUE(line.m_ptEnd.bNear2D(c.ptEnd)) << c.pszName << ": ends at " << line.m_ptEnd.x;
    }
}
} // namespace trussspacertest
