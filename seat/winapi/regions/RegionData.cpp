/*
 * Serializes a GpRegion (its infinite flag, fill rule and painter-path elements) into a fixed
 * little-endian byte layout, and rebuilds a region from such bytes. A caller sizes its buffer with
 * RegionDataSize before WriteRegionData fills it with a 20-byte header and then one 20-byte record
 * per path element. ReadRegionData checks the header and the element count against the given size
 * before ReadElements replays the records into a fresh path. The region is assigned only after
 * every element has been accepted.
 */
#include "seat/winapi/regions/RegionData.h"

#include <cmath>
#include <cstring>

#include <QtEndian>

namespace {

constexpr char DataMagic[4] = {'C', 'R', 'G', 'N'};
constexpr uint32_t DataVersion = 1;
// Magic, version, flags, fill rule and element count: five 4-byte fields.
constexpr uint32_t DataHeaderSize = 20;
// Each record is a 4-byte type plus x and y as 8-byte doubles: 4 + 8 + 8.
constexpr uint32_t DataElementSize = 20;

void PutInt32(uint8_t* at, uint32_t value)
{
    qToLittleEndian(value, at);
}

// Copies the double's bit pattern into an integer so its byte order can be fixed like an
// integer's; GetDouble reverses the same steps.
void PutDouble(uint8_t* at, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, at);
}

double GetDouble(const uint8_t* at)
{
    const uint64_t bits = qFromLittleEndian<uint64_t>(at);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Rebuilds a path from stored elements; false when the elements do not form one.
bool ReadElements(const uint8_t* at, uint32_t count, QPainterPath& path)
{
    // The caller has already checked that count records fit in the data, so every record read here
    // stays inside it.
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* element = at + DataElementSize * i;
        const uint32_t type = qFromLittleEndian<uint32_t>(element);
        const QPointF point(GetDouble(element + 4), GetDouble(element + 12));
        // NaN and infinite coordinates are refused, so a stored path can never hand non-finite
        // points to the region code.
        if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
            return false;
        }
        if (type == QPainterPath::MoveToElement) {
            path.moveTo(point);
        } else if (type == QPainterPath::LineToElement) {
            path.lineTo(point);
        } else if (type == QPainterPath::CurveToElement && i + 2 < count) {
            const uint8_t* second = element + DataElementSize;
            const uint8_t* third = second + DataElementSize;
            if (qFromLittleEndian<uint32_t>(second) != QPainterPath::CurveToDataElement ||
                qFromLittleEndian<uint32_t>(third) != QPainterPath::CurveToDataElement) {
                return false;
            }
            path.cubicTo(point,
                         QPointF(GetDouble(second + 4), GetDouble(second + 12)),
                         QPointF(GetDouble(third + 4), GetDouble(third + 12)));
            // Skips the two data records just used, and the loop's ++i moves past them. For
            // MoveTo, CurveTo, data, data, i goes 0, 1 and then 4, which ends the loop.
            i += 2;
        } else {
            // This also rejects unknown type values and a CurveToData record with no CurveTo
            // before it.
            return false;
        }
    }
    return true;
}

} // namespace

// For a path of 3 elements this is 20 + 3 * 20 = 80 bytes.
uint32_t RegionDataSize(const GpRegion& region)
{
    return DataHeaderSize + DataElementSize * static_cast<uint32_t>(region.path.elementCount());
}

void WriteRegionData(const GpRegion& region, uint8_t* buffer)
{
    std::memcpy(buffer, DataMagic, 4);
    PutInt32(buffer + 4, DataVersion);
    PutInt32(buffer + 8, region.infinite ? 1 : 0);
    // Any fill rule other than winding is stored as 0, which reads back as OddEvenFill.
    PutInt32(buffer + 12, region.path.fillRule() == Qt::WindingFill ? 1 : 0);
    PutInt32(buffer + 16, static_cast<uint32_t>(region.path.elementCount()));
    for (int i = 0; i < region.path.elementCount(); ++i) {
        const QPainterPath::Element e = region.path.elementAt(i);
        uint8_t* at = buffer + DataHeaderSize + DataElementSize * static_cast<uint32_t>(i);
        PutInt32(at, static_cast<uint32_t>(e.type));
        PutDouble(at + 4, e.x);
        PutDouble(at + 12, e.y);
    }
}

bool ReadRegionData(const uint8_t* data, uint32_t size, GpRegion& region)
{
    // The size is checked before anything else, so the magic and header reads never run past the
    // data.
    if (size < DataHeaderSize || std::memcmp(data, DataMagic, 4) != 0 ||
        qFromLittleEndian<uint32_t>(data + 4) != DataVersion) {
        return false;
    }
    const uint32_t flags = qFromLittleEndian<uint32_t>(data + 8);
    const uint32_t fillRule = qFromLittleEndian<uint32_t>(data + 12);
    const uint32_t count = qFromLittleEndian<uint32_t>(data + 16);
    // The count is compared by division rather than as count * 20, which could overflow uint32.
    // Because size is at least the header size, the subtraction cannot wrap. For example, size 60
    // allows (60 - 20) / 20 = 2 elements.
    if (fillRule > 1 || count > (size - DataHeaderSize) / DataElementSize) {
        return false;
    }
    // The path is built in a local, so a failure leaves the caller's region untouched.
    QPainterPath path;
    path.setFillRule(fillRule == 1 ? Qt::WindingFill : Qt::OddEvenFill);
    if (!ReadElements(data + DataHeaderSize, count, path)) {
        return false;
    }
    region.path = path;
    // Only bit 0 of flags is used; any other bits are ignored.
    region.infinite = flags & 1;
    return true;
}
