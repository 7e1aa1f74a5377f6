// What the load-transfer side asks a truss: where another member bears on
// its design line, and the emptying of its own transfer items.
#include "truss/Truss.h"

#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "loads/RTrussAuxData.h"
#include "views/DegMath.h"

#include <cmath>

bool bAnyPntNearX(const CGPointArray& aPnts, double x, double dTol)
{
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        if (std::fabs(aPnts[i].x - x) < dTol)
            return true;
    return false;
}

CGPoint& CRTruss::GetBearingPnt(CGPoint& ptResult, CKapDoc* /*pDoc*/, CRTruss* pOther, int /*nIndex*/)
{
    ptResult = CGPoint();
    if (pOther == nullptr)
        return ptResult;
    if (pOther->m_Type.m_nFamily == 1)
    {
        // The foot on the line, also where it falls beyond the design line's ends.
        const CGLine line(m_DesignLine[0], m_DesignLine[1]);
        if (line.dLength2D() > 0.0)
            ptResult = line.GetFootPnt(pOther->m_DesignLine[0].GetMid(pOther->m_DesignLine[1]));
        return ptResult;
    }
    const double a = ::dGetAngle(m_DesignLine[0], m_DesignLine[1]);
    const double b = ::dGetAngle(pOther->m_DesignLine[0], pOther->m_DesignLine[1]);
    if (bSameAngle(a, b, 0.005) || bSameAngle(a, b + 180.0, 0.005))
        // A parallel member bears where the load data of the design says; the
        // program holds no load-data entries of design results yet.
        return ptResult;
    CGPoint x;
    if (iIntersectDirsPnt(m_DesignLine[0], a, pOther->m_DesignLine[0], b, x) != 0)
        ptResult = x;
    return ptResult;
}

void CRTruss::vClearTransferItems()
{
    if (m_pAux != nullptr)
        m_pAux->m_aCarriers.RemoveAll();
}
