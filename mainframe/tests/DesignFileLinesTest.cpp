// The support and surface lines a design leaves in a truss's design file,
// read as pairs of points in the truss's elevation plane.
#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "mainframe/DesignFileLines.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <string>
#include <vector>

namespace
{
// The tests write a design file to the test drive, let vReadSupportLines or vReadSurfaceLines read
// its [Geo_Kap] section into a point array, and compare the points in order. Each usable line adds
// two points with y = 0, behind what the array already holds.
class DesignFileLinesTest : public RuntimeDrivesTest
{
protected:
    // Replaces the whole file, so no keys of an earlier case are left for the next one.
    void vWrite(const std::string& strText) { WriteHostFile(DrivePath("d/jobs/T1.zqi"), strText); }
    const char* pszFile() const { return "D:\\jobs\\T1.zqi"; }
};

std::vector<CGPoint> pointsOf(const CGPointArray& a)
{
    std::vector<CGPoint> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

void vExpectPoints(const CGPointArray& a, const std::vector<CGPoint>& expected, const char* pszCase)
{
    const std::vector<CGPoint> got = pointsOf(a);
    // A failed ASSERT leaves only this helper, before the loop could index past the end of the
    // expected points; the calling test goes on with its next case.
    ASSERT_EQ(got.size(), expected.size()) << pszCase;
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(got[i].x, expected[i].x) << pszCase << " point " << i;
        EXPECT_DOUBLE_EQ(got[i].y, expected[i].y) << pszCase << " point " << i;
        EXPECT_DOUBLE_EQ(got[i].z, expected[i].z) << pszCase << " point " << i;
    }
}
} // namespace

TEST_F(DesignFileLinesTest, EachLineOfFourNumbersGivesItsTwoPointsAndTheRestAddNothing)
{
    // A support line holds an unused first field, then height, start and length: "a, 2400, 100,
    // 350" runs from x = 100 to 100 + 350 = 450 at z = 2400. A surface line holds x and z of both
    // ends, so "0, 2400, 6000, 4100" gives (0, 0, 2400) and (6000, 0, 4100). With "high" as the
    // height, z becomes 0 and the line still counts.
    const struct
    {
        const char* pszName;
        const char* pszSection;
        bool bSupports;
        std::vector<CGPoint> expected;
    } aCases[] = {
        {"a support from its height, start and length; a missing second line", "Sup_No=2\r\nSup_1=a, 2400, 100, 350\r\n",
         true, {{100, 0, 2400}, {450, 0, 2400}}},
        {"a surface from its two ends", "Surf_No=1\r\nSurf_1=0, 2400, 6000, 4100\r\n", false,
         {{0, 0, 2400}, {6000, 0, 4100}}},
        {"three fields add nothing, a fifth is ignored",
         "Surf_No=2\r\nSurf_1=0,2400,6000\r\nSurf_2=10,20,30,40,50\r\n", false, {{10, 0, 20}, {30, 0, 40}}},
        {"a count of 0 reads no line", "Sup_No=0\r\nSup_1=0,1,2,3\r\n", true, {}},
        {"a negative count reads no line", "Surf_No=-1\r\nSurf_1=0,1,2,3\r\n", false, {}},
        {"an empty line is skipped", "Sup_No=2\r\nSup_1=\r\nSup_2=0,500,0,1000\r\n", true,
         {{0, 0, 500}, {1000, 0, 500}}},
        {"a field that is no number reads 0", "Sup_No=1\r\nSup_1=0,high,200,300\r\n", true,
         {{200, 0, 0}, {500, 0, 0}}},
        {"the supports' keys are no surfaces", "Sup_No=1\r\nSup_1=0,1,2,3\r\n", false, {}},
    };
    for (const auto& c : aCases)
    {
        vWrite(std::string("[Geo_Kap]\r\n") + c.pszSection);
        // The array is new for each case, because the readers would otherwise add to the points of
        // the case before.
        CGPointArray a;
        if (c.bSupports)
            vReadSupportLines(pszFile(), a);
        else
            vReadSurfaceLines(pszFile(), a);
        vExpectPoints(a, c.expected, c.pszName);
    }
}

TEST_F(DesignFileLinesTest, TheReadersAppendToWhatTheCallerLeftAndAMissingFileLeavesItAsItWas)
{
    CGPointArray aSupports, aSurfaces;
    // The points put in first have nonzero y values, which no reader produces, so they cannot be
    // mistaken for points that were read.
    aSupports.Add(CGPoint(1, 2, 3));
    aSurfaces.Add(CGPoint(4, 5, 6));
    vReadSupportLines("D:\\jobs\\none.zqi", aSupports);
    vReadSurfaceLines("D:\\jobs\\none.zqi", aSurfaces);
    vExpectPoints(aSupports, {{1, 2, 3}}, "no file: supports");
    vExpectPoints(aSurfaces, {{4, 5, 6}}, "no file: surfaces");

    vWrite("[Geo_Kap]\r\nSup_No=1\r\nSup_1=0,2400,100,350\r\nSurf_No=1\r\nSurf_1=0,2400,6000,4100\r\n");
    // The arrays are used again without clearing: each must end with its first point followed by
    // the two new ones, three in all. Both sections stand in one file, so this also shows that
    // each reader takes its own keys only.
    vReadSupportLines(pszFile(), aSupports);
    vReadSurfaceLines(pszFile(), aSurfaces);
    vExpectPoints(aSupports, {{1, 2, 3}, {100, 0, 2400}, {450, 0, 2400}}, "appended supports");
    vExpectPoints(aSurfaces, {{4, 5, 6}, {0, 0, 2400}, {6000, 0, 4100}}, "appended surfaces");
}
