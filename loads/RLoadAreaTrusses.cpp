// Which trusses a load area covers, which of them it leaves out, and the
// load pieces it gives a truss.
#include "loads/RLoadArea.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "mainframe/RGdiSelectGuard.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RViewTransform.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cmath>

// --------------------------------------------------------------- load piece

bool CRLoadAreaData::bDiffers(const CRLoadAreaData& other) const
{
    // One tolerance serves both stations and loads, and the test is strict: starts of 1000 and
    // 1005 still count as equal, 1005.1 does not. Level and case must match exactly. m_nSource is
    // not compared, so pieces that differ in nothing else are reported as the same.
    constexpr double dTol = 5.0;
    return std::fabs(m_dStartStation - other.m_dStartStation) > dTol ||
           std::fabs(m_dEndStation - other.m_dEndStation) > dTol ||
           std::fabs(m_dStartLoad - other.m_dStartLoad) > dTol || std::fabs(m_dEndLoad - other.m_dEndLoad) > dTol ||
           m_nLevel != other.m_nLevel || m_nCase != other.m_nCase;
}

bool CRLoadAreaData::bIsBelow(const CRLoadAreaData& other) const
{
    // One smaller value is enough; the fields are not ranked. A piece with a start load of 100
    // against 200 is below the other even if its level is the higher one.
    return other.m_dStartLoad > m_dStartLoad || other.m_dEndLoad > m_dEndLoad ||
           other.m_dStartStation > m_dStartStation || other.m_dEndStation > m_dEndStation ||
           m_nLevel < other.m_nLevel || m_nCase < other.m_nCase;
}

double CRLoadAreaData::dGetLoadAt(double dStation) const
{
    // Treats the piece as a straight line through its two (station, load) ends: with 200 at
    // station 1000 and 600 at station 3000, station 2000 gives 400.
    return dInterpolateY(m_dStartStation, m_dStartLoad, m_dEndStation, m_dEndLoad, dStation);
}

void CRLoadAreaData::vAppendText(const CString& strMark, CStringArray& aLines) const
{
    CString str;
    // The order of the fields is the text format, so a reader of these lines depends on it.
    // Stations and loads are rounded to one decimal: 0 to 1250.04, case 2, loads 350 and 350.26,
    // level 1, source 0 and mark A give "0.0,1250.0,2,350.0,350.3,1,0,A".
    str.Format("%.1f,%.1f,%d,%.1f,%.1f,%d,%d,%s", m_dStartStation, m_dEndStation, m_nCase, m_dStartLoad, m_dEndLoad,
               m_nLevel, m_nSource, (LPCTSTR)strMark);
    aLines.Add(str);
}

// ----------------------------------------------------------- covered trusses

void CRCoveredTrusses::SetAt(CRTruss* pTruss, CArray<CGLine, const CGLine&>* pLines)
{
    // m_aTrusses and m_aLines run in parallel, entry i of one belonging to entry i of the other.
    // The map owns the line arrays, so the one being replaced is deleted here and the caller must
    // not delete what it passes in.
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (m_aTrusses[i] == pTruss)
        {
            delete m_aLines[i];
            m_aLines[i] = pLines;
            return;
        }
    m_aTrusses.Add(pTruss);
    m_aLines.Add(pLines);
}

const CArray<CGLine, const CGLine&>* CRCoveredTrusses::pLookup(const CRTruss* pTruss) const
{
    // The array returned stays owned by the map. It is gone after RemoveAll or after SetAt for the
    // same truss, so callers must not keep it across vUpdate.
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (m_aTrusses[i] == pTruss)
            return m_aLines[i];
    return nullptr;
}

void CRCoveredTrusses::RemoveAll()
{
    // Deletes the line arrays but not the trusses, which the map merely points to.
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        delete m_aLines[i];
    m_aLines.RemoveAll();
    m_aTrusses.RemoveAll();
}

bool bAllCollinear(const CGPointArray& aPnts)
{
    // Two points or fewer answer false, although they always lie on one line, so callers must not
    // read false as proof of a real area.
    if (aPnts.GetSize() < 3)
        return false;
    const CGPoint& p0 = aPnts[0];
    const double a0 = dGetAngle(p0, aPnts[1]);
    constexpr double dTol = 0.005;
    for (INT_PTR i = 2; i < aPnts.GetSize(); ++i)
    {
        const CGPoint& p = aPnts[i];
        const bool bOnFirst = std::fabs(p.x - p0.x) < 0.0001 && std::fabs(p.y - p0.y) < 0.0001;
        const double d = std::fabs((bOnFirst ? 0.0 : dGetAngle(p0, p)) - a0);
        // Directions are in degrees, seen from the first point. A difference near 180 is a point
        // on the opposite side, such as 210 against 30; one near 360 is the wrap at zero, such as
        // 359.999 against 0.
        if (!(d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol))
            return false;
    }
    return true;
}

namespace kvloadarea
{
// Columns, planks, bracing, gable ladders and wall panels take no area
// load; a spandrel only as its first kind.
bool bCarriesAreaLoads(const CRTruss& truss)
{
    const int nFamily = truss.m_Type.m_nFamily;
    if (nFamily == 1 || nFamily == 3 || nFamily == 4 || nFamily == 6 || nFamily == 9)
        return false;
    return nFamily != 7 || truss.m_Type.m_nVariant == 1;
}

void vCutInside(const CGPointArray& aPolygon, const CGPoint& p, double dAngle, CArray<CGLine, const CGLine&>& aOut);
} // namespace kvloadarea

// Returns a new array that the caller must own, or null if the truss is not covered; vUpdate hands
// it to m_mapCovered.
CArray<CGLine, const CGLine&>* CRLoadArea::pNewCoveredLines(CRTruss* pTruss) const
{
    CGLine extent;
    pTruss->GetExtentLine(extent);
    CArray<CGLine, const CGLine&> aInside;
    // The cut gets a point and a direction but no length, so its pieces can run past the ends of
    // the truss. That is why they are compared with the extent below.
    kvloadarea::vCutInside(m_aPnts, extent.m_ptStart, extent.dGetAngle(), aInside);
    bool bCovers = false;
    for (INT_PTR i = 0; i < aInside.GetSize() && !bCovers; ++i)
    {
        CGLine overlap;
        // A piece must share more than 0.9 of length with the truss, so one that just touches the
        // area's edge does not count as covered.
        bCovers = aInside[i].bOverlap(extent, overlap) && overlap.dLength2D() > 0.9;
    }
    if (!bCovers)
        return nullptr;
    auto* pLines = new CArray<CGLine, const CGLine&>;
    pLines->Copy(aInside);
    return pLines;
}

void CRLoadArea::vUpdate()
{
    // Without an active document nothing changes, and the pending exclusions wait for a later
    // call.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    // Pending exclusions are positions in the project's truss array. They become pointers here,
    // before the pruning below, and positions past the end are dropped.
    for (INT_PTR i = 0; i < m_anPendingExcluded.GetSize(); ++i)
        if (INT_PTR(m_anPendingExcluded[i]) < pTrusses->GetSize())
            m_aExcluded.Add(pTrusses->GetAt(INT_PTR(m_anPendingExcluded[i])));
    m_anPendingExcluded.RemoveAll();
    m_mapCovered.RemoveAll();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        if (pTruss == nullptr || !kvloadarea::bCarriesAreaLoads(*pTruss))
            continue;
        if (auto* pLines = pNewCoveredLines(pTruss))
            m_mapCovered.SetAt(pTruss, pLines);
    }
    // Runs backwards so that RemoveAt does not shift entries still to be checked.
    for (INT_PTR i = m_aExcluded.GetSize() - 1; i >= 0; --i)
    {
        CObject* pExcluded = m_aExcluded.GetAt(i);
        bool bInProject = false;
        // Looks for the pointer in the project by address alone, without touching the object,
        // since the truss may no longer exist.
        for (INT_PTR k = 0; k < pTrusses->GetSize() && !bInProject; ++k)
            bInProject = pTrusses->GetAt(k) == pExcluded;
        if (!bInProject || !m_mapCovered.bContains(m_aExcluded.pGetTruss(i)))
            m_aExcluded.RemoveAt(i);
    }
}

void CRLoadArea::vExcludeTruss(CRTruss* pTruss) { m_aExcluded.Add(static_cast<CObject*>(pTruss)); }

bool CRLoadArea::bIsExcluded(const CRTruss* pTruss) const
{
    for (INT_PTR i = 0; i < m_aExcluded.GetSize(); ++i)
        if (m_aExcluded.pGetTruss(i) == pTruss)
            return true;
    return false;
}

void CRLoadArea::vGetCoveredTrusses(CRTrussAr& aTrusses) const
{
    // Appends to the caller's array without emptying it first, and includes excluded trusses.
    for (INT_PTR i = 0; i < m_mapCovered.GetCount(); ++i)
        aTrusses.Add(static_cast<CObject*>(m_mapCovered.GetKeyAt(i)));
}

void CRLoadArea::vGetIncludedTrusses(CRTrussAr& aTrusses) const
{
    for (INT_PTR i = 0; i < m_mapCovered.GetCount(); ++i)
        if (!bIsExcluded(m_mapCovered.GetKeyAt(i)))
            aTrusses.Add(static_cast<CObject*>(m_mapCovered.GetKeyAt(i)));
}

bool CRLoadArea::bHasIncludedTrusses() const
{
    // Compares counts alone, which holds while every excluded truss is also covered and listed
    // once. With 5 covered and 5 excluded the answer is false. vUpdate removes exclusions that are
    // no longer covered.
    return m_mapCovered.GetCount() > 0 && m_mapCovered.GetCount() > m_aExcluded.GetSize();
}

void vCollectAreaLoadLines(CKapDoc* pDoc, CRTruss* pTruss, CStringArray& aLines)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CRObAr* pAreas = pDoc->pGetLoadAreaAr();
    for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
    {
        auto* pArea = dynamic_cast<CRLoadArea*>(pAreas->GetAt(i));
        if (pArea == nullptr)
            continue;
        CRLoadAreaDataAr aPieces;
        pArea->vGetTrussLoads(int(i), pTruss, aPieces);
        for (INT_PTR k = 0; k < aPieces.GetSize(); ++k)
            aPieces[k].vAppendText(pArea->m_strMark, aLines);
    }
}

// ------------------------------------------------------------ truss strip

namespace kvloadstrip
{
// A sample without width lying on the truss's own line adds nothing to the strip.
bool bOnTrussLine(const CGPoint& u, const CGPoint& v, const CGLine& extent)
{
    // Testing one of the two points against the line is enough, as the other lies within 0.5 of
    // it.
    return bNearXY(u, v, 0.5) && dDistPntLine(extent.m_ptStart, extent.m_ptEnd, u) <= 0.1;
}
} // namespace kvloadstrip

void CRLoadArea::vDrawTrussStrip(CDC*, CRDrawContext* pContext, int, CRTruss* pTruss) const
{
    if (pContext == nullptr || pTruss == nullptr || !m_mapCovered.bContains(pTruss) || bIsExcluded(pTruss))
        return;
    CGPointArray aU, aV;
    vGetTributaryLines(pTruss, aU, aV);
    CGLine extent;
    pTruss->GetExtentLine(extent);
    // aU and aV hold the two sides of the strip, sample by sample, so entries are removed from
    // both in step. At least one sample is kept.
    while (aU.GetSize() > 1 && kvloadstrip::bOnTrussLine(aU[aU.GetSize() - 1], aV[aV.GetSize() - 1], extent))
    {
        aU.RemoveAt(aU.GetSize() - 1);
        aV.RemoveAt(aV.GetSize() - 1);
    }
    INT_PTR nLeading = 0;
    while (nLeading < aU.GetSize() && kvloadstrip::bOnTrussLine(aU[nLeading], aV[nLeading], extent))
        ++nLeading;
    // Leading samples go only if two or more remain afterwards; otherwise the strip is left as it
    // is.
    if (nLeading < aU.GetSize() - 1)
    {
        aU.RemoveAt(0, nLeading);
        aV.RemoveAt(0, nLeading);
    }
    CGPointArray aOutline;
    for (INT_PTR i = 0; i < aU.GetSize(); ++i)
        aOutline.Add(aU[i]);
    // Going back along the second side in reverse makes a ring that does not cross over: three
    // samples give U0, U1, U2, V2, V1, V0, and the modulo below closes it to U0.
    for (INT_PTR i = aV.GetSize() - 1; i >= 0; --i)
        aOutline.Add(aV[i]);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    const INT_PTR n = aOutline.GetSize();
    for (INT_PTR i = 0; n > 1 && i < n; ++i)
        pContext->vLine(aOutline[i], aOutline[(i + 1) % n]);
}

CRObject* CRLoadArea::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRLoadArea(*this); }

namespace kvloadareadraw
{
constexpr double dMarkPaperHeight = 3.0;
constexpr int nMarkFontIndex = 2;
constexpr short nMarkPickKind = 7;
constexpr int nCoveredPenWidth = 15;
constexpr COLORREF crCovered = RGB(128, 0, 0);
} // namespace kvloadareadraw

void CRLoadArea::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvloadareadraw;
    // The polygon is drawn before the checks below, which hold back just the mark and the covered
    // parts.
    CRPolygon::vDraw(pDC, pContext, nMode, nPass);
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext) || nMode == 3)
        return;
    CKapView* pView = pContext->pGetView();
    const CRViewTransform* pTransform = pContext->pGetTransform();
    if (pDC == nullptr)
        pDC = pContext->pGetDC();
    if (pView == nullptr || pTransform == nullptr || pDC == nullptr)
        return;

    if (!m_strMark.IsEmpty() && m_aPnts.GetSize() >= 2)
    {
        // The height is set on paper and converted to world units, so the mark prints at the same
        // size at any scale.
        const double h = dWorldToPaper(dMarkPaperHeight, *pTransform);
        const double dAngle = dFoldAngle(::dGetAngle(m_aPnts[0], m_aPnts[1]));
        CFont font;
        vCreateDrawFontByIndex(pDC, *pTransform, h, dAngle, 0, FW_NORMAL, nMarkFontIndex, font);
        CFont* pOldFont = pDC->SelectObject(&font);
        const CGPoint ptMid((m_aPnts[0].x + m_aPnts[1].x) / 2.0, (m_aPnts[0].y + m_aPnts[1].y) / 2.0, m_aPnts[0].z);
        const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
        const int nOldBk = pView->iSetBkMode(pDC, TRANSPARENT);
        const UINT nOldAlign = pDC->SetTextAlign(TA_BOTTOM | TA_CENTER);
        pContext->vText(ptMid, h, dAngle, m_strMark, -1);
        // The mark is picked by a segment under the text, as wide as it.
        const CSize extent = pDC->GetTextExtent(m_strMark);
        const double w = dDeviceToWorldLength(extent.cx, *pTransform);
        const double t = dDeviceToWorldLength(extent.cy, *pTransform);
        CGPoint ptBase, a, b;
        // With the middle at (1000, 0), angle 0, w 400 and t 100, the base is (1000, 70) and the
        // segment runs from (800, 70) to (1200, 70).
        vPolarPnt(ptMid, 0.7 * t, dAngle + 90.0, ptBase);
        vPolarPnt(ptBase, w / 2.0, dAngle + 180.0, a);
        vPolarPnt(ptBase, w / 2.0, dAngle, b);
        pView->pointBuffer.vAddPntPair(nMarkPickKind, this, a, b);
        pDC->SetTextAlign(nOldAlign);
        pView->iSetBkMode(pDC, nOldBk);
        pDC->SetTextColor(crOldText);
        // The old font must be back before the local font is destroyed, as GDI objects must not be
        // deleted while selected.
        pDC->SelectObject(pOldFont);
    }

    if (nMode != 1 || m_mapCovered.GetCount() == 0)
        return;
    // The pen is declared before the guard on purpose: locals are destroyed in reverse order, so
    // the guard takes the pen out of the device context before it is deleted.
    CPen pen(PS_SOLID, nCoveredPenWidth, crCovered);
    // The pen selected before goes back when the covered parts are drawn,
    // and the display cache learns of it.
    CRGdiSelectGuard restore(pDC, pDC->SelectObject(&pen), pView);
    pView->vCacheSelectObject(&pen);
    // Keeps the covered parts from adding snap points. The loop must not return early, or the
    // setting would not be restored at the end.
    const bool bSnap = pContext->bSetCollectSnap(false);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    for (INT_PTR i = 0; i < m_mapCovered.GetCount(); ++i)
    {
        CRTruss* pTruss = m_mapCovered.GetKeyAt(i);
        const CArray<CGLine, const CGLine&>* pLines = pTruss != nullptr ? m_mapCovered.pLookup(pTruss) : nullptr;
        if (pLines == nullptr || bIsExcluded(pTruss))
            continue;
        CGLine extent;
        pTruss->GetExtentLine(extent);
        for (INT_PTR k = 0; k < pLines->GetSize(); ++k)
        {
            CGLine overlap;
            // The stored pieces are not trimmed to the truss, so each is clipped here and those
            // beyond its ends are skipped.
            if (pLines->GetAt(k).bOverlap(extent, overlap))
                pContext->vSegment(overlap);
        }
    }
    pContext->bSetCollectSnap(bSnap);
}
