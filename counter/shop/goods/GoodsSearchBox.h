#pragma once

#include <QGroupBox>
#include <QString>

class Database;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The right half of the counter-sales page: the group 商品框 "商品列表" with the class, barcode and keyword
// filters, the search button and the goods for sale in 销售商品列表 with its menu 销售. The sale itself is
// reached through the signals. Window thread only.
class GoodsSearchBox final : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GoodsSearchBox)

public:
    // The goods id each row of 销售商品列表 carries in column 0.
    static constexpr int GoodsIdRole = Qt::UserRole;

    explicit GoodsSearchBox(Database& database, QWidget* parent = nullptr);
    ~GoodsSearchBox() override;

    // SearchGoods: refills the list from the filters; a failed query leaves it empty.
    void SearchGoods();
    // FillGoodsClassCombo for 商品搜索类别.
    void FillGoodsClassCombo();

    QTreeWidget& GoodsList();
    QMenu& Menu();
    // Enables the menu's items for the list's selection, as the right click does before it pops up.
    void UpdateMenuItems();
    // 复制商品条码(&C): the current row's barcode to the clipboard.
    void CopyBarcode();

signals:
    void GoodsCurrentChanged(const QString& barcode); // ShowSaleGoodsDetails
    void GoodsActivated(const QString& barcode);      // AddSaleItemByBarcode
    void AddToCartRequested(const QString& barcode);  // 加入购物车(&A), the current row

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString CurrentBarcode() const;

    Database& m_database;
    QComboBox* m_class = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_keyword = nullptr;
    QPushButton* m_search = nullptr;
    QTreeWidget* m_list = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_add = nullptr;
    QAction* m_copy = nullptr;
};
