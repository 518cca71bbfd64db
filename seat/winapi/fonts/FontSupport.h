#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "seat/winapi/fonts/FontResolver.h"
#include "seat/winapi/fonts/GpFont.h"

// What the family and font calls share: the design metrics of a family and the making of families.

struct FamilyMetrics
{
    uint16_t emHeight = 0;
    uint16_t cellAscent = 0;
    uint16_t cellDescent = 0;
    uint16_t lineSpacing = 0;
};

// Fonts are opened through Qt's font database, which needs a QGuiApplication.
bool HasGuiApplication();

// The design metrics as GDI+ reports them for TrueType fonts: the em square, the Windows ascent and
// descent of the OS/2 table, and the larger of their sum and the horizontal header's line height.
// GdiplusNotInitialized without a QGuiApplication.
GpStatus MetricsOf(const QString& qtFamily, int32_t style, FamilyMetrics* metrics);

// A new family for a resolved face, or FontFamilyNotFound (and null) for none.
GpStatus NewFontFamily(const std::optional<FontResolver::Family>& resolved, GpFontFamily** family);
