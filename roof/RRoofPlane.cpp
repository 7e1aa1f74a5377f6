/*
 * Keeps the contents of a roof plane, its surfaces and its limit area, and stores, loads, hands
 * over and looks up those contents. When loading, the plane array creates and reads each plane,
 * each plane creates and reads its surfaces, and references between them are resolved after the
 * last plane is in. A surface's membership stands in two places, the plane's list and the
 * surface's parent pointer, and both must agree. Index triples of plane, surface and line stand in
 * for pointers; the plane number is a position in the document's array, so it holds only while
 * that array keeps its order.
 */
#include "roof/RRoofPlane.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roofgen/RRoofPlaneIndex.h"
#include "runtime/DebugTrace.h"

#include <memory>

IMPLEMENT_SERIAL(CRRoofPlane, CObject, 0)
IMPLEMENT_SERIAL(CRRoofPlaneAr, CObject, 0)

namespace kvroofplane
{
constexpr short nLayerFormat = 158;
constexpr int nKindSurface = 0;
constexpr int nKindLimitLine = 3;

CRRoofPlaneAr* pPlanesOf(CKapDoc* pDoc) { return pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr; }
}

CRRoofPlane::CRRoofPlane() { m_LimitArea.m_pMyParent = this; }

// The plane owns its surfaces and the point arrays of the drag outline. Removing elements from the
// lists does not delete the objects, so each is deleted here first.
CRRoofPlane::~CRRoofPlane()
{
    for (INT_PTR i = m_aSurfaces.GetSize() - 1; i >= 0; --i)
        delete m_aSurfaces.pGetSurface(i);
    m_bAutomatic = 1;
    m_aSurfaces.RemoveAll();
    for (INT_PTR i = 0; i < m_aDragOutline.GetSize(); ++i)
        delete static_cast<CGPointArray*>(m_aDragOutline.GetAt(i));
    m_aDragOutline.RemoveAll();
}

void CRRoofPlane::Serialize(CArchive& ar)
{
    m_LimitArea.Serialize(ar);
    if (ar.IsStoring())
    {
        // The casts fix the stored widths at one byte and one short. The loading branch reads into
        // variables of the same widths, and a change on one side alone would shift everything read
        // after it.
        ar << (BYTE)m_bAutomatic << (short)m_aSurfaces.GetSize();
        for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
            m_aSurfaces.pGetSurface(i)->Serialize(ar);
        // Like the surfaces' fields, the layer goes only into the formats
        // that read it back.
        CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
        if (pDoc != nullptr && pDoc->m_nFormatVersion >= kvroofplane::nLayerFormat)
            ar << (short)nGetLayer();
        return;
    }
    // Set again because the limit area has just been read from the archive and must name this
    // plane as its parent.
    m_LimitArea.m_pMyParent = this;
    BYTE bAutomatic = 1;
    short nCount = 0;
    ar >> bAutomatic >> nCount;
    m_bAutomatic = bAutomatic;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    for (short i = 0; i < nCount; ++i)
    {
        // Reading can throw, and until the list takes the surface over nothing else would delete
        // it. Surfaces already in the list go with the plane.
        std::unique_ptr<CRRoofSurface> pSurface(new CRRoofSurface(this, pDoc));
        pSurface->Serialize(ar);
        m_aSurfaces.Add(pSurface.release());
    }
    // The same test as when storing, so both sides agree whether a layer follows: version 157 has
    // none, 158 has one. Without it the plane keeps the layer it has.
    if (pDoc != nullptr && pDoc->m_nFormatVersion >= kvroofplane::nLayerFormat)
    {
        short nLayer = 0;
        ar >> nLayer;
        vSetLayer(nLayer);
    }
}

void CRRoofPlane::vAdd(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->pGetRoofPlaneAr()->Add(this);
}

void CRRoofPlane::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    // A plane that is not in the array leaves it unchanged. Otherwise later planes move down by
    // one: with plane 1 removed, the former plane 2 answers to number 1.
    const int i = iFindInArray(*pPlanes, this);
    if (i >= 0)
        pPlanes->RemoveAt(i);
}

CRRoofSurface* CRRoofPlane::pGetSurface(int nIndex) const
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    return nIndex < m_aSurfaces.GetSize() ? m_aSurfaces.pGetSurface(nIndex) : nullptr;
}

int CRRoofPlane::nIndexOfSurface(const CRRoofSurface* pSurface) const
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        if (m_aSurfaces.pGetSurface(i) == pSurface)
            return (int)i;
    return -1;
}

void CRRoofPlane::vTakeSurface(CRRoofSurface* pSurface)
{
    if (pSurface == nullptr)
        return;
    // Added only when absent, since a surface listed twice would be deleted twice. The list it
    // came from is not touched here; the caller must clear it, as vMoveContentsTo does.
    if (!bHasSurface(pSurface))
        m_aSurfaces.Add(pSurface);
    pSurface->m_pMyParent = this;
}

void CRRoofPlane::vCollectSurfaces(CObArray& aResult, bool bAll) const
{
    if (!bAll && m_bAutomatic == 0)
        return;
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        aResult.Add(m_aSurfaces.GetAt(i));
}

void CRRoofPlane::vMoveContentsTo(CRRoofPlane* pOther)
{
    // Moving a plane into itself must stop here: vTakeSurface would add nothing, and RemoveAll
    // would then drop every surface.
    if (pOther == nullptr || pOther == this)
        return;
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        pOther->vTakeSurface(m_aSurfaces.pGetSurface(i));
    // The other plane owns the surfaces now. Left in this list, they would be deleted by both
    // destructors.
    m_aSurfaces.RemoveAll();
    m_LimitArea.vMoveLinesTo(pOther);
}

int CRRoofPlane::nMarkSurfacesSeparated()
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->m_bSeparated = true;
    return (int)m_aSurfaces.GetSize();
}

void CRRoofPlane::vSetAutomatic(int bAutomatic)
{
    if (bAutomatic == 0 && !bCanSwitchOffAutomatic())
        return;
    // Any nonzero value becomes exactly 1, because bIsEmptyOrAutomatic compares the flag with 1.
    m_bAutomatic = bAutomatic != 0 ? 1 : 0;
}

// The second surface of the third plane gives 2, 1, -1, and that plane's first limit line gives 2,
// -1, 0. When the result is false the index is left as it was.
bool CRRoofPlane::bMakeIndex(CRRoofPlaneIndex& index, const CObject* pObject, int nKind, bool bAllPlanes) const
{
    if (pObject == nullptr)
    {
        index.vSet(-1, -1, -1);
        return true;
    }
    if (nKind != kvroofplane::nKindSurface && nKind != kvroofplane::nKindLimitLine)
        return false;
    CRRoofPlaneAr* pPlanes = kvroofplane::pPlanesOf(pGetActiveDoc());
    const short nPlane = pPlanes != nullptr ? (short)iFindInArray(*pPlanes, this) : short(-1);
    if (nKind == kvroofplane::nKindSurface)
    {
        const int nSurface = iFindInArray(m_aSurfaces, pObject);
        if (nSurface >= 0)
        {
            index.vSet(nPlane, (short)nSurface, -1);
            return true;
        }
    }
    else
    {
        const int nLine = iFindInArray(m_LimitArea.m_aLimitLines, pObject);
        if (nLine >= 0)
        {
            index.vSet(nPlane, -1, (short)nLine);
            return true;
        }
    }
    if (!bAllPlanes || pPlanes == nullptr)
        return false;
    // The other planes are asked with the all-planes flag off, so the search goes one level deep
    // and the plane that finds the object writes its own position.
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(i));
        if (pOther != nullptr && pOther != this && pOther->bMakeIndex(index, pObject, nKind, false))
            return true;
    }
    return false;
}

bool CRRoofPlane::bResolveIndex(const CRRoofPlaneIndex& index, CObject*& pResult, CKapDoc* pDoc, bool bAnyPlane)
{
    pResult = nullptr;
    if (index.nGetPlane() == -1)
        return true;
    if (bAnyPlane)
    {
        CRRoofPlaneAr* pPlanes = kvroofplane::pPlanesOf(pDoc);
        if (pPlanes == nullptr || index.nGetPlane() < 0 || index.nGetPlane() >= pPlanes->GetSize())
            AfxThrowInvalidArgException();
        auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(index.nGetPlane()));
        if (pPlane == nullptr)
            AfxThrowInvalidArgException();
        // The flag is off in this call, so the plane found answers from its own lists and does not
        // look itself up again.
        if (pPlane != this)
            return pPlane->bResolveIndex(index, pResult, pDoc, false);
    }
    if (index.nGetSurface() == -1)
    {
        if (index.nGetLine() == -1)
            return false;
        pResult = m_LimitArea.pGetLine(index.nGetLine());
        return true;
    }
    if (index.nGetSurface() < 0 || index.nGetSurface() >= m_aSurfaces.GetSize())
        AfxThrowInvalidArgException();
    CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(index.nGetSurface());
    if (index.nGetLine() != -1)
        pResult = pSurface->pGetLine(index.nGetLine());
    else
        pResult = pSurface;
    return true;
}

CRRoofSurfaceLine* CRRoofPlane::pGetSurfaceLine(const CRRoofPlaneIndex& index) const
{
    // Negative numbers are caught here because pGetSurface raises an error for them, whereas this
    // lookup answers null. The plane number in the index is not consulted.
    CRRoofSurface* pSurface = index.nGetSurface() < 0 ? nullptr : pGetSurface(index.nGetSurface());
    return pSurface != nullptr ? pSurface->pGetLine(index.nGetLine()) : nullptr;
}

void CRRoofPlane::vResolveRefs(CKapDoc* pDoc)
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->vResolveRefs(pDoc);
}

void CRRoofPlaneAr::Serialize(CArchive& ar)
{
    vTrace(1, "CRRoofPlaneAr::Serialize");
    if (ar.IsStoring())
    {
        // Runs backwards so that RemoveAt does not shift elements still to be checked. It must
        // come before the count is written, and it makes the unchecked cast in pGetPlane valid for
        // the loop below.
        for (INT_PTR i = GetSize() - 1; i >= 0; --i)
            if (dynamic_cast<CRRoofPlane*>(GetAt(i)) == nullptr)
                RemoveAt(i);
        ar << (short)GetSize();
        for (INT_PTR i = 0; i < GetSize(); ++i)
            pGetPlane(i)->Serialize(ar);
    }
    else
    {
        short nCount = 0;
        ar >> nCount;
        // Each plane joins the array before it reads: its surface lines
        // need the document to hold a plane already.
        for (short i = 0; i < nCount; ++i)
        {
            auto* pPlane = new CRRoofPlane;
            Add(pPlane);
            pPlane->Serialize(ar);
        }
        CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
        if (nCount > 0)
            for (INT_PTR i = 0; i < GetSize(); ++i)
                pGetPlane(i)->vResolveRefs(pDoc);
    }
    vTrace(1, "CRRoofPlaneAr::Serialize,Exit");
}

void CRRoofPlane::vGetBoundaryObjects(CObArray& aResult) const
{
    for (short i = 0; i < m_LimitArea.nGetCount(); ++i)
        if (CRPlaneLimitLine* pLine = m_LimitArea.pGetLine(i))
            aResult.Add(pLine);
}
