/*
 * Passes refreshes to a single replaceable hook; with no hook set or a null wall, nothing happens.
 */
#include "walls/WallSupports.h"

namespace wallsupports {
void (*g_pfnRefresh)(CRObject*) = nullptr;
}

void vRefreshWallSupports(CRObject* pWall)
{
    if (wallsupports::g_pfnRefresh != nullptr && pWall != nullptr)
        wallsupports::g_pfnRefresh(pWall);
}

void vSetRefreshWallSupportsHook(void (*pfn)(CRObject* pWall)) { wallsupports::g_pfnRefresh = pfn; }
