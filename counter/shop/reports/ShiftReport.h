#pragma once

#include <vector>

#include <QDateTime>
#include <QString>

class Database;

// The goods search of the shift report, kept for the program's life.
struct ReportGoodsFilter
{
    int classId = 0; // 0: any class
    QString keyword; // part of the name, matched literally
    QString barcode; // the whole barcode
};

// One goods item of the report with what the shift sold of it.
struct ReportGoodsRow
{
    int tag = 0; // GoodsTag: 1 hot, 2 recommended, 3 new
    QString sortWeight;
    QString name;
    QString barcode;
    QString className; // empty when the class row is missing
    double price = 0;
    qint64 sold = 0; // paid lines of the shift with the item's barcode
    QString unit;
    qint64 stock = 0;
};

struct ReportGoods
{
    bool failed = false;
    std::vector<ReportGoodsRow> rows;
    qint64 soldTotal = 0;
    double amountTotal = 0;
    qint64 stockTotal = 0;
};

// One prize handed out in the shift.
struct ReportPrizeRow
{
    QDateTime time;
    QString winner;
    QString awardedBy; // empty when the user row is missing
    QString level;
    QString prize;
    double price = 0;
    qint64 count = 0;
    QString unit;
};

struct ReportPrizes
{
    bool failed = false;
    std::vector<ReportPrizeRow> rows;
    qint64 countTotal = 0;
    double amountTotal = 0;
};

// The goods matched by `filter`, by sort weight descending, with the quantities that shift `shiftId` sold
// (none before a shift is current); `soldOnly` keeps only the items sold. Also goods kept only as prizes.
ReportGoods LoadReportGoods(Database& database, int shiftId, const ReportGoodsFilter& filter, bool soldOnly);

// The prizes handed out in shift `shiftId`.
ReportPrizes LoadReportPrizes(Database& database, int shiftId);

// "商品品种总量: … 种,当前列表: … 种商品.总库存: … 件." with `listed` items in the list.
QString GoodsStatusText(Database& database, qint64 listed);
// "奖品数量总计: … ,奖品金额总计: … 元."
QString PrizeStatusText(const ReportPrizes& prizes);
// Month, day, hour and minute with two digits each: "06月21日09:05".
QString FormatMonthDayTime(const QDateTime& time);

// The name of a user; empty when the query fails or finds nothing.
QString UserNameById(Database& database, int userId);
// When a shift started (`sbsj`); the invalid date-time when the query fails or finds nothing.
QDateTime ShiftStartTime(Database& database, int shiftId);
