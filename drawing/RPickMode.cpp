#include "drawing/RPickMode.h"

#include <cmath>

#include "platform/afx/AfxArchive.h"
#include "views/KapView.h"

IMPLEMENT_SERIAL(CRPickMode, CObject, 1)

void CRPickMode::vComputeRange()
{
    // The program has no 3D view that could answer for its visible height,
    // so only the plan view sets the range.
    if (CKapView* pView = pGetActiveKapView())
    {
        const CGRect rc = pView->rcGetVisibleWorld();
        vUpdateRange(std::fabs(rc.top - rc.bottom));
    }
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
    nMode = bMode;
}
