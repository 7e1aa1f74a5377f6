#include "roof/RRoofSurfaceLine.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/DebugTrace.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <set>

IMPLEMENT_SERIAL(CRRoofSurfaceLine, CObject, 0)

namespace kvsurfaceline
{
constexpr int nKindLimitLine = 3;

// A surface line always belongs to a plane of the document: its references
// are made and resolved through the first one.
CRRoofPlane* pFirstPlane(CKapDoc* pDoc)
{
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    if (pPlanes == nullptr || pPlanes->GetSize() == 0)
        AfxThrowInvalidArgException();
    return pPlanes->pGetPlane(0);
}
}

CRRoofSurfaceLine::~CRRoofSurfaceLine() { vDisconnectTrusses(); }

void CRRoofSurfaceLine::Serialize(CArchive& ar)
{
    CRRoofPlane* pFirst = kvsurfaceline::pFirstPlane(DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument));
    m_Pnt1.Serialize(ar);
    m_Pnt2.Serialize(ar);
    if (ar.IsStoring())
    {
        CRRoofPlaneIndex index;
        if (!pFirst->bMakeIndex(index, m_pLimitLine, kvsurfaceline::nKindLimitLine, true))
            index.vSet(-1, -1, -1);
        index.Serialize(ar);
    }
    else
    {
        m_LimitLineIndex.Serialize(ar);
        m_bInChange = 0;
    }
}

void CRRoofSurfaceLine::vResolveRefs(CKapDoc* pDoc)
{
    CObject* pObject = nullptr;
    kvsurfaceline::pFirstPlane(pDoc)->bResolveIndex(m_LimitLineIndex, pObject, pDoc, true);
    m_pLimitLine = dynamic_cast<CRPlaneLimitLine*>(pObject);
    if (m_pLimitLine != nullptr && m_pSurface != nullptr)
        m_pLimitLine->vAddAssociatedSurface(m_pSurface);
}

void CRRoofSurfaceLine::GetLine(CGLine& line) const { line.vSet(m_Pnt1, m_Pnt2); }

void CRRoofSurfaceLine::vGetIndex(CRRoofPlaneIndex& index) const
{
    index.vSet(-1, -1, -1);
    if (m_pSurface == nullptr)
        return;
    m_pSurface->vGetIndex(index);
    index.vSetLine((short)m_pSurface->nIndexOfLine(this));
}

short CRRoofSurfaceLine::nRemoveConnectedTruss(CRObject* pTruss)
{
    const int i = iFindInArray(m_aConnectedTrusses, pTruss);
    if (i >= 0)
        m_aConnectedTrusses.RemoveAt(i);
    return (short)i;
}

void CRRoofSurfaceLine::vCopyFrom(const CRRoofSurfaceLine& src)
{
    m_Pnt1 = src.m_Pnt1;
    m_Pnt2 = src.m_Pnt2;
    m_pLimitLine = src.m_pLimitLine;
    m_bInChange = src.m_bInChange;
    m_pSurface = src.m_pSurface;
    vAppendArray(m_aConnectedTrusses, src.m_aConnectedTrusses);
}

void CRRoofSurfaceLine::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    m_pSurface = static_cast<CRRoofSurface*>(pMapCopied(m_pSurface, aOld, aNew));
    m_pLimitLine = static_cast<CRPlaneLimitLine*>(pMapCopied(m_pLimitLine, aOld, aNew));
    vMapCopiedList(m_aConnectedTrusses, aOld, aNew);
}

double CRRoofSurfaceLine::dGetAngle() { return ::dGetAngle(m_Pnt1, m_Pnt2); }

void CRRoofSurfaceLine::vDebugPrint(int)
{
    m_Pnt1.vDebugPrint("   m_Pnt1:  x = %6.6f  y = %6.6f  z = %6.6f", 0);
    m_Pnt2.vDebugPrint("   m_Pnt2:  x = %6.6f  y = %6.6f  z = %6.6f", 0);
}

void CRRoofSurfaceLine::vDisconnectTrusses()
{
    for (INT_PTR i = 0; i < m_aConnectedTrusses.GetSize(); ++i)
        m_aConnectedTrusses.pGetTruss(i)->vClearLinksTo(this);
    m_aConnectedTrusses.RemoveAll();
}

void CRRoofSurfaceLine::vConnectTrusses()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // While storeys are kept apart a truss of another floor whose end lies
    // under this edge in plan is not carried by this roof.
    CObArray aTrusses;
    if (m_pSurface != nullptr && m_pSurface->m_pMyParent != nullptr)
        pDoc->vGetTrussesOnLayerOf(m_pSurface->m_pMyParent, aTrusses);
    else
        aTrusses.Append(*pDoc->pGetTrussAr());
    for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(k));
        for (short i = 0; i < 2 && pTruss != nullptr; ++i)
        {
            if (pTruss->bIsEndLinked(i) || pTruss->m_Type.m_nFamily == 1)
                continue;
            const CGPoint& p = *pTruss->pGetPnt(i);
            if (!bPntOnSegment(m_Pnt1, m_Pnt2, p, 0.05))
                continue;
            pTruss->vSetEndObject(i, this);
            m_aConnectedTrusses.Add(pTruss);
            pTruss->nSetEndCode(i, p.bNear2D(m_Pnt1) ? short(101) : (p.bNear2D(m_Pnt2) ? short(102) : short(104)));
            break;
        }
    }
}

void CRRoofSurfaceLine::vHandOverTrussesOn(const CGPoint& pt1, const CGPoint& pt2, CRRoofSurfaceLine* pOther)
{
    for (INT_PTR k = m_aConnectedTrusses.GetSize() - 1; k >= 0; --k)
    {
        CRTruss* pTruss = m_aConnectedTrusses.pGetTruss(k);
        for (short i = 0; i < 2; ++i)
        {
            if (!bPntOnSegment(pt1, pt2, *pTruss->pGetPnt(i), 0.05))
                continue;
            pOther->m_aConnectedTrusses.Add(pTruss);
            m_aConnectedTrusses.RemoveAt(k);
            pTruss->vSetEndObject(i, pOther);
            break;
        }
    }
}

void CRRoofSurfaceLine::vBeginChange()
{
    m_bInChange = 1;
    if (m_pLimitLine != nullptr && !m_pLimitLine->bIsToBeMoved())
        m_pLimitLine->vBeginChange();
}

void CRRoofSurfaceLine::vEndChange()
{
    m_bInChange = 0;
    if (m_pLimitLine != nullptr && m_pLimitLine->bIsToBeMoved())
        m_pLimitLine->vEndChange();
}

void CRRoofSurfaceLine::vMove(double dx, double dy)
{
    if (!m_bInChange)
        return;
    m_bInChange = 0;
    const CGPoint v(dx, dy, 0.0);
    m_Pnt1 += v;
    m_Pnt2 += v;
    if (m_pLimitLine != nullptr)
        m_pLimitLine->vMove(dx, dy);
}

void CRRoofSurfaceLine::vMovePolar(double dAngle, double dDist)
{
    vPolarPnt(m_Pnt1, dDist, dAngle, m_Pnt1);
    vPolarPnt(m_Pnt2, dDist, dAngle, m_Pnt2);
    if (m_pLimitLine != nullptr)
        m_pLimitLine->vMovePolar(dAngle, dDist);
}

void CRRoofSurfaceLine::vMirror(const CGPoint&, double)
{
    // A truss listed once per linked end still turns each end once.
    std::set<CRTruss*> aDone;
    for (INT_PTR k = 0; k < m_aConnectedTrusses.GetSize(); ++k)
    {
        CRTruss* pTruss = m_aConnectedTrusses.pGetTruss(k);
        if (!aDone.insert(pTruss).second)
            continue;
        for (short i = 0; i < 2; ++i)
        {
            if (pTruss->pGetEndObject(i) != this)
                continue;
            if (pTruss->nGetEndCode(i) == 101)
                pTruss->nSetEndCode(i, 102);
            else if (pTruss->nGetEndCode(i) == 102)
                pTruss->nSetEndCode(i, 101);
        }
    }
}
