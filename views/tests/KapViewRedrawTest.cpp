// The plan shows the same picture however it comes to be painted again:
// replayed from its display cache, rebuilt after a reset, after a zoom, an
// expose or a resize; and XOR feedback takes only itself away.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RObAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/tests/PlanViewTestSupport.h"

#include <functional>
#include <vector>

namespace kv_kapviewredrawtest
{

// Lines and a circle drawn through the context's primitives, which is what
// the display cache records, in a pen of the given width and colour.
class CPlanShape : public CRObject
{
public:
    CPlanShape(const CGPoint& a, const CGPoint& b, double dRadius, int nWidth, COLORREF cr)
        : m_a(a), m_b(b), m_dRadius(dRadius), m_nWidth(nWidth), m_cr(cr)
    {
    }
    void vDraw(CDC*, CRDrawContext* pContext, int, int) override
    {
        CPen pen(PS_SOLID, m_nWidth, m_cr);
        CPen* pOld = pContext->pSelectPen(&pen);
        if (m_dRadius > 0)
            pContext->vCircle(m_a, m_dRadius, false);
        else
            pContext->vLine(m_a, m_b);
        pContext->pSelectPen(pOld);
    }
    CGPoint m_a, m_b;
    double m_dRadius;
    int m_nWidth;
    COLORREF m_cr;
};

// A rubber band across the plan, drawn in XOR as the commands draw theirs.
class CBandCommand : public CRCommand
{
public:
    void vDraw(CDC* pDC, CRDrawContext*) override
    {
        if (m_bShown)
            vBand(pDC);
    }
    void vBand(CDC* pDC)
    {
        CPen pen(PS_SOLID, 3, RGB(255, 255, 255));
        CPen* pOld = pDC->SelectObject(&pen);
        const int nOldRop = pDC->SetROP2(R2_XORPEN);
        pDC->MoveTo(m_a);
        pDC->LineTo(m_b);
        pDC->SetROP2(nOldRop);
        pDC->SelectObject(pOld);
    }
    bool m_bShown = false;
    CPoint m_a, m_b;
};

class PlanRedraw : public PlanViewTest
{
protected:
    void SetUp() override
    {
        PlanViewTest::SetUp();
        if (HasFatalFailure())
            return;
        vWithoutScrollBars();
        // Display flag 44: drawing objects.
        m_pView->showMode.vSetFlag(44, 1);
        CObList* pList = m_pDoc->pGetDrawingList(0);
        // A frame of walls' worth of lines and a diagonal through it.
        const CGPoint aCorners[] = {{0, 0}, {8000, 0}, {8000, 5000}, {0, 5000}};
        for (int i = 0; i < 4; ++i)
            pList->AddTail(new CPlanShape(aCorners[i], aCorners[(i + 1) % 4], 0, 5, RGB(0, 0, 0)));
        pList->AddTail(new CPlanShape(CGPoint(0, 0), CGPoint(8000, 5000), 0, 1, RGB(200, 0, 0)));
        pList->AddTail(new CPlanShape(CGPoint(4000, 2500), CGPoint(), 1500, 2, RGB(0, 0, 160)));
        m_pView->OnZoomFull();
        Paint();
    }
    void TearDown() override
    {
        CObList* pList = m_pDoc->pGetDrawingList(0);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            delete pList->GetNext(pos);
        PlanViewTest::TearDown();
    }
};

TEST_F(PlanRedraw, EveryTriggerShowsThePictureAFullPassDraws)
{
    const Picture first = Shown();
    ASSERT_GT(Inked(first), 300) << "the lines are on the plan";
    struct Trigger
    {
        const char* pszName;
        std::function<void(CKapView*)> fn;
    };
    const Trigger aTriggers[] = {
        {"expose", [](CKapView* p) { p->Invalidate(TRUE); }},
        {"second expose", [](CKapView* p) { p->Invalidate(FALSE); }},
        {"zoom full", [](CKapView* p) { p->OnZoomFull(); }},
        {"wheel in", [](CKapView* p) {
             CRect rc;
             p->GetWindowRect(&rc);
             p->OnMouseWheel(0, 120, rc.CenterPoint());
         }},
        {"wheel out", [](CKapView* p) {
             CRect rc;
             p->GetWindowRect(&rc);
             p->OnMouseWheel(0, -120, rc.CenterPoint());
         }},
        {"document update", [](CKapView* p) { p->GetDocument()->UpdateAllViews(nullptr); }},
        {"part of the window", [](CKapView* p) {
             CRect rc(40, 40, 160, 120);
             p->InvalidateRect(&rc, TRUE);
         }},
    };
    for (const Trigger& t : aTriggers)
    {
        t.fn(m_pView);
        const Picture shown = Shown();
        const Picture again = Shown();
        m_pView->Invalidate(FALSE);
        const Picture replayed = Shown();
        const Picture rebuilt = Rebuilt();
        EXPECT_GT(Inked(rebuilt), 300) << t.pszName;
        EXPECT_TRUE(shown == rebuilt) << t.pszName << ": " << Inked(shown) << " inked, a full pass inks "
                                      << Inked(rebuilt);
        EXPECT_TRUE(again == rebuilt) << t.pszName << " painted twice";
        EXPECT_TRUE(replayed == rebuilt) << t.pszName << " replayed from the cache";
    }
}

// A command that adds an object and has the document update its view (the
// viewport placement does) shows it, whatever the plan recorded before.
TEST_F(PlanRedraw, AnObjectAddedIsShownByTheDocumentsViewUpdate)
{
    // The plan records its picture, as the program's does by default.
    m_pView->bCache2D = 1;
    const Picture before = Rebuilt();
    m_pView->Invalidate(FALSE);
    ASSERT_TRUE(Shown() == before) << "replayed from the recorded picture";
    m_pDoc->pGetDrawingList(0)->AddTail(new CPlanShape(CGPoint(1000, 4000), CGPoint(7000, 4000), 0, 9, RGB(0, 160, 0)));
    m_pDoc->vUpdateView();
    const Picture shown = Shown();
    EXPECT_GT(Inked(shown), Inked(before)) << "the new line is on the plan";
    EXPECT_TRUE(shown == Rebuilt());
}

TEST_F(PlanRedraw, ResizingKeepsThePictureOfTheSameMapping)
{
    CWnd* pFrame = m_pView->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    CRect rc;
    pFrame->GetWindowRect(&rc);
    pFrame->GetParent()->ScreenToClient(&rc);
    pFrame->MoveWindow(rc.left, rc.top, rc.Width() + 60, rc.Height() + 40);
    const Picture grown = Shown();
    m_pView->Invalidate(FALSE);
    EXPECT_TRUE(Shown() == grown) << "replayed after the resize";
    EXPECT_TRUE(Rebuilt() == grown);
    EXPECT_GT(Inked(grown), 300);
}

TEST_F(PlanRedraw, RubberBandTakesOnlyItselfAway)
{
    const Picture plain = Shown();
    auto* pCommand = new CBandCommand;
    CRect rcClient;
    m_pView->GetClientRect(&rcClient);
    {
        CClientDC dc(m_pView);
        m_pView->OnPrepareDC(&dc);
        pCommand->m_a = CPoint(rcClient.left + 5, rcClient.top + 5);
        pCommand->m_b = CPoint(rcClient.right - 5, rcClient.bottom - 5);
        // The band runs in device pixels, across every line of the plan.
        dc.DPtoLP(&pCommand->m_a);
        dc.DPtoLP(&pCommand->m_b);
    }
    delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = pCommand;
    {
        CClientDC dc(m_pView);
        m_pView->OnPrepareDC(&dc);
        pCommand->m_bShown = true;
        pCommand->vBand(&dc);
    }
    const Picture banded = Shown();
    EXPECT_FALSE(banded == plain) << "the band shows";
    // A repaint while the band is up draws it again over the picture.
    m_pView->Invalidate(FALSE);
    EXPECT_TRUE(Shown() == banded) << "a repaint keeps the band as it was";
    CRect rcPart(rcClient.left + 20, rcClient.top + 20, rcClient.left + 120, rcClient.top + 90);
    m_pView->InvalidateRect(&rcPart, FALSE);
    EXPECT_TRUE(Shown() == banded) << "a partial repaint keeps the band as it was";
    {
        CClientDC dc(m_pView);
        m_pView->OnPrepareDC(&dc);
        pCommand->vBand(&dc);
        pCommand->m_bShown = false;
    }
    EXPECT_TRUE(Shown() == plain) << "the band went and took nothing with it";
    m_pMain->m_pCommand = nullptr;
    delete pCommand;
}

} // namespace kv_kapviewredrawtest
