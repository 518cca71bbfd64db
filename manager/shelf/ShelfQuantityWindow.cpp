/*
 * Shows a small fixed-size modal dialog for one shelf move. Three labels, watched through this
 * dialog's event filter, fill the quantity field with a share of the available amount. The confirm
 * button checks the typed quantity and hands it to the ShelfMover. The dialog is accepted only
 * when the mover reports a completed move.
 */
#include "manager/shelf/ShelfQuantityWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "common/text/NumberText.h"
#include "manager/login/ManagerIcons.h"
#include "manager/shelf/ShelfMover.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/widgets/MessageBox.h"

namespace {

QLabel* AddLabel(QWidget* parent, const char16_t* name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf16(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

ShelfQuantityWindow::ShelfQuantityWindow(
    ShelfMover& mover, ShelfMoveMode mode, int goodsId, const QString& goodsName, int available, QWidget* parent)
    : QDialog(parent), m_mover(mover), m_mode(mode), m_goodsId(goodsId), m_available(available)
{
    const bool putOn = mode == ShelfMoveMode::PutOn;
    setWindowTitle(putOn ? QStringLiteral("上架商品") : QStringLiteral("下架商品"));
    // All children are placed with fixed geometries below, so the size stays fixed to match them.
    setFixedSize(261, 161);
    setModal(true);

    AddLabel(this, u"标签1", QStringLiteral("商品:"), {15, 16, 40, 24});
    AddLabel(this, u"标签6", goodsName, {56, 16, 160, 24});
    AddLabel(this, u"标签2", QStringLiteral("数量:"), {15, 48, 40, 24});
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(QStringLiteral("编辑框2"));
    m_quantity->setGeometry(56, 48, 80, 24);
    m_quarter = AddLabel(this, u"标签4", QStringLiteral("1/4"), {144, 48, 24, 24});
    m_half = AddLabel(this, u"标签5", QStringLiteral("1/2"), {176, 48, 24, 24});
    m_all = AddLabel(this, u"标签3", QStringLiteral("全部"), {208, 48, 32, 24});
    // The dialog filters these labels' events, so a click on one reaches eventFilter.
    for (QLabel* label : {m_quarter, m_half, m_all}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }

    auto* confirm = new QPushButton(
        ManagerIcon(QStringLiteral("save.png")), putOn ? QStringLiteral("上架(&S)") : QStringLiteral("下架(&X)"), this);
    confirm->setObjectName(QStringLiteral("确定按钮"));
    confirm->setGeometry(15, 86, 100, 29);
    auto* cancel = new QPushButton(ManagerIcon(QStringLiteral("close.png")), QStringLiteral("关闭(&C)"), this);
    cancel->setObjectName(QStringLiteral("取消按钮"));
    cancel->setGeometry(142, 86, 100, 29);
    for (QPushButton* button : {confirm, cancel}) {
        // With auto-default off, neither button is pressed by Enter while the quantity field has
        // focus.
        button->setAutoDefault(false);
        SkinIconButtons(button);
    }
    connect(confirm, &QPushButton::clicked, this, &ShelfQuantityWindow::ConfirmShelfMove);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

ShelfQuantityWindow::~ShelfQuantityWindow() = default;

bool ShelfQuantityWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The three labels act as buttons on the release of the left button.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Integer division: with 10 available, all gives 10, half gives 5 and a quarter gives 2.
        if (watched == m_all)
            FillShelfQuantity(1);
        else if (watched == m_half)
            FillShelfQuantity(2);
        else if (watched == m_quarter)
            FillShelfQuantity(4);
    }
    // The event is still passed on, so the labels handle their clicks as usual.
    return QDialog::eventFilter(watched, event);
}

void ShelfQuantityWindow::FillShelfQuantity(int divisor)
{
    // Uses the amount given at construction, not the current stock; MoveShelfQuantity re-reads
    // that.
    m_quantity->setText(QString::number(m_available / divisor));
}

void ShelfQuantityWindow::ConfirmShelfMove()
{
    const int quantity = LeadingWholeNumber(m_quantity->text());
    // A result of 0 or below is refused here, before any stock is read, and focus returns to the
    // field.
    if (quantity <= 0) {
        ShowMessageBox(this, QMessageBox::Information, QStringLiteral("数量不能小于等于0哦!"));
        m_quantity->setFocus();
        return;
    }
    // On false the mover has already shown any message, and the dialog stays open for another try.
    if (m_mover.MoveShelfQuantity(m_mode, m_goodsId, quantity))
        accept();
}
