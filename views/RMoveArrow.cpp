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

CGPoint& CRMoveArrow::ArrowPnt() { return m_nArrow == 1 ? m_pSurface->m_Symbol2Pos : m_pSurface->m_Symbol1Pos; }

CRObject* CRMoveArrow::pGetObject() { return m_pSurface; }

void CRMoveArrow::vDraw(const CGPoint& vOffset)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || m_pSurface == nullptr)
        return;
    ArrowPnt() = m_Start + vOffset;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    const short nColour = m_pSurface->nGetSurfaceKind() == CRRoofSurface::KIND_CEILING ? 27 : 3;
    CPen pen(PS_SOLID, 1, crGetShadedColor(nColour, false, -1));
    context.pSelectPen(&pen);
    // Part 1 of the symbols is the first arrow, part 2 the second.
    m_pSurface->vDrawSlopeSymbols(&context, &pen, 0, m_nArrow + 1);
}

void CRMoveArrow::vMove(const CGPoint& vOffset)
{
    if (m_pSurface == nullptr)
        return;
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
