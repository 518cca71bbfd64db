#include "seat/graphics/base/GdiPlusGlobals.h"

int32_t LastGdiPlusStatus = 0;
QByteArray ErrorLogText;
GdiplusToken GdiPlusStartupToken = nullptr;

void InitGdiPlusClasses()
{
    GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    if (!GdiPlusStartupToken) {
        // The status is not looked at: a library that cannot start reports it at its first call.
        GdiplusStartup(&GdiPlusStartupToken, &input, nullptr);
    }
}
