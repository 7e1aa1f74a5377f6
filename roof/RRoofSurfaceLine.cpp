#include "roof/RRoofSurfaceLine.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/DebugTrace.h"
#include "views/DegMath.h"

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

CRRoofSurfaceLine::~CRRoofSurfaceLine() { m_aConnectedTrusses.RemoveAll(); }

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
