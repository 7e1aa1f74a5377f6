/*
 * Scales sizes to a window's DPI, which GetDPI supplies to the other helpers.
 */
#include "platform/brelutils/ui/BrelUtilsDpi.h"

#include "platform/win32/ui/WinUser.h"

namespace BrelUtils {

UINT GetDPI(HWND hWnd)
{
    const UINT nDpi = hWnd ? GetDpiForWindow(hWnd) : GetDpiForSystem();
    return nDpi ? nDpi : 96;
}

int GetSystemMetrics(int nIndex, HWND hWnd)
{
    return GetSystemMetricsForDpi(nIndex, GetDPI(hWnd));
}

int DPIFix(int nValue, HWND hWnd)
{
    const long long nScaled = static_cast<long long>(nValue) * GetDPI(hWnd);
    // Half the divisor rounds away from zero: 5 at 144 DPI gives 8, -5 gives -8.
    return int((nScaled + (nScaled >= 0 ? 48 : -48)) / 96);
}

} // namespace BrelUtils
