#include "seat/app/startup/SeatSettings.h"

#include "common/protocol/MessageCatalogue.h"
#include "common/settings/IniFile.h"
#include "common/text/NumberText.h"

SeatSettings SeatSettings::Read(const QString& programFolder)
{
    const QString path = programFolder + QStringLiteral("/set.ini");
    SeatSettings settings;
    settings.server = IniFile::ReadValue(path, QStringLiteral("set"), QStringLiteral("server"));
    const int port = LeadingInt(IniFile::ReadValue(path, QStringLiteral("set"), QStringLiteral("port")));
    // A port outside the TCP range cannot be meant: it falls back like a missing one.
    settings.port = (port <= 0 || port > 65535) ? DefaultSeatPort : quint16(port);
    return settings;
}
