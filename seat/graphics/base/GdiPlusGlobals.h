#pragma once

#include <cstdint>

#include <QByteArray>

#include "seat/winapi/fonts/GpStartup.h"

// The class library's globals, one each for the whole seat program (window thread only).

// The status of the most recent GDI+ call of any wrapper: 0 Ok, 1 GenericError, 2 InvalidParameter, ...
extern int32_t LastGdiPlusStatus;
// Failure messages of the drawing surface's GDI methods and of window subclassing, appended in order (GBK).
extern QByteArray ErrorLogText;
// The token of the library's own GDI+ start-up; null until InitGdiPlusClasses has run.
extern GdiplusToken GdiPlusStartupToken;

// Starts GDI+ for the class library, once however often it is called. Called by the program entry.
void InitGdiPlusClasses();
