#include "counter/services/timeddraws/TimedDrawRunner.h"

#include <optional>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "common/text/DateTimeText.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/draws/TimedDraws.h"
#include "counter/services/lottery/LotteryPage.h"
#include "counter/services/lottery/ManualDraw.h"
#include "counter/services/lottery/ParticipantList.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "counter/services/waiting/WindowEvents.h"

TimedDrawRunner::TimedDrawRunner(LotteryPage& page, PrizeDraws& draws, QObject* parent)
    : QObject(parent), m_page(page), m_draws(draws)
{
    connect(&m_page.AutoLottery(), &QCheckBox::clicked, this, &TimedDrawRunner::ApplyAutoLottery);
    // A waiting draw starts once the running one has unwound, outside its waits.
    connect(&m_draws.Draw(), &ManualDraw::DrawFinished, this, [this] {
        if (!m_pending.isEmpty())
            QTimer::singleShot(0, this, &TimedDrawRunner::RunPending);
    });
    // The settings file is known only once the settings are loaded, and the levels come later still.
    connect(&m_draws, &PrizeDraws::PrizeLevelsFilled, this, &TimedDrawRunner::Start);
}

namespace {

const QString RunMinuteFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// The exact name first, so that 一等奖 never picks 一等奖品; then the first that starts with it. -1: none.
int LevelIndex(const QComboBox& combo, const QString& level)
{
    const int exact = combo.findText(level, Qt::MatchFixedString);
    return exact >= 0 ? exact : combo.findText(level, Qt::MatchStartsWith);
}

} // namespace

void TimedDrawRunner::LoadRuns()
{
    const QString text = m_draws.Services().settings.ReadSetting(Setting::Giftran);
    for (const QString& run : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype at = run.indexOf(u'@');
        bool isNumber = false;
        const int id = run.left(at).toInt(&isNumber);
        const QDateTime minute = QDateTime::fromString(run.mid(at + 1), RunMinuteFormat);
        if (at > 0 && isNumber && minute.isValid())
            m_ran.append({id, minute});
    }
}

void TimedDrawRunner::SaveRuns()
{
    QStringList runs;
    for (const DueDraw& run : std::as_const(m_ran))
        runs.append(QString::number(run.id) + u'@' + run.minute.toString(RunMinuteFormat));
    m_draws.Services().settings.WriteSetting(Setting::Giftran, runs.join(u';'));
}

TimedDrawRunner::~TimedDrawRunner() = default;

void TimedDrawRunner::Start()
{
    if (m_started)
        return;
    m_started = true;
    LoadRuns();
    if (m_page.AutoLottery().isChecked())
        StartDueTimedDraw(m_draws.Services().clock.Now());
}

void TimedDrawRunner::ApplyAutoLottery()
{
    const bool on = m_page.AutoLottery().isChecked();
    if (on && m_started)
        StartDueTimedDraw(m_draws.Services().clock.Now());
    m_page.NextDrawLabel().setVisible(on);
    m_draws.Services().settings.WriteSetting(Setting::Giftauto, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void TimedDrawRunner::StartDueTimedDraw(const QDateTime& minute)
{
    if (!m_started || m_draws.Services().events.Ending())
        return;
    Database& database = m_draws.Services().database;
    const QDateTime dueMinute(minute.date(), QTime(minute.time().hour(), minute.time().minute()));
    const std::optional<std::optional<TimedDraw>> next = NextTimedDraw(database, minute.time());
    if (!next)
        return;
    m_page.NextDrawLabel().setText(*next ? FormatHourMinute(QDateTime(minute.date(), (*next)->time)) +
                                               QStringLiteral(" 有定时抽奖")
                                         : QStringLiteral("今天无抽奖任务"));

    // Yesterday's runs no longer hold anything back.
    m_ran.removeIf([&](const DueDraw& ran) { return ran.minute.date() != dueMinute.date(); });
    const std::optional<QList<TimedDraw>> due = DrawsAtMinute(database, dueMinute.time());
    if (!due)
        return;
    for (const TimedDraw& draw : *due) {
        const DueDraw entry{draw.id, dueMinute};
        if (!m_ran.contains(entry) && !m_pending.contains(entry))
            m_pending.append(entry);
    }
    if (!m_draws.Services().state.drawRunning)
        RunPending();
}

void TimedDrawRunner::MinuteStep(const QDateTime& minute)
{
    if (m_page.AutoLottery().isChecked())
        StartDueTimedDraw(minute);
}

void TimedDrawRunner::RunPending()
{
    // A draw's waits let the scheduler run its next minutes (and a finished roll post this call): a draw due
    // meanwhile waits in the list for the loop that is running, never starts inside another's announcement.
    if (m_runningPending)
        return;
    m_runningPending = true;
    const auto ran = qScopeGuard([this] { m_runningPending = false; });
    while (!m_pending.isEmpty() && !m_draws.Services().state.drawRunning && !m_draws.Services().events.Ending()) {
        const DueDraw draw = m_pending.takeFirst();
        // Taken as run before the first roll: a draw that falls due again meanwhile does not start twice.
        m_ran.append(draw);
        SaveRuns();
        if (!RunTimedDraw(draw.id)) {
            m_ran.removeOne(draw);
            SaveRuns();
        }
    }
}

bool TimedDrawRunner::RunTimedDraw(int drawId)
{
    ParticipantList& participants = m_draws.Participants();
    participants.ApplyOnlineFilter(m_page.OnlineMinutes().text());
    // Nobody to draw, or nothing to draw for: the draw has not run, and its notice is not spoken.
    if (participants.Count() == 0 || !AnyLineDrawable(drawId))
        return false;
    DrawServices& services = m_draws.Services();
    if (services.settings.ReadSetting(Setting::Giftzdb) == QLatin1String("1")) {
        services.duckSongs();
        services.speak(services.settings.ReadSetting(Setting::Giftzdw));
        services.restoreSongs();
    }
    // The exit cut the notice short: no roll has begun, so the draw has not run, and a start within its
    // minute runs it. Once a roll has begun the draw has run, whatever cuts it short.
    if (services.events.Ending())
        return false;
    RunLines(drawId);
    return true;
}

bool TimedDrawRunner::AnyLineDrawable(int drawId)
{
    const std::optional<QList<DrawLine>> lines = LoadDrawLines(m_draws.Services().database, drawId, true);
    // Lines that cannot be read are not known to lack their levels: the draw goes on to RunLines, which
    // reads them again.
    if (!lines)
        return true;
    for (const DrawLine& line : *lines) {
        if (line.goodsId != 0 && line.winners > 0 && LevelIndex(m_page.Level(), line.level) >= 0)
            return true;
    }
    return false;
}

void TimedDrawRunner::RunLines(int drawId)
{
    const std::optional<QList<DrawLine>> lines = LoadDrawLines(m_draws.Services().database, drawId, true);
    if (!lines)
        return;
    for (const DrawLine& line : *lines) {
        // A prize whose goods row is gone cannot be named or valued: the line is skipped.
        if (line.goodsId == 0)
            continue;
        for (int winner = 0; winner < line.winners; ++winner) {
            if (m_draws.Participants().Count() == 0 || !SelectLevel(line.level))
                break;
            m_page.PrizeName().setText(line.prize);
            m_page.PrizeName().setProperty(LotteryPage::PrizeGoodsIdProperty, QString::number(line.goodsId));
            m_page.Quantity().setText(QString::number(line.quantity));
            m_page.Unit().setText(line.unit);
            m_page.AutoStop().setChecked(true);
            if (!m_draws.Draw().RunDraw())
                return;
        }
    }
}

bool TimedDrawRunner::SelectLevel(const QString& level)
{
    const int index = LevelIndex(m_page.Level(), level);
    m_page.Level().setCurrentIndex(index);
    return index >= 0;
}
