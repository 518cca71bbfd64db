#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QTime>

class Database;

// The timed draws (`gift_x`, a bare time of day "HH:MM:00") and their prize lines (`gift_d`). Every text
// and number goes in as a parameter; a change that spans rows runs in one transaction.

struct TimedDraw
{
    int id = 0;
    QTime time;
};

// One prize line with its goods read through `jpid`; a line whose goods row is gone has no goods.
struct DrawLine
{
    int id = 0;
    QString level;
    QString prize; // empty when the goods row is gone
    QString unit;
    int quantity = 0; // per winner
    int winners = 0;
    int goodsId = 0; // 0 when the goods row is gone
};

// A line of a draw that is not stored yet.
struct NewDrawLine
{
    QString level;
    int winners = 0;
    int quantity = 0;
    int goodsId = 0;
};

// All timed draws in the table's order; nothing when the query failed.
std::optional<QList<TimedDraw>> LoadTimedDraws(Database& database);
// The lines of a draw: in the table's order, or the line added last first (the order they are drawn in).
std::optional<QList<DrawLine>> LoadDrawLines(Database& database, int drawId, bool lastFirst = false);
std::optional<DrawLine> LoadDrawLine(Database& database, int lineId);

// The first draw of the day at or after `time`, by time then id; an empty optional inside when there is none.
std::optional<std::optional<TimedDraw>> NextTimedDraw(Database& database, const QTime& time);
// The draws set for the minute of `time`, by id.
std::optional<QList<TimedDraw>> DrawsAtMinute(Database& database, const QTime& time);

// A stored draw less than 10 minutes from `time` (times of day compared as such: 23:55 and 00:03 are 1432
// minutes apart), apart from `excludeId`. Nothing when the query failed; an empty optional inside when
// the time is free.
std::optional<std::optional<QTime>> FindSpacingConflict(Database& database, const QTime& time, int excludeId = 0);
// "您有一项 20:00 的抽奖活动!两次活动时间间隔不能小于10分钟哦!"
QString SpacingConflictText(const QTime& conflict);

// Stores a draw and all its lines in one transaction; the new id, or nothing when any step failed.
std::optional<int> StoreNewTimedDraw(Database& database, const QTime& time, const QList<NewDrawLine>& lines);
bool RetimeTimedDraw(Database& database, int drawId, const QTime& time);
// Deletes a draw and its lines in one transaction.
bool DeleteTimedDraw(Database& database, int drawId);
bool DeleteDrawLine(Database& database, int lineId);
// Changes a line (lineId > 0; its draw stays) or adds one to `drawId`.
bool SaveDrawLine(Database& database, int lineId, int drawId, const NewDrawLine& line);
