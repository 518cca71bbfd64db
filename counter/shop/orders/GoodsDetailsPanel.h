#pragma once

#include <QGridLayout>
#include <QString>

class Database;
class QLabel;
class QLineEdit;

// The object names of a goods-details panel's controls: each cash-desk page names its own.
struct GoodsDetailsNames
{
    QString picture;
    QString name;
    QString price;
    QString unit;
    QString barcode;
};

// The goods a cash desk shows: the framed picture beside 名称, 单价, 单位 and 条码. It is a grid that the
// page puts into its own box, so that the controls belong to that box like the page's others; the grid's
// fourth column is free for a page's own button. Window thread only.
class GoodsDetailsPanel final : public QGridLayout
{
    Q_DISABLE_COPY_MOVE(GoodsDetailsPanel)

public:
    GoodsDetailsPanel(Database& database, QString programFolder, const GoodsDetailsNames& names);
    ~GoodsDetailsPanel() override;

    // The four texts, and the picture of the goods of `barcode`; no picture when it has no file.
    void ShowGoods(const QString& name, const QString& price, const QString& unit, const QString& barcode);
    // Nothing shown: empty texts and no picture.
    void Clear();

    QLineEdit& Barcode();

private:
    Database& m_database;
    QString m_programFolder;
    QLabel* m_picture = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_barcode = nullptr;
};
