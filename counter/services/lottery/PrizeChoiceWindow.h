#pragma once

#include <functional>

#include <QDialog>
#include <QMessageBox>

class Database;
class PrizeTargets;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

// "选择抽奖奖品": searches the goods usable as prizes, takes one with a quantity per winner that the shelf
// holds, and fills the highest-ranked prize target that is open. Window thread only.
class PrizeChoiceWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrizeChoiceWindow)

public:
    using ShowMessage = std::function<void(QMessageBox::Icon icon, const QString& text)>;

    static constexpr int GoodsIdRole = Qt::UserRole;

    PrizeChoiceWindow(Database& database, PrizeTargets& targets, ShowMessage showMessage, QWidget* parent = nullptr);
    ~PrizeChoiceWindow() override;

    void SearchPrizeGoods();
    // 确定, or a double click on a row.
    void ChoosePrizeGoods();

private:
    void ShowSelectedUnit();

    Database& m_database;
    PrizeTargets& m_targets;
    ShowMessage m_showMessage;
    QComboBox* m_class = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_keyword = nullptr;
    QTreeWidget* m_list = nullptr;
    QComboBox* m_quantity = nullptr;
    QLabel* m_unit = nullptr;
};
