#include "dialogs/WorldToPixels.h"

#include "platform/afx/ui/AfxDC.h"
#include "views/KapView.h"

#include <cmath>

int iWorldToPixels(CDC* pDC, CKapView* pView, double dWorldLength)
{
    if (pDC == nullptr || pView == nullptr || pView->m_hWnd == nullptr)
        return 0;
    CRect rcPixels;
    pView->GetClientRect(&rcPixels);
    CRect rcLogical = rcPixels;
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    dc.DPtoLP(&rcLogical);
    const CGRect rcWorld = pView->rcDeviceToWorld(rcLogical);
    const double dWorldWidth = std::fabs(rcWorld.right - rcWorld.left);
    if (dWorldWidth <= 0.0)
        return 0;
    return (int)(rcPixels.Width() / dWorldWidth * dWorldLength);
}
