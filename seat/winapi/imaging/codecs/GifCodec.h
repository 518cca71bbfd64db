#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QImage>

#include "seat/winapi/GpTypes.h"

// GIF 89a through giflib. Each frame gets a palette of its own: its exact colours when it has at most
// 256 (255 when some pixels are transparent), otherwise a median-cut palette. Pixels with less than half
// alpha become the frame's transparent colour. Frames after the first follow it after their delay
// (hundredths of a second); a loop count (0: for ever) adds the looping block.
struct GifFrame
{
    QImage image;
    int delay = 0;
};

GpStatus EncodeGif(const std::vector<GifFrame>& frames, std::optional<int> loops, QByteArray& gif);
