/*
 * These tests record pens, brushes, figures and texts into a display cache and check both the
 * record and what its replay draws. Replays go either to a device context that counts calls or,
 * once the cache has a scene, to OpenGL lists, whose calls are written down as text or whose
 * pixels are read back. The view's x scale decides which of two lists is played and how wide
 * world-width pens come out, so many tests change it between recording and replay. Where lists are
 * compared with pixels, the reference is the same record played one element at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "drawing/ImageObject.h"
#include "drawing/tests/ImageRectTestSupport.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/gl/GLCalls.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "view3d/RColorTable.h"
#include "view3d/tests/GLOffscreen.h"
#include "views/2DDisplayCache.h"
#include "views/DrawCacheScope.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

namespace
{
// Keeps the polygons and lines that reach the device.
class CPlayedDC : public CRDC
{
public:
    // No device stands behind it. The tests give a new one to a CRDrawContext, never delete it
    // themselves, and read its counts only while that context lives.
    CPlayedDC() : CRDC(nullptr) {}
    int Polygon(const POINT* p, int n) override
    {
        // Counted first and then passed on, so the base class still does its own work for the
        // call.
        ++nPolygons;
        return CRDC::Polygon(p, n);
    }
    int LineTo(int x, int y) override
    {
        ++nLines;
        return CRDC::LineTo(x, y);
    }
    int Ellipse(int l, int t, int r, int b) override
    {
        ++nEllipses;
        return CRDC::Ellipse(l, t, r, b);
    }
    int Arc(int l, int t, int r, int b, int x0, int y0, int x1, int y1) override
    {
        ++nArcs;
        return CRDC::Arc(l, t, r, b, x0, y0, x1, y1);
    }
    int TextOut(int x, int y, const CString& str) override
    {
        ++nTexts;
        return CRDC::TextOut(x, y, str);
    }
    int nPolygons = 0;
    int nLines = 0;
    int nEllipses = 0;
    int nArcs = 0;
    int nTexts = 0;
};

// Notes display-list and primitive calls as text.
class CListSink : public CGLSink
{
public:
    // The mode is written as its number, so a batch of separate segments (GL_LINES) reads "Begin
    // 1". Tests that only count batches look for the word at the start of the entry.
    void vBegin(GLenum nMode) override { aCalls.push_back("Begin " + std::to_string(nMode)); }
    void vEnd() override { aCalls.push_back("End"); }
    // Vertices, colours and switches are left out on purpose: the record stays short enough to
    // compare whole, and a test on it says nothing about positions or colours.
    void vVertex(double, double, double) override {}
    void vColor(double, double, double) override {}
    void vColorAlpha(double, double, double, double) override {}
    // The caller reads four values back, so they must be filled in; opaque white is reported
    // whatever was set before.
    void vGetColor(double* p) override { p[0] = p[1] = p[2] = p[3] = 1.0; }
    void vLineWidth(double d) override { aCalls.push_back("Width " + std::to_string((int)d)); }
    void vEnable(GLenum) override {}
    void vDisable(GLenum) override {}
    void vNewList(unsigned int n, GLenum) override { aCalls.push_back("NewList " + std::to_string(n)); }
    void vEndList() override { aCalls.push_back("EndList"); }
    void vCallList(unsigned int n) override { aCalls.push_back("CallList " + std::to_string(n)); }
    // The number is that of points, not segments: 40 segments are noted as "DrawLines 80".
    void vDrawLines(const float*, int n) override { aCalls.push_back("DrawLines " + std::to_string(n)); }
    void vDeleteLists(unsigned int n, int r) override
    {
        aCalls.push_back("DeleteLists " + std::to_string(n) + " " + std::to_string(r));
    }
    // Whole entries are compared, so counting "NewList 1" does not also count "NewList 10".
    int nCount(const std::string& s) const
    {
        int n = 0;
        for (const std::string& c : aCalls)
            n += c == s ? 1 : 0;
        return n;
    }
    std::vector<std::string> aCalls;
};

// LOGPEN keeps its width in a POINT of which only x counts; y stays 0.
LOGPEN pen(COLORREF cr, int nWidth = 1, UINT nStyle = PS_SOLID) { return LOGPEN{nStyle, {nWidth, 0}, cr}; }

// Counts by dynamic_cast, so an element of a class derived from T is counted as well.
template <class T> int nOfKind(const C2DDisplayCache& cache)
{
    int n = 0;
    for (INT_PTR i = 0; i < cache.nGetSize(); ++i)
        n += dynamic_cast<T*>(cache.pGetAt(i)) != nullptr ? 1 : 0;
    return n;
}

const CGPoint aSquare[4] = {CGPoint(0, 0), CGPoint(100, 0), CGPoint(100, 100), CGPoint(0, 100)};

// Each test starts with an empty cache and a view at 0.1 device units to a world unit, which is on
// the zoomed-out side of the detail sections. Tests zoom by changing the x scale alone. The view
// is declared first and so outlives the cache that is recorded for it.
struct DisplayCache : public ::testing::Test
{
    DisplayCache()
    {
        view.transform.dScaleX = 0.1;
        view.transform.dScaleY = 0.1;
    }
    CKapView view;
    C2DDisplayCache cache;
};
} // namespace

TEST_F(DisplayCache, PensThatDrewNothingAreReplacedAndRepeatsAreNotRecorded)
{
    const LOGPEN a = pen(RGB(255, 0, 0)), b = pen(RGB(0, 0, 255));
    cache.vAddPen(a, 0, &view);
    cache.vAddPen(a, 0, &view);
    EXPECT_EQ(cache.nGetSize(), 1) << "the same pen twice is one element";

    cache.vAddLine(CGPoint(0, 0), CGPoint(10, 0), a, 0, &view);
    cache.vAddPen(b, 0, &view);
    cache.vAddPen(a, 0, &view);
    cache.vAddPen(b, 0, &view);
    // Step by step: the line in pen A adds no pen, as A is already set. B is added, but A returns
    // before anything was drawn in B, so B is dropped and the first A still holds. B then comes
    // again and this line uses it.
    cache.vAddLine(CGPoint(0, 10), CGPoint(10, 10), b, 0, &view);
    ASSERT_EQ(cache.nGetSize(), 4) << "pen, line, pen B, line";
    auto* pBetween = dynamic_cast<C2DCachedPen*>(cache.pGetAt(2));
    ASSERT_NE(pBetween, nullptr);
    EXPECT_EQ(pBetween->m_pen.lopnColor, RGB(0, 0, 255));

    // The very first element is never dropped, even when nothing followed it.
    C2DDisplayCache fresh;
    fresh.vAddPen(a, 0, &view);
    fresh.vAddPen(b, 0, &view);
    EXPECT_EQ(fresh.nGetSize(), 2);
}

TEST_F(DisplayCache, InvisiblePensLeaveNoElement)
{
    // Two ways for a pen to draw nothing, by its width and by its style. In both cases neither the
    // pen nor its line may be recorded.
    cache.vAddLine(CGPoint(0, 0), CGPoint(10, 0), pen(0, INVISIBLE_PEN_WIDTH), 0, &view);
    cache.vAddLine(CGPoint(0, 0), CGPoint(10, 0), pen(0, 1, 5), 0, &view);
    EXPECT_TRUE(cache.bIsEmpty());
}

TEST_F(DisplayCache, WorldWidthPensFollowTheZoom)
{
    // With the 1 after the pen, the width is kept in world units: 3 pixels at a scale of 0.1 are
    // stored as 30. The replay multiplies by its own scale, giving 3 at 0.1 and 6 at 0.2.
    cache.vAddLine(CGPoint(0, 0), CGPoint(1000, 0), pen(RGB(0, 0, 0), 3), 1, &view);
    auto* pPen = dynamic_cast<C2DCachedPen*>(cache.pGetAt(0));
    ASSERT_NE(pPen, nullptr);
    EXPECT_EQ(pPen->m_pen.lopnWidth.x, 30);
    for (double dScale : {0.1, 0.2})
    {
        view.transform.dScaleX = dScale;
        CRDrawContext dc(new CPlayedDC, &view, CRDrawContext::OUTPUT_SCREEN);
        cache.vPlay(&dc);
        int nStyle = 0, nWidth = 0;
        COLORREF cr = 0;
        // Reads the pen the replay left selected, which is the one the line was drawn in.
        ASSERT_TRUE(dc.bGetPen(nStyle, nWidth, cr));
        EXPECT_EQ(nWidth, dScale == 0.1 ? 3 : 6) << dScale;
    }
}

// A world-width pen (a strongback's circle in solid mode) replays at the
// scale it was recorded at with the width the recording paint drew.
TEST_F(DisplayCache, AWorldWidthPenReplaysAtItsOwnScaleAsItWasDrawn)
{
    // The stored width is a whole number, so going to world units and back must not lose a pixel.
    // At 0.23 a width of 3 is about 13.04 units; kept as 13 it comes back as 2.99, which has to be
    // drawn as 3. At 2.0 it would be 1.5 units, and neither 1 nor 2 gives 3 back.
    const struct
    {
        const char* pszName;
        double dScale;
        int nWidth;
    } aCases[] = {{"a whole house at 0.23", 0.23, 3},
                  {"zoomed out at 0.07", 0.07, 2},
                  {"tenth of a unit", 0.1, 3},
                  {"zoomed in at 0.9", 0.9, 5},
                  {"zoomed in past one unit a unit", 2.0, 3}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        view.transform.dScaleX = c.dScale;
        C2DDisplayCache one;
        one.vAddLine(CGPoint(0, 0), CGPoint(1000, 0), pen(RGB(255, 0, 0), c.nWidth), 1, &view);
        CRDrawContext dc(new CPlayedDC, &view, CRDrawContext::OUTPUT_SCREEN);
        one.vPlay(&dc);
        int nStyle = 0, nWidth = 0;
        COLORREF cr = 0;
        ASSERT_TRUE(dc.bGetPen(nStyle, nWidth, cr));
        // Past one device unit a world unit no whole world width may give
        // an odd device width back; the nearest is drawn.
        EXPECT_NEAR(nWidth, c.nWidth, c.dScale > 1.0 ? 1 : 0);
    }
}

TEST_F(DisplayCache, DetailSectionsChooseTheirPolygonsByZoom)
{
    // The polygon before the section always plays, so the count is 1 or 2. A section marked 1
    // plays at 0.25 and is left out at 0.2; one marked 0 does the opposite. The scale 0.2 itself
    // still counts as zoomed out.
    struct Case
    {
        BYTE bDetail;
        double dScale;
        int nPolygons;
    } aCases[] = {{1, 0.25, 2}, {1, 0.2, 1}, {0, 0.25, 1}, {0, 0.2, 2}};
    for (const Case& c : aCases)
    {
        C2DDisplayCache one;
        one.vAddPolygon(aSquare, 4, 1, 1);
        one.vAddLODStart(c.bDetail);
        one.vAddPolygon(aSquare, 4, 1, 1);
        one.vAddLODEnd();
        view.transform.dScaleX = c.dScale;
        auto* pDevice = new CPlayedDC;
        CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
        one.vPlay(&dc);
        EXPECT_EQ(pDevice->nPolygons, c.nPolygons) << (int)c.bDetail << " at " << c.dScale;
    }
}

TEST_F(DisplayCache, DashedHelpLineLiesOverASolidWhiteOne)
{
    // One dashed help line gives four elements: a white pen, the line in type 0, the coloured pen,
    // and the line again in type 1. The order matters, as the dashes must be drawn last to lie on
    // top.
    cache.vAddHelpLine(CGPoint(0, 0), 30.0, 1, &view);
    ASSERT_EQ(cache.nGetSize(), 4);
    auto* pWhite = dynamic_cast<C2DCachedPen*>(cache.pGetAt(0));
    auto* pUnder = dynamic_cast<C2DCachedHelpLine*>(cache.pGetAt(1));
    auto* pColour = dynamic_cast<C2DCachedPen*>(cache.pGetAt(2));
    auto* pOver = dynamic_cast<C2DCachedHelpLine*>(cache.pGetAt(3));
    ASSERT_TRUE(pWhite && pUnder && pColour && pOver);
    EXPECT_EQ(pWhite->m_pen.lopnColor, RGB(255, 255, 255));
    EXPECT_EQ(pUnder->m_nType, 0);
    EXPECT_NE(pColour->m_pen.lopnColor, RGB(255, 255, 255));
    // Display colour 13 as it is, as the construction line draws itself.
    EXPECT_EQ(pColour->m_pen.lopnColor, crGetShadedColor(13, false, -1));
    EXPECT_EQ(pOver->m_nType, 1);

    // Replayed: the solid line is one piece, the dashed one many.
    view.transform.dScaleX = 1.0;
    auto* pDevice = new CPlayedDC;
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    // The help line is recorded as a point and an angle, without ends, so the test fixes the range
    // it is drawn over.
    dc.vSetClipRect(CGRect(-1000, 1000, 1000, -1000));
    cache.vPlay(&dc);
    // Two unbroken lines would give exactly 2, so a higher count shows that one was cut into
    // dashes.
    EXPECT_GT(pDevice->nLines, 2);
}

TEST_F(DisplayCache, StateChangesAreRecordedOnlyWhenTheyChange)
{
    C2DCachedFontParameters font;
    font.m_strFace = "Arial";
    font.m_dTextHeight = 250.0;
    cache.vAddText(CGPoint(0, 0), font, 250.0, 0.0, "A", -1.0, TA_LEFT, RGB(0, 0, 0), -1);
    cache.vAddText(CGPoint(0, 500), font, 250.0, 0.0, "B", -1.0, TA_LEFT, RGB(0, 0, 0), -1);
    EXPECT_EQ(cache.nGetSize(), 5) << "font, alignment, colour, two texts";
    // The height differs by 0.0005, which is within the tolerance, so no second font is recorded.
    // The new alignment is a real change and adds one element.
    font.m_dTextHeight = 250.0005;
    cache.vAddText(CGPoint(0, 900), font, 250.0, 0.0, "C", -1.0, TA_CENTER, RGB(0, 0, 0), -1);
    EXPECT_EQ(nOfKind<C2DCachedFontParameters>(cache), 1) << "within 0.001 the font is the same";
    EXPECT_EQ(nOfKind<C2DCachedTextAlignment>(cache), 2);
    // Three calls, two changes: the repeated 2 is skipped and the 1 is recorded.
    cache.vAddBkMode(2);
    cache.vAddBkMode(2);
    cache.vAddBkMode(1);
    EXPECT_EQ(nOfKind<C2DCachedBKMode>(cache), 2);
}

TEST_F(DisplayCache, ClearedCacheDrawsNothingAndTakesTheNextPen)
{
    const LOGPEN a = pen(RGB(10, 20, 30));
    cache.vAddLine(CGPoint(0, 0), CGPoint(10, 0), a, 0, &view);
    cache.vClear();
    auto* pDevice = new CPlayedDC;
    {
        CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
        // Taken after the context is made, so a line drawn while setting it up would not count as
        // played.
        const int nBefore = pDevice->nLines;
        cache.vPlay(&dc);
        EXPECT_EQ(pDevice->nLines, nBefore);
    }
    // The pen is the one used before clearing. If the cache still held it as current it would skip
    // it here, and the next lines would replay without a pen.
    cache.vAddPen(a, 0, &view);
    EXPECT_EQ(cache.nGetSize(), 1);
}

// A view records its plan again on every full pass; what the cache holds
// after each is that pass alone, whether the plan grew or shrank (twice the
// clear, as the view does before it records).
TEST_F(DisplayCache, EachRecordingHoldsItsOwnElementsWhateverCameBefore)
{
    C2DCachedFontParameters font;
    font.m_strFace = "Arial";
    font.m_dTextHeight = 250.0;
    // The sizes go up and down so that each recording follows one of a different length, including
    // none at all. Elements left from a longer recording, or storage reused wrongly after an empty
    // one, would show in the counts or the texts.
    struct Case
    {
        const char* pszName;
        int nLines;
    } aCases[] = {{"large", 6000}, {"small", 7}, {"empty", 0}, {"large again", 9000}, {"one", 1}};
    for (const Case& c : aCases)
    {
        cache.vClear();
        cache.vClear();
        for (int i = 0; i < c.nLines; ++i)
        {
            // The colour alternates, so each line brings a pen change and the record mixes several
            // kinds of element.
            cache.vAddLine(CGPoint(i, 0), CGPoint(i, 100), pen(RGB(0, 0, i % 2 ? 255 : 0)), 0, &view);
            CString strText;
            strText.Format("text number %d, long enough not to fit a short string", i);
            cache.vAddText(CGPoint(i, 200), font, 250.0, 0.0, strText, -1.0, TA_LEFT, RGB(0, 0, 0), -1);
            cache.vAddPolygon(aSquare, 4, 1, 1);
        }
        ASSERT_EQ(nOfKind<C2DCachedLine>(cache), c.nLines) << c.pszName;
        ASSERT_EQ(nOfKind<C2DCachedPolygon>(cache), c.nLines) << c.pszName;
        int nText = 0;
        for (INT_PTR i = 0; i < cache.nGetSize(); ++i)
            if (auto* pText = dynamic_cast<C2DCachedText*>(cache.pGetAt(i)))
            {
                CString strWanted;
                // The text is too long for a string's built-in short buffer and carries its index,
                // so a text freed, shared or out of order is caught. The counter moves on here,
                // which is why the position below is compared with one less.
                strWanted.Format("text number %d, long enough not to fit a short string", nText++);
                ASSERT_EQ(pText->m_strText, strWanted) << c.pszName;
                ASSERT_EQ(pText->m_pt.x, nText - 1) << c.pszName;
            }
        EXPECT_EQ(nText, c.nLines) << c.pszName;
        auto* pDevice = new CPlayedDC;
        CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
        // Only what the replay adds is compared; calls made while the context was set up are taken
        // off.
        const int nLinesBefore = pDevice->nLines, nPolygonsBefore = pDevice->nPolygons;
        cache.vPlay(&dc);
        EXPECT_EQ(pDevice->nLines - nLinesBefore, c.nLines) << c.pszName;
        EXPECT_EQ(pDevice->nPolygons - nPolygonsBefore, c.nLines) << c.pszName;
    }
}

TEST_F(DisplayCache, MovedAndTurnedElementsKeepTheirShape)
{
    cache.vAddCircle(CGPoint(0, 0), CGPoint(20, 10));
    cache.vAddLine(CGPoint(100, 0), CGPoint(200, 0), pen(0), 0, &view);
    // A text and a construction line move and turn with the lines, so that
    // a moved recording still shows its texts where they belong.
    C2DCachedFontParameters font;
    font.m_strFace = "Arial";
    font.m_dTextHeight = 10.0;
    cache.vAddText(CGPoint(50, 0), font, 10.0, 0.0, "T1", 1.0, 0, 0, 0);
    cache.vAddHelpLine(CGPoint(0, 100), 30.0, 0, &view);
    // The shift comes first and the quarter turn about the origin after it, taking (x, y) to (-y,
    // x). The text at (50, 0) moves to (55, -5) and turns to (5, 55); the help line's point goes
    // from (0, 100) over (5, 95) to (-95, 5).
    cache.vOffset(5.0, -5.0);
    cache.vTransform(CGPoint(0, 0), 90.0);
    for (INT_PTR i = 0; i < cache.nGetSize(); ++i)
    {
        if (auto* pText = dynamic_cast<C2DCachedText*>(cache.pGetAt(i)))
        {
            EXPECT_NEAR(pText->m_pt.x, 5.0, 1e-9);
            EXPECT_NEAR(pText->m_pt.y, 55.0, 1e-9);
            EXPECT_NEAR(pText->m_dAngle, 90.0, 1e-9);
        }
        // The font element carries an angle too and has to turn with the text, or the letters
        // would stay level along a turned line.
        if (auto* pFont = dynamic_cast<C2DCachedFontParameters*>(cache.pGetAt(i)))
            EXPECT_NEAR(pFont->m_dAngle, 90.0, 1e-9);
        if (auto* pHelp = dynamic_cast<C2DCachedHelpLine*>(cache.pGetAt(i)))
        {
            EXPECT_NEAR(pHelp->m_pt.x, -95.0, 1e-9);
            EXPECT_NEAR(pHelp->m_pt.y, 5.0, 1e-9);
            EXPECT_NEAR(pHelp->m_dAngle, 120.0, 1e-9);
        }
    }
    // The loop above passes over kinds it does not find, so the counts make sure that a text and a
    // help line were really there to be checked.
    ASSERT_EQ(nOfKind<C2DCachedText>(cache), 1);
    ASSERT_EQ(nOfKind<C2DCachedHelpLine>(cache), 1);
    auto* pCircle = dynamic_cast<C2DCachedCircle*>(cache.pGetAt(0));
    ASSERT_NE(pCircle, nullptr);
    // The middle (15, 0) turns to (0, 15); the half sizes (10, 5) stay.
    EXPECT_NEAR(pCircle->m_aPnts[0].x, -10.0, 1e-9);
    EXPECT_NEAR(pCircle->m_aPnts[0].y, 10.0, 1e-9);
    EXPECT_NEAR(pCircle->m_aPnts[1].x, 10.0, 1e-9);
    EXPECT_NEAR(pCircle->m_aPnts[1].y, 20.0, 1e-9);
    // Index 2, because the line's pen was recorded between the circle and the line.
    auto* pLine = dynamic_cast<C2DCachedLine*>(cache.pGetAt(2));
    ASSERT_NE(pLine, nullptr);
    EXPECT_NEAR(pLine->m_aPnts[0].x, 5.0, 1e-9);
    EXPECT_NEAR(pLine->m_aPnts[0].y, 105.0, 1e-9);
}

// The arcs that reach the device, as their whole-pixel arguments.
class CArcLog : public CRDC
{
public:
    CArcLog() : CRDC(nullptr) {}
    int Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override
    {
        // Notes the call and passes nothing on, so two logs can be compared argument by argument
        // without a device.
        aArcs.push_back({l, t, r, b, xs, ys, xe, ye});
        return 1;
    }
    std::vector<std::vector<int>> aArcs;
};

TEST_F(DisplayCache, AReplayedArcTakesThePixelsItsPassDrewIt)
{
    // Centres and radii that fall between pixels: the pass rounds the centre
    // and the radius, so the square's corners round elsewhere.
    const struct
    {
        // At a scale of 0.1 and leaving the view's offset aside, centre 34 and radius 57 become
        // 3.4 and 5.7, rounded to 3 and 6, which puts the left side at -3. Rounding the corner -23
        // directly would give -2, one pixel off.
        double x, y, r;
    } cases[] = {{0.0, 0.0, 150.0}, {34.0, 26.0, 57.0}, {-44.0, 16.0, 153.0}, {1234.5, -876.5, 44.4}, {7.0, 3.0, 5.0}};
    view.bScreenOutput = 1;
    for (const auto& c : cases)
    {
        const CGPoint ptCentre(c.x, c.y), ptStart(c.x + c.r, c.y), ptEnd(c.x, c.y + c.r);
        auto* pDrawn = new CArcLog;
        CRDrawContext pass(pDrawn, &view, CRDrawContext::OUTPUT_SCREEN);
        // The reference: the arc as a pass draws it from centre and radius. The cache below is
        // given the corners of the square around it instead and has to arrive at the same eight
        // numbers.
        pass.vArc(ptCentre, c.r, ptStart, ptEnd, false);
        ASSERT_EQ(pDrawn->aArcs.size(), 1u);
        C2DDisplayCache recorded;
        recorded.vAddArc(CGPoint(c.x - c.r, c.y - c.r), CGPoint(c.x + c.r, c.y + c.r), ptStart, ptEnd);
        auto* pPlayed = new CArcLog;
        CRDrawContext replay(pPlayed, &view, CRDrawContext::OUTPUT_SCREEN);
        // The elements are played directly, so the comparison is of the arc element alone, without
        // the choices vPlay makes.
        for (INT_PTR i = 0; i < recorded.nGetSize(); ++i)
            recorded.pGetAt(i)->vPlayGDI(&replay);
        EXPECT_EQ(pPlayed->aArcs, pDrawn->aArcs) << c.x << ", " << c.y << " radius " << c.r;
    }
}

TEST_F(DisplayCache, OpenGLListsSplitDetailSectionsAndReplayOneList)
{
    CListSink sink;
    // While this scope lasts, OpenGL calls go to the sink, so the test needs no context and can
    // compare them as text.
    CGLSinkScope scope(&sink);
    cache.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
    cache.vAddPolygon(aSquare, 4, 0, 1);
    cache.vAddLODStart(1);
    cache.vAddPolygon(aSquare, 4, 0, 1);
    cache.vAddLODEnd();
    cache.vAddCircle(CGPoint(0, 0), CGPoint(10, 10));
    CRDrawContext dc(new CPlayedDC, &view, CRDrawContext::OUTPUT_SCREEN);
    cache.vCompileGL(&dc);
    ASSERT_EQ(sink.nCount("NewList 1"), 1);
    ASSERT_EQ(sink.nCount("NewList 2"), 1);
    // List 1 has the plain polygon's fill only; list 2 also the detailed one.
    const auto itList2 = std::find(sink.aCalls.begin(), sink.aCalls.end(), "NewList 2");
    int nFillsIn1 = 0, nFillsIn2 = 0;
    for (auto it = sink.aCalls.begin(); it != sink.aCalls.end(); ++it)
        if (it->rfind("Begin", 0) == 0)
            (it < itList2 ? nFillsIn1 : nFillsIn2) += 1;
    EXPECT_LT(nFillsIn1, nFillsIn2);

    sink.aCalls.clear();
    // The zoom is changed after compiling, and each replay is a single call: list 2 at 0.25, list
    // 1 at 0.1. Zooming between the two must not compile again.
    view.transform.dScaleX = 0.25;
    cache.vPlay(&dc);
    view.transform.dScaleX = 0.1;
    cache.vPlay(&dc);
    EXPECT_EQ(sink.aCalls, (std::vector<std::string>{"CallList 2", "CallList 1"}));

    sink.aCalls.clear();
    cache.vClear();
    // One call deletes two lists starting at 1, and this has to happen while the scene is still
    // set. The replay after it adds no entry, so no deleted list is called.
    EXPECT_EQ(sink.aCalls, (std::vector<std::string>{"DeleteLists 1 2"}));
    cache.vPlay(&dc);
    EXPECT_EQ(sink.aCalls.size(), 1u) << "nothing to call after clearing";
    cache.m_pScene = nullptr;
}

TEST_F(DisplayCache, OpenGLPenWidthsFollowTheTable)
{
    CListSink sink;
    CGLSinkScope scope(&sink);
    // Ten pens lead to eight width calls, so not all of them set a width. The whole sequence is
    // compared, which also catches a pen that sets one when it should not.
    const int aWidths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, INVISIBLE_PEN_WIDTH};
    for (int w : aWidths)
        C2DCachedPen(pen(0, w), 0).vPlayGL();
    EXPECT_EQ(sink.aCalls, (std::vector<std::string>{"Width 1", "Width 1", "Width 2", "Width 2", "Width 3",
                                                      "Width 3", "Width 4", "Width 1"}));
}

TEST_F(DisplayCache, FillSweepsOfTheScenePassAreRecordedAsDetailSections)
{
    // Recording needs these three: caching switched on, output to the screen, and the cache marked
    // as due for recording. They stay the same for all cases, so only the case's own values decide
    // about the marks.
    view.bCache2D = 1;
    view.bScreenOutput = 1;
    view.abCacheDirty[0] = 1;
    // Marks are expected only when the mode is 1, the scene draws the screen and recording is not
    // suspended. Each later case changes one of these from the first.
    struct Case
    {
        int nMode;
        BYTE bScene;
        BYTE bSuspended;
        bool bMarked;
    } aCases[] = {{1, 1, 0, true}, {0, 1, 0, false}, {1, 0, 0, false}, {1, 1, 1, false}};
    for (const Case& c : aCases)
    {
        view.caches[0]->vClear();
        view.bSceneScreen = c.bScene;
        view.bRecordSuspended = c.bSuspended;
        {
            // The closing mark is written as the scope ends, so the marks are counted after this
            // block.
            const CRDrawCacheScope scope(&view, c.nMode, true);
            // Added to the cache itself and not through the view, so the polygon is recorded even
            // while recording is suspended; only the scope's marks are under test.
            view.caches[0]->vAddPolygon(aSquare, 4, 1, 1);
        }
        EXPECT_EQ(nOfKind<C2DCacheLODSectionStartMark>(*view.caches[0]), c.bMarked ? 1 : 0) << c.nMode;
        EXPECT_EQ(nOfKind<C2DCacheLODSectionEndMark>(*view.caches[0]), c.bMarked ? 1 : 0) << c.nMode;
    }
    // The last case ran with recording suspended, so its record starts with something other than a
    // section mark.
    auto* pStart = dynamic_cast<C2DCacheLODSectionStartMark*>(view.caches[0]->pGetAt(0));
    EXPECT_EQ(pStart, nullptr);
    view.bSceneScreen = 0;
    view.bRecordSuspended = 0;
}

TEST_F(DisplayCache, NothingIsRecordedWhileRecordingIsSuspended)
{
    // What an active command draws over the plan is drawn with recording
    // suspended: no primitive of it may stay in the recorded plan.
    view.bCache2D = 1;
    view.bScreenOutput = 1;
    view.abCacheDirty[0] = 1;
    const LOGPEN lp = pen(0, 1);
    const CGPoint a(0, 0, 0), b(100, 100, 0), s(100, 50, 0), e(50, 100, 0);
    // Suspended first, then not. The second round shows that the same calls do record under these
    // settings, so the zeros of the first come from the suspension alone.
    for (BYTE bSuspended : {1, 0})
    {
        SCOPED_TRACE(int(bSuspended));
        view.caches[0]->vClear();
        view.bRecordSuspended = bSuspended;
        // Called on the view, whose functions ask whether recording is allowed; adding to the
        // cache directly would go past that check.
        view.vCacheLine(a, b, lp, false);
        view.vCacheCircle(a, b);
        view.vCacheArc(a, b, s, e);
        EXPECT_EQ(nOfKind<C2DCachedLine>(*view.caches[0]), bSuspended ? 0 : 1);
        EXPECT_EQ(nOfKind<C2DCachedCircle>(*view.caches[0]), bSuspended ? 0 : 1);
        EXPECT_EQ(nOfKind<C2DCachedArc>(*view.caches[0]), bSuspended ? 0 : 1);
    }
    view.bRecordSuspended = 0;
}

TEST(DrawContextBrushes, ALayoutThatIsNotKeptUpToDateFillsGrey)
{
    auto* pMain = new CMainFrame;
    ASSERT_TRUE(pMain->Create(nullptr, "KapViewer"));
    // The context is handed no frame, so the setting has to be reachable through the application's
    // main window. It is cleared again before the frame is destroyed.
    AfxGetApp()->m_pMainWnd = pMain;
    CKapView view;
    for (BYTE bAuto : {1, 0})
    {
        pMain->m_bLayoutAutoUpdate = bAuto;
        // A new device for each round, so the brush found in it can only be the one selected in
        // this round.
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        CRDrawContext dc(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        CBrush red(RGB(255, 0, 0));
        dc.pSelectBrush(&red);
        LOGBRUSH lb {};
        ASSERT_NE(mem.GetCurrentBrush(), nullptr);
        // Asks the device for the brush it really holds. The caller passed red both times, so grey
        // shows that the selection put another brush in its place.
        mem.GetCurrentBrush()->GetObject(sizeof(LOGBRUSH), &lb);
        EXPECT_EQ(lb.lbColor, bAuto ? RGB(255, 0, 0) : RGB(128, 128, 128));
    }
    AfxGetApp()->m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    AfxPumpPendingMessages();
}

TEST_F(DisplayCache, EachCacheOfAViewKeepsItsOwnListsInTheScene)
{
    // The selection compiles right after the main recording, into the same
    // scene: replaying the main cache must still call the main lists.
    CListSink sink;
    CGLSinkScope scope(&sink);
    CBrelDraw2D* pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
    // The four caches of one view share a scene, and list numbers belong to the scene. If two
    // caches used the same numbers, the later compile would overwrite the earlier one's picture.
    C2DDisplayCache* aCaches[] = {view.caches[0], view.caches[1], view.selCache, view.panCache};
    CRDrawContext dc(new CPlayedDC, &view, CRDrawContext::OUTPUT_SCREEN);
    std::vector<std::string> aCompiled;
    for (C2DDisplayCache* p : aCaches)
    {
        p->m_pScene = pScene;
        p->vAddPolygon(aSquare, 4, 1, 1);
        sink.aCalls.clear();
        p->vCompileGL(&dc);
        // "NewList " is eight characters long, so what is left is the list number.
        for (const std::string& s : sink.aCalls)
            if (s.rfind("NewList", 0) == 0)
                aCompiled.push_back(s.substr(8));
    }
    std::vector<std::string> aDistinct = aCompiled;
    std::sort(aDistinct.begin(), aDistinct.end());
    aDistinct.erase(std::unique(aDistinct.begin(), aDistinct.end()), aDistinct.end());
    EXPECT_EQ(aDistinct.size(), aCompiled.size()) << "no cache compiles over another's list";
    view.transform.dScaleX = 0.1;
    // Each cache is taken to compile two lists, zoomed-out first, so cache i starts at entry 2 *
    // i. Making a different number of lists would break this index.
    for (size_t i = 0; i < 4; ++i)
    {
        sink.aCalls.clear();
        aCaches[i]->vPlay(&dc);
        ASSERT_EQ(sink.aCalls.size(), 1u);
        // The zoomed-out list is the first each cache compiled.
        EXPECT_EQ(sink.aCalls[0], "CallList " + aCompiled[2 * i]) << i;
    }
    for (C2DDisplayCache* p : aCaches)
    {
        p->vClear();
        p->m_pScene = nullptr;
    }
}

namespace
{
// One letter per element, with the colour of pens and brushes: the record a
// replay walks through.
std::string strRecorded(const C2DDisplayCache& cache)
{
    std::string s;
    for (INT_PTR i = 0; i < cache.nGetSize(); ++i)
    {
        // A polygon is written with the red of its pen, because it keeps the pen it was drawn in;
        // this shows whether it picked up the right one. Fonts, alignments, text colours and marks
        // all become x.
        const C2DCachedElement* p = cache.pGetAt(i);
        if (auto* pPen = dynamic_cast<const C2DCachedPen*>(p))
            s += "P" + std::to_string(GetRValue(pPen->m_pen.lopnColor));
        else if (auto* pBrush = dynamic_cast<const C2DCachedBrush*>(p))
            s += "B" + std::to_string(GetRValue(pBrush->m_brush.lbColor));
        else if (auto* pPolygon = dynamic_cast<const C2DCachedPolygon*>(p))
            s += "G" + std::to_string(GetRValue(pPolygon->m_pen.lopnColor));
        else if (dynamic_cast<const C2DCachedHelpLine*>(p) != nullptr)
            s += "H";
        else if (dynamic_cast<const C2DCachedLine*>(p) != nullptr)
            s += "L";
        else if (dynamic_cast<const C2DCachedCircle*>(p) != nullptr)
            s += "C";
        else if (dynamic_cast<const C2DCachedArc*>(p) != nullptr)
            s += "A";
        else if (dynamic_cast<const C2DCachedText*>(p) != nullptr)
            s += "T";
        else
            s += "x";
        s += " ";
    }
    return s;
}
} // namespace

TEST_F(DisplayCache, PensAndBrushesThatDrawNothingLeaveTheSameRecordInAnyMix)
{
    // Pens and brushes are told apart by their red part.
    auto vPen = [&](C2DDisplayCache& c, int n) { c.vAddPen(pen(RGB(n, 0, 0)), 0, &view); };
    // Goes in directly, whereas vPen and vLine need the view. The number becomes the red part, so
    // B7 in a record is the brush made with 7.
    auto vBrush = [&](C2DDisplayCache& c, int n) { c.vAddBrush(LOGBRUSH{BS_SOLID, RGB(n, 0, 0), 0}); };
    auto vLine = [&](C2DDisplayCache& c, int n) { c.vAddLine(CGPoint(0, 0), CGPoint(10, 0), pen(RGB(n, 0, 0)), 0, &view); };
    // A polygon uses both the pen and the brush set before it, so after it neither counts as
    // undrawn.
    auto vPolygon = [&](C2DDisplayCache& c) { c.vAddPolygon(aSquare, 4, 1, 1); };
    C2DCachedFontParameters font;
    font.m_strFace = "Arial";
    font.m_dTextHeight = 250.0;
    auto vText = [&](C2DDisplayCache& c) {
        c.vAddText(CGPoint(0, 0), font, 250.0, 0.0, "A", -1.0, TA_LEFT, RGB(0, 0, 0), -1);
    };
    struct Case
    {
        const char* pszName;
        std::function<void(C2DDisplayCache&)> fRecord;
        std::string strRecorded;
    } aCases[] = {
        {"pens without lines between collapse to the last",
         [&](C2DDisplayCache& c) { vLine(c, 1); vPen(c, 2); vPen(c, 3); vPen(c, 4); vLine(c, 4); },
         "P1 L P4 L "},
        {"a pen that comes back after an undrawn one reuses the one before",
         [&](C2DDisplayCache& c) { vLine(c, 1); vLine(c, 2); vPen(c, 3); vPen(c, 2); vLine(c, 2); },
         "P1 L P2 L L "},
        {"brushes without fills between collapse, lines do not count as fills",
         [&](C2DDisplayCache& c) { vBrush(c, 1); vPolygon(c); vBrush(c, 2); vLine(c, 5); vBrush(c, 3); vPolygon(c); },
         "B1 G0 P5 L B3 G5 "},
        {"a brush coming back reuses the one before and keeps the pens between",
         [&](C2DDisplayCache& c) {
             // Brush 8 is followed only by a line, which does not fill. When 7 returns, 8 is
             // dropped and the earlier B7 still holds, but P2, its line and P3 that were recorded
             // after 8 must stay in place.
             vLine(c, 1); vBrush(c, 7); vPolygon(c); vBrush(c, 8); vLine(c, 2); vPen(c, 3); vBrush(c, 7);
             vLine(c, 3); vPolygon(c);
         },
         "P1 L B7 G1 P2 L P3 L G3 "},
        {"circles and arcs draw with both",
         [&](C2DDisplayCache& c) {
             // A circle and an arc use pen and brush alike, so B1, P1, B2 and P2 all stay. The
             // last pair stays although nothing is drawn in it: a state is dropped only when
             // another of its kind follows.
             vBrush(c, 1); vPen(c, 1); c.vAddCircle(CGPoint(0, 0), CGPoint(1, 1)); vBrush(c, 2); vPen(c, 2);
             c.vAddArc(CGPoint(0, 0), CGPoint(1, 1), CGPoint(1, 0), CGPoint(0, 1)); vBrush(c, 3); vPen(c, 3);
         },
         "B1 P1 C B2 P2 A B3 P3 "},
        {"texts and help lines between state changes",
         [&](C2DDisplayCache& c) {
             // Texts use neither pen nor brush, so pen 2 gives way to the help line's own pen and
             // brush 4 to brush 5. Pen 1 stays because it is the first element. The three x are
             // the first text's font, alignment and colour; the second text repeats them and adds
             // only itself.
             vPen(c, 1); vText(c); vPen(c, 2); vBrush(c, 4); vText(c); c.vAddHelpLine(CGPoint(0, 0), 0.0, 0, &view);
             vPen(c, 9); vBrush(c, 5); vPen(c, 10); vLine(c, 10);
         },
         "P1 x x x T T P" + std::to_string(GetRValue(crGetShadedColor(13, false, -1))) + " H B5 P10 L "},
    };
    for (const Case& c : aCases)
    {
        C2DDisplayCache one;
        c.fRecord(one);
        EXPECT_EQ(strRecorded(one), c.strRecorded) << c.pszName;
    }
}

TEST_F(DisplayCache, TextsOfAViewPortsContentPlayOnlyWithTheViewPort)
{
    cache.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
    // Lines standing in for texts too small to read, on the sheet and
    // inside a viewport's content.
    cache.vAddTextLine(CGPoint(0, 0), CGPoint(100, 0), 0.001, pen(RGB(0, 0, 0)), &view);
    // What is recorded from here to the end mark belongs to the viewport's content and is drawn by
    // vPlayViewports instead of the texts' pass.
    cache.vAddVPBegin(nullptr);
    cache.vAddTextLine(CGPoint(0, 50), CGPoint(100, 50), 0.001, pen(RGB(0, 0, 0)), &view);
    cache.vAddTextLine(CGPoint(0, 80), CGPoint(100, 80), 0.001, pen(RGB(0, 0, 0)), &view);
    cache.vAddVPEnd();
    auto* pDevice = new CPlayedDC;
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    cache.vPlayTexts(&dc);
    EXPECT_EQ(pDevice->nLines, 1) << "the sheet's own text only";
    cache.vPlayViewports(&dc);
    // The same device counts on, so the 3 is the sheet's one line from before and the two of the
    // content.
    EXPECT_EQ(pDevice->nLines, 3) << "the content's texts with their viewport";
    cache.m_pScene = nullptr;
}

// Through the scene, the texts' pass plays the sheet's texts and the lines
// standing in for them, and no other figure; a viewport's replay plays
// every figure of its content, texts and all, and the texts' pass none.
TEST_F(DisplayCache, TheTextsPassPlaysOnlyTheSheetsTextsAndAViewPortEveryFigureOfItsContent)
{
    cache.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
    C2DCachedFontParameters font;
    font.m_strFace = "Arial";
    font.m_dTextHeight = 250.0;
    // One figure of each kind, placed by y. It is called for the sheet at 0 and for the viewport's
    // content at 1000, so both hold the same figures and a wrong count points to the wrong part
    // being played.
    const auto vFigures = [&](double y) {
        cache.vAddLine(CGPoint(0, y), CGPoint(100, y), pen(RGB(0, 0, 0)), 0, &view);
        cache.vAddTextLine(CGPoint(0, y + 10), CGPoint(100, y + 10), 0.001, pen(RGB(0, 0, 0)), &view);
        const CGPoint aAt[4] = {CGPoint(0, y + 20), CGPoint(100, y + 20), CGPoint(100, y + 90), CGPoint(0, y + 90)};
        cache.vAddPolygon(aAt, 4, 1, 1);
        cache.vAddCircle(CGPoint(0, y), CGPoint(50, y + 50));
        cache.vAddArc(CGPoint(0, y), CGPoint(50, y + 50), CGPoint(50, y + 25), CGPoint(25, y + 50));
        cache.vAddHelpLine(CGPoint(0, y), 0.0, 0, &view);
        cache.vAddText(CGPoint(0, y), font, 250.0, 0.0, "A", -1.0, TA_LEFT, RGB(0, 0, 0), -1);
    };
    vFigures(0.0);
    cache.vAddVPBegin(nullptr);
    vFigures(1000.0);
    cache.vAddVPEnd();
    auto* pTexts = new CPlayedDC;
    CRDrawContext texts(pTexts, &view, CRDrawContext::OUTPUT_SCREEN);
    cache.vPlayTexts(&texts);
    // The plain line and the help line would raise this count as well, so exactly 1 shows that
    // both were left out.
    EXPECT_EQ(pTexts->nLines, 1) << "the line standing in for a text";
    EXPECT_EQ(pTexts->nTexts, 1);
    EXPECT_EQ(pTexts->nPolygons + pTexts->nEllipses + pTexts->nArcs, 0);
    auto* pViewPort = new CPlayedDC;
    CRDrawContext viewport(pViewPort, &view, CRDrawContext::OUTPUT_SCREEN);
    cache.vPlayViewports(&viewport);
    // A lower limit, since the plain line and the text's line are certain while the number of
    // strokes the help line takes is left open.
    EXPECT_GE(pViewPort->nLines, 2);
    EXPECT_EQ(pViewPort->nTexts, 1);
    EXPECT_EQ(pViewPort->nPolygons, 1);
    EXPECT_EQ(pViewPort->nEllipses, 1);
    EXPECT_EQ(pViewPort->nArcs, 1);
    cache.vClear();
    cache.m_pScene = nullptr;
}

TEST_F(DisplayCache, TheScenesListsLeaveAViewPortsContentToItsOwnReplay)
{
    CListSink sink;
    CGLSinkScope scope(&sink);
    cache.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
    cache.vAddPolygon(aSquare, 4, 0, 1);
    // Without a context no zoom is known, so both lists are drawn once compiled.
    cache.vCompileGL(nullptr);
    auto nDrawn = [&sink] {
        int n = 0;
        for (const std::string& c : sink.aCalls)
            n += c.rfind("Begin", 0) == 0 ? 1 : 0;
        return n;
    };
    // The number of batches one polygon takes is measured and not written down as a figure. The
    // check below it keeps the later comparison from being met by zero on both sides.
    const int nSheetOnly = nDrawn();
    ASSERT_GT(nSheetOnly, 0);
    cache.vClear();
    sink.aCalls.clear();
    cache.vAddPolygon(aSquare, 4, 0, 1);
    cache.vAddVPBegin(nullptr);
    cache.vAddPolygon(aSquare, 4, 0, 1);
    cache.vAddLine(CGPoint(0, 0), CGPoint(100, 0), pen(RGB(0, 0, 0)), 0, &view);
    cache.vAddVPEnd();
    cache.vCompileGL(nullptr);
    // The second record has the same sheet polygon and adds content of its own, yet must compile
    // to the same number of batches.
    EXPECT_EQ(nDrawn(), nSheetOnly)
        << "the content is drawn only through its viewport's mapping";
    auto* pDevice = new CPlayedDC;
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    cache.vPlayViewports(&dc);
    EXPECT_EQ(pDevice->nPolygons, 1) << "its replay draws it";
    EXPECT_GE(pDevice->nLines, 1);
    cache.vClear();
    cache.m_pScene = nullptr;
}

namespace
{
// What one list of a cache draws when each element plays on its own, no
// list compiled: the detail sections' polygons kept or left out as the
// list's zoom asks.
void vPlayElementByElement(const C2DDisplayCache& recorded, bool bZoomedIn)
{
    // One flag is enough as long as sections do not lie inside one another; a new start simply
    // takes over the current mark.
    bool bOpen = false;
    BYTE bFlag = 0;
    for (INT_PTR i = 0; i < recorded.nGetSize(); ++i)
    {
        C2DCachedElement* p = recorded.pGetAt(i);
        if (auto* pStart = dynamic_cast<C2DCacheLODSectionStartMark*>(p))
        {
            bOpen = true;
            bFlag = pStart->m_bDetail;
        }
        else if (dynamic_cast<C2DCacheLODSectionEndMark*>(p) != nullptr)
            bOpen = false;
        else if (bOpen && dynamic_cast<C2DCachedPolygon*>(p) != nullptr && (bFlag != 0) != bZoomedIn)
            continue;
        // In a section of the other zoom only polygons are skipped. Pens, brushes and lines inside
        // it still play, so the state for what follows is the same in both lists.
        p->vPlayGL();
    }
}

std::vector<unsigned char> aPlanPixels(const std::function<void()>& vDraw)
{
    // The picture is 32 by 32 pixels with one world unit to a pixel, so the tests' coordinates can
    // be read as columns and rows. Row 0 is the bottom one, both in the drawing and in the bytes
    // read back.
    glViewport(0, 0, 32, 32);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 32, 0, 32, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Colour and width are set anew before each drawing, so a picture does not depend on what the
    // one before left behind.
    glColor3d(0.5, 0.5, 0.5);
    glLineWidth(1);
    vDraw();
    // The drawing has to be finished before the pixels are read.
    glFinish();
    std::vector<unsigned char> a(32 * 32 * 4);
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, a.data());
    return a;
}

int nDifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    // Compares four bytes at a time, so a pixel counts once however many of its channels differ.
    // Both pictures must be of one size, since only the length of the first is checked.
    int n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        n += std::memcmp(&a[i], &b[i], 4) != 0;
    return n;
}
} // namespace

// The compiled lists draw what their elements draw one by one: each list on
// its own as a replay calls it; as a view's pass records them, the one its
// replays at that zoom call; both when no pass asks; whether or not detail
// sections make the two lists differ.
TEST_F(DisplayCache, TheCompiledListsDrawWhatTheirElementsDrawOneByOne)
{
    // Real OpenGL calls need a current context, which this object provides for as long as it
    // lives; the caches are cleared before it goes.
    CGLOffscreen context;
    ASSERT_TRUE(context.bReady());
    const CGPoint aHatched[4] = {CGPoint(4, 4), CGPoint(20, 6), CGPoint(18, 22), CGPoint(6, 18)};
    const CGPoint aSmall[3] = {CGPoint(22, 2), CGPoint(30, 4), CGPoint(26, 12)};
    // 0 records the polygon plainly, 1 puts it in a section for zooming in, 2 in one for zooming
    // out. The two lists should be equal in the first case and differ in the others.
    for (int nSections : {0, 1, 2})
    {
        C2DDisplayCache recorded(0);
        recorded.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
        // Runs of segments in pens of several colours and widths, broken by
        // polygons, a dashed construction line and a pen that only changes
        // the colour.
        const COLORREF aColours[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(200, 100, 0)};
        const int aWidths[] = {1, 3, 5, 1};
        for (int i = 0; i < 24; ++i)
        {
            // The colour changes every 3 lines and the width every 6. At i = 3 only the colour is
            // new, at i = 6 both are, so runs are broken in both ways.
            const LOGPEN p = pen(aColours[(i / 3) % 4], aWidths[(i / 6) % 4]);
            recorded.vAddLine(CGPoint(1 + i, 1), CGPoint(31 - i, 30), p, 0, &view);
            if (i == 8)
            {
                recorded.vAddBrush(LOGBRUSH{BS_HATCHED, RGB(0, 0, 200), HS_DIAGCROSS});
                if (nSections > 0)
                    recorded.vAddLODStart(nSections == 1 ? 1 : 0);
                recorded.vAddPolygon(aHatched, 4, 1, 1);
                if (nSections > 0)
                    recorded.vAddLODEnd();
                recorded.vAddBrush(LOGBRUSH{BS_SOLID, RGB(0, 160, 160), 0});
                recorded.vAddPolygon(aSmall, 3, 0, 1);
            }
            if (i == 15)
                recorded.vAddHelpLine(CGPoint(16, 16), 30.0, 1, &view);
        }
        // Both zooms are drawn over one another in the order of the lists, because compiling
        // without a context draws list 1 and then list 2.
        const std::vector<unsigned char> aRecorded = aPlanPixels([&] {
            vPlayElementByElement(recorded, false);
            vPlayElementByElement(recorded, true);
        });
        EXPECT_EQ(nDifferingPixels(aPlanPixels([&] { recorded.vCompileGL(nullptr); }), aRecorded), 0)
            << "recording, sections " << nSections;
        // Recorded by a view's pass, only the list its replays call draws.
        for (bool bZoomedIn : {false, true})
        {
            view.transform.dScaleX = bZoomedIn ? 0.25 : 0.1;
            CRDrawContext pass(new CPlayedDC, &view, CRDrawContext::OUTPUT_SCREEN);
            // Compiling again for a view's pass replaces the lists and draws just the one for that
            // zoom, so the reference here is a single play and not both.
            EXPECT_EQ(nDifferingPixels(aPlanPixels([&] { recorded.vCompileGL(&pass); }),
                                       aPlanPixels([&] { vPlayElementByElement(recorded, bZoomedIn); })),
                      0)
                << "recording " << (bZoomedIn ? "zoomed in" : "zoomed out") << ", sections " << nSections;
        }
        view.transform.dScaleX = 0.1;
        for (bool bZoomedIn : {false, true})
        {
            const std::vector<unsigned char> aOneByOne =
                aPlanPixels([&] { vPlayElementByElement(recorded, bZoomedIn); });
            // The lists of this cache are numbers 1 and 2 and can be called directly. This shows
            // that both were filled, whichever zoom the last compile was made for.
            EXPECT_EQ(nDifferingPixels(aPlanPixels([&] { glCallList(bZoomedIn ? 2 : 1); }), aOneByOne), 0)
                << (bZoomedIn ? "zoomed in" : "zoomed out") << ", sections " << nSections;
            int nInked = 0;
            for (size_t i = 0; i < aOneByOne.size(); i += 4)
                nInked += aOneByOne[i] != 255 || aOneByOne[i + 1] != 255 || aOneByOne[i + 2] != 255;
            // Two empty pictures would also be equal, so at least 301 of the 1024 pixels must
            // carry something other than white.
            EXPECT_GT(nInked, 300) << "the plan is in the picture";
        }
        if (nSections > 0)
            EXPECT_GT(nDifferingPixels(aPlanPixels([&] { glCallList(1); }), aPlanPixels([&] { glCallList(2); })), 0)
                << "the section's polygon is in one list only";
        recorded.vClear();
        recorded.m_pScene = nullptr;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// A polygon gives the segments after it back the colour they were drawn in
// before it, in each list as a replay calls it: also in the list that only
// compiles while the other one draws, and after the other list has left
// another colour behind.
TEST_F(DisplayCache, ASegmentAfterAPolygonKeepsItsPensColourInEitherList)
{
    CGLOffscreen context;
    ASSERT_TRUE(context.bReady());
    const CGPoint aSquare4[4] = {CGPoint(4, 4), CGPoint(20, 4), CGPoint(20, 10), CGPoint(4, 10)};
    C2DDisplayCache recorded(0);
    recorded.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
    recorded.vAddLine(CGPoint(1, 20), CGPoint(30, 20), pen(RGB(255, 0, 0), 1), 0, &view);
    recorded.vAddBrush(LOGBRUSH{BS_SOLID, RGB(0, 0, 255), 0});
    // Marked 1, so the polygon is only in list 2. List 1 then goes from red to red with nothing
    // between, while list 2 has the blue fill to recover from.
    recorded.vAddLODStart(1);
    recorded.vAddPolygon(aSquare4, 4, 1, 1);
    recorded.vAddLODEnd();
    // The same pen: no pen element comes between.
    recorded.vAddLine(CGPoint(1, 25), CGPoint(30, 25), pen(RGB(255, 0, 0), 1), 0, &view);
    recorded.vAddLine(CGPoint(1, 28), CGPoint(30, 28), pen(RGB(0, 160, 0), 1), 0, &view);
    for (bool bZoomedIn : {false, true})
    {
        SCOPED_TRACE(bZoomedIn ? "recorded zoomed in" : "recorded zoomed out");
        view.transform.dScaleX = bZoomedIn ? 0.25 : 0.1;
        CRDrawContext pass(new CPlayedDC, &view, CRDrawContext::OUTPUT_SCREEN);
        // Run only to compile the lists; the picture itself is not looked at.
        aPlanPixels([&] { recorded.vCompileGL(&pass); });
        // Both lists are called after each compile, so each is tested once as the list the pass
        // drew and once as the one it only compiled.
        for (int nList : {1, 2})
        {
            SCOPED_TRACE(nList);
            const std::vector<unsigned char> aCalled = aPlanPixels([&] { glCallList((unsigned)nList); });
            EXPECT_EQ(nDifferingPixels(aCalled, aPlanPixels([&] { vPlayElementByElement(recorded, nList == 2); })), 0);
            // Four bytes to a pixel and 32 pixels to a row: row 24, column 10. The segment at y =
            // 25 runs along the upper side of that row, well clear of the polygon, which ends at y
            // = 10.
            const unsigned char* p = &aCalled[(size_t)(24 * 32 + 10) * 4];
            EXPECT_TRUE(p[0] > 200 && p[1] < 50 && p[2] < 50) << "the segment after the polygon is red";
        }
    }
}

// A picture in the lists leaves the colour of the segments after it as
// their pen gave it, not the white it is drawn in: a 3D viewport's frame.
TEST_F(DisplayCache, ASegmentAfterAPictureKeepsItsPensColour)
{
    CGLOffscreen context;
    ASSERT_TRUE(context.bReady());
    CImageObject picture;
    ASSERT_TRUE(picture.bLoad(strWriteTestBitmap("display-cache-picture-8x8.bmp", 8, 8).c_str()));
    C2DDisplayCache recorded(0);
    recorded.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
    // Black on a white ground, so a segment drawn in the picture's white by mistake would vanish
    // instead of being merely tinted.
    recorded.vAddLine(CGPoint(1, 20), CGPoint(30, 20), pen(RGB(0, 0, 0), 1), 0, &view);
    recorded.vAddImage(&picture, CGPoint(4, 4), CGPoint(10, 10));
    // The same pen: no pen element comes between.
    recorded.vAddLine(CGPoint(1, 25), CGPoint(30, 25), pen(RGB(0, 0, 0), 1), 0, &view);
    // Checked twice, once as the compile draws it and once as list 1 replays it, since the colour
    // could be right in one and lost in the other.
    const std::vector<unsigned char> aCompiled = aPlanPixels([&] { recorded.vCompileGL(nullptr); });
    const std::vector<unsigned char> aCalled = aPlanPixels([&] { glCallList(1); });
    for (const auto* pPicture : {&aCompiled, &aCalled})
    {
        const unsigned char* p = &(*pPicture)[(size_t)(24 * 32 + 20) * 4];
        EXPECT_TRUE(p[0] < 50 && p[1] < 50 && p[2] < 50) << "the segment after the picture is black";
        // Row 6, column 6, inside the picture. Without this check the black segment would also
        // pass if the picture had not been drawn.
        const unsigned char* q = &(*pPicture)[(size_t)(6 * 32 + 6) * 4];
        EXPECT_TRUE(q[0] > 200 && q[2] < 50) << "the picture's red half is drawn";
    }
    recorded.vClear();
}

// Through the scene a viewport's content replays on its own, after the
// sheet's lists and before its texts; it draws in the pen and brush its
// recording drew it in, as the replay of the whole record in its order
// does, whatever the replay selected before it and whatever the sheet
// selects after it.
TEST_F(DisplayCache, AViewPortsContentReplaysInThePenAndBrushItWasRecordedIn)
{
    const COLORREF crPen = RGB(255, 0, 0), crFill = RGB(0, 160, 0);
    // Clear of the sheet's figures, which lie in the top left corner.
    const CGPoint aContent[4] = {CGPoint(300, 300), CGPoint(500, 300), CGPoint(500, 500), CGPoint(300, 500)};
    // One recording for both caches, so the replay in order and the one through the scene start
    // from the same record and may differ only in how they play it.
    const auto vRecord = [&](C2DDisplayCache& c) {
        // The sheet's figures set the pen and the brush the content is then
        // drawn in without a change of its own.
        c.vAddLine(CGPoint(0, 100), CGPoint(200, 100), pen(crPen), 0, &view);
        c.vAddBrush(LOGBRUSH {BS_SOLID, crFill, 0});
        c.vAddPolygon(aSquare, 4, 1, 1);
        c.vAddVPBegin(nullptr);
        c.vAddPolygon(aContent, 4, 1, 1);
        c.vAddVPEnd();
        // After the viewport the sheet draws in others.
        c.vAddLine(CGPoint(0, 50), CGPoint(200, 50), pen(RGB(0, 0, 255)), 0, &view);
        c.vAddBrush(LOGBRUSH {BS_SOLID, RGB(255, 255, 0), 0});
        c.vAddPolygon(aSquare, 4, 1, 1);
    };
    struct SPicture
    {
        COLORREF crInside = 0, crEdge = 0;
    };
    const auto picture = [&](const std::function<void(CRDrawContext&)>& fnReplay) {
        CDC mem;
        EXPECT_TRUE(mem.CreateCompatibleDC(nullptr));
        CBitmap bmp;
        EXPECT_TRUE(bmp.CreateCompatibleBitmap(&mem, 60, 60));
        CBitmap* pOld = mem.SelectObject(&bmp);
        mem.FillSolidRect(0, 0, 60, 60, RGB(255, 255, 255));
        SPicture got;
        {
            CRDrawContext dc(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
            // What a replay through the scene has selected when the
            // viewports' pass comes: not the content's pen and brush.
            CPen other(PS_SOLID, 1, RGB(0, 0, 0));
            // Black and white are used nowhere in the record, so an edge or a fill drawn without
            // selecting the content's own pen or brush shows up in the pixels.
            dc.pSelectPen(&other);
            CBrush white;
            white.CreateSolidBrush(RGB(255, 255, 255));
            dc.pSelectBrush(&white);
            fnReplay(dc);
            // Looked up through the context's own transform, so the test need not know where the
            // view puts the content. The first point is its middle, the second lies on its lower
            // edge.
            const POINT ptInside = dc.pGetTransform()->ptToDevice(CGPoint(400, 400));
            const POINT ptEdge = dc.pGetTransform()->ptToDevice(CGPoint(400, 300));
            got.crInside = mem.GetPixel(ptInside.x, ptInside.y);
            got.crEdge = mem.GetPixel(ptEdge.x, ptEdge.y);
        }
        mem.SelectObject(pOld);
        return got;
    };
    C2DDisplayCache inOrder;
    vRecord(inOrder);
    const SPicture whole = picture([&](CRDrawContext& dc) { inOrder.vPlay(&dc); });
    // The reference is first checked against the known colours; otherwise both ways of replaying
    // could be wrong in the same manner and still agree.
    EXPECT_EQ(whole.crInside, crFill) << "the replay in order fills the content in its brush";
    EXPECT_EQ(whole.crEdge, crPen) << "the replay in order draws the content's outline in its pen";
    C2DDisplayCache scene;
    scene.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
    vRecord(scene);
    // Painted twice from the same record, because the first replay may not use up or change what
    // the second needs.
    for (int nPaint = 1; nPaint <= 2; ++nPaint)
    {
        SCOPED_TRACE(nPaint == 1 ? "first paint" : "second paint");
        const SPicture viewport = picture([&](CRDrawContext& dc) {
            scene.vPlayViewports(&dc);
            scene.vPlayTexts(&dc);
        });
        EXPECT_EQ(viewport.crInside, whole.crInside) << "the viewport's pass fills the content in another brush";
        EXPECT_EQ(viewport.crEdge, whole.crEdge) << "the viewport's pass draws the content in another pen";
    }
    scene.vClear();
    scene.m_pScene = nullptr;
}

// A long run of segments is drawn from its points in its place between the
// lists of what comes before and after it, not compiled into a list; a
// short one stays in its list. The picture, as the pass records it and as
// each zoom's replay draws it, is the one the elements draw one by one, and
// the lists leave the array state as they found it.
TEST_F(DisplayCache, ALongRunOfSegmentsIsDrawnFromItsPointsInItsPlaceBetweenTheLists)
{
    const CGPoint aOver[4] = {CGPoint(8, 8), CGPoint(24, 8), CGPoint(24, 24), CGPoint(8, 24)};
    const auto vRecord = [&](C2DDisplayCache& c) {
        // Three runs of segments: 40 red ones, 10 red ones after the polygon, and 40 green ones.
        // The first and last are long enough to be drawn from their points, the middle one is not.
        for (int i = 0; i < 40; ++i)
            c.vAddLine(CGPoint(1, 1 + i * 0.75), CGPoint(31, 31 - i * 0.75), pen(RGB(255, 0, 0)), 0, &view);
        c.vAddBrush(LOGBRUSH{BS_SOLID, RGB(0, 0, 255), 0});
        c.vAddPolygon(aOver, 4, 1, 1);
        for (int i = 0; i < 10; ++i)
            c.vAddLine(CGPoint(2 + i * 3, 1), CGPoint(2 + i * 3, 31), pen(RGB(255, 0, 0)), 0, &view);
        for (int i = 0; i < 40; ++i)
            c.vAddLine(CGPoint(1 + i * 0.75, 31), CGPoint(31 - i * 0.75, 1), pen(RGB(0, 160, 0), 3), 0, &view);
    };
    {
        CListSink sink;
        CGLSinkScope scope(&sink);
        cache.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
        vRecord(cache);
        cache.vCompileGL(nullptr);
        // The lists are played once compiled, after the last of them.
        const auto itPlayed = std::find(sink.aCalls.rbegin(), sink.aCalls.rend(), "EndList").base();
        ASSERT_NE(itPlayed, sink.aCalls.end());
        int nLines = 0;
        for (auto it = sink.aCalls.begin(); it != itPlayed; ++it)
            nLines += *it == "Begin 1" ? 1 : 0;
        EXPECT_EQ(nLines, 2) << "the polygon's outline and the short run are in a list";
        // What follows a long run goes into further lists, numbered from a range far above 1 and 2
        // so that they cannot meet the two zoom lists.
        const std::string strStep = "CallList " + std::to_string(0x10000000u + 0x10000u);
        const std::string strNext = "CallList " + std::to_string(0x10000000u + 0x10000u + 1);
        // The order is the point of the test: the opening list, 40 red segments as 80 points, the
        // list with the polygon and the short run, 40 green segments, and the list for what
        // remains. Any other order would put the polygon over or under the wrong lines.
        EXPECT_EQ(std::vector<std::string>(itPlayed, sink.aCalls.end()),
                  (std::vector<std::string>{"CallList 1", "DrawLines 80", strStep, "DrawLines 80", strNext}));
        for (double dScale : {0.1, 0.25})
        {
            sink.aCalls.clear();
            view.transform.dScaleX = dScale;
            CRDrawContext dc(new CPlayedDC, &view, CRDrawContext::OUTPUT_SCREEN);
            cache.vPlay(&dc);
            // Only the first list depends on the zoom; there are no detail sections, and the steps
            // after it are shared.
            EXPECT_EQ(sink.aCalls, (std::vector<std::string>{dScale > 0.2 ? "CallList 2" : "CallList 1", "DrawLines 80",
                                                             strStep, "DrawLines 80", strNext}));
        }
        view.transform.dScaleX = 0.1;
        sink.aCalls.clear();
        cache.vClear();
        EXPECT_EQ(sink.aCalls, (std::vector<std::string>{"DeleteLists 1 2",
                                                         "DeleteLists " + std::to_string(0x10000000u + 0x10000u) + " 2"}));
        // Cleared between paints, with no scene to delete them in, the lists
        // wait for the next compile, which deletes those it makes no more.
        vRecord(cache);
        cache.vCompileGL(nullptr);
        cache.m_pScene = nullptr;
        sink.aCalls.clear();
        cache.vClear();
        // With the scene gone no list may be touched, so clearing makes no call and the numbers
        // have to be remembered for later.
        EXPECT_TRUE(sink.aCalls.empty());
        cache.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);
        for (int i = 0; i < 40; ++i)
            cache.vAddLine(CGPoint(1, 1 + i * 0.75), CGPoint(31, 31 - i * 0.75), pen(RGB(255, 0, 0)), 0, &view);
        cache.vCompileGL(nullptr);
        // The new record has one long run and needs one further list. The two left from before are
        // deleted together here, and the clear that follows deletes just the one.
        EXPECT_EQ(sink.nCount("DeleteLists " + std::to_string(0x10000000u + 0x10000u) + " 2"), 1);
        sink.aCalls.clear();
        cache.vClear();
        EXPECT_EQ(sink.aCalls, (std::vector<std::string>{"DeleteLists 1 2",
                                                         "DeleteLists " + std::to_string(0x10000000u + 0x10000u) + " 1"}));
        cache.m_pScene = nullptr;
    }
    CGLOffscreen context;
    ASSERT_TRUE(context.bReady());
    C2DDisplayCache recorded(0);
    recorded.m_pScene = reinterpret_cast<CBrelDraw2D*>(&view);  // only tested for being set
    vRecord(recorded);
    // One reference serves both scales below, since without detail sections the zoom leaves
    // nothing out.
    const std::vector<unsigned char> aOneByOne = aPlanPixels([&] { vPlayElementByElement(recorded, false); });
    EXPECT_EQ(nDifferingPixels(aPlanPixels([&] { recorded.vCompileGL(nullptr); }), aOneByOne), 0) << "recording";
    for (double dScale : {0.1, 0.25})
    {
        view.transform.dScaleX = dScale;
        CRDrawContext dc(new CPlayedDC, &view, CRDrawContext::OUTPUT_SCREEN);
        EXPECT_EQ(nDifferingPixels(aPlanPixels([&] { recorded.vPlay(&dc); }), aOneByOne), 0) << "replay at " << dScale;
        // Drawing from points needs the vertex array switched on. It was off before, and leaving
        // it on would affect whatever is drawn next in the same context.
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    }
    view.transform.dScaleX = 0.1;
    const unsigned char* p = &aOneByOne[(size_t)(16 * 32 + 16) * 4];
    EXPECT_FALSE(p[0] == 255 && p[1] == 255 && p[2] == 255) << "the plan is in the picture";
    recorded.vClear();
    recorded.m_pScene = nullptr;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
