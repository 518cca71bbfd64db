#pragma once

#include <QByteArray>
#include <QImage>

#include "seat/winapi/GpTypes.h"

// PNG through libpng's simplified API. Pictures with alpha (or a transparent colour) decode to 32-bit
// ARGB, the others to 24-bit RGB.
struct DecodedPicture
{
    QImage image;
    float dpiX = 96;
    float dpiY = 96;
    bool realDpi = false;
    uint32_t colourFlags = 0;
};

GpStatus DecodePng(const QByteArray& bytes, DecodedPicture& picture);
// The picture as PNG: RGBA when it has alpha, RGB otherwise.
GpStatus EncodePng(const QImage& image, QByteArray& png);
