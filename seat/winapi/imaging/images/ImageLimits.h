#pragma once

#include <cstdint>

// Pictures come from the counter over the network as well as from our own folders: one that would take
// more than 256 MB as 32-bit pixels is refused before any memory is taken for it.
constexpr int64_t MaxPicturePixels = 64LL * 1024 * 1024;
constexpr int64_t MaxPictureSide = 32767;

inline bool PictureSizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}
