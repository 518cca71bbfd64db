/*
 * Appends a failure message, converted from UTF-8 to GBK, to the shared ErrorLogText and returns
 * false for the caller to pass on.
 */
#include "seat/graphics/SurfaceFailure.h"

#include <QString>

#include "common/GbkCodec.h"
#include "seat/graphics/GdiPlusGlobals.h"

bool AppendFailure(const char* text)
{
    ErrorLogText.append(Gbk::Encode(QString::fromUtf8(text)));
    return false;
}
