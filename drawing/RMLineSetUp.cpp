// Dimension lines that programs build rather than users pick: all their
// points and both references at once, and the text away from the points.
#include "drawing/RMLine.h"

#include "drawing/RMPoint.h"

void CRMLine::vSetUp(const CObArray& aPoints, CRID* pFirst, CRID* pLast, const CGPoint& ptPos)
{
    vReplaceMPoints(aPoints);
    m_nDirection = MLINE_PARALLEL;
    vSetAlignPoint1(pFirst != nullptr ? new CRMPointEnd(pFirst) : nullptr);
    vSetAlignPoint2(pLast != nullptr ? new CRMPointEnd(pLast) : nullptr);
    vSetPnts(ptPos);
}

void CRMLine::vSetTextSide(int nMode)
{
    if (nMode != 3 || m_MPointAr.GetSize() < 2)
        return;
    m_bAllOnOneSide = bAllOnOneSide() ? 1 : 0;
    if (m_bAllOnOneSide)
        vUpdateFlipSide(dGetAngle());
}
