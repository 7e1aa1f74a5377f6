// Monitors and their scale factors: which screen shows a window, and how
// much the desktop enlarges what is drawn on it.
#pragma once

#include "platform/win32/WinTypes.h"

#define MONITOR_DEFAULTTONULL 0x00000000u
#define MONITOR_DEFAULTTOPRIMARY 0x00000001u
#define MONITOR_DEFAULTTONEAREST 0x00000002u

// The steps the desktop offers, in percent.
enum DEVICE_SCALE_FACTOR
{
    DEVICE_SCALE_FACTOR_INVALID = 0,
    SCALE_100_PERCENT = 100,
    SCALE_120_PERCENT = 120,
    SCALE_125_PERCENT = 125,
    SCALE_140_PERCENT = 140,
    SCALE_150_PERCENT = 150,
    SCALE_160_PERCENT = 160,
    SCALE_175_PERCENT = 175,
    SCALE_180_PERCENT = 180,
    SCALE_200_PERCENT = 200,
    SCALE_225_PERCENT = 225,
    SCALE_250_PERCENT = 250,
    SCALE_300_PERCENT = 300,
    SCALE_350_PERCENT = 350,
    SCALE_400_PERCENT = 400,
    SCALE_450_PERCENT = 450,
    SCALE_500_PERCENT = 500,
};

// The screen showing the window; for a null or unknown window null, or the
// primary screen with MONITOR_DEFAULTTOPRIMARY / MONITOR_DEFAULTTONEAREST.
HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags);
#define MONITORINFOF_PRIMARY 0x00000001u

struct MONITORINFO
{
    DWORD cbSize;
    RECT rcMonitor;
    // Without the desktop's panels and docks.
    RECT rcWork;
    DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;

// The screen's rectangles in desktop coordinates; FALSE for an unknown
// monitor or a size that is not the structure's.
BOOL GetMonitorInfo(HMONITOR hMon, LPMONITORINFO lpmi);

// The step nearest to the screen's DPI (the test driver's DPI when it set
// one); E_INVALIDARG for an unknown monitor or no place for the result.
HRESULT GetScaleFactorForMonitor(HMONITOR hMon, DEVICE_SCALE_FACTOR* pScale);
