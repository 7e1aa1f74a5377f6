// What the load-transfer side asks a truss: where another member bears on
// its design line, where a support referenced to the hip line sits, and the
// emptying of its own transfer items.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussGeometryQueries.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>

bool bAnyPntNearX(const CGPointArray& aPnts, double x, double dTol)
{
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        if (std::fabs(aPnts[i].x - x) < dTol)
            return true;
    return false;
}

CGPoint& CRTruss::GetBearingPnt(CGPoint& ptResult, CKapDoc* pDoc, CRTruss* pOther, int nIndex)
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
    {
        // A member alongside crosses nowhere: it takes the load where the
        // design program put the support.
        const CRSupportRecord* pRecord =
            pDoc != nullptr ? pGetSupportRecord(pDoc->pGetLoadTransferMap(), m_strDesignName, nIndex) : nullptr;
        if (pRecord == nullptr)
            return ptResult;
        double dX = 0.0, dZ = 0.0;
        bReadDesignOrigin(dX, dZ);
        const double x = dGetHipSetbackLength(pDoc, pRecord->m_nRefCode, pRecord->m_dPosition) + dX;
        ptResult = ptPolarPnt(m_DesignLine[0], x, a);
        return ptResult;
    }
    CGPoint x;
    if (iIntersectDirsPnt(m_DesignLine[0], a, pOther->m_DesignLine[0], b, x) != 0)
        ptResult = x;
    return ptResult;
}

// The carriers the user chose go; the next load-transfer update finds
// automatic ones for those supports again.
void CRTruss::vClearTransferItems()
{
    if (m_pAux != nullptr)
        m_pAux->m_aManual.RemoveAll();
}

double CRTruss::dGetHipSetbackLength(CKapDoc* pDoc, int nKind, double dLength)
{
    if ((nKind != 4 && nKind != 5) || !m_Type.bIsHipEnd() || pDoc == nullptr)
        return dLength;
    if (m_Type.bIsHipMonoOrPlatedFrame())
    {
        double d0 = 0.0;
        if (pDoc->nGetCommonInt(55) != 0 && bGetHipSetback(0, d0))
            return std::min(d0, dLength);
        return dLength;
    }
    const int nHipMethod = pDoc->nGetCommonInt(25);
    if (nHipMethod != 2 && nHipMethod != 3)
        return dLength;
    double d1 = 0.0, d0 = 0.0;
    const bool b1 = bGetHipSetback(1, d1), b0 = bGetHipSetback(0, d0);
    if (!b1 && !b0)
        return dLength;
    d1 += m_dStartExtension;
    d0 += m_dStartExtension;
    if (b1 != b0)
        return b1 ? d1 : d0;
    // Both sides set back: the length falls on the near side of the roof's
    // highest point over the truss, or of its middle without a roof.
    CGPoint a, b, x;
    GetOutlineEndPnt(a, 0, 1);
    GetOutlineEndPnt(b, 1, 1);
    double dSplit = a.dDist(b) / 2.0;
    if (bGetRoofPointOverSegment(pDoc, a, b, x, this))
        dSplit = a.dDist(CGLine(a, b).GetFootPnt(x));
    return dLength < dSplit ? d1 : d0;
}
