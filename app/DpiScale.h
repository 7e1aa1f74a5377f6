// Sizes and system metrics for the DPI of the main window's monitor.
#pragma once

double dGetDpiScale();
int nScaleByDpi(int nPixels);
int nGetSystemMetricsDpi(int nIndex);
unsigned int nGetDpi();
