#pragma once

#include <QTransform>

#include "platform/gdiplus/GpTypes.h"

// The part of a GDI+ Graphics that the image, font and region calls read: the bitmap it draws on and
// its resolution. The drawing surface builds its drawing state on top of it.
struct GpGraphics : GpObject
{
    GpImage* image = nullptr; // the bitmap drawn on, for a graphics made from an image
    float dpiX = 96;
    float dpiY = 96;
    QTransform world;
    int32_t pageUnit = 1; // display
    float pageScale = 1;
};

// A graphics that draws on a bitmap; refused for indexed bitmaps, which cannot be drawn on.
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
