#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterServices.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

class Database;

// The services as the seat list and the chat see them: what they were asked to do, with the chat's three
// operations handed on to whoever the test names.
class RecordingChatServices final : public CounterServices
{
public:
    void StartSeatChat(const QString& ip) override;
    void UpdateChatSeatState(int connectionId, const QString& ip, bool online) override;
    void RefreshChatHistory() override;
    void RefreshCallList() override { ++callListRefreshes; }

    QStringList chats;
    int callListRefreshes = 0;
    int historyRefreshes = 0;
    std::function<void(const QString&)> onStartSeatChat;
    std::function<void(int, const QString&, bool)> onUpdateChatSeatState;
    std::function<void()> onRefreshChatHistory;
};

// One row of `computer` to store.
struct StoredSeat
{
    QString nam;
    QString note;
    QString ip;
    QString mac;
    bool online = true;
    QString tim = QStringLiteral("2024-03-05 14:07:09");
    int cid = 0;
};

// Stores the seat and returns its ID.
int InsertSeat(Database& database, const StoredSeat& seat);
// Stores a row of `call` and returns its ID.
int InsertCall(Database& database,
               const QString& ip,
               int callClass,
               const QString& note,
               const QString& tim = QStringLiteral("2024-03-05 09:05:07"),
               bool server = false,
               bool offline = false);
// The value of one column of one row, as text.
QString ColumnOf(Database& database, const QString& table, int id, const QString& column);

// A fresh program folder with its database and settings file.
class SeatListFixture
{
protected:
    TempProgramFolder folder;
    TestDatabase database;
    SettingsStore settings{SettingsStore::FilePathIn(folder.Path())};
    RecordingChatServices services;
};
