/*
 * Builds the add or edit goods dialog, fills it from a GoodsEditor and hands the typed entries
 * back to it on save. The constructor builds the widgets and fills the unit and class choices
 * before loading a row when editing. That order matters, since the row's class is looked up by
 * item data. A picture chosen through the upload button goes through ImageCropWindow into
 * m_picture and sets m_pictureChosen, which decides whether the editor receives a picture at all.
 * After a successful save the entries are cleared, and an edit dialog then closes with accept
 * while an add dialog stays open for the next item.
 */
#include "manager/editor/GoodsEditorWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "common/files/HeldDatabaseFiles.h"
#include "manager/editor/ImageCropWindow.h"
#include "manager/login/ManagerIcons.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/RefuseDatabaseFile.h"

namespace {

// Matches the crop frame and the stored picture size of 150 x 150 pixels that the hint text gives.
constexpr int kPictureSize = 150;

QImage BlankPicture()
{
    // RGB32 filled white gives an opaque blank square, the same white CropState paints behind the
    // picture.
    QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// The goods' stored picture, or none when it cannot be read. A file of the open database under the picture's
// name is never opened: that is SQLite's alone (closing another descriptor of it would drop its locks).
QImage ReadStoredPicture(const QString& path)
{
    if (RefuseHeldDatabaseFile(path, "Goods picture"))
        return {};
    return QImage(path);
}

// Label and field share the row at `top`: the label spans x 172 to 236 and the field starts at
// 236, so the default width of 150 ends at 386, the groups' right edge.
QLineEdit* AddField(QWidget* parent, const char16_t* name, const QString& caption, int top, int width = 150)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(172, top, 64, 22);
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromUtf16(name));
    field->setGeometry(236, top, width, 22);
    field->setTextMargins(3, 0, 3, 0);
    return field;
}

} // namespace

GoodsEditorWindow::GoodsEditorWindow(GoodsEditor& editor,
                                     QPoint& cropOffset,
                                     std::optional<int> goodsId,
                                     QWidget* parent)
    : QDialog(parent), m_editor(editor), m_cropOffset(cropOffset), m_editingGoodsId(goodsId), m_picture(BlankPicture())
{
    setModal(true);
    setFixedSize(390, 485);
    BuildWindow();
    FillEditorChoices();
    // The save button is found by the object name BuildWindow gave it; its text depends on the
    // mode, so it is set here.
    auto* save = findChild<QPushButton*>(QStringLiteral("客户购买1"));
    if (m_editingGoodsId) {
        setWindowTitle(QStringLiteral("修改商品"));
        save->setText(QStringLiteral("修改(&X)"));
        // On a failed load m_loaded marks the dialog as unusable, and the return skips
        // SkinIconButtons.
        if (!LoadGoodsIntoEditor(*m_editingGoodsId)) {
            ShowMessageBox(parentWidget(), QMessageBox::Critical, QStringLiteral("商品资料读取失败!可能已经被删除!"));
            m_loaded = false;
            return;
        }
    } else {
        setWindowTitle(QStringLiteral("添加商品"));
        save->setText(QStringLiteral("添加(&T)"));
    }
    SkinIconButtons(this);
}

GoodsEditorWindow::~GoodsEditorWindow() = default;

void GoodsEditorWindow::BuildWindow()
{
    auto* info = new QGroupBox(QStringLiteral("商品信息"), this);
    info->setGeometry(4, 4, 382, 232);
    m_canvas = new QLabel(info);
    m_canvas->setObjectName(QStringLiteral("画板1"));
    m_canvas->setGeometry(8, 22, kPictureSize, kPictureSize);
    m_canvas->setFrameShape(QFrame::Box);
    auto* upload = new QPushButton(QStringLiteral("上传图片(&S)"), info);
    upload->setObjectName(QStringLiteral("销售购物车"));
    upload->setGeometry(8, 178, kPictureSize, 28);
    upload->setAutoDefault(false);

    // The fields sit on the window itself, over the right half of the group.
    m_name = AddField(this, u"编辑框名称", QStringLiteral("商品名称:"), 26);
    m_price = AddField(this, u"编辑框单价", QStringLiteral("商品单价:"), 60, 126);
    (new QLabel(QStringLiteral("元"), this))->setGeometry(366, 60, 16, 22);
    m_unit = AddField(this, u"编辑框单位", QStringLiteral("商品单位:"), 94, 70);
    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("组合框1"));
    m_units->setGeometry(310, 94, 76, 22);
    m_barcode = AddField(this, u"编辑框条码", QStringLiteral("商品条码:"), 128);
    m_purchase = AddField(this, u"编辑框进价", QStringLiteral("参考进价:"), 162);
    m_order = AddField(this, u"编辑框排序", QStringLiteral("展示排序:"), 196);
    // Display order starts at 0, a value DisplayOrder accepts.
    m_order->setText(QStringLiteral("0"));

    auto* usage = new QGroupBox(QStringLiteral("用途范围"), this);
    usage->setGeometry(4, 240, 382, 48);
    m_forSale = new QCheckBox(QStringLiteral("可作为商品出售"), usage);
    m_forSale->setObjectName(QStringLiteral("选择框1"));
    m_forSale->setGeometry(8, 20, 160, 22);
    m_asPrize = new QCheckBox(QStringLiteral("可作为奖品奖励"), usage);
    m_asPrize->setObjectName(QStringLiteral("选择框2"));
    m_asPrize->setGeometry(190, 20, 160, 22);

    auto* kind = new QGroupBox(QStringLiteral("商品属性"), this);
    kind->setGeometry(4, 292, 382, 76);
    (new QLabel(QStringLiteral("商品类别:"), kind))->setGeometry(8, 20, 64, 22);
    m_classes = new QComboBox(kind);
    m_classes->setObjectName(QStringLiteral("组合框2"));
    m_classes->setGeometry(72, 20, 150, 22);
    // The group makes the four radio buttons exclusive; until a row is loaded none is checked,
    // which Entry reads as no tag.
    auto* tags = new QButtonGroup(kind);
    int left = 8;
    for (auto [radio, name, caption] : {std::tuple{&m_noTag, u"单选框4", u"无"},
                                        std::tuple{&m_hot, u"单选框1", u"热销"},
                                        std::tuple{&m_recommended, u"单选框2", u"推荐"},
                                        std::tuple{&m_new, u"单选框3", u"新品"}}) {
        *radio = new QRadioButton(QString::fromUtf16(caption), kind);
        (*radio)->setObjectName(QString::fromUtf16(name));
        (*radio)->setGeometry(left, 48, 64, 22);
        tags->addButton(*radio);
        // Each button is 64 wide and they step by 72, so they sit at x 8, 80, 152 and 224.
        left += 72;
    }

    auto* hint = new QLabel(QStringLiteral("1.商品图片规格为:150*150像素.\n\n2.商品名称不能重复,否则会添加失败.\n\n"
                                           "3.商品数量为0时,客户端将不会显示."),
                            this);
    hint->setGeometry(8, 372, 260, 76);
    hint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("标签6"));
    m_result->setGeometry(272, 380, 110, 22);
    m_result->hide();
    m_resultTimer = new QTimer(this);
    m_resultTimer->setObjectName(QStringLiteral("时钟1"));
    // The result label stays up for three seconds, then ClearEditorResult hides it.
    m_resultTimer->setInterval(3000);

    auto* save = new QPushButton(ManagerIcon(QStringLiteral("save.png")), QString(), this);
    save->setObjectName(QStringLiteral("客户购买1"));
    save->setGeometry(60, 450, 100, 29);
    auto* close = new QPushButton(ManagerIcon(QStringLiteral("close.png")), QStringLiteral("关闭(&C)"), this);
    close->setObjectName(QStringLiteral("客户取消1"));
    close->setGeometry(230, 450, 100, 29);
    // With auto-default off on every push button, Enter in a field reaches the field's
    // returnPressed handler instead of clicking a button.
    for (QPushButton* button : {save, close})
        button->setAutoDefault(false);

    connect(save, &QPushButton::clicked, this, &GoodsEditorWindow::SaveGoodsItem);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(upload, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this);
        // An empty path means the file dialog was cancelled.
        if (!path.isEmpty())
            ChoosePictureAndCrop(path);
    });
    // activated fires only on a user's pick, so a chosen unit replaces the text while the field
    // stays free for units not in the list.
    connect(m_units, &QComboBox::activated, this, [this] { m_unit->setText(m_units->currentText()); });
    connect(m_resultTimer, &QTimer::timeout, this, &GoodsEditorWindow::ClearEditorResult);
    // Enter moves on to the next field, but only from a field that holds something.
    const std::pair<QLineEdit*, QWidget*> order[] = {{m_name, m_price},
                                                     {m_price, m_unit},
                                                     {m_unit, m_barcode},
                                                     {m_barcode, m_purchase},
                                                     {m_purchase, m_order},
                                                     {m_order, m_classes}};
    for (const auto& [field, next] : order) {
        // The chain ends at the class box, whose list is opened so the class can be chosen from
        // the keyboard.
        connect(field, &QLineEdit::returnPressed, this, [this, field, next] {
            if (field->text().isEmpty())
                return;
            next->setFocus();
            if (next == m_classes)
                m_classes->showPopup();
        });
    }
    // The blank picture is shown before any load, so the canvas is never empty.
    ShowCanvas();
}

void GoodsEditorWindow::FillEditorChoices()
{
    m_units->addItems(m_editor.Units());
    // No unit is preselected, so opening the dialog puts nothing into the unit field.
    m_units->setCurrentIndex(-1);
    if (const auto classes = m_editor.Classes()) {
        for (const GoodsClassRecord& goodsClass : *classes)
            m_classes->addItem(goodsClass.nam, goodsClass.ID);
        // When the class query fails the box stays empty and Entry reports classId -1.
        m_classes->setCurrentIndex(m_classes->count() > 0 ? 0 : -1);
    }
    m_name->setFocus();
}

bool GoodsEditorWindow::LoadGoodsIntoEditor(int goodsId)
{
    const std::optional<LoadedGoods> goods = m_editor.Load(goodsId);
    if (!goods)
        return false;
    const GoodsEntry& entry = goods->entry;
    m_hot->setChecked(entry.tag == GoodsTag::Hot);
    m_recommended->setChecked(entry.tag == GoodsTag::Recommended);
    m_new->setChecked(entry.tag == GoodsTag::NewArrival);
    m_noTag->setChecked(entry.tag == GoodsTag::None);
    // A class id not in the list leaves the first class selected, so saving the item puts it in
    // that class.
    const int classIndex = m_classes->findData(entry.classId);
    if (classIndex >= 0)
        m_classes->setCurrentIndex(classIndex);
    m_forSale->setChecked(entry.forSale);
    m_asPrize->setChecked(entry.asPrize);
    m_name->setText(entry.name);
    m_price->setText(entry.priceText);
    m_barcode->setText(entry.barcode);
    m_unit->setText(entry.unit);
    m_order->setText(entry.orderText);
    m_purchase->setText(entry.purchaseText);
    m_editorOldPictureName = goods->picture;
    // A missing or unreadable stored picture leaves the blank square; m_pictureChosen stays false,
    // so a save without a new upload keeps the row's picture name.
    if (!m_editorOldPictureName.isEmpty()) {
        const QImage stored = ReadStoredPicture(m_editor.PicturePath(m_editorOldPictureName));
        if (!stored.isNull())
            m_picture = stored;
    }
    ShowCanvas();
    return true;
}

void GoodsEditorWindow::ChoosePictureAndCrop(const QString& path)
{
    if (RefuseDatabaseFile(this, path))
        return;
    QImageReader reader(path);
    // Auto-transform applies the image's own orientation metadata, so a rotated photo is cropped
    // as it is meant to look.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ShowMessageBox(this, QMessageBox::Critical, QStringLiteral("无法读取此图片文件!请选择其他图片!"));
        return;
    }
    // Set before cropping, so it stays set even when the crop returns no picture.
    m_pictureChosen = true;
    // exec runs a nested event loop in which this dialog could be destroyed; the QPointer turns
    // that into a null check instead of a use of freed members.
    QPointer<GoodsEditorWindow> self(this);
    auto* crop = new ImageCropWindow(picture, m_cropOffset, this);
    crop->exec();
    if (self.isNull())
        return;
    if (!crop->Cropped().isNull())
        m_picture = crop->Cropped();
    delete crop;
    ShowCanvas();
}

GoodsEntry GoodsEditorWindow::Entry() const
{
    GoodsEntry entry;
    entry.name = m_name->text();
    entry.priceText = m_price->text();
    entry.unit = m_unit->text();
    entry.barcode = m_barcode->text();
    entry.purchaseText = m_purchase->text();
    entry.orderText = m_order->text();
    entry.forSale = m_forSale->isChecked();
    entry.asPrize = m_asPrize->isChecked();
    // currentData holds the class ID stored by FillEditorChoices; with no selection the entry
    // carries -1.
    entry.classId = m_classes->currentIndex() >= 0 ? m_classes->currentData().toInt() : -1;
    // m_noTag is never read here: any state without one of the other three checked yields None.
    entry.tag = m_hot->isChecked()           ? GoodsTag::Hot
                : m_recommended->isChecked() ? GoodsTag::Recommended
                : m_new->isChecked()         ? GoodsTag::NewArrival
                                             : GoodsTag::None;
    return entry;
}

void GoodsEditorWindow::SaveGoodsItem()
{
    const bool editing = m_editingGoodsId.has_value();
    const GoodsEntry entry = Entry();
    // Only a picture uploaded since the last clear is passed; otherwise the editor keeps the old
    // picture name.
    const QImage* picture = m_pictureChosen ? &m_picture : nullptr;
    const GoodsSaveResult result = editing ? m_editor.Change(*m_editingGoodsId, m_editorOldPictureName, entry, picture)
                                           : m_editor.Add(entry, picture);

    const QString message = GoodsSaveMessage(result.outcome, editing);
    if (!message.isEmpty()) {
        using Outcome = GoodsSaveOutcome;
        // Missing entries get a warning, and negative numbers, duplicates and a taken picture name
        // an error. Focus moves to the field at fault only for the missing fields and negative
        // numbers.
        const bool missing = result.outcome == Outcome::MissingName || result.outcome == Outcome::MissingUnit ||
                             result.outcome == Outcome::MissingBarcode || result.outcome == Outcome::NoUsage;
        ShowMessageBox(this, missing ? QMessageBox::Warning : QMessageBox::Critical, message);
        QLineEdit* focus = result.outcome == Outcome::MissingName        ? m_name
                           : result.outcome == Outcome::MissingUnit      ? m_unit
                           : result.outcome == Outcome::MissingBarcode   ? m_barcode
                           : result.outcome == Outcome::NegativePrice    ? m_price
                           : result.outcome == Outcome::NegativePurchase ? m_purchase
                                                                         : nullptr;
        if (focus != nullptr)
            focus->setFocus();
        return;
    }

    // Reached for Saved and Failed, the two outcomes without a message box.
    ShowResult(GoodsSaveResultText(result.outcome, editing));
    if (result.outcome != GoodsSaveOutcome::Saved)
        return;
    // The item is saved even then; the box only adds that its picture is not.
    if (result.pictureFailed)
        ShowMessageBox(this, QMessageBox::Critical, QStringLiteral("商品图片保存失败!"));
    emit Saved();
    // Clearing also resets m_pictureChosen, so the next item added in this dialog starts without a
    // picture; checkboxes, class and tag keep their state.
    ClearEntries();
    if (editing)
        accept();
}

void GoodsEditorWindow::ShowResult(const QString& text)
{
    m_result->setText(text);
    m_result->show();
    // start restarts a running timer, so a second save within three seconds keeps the label up for
    // a full three seconds more.
    m_resultTimer->start();
}

void GoodsEditorWindow::ClearEntries()
{
    m_picture = BlankPicture();
    m_pictureChosen = false;
    ShowCanvas();
    for (QLineEdit* field : {m_name, m_price, m_unit, m_barcode, m_purchase, m_order})
        field->clear();
}

void GoodsEditorWindow::ShowCanvas()
{
    m_canvas->setPixmap(QPixmap::fromImage(m_picture));
}

void GoodsEditorWindow::ClearEditorResult()
{
    m_result->hide();
    // Stopping on the first timeout makes the repeating timer fire only once per result.
    m_resultTimer->stop();
}
