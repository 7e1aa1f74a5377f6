/*
 * Derives the pick range from the height of the active plan or 3D view and archives the pick
 * settings without the ranges.
 */
#include "drawing/RPickMode.h"

#include <cmath>

#include "platform/afx/AfxArchive.h"
#include "views/KapView.h"
#include "view3d/R3DView.h"

IMPLEMENT_SERIAL(CRPickMode, CObject, 1)

void CRPickMode::vComputeRange()
{
    if (CKapView* pView = pGetActiveKapView())
    {
        const CGRect rc = pView->rcGetVisibleWorld();
        vUpdateRange(std::fabs(rc.top - rc.bottom));
        return;
    }
    // Picking in a 3D window measures against what that window shows.
    double dHeight = 0.0;
    if (CR3DView* p3DView = CR3DView::pGetActive(); p3DView != nullptr && p3DView->bGetVisibleHeight(dHeight))
        vUpdateRange(dHeight);
}

void CRPickMode::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << nPickSetting << nRangePercent << (BYTE)nMode;
        return;
    }
    BYTE bMode = 0;
    ar >> nPickSetting >> nRangePercent >> bMode;
    // The mode is archived as one BYTE but held as an int, hence the detour through bMode when
    // reading.
    nMode = bMode;
}
