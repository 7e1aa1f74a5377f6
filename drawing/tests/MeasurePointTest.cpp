// Measure points and dimension lines: which objects a point refers to,
// validity of the kinds, cloning and remapping, and the ownership of align
// points.
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "platform/afx/AfxColl.h"

#include <gtest/gtest.h>

namespace {

// A rectangle whose corners are the given points, for references to it.
class CornerObject : public CRMeasObj, public CRRectangleBase
{
public:
    CGPoint aCorners[4];
    CGPoint GetCornerPnt(int nCorner) override { return aCorners[nCorner]; }
};

CRID* Ref(CornerObject& obj, int nCorner) { return new CRIDRectangle(&obj, nCorner); }

TEST(MeasurePoint, RefersToAnyAskAboutEveryPresentReference)
{
    CornerObject a, b, c;
    CObArray set;
    set.Add(&b);
    CRMPointEnd end(Ref(a, 0));
    CRMPointMiddle middle(Ref(a, 0), Ref(b, 1));
    CRMPointInter inter(Ref(a, 0), nullptr, Ref(c, 0), Ref(c, 1));
    EXPECT_FALSE(end.bRefersToAny(set));
    EXPECT_TRUE(middle.bRefersToAny(set));
    EXPECT_FALSE(inter.bRefersToAny(set));
    set.Add(&c);
    EXPECT_TRUE(inter.bRefersToAny(set));
    // Each reference is registered with its object once.
    EXPECT_EQ(a.nGetRefCount(), 3);
}

TEST(MeasurePoint, IndexedReferencesByKind)
{
    CornerObject a;
    CRMPointEnd end(Ref(a, 0));
    CRMPointMiddle middle(Ref(a, 0), Ref(a, 1));
    EXPECT_EQ(end.pGetRef(3), end.pGetRef(1));
    EXPECT_EQ(middle.pGetRef(3), nullptr);
    EXPECT_NE(middle.pGetRef(2), nullptr);
    CRMPoint plain;
    EXPECT_FALSE(plain.bIsValid());
}

TEST(MeasurePoint, IntersectionIsValidOnlyWhereTheSegmentsMeet)
{
    CornerObject wall, line;
    wall.aCorners[0] = CGPoint(0, 0, 0);
    wall.aCorners[1] = CGPoint(10, 0, 0);
    line.aCorners[0] = CGPoint(5, -5, 0);
    line.aCorners[1] = CGPoint(5, 5, 0);
    CRMPointInter crossing(Ref(wall, 0), Ref(wall, 1), Ref(line, 0), Ref(line, 1));
    EXPECT_TRUE(crossing.bIsValid());
    line.aCorners[0] = CGPoint(20, -5, 0);
    line.aCorners[1] = CGPoint(20, 5, 0);
    EXPECT_FALSE(crossing.bIsValid());
    CRMPointInter missing(Ref(wall, 0), Ref(wall, 1), Ref(line, 0), nullptr);
    EXPECT_FALSE(missing.bIsValid());
}

TEST(MeasurePoint, DeletedObjectsLeaveThePointInvalid)
{
    auto* pObject = new CornerObject;
    CRMPointEnd end(Ref(*pObject, 0));
    EXPECT_TRUE(end.bIsValid());
    CRMPoint* pClone = end.pClone();
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pObject->nGetRefCount(), 2);
    delete pObject;
    EXPECT_FALSE(end.bIsValid());
    EXPECT_FALSE(pClone->bIsValid());
    delete pClone;
}

TEST(MeasurePoint, RemapMovesReferencesToTheCopies)
{
    CornerObject a, aCopy, b, bCopy;
    CObArray aOld, aNew;
    aOld.Add(&a);
    aOld.Add(&b);
    aNew.Add(&aCopy);
    aNew.Add(&bCopy);
    CRMPointMiddle middle(Ref(a, 0), Ref(b, 0));
    middle.vRemap(aOld, aNew);
    EXPECT_EQ(middle.pGetRef(1)->pGetObject(), &aCopy);
    EXPECT_EQ(middle.pGetRef(2)->pGetObject(), &bCopy);
    EXPECT_EQ(a.nGetRefCount(), 0);
    EXPECT_EQ(bCopy.nGetRefCount(), 1);
    // An intersection stops at its first missing reference.
    CRMPointInter inter(Ref(aCopy, 0), nullptr, Ref(bCopy, 0), Ref(bCopy, 1));
    inter.vRemap(aNew, aOld);
    EXPECT_EQ(inter.pGetRef(1)->pGetObject(), &a);
    EXPECT_EQ(inter.pGetRef(3)->pGetObject(), &bCopy);
}

TEST(DimensionLine, AlignPointsInTheListAreDeletedOnce)
{
    CornerObject a;
    {
        CRMLine line;
        auto* pFirst = new CRMPointEnd(Ref(a, 0));
        line.vAddMPoint(pFirst);
        line.vAddMPoint(new CRMPointEnd(Ref(a, 1)));
        line.vSetAlignPoint1(pFirst);
        line.vSetAlignPoint2(new CRMPointEnd(Ref(a, 2)));
        line.vSetAlignPoint2(new CRMPointEnd(Ref(a, 3)));
        EXPECT_EQ(a.nGetRefCount(), 3);
        CObArray aPoints;
        line.vGetPoints(aPoints);
        EXPECT_EQ(aPoints.GetSize(), 2);
        EXPECT_EQ(aPoints.GetAt(0), pFirst);
    }
    EXPECT_EQ(a.nGetRefCount(), 0);
}

} // namespace
