/*
 * Builds page 3 with fixed geometry and connects it to ShopPage both ways. List clicks,
 * double-clicks, right-click menus, cart keys and the buttons call ShopPage actions. ShopPage's
 * signals rebuild the cart list, refill the name, total and result fields, and load pictures into
 * the box. At the end, the constructor fills the controls from the state the page already holds.
 * While the widget exists it filters the cart's key presses and serves as the page's picture
 * check; the destructor removes that check again.
 */
#include "seat/app/pages/ShopPageWidget.h"

#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "common/files/PngChunks.h"
#include "seat/app/pages/ShopPage.h"

namespace {

// The icons of GoodsTag 1 热销, 2 推荐, 3 新品.
QIcon TagIcon(qint32 tag)
{
    // Tag n maps to entry n-1. Example: tag 2 gives the recommended icon. Any other tag, including
    // 0, gets an empty icon.
    static constexpr const char16_t* icons[3] = {
        u":/seat/icons/hot.png", u":/seat/icons/recommended.png", u":/seat/icons/new.png"};
    return tag >= 1 && tag <= 3 ? QIcon(QString::fromUtf16(icons[tag - 1])) : QIcon();
}

QTreeWidget* NewList(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setRootIsDecorated(false);
    return list;
}

// Returns the list row of the first selected item, or -1 when nothing is selected. -1 is the value
// ShopPage treats as no selection.
int SelectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

} // namespace

ShopPageWidget::ShopPageWidget(ShopPage& page, SeatMessageSink messages, QWidget* parent)
    : QWidget(parent), m_page(page), m_messages(std::move(messages))
{
    m_goods = NewList(this, QStringLiteral("销售商品列表"), QRect(0, 0, 374, 387));
    m_goods->setHeaderLabels({QString(),
                              QStringLiteral("商品名称"),
                              QStringLiteral("售价"),
                              QStringLiteral("单位"),
                              QStringLiteral("剩余"),
                              QStringLiteral("类别"),
                              QString()});
    // One width per header label. The last column has width 0 and is hidden below.
    static constexpr int widths[7] = {24, 120, 40, 40, 40, 60, 0};
    for (int i = 0; i < 7; ++i)
        m_goods->header()->resizeSection(i, widths[i]);
    // The hidden column holds the goods' picture name, so each row keeps it without showing it.
    m_goods->setColumnHidden(6, true);
    m_goods->setIconSize(QSize(16, 16));
    // A right-click then emits customContextMenuRequested with a point in viewport coordinates,
    // which ShowGoodsMenu maps to the screen.
    m_goods->setContextMenuPolicy(Qt::CustomContextMenu);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("图片框2"));
    m_picture->setGeometry(395, -1, 225, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_goodsName = new QLineEdit(this);
    m_goodsName->setObjectName(QStringLiteral("编辑框商品名"));
    m_goodsName->setGeometry(395, 148, 225, 26);

    m_cart = NewList(this, QStringLiteral("商品购物车"), QRect(395, 173, 225, 134));
    m_cart->setHeaderLabels({QStringLiteral("您购买的商品:"), QStringLiteral("单价"), QStringLiteral("数量")});
    m_cart->header()->resizeSection(0, 110);
    m_cart->header()->resizeSection(1, 48);
    m_cart->header()->resizeSection(2, 48);
    m_cart->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses on the cart go through eventFilter first, so ShopPage can use them before the
    // tree does.
    m_cart->installEventFilter(this);

    auto* remarkLabel = new QLabel(QStringLiteral("附加消息:"), this);
    remarkLabel->setObjectName(QStringLiteral("标签10"));
    remarkLabel->setGeometry(395, 306, 62, 26);
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框5"));
    m_remark->setGeometry(456, 306, 164, 26);
    auto* totalLabel = new QLabel(QStringLiteral("总计:(元)"), this);
    totalLabel->setObjectName(QStringLiteral("标签6"));
    totalLabel->setGeometry(395, 331, 62, 26);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("标签5"));
    m_total->setGeometry(456, 331, 164, 26);

    m_refresh = new QPushButton(QStringLiteral("刷新商品"), this);
    m_refresh->setObjectName(QStringLiteral("按钮7"));
    m_refresh->setGeometry(397, 358, 61, 30);
    m_order = new QPushButton(QStringLiteral("确认购买"), this);
    m_order->setObjectName(QStringLiteral("按钮8"));
    m_order->setGeometry(479, 358, 120, 30);
    // The result label covers the buttons' area and starts hidden. SyncState shows either the
    // label or the two buttons, never both.
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("标签9"));
    m_result->setGeometry(395, 356, 225, 32);
    m_result->setAlignment(Qt::AlignCenter);
    m_result->hide();

    connect(m_refresh, &QPushButton::clicked, &m_page, &ShopPage::RequestGoodsList);
    // The remark is read at click time. It is not cleared after an order.
    connect(m_order, &QPushButton::clicked, this, [this] { m_page.SubmitOrder(m_remark->text()); });
    connect(m_goods, &QTreeWidget::itemSelectionChanged, this, &ShopPageWidget::ShowGoodsImage);
    // Double-click adds whatever goods the page has selected. The click that came before it has
    // already passed the row on through the selection signal.
    connect(m_goods, &QTreeWidget::itemDoubleClicked, &m_page, [this] { m_page.AddToCart(); });
    connect(m_goods, &QTreeWidget::customContextMenuRequested, this, &ShopPageWidget::ShowGoodsMenu);
    // The cart selection is passed to the page, so keys, double-click and the context menu act on
    // the same row.
    connect(m_cart, &QTreeWidget::itemSelectionChanged, this, [this] { m_page.SelectCartRow(SelectedRow(m_cart)); });
    connect(m_cart, &QTreeWidget::itemDoubleClicked, &m_page, [this] { m_page.IncreaseCartItem(); });
    // Right-click first makes the row under the cursor current, whose selection signal updates the
    // page's cart row. Then it lowers that row's quantity by one. Off any row, the previously
    // selected row, if any, is lowered.
    connect(m_cart, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* item = m_cart->itemAt(at))
            m_cart->setCurrentItem(item);
        m_page.DecreaseCartItem();
    });

    // While this widget exists, cached and received pictures must decode as images; a plain
    // non-empty check is not enough.
    m_page.SetPictureCheck(&ShopPageWidget::IsPicture);
    connect(&m_page, &ShopPage::GoodsCleared, m_goods, &QTreeWidget::clear);
    connect(&m_page, &ShopPage::GoodsAppended, this, &ShopPageWidget::AppendGoods);
    connect(&m_page, &ShopPage::CartChanged, this, &ShopPageWidget::SyncCart);
    connect(&m_page, &ShopPage::StateChanged, this, &ShopPageWidget::SyncState);
    connect(&m_page, &ShopPage::PictureShown, this, &ShopPageWidget::ShowPicture);
    // With an empty sink, the page's messages are dropped.
    connect(&m_page, &ShopPage::MessageRequested, this, [this](SeatMessageIcon icon, const QString& text) {
        if (m_messages)
            m_messages(icon, text);
    });
    // Rows and cart contents that were loaded before this widget existed.
    for (const GoodsRow& row : m_page.Goods())
        AppendGoods(row);
    SyncCart();
    SyncState();
}

ShopPageWidget::~ShopPageWidget()
{
    // Resets the page to its default check, which accepts any non-empty bytes.
    m_page.SetPictureCheck({});
}

bool ShopPageWidget::IsPicture(const QByteArray& bytes)
{
    // The chunk check runs first, and QImage decodes only bytes that pass it.
    return !ClaimsAnOverlongPngChunk(bytes) && !QImage::fromData(bytes).isNull();
}

bool ShopPageWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes keys that ShopPage used, so Left or Right does not also move the
    // tree's cursor.
    if (watched == m_cart && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (m_page.OnCartKey(key->key(), key->modifiers().testFlag(Qt::KeypadModifier)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShopPageWidget::AppendGoods(const GoodsRow& row)
{
    const GoodsListEntry& entry = row.entry;
    // The texts follow the header columns. The goods ID is stored under UserRole on column 0, next
    // to the tag icon.
    auto* item = new QTreeWidgetItem(
        m_goods,
        {QString(), entry.nam, row.priceText, entry.dw, QString::number(entry.number), entry.className, entry.img});
    item->setIcon(0, TagIcon(entry.sx));
    item->setData(0, Qt::UserRole, entry.ID);
}

void ShopPageWidget::SyncCart()
{
    const QList<CartRow>& cart = m_page.Cart();
    const int selected = m_page.SelectedCartRow();
    // Blocks the tree's signals so that clear and rebuild emit no selection changes, which would
    // set the page's cart row to -1.
    const QSignalBlocker blocker(m_cart);
    m_cart->clear();
    for (const CartRow& row : cart) {
        auto* item = new QTreeWidgetItem(m_cart, {row.name, row.priceText, row.QuantityText()});
        item->setData(0, Qt::UserRole, row.goodsId);
    }
    // Selects the page's row again after the rebuild. Signals are still blocked, so this does not
    // feed back into SelectCartRow.
    if (selected >= 0 && selected < m_cart->topLevelItemCount())
        m_cart->setCurrentItem(m_cart->topLevelItem(selected));
}

void ShopPageWidget::SyncState()
{
    m_goodsName->setText(m_page.GoodsName());
    m_total->setText(m_page.TotalText());
    // The timer state alone decides what is visible; the result text is set even when it is
    // hidden.
    const bool showingResult = m_page.ShowingResult();
    m_result->setText(m_page.ResultText());
    m_result->setVisible(showingResult);
    m_refresh->setVisible(!showingResult);
    m_order->setVisible(!showingResult);
}

void ShopPageWidget::ShowPicture(const QString& path)
{
    // An empty path or a file that will not load gives a null pixmap, and the box is cleared.
    const QPixmap picture(path);
    if (picture.isNull()) {
        m_picture->clear();
        return;
    }
    // Fitted into the box, never enlarged.
    const QSize box = m_picture->size();
    // Only pictures larger than the box are scaled down, keeping aspect ratio. Example: 450x300
    // becomes 225x150 in the 225x150 box, while 100x80 stays as it is.
    m_picture->setPixmap(picture.width() > box.width() || picture.height() > box.height()
                             ? picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : picture);
}

void ShopPageWidget::ShowGoodsImage()
{
    m_page.SelectGoods(SelectedRow(m_goods));
}

void ShopPageWidget::ShowGoodsMenu(const QPoint& at)
{
    // Passes the list's current selection to the page first, so the add action is enabled exactly
    // when the page has a goods selected.
    ShowGoodsImage();
    QMenu menu(QStringLiteral("购物"), this);
    QAction* add = menu.addAction(QStringLiteral("加入购物车"));
    add->setEnabled(m_page.SelectedGoods() >= 0);
    QAction* refresh = menu.addAction(QStringLiteral("刷新"));
    // exec blocks until the menu closes and returns null when nothing was chosen, in which case
    // neither action runs.
    const QAction* chosen = menu.exec(m_goods->viewport()->mapToGlobal(at));
    if (chosen == add)
        m_page.AddToCart();
    else if (chosen == refresh)
        m_page.RequestGoodsList();
}
