#pragma once

#include <QFont>

// The font of the icon-button drawing: 12 pixels of 宋体 at normal weight, made once at program start
// and kept for the life of the process. The Windows face names our windows ask for (宋体, 微软雅黑) are
// mapped to the Chinese font installed here. Window thread only.
QFont CreateGlobalFont();

// The font CreateGlobalFont made; made on first use when a program did not call it.
QFont GlobalFont();
