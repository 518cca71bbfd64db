#pragma once

#include <QByteArray>
#include <QImage>

// A BMP file of a picture, bottom row first: 1 and 8 bits per pixel with their palette for indexed
// pictures, 32 bits (alpha kept in the fourth byte) for pictures with alpha, 24 bits for the rest.
QByteArray EncodeBmp(const QImage& image, float dpiX, float dpiY);
