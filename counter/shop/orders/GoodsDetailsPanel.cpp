/*
 * Builds a grid holding a framed 150-pixel square picture and four labelled line edits, and fills
 * or clears them for one goods item. Each control gets the object name the page chose. ShowGoods
 * finds the picture path through GoodsPictureOf and drops a path that is a held database file. It
 * then scales whatever loads to fit the square while keeping its aspect ratio.
 */
#include "counter/shop/orders/GoodsDetailsPanel.h"

#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "common/files/HeldDatabaseFiles.h"
#include "counter/shop/orders/SeatOrders.h"

namespace {

constexpr int PictureSide = 150;

template <typename T> T* Named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

GoodsDetailsPanel::GoodsDetailsPanel(Database& database, QString programFolder, const GoodsDetailsNames& names)
    : m_database(database), m_programFolder(std::move(programFolder))
{
    m_picture = Named(new QLabel, names.picture);
    m_picture->setFixedSize(PictureSide, PictureSide);
    m_picture->setFrameShape(QFrame::Box);
    m_name = Named(new QLineEdit, names.name);
    m_price = Named(new QLineEdit, names.price);
    m_unit = Named(new QLineEdit, names.unit);
    m_barcode = Named(new QLineEdit, names.barcode);

    // The picture spans rows 0 to 3 of column 0, the captions sit in column 1 and the edits in
    // column 2. The widgets are made without a parent and pass to whichever widget the grid is set
    // on.
    addWidget(m_picture, 0, 0, 4, 1);
    const std::pair<const char16_t*, QLineEdit*> edits[] = {
        {u"名称:", m_name}, {u"单价:", m_price}, {u"单位:", m_unit}, {u"条码:", m_barcode}};
    for (int row = 0; row < 4; ++row) {
        addWidget(new QLabel(QString::fromUtf16(edits[row].first)), row, 1);
        addWidget(edits[row].second, row, 2);
    }
}

GoodsDetailsPanel::~GoodsDetailsPanel() = default;

void GoodsDetailsPanel::ShowGoods(const QString& name,
                                  const QString& price,
                                  const QString& unit,
                                  const QString& barcode)
{
    m_name->setText(name);
    m_price->setText(price);
    m_unit->setText(unit);
    m_barcode->setText(barcode);
    QString path = GoodsPictureOf(m_database, barcode, m_programFolder);
    // A file of the open database under the picture's name is SQLite's alone: never opened here.
    if (RefuseHeldDatabaseFile(path, "Goods picture"))
        path.clear();
    QPixmap picture;
    // An empty path or a file QPixmap cannot read both clear the picture, so the previous goods'
    // picture never stays on screen.
    if (!path.isEmpty() && picture.load(path))
        m_picture->setPixmap(picture.scaled(PictureSide, PictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_picture->clear();
}

void GoodsDetailsPanel::Clear()
{
    m_name->clear();
    m_price->clear();
    m_unit->clear();
    m_barcode->clear();
    m_picture->clear();
}

QLineEdit& GoodsDetailsPanel::Barcode()
{
    return *m_barcode;
}
