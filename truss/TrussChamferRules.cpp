// The chamfer rules of framed-member ends: main and hip truss ends, the top
// and bottom chords of hip-end members against the members carrying them,
// overhangs, planks and rafters on roof surfaces, hip backing and K braces
// against wind braces, and the dispatch by member type.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussDesignQueries.h"
#include "designlink/TrussPredicates.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "roof/TanDeg.h"
#include "truss/EdgeAngles.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvchamfer
{
// Direction from p to q in 0..360, 0 for coinciding points.
double dDir(const CGPoint& p, const CGPoint& q)
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001)
        return 0.0;
    return kvdeg::dDirOfDelta(dx, dy);
}

// Callers test the result for null before using it, since the active document is only a substitute
// for the one they were given.
CKapDoc* pDocOr(CKapDoc* pDoc) { return pDoc != nullptr ? pDoc : pGetActiveDoc(); }

// A pointed end: the apex P1 between P0 and P2.
void vSetPointedCut(CRTruss& truss, const CGPointArray& aPnts, CREdgeAngles& record, bool bOverhang)
{
    // Indices 0 to 2 are read unchecked, so callers must pass at least three points. Each angle is
    // that of one edge against the square across the member, for end 1, or for end 0 when
    // bOverhang is set. With axis 0 at end 1, edges leaving the apex at 135 (to P0) and 225 (to
    // P2) give m_dBack 135 - 90 = 45 and m_dFront 270 - 225 = 45. At end 0, edges at 45 (to P2)
    // and 315 (to P0) also give 45 and 45.
    const double dAxis = truss.dGetAngle();
    const CGPoint &p0 = aPnts[0], &p1 = aPnts[1], &p2 = aPnts[2];
    if (bOverhang)
    {
        record.m_dBack = dAngleMinus180To180(90.0 - (dDir(p1, p2) - dAxis));
        record.m_dFront = dAngleMinus180To180(dDir(p1, p0) - dAxis - 270.0);
    }
    else
    {
        record.m_dBack = dAngleMinus180To180(dDir(p1, p0) - dAxis - 90.0);
        record.m_dFront = dAngleMinus180To180(270.0 - (dDir(p1, p2) - dAxis));
    }
    CGLine extent;
    truss.GetExtentLine(extent);
    record.vSetDistToLine(extent, p1);
}

bool bLinkedToTruss(const CRTruss& truss, short iEnd)
{
    // Codes from 100 up are kept out because an end on a roof-surface line has an end object too,
    // with code 101 or 102 as vCutByRoofLine sets them.
    return truss.nGetEndState(iEnd) == 1 && truss.nGetEndCode(iEnd) < 100 && truss.pGetEndObject(iEnd) != nullptr;
}

}

void CRTruss::vComputeChamfers(CKapDoc* pDoc, BYTE abFlags[4], CREdgeAngles aRecords[4])
{
    // Clearing the flags before the document test means that a missing document, or a family
    // without a case below, leaves four zeros. A record has meaning only where its flag is set.
    for (int i = 0; i < 4; ++i)
        abFlags[i] = 0;
    pDoc = kvchamfer::pDocOr(pDoc);
    if (pDoc == nullptr)
        return;
    const CRCommon& common = *pDoc->pGetCommon();
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    // Serves family 0 with variants other than 0 and 1, and family 5 with variant 2. The slots
    // here stand for rules rather than for end numbers. For family 5, slot 1 stays 0 because
    // bChamferEdges declines that family.
    auto vOtherTruss = [&]()
    {
        abFlags[0] = bChamferEdgesToPoint(pDoc, aRecords[0]);
        abFlags[1] = bChamferEdges(pDoc, aRecords[1]);
        abFlags[2] = bChamferEdgesToLinked(common, aRecords[2]);
        if (v == 2)
            abFlags[3] = bChamferToRoofLine(pDoc, aRecords[3]);
    };
    switch (f)
    {
    case 0:
        if (v == 0 || v == 1)
            for (int e = 0; e < 2; ++e)
                abFlags[e] = v == 0 ? bChamferMainEnd(e, &aRecords[e]) : bChamferHipEnd(pDoc, e, aRecords[e]);
        else
            vOtherTruss();
        break;
    case 3:
        abFlags[0] = bChamferPlankEnd(0, aRecords[0]);
        abFlags[1] = bChamferPlankEnd(1, aRecords[1]);
        abFlags[2] = bChamferReserved(pDoc, aRecords[2]);
        break;
    case 4:
        abFlags[0] = bChamferBracing(aRecords[0]);
        abFlags[1] = bChamferDiagonalHip(pDoc, aRecords[1]);
        break;
    case 5:
    {
        if (v == 2)
        {
            vOtherTruss();
            break;
        }
        // Setting 145 gates the rafter rules for both ends, but not the linked-end rule further
        // down, which has settings of its own.
        const bool bRafterRule = bIsChamferMode(common, 145);
        bool bOnSurfaces = false;
        if (bRafterRule)
        {
            bOnSurfaces = bIsRafterOnTwoSurfaces(pDoc, *this);
            if (bOnSurfaces)
            {
                if (CRRoofSurface* pSurface = pGetRoofSurface(pDoc))
                    abFlags[0] = bChamferOnRoofSurface(pSurface, aRecords[0]);
            }
            else
                abFlags[0] = bChamferMainEnd(0, &aRecords[0]);
        }
        if (!bOnSurfaces && m_nEndCut[0] != 3)
        {
            // The linked rule takes precedence over the main-end result in slot 0. It works on a
            // separate record so that, when it declines, the values already in aRecords[0] survive
            // together with their flag.
            CREdgeAngles fresh;
            if (bChamferEdgesToLinked(common, fresh))
            {
                abFlags[0] = 1;
                aRecords[0] = fresh;
            }
        }
        if (bRafterRule)
            abFlags[1] = v == 0 || v == 13 ? bChamferEdgesToPoint(pDoc, aRecords[1]) : bChamferMainEnd(1, &aRecords[1]);
        break;
    }
    case 9:
        abFlags[0] = bChamferWallPanel(0, aRecords[0]);
        abFlags[1] = bChamferWallPanel(1, aRecords[1]);
        break;
    default:
        break;
    }
}

// With a null pRecord this only answers whether the end qualifies, which is how vSquareOutlineEnds
// uses it. With a record the answer also depends on whether the end outline could be turned into
// angles.
bool CRTruss::bChamferMainEnd(int iEnd, CREdgeAngles* pRecord)
{
    const short e = short(iEnd);
    // A cut the user drew shapes the end as a bearing would.
    if (!bHasManualCut(e) && (pGetEndObject(e) == nullptr || (nGetEndCode(e) != 2 && nGetEndCode(e) != 3)))
        return false;
    if (pRecord == nullptr)
        return true;
    CGPointArray aEnd;
    vGetEndOutline(iEnd, aEnd);
    return iEnd == 0 ? pRecord->bFromOutline(aEnd, dGetAngle()) : pRecord->bFromOutlineMirrored(aEnd, dGetAngle());
}

bool CRTruss::bChamferHipEnd(CKapDoc* pDoc, int iEnd, CREdgeAngles& record)
{
    pDoc = kvchamfer::pDocOr(pDoc);
    if (pDoc == nullptr || !bIsChamferMode(*pDoc->pGetCommon(), 36))
        return false;
    // The edge is found by handing both long sides of the extent rectangle, r[0]-r[3] and
    // r[1]-r[2], to the hip. The last argument is the corner at the end being treated, so the two
    // branches differ only in which corners lead.
    CRTruss* pHip = pFindHipAtEnd(pDoc, *this, iEnd);
    if (pHip == nullptr)
        return false;
    CGPoint r[4];
    GetExtentRect(r);
    CGPoint a, b;
    if (iEnd == 0)
    {
        pHip->GetSideCrossing(a, r[0], r[3], r[0]);
        pHip->GetSideCrossing(b, r[1], r[2], r[1]);
    }
    else
    {
        pHip->GetSideCrossing(a, r[3], r[0], r[3]);
        pHip->GetSideCrossing(b, r[2], r[1], r[2]);
    }
    if (!record.bFromEdge(a, b, dGetAngle()))
        return false;
    // Points a and b come in the same side order at both ends, while the end is seen from the
    // opposite direction at end 1, so the two angles change places there.
    if (iEnd == 1)
        record.vSwap();
    if (pDoc->nGetCommonInt(36) == 4)
        record.vMakeSymmetric();
    return true;
}

// The variant picks the rule. Variants 3 and 8 are chamfered against one bearing truss under
// setting 39. Variant 2 is chamfered against one carrier under setting 39, or against two
// different carriers under setting 40, which gives a pointed end. Value 3 of setting 39 makes a
// one-face chamfer symmetric.
bool CRTruss::bChamferEdges(CKapDoc* pDoc, CREdgeAngles& record)
{
    if (m_Type.m_nFamily == 5)
        return false;
    pDoc = kvchamfer::pDocOr(pDoc);
    if (pDoc == nullptr)
        return false;
    const CRCommon& common = *pDoc->pGetCommon();
    const double dAxis = dGetAngle();
    const short v = m_Type.m_nVariant;
    if (v == 3 || v == 8)
    {
        if (!bIsChamferMode(common, 39))
            return false;
        CRTruss* pBearing = pFindBearingTruss(pDoc->pGetTrussAr());
        if (pBearing == nullptr)
            return false;
        if (bShareEnd1Shape161(this, pBearing))
            return bChamferEdgesToPoint(pDoc, record);
        CGPoint a, b;
        vGetFaceCrossings(pBearing, true, a, b);
        if (!record.bFromEdge(a, b, dAxis))
            return false;
        if (common.nGetInt(39) == 3)
            record.vMakeSymmetric();
        return true;
    }
    if (v != 2)
        return true;
    CRTruss* t1 = pFindHipCarrier();
    if (t1 == nullptr)
        return false;
    CRTruss* t2 = pFindSecondHipCarrier(t1);
    // A missing second carrier and one equal to the first are treated alike: there is a single
    // face to follow, so the end gets one edge and no apex.
    if (t2 == nullptr || t2 == t1)
    {
        if (!bIsChamferMode(common, 39))
            return false;
        CGPoint a, b;
        vGetFaceCrossings(t1, false, a, b);
        record.bFromEdge(a, b, dAxis);
        if (common.nGetInt(39) == 3)
            record.vMakeSymmetric();
        return true;
    }
    if (!bIsChamferMode(common, 40))
        return false;
    if (bShareEnd1Shape161(this, t2))
        return bChamferEdgesToPoint(pDoc, record);
    CGPointArray aPnts;
    if (t2->nGetTypeIndex() == 2)
        vGetEndOutline(1, aPnts);
    else
    {
        // The pointed shape is built from the full extent rectangle by letting both carriers'
        // faces cut it at end 1. The carriers work on this local copy, so no stored outline is
        // touched.
        CGPoint r[4];
        GetExtentRect(r);
        for (const CGPoint& p : r)
            aPnts.Add(p);
        t1->vCutBySideLines(1, this, false, aPnts);
        t2->vCutBySideLines(1, this, false, aPnts);
    }
    // Points near end 0 are dropped so that indices 0 to 2 hold the cut end. With a thickness of
    // 45, points closer than 90 to m_Pnt[0] go. A rectangle cut to five points then keeps three,
    // the apex in the middle. The loop runs backwards because RemoveAt shifts the points after the
    // removed one.
    const double dNear = 2.0 * dGetThickness();
    for (INT_PTR i = aPnts.GetSize() - 1; i >= 0; --i)
        if (aPnts[i].dDist(m_Pnt[0]) < dNear)
            aPnts.RemoveAt(i);
    if (aPnts.GetSize() < 3)
        return false;
    kvchamfer::vSetPointedCut(*this, aPnts, record, false);
    return true;
}

// The number of points decides the shape: three make a pointed end under setting 32, two a
// straight edge under setting 31, and other counts are declined. A crossing truss supplies exactly
// two points, so it can only lead to the straight edge. When none is found, the outline at end 1
// is used.
bool CRTruss::bChamferEdgesToPoint(CKapDoc* pDoc, CREdgeAngles& record)
{
    pDoc = kvchamfer::pDocOr(pDoc);
    if (pDoc == nullptr)
        return false;
    const CRCommon& common = *pDoc->pGetCommon();
    CGPointArray aPnts;
    CGPoint a, b;
    if (m_Type.bIsHipMonoOrPlatedFrame() && bFindCrossingTruss(pDoc->pGetTrussAr(), a, b))
    {
        aPnts.Add(a);
        aPnts.Add(b);
    }
    else
        vGetEndOutline(1, aPnts);
    if (aPnts.GetSize() == 3 && bIsChamferMode(common, 32))
    {
        kvchamfer::vSetPointedCut(*this, aPnts, record, false);
        return true;
    }
    if (aPnts.GetSize() == 2 && bIsChamferMode(common, 31))
    {
        if (record.bFromEdge(aPnts[1], aPnts[0], dGetAngle()) && common.nGetInt(31) == 3 &&
            !m_Type.bIsDiagonalHipOrHipboard())
            record.vMakeSymmetric();
        return true;
    }
    return false;
}

bool CRTruss::bChamferEdgesToLinked(const CRCommon& common, CREdgeAngles& record)
{
    // Setting 97 governs a straight end 0 linked to a truss, and 153 other straight ends. A
    // pointed end 0 follows 154 in both cases. vSquareStartForHip reads the same three settings
    // when it squares the outline, so a change of meaning here has to be matched there.
    const int nSingle = kvchamfer::bLinkedToTruss(*this, 0) ? 97 : 153;
    CGPointArray aPnts;
    vGetEndOutline(0, aPnts);
    if (aPnts.GetSize() == 3 && bIsChamferMode(common, 154))
    {
        kvchamfer::vSetPointedCut(*this, aPnts, record, true);
        return true;
    }
    if (aPnts.GetSize() == 2 && bIsChamferMode(common, nSingle))
    {
        if (record.bFromOutline(aPnts, dGetAngle()) && common.nGetInt(nSingle) == 3)
            record.vMakeSymmetric();
        return true;
    }
    return false;
}

bool CRTruss::bChamferPlankEnd(int iEnd, CREdgeAngles& record)
{
    // Only end 0 can carry the transferred chamfer, so slot 1 of family 3 stays 0.
    if (!m_bTransferChamfer || iEnd != 0)
        return false;
    CRRoofSurface* pSurface = pFindSurfaceUnder(pGetActiveDoc(), *this);
    if (pSurface == nullptr)
        return false;
    const double dPitch = pSurface->m_dPlaneAngle;
    const bool bWith = bRunsWithBaseLine(pSurface);
    // One edge takes the whole surface pitch and the other stays square. For a pitch of 30, a
    // plank running with the base line gets front 30 and back 0, and one running against it gets
    // front 0 and back 30.
    record.m_dFront = bWith ? dPitch : 0.0;
    record.m_dBack = bWith ? 0.0 : dPitch;
    record.m_bHasApexDist = 0;
    return true;
}

bool CRTruss::bRunsWithBaseLine(CRRoofSurface* pSurface)
{
    // The half-open ranges put a square member on a definite side: a difference of 90 counts as
    // against, 270 as with. A member at 350 over a base line at 10 differs by 340 and runs with
    // it.
    const double a = kvdeg::dNorm360(dGetAngle() - pSurface->GetBaseLine().dGetAngle());
    return a < 90.0 || a >= 270.0;
}

bool CRTruss::bChamferOnRoofSurface(CRRoofSurface* pSurface, CREdgeAngles& record)
{
    CGLine line;
    GetLine(line);
    const CGLine base = pSurface->GetBaseLine();
    // The whole pitch may go to one edge only when the member runs along the base line, as here it
    // lies level across the slope. On which edge it falls depends on the side of the member where
    // the base line starts, so the member's own direction matters.
    if (!bParallelSegments(line.m_ptStart, line.m_ptEnd, base.m_ptStart, base.m_ptEnd, 0.005))
        return false;
    const double dPitch = pSurface->m_dPlaneAngle;
    const bool bLeft = line.bIsLeft(base.m_ptStart);
    record.m_dFront = bLeft ? dPitch : 0.0;
    record.m_dBack = bLeft ? 0.0 : dPitch;
    record.m_dApexDist = 0.0;
    record.m_bHasApexDist = 0;
    return true;
}

bool CRTruss::bChamferAtRoofLine0(const CRCommon& common, CRRoofSurface* pSurface, CREdgeAngles& record)
{
    if (pSurface == nullptr || !bChamferRuleRoofLine0(common) || !bChamferOnRoofSurface(pSurface, record))
        return false;
    // The distance was set to 0 by bChamferOnRoofSurface just before, so value -2 raises the flag
    // alone.
    if (common.nGetInt(28) == -2)
        record.m_bHasApexDist = 1;
    return true;
}

bool CRTruss::bChamferAtRoofLine1(const CRCommon& common, CRRoofSurface* pSurface, CREdgeAngles& record)
{
    if (pSurface == nullptr || !bChamferRuleRoofLine1(common) || !bChamferOnRoofSurface(pSurface, record))
        return false;
    // A half chamfer: the flag without a distance.
    if (common.nGetInt(28) == -2)
        record.m_bHasApexDist = 1;
    return true;
}

// Returns how many trusses with this one's type index and mark get the same chamfer, this one
// included when its rule applies. When both roof-line rules are on, rule 0 is used for all of
// them. With three alike on pitches 30, 30 and 45, asking one of the first two gives 2.
int CRTruss::bChamferFromFile(CKapDoc* pDoc)
{
    pDoc = kvchamfer::pDocOr(pDoc);
    if (pDoc == nullptr)
        return 0;
    const CRCommon& common = *pDoc->pGetCommon();
    const bool bTop = bChamferRuleRoofLine0(common);
    if (!bTop && !bChamferRuleRoofLine1(common))
        return 0;
    auto bRule = [&](CRTruss& t, CREdgeAngles& record)
    {
        CRRoofSurface* pSurface = t.pGetRoofSurface(pDoc);
        return bTop ? t.bChamferAtRoofLine0(common, pSurface, record) : t.bChamferAtRoofLine1(common, pSurface, record);
    };
    CREdgeAngles own;
    int nCount = bRule(*this, own) ? 1 : 0;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* p = pTrusses->pGetTruss(i);
        if (p == nullptr || p == this || p->nGetTypeIndex() != nGetTypeIndex() || p->m_strMark.Compare(m_strMark) != 0)
            continue;
        CREdgeAngles other;
        if (bRule(*p, other) && !other.bDiffers(own))
            ++nCount;
    }
    return nCount;
}

bool CRTruss::bChamferToRoofLine(CKapDoc* pDoc, CREdgeAngles& record)
{
    pDoc = kvchamfer::pDocOr(pDoc);
    if (pDoc == nullptr || !bIsChamferMode(*pDoc->pGetCommon(), 37))
        return false;
    CRRoofSurface* s1 = pFindSurfaceBeside(pDoc, *this, 90.0);
    CRRoofSurface* s2 = pFindSurfaceBeside(pDoc, *this, -90.0);
    // Backing needs two different surfaces, one on each side, since each supplies one of the
    // angles.
    if (s1 == nullptr || s2 == nullptr || s1 == s2)
        return false;
    const double dRise = m_dEndHeight[1] - m_dEndHeight[0];
    const double dLength = dGetLength();
    const double dSlope = dRise == 0.0 && dLength == 0.0 ? 0.0 : std::atan2(dRise, dLength) * kvdeg::kDegPerRad;
    const double dAxis = dGetAngle();
    auto dBacking = [&](CRRoofSurface* s)
    {
        // The surface pitch is reduced by the hip's plan angle to the base line and by the hip's
        // own slope. For a pitch of 45 met at 45 in plan, the hip slopes 35.26, and atan(0.7071 *
        // 0.8165 * 1) gives a backing of 30.
        const double a = dAngleMinus90To90(dAxis - s->GetBaseLine().dGetAngle());
        return std::atan(dCosDeg(a) * dCosDeg(dSlope) * dTanDeg(std::fabs(s->m_dPlaneAngle))) * kvdeg::kDegPerRad;
    };
    record.m_dBack = dBacking(s1);
    record.m_dFront = dBacking(s2);
    record.m_dApexDist = -m_dSideOffset;
    record.m_bHasApexDist = 1;
    return true;
}

bool CRTruss::bChamferDiagonalHip(CKapDoc* pDoc, CREdgeAngles& record)
{
    if (m_Type.m_nVariant != 2)
        return false;
    pDoc = kvchamfer::pDocOr(pDoc);
    if (pDoc == nullptr)
        return false;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CGLine line;
    GetLine(line);
    // The first wind brace that fits settles the result and ends the search, also when its pitch
    // matches the rotation within 0.1 and no chamfer is needed.
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pWind = pTrusses->pGetTruss(i);
        // The brace follows the wind brace it crosses square and lies on.
        CGPoint ptContact;
        if (pWind == nullptr || pWind == this || pWind->m_Type.m_nFamily != 4 || pWind->m_Type.m_nVariant != 0 ||
            !pWind->bIsCrossMemberAt(this, false) || !pWind->bGetDiagonalHipContact(this, ptContact))
            continue;
        double p = pWind->dGetPitch();
        const CGPoint& ptHigh = pWind->m_Pnt[pWind->m_dEndHeight[1] > pWind->m_dEndHeight[0] ? 1 : 0];
        // The pitch gets a sign from the side on which the wind brace rises, so that it can be
        // compared with the signed rotation.
        if (!line.bIsLeft(ptHigh))
            p = -p;
        const double r = dGetRotation();
        const double d = std::fabs(r) - std::fabs(p);
        if (std::fabs(d) < 0.1)
            return false;
        record = CREdgeAngles();
        // The test amounts to p + r > 0. With p = 30 and r = 45 the difference is 15 and goes to
        // the front. With p = -30 and r = -10 the sum is negative and 20 goes to the back.
        if (90.0 - p - r < 90.0)
            record.m_dFront = std::fabs(d);
        else
            record.m_dBack = std::fabs(d);
        return true;
    }
    return false;
}
