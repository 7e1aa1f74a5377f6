// The infill rules of a loose-timber member as its design file's geometry
// section carries them: cantilever and stub, the depth of the rafter or
// ceiling partner below or above it, the binder overlap, and the bottom
// chamfers it takes over.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"
#include "truss/EdgeAngles.h"
#include "truss/TrussAr.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignValues.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr const char* kInfillGeo = "Geo_KAP";

bool bInfillSameDirection(double dAngle, double dOther)
{
    const double d = std::fabs(dAngle - dOther);
    return d < 0.005 || std::fabs(d - 360.0) < 0.005;
}

// Of the partner members of the variants, parallel to the member along an
// overlapping stretch, the depth of the one nearest its point 0 when it lies
// within 100 of it.
int nPartnerDepth(CKapDoc* pDoc, CRTruss& truss, bool (*pfnPartner)(const CRTruss*), int nKind, int nEntry)
{
    CObArray aStorey;
    vGetStoreyTrusses(pDoc, &truss, aStorey);
    const CRTruss* pBest = nullptr;
    double dBest = 0.0;
    const double dAngle = truss.dGetAngle();
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CRTruss*>(aStorey[i]);
        if (pOther == nullptr || pOther == &truss || !pfnPartner(pOther))
            continue;
        if (!bInfillSameDirection(pOther->dGetAngle(), dAngle) ||
            !bSegmentsOverlap(truss.m_Pnt[0], truss.m_Pnt[1], pOther->m_Pnt[0], pOther->m_Pnt[1]))
            continue;
        const double d = dDistPntLine(pOther->m_Pnt[0], pOther->m_Pnt[1], truss.m_Pnt[0]);
        if (pBest == nullptr || d < dBest)
        {
            pBest = pOther;
            dBest = d;
        }
    }
    if (pBest == nullptr || dBest >= 100.0)
        return 0;
    return pBest->bHasDesignFile() ? pBest->m_Dimensions.nGetMaxValue(nKind) : pBest->m_Dimensions.nGetDim(nEntry);
}

bool bOverlapsCarrier(CKapDoc* pDoc, CRTruss& truss)
{
    for (short e = 0; e < 2; ++e)
    {
        auto* pCarrier = dynamic_cast<CRTruss*>(truss.m_pEndObject[e]);
        if (!truss.bIsLinkedToTruss(e) || pCarrier == nullptr)
            continue;
        double dLevel = 0.0;
        return bGetCarryingLevel(pDoc, pCarrier, pCarrier->m_Pnt[0], pCarrier->dGetAngle(), dLevel, &truss) &&
               dLevel < truss.m_dEndHeight[0] - 70.0;
    }
    return false;
}
} // namespace

namespace
{
// Each truss's design file asks for the trusses of its layer several times:
// inside a burst of design-file writes the answer of a layer is kept while
// the document holds the same trusses. Null outside a burst. An answer once
// given stays alive until the next burst, so that a caller still reading it
// never reads a freed list when the house's trusses change under it.
const CObArray* pKeptStoreyTrusses(CKapDoc* pDoc, CRTruss* pTruss)
{
    const int nBurst = nGetDesignWriteBurst();
    if (nBurst == 0 || pTruss == nullptr)
        return nullptr;
    struct SKept
    {
        int nBurst = 0;
        const CKapDoc* pDoc = nullptr;
        // The house's trusses as the layers were taken from: asked twice per
        // design file, an untouched array answers by its version.
        CRKeptObjects all;
        std::map<int, std::unique_ptr<CObArray>> byLayer;
        std::vector<std::unique_ptr<CObArray>> aGiven;
    };
    thread_local SKept kept;
    if (kept.nBurst != nBurst)
        kept.aGiven.clear();
    const CRTrussAr& aAll = *pDoc->pGetTrussAr();
    if (kept.nBurst != nBurst || kept.pDoc != pDoc || !kept.all.bHeldBy(aAll))
    {
        kept.nBurst = nBurst;
        kept.pDoc = pDoc;
        kept.all.vKeep(aAll);
        for (auto& [nLayer, pList] : kept.byLayer)
            kept.aGiven.push_back(std::move(pList));
        kept.byLayer.clear();
    }
    auto it = kept.byLayer.find(pTruss->nGetLayer());
    if (it == kept.byLayer.end())
    {
        auto pOnLayer = std::make_unique<CObArray>();
        pDoc->vGetTrussesOnLayerOf(pTruss, *pOnLayer);
        it = kept.byLayer.emplace(pTruss->nGetLayer(), std::move(pOnLayer)).first;
    }
    return it->second.get();
}
} // namespace

void vGetStoreyTrusses(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aResult)
{
    if (pDoc == nullptr)
        return;
    const CObArray* pKept = pKeptStoreyTrusses(pDoc, pTruss);
    if (pKept == nullptr)
    {
        pDoc->vGetTrussesOnLayerOf(pTruss, aResult);
        return;
    }
    // One growth and one copy: a house's layer holds thousands of trusses.
    const INT_PTR nBefore = aResult.GetSize();
    aResult.SetSize(nBefore + pKept->GetSize());
    std::copy_n(pKept->GetData(), pKept->GetSize(), aResult.GetData() + nBefore);
}

const CObArray& rGetStoreyTrusses(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aScratch)
{
    if (const CObArray* pKept = pDoc != nullptr ? pKeptStoreyTrusses(pDoc, pTruss) : nullptr)
        return *pKept;
    aScratch.RemoveAll();
    vGetStoreyTrusses(pDoc, pTruss, aScratch);
    return aScratch;
}

bool CRTruss::bGetLevelBetweenSupports(CKapDoc* pDoc, const CGPoint& ptQ, double dAngle, double& dOut)
{
    CGPointArray aPnts;
    vGetWallSupportsEx(pDoc, aPnts, nullptr, nullptr, false, nullptr);
    if (aPnts.GetSize() < 2)
        return false;
    const double dLength = m_Pnt[0].dDist(m_Pnt[1]);
    INT_PTR nFirst = -1, nLast = -1;
    double d0 = 0.0, d1 = 0.0;
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); i += 2)
    {
        const double x = (aPnts[i].x + aPnts[i + 1].x) / 2.0;
        if (nFirst < 0 || x < d0)
        {
            nFirst = i;
            d0 = x;
        }
        if (nLast < 0 || dLength - x > d1)
        {
            nLast = i;
            d1 = dLength - x;
        }
    }
    const double z0 = (aPnts[nFirst].z + aPnts[nFirst + 1].z) / 2.0;
    double h = z0;
    if (aPnts.GetSize() > 2)
    {
        const double z1 = (aPnts[nLast].z + aPnts[nLast + 1].z) / 2.0;
        CGPoint ptX;
        double s = 0.0;
        if (iIntersectDirsPnt(ptQ, dAngle, m_Pnt[0], dGetAngle(), ptX) != 0)
            s = m_Pnt[0].dDist(ptX);
        h = std::fabs((dLength - d1) - d0) < 0.01 ? (z0 + z1) / 2.0 : dInterpolateY(d0, z0, dLength - d1, z1, s);
    }
    dOut = m_dEndHeight[0] + h + m_dSupportLevel;
    return true;
}

void vWriteChamferKey(LPCTSTR pszKey, LPCTSTR pszFile, bool bFlag, const CREdgeAngles& record)
{
    bWriteProfileString("Chamfer", pszKey, bFlag ? (LPCTSTR)record.GetText() : "", pszFile);
}

void CRTruss::vWriteInfillKeys(CKapDoc* pDoc, LPCTSTR pszFile)
{
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    bWriteDesignFormat(kInfillGeo, strDesignText(64298), pszFile, "%f,%f,%f", pDoc->dGetCommonReal(36),
                       pDoc->dGetCommonReal(37), pDoc->dGetCommonReal(38));
    bWriteDesignFormat(kInfillGeo, strDesignText(64318), pszFile, "%d", int(pDoc->nGetCommonInt(66)));
    const short nVariant = m_Type.m_nVariant;
    if (bIsVariant0or13(nVariant))
        bWriteDesignFormat(kInfillGeo, "InfCeilDim", pszFile, "%d", nPartnerDepth(pDoc, *this, bIsLooseTimber1or14, 4, 6));
    if (bIsVariant1or14(nVariant))
        bWriteDesignFormat(kInfillGeo, "InfRaftDim", pszFile, "%d", nPartnerDepth(pDoc, *this, bIsLooseTimber0or13, 1, 5));
    if (m_Type.m_nFamily == 5 && nVariant == 7)
        bWriteProfileString(kInfillGeo, "InfOverlap", bOverlapsCarrier(pDoc, *this) ? "1" : "0", pszFile);

    bWriteProfileString("Chamfer", "Active", GetTransferChamferText(pDoc, this), pszFile);
    if (bTransferChamfer() && nVariant != 2)
    {
        BYTE abFlags[4] = {};
        CREdgeAngles aRecords[4];
        vComputeChamfers(pDoc, abFlags, aRecords);
        vWriteChamferKey("BCL", pszFile, abFlags[0] != 0, aRecords[0]);
        vWriteChamferKey("BCR", pszFile, abFlags[1] != 0, aRecords[1]);
    }
}
