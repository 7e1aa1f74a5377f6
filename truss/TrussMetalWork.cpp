// The metalwork labels a truss carries for its design: their dragged
// offsets, the trusses the items sit on, and which label a press in move
// mode picks up.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "loads/RMetalWork.h"
#include "trussdata/RFormats.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RMoveMetalWork.h"

#include <cfloat>
#include <cmath>

namespace kvtrussmetalwork
{
constexpr int nShowAllMarks = 46;
constexpr int nShowLevel = 37;
constexpr int nSettingDormerMetalWork = 356;
constexpr int nSettingValleyMetalWork = 357;
constexpr double dNoHit = 9999999.0;
// Radius around a meeting point in which bAcceptsSupportAt refuses a support; a point exactly 200
// away is accepted.
constexpr double dCarriedClearance = 200.0;
constexpr double dSameDirection = 0.005;

// Matches by pointer, not by content. The index doubles as the item's slot in the truss's offset
// arrays, so list and arrays must keep the same order.
int nIndexOf(const CRMetalWorkAr& aItems, const CRMetalWork* pItem)
{
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
        if (aItems[i] == pItem)
            return (int)i;
    return -1;
}

// The pointer is compared but not followed, so a stored link can be tested after its truss has
// left the document.
bool bInDocument(const CRTruss* pTruss)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pTruss == nullptr)
        return false;
    const CRObAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (aTrusses.GetAt(i) == pTruss)
            return true;
    return false;
}

// Where the other truss's line meets this truss's design line, when its
// nearer end comes up to that point.
bool bMeetsDesignLine(CRTruss& truss, CRTruss& other, CGPoint& ptMeet)
{
    const CGPoint& a = truss.m_DesignLine[0];
    const CGPoint& b = truss.m_DesignLine[1];
    // A line shorter than 0.1 gives no usable direction, so it is turned away before the angles
    // are taken.
    if (a.dDist(b) < 0.1 || other.m_Pnt[0].dDist(other.m_Pnt[1]) < 0.1)
        return false;
    if (iIntersectDirsPnt(a, ::dGetAngle(a, b), other.m_Pnt[0], other.dGetAngle(), ptMeet) == 0)
        return false;
    // One tolerance serves both tests below. With thicknesses of 45 and 45 it is 90: a nearer end
    // 90 from the crossing still meets, one 91 away does not.
    const double dReach = truss.dGetThickness() + other.dGetThickness();
    if (!bPntOnSegment(a, b, ptMeet, dReach))
        return false;
    // A truss that crosses in mid-length, with both ends farther off than the reach, does not
    // count as meeting.
    return std::min(other.m_Pnt[0].dDist(ptMeet), other.m_Pnt[1].dDist(ptMeet)) <= dReach;
}
} // namespace kvtrussmetalwork

CRTruss* CRTruss::pFindMetalWorkTruss(const CRMetalWork* pItem) const
{
    // The first link of the item decides: if its truss is gone the answer is null, and no later
    // link is tried.
    for (INT_PTR i = 0; i < m_MetalWorkTrusses.GetSize(); ++i)
        if (m_MetalWorkTrusses[i].pItem == pItem)
            return kvtrussmetalwork::bInDocument(m_MetalWorkTrusses[i].pTruss) ? m_MetalWorkTrusses[i].pTruss
                                                                              : nullptr;
    return nullptr;
}

// An nPoint of -1 asks for the label offset, otherwise for an end point at slot nPoint + 2 * i:
// item 3 with nPoint 1 reads slot 7. An unknown item or a slot beyond the array gives the zero
// point.
CGPoint& CRTruss::GetMetalWorkPnt(CGPoint& ptResult, const CRMetalWork* pItem, int nPoint) const
{
    ptResult = CGPoint();
    CKapDoc* pDoc = pGetActiveDoc();
    const CRMetalWorkAr* pItems = pDoc != nullptr ? pDoc->pFindMetalWork(m_strDesignName) : nullptr;
    const int i = pItems != nullptr ? kvtrussmetalwork::nIndexOf(*pItems, pItem) : -1;
    if (i < 0)
        return ptResult;
    if (nPoint == -1)
    {
        if (i < m_aMetalWorkPnts.GetSize())
            ptResult = m_aMetalWorkPnts[i];
    }
    else if (nPoint + 2 * i >= 0 && nPoint + 2 * i < m_aMetalWorkEndPnts.GetSize())
        ptResult = m_aMetalWorkEndPnts[nPoint + 2 * i];
    return ptResult;
}

// Needs the arrays sized by vSetMetalWorkPntCount beforehand, as the slots are not range-checked
// here. The list is returned even when the item is not in it; null means there is no document or
// no list for this design.
CRMetalWorkAr* CRTruss::pSetMetalWorkPnt(const CRMetalWork* pItem, int nPoint, const CGPoint& p)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRMetalWorkAr* pItems = pDoc != nullptr ? pDoc->pFindMetalWork(m_strDesignName) : nullptr;
    if (pItems == nullptr)
        return nullptr;
    for (INT_PTR i = 0; i < pItems->GetSize(); ++i)
    {
        if ((*pItems)[i] != pItem)
            continue;
        if (nPoint == -1)
            m_aMetalWorkPnts.ElementAt(i) = p;
        else
            m_aMetalWorkEndPnts.ElementAt(nPoint + 2 * i) = p;
    }
    return pItems;
}

void CRTruss::vSetMetalWorkPntCount(CKapDoc* pDoc)
{
    const CRMetalWorkAr* pItems = pDoc != nullptr ? pDoc->pFindMetalWork(m_strDesignName) : nullptr;
    if (pItems == nullptr || pItems->GetSize() == 0)
        return;
    const INT_PTR n = pItems->GetSize();
    // A changed count drops the dragged offsets instead of shifting them: going from 3 items to 4
    // leaves four zero points here and eight end points below. An equal count keeps what is there.
    if (m_aMetalWorkPnts.GetSize() != n)
    {
        m_aMetalWorkPnts.RemoveAll();
        for (INT_PTR i = 0; i < n; ++i)
            m_aMetalWorkPnts.Add(CGPoint());
    }
    if (m_aMetalWorkEndPnts.GetSize() != 2 * n)
    {
        m_aMetalWorkEndPnts.RemoveAll();
        for (INT_PTR i = 0; i < 2 * n; ++i)
            m_aMetalWorkEndPnts.Add(CGPoint());
    }
}

void CRTruss::vMapMetalWorkTrusses(CObArray* pObjects)
{
    using namespace kvtrussmetalwork;
    // Cleared before the checks, so an early return leaves no links from an earlier mapping.
    m_MetalWorkTrusses.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    CRMetalWorkAr* pItems = pDoc != nullptr ? pDoc->pFindMetalWork(m_strDesignName) : nullptr;
    if (pObjects == nullptr || pItems == nullptr)
        return;
    // Only loads sit on other trusses: without one there is nothing to map,
    // and a pass over every truss of the house per design name would make
    // the open of a large house grow with the square of its trusses.
    bool bAnyLoad = false;
    for (INT_PTR k = 0; k < pItems->GetSize() && !bAnyLoad; ++k)
        bAnyLoad = dynamic_cast<CRMetalLoad*>((*pItems)[k]) != nullptr;
    if (!bAnyLoad)
        return;
    // Which trusses meet this one does not depend on the load, so they are gathered once; aMet and
    // aMeets run in parallel by index.
    CArray<CRTruss*, CRTruss*> aMet;
    CGPointArray aMeets;
    for (INT_PTR i = 0; i < pObjects->GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CRTruss*>(pObjects->GetAt(i));
        CGPoint ptMeet;
        if (pOther != nullptr && pOther != this && bMeetsDesignLine(*this, *pOther, ptMeet))
        {
            aMet.Add(pOther);
            aMeets.Add(ptMeet);
        }
    }
    CGPoint ptOrigin;
    GetDesignOrigin(ptOrigin, 1, -1);
    const double dLine = dGetAngle();
    for (INT_PTR k = 0; k < pItems->GetSize(); ++k)
    {
        auto* pLoad = dynamic_cast<CRMetalLoad*>((*pItems)[k]);
        if (pLoad == nullptr)
            continue;
        // The direction expected of the other truss, square to this one: with this truss at 0
        // degrees, side 3 gives 90 and another side gives -90.
        const double dItem = dLine + (pLoad->m_nLabelSide == 3 ? 90.0 : -90.0);
        CRTruss *pSame = nullptr, *pReversed = nullptr, *pLast = nullptr;
        // The search ends at the first truss in the expected direction. Until then pReversed keeps
        // the first opposite one and pLast the latest that fits by design and station.
        for (INT_PTR i = 0; i < aMet.GetSize() && pSame == nullptr; ++i)
        {
            // The item belongs to a truss of its loading design that meets
            // this one where the item stands.
            const double dStation = dGetStationAlongDir(ptOrigin, dLine, aMeets[i]);
            if (pLoad->m_strLoadingTruss != aMet[i]->m_strDesignName ||
                std::fabs(dStation - pLoad->m_dOffsetX) > pLoad->m_dWidth / 2.0 + aMet[i]->dGetThickness())
                continue;
            pLast = aMet[i];
            const double dOther = aMet[i]->dGetAngle();
            // Adding 720 keeps fmod's result from going negative: -90 becomes 630, then 270. The
            // 900 in the reversed test is the same shift plus a half turn, so -90 becomes 90
            // there.
            if (bSameAngle(std::fmod(dOther + 720.0, 360.0), std::fmod(dItem + 720.0, 360.0), dSameDirection))
                pSame = aMet[i];
            else if (pReversed == nullptr &&
                     bSameAngle(std::fmod(dOther + 720.0, 360.0), std::fmod(dItem + 900.0, 360.0), dSameDirection))
                pReversed = aMet[i];
        }
        // Direction ranks the candidates but does not exclude them: a truss at a skew angle is
        // still linked when no better one fits.
        CRTruss* pChosen = pSame != nullptr ? pSame : pReversed != nullptr ? pReversed : pLast;
        if (pChosen != nullptr)
            m_MetalWorkTrusses.Add(CRMetalWorkLink {pLoad, pChosen});
    }
}

CRMetalWork* CRTruss::pGetNearestMetalLoad(const CGPoint& p, double& dDist, int& nIndex)
{
    using namespace kvtrussmetalwork;
    CKapDoc* pDoc = pGetActiveDoc();
    CRMetalWorkAr* pItems = pDoc != nullptr ? pDoc->pFindMetalWork(m_strDesignName) : nullptr;
    if (pItems == nullptr)
        return nullptr;
    CKapView* pView = pGetActiveKapView();
    const int v = pView != nullptr ? (int)pView->showMode.uGetFlag(nShowLevel) : 0;
    // Reset only once a list is found; without one the caller's dDist and nIndex stay as they were
    // passed in.
    dDist = dNoHit;
    nIndex = -1;
    CRMetalWork* pBest = nullptr;
    for (INT_PTR i = 0; i < pItems->GetSize(); ++i)
    {
        CRMetalWork* pItem = (*pItems)[i];
        CRTruss* pOn = pFindMetalWorkTruss(pItem);
        // Visibility is judged for the truss the item sits on, or for this truss when the item has
        // no valid link.
        if (!pItem->bIsEnabled(pDoc) || !pItem->bVisibleInKind(v, pOn != nullptr ? pOn : this))
            continue;
        if (pItem->bIsNear(this, p, dDist, nIndex))
            pBest = pItem;
    }
    return pBest;
}

CGMoveObject* CRTruss::pNewMoveObject(const CGPoint& ptGrab)
{
    using namespace kvtrussmetalwork;
    // If the design has no metalwork list this value survives the call, so a shown mark is picked
    // up however far away the press was.
    double dDist = DBL_MAX;
    int nIndex = -1;
    CRMetalWork* pBest = pGetNearestMetalLoad(ptGrab, dDist, nIndex);
    CKapDoc* pDoc = pGetActiveDoc();
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    CKapView* pView = pGetActiveKapView();
    const bool bMarksShown = (pFormats != nullptr && pFormats->bGetShowFlag(m_Type.m_nFamily, m_Type.m_nVariant)) ||
                             (pView != nullptr && pView->showMode.uGetFlag(nShowAllMarks) != 0);
    if (bMarksShown)
    {
        CGPoint ptLabel, ptOffset;
        GetMarkLabelPnt(ptLabel);
        GetMarkOffset(ptOffset);
        // The mark wins a tie with a metalwork label.
        if (ptGrab.dDist(ptLabel + ptOffset) <= dDist)
            return new CRMoveTrussmark(this);
    }
    if (pBest != nullptr)
        return new CRMoveMetalWork(this, pBest, nIndex);
    return nullptr;
}

bool CRTruss::bAcceptsSupportAt(const CGPoint& p)
{
    using namespace kvtrussmetalwork;
    CKapDoc* pDoc = pGetActiveDoc();
    // Family 0 with variant 6, and with variant 4 below, takes supports only while its own setting
    // is non-zero; a missing document counts as the setting being off.
    if (m_Type.m_nFamily == 0 && m_Type.m_nVariant == 6 &&
        (pDoc == nullptr || pDoc->nGetCommonInt(nSettingDormerMetalWork) == 0))
        return false;
    if (m_Type.m_nFamily == 0 && m_Type.m_nVariant == 4 &&
        (pDoc == nullptr || pDoc->nGetCommonInt(nSettingValleyMetalWork) == 0))
        return false;
    // Where a carried truss meets this one the hanger stands, not a support.
    for (INT_PTR i = 0; i < m_MetalWorkTrusses.GetSize(); ++i)
    {
        CRTruss* pCarried = m_MetalWorkTrusses[i].pTruss;
        CGPoint ptMeet;
        // The document check must come first, because bMeetsDesignLine reads the carried truss's
        // points. The links come from vMapMetalWorkTrusses; while there are none, no point is
        // refused here.
        if (bInDocument(pCarried) && bMeetsDesignLine(*this, *pCarried, ptMeet) &&
            ptMeet.dDist(p) < dCarriedClearance)
            return false;
    }
    return true;
}
