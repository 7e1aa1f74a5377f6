#include "drawing/RMPoint.h"

#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "core/RObAr.h"
#include "platform/afx/AfxColl.h"

IMPLEMENT_DYNAMIC(CRMPoint, CObject)
IMPLEMENT_DYNAMIC(CRMPointEnd, CRMPoint)
IMPLEMENT_DYNAMIC(CRMPointMiddle, CRMPoint)
IMPLEMENT_DYNAMIC(CRMPointInter, CRMPoint)

CRMPoint::~CRMPoint()
{
    for (CRID*& pRef : m_apRef) {
        delete pRef;
        pRef = nullptr;
    }
}

void CRMPoint::vTakeRef(int nSlot, CRID* pRef)
{
    m_apRef[nSlot] = pRef;
    if (pRef != nullptr && pRef->pGetObject() != nullptr)
        pRef->pGetObject()->vAddRef(pRef);
}

bool CRMPoint::bAllRefsValid() const
{
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] == nullptr || !m_apRef[i]->bIsValid())
            return false;
    return true;
}

void CRMPoint::vCloneRefsInto(CRMPoint& copy) const
{
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] != nullptr)
            copy.vTakeRef(i, m_apRef[i]->pClone());
}

CRID* CRMPoint::pGetRef(int) { return m_apRef[0]; }

bool CRMPoint::bRefersToAny(const CObArray& aObjects)
{
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] != nullptr && iFindInArray(aObjects, m_apRef[i]->pGetObject()) >= 0)
            return true;
    return false;
}

void CRMPoint::vRemap(CObArray& aOld, CObArray& aNew)
{
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] != nullptr)
            m_apRef[i]->vRemap(aOld, aNew);
}

void CRMPoint::vRegisterRefs()
{
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] != nullptr && m_apRef[i]->pGetObject() != nullptr)
            m_apRef[i]->pGetObject()->vAddRef(m_apRef[i]);
}

CRMPointEnd::CRMPointEnd(CRID* pRef) : CRMPoint(1) { vTakeRef(0, pRef); }

CRMPoint* CRMPointEnd::pClone()
{
    auto* pCopy = new CRMPointEnd;
    vCloneRefsInto(*pCopy);
    return pCopy;
}

CRMPointMiddle::CRMPointMiddle(CRID* pStart, CRID* pEnd) : CRMPoint(2)
{
    vTakeRef(0, pStart);
    vTakeRef(1, pEnd);
}

CRID* CRMPointMiddle::pGetRef(int nIndex) { return nIndex == 1 || nIndex == 2 ? m_apRef[nIndex - 1] : nullptr; }

CRMPoint* CRMPointMiddle::pClone()
{
    auto* pCopy = new CRMPointMiddle;
    vCloneRefsInto(*pCopy);
    return pCopy;
}

CRMPointInter::CRMPointInter(CRID* pStart1, CRID* pEnd1, CRID* pStart2, CRID* pEnd2) : CRMPoint(4)
{
    vTakeRef(0, pStart1);
    vTakeRef(1, pEnd1);
    vTakeRef(2, pStart2);
    vTakeRef(3, pEnd2);
}

bool CRMPointInter::bIsValid()
{
    if (!bAllRefsValid())
        return false;
    // The model points, not their place on a drawing sheet.
    CGPoint a, b, c, d, ptCross;
    m_apRef[0]->GetPnt(a);
    m_apRef[1]->GetPnt(b);
    m_apRef[2]->GetPnt(c);
    m_apRef[3]->GetPnt(d);
    return bIntersectSegments(a, b, c, d, ptCross);
}

CRID* CRMPointInter::pGetRef(int nIndex) { return nIndex >= 1 && nIndex <= 4 ? m_apRef[nIndex - 1] : nullptr; }

CRMPoint* CRMPointInter::pClone()
{
    auto* pCopy = new CRMPointInter;
    vCloneRefsInto(*pCopy);
    return pCopy;
}

void CRMPointInter::vRemap(CObArray& aOld, CObArray& aNew)
{
    for (int i = 0; i < m_nRefs && m_apRef[i] != nullptr; ++i)
        m_apRef[i]->vRemap(aOld, aNew);
}
