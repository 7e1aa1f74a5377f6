/*
 * Checks plan and spatial transforms by sending points through them and comparing where they land.
 * Points go through the common base class, so both kinds meet the same helpers. Angles are in
 * degrees, and in a product the right factor acts first. Operations meant for the other kind of
 * transform must leave a transform as it was.
 */
#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "core/Transform.h"

namespace
{
// The tolerance is needed because sines and cosines of degrees are rounded: the cosine of 90
// degrees comes out near 6e-17, not 0.
void ExpectPoint(const CGPoint& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

// The point is taken by value because vTransform changes it in place; the caller's point stays as
// it was.
CGPoint Mapped(const CRTransform& t, CGPoint p)
{
    t.vTransform(p);
    return p;
}

TEST(CRTransform3D, RotationsAboutAxesAndPivots)
{
    ExpectPoint(Mapped(CRTransform3D::MakeRotationZ(90), {1, 0, 5}), 0, 1, 5);
    const CGPoint ptPivot(1, 1, 0);
    // Seen from the pivot the point is (1, 0); a quarter turn makes that (0, 1), and adding the
    // pivot back gives (1, 2).
    ExpectPoint(Mapped(CRTransform3D::MakeRotationZ(90, &ptPivot), {2, 1, 0}), 1, 2, 0);
    ExpectPoint(Mapped(CRTransform3D::MakeRotationX(90), {0, 1, 0}), 0, 0, 1);
    const CGPoint ptHigh(0, 0, 1);
    ExpectPoint(Mapped(CRTransform3D::MakeRotationX(90, &ptHigh), {0, 1, 1}), 0, 0, 2);
    ExpectPoint(Mapped(CRTransform3D::MakeTiltAboutAxis({0, 0, 0}, 0, 90), {0, 1, 0}), 0, 0, 1);
    // Tilting about an axis along y lifts points on the x side.
    ExpectPoint(Mapped(CRTransform3D::MakeTiltAboutAxis({0, 0, 0}, 90, 90), {1, 0, 0}), 0, 0, -1);
    ExpectPoint(Mapped(CRTransform3D::MakeTranslation({1, 2, 3}), {1, 1, 1}), 2, 3, 4);
}

TEST(CRTransform3D, ProductAppliesTheRightFactorFirst)
{
    const CRTransform3D t = CRTransform3D::MakeTranslation({10, 0, 0}) * CRTransform3D::MakeRotationZ(90);
    // The turn takes (1, 0) to (0, 1) and the shift then gives (10, 1). The other order would give
    // (0, 11).
    ExpectPoint(Mapped(t, {1, 0, 0}), 10, 1, 0);
    CRTransform3D acc = CRTransform3D::MakeRotationZ(90);
    // The new factor goes on the right, so it acts before what was gathered so far: (1, 0) moves
    // to (11, 0), then turns to (0, 11).
    acc *= CRTransform3D::MakeTranslation({10, 0, 0});
    ExpectPoint(Mapped(acc, {1, 0, 0}), 0, 11, 0);
}

TEST(CRTransform3D, RigidInverseMapsBack)
{
    const CRTransform3D t = CRTransform3D::MakeTranslation({5, -3, 2}) * CRTransform3D::MakeRotationZ(30);
    CRTransform3D inv;
    t.GetInverse(inv);
    const CGPoint aPts[] = {{1, 2, 3}, {-4, 0, 7}, {0, 0, 0}};
    for (const CGPoint& p : aPts)
        ExpectPoint(Mapped(inv, Mapped(t, p)), p.x, p.y, p.z);
    CRTransform3D inPlace = t;
    inPlace.vInvert();
    // The transform sends the origin to its translation (5, -3, 2), so the inverse has to bring
    // that point back to zero.
    ExpectPoint(Mapped(inPlace, {5, -3, 2}), 0, 0, 0);
}

TEST(CRTransform, OperationsOfTheOtherOrderChangeNothing)
{
    CRTransform2D t2 = CRTransform2D::MakeTranslation({3, 4});
    t2.vSetRotationX(45);
    t2.vSetRotationZ(45);
    t2.vSetTranslation({1, 1, 1});
    ExpectPoint(Mapped(t2, {0, 0, 9}), 3, 4, 9);  // z stays for plan transforms

    CRTransform3D t3 = CRTransform3D::MakeTranslation({1, 2, 3});
    t3.vSetRotation2D(90);
    t3.vSetTranslation2D({5, 5});
    t3 *= CRTransform2D::MakeRotation(90);
    ExpectPoint(Mapped(t3, {0, 0, 0}), 1, 2, 3);
    // A plan inverse asked of a spatial transform leaves the target at its initial identity, so
    // (7, 8) maps to itself.
    CRTransform2D other;
    t3.GetInverse(other);
    ExpectPoint(Mapped(other, {7, 8}), 7, 8, 0);
}

TEST(CRTransform2D, PlanRotationAboutAPivot)
{
    const CRTransform2D t = CRTransform2D::MakeRotationAbout({1, 1}, 90);
    ExpectPoint(Mapped(t, {2, 1, 4}), 1, 2, 4);
    const CRTransform2D p = CRTransform2D::MakeTranslation({1, 0}).GetProduct2D(CRTransform2D::MakeRotation(180));
    ExpectPoint(Mapped(p, {1, 0}), 0, 0, 0);
    // The clone belongs to the caller, who has to delete it.
    CRTransform* pClone = t.pClone();
    EXPECT_EQ(pClone->nGetSize(), 3);
    ExpectPoint(Mapped(*pClone, {2, 1}), 1, 2, 0);
    delete pClone;
}

TEST(CRTransform3D, ShearFramesAndPitch)
{
    // The last angle adds y times its tangent to z: 1 + 2 * tan 45 = 3.
    const CRTransform3D s = CRTransform3D::MakeShear(0, 0, 0, 0, 0, 45);
    ExpectPoint(Mapped(s, {0, 2, 1}), 0, 2, 3);
    // Angles beyond 89 degrees either way leave their terms as in the identity.
    const CRTransform3D flat = CRTransform3D::MakeShear(90, -89.5, 100, -90, 89.01, 95);
    ExpectPoint(Mapped(flat, {1, 1, 1}), 1, 1, 1);
    // Exactly 89 degrees still counts, and lifts z by about 57.29 for each unit of y.
    const CRTransform3D steep = CRTransform3D::MakeShear(0, 0, 0, 0, 0, 89);
    ExpectPoint(Mapped(steep, {0, 1, 0}), 0, 1, std::tan(89 * M_PI / 180));

    const CRTransform3D frame = CRTransform3D::MakeFrameFrom3Pnts({1, 1, 1}, {3, 1, 1}, {1, 5, 1});
    // The second point gives only the direction of x. It lies 2 away from the first, yet one unit
    // along x still lands one unit away.
    ExpectPoint(Mapped(frame, {1, 0, 0}), 2, 1, 1);
    ExpectPoint(Mapped(frame, {0, 1, 0}), 1, 2, 1);  // the third point's side is +y
    ExpectPoint(Mapped(frame, {0, 0, 1}), 1, 1, 2);

    CGPointArray outline;
    outline.Add({0, 0, 0});
    outline.Add({10, 0, 0});
    outline.Add({10, 5, 0});
    outline.Add({0, 5, 0});
    // The outline is changed in place. Points keep x and y and rise by their distance from the
    // first edge times the tangent, here 5 * 1 = 5; a true rotation would have drawn y in to about
    // 3.54.
    CRTransform3D::MakePitchAboutFirstEdge(outline, 45);
    ExpectPoint(outline[0], 0, 0, 0);
    ExpectPoint(outline[1], 10, 0, 0);
    ExpectPoint(outline[2], 10, 5, 5);
    ExpectPoint(outline[3], 0, 5, 5);

    CGPointArray line;
    line.Add({0, 0, 0});
    line.Add({10, 0, 5});
    line.Add({20, 0, 10});
    CRTransform3D::MakePitchAboutFirstEdge(line, 45);
    EXPECT_EQ(line[2].z, 10.0);  // no point off the first edge: nothing changes
}
} // namespace
