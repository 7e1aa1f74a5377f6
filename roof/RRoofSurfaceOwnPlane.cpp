// A combined roof turned into individual surfaces: each surface gets a
// manual plane of its own on its present outline, keeping its trusses.
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <memory>
#include <vector>

CRRoofPlane* CRRoofSurface::pMakeOwnPlane()
{
    CGPoint ptBase1, ptBase2;
    vGetBase1Pnt(ptBase1);
    const INT_PTR n = m_Polygon.GetSize();
    if (n < 3 || !bGetBase2Pnt(ptBase2))
        return nullptr;
    std::unique_ptr<CRRoofPlane> pPlane(new CRRoofPlane);
    pPlane->vSetManual();
    CGPointArray aFlat;
    for (INT_PTR i = 0; i < n; ++i)
    {
        CGPoint p = m_Polygon[i];
        p.z = 0.0;
        aFlat.Add(p);
    }
    // A refused line leaves the plane as it was, and so does every line after it.
    CObArray aAdded;
    pPlane->nAddLines(aFlat, true, aAdded);
    if (pPlane->nGetLimitLineCount() < 3)
        return nullptr;
    pPlane->m_LimitArea.vUpdateLocked();
    const double dBase = ::dGetAngle(ptBase1, ptBase2);
    CGPoint ptLineStart, ptLineEnd;
    CRPlaneLimitLine* pBaseLine = pPlane->pFindLimitLineInDirection(m_Base1Pnt, dBase, ptLineStart, ptLineEnd);
    if (pBaseLine == nullptr)
        pBaseLine = pPlane->pFindLimitLineInDirection(m_Base2Pnt, dBase, ptLineStart, ptLineEnd);
    CGPoint ptNew1 = m_Base1Pnt, ptNew2 = m_Base2Pnt;
    if (pBaseLine == nullptr)
    {
        pBaseLine = pPlane->m_LimitArea.pGetLine(0);
        ptNew1 = pBaseLine->m_Pnt1;
        ptNew2 = pBaseLine->m_Pnt2;
    }
    // The base starts where the plane can start a surface.
    if (pBaseLine->nPntOnLine(ptNew1) < 1 || pBaseLine->nPntOnLine(ptNew1) > 3)
        ptNew1 = pBaseLine->m_Pnt1;
    CRRoofSurface* pNew = pPlane->pCreateSurfaceAt(ptNew1);
    if (pNew == nullptr)
        return nullptr;
    pNew->vSetBase2(ptNew2, pBaseLine);
    CGPoint p1 = ptNew1, p2 = ptNew2;
    GetSurfacePnt(p1);
    GetSurfacePnt(p2);
    pNew->m_dHeightBase1 = p1.z;
    pNew->m_dHeightBase2 = p2.z;
    pNew->vCopySettings(*this);
    pNew->vRebuild();
    pNew->vSetLayer(nGetLayer());
    pPlane->vSetLayer(nGetLayer());
    return pPlane.release();
}

void CRRoofSurface::vHandTrussesTo(CRRoofSurface& to)
{
    if (to.nGetLineCount() != nGetLineCount())
        return;
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pOld = pGetLine(i);
        CRRoofSurfaceLine* pTo = to.pGetLine(i);
        const CRTrussAr& aTrusses = pOld->aGetConnectedTrusses();
        for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
        {
            CRTruss* pTruss = aTrusses.pGetTruss(k);
            pTo->vAddConnectedTruss(pTruss);
            for (short e = 0; e < 2; ++e)
                if (pTruss->pGetEndObject(e) == pOld)
                    pTruss->vSetEndObject(e, pTo);
        }
    }
}

void CRRoofPlane::vSplitIntoSinglePlanes(CObArray& aProcessed)
{
    if (m_bAutomatic == 0 || bContains(aProcessed, this))
        return;
    std::vector<CRRoofSurface*> aSplit;
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(i);
        CRRoofPlane* pOwn = pSurface->pMakeOwnPlane();
        if (pOwn == nullptr)
            continue;
        pSurface->vHandTrussesTo(*pOwn->pGetSurface(0));
        pOwn->nMarkSurfacesSeparated();
        pOwn->vAdd(pGetActiveDoc());
        aSplit.push_back(pSurface);
    }
    if (aSplit.size() == size_t(m_aSurfaces.GetSize()))
    {
        aProcessed.Add(this);
        return;
    }
    if (aSplit.empty())
        return;
    // A surface that cannot stand on a plane of its own stays on this plane
    // rather than going with it; the ones now standing alone leave it on a
    // plane of their own that goes the way of the processed planes.
    auto* pLeft = new CRRoofPlane;
    for (CRRoofSurface* pSurface : aSplit)
    {
        for (short k = 0; k < m_LimitArea.nGetCount(); ++k)
            if (CRPlaneLimitLine* pLine = m_LimitArea.pGetLine(k))
                pLine->vRemoveAssociatedSurface(pSurface, true);
        pSurface->vDetachLines();
        vRemoveSurface(pSurface, false);
        pLeft->vTakeSurface(pSurface);
    }
    aProcessed.Add(pLeft);
}
