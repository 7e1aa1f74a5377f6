// Braces in the plan view: the switches and filters that hide them, the
// strap symbols and the mark that can be picked.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/RPointBuffer.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RMoveBrace.h"

#include <memory>
#include <vector>

namespace
{
// Draws braces into a 400 by 400 memory bitmap and checks what each draw leaves behind: the
// records in the view's point buffer, the pixels and the document's DXF layer. A test creates a
// brace, sets switches on the document or the view, then calls the draw helper, which empties the
// buffer, draws in the given mode and returns the records of that brace with the wanted draw type
// and kind. The document, view and device context are shared by all draws within a test, so a
// switch set for one check stays set until it is put back.
class BraceDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vUseResourceLibrary();
        m_pForced = std::make_unique<CForcedDocScope>(&m_doc);
        // The document is a member of the fixture, not a heap object. With auto-delete on,
        // removing its last view in TearDown would make it delete itself, as MFC documents do.
        m_doc.m_bAutoDelete = FALSE;
        m_doc.AddView(&m_view);
        m_view.transform.dScaleX = 0.1;
        m_view.transform.dScaleY = 0.1;
        ASSERT_TRUE(m_mem.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&m_mem, 400, 400));
        m_pOldBitmap = m_mem.SelectObject(&m_bmp);
    }
    void TearDown() override
    {
        // The old bitmap goes back in before the context is deleted, so that m_bmp is no longer
        // selected anywhere when it is destroyed.
        m_mem.SelectObject(m_pOldBitmap);
        m_mem.DeleteDC();
        m_doc.RemoveView(&m_view);
        m_pForced.reset();
    }
    // The segments the brace registered for snapping with the draw type.
    std::vector<CGLine> aDraw(CRBrace& brace, int nMode, short nDrawType = 21, int nKind = CRPointRecord::SEGMENT)
    {
        // Without the reset, a second draw of the same brace would also return the records of the
        // first.
        m_view.pointBuffer.vReset();
        CRDrawContext context(&m_mem, &m_view, CRDrawContext::OUTPUT_SCREEN);
        brace.vDraw(&m_mem, &context, nMode, 0);
        std::vector<CGLine> aLines;
        for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
        {
            const CRPointRecord* r = m_view.pointBuffer.pGetRecord(i);
            if (r->m_pObject == &brace && r->m_nDrawType == nDrawType && r->m_nKind == nKind)
                aLines.emplace_back(r->m_pnt1, r->m_pnt2);
        }
        return aLines;
    }
    static bool bHas(const std::vector<CGLine>& a, const CGPoint& p, const CGPoint& q)
    {
        // Either direction matches, since the order in which a symbol draws its ends does not
        // matter here; z is ignored.
        for (const CGLine& l : a)
            if ((l.m_ptStart.bNear2D(p) && l.m_ptEnd.bNear2D(q)) || (l.m_ptStart.bNear2D(q) && l.m_ptEnd.bNear2D(p)))
                return true;
        return false;
    }
    CKapDoc m_doc;
    std::unique_ptr<CForcedDocScope> m_pForced;
    CKapView m_view;
    CDC m_mem;
    CBitmap m_bmp;
    CBitmap* m_pOldBitmap = nullptr;
};
TEST_F(BraceDrawTest, DraggingTheMarkMovesOnlyItsTextOffsetAndTheOutlineFollowsIt)
{
    CRBrace brace(BRACE_RAFTER, CGPoint(0, 0), CGPoint(1000, 0));
    brace.vSetTextOffset(CGPoint(0, 100));
    // (500, 100) is the middle of the brace, (500, 0), shifted by the text offset (0, 100).
    std::unique_ptr<CGMoveObject> pMove(brace.pNewMoveObject(CGPoint(500, 100)));
    ASSERT_NE(dynamic_cast<CRMoveBrace*>(pMove.get()), nullptr);
    EXPECT_EQ(pMove->pGetObject(), &brace);
    CGPoint aAt[4], aMoved[4];
    // The offset is passed in, so an outline can be had for a place the mark has not been moved
    // to; the brace keeps its own offset.
    ASSERT_TRUE(brace.bGetLabelBox(&m_mem, m_view.transform, CGPoint(0, 100), aAt));
    ASSERT_TRUE(brace.bGetLabelBox(&m_mem, m_view.transform, CGPoint(300, 150), aMoved));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE((aMoved[i] - aAt[i]).bNear2D(CGPoint(300, 50))) << "the outline moves with the offset, corner " << i;
    EXPECT_GT(aAt[1].x - aAt[0].x, 0.0) << "the outline is as wide as the mark";

    // The argument is a displacement, not a target: (0, 100) plus (300, 50) gives (300, 150).
    pMove->vMove(CGPoint(300, 50));
    CGPoint ptOffset;
    brace.GetTextOffset(ptOffset);
    EXPECT_TRUE(ptOffset.bNear2D(CGPoint(300, 150)));
    EXPECT_TRUE(brace.m_ptStart.bNear2D(CGPoint(0, 0))) << "the brace itself stays";
    // Restoring brings back the offset from before the drag, whereas vReset below clears it to
    // zero.
    pMove->vRestore();
    brace.GetTextOffset(ptOffset);
    EXPECT_TRUE(ptOffset.bNear2D(CGPoint(0, 100)));
    pMove->vReset();
    brace.GetTextOffset(ptOffset);
    EXPECT_TRUE(ptOffset.bNear2D(CGPoint(0, 0))) << "back to its automatic place";
}

} // namespace

TEST_F(BraceDrawTest, TheTypeSwitchAndTheLevelFilterHideBracesUnlessAllAreShown)
{
    CRBrace brace(BRACE_RAFTER, CGPoint(0, 0), CGPoint(1000, 0));
    EXPECT_EQ(aDraw(brace, 0).size(), 1u);
    m_doc.pGetBraceSettings()->vSetVisible(BRACE_RAFTER, false);
    EXPECT_TRUE(aDraw(brace, 0).empty());
    // The type is still switched off here, so the flag alone brings the brace back.
    m_view.showMode.vSetFlag(39, 1);
    EXPECT_EQ(aDraw(brace, 0).size(), 1u) << "show flag 39 draws every brace";
    m_view.showMode.vSetFlag(39, 0);
    m_doc.pGetBraceSettings()->vSetVisible(BRACE_RAFTER, true);

    CRBrace gable(BRACE_GABLE_STRAP, CGPoint(0, 0), CGPoint(1000, 0));
    CRCommon& common = *m_doc.pGetCommon();
    // The gable strap's own type switch is left alone, so the common flags decide: 44 at 0 hides
    // it, 44 and 46 both at 1 show it.
    common.vSetFlag(44, 0);
    EXPECT_TRUE(aDraw(gable, 0).empty());
    common.vSetFlag(44, 1);
    common.vSetFlag(46, 1);
    EXPECT_FALSE(aDraw(gable, 0).empty());
}

TEST_F(BraceDrawTest, StrapSymbols)
{
    CRBrace uplift(BRACE_UPLIFT_STRAP, CGPoint(0, 0), CGPoint(1000, 0));
    std::vector<CGLine> aLines = aDraw(uplift, 0);
    EXPECT_EQ(aLines.size(), 4u);
    // The strap runs towards +x, so its left is +y; flipping the side mirrors the line to y = -30.
    EXPECT_TRUE(bHas(aLines, CGPoint(1000, 30), CGPoint(0, 30))) << "30 mm to the left";
    uplift.m_bFlipSide = true;
    aLines = aDraw(uplift, 0);
    EXPECT_TRUE(bHas(aLines, CGPoint(1000, -30), CGPoint(0, -30))) << "flipped to the right";

    CRBrace strap(BRACE_RESTRAINT_STRAP, CGPoint(0, 0), CGPoint(0, 1000));
    aLines = aDraw(strap, 0);
    // This strap runs towards +y, so the tick from its start, 150 long, points left to -x.
    EXPECT_TRUE(bHas(aLines, CGPoint(0, 0), CGPoint(-150, 0))) << "the tick";

    CRBrace sheet(BRACE_PLYWOOD_CEILING, CGPoint(0, 0), CGPoint(2400, 0), CGPoint(2400, 1200), CGPoint(0, 1200));
    aLines = aDraw(sheet, 0);
    // These two sides join the start-end edge to the opposite one; the second closes the outline
    // from the fourth corner back to the first.
    EXPECT_TRUE(bHas(aLines, CGPoint(2400, 0), CGPoint(2400, 1200)));
    EXPECT_TRUE(bHas(aLines, CGPoint(0, 1200), CGPoint(0, 0)));
}

// A plywood sheet is filled with the plywood colour only while the fill
// switch is on; off, its inside shows what lies under it.
TEST_F(BraceDrawTest, APlywoodSheetIsFilledOnlyWhileTheFillSwitchIsOn)
{
    CRBrace sheet(BRACE_PLYWOOD_CEILING, CGPoint(0, 0), CGPoint(2400, 0), CGPoint(2400, 1200), CGPoint(0, 1200));
    CRBraceSettings& settings = *m_doc.pGetBraceSettings();
    settings.m_crPlywoodFill = RGB(0, 128, 0);
    const POINT ptInside = m_view.transform.ptToDevice(CGPoint(1200, 600));
    for (int bFilled : {1, 0})
    {
        settings.m_bPlywoodFilled = bFilled;
        // Painted white on each pass; otherwise the green of the filled pass would still be there
        // when the unfilled one is read.
        m_mem.FillSolidRect(0, 0, 400, 400, RGB(255, 255, 255));
        aDraw(sheet, 0);
        EXPECT_EQ(m_mem.GetPixel(ptInside.x, ptInside.y), bFilled ? RGB(0, 128, 0) : RGB(255, 255, 255)) << bFilled;
    }
}

TEST_F(BraceDrawTest, TheMarkIsWrittenAndPickableExceptWhenSelectedOrErased)
{
    CRBrace brace(BRACE_RAFTER, CGPoint(0, 0), CGPoint(1000, 0));
    ASSERT_EQ(brace.m_strMark, "RD");
    // The mark is recorded as a point pair with draw type 23, apart from the brace's segments of
    // type 21, so the two can be counted separately.
    EXPECT_EQ(aDraw(brace, 0, 23, CRPointRecord::PNT_PAIR).size(), 1u);
    EXPECT_TRUE(aDraw(brace, 1, 23, CRPointRecord::PNT_PAIR).empty());
    EXPECT_TRUE(aDraw(brace, 3, 23, CRPointRecord::PNT_PAIR).empty());
    EXPECT_TRUE(aDraw(brace, 3).empty()) << "erasing registers nothing";
    // An empty mark leaves nothing to pick, even in the normal mode 0.
    brace.m_strMark.Empty();
    EXPECT_TRUE(aDraw(brace, 0, 23, CRPointRecord::PNT_PAIR).empty());

    // The returned segments are ignored; what counts is the layer name that drawing in mode 4
    // leaves in the document.
    aDraw(brace, 4);
    EXPECT_EQ(m_doc.m_strDxfLayer, "Bracing_");
}
