// The utility library's bitmap helpers: toolbar and button pictures kept as
// PNG resources, and the grey look of a disabled command.
#pragma once

#include "platform/win32/WinTypes.h"

class CBitmap;

namespace BrelUtils {

// Loads the PNG resource nResourceId of hModule into bitmap as a 32-bit
// bitmap with its alpha channel (a bitmap the object already held is freed).
// False when the module has no such resource or its bytes are not a PNG.
bool LoadPNGFromResource(HMODULE hModule, UINT nResourceId, CBitmap& bitmap);
// Turns hBitmap (the bitmap selected into hDC when null) grey in place for
// the disabled look; size, format and transparency stay.
void ConvertToDisabled(HBITMAP hBitmap, HDC hDC);

} // namespace BrelUtils
