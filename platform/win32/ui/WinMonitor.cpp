/*
 * Answers the Win32 monitor calls from the toolkit's screen list. Each call first makes sure the
 * toolkit exists, then turns a handle into a screen or a screen into a handle through the two
 * kvMonitor helpers. No state is kept here: the list is read afresh each time, so a handle means
 * the same screen only while the list keeps its order.
 */
#include "platform/win32/ui/WinMonitor.h"

#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

namespace kvMonitor {

// A monitor handle is the screen's place in the toolkit's list, plus one.
QScreen* screenOf(HMONITOR hMon)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Counting from one leaves 0 for the null handle, which fails the range check as a stale
    // number past the end does.
    const intptr_t n = reinterpret_cast<intptr_t>(hMon);
    return n >= 1 && n <= screens.size() ? screens[int(n - 1)] : nullptr;
}

HMONITOR handleOf(QScreen* pScreen)
{
    const int n = pScreen ? int(QGuiApplication::screens().indexOf(pScreen)) : -1;
    return n < 0 ? nullptr : reinterpret_cast<HMONITOR>(intptr_t(n + 1));
}

} // namespace kvMonitor

HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags)
{
    kvui::ensureToolkit();
    if (QWidget* w = kvui::widgetOf(hWnd))
        if (HMONITOR h = kvMonitor::handleOf(w->screen()))
            return h;
    if (dwFlags & (MONITOR_DEFAULTTOPRIMARY | MONITOR_DEFAULTTONEAREST))
        return kvMonitor::handleOf(QGuiApplication::primaryScreen());
    return nullptr;
}

BOOL GetMonitorInfo(HMONITOR hMon, LPMONITORINFO lpmi)
{
    if (!lpmi || lpmi->cbSize != sizeof(MONITORINFO))
        return FALSE;
    kvui::ensureToolkit();
    QScreen* pScreen = kvMonitor::screenOf(hMon);
    if (!pScreen)
        return FALSE;
    // QRect::right() is left + width - 1, while a RECT's right and bottom lie just outside: a 1920
    // wide screen at 0 ends at 1920, not 1919.
    auto toRect = [](const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; };
    lpmi->rcMonitor = toRect(pScreen->geometry());
    lpmi->rcWork = toRect(pScreen->availableGeometry());
    lpmi->dwFlags = pScreen == QGuiApplication::primaryScreen() ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

HRESULT GetScaleFactorForMonitor(HMONITOR hMon, DEVICE_SCALE_FACTOR* pScale)
{
    if (!pScale)
        return E_INVALIDARG;
    *pScale = DEVICE_SCALE_FACTOR_INVALID;
    kvui::ensureToolkit();
    QScreen* pScreen = kvMonitor::screenOf(hMon);
    if (!pScreen)
        return E_INVALIDARG;
    // The primary screen answers with the test driver's DPI when it set one.
    UINT nDpi = kvui::dpiOfWidget(nullptr);
    if (pScreen != QGuiApplication::primaryScreen()) {
        // Logical DPI leaves out the pixel ratio, so 96 at ratio 1.5 counts as 144.
        const double d = pScreen->logicalDotsPerInch() * pScreen->devicePixelRatio();
        nDpi = d > 0 ? UINT(d + 0.5) : 96;
    }
    static const DEVICE_SCALE_FACTOR s_steps[] = {
        SCALE_100_PERCENT, SCALE_120_PERCENT, SCALE_125_PERCENT, SCALE_140_PERCENT, SCALE_150_PERCENT,
        SCALE_160_PERCENT, SCALE_175_PERCENT, SCALE_180_PERCENT, SCALE_200_PERCENT, SCALE_225_PERCENT,
        SCALE_250_PERCENT, SCALE_300_PERCENT, SCALE_350_PERCENT, SCALE_400_PERCENT, SCALE_450_PERCENT,
        SCALE_500_PERCENT};
    // Adding 48, half of 96, rounds to the nearest percent: 144 DPI gives 150.
    const int nPercent = int((nDpi * 100 + 48) / 96);
    DEVICE_SCALE_FACTOR best = SCALE_100_PERCENT;
    // A tie keeps the smaller step, as the steps ascend and the comparison is strict: 106 DPI is
    // 110 percent, equally far from 100 and 120, and stays at 100.
    for (DEVICE_SCALE_FACTOR step : s_steps)
        if (std::abs(int(step) - nPercent) < std::abs(int(best) - nPercent))
            best = step;
    *pScale = best;
    return S_OK;
}
