#pragma once

#include <QByteArray>
#include <QImage>

#include "seat/winapi/imaging/codecs/PngCodec.h"

// JPEG through libjpeg: decoding into 24-bit RGB (CMYK pictures into 32-bit RGB), encoding from any
// picture at a quality from 0 to 100 with the resolution written into the JFIF header.
GpStatus DecodeJpeg(const QByteArray& bytes, DecodedPicture& picture);
GpStatus EncodeJpeg(const QImage& image, int quality, float dpiX, float dpiY, QByteArray& jpeg);
