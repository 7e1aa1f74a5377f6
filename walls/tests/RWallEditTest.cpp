// Naming and finding wall points, and the editing operations that keep the
// links between walls intact.
#include "walls/tests/RWallTestSupport.h"

#include <memory>

namespace {

using WallRefsTest = WallDocTest;
using WallEditTest = WallDocTest;

// Each CRID handed out registers itself with the wall, and it names a point by part, kind and
// layer instead of by coordinates. For an end the part is the end index and the kind is PNT_END;
// for a corner the part is the outline and the kind is the corner number.
TEST_F(WallRefsTest, WallPointsAreNamedByEndOrCorner)
{
    // The wall runs along +x with its inside face on the line and its body to the left. The
    // outline therefore spans y 0 to 300 and layer 0 spans y 20 to 120; the points asked for below
    // come from these numbers.
    CRWall* w = pAddWall(0, 0, 1000, 0);
    // The point lies exactly 0.5 from the start (0, 0), so a near miss still names the end. The
    // caller owns the returned object.
    std::unique_ptr<CRID> pStart(w->pGetID(CGPoint(0.4, 0.3)));
    auto* pRef = dynamic_cast<CRIDWall*>(pStart.get());
    ASSERT_NE(pRef, nullptr);
    EXPECT_EQ(pRef->nGetPart(), 0);
    EXPECT_EQ(pRef->nGetPntKind(), CRWall::PNT_END);
    EXPECT_EQ(pRef->nGetLayer(), -1);

    std::unique_ptr<CRID> pCorner(w->pGetID(CGPoint(1000, 300)));
    pRef = dynamic_cast<CRIDWall*>(pCorner.get());
    ASSERT_NE(pRef, nullptr);
    EXPECT_EQ(pRef->nGetPart(), CRWall::OUTLINE_WALL);
    // Corners count round the outline: 0 is the start on the inside face, 1 the start on the
    // outside face, 2 the end outside and 3 the end inside. (1000, 300) is therefore corner 2.
    EXPECT_EQ(pRef->nGetPntKind(), 2);
    CGPoint p;
    pRef->GetPnt(p);
    ExpectNear2D(p, 1000, 300);
    std::unique_ptr<CRID> pClone(pRef->pClone());
    // The start's, the corner's and the clone's references are all still alive, so a clone counts
    // as a reference of its own.
    EXPECT_EQ(w->nGetRefCount(), 3);

    std::unique_ptr<CRID> pLayerCorner(w->pGetID(CGPoint(1000, 120)));
    pRef = dynamic_cast<CRIDWall*>(pLayerCorner.get());
    ASSERT_NE(pRef, nullptr);
    EXPECT_EQ(pRef->nGetPart(), CRWall::OUTLINE_LAYER);
    EXPECT_EQ(pRef->nGetLayer(), 0);

    EXPECT_EQ(w->pGetID(CGPoint(500, 120)), nullptr) << "a side, not a corner";
    // The result tells what the point hits: 3 a side, here the layer's outer face, 1 the start, 2
    // the end and 0 nothing. At y 200 the point is inside the body, between the layer face at 120
    // and the outside face at 300.
    EXPECT_EQ(w->nSplit(CGPoint(500, 120)), 3);
    EXPECT_EQ(w->nSplit(CGPoint(0, 300)), 1);
    EXPECT_EQ(w->nSplit(CGPoint(1000, 20)), 2);
    EXPECT_EQ(w->nSplit(CGPoint(500, 200)), 0);
    EXPECT_TRUE(w->bIsOnObject(CGPoint(500, 300)));
}

// bIntersect takes the crossing with the wall's own line, but accepts it when that point also lies
// on a side of the outline. With the inside face on the line both coincide at y 0.
TEST_F(WallRefsTest, CrossingsCountOnlyOnAnOutlineSide)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    CGPoint p;
    const CGLine across(CGPoint(500, -500), CGPoint(500, 500));
    EXPECT_TRUE(w->bIntersect(across, p));
    ExpectNear2D(p, 500, 0);
    // With the bearing centre on the line the crossing lies inside the body.
    w->nRef = CRWall::SIDE_CENTRE;
    w->vUpdate();
    // The layer now fills the whole width of 300, so its centre is 150 in and the outline spans y
    // -150 to 150. The line y = 0 then has no side on it, neither of the wall nor of the layer,
    // and the crossing is refused.
    m_pSingle->m_arLayers[0] = 0.0;
    m_pSingle->m_arLayers[1] = 300.0;
    // The outline is kept between asks, so a change made in the wall type shows after another
    // update.
    w->vUpdate();
    EXPECT_FALSE(w->bIntersect(across, p));

    CGLine seg;
    // The segment is still found at a point on the wall's line, although the outline's sides are
    // now 150 away from it.
    EXPECT_TRUE(w->bGetSegmentAt(CGPoint(300, 0), seg));
    ExpectNear2D(seg.m_ptEnd, 1000, 0);
}

// nClassifyJoint answers 1 for the start, 2 for the end, 3 for a side and 0 for no joint, and it
// may move the point it is given. A line running along the wall makes no joint with a side, while
// one across it does.
TEST_F(WallRefsTest, JointCasesAndEndSearches)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    struct Case
    {
        const char* pszName;
        CGPoint p;
        // With -9999.0 a point on the side gives 3, the same as with a line at 90 degrees; 180
        // degrees, along the wall, gives 0.
        double dAngle;
        short nKind;
        CGPoint ptAfter;
    };
    const Case aCases[] = {
        {"start corner, moved onto the start", CGPoint(0, 300), -9999.0, 1, CGPoint(0, 0)},
        {"end point", CGPoint(1000, 0), -9999.0, 2, CGPoint(1000, 0)},
        {"side, left where it is", CGPoint(500, 300), -9999.0, 3, CGPoint(500, 300)},
        {"along the wall", CGPoint(500, 300), 180.0, 0, CGPoint(500, 300)},
        {"across the wall", CGPoint(500, 300), 90.0, 3, CGPoint(500, 300)},
    };
    for (const Case& c : aCases)
    {
        // The call can change its point: (0, 300) comes back as (0, 0). A copy keeps the table
        // intact.
        CGPoint p = c.p;
        EXPECT_EQ(w->nClassifyJoint(p, c.dAngle), c.nKind) << c.pszName;
        EXPECT_TRUE(p.bNear2D(c.ptAfter)) << c.pszName << ": " << p.x << ", " << p.y;
    }
    // A corner at a linked end does not decide; the side still does.
    CRWall* v = pAddWall(0, 0, 0, -1000);
    v->vJoin(0, w, 1);
    ASSERT_TRUE(w->bIsLinked(0) || w->bIsLinked(1));
    // Both walls start at (0, 0), and a join of start to start can turn the partner round. The
    // linked end is therefore looked up instead of taken to be 0.
    const short nLinked = w->bIsLinked(0) ? 0 : 1;
    CGPoint ptCorner = w->GetOutlineCorner(nLinked, CRWall::SIDE_INSIDE, -1);
    EXPECT_NE(w->nClassifyJoint(ptCorner, -9999.0), nLinked + 1);

    // The segment passes through the face at y 0, which counts as a side. The angle is judged
    // apart from the two points: 0 degrees runs along the wall and gives no joint, and a segment
    // from y 900 to 1000 misses the body altogether.
    EXPECT_EQ(w->nClassifySegment(CGPoint(400, -10), CGPoint(400, 10), -9999.0), 3);
    EXPECT_EQ(w->nClassifySegment(CGPoint(400, -10), CGPoint(400, 10), 0.0), 0);
    EXPECT_EQ(w->nClassifySegment(CGPoint(400, 900), CGPoint(400, 1000), -9999.0), 0);
}

TEST_F(WallRefsTest, FreeEndsAndExtensionTargets)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 2000, 0);
    // The two walls touch at (1000, 0) without being linked, which makes b's start a free end for
    // a. Nothing starts or ends at b's far end (2000, 0), so the search there gives null.
    EXPECT_EQ(a->pFindFreeEndAt(1, *m_doc.pGetWallAr()), b);
    EXPECT_EQ(b->pFindFreeEndAt(1, *m_doc.pGetWallAr()), nullptr);

    // Walls ahead of the end within reach; walls behind it do not count.
    CRWall* c = pAddWall(3000, -500, 3000, 500);
    pAddWall(-2000, -500, -2000, 500);
    CRWall* e = pAddWall(5000, -500, 5000, 500);
    // c at x 3000 is nearer to b's end at 2000 than e at 5000, so it wins. From a's end the search
    // passes over b, which lies on the same line and offers no side to run into.
    EXPECT_EQ(b->pFindExtendTarget(1), c);
    EXPECT_EQ(a->pFindExtendTarget(1), c);
    EXPECT_TRUE(b->bCommandEnabled(33013));
    EXPECT_FALSE(b->bCommandEnabled(33014));
    // c now stops at y -0.1, and b's line y = 0 passes 0.1 beyond its end. The search goes on to
    // e, which is 3000 from b's end and still within reach.
    c->PntEnd = CGPoint(3000, -0.1);
    EXPECT_EQ(b->pFindExtendTarget(1), e) << "missed by more than 0.05";

    b->vExtendToWall();
    EXPECT_EQ(b->pGetLink(1), e);
    EXPECT_EQ(b->nGetLinkType(1), CRWall::LINK_SIDE);
    // A side link is held in two places: b's end points at e, and e lists b among its attached
    // walls. Code that makes or drops such a link has to keep both in step.
    EXPECT_GE(iFindInArray(e->arAttached, b), 0);
}

// What a linked neighbour does after a move depends on its direction. One on the same line has its
// end carried along, while one at a corner keeps its own line and has its end put where the two
// lines cross.
TEST_F(WallEditTest, MovingAWallStretchesACollinearNeighbourAndUpdatesACorner)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 2000, 0);
    a->vLinkTo(1, b);
    // a's end goes from x 1000 to 1100, and b's start goes with it, so b is shortened and no gap
    // opens.
    a->vMove(100, 0);
    ExpectNear2D(b->PntStart, 1100, 0, "collinear neighbour follows");

    CRWall* c = pAddWall(2000, 0, 2000, 1000);
    b->vLinkTo(1, c);
    // b now runs along y 50 and c still stands on x 2000, so they meet at (2000, 50).
    b->vMove(0, 50);
    ExpectNear2D(c->PntStart, 2000, 50, "the corner neighbour meets the moved line");

    // A reversed neighbour follows a polar move but not a plain one.
    CRWall* d = pAddWall(3000, 0, 5000, 0);
    CRWall* f = pAddWall(6000, 0, 5000, 0);
    d->vSetEndLink(1, f);
    // The link sits on f's end 0, although that end was placed at x 6000. The move goes by the
    // linked end: d's end shifts from 5000 to 5010 and f's start is set to that point.
    f->vSetEndLink(0, d);
    d->vMovePolar(0.0, 10.0);
    ExpectNear2D(f->PntStart, 5010, 0);

    // Running the same way just below and just above 0 degrees.
    CRWall* g = pAddWall(0, 3000, 1000, 2999.999);
    // g drops by 0.001 over 1000 and so runs at about 359.99994 degrees, while h rises at about
    // 0.00006. Compared as plain numbers they differ by almost 360, so the test for the same
    // direction has to work across the wrap.
    CRWall* h = pAddWall(1000, 2999.999, 2000, 3000);
    g->vLinkTo(1, h);
    g->vMove(0, 100);
    ExpectNear2D(h->PntStart, 1000, 3099.999, "a neighbour across 0 degrees follows");
}

// Parallel neighbours cannot reach a wall that is moved sideways by getting longer. A connecting
// wall is put in at both ends instead, and the links then run a, first, b, second, c.
TEST_F(WallEditTest, StretchingSidewaysBridgesParallelNeighbours)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 2000, 0);
    CRWall* c = pAddWall(2000, 0, 3000, 0);
    a->vLinkTo(1, b);
    b->vLinkTo(1, c);
    b->vStretch(90.0, 500.0);
    // Three walls plus two connecting ones. The count is asserted because the lines below follow
    // links to the new walls.
    ASSERT_EQ(m_doc.pGetWallAr()->GetSize(), 5);
    CRWall* pFirst = b->pGetLink(0);
    CRWall* pSecond = b->pGetLink(1);
    ASSERT_NE(pFirst, a);
    ASSERT_NE(pSecond, c);
    ExpectNear2D(pFirst->PntStart, 1000, 0);
    // The connection spans the shift: from a's end, which stays at y 0, up 500 to b's new start.
    ExpectNear2D(pFirst->PntEnd, 1000, 500);
    EXPECT_EQ(a->pGetLink(1), pFirst);
    EXPECT_EQ(pSecond->pGetLink(1), c);
    EXPECT_EQ(c->pGetLink(0), pSecond);
}

// References to the end shared with b pass to b, and those to the free start lose their wall.
// Links from b and from the attached t are cleared, so nothing points at the wall once it is
// deleted.
TEST_F(WallEditTest, RemovingAWallHandsItsReferencesToTheNeighbours)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    CRWall* t = pAddWall(500, 1000, 500, 300);
    a->vLinkTo(1, b);
    t->vJoin(1, a, 3);
    ASSERT_EQ(a->arAttached.GetSize(), 1);
    // These references live on the stack and are destroyed after a has been deleted. vRemove must
    // therefore have moved or emptied them before the delete.
    CRIDWall endRef(1, CRWall::PNT_END, -1, a);
    CRIDWall cornerRef(CRWall::OUTLINE_WALL, 2, -1, a);
    CRIDWall startRef(0, CRWall::PNT_END, -1, a);
    a->vRemove(&m_doc);
    delete a;
    EXPECT_EQ(endRef.pGetWall(), b);
    // a's end 1 lies where b starts, so the reference becomes b's end 0. The outside corner
    // follows in the same way: a's corner 2, the end outside, becomes b's corner 1, the start
    // outside.
    EXPECT_EQ(endRef.nGetPart(), 0);
    EXPECT_EQ(cornerRef.pGetWall(), b);
    EXPECT_EQ(cornerRef.nGetPntKind(), 1);
    EXPECT_EQ(startRef.pGetWall(), nullptr);
    EXPECT_FALSE(b->bIsLinked(0));
    EXPECT_FALSE(t->bIsLinked(1));
    EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), 2);
}

// vDeletePnt takes away the point between two walls on one line and lets the first run on to the
// far end of the second. When the walls differ it leaves both as they are, so the count of three
// shows a refusal.
TEST_F(WallEditTest, MergingNeedsTheSameBodyAndTopHeight)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 2000, 0);
    CRWall* c = pAddWall(2000, 0, 2000, 1000);
    a->vLinkTo(1, b);
    b->vLinkTo(1, c);
    // A difference of 0.0005 at one end is already enough to refuse, so the heights are compared
    // much more tightly than points are.
    b->vSetZ(1, CRWall::LEVEL_UPPER, 2400.0005);
    a->vDeletePnt();
    EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), 3) << "top heights differ";
    b->vSetZ(1, CRWall::LEVEL_UPPER, 2400.0);
    // The heights match again here, so the refusal comes from the reference side alone: with
    // another face on the line the two bodies would not lie flush.
    b->nRef = 4;
    a->vDeletePnt();
    EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), 3) << "reference sides differ";
    b->nRef = 1;
    a->vDeletePnt();
    ASSERT_EQ(m_doc.pGetWallAr()->GetSize(), 2);
    ExpectNear2D(a->PntEnd, 2000, 0);
    // b's link to c passes to a, and c's link back is turned from b to a. Both directions have to
    // change, as a link held by one wall alone is dropped at the next update.
    EXPECT_EQ(a->pGetLink(1), c);
    EXPECT_EQ(c->pGetLink(0), a);
}

TEST_F(WallEditTest, SplittingKeepsLinksAndAttachedWallsOnTheirPart)
{
    CRWall* a = pAddWall(0, 0, 2000, 0);
    CRWall* c = pAddWall(2000, 0, 2000, 1000);
    CRWall* t = pAddWall(1500, 1000, 1500, 300);
    a->vLinkTo(1, c);
    t->vJoin(1, a, 3);
    // The split point is brought onto the wall's line, so (1000, 40) divides at (1000, 0). a keeps
    // the first part and a new wall takes the rest with what belongs to it: the link to c, and t,
    // which is attached at x 1500.
    a->vSplitAt(&m_doc, CGPoint(1000, 40));
    ASSERT_EQ(m_doc.pGetWallAr()->GetSize(), 4);
    CRWall* n = a->pGetLink(1);
    ASSERT_NE(n, nullptr);
    ExpectNear2D(a->PntEnd, 1000, 0);
    ExpectNear2D(n->PntStart, 1000, 0);
    ExpectNear2D(n->PntEnd, 2000, 0);
    EXPECT_EQ(n->pGetLink(1), c);
    EXPECT_EQ(c->pGetLink(0), n);
    EXPECT_EQ(t->pGetLink(1), n);
    EXPECT_EQ(a->arAttached.GetSize(), 0);
    EXPECT_EQ(n->arAttached.GetSize(), 1);
    EXPECT_EQ(n->pWallType, m_pSingle) << "the private copy folds into the project's type";
    EXPECT_EQ(n->pOwnType, nullptr);
}

TEST_F(WallEditTest, MirroringRotatingAndHeights)
{
    CRWall* w = pAddWall(100, 0, 1000, 0);
    // The axis runs through the origin at 90 degrees, so x changes sign. The wall then runs west
    // with its body still to the north, which is now its right side; nDir therefore goes from 2 to
    // 1, and a second mirroring brings it back.
    w->vMirror(CGPoint(0, 0), 90.0);
    ExpectNear2D(w->PntStart, -100, 0);
    ExpectNear2D(w->PntEnd, -1000, 0);
    EXPECT_EQ(w->nDir, 1);
    w->vMirror(CGPoint(0, 0), 90.0);
    EXPECT_EQ(w->nDir, 2);

    w->vRotate(CGPoint(0, 0), 90.0);
    ExpectNear2D(w->PntEnd, 0, 1000);
    // With 0 as the last argument the upper edge alone is raised, from 2400 to 2500. With 1 the
    // lower edge rises too, from 0 to 100.
    w->vMoveZ(100.0, nullptr, 0);
    EXPECT_EQ(w->dGetRawZ(0, CRWall::LEVEL_UPPER), 2500.0);
    EXPECT_EQ(w->dGetRawZ(0, CRWall::LEVEL_LOWER), 0.0);
    w->vMoveZ(100.0, nullptr, 1);
    EXPECT_EQ(w->dGetRawZ(1, CRWall::LEVEL_LOWER), 100.0);
    EXPECT_TRUE(w->bHasType(2));
    EXPECT_FALSE(w->bHasType(3));
}

// Copying takes two steps. pDuplicate makes a wall with a private type whose links still point at
// the originals, and vUpdateRefs then exchanges them by position: what stands at an index in the
// old list becomes what stands there in the new one.
TEST_F(WallEditTest, CopiesKeepTheirLinksAmongThemselvesAndFoldTheirType)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    a->vLinkTo(1, b);
    CRObAr aOld, aNew;
    auto* pa = static_cast<CRWall*>(a->pDuplicate(m_doc, aOld, aNew));
    auto* pb = static_cast<CRWall*>(b->pDuplicate(m_doc, aOld, aNew));
    ASSERT_NE(pa->pOwnType, nullptr);
    EXPECT_EQ(pa->pGetLink(1), b);
    // Both lists must be complete and in the same order before the first vUpdateRefs, because pa's
    // link to b is looked up there to find pb.
    aOld.Add(a), aOld.Add(b);
    aNew.Add(pa), aNew.Add(pb);
    pa->vUpdateRefs(aOld, aNew);
    pb->vUpdateRefs(aOld, aNew);
    EXPECT_EQ(pa->pGetLink(1), pb);
    EXPECT_EQ(pb->pGetLink(0), pa);

    // Into another project: an identical type there is taken over, else one
    // is made from the copy.
    CKapDoc other;
    // Declared after the other project, so this scope ends before the project it refers to is
    // destroyed.
    CForcedDocScope forced(&other);
    auto* pSame = new CRWallType;
    pSame->vAssign(*m_pSingle);
    other.pGetWallTypeAr()->Add(pSame);
    pa->vAdd(&other);
    EXPECT_EQ(pa->pWallType, pSame);
    EXPECT_EQ(pa->pOwnType, nullptr);
    // The changed width makes this type match nothing in the other project, so adding pb creates a
    // second entry there, and pb takes that one.
    pb->pOwnType->m_dWidth = 500.0;
    pb->pOwnType->m_strName = "Wide";
    pb->vAdd(&other);
    ASSERT_EQ(other.pGetWallTypeAr()->GetSize(), 2);
    EXPECT_EQ(pb->pWallType, other.pGetWallTypeAr()->GetAt(1));
    EXPECT_EQ(pb->pWallType->m_dWidth, 500.0);
    // The list is emptied before the copies are deleted here, so the other project is not left
    // with pointers to deleted walls.
    other.pGetWallAr()->RemoveAll();
    delete pa;
    delete pb;
}

} // namespace

namespace {

TEST_F(WallEditTest, FinishingAChangeJoinsTouchingWalls)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    CRWall* t = pAddWall(500, 1000, 500, 300);
    a->vBeginChange();
    EXPECT_EQ(a->bChanging, 1);
    // Nothing was linked by hand: ending the change looks for walls touching a, finds b's start at
    // (1000, 0) and sets the link in both walls.
    a->vEndChange();
    EXPECT_EQ(a->bChanging, 0);
    EXPECT_EQ(a->pGetLink(1), b);
    EXPECT_EQ(b->pGetLink(0), a);
    // t's free end lies on a's outside face: it is attached to a's side.
    EXPECT_EQ(t->pGetLink(1), a);
    EXPECT_EQ(t->nGetLinkType(1), CRWall::LINK_SIDE);
    EXPECT_GE(iFindInArray(a->arAttached, t), 0);
}

// An ordinary layer must be visible and is shut out while the current layer alone is shown. A
// background layer needs to be visible and nothing more, so the last case joins in spite of that
// setting.
TEST_F(WallEditTest, OnlyWallsShownWithTheCurrentLayerJoin)
{
    // The current layer is 0; the second wall stands on layer 5.
    struct Case { const char* pszName; bool bVisible; bool bBackground; bool bCurrentOnly; bool bJoins; };
    const Case aCases[] = {
        {"hidden layer", false, false, false, false},
        {"visible layer", true, false, false, true},
        {"visible layer while only the current one shows", true, false, true, false},
        {"hidden background layer", false, true, true, false},
        {"visible background layer", true, true, true, true},
    };
    for (const Case& c : aCases)
    {
        m_doc.pGetLayers()->vSetLayer(5, "Upper", c.bVisible, c.bBackground);
        m_doc.pGetLayers()->vSetCurrentOnly(c.bCurrentOnly);
        CRWall* a = pAddWall(0, 0, 1000, 0);
        CRWall* b = pAddWall(1000, 0, 1000, 1000);
        b->vSetLayer(5);
        a->vBeginChange();
        a->vEndChange();
        EXPECT_EQ(a->pGetLink(1), c.bJoins ? b : nullptr) << c.pszName;
        EXPECT_EQ(b->pGetLink(0), c.bJoins ? a : nullptr) << c.pszName;
        // Both walls are taken out on each pass, because the next case puts new ones in the same
        // place and they could otherwise find the old ones.
        a->vRemove(&m_doc);
        b->vRemove(&m_doc);
        delete a;
        delete b;
    }
}

TEST_F(WallEditTest, TrimmingToALineKeepsThePartOnTheChosenSide)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    w->vLinkTo(1, b);
    // The line x = 600 running north; side 1 (its left, west) is kept.
    w->vTrimToLine(CGPoint(600, -100), 90.0, 1);
    ExpectNear2D(w->PntEnd, 600, 0);
    EXPECT_FALSE(w->bIsLinked(1));
    EXPECT_FALSE(b->bIsLinked(0));
    // Side 0 keeps what lies to the right of the northward line. Here that is the east, so the
    // start moves to 200 and the end stays at 600.
    w->vTrimToLine(CGPoint(200, -100), 90.0, 0);
    ExpectNear2D(w->PntStart, 200, 0);
    ExpectNear2D(w->PntEnd, 600, 0);
}

TEST_F(WallEditTest, SplittingTwiceLeavesTheMiddle)
{
    CRWall* w = pAddWall(0, 0, 3000, 0);
    // The wall itself keeps the middle from 1000 to 2000, and two new walls take the outer parts.
    // References to the original object therefore stay with the middle piece.
    w->vSplitTwice(CGPoint(1000, 10), CGPoint(2000, 10));
    ASSERT_EQ(m_doc.pGetWallAr()->GetSize(), 3);
    ExpectNear2D(w->PntStart, 1000, 0);
    ExpectNear2D(w->PntEnd, 2000, 0);
    ASSERT_NE(w->pGetLink(0), nullptr);
    ASSERT_NE(w->pGetLink(1), nullptr);
    ExpectNear2D(w->pGetLink(0)->PntStart, 0, 0);
    ExpectNear2D(w->pGetLink(1)->PntEnd, 3000, 0);
    EXPECT_EQ(w->pGetLink(0)->pGetLink(1), w);
    EXPECT_EQ(w->pGetLink(1)->pGetLink(0), w);
}

} // namespace

#include "truss/Truss.h"
#include "trussdata/TrussType.h"

namespace {

TEST_F(WallEditTest, ATrussAcrossTheWallGetsAMemberAlongTheBearingLayer)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    std::unique_ptr<CRTruss> pTruss(new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0)));
    *pTruss->pGetPnt(0) = CGPoint(500, -1000);
    *pTruss->pGetPnt(1) = CGPoint(500, 1000);
    pTruss->m_dWidth = 45.0;
    CObArray aNew;
    // The new member is handed over through aNew as a bare pointer, so the caller has to take
    // ownership of it.
    w->vOnTrussChanged(pTruss.get(), aNew);
    ASSERT_EQ(aNew.GetSize(), 1);
    std::unique_ptr<CRTruss> pMember(static_cast<CRTruss*>(aNew[0]));
    EXPECT_NEAR(pMember->pGetPnt(0)->y, 20.0, 1e-6);
    EXPECT_NEAR(pMember->pGetPnt(1)->y, 20.0, 1e-6);
    // The member lies on the inner face of the bearing layer, y 20, and is as long as the crossing
    // truss is thick, 90. Its width is taken over from that truss.
    EXPECT_NEAR(pMember->pGetPnt(0)->dDist(*pMember->pGetPnt(1)), pTruss->dGetThickness(), 1e-6);
    EXPECT_EQ(pMember->m_dWidth, 45.0);
    EXPECT_EQ(pMember->dGetThickness(), 90.0);

    // A truss beside the wall makes nothing.
    *pTruss->pGetPnt(0) = CGPoint(1500, -1000);
    *pTruss->pGetPnt(1) = CGPoint(1500, 1000);
    aNew.RemoveAll();
    w->vOnTrussChanged(pTruss.get(), aNew);
    EXPECT_EQ(aNew.GetSize(), 0);
}

} // namespace

namespace {

// A truss counts for a side of the wall when it runs beside it, close enough and over enough of
// its length. An inner wall gives 0, and so does a truss across the wall, whatever else stands
// beside it.
TEST_F(WallEditTest, SidesWithATrussBesideTheWall)
{
    CRWall* w = pAddWall(0, 0, 4000, 0);
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    CObArray aTrusses;
    auto add = [&](CGPoint p, CGPoint q) {
        aOwned.emplace_back(new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0)));
        *aOwned.back()->pGetPnt(0) = p;
        *aOwned.back()->pGetPnt(1) = q;
        aTrusses.Add(aOwned.back().get());
    };
    // This truss stands 100 outside the face at y 300; the next one stands 300 from the inside
    // face at y 0 and covers 3000 of the 4000.
    add(CGPoint(0, 400), CGPoint(4000, 400));
    EXPECT_EQ(w->nCountTrussesBeside(aTrusses), 1);
    add(CGPoint(500, -300), CGPoint(3500, -300));
    EXPECT_EQ(w->nCountTrussesBeside(aTrusses), 2);
    add(CGPoint(0, 700), CGPoint(4000, 700));
    add(CGPoint(0, 200), CGPoint(1500, 200));
    EXPECT_EQ(w->nCountTrussesBeside(aTrusses), 2) << "too far, too short";
    m_pSingle->m_nKind = CRWallType::KIND_INNER;
    EXPECT_EQ(w->nCountTrussesBeside(aTrusses), 0);
    // The kind is put back first, so that the 0 below comes from the crossing truss alone.
    m_pSingle->m_nKind = CRWallType::KIND_OUTER;
    add(CGPoint(2000, -1000), CGPoint(2000, 1000));
    EXPECT_EQ(w->nCountTrussesBeside(aTrusses), 0) << "a truss across the wall";
}

} // namespace

#include "walls/RWallAr.h"
#include "walls/RWallImport.h"

namespace {

// After a wall-model import, a wall of one kind that ran end to end into a
// wall of another kind is joined to the wall of its own kind going on at that
// point, and the other wall butts against the one that crosses it squarer.
TEST_F(WallEditTest, AWallModelImportRejoinsWallsOfOneKindAcrossAWallOfAnother)
{
    struct Case
    {
        const char* pszName;
        bool bImporting;
        bool bPartnerSupporting;
        bool bOtherOfOwnType;
        double dOtherEndY;
        bool bRejoined;
        bool bButtsAgainstFirst;
    };
    // In the askew case q rises 1000 over 3000, about 18 degrees, and meets p at about 72 degrees
    // while w meets it at 90; p therefore butts against w. With both at 90 the tie goes to q.
    const Case aCases[] = {
        {"outside an import nothing changes", false, true, true, 0, false, false},
        {"the continuing wall crosses it as squarely: the later one", true, true, true, 0, true, false},
        {"the continuing wall runs askew: the first one", true, true, true, 1000, true, true},
        {"a partner of another type only takes no wall of a third type", true, true, false, 0, false, false},
        {"a partner of another supporting flag takes a wall of any type", true, false, false, 0, true, false},
    };
    CRWallType* pThird = pAddType("Third", 200.0, {10.0, 90.0});
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRWall* w = pAddWall(0, 0, 3000, 0);
        CRWall* p = pAddWall(3000, 0, 3000, 3000, m_pCavity);
        p->vSetSupporting(c.bPartnerSupporting);
        CRWall* q = pAddWall(3000, 0, 6000, c.dOtherEndY, c.bOtherOfOwnType ? m_pSingle : pThird);
        // Each call sets the link in one wall, so the starting state of w and p joined end to end
        // takes two. q touches the point without a link.
        w->vSetLink(1, CRWall::LINK_END, p);
        p->vSetLink(0, CRWall::LINK_END, w);
        CObArray aImported;
        for (CRWall* pWall : {w, p, q})
            aImported.Add(pWall);
        vSetWallImportRunning(c.bImporting);
        vRebuildImportedJunctions(aImported);
        vSetWallImportRunning(false);
        if (!c.bRejoined)
        {
            EXPECT_EQ(w->pGetLink(1), p);
            EXPECT_FALSE(q->bIsLinked(0));
        }
        else
        {
            EXPECT_EQ(w->pGetLink(1), q);
            EXPECT_EQ(w->nGetLinkType(1), CRWall::LINK_END);
            EXPECT_EQ(q->pGetLink(0), w);
            EXPECT_EQ(q->nGetLinkType(0), CRWall::LINK_END);
            CRWall* pCrossed = c.bButtsAgainstFirst ? w : q;
            EXPECT_EQ(p->pGetLink(0), pCrossed);
            EXPECT_EQ(p->nGetLinkType(0), CRWall::LINK_SIDE);
            EXPECT_GE(iFindInArray(pCrossed->arAttached, p), 0);
        }
        // The walls must be gone before the next case reuses the point. The framework calls
        // TearDown once more after the test, so it has to bear repeating, and the types must
        // survive it for the next pass.
        TearDown();
    }
    vRebuildImportedJunctions(CObArray());
}

// With several walls of its own kind going on at the point, the one that
// meets it with the same end comes first, then the first in the list.
TEST_F(WallEditTest, AnImportRejoinsTheFirstCandidateMeetingItWithTheSameEnd)
{
    struct Case
    {
        const char* pszName;
        CGPoint a0, a1, b0, b1;
        bool bSecondWins;
    };
    // w meets the point with its end 1. In the last case b does so too while a arrives with its
    // start, so b wins although a comes earlier in the list.
    const Case aCases[] = {
        {"both start there: the first", CGPoint(3000, 0), CGPoint(6000, 0), CGPoint(3000, 0), CGPoint(6000, 500), false},
        {"both start there, the other order: the first", CGPoint(3000, 0), CGPoint(6000, 500), CGPoint(3000, 0),
         CGPoint(6000, 0), false},
        {"the later one ends there as this one does", CGPoint(3000, 0), CGPoint(6000, 0), CGPoint(6000, 500),
         CGPoint(3000, 0), true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRWall* w = pAddWall(0, 0, 3000, 0);
        CRWall* p = pAddWall(3000, 0, 3000, 3000, m_pCavity);
        CRWall* a = pAddWall(c.a0.x, c.a0.y, c.a1.x, c.a1.y, m_pSingle);
        CRWall* b = pAddWall(c.b0.x, c.b0.y, c.b1.x, c.b1.y, m_pSingle);
        w->vSetLink(1, CRWall::LINK_END, p);
        p->vSetLink(0, CRWall::LINK_END, w);
        CObArray aImported;
        for (CRWall* pWall : {w, p, a, b})
            aImported.Add(pWall);
        vSetWallImportRunning(true);
        vRebuildImportedJunctions(aImported);
        vSetWallImportRunning(false);
        EXPECT_EQ(w->pGetLink(1), c.bSecondWins ? b : a);
        TearDown();
    }
    vRebuildImportedJunctions(CObArray());
}

} // namespace
