#pragma once

#include "seat/winapi/GpTypes.h"

class BlockStream;

// The encoders of our GDI+ layer, a fixed table: BMP (written by us), JPEG (libjpeg), GIF (giflib), TIFF
// (libtiff), PNG (libpng) and ICO (Qt's icon writer), under the CLSIDs and format GUIDs GDI+ uses for
// them. Saving encodes the active frame. A save as GIF or TIFF with the save flag MultiFrame opens a
// multi-frame file on the image: SaveAdd adds the image's active frame, SaveAddImage another image's,
// each rewriting the whole file (in a stream, from where the save began; the stream is held until the
// file is closed), until a Flush (or LastFrame, after its frame) or the next save closes it. A GIF frame
// keeps its frame delay, and the first image's loop count is written.

struct ImageCodecInfo
{
    Guid Clsid;
    Guid FormatID;
    const char16_t* CodecName = nullptr;
    const char16_t* DllName = nullptr; // null: the encoders are built in
    const char16_t* FormatDescription = nullptr;
    const char16_t* FilenameExtension = nullptr;
    const char16_t* MimeType = nullptr;
    uint32_t Flags = 0;
    uint32_t Version = 0;
    uint32_t SigCount = 0;
    uint32_t SigSize = 0;
    const uint8_t* SigPattern = nullptr;
    const uint8_t* SigMask = nullptr;
};

namespace GpEncoderValueType {
constexpr uint32_t Byte = 1;
constexpr uint32_t Ascii = 2;
constexpr uint32_t Short = 3;
constexpr uint32_t Long = 4;
constexpr uint32_t Rational = 5;
constexpr uint32_t LongRange = 6;
constexpr uint32_t Undefined = 7;
constexpr uint32_t RationalRange = 8;
} // namespace GpEncoderValueType

struct EncoderParameter
{
    ::Guid Guid;
    uint32_t NumberOfValues = 0;
    uint32_t Type = 0;
    void* Value = nullptr;
};

// Count parameters at Parameter.
struct EncoderParameters
{
    uint32_t Count = 0;
    EncoderParameter* Parameter = nullptr;
};

GpStatus GdipGetImageEncodersSize(uint32_t* count, uint32_t* size);
// encoders receives count ImageCodecInfo followed by the texts and signatures they point at.
GpStatus GdipGetImageEncoders(uint32_t count, uint32_t size, ImageCodecInfo* encoders);

// Writes the whole file or nothing: a failed save leaves no file behind and an existing file untouched.
GpStatus
GdipSaveImageToFile(GpImage* image, const char16_t* fileName, const Guid* encoder, const EncoderParameters* parameters);
// Writes the encoded picture at the stream's position.
GpStatus
GdipSaveImageToStream(GpImage* image, BlockStream* stream, const Guid* encoder, const EncoderParameters* parameters);
// Win32Error when no multi-frame file is open on the image.
GpStatus GdipSaveAdd(GpImage* image, const EncoderParameters* parameters);
GpStatus GdipSaveAddImage(GpImage* image, GpImage* newImage, const EncoderParameters* parameters);

// The JPEG encoder lists its quality (0 to 100), GIF and TIFF their save flag (multi-frame); BMP, PNG and
// ICO list none (an empty list).
GpStatus GdipGetEncoderParameterListSize(GpImage* image, const Guid* encoder, uint32_t* size);
// buffer receives the EncoderParameters, then its parameters, then their values.
GpStatus GdipGetEncoderParameterList(GpImage* image, const Guid* encoder, uint32_t size, EncoderParameters* buffer);
