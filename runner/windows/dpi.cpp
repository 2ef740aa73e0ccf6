/*
 * Reads a monitor's effective DPI, falling back to the screen's horizontal density and then to 96,
 * so the result is never zero.
 */
#include "dpi.h"

#include <shellscalingapi.h>

UINT dpiMonitor(HMONITOR monitor)
{
    UINT x = 0, y = 0;
    if (monitor && SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) && x > 0)
        return x;
    const HDC ecran = GetDC(nullptr);
    const int dpi = ecran ? GetDeviceCaps(ecran, LOGPIXELSX) : 0;
    if (ecran)
        ReleaseDC(nullptr, ecran);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}
