/*
 * Checks goods entries and writes them to the goods table, together with an optional new picture
 * file. Save is the one path for both adding and changing. It validates the text fields and looks
 * up duplicates. It then writes the picture under a temporary name and inserts or updates the row
 * inside a transaction. Last it commits the file and then the transaction, resetting the row's
 * picture name or removing the file when a later step fails. Units, Classes and Load feed the
 * editor window, and the two free functions turn an outcome into its text.
 */
#include "manager/editor/GoodsEditor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "common/GbkCodec.h"
#include "common/files/CheckedSaveFile.h"
#include "common/files/GoodsImagePath.h"
#include "common/text/NumberText.h"
#include "manager/editor/GoodsPictureFile.h"
#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

namespace {

// A display order is a whole number, spaces around it allowed; anything else fails as the statement would.
std::optional<int> DisplayOrder(const QString& text)
{
    // Nine digits at most keeps every match inside int range, so toInt cannot overflow: " 42 "
    // gives 42, "+5" gives 5, and "1e3" or "" give nothing.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?\\d{1,9}\\s*$"));
    if (!wholeNumber.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toInt();
}

int Usage(const GoodsEntry& entry)
{
    // When both are ticked the result is SaleAndPrize; Save refuses an entry with neither before
    // calling this, so the last line's PrizeOnly means prize alone.
    if (entry.forSale && entry.asPrize)
        return int(GoodsUsage::SaleAndPrize);
    return entry.forSale ? int(GoodsUsage::SaleOnly) : int(GoodsUsage::PrizeOnly);
}

} // namespace

GoodsEditor::GoodsEditor(Database& database, QString programFolder)
    : m_database(database), m_programFolder(std::move(programFolder))
{
}

QStringList GoodsEditor::Units() const
{
    QFile file(m_programFolder + QStringLiteral("/常用单位.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Windows line ends lose their carriage return: "a\r\nb\r\n" splits into "a\r", "b\r" and "",
    // and ends as "a" and "b".
    QStringList lines = Gbk::Decode(file.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // A line break at the end ends the last line; it starts no empty one.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QList<GoodsClassRecord>> GoodsEditor::Classes()
{
    std::optional<RecordSet> rows = m_database.Query(QStringLiteral("SELECT ID,nam FROM goodsclass"));
    if (!rows)
        return std::nullopt;
    QList<GoodsClassRecord> classes;
    for (; !rows->AtEnd(); rows->Next())
        classes.append({int(rows->Integer(0)), rows->Text(1)});
    return classes;
}

std::optional<LoadedGoods> GoodsEditor::Load(int goodsId)
{
    const std::optional<RecordSet> rows = m_database.Query(QStringLiteral("SELECT * FROM goods WHERE ID=?"), {goodsId});
    // An id with no row counts as gone, the same as a failed query.
    if (!rows || rows->IsEmpty())
        return std::nullopt;
    LoadedGoods goods;
    GoodsEntry& entry = goods.entry;
    entry.name = rows->Text(u"nam"_qs);
    entry.priceText = NumberText(rows->Double(u"price"_qs));
    entry.unit = rows->Text(u"dw"_qs);
    entry.barcode = rows->Text(u"tm"_qs);
    entry.purchaseText = NumberText(rows->Double(u"jj"_qs));
    // px is shown as a whole number, the form DisplayOrder accepts when the entry is saved back.
    entry.orderText = QString::number(rows->Integer(u"px"_qs));
    entry.classId = int(rows->Integer(u"class"_qs));
    const qint64 tag = rows->Integer(u"sx"_qs);
    // Any stored value outside 1..3 reads as no tag.
    entry.tag = tag >= 1 && tag <= 3 ? GoodsTag(tag) : GoodsTag::None;
    const qint64 usage = rows->Integer(u"sxe"_qs);
    // sxe 0 is sale only, 1 prize only, 2 both; any other value leaves both boxes unticked, which
    // Save would refuse as NoUsage.
    entry.forSale = usage == 0 || usage == 2;
    entry.asPrize = usage == 1 || usage == 2;
    goods.picture = rows->Text(u"img"_qs);
    return goods;
}

QString GoodsEditor::PicturePath(const QString& pictureName) const
{
    return GoodsImagePath(pictureName, m_programFolder);
}

GoodsSaveResult GoodsEditor::Add(const GoodsEntry& entry, const QImage* picture)
{
    return Save(std::nullopt, QString(), entry, picture);
}

GoodsSaveResult
GoodsEditor::Change(int goodsId, const QString& oldPicture, const GoodsEntry& entry, const QImage* picture)
{
    return Save(goodsId, oldPicture, entry, picture);
}

std::optional<qint64> GoodsEditor::InsertGoodsRow(const QVariantList& values)
{
    if (!m_database.Execute(
            QStringLiteral("INSERT INTO goods (nam,price,dw,tm,jj,px,img,[class],sx,sxe) VALUES (?,?,?,?,?,?,?,?,?,?)"),
            values))
        return std::nullopt;
    return m_database.LastInsertId();
}

std::optional<qint64> GoodsEditor::UpdateGoodsRow(int goodsId, const QVariantList& values)
{
    QVariantList parameters = values;
    parameters.append(goodsId);
    // An update that matches no row still succeeds but changes nothing; requiring exactly one
    // changed row turns a deleted item into a failure.
    if (!m_database.Execute(QStringLiteral("UPDATE goods SET nam=?,price=?,dw=?,tm=?,jj=?,px=?,img=?,"
                                           "[class]=?,sx=?,sxe=? WHERE ID=?"),
                            parameters) ||
        m_database.ChangedRows() != 1)
        return std::nullopt;
    // The given id serves as the row id, so both branches give Save the id its picture-name reset
    // needs.
    return goodsId;
}

bool GoodsEditor::GoodsNameExists(const QString& name, std::optional<int> exceptId)
{
    return Exists(QStringLiteral("nam"), name, exceptId);
}

bool GoodsEditor::GoodsBarcodeExists(const QString& barcode, std::optional<int> exceptId)
{
    return Exists(QStringLiteral("tm"), barcode, exceptId);
}

bool GoodsEditor::GoodsPictureNameExists(const QString& pictureName, std::optional<int> exceptId)
{
    return Exists(QStringLiteral("img"), pictureName, exceptId);
}

bool GoodsEditor::Exists(const QString& column, const QString& value, std::optional<int> exceptId)
{
    // The column name is put into the text and comes only from the three wrappers above; the value
    // itself is bound as a parameter.
    QString sql = QStringLiteral("SELECT ID FROM goods WHERE %1=?").arg(column);
    QVariantList parameters{value};
    // When editing, the row's own id is left out, so an unchanged name or barcode is not found as
    // a duplicate of itself.
    if (exceptId) {
        sql += QStringLiteral(" AND ID<>?");
        parameters.append(*exceptId);
    }
    // A failed look-up counts as no duplicate: the unique index then refuses the statement.
    const std::optional<RecordSet> rows = m_database.Query(sql, parameters);
    return rows && !rows->IsEmpty();
}

std::unique_ptr<CheckedSaveFile> GoodsEditor::SaveCanvasPicture(const QImage& picture, const QString& pictureName)
{
    QDir(m_programFolder).mkpath(QStringLiteral("img"));
    auto file = std::make_unique<CheckedSaveFile>(PicturePath(pictureName));
    if (!WriteGoodsImage(picture, *file))
        return nullptr;
    return file;
}

GoodsSaveResult
GoodsEditor::Save(std::optional<int> goodsId, const QString& oldPicture, const GoodsEntry& entry, const QImage* picture)
{
    // Checks run in a fixed order and the first failure is returned, so an entry missing both name
    // and unit reports only MissingName.
    if (entry.name.isEmpty())
        return {GoodsSaveOutcome::MissingName};
    if (entry.unit.isEmpty())
        return {GoodsSaveOutcome::MissingUnit};
    if (entry.barcode.isEmpty())
        return {GoodsSaveOutcome::MissingBarcode};
    if (!entry.forSale && !entry.asPrize)
        return {GoodsSaveOutcome::NoUsage};
    const double price = LeadingNumber(entry.priceText);
    const double purchase = LeadingNumber(entry.purchaseText);
    // The small tolerance lets a rounding value such as -0.00000001 through as stored, while -0.01
    // is refused.
    if (price < -0.0000001)
        return {GoodsSaveOutcome::NegativePrice};
    if (purchase < -0.0000001)
        return {GoodsSaveOutcome::NegativePurchase};
    // Duplicate look-ups come after the field checks, so the database is queried only for an
    // otherwise complete entry.
    if (GoodsNameExists(entry.name, goodsId))
        return {GoodsSaveOutcome::DuplicateName};
    if (GoodsBarcodeExists(entry.barcode, goodsId))
        return {GoodsSaveOutcome::DuplicateBarcode};

    // Without a new picture in place the row keeps naming the file it named before (none for a new item).
    const QString keptPicture = goodsId ? oldPicture : QString();
    QString pictureName = keptPicture;
    std::unique_ptr<CheckedSaveFile> pictureFile;
    bool pictureFailed = false;
    if (picture != nullptr) {
        // The picture name follows the entry's name, so renaming with a new picture gives a new
        // file name and leaves oldPicture to be removed at the end.
        pictureName = GoodsImageName(entry.name);
        // A renamed item keeps its old picture name, which a new item of that old name would take over.
        if (GoodsPictureNameExists(pictureName, goodsId))
            return {GoodsSaveOutcome::PictureNameTaken};
        pictureFile = SaveCanvasPicture(*picture, pictureName);
        // A picture that cannot be written does not stop the save: the row keeps the old name and
        // pictureFailed reports it.
        if (!pictureFile) {
            pictureFailed = true;
            pictureName = keptPicture;
        }
    }

    const std::optional<int> order = DisplayOrder(entry.orderText);
    // Returning here drops pictureFile before Commit, the same as the failed-statement case below.
    if (!order)
        return {GoodsSaveOutcome::Failed};
    const QVariantList values{entry.name,
                              price,
                              entry.unit,
                              entry.barcode,
                              purchase,
                              *order,
                              pictureName,
                              entry.classId,
                              int(entry.tag),
                              Usage(entry)};
    // The row and, when the picture cannot be put in place after all, its old picture name again.
    Transaction transaction(m_database);
    if (!transaction.IsOpen())
        return {GoodsSaveOutcome::Failed};
    // The update path yields goodsId itself, the insert path the new row's id.
    const std::optional<qint64> rowId = goodsId ? UpdateGoodsRow(*goodsId, values) : InsertGoodsRow(values);
    if (!rowId)
        return {GoodsSaveOutcome::Failed}; // the unfinished picture file goes with its CheckedSaveFile

    // The file is put in place only after the row is written; if that fails, the row's img is set
    // back inside the same transaction, so the row does not name a file that never arrived.
    if (pictureFile && !pictureFile->Commit()) {
        pictureFailed = true;
        pictureFile.reset();
        if (!m_database.Execute(QStringLiteral("UPDATE goods SET img=? WHERE ID=?"), {keptPicture, *rowId}))
            return {GoodsSaveOutcome::Failed};
    }
    // When pictureName equals keptPicture, the committed file has replaced the one the rolled-back
    // row still names, so it stays.
    if (!transaction.Commit()) {
        // A new file that no row names is not left behind.
        if (pictureFile && pictureName != keptPicture)
            QFile::remove(PicturePath(pictureName));
        return {GoodsSaveOutcome::Failed};
    }
    // The old file goes once the new one is in place, and only when it is a picture name of ours that no goods
    // row names any more.
    if (picture != nullptr && !pictureFailed && goodsId && oldPicture != pictureName &&
        IsStoredPictureName(oldPicture) && !GoodsPictureNameExists(oldPicture, std::nullopt))
        QFile::remove(PicturePath(oldPicture));
    // pictureFailed travels with Saved so the window can report a row saved without its picture.
    return {GoodsSaveOutcome::Saved, pictureFailed};
}

QString GoodsSaveMessage(GoodsSaveOutcome outcome, bool editing)
{
    switch (outcome) {
    case GoodsSaveOutcome::MissingName:
        return QStringLiteral("商品标题不能为空");
    case GoodsSaveOutcome::MissingUnit:
        return QStringLiteral("商品单位不能为空");
    case GoodsSaveOutcome::MissingBarcode:
        return QStringLiteral("商品条码不能为空");
    case GoodsSaveOutcome::NoUsage:
        return QStringLiteral("商品或奖品,必须要选择一种类型哦!");
    case GoodsSaveOutcome::NegativePrice:
        return QStringLiteral("商品价格不能小于0元!");
    case GoodsSaveOutcome::NegativePurchase:
        return QStringLiteral("商品进价不能小于0元!");
    case GoodsSaveOutcome::DuplicateName:
        return editing ? QStringLiteral("已经有此商品存在!请勿重复设置!")
                       : QStringLiteral("已经有此商品存在!请勿重复添加!");
    case GoodsSaveOutcome::DuplicateBarcode:
        return editing ? QStringLiteral("已经有此条码存在!请勿重复设置!")
                       : QStringLiteral("已经有此条码存在!请勿重复添加!");
    case GoodsSaveOutcome::PictureNameTaken:
        return QStringLiteral("另一个商品正在使用此名称的图片!请换一个商品名称!");
    case GoodsSaveOutcome::Saved:
    case GoodsSaveOutcome::Failed:
        return {};
    }
    // Reached only for a value outside the enumerators, which is treated like the silent outcomes.
    return {};
}

QString GoodsSaveResultText(GoodsSaveOutcome outcome, bool editing)
{
    // Every outcome but Saved reads as failure.
    if (outcome == GoodsSaveOutcome::Saved)
        return editing ? QStringLiteral("修改成功!") : QStringLiteral("添加成功!");
    return editing ? QStringLiteral("修改失败!") : QStringLiteral("添加失败!");
}
