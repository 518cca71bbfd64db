#pragma once

#include <memory>
#include <optional>

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "common/records/GoodsClassRecord.h"
#include "common/records/GoodsRecord.h"

class CheckedSaveFile;
class Database;

// The editor's entries as typed and chosen.
struct GoodsEntry
{
    QString name;
    QString priceText;
    QString unit;
    QString barcode;
    QString purchaseText;
    QString orderText; // display order
    bool forSale = false;
    bool asPrize = false;
    int classId = -1; // -1 when no class is chosen
    GoodsTag tag = GoodsTag::None;
};

// A goods row as the editor loads it.
struct LoadedGoods
{
    GoodsEntry entry;
    QString picture; // `img`
};

enum class GoodsSaveOutcome {
    Saved,
    MissingName,
    MissingUnit,
    MissingBarcode,
    NoUsage,
    NegativePrice,
    NegativePurchase,
    DuplicateName,
    DuplicateBarcode,
    PictureNameTaken, // the new picture's name is another item's picture
    Failed,           // the statement failed (also for a display order that is no whole number)
};

struct GoodsSaveResult
{
    GoodsSaveOutcome outcome = GoodsSaveOutcome::Saved;
    bool pictureFailed = false; // Saved, but the picture file could not be written
};

// The goods editor without its window: entries checked, the row inserted or changed, and a new picture stored
// as img/<GoodsImageName>.jpg. The file is written to a temporary name first and renamed into place only
// after the row was written; the old picture file goes only when no goods row names it any more. Window
// thread only.
class GoodsEditor final
{
public:
    // `programFolder` holds 常用单位.txt and img/.
    GoodsEditor(Database& database, QString programFolder);

    // The lines of 常用单位.txt in file order; none without the file.
    QStringList Units() const;
    // The goods classes in the database's order; nothing when the query failed.
    std::optional<QList<GoodsClassRecord>> Classes();
    // The row to edit; nothing when it is gone or the query failed.
    std::optional<LoadedGoods> Load(int goodsId);

    // `picture` is the new picture when one was chosen in this editor, else nullptr.
    GoodsSaveResult Add(const GoodsEntry& entry, const QImage* picture);
    GoodsSaveResult Change(int goodsId, const QString& oldPicture, const GoodsEntry& entry, const QImage* picture);

    QString PicturePath(const QString& pictureName) const;

private:
    GoodsSaveResult
    Save(std::optional<int> goodsId, const QString& oldPicture, const GoodsEntry& entry, const QImage* picture);
    // Whether another goods row (any but `exceptId`) has this name, barcode or picture name.
    bool GoodsNameExists(const QString& name, std::optional<int> exceptId);
    bool GoodsBarcodeExists(const QString& barcode, std::optional<int> exceptId);
    bool GoodsPictureNameExists(const QString& pictureName, std::optional<int> exceptId);
    bool Exists(const QString& column, const QString& value, std::optional<int> exceptId);
    // The new picture written as img/<pictureName>.jpg under a temporary name (img/ made when missing); the
    // caller puts it in place with Commit() once the row is written. Nothing when it cannot be written.
    std::unique_ptr<CheckedSaveFile> SaveCanvasPicture(const QImage& picture, const QString& pictureName);
    // The row's ten columns in the order nam, price, dw, tm, jj, px, img, class, sx, sxe; the row's id, or
    // nothing when the statement failed (or, for an update, the row is gone).
    std::optional<qint64> InsertGoodsRow(const QVariantList& values);
    std::optional<qint64> UpdateGoodsRow(int goodsId, const QVariantList& values);

    Database& m_database;
    QString m_programFolder;
};

// The message of a result in add or edit mode; the empty text for the ones the editor only shows in its
// result label ("添加成功!", "添加失败!" and their edit-mode twins, see ResultText).
QString GoodsSaveMessage(GoodsSaveOutcome outcome, bool editing);
// The result label's text after a save that reached the database: Saved or Failed.
QString GoodsSaveResultText(GoodsSaveOutcome outcome, bool editing);
