/*
 * Allows hoist design only with an active project, the program flag and the project's truss-list
 * flag.
 */
#include "loads/RHoistLoadDesign.h"

#include "app/KapDoc.h"
#include "project/AppFlags.h"

namespace
{
constexpr int nHoistDesignFlagHd = 22;
}

bool bUseHoistDesign2021()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr && CRAppFlags::pInstance()->bGet(nHoistDesignFlagHd) && pDoc->bGetTrussListFlag();
}
