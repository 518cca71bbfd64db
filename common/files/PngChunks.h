#pragma once

#include <QByteArray>

// libpng takes every chunk but the pixels into memory whole, and clears that memory, before it finds that the
// bytes end sooner: a few hundred bytes whose text chunk claims 2 GB cost seconds and 2 GB. True when a PNG in
// the bytes, the whole of them or one inside (an icon holds whole PNGs), has such a chunk: pictures from
// outside are refused for it before any decoder sees them. Pixels cut short are left to the decoder, which
// reads them piece by piece and fails at their end.
bool ClaimsAnOverlongPngChunk(const QByteArray& bytes);
