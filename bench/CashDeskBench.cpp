// The cash desk for speed, on a catalogue of 10,000 goods: a checkout of a 50-line cart with its receipt
// printed to PDF and the goods list searched again (aim 1 s), and one scan from Enter to the updated cart
// (aim 20 ms), typed key by key: every scan must replace the barcode shown, or the cart falls behind.

#include <benchmark/benchmark.h>

#include <cstdio>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "bench/BenchPaths.h"
#include "bench/OffscreenBenchMain.h"
#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/shop/goods/GoodsSearchBox.h"
#include "counter/shop/sales/CounterSalePage.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"
#include "platform/printer/QtPrinterUnit.h"

namespace {

constexpr int Goods = 10000;
constexpr int CartLines = 50;

// A catalogue whose shelves never run out during a run, and a sales page over it printing to PDF.
class CashDesk
{
public:
    CashDesk()
    {
        QString error;
        m_db = SqlCipherDatabase::Create(m_dir.filePath(QStringLiteral("data.db")), QStringLiteral("bench"), &error);
        if (!m_db) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return;
        }
        if (!FillCatalogue()) {
            std::fprintf(stderr, "%s\n", qPrintable(m_db->LastError()));
            return;
        }
        m_state.currentUserId = 1;
        m_state.currentShiftId = 1;
        m_page =
            std::make_unique<CounterSalePage>(*m_db,
                                              m_printer,
                                              m_clock,
                                              m_state,
                                              m_settings,
                                              CashDeskSeams{.receiptHeader = [] { return ReceiptHeader{}; },
                                                            .showMessage = [](QMessageBox::Icon, const QString&) {},
                                                            .showDbError = [] {}},
                                              m_dir.path());
        m_page->GoodsSearch().SearchGoods();
        m_barcode = m_page->findChild<QLineEdit*>(QStringLiteral("销售商品条码"));
    }

    bool IsValid() const { return m_page != nullptr; }

    bool FillCatalogue()
    {
        Transaction transaction(*m_db);
        if (!CreateSchema(*m_db))
            return false;
        return m_db->Execute(QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,px,[class],sx,sxe) "
                                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                            "WHERE i < ?) SELECT '商品' || i, 2.5, '瓶', '69' || i, 100000000, "
                                            "i % 100, 1, i % 4, 0 FROM n"),
                             {Goods}) &&
               transaction.Commit();
    }
    CounterSalePage& Page() { return *m_page; }

    // The scanner types the digits into the barcode edit and ends with Enter, as a keyboard would.
    void Scan(const QString& barcode)
    {
        QTest::keyClicks(m_barcode, barcode);
        QTest::keyClick(m_barcode, Qt::Key_Return);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqlCipherDatabase> m_db;
    SystemClock m_clock;
    CounterState m_state;
    SettingsStore m_settings{SettingsStore::FilePathIn(m_dir.path())};
    QtPrinterUnit m_printer{m_dir.filePath(QStringLiteral("receipt.pdf"))};
    std::unique_ptr<CounterSalePage> m_page;
    QLineEdit* m_barcode = nullptr;
};

void Checkout50Lines(benchmark::State& state)
{
    CashDesk desk;
    if (!desk.IsValid()) {
        state.SkipWithError("no database");
        return;
    }
    auto* buy = desk.Page().findChild<QPushButton*>(QStringLiteral("销售购买"));
    for (auto _ : state) {
        state.PauseTiming();
        for (int line = 1; line <= CartLines; ++line)
            desk.Page().AddSaleItemByBarcode(QStringLiteral("69%1").arg(line));
        state.ResumeTiming();
        buy->click();
        if (desk.Page().Cart().topLevelItemCount() != 0)
            state.SkipWithError("lines left in the cart");
    }
}
BENCHMARK(Checkout50Lines)->Unit(benchmark::kMillisecond);

void ScanToCart(benchmark::State& state)
{
    CashDesk desk;
    if (!desk.IsValid()) {
        state.SkipWithError("no database");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        desk.Scan(QStringLiteral("69%1").arg(next % CartLines + 1));
        ++next;
    }
    if (desk.Page().Cart().topLevelItemCount() != std::min(next, CartLines))
        state.SkipWithError("the cart did not follow the scans");
}
BENCHMARK(ScanToCart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
