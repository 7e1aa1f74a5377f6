/*
 * Finds the module that holds the bitmap resource and confirms it is there before the PNG loader
 * is called, so a missing picture gives FALSE without a load.
 */
#include "runtime/ToolbarPng.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/ui/BrelUtilsPngDpi.h"
#include "platform/win32/ui/WinResource.h"

BOOL bLoadToolbarPng(UINT nBitmapId, CBitmap& bitmap, CDC* pDC)
{
    HINSTANCE hModule = AfxFindResourceHandle(MAKEINTRESOURCE(nBitmapId), RT_BITMAP);
    if (hModule == nullptr || ::FindResource(hModule, MAKEINTRESOURCE(nBitmapId), RT_BITMAP) == nullptr)
        return FALSE;
    return BrelUtils::LoadPNGFromResourceResizeToDPI(hModule, nBitmapId, bitmap, pDC) ? TRUE : FALSE;
}
