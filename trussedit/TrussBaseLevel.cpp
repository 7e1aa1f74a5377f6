/*
 * Finds a member's base level by cutting the wall outlines with the member's line and keeping the
 * lowest wall top met at the cuts.
 */
#include "trussedit/TrussBaseLevel.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "truss/Truss.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

double dGetTrussBaseLevel(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return 0.0;
    // With the flag at 0, or without a document, the stored level is the answer and no wall is
    // looked at.
    if (pTruss->m_bSupportLevelRelative == 0 || pDoc == nullptr)
        return pTruss->m_dSupportLevel;
    const CGLine line(pTruss->m_Pnt[0], pTruss->m_Pnt[1]);
    bool bFound = false;
    double dLowest = 0.0;
    CRWallAr* pWalls = pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(pWalls->GetAt(i));
        if (pWall == nullptr)
            continue;
        CGPoint c[4];
        pWall->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
        CGPointArray aOutline, aCuts;
        for (const CGPoint& p : c)
            aOutline.Add(p);
        aOutline.bCutLine(line, aCuts, TRUE);
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            const double z = pWall->dGetZAtPnt(CRWall::LEVEL_UPPER, aCuts[k]);
            if (!bFound || z < dLowest)
                dLowest = z;
            bFound = true;
        }
    }
    // A stored level of 10 over cuts at 270 and 250 gives 10 + 250 = 260.
    return pTruss->m_dSupportLevel + (bFound ? dLowest : 0.0);
}
