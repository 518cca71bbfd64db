#pragma once

#include <QByteArray>

#include "seat/winapi/imaging/images/GpImage.h"

// Windows metafiles (WMF, with or without the placeable header) through libwmf: the player reads the
// records and calls our device layer, which draws each call with QPainter into a picture of the
// metafile's size at 96 dots per inch, transparent where nothing is drawn. Lines, shapes, arcs, pies and
// chords, polygons, rectangles of regions, text (GBK), bitmaps and flood fills are drawn with the pen,
// brush, font and colours the player reports, and rectangles in the pattern, black, white and the two
// inverting raster operations; the other raster operations are not drawn.
//
// True for bytes that start like a metafile.
bool LooksLikeWmf(const QByteArray& bytes);
// The picture becomes the one frame of the image, whose format is WMF. A damaged file is GenericError.
GpStatus DecodeWmf(const QByteArray& bytes, GpImage& image);
