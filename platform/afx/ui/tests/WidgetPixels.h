// What a window shows on screen, for the tests that check painted pixels.
#pragma once

#include "platform/win32/ui/WinWindow_p.h"

#include <QImage>
#include <QWidget>

namespace kv_widgetpixels {

inline QImage picture(HWND hWnd)
{
    QWidget* w = kvui::widgetOf(hWnd);
    return w ? w->grab().toImage() : QImage();
}

inline COLORREF pixel(const QImage& img, int x, int y)
{
    QRgb c = img.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

} // namespace kv_widgetpixels
