#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QTime>

#include "common/records/AnnouncementRecord.h"

class Database;

// One row of 定时列表 or 常用列表: the broadcast's id (the row's item number), whether it is a sound file
// (the row's image), its text or remark and, for a timed one, its time of day.
struct BroadcastRow
{
    int id = 0;
    AnnouncementContent content = AnnouncementContent::TextOnly;
    QString text;
    QTime time;
};

// What the editor stores: the text of a text broadcast, or the remark and file of a sound one, and the
// time of day of a timed one (seconds 0).
struct BroadcastDraft
{
    AnnouncementContent content = AnnouncementContent::TextOnly;
    QString text;
    QString remark;
    QString path;
    QTime time;
};

// The broadcasts of `msg`. Every text is a parameter; id lists are made of the program's own integers.
// Timed broadcasts store their time of day on the zero date 1899-12-30.
namespace BroadcastStore {

// The rows of one kind, timed ones by time; nothing when the query failed.
std::optional<QList<BroadcastRow>> Load(Database& database, AnnouncementKind kind);
// `tex`, `url` and `tim` of one broadcast; nothing when the query failed or no row has that id.
std::optional<AnnouncementRecord> Find(Database& database, int id);
// The sound file of a broadcast: empty when no row came back, nothing when the query failed.
std::optional<QString> SoundPath(Database& database, int id);

bool Delete(Database& database, const QList<int>& ids);
bool DeleteAll(Database& database, AnnouncementKind kind);

bool Insert(Database& database, AnnouncementKind kind, const BroadcastDraft& draft);
// Changes the broadcast `id`; a text broadcast leaves `url` as it was. False also when no row has that id.
bool Update(Database& database, AnnouncementKind kind, int id, const BroadcastDraft& draft);

// The stored date-time of a time of day: 1899-12-30 HH:MM:00.
QDateTime StoredTimeOf(const QTime& time);

} // namespace BroadcastStore
