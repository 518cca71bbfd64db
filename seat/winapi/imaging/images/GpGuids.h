#pragma once

#include "seat/winapi/GpTypes.h"

// The GUIDs GDI+ uses for image formats, frame dimensions, encoders and encoder parameters, and the
// registry-form text of a GUID ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case digits).
namespace GpGuids {

extern const Guid ImageFormatMemoryBmp;
extern const Guid ImageFormatBmp;
extern const Guid ImageFormatJpeg;
extern const Guid ImageFormatPng;
extern const Guid ImageFormatGif;
extern const Guid ImageFormatIcon;
extern const Guid ImageFormatTiff;
extern const Guid ImageFormatWmf;

extern const Guid FrameDimensionTime;
extern const Guid FrameDimensionPage;

extern const Guid BmpEncoder;
extern const Guid JpegEncoder;
extern const Guid PngEncoder;
extern const Guid GifEncoder;
extern const Guid TiffEncoder;
extern const Guid IconEncoder;

extern const Guid EncoderQuality;
extern const Guid EncoderSaveFlag;

} // namespace GpGuids

// Writes the 38-character registry form and a terminating zero into buffer (at least 39 characters).
// Returns the number of characters written including the terminator, 0 when the buffer is too small.
int StringFromGuid(const Guid& guid, char16_t* buffer, int size);

// Reads the registry form (hex digits in either case); false and a zero GUID for anything else.
bool GuidFromString(const char16_t* text, Guid* guid);
