/*
 * Shows the handover dialog: a seven-row summary of the current shift, ten count boxes that total
 * the till, the cash, prize and till amounts with the derived hand-in amount, the next cashier's
 * credentials and three print options. The constructor builds the widgets, then loads settings,
 * staff and shift figures into them. Text changes then flow through signal connections into
 * CountCash and RecomputeHandedIn. Confirming passes the amounts to ShiftHandover and, once they
 * are stored, prints the sheet captured beforehand. Closing goes through done, which writes the
 * print options back to the settings.
 */
#include "counter/shop/shifts/ShiftHandoverWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "common/text/DateTimeText.h"
#include "common/text/NumberText.h"
#include "counter/shop/login/CounterUsers.h"
#include "platform/widgets/ListColumnRules.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ShowDbError.h"

namespace {

// Row order fixes the indices used elsewhere: setRow fills the second column by these indices,
// rows 5 and 6 open reports on a double click, and SheetTexts copies rows 0 to 6.
const QString RowTitles[] = {QStringLiteral("上次交班时间"),     QStringLiteral("上次交班人"),
                             QStringLiteral("现在时间"),         QStringLiteral("本班班次"),
                             QStringLiteral("上次交班留下金额"), QStringLiteral("本班销售商品总额"),
                             QStringLiteral("本班抽奖开支金额")};
// One label per face value, in the same order as CashFaceValues, so index kind names the note that
// m_counts[kind] counts.
const QString CountLabels[] = {QStringLiteral("100元:"), QStringLiteral("50元:"), QStringLiteral("20元:"),
                               QStringLiteral("10元:"),  QStringLiteral("5元:"),  QStringLiteral("2元:"),
                               QStringLiteral("1元:"),   QStringLiteral("5角:"),  QStringLiteral("2角:"),
                               QStringLiteral("1角:")};

QLineEdit* NamedBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

void AcceptDecimals(QLineEdit* box)
{
    // The pattern takes an optional minus, digits and at most one dot. Empty text, a lone minus
    // and a lone dot also match, so partial input can be typed.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*\\.?[0-9]*")), box));
}

// Gives "1" or "0", the form LoadHandoverWindow compares against when it reads these settings
// back.
QString Flag(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ShiftHandoverWindow::ShiftHandoverWindow(Database& database,
                                         CounterState& state,
                                         const Clock& clock,
                                         const SettingsStore& settings,
                                         PrinterUnit& printer,
                                         QWidget* parent)
    : QDialog(parent), m_database(database), m_clock(clock), m_settings(settings), m_printer(printer),
      m_handover(database, state, clock)
{
    setModal(true);
    setWindowTitle(QStringLiteral("交接班结算"));
    resize(502, 428);
    // The widgets must exist before LoadHandoverWindow fills them. The texts it sets already reach
    // RecomputeHandedIn through the connections made in BuildControls.
    BuildControls();
    LoadHandoverWindow();
}

void ShiftHandoverWindow::BuildControls()
{
    列表 = new QTreeWidget(this);
    列表->setObjectName(QStringLiteral("列表"));
    列表->setColumnCount(2);
    列表->setHeaderHidden(true);
    列表->setRootIsDecorated(false);
    // The window is small: the list asks for the room its titles and the times need, so none is cut.
    KeepColumnRules(列表,
                    {ColumnRule::AtLeast(0, 120), ColumnRule::AtLeast(1, 140, ColumnSample::DateTime)},
                    ListWidth::AtLeastColumns);
    for (const QString& title : RowTitles)
        列表->addTopLevelItem(new QTreeWidgetItem(QStringList{title, QString()}));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("外形框1"));
    选择框1 = new QCheckBox(QStringLiteral("打印账单"), frame);
    选择框1->setObjectName(QStringLiteral("选择框1"));
    选择框2 = new QCheckBox(QStringLiteral("打印本班商品销售详情"), frame);
    选择框2->setObjectName(QStringLiteral("选择框2"));
    选择框3 = new QCheckBox(QStringLiteral("打印本班抽奖领奖详情"), frame);
    选择框3->setObjectName(QStringLiteral("选择框3"));
    auto* 标签18 = new QLabel(QStringLiteral("<a href=\"#\">详情</a>"), frame);
    标签18->setObjectName(QStringLiteral("标签18"));
    auto* 标签19 = new QLabel(QStringLiteral("<a href=\"#\">详情</a>"), frame);
    标签19->setObjectName(QStringLiteral("标签19"));
    auto* options = new QGridLayout(frame);
    options->addWidget(选择框1, 0, 0);
    options->addWidget(选择框2, 1, 0);
    options->addWidget(标签18, 1, 1);
    options->addWidget(选择框3, 2, 0);
    options->addWidget(标签19, 2, 1);

    auto* counting = new QGridLayout;
    counting->addWidget(new QLabel(QStringLiteral("输入每种零钱的张数自动算出零钱总额"), this), 0, 0, 1, 4);
    for (int kind = 0; kind < 10; ++kind) {
        // Object names run from 编辑框4 to 编辑框13. Two kinds share a grid row: kind 3 goes to row 1 +
        // 3/2 = 2, with its label in column 2 and its box in column 3.
        QLineEdit* box = NamedBox(QStringLiteral("编辑框%1").arg(kind + 4), this);
        // Unlike the amount boxes, this one accepts whole numbers only, and a minus may be typed
        // so that CheckCashCount can warn about it.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), box));
        m_counts[std::size_t(kind)] = box;
        counting->addWidget(new QLabel(CountLabels[kind], this), 1 + kind / 2, (kind % 2) * 2, Qt::AlignRight);
        counting->addWidget(box, 1 + kind / 2, (kind % 2) * 2 + 1);
    }
    标签21 = new QLabel(QStringLiteral("总共￥0.00元"), this);
    标签21->setObjectName(QStringLiteral("标签21"));
    auto* 按钮1 = new QPushButton(QStringLiteral("清除"), this);
    按钮1->setObjectName(QStringLiteral("按钮1"));
    auto* 按钮4 = new QPushButton(QStringLiteral("填入本班总现金"), this);
    按钮4->setObjectName(QStringLiteral("按钮4"));
    // Row 6 is the first free row after the five count rows, 1 to 5.
    counting->addWidget(标签21, 6, 0, 1, 2);
    counting->addWidget(按钮1, 6, 2);
    counting->addWidget(按钮4, 6, 3);

    组合框1 = new QComboBox(this);
    组合框1->setObjectName(QStringLiteral("组合框1"));
    组合框1->setEditable(true);
    编辑框本班现金 = NamedBox(QStringLiteral("编辑框本班现金"), this);
    编辑框抽奖开支 = NamedBox(QStringLiteral("编辑框抽奖开支"), this);
    编辑框1 = NamedBox(QStringLiteral("编辑框1"), this);
    编辑框1->setEchoMode(QLineEdit::Password);
    编辑框上缴金额 = NamedBox(QStringLiteral("编辑框上缴金额"), this);
    // Only RecomputeHandedIn fills this box; staff cannot type into it.
    编辑框上缴金额->setEnabled(false);
    编辑框留给下班 = NamedBox(QStringLiteral("编辑框留给下班"), this);
    编辑框14 = NamedBox(QStringLiteral("编辑框14"), this);
    for (QLineEdit* box : {编辑框本班现金, 编辑框抽奖开支, 编辑框上缴金额, 编辑框留给下班})
        AcceptDecimals(box);
    auto* 按钮2 = new QPushButton(QStringLiteral("确定"), this);
    按钮2->setObjectName(QStringLiteral("按钮2"));
    auto* 按钮3 = new QPushButton(QStringLiteral("取消"), this);
    按钮3->setObjectName(QStringLiteral("按钮3"));
    // With no button made default on Enter, Enter in a count box only moves the focus, as
    // connected below.
    for (QPushButton* button : {按钮1, 按钮2, 按钮3, 按钮4})
        button->setAutoDefault(false);

    auto* fields = new QGridLayout;
    const QList<QPair<QString, QWidget*>> left = {{QStringLiteral("接班人员:"), 组合框1},
                                                  {QStringLiteral("本班总现金:"), 编辑框本班现金},
                                                  {QStringLiteral("抽奖开支:"), 编辑框抽奖开支},
                                                  {QStringLiteral("备注:"), 编辑框14}};
    const QList<QPair<QString, QWidget*>> right = {{QStringLiteral("密码:"), 编辑框1},
                                                   {QStringLiteral("上缴金额:"), 编辑框上缴金额},
                                                   {QStringLiteral("留给下班:"), 编辑框留给下班}};
    for (int row = 0; row < left.size(); ++row) {
        fields->addWidget(new QLabel(left[row].first, this), row, 0, Qt::AlignRight);
        fields->addWidget(left[row].second, row, 1);
    }
    for (int row = 0; row < right.size(); ++row) {
        fields->addWidget(new QLabel(right[row].first, this), row, 2, Qt::AlignRight);
        fields->addWidget(right[row].second, row, 3);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮2);
    buttons->addWidget(按钮3);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(列表);
    leftColumn->addWidget(frame);
    auto* top = new QHBoxLayout;
    top->addLayout(leftColumn);
    top->addLayout(counting);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    for (std::size_t kind = 0; kind < m_counts.size(); ++kind) {
        connect(m_counts[kind], &QLineEdit::textChanged, this, &ShiftHandoverWindow::CheckCashCount);
        // Enter walks the count boxes in order; after the last one (1 jiao) it moves on to the
        // shift cash box.
        QLineEdit* next = kind + 1 < m_counts.size() ? m_counts[kind + 1] : 编辑框本班现金;
        connect(m_counts[kind], &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
    // Setting the text fires textChanged, so the hand-in amount is recomputed as well.
    connect(按钮4, &QPushButton::clicked, this, [this] { 编辑框本班现金->setText(NumberText(CountCash())); });
    // Each clear fires textChanged, which runs CheckCashCount for that box.
    connect(按钮1, &QPushButton::clicked, this, [this] {
        for (QLineEdit* box : m_counts)
            box->clear();
    });
    for (QLineEdit* box : {编辑框本班现金, 编辑框抽奖开支, 编辑框留给下班})
        connect(box, &QLineEdit::textChanged, this, &ShiftHandoverWindow::RecomputeHandedIn);
    connect(组合框1, &QComboBox::activated, this, [this] { 编辑框1->setFocus(); });
    connect(选择框1, &QCheckBox::clicked, this, &ShiftHandoverWindow::ApplyPrintOptionStates);
    connect(列表, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const int row = 列表->indexOfTopLevelItem(item);
        // Row 5 (sales) asks for report page 1 and row 6 (prizes) for page 3; other rows do
        // nothing.
        if (row == 5 || row == 6)
            emit ReportRequested(row == 5 ? 1 : 3);
    });
    connect(标签18, &QLabel::linkActivated, this, [this] { emit ReportRequested(1); });
    connect(标签19, &QLabel::linkActivated, this, [this] { emit ReportRequested(3); });
    connect(按钮2, &QPushButton::clicked, this, &ShiftHandoverWindow::ConfirmShiftHandover);
    connect(按钮3, &QPushButton::clicked, this, &QDialog::reject);
}

void ShiftHandoverWindow::LoadHandoverWindow()
{
    选择框1->setChecked(m_settings.ReadSetting(Setting::Dycjxq) == QLatin1String("1"));
    选择框2->setChecked(m_settings.ReadSetting(Setting::Dyjbb) == QLatin1String("1"));
    选择框3->setChecked(m_settings.ReadSetting(Setting::Dyxsxq) == QLatin1String("1"));
    for (const auto& [id, name] : LoadCounterStaff(m_database))
        组合框1->addItem(name, id);
    // No cashier is preselected, so a name must be picked or typed.
    组合框1->setCurrentIndex(-1);
    // clicked fires only on user clicks, not on setChecked, so the enabled states are applied here
    // by hand.
    ApplyPrintOptionStates();

    const ShiftFigures figures = m_handover.Figures();
    const auto setRow = [this](int row, const QString& text) { 列表->topLevelItem(row)->setText(1, text); };
    // Without the shift row, rows 0 to 4 stay blank, the current time included, while sales and
    // prizes are still shown.
    if (figures.found) {
        setRow(0, FormatDateTime(figures.started));
        setRow(1, figures.cashier);
        setRow(2, FormatDateTime(m_clock.Now()));
        setRow(3, QString::number(m_handover.CurrentShiftId()));
        setRow(4, NumberText(figures.startCash) + QStringLiteral("元"));
    }
    setRow(5, NumberText(figures.salesTotal) + QStringLiteral("元"));
    if (figures.prizes)
        setRow(6, NumberText(*figures.prizes) + QStringLiteral("元"));
    // The shift cash starts as sales plus start cash, e.g. 800 + 200 = 1000, where startCash is 0
    // if there is no shift row. Unread prizes prefill as 0, though row 6 stays blank.
    编辑框本班现金->setText(NumberText(figures.salesTotal + figures.startCash));
    编辑框抽奖开支->setText(NumberText(figures.prizes.value_or(0)));
}

void ShiftHandoverWindow::ApplyPrintOptionStates()
{
    选择框2->setEnabled(选择框1->isChecked());
    // 选择框3 follows 选择框2's enabled state, not its check, so both detail options are enabled exactly
    // when 选择框1 is checked.
    选择框3->setEnabled(选择框2->isEnabled());
}

void ShiftHandoverWindow::CheckCashCount(const QString& text)
{
    // A negative count only warns and skips the recount, so the total label keeps its previous
    // value.
    if (LeadingInt(text) < 0) {
        ShowMessageBox(this, QMessageBox::Information, QStringLiteral("数值不能小于0哦!"));
        return;
    }
    CountCash();
}

double ShiftHandoverWindow::CountCash()
{
    std::array<int, 10> counts{};
    for (std::size_t kind = 0; kind < counts.size(); ++kind)
        counts[kind] = LeadingInt(m_counts[kind]->text());
    const double total = CashTotal(counts);
    标签21->setText(QStringLiteral("总共￥") + NumberText(total) + QStringLiteral("元"));
    return total;
}

void ShiftHandoverWindow::RecomputeHandedIn()
{
    // Partial or empty boxes are read with LeadingNumber. Example: 1000 of cash, 50 of prizes and
    // 200 left give 750 to hand in.
    编辑框上缴金额->setText(NumberText(HandedIn(LeadingNumber(编辑框本班现金->text()),
                                                LeadingNumber(编辑框抽奖开支->text()),
                                                LeadingNumber(编辑框留给下班->text()))));
}

HandoverSheet ShiftHandoverWindow::SheetTexts() const
{
    HandoverSheet sheet;
    sheet.print = 选择框1->isChecked();
    sheet.goodsDetails = 选择框2->isChecked();
    sheet.prizeDetails = 选择框3->isChecked();
    // Rows 0 to 6 are copied as displayed, blank ones included.
    for (int row = 0; row < 7; ++row)
        sheet.summary[std::size_t(row)] = 列表->topLevelItem(row)->text(1);
    sheet.nextCashier = 组合框1->currentText();
    sheet.shiftCash = 编辑框本班现金->text();
    sheet.prizes = 编辑框抽奖开支->text();
    sheet.handedIn = 编辑框上缴金额->text();
    sheet.leftInTill = 编辑框留给下班->text();
    return sheet;
}

void ShiftHandoverWindow::ConfirmShiftHandover()
{
    // The sheet shows the window as it stands now, but prints only once the handover is stored.
    const HandoverSheet sheet = SheetTexts();
    // handedIn comes from the disabled box as RecomputeHandedIn last set it; it is not recomputed
    // here. The order follows HandoverAmounts: leftInTill, handedIn, prizeExpenses, note.
    const HandoverAmounts amounts{LeadingNumber(编辑框留给下班->text()), LeadingNumber(编辑框上缴金额->text()),
                                  LeadingNumber(编辑框抽奖开支->text()), 编辑框14->text()};
    switch (m_handover.HandOver(组合框1->currentText(), 编辑框1->text(), amounts)) {
    case HandoverOutcome::HandedOver:
        // ClosedShiftId is used, not CurrentShiftId, because HandOver has already made the next
        // shift current. accept then closes the dialog through done.
        PrintHandover(m_printer, m_database, m_handover.ClosedShiftId(), sheet);
        accept();
        return;
    case HandoverOutcome::Refused:
        ShowMessageBox(this, QMessageBox::Critical, QStringLiteral("登录错误!请填写正确的账号或密码!"));
        // The window stays open, with the password box focused for another try.
        编辑框1->setFocus();
        return;
    case HandoverOutcome::StoreFailed:
        ShowDbError();
        return;
    case HandoverOutcome::QueryFailed:
        return;
    }
}

void ShiftHandoverWindow::SaveHandoverPrintOptions()
{
    // Each box's state is written under the same key that LoadHandoverWindow read it from.
    m_settings.WriteSetting(Setting::Dyjbb, Flag(选择框2));
    m_settings.WriteSetting(Setting::Dyxsxq, Flag(选择框3));
    m_settings.WriteSetting(Setting::Dycjxq, Flag(选择框1));
}

void ShiftHandoverWindow::done(int result)
{
    // accept and reject both end here, so the options are saved whether or not a handover was
    // stored.
    SaveHandoverPrintOptions();
    QDialog::done(result);
}
