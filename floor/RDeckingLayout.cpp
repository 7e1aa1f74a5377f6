/*
 * Fills an outline with decking sheets by working in a flat layout frame, where the sheets are
 * axis-aligned rectangles, and moving the results back. vLayoutDecking turns the marked openings
 * into holes, intersects each grid cell with the area, subtracts the holes through the kvlayout
 * helpers and makes a sheet of each piece that is large enough. Contour direction matters on the
 * way: pieces run counter-clockwise, the parts taken out of them clockwise. The old sheets outlive
 * the grid loop because the new ones copy their style, and they are deleted last.
 */
#include "floor/RDeckingLayout.h"

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "core/RObject.h"
#include "core/Transform.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "runtime/AppUtils.h"
#include "view3d/Tesselator.h"
#include "views/DegMath.h"
#include "walls/ROpening.h"

#include <cmath>
#include <vector>

namespace kvlayout
{
constexpr double dMinSheetSide = 1.0;
constexpr double dMinPieceArea = 1.0;
constexpr double dMinSheetArea = 10.0;

using CRPieces = std::vector<CGPointArray>;

// Area in plan, whichever way the contour runs; z is not read. The modulus joins the last point to
// the first, so the contour need not repeat its start. A rectangle of 4 by 3 sums to 24 and gives
// 12.
double dShoelace(const CGPointArray& a)
{
    double dSum = 0.0;
    const INT_PTR n = a.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& p = a[i];
        const CGPoint& q = a[(i + 1) % n];
        dSum += p.x * q.y - q.x * p.y;
    }
    return std::fabs(dSum) / 2.0;
}

void vFlatten(CGPointArray& a) { a.vSetZ(0.0); }

// The contours the modeller gave back, one array each.
CRPieces aSplit(const CGPointArray& aPoints, const CArray<int, int>& aEnds)
{
    CRPieces aResult;
    if (aPoints.GetSize() == 0)
        return aResult;
    CArray<int, int> aAllEnds;
    aAllEnds.Append(aEnds);
    // Without end marks the points are one contour, so its end is the point count.
    if (aAllEnds.GetSize() == 0)
        aAllEnds.Add(int(aPoints.GetSize()));
    CGPointArrayArray aContours;
    vSplitContours(aPoints, aAllEnds, aContours);
    // Contours of one or two points enclose nothing and are dropped, so callers can take an empty
    // result as no overlap.
    for (INT_PTR i = 0; i < aContours.GetSize(); ++i)
        if (aContours[i] != nullptr && aContours[i]->GetSize() > 2)
            aResult.push_back(*aContours[i]);
    return aResult;
}

CRPieces aIntersect(CGSolidModeler& modeler, const CGPointArray& a, const CGPointArray& b)
{
    CGPointArray aOut;
    CArray<int, int> aEnds;
    modeler.vIntersect(a, b, &aOut, &aEnds);
    return aSplit(aOut, aEnds);
}

// The piece without the parts, which lie inside it. The modeller answers a
// piece that loses everything with the piece itself, so a part that covers
// the whole piece is caught by its area first.
CRPieces aSubtract(CGSolidModeler& modeler, const CGPointArray& aPiece, const CRPieces& aParts)
{
    double dPartArea = 0.0;
    CGPointArrayArray aHoles;
    for (const CGPointArray& part : aParts)
    {
        CGPointArray aCw(part);
        // Under the positive winding rule the counter-clockwise piece counts +1 and a clockwise
        // part -1, so their overlap sums to 0 and falls away. The piece must therefore arrive
        // counter-clockwise.
        aCw.vMakeClockwise();
        dPartArea += aCw.dGetArea();
        vAddPointArrayCopy(aHoles, aCw);
    }
    // For a piece of 5000 the limit is 4999, so parts of 4999.5 leave nothing.
    if (dPartArea >= aPiece.dGetArea() - dMinPieceArea)
        return CRPieces();
    CGPointArray aOut;
    CArray<int, int> aEnds;
    modeler.vCombine(aPiece, aHoles, aOut, GLU_TESS_WINDING_POSITIVE, &aEnds);
    CRPieces aResult;
    for (CGPointArray& contour : aSplit(aOut, aEnds))
        if (!contour.bIsClockwise())
            aResult.push_back(contour);
    return aResult;
}

CRTransform3D inverseOf(const CRTransform3D& t)
{
    CRTransform3D inverse(t);
    inverse.vInvert();
    return inverse;
}

int nCeil(double d) { return int(std::ceil(d)); }
} // namespace kvlayout

void vGetOpeningsInBoundary(CKapDoc* pDoc, const CRPolygon& boundary, CObArray& aOpenings)
{
    if (pDoc == nullptr)
        return;
    // A stairwell of another floor under or over the area in plan is no hole
    // in this floor's decking while storeys are kept apart.
    CObArray aStorey;
    pDoc->vGetOpeningsOnLayerOf(const_cast<CRPolygon*>(&boundary), aStorey);
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
    {
        auto* pOpening = dynamic_cast<CROpening*>(aStorey.GetAt(i));
        if (pOpening == nullptr)
            continue;
        const CGPointArray& aOutline = pOpening->GetOutline();
        for (INT_PTR j = 0; j < aOutline.GetSize(); ++j)
            if (boundary.bIsInside(aOutline[j]))
            {
                // One point inside is enough; leaving the loop keeps the opening from being added
                // once per point.
                aOpenings.Add(pOpening);
                break;
            }
    }
}

void vLayoutDecking(const CGPointArray& aOutline, const CGPoint& ptSettingOut, double dRotation, double dPitch,
                    double dRowOffset, double dSheetLength, double dSheetWidth, double dSheetDepth,
                    const GUID& guidSheetType, CObject* pOwner, CKapDoc* pDoc, const CRPolygon& sheetStyle,
                    CPObBaseAr<CRDeckingComponent*>& aSheetList)
{
    using namespace kvlayout;
    auto* pBoundary = dynamic_cast<CRDeckingBoundary*>(pOwner);
    auto* pOpeningOwner = dynamic_cast<CROpening*>(pOwner);
    // A found index means there is a third point off the first edge, which the frame F needs.
    const int nPlane = aOutline.iFindNonCollinearPnt();
    if (dSheetLength <= dMinSheetSide || dSheetWidth <= dMinSheetSide || pDoc == nullptr || nPlane < 0 ||
        (pBoundary == nullptr && pOpeningOwner == nullptr))
        return;
    // Walls and trusses met while the sheets are laid give their outline once;
    // an outline cached before the layout may be stale, so none is kept.
    CROutlineCacheScope outlines;

    const CGPoint p0 = aOutline[0], p1 = aOutline[1], pe = aOutline[nPlane];
    const double a1 = ::dGetAngle(p0, p1);
    const CRTransform3D F = CRTransform3D::MakeFrameFrom3Pnts(p0, p1, pe);
    // Products act from right to left: the inverse of F brings the outline plane into its own
    // frame, the turn by a1 restores the heading of the first edge, and the turn by -dRotation
    // lays the sheet sides along x and y.
    const CRTransform3D U = CRTransform3D::MakeRotationZ(-dRotation) * CRTransform3D::MakeRotationZ(a1) * inverseOf(F);
    const CRTransform3D Uinv = inverseOf(U);
    // Tilts plan points by dPitch about the first edge: p0 goes to the origin, the edge is turned
    // onto x, the pitch is applied and both moves are undone.
    const CRTransform3D W = CRTransform3D::MakeTranslation(p0) * CRTransform3D::MakeRotationZ(a1) *
                            CRTransform3D::MakeRotationX(dPitch) * CRTransform3D::MakeRotationZ(-a1) *
                            CRTransform3D::MakeTranslation(CGPoint(-p0.x, -p0.y, -p0.z));
    // The setting-out height is added only on the way back from layout coordinates, since the grid
    // is worked out flat.
    const CRTransform3D Tz = CRTransform3D::MakeTranslation(CGPoint(0.0, 0.0, ptSettingOut.z));

    // 1. The openings marked for decking become holes; each lays its own
    // crash deck first.
    CRPieces aHoles;
    // When the owner is itself an opening, aHoles stays empty and the cells are cut to the outline
    // alone.
    if (pBoundary != nullptr)
    {
        CObArray aOpenings;
        vGetOpeningsInBoundary(pDoc, *pBoundary, aOpenings);
        for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
        {
            auto* pOpening = static_cast<CROpening*>(aOpenings[i]);
            if (!pOpening->m_bUseForDecking)
                continue;
            pOpening->vLayoutCrashDeck(pDoc, dPitch, W);
            CGPointArray aHole;
            pOpening->vGetOutline(aHole);
            if (aHole.GetSize() > 2)
            {
                // Reduced to plan, tilted with W and then moved by U, the hole ends in the same
                // frame as aArea, without which the two could not be compared.
                vFlatten(aHole);
                W.vTransformPoints(aHole);
            }
            U.vTransformPoints(aHole);
            vFlatten(aHole);
            aHole.vMakeClockwise();
            aHoles.push_back(aHole);
        }
    }

    // 2. The area in layout coordinates.
    CGPointArray aArea(aOutline);
    U.vTransformPoints(aArea);
    vFlatten(aArea);
    aArea.vMakeCounterClockwise();
    const CGRect rc = aArea.GetBoundRect();
    const double L = rc.left, R = rc.right, B = rc.bottom, T = rc.top;

    // 3. The setting-out point.
    CGPoint S = ptSettingOut;
    if (pBoundary != nullptr)
    {
        // The height comes back through Tz; left in here, it would shift the point sideways when W
        // tilts it.
        S.z = 0.0;
        W.vTransform(S);
    }
    U.vTransform(S);

    // 4. One sheet across the whole area needs no stagger.
    const double w = dSheetWidth, l = dSheetLength;
    const double dOffset = w >= R - L ? 0.0 : dRowOffset;

    // 5.
    const int nLayer = nGetActiveFrameLayer();
    // The old sheets move aside so that aSheetList can be refilled while their grid numbers and
    // styles can still be read.
    CPObBaseAr<CRDeckingComponent*> aOld;
    aOld.Append(aSheetList);
    aSheetList.RemoveAll();

    // 6. The grid.
    const int nBelow = nCeil((S.y - B) / l);
    // The grid starts whole rows away from the setting-out point, at or under the area's lower
    // edge. With S.y 1000, B -2000 and l 2400, nBelow is 2 and y0 is -3800; a top at 3000 gives 3
    // rows, and the one starting at S.y gets number 0.
    const double y0 = S.y - nBelow * l;
    const int nParity = nBelow % 2 == 1 ? 1 : 0;
    const int nLeft = nCeil((S.x - L) / w);
    const double xA = S.x - nLeft * w;
    const double xs = S.x - w + dOffset;
    const int nLeft2 = nCeil((xs - L) / w);
    const double xB = xs - nLeft2 * w;
    // The base keeps column 0 of the staggered rows at xs wherever the area begins. With S.x 0, w
    // 600 and an offset of 300, L -1000 gives xA -1200, xB -1500 and base 2, while L -700 gives xA
    // -1200, xB -900 and base 1; column 0 starts at -300 both times.
    const int nBaseB = xB - xA > 1.0 ? nLeft - 1 : nLeft;
    const int nRows = nCeil((T - y0) / l);
    const int nColsA = nCeil((R - xA) / w);
    const int nColsB = nCeil((R - xB) / w);

    CGSolidModeler modeler;
    for (int r = 0; r < nRows; ++r)
    {
        const int nRowNo = r - nBelow;
        const bool bSettingOutParity = r % 2 == nParity;
        const double xStart = bSettingOutParity ? xA : xB;
        const int nCols = bSettingOutParity ? nColsA : nColsB;
        const int nBase = bSettingOutParity ? nLeft : nBaseB;
        for (int c = 0; c < nCols; ++c)
        {
            // 7.1 The cell, counter-clockwise.
            const CGPoint P(xStart + c * w, y0 + r * l, 0.0);
            CGPointArray aCell;
            aCell.Add(P);
            aCell.Add(CGPoint(P.x + w, P.y, 0.0));
            aCell.Add(CGPoint(P.x + w, P.y + l, 0.0));
            aCell.Add(CGPoint(P.x, P.y + l, 0.0));

            // 7.2 and 7.3 Cut to the area, then by every hole.
            CRPieces aPieces = aIntersect(modeler, aArea, aCell);
            for (CGPointArray& piece : aPieces)
                piece.vMakeCounterClockwise();
            for (const CGPointArray& hole : aHoles)
            {
                CGPointArray aHoleCcw(hole);
                aHoleCcw.vMakeCounterClockwise();
                CRPieces aNext;
                for (const CGPointArray& piece : aPieces)
                {
                    // Only the share of the hole within this piece is passed on, because aSubtract
                    // compares the parts' area with that of the piece.
                    const CRPieces aParts = aIntersect(modeler, piece, aHoleCcw);
                    if (aParts.empty())
                    {
                        aNext.push_back(piece);
                        continue;
                    }
                    for (CGPointArray& rest : aSubtract(modeler, piece, aParts))
                        aNext.push_back(rest);
                }
                // What is left becomes the input for the next hole, so both halves of a split
                // piece are tested against it.
                aPieces.swap(aNext);
            }

            // 7.4 The sheets' position.
            CGPoint ptPosition = P;
            Uinv.vTransform(ptPosition);
            Tz.vTransform(ptPosition);

            // 7.5 One sheet per piece.
            const int nColumnNo = c - nBase;
            int nCounter = 0;
            for (CGPointArray& piece : aPieces)
            {
                if (piece.dGetArea() <= dMinPieceArea)
                    continue;
                // The number is given before the plan area test below, so a piece dropped there
                // still uses one up.
                ++nCounter;
                piece.vMakeCounterClockwise();
                Uinv.vTransformPoints(piece);
                Tz.vTransformPoints(piece);
                CRDeckingComponent* pRemembered = nullptr;
                // An old sheet with the same row, column and piece number wins; failing that, the
                // last one found in the same cell stands in. If a cell had one piece and now has
                // two, the second also takes its style from old piece 1.
                for (INT_PTR i = 0; i < aOld.GetSize(); ++i)
                {
                    int nRow = 0, nColumn = 0, nPiece = 0;
                    CRDeckingComponent* pOldSheet = aOld.pGetAt(i);
                    if (pOldSheet == nullptr || !pOldSheet->bGetGridIndex(nRow, nColumn, nPiece) || nRow != nRowNo ||
                        nColumn != nColumnNo)
                        continue;
                    pRemembered = pOldSheet;
                    if (nPiece == nCounter)
                        break;
                }
                // Measured again after the return from layout coordinates, so a tilted piece
                // counts with its plan area only.
                if (dShoelace(piece) < dMinSheetArea)
                    continue;
                auto* pSheet = new CRDeckingComponent(sheetStyle, ptPosition, piece, dRotation, guidSheetType, w, l,
                                                      dSheetDepth, dPitch, nRowNo, nColumnNo, nCounter, pOwner, nLayer);
                aSheetList.Add(pSheet);
                if (pRemembered != nullptr)
                    pSheet->vCopyStyle(*pRemembered);
            }
        }
    }

    // 8.
    for (INT_PTR i = 0; i < aOld.GetSize(); ++i)
    {
        // Deletion waits until here because vCopyStyle reads from these sheets up to the last
        // cell.
        if (CRDeckingComponent* pOldSheet = aOld.pGetAt(i))
            pOldSheet->vDelete(pDoc);
        aOld.SetAt(i, nullptr);
    }
}
