/*
 * Builds the fixed-width stock-in side panel with absolute geometry and drives the StockIn it
 * owns. Leaving the barcode field triggers a deferred look-up that fills the name and picture;
 * ShowGoods fills the fields from a click on the goods list. Editing the quantity recomputes the
 * total. Pressing Enter in the quantity or clicking the button books the fields as a
 * StockInRequest. A refusal shows its message and, for the first three checks, moves the focus to
 * the field to correct. A booking clears the inputs, shows a timed notice and emits Booked.
 */
#include "manager/stock/StockInPanel.h"

#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "common/files/GoodsImagePath.h"
#include "common/files/HeldDatabaseFiles.h"
#include "common/text/NumberText.h"
#include "platform/widgets/MessageBox.h"

namespace {

// A captioned field takes 40 pixels: for the barcode at 182 the label sits at 182 and the edit at
// 200, ending at 222, and the next caption starts at 226.
QLineEdit* AddField(QWidget* parent, const char16_t* name, const QString& caption, int top)
{
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, parent);
        label->setGeometry(4, top, 144, 18);
    }
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromUtf16(name));
    field->setGeometry(4, top + (caption.isEmpty() ? 0 : 18), 144, 22);
    return field;
}

} // namespace

StockInPanel::StockInPanel(Database& database, const int& userId, QWidget* parent)
    : QFrame(parent), m_stockIn(database, userId)
{
    setObjectName(QStringLiteral("外形框2"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(152);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("图片框1"));
    m_picture->setGeometry(1, 1, 150, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_name = AddField(this, u"编辑框商品名", {}, 156);
    // Filled only by the look-up or ShowGoods, never typed.
    m_name->setReadOnly(true);
    m_barcode = AddField(this, u"编辑框条码", QStringLiteral("商品条码:"), 182);
    m_price = AddField(this, u"编辑框进价", QStringLiteral("参考进价:"), 226);
    m_quantity = AddField(this, u"编辑框数量", QStringLiteral("进货数量:(负数减库存)"), 270);
    m_total = AddField(this, u"编辑框总额", QStringLiteral("进货实际支出总额:"), 314);

    m_toShelf = new QRadioButton(QStringLiteral("上架"), this);
    m_toShelf->setObjectName(QStringLiteral("单选框1"));
    m_toShelf->setGeometry(8, 362, 60, 20);
    m_toWarehouse = new QRadioButton(QStringLiteral("仓库"), this);
    m_toWarehouse->setObjectName(QStringLiteral("单选框2"));
    m_toWarehouse->setGeometry(76, 362, 60, 20);
    // The warehouse is the default; the request's toShelf is taken as "warehouse not checked".
    m_toWarehouse->setChecked(true);

    m_book = new QPushButton(QStringLiteral("进货"), this);
    m_book->setObjectName(QStringLiteral("按钮进货"));
    m_book->setGeometry(4, 388, 144, 28);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("标签17"));
    m_notice->setGeometry(4, 420, 144, 20);
    m_notice->setAlignment(Qt::AlignCenter);
    // Hidden until a booking shows it.
    m_notice->hide();

    connect(m_book, &QPushButton::clicked, this, &StockInPanel::StockInNow);
    // Enter in the quantity books exactly as the button does.
    connect(m_quantity, &QLineEdit::returnPressed, this, &StockInPanel::StockInNow);
    // Only quantity edits recompute the total; a typed total stays until the quantity changes
    // again.
    connect(m_quantity, &QLineEdit::textChanged, this, &StockInPanel::ComputeStockInTotal);
    // The panel filters these fields' events so that eventFilter sees their focus changes.
    m_barcode->installEventFilter(this);
    for (QLineEdit* amount : {m_price, m_quantity, m_total})
        amount->installEventFilter(this);
}

StockInPanel::~StockInPanel() = default;

void StockInPanel::ShowGoods(const QString& name,
                             const QString& barcode,
                             const QString& purchasePrice,
                             const QString& picturePath)
{
    m_name->setText(name);
    m_barcode->setText(barcode);
    m_price->setText(purchasePrice);
    ShowPicture(picturePath);
}

bool StockInPanel::eventFilter(QObject* watched, QEvent* event)
{
    // An amount box holds a pre-filled or last value: whatever is typed on entering it replaces that value.
    // After the click that gave the focus has placed the caret, so later.
    if (event->type() == QEvent::FocusIn && (watched == m_price || watched == m_quantity || watched == m_total))
        QTimer::singleShot(0, static_cast<QLineEdit*>(watched), &QLineEdit::selectAll);
    if (watched == m_barcode && event->type() == QEvent::FocusOut) {
        // Only when the staff leave the field; a message box or menu taking the focus is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The look-up is queued to run after the focus change has finished, not inside it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, &StockInPanel::LookUpStockInBarcode);
    }
    // Events are only watched, never consumed.
    return QFrame::eventFilter(watched, event);
}

void StockInPanel::ShowPicture(const QString& path)
{
    // A file of the open database under the picture's name is SQLite's alone: never opened here.
    if (RefuseHeldDatabaseFile(path, "Goods picture")) {
        m_picture->clear();
        return;
    }
    // An empty path, a missing file and an unreadable file all give a null pixmap, which clears
    // the picture.
    const QPixmap picture = path.isEmpty() || !QFile::exists(path) ? QPixmap() : QPixmap(path);
    if (picture.isNull())
        m_picture->clear();
    else
        m_picture->setPixmap(picture);
}

void StockInPanel::ComputeStockInTotal()
{
    m_total->setText(StockInTotalText(m_price->text(), m_quantity->text()));
}

void StockInPanel::LookUpStockInBarcode()
{
    // An empty barcode means no look-up and no message.
    if (m_barcode->text().isEmpty())
        return;
    const std::optional<StockInGoods> goods = m_stockIn.FindByBarcode(m_barcode->text());
    if (!goods) {
        // The message box takes the focus with a reason that eventFilter ignores, so showing it
        // does not start another look-up.
        ShowMessageBox(this, QMessageBox::Critical, QStringLiteral("此商品不存在!"));
        m_barcode->setFocus();
        return;
    }
    // The stored picture name is resolved against ".", the working folder.
    ShowPicture(GoodsImagePath(goods->picture, QStringLiteral(".")));
    m_name->setText(goods->name);
}

void StockInPanel::StockInNow()
{
    // The texts are read as numbers here; Book does every check.
    const StockInRequest request{m_barcode->text(),
                                 LeadingNumber(m_price->text()),
                                 LeadingWholeNumber(m_quantity->text()),
                                 LeadingNumber(m_total->text()),
                                 !m_toWarehouse->isChecked()};
    // Only Booked falls through to the clearing below; every refusal keeps what was typed.
    const StockInResult result = m_stockIn.Book(request);
    switch (result.outcome) {
    case StockInOutcome::Booked:
        break;
    case StockInOutcome::NoBarcode:
        ShowMessageBox(this, QMessageBox::Warning, StockInMessage(result));
        m_barcode->setFocus();
        return;
    case StockInOutcome::NegativePrice:
        ShowMessageBox(this, QMessageBox::Warning, StockInMessage(result));
        m_price->setFocus();
        return;
    case StockInOutcome::NoSuchGoods:
        ShowMessageBox(this, QMessageBox::Critical, StockInMessage(result));
        m_barcode->setFocus();
        return;
    // WarehouseShort, ShelfShort, StockNotChanged and LogFailed show their message and leave the
    // focus where it is.
    default:
        ShowMessageBox(this, QMessageBox::Critical, StockInMessage(result));
        return;
    }

    // The name, total and picture stay, showing what was just booked.
    m_price->clear();
    m_barcode->clear();
    m_quantity->clear();
    m_notice->setText(QStringLiteral("入库成功"));
    m_notice->show();
    // Emitted before the notice timer starts, so the page refills while the notice shows.
    emit Booked();
    // Each booking hides the notice at the end of its own three seconds, as a wait would.
    QTimer::singleShot(m_noticeMs, m_notice, &QLabel::hide);
}
