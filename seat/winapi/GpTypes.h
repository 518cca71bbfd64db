#pragma once

#include <cstdint>

// The values and records of our GDI+ flat layer. The numbers are the ones GDI+ publishes (the seat's
// class library stores them in its status global and passes modes through unchanged), so they must not
// be renumbered.

enum class GpStatus : int32_t {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
    ProfileNotFound = 21,
};

// A 16-byte GUID in its usual in-memory layout (first three groups little-endian).
struct Guid
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    bool operator==(const Guid&) const = default;
};

struct GpPointF
{
    float X = 0;
    float Y = 0;
};

struct GpPoint
{
    int32_t X = 0;
    int32_t Y = 0;
};

struct GpRectF
{
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

struct GpRect
{
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

struct GpCharacterRange
{
    int32_t First = 0;
    int32_t Length = 0;
};

// Every native object of the layer derives from GpObject, so that a wrapper can hold any of them in one
// handle field and recover the typed pointer safely (dynamic_cast gives null for the wrong kind).
struct GpObject
{
    GpObject() = default;
    GpObject(const GpObject&) = default;
    GpObject& operator=(const GpObject&) = default;
    virtual ~GpObject();
};

struct GpImage;
struct GpFontCollection;
struct GpFontFamily;
struct GpFont;
struct GpStringFormat;
struct GpRegion;
struct GpPath;
struct GpMatrix;
struct GpGraphics;
using GpBitmap = GpImage; // every image of ours is a bitmap

// GDI objects that the GDI+ calls accept; the device context and the GDI region belong to the GDI layer.
struct GdiDc;
struct GdiRgn;
struct GdiFont;

// Units (GDI+ Unit).
namespace GpUnit {
constexpr int32_t World = 0;
constexpr int32_t Display = 1;
constexpr int32_t Pixel = 2;
constexpr int32_t Point = 3;
constexpr int32_t Inch = 4;
constexpr int32_t Document = 5;
constexpr int32_t Millimeter = 6;
} // namespace GpUnit

// Font style bits (GDI+ FontStyle).
namespace GpFontStyle {
constexpr int32_t Regular = 0;
constexpr int32_t Bold = 1;
constexpr int32_t Italic = 2;
constexpr int32_t Underline = 4;
constexpr int32_t Strikeout = 8;
} // namespace GpFontStyle

// Region combine modes (GDI+ CombineMode).
namespace GpCombineMode {
constexpr int32_t Replace = 0;
constexpr int32_t Intersect = 1;
constexpr int32_t Union = 2;
constexpr int32_t Xor = 3;
constexpr int32_t Exclude = 4;
constexpr int32_t Complement = 5;
} // namespace GpCombineMode
