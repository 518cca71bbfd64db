/*
 * Builds and sends a wake-on-LAN packet. MacBytes accepts only six dash-separated two-digit hex
 * pairs, such as "00-1A-2B-3C-4D-5E". MagicPacket puts 6 bytes of 0xFF in front of 16 copies of
 * those 6 bytes, giving 102 bytes. SendMagicPacket sends it as one UDP datagram.
 */
#include "counter/core/seatlist/WakeOnLan.h"

#include <QHostAddress>
#include <QStringList>
#include <QUdpSocket>

namespace {

constexpr int MacLength = 6;
constexpr int MacRepeats = 16;

bool IsHexPair(QStringView part)
{
    if (part.size() != 2)
        return false;
    for (QChar c : part) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

int HexDigitValue(QChar c)
{
    static const QString digits = QStringLiteral("0123456789ABCDEF");
    const int position = digits.indexOf(c.toUpper());
    // A character that is not a hex digit counts as 0. MacBytes never passes one, because
    // IsHexPair checks each part first.
    return position < 0 ? 0 : position;
}

} // namespace

quint8 HexPairToByte(QStringView text)
{
    unsigned value = 0;
    for (QChar c : text)
        value = value * 16 + unsigned(HexDigitValue(c));
    // Longer text keeps only its last two digits: "ABC" gives 2748, masked to 0xBC, 188.
    return quint8(value & 0xFF);
}

std::optional<QByteArray> MacBytes(const QString& mac)
{
    const QStringList parts = mac.split(u'-');
    // Colon-separated or empty text splits into the wrong number of parts and yields no bytes.
    if (parts.size() != MacLength)
        return std::nullopt;
    QByteArray bytes;
    for (const QString& part : parts) {
        if (!IsHexPair(part))
            return std::nullopt;
        bytes.append(char(HexPairToByte(part)));
    }
    return bytes;
}

std::optional<QByteArray> MagicPacket(const QString& mac)
{
    const std::optional<QByteArray> bytes = MacBytes(mac);
    if (!bytes)
        return std::nullopt;
    QByteArray packet(MacLength, char(0xFF));
    for (int i = 0; i < MacRepeats; ++i)
        packet.append(*bytes);
    return packet;
}

bool SendMagicPacket(const QByteArray& packet, const QHostAddress& address, quint16 port)
{
    // Qt allows broadcasting on every UDP socket it opens.
    QUdpSocket socket;
    // Port 0 lets the system pick any free local port.
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0))
        return false;
    // Success means the whole datagram was written, not that any seat received it.
    return socket.writeDatagram(packet, address, port) == packet.size();
}
