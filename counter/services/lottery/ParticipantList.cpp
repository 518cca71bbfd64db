/*
 * Keeps the participant rows of a tree widget and the right-click menu over them. Rows come from
 * the online seats through RefreshParticipants or from pasted names through AddParticipants, and
 * leave through deletion or Remove. Each row holds label, IP, minutes and since in that column
 * order, and At and Remove read them back by those columns. Every editing path checks m_locked
 * first, and SetLocked also closes an open menu, so the rows stay as they are while a draw runs.
 * Header clicks re-sort the rows in place.
 */
#include "counter/services/lottery/ParticipantList.h"

#include <algorithm>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>

#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"
#include "counter/services/lottery/DrawServices.h"

namespace {

// The order matches the texts Append puts in each row and the ones At reads back, so both must
// change together with it.
enum Column { LabelColumn, IpColumn, MinutesColumn, SinceColumn, ColumnCount };

} // namespace

ParticipantList::ParticipantList(QTreeWidget& list, DrawServices& services, QObject* parent)
    : QObject(parent), m_list(list), m_services(services)
{
    // The menu is a child of the list widget, which owns and deletes it.
    m_menu = new QMenu(&m_list);
    m_menu->setObjectName(QStringLiteral("抽奖"));
    QAction* add = m_menu->addAction(QStringLiteral("添加(&T)"));
    m_menu->addSeparator();
    QAction* settings = m_menu->addAction(QStringLiteral("设置(&S)"));
    m_menu->addSeparator();
    m_delete = m_menu->addAction(QStringLiteral("删除(&D)"));
    m_clear = m_menu->addAction(QStringLiteral("全部删除(&Q)"));
    connect(add, &QAction::triggered, this, &ParticipantList::AddRequested);
    connect(settings, &QAction::triggered, this, &ParticipantList::SettingsRequested);
    connect(m_delete, &QAction::triggered, this, &ParticipantList::DeleteSelectedParticipants);
    connect(m_clear, &QAction::triggered, this, &ParticipantList::ClearParticipants);
    // The signal gives a point in the viewport's coordinates, so it is mapped to the screen from
    // the viewport, not from the tree widget.
    connect(&m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        ShowParticipantsMenu(m_list.viewport()->mapToGlobal(position));
    });
    connect(m_list.header(), &QHeaderView::sectionClicked, this, &ParticipantList::SortParticipants);
}

ParticipantList::~ParticipantList() = default;

bool ParticipantList::RefreshParticipants()
{
    if (m_locked)
        return false;
    // The minimum online minutes come from the stored gifton setting, read again at each refill.
    const int minMinutes = LeadingInt(m_services.settings.ReadSetting(Setting::Gifton));
    // The list is cleared before loading, so a failed load (no value) leaves it empty and the
    // method still returns true.
    m_list.clear();
    const std::optional<QList<Participant>> participants =
        LoadOnlineParticipants(m_services.database, m_services.clock.Now(), minMinutes);
    if (participants) {
        for (const Participant& participant : *participants)
            Append(participant);
    }
    return true;
}

void ParticipantList::ApplyOnlineFilter(const QString& minutesText)
{
    m_services.settings.WriteSetting(Setting::Gifton, minutesText);
    RefreshParticipants();
}

void ParticipantList::AddParticipants(const QString& text)
{
    if (m_locked)
        return;
    QStringList listed;
    // The labels already shown go to TypedParticipantNames along with the text, and it returns the
    // names to append; new rows carry only a label, with empty IP, minutes and since.
    for (int row = 0; row < m_list.topLevelItemCount(); ++row)
        listed.append(m_list.topLevelItem(row)->text(LabelColumn));
    for (const QString& name : TypedParticipantNames(text, listed))
        Append({name, {}, {}, {}});
}

void ParticipantList::DeleteSelectedParticipants()
{
    if (m_locked)
        return;
    // Walking from the last row down keeps the indices of the rows not yet visited valid while
    // rows are taken out.
    for (int row = m_list.topLevelItemCount() - 1; row >= 0; --row) {
        if (m_list.topLevelItem(row)->isSelected())
            delete m_list.takeTopLevelItem(row);
    }
}

void ParticipantList::ClearParticipants()
{
    if (m_locked)
        return;
    // The rows asked about are the ones deleted: a refill while the question is open may list others.
    QList<Participant> asked;
    for (int row = 0; row < Count(); ++row)
        asked.append(At(row));
    if (m_services.showMessage(QMessageBox::Question,
                               QStringLiteral("确定全部删除?"),
                               QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // A draw may have started while the question was open.
    if (m_locked)
        return;
    // Each asked participant removes the first row with its label and IP, so two identical rows
    // asked about remove two rows.
    for (const Participant& participant : std::as_const(asked))
        Remove(participant);
}

void ParticipantList::ShowParticipantsMenu(const QPoint& globalPosition)
{
    if (m_locked)
        return;
    UpdateMenuItems();
    m_menu->popup(globalPosition);
}

void ParticipantList::UpdateMenuItems()
{
    m_delete->setEnabled(!m_list.selectedItems().isEmpty());
    m_clear->setEnabled(m_list.topLevelItemCount() > 0);
}

void ParticipantList::SortParticipants(int column)
{
    // The direction flips on every click whatever the column, and it starts false, so the first
    // click sorts ascending; stable_sort keeps rows with equal text in their current order.
    m_ascending = !m_ascending;
    QList<QTreeWidgetItem*> items;
    // All rows are taken out, sorted as pointers and put back, so the items themselves are kept
    // and not rebuilt.
    while (m_list.topLevelItemCount() > 0)
        items.append(m_list.takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [this, column](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return m_ascending ? CompareItemText(a->text(column), b->text(column)) < 0
                           : CompareItemText(b->text(column), a->text(column)) < 0;
    });
    m_list.addTopLevelItems(items);
}

void ParticipantList::SetLocked(bool locked)
{
    m_locked = locked;
    // Closing an open menu keeps its delete and clear items from being chosen during the draw;
    // their slots check the lock as well.
    if (locked)
        m_menu->close();
}

int ParticipantList::Count() const
{
    return m_list.topLevelItemCount();
}

Participant ParticipantList::At(int row) const
{
    const QTreeWidgetItem* item = m_list.topLevelItem(row);
    // A row outside the list gives an empty participant.
    if (item == nullptr)
        return {};
    return {item->text(LabelColumn), item->text(IpColumn), item->text(MinutesColumn), item->text(SinceColumn)};
}

void ParticipantList::Remove(const Participant& participant)
{
    for (int row = 0; row < m_list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list.topLevelItem(row);
        // Rows match on label and IP only; minutes and since play no part.
        if (item->text(LabelColumn) == participant.label && item->text(IpColumn) == participant.ip) {
            delete m_list.takeTopLevelItem(row);
            return;
        }
    }
}

QMenu& ParticipantList::Menu()
{
    return *m_menu;
}

void ParticipantList::Append(const Participant& participant)
{
    auto* item = new QTreeWidgetItem({participant.label, participant.ip, participant.minutes, participant.since});
    m_list.addTopLevelItem(item);
}
