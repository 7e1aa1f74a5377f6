// Limit lines on the plan: drawn, picked by their ends and dumped.
#include "roof/RPlaneLimitLine.h"

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxDC.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RSurfaceGeom.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"

namespace kvlimitdraw
{
constexpr short nObjectType = 13;
constexpr int nModeSelected = 1;
constexpr double dDash = 200.0;
constexpr double dTick = 250.0;
constexpr double dNoCandidate = 500.0;
} // namespace kvlimitdraw

void CRPlaneLimitLine::vSelectPntsInRect(const CGRect& rc)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The points go in as 0 and 1, the numbering that vMovePnt and vRotatePnt expect, not the 1
    // and 2 of vSetPnt.
    if (m_bPnt1 && rc.bIsInside(m_Pnt1))
        vAddSelPnt(*pDoc->pGetSelPntAr(), this, 0);
    if (m_bPnt2 && rc.bIsInside(m_Pnt2))
        vAddSelPnt(*pDoc->pGetSelPntAr(), this, 1);
}

void CRPlaneLimitLine::vSelectNearestPnt(const CGPoint& p)
{
    using kvlimitdraw::dNoCandidate;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // An unset or distant start is held at the limit of 500, so the end must still be nearer than
    // 500 to be chosen. With the start at 300 and the end at 200, the end is taken; at equal
    // distances below 500, the start is.
    double d1 = m_bPnt1 ? p.dDist(m_Pnt1) : dNoCandidate;
    const bool bFirst = d1 < dNoCandidate;
    if (!bFirst)
        d1 = dNoCandidate;
    if (m_bPnt2 && p.dDist(m_Pnt2) < d1)
        vAddSelPnt(*pDoc->pGetSelPntAr(), this, 1);
    else if (bFirst)
        vAddSelPnt(*pDoc->pGetSelPntAr(), this, 0);
}

void CRPlaneLimitLine::vDraw(CDC*, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvlimitdraw;
    // An end that was never set still holds coordinates, so the flags decide whether there is a
    // line to draw.
    if (pContext == nullptr || !m_bPnt1 || !m_bPnt2)
        return;
    pContext->nSetType(nObjectType);
    pContext->pSetObject(this, nMode);
    pContext->bSetCollectSnap(nMode == 0);
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    // The context keeps copies of the pens it is given and retires them
    // itself, so the pen it had before is not selected back.
    if (nMode == nModeSelected)
    {
        // The solid white line goes down first, so that the gaps between the black dashes show
        // white and not what was drawn there before.
        pContext->pSelectPen(&penWhite);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        pContext->vLine(m_Pnt1, m_Pnt2);
        pContext->pSelectPen(&penBlack);
        pContext->iSetLineType(1, dDash, dDash, 0.0, false);
        pContext->vLine(m_Pnt1, m_Pnt2);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    }
    else
    {
        pContext->pSelectPen(&penBlack);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        pContext->vLine(m_Pnt1, m_Pnt2);
        // A collinear joint would not show otherwise.
        if (nMode == 0 && m_pNext != nullptr &&
            kvsurfgeom::bParallelDirs(dGetAngle(), m_pNext->dGetAngle(), 0.005))
        {
            // The tick only marks the joint, so snap collecting is off while it is drawn. The next
            // line drawn sets it again from its own mode.
            pContext->bSetCollectSnap(false);
            CGPoint ptLeft, ptRight;
            // The tick reaches 250 to each side of the joint. For a line along the x axis ending
            // at (1000, 0) it runs between (1000, 250) and (1000, -250), 500 in all.
            vPolarPnt(m_Pnt2, dTick, dGetAngle() + 90.0, ptLeft);
            vPolarPnt(m_Pnt2, dTick, dGetAngle() - 90.0, ptRight);
            pContext->vLine(ptLeft, ptRight);
        }
    }
}

void CRPlaneLimitArea::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        pLineAt(i)->vDraw(pDC, pContext, nMode, nPass);
}

void CRPlaneLimitArea::vDebugPrint(int nMode)
{
    if (nMode != 10 && nMode != 19)
        return;
    if (nMode == 10)
    {
        // The area's own lines are only made ready, as in every roof dump.
        CString str;
        str.Format("this=%p\n", static_cast<void*>(this));
        str.Format("m_pMyParent=%p", static_cast<void*>(m_pMyParent));
        str.Format("m_pNew=%p", static_cast<void*>(m_pNew));
        str.Format("m_bIsLocked=%d", m_bIsLocked);
    }
    // In mode 19 the lines return without printing, so the points are dumped in mode 10 only.
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        pLineAt(i)->vDebugPrint(nMode);
}
