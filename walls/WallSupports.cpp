#include "walls/WallSupports.h"

namespace wallsupports {
void (*g_pfnRefresh)(CRObject*) = nullptr;
void (*g_pfnInvalidate)(CKapDoc*, CRObject*) = nullptr;
void (*g_pfnRegroup)(CKapDoc*, CRObject*) = nullptr;
}

void vRefreshWallSupports(CRObject* pWall)
{
    if (wallsupports::g_pfnRefresh != nullptr && pWall != nullptr)
        wallsupports::g_pfnRefresh(pWall);
}

void vSetRefreshWallSupportsHook(void (*pfn)(CRObject* pWall)) { wallsupports::g_pfnRefresh = pfn; }

void vInvalidateTrussesOnWall(CKapDoc* pDoc, CRObject* pWall)
{
    if (wallsupports::g_pfnInvalidate != nullptr && pDoc != nullptr && pWall != nullptr)
        wallsupports::g_pfnInvalidate(pDoc, pWall);
}

void vSetInvalidateTrussesOnWallHook(void (*pfn)(CKapDoc*, CRObject*)) { wallsupports::g_pfnInvalidate = pfn; }

void vRegroupTrussMarksAtWall(CKapDoc* pDoc, CRObject* pWall)
{
    if (wallsupports::g_pfnRegroup != nullptr && pDoc != nullptr && pWall != nullptr)
        wallsupports::g_pfnRegroup(pDoc, pWall);
}

void vSetRegroupTrussMarksAtWallHook(void (*pfn)(CKapDoc*, CRObject*)) { wallsupports::g_pfnRegroup = pfn; }
