// The support points a member bears on, as the bracing and load code asks
// for them, and the bracing record's value at the member's ends.
#include "truss/Truss.h"

#include "app/DesignRunRecord.h"
#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "loads/RSupportData.h"

double dGetSupportWidth(const CObject* pSupport, const CGPoint& p)
{
    constexpr double dDefault = 400.0;
    const auto* pTruss = dynamic_cast<const CRTruss*>(pSupport);
    if (pTruss == nullptr)
        return dDefault;
    const int nId = p.dDist(pTruss->m_Pnt[0]) < p.dDist(pTruss->m_Pnt[1]) ? 1 : 2;
    const double d = pTruss->m_Bracing.dGetItemDouble(nId);
    return d == 0.0 ? dDefault : d;
}

void CRTruss::vGetSupportPnts(CKapDoc* pDoc, const CGPointArray* pGiven, CGPointArray& aResult)
{
    // An automatic design run asks again and again while the layout stays.
    if (pGiven == nullptr && pDoc != nullptr)
    {
        CDesignRunRecord* pRun = pGetDesignRunRecord(pDoc);
        if (pRun->bIsRunActive() && !pRun->bIsComputing())
        {
            aResult.Copy(*pRun->pGetSupportPoints(this));
            return;
        }
    }
    aResult.RemoveAll();
    CGPointArray aCollected;
    vGetWallSupportsEx(pDoc, aCollected, nullptr, nullptr, false, nullptr);
    CGPointArray aObjects;
    vGetObjectSupports(pDoc, aCollected, aObjects, nullptr);
    aCollected.Append(aObjects);
    CGPointArray aEnds;
    if (pGiven != nullptr)
        aEnds.Copy(*pGiven);
    else
    {
        vGetEndSupports(pDoc, aEnds, 0);
        aEnds.vSortSegments();
    }
    // What a wall or fire wall already holds is no second support.
    CRSupportDataAr aData;
    vBuildSupportData(pDoc, aEnds, aData);
    aData.vRemoveTouching(aCollected);
    aData.vGetPoints(aCollected);
    aResult.Copy(aCollected);
    aResult.vSortSegments();
}
