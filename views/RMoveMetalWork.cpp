/*
 * Turns a mouse drag into a new offset for a truss's metalwork labels or for its mark. Both move
 * classes read the offset from the truss once, in the constructor, and vMove adds the mouse offset
 * to that start value, so it takes the total offset of the drag and repeated calls do not add up.
 * vDraw leaves the stored offset alone and sends an outline to vDrawWhitePolyline. vRestore writes
 * the start value back, while vReset writes a zero point.
 */
#include "views/RMoveMetalWork.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "loads/RMetalWork.h"
#include "platform/afx/ui/AfxDC.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RMoveSnapObject.h"

#include <algorithm>

namespace kvmovemetalwork
{
// The show mode flag whose value vAddSimilar hands to bShowsInKind.
constexpr int nShowLevel = 37;

} // namespace kvmovemetalwork

CRMoveMetalWork::CRMoveMetalWork(CRTruss* pTruss, CRMetalWork* pItem, int nIndex)
    : m_pTruss(pTruss), m_pItem(pItem), m_nIndex(nIndex)
{
    if (m_pTruss != nullptr)
        m_pTruss->GetMetalWorkPnt(m_Start, m_pItem, m_nIndex);
}

void CRMoveMetalWork::vDraw(const CGPoint& vOffset)
{
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    // The symbol is drawn with the item list of the truss's design, looked up by design name.
    // Without a document, a truss or such a list there is no outline.
    CRMetalWorkAr* pItems = pDoc != nullptr && m_pTruss != nullptr ? pDoc->pFindMetalWork(m_pTruss->m_strDesignName)
                                                                   : nullptr;
    if (pView == nullptr || pItems == nullptr || m_pItem == nullptr)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    CGPoint aBox[2];
    double dHeight = 0.0;
    if (!m_pItem->vDrawSymbol(&dc, &context, m_pTruss, *pItems, vOffset, aBox, dHeight))
        return;
    // The two box corners may come in either order. Corners (5, 1) and (2, 4) give l = 2, r = 5, b
    // = 1 and t = 4, and so the outline (2, 1), (5, 1), (5, 4), (2, 4), which the closing line
    // completes.
    const double l = std::min(aBox[0].x, aBox[1].x), r = std::max(aBox[0].x, aBox[1].x);
    const double b = std::min(aBox[0].y, aBox[1].y), t = std::max(aBox[0].y, aBox[1].y);
    const CGPoint aCorners[4] = {CGPoint(l, b), CGPoint(r, b), CGPoint(r, t), CGPoint(l, t)};
    vDrawWhitePolyline(aCorners, 4, true);
}

void CRMoveMetalWork::vMove(const CGPoint& vOffset)
{
    if (m_pTruss != nullptr)
        m_pTruss->pSetMetalWorkPnt(m_pItem, m_nIndex, m_Start + vOffset);
}

void CRMoveMetalWork::vRestore()
{
    if (m_pTruss != nullptr)
        m_pTruss->pSetMetalWorkPnt(m_pItem, m_nIndex, m_Start);
}

void CRMoveMetalWork::vReset()
{
    if (m_pTruss != nullptr)
        m_pTruss->pSetMetalWorkPnt(m_pItem, m_nIndex, CGPoint());
}

CRObject* CRMoveMetalWork::pGetObject() { return m_pTruss; }

void CRMoveMetalWork::vAddSimilar(CArray<CGMoveObject*, CGMoveObject*>& aMoves)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pView = pGetActiveKapView();
    if (pDoc == nullptr || m_pTruss == nullptr || m_pItem == nullptr)
        return;
    // Like supports would be sought on the other trusses under the same
    // wall; no truss qualifies for that, so a support drags alone.
    if (dynamic_cast<CRMetalSupport*>(m_pItem) != nullptr && pView != nullptr)
        return;
    CRMetalWorkAr* pItems = pDoc->pFindMetalWork(m_pTruss->m_strDesignName);
    if (pItems == nullptr)
        return;
    const int v = pView != nullptr ? (int)pView->showMode.uGetFlag(kvmovemetalwork::nShowLevel) : 0;
    for (INT_PTR i = 0; i < pItems->GetSize(); ++i)
    {
        CRMetalWork* pOther = (*pItems)[i];
        // Labels that belong together: the same kind, and the same label
        // text on the same side; the view kind asks only the item's own mask.
        if (pOther == m_pItem || !pOther->bIsEnabled(pDoc) || !pOther->bShowsInKind(v) ||
            pOther->nGetKind() != m_pItem->nGetKind() || !m_pItem->bSameLabel(*pOther))
            continue;
        // The new move reads its own start offset, so one mouse offset shifts the labels alike:
        // starts of (10, 0) and (0, 5) dragged by (3, 3) end at (13, 3) and (3, 8). This object
        // keeps no pointer to it; whoever holds the array has it from here on.
        aMoves.Add(new CRMoveMetalWork(m_pTruss, pOther, m_nIndex));
    }
}

CRMoveTrussmark::CRMoveTrussmark(CRTruss* pTruss) : m_pTruss(pTruss)
{
    if (m_pTruss != nullptr)
        m_pTruss->GetMarkOffset(m_Start);
}

void CRMoveTrussmark::vDraw(const CGPoint& vOffset)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || m_pTruss == nullptr)
        return;
    // With bPicked set the outline is the mark's box, otherwise the line between the truss's two
    // points. Both are shifted by the plain mouse offset.
    if (bPicked)
    {
        CREraseDC dc(FALSE);
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
        context.bSetCollectSnap(false);
        CGPoint aBox[4];
        if (!m_pTruss->bGetMarkBox(&dc, &context, aBox))
            return;
        for (CGPoint& p : aBox)
            p += vOffset;
        vDrawWhitePolyline(aBox, 4, true);
        return;
    }
    const CGPoint aLine[2] = {m_pTruss->m_Pnt[0] + vOffset, m_pTruss->m_Pnt[1] + vOffset};
    vDrawWhitePolyline(aLine, 2, false);
}

void CRMoveTrussmark::vMove(const CGPoint& vOffset)
{
    if (m_pTruss == nullptr)
        return;
    // The offset has to be set before vUpdate, so that the update already works with the new
    // place.
    m_pTruss->vSetMarkOffset(m_Start + vOffset);
    m_pTruss->vUpdate();
}

void CRMoveTrussmark::vRestore()
{
    if (m_pTruss != nullptr)
        m_pTruss->vSetMarkOffset(m_Start);
}

void CRMoveTrussmark::vReset()
{
    if (m_pTruss != nullptr)
        m_pTruss->vSetMarkOffset(CGPoint());
}

CRObject* CRMoveTrussmark::pGetObject() { return m_pTruss; }
