/*
 * Answers questions about roof lines and trusses by scanning the lists the caller passes in,
 * without changing the model. A null surface, beam or truss gives null or false, and so does a
 * scan that finds no match.
 */
#include "trussedit/LookerQueries.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "floor/RInfillSection.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/CollectSurfaces.h"
#include "views/DegMath.h"

#include <cmath>

CRRoofSurfaceLine* pFindLevelLineAt(CRRoofSurface* pSurface, const CGPoint& p, double& dDir)
{
    if (pSurface == nullptr)
        return nullptr;
    for (int i = 0; i < pSurface->nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
        // Ends may differ in height by up to 0.1: heights 2400.00 and 2400.05 still count as
        // level, 2400 and 2401 do not.
        if (pLine == nullptr || std::fabs(pLine->m_Pnt1.z - pLine->m_Pnt2.z) > 0.1)
            continue;
        if (pLine->m_Pnt1.bNear2D(p))
        {
            dDir = dGetAngle(pLine->m_Pnt1, pLine->m_Pnt2);
            return pLine;
        }
        if (pLine->m_Pnt2.bNear2D(p))
        {
            // The angle is taken from the second end here, so dDir still leads away from p. When
            // no line matches, dDir keeps the caller's value.
            dDir = dGetAngle(pLine->m_Pnt2, pLine->m_Pnt1);
            return pLine;
        }
    }
    return nullptr;
}

bool bIsInfillBoundary(const CRTruss* pA, const CRTruss* pB)
{
    if (pA == nullptr || pB == nullptr)
        return false;
    // Only pA's sections are searched, and one and the same section must use both trusses.
    for (INT_PTR i = 0; i < pA->m_arInfillSections.GetSize(); ++i)
        if (const CRInfillSection* p = pA->m_arInfillSections[i]; p != nullptr && p->bUsesTruss(pA) && p->bUsesTruss(pB))
            return true;
    return false;
}

CRTruss* pGetNearestValleyTruss(const CRTrussAr& aTrusses, const CRTruss* pBeam)
{
    if (pBeam == nullptr)
        return nullptr;
    CGLine beam;
    pBeam->GetLine(beam);
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* p = aTrusses.pGetTruss(i);
        if (p == nullptr || p == pBeam || p->m_Type.m_nFamily != 0 || p->m_Type.m_nVariant != 4)
            continue;
        CGLine line;
        p->GetLine(line);
        if (!kvsurfgeom::bParallelDirs(line.dGetAngle(), beam.dGetAngle(), 0.005))
            continue;
        const double d = dDistSegments(line.m_ptStart, line.m_ptEnd, beam.m_ptStart, beam.m_ptEnd);
        // The strict comparison keeps the earlier truss when two are equally near, and the null
        // test lets the first candidate in whatever its distance.
        if (pBest == nullptr || d < dBest)
        {
            pBest = p;
            dBest = d;
        }
    }
    return pBest;
}
