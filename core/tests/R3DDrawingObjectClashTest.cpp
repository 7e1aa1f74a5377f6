// Truss sections and clash faces of 3D drawing objects: the record kinds by
// profile and crossing angle, the cases that give no record, and the faces'
// shrunk, tilted solid.
#include <gtest/gtest.h>

#include "core/R3DDrawingObject.h"

namespace
{
// The footprint is updated after the ends and the profile are set. A test that changes a width or
// height afterwards has to call vUpdateFootprint again before asking for a section.
CR3DDrawingObject objSection(const CGPoint& a, const CGPoint& b, short nProfile)
{
    CR3DDrawingObject obj;
    obj.m_strMark = "A1";
    obj.m_StartPnt = a;
    obj.m_EndPnt = b;
    obj.m_nProfile = nProfile;
    obj.vUpdateFootprint();
    return obj;
}
}

TEST(DrawingObject3DSection, RecordsByProfileAndCrossing)
{
    CR3DDrawingObject beam = objSection(CGPoint(0, 0, 1000), CGPoint(4000, 0, 1000), 0);
    beam.m_dHeight = 200;
    beam.vUpdateFootprint();
    // After the kind come the centre along the section line, the centre height, the width and the
    // height. The cut is 3000 from the line's start. The object's points lie on its top edge, so a
    // height of 200 below z = 1000 puts the centre at 900.
    EXPECT_STREQ(beam.strGetTrussSection(CGLine(CGPoint(2000, -3000, 0), CGPoint(2000, 3000, 0))),
                 "0,3000.00,900.00,100.00,200.00,-1,-1,-1,A1");

    CR3DDrawingObject post = objSection(CGPoint(1000, 0, 0), CGPoint(1000, 0, 2400), 0);
    post.m_dWidth = 200;
    post.vUpdateFootprint();
    // An upright object is cut along its whole length: 2400 high with its centre at 1200.
    EXPECT_STREQ(post.strGetTrussSection(CGLine(CGPoint(0, 0, 0), CGPoint(3000, 0, 0))),
                 "0,1000.00,1200.00,200.00,2400.00,-1,-1,-1,A1");

    CR3DDrawingObject pipe = objSection(CGPoint(0, 0, 1000), CGPoint(4000, 0, 1000), 1);
    EXPECT_STREQ(pipe.strGetTrussSection(CGLine(CGPoint(2000, -3000, 0), CGPoint(2000, 3000, 0))),
                 "12,3000.00,950.00,50.00,-1,-1,-1,A1");
    const double dRad = 3.14159265358979323846 / 180.0;
    // The section line crosses the pipe at 30 degrees. That stretches the half axis of the cut
    // from 50 to 50 / sin 30 = 100, while the other one stays 50, and the record changes from the
    // circle kind 12 to the ellipse kind 15.
    const CGLine slanted(CGPoint(2000 - 3000 * std::cos(30 * dRad), -3000 * std::sin(30 * dRad), 0),
                         CGPoint(2000 + 3000 * std::cos(30 * dRad), 3000 * std::sin(30 * dRad), 0));
    const CString strEllipse = pipe.strGetTrussSection(slanted);
    EXPECT_EQ(strEllipse.Left(16), CString("15,3000.00,950.0")) << (LPCTSTR)strEllipse;
    EXPECT_NE(strEllipse.Find(",100.00,50.00,-1,-1,-1,A1"), -1) << (LPCTSTR)strEllipse;

    CR3DDrawingObject sloped = objSection(CGPoint(0, 0, 0), CGPoint(4000, 0, 2000), 0);
    EXPECT_EQ(sloped.strGetTrussSection(CGLine(CGPoint(2000, -3000, 0), CGPoint(2000, 3000, 0))).Left(2),
              CString("0,"));
    // Cut square across, the sloped beam still gives a rectangle record, kind 0. Cut at 30 degrees
    // it gives kind 10 instead.
    const CString strSloped = sloped.strGetTrussSection(slanted);
    EXPECT_EQ(strSloped.Left(5), CString("10,4,")) << (LPCTSTR)strSloped;
}

TEST(DrawingObject3DSection, NoRecordWithoutAProperCut)
{
    CR3DDrawingObject post = objSection(CGPoint(1000, 0, 0), CGPoint(1000, 0, 2400), 0);
    // The post is 100 wide, so this line ends exactly on its corner at (950, -50). Touching is not
    // a cut.
    EXPECT_STREQ(post.strGetTrussSection(CGLine(CGPoint(0, -100, 0), CGPoint(950, -50, 0))), "");
    CR3DDrawingObject beam = objSection(CGPoint(0, 0, 1000), CGPoint(4000, 0, 1000), 0);
    // The section line runs along the beam's own axis, and the next one passes 10 beyond its end.
    EXPECT_STREQ(beam.strGetTrussSection(CGLine(CGPoint(-1000, 0, 0), CGPoint(5000, 0, 0))), "");
    EXPECT_STREQ(beam.strGetTrussSection(CGLine(CGPoint(4010, -3000, 0), CGPoint(4010, 3000, 0))), "");
}

TEST(DrawingObject3DSection, UprightRectangleTest)
{
    const CGPoint square[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // The upper edge is shifted by 1, which is enough to fail. Three corners fail as well,
    // whatever their shape.
    const CGPoint skew[4] = {{0, 0}, {1, 10}, {11, 10}, {10, 0}};
    EXPECT_TRUE(bIsUprightRectangle(CGPointArray(square, 4)));
    EXPECT_FALSE(bIsUprightRectangle(CGPointArray(skew, 4)));
    EXPECT_FALSE(bIsUprightRectangle(CGPointArray(square, 3)));
}

TEST(DrawingObject3DClash, FacesWrapTheShrunkSolidAndKeepTheSizes)
{
    CR3DDrawingObject beam = objSection(CGPoint(0, 0, 1000), CGPoint(4000, 0, 1000), 0);
    CRClashFaceAr aFaces;
    beam.vGetClashFaces(aFaces);
    ASSERT_EQ(aFaces.GetSize(), 8);
    // The faces are built from a slightly smaller solid, but the object itself must come out with
    // its width unchanged.
    EXPECT_EQ(beam.m_dWidth, 100.0);
    double dTop = -1e9, dSide = 0.0;
    for (INT_PTR i = 0; i < aFaces.GetSize(); ++i)
        for (INT_PTR j = 0; j < 3; ++j)
        {
            dTop = std::max(dTop, aFaces[i]->GetAt(j).z);
            dSide = std::max(dSide, aFaces[i]->GetAt(j).y);
        }
    // The solid is 0.5 smaller on each of these sides: the top drops from 1000 to 999.5 and the
    // side from 50 to 49.5.
    EXPECT_NEAR(dTop, 999.5, 1e-9);
    EXPECT_NEAR(dSide, 49.5, 1e-9);
}

TEST(DrawingObject3DClash, AnUprightObjectFallsWhenItsEndIsBelow)
{
    // The third end is 0.3 off the vertical and must still fall like the straight one.
    struct Case { const char* pszName; CGPoint ptEnd; bool bDown; } aCases[] = {
        {"straight up", {0, 0, 2500}, false},
        {"straight down", {0, 0, -2500}, true},
        {"0.3 beside, below", {0.3, 0, -2500}, true},
    };
    for (const Case& c : aCases)
    {
        CR3DDrawingObject post = objSection(CGPoint(0, 0, 0), c.ptEnd, 0);
        EXPECT_EQ(post.dGetTilt() < 0.0, c.bDown) << c.pszName;
        CRClashFaceAr aFaces;
        post.vGetClashFaces(aFaces);
        // Keeps the z of largest magnitude together with its sign, so one value shows both how far
        // the faces reach and whether they go up or down.
        double dFar = 0.0;
        for (INT_PTR i = 0; i < aFaces.GetSize(); ++i)
            for (INT_PTR j = 0; j < 3; ++j)
                if (std::fabs(aFaces[i]->GetAt(j).z) > std::fabs(dFar))
                    dFar = aFaces[i]->GetAt(j).z;
        EXPECT_NEAR(std::fabs(dFar), 2500.0, 1.0) << c.pszName;
        EXPECT_EQ(dFar < 0.0, c.bDown) << c.pszName;
    }
}
