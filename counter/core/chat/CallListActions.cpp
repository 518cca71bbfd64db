/*
 * Builds the call list's pop-up menu and marks the selected calls read in the database.
 * ShowCallMenu stores the selection and sets each item's enabled state from CallMenuStates before
 * popping up. 已处理 then acts on that stored selection through MarkCallsRead, and the outcome
 * chooses between a call-list refill and an error box. Only 已处理 is connected here; the other items
 * are reached by object name through Item. SetPopup and SetDbErrorBox replace the pop-up and the
 * error box, and without them QMenu::popup and ShowDbError are used.
 */
#include "counter/core/chat/CallListActions.h"

#include <utility>

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QVariantList>

#include "common/records/CallRecord.h"
#include "counter/core/contracts/CounterServices.h"
#include "platform/database/Database.h"
#include "platform/widgets/ShowDbError.h"

bool IsMarkableCall(int callClass)
{
    return callClass != int(CallClass::ShoppingOrder) && callClass != int(CallClass::SongRequest) &&
           callClass != int(CallClass::TextMessage);
}

CallMenuState CallMenuStates(const CallMenuSelection& selection)
{
    CallMenuState state;
    state.markRead = selection.current.has_value();
    // Only a single selected row of an unmarkable class turns 已处理 off. A multi-row selection keeps
    // it on even when every row is unmarkable, and MarkCallsRead then returns Nothing.
    if (selection.selected.size() == 1 && !IsMarkableCall(selection.selected.front().callClass))
        state.markRead = false;
    state.sendMessage = selection.current.has_value();
    state.details = state.sendMessage;
    return state;
}

MarkCallsOutcome MarkCallsRead(Database& database, const QList<CallMenuRow>& selected)
{
    QStringList marks;
    QVariantList ids;
    for (const CallMenuRow& row : selected) {
        if (!IsMarkableCall(row.callClass))
            continue;
        marks.append(QStringLiteral("?"));
        ids.append(row.id);
    }
    if (ids.isEmpty())
        return MarkCallsOutcome::Nothing;
    // Each markable row adds one placeholder. For example, ids 4 and 9 give "in(?,?)" bound to 4
    // and 9. Unmarkable rows are skipped rather than causing a failure.
    const QString sql = QStringLiteral("update call set read=1 where id in(%1)").arg(marks.join(u','));
    return database.Execute(sql, ids) ? MarkCallsOutcome::Marked : MarkCallsOutcome::Failed;
}

CallListActions::CallListActions(Database& database, CounterServices& services, QWidget* menuParent)
    : QObject(menuParent), m_database(database), m_services(services)
{
    // The menu's parent is menuParent, so it lives as long as that widget rather than being
    // deleted with this object.
    m_menu = new QMenu(menuParent);
    m_menu->setObjectName(QStringLiteral("呼叫右键"));
    const auto item = [this](const QString& text, const QString& name) {
        QAction* action = m_menu->addAction(text);
        action->setObjectName(name);
        return action;
    };
    item(QStringLiteral("发信息(&A)"), QStringLiteral("发信息"));
    connect(item(QStringLiteral("已处理(&E)"), QStringLiteral("已处理")),
            &QAction::triggered,
            this,
            &CallListActions::MarkSelectedCallsRead);
    item(QStringLiteral("刷新(&F)"), QStringLiteral("刷新"));
    m_menu->addSeparator();
    item(QStringLiteral("设置(&S)"), QStringLiteral("设置"));
    m_menu->addSeparator();
    item(QStringLiteral("资料(&C)"), QStringLiteral("资料"));
}

CallListActions::~CallListActions() = default;

void CallListActions::SetPopup(std::function<void(QMenu& menu, const QPoint& globalPos)> popup)
{
    m_popup = std::move(popup);
}

void CallListActions::SetDbErrorBox(std::function<void()> showDbError)
{
    m_showDbError = std::move(showDbError);
}

QAction* CallListActions::Item(const QString& name) const
{
    return m_menu->findChild<QAction*>(name);
}

void CallListActions::ShowCallMenu(const CallMenuSelection& selection, const QPoint& globalPos)
{
    m_selection = selection;
    const CallMenuState state = CallMenuStates(selection);
    // Item returns null for an unknown name. These five names are the ones the constructor gave,
    // so each lookup finds its action.
    Item(QStringLiteral("发信息"))->setEnabled(state.sendMessage);
    Item(QStringLiteral("已处理"))->setEnabled(state.markRead);
    Item(QStringLiteral("资料"))->setEnabled(state.details);
    Item(QStringLiteral("刷新"))->setEnabled(true);
    Item(QStringLiteral("设置"))->setEnabled(true);
    if (m_popup)
        m_popup(*m_menu, globalPos);
    else
        m_menu->popup(globalPos);
}

void CallListActions::MarkSelectedCallsRead()
{
    switch (MarkCallsRead(m_database, m_selection.selected)) {
    case MarkCallsOutcome::Nothing:
        // Nothing means no database work was done, so there is neither a refill nor an error box.
        break;
    case MarkCallsOutcome::Marked:
        m_services.RefreshCallList();
        break;
    case MarkCallsOutcome::Failed:
        if (m_showDbError)
            m_showDbError();
        else
            ShowDbError();
        break;
    }
}
