// The prize draw's two searches for speed: one roll step among 1,000 participants (a pick, the winner's
// row read, the name shown, the window events run; aim 5 ms) and the goods search over 10,000 goods, the
// counter-sales list and the prize choice (aim 200 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "counter/services/draws/RandomPicker.h"
#include "counter/shop/goods/GoodsQuery.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"
#include "bench/BenchPaths.h"

namespace {

constexpr int Participants = 1000;
constexpr int Goods = 10000;

void RollStep(benchmark::State& state)
{
    QTreeWidget list;
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < Participants; ++i) {
        items.append(new QTreeWidgetItem({QStringLiteral("A%1").arg(i),
                                          QStringLiteral("192.168.1.%1").arg(i % 250),
                                          QStringLiteral("45"),
                                          QStringLiteral("2016年5月28日9时5分")}));
    }
    list.addTopLevelItems(items);
    QLabel shown;
    list.show();
    shown.show();
    RandomPicker picker;
    for (auto _ : state) {
        const int index = picker.Pick(list.topLevelItemCount());
        const QTreeWidgetItem* row = list.topLevelItem(index);
        shown.setText(row->text(0));
        benchmark::DoNotOptimize(row->text(1));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(RollStep)->Unit(benchmark::kMicrosecond);

class GoodsDatabase
{
public:
    GoodsDatabase()
    {
        m_db = SqlCipherDatabase::Create(m_dir.filePath(QStringLiteral("data.db")), QStringLiteral("bench"));
        if (!m_db)
            return;
        Transaction transaction(*m_db);
        QFile schema(SchemaPath());
        if (!schema.open(QIODevice::ReadOnly) || !m_db->ExecuteScript(QString::fromUtf8(schema.readAll())))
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
