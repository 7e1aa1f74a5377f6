/*
 * Drags a group mark's line or its text box, each with its own class. Both record the start state
 * in the constructor, draw white outlines from it, and change the mark only in vMove, vRestore and
 * vReset. The mark must exist, as no method tests for null.
 */
#include "views/RMoveGroupmark.h"

#include "app/KapDC.h"
#include "core/GeomFunc.h"
#include "drawing/RGroupmark.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RMoveSnapObject.h"

CRMoveGroupmarkLine::CRMoveGroupmarkLine(CRGroupmark* pMark, const CGPoint& ptPick)
    : m_pMark(pMark), m_vStartOffset(pMark->GetLineOffsetVector()), m_ptPick(ptPick)
{
    // The line's start and angle must be known before dAcross is called, since it measures from
    // them.
    m_pMark->GetMarkLine(nullptr, nullptr, m_ptLineStart, m_ptLineEnd);
    m_dAngle = m_pMark->dGetLineAngle();
    m_dStartRef = dAcross(m_ptPick) - dAcross(m_ptLineStart + m_vStartOffset);
}

double CRMoveGroupmarkLine::dAcross(const CGPoint& p) const
{
    CGPoint q;
    // Turning p back by the line's angle makes the line level, so the difference in y is the
    // signed distance across it. For a level line at y = 1000, a point at y = 1300 gives 300.
    vRotateCGPoint(m_ptLineStart, p, -m_dAngle, q);
    return q.y - m_ptLineStart.y;
}

double CRMoveGroupmarkLine::dGetNewOffset(const CGPoint& vOffset) const
{
    CGPoint ptNew = m_ptPick + vOffset;
    m_pMark->SnapLinePoint(ptNew, ptNew);
    // With the pick 20 across the line and a start offset of 300, m_dStartRef is -280; a drag of
    // 200 across gives 220 + 280 = 500, unless snapping moves the point.
    return dAcross(ptNew) - m_dStartRef;
}

void CRMoveGroupmarkLine::vDraw(const CGPoint& vOffset)
{
    // The ends slide along the perpendiculars through them.
    const double dShift = dGetNewOffset(vOffset) - m_pMark->m_dLineOffset;
    CGPoint aEnds[2];
    vPolarPnt(m_ptLineStart, dShift, m_dAngle + 90.0, aEnds[0]);
    vPolarPnt(m_ptLineEnd, dShift, m_dAngle + 90.0, aEnds[1]);
    vDrawWhitePolyline(aEnds, 2, false);
}

void CRMoveGroupmarkLine::vMove(const CGPoint& vOffset)
{
    CGPoint vAcross;
    vPolarPnt(CGPoint(), dGetNewOffset(vOffset), m_dAngle + 90.0, vAcross);
    m_pMark->vSetLineOffset(vAcross);
}
void CRMoveGroupmarkLine::vRestore() { m_pMark->vSetLineOffset(m_vStartOffset); }
void CRMoveGroupmarkLine::vReset() { m_pMark->vSetLineOffset(CGPoint()); }
CRObject* CRMoveGroupmarkLine::pGetObject() { return m_pMark; }

CRMoveGroupmarkText::CRMoveGroupmarkText(CRGroupmark* pMark)
    : m_pMark(pMark), m_Start(pMark->GetTextOffsetVector())
{
    m_aBox.Copy(pMark->aGetTextBox());
}

void CRMoveGroupmarkText::vDraw(const CGPoint& vOffset)
{
    const INT_PTR n = m_aBox.GetSize();
    if (n < 2)
        return;
    CArray<CGPoint, const CGPoint&> aMoved;
    for (INT_PTR i = 0; i < n; ++i)
        aMoved.Add(m_aBox[i] + vOffset);
    vDrawWhitePolyline(aMoved.GetData(), (int)n, true);
}

void CRMoveGroupmarkText::vMove(const CGPoint& vOffset) { m_pMark->vSetTextOffset(m_Start + vOffset); }
void CRMoveGroupmarkText::vRestore() { m_pMark->vSetTextOffset(m_Start); }
void CRMoveGroupmarkText::vReset() { m_pMark->m_TextOffset = CGPoint(); }
CRObject* CRMoveGroupmarkText::pGetObject() { return m_pMark; }
