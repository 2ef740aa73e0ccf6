#pragma once
// Logical pixels to the physical pixels of a monitor: a window is placed and sized in logical
// pixels (96 per inch) and scaled to the DPI of the monitor it opens on.
#include <windows.h>

// `valoare` logical pixels at `dpi`: multiplied by dpi / 96 and cut toward zero (so -10 at
// 120 DPI is -12, as 10 is 12). Exact in integers: no rounding of a floating factor.
constexpr int laDpi(int valoare, UINT dpi)
{
    return static_cast<int>(static_cast<long long>(valoare) * static_cast<long long>(dpi) / 96);
}

// The effective DPI of a monitor; the system's DPI when the monitor's cannot be read.
UINT dpiMonitor(HMONITOR monitor);
