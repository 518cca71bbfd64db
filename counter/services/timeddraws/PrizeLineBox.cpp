/*
 * Builds the prize-line group box used by the timed-draw editors, plus the hour and minute
 * pickers. The constructor creates and names the controls, lays them out in a four-row grid, fills
 * the level list from PrizeDraws and registers the box as a prize target at its rank. The
 * destructor unregisters it. A left click on 选择 opens the prize choice over the window, and
 * SetPrize, the PrizeTarget override, writes the chosen goods id, name, quantity and unit back.
 * Editors read the fields through the accessors and check them with CheckedWinners before storing.
 */
#include "counter/services/timeddraws/PrizeLineBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "common/text/NumberText.h"
#include "counter/services/lottery/LotteryPage.h"
#include "counter/services/lottery/PrizeDraws.h"

namespace {

// Returns the widget it was given, so creating, naming and keeping a widget fit in one expression.
template <class T> T* Named(T* widget, const char16_t* name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

} // namespace

PrizeLineBox::PrizeLineBox(PrizeDraws& draws, int rank, QWidget* parent)
    : QGroupBox(QStringLiteral("抽奖项目"), parent), m_draws(draws)
{
    setObjectName(QStringLiteral("分组框1"));
    m_level = Named(new QComboBox(this), u"抽奖奖项");
    m_prize = Named(new QLineEdit(this), u"编辑奖品名称");
    // The name changes only through SetGoods or SetPrize, which keeps it paired with its goods id.
    m_prize->setReadOnly(true);
    m_choose = Named(new QLabel(QStringLiteral("<u>选择</u>"), this), u"标签23");
    m_choose->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter watches the label's mouse releases instead.
    m_choose->installEventFilter(this);
    m_quantity = Named(new QLineEdit(this), u"编辑奖励数量");
    // The validator accepts 0 and an empty box. SaveTimedDrawItem is what refuses a quantity of 0
    // or below.
    m_quantity->setValidator(new QIntValidator(0, 999999, m_quantity));
    m_unit = Named(new QLabel(this), u"标签52");
    m_winners = Named(new QComboBox(this), u"抽奖名额");
    // The list is editable so any count can be typed; 1 to 5 are only suggestions. Index -1 leaves
    // the text empty, so CheckedWinners refuses until a count is given.
    m_winners->setEditable(true);
    for (int count = 1; count <= 5; ++count)
        m_winners->addItem(QString::number(count));
    m_winners->setCurrentIndex(-1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Named(new QLabel(QStringLiteral("奖项名称:"), this), u"标签8"), 0, 0);
    grid->addWidget(m_level, 0, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("奖品名称:"), this), u"标签5"), 1, 0);
    grid->addWidget(m_prize, 1, 1);
    grid->addWidget(m_choose, 1, 2);
    grid->addWidget(Named(new QLabel(QStringLiteral("奖励数量:"), this), u"标签11"), 2, 0);
    grid->addWidget(m_quantity, 2, 1);
    grid->addWidget(m_unit, 2, 2);
    grid->addWidget(Named(new QLabel(QStringLiteral("奖励名额:"), this), u"标签1"), 3, 0);
    grid->addWidget(m_winners, 3, 1);

    m_draws.FillPrizeNameCombo(*m_level);
    // Registration is undone in the destructor, so Targets never keeps a pointer to a destroyed
    // box.
    m_draws.Targets().Register(this, rank);
}

PrizeLineBox::~PrizeLineBox()
{
    m_draws.Targets().Unregister(this);
}

QComboBox& PrizeLineBox::Level()
{
    return *m_level;
}
QLineEdit& PrizeLineBox::PrizeName()
{
    return *m_prize;
}
QLineEdit& PrizeLineBox::Quantity()
{
    return *m_quantity;
}
QLabel& PrizeLineBox::Unit()
{
    return *m_unit;
}
QComboBox& PrizeLineBox::Winners()
{
    return *m_winners;
}

int PrizeLineBox::GoodsId() const
{
    // The id is stored as text under the same property name the lottery page uses. For example,
    // SetGoods(42, name) stores "42" and this returns 42.
    return LeadingInt(m_prize->property(LotteryPage::PrizeGoodsIdProperty).toString());
}

void PrizeLineBox::SetGoods(int goodsId, const QString& name)
{
    m_prize->setProperty(LotteryPage::PrizeGoodsIdProperty, QString::number(goodsId));
    m_prize->setText(name);
}

// The checks run in order and stop at the first refusal, so only one message shows per attempt.
std::optional<int> PrizeLineBox::CheckedWinners()
{
    const DrawServices& services = m_draws.Services();
    if (m_level->currentText().isEmpty()) {
        services.showMessage(QMessageBox::Question, QStringLiteral("什么奖项?几等奖要设置呀?"), QMessageBox::Ok);
        // The list drops down after the message box is closed, which puts the user straight onto
        // the missing choice.
        m_level->showPopup();
        return std::nullopt;
    }
    if (m_prize->text().isEmpty()) {
        services.showMessage(QMessageBox::Question, QStringLiteral("什么奖品应该设置一下吧?"), QMessageBox::Ok);
        return std::nullopt;
    }
    // A count that reads as 0 or below falls into the third refusal.
    const int winners = LeadingInt(m_winners->currentText());
    if (winners <= 0) {
        services.showMessage(
            QMessageBox::Question, QStringLiteral("抽奖名额应该写一下吧?至少也要有人领奖撒!"), QMessageBox::Ok);
        m_winners->showPopup();
        return std::nullopt;
    }
    return winners;
}

void PrizeLineBox::SelectLevel(const QString& level)
{
    // Example: with items 一等奖品 and 一等奖, the exact pass finds 一等奖 at index 1 rather than the prefix
    // match at 0. If neither pass matches, index -1 clears the selection.
    int index = m_level->findText(level, Qt::MatchFixedString);
    if (index < 0)
        index = m_level->findText(level, Qt::MatchStartsWith);
    m_level->setCurrentIndex(index);
}

bool PrizeLineBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the label opens the choice. The event is still passed on
    // afterwards.
    if (watched == m_choose && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        m_draws.OpenPrizeChoice(window());
    return QGroupBox::eventFilter(watched, event);
}

void PrizeLineBox::SetPrize(const PrizeChoice& choice)
{
    SetGoods(choice.goodsId, choice.name);
    m_quantity->setText(choice.quantity);
    m_unit->setText(choice.unit);
}

QTime TimePickers::Time() const
{
    // The item index equals the value because the items are added from 0 upward. An empty
    // selection (-1) is clamped to 0.
    return QTime(qMax(0, hour->currentIndex()), qMax(0, minute->currentIndex()));
}

void TimePickers::Set(const QTime& time)
{
    // An invalid time shows as 00:00.
    hour->setCurrentIndex(time.isValid() ? time.hour() : 0);
    minute->setCurrentIndex(time.isValid() ? time.minute() : 0);
}

// Puts the label, hour, 时, minute and 分 into columns 0 to 4 of `row`. The returned pointers are
// owned by `parent`.
TimePickers AddTimePickers(QWidget* parent, QGridLayout& layout, int row)
{
    TimePickers pickers;
    pickers.hour = Named(new QComboBox(parent), u"组合框1");
    pickers.minute = Named(new QComboBox(parent), u"组合框2");
    for (int hour = 0; hour < 24; ++hour)
        pickers.hour->addItem(ZeroPadded(hour));
    for (int minute = 0; minute < 60; ++minute)
        pickers.minute->addItem(ZeroPadded(minute));
    layout.addWidget(Named(new QLabel(QStringLiteral("定时抽奖时间:"), parent), u"标签2"), row, 0);
    layout.addWidget(pickers.hour, row, 1);
    layout.addWidget(Named(new QLabel(QStringLiteral("时"), parent), u"标签3"), row, 2);
    layout.addWidget(pickers.minute, row, 3);
    layout.addWidget(Named(new QLabel(QStringLiteral("分"), parent), u"标签4"), row, 4);
    return pickers;
}
