/*
 * Builds the calls page: the call list, the common and timed lists and the quick broadcast box,
 * placed by hand rather than by a layout. Each call list row keeps the call's id, class and
 * offline state in data roles on the host-name column. The double-click and details handlers read
 * these back and emit the page, order, chat or seat signals. Class icons are drawn on first use
 * and cached per class and online state.
 */
#include "counter/services/calls/CallsPage.h"

#include <array>

#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include "common/records/CallRecord.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "counter/services/calls/CallTemplate.h"

namespace {

// Column order follows the header labels set in the constructor.
enum CallColumn {
    HostNameColumn,
    RemarkColumn,
    IpColumn,
    ClassColumn,
    TimeColumn,
    InfoColumn,
};

// Matches the six colours, marks and class texts; icons exist only for classes 0 to 5.
constexpr int CallClassCount = 6;

// One small picture per call class: a coloured tile with the class's first character, grey while the
// seat is offline.
QIcon ClassIcon(int callClass, bool offline)
{
    static const std::array<QColor, CallClassCount> colours{QColor(0xC0, 0x39, 0x2B),
                                                            QColor(0xD3, 0x54, 0x00),
                                                            QColor(0x27, 0xAE, 0x60),
                                                            QColor(0x29, 0x80, 0xB9),
                                                            QColor(0x8E, 0x44, 0xAD),
                                                            QColor(0x16, 0xA0, 0x85)};
    static const char16_t marks[CallClassCount] = {u'网', u'技', u'服', u'购', u'歌', u'信'};
    if (callClass < 0 || callClass >= CallClassCount)
        return {};
    // A 16 by 16 tile, transparent outside the rounded square.
    QPixmap tile(16, 16);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(offline ? QColor(Qt::gray) : colours[static_cast<std::size_t>(callClass)]);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile.rect(), Qt::AlignCenter, QString(QChar(marks[callClass])));
    return QIcon(tile);
}

QTreeWidget* NewList(QWidget* parent, const QString& name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    return list;
}

} // namespace

CallsPage::CallsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("页面呼叫"));
    // No layout manager: LayOutPage places the four at every resize, from these design positions.
    m_callList = NewList(this, QStringLiteral("呼叫列表"));
    m_callList->setHeaderLabels({QStringLiteral("机器名"),
                                 QStringLiteral("备注名"),
                                 QStringLiteral("机器IP"),
                                 QStringLiteral("类型"),
                                 QStringLiteral("时间"),
                                 QStringLiteral("信息")});
    m_callList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_callList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Widths for the five columns before InfoColumn; the info column's width is set by LayOutPage
    // from the list width.
    const int widths[] = {120, 100, 120, 100, 60};
    for (int column = 0; column < InfoColumn; ++column)
        m_callList->setColumnWidth(column, widths[column]);
    m_callList->setGeometry(2, 2, 868, 300);

    m_commonList = NewList(this, QStringLiteral("常用列表"));
    m_commonList->setGeometry(2, 306, 300, 200);
    m_timedList = NewList(this, QStringLiteral("定时列表"));
    m_timedList->setGeometry(304, 306, 309, 200);
    m_quickBox = new QGroupBox(QStringLiteral("常用快捷广播"), this);
    m_quickBox->setObjectName(QStringLiteral("快捷框"));
    m_quickBox->setGeometry(615, 306, 250, 200);

    connect(m_callList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        OnCallListDoubleClick(item);
    });
}

CallsPage::~CallsPage() = default;

void CallsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutPage(width(), height());
}

void CallsPage::LayOutPage(int width, int height)
{
    constexpr int Margin = 2;
    constexpr int InfoColumnReserve = 520;
    // A window far below its design size gives empty lists, never negative sizes.
    const int bottomTop = qMax(0, height - Margin - m_timedList->height());
    m_callList->setGeometry(Margin, Margin, qMax(0, width - 2 * Margin), qMax(0, bottomTop - 2 * Margin));
    m_callList->setColumnWidth(InfoColumn, qMax(0, m_callList->width() - InfoColumnReserve));

    // With the quick box 250 wide, a width of 870 gives (870 - 250) / 2 - 8 = 302 for the common
    // list. The timed list gets 311 and is placed from x 306, and the quick box sits at x 618.
    const int commonWidth = qMax(0, (width - m_quickBox->width()) / 2 - 8);
    // Only widths and tops change; the bottom lists keep the heights they were given in the
    // constructor.
    m_commonList->setGeometry(Margin, bottomTop, commonWidth, m_commonList->height());
    m_commonList->setColumnWidth(0, qMax(0, commonWidth - 20));
    const int timedWidth = commonWidth + 9;
    m_timedList->setGeometry(
        m_commonList->geometry().right() + 1 + Margin, bottomTop, timedWidth, m_timedList->height());
    m_timedList->setColumnWidth(0, qMax(0, timedWidth - 80));
    // The quick box keeps its size at the right end of the row.
    m_quickBox->move(width - Margin - m_quickBox->width(), bottomTop);
}

QIcon CallsPage::ClassIconOf(int callClass, bool offline)
{
    // Drawn once per class and state: a refill of many rows only shares them.
    if (callClass < 0 || callClass >= CallClassCount)
        return {};
    // Two slots per class, online then offline: class 3 offline uses slot 7.
    QIcon& icon = m_classIcons[std::size_t(callClass * 2 + (offline ? 1 : 0))];
    if (icon.isNull())
        icon = ClassIcon(callClass, offline);
    return icon;
}

QTreeWidget& CallsPage::CallList()
{
    return *m_callList;
}

void CallsPage::ShowCalls(const QList<CallListRow>& rows)
{
    // Clear deletes the old items; the new ones are added in one batch.
    m_callList->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const CallListRow& row : rows) {
        auto* item = new QTreeWidgetItem(
            QStringList{row.hostName, row.remark, row.ip, CallClassText(row.callClass), row.time, row.info});
        item->setIcon(HostNameColumn, ClassIconOf(row.callClass, row.offline));
        // All per-call data sits on the host-name column, where every reader looks for it.
        item->setData(HostNameColumn, CallIdRole, row.id);
        item->setData(HostNameColumn, CallClassRole, row.callClass);
        item->setData(HostNameColumn, OfflineRole, row.offline ? 1 : 0);
        items.append(item);
    }
    m_callList->addTopLevelItems(items);
}

bool CallsPage::HasTextMessage() const
{
    // Scans the rows shown, so the answer reflects the last ShowCalls.
    for (int index = 0; index < m_callList->topLevelItemCount(); ++index) {
        if (m_callList->topLevelItem(index)->data(HostNameColumn, CallClassRole).toInt() ==
            static_cast<int>(CallClass::TextMessage))
            return true;
    }
    return false;
}

void CallsPage::OnCallListDoubleClick(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    // Song requests open the songs page. Shopping orders first name their call id and then open
    // purchases. Every other class asks for a chat with the seat's IP text.
    switch (static_cast<CallClass>(item->data(HostNameColumn, CallClassRole).toInt())) {
    case CallClass::SongRequest:
        emit PageRequested(MainPage::Songs);
        break;
    case CallClass::ShoppingOrder:
        emit OrderOfCallRequested(item->data(HostNameColumn, CallIdRole).toLongLong());
        emit PageRequested(MainPage::Purchases);
        break;
    default:
        emit ChatRequested(item->text(IpColumn));
        break;
    }
}

void CallsPage::ShowCallDetails()
{
    // Acts on the current item only, not on the whole selection.
    const QTreeWidgetItem* item = m_callList->currentItem();
    if (item == nullptr)
        return;
    // Song requests open the songs page; others ask for the seat's details by IP.
    if (item->data(HostNameColumn, CallClassRole).toInt() == static_cast<int>(CallClass::SongRequest))
        emit PageRequested(MainPage::Songs);
    else
        emit SeatDetailsRequested(item->text(IpColumn));
}
