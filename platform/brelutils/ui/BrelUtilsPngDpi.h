// PNG pictures of a resource module drawn at the size a device's DPI wants.
#pragma once

#include "platform/win32/WinTypes.h"

class CBitmap;
class CDC;

namespace BrelUtils {

// As LoadPNGFromResource, the picture then scaled smoothly by the device's
// vertical DPI over 96 (the screen's for no device); a 96-DPI device keeps
// the size the picture was drawn at.
bool LoadPNGFromResourceResizeToDPI(HMODULE hModule, UINT nResourceId, CBitmap& bitmap, CDC* pDC);

} // namespace BrelUtils
