/*
 * Draws the last point's cross as two XOR diagonals whose size is fixed in pixels, whatever the
 * zoom, and restores the device context afterwards.
 */
#include "views/RLastPoint.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "views/KapView.h"
#include "views/RViewTransform.h"

namespace kvlastpoint
{
// How far each arm of the cross reaches from the point, in pixels.
constexpr int nArm = 4;
} // namespace kvlastpoint

void CRLastPoint::vDraw(CDC* pDC, CKapView* pView) const
{
    if (pDC == nullptr || pView == nullptr || pView->pCurTransform == nullptr || !pView->bScreenOutput)
        return;
    POINT pt = pView->pCurTransform->ptToDevice(m_pt);
    pDC->LPtoDP(&pt);
    const int a = kvlastpoint::nArm;
    // The arms are measured in device pixels and converted back for drawing: a point at pixel
    // (100, 200) gets lines from (96, 196) to (104, 204) and from (96, 204) to (104, 196).
    POINT aEnds[4] = {{pt.x - a, pt.y - a}, {pt.x + a, pt.y + a}, {pt.x - a, pt.y + a}, {pt.x + a, pt.y - a}};
    pDC->DPtoLP(aEnds, 4);
    CPen pen(PS_SOLID, 1, RGB(0, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nOldMode = pDC->SetROP2(R2_XORPEN);
    for (int i = 0; i < 4; i += 2)
    {
        pDC->MoveTo(aEnds[i]);
        pDC->LineTo(aEnds[i + 1].x, aEnds[i + 1].y);
    }
    pDC->SetROP2(nOldMode);
    // The pen must leave the context before its destructor deletes it.
    pDC->SelectObject(pOldPen);
}
