// Triangles in space meeting or missing each other, the test that clash
// checks between solids rest on; each case is checked both ways round.
#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "view3d/Tesselator.h"

namespace
{
CGPointArray triangle(const CGPoint& a, const CGPoint& b, const CGPoint& c)
{
    CGPointArray t;
    t.Add(a);
    t.Add(b);
    t.Add(c);
    return t;
}
}

TEST(PolygonsMeet, TrianglesInSpace)
{
    // A standing triangle in the plane y = 0 over x 0..100, z 0..100.
    const CGPointArray standing = triangle(CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(0, 0, 100));
    struct Case
    {
        const char* pszName;
        CGPointArray other;
        bool bMeet;
    };
    const Case aCases[] = {
        {"lying triangle crossing it", triangle(CGPoint(20, -50, 20), CGPoint(20, 50, 20), CGPoint(60, 5, 20)), true},
        {"lying triangle piercing its middle", triangle(CGPoint(10, -50, 30), CGPoint(10, 50, 30), CGPoint(-40, 5, 30)),
         true},
        {"lying triangle above it", triangle(CGPoint(20, -50, 120), CGPoint(20, 50, 120), CGPoint(60, 5, 120)), false},
        {"crossing its plane beside it", triangle(CGPoint(80, -50, 80), CGPoint(80, 50, 80), CGPoint(120, 5, 80)),
         false},
        {"lying wholly on one side", triangle(CGPoint(20, 10, 20), CGPoint(20, 50, 20), CGPoint(60, 30, 20)), false},
        {"parallel plane", triangle(CGPoint(0, 10, 0), CGPoint(100, 10, 0), CGPoint(0, 10, 100)), false},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(bPolygonsMeet(standing, c.other), c.bMeet) << c.pszName;
        EXPECT_EQ(bPolygonsMeet(c.other, standing), c.bMeet) << c.pszName << " (reversed)";
        CGTriangulator triangles(standing);
        EXPECT_EQ(triangles.bIntersects(c.other), c.bMeet) << c.pszName << " (triangulated)";
    }
}
