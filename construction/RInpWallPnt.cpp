/*
 * Takes the end point of a wall segment and turns it into the points of one or more walls. A click
 * or the calculator dialog sets ptCur and bCurve; vGetPoints then expands the segment from ptStart
 * according to the dialog's action. The preview goes through the same vAppendSegment, so what is
 * drawn matches what is entered. The dialog object lives as long as the step, which is why its
 * values still apply after it has closed.
 */
#include "construction/RInpWallPnt.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCommand.h"
#include "core/ExtremeValue.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/AppUtils.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "walls/RWall.h"
#include "walls/RWallCmdDlg.h"

namespace inpwallpnt
{
constexpr double dHalfTurnTolerance = 0.1;
constexpr double dOnWall = 0.05;
constexpr double dNoAngle = -9999.0;
// A curve is never cut finer than this, whatever its length setting.
constexpr int nMaxCurveWalls = 10000;

void vShowCalculator(bool bShow)
{
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vOnToolCommand(ID_INPUT_CALCULATOR, bShow ? FALSE : TRUE);
}
} // namespace inpwallpnt

CRInpWallPnt::CRInpWallPnt(UINT nPromptId, short nKindArg, CRWall* pStartWallArg, const CGPoint& ptStartArg,
                           BYTE bRectArg)
    : CRInpPnt(nPromptId, nKindArg), ptStart(ptStartArg), pStartWall(pStartWallArg), bRect(bRectArg),
      m_pDlg(std::make_unique<CRWallCmdDlg>())
{
    // The destructor undoes this under the same test, so bRect must keep its value for the life of
    // the step. A rectangle has no use for the calculator, since vAppendSegment ignores curves for
    // it.
    if (!bRect)
        inpwallpnt::vShowCalculator(true);
}

CRInpWallPnt::~CRInpWallPnt()
{
    if (!bRect)
        inpwallpnt::vShowCalculator(false);
}

bool CRInpWallPnt::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    // The base class handles the click first; the orthogonal correction then works on ptCur and
    // overwrites it. A command that suppresses ortho keeps the raw point.
    const bool bTaken = CRInpPnt::bOnLButtonUp(nKeyFlags, pt);
    CRCommand* pCommand = pGetActiveCommand();
    CKapView* pView = pGetActiveKapView();
    if (pView != nullptr && (pCommand == nullptr || !pCommand->bSuppressOrtho()))
    {
        CGPoint ptOrtho;
        pView->pointBuffer.vApplyOrtho(ptStart, ptCur, ptOrtho);
        ptCur = ptOrtho;
    }
    return bTaken;
}

void CRInpWallPnt::vOnCalculator()
{
    // The view's mouse capture and the rubber band are given up before the modal dialog runs and
    // restored afterwards, on each way through the function. The capture is taken back only if
    // some window held it before.
    HWND hCapture = ::GetCapture();
    ::ReleaseCapture();
    CRCommand* pCommand = pGetActiveCommand();
    if (pCommand != nullptr)
        pCommand->vStopRubberBand();
    if (m_pDlg->DoModal() != IDOK)
        bCurve = 0;
    else if (m_pDlg->m_nAction != CRWallCmdDlg::ACTION_EXTEND)
        bCurve = 1;
    else
    {
        CGPoint ptFound;
        if (bExtendToWall(ptFound))
        {
            // The completion command is posted, not sent, so it is handled after this function has
            // restarted the rubber band and restored the capture. It then finds the crossing in
            // ptCur.
            ptCur = ptFound;
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->PostMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
        }
    }
    if (pCommand != nullptr)
        pCommand->vStartRubberBand(ptStart);
    if (hCapture != nullptr)
    {
        ::SetCapture(hCapture);
        ::SetCursor((HCURSOR)::GetClassLongPtr(hCapture, GCLP_HCURSOR));
    }
}

bool CRInpWallPnt::bExtendToWall(CGPoint& ptResult)
{
    using namespace inpwallpnt;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const double a = m_pDlg->m_dAngle;
    CGMinValue<double, CGPoint> nearest;
    // The new wall goes on the current layer: a wall of another floor in its
    // way is none to stop at while storeys are kept apart.
    CObArray aWalls;
    pDoc->vGetWallsOnLayer(nGetActiveFrameLayer(), aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr || pWall == pStartWall)
            continue;
        const CGPoint Q = pWall->PntStart;
        const CGPoint R = pWall->PntEnd;
        // X is preset because the call fills it only as an output; a result of 0 means there is no
        // crossing to test.
        CGPoint X = ptStart;
        if (iIntersectDirsPnt(ptStart, a, Q, dGetAngle(Q, R), X) == 0)
            continue;
        // The crossing is of two endless lines, so it must also lie on the wall within 0.05 and
        // ahead of the start. Ahead is tested as left of a line turned by -90: for direction 0
        // that line points down and its left side is +x. A crossing at the start itself would give
        // a wall without length.
        if (!bPntOnSegment(Q, R, X, dOnWall) || !bIsLeftOfLine(ptStart, a - 90.0, X) || X.bNear2D(ptStart))
            continue;
        nearest.vConsider(ptStart.dDist(X), X);
    }
    if (!nearest.bIsSet())
        return false;
    ptResult = nearest.GetItem();
    return true;
}

void CRInpWallPnt::vGetPoints(CGPointArray& aPoints)
{
    if (bCurve && m_pDlg->m_nAction != CRWallCmdDlg::ACTION_EXTEND)
        if (CRWall* pWall = CRWall::pPickWallAt(ptCur))
            pWall->nClassifyJoint(ptCur, inpwallpnt::dNoAngle);
    vAppendSegment(ptCur, aPoints);
}

// A straight segment, a rectangle corner and an extended wall all give just the end point; only
// the two curve actions add points before it.
void CRInpWallPnt::vAppendSegment(const CGPoint& ptEnd, CGPointArray& aPoints) const
{
    if (!bCurve || bRect || m_pDlg->m_nAction == CRWallCmdDlg::ACTION_EXTEND)
        aPoints.Add(ptEnd);
    else if (m_pDlg->m_nAction == CRWallCmdDlg::ACTION_CURVED)
        vGetArcPoints(ptStart, ptEnd, aPoints);
    else
        vGetPartialCirclePoints(ptStart, ptEnd, aPoints);
}

void CRInpWallPnt::vGetArcPoints(const CGPoint& A, const CGPoint& E, CGPointArray& aPoints) const
{
    using namespace inpwallpnt;
    const double r = m_pDlg->m_dRadius;
    const double dRadius = std::fabs(r);
    const bool bLong = m_pDlg->m_bLongArc != 0;
    // The centre lies right of the direction from the first point to the second.
    const bool bForward = (bLong && r >= 0.0) || (!bLong && r < 0.0);
    CGPoint O = A;
    const bool bFound = iCircleCutPnt(bForward ? A : E, bForward ? E : A, dRadius, O) != 0;
    // Without a centre, for instance when the radius is less than half the distance A to E, the
    // midpoint stands in. The circle then no longer passes through A and E.
    if (!bFound)
        O = A.GetMid(E);
    const double e = dGetAngle(O, A);
    double g = dGetAngle(O, E);
    // Brings the end angle to or above the start angle, so the sweep starts out counterclockwise:
    // 350 to 20 becomes 350 to 380, a sweep of 30.
    while (g < e)
        g += 360.0;
    double s = g - e;
    // Subtracting 360 makes the sweep clockwise. A short arc with a negative radius may come out
    // as 270 and becomes -90; a half turn with a negative radius becomes -180.
    if ((std::fabs(s - 180.0) <= dHalfTurnTolerance && r < 0.0) || (!bLong && s > 180.0 + dHalfTurnTolerance && bFound))
        s -= 360.0;
    // By length, n grows until the chord 2R sin(s/2n) fits. With radius 1000, sweep 90 and a limit
    // of 500 the chords are 1414, 765, 518 and 390, so n ends at 4. A limit of 0 is never met and
    // runs to the cap.
    int n = 1;
    if (m_pDlg->m_nLengthMode == CRWallCmdDlg::LENGTH_SEGMENTS)
        n = std::max(1, m_pDlg->m_nSegments);
    else
        while (n < nMaxCurveWalls && 2.0 * dRadius * std::fabs(dSinDeg(s / (2.0 * n))) > m_pDlg->m_dMaxLength)
            ++n;
    const double t = s / n;
    CGPoint p;
    // With a true centre, i = 0 is A and i = n is E, so only the points between are computed.
    // Around the midpoint, the circle's own two ends are corners too and are added before E.
    if (bFound)
        for (int i = 1; i < n; ++i)
        {
            vPolarPnt(O, dRadius, e + i * t, p);
            aPoints.Add(p);
        }
    else
        for (int i = 0; i <= n; ++i)
        {
            vPolarPnt(O, dRadius, e + i * t, p);
            aPoints.Add(p);
        }
    aPoints.Add(E);
}

void CRInpWallPnt::vGetPartialCirclePoints(const CGPoint& A, const CGPoint& E, CGPointArray& aPoints) const
{
    const int k = m_pDlg->m_nPartSegments;
    const int m = m_pDlg->m_nCircleSegments;
    // Fewer than two sides is a plain wall, and the test on m keeps the divisions below from
    // meeting 0.
    if (k < 2 || m <= 0)
    {
        aPoints.Add(E);
        return;
    }
    double a = k * 360.0 / m;
    CGPoint A2 = A, E2 = E;
    // Above a half turn the centre lies on the other side of the chord, so the angle is
    // complemented and the points swapped. Three sides of a square: 270 becomes 90, and a chord of
    // 1000 gives R = 1000 / (2 sin 45) = 707.
    if (a > 180.0)
    {
        a = 360.0 - a;
        std::swap(A2, E2);
    }
    const double R = A.dDist(E) / (2.0 * dSinDeg(a / 2.0));
    CGPoint O = A.GetMid(E);
    iCircleCutPnt(E2, A2, R, O);
    const double dStep = 360.0 / m;
    // The corners always start from the unswapped A and run counterclockwise; for three sides of a
    // square they are at +90 and +180, and E closes at +270.
    const double d0 = dGetAngle(O, A);
    CGPoint p;
    for (int i = 1; i < k; ++i)
    {
        vPolarPnt(O, R, d0 + i * dStep, p);
        aPoints.Add(p);
    }
    aPoints.Add(E);
}

void CRInpWallPnt::vDrawPreview(const CGPoint& ptFrom, const CGPoint& ptTo)
{
    CRCommand* pCommand = pGetActiveCommand();
    CKapView* pView = pGetActiveKapView();
    if (pCommand == nullptr || pView == nullptr)
        return;
    if (bRect)
    {
        // The first corner is repeated as the fifth point to close the outline.
        const CGPoint aOutline[5] = {ptFrom, CGPoint(ptTo.x, ptFrom.y, ptFrom.z), ptTo,
                                     CGPoint(ptFrom.x, ptTo.y, ptTo.z), ptFrom};
        pCommand->vDrawXorLines(aOutline, 5, false);
        CREraseDC dc(FALSE);
        pView->vDrawRectDimensions(&dc, ptFrom, ptTo);
        return;
    }
    CGPointArray aPoints;
    aPoints.Add(ptFrom);
    // A curve is computed from ptStart, not from ptFrom, so the two must be the same point for the
    // preview to join up.
    vAppendSegment(ptTo, aPoints);
    pCommand->vDrawXorLines(aPoints.GetData(), (int)aPoints.GetSize(), false);
}
