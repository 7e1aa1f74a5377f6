#include "roofgen/RAutoPlanes.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RoofQueries.h"
#include "runtime/AppUtils.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>
#include <vector>

namespace kvautoplanes
{
constexpr int nUncutTestFlag = 52;
constexpr double dFlatPitch = 0.1;
constexpr double dSameHeight = 1.0;
constexpr double dDocumentOverhang = 500.0;
constexpr double dDocumentPitch = 30.0;
constexpr int nDebugRounded = 30;
constexpr int nStageRoof = 4;

int nTestFlag52()
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr ? pFlags->nGet(nUncutTestFlag) : 0;
}

double dFirstBaseHeight(const CRRoofPlane* pPlane)
{
    const CRRoofSurface* pSurface = pPlane->pGetSurface(0);
    return pSurface != nullptr ? pSurface->dGetBaseHeight(0) : 0.0;
}

void vDeletePlanes(CRRoofPlaneAr& aPlanes)
{
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
        delete aPlanes.pGetPlane(i);
    aPlanes.RemoveAll();
}
} // namespace kvautoplanes

CRRoofPlane* CRAutoPlanes::CRData::pCreatePlane(double dPitch) const
{
    const int n = nGetCount();
    bool bAnyEaves = false;
    for (int k = 0; k < n; ++k)
        bAnyEaves = bAnyEaves || m_abEaves[k];
    // Two corners make no area, though the limit lines would close on them.
    int nDistinct = 0;
    for (int k = 0; k < n; ++k)
    {
        bool bSeen = false;
        for (int j = 0; j < k && !bSeen; ++j)
            bSeen = m_aOutline[j].bNear2D(m_aOutline[k]);
        nDistinct += bSeen ? 0 : 1;
    }
    if (nDistinct < 3 || !bAnyEaves)
        return nullptr;
    auto* pPlane = new CRRoofPlane;
    CObArray aLines;
    if (pPlane->nAddLines(m_aOutline, true, aLines) != 3)
    {
        delete pPlane;
        return nullptr;
    }
    const double z = m_aOutline[0].z;
    const bool bFlat = std::fabs(dPitch) < kvautoplanes::dFlatPitch;
    for (int k = 0; k < n; ++k)
    {
        if (!m_abEaves[k])
            continue;
        CRRoofSurface* pSurface = pPlane->pAddSurface(static_cast<CRPlaneLimitLine*>(aLines[k]), dPitch);
        if (pSurface == nullptr)
            continue;
        for (int i = 0; i < 2; ++i)
            pSurface->vSetBaseHeight(i, pSurface->dGetBaseHeight(i) + z);
        if (m_abExtension[k])
            pSurface->m_bClipConn = 1;
        if (bFlat)
            break;
    }
    return pPlane;
}

CRAutoPlanes::CRAutoPlanes(double dOverhang, double dPitch) : m_dOverhang(dOverhang), m_dPitch(dPitch) {}

CRAutoPlanes::~CRAutoPlanes() { vDeleteGroups(m_aGroups); }

void CRAutoPlanes::vDeleteGroups(CGCArray<CRRoofPlaneAr>& aGroups)
{
    for (INT_PTR i = 0; i < aGroups.GetSize(); ++i)
        kvautoplanes::vDeletePlanes(*aGroups[i]);
    aGroups.vDeleteAll();
}

CGPoint CRAutoPlanes::GetGroupPnt(int i) const
{
    if (i < 0 || i >= m_aGroupPnts.GetSize())
        AfxThrowInvalidArgException();
    return m_aGroupPnts[i];
}

void CRAutoPlanes::vTakeGroup(int i, CRRoofPlaneAr& aPlanes)
{
    if (i < 0 || i >= m_aGroups.GetSize())
        AfxThrowInvalidArgException();
    aPlanes.Append(*m_aGroups[i]);
    m_aGroups[i]->RemoveAll();
}

void CRAutoPlanes::vCreateRoofPlanes(CGCArray<CRData>& aOutlines, CRRoofPlaneAr& aPlanes, CGPointArray& aPnts)
{
    for (INT_PTR i = 0; i < aOutlines.GetSize(); ++i)
    {
        CRRoofPlane* pPlane = aOutlines[i]->pCreatePlane(m_dPitch);
        if (pPlane == nullptr)
            continue;
        pPlane->vSetLayer(nGetActiveFrameLayer());
        aPlanes.Add(pPlane);
        aPnts.Add(aOutlines[i]->GetRefPnt());
    }
}

void CRAutoPlanes::vCollectSameHeight(CRRoofPlaneAr& aPlanes, CGPointArray& aPnts, double dHeight, CRRoofPlaneAr& aGroup)
{
    for (INT_PTR i = aPlanes.GetSize() - 1; i >= 0; --i)
    {
        CRRoofPlane* pPlane = aPlanes.pGetPlane(i);
        if (pPlane->nGetSurfaceCount() == 0 || std::fabs(kvautoplanes::dFirstBaseHeight(pPlane) - dHeight) >= kvautoplanes::dSameHeight)
            continue;
        aGroup.Add(pPlane);
        aPlanes.RemoveAt(i);
        aPnts.RemoveAt(i);
    }
}

void CRAutoPlanes::vGroupByHeight(CRRoofPlaneAr& aPlanes, CGPointArray& aPnts)
{
    while (aPlanes.GetSize() > 0)
    {
        CRRoofPlane* pFirst = aPlanes.pGetPlane(0);
        const CGPoint pt = aPnts[0];
        aPlanes.RemoveAt(0);
        aPnts.RemoveAt(0);
        auto* pGroup = new CRRoofPlaneAr;
        pGroup->Add(pFirst);
        if (pFirst->nGetSurfaceCount() > 0)
            vCollectSameHeight(aPlanes, aPnts, kvautoplanes::dFirstBaseHeight(pFirst), *pGroup);
        m_aGroups.Add(pGroup);
        m_aGroupPnts.Add(pt);
    }
}

void CRAutoPlanes::vSuspendClipHigher(bool bOn)
{
    if (bOn)
    {
        for (INT_PTR i = 0; i < m_aSuspended.GetSize(); ++i)
            m_aSuspended[i]->m_bClipConn = 1;
        return;
    }
    for (INT_PTR g = 0; g < m_aGroups.GetSize(); ++g)
        for (INT_PTR i = 0; i < m_aGroups[g]->GetSize(); ++i)
        {
            CRRoofPlane* pPlane = m_aGroups[g]->pGetPlane(i);
            for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
                if (CRRoofSurface* pSurface = pPlane->pGetSurface(j); pSurface != nullptr && pSurface->m_bClipConn)
                {
                    pSurface->m_bClipConn = 0;
                    m_aSuspended.Add(pSurface);
                }
        }
}

void CRAutoPlanes::vUpdateGroups()
{
    for (INT_PTR g = 0; g < m_aGroups.GetSize(); ++g)
        m_aGroups[g]->vUpdateSurfaces();
}

bool CRAutoPlanes::bGroupsValid() const
{
    for (INT_PTR g = 0; g < m_aGroups.GetSize(); ++g)
        if (!bSurfacesConsistent(*m_aGroups[g]))
            return false;
    return true;
}

void CRAutoPlanes::vBuildGroups(CKapDoc* pDoc, CRWallAr& aWalls, bool bCornerSplit)
{
    CGCArray<CRWallAr> aRuns;
    vCollectWallRuns(aWalls, aRuns);
    CRRoofPlaneAr aPlanes;
    CGPointArray aPnts;
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
    {
        CGCArray<CRData> aOutlines;
        vBuildOutline(pDoc, *aRuns[i], aWalls, aOutlines);
        if (bCornerSplit)
            vSplitAtCorners(aOutlines);
        else
            vCutOffWings(aOutlines);
        vCreateRoofPlanes(aOutlines, aPlanes, aPnts);
    }
    vGroupByHeight(aPlanes, aPnts);
}

void CRAutoPlanes::vCreatePlanes(CKapDoc* pDoc, CRWallAr& aWalls)
{
    vBuildGroups(pDoc, aWalls, false);
    if (kvautoplanes::nTestFlag52() == 1)
        return;
    vSuspendClipHigher(false);
    vUpdateGroups();
    if (!bGroupsValid())
        vRetryWithCornerSplit(pDoc, aWalls);
    vSuspendClipHigher(true);
}

void CRAutoPlanes::vRetryWithCornerSplit(CKapDoc* pDoc, CRWallAr& aWalls)
{
    CGCArray<CRRoofPlaneAr> aOldGroups;
    aOldGroups.Append(m_aGroups);
    m_aGroups.RemoveAll();
    CGPointArray aOldPnts(m_aGroupPnts);
    m_aGroupPnts.RemoveAll();
    CPBaseAr<CRRoofSurface*> aOldSuspended;
    aOldSuspended.Append(m_aSuspended);
    m_aSuspended.RemoveAll();

    vBuildGroups(pDoc, aWalls, true);
    vSuspendClipHigher(false);
    vUpdateGroups();
    if (kvautoplanes::nTestFlag52() == 2 || bGroupsValid())
    {
        vDeleteGroups(aOldGroups);
        return;
    }
    vDeleteGroups(m_aGroups);
    m_aGroups.Append(aOldGroups);
    aOldGroups.RemoveAll();
    m_aGroupPnts.Copy(aOldPnts);
    m_aSuspended.RemoveAll();
    m_aSuspended.Append(aOldSuspended);
}

void CRAutoPlanes::vCreatePlanesForDocument(CKapDoc* pDoc, CRWallAr& aWalls, CRRoofPlaneAr& aPlanes)
{
    CGCArray<CRWallAr> aRuns;
    vCollectWallRuns(aWalls, aRuns);
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
    {
        CGCArray<CRData> aOutlines;
        vBuildOutline(pDoc, *aRuns[i], aWalls, aOutlines);
        vCutOffWings(aOutlines);
        vCreateRoofPlanes(aOutlines, aPlanes, m_aGroupPnts);
    }
}

void vAutoRoofDocument(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRAutoPlanes autoPlanes(kvautoplanes::dDocumentOverhang, kvautoplanes::dDocumentPitch);
    CRWallAr aWalls;
    aWalls.Append(*pDoc->pGetWallAr());
    CRRoofPlaneAr aPlanes;
    autoPlanes.vCreatePlanesForDocument(pDoc, aWalls, aPlanes);
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
        aPlanes.pGetPlane(i)->vAdd(pDoc);
    pDoc->vUpdateModel(kvautoplanes::nStageRoof);
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
        aPlanes.pGetPlane(i)->vDebugPrint(kvautoplanes::nDebugRounded);
    aPlanes.RemoveAll();
}
