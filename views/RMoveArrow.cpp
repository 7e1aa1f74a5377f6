/*
 * Drags one of the two slope arrows of a roof surface. The arrow's position is changed in the
 * surface itself, even for the pictures during the drag, so an abandoned drag needs vRestore.
 * Every step sets the start position plus the whole offset, so steps never add up.
 */
#include "views/RMoveArrow.h"

#include "app/KapDC.h"
#include "platform/afx/ui/AfxDC.h"
#include "roof/RRoofSurface.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

CRMoveArrow::CRMoveArrow(CRRoofSurface* pSurface, const CGPoint& ptPicked)
    : m_pSurface(pSurface), m_nArrow(pSurface != nullptr ? pSurface->nGetNearestSymbol(ptPicked) : 0)
{
    if (m_pSurface != nullptr)
        m_Start = ArrowPnt();
}

CGPoint& SlopeArrowPnt(CRRoofSurface* pSurface, int nArrow)
{
    // The result refers to the surface's own member, so assigning to it moves the arrow. Any
    // number other than 1 means the first arrow.
    return nArrow == 1 ? pSurface->m_Symbol2Pos : pSurface->m_Symbol1Pos;
}

void vDrawSlopeArrow(CRRoofSurface* pSurface, int nArrow)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || pSurface == nullptr)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    const short nColour = pSurface->nGetSurfaceKind() == CRRoofSurface::KIND_CEILING ? 27 : 3;
    CPen pen(PS_SOLID, 1, crGetShadedColor(nColour, false, -1));
    context.pSelectPen(&pen);
    // Symbol 1 is the first arrow, symbol 2 the second.
    pSurface->vDrawSlopeSymbols(&context, &pen, 0, nArrow + 1);
}

CGPoint& CRMoveArrow::ArrowPnt() { return SlopeArrowPnt(m_pSurface, m_nArrow); }

CRObject* CRMoveArrow::pGetObject() { return m_pSurface; }

void CRMoveArrow::vDraw(const CGPoint& vOffset)
{
    if (m_pSurface == nullptr)
        return;
    ArrowPnt() = m_Start + vOffset;
    vDrawSlopeArrow(m_pSurface, m_nArrow);
}

void CRMoveArrow::vMove(const CGPoint& vOffset)
{
    if (m_pSurface == nullptr)
        return;
    // Only the final place updates the surface; the pictures in vDraw just set the position and
    // draw the arrow.
    ArrowPnt() = m_Start + vOffset;
    m_pSurface->vUpdate();
}

void CRMoveArrow::vRestore()
{
    if (m_pSurface != nullptr)
        ArrowPnt() = m_Start;
}

void CRMoveArrow::vReset()
{
    if (m_pSurface != nullptr)
        ArrowPnt() = CGPoint();
}
