#include "drawing/RIDPolygon.h"

#include "drawing/RPolygon.h"
#include "platform/afx/AfxException.h"

IMPLEMENT_SERIAL(CRIDPolygon, CObject, 1)

CRIDPolygon::CRIDPolygon(CRPolygon* pPolygon, int nIndex) : CRID(pPolygon, nIndex)
{
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

CRIDPolygon::CRIDPolygon(const CRIDPolygon& src) : CRIDPolygon(src.pGetPolygon(), src.m_nPart) {}

CRPolygon* CRIDPolygon::pGetPolygon() const { return dynamic_cast<CRPolygon*>(m_pObject); }

CRID* CRIDPolygon::pClone() { return new CRIDPolygon(*this); }

CGPoint& CRIDPolygon::GetPnt(CGPoint& ptResult)
{
    if (CRPolygon* pPolygon = pGetPolygon())
    {
        if (m_nPart < 0 || m_nPart >= pPolygon->m_aPnts.GetSize())
            AfxThrowInvalidArgException();
        ptResult = pPolygon->m_aPnts[m_nPart];
    }
    return ptResult;
}

CRID* CRPolygon::pGetID(const CGPoint& p)
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        if (m_aPnts[i].bNear2D(p))
            return new CRIDPolygon(this, int(i));
    return nullptr;
}
