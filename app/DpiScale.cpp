/*
 * Asks for the DPI of the main window anew on each call, so that results follow the window to
 * another monitor.
 */
#include "app/DpiScale.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"

namespace kvdpiscale {
// Without a main window (start-up, tests) the primary screen's DPI counts.
HWND hMainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? pMain->GetSafeHwnd() : nullptr;
}
} // namespace kvdpiscale

double dGetDpiScale() { return BrelUtils::GetDPI(kvdpiscale::hMainWindow()) / 96.0; }

// Multiplies in 64 bits before dividing and drops the fraction: 5 pixels at 120 DPI give 6.
int nScaleByDpi(int nPixels) { return (int)(nPixels * (long long)BrelUtils::GetDPI(kvdpiscale::hMainWindow()) / 96); }

int nGetSystemMetricsDpi(int nIndex) { return BrelUtils::GetSystemMetrics(nIndex, kvdpiscale::hMainWindow()); }

unsigned int nGetDpi() { return BrelUtils::GetDPI(kvdpiscale::hMainWindow()); }
