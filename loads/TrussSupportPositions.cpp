// Where the supports the design program reported for a truss lie on the
// layout, which of them may pass their load on, and whether a manual carrier
// still meets the support it was chosen for.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "loads/LoadStageIndex.h"
#include "loads/RAutoLoadTransfer.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "truss/TrussAr.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvsupportpos
{
// The truss's supports as its design name's result file lists them; null
// when there are none.
CPtrArray* pGetRecords(CKapDoc* pDoc, const CRTruss& truss)
{
    if (pDoc == nullptr)
        return nullptr;
    return pGetSupportList(pDoc->pGetLoadTransferMap(), truss.m_strDesignName);
}

// The offset stays 0 unless bReadDesignOrigin writes one; its return value is not looked at, and
// the height it reads is dropped.
double dGetXOffset(CRTruss& truss)
{
    double dX = 0.0, dZ = 0.0;
    truss.bReadDesignOrigin(dX, dZ);
    return dX;
}
} // namespace kvsupportpos

double CRTruss::dGetSupportStation(CKapDoc* pDoc, int nRefCode, double dPosition)
{
    return dGetHipSetbackLength(pDoc, nRefCode, dPosition);
}

CGPoint CRTruss::GetStationOrigin() const { return m_DesignLine[0]; }

// The record's position, shifted by the design's x offset when asked, becomes a station measured
// from the start of the design line along its direction. The height does not come from that line:
// it is the design origin's z plus the record's height, so an origin at 3000 and a height of 200
// give z = 3200.
CGPoint CRTruss::GetSupportPoint(CKapDoc* pDoc, const CRSupportRecord& record, bool bWithXOffset)
{
    const double dX = bWithXOffset ? kvsupportpos::dGetXOffset(*this) : 0.0;
    const double s = dGetSupportStation(pDoc, record.m_nRefCode, dX + record.m_dPosition);
    CGPoint p = ptPolarPnt(GetStationOrigin(), s, ::dGetAngle(m_DesignLine[0], m_DesignLine[1]));
    CGPoint o;
    GetDesignOrigin(o, 1, -1);
    p.z = o.z + record.m_dHeight;
    return p;
}

// x is the middle of the support and w its width. Both lists hold their points in pairs, start
// then end, and the overlap test relies on the start having the smaller x; an odd last point is
// ignored.
bool bOnOwnBearing(CRTruss* pTruss, double x, double w, double z)
{
    if (pTruss == nullptr)
        return false;
    const CRTrussAuxData* pAux = pTruss->pGetAuxData();
    struct List
    {
        const CGPointArray* pPnts;
        const CArray<double, double>* pLow;
    };
    for (const List& list : {List{&pAux->m_aWallSupports, &pAux->m_aWallSupportLow},
                             List{&pAux->m_aWallBearings, &pAux->m_aWallBearingLow}})
        for (INT_PTR k = 0; k + 1 < list.pPnts->GetSize(); k += 2)
        {
            const CGPoint& p0 = list.pPnts->GetAt(k);
            const CGPoint& p1 = list.pPnts->GetAt(k + 1);
            // One low value belongs to each pair, so the pair at k = 4 reads entry 2. A pair
            // without an entry reaches down only to its own start height.
            const double dLow = k / 2 < list.pLow->GetSize() ? list.pLow->GetAt(k / 2) : p0.z;
            if (z > p0.z + 100.0 || z < dLow)
                continue;
            // The spans must overlap once the support is widened by 1 at each side: x = 1000 and w
            // = 100 cover 949 to 1051, so a bearing starting at 1050 counts and one starting at
            // 1051 does not.
            if (p0.x < x + w / 2.0 + 1.0 && p1.x > x - w / 2.0 - 1.0)
                return true;
        }
    return false;
}

bool CRTruss::bSupportTransferable(int nCount, const CRSupportRecord& record, double x, CKapDoc* pDoc)
{
    // Half the width plus 10 keeps a support that the cut only runs through. With a width of 90
    // this is 55: for an end cut at 6000, a support at 6055 stays and one at 6056 is dropped.
    const double dHalf = record.m_dWidth / 2.0 + 10.0;
    const CRTrussAuxData* pAux = pGetAuxData();
    // A support on the part of the truss that its end cuts took away rests
    // on nothing of the layout.
    if (bHasEndCut(0) && m_Pnt[0].dDist(pAux->m_CutPnt[0]) > x + dHalf)
        return false;
    if (bHasEndCut(1) && m_Pnt[0].dDist(pAux->m_CutPnt[1]) < x - dHalf)
        return false;
    if (pDoc == nullptr || pDoc->nGetCommonInt(55) == 0)
        return true;
    if ((record.m_nRefCode != 4 && record.m_nRefCode != 5) || !m_Type.bIsHipMonoOrPlatedFrame())
        return true;
    // A support with code 5 goes on only if its station lies within 1 of the position reported for
    // it.
    if (record.m_nRefCode == 5 && std::fabs(record.m_dPosition - x) > 1.0)
        return false;
    CArray<double, double> aA, aB;
    // Only the trusses of the design count; a stage over the house has them at hand.
    const CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    const CRLoadStageIndex* pIndex = CRLoadStageIndex::pLive(1, aTrusses);
    if (pIndex == nullptr)
        pIndex = CRLoadStageIndex::pLive(0, aTrusses);
    // Null here means the array has changed size since the names were grouped; the whole array is
    // then handed over instead.
    const CObArray* pSame = pIndex != nullptr ? pIndex->pSameDesignName(*this) : nullptr;
    vCollectHipSetbacks(pSame != nullptr ? *pSame : aTrusses, aA, aB);
    if (aA.GetSize() <= 1)
        return true;
    // With several setbacks in one design the support must not be confused
    // with a neighbouring one.
    const CPtrArray* pRecords = kvsupportpos::pGetRecords(pDoc, *this);
    for (INT_PTR i = 0; pRecords != nullptr && i < pRecords->GetSize() && i < nCount; ++i)
    {
        const auto* pOther = static_cast<const CRSupportRecord*>(pRecords->GetAt(i));
        // The support itself is recognised by address, so the record passed in must be the list's
        // own element; a copy would be measured against itself.
        if (pOther == nullptr || pOther == &record || !pOther->bIsTransferring() || pOther->m_nRefCode == 5)
            continue;
        // Two supports 90 wide need 140 between them: at 120 the support is refused, at exactly
        // 140 it passes.
        if ((pOther->m_dWidth + record.m_dWidth) / 2.0 + 50.0 > std::fabs(x - pOther->m_dPosition))
            return false;
    }
    return true;
}

// Appends to aOut without emptying it. A filter other than 1 or 2 lets every variant through, and
// a record of variant -1 passes any filter.
void CRTruss::vGetDesignSupports(CKapDoc* pDoc, int nFilter, CArray<CRSupportPos, const CRSupportPos&>& aOut)
{
    const CPtrArray* pRecords = kvsupportpos::pGetRecords(pDoc, *this);
    if (pRecords == nullptr)
        return;
    const double dX = kvsupportpos::dGetXOffset(*this);
    const int n = int(pRecords->GetSize());
    for (int i = 0; i < n; ++i)
    {
        const auto* pRecord = static_cast<const CRSupportRecord*>(pRecords->GetAt(i));
        if (pRecord == nullptr || !pRecord->bIsTransferring() || pRecord->m_nRefCode == -1)
            continue;
        const bool bAnyVariant = pRecord->m_nVariant == -1;
        if (nFilter == 1 && !bAnyVariant && !pRecord->bVariantIs4Or15())
            continue;
        if (nFilter == 2 && !bAnyVariant && !pRecord->bVariantIs1To3())
            continue;
        const double s = dGetSupportStation(pDoc, pRecord->m_nRefCode, dX + pRecord->m_dPosition);
        if (!bSupportTransferable(n, *pRecord, s, pDoc))
            continue;
        CRSupportPos pos;
        pos.m_Pnt = GetSupportPoint(pDoc, *pRecord, true);
        // The place in the full record list, counting the skipped records, because transfers name
        // their support by this number and bIsValid compares against it.
        pos.m_nIndex = i;
        pos.m_dWidth = pRecord->m_dWidth;
        aOut.Add(pos);
    }
}

namespace kvsupportpos
{
// The carrier's two faces meet or come within 100 of the footprint, or the
// footprint lies on the carrier.
bool bCarrierTouches(CRTruss& carrier, const CGPoint aCorner[4])
{
    CGLine aSides[2];
    carrier.GetSideLine(aSides[0], 0);
    carrier.GetSideLine(aSides[1], 2);
    for (const CGLine& side : aSides)
        for (int k = 0; k < 4; ++k)
        {
            CGPoint x;
            if (bIntersectSegments(aCorner[k], aCorner[(k + 1) % 4], side.m_ptStart, side.m_ptEnd, x))
                return true;
            if (dDistPntSegment(aCorner[k], side.m_ptStart, side.m_ptEnd) < 100.0)
                return true;
        }
    // The outline runs along one face and back along the other, which needs both faces to point
    // the same way.
    CGPointArray aOutline;
    aOutline.Add(aSides[0].m_ptStart);
    aOutline.Add(aSides[0].m_ptEnd);
    aOutline.Add(aSides[1].m_ptEnd);
    aOutline.Add(aSides[1].m_ptStart);
    // Needed for a wide carrier: a footprint 90 across, midway between faces 300 apart, stays 105
    // from both and crosses neither.
    for (int k = 0; k < 4; ++k)
        if (iPntInPolygon(aCorner[k], aOutline, 0.05) >= 0)
            return true;
    return false;
}
} // namespace kvsupportpos

// An entry without a carrier counts as valid. Otherwise the support is located afresh, and the
// entry fails if its number is no longer among the transferable supports or its footprint misses
// the carrier.
bool CRTransferData::bIsValid(CKapDoc* pDoc, CRTruss* pSource)
{
    if (m_pObject == nullptr)
        return true;
    if (pSource == nullptr)
        return false;
    CArray<CRTruss::CRSupportPos, const CRTruss::CRSupportPos&> aPositions;
    pSource->vGetDesignSupports(pDoc, 0, aPositions);
    const double a = pSource->dGetAngle();
    const double t = pSource->dGetThickness() / 2.0;
    for (INT_PTR i = 0; i < aPositions.GetSize(); ++i)
    {
        const CRTruss::CRSupportPos& pos = aPositions[i];
        if (pos.m_nIndex != m_nIndex)
            continue;
        const double l = pos.m_dWidth / 2.0;
        const CGPoint ptFront = ptPolarPnt(pos.m_Pnt, l, a);
        const CGPoint ptBack = ptPolarPnt(pos.m_Pnt, -l, a);
        // The corners go round the footprint in order, as bCarrierTouches joins each to the next
        // as an edge. A support 90 wide on a truss 45 thick reaches 45 each way along the truss
        // and 22.5 each way across it.
        const CGPoint aCorner[4] = {ptPolarPnt(ptFront, t, a + 90.0), ptPolarPnt(ptFront, -t, a + 90.0),
                                    ptPolarPnt(ptBack, -t, a + 90.0), ptPolarPnt(ptBack, t, a + 90.0)};
        if (kvsupportpos::bCarrierTouches(*m_pObject, aCorner))
            return true;
    }
    return false;
}

// Only the point is renewed; carrier and support number stay, and without a carrier or source the
// old point is kept.
void CRTransferData::vUpdatePosition(CKapDoc* pDoc, CRTruss* pSource)
{
    if (m_pObject != nullptr && pSource != nullptr)
        pSource->GetBearingPnt(m_Pnt, pDoc, m_pObject, m_nIndex);
}
