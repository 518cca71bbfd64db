#pragma once

#include <optional>

#include <QString>

// The remark a seat's hello writes when automatic remarks are on: the seat number that the café reads off
// the seat's address or host name.

// The part of an IP text after its last "." (the whole text when it has none): "192.168.1.23" gives "23".
QString LastIpSegment(const QString& ip);

// The ASCII digits 0 to 9 of a host name in their order; every other character is dropped, so the digits
// of other scripts (full-width ones, for example) never count: "PC-023A" gives "023".
QString HostNameDigits(const QString& hostName);

// The remark for a seat: nothing unless `autonote` is "1"; then LastIpSegment when `autonotes` is "1",
// else HostNameDigits (which may be empty).
std::optional<QString>
AutoRemark(const QString& autonote, const QString& autonotes, const QString& ip, const QString& hostName);
