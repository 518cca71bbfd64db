#include "platform/neighbours/NeighbourTable.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QStringView>

namespace {

// The entry is resolved (ATF_COM); without it the hardware address is not yet known.
constexpr uint CompleteEntryFlag = 0x2;

// A neighbour table has one line per neighbour; a larger file is not the kernel's.
constexpr qint64 MaxTableBytes = 4 << 20;

// The address of a dotted IPv4 text ("192.168.1.23"); nothing for any other text.
std::optional<quint32> ParseIpv4(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    quint32 address = 0;
    for (const QStringView part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        const uint value = part.toUInt();
        if (value > 255)
            return std::nullopt;
        address = (address << 8) | value;
    }
    return address;
}

} // namespace

QString NeighbourTable::DefaultPath()
{
    return QStringLiteral("/proc/net/arp");
}

NeighbourTable::NeighbourTable(QString path) : m_path(std::move(path)) {}

NeighbourTable::~NeighbourTable()
{
    if (m_file >= 0)
        ::close(m_file);
}

std::optional<QString> NeighbourTable::MacOf(const QString& ipv4) const
{
    // Compared as addresses, not as texts: "192.168.001.023" is the kernel's 192.168.1.23.
    const std::optional<quint32> wanted = ParseIpv4(ipv4);
    if (!wanted)
        return std::nullopt;
    if (m_file < 0)
        m_file = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_file < 0)
        return std::nullopt;
    // Proc files report no size: read until the end, within a bound, in steps the size of a café's table
    // (one buffer of the whole bound for every seat that connects costs more than the reading).
    QByteArray table;
    char chunk[16 * 1024];
    while (table.size() < MaxTableBytes) {
        const ssize_t got = ::pread(m_file, chunk, sizeof chunk, off_t(table.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Opened afresh at the next look-up.
            ::close(m_file);
            m_file = -1;
        }
        if (got <= 0)
            break;
        table.append(chunk, qsizetype(got));
    }
    const QList<QByteArray> lines = table.split('\n');
    // The first line names the columns: IP address, HW type, Flags, HW address, Mask, Device.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 4 || ParseIpv4(QString::fromLatin1(fields[0])) != wanted)
            continue;
        bool ok = false;
        const uint flags = fields[2].toUInt(&ok, 16);
        if (!ok || (flags & CompleteEntryFlag) == 0)
            continue;
        if (std::optional<QString> mac = RegistryMacText(QString::fromLatin1(fields[3])))
            return mac;
    }
    return std::nullopt;
}

std::optional<QString> RegistryMacText(const QString& kernelMac)
{
    const QStringList parts = kernelMac.split(u':');
    if (parts.size() != 6)
        return std::nullopt;
    QStringList bytes;
    bool allZero = true;
    for (const QString& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        if (!ok || part.size() > 2 || value > 0xFF)
            return std::nullopt;
        allZero = allZero && value == 0;
        bytes << QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    if (allZero)
        return std::nullopt;
    return bytes.join(u'-');
}
