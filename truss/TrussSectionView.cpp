// The member's part of a section view: the elevation of a member that runs
// along the section line, and a block of its height per ply for one that
// crosses it.
#include "truss/Truss.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "drawing/RSectionView.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "bracing/RBrace.h"
#include "printing/PathHelpers.h"
#include "runtime/DrawHelpers.h"
#include "truss/SectionRecords.h"
#include "truss/TrussPicture.h"
#include "view3d/RColorTable.h"
#include "views/RDrawContext.h"
#include "views/RModelViewPort.h"
#include "views/RViewTransform.h"
#include "trussdata/RChord.h"

namespace kvtrusssection
{
constexpr UINT IDS_LAYER_TRUSS = 64481;
constexpr UINT IDS_LAYER_CROSS_SECTION = 61895;
// In degrees, and shared by the test for a member along the line and both mirror tests, so that
// the choice of view and its direction use one tolerance.
constexpr double dAngleTolerance = 0.005;

// fmod keeps the sign of its argument, so -90 stays -90 there and becomes 270 by the added turn,
// while 450 becomes 90. A tiny negative angle can round up to exactly 360, which is why callers
// must compare across the 0/360 seam.
double dTrussSectionNorm360(double d)
{
    d = std::fmod(d, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

// Running bounds for placing the name. The limits start inverted so that the first point replaces
// them, and they mean nothing until bAny is set. The lowest y isn't kept because the names are
// placed at the top.
struct SExtents
{
    double dMinX = DBL_MAX;
    double dMaxX = -DBL_MAX;
    double dMaxY = -DBL_MAX;
    bool bAny = false;
};

// Outline points (x along the design axis, z the height) into section
// coordinates about the section origin.
void vPlaceInSection(const CGPointArray& aPnts, const CGPoint& ptOrigin, bool bMirror, CGPointArray& aPlaced)
{
    // The y of the outline point is dropped. With the origin at x 1000, a point 300 along the
    // design axis lands at 1300, or at 700 when mirrored; heights are never flipped.
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        aPlaced.Add(CGPoint(bMirror ? ptOrigin.x - aPnts[i].x : ptOrigin.x + aPnts[i].x, ptOrigin.y + aPnts[i].z, 0.0));
}

// Widens what ext already holds, so one SExtents can gather several outlines in turn.
void vTrackPointExtents(const CGPointArray& aPnts, SExtents& ext)
{
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        ext.dMinX = std::min(ext.dMinX, aPnts[i].x);
        ext.dMaxX = std::max(ext.dMaxX, aPnts[i].x);
        ext.dMaxY = std::max(ext.dMaxY, aPnts[i].y);
        ext.bAny = true;
    }
}

// The lowest and highest height over every chord, as a block of the
// member's width; nothing without outline points.
void vGetSectionBlock(const CObArray& aChords, double dWidth, CGPointArray& aBlock)
{
    double dLow = DBL_MAX, dHigh = -DBL_MAX;
    for (INT_PTR i = 0; i < aChords.GetSize(); ++i)
        if (auto* pChord = dynamic_cast<CRChord*>(aChords[i]))
        {
            CGPointArray aPnts;
            pChord->vGetOutline(aPnts);
            for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
            {
                dLow = std::min(dLow, aPnts[k].z);
                dHigh = std::max(dHigh, aPnts[k].z);
            }
        }
    // Still inverted only if no chord gave a point. A single height gives dLow equal to dHigh and
    // passes, as a block without height.
    if (dLow > dHigh)
        return;
    // The corners go up one side, across and down the other, with x taking the width and z the
    // height, the same layout as a chord outline. Both can therefore go through vPlaceInSection.
    aBlock.Add(CGPoint(0.0, 0.0, dLow));
    aBlock.Add(CGPoint(0.0, 0.0, dHigh));
    aBlock.Add(CGPoint(dWidth, 0.0, dHigh));
    aBlock.Add(CGPoint(dWidth, 0.0, dLow));
}
void vTrackLineExtents(const CGLineList& aLines, SExtents& ext)
{
    for (const CGLine& line : aLines)
        for (const CGPoint* p : {&line.m_ptStart, &line.m_ptEnd})
        {
            ext.dMinX = std::min(ext.dMinX, p->x);
            ext.dMaxX = std::max(ext.dMaxX, p->x);
            ext.dMaxY = std::max(ext.dMaxY, p->y);
            ext.bAny = true;
        }
}
} // namespace kvtrusssection

// Fields 1 to 4 are centre x, centre y, width and height; field 0 is the record kind. Centre
// 100,50 with size 40 by 20 gives corners 80,40 and 120,60. The result is four edges and two
// diagonals, and a record that is too short adds nothing.
void vAddSectionRectLines(const CStringArray& aFields, CGLineList& aLines)
{
    if (aFields.GetSize() < 5)
        return;
    const double cx = atof(aFields[1]), cy = atof(aFields[2]);
    const double w = atof(aFields[3]), h = atof(aFields[4]);
    const CGPoint BL(cx - w / 2.0, cy - h / 2.0, 0.0);
    const CGPoint BR(BL.x + w, BL.y, 0.0);
    const CGPoint TR(BR.x, BR.y + h, 0.0);
    const CGPoint TL(TR.x - w, TR.y, 0.0);
    for (const auto& [a, b] : {std::pair{TL, TR}, {TR, BR}, {BR, BL}, {BL, TL}, {TL, BR}, {BL, TR}})
        aLines.emplace_back(a, b);
}

void vAddSectionPolygonLines(const CStringArray& aFields, CGLineList& aLines)
{
    if (aFields.GetSize() < 2)
        return;
    const int n = atoi(aFields[1]);
    // A polygon needs the kind, the count and two fields per point, so four points need ten
    // fields. This must be checked before the loop below indexes the fields by a count that came
    // from the text.
    if (n <= 0 || aFields.GetSize() < 2 * (INT_PTR)n + 2)
        return;
    std::vector<CGPoint> aPnts;
    for (int i = 0; i < n; ++i)
        aPnts.emplace_back(atof(aFields[2 * i + 2]), atof(aFields[2 * i + 3]), 0.0);
    for (int i = 0; i < n; ++i)
        aLines.emplace_back(aPnts[i], aPnts[(i + 1) % n]);
    // Four-sided pieces get the same crossed diagonals as the rectangle records. Points 0-2 and
    // 1-3 are opposite corners because the points follow the ring.
    if (n == 4)
    {
        aLines.emplace_back(aPnts[0], aPnts[2]);
        aLines.emplace_back(aPnts[1], aPnts[3]);
    }
}

// Draws the pieces cut where the section line crosses the member. The chords supply
// comma-separated records, each is turned into lines by its kind, and the name is centred above
// what was drawn.
void CRTruss::vDrawSectionCut(CKapDoc* pDoc, CRSectionView& section)
{
    using namespace kvtrusssection;
    CGLine extent;
    CGPoint ptCross;
    if (!GetExtentLine(extent).bIntersect(section.GetLine(), ptCross))
        return;
    CStringArray aRecords;
    vAddChordSectionEntries(pDoc, section.GetLine(), aRecords);
    if (aRecords.GetSize() == 0)
        return;
    section.vSetLayer(IDS_LAYER_CROSS_SECTION, 8);
    SExtents ext;
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i)
    {
        CStringArray aFields;
        vSplitByString(aRecords[i], ",", aFields);
        if (aFields.GetSize() == 0)
            continue;
        const int nKind = atoi(aFields[0]);
        CGLineList aLines;
        if (nKind >= 0 && nKind <= 9)
            vAddSectionRectLines(aFields, aLines);
        else if (nKind == 10 || nKind == 11)
            vAddSectionPolygonLines(aFields, aLines);
        // Clipping comes before the extents are tracked, so the name is centred over the visible
        // part and is left out when nothing is visible.
        section.vClipToFrame(aLines);
        if (aLines.empty())
            continue;
        // Must come before the lines are moved into the section, since the list can't be relied on
        // afterwards.
        vTrackLineExtents(aLines, ext);
        section.vLines(std::move(aLines));
    }
    if (!ext.bAny)
        return;
    const UINT nOld = section.nSetTextAlign(TA_BOTTOM | TA_CENTER);
    section.vText(m_strDesignName, m_dMarkHeight, CGPoint((ext.dMinX + ext.dMaxX) / 2.0, ext.dMaxY, 0.0));
    section.nSetTextAlign(nOld);
}

// Draws the member either as its chord outlines, when it runs along the section line, or as one
// plain block per ply. Both cases fill ext through vDrawPlaced, and the name is then placed from
// it.
void CRTruss::vDrawInSection(CRSectionView& section)
{
    using namespace kvtrusssection;
    section.vSetLayer(IDS_LAYER_TRUSS, 7);
    const CGLine& L = section.GetLine();
    const double dLine = dTrussSectionNorm360(L.dGetAngle());
    const double A = dTrussSectionNorm360(dGetAngle());
    const double d = std::fabs(A - dLine);
    // Same direction, opposite direction, and the seam at 0/360 all count as along. Angles of
    // 359.998 and 0.001 differ by 359.997, which the third test accepts.
    const bool bAlong =
        d < dAngleTolerance || std::fabs(d - 180.0) < dAngleTolerance || std::fabs(d - 360.0) < dAngleTolerance;
    CKapDoc* pDoc = pGetActiveDoc();
    SExtents ext;
    // Tracks the placed points, not the design ones, so the name position is already in section
    // coordinates and allows for mirroring.
    auto vDrawPlaced = [&](const CGPointArray& aPnts, const CGPoint& ptDesignOrigin, bool bMirror) {
        CGPointArray aPlaced;
        vPlaceInSection(aPnts, section.GetSectionPnt(ptDesignOrigin), bMirror, aPlaced);
        vTrackPointExtents(aPlaced, ext);
        section.vOutline(aPlaced);
    };
    CGPoint ptText;
    double dTextHeight = m_dMarkHeight;
    if (bAlong)
    {
        CGLine line, overlap;
        GetLine(line);
        // Being parallel isn't enough: the member must also share a stretch with the section line.
        // Just the answer is used; the outlines are drawn whole, not cut to the overlap.
        if (!line.bOverlap(L, overlap) || !bHasGeometry(pDoc))
            return;
        CGPoint ptOrigin;
        GetDesignOrigin(ptOrigin, 2, -1);
        // Within this branch the angles are equal or opposite, so a mismatch means the member runs
        // against the section line and its x axis has to be reversed.
        const bool bMirror = !bSameAngle(A, dLine, dAngleTolerance);
        for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
            if (auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]))
            {
                CGPointArray aPnts;
                pChord->vGetOutline(aPnts);
                vDrawPlaced(aPnts, ptOrigin, bMirror);
            }
        if (m_aChords.GetSize() == 0 || !ext.bAny)
            return;
        // A cassette sheet's profile names its members beside them, larger,
        // so that the name stays readable at the profile's scale.
        const CRModelViewPort* pViewPort = section.pGetViewPort();
        if (pViewPort != nullptr && pViewPort->m_bProfileMode != 0)
        {
            ptText = CGPoint(ext.dMaxX + 100.0, ext.dMaxY, 0.0);
            dTextHeight = 2.0 * m_dMarkHeight;
        }
        else
            ptText = CGPoint(ext.dMinX, ext.dMaxY, 0.0);
    }
    else
    {
        CGPoint ptFoot;
        // Serves as a test that the first end has a foot point on the section line. The position
        // itself isn't used; each block is placed by the design origin of its ply.
        if (!L.bGetFootPnt(m_Pnt[0], ptFoot) || !bHasGeometry(pDoc))
            return;
        CGPointArray aBlock;
        vGetSectionBlock(m_aChords, m_dWidth, aBlock);
        if (aBlock.GetSize() == 0)
            return;
        // The block's x axis is its width, square to the member, hence the quarter turn. A member
        // at 0 gives 270: a section line at 270 shows the block as built, one at 90 shows it
        // mirrored.
        const bool bMirror = !bSameAngle(dTrussSectionNorm360(A - 90.0), dLine, dAngleTolerance);
        for (int p = 0; p < m_nPlies; ++p)
        {
            CGPoint ptOrigin;
            GetDesignOrigin(ptOrigin, 2, p);
            vDrawPlaced(aBlock, ptOrigin, bMirror);
        }
        if (!ext.bAny)
            return;
        ptText = CGPoint(ext.dMaxX, ext.dMaxY, 0.0);
    }
    const UINT nOld = section.nSetTextAlign(TA_LEFT);
    section.vText(m_strDesignName, dTextHeight, ptText);
    section.nSetTextAlign(nOld);
}

namespace kvjoistprofile
{
constexpr short COLOR_TRUSS_LINE = 4, COLOR_TRUSS_NO_ZQP = 6;
constexpr int SHOW_BRACING = 38, SHOW_SHOW_SUFFIX = 52;
constexpr int nMarkFont = 2;

// The array holds plain pointers and RemoveAll doesn't delete them, so the chords are deleted
// first. Use it just on arrays that own their chords.
void vDeleteChords(CObArray& aChords)
{
    for (INT_PTR i = 0; i < aChords.GetSize(); ++i)
        delete aChords[i];
    aChords.RemoveAll();
}
} // namespace kvjoistprofile

// Draws the profile with its lower reference at ptStart, then bracing and the mark, and finally
// moves ptStart down so that the caller can place the next profile. The early returns leave
// ptStart as it was.
void CRTruss::vDrawJoistProfile(CDC* pDC, CRDrawContext* pContext, CGPoint& ptStart, const CObArray& aBraces)
{
    using namespace kvjoistprofile;
    CKapDoc* pDoc = pGetActiveDoc();
    const CRViewTransform* pTransform = pContext != nullptr ? pContext->pGetTransform() : nullptr;
    if (pDC == nullptr || pContext == nullptr || pDoc == nullptr)
        return;
    // The profile is the design program's own: the chords of the design
    // file, not those the plan keeps (which may be of another design).
    const CString strDesignFile = GetDesignFileName(pDoc);
    CObArray aChords;
    vReadChordPolygons(strDesignFile, aChords);
    // The raw design polygons are read as well, as by every preview of a
    // design, so that a trace of the export shows the same reads as theirs.
    CGPointArray aDesignPnts;
    CArray<WORD, WORD> aPolygonEnds;
    nGetGeom(aDesignPnts, aPolygonEnds, strDesignFile);
    if (aChords.GetSize() == 0)
        return;
    CBrush brush(crGetShadedColor(COLOR_TRUSS_NO_ZQP, false, -1));
    CPen pen(PS_SOLID, 1, crGetShadedColor(COLOR_TRUSS_LINE, false, -1));
    CBrush* pOldBrush = pContext->pSelectBrush(&brush);
    CPen* pOldPen = pContext->pSelectPen(&pen);
    double dLow = DBL_MAX, dHigh = -DBL_MAX;
    for (INT_PTR i = 0; i < aChords.GetSize(); ++i)
    {
        auto* pChord = dynamic_cast<CRChord*>(aChords[i]);
        if (pChord == nullptr)
            continue;
        CGPointArray aOutline, aPlaced;
        pChord->vGetOutline(aOutline);
        for (INT_PTR k = 0; k < aOutline.GetSize(); ++k)
        {
            aPlaced.Add(CGPoint(ptStart.x + aOutline[k].x, ptStart.y + aOutline[k].z, 0.0));
            dLow = std::min(dLow, aOutline[k].z);
            dHigh = std::max(dHigh, aOutline[k].z);
        }
        // Outlines of fewer than three points aren't drawn, yet their heights have already been
        // counted in dLow and dHigh.
        if (aPlaced.GetSize() >= 3)
            pContext->vPolyline(aPlaced.GetData(), (int)aPlaced.GetSize());
    }
    // These chords belong to this call. From here on just dLow and dHigh are needed from them.
    kvjoistprofile::vDeleteChords(aChords);

    if (pContext->bShow(SHOW_BRACING))
    {
        CGLine extent;
        GetExtentLine(extent);
        for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        {
            auto* pBrace = dynamic_cast<CRBrace*>(aBraces[i]);
            if (pBrace == nullptr || pBrace->bIsPlywood() || !pBrace->bVisibleInDC(pContext))
                continue;
            CGLine line;
            pBrace->GetLine(line);
            CGPoint X;
            if (!line.bIntersect(extent, X))
                continue;
            // The brace sits at its distance from the member's first end, at the mean height of
            // its own ends: 2400 and 2600 put it 2500 above ptStart.y. This point is the middle of
            // the box's top edge.
            const CGPoint c(ptStart.x + m_Pnt[0].dDist(X), ptStart.y + (line.m_ptStart.z + line.m_ptEnd.z) / 2.0, 0.0);
            const double r = pBrace->m_dWidth / 2.0, h = pBrace->m_dDepth;
            pContext->vRectangle(CGPoint(c.x - r, c.y, 0.0), CGPoint(c.x + r, c.y - h, 0.0), false);
            // The cross is the box's two diagonals: both run down from its top.
            pContext->vLine(CGPoint(c.x - r, c.y, 0.0), CGPoint(c.x + r, c.y - h, 0.0));
            pContext->vLine(CGPoint(c.x + r, c.y, 0.0), CGPoint(c.x - r, c.y - h, 0.0));
        }
    }
    // The old pen and brush go back before the local ones are destroyed, as a GDI object mustn't
    // be deleted while selected.
    pContext->pSelectPen(pOldPen);
    pContext->pSelectBrush(pOldBrush);

    CString strText = GetMarkTextWithPlies(pDoc);
    // Cuts what follows the mark but keeps what precedes it: with mark T1, "2 x T1 abc" becomes "2
    // x T1". Text that doesn't contain the mark stays whole.
    if (!pContext->bShow(SHOW_SHOW_SUFFIX) && !m_strMark.IsEmpty())
    {
        const int nAt = strText.Find(m_strMark);
        if (nAt >= 0)
            strText = strText.Left(nAt + m_strMark.GetLength());
    }
    if (pTransform != nullptr && !strText.IsEmpty())
    {
        const double H = dWorldToPaper(1.5 * m_dMarkHeight, *pTransform);
        CFont font;
        vCreateDrawFontByIndex(pDC, *pTransform, H, 0.0, 0, 0, nMarkFont, font);
        CFont* pOldFont = pDC->SelectObject(&font);
        const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
        const int nOldBk = pDC->SetBkMode(TRANSPARENT);
        // The mark ends 100 before the profile, right-aligned by the device.
        const UINT nOldAlign = pDC->SetTextAlign(TA_RIGHT);
        pContext->vText(CGPoint(ptStart.x - 100.0, ptStart.y, 0.0), H, 0.0, strText, -1);
        pDC->SetTextAlign(nOldAlign);
        pDC->SetBkMode(nOldBk);
        pDC->SetTextColor(crOld);
        pDC->SelectObject(pOldFont);
    }
    // Heights from 0 to 400 move a start of 2000 down to 1600. Without outline points the limits
    // are still inverted, and nothing is subtracted.
    if (dHigh >= dLow)
        ptStart.y -= dHigh - dLow;
}
