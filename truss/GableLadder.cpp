// The gable ladder of a truss: its segments along the designed top chords,
// their joining, clipping and nogging counts, its timber size, plan
// rectangle and overall lengths, and its sections of the design file.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "bracing/RWallStrapHelper.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/RZolJoint.h"
#include "designlink/TrussDesignQueries.h"
#include "designlink/TrussMarks.h"
#include "loads/RTrussAuxData.h"
#include "platform/brelutils/LadderLines.h"
#include "platform/gl/GLCalls.h"
#include "roof/RoofQueries.h"
#include "roof/TanDeg.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "trussdata/RChord.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RExchangeSections.h"
#include "trussedit/RDesignLinks.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "view3d/RSolid.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvladder
{
// Two sections of the design file. The first carries the settings that vExchangeLadder reads and
// writes; the second takes results that are only written here: the counts and the overall length.
constexpr LPCTSTR kSection = "Ladder";
constexpr LPCTSTR kDetail = "GableLadderDetail";

// Slope of a 3D line in degrees, 0 for a line without length.
double dSlope(const CGLine& line)
{
    // The plan length is not negative, so the angle comes out between -90 and 90 and is then
    // brought into the full circle: a line falling at 22.5 degrees is reported as 337.5, not
    // -22.5.
    const double dz = line.m_ptEnd.z - line.m_ptStart.z, dp = line.dLength2D();
    if (std::fabs(dz) < 0.0001 && dp < 0.0001)
        return 0.0;
    return kvdeg::dNorm360(std::atan2(dz, dp) * kvdeg::kDegPerRad);
}

// Decides whether a slope counts as level or upright, which in vExchangeLadder leaves out the
// allowance for the end cut.
bool bNearMultipleOf90(double a)
{
    // The remainder is tested at both ends of its range, since a slope just short of a multiple
    // leaves almost 90: 359.997 gives 89.997, which only the second test catches.
    const double r = std::fmod(std::fabs(a), 90.0);
    return r < 0.005 || 90.0 - r < 0.005;
}

CString strF(LPCTSTR pszFormat, double d) { return strDesignFormat(pszFormat, d); }

// The segment chains of the merged lines hold touching segments.
bool bTouches(const CGLine& a, const CGLine& b) { return a.m_ptEnd.dDist3D(b.m_ptStart) <= 0.1; }

}

// Depth of the chord measured square to its main line, at the start for iEnd 0 and at the end for
// any other value. An outline of fewer than three points, or a main line shorter than 0.1, gives
// the fixed 97.0, so two such chords compare as equally deep and can still be joined.
double dGetChordDepthAtEnd(const CRChord& chord, int iEnd)
{
    const CGPointArray& a = chord.m_DesignOutline.m_aPnts;
    const INT_PTR n = a.GetSize();
    if (n < 3)
        return 97.0;
    // The main line runs from the first to the last outline point in the
    // design plane (x, z); the point beside it at the end gives the depth.
    const CGPoint p(a[0].x, a[0].z), q(a[n - 1].x, a[n - 1].z);
    const double L = p.dDist(q);
    if (L < 0.1)
        return 97.0;
    // This point keeps its design coordinates, with the height in z, while p and q carry the
    // height in y; the mixed terms below are therefore intended.
    const CGPoint& r = iEnd == 0 ? a[1] : a[n - 2];
    // Twice the area of the triangle p, q, r over its base is its height. With p at (0, 0), q at
    // (1000, 0) and r at (0, 120) that is 120000 / 1000 = 120.
    return std::fabs((q.x - p.x) * (r.z - p.y) - (q.y - p.y) * (r.x - p.x)) / L;
}

// Collects one segment per usable chord, in the design coordinates of the truss;
// nGetLadderSegmentsAlong moves them into the model. The segments keep plain pointers to the
// chords, so the truss has to outlive the list.
int nGetChordSegments(const CRTruss& truss, CRLadderSegmentAr& aSegments)
{
    aSegments.RemoveAll();
    // Kind 1 goes in first and kinds 2 and 3 after it, each group in the order of the chord list.
    // The order matters, because joining and merging compare neighbours in the list and nothing
    // else.
    for (int nPass = 0; nPass < 2; ++nPass)
        for (INT_PTR i = 0; i < truss.m_aChords.GetSize(); ++i)
        {
            auto* pChord = static_cast<CRChord*>(truss.m_aChords[i]);
            if (pChord == nullptr)
                continue;
            const int k = pChord->m_nMemberKind;
            if (nPass == 0 ? k != 1 : (k != 2 && k != 3))
                continue;
            const CGPointArray& a = pChord->m_DesignOutline.m_aPnts;
            if (a.GetSize() < 2)
                continue;
            CRLadderSegment seg;
            seg.m_Line.vSet(a[0], a[a.GetSize() - 1]);
            seg.m_pFirst = seg.m_pLast = pChord;
            aSegments.Add(seg);
        }
    return (int)aSegments.GetSize();
}

// Joins neighbouring segments that continue each other in a straight line, so that noggings are
// spaced over the whole run and not afresh from each chord. The return value tells whether the
// list changed.
bool bJoinLadderSegments(CRLadderSegmentAr& aSegments)
{
    bool bJoined = false;
    // After a join the scan starts again from the front, as the longer segment may now join its
    // next neighbour: A, B, C becomes AB, C and then ABC. Each restart has removed one segment, so
    // the loop ends.
    for (bool bAgain = true; bAgain;)
    {
        bAgain = false;
        for (INT_PTR i = 0; i + 1 < aSegments.GetSize(); ++i)
        {
            CRLadderSegment& a = aSegments[i];
            const CRLadderSegment& b = aSegments[i + 1];
            CGLine joined;
            // Segments that do not continue each other are left as they are; the index moves on
            // and the pair stays two entries.
            if (!bJoinCollinear3D(a.m_Line, b.m_Line, joined))
                continue;
            // The joined line starts at the end of the first segment that
            // does not touch and ends at the second's, whichever way each
            // segment runs; the chords at the touching ends meet there.
            const bool bFirstEndTouches = joined.m_ptStart.dDist3D(a.m_Line.m_ptStart) == 0.0;
            // The comparison with exactly 0.0 relies on the joined line carrying over the
            // segment's own end point unchanged. A recomputed point, however close, would be taken
            // for a segment that runs the other way.
            const bool bSecondStartTouches = joined.m_ptEnd.dDist3D(b.m_Line.m_ptEnd) == 0.0;
            CRChord* pTouchA = bFirstEndTouches ? a.m_pLast : a.m_pFirst;
            CRChord* pTouchB = bSecondStartTouches ? b.m_pFirst : b.m_pLast;
            if (pTouchA == nullptr || pTouchB == nullptr)
                continue;
            // A ladder timber changes where its chord's depth changes.
            if (std::fabs(dGetChordDepthAtEnd(*pTouchA, bFirstEndTouches ? 1 : 0) -
                          dGetChordDepthAtEnd(*pTouchB, bSecondStartTouches ? 0 : 1)) > 0.5)
                continue;
            // Both outer chords are read before the first segment is overwritten below. They
            // become the ends of the joined segment and are what the next round compares.
            CRChord* pOuterA = bFirstEndTouches ? a.m_pFirst : a.m_pLast;
            CRChord* pOuterB = bSecondStartTouches ? b.m_pLast : b.m_pFirst;
            a.m_Line = joined;
            a.m_pFirst = pOuterA;
            a.m_pLast = pOuterB;
            // Removing the entry ends the use of the references a and b, so the inner loop is left
            // at once and the scan restarts with fresh ones.
            aSegments.RemoveAt(i + 1);
            bJoined = bAgain = true;
            break;
        }
    }
    return bJoined;
}

// Chains the segments into longer lines, which bGetPitchRatio later uses to place a segment.
// Unlike the joining above it looks neither at slope nor at chord depth: touching ends are enough,
// and the line then runs straight from the first start to the last end. False means there was no
// segment.
bool bMergeSegmentLines(const CRLadderSegmentAr& aSegments, CArray<CGLine, const CGLine&>& aLines)
{
    aLines.RemoveAll();
    for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
    {
        const CGLine& l = aSegments[i].m_Line;
        if (aLines.GetSize() > 0 && kvladder::bTouches(aLines[aLines.GetSize() - 1], l))
            aLines[aLines.GetSize() - 1].m_ptEnd = l.m_ptEnd;
        else
            aLines.Add(l);
    }
    return aLines.GetSize() > 0;
}

// Cuts a segment to the stretch covered by the placement line, measured in plan. The result keeps
// the direction of the segment whichever way the placement runs, and the heights follow because
// the same ratios are applied to the 3D vector.
void ClipToPlacement(CGLine& result, const CGLine& segment, const CGLine& placement)
{
    const double Lp = segment.dLength2D();
    // A segment without plan length gives ratio 0 for both ends, so an upright one is cut down to
    // its start point instead of dividing by zero.
    auto dRatio = [&](const CGPoint& p) { return Lp < 0.1 ? 0.0 : segment.dGetStation(p) / Lp; };
    double r0 = dRatio(placement.m_ptStart), r1 = dRatio(placement.m_ptEnd);
    if (r0 > r1)
        std::swap(r0, r1);
    // For a segment from 0 to 6000 and a placement from 1500 to 9000 the ratios are 0.25 and 1.5,
    // the second held at 1, which leaves 1500 to 6000. Without overlap both ratios land on the
    // same end and the result has no length.
    r0 = std::clamp(r0, 0.0, 1.0);
    r1 = std::clamp(r1, 0.0, 1.0);
    const CGPoint d = segment.m_ptEnd - segment.m_ptStart;
    result.vSet(segment.m_ptStart + d * r0, segment.m_ptStart + d * r1);
}

namespace kvladder
{
// Spaces of the nogging rule on a segment of the plan and 3D lengths.
int nSpaces(double Lp, double L3, double dWidth, double dCentres, double& dStep, double& dFree, double& k)
{
    // The factor is the cosine of the slope. Centres are measured along the slope but counted in
    // plan: 4000 in plan and 5000 in 3D give 0.8, so centres of 600 become steps of 480.
    k = L3 <= 0.05 ? 0.0 : Lp / L3;
    dStep = k * dCentres;
    // The width of one nogging comes off first, because the steps run between like edges of the
    // first and last nogging. It is negative when the segment is shorter in plan than the timber
    // is wide.
    dFree = Lp - dWidth;
    // With a width of 45, 3955 / 480 = 8.24 makes 8 spaces. A step of zero, from a segment without
    // length or from centres of zero, gives no space instead of a division by zero; a negative
    // free length rounds down to a negative count.
    return dStep == 0.0 ? 0 : int(std::floor(dFree / dStep));
}
}

// Returns the number of spaces, so the number of noggings is one more. The step and the end
// distance handed back are plan lengths.
int nCountNoggins(const CRTruss& truss, const CGPoint& ptStart, const CGPoint& ptEnd, double& dStep, double& dEndDist)
{
    const CGLine line(ptStart, ptEnd);
    double dFree = 0.0, k = 0.0;
    const int n = kvladder::nSpaces(line.dLength2D(), line.dLength(), truss.dGetLadderTimberWidth(),
                                    truss.m_dNoggingCentres, dStep, dFree, k);
    // What the whole steps leave over is shared between both ends: 3955 - 8 * 480 = 115 leaves
    // 57.5 at each.
    dEndDist = (dFree - n * dStep) / 2.0;
    return n;
}

// The same rule as nCountNoggins, but with the sizes of the specification and on the clipped
// segment. If 10 or less remains it returns false and leaves the three results untouched, so the
// caller has to preset them.
bool bGetSegmentNoggins(const CLadderSpecification& ladder, const CGLine& placement, const CGLine& segment, int& nCount,
                        int& nInterCount, double& dEndDist)
{
    CGLine clipped;
    ClipToPlacement(clipped, segment, placement);
    if (clipped.dLength() <= 10.0)
        return false;
    double dStep = 0.0, dFree = 0.0, k = 0.0;
    const int n = kvladder::nSpaces(clipped.dLength2D(), clipped.dLength(), ladder.GetTimberWidth(),
                                    ladder.GetNogginCentres(), dStep, dFree, k);
    // Here the end distance is turned back into a length along the slope: 57.5 in plan at a factor
    // of 0.8 becomes 71.875. Close to upright the factor is too small to divide by, and half a
    // step is used.
    dEndDist = std::fabs(k) < 0.01 ? dStep / 2.0 : (dFree - n * dStep) / 2.0 / k;
    nCount = n + 1;
    // Intermediate noggings stand in the spaces, hence one per space and one fewer than the main
    // noggings; rows beyond the first are multiplied in by the caller.
    nInterCount = ladder.IsInterNogginActive() ? n : 0;
    return true;
}

// Finds the first merged line that holds both ends of the segment and tells how far along it the
// segment's middle lies. On failure the index and the ratio are left as they were.
bool bGetPitchRatio(const CArray<CGLine, const CGLine&>& aLines, const CGLine& segment, int& nIndex, double& dRatio)
{
    const CGPoint m = segment.GetMidPnt();
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        // A copy is taken because the line may be turned round below, and the caller's list must
        // stay as it is.
        CGLine line = aLines[i];
        if (line.dLength2D() <= 50.0 || !bPntOnSegment(line.m_ptStart, line.m_ptEnd, segment.m_ptStart, 0.1) ||
            !bPntOnSegment(line.m_ptStart, line.m_ptEnd, segment.m_ptEnd, 0.1))
            continue;
        // The ratio counts from the lower end. On a line of 6000, a segment from 3000 to 6000 has
        // its middle at 4500: 0.75 if the line rises, 0.25 if it falls. A level line keeps its
        // direction.
        if (line.m_ptEnd.z < line.m_ptStart.z)
            line = line.GetReversed();
        nIndex = (int)i;
        dRatio = line.dGetStation(m) / line.dLength2D();
        return true;
    }
    return false;
}

void CRTruss::vGetLadderRect(CGPoint pts[4]) const
{
    // The global function has to be named with the leading colons, as the class has a dGetAngle of
    // its own that would hide it. The ladder lies on the +90 degree side of the member line, and
    // the corners go round the rectangle from the first member point.
    const double a = ::dGetAngle(m_Pnt[0], m_Pnt[1]) + 90.0;
    pts[0] = m_Pnt[0];
    pts[1] = ptPolarPnt(m_Pnt[0], m_dSpacing, a);
    pts[2] = ptPolarPnt(m_Pnt[1], m_dSpacing, a);
    pts[3] = m_Pnt[1];
}

// Hands back the ladder timber size and tells whether it is a size of its own. The sizes are
// filled in either way, so the result must not be read as success or failure.
bool CRTruss::bGetLadderTimberSize(double& dWidth, double& dDepth)
{
    if (m_bLadderMatch)
    {
        dWidth = m_dWidth;
        // A matching ladder has no depth of its own to report. The 3D drawing tests the match flag
        // before it calls here, so it does not meet this zero.
        dDepth = 0.0;
        return true;
    }
    dWidth = m_nLadderTimberWidth;
    dDepth = m_nLadderTimberHeight;
    CKapDoc* pDoc = pGetActiveDoc();
    // The width a new member of this type would get.
    const double dDefaultWidth = pDoc != nullptr ? CRTruss(pDoc, nGetTypeIndex()).m_dWidth : 0.0;
    const double dDefaultDepth = pDoc != nullptr ? double(pDoc->pGetDimensions()->nGetDim(0)) : 0.0;
    // Both sizes have to agree with the defaults for a false result; one that differs by 0.1 or
    // more is enough for true. Without a document the defaults are zero, so any real size counts
    // as its own.
    return !(std::fabs(dWidth - dDefaultWidth) < 0.1 && std::fabs(dDepth - dDefaultDepth) < 0.1);
}

// The segments along the truss's own placement line, in model coordinates.
int CRTruss::nGetLadderSegments(CKapDoc* pDoc, CRLadderSegmentAr& aSegments)
{
    CGLine line;
    GetLine(line);
    return nGetLadderSegmentsAlong(pDoc, line, aSegments);
}

// Gets the chords of the truss's design, places them in the model on the given line and returns
// their number. Without a document the chords in memory are used directly and the list holds no
// copy.
int CRTruss::nGetLadderSegmentsAlong(CKapDoc* pDoc, const CGLine& line, CRLadderSegmentAr& aSegments)
{
    // The list is emptied before its old copy is let go, because the segments point at chords that
    // belong to that copy.
    aSegments.RemoveAll();
    aSegments.m_pSource.reset();
    // A copy made as a new member of this type and given this truss's
    // values reads the design, so the truss on the plan keeps its own
    // chords as they are; the list keeps the copy while its segments live.
    CRTruss* pSource = this;
    if (pDoc != nullptr)
    {
        // The copy, in no design group, reads the file of its own design
        // name and then the mark's: where neither may hold a designed
        // member it would find no chord, so there is no segment to make it
        // for. It would have taken the document's next truss id, which is
        // taken all the same, so that a project saved afterwards is the one
        // it was.
        const CString strOwnFile = pDoc->strGetZqiPath(pDoc->pGetDesignLinks()->strGetUngroupedDesignName(*this));
        const CString strMarkFile = GetMarkDesignFileName(pDoc);
        if (!bMayHoldDesignedMembers(strOwnFile) &&
            (strMarkFile == strOwnFile || !bMayHoldDesignedMembers(strMarkFile)))
        {
            pDoc->nNextTrussId();
            return 0;
        }
        aSegments.m_pSource = std::make_shared<CRTruss>(pDoc, nGetTypeIndex());
        pSource = aSegments.m_pSource.get();
        vCopyPropertiesTo(pSource);
        // The copy exchanges loads with nobody: no truss is to be told of it
        // when it goes.
        CRTrussAuxData* pAux = pSource->pGetAuxData();
        // These three calls come after the properties have been copied, so that no transfer or
        // partner brought over with them stays in the copy.
        pAux->vClearTransfers();
        pAux->m_pCutPartner.vSet(0, nullptr);
        pAux->m_pCutPartner.vSet(1, nullptr);
        pSource->bHasGeometry(pDoc);
    }
    // The segments are still in design coordinates here; the loop at the end replaces the lines
    // but keeps the chord pointers.
    if (nGetChordSegments(*pSource, aSegments) == 0)
        return 0;
    CGPoint o;
    pSource->GetDesignOrigin(o, short(nGetPlacementRef(*pSource)), -1);
    // The origin is brought across onto the given line, heights left alone.
    CGLine flat(line);
    // The foot point is wanted in plan, so the heights of the line are cleared on a copy; the
    // height of the origin itself comes from the design.
    flat.vClearZ();
    const CGPoint foot = flat.GetFootPnt(CGPoint(o.x, o.y, 0.0));
    o.x = foot.x;
    o.y = foot.y;
    // The turn is the truss's own angle, not that of the given line: the line shifts the segments
    // sideways but does not turn them.
    const double a = pSource->dGetAngle();
    // Turns a design point about the vertical axis and then adds the origin. With an angle of 180
    // degrees and an origin of (200, 300, 2400), the design point (1000, 0, 500) lands at (-800,
    // 300, 2900).
    auto ptToModel = [&](const CGPoint& p)
    {
        CGPoint r;
        vRotatePoint(0.0, 0.0, p.x, p.y, a, r.x, r.y);
        return CGPoint(o.x + r.x, o.y + r.y, o.z + p.z);
    };
    for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
        aSegments[i].m_Line.vSet(ptToModel(aSegments[i].m_Line.m_ptStart), ptToModel(aSegments[i].m_Line.m_ptEnd));
    return (int)aSegments.GetSize();
}

// Measures the ladder's length along each slope, for chords of kind 1 and of kind 2, including
// whatever their end cuts add. A kind without outline points stays at 0, and false means that
// neither had any. It works on the chords in memory and does not read a design itself.
bool CRTruss::bGetLadderOverallLengths(double& dLength1, double& dLength2)
{
    dLength1 = dLength2 = 0.0;
    bool bAny = false;
    for (int nKind = 1; nKind <= 2; ++nKind)
    {
        // The two kinds are turned opposite ways so that each slope comes to lie level, and its
        // extent in x is then its true length. At a pitch of 30 degrees a point 2598 along and
        // 1500 up moves to about 3000.
        const double dTurn = nKind == 1 ? -m_dLadderPitch : m_dLadderPitch;
        bool bFirst = true, bHas = false;
        CGPoint c;
        double dMin = 0.0, dMax = 0.0;
        for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        {
            auto* pChord = static_cast<CRChord*>(m_aChords[i]);
            if (pChord == nullptr || pChord->m_nMemberKind != nKind)
                continue;
            const CGPointArray& a = pChord->m_DesignOutline.m_aPnts;
            for (INT_PTR k = 0; k < a.GetSize(); ++k)
            {
                // In the design plane: x along, z up.
                const CGPoint p(a[k].x, a[k].z);
                // The first point found serves as the centre for all chords of the kind. Which
                // point it is does not matter, as a shift drops out of the difference, but it has
                // to be the same one throughout.
                if (bFirst)
                {
                    c = p;
                    bFirst = false;
                }
                CGPoint q;
                vRotateCGPoint(c, p, dTurn, q);
                dMin = bHas ? std::min(dMin, q.x) : q.x;
                dMax = bHas ? std::max(dMax, q.x) : q.x;
                bHas = true;
            }
        }
        if (bHas)
        {
            (nKind == 1 ? dLength1 : dLength2) = dMax - dMin;
            bAny = true;
        }
    }
    return bAny;
}

// Writes one figure for both slopes, the longer of the two. Without chord outlines nothing is
// written and an entry already in the file stays.
void CRTruss::vWriteLadderOverallLength(const CString& strDesignFile)
{
    double d1 = 0.0, d2 = 0.0;
    if (!bGetLadderOverallLengths(d1, d2))
        return;
    bWriteProfileString(kvladder::kDetail, "OverallLength ", kvladder::strF("%.0f", std::max(d1, d2)), strDesignFile);
}

// Writes the numbers of joints and noggings for nLadders ladders, taken from the joined segments
// clipped to the placement line.
void CRTruss::vWriteGableLadderDetail(CKapDoc* pDoc, const CString& strDesignFile, int nLadders)
{
    if (nLadders == 0)
    {
        CProfileKeyWrites writes;
        // Without a ladder the keys are set to zero and not left out, so that counts from an
        // earlier write do not stay in the file.
        for (LPCTSTR pszKey : {"JointCount", "TotalNogginCount", "InterNogginCount"})
            writes.vAdd(pszKey, "0");
        writes.bWrite(kvladder::kDetail, strDesignFile);
        return;
    }
    int j = 0;
    CRZolJointAr aJoints;
    vGetJoints(pDoc, aJoints);
    // These joints are added to the nogging positions below, as further places where the ladder
    // rafters are fixed.
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
        if (aJoints[i] != nullptr && aJoints[i]->bIsSpecialType() && aJoints[i]->bIsTopSide())
            ++j;
    CRLadderSegmentAr aSegments;
    nGetLadderSegments(pDoc, aSegments);
    // Joining comes before counting. Two touching halves counted apart would each get a nogging at
    // both ends, and so two of them at the meeting point.
    bJoinLadderSegments(aSegments);
    const bool bInter = bInterNogginsActive();
    const bool bOffsets = m_adInterNogginDist.GetSize() > 0 && !m_bInterNogginCentre;
    // Rows of intermediate noggings per space: one per listed distance, unless the centre setting
    // overrules the list, and otherwise a single row.
    const int m = bInter && bOffsets ? (int)m_adInterNogginDist.GetSize() : 1;
    CGLine placement;
    GetLine(placement);
    int c = 0, b = 0;
    for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
    {
        CGLine clipped;
        ClipToPlacement(clipped, aSegments[i].m_Line, placement);
        double dStep = 0.0, dEnd = 0.0;
        const int n = nCountNoggins(*this, clipped.m_ptStart, clipped.m_ptEnd, dStep, dEnd);
        // A run of n spaces has n + 1 noggings, while the intermediate ones are counted per space
        // and row.
        c += n + 1;
        if (bInter)
            b += n * m;
    }
    CProfileKeyWrites writes;
    CString s;
    // A nogging or special joint counts once per ladder rafter, an intermediate nogging with its
    // two ends. One ladder with 2 rafters, 9 noggings, 1 special joint and 8 intermediate noggings
    // gives 2 * (9 + 1) + 2 * 8 = 36 joints and 17 noggings in all.
    s.Format("%d", nLadders * (m_nLadderRafters * (c + j) + 2 * b));
    writes.vAdd("JointCount", s);
    s.Format("%d", nLadders * (b + c));
    writes.vAdd("TotalNogginCount", s);
    // This count is for a single ladder, whereas the two above are multiplied by the number of
    // ladders.
    s.Format("%d", b);
    writes.vAdd("InterNogginCount", s);
    writes.bWrite(kvladder::kDetail, strDesignFile);
}

// Finds the wall beside the ladder and returns the way from the middle of the segment across to
// it. The result is a vector in plan, not a position; callers use its length as the nogging
// offset. It is left untouched when no document or suitable wall is found.
bool CRTruss::bFindGableWallPoint(const CRLadderSegment& segment, CGPoint& vResult)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    // A truss that is not itself multiple is represented by the first multiple truss with the same
    // mark, upper and lower case being alike; if there is none it stands for itself.
    CRTruss* pRef = this;
    if (!m_bMultiple)
    {
        CRTrussAr* pTrusses = pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        {
            CRTruss* p = pTrusses->pGetTruss(i);
            if (p != nullptr && p->m_bMultiple && p->m_strMark.CompareNoCase(m_strMark) == 0)
            {
                pRef = p;
                break;
            }
        }
    }
    CGLine ref;
    pRef->GetExtentLine(ref);
    const double w = dGetLadderTimberWidth();
    // A gable ladder stands outside the gable; any other ladder on the side
    // away from the nearest parallel truss.
    const double dSide = m_Type.m_nFamily == 6 || bLadderOnLeftSide(pDoc) ? 90.0 : -90.0;
    // The line along the middle of the outer ladder timber: for a spacing of 600 and a width of 45
    // it lies 577.5 from the reference line.
    const CGLine outer = ref.GetMovedPolar(m_dSpacing - w / 2.0, ref.dGetAngle() + dSide);
    // The gable wall beside the ladder is one of the truss's storey: while
    // storeys are kept apart the floor below's wall under it in plan sets no
    // nogging offset.
    CObArray aWalls;
    pDoc->vGetWallsForTruss(this, aWalls);
    const CRWall* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        const auto* pWall = dynamic_cast<const CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr)
            continue;
        const CGLine side3 = GetWallSideLine(pWall, 3);
        if (!bParallelSegments(side3.m_ptStart, side3.m_ptEnd, outer.m_ptStart, outer.m_ptEnd, 0.005))
            continue;
        // A wall further off than the ladder is wide does not belong to it.
        const double d = std::fabs(outer.dDistToLine(side3.m_ptStart));
        if (d >= m_dSpacing)
            continue;
        const double L = side3.dLength2D();
        if (L < 0.1)
            continue;
        // The line's ends as fractions of the wall's length. The wall is passed over when both lie
        // before its start or both beyond its end; a partial overlap is enough to keep it.
        const double r0 = side3.dGetStation(outer.m_ptStart) / L, r1 = side3.dGetStation(outer.m_ptEnd) / L;
        if ((r0 < 0.0 && r1 < 0.0) || (r0 > 1.0 && r1 > 1.0))
            continue;
        const CGLine side1 = GetWallSideLine(pWall, 1), side4 = GetWallSideLine(pWall, 4);
        const CGPoint thick = side4.m_ptStart - side1.m_ptStart;
        // The vector across the wall is made a unit vector further down by dividing by its length,
        // so a wall without thickness has to be dropped here.
        if (thick.dLength2D() <= 0.1)
            continue;
        // The nearest wall wins, and of two equally near the one found first.
        if (pBest == nullptr || d < dBest)
        {
            pBest = pWall;
            dBest = d;
        }
    }
    if (pBest == nullptr)
        return false;
    const CGLine side3 = GetWallSideLine(pBest, 3);
    const CGPoint t = GetWallSideLine(pBest, 4).m_ptStart - GetWallSideLine(pBest, 1).m_ptStart;
    const CGPoint u(t.x / t.dLength2D(), t.y / t.dLength2D(), 0.0);
    // Half a timber width off the wall's face, against the direction of its thickness.
    const CGPoint target = side3.GetMidPnt() - u * (w / 2.0);
    const CGPoint m = segment.m_Line.GetMidPnt();
    // Only the part across the wall counts; how far the two middles lie apart along the wall drops
    // out. With u = (0, 1), a target at y = 500 and a middle at y = 100 the result is (0, 400, 0).
    const double k = (target.x - m.x) * u.x + (target.y - m.y) * u.y;
    vResult = CGPoint(u.x * k, u.y * k, 0.0);
    return true;
}

// Reads the ladder's settings from the design file into the truss, or writes them there together
// with the counts and one specification per joined segment. Most missing keys leave the member as
// it is when reading; those with a fixed default are noted below.
void CRTruss::vExchangeLadder(bool bWrite, const CString& strDesignFile)
{
    using kvladder::kSection;
    using kvladder::strF;
    CString s;
    if (!bWrite)
    {
        m_nMultipleCount = iGetProfileInt(kSection, "No", 0, strDesignFile);
        const CString strWidth = strGetProfileString(kSection, "Width", "", strDesignFile);
        if (!strWidth.IsEmpty())
            m_dSpacing = dReadAtof(strWidth);
        // The lists' items are only ever read as numbers. The inter noggin's
        // width is read once, at the end, where a missing key resets it:
        // nothing before reads it.
        CDesignKeyItems aItems;
        // The lists share one item buffer, so the values of one have to be used up before the next
        // is read.
        const auto nReadList = [&](LPCTSTR pszKey) {
            return aItems.nRead(kSection, pszKey, "", CDesignKeyItems::kWholeValue, strDesignFile,
                                CDesignKeyItems::eAsWritten);
        };
        const CString strFollow = strGetProfileString(kSection, "Follow", "", strDesignFile);
        if (!strFollow.IsEmpty())
            m_bLadderFollow = atoi(strFollow) > 0 ? 1 : 0;
        m_bLadderMatch = iGetProfileInt(kSection, "Match", m_bLadderMatch, strDesignFile) > 0 ? 1 : 0;
        m_strLadderGrade = strGetProfileString(kSection, "Grade", m_strLadderGrade, strDesignFile);
        m_nLadderTimberHeight = iGetProfileInt(kSection, "Height", m_nLadderTimberHeight, strDesignFile);
        m_dLadderPitch = dGetProfileDouble(kSection, "Pitch", m_dLadderPitch, strDesignFile);
        m_dLadderSpan = dGetProfileDouble(kSection, "Span", m_dLadderSpan, strDesignFile);
        m_dLadderOverhang = dGetProfileDouble(kSection, "Overhang", m_dLadderOverhang, strDesignFile);
        // A missing key means 1 here, whatever the member held before.
        m_bLadderHorTC = iGetProfileInt(kSection, "HorTC", 1, strDesignFile) != 0 ? 1 : 0;
        // The items are rafters, timber width, nogging centres and the intermediate nogging
        // switch, for example 2,45,600.0,1. A width or centres of zero keep the value in memory;
        // with fewer than four items the list is ignored and the defaults of the design program
        // are asked instead.
        if (nReadList("Dim") >= 4)
        {
            m_nLadderRafters = short(atoi(aItems[0]));
            if (std::fabs(dReadAtof(aItems[1])) > 0.0)
                m_nLadderTimberWidth = atoi(aItems[1]);
            if (dReadAtof(aItems[2]) > 0.0)
                m_dNoggingCentres = dReadAtof(aItems[2]);
            m_bInterNoggin = dReadAtof(aItems[3]) > 0.0 ? 1 : 0;
        }
        else
        {
            const CString strZol = strGetZolIniPath(TRUE);
            m_nLadderRafters = short(iGetProfileInt("Gable_Ladder", "DefLadRafters", m_nLadderRafters, strZol));
            const CString strCentres = strGetProfileString("Gable_Ladder", "DefLadNoggCtrs", "", strZol);
            if (!strCentres.IsEmpty())
                m_dNoggingCentres = dReadAtof(strCentres);
        }
        // The design file's own switch holds whether or not its sizes came
        // from the design program's defaults.
        m_bCreateNogging =
            iGetProfileInt(kSection, "CreateNogg", m_dNoggingCentres > 0.0 ? 1 : 0, strDesignFile) != 0 ? 1 : 0;
        // Read after Dim, since a missing list overrules the switch set there: the intermediate
        // noggings go off and their width returns to 600.
        if (nReadList("InterNoggin") > 0)
            m_dInterNogginWidth = dReadAtof(aItems[0]);
        else
        {
            m_bInterNoggin = 0;
            m_dInterNogginWidth = 600.0;
        }
        return;
    }
    const bool bLadderType = m_Type.m_nFamily == 6;
    // The ladder's keys from the truss in memory, by the runs of their
    // sections; the overall length and the details write the file
    // themselves, after them.
    CProfileSectionWrites writes(strDesignFile);
    s = strDesignFormat("%d", m_nMultipleCount);
    writes.vAdd(kSection, "No", s);
    // The key in this section is 1 when the number of ladders was entered and 0 when it is worked
    // out automatically.
    writes.vAdd("Input", "No", m_bAutoLadderCount ? "0" : "1");
    writes.vAdd(kSection, "Width", strF("%.2f", bLadderType ? m_dLadderSpacing : m_dSpacing));
    writes.vAdd(kSection, "InterNoggin", strF("%.1f", m_dInterNogginWidth));
    if (bLadderType)
    {
        // For this type the centres are written as zero, which the reading branch takes as leaving
        // its own value alone.
        s = strDesignFormat("%d,%d,%.1f,%d", m_nLadderRafters, m_nLadderTimberWidth, 0.0, m_bInterNoggin ? 1 : 0);
        writes.vAdd(kSection, "Dim", s);
        writes.vAdd(kSection, "Match", "0");
        writes.vAdd(kSection, "Grade", m_strLadderGrade);
        writes.vAddInt(kSection, "Height", m_nLadderTimberHeight);
    }
    else
    {
        writes.vAddInt(kSection, "Follow", m_bLadderFollow ? 1 : 0);
        writes.vAddInt(kSection, "Match", m_bLadderMatch ? 1 : 0);
        // Grade and height mean something only for a timber of its own; for a matching ladder the
        // two keys are not touched.
        if (!m_bLadderMatch)
        {
            writes.vAdd(kSection, "Grade", m_strLadderGrade);
            writes.vAddInt(kSection, "Height", m_nLadderTimberHeight);
        }
        writes.vAddInt(kSection, "CreateNogg", m_bCreateNogging ? 1 : 0);
        // A ladder that follows the truss takes its shape from the chords, so the three shape
        // values are written only for one that does not.
        if (!m_bLadderFollow)
        {
            writes.vAddDouble(kSection, "Pitch", m_dLadderPitch);
            writes.vAddDouble(kSection, "Span", m_dLadderSpan);
            writes.vAddDouble(kSection, "Overhang", m_dLadderOverhang);
        }
        writes.vAddInt(kSection, "HorTC", 1);
        s = strDesignFormat("%d,%d,%.1f,%d", m_nLadderRafters, m_nLadderTimberWidth, m_dNoggingCentres, m_bInterNoggin ? 1 : 0);
        writes.vAdd(kSection, "Dim", s);
    }
    writes.bWrite();
    vWriteLadderOverallLength(strDesignFile);
    CKapDoc* pDoc = pGetActiveDoc();
    // The segment lines need the document's trusses; without one only the sections above are written.
    if (pDoc == nullptr)
        return;
    bHasGeometry(pDoc);
    vWriteGableLadderDetail(pDoc, strDesignFile, nCountLadderTrusses(*this, pDoc));

    const bool bInter = bInterNogginsActive();
    // Holds what the segments have in common. Each segment below starts from a copy and adds its
    // length, slope, counts and offsets.
    CLadderSpecification base;
    base.SetShape(m_dLadderPitch, m_dSpacing, m_nLadderRafters == 1);
    base.SetChord(0, 0, m_nLadderTimberWidth, m_nLadderTimberHeight, m_strLadderGrade);
    // The last value is the clear width between the ladder rafters, the length of a nogging: 600 -
    // 2 * 45 = 510.
    base.SetNoggin(m_nLadderTimberHeight, m_dNoggingCentres, 0,
                   m_dSpacing - m_nLadderRafters * double(m_nLadderTimberWidth));
    // An intermediate nogging fits between two noggings, hence the centres less one timber width:
    // 600 - 45 = 555. The offset of half the spacing is a start value that the segments replace
    // once they have worked out their own.
    base.SetInterNoggin(bInter, {m_dSpacing / 2.0}, m_bInterNogginStaggered ? m_nLadderTimberWidth : 0.0,
                        m_dNoggingCentres - m_nLadderTimberWidth);
    base.SetQuantity(m_nPlies, 0, 0);

    // The first multiple truss of the very mark stands for the mark: among
    // the trusses of the mark in any case, which a house's pass finds
    // through its index.
    CRTruss* pRep = this;
    if (!m_bMultiple)
    {
        CObArray aOfMark;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), m_strMark, aOfMark);
        for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
        {
            auto* p = static_cast<CRTruss*>(aOfMark[i]);
            if (p->m_bMultiple && p->m_strMark.Compare(m_strMark) == 0)
            {
                pRep = p;
                break;
            }
        }
    }
    CRLadderSegmentAr aSegments;
    // The segments come from the representative truss, while the placement they are clipped to
    // further down is this truss's own.
    pRep->nGetLadderSegments(pDoc, aSegments);
    bJoinLadderSegments(aSegments);
    CArray<CGLine, const CGLine&> aLines;
    // Merged from the segments already joined, so the index written with a segment refers to this
    // list of lines.
    bMergeSegmentLines(aSegments, aLines);
    if (aSegments.GetSize() == 0)
        return;
    const bool bOffsets = m_adInterNogginDist.GetSize() > 0 && !m_bInterNogginCentre;
    CGLine placement;
    GetLine(placement);
    // Extra length that a plumb cut needs across the timber's depth: at 30 degrees and a depth of
    // 90 it is 0.5774 * 90, about 52. It is left out below for segments that are level or upright.
    const double dAllowance = dTanDeg(m_dLadderPitch) * m_nLadderTimberHeight;
    const CString strSection = CLadderSpecification::GLDString();
    for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
    {
        const CGLine& line = aSegments[i].m_Line;
        CLadderSpecification ladder(base);
        const double dSlope = kvladder::dSlope(line);
        ladder.SetCL(line.dLength());
        ladder.SetOA(line.dLength() + (kvladder::bNearMultipleOf90(dSlope) ? 0.0 : dAllowance));
        ladder.SetPitch(dSlope);
        int nCount = 0, nInter = 0;
        double dEnd = 0.0;
        // The result is not tested: for a segment with too little under the placement line the
        // zeros set above stand and are written.
        bGetSegmentNoggins(ladder, placement, line, nCount, nInter, dEnd);
        std::vector<double> adOffsets;
        if (bInter)
        {
            CGPoint v;
            if (pRep->bFindGableWallPoint(aSegments[i], v))
            {
                if (bOffsets)
                {
                    double dSum = 0.0;
                    // The list holds distances from one row to the next, but the specification
                    // wants each row's own offset, so they are summed: 150 and 200 become 150 and
                    // 350.
                    for (INT_PTR k = 0; k < m_adInterNogginDist.GetSize(); ++k)
                        adOffsets.push_back(dSum += m_adInterNogginDist[k]);
                }
                else if (m_bInterNogginCentre)
                    adOffsets.push_back(m_dSpacing / 2.0);
                else
                    adOffsets.push_back(v.dLength2D() - (pRep->m_bMultiple ? pRep->dGetThickness() / 2.0 : 0.0));
            }
            else
            {
                // Without a wall to go by, the noggings move to the middle of the ladder. This
                // sets the truss's own flag, which therefore outlasts the write and applies to the
                // segments that follow; bOffsets was fixed before the loop and does not change
                // with it.
                m_bInterNogginCentre = 1;
                adOffsets.push_back(m_dSpacing / 2.0);
            }
            ladder.SetInterNogginsOffsetFromInside(adOffsets);
        }
        ladder.SetEndNogginDist(dEnd);
        // With listed distances there is one intermediate nogging per space and row: 8 spaces and
        // 2 rows make 16.
        ladder.SetQuantity(m_nPlies, nCount, bOffsets ? nInter * (int)adOffsets.size() : nInter);
        int nIndex = -1;
        double dRatio = 0.0;
        // A segment that lies on none of the merged lines is written with index -1 and ratio 0.
        if (!bGetPitchRatio(aLines, line, nIndex, dRatio))
        {
            nIndex = -1;
            dRatio = 0.0;
        }
        ladder.SetPitchRatio(nIndex, dRatio);
        CString strKey;
        // The keys count from 1, and the count written after the loop tells a reader how many
        // there are.
        strKey = strDesignFormat("%s_%d", (LPCTSTR)CLadderSpecification::LadderSetupString(), int(i + 1));
        bWriteProfileString(strSection, strKey, ladder.EncodeText(), strDesignFile);
    }
    CString strKey;
    strKey = strDesignFormat("%s_Count", (LPCTSTR)CLadderSpecification::LadderSetupString());
    s = strDesignFormat("%d", (int)aSegments.GetSize());
    bWriteProfileString(strSection, strKey, s, strDesignFile);
}

// The gable ladder in the 3D view: ladder rafters that follow the designed
// top chords, one or two of them across the ladder width, and the noggings
// between them, with the intermediate noggings towards the gable wall. In
// the scene export every nogging is a timber record of its own.



namespace kvladder3d
{
// The same family value is tested as a plain 6 in the design file part above, so the two have to
// change together. The two timber codes tell main and intermediate noggings apart in the scene
// export.
constexpr short nFamilyGableLadder = 6;
constexpr int nLevelCeiling = 1;
constexpr int nTimberNoggin = 90;
constexpr int nTimberInterNoggin = 38;
constexpr double dRadToDeg = 57.29577951308232;

// Along the chord's main line, from its first to its last outline point,
// with the depth of the ladder timber above it.
bool bLadderTimberOutline(const CRChord& chord, double dDepth, CGPointArray& aOutline)
{
    // The outline is emptied before the tests, so that a false result does not leave corners from
    // an earlier call behind.
    aOutline.RemoveAll();
    const INT_PTR nPnts = chord.m_SiteCutOutline.GetSize();
    if (nPnts < 2)
        return false;
    const CGPoint a = chord.m_SiteCutOutline.GetPnt(0), b = chord.m_SiteCutOutline.GetPnt(nPnts - 1);
    const double dx = b.x - a.x, dz = b.z - a.z, L = std::sqrt(dx * dx + dz * dz);
    if (L < 0.0001)
        return false;
    // Upwards, square to the edge.
    const CGPoint n(-dz / L * dDepth, 0.0, dx / L * dDepth);
    const CGPoint aCorners[4] = {a, b, b + n, a + n};
    for (const CGPoint& p : aCorners)
        aOutline.Add(p);
    return true;
}

void vReverse(CGPointArray& a)
{
    for (INT_PTR i = 0, k = a.GetSize() - 1; i < k; ++i, --k)
    {
        const CGPoint t = a[i];
        a[i] = a[k];
        a[k] = t;
    }
}
} // namespace kvladder3d

// The room between the ladder rafters, and so the length of a nogging. With a spacing of 600 and
// timbers of 45 it is 510 for two rafters and 555 for one, where the truss itself forms the other
// side.
double CRTruss::dGetLadderClearWidth() const { return m_dSpacing - m_nLadderRafters * dGetLadderTimberWidth(); }

double CRTruss::dGetNogginDepth() const
{
    if (!m_bLadderMatch)
        return m_nLadderTimberHeight;
    int nDepth = 0;
    // A matching ladder takes the largest of these three dimensions, or 0 if none is above zero.
    for (int nId : {1, 2, 3})
        nDepth = std::max(nDepth, m_Dimensions.nGetDim(nId));
    return nDepth;
}

// The nogging seen along the rafter: clear width by depth, with its lower corner at the origin.
// The drawing extrudes it by the timber width.
void CRTruss::vGetNogginProfile(double dDepth, CGPointArray& aPnts) const
{
    const double c = dGetLadderClearWidth();
    aPnts.RemoveAll();
    aPnts.Add(CGPoint(0.0, 0.0, 0.0));
    aPnts.Add(CGPoint(c, 0.0, 0.0));
    aPnts.Add(CGPoint(c, 0.0, dDepth));
    aPnts.Add(CGPoint(0.0, 0.0, dDepth));
}

void CRTruss::vGetInterNogginProfile(double dDepth, int nSide, double dOffset, CGPointArray& aPnts) const
{
    const double w = dGetLadderTimberWidth();
    // The two sides mirror each other within the clear width. With a width of 45, an offset of 300
    // and two rafters, one side gives 22.5 + 300 - 45 = 277.5 and the other 510 - 300 - 22.5 + 45
    // = 232.5, together 510. The step for two rafters is needed because the drawing has by then
    // moved past the first rafter.
    double g = nSide != 0 ? w / 2.0 + dOffset : dGetLadderClearWidth() - dOffset - w / 2.0;
    if (m_nLadderRafters == 2)
        g += nSide != 0 ? -w : w;
    // Drawn in the frame turned a quarter back: x along the rafter, y across.
    aPnts.RemoveAll();
    // It starts at the far face of one nogging and ends at the next, so its length is the centres
    // less the timber width.
    aPnts.Add(CGPoint(w, g, 0.0));
    aPnts.Add(CGPoint(m_dNoggingCentres, g, 0.0));
    aPnts.Add(CGPoint(m_dNoggingCentres, g, dDepth));
    aPnts.Add(CGPoint(w, g, dDepth));
}

// Offsets of the rows of intermediate noggings for the drawing. There are none, and the list stays
// empty, if they are switched off, if the spacing does not exceed their set width, or if no wall
// is found.
bool CRTruss::bGetInterNogginOffsets(const CRLadderSegment& segment, CArray<double, double>& aOffsets)
{
    aOffsets.RemoveAll();
    CGPoint v;
    if (!m_bInterNoggin || m_dSpacing <= m_dInterNogginWidth || pGetActiveDoc() == nullptr ||
        !bFindGableWallPoint(segment, v))
        return false;
    // In the drawing a list of distances goes before the centre setting.
    if (m_adInterNogginDist.GetSize() > 0)
    {
        double dSum = 0.0;
        for (INT_PTR i = 0; i < m_adInterNogginDist.GetSize(); ++i)
            aOffsets.Add(dSum += m_adInterNogginDist[i]);
    }
    else if (m_bInterNogginCentre)
        aOffsets.Add(m_dSpacing / 2.0);
    else
        aOffsets.Add(v.dLength2D());
    return aOffsets.GetSize() > 0;
}

// Draws the ladder alone, without the chords of the truss. It does nothing for the ceiling level
// or for a truss that has no ladder.
void CRTruss::vDrawLadder3D(CRRenderer* pRenderer, CKapDoc* pDoc, int nLevel, double dAngle, bool bFaces, bool bEdges,
                            int nMode, bool bRecord)
{
    using namespace kvladder3d;
    const bool bLadder = m_Type.m_nFamily == nFamilyGableLadder || (m_bMultiple != 0 && m_nMultipleCount > 0);
    if (pRenderer == nullptr || pDoc == nullptr || !bLadder || nLevel == nLevelCeiling)
        return;
    // The header goes out before any drawing, so that the timber records written further down
    // follow it.
    if (bRecord)
        vWriteSceneHeader(pRenderer, pDoc, true);
    // The mode is handed on twice: once to decide whether to draw at all, as mode 1 draws nothing,
    // and once for the drawing calls themselves.
    vDrawParts3D(pRenderer, pDoc, nMode, dAngle, bFaces ? 1 : 0, bEdges ? 1 : 0, nMode, false);
}

void CRTruss::vDrawParts3D(CRRenderer* pRenderer, CKapDoc* pDoc, int nMode, double dAngle, int nFaces, int nEdges,
                           int nDrawMode, bool bWithPieces)
{
    using namespace kvladder3d;
    const bool bGableLadder = m_Type.m_nFamily == nFamilyGableLadder;
    if (pRenderer == nullptr || nMode == 1 || !(bGableLadder || (m_bMultiple != 0 && m_nMultipleCount > 0)))
        return;
    CGLSink& gl = glSink();
    // The chords are drawn before the matrix is changed below, and so in the frame the caller has
    // set up.
    if (bWithPieces)
        for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
            if (auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]))
                pChord->vDrawPieces(pRenderer, dGetThickness(), nDrawMode, 0, nFaces == 1, nEdges == 1);
    CGPoint o;
    GetDesignOrigin(o, bGableLadder ? m_nRefLine : short(2), -1);
    // A truss's ladder lies on the side the plan shows it.
    const int nSide = m_bMultiple != 0 && !bGableLadder ? (bLadderOnLeftSide(pDoc) ? 1 : 0) : 1;
    // From here the drawing is in the design's own frame: points are turned about the design
    // origin first and then moved to it. The matching pop at the end gives the caller its frame
    // back.
    gl.vPushMatrix();
    gl.vTranslate(o.x, o.y, o.z);
    gl.vRotate(dAngle, 0.0, 0.0, 1.0);
    // On this side the ladder starts from the other face of the truss, one thickness across.
    if (nSide == 0)
        gl.vTranslate(0.0, -dGetThickness(), 0.0);
    CRLadderSegmentAr aSegments;
    // The segment lines are in model coordinates although the matrix now stands in the design
    // frame. The drawing takes length, slope and the wall offset from them; positions come from
    // the chord outlines.
    nGetLadderSegments(pDoc, aSegments);
    vDrawLadder3D(pRenderer, aSegments, nSide, nFaces == 1, nEdges == 1, nDrawMode);
    gl.vPopMatrix();
}

void CRTruss::vDrawLadder3D(CRRenderer* pRenderer, const CRLadderSegmentAr& aSegments, int nSide, bool bFaces,
                            bool bEdges, int nMode)
{
    using namespace kvladder3d;
    // A ladder that does not follow the top chords has no rafters or noggings drawn.
    if (!m_bLadderFollow)
        return;
    double dTimberWidth = 0.0, dTimberDepth = 0.0;
    const bool bOwnSize = !m_bLadderMatch && bGetLadderTimberSize(dTimberWidth, dTimberDepth);
    const double w = dGetLadderTimberWidth(), W = m_dSpacing;
    CGLSink& gl = glSink();
    // Rafters are drawn from the segments as given, chord by chord, while the noggings further
    // down run over the joined ones.
    for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
    {
        CRChord* pChord = aSegments[i].m_pFirst;
        if (pChord == nullptr)
            continue;
        CGPointArray aOwn;
        const bool bRebuilt = bOwnSize && bLadderTimberOutline(*pChord, m_nLadderTimberHeight, aOwn);
        // Draws the rafter with the ladder's own depth when an outline could be built for it, and
        // otherwise with the pieces of the chord itself.
        auto vDrawRafter = [&] {
            if (bRebuilt)
                pChord->vDrawPolygonExtruded(pRenderer, w, nMode, 0, bFaces, bEdges, aOwn);
            else
                pChord->vDrawPieces(pRenderer, w, nMode, 0, bFaces, bEdges);
        };
        gl.vPushMatrix();
        double x = 0.0;
        // With a spacing of 600 and a width of 45, two rafters are drawn at 45 and 600 on one
        // side, or at 0 and -555 on the other. A single rafter is the outer one, at 600 or -555.
        if (m_nLadderRafters == 2)
        {
            if (nSide != 0)
                gl.vTranslate(0.0, w, 0.0);
            vDrawRafter();
            if (nSide != 0)
            {
                // The moves add up until the matrix is popped, so the first has to be undone
                // before the second rafter is placed from the zero line.
                gl.vTranslate(0.0, -w, 0.0);
                x = W;
            }
            else
                x = -(W - w);
        }
        else
            x = nSide != 0 ? W : -(W - w);
        gl.vTranslate(0.0, x, 0.0);
        vDrawRafter();
        gl.vPopMatrix();
    }
    CRLadderSegmentAr aJoined;
    // Joining works on a copy, as the caller's list must not change. The copied entries point at
    // the same chords, which the caller's list keeps alive for the length of this call.
    aJoined.Copy(aSegments);
    bJoinLadderSegments(aJoined);
    for (INT_PTR i = 0; i < aJoined.GetSize(); ++i)
        vDrawLadderNoggings3D(pRenderer, aJoined[i], nSide, bFaces, bEdges, nMode);
}

void CRTruss::vDrawLadderNoggings3D(CRRenderer* pRenderer, const CRLadderSegment& segment, int nSide, bool bFaces,
                                    bool bEdges, int nMode)
{
    using namespace kvladder3d;
    // The outline must hold at least one point, because its first one becomes the start of the
    // noggings.
    if (!m_bCreateNogging || segment.m_pFirst == nullptr || segment.m_pFirst->m_SiteCutOutline.GetSize() < 1)
        return;
    const bool bExport = bIsExportMode(nMode);
    const CGPoint& a = segment.m_Line.m_ptStart;
    const CGPoint& b = segment.m_Line.m_ptEnd;
    const double dRise = b.z - a.z, dRun = segment.m_Line.dLength2D();
    double dSlope = 0.0;
    // A segment without length keeps slope 0; others get an angle from 0 up to 360.
    if (!(std::fabs(dRise) < 0.0001 && std::fabs(dRun) < 0.0001))
    {
        dSlope = std::atan2(dRise, dRun) * dRadToDeg;
        if (dSlope < 0.0)
            dSlope += 360.0;
    }
    double dStep = 0.0, e = 0.0;
    // The whole segment is counted here, not clipped to the placement line as for the design file.
    const int n = nCountNoggins(*this, a, b, dStep, e);

    const double w = dGetLadderTimberWidth(), c = dGetLadderClearWidth(), D = dGetNogginDepth();
    CArray<double, double> aOffsets;
    const bool bInter = bGetInterNogginOffsets(segment, aOffsets);
    CGPointArray aNoggin;
    vGetNogginProfile(D, aNoggin);
    CGCArray<CGPointArray> aInter;
    for (INT_PTR i = 0; bInter && i < aOffsets.GetSize(); ++i)
    {
        auto* pProfile = new CGPointArray;
        vGetInterNogginProfile(D, nSide, aOffsets[i], *pProfile);
        aInter.Add(pProfile);
    }

    CGLSink& gl = glSink();
    gl.vPushMatrix();
    const CGPoint s = segment.m_pFirst->m_SiteCutOutline.GetPnt(0);
    gl.vTranslate(s.x, s.y, s.z);
    // After these two turns local x runs across the ladder, z square to the slope and -y up along
    // the rafter. That is why the moves along the ladder below are negative in y.
    gl.vRotate(90.0, 0.0, 0.0, 1.0);
    gl.vRotate(-dSlope, 1.0, 0.0, 0.0);
    // Steps past the first ladder rafter; with a single one the noggings start at the truss
    // itself.
    if (m_nLadderRafters == 2)
        gl.vTranslate(nSide != 0 ? w : -w, 0.0, 0.0);
    if (nSide == 0)
    {
        // On this side the noggings reach the other way, so the frame moves back by their length
        // and the corners of the intermediate profiles are put in reverse order.
        for (INT_PTR i = 0; i < aInter.GetSize(); ++i)
            kvladder3d::vReverse(*aInter[i]);
        gl.vTranslate(-c, 0.0, 0.0);
    }
    // Moves on to the first nogging and down by its depth, so that its top comes level with the
    // line of the chord outline.
    gl.vTranslate(0.0, -e, -D);
    const double J = nSide != 0 ? w : -w;
    const double dSin = std::sin(dSlope / dRadToDeg), dCos = std::cos(dSlope / dRadToDeg);
    double dTimberWidth = 0.0, dTimberDepth = 0.0;
    const bool bOwnSize = !m_bLadderMatch && bGetLadderTimberSize(dTimberWidth, dTimberDepth);
    // One pass more than there are spaces, for the closing nogging; a negative count draws
    // nothing.
    for (int i = 0; i <= n; ++i)
    {
        if (bExport)
            vSceneWriteTimber(nTimberNoggin);
        CRExtrusion(&aNoggin, nullptr).vDraw(pRenderer, w, 0.0, bFaces, bEdges);
        if (bInter && i < n)
        {
            // The finer or coarser setting is meant for the intermediate noggings alone, so the
            // previous value is kept and put back after them.
            const unsigned short nPrevious = nSetScenePrecision(5);
            // Staggering moves the noggings in the second, fourth and further even spaces by one
            // timber width; the others stay in line.
            const bool bStagger = (i % 2) == 1 && m_bInterNogginStaggered;
            for (INT_PTR k = 0; k < aInter.GetSize(); ++k)
            {
                CGPointArray& aProfile = *aInter[k];
                if (bExport)
                {
                    vSceneWriteString("\n");
                    vSceneWriteTimber(nTimberInterNoggin);
                    // Where the intermediate nogging sits against the one
                    // it starts from, as the production program wants it.
                    const CGPoint p = aProfile.GetSize() > 0 ? aProfile[0] : CGPoint();
                    // Half the timber width taken back along the slope, with the offset across as
                    // the third value. For a width of 45 at 30 degrees the first two are about
                    // -19.5 and 11.25.
                    CGPoint q(-0.5 * p.x * dCos, 0.5 * p.x * dSin, p.y);
                    if (m_Type.m_nFamily == nFamilyGableLadder)
                        q.y = -q.y;
                    // The stagger goes in before the signs are changed, so that it turns round
                    // together with the offset.
                    if (bStagger)
                        q.z -= J;
                    if (nSide == 0 || m_Type.m_nFamily == nFamilyGableLadder)
                        q.z = -q.z;
                    // For a truss with a ladder timber of its own size both signs turn once more;
                    // on side 0 this brings z back to its first sign.
                    if (m_Type.m_nFamily != nFamilyGableLadder && bOwnSize)
                    {
                        q.y = -q.y;
                        q.z = -q.z;
                    }
                    vSceneWriteNogginOffset(q);
                }
                // A quarter turn back suits the way the intermediate profiles are drawn, with x
                // along the rafter. This turn and the stagger are both undone after the profile,
                // so that the next row and the next nogging start from the same frame.
                gl.vRotate(-90.0, 0.0, 0.0, 1.0);
                if (bStagger)
                    gl.vTranslate(0.0, -J, 0.0);
                CRExtrusion(&aProfile, nullptr).vDraw(pRenderer, w, 0.0, bFaces, bEdges);
                if (bStagger)
                    gl.vTranslate(0.0, J, 0.0);
                gl.vRotate(90.0, 0.0, 0.0, 1.0);
            }
            nSetScenePrecision(nPrevious);
        }
        // The frame is already inclined, so the step is the full centres along the slope and not
        // the shorter plan step from the count.
        gl.vTranslate(0.0, -m_dNoggingCentres, 0.0);
        if (bExport)
            vSceneWriteString("\n");
    }
    gl.vPopMatrix();
}
