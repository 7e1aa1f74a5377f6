// The point step of the wall command for the end of each wall and the far
// corner of a rectangle of walls. Besides a click or a typed point it can
// extend the wall to the nearest wall in a direction, or turn the segment
// into a curve or part of a regular polygon, through the calculator button.
#pragma once

#include <memory>

#include "views/RInputCoord.h"

class CGPointArray;
class CRWall;
class CRWallCmdDlg;

class CRInpWallPnt : public CRInpPnt
{
public:
    CRInpWallPnt(UINT nPromptId, short nKind, CRWall* pStartWall, const CGPoint& ptStart, BYTE bRect);
    ~CRInpWallPnt() override;

    // The click, kept orthogonal to the segment start when the snap asks.
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;
    void vOnCalculator() override;

    // Appends the segment's points; the last is the entered point.
    void vGetPoints(CGPointArray& aPoints);
    // The segment as it would be to ptCur, in XOR: drawn twice it is gone.
    void vDrawPreview(const CGPoint& ptFrom, const CGPoint& ptTo);

    // The nearest crossing ahead of the segment start, in the dialog's
    // direction, with the reference line of a wall other than the start wall.
    bool bExtendToWall(CGPoint& ptResult);
    // The walls of a curve from A to E: the points after A, E last.
    void vGetArcPoints(const CGPoint& A, const CGPoint& E, CGPointArray& aPoints) const;
    // k sides of a regular m-gon whose corners lie on a circle through A and E.
    void vGetPartialCirclePoints(const CGPoint& A, const CGPoint& E, CGPointArray& aPoints) const;

    CRWallCmdDlg& rGetDialog() { return *m_pDlg; }

    CGPoint ptStart;
    CRWall* pStartWall = nullptr;
    BYTE bRect = 0;
    BYTE bCurve = 0;

private:
    void vAppendSegment(const CGPoint& ptEnd, CGPointArray& aPoints) const;
    std::unique_ptr<CRWallCmdDlg> m_pDlg;
};
