/*
 * Lists the prize levels from the database and adds, renames or deletes them. Add and rename share
 * one name panel that covers the whole dialog. ShowPanel records which of the two is meant in
 * s_editMode, and SavePrizeLevel reads it back, so a panel opened for renaming saves as a rename.
 * After each change the list is reloaded from the database and the previous row is reselected
 * while it still exists. The rename and delete buttons follow whether a row is selected.
 */
#include "counter/services/lottery/PrizeLevelsWindow.h"

#include <optional>

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "counter/services/draws/PrizeLevels.h"

namespace {

template <class T> T* Named(T* widget, const char16_t* name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

} // namespace

// Static, so the mode is shared by every window of this class and lasts from one window to the
// next: 1 renames, any other value adds.
int PrizeLevelsWindow::s_editMode = 0;

PrizeLevelsWindow::PrizeLevelsWindow(Database& database, QWidget* parent) : QDialog(parent), m_database(database)
{
    setWindowTitle(QStringLiteral("奖项管理"));
    setObjectName(QStringLiteral("PrizeLevelsWindow"));
    m_list = Named(new QListWidget(this), u"列表框1");
    m_add = Named(new QPushButton(QStringLiteral("添加(&T)"), this), u"按钮1");
    m_rename = Named(new QPushButton(QStringLiteral("修改(&X)"), this), u"按钮2");
    m_delete = Named(new QPushButton(QStringLiteral("删除(&S)"), this), u"按钮3");
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0, 4, 1);
    grid->addWidget(m_add, 0, 1);
    grid->addWidget(m_rename, 1, 1);
    grid->addWidget(m_delete, 2, 1);

    m_panel = Named(new QFrame(this), u"外形框1");
    m_panel->setAutoFillBackground(true);
    m_name = Named(new QLineEdit(m_panel), u"编辑框1");
    auto* ok = Named(new QPushButton(QStringLiteral("确定(&O)"), m_panel), u"按钮4");
    auto* cancel = Named(new QPushButton(QStringLiteral("取消(&Q)"), m_panel), u"按钮5");
    auto* panelLayout = new QGridLayout(m_panel);
    panelLayout->addWidget(Named(new QLabel(QStringLiteral("奖项名称:"), m_panel), u"标签1"), 0, 0);
    panelLayout->addWidget(m_name, 0, 1, 1, 2);
    panelLayout->addWidget(ok, 1, 1);
    panelLayout->addWidget(cancel, 1, 2);
    m_panel->hide();

    connect(m_add, &QPushButton::clicked, this, [this] { ShowPanel(0); });
    connect(m_rename, &QPushButton::clicked, this, [this] { ShowPanel(1); });
    connect(m_delete, &QPushButton::clicked, this, &PrizeLevelsWindow::DeletePrizeLevel);
    connect(ok, &QPushButton::clicked, this, &PrizeLevelsWindow::SavePrizeLevel);
    // Enter in the box saves, and goes no further: the dialog's default button would open the panel again.
    m_name->installEventFilter(this);
    // The save button starts disabled and is enabled only while the name holds text other than
    // spaces.
    ok->setEnabled(false);
    connect(m_name, &QLineEdit::textChanged, this, [this, ok](const QString& text) {
        ok->setEnabled(!text.trimmed().isEmpty());
    });
    connect(cancel, &QPushButton::clicked, m_panel, &QWidget::hide);

    FillPrizeLevels();
    // FillPrizeLevels selects row 0 when any level was loaded, so the row buttons start enabled
    // only when there is a level.
    EnableRowButtons(m_list->currentRow() >= 0);
    resize(320, 240);
}

PrizeLevelsWindow::~PrizeLevelsWindow() = default;

void PrizeLevelsWindow::FillPrizeLevels()
{
    m_list->clear();
    if (const std::optional<QList<PrizeLevelRecord>> levels = LoadPrizeLevels(m_database)) {
        for (const PrizeLevelRecord& level : *levels) {
            auto* item = new QListWidgetItem(level.nam, m_list);
            // Each item keeps its level ID under Qt::UserRole; rename and delete send that ID, or
            // -1 when no item is current.
            item->setData(Qt::UserRole, level.ID);
        }
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void PrizeLevelsWindow::SavePrizeLevel()
{
    // A level without a name would be offered as an empty choice in every level list.
    if (m_name->text().trimmed().isEmpty()) {
        m_name->setFocus();
        return;
    }
    const QListWidgetItem* selected = m_list->currentItem();
    if (s_editMode == 1)
        RenamePrizeLevel(m_database, selected == nullptr ? -1 : selected->data(Qt::UserRole).toInt(), m_name->text());
    else
        AddPrizeLevel(m_database, m_name->text());
    // The row is read before the reload, which moves the selection to row 0; for example, renaming
    // row 1 of 3 leaves row 1 selected afterwards.
    const int remembered = m_list->currentRow();
    FillPrizeLevels();
    m_panel->hide();
    m_list->setCurrentRow(remembered < m_list->count() ? remembered : -1);
    EnableRowButtons(true);
}

void PrizeLevelsWindow::DeletePrizeLevel()
{
    const QListWidgetItem* selected = m_list->currentItem();
    ::DeletePrizeLevel(m_database, selected == nullptr ? -1 : selected->data(Qt::UserRole).toInt());
    const int remembered = m_list->currentRow();
    FillPrizeLevels();
    // For example, deleting row 2 of 3 leaves 2 rows, so 2 is out of range and nothing is
    // selected; the buttons are disabled only when the list is empty.
    m_list->setCurrentRow(remembered < m_list->count() ? remembered : -1);
    if (m_list->count() == 0)
        EnableRowButtons(false);
}

bool PrizeLevelsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_name && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SavePrizeLevel();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrizeLevelsWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Keeps the panel covering the whole dialog at every resize, whether it is shown or not.
    m_panel->setGeometry(0, 0, width(), height());
}

void PrizeLevelsWindow::ShowPanel(int mode)
{
    s_editMode = mode;
    const QListWidgetItem* selected = m_list->currentItem();
    // Rename starts from the current item's text; add, or rename with no current item, starts
    // empty.
    m_name->setText(mode == 1 && selected != nullptr ? selected->text() : QString());
    m_panel->setGeometry(0, 0, width(), height());
    m_panel->show();
    m_panel->raise();
    m_name->setFocus();
    // Puts the cursor at the end without selecting the text.
    m_name->end(false);
}

void PrizeLevelsWindow::EnableRowButtons(bool enabled)
{
    m_rename->setEnabled(enabled);
    m_delete->setEnabled(enabled);
}
