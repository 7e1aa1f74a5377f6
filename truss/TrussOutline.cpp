// The plan shape of a framed member: its faces, the rectangle it fills, the
// cached outline, the extent along its axis and the lengths measured on it.
#include "truss/Truss.h"
#include "truss/TrussSymbols.h"

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/GeomTurns.h"
#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "loads/RTrussAuxData.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/Profile.h"
#include "trussdata/RChord.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace kvtrussoutline
{
CGPoint ptPolar(const CGPoint& p, double dDist, double dAngle)
{
    double c = 0.0, s = 0.0;
    vCosSinDeg(dAngle, c, s);
    return CGPoint(p.x + dDist * c, p.y + dDist * s, p.z);
}

// Angle in -180..180, as the axis-edge search compares directions.
double dToHalfTurns(double a)
{
    a = kvdeg::dNorm360(a);
    return a > 180.0 ? a - 360.0 : a;
}

// The cosines and sines of a direction, of a quarter turn on from it and of
// its negative, each as dCosDeg and dSinDeg give it: a member's extent is
// measured by a dozen projections and offsets along and across its one
// direction.
struct STurn
{
    explicit STurn(double a)
        : dAngle(a), c(dCosDeg(a)), s(dSinDeg(a)), cAcross(dCosDeg(a + 90.0)), sAcross(dSinDeg(a + 90.0)),
          cBack(dCosDeg(-a)), sBack(dSinDeg(-a))
    {
    }
    double dAngle, c, s, cAcross, sAcross, cBack, sBack;
};

// The point moved by the distance a quarter turn on from the direction, as
// ptPolar moves it at the direction plus 90.
CGPoint ptAcross(const CGPoint& p, double dDist, const STurn& turn)
{
    return CGPoint(p.x + dDist * turn.cAcross, p.y + dDist * turn.sAcross, p.z);
}

// Stations of points along the direction through the origin point: the x of
// each point turned about the origin by the direction's negative, exactly as
// vRotateCGPoint turns it, with the turn's cosine and sine taken once for all
// the points. The load-transfer stages ask a house's trusses for their ends
// many times over, a dozen stations each.
class CStations
{
public:
    CStations(const CGPoint& ptOrigin, double dAngle)
        : m_x(ptOrigin.x), m_y(ptOrigin.y), m_c(dCosDeg(-dAngle)), m_s(dSinDeg(-dAngle))
    {
    }
    CStations(const CGPoint& ptOrigin, const STurn& turn)
        : m_x(ptOrigin.x), m_y(ptOrigin.y), m_c(turn.cBack), m_s(turn.sBack)
    {
    }
    double operator()(const CGPoint& p) const
    {
        const double dx = p.x - m_x, dy = p.y - m_y;
        return m_x + m_c * dx - m_s * dy;
    }

private:
    double m_x, m_y, m_c, m_s;
};

// The point p projected onto the line through ptOnLine at the angle.
CGPoint ptProjectOnto(const CGPoint& ptOnLine, double dAngle, const CGPoint& p)
{
    CGPoint q = ptOnLine;
    iIntersectDirsPnt(ptOnLine, dAngle, p, dAngle + 90.0, q);
    return q;
}

// The point p projected onto the line through ptOnLine in the turn's
// direction, as ptProjectOnto projects it at the turn's angle.
CGPoint ptProjectOnto(const CGPoint& ptOnLine, const STurn& turn, const CGPoint& p)
{
    CGPoint q = ptOnLine;
    iIntersectDirsCS(ptOnLine.x, ptOnLine.y, turn.c, turn.s, p.x, p.y, turn.cAcross, turn.sAcross, q.x, q.y);
    return q;
}

// Index of the outline point with the smallest (bLargest false) or largest
// station; ties keep the earlier point.
int nExtremeIndex(const CGPoint* pts, int nCount, const CStations& station, bool bLargest)
{
    int iBest = 0;
    double dBest = station(pts[0]);
    for (int i = 1; i < nCount; ++i)
    {
        const double s = station(pts[i]);
        if (bLargest ? s > dBest : s < dBest)
        {
            dBest = s;
            iBest = i;
        }
    }
    return iBest;
}

int nExtremeIndex(const CGPoint* pts, int nCount, const CGPoint& ptOrigin, double dAngle, bool bLargest)
{
    return nExtremeIndex(pts, nCount, CStations(ptOrigin, dAngle), bLargest);
}
}

CGLine& CRTruss::GetLine(CGLine& result) const
{
    result.vSet(m_Pnt[0], m_Pnt[1]);
    return result;
}

CGLine& CRTruss::GetSideLine(CGLine& result, short nMode)
{
    const unsigned short nUnsigned = static_cast<unsigned short>(nMode);
    if (nUnsigned > 2)
    {
        result.vSet(CGPoint(), CGPoint());
        return result;
    }
    CGPoint a, b;
    GetSidePnt(a, -1, 0, nMode);
    GetSidePnt(b, -1, 1, nMode);
    result.vSet(a, b);
    return result;
}

int CRTruss::nPointOnTruss(const CGPoint& pt, double dDirection)
{
    constexpr double dOnFace = 0.5;
    constexpr double dParallel = 0.005;
    if (m_Type.m_nFamily == 3)
        return 0;
    const double d = std::fmod(std::fabs(dGetAngle() - dDirection), 180.0);
    if (d < dParallel || 180.0 - d < dParallel)
        return 0;
    for (short nMode : {short(0), short(2)})
    {
        CGLine face;
        GetSideLine(face, nMode);
        if (dDistPntSegment(pt, face.m_ptStart, face.m_ptEnd) <= dOnFace)
            return nMode + 1;
    }
    return 0;
}

CGPoint& CRTruss::GetEndPnt(CGPoint& ptResult, short i) const
{
    const short e = i == 0 ? 0 : 1;
    ptResult = bHasEndCut(e) ? m_pAux->m_CutPnt[e] : m_Pnt[e];
    return ptResult;
}

CGPoint& CRTruss::GetCutSidePnt(CGPoint& ptResult, int nPly, int iEnd, short nMode)
{
    CGPoint ptEnd;
    GetEndPnt(ptEnd, short(iEnd));
    const double d = dGetSideOffset(nPly, nMode) - dGetRefOffset(m_nRefLine) + m_dSideOffset;
    ptResult = kvtrussoutline::ptPolar(ptEnd, d, dGetAngle() + 90.0);
    return ptResult;
}

void CRTruss::GetBaseRect(CGPoint pts[4])
{
    using kvtrussoutline::ptPolar;
    const double t = dGetPlanThickness();
    const double a = dGetAngle();
    const double L = dGetEndPntDistance();
    const bool bTurnedBrace =
        m_Type.m_nFamily == 4 && (m_Type.m_nVariant == 1 || m_Type.m_nVariant == 2) && !bIsRotationLevel();
    if (bTurnedBrace && m_dRotation < 0.0)
    {
        pts[1] = m_Pnt[0];
        pts[0] = ptPolar(pts[1], t, a - 90.0);
        pts[2] = ptPolar(pts[1], L, a);
        pts[3] = ptPolar(pts[0], L, a);
        return;
    }
    if (bTurnedBrace)
        pts[0] = m_Pnt[0];
    else
        GetCutSidePnt(pts[0], -1, 0, 0);
    pts[1] = ptPolar(pts[0], t, a + 90.0);
    pts[2] = ptPolar(pts[1], L, a);
    pts[3] = ptPolar(pts[2], t, a - 90.0);
}

bool CRTruss::bHasShapedOutline() const
{
    const short f = m_Type.m_nFamily;
    return f != 1 && f != 4 && !(f == 5 && m_Type.m_nVariant == 10);
}

namespace
{
// The trusses whose outline this thread is measuring without keeping it.
thread_local std::vector<const CRTruss*> t_aMeasuredAside;
bool bMeasuredAside(const CRTruss* pTruss)
{
    return std::find(t_aMeasuredAside.begin(), t_aMeasuredAside.end(), pTruss) != t_aMeasuredAside.end();
}
} // namespace

void CRTruss::vGetPlanOutline(CGPoint pts[6], int* pnCount)
{
    // The 3D window's render thread draws trusses while the framework's
    // thread measures them: only the framework's thread keeps the outline,
    // so neither frees or half-writes the outline the other reads. Another
    // thread reads a kept outline and measures one not kept without keeping
    // it; a nested ask while it measures reads the kept one, as a nested ask
    // on the framework's thread does.
    const bool bKept = m_bPlanOutlineValid != 0;
    const bool bKeeps = bKept || bKeepsTrussMeasures();
    if (bKept || (!bKeeps && bMeasuredAside(this)))
    {
        const int n = (int)std::min<INT_PTR>(m_aPlanOutline.GetSize(), 6);
        for (int i = 0; i < n; ++i)
            pts[i] = m_aPlanOutline[i];
        *pnCount = n;
        return;
    }
    struct CAside
    {
        bool bOn;
        explicit CAside(const CRTruss* pTruss, bool b) : bOn(b)
        {
            if (bOn)
                t_aMeasuredAside.push_back(pTruss);
        }
        ~CAside()
        {
            if (bOn)
                t_aMeasuredAside.pop_back();
        }
    } aside(this, !bKeeps);
    // Set first: a nested request during the rebuild reads the cache.
    if (bKeeps)
        m_bPlanOutlineValid = 1;
    GetBaseRect(pts);
    // Room at once for the corners and what the end cuts add (the outline
    // keeps six): one block per truss measured.
    CGPointArray aPoly;
    aPoly.SetSize(0, 8);
    for (int i = 0; i < 4; ++i)
        aPoly.Add(pts[i]);
    if (bHasShapedOutline())
    {
        for (short i = 0; i < 2; ++i)
            vShapeOutlineEnd(i, aPoly);
        vSquareOutlineEnds(pGetActiveDoc(), aPoly);
        for (INT_PTR i = aPoly.GetSize() - 2; i >= 0; --i)
            if (aPoly[i].bEqual(aPoly[i + 1]))
                aPoly.RemoveAt(i);
        if (aPoly.GetSize() > 6)
            aPoly.SetSize(6);
    }
    const int n = (int)aPoly.GetSize();
    for (int i = 0; i < n; ++i)
        pts[i] = aPoly[i];
    *pnCount = n;
    if (!bKeeps)
        return;
    for (int i = 0; i < n; ++i)
        m_PlanOutline[i] = aPoly[i];
    m_nPlanOutlineCount = n;
    m_aPlanOutline.Copy(aPoly);
}

void CRTruss::vShapeOutlineEnd(short i, CGPointArray& aPoly)
{
    if (bHasManualCut(i))
    {
        vApplyManualCuts(i, aPoly);
        return;
    }
    CRObject* pPartner = pGetEndPartner(i);
    if (!bIsEndLinked(i) || pPartner == nullptr)
        return;
    switch (nGetEffectiveEndCode(i))
    {
    case 2:
    case 3:
        if (auto* pTruss = dynamic_cast<CRTruss*>(pPartner))
            pTruss->vGetCutPos(this, aPoly);
        break;
    case 10: vCutMitre(i, aPoly); break;
    case 101:
    case 102: vCutByRoofLine(i, aPoly); break;
    case 104:
        if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(pPartner))
        {
            CGPoint r, s;
            pLine->vGetPnts(r, s);
            vCutLine(i, r, s, aPoly);
        }
        break;
    default: break;
    }
}

int CRTruss::nFindAxisEdge(const CGPoint* pts, int nCount)
{
    using kvtrussoutline::dToHalfTurns;
    if (nCount < 4)
        return 0;
    const double a = dToHalfTurns(dGetAngle());
    for (int i = 1; i <= nCount - 2; ++i)
    {
        const double e = dToHalfTurns(::dGetAngle(pts[i], pts[i + 1]));
        const double d = std::fabs(e - a);
        if (d <= 0.1 || std::fabs(d - 360.0) <= 0.1)
            return i;
    }
    return 1;
}

// The memo's key is compared bit for bit: a result measured from other
// inputs, however slightly, is measured again.
const CRTruss::SExtentMemo& CRTruss::extentMemo()
{
    // A kept outline is compared where it lies: the memo is asked a hundred
    // times per truss in an open, and copying the outline out for each ask
    // cost more than all the rest of the check.
    CGPoint aOutline[6];
    int n = 0;
    const CGPoint* pOutline = aOutline;
    if (m_bPlanOutlineValid)
    {
        n = (int)std::min<INT_PTR>(m_aPlanOutline.GetSize(), 6);
        pOutline = std::as_const(m_aPlanOutline).GetData();
    }
    else
        vGetPlanOutline(aOutline, &n);
    const double a = dGetAngle(), dThickness = dGetThickness(), dSide = dGetSideOffset(-1, 1);
    // Only the framework's thread keeps the truss's memo (the 3D window's
    // render thread measures trusses too); another thread measures into one
    // of its own, whose answer is made of its key alone, whatever truss it
    // was measured for.
    SExtentMemo* pMemo = &m_ExtentMemo;
    if (!bKeepsTrussMeasures())
    {
        thread_local SExtentMemo t_aside;
        pMemo = &t_aside;
    }
    SExtentMemo& m = *pMemo;
    bool bSame = m.nCount == n && bSameBits(m.dAngle, a) && bSameBits(m.dThickness, dThickness) &&
                 bSameBits(m.dSide, dSide);
    for (int i = 0; bSame && i < n; ++i)
        bSame = bSameBits(m.aOutline[i], pOutline[i]);
    if (bSame)
        return m;
    if (pOutline != aOutline)
        std::copy(pOutline, pOutline + n, aOutline);
    const kvtrussoutline::STurn turn(a);
    CGPoint* pts = m.aRect;
    if (n == 0)
    {
        for (int i = 0; i < 4; ++i)
            pts[i] = CGPoint();
    }
    else
    {
        const CGPoint& o = aOutline[0];
        const kvtrussoutline::CStations stations(o, turn);
        const int iMin = kvtrussoutline::nExtremeIndex(aOutline, n, stations, false);
        const int iMax = kvtrussoutline::nExtremeIndex(aOutline, n, stations, true);
        pts[0] = kvtrussoutline::ptProjectOnto(o, turn, aOutline[iMin]);
        pts[3] = kvtrussoutline::ptProjectOnto(o, turn, aOutline[iMax]);
        pts[1] = kvtrussoutline::ptAcross(pts[0], dThickness, turn);
        pts[2] = kvtrussoutline::ptAcross(pts[3], dThickness, turn);
    }
    // The extreme points lie on the centre line, found from the rectangle's
    // ends as the centre-line point of either end is.
    for (int i = 0; i < 2; ++i)
    {
        const CGPoint r = kvtrussoutline::ptAcross(pts[i == 0 ? 0 : 3], dSide, turn);
        m.aExtreme[i] = n == 0 ? r
                               : kvtrussoutline::ptProjectOnto(
                                     r, turn,
                                     aOutline[kvtrussoutline::nExtremeIndex(
                                         aOutline, n, kvtrussoutline::CStations(r, turn), i == 1)]);
    }
    m.line.vSet(m.aExtreme[0], m.aExtreme[1]);
    m.aOutlineEnd[0].bKnown = m.aOutlineEnd[1].bKnown = false;
    for (int i = 0; i < n; ++i)
        m.aOutline[i] = aOutline[i];
    m.nCount = n;
    m.dAngle = a;
    m.dThickness = dThickness;
    m.dSide = dSide;
    return m;
}

void CRTruss::GetExtentRect(CGPoint pts[4])
{
    const SExtentMemo& m = extentMemo();
    for (int i = 0; i < 4; ++i)
        pts[i] = m.aRect[i];
}

CGPoint& CRTruss::GetExtentSidePnt(CGPoint& ptResult, int nPly, int iEnd, short nMode)
{
    if (iEnd != 0 && iEnd != 1)
    {
        ptResult = CGPoint();
        return ptResult;
    }
    const SExtentMemo& m = extentMemo();
    ptResult = kvtrussoutline::ptPolar(m.aRect[iEnd == 0 ? 0 : 3], dGetSideOffset(nPly, nMode), m.dAngle + 90.0);
    return ptResult;
}

CGPoint& CRTruss::GetExtremePnt(CGPoint& ptResult, int i)
{
    const SExtentMemo& m = extentMemo();
    if (i == 0 || i == 1)
    {
        ptResult = m.aExtreme[i];
        return ptResult;
    }
    // Any other end: the end-0 side point, held against the outline's first point.
    CGPoint r;
    GetExtentSidePnt(r, -1, 0, 1);
    ptResult = m.nCount == 0 ? r : kvtrussoutline::ptProjectOnto(r, m.dAngle, m.aOutline[0]);
    return ptResult;
}

// A cut end ends at its placement point, however far the outline reaches.
CGPoint& CRTruss::GetOutlinePnt(CGPoint& ptResult, int iEnd, int nSide)
{
    // Taken first: the answer may be asked into the placement point itself.
    const CGPoint ptPlaced = m_Pnt[iEnd == 1 ? 1 : 0];
    SExtentMemo::SOutlineEnd* pKept = nullptr;
    if (nSide == -1 && (iEnd == 0 || iEnd == 1))
    {
        const SExtentMemo& m = extentMemo();
        // An end without a cut ends where the extent's extreme point is: the
        // outline's farthest point along the axis projected onto the centre
        // line from the same side point, by the same turns, to the same bits.
        if (m.nCount > 0 && !bHasEndCut(short(iEnd)))
        {
            ptResult = m.aExtreme[iEnd];
            return ptResult;
        }
        // Else the point is made only of the extent (the memo's key), the
        // placement point and whether the end is cut.
        if (bKeepsTrussMeasures())
            pKept = &m_ExtentMemo.aOutlineEnd[iEnd];
        if (pKept != nullptr && pKept->bKnown && pKept->bCut == bHasEndCut(short(iEnd)) &&
            bSameBits(pKept->ptPlaced, ptPlaced))
        {
            ptResult = pKept->pt;
            return ptResult;
        }
    }
    CGPoint r;
    GetExtentSidePnt(r, nSide, iEnd, 1);
    const double a = dGetAngle();
    CGPoint ptCandidate = ptPlaced;
    CGPoint aOutline[6];
    int n = 0;
    const bool bCut = bHasEndCut(short(iEnd));
    if (!bCut)
        vGetPlanOutline(aOutline, &n);
    if (n > 0)
        ptCandidate = aOutline[kvtrussoutline::nExtremeIndex(aOutline, n, r, a, iEnd == 1)];
    ptResult = kvtrussoutline::ptProjectOnto(r, a, ptCandidate);
    if (pKept != nullptr)
        *pKept = {true, bCut, ptPlaced, ptResult};
    return ptResult;
}

CGLine& CRTruss::GetExtentLine(CGLine& result)
{
    result = extentMemo().line;
    return result;
}

double CRTruss::dGetPlanLength() const { return m_Pnt[0].dDist(m_Pnt[1]); }

double CRTruss::dGetEndPntDistance() const
{
    CGPoint a, b;
    return GetEndPnt(a, 0).dDist(GetEndPnt(b, 1));
}

double CRTruss::dGetLength()
{
    CGPoint aOutline[6];
    int n = 0;
    vGetPlanOutline(aOutline, &n);
    if (n == 0)
        return 0.0;
    const double a = ::dGetAngle(aOutline[0], aOutline[n - 1]);
    double dMin = 0.0, dMax = 0.0;
    const kvtrussoutline::CStations station(m_Pnt[0], a);
    for (int i = 0; i < n; ++i)
    {
        const double s = station(aOutline[i]);
        if (i == 0 || s < dMin)
            dMin = s;
        if (i == 0 || s > dMax)
            dMax = s;
    }
    double dLength = dMax - dMin;
    if (bHasEndCutOption())
        for (short i = 0; i < 2; ++i)
            if (bHasEndCut(i))
                dLength += m_Pnt[i].dDist(m_pAux->m_CutPnt[i]);
    return dLength;
}

double CRTruss::dGetDesignFileLength()
{
    if (!bDesignFileExists())
        return dGetLength();
    return dGetProfileDouble("GEO_ZOL", "Length", dGetLength(), GetDesignFileName());
}

double CRTruss::dGetWeight() const
{
    if (!bDesignFileExists())
        return 0.0;
    return dGetProfileDouble("Price", "Weight", 0.0, GetDesignFileName());
}

double CRTruss::dGetExtendedLength() { return dGetLength() + m_dStartExtension; }

double CRTruss::dGetDesignLineLength() const { return m_DesignLine[0].dDist(m_DesignLine[1]); }

CGPoint& CRTruss::GetCutCentreLinePnt(CGPoint& ptResult, int iEnd)
{
    using kvtrussoutline::ptPolar;
    const double t = dGetThickness();
    const double a = dGetAngle();
    CGPoint p;
    GetEndPnt(p, short(iEnd));
    switch (m_nRefLine)
    {
    case 0: ptResult = ptPolar(p, t * 0.5 + m_dSideOffset, a + 90.0); break;
    case 1: ptResult = p; break;
    case 2: ptResult = ptPolar(p, t * 0.5 - m_dSideOffset, a - 90.0); break;
    default: ptResult = CGPoint(); break;
    }
    return ptResult;
}

CGPoint& CRTruss::GetRefLineCentrePnt(CGPoint& ptResult)
{
    using kvtrussoutline::ptPolar;
    const double t = dGetThickness();
    const double a = dGetAngle();
    CGPoint p;
    GetCentrePnt(p);
    switch (m_nRefLine)
    {
    case 0: ptResult = ptPolar(p, t * 0.5 + m_dSideOffset, a + 90.0); break;
    case 1: ptResult = p; break;
    case 2: ptResult = ptPolar(p, t * 0.5 - m_dSideOffset, a - 90.0); break;
    default: break;
    }
    return ptResult;
}

CString CRTruss::strGetDisplayName(CKapDoc* pDoc) const
{
    if (!bHasReturn())
        return m_strDesignName;
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->strGetCommonText(9) + m_strDesignName : m_strDesignName;
}

CString CRTruss::strGetDisplayNameWithPlies(CKapDoc* pDoc) const
{
    const CString strName = strGetDisplayName(pDoc);
    if (m_nPlies <= 1)
        return strName;
    CString strResult;
    strResult.Format("%dx%s", (int)m_nPlies, (LPCTSTR)strName);
    return strResult;
}

namespace kvtrussoutline
{
// Where the side line of the mode, drawn on 500 beyond either end, first
// crosses the outline at each end asked (end 0 before the axis edge, end 1
// after it), the side point of the end where it crosses none. Both ends
// share the side line, its probe and the axis edge: an end line asks both.
void vOutlineEndPnts(CRTruss& truss, short nMode, const bool abAsked[2], CGPoint aResult[2])
{
    CGLine side;
    truss.GetSideLine(side, nMode);
    const CGLine probe = side.GetExtended(500.0);
    CGPoint aOutline[6];
    int n = 0;
    truss.vGetPlanOutline(aOutline, &n);
    const int k = truss.nFindAxisEdge(aOutline, n);
    for (int iEnd = 0; iEnd < 2; ++iEnd)
    {
        if (!abAsked[iEnd])
            continue;
        const int iFirst = iEnd == 0 ? 0 : k + 1;
        const int iLast = iEnd == 0 ? k - 1 : n - 2;
        bool bFound = false;
        for (int i = iFirst; i <= iLast && !bFound; ++i)
        {
            CGPoint ptCross;
            bFound = CGLine(aOutline[i], aOutline[i + 1]).bIntersect(probe, ptCross);
            if (bFound)
                aResult[iEnd] = ptCross;
        }
        if (!bFound)
            truss.GetSidePnt(aResult[iEnd], -1, iEnd, nMode);
    }
}
} // namespace kvtrussoutline

CGPoint& CRTruss::GetOutlineEndPnt(CGPoint& ptResult, int iEnd, short nMode)
{
    if (iEnd != 0 && iEnd != 1)
        return GetSidePnt(ptResult, -1, iEnd == 0 ? 0 : 1, nMode);
    const bool abAsked[2] = {iEnd == 0, iEnd == 1};
    CGPoint aResult[2];
    kvtrussoutline::vOutlineEndPnts(*this, nMode, abAsked, aResult);
    ptResult = aResult[iEnd];
    return ptResult;
}

CGLine& CRTruss::GetEndLine(CGLine& result, short nSide)
{
    // The line is a function of the placement points, the side's offset from
    // them, the outline and which ends are cut: when none of them changed,
    // the last one of that side holds.
    const auto vMeasure = [this, nSide](CGLine& line, const bool abCut[2]) {
        CGPoint p[2];
        const bool abOutline[2] = {!abCut[0], !abCut[1]};
        if (abOutline[0] || abOutline[1])
            kvtrussoutline::vOutlineEndPnts(*this, nSide, abOutline, p);
        for (int e = 0; e < 2; ++e)
            if (abCut[e])
                GetSidePnt(p[e], -1, e, nSide);
        line.vSet(p[0], p[1]);
    };
    // Only the framework's thread keeps the lines, as it keeps the outline.
    if (nSide < 0 || nSide > 2 || !bKeepsTrussMeasures())
    {
        const bool abCut[2] = {bHasEndCut(0), bHasEndCut(1)};
        vMeasure(result, abCut);
        return result;
    }
    CGPoint aOutline[6];
    int n = 0;
    vGetPlanOutline(aOutline, &n);
    const bool abCut[2] = {bHasEndCut(0), bHasEndCut(1)};
    const double dOffset = dGetSideOffset(-1, nSide) - dGetRefOffset(m_nRefLine) + m_dSideOffset;
    SEndLineMemo& m = m_aEndLineMemo[nSide];
    const auto bSamePnt = [](const CGPoint& a, const CGPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    bool bSame = m.nCount == n && m.dOffset == dOffset && m.abCut[0] == abCut[0] &&
                 m.abCut[1] == abCut[1] && bSamePnt(m.aPnt[0], m_Pnt[0]) && bSamePnt(m.aPnt[1], m_Pnt[1]);
    for (int i = 0; bSame && i < n; ++i)
        bSame = bSamePnt(m.aOutline[i], aOutline[i]);
    if (!bSame)
    {
        vMeasure(m.line, abCut);
        for (int i = 0; i < n; ++i)
            m.aOutline[i] = aOutline[i];
        m.nCount = n;
        m.aPnt[0] = m_Pnt[0];
        m.aPnt[1] = m_Pnt[1];
        m.dOffset = dOffset;
        m.abCut[0] = abCut[0];
        m.abCut[1] = abCut[1];
    }
    result = m.line;
    return result;
}


void CRTruss::vClipLineToOutline(int nPly, CGPoint& p0, CGPoint& p1)
{
    const double d = m_dWidth * (nPly + 1) - dGetRefOffset(m_nRefLine) + m_dSideOffset;
    const double a = dGetAngle() + 90.0;
    p0 = kvtrussoutline::ptPolar(m_Pnt[0], d, a);
    p1 = kvtrussoutline::ptPolar(m_Pnt[1], d, a);
    vClipToOutline(*this, p0, p1);
}

double CRTruss::dGetDistanceAlong(const CGPoint& p) const
{
    CGPoint ptFoot = m_Pnt[0];
    iGetFootPnt(m_Pnt[0].x, m_Pnt[0].y, m_Pnt[1].x, m_Pnt[1].y, p.x, p.y, ptFoot.x, ptFoot.y);
    return m_Pnt[0].dDist(ptFoot);
}

bool CRTruss::bIsOnRefSide(const CGPoint& p) const
{
    const CGLine line(m_Pnt[0], m_Pnt[1]);
    switch (m_nRefLine)
    {
    case 0: return line.bIsLeft(p);
    case 2: return !line.bIsLeft(p);
    default: return true;
    }
}

CGPoint& CRTruss::GetMarkOffset(CGPoint& ptResult) const
{
    CGPoint q;
    vRotateCGPoint(CGPoint(), m_MarkOffset, dGetLineAngle180(m_Pnt[0], m_Pnt[1]), q);
    ptResult = CGPoint(q.x, q.y, m_MarkOffset.z);
    return ptResult;
}

CGPoint& CRTruss::GetMarkLabelPnt(CGPoint& ptResult)
{
    using kvtrussoutline::ptPolar;
    CGPoint p, q;
    GetSidePnt(p, -1, 0, 1);
    GetSidePnt(q, -1, 1, 1);
    const double a = dGetLineAngle180(p, q);
    if (std::fabs(a - dGetAngle()) > 90.0)
        std::swap(p, q);
    const double dAlong = m_nMarkSide == 1 ? -100.0 : 100.0;
    switch (m_nMarkAlign)
    {
    case 0: ptResult = ptPolar(p, dAlong, a); break;
    case 1: ptResult = p.GetMid(q); break;
    case 2: ptResult = ptPolar(q, -dAlong, a); break;
    default: ptResult = CGPoint(); break;
    }
    const double t = m_Type.m_nFamily == 4 ? m_dLadderSpacing : dGetThickness();
    if (m_nMarkSide == 0)
        ptResult = ptPolar(ptResult, t * 0.5 + 100.0, a + 90.0);
    else if (m_nMarkSide == 2)
        ptResult = ptPolar(ptResult, -(t * 0.5 + 100.0), a + 90.0);
    return ptResult;
}

double CRTruss::dGetOutlineReach(bool bAfterAxisEdge)
{
    CGPoint aOutline[6];
    int n = 0;
    vGetPlanOutline(aOutline, &n);
    const int k = nFindAxisEdge(aOutline, n);
    // The placement line is the reference side's line.
    const CGPoint a = m_Pnt[0], b = m_Pnt[1];
    bool bAny = false;
    double dReach = 0.0;
    const auto vConsider = [&](const CGPoint& p) {
        const double d = a.bNear2D(b) ? a.dDist(p) : dDistPntLine(a, b, p);
        if (!bAny || (bAfterAxisEdge ? d > dReach : d < dReach))
            dReach = d;
        bAny = true;
    };
    for (int i = 0; i < n; ++i)
        if (bAfterAxisEdge ? i > k : i <= k)
            vConsider(aOutline[i]);
    CGPoint ptJoint;
    bool bJoint = false;
    if (CKapDoc* pDoc = pGetActiveDoc())
        vGetNearestJoint(pDoc, bAfterAxisEdge ? 1 : 0, ptJoint, bJoint);
    if (bJoint)
        vConsider(ptJoint);
    return bAny ? dReach : 500.0;
}

void CRTruss::vGetExtensionPolygons(CKapDoc* pDoc, CGPointArray& aStart, bool& bStart, CGPointArray& aEnd,
                                    bool& bEnd)
{
    aStart.RemoveAll();
    aEnd.RemoveAll();
    bStart = bEnd = false;
    if (!bHasGeometry(pDoc))
        return;
    const bool bWallPanel = m_Type.m_nFamily == 9;
    bool bRange = false;
    double dMin = 0.0, dMax = 0.0;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]);
        double adX[2];
        if (pChord == nullptr || (bWallPanel && pChord->m_nMemberKind == 17) || !pChord->bGetXExtent(adX))
            continue;
        dMin = bRange ? std::min(dMin, adX[0]) : adX[0];
        dMax = bRange ? std::max(dMax, adX[1]) : adX[1];
        bRange = true;
    }
    if (!bRange)
        return;
    const double dAngle = dGetAngle();
    CGPoint ptOrigin;
    GetDesignOrigin(ptOrigin, 2, -1);
    CGPoint aOutline[6];
    int n = 0;
    vGetPlanOutline(aOutline, &n);
    if (n == 0)
        return;
    double xMin = 0.0, xMax = 0.0;
    const kvtrussoutline::CStations station(ptOrigin, dAngle);
    for (int i = 0; i < n; ++i)
    {
        const double x = station(aOutline[i]) - ptOrigin.x;
        xMin = i == 0 ? x : std::min(xMin, x);
        xMax = i == 0 ? x : std::max(xMax, x);
    }
    if (bWallPanel)
    {
        dMin -= dGetEndValue(short(0));
        dMax += dGetEndValue(short(1));
    }
    if (m_Type.m_nFamily == 4 && m_dEndHeight[0] != m_dEndHeight[1])
    {
        // A sloping brace is designed along its slope; the plan is shorter.
        const double dSlope = std::fabs(dGetSlopeAngle());
        if (dSlope > 1.0)
        {
            dMin *= dCosDeg(dSlope);
            dMax *= dCosDeg(dSlope);
        }
    }
    const int k = nFindAxisEdge(aOutline, n);
    const double dThickness = dGetThickness();
    const auto vClose = [&](CGPointArray& aPoly, const CGPoint& ptFirst) {
        aPoly.Add(kvtrussoutline::ptPolar(ptFirst, dThickness, dAngle - 90.0));
    };
    if (std::fabs(xMin - dMin) >= 1.0)
    {
        const CGPoint ptFirst = kvtrussoutline::ptPolar(ptOrigin, dMin, dAngle);
        aStart.Add(ptFirst);
        for (int i = std::min(k, n - 1); i >= 0; --i)
            aStart.Add(aOutline[i]);
        vClose(aStart, ptFirst);
        bStart = dMin < xMin;
    }
    if (std::fabs(xMax - dMax) >= 1.0)
    {
        bEnd = dMax > xMax;
        double dSetback = 0.0;
        CKapDoc* pSettings = pDoc != nullptr ? pDoc : pGetActiveDoc();
        if (bEnd && pSettings != nullptr && pSettings->nGetCommonInt(55) != 0 && bGetHipSetback(0, dSetback))
        {
            // The hip setback trims that end, so nothing stands out there.
            bEnd = false;
            return;
        }
        const CGPoint ptFirst = kvtrussoutline::ptPolar(ptOrigin, dMax, dAngle);
        aEnd.Add(ptFirst);
        for (int i = k + 1; i < n; ++i)
            aEnd.Add(aOutline[i]);
        vClose(aEnd, ptFirst);
    }
}

bool CRTruss::bHasExtensionLongerThan(CKapDoc* pDoc, int nLength)
{
    CGPointArray aStart, aEnd;
    bool bStart = false, bEnd = false;
    vGetExtensionPolygons(pDoc, aStart, bStart, aEnd, bEnd);
    if (bStart && aStart.dGetMaxEdgeLength() > nLength)
        return true;
    return bEnd && aEnd.dGetMaxEdgeLength() > nLength;
}
