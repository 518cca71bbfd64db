/*
 * Reads and writes the msg table for the broadcast lists and the editor, turning rows into
 * BroadcastRow or AnnouncementRecord and drafts into parameterised INSERT and UPDATE statements.
 * Column type holds the kind, which Load and Find read as 1 timed and 0 common; class holds the
 * content, 0 text and 1 sound; tex holds the text or remark, url the sound file and tim the time
 * of day. Each function runs a single statement and reports failure as nullopt or false, leaving
 * any error box to its caller.
 */
#include "counter/services/broadcasts/BroadcastStore.h"

#include <QStringList>

#include "platform/database/Database.h"

namespace BroadcastStore {

namespace {

// Joins the ids with commas for the IN clause. For example, {4, 7, 12} gives 4,7,12.
QString IdList(const QList<int>& ids)
{
    QStringList numbers;
    numbers.reserve(ids.size());
    for (const int id : ids)
        numbers.append(QString::number(id));
    return numbers.join(u',');
}

bool IsSound(const BroadcastDraft& draft)
{
    return draft.content == AnnouncementContent::TextWithSound;
}

} // namespace

QDateTime StoredTimeOf(const QTime& time)
{
    // Seconds and milliseconds are dropped, so stored times are whole minutes. For example,
    // 08:05:37 is stored as 08:05:00 on the zero date.
    return QDateTime(QDate(1899, 12, 30), QTime(time.hour(), time.minute()));
}

std::optional<QList<BroadcastRow>> Load(Database& database, AnnouncementKind kind)
{
    const bool timed = kind == AnnouncementKind::Timed;
    // Only timed rows are sorted, by tim; common rows come in the table's own order.
    std::optional<RecordSet> rows =
        database.Query(timed ? QStringLiteral("select * from msg where type=1 ORDER BY tim ASC")
                             : QStringLiteral("select * from msg where type=0"));
    if (!rows)
        return std::nullopt;
    QList<BroadcastRow> result;
    result.reserve(rows->RowCount());
    for (; !rows->AtEnd(); rows->Next()) {
        BroadcastRow row;
        row.id = static_cast<int>(rows->Integer(QStringLiteral("ID")));
        // Any class value other than 0 counts as a sound broadcast.
        row.content = rows->Integer(QStringLiteral("class")) == 0 ? AnnouncementContent::TextOnly
                                                                  : AnnouncementContent::TextWithSound;
        row.text = rows->Text(QStringLiteral("tex"));
        if (timed)
            row.time = rows->Time(QStringLiteral("tim"));
        result.append(row);
    }
    return result;
}

std::optional<AnnouncementRecord> Find(Database& database, int id)
{
    std::optional<RecordSet> rows =
        database.Query(QStringLiteral("select type,class,tex,url,tim from msg where id=?"), {id});
    if (!rows || rows->IsEmpty())
        return std::nullopt;
    AnnouncementRecord record;
    record.ID = id;
    record.type = rows->Integer(0) == 1 ? AnnouncementKind::Timed : AnnouncementKind::Common;
    record.class_ = rows->Integer(1) == 0 ? AnnouncementContent::TextOnly : AnnouncementContent::TextWithSound;
    record.tex = rows->Text(2);
    record.url = rows->Text(3);
    record.tim = rows->Time(4);
    return record;
}

std::optional<QString> SoundPath(Database& database, int id)
{
    std::optional<RecordSet> rows = database.Query(QStringLiteral("select url from msg where id=?"), {id});
    if (!rows)
        return std::nullopt;
    return rows->Text(0);
}

bool Delete(Database& database, const QList<int>& ids)
{
    // An empty list returns success without running a statement, so no empty IN list is ever
    // built.
    if (ids.isEmpty())
        return true;
    return database.Execute(QStringLiteral("DELETE FROM msg where id in(") + IdList(ids) + u')');
}

bool DeleteAll(Database& database, AnnouncementKind kind)
{
    // The enum's integer is bound as type. It matches what Load selects only while Timed is 1 and
    // Common is 0.
    return database.Execute(QStringLiteral("DELETE FROM msg where type=?"), {static_cast<int>(kind)});
}

bool Insert(Database& database, AnnouncementKind kind, const BroadcastDraft& draft)
{
    const int type = static_cast<int>(kind);
    // Common broadcasts store a null tim.
    const QVariant time = kind == AnnouncementKind::Timed ? QVariant(StoredTimeOf(draft.time)) : QVariant();
    // A sound draft stores its remark as tex and its file as url; a text draft leaves url out.
    if (IsSound(draft))
        return database.Execute(QStringLiteral("INSERT INTO msg (type,class,tex,url,tim) VALUES (?,1,?,?,?)"),
                                {type, draft.remark, draft.path, time});
    return database.Execute(QStringLiteral("INSERT INTO msg (type,class,tex,tim) VALUES (?,0,?,?)"),
                            {type, draft.text, time});
}

bool Update(Database& database, AnnouncementKind kind, int id, const BroadcastDraft& draft)
{
    const bool timed = kind == AnnouncementKind::Timed;
    const QString timePart = timed ? QStringLiteral(",tim=?") : QString();
    QVariantList parameters;
    QString sql;
    if (IsSound(draft)) {
        sql = QStringLiteral("UPDATE msg SET class=1,tex=?,url=?") + timePart + QStringLiteral(" where id=?");
        parameters = {draft.remark, draft.path};
    } else {
        sql = QStringLiteral("UPDATE msg SET class=0,tex=?") + timePart + QStringLiteral(" where id=?");
        parameters = {draft.text};
    }
    // Parameters follow placeholder order: tex, then url for a sound draft, then tim for a timed
    // one, then id. For example, a timed text update binds text, time, id.
    if (timed)
        parameters.append(StoredTimeOf(draft.time));
    parameters.append(id);
    // A row deleted meanwhile (from the list's menu while the editor was open) stores nothing: a failure.
    return database.Execute(sql, parameters) && database.ChangedRows() > 0;
}

} // namespace BroadcastStore
