#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QVariantList>

class Database;

// What a goods search is for: the counter's sale (goods sold, at most 1000) or a prize (goods usable as
// prizes, no limit). Both come highest display order (`px`) first.
enum class GoodsSearchUse {
    Sale,
    Prize,
};

// The filters of a goods search; an empty text or a class id below 1 filters nothing.
struct GoodsFilter
{
    int classId = 0;
    QString barcode; // the whole barcode
    QString keyword; // a part of the name, matched literally ("%", "_" and "'" are plain characters)
};

// One goods row found.
struct GoodsRow
{
    int id = 0;
    QString name;
    double price = 0;
    QString unit;
    QString barcode;
    int shelf = 0; // `number`
    int px = 0;
    QString className; // empty when the class has no row
    int tag = 0;       // `sx`
};

// The statement and its parameters of a search.
struct GoodsQuery
{
    QString sql;
    QVariantList parameters;
};

GoodsQuery BuildGoodsQuery(const GoodsFilter& filter, GoodsSearchUse use);

// Runs the search; nothing when the query failed.
std::optional<QList<GoodsRow>> SearchGoodsRows(Database& database, const GoodsFilter& filter, GoodsSearchUse use);

// One goods class: its id and name.
struct GoodsClassItem
{
    int id = 0;
    QString name;
};

// "select ID,nam from goodsclass" in the database's order; nothing when the query failed.
std::optional<QList<GoodsClassItem>> LoadGoodsClasses(Database& database);
