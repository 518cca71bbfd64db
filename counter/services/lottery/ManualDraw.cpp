/*
 * Runs a manual draw from the lottery page. StartManualDraw checks that there are participants, a
 * level and a prize. RunDraw then locks the participant list and the prize controls, plays the
 * background sound and rolls random names until the countdown ends or Enter is pressed in the
 * prize-name box. AnnounceWin records the win, sends the notice, refreshes the winners list and
 * speaks the result. Every wait goes through WindowEvents, so events keep being processed during
 * the roll; CounterState::drawRunning stops a second draw from starting in that time, and every
 * step checks Ending.
 */
#include "counter/services/lottery/ManualDraw.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>

#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StoredSound.h"
#include "common/text/NumberText.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/draws/DrawTexts.h"
#include "counter/services/draws/PrizeNotice.h"
#include "counter/services/draws/WinRecords.h"
#include "counter/services/lottery/DrawServices.h"
#include "counter/services/lottery/LotteryPage.h"
#include "counter/services/lottery/ParticipantList.h"
#include "counter/services/lottery/WinnersList.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/media/SoundPlayer.h"

namespace {

// 100 ms times 10 steps makes one second, so a countdown of N seconds runs N * StepsPerSecond
// picks.
constexpr int StepMs = 100;
constexpr int StepsPerSecond = 10;
constexpr int WinPauseMs = 1000;

} // namespace

ManualDraw::ManualDraw(
    LotteryPage& page, ParticipantList& participants, WinnersList& winners, DrawServices& services, QObject* parent)
    : QObject(parent), m_page(page), m_participants(participants), m_winners(winners), m_services(services)
{
    connect(&m_page.StartButton(), &QPushButton::clicked, this, &ManualDraw::StartManualDraw);
    // Enter pressed in the prize-name box is what stops a roll that has no auto-stop.
    m_page.PrizeName().installEventFilter(this);
}

ManualDraw::~ManualDraw() = default;

void ManualDraw::StartManualDraw()
{
    if (m_participants.Count() == 0) {
        m_services.showMessage(
            QMessageBox::Information, QStringLiteral("参与抽奖的人数至少要大于1吧?"), QMessageBox::Ok);
        return;
    }
    if (m_page.Level().currentText().isEmpty()) {
        m_services.showMessage(QMessageBox::Question, QStringLiteral("什么奖项?几等奖要设置呀?"), QMessageBox::Ok);
        // The level list is opened for the operator after the message.
        m_page.Level().showPopup();
        return;
    }
    if (m_page.PrizeName().text().isEmpty()) {
        m_services.showMessage(QMessageBox::Question, QStringLiteral("什么奖品应该选择一个吧?"), QMessageBox::Ok);
        return;
    }
    RunDraw();
}

bool ManualDraw::RunDraw()
{
    // Returns false without changing anything when a draw is already running or the program is
    // ending.
    if (m_services.state.drawRunning || m_services.events.Ending())
        return false;
    m_services.state.drawRunning = true;
    m_participants.SetLocked(true);
    // Clearing the last pick means a roll that never picks leaves an empty label, and AnnounceWin
    // records nothing for it.
    m_lastPick = {};
    // The win is for the prize shown when the roll starts; the controls stay locked until it is announced.
    const DrawnPrize prize = PrizeOnPage();
    LockPrizeControls(true);

    m_services.duckSongs();
    PlayDrawSound(Setting::Giftbg, true);
    ShowRolling(true);
    Roll();
    ShowRolling(false);
    m_services.drawSounds.Stop();
    // The program is ending: the roll ends with no win, and nothing more is played or said.
    const bool ending = m_services.events.Ending();
    // `ending` is taken once, right after the roll; the check below asks again, because the
    // program can start ending during the one-second pause.
    if (!ending) {
        PlayDrawSound(Setting::Giftzj, false);
        m_services.events.WaitWithEvents(WinPauseMs);
    }
    if (!m_services.events.Ending())
        AnnounceWin(m_lastPick, prize);
    m_services.restoreSongs();
    if (!ending) {
        // The level and prize are cleared only after a finished draw, so the next draw needs a new
        // choice.
        m_page.Level().setCurrentIndex(-1);
        m_page.PrizeName().clear();
    }
    // Unlocking happens only after the announcement, so the prize cannot change while the win is
    // being stored.
    LockPrizeControls(false);

    m_participants.SetLocked(false);
    m_services.state.drawRunning = false;
    emit DrawFinished();
    return true;
}

void ManualDraw::Roll()
{
    if (m_page.AutoStop().isChecked()) {
        // "10秒" gives 10, which means 100 steps of 100 ms.
        const int seconds = LeadingInt(m_page.StopTime().currentText());
        m_page.Hint().setText(QStringLiteral("开奖倒计时:") + QString::number(seconds) + QStringLiteral("s"));
        for (int step = 1; step <= seconds * StepsPerSecond && !m_services.events.Ending(); ++step) {
            PickRandomParticipant();
            if (const std::optional<QString> hint = CountdownText(seconds, step))
                m_page.Hint().setText(*hint);
            m_services.events.WaitWithEvents(StepMs);
        }
        return;
    }
    m_page.Hint().setText(QStringLiteral("按回车键停止"));
    m_stopRequested = false;
    while (!m_services.events.Ending()) {
        // Focus returns to the prize-name box on every step, so Enter keeps reaching the filter.
        // The pick comes before the stop check, so the winner is the name picked on the step after
        // Enter.
        m_page.PrizeName().setFocus();
        PickRandomParticipant();
        if (m_stopRequested)
            break;
        m_services.events.WaitWithEvents(StepMs);
    }
}

void ManualDraw::PickRandomParticipant()
{
    const int index = m_picker.Pick(m_participants.Count());
    m_lastPick = m_participants.At(index);
    m_page.RollingName().setText(m_lastPick.label);
    // Pending events are processed so the new name is painted before the wait.
    m_services.events.ProcessPending();
}

ManualDraw::DrawnPrize ManualDraw::PrizeOnPage() const
{
    return {m_page.Level().currentText(),
            m_page.PrizeName().text(),
            m_page.PrizeName().property(LotteryPage::PrizeGoodsIdProperty).toString(),
            m_page.Quantity().text(),
            m_page.Unit().text()};
}

void ManualDraw::LockPrizeControls(bool locked)
{
    m_page.Level().setEnabled(!locked);
    m_page.Quantity().setReadOnly(locked);
    m_page.SetPrizeLinksEnabled(!locked);
}

void ManualDraw::AnnounceWin(const Participant& winner, const DrawnPrize& prize)
{
    // The spoken text is built before the empty-label check, but it is spoken only after a stored
    // win.
    const QString text = FillWinTemplate(m_services.settings.ReadSetting(Setting::Giftbb),
                                         winner.label,
                                         prize.name,
                                         prize.level,
                                         prize.quantity + prize.unit);
    if (winner.label.isEmpty())
        return;
    const WinInsert win{winner.label,
                        winner.ip,
                        prize.level,
                        prize.name,
                        m_services.state.currentShiftId,
                        GoodsPrice(m_services.database, prize.goodsId),
                        LeadingWholeNumber(prize.quantity),
                        prize.unit};
    const QDateTime now = m_services.clock.Now();
    // An unrecorded win is no win: the seat hears nothing and the participant stays in the pool.
    if (!InsertWinRecord(m_services.database, win, now)) {
        m_services.showDbError();
        return;
    }
    SendPrizeNotice(
        m_services.database,
        m_services.seats,
        winner.ip,
        PrizeNoticeText(
            prize.level, prize.name, m_services.settings.ReadSetting(Setting::Cjljcs), m_services.cafeName(), now));
    m_winners.RefreshWinnersList();
    // The winner leaves the pool only after the record exists, so they cannot be drawn again.
    m_participants.Remove(winner);
    m_services.speak(text);
}

void ManualDraw::PlayDrawSound(const SettingKey& key, bool loop)
{
    const QString path = StoredSoundOrDefault(m_services.settings, key);
    // Only the last three characters are compared, in lower case: "a.MP3" plays, while any other
    // file type plays nothing.
    const QString extension = path.right(3).toLower();
    if (extension != QLatin1String("mp3") && extension != QLatin1String("wav"))
        return;
    if (m_services.drawSounds.Open(path))
        m_services.drawSounds.Play(loop);
}

void ManualDraw::ShowRolling(bool rolling)
{
    m_rolling = rolling;
    if (rolling)
        m_page.Animation().start();
    else
        m_page.Animation().stop();
    m_page.StartButton().setVisible(!rolling);
    m_page.Hint().setVisible(rolling);
    m_page.FilterButton().setEnabled(!rolling);
    // This matches the toggled connection on the page: the stop-time box is enabled only when no
    // roll is running and auto-stop is checked.
    m_page.StopTime().setEnabled(!rolling && m_page.AutoStop().isChecked());
}

bool ManualDraw::eventFilter(QObject* watched, QEvent* event)
{
    if (m_rolling && watched == &m_page.PrizeName() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_stopRequested = true;
    }
    // The key is not consumed; the read-only field still receives it.
    return QObject::eventFilter(watched, event);
}
