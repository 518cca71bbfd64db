#pragma once

#include <QDateTime>
#include <QString>

// Fills the date placeholders of an announcement text from one reading of the clock, every occurrence,
// in this order: "{星期}" (星期 and one of 天一二三四五六, Sunday first), "{年}", "{月}", "{日}", "{时}",
// "{分}", "{秒}" (numbers without leading zeros).
QString FillDatePlaceholders(const QString& text, const QDateTime& now);
