#include "floor/NogginCommands.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/RSelAr.h"
#include "designlink/TrussGeometryQueries.h"
#include "floor/NogginDlgs.h"
#include "floor/RNogginBuilder.h"
#include "loads/RHoistLoadLine.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <algorithm>
#include <cmath>

namespace kvnoggincommands
{
constexpr int nTypeHoistLoadLine = 16;
constexpr int nWholeModel = 2047;

void vFinish(CKapDoc* pDoc, CRNogginBuilder& builder)
{
    builder.vMatchMarks();
    pDoc->vSetModified(false);
    pDoc->vUpdateModel(nWholeModel);
    pDoc->UpdateAllViews(nullptr);
}

CGPoint ptMid(const CGPoint& a, const CGPoint& b) { return a.GetMid(b); }

// The end of the wall at ptEnd (its other end ptOther), carried on to the far
// end of a wall that continues it in a straight line from that end.
CGPoint ptContinuedEnd(const CObArray& aWalls, const CRWall* pWall, const CGPoint& ptEnd, const CGPoint& ptOther)
{
    constexpr double dJoint = 1.0;
    constexpr double dStraight = 0.005;
    const double dOut = dGetAngle(ptOther, ptEnd);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pNext = dynamic_cast<const CRWall*>(aWalls.GetAt(i));
        if (pNext == nullptr || pNext == pWall)
            continue;
        for (short n = 0; n < 2; ++n)
        {
            const CGPoint a = pNext->GetEndPnt(n), b = pNext->GetEndPnt(short(1 - n));
            if (a.dDist(ptEnd) > dJoint || a.dDist(b) <= dJoint)
                continue;
            double d = std::fabs(dGetAngle(a, b) - dOut);
            d = std::min(d, std::fabs(d - 360.0));
            if (d < dStraight)
                return CGPoint(b.x, b.y, ptEnd.z);
        }
    }
    return ptEnd;
}
} // namespace kvnoggincommands

void vRunNogginsOnLoadLines(CKapDoc* pDoc, CWnd* pParent)
{
    using namespace kvnoggincommands;
    if (pDoc == nullptr)
        return;
    CRNogginDlg dlg(pParent, FALSE);
    if (dlg.DoModal() != IDOK)
        return;
    CRSelAr* pSelection = pDoc->pGetSelection();
    CObArray aLines;
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
        if (CRObject* p = pSelection->pGetObject(i); p != nullptr && p->nIsType(nTypeHoistLoadLine))
            aLines.Add(p);
    if (pSelection != nullptr)
        pSelection->vClear();
    pDoc->vStoreUndoStep(ID_NOGGINS_ON_LOAD_LINES);
    CRNogginBuilder builder(pDoc);
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        builder.vPlaceAlongLoadLine(dynamic_cast<CRHoistLoadLine*>(aLines[i]), dlg.m_dFirst, dlg.m_dLast,
                                    dlg.m_dSpacing);
    vFinish(pDoc, builder);
}

void vRunNogginsBetweenTrusses(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& ptCursor, CWnd* pParent)
{
    using namespace kvnoggincommands;
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CRTruss* pNeighbour = pFindTrussAcross(pDoc, pTruss, ptCursor);
    if (pNeighbour == nullptr)
        return;
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        pSelection->Add(pNeighbour);
    CObArray aShown;
    aShown.Add(pNeighbour);
    pDoc->vDrawObjectsNow(aShown);
    CRNogginDlg dlg(pParent, TRUE);
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->vStoreUndoStep(ID_NOGGINS_BETWEEN_TRUSSES);
    CRNogginBuilder builder(pDoc);
    CGLine first, second;
    pTruss->GetExtentLine(first);
    pNeighbour->GetExtentLine(second);
    // Midway between the two, from the truss's extent start to its end.
    CGPoint ptStartFoot, ptEndFoot;
    bGetFootPntOnSegment(second.m_ptStart, second.m_ptEnd, first.m_ptStart, ptStartFoot);
    bGetFootPntOnSegment(second.m_ptStart, second.m_ptEnd, first.m_ptEnd, ptEndFoot);
    ptStartFoot.z = first.m_ptStart.z;
    ptEndFoot.z = first.m_ptEnd.z;
    const CGLine line(ptMid(first.m_ptStart, ptStartFoot), ptMid(first.m_ptEnd, ptEndFoot));
    builder.vPlaceAlongLine(line, dlg.m_nLevel, dlg.m_dFirst, dlg.m_dLast, dlg.m_dSpacing);
    vFinish(pDoc, builder);
}

void vRunPerimeterNoggins(CKapDoc* pDoc, CWnd* pParent)
{
    using namespace kvnoggincommands;
    if (pDoc == nullptr)
        return;
    CRPerimeterNogginDlg dlg(pParent);
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->vStoreUndoStep(ID_PERIMETER_NOGGINS);
    CRNogginBuilder builder(pDoc);
    builder.m_nMetalWebKind = dlg.m_nType;
    CRWallAr* pWalls = pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i));
        if (pWall == nullptr)
            continue;
        const CGPoint p0 = pWall->GetEndPnt(0), p1 = pWall->GetEndPnt(1);
        const double dLength = p0.dDist(p1);
        if (dLength <= 0.0)
            continue;
        // The gaps are between the trusses of the wall's storey: the joists
        // of the floor above or below, lying over the line in plan, bound
        // none of them.
        builder.vTakeStoreyOf(pWall);
        CObArray aStoreyWalls;
        pDoc->vGetWallsOnLayerOf(pWall, aStoreyWalls);
        // A wall drawn in pieces: the line runs on along a piece that
        // continues it, so the gap between the trusses either side of the
        // joint is found; the run's own check keeps that noggin single.
        const CGPoint q0 = ptContinuedEnd(aStoreyWalls, pWall, p0, p1),
                      q1 = ptContinuedEnd(aStoreyWalls, pWall, p1, p0);
        const double nx = -(p1.y - p0.y) / dLength, ny = (p1.x - p0.x) / dLength;
        CGPoint aCorners[4];
        pWall->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
        CGPointArray aOutline;
        for (const CGPoint& p : aCorners)
            aOutline.Add(p);
        for (double dSide : {1.0, -1.0})
        {
            const double dx = nx * dlg.m_dOffset * dSide, dy = ny * dlg.m_dOffset * dSide;
            const CGLine line(CGPoint(p0.x + dx, p0.y + dy, p0.z), CGPoint(p1.x + dx, p1.y + dy, p1.z));
            // A line still inside the wall (an offset under half its thickness)
            // would put noggins into the wall.
            if (aOutline.bIsInside(line.m_ptStart) || aOutline.bIsInside(line.m_ptEnd))
                continue;
            const CGLine run(CGPoint(q0.x + dx, q0.y + dy, q0.z), CGPoint(q1.x + dx, q1.y + dy, q1.z));
            builder.vPlacePerimeterLine(run, dlg.m_nLevel, aOutline, pWall);
        }
    }
    vFinish(pDoc, builder);
}
