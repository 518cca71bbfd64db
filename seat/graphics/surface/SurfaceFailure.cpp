/*
 * Converts a UTF-8 failure text to GBK, appends it to ErrorLogText, and returns false.
 */
#include "seat/graphics/surface/SurfaceFailure.h"

#include <QString>

#include "common/GbkCodec.h"
#include "seat/graphics/base/GdiPlusGlobals.h"

bool AppendFailure(const char* text)
{
    ErrorLogText.append(Gbk::Encode(QString::fromUtf8(text)));
    return false;
}
