/*
 * Entry point for benchmarks that need a QApplication, defaulting Qt to the offscreen platform so
 * they run without a display.
 */
#include "bench/OffscreenBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

int RunOffscreenBenchmarks(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
