// Plane outlines of older projects: the list record with its kinds, the
// outline turned to lie left of the eaves line, the slope arrow, and the
// crossings the roof queries ask for.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/tests/DocArchiveSupport.h"
#include "roof/RPlane.h"
#include "roof/RPlaneAr.h"
#include "views/RDrawContext.h"
#include "views/KapView.h"
#include "platform/afx/ui/AfxDC.h"
#include "core/RPointBuffer.h"

#include <vector>

namespace kvplaneoutlinetest
{

// The tests build byte arrays with vWriteRecord instead of saving planes, so loading is checked
// against a layout written out by hand and not against the program's own writer. The writing is
// then checked by storing the loaded list again.
struct PlaneOutline : public ::testing::Test
{
    CKapDoc doc;
    std::vector<BYTE> aBytes;

    // A plane record written field by field, as an older program stored it.
    // Formats before 158 end after the eaves points; before 468 after the layer.
    static void vWriteRecord(CArchive& ar, const std::vector<CGPoint>& aOutline, double dSlope, const CGPoint& e1,
                             const CGPoint& e2, bool bLayer = true, bool bViewMask = true)
    {
        // The order is the format: number of outline points as a short, the points, two doubles,
        // the two eaves points, then layer and view mask where the format has them.
        ar << (short)aOutline.size();
        for (CGPoint p : aOutline)
            p.Serialize(ar);
        ar << dSlope << 2700.0;
        // The points are copied first because Serialize, which serves reading as well as writing,
        // is not const.
        CGPoint a = e1, b = e2;
        a.Serialize(ar);
        b.Serialize(ar);
        if (bLayer)
            ar << (short)3;
        if (bViewMask)
            ar << (int)1;
    }
};

TEST_F(PlaneOutline, TheListReadsItsKindsAndPassesOverUnknownOnes)
{
    aBytes = aStoreInDoc(doc, 562, [](CArchive& ar) {
        // The count of 4 covers every entry, including the unknown one. An automatic plane is its
        // kind and nothing more, a manual one is followed by its record, and kind 35 has nothing
        // after it that could be skipped.
        ar << (short)4 << (short)CRPlaneAr::KIND_AUTOMATIC << (short)CRPlaneAr::KIND_MANUAL;
        vWriteRecord(ar, {{500, 800}}, 27.0, {0, 0}, {1000, 0});
        ar << (short)CRPlaneAr::KIND_MANUAL;
        vWriteRecord(ar, {{2000, 800}, {0, 800}}, 27.0, {0, 0}, {2000, 0});
        ar << (short)35;
    });
    CRPlaneAr planes;
    EXPECT_TRUE(bLoadFromDoc(doc, 562, aBytes, [&](CArchive& ar) { planes.Serialize(ar); }));
    ASSERT_EQ(planes.GetSize(), 3);
    EXPECT_NE(dynamic_cast<CRPlaneAut*>(planes.GetAt(0)), nullptr);
    // The unknown entry came last, so the second manual plane is at index 2.
    auto* pSecond = dynamic_cast<CRPlaneMan*>(planes.GetAt(2));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->nGetPntCount(), 2);
    EXPECT_EQ(pSecond->nGetLayer(), 3);
    EXPECT_EQ(pSecond->nGetViewMask(), 1);

    // Written again and read back: the same bytes, the unknown entry gone.
    std::vector<BYTE> aAgain = aStoreInDoc(doc, 562, [&](CArchive& ar) { planes.Serialize(ar); });
    CRPlaneAr again;
    EXPECT_TRUE(bLoadFromDoc(doc, 562, aAgain, [&](CArchive& ar) { again.Serialize(ar); }));
    EXPECT_EQ(again.GetSize(), 3);
}

// A record of an older format holds fewer fields: the plane keeps the
// defaults of what is not there (layer 0, view mask 3), every byte is read,
// and written again in that format it holds no more than it had.
TEST_F(PlaneOutline, OlderRecordsKeepTheDefaultLayerAndViewMask)
{
    struct Case
    {
        short nFormat;
        bool bLayer, bViewMask;
        // The formats stand in pairs on either side of each border: 157 is the last without a
        // layer and 158 the first with one, 467 the last without a view mask and 468 the first
        // with one.
        int nLayer, nViewMask;
    } aCases[] = {{157, false, false, 0, 3}, {158, true, false, 3, 3}, {467, true, false, 3, 3}, {468, true, true, 3, 1}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nFormat);
        aBytes = aStoreInDoc(doc, c.nFormat, [&](CArchive& ar) {
            ar << (short)1 << (short)CRPlaneAr::KIND_MANUAL;
            vWriteRecord(ar, {{500, 800}}, 27.0, {0, 0}, {1000, 0}, c.bLayer, c.bViewMask);
        });
        CRPlaneAr planes;
        ASSERT_TRUE(bLoadFromDoc(doc, c.nFormat, aBytes, [&](CArchive& ar) { planes.Serialize(ar); }))
            << "every byte is read";
        ASSERT_EQ(planes.GetSize(), 1);
        auto* p = static_cast<CRPlane*>(planes.GetAt(0));
        EXPECT_EQ(p->nGetLayer(), c.nLayer);
        EXPECT_EQ(p->nGetViewMask(), c.nViewMask);
        const std::vector<BYTE> aAgain = aStoreInDoc(doc, c.nFormat, [&](CArchive& ar) { planes.Serialize(ar); });
        // Equal sizes show that the writer leaves out the same fields as the reader does for that
        // format.
        EXPECT_EQ(aAgain.size(), aBytes.size());
    }
}

TEST_F(PlaneOutline, AnOutlineRightOfTheEavesIsTurnedRoundOnLoading)
{
    aBytes = aStoreInDoc(doc, 562, [](CArchive& ar) {
        ar << (short)1 << (short)CRPlaneAr::KIND_MANUAL;
        // The eaves run from x = 0 to 1000 and the outline lies at y = -800, on their right.
        vWriteRecord(ar, {{1000, -800}, {0, -800}}, 27.0, {0, 0}, {1000, 0});
    });
    CRPlaneAr planes;
    ASSERT_TRUE(bLoadFromDoc(doc, 562, aBytes, [&](CArchive& ar) { planes.Serialize(ar); }));
    auto* p = static_cast<CRPlane*>(planes.GetAt(0));
    EXPECT_EQ(p->m_bLeftSide, 1);
    // The eaves points are swapped, so that seen along the new direction the outline lies on the
    // left.
    EXPECT_TRUE(p->m_Eaves1.bNear2D(CGPoint(1000, 0)));
    EXPECT_TRUE(p->m_Eaves2.bNear2D(CGPoint(0, 0)));
    ASSERT_EQ(p->nGetPntCount(), 2);
    // The outline points are reversed along with the eaves. The loop still goes round without
    // crossing itself: (1000, 0), (0, 0), (0, -800), (1000, -800). Swapping the eaves alone would
    // make the sides cross.
    EXPECT_TRUE(p->GetPnt(0).bNear2D(CGPoint(0, -800)));
    EXPECT_TRUE(p->GetPnt(1).bNear2D(CGPoint(1000, -800)));

    std::vector<BYTE> aAgain = aStoreInDoc(doc, 562, [&](CArchive& ar) { planes.Serialize(ar); });
    CRPlaneAr again;
    ASSERT_TRUE(bLoadFromDoc(doc, 562, aAgain, [&](CArchive& ar) { again.Serialize(ar); }));
    EXPECT_TRUE(static_cast<CRPlane*>(again.GetAt(0))->m_Eaves1.bNear2D(CGPoint(1000, 0))) << "a second load changes nothing";
}

TEST_F(PlaneOutline, TheArrowPointsDownTheSlope)
{
    for (double dSlope : {27.0, -27.0})
    {
        CRPlaneMan plane;
        plane.m_Eaves1 = CGPoint(0, 0);
        plane.m_Eaves2 = CGPoint(2000, 0);
        // The points go on from the second eaves point round to the first, with the outline on the
        // left of the eaves.
        plane.vAddPnt(CGPoint(2000, 3000));
        plane.vAddPnt(CGPoint(0, 3000));
        plane.m_dSlope = dSlope;
        plane.vUpdateGeometry();
        // Entry 0 is where the shaft starts and entry 1 where it ends, so the sign of the
        // difference gives the direction.
        const double dShaftEnd = plane.m_aArrow[1].y, dShaftStart = plane.m_aArrow[0].y;
        EXPECT_NEAR(plane.m_aArrow[0].x, 1000, 1e-9);
        if (dSlope > 0)
            EXPECT_LT(dShaftEnd, dShaftStart) << "towards the eaves";
        else
            EXPECT_GT(dShaftEnd, dShaftStart) << "away from the eaves";
        // The outline is 3000 deep, so the shaft is centred at 1500 for either sign of the slope;
        // only its direction turns.
        EXPECT_NEAR((dShaftEnd + dShaftStart) / 2, 1500, 1e-9) << "halfway from the eaves to the far side";
    }
    CRPlaneMan bare;
    bare.m_Eaves2 = CGPoint(2000, 0);
    bare.vUpdateGeometry();
    EXPECT_NEAR((bare.m_aArrow[0].x + bare.m_aArrow[1].x) / 2, 1000, 1e-9) << "centred on the eaves without points";
}

TEST_F(PlaneOutline, OnlyLevelEdgesGiveALevelCrossing)
{
    CRPlaneMan triangle;
    triangle.m_Eaves1 = CGPoint(0, 0, 0);
    triangle.m_Eaves2 = CGPoint(2000, 0, 0);
    // The tip lies at height 1000 and the eaves at 0, so both sides rise and the eaves are the
    // only level edge.
    triangle.vAddPnt(CGPoint(1000, 2000, 1000));
    triangle.vUpdateGeometry();
    CGPoint p;
    // Coming down along x = 300 the segment first meets the left side at y = 600 and then the
    // eaves at y = 0. The first hit is passed over because that edge rises.
    ASSERT_TRUE(triangle.bCrossesSegment(CGPoint(300, 3000), CGPoint(300, -1000), p));
    EXPECT_NEAR(p.y, 0, 1e-6) << "the rising edge nearer the start does not count";
    // At y = 1000 the segment meets only the left side, at x = 500, and ends before the right one
    // at 1500. Without a level edge there is no result.
    EXPECT_FALSE(triangle.bCrossesSegment(CGPoint(-100, 1000), CGPoint(700, 1000), p));
}

TEST_F(PlaneOutline, TheOutlineAndItsArrowAreDrawnAndSnappedByTheDisplaySwitch)
{
    CKapView view;
    // Without this the document would delete itself when the view is removed at the end, though it
    // is a member of the fixture.
    doc.m_bAutoDelete = FALSE;
    doc.AddView(&view);
    view.transform.dScaleX = view.transform.dScaleY = 0.1;
    CDC mem;
    CBitmap bmp;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 200, 200));
    CBitmap* pOldBitmap = mem.SelectObject(&bmp);
    CRPlaneMan plane;
    plane.m_Eaves2 = CGPoint(2000, 0);
    plane.vAddPnt(CGPoint(2000, 3000));
    plane.vAddPnt(CGPoint(0, 3000));
    plane.vUpdateGeometry();
    CRPlaneMan bare;
    bare.m_Eaves2 = CGPoint(2000, 0);
    bare.vUpdateGeometry();
    // Segments the drawing left for snapping, by type: 8 the outline, 9 the arrow.
    const auto nSnapped = [&](CRPlane& p, short nType, int nMode) {
        view.pointBuffer.vReset();
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        p.vDraw(&mem, &context, nMode, 0);
        int n = 0;
        for (int k = 0; k < view.pointBuffer.nGetCount(); ++k)
        {
            const CRPointRecord* r = view.pointBuffer.pGetRecord(k);
            n += r->m_pObject == &p && r->m_nDrawType == nType && r->m_nKind == CRPointRecord::SEGMENT ? 1 : 0;
        }
        return n;
    };
    // Flag 9 switches the arrow only; the outline is registered whichever way it is set.
    view.showMode.vSetFlag(9, 1);
    EXPECT_EQ(nSnapped(plane, 8, 0), 4) << "eaves, the two outline edges and the closing edge";
    EXPECT_EQ(nSnapped(plane, 9, 0), 2) << "the shaft and the head's base; its sides do not snap";
    view.showMode.vSetFlag(9, 0);
    EXPECT_EQ(nSnapped(plane, 9, 0), 0) << "the arrow switched off";
    EXPECT_EQ(nSnapped(bare, 8, 0), 0) << "a plane without outline points draws nothing";
    // Marked: a white pass and a dashed one, and the next drawing starts
    // with the first pass again.
    nSnapped(plane, 8, 1);
    EXPECT_EQ(plane.m_nDrawPass, 0);
    mem.SelectObject(pOldBitmap);
    mem.DeleteDC();
    doc.RemoveView(&view);
}

} // namespace kvplaneoutlinetest
