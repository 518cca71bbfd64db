#pragma once

// The main of a benchmark that makes windows: a QApplication on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, then every benchmark the arguments select. Returns the exit code.
int RunOffscreenBenchmarks(int argc, char** argv);
