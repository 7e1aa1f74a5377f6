// Walls in the plan view: which parts are drawn under the display flags,
// joined walls reading as one body, open walls and the quick outline.
#include "platform/afx/ui/AfxDC.h"
#include "printing/RPrintColor.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "walls/tests/RWallTestSupport.h"

#include <vector>

namespace {

// Draws single walls into an off-screen bitmap and checks the result in two ways: by the line
// segments a wall leaves in the view's point buffer, and by the colour of a pixel inside its fill.
// The fixture ties the document, a view at scale 0.1 and a memory device context together. The
// tests set display flags on that view, call aDraw and look at the segments it returns. Flags,
// view and bitmap last for a whole test, so a flag changed midway also governs the draws after it.
class WallDrawTest : public WallDocTest
{
protected:
    void SetUp() override
    {
        WallDocTest::SetUp();
        // A document with this flag set deletes itself when its last view goes. m_doc is a member
        // of the fixture, so the flag must be off before TearDown removes the view.
        m_doc.m_bAutoDelete = FALSE;
        m_doc.AddView(&m_view);
        m_view.transform.dScaleX = 0.1;
        m_view.transform.dScaleY = 0.1;
        for (int nFlag : {1, 2, 3, 17, 25})
            m_view.showMode.vSetFlag(nFlag, 1);
        ASSERT_TRUE(m_mem.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&m_mem, 400, 400));
        m_pOldBitmap = m_mem.SelectObject(&m_bmp);
    }
    void TearDown() override
    {
        // The bitmap has to leave the device context before either is destroyed, since GDI does
        // not delete a bitmap that is still selected.
        m_mem.SelectObject(m_pOldBitmap);
        m_mem.DeleteDC();
        m_doc.RemoveView(&m_view);
        WallDocTest::TearDown();
    }
    // The segments the wall registered for snapping, by draw type.
    std::vector<CGLine> aDraw(CRWall& w, int nMode, int nPart, short nDrawType)
    {
        // Without the reset, segments of an earlier draw would be counted again, and the checks
        // for an empty result or an exact count would fail.
        m_view.pointBuffer.vReset();
        CRDrawContext context(&m_mem, &m_view, CRDrawContext::OUTPUT_SCREEN);
        w.vDraw(&m_mem, &context, nMode, nPart);
        std::vector<CGLine> aLines;
        for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
        {
            const CRPointRecord* r = m_view.pointBuffer.pGetRecord(i);
            if (r->m_pObject == &w && r->m_nDrawType == nDrawType && r->m_nKind == CRPointRecord::SEGMENT)
                aLines.emplace_back(r->m_pnt1, r->m_pnt2);
        }
        return aLines;
    }
    // Matches a segment in either direction and ignores z, so a test need not know which way round
    // the wall draws a side.
    static bool bHas(const std::vector<CGLine>& a, const CGPoint& p, const CGPoint& q)
    {
        for (const CGLine& l : a)
            if ((l.m_ptStart.bNear2D(p) && l.m_ptEnd.bNear2D(q)) || (l.m_ptStart.bNear2D(q) && l.m_ptEnd.bNear2D(p)))
                return true;
        return false;
    }
    CKapView m_view;
    CDC m_mem;
    CBitmap m_bmp;
    CBitmap* m_pOldBitmap = nullptr;
};

TEST_F(WallDrawTest, EachPartRegistersItsOwnLinesUnderItsFlags)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    const std::vector<CGLine> aOutline = aDraw(*w, 0, 1, 1);
    EXPECT_EQ(aOutline.size(), 4u);
    EXPECT_TRUE(bHas(aOutline, CGPoint(0, 300), CGPoint(1000, 300)));
    EXPECT_TRUE(bHas(aOutline, CGPoint(0, 0), CGPoint(0, 300)));
    const std::vector<CGLine> aLayer = aDraw(*w, 0, 2, 2);
    EXPECT_TRUE(bHas(aLayer, CGPoint(0, 20), CGPoint(1000, 20)));
    EXPECT_TRUE(bHas(aLayer, CGPoint(0, 120), CGPoint(1000, 120)));
    const std::vector<CGLine> aRef = aDraw(*w, 0, 3, 5);
    ASSERT_EQ(aRef.size(), 1u);
    EXPECT_EQ(aRef[0].m_ptEnd.z, 2400.0);

    // Part 0 takes in several parts at once, so one call shows which of them a flag holds back:
    // without flag 25 the outline goes, but the reference line stays.
    m_view.showMode.vSetFlag(25, 0);
    EXPECT_TRUE(aDraw(*w, 0, 0, 1).empty()) << "show wall off";
    EXPECT_EQ(aDraw(*w, 0, 0, 5).size(), 1u) << "the reference line needs only its own flag";
    m_view.showMode.vSetFlag(25, 1);
    m_view.showMode.vSetFlag(1, 0);
    EXPECT_TRUE(aDraw(*w, 0, 0, 1).empty());
    EXPECT_FALSE(aDraw(*w, 0, 0, 2).empty());

    // The quick outline registers nothing.
    EXPECT_TRUE(aDraw(*w, 3, 0, 5).empty());
}

TEST_F(WallDrawTest, JoinedWallsLeaveTheirJointOpenAndOpenWallsAreOnlyDashed)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    a->vJoin(1, b, 1);
    std::vector<CGLine> aLines = aDraw(*a, 0, 1, 1);
    EXPECT_EQ(aLines.size(), 3u);
    // The missing fourth side is the mitre: the outer faces y = 300 and x = 700 meet at (700,
    // 300), the inner ones at (1000, 0).
    EXPECT_FALSE(bHas(aLines, CGPoint(1000, 0), CGPoint(700, 300)));
    EXPECT_TRUE(bHas(aLines, CGPoint(0, 0), CGPoint(0, 300)));

    // An open wall as the partner shows the end line again.
    b->bOpen = 1;
    aLines = aDraw(*a, 0, 1, 1);
    EXPECT_EQ(aLines.size(), 4u);
    m_view.showMode.vSetFlag(15, 0);
    EXPECT_TRUE(aDraw(*b, 0, 1, 1).empty()) << "open walls draw with the opening flag only";
    m_view.showMode.vSetFlag(15, 1);
    EXPECT_EQ(aDraw(*b, 0, 1, 1).size(), 2u);
    EXPECT_TRUE(aDraw(*b, 2, 1, 1).empty()) << "the reduced drawing leaves them out";
}

// The layers' fill tells the wall's kind by its colour index: 23 inner, 18 firewall,
// 1 otherwise, and 28 for any wall that carries nothing and is no firewall,
// an inner wall included. The display colours here carry the index in red.
TEST_F(WallDrawTest, TheFillColourFollowsTheKindAndAWallThatCarriesNothingIsFilledWithColour28)
{
    vSetDisplayColorHook([](int nIndex) { return RGB(nIndex, 0, 0); });
    // No bearing label over the fill.
    m_view.showMode.vSetFlag(78, 0);
    struct Case
    {
        const char* pszName;
        int nKind;
        bool bSupporting;
        int nIndex;
    } const aCases[] = {
        {"outer, supporting", CRWallType::KIND_OUTER, true, 1},
        {"inner, supporting", CRWallType::KIND_INNER, true, 23},
        {"firewall carrying nothing", CRWallType::KIND_FIREWALL, false, 18},
        {"inner carrying nothing", CRWallType::KIND_INNER, false, 28},
        {"outer carrying nothing", CRWallType::KIND_OUTER, false, 28},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The kind belongs to the wall type, so a type per case keeps one case from changing
        // another's walls.
        CRWallType* pType = pAddType(c.pszName, 300.0, {20.0, 100.0});
        pType->m_nKind = c.nKind;
        CRWall* w = pAddWall(0, 0, 1000, 0, pType);
        w->vSetSupporting(c.bSupporting);
        // The walls of all cases lie in the same place. Clearing to white keeps the previous
        // case's fill from being read if this wall paints nothing.
        m_mem.FillSolidRect(0, 0, 400, 400, RGB(255, 255, 255));
        aDraw(*w, 0, 2, 2);
        // The middle of the bearing layer, 20 to 120 from the inside face.
        const POINT pt = m_view.transform.ptToDevice(CGPoint(500, 70));
        EXPECT_EQ(m_mem.GetPixel(pt.x, pt.y), RGB(c.nIndex, 0, 0));
    }
    // The hook outlives the fixture, so it must be taken out here. The loop's pixel check is an
    // EXPECT, so a wrong colour does not leave the test before this line.
    vSetDisplayColorHook(nullptr);
}

TEST_F(WallDrawTest, WallPartFlags)
{
    CRShowMode mode;
    mode.vClear();
    mode.vSetFlag(1, 1);
    // The outline needs flags 1 and 25 together, while part 3 below is shown by flag 3 even with
    // 25 off.
    EXPECT_FALSE(bWallPartShown(mode, 1));
    mode.vSetFlag(25, 1);
    EXPECT_TRUE(bWallPartShown(mode, 1));
    EXPECT_FALSE(bWallPartShown(mode, 2));
    EXPECT_FALSE(bWallPartShown(mode, 3));
    mode.vSetFlag(3, 1);
    mode.vSetFlag(25, 0);
    EXPECT_TRUE(bWallPartShown(mode, 3));
    EXPECT_FALSE(bWallPartShown(mode, 4));
}

} // namespace
