// Zooming the plan view to a world rectangle: with scroll bars the scroll
// offset goes back to the middle of the logical area, and only a command
// that owns the view's zoom hears of the zoom afterwards.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "views/KapView.h"
#include "views/tests/PlanViewTestSupport.h"

namespace kv_kapviewzoomtotest {

class CZoomWatchCommand : public CRCommand
{
public:
    void vOnZoomTo() override { ++m_nZooms; }
    int m_nZooms = 0;
};

class ZoomTo : public PlanViewTest
{
protected:
    // The client area's size in the view's logical units (the height negative).
    CSize LogicalClient()
    {
        CClientDC dc(m_pView);
        m_pView->OnPrepareDC(&dc);
        CRect rc;
        m_pView->GetClientRect(&rc);
        dc.DPtoLP(&rc);
        return CSize(rc.Width(), rc.Height());
    }
};

TEST_F(ZoomTo, WithScrollBarsTheOffsetReturnsToTheMiddleOfTheArea)
{
    const CSize size = LogicalClient();
    ASSERT_LT(size.cy, 0);
    const CPoint ptMiddle(7500 - size.cx / 2, -size.cy / 2 - 7500);
    for (BYTE bScrollBars : {0, 1})
    {
        SCOPED_TRACE(int(bScrollBars));
        m_pView->transform.bScrollBars = bScrollBars;
        // The update lays the view out for its switch: the scroll area with
        // bars, the client's own size without.
        m_pView->OnUpdate(nullptr, 0, nullptr);
        m_pView->ScrollToPosition(CPoint(1000, -2000));
        const CPoint ptBefore = m_pView->GetScrollPosition();
        ASSERT_NE(ptBefore, ptMiddle);
        m_pView->vZoomTo(CGRect(-500, 300, 500, -300));
        // The offset is kept in pixels, so it comes back within one pixel.
        const CPoint ptExpected = bScrollBars ? ptMiddle : ptBefore;
        EXPECT_NEAR(m_pView->GetScrollPosition().x, ptExpected.x, 3);
        EXPECT_NEAR(m_pView->GetScrollPosition().y, ptExpected.y, 3);
        EXPECT_NEAR(m_pView->transform.ptOrigin.x, 0, 1e-9);
    }
}

TEST_F(ZoomTo, OnlyACommandOwningTheZoomIsTold)
{
    for (BYTE bOwns : {0, 1})
    {
        SCOPED_TRACE(int(bOwns));
        auto* pCommand = new CZoomWatchCommand;
        pCommand->bOwnsViewZoom = bOwns;
        delete m_pMain->m_pCommand;
        m_pMain->m_pCommand = pCommand;
        m_pView->vZoomTo(CGRect(-500, 300, 500, -300));
        m_pView->vZoomTo(CGRect(0, 100, 100, 0));
        EXPECT_EQ(pCommand->m_nZooms, bOwns ? 2 : 0);
    }
}

} // namespace kv_kapviewzoomtotest
