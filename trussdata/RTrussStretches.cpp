// The stretches of roof and ceiling surface a member runs under, in its
// design frame, and the other members that carry it. The design program
// reads the first as the member's top and bottom lines and the second as
// its support lines beside the walls.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/GeomTurns.h"
#include "designlink/TrussLookups.h"
#include "designlink/TrussMarks.h"
#include "loads/RSupportData.h"
#include "loads/RTrussAuxData.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "trussdata/RDesignValues.h"
#include "trussdata/RSupportCandidates.h"
#include "trussdata/TrussType.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvtrussstretch
{
bool bIs(const CRTruss& t, int nFamily, int nVariant)
{
    return t.m_Type.m_nFamily == nFamily && t.m_Type.m_nVariant == nVariant;
}

bool bIsPost(const CRTruss& t) { return bIs(t, 5, 10); }

double dSlopedLength(CRTruss& t)
{
    const double dRise = t.m_dEndHeight[1] - t.m_dEndHeight[0];
    return std::sqrt(t.dGetPlanLength() * t.dGetPlanLength() + dRise * dRise);
}

// The foot of the point on the line through A in the direction of the
// cosine and sine.
CGPoint ptFoot(const CGPoint& ptA, double c, double s, const CGPoint& p)
{
    const double t = (p.x - ptA.x) * c + (p.y - ptA.y) * s;
    CGPoint q = ptA;
    q.x += t * c;
    q.y += t * s;
    q.z = p.z;
    return q;
}

CGPoint ptFoot(const CGPoint& ptA, double dAngle, const CGPoint& p)
{
    return ptFoot(ptA, dCosDeg(dAngle), dSinDeg(dAngle), p);
}

// Plan distance from the centre to the foot of the point on the axis
// through the centre.
double dAlongAxis(const CGPoint& ptCentre, double dAngle, const CGPoint& p)
{
    return (p.x - ptCentre.x) * dCosDeg(dAngle) + (p.y - ptCentre.y) * dSinDeg(dAngle);
}

void vAddPair(CGPointArray& a, const CGPoint& p, const CGPoint& q)
{
    a.Add(p);
    a.Add(q);
}

// A storey's trusses as trusses, and which of them are of a kind that may
// carry a member, kept for one burst of design-file writes while the storey
// holds the same trusses: every file of the burst looks at all of them.
struct SStoreyKinds
{
    int nBurst = 0;
    CRKeptObjects kept;
    std::vector<CRTruss*> aTrusses;
    std::vector<char> aCarrierKinds;
    // The places of the members of a kind that may carry, and each object's
    // places: from the second ask of a burst on, a member's supports visit
    // those and its end partners alone.
    int nAsks = 0;
    bool bPlaced = false;
    std::vector<size_t> aCarrierPlaces;
    CRObjectPlaces places;

    bool bPlace()
    {
        if (!bPlaced && ++nAsks >= 2)
        {
            const std::vector<CObject*>& aObjects = kept.aObjects();
            for (size_t i = 0; i < aObjects.size(); ++i)
            {
                if (aCarrierKinds[i] != 0)
                    aCarrierPlaces.push_back(i);
                places.vAdd(aObjects[i], i);
            }
            places.vSort();
            bPlaced = true;
        }
        return bPlaced;
    }
};

SStoreyKinds* pBurstKinds(const CObArray& aOthers)
{
    const int nBurst = nGetDesignWriteBurst();
    if (nBurst == 0)
        return nullptr;
    // A few storeys, whose files the burst writes in turn.
    thread_local std::vector<SStoreyKinds> t_kept;
    const size_t n = size_t(aOthers.GetSize());
    for (SStoreyKinds& kept : t_kept)
        if (kept.nBurst == nBurst && kept.kept.bHeldBy(aOthers))
            return &kept;
    std::erase_if(t_kept, [nBurst](const SStoreyKinds& kept) { return kept.nBurst != nBurst; });
    if (t_kept.size() >= 8)
        t_kept.erase(t_kept.begin());
    SStoreyKinds& kept = t_kept.emplace_back();
    kept.nBurst = nBurst;
    kept.kept.vKeep(aOthers);
    kept.aTrusses.resize(n);
    kept.aCarrierKinds.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        kept.aTrusses[i] = dynamic_cast<CRTruss*>(kept.kept.aObjects()[i]);
        kept.aCarrierKinds[i] = bIsCarrierKind(kept.aTrusses[i]) ? 1 : 0;
    }
    return &kept;
}

// What the searches of a CRStretchSearchScope found, by member, line and
// kind of surface, the points as the surfaces gave them.
struct SFoundOnSurfaces
{
    const CKapDoc* pDoc;
    const CRTruss* pTruss;
    CGPoint ptA, ptB;
    short nKind;
    CGPointArray aPnts;
};
thread_local int t_nStretchScopes = 0;
thread_local std::vector<SFoundOnSurfaces> t_aFound;

// The roof and ceiling surfaces of the member's layer, by kind, in the order
// its planes give them: under a CRStretchSearchScope each of the member's
// half-dozen searches walks the same ones.
struct SLayerSurfaces
{
    const CKapDoc* pDoc;
    const CRTruss* pTruss;
    std::vector<CRRoofSurface*> aOfKind[2];
};
thread_local std::vector<SLayerSurfaces> t_aLayerSurfaces;

void vCollectLayerSurfaces(CKapDoc* pDoc, CRTruss& truss, SLayerSurfaces& surfaces)
{
    CObArray aPlanes;
    pDoc->vGetPlanesOnLayerOf(&truss, aPlanes);
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
    {
        auto* pPlane = dynamic_cast<CRRoofPlane*>(aPlanes[i]);
        for (int s = 0; pPlane != nullptr && s < pPlane->nGetSurfaceCount(); ++s)
        {
            CRRoofSurface* pSurface = pPlane->pGetSurface(s);
            const int nKind = pSurface != nullptr ? pSurface->nGetSurfaceKind() : -1;
            if (nKind == 0 || nKind == 1)
                surfaces.aOfKind[nKind].push_back(pSurface);
        }
    }
}

// The member's layer surfaces, kept under a scope, else gathered into the
// scratch given.
const SLayerSurfaces& rLayerSurfaces(CKapDoc* pDoc, CRTruss& truss, SLayerSurfaces& scratch)
{
    if (t_nStretchScopes == 0)
    {
        vCollectLayerSurfaces(pDoc, truss, scratch);
        return scratch;
    }
    for (const SLayerSurfaces& kept : t_aLayerSurfaces)
        if (kept.pDoc == pDoc && kept.pTruss == &truss)
            return kept;
    SLayerSurfaces& kept = t_aLayerSurfaces.emplace_back();
    kept.pDoc = pDoc;
    kept.pTruss = &truss;
    vCollectLayerSurfaces(pDoc, truss, kept);
    return kept;
}

// The roof line segment a member's stretches start from, by member and the
// active document it was measured in: under a CRStretchSearchScope each of
// the three selectors of the member's geometry asks it.
struct SRoofLineSegment
{
    const CKapDoc* pActive;
    const CRTruss* pTruss;
    CGPoint ptStart, ptEnd;
    CRRoofSurfaceLine* pLine;
};
thread_local std::vector<SRoofLineSegment> t_aRoofLines;

// A member's two outline side points of its centre line, which every search
// over one of its lines starts or stops at: under a CRStretchSearchScope
// each of the member's half-dozen searches asks them.
struct SEndSides
{
    const CRTruss* pTruss;
    CGPoint aPnts[2];
};
thread_local std::vector<SEndSides> t_aEndSides;

void vGetEndSides(CRTruss& truss, CGPoint (&aPnts)[2])
{
    if (t_nStretchScopes > 0)
        for (const SEndSides& kept : t_aEndSides)
            if (kept.pTruss == &truss)
            {
                aPnts[0] = kept.aPnts[0];
                aPnts[1] = kept.aPnts[1];
                return;
            }
    truss.GetEndSidePnt(aPnts[0], -1, 0, 1);
    truss.GetEndSidePnt(aPnts[1], -1, 1, 1);
    if (t_nStretchScopes > 0)
        t_aEndSides.push_back({&truss, {aPnts[0], aPnts[1]}});
}

// The points appended to the array in one block.
void vAppendPnts(CGPointArray& a, const CGPoint* pPnts, INT_PTR n)
{
    if (n <= 0)
        return;
    const INT_PTR nAt = a.GetSize();
    a.SetSize(nAt + n);
    std::copy(pPnts, pPnts + n, a.GetData() + nAt);
}

void vGetRoofLineSegment(CRTruss& truss, CGPoint& ptStart, CGPoint& ptEnd, CRRoofSurfaceLine*& pLine)
{
    if (t_nStretchScopes == 0)
    {
        truss.GetRoofLineSegment(ptStart, ptEnd, &pLine);
        return;
    }
    const CKapDoc* pActive = pGetActiveDoc();
    for (const SRoofLineSegment& kept : t_aRoofLines)
        if (kept.pTruss == &truss && kept.pActive == pActive)
        {
            ptStart = kept.ptStart;
            ptEnd = kept.ptEnd;
            pLine = kept.pLine;
            return;
        }
    truss.GetRoofLineSegment(ptStart, ptEnd, &pLine);
    t_aRoofLines.push_back({pActive, &truss, ptStart, ptEnd, pLine});
}
} // namespace kvtrussstretch

CRStretchSearchScope::CRStretchSearchScope() { ++kvtrussstretch::t_nStretchScopes; }

CRStretchSearchScope::~CRStretchSearchScope()
{
    if (--kvtrussstretch::t_nStretchScopes == 0)
    {
        kvtrussstretch::t_aFound.clear();
        kvtrussstretch::t_aRoofLines.clear();
        kvtrussstretch::t_aEndSides.clear();
        kvtrussstretch::t_aLayerSurfaces.clear();
    }
}

CRRoofSurfaceLine* CRTruss::pGetOutlineRoofLine(CKapDoc* pDoc)
{
    // A hip or valley member lies under the line between two surfaces: that
    // line, not the member's centre, is where its top meets the roof.
    if (pDoc == nullptr)
        return nullptr;
    CGPoint k[4];
    vGetPlanRect(k);
    CGPointArray aRect;
    for (const CGPoint& p : k)
        aRect.Add(p);
    const double dAngle = dGetAngle();
    CObArray aPlanes;
    pDoc->vGetPlanesOnLayerOf(this, aPlanes);
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
    {
        auto* pPlane = dynamic_cast<CRRoofPlane*>(aPlanes[i]);
        for (int s = 0; pPlane != nullptr && s < pPlane->nGetSurfaceCount(); ++s)
        {
            CRRoofSurface* pSurface = pPlane->pGetSurface(s);
            for (int l = 0; pSurface != nullptr && l < pSurface->nGetLineCount(); ++l)
            {
                CRRoofSurfaceLine* pLine = pSurface->pGetLine(l);
                if (pLine == nullptr || pLine->m_Pnt1.bNear2D(pLine->m_Pnt2))
                    continue;
                const double d = std::fabs(kvdeg::dNorm360(::dGetAngle(pLine->m_Pnt1, pLine->m_Pnt2) - dAngle));
                const bool bAlong = d < 0.5 || std::fabs(d - 180.0) < 0.5 || std::fabs(d - 360.0) < 0.5;
                if (bAlong && aRect.bIsInside(pLine->m_Pnt1.GetMid(pLine->m_Pnt2)))
                    return pLine;
            }
        }
    }
    return nullptr;
}

void CRTruss::vSearchStretchLine(CKapDoc* pDoc, CGPoint ptA, CGPoint ptB, bool bRoofLine, int nSelector,
                                 CGPointArray& aOut)
{
    using namespace kvtrussstretch;
    SLayerSurfaces scratch {};
    const SLayerSurfaces* pSurfaces = nullptr;
    CGPointArray aFound;
    // Room for a few stretches in one block: a line runs under one or two
    // surfaces of a kind.
    aFound.SetSize(0, 8);
    for (short nKind : {short(0), short(1)})
    {
        if (nSelector != 2 && nSelector != nKind)
            continue;
        SFoundOnSurfaces* pKept = nullptr;
        if (t_nStretchScopes > 0)
        {
            for (SFoundOnSurfaces& found : t_aFound)
                if (found.pDoc == pDoc && found.pTruss == this && found.nKind == nKind &&
                    bSameBits(found.ptA, ptA) && bSameBits(found.ptB, ptB))
                    pKept = &found;
            if (pKept != nullptr)
            {
                vAppendPnts(aFound, pKept->aPnts.GetData(), pKept->aPnts.GetSize());
                continue;
            }
        }
        if (pSurfaces == nullptr)
            pSurfaces = &rLayerSurfaces(pDoc, *this, scratch);
        const INT_PTR nFrom = aFound.GetSize();
        for (CRRoofSurface* pSurface : pSurfaces->aOfKind[nKind])
        {
            // The surface appends its pairs where the found ones end; whole
            // pairs only, an odd last point is none.
            const INT_PTR nAt = aFound.GetSize();
            pSurface->bGetSegmentsInside(ptA, ptB, aFound);
            const INT_PTR nPnts = (aFound.GetSize() - nAt) / 2 * 2;
            aFound.SetSize(nAt + nPnts);
            for (INT_PTR k = nAt; k < nAt + nPnts; ++k)
                pSurface->GetSurfacePnt(aFound[k]);
        }
        if (t_nStretchScopes > 0)
        {
            SFoundOnSurfaces& found = t_aFound.emplace_back();
            found.pDoc = pDoc;
            found.pTruss = this;
            found.ptA = ptA;
            found.ptB = ptB;
            found.nKind = nKind;
            vAppendPnts(found.aPnts, aFound.GetData() + nFrom, aFound.GetSize() - nFrom);
        }
    }
    if (aFound.GetSize() < 2)
        return;
    const double dAngle = dGetAngle();
    if (!bRoofLine)
    {
        // An uncut end starts or stops the search where the outline's extent
        // does, so that x counts from the member's own start.
        CGPoint s[2];
        vGetEndSides(*this, s);
        const double dLine = ::dGetAngle(ptA, ptB);
        const double cLine = dCosDeg(dLine), sLine = dSinDeg(dLine);
        for (CGPoint& p : s)
            p = ptFoot(ptA, cLine, sLine, p);
        s[0] = ptPolarPnt(s[0], m_dDesignXOffset, dAngle + 180.0);
        if (!bHasEndCut(0))
            ptA = s[0];
        if (!bHasEndCut(1))
            ptB = s[1];
    }
    // Every point turns by the one angle.
    const double cTurn = dCosDeg(-dAngle), sTurn = dSinDeg(-dAngle);
    for (INT_PTR k = 0; k < aFound.GetSize(); ++k)
    {
        CGPoint q;
        vRotatePointCS(ptA.x, ptA.y, aFound[k].x, aFound[k].y, cTurn, sTurn, q.x, q.y);
        q.z = aFound[k].z;
        aFound[k] = q;
    }
    for (INT_PTR k = 0; k + 1 < aFound.GetSize(); k += 2)
        if (aFound[k + 1].x < aFound[k].x)
        {
            const CGPoint t = aFound[k];
            aFound[k] = aFound[k + 1];
            aFound[k + 1] = t;
        }
    const auto bClose = [](const CGPoint& p, const CGPoint& q) {
        return std::fabs(p.x - q.x) < 0.9 && std::fabs(p.z - q.z) < 0.9;
    };
    // The kept pairs go straight after what the output holds: room for all
    // of them at once, cut back to those kept.
    const INT_PTR nBase = aOut.GetSize();
    aOut.SetSize(nBase + aFound.GetSize() / 2 * 2);
    INT_PTR nKept = 0;
    const double dLevel = m_dEndHeight[0];
    for (INT_PTR j = 0; j + 1 < aFound.GetSize(); j += 2)
    {
        bool bDuplicate = false;
        for (INT_PTR k = 0; k + 1 < j && !bDuplicate; k += 2)
            bDuplicate = bClose(aFound[k], aFound[j]) && bClose(aFound[k + 1], aFound[j + 1]);
        if (bDuplicate)
            continue;
        for (int i = 0; i < 2; ++i)
        {
            CGPoint p = aFound[j + i];
            p.x -= ptA.x;
            p.y -= ptA.y;
            p.z -= dLevel;
            aOut[nBase + nKept++] = p;
        }
    }
    aOut.SetSize(nBase + nKept);
    if (bIsPost(*this) && nKept > 0)
    {
        // A post's stretches lie around its own station.
        double dMax = aOut[nBase].x;
        for (INT_PTR k = 1; k < nKept; ++k)
            dMax = std::max(dMax, aOut[nBase + k].x);
        for (INT_PTR k = 0; k < nKept; ++k)
            aOut[nBase + k].x -= dMax / 2.0;
    }
}


void CRTruss::vGetRoofStretches(CKapDoc* pDoc, CGPointArray& aPnts, int nSelector, bool bPostRule)
{
    using namespace kvtrussstretch;
    if (pDoc == nullptr || nSelector < 0 || nSelector > 2)
        return;
    if (bPostRule && nSelector == 0)
    {
        if (bIsPost(*this))
        {
            double dFoot = 0.0, dTop = 0.0;
            if (bGetBearingLevel(pDoc, dFoot) && bGetTopLevel(pDoc, dFoot, dTop))
                vAddPair(aPnts, CGPoint(0.0, 0.0, 0.0), CGPoint(0.0, 0.0, std::fabs(dTop - dFoot)));
            return;
        }
        if (m_Type.m_nFamily == 4)
        {
            const double t = dGetMemberDepth();
            vAddPair(aPnts, CGPoint(0.0, 0.0, t), CGPoint(dSlopedLength(*this), 0.0, t));
            return;
        }
    }
    CRTrussAuxData* pAux = pGetAuxData();
    CGPolygonCache& cache = pAux->m_aSupportPolygons[nSelector];
    if (cache.bIsValid())
    {
        aPnts.Append(cache.m_aPnts);
        return;
    }
    CGPoint ptA, ptB;
    CRRoofSurfaceLine* pRoofLine = nullptr;
    if (bIs(*this, 5, 0) || bIs(*this, 5, 13))
    {
        CGLine line;
        GetEndLine(line, 1);
        ptA = line.GetPnt(0);
        ptB = line.GetPnt(1);
    }
    else
        vGetRoofLineSegment(*this, ptA, ptB, pRoofLine);
    const bool bRoofLine = pRoofLine != nullptr;
    ptA = ptPolarPnt(ptA, m_dDesignXOffset, ::dGetAngle(ptB, ptA));
    CGPointArray aFound;
    vSearchStretchLine(pDoc, ptA, ptB, bRoofLine, nSelector, aFound);
    cache.vSet(aFound);
    aPnts.Append(aFound);
}

void CRTruss::vGetEndSupports(CKapDoc* pDoc, CGPointArray& aPnts, int nSelector)
{
    vGetRoofStretches(pDoc, aPnts, nSelector, true);
}

void CRTruss::vGetInnerSupports(CKapDoc* pDoc, CGPointArray& aPnts) { vGetRoofStretches(pDoc, aPnts, 0, false); }

void CRTruss::vGetSideLineStretches(CKapDoc* pDoc, bool bPostRule, CGPointArray& aSide0, CGPointArray& aMiddle,
                                    CGPointArray& aSide2, int nSelector)
{
    aMiddle.RemoveAll();
    vGetRoofStretches(pDoc, aMiddle, nSelector, bPostRule);
    aSide0.RemoveAll();
    aSide2.RemoveAll();
    if (pDoc == nullptr || (bPostRule && kvtrussstretch::bIsPost(*this)) || m_Type.m_nFamily == 4)
        return;
    for (short nSide : {short(0), short(2)})
    {
        CGLine line;
        GetEndLine(line, nSide);
        CGPoint ptA = line.GetPnt(0);
        const CGPoint ptB = line.GetPnt(1);
        ptA = ptPolarPnt(ptA, m_dDesignXOffset, ::dGetAngle(ptB, ptA));
        vSearchStretchLine(pDoc, ptA, ptB, false, nSelector, nSide == 0 ? aSide0 : aSide2);
    }
}

void CRTruss::vBuildSupportData(CKapDoc* pDoc, const CGPointArray& aEnds, CRSupportDataAr& aData)
{
    using namespace kvtrussstretch;
    if (m_pPair != nullptr && m_pPair->bIsSecond(this))
    {
        m_pPair->vAddBearings(aData);
        return;
    }
    if (pDoc == nullptr || bIsPost(*this))
        return;
    const double dLevel = m_dEndHeight[0];
    double zRef = 0.0;
    for (INT_PTR k = 0; k < aEnds.GetSize(); ++k)
        zRef = k == 0 ? aEnds[k].z : std::min(zRef, aEnds[k].z);
    if (m_dDesignXOffset > 0.0)
        zRef = dLevel;
    CGPoint ptOrigin, ptEnd, ptOutline;
    vGetDesignBaseLine(ptOrigin, ptEnd);
    GetOutlinePnt(ptOutline, 0, -1);
    const double dAngle = dGetAngle();
    CGPoint ptEndAxis;
    vRotateCGPoint(ptOutline, ptEnd, -dAngle, ptEndAxis);
    const double dBaseLength = ptOrigin.dDist(ptEnd);
    const bool bAnyMember = nGetTypeIndex(pDoc) == 4;
    CObArray aScratch;
    const CObArray& aOthers = rGetStoreyTrusses(pDoc, this, aScratch);
    // An end is carried only by the member it is linked or cut against (the
    // carrier level test asks the same): with a house's thousands of others,
    // the carrier looks are left out for every member that is neither.
    const CObject* const apEndPartners[4] = {m_pEndObject[0], m_pEndObject[1],
                                             m_pAux != nullptr ? m_pAux->m_pCutPartner[0] : nullptr,
                                             m_pAux != nullptr ? m_pAux->m_pCutPartner[1] : nullptr};
    SStoreyKinds* pKinds = pBurstKinds(aOthers);
    // Neither an end partner nor of a kind that may carry: no branch below
    // takes it, so a burst's placed kinds leave it unvisited.
    std::vector<size_t> aVisit;
    const bool bVisitSome = pKinds != nullptr && !bAnyMember && pKinds->bPlace();
    if (bVisitSome)
    {
        aVisit = pKinds->aCarrierPlaces;
        for (const CObject* pPartner : apEndPartners)
            if (pPartner != nullptr)
                pKinds->places.vAppendPlaces(pPartner, aVisit);
        std::sort(aVisit.begin(), aVisit.end());
        aVisit.erase(std::unique(aVisit.begin(), aVisit.end()), aVisit.end());
    }
    const INT_PTR nVisits = bVisitSome ? INT_PTR(aVisit.size()) : aOthers.GetSize();
    for (INT_PTR nVisit = 0; nVisit < nVisits; ++nVisit)
    {
        const INT_PTR i = bVisitSome ? INT_PTR(aVisit[size_t(nVisit)]) : nVisit;
        auto* pOther = pKinds != nullptr ? pKinds->aTrusses[size_t(i)] : dynamic_cast<CRTruss*>(aOthers[i]);
        if (pOther == nullptr || pOther == this)
            continue;
        const bool bEndPartner = std::find(std::begin(apEndPartners), std::end(apEndPartners), pOther) !=
                                 std::end(apEndPartners);
        // Neither an end partner nor of a kind that may carry: no branch
        // below takes it.
        if (pKinds != nullptr && !bEndPartner && !bAnyMember && pKinds->aCarrierKinds[size_t(i)] == 0)
            continue;
        const bool bPair = bEndPartner && bIsCarrierPair(this, pOther);
        const double dThick = pOther->dGetThickness();
        double dContact = 0.0;
        CGPoint ptG, ptH;
        double dValue = 0.0;
        if (bPair && bGetCarrierLevel(pDoc, pOther, 0, ptOrigin, dContact))
        {
            // The end cut against the carrier records where the two meet.
            const double x0 = apEndPartners[2] == pOther ? dAlongAxis(ptOutline, dAngle, m_pAux->m_CutPnt[0])
                                                                : m_dDesignXOffset;
            ptG = CGPoint(x0, 0.0, dContact - dLevel);
            ptH = CGPoint(x0 + dThick, 0.0, dContact - dLevel);
        }
        else if (bPair && bGetCarrierLevel(pDoc, pOther, 1, ptOrigin, dContact))
        {
            CGPoint ptTurned;
            vRotateCGPoint(ptOrigin, ptEnd, -dAngle, ptTurned);
            const double d = apEndPartners[3] == pOther ? dAlongAxis(ptOutline, dAngle, m_pAux->m_CutPnt[1])
                                                              : ptOutline.dDist(ptTurned);
            const double x1 = d + m_dDesignXOffset;
            ptG = CGPoint(x1 - dThick, 0.0, dContact - dLevel);
            ptH = CGPoint(x1, 0.0, dContact - dLevel);
        }
        else if (bCanCarry(this, bAnyMember, pOther) &&
                 pOther->bGetCarryingStretch(pDoc, this, ptOrigin, ptEnd, ptG, ptH, true))
        {
            if (dBaseLength > 100.0)
            {
                const CGPoint ptMid = ptG.GetMid(ptH);
                const int e = ptMid.dDist(ptOrigin) < ptMid.dDist(ptEnd) ? 0 : 1;
                const double dBearing = m_dBearingOffset[e];
                if (dBearing > 0.9 && ptG.dDist(ptH) > dBearing)
                {
                    // Keep the side of the stretch towards that end.
                    const CGPoint& ptNear = e == 0 ? ptOrigin : ptEnd;
                    CGPoint& ptFar = ptG.dDist(ptNear) > ptH.dDist(ptNear) ? ptG : ptH;
                    const CGPoint& ptKept = &ptFar == &ptG ? ptH : ptG;
                    const double z = ptFar.z;
                    ptFar = ptPolarPnt(ptKept, dBearing, ::dGetAngle(ptKept, ptFar));
                    ptFar.z = z;
                }
            }
            CGPoint ptCross = ptG.GetMid(ptH);
            const double dStation = pOther->m_Pnt[0].dDist(ptFoot(pOther->m_Pnt[0], pOther->dGetAngle(), ptCross));
            double dPitch = kvdeg::dNorm360(pOther->dGetRoofPitchAt(pDoc, dStation, false));
            if (dPitch > 180.0)
                dPitch -= 360.0;
            if (dPitch > 90.0)
                dPitch -= 180.0;
            else if (dPitch < -90.0)
                dPitch += 180.0;
            dValue = std::fabs(dPitch);
            CGPointArray aTwo;
            vAddPair(aTwo, ptG, ptH);
            for (INT_PTR k = 0; k < 2; ++k)
            {
                CGPoint q;
                vRotateCGPoint(ptOutline, aTwo[k], -dAngle, q);
                q.z = aTwo[k].z;
                aTwo[k] = q;
            }
            if (aTwo[1].x < aTwo[0].x)
                std::swap(aTwo[0], aTwo[1]);
            const short f = pOther->m_Type.m_nFamily;
            const double dRef = f == 1 || f == 2 || bIs(*pOther, 5, 3) ? dLevel : -zRef;
            ptG = CGPoint(aTwo[0].x - ptOutline.x, aTwo[0].y - ptOutline.y, aTwo[0].z - dRef);
            ptH = CGPoint(aTwo[1].x - ptOutline.x, aTwo[1].y - ptOutline.y, aTwo[1].z - dRef);
        }
        else
            continue;
        aData.vAdd(ptG, ptH, pOther, dValue);
    }
    // A bearing inside another at its level says nothing more to the design.
    aData.vRemoveCovered();
    aData.vSortByMidpoint();
}

namespace
{
// The support data as the truss's design file gets it, from the stretches
// of roof surface it runs under.
void vBuildOwnSupportData(CKapDoc* pDoc, CRTruss* pTruss, CRSupportDataAr& aData)
{
    CGPointArray aEnds;
    pTruss->vGetEndSupports(pDoc, aEnds, 0);
    aEnds.vSortSegments();
    pTruss->vBuildSupportData(pDoc, aEnds, aData);
}

void vAddOnce(CObArray& a, CObject* p)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == p)
            return;
    a.Add(p);
}
} // namespace

void CRSupportNeighbourTable::vBuild(CKapDoc* pDoc)
{
    m_aSupports.clear();
    if (pDoc == nullptr)
        return;
    CRTrussAr& aAll = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aAll.GetAt(i));
        if (pTruss == nullptr)
            continue;
        CRSupportDataAr aData;
        vBuildOwnSupportData(pDoc, pTruss, aData);
        std::vector<CRTruss*> aNamed;
        for (INT_PTR k = 0; k < aData.GetSize(); ++k)
            if (aData[k].m_pSupporting != nullptr)
                aNamed.push_back(const_cast<CRTruss*>(aData[k].m_pSupporting));
        m_aSupports.emplace_back(pTruss, std::move(aNamed));
    }
}

void CRSupportNeighbourTable::vGetNeighbours(const CRTruss* pTruss, CObArray& aNeighbours) const
{
    for (const auto& [pOwner, aNamed] : m_aSupports)
        if (pOwner == pTruss)
            for (CRTruss* p : aNamed)
                vAddOnce(aNeighbours, p);
    for (const auto& [pOwner, aNamed] : m_aSupports)
        if (pOwner != pTruss && std::find(aNamed.begin(), aNamed.end(), pTruss) != aNamed.end())
            vAddOnce(aNeighbours, pOwner);
}
