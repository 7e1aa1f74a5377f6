/*
 * Builds the dimension lines of a cassette: side lengths, chains to its members and braces,
 * overall sizes, the diagonal and the decking joints. Which of them appear depends on application
 * flags on the plan and on view settings in paper space. Points tied to objects go straight into a
 * chain, or first through a station range that keeps just the two extremes along a line. New lines
 * pass through one helper that sets them up, types them and updates them, and a builder gives null
 * when it lacks two end points. The command picks the cassettes, collects their lines and can hand
 * them to the document.
 */
#include "floor/CassetteDimensions.h"
#include "floor/RCassette.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "core/GRect.h"
#include "core/RID.h"
#include "core/RSelAr.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/brelutils/CassetteSheetSettings.h"
#include "project/AppFlags.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "views/CassettePaperSpace.h"
#include "views/CassettePaperSpaceSettings.h"
#include "views/KapView.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"

#include <cmath>

namespace kvcassettedims
{
enum { FLAG_CENTRE_LINES = 15, FLAG_DECKING_SIZE = 16, FLAG_CASSETTE_SIZE = 17, FLAG_DIAGONAL = 18 };
enum { PANEL_DECKING = 1, PANEL_CASSETTE = 2 };
constexpr int nRealDimDistance = 51;
constexpr double dDiagonalDistance = 100.0;
constexpr double dExtentMargin = 150.0;
constexpr int nTypeCassette = 20;
constexpr double dSquareTolerance = 1e-6;

bool bAppFlag(int n) { return CRAppFlags::pInstance()->bGet(n); }

// A stored outline of four points whose corners are right angles.
bool bIsRectangle(const CGPointArray& a)
{
    if (a.GetSize() != 4)
        return false;
    for (INT_PTR i = 0; i < 4; ++i)
    {
        const CGPoint& p = a[i];
        const CGPoint& q = a[(i + 1) % 4];
        const CGPoint& r = a[(i + 2) % 4];
        const double ux = q.x - p.x, uy = q.y - p.y, vx = r.x - q.x, vy = r.y - q.y;
        const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
        // The length tests come first, so a doubled corner is rejected before the division. The
        // dot product over both lengths is the cosine of the corner: a 3000 by 1000 outline with
        // one corner 0.01 out gives 30 / 3000000 = 1e-5, which is above the tolerance and so no
        // rectangle.
        if (lu <= 0.0 || lv <= 0.0 || std::fabs(ux * vx + uy * vy) / (lu * lv) > dSquareTolerance)
            return false;
    }
    return true;
}

// CObArray does not delete what its pointers refer to, so a chain that is given up must have its
// points deleted here.
void vDestroy(CObArray& aPoints)
{
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        delete aPoints[i];
    aPoints.RemoveAll();
}

// A point at the given distance from the side's middle. The normal angle for the label point is
// turned by 180 degrees, so the dimension stands on the other side of the edge from the label. The
// height is taken from the side itself.
CGPoint ptAwayFrom(const CGLine& side, const CGPoint& ptLabel, double dDistance)
{
    const CGPoint ptMid = side.GetMidPnt();
    CGPoint p = ptPolarPnt(ptMid, dDistance, side.dGetNormalAngle(ptLabel) + 180.0);
    p.z = ptMid.z;
    return p;
}

// The common last step of the builders. The type and text side are written after the set-up, and
// the update comes last so that it works with all of them.
CRMLine* pFinish(CRMLine* pLine, CObArray& aPoints, CRID* pFirst, CRID* pLast, const CGPoint& ptPos, int nType)
{
    pLine->vSetUp(aPoints, pFirst, pLast, ptPos);
    pLine->m_nType = short(nType);
    pLine->vSetTextSide(3);
    pLine->vUpdate();
    return pLine;
}

// The corners the sides are measured between: the outline's own when it is
// a rectangle, else the left and bottom of its bounding rectangle.
void vGetReferenceCorners(CRCassette& cassette, CGPoint& A, CGPoint& B, CGPoint& C)
{
    CGPointArray aOutline3D;
    cassette.vGetOutline3D(aOutline3D);
    // The test looks at the stored outline, but the corners come from the outline with oversail at
    // the members' top level, so the measured sides include the oversail.
    if (bIsRectangle(cassette.m_aPnts) && aOutline3D.GetSize() >= 3)
    {
        A = aOutline3D[0];
        B = aOutline3D[1];
        C = aOutline3D[2];
        return;
    }
    CGRect rc;
    cassette.GetBoundRect(rc);
    // A is shared with the left side alone, B with both sides and C with the bottom alone. These
    // corners lie at height zero, unlike those of a rectangle.
    A = CGPoint(rc.left, rc.top, 0.0);
    B = CGPoint(rc.left, rc.bottom, 0.0);
    C = CGPoint(rc.right, rc.bottom, 0.0);
}

// The defaults matter: a switch that a branch of GetSwitches does not set stays off, while
// grouping stays on.
struct CDimSwitches
{
    bool bSides = false, bCentreLines = false, bDiagonal = false, bSize = false;
    bool bGrouping = true, bProgressive = false;
};

CDimSwitches GetSwitches(int nPanelKind, const GUID& guidPanel, CCassettePaperSpace* pPaperSpace)
{
    CDimSwitches s;
    // On the plan neither the panel kind nor its GUID is read, so callers without a paper space
    // may pass anything for them.
    if (pPaperSpace == nullptr)
    {
        s.bCentreLines = bAppFlag(FLAG_CENTRE_LINES);
        s.bSides = bAppFlag(FLAG_DECKING_SIZE);
        s.bSize = bAppFlag(FLAG_CASSETTE_SIZE);
        s.bDiagonal = bAppFlag(FLAG_DIAGONAL);
        return s;
    }
    const CCassettePaperSpaceSettings& settings = pPaperSpace->GetSettings();
    if (nPanelKind == PANEL_DECKING)
    {
        // A decking panel has no centre line switch, so bCentreLines stays false for it.
        auto bDecking = [&](bool CDeckingViewSettings::*pSwitch) {
            return bGetDeckingViewFlag(settings, settings.m_DeckingView, guidPanel, pSwitch, false);
        };
        s.bSides = bDecking(&CDeckingViewSettings::m_bDeckingSizeDims);
        s.bDiagonal = bDecking(&CDeckingViewSettings::m_bDiagonalDims);
        s.bSize = bDecking(&CDeckingViewSettings::m_bCassetteSizeDims);
        return s;
    }
    // A cassette panel leaves bSides false, because side lengths belong to the decking panels.
    auto bCassette = [&](bool CCassetteViewSettings::*pSwitch) {
        return bGetCassetteViewFlag(settings, settings.m_CassetteView, guidPanel, pSwitch, false);
    };
    s.bCentreLines = bCassette(&CCassetteViewSettings::m_bCentreLineDims);
    s.bDiagonal = bCassette(&CCassetteViewSettings::m_bDiagonalDims);
    s.bSize = bCassette(&CCassetteViewSettings::m_bCassetteSizeDims);
    s.bGrouping = bCassette(&CCassetteViewSettings::m_bCentreLineGrouping);
    s.bProgressive = bCassette(&CCassetteViewSettings::m_bCentreLineProgressive);
    return s;
}
} // namespace kvcassettedims

// ---- the station range ------------------------------------------------------

void CCassetteStationRange::vAddPoint(const CGPoint& p, CRMeasObj* pObject)
{
    const double d = m_line.dGetStation(p);
    // The first point sets both extremes. Later ones must be strictly beyond, so among points at
    // the same station the one added first keeps its object; the order of the vAdd calls therefore
    // decides which object the dimension refers to.
    if (!m_min.bSet || d < m_min.dStation)
        m_min = CExtreme{true, d, pObject, p};
    if (!m_max.bSet || d > m_max.dStation)
        m_max = CExtreme{true, d, pObject, p};
}

void CCassetteStationRange::vAddTrusses(const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (pTruss == nullptr)
            continue;
        // Both ends on side 0 and side 2 give four points for a truss, so the range takes in its
        // width and not just its axis.
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            for (short nSide : {short(0), short(2)})
            {
                CGPoint p;
                vAddPoint(pTruss->GetSidePnt(p, -1, nEnd, nSide), pTruss);
            }
    }
}

void CCassetteStationRange::vAddBraces(const CObArray& aBraces)
{
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(aBraces[i]))
        {
            CGLine line;
            pBrace->GetLine(line);
            vAddPoint(line.m_ptStart, pBrace);
            vAddPoint(line.m_ptEnd, pBrace);
        }
}

// Adds the lowest station first, then the highest. An extreme without an object or without a
// reference is left out, so callers must check that they got two points.
void CCassetteStationRange::vGetEndPoints(CObArray& aPoints) const
{
    if (!m_min.bSet || !m_max.bSet)
        return;
    vAppendEndPoint(aPoints, m_min.pObject != nullptr ? m_min.pObject->pGetID(m_min.pt) : nullptr);
    vAppendEndPoint(aPoints, m_max.pObject != nullptr ? m_max.pObject->pGetID(m_max.pt) : nullptr);
}

// A null reference adds nothing, which lets callers pass the result of pGetID directly.
void vAppendEndPoint(CObArray& aPoints, CRID* pRef)
{
    if (pRef != nullptr)
        aPoints.Add(new CRMPointEnd(pRef));
}

CRMLine* pNewRangeDimension(const CCassetteStationRange& range, double dDistance)
{
    using namespace kvcassettedims;
    if (!range.m_min.bSet || !range.m_max.bSet)
        return nullptr;
    CObArray aPoints;
    range.vGetEndPoints(aPoints);
    // One end alone cannot be dimensioned, and the point already made for it would otherwise leak.
    if (aPoints.GetSize() < 2)
    {
        vDestroy(aPoints);
        return nullptr;
    }
    const CGPoint& ptMin = range.m_min.pt;
    const CGPoint& ptMax = range.m_max.pt;
    // Beside the middle of the two extremes, turned 90 degrees from their direction. From (0,0) to
    // (3000,4000) the middle is (1500,2000), and a distance of 100 puts the line at (1420,2060).
    const CGPoint ptPos = ptPolarPnt(ptMin.GetMid(ptMax), dDistance, dGetAngle(ptMin, ptMax) + 90.0);
    // Two end points in the array prove that both extremes have an object, so neither pointer is
    // null here. The line gets references of its own, apart from those held by the end points.
    CRID* pFirst = range.m_min.pObject->pGetID(ptMin);
    CRID* pLast = range.m_max.pObject->pGetID(ptMax);
    return pFinish(new CRMLine, aPoints, pFirst, pLast, ptPos, MLINE_CHAIN_GROUPED);
}

// ---- the cassette's lines ---------------------------------------------------

CRMLine* CRCassette::pNewChainDimension(CObArray& aPoints, const CGLine& side, const CGPoint& ptLabel,
                                        double dDistance, int nType)
{
    using namespace kvcassettedims;
    // The caller gives up the points in either case: they go into the new line or are deleted
    // here.
    if (aPoints.GetSize() < 2)
    {
        vDestroy(aPoints);
        return nullptr;
    }
    return pFinish(new CRMLine, aPoints, pGetID(side.m_ptStart), pGetID(side.m_ptEnd),
                   ptAwayFrom(side, ptLabel, dDistance), nType);
}

CRMLine* CRCassette::pNewSideDimension(const CGLine& side, const CGPoint& ptLabel, double dDistance)
{
    using namespace kvcassettedims;
    CRID* pStart = pGetID(side.m_ptStart);
    // The second reference is fetched only when the first exists, so on failure there is at most
    // pStart to delete.
    CRID* pEnd = pStart != nullptr ? pGetID(side.m_ptEnd) : nullptr;
    if (pEnd == nullptr)
    {
        delete pStart;
        return nullptr;
    }
    CObArray aPoints;
    aPoints.Add(new CRMPointEnd(pStart));
    aPoints.Add(new CRMPointEnd(pEnd));
    auto* pLine = new CRMLine;
    // pFinish writes a type in every case, so the one a new line starts with is read first and
    // passed back unchanged.
    const short nNewType = pLine->m_nType;
    return pFinish(pLine, aPoints, pGetID(side.m_ptStart), pGetID(side.m_ptEnd),
                   ptAwayFrom(side, ptLabel, dDistance), nNewType);
}

void CRCassette::vAddDimensions(CObArray& aOut, int nPanelKind, const GUID& guidPanel,
                                CCassettePaperSpace* pPaperSpace)
{
    using namespace kvcassettedims;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CDimSwitches s = GetSwitches(nPanelKind, guidPanel, pPaperSpace);
    // The base distance of the rows from the cassette. With 600 on the plan, the centre line
    // chains stand at 300, the overall sizes at 450 and the side lengths at 600, so the rows do
    // not fall on each other. In paper space 600 becomes 200 for decking and 300 for other panels.
    double d = pDoc->dGetCommonReal(nRealDimDistance);
    if (pPaperSpace != nullptr)
        d /= nPanelKind == PANEL_DECKING ? 3.0 : 2.0;
    CGPoint A, B, C, ptLabel;
    vGetReferenceCorners(*this, A, B, C);
    GetLabelPnt(ptLabel);
    const CGLine side1(A, B), side2(B, C);

    // The panel kind restricts the sides in paper space only; on the plan the switch alone
    // decides.
    if (s.bSides && !(pPaperSpace != nullptr && nPanelKind != PANEL_DECKING))
    {
        vAddIfAny(aOut, pNewSideDimension(side1, ptLabel, d));
        vAddIfAny(aOut, pNewSideDimension(side2, ptLabel, d));
    }
    if (s.bCentreLines && !(pPaperSpace != nullptr && nPanelKind == PANEL_DECKING))
    {
        CObArray aChain1, aChain2;
        for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        {
            CRTruss* pTruss = m_arMembers.pGetTruss(i);
            CGLine extent;
            pTruss->GetExtentLine(extent);
            for (const CGPoint& p : {extent.m_ptStart, extent.m_ptEnd})
            {
                // Each chain needs its own reference and end point, since each dimension line
                // takes over the points it is given. The same object is therefore asked twice.
                vAppendEndPoint(aChain1, pTruss->pGetID(p));
                vAppendEndPoint(aChain2, pTruss->pGetID(p));
            }
        }
        for (INT_PTR i = 0; i < m_arBraces.GetSize(); ++i)
            if (auto* pBrace = dynamic_cast<CRBrace*>(m_arBraces[i]))
            {
                CGLine line;
                pBrace->GetLine(line);
                for (const CGPoint& p : {line.m_ptStart, line.m_ptEnd})
                {
                    vAppendEndPoint(aChain1, pBrace->pGetID(p));
                    vAppendEndPoint(aChain2, pBrace->pGetID(p));
                }
            }
        int nSecondType = MLINE_CHAIN_GROUPED;
        if (pPaperSpace != nullptr)
        {
            // The settings shape the second chain alone; the first stays grouped. Progressive is
            // tested last and so wins over the grouping switch.
            if (!s.bGrouping)
                nSecondType = MLINE_CHAIN;
            if (s.bProgressive)
                nSecondType = MLINE_PROGRESSIVE;
        }
        vAddIfAny(aOut, pNewChainDimension(aChain1, side1, ptLabel, d / 2.0, MLINE_CHAIN_GROUPED));
        vAddIfAny(aOut, pNewChainDimension(aChain2, side2, ptLabel, d / 2.0, nSecondType));
    }
    CGPointArray aOutline3D;
    vGetOutline3D(aOutline3D);
    if (s.bDiagonal && aOutline3D.GetSize() >= 3)
    {
        // Measured along the line from corner 0 to corner 2, but between the extreme points found,
        // so a member reaching past a corner lengthens the dimension.
        CCassetteStationRange diagonal(CGLine(aOutline3D[0], aOutline3D[2]));
        diagonal.vAddTrusses(m_arMembers);
        diagonal.vAddBraces(m_arBraces);
        // The corners come after the members and braces, so at equal stations the reference stays
        // with a member or brace. Passing the cassette as their object lets a corner be an end of
        // the dimension.
        for (INT_PTR i = 0; i < aOutline3D.GetSize(); ++i)
            diagonal.vAddPoint(aOutline3D[i], this);
        vAddIfAny(aOut, pNewRangeDimension(diagonal, dDiagonalDistance));
    }
    if (s.bSize)
        for (const CGLine* pSide : {&side1, &side2})
        {
            // No outline corners are added, so this is the size over members and braces without
            // the oversail. Without either, the range is empty and pNewChainDimension gives null.
            CCassetteStationRange range(*pSide);
            range.vAddTrusses(m_arMembers);
            range.vAddBraces(m_arBraces);
            CObArray aPoints;
            range.vGetEndPoints(aPoints);
            vAddIfAny(aOut, pNewChainDimension(aPoints, *pSide, ptLabel, 0.75 * d, MLINE_CHAIN_GROUPED));
        }
}

void CRCassette::vAddDeckingJointDimensions(CObArray& aOut)
{
    using namespace kvcassettedims;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !bAppFlag(FLAG_DECKING_SIZE))
        return;
    CGPoint A, B, C, ptLabel;
    vGetReferenceCorners(*this, A, B, C);
    GetLabelPnt(ptLabel);
    const double d = pDoc->dGetCommonReal(nRealDimDistance);
    CGPointArray aOutline3D, aTaken;
    vGetOutline3D(aOutline3D);
    CObArray aChain1, aChain2;
    CRObAr* pAreas = pDoc->pGetDeckingBoundaryAr();
    for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
    {
        auto* pArea = dynamic_cast<CRDeckingBoundary*>(pAreas->GetAt(i));
        if (pArea == nullptr)
            continue;
        for (INT_PTR k = 0; k < pArea->m_arComponents.GetSize(); ++k)
        {
            auto* pSheet = dynamic_cast<CRDeckingComponent*>(pArea->m_arComponents[k]);
            if (pSheet == nullptr)
                continue;
            for (INT_PTR v = 0; v < pSheet->m_aPnts.GetSize(); ++v)
            {
                const CGPoint p = pSheet->m_aPnts[v];
                // Sheets that meet share corners, so a point already taken is skipped and gives
                // one stop in the chain. Corners of sheets reaching beyond this cassette do not
                // count.
                if (!aOutline3D.bIsInside(p) || aTaken.iFindPnt(p) >= 0)
                    continue;
                aTaken.Add(p);
                vAppendEndPoint(aChain1, pSheet->pGetID(p));
                vAppendEndPoint(aChain2, pSheet->pGetID(p));
            }
        }
    }
    // The side's own corners close each chain, so it spans the whole side, and with no sheet
    // inside it still shows the side's length. B ends one side and starts the other, so it goes
    // into both chains.
    vAppendEndPoint(aChain1, pGetID(A));
    vAppendEndPoint(aChain1, pGetID(B));
    vAppendEndPoint(aChain2, pGetID(B));
    vAppendEndPoint(aChain2, pGetID(C));
    vAddIfAny(aOut, pNewChainDimension(aChain1, CGLine(A, B), ptLabel, d, MLINE_CHAIN_GROUPED));
    vAddIfAny(aOut, pNewChainDimension(aChain2, CGLine(B, C), ptLabel, d, MLINE_CHAIN_GROUPED));
}

void CRCassette::GetDrawingExtents(CGRect& rcResult)
{
    using namespace kvcassettedims;
    CGRect rc;
    if (CKapView* pView = pGetActiveKapView())
    {
        CClientDC dc(pView);
        pView->OnPrepareDC(&dc);
        // The drawing is done to let the context collect the extent of what is drawn, which is
        // read back once the members have been drawn too.
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN, true);
        vDraw(&dc, &context, 0, 0);
        for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
            m_arMembers.pGetTruss(i)->vDraw(&dc, &context, 0, 0);
        rc = context.rcGetExtent();
    }
    // Without a view to draw into, the cassette's outline with oversail is
    // what it would have drawn.
    if (rc.bIsNull())
        GetBoundRect(rc);
    // The rectangle may have its top above or below its bottom in value, so the limits are sorted
    // before they are widened.
    double dMinX = std::min(rc.left, rc.right), dMaxX = std::max(rc.left, rc.right);
    double dMinY = std::min(rc.top, rc.bottom), dMaxY = std::max(rc.top, rc.bottom);
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
    {
        // The members' plan outlines widen the limits in either case, also when the extent came
        // from the cassette's outline alone.
        CGPoint aOutline[6];
        int n = 0;
        m_arMembers.pGetTruss(i)->vGetPlanOutline(aOutline, &n);
        for (int k = 0; k < n; ++k)
        {
            dMinX = std::min(dMinX, aOutline[k].x);
            dMaxX = std::max(dMaxX, aOutline[k].x);
            dMinY = std::min(dMinY, aOutline[k].y);
            dMaxY = std::max(dMaxY, aOutline[k].y);
        }
    }
    // The top is the larger y. Limits of 0 to 6000 and 0 to 2400 give left -150, top 2550, right
    // 6150 and bottom -150.
    rcResult = CGRect(dMinX - dExtentMargin, dMaxY + dExtentMargin, dMaxX + dExtentMargin, dMinY - dExtentMargin);
}

// ---- the command ------------------------------------------------------------

int vDimensionCassettes(const CObArray* pCassettes, CObArray& aLines, bool bAdd)
{
    using namespace kvcassettedims;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    // A copy, so the caller's list stays as it is. The sources are tried in turn: the list, then
    // the selection, then the shown cassettes, each only when the one before gave none.
    CObArray aCassettes;
    if (pCassettes != nullptr)
        aCassettes.Append(*pCassettes);
    if (aCassettes.GetSize() == 0 && pDoc->pGetSelection() != nullptr)
        vGetObjectsOfType(*pDoc->pGetSelection(), nTypeCassette, aCassettes);
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    if (aCassettes.GetSize() == 0)
    {
        // The cassettes the window shows: on a shown layer, or with "all
        // layers" on any layer but a background one (the layer rule).
        CRObAr* pAll = pDoc->pGetCassetteAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (auto* pCassette = dynamic_cast<CRCassette*>(pAll->GetAt(i)); pCassette != nullptr &&
                                                                             bPassesLayerRule(pDoc, pCassette))
                aCassettes.Add(pCassette);
    }
    if (aCassettes.GetSize() == 0)
        return 0;
    // Reached only with cassettes to work on; on the earlier returns aLines keeps its contents.
    // Lines it held are dropped from the array without being deleted.
    aLines.RemoveAll();
    for (INT_PTR i = 0; i < aCassettes.GetSize(); ++i)
        if (auto* pCassette = dynamic_cast<CRCassette*>(aCassettes[i]))
            pCassette->vAddDimensions(aLines, 0, GUID{}, nullptr);
    if (bAdd)
    {
        const int nCurrent = pFrame != nullptr ? pFrame->m_nCurLayer : 0;
        for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        {
            // The static cast relies on aLines having been emptied above and filled by
            // vAddDimensions alone, which adds nothing but CRMLine objects.
            auto* pLine = static_cast<CRMLine*>(aLines[i]);
            pLine->vSetLayer(nCurrent);
            pDoc->pGetMLineAr()->Add(pLine);
        }
        if (CRSelAr* pSelection = pDoc->pGetSelection())
            pSelection->vClear();
        pDoc->vSetModified(true);
        if (CKapView* pView = pGetActiveKapView())
            pView->Invalidate();
        pDoc->UpdateAllViews(nullptr);
    }
    // Counts lines, not cassettes, so 0 can also mean that every dimension is switched off. With
    // bAdd the array still points to the lines the document now holds, so the caller must not
    // delete them.
    return int(aLines.GetSize());
}
