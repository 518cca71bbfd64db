#pragma once

#include <QByteArray>

#include "seat/winapi/imaging/images/GpImage.h"

// GIF through Qt's reader, a frame at a time. Loading reads the frame count (at most 1,000), each frame's delay
// and the loop count from the file's blocks and decodes the first frame only; a later frame is decoded when it
// is chosen, from the frame before it when that is the one shown, otherwise from the start. The delays are
// the frame-delay property (int32 hundredths of a second per frame), the loops the loop-count one (0: for ever).
GpStatus DecodeGif(const QByteArray& bytes, GpImage& image);
