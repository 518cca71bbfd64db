#pragma once

#include "seat/winapi/imaging/images/GpImage.h"

// Loading a picture from a file or a stream, decoded by the codec its bytes call for. The ICM variants
// behave the same: colour management has no effect here.
GpStatus GdipLoadImageFromFile(const char16_t* fileName, GpImage** image);
GpStatus GdipLoadImageFromFileICM(const char16_t* fileName, GpImage** image);
// Reads the stream from its position to its end.
GpStatus GdipLoadImageFromStream(BlockStream* stream, GpImage** image);
GpStatus GdipLoadImageFromStreamICM(BlockStream* stream, GpImage** image);
