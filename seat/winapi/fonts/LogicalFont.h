#pragma once

#include <QFont>

#include "seat/winapi/fonts/FontResolver.h"
#include "seat/winapi/fonts/GdiFont.h"

// The one reading of a GDI font description, shared by GDI text and by the GDI+ fonts made from a GDI
// font, so that both draw a description at the same size.
//
// A negative height is the em height in pixels. A positive height is the cell height, as the GDI font
// mapper reads it: the family's ascent plus descent (the same design metrics that GdipGetCellAscent and
// GdipGetCellDescent report), so the em is height x em square / (ascent + descent). 0 is the default
// height, 12 pixels. A face that is not installed (or none) falls back to the default sans-serif face.
struct LogicalFont
{
    FontResolver::Family family;
    double emPixels = 12;
    int weight = 400; // 100 to 900
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// False when not even the default face can be found.
bool ReadLogFont(const LogFontA& logFont, LogicalFont* font);

// The Qt font that draws it (pixel sizes are whole: the em is rounded, at least 1).
QFont LogicalQFont(const LogicalFont& font);
