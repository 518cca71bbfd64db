// The prize draw's two searches for speed: one roll step of the real manual draw among 1,000 participants
// (a pick, the winner's row read, the name shown, the window events run; aim 5 ms) and the goods search over 10,000
// goods, the counter-sales list and the prize choice (aim 200 ms).

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "bench/BenchPaths.h"
#include "bench/OffscreenBenchMain.h"
#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/seatserver/SeatServer.h"
#include "counter/services/lottery/LotteryPage.h"
#include "counter/services/lottery/ManualDraw.h"
#include "counter/services/lottery/ParticipantList.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "counter/services/waiting/WindowEvents.h"
#include "counter/shop/goods/GoodsQuery.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"
#include "platform/media/SoundPlayer.h"
#include "platform/printer/QtPrinterUnit.h"

namespace {

constexpr int Participants = 1000;
constexpr int Goods = 10000;

class GoodsDatabase
{
public:
    GoodsDatabase()
    {
        m_db = SqlCipherDatabase::Create(m_dir.filePath(QStringLiteral("data.db")), QStringLiteral("bench"));
        if (!m_db)
            return;
        Transaction transaction(*m_db);
        if (!CreateSchema(*m_db))
            return;
        m_db->Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES ('饮料'), ('零食'), ('香烟')"));
        m_db->Execute(QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,px,[class],sx,sxe) "
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "SELECT '商品' || i, 2.5, '瓶', '69' || i, i % 50, i % 100, i % 4, i % 4, i % 3 "
                                     "FROM n"),
                      {Goods});
        transaction.Commit();
    }
    SqlCipherDatabase* Db() { return m_db.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqlCipherDatabase> m_db;
};

// Plays nothing: the roll's sounds are not what is timed.
class SilentPlayer final : public SoundPlayer
{
public:
    bool Open(const QString&) override { return false; }
    void Close() override {}
    bool Play(bool) override { return false; }
    void Stop() override {}
    PlayerState State() override { return PlayerState::Stopped; }
    void SetVolume(int) override {}
};

// Runs the window events at every step of the roll instead of waiting, and presses Enter in the prize box
// after `steps` steps: the manual roll's own loop, minus its 100 ms waits.
class CountingEvents final : public WindowEvents
{
public:
    void ProcessPending() override { QCoreApplication::processEvents(); }
    void WaitWithEvents(int) override
    {
        QCoreApplication::processEvents();
        if (++m_step == steps && prizeBox != nullptr) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(prizeBox, &enter);
        }
    }
    void Restart() { m_step = 0; }

    int steps = 0;
    QWidget* prizeBox = nullptr;

private:
    int m_step = 0;
};

// One roll step of the real manual draw among 1,000 participants of the real list: a pick, the winner's
// row read, the name shown, the window events run. Each iteration is one manual roll of 1,000 steps
// stopped by Enter (its win recorded against a real database file); the figure is per step.
void RollStep(benchmark::State& state)
{
    constexpr int StepsPerRoll = 1000;
    GoodsDatabase database;
    if (database.Db() == nullptr) {
        state.SkipWithError("no database");
        return;
    }
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(QStringLiteral("server.ini")));
    SystemClock clock;
    CounterState counterState;
    SeatServer seats;
    CountingEvents events;
    SilentPlayer sounds;
    QtPrinterUnit printer(folder.filePath(QStringLiteral("voucher.pdf")));
    LotteryPage page;
    PrizeDraws draws(page,
                     DrawServices{
                         .database = *database.Db(),
                         .settings = settings,
                         .clock = clock,
                         .state = counterState,
                         .seats = seats,
                         .events = events,
                         .drawSounds = sounds,
                         .printer = printer,
                         .speak = [](const QString&) {},
                         .duckSongs = [] {},
                         .restoreSongs = [] {},
                         .cafeName = [] { return QString(); },
                         .staffName = [] { return QString(); },
                         .showMessage = [](QMessageBox::Icon,
                                           const QString&,
                                           QMessageBox::StandardButtons) { return QMessageBox::Ok; },
                         .showDbError = [] {},
                     });
    page.show();
    page.AutoStop().setChecked(false);
    events.steps = StepsPerRoll;
    events.prizeBox = &page.PrizeName();
    QStringList names;
    for (int i = 0; i < Participants; ++i)
        names << QStringLiteral("A%1").arg(i);
    for (auto _ : state) {
        state.PauseTiming();
        // The pool stays at 1,000: the last winner comes back; the level and prize are chosen again.
        if (draws.Participants().Count() < Participants)
            draws.Participants().AddParticipants(names.join(QStringLiteral("\r\n")));
        page.Level().addItem(QStringLiteral("一等奖"));
        page.Level().setCurrentIndex(page.Level().count() - 1);
        page.PrizeName().setText(QStringLiteral("奖杯"));
        events.Restart();
        state.ResumeTiming();
        draws.Draw().RunDraw();
    }
    state.SetItemsProcessed(state.iterations() * StepsPerRoll);
    state.counters["step_us"] = benchmark::Counter(static_cast<double>(state.iterations() * StepsPerRoll),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RollStep)->Unit(benchmark::kMillisecond);

void SearchGoods(benchmark::State& state, GoodsSearchUse use, GoodsFilter filter)
{
    GoodsDatabase goods;
    if (goods.Db() == nullptr) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        const std::optional<QList<GoodsRow>> rows = SearchGoodsRows(*goods.Db(), filter, use);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK_CAPTURE(SearchGoods, SaleAll, GoodsSearchUse::Sale, GoodsFilter{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchGoods, PrizeAll, GoodsSearchUse::Prize, GoodsFilter{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchGoods, SaleKeyword, GoodsSearchUse::Sale, GoodsFilter{0, {}, QStringLiteral("99")})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
