#pragma once

#include <optional>

#include <QList>
#include <QString>

class Database;

// One line of the goods list, its texts as the columns show them.
struct GoodsListRow
{
    int id = 0;
    int tag = 0; // `sx`: the row's icon
    QString order;
    QString name;
    QString barcode;
    QString className;
    QString price;
    QString unit;
    QString shelf;
    QString warehouse;
    QString purchasePrice;
    QString usage;
    QString picture; // `img`
};

// An entry of a filter combo: a class or a user.
struct NamedId
{
    int id = 0;
    QString name;
};

// The goods filters of a search: class 0 (or below) for any class, empty texts for no condition.
struct GoodsSearch
{
    int classId = 0;
    QString namePart;
    QString barcode;
};

// The text of a goods usage (`sxe`) in the list.
QString GoodsUsageText(int usage);

// The goods table as the catalogue page shows it. Window thread only.
class GoodsCatalogue final
{
public:
    explicit GoodsCatalogue(Database& database);

    // The goods matching the search, highest display order first; nothing when the query failed. The name
    // part matches anywhere in the name, its characters literally; the barcode the whole barcode.
    std::optional<QList<GoodsListRow>> Search(const GoodsSearch& search);

    // "商品品种总量: …" over the whole table, with the number of rows the list shows.
    QString TotalsText(int listRows);

    // Goods classes and users for the filter combos; nothing when the query failed.
    std::optional<QList<NamedId>> Classes();
    std::optional<QList<NamedId>> Users();

    // `img` of a goods row; empty when the row is missing or the query failed.
    QString ReadGoodsImageName(int goodsId);

    // Deletes the goods with these ids (one statement), or all goods. Failures change nothing.
    bool DeleteGoods(const QList<int>& ids);
    bool DeleteAllGoods();

private:
    std::optional<QList<NamedId>> NamedIds(const QString& sql);

    Database& m_database;
};
