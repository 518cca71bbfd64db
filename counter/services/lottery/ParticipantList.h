#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "counter/services/draws/Participants.h"

class QAction;
class QMenu;
class QPoint;
class QTreeWidget;
struct DrawServices;

// The participant list 抽奖列表: its refill from the online seats, the names added by hand, deletion, the
// menu 抽奖 and the sorting by column. While a draw runs the list is locked: the refill and the menu are
// refused, so the roll draws from one fixed pool. Window thread only.
class ParticipantList final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ParticipantList)

public:
    ParticipantList(QTreeWidget& list, DrawServices& services, QObject* parent = nullptr);
    ~ParticipantList() override;

    // RefreshParticipants: the seats online for at least `gifton` minutes. False (nothing changed) while
    // locked.
    bool RefreshParticipants();
    // 筛选: stores the typed minutes as `gifton`, then refills.
    void ApplyOnlineFilter(const QString& minutesText);
    // AddParticipants: the names of the pasted text that join the list.
    void AddParticipants(const QString& text);
    void DeleteSelectedParticipants();
    // Asks "确定全部删除?" first.
    void ClearParticipants();
    // Sets the items for the list's state and pops the menu up (nothing while locked).
    void ShowParticipantsMenu(const QPoint& globalPosition);
    void UpdateMenuItems();
    // A click on a column header: ascending first, then alternately, whichever column.
    void SortParticipants(int column);

    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }

    int Count() const;
    Participant At(int row) const;
    // Removes the first row showing this participant's label and IP.
    void Remove(const Participant& participant);

    QMenu& Menu();

signals:
    void AddRequested();      // 添加(&T): the window for names typed in
    void SettingsRequested(); // 设置(&S): the lottery settings

private:
    void Append(const Participant& participant);

    QTreeWidget& m_list;
    DrawServices& m_services;
    QMenu* m_menu = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_clear = nullptr;
    bool m_ascending = false; // flipped before each sort
    bool m_locked = false;
};
