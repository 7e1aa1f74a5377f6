// A roof surface's edge lines follow the limit lines under them when those
// are split, stretched or deleted, and the surface leaves its plane when no
// limit line carries its base any more.
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/DebugTrace.h"
#include "views/DegMath.h"

namespace kvsurflines
{
constexpr double dStubLength = 10.0;

bool bIsSelected(const CObject* pObject)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    return pSelection != nullptr && bContains(*pSelection, pObject);
}

void vTracePointer(const char* pszFormat, const void* p)
{
    CString str;
    str.Format(pszFormat, p);
    vTrace(1, str);
}
} // namespace kvsurflines

void CRRoofSurface::vInsertLineAt(const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptSplit)
{
    const int i = nFindLine(ptStart, ptEnd);
    if (i < 0)
        return;
    CRRoofSurfaceLine* pFound = pGetLine(i);
    CGPoint ptCut = ptSplit;
    GetSurfacePnt(ptCut);
    auto* pNew = new CRRoofSurfaceLine(this);
    pNew->vSetPnts(ptCut, pFound->m_Pnt2);
    m_aLines.InsertAt(i + 1, pNew);
    pFound->vHandOverTrussesOn(ptCut, pFound->m_Pnt2, pNew);
    pFound->m_Pnt2 = ptCut;
}

void CRRoofSurface::vInsertStubLines(const CGPoint& ptStart, const CGPoint& ptEnd)
{
    const int i = nFindLine(ptStart, ptEnd);
    if (i < 0)
        return;
    const CRRoofSurfaceLine* pFound = pGetLine(i);
    const CGPoint ptA = pFound->m_Pnt1, ptB = pFound->m_Pnt2;
    const double d = ::dGetAngle(ptStart, ptEnd) + 90.0;
    const auto pStub = [this, d](const CGPoint& p) {
        CGPoint ptTip = p;
        vPolarPnt(p, kvsurflines::dStubLength, d, ptTip);
        auto* pLine = new CRRoofSurfaceLine(this);
        pLine->vSetPnts(p, ptTip);
        return pLine;
    };
    m_aLines.InsertAt(i + 1, pStub(ptB));
    m_aLines.InsertAt(i, pStub(ptA));
}

void CRRoofSurface::vDetachLines()
{
    for (int i = 0; i < nGetLineCount(); ++i)
        pGetLine(i)->vClearLimitLine();
    m_pBase1Line = m_pBase2Line = nullptr;
}

CRPlaneLimitLine* CRRoofSurface::vReplaceBaseLine(CRPlaneLimitLine* pOld, CRPlaneLimitLine* pNew)
{
    if (m_pBase1Line == pOld)
        m_pBase1Line = pNew;
    if (m_pBase2Line == pOld)
        m_pBase2Line = pNew;
    return pNew;
}

void CRRoofSurface::vLineDissapears(CRPlaneLimitLine* pLine)
{
    CString str;
    str.Format("CRRoofSurface::vLineDissapears: %p,   %p", static_cast<void*>(this), static_cast<void*>(pLine));
    vTrace(1, str);
    if (pLine == nullptr || m_pMyParent == nullptr)
    {
        m_pBase1Line = m_pBase2Line = nullptr;
        return;
    }
    for (INT_PTR i = m_aLines.GetSize() - 1; i >= 0; --i)
    {
        auto* pEdge = static_cast<CRRoofSurfaceLine*>(m_aLines.GetAt(i));
        if (pEdge->m_pLimitLine != pLine)
            continue;
        m_aLines.RemoveAt(i);
        if (!kvsurflines::bIsSelected(pEdge))
            delete pEdge;
    }
    // Another limit line at the base point carries it on, when there is one.
    const auto pFindCarrier = [this, pLine](const CGPoint& p, short& nCode) -> CRPlaneLimitLine* {
        CRPlaneLimitLine* pFound = m_pMyParent->pFindLineAt(p);
        nCode = pFound != nullptr ? (short)pFound->nPntOnLine(p) : short(0);
        if (pFound == nullptr || pFound == pLine || nCode < 1 || nCode > 3)
            return nullptr;
        pFound->vAddAssociatedSurface(this);
        return pFound;
    };
    if (pLine == m_pBase2Line)
    {
        pLine->vRemoveAssociatedSurface(this);
        short nCode = 0;
        m_pBase2Line = pFindCarrier(m_Base2Pnt, nCode);
        m_nBase2 = m_pBase2Line != nullptr ? nCode : short(-1);
        if (m_pBase2Line != nullptr)
            kvsurflines::vTracePointer("Hittar 2: %p", m_pBase2Line);
    }
    if (pLine != m_pBase1Line)
        return;
    pLine->vRemoveAssociatedSurface(this);
    short nCode = 0;
    m_pBase1Line = pFindCarrier(m_Base1Pnt, nCode);
    if (m_pBase1Line != nullptr)
    {
        m_nBase1 = nCode;
        kvsurflines::vTracePointer("Hittar 1: %p", m_pBase1Line);
        return;
    }
    m_nBase1 = -1;
    // Nothing carries the base: the surface cannot stand. No limit line of
    // the plane may keep listing it.
    CRRoofPlane* pPlane = m_pMyParent;
    pPlane->vRemoveSurface(this, false);
    CObArray aLimits;
    pPlane->vAppendLines(aLimits);
    for (INT_PTR i = 0; i < aLimits.GetSize(); ++i)
        static_cast<CRPlaneLimitLine*>(aLimits.GetAt(i))->vRemoveAssociatedSurface(this, true);
    vDetachLines();
    if (kvsurflines::bIsSelected(this))
    {
        m_pMyParent = nullptr;
        return;
    }
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        const int i = iFindInArray(*pDoc->pGetInvalidObjects(), this);
        if (i >= 0)
            pDoc->pGetInvalidObjects()->RemoveAt(i);
    }
    delete this;
}

void CRRoofSurface::vRemove(CKapDoc*)
{
    CString str;
    str.Format("CRRoofSurface::vRemove %p", static_cast<void*>(this));
    vTrace(1, str);
    if (m_pBase1Line != nullptr)
        m_pBase1Line->vRemoveAssociatedSurface(this);
    if (m_pBase2Line != nullptr)
        m_pBase2Line->vRemoveAssociatedSurface(this);
    m_pBase1Line = m_pBase2Line = nullptr;
    for (int i = 0; i < nGetLineCount(); ++i)
        if (CRPlaneLimitLine* pLimit = pGetLine(i)->m_pLimitLine)
            pLimit->vRemoveAssociatedSurface(this);
    while (nGetLineCount() > 0)
        vDeleteLine(pGetLine(nGetLineCount() - 1));
    CRRoofPlane* pPlane = m_pMyParent;
    if (pPlane == nullptr)
        return;
    const bool bManual = pPlane->m_bAutomatic == 0;
    pPlane->vRemoveSurface(this, false);
    m_pMyParent = nullptr;
    if (bManual)
        pPlane->vDestroy();
}

void CRRoofSurface::vResetLines()
{
    for (int i = 0; i < nGetLineCount(); ++i)
        pGetLine(i)->vConnectTrusses();
}
