#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringView>

class QHostAddress;

// Where the seat menu's 远程开机(&A) sends its packet: every PC of the local network, port 70.
inline constexpr char WakeOnLanAddress[] = "255.255.255.255";
inline constexpr quint16 WakeOnLanPort = 70;

// The value of a text of hexadecimal digits (letters in either case), kept as one byte: for two digits
// their value. A character that is no hexadecimal digit counts as 0.
quint8 HexPairToByte(QStringView text);

// The six bytes of a MAC written as six pairs of hexadecimal digits joined by "-" (00-1A-2B-3C-4D-5E);
// nothing for any other text, the empty one included.
std::optional<QByteArray> MacBytes(const QString& mac);

// The magic packet for a MAC text: six 0xFF bytes, then the six MAC bytes sixteen times (102 bytes);
// nothing when the text is not a MAC (see MacBytes).
std::optional<QByteArray> MagicPacket(const QString& mac);

// Sends the packet as one UDP datagram to the address and port, broadcasting allowed. True when the
// whole datagram was handed to the system.
bool SendMagicPacket(const QByteArray& packet, const QHostAddress& address, quint16 port);
