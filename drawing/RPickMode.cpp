#include "drawing/RPickMode.h"

#include <cmath>

#include "views/KapView.h"

void CRPickMode::vUpdateRange()
{
    if (CKapView* pView = pGetActiveKapView())
    {
        const CGRect rc = pView->rcGetVisibleWorld();
        vUpdateRange(std::fabs(rc.top - rc.bottom));
    }
}
