#pragma once

#include <QString>

// Minutes and seconds, "mm:ss", each with one "0" in front when below 10; minutes are not capped
// (75 gives "01:15", 3725 gives "62:05"). A negative length shows as "00:00".
QString FormatDuration(int seconds);
