#pragma once

#include <cstdint>
#include <map>

#include <QByteArray>

#include "seat/winapi/imaging/images/GpImage.h"

// Picture properties of JPEG files, the EXIF block, through libexif. Values are kept as GDI+ keeps them:
// little-endian, whatever the file's byte order. The main, EXIF and GPS directories are read (the
// thumbnail's is not); the EXIF types GDI+ has no type for become its nearest (signed byte: byte, signed
// short: short, float and double: undefined).

// The properties of the EXIF block of a JPEG file, none when it has none or it cannot be read.
std::map<uint32_t, GpImageProperty> ReadExifProperties(const QByteArray& jpeg);

// Puts the properties into the JPEG file as its EXIF block, after the JFIF header: each in the directory
// its tag belongs to (main, EXIF or GPS; a tag libexif does not know goes into the main one). Our own
// tags (frame delays, loop counts: 0x5000 to 0x5FFF) are not EXIF and are left out; with nothing else
// the file is left as it is. ValueOverflow when the block would not fit a JPEG segment (64 KB).
GpStatus WriteExifProperties(const std::map<uint32_t, GpImageProperty>& properties, QByteArray& jpeg);

// The bytes one value of a property type takes, 0 for a type GDI+ does not have.
int PropertyTypeSize(uint16_t type);
