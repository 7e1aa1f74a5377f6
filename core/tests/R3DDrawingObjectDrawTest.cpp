/*
 * Draws 3D objects, circles and arcs into a memory bitmap and checks what reached the device
 * context. CPlanRecorder notes pen colours, positions and text alignment in an SPlanRecord and
 * then passes each call on to CRDC. The Draw3DObject fixture holds the bitmap, the view and one
 * object, and its pDraw runs a single vDraw with an emptied record. What drawing registers for
 * picking is read from view.pointBuffer, which the tests reset themselves before they look at it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/KapDoc.h"
#include "core/R3DDrawingObject.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "drawing/RUserLineType.h"
#include "core/RPointBuffer.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/AppFlags.h"
#include "project/RLayers.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

namespace
{
// The texts, the ellipses and the colour of the pen each line was drawn
// with.
struct SPlanRecord
{
    // Colours are kept in drawing order, so front() and back() are the first and last line drawn.
    std::vector<COLORREF> aLineColours, aEllipseColours;
    std::vector<RECT> aEllipses;
    std::vector<POINT> aTexts;
    // Runs parallel to aTexts: the same index belongs to the same text.
    std::vector<UINT> aTextAligns;
};

class CPlanRecorder : public CRDC
{
public:
    // The record is held by reference and has to outlive the recorder.
    CPlanRecorder(CDC* pDC, SPlanRecord& record) : CRDC(pDC), m_record(record) {}
    int LineTo(int x, int y) override
    {
        m_record.aLineColours.push_back(crPen());
        return CRDC::LineTo(x, y);
    }
    int Ellipse(int l, int t, int r, int b) override
    {
        m_record.aEllipses.push_back({l, t, r, b});
        m_record.aEllipseColours.push_back(crPen());
        return CRDC::Ellipse(l, t, r, b);
    }
    int TextOut(int x, int y, const CString& str) override
    {
        m_record.aTexts.push_back({x, y});
        m_record.aTextAligns.push_back(m_pDC->GetTextAlign());
        return CRDC::TextOut(x, y, str);
    }

private:
    // Reads the pen selected at the moment of the call, since the drawing code may change pens
    // between two lines.
    COLORREF crPen() const
    {
        LOGPEN lp {};
        m_pDC->GetCurrentPen()->GetObject(sizeof(LOGPEN), &lp);
        return lp.lopnColor;
    }
    SPlanRecord& m_record;
};

class Draw3DObject : public ::testing::Test
{
protected:
    CDC mem;
    CBitmap bmp;
    CBitmap* pOldBitmap = nullptr;
    CKapView view;
    CR3DDrawingObject obj;

    void SetUp() override
    {
        // One device unit per world unit keeps the expected coordinates plain.
        view.transform.dScaleX = 1.0;
        view.transform.dScaleY = 1.0;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 200, 200));
        pOldBitmap = mem.SelectObject(&bmp);
        obj.m_StartPnt = CGPoint(0, 0, 0);
        obj.m_EndPnt = CGPoint(1000, 0, 0);
        obj.m_strMark = "A1";
        obj.vUpdateFootprint();
    }
    void TearDown() override
    {
        // GDI does not delete a bitmap that is still selected into a device context, so the old
        // one goes back in first.
        mem.SelectObject(pOldBitmap);
        mem.DeleteDC();
    }
    // Without pObject the fixture's own object is drawn. The result points to m_record, which the
    // next call empties and fills again, so whatever is needed from one drawing must be read
    // before the next.
    const SPlanRecord* pDraw(int nMode, int nKind = CRDrawContext::OUTPUT_SCREEN, CRObject* pObject = nullptr)
    {
        m_record = SPlanRecord();
        CRDrawContext dc(new CPlanRecorder(&mem, m_record), &view, nKind);
        // The clip rectangle reaches far beyond the 200 by 200 bitmap, because the tests expect
        // output at coordinates such as 1060.
        dc.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        (pObject != nullptr ? pObject : &obj)->vDraw(&mem, &dc, nMode, 0);
        return &m_record;
    }
    SPlanRecord m_record;
};
} // namespace

TEST_F(Draw3DObject, MarkSitsBeyondOrBeforeTheEndByTheGap)
{
    // The mark's width is needed for the case "above, screen": the text is left-aligned and must
    // end 60 before the object's end, so it starts at 1000 - width - 60. In mode 4 the width is
    // not taken off and it starts at 940.
    const CSize extent = obj.GetMarkExtent(&mem, view.transform, 30.0);
    struct Case
    {
        const char* pszName;
        short nSide;
        int nMode;
        int nX;
        UINT nAlign;
    } aCases[] = {
        {"on the line, screen", 1, 0, 1000 + 60, 0},
        {"above, screen", 0, 0, 1000 - extent.cx - 60, 0},
        {"on the line, DXF mode", 1, 4, 1000 + 60, 0},
        {"above, DXF mode", 0, 4, 1000 - 60, 0},
    };
    obj.m_nMarkPos = 2;
    for (const Case& c : aCases)
    {
        obj.m_nMarkSide = c.nSide;
        // Records left from the previous case would let the pick check pass on their own.
        view.pointBuffer.vReset();
        const SPlanRecord* pRec = pDraw(c.nMode);
        ASSERT_EQ(pRec->aTexts.size(), 1u) << c.pszName;
        EXPECT_NEAR(pRec->aTexts[0].x, c.nX, 1) << c.pszName;
        EXPECT_EQ(pRec->aTextAligns[0], c.nAlign) << c.pszName;
        bool bPick = false;
        for (int i = 0; i < view.pointBuffer.nGetCount(); ++i)
            bPick |= view.pointBuffer.pGetRecord(i)->m_nDrawType == 7 &&
                     view.pointBuffer.pGetRecord(i)->m_pObject == &obj;
        EXPECT_TRUE(bPick) << c.pszName << ": the mark is picked by its segment";
    }
}

TEST_F(Draw3DObject, ClashPointsAreMarkedRedOnlyWhileColourIsUsed)
{
    obj.m_aClashPnts.Add(CGPoint(500, 0, 0));
    view.showMode.vSetFlag(63, 0);
    EXPECT_TRUE(pDraw(0)->aEllipses.empty()) << "display flag 63 off";

    view.showMode.vSetFlag(63, 1);
    const SPlanRecord* pRec = pDraw(0);
    ASSERT_EQ(pRec->aEllipses.size(), 1u);
    // The clash point is at x = 500 and the mark reaches 100 to either side, at one device unit
    // per world unit.
    EXPECT_EQ(pRec->aEllipses[0].left, 400);
    EXPECT_EQ(pRec->aEllipses[0].right, 600);
    EXPECT_EQ(pRec->aEllipseColours[0], RGB(255, 0, 0));
    ASSERT_GE(pRec->aLineColours.size(), 2u);
    EXPECT_EQ(pRec->aLineColours.back(), RGB(255, 0, 0));

    // The flags are one shared instance. The old value is put back right after drawing and before
    // the assertions, since a failed ASSERT leaves the test and would otherwise leave colour
    // switched off for later ones.
    const bool bColour = CRAppFlags::pInstance()->bGet(3);
    CRAppFlags::pInstance()->vSet(3, false);
    pRec = pDraw(0, CRDrawContext::OUTPUT_PRINTER);
    CRAppFlags::pInstance()->vSet(3, bColour);
    ASSERT_EQ(pRec->aEllipses.size(), 1u);
    EXPECT_EQ(pRec->aEllipseColours[0], RGB(0, 0, 0));
    for (COLORREF cr : pRec->aLineColours)
        EXPECT_EQ(cr, RGB(0, 0, 0)) << "printing without colour draws every line black";
}

TEST_F(Draw3DObject, HiddenLayerAndEraseModeDrawNothing)
{
    EXPECT_FALSE(pDraw(0)->aLineColours.empty());
    // Mode 3 must leave out both lines and texts, while the same object in mode 0 does draw lines.
    EXPECT_TRUE(pDraw(3)->aLineColours.empty());
    EXPECT_TRUE(pDraw(3)->aTexts.empty());

    CRLayers layers;
    layers.vSetLayer(1, "Hidden", false, false);
    layers.vSetCurrentOnly(false);
    obj.vSetLayer(1);
    CRDrawSetup setup(&view.showMode, &layers, 0);
    // This context draws straight to the memory device without a recorder, so the empty point
    // buffer is what shows that the layer was skipped.
    CRDrawContext dc(&mem, &view, CRDrawContext::OUTPUT_SCREEN, false, &setup);
    view.pointBuffer.vReset();
    obj.vDraw(&mem, &dc, 0, 0);
    EXPECT_EQ(view.pointBuffer.nGetCount(), 0);
}

TEST_F(Draw3DObject, ArcsAndCirclesFollowLayerLineTypeAndPrintColour)
{
    CKapDoc doc;
    doc.pGetLineTypeAr()->vAddStandardTypes();
    // The forced document is a local variable, so it is taken back with nullptr at the end of the
    // test.
    vSetForcedDoc(&doc);
    CRCircle circle(CGPoint(0, 0), 100.0);
    CRArc arc(CGPoint(100, 0), CGPoint(-100, 0), 100.0);
    circle.m_PrintColor.vSet(RGB(0, 0, 255));
    circle.m_PrintColor.vSetUse(true);
    // The casts give both list entries one type, without which the loop's list could not be
    // deduced.
    for (CRObject* p : {(CRObject*)&circle, (CRObject*)&arc})
    {
        const SPlanRecord* pRec = pDraw(0, CRDrawContext::OUTPUT_SCREEN, p);
        EXPECT_TRUE(pRec->aLineColours.size() <= 1u) << "continuous: one device curve";
        view.pointBuffer.vReset();
        CRLayers layers;
        layers.vSetLayer(1, "Hidden", false, false);
        layers.vSetCurrentOnly(false);
        p->vSetLayer(1);
        {
            CRDrawSetup setup(&view.showMode, &layers, 0);
            CRDrawContext dc(&mem, &view, CRDrawContext::OUTPUT_SCREEN, false, &setup);
            p->vDraw(&mem, &dc, 0, 0);
        }
        EXPECT_EQ(view.pointBuffer.nGetCount(), 0) << "a hidden layer draws and registers nothing";
        // Back to layer 0, so that the dash and print checks below do not draw on the hidden
        // layer.
        p->vSetLayer(0);
    }
    // With this line type the curve is made of many short lines, where the continuous one reaches
    // LineTo at most once.
    circle.m_nLineType = arc.m_nLineType = 2;
    for (CRObject* p : {(CRObject*)&circle, (CRObject*)&arc})
        EXPECT_GT(pDraw(0, CRDrawContext::OUTPUT_SCREEN, p)->aLineColours.size(), 5u) << "dashes are stepped";
    // The print colour, once switched on, also shows on the screen. Printing with colour off
    // overrides it with black.
    EXPECT_EQ(pDraw(0, CRDrawContext::OUTPUT_SCREEN, &circle)->aLineColours.front(), RGB(0, 0, 255));

    const bool bColour = CRAppFlags::pInstance()->bGet(3);
    CRAppFlags::pInstance()->vSet(3, false);
    const SPlanRecord* pPrinted = pDraw(0, CRDrawContext::OUTPUT_PRINTER, &circle);
    CRAppFlags::pInstance()->vSet(3, bColour);
    ASSERT_FALSE(pPrinted->aLineColours.empty());
    for (COLORREF cr : pPrinted->aLineColours)
        EXPECT_EQ(cr, RGB(0, 0, 0));
    vSetForcedDoc(nullptr);
}
