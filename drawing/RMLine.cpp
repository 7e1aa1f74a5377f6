#include "drawing/RMLine.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "drawing/RMPoint.h"
#include "project/RCommon.h"

IMPLEMENT_DYNAMIC(CRMLine, CObject)

CRMLine::CRMLine()
{
    if (CKapDoc* pDoc = pGetActiveDoc()) {
        m_dTextHeight = pDoc->pGetCommon()->dGetReal(5);
        m_dStrutLength = pDoc->pGetCommon()->dGetReal(6);
    }
}

CRMLine::~CRMLine()
{
    vDeleteAlignPoint(m_pAlignPoint1);
    vDeleteAlignPoint(m_pAlignPoint2);
    for (int i = 0; i < m_MPointAr.GetSize(); ++i)
        delete static_cast<CRMPoint*>(m_MPointAr.GetAt(i));
    m_MPointAr.RemoveAll();
}

void CRMLine::vDeleteAlignPoint(CRMPoint*& pPoint)
{
    if (pPoint != nullptr && iFindInArray(m_MPointAr, pPoint) < 0)
        delete pPoint;
    pPoint = nullptr;
}

void CRMLine::vAppendMPoints(CObArray& aPoints) const
{
    for (int i = 0; i < m_MPointAr.GetSize(); ++i)
        aPoints.Add(m_MPointAr.GetAt(i));
}

void CRMLine::vAddMPoint(CRMPoint* pPoint)
{
    if (pPoint != nullptr)
        m_MPointAr.Add(pPoint);
}

void CRMLine::vSetAlignPoint1(CRMPoint* pPoint)
{
    vDeleteAlignPoint(m_pAlignPoint1);
    m_pAlignPoint1 = pPoint;
}

void CRMLine::vSetAlignPoint2(CRMPoint* pPoint)
{
    vDeleteAlignPoint(m_pAlignPoint2);
    m_pAlignPoint2 = pPoint;
}
