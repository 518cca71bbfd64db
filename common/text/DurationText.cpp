#include "common/text/DurationText.h"

#include "common/text/NumberText.h"

QString FormatDuration(int seconds)
{
    // A negative length (a damaged row or song item) would otherwise print as "0-1:0-15".
    if (seconds < 0)
        seconds = 0;
    return ZeroPadded(seconds / 60) + u':' + ZeroPadded(seconds % 60);
}
