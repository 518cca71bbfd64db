// The start of the seat server from the counter's settings, and the text of its failure.
#include "counter/core/seatserver/SeatServer.h"

#include "common/protocol/MessageCatalogue.h"
#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"

quint16 SeatPortFromText(const QString& text)
{
    // The value goes through unsigned 32 bits before the mask, so "70000" keeps its low 16 bits
    // and gives 4464.
    const auto port = static_cast<quint16>(static_cast<quint32>(LeadingInt(text)) & 0xFFFFu);
    // A 0 is never returned, so a system-picked port can only come from options.port.
    return port == 0 ? DefaultSeatPort : port;
}

QString SeatServerFailureText(quint16 port)
{
    return QStringLiteral("服务端启动失败!服务器端口被占用!请检查%1端口是否别别的程序占用!").arg(port);
}

std::optional<QString> StartSeatServer(SeatServer& server,
                                       SeatMessageSink& messages,
                                       SeatCloseSink& closes,
                                       const SettingsStore& settings,
                                       const SeatServerStartOptions& options)
{
    // An options.port, even 0, wins and the settings file is not read.
    const quint16 port = options.port ? *options.port : SeatPortFromText(settings.ReadPortText());
    if (server.Listen(messages, closes, options.address, port))
        return std::nullopt;
    // The text names the port that was tried, whichever source gave it.
    return SeatServerFailureText(port);
}
