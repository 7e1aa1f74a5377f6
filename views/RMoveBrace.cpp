/*
 * Drags the label of a brace by its text offset. During the drag only a box outline is drawn at
 * the start offset plus the mouse offset, and the brace stays unchanged until vMove.
 */
#include "views/RMoveBrace.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/KapView.h"

CRMoveBrace::CRMoveBrace(CRBrace* pBrace) : m_pBrace(pBrace)
{
    if (m_pBrace != nullptr)
        m_pBrace->GetTextOffset(m_Start);
}

void CRMoveBrace::vDraw(const CGPoint& vOffset)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || m_pBrace == nullptr)
        return;
    CREraseDC dc(FALSE);
    CGPoint aBox[4];
    if (!m_pBrace->bGetLabelBox(&dc, pView->transform, m_Start + vOffset, aBox))
        return;
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOld = dc.SelectObject(&pen);
    // Five steps over four corners, with i % 4 leading back to corner 0, close the outline.
    for (int i = 0; i <= 4; ++i)
    {
        const POINT p = pView->transform.ptToDevice(aBox[i % 4]);
        if (i == 0)
            dc.MoveTo(p.x, p.y);
        else
            dc.LineTo(p.x, p.y);
    }
    // The old pen goes back first, because GDI cannot delete a pen that is still selected when its
    // destructor runs.
    dc.SelectObject(pOld);
}

void CRMoveBrace::vMove(const CGPoint& vOffset)
{
    if (m_pBrace == nullptr)
        return;
    // The offset is set before the update from the trusses, which is left out when no document is
    // active.
    m_pBrace->vSetTextOffset(m_Start + vOffset);
    if (CKapDoc* pDoc = pGetActiveDoc())
        m_pBrace->vUpdateFromTrusses(pDoc);
}

void CRMoveBrace::vRestore()
{
    if (m_pBrace != nullptr)
        m_pBrace->vSetTextOffset(m_Start);
}

void CRMoveBrace::vReset()
{
    if (m_pBrace != nullptr)
        m_pBrace->vSetTextOffset(CGPoint());
}

CRObject* CRMoveBrace::pGetObject() { return m_pBrace; }
