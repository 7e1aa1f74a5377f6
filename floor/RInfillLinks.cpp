// How an infill section's members are named and joined: marks shared by
// members of one length, ends linked to the trusses, members and roof lines
// they meet, binders moved last, and the load width trimmers take from
// their openings.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "trussdata/RFormats.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvinfilllinks
{
// Two ends count as meeting when the distance is strictly below this; a gap of exactly 1.0 does
// not link.
constexpr double dOnMember = 1.0;

bool bNearSegment(const CGPoint& q, const CGPoint& a, const CGPoint& b) { return dDistPntSegment(q, a, b) < dOnMember; }

// Tests against the stretch between the truss's two placement points, not its full width. Null
// gives false, which lets callers pass the result of a failed lookup straight in.
bool bOnPlacement(const CGPoint& q, CRTruss* pTruss)
{
    return pTruss != nullptr && bNearSegment(q, *pTruss->pGetPnt(0), *pTruss->pGetPnt(1));
}

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// The truss the profile truss's end is linked to, when the link is to a truss.
CRTruss* pEndTrussOf(CRTruss* pTruss, short iEnd)
{
    if (pTruss == nullptr || !pTruss->bIsLinkedToTruss(iEnd))
        return nullptr;
    return dynamic_cast<CRTruss*>(pTruss->pGetEndObject(iEnd));
}

// An end counts as taken if it has either an object or a state. vCreateAtticJoists may set a state
// without an object, and such an end must not be linked again by vLinkMembers.
bool bIsFree(CRTruss* pTruss, short iEnd) { return pTruss->pGetEndObject(iEnd) == nullptr && pTruss->nGetEndState(iEnd) == 0; }
} // namespace kvinfilllinks

// Members whose lengths differ by at most 1.0 share a mark: 2400.8 takes that of 2400.0, while
// 2401.2 does not. The first match in the group decides. pNew must not be in the group yet, or it
// could match itself.
CString CRInfillSection::strGetMemberMark(CRFormats* pFormats, CRTruss* pNew, const CRTrussAr& aGroup) const
{
    const double dLength = pNew->pGetPnt(0)->dDist(*pNew->pGetPnt(1));
    for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CRTruss*>(aGroup.GetAt(i));
        if (pOther != nullptr && std::fabs(pOther->pGetPnt(0)->dDist(*pOther->pGetPnt(1)) - dLength) <= 1.0)
            return pOther->m_strMark;
    }
    if (pFormats == nullptr)
        return CString();
    // The next mark is requested only once no match is found, since a new one is meant for a new
    // length.
    return pFormats->GetNextMark(pFormats->nGetFlatIndex(pNew->m_Type.m_nFamily, pNew->m_Type.m_nVariant));
}

// Tries the possible partners in a fixed order and links to the first that fits: bounding truss,
// other members, any truss on the line, trusses at the profile truss's ends, and last those linked
// to it. An existing link is not checked, so this is for fresh members. With no partner the end
// stays as it was.
void CRInfillSection::vLinkMemberEnd(CKapDoc* pDoc, CRTruss* pMember, short iEnd)
{
    using namespace kvinfilllinks;
    const CGPoint q = *pMember->pGetPnt(iEnd);
    CRTruss* pTarget = pGetBoundingTrussAt(q);
    for (INT_PTR i = 0; pTarget == nullptr && i < m_arMembers.GetSize(); ++i)
    {
        CRTruss* pOther = m_arMembers.pGetTruss(i);
        // Binders lying on top are at another level than the member, so an end that meets one in
        // plan does not rest on it and the search goes on.
        if (pOther == pMember || (!bBinderNotOnTop() && pOther != nullptr && pOther->bIsBinder()))
            continue;
        if (bOnPlacement(q, pOther))
            pTarget = pOther;
    }
    if (pTarget == nullptr && pDoc != nullptr)
        pTarget = pFindTrussOnLine(pDoc, q);
    for (short e = 0; pTarget == nullptr && e < 2; ++e)
        if (CRTruss* pAtEnd = pEndTrussOf(m_pProfileTruss, e); bOnPlacement(q, pAtEnd))
            pTarget = pAtEnd;
    if (pTarget == nullptr && m_pProfileTruss != nullptr)
        for (INT_PTR i = 0; pTarget == nullptr && i < m_pProfileTruss->m_aLinkedTrusses.GetSize(); ++i)
        {
            CRTruss* pLinked = m_pProfileTruss->m_aLinkedTrusses.pGetTruss(i);
            // The section's own members were tried above by their placement; here they are passed
            // over so that the wider test by thickness cannot pick them.
            if (pLinked == nullptr || pLinked == pMember || iFindInArray(m_arMembers, pLinked) >= 0)
                continue;
            CGLine extent;
            pLinked->GetExtentLine(extent);
            CGPoint ptFoot;
            // The end may lie on the face of the truss and not on its middle, so half the
            // thickness and a small margin are allowed: 45 thick gives 22.6.
            if (bGetFootPntOnSegment(extent.m_ptStart, extent.m_ptEnd, q, ptFoot) &&
                ptFoot.dDist(q) < pLinked->dGetThickness() / 2.0 + 0.1)
                pTarget = pLinked;
        }
    if (pTarget != nullptr)
        pMember->vSetEndLink(iEnd, pTarget, 2);
}

// Links a rafter end, and unlike vLinkMemberEnd leaves an end that already has an object alone.
// Trusses come first, with hips and then the ridge beams in aList ahead of any other. Only if none
// fits is a roof surface line tried, and after that the trusses at the profile truss's ends.
void CRInfillSection::vLinkMemberEndTo(CRTruss* pMember, short iEnd, const CRTrussAr& aList,
                                       const CObArray& aTrusses, const CObArray& aSurfaces)
{
    using namespace kvinfilllinks;
    if (pMember->pGetEndObject(iEnd) != nullptr)
        return;
    const CGPoint q = *pMember->pGetPnt(iEnd);
    CRTruss* pTarget = pGetBoundingTrussAt(q);
    for (INT_PTR i = 0; pTarget == nullptr && i < aTrusses.GetSize(); ++i)
        if (CRTruss* pHip = pTrussAt(aTrusses, i);
            pHip != nullptr && pHip != pMember && pHip->m_Type.bIsDiagonalHipOrHipboard() && bOnPlacement(q, pHip))
            pTarget = pHip;
    for (INT_PTR i = 0; pTarget == nullptr && i < aList.GetSize(); ++i)
        if (CRTruss* pOther = pTrussAt(aList, i); pOther != pMember && bOnPlacement(q, pOther))
            pTarget = pOther;
    if (pTarget == nullptr)
        pTarget = pFindTrussOnLine(aTrusses, q);
    if (pTarget != nullptr)
    {
        pMember->vSetEndLink(iEnd, pTarget, 2);
        return;
    }
    const double dMember = dGetAngle(*pMember->pGetPnt(0), *pMember->pGetPnt(1));
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        short nCode = -1;
        if (CRRoofSurfaceLine* pLine = pSurface != nullptr ? pSurface->pGetLineAt(q, dMember, nCode) : nullptr)
        {
            // Links to roof lines carry the line's code raised by 100, so code 2 is stored as 102,
            // apart from the plain codes 2 and 3 used for trusses.
            pMember->vSetEndLinkToLine(iEnd, pLine, short(100 + nCode));
            return;
        }
    }
    for (short e = 0; e < 2; ++e)
        if (CRTruss* pAtEnd = pEndTrussOf(m_pProfileTruss, e); pAtEnd != pMember && bOnPlacement(q, pAtEnd))
        {
            pMember->vSetEndLink(iEnd, pAtEnd, 2);
            return;
        }
}

// Fills the gaps once members exist: ends left free by the member steps are joined to the first
// member they touch, then the neighbouring trusses are offered the whole member list. Ends already
// linked are not changed.
void CRInfillSection::vLinkMembers()
{
    using namespace kvinfilllinks;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
    {
        CRTruss* pMember = m_arMembers.pGetTruss(i);
        if (pMember == nullptr)
            continue;
        for (short iEnd = 0; iEnd < 2; ++iEnd)
        {
            if (!bIsFree(pMember, iEnd))
                continue;
            const CGPoint q = *pMember->pGetPnt(iEnd);
            for (INT_PTR k = 0; k < m_arMembers.GetSize(); ++k)
            {
                CRTruss* pOther = m_arMembers.pGetTruss(k);
                // Timbers in the roof plane and those outside it may cross in plan at different
                // heights, so ends are joined only within the same group.
                if (pOther == nullptr || pOther == pMember ||
                    pOther->m_Type.bIsRoofPlaneTimber() != pMember->m_Type.bIsRoofPlaneTimber())
                    continue;
                if (bOnPlacement(q, pOther))
                {
                    pMember->vSetEndLink(iEnd, pOther, 2);
                    break;
                }
            }
        }
    }
    // The trusses at the bounding trusses' ends take the members that meet them.
    for (CRTruss* pBound : {m_pProfileTruss, m_pSecondTruss})
        for (short e = 0; pBound != nullptr && e < 2; ++e)
        {
            if (CRTruss* pLinked = pEndTrussOf(pBound, e))
                pLinked->vLinkToTrusses(&m_arMembers);
            if (CRTruss* pEndTruss = pBound->pGetEndTruss(e))
                pEndTruss->vLinkToTrusses(&m_arMembers);
        }
}

// Puts the binders behind the other members, here and in the document, keeping their order: joist,
// binder A, joist, binder B becomes joist, joist, binder A, binder B. They are gathered first
// because moving entries during the walk would shift the ones still to come.
void CRInfillSection::vMoveBindersLast(CKapDoc* pDoc)
{
    CRTrussAr aBinders;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (CRTruss* pMember = m_arMembers.pGetTruss(i); pMember != nullptr && pMember->bIsBinder())
            aBinders.Add(pMember);
    for (INT_PTR i = 0; i < aBinders.GetSize(); ++i)
    {
        CObject* pBinder = aBinders.GetAt(i);
        m_arMembers.RemoveAt(iFindInArray(m_arMembers, pBinder));
        m_arMembers.Add(pBinder);
        if (pDoc != nullptr)
            pDoc->vMoveObject(aBinders.pGetTruss(i), false);
    }
}

// Finds the largest load width that any truss in the list takes from an opening and gives it to
// all of them. Widths of 600 and 900 lead to 900 throughout, even for trusses with no opening
// width. If none has a width, the load spacing stays as it was.
void CRInfillSection::vSetLoadSpacing(CKapDoc* pDoc, const CObArray& aTrusses) const
{
    bool bFound = false;
    double dLargest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvinfilllinks::pTrussAt(aTrusses, i);
        double dWidth = 0.0;
        if (pTruss != nullptr && pTruss->bGetOpeningLoadWidth(pDoc, dWidth) && (!bFound || dWidth > dLargest))
        {
            dLargest = dWidth;
            bFound = true;
        }
    }
    if (!bFound)
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvinfilllinks::pTrussAt(aTrusses, i))
            pTruss->vSetLoadCC(dLargest);
}
