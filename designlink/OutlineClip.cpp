/*
 * Splits a closed outline at its two crossings with a cut segment and keeps the piece on the
 * wanted side. vClip drives the steps in order: bSplitByCut builds the pieces, eChooseSide picks
 * one, vTidyKept orders it and drops repeated points, and only then is the outline rewritten.
 * Until that last step an early return leaves the outline as it came.
 */
#include "designlink/OutlineClip.h"

#include "core/GeomFunc.h"

#include <cmath>

namespace kvoutlineclip
{
constexpr double dOnCut = 0.05;
constexpr double dSameAngle = 0.1;
constexpr double dZeroDir = 0.0001;
constexpr INT_PTR nMostKeptCorners = 6;
constexpr double dDegPerRad = 180.0 / 3.14159265358979323846;

// Both 180 and -180 stay as they are, so equal directions can still differ by 360; bSameSideAngle
// tests for that.
double dInHalfTurns(double a)
{
    while (a > 180.0)
        a -= 360.0;
    while (a < -180.0)
        a += 360.0;
    return a;
}

struct CGCrossing
{
    INT_PTR nEdge;
    CGPoint pnt;
};

bool bLastNear(const CGClipPiece& piece, const CGPoint& p) { return !piece.empty() && piece.back().pnt.bNear2D(p); }
} // namespace kvoutlineclip

bool bSameSideAngle(double a, double b)
{
    using namespace kvoutlineclip;
    const double d = std::fabs(dInHalfTurns(a) - dInHalfTurns(b));
    return d < dSameAngle || std::fabs(d - 360.0) < dSameAngle;
}

bool bSplitByCut(const CGPointArray& aOutline, const CGPoint& p1, const CGPoint& p2, CGClipPiece& pieceA,
                 CGClipPiece& pieceB)
{
    using namespace kvoutlineclip;
    const INT_PTR n = aOutline.GetSize();
    std::vector<CGCrossing> aCross;
    for (INT_PTR i = 0; i < n; ++i)
    {
        CGPoint x;
        if (!bIntersectSegments(aOutline[i], aOutline[(i + 1) % n], p1, p2, x))
            continue;
        // A cut through a corner meets both edges there; it counts once.
        if (!aCross.empty())
        {
            const INT_PTR r = aCross.back().nEdge;
            if (x.bNear2D(aOutline[r]) || x.bNear2D(aOutline[(r + 1) % n]))
                continue;
        }
        aCross.push_back({i, x});
    }
    // Through vertex 0 the last edge repeats the first one's crossing.
    if (aCross.size() >= 2 && aCross.back().pnt.bNear2D(aCross.front().pnt))
        aCross.pop_back();
    if (aCross.size() != 2)
        return false;
    const INT_PTR r0 = aCross[0].nEdge, r1 = aCross[1].nEdge;
    const CGPoint X0 = aCross[0].pnt, X1 = aCross[1].pnt;
    CGClipPiece a, b;
    // For a square cut through edges 0 and 2, piece A is v0, X0, X1, v3 and piece B is X0, v1, v2,
    // X1.
    for (INT_PTR i = 0; i <= r0; ++i)
        a.push_back({aOutline[i], i});
    if (!bLastNear(a, X0))
        a.push_back({X0, -1});
    // From here the piece continues along the rest of edge r1, so the point takes that edge's
    // start vertex as its record. X0 in piece B does the same for edge r0, while a point opening
    // the cut edge gets -1.
    a.push_back({X1, r1});
    for (INT_PTR i = r1 + 1; i < n; ++i)
        a.push_back({aOutline[i], i});
    b.push_back({X0, r0});
    for (INT_PTR i = r0 + 1; i <= r1; ++i)
        b.push_back({aOutline[i], i});
    if (!bLastNear(b, X1))
        b.push_back({X1, -1});
    pieceA.swap(a);
    pieceB.swap(b);
    return true;
}

EClipSide eChooseSide(const CGClipPiece& pieceA, const CGPoint& p1, const CGPoint& p2, double dKeepAngle)
{
    using namespace kvoutlineclip;
    for (const CGClipVertex& v : pieceA)
    {
        if (bPntOnSegment(p1, p2, v.pnt, dOnCut))
            continue;
        CGPoint F;
        bGetFootPntOnSegment(p1, p2, v.pnt, F);
        const double dx = v.pnt.x - F.x, dy = v.pnt.y - F.y;
        double U = 0.0;
        if (std::fabs(dx) >= dZeroDir || std::fabs(dy) >= dZeroDir)
        {
            U = std::atan2(dy, dx) * dDegPerRad;
            if (U < 0.0)
                U += 360.0;
        }
        // The match is within 0.1 degrees, so the keep angle must be square to the cut. For a cut
        // along x and a point above it, 90 keeps A and 270 keeps B; 60 fits neither side and gives
        // B.
        return bSameSideAngle(U, dKeepAngle) ? CLIP_KEEP_A : CLIP_KEEP_B;
    }
    return CLIP_A_ON_CUT;
}

void vTidyKept(CGClipPiece& kept, const CGPoint& ptIncomingFirst)
{
    // Piece B opens with X0, so X0, v1, v2, X1 becomes X1, X0, v1, v2.
    if (!kept.empty() && !kept.front().pnt.bNear2D(ptIncomingFirst))
    {
        CGClipVertex last = kept.back();
        kept.pop_back();
        last.nRecord = -1;
        kept.insert(kept.begin(), last);
    }
    // The closing pair, last and first, is not compared.
    for (size_t i = kept.size(); i-- > 1;)
        if (kept[i].pnt.bNear2D(kept[i - 1].pnt))
            kept.erase(kept.begin() + ptrdiff_t(i));
}

void vClip(CGPointArray& aOutline, const CGPoint& p1, const CGPoint& p2, double dKeepAngle)
{
    using namespace kvoutlineclip;
    if (aOutline.GetSize() == 0)
        return;
    CGClipPiece pieceA, pieceB;
    if (!bSplitByCut(aOutline, p1, p2, pieceA, pieceB))
        return;
    const EClipSide eSide = eChooseSide(pieceA, p1, p2, dKeepAngle);
    if (eSide == CLIP_A_ON_CUT)
    {
        // The outline lies along the cut: the rest of it decides whether
        // it stays whole or goes whole.
        const CGLine cut(p1, p2);
        for (const CGClipVertex& v : pieceB)
        {
            if (cut.bContains(v.pnt))
                continue;
            if (!bSameSideAngle(cut.dGetNormalAngle(v.pnt), dKeepAngle))
                aOutline.RemoveAll();
            return;
        }
        return;
    }
    CGClipPiece& kept = eSide == CLIP_KEEP_A ? pieceA : pieceB;
    vTidyKept(kept, aOutline[0]);
    // Counted after tidying, so repeated points do not use up the limit.
    if (INT_PTR(kept.size()) > nMostKeptCorners)
        return;
    aOutline.RemoveAll();
    for (const CGClipVertex& v : kept)
        aOutline.Add(v.pnt);
}
