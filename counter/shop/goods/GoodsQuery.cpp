/*
 * Builds and runs the goods searches. BuildGoodsQuery joins the class name onto each goods row and
 * narrows the rows by use. It then adds one placeholder for each filter that is set, with the
 * parameters appended in the same order, and fixes the ordering. SearchGoodsRows runs that
 * statement and maps each row to a GoodsRow by column position. LoadGoodsClasses reads the class
 * list. Both readers return nothing on a failed query and an empty list when no rows match.
 */
#include "counter/shop/goods/GoodsQuery.h"

#include "platform/database/Database.h"
#include "platform/database/LikePattern.h"

namespace {

// The row cap for sale searches only; prize searches have no cap.
constexpr int SaleRowLimit = 1000;

} // namespace

GoodsQuery BuildGoodsQuery(const GoodsFilter& filter, GoodsSearchUse use)
{
    GoodsQuery query;
    query.sql = QStringLiteral("SELECT goods.ID, goods.nam, goods.price, goods.dw, goods.tm, goods.number, goods.px, "
                               "goodsclass.nam AS classname, goods.sx FROM goods LEFT JOIN goodsclass ON "
                               "goods.class = goodsclass.ID WHERE ");
    // Sale admits sxe 0 or 2 and Prize admits 1 or 2, so goods with sxe 2 appear in both.
    query.sql += use == GoodsSearchUse::Sale ? QStringLiteral("(sxe=0 or sxe=2)") : QStringLiteral("(sxe=1 or sxe=2)");
    // Class ids below 1 mean no class filter, which is the data of the combo's "不限" item.
    if (filter.classId >= 1) {
        query.sql += QStringLiteral(" and goods.class=?");
        query.parameters << filter.classId;
    }
    if (!filter.barcode.isEmpty()) {
        query.sql += QStringLiteral(" and goods.tm=?");
        query.parameters << filter.barcode;
    }
    if (!filter.keyword.isEmpty()) {
        // After C++ unescaping, the SQL reads escape '\', so a single backslash escapes the
        // wildcard characters in the parameter.
        query.sql += QStringLiteral(" and goods.nam like ? escape '\\'");
        query.parameters << ContainsPattern(filter.keyword);
    }
    // Rows of equal px keep the table's order.
    query.sql += QStringLiteral(" ORDER BY goods.px DESC, goods.ID");
    // Coming after ORDER BY, the limit keeps the 1000 highest-px rows.
    if (use == GoodsSearchUse::Sale)
        query.sql += QStringLiteral(" LIMIT ") + QString::number(SaleRowLimit);
    return query;
}

std::optional<QList<GoodsRow>> SearchGoodsRows(Database& database, const GoodsFilter& filter, GoodsSearchUse use)
{
    const GoodsQuery query = BuildGoodsQuery(filter, use);
    // Parameters bind by position, in the order the filters were appended above.
    std::optional<RecordSet> rows = database.Query(query.sql, query.parameters);
    if (!rows)
        return std::nullopt;
    QList<GoodsRow> found;
    // Reserving RowCount avoids regrowing the list while rows are appended.
    found.reserve(rows->RowCount());
    for (; !rows->AtEnd(); rows->Next()) {
        // The indexes follow the SELECT list, 0 for goods.ID through 8 for goods.sx. Index 7 is
        // the LEFT JOINed class name.
        found.append({static_cast<int>(rows->Integer(0)),
                      rows->Text(1),
                      rows->Double(2),
                      rows->Text(3),
                      rows->Text(4),
                      static_cast<int>(rows->Integer(5)),
                      static_cast<int>(rows->Integer(6)),
                      rows->Text(7),
                      static_cast<int>(rows->Integer(8))});
    }
    return found;
}

std::optional<QList<GoodsClassItem>> LoadGoodsClasses(Database& database)
{
    // Has no ORDER BY, so the order is whatever the database returns.
    std::optional<RecordSet> rows = database.Query(QStringLiteral("select ID,nam from goodsclass"));
    if (!rows)
        return std::nullopt;
    QList<GoodsClassItem> classes;
    for (; !rows->AtEnd(); rows->Next())
        classes.append({static_cast<int>(rows->Integer(0)), rows->Text(1)});
    return classes;
}
