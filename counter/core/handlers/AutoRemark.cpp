/*
 * Works out the seat number that becomes a seat's automatic remark. AutoRemark only picks one of
 * two readings, the IP's last segment or the host name's digits, going by the two setting texts.
 */
#include "counter/core/handlers/AutoRemark.h"

QString LastIpSegment(const QString& ip)
{
    const qsizetype dot = ip.lastIndexOf(u'.');
    return dot < 0 ? ip : ip.mid(dot + 1);
}

QString HostNameDigits(const QString& hostName)
{
    QString digits;
    for (const QChar c : hostName) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

std::optional<QString>
AutoRemark(const QString& autonote, const QString& autonotes, const QString& ip, const QString& hostName)
{
    // Only the exact text "1" turns remarks on; an empty or other setting gives no remark.
    if (autonote != u"1")
        return std::nullopt;
    return autonotes == u"1" ? LastIpSegment(ip) : HostNameDigits(hostName);
}
