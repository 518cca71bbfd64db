// The seat's window layer: drawing the main window's drop shadow (640 × 542, as on every move of the
// window) and turning a Qt event into a message for a control's handlers (the cost every mouse move pays).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "bench/OffscreenBenchMain.h"
#include "seat/graphics/shadow/ShadowWindow.h"
#include "seat/graphics/windows/BrowserControl.h"
#include "seat/graphics/windows/ControlMaps.h"

namespace {

intptr_t g_moves = 0;

intptr_t OnMove(intptr_t x, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    g_moves += x;
    return 1;
}

void RenderMainWindowShadow(benchmark::State& state)
{
    for (auto _ : state) {
        QImage bitmap(640, 542, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::transparent);
        DrawShadowEdges(bitmap, 640, 542);
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(RenderMainWindowShadow)->Unit(benchmark::kMillisecond);

void FollowAMove(benchmark::State& state)
{
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(50, 50, 620, 522);
    owner.show();
    AttachShadow(&owner);
    int step = 0;
    for (auto _ : state)
        PositionShadow(&owner), owner.move(50 + (++step & 7), 50);
}
BENCHMARK(FollowAMove)->Unit(benchmark::kMillisecond);

void TranslateAMouseMove(benchmark::State& state)
{
    CreateControlMaps();
    QWidget window;
    window.resize(200, 200);
    BrowserControl control;
    control.AttachWindow(&window);
    control.SetMouseMoveHandler(&OnMove);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 20), QPointF(10, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    for (auto _ : state)
        QApplication::sendEvent(&window, &move);
    benchmark::DoNotOptimize(g_moves);
    control.DetachWindow();
    FreeControlMaps();
}
BENCHMARK(TranslateAMouseMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
