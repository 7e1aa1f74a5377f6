// The links from lower subsystems up to the classes that answer them (the
// object base asks for wall and truss outlines, the object arrays for the
// place of an opening, and so on). The program installs them once, first
// thing at start-up, so that nothing depends on who asked first.
#include "app/KapAppHooks.h"

#include "app/KapDocDraw.h"
#include "bracing/RBrace.h"
#include "core/GPoint.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "drawing/RMLine.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "walls/ROpening.h"
#include "walls/ROuterSupport.h"
#include "walls/RWall.h"

namespace kvapphooks
{
// A wall gives the four corners of its whole outline, a truss its plan
// outline; other objects have none.
void vObjectOutline(CRObject* pObject, CGPointArray& aOutline)
{
    if (pObject == nullptr)
        return;
    if (pObject->nIsType(2))
        if (auto* pWall = dynamic_cast<CRWall*>(pObject))
        {
            CGPoint aCorners[4];
            pWall->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
            for (const CGPoint& p : aCorners)
                aOutline.Add(p);
            return;
        }
    if (pObject->nIsType(4))
        if (auto* pTruss = dynamic_cast<CRTruss*>(pObject))
        {
            CGPoint aPoints[6];
            int nCount = 0;
            pTruss->vGetPlanOutline(aPoints, &nCount);
            for (int i = 0; i < nCount && i < 6; ++i)
                aOutline.Add(aPoints[i]);
        }
}

// The smallest station along the line of the points of the opening's outline.
double dOpeningStation(const CGLine& line, CRObject* pObject)
{
    auto* pOpening = dynamic_cast<CROpening*>(pObject);
    if (pOpening == nullptr)
        return 0.0;
    CGPointArray aOutline;
    pOpening->vGetOutline(aOutline);
    double dMin = 0.0;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const double d = line.dGetStation(aOutline[i]);
        if (i == 0 || d < dMin)
            dMin = d;
    }
    return dMin;
}

bool bIsPlywoodBraceObject(CRObject* pObject)
{
    auto* pBrace = dynamic_cast<CRBrace*>(pObject);
    return pBrace != nullptr && pBrace->bIsPlywood();
}

void vTrussSupportPnts(CKapDoc* pDoc, CRTruss* pTruss, CGPointArray& aResult)
{
    pTruss->vGetSupportPnts(pDoc, nullptr, aResult);
}
} // namespace kvapphooks

void vInstallProgramHooks()
{
    using namespace kvapphooks;
    vSetObjectOutlineHook(&vObjectOutline);
    vSetOpeningStationHook(&dOpeningStation);
    vSetRemoveInvalidDimLinesHook(&vRemoveInvalidMLines);
    vSetPlywoodBraceTest(&bIsPlywoodBraceObject);
    vSetTrussSupportPntsHook(&vTrussSupportPnts);
}
