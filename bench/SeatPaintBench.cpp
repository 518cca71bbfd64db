// Painting the seat's main window from its skin (620 × 522), as on every hover change and repaint, and the
// prize pop-up (200 × 150).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QWidget>

#include "seat/app/skin/MainWindowPainter.h"
#include "seat/app/skin/NoticePopupFrame.h"
#include "seat/app/skin/WindowSkin.h"
#include "seat/app/window/NoticePopup.h"
#include "seat/graphics/base/GdiPlusGlobals.h"

namespace {

QString g_programFolder;

void PaintTheMainWindow(benchmark::State& state)
{
    // The window is shown before painting, so each timed paint goes to a widget that is already on
    // screen, using the platform chosen in main.
    QWidget window;
    window.resize(620, 522);
    window.show();
    QTabWidget tabs(&window);
    MainSkin skin;
    ApplyMainSkin(skin, g_programFolder, &tabs);
    // The 620 passed here matches the window width set above, so a change to one size needs the
    // same change to the other.
    LayoutCaptionButtons(skin.mainCaptionButtons, 620);
    // One tab is pressed and another hovered, so each timed paint also draws tabs in those two
    // states.
    skin.navTabs[0].state = ItemState::Down;
    skin.navTabs[1].state = ItemState::Hover;
    MainWindowTexts texts;
    texts.caption = QStringLiteral("Morlet网吧Taverno-客户端");
    texts.statusText = QStringLiteral("欢迎使用");
    // Only the paint call inside the loop is timed; the window, skin and texts are built once for
    // the whole run.
    for (auto _ : state)
        PaintMainWindow(&window, skin, texts);
}
BENCHMARK(PaintTheMainWindow)->Unit(benchmark::kMillisecond);

void PaintThePrizePopup(benchmark::State& state)
{
    QTabWidget tabs;
    MainSkin skin;
    ApplyMainSkin(skin, g_programFolder, &tabs);
    NoticePopup popup(
        QStringLiteral("恭喜您获得:一等奖"), QStringLiteral("星空网吧"), QStringLiteral("20:00 2026-05-01"));
    NoticePopupFrame* frame = NoticePopupFrame::Attach(&popup, skin, g_programFolder, true);
    for (auto _ : state)
        frame->PaintNoticePopup();
}
BENCHMARK(PaintThePrizePopup)->Unit(benchmark::kMillisecond);

} // namespace

// The program folder holding skin/ is the first argument (default: the source tree's data/seat).
int main(int argc, char** argv)
{
    // This must run before QApplication is constructed. Unless the caller already chose a
    // platform, the offscreen one lets the benchmark run with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // QApplication and benchmark::Initialize take out the options they know, so argv[1] here is
    // the first remaining argument.
    g_programFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(CAFE_SOURCE_DIR "/data/seat");
    // This is called once, after the folder is set and before any benchmark runs.
    InitGdiPlusClasses();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
