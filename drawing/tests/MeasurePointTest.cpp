// Measure points and dimension lines: which objects a point refers to,
// validity of the kinds, cloning and remapping, and the ownership of align
// points.
#include "app/KapDoc.h"
#include "core/RArc.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "core/RPointBuffer.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "drawing/RSnapMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "project/RLayers.h"
#include "truss/Truss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A rectangle whose corners are the given points, for references to it.
class CornerObject : public CRMeasObj, public CRRectangleBase
{
public:
    // The corners are public so that a test can move them after references exist. A point reads
    // its corners again on each question, so one and the same point can turn from valid to
    // invalid.
    CGPoint aCorners[4];
    bool bModel = false;
    CGPoint GetCornerPnt(int nCorner) override { return aCorners[nCorner]; }
    // Tries the corners from 0 upwards, so of coinciding corners the lowest index wins. The caller
    // gets a newly allocated reference, or null when no corner is near.
    CRID* pGetID(const CGPoint& p) override
    {
        for (int i = 0; i < 4; ++i)
            if (aCorners[i].bNear2D(p))
                return new CRIDRectangle(this, i);
        return nullptr;
    }
    // A test switches this per object, because a measure point counts as a model point through the
    // objects it refers to.
    bool bIsModelObject() override { return bModel; }
};

// A reference kind the table of class names does not know.
class UnlistedRef : public CRID
{
    // Gives the class a runtime class of its own, so a lookup by runtime class sees something
    // other than the listed reference kinds.
    DECLARE_DYNAMIC(UnlistedRef)
public:
    explicit UnlistedRef(CRMeasObj* pObject) : CRID(pObject, 0) {}
    // There is no position to give, so the caller's point comes back as it was passed in.
    CGPoint& GetPnt(CGPoint& ptResult) override { return ptResult; }
    // Valid for as long as an object is attached, which keeps validity apart from the question
    // whether the kind can be stored.
    bool bIsValid() override { return m_pObject != nullptr; }
};
IMPLEMENT_DYNAMIC(UnlistedRef, CObject)

CRID* Ref(CornerObject& obj, int nCorner) { return new CRIDRectangle(&obj, nCorner); }

// The set holds objects, not references. A point answers true as soon as the object of one of its
// references is in the set, so the middle point matches through its second reference alone.
TEST(MeasurePoint, RefersToAnyAskAboutEveryPresentReference)
{
    CornerObject a, b, c;
    CObArray set;
    set.Add(&b);
    CRMPointEnd end(Ref(a, 0));
    CRMPointMiddle middle(Ref(a, 0), Ref(b, 1));
    // The gap in the second slot lies before both references to c. The search has to step over it,
    // or the last question below would be answered false.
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
    // A point with a single reference ignores the index and returns that reference for 3 as well.
    // The middle point does tell its slots apart and gives null beyond the second.
    EXPECT_EQ(end.pGetRef(3), end.pGetRef(1));
    EXPECT_EQ(middle.pGetRef(3), nullptr);
    EXPECT_NE(middle.pGetRef(2), nullptr);
    // The base class has no reference at all and therefore is not valid.
    CRMPoint plain;
    EXPECT_FALSE(plain.bIsValid());
    for (CRMPoint* p : std::initializer_list<CRMPoint*>{&plain, &end, &middle})
        EXPECT_EQ(p->dReserved8(), 0.0);
}

TEST(MeasurePoint, IntersectionIsValidOnlyWhereTheSegmentsMeet)
{
    CornerObject wall, line;
    wall.aCorners[0] = CGPoint(0, 0, 0);
    wall.aCorners[1] = CGPoint(10, 0, 0);
    line.aCorners[0] = CGPoint(5, -5, 0);
    line.aCorners[1] = CGPoint(5, 5, 0);
    // The wall covers x from 0 to 10 at y = 0 and the line stands at x = 5 from y = -5 to 5, so
    // they meet at (5, 0), inside both segments.
    CRMPointInter crossing(Ref(wall, 0), Ref(wall, 1), Ref(line, 0), Ref(line, 1));
    EXPECT_TRUE(crossing.bIsValid());
    // Now the extended lines cross at (20, 0), which is 10 beyond the end of the wall. Validity is
    // judged on the segments, so the same point becomes invalid without being rebuilt.
    line.aCorners[0] = CGPoint(20, -5, 0);
    line.aCorners[1] = CGPoint(20, 5, 0);
    EXPECT_FALSE(crossing.bIsValid());
    CRMPointInter missing(Ref(wall, 0), Ref(wall, 1), Ref(line, 0), nullptr);
    EXPECT_FALSE(missing.bIsValid());
}

TEST(MeasurePoint, DeletedObjectsLeaveThePointInvalid)
{
    // Allocated on the heap because it has to die before the points that refer to it.
    auto* pObject = new CornerObject;
    CRMPointEnd end(Ref(*pObject, 0));
    EXPECT_TRUE(end.bIsValid());
    // The clone makes a reference of its own on the same object, hence the count of 2 below, and
    // it belongs to the caller, who deletes it at the end.
    CRMPoint* pClone = end.pClone();
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pObject->nGetRefCount(), 2);
    EXPECT_TRUE(end.bIsStorable(500));
    // Deleting the object has to detach each reference registered with it. The points survive and
    // answer the questions below without touching the freed object.
    delete pObject;
    EXPECT_FALSE(end.bIsValid());
    EXPECT_FALSE(pClone->bIsValid());
    // A dimension line drops it when saving.
    EXPECT_FALSE(end.bIsStorable(500));
    delete pClone;
}

TEST(MeasurePoint, RemapMovesReferencesToTheCopies)
{
    CornerObject a, aCopy, b, bCopy;
    // The two lists are parallel: the object at index i of the old list is replaced by the one at
    // index i of the new list, so both must be filled in the same order.
    CObArray aOld, aNew;
    aOld.Add(&a);
    aOld.Add(&b);
    aNew.Add(&aCopy);
    aNew.Add(&bCopy);
    CRMPointMiddle middle(Ref(a, 0), Ref(b, 0));
    middle.vRemap(aOld, aNew);
    EXPECT_EQ(middle.pGetRef(1)->pGetObject(), &aCopy);
    EXPECT_EQ(middle.pGetRef(2)->pGetObject(), &bCopy);
    // Remapping moves the registration too: the old object's count falls to 0 and the copy's rises
    // to 1. A count left behind would tie the point to an object it no longer uses.
    EXPECT_EQ(a.nGetRefCount(), 0);
    EXPECT_EQ(bCopy.nGetRefCount(), 1);
    // An intersection stops at its first missing reference.
    CRMPointInter inter(Ref(aCopy, 0), nullptr, Ref(bCopy, 0), Ref(bCopy, 1));
    // The lists are passed the other way round, so a full remap would take bCopy back to b. Slot 1
    // does move to a, slot 2 is empty, and slot 3 still being on bCopy shows where the loop ended.
    inter.vRemap(aNew, aOld);
    EXPECT_EQ(inter.pGetRef(1)->pGetObject(), &a);
    EXPECT_EQ(inter.pGetRef(3)->pGetObject(), &bCopy);
}

TEST(DimensionLine, AlignPointsInTheListAreDeletedOnce)
{
    // Declared outside the block so that its reference count can still be read after the line has
    // been destroyed.
    CornerObject a;
    {
        CRMLine line;
        auto* pFirst = new CRMPointEnd(Ref(a, 0));
        line.vAddMPoint(pFirst);
        line.vAddMPoint(new CRMPointEnd(Ref(a, 1)));
        // This point is now held twice, in the list and as an align point. The destructor of the
        // line must notice that and delete it once.
        line.vSetAlignPoint1(pFirst);
        line.vSetAlignPoint2(new CRMPointEnd(Ref(a, 2)));
        // Setting a second align point deletes the one it replaces, since that one is not in the
        // list. Of the four references made, those on corners 0, 1 and 3 remain, which gives the
        // count of 3.
        line.vSetAlignPoint2(new CRMPointEnd(Ref(a, 3)));
        EXPECT_EQ(a.nGetRefCount(), 3);
        CObArray aPoints;
        // Returns the list alone: the second align point was never added to it, so the size is 2
        // and not 3.
        line.vGetPoints(aPoints);
        EXPECT_EQ(aPoints.GetSize(), 2);
        EXPECT_EQ(aPoints.GetAt(0), pFirst);
    }
    EXPECT_EQ(a.nGetRefCount(), 0);
}

// Compares in plan and, if a height is given, in z too. NAN serves as "no height given" because no
// real coordinate can equal it; it needs isnan, as a comparison with NAN is false even against
// itself.
void vExpectAt(const CGPoint& p, double x, double y, const char* pszCase, double z = NAN)
{
    EXPECT_NEAR(p.x, x, 1e-9) << pszCase;
    EXPECT_NEAR(p.y, y, 1e-9) << pszCase;
    if (!std::isnan(z)) {
        EXPECT_NEAR(p.z, z, 1e-9) << pszCase;
    }
}

// A point can be stored if each of its references still has an object and is of a kind known to
// the format. One failing reference is enough to refuse the whole point.
TEST(MeasurePoint, StorableOnlyWithValidReferencesTheFormatKnows)
{
    CRArc arc(CGPoint(0, 0), CGPoint(10, 0), 8.0);
    CornerObject corners;
    auto* pGone = new CornerObject;
    CRMPointMiddle onArc(new CRIDArc(0, &arc), new CRIDArc(1, &arc));
    CRMPointMiddle mixed(Ref(corners, 0), new CRIDArc(1, &arc));
    CRMPointEnd onCorner(Ref(corners, 0));
    CRMPointEnd empty;
    CRMPointInter gone(Ref(corners, 0), Ref(corners, 1), Ref(*pGone, 0), Ref(*pGone, 1));
    // The object goes after the point was built, so slots 3 and 4 hold references that have lost
    // their object. That is a different state from the empty slot in the point before.
    delete pGone;
    CRMPoint plain;
    struct Case { const char* pszCase; CRMPoint* pPoint; int nFormat; bool bStorable; };
    // Arc references start at format 321, so 320 and 321 test both sides of the limit, while
    // rectangle references pass even at 100. The other rows use 500, where the kind is no obstacle
    // and the missing reference or object decides.
    const Case aCases[] = {
        {"arc refs before arc refs were stored", &onArc, 320, false},
        {"arc refs from their first format", &onArc, 321, true},
        {"one arc ref is enough to drop it", &mixed, 320, false},
        {"rectangle refs in an old format", &onCorner, 100, true},
        {"missing reference", &empty, 500, false},
        {"an object went", &gone, 500, false},
        {"the plain point never", &plain, 500, false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.pPoint->bIsStorable(c.nFormat), c.bStorable) << c.pszCase;
    // With no references there is nothing to refuse, so the helper says true even for a null
    // array. The plain point above is refused all the same, so that answer is its own and does not
    // come from this helper.
    EXPECT_TRUE(bRefsStorable(100, nullptr, 0));
}

TEST(MeasurePoint, LocationOfMiddleAndIntersectionPoints)
{
    CornerObject a, b;
    a.aCorners[0] = CGPoint(0, 0, 4);
    a.aCorners[1] = CGPoint(10, 0, 8);
    b.aCorners[0] = CGPoint(20, -5, 0);
    b.aCorners[1] = CGPoint(20, 5, 0);
    // A start value that matches none of the expected results, so a call that left the point alone
    // would show.
    CGPoint p(-1, -1, -1);
    CRMPointMiddle middle(Ref(a, 0), Ref(a, 1));
    // Each coordinate is averaged, height included: (0 + 10) / 2 = 5 and (4 + 8) / 2 = 6.
    middle.vGetPnt(p);
    vExpectAt(p, 5, 0, "middle", 6);
    // The segments do not meet, yet the point follows the lines' crossing.
    CRMPointInter apart(Ref(a, 0), Ref(a, 1), Ref(b, 0), Ref(b, 1));
    EXPECT_FALSE(apart.bIsValid());
    // The first line runs along y = 0 and the second along x = 20, which gives (20, 0). The height
    // comes out as 0 although the first segment lies between 4 and 8, so it is not interpolated.
    apart.vGetPnt(p);
    vExpectAt(p, 20, 0, "crossing of the lines", 0);
    // Both lines now run along x and have no crossing. The fallback takes the first corner of
    // each, (0, 0) and (0, 6), and halves to (0, 3).
    b.aCorners[0] = CGPoint(0, 6, 0);
    b.aCorners[1] = CGPoint(10, 6, 0);
    apart.vGetPnt(p);
    vExpectAt(p, 0, 3, "parallel: middle of the first and third points");
    // Missing references leave the output alone.
    CRMPointInter partial(Ref(a, 0), Ref(a, 1), Ref(b, 0), nullptr);
    CRMPointMiddle half(Ref(a, 0), nullptr);
    CGPoint q(7, 7, 7);
    partial.vGetPnt(q);
    half.vGetPnt(q);
    vExpectAt(q, 7, 7, "unchanged", 7);
    // A missing reference gives the origin here, unlike vGetPnt above, which leaves its output
    // alone. The caller cannot tell this result from a real point at the origin.
    vExpectAt(CRMPoint::GetRefPnt(nullptr), 0, 0, "no reference", 0);
}

TEST(MeasurePoint, ReferencesAreStoredByTypeNumber)
{
    CKapDoc doc;
    doc.m_nFormatVersion = 500;
    CRArc arc(CGPoint(0, 0), CGPoint(10, 0), 8.0);
    CornerObject other;
    // The first slot is of a known kind and the second is not, so one stored stream shows both
    // outcomes.
    CRMPointMiddle src(new CRIDArc(1, &arc), new UnlistedRef(&other));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Nothing but the archive is passed to Serialize, so the document with its format version
        // has to be attached before writing, and again before reading.
        ar.m_pDocument = &doc;
        src.Serialize(ar);
        // Closing flushes the archive's buffer into the file; the length is taken after that.
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    ASSERT_GE(aBytes.size(), 4u);
    // The type number comes first, as 16 bits with the low byte in front. 81 is the number that
    // the table of the next test lists for arcs.
    EXPECT_EQ(aBytes[0] | aBytes[1] << 8, 81);
    // The unknown kind is a bare 0 at the end.
    EXPECT_EQ(aBytes[aBytes.size() - 2] | aBytes[aBytes.size() - 1] << 8, 0);

    CRMPointMiddle read;
    {
        CMemFile in(aBytes.data(), (UINT)aBytes.size());
        CArchive ar(&in, CArchive::load);
        ar.m_pDocument = &doc;
        read.Serialize(ar);
    }
    // Reading finds the arc by its number and keeps the part. The 0 in the second place yields an
    // empty slot, not an error, and with one slot empty the point is not valid.
    ASSERT_NE(read.pGetRef(1), nullptr);
    EXPECT_TRUE(read.pGetRef(1)->IsKindOf(RUNTIME_CLASS(CRIDArc)));
    EXPECT_EQ(read.pGetRef(1)->nGetPart(), 1);
    EXPECT_EQ(read.pGetRef(2), nullptr);
    EXPECT_FALSE(read.bIsValid());
    // Loading created this arc and the test takes it over. It is declared after the point and so
    // destroyed before it, which relies on the object detaching its references when it dies.
    std::unique_ptr<CRMeasObj> pReadArc(read.pGetRef(1)->pGetObject());
    ASSERT_NE(pReadArc, nullptr);
    EXPECT_EQ(pReadArc->nGetRefCount(), 1) << "registered when read";
    CGPoint p;
    read.pGetRef(1)->GetPnt(p);
    vExpectAt(p, 10, 0, "arc end");
}

TEST(MeasurePoint, EmptyReferencesByStoredNumberAndFormat)
{
    // A null class name means that the number gives no reference in that format.
    struct Case { const char* pszCase; int nType; short nFormat; const char* pszClass; };
    // Number 65 is accepted in format 116 alone, so 115 and 117 both fail. Number 0 stands for a
    // polygon in formats 438 to 450 inclusive, and the rows at 437 and 451 check both ends of that
    // range.
    const Case aCases[] = {
        {"wall", 29, 500, "CRIDWall"},
        {"truss", 37, 500, "CRIDTruss"},
        {"roof surface", 64, 500, "CRIDRoofSurface"},
        {"line", 66, 500, "CRIDLine"},
        {"rectangle", 77, 500, "CRIDRectangle"},
        {"circle", 78, 500, "CRIDCircle"},
        {"arc", 81, 500, "CRIDArc"},
        {"opening", 76, 500, "CRIDOpening"},
        {"cassette", 83, 500, "CRIDCassette"},
        {"polygon", 87, 500, "CRIDPolygon"},
        {"model viewport", 96, 500, "CRIDModelViewPort"},
        {"old roof surface number in format 116", 65, 116, "CRIDRoofSurface"},
        {"old roof surface number elsewhere", 65, 117, nullptr},
        {"old roof surface number before", 65, 115, nullptr},
        {"number of no reference kind", 31, 500, nullptr},
        {"unnumbered polygon in format 438", 0, 438, "CRIDPolygon"},
        {"unnumbered polygon in format 450", 0, 450, "CRIDPolygon"},
        {"no number before format 438", 0, 437, nullptr},
        {"no number after format 450", 0, 451, nullptr},
    };
    for (const Case& c : aCases)
    {
        CKapDoc doc;
        doc.m_nFormatVersion = c.nFormat;
        std::unique_ptr<CRID> pRef(pNewIDOfType(c.nType, &doc));
        if (c.pszClass == nullptr)
        {
            EXPECT_EQ(pRef, nullptr) << c.pszCase;
            // The checks after this dereference the reference and must not run when none is
            // expected.
            continue;
        }
        ASSERT_NE(pRef, nullptr) << c.pszCase;
        EXPECT_STREQ(pRef->GetRuntimeClass()->m_lpszClassName, c.pszClass) << c.pszCase;
        // A new reference has its kind but no object attached yet.
        EXPECT_EQ(pRef->pGetObject(), nullptr) << c.pszCase;
    }
}

TEST(MeasurePoint, CopiesRebuildReferencesOnTheSameObjects)
{
    CornerObject a;
    a.aCorners[1] = CGPoint(10, 0);
    auto* pGone = new CornerObject;
    CRMPointMiddle src(Ref(a, 0), Ref(*pGone, 0));
    // After this the source still has a reference in slot 2, but one without an object. The copy
    // does not take over that shell and leaves the slot null, so it differs from its source there.
    delete pGone;
    CRMPointMiddle copy(src);
    ASSERT_NE(copy.pGetRef(1), nullptr);
    EXPECT_NE(copy.pGetRef(1), src.pGetRef(1));
    EXPECT_EQ(copy.pGetRef(1)->pGetObject(), &a);
    EXPECT_EQ(copy.pGetRef(2), nullptr) << "a reference without object leaves the slot empty";
    // One registration from the source and one from the copy, which has a reference of its own and
    // does not share the source's.
    EXPECT_EQ(a.nGetRefCount(), 2);

    a.bModel = true;
    CornerObject plan;
    CRMPointEnd onModel(Ref(a, 1));
    CRMPointEnd copyEnd(onModel);
    EXPECT_TRUE(copyEnd.bIsModelPoint());
    EXPECT_EQ(copyEnd.pGetRef(1)->nGetPart(), 1);
    // One reference to an object outside the model is enough to make the whole point a plan point;
    // the next line has both on the model object.
    EXPECT_FALSE(CRMPointMiddle(Ref(a, 0), Ref(plan, 0)).bIsModelPoint());
    EXPECT_TRUE(CRMPointMiddle(Ref(a, 0), Ref(a, 1)).bIsModelPoint());
}

TEST(MeasurePoint, PointsFromTheLastSnap)
{
    CKapDoc doc;
    // The buffer is handed no document, so the pick and snap modes set below have to be found
    // through the forced one.
    vSetForcedDoc(&doc);
    doc.pGetPickMode()->vSetInfinite(false);
    // With a finite range of 2 each query must lie close to its target: (9, 1) is about 1.41 from
    // the end at (10, 0), and the other two are nearer still.
    doc.pGetPickMode()->vSetRange(2, 2);
    CornerObject wall, line;
    wall.aCorners[0] = CGPoint(0, 0);
    wall.aCorners[1] = CGPoint(10, 0);
    // The line's own middle is (7, 3), well away from the crossing at (7, 0), so the two kinds of
    // hit cannot be confused.
    line.aCorners[0] = CGPoint(7, -2);
    line.aCorners[1] = CGPoint(7, 8);
    CRPointBuffer buffer;
    buffer.vAddSegment(14, &wall, wall.aCorners[0], wall.aCorners[1]);
    buffer.vAddSegment(14, &line, line.aCorners[0], line.aCorners[1]);
    struct Case { const char* pszCase; int nSnap; CGPoint ptQuery; short nHit; double x, y; };
    const Case aCases[] = {
        {"end", SNAP_END, {9, 1}, HIT_END, 10, 0},
        {"middle", SNAP_MIDDLE, {5.5, 0.5}, HIT_MIDDLE, 5, 0},
        {"intersection", SNAP_INTERSECTION, {6.8, 0.3}, HIT_INTERSECTION, 7, 0},
    };
    for (const Case& c : aCases)
    {
        doc.pGetSnapMode()->vSetFlags(c.nSnap);
        // The snap takes its point by reference, so it works on a copy and the table row stays as
        // it is.
        CGPoint p = c.ptQuery;
        short nHit = 0;
        ASSERT_EQ(buffer.nSnapWithKind(p, nHit), 1) << c.pszCase;
        ASSERT_EQ(nHit, c.nHit) << c.pszCase;
        // The points are built from what the buffer remembers of its last snap. They must
        // therefore be made before the next snap, and with the class that fits the kind of hit.
        std::unique_ptr<CRMPoint> pPoint;
        if (nHit == HIT_MIDDLE)
            pPoint = std::make_unique<CRMPointMiddle>(buffer);
        else if (nHit == HIT_END)
            pPoint = std::make_unique<CRMPointEnd>(buffer);
        else
            pPoint = std::make_unique<CRMPointInter>(buffer);
        EXPECT_TRUE(pPoint->bIsValid()) << c.pszCase;
        CGPoint ptAt(-99, -99);
        pPoint->vGetPnt(ptAt);
        vExpectAt(ptAt, c.x, c.y, c.pszCase);
    }
    // The forced document is a local variable, so it is cleared before it goes out of scope.
    vSetForcedDoc(nullptr);
}

TEST(MeasurePoint, TrussSideOfThePoint)
{
    CRTruss truss;
    // A slanted truss makes the side depend on the distance across the member; a plain difference
    // in y would not give these results.
    const double dTurn = 30.0 * M_PI / 180.0;
    truss.m_Pnt[0] = CGPoint(0, 0);
    truss.m_Pnt[1] = CGPoint(1000 * std::cos(dTurn), 1000 * std::sin(dTurn));
    truss.m_dWidth = 45.0;
    truss.m_nPlies = 1;
    truss.m_nRefLine = 0;
    const CGPoint along(std::cos(dTurn), std::sin(dTurn));
    const CGPoint across(-std::sin(dTurn), std::cos(dTurn));
    // The truss reference lies on the centre face (22.5 across); the middle
    // with a corner k across lands (22.5 + k) / 2 across.
    struct Case { const char* pszCase; double dAcross; bool bFound; int nSide; };
    // By the formula above, -22.5 lands at 0, 22.5 at 22.5 and 67.5 at 45, the three lines of a
    // member 45 wide. -2.5 lands at 10, which is on none of them, and the side keeps its start
    // value of -1.
    const Case aCases[] = {
        {"first face", -22.5, true, 0},
        {"centre", 22.5, true, 1},
        {"far face", 67.5, true, 2},
        {"between faces", -2.5, false, -1},
    };
    for (const Case& c : aCases)
    {
        CornerObject corner;
        corner.aCorners[0] = CGPoint(400 * along.x + c.dAcross * across.x, 400 * along.y + c.dAcross * across.y);
        CRMPointMiddle middle(new CRIDTruss(0, 0, -1, &truss), Ref(corner, 0));
        int nSide = -1;
        EXPECT_EQ(middle.bGetTrussSide(nSide), c.bFound) << c.pszCase;
        EXPECT_EQ(nSide, c.nSide) << c.pszCase;
    }
    CornerObject other;
    CRMPointEnd notTruss(Ref(other, 0));
    // The point has no truss reference, so the call fails and must leave this 7 as it is.
    int nSide = 7;
    EXPECT_FALSE(notTruss.bGetTrussSide(nSide));
    EXPECT_EQ(nSide, 7);
}

// A truss gives the ends inside a window on the side line of the level
// asked, each bound to the truss and lying on that level.
TEST(MeasurePoint, TrussEndsInsideAWindowOnAMemberLevel)
{
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 0);
    truss.m_Pnt[1] = CGPoint(4000, 0);
    truss.m_dWidth = 45.0;
    truss.m_nPlies = 1;
    truss.m_nRefLine = 0;
    struct Case { const char* pszCase; CGRect rect; int nLevel; std::vector<CGPoint> aExpected; };
    // The member covers y from 0 to 45, which puts levels 0, 1 and 2 at y = 0, 22.5 and 45. A
    // window up to y = 30 therefore misses the far face, and one from x = 1000 to 3000 crosses the
    // member but holds neither end.
    const Case aCases[] = {
        {"first face at the left end", CGRect(-100, 100, 100, -100), 0, {CGPoint(0, 0)}},
        {"centre at the left end", CGRect(-100, 100, 100, -100), 1, {CGPoint(0, 22.5)}},
        {"far face at the left end", CGRect(-100, 100, 100, -100), 2, {CGPoint(0, 45)}},
        {"corners given the other way round", CGRect(100, -100, -100, 100), 1, {CGPoint(0, 22.5)}},
        {"both ends", CGRect(-100, 100, 4100, -100), 1, {CGPoint(0, 22.5), CGPoint(4000, 22.5)}},
        {"the far face outside", CGRect(-100, 30, 100, -100), 2, {}},
        {"no end inside", CGRect(1000, 100, 3000, -100), 1, {}},
    };
    for (const Case& c : aCases)
    {
        CObArray aPoints;
        truss.vGetPlanGrips(c.rect, c.nLevel, aPoints);
        // Stops here on a wrong count, since the loop uses the same index into the expected
        // points. The order matters as well: the end at x = 0 comes first.
        ASSERT_EQ(aPoints.GetSize(), INT_PTR(c.aExpected.size())) << c.pszCase;
        for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        {
            auto* pPoint = static_cast<CRMPoint*>(aPoints[i]);
            CGPoint p;
            pPoint->vGetPnt(p);
            EXPECT_NEAR(p.x, c.aExpected[size_t(i)].x, 1e-9) << c.pszCase;
            EXPECT_NEAR(p.y, c.aExpected[size_t(i)].y, 1e-9) << c.pszCase;
            int nLevel = -1;
            EXPECT_TRUE(nGetMPointLevel(pPoint, nLevel)) << c.pszCase;
            EXPECT_EQ(nLevel, c.nLevel) << c.pszCase;
            // The array holds bare pointers to points allocated for the caller, so each is deleted
            // here.
            delete pPoint;
        }
    }
}

// At the centre level every ply gives its ends; a truss of a layer the
// plan does not show gives none.
TEST(MeasurePoint, EveryPlysCentreInsideTheWindowUnlessTheLayerIsHidden)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.pGetLayers()->vSetLayer(1, "Upper", true, false);
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 0);
    truss.m_Pnt[1] = CGPoint(4000, 0);
    truss.m_dWidth = 45.0;
    truss.m_nRefLine = 0;
    struct Case
    {
        const char* pszCase;
        short nPlies;
        int nLevel;
        int nLayer;
        bool bCurrentOnly;
        INT_PTR nPoints;
    };
    // The count is two ends times the lines found: one centre gives 2, two centres give 4, and a
    // face of the whole truss gives 2 again, however many plies there are.
    const Case aCases[] = {
        {"one ply: its centre at both ends", 1, 1, 0, true, 2},
        {"two plies: each ply's centre at both ends", 2, 1, 0, true, 4},
        {"two plies at a face: the truss's face at both ends", 2, 0, 0, true, 2},
        {"another layer while only the current one shows", 1, 1, 1, true, 0},
        {"another visible layer while all show", 1, 1, 1, false, 2},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        truss.m_nPlies = c.nPlies;
        // One truss serves all rows. After the number of plies changes, the flag is cleared so
        // that nothing worked out for the row before is used again.
        truss.m_bPlanOutlineValid = 0;
        truss.vSetLayer(c.nLayer);
        doc.pGetLayers()->vSetCurrentOnly(c.bCurrentOnly);
        CObArray aPoints;
        // The window reaches up to y = 200, enough for two plies of 45, so a missing point cannot
        // be blamed on the window.
        truss.vGetPlanGrips(CGRect(-100, 200, 4100, -100), c.nLevel, aPoints);
        EXPECT_EQ(aPoints.GetSize(), c.nPoints);
        for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        {
            auto* pPoint = static_cast<CRMPoint*>(aPoints[i]);
            EXPECT_TRUE(pPoint->bIsValid());
            delete pPoint;
        }
    }
    vSetForcedDoc(nullptr);
}

// Duplicates by plan position: a point goes when an earlier one of the list
// lies within 0.5 of it, whatever its height.
TEST(MeasurePoint, DuplicatesByPlanPositionLeaveTheList)
{
    CornerObject a, b;
    a.aCorners[0] = CGPoint(0, 0);
    a.aCorners[1] = CGPoint(0.3, 0.3);
    a.aCorners[2] = CGPoint(1000, 0);
    a.aCorners[3] = CGPoint(0, 0.6);
    b.aCorners[0] = CGPoint(1000, 0, 500);
    b.aCorners[1] = CGPoint(1000.6, 0);
    CObArray aPoints;
    for (int i = 0; i < 4; ++i)
        aPoints.Add(new CRMPointEnd(Ref(a, i)));
    aPoints.Add(new CRMPointEnd(Ref(b, 0)));
    aPoints.Add(new CRMPointEnd(Ref(b, 1)));
    // (0.3, 0.3) lies about 0.42 from the first point and goes. (0, 0.6) is 0.6 from the first but
    // about 0.42 from (0.3, 0.3), so it goes too: points that are themselves dropped still count
    // as earlier ones. The point at height 500 goes as well, and (1000.6, 0) is 0.6 away and
    // stays.
    vRemoveDuplicateMPoints(aPoints);
    const CGPoint aKept[] = {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000.6, 0)};
    ASSERT_EQ(aPoints.GetSize(), 3);
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
    {
        CGPoint p;
        static_cast<CRMPoint*>(aPoints[i])->vGetPnt(p);
        EXPECT_NEAR(p.x, aKept[i].x, 1e-9) << i;
        EXPECT_NEAR(p.y, aKept[i].y, 1e-9) << i;
        delete aPoints[i];
    }
    // A null point is accepted: the answer is false and the level is left untouched.
    CRMPoint* pNone = nullptr;
    int nLevel = 7;
    EXPECT_FALSE(nGetMPointLevel(pNone, nLevel));
    EXPECT_EQ(nLevel, 7);
}

} // namespace
