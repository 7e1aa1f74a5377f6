/*
 * Ties a point index to a cassette and reads the point from the cassette's current outline
 * whenever it is asked for.
 */
#include "floor/RIDCassette.h"

#include "floor/RCassette.h"

IMPLEMENT_SERIAL(CRIDCassette, CObject, 1)

CRIDCassette::CRIDCassette(CRCassette* pCassette, int nIndex) : CRID(pCassette, nIndex)
{
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

// Delegating makes the copy register itself with the cassette too, which pClone relies on.
CRIDCassette::CRIDCassette(const CRIDCassette& src) : CRIDCassette(src.pGetCassette(), src.m_nPart) {}

CRCassette* CRIDCassette::pGetCassette() const { return dynamic_cast<CRCassette*>(m_pObject); }

// ptResult keeps its value when there is no cassette or the index is out of range.
CGPoint& CRIDCassette::GetPnt(CGPoint& ptResult)
{
    if (CRCassette* pCassette = pGetCassette())
    {
        CGPointArray aOutline;
        pCassette->vGetOutline3D(aOutline);
        if (m_nPart >= 0 && m_nPart < aOutline.GetSize())
            ptResult = aOutline[m_nPart];
    }
    return ptResult;
}

bool CRIDCassette::bIsValid()
{
    const CRCassette* pCassette = pGetCassette();
    return pCassette != nullptr && m_nPart >= 0 && m_nPart < pCassette->m_aPnts.GetSize();
}
