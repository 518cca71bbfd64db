/*
 * Runs the counter sale: a goods search list sits beside a sale box that holds the goods details
 * panel, the cart list, the amount fields and the checkout buttons. Search box signals, Enter in
 * the barcode box, the add button and keys or mouse on the cart all change m_cart. Each change
 * then redraws the cart list and the amounts from m_cart's lines through ShowCart, so the cart
 * list only displays m_cart. Checkout writes the lines under a new order number and may print a
 * receipt; lines that fail stay in the cart. m_checkingOut stops a second checkout from starting
 * while one is still running.
 */
#include "counter/shop/sales/CounterSalePage.h"

#include <utility>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"
#include "common/text/OrderNumber.h"
#include "counter/shop/goods/GoodsSearchBox.h"
#include "counter/shop/orders/GoodsDetailsPanel.h"
#include "counter/shop/receipts/Receipt.h"
#include "platform/database/Database.h"

namespace {

// Column indexes in the goods search list that LowerListedShelf reads (barcode) and writes (shelf
// stock).
constexpr int GoodsBarcodeColumn = 2;
constexpr int GoodsShelfColumn = 6;

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <typename T> T* Named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

CounterSalePage::CounterSalePage(Database& database,
                                 PrinterUnit& printer,
                                 const Clock& clock,
                                 const CounterState& state,
                                 SettingsStore& settings,
                                 CashDeskSeams seams,
                                 QString programFolder,
                                 QWidget* parent)
    : QWidget(parent)
    , m_database(database)
    , m_printer(printer)
    , m_clock(clock)
    , m_state(state)
    , m_settings(settings)
    , m_seams(std::move(seams))
    , m_programFolder(std::move(programFolder))
{
    BuildControls();
}

CounterSalePage::~CounterSalePage() = default;

GoodsSearchBox& CounterSalePage::GoodsSearch()
{
    return *m_goods;
}

QTreeWidget& CounterSalePage::Cart()
{
    return *m_cartList;
}

void CounterSalePage::BuildControls()
{
    LoadShopIcons();
    auto* saleBox = Named(new QGroupBox(QStringLiteral("商品销售")), QStringLiteral("销售框"));
    // Created without a parent; adding it to the layout below gives the page ownership of it.
    m_goods = new GoodsSearchBox(m_database);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(saleBox, 1);
    layout->addWidget(m_goods, 1);

    m_details = new GoodsDetailsPanel(m_database,
                                      m_programFolder,
                                      {QStringLiteral("销售商品图片"),
                                       QStringLiteral("销售商品名"),
                                       QStringLiteral("销售商品单价"),
                                       QStringLiteral("销售商品单位"),
                                       QStringLiteral("销售商品条码")});
    // The details panel's own line edit; the page filters its key presses to turn Enter into an
    // add.
    m_barcode = &m_details->Barcode();
    m_addToCart = Named(new QPushButton(QIcon(QStringLiteral(":/shop/icons/cart.png")), QStringLiteral("加入购物车")),
                        QStringLiteral("销售购物车"));
    m_cartList = Named(new QTreeWidget, QStringLiteral("销售购物列表"));
    SetUpCashLineList(*m_cartList);
    m_total = Named(new QLabel(QStringLiteral("0")), QStringLiteral("销售计算2"));
    m_paid = Named(new QLineEdit, QStringLiteral("销售计算4"));
    m_change = Named(new QLabel(QStringLiteral("0")), QStringLiteral("销售计算6"));
    m_remark = Named(new QLineEdit, QStringLiteral("销售计算8"));
    m_buy = Named(new QPushButton(QIcon(QStringLiteral(":/shop/icons/buy.png")), QStringLiteral("销售购买")),
                  QStringLiteral("销售购买"));
    m_cancel = Named(new QPushButton(QIcon(QStringLiteral(":/shop/icons/cancel.png")), QStringLiteral("销售取消")),
                     QStringLiteral("销售取消"));
    m_receipt = Named(new QCheckBox(QStringLiteral("收款打印小票")), QStringLiteral("选择销售小票"));
    // Starts ticked. Only the clicked signal is connected, so this setChecked call stores no
    // setting; only a click by the staff does.
    m_receipt->setChecked(true);

    // The details panel is a layout, and the add button goes into its row 3, column 3.
    m_details->addWidget(m_addToCart, 3, 3);
    auto* amounts = new QGridLayout;
    amounts->addWidget(new QLabel(QStringLiteral("总计:")), 0, 0);
    amounts->addWidget(m_total, 0, 1);
    amounts->addWidget(new QLabel(QStringLiteral("实付:")), 0, 2);
    amounts->addWidget(m_paid, 0, 3);
    amounts->addWidget(new QLabel(QStringLiteral("找回:")), 0, 4);
    amounts->addWidget(m_change, 0, 5);
    amounts->addWidget(new QLabel(QStringLiteral("备注:")), 1, 0);
    // The remark box spans columns 1 to 5 below the three amounts.
    amounts->addWidget(m_remark, 1, 1, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_receipt);
    buttons->addStretch(1);
    buttons->addWidget(m_buy);
    buttons->addWidget(m_cancel);
    auto* saleLayout = new QVBoxLayout(saleBox);
    saleLayout->addLayout(m_details);
    saleLayout->addWidget(m_cartList, 1);
    saleLayout->addLayout(amounts);
    saleLayout->addLayout(buttons);

    // Moving through the goods list only shows details; activating a row or asking to add puts one
    // unit of it in the cart.
    connect(m_goods, &GoodsSearchBox::GoodsCurrentChanged, this, &CounterSalePage::ShowSaleGoodsDetails);
    connect(m_goods, &GoodsSearchBox::GoodsActivated, this, &CounterSalePage::AddSaleItemByBarcode);
    connect(m_goods, &GoodsSearchBox::AddToCartRequested, this, &CounterSalePage::AddSaleItemByBarcode);
    connect(m_addToCart, &QPushButton::clicked, this, [this] { AddSaleItemByBarcode(m_barcode->text()); });
    // The current item is null after the list is cleared or loses focus, and then the panel is
    // left as it is.
    connect(m_cartList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current != nullptr)
            ShowSaleGoodsDetails(current->text(CashBarcodeColumn));
    });
    // The change is worked out again on every edit of the paid box, including the edit SumSaleCart
    // makes.
    connect(m_paid, &QLineEdit::textChanged, this, &CounterSalePage::UpdateSaleChange);
    connect(m_receipt, &QCheckBox::clicked, this, &CounterSalePage::SaveSaleReceiptSwitch);
    connect(m_buy, &QPushButton::clicked, this, &CounterSalePage::CounterCheckout);
    connect(m_cancel, &QPushButton::clicked, this, &CounterSalePage::CancelSale);
    m_barcode->installEventFilter(this);
    m_cartList->installEventFilter(this);
    // Mouse events land on the tree's viewport, not on the tree itself, so both are filtered.
    m_cartList->viewport()->installEventFilter(this);
}

void CounterSalePage::ShowSaleGoodsDetails(const QString& barcode)
{
    // An empty barcode skips the query and, like a failed or empty query, clears the panel.
    std::optional<RecordSet> goods;
    if (!barcode.isEmpty())
        goods = m_database.Query(QStringLiteral("SELECT nam,price,dw,tm FROM goods WHERE tm=?"), {barcode});
    if (!goods || goods->IsEmpty()) {
        m_details->Clear();
        return;
    }
    // Fields are read in SELECT order: name, price, unit, barcode.
    m_details->ShowGoods(goods->Text(0), NumberText(goods->Double(1)), goods->Text(2), goods->Text(3));
    // The whole barcode selected: the scanner's next digits replace it, and Enter alone adds one more unit.
    m_barcode->selectAll();
}

void CounterSalePage::AddSaleItemByBarcode(const QString& barcode)
{
    // Only an Added result writes this value.
    int shelfLeft = 0;
    // Any outcome other than Added shows a message and leaves the cart and the lists unchanged.
    const AddUnitResult result = m_cart.AddUnit(m_database, barcode, &shelfLeft);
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
    ShowCart();
    // The goods list shows the stock left once the cart's quantity is taken out. For example, a
    // shelf of 10 with 3 in the cart shows 7.
    LowerListedShelf(barcode, shelfLeft);
}

void CounterSalePage::LowerListedShelf(const QString& barcode, int shelfLeft)
{
    // The first row with the same barcode is changed. A barcode that the list does not show
    // changes nothing.
    QTreeWidget& list = m_goods->GoodsList();
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        if (list.topLevelItem(row)->text(GoodsBarcodeColumn) == barcode) {
            list.topLevelItem(row)->setText(GoodsShelfColumn, QString::number(shelfLeft));
            return;
        }
    }
}

void CounterSalePage::ShowCart()
{
    // The list is redrawn from m_cart before the sum, so row order and amounts both follow the
    // cart.
    ShowCashLines(*m_cartList, m_cart.Lines());
    SumSaleCart();
}

void CounterSalePage::DecrementSaleLine()
{
    // The tree row is used as the cart index, which holds because ShowCart draws the rows from
    // m_cart.Lines(). With no current item the row is -1 and nothing happens.
    const int row = m_cartList->indexOfTopLevelItem(m_cartList->currentItem());
    if (row < 0)
        return;
    m_cart.Decrement(row);
    ShowCart();
}

void CounterSalePage::SumSaleCart()
{
    // The paid box is reset to the total on every cart change, so any amount typed before is lost
    // and the change starts from an exact payment.
    const QString total = NumberText(m_cart.Total());
    m_total->setText(total);
    m_paid->setText(total);
    UpdateSaleChange();
}

void CounterSalePage::UpdateSaleChange()
{
    // Only the leading numbers of the two texts are compared, so trailing text in the paid box
    // does not stop the change from being shown.
    m_change->setText(ChangeText(LeadingNumber(m_paid->text()), LeadingNumber(m_total->text())));
}

void CounterSalePage::ResetAmounts()
{
    m_total->setText(QStringLiteral("0"));
    m_change->setText(QStringLiteral("0"));
    m_paid->clear();
    m_remark->clear();
}

void CounterSalePage::SaveSaleReceiptSwitch(bool ticked)
{
    // The switch is stored as the text "真" or "假", not as a boolean.
    m_settings.WriteSetting(Setting::Xsxp, ticked ? QStringLiteral("真") : QStringLiteral("假"));
}

void CounterSalePage::CancelSale()
{
    // The tree is cleared directly instead of redrawn, and ResetAmounts leaves the paid box empty
    // rather than "0".
    m_cart.Clear();
    m_cartList->clear();
    ResetAmounts();
}

void CounterSalePage::CounterCheckout()
{
    // The message box and the printer let window events run: a second click must not sell again.
    if (m_checkingOut)
        return;
    // A shortfall returns before m_checkingOut is set, after focus goes back to the paid box.
    if (!PaymentEnough(LeadingNumber(m_paid->text()), LeadingNumber(m_total->text()))) {
        m_paid->setFocus();
        m_seams.showMessage(QMessageBox::Warning, QStringLiteral("收款金额不够!"));
        return;
    }
    m_checkingOut = true;
    // One number for the whole sale; every written line carries it.
    const QString number = NewOrderNumber(m_clock);
    Receipt receipt(m_printer);
    // The receipt starts only when printing is ticked; Finish is still called on it either way.
    if (m_receipt->isChecked()) {
        ReceiptHeader header = m_seams.receiptHeader();
        header.orderNumber = number;
        receipt.Start(header);
    }
    // The totals text is taken from the labels before ShowCart or ResetAmounts change them.
    const QString totals = PaidTotalsText(m_total->text(), m_paid->text(), m_change->text());
    const int failed = m_cart.Checkout(m_database, m_state, m_clock, number, m_remark->text(), receipt);
    receipt.Finish(totals);
    // When some lines failed, the redraw sums only the lines left, and the message gives how many
    // remain in the cart.
    if (failed > 0) {
        ShowCart();
        m_seams.showMessage(QMessageBox::Critical, FailedLinesMessage(m_cart.Lines().size()));
    } else {
        ShowCashLines(*m_cartList, m_cart.Lines());
        ResetAmounts();
    }
    // Runs after every checkout, whether or not some lines failed.
    m_goods->SearchGoods();
    m_checkingOut = false;
}

void CounterSalePage::HandleCartKey(CashLineKey key)
{
    // Nothing happens without a current cart row or a recognised key.
    QTreeWidgetItem* current = m_cartList->currentItem();
    if (current == nullptr || key == CashLineKey::None)
        return;
    // Read before the switch while the current item still exists; Decrement and Remove redraw the
    // list and replace its items.
    const QString barcode = current->text(CashBarcodeColumn);
    switch (key) {
    case CashLineKey::Decrement:
        DecrementSaleLine();
        break;
    case CashLineKey::Increment:
        AddSaleItemByBarcode(barcode);
        break;
    case CashLineKey::Remove:
        // Removes the whole line, whatever its quantity.
        m_cart.Remove(m_cartList->indexOfTopLevelItem(current));
        ShowCart();
        break;
    case CashLineKey::None:
        break;
    }
}

bool CounterSalePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_barcode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter first shows the goods and then adds one unit. Returning true keeps the line edit
        // from handling the key itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QString barcode = m_barcode->text();
            ShowSaleGoodsDetails(barcode);
            AddSaleItemByBarcode(barcode);
            return true;
        }
    } else if (watched == m_cartList && event->type() == QEvent::FocusOut) {
        // Leaving the cart clears its current row, so cart keys act only on a row picked while the
        // cart has focus. The event is still passed on.
        m_cartList->setCurrentItem(nullptr);
    } else if (watched == m_cartList || watched == m_cartList->viewport()) {
        // Key presses and mouse events on the tree or its viewport are mapped to a cart action;
        // those that map to none go on to the base filter.
        const CashLineKey key = CashLineKeyOf(*event);
        if (key != CashLineKey::None) {
            const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
            HandleCartKey(key);
            // After a double click the panel shows whichever row is current once the action has
            // run, since the redraw may have changed it.
            if (doubleClick && m_cartList->currentItem() != nullptr)
                ShowSaleGoodsDetails(m_cartList->currentItem()->text(CashBarcodeColumn));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
