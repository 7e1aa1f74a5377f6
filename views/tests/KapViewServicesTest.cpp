// Services of the plan view that other parts call: its first state, the
// place beside the drawing, the rubber band's dimensions, the paper scale,
// the measure of a sheet detail and the middle double click.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/KapDC.h"
#include "commands/RCommand.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPrint.h"
#include "runtime/PrintHelpers.h"
#include "views/KapView.h"
#include "views/RDetail.h"
#include "views/RDrawContext.h"
#include "dialogs/WorldToPixels.h"
#include "views/tests/PlanViewTestSupport.h"

#include <cmath>
#include <cstdlib>

namespace kv_kapviewservicestest
{

class CBox : public CRObject
{
public:
    explicit CBox(const CGRect& rc) : m_rc(rc) {}
    CGRect& GetBoundRect(CGRect& rcResult) override { return rcResult = m_rc; }
    CGRect m_rc;
};

class CZoomOwner : public CRCommand
{
public:
    CZoomOwner() { bOwnsViewZoom = 1; }
    void vOnZoomAll() override { ++m_nZoomAll; }
    int m_nZoomAll = 0;
};

class ViewServices : public PlanViewTest
{
protected:
    std::vector<COLORREF> Pixels()
    {
        CClientDC dc(m_pView);
        CRect rc;
        m_pView->GetClientRect(&rc);
        std::vector<COLORREF> a;
        for (int y = 0; y < rc.Height(); y += 2)
            for (int x = 0; x < rc.Width(); x += 2)
                a.push_back(dc.GetPixel(x, y));
        return a;
    }
};

TEST_F(ViewServices, ANewViewStartsAtTheDefaultAreaWithHalfItsScaleToGoBackTo)
{
    EXPECT_DOUBLE_EQ(m_pView->dPrevScale, m_pView->transform.dScaleX / 2);
    EXPECT_EQ(m_pView->rcExtents.left, -20000.0);
    EXPECT_EQ(m_pView->rcExtents.right, 20000.0);
    EXPECT_EQ(m_pView->rcExtents.top, 20000.0);
    EXPECT_EQ(m_pView->rcExtents.bottom, -20000.0);
}

TEST_F(ViewServices, MacroObjectsGoBesideTheDrawingOrToTheOriginOfAnEmptyProject)
{
    m_pView->rcExtents = CGRect(-500, 800, 2500, -100);
    CGPoint pt(1, 2, 3);
    m_pView->ptBesideDrawing(pt);
    EXPECT_EQ(pt.x, 0.0);
    EXPECT_EQ(pt.y, 0.0);
    EXPECT_EQ(pt.z, 0.0);

    CBox box(CGRect(0, 10, 10, 0));
    m_pDoc->pGetDrawingList(0)->AddTail(&box);
    ASSERT_FALSE(m_pDoc->bIsEmpty());
    m_pView->ptBesideDrawing(pt);
    EXPECT_EQ(pt.x, 3500.0);
    EXPECT_EQ(pt.y, 0.0);
    EXPECT_EQ(pt.z, 0.0);
}

TEST_F(ViewServices, RectangleDimensionLinesOnTheXorDeviceComeOffWhenDrawnAgain)
{
    // The world origin in the middle of the window, one device unit per
    // millimetre, so that the dimensions lie inside the window.
    m_pView->transform.bScrollBars = 0;
    m_pView->OnUpdate(nullptr, 0, nullptr);
    m_pView->transform.dScaleX = 1.0;
    {
        CClientDC dc(m_pView);
        CRect rc;
        m_pView->GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(255, 255, 255));
    }
    // Pixels on the extension lines, away from the texts: at the corner
    // with the larger y for the width, at the one with the smaller x for
    // the height.
    auto pixelAt = [&](POINT ptLogical) {
        CREraseDC dc(FALSE);
        dc.LPtoDP(&ptLogical, 1);
        CClientDC window(m_pView);
        return window.GetPixel(ptLogical.x, ptLogical.y);
    };
    const POINT a = m_pView->ptToDevice(CGPoint(0, 0));
    const POINT aWidthExtension {a.x, a.y + 70};
    const POINT aHeightExtension {a.x - 70, a.y};
    ASSERT_EQ(pixelAt(aWidthExtension), RGB(255, 255, 255));
    for (const CGPoint& q : {CGPoint(300, -200), CGPoint(300, 200)})
    {
        SCOPED_TRACE(q.y);
        {
            CREraseDC dc(FALSE);
            m_pView->vDrawRectDimensions(&dc, CGPoint(0, 0), q);
        }
        // Lines in XOR: the pen is the inverse of colour 14.
        const POINT ptOn = q.y < 0 ? aWidthExtension : POINT {a.x + 300, a.y + 200 + 70};
        EXPECT_NE(pixelAt(ptOn), RGB(255, 255, 255));
        EXPECT_NE(pixelAt(aHeightExtension), RGB(255, 255, 255));
        {
            CREraseDC dc(FALSE);
            m_pView->vDrawRectDimensions(&dc, CGPoint(0, 0), q);
        }
        EXPECT_EQ(pixelAt(ptOn), RGB(255, 255, 255));
        EXPECT_EQ(pixelAt(aHeightExtension), RGB(255, 255, 255));
        // The numbers go as the lines do: the rectangle's surroundings are
        // as they were, though the drawing code sees only a device context.
        POINT aBox[2] = {{a.x - 200, a.y - 350}, {a.x + 500, a.y + 350}};
        {
            CREraseDC dc(FALSE);
            dc.LPtoDP(aBox, 2);
        }
        CClientDC window(m_pView);
        CRect rcClient;
        m_pView->GetClientRect(&rcClient);
        const int x0 = std::max(0, int(std::min(aBox[0].x, aBox[1].x)));
        const int x1 = std::min(int(rcClient.right) - 1, int(std::max(aBox[0].x, aBox[1].x)));
        const int y0 = std::max(0, int(std::min(aBox[0].y, aBox[1].y)));
        const int y1 = std::min(int(rcClient.bottom) - 1, int(std::max(aBox[0].y, aBox[1].y)));
        int nLeft = 0, nLooked = 0;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y, ++nLooked)
                if (window.GetPixel(x, y) != RGB(255, 255, 255))
                    ++nLeft;
        ASSERT_GT(nLooked, 1000);
        EXPECT_EQ(nLeft, 0) << "pixels left over after the erasing pass";
    }
    // Without a device context nothing is drawn and nothing fails.
    m_pView->vDrawRectDimensions(nullptr, CGPoint(0, 0), CGPoint(300, 200));
}

TEST_F(ViewServices, PaperScaleIsTheNextMultipleOfFiveAboveTheFit)
{
    const RECT rcPaper = rcGetPrintablePaper(DMORIENT_PORTRAIT, -1);
    const double dWidth = std::abs(rcPaper.right - rcPaper.left);
    const double dHeight = std::abs(rcPaper.bottom - rcPaper.top);
    if (dWidth <= 0 || dHeight <= 0)
        GTEST_SKIP() << "no default printer";
    struct
    {
        double dFit;
        int nScale;
    } aCases[] = {{85.0, 90}, {87.5, 90}, {89.9, 90}, {90.2, 95}, {3.0, 5}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.dFit);
        // The width decides; the height fits well inside.
        const CGRect rc(0, dHeight * c.dFit / 20, dWidth * c.dFit / 10, 0);
        EXPECT_EQ(m_pView->nScaleForPaper(rc, false), c.nScale);
    }
}

TEST_F(ViewServices, AMeasuredDetailKeepsItsOwnExtent)
{
    const CGRect rcBefore = m_pView->rcExtents;
    CRDocAsDetail detail(m_pDoc);
    CGRect rc;
    m_pView->vMeasureDetailExtents(rc, &detail);
    EXPECT_EQ(rc.left, -20000.0) << "an empty detail measures the default area";
    EXPECT_EQ(m_pView->rcDetailExtents.left, rc.left);
    EXPECT_EQ(m_pView->rcExtents.left, rcBefore.left);
    EXPECT_EQ(m_pView->rcExtents.right, rcBefore.right);
    EXPECT_EQ(m_pView->bScreenOutput, 1);
}

TEST_F(ViewServices, AMiddleDoubleClickZoomsFullOrTellsTheCommandThatOwnsTheZoom)
{
    m_pView->transform.dScaleX = 3.0;
    m_pView->SendMessage(WM_MBUTTONDBLCLK, 0, MAKELPARAM(20, 20));
    EXPECT_LT(m_pView->transform.dScaleX, 3.0);
    EXPECT_DOUBLE_EQ(m_pView->dPrevScale, 3.0);

    auto* pCommand = new CZoomOwner;
    delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = pCommand;
    const double dScale = m_pView->transform.dScaleX;
    m_pView->SendMessage(WM_MBUTTONDBLCLK, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(pCommand->m_nZoomAll, 1);
    EXPECT_EQ(m_pView->transform.dScaleX, dScale);
}

TEST_F(ViewServices, TextsAreLegibleAboveFivePixels)
{
    m_pView->transform.bScrollBars = 0;
    m_pView->OnUpdate(nullptr, 0, nullptr);
    CClientDC dc(m_pView);
    m_pView->OnPrepareDC(&dc);
    CRect rc;
    m_pView->GetClientRect(&rc);
    // The whole client width in world units comes out as its pixel width.
    const CGRect rcWorld = m_pView->rcDeviceToWorld([&] {
        CRect r = rc;
        dc.DPtoLP(&r);
        return r;
    }());
    EXPECT_NEAR(iWorldToPixels(&dc, m_pView, std::fabs(rcWorld.right - rcWorld.left)), rc.Width(), 1);
    EXPECT_EQ(iWorldToPixels(&dc, nullptr, 100.0), 0);

    CRDrawContext context(&dc, m_pView, CRDrawContext::OUTPUT_SCREEN);
    EXPECT_TRUE(context.bTextLegible(-1.0));
    EXPECT_FALSE(context.bTextLegible(0.0));
    EXPECT_TRUE(context.bTextLegible(1e7));
}

} // namespace kv_kapviewservicestest
