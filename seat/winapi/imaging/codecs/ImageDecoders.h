#pragma once

#include <QByteArray>
#include <QImage>

#include "seat/winapi/imaging/images/GpImage.h"

// Decodes a whole picture file into an image, chosen by the file's signature: PNG and JPEG with libpng
// and libjpeg, BMP and icons with Qt's readers, GIF (see GifDecoding), TIFF with libtiff, and Windows
// metafiles played by libwmf. Anything else is UnknownImageFormat.
GpStatus DecodeImage(const QByteArray& bytes, GpImage& image);

// A picture in one of the Qt formats that have a GDI+ pixel format; others become 32-bit (A)RGB.
QImage WithKnownFormat(const QImage& image);
