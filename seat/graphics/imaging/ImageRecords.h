#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>

// Records of the Image class. GUIDs are registry-form texts.

struct ImagePropertyItem
{
    int32_t Id = 0;     // the GDI+ property tag
    int32_t Length = 0; // bytes in Value
    int32_t Type = 0;   // the GDI+ property type code
    QByteArray Value;
};

struct ImagePalette
{
    int32_t Flags = 0;
    int32_t Count = 0;
    std::vector<int32_t> Entries; // ARGB colours
};

// One installed encoder as GDI+ lists it.
struct ImageCodecRecord
{
    QByteArray Clsid;
    QByteArray FormatId;
    QByteArray CodecName;
    QByteArray DllName;
    QByteArray FormatDescription;
    QByteArray FilenameExtension;
    QByteArray MimeType;
    int32_t Flags = 0;
    int32_t Version = 0;
    int32_t SigCount = 0;
    int32_t SigSize = 0;
    QByteArray SigPattern;
    QByteArray SigMask;
};

// One encoder parameter: its GUID, how many values of which type, and the values packed as GDI+ expects
// them (type 1 byte, 2 ASCII, 3 short, 4 long, 5 rational, 6 long range, 7 undefined, 8 rational range).
struct EncoderParamItem
{
    QByteArray Guid;
    int32_t NumberOfValues = 0;
    int32_t Type = 0;
    QByteArray Value;
};

struct EncoderParamSet
{
    int32_t Count = 0;
    std::vector<EncoderParamItem> Items;
};

// Bytes one value of an encoder parameter type takes (0 for an unknown type).
int32_t EncoderValueBytes(int32_t type);
