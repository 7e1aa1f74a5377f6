// The timber the joist macro adds at the ends and edges of a bay: rim
// boards on the support walls, blocking and infill noggins between the
// joists, and the edge boards along the walls beside the bay.
#include "roofgen/RTralvekMacro.h"

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "floor/RCassette.h"
#include "truss/Truss.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "runtime/AppUtils.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvjoistends
{
constexpr short nLooseTimber = 5;
constexpr short nRimBoard = 18;
constexpr short nInfillNoggin = 19;
constexpr short nBlocking = 20;
constexpr short nJoistFamily = 8;
// Limit for the sine of the angle between two directions; 0.01 is about 0.57 degrees.
constexpr double dParallelSin = 0.01;
constexpr double dEdgeWallMinLength = 100.0;
constexpr double dCrossLineMinLength = 50.0;
constexpr double dEdgeWallReach = 300.0;
constexpr double dCrossTol = 0.1;
constexpr double dSameStart = 0.05;
constexpr double dShortestPiece = 1.0;
constexpr double dSameLength = 0.1;

struct Span
{
    double dFrom, dTo;
};

// Distance along the line from its start to the foot of p: for a line from (0,0) to (100,0), the
// point (30,40) is at 30. Points before the start give negative values.
double dStation(const CGLine& line, const CGPoint& p)
{
    const double a = ::dGetAngle(line.m_ptStart, line.m_ptEnd);
    return (p.x - line.m_ptStart.x) * dCosDeg(a) + (p.y - line.m_ptStart.y) * dSinDeg(a);
}

// Reverse of dStation, with the height interpolated: if z rises from 0 to 100 over a length of
// 1000, station 250 has z 25. A line of no length keeps the start height, which avoids dividing by
// zero.
CGPoint ptAtStation(const CGLine& line, double s)
{
    CGPoint p = ptPolarPnt(line.m_ptStart, s, ::dGetAngle(line.m_ptStart, line.m_ptEnd));
    const double dLength = line.dLength2D();
    p.z = dLength > 0.0 ? line.m_ptStart.z + (line.m_ptEnd.z - line.m_ptStart.z) * s / dLength : line.m_ptStart.z;
    return p;
}

// Where a side line of the member crosses the line, within both.
bool bSideCrossing(const CGLine& line, const CGPoint& a, const CGPoint& b, double& dAt)
{
    CGPoint x;
    if (!CGLine(a, b).bIntersect(line, x))
        return false;
    // The intersection may lie beyond either segment's end, so it must be within 0.1 of both. On
    // failure dAt is left as it was.
    if (CGLine(a, b).dDistToSegment(x) > dCrossTol || line.dDistToSegment(x) > dCrossTol)
        return false;
    dAt = dStation(line, x);
    return true;
}

// The stretches of the line that the members the test accepts stand on.
template <class Accept>
std::vector<Span> CoveredSpans(CKapDoc* pDoc, const CGLine& line, Accept bAccept)
{
    std::vector<Span> aSpans;
    const double dLength = line.dLength2D();
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* p = aTrusses.pGetTruss(i);
        if (p == nullptr || !bAccept(*p))
            continue;
        CGPoint a0, a1, b0, b1;
        p->GetSidePnt(a0, -1, 0, 0);
        p->GetSidePnt(a1, -1, 1, 0);
        p->GetSidePnt(b0, -1, 0, 2);
        p->GetSidePnt(b1, -1, 1, 2);
        double s1 = 0.0, s2 = 0.0;
        // Both sides of the member have to cross the line; one that only touches it with one side,
        // or runs along it, covers nothing.
        if (!bSideCrossing(line, a0, a1, s1) || !bSideCrossing(line, b0, b1, s2))
            continue;
        // Which side comes first depends on the member's direction, so the two stations are put in
        // order: 445 and 400 become 400 to 445.
        const Span span{std::min(s1, s2), std::max(s1, s2)};
        if (span.dTo < 0.0 || span.dFrom > dLength)
            continue;
        aSpans.push_back(span);
    }
    // vPiecesBetween walks the spans once from the start of the line and relies on this order.
    std::sort(aSpans.begin(), aSpans.end(), [](const Span& a, const Span& b) {
        if (std::fabs(a.dFrom - b.dFrom) <= dSameStart)
            return a.dTo < b.dTo;
        return a.dFrom < b.dFrom;
    });
    return aSpans;
}

// The pieces of the line left free between the spans, as point pairs.
void vPiecesBetween(const CGLine& line, const std::vector<Span>& aSpans, CGPointArray& aPieces)
{
    // On a line of 1000 with spans 100 to 145 and 500 to 545, the pieces are 0 to 100, 145 to 500
    // and 545 to 1000.
    double dFrom = 0.0;
    for (const Span& span : aSpans)
    {
        // Gaps of 1.0 or less are dropped, so members standing side by side leave no sliver
        // between them.
        if (span.dFrom - dFrom > dShortestPiece)
        {
            aPieces.Add(ptAtStation(line, dFrom));
            aPieces.Add(ptAtStation(line, span.dFrom));
        }
        // A span can lie inside an earlier one: after 100 to 300, a span 150 to 200 must not pull
        // the position back to 200.
        dFrom = std::max(dFrom, span.dTo);
    }
    // The stretch after the last member is as free as those between them.
    if (line.dLength2D() - dFrom > dShortestPiece)
    {
        aPieces.Add(ptAtStation(line, dFrom));
        aPieces.Add(line.m_ptEnd);
    }
}

bool bIsType(const CRTruss& t, short f, short v) { return t.m_Type.m_nFamily == f && t.m_Type.m_nVariant == v; }

// A wall's inside and outside faces, end 0 to end 1.
CGLine FaceLine(const CRWall& wall, short nSide)
{
    return CGLine(wall.vGetSidePnt(0, nSide, -1), wall.vGetSidePnt(1, nSide, -1));
}

// Zero for equal and for opposite directions alike, and 1 at right angles, so it does not matter
// which way a wall was drawn.
double dSinBetween(double a, double b) { return std::fabs(dSinDeg(a - b)); }
// The walls the joists of the frame's current layer can rest on: while
// storeys are kept apart a wall of the floor below is no support.
void vGetStoreyWalls(CKapDoc* pDoc, CObArray& aWalls) { pDoc->vGetWallsOnLayer(nGetActiveFrameLayer(), aWalls); }
} // namespace kvjoistends


// Appends the stretches not crossed by members of exactly this type, as start and end points in
// turn. With no such member the whole line comes back as one piece.
void vGetFreePieces(CKapDoc* pDoc, const CGLine& line, short nFamily, short nVariant, CGPointArray& aPieces)
{
    using namespace kvjoistends;
    if (pDoc == nullptr)
        return;
    vPiecesBetween(line, CoveredSpans(pDoc, line, [=](const CRTruss& t) { return bIsType(t, nFamily, nVariant); }),
                   aPieces);
}

// aLine is both input and output: its first two points are replaced by point pairs, or by nothing
// if members cover the whole line. Without a document it stays unchanged and so still reads as one
// piece.
void vSplitAtMembers(CKapDoc* pDoc, short nFamily, short nVariant, CGPointArray& aLine)
{
    using namespace kvjoistends;
    if (pDoc == nullptr || aLine.GetSize() < 2)
        return;
    const CGLine line(aLine[0], aLine[1]);
    // Pieces of one kind never split each other.
    const auto aSpans = CoveredSpans(pDoc, line, [=](const CRTruss& t) {
        // Only joists and rim boards interrupt the line; other timber is ignored.
        return !bIsType(t, nFamily, nVariant) &&
               (t.m_Type.m_nFamily == nJoistFamily || bIsType(t, nLooseTimber, nRimBoard));
    });
    aLine.RemoveAll();
    vPiecesBetween(line, aSpans, aLine);
}

// Runs halfway between the run line and its parallel through the far point: with the run at y 0
// and the far point at y 4000 it lies at y 2000. The support search measures from its two ends.
CGLine CRTralvekMacro::GetBayCentreLine() const
{
    using namespace kvjoistends;
    const CGLine run(m_Run.m_Line[0], m_Run.m_Line[1]);
    const CGLine far = GetParallelThrough(run, m_Run.m_FarPnt);
    return CGLine(run.m_ptStart.GetMid(far.m_ptStart), run.m_ptEnd.GetMid(far.m_ptEnd));
}

// Picks the wall nearest to one end of the bay's centre line and returns its index in the
// document's wall array. With no match it returns -1 and leaves both lines unset, so callers must
// test the result first.
int CRTralvekMacro::nFindSupportWall(int nSide, CGLine& nearLine, CGLine& farLine) const
{
    using namespace kvjoistends;
    if (m_pDoc == nullptr)
        return -1;
    const CGLine centre = GetBayCentreLine();
    const CGPoint ptEnd = nSide == 0 ? centre.m_ptStart : centre.m_ptEnd;
    const CGPoint ptMid = centre.m_ptStart.GetMid(centre.m_ptEnd);
    const double dJoists = ::dGetAngle(centre.m_ptStart, centre.m_ptEnd);
    CObArray aWalls;
    kvjoistends::vGetStoreyWalls(m_pDoc, aWalls);
    int nBest = -1;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        // A wall running parallel to the joists cannot carry their ends.
        if (pWall == nullptr || dSinBetween(pWall->dGetAngle(), dJoists) < dParallelSin)
            continue;
        CGPoint ptFoot;
        if (!pWall->bFootOnLine(ptEnd, CRWall::SIDE_INSIDE, ptFoot))
            continue;
        const double d = ptFoot.dDist(ptEnd);
        // Strictly smaller, so of two walls equally far away the first in the list is kept.
        if (nBest < 0 || d < dBest)
        {
            nBest = int(i);
            dBest = d;
        }
    }
    if (nBest < 0)
        return -1;
    // The plain cast is sound because nBest was set only for an entry that passed the dynamic_cast
    // above.
    auto* pWall = static_cast<CRWall*>(aWalls.GetAt(nBest));
    const CGLine a = FaceLine(*pWall, CRWall::SIDE_INSIDE), b = FaceLine(*pWall, CRWall::SIDE_OUTSIDE);
    // Near and far are judged from the middle of the bay, so the result does not depend on which
    // face the wall itself calls inside.
    const bool bInsideNearer = a.dDistToLine(ptMid) <= b.dDistToLine(ptMid);
    nearLine = bInsideNearer ? a : b;
    farLine = bInsideNearer ? b : a;
    // nBest counts within the storey's walls only, so the index must be looked up again in the
    // full array.
    return iFindInArray(*m_pDoc->pGetWallAr(), pWall);
}

// Counterpart of nFindSupportWall for the walls beside the bay. It measures from the ends of a
// line across the bay, where side 0 is the run line and side 1 the far line, and reports its
// result in the same way.
int CRTralvekMacro::nFindEdgeWall(int nSide, CGLine& nearLine, CGLine& farLine) const
{
    using namespace kvjoistends;
    if (m_pDoc == nullptr)
        return -1;
    const CGLine run(m_Run.m_Line[0], m_Run.m_Line[1]);
    const CGLine far = GetParallelThrough(run, m_Run.m_FarPnt);
    const CGLine cross(run.m_ptStart.GetMid(run.m_ptEnd), far.m_ptStart.GetMid(far.m_ptEnd));
    // A bay narrower than 50 is given up here, before the angle of the cross line is used.
    if (cross.dLength2D() < dCrossLineMinLength)
        return -1;
    const CGPoint ptEnd = nSide == 0 ? cross.m_ptStart : cross.m_ptEnd;
    const double dCross = ::dGetAngle(cross.m_ptStart, cross.m_ptEnd);
    CObArray aWalls;
    kvjoistends::vGetStoreyWalls(m_pDoc, aWalls);
    int nBest = -1;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        // Here the walls running across the bay are passed over, the reverse of the support
        // search, along with those shorter than 100.
        if (pWall == nullptr || pWall->GetLine().dLength2D() < dEdgeWallMinLength ||
            dSinBetween(pWall->dGetAngle(), dCross) < dParallelSin)
            continue;
        const double d = pWall->GetLine().dDistToSegment(ptEnd);
        // Measured to the wall segment, not to its endless extension; a wall more than 300 from
        // the bay's edge does not count.
        if (d <= dEdgeWallReach && (nBest < 0 || d < dBest))
        {
            nBest = int(i);
            dBest = d;
        }
    }
    if (nBest < 0)
        return -1;
    auto* pWall = static_cast<CRWall*>(aWalls.GetAt(nBest));
    const CGLine a = FaceLine(*pWall, CRWall::SIDE_INSIDE), b = FaceLine(*pWall, CRWall::SIDE_OUTSIDE);
    const CGPoint ptMid = cross.m_ptStart.GetMid(cross.m_ptEnd);
    const bool bInsideNearer = a.dDistToLine(ptMid) <= b.dDistToLine(ptMid);
    nearLine = bInsideNearer ? a : b;
    farLine = bInsideNearer ? b : a;
    return iFindInArray(*m_pDoc->pGetWallAr(), pWall);
}

// Creates and fills a member of the loose timber family but does not add it to the document; until
// the caller does so with vAdd, it has to delete the member itself if it gives up. An nPlies of 0
// keeps the number the constructor set. Without formats, type index 0 is used and no mark is
// given.
CRTruss* CRTralvekMacro::pNewMember(short nVariant, const CGLine& line, double dLevel, short nAlign,
                                    double dOffset, short nPlies)
{
    using namespace kvjoistends;
    CRFormats* pFormats = m_pDoc->pGetFormats();
    const int nType = pFormats != nullptr ? pFormats->nGetFlatIndex(nLooseTimber, nVariant) : 0;
    auto* pMember = new CRTruss(m_pDoc, nType);
    pMember->vSetPnt(0, line.m_ptStart);
    pMember->vSetPnt(1, line.m_ptEnd);
    pMember->m_dEndHeight[0] = pMember->m_dEndHeight[1] = dLevel;
    pMember->m_nRefLine = nAlign;
    pMember->m_dSideOffset = dOffset;
    if (nPlies > 0)
        pMember->m_nPlies = nPlies;
    if (pFormats != nullptr)
        pMember->vSetMark(pFormats->GetNextMark(nType));
    return pMember;
}

void CRTralvekMacro::vAddRimBoard(const CGLine& line, double dLevel, short nAlign, double dOffset, short nPlies)
{
    using namespace kvjoistends;
    CRTruss* pBoard = pNewMember(nRimBoard, line, dLevel, nAlign, dOffset, nPlies);
    // Rim boards go in with both ends unlinked, whereas vAddBlocking looks for a link at each end.
    for (short e = 0; e < 2; ++e)
    {
        pBoard->vClearEndLink(e);
        pBoard->m_nEndCode[e] = 0;
    }
    pBoard->vAdd(m_pDoc);
    m_aGenerated.Add(pBoard);
}

void CRTralvekMacro::vAddBlocking(short nVariant, const CGLine& line, double dLevel, short nAlign, double dOffset,
                                  double dWidth)
{
    using namespace kvjoistends;
    if (nVariant != nInfillNoggin && nVariant != nBlocking)
        return;
    CGPointArray aPieces;
    aPieces.Add(line.m_ptStart);
    aPieces.Add(line.m_ptEnd);
    // Leaves one point pair per gap, so each pass of the loop below makes a separate member.
    vSplitAtMembers(m_pDoc, nLooseTimber, nVariant, aPieces);
    // Only alignments 1 and 2 are passed on; any other value becomes 0.
    const short nKeptAlign = nAlign == 1 || nAlign == 2 ? nAlign : 0;
    CString strMark;
    double dFirstLength = -1.0;
    for (INT_PTR k = 0; k + 1 < aPieces.GetSize(); k += 2)
    {
        const CGLine piece(aPieces[k], aPieces[k + 1]);
        CRTruss* pMember = pNewMember(nVariant, piece, dLevel, nKeptAlign, dOffset, 0);
        if (nVariant == nInfillNoggin && dWidth > 1.0)
            pMember->m_dWidth = dWidth;
        const double dLength = piece.dLength2D();
        // Pieces as long as the first, within 0.1, share its mark; the rest keep the one
        // pNewMember gave them. Lengths 400, 400.05 and 250 give the second the first's mark,
        // while the third keeps its own. The -1 means no piece has been made yet.
        if (dFirstLength < 0.0)
        {
            dFirstLength = dLength;
            strMark = pMember->m_strMark;
        }
        else if (std::fabs(dLength - dFirstLength) <= dSameLength)
            pMember->vSetMark(strMark);
        BYTE bCancel = 0;
        pMember->nFindEndLink(0, &bCancel);
        // The second end is tried only if the first did not cancel.
        if (!bCancel)
            pMember->nFindEndLink(1, &bCancel);
        // The member is not in the document yet, so it is deleted here. The cancel also ends the
        // whole call, and the remaining pieces are not made.
        if (bCancel)
        {
            delete pMember;
            if (CRUndoManager* pUndo = m_pDoc->pGetUndoManager())
                pUndo->vStepBack();
            return;
        }
        pMember->vAdd(m_pDoc);
        m_aGenerated.Add(pMember);
    }
}

void CRTralvekMacro::vClipToCassette(CGLine& line) const
{
    using namespace kvjoistends;
    // Without a cassette there is no outline to clip to, and the line keeps its full length.
    if (m_pCassette == nullptr)
        return;
    CGPointArray aOutline;
    m_pCassette->vGetOutline(aOutline);
    bClipLineToOutline(aOutline, line, false);
}

// Fills the support wall at one end of the bay. Codes 1 to 3 put blocking on the near face and
// code 4 puts infill noggins on the far face; other codes add nothing.
void CRTralvekMacro::vAddSupportMember(int nSide, int nCode, double dLevel)
{
    using namespace kvjoistends;
    CGLine nearLine, farLine;
    if (nFindSupportWall(nSide, nearLine, farLine) < 0)
        return;
    if (m_bClipSupports)
    {
        vClipToCassette(nearLine);
        vClipToCassette(farLine);
    }
    switch (nCode)
    {
    case 1:
    case 2:
        // The code doubles as the alignment, and vAddBlocking lets 1 and 2 through unchanged.
        vAddBlocking(nBlocking, nearLine, dLevel, short(nCode), 0.0, 0.0);
        break;
    case 3:
        // The offset is the rim board width less the distance between the wall faces: 45 and 120
        // give -75.
        vAddBlocking(nBlocking, nearLine, dLevel, 0, dGetRimBoardWidth() - nearLine.dDistToLine(farLine.m_ptStart),
                     0.0);
        break;
    case 4:
    {
        // The noggin is made as wide as the wall. A width of 1 or less is passed as 0, which keeps
        // the member's own width.
        const double dWidth = nearLine.dDistToLine(farLine.m_ptStart.GetMid(farLine.m_ptEnd));
        vAddBlocking(nInfillNoggin, farLine, dLevel, 0, 0.0, dWidth > 1.0 ? dWidth : 0.0);
        break;
    }
    default:
        break;
    }
}

// Both codes start from the far face, the only line clipped here. Code 1 places the board on it
// directly; code 0 uses alignment 2 and an offset of the wall's thickness.
void CRTralvekMacro::vAddWallRimBoard(int nSide, int nCode, double dLevel, short nPlies)
{
    using namespace kvjoistends;
    CGLine nearLine, farLine;
    if (nFindSupportWall(nSide, nearLine, farLine) < 0)
        return;
    if (m_bClipRimBoards)
        vClipToCassette(farLine);
    if (nCode == 1)
        vAddRimBoard(farLine, dLevel, 0, 0.0, nPlies);
    else if (nCode == 0)
        vAddRimBoard(farLine, dLevel, 2, farLine.dDistToLine(nearLine.m_ptStart.GetMid(nearLine.m_ptEnd)), nPlies);
}

void CRTralvekMacro::vAddEdgeMembers(int nSide, int nCode, double dLevel)
{
    using namespace kvjoistends;
    CGLine nearLine, farLine;
    if (nFindEdgeWall(nSide, nearLine, farLine) < 0)
        return;
    CGPointArray aPieces;
    // Collected before anything is added, so the first board of code 7 cannot break up the line
    // for the second.
    vGetFreePieces(m_pDoc, farLine, nLooseTimber, nCode == 8 ? nInfillNoggin : nRimBoard, aPieces);
    // Offset of the second board in code 7: a base distance plus the rim board width. The base
    // comes from the cassette if there is one, is 0 with m_bOption246 set, and otherwise is the
    // eighth entry of m_adValues, or 0 if the list is shorter. An entry of 100 and a width of 45
    // give 145.
    const double dSecond = (m_pCassette != nullptr ? m_pCassette->m_dDimBO
                                                   : (m_bOption246 != 0 ? 0.0 : (m_adValues.GetSize() > 7 ? m_adValues[7] : 0.0))) +
                           dGetRimBoardWidth();
    const double dNogginWidth = nearLine.dDistToLine(farLine.m_ptStart);
    for (INT_PTR k = 0; k + 1 < aPieces.GetSize(); k += 2)
    {
        const CGLine piece(aPieces[k], aPieces[k + 1]);
        switch (nCode)
        {
        case 6:
            vAddRimBoard(piece, dLevel, 0, 0.0, 1);
            break;
        case 7:
            vAddRimBoard(piece, dLevel, 0, 0.0, 1);
            vAddRimBoard(piece, dLevel, 0, dSecond, 1);
            break;
        case 8:
            vAddBlocking(nInfillNoggin, piece, dLevel, 0, 0.0, dNogginWidth);
            break;
        default:
            break;
        }
    }
}

// Works in three passes: rim boards on the supports, then the edges, then the support members of
// end types 1 to 3. The order matters because vSplitAtMembers cuts blocking and noggins at rim
// boards already in the document.
void CRTralvekMacro::vAddEndDetails(double s, double h)
{
    using namespace kvjoistends;
    // The flag is state shared beyond this macro. It is on for work at the supports, off for the
    // edges, and must be off again on leaving.
    CRTruss::GetJoistLinkFlag() = true;
    for (int i = 0; i < 2; ++i)
        switch (m_anEndType[i])
        {
        case 1:
        case 2:
            vAddWallRimBoard(i, 1, s, 1);
            break;
        case 5:
            // End types 5 and 6 set the infill at level s and the rim boards lower by h: s 300 and
            // h 45 put the boards at 255. Type 5 adds two boards of one ply, type 6 one board of
            // two plies.
            vAddSupportMember(i, 4, s);
            vAddWallRimBoard(i, 1, s - h, 1);
            vAddWallRimBoard(i, 0, s - h, 1);
            break;
        case 6:
            vAddSupportMember(i, 4, s);
            vAddWallRimBoard(i, 1, s - h, 2);
            break;
        default:
            break;
        }
    CRTruss::GetJoistLinkFlag() = false;
    for (int i = 0; i < 2; ++i)
        if (m_anEdgeCode[i] >= 6 && m_anEdgeCode[i] <= 8)
            vAddEdgeMembers(i, m_anEdgeCode[i], s);
    CRTruss::GetJoistLinkFlag() = true;
    // End types 1, 2 and 3 become support codes 1, 3 and 4. Types 1 and 2 already got their rim
    // board in the first pass; type 3 gets infill only.
    for (int i = 0; i < 2; ++i)
        if (m_anEndType[i] >= 1 && m_anEndType[i] <= 3)
            vAddSupportMember(i, m_anEndType[i] == 1 ? 1 : m_anEndType[i] == 2 ? 3 : 4, s);
    CRTruss::GetJoistLinkFlag() = false;
}
