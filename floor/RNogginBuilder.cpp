/*
 * Places loose-timber members across the gaps between neighbouring trusses, along a given line or
 * a wall's perimeter. The constructor gathers the candidate trusses and can narrow them to one
 * storey. A placing call splits its line at the trusses it crosses, finds the two trusses that
 * bound each piece, trims the piece to their faces, and then picks variant, places and height for
 * the new members. What a run creates is kept in m_aCreated, which the duplicate test and the
 * final mark matching both read.
 */
#include "floor/RNogginBuilder.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "designlink/TrussMeasures.h"
#include "loads/RHoistLoadLine.h"
#include "roof/RRoofSurface.h"
#include "runtime/TypeSelect.h"
#include "trussdata/RFormats.h"
#include "trussedit/RFindMatching.h"
#include "trussedit/RoofSurfaceAt.h"
#include "trussedit/WallGeometry.h"
#include "truss/Truss.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvnogginbuilder
{
constexpr double dParallel = 0.005;
constexpr double dShortestGap = 200.0;
constexpr double dGapTolerance = 0.0005;
constexpr double dSameHeight = 0.05;
constexpr double dUsableTolerance = 0.1;
constexpr double dSquare = 0.001;
// A metal-web joist's bottom-chord noggin sits this far above its underside.
constexpr double dMetalWebBottom = 35.0;
constexpr int nFamilyLooseTimber = 5;
constexpr int nFamilyMetalWeb = 8;
enum { VAR_PURLIN = 6, VAR_BINDER = 7, VAR_COLLAR = 9, VAR_NOGGIN = 16, VAR_INFILL_NOGGIN = 19 };

// Opposite directions count as parallel: 0.001 and 180.002 differ by 180.001 and pass. Differences
// beyond one turn are not recognised, so callers keep their angles within it.
bool bParallelAngles(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < dParallel || std::fabs(d - 180.0) < dParallel || std::fabs(d - 360.0) < dParallel;
}

double dWithinTurns(double d) { return std::fmod(d, 360.0); }

CGLine Extent(CRTruss* pTruss)
{
    CGLine line;
    pTruss->GetExtentLine(line);
    return line;
}

// The line between the truss's own points 0 and 1, which is also what the noggin ends are set on;
// crossings and thickness tests use Extent instead.
CGLine Placement(CRTruss* pTruss) { return CGLine(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1)); }

// The foot on the truss's placement line, also where it lies beyond the ends.
CGPoint ptFootOn(CRTruss* pTruss, const CGPoint& p)
{
    CGPoint ptFoot;
    bGetFootPntOnSegment(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1), p, ptFoot);
    // The feet are plan positions; a noggin's height is kept apart in m_dEndHeight.
    ptFoot.z = 0.0;
    return ptFoot;
}

bool bGapTooSmall(const CGPoint& a, const CGPoint& b)
{
    const double d = a.dDist(b);
    return d < dShortestGap && !bNearlyEqual(d, dShortestGap, dGapTolerance);
}

CGPoint ptMid(const CGLine& line) { return line.m_ptStart.GetMid(line.m_ptEnd); }
} // namespace kvnogginbuilder

CRNogginBuilder::CRNogginBuilder(CKapDoc* pDoc) : CRNogginBuilder(pDoc, nullptr) {}

// Without a document both candidate lists stay empty, and the placing methods return at once.
CRNogginBuilder::CRNogginBuilder(CKapDoc* pDoc, CRObject* pStoreyOf) : m_pDoc(pDoc)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        // Valley trusses sit on the others and bound no gap.
        if (pTruss != nullptr && !(pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 4))
            m_aAllCandidates.Add(pTruss);
    }
    vTakeStoreyOf(pStoreyOf);
}

// Always rebuilds from the full list, so it can be called again for another storey. A null object
// takes every candidate. Members already created stay in m_aCreated.
void CRNogginBuilder::vTakeStoreyOf(CRObject* pStoreyOf)
{
    m_aCandidates.RemoveAll();
    for (INT_PTR i = 0; i < m_aAllCandidates.GetSize(); ++i)
        if (CRTruss* pTruss = m_aAllCandidates.pGetTruss(i);
            pStoreyOf == nullptr || m_pDoc->bOnOneStorey(pStoreyOf, pTruss))
            m_aCandidates.Add(pTruss);
}

// Both levels are worked as a bottom pass and a top pass over the same pieces; a level that is
// neither bottom nor both is treated as top. This method does not look for existing noggins,
// unlike vPlacePerimeterLine.
void CRNogginBuilder::vPlaceAlongLine(const CGLine& line, int nLevel, double dFirst, double dLast, double dSpacing)
{
    using namespace kvnogginbuilder;
    if (m_pDoc == nullptr || bLiesAlongTruss(line))
        return;
    CGPointArray aSegments;
    vSplitAtTrusses(line, aSegments);
    std::vector<int> aPasses;
    if (nLevel == LEVEL_BOTTOM)
        aPasses = {LEVEL_BOTTOM};
    else if (nLevel == LEVEL_BOTH)
        aPasses = {LEVEL_BOTTOM, LEVEL_TOP};
    else
        aPasses = {LEVEL_TOP};
    // Two points mean that no truss crosses the line. It then runs between trusses, and the
    // bounding pair is looked for to its left and right instead of at its ends.
    const bool bSingle = aSegments.GetSize() == 2;
    for (int nPass : aPasses)
        for (INT_PTR i = 0; i + 1 < aSegments.GetSize(); i += 2)
        {
            CGLine segment(aSegments[i], aSegments[i + 1]);
            CRTruss *pFirst = nullptr, *pSecond = nullptr;
            if (bSingle)
                vFindSideTrusses(line, pFirst, pSecond);
            else
                bFindBoundingTrusses(segment, pFirst, pSecond);
            // The pieces before the first and after the last crossing often have a truss at one
            // end only and get nothing.
            if (pFirst == nullptr || pSecond == nullptr || pFirst == pSecond)
                continue;
            vTrimToTrussFaces(segment, pFirst, pSecond);
            const int nVariant = nGetNogginVariant(nPass, pFirst);
            CGPointArray aPlaces;
            vGetPlaces(segment, nVariant, pFirst->dGetAngle(), dSpacing, dFirst, dLast, aPlaces);
            // A line square to the trusses gives no places. All its points have the same feet on
            // parallel trusses, so the line's midpoint serves for each piece.
            if (aPlaces.GetSize() == 0)
                aPlaces.Add(ptMid(line));
            for (INT_PTR k = 0; k < aPlaces.GetSize(); ++k)
                vCreateNoggin(nPass, nVariant, aPlaces[k], pFirst, pSecond);
        }
}

void CRNogginBuilder::vPlaceAlongLoadLine(CRHoistLoadLine* pLoadLine, double dFirst, double dLast, double dSpacing)
{
    if (pLoadLine != nullptr)
        vPlaceAlongLine(pLoadLine->GetLine(), pLoadLine->m_nLevel, dFirst, dLast, dSpacing);
}

// Puts at most one noggin per level into each gap, at its middle, and only where one of the two
// trusses has an end inside or on the wall outline. Calls for stacked walls can repeat a line,
// hence the test for an existing noggin before each creation.
void CRNogginBuilder::vPlacePerimeterLine(const CGLine& line, int nLevel, const CGPointArray& aWallOutline,
                                          CObject* pWall)
{
    using namespace kvnogginbuilder;
    if (pGetActiveDoc() == nullptr || m_pDoc == nullptr || bLiesAlongTruss(line))
        return;
    CGPointArray aSegments;
    vSplitAtTrusses(line, aSegments);
    for (INT_PTR i = 0; i + 1 < aSegments.GetSize(); i += 2)
    {
        CGLine segment(aSegments[i], aSegments[i + 1]);
        CRTruss *pFirst = nullptr, *pSecond = nullptr;
        if (!bFindBoundingTrusses(segment, pFirst, pSecond) || pFirst == nullptr || pSecond == nullptr ||
            pFirst == pSecond)
            continue;
        bool bBears = false;
        for (CRTruss* pTruss : {pFirst, pSecond})
        {
            // With a wall given, a truss counts only if that wall is among the walls found for it.
            if (pWall != nullptr)
            {
                CObArray aStoreyWalls;
                m_pDoc->vGetWallsForTruss(pTruss, aStoreyWalls);
                if (iFindInArray(aStoreyWalls, pWall) < 0)
                    continue;
            }
            for (short n = 0; n < 2 && !bBears; ++n)
            {
                const CGPoint& p = *pTruss->pGetPnt(n);
                bBears = aWallOutline.bIsInside(p) || aWallOutline.bIsOnOutline(p);
            }
        }
        if (!bBears)
            continue;
        vTrimToTrussFaces(segment, pFirst, pSecond);
        // The variant follows the document's restriction and not nLevel, so both levels share it.
        // The duplicate test must get the same variant as the creation, or it would miss its
        // match.
        const int nVariant = nGetNogginVariant(m_pDoc->bIsRestricted() ? LEVEL_TOP : LEVEL_BOTTOM, pFirst);
        const CGPoint ptPlace = ptMid(segment);
        if (nLevel == LEVEL_BOTTOM || nLevel == LEVEL_BOTH)
            if (!bNogginExists(LEVEL_BOTTOM, nVariant, ptPlace, pFirst, pSecond))
                vCreateNoggin(LEVEL_BOTTOM, nVariant, ptPlace, pFirst, pSecond);
        if (nLevel == LEVEL_TOP || nLevel == LEVEL_BOTH)
            if (!bNogginExists(LEVEL_TOP, nVariant, ptPlace, pFirst, pSecond))
                vCreateNoggin(LEVEL_TOP, nVariant, ptPlace, pFirst, pSecond);
    }
}

// Call this after the placing is done, since it matches only what m_aCreated holds by then.
void CRNogginBuilder::vMatchMarks()
{
    if (m_pDoc != nullptr && m_aCreated.GetSize() > 0)
        vFindMatchingTrusses(m_pDoc, m_aCreated, *m_pDoc->pGetTrussAr());
}

// The line must be parallel to the truss and have both ends beside its extent. Being parallel, it
// needs only one end measured: at a thickness of 45 an end 20 away lies along the truss, one 25
// away does not.
bool CRNogginBuilder::bLiesAlongTruss(const CGLine& line) const
{
    using namespace kvnogginbuilder;
    const double dAngle = line.dGetAngle();
    for (INT_PTR i = 0; i < m_aCandidates.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aCandidates.pGetTruss(i);
        if (!bParallelAngles(pTruss->dGetAngle(), dAngle))
            continue;
        const CGLine extent = Extent(pTruss);
        CGPoint ptStartFoot, ptEndFoot;
        if (extent.bGetFootPnt(line.m_ptStart, ptStartFoot) && extent.bGetFootPnt(line.m_ptEnd, ptEndFoot) &&
            line.m_ptEnd.dDist(ptEndFoot) < pTruss->dGetThickness() * 0.5)
            return true;
    }
    return false;
}

// Gives pairs of points, with each crossing ending one piece and starting the next. Two crossings
// make three pieces, or six points; none leaves the whole line as one pair.
void CRNogginBuilder::vSplitAtTrusses(const CGLine& line, CGPointArray& aSegments) const
{
    using namespace kvnogginbuilder;
    std::vector<std::pair<double, CGPoint>> aCrossings;
    for (INT_PTR i = 0; i < m_aCandidates.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aCandidates.pGetTruss(i);
        CGPoint ptCross;
        // Loose timber does not split the line, so noggins that already stand there leave the
        // pieces whole.
        if (pTruss->m_Type.m_nFamily != nFamilyLooseTimber && Extent(pTruss).bIntersect(line, ptCross))
            aCrossings.emplace_back(line.m_ptStart.dDist(ptCross), ptCross);
    }
    // Candidates come in document order; the pieces need the crossings in order from the line's
    // start.
    std::stable_sort(aCrossings.begin(), aCrossings.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    CGPoint ptFrom = line.m_ptStart;
    for (const auto& crossing : aCrossings)
    {
        aSegments.Add(ptFrom);
        aSegments.Add(crossing.second);
        ptFrom = crossing.second;
    }
    aSegments.Add(ptFrom);
    aSegments.Add(line.m_ptEnd);
}

// Sorts the trusses that touch the piece's ends into square and oblique ones. Two oblique trusses
// win, then two square ones; a single oblique one gets a parallel partner. pFirst belongs to the
// start and pSecond to the end, an order the trimming relies on. On false either pointer may be
// null.
bool CRNogginBuilder::bFindBoundingTrusses(const CGLine& segment, CRTruss*& pFirst, CRTruss*& pSecond) const
{
    using namespace kvnogginbuilder;
    pFirst = pSecond = nullptr;
    const double dSquareAngle = segment.dGetAngle() + 90.0;
    CRTruss *pSquareStart = nullptr, *pSquareEnd = nullptr, *pObliqueStart = nullptr, *pObliqueEnd = nullptr;
    for (INT_PTR i = 0; i < m_aCandidates.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aCandidates.pGetTruss(i);
        const CGLine extent = Extent(pTruss);
        const bool bHoldsStart = extent.bContains(segment.m_ptStart);
        const bool bHoldsEnd = extent.bContains(segment.m_ptEnd);
        // The square angle can pass a full turn, 350 giving 440, so it is reduced to 80 before the
        // comparison.
        if (bParallelAngles(pTruss->dGetAngle(), std::fmod(dSquareAngle, 360.0)))
        {
            if (bHoldsStart && pSquareStart == nullptr)
                pSquareStart = pTruss;
            else if (bHoldsEnd && pSquareEnd == nullptr)
                pSquareEnd = pTruss;
        }
        else if (bHoldsStart)
            pObliqueStart = pTruss;
        else if (bHoldsEnd)
            pObliqueEnd = pTruss;
    }
    if (pObliqueStart != nullptr && pObliqueEnd != nullptr)
    {
        pFirst = pObliqueStart;
        pSecond = pObliqueEnd;
        return true;
    }
    if (pObliqueStart == nullptr && pObliqueEnd == nullptr)
    {
        if (pSquareStart == nullptr || pSquareEnd == nullptr)
            return false;
        pFirst = pSquareStart;
        pSecond = pSquareEnd;
        return true;
    }
    // One oblique end: its partner is the nearest parallel member on the
    // segment's side that spans the segment's middle.
    const bool bKeepStart = pObliqueStart != nullptr;
    CRTruss* pKept = bKeepStart ? pObliqueStart : pObliqueEnd;
    const CGPoint& ptKept = bKeepStart ? segment.m_ptStart : segment.m_ptEnd;
    const CGPoint& ptOther = bKeepStart ? segment.m_ptEnd : segment.m_ptStart;
    const double dKeptAngle = pKept->dGetAngle();
    // Marks the side of the kept truss on which the piece lies, so that no partner is taken from
    // behind it.
    const CGDirPnt side(*pKept->pGetPnt(0), dKeptAngle, ptOther);
    const CGPoint ptMiddle = ptMid(segment);
    CRTruss* pPartner = nullptr;
    double dNearest = 0.0;
    for (INT_PTR i = 0; i < m_aCandidates.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aCandidates.pGetTruss(i);
        CGPoint ptFoot;
        if (pTruss == pKept || !bParallelAngles(pTruss->dGetAngle(), dKeptAngle) ||
            !side.bSameSide(*pTruss->pGetPnt(0)) || !Placement(pTruss).bGetFootPnt(ptMiddle, ptFoot))
            continue;
        // Nearness is measured from the end the kept truss holds, so the partner is the next
        // parallel truss across the gap.
        const double d = Extent(pTruss).dDistToLine(ptKept);
        if (pPartner == nullptr || d < dNearest)
            pPartner = pTruss, dNearest = d;
    }
    pFirst = bKeepStart ? pKept : pPartner;
    pSecond = bKeepStart ? pPartner : pKept;
    return pFirst != nullptr && pSecond != nullptr;
}

// Measures each parallel truss square to the line, left positive. With feet at 900, 400, -300 and
// -700 it picks 400 and -300. A truss at exactly 0 counts as right, and a side without a truss
// stays null.
void CRNogginBuilder::vFindSideTrusses(const CGLine& line, CRTruss*& pLeft, CRTruss*& pRight) const
{
    using namespace kvnogginbuilder;
    pLeft = pRight = nullptr;
    const double dAngle = line.dGetAngle();
    const CGPoint ptMiddle = ptMid(line);
    double dLeft = 0.0, dRight = 0.0;
    for (INT_PTR i = 0; i < m_aCandidates.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aCandidates.pGetTruss(i);
        CGPoint ptFoot;
        if (!bParallelAngles(pTruss->dGetAngle(), dAngle) || !Extent(pTruss).bGetFootPnt(ptMiddle, ptFoot))
            continue;
        const double d = dGetStationAlongDir(ptMiddle, dAngle + 90.0, ptFoot);
        if (d > 0.0)
        {
            if (pLeft == nullptr || d < dLeft)
                pLeft = pTruss, dLeft = d;
        }
        else if (pRight == nullptr || d > dRight)
            pRight = pTruss, dRight = d;
    }
}

// The angle of pFirst is used for both faces, so the two trusses are expected to be parallel. An
// end is moved only if its truss holds it; a line running between two trusses keeps its length.
void vTrimToTrussFaces(CGLine& segment, CRTruss* pFirst, CRTruss* pSecond)
{
    using namespace kvnogginbuilder;
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    const double dTruss = pFirst->dGetAngle();
    const double dSegment = segment.dGetAngle();
    // The face of the truss through p that looks toward q.
    auto vMoveToFace = [&](CGPoint& p, const CGPoint& q, CRTruss* pTruss) {
        const double dSide = bIsLeftOfLine(p, dTruss, q) ? 90.0 : -90.0;
        const CGPoint ptFace = ptPolarPnt(p, pTruss->dGetThickness() * 0.5, dTruss + dSide);
        CGPoint ptCut;
        // Cutting along the piece's own direction keeps it on its line. At 45 degrees to a truss
        // 45 thick the end moves about 31.8, not 22.5.
        if (iIntersectDirsPnt(p, dSegment, ptFace, dTruss, ptCut) != 0)
            p = ptCut;
    };
    // Both ends are copied first, so that the second trim judges its side by the untrimmed start.
    const CGPoint ptStart = segment.m_ptStart, ptEnd = segment.m_ptEnd;
    if (Extent(pFirst).bContains(ptStart))
        vMoveToFace(segment.m_ptStart, ptEnd, pFirst);
    if (Extent(pSecond).bContains(ptEnd))
        vMoveToFace(segment.m_ptEnd, ptStart, pSecond);
}

// dFirst and dLast are clear distances from the piece's ends to the noggin's side, so half its
// width is added to reach the centre line. With a length of 3000, a width of 50 and 300 at both
// ends, parallel to the trusses, the outer places are 325 from each end. No places are given if
// the two offsets do not fit.
void CRNogginBuilder::vGetPlaces(const CGLine& segment, int nVariant, double dTrussAngle, double dSpacing,
                                 double dFirst, double dLast, CGPointArray& aPlaces) const
{
    using namespace kvnogginbuilder;
    CRFormats* pFormats = m_pDoc != nullptr ? m_pDoc->pGetFormats() : nullptr;
    if (pFormats == nullptr)
        return;
    const double w = pFormats->dGetDouble(nVariant);
    const double dUsable = segment.dLength2D() - w;
    const double dSegment = segment.dGetAngle();
    const double c = std::fabs(std::cos(dWithinTurns(dTrussAngle - dSegment) * M_PI / 180.0));
    // Near square the cosine approaches zero and the division below would give a huge offset.
    if (c < dSquare)
        return;
    // Half the width as measured along the piece: 25 when parallel to the trusses, about 35.4 at
    // 45 degrees for a width of 50.
    const double m = w * 0.5 / c;
    const double dFirstOffset = dFirst + m, dLastOffset = dLast + m;
    if (dFirstOffset > dUsable || dLastOffset > dUsable)
        return;
    const CGPoint ptFirst = ptPolarPnt(segment.m_ptStart, dFirstOffset, dSegment);
    // Where both offsets meet, one noggin serves for first and last. A length of 700 with the same
    // width and distances leaves 650 usable, exactly twice 325.
    if (bNearlyEqual(dFirstOffset + dLastOffset, dUsable, dUsableTolerance))
    {
        aPlaces.Add(ptFirst);
        return;
    }
    if (dFirstOffset + dLastOffset > dUsable)
        return;
    const CGPoint ptLast = ptPolarPnt(segment.m_ptEnd, dLastOffset, dSegment + 180.0);
    aPlaces.Add(ptFirst);
    vDistributePoints(ptFirst, ptLast, dSpacing, aPlaces);
    aPlaces.Add(ptLast);
}

// pMember is the noggin itself and pNeighbour a truss it ends on. The neighbour's first end height
// is the fallback wherever no storey hit or roof surface is found.
double CRNogginBuilder::dGetNogginHeight(CRTruss* pMember, int nLevel, CRTruss* pNeighbour) const
{
    using namespace kvnogginbuilder;
    if (pMember == nullptr || pNeighbour == nullptr)
        return 0.0;
    const double dNeighbour = pNeighbour->m_dEndHeight[0];
    // Metal-web neighbours are settled before the level is looked at: an end height of 2800 and a
    // total of 300 give 2535 at the bottom and 2800 otherwise.
    if (pNeighbour->m_Type.m_nFamily == nFamilyMetalWeb)
        return nLevel == LEVEL_BOTTOM ? dNeighbour - dGetDimTotal26(pNeighbour) + dMetalWebBottom : dNeighbour;
    double dHit = 0.0;
    switch (nLevel)
    {
    case LEVEL_BOTTOM:
        return m_pDoc != nullptr && pNeighbour->bGetLowestStoreyHit(m_pDoc, dHit) ? dHit : dNeighbour;
    case LEVEL_TOP:
    {
        // The roof is read at the noggin's point 0, so its points must be set before the height is
        // asked for.
        const CGPoint& ptAt = *pMember->pGetPnt(0);
        CRRoofSurface* pSurface = pGetLowestRoofSurfaceAt(m_pDoc, ptAt);
        if (pSurface == nullptr)
            return dNeighbour;
        CGPoint p = ptAt;
        pSurface->GetSurfacePnt(p);
        const double dPitch = dWithinTurns(pSurface->m_dPlaneAngle) * M_PI / 180.0;
        // Lowers the noggin to where the surface lies at its lower edge. A thickness of 50 under a
        // 45 degree pitch takes off 25.
        return p.z - pMember->dGetThickness() * std::tan(dPitch) * 0.5;
    }
    case LEVEL_BOTH:
        if (m_pDoc != nullptr && pNeighbour->bGetLowestStoreyHit(m_pDoc, dHit))
            return pNeighbour->dGetAtticRoomDim() + dHit + nGetTrussDimValue(pMember, 2, 4);
        return dNeighbour;
    default:
        return dNeighbour;
    }
}

// A metal-web neighbour decides the variant whatever the level is; for other families the level
// decides.
int CRNogginBuilder::nGetNogginVariant(int nLevel, const CRTruss* pNeighbour) const
{
    using namespace kvnogginbuilder;
    if (pNeighbour == nullptr)
        return VAR_BINDER;
    if (pNeighbour->m_Type.m_nFamily == nFamilyMetalWeb)
        return m_nMetalWebKind == 1 ? VAR_INFILL_NOGGIN : VAR_NOGGIN;
    switch (nLevel)
    {
    case LEVEL_TOP:
        return VAR_PURLIN;
    case LEVEL_BOTH:
        return VAR_COLLAR;
    default:
        return VAR_BINDER;
    }
}

// A match needs the same type, both feet in either order, and both end heights within 0.05 of the
// height a new noggin would get. A gap too small answers false, which does no harm because
// vCreateNoggin refuses it too.
bool CRNogginBuilder::bNogginExists(int nLevel, int nVariant, const CGPoint& pt, CRTruss* pFirst,
                                    CRTruss* pSecond) const
{
    using namespace kvnogginbuilder;
    CRFormats* pFormats = m_pDoc != nullptr ? m_pDoc->pGetFormats() : nullptr;
    if (pFirst == nullptr || pSecond == nullptr || pFormats == nullptr)
        return false;
    const CGPoint A = ptFootOn(pFirst, pt), B = ptFootOn(pSecond, pt);
    if (bGapTooSmall(A, B))
        return false;
    const int nType = pFormats->nGetFlatIndex(nFamilyLooseTimber, nVariant);
    auto bHolds = [&](const CRTrussAr& aMembers) {
        for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
        {
            CRTruss* pMember = aMembers.pGetTruss(i);
            if (pMember->nGetTypeIndex(m_pDoc) != nType)
                continue;
            const CGPoint &p0 = *pMember->pGetPnt(0), &p1 = *pMember->pGetPnt(1);
            if (!(p0.bNear2D(A) || p1.bNear2D(A)) || !(p0.bNear2D(B) || p1.bNear2D(B)))
                continue;
            // The existing member stands in for the new one here, as the top height depends on its
            // point 0 and thickness.
            const double h = dGetNogginHeight(pMember, nLevel, pFirst);
            if (std::fabs(pMember->m_dEndHeight[0] - h) < dSameHeight &&
                std::fabs(pMember->m_dEndHeight[1] - h) < dSameHeight)
                return true;
        }
        return false;
    };
    // Walls stacked over one another give the same line beside them: a
    // noggin this run made already stands in the gap.
    return bHolds(m_aCandidates) || bHolds(m_aCreated);
}

// The ends are the feet of pt on the two trusses, so pt itself need not lie on the finished
// noggin. Points come first because the height reads them, and the height and mark are set before
// the noggin is added to the document.
void CRNogginBuilder::vCreateNoggin(int nLevel, int nVariant, const CGPoint& pt, CRTruss* pFirst, CRTruss* pSecond)
{
    using namespace kvnogginbuilder;
    if (m_pDoc == nullptr || pFirst == nullptr || pSecond == nullptr)
        return;
    const CGPoint A = ptFootOn(pFirst, pt), B = ptFootOn(pSecond, pt);
    if (bGapTooSmall(A, B))
        return;
    CRFormats* pFormats = m_pDoc->pGetFormats();
    const int nType = pFormats != nullptr ? pFormats->nGetFlatIndex(nFamilyLooseTimber, nVariant) : 0;
    auto* pNoggin = new CRTruss(m_pDoc, nType);
    pNoggin->m_Type.m_nFamily = nFamilyLooseTimber;
    pNoggin->m_Type.m_nVariant = short(nVariant);
    pNoggin->vSetPnt(0, A);
    pNoggin->vSetPnt(1, B);
    pNoggin->vSetEndLink(0, pFirst, 2);
    pNoggin->vSetEndLink(1, pSecond, 2);
    const double h = dGetNogginHeight(pNoggin, nLevel, pFirst);
    for (short n = 0; n < 2; ++n)
    {
        pNoggin->m_dEndHeight[n] = h;
        pNoggin->m_bEndFollowsLine[n] = 0;
    }
    if (pFormats != nullptr)
        pNoggin->vSetMark(pFormats->GetNextMark(nType));
    pNoggin->vAdd(m_pDoc);
    // m_aCandidates is not refilled after a creation, so this list is how bNogginExists learns of
    // noggins made in the same run.
    m_aCreated.Add(pNoggin);
}
