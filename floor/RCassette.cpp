#include "floor/RCassette.h"

#include "app/KapDoc.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "trussdata/RFormats.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CRCassette, CRPolygon)

void CRCassette::vSetNextMark(CKapDoc* pDoc)
{
    if (pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return;
    m_csMark = pDoc->pGetFormats()->GetNextPanelMark(1);
}

void CRCassette::vSetDecking(CRDeckingBoundary* pBoundary)
{
    if (m_pDecking != nullptr && m_pDecking != pBoundary)
    {
        CRDeckingBoundary* pOld = m_pDecking;
        m_pDecking = nullptr;
        if (CKapDoc* pDoc = pGetActiveDoc())
            pOld->vDelete(pDoc);
    }
    m_pDecking = pBoundary;
}

bool CRCassette::bHasDecking(const CRDeckingBoundary* pBoundary) const
{
    return pBoundary != nullptr && m_pDecking == pBoundary;
}

bool CRCassette::bHasDeckingOf(const CRDeckingComponent* pComponent) const
{
    return m_pDecking != nullptr && pComponent != nullptr && pComponent->pGetOwner() == m_pDecking;
}

void CRCassette::vOnDeckingRemoved(const CRDeckingBoundary* pBoundary)
{
    if (m_pDecking == pBoundary)
        m_pDecking = nullptr;
}

// ---------------------------------------------------------------------------
// Members and braces

namespace kvcassettemembers
{
// The cassette of the active project, other than this one, that holds the
// object as a member (or as a brace).
CRCassette* pOtherHolder(const CRCassette* pThis, const CObject* pObject, bool bBrace)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
    {
        auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i));
        if (pCassette == nullptr || pCassette == pThis)
            continue;
        const CObArray& aList = bBrace ? static_cast<const CObArray&>(pCassette->m_arBraces) : pCassette->m_arMembers;
        if (iFindInArray(aList, pObject) >= 0)
            return pCassette;
    }
    return nullptr;
}
} // namespace kvcassettemembers

bool bRemoveFromArray(CObArray& aArray, const CObject* pObject)
{
    const int i = iFindInArray(aArray, pObject);
    if (i < 0)
        return false;
    aArray.RemoveAt(i);
    return true;
}

bool bIsEdgeDetail(int nDetail) { return nDetail >= 5 && nDetail <= 8; }

bool CRCassette::bHasMember(const CObject* pTruss) const
{
    return pTruss != nullptr && iFindInArray(m_arMembers, pTruss) >= 0;
}

void CRCassette::vRemoveMember(CObject* pObject) { bRemoveFromArray(m_arMembers, pObject); }

bool CRCassette::bRemoveLinked(CObject* pObject) { return bRemoveFromArray(m_arBraces, pObject); }

void CRCassette::vAddObjects(const CObArray& aObjects)
{
    bool bAdded = false;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        CObject* pObject = aObjects.GetAt(i);
        if (pObject == nullptr || bHasMember(pObject))
            continue;
        if (CRCassette* pOther = kvcassettemembers::pOtherHolder(this, pObject, false))
        {
            pOther->vRemoveMember(pObject);
            pOther->vUpdateOutline();
        }
        m_arMembers.Add(pObject);
        bAdded = true;
    }
    if (bAdded)
        vUpdateOutline();
}

// ---------------------------------------------------------------------------
// Macro details and oversail

void CRCassette::vResetMacroDetails()
{
    m_bMacroDetails = false;
    m_dDimA = m_dDimB = m_dDimZ = m_dDimBO = 0.0;
    m_dSideInset3 = m_dSideInset4 = 0.0;
    m_nEndDetail1 = m_nEndDetail2 = m_nSideDetail3 = m_nSideDetail4 = 1;
}

void CRCassette::vResetOversail()
{
    m_arOversail.RemoveAll();
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        m_arOversail.Add(0.0);
}

bool CRCassette::bGetOversail(CArray<double, double>& aValues) const
{
    if (m_arOversail.GetSize() != 4)
        return false;
    aValues.Append(m_arOversail);
    return true;
}

bool CRCassette::bSetOversail(const CArray<double*, double*>& aValues)
{
    bool bTaken = false;
    for (INT_PTR i = 0; i < aValues.GetSize() && i < m_arOversail.GetSize(); ++i)
    {
        const double* p = aValues[i];
        if (p != nullptr && std::fabs(*p - m_arOversail[i]) > 0.1)
        {
            m_arOversail[i] = *p;
            bTaken = true;
        }
    }
    return bTaken;
}
