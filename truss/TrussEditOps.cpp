// The generic edits of a drawn object as a truss makes them: moving points,
// following the trusses it is linked to, mirroring, trimming, copying
// references, picking points and the extent it adds to the drawing.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "loads/RTrussAuxData.h"
#include "runtime/TypeSelect.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"

#include <cmath>

namespace kvtrussedit2
{
// Values of m_nEndState. vTrimToLine writes 0 there when it releases a fixed end.
constexpr short nLinked = 1;
constexpr short nFixed = 2;

// Only the pointer is compared, so pTruss itself is not read. Without an active document the
// answer is false.
bool bIsInDocument(const CRTruss* pTruss)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (pTrusses->GetAt(i) == pTruss)
            return true;
    return false;
}

// The linked ends of the other truss that point at this one.
bool bHasEndOn(const CRTruss& other, const CRTruss* pTruss)
{
    for (short i = 0; i < 2; ++i)
        if (other.bIsEndLinked(i) && other.pGetEndObject(i) == pTruss)
            return true;
    return false;
}

// The cast yields null for a counterpart of another type, so callers treat it like an object that
// has no counterpart.
template <class T> T* pRemapped(T* pObject, const CObArray& aOld, const CObArray& aNew)
{
    return dynamic_cast<T*>(pGetCounterpart(pObject, aOld, aNew));
}
} // namespace kvtrussedit2

// The marker is a double used as a flag: above 0.9 counts as set. Ends with a lower marker keep
// their type and state.
void vFixMarkedEnds(CRTruss& truss)
{
    for (short i = 0; i < 2; ++i)
        if (truss.m_dFixedEndMarker[i] > 0.9)
        {
            truss.vSetEndType(i, 0);
            truss.vSetEndState(i, kvtrussedit2::nFixed);
        }
}

// While m_bMoving is set, vUpdateLinkedTrusses and vFollowMovedTruss pass this truss over and
// vMovePnt leaves the cassettes alone. vEndChange or vEndMove must follow to clear it.
void CRTruss::vBeginChange()
{
    m_bMoving = 1;
    // A line link at an end cannot follow an interactive change.
    for (short i = 0; i < 2; ++i)
        if (m_nEndState[i] == kvtrussedit2::nLinked && m_pEndObject[i] != nullptr &&
            (m_nEndCode[i] == 101 || m_nEndCode[i] == 102))
        {
            vUnlinkEnd(i);
            vClearEndLink(i);
        }
}

void CRTruss::vEndChange()
{
    m_bMoving = 0;
    // The flag is already cleared here, so a truss outside the document also stops moving; it just
    // gets no new links.
    if (!kvtrussedit2::bIsInDocument(this))
        return;
    for (short i = 0; i < 2; ++i)
        if (!bIsEndLinked(i) && m_pEndObject[i] == nullptr)
            nLinkEnd(i);
}

// Unlike vEndChange, this looks for links even when the truss is not in the active document's
// list. Ends that still have a link or an object are left as they are.
void CRTruss::vEndMove()
{
    m_bMoving = 0;
    for (short i = 0; i < 2; ++i)
        if (!bIsEndLinked(i) && m_pEndObject[i] == nullptr)
            nLinkEnd(i);
}

void CRTruss::vUpdateLinkedTrusses()
{
    // The loop walks a copy, so a change to m_aLinkedTrusses during an update cannot shift its
    // indexes.
    CRTrussAr aLinked;
    aLinked.Append(m_aLinkedTrusses);
    for (INT_PTR i = 0; i < aLinked.GetSize(); ++i)
        if (CRTruss* pOther = aLinked.pGetTruss(i); pOther != nullptr && pOther != this && pOther->m_bMoving == 0)
            pOther->vUpdate();
}

// Index 0 moves the first end and any other value the second. The height stays as it was.
void CRTruss::vMovePnt(int nPnt, double dx, double dy)
{
    CGPoint& p = m_Pnt[nPnt == 0 ? 0 : 1];
    p.x += dx;
    p.y += dy;
    m_bPlanOutlineValid = 0;
    vUpdateLinkedTrusses();
    // Inside a change of several points (both ends of a point selection)
    // the cassettes are asked once, by the command, when the truss has its
    // new place: asked after the first end they would see a truss that
    // never lies there.
    if (m_bMoving != 0)
        return;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vUpdateCassettesFor(this);
}

void CRTruss::vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle)
{
    CGPoint& p = m_Pnt[nPnt == 0 ? 0 : 1];
    // The source is copied because p is also the output; otherwise writing x could spoil the input
    // for y.
    const CGPoint q = p;
    vRotateCGPoint(ptCentre, q, dAngle, p);
    m_bPlanOutlineValid = 0;
    vUpdateLinkedTrusses();
}

// Only ends linked to pMoved shift. With both ends on it the truss moves as a whole; with one, the
// other end stays and the truss changes length or direction.
void CRTruss::vFollowMovedTruss(double dx, double dy, CRTruss* pMoved)
{
    if (m_bMoving != 0)
        return;
    for (short i = 0; i < 2; ++i)
        if (bIsEndLinked(i) && m_pEndObject[i] == pMoved)
        {
            m_Pnt[i].x += dx;
            m_Pnt[i].y += dy;
        }
    CRTrussAr aLinked;
    aLinked.Append(m_aLinkedTrusses);
    for (INT_PTR i = 0; i < aLinked.GetSize(); ++i)
        if (CRTruss* pOther = aLinked.pGetTruss(i);
            pOther != nullptr && pOther != this && pOther->m_bMoving == 0 && kvtrussedit2::bHasEndOn(*pOther, this))
            pOther->vUpdate();
    m_bPlanOutlineValid = 0;
}

void CRTruss::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    const double dBefore = dGetAngle();
    for (CGPoint& p : m_Pnt)
    {
        double d = 0.0;
        if (std::fabs(p.x - ptAxis.x) > 0.0001 || std::fabs(p.y - ptAxis.y) > 0.0001)
        {
            d = std::atan2(p.y - ptAxis.y, p.x - ptAxis.x) * 180.0 / 3.14159265358979323846;
            while (d < 0.0)
                d += 360.0;
            while (d >= 360.0)
                d -= 360.0;
        }
        const CGPoint q = p;
        // Turning a point by twice the angle between it and the axis reflects it. With the axis at
        // 90 and the point at 30, it turns by 120 and lands at 150. A point on ptAxis keeps d at 0
        // and stays put.
        vRotateCGPoint(ptAxis, q, 2.0 * (dAxisAngle - d), p);
    }
    // Swaps 0 and 2 and leaves 1 alone.
    m_nRefLine = short(2 - m_nRefLine);
    double dChange = std::fabs(dGetAngle() - dBefore);
    while (dChange >= 360.0)
        dChange -= 360.0;
    // The mark alignment swaps only if the truss direction changed. With the axis at 90, a truss
    // at 90 keeps it, while one at 0 turns to 180 and swaps. The second test takes a change just
    // below 360 as none.
    if (std::fabs(dChange) > 0.1 && std::fabs(dChange - 360.0) > 0.1)
        m_nMarkAlign = short(2 - m_nMarkAlign);
    // Cut angles are mirrored too: 30 becomes 150, and 90 stays.
    if (m_pAux != nullptr)
        for (INT_PTR k = 0; k < m_pAux->m_aManualCuts.GetSize(); ++k)
            m_pAux->m_aManualCuts[k].m_dAngle = 180.0 - m_pAux->m_aManualCuts[k].m_dAngle;
    m_bPlanOutlineValid = 0;
}

void CRTruss::vTrimToLine(const CGPoint& ptRay, double dRayAngle, int nSide)
{
    if (bIsPairSecond())
        return;
    CGPoint x;
    if (iIntersectDirsPnt(m_Pnt[0], dGetAngle(), ptRay, dRayAngle, x) == 0)
        return;
    const bool bLeft0 = bIsLeftOfLine(ptRay, dRayAngle, m_Pnt[0]);
    const bool bLeft1 = bIsLeftOfLine(ptRay, dRayAngle, m_Pnt[1]);
    short i = 0;
    // With both ends on the same side, the end nearer the line is moved to it, and a tie picks end
    // 1. A segment reaching 10000 each way from ptRay stands for the line.
    if (bLeft0 == bLeft1)
    {
        const CGPoint a = ptPolarPnt(ptRay, -10000.0, dRayAngle), b = ptPolarPnt(ptRay, 10000.0, dRayAngle);
        i = dDistPntSegment(m_Pnt[1], a, b) <= dDistPntSegment(m_Pnt[0], a, b) ? 1 : 0;
    }
    else
        i = (bLeft0 ? 1 : 0) == nSide ? 1 : 0;
    const CGPoint ptOld = m_Pnt[i];
    m_Pnt[i].x = x.x;
    m_Pnt[i].y = x.y;
    m_bPlanOutlineValid = 0;
    // The old fixing belongs to the old position, so it is dropped before a link is sought at the
    // new one.
    if (m_dFixedEndMarker[i] > 0.9)
    {
        m_dFixedEndMarker[i] = 0.0;
        m_nEndState[i] = 0;
    }
    BYTE bCancel = 0;
    nFindEndLink(i, &bCancel, false);
    if (bCancel != 0)
        m_Pnt[i] = ptOld;
    // A set marker was zeroed above, so one found here comes from the link search.
    if (m_dFixedEndMarker[i] > 0.9)
        vFixMarkedEnds(*this);
}

// After a copy, references must point to the copied objects. An end whose object has no
// counterpart loses its link.
void CRTruss::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    using kvtrussedit2::pRemapped;
    for (short i = 0; i < 2; ++i)
    {
        CRObject* pCopy = m_pEndObject[i] != nullptr ? pRemapped(m_pEndObject[i], aOld, aNew) : nullptr;
        if (pCopy != nullptr)
            m_pEndObject[i] = pCopy;
        else
            vClearEndLink(i);
    }
    // Runs backwards because RemoveAt moves the later entries down.
    for (INT_PTR k = m_aLinkedTrusses.GetSize() - 1; k >= 0; --k)
    {
        CRTruss* pCopy = pRemapped(m_aLinkedTrusses.pGetTruss(k), aOld, aNew);
        if (pCopy != nullptr)
            m_aLinkedTrusses.SetAt(k, pCopy);
        else
            m_aLinkedTrusses.RemoveAt(k);
    }
    if (m_pAux != nullptr)
        m_pAux->vRemapRefs(aOld, aNew);
}

void CRTruss::vSelectPntsInRect(const CGRect& rc)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    for (short i = 0; i < 2; ++i)
    {
        // At a cut end the cut point is tested instead of the end point, but the selection still
        // records the end's index.
        const CGPoint& p = bHasEndCut(i) ? m_pAux->m_CutPnt[i] : m_Pnt[i];
        if (rc.bIsInside(p))
            vAddSelPnt(*pDoc->pGetSelPntAr(), this, i);
    }
}

void CRTruss::vSelectNearestPnt(const CGPoint& p)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // At equal distance the first end is selected.
    vAddSelPnt(*pDoc->pGetSelPntAr(), this, m_Pnt[1].dDist(p) < m_Pnt[0].dDist(p) ? 1 : 0);
}

int CRTruss::bHasType(int nKind) { return nKind == 3 || nKind == 4; }

void CRTruss::vUpdateExtents(CRExtent& extent)
{
    for (const CGPoint& p : m_Pnt)
    {
        extent.m_xMin.vConsider(p.x, p);
        extent.m_xMax.vConsider(p.x, p);
        extent.m_yMin.vConsider(p.y, p);
        extent.m_yMax.vConsider(p.y, p);
    }
}

// The reach is half the thickness plus 1, so 31 for a thickness of 60. Points whose foot falls
// near either end do not count as on the truss.
bool CRTruss::bIsOnObject(const CGPoint& p)
{
    CGLine extent;
    GetExtentLine(extent);
    CGPoint ptFoot;
    if (!bGetFootPntOnSegment(extent.m_ptStart, extent.m_ptEnd, p, ptFoot))
        return false;
    if (ptFoot.dDist(p) > dGetThickness() / 2.0 + 1.0)
        return false;
    return !ptFoot.bNear2D(m_Pnt[0]) && !ptFoot.bNear2D(m_Pnt[1]);
}

// Because bIsOnObject has the last word, a crossing at an end of the truss is refused.
bool CRTruss::bIntersect(const CGLine& line, CGPoint& ptResult)
{
    const CGLine own(m_Pnt[0], m_Pnt[1]);
    return line.bIntersect(own, ptResult) && bIsOnObject(ptResult);
}

bool CRTruss::bAllowsMetalSupport(const CGPoint& p)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a document each setting reads as off, so variant 4 of family 0 is refused below.
    auto bSetting = [pDoc](int n) { return pDoc != nullptr && pDoc->nGetCommonInt(n) != 0; };
    if (m_Type.m_nFamily == 0 && m_Type.m_nVariant == 6 && bSetting(356))
        return true;
    if (m_Type.m_nFamily == 0 && m_Type.m_nVariant == 4 && !bSetting(357))
        return false;
    // Where a load-transfer partner meets the truss its hanger stands.
    CObArray aPartners;
    pGetAuxData()->vGetTransferPartners(aPartners);
    for (INT_PTR i = 0; i < aPartners.GetSize(); ++i)
    {
        const auto* pPartner = dynamic_cast<const CRTruss*>(aPartners[i]);
        CGPoint x;
        // A crossing of the design lines exactly 200 from p still refuses the support.
        if (pPartner != nullptr && pPartner != this &&
            bIntersectSegments(m_DesignLine[0], m_DesignLine[1], pPartner->m_DesignLine[0], pPartner->m_DesignLine[1],
                               x) &&
            x.dDist(p) <= 200.0)
            return false;
    }
    return true;
}
