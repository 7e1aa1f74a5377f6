// What a brace does with the trusses and lines around it: unlinking its
// ends, slopes, splitting, trimming, the plywood sheet's corners and its
// direction in plan; and the small angle and point-list helpers of the
// bracing.
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "bracing/AngleDeg.h"
#include "bracing/RBraceSettings.h"
#include "core/GeomFunc.h"
#include "roof/RRoofSurface.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"

#include <cmath>
#include <memory>

namespace kvbracelinks
{
// Half a plan point apart counts as the same place.
constexpr double dCutLength = 10000.0;
// The two side edges of a plywood sheet are lengthened by this much before the shifted long edge
// is cut against them, so a sheet that gets wider can still find its new corners.
constexpr double dCornerReach = 5000.0;

// The height at a plan point of the line from a to b, by the plan distance
// from a over the plan length.
double dHeightAlong(const CGPoint& a, const CGPoint& b, const CGPoint& p)
{
    const double dLength = a.dDist(b);
    // Ends that coincide in plan leave no length to divide by, so an upright line gives the height
    // of a. Otherwise, with a at 0 and b at 300 over a plan length of 1000, a point 250 from a
    // gets 75.
    if (dLength <= 0.0)
        return a.z;
    return dInterpolateY(0.0, a.z, dLength, b.z, a.dDist(p));
}
} // namespace kvbracelinks

double dNormalizeAngle(double dAngle) { return kvdeg::dReduceTurns(dAngle); }

double dAsinDeg(double x)
{
    // std::asin gives no number outside -1 to 1, so such an argument yields 0.
    if (std::fabs(x) > 1.0)
        return 0.0;
    return std::asin(x) * kvdeg::kDegPerRad;
}

double dReadableAngle(double dAngle)
{
    // Directions within about 3 degrees of upright or level snap to 90 or 0, and the rest are
    // turned by half a turn when they point downwards. So 88 becomes 90, 200 becomes 20 and 330
    // becomes 150.
    if (std::fabs(dCosDeg(dAngle)) < 0.05)
        return 90.0;
    if (std::fabs(dSinDeg(dAngle)) < 0.05)
        return 0.0;
    if (dSinDeg(dAngle) < 0.0)
        return dAngle - 180.0;
    return dAngle;
}

// Steps from the end of the line back to its start, so the points come out end first and the start
// is always the last one added. They are appended to aResult, which is not emptied. Each height is
// interpolated on the whole line, not carried from step to step.
void vDividePnts(const CGLine& line, double dSpacing, CGPointArray& aResult)
{
    const CGPoint& ptStart = line.m_ptStart;
    const CGPoint& ptEnd = line.m_ptEnd;
    auto vAdd = [&](CGPoint p) {
        p.z = kvbracelinks::dHeightAlong(ptStart, ptEnd, p);
        aResult.Add(p);
    };
    CGPoint p = ptEnd;
    // A spacing that does not advance would never reach the start.
    if (dSpacing > 0.0)
    {
        while (p.dDist(ptStart) > dSpacing)
        {
            vAdd(p);
            p = ptPolarPnt(p, dSpacing, ::dGetAngle(p, ptStart));
        }
        // The last step may leave a short remainder, and its point is kept only when it lies more
        // than half a spacing from the start. With a spacing of 300, a length of 1000 gives points
        // at 1000, 700, 400 and 0; a length of 1100 gives 1100, 800, 500, 200 and 0.
        if (p.dDist(ptStart) > dSpacing / 2.0)
            vAdd(p);
    }
    vAdd(ptStart);
}

// An exchange sort in place: after pass i the smallest remaining station sits at i. The work grows
// with the square of the number of points.
void vSortPntsByStation(CGPointArray& aPnts, const CGLine& line)
{
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aPnts.GetSize(); ++j)
            if (line.dGetStation(aPnts[j]) < line.dGetStation(aPnts[i]))
            {
                const CGPoint p = aPnts[i];
                aPnts[i] = aPnts[j];
                aPnts[j] = p;
            }
}

void vSortLinesByMidX(CArray<CGLine, const CGLine&>& aLines)
{
    // The middle is the same whichever way a line was drawn, so swapped ends do not alter the
    // order. A line from x 0 to 400 comes after one from 100 to 200, as 200 is more than 150.
    auto dMidX = [](const CGLine& line) { return (line.m_ptStart.x + line.m_ptEnd.x) / 2.0; };
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aLines.GetSize(); ++j)
            if (dMidX(aLines[j]) < dMidX(aLines[i]))
            {
                const CGLine line = aLines[i];
                aLines[i] = aLines[j];
                aLines[j] = line;
            }
}

// The flag, the truss pointer and the joint index describe one link and have to be cleared
// together. The end point itself stays where it is. Other end numbers are ignored because nEnd
// indexes these arrays.
void CRBrace::vUnlinkEnd(int nEnd)
{
    if (nEnd != 0 && nEnd != 1)
        return;
    m_abLinked[nEnd] = false;
    m_apTruss[nEnd] = nullptr;
    m_anJoint[nEnd] = -1;
}

// Stores slope and level for every brace, but only a longitudinal one at rafter or ceiling level
// goes on to take its line type, thickness and mark from the settings. The brace type stays
// BRACE_LONGITUDINAL; the rafter and ceiling values serve here only as settings rows.
void CRBrace::vSetSlope(double dAngle, int nLevel)
{
    if (!bRunsAcrossTrusses())
        dAngle = dFoldTo180(dAngle);
    m_dSlope = dAngle;
    m_nLevel = nLevel;
    if (m_nType != BRACE_LONGITUDINAL || (nLevel != BRACE_LEVEL_RAFTER && nLevel != BRACE_LEVEL_CEILING))
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CRBraceSettings* pSettings = pDoc->pGetBraceSettings();
    const int nRow = nLevel == BRACE_LEVEL_RAFTER ? BRACE_LONGITUDINAL_RAFTER : BRACE_LONGITUDINAL_CEILING;
    m_nLineType = pSettings->nGetLineType(nRow);
    m_nThickness = pSettings->nGetThickness(nRow);
    m_strMark = pSettings->strGetLabel(nRow);
}

// Cuts the brace at the foot of p and returns the piece this brace gives up: the end part when
// bKeepStart is set, else the start part. Without a document the new piece is added nowhere, and
// the caller has to look after the returned pointer.
CRBrace* CRBrace::pSplitAt(CKapDoc* pDoc, const CGPoint& p, bool bKeepStart)
{
    std::unique_ptr<CRBrace> pCopy(pDuplicateBrace());
    CGPoint q;
    bGetFootPntOnSegment(m_ptStart, m_ptEnd, p, q);
    // The height has to be found before either end moves, because it is interpolated between the
    // old ends.
    q.z = kvbracelinks::dHeightAlong(m_ptStart, m_ptEnd, q);
    if (bKeepStart)
    {
        pCopy->m_ptStart = q;
        m_ptEnd = q;
    }
    else
    {
        m_ptStart = q;
        pCopy->m_ptEnd = q;
    }
    pCopy->vSetLayer(nGetLayer());
    CRBrace* pResult = pCopy.release();
    if (pDoc != nullptr)
    {
        pResult->vAdd(pDoc);
        // The new piece may lie in a cassette the old one did not.
        pDoc->vUpdateCassettesFor(pResult);
    }
    return pResult;
}

// Moves one end of the brace onto the cut line. nSide 1 keeps the part left of the line and 0 the
// part right of it. The result is 3 when the start moved, 2 when the end moved, and nSide itself
// when there is no crossing and nothing changed.
int CRBrace::nTrimToLine(const CGPoint& ptCut, double dCutAngle, int nSide)
{
    const double dBraceAngle = ::dGetAngle(m_ptStart, m_ptEnd);
    CGPoint ptX, ptY;
    if (iIntersectDirsPnt(ptCut, dCutAngle, m_ptStart, dBraceAngle, ptX) == 0)
        return nSide;
    // Both crossings are found before any point is written, so a failed one cannot leave a sheet
    // half trimmed.
    if (bIsPlywood() && iIntersectDirsPnt(ptCut, dCutAngle, m_ptCorner4, dBraceAngle, ptY) == 0)
        return nSide;
    const bool bStartLeft = bIsLeftOfLine(ptCut, dCutAngle, m_ptStart);
    const bool bEndLeft = bIsLeftOfLine(ptCut, dCutAngle, m_ptEnd);
    bool bMoveStart;
    // With the ends on opposite sides, the end on the unwanted side moves. If the start is left
    // and nSide is 1, then 1 != 1 is false, so the end moves and the left part remains.
    if (bStartLeft != bEndLeft)
        bMoveStart = (bStartLeft ? 1 : 0) != nSide;
    else
    {
        // With both ends on one side nothing can be cut off, so the nearer end is taken to the
        // line and nSide has no say.
        const CGPoint ptFar = ptPolarPnt(ptCut, kvbracelinks::dCutLength, dCutAngle);
        bMoveStart = dDistPntSegment(m_ptStart, ptCut, ptFar) < dDistPntSegment(m_ptEnd, ptCut, ptFar);
    }
    const int nEnd = bMoveStart ? 0 : 1;
    CGPoint& ptMoving = bMoveStart ? m_ptStart : m_ptEnd;
    // A copy, while ptMoving is a reference into the brace. The new height needs the old moving
    // end, so it is worked out before that end is overwritten: from 0 to 300 over 1000, a cut 500
    // from the fixed end lies at 150.
    const CGPoint ptFixed = bMoveStart ? m_ptEnd : m_ptStart;
    // The height follows the brace's slope from the end that stays.
    const double dPlan = ptFixed.dDist(ptMoving);
    ptX.z = dPlan > 0.0 ? dInterpolateY(0.0, ptFixed.z, dPlan, ptMoving.z, ptFixed.dDist(ptX)) : ptMoving.z;
    ptMoving = ptX;
    if (m_abLinked[nEnd])
        vUnlinkEnd(nEnd);
    if (bIsPlywood())
    {
        // Corner 4 belongs to the start and corner 3 to the end. The corner moves in plan only and
        // keeps its height.
        CGPoint& ptCorner = bMoveStart ? m_ptCorner4 : m_ptCorner3;
        ptY.z = ptCorner.z;
        ptCorner = ptY;
    }
    return bMoveStart ? 3 : 2;
}

void CRBrace::vUpdatePlywoodCorners()
{
    // A tilted sheet looks narrower in plan: 1200 wide at a rotation of 60 degrees covers 600. The
    // edge from start to end is shifted by this width towards corner 3, and its crossings with the
    // side edges become the new corners.
    const double dPlanWidth = m_dWidth * dCosDeg(m_dRotation);
    const CGLine line(m_ptStart, m_ptEnd);
    const CGLine moved = line.GetOffsetTowards(dPlanWidth, m_ptCorner3);
    const CGLine toCorner4 = CGLine(m_ptStart, m_ptCorner4).GetExtended(kvbracelinks::dCornerReach);
    const CGLine toCorner3 = CGLine(m_ptEnd, m_ptCorner3).GetExtended(kvbracelinks::dCornerReach);
    CGPoint ptCut;
    const double dMovedAngle = moved.dGetAngle();
    // The corner stays as it was when the edges are parallel or cross beyond the lengthened side
    // edge.
    if (iIntersectDirsPnt(moved.m_ptStart, dMovedAngle, toCorner4.m_ptStart, toCorner4.dGetAngle(), ptCut) != 0 &&
        bPntOnSegment(toCorner4.m_ptStart, toCorner4.m_ptEnd, ptCut, 0.05))
    {
        ptCut.z = m_ptCorner4.z;
        m_ptCorner4 = ptCut;
    }
    if (iIntersectDirsPnt(moved.m_ptStart, dMovedAngle, toCorner3.m_ptStart, toCorner3.dGetAngle(), ptCut) != 0 &&
        bPntOnSegment(toCorner3.m_ptStart, toCorner3.m_ptEnd, ptCut, 0.05))
    {
        ptCut.z = m_ptCorner3.z;
        m_ptCorner3 = ptCut;
    }
}

double CRBrace::dGetPlanDirection(CKapDoc* pDoc) const
{
    // A brace whose ends coincide in plan has no direction of its own. It then borrows one from
    // the first linked truss, turned by 90 degrees, or else from the base line of the lowest roof
    // surface at its end.
    if (!m_ptStart.bNear2D(m_ptEnd))
        return ::dGetAngle(m_ptStart, m_ptEnd);
    for (CRTruss* pTruss : m_apTruss)
        if (pTruss != nullptr)
            return pTruss->dGetAngle() - 90.0;
    if (CRRoofSurface* pSurface = pDoc != nullptr ? pGetLowestRoofSurfaceAt(pDoc, m_ptEnd) : nullptr)
    {
        CGPoint ptBase1, ptBase2;
        pSurface->vGetBase1Pnt(ptBase1);
        pSurface->bGetBase2Pnt(ptBase2);
        return ::dGetAngle(ptBase1, ptBase2);
    }
    return ::dGetAngle(m_ptStart, m_ptEnd);
}

// Measures the brace against a reference direction c: square to the first truss given, or the
// angle of the roof surface when there is no truss. Without a truss both ends must lie on the same
// surface, otherwise the result is false and dAngle is left alone.
bool bGetBraceAngle(CKapDoc* pDoc, int, CRTruss* pTruss0, CRTruss* pTruss1, const CGPoint& ptStart,
                    const CGPoint& ptEnd, double& dAngle)
{
    double c = 0.0;
    if (pTruss0 != nullptr)
        c = pTruss0->dGetAngle() + 90.0;
    else if (pTruss1 != nullptr)
        c = pTruss1->dGetAngle() + 90.0;
    else
    {
        CRRoofSurface* pSurface = pGetRoofSurfaceAt(pDoc, ptStart);
        if (pSurface == nullptr || pSurface != pGetRoofSurfaceAt(pDoc, ptEnd))
            return false;
        c = pSurface->dGetAngle();
    }
    // Turns the reference by half a turn when the brace runs against it, so that the angle is
    // measured from the direction the brace heads in.
    if (bIsLeftOfLine(ptStart, c + 90.0, ptEnd))
        c += 180.0;
    CGPoint ptTurned = ptEnd;
    vRotateCGPoint(ptStart, ptEnd, -c, ptTurned);
    ptTurned.z = ptEnd.z;
    const CGPoint v = ptTurned - ptStart;
    // Once turned, x runs along the reference, and the plan offset and the height are joined into
    // one distance across it. With x 1000, y 600 and z 800 that distance is 1000 and the angle 45.
    dAngle = dGetAngleDeg(0.0, 0.0, v.x, std::sqrt(v.y * v.y + v.z * v.z));
    return true;
}

bool bGetBraceAngleAndLength(CKapDoc* pDoc, int nType, CRTruss* pTruss0, CRTruss* pTruss1, const CGPoint& ptStart,
                             const CGPoint& ptEnd, double& dAngle, double& dLength)
{
    // The length is set even when no angle can be found and the function returns false.
    dLength = ptStart.dDist3D(ptEnd);
    return bGetBraceAngle(pDoc, nType, pTruss0, pTruss1, ptStart, ptEnd, dAngle);
}

bool CRBrace::bGetAngle(CKapDoc* pDoc, double& dAngle) const
{
    return bGetBraceAngle(pDoc, m_nType, m_apTruss[0], m_apTruss[1], m_ptStart, m_ptEnd, dAngle);
}
