/*
 * Moves the last point in a fixed order: XOR the cross away at the old place, store the new
 * coordinates, update the status bar, then XOR the cross in at the new place. A missing status bar
 * or active view only skips its own part.
 */
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxFrame.h"
#include "app/KapDC.h"
#include "views/KapView.h"
#include "views/RLastPoint.h"

namespace kvlastpointset
{
constexpr UINT IDS_LAST_POINT = 62882;
constexpr int nLastPointPane = 2;

void vShowInStatusBar(const CString& strText)
{
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    CStatusBar* pBar = pFrame != nullptr ? DYNAMIC_DOWNCAST(CStatusBar, pFrame->GetMessageBar()) : nullptr;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->SetPaneText(nLastPointPane, strText);
}
} // namespace kvlastpointset

void CRLastPoint::vSet(const CGPoint& pt)
{
    // Only the active view's own point shows its cross; another view's
    // point moves without a picture until that view draws again.
    CKapView* pView = pGetActiveKapView();
    // Decided once for both draws, because they must come as a pair: an unpaired XOR would leave a
    // stray cross.
    const bool bOnView = pView != nullptr && &pView->lastPoint == this && pView->GetSafeHwnd() != nullptr;
    if (bOnView)
    {
        CKapDC dc(FALSE);
        vDraw(&dc, pView);
    }
    m_pt = pt;
    CString strText;
    strText.Format(kvlastpointset::IDS_LAST_POINT, m_pt.x, m_pt.y);
    kvlastpointset::vShowInStatusBar(strText);
    if (bOnView)
    {
        CKapDC dc(FALSE);
        vDraw(&dc, pView);
    }
}
