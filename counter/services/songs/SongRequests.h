#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

class Clock;
class Database;
class SettingsStore;
struct CounterState;

// One row of the request list 点歌列表.
struct SongRequestRow
{
    int id = 0;
    int state = 0; // SongRequestState, the row's image
    QString title;
    QString seat; // the seat's remark, or its name when the remark is empty
    QString time; // the request time as HH:MM
    QString greeting;
};

// The fees of one approval, in whole yuan: the song fee when `songyq` is "1", the greeting fee when
// `songzf` is "1" (default fee 1).
struct SongFees
{
    int song = 0;
    int greeting = 0;
    int Total() const { return song + greeting; }
};
SongFees ReadSongFees(const SettingsStore& settings);

// The approved request that plays next (the earliest of states 1 and 3).
struct QueuedRequest
{
    int id = 0;
    QString title;
    QString path;
    int length = 0;
    int songId = 0;
    QString seat;
    QString greeting;
    QDateTime time;
    int state = 0; // approved, or playing when an earlier run left it so
};

// What became of a review step whose question was answered while window events ran.
enum class ReviewOutcome {
    Done,
    Changed, // the request is no longer as it was when the step began: nothing was changed
    Failed,  // a statement failed: nothing was changed
};

// The spoken text of a request from the template `songmod`: {jqm} the seat, {gqm} the title with "-" as
// "的", {zfxx} the greeting, {dgsj} the request time as "8点5分".
QString SongAnnouncementText(const QString& songTemplate, const QueuedRequest& request);

// The song requests of `ordertmp` and their fee lines. Every value is a parameter; each change that spans
// several rows or tables is one transaction. Window thread only.
class SongRequests final
{
public:
    SongRequests(Database& database, const SettingsStore& settings, const Clock& clock, const CounterState& state);

    // The listed requests: played ones only with `dsonge` "1", rejected ones only with `dsongd` "1",
    // requests whose song file is missing left out. `sortColumn` 0 to 4 sorts by state, title, seat
    // remark, time or greeting, the direction alternating over all columns from ascending on; nothing
    // keeps the table's order and the direction. Nothing when the query failed.
    std::optional<QList<SongRequestRow>> Load(std::optional<int> sortColumn = std::nullopt);
    // Whether the list would show a row now (what Load gives, without reading it whole): the player's step
    // asks the table, since the list on screen may wait for its refill. False when the query failed.
    bool AnyListed();

    // The fee line of an approval that was paid: the request's order number (written into the request
    // first when it has none), its lines back to paid when it has some, else one new paid line of
    // `title` with both fees. Then the request approved and its call handled. All or nothing, and only
    // while the request is still in `seenState`, the state the staff approved it in.
    ReviewOutcome Approve(int id, int seenState, const QString& title, std::optional<SongFees> paidFees);

    // The number and amount of a paid fee line of the request, when it has one.
    struct PaidFee
    {
        QString orderNumber;
        int amount = 0;
    };
    // False when the query failed; otherwise `fee` holds the paid fee line, when there is one.
    bool PaidFeeOf(int id, std::optional<PaidFee>& fee);
    // The request rejected and its call handled; with `refundOrder` its lines refunded too. All or nothing,
    // and only while the request is still in `seenState` and its paid fee is still the one `refundOrder`
    // names (or still none): a request that started playing meanwhile is neither refunded nor rejected.
    ReviewOutcome Reject(int id, int seenState, const std::optional<QString>& refundOrder);
    // The request's state as it stands; nothing when the query failed or the request is gone.
    std::optional<int> StateOf(int id);
    // The greeting (the call's `note`) of a request; false when it was not stored.
    bool UpdateGreeting(int id, const QString& greeting);

    // The queue head, when an approved or playing request exists.
    std::optional<QueuedRequest> NextQueued();
    // Every playing request played, then `id` playing; only while `id` is still approved or playing
    // (a request rejected meanwhile stays rejected, and nothing changes). False when `id` was not marked.
    bool MarkPlaying(int id);
    // Every playing request played.
    void FinishPlaying();

private:
    QString ListQuery() const;

    Database& m_database;
    const SettingsStore& m_settings;
    const Clock& m_clock;
    const CounterState& m_state;
    bool m_descendingNext = false;
};
