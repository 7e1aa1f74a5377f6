// The body of a member with depth cuts: its levels, slices and faces, the
// faces kept or dropped, and the depth-cut definitions of the design file.
#include "trussdata/RChord.h"
#include "truss/EdgeAngles.h"
#include "view3d/RChordBody.h"
#include "view3d/tests/GLRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kv_chordbodytest {

CGPointArray Points(std::initializer_list<CGPoint> a)
{
    CGPointArray r;
    for (const CGPoint& p : a)
        r.Add(p);
    return r;
}

// A member 1000 long and 100 deep in the truss plane.
void vMember(CRChordPolygon& poly)
{
    // The corners go up the left end, along the top, down the right end and back along the bottom.
    // Edge i runs from corner i to the next one, so edge 1 is the top at z = 100 and edge 3 the
    // closing edge at z = 0.
    for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(0, 0, 100), CGPoint(1000, 0, 100), CGPoint(1000, 0, 0)})
        poly.vAdd(p);
}

// With this placement the body reaches from y = -45 at the back to y = 0 at the front; the levels
// and volumes wanted below all rest on that thickness of 45.
CRPlyPlacement Ply()
{
    CRPlyPlacement ply;
    ply.vSetBase(0.0, 45.0);
    ply.vSetPlies(0, 1, false);
    return ply;
}

TEST(ChordBody, APlainMemberIsTwoCapsAndOneBand)
{
    CRChordPolygon poly;
    vMember(poly);
    CRChordBody body;
    vBuildChordBody(body, Ply(), poly, CGCArray<CRDepthCut>());
    ASSERT_EQ(body.m_aSlices.GetSize(), 2);
    EXPECT_EQ(body.m_aSlices.GetAt(0)->GetAt(0).y, -45.0);
    EXPECT_EQ(body.m_aSlices.GetAt(1)->GetAt(0).y, 0.0);
    // Two caps and one side face for each of the four outline edges.
    EXPECT_EQ(body.m_aFaces.GetSize(), 6);

    CGLRecorder recorder;
    CGLSinkScope scope(&recorder);
    body.vDraw(true, true, 45.0, 0.5, nullptr);
    EXPECT_FALSE(recorder.aPrims.empty());
    EXPECT_TRUE(recorder.bLogged("LineMode"));
    EXPECT_TRUE(recorder.bLogged("FillMode"));
}

TEST(ChordBody, AFrontHousingAddsItsLevelTwice)
{
    CRChordPolygon poly;
    vMember(poly);
    CGCArray<CRDepthCut> aCuts;
    // The second field 0 means a cut from the front, 10 is its depth and 4 the number of points;
    // the x, z pairs after them cover the lower half of the section, z from 0 to 50.
    std::unique_ptr<CRDepthCut> pCut(pParseDepthCut("7,0,10,4,0,0,0,50,1000,50,1000,0"));
    ASSERT_NE(pCut, nullptr);
    // The unique_ptr keeps the cut until the null check has passed; release then hands the bare
    // pointer to the array.
    aCuts.Add(pCut.release());
    CRChordBody body;
    CRLevelList aLevels;
    vCollectLevels(body, Ply(), poly, aCuts, aLevels);
    // The front lies at 0 and the cut is 10 deep, so its level is 0 - 10 = -10, listed twice
    // between the two faces of the member.
    ASSERT_EQ(aLevels.GetSize(), 4);
    EXPECT_EQ(aLevels[0], -45.0);
    EXPECT_EQ(aLevels[1], -10.0);
    EXPECT_EQ(aLevels[2], -10.0);
    EXPECT_EQ(aLevels[3], 0.0);
    // The first of the pair ends the front cut.
    ASSERT_EQ(body.m_aFrontEnds.GetSize(), 1);
    EXPECT_EQ(body.m_aFrontEnds[0], 1u);
    // The same body is built after its front ends were already collected, and it must still come
    // out with one slice for each of the four levels.
    vBuildChordBody(body, Ply(), poly, aCuts);
    EXPECT_EQ(body.m_aSlices.GetSize(), 4);
    EXPECT_GT(body.m_aFaces.GetSize(), 6);
}

// A step on an edge (one of its angles -90°, the other the step's size)
// moves the edge's two points along their neighbouring edges in the slices
// before the step's level, the closing edge of the outline included.
TEST(ChordBody, AFrontStepMovesTheEdgesPointsInTheSlicesBeforeItsLevel)
{
    const struct
    {
        const char* pszName;
        int nEdge;
        CGPoint ptFirst, ptSecond; // where the edge's points go
    } aCases[] = {
        {"the top edge", 1, CGPoint(0, 0, 80), CGPoint(1000, 0, 80)},
        {"the closing edge", 3, CGPoint(1000, 0, 20), CGPoint(0, 0, 20)},
    };
    for (const auto& c : aCases) {
        CREdgeAngles step;
        step.m_dFront = -90.0;
        step.m_dBack = 20.0;
        step.m_bHasApexDist = 1;
        // The distance counts from the middle of the thickness towards the front: -22.5 + 10 =
        // -12.5 is the step's level, which leaves 32.5 of the timber behind it and 12.5 before it.
        step.m_dApexDist = 10.0;
        CRChordPolygon poly;
        const CGPoint aCorners[] = {CGPoint(0, 0, 0), CGPoint(0, 0, 100), CGPoint(1000, 0, 100), CGPoint(1000, 0, 0)};
        // An edge's angles are handed over with the edge's first corner, so the step given with
        // corner 3 belongs to the edge from corner 3 back to corner 0.
        for (int i = 0; i < 4; ++i)
            poly.vAdd(aCorners[i], i == c.nEdge ? &step : nullptr);
        CRChordBody body;
        vBuildChordBody(body, Ply(), poly, CGCArray<CRDepthCut>());
        // Back face, the step's level twice, front face.
        ASSERT_EQ(body.m_aSlices.GetSize(), 4) << c.pszName;
        // The remainder wraps the closing edge: edge 3 has the points 3 and 0.
        const int nFirst = c.nEdge, nSecond = (c.nEdge + 1) % 4;
        for (int s = 0; s < 4; ++s) {
            const CGPointArray& slice = *body.m_aSlices.GetAt(s);
            ASSERT_EQ(slice.GetSize(), 4) << c.pszName << " slice " << s;
            // Slices 0 and 1 are the back face and the first of the pair at the step's level; the
            // second of the pair and the front face keep the plain outline.
            const bool bStepped = s <= 1;
            const CGPoint ptWantFirst = bStepped ? c.ptFirst : aCorners[nFirst];
            const CGPoint ptWantSecond = bStepped ? c.ptSecond : aCorners[nSecond];
            EXPECT_NEAR(slice.GetAt(nFirst).x, ptWantFirst.x, 1e-9) << c.pszName << " slice " << s;
            EXPECT_NEAR(slice.GetAt(nFirst).z, ptWantFirst.z, 1e-9) << c.pszName << " slice " << s;
            EXPECT_NEAR(slice.GetAt(nSecond).x, ptWantSecond.x, 1e-9) << c.pszName << " slice " << s;
            EXPECT_NEAR(slice.GetAt(nSecond).z, ptWantSecond.z, 1e-9) << c.pszName << " slice " << s;
        }
    }
}

// The body's faces as a solid: the sum of the faces' area vectors (zero only
// when the faces close the body) and the volume they enclose.
struct BodySolid
{
    CGPoint vOpen;
    double dVolume = 0.0;
};

// Adds up, for each face, a third of the dot product of one corner with the area vector. For the
// plain member the faces through the origin give 0, and the back cap, the top and the far end give
// 1,500,000 each, together 1000 x 100 x 45 = 4,500,000. Each face needs at least one point.
BodySolid Solid(const CRChordBody& body)
{
    BodySolid r;
    for (INT_PTR f = 0; f < body.m_aFaces.GetSize(); ++f) {
        const CGPointArray& face = *body.m_aFaces.GetAt(f);
        CGPoint vArea;
        for (INT_PTR i = 0; i < face.GetSize(); ++i) {
            const CGPoint& a = face.GetAt(i);
            const CGPoint& b = face.GetAt((i + 1) % face.GetSize());
            // Half the cross product of each edge's ends adds up to the face's area vector. Its
            // direction follows the order of the points, so a single face turned the wrong way
            // also leaves vOpen away from zero.
            vArea = vArea + CGPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x) * 0.5;
        }
        r.vOpen = r.vOpen + vArea;
        // Every corner of a flat face gives the same dot product with its area vector, so the
        // first one will do.
        r.dVolume += face.GetAt(0).dDot(vArea) / 3.0;
    }
    // The sign only tells whether the faces all turn outwards or all inwards.
    r.dVolume = std::fabs(r.dVolume);
    return r;
}

// Every depth cut takes its notch out of the member over its depth, whatever
// it leaves of the section at its level, and the faces always close the
// timber: a cut that takes the whole section leaves a thinner member with a
// face where the cut begins.
TEST(ChordBody, ADepthCutTakesItsNotchOutAndTheFacesCloseTheTimber)
{
    // The wanted volume is the whole member less what the cut takes inside the outline. A notch
    // 200 long, 30 high and 10 deep takes 60,000 of the 4,500,000, and one drawn up to z = 150
    // takes no more, since the timber ends at 100.
    const struct
    {
        const char* pszName;
        const char* pszCut; // empty: none
        double dVolume;
        bool bTopPoints = false; // the outline has points at 400 and 600 along its top
        // The step leaves 80 of the height over the 32.5 behind its level and 100 over the 12.5
        // before it. A front trim 10 deep then splits that 12.5 into 2.5 at full height and 10 at
        // height 70.
        bool bTopStep = false;   // the top edge 20 lower behind the level 10 before the middle
    } aCases[] = {
        {"no cut", "", 1000.0 * 100 * 45},
        {"a front notch at a corner", "1,0,10,4,0,70,0,100,200,100,200,70", 1000.0 * 100 * 45 - 200.0 * 30 * 10},
        {"a front trim along the top", "1,0,10,4,0,70,0,100,1000,100,1000,70", 1000.0 * 100 * 45 - 1000.0 * 30 * 10},
        {"a back trim along the top", "1,1,10,4,0,70,0,100,1000,100,1000,70", 1000.0 * 100 * 45 - 1000.0 * 30 * 10},
        {"a front notch in the top edge", "1,0,10,4,400,70,400,100,600,100,600,70", 1000.0 * 100 * 45 - 200.0 * 30 * 10,
         true},
        {"a front notch in the top edge of an outline without points there", "1,0,10,4,400,70,400,100,600,100,600,70",
         1000.0 * 100 * 45 - 200.0 * 30 * 10},
        {"a front notch in the top edge given the other way round", "1,0,10,4,400,70,600,70,600,100,400,100",
         1000.0 * 100 * 45 - 200.0 * 30 * 10},
        {"a front notch at a corner given the other way round", "1,0,10,4,0,70,200,70,200,100,0,100",
         1000.0 * 100 * 45 - 200.0 * 30 * 10},
        {"a back notch in the top edge of an outline without points there", "1,1,10,4,400,70,400,100,600,100,600,70",
         1000.0 * 100 * 45 - 200.0 * 30 * 10},
        {"a front notch drawn past the top edge", "1,0,10,4,400,70,400,150,600,150,600,70",
         1000.0 * 100 * 45 - 200.0 * 30 * 10},
        {"a back notch drawn past a corner", "1,1,10,4,-50,70,-50,150,200,150,200,70",
         1000.0 * 100 * 45 - 200.0 * 30 * 10},
        {"a back notch at a corner", "1,1,10,4,0,70,0,100,200,100,200,70", 1000.0 * 100 * 45 - 200.0 * 30 * 10},
        {"a step of the top edge", "", 1000.0 * 80 * 32.5 + 1000.0 * 100 * 12.5, false, true},
        {"a step of the top edge and a front trim below it", "1,0,10,4,0,70,0,100,1000,100,1000,70",
         1000.0 * 80 * 32.5 + 1000.0 * 100 * 2.5 + 1000.0 * 70 * 10, false, true},
        {"a front cut over the whole section", "1,0,10,4,0,0,0,100,1000,100,1000,0", 1000.0 * 100 * 35},
        {"a back cut over the whole section", "1,1,10,4,0,0,0,100,1000,100,1000,0", 1000.0 * 100 * 35},
    };
    for (const auto& c : aCases) {
        CRChordPolygon poly;
        // Here the outline already has points where the notch begins and ends; without them the
        // build has to find those places on the top edge itself. The step is read only in the
        // other branch, so a case with both flags would get no step.
        if (c.bTopPoints)
            for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(0, 0, 100), CGPoint(400, 0, 100), CGPoint(600, 0, 100),
                                     CGPoint(1000, 0, 100), CGPoint(1000, 0, 0)})
                poly.vAdd(p);
        else {
            CREdgeAngles step;
            step.m_dFront = -90.0;
            step.m_dBack = 20.0;
            step.m_bHasApexDist = 1;
            step.m_dApexDist = 10.0;
            const CGPoint aCorners[] = {CGPoint(0, 0, 0), CGPoint(0, 0, 100), CGPoint(1000, 0, 100), CGPoint(1000, 0, 0)};
            for (int i = 0; i < 4; ++i)
                poly.vAdd(aCorners[i], c.bTopStep && i == 1 ? &step : nullptr);
        }
        CGCArray<CRDepthCut> aCuts;
        if (*c.pszCut != 0) {
            std::unique_ptr<CRDepthCut> pCut(pParseDepthCut(c.pszCut));
            ASSERT_NE(pCut, nullptr) << c.pszName;
            aCuts.Add(pCut.release());
        }
        CRChordBody body;
        vBuildChordBody(body, Ply(), poly, aCuts);
        const BodySolid solid = Solid(body);
        // The volume depends on where the origin lies unless the faces close, so the next check
        // means something only when this one holds.
        EXPECT_NEAR(solid.vOpen.dLength(), 0.0, 1e-6) << c.pszName;
        EXPECT_NEAR(solid.dVolume, c.dVolume, 1e-3) << c.pszName;
    }
}

TEST(ChordBody, LevelsFacesAndDefinitions)
{
    CRLevelList aLevels;
    vAddUnique(aLevels, 1.0, 0.05);
    // 1.04 lies within the tolerance 0.05 of 1.0 and is not added.
    vAddUnique(aLevels, 1.04, 0.05);
    EXPECT_EQ(aLevels.GetSize(), 1);
    // vAddLevel brings a level up to two entries: 1.0 is there once and gets one more, while 3.0
    // below is new and gets both.
    vAddLevel(aLevels, 1.0);
    EXPECT_EQ(aLevels.GetSize(), 2);
    vAddLevel(aLevels, 3.0);
    EXPECT_EQ(iCountNear(aLevels, 3.0), 2);
    // With true the highest level comes first.
    vSortLevels(aLevels, true);
    EXPECT_EQ(aLevels[0], 3.0);

    // A face is dropped when it has fewer than three points or an edge runs back over the one
    // before, as from x = 100 to 50. Neither a straight run nor a repeated point is a reason to
    // drop it.
    struct FaceCase
    {
        const char* name;
        CGPointArray aFace;
        bool bKept;
    } aFaces[] = {
        {"turns back along its edge", Points({{0, 0, 0}, {100, 0, 0}, {50, 0, 0}, {50, 0, 50}}), false},
        {"three in a straight run", Points({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {100, 0, 50}}), true},
        {"repeated point only", Points({{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 0, 50}}), true},
        {"two points", Points({{0, 0, 0}, {100, 0, 0}}), false},
    };
    for (const FaceCase& c : aFaces) {
        CRChordBody body;
        vAddFace(body, c.aFace);
        EXPECT_EQ(body.m_aFaces.GetSize() == 1, c.bKept) << c.name;
    }

    // The number of points must match the pairs that follow: 3 announced with two pairs given
    // yields null, as does a text that ends before the number. An announced 0 is accepted and
    // gives an empty outline.
    struct CutCase
    {
        const char* pszText;
        bool bParsed;
        bool bFromBack;
        double dDepth;
        INT_PTR nPoints;
    } aCuts[] = {
        {"3,1,12.5,2,0,0,10,20", true, true, 12.5, 2},
        {"3,0,8,0", true, false, 8.0, 0},
        {"3,0,8,3,0,0,10,20", false, false, 0, 0},
        {"3,0,8", false, false, 0, 0},
    };
    for (const CutCase& c : aCuts) {
        std::unique_ptr<CRDepthCut> pCut(pParseDepthCut(c.pszText));
        ASSERT_EQ(pCut != nullptr, c.bParsed) << c.pszText;
        if (!pCut)
            continue;
        EXPECT_EQ(pCut->m_bFromBack, c.bFromBack) << c.pszText;
        EXPECT_EQ(pCut->m_dDepth, c.dDepth) << c.pszText;
        EXPECT_EQ(pCut->m_aOutline.GetSize(), c.nPoints) << c.pszText;
    }

    CGPointArray aRun = Points({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 0, 10}});
    // Three points in a straight run do not count here; only a vertex where the outline doubles
    // back does, as from 0 to 20 and back to 10 in the next check.
    EXPECT_FALSE(bHasCollinearVertex(aRun));
    EXPECT_TRUE(bHasCollinearVertex(Points({{0, 0, 0}, {20, 0, 0}, {10, 0, 0}, {10, 0, 10}})));
    EXPECT_EQ(iWrapIndex(aRun, -1), 3);
    vRemoveRepeatedPnts(aRun);
    // The point is found though z is off by 0.005, and still at index 3, so removing repeated
    // points took none of these four.
    EXPECT_EQ(iFindEqualPnt(aRun, CGPoint(20, 0, 10.005)), 3);
    // Only x and z count, 3 and 4 giving 5; the 4 between the y values is left out.
    EXPECT_EQ(dPlanDistanceXZ(CGPoint(0, 5, 0), CGPoint(3, 9, 4)), 5.0);
    int nStart = 0;
    ASSERT_TRUE(bFindEdgeAtAngle(90.0, aRun, nStart));
    // The edge from point 2 to point 3 goes straight up in z, which is 90 degrees.
    EXPECT_EQ(nStart, 2);
}

} // namespace kv_chordbodytest
