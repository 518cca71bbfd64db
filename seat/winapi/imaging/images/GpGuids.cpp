/*
 * Builds the fixed GDI+ GUIDs and converts GUIDs to and from their braced text form. MakeGuid
 * packs the last eight bytes from one 64-bit number, highest byte first. The format and encoder
 * families share everything except the first group. StringFromGuid and GuidFromString use one byte
 * order: the first three groups most significant byte first, then the eight bytes as stored.
 */
#include "seat/winapi/imaging/images/GpGuids.h"

namespace {

constexpr Guid MakeGuid(uint32_t d1, uint16_t d2, uint16_t d3, uint64_t d4)
{
    Guid g;
    g.Data1 = d1;
    g.Data2 = d2;
    g.Data3 = d3;
    for (int i = 0; i < 8; ++i) {
        // For example, Data4[0] takes bits 56 to 63 of d4 and Data4[7] takes bits 0 to 7.
        g.Data4[i] = static_cast<uint8_t>(d4 >> (56 - 8 * i));
    }
    return g;
}

// The image formats share one GUID family that differs only in the first group.
constexpr Guid ImageFormat(uint32_t first)
{
    return MakeGuid(first, 0x0728, 0x11D3, 0x9D7B0000F81EF32EULL);
}

constexpr Guid Encoder(uint32_t first)
{
    return MakeGuid(first, 0x1A04, 0x11D3, 0x9A730000F81EF32EULL);
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

} // namespace

namespace GpGuids {

const Guid ImageFormatMemoryBmp = ImageFormat(0xB96B3CAA);
const Guid ImageFormatBmp = ImageFormat(0xB96B3CAB);
const Guid ImageFormatJpeg = ImageFormat(0xB96B3CAE);
const Guid ImageFormatPng = ImageFormat(0xB96B3CAF);
const Guid ImageFormatGif = ImageFormat(0xB96B3CB0);
const Guid ImageFormatIcon = ImageFormat(0xB96B3CB5);
const Guid ImageFormatTiff = ImageFormat(0xB96B3CB1);
const Guid ImageFormatWmf = ImageFormat(0xB96B3CAD);

const Guid FrameDimensionTime = MakeGuid(0x6AEDBD6D, 0x3FB5, 0x418A, 0x83A67F45229DC872ULL);
const Guid FrameDimensionPage = MakeGuid(0x7462DC86, 0x6180, 0x4C7E, 0x8E3FEE7333A7A483ULL);

const Guid BmpEncoder = Encoder(0x557CF400);
const Guid JpegEncoder = Encoder(0x557CF401);
const Guid PngEncoder = Encoder(0x557CF406);
const Guid GifEncoder = Encoder(0x557CF402);
const Guid TiffEncoder = Encoder(0x557CF405);
const Guid IconEncoder = Encoder(0x557CF407);

const Guid EncoderQuality = MakeGuid(0x1D5BE4B5, 0xFA4A, 0x452D, 0x9CDD5DB35105E7EBULL);
const Guid EncoderSaveFlag = MakeGuid(0x292266FC, 0xAC40, 0x47BF, 0x8CFCA85B89A655DEULL);

} // namespace GpGuids

int StringFromGuid(const Guid& guid, char16_t* buffer, int size)
{
    // 38 characters of text plus the terminator make 39. This is also the count returned on
    // success.
    if (!buffer || size < 39) {
        return 0;
    }
    // The digits in the order they are printed: the three little-endian groups as numbers, then the bytes.
    uint8_t bytes[16];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(guid.Data1 >> (24 - 8 * i));
    }
    bytes[4] = static_cast<uint8_t>(guid.Data2 >> 8);
    bytes[5] = static_cast<uint8_t>(guid.Data2);
    bytes[6] = static_cast<uint8_t>(guid.Data3 >> 8);
    bytes[7] = static_cast<uint8_t>(guid.Data3);
    for (int i = 0; i < 8; ++i) {
        bytes[8 + i] = guid.Data4[i];
    }
    static const char16_t digits[] = u"0123456789ABCDEF";
    int out = 0;
    buffer[out++] = u'{';
    for (int i = 0; i < 16; ++i) {
        // Dashes go before bytes 4, 6, 8 and 10, which splits the 32 digits into groups of 8, 4,
        // 4, 4 and 12.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            buffer[out++] = u'-';
        }
        buffer[out++] = digits[bytes[i] >> 4];
        buffer[out++] = digits[bytes[i] & 0xF];
    }
    buffer[out++] = u'}';
    buffer[out++] = 0;
    return out;
}

bool GuidFromString(const char16_t* text, Guid* guid)
{
    if (!guid) {
        return false;
    }
    *guid = Guid();
    if (!text) {
        return false;
    }
    uint8_t bytes[16] = {};
    int pos = 0;
    if (text[pos++] != u'{') {
        return false;
    }
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            if (text[pos++] != u'-') {
                return false;
            }
        }
        const int high = HexValue(text[pos]);
        // The second digit is read only when the first is a hex digit. A terminator is not a hex
        // digit, so the scan never goes past the end of a short string.
        const int low = high < 0 ? -1 : HexValue(text[pos + 1]);
        if (low < 0) {
            return false;
        }
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
        pos += 2;
    }
    // The closing brace must be followed directly by the terminator; any trailing text fails.
    if (text[pos] != u'}' || text[pos + 1] != 0) {
        return false;
    }
    guid->Data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    guid->Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    guid->Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i) {
        guid->Data4[i] = bytes[8 + i];
    }
    return true;
}
