/*
 * Builds the page that collects or cancels the orders placed from seats. The pending orders come
 * from LoadPendingOrders, and the unpaid lines of one order are held in m_lines and drawn in the
 * line list. Picking a row, pressing 查找 or calling SelectOrderOfCall all end in
 * ShowSeatOrderLines, which replaces m_lines and records m_shownNumber. Keys on the line list
 * change m_lines only in memory through the event filter, and each change redraws the list and
 * sets the paid amount back to the new total. Collecting and cancelling first check that the typed
 * number is m_shownNumber, then write to the database, reload the order list and run the call-list
 * callback.
 */
#include "counter/shop/orders/SeatOrdersPage.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/records/PendingRequestRecord.h"
#include "common/text/NumberText.h"
#include "counter/shop/orders/GoodsDetailsPanel.h"
#include "counter/shop/orders/SeatOrders.h"
#include "counter/shop/receipts/Receipt.h"
#include "platform/widgets/ListColumnRules.h"

namespace {

// Column 0 of each order row holds the request id, so SelectOrderOfCall can match a call by id
// rather than by the text shown in the row.
constexpr int RequestIdRole = Qt::UserRole;
// Copying, OrderRow and ShowSelectedOrder all read the order number back from this column, so it
// must match the header order below.
constexpr int OrderNumberColumn = 1;

// Returns the same pointer it was given, so a widget can be created, named and stored in one
// statement.
template <typename T> T* Named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

SeatOrdersPage::SeatOrdersPage(
    Database& database, PrinterUnit& printer, CashDeskSeams seams, QString programFolder, QWidget* parent)
    : QWidget(parent)
    , m_database(database)
    , m_printer(printer)
    , m_seams(std::move(seams))
    , m_programFolder(std::move(programFolder))
{
    BuildControls();
}

SeatOrdersPage::~SeatOrdersPage() = default;

void SeatOrdersPage::SetRefreshCallList(std::function<void()> refresh)
{
    m_refreshCallList = std::move(refresh);
}

void SeatOrdersPage::BuildControls()
{
    LoadShopIcons();
    auto* orderBox = Named(new QGroupBox(QStringLiteral("客户购物")), QStringLiteral("销售框1"));
    auto* linesBox = Named(new QGroupBox(QStringLiteral("商品列表")), QStringLiteral("商品框1"));
    auto* layout = new QHBoxLayout(this);
    // The order list carries five columns, two of them long figures (number, time): it gets the larger part.
    layout->addWidget(orderBox, 3);
    // With stretches of 3 and 2, the order box gets three fifths of the width and the line box two
    // fifths.
    layout->addWidget(linesBox, 2);

    m_orders = Named(new QTreeWidget, QStringLiteral("购买订单列表"));
    m_orders->setHeaderLabels({QStringLiteral("机器名(备注名)"),
                               QStringLiteral("订单号"),
                               QStringLiteral("数量"),
                               QStringLiteral("总额"),
                               QStringLiteral("下单时间")});
    m_orders->setRootIsDecorated(false);
    // Makes the list emit customContextMenuRequested, which is connected below to pop up m_menu.
    m_orders->setContextMenuPolicy(Qt::CustomContextMenu);
    // The seat's name takes what the figures leave, so that they stay inside the list.
    KeepColumnRules(m_orders,
                    {ColumnRule::Stretch(0, 0),
                     ColumnRule::Fit(OrderNumberColumn, ColumnSample::OrderNumber),
                     ColumnRule::Fit(2),
                     ColumnRule::Fit(3),
                     ColumnRule::Fit(4, ColumnSample::DateTime)});
    m_number = Named(new QLineEdit, QStringLiteral("购买商品单号"));
    m_find = Named(new QPushButton(QIcon(QStringLiteral(":/shop/icons/search.png")), QStringLiteral("查找")),
                   QStringLiteral("购买查找单号"));
    auto* orderLayout = new QVBoxLayout(orderBox);
    orderLayout->addWidget(m_orders, 1);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(QStringLiteral("单号:")));
    numberRow->addWidget(m_number, 1);
    numberRow->addWidget(m_find);
    orderLayout->addLayout(numberRow);

    m_lineList = Named(new QTreeWidget, QStringLiteral("客户购物列表"));
    SetUpCashLineList(*m_lineList);
    m_details = new GoodsDetailsPanel(m_database,
                                      m_programFolder,
                                      {QStringLiteral("图片框3"),
                                       QStringLiteral("购买商品名称"),
                                       QStringLiteral("购买商品单价"),
                                       QStringLiteral("购买商品单位"),
                                       QStringLiteral("购买商品条码")});
    m_total = Named(new QLabel(QStringLiteral("0")), QStringLiteral("销售计算16"));
    m_paid = Named(new QLineEdit, QStringLiteral("销售计算11"));
    m_change = Named(new QLabel(QStringLiteral("0")), QStringLiteral("销售计算13"));
    m_remark = Named(new QLineEdit, QStringLiteral("销售计算9"));
    m_collect = Named(new QPushButton(QIcon(QStringLiteral(":/shop/icons/collect.png")), QStringLiteral("客户购买")),
                      QStringLiteral("客户购买1"));
    m_cancel = Named(new QPushButton(QIcon(QStringLiteral(":/shop/icons/cancel.png")), QStringLiteral("客户取消")),
                     QStringLiteral("客户取消1"));
    m_receipt = Named(new QCheckBox(QStringLiteral("收款打印小票")), QStringLiteral("选择购物小票"));
    // CollectSeatOrder starts a printed receipt only while this box is checked.
    m_receipt->setChecked(true);

    auto* amounts = new QGridLayout;
    amounts->addWidget(new QLabel(QStringLiteral("总计:")), 0, 0);
    amounts->addWidget(m_total, 0, 1);
    amounts->addWidget(new QLabel(QStringLiteral("实付:")), 0, 2);
    amounts->addWidget(m_paid, 0, 3);
    amounts->addWidget(new QLabel(QStringLiteral("找回:")), 0, 4);
    amounts->addWidget(m_change, 0, 5);
    amounts->addWidget(new QLabel(QStringLiteral("备注:")), 1, 0);
    amounts->addWidget(m_remark, 1, 1, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_receipt);
    buttons->addStretch(1);
    buttons->addWidget(m_collect);
    buttons->addWidget(m_cancel);
    auto* linesLayout = new QVBoxLayout(linesBox);
    linesLayout->addWidget(m_lineList, 1);
    linesLayout->addLayout(m_details);
    linesLayout->addLayout(amounts);
    linesLayout->addLayout(buttons);

    m_menu = Named(new QMenu(this), QStringLiteral("购物"));
    m_copy = m_menu->addAction(QStringLiteral("复制订单号(&C)"));
    m_print = m_menu->addAction(QStringLiteral("打印小票(&P)"));
    QAction* refresh = m_menu->addAction(QStringLiteral("刷新(&F)"));

    connect(m_orders, &QTreeWidget::currentItemChanged, this, [this] { ShowSelectedOrder(); });
    // Clicking the row that is already current emits no currentItemChanged, so this connection is
    // what reloads its lines from the database and drops any unsaved edits.
    connect(m_orders, &QTreeWidget::itemClicked, this, [this] { ShowSelectedOrder(); });
    // The menu items are enabled before the popup, so 复制 and 打印 are greyed out when no row is
    // current.
    connect(m_orders, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        UpdateMenuItems();
        m_menu->popup(m_orders->viewport()->mapToGlobal(position));
    });
    connect(m_copy, &QAction::triggered, this, &SeatOrdersPage::CopyOrderNumber);
    connect(m_print, &QAction::triggered, this, &SeatOrdersPage::PrintOrderReceipt);
    connect(refresh, &QAction::triggered, this, &SeatOrdersPage::RefreshPurchaseOrders);
    // 查找 loads whatever number was typed, even one with no row in the order list.
    connect(m_find, &QPushButton::clicked, this, [this] { ShowSeatOrderLines(m_number->text()); });
    connect(m_lineList, &QTreeWidget::itemClicked, this, [this] { ShowSeatOrderLineDetails(); });
    connect(m_paid, &QLineEdit::textChanged, this, &SeatOrdersPage::UpdateSeatOrderChange);
    connect(m_collect, &QPushButton::clicked, this, &SeatOrdersPage::CollectSeatOrder);
    connect(m_cancel, &QPushButton::clicked, this, &SeatOrdersPage::CancelSeatOrder);
    // Both the tree and its viewport are filtered, so that key events (which reach the tree) and
    // mouse events (which reach the viewport) both pass through CashLineKeyOf.
    m_lineList->installEventFilter(this);
    m_lineList->viewport()->installEventFilter(this);
}

QTreeWidget& SeatOrdersPage::OrderList()
{
    return *m_orders;
}

QTreeWidget& SeatOrdersPage::LineList()
{
    return *m_lineList;
}

QMenu& SeatOrdersPage::Menu()
{
    return *m_menu;
}

void SeatOrdersPage::UpdateMenuItems()
{
    const bool current = m_orders->currentItem() != nullptr;
    m_copy->setEnabled(current);
    m_print->setEnabled(current);
}

void SeatOrdersPage::CopyOrderNumber()
{
    if (const QTreeWidgetItem* item = m_orders->currentItem())
        QApplication::clipboard()->setText(item->text(OrderNumberColumn));
}

void SeatOrdersPage::RefreshPurchaseOrders()
{
    // The current row's index is stored before the list is rebuilt; it is -1 when no row is
    // current.
    const int remembered = m_orders->indexOfTopLevelItem(m_orders->currentItem());
    const std::optional<QList<PendingOrder>> orders = LoadPendingOrders(m_database);
    // When the query fails, the old rows and the shown lines stay as they were.
    if (!orders)
        return;
    bool keepShown = false;
    {
        // Without the blocker, clear and setCurrentItem would emit currentItemChanged and reload
        // the shown lines, losing the cashier's edits. The choice of what to show is made below
        // instead.
        const QSignalBlocker blocker(m_orders);
        m_orders->clear();
        QList<QTreeWidgetItem*> items;
        for (const PendingOrder& order : *orders) {
            auto* item = new QTreeWidgetItem(
                {order.seat, order.orderNumber, QString::number(order.lineCount), order.total, order.time});
            item->setData(0, RequestIdRole, order.requestId);
            items.append(item);
        }
        m_orders->addTopLevelItems(items);
        const int count = m_orders->topLevelItemCount();
        // The cashier may be changing the shown order's working lines and amount while seats order: as
        // long as it is pending, only the list is new.
        QTreeWidgetItem* shown = m_shownNumber.isEmpty() ? nullptr : OrderRow(m_shownNumber);
        keepShown = shown != nullptr;
        // Which row becomes current: the shown order's row if that order is still pending,
        // otherwise the same index as before, otherwise the last row. For example, a remembered
        // index of 4 with 3 rows left selects row 2.
        if (keepShown)
            m_orders->setCurrentItem(shown);
        else if (remembered >= 0 && remembered < count)
            m_orders->setCurrentItem(m_orders->topLevelItem(remembered));
        else if (count > 0)
            m_orders->setCurrentItem(m_orders->topLevelItem(count - 1));
    }
    // Lines are reloaded only when the shown order is no longer listed. With no rows at all,
    // ShowSelectedOrder returns at once and the line list keeps what it had.
    if (!keepShown)
        ShowSelectedOrder();
}

QTreeWidgetItem* SeatOrdersPage::OrderRow(const QString& orderNumber) const
{
    // A linear search on the visible number text that returns the first match.
    for (int row = 0; row < m_orders->topLevelItemCount(); ++row) {
        if (m_orders->topLevelItem(row)->text(OrderNumberColumn) == orderNumber)
            return m_orders->topLevelItem(row);
    }
    return nullptr;
}

void SeatOrdersPage::ShowSelectedOrder()
{
    const QTreeWidgetItem* item = m_orders->currentItem();
    if (item == nullptr)
        return;
    // The number field is filled first, so it equals m_shownNumber afterwards and TypedOrderShown
    // passes.
    m_number->setText(item->text(OrderNumberColumn));
    ShowSeatOrderLines(m_number->text());
}

void SeatOrdersPage::ShowSeatOrderLines(const QString& orderNumber)
{
    // A failed query changes nothing. An empty result still succeeds, so a number with no unpaid
    // lines becomes the shown order with a total of 0.
    const std::optional<QList<CashLine>> lines = LoadUnpaidLines(m_database, orderNumber);
    if (!lines)
        return;
    m_lines = *lines;
    m_shownNumber = orderNumber;
    m_lineList->clear();
    ShowLines();
}

bool SeatOrdersPage::TypedOrderShown()
{
    // The texts must match exactly; a number with an extra space counts as a different number and
    // is loaded again.
    if (m_number->text() == m_shownNumber)
        return true;
    // Returns false after loading, so the caller stops here and the cashier sees the new lines
    // before collecting or cancelling.
    ShowSeatOrderLines(m_number->text());
    return false;
}

void SeatOrdersPage::SelectOrderOfCall(qint64 callId)
{
    const std::optional<qint64> request = RequestOfCall(m_database, callId);
    if (!request)
        return;
    for (int row = 0; row < m_orders->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_orders->topLevelItem(row);
        // Rows are matched by the stored request id. A request that is not in the list leaves the
        // page unchanged.
        if (item->data(0, RequestIdRole).toLongLong() != *request)
            continue;
        {
            // The signal is blocked so that ShowSelectedOrder runs once, from the explicit call
            // below, and not a second time from currentItemChanged.
            const QSignalBlocker blocker(m_orders);
            m_orders->setCurrentItem(item);
        }
        ShowSelectedOrder();
        // The first line is made current so its goods details appear. With no lines,
        // ShowSeatOrderLineDetails clears the panel.
        if (m_lineList->topLevelItemCount() > 0)
            m_lineList->setCurrentItem(m_lineList->topLevelItem(0));
        ShowSeatOrderLineDetails();
        return;
    }
}

void SeatOrdersPage::ShowSeatOrderLineDetails()
{
    const QTreeWidgetItem* line = m_lineList->currentItem();
    if (line == nullptr) {
        m_details->Clear();
        return;
    }
    // The details are read from the displayed columns, so they match the row exactly as it is
    // drawn.
    m_details->ShowGoods(line->text(CashNameColumn),
                         line->text(CashPriceColumn),
                         line->text(CashUnitColumn),
                         line->text(CashBarcodeColumn));
}

void SeatOrdersPage::ShowLines()
{
    // Every change to m_lines goes through here, so the list and the total stay in step with it.
    ShowCashLines(*m_lineList, m_lines);
    SumSeatOrderLines();
}

void SeatOrdersPage::SumSeatOrderLines()
{
    const QString total = NumberText(SumLines(m_lines));
    m_total->setText(total);
    // The paid field is overwritten with the total after every edit, so any amount typed earlier
    // is replaced.
    m_paid->setText(total);
    UpdateSeatOrderChange();
}

void SeatOrdersPage::UpdateSeatOrderChange()
{
    m_change->setText(ChangeText(LeadingNumber(m_paid->text()), LeadingNumber(m_total->text())));
}

void SeatOrdersPage::DecrementSeatOrderLine()
{
    // Row indexes are also m_lines indexes, because m_lines is drawn top row first. With no
    // current row the index is -1 and the method returns.
    const int row = m_lineList->indexOfTopLevelItem(m_lineList->currentItem());
    if (row < 0 || row >= m_lines.size())
        return;
    // A quantity of 2 goes down to 1; a quantity of 1 removes the line rather than leaving it at
    // 0.
    if (m_lines[row].quantity >= 2)
        --m_lines[row].quantity;
    else
        m_lines.removeAt(row);
    ShowLines();
}

void SeatOrdersPage::IncrementSeatOrderLine(const QString& barcode)
{
    qsizetype row = -1;
    // Only the first line with this barcode is found and changed.
    for (qsizetype i = 0; i < m_lines.size() && row < 0; ++i) {
        if (m_lines.at(i).barcode == barcode)
            row = i;
    }
    if (row < 0)
        return;
    // The stock check uses the quantity after the step; a line of 3 is checked for 4.
    const AddUnitResult result = CheckShelf(m_database, barcode, m_lines.at(row).quantity + 1);
    switch (result.outcome) {
    case AddUnitOutcome::Failed:
        m_seams.showDbError();
        return;
    case AddUnitOutcome::NotFound:
        m_seams.showMessage(QMessageBox::Critical, QStringLiteral("没有找到此商品!"));
        return;
    case AddUnitOutcome::ShortStock:
        m_seams.showMessage(QMessageBox::Critical, result.message);
        return;
    case AddUnitOutcome::Added:
        break;
    }
    // The line keeps the price it was ordered at: the cash taken must match what the line records.
    ++m_lines[row].quantity;
    // The unit is refreshed from the goods record, while the price stays as ordered.
    m_lines[row].unit = result.goods.unit;
    ShowLines();
}

void SeatOrdersPage::HandleLineKey(CashLineKey key)
{
    QTreeWidgetItem* current = m_lineList->currentItem();
    if (current == nullptr || key == CashLineKey::None)
        return;
    switch (key) {
    case CashLineKey::Decrement:
        DecrementSeatOrderLine();
        break;
    case CashLineKey::Increment:
        IncrementSeatOrderLine(current->text(CashBarcodeColumn));
        break;
    case CashLineKey::Remove:
        // The index of the current item is also its index in m_lines, because of the top-first
        // order.
        m_lines.removeAt(m_lineList->indexOfTopLevelItem(current));
        ShowLines();
        break;
    case CashLineKey::None:
        break;
    }
}

bool SeatOrdersPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lineList || watched == m_lineList->viewport()) {
        const CashLineKey key = CashLineKeyOf(*event);
        if (key != CashLineKey::None) {
            HandleLineKey(key);
            // Returning true consumes the event, so the tree does not also act on the same key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SeatOrdersPage::ResetAmounts()
{
    m_total->setText(QStringLiteral("0"));
    m_change->setText(QStringLiteral("0"));
    // The paid field is left empty, not set to 0.
    m_paid->clear();
    m_remark->clear();
}

void SeatOrdersPage::CollectSeatOrder()
{
    // The message box and the printer let window events run: a second click must not collect again.
    // A number typed over the shown one is only loaded: the cashier collects what the lines show.
    if (m_collecting || !TypedOrderShown())
        return;
    // A copy is taken because m_shownNumber is cleared when the collection succeeds.
    const QString number = m_shownNumber;
    if (number.isEmpty())
        return;
    m_collecting = true;
    // Disabling the list and the number field stops the shown order from changing while the
    // collection runs.
    m_orders->setEnabled(false);
    m_number->setEnabled(false);
    // Every return from here on calls this, so the page never stays locked.
    const auto enableAgain = [this] {
        m_orders->setEnabled(true);
        m_number->setEnabled(true);
        m_collecting = false;
    };
    // The amount is checked before anything is printed or written to the database.
    if (!PaymentEnough(LeadingNumber(m_paid->text()), LeadingNumber(m_total->text()))) {
        m_paid->setFocus();
        m_seams.showMessage(QMessageBox::Warning, QStringLiteral("收款金额不够!"));
        enableAgain();
        return;
    }
    // These texts are captured before ResetAmounts clears them, and they feed the receipt's
    // totals.
    const QString total = m_total->text();
    const QString paid = m_paid->text();
    const QString change = m_change->text();
    const QString remark = m_remark->text();
    // The receipt is built even when the box is unchecked; it is then never started, so its
    // AddItem and Finish calls do nothing.
    Receipt receipt(m_printer);
    if (m_receipt->isChecked()) {
        ReceiptHeader header = m_seams.receiptHeader();
        header.orderNumber = number;
        receipt.Start(header);
    }
    // The order is marked collected in the transaction of its lines: paid lines never stand under a pending
    // request, nor a collected request over unpaid lines.
    const int failed = TakeLines(
        m_database,
        m_lines,
        receipt,
        false,
        [this, &remark](const CashLine& line) {
            // Each line is marked paid by its itemNumber, with the quantity left after the
            // cashier's edits.
            return MarkOrderLinePaid(m_database, line.itemNumber, line.quantity, remark);
        },
        [this, &number] { return SetSeatOrderState(m_database, number, int(ShoppingRequestState::Collected)); });
    // Always called; it prints only if Start ran above.
    receipt.Finish(PaidTotalsText(total, paid, change));
    if (failed > 0) {
        // After a failure, the lines left in m_lines are drawn and summed again, and the message
        // reports how many remain.
        ShowLines();
        m_seams.showMessage(QMessageBox::Critical, FailedLinesMessage(m_lines.size()));
    } else {
        // After a success, the list is redrawn without summing, the amounts are reset and no order
        // is shown.
        ShowCashLines(*m_lineList, m_lines);
        ResetAmounts();
        m_number->clear();
        m_shownNumber.clear();
    }
    // On success m_shownNumber is empty, so the refresh selects the row at the remembered index
    // and loads its lines, usually the order that moved up into the collected order's place.
    RefreshPurchaseOrders();
    if (m_refreshCallList)
        m_refreshCallList();
    enableAgain();
}

void SeatOrdersPage::CancelSeatOrder()
{
    if (m_collecting || !TypedOrderShown())
        return;
    const QString number = m_shownNumber;
    // The shown lines and amounts are cleared even when no number is shown.
    m_lines.clear();
    m_lineList->clear();
    ResetAmounts();
    if (number.isEmpty())
        return;
    // Only the request's state and its call change; the order's lines are left unpaid.
    SetSeatOrderState(m_database, number, int(ShoppingRequestState::Cancelled));
    m_number->clear();
    m_shownNumber.clear();
    if (m_refreshCallList)
        m_refreshCallList();
    // With m_shownNumber cleared, the refresh falls back to the remembered row and loads that
    // row's lines.
    RefreshPurchaseOrders();
}

void SeatOrdersPage::PrintOrderReceipt()
{
    // The receipt prints m_lines under m_shownNumber, so it shows the lines as edited, not a fresh
    // load of the right-clicked row.
    QList<ReceiptItem> items;
    for (const CashLine& line : m_lines)
        items.append({0, line.name, line.barcode, line.quantity, line.unit, line.price});
    const ReceiptHeader header = m_seams.receiptHeader();
    ::PrintOrderReceipt(m_printer, header.cafeName, header.printedAt, m_shownNumber, items, m_total->text());
}
