// How the ends of a member's plan outline are cut: against the member it
// bears on and that member's neighbours, on the mitre of an end-to-end
// joint, along a roof-surface line, by the user's manual cuts, and squared
// by the project's chamfer settings. Every cut works on the outline polygon
// in its usual order: side-0 face at end 0, far face at end 0, far face at
// end 1, side-0 face at end 1, extra points inserted at the ends.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/MasterTrusses.h"
#include "designlink/OutlineClip.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPlanGeometry.h"
#include "loads/RTrussAuxData.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "runtime/DebugTrace.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"

#include <cmath>
#include <utility>

namespace kvtrusscut
{
constexpr double dParallelTol = 0.005;
// The single-precision square root of 2 the bearing search has always used.
constexpr double dNeighbourReach = 1.4142135;

bool bParallelTo(double a, double b, double dTol = dParallelTol) { return kvsurfgeom::bParallelDirs(a, b, dTol); }

double dDirOf(const CGPoint& p, const CGPoint& q)
{
    if (std::fabs(q.x - p.x) < 0.0001 && std::fabs(q.y - p.y) < 0.0001)
        return 0.0;
    return kvdeg::dNorm360(::dGetAngle(p, q));
}

// The side of x seen from the line through p at the angle: the direction
// from x's foot on the line to x.
double dSideAngle(const CGPoint& p, double dAngle, const CGPoint& x)
{
    // The point x must lie off the line. For the line along 0 through the origin, x = (5, 3) has
    // its foot at (5, 0) and gives 90, but a point on the line coincides with its foot and gives
    // 0, which says nothing about a side.
    CGPoint ptFoot;
    kvsurfgeom::GetFootOnLine(p, dAngle, x, ptFoot);
    return dDirOf(ptFoot, x);
}

CGPoint ptCross(const CGPoint& p, double a, const CGPoint& q, double b, bool& bFound)
{
    CGPoint x = p;
    // The crossing is found in plan only, and the height is taken over from p. Parallel directions
    // have no crossing, which bFound reports.
    bFound = iIntersectDirsPnt(p, a, q, b, x) != 0;
    x.z = p.z;
    return x;
}

// Signed distance of x from the line through p at the angle, positive on
// the left.
double dSigned(const CGPoint& p, double dAngle, const CGPoint& x)
{
    // For angle 0 through the origin, x = (5, 3) gives 3 and (5, -3) gives -3. Heights play no
    // part.
    return -dSinDeg(dAngle) * (x.x - p.x) + dCosDeg(dAngle) * (x.y - p.y);
}

// Whether every point lies on one side of the line (points on it count for both).
bool bWhollyOnOneSide(const CGPointArray& aPolygon, const CGPoint& p, const CGPoint& q)
{
    const double a = dDirOf(p, q);
    bool bLeft = false, bRight = false;
    for (INT_PTR i = 0; i < aPolygon.GetSize(); ++i)
    {
        const double d = dSigned(p, a, aPolygon[i]);
        if (d > 0.001)
            bLeft = true;
        else if (d < -0.001)
            bRight = true;
    }
    return !(bLeft && bRight);
}

// A face limits a cut only over its own length: it cuts when it runs across
// the whole polygon, else the polygon stays.
bool bSpansPolygon(const CGPointArray& aPolygon, const CGPoint& p, const CGPoint& q)
{
    const INT_PTR n = aPolygon.GetSize();
    const double a = dDirOf(p, q);
    const double dLength = p.dDist(q);
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& u = aPolygon[i];
        const CGPoint& v = aPolygon[(i + 1) % n];
        const double du = dSigned(p, a, u), dv = dSigned(p, a, v);
        // Edges with both ends on the same side don't cross the line. Skipping them also keeps du
        // - dv away from zero in the division below.
        if ((du > 0.0) == (dv > 0.0) || du == dv)
            continue;
        // With du = 2 and dv = -6, t is 0.25, a quarter of the way from u to v. The crossing must
        // then fall on the face itself, with 0.5 to spare at both ends: for a face 100 long, a
        // crossing at station 120 rejects the cut.
        const double t = du / (du - dv);
        const CGPoint x(u.x + (v.x - u.x) * t, u.y + (v.y - u.y) * t);
        const double s = dGetStationAlongDir(p, a, x);
        if (s < -0.5 || s > dLength + 0.5)
            return false;
    }
    return true;
}

// Names the pairs of member k and bearing t for which vCutFit turns its choice of face round, so
// that k is fitted to the other face of t.
bool bIsEndTypeMatch(const CRTruss* k, const CRTruss* t, short iEnd)
{
    const short fk = k->m_Type.m_nFamily, vk = k->m_Type.m_nVariant;
    const short ft = t->m_Type.m_nFamily, vt = t->m_Type.m_nVariant;
    if ((fk == 8 || fk == 10) && k->nGetEndType(iEnd) == 0 && ft == 5 && vt == 15)
        return true;
    return fk == 5 && vk == 17 && ft == 8;
}

// Folded into 0 up to below 180 degrees.
double dFold180(double a)
{
    // Opposite directions become equal, as a member's angle depends on which end comes first: 270
    // gives 90, and -30 gives 150.
    a = kvdeg::dNorm360(a);
    return a >= 180.0 ? a - 180.0 : a;
}
}

// ---- Cuts at a bearing -----------------------------------------------------------

void CRTruss::vGetCutPos(CRTruss* pCut, CGPointArray& aPolygon)
{
    vTrace(1, "CRTruss::vGetCutPos");
    if (pCut == this || pCut == nullptr)
        return;
    // Only the framework's thread updates the truss (an edit: its ends snap,
    // its outline is kept); the 3D window's render thread fits the cut
    // against it as it stands.
    if (!m_bPlanOutlineValid && bKeepsTrussMeasures())
        vUpdate();
    // The fit comes first because it addresses corners by their index and needs the side edges
    // still parallel to the axis. The clips that follow may add or remove points.
    vCutFit(pCut, aPolygon);
    // Tells which end of pCut is linked to this member. Without such a link the fit is the whole
    // cut, since the neighbours below are looked for around that end.
    const short iEndK = pCut->pGetEndObject(0) == this ? 0 : (pCut->pGetEndObject(1) == this ? 1 : -1);
    if (iEndK < 0)
        return;
    const CGPoint p = *pCut->pGetPnt(iEndK);
    const short f = m_Type.m_nFamily;
    for (short u = 0; u < 2; ++u)
    {
        if ((f == 9 || f == 11) && nGetEndJoint(u) != 4)
            continue;
        // Where pCut arrives at an end of this member that has code 10, the member at that end
        // stands in the way too, so its faces also cut. Families 9 and 11 take part only with end
        // joint 4.
        if (!p.bNear2D(m_Pnt[u]) || m_nEndCode[u] != 10)
            continue;
        if (auto* pEndTruss = dynamic_cast<CRTruss*>(m_pEndObject[u]))
            pEndTruss->vCutBySideLines(iEndK, pCut, false, aPolygon);
    }
    const double a = dGetAngle();
    CGLine lnK;
    pCut->GetLine(lnK);
    const CGPoint ptMidK = lnK.m_ptStart.GetMid(lnK.m_ptEnd);
    const bool bKLeft = bIsLeftOfLine(m_Pnt[0], a, ptMidK);
    // With a thickness of 45, a linked member counts as a neighbour when one of its end points
    // lies within about 63.6 of the joint.
    const double dReach = kvtrusscut::dNeighbourReach * pCut->dGetThickness();
    CRTrussAr aCandidates;
    for (INT_PTR k = 0; k < m_aLinkedTrusses.GetSize(); ++k)
    {
        CRTruss* v = m_aLinkedTrusses.pGetTruss(k);
        if (v == nullptr)
            continue;
        if (v->m_Pnt[0].dDist(p) > dReach && v->m_Pnt[1].dDist(p) > dReach)
            continue;
        if (pCut->m_Type.bIsRoofPlaneTimber() && v->m_Type.bIsRoofPlaneTimber())
            continue;
        // Parallel members are left out, but pCut is exempt from this test: the walk below has to
        // find its place in the list to know its neighbours.
        if (v != pCut && kvtrusscut::bParallelTo(v->dGetAngle(), pCut->dGetAngle()))
            continue;
        const CGPoint ptMidV = v->m_Pnt[0].GetMid(v->m_Pnt[1]);
        if (bIsLeftOfLine(m_Pnt[0], a, ptMidV) != bKLeft)
            continue;
        if (pCut->m_Type.m_nFamily == 5 && v->m_Type.m_nFamily == 0 && v->m_Type.m_nVariant == 6)
            continue;
        aCandidates.Add(v);
    }
    const INT_PTR n = aCandidates.GetSize();
    // The order of the linked members decides how each one cuts. With candidates A, B, pCut, C, D,
    // A cuts with its faces, B with a symmetry cut or else its faces, C only with a symmetry cut,
    // and D not at all, because the walk stops at pCut.
    for (INT_PTR i = 0; i < n; ++i)
    {
        CRTruss* c = aCandidates.pGetTruss(i);
        CRTruss* pNext = i + 1 < n ? aCandidates.pGetTruss(i + 1) : nullptr;
        if (c == pCut)
        {
            bAddSymmetryCut(pCut, pNext, aPolygon);
            break;
        }
        if (pNext == pCut)
        {
            if (!bAddSymmetryCut(pCut, c, aPolygon))
                c->vCutBySideLines(iEndK, pCut, false, aPolygon);
            continue;
        }
        // A candidate beyond others on K's side reaches over them: its faces are lengthened.
        bool bFollows = true;
        // The direct predecessor is not examined, so for i = 0 and 1 the loop does not run and the
        // faces are lengthened. One earlier member that separates c from pCut is enough to keep
        // them at their own length.
        for (INT_PTR j = 0; j + 1 < i; ++j)
        {
            CRTruss* b = aCandidates.pGetTruss(j);
            const double ab = b->dGetAngle();
            if (bIsLeftOfLine(b->m_Pnt[0], ab, ptMidK) !=
                bIsLeftOfLine(b->m_Pnt[0], ab, c->m_Pnt[0].GetMid(c->m_Pnt[1])))
            {
                bFollows = false;
                break;
            }
        }
        c->vCutBySideLines(iEndK, pCut, bFollows, aPolygon);
    }
}

// Fits one end of pCut's outline to this member by sliding the two end corners along the outline's
// own sides. The corners can move either way, so the end may grow as well as shrink. Fewer than
// four points, or axes that don't cross, leave the polygon as it is.
void CRTruss::vCutFit(CRTruss* pCut, CGPointArray& aPolygon)
{
    using namespace kvtrusscut;
    const int n = (int)aPolygon.GetSize();
    if (n < 4)
        return;
    const double ak = pCut->dGetAngle(), at = dGetAngle();
    bool bFound = false;
    const CGPoint x = ptCross(pCut->m_Pnt[0], ak, m_Pnt[0], at, bFound);
    if (!bFound)
        return;
    const bool bEnd0 = x.dDist(pCut->m_Pnt[0]) < x.dDist(pCut->m_Pnt[1]);
    // Each corner is paired with the next point along its side of the outline. For n = 4, end 0
    // pairs 0 with 3 and 1 with 2, and end 1 pairs 2 with 1 and 3 with 0. For n = 5, end 1 pairs 3
    // with 2 and 4 with 0.
    const int aCorner[2] = {bEnd0 ? 0 : n - 2, bEnd0 ? 1 : n - 1};
    const int aPartner[2] = {bEnd0 ? n - 1 : n - 3, bEnd0 ? 2 : 0};
    // Both sides are checked before a corner is moved, so the outline is either fitted on both
    // sides or left untouched. A side that isn't parallel to the axis means the indices don't
    // describe a plain end.
    for (int k = 0; k < 2; ++k)
        if (!bParallelTo(dDirOf(aPolygon[aCorner[k]], aPolygon[aPartner[k]]), ak))
        {
            CString strDiag;
            strDiag.Format(k == 0 ? "vCutFit, ej parallell, L, %d, %d  av %d" : "vCutFit, ej parallell, R, %d, %d  av %d",
                           aCorner[k], aPartner[k], n);
            return;
        }
    const short iTreated = bEnd0 ? 0 : 1;
    auto vMoveCorners = [&](const CGPoint& ptFace, double dFace) {
        for (int k = 0; k < 2; ++k)
        {
            bool bHit = false;
            const CGPoint y = ptCross(aPolygon[aPartner[k]], ak, ptFace, dFace, bHit);
            if (bHit)
                aPolygon[aCorner[k]] = CGPoint(y.x, y.y, aPolygon[aCorner[k]].z);
        }
    };
    // This pairing is cut at the bearing's centre line instead of at one of its faces, unless the
    // two members meet square.
    if (pCut->m_Type.m_nFamily == 0 && pCut->m_Type.m_nVariant == 4 && m_Type.bIsDiagonalHipOrHipboard() &&
        !bParallelTo(at + 90.0, ak, 1e-9))
    {
        vMoveCorners(m_Pnt[0], at);
        return;
    }
    CGPoint r[4];
    GetBaseRect(r);
    const CGPoint& ptFar = bEnd0 ? pCut->m_Pnt[1] : pCut->m_Pnt[0];
    bool bHit0 = false, bHit1 = false;
    const CGPoint c0 = ptCross(pCut->m_Pnt[0], ak, r[0], at, bHit0);
    const CGPoint c1 = ptCross(pCut->m_Pnt[0], ak, r[1], at, bHit1);
    // The cut goes to the face that pCut reaches first from its far end. If the far end is 1000
    // from the r[0] face and 955 from the r[1] face, r[1] is taken. The pairs in bIsEndTypeMatch
    // reverse this.
    bool bFarFace = !(bHit0 && (!bHit1 || c0.dDist(ptFar) < c1.dDist(ptFar)));
    if (bIsEndTypeMatch(pCut, this, iTreated))
        bFarFace = !bFarFace;
    vMoveCorners(bFarFace ? r[1] : r[0], at);
}

void CRTruss::vCutBySideLines(short iEnd, CRTruss* pCut, bool bExtend, CGPointArray& aPolygon)
{
    using namespace kvtrusscut;
    CGPoint r[4];
    GetBaseRect(r);
    // The part of pCut to keep is marked by the end that does not lie on this member, with 0.5 as
    // the limit for lying on it.
    const CGPoint& ptFar = dDistPntSegment(pCut->m_Pnt[0], m_Pnt[0], m_Pnt[1]) <= 0.5 ? pCut->m_Pnt[1] : pCut->m_Pnt[0];
    // iEnd numbers an end of pCut, while the limiting below needs an end of this member. If the
    // two points with that number don't meet, the other end of this member is taken.
    short iLimit = iEnd;
    if (!pCut->m_Pnt[iEnd].bNear2D(m_Pnt[iEnd]))
        iLimit = short(1 - iEnd);
    const std::pair<CGPoint, CGPoint> aFaces[2] = {{r[1], r[2]}, {r[0], r[3]}};
    for (const auto& face : aFaces)
    {
        if (bWhollyOnOneSide(aPolygon, face.first, face.second))
            continue;
        CGPoint p0 = face.first, p1 = face.second;
        // The steps depend on their order: the face is first shortened by the neighbours, then
        // lengthened if asked, and only the resulting length is tested against the polygon.
        // Lengthening after the test would have no effect on which faces cut.
        vLimitCutByLinked(iLimit, pCut, p0, p1);
        if (bExtend)
        {
            const CGLine ln = CGLine(p0, p1).GetExtended(100.0);
            p0 = ln.m_ptStart;
            p1 = ln.m_ptEnd;
        }
        if (!bSpansPolygon(aPolygon, p0, p1))
            continue;
        vClip(aPolygon, p0, p1, dSideAngle(p0, dDirOf(p0, p1), ptFar));
    }
}

void CRTruss::vLimitCutByLinked(short iEnd, CRTruss* pCut, CGPoint& p0, CGPoint& p1)
{
    if (!bIsEndLinked(iEnd) || m_nEndCode[iEnd] >= 100)
        return;
    auto* pEndTruss = dynamic_cast<CRTruss*>(m_pEndObject[iEnd]);
    if (pEndTruss == nullptr)
        return;
    // The members linked to the truss at this end shorten the face one after another: p0 and p1
    // are both input and output, so each clip works on what the former one left. The member being
    // cut, this member and family 2 set no limit.
    for (INT_PTR k = 0; k < pEndTruss->m_aLinkedTrusses.GetSize(); ++k)
    {
        CRTruss* w = pEndTruss->m_aLinkedTrusses.pGetTruss(k);
        if (w == nullptr || w == pCut || w == this || w->m_Type.m_nFamily == 2)
            continue;
        vClipLine(p0, p1, w->m_Pnt[0], w->m_Pnt[1], 2 - iEnd, p0, p1);
    }
}

// Gives the line p-q on which members a and b are divided. Type 0 joins the crossing of the inner
// faces with that of the outer faces, a mitre. Types 1 and 2 take both points on one face of b, B0
// or B1, so that a ends against that face. The faces of a and b must not be parallel.
void CRTruss::SymLine(CRTruss* a, CRTruss* b, CGPoint& p, CGPoint& q, int nType)
{
    using namespace kvtrusscut;
    CGPoint ra[4], rb[4];
    a->GetBaseRect(ra);
    b->GetBaseRect(rb);
    CGLine A0(ra[0], ra[3]), A1(ra[1], ra[2]), B0(rb[0], rb[3]), B1(rb[1], rb[2]);
    // Puts the face of the pair that x meets nearer its middle into y0, and reports whether it
    // swapped them. Parallel faces keep their order.
    auto vPair = [](CGLine& x, CGLine& y0, CGLine& y1) -> bool {
        const double ax = x.dGetAngle();
        if (bParallelTo(ax, y0.dGetAngle()) || bParallelTo(ax, y1.dGetAngle()))
            return false;
        bool b0 = false, b1 = false;
        const CGPoint mid = x.m_ptStart.GetMid(x.m_ptEnd);
        const CGPoint c0 = ptCross(x.m_ptStart, ax, y0.m_ptStart, y0.dGetAngle(), b0);
        const CGPoint c1 = ptCross(x.m_ptStart, ax, y1.m_ptStart, y1.dGetAngle(), b1);
        if (b0 && b1 && c0.dDist(mid) > c1.dDist(mid))
        {
            std::swap(y0, y1);
            return true;
        }
        return false;
    };
    // Take a along x with faces y = 0 and 45, b along y with faces x = 0 and 45, both starting at
    // the corner. The first call makes x = 45 B0, the second makes y = 45 A0. Since A0 then
    // changed, B is ordered again. Type 0 gives p = (45, 45) and q = (0, 0).
    vPair(A0, B0, B1);
    if (vPair(B0, A0, A1))
        vPair(A0, B0, B1);
    const CGLine& bp = nType == 2 ? B1 : B0;
    const CGLine& bq = nType == 1 ? B0 : B1;
    bool bFound = false;
    p = ptCross(A0.m_ptStart, A0.dGetAngle(), bp.m_ptStart, bp.dGetAngle(), bFound);
    q = ptCross(A1.m_ptStart, A1.dGetAngle(), bq.m_ptStart, bq.dGetAngle(), bFound);
    CString strDiag;
    strDiag.Format("SymLine: %.2f, %.2f;  %.2f, %.2f", p.x, p.y, q.x, q.y);
}

// Cuts pCut on the mitre between it and pOther when the two stand as mirror images on this member.
// False means that nothing was cut, and vGetCutPos then falls back on pOther's faces where pOther
// comes before pCut.
bool CRTruss::bAddSymmetryCut(CRTruss* pCut, CRTruss* pOther, CGPointArray& aPolygon)
{
    using namespace kvtrusscut;
    if (pOther == nullptr || pCut == nullptr)
        return false;
    const double at = dGetAngle();
    // Equal angles mean symmetry about the square to this member. With this member at 0, pCut at
    // 60 and pOther at 120, d1 is 60 and d2 is -120 folded to 60. The side offsets must cancel as
    // well, such as 10 against -10.
    const double d1 = dFold180(pCut->dGetAngle() - at), d2 = dFold180(at - pOther->dGetAngle());
    if (std::fabs(d1 - d2) >= 0.1 || std::fabs(pCut->m_dSideOffset + pOther->m_dSideOffset) > 0.1)
        return false;
    auto bNearEndOfOther = [&](const CGPoint& x) { return x.bNear2D(pOther->m_Pnt[0]) || x.bNear2D(pOther->m_Pnt[1]); };
    CGPoint m;
    // Point m is the end of pCut at the joint. If no end points coincide, the members must cross,
    // and the end of pCut nearer the crossing is used.
    if (bNearEndOfOther(pCut->m_Pnt[0]))
        m = pCut->m_Pnt[0];
    else if (bNearEndOfOther(pCut->m_Pnt[1]))
        m = pCut->m_Pnt[1];
    else
    {
        CGPoint x;
        if (!bIntersectSegments(pCut->m_Pnt[0], pCut->m_Pnt[1], pOther->m_Pnt[0], pOther->m_Pnt[1], x))
            return false;
        m = x.dDist(pCut->m_Pnt[0]) <= x.dDist(pCut->m_Pnt[1]) ? pCut->m_Pnt[0] : pCut->m_Pnt[1];
    }
    const CGPoint& ptFarK = pCut->m_Pnt[0].bNear2D(m) ? pCut->m_Pnt[1] : pCut->m_Pnt[0];
    const CGPoint& ptFarO = pOther->m_Pnt[0].bNear2D(m) ? pOther->m_Pnt[1] : pOther->m_Pnt[0];
    // Both members must leave on the same side of this one; otherwise they pass it on opposite
    // sides and have no common mitre.
    if (bIsLeftOfLine(m_Pnt[0], at, ptFarK) != bIsLeftOfLine(m_Pnt[0], at, ptFarO))
        return false;
    CGPoint p, q;
    SymLine(pCut, pOther, p, q, 0);
    const CGPoint& ptKeep = pCut->m_Pnt[0].dDist(p) >= pCut->m_Pnt[1].dDist(p) ? pCut->m_Pnt[0] : pCut->m_Pnt[1];
    const double dSide = dSideAngle(p, dDirOf(p, q), ptKeep);
    CString strDiag;
    strDiag.Format("Pnt1 = %.2f, %.2f; Pnt2 = %.2f, %.2f; dAng = %.2f", p.x, p.y, q.x, q.y, dSide);
    vClip(aPolygon, p, q, dSide);
    return true;
}

void CRTruss::vCutMitre(short iEnd, CGPointArray& aPolygon)
{
    auto* pPartner = dynamic_cast<CRTruss*>(pGetEndPartner(iEnd));
    if (pPartner == nullptr)
        return;
    // Translates the joint detail into the type SymLine expects: 2 becomes 1, 3 becomes 2, and 1
    // becomes -1, which means no cut here. Other details give the plain mitre, type 0. A family 5
    // variant 19 member on either side of the joint also suppresses the cut.
    auto nTypeOfDetail = [](int nDetail) { return nDetail == 1 ? -1 : (nDetail == 2 ? 1 : (nDetail == 3 ? 2 : 0)); };
    int nType = 0;
    if (m_Type.m_nFamily == 9 || m_Type.m_nFamily == 11)
        nType = nTypeOfDetail(nGetEndJoint(iEnd));
    else if ((m_Type.m_nFamily == 5 && m_Type.m_nVariant == 19) ||
             (pPartner->m_Type.m_nFamily == 5 && pPartner->m_Type.m_nVariant == 19))
        nType = -1;
    if (nType < 0)
        return;
    CGPoint p, q;
    SymLine(this, pPartner, p, q, nType);
    vCutOutlineEnd(iEnd == 0 ? nullptr : this, p, kvtrusscut::dDirOf(p, q), aPolygon);
}

void CRTruss::vCutLine(short iEnd, CGPoint p, CGPoint q, CGPointArray& aPolygon)
{
    using namespace kvtrusscut;
    // The fixed corner indices below hold only for a plain four-point outline: 0 and 1 at end 0, 2
    // and 3 at end 1. An outline that already has extra points is left alone.
    if (aPolygon.GetSize() != 4)
    {
        CString strDiag;
        strDiag.Format("vCutLine: %d punkter", (int)aPolygon.GetSize());
        return;
    }
    const double a = dGetAngle(), dLine = dDirOf(p, q);
    if (bParallelTo(a, dLine))
        return;
    const int aCorner[2] = {iEnd == 0 ? 0 : 2, iEnd == 0 ? 1 : 3};
    for (int k : aCorner)
    {
        bool bFound = false;
        const CGPoint x = ptCross(aPolygon[k], a, p, dLine, bFound);
        if (bFound)
            aPolygon[k] = CGPoint(x.x, x.y, aPolygon[k].z);
    }
}

void CRTruss::vCutByRoofLine(short iEnd, CGPointArray& aPolygon)
{
    using namespace kvtrusscut;
    if (m_Type.m_nFamily == 3 && m_bStored319 == 0)
        return;
    CRRoofSurfaceLine* pFound = pFindEndSurfaceLine(iEnd);
    if (pFound == nullptr)
        return;
    const double a = dGetAngle();
    auto* pPresent = dynamic_cast<CRRoofSurfaceLine*>(m_pEndObject[iEnd]);
    if (pPresent != nullptr && bParallelTo(kvdeg::dNorm360(pPresent->dGetAngle()), a, 0.01))
    {
        // The end lies along its line: it goes over to the line it stands on.
        CRObject* pOldObject = m_pEndObject[iEnd];
        // The old object and code are kept because the relinking is provisional: the second search
        // may find no line to cut against.
        const short nOldCode = m_nEndCode[iEnd];
        pPresent->nRemoveConnectedTruss(this);
        m_pEndObject[iEnd] = pFound;
        pFound->vAddConnectedTruss(this);
        // The code records which point of the line the end stands on: 101 for m_Pnt1, otherwise
        // 102.
        m_nEndCode[iEnd] = pFound->m_Pnt1.bNear2D(m_Pnt[iEnd]) ? short(101) : short(102);
        pFound = pFindEndSurfaceLine(iEnd);
        if (pFound == nullptr)
        {
            // The relinking is undone in full. The connection lists of both lines and the end's
            // own object and code must agree, so none of the four statements can be dropped.
            static_cast<CRRoofSurfaceLine*>(m_pEndObject[iEnd])->nRemoveConnectedTruss(this);
            pPresent->vAddConnectedTruss(this);
            m_pEndObject[iEnd] = pOldObject;
            m_nEndCode[iEnd] = nOldCode;
            return;
        }
    }
    CGPoint r, s;
    pFound->vGetPnts(r, s);
    if (bParallelTo(dDirOf(r, s), a))
    {
        vCutLine(iEnd, r, s, aPolygon);
        return;
    }
    // The far end of the member marks the side to keep for both clips, so what is cut away is
    // always the part beyond the line.
    const CGPoint& ptKeep = m_Pnt[1 - iEnd];
    const CGLine ln = CGLine(r, s).GetExtended(2.0);
    vClip(aPolygon, ln.m_ptStart, ln.m_ptEnd, dSideAngle(r, dDirOf(r, s), ptKeep));
    auto* pLinked = dynamic_cast<CRRoofSurfaceLine*>(m_pEndObject[iEnd]);
    // When the end is linked to one line and cut by another, both lines shape it, which can leave
    // a pointed end. The same line is not applied twice.
    if (pLinked == nullptr || pLinked == pFound)
        return;
    CGPoint u, v;
    pLinked->vGetPnts(u, v);
    // A linked line along the member would cut it lengthwise.
    if (bParallelTo(dDirOf(u, v), a, 0.01))
        return;
    const CGLine lnLinked = CGLine(u, v).GetExtended(2.0);
    vClip(aPolygon, lnLinked.m_ptStart, lnLinked.m_ptEnd, dSideAngle(u, dDirOf(u, v), ptKeep));
}

// ---- Manual cuts ---------------------------------------------------------------

bool CRTruss::bHasManualCut(short iEnd) const
{
    // Members without auxiliary data have no manual cuts, so the const query does not have to
    // create any.
    if (m_pAux == nullptr)
        return false;
    for (INT_PTR k = 0; k < m_pAux->m_aManualCuts.GetSize(); ++k)
        if (m_pAux->m_aManualCuts[k].m_nEnd == iEnd)
            return true;
    return false;
}

void CRTruss::vApplyManualCuts(short iEnd, CGPointArray& aPolygon)
{
    if (m_pAux == nullptr)
        return;
    const double a = dGetAngle();
    const CGPoint ptMid = m_Pnt[0].GetMid(m_Pnt[1]);
    for (INT_PTR k = 0; k < m_pAux->m_aManualCuts.GetSize(); ++k)
    {
        const CRCutData& cut = m_pAux->m_aManualCuts[k];
        if (cut.m_nEnd != iEnd)
            continue;
        // A cut is stored relative to the member and turned into a plan line here. With the axis
        // at 30, m_dDist 50 and m_dAngle 60, the line passes 50 along the axis from the end point
        // in direction 90. It reaches 1000 to either side, and the half with the member's midpoint
        // is kept.
        const CGPoint r = ptPolarPnt(m_Pnt[iEnd], cut.m_dDist, a);
        const double dLine = a + cut.m_dAngle;
        const CGPoint p = ptPolarPnt(r, -1000.0, dLine), q = ptPolarPnt(r, 1000.0, dLine);
        vClip(aPolygon, p, q, kvtrusscut::dSideAngle(r, dLine, ptMid));
    }
}

void CRTruss::vAddManualCut(CGPoint p, double dAngle)
{
    const double a = dGetAngle();
    // A line along the member never crosses its axis, so it has no distance to store.
    if (kvtrusscut::bParallelTo(kvdeg::dNorm360(dAngle), a))
        return;
    bool bFound = false;
    const CGPoint x = kvtrusscut::ptCross(m_Pnt[0], a, p, dAngle, bFound);
    if (!bFound)
        return;
    // The cut belongs to the nearer end, and a tie goes to end 1. The distance is signed along the
    // axis: on a member 3000 long, a crossing at 2900 is stored for end 1 as -100. Storing
    // distance and angle against the axis lets the cut follow when the member is moved or turned.
    const short m = x.dDist(m_Pnt[1]) <= x.dDist(m_Pnt[0]) ? 1 : 0;
    const double dDist = dGetStationAlongDir(m_Pnt[m], a, x);
    pGetAuxData()->m_aManualCuts.Add(CRCutData(dDist, dAngle - a, m));
}

void CRTruss::vClearManualCuts()
{
    if (m_pAux != nullptr)
        m_pAux->m_aManualCuts.RemoveAll();
}

// ---- Squaring by the chamfer settings ---------------------------------------------

namespace kvtrusscut
{
// Of the two points, the one farther from ptRef moves along its own side
// onto the square line through the other.
void vSquareAcross(CGPointArray& aPolygon, int i, int j, const CGPoint& ptRef, double dAxis)
{
    // With axis 0, points (0, 0) and (20, 45) and ptRef at (1000, 0), the first is farther away
    // and moves to (20, 0). The end becomes square by losing its tip. At equal distances point j
    // moves.
    const bool bMoveI = aPolygon[i].dDist(ptRef) > aPolygon[j].dDist(ptRef);
    const int nMove = bMoveI ? i : j, nStay = bMoveI ? j : i;
    bool bFound = false;
    const CGPoint x = ptCross(aPolygon[nMove], dAxis, aPolygon[nStay], dAxis + 90.0, bFound);
    if (bFound)
        aPolygon[nMove] = CGPoint(x.x, x.y, aPolygon[nMove].z);
}

// Of the two points, the one farther from ptRef moves to the foot of the
// other on its own side line (ptSideFrom to the moving point).
void vSquareToFoot(CGPointArray& aPolygon, int nMoveCandidate, const CGPoint& ptSideA, int nOther,
                   const CGPoint& ptSideB, const CGPoint& ptRef)
{
    const bool bMoveFirst = aPolygon[nMoveCandidate].dDist(ptRef) > aPolygon[nOther].dDist(ptRef);
    const int nMove = bMoveFirst ? nMoveCandidate : nOther, nStay = bMoveFirst ? nOther : nMoveCandidate;
    const CGPoint& ptSide = bMoveFirst ? ptSideA : ptSideB;
    CGPoint ptFoot = aPolygon[nMove];
    // The side line runs through the moving point itself, so that point stays on its own side even
    // where the side isn't parallel to the axis. If no foot is found it stays where it is.
    if (iGetFootPnt(ptSide.x, ptSide.y, aPolygon[nMove].x, aPolygon[nMove].y, aPolygon[nStay].x, aPolygon[nStay].y,
                    ptFoot.x, ptFoot.y) != 0)
        aPolygon[nMove] = CGPoint(ptFoot.x, ptFoot.y, aPolygon[nMove].z);
}
}

void CRTruss::vSquareStart(CGPointArray& aPolygon)
{
    CGPoint ptRef;
    GetSidePnt(ptRef, -1, 1, 1);
    kvtrusscut::vSquareAcross(aPolygon, 0, 1, ptRef, dGetAngle());
}

// A is the index of the last point at end 0, so A + 1 and A + 2 are the corners at end 1.
void CRTruss::vSquareEnd(CGPointArray& aPolygon, int A)
{
    if (A + 2 >= aPolygon.GetSize())
        return;
    CGPoint ptRef;
    GetSidePnt(ptRef, -1, 0, 1);
    // Point A + 2 lies on the side from point 0, point A + 1 on the side from point A.
    const CGPoint ptSide1 = aPolygon[A], ptSide2 = aPolygon[0];
    kvtrusscut::vSquareToFoot(aPolygon, A + 1, ptSide1, A + 2, ptSide2, ptRef);
}

void CRTruss::vSquareEndWithMid(CGPointArray& aPolygon, int A)
{
    if (A + 2 >= aPolygon.GetSize())
        return;
    // The middle is taken before squaring, since vSquareEnd moves one of the two corners. Put
    // between them afterwards, it leaves half of the slanted edge standing. With A = 1, four
    // points become five.
    const CGPoint ptMid = aPolygon[A + 1].GetMid(aPolygon[A + 2]);
    vSquareEnd(aPolygon, A);
    aPolygon.InsertAt(A + 2, ptMid);
}

void CRTruss::vSquareEndCorner(CGPointArray& aPolygon, int A)
{
    if (A + 3 >= aPolygon.GetSize())
        return;
    CGPoint ptRef;
    GetSidePnt(ptRef, -1, 0, 1);
    const CGPoint ptSide1 = aPolygon[A], ptSide3 = aPolygon[0];
    // For an end of three points, the outer two are squared and the apex between them is dropped.
    // The apex goes last because its removal shifts A + 3.
    kvtrusscut::vSquareToFoot(aPolygon, A + 1, ptSide1, A + 3, ptSide3, ptRef);
    aPolygon.RemoveAt(A + 2);
}

// Squares end 0 and keeps A in step with the points added or removed there, because the callers
// count the points of end 1 from A. A = 1 is a straight end and A = 2 a pointed one.
void CRTruss::vSquareStartForHip(CKapDoc* pDoc, CGPointArray& aPolygon, int& A)
{
    if (pDoc == nullptr)
        return;
    if (A == 1)
    {
        const bool bByLink = m_Type.bIsHipDiagonalGroup() && bIsEndLinked(0) && m_nEndCode[0] < 100 &&
                             dynamic_cast<CRTruss*>(m_pEndObject[0]) != nullptr;
        const int nRule = pDoc->nGetCommonInt(bByLink ? 97 : 153);
        // The two settings number their values differently: squaring is asked for by 2 or 3 in
        // setting 97, but by 1 or 3 in setting 153. In both, 3 keeps the middle of the old edge as
        // an extra point.
        const bool bSquare = bByLink ? nRule == 2 || nRule == 3 : nRule == 1 || nRule == 3;
        if (!bSquare || aPolygon.GetSize() < 2)
            return;
        const CGPoint ptMid = aPolygon[0].GetMid(aPolygon[1]);
        vSquareStart(aPolygon);
        if (nRule == 3)
        {
            aPolygon.InsertAt(1, ptMid);
            A = 2;
        }
    }
    else if (A == 2 && pDoc->nGetCommonInt(154) == 1 && aPolygon.GetSize() > 2)
    {
        CGPoint ptRef;
        GetSidePnt(ptRef, -1, 1, 1);
        // Squaring points 0 and 2 makes the apex at index 1 superfluous. A goes back to 1 with its
        // removal.
        kvtrusscut::vSquareAcross(aPolygon, 0, 2, ptRef, dGetAngle());
        aPolygon.RemoveAt(1);
        A = 1;
    }
}

void CRTruss::vSquareOutlineEnds(CKapDoc* pDoc, CGPointArray& aPolygon)
{
    // Four to six points cover two or three points at each end, the shapes the index arithmetic
    // below can handle.
    if (pDoc == nullptr || aPolygon.GetSize() > 6 || aPolygon.GetSize() < 4)
        return;
    auto nAxis = [&]() { return nFindAxisEdge(aPolygon.GetData(), (int)aPolygon.GetSize()); };
    int A = nAxis();
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    if (m_Type.bIsHipDiagonalGroup())
    {
        vSquareStartForHip(pDoc, aPolygon, A);
        // A + 4 equal to the count means three points at end 1, and A + 3 means two. Squaring the
        // corner removes one point, so the next test then holds as well and the hip chamfer mode
        // is applied to the new edge: six points with A = 2 become five.
        if (A + 4 == aPolygon.GetSize())
        {
            if (pDoc->nGetCommonInt(32) != 1)
                return;
            vSquareEndCorner(aPolygon, A);
        }
        if (A + 3 == aPolygon.GetSize())
        {
            const int nMode = nGetHipChamferMode(pDoc, this);
            if (nMode == 1)
                vSquareEnd(aPolygon, A);
            else if (nMode == 3)
                vSquareEndWithMid(aPolygon, A);
        }
        return;
    }
    bool bWithMid = false;
    const bool bRafterLike = f == 5 && (v == 0 || v == 13);
    if (f == 0 && v == 0)
    {
        const int n97 = pDoc->nGetCommonInt(97);
        if (n97 != 2 && n97 != 3)
            return;
        bWithMid = n97 == 3;
    }
    else if (bRafterLike)
    {
        const int n145 = pDoc->nGetCommonInt(145);
        if (n145 != 1 && n145 != 3)
            return;
        bWithMid = n145 == 3;
        vSquareStartForHip(pDoc, aPolygon, A);
    }
    else if (f == 5)
    {
        if (pDoc->nGetCommonInt(145) != 1)
            return;
    }
    else
        return;
    // The null record only asks whether the end qualifies. Rafter-like members are excluded
    // because vSquareStartForHip has already dealt with their end 0.
    if (!bRafterLike && CRTruss::bChamferMainEnd(0, nullptr) && A == 1 && aPolygon.GetSize() >= 4)
    {
        const CGPoint ptMid = aPolygon[0].GetMid(aPolygon[1]);
        vSquareStart(aPolygon);
        if (bWithMid)
        {
            aPolygon.InsertAt(1, ptMid);
            A = 2;
        }
    }
    if (CRTruss::bChamferMainEnd(1, nullptr))
    {
        // The tests use the current A and count, which include a point inserted at end 0. Three
        // points at end 1 are squared only for rafter-like members with setting 145 at 1.
        if (A + 3 == aPolygon.GetSize())
        {
            if (bWithMid)
                vSquareEndWithMid(aPolygon, A);
            else
                vSquareEnd(aPolygon, A);
        }
        else if (bRafterLike && !bWithMid && A + 4 == aPolygon.GetSize())
            vSquareEndCorner(aPolygon, A);
    }
}

// ---- Where the member crosses a polygon ---------------------------------------------

bool CRTruss::bGetPolygonCrossing(const CGPointArray& aPolygon, CGPoint& ptEntry, CGPoint& ptExit)
{
    const INT_PTR n = aPolygon.GetSize();
    bool bAny = false;
    double dMin = 0.0, dMax = 0.0;
    // The nearest and farthest crossings from m_Pnt[0] become entry and exit, so entry comes first
    // along the member whatever the polygon's direction. In a polygon with recesses, gaps between
    // these two are not reported.
    for (INT_PTR i = 0; i < n; ++i)
    {
        CGPoint x;
        if (!bIntersectSegments(aPolygon[i], aPolygon[(i + 1) % n], m_Pnt[0], m_Pnt[1], x))
            continue;
        const double d = x.dDist(m_Pnt[0]);
        if (!bAny || d < dMin)
        {
            dMin = d;
            ptEntry = x;
        }
        if (!bAny || d > dMax)
        {
            dMax = d;
            ptExit = x;
        }
        bAny = true;
    }
    if (!bAny)
        return false;
    // Two distinct crossings settle it. Below there is a single crossing point, so at most one end
    // of the member can be inside.
    if (!ptEntry.bNear2D(ptExit))
        return true;
    if (ptEntry.bNear2D(m_Pnt[0]) || ptEntry.bNear2D(m_Pnt[1]))
        return false;
    // A point 10 further along the axis tells whether the member enters or leaves. If it is
    // inside, the member runs on to m_Pnt[1], otherwise it started inside at m_Pnt[0].
    const CGPoint ptProbe = ptPolarPnt(ptEntry, 10.0, dGetAngle());
    if (aPolygon.bIsInside(ptProbe))
        ptExit = m_Pnt[1];
    else
        ptEntry = m_Pnt[0];
    return !ptEntry.bNear2D(ptExit);
}
