// A roof plane dragged, turned and mirrored as one object: the light outline
// that follows the mouse, the limit lines moved once at the end, snapping,
// base heights through a point, and the plane's and its surfaces' drawing.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "drawing/RSnapMode.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayers.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "views/KapView.h"
#include "views/GMoveObject.h"
#include "views/RDrawContext.h"

#include <cmath>
#include <memory>
#include <vector>

namespace kvroofplaneedittest
{

// The plane is automatic and starts without surfaces, so each test adds the ones it needs. The
// document owns the plane, and the tests reach its limit lines by index through m_LimitArea.
struct PlaneEdit : public ::testing::Test
{
    CKapDoc doc;
    CRRoofPlane* pPlane = nullptr;

    void SetUp() override
    {
        vSetForcedDoc(&doc);
        pPlane = pAddClosedPlane(doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    }
    void TearDown() override { vSetForcedDoc(nullptr); }

    // The surface is put together by hand from an outline and not cut by the plane, so its edges
    // are exactly the given points. The first two points must be the base, and the polygon has to
    // be complete before the lines are synchronised with it.
    CRRoofSurface* pSurface(const std::vector<CGPoint>& aOutline)
    {
        auto* p = new CRRoofSurface(pPlane, &doc);
        pPlane->vTakeSurface(p);
        p->m_Base1Pnt = aOutline[0];
        p->m_Base2Pnt = aOutline[1];
        p->m_dPlaneAngle = 30.0;
        p->m_nBase1 = p->m_nBase2 = 1;
        for (const CGPoint& pt : aOutline)
            p->pGetPolygon().Add(pt);
        p->vSyncLinesToPolygon();
        return p;
    }
    // The two slopes share the ridge at y = 3000, which each outline runs through in the opposite
    // direction.
    void vGable()
    {
        pSurface({{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}});
        pSurface({{10000, 6000}, {0, 6000}, {0, 3000}, {10000, 3000}});
    }
    // Entry 0 holds the limit lines and entry 1 the edges of the surfaces. Both are lists of point
    // pairs, two points to a segment, and not a connected path.
    const CGPointArray& Item(int i) const { return *static_cast<CGPointArray*>(pPlane->m_aDragOutline.GetAt(i)); }
    int nCountSegment(const CGPointArray& a, const CGPoint& p, const CGPoint& q) const
    {
        // Stepping by two keeps to the pairs, and both directions are compared because a shared
        // edge may come from either surface.
        int n = 0;
        for (INT_PTR i = 0; i + 1 < a.GetSize(); i += 2)
            if ((a[i].bNear2D(p) && a[i + 1].bNear2D(q)) || (a[i].bNear2D(q) && a[i + 1].bNear2D(p)))
                ++n;
        return n;
    }
    CGPoint Corner(short i) const { return pPlane->m_LimitArea.pGetLine(i)->m_Pnt1; }
};

TEST_F(PlaneEdit, TheDragOutlineShowsASharedRidgeOnce)
{
    pPlane->vBeginChange();
    ASSERT_EQ(pPlane->m_aDragOutline.GetSize(), 1) << "no surfaces: the limit lines alone";
    // Four limit lines with two points each make 8.
    EXPECT_EQ(Item(0).GetSize(), 8);

    vGable();
    // The outline is made anew at each beginning, so the surfaces added since then are now in it.
    pPlane->vBeginChange();
    ASSERT_EQ(pPlane->m_aDragOutline.GetSize(), 2);
    EXPECT_EQ(nCountSegment(Item(1), CGPoint(0, 3000), CGPoint(10000, 3000)), 1);
    // Two surfaces with four edges make eight; with the ridge taken once seven remain, that is 14
    // points.
    EXPECT_EQ(Item(1).GetSize(), 14) << "eight edges less the doubled ridge";
}

TEST_F(PlaneEdit, ADragMovesTheLimitLinesOnceByTheWholeOffset)
{
    pPlane->vBeginChange();
    pPlane->vMove(100, 0);
    pPlane->vMove(50, 20);
    EXPECT_TRUE(Corner(0).bNear2D(CGPoint(0, 0))) << "only the outline follows the mouse";
    // The outline has moved by the sum of both steps, 100 + 50 and 0 + 20, while the limit lines
    // still stand at their old places.
    EXPECT_TRUE(Item(0)[0].bNear2D(CGPoint(150, 20)));
    // Only here do the limit lines move, in one go by (150, 20).
    pPlane->vEndChange();
    EXPECT_NEAR(Corner(0).x, 150, 1e-9);
    EXPECT_NEAR(Corner(0).y, 20, 1e-9);
    EXPECT_NEAR(Corner(2).x, 10150, 1e-9);
}

TEST_F(PlaneEdit, TwoMirrorsCancelAndARotationAloneDoesNotMirror)
{
    pPlane->vBeginChange();
    pPlane->vBeginMove();
    // An axis at 90 degrees through the origin is the y axis. The mirrorings are only noted until
    // vEndMove, so two of them leave the corners as they were.
    pPlane->vMirror(CGPoint(0, 0), 90.0);
    pPlane->vMirror(CGPoint(0, 0), 90.0);
    pPlane->vEndMove();
    EXPECT_TRUE(Corner(1).bNear2D(CGPoint(10000, 0)));

    pPlane->vBeginMove();
    pPlane->vMirror(CGPoint(0, 0), 90.0);
    pPlane->vEndMove();
    double dMinX = 1e9;
    // Mirroring may change which line starts at which corner, so the smallest x of all corners is
    // compared instead of one fixed corner.
    for (short i = 0; i < 4; ++i)
        dMinX = std::min(dMinX, Corner(i).x);
    EXPECT_NEAR(dMinX, -10000, 1e-6) << "mirrored in the y axis";

    pPlane->vBeginMove();
    // A turn by 0 degrees changes nothing itself, which brings out a mirroring left over from the
    // move before: that would bring the smallest x back from -10000 to 0.
    pPlane->vRotate(CGPoint(0, 0), 0.0);
    pPlane->vEndMove();
    dMinX = 1e9;
    for (short i = 0; i < 4; ++i)
        dMinX = std::min(dMinX, Corner(i).x);
    EXPECT_NEAR(dMinX, -10000, 1e-6) << "not mirrored back";
}

TEST_F(PlaneEdit, SnappingFollowsTheSnapModes)
{
    CGPoint q;
    doc.pGetSnapMode()->vSetFlags(0);
    // With no mode set the call still succeeds and hands back the point it was given.
    ASSERT_TRUE(pPlane->bSnapPnt(CGPoint(4900, 100), q, false));
    EXPECT_TRUE(q.bNear2D(CGPoint(4900, 100))) << "no mode: the point itself";
    doc.pGetSnapMode()->vSetFlags(1);
    ASSERT_TRUE(pPlane->bSnapPnt(CGPoint(4900, 100), q, false));
    // The ends are far away, about 4901 and 5101, and the nearer one is taken all the same.
    EXPECT_TRUE(q.bNear2D(CGPoint(0, 0))) << "ends only, never the middle";
    // The value 3 adds the middle to the ends. At (5000, 0) it is only about 141 away and wins.
    doc.pGetSnapMode()->vSetFlags(3);
    ASSERT_TRUE(pPlane->bSnapPnt(CGPoint(4900, 100), q, false));
    EXPECT_TRUE(q.bNear2D(CGPoint(5000, 0)));
}

TEST_F(PlaneEdit, TheBaseHeightThroughAPointDependsOnItsSide)
{
    const CGPoint b1(0, 0), b2(10000, 0);
    // At 45 degrees the height changes by as much as the distance from the base, here 1000. A
    // point left of the base direction lies up the slope, so the base is at 3000 - 1000; one on
    // the right lies below the base, which is then at 3000 + 1000.
    EXPECT_NEAR(dGetBaseHeightFromPnt(b1, b2, CGPoint(5000, 1000, 3000), 45.0), 2000, 1e-9);
    EXPECT_NEAR(dGetBaseHeightFromPnt(b1, b2, CGPoint(5000, -1000, 3000), 45.0), 4000, 1e-9);
}

struct SurfaceDraw : public PlaneEdit
{
    CKapView view;
    CDC mem;
    CBitmap bmp;
    CBitmap* pOldBitmap = nullptr;

    void SetUp() override
    {
        // GoogleTest calls only the overriding SetUp, so the plane and the forced document of the
        // base fixture have to be asked for, and before anything uses them.
        PlaneEdit::SetUp();
        // The document is a member and must not delete itself when TearDown removes its only view.
        doc.m_bAutoDelete = FALSE;
        doc.AddView(&view);
        view.transform.dScaleX = 0.1;
        view.transform.dScaleY = 0.1;
        view.showMode.vSetFlag(7, 1);
        view.showMode.vSetFlag(9, 1);
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 200, 200));
        pOldBitmap = mem.SelectObject(&bmp);
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp: the bitmap is released before its device context
        // goes, and the view leaves the document before either is destroyed.
        mem.SelectObject(pOldBitmap);
        mem.DeleteDC();
        doc.RemoveView(&view);
        PlaneEdit::TearDown();
    }
    // The whole plane is drawn each time, and only the records of the given object and type are
    // counted.
    int nRegistered(CRObject* pObject, short nType, int nPass)
    {
        view.pointBuffer.vReset();
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        pPlane->vDraw(&mem, &context, nPass, 0);
        int n = 0;
        for (int i = 0; i < view.pointBuffer.nGetCount(); ++i)
        {
            const CRPointRecord* r = view.pointBuffer.pGetRecord(i);
            if (r->m_pObject == pObject && r->m_nDrawType == nType && r->m_nKind == CRPointRecord::SEGMENT)
                ++n;
        }
        return n;
    }
};

TEST_F(SurfaceDraw, ASurfaceRegistersItsLinesAndItsSlopeArrow)
{
    CRRoofSurface* p = pSurface({{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}});
    p->m_dSymbolSize = 1000;
    // The visible lines are replaced by hand with two point pairs, of which the first gives the
    // edge at y = 0 and the second the one at x = 10000. That makes the expected count 2, whatever
    // the outline has.
    p->m_aVisibleLines.RemoveAll();
    for (const CGPoint& pt : {CGPoint(0, 0), CGPoint(10000, 0), CGPoint(10000, 0), CGPoint(10000, 3000)})
        p->m_aVisibleLines.Add(pt);
    p->vBuildSlopeSymbols(nullptr);
    ASSERT_EQ(p->m_aSymbol1.GetSize(), 5);
    EXPECT_EQ(nRegistered(p, 12, 0), 2);
    EXPECT_EQ(nRegistered(p, 9, 0), 2) << "the shaft and the cross bar of the head";

    view.showMode.vSetFlag(7, 0);
    EXPECT_EQ(nRegistered(p, 12, 0), 0) << "roof surfaces switched off";
    view.showMode.vSetFlag(7, 1);
    // Flag 7 is on again here, so it is the ceiling's own flag 51 that keeps the lines away.
    p->m_nSurfaceKind = CRRoofSurface::KIND_CEILING;
    view.showMode.vSetFlag(51, 0);
    EXPECT_EQ(nRegistered(p, 12, 0), 0) << "ceilings have their own switch";
    EXPECT_EQ(p->nGetColorClass(), 27);
}

// A plane on a layer the view does not show draws nothing, in the plain
// pass or the drag pass; "all layers" shows it unless it is a hidden
// background layer.
TEST_F(SurfaceDraw, APlaneOnALayerTheViewHidesDrawsNothing)
{
    CRRoofSurface* p = pSurface({{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}});
    p->m_aVisibleLines.RemoveAll();
    for (const CGPoint& pt : {CGPoint(0, 0), CGPoint(10000, 0)})
        p->m_aVisibleLines.Add(pt);
    // Limit lines are drawn under flag 12, which SetUp leaves alone. Without it the second check
    // of each case would say nothing about layers.
    view.showMode.vSetFlag(12, 1);
    CRLayers* pLayers = doc.pGetLayers();
    pLayers->vSetCurrentOnly(false);
    struct Case
    {
        const char* szName;
        bool bVisible, bBackground, bAllLayers;
        bool bDrawn;
    };
    const Case aCases[] = {
        {"shown normal layer", true, false, false, true},
        {"hidden normal layer", false, false, false, false},
        {"hidden normal layer, all layers shown", false, false, true, true},
        {"hidden background layer, all layers shown", false, true, true, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        // Each case gets a layer of its own, so no setting carries over from the case before.
        const int nLayer = pLayers->nAddLayer(c.szName, c.bBackground);
        pLayers->vSetLayer(nLayer, c.szName, c.bVisible, c.bBackground);
        pPlane->vSetLayer(short(nLayer));
        // Flag 26 is "all layers". It overrules a hidden normal layer but not a hidden background
        // layer.
        view.showMode.vSetFlag(26, c.bAllLayers ? 1 : 0);
        EXPECT_EQ(nRegistered(p, 12, 0) > 0, c.bDrawn) << "surface lines";
        EXPECT_EQ(nRegistered(pPlane->m_LimitArea.pGetLine(0), 13, 0) > 0, c.bDrawn) << "limit lines";
    }
    view.showMode.vSetFlag(26, 0);
}

TEST_F(SurfaceDraw, TheDragPassDrawsOnlyTheOutline)
{
    vGable();
    pPlane->vBeginChange();
    view.showMode.vSetFlag(12, 1);
    // Pass 3 is the drag pass. The surface's own lines are left out, and the outline drawn in
    // their place leaves no segments under the limit line either.
    EXPECT_EQ(nRegistered(pPlane->pGetSurface(0), 12, 3), 0);
    EXPECT_EQ(nRegistered(pPlane->m_LimitArea.pGetLine(0), 13, 3), 0) << "drag segments are not for snapping";
}

} // namespace kvroofplaneedittest

namespace kvroofplaneedittest
{
TEST_F(PlaneEdit, TheSlopeArrowIsDraggedToANewPlaceOrBack)
{
    CRRoofSurface* p = pSurface({{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}});
    p->m_dSymbolSize = 1000;
    p->vBuildSlopeSymbols(nullptr);
    // The move object is picked by the place of the arrow, and the caller owns it.
    std::unique_ptr<CGMoveObject> pMove(p->pNewMoveObject(p->GetSymbolAnchor(0)));
    ASSERT_NE(pMove, nullptr);
    EXPECT_EQ(pMove->pGetObject(), p);
    // The position kept is an offset from the automatic place, so from zero the move gives exactly
    // (300, 200).
    pMove->vMove(CGPoint(300, 200));
    EXPECT_TRUE(p->m_Symbol1Pos.bNear2D(CGPoint(300, 200)));
    pMove->vRestore();
    EXPECT_TRUE(p->m_Symbol1Pos.bNear2D(CGPoint()));
    // Starting from an offset that is not zero tells the two calls apart: vRestore would go back
    // to (50, 50), while vReset goes to the automatic place.
    p->m_Symbol1Pos = CGPoint(50, 50);
    std::unique_ptr<CGMoveObject> pAgain(p->pNewMoveObject(p->GetSymbolAnchor(0)));
    pAgain->vReset();
    EXPECT_TRUE(p->m_Symbol1Pos.bNear2D(CGPoint())) << "back at its automatic place";
}
} // namespace kvroofplaneedittest

namespace kvroofplaneedittest
{
// Deleting every surface of a plane deletes the plane, and its limit lines
// with it: they leave the selection. With a surface left, or for another
// command, the selection stays as it is.
TEST_F(PlaneEdit, DeletingEverySurfaceTakesThePlanesLimitLinesOutOfTheSelection)
{
    vGable();
    CRRoofSurface* pFront = pPlane->pGetSurface(0);
    CRRoofSurface* pBack = pPlane->pGetSurface(1);
    CRPlaneLimitLine* pLine = pPlane->m_LimitArea.pGetLine(1);
    const struct
    {
        const char* pszCase;
        // Of the two commands tried, 32773 is the one treated as deleting.
        UINT nCommand;
        bool bBoth;
        bool bLineStays;
    } aCases[] = {
        {"delete, both surfaces", 32773, true, false},
        {"delete, one surface", 32773, false, true},
        {"another command", 32800, true, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        CRSelAr selection;
        selection.Add(pFront);
        if (c.bBoth)
            selection.Add(pBack);
        selection.Add(pLine);
        // The call is made on one surface but depends on the whole selection: only if every
        // surface of its plane is selected does the limit line go.
        pFront->vFilterSelection(c.nCommand, selection);
        EXPECT_EQ(iFindInArray(selection, pLine) >= 0, c.bLineStays);
        EXPECT_GE(iFindInArray(selection, pFront), 0) << "the surfaces stay selected";
    }
}

// Taking its only surface away deletes a manual plane and takes it out of
// the document; an automatic plane stays without it.
TEST_F(PlaneEdit, RemovingTheOnlySurfaceDeletesAManualPlaneButNotAnAutomaticOne)
{
    for (int bAutomatic : {0, 1})
    {
        SCOPED_TRACE(bAutomatic);
        // This plane stands away from the fixture's own, at x from 20000, so the two have no
        // points in common.
        CRRoofPlane* pOwn = pAddClosedPlane(doc, {{20000, 0}, {30000, 0}, {30000, 6000}, {20000, 6000}}, bAutomatic);
        auto* p = new CRRoofSurface(pOwn, &doc);
        pOwn->vTakeSurface(p);
        p->vRemove(&doc);
        EXPECT_EQ(p->m_pMyParent, nullptr);
        EXPECT_EQ(p->nGetLineCount(), 0);
        // In the manual case the plane has been deleted, so its address is only searched for in
        // the list. It may be used as an object only once it has been found there.
        const bool bListed = iFindInArray(*doc.pGetRoofPlaneAr(), pOwn) >= 0;
        EXPECT_EQ(bListed, bAutomatic != 0);
        if (bListed)
            EXPECT_EQ(pOwn->nGetSurfaceCount(), 0);
        // vRemove parts the surface from its plane without freeing it, so it is deleted here, also
        // when its plane is already gone.
        delete p;
    }
}
} // namespace kvroofplaneedittest

namespace kvroofplaneedittest
{
// A surface moved moves limit lines, never its own points: of a manual plane
// every line its outline runs on, of an automatic plane its base line alone
// (the cutting finds the rest again), and nothing without a base line.
TEST(SurfaceEdit, AMoveGoesToEveryLimitLineOfAManualPlaneAndToTheBaseLineOfAnAutomaticOne)
{
    const struct
    {
        const char* pszCase;
        int bAutomatic;
        bool bBaseLine;
        // The offset is (100, 50). A manual plane moves as a whole, to (100, 50) and (10100,
        // 6050). In the automatic one the base line moves alone and the upright verges keep their
        // place, so only the 50 across the base line has an effect and the far corner stays.
        CGPoint ptBaseStart, ptFarStart;
    } aCases[] = {
        {"manual", 0, true, CGPoint(100, 50), CGPoint(10100, 6050)},
        {"automatic", 1, true, CGPoint(0, 50), CGPoint(10000, 6000)},
        {"automatic without a base line", 1, false, CGPoint(0, 0), CGPoint(10000, 6000)},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        CKapDoc doc;
        CForcedDocScope forced(&doc);
        CRRoofPlane* pPlane = pAddClosedPlane(doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, c.bAutomatic);
        auto* p = new CRRoofSurface(pPlane, &doc);
        pPlane->vTakeSurface(p);
        for (const CGPoint& pt : {CGPoint(0, 0), CGPoint(10000, 0), CGPoint(10000, 6000), CGPoint(0, 6000)})
            p->pGetPolygon().Add(pt);
        p->vSyncLinesToPolygon();
        // The outline was given in the order of the plane's corners, so surface line i lies on
        // limit line i.
        for (int i = 0; i < p->nGetLineCount(); ++i)
            p->pGetLine(i)->m_pLimitLine = pPlane->m_LimitArea.pGetLine(short(i));
        if (c.bBaseLine)
            p->m_pBase1Line = pPlane->m_LimitArea.pGetLine(0);
        p->vBeginChange();
        p->vMove(100, 50);
        p->vEndChange();
        // The polygon follows only when the plane is updated, which this test does not do.
        EXPECT_TRUE(p->pGetPolygon()[0].bNear2D(CGPoint(0, 0))) << "the surface waits for the plane's update";
        EXPECT_TRUE(pPlane->m_LimitArea.pGetLine(0)->m_Pnt1.bNear2D(c.ptBaseStart));
        EXPECT_TRUE(pPlane->m_LimitArea.pGetLine(2)->m_Pnt1.bNear2D(c.ptFarStart));
        // The links were the test's own: the lines go with the plane.
        p->m_pBase1Line = nullptr;
        // These links were set on the surface's side only, so they are taken back by hand before
        // the document goes at the end of the loop round.
        for (int i = 0; i < p->nGetLineCount(); ++i)
            p->pGetLine(i)->m_pLimitLine = nullptr;
    }
}

// A window over a corner picks the ends of the surface's limit lines there:
// the end of the line that stops at the corner and the start of the next.
TEST(SurfaceEdit, AWindowSelectsTheEndsOfTheSurfacesLimitLinesInsideIt)
{
    CKapDoc doc;
    CForcedDocScope forced(&doc);
    CRRoofPlane* pPlane = pAddClosedPlane(doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 0);
    auto* p = new CRRoofSurface(pPlane, &doc);
    pPlane->vTakeSurface(p);
    for (const CGPoint& pt : {CGPoint(0, 0), CGPoint(10000, 0), CGPoint(10000, 6000), CGPoint(0, 6000)})
        p->pGetPolygon().Add(pt);
    p->vSyncLinesToPolygon();
    for (int i = 0; i < p->nGetLineCount(); ++i)
        p->pGetLine(i)->m_pLimitLine = pPlane->m_LimitArea.pGetLine(short(i));
    // The y axis points up, so the rectangle's top of 7000 is above its bottom of 5000. It holds
    // the corner (10000, 6000) and no other.
    p->vSelectPntsInRect(CGRect(9000, 7000, 11000, 5000));
    CRSelPntAr& aPoints = *doc.pGetSelPntAr();
    ASSERT_EQ(aPoints.GetSize(), 2);
    std::vector<std::pair<CRObject*, int>> aGot;
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        aGot.emplace_back(aPoints.pGetRecord(i)->m_pObject, aPoints.pGetRecord(i)->m_nPnt);
    const std::vector<std::pair<CRObject*, int>> aExpected = {{pPlane->m_LimitArea.pGetLine(1), 1},
                                                             {pPlane->m_LimitArea.pGetLine(2), 0}};
    EXPECT_EQ(aGot, aExpected);
    // The records name limit lines of a plane that goes with the document, so they are cleared
    // while those lines still exist.
    aPoints.vClear();
    for (int i = 0; i < p->nGetLineCount(); ++i)
        p->pGetLine(i)->m_pLimitLine = nullptr;
}
} // namespace kvroofplaneedittest
