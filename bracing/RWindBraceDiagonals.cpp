// The diagonal braces of a wind-braced run: steel braces from the run's end
// trusses to the wind brace members, or timber crosses between the members
// that line up across the run.
#include "bracing/RWindBraceGeometry.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "core/GeomFunc.h"
#include "designlink/TrussSpacing.h"
#include "roof/RRoofSurface.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvwinddiagonals
{
// In degrees, as it is compared with differences of member angles.
constexpr double dParallelTolerance = 0.005;
constexpr double dAlignedStation = 100.0;
constexpr double dTextOffsetShare = 0.25;

// Null entries are dropped here, so the functions working on the resulting list use its members
// without checking them.
void vGetBracingMembers(const CRTrussAr& aList, CRTrussAr& aOut)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
    {
        CRTruss* pMember = aList.pGetTruss(i);
        if (pMember != nullptr && pMember->m_Type.m_nFamily == 4)
            aOut.Add(pMember);
    }
}

// Members drawn in opposite directions count as parallel, and angles either side of the full turn
// do too: 359.999 and 0.001 differ by 359.998, within the tolerance of 360.
bool bParallel(double a1, double a2)
{
    const double d = std::fabs(a1 - a2);
    return d < dParallelTolerance || std::fabs(d - 180.0) < dParallelTolerance ||
           std::fabs(d - 360.0) < dParallelTolerance;
}

// The face of the member that looks towards the other member: side mode 2
// lies left of the member's line, mode 0 right of it.
CGLine GetFaceTowards(CRTruss* pMember, CRTruss* pOther)
{
    const bool bLeft = bIsLeftOfLine(*pMember->pGetPnt(0), pMember->dGetAngle(), *pOther->pGetPnt(0));
    const short nMode = bLeft ? 2 : 0;
    CGPoint p0, p1;
    pMember->GetSidePnt(p0, -1, 0, nMode);
    pMember->GetSidePnt(p1, -1, 1, nMode);
    return CGLine(p0, p1);
}
} // namespace kvwinddiagonals

// Changes the height only where a roof surface lies at the point; elsewhere the point keeps the
// height it came with.
void vSetZOnRoof(CKapDoc* pDoc, CGPoint& p)
{
    if (const CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, p))
        pSurface->GetSurfacePnt(p);
}

// The truss supplies the layer and must not be null. The text offset is a quarter of the plan
// length, so 1000 for a brace of 4000.
void vAddWindBrace(CKapDoc* pDoc, const CGPoint& P, const CGPoint& Q, CRTruss* pTruss)
{
    auto* pBrace = new CRBrace(BRACE_STEEL_TOP, P, Q);
    pBrace->vSetLayer(pTruss->nGetLayer());
    pBrace->vSetTextOffset(CGPoint(kvwinddiagonals::dTextOffsetShare * P.dDist(Q), 0.0, 0.0));
    pBrace->vClearManual();
    pBrace->vAdd(pDoc);
}

// Drops both points onto the line and returns the foot that lies closest to either end of it. With
// the line from 0 to 10000 and feet at 2000 and 7000, the distances are 2000, 7000, 8000 and 3000,
// so the first foot wins. The two arrays must stay in the same order, and a tie goes to the
// earlier entry.
CGPoint GetNearestFootOnLine(const CGLine& line, const CGPoint& r, const CGPoint& s)
{
    CGPoint fr, fs;
    line.bGetFootPnt(r, fr);
    line.bGetFootPnt(s, fs);
    const CGPoint* apFeet[4] = {&fr, &fs, &fr, &fs};
    const double adDist[4] = {line.m_ptStart.dDist(fr), line.m_ptStart.dDist(fs), line.m_ptEnd.dDist(fr),
                              line.m_ptEnd.dDist(fs)};
    int nBest = 0;
    for (int i = 1; i < 4; ++i)
        if (adDist[i] < adDist[nBest])
            nBest = i;
    return *apFeet[nBest];
}

void GetSteelDiagonalLines(CRTruss* pMember, CRTruss* pFirst, CRTruss* pLast, CArray<CGLine, const CGLine&>& aLines)
{
    const CGPoint r = *pMember->pGetPnt(0);
    const CGPoint s = *pMember->pGetPnt(1);
    CGLine lineFirst, lineLast, lineMember;
    const CGPoint P1 = GetNearestFootOnLine(pFirst->GetLine(lineFirst), r, s);
    const CGPoint P2 = GetNearestFootOnLine(pLast->GetLine(lineLast), r, s);
    CGPoint S0, S2;
    pMember->GetSidePnt(S0, -1, 1, 0);
    pMember->GetSidePnt(S2, -1, 1, 2);
    // Which side is mode 0 depends on the direction the member is drawn in. The swap makes the
    // pairing of sides with the first and last truss independent of that.
    if (pMember->GetLine(lineMember).bIsLeft(*pFirst->pGetPnt(0)))
        std::swap(S0, S2);
    aLines.Add(CGLine(P1, S2));
    aLines.Add(CGLine(P2, S0));
}

// The wall line is fitted from the extent of a, so the order of the two trusses matters: the
// callers pass the inner truss first and the run's end truss second.
void vCreateEndBeamsOfRun(CKapDoc* pDoc, CRTruss* a, CRTruss* b, CRTrussAr& aList)
{
    CGLine extent, wallLine, extended;
    a->GetExtentLine(extent);
    vFitLineToWalls(pDoc, extent.m_ptStart, extent.m_ptEnd, dKeptWindOverhang(), wallLine, extended, a);
    vCreateEndBeams(pDoc, a, b, wallLine, aList);
}

// Adds two braces per bracing member, one from each end truss of the run, and takes their layer
// from the first truss. A run of fewer than two trusses gets neither braces nor end beams.
void vCreateSteelDiagonals(CKapDoc* pDoc, const CRTrussAr& aListA, const CRTrussAr& aRun, CRTrussAr& aEndBeams)
{
    const INT_PTR n = aRun.GetSize();
    if (n < 2)
        return;
    CRTrussAr aMembers;
    kvwinddiagonals::vGetBracingMembers(aListA, aMembers);
    CRTruss* pFirst = aRun.pGetTruss(0);
    CRTruss* pLast = aRun.pGetTruss(n - 1);
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
    {
        CArray<CGLine, const CGLine&> aLines;
        GetSteelDiagonalLines(aMembers.pGetTruss(i), pFirst, pLast, aLines);
        for (INT_PTR k = 0; k < aLines.GetSize(); ++k)
        {
            CGPoint P = aLines[k].m_ptStart, Q = aLines[k].m_ptEnd;
            vSetZOnRoof(pDoc, P);
            vSetZOnRoof(pDoc, Q);
            vAddWindBrace(pDoc, P, Q, pFirst);
        }
    }
    // With four or more trusses the pairs at the two ends are separate; with three, both would
    // share the middle truss.
    if (n > 3)
    {
        vCreateEndBeamsOfRun(pDoc, aRun.pGetTruss(1), aRun.pGetTruss(0), aEndBeams);
        vCreateEndBeamsOfRun(pDoc, aRun.pGetTruss(n - 2), aRun.pGetTruss(n - 1), aEndBeams);
    }
}

// Moves the first member, and those parallel to it whose start points lie less than 100 from its
// own along its direction, out of aMembers into aGroup. The first is always taken, so a caller
// looping until the list is empty makes progress on each pass.
void vTakeAlignedMembers(CRTrussAr& aMembers, CRTrussAr& aGroup)
{
    using namespace kvwinddiagonals;
    if (aMembers.GetSize() == 0)
        return;
    CRTruss* f = aMembers.pGetTruss(0);
    const double a = f->dGetAngle();
    const CGPoint ptFirst = *f->pGetPnt(0);
    // The index advances only past members that stay, because a removal brings the next one to the
    // same position.
    for (INT_PTR i = 0; i < aMembers.GetSize();)
    {
        CRTruss* m = aMembers.pGetTruss(i);
        if (m != f && (!bParallel(m->dGetAngle(), a) ||
                       std::fabs(dGetStationAlongDir(ptFirst, a, *m->pGetPnt(0))) >= dAlignedStation))
        {
            ++i;
            continue;
        }
        aGroup.Add(m);
        aMembers.RemoveAt(i);
    }
}

void vGetFacingFaceLines(CRTruss* m1, CRTruss* m2, CGLine& F1, CGLine& F2)
{
    F1 = kvwinddiagonals::GetFaceTowards(m1, m2);
    F2 = kvwinddiagonals::GetFaceTowards(m2, m1);
}

void vCreateTimberDiagonals(CKapDoc* pDoc, const CRTrussAr& aListA)
{
    CRTrussAr aMembers;
    kvwinddiagonals::vGetBracingMembers(aListA, aMembers);
    while (aMembers.GetSize() > 0)
    {
        CRTrussAr aGroup;
        // Read before the call below, which removes this member from the list.
        const double a = aMembers.pGetTruss(0)->dGetAngle();
        vTakeAlignedMembers(aMembers, aGroup);
        if (aGroup.GetSize() == 0)
            break;
        // Sorting across the members' direction makes consecutive entries neighbours, so each
        // cross spans one gap. Three members in line give two crosses, four braces in all, and a
        // lone member gives none.
        vSortTrussesAlongAngle(aGroup, a + 90.0);
        for (INT_PTR i = 0; i + 1 < aGroup.GetSize(); ++i)
        {
            CRTruss* m1 = aGroup.pGetTruss(i);
            CRTruss* m2 = aGroup.pGetTruss(i + 1);
            CGLine F1, F2;
            vGetFacingFaceLines(m1, m2, F1, F2);
            for (const CGLine& cross : {CGLine(F1.m_ptStart, F2.m_ptEnd), CGLine(F1.m_ptEnd, F2.m_ptStart)})
            {
                CGPoint P = cross.m_ptStart, Q = cross.m_ptEnd;
                vSetZOnRoof(pDoc, P);
                vSetZOnRoof(pDoc, Q);
                vAddWindBrace(pDoc, P, Q, m1);
            }
        }
    }
}
