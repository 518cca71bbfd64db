/*
 * Collects a new timed draw: the time pickers give its time, and PrizeLineBox is the entry for one
 * prize line. 添加(&T) checks that entry and appends it as a row of the tree, keeping the goods id
 * with it. 确定(&D) checks the list and the time, reads the rows back into NewDrawLine values and
 * stores them, closing the dialog only on success.
 */
#include "counter/services/timeddraws/AddTimedDrawWindow.h"

#include <optional>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/text/NumberText.h"
#include "counter/services/draws/TimedDraws.h"
#include "counter/services/lottery/DrawPictures.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "counter/services/timeddraws/TimedDrawTimeChecks.h"
#include "platform/iconbutton/IconButtons.h"

namespace {

// Column order of the list, matching the header labels; SaveNewTimedDraw reads the texts back by
// these.
enum Column { LevelColumn, PrizeColumn, QuantityColumn, WinnersColumn };

// Gives a widget the object name by which it can be found, returning it for use in the same
// expression.
template <class T> T* Named(T* widget, const char16_t* name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

} // namespace

AddTimedDrawWindow::AddTimedDrawWindow(PrizeDraws& draws, QWidget* parent) : QDialog(parent), m_draws(draws)
{
    setWindowTitle(QStringLiteral("添加定时抽奖"));
    auto* layout = new QGridLayout(this);
    auto* timeBox = Named(new QGroupBox(QStringLiteral("抽奖时间"), this), u"分组框2");
    auto* timeGrid = new QGridLayout(timeBox);
    m_time = AddTimePickers(timeBox, *timeGrid, 0);
    layout->addWidget(timeBox, 0, 0, 1, 2);

    m_line = new PrizeLineBox(m_draws, PrizeTargets::AddTimedDrawRank, this);
    layout->addWidget(m_line, 1, 0, 1, 2);
    auto* add = Named(new QPushButton(QStringLiteral("添加(&T)"), this), u"按钮确定");
    m_delete = Named(new QPushButton(QStringLiteral("删除(&S)"), this), u"按钮删除");
    // Enabled only while a selected row is current; see UpdateDeleteButton.
    m_delete->setEnabled(false);
    layout->addWidget(add, 2, 0);
    layout->addWidget(m_delete, 2, 1);
    m_lines = Named(new QTreeWidget(this), u"定时详情列表");
    m_lines->setRootIsDecorated(false);
    m_lines->setHeaderLabels(
        {QStringLiteral("奖项名称"), QStringLiteral("奖品名称"), QStringLiteral("数量"), QStringLiteral("名额")});
    layout->addWidget(m_lines, 3, 0, 1, 2);
    auto* ok = Named(new QPushButton(OkIcon(), QStringLiteral("确定(&D)"), this), u"按钮确定1");
    auto* cancel = Named(new QPushButton(CancelIcon(), QStringLiteral("取消(&Q)"), this), u"按钮取消1");
    layout->addWidget(ok, 4, 0);
    layout->addWidget(cancel, 4, 1);

    connect(add, &QPushButton::clicked, this, &AddTimedDrawWindow::AddDrawLine);
    connect(m_delete, &QPushButton::clicked, this, &AddTimedDrawWindow::DeleteSelectedLine);
    connect(m_lines, &QTreeWidget::itemClicked, this, &AddTimedDrawWindow::UpdateDeleteButton);
    connect(ok, &QPushButton::clicked, this, &AddTimedDrawWindow::SaveNewTimedDraw);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    SkinIconButtons(this);
}

AddTimedDrawWindow::~AddTimedDrawWindow() = default;

void AddTimedDrawWindow::AddDrawLine()
{
    const std::optional<int> winners = m_line->CheckedWinners();
    // No acceptable winner count: nothing is added and the entry keeps what was typed.
    if (!winners)
        return;
    // Quantity and unit share a column, e.g. "2(部)", which SaveNewTimedDraw turns back into a
    // number with LeadingInt.
    auto* item =
        new QTreeWidgetItem({m_line->Level().currentText(),
                             m_line->PrizeName().text(),
                             m_line->Quantity().text() + QLatin1Char('(') + m_line->Unit().text() + QLatin1Char(')'),
                             QString::number(*winners)});
    // The goods id travels in column 0's user data and is read back with toInt when saving.
    item->setData(0, Qt::UserRole, m_line->GoodsId());
    m_lines->addTopLevelItem(item);
    // The entry is emptied for the next line; the winners combo loses both its selection and its
    // edited text.
    m_line->Level().setCurrentIndex(-1);
    m_line->PrizeName().clear();
    m_line->Unit().clear();
    m_line->Quantity().clear();
    m_line->Winners().setCurrentIndex(-1);
    m_line->Winners().setEditText(QString());
}

void AddTimedDrawWindow::DeleteSelectedLine()
{
    QTreeWidgetItem* current = m_lines->currentItem();
    // A current item need not be selected, so only a selected one is deleted; deleting the item
    // removes it from the tree.
    if (current != nullptr && current->isSelected())
        delete current;
    UpdateDeleteButton();
}

void AddTimedDrawWindow::SaveNewTimedDraw()
{
    const DrawServices& services = m_draws.Services();
    if (m_lines->topLevelItemCount() == 0) {
        services.showMessage(
            QMessageBox::Information, QStringLiteral("请添加抽奖项目哦!至少也要加一个一等奖吧?"), QMessageBox::Ok);
        return;
    }
    const QTime time = m_time.Time();
    // 00:00 needs a confirmation; any answer but Ok opens the hour picker's list so another time
    // can be chosen, and nothing is stored.
    if (time == QTime(0, 0) && services.showMessage(QMessageBox::NoIcon,
                                                    QStringLiteral("确定要设置抽奖时间为 00:00 吗?"),
                                                    QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
        m_time.hour->showPopup();
        return;
    }
    if (!IsTimedDrawTimeFree(services, time))
        return;
    QList<NewDrawLine> lines;
    for (int row = 0; row < m_lines->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_lines->topLevelItem(row);
        // Winners and quantity are taken from the shown texts, so a row stores what the list
        // displays.
        lines.append({item->text(LevelColumn),
                      LeadingInt(item->text(WinnersColumn)),
                      LeadingInt(item->text(QuantityColumn)),
                      item->data(0, Qt::UserRole).toInt()});
    }
    // A failed store is reported and the dialog stays open with its rows, so the entry is not
    // lost.
    if (!StoreNewTimedDraw(services.database, time, lines)) {
        ShowTimedDrawSaveFailed(services, time);
        return;
    }
    accept();
}

PrizeLineBox& AddTimedDrawWindow::Line()
{
    return *m_line;
}

TimePickers& AddTimedDrawWindow::Time()
{
    return m_time;
}

QTreeWidget& AddTimedDrawWindow::Lines()
{
    return *m_lines;
}

void AddTimedDrawWindow::UpdateDeleteButton()
{
    const QTreeWidgetItem* current = m_lines->currentItem();
    m_delete->setEnabled(current != nullptr && current->isSelected());
}
