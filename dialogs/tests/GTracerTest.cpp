// Rubber bands drawn on a memory picture: where they ink, and that a drag
// leaves the picture as it was.
#include "dialogs/GTracer.h"

#include "platform/afx/ui/AfxDC.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class GTracerTest : public ::testing::Test
{
protected:
    static constexpr int kW = 80, kH = 50;
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, kW, kH));
        pOld = dc.SelectObject(&bmp);
        // Colours change from pixel to pixel, so a line left behind or a shifted picture can't go
        // unnoticed as it could on a plain surface.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                dc.SetPixel(x, y, RGB((x * 7) & 255, (y * 11) & 255, 0x40));
        m_before = Pixels();
    }
    void TearDown() override
    {
        // The bitmap must be out of the device context before either is deleted; GDI doesn't
        // delete a bitmap that is still selected.
        dc.SelectObject(pOld);
        dc.DeleteDC();
    }
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                v.push_back(dc.GetPixel(x, y));
        return v;
    }
    // Pixels are stored row by row, so 25,10 is at 10 * 80 + 25 = 825. The mask removes the top
    // byte that the inversion sets but GetPixel doesn't return.
    bool Inverted(int x, int y) const { return dc.GetPixel(x, y) == (~m_before[size_t(y * kW + x)] & 0xFFFFFF); }
    std::vector<COLORREF> m_before;
};

TEST_F(GTracerTest, ASpannedRectangleFollowsTheMouseAndLeavesNoTrace)
{
    CGRectTracer t(CPoint(10, 10));
    // The first draw shows the band. Each move then has to remove the old outline by inverting it
    // again before it inverts the new one, so this call must come before the moves.
    t.vDraw(&dc);
    t.vMoveTo(&dc, CPoint(40, 30));
    t.vMoveTo(&dc, CPoint(45, 35));
    t.vMoveTo(&dc, CPoint(40, 30));
    // Offset from the anchor: 40 - 10 and 30 - 10. The detour to 45,35 leaves nothing in it.
    EXPECT_EQ(t.GetOffset(), CSize(30, 20));
    // The outline runs along the anchor's and the mouse's sides.
    EXPECT_TRUE(Inverted(25, 10));
    EXPECT_TRUE(Inverted(10, 20));
    EXPECT_TRUE(Inverted(40, 20));
    EXPECT_TRUE(Inverted(25, 30));
    EXPECT_FALSE(Inverted(25, 20));
    // A corner of the outline shown before the last move; it must have its old colour back.
    EXPECT_FALSE(Inverted(45, 35));
    // The drawing mode must be restored after drawing, or later output on the same device context
    // would be inverted too.
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    // Drawing the same outline a second time inverts it back, which removes it.
    t.vDraw(&dc);
    EXPECT_EQ(Pixels(), m_before);

    t.vMoveTo(&dc, CPoint(10, 10));
    EXPECT_EQ(t.GetOffset(), CSize(0, 0));
}

TEST_F(GTracerTest, AMovingRectangleKeepsItsSize)
{
    // Held through the base class, so the calls below go the same way as for other tracers.
    std::unique_ptr<CGTracer> t = std::make_unique<CGMovingRectTracer>(CRect(0, 0, 50, 20), CPoint(5, 5));
    t->vDraw(&dc);
    t->vMoveTo(&dc, CPoint(15, 8));
    auto* m = static_cast<CGMovingRectTracer*>(t.get());
    // The mouse went from 5,5 to 15,8, so both corners move by 10,3 and the size stays 50 by 20.
    EXPECT_EQ(CRect(m->m_rc), CRect(10, 3, 60, 23));
    EXPECT_EQ(t->GetOffset(), CSize(10, 3));
    EXPECT_TRUE(Inverted(30, 3));
    EXPECT_TRUE(Inverted(60, 10));
    // The old top side ran along y = 0 and must be gone after the move.
    EXPECT_FALSE(Inverted(30, 0));
    t->vDraw(&dc);
    EXPECT_EQ(Pixels(), m_before);
}

} // namespace
