// New surfaces in a plane, and whole planes copied with their limit lines
// and surfaces so that every copied pointer can be turned to its copy.
#include "roof/RRoofPlane.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/DebugTrace.h"

CRRoofSurface* CRRoofPlane::pCreateSurfaceAt(const CGPoint& p)
{
    // A manual plane may get its first surface here but no second one; an automatic plane may get
    // any number. In both cases the chain must be closed. All refusals come before the surface is
    // created, so they leave the plane unchanged.
    if ((m_bAutomatic == 0 && m_aSurfaces.GetSize() > 0) || !m_LimitArea.bIsChainClosed())
        return nullptr;
    CRPlaneLimitLine* pLine = m_LimitArea.pFindLineAt(p);
    if (pLine == nullptr)
        return nullptr;
    const int nCode = pLine->nPntOnLine(p);
    if (nCode < 1 || nCode > 3)
        return nullptr;
    auto* pSurface = new CRRoofSurface(this, pGetActiveDoc());
    m_aSurfaces.Add(pSurface);
    pSurface->vSetBase1(p, pLine);
    return pSurface;
}

CRRoofSurface* CRRoofPlane::pAddSurface(CRPlaneLimitLine* pLine, double dPitch)
{
    // Stricter than pCreateSurfaceAt about manual planes, which are refused even when empty, but a
    // closed chain is not required.
    if (m_bAutomatic == 0 || pLine == nullptr)
        return nullptr;
    auto* pSurface = new CRRoofSurface(this, pGetActiveDoc());
    m_aSurfaces.Add(pSurface);
    pSurface->vSetBase1(pLine->m_Pnt1, pLine);
    pSurface->vSetBase2(pLine->m_Pnt2, pLine);
    pSurface->vSetAngle(dPitch);
    pSurface->vMakeDefaultSymbol();
    return pSurface;
}

// Each original goes into aOld and its copy into aNew at the same position. A plane with four
// limit lines and two surfaces of four lines each gives 1 + 4 + 2 * (1 + 4) = 15 pairs. The plane
// itself is not paired here; pDuplicateOnce adds that as the sixteenth. Until vUpdateRefs runs on
// the copy, its pointers still lead to the originals.
CRObject* CRRoofPlane::pDuplicate(CKapDoc&, CRObAr& aOld, CRObAr& aNew)
{
    auto* pNew = new CRRoofPlane;
    aOld.Add(&m_LimitArea);
    aNew.Add(&pNew->m_LimitArea);
    pNew->m_LimitArea.vCopyFrom(m_LimitArea, aOld, aNew);
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = new CRRoofSurface;
        aOld.Add(m_aSurfaces.GetAt(i));
        aNew.Add(pSurface);
        pNew->m_aSurfaces.Add(pSurface);
        pSurface->vCopyFrom(*m_aSurfaces.pGetSurface(i), aOld, aNew);
    }
    // A new plane starts automatic, so only the manual state has to be carried over.
    if (m_bAutomatic == 0)
        pNew->vSetManual();
    return pNew;
}

CRObject* CRRoofPlane::pDuplicateOnce(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew)
{
    // Null here means that the plane was copied earlier, for instance through another of its
    // surfaces, and not that copying failed.
    if (iFindInArray(aOld, this) >= 0)
        return nullptr;
    CRObject* pCopy = pDuplicate(doc, aOld, aNew);
    if (pCopy != nullptr)
    {
        // Recorded so that references to the plane find its copy and another
        // part of the plane finds it already copied.
        aOld.Add(this);
        aNew.Add(pCopy);
    }
    return pCopy;
}

// Called on the copy once the arrays are filled. A reference can lead to an object paired later
// than the one holding it, so the pointers cannot be turned while copying is still under way.
void CRRoofPlane::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    m_LimitArea.vUpdateRefs(aOld, aNew);
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->vUpdateRefs(aOld, aNew);
    // The area and the surfaces belong to this plane whatever the arrays
    // held: a copy whose plane pair was not recorded must not point back at
    // the original.
    m_LimitArea.m_pMyParent = this;
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->m_pMyParent = this;
}

// Appends to the lines already present, so it expects an empty area. The parent is taken over as
// it stands and names the source's plane until CRRoofPlane::vUpdateRefs sets it.
void CRPlaneLimitArea::vCopyFrom(const CRPlaneLimitArea& src, CObArray& aOld, CObArray& aNew)
{
    m_bIsLocked = src.m_bIsLocked;
    m_bHoldSurfaces = src.m_bHoldSurfaces;
    m_pNew = src.m_pNew;
    m_pMyParent = src.m_pMyParent;
    for (INT_PTR i = 0; i < src.m_aLimitLines.GetSize(); ++i)
    {
        auto* pSource = static_cast<CRPlaneLimitLine*>(src.m_aLimitLines.GetAt(i));
        auto* pCopy = new CRPlaneLimitLine;
        aOld.Add(pSource);
        aNew.Add(pCopy);
        CString str;
        str.Format("%p l\xe4ggs till from", static_cast<void*>(pSource));
        vTrace(2, str);
        str.Format("%p l\xe4ggs till to  ", static_cast<void*>(pCopy));
        vTrace(2, str);
        // The new area holds the copy in the same order as the source, so a line keeps its index
        // within the area.
        m_aLimitLines.Add(pCopy);
        pCopy->vCopyFields(*pSource);
    }
}

// Takes no pair arrays, because none of these fields is turned to a copy later. References to
// other objects are handled in vCopyFrom and vUpdateRefs.
void CRRoofSurface::vCopySettings(const CRRoofSurface& src)
{
    m_dPlaneAngle = src.m_dPlaneAngle;
    m_dTextHeight = src.m_dTextHeight;
    m_dSymbolSize = src.m_dSymbolSize;
    m_bClipBaseLine = src.m_bClipBaseLine;
    m_bGetHeightTr = src.m_bGetHeightTr;
    m_bHeightGiven = src.m_bHeightGiven;
    m_bCalledToBeMoved = src.m_bCalledToBeMoved;
    m_bClipConn = src.m_bClipConn;
    m_bClipWall = src.m_bClipWall;
    m_bClipHigher = src.m_bClipHigher;
    m_dLouvredHip = src.m_dLouvredHip;
    m_bVirtual = src.m_bVirtual;
    m_nSurfaceKind = src.m_nSurfaceKind;
    m_nUnderlyingLines = src.m_nUnderlyingLines;
    m_dBoarding = src.m_dBoarding;
    m_bTextured = src.m_bTextured;
    m_strTexture = src.m_strTexture;
    m_Symbol1Pos = src.m_Symbol1Pos;
    m_Symbol2Pos = src.m_Symbol2Pos;
    m_bColourFill = src.m_bColourFill;
    m_nTransparency = src.m_nTransparency;
    m_bOwnTransparency = src.m_bOwnTransparency;
    m_crColour = src.m_crColour;
}

void CRRoofSurface::vCopyFrom(const CRRoofSurface& src, CObArray& aOld, CObArray& aNew)
{
    m_Base1Pnt = src.m_Base1Pnt;
    m_Base2Pnt = src.m_Base2Pnt;
    m_aSymbol1.Copy(src.m_aSymbol1);
    m_aSymbol2.Copy(src.m_aSymbol2);
    // This and the base line and height surface pointers below are copied unchanged. They still
    // lead to the source's objects, and vUpdateRefs needs those old values to find the matching
    // copies.
    m_pMyParent = src.m_pMyParent;
    m_pBase1Line = src.m_pBase1Line;
    m_pBase2Line = src.m_pBase2Line;
    m_pGetHeightP1 = src.m_pGetHeightP1;
    m_pGetHeightP2 = src.m_pGetHeightP2;
    m_dHeightBase1 = src.m_dHeightBase1;
    m_dHeightBase2 = src.m_dHeightBase2;
    vCopySettings(src);
    m_nBase1 = src.m_nBase1;
    m_nBase2 = src.m_nBase2;
    m_bGetHeightP1 = src.m_bGetHeightP1;
    m_bGetHeightP2 = src.m_bGetHeightP2;
    // A copy starts as a surface of its own, not one of a separated set.
    m_bSeparated = false;
    // Unlike the base lines, which belong to the limit area, the surface's own lines are created
    // anew and paired here. They are appended, so the surface must have no lines before the call.
    for (int i = 0; i < src.nGetLineCount(); ++i)
    {
        auto* pLine = new CRRoofSurfaceLine;
        aOld.Add(src.pGetLine(i));
        aNew.Add(pLine);
        pLine->vCopyFrom(*src.pGetLine(i));
        m_aLines.Add(pLine);
    }
    m_Polygon.Copy(src.m_Polygon);
}

void CRRoofSurface::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    m_pMyParent = static_cast<CRRoofPlane*>(pMapCopied(m_pMyParent, aOld, aNew));
    m_pBase1Line = static_cast<CRPlaneLimitLine*>(pMapCopied(m_pBase1Line, aOld, aNew));
    m_pBase2Line = static_cast<CRPlaneLimitLine*>(pMapCopied(m_pBase2Line, aOld, aNew));
    // The code is cleared with the pointer, so a surface without a second base line does not keep
    // a code for one.
    if (m_pBase2Line == nullptr)
        m_nBase2 = 0;
    m_pGetHeightP1 = static_cast<CRRoofSurface*>(pMapCopied(m_pGetHeightP1, aOld, aNew));
    // Likewise the flag must not stay set when there is no surface left to take the height from.
    if (m_pGetHeightP1 == nullptr)
        m_bGetHeightP1 = 0;
    m_pGetHeightP2 = static_cast<CRRoofSurface*>(pMapCopied(m_pGetHeightP2, aOld, aNew));
    if (m_pGetHeightP2 == nullptr)
        m_bGetHeightP2 = 0;
    // Comes last in the surface's own update and lets each copied line turn its references with
    // the same arrays.
    for (int i = 0; i < nGetLineCount(); ++i)
        pGetLine(i)->vUpdateRefs(aOld, aNew);
}
