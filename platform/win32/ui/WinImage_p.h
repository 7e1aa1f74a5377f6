// Private to the platform: bitmaps and icons as handles. Resource bitmaps and
// icons (PNG in the resource library) become images behind HBITMAP/HICON;
// the drawing layer uses the same table for the bitmaps it makes, so a
// picture control, a button image and a device context all see one kind of
// handle.
#pragma once

#include "platform/win32/WinTypes.h"

#include <QImage>

namespace kvui {

enum class ImageKind { Bitmap, Icon, Cursor };

HANDLE makeImageHandle(const QImage& image, ImageKind kind);
// The image behind a handle made here, or null.
QImage* imageOfHandle(HANDLE h);
ImageKind kindOfImageHandle(HANDLE h);
// Frees a handle made here; false for other handles.
bool freeImageHandle(HANDLE h);

// A device context keeps the painter of its image open between drawing
// calls; code that paints into an image, replaces or frees it, lets that
// painter go first (null: whatever image it is on).
void releaseKeptPainter(const QImage* pImage);
void setKeptPainterRelease(void (*pfn)(const QImage*));

} // namespace kvui
