/*
 * Decides whether two trusses are alike, with one comparator for each family of trusses. Each has
 * bAccepts to judge a candidate and bCompare to test the pair, and some also have bCheckPair for a
 * condition outside the outlines. Supports and outlines arrive as flat point lists in which points
 * 2i and 2i+1 form segment i, seen in elevation as x and z. The comparisons test the supports
 * first and then the outline, which some comparators reduce to its main lines beforehand. Staged
 * hips also need a reference truss, searched for in the document, whose stage height must agree.
 */
#include "trussedit/RComparator.h"

#include "app/KapDoc.h"
#include "bracing/AngleDeg.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/EndRise.h"
#include "roof/RSurfaceGeom.h"
#include "truss/EdgeAngles.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "roofgen/RPolicy.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Tolerances of the comparison, in model units and degrees.
constexpr double dParallelTol = 0.005;
// Differences up to a tolerance mostly count as equal, but the tests differ at the exact limit:
// some refuse above it, others already at it.
constexpr double dSizeTol = 1.0;
constexpr double dStartTol = 0.5;
constexpr double dLevelTol = 0.1;
constexpr double dOnSegmentTol = 0.05;
constexpr double dSamePntTol = 0.5;
constexpr double dCornerPntTol = 0.01;

// The division drops an odd last point, so a list of five points has two segments.
INT_PTR nSegments(const CGPointArray& a) { return a.GetSize() / 2; }

double dLengthXZ(const CGPoint& p, const CGPoint& q) { return std::hypot(q.x - p.x, q.z - p.z); }

bool bSameXZ(const CGPoint& p, const CGPoint& q)
{
    return std::fabs(p.x - q.x) < dSamePntTol && std::fabs(p.z - q.z) < dSamePntTol;
}

// Tighter than bSameXZ and in all three directions: it finds corners where segments truly meet,
// not ends that lie close together in elevation.
bool bSameXYZ(const CGPoint& p, const CGPoint& q)
{
    return std::fabs(p.x - q.x) < dCornerPntTol && std::fabs(p.y - q.y) < dCornerPntTol &&
           std::fabs(p.z - q.z) < dCornerPntTol;
}

bool bIsLevelSegment(const CGPoint& p, const CGPoint& q) { return std::fabs(p.z - q.z) < dLevelTol; }

// Plan distance in the truss's elevation (x and z) from p to the segment.
double dDistXZ(const CGPoint& p, const CGPoint& a, const CGPoint& b)
{
    return dDistPntSegment(CGPoint(p.x, p.z, 0.0), CGPoint(a.x, a.z, 0.0), CGPoint(b.x, b.z, 0.0));
}

// Whether p lies on the segment away from its two ends.
bool bOnSegmentInside(const CGPoint& p, const CGPoint& a, const CGPoint& b)
{
    // A point that coincides with an end within dSamePntTol does not count as inside. On a segment
    // from x 0 to 100 at one height, a point at 0.3 is an end and a point at 0.6 is inside.
    return dDistXZ(p, a, b) <= dOnSegmentTol && !bSameXZ(p, a) && !bSameXZ(p, b);
}

bool bMacroNumberIsSpecial(CRTruss* pA, CRTruss* pB)
{
    // Only pA is asked about the special macro, because the two numbers are already known to be
    // equal.
    return pA->nGetMacroNumber() == pB->nGetMacroNumber() && pA->bIsFromSpecialMacro();
}

bool bIsMainTruss(CRTruss* p) { return p->m_Type.m_nFamily == 0 && p->m_Type.m_nVariant == 0; }

bool bIsType(CRTruss* p, int nFamily, int nVariant)
{
    return p->m_Type.m_nFamily == nFamily && p->m_Type.m_nVariant == nVariant;
}

} // namespace

// ---- Shared helpers ---------------------------------------------------------

bool bAnglesParallel(double a, double b, double dTol) { return kvsurfgeom::bParallelDirs(a, b, dTol); }

double dGetSegmentAngle(const CGPoint& a, const CGPoint& b) { return dGetAngleDeg(a.x, a.z, b.x, b.z); }

// Gives the smaller x, or for a nearly upright segment the lower z, so the order of the two points
// does not matter. The value can thus be an x or a z, and two of them compare sensibly only after
// the angles have been found to agree.
double dGetSegmentStart(const CGPoint& a, const CGPoint& b)
{
    if (std::fabs(a.x - b.x) < dStartTol)
        return std::min(a.z, b.z);
    return std::min(a.x, b.x);
}

// Picks the end that dGetSegmentStart measures. It returns a reference to one of its arguments, so
// the points passed in must outlive the use of the result.
const CGPoint& GetSegmentFirstPnt(const CGPoint& a, const CGPoint& b)
{
    if (std::fabs(a.x - b.x) < dStartTol)
        return a.z <= b.z ? a : b;
    return a.x <= b.x ? a : b;
}

// An empty list gives 0, which makes heights measured from it absolute.
double dGetMinZ(const CGPointArray& aList)
{
    if (aList.GetSize() == 0)
        return 0.0;
    double d = aList[0].z;
    for (INT_PTR i = 1; i < aList.GetSize(); ++i)
        d = std::min(d, aList[i].z);
    return d;
}

double dGetWidthX(const CGPointArray& aList) { return dGetXExtent(aList); }

bool bIsFullWidthLevel(const CGPoint& p, const CGPoint& q, double dMinX, double dMaxX)
{
    // The line may be drawn in either direction, so both pairings of its ends with the edges are
    // tried.
    auto bNear = [](double a, double b) { return std::fabs(a - b) < dLevelTol; };
    return bIsLevelSegment(p, q) &&
           ((bNear(p.x, dMinX) && bNear(q.x, dMaxX)) || (bNear(q.x, dMinX) && bNear(p.x, dMaxX)));
}

// The indices i and k count segments, not points. The test gives the same answer with i and k
// exchanged, which vBuildMainOutline relies on.
bool bSharesEndPnt(const CGPointArray& aList, INT_PTR i, INT_PTR k)
{
    const CGPoint& p = aList[2 * i];
    const CGPoint& q = aList[2 * i + 1];
    const CGPoint& r = aList[2 * k];
    const CGPoint& s = aList[2 * k + 1];
    return bSameXZ(p, r) || bSameXZ(p, s) || bSameXZ(q, r) || bSameXZ(q, s);
}

bool bIsStagedHip(CRTruss* pTruss)
{
    return pTruss != nullptr && pTruss->m_Type.bIsHipOrHipCorner() && bIsStagePolicy(pTruss->nGetHipPolicy());
}

double dGetStageHeight(CKapDoc* pDoc, CRTruss* pTruss)
{
    CGPointArray aSupports;
    pTruss->vGetEndSupports(pDoc, aSupports, 0);
    return dGetEndRise(aSupports);
}

// ---- CRComparator -----------------------------------------------------------

bool CRComparator::bCheckPair(CRTruss*, CRTruss*) { return true; }

bool CRComparator::bCompareHeights() { return false; }

// The lists must be equally long, and each segment of A must have a counterpart in B, whatever its
// place in the list. Two empty lists match.
bool CRComparator::bSameSupports(const CGPointArray& A, const CGPointArray& B)
{
    if (A.GetSize() != B.GetSize())
        return false;
    for (INT_PTR i = 0; i < nSegments(A); ++i)
        if (!bHasSupport(A, i, B))
            return false;
    return true;
}

bool CRComparator::bHasSupport(const CGPointArray& A, INT_PTR i, const CGPointArray& B)
{
    const CGPoint& p = A[2 * i];
    const CGPoint& q = A[2 * i + 1];
    const double wA = std::fabs(p.x - q.x);
    // Heights are measured from the lowest support of each truss, so trusses on different levels
    // can match. Supports at 0 and 300 agree with supports at 2500 and 2800, since both pairs give
    // 0 and 300.
    const double dBaseA = dGetMinZ(A), dBaseB = dGetMinZ(B);
    for (INT_PTR k = 0; k < nSegments(B); ++k)
    {
        const CGPoint& r = B[2 * k];
        const CGPoint& s = B[2 * k + 1];
        const double wB = std::fabs(r.x - s.x);
        // Widths are compared only when both exceed dSizeTol. A narrower support counts as a mere
        // point and may match one of any width.
        if (wA > dSizeTol && wB > dSizeTol && std::fabs(wA - wB) > dSizeTol)
            continue;
        // One aligned side is enough; the segment is passed over only when both its first and its
        // second points are apart.
        if (std::fabs(p.x - r.x) > dSizeTol && std::fabs(q.x - s.x) > dSizeTol)
            continue;
        if (!(std::fabs((p.z - dBaseA) - (r.z - dBaseB)) < dSizeTol))
            continue;
        return true;
    }
    return false;
}

bool CRComparator::bSameOutline(const CGPointArray& A, const CGPointArray& B)
{
    if (A.GetSize() != B.GetSize())
        return false;
    for (INT_PTR i = 0; i < nSegments(A); ++i)
        if (!bHasSameSegment(A[2 * i], A[2 * i + 1], B))
            return false;
    return true;
}

bool CRComparator::bHasSameSegment(const CGPoint& p, const CGPoint& q, const CGPointArray& B)
{
    // The outline segment is described by angle, length and start, so its position in the list
    // plays no part.
    const double dAngle = dGetSegmentAngle(p, q);
    const double dLength = dLengthXZ(p, q);
    const double dStart = dGetSegmentStart(p, q);
    const bool bHeights = bCompareHeights();
    for (INT_PTR k = 0; k < nSegments(B); ++k)
    {
        const CGPoint& r = B[2 * k];
        const CGPoint& s = B[2 * k + 1];
        if (!bAnglesParallel(dAngle, dGetSegmentAngle(r, s), dParallelTol))
            continue;
        if (std::fabs(dLength - dLengthXZ(r, s)) > dSizeTol)
            continue;
        if (std::fabs(dStart - dGetSegmentStart(r, s)) > dStartTol)
            continue;
        // Without this test, level lines from x 0 to 100 at heights 0 and 400 match, as their
        // angle, length and start agree. With heights compared, the difference of 400 rules them
        // out.
        if (bHeights && std::fabs(GetSegmentFirstPnt(p, q).z - GetSegmentFirstPnt(r, s).z) > dStartTol)
            continue;
        return true;
    }
    return false;
}

// The segment iOwn is left out, since the point belongs to it. A true result marks a line that
// ends part way along another, which vBuildMainOutline drops.
bool CRComparator::bEndOnOtherSegment(const CGPoint& p, const CGPointArray& aList, INT_PTR iOwn)
{
    for (INT_PTR k = 0; k < nSegments(aList); ++k)
        if (k != iOwn && bOnSegmentInside(p, aList[2 * k], aList[2 * k + 1]))
            return true;
    return false;
}

bool CRComparator::bCarriesOthers(const CGPointArray& aList, INT_PTR iSegment)
{
    const CGPoint& a = aList[2 * iSegment];
    const CGPoint& b = aList[2 * iSegment + 1];
    int nCarried = 0;
    for (INT_PTR k = 0; k < nSegments(aList); ++k)
    {
        if (k == iSegment)
            continue;
        const CGPoint& r = aList[2 * k];
        const CGPoint& s = aList[2 * k + 1];
        // A segment counts when its lower end stands inside the line and its other end is higher.
        // One that hangs down from the line is not carried by it.
        if ((bOnSegmentInside(r, a, b) && s.z > r.z) || (bOnSegmentInside(s, a, b) && r.z > s.z))
            ++nCarried;
    }
    // One standing segment is not enough; two are needed before the line is taken for a ceiling.
    return nCarried > 1;
}

// Copies the segments to aResult without the full-width ties, then lengthens the lines that stood
// on a removed tie out to the edge of the truss. The lists must be separate arrays, since aResult
// grows while aList is read.
void CRComparator::vStripLevelLines(const CGPointArray& aList, CGPointArray& aResult)
{
    if (aList.GetSize() == 0)
        return;
    double dMinX = aList[0].x, dMaxX = aList[0].x;
    for (INT_PTR i = 1; i < aList.GetSize(); ++i)
    {
        dMinX = std::min(dMinX, aList[i].x);
        dMaxX = std::max(dMaxX, aList[i].x);
    }
    std::vector<double> aLevels;
    // Points already in aResult belong to the caller; the second pass starts behind them and
    // leaves them alone.
    const INT_PTR nFirst = aResult.GetSize();
    for (INT_PTR i = 0; i < nSegments(aList); ++i)
    {
        const CGPoint& p = aList[2 * i];
        const CGPoint& q = aList[2 * i + 1];
        // A tie across the whole truss that carries webs is the ceiling,
        // which the design keeps whatever the truss above it does.
        if (bIsFullWidthLevel(p, q, dMinX, dMaxX) && bCarriesOthers(aList, i))
        {
            aLevels.push_back(p.z);
            continue;
        }
        aResult.Add(p);
        aResult.Add(q);
    }
    if (aLevels.empty())
        return;
    for (INT_PTR i = nFirst; i + 1 < aResult.GetSize(); i += 2)
    {
        CGPoint& p = aResult[i];
        CGPoint& q = aResult[i + 1];
        if (!(std::fabs(p.z - q.z) >= dLevelTol))
            continue;
        CGPoint& ptLow = p.z < q.z ? p : q;
        const CGPoint& ptHigh = p.z < q.z ? q : p;
        const bool bOnLevel = std::any_of(aLevels.begin(), aLevels.end(),
                                          [&](double z) { return std::fabs(ptLow.z - z) < dLevelTol; });
        if (!bOnLevel)
            continue;
        // The line is carried on along its own slope to the edge on its low side. With the edge at
        // x 0, a rafter from (50, 0) to (500, 450) gets its low end moved to (0, -50). Both values
        // are worked out before ptLow is changed, because the slope depends on the old point.
        const double x = ptLow.x < ptHigh.x ? dMinX : dMaxX;
        const double z = dInterpolateY(ptLow.x, ptLow.z, ptHigh.x, ptHigh.z, x);
        ptLow.x = x;
        ptLow.z = z;
    }
}

// Reduces a truss to its main lines in three steps: ties across the full width go, then segments
// that end inside another, then segments that touch no other. Trusses that differ only in their
// webs can thus share an outline.
void CRComparator::vBuildMainOutline(const CGPointArray& aList, CGPointArray& aOutline)
{
    CGPointArray aTemp;
    vStripLevelLines(aList, aTemp);
    CGPointArray aKept;
    for (INT_PTR i = 0; i < nSegments(aTemp); ++i)
    {
        const CGPoint& p = aTemp[2 * i];
        const CGPoint& q = aTemp[2 * i + 1];
        if (bEndOnOtherSegment(p, aTemp, i) || bEndOnOtherSegment(q, aTemp, i))
            continue;
        aKept.Add(p);
        aKept.Add(q);
    }
    // A single remaining segment has no partner to touch and would be removed by this pass, so it
    // is kept as it is.
    if (nSegments(aKept) >= 2)
    {
        for (INT_PTR i = 0; i < nSegments(aKept);)
        {
            bool bJoined = false;
            // After a removal i stays put, because the next segment has moved into its place. One
            // pass is enough: a segment that touches no other takes no connection away when it
            // goes.
            for (INT_PTR k = 0; k < nSegments(aKept) && !bJoined; ++k)
                bJoined = k != i && bSharesEndPnt(aKept, i, k);
            if (bJoined)
                ++i;
            else
                aKept.RemoveAt(2 * i, 2);
        }
    }
    aOutline.vAppend(aKept);
}

// ---- CRStdComparator ----------------------------------------------------------

bool CRStdComparator::bAccepts(CRTruss* pCandidate) { return !bIsStagedHip(pCandidate); }

bool CRStdComparator::bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                               CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd)
{
    if (pReference->m_Type.bIsHipMonoOrPlatedFrame() && pReference->bHasReturn() != pCandidate->bHasReturn())
        return false;
    if (!bSameSupports(aRefWall, aCandWall))
        return false;
    // Beams and such timber are settled by length alone, within 0.1, and their outlines are not
    // looked at.
    if (pReference->m_Type.bIsBeamOrNonRafterTimber())
        return bNearlyEqual(pReference->dGetLength(), pCandidate->dGetLength(), 0.1);
    // Must be set before bSameOutline, which reaches bCompareHeights without any argument that
    // names the truss.
    m_pReference = pReference;
    return bSameOutline(aRefEnd, aCandEnd);
}

bool CRStdComparator::bCompareHeights() { return m_pReference != nullptr && bIsType(m_pReference, 0, 7); }

// ---- CRMonoComparator ---------------------------------------------------------

bool CRMonoComparator::bAccepts(CRTruss* pCandidate) { return pCandidate->m_Type.bIsHipMonoOrPlatedFrame(); }

bool CRMonoComparator::bCheckPair(CRTruss* pReference, CRTruss* pCandidate)
{
    // The hip raft measure is not part of the outlines that bCompare receives, so the pair is
    // tested for it here.
    return !(std::fabs(pReference->dGetHipRaftBC() - pCandidate->dGetHipRaftBC()) > dSizeTol);
}

bool CRMonoComparator::bSkipLengthCheck(CRTruss* pReference, CRTruss* pCandidate)
{
    // Flying rafters make the first segment's length follow the overhang,
    // except on the macros that lay their monos out to one length.
    return m_pDoc != nullptr && m_pDoc->nGetCommonInt(55) != 0 && !bMacroNumberIsSpecial(pReference, pCandidate);
}

bool CRMonoComparator::bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                                CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd)
{
    if (pReference->bHasReturn() != pCandidate->bHasReturn() || !bSameSupports(aRefWall, aCandWall))
        return false;
    const INT_PTR n = aRefEnd.GetSize();
    // Only outlines of one or two segments can match here. They are compared by position, first
    // with first and second with second, so the order in the lists matters, unlike in
    // bSameOutline.
    if (aCandEnd.GetSize() != n || (n != 2 && n != 4))
        return false;
    if (!bAnglesParallel(dGetSegmentAngle(aRefEnd[0], aRefEnd[1]), dGetSegmentAngle(aCandEnd[0], aCandEnd[1]),
                         dParallelTol))
        return false;
    if (n == 4 && !bAnglesParallel(dGetSegmentAngle(aRefEnd[2], aRefEnd[3]),
                                   dGetSegmentAngle(aCandEnd[2], aCandEnd[3]), dParallelTol))
        return false;
    if (!bSkipLengthCheck(pReference, pCandidate) &&
        std::fabs(aRefEnd[0].dDist(aRefEnd[1]) - aCandEnd[0].dDist(aCandEnd[1])) > dSizeTol)
        return false;
    // With two segments the larger x of their second points must agree as well: 4000 against
    // 4000.8 passes, 4000 against 4002 does not.
    if (n == 4)
        return !(std::fabs(std::max(aRefEnd[1].x, aRefEnd[3].x) - std::max(aCandEnd[1].x, aCandEnd[3].x)) >
                 dSizeTol);
    return true;
}

// ---- CRCeilingComparator ------------------------------------------------------

bool CRCeilingComparator::bAccepts(CRTruss* pCandidate)
{
    return bIsType(pCandidate, 5, 1) || bIsType(pCandidate, 5, 14);
}

bool CRCeilingComparator::bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                                   CRTruss* pCandidate, const CGPointArray& aCandWall,
                                   const CGPointArray& aCandEnd)
{
    if (!bSameSupports(aRefWall, aCandWall))
        return false;
    const double dWidth = dGetWidthX(aRefEnd);
    // Only the extent in x is compared, not the single segments, so ceilings whose lines are
    // divided differently can still match.
    if (std::fabs(dWidth - dGetWidthX(aCandEnd)) > dSizeTol)
        return false;
    // A ceiling without a bearing run is told apart by its length alone.
    if (dWidth < dSizeTol)
        return !(std::fabs(pReference->dGetLength() - pCandidate->dGetLength()) > dSizeTol);
    return true;
}

// ---- CRMainComparator ---------------------------------------------------------

bool CRMainComparator::bAccepts(CRTruss* pCandidate) { return bIsMainTruss(pCandidate); }

bool CRMainComparator::bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                                CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd)
{
    if (!bSameSupports(aRefWall, aCandWall))
        return false;
    // The dormer types are compared index by index. As they agree from here on, both trusses take
    // the same branch of vOutline below.
    if (pReference->nGetDormerType(0) != pCandidate->nGetDormerType(0) ||
        pReference->nGetDormerType(1) != pCandidate->nGetDormerType(1))
        return false;
    auto vOutline = [](CRTruss* p, const CGPointArray& aEnd, CGPointArray& aOut) {
        // With type 10 at either index the outline is compared whole, including the webs and ties
        // that vBuildMainOutline would take away.
        if (p->nGetDormerType(0) == 10 || p->nGetDormerType(1) == 10)
            aOut.vAppend(aEnd);
        else
            vBuildMainOutline(aEnd, aOut);
    };
    CGPointArray aRefOutline, aCandOutline;
    vOutline(pReference, aRefEnd, aRefOutline);
    vOutline(pCandidate, aCandEnd, aCandOutline);
    return bSameOutline(aRefOutline, aCandOutline);
}

// ---- CRMainHipcornerComparator --------------------------------------------------

bool CRMainHipcornerComparator::bAccepts(CRTruss* pCandidate) { return bIsMainTruss(pCandidate); }

bool CRMainHipcornerComparator::bCompare(CRTruss*, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                                         CRTruss*, const CGPointArray& aCandWall, const CGPointArray& aCandEnd)
{
    if (!bSameSupports(aRefWall, aCandWall))
        return false;
    CGPointArray aRefOutline, aCandOutline;
    vBuildCornerOutline(aRefEnd, aRefOutline);
    vBuildCornerOutline(aCandEnd, aCandOutline);
    return bSameOutline(aRefOutline, aCandOutline);
}

// Returns the first level segment in list order, or -1. The tolerance is dSizeTol, wider than the
// one bIsLevelSegment uses.
INT_PTR CRMainHipcornerComparator::nFindLevelSegment(const CGPointArray& aList)
{
    for (INT_PTR i = 0; i < nSegments(aList); ++i)
        if (std::fabs(aList[2 * i].z - aList[2 * i + 1].z) < dSizeTol)
            return i;
    return -1;
}

INT_PTR CRMainHipcornerComparator::nFindJoinedSegment(const CGPointArray& aList, INT_PTR a)
{
    const CGPoint& p = aList[2 * a];
    const CGPoint& q = aList[2 * a + 1];
    for (INT_PTR k = 0; k < nSegments(aList); ++k)
    {
        if (k == a)
            continue;
        const CGPoint& r = aList[2 * k];
        const CGPoint& s = aList[2 * k + 1];
        // r shared with one end of a, s free and not a's other end; or the reverse.
        if ((bSameXYZ(r, p) && !bSameXYZ(s, q)) || (bSameXYZ(r, q) && !bSameXYZ(s, p)) ||
            (bSameXYZ(s, p) && !bSameXYZ(r, q)) || (bSameXYZ(s, q) && !bSameXYZ(r, p)))
            return k;
    }
    return -1;
}

// Replaces a level segment and the segment joined to it by one line: the joined one is carried on
// along its slope until it stands plumb with the level one's free end. A level line from (0, 300)
// to (200, 300) followed by a slope to (500, 600) becomes one line from (0, 100) to (500, 600).
void CRMainHipcornerComparator::vBuildCornerOutline(const CGPointArray& aList, CGPointArray& aOutline)
{
    const INT_PTR a = nFindLevelSegment(aList);
    const INT_PTR b = a >= 0 ? nFindJoinedSegment(aList, a) : -1;
    // A negative b covers both a missing level segment and one that nothing joins; the outline is
    // then passed on unchanged.
    if (b < 0)
    {
        aOutline.vAppend(aList);
        return;
    }
    const CGPoint& ap = aList[2 * a];
    const CGPoint& aq = aList[2 * a + 1];
    const CGPoint& bp = aList[2 * b];
    const CGPoint& bq = aList[2 * b + 1];
    // The shared corner is s, the far end of the joined segment is g and the free end of the level
    // one is f, whichever way the two were drawn.
    const bool bFirstShared = bSameXYZ(bp, ap) || bSameXYZ(bp, aq);
    const CGPoint& s = bFirstShared ? bp : bq;
    const CGPoint& g = bFirstShared ? bq : bp;
    const CGPoint& f = bSameXYZ(s, ap) ? aq : ap;
    double kx = 0.0, kz = 0.0;
    // A result of 0 means no crossing with the plumb line through f, as when the joined segment is
    // upright itself.
    if (iIntersectDirs(f.x, f.z, 90.0, s.x, s.z, dGetSegmentAngle(s, g), kx, kz) == 0)
    {
        aOutline.vAppend(aList);
        return;
    }
    for (INT_PTR i = 0; i < nSegments(aList); ++i)
    {
        if (i == a)
            continue;
        if (i == b)
        {
            aOutline.Add(CGPoint(kx, s.y, kz));
            aOutline.Add(g);
            continue;
        }
        aOutline.Add(aList[2 * i]);
        aOutline.Add(aList[2 * i + 1]);
    }
}

// ---- CRStagedHipComparator ------------------------------------------------------

bool CRStagedHipComparator::bAccepts(CRTruss* pCandidate) { return bIsStagedHip(pCandidate); }

bool CRStagedHipComparator::bCheckPair(CRTruss* pReference, CRTruss* pCandidate)
{
    CRTruss* pRefStage = pGetStageReference(pReference);
    CRTruss* pCandStage = pGetStageReference(pCandidate);
    // A truss without a reference cannot be judged, so the pair is refused rather than taken as
    // equal.
    if (pRefStage == nullptr || pCandStage == nullptr)
        return false;
    return std::fabs(dGetStageHeight(m_pDoc, pRefStage) - dGetStageHeight(m_pDoc, pCandStage)) < dSizeTol;
}

bool CRStagedHipComparator::bHasSameDirection(const CGPoint& p, const CGPoint& q, const CGPointArray& B)
{
    const double a = dAngleMinus180To180(dGetSegmentAngle(p, q));
    for (INT_PTR k = 0; k < nSegments(B); ++k)
    {
        const double d = std::fabs(a - dAngleMinus180To180(dGetSegmentAngle(B[2 * k], B[2 * k + 1])));
        // Near the ends of the range equal directions differ by almost 360: 179.98 and -179.98 are
        // 359.96 apart and still count as one. Opposite directions differ by 180 and do not match,
        // so the order of a segment's points matters here.
        if (d < 0.1 || std::fabs(d - 360.0) < 0.1)
            return true;
    }
    return false;
}

bool CRStagedHipComparator::bCompare(CRTruss*, const CGPointArray& aRefWall, const CGPointArray& aRefEnd, CRTruss*,
                                     const CGPointArray& aCandWall, const CGPointArray& aCandEnd)
{
    if (!bSameSupports(aRefWall, aCandWall) || aRefEnd.GetSize() != aCandEnd.GetSize())
        return false;
    // Equal directions say nothing about size, so the overall width is what ties the two outlines
    // to the same scale.
    if (std::fabs(dGetWidthX(aRefEnd) - dGetWidthX(aCandEnd)) > dSizeTol)
        return false;
    for (INT_PTR i = 0; i < nSegments(aRefEnd); ++i)
        if (!bHasSameDirection(aRefEnd[2 * i], aRefEnd[2 * i + 1], aCandEnd))
            return false;
    return true;
}

// Orders the trusses by the distance of their first point along the ray, negative behind its
// start. The trusses passed in run square to the ray, so another point of theirs would give nearly
// the same place. Equal places keep their earlier order.
void CRStagedHipComparator::vSortAlongRay(CObArray& aTrusses, const CGPoint& ptFrom, double dAngle)
{
    const double ux = dCosDeg(dAngle), uy = dSinDeg(dAngle);
    auto dPlace = [&](CObject* p) {
        const CGPoint& a = *static_cast<CRTruss*>(p)->pGetPnt(0);
        return (a.x - ptFrom.x) * ux + (a.y - ptFrom.y) * uy;
    };
    std::vector<CObject*> aSorted(aTrusses.GetData(), aTrusses.GetData() + aTrusses.GetSize());
    std::stable_sort(aSorted.begin(), aSorted.end(), [&](CObject* a, CObject* b) { return dPlace(a) < dPlace(b); });
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        aTrusses[i] = aSorted[size_t(i)];
}

// Collects the trusses on both sides of pTruss that follow without a wide gap. It needs aCollected
// sorted along the ray, leaves pTruss itself out, and adds nothing when pTruss is not in the list.
void vGetNeighbourRun(const CObArray& aCollected, CRTruss* pTruss, CObArray& aRun)
{
    INT_PTR iOwn = -1;
    for (INT_PTR i = 0; i < aCollected.GetSize() && iOwn < 0; ++i)
        if (aCollected[i] == pTruss)
            iOwn = i;
    if (iOwn < 0)
        return;
    CGLine ownExtent;
    pTruss->GetExtentLine(ownExtent);
    const double dStep = 1.2 * pTruss->dGetLoadCC();
    for (INT_PTR nDir : {-1, 1})
    {
        int k = 1;
        for (INT_PTR j = iOwn + nDir; j >= 0 && j < aCollected.GetSize(); j += nDir, ++k)
        {
            auto* pNext = static_cast<CRTruss*>(aCollected[j]);
            CGLine extent;
            pNext->GetExtentLine(extent);
            const CGPoint ptMid = extent.GetMidPnt();
            // The limit grows with the number of steps from pTruss. At a spacing of 1200 the step
            // is 1440, so neighbours at 1200 and 2400 pass, while a third at 4900 exceeds 4320 and
            // ends the run on that side.
            if (ownExtent.dDistToLine(ptMid) > k * dStep)
                break;
            aRun.Add(pNext);
        }
    }
}

// Finds the truss whose height sets the stage: the truss itself when it has a return, else the
// nearest girder, else the lowest of its neighbours. Null means that no stage can be told, and
// bCheckPair then refuses the pair.
CRTruss* CRStagedHipComparator::pGetStageReference(CRTruss* pTruss)
{
    if (pTruss->bHasReturn())
        return pTruss;
    if (m_pDoc == nullptr)
        return nullptr;
    const CGPoint& a = *pTruss->pGetPnt(0);
    const CGPoint& b = *pTruss->pGetPnt(1);
    const CGPoint m((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, 0.0);
    const double dAngle = pTruss->dGetAngle();
    // The ray starts at the middle of the truss in plan and runs square to it, so it crosses the
    // parallel trusses beside it.
    const double r = dAngle + 90.0;
    // A stage stands on a girder and beside trusses of its own storey: the
    // floor below's lying across the ray in plan stage nothing above while
    // storeys are kept apart.
    CObArray aCollected;
    CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* p = aTrusses.pGetTruss(i);
        CGPoint x;
        if (p == nullptr || !m_pDoc->bOnOneStorey(pTruss, p) || !bAnglesParallel(p->dGetAngle(), dAngle, dParallelTol) ||
            !bIntersectSegmentRay(*p->pGetPnt(0), *p->pGetPnt(1), m, r, x))
            continue;
        aCollected.Add(p);
    }
    // The sorting must come before the search for a main truss in between and before
    // vGetNeighbourRun, since both read neighbours from the order of the list.
    vSortAlongRay(aCollected, m, r);

    const double h = dGetStageHeight(m_pDoc, pTruss);
    CRTruss* pGirder = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aCollected.GetSize(); ++i)
    {
        auto* p = static_cast<CRTruss*>(aCollected[i]);
        CGPoint x;
        if (!p->bHasReturn() || !p->m_Type.bIsHipOrHipCorner() ||
            !bIntersectSegmentRay(*p->pGetPnt(0), *p->pGetPnt(1), m, r, x) || dGetStageHeight(m_pDoc, p) > h + 5.0)
            continue;
        // The girder nearest to the middle wins, among those no more than 5 above this truss's own
        // stage height: at 300, a girder at 304 qualifies and one at 306 does not.
        const double d = x.dDist(m);
        if (pGirder == nullptr || d < dBest)
        {
            pGirder = p;
            dBest = d;
        }
    }
    if (pGirder != nullptr)
    {
        INT_PTR iOwn = -1, iGirder = -1;
        for (INT_PTR i = 0; i < aCollected.GetSize(); ++i)
        {
            if (aCollected[i] == pTruss)
                iOwn = i;
            if (aCollected[i] == pGirder)
                iGirder = i;
        }
        // Without its own place in the list, the stretch between truss and girder cannot be
        // examined.
        if (iOwn < 0)
            return nullptr;
        // A main truss between them carries the stage itself.
        for (INT_PTR i = std::min(iOwn, iGirder) + 1; i < std::max(iOwn, iGirder); ++i)
            if (bIsMainTruss(static_cast<CRTruss*>(aCollected[i])))
                return nullptr;
        return pGirder;
    }
    // With no girder found, the lowest stage height in the unbroken run of neighbours decides. The
    // first of equal heights is kept, and an empty run gives null.
    CObArray aRun;
    vGetNeighbourRun(aCollected, pTruss, aRun);
    CRTruss* pLowest = nullptr;
    double dLowest = 0.0;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
    {
        auto* p = static_cast<CRTruss*>(aRun[i]);
        const double d = dGetStageHeight(m_pDoc, p);
        if (pLowest == nullptr || d < dLowest)
        {
            pLowest = p;
            dLowest = d;
        }
    }
    return pLowest;
}
