/*
 * Reads and deletes goods rows for the catalogue page. Search builds one parameterised SELECT from
 * the optional filters and turns each record into display texts. The combo lists share NamedIds,
 * and deletes run either in one transaction or as a single statement. Queries return an empty
 * optional on failure, so callers can tell a failed query from an empty table.
 */
#include "manager/goods/GoodsCatalogue.h"

#include "common/text/NumberText.h"
#include "platform/database/Database.h"
#include "platform/database/LikePattern.h"
#include "platform/database/Transaction.h"

QString GoodsUsageText(int usage)
{
    // Usage codes 0, 1 and 2 have texts; any other value shows as an empty cell.
    switch (usage) {
    case 0:
        return QStringLiteral("商品");
    case 1:
        return QStringLiteral("奖品");
    case 2:
        return QStringLiteral("商品+奖品");
    default:
        return {};
    }
}

GoodsCatalogue::GoodsCatalogue(Database& database) : m_database(database) {}

std::optional<QList<GoodsListRow>> GoodsCatalogue::Search(const GoodsSearch& search)
{
    QString sql = QStringLiteral(
        "SELECT goods.ID,goods.nam,goods.price,goods.dw,goods.tm,goods.[number],goods.px,goods.img,goods.sx,"
        "goods.jj,goodsclass.nam,goods.ckkc,goods.sxe FROM goods LEFT JOIN goodsclass ON "
        "goods.[class]=goodsclass.ID WHERE 1=1");
    QVariantList parameters;
    // RunGoodsSearch passes -1 when its combo has no entry, and "不限" carries 0; both skip the
    // class condition.
    if (search.classId >= 1) {
        sql += QStringLiteral(" AND goods.[class]=?");
        parameters.append(search.classId);
    }
    if (!search.namePart.isEmpty()) {
        sql += QStringLiteral(" AND goods.nam LIKE ? ESCAPE '\\'");
        // The ESCAPE clause matches the backslash escaping that ContainsPattern applies to the
        // name part.
        parameters.append(ContainsPattern(search.namePart));
    }
    if (!search.barcode.isEmpty()) {
        sql += QStringLiteral(" AND goods.tm=?");
        parameters.append(search.barcode);
    }
    // Equal display orders keep the table's order.
    sql += QStringLiteral(" ORDER BY goods.px DESC,goods.ID");
    const std::optional<RecordSet> rows = m_database.Query(sql, parameters);
    if (!rows)
        return std::nullopt;
    QList<GoodsListRow> list;
    list.reserve(rows->RowCount());
    // A copy is stepped because rows is const; the columns are read by position in the SELECT's
    // order.
    for (RecordSet set = *rows; !set.AtEnd(); set.Next()) {
        GoodsListRow row;
        row.id = int(set.Integer(0));
        row.name = set.Text(1);
        row.price = NumberText(set.Double(2));
        row.unit = set.Text(3);
        row.barcode = set.Text(4);
        row.shelf = QString::number(set.Integer(5));
        row.order = QString::number(set.Integer(6));
        row.picture = set.Text(7);
        // The tag stays a number; the page turns it into an icon.
        row.tag = int(set.Integer(8));
        row.purchasePrice = NumberText(set.Double(9));
        row.className = set.Text(10);
        row.warehouse = QString::number(set.Integer(11));
        row.usage = GoodsUsageText(int(set.Integer(12)));
        list.append(std::move(row));
    }
    return list;
}

QString GoodsCatalogue::TotalsText(int listRows)
{
    QString count;
    QString stock;
    if (const std::optional<RecordSet> rows =
            m_database.Query(QStringLiteral("SELECT Count(*),sum([number]) FROM goods"))) {
        // Only the first (single) row of the aggregate is read; if the query fails, both texts
        // stay empty in the message.
        count = rows->Text(0);
        stock = rows->Text(1); // empty on an empty table
    }
    return QStringLiteral("商品品种总量: %1 种,当前列表: %2 种商品.总库存: %3 件.").arg(count).arg(listRows).arg(stock);
}

std::optional<QList<NamedId>> GoodsCatalogue::NamedIds(const QString& sql)
{
    std::optional<RecordSet> rows = m_database.Query(sql);
    if (!rows)
        return std::nullopt;
    QList<NamedId> list;
    for (; !rows->AtEnd(); rows->Next())
        list.append({int(rows->Integer(0)), rows->Text(1)});
    return list;
}

std::optional<QList<NamedId>> GoodsCatalogue::Classes()
{
    // Entries keep the table's order, since there is no ORDER BY.
    return NamedIds(QStringLiteral("SELECT ID,nam FROM goodsclass"));
}

std::optional<QList<NamedId>> GoodsCatalogue::Users()
{
    return NamedIds(QStringLiteral("SELECT ID,nam FROM [user]"));
}

QString GoodsCatalogue::ReadGoodsImageName(int goodsId)
{
    const std::optional<RecordSet> rows =
        m_database.Query(QStringLiteral("SELECT img FROM goods WHERE ID=?"), {goodsId});
    // Text(0) reads the first matching row.
    return rows ? rows->Text(0) : QString();
}

bool GoodsCatalogue::DeleteGoods(const QList<int>& ids)
{
    // SQLite takes at most 999 parameters in a statement: a long selection goes in parts, all or nothing.
    constexpr qsizetype kPart = 500;
    Transaction transaction(m_database);
    if (!transaction.IsOpen())
        return false;
    // For example, 1200 ids give three statements: ids 0–499, 500–999 and 1000–1199.
    for (qsizetype from = 0; from < ids.size(); from += kPart) {
        QString marks;
        QVariantList parameters;
        for (const int id : ids.mid(from, kPart)) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            parameters.append(id);
        }
        // A failed part returns before Commit, so the earlier parts are not committed.
        if (!m_database.Execute(QStringLiteral("DELETE FROM goods WHERE ID IN (%1)").arg(marks), parameters))
            return false;
    }
    return transaction.Commit();
}

bool GoodsCatalogue::DeleteAllGoods()
{
    // A single statement, so no transaction is opened.
    return m_database.Execute(QStringLiteral("DELETE FROM goods"));
}
