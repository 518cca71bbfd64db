#pragma once

#include <vector>

#include <QByteArray>
#include <QImage>

#include "seat/winapi/imaging/images/GpImage.h"

// TIFF through libtiff, in memory. Decoding counts the pages (a frame each, in the page dimension, at most
// 1,000) and reads the first one as 8-bit RGB, or ARGB when the file has alpha, with its resolution; a later
// page is read when it is chosen. Encoding writes one page per picture,
// LZW-compressed RGB (RGBA for pictures with alpha) at the resolution given.
GpStatus DecodeTiff(const QByteArray& bytes, GpImage& image);
GpStatus EncodeTiff(const std::vector<QImage>& pages, float dpiX, float dpiY, QByteArray& tiff);
