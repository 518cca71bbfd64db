#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

class Database;
class RecordSet;

// One seat as the seat list shows it: its row of `computer`.
struct SeatListRow
{
    int id = 0;
    QString name; // `nam`, the list's title column
    QString note;
    QString ip;
    QString mac;
    QString time; // `tim` as the plain date text
    bool online = false;
};

// What a refresh of the seat list found. A failed query gives no rows and ok false.
struct SeatListContent
{
    QList<SeatListRow> rows;
    int onlineCount = 0;
    bool ok = false;
};

// The order of the seats a refresh would list, without their texts: for updating only the rows of seats that
// changed. A failed query gives no ids and ok false.
struct SeatListOrder
{
    QList<int> ids;
    int onlineCount = 0;
    bool ok = false;
};

// The seat list's rows and its sort: the remembered column and direction that every refresh uses, and the
// one direction toggle that column clicks share. QtCore only; window thread.
class SeatList final
{
public:
    // The sort columns: 机器名, 备注名, 机器IP, MAC, 上线时间.
    static constexpr int ColumnCount = 5;

    explicit SeatList(Database& database);

    // Reads the seats (all of them, or only those online), sorted by the remembered column and direction.
    // The column and the direction become the remembered ones only when their flag says so, so
    // Load(showOffline) keeps the sort.
    SeatListContent Load(
        bool showOffline, int column = 0, bool takeColumn = false, bool descending = false, bool takeDirection = false);
    // The ids Load(showOffline) would list, in its order (seats that sort alike stay in the order they were
    // stored), and how many are online.
    SeatListOrder LoadOrder(bool showOffline) const;
    // The rows of the seats at these addresses, listed or not, in no particular order; nullopt when a query
    // failed.
    std::optional<QList<SeatListRow>> LoadSeats(const QStringList& ips) const;

    // A click on a column header: flips the shared toggle (the first click of all sorts descending) and
    // returns the direction to sort the clicked column in.
    bool FlipClickDirection();

    int SortColumn() const { return m_sortColumn; }
    bool SortDescending() const { return m_descending; }

    // The `computer` column a sort column stands for; any number outside 0..3 sorts by `tim`.
    static QString SortColumnName(int column);
    // The status line: "共:" rows "台机器,在线机器:" online "台.".
    static QString StatusText(int rows, int online);

private:
    QString OrderBy() const;
    static SeatListRow RowOf(const RecordSet& seats);

    Database& m_database;
    int m_sortColumn = 0;
    bool m_descending = false;
    bool m_clickDescending = false;
};
