/*
 * Sets up and fills the tree widgets that list working lines on both cash-desk pages, and turns
 * key presses and clicks on them into the line actions. ShowCashLines rebuilds the whole list from
 * the lines on each call. It stores each line's item number on column 0 and keeps the current row
 * by position. CashLineKeyOf only classifies an event and leaves the action itself to the page.
 */
#include "counter/shop/orders/CashLineList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "common/text/NumberText.h"
#include "platform/widgets/ListColumnRules.h"

// Outside any namespace, as Q_INIT_RESOURCE requires: the icons live in this static library.
static void InitShopIcons()
{
    Q_INIT_RESOURCE(ShopIcons);
}

void LoadShopIcons()
{
    InitShopIcons();
}

namespace {

// Each row carries its line's itemNumber under this role on column 0, beside the barcode text.
constexpr int ItemNumberRole = Qt::UserRole;

} // namespace

void SetUpCashLineList(QTreeWidget& list)
{
    list.setHeaderLabels({QStringLiteral("条码"),
                          QStringLiteral("商品名称"),
                          QStringLiteral("单价"),
                          QStringLiteral("数量"),
                          QStringLiteral("单位")});
    list.setRootIsDecorated(false);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    // The figures keep their widths; the goods name takes what they leave and is cut with "…" where a long name
    // would push price, quantity and unit out of the list.
    KeepColumnRules(&list,
                    {ColumnRule::Fit(0, ColumnSample::Barcode),
                     ColumnRule::Stretch(1, 0),
                     ColumnRule::Fit(2),
                     ColumnRule::Fit(3),
                     ColumnRule::Fit(4)});
}

void ShowCashLines(QTreeWidget& list, const QList<CashLine>& lines)
{
    const int current = list.indexOfTopLevelItem(list.currentItem());
    // Blocks signals so that clearing and refilling the list emits no current-item or selection
    // signals to the page in mid-rebuild. The blocker lifts when the function returns.
    const QSignalBlocker blocker(list);
    list.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(lines.size());
    for (const CashLine& line : lines) {
        auto* item = new QTreeWidgetItem(
            {line.barcode, line.name, NumberText(line.price), QString::number(line.quantity), line.unit});
        item->setData(0, ItemNumberRole, line.itemNumber);
        items.append(item);
    }
    list.addTopLevelItems(items);
    // The current row is restored by position only. If the last of three lines is gone, the old
    // index 2 no longer exists and no row is made current.
    if (current >= 0 && current < list.topLevelItemCount())
        list.setCurrentItem(list.topLevelItem(current));
}

CashLineKey CashLineKeyOf(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        switch (key.key()) {
        case Qt::Key_Minus:
        case Qt::Key_Left:
            return CashLineKey::Decrement;
        case Qt::Key_Plus:
            // Only the keypad's plus counts; any other plus gives None.
            return key.modifiers().testFlag(Qt::KeypadModifier) ? CashLineKey::Increment : CashLineKey::None;
        case Qt::Key_Right:
            return CashLineKey::Increment;
        case Qt::Key_Delete:
            return CashLineKey::Remove;
        default:
            return CashLineKey::None;
        }
    }
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton ? CashLineKey::Increment
                                                                                 : CashLineKey::None;
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent&>(event).button() == Qt::RightButton ? CashLineKey::Decrement
                                                                                  : CashLineKey::None;
    default:
        return CashLineKey::None;
    }
}
