/*
 * Stores the three client notice texts in the settings and sends them to every seat that the
 * `computer` table marks online, reaching each one by the connection id kept in its CID column.
 */
#include "counter/core/notices/NoticePush.h"

#include <vector>

#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/database/Database.h"

NoticeTexts StoredNoticeTexts(const SettingsStore& settings)
{
    return {
        settings.ReadSetting(Setting::Khbt), settings.ReadSetting(Setting::Khgg), settings.ReadSetting(Setting::Khwb)};
}

NoticePush::NoticePush(Database& database, const SettingsStore& settings, SeatLink& seats)
    : m_database(database), m_settings(settings), m_seats(seats)
{
}

int NoticePush::PushClientNotice(const NoticeTexts& texts)
{
    // The settings are written before the query, so the texts are kept even when no seat can be
    // reached.
    m_settings.WriteSetting(Setting::Khbt, texts.windowTitle);
    m_settings.WriteSetting(Setting::Khgg, texts.cafeNotice);
    m_settings.WriteSetting(Setting::Khwb, texts.cafeName);

    const std::optional<RecordSet> rows = m_database.Query(QStringLiteral("SELECT CID FROM computer WHERE online=1"));
    if (!rows)
        return 0;
    std::vector<qint32> connections;
    for (RecordSet set = *rows; !set.AtEnd(); set.Next())
        connections.push_back(static_cast<qint32>(set.Integer(0)));

    // Each text is encoded once and the same bodies go to every seat, three messages per seat in
    // the order title, notice, name.
    const QByteArray title = TextBody(texts.windowTitle);
    const QByteArray notice = TextBody(texts.cafeNotice);
    const QByteArray name = TextBody(texts.cafeName);
    for (const qint32 connection : connections) {
        m_seats.SendToSeat(connection, MsgWindowTitle, title);
        m_seats.SendToSeat(connection, MsgCafeNotice, notice);
        m_seats.SendToSeat(connection, MsgCafeName, name);
    }
    // The count is the number of online rows found, and each of them was sent the three messages.
    return static_cast<int>(connections.size());
}
